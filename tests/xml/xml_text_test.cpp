// The one rule for text in every XML document: markup escaped, the recorder's code page decoded,
// nothing XML 1.0 forbids ever written, long texts cut with an ellipsis.

#include "xml/xml_text.h"

#include <gtest/gtest.h>

namespace flugweg {
namespace {

struct TextCase {
    const char* what;
    std::string bytes;
    std::string xml;
    std::size_t maxCharacters = unlimitedCharacters;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.what;
}

class XmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(XmlText, IsWhatXmlAllows) {
    EXPECT_EQ(xmlText(GetParam().bytes, GetParam().maxCharacters), GetParam().xml);
}

const std::string replacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlText,
    ::testing::Values(
        TextCase{"plain", "START", "START"},
        TextCase{"markup", "A&B <C> \"D\" 'E'", "A&amp;B &lt;C&gt; &quot;D&quot; &apos;E&apos;"},
        TextCase{"utf8 stays", "W\xC3\x84RME", "W\xC3\x84RME"},
        TextCase{"windows-1252 becomes utf8", "W\xC4RME", "W\xC3\x84RME"},
        // The five unused codes of 1252 are C1 controls: allowed in XML 1.0.
        TextCase{"euro and c1", "\x80 \x81", "\xE2\x82\xAC \xC2\x81"},
        // One text, one encoding: a UTF-8 sequence beside a byte that is not UTF-8 is 1252 too.
        TextCase{"mixed", "\xC3\x84 \xC4", "\xC3\x83\xE2\x80\x9E \xC3\x84"},
        TextCase{"cut sequence", "\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},
        TextCase{"encoded surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        TextCase{"controls", std::string("a\0b\x01\x1F", 5),
                 "a" + replacement + "b" + replacement + replacement},
        TextCase{"tab and line ends stay", "a\tb\nc\rd", "a\tb\nc\rd"},
        TextCase{"U+FFFE and U+FFFF", "T\xEF\xBF\xBE-\xEF\xBF\xBF",
                 "T" + replacement + "-" + replacement},
        TextCase{"U+FFFD and beyond stay", "\xEF\xBF\xBD\xF0\x9F\x9B\xA9",
                 "\xEF\xBF\xBD\xF0\x9F\x9B\xA9"},
        TextCase{"noncharacter among 1252", "\xEF\xBF\xBF\xFF", "\xC3\xAF\xC2\xBF\xC2\xBF\xC3\xBF"},
        TextCase{"short enough", "Wasserkuppe", "Wasserkuppe", 11},
        TextCase{"cut with an ellipsis", "Wasserkuppe", "Wasser\xE2\x80\xA6", 7},
        TextCase{"cut counts characters", "\xC3\x84\xC3\x84\xC3\x84", "\xC3\x84\xE2\x80\xA6", 2},
        TextCase{"cut before escaping", "&&&&", "&amp;\xE2\x80\xA6", 2},
        TextCase{"nothing at all", "abc", "", 0}));

// Any single character, as UTF-8: what comes out is a character XML allows.
TEST(XmlTextRule, EveryCodePointComesOutAllowed) {
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x11000 ? 1 : 0x101)) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string utf8;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | c >> 12);
            utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | c >> 18);
            utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        const std::string xml = xmlText(utf8);
        if (isXmlCharacter(c) && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'') {
            EXPECT_EQ(xml, utf8) << std::hex << static_cast<std::uint32_t>(c);
        } else if (!isXmlCharacter(c)) {
            EXPECT_EQ(xml, replacement) << std::hex << static_cast<std::uint32_t>(c);
        }
    }
}

} // namespace
} // namespace flugweg
