/*
 * Gives a test a scratch folder of its own, and reads and writes whole files as raw bytes. The
 * folder exists from the constructor of TempFolder to its destructor, so the object has to outlive
 * every use of the files in it. Full paths for `writeFile` and `readFile` come from `path()` or
 * the `/` operator. Trouble in creating the folder throws, while trouble in removing it is
 * ignored.
 */
#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace flugweg::testing {

class TempFolder {
public:
#ifdef _WIN32
    // Windows has no mkdtemp: a random name, taken only if the folder did not exist.
    TempFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto name = "flugweg-" + std::to_string(random()) + std::to_string(attempt);
            const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
            // True only if this call made the folder. A name that is already taken gives false and
            // leads to the next attempt, so two runs can't share a folder.
            if (std::filesystem::create_directory(path)) {
                path_ = path;
                return;
            }
        }
        throw std::runtime_error("no temporary folder");
    }
#else
    TempFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards
        // holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "flugweg-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        path_ = pattern;
        // Readable by the unprivileged user some tests run the program as.
        std::filesystem::permissions(
            path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                       std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                       std::filesystem::perms::others_exec);
    }
#endif
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code doesn't throw for file system errors; an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const {
        return path_;
    }
    std::string operator/(std::string_view name) const {
        return (path_ / name).string();
    }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    // Lets a caller write "tree/b.igc" without making tree/ first.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps "\r\n" and "\n" as given on Windows too; an existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Keeps every byte, NUL and white space included. A file that can't be opened reads as an empty
// string, so a missing file and an empty one look the same to the caller.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace flugweg::testing
