// The properties the fuzz targets check, run over every real log, every line of them and the
// inputs fuzzing has found, in the ordinary builds: a change to the core that breaks one shows
// up in every test run, not only when someone fuzzes. A broken property stops the test program
// with its name.

#include "support/corpus.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

// The fuzz targets' entry points, renamed by the build.
extern "C" int fuzzFixReader(const std::uint8_t* data, std::size_t size);
extern "C" int fuzzLineBuffer(const std::uint8_t* data, std::size_t size);
extern "C" int fuzzOutputName(const std::uint8_t* data, std::size_t size);
extern "C" int fuzzDecimalText(const std::uint8_t* data, std::size_t size);
extern "C" int fuzzLogConversion(const std::uint8_t* data, std::size_t size);
extern "C" int fuzzFlightAnalysis(const std::uint8_t* data, std::size_t size);

namespace flugweg::testing {
namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

void feed(Target target, std::string_view bytes) {
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Every line of a log, without its line end.
std::vector<std::string_view> linesOf(std::string_view log) {
    std::vector<std::string_view> lines;
    while (!log.empty()) {
        const std::size_t end = std::min(log.find_first_of("\r\n"), log.size());
        lines.push_back(log.substr(0, end));
        log.remove_prefix(std::min(end + 1, log.size()));
    }
    return lines;
}

class FuzzReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const auto& path : corpusLogs()) {
            logs_.push_back(readBytes(path));
        }
    }
    static void TearDownTestSuite() { logs_.clear(); }
    void SetUp() override {
        if (logs_.empty()) {
            GTEST_SKIP() << "no logs in " << FLUGWEG_CORPUS_DIR;
        }
    }
    static std::vector<std::string> logs_;
};
std::vector<std::string> FuzzReplay::logs_;

TEST_F(FuzzReplay, FixReaderOnEveryLine) {
    for (const std::string& log : logs_) {
        for (const std::string_view line : linesOf(log)) {
            feed(fuzzFixReader, line);
        }
    }
    for (const char* line :
         {"B1101355206343N00006198WA0058700558", "C5111359N00101899WSTART",
          "B1101355206343N00000006EA0058700558", "B110135 -206343N-0006198WA-0587",
          "B110135$1F2A3BN$00FF12EA00587", "B1101355206343N00006198WA005"}) {
        feed(fuzzFixReader, line);
    }
}

TEST_F(FuzzReplay, NumberReadingOnEveryAltitudeField) {
    for (const std::string& log : logs_) {
        for (const std::string_view line : linesOf(log)) {
            if (line.starts_with('B') && line.size() > 25) {
                feed(fuzzDecimalText, line.substr(25, 5));
            }
        }
    }
    for (const char* text : {"", " ", "-", ".", "+.", "e5", "1e", "1e4932", "1e-4951", " 1.5E+3",
                             "0.1 ", "340282356779733661637539395458142568448", "1e39", "-1e-46"}) {
        feed(fuzzDecimalText, text);
    }
}

TEST_F(FuzzReplay, LineSplittingAndNamesOnEveryLog) {
    for (const std::string& log : logs_) {
        feed(fuzzLineBuffer, log);
        feed(fuzzOutputName, log);
    }
}

TEST_F(FuzzReplay, WholeConversionOfEveryLog) {
    for (const char dZ : {'0', '2'}) { // the first byte chooses dZ: 0 m or 2.5 m
        for (const std::string& log : logs_) {
            feed(fuzzLogConversion, dZ + log);
        }
    }
}

TEST_F(FuzzReplay, FlightAnalysisOfEveryLog) {
    // The first byte chooses dZ: '0' 0 m, '1' 0.1 m, '3' 5 m.
    for (const char dZ : {'0', '1', '3'}) {
        for (const std::string& log : logs_) {
            feed(fuzzFlightAnalysis, dZ + log);
        }
    }
}

} // namespace
} // namespace flugweg::testing
