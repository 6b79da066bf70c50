#include "win32/track_view.h"

#include "picture/barogram_caption.h"
#include "picture/legend_layout.h"
#include "picture/picture_style.h"
#include "platform/wide_text.h"
#include "win32/fonts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace flugweg::win32 {
namespace {

COLORREF colour(Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

int pixel(double value) {
    return static_cast<int>(std::floor(value));
}

// GDI objects selected for one scope and deleted after it.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

void drawText(HDC dc, const LayoutText& text, const std::wstring& shown) {
    UINT align = TA_BASELINE | TA_LEFT;
    if (text.anchor == TextAnchor::Middle) {
        align = TA_BASELINE | TA_CENTER;
    } else if (text.anchor == TextAnchor::End) {
        align = TA_BASELINE | TA_RIGHT;
    }
    SetTextAlign(dc, align);
    TextOutW(dc, pixel(text.at.x), pixel(text.at.y), shown.c_str(), static_cast<int>(shown.size()));
}

int textWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Every line of one pass in one PolyPolyline call.
void drawPass(HDC dc, const std::vector<DrawnLine>& lines, PassMode pass) {
    std::vector<POINT> points;
    std::vector<DWORD> counts;
    for (const DrawnLine& line : lines) {
        if (line.pass != pass || line.points.empty()) {
            continue;
        }
        for (const PlanePoint& p : line.points) {
            points.push_back({pixel(p.x), pixel(p.y)});
        }
        // GDI leaves out a line's last pixel: one step further draws it.
        points.push_back({points.back().x + 1, points.back().y});
        counts.push_back(static_cast<DWORD>(line.points.size() + 1));
    }
    if (counts.empty()) {
        return;
    }
    Selected pen(dc, CreatePen(PS_SOLID, 1, colour(passColour(pass))));
    PolyPolyline(dc, points.data(), counts.data(), static_cast<DWORD>(counts.size()));
}

} // namespace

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
    return layout_;
}

const LegendLayout& TrackView::legend(int width, int height) {
    layout(width, height);
    return legend_;
}

const FigureLayout& TrackView::figures(int width, int height) {
    layout(width, height);
    return figures_;
}

void TrackView::fit(HDC dc, int width, int height) {
    const LabelWidth labelWidth = [dc](std::string_view text) {
        return static_cast<double>(textWidth(dc, platform::toWide(text)));
    };
    legend_ = picture_ ? layOutLegend(windowLegend(*picture_), width, labelWidth) : LegendLayout{};
    // The figures leave the picture room enough for its map and barogram.
    figures_ = picture_ ? layOutFigures(picture_->figures, width, labelWidth,
                                        height - legend_.height - PictureLayout::minimumHeight)
                        : FigureLayout{};
    layout_ = picture_ ? layOutPicture(*picture_, width, height - legend_.height - figures_.height,
                                       labelWidth)
                       : PictureLayout{};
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
            RECT measured{16, 0, std::max(16, width - 16), 0};
            DrawTextW(dc, text_.c_str(), -1, &measured,
                      DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            const int textHeight = measured.bottom - measured.top;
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
    paintLegend(dc);
    paintFigures(dc, height);
    POINT oldOrigin;
    SetViewportOrgEx(dc, 0, static_cast<int>(legend_.height), &oldOrigin);
    paintPicture(dc, width, height);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    SelectObject(dc, oldFont);
}

void TrackView::paintLegend(HDC dc) {
    for (const PlacedLegendEntry& entry : legend_.entries) {
        const int x = pixel(entry.markAt.x);
        const int y = pixel(entry.markAt.y);
        if (entry.mark == LegendMark::TaskPoint) {
            Selected pen(dc, CreatePen(PS_SOLID, 1, colour(taskColour)));
            HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
            const int r = static_cast<int>(taskMarkRadius);
            Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1);
            SelectObject(dc, oldBrush);
        } else if (entry.mark != LegendMark::None) {
            const PassMode pass =
                entry.mark == LegendMark::Climb ? PassMode::Climb : PassMode::Glide;
            Selected pen(dc, CreatePen(PS_SOLID, 3, colour(passColour(pass))));
            MoveToEx(dc, x, y, nullptr);
            LineTo(dc, x + static_cast<int>(LegendLayout::sampleWidth), y);
        }
        SetTextColor(dc, colour(textColour));
        drawText(dc, entry.text, platform::toWide(entry.text.text));
    }
}

void TrackView::paintFigures(HDC dc, int height) {
    SetTextColor(dc, colour(textColour));
    const double top = height - figures_.height;
    for (const LayoutText& row : figures_.rows) {
        drawText(dc, {{row.at.x, row.at.y + top}, {}, row.anchor}, platform::toWide(row.text));
    }
}

// The track on the ground grey over the records, and takeoff and landing across the barogram.
void TrackView::paintFlight(HDC dc, const PictureLayout& fitted) {
    {
        Selected pen(dc, CreatePen(PS_SOLID, 1, colour(groundColour)));
        for (const DrawnLine& line : fitted.groundLines) {
            std::vector<POINT> points;
            for (const PlanePoint& p : line.points) {
                points.push_back({pixel(p.x), pixel(p.y)});
            }
            if (!points.empty()) {
                points.push_back({points.back().x + 1, points.back().y}); // its last pixel too
                Polyline(dc, points.data(), static_cast<int>(points.size()));
            }
        }
    }
    Selected pen(dc, CreatePen(PS_DOT, 1, colour(textColour)));
    for (const LayoutRule& mark : fitted.flightMarks) {
        MoveToEx(dc, pixel(mark.from.x), pixel(mark.from.y), nullptr);
        LineTo(dc, pixel(mark.to.x), pixel(mark.to.y));
    }
}

void TrackView::paintPicture(HDC dc, int width, int height) {
    if (picture_->empty()) {
        SetTextColor(dc, colour(textColour));
        RECT area{0, 0, width,
                  height - static_cast<int>(legend_.height) - static_cast<int>(figures_.height)};
        DrawTextW(dc, L"Nichts zu zeichnen: dieses Log ergibt kein Segment aus zwei Punkten.", -1,
                  &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const PictureLayout& fitted = layout(width, height);
    {
        const HBRUSH shade = CreateSolidBrush(colour(groundShade));
        for (const PixelRect& span : fitted.groundSpans) {
            const RECT r{pixel(span.left), pixel(span.top), pixel(span.left + span.width),
                         pixel(span.top + span.height)};
            FillRect(dc, &r, shade);
        }
        DeleteObject(shade);
    }
    {
        Selected pen(dc, CreatePen(PS_SOLID, 1, colour(gridColour)));
        for (const LayoutRule& rule : fitted.grid) {
            MoveToEx(dc, pixel(rule.from.x), pixel(rule.from.y), nullptr);
            LineTo(dc, pixel(rule.to.x), pixel(rule.to.y));
        }
    }
    for (const std::vector<DrawnLine>* lines : {&fitted.mapLines, &fitted.barogramLines}) {
        for (const PassMode pass : drawingOrder) {
            drawPass(dc, *lines, pass);
        }
    }
    paintFlight(dc, fitted);
    {
        Selected pen(dc, CreatePen(PS_SOLID, 1, colour(taskColour)));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        const int r = static_cast<int>(taskMarkRadius);
        for (const DrawnTaskMark& mark : fitted.taskMarks) {
            const int cx = pixel(mark.at.x);
            const int cy = pixel(mark.at.y);
            Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
        }
        SelectObject(dc, oldBrush);
    }
    SetTextColor(dc, colour(taskColour));
    for (const LayoutText& label : fitted.taskLabels) {
        drawText(dc, label, platform::toWide(label.text));
    }
    SetTextColor(dc, colour(textColour));
    if (fitted.hasScaleBar) {
        Selected pen(dc, CreatePen(PS_SOLID, 2, colour(textColour)));
        MoveToEx(dc, pixel(fitted.scaleBar.from.x), pixel(fitted.scaleBar.from.y), nullptr);
        LineTo(dc, pixel(fitted.scaleBar.to.x), pixel(fitted.scaleBar.to.y));
    }
    for (const LayoutText& text : fitted.labels) {
        drawText(dc, text, platform::toWide(text.text));
    }
    if (fitted.hasBarogram) {
        drawText(dc, fitted.barogramTitle, platform::toWide(barogramCaption(picture_->altitude)));
        for (const LayoutText& label : fitted.flightLabels) {
            drawText(dc, label, platform::toWide(label.text));
        }
    }
}

} // namespace flugweg::win32
