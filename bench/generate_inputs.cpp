// Writes the inputs of the converter's benchmarks:
//   generate_inputs log FILE [FIXES]              one long log (2,000,000 fixes: about 74 MB)
//   generate_inputs gnss-log FILE [FIXES]         the same flight without pressure altitude
//   generate_inputs tree FOLDER [FILES] [FOLDERS]  a tree of small files (20,000 in 2,000
//                                                  folders), a tenth of them logs
//   generate_inputs collection FOLDER [LOGS] [FIXES]  a season's logs (165 of 8,500 fixes:
//                                                  about 52 MB)
// Both are the same on every run, so figures from different machines compare.

#include "generated_log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int writeLog(const fs::path& path, std::size_t fixes, bool pressureAltitude) {
    const std::string log = flugweg::bench::generatedLog(fixes, pressureAltitude);
    if (!writeFile(path, log)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s: %zu fixes, %zu bytes\n", path.c_str(), fixes, log.size());
    return 0;
}

// A log flown on a day of its own (up to 3,360 logs), as in a real collection.
std::string datedLog(std::size_t index, std::size_t fixes) {
    std::string log = flugweg::bench::generatedLog(fixes);
    char date[7];
    std::snprintf(date, sizeof date, "%02zu%02zu%02zu", 1 + index % 28, 1 + index / 28 % 12,
                  10 + index / 336 % 10);
    const std::size_t at = log.find("HFDTE") + 5;
    log.replace(at, 6, date);
    return log;
}

// Folders in two levels (top folders holding the rest evenly), files spread evenly over all of
// them; every tenth file is a log of a few fixes, the others notes and pictures of a few bytes.
int writeTree(const fs::path& root, std::size_t files, std::size_t folders) {
    fs::create_directories(root);
    std::vector<fs::path> all;
    const std::size_t top = folders >= 40 ? 40 : folders;
    for (std::size_t t = 0; t < top; ++t) {
        all.push_back(root / ("season-" + std::to_string(t)));
    }
    for (std::size_t i = top; i < folders; ++i) {
        all.push_back(all[i % top] / ("day-" + std::to_string(i)));
    }
    for (const fs::path& folder : all) {
        fs::create_directories(folder);
    }
    std::size_t logs = 0;
    for (std::size_t i = 0; i < files; ++i) {
        const fs::path& folder = all[i % all.size()];
        bool ok;
        if (i % 10 == 0) {
            ok = writeFile(folder / ("flight-" + std::to_string(i) + ".igc"), datedLog(logs, 20));
            ++logs;
        } else {
            const char* extension = i % 3 == 0 ? ".jpg" : ".txt";
            ok = writeFile(folder / ("note-" + std::to_string(i) + extension), "not a log\n");
        }
        if (!ok) {
            std::fprintf(stderr, "cannot write in %s\n", folder.c_str());
            return 1;
        }
    }
    std::printf("%s: %zu files (%zu logs) in %zu folders\n", root.c_str(), files, logs, all.size());
    return 0;
}

// A season's logs in one folder: `logs` flights of `fixes` fixes each.
int writeCollection(const fs::path& folder, std::size_t logs, std::size_t fixes) {
    fs::create_directories(folder);
    for (std::size_t i = 0; i < logs; ++i) {
        if (!writeFile(folder / ("flight-" + std::to_string(i) + ".igc"), datedLog(i, fixes))) {
            std::fprintf(stderr, "cannot write in %s\n", folder.c_str());
            return 1;
        }
    }
    std::printf("%s: %zu logs of %zu fixes\n", folder.c_str(), logs, fixes);
    return 0;
}

std::size_t number(int argc, char** argv, int index, std::size_t fallback) {
    return argc > index ? std::strtoull(argv[index], nullptr, 10) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 2 ? argv[1] : "";
    if (what == "log" || what == "gnss-log") {
        return writeLog(argv[2], number(argc, argv, 3, 2'000'000), what == "log");
    }
    if (what == "tree") {
        return writeTree(argv[2], number(argc, argv, 3, 20'000), number(argc, argv, 4, 2'000));
    }
    if (what == "collection") {
        return writeCollection(argv[2], number(argc, argv, 3, 165), number(argc, argv, 4, 8'500));
    }
    std::fprintf(stderr,
                 "usage: %s log FILE [FIXES] | gnss-log FILE [FIXES] | tree FOLDER [FILES] "
                 "[FOLDERS] | collection FOLDER "
                 "[LOGS] [FIXES]\n",
                 argv[0]);
    return 2;
}
