/*
 * Converts the shared folder and drive pictures one by one, keeping their order for lookups by
 * index.
 */
#include "window/glyphs.h"

namespace flugweg {

std::array<QImage, 6> folderImageSet() {
    const std::array<images::Pixels, 6> pixels = images::folderImages();
    std::array<QImage, 6> result;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        result[i] = qImage(pixels[i]);
    }
    return result;
}

} // namespace flugweg
