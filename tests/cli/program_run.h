#pragma once

// Runs flugweg-convert as a separate process and collects what it printed and its exit status.

#include "platform/temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace flugweg::testing {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;

    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < out.size()) {
            const std::size_t end = out.find('\n', start);
            lines.push_back(out.substr(start, end - start));
            start = end == std::string::npos ? out.size() : end + 1;
        }
        return lines;
    }
};

// The id of the unprivileged user that permission tests run the program as.
inline constexpr const char* nobodyId = "65534";

// Whether permissions can be tested here: as root only through another user.
inline bool runsAsRoot() {
    return geteuid() == 0;
}

// The program where the unprivileged user can surely run it: a copy in a temporary folder, since
// the build folder may lie below one that only its owner may enter.
inline const std::string& programForEveryone() {
    static const TempFolder folder;
    static const std::string copy = [] {
        const std::string path = folder / "flugweg-convert";
        std::filesystem::copy_file(FLUGWEG_CONVERT, path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
        return path;
    }();
    return copy;
}

// Runs the converter in `workFolder` with `args`. With `unprivileged`, a root caller runs it as
// user and group 65534 (through setpriv), since root ignores file permissions.
inline ProgramResult runConverter(const std::vector<std::string>& args,
                                  const std::filesystem::path& workFolder,
                                  bool unprivileged = false) {
    TempFolder capture;
    const std::string outPath = capture / "stdout";
    const std::string errPath = capture / "stderr";

    std::vector<std::string> command;
    if (unprivileged && runsAsRoot()) {
        command = {"setpriv", std::string("--reuid=") + nobodyId,
                   std::string("--regid=") + nobodyId, "--clear-groups", programForEveryone()};
    } else {
        command.push_back(FLUGWEG_CONVERT);
    }
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);

    ProgramResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

} // namespace flugweg::testing
