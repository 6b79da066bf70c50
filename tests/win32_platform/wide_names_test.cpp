// Names with letters of any script on Windows: the platform layer speaks UTF-8 to the program and
// UTF-16 to the system, so a file named "Полёт.igc" is created, listed, searched, read and
// replaced under its own name whatever the process's code page. This program has no manifest:
// it runs with the system's ANSI code page, in which most of these names cannot be written.
// What is on the disk is checked with the wide API directly, not through the layer under test.

#include "platform/current_folder.h"
#include "platform/directory.h"
#include "platform/file_io.h"
#include "platform/file_search.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"
#include "platform/wide_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>
#include <windows.h>

namespace flugweg::platform {
namespace {

using flugweg::testing::TempFolder;

const std::string folderName = "Fl\xC3\xBCge 2025";                              // Flüge 2025
const std::string latinName = "Sp\xC3\xA4ni.igc";                                // Späni.igc
const std::string cyrillicName = "\xD0\x9F\xD0\xBE\xD0\xBB\xD1\x91\xD1\x82.igc"; // Полёт.igc
const std::string greekName = "\xCE\xA0\xCF\x84\xCE\xAE\xCF\x83\xCE\xB7.igc";    // Πτήση.igc
const std::string planeName = "\xE2\x9C\x88 \xF0\x9F\x9B\xA9.igc";               // ✈ 🛩.igc

// The bytes of a file, read through the wide API: empty with `found` false when it is not there.
std::string readWide(const std::wstring& path, bool& found) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    found = file != INVALID_HANDLE_VALUE;
    std::string bytes;
    if (!found) {
        return bytes;
    }
    char buffer[4096];
    DWORD done = 0;
    while (ReadFile(file, buffer, sizeof buffer, &done, nullptr) && done > 0) {
        bytes.append(buffer, done);
    }
    CloseHandle(file);
    return bytes;
}

// The names in a folder as the wide API lists them, without "." and "..".
std::vector<std::wstring> wideNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(name);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class WideNames : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateDirectoryW(toWide(folder).c_str(), nullptr)); }

    // Writes through the layer: a new file appears under its own name.
    void write(const std::string& name, const std::string& bytes) {
        AtomicFileSink sink(joinPath(folder, name));
        sink.write(bytesOf(bytes));
        ASSERT_TRUE(sink.commit()) << name << ": " << sink.failure();
    }

    TempFolder temp;
    const std::string root = withTrailingSeparator(temp.path().string());
    const std::string folder = root + folderName;
};

TEST_F(WideNames, FilesAreWrittenListedAndReadUnderTheirOwnNames) {
    const std::vector<std::string> names = {latinName, cyrillicName, greekName, planeName};
    for (const std::string& name : names) {
        write(name, "B " + name + "\r\n");
    }
    // On the disk, as the wide API sees them.
    std::vector<std::wstring> onDisk = wideNames(toWide(folder));
    std::vector<std::wstring> expected = {L"Sp\u00E4ni.igc", L"\u041F\u043E\u043B\u0451\u0442.igc",
                                          L"\u03A0\u03C4\u03AE\u03C3\u03B7.igc",
                                          L"\u2708 \U0001F6E9.igc"};
    std::sort(onDisk.begin(), onDisk.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(onDisk, expected);

    // Listed by the layer with the same names, in UTF-8.
    const auto entries = listDirectory(folder);
    ASSERT_TRUE(entries) << entries.error().message();
    std::vector<std::string> listed;
    for (const DirectoryEntry& entry : *entries) {
        EXPECT_FALSE(entry.folder) << entry.name;
        listed.push_back(entry.name);
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), nameOrderLess);
    EXPECT_EQ(listed, sorted);

    // Read back byte for byte, by every reader.
    for (const std::string& name : names) {
        const std::string path = joinPath(folder, name);
        const std::string bytes = "B " + name + "\r\n";
        bool found = false;
        EXPECT_EQ(readWide(toWide(path), found), bytes) << name;
        const auto whole = readWholeFile(path);
        ASSERT_TRUE(whole) << whole.error().message();
        EXPECT_EQ(*whole, bytes);
        const auto lines = readLogLines(path);
        ASSERT_TRUE(lines) << lines.error().message();
        ASSERT_EQ(lines->size(), 1u);
        EXPECT_EQ((*lines)[0], "B " + name);
        const auto prefix = readFilePrefix(path, 2);
        ASSERT_TRUE(prefix) << prefix.error().message();
        EXPECT_EQ(std::string(prefix->begin(), prefix->end()), "B ");
        EXPECT_TRUE(pathExists(path));
        EXPECT_FALSE(isFolder(path));
        EXPECT_TRUE(fileIdentity(path)) << name;
    }
    EXPECT_TRUE(isFolder(folder));
}

TEST_F(WideNames, SearchFindsThemInFoldersOfAnyName) {
    const std::string inner = joinPath(folder, cyrillicName.substr(0, cyrillicName.size() - 4));
    ASSERT_TRUE(CreateDirectoryW(toWide(inner).c_str(), nullptr));
    write(latinName, "a");
    AtomicFileSink sink(joinPath(inner, greekName));
    sink.write(bytesOf("b"));
    ASSERT_TRUE(sink.commit()) << sink.failure();

    std::vector<std::string> found;
    searchFiles(root, "*.IGC", [&](const std::string& path) { found.push_back(path); });
    const std::vector<std::string> expected = {joinPath(folder, latinName),
                                               joinPath(inner, greekName)};
    EXPECT_EQ(found, expected);
    // The mask may hold such letters too.
    found.clear();
    searchFiles(root, "Sp\xC3\xA4*.igc", [&](const std::string& path) { found.push_back(path); });
    EXPECT_EQ(found, std::vector<std::string>{joinPath(folder, latinName)});
}

TEST_F(WideNames, ReplacingKeepsTheNameAndWritesTheNewBytes) {
    const std::string target = joinPath(folder, cyrillicName);
    write(cyrillicName, "older bytes");

    AtomicFileSink keep(target);
    keep.write(bytesOf("never"));
    EXPECT_FALSE(keep.commitWithoutReplacing());
    EXPECT_TRUE(keep.targetExists());

    AtomicFileSink sink(target);
    sink.write(bytesOf("newer"));
    ASSERT_TRUE(sink.commit()) << sink.failure();
    bool found = false;
    EXPECT_EQ(readWide(toWide(target), found), "newer");
    // Nothing beside it: no temporary file left, no name spelled in another code page.
    EXPECT_EQ(wideNames(toWide(folder)),
              std::vector<std::wstring>{L"\u041F\u043E\u043B\u0451\u0442.igc"});
}

TEST_F(WideNames, CurrentFolderGoesThereAndBack) {
    const std::string before = currentFolder().value_or("");
    ASSERT_FALSE(before.empty());
    const auto moved = setCurrentFolder(folder);
    ASSERT_TRUE(moved) << moved.error().message();
    const auto now = currentFolder();
    ASSERT_TRUE(now) << now.error().message();
    EXPECT_EQ(*now, withTrailingSeparator(folder));
    write(latinName, "here");
    bool found = false;
    EXPECT_EQ(readWide(toWide(latinName), found), "here") << "a relative name is found there";
    ASSERT_TRUE(setCurrentFolder(before));
}

TEST_F(WideNames, FailuresNameThePathAndTheSystemsReason) {
    const std::string missing = joinPath(folder, "\xD0\x9D\xD0\xB5\xD1\x82.igc"); // Нет.igc
    const auto read = readWholeFile(missing);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(read.error().path, missing);
    EXPECT_FALSE(read.error().text.empty());
    EXPECT_EQ(read.error().text.find("system error"), std::string::npos) << read.error().text;
    EXPECT_EQ(read.error().message(), missing + ": " + read.error().text);

    const auto listed = listDirectory(joinPath(folder, "\xD0\x9D\xD0\xB5\xD1\x82"));
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.error().kind, ErrorKind::NotFound);

    const auto folderRead = readWholeFile(folder);
    ASSERT_FALSE(folderRead);
    EXPECT_EQ(folderRead.error().kind, ErrorKind::IsFolder);
}

} // namespace
} // namespace flugweg::platform
