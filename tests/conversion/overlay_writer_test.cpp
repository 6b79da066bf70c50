/*
 * Checks the bytes that writeHeader and writeSegment send through an OverlayWriter into a
 * MemorySink. Templates filled with counting bytes make each copied byte recognisable. The output
 * is a 169-byte file header, then for a segment a 16-byte object header and 16 bytes per point.
 * The writer buffers, so each test closes the writer's scope before it reads the sink.
 */
#include "conversion/overlay_writer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& data) {
    return {data.begin(), data.end()};
}

OverlayTemplate countingTemplate() {
    OverlayTemplate tmpl;
    for (std::size_t i = 0; i < OverlayTemplate::headerSize; ++i) {
        // Runs from 255 down to 87, so no file header byte can be mistaken for one of the object
        // header's 0 to 15.
        tmpl.bytes[i] = static_cast<std::uint8_t>(255 - i); // header content is opaque to us
    }
    for (std::size_t i = 0; i < OverlayTemplate::objectHeaderSize; ++i) {
        tmpl.bytes[OverlayTemplate::headerSize + i] = static_cast<std::uint8_t>(i);
    }
    // Offsets 183 and 184 are bytes 14 and 15 of the object header, where the point count goes.
    // This filler would show up in the output if the count were not written over it.
    tmpl.bytes[183] = 0xAA;
    tmpl.bytes[184] = 0xBB;
    return tmpl;
}

TEST(OverlayWriter, WritesTheRecordLayoutByteForByte) {
    OverlayTemplate tmpl = countingTemplate();
    tmpl.setKindByte(1);
    tmpl.setSequenceByte(3);
    MemorySink sink;
    {
        OverlayWriter out(sink);
        writeSegment(out, tmpl, std::vector<TrackPoint>{{7.5, 46.25}, {-0.1033, -52.0}});
    }
    const std::vector<std::uint8_t> expectedHead{0, 1, 2, 3,  4,  5,  6,    7,
                                                 1, 9, 3, 11, 12, 13, 0x02, 0x00};
    // Longitude comes before latitude, each stored low byte first: 7.5 is 0x401E000000000000, so
    // 1e 40 stand last.
    const std::vector<std::uint8_t> expectedFirstPoint{0, 0, 0, 0, 0, 0,    0x1e, 0x40,  // 7.5
                                                       0, 0, 0, 0, 0, 0x20, 0x47, 0x40}; // 46.25
    const auto bytes = bytesOf(sink.data());
    ASSERT_EQ(bytes.size(), 16u + 2 * 16u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 16), expectedHead);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 16, bytes.begin() + 32),
              expectedFirstPoint);
    // -52.0 is 0xC04A000000000000.
    EXPECT_EQ(bytes[47], 0xC0);
    EXPECT_EQ(bytes[46], 0x4A);
    // writeSegment leaves the count in the caller's template too, so the template cannot be const
    // here.
    EXPECT_EQ(tmpl.pointCount(), 2u);
}

TEST(OverlayWriter, CopiesTheHeaderUnchanged) {
    const OverlayTemplate tmpl = countingTemplate();
    MemorySink sink;
    {
        OverlayWriter out(sink);
        writeHeader(out, tmpl);
    }
    ASSERT_EQ(sink.data().size(), OverlayTemplate::headerSize);
    for (std::size_t i = 0; i < OverlayTemplate::headerSize; ++i) {
        // Without the cast, a signed char holding 0xFF would compare as -1.
        ASSERT_EQ(static_cast<std::uint8_t>(sink.data()[i]), 255 - i) << i;
    }
}

TEST(OverlayWriter, KeepsOrderAcrossItsBuffer) {
    // A record of the largest count spans many buffer flushes.
    OverlayTemplate tmpl = countingTemplate();
    std::vector<TrackPoint> points(maxRecordPoints);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Opposite signs make a swapped longitude and latitude visible at every point but the
        // first.
        points[i] = {static_cast<double>(i), -static_cast<double>(i)};
    }
    MemorySink sink;
    {
        OverlayWriter out(sink);
        writeHeader(out, tmpl);
        writeSegment(out, tmpl, points);
    }
    const std::string& data = sink.data();
    ASSERT_EQ(data.size(), OverlayTemplate::headerSize + 16 + 16 * maxRecordPoints);
    EXPECT_EQ(static_cast<std::uint8_t>(data[169 + 14]), 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(data[169 + 15]), 0xFF);
    for (std::size_t i :
         {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, maxRecordPoints - 1}) {
        // Skips the file header and the object header; point 4096, for example, starts at 185 +
        // 65536 = 65721.
        const std::size_t at = 169 + 16 + 16 * i;
        double longitude = 0;
        std::uint64_t bits = 0;
        // Puts the value together from its highest byte down, so the result does not depend on the
        // host's byte order.
        for (int b = 7; b >= 0; --b) {
            bits = (bits << 8) | static_cast<std::uint8_t>(data[at + static_cast<std::size_t>(b)]);
        }
        longitude = std::bit_cast<double>(bits);
        EXPECT_EQ(longitude, static_cast<double>(i));
    }
}

} // namespace
} // namespace flugweg
