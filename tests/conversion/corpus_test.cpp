/*
 * Converts the corpus logs one after another and compares the output with that of the reference
 * conversion, once for each dZ value. Two templates start out equal and go through the whole list,
 * one with each conversion, so a wrong template state after one log also tells in the logs that
 * follow. The output is then parsed back, to check its records apart from the comparison.
 */
#include "conversion/log_conversion.h"
#include "support/corpus.h"
#include "support/overlay_records.h"
#include "support/reference_conversion.h"

#include <cmath>
#include <gtest/gtest.h>

namespace flugweg {
namespace {

OverlayTemplate sampleTemplate() {
    OverlayTemplate tmpl;
    for (std::size_t i = 0; i < OverlayTemplate::size; ++i) {
        // The bytes run 11, 48, 85 and so on, modulo 256, so a header byte written to the wrong
        // place shows, which equal bytes would hide.
        tmpl.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return tmpl;
}

class CorpusConversion : public ::testing::TestWithParam<float> {};

// Every real log converts into a well-formed file, byte-identical to a plain line-by-line,
// pass-by-pass conversion, with the template state carried from log to log.
TEST_P(CorpusConversion, MatchesThePlainConversionForEveryLog) {
    const auto logs = testing::corpusLogs();
    // With no logs the loop below would not run and the test would pass without checking anything.
    ASSERT_GE(logs.size(), testing::minimumCorpusLogs)
        << "corpus not found under " << FLUGWEG_CORPUS_DIR;
    const float dZ = GetParam();
    OverlayTemplate tmpl = sampleTemplate();
    OverlayTemplate referenceTemplate = tmpl;
    std::size_t withRecords = 0;
    for (const auto& path : logs) {
        SCOPED_TRACE(path.string());
        const LineBuffer lines(testing::readBytes(path));
        MemorySink sink;
        convertLog(lines, dZ, tmpl, sink);
        const std::string expected =
            testing::ReferenceConversion(referenceTemplate, dZ).convert(lines);
        // The sizes come first and the contents as a plain bool, so a failure does not print two
        // whole binary files.
        ASSERT_EQ(sink.data().size(), expected.size());
        ASSERT_TRUE(sink.data() == expected);
        ASSERT_EQ(tmpl.bytes, referenceTemplate.bytes);

        const auto records = testing::parseOverlayRecords(sink.data());
        ASSERT_TRUE(records.has_value());
        EXPECT_EQ(sink.data().substr(0, 169),
                  std::string(tmpl.bytes.begin(), tmpl.bytes.begin() + 169));
        for (const auto& record : *records) {
            EXPECT_GE(record.points.size(), 2u);
            EXPECT_TRUE(record.kindByte == 1 || record.kindByte == 5 ||
                        record.kindByte == sampleTemplate().kindByte());
            for (const TrackPoint& p : record.points) {
                ASSERT_TRUE(std::isfinite(p.longitude) && std::isfinite(p.latitude));
                // The reader refuses smaller magnitudes: 0.006 minutes are 0.0001 degrees.
                ASSERT_TRUE(std::fabs(p.longitude) >= 0.0001 && std::fabs(p.latitude) >= 0.0001);
            }
        }
        withRecords += !records->empty();
    }
    // Two empty outputs also match, so most logs must yield records for the comparison to mean
    // something.
    EXPECT_GT(withRecords, logs.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(DzValues, CorpusConversion,
                         ::testing::ValuesIn(testing::corpusDzValues({2.5f}, {0.0f, 5.0f, 50.0f})));

} // namespace
} // namespace flugweg
