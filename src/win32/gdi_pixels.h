#pragma once

#include "images/pixel_art.h"
#include "win32/windows_api.h"

#include <array>
#include <cstdint>

namespace flugweg::win32 {

// A top-down 32-bit DIB section, width x height; `bits` receives where its pixels live.
HBITMAP dibSection(int width, int height, std::uint32_t*& bits);

// A 32-bit DIB section of the pixels, premultiplied by alpha as AlphaBlend takes them.
HBITMAP premultipliedBitmap(const images::Pixels& pixels);

// Draws the pixels with their alpha over what the device context holds.
void drawPixels(HDC dc, int left, int top, const images::Pixels& pixels);

// An image list of 16 x 16 images in the colours of the pixels, transparent where they are.
HIMAGELIST makeImageList(const std::array<images::Pixels, 6>& images);

// An icon of the pixels, transparent where they are.
HICON makeIcon(const images::Pixels& pixels);

} // namespace flugweg::win32
