#include "window/glyphs.h"

namespace flugweg {

std::array<QImage, 6> imageList1Images() {
    const std::array<images::Pixels, 6> pixels = images::imageList1();
    std::array<QImage, 6> result;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        result[i] = qImage(pixels[i]);
    }
    return result;
}

} // namespace flugweg
