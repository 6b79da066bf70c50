/*
 * Checks how an overlay's file name is derived and which paths count as logs. overlayName takes
 * either the lines of a log or a date text already cut out of them, together with the log's file
 * name. A date, where there is one, decides the name; otherwise the log's own name is used with
 * its extension replaced. The path tests cover the extension check and a lowering that touches
 * ASCII letters alone.
 */
#include "conversion/output_name.h"

#include <gtest/gtest.h>
#include <string>

namespace flugweg {
namespace {

struct NameCase {
    const char* name;
    std::string log;
    std::string proposed;
};

class ProposedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProposedName, ComesFromTheFirstDateLine) {
    EXPECT_EQ(overlayName(LineBuffer(GetParam().log), "flight.igc"), GetParam().proposed);
}

// The date is taken by place in the line, last pair first: characters 6 to 11 of HFDTE150701 are
// 15, 07 and 01, which gives 010715. A pair beyond the line's end adds nothing and a half pair
// adds one digit, so HFDTE15070 gives 0, 07, 15. Places count from the start of the line and not
// from the marker, which is why LXXHFDTE150701 yields 50, E1, DT.
INSTANTIATE_TEST_SUITE_P(
    Logs, ProposedName,
    ::testing::Values(NameCase{"OlderForm", "AXXX\r\nHFDTE150701\r\n", "010715.ovl"},
                      NameCase{"LaterForm", "HFDTEDATE:150701,01\r\n", "010715.ovl"},
                      NameCase{"LaterFormWithBlank", "HFDTEDATE: 150701\r\n", "010715.ovl"},
                      NameCase{"LaterFormWithoutColon", "HFDTEDATE150701\r\n", "010715.ovl"},
                      NameCase{"LaterFormShort", "HFDTEDATE:1507\r\n", "0715.ovl"},
                      NameCase{"NoDateLine", "AXXX\r\nB1101355206343N00006198WA0058700558\r\n",
                               "flight.ovl"},
                      NameCase{"ShortDateLine", "HFDTE1507\r\n", "0715.ovl"},
                      NameCase{"OddLength", "HFDTE15070\r\n", "00715.ovl"},
                      NameCase{"FirstOfTwo", "HFDTE150701\r\nHFDTE311299\r\n", "010715.ovl"},
                      NameCase{"MarkerAnywhereInLine", "LXXHFDTE150701\r\n", "50E1DT.ovl"},
                      NameCase{"CaseSensitive", "hfdte150701\r\nHFDTE311299\r\n", "991231.ovl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProposedName, NeverLeavesTheChosenFolder) {
    // Positions 10-11, 8-9, 6-7 of this damaged line are "\\:", "./" and "/.".
    const std::string name =
        overlayName(LineBuffer(std::string("HFDTE/../\\:*\r\n")), "flight.igc");
    // Slashes, backslashes and colons become underscores while dots stay, so the pairs turn into
    // "__", "._" and "_." before ".ovl" is added. The asterisk is character 12 and is not read.
    EXPECT_EQ(name, "__.__..ovl");
}

struct OwnNameCase {
    const char* logFileName;
    const char* name;
};

// The replaced part starts at the last dot, so the earlier dots in "2025.07.01 flight.IGC"
// survive.
TEST(ProposedName, WithoutADateLineIsTheLogsOwnName) {
    const OwnNameCase cases[] = {
        {"flight.igc", "flight.ovl"},
        {"2025.07.01 flight.IGC", "2025.07.01 flight.ovl"},
        {"x.", "x.ovl"},
        {".igc", ".ovl"}, // a name that is all extension leaves nothing else to propose
        {"M\xFCller.igc", "M\xFCller.ovl"}, // bytes and all, valid UTF-8 or not
    };
    const LineBuffer undated(std::string("AXXX\r\nB1101355206343N00006198WA0058700558\r\n"));
    for (const auto& [logFileName, name] : cases) {
        EXPECT_EQ(overlayName(undated, logFileName), name) << logFileName;
        EXPECT_EQ(overlayName("", logFileName), name) << logFileName;
    }
    // A date line wins over the file name.
    EXPECT_EQ(overlayName("010715", "flight.igc"), "010715.ovl");
}

struct ExtensionCase {
    std::string path;
    bool converted;
};

class ExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionTest, AcceptsIgcAndItsLeadingParts) {
    EXPECT_EQ(passesExtensionTest(GetParam().path), GetParam().converted) << GetParam().path;
}

// The extension is looked for in the last path component, with both kinds of slash as separators,
// so "/f.igc/x" has none. Any leading part of ".igc" passes, down to the bare dot, in either
// letter case.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExtensionTest,
    ::testing::Values(ExtensionCase{"C:\\Flights\\Flug1.IGC", true},
                      ExtensionCase{"/f/x.igc", true}, ExtensionCase{"/f/x.ig", true},
                      ExtensionCase{"/f/x.i", true}, ExtensionCase{"/f/x.", true},
                      ExtensionCase{"/f/x.txt", false}, ExtensionCase{"/f/x", false},
                      ExtensionCase{"/f/x.igcx", false}, ExtensionCase{"/f/x.gc", false},
                      ExtensionCase{"/f.igc/x", false}, ExtensionCase{"C:\\f.igc\\x", false},
                      ExtensionCase{"C:x.Igc", true}, ExtensionCase{"/f/x.igc.bak", false},
                      ExtensionCase{"/f/.igc", true}));

TEST(LowerAsciiLetters, LowersOnlyAToZ) {
    EXPECT_EQ(lowerAsciiLetters("C:\\Flights\\Flug1.IGC"), "c:\\flights\\flug1.igc");
    // Umlauts (here in UTF-8 and in Windows-1252) stay as they are.
    EXPECT_EQ(lowerAsciiLetters("C:\\Fl\xc3\xbcge\\\xc3\x84RGER.IGC"),
              "c:\\fl\xc3\xbcge\\\xc3\x84rger.igc");
    // In Windows-1252 this byte is a capital A umlaut; lowering by that code page would give 0xE4.
    EXPECT_EQ(lowerAsciiLetters("\xc4RGER"), "\xc4rger");
}

} // namespace
} // namespace flugweg
