#include "form/file_search.h"

#include "form/file_list.h"
#include "form/form_view.h"
#include "platform/file_search.h"
#include "platform/paths.h"

#include <optional>
#include <vector>

namespace flugweg {

SearchPattern splitSearchPattern(std::string_view pattern) {
    std::size_t split = pattern.size();
    while (split > 0) {
        const char c = pattern[split - 1];
#ifdef _WIN32
        if (platform::isPathSeparator(c) || c == ':') {
#else
        if (platform::isPathSeparator(c)) {
#endif
            break;
        }
        --split;
    }
    SearchPattern result{std::string(pattern.substr(0, split)), std::string(pattern.substr(split))};
    if (!result.folder.empty() && !platform::isPathSeparator(result.folder.back())) {
        result.folder += platform::pathSeparator; // "C:*.igc" searches "C:\"
    }
    return result;
}

std::size_t searchIntoList(std::string_view pattern, FileList& list, FormView& view,
                           std::chrono::milliseconds paintInterval) {
    using Clock = std::chrono::steady_clock;
    const SearchPattern parts = splitSearchPattern(pattern);
    std::size_t count = 0;
    std::vector<std::string> batch;
    const auto handOver = [&] {
        if (!batch.empty()) {
            count += batch.size();
            list.append(std::move(batch));
            batch.clear();
        }
    };
    std::optional<Clock::time_point> lastPaint;
    platform::searchFiles(
        parts.folder, parts.mask, [&](const std::string& path) { batch.push_back(path); },
        [&] {
            const Clock::time_point now = Clock::now();
            if (lastPaint && now - *lastPaint < paintInterval) {
                return;
            }
            handOver();
            view.searchProgressed();
            lastPaint = Clock::now();
        });
    handOver();
    return count;
}

} // namespace flugweg
