/*
 * Chooses the German caption naming the altitude that the barogram shows.
 */
#include "picture/barogram_caption.h"

namespace flugweg {

std::string barogramCaption(AltitudeSource altitude) {
    return altitude == AltitudeSource::Gnss ? "GNSS-Höhe (keine Druckhöhe im Log)" : "Druckhöhe";
}

} // namespace flugweg
