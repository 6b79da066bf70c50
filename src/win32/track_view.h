#pragma once

#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"
#include "win32/windows_api.h"

#include <memory>

namespace flugweg::win32 {

// Paints a prepared picture of a log with GDI: a legend line, the map of its records coloured by
// pass (glides first, climbs over them) with the task points and their names, and the barogram
// below. The picture is fitted again only when the size painted changes.
class TrackView {
public:
    // Height of the legend line above the picture.
    static constexpr int legendHeight = 24;

    void setPicture(std::shared_ptr<const PreparedPicture> picture);
    const PreparedPicture* picture() const noexcept { return picture_.get(); }

    // The picture as fitted to an area of width x height pixels, legend included.
    const PictureLayout& layout(int width, int height);

    // Paints the whole area of width x height pixels at the device context's origin.
    void paint(HDC dc, int width, int height);

private:
    void paintLegend(HDC dc, int width);
    void paintPicture(HDC dc, int width, int height);

    std::shared_ptr<const PreparedPicture> picture_;
    PictureLayout layout_;
    int layoutWidth_ = -1;
    int layoutHeight_ = -1;
};

} // namespace flugweg::win32
