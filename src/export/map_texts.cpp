#include "export/map_texts.h"

#include "flight/figure_text.h"
#include "picture/barogram_caption.h"

namespace flugweg {
namespace {

std::string signedMetres(double metres) {
    std::string text = germanFigureText(metres, 0);
    if (text != "0" && text.front() != '-') {
        text.insert(text.begin(), '+');
    }
    return text + " m";
}

std::string passName(const ExportSegment& segment) {
    return std::string(segment.pass == PassMode::Climb ? climbFolderName : glideFolderName) + " " +
           std::to_string(segment.number);
}

// "3:20 min", "1:02:05 h".
std::string duration(std::int32_t seconds) {
    const auto two = [](std::int32_t value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    if (seconds >= 3600) {
        return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" +
               two(seconds % 60) + " h";
    }
    return std::to_string(seconds / 60) + ":" + two(seconds % 60) + " min";
}

} // namespace

std::string segmentName(const ExportSegment& segment) {
    std::string name = passName(segment);
    if (!segment.numbers) {
        return name + " (am Boden)";
    }
    const SegmentNumbers& n = *segment.numbers;
    name += ": " + signedMetres(n.heightChangeMetres);
    if (segment.pass == PassMode::Climb) {
        name += ", " + germanFigureText(n.climbRate, 1) + " m/s";
    } else if (n.glideRatio) {
        name += ", Gleitzahl " + germanFigureText(*n.glideRatio, 0);
    }
    return name;
}

std::string segmentBalloon(const ExportSegment& segment) {
    if (!segment.numbers) {
        return "Vor dem Start oder nach der Landung";
    }
    const SegmentNumbers& n = *segment.numbers;
    std::string text = (n.heightChangeMetres >= 0 ? "Höhengewinn: " : "Höhenverlust: ") +
                       signedMetres(n.heightChangeMetres) + "\n";
    text += "Zeit: " + duration(n.durationSeconds) + "\n";
    text += (segment.pass == PassMode::Climb ? "Steigen: Ø " : "Vario: Ø ") +
            germanFigureText(n.climbRate, 1) + " m/s\n";
    text += "Strecke: " + germanFigureText(n.distanceMetres / 1000, 1) + " km";
    if (n.glideRatio) {
        text += "\nGleitzahl: " + germanFigureText(*n.glideRatio, 0);
    }
    return text;
}

std::string documentDescription(float dZ, AltitudeSource altitude) {
    return "Steigen und Gleiten bei dZ " + figureText(static_cast<double>(dZ), 2, ',', true) +
           " m, wie im Overlay; Höhe: " + barogramCaption(altitude);
}

std::string noFixesText() {
    return "Keine Fixes im Log";
}

} // namespace flugweg
