#include "picture/window_picture.h"

#include "picture/flight_statistics.h"
#include "picture/track_picture.h"
#include "picture/window_statistics_text.h"

namespace flugweg {

PreparedPicture windowPicture(const LineBuffer& lines, float dZ) {
    const TrackPicture picture = makeTrackPicture(lines, dZ);
    const FlightStatistics stats = flightStatistics(picture, readLogHeader(lines));
    PreparedPicture prepared = preparePicture(picture, stats.flight);
    prepared.figures = windowStatisticsLines(stats);
    return prepared;
}

} // namespace flugweg
