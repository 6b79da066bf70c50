/*
 * Builds the German wording of the map exports: names, snippets, tables and balloons of segments,
 * labels of the climb classes, and the document's name and description. The functions keep no
 * state and return fresh strings. Those for segments first deal with a segment that has no
 * numbers, as all figures come from there, and share small helpers for metres, durations and clock
 * times. climbClass and climbClassText read the same bounds, so a class and its label agree.
 */
#include "export/map_texts.h"

#include "conversion/log_text.h"
#include "flight/figure_text.h"

#include <array>

namespace flugweg {
namespace {

// The plus sign is decided on the finished text, not on the value, so a small rise that is rounded
// to "0" stays "0 m"; 120 gives "+120 m".
std::string signedMetres(double metres) {
    std::string text = germanFigureText(metres, 0);
    if (text != "0" && text.front() != '-') {
        text.insert(text.begin(), '+');
    }
    return text + " m";
}

std::string passName(const ExportSegment& segment) {
    return std::string(segment.pass == PassMode::Climb ? climbFolderName : glideFolderName) + " " +
           std::to_string(segment.number);
}

// Pads to two digits for values from 0 up; 7 gives "07", and longer numbers pass unchanged.
std::string two(std::int32_t value) {
    return std::string(value < 10 ? "0" : "") + std::to_string(value);
}

// "3:20 min", "1:02:05 h".
std::string duration(std::int32_t seconds) {
    // 3725 seconds are 1 hour, 62 % 60 = 2 minutes and 5 seconds, "1:02:05 h". Below an hour the
    // minutes lead and are not padded.
    if (seconds >= 3600) {
        return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" +
               two(seconds % 60) + " h";
    }
    return std::to_string(seconds / 60) + ":" + two(seconds % 60) + " min";
}

// "10:23:05", the clock of the day (a flight across midnight goes on from 00:00:00).
std::string clock(std::int32_t seconds) {
    // 86405 seconds, five past midnight, become "00:00:05".
    seconds %= 24 * 3600;
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

// Lower bounds in m/s of the classes from 1 up. They must rise, since climbClass stops at the
// first one not reached, and class 0 needs none.
constexpr std::array<double, climbClasses - 1> climbClassBounds{0.5, 1, 2, 3};

// Label and value enter the HTML as they are, so they must not contain markup characters.
std::string row(std::string_view label, const std::string& value) {
    return "<tr><td>" + std::string(label) + "</td><td align=\"right\">" + value + "</td></tr>";
}

} // namespace

// A climb adds its rate, a glide its ratio. A glide without a ratio ends after the height change.
std::string segmentName(const ExportSegment& segment) {
    std::string name = passName(segment);
    if (!segment.numbers) {
        return name + " (am Boden)";
    }
    const SegmentNumbers& n = *segment.numbers;
    name += ": " + signedMetres(n.heightChangeMetres);
    if (segment.pass == PassMode::Climb) {
        name += ", " + germanFigureText(n.climbRate, 1) + " m/s";
    } else if (n.glideRatio) {
        name += ", Gleitzahl " + germanFigureText(*n.glideRatio, 0);
    }
    return name;
}

std::string segmentSnippet(const ExportSegment& segment) {
    if (!segment.numbers) {
        return "Vor dem Start oder nach der Landung";
    }
    const SegmentNumbers& n = *segment.numbers;
    // The end is start plus duration, and clock wraps each by itself, so a segment across midnight
    // may end at an earlier clock time than it starts.
    return clock(n.startSeconds) + "–" + clock(n.startSeconds + n.durationSeconds) + " UTC, " +
           duration(n.durationSeconds);
}

std::string segmentTable(const ExportSegment& segment) {
    if (!segment.numbers) {
        return "Vor dem Start oder nach der Landung";
    }
    const SegmentNumbers& n = *segment.numbers;
    std::string table = "<table>";
    // The sign picks the label, gain or loss, and the figure keeps its sign beside it.
    table += row(n.heightChangeMetres >= 0 ? "Höhengewinn" : "Höhenverlust",
                 signedMetres(n.heightChangeMetres));
    table += row("Zeit", duration(n.durationSeconds));
    table += row("Von – bis", clock(n.startSeconds) + " – " +
                                  clock(n.startSeconds + n.durationSeconds) + " UTC");
    table += row(segment.pass == PassMode::Climb ? "Steigen Ø" : "Vario Ø",
                 germanFigureText(n.climbRate, 1) + " m/s");
    table += row("Strecke", germanFigureText(n.distanceMetres / 1000, 1) + " km");
    if (n.glideRatio) {
        table += row("Gleitzahl", germanFigureText(*n.glideRatio, 0));
    }
    return table + "</table>";
}

// The same figures as segmentTable, as plain lines instead of HTML; a figure added to one is
// likely wanted in the other.
std::string segmentBalloon(const ExportSegment& segment) {
    if (!segment.numbers) {
        return "Vor dem Start oder nach der Landung";
    }
    const SegmentNumbers& n = *segment.numbers;
    std::string text = (n.heightChangeMetres >= 0 ? "Höhengewinn: " : "Höhenverlust: ") +
                       signedMetres(n.heightChangeMetres) + "\n";
    text += "Zeit: " + duration(n.durationSeconds) + "\n";
    text += (segment.pass == PassMode::Climb ? "Steigen: Ø " : "Vario: Ø ") +
            germanFigureText(n.climbRate, 1) + " m/s\n";
    text += "Strecke: " + germanFigureText(n.distanceMetres / 1000, 1) + " km";
    if (n.glideRatio) {
        // The line break stands in front, so the text never ends in an empty line.
        text += "\nGleitzahl: " + germanFigureText(*n.glideRatio, 0);
    }
    return text;
}

// A rate equal to a bound belongs to the class above it: 1.0 passes 0.5 and 1, fails at 2 and
// gives class 2. Negative rates give 0, rates from 3 up the last class.
std::size_t climbClass(double climbRate) noexcept {
    std::size_t k = 0;
    while (k < climbClassBounds.size() && climbRate >= climbClassBounds[k]) {
        ++k;
    }
    return k;
}

// The outer classes are open on one side. Class 2 lies between bounds 1 and 2, that is 1 to 2 m/s.
std::string climbClassText(std::size_t k) {
    if (k == 0) {
        return "unter " + germanFigureText(climbClassBounds[0], 1) + " m/s";
    }
    if (k >= climbClassBounds.size()) {
        return "ab " + germanFigureText(climbClassBounds.back(), 1) + " m/s";
    }
    return germanFigureText(climbClassBounds[k - 1], 1) + "–" +
           germanFigureText(climbClassBounds[k], 1) + " m/s";
}

std::string documentName(const ExportFlight& flight, std::string_view fileName) {
    std::string name;
    const auto add = [&name](const std::string& part) {
        // Empty parts are skipped before the separator is added, so none is left dangling.
        if (!part.empty()) {
            name += (name.empty() ? "" : " · ") + logTextAsUtf8(part);
        }
    };
    add(flight.pilot);
    add(flight.glider);
    if (flight.hasDate()) {
        add(two(flight.day) + "." + two(flight.month) + "." + std::to_string(flight.year));
    }
    // The file name stands in only when both pilot and glider are missing; it then comes first,
    // with the date, if there is one, behind it.
    if (flight.pilot.empty() && flight.glider.empty()) {
        const std::string file = logTextAsUtf8(fileName);
        return name.empty() ? file : file + " · " + name;
    }
    return name;
}

// measured is the altitude the climbs and glides were found with, heights the one the map is drawn
// at. They differ when a pressure reading is drawn at GNSS heights.
std::string documentDescription(float dZ, AltitudeSource measured, AltitudeSource heights) {
    const auto altitudeName = [](AltitudeSource source) {
        return source == AltitudeSource::Gnss ? "GNSS-Höhe" : "Druckhöhe";
    };
    std::string text = "Steigen und Gleiten bei dZ " +
                       figureText(static_cast<double>(dZ), 2, ',', true) +
                       " m, wie im Overlay, gemessen an der " + altitudeName(measured) +
                       "; Höhen: " + altitudeName(heights);
    if (heights == AltitudeSource::Pressure) {
        text += " (keine GNSS-Höhe im Log; die Druckhöhe ist auf die Normatmosphäre bezogen, "
                "nicht auf Meereshöhe)";
    }
    return text;
}

std::string noFixesText() {
    return "Keine Fixes im Log";
}

} // namespace flugweg
