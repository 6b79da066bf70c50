#pragma once

// Constant tables: any thread may read them; their texts are static, lasting as the program.

#include <string_view>

namespace flugweg {

// The words of the flight's figures in one language, for the one sentence builder
// (statisticsLines): every figure is told the same way in each language, only the words and the
// way numbers are written differ.
struct StatisticsPhrases {
    char decimalMark = '.';
    bool groupThousands = false; // "2.840" in German, "2840" in English
    bool dayFirstDate = false;   // "15.07.2001" rather than "2001-07-15"

    std::string_view flight;       // "Flight"
    std::string_view flightOnDate; // before the date: " ", " am "
    std::string_view noFixes;
    std::string_view takeoff;       // ": takeoff "
    std::string_view landing;       // ", landing "
    std::string_view flightsFound;  // " flights" after their number
    std::string_view groundBetween; // that the ground between flights is not counted
    std::string_view inTheAir;      // after the summed flight time of several flights
    std::string_view noTakeoff;     // ": no takeoff found, the whole log counted, "
    std::string_view until;         // " to " between the first and the last fix
    std::string_view local;         // "local"
    std::string_view fix;
    std::string_view fixes;
    std::string_view fixesEvery; // before the fix interval
    // What the counts of the figures count, beside the legend's counts of the whole log.
    std::string_view inFlight; // " in flight"
    std::string_view inLog;    // " in the log"

    std::string_view altitude; // "Altitude"
    std::string_view pressureAltitude;
    std::string_view gnssAltitude;
    std::string_view lowest;
    std::string_view highest;
    std::string_view atTakeoff;
    std::string_view atLanding;

    std::string_view climbsAt; // "Climbs at "
    std::string_view segment;
    std::string_view segments;
    std::string_view ofFlightTime;
    std::string_view gained;      // " gained, mean "
    std::string_view withoutGain; // climb segments that gained nothing, after their number
    std::string_view strongest;   // "Strongest climbs:"
    std::string_view in;          // " in " before a climb's duration

    std::string_view glidesAt; // "Glides at "
    std::string_view meanGlideRatio;
    std::string_view ratioSuffix; // ":1"
    std::string_view longest;
    std::string_view longestAt;

    std::string_view distance;   // "Distance: track "
    std::string_view straight;   // ", takeoff to landing "
    std::string_view sphereNote; // "(on a sphere of" with a radius, or nothing

    // Notes on what the figures cannot count as they are.
    std::string_view clockBack;      // "The recorder's clock went back "
    std::string_view clockBackOnce;  // one step back: "once by "
    std::string_view clockBackTimes; // after the number of steps back: " times by "
    std::string_view clockBackNote;  // after the seconds: not counted as time
    std::string_view dzAt;           // " at " between dZ and the fix interval
    std::string_view dzStandsFor;    // " stands for " before the climb rate
    std::string_view dzTooLarge;     // after the rate: nearly every fix a glide
    std::string_view dzWith;         // before the fewest whole metres advised: "dZ 2 m"
    std::string_view dzGivesClimbs;  // after them, before the climb rate they count from
    std::string_view dzAlso;         // before the most whole metres advised, where more
    std::string_view dzFrom;         // after them, before their climb rate
    std::string_view ratioOver;      // a mean glide ratio above plausibleGlideRatio, before it
    std::string_view ratioOverNote;  // after it

    // Stretches left out of the flights and gaps in the logging, each before its times
    // ("12:28–12:32") and the words after them.
    std::string_view groundStretch;    // on the ground between two flights
    std::string_view groundStretchEnd; // ", not counted"
    std::string_view driveStretch;
    std::string_view driveStretchEnd;
    std::string_view gapStretch;     // "Logging gap "
    std::string_view gapInFlightEnd; // in the air on both sides: counted as flight time
    std::string_view gapLeftOutEnd;  // at rest after it: the flight ends before it
    // Fixes at the time of the fix before them, after their number; one and several.
    std::string_view frozenFix;
    std::string_view frozenFixes;
    std::string_view repeatedFixes;    // of them, those that repeat it, after their number
    std::string_view longestRatioOver; // the longest glide's ratio above plausibleGlideRatio

    std::string_view takeoffMark; // the barogram's marks
    std::string_view landingMark;
};

// The figures in English, for the SVG picture and the command line.
extern const StatisticsPhrases englishPhrases;
// The figures in German, for the track windows.
extern const StatisticsPhrases germanPhrases;

} // namespace flugweg
