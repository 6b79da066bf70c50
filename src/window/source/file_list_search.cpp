#include "window/source/file_list_search.h"

#include "platform/file_search.h"
#include "platform/paths.h"
#include "window/dialogs.h"

#include <QElapsedTimer>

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

std::size_t searchIntoList(std::string_view pattern,
                           const std::function<void(const QStringList& paths)>& add,
                           const std::function<void()>& paint,
                           std::chrono::milliseconds paintInterval) {
    const SearchPattern parts = splitSearchPattern(pattern);
    std::size_t count = 0;
    QStringList batch;
    const auto handOver = [&] {
        if (!batch.isEmpty()) {
            add(batch);
            count += static_cast<std::size_t>(batch.size());
            batch.clear();
        }
    };
    QElapsedTimer sincePaint;
    platform::searchFiles(
        parts.folder, parts.mask,
        [&](const std::string& path) { batch.append(fromPlatformPath(path)); },
        [&] {
            if (sincePaint.isValid() && !sincePaint.hasExpired(paintInterval.count())) {
                return;
            }
            handOver();
            if (paint) {
                paint();
            }
            sincePaint.start();
        });
    handOver();
    return count;
}

} // namespace flugweg
