#include "picture/picture_worker.h"

#include "picture/window_picture.h"

#include <exception>

namespace flugweg {

PictureHandle makePreparedPicture(const LineBuffer& lines, float dZ) {
    try {
        return std::make_shared<const PreparedPicture>(windowPicture(lines, dZ));
    } catch (const std::exception&) { // no memory for the steps of a huge log
        return nullptr;
    }
}

} // namespace flugweg
