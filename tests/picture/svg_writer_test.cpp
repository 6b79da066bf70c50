/*
 * Checks the SVG text that pictureSvg produces by reading it back with a small strict parser
 * instead of comparing it to stored output. readXml turns the document into a flat list of
 * elements in document order, with readAttributes and cleanText judging the tags and the text
 * between them. The corpus test then counts paths and circles by their parent and compares them
 * with the track and prepared picture the document was made from. Two smaller tests cover a log
 * without fixes and the barogram's caption, which they look for in the raw text because the
 * element list keeps no text.
 */
#include "picture/picture_style.h"
#include "picture/svg_writer.h"
#include "support/corpus.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace flugweg {
namespace {

// One start tag as readXml met it. The parent is empty for the root.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string parent; // the id of the enclosing element, else its name
};

bool isEntityAt(std::string_view text, std::size_t at) {
    // Other entities, such as "&apos;" or numeric ones, are refused although XML allows them. Near
    // the end of the text substr gives a shorter piece, which matches none of these.
    for (const std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;"}) {
        if (text.substr(at, entity.size()) == entity) {
            return true;
        }
    }
    return false;
}

// Text or an attribute value: no raw "<", ">" or quote, "&" only as one of the writer's entities.
bool cleanText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' || text[i] == '>' || text[i] == '"' ||
            (text[i] == '&' && !isEntityAt(text, i))) {
            return false;
        }
    }
    return true;
}

// The attributes of a start tag's inside, or nothing when one is unquoted, repeated or unclean.
std::optional<std::map<std::string, std::string>> readAttributes(std::string_view rest) {
    std::map<std::string, std::string> attributes;
    std::size_t at = 0;
    while (true) {
        const std::size_t start = rest.find_first_not_of(" \n", at);
        if (start == std::string_view::npos) {
            return attributes;
        }
        // An attribute must have a space or newline before it. In a="1"b="2" the search for b
        // starts right after the closing quote and finds it there, so start equals at and the tag
        // is refused.
        if (start == at || !std::isalpha(static_cast<unsigned char>(rest[start]))) {
            return std::nullopt;
        }
        const std::size_t eq = rest.find('=', start);
        if (eq == std::string_view::npos || rest.substr(eq + 1, 1) != "\"") {
            return std::nullopt;
        }
        const std::string name(rest.substr(start, eq - start));
        // Since the name runs up to the next "=", this also catches an attribute without a value:
        // in a b="1" the name read is "a b", and the space is refused.
        if (name.find_first_not_of(
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-:") !=
            std::string::npos) {
            return std::nullopt;
        }
        const std::size_t close = rest.find('"', eq + 2);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view value = rest.substr(eq + 2, close - eq - 2);
        if (!cleanText(value) || !attributes.emplace(name, value).second) {
            return std::nullopt;
        }
        at = close + 1;
    }
}

// Reads the document as XML far enough to catch what a viewer would refuse: tags that do not
// nest, a second root, unquoted or repeated attributes, raw "<" or "&" in text. Gives every
// element with its parent, or fails the test.
std::vector<Element> readXml(const std::string& svg) {
    // gtest's ASSERT macros need a function returning void, so failures here are recorded with
    // EXPECT or ADD_FAILURE and the elements read so far are returned. A caller has to look at the
    // test's state before relying on the list.
    std::vector<Element> elements;
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    // The elements still open, innermost last. The name is what an end tag must match; the second
    // string, the id or else the name, becomes the parent of the children.
    std::vector<std::pair<std::string, std::string>> open; // name, id
    std::size_t at = svg.find('\n') + 1;
    while (at < svg.size()) {
        const std::size_t lt = svg.find('<', at);
        const std::string_view text =
            std::string_view(svg).substr(at, lt == std::string::npos ? std::string::npos : lt - at);
        EXPECT_TRUE(cleanText(text)) << text;
        if (lt == std::string::npos) {
            break;
        }
        // The first ">" ends the tag even inside a quoted value. Such a value is then cut off
        // before its closing quote, and readAttributes refuses it.
        const std::size_t gt = svg.find('>', lt);
        if (gt == std::string::npos) {
            ADD_FAILURE() << "tag not closed";
            break;
        }
        std::string_view tag = std::string_view(svg).substr(lt + 1, gt - lt - 1);
        at = gt + 1;
        if (tag.starts_with('/')) {
            if (open.empty() || open.back().first != tag.substr(1)) {
                ADD_FAILURE() << "unexpected </" << tag << ">";
                return elements;
            }
            open.pop_back();
            continue;
        }
        // The slash has to go before the attributes are read, or it would stand where an attribute
        // name is expected. An empty element has no end tag, so it is not pushed on the stack.
        const bool empty = tag.ends_with('/');
        if (empty) {
            tag.remove_suffix(1);
        }
        const std::size_t nameEnd = std::min(tag.find(' '), tag.size());
        const std::string name(tag.substr(0, nameEnd));
        const auto attributes = readAttributes(tag.substr(nameEnd));
        if (!attributes) {
            ADD_FAILURE() << "bad attributes in <" << tag.substr(0, 200) << ">";
            return elements;
        }
        // With nothing open, an element is accepted only as the first of the document and only if
        // it is named svg.
        EXPECT_TRUE(!open.empty() || (name == "svg" && elements.empty())) << "second root " << name;
        elements.push_back({name, *attributes, open.empty() ? "" : open.back().second});
        if (!empty) {
            const auto id = attributes->find("id");
            open.emplace_back(name, id == attributes->end() ? name : id->second);
        }
    }
    EXPECT_TRUE(open.empty()) << "unclosed " << (open.empty() ? "" : open.back().first);
    return elements;
}

// A missing attribute and an empty one both give an empty string, which the checks on class,
// stroke and path data refuse alike.
std::string attributeOf(const Element& element, const std::string& name) {
    const auto found = element.attributes.find(name);
    return found == element.attributes.end() ? std::string() : found->second;
}

// "M x y" followed by at least one "L x y", numbers with one decimal.
bool isPolylinePath(std::string_view d) {
    // Accepts "M1.0 2.0L3.5 -4.0": no space after a letter or before the next one, since
    // from_chars skips no leading blanks. A single point is not a line, hence the minimum of two.
    std::size_t points = 0;
    char expected = 'M';
    while (!d.empty()) {
        if (d.front() != expected) {
            return false;
        }
        d.remove_prefix(1);
        for (int coordinate = 0; coordinate < 2; ++coordinate) {
            double value = 0;
            const auto [end, error] = std::from_chars(d.data(), d.data() + d.size(), value);
            const std::size_t length = static_cast<std::size_t>(end - d.data());
            // The point must be the last character but one: "12.3" has it at index 2 of 4, while
            // "12.34" has a 3 there and fails. The length is tested first so that length - 2
            // cannot wrap around.
            if (error != std::errc() || length < 3 || d[length - 2] != '.') {
                return false;
            }
            d.remove_prefix(length);
            if (coordinate == 0) {
                if (d.empty() || d.front() != ' ') {
                    return false;
                }
                d.remove_prefix(1);
            }
        }
        ++points;
        expected = 'L';
    }
    return points >= 2;
}

std::string hex(Rgb rgb) {
    // Holds "#", six digits and the terminating zero. The digits are lower case, as in "#ff0010"
    // for 255, 0, 16, and the stroke is compared as a string, so the writer's case matters.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

bool validUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one. For C3 A9, C3 >> 5 is 6, so two bytes are expected, and A9 passes as a continuation
        // byte because its top bits are 10.
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        // A sequence cut off by the end of the string is refused here, before the loop below would
        // read past it.
        if (length == 0 || i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The parameter is passed to readLogTrack as its second argument, and the whole corpus is run once
// for each value.
class CorpusSvg : public ::testing::TestWithParam<float> {};

// One path per record in the map, each in its pass's colour; the barogram's paths likewise; a
// circle per task point.
TEST_P(CorpusSvg, EveryLogGivesAWellFormedDocumentWithOnePathPerRecord) {
    const auto logs = testing::corpusLogs();
    // With no logs the loop below would pass without having checked anything.
    ASSERT_FALSE(logs.empty());
    for (const auto& path : logs) {
        SCOPED_TRACE(path.string());
        const LogTrack picture = readLogTrack(LineBuffer(testing::readBytes(path)), GetParam());
        const PreparedPicture prepared = preparePicture(picture);
        const std::string svg = pictureSvg(prepared, {.title = path.filename().string()});
        ASSERT_TRUE(validUtf8(svg));
        const std::vector<Element> elements = readXml(svg);
        // After a parse failure the list may be incomplete, and the counts below would only add
        // misleading failures. The state is that of the whole test, so a failed EXPECT for an
        // earlier log also stops the run here.
        ASSERT_FALSE(::testing::Test::HasFailure());

        std::vector<PassMode> mapPasses;
        std::size_t barogramPaths = 0;
        std::size_t circles = 0;
        for (const Element& e : elements) {
            if (e.name == "path") {
                const std::string cls = attributeOf(e, "class");
                ASSERT_TRUE(cls == "climb" || cls == "glide") << cls;
                const PassMode pass = cls == "climb" ? PassMode::Climb : PassMode::Glide;
                EXPECT_EQ(attributeOf(e, "stroke"), hex(passColour(pass)));
                EXPECT_TRUE(isPolylinePath(attributeOf(e, "d")))
                    << attributeOf(e, "d").substr(0, 200);
                // The parent is the directly enclosing element, so putting a further group between
                // the map or barogram and its paths would fail this test.
                if (e.parent == "map") {
                    mapPasses.push_back(pass);
                } else {
                    ASSERT_EQ(e.parent, "barogram");
                    ++barogramPaths;
                }
            }
            circles += e.name == "circle" && e.parent == "tasks";
        }
        // Glide records first, climbs drawn over them.
        std::vector<PassMode> recordPasses;
        for (const PassMode pass : {PassMode::Glide, PassMode::Climb}) {
            recordPasses.insert(recordPasses.end(), picture.count(pass), pass);
        }
        // Comparing the sequences checks number and order at once: two glides and one climb must
        // give Glide, Glide, Climb. For the barogram only the number of paths is compared.
        EXPECT_EQ(mapPasses, recordPasses);
        EXPECT_EQ(barogramPaths, prepared.barogramLines.size());
        EXPECT_EQ(circles, picture.taskMarks.size());
    }
}

INSTANTIATE_TEST_SUITE_P(DzValues, CorpusSvg,
                         ::testing::ValuesIn(testing::corpusDzValues({5.0f}, {0.0f})));

TEST(Svg, LogWithoutPositionsSaysSoAndDrawsNothing) {
    // The log has header lines but no B record, so there is no fix to draw.
    const PreparedPicture prepared =
        preparePicture(readLogTrack(LineBuffer("AXXX\r\nHFDTE150701\r\n"), 0.0f));
    const std::string svg =
        pictureSvg(prepared, {.title = "empty.igc", .noPositions = "nothing to draw"});
    const std::vector<Element> elements = readXml(svg);
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(),
                            [](const Element& e) { return e.name == "path"; }),
              0);
    EXPECT_NE(svg.find(">nothing to draw</text>"), std::string::npos);
}

// The barogram says which altitude it shows.
TEST(Svg, BarogramNamesTheAltitudeItShows) {
    // Both fixes have pressure altitude 00000 and GNSS altitudes 00100 and 00110, so the automatic
    // choice has to fall back to GNSS, while an explicit choice of pressure is kept.
    const std::string log = "HFDTE150701\r\nB1100005206343N00006100EA0000000100\r\n"
                            "B1100015206343N00006101EA0000000110\r\n";
    // The ">" and "<" tie each caption to the whole text of an element. Without them "pressure
    // altitude" would also be found inside the GNSS caption.
    for (const auto& [choice, caption] :
         {std::pair{AltitudeChoice::Auto, ">GNSS altitude (no pressure altitude in the log)<"},
          std::pair{AltitudeChoice::Pressure, ">pressure altitude<"}}) {
        const std::string svg =
            pictureSvg(preparePicture(readLogTrack(LineBuffer(log), 0.0f, {}, choice)),
                       {.title = "phone.igc"});
        EXPECT_NE(svg.find(caption), std::string::npos) << caption;
    }
}

} // namespace
} // namespace flugweg
