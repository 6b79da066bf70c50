// UTF-8 inside, UTF-16 at the Windows API, and the lines of logs as a person reads them.
#include "platform/wide_text.h"

#include <gtest/gtest.h>

namespace flugweg::platform {
namespace {

TEST(WideText, RoundTripsEveryPlane) {
    const std::string utf8 = "C:\\Flüge\\Zürich \xE2\x9C\x88 \xF0\x9F\x9B\xA9.igc"; // ✈ and 🛩
    const std::wstring wide = toWide(utf8);
    EXPECT_EQ(wide, L"C:\\Flüge\\Zürich \u2708 \U0001F6E9.igc");
    EXPECT_EQ(toUtf8(wide), utf8);
    EXPECT_EQ(toWide(""), L"");
    EXPECT_EQ(toUtf8(L""), "");
}

TEST(WideText, LogLinesAreUtf8WhereValidElseWindows1252) {
    struct Case {
        std::string bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {"LCU::HPPLTPILOT:J\xC3\xBCrgen", L"LCU::HPPLTPILOT:J\u00FCrgen"}, // valid UTF-8
        {"HFPLTPILOT:J\xFCrgen", L"HFPLTPILOT:J\u00FCrgen"},               // Windows-1252 ü
        {"C4700000N01000000ETP \x80", L"C4700000N01000000ETP \u20AC"},     // 0x80 is the euro
        {"B1200000355511N", L"B1200000355511N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logLineText(c.bytes), c.text) << c.bytes;
    }
}

} // namespace
} // namespace flugweg::platform
