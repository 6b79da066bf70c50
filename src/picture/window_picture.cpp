/*
 * Reads the log into a track and works out its statistics first, because preparing the picture
 * needs the flight found there; the German figures and captions are filled in last.
 */
#include "picture/window_picture.h"

#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "flight/statistics_text.h"

namespace flugweg {

PreparedPicture windowPicture(const LineBuffer& lines, float dZ) {
    const LogTrack picture = readLogTrack(lines, dZ);
    const FlightStatistics stats = flightStatistics(picture, readLogHeader(lines));
    PreparedPicture prepared = preparePicture(picture, stats.flight);
    prepared.figures = statisticsLines(stats, germanPhrases);
    prepared.takeoffCaption = germanPhrases.takeoffMark;
    prepared.landingCaption = germanPhrases.landingMark;
    return prepared;
}

} // namespace flugweg
