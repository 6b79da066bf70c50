#include "win32/track_view.h"

#include "picture/barogram_caption.h"
#include "picture/dz_rate.h"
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
        layout_ =
            picture_ ? layOutPicture(*picture_, width, height - legendHeight) : PictureLayout{};
        layoutWidth_ = width;
        layoutHeight_ = height;
    }
    return layout_;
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
    paintLegend(dc, width);
    POINT oldOrigin;
    SetViewportOrgEx(dc, 0, legendHeight, &oldOrigin);
    paintPicture(dc, width, height);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    SelectObject(dc, oldFont);
}

void TrackView::paintLegend(HDC dc, int width) {
    const PreparedPicture& picture = *picture_;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int y = legendHeight / 2;
    const int textY = y + metrics.tmAscent / 2 - 1;
    int x = 8;
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    const auto entry = [&](const std::wstring& caption, Rgb rgb, bool mark) {
        if (mark) {
            Selected pen(dc, CreatePen(PS_SOLID, 1, colour(rgb)));
            HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
            const int r = static_cast<int>(taskMarkRadius);
            Ellipse(dc, x + 9 - r, y - r, x + 9 + r + 1, y + r + 1);
            SelectObject(dc, oldBrush);
        } else {
            Selected pen(dc, CreatePen(PS_SOLID, 3, colour(rgb)));
            MoveToEx(dc, x, y, nullptr);
            LineTo(dc, x + 18, y);
        }
        SetTextColor(dc, colour(textColour));
        TextOutW(dc, x + 24, textY, caption.c_str(), static_cast<int>(caption.size()));
        x += 24 + textWidth(dc, caption) + 16;
    };
    entry(L"Steigen (" + std::to_wstring(picture.climbCount) + L")", climbColour, false);
    entry(L"Gleiten (" + std::to_wstring(picture.glideCount) + L")", glideColour, false);
    entry(L"Wendepunkt", taskColour, true);
    // What dZ stands for at this log's fix interval, and the fix count where there is room.
    const std::wstring rate = platform::toWide(dzRateLine(picture.dZ, picture.fixInterval));
    std::wstring summary = rate + L", " + std::to_wstring(picture.fixCount) + L" Fixes";
    if (textWidth(dc, summary) > width - 8 - x) {
        summary = rate;
    }
    SetTextColor(dc, colour(textColour));
    TextOutW(dc, std::max(x, width - 8 - textWidth(dc, summary)), textY, summary.c_str(),
             static_cast<int>(summary.size()));
}

void TrackView::paintPicture(HDC dc, int width, int height) {
    if (picture_->empty()) {
        SetTextColor(dc, colour(textColour));
        RECT area{0, 0, width, height - legendHeight};
        DrawTextW(dc, L"Nichts zu zeichnen: dieses Log ergibt kein Segment aus zwei Punkten.", -1,
                  &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const PictureLayout& fitted = layout(width, height);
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
        drawText(dc, label, platform::logLineText(label.text));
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
    }
}

} // namespace flugweg::win32
