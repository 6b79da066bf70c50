// The cases of the bad-input table: logs a damaged recorder writes, templates that are not
// templates, outputs that cannot be written, and a log that is gone when its turn comes.

#include "bad_input.h"
#include "support/igc_text.h"
#include "support/overlay_records.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace flugweg::testing {
namespace {

namespace fs = std::filesystem;

// The fixed seed makes each call with the same size return the same bytes. The BinaryFile case
// depends on it: it calls this once for the log and once more for the expected overlay.
std::string binaryBytes(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// A log with a line of binary bytes between its fixes and a G record of bytes above 127.
std::string logWithBinaryLines() {
    std::string log = igcLog("010715", 40);
    std::string junk = binaryBytes(3000);
    // Line ends would break the junk into several lines, and a NUL would end the log early, which
    // the NulInTheMiddle case covers. What is left is a little shorter than 3000 bytes.
    std::erase_if(junk, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    // Puts the junk on a line of its own ahead of the first "B10002". The log must contain that
    // text: `insert` throws if `find` finds nothing.
    log.insert(log.find("B10002"), junk + "\r\n");
    return log + "G\xff\xfe\x80\x81" + junk.substr(0, 60) + "\r\n";
}

// The same lines with other line ends, taken in turn from `ends`.
std::string withLineEnds(const std::string& crlfLog, const std::vector<std::string>& ends) {
    std::string log;
    std::size_t line = 0;
    for (std::size_t at = 0; at < crlfLog.size();) {
        // Each line of the input, the last one too, must end in "\r\n". `at` moves two past the
        // place found, and with npos it would wrap round to the start of the log.
        const std::size_t end = crlfLog.find("\r\n", at);
        log += crlfLog.substr(at, end - at) + ends[line++ % ends.size()];
        at = end + 2;
    }
    return log;
}

// One line of 50 MB: a date, then fix after fix with no line end between them.
std::string fiftyMegabyteLine() {
    std::string line = "HFDTE010715";
    const std::string fix = fixLine(0, 1000);
    // The loop stops at the first length of 52,428,800 bytes or more, so it overshoots by less
    // than one fix. Reserving one fix extra avoids moving the long string while it grows.
    line.reserve(50 * 1024 * 1024 + fix.size());
    while (line.size() < 50 * 1024 * 1024) {
        line += fix;
    }
    return line;
}

std::string logWithNul() {
    std::string log = igcLog("010715", 40);
    // The form with a count is needed because the literal "\0" would be taken as an empty string
    // and insert nothing.
    log.insert(log.find("B10002"), 1, '\0');
    return log;
}

// 70,000 fixes, each 1 m above the one before: a single climb longer than a record can count.
std::string longClimb() {
    std::string log = "HFDTE010715\r\n";
    // The heights run from 1000 to 70,999, with no descent to break up the climb.
    for (int i = 0; i < 70000; ++i) {
        log += fixLine(i, 1000 + i) + "\r\n";
    }
    return log;
}

// Expects the 70,000 fixes as a record of 65,535 points, the largest 16-bit count, and one of
// 4,466. That makes 70,001 points, because the point where the records meet is in both.
void verifyLongClimb(const Work& work) {
    const auto records = parseOverlayRecords(readFile(work.path("out/150701.ovl")));
    // The asserts here are fatal because the lines after them dereference the result and index two
    // records.
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2u) << "one climb in two records, nothing for the glide pass";
    const auto& first = (*records)[0].points;
    const auto& second = (*records)[1].points;
    EXPECT_EQ(first.size(), 65535u);
    EXPECT_EQ(second.size(), 70000u - 65535u + 1u);
    EXPECT_EQ(first.back(), second.front())
        << "the second record goes on from the first's last point";
    // Joins both records into one track again, leaving out the second's first point, which repeats
    // the first's last.
    std::vector<TrackPoint> points(first.begin(), first.end());
    points.insert(points.end(), second.begin() + 1, second.end());
    ASSERT_EQ(points.size(), 70000u);
    EXPECT_TRUE(std::is_sorted(
        points.begin(), points.end(),
        [](const TrackPoint& a, const TrackPoint& b) { return a.latitude <= b.latitude; }))
        << "every fix once, in file order";
}

// Deletes tree/b.igc after the program has searched the tree and before it converts the log:
// the program blocks reading the pipe first.igc, so once the pipe is open the search is over.
void removeSearchedLogWhileRunning(const Work& work, pid_t program) {
    const std::string pipe = work.path("first.igc").string();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int writer = -1;
    // Opening a pipe for writing without blocking fails with ENXIO until someone has it open for
    // reading, so success means the program has reached first.igc. A blocking open would hang the
    // test if the program never got there.
    while ((writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
        // Errors other than ENXIO won't pass by waiting. Then, or after two minutes, the program
        // is killed, so that it can't go on without end.
        if (errno != ENXIO || std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the program never opened " << pipe << ": " << std::strerror(errno);
            kill(program, SIGKILL);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // waiting for the reader
    }
    // Has to come before anything is written: the program waits for the content of first.igc and
    // can't go on to tree/b.igc yet.
    fs::remove(work.path("tree/b.igc"));
    // Makes the pipe blocking again, so that the write waits for the reader when the pipe is full
    // instead of stopping part of the way.
    fcntl(writer, F_SETFL, 0);
    const std::string log = igcLog("010715", 40);
    EXPECT_EQ(::write(writer, log.data(), log.size()), static_cast<ssize_t>(log.size()));
    // The reader sees the end of the log only when the writing end is closed.
    close(writer);
}

// Puts the usual template and output folder before a case's own arguments. Cases that need another
// template or folder spell out the whole list.
std::vector<std::string> args(std::initializer_list<std::string> more) {
    std::vector<std::string> all = {"-t", "template.ovl", "-o", "out"};
    all.insert(all.end(), more);
    return all;
}

// Has the signature of `prepare`, so a row can name it directly. The date 010715 in the log gives
// the overlay its name, year first: 150701.ovl.
void writeSmallLog(Work& work) {
    work.write("a.igc", igcLog("010715", 40));
}

} // namespace

// In these rows status 0 means all logs were converted, 1 that a log failed, and 2 that the
// template or the output folder was no use. Logs without a date give an overlay named after the
// log, as empty.ovl. The rows outlive this function, so their lambdas hold `crlf` and `bigLog` by
// value.
std::vector<BadInput> badInputs() {
    const std::string crlf = igcLog("010715", 40);
    // Far more than the 24 KiB that `fillDisk` leaves, so its overlay can't be written, while that
    // of the small log still fits.
    const std::string bigLog = igcLog("020715", 20000); // about 320 KB of points
    return {
        {"EmptyLog",
         [](Work& w) { w.write("empty.igc", ""); },
         args({"empty.igc"}),
         0,
         {},
         {"empty.ovl"},
         headerOnly("empty.ovl")},
        {"BinaryFile",
         [](Work& w) { w.write("binary.igc", binaryBytes(64 * 1024)); },
         args({"binary.igc"}),
         0,
         {},
         {"binary.ovl"},
         convertedAs("binary.ovl", binaryBytes(64 * 1024))},
        {"BinaryLinesInLog",
         [](Work& w) { w.write("a.igc", logWithBinaryLines()); },
         args({"a.igc"}),
         0,
         {},
         {"150701.ovl"},
         convertedAs("150701.ovl", logWithBinaryLines())},
        {"FiftyMegabyteLine",
         [](Work& w) { w.write("line.igc", fiftyMegabyteLine()); },
         args({"line.igc"}),
         0,
         {},
         {"150701.ovl"},
         headerOnly("150701.ovl")},
        {"NulInTheMiddle",
         [](Work& w) { w.write("a.igc", logWithNul()); },
         args({"a.igc"}),
         0,
         {},
         {"150701.ovl"},
         convertedAs("150701.ovl", logWithNul().substr(0, logWithNul().find('\0')))},
        {"CrOnly",
         [crlf](Work& w) { w.write("a.igc", withLineEnds(crlf, {"\r"})); },
         args({"a.igc"}),
         0,
         {},
         {"150701.ovl"},
         convertedAs("150701.ovl", crlf)},
        {"LfOnly",
         [crlf](Work& w) { w.write("a.igc", withLineEnds(crlf, {"\n"})); },
         args({"a.igc"}),
         0,
         {},
         {"150701.ovl"},
         convertedAs("150701.ovl", crlf)},
        {"MixedLineEnds",
         [crlf](Work& w) {
             // Three different ends in turn put each kind in the same file; the overlay must still
             // equal that of the "\r\n" log.
             w.write("a.igc", withLineEnds(crlf, {"\r\n", "\n", "\r"}));
         },
         args({"a.igc"}),
         0,
         {},
         {"150701.ovl"},
         convertedAs("150701.ovl", crlf)},
        {"TruncatedLastLine",
         [crlf](Work& w) { w.write("a.igc", crlf.substr(0, crlf.size() - 20)); },
         args({"a.igc"}),
         0,
         {},
         {"150701.ovl"},
         convertedAs("150701.ovl", crlf.substr(0, crlf.size() - 20))},
        {"ZeroPositions",
         [](Work& w) {
             // Both fixes lie at latitude and longitude zero, once as N/E and once as S/W. Neither
             // may reach the overlay, which holds only the header.
             w.write(
                 "zero.igc",
                 "B1101350000000N00000000EA0058700558\r\nB1101360000000S00000000WA0058800558\r\n");
         },
         args({"zero.igc"}),
         0,
         {},
         {"zero.ovl"},
         headerOnly("zero.ovl")},
        {"MissingLog",
         writeSmallLog,
         args({"gone.igc", "a.igc"}),
         1,
         {"gone.igc: No such file or directory", "1 converted, 1 failed"},
         {"150701.ovl"}},
        {"LogVanishesAfterSearch",
         [](Work& w) {
             // A failed assert leaves only this lambda; the test looks for it after `prepare` and
             // stops there.
             ASSERT_EQ(mkfifo(w.path("first.igc").c_str(), 0644), 0) << std::strerror(errno);
             // Another date than the piped log's, so this one would become 150702.ovl. Only
             // 150701.ovl is expected.
             w.write("tree/b.igc", igcLog("020715", 40));
             // The lambda is kept inside `w` itself, and a Work can't be copied, so the reference
             // stays good as long as the lambda exists.
             w.options.whileRunning = [&w](pid_t program) {
                 removeSearchedLogWhileRunning(w, program);
             };
         },
         args({"first.igc", "tree"}),
         1,
         {"tree/b.igc: No such file or directory", "1 converted, 1 failed"},
         {"150701.ovl"},
         {},
         {"tree/b.igc"}},
        {"UnreadableLog",
         [](Work& w) {
             w.write("secret.igc", igcLog("010715", 40));
             // The content has to be written before the permissions go. Root could read the file
             // regardless of them, hence the unprivileged run.
             fs::permissions(w.path("secret.igc"), fs::perms::none);
             w.options.unprivileged = true;
         },
         args({"secret.igc"}),
         1,
         {"secret.igc: Permission denied"},
         {}},
        {"TemplateOf184Bytes",
         [](Work& w) {
             writeSmallLog(w);
             w.write("short.ovl", templateBytes(184));
         },
         {"-t", "short.ovl", "-o", "out", "a.igc"},
         2,
         {"template short.ovl: too short (184 bytes)"},
         {}},
        {"TemplateIsFolder",
         [](Work& w) {
             writeSmallLog(w);
             fs::create_directory(w.path("folder.ovl"));
         },
         {"-t", "folder.ovl", "-o", "out", "a.igc"},
         2,
         {"template folder.ovl: is a folder"},
         {}},
        {"ReadOnlyOutputFolder",
         [](Work& w) {
             writeSmallLog(w);
             // Reading and entering stay allowed, so the folder itself is accepted and only
             // creating the overlay fails: status 1 for the log instead of 2 for the folder.
             fs::permissions(w.path("out"), fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
             w.options.unprivileged = true;
         },
         args({"a.igc"}),
         1,
         {"out/150701.ovl: not written: Permission denied"},
         {}},
        {"OutputFolderIsDevFull",
         writeSmallLog,
         {"-t", "template.ovl", "-o", "/dev/full", "a.igc"},
         2,
         {"--output-dir: /dev/full is not a folder"},
         {}},
        {"FullDisk",
         [bigLog](Work& w) {
             // The reason depends on how the disk could be limited on this machine, so it can't
             // stand in the row and is added to the messages of this run.
             w.messages.push_back("out/150702.ovl: not written: " + w.fillDisk());
             w.write("big.igc", bigLog);
             writeSmallLog(w);
         },
         args({"big.igc", "a.igc"}),
         1,
         {"(log big.igc)", "1 converted, 1 failed"},
         {"150701.ovl"},
         convertedAs("150701.ovl", igcLog("010715", 40), {bigLog})},
        {"FullDiskKeepsExistingOutput",
         [bigLog](Work& w) {
             // The limit has to come first: a tmpfs mounted over out/ would hide a file written
             // there before. The old overlay is small enough for the 24 KiB and must survive the
             // failed overwrite byte for byte.
             w.messages.push_back("out/150702.ovl: not written: " + w.fillDisk());
             w.write("out/150702.ovl", "an overlay of an earlier run");
             w.write("big.igc", bigLog);
         },
         args({"--overwrite", "big.igc"}),
         1,
         {},
         {"150702.ovl"}},
        {"ClimbOverRecordLimit",
         [](Work& w) { w.write("long.igc", longClimb()); },
         args({"--dz", "0", "long.igc"}),
         0,
         {},
         {"150701.ovl"},
         verifyLongClimb},
    };
}

} // namespace flugweg::testing
