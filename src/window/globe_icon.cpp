/*
 * Gives the shared globe pixels as a Qt image.
 */
#include "window/glyphs.h"

namespace flugweg {

QImage globeIconImage() {
    return qImage(images::globeIcon());
}

} // namespace flugweg
