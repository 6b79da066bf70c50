#pragma once

// The real recorder logs the tests read, in a fixed order.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace flugweg::testing {

// The project's own logs are 48 (tests/data/SOURCES.md): fewer means the folder was not found.
constexpr std::size_t minimumCorpusLogs = 48;

// Every file under a folder, none if it is not there.
inline void addLogsUnder(const std::filesystem::path& root,
                         std::vector<std::filesystem::path>& logs) {
    if (root.empty() || !std::filesystem::is_directory(root)) {
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            logs.push_back(entry.path());
        }
    }
}

// The project's logs, then those of the further folder a build may name (FLUGWEG_EXTRA_LOGS).
inline std::vector<std::filesystem::path> corpusLogs() {
    std::vector<std::filesystem::path> logs;
    addLogsUnder(FLUGWEG_CORPUS_DIR, logs);
    std::sort(logs.begin(), logs.end());
#ifdef FLUGWEG_EXTRA_LOGS
    const auto own = static_cast<std::ptrdiff_t>(logs.size());
    addLogsUnder(FLUGWEG_EXTRA_LOGS, logs);
    std::sort(logs.begin() + own, logs.end());
#endif
    return logs;
}

// The dZ values (or runs) a test over every log goes through: `kept` in every build, and `more`
// as well in a build that sweeps them (FLUGWEG_DZ_SWEEP, the default). The sanitizer and Windows
// builds of scripts/test run each such test at `kept` alone, the same code under a check that
// makes it many times slower; the native build sweeps.
template <typename Value>
std::vector<Value> corpusDzValues(std::initializer_list<Value> kept,
                                  [[maybe_unused]] std::initializer_list<Value> more) {
    std::vector<Value> values(kept);
#if FLUGWEG_DZ_SWEEP
    values.insert(values.end(), more.begin(), more.end());
#endif
    return values;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace flugweg::testing
