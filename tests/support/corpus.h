#pragma once

// The real recorder logs the tests read, in a fixed order.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace flugweg::testing {

inline std::vector<std::filesystem::path> corpusLogs() {
    std::vector<std::filesystem::path> logs;
    const std::filesystem::path root = FLUGWEG_CORPUS_DIR;
    if (!std::filesystem::is_directory(root)) {
        return logs;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            logs.push_back(entry.path());
        }
    }
    std::sort(logs.begin(), logs.end());
    return logs;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace flugweg::testing
