/*
 * Turns a log into overlay bytes: the template's header, then the records of a pass for kind 1 and
 * of a pass for kind 5. Each pass gathers points from neighbouring fixes and flushes them as one
 * record, whose 16-byte head is taken from the template. The template is changed on the way and
 * stays changed after the call, so the order of flushes and byte writes decides the output.
 */
#pragma once

// A plain second implementation of the conversion, line by line and pass by pass in the most
// direct way, for checking that the optimised core writes the same bytes.

#include "conversion/altitude_source.h"
#include "conversion/fix_reader.h"
#include "conversion/line_buffer.h"
#include "conversion/overlay_template.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace flugweg::testing {

// A fix line with its GNSS altitude text (positions 31 to 35, fewer where the line is shorter) in
// place of its pressure altitude text: the pressure reading of it is the GNSS reading of the line.
inline std::string withGnssAltitude(std::string_view line) {
    // A line ending in A0100001020 becomes one ending in A01020. With 30 characters or fewer no
    // altitude digits are left.
    std::string moved(line.substr(0, 25));
    if (line.size() > 30) {
        moved += line.substr(30, 5);
    }
    return moved;
}

// Whether the log has no pressure altitude, decided over the whole log first.
inline bool hasNoPressureAltitude(const LineBuffer& lines) {
    bool anyFix = false;
    bool anyGnss = false;
    for (const std::string_view line : lines) {
        if (line.empty() || line[0] != 'B') {
            continue;
        }
        const auto fix = readFixLine(line);
        if (!fix) {
            continue;
        }
        // One pressure altitude other than 0 settles it for the whole log.
        if (fix->altitude != 0) {
            return false;
        }
        anyFix = true;
        const auto gnss = readFixLine(withGnssAltitude(line));
        anyGnss = anyGnss || (gnss && gnss->altitude != 0);
    }
    return anyFix && anyGnss;
}

class ReferenceConversion {
public:
    ReferenceConversion(OverlayTemplate& tmpl, float dZ,
                        AltitudeChoice altitude = AltitudeChoice::Auto)
        : tmpl_(tmpl), dZ_(dZ), altitude_(altitude) {}

    std::string convert(const LineBuffer& lines) {
        gnss_ = altitude_ == AltitudeChoice::Gnss ||
                (altitude_ == AltitudeChoice::Auto && hasNoPressureAltitude(lines));
        out_.assign(tmpl_.bytes.begin(), tmpl_.bytes.begin() + 169);
        // The 2 lasts only until the pass's first flush, even one that writes nothing.
        tmpl_.bytes[179] = 2;
        pass(lines, 1);
        tmpl_.bytes[179] = 2;
        pass(lines, 5);
        return out_;
    }

private:
    void pass(const LineBuffer& lines, std::uint8_t kind) {
        points_.clear();
        long double previous = 0;
        int run = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (!line.empty() && line[0] == 'C') {
                // Goes into the next record written, unless a flush without a record puts the
                // pass's kind back first.
                tmpl_.bytes[177] = 5;
            }
            // Only B lines are rebuilt, since the rebuilding cuts a line after 25 characters.
            const auto fix = gnss_ && !line.empty() && line[0] == 'B'
                                 ? readFixLine(withGnssAltitude(line))
                                 : readFixLine(line);
            if (!fix) {
                continue;
            }
            // The first fix is measured against 0, so its difference is its own altitude.
            const long double difference = fix->altitude - previous;
            const bool qualifies = kind == 1 ? difference >= static_cast<long double>(dZ_)
                                             : difference < static_cast<long double>(dZ_);
            const std::pair<double, double> point{static_cast<double>(fix->longitude),
                                                  static_cast<double>(fix->latitude)};
            if (qualifies) {
                append(point, kind);
                run = 0;
            } else {
                ++run;
                // One fix that fails the test still joins the segment; the second in a row ends
                // it. With dZ 0 and kind 1, altitudes 1000, 1012, 1003, 994 give a record of the
                // first three points.
                if (run > 1) {
                    flush(kind);
                } else {
                    append(point, kind);
                }
            }
            // Also set after a fix that failed, so differences are between neighbouring fixes, not
            // from the last point kept.
            previous = fix->altitude;
        }
        flush(kind);
    }

    void append(std::pair<double, double> point, std::uint8_t kind) {
        points_.push_back(point);
        // The count has two bytes, so 65535 is the most a record holds. The next one starts with
        // the same point, which keeps the track joined.
        if (points_.size() == 65535) {
            flush(kind);
            points_.push_back(point);
        }
    }

    void flush(std::uint8_t kind) {
        // A lone point makes no record, but the template bytes below are set all the same.
        if (points_.size() > 1) {
            // The count must be in place before the head is copied: 300 points give 44 and 1.
            tmpl_.bytes[183] = static_cast<std::uint8_t>(points_.size() % 256);
            tmpl_.bytes[184] = static_cast<std::uint8_t>(points_.size() / 256);
            out_.append(reinterpret_cast<const char*>(tmpl_.bytes.data()) + 169, 16);
            for (const auto& [longitude, latitude] : points_) {
                appendDouble(longitude);
                appendDouble(latitude);
            }
        }
        points_.clear();
        tmpl_.bytes[177] = kind;
        tmpl_.bytes[179] = 3;
    }

    void appendDouble(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        // Low byte first, whatever the byte order of the machine.
        for (int i = 0; i < 8; ++i) {
            out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
    }

    OverlayTemplate& tmpl_;
    float dZ_;
    AltitudeChoice altitude_;
    bool gnss_ = false;
    std::vector<std::pair<double, double>> points_;
    std::string out_;
};

} // namespace flugweg::testing
