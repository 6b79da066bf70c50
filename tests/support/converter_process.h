#pragma once

// Runs the real flugweg-convert as a child process, optionally as the unprivileged user, with a
// file size limit, or with the test acting while the child runs.

#include "platform/temp_folder.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace flugweg::testing {

struct ConverterRun {
    int status = -1; // the exit status, or 128 + the signal that ended the program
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

// The names in a folder, sorted, the temporary files of a write included.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct ConverterOptions {
    // As root, run as user and group 65534: root ignores file permissions.
    bool unprivileged = false;
    // A limit on the size of any file the program writes, as a disk that is full at that size.
    std::optional<rlim_t> fileSizeLimit;
    // Called while the program runs, with its process id.
    std::function<void(pid_t)> whileRunning;
};

// The options of a run as the unprivileged user.
inline ConverterOptions asUnprivileged() {
    ConverterOptions options;
    options.unprivileged = true;
    return options;
}

inline bool isRoot() {
    return geteuid() == 0;
}

// A copy of the program that the unprivileged user can surely run: the build folder may lie
// below one that only its owner may enter.
inline const std::string& programForEveryone() {
    static const TempFolder folder;
    static const std::string copy = [] {
        const std::string path = folder / "flugweg-convert";
        std::filesystem::copy_file(FLUGWEG_CONVERT, path);
        using std::filesystem::perms;
        std::filesystem::permissions(path, perms::owner_all | perms::group_read |
                                               perms::group_exec | perms::others_read |
                                               perms::others_exec);
        return path;
    }();
    return copy;
}

inline ConverterRun runConverter(const std::vector<std::string>& args,
                                 const std::filesystem::path& workFolder,
                                 const ConverterOptions& options = {}) {
    TempFolder capture;
    const std::string outPath = capture / "stdout";
    const std::string errPath = capture / "stderr";

    std::vector<std::string> command;
    if (options.unprivileged && isRoot()) {
        command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                   programForEveryone()};
    } else {
        command.push_back(FLUGWEG_CONVERT);
    }
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    // Everything the child needs is prepared here: between fork and exec only system calls.
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(workFolder.c_str()) != 0) {
            _exit(127);
        }
        if (options.fileSizeLimit) {
            // A write past the limit then fails with EFBIG instead of ending the program.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    if (options.whileRunning) {
        options.whileRunning(pid);
    }
    int status = 0;
    waitpid(pid, &status, 0);

    ConverterRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

} // namespace flugweg::testing
