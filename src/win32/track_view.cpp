/*
 * Paints either a prepared picture or a centred text on white, and gives out the layouts behind
 * the picture. The fitted drawing is kept with the size it was made for; painting and the getters
 * fit it again only for another size, and a new picture or text makes it stale by setting
 * layoutWidth_ to -1. They share this one result, so asking for another size changes what earlier
 * returned references show.
 */
#include "win32/track_view.h"

#include "picture/picture_style.h"
#include "platform/wide_text.h"
#include "win32/drawing_painter.h"
#include "win32/fonts.h"

#include <algorithm>
#include <string>

namespace flugweg::win32 {
namespace {

COLORREF colour(Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

int textWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

// A null picture leaves the area blank, as the text is cleared too.
void TrackView::setPicture(std::shared_ptr<const PreparedPicture> picture) {
    text_.clear();
    picture_ = std::move(picture);
    layoutWidth_ = -1;
}

const PictureLayout& TrackView::layout(int width, int height) {
    if (width != layoutWidth_ || height != layoutHeight_) {
        // Measured with the font the view paints with, on a device context of the screen's kind.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ oldFont = SelectObject(dc, Fonts::get().window);
        fit(dc, width, height);
        SelectObject(dc, oldFont);
        DeleteDC(dc);
    }
    return fitted_.layout;
}

const LegendLayout& TrackView::legend(int width, int height) {
    layout(width, height);
    return fitted_.legend;
}

const FigureLayout& TrackView::figures(int width, int height) {
    layout(width, height);
    return fitted_.figures;
}

const Drawing& TrackView::drawing(int width, int height) {
    layout(width, height);
    return fitted_.drawing;
}

// `dc` must already have the view's font selected, as label widths are measured on it. Without a
// picture the empty drawing is kept for this size as well.
void TrackView::fit(HDC dc, int width, int height) {
    const LabelWidth labelWidth = [dc](std::string_view text) {
        return static_cast<double>(textWidth(dc, platform::toWide(text)));
    };
    fitted_ =
        picture_ ? trackWindowDrawing(*picture_, width, height, labelWidth) : TrackWindowDrawing{};
    layoutWidth_ = width;
    layoutHeight_ = height;
}

void TrackView::setText(std::wstring text) {
    picture_.reset();
    layoutWidth_ = -1;
    text_ = std::move(text);
}

void TrackView::paint(HDC dc, int width, int height) {
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!picture_) {
        if (!text_.empty()) {
            HGDIOBJ oldFont = SelectObject(dc, Fonts::get().window);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, colour(textColour));
            // The right edge never falls left of the margin: a width of 200 gives 16 to 184, a
            // width of 20 gives 16 to 16 instead of 16 to 4.
            RECT measured{16, 0, std::max(16, width - 16), 0};
            DrawTextW(dc, text_.c_str(), -1, &measured,
                      DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            const int textHeight = measured.bottom - measured.top;
            // Centred by the measured height: 40 pixels of text in 300 start at 130. Text taller
            // than the area starts at 0, so that its beginning stays visible.
            RECT area{16, std::max(0, (height - textHeight) / 2), std::max(16, width - 16), height};
            DrawTextW(dc, text_.c_str(), -1, &area, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, oldFont);
        }
        return;
    }
    HGDIOBJ oldFont = SelectObject(dc, Fonts::get().window);
    SetBkMode(dc, TRANSPARENT);
    if (width != layoutWidth_ || height != layoutHeight_) {
        fit(dc, width, height);
    }
    paintDrawing(dc, fitted_.drawing);
    SelectObject(dc, oldFont);
}

} // namespace flugweg::win32
