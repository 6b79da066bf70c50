#pragma once

#include "picture/drawing.h"
#include "win32/windows_api.h"

namespace flugweg::win32 {

// Paints a drawing with GDI at the device context's origin, over what it holds, on whole pixels:
// coordinates are taken down to the pixel they fall in. Texts in the drawing's font are drawn in
// the font selected into the device context, a bold heading in the window's heading font.
void paintDrawing(HDC dc, const Drawing& drawing);

} // namespace flugweg::win32
