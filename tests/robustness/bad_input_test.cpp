// Bad inputs and failing disks through the real flugweg-convert. For each case: what the user
// reads (the path and a reason), the exit status, and what is on disk afterwards: the expected
// overlays, well formed, no temporary file left, every file that was there before unchanged.

#include "bad_input.h"
#include "support/igc_text.h"
#include "support/overlay_records.h"
#include "support/reference_conversion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/mount.h>

namespace flugweg::testing {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

Work::Work() {
    write("template.ovl", templateBytes());
    fs::create_directory(path("out"));
    // The program may run as another user, who has to create files here.
    fs::permissions(path("out"), fs::perms::all);
}

Work::~Work() {
    // The body runs before `folder` is destroyed. A folder that is still a mount point can't be
    // removed, so the disk has to be taken off first.
    if (mounted_) {
        umount(path("out").c_str());
    }
}

std::string Work::fillDisk() {
    // Even root may be refused the mount, for instance in a container; the file size limit then
    // takes its place.
    if (isRoot() && mount("tmpfs", path("out").c_str(), "tmpfs", 0, "size=24k") == 0) {
        mounted_ = true;
        // The mounted disk brings its own top folder, which the permissions set in the constructor
        // don't touch.
        fs::permissions(path("out"), fs::perms::all);
        return std::strerror(ENOSPC);
    }
    // Limits each file, not their sum: a larger overlay fails with EFBIG instead of ENOSPC, and a
    // small one can still be written.
    options.fileSizeLimit = 24 * 1024;
    return std::strerror(EFBIG);
}

namespace {

std::string headerBytes() {
    return templateBytes().substr(0, OverlayTemplate::headerSize);
}

// The bytes of a file in one read (a 50 MB log too).
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    std::string bytes(fs::file_size(path, error), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the string to what was really read, should that be less than the size asked for.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Maps each file's path relative to `root`, such as "out/150702.ovl", to its bytes. The test
// compares these names with `removed` and with its outputs.
std::map<std::string, std::string> regularFiles(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Also passes over the named pipe of the LogVanishesAfterSearch case: opening it for
        // reading would block, as nobody is writing yet.
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = contentOf(entry.path());
        }
    }
    return files;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The order of a directory listing is unspecified, so it is sorted for the comparison.
    std::sort(names.begin(), names.end());
    return names;
}

// Names beginning with "." anywhere in the folder: temporary files a write left behind.
std::vector<std::string> leftovers(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().filename().string().starts_with(".")) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

} // namespace

std::function<void(const Work&)> convertedAs(std::string name, std::string log,
                                             std::vector<std::string> earlier) {
    // Holds its arguments by value because it runs long after the row was built, and starts from a
    // fresh template each time.
    return [name, log, earlier](const Work& work) {
        OverlayTemplate tmpl;
        const std::string bytes = templateBytes();
        std::copy(bytes.begin(), bytes.end(), tmpl.bytes.begin());
        for (const std::string& before : earlier) {
            // The result is dropped; the call counts for what it leaves in `tmpl`, which the next
            // conversion goes on with. In the FullDisk case this covers a log whose overlay was
            // converted but not written.
            ReferenceConversion(tmpl, 0.0f).convert(LineBuffer(before));
        }
        const std::string expected = ReferenceConversion(tmpl, 0.0f).convert(LineBuffer(log));
        // Compares inside EXPECT_TRUE so that a difference prints the name and not two binary
        // files.
        EXPECT_TRUE(readFile(work.path("out") / name) == expected) << name << " differs";
    };
}

std::function<void(const Work&)> headerOnly(std::string name) {
    return
        [name](const Work& work) { EXPECT_EQ(readFile(work.path("out") / name), headerBytes()); };
}

namespace {

class BadInputTable : public ::testing::TestWithParam<BadInput> {};

// Runs one row: prepare the folder, note its files, run the program, then compare its messages,
// status and files with the row. The checks are not fatal, so one run shows everything that is
// wrong.
TEST_P(BadInputTable, ReportsTheFileAndLeavesNothingHalfDone) {
    const BadInput& bad = GetParam();
    Work work;
    bad.prepare(work);
    // A fatal assert inside `prepare` returns only from that function, so the test has to stop by
    // itself.
    if (HasFatalFailure()) {
        return;
    }
    // Taken after `prepare`, so that it includes the logs, the template and any overlay the case
    // put into out/.
    const auto before = regularFiles(work.folder.path());

    const ConverterRun run = runConverter(bad.args, work.folder.path(), work.options);

    EXPECT_EQ(run.status, bad.status) << run.err;
    for (const auto& texts : {bad.messages, work.messages}) {
        for (const std::string& text : texts) {
            EXPECT_THAT(run.err, HasSubstr(text));
        }
    }
    // A program built with a sanitizer reports its findings on stderr under names such as
    // AddressSanitizer.
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("Sanitizer")));
    std::vector<std::string> outputs = bad.outputs;
    std::sort(outputs.begin(), outputs.end());
    // The lists must match exactly, so an overlay too many fails just like a missing one.
    EXPECT_EQ(namesIn(work.path("out")), outputs);
    EXPECT_EQ(leftovers(work.folder.path()), std::vector<std::string>{});
    for (const auto& [name, bytes] : before) {
        // Files the case deletes during the run can't be compared any more.
        if (std::find(bad.removed.begin(), bad.removed.end(), name) == bad.removed.end()) {
            EXPECT_TRUE(contentOf(work.path(name)) == bytes) << name << " changed";
        }
    }
    for (const std::string& name : outputs) {
        if (before.contains("out/" + name)) {
            continue; // there before the run, and checked unchanged above
        }
        const std::string overlay = readFile(work.path("out") / name);
        // Checked for each new overlay, so rows without a `verify` of their own still have their
        // output looked at.
        EXPECT_TRUE(parseOverlayRecords(overlay).has_value()) << name << " is not well formed";
        EXPECT_EQ(overlay.substr(0, OverlayTemplate::headerSize), headerBytes()) << name;
    }
    if (bad.verify) {
        bad.verify(work);
    }
}

// GoogleTest allows only letters, digits and underscores in these names, and each must be unique,
// so the same holds for `name` in the table.
INSTANTIATE_TEST_SUITE_P(Converter, BadInputTable, ::testing::ValuesIn(badInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace flugweg::testing
