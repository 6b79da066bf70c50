// The bytes the conversion writes, checked one by one: the header through OverlayConversion, the
// records through the buffer that builds them in place.

#include "conversion/log_conversion.h"
#include "conversion/record_buffer.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory_resource>
#include <string>
#include <vector>

namespace flugweg {
namespace {

using detail::RecordBuffer;

std::vector<std::uint8_t> bytesOf(const std::string& data) {
    return {data.begin(), data.end()};
}

// The file header counts down from 255 to 87 and the object header up from 0 to 15, so a byte
// copied from the wrong place is noticed. AA BB fill the count bytes, 14 and 15 of the object
// header, until setPointCount replaces them.
OverlayTemplate countingTemplate() {
    OverlayTemplate tmpl;
    for (std::size_t i = 0; i < OverlayTemplate::headerSize; ++i) {
        tmpl.bytes[i] = static_cast<std::uint8_t>(255 - i); // header content is opaque to us
    }
    for (std::size_t i = 0; i < OverlayTemplate::objectHeaderSize; ++i) {
        tmpl.bytes[OverlayTemplate::headerSize + i] = static_cast<std::uint8_t>(i);
    }
    tmpl.bytes[183] = 0xAA;
    tmpl.bytes[184] = 0xBB;
    return tmpl;
}

// writeTo works on a const buffer, so looking at the bytes leaves the records as they are. The
// string is returned by value because the sink ends with this call.
std::string written(const RecordBuffer& records) {
    MemorySink sink;
    records.writeTo(sink);
    return sink.data();
}

// The offset is that of the lowest of eight bytes; the loop starts at the highest, seven further
// on, so the host's byte order does not matter. In output holding one record, point i has its
// longitude at 16 + 16 * i.
double longitudeAt(const std::string& data, std::size_t at) {
    std::uint64_t bits = 0;
    for (int b = 7; b >= 0; --b) {
        bits = (bits << 8) | static_cast<std::uint8_t>(data[at + static_cast<std::size_t>(b)]);
    }
    return std::bit_cast<double>(bits);
}

// Points are added first and write then puts the object header in front of them, with the kind at
// byte 8, the sequence at byte 10 and the count at bytes 14 and 15. The caller sets the count on
// the template beforehand and passes the same number to write. The whole record is 16 + 2 * 16 =
// 48 bytes.
TEST(RecordBuffer, WritesTheRecordLayoutByteForByte) {
    OverlayTemplate tmpl = countingTemplate();
    tmpl.setKindByte(1);
    tmpl.setSequenceByte(3);
    tmpl.setPointCount(2);
    RecordBuffer records(std::pmr::get_default_resource());
    records.add({7.5, 46.25});
    records.add({-0.1033, -52.0});
    records.write(tmpl, 2);
    const std::vector<std::uint8_t> expected{
        0,    1,    2,    3,    4,    5,    6,    7,    1, 9, 3,    11,
        12,   13,   0x02, 0x00, 0,    0,    0,    0,    0, 0, 0x1e, 0x40, // 7.5
        0,    0,    0,    0,    0,    0x20, 0x47, 0x40,                   // 46.25
        0xc4, 0x42, 0xad, 0x69, 0xde, 0x71, 0xba, 0xbf,                   // -0.1033
        0,    0,    0,    0,    0,    0,    0x4a, 0xc0,                   // -52.0
    };
    const std::vector<std::uint8_t> bytes = bytesOf(written(records));
    ASSERT_EQ(bytes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
    }
    EXPECT_TRUE(records.wroteRecord());
}

TEST(RecordBuffer, ADroppedSegmentLeavesNoBytes) {
    OverlayTemplate tmpl = countingTemplate();
    tmpl.setPointCount(2);
    RecordBuffer records(std::pmr::get_default_resource());
    records.add({1.0, 2.0});
    records.drop(); // one point: no record, its room given back
    EXPECT_FALSE(records.wroteRecord());
    // The room for the object header must go back along with the point's. Otherwise the next
    // record would not start at byte 0 and 3.0 would not be found at byte 16 below.
    EXPECT_EQ(records.size(), 0u);
    records.add({3.0, 4.0});
    records.add({5.0, 6.0});
    records.write(tmpl, 2);
    const std::string data = written(records);
    ASSERT_EQ(data.size(), 48u);
    EXPECT_EQ(static_cast<std::uint8_t>(data[14]), 2);
    EXPECT_EQ(longitudeAt(data, 16), 3.0);
    EXPECT_EQ(longitudeAt(data, 32), 5.0);
}

TEST(RecordBuffer, KeepsOrderAcrossItsBlocksAndFromLogToLog) {
    // A record of the largest count spans the first block (4096 units) into the next; the same
    // buffer then builds the next log's records in the blocks it kept.
    OverlayTemplate tmpl = countingTemplate();
    tmpl.setPointCount(static_cast<std::uint16_t>(maxRecordPoints));
    RecordBuffer records(std::pmr::get_default_resource());
    for (int log = 0; log < 2; ++log) {
        records.clear();
        for (std::size_t i = 0; i < maxRecordPoints; ++i) {
            // Adding the log's number shifts every longitude of the second round by one, so points
            // left over from the first round would be noticed.
            records.add({static_cast<double>(i + log), -static_cast<double>(i)});
        }
        records.write(tmpl, maxRecordPoints);
        const std::string data = written(records);
        ASSERT_EQ(data.size(), 16 + 16 * maxRecordPoints);
        ASSERT_EQ(records.size(), data.size());
        EXPECT_EQ(static_cast<std::uint8_t>(data[14]), 0xFF);
        EXPECT_EQ(static_cast<std::uint8_t>(data[15]), 0xFF);
        // The object header takes unit 0 and point i takes unit i + 1. Point 4094 is therefore the
        // last unit of the first block, and point 4095 the first unit of the next.
        for (std::size_t i :
             {std::size_t{0}, std::size_t{4094}, std::size_t{4095}, maxRecordPoints - 1}) {
            EXPECT_EQ(longitudeAt(data, 16 + 16 * i), static_cast<double>(i + log))
                << "log " << log << ", point " << i;
        }
    }
}

// The log's one line holds no position, so the output is the bare file header and size reports 169
// bytes. The calls go in the order start, line for each line of the log, finish, then writeTo,
// with the same template given to start and finish.
TEST(OverlayConversion, CopiesTheHeaderUnchanged) {
    OverlayTemplate tmpl = countingTemplate();
    OverlayConversion conversion;
    conversion.start(0.0f, tmpl);
    conversion.line("HFDTE010715");
    conversion.finish(tmpl);
    MemorySink sink;
    conversion.writeTo(sink);
    ASSERT_EQ(sink.data().size(), OverlayTemplate::headerSize);
    ASSERT_EQ(conversion.size(), OverlayTemplate::headerSize);
    for (std::size_t i = 0; i < OverlayTemplate::headerSize; ++i) {
        ASSERT_EQ(static_cast<std::uint8_t>(sink.data()[i]), 255 - i) << i;
    }
}

} // namespace
} // namespace flugweg
