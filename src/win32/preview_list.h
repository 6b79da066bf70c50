#pragma once

#include "conversion/line_buffer.h"
#include "win32/windows_api.h"

namespace flugweg::win32 {

// The preview on a list box that holds no data (LBS_NODATA | LBS_OWNERDRAWFIXED): the list box
// knows only how many rows there are, and each visible row is drawn from the shared lines when
// it is painted, so that a log of millions of lines is shown at once. The lines belong to the
// caller, who keeps them unchanged until the next setLines.
class PreviewList {
public:
    static constexpr int rowHeight = 13;

    void attach(HWND listBox);
    // Shows these lines from the first, or none (nullptr).
    void setLines(const LineBuffer* lines);
    // Shows these lines, which begin with those shown now, where the rows in sight are.
    void completeLines(const LineBuffer& lines);
    const LineBuffer* lines() const noexcept { return lines_; }

    void drawItem(const DRAWITEMSTRUCT& item) const;

private:
    void show(const LineBuffer* lines, bool fromTheTop);

    HWND list_ = nullptr;
    const LineBuffer* lines_ = nullptr;
};

} // namespace flugweg::win32
