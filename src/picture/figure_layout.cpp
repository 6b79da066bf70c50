#include "picture/figure_layout.h"

namespace flugweg {
namespace {

constexpr double margin = 8;
constexpr double indent = 16;    // of a row that goes on with a line
constexpr double padding = 4;    // above the first row and below the last
constexpr double baselineUp = 4; // from a row's bottom to its baseline

// The pieces of a line, each ending after a separator and its space where it has one.
std::vector<std::string_view> piecesOf(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
        if ((line[at] == ',' || line[at] == ';' || line[at] == ':') && line[at + 1] == ' ') {
            pieces.push_back(line.substr(begin, at + 2 - begin));
            begin = at + 2;
        }
    }
    pieces.push_back(line.substr(begin));
    return pieces;
}

} // namespace

FigureLayout layOutFigures(std::span<const std::string> lines, double width,
                           const LabelWidth& labelWidth, double maximumHeight) {
    FigureLayout layout;
    if (lines.empty()) {
        return layout;
    }
    std::vector<std::pair<double, std::string>> rows; // left edge, text
    for (const std::string& line : lines) {
        const std::size_t rowsBefore = rows.size();
        double left = margin;
        std::string row;
        for (const std::string_view piece : piecesOf(line)) {
            std::string longer = row + std::string(piece);
            // Trailing spaces take no room at a row's end.
            const std::string measured = longer.substr(0, longer.find_last_not_of(' ') + 1);
            if (row.empty() || labelWidth(measured) <= width - margin - left) {
                row = std::move(longer);
                continue;
            }
            rows.emplace_back(left, row);
            left = margin + indent;
            row = std::string(piece);
        }
        rows.emplace_back(left, row);
        if (2 * padding + static_cast<double>(rows.size()) * FigureLayout::rowHeight >
            maximumHeight) {
            rows.resize(rowsBefore); // this line and those after it find no room
            break;
        }
    }
    if (rows.empty()) {
        return layout;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& [left, text] = rows[i];
        text.erase(text.find_last_not_of(' ') + 1);
        const double baseline =
            padding + static_cast<double>(i + 1) * FigureLayout::rowHeight - baselineUp;
        layout.rows.push_back({{left, baseline},
                               fittedLabel(text, width - margin - left, labelWidth),
                               TextAnchor::Start});
    }
    layout.height = 2 * padding + static_cast<double>(rows.size()) * FigureLayout::rowHeight;
    return layout;
}

} // namespace flugweg
