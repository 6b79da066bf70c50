// The real logs under each altitude choice: the logs with a pressure altitude keep the bytes the
// conversion has always written for them, and the logs of phone apps and GPS-only recorders,
// whose pressure altitude is 0 in every fix, get their climbs from the GNSS altitude.

#include "conversion/log_conversion.h"
#include "conversion/segmentation.h"
#include "support/corpus.h"
#include "support/overlay_records.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace flugweg {
namespace {

// Checksums of what the pressure reading writes for each log (alone, from the template below),
// taken from flugweg-convert as it was before logs without pressure altitude were read with their
// GNSS altitude.
struct Written {
    const char* log; // under tests/data/igc
    // The length is kept beside the checksum and compared first, so a file that grew or shrank is
    // told apart without hashing it.
    std::size_t size0;
    std::uint64_t sum0; // at dZ 0
    std::size_t size5;
    std::uint64_t sum5; // at dZ 5
};

constexpr Written pressureReading[] = {
    {"aerofiles/bad-line.igc", 569, 0x51c2b37fb3cd6c7fu, 537, 0xe7b0da1e31d76587u},
    {"aerofiles/example.igc", 553, 0x64d0c12ad41fd089u, 665, 0x23690309ac76d1aeu},
    {"aerofiles/skydrop-2019-04-15.igc", 12025, 0x98e54b44a54c8f90u, 8809, 0xb0a284cf490ed774u},
    {"aerofiles/skytraxx21-2023-04-15.igc", 44745, 0xe6d9c48b2e2d0cd5u, 32361, 0xdd0e3ccd9cb5233eu},
    {"aerofiles/xctrack-2020-09-04.igc", 13545, 0x9b2317c648b384e5u, 9561, 0x87a20963a9ee7e7du},
    {"aerofiles/xctrack-2022-04-07.igc", 4889, 0x4779710f11c2eb67u, 4889, 0x5c1ccb691555119au},
    {"aerofiles/xctrack-2023-04-28.igc", 15849, 0x4feb08d249494400u, 15849, 0xea4f409dff3070e9u},
    {"glidecomp/2025-01-05-Tushar-Corryong.igc", 146793, 0xbe126b89c7e5529eu, 125641,
     0x046709c0372740d4u},
    {"glidecomp/mckirdy-wrong-day-nz.igc", 3385, 0x635ae246052886e5u, 3385, 0xd555a0c99c534c38u},
    {"go-igc/0005.igc", 18329, 0xd6362ad87a6ec70cu, 16073, 0x938bd77ea855f337u},
    {"go-igc/0021.igc", 5897, 0x00be548ab9d60b5au, 5897, 0x60e019123c45e5dfu},
    {"go-igc/0026.igc", 19289, 0x7574f4bd47dbf10bu, 14121, 0xa4b45616602fbf50u},
    {"go-igc/0038.igc", 12409, 0x0f28b013d1161310u, 9113, 0x4fb23f4612cd8fbbu},
    {"go-igc/0106.igc", 17481, 0xf5708fba7dc92052u, 12457, 0xffef8e592991cecdu},
    {"go-igc/0143.igc", 19449, 0x9ecb6f127f14dfe1u, 19449, 0x1763eebcb8c0e500u},
    {"go-igc/0159.igc", 143385, 0x77e557849ffa7b8cu, 143385, 0x77e557849ffa7b8cu},
    {"go-igc/0183.igc", 661433, 0x72f251438ea3dda3u, 536553, 0xc5120d502c78e54eu},
    {"go-igc/0206.igc", 12185, 0x53439766c8eb37ebu, 9113, 0x0d52f874279fd465u},
    {"go-igc/0237.igc", 5145, 0x406dfc21410a863bu, 3817, 0xee316068fdf69e9cu},
    {"go-igc/0240.igc", 76585, 0x75d59f413787f1dcu, 47977, 0x875dc1aa07519a13u},
    {"go-igc/2003-05-31-0261-0.igc", 35113, 0x378f3bc2120c59c7u, 35081, 0x5e1efd7fa0407fb9u},
    {"go-igc/2008-05-02_Martin_Saleve-Tessin.igc", 41417, 0x6e090ea625cae1bfu, 41417,
     0x0a489dfb39a1b30au},
    {"go-igc/2017_08_31_00_14_21_88GGB291.IGC", 127529, 0x95f2587010bd8724u, 122265,
     0x6e67ab87f949c9d2u},
    {"go-igc/2023-10-28-XNA-150420-01.igc", 938889, 0x829e6de6a55aed7eu, 726137,
     0x57168511b0af4a6bu},
    {"go-igc/2024-06-16-Renato-Spaeni.igc.igc", 225753, 0xb5c26974c65d153eu, 167161,
     0xc1aee559c480fbe4u},
    {"go-igc/2024-06-18 Renato Späni 420032.igc", 156601, 0xbd896e4fa4b06662u, 151353,
     0x625d0f9659f036ebu},
    {"go-igc/2024-09-15_11.24_UETLIBERG_TOM-PAYNE_bg-8886_1001.igc", 49913, 0x461829fb3d3e695du,
     49913, 0x0fe72b6bc507dd24u},
    {"go-igc/2ALGB9D1.IGC", 51193, 0x0c8968f814870a72u, 42265, 0x4df3db62c5889966u},
    {"go-igc/PING.IGC", 20793, 0x76e30b271728d11eu, 18985, 0x07e2255cee79a93fu},
    {"go-igc/igc-PkwnUq.igc", 18313, 0xfc04323f86eee2c9u, 16313, 0x8803eebdcb116d5bu},
    {"igc-parser-2017-07-15-lev/E1_77ff85b1.igc", 83097, 0x1757a05aedfc5eb7u, 83993,
     0x411c2b15f3aad053u},
    {"igc-parser-2017-07-15-lev/IGP_77fg7sd1.IGC", 88217, 0x9cf7e6e89b1954fbu, 89753,
     0xab214e9f1e6d7377u},
    {"igc-parser-2017-07-15-lev/WJ_77flnsk1.IGC", 45417, 0x44d68b1e9d9a5c72u, 44809,
     0xed313859f0dffe7cu},
    {"igc-parser-2017-07-15-lev/sq_2017-07-15-fla-3jv-01.igc", 58569, 0xb3714a25ffa4d9f6u, 56793,
     0x031b1514af6614d4u},
    {"igc-parser-2017-07-17-lev/WJ_tag2_elenamascus.igc", 69625, 0xdfd2893bbed4d503u, 69961,
     0xc8fd4c695f0896b0u},
    {"igc-parser/2016-11-08-xcs-aaa-02.igc", 144057, 0xdcd0e7a04281aca8u, 137129,
     0xe92433132db8cbe5u},
    {"igc-parser/20180427.igc", 38297, 0x2400fbee30a1e7eau, 39145, 0x3e0fd57558d440c3u},
    {"igc-parser/20241007TZN.igc", 4313, 0xd2b3d1a64688d71eu, 3417, 0x8af861452ec3eb7du},
    {"igc-parser/654G6NG1.IGC", 210025, 0xec801a7e119cc9a2u, 218105, 0xd52c0d65dd461578u},
    {"igc-parser/invalid_a_field.igc", 223497, 0x363d2c4620a6981eu, 170185, 0xb8b2a288fd3520c7u},
    {"igc-parser/lad_lod_extensions.igc", 6969, 0x1ec5eeae39020352u, 6969, 0x487d120263191d63u},
    {"igc_lib/flight_with_middle_landing.igc", 307337, 0x8b178ee9a5e5bc9bu, 238137,
     0xfde84a43c5460b3du},
    {"igc_lib/new_date_format.igc", 2329, 0x8e9e0d9fa17d2588u, 1945, 0xe84e43c036e035bcu},
    {"igc_lib/new_zealand.igc", 125433, 0x86204fbaff4a7d76u, 117481, 0x1b67df2ed392d2fcu},
    {"igc_lib/no_time_increment.igc", 3785, 0x3759dc8dbede1150u, 4169, 0x4a1f9c1dddc24f08u},
    {"igc_lib/olsztyn.igc", 56457, 0x839bfe3df1ac5192u, 56537, 0xbc1f6b174277bc27u},
    {"opensoar/aat_outlanding_outside_sector.igc", 62425, 0x5385848a11770d87u, 62713,
     0x97b86cd1888280b4u},
    {"opensoar/race_task_completed.igc", 68905, 0x7f5547570f01a341u, 65033, 0xe0dd15e07e390ce6u},
};

// The logs whose pressure altitude is 0 in every fix.
const std::set<std::string> withoutPressureAltitude = {
    "aerofiles/xctrack-2022-04-07.igc",
    "aerofiles/xctrack-2023-04-28.igc",
    "glidecomp/mckirdy-wrong-day-nz.igc",
    "go-igc/0021.igc",
    "go-igc/0143.igc",
    "go-igc/0159.igc",
    "go-igc/2008-05-02_Martin_Saleve-Tessin.igc",
    "go-igc/2024-09-15_11.24_UETLIBERG_TOM-PAYNE_bg-8886_1001.igc",
    "igc-parser/lad_lod_extensions.igc",
};

// The 64-bit FNV-1a hash, with the usual start value and prime. Empty input returns the start
// value, and the single letter a gives 0xaf63dc4c8601ec8c. The table's sums were made with it, so
// any change here makes all of them useless.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        // The cast comes first because char may be signed: the byte 0xE4 would otherwise be
        // widened to 0xFFFFFFFFFFFFFFE4 and change the upper bits too. The product is meant to
        // wrap at 64 bits, which unsigned arithmetic does by definition.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3u;
    }
    return hash;
}

// Fills the template with a fixed pattern instead of reading a file, so that the result depends on
// the log alone. The table's checksums were taken with these bytes, and another pattern would need
// new ones.
OverlayTemplate sampleTemplate() {
    OverlayTemplate tmpl;
    for (std::size_t i = 0; i < OverlayTemplate::size; ++i) {
        // The cast keeps the lowest eight bits: the bytes begin 11, 48, 85, and at i = 7 the value
        // 270 becomes 14. As 37 is odd, 256 different bytes come before the pattern repeats, so
        // bytes that are swapped or shifted show in the checksum.
        tmpl.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return tmpl;
}

// What one conversion wrote, together with the altitude it says it used. The tests check both,
// since the right bytes under a wrong source would mislead the user.
struct Converted {
    std::string bytes;
    AltitudeSource source;
};

// The names are UTF-8, also where the system's narrow names are not.
LineBuffer logLines(const Written& log) {
    // A path made from char8_t text is taken as UTF-8 on every platform, where plain char would be
    // read in the system's narrow encoding. The name with "Späni" in the table depends on it.
    return LineBuffer(testing::readBytes(std::filesystem::path(FLUGWEG_CORPUS_DIR) /
                                         reinterpret_cast<const char8_t*>(log.log)));
}

// Converts one log in memory, with no file written. Lines, template and sink are made anew on each
// call, so no conversion can be influenced by the one before it and the order of the tests does
// not matter.
Converted convert(const Written& log, float dZ, AltitudeChoice choice) {
    const LineBuffer lines = logLines(log);
    OverlayTemplate tmpl = sampleTemplate();
    MemorySink sink;
    // The memory resource is the default one and is named only because the altitude choice comes
    // after it in the parameter list.
    const AltitudeSource source =
        convertLog(lines, dZ, tmpl, sink, std::pmr::get_default_resource(), choice).altitudeSource;
    return {sink.take(), source};
}

// Any step other than 0 is compared with the values for dZ 5, so callers may pass only 0 and 5.
// The exact comparison with 0 is sound because callers pass it as a literal and do not compute it.
bool sameAsBefore(const Written& log, float dZ, const std::string& bytes) {
    return dZ == 0 ? bytes.size() == log.size0 && fnv1a(bytes) == log.sum0
                   : bytes.size() == log.size5 && fnv1a(bytes) == log.sum5;
}

TEST(AltitudeCorpus, TheTableHoldsEveryLog) {
    // Compares numbers, not names: a log added to the corpus needs a line in the table as well as
    // a higher minimum. The loops below run over the table, so a log missing from it would never
    // be converted here.
    EXPECT_EQ(std::size(pressureReading), testing::minimumCorpusLogs);
}

// --altitude pressure: every log as before.
TEST(AltitudeCorpus, PressureReadingWritesTheOldBytesForEveryLog) {
    for (const Written& log : pressureReading) {
        for (const float dZ : {0.0f, 5.0f}) {
            // Names log and step in every failure inside this block; without it a failed checksum
            // would not tell which of the many conversions it belongs to.
            SCOPED_TRACE(::testing::Message() << log.log << " at dZ " << dZ);
            // This includes the logs whose pressure altitude is 0 throughout. When pressure is
            // asked for, it is used even there, and the source must say so.
            const Converted converted = convert(log, dZ, AltitudeChoice::Pressure);
            EXPECT_TRUE(sameAsBefore(log, dZ, converted.bytes));
            EXPECT_EQ(converted.source, AltitudeSource::Pressure);
        }
    }
}

// Auto: the logs with a pressure altitude as before; the others read with their GNSS altitude,
// with climbs and glides at dZ 5 where the pressure reading made one single glide.
TEST(AltitudeCorpus, AutoReadsOnlyTheLogsWithoutPressureAltitudeAnew) {
    for (const Written& log : pressureReading) {
        // The lookup is by text, so a name in the set has to be spelled exactly as in the table. A
        // misspelt one would count as a log with pressure altitude and fail the checks below.
        const bool gnss = withoutPressureAltitude.count(log.log) != 0;
        for (const float dZ : {0.0f, 5.0f}) {
            SCOPED_TRACE(::testing::Message() << log.log << " at dZ " << dZ);
            const Converted converted = convert(log, dZ, AltitudeChoice::Auto);
            EXPECT_EQ(converted.source, gnss ? AltitudeSource::Gnss : AltitudeSource::Pressure);
            // Works in both directions: a log with pressure altitude must keep its bytes, and one
            // without must not. The second half shows that the GNSS reading really changed the
            // output, at both steps.
            EXPECT_EQ(sameAsBefore(log, dZ, converted.bytes), !gnss);
            // Only at dZ 5, where a constant altitude of 0 never reaches the step and so gives no
            // climb at all.
            if (gnss && dZ == 5.0f) {
                const auto records = testing::parseOverlayRecords(converted.bytes);
                // ASSERT, as the next line looks into the result, which must not be done when the
                // bytes did not parse.
                ASSERT_TRUE(records.has_value());
                EXPECT_GT(records->size(), 1u);
                const LineBuffer lines = logLines(log);
                // A fresh template again, as for the conversion itself. The overlay's records were
                // counted above; here the log is segmented once more to learn which kind of pass
                // each run belongs to.
                OverlayTemplate tmpl = sampleTemplate();
                std::set<PassMode> passes;
                for (const RecordRun& run : segmentLog(lines, dZ, tmpl)) {
                    passes.insert(run.pass);
                }
                // The set keeps each kind once, however many runs there are. Many runs of glides
                // alone would still give 1, so 2 means that both kinds occur.
                EXPECT_EQ(passes.size(), 2u) << "climbs and glides";
            }
        }
    }
}

} // namespace
} // namespace flugweg
