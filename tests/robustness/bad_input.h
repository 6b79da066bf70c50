#pragma once

// A row of the bad-input table and the folder it runs in.

#include "support/converter_process.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg::testing {

// The folder a case runs in: template.ovl and an empty output folder out/ that the unprivileged
// user may write to, and whatever the case adds.
class Work {
public:
    Work();
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    std::filesystem::path path(std::string_view name) const { return folder.path() / name; }
    void write(std::string_view name, std::string_view bytes) const {
        writeFile(path(name), bytes);
    }

    // Makes out/ a disk of 24 KiB: a tmpfs as root, else a limit on the size of written files.
    // Gives the reason a write then fails with.
    std::string fillDisk();

    TempFolder folder;
    ConverterOptions options;
    std::vector<std::string> messages; // what stderr must hold besides the case's own texts

private:
    bool mounted_ = false;
};

struct BadInput {
    const char* name;
    std::function<void(Work&)> prepare;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> messages; // each must appear in stderr
    std::vector<std::string> outputs;  // what out/ holds afterwards
    std::function<void(const Work&)> verify = {};
    std::vector<std::string> removed = {}; // files the case itself removes while the program runs
};

std::vector<BadInput> badInputs();

inline void PrintTo(const BadInput& bad, std::ostream* out) {
    *out << bad.name;
}

// Checks that out/`name` holds exactly what the reference conversion writes for `log` after
// the `earlier` logs of the same run.
std::function<void(const Work&)> convertedAs(std::string name, std::string log,
                                             std::vector<std::string> earlier = {});
// Checks that out/`name` holds the template's header and nothing else.
std::function<void(const Work&)> headerOnly(std::string name);

} // namespace flugweg::testing
