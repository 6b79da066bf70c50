#pragma once

#include "picture/figure_layout.h"
#include "picture/legend_layout.h"
#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"
#include "picture/track_drawing.h"
#include "win32/windows_api.h"

#include <memory>
#include <string>

namespace flugweg::win32 {

// Paints a prepared picture of a log with GDI: a legend line, the map of its records coloured by
// pass (glides first, climbs over them) with the task points and their names, the barogram below,
// and the flight's figures at the bottom. The ground before takeoff and after landing is grey, and
// both are marked on the barogram. The picture is fitted again only when the size painted changes.
class TrackView {
public:
    // Shows another picture, or none; a picture takes the place of a text.
    void setPicture(std::shared_ptr<const PreparedPicture> picture);
    // Shows no picture but `text`, in the middle of the area.
    void setText(std::wstring text);
    const std::wstring& text() const noexcept { return text_; }
    const PreparedPicture* picture() const noexcept { return picture_.get(); }

    // The picture as fitted to an area of width x height pixels between the legend and the
    // figures, the legend above it and the figures' rows below; labels measured with the view's
    // font.
    const PictureLayout& layout(int width, int height);
    const LegendLayout& legend(int width, int height);
    const FigureLayout& figures(int width, int height);
    // The shapes a paint of width x height pixels draws.
    const Drawing& drawing(int width, int height);

    // Paints the whole area of width x height pixels at the device context's origin.
    void paint(HDC dc, int width, int height);

private:
    void fit(HDC dc, int width, int height);

    std::shared_ptr<const PreparedPicture> picture_;
    std::wstring text_;
    TrackWindowDrawing fitted_;
    int layoutWidth_ = -1;
    int layoutHeight_ = -1;
};

} // namespace flugweg::win32
