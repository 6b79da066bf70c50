#pragma once

// A plain second implementation of the conversion, line by line and pass by pass in the most
// direct way, for checking that the optimised core writes the same bytes.

#include "conversion/fix_reader.h"
#include "conversion/line_buffer.h"
#include "conversion/overlay_template.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace flugweg::testing {

class ReferenceConversion {
public:
    ReferenceConversion(OverlayTemplate& tmpl, float dZ) : tmpl_(tmpl), dZ_(dZ) {}

    std::string convert(const LineBuffer& lines) {
        out_.assign(tmpl_.bytes.begin(), tmpl_.bytes.begin() + 169);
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
                tmpl_.bytes[177] = 5;
            }
            const auto fix = readFixLine(line);
            if (!fix) {
                continue;
            }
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
                if (run > 1) {
                    flush(kind);
                } else {
                    append(point, kind);
                }
            }
            previous = fix->altitude;
        }
        flush(kind);
    }

    void append(std::pair<double, double> point, std::uint8_t kind) {
        points_.push_back(point);
        if (points_.size() == 65535) {
            flush(kind);
            points_.push_back(point);
        }
    }

    void flush(std::uint8_t kind) {
        if (points_.size() > 1) {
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
        for (int i = 0; i < 8; ++i) {
            out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
    }

    OverlayTemplate& tmpl_;
    float dZ_;
    std::vector<std::pair<double, double>> points_;
    std::string out_;
};

} // namespace flugweg::testing
