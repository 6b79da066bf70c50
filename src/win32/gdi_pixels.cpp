/*
 * Turns ARGB pixel images into GDI bitmaps, image lists and icons, and draws them on a device
 * context. There are two conversions: premultiplied colours that keep partial alpha for
 * AlphaBlend, and opaque colours with a one-bit mask, cut at alpha 128, for image lists and icons.
 * Both colour forms are written straight into the memory that dibSection hands out. Handles
 * returned from here belong to the caller, while bitmaps needed on the way are deleted before the
 * function returns.
 */
#include "win32/gdi_pixels.h"

#include <cstring>
#include <vector>

namespace flugweg::win32 {
namespace {

// Adding 127 before the division rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) /
// 255 = 100. A channel cannot come out above its alpha, which AlphaBlend relies on.
std::uint32_t premultiplied(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(argb >> 16 & 0xFF) << 16 | scale(argb >> 8 & 0xFF) << 8 |
           scale(argb & 0xFF);
}

// A monochrome mask: 1 where the pixels are transparent.
HBITMAP transparencyMask(const images::Pixels& pixels) {
    // CreateBitmap expects rows padded to 16 bits: a width of 16 takes 2 bytes, a width of 17
    // takes 4.
    const int rowBytes = (pixels.width + 15) / 16 * 2; // word-aligned rows
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes * pixels.height), 0);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (images::alphaOf(pixels.at(x, y)) < 128) {
                // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in the row's
                // second byte.
                bits[static_cast<std::size_t>(y * rowBytes + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return CreateBitmap(pixels.width, pixels.height, 1, 1, bits.data());
}

// The opaque colours on black, as a mask's colour bitmap wants them.
HBITMAP colourBitmap(const images::Pixels& pixels) {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = dibSection(pixels.width, pixels.height, bits);
    if (bitmap == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < pixels.argb.size(); ++i) {
        const std::uint32_t argb = pixels.argb[i];
        // The limit must match the one in transparencyMask, so that a pixel is either masked out
        // and black or unmasked and opaque.
        bits[i] = images::alphaOf(argb) >= 128 ? (argb | 0xFF000000) : 0;
    }
    GdiFlush();
    return bitmap;
}

} // namespace

HBITMAP dibSection(int width, int height, std::uint32_t*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first. As 32-bit rows need no padding, callers can fill
    // the section with one running index.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<std::uint32_t*>(memory);
    return bitmap;
}

HBITMAP premultipliedBitmap(const images::Pixels& pixels) {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = dibSection(pixels.width, pixels.height, bits);
    if (bitmap == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < pixels.argb.size(); ++i) {
        bits[i] = premultiplied(pixels.argb[i]);
    }
    GdiFlush();
    return bitmap;
}

void drawPixels(HDC dc, int left, int top, const images::Pixels& pixels) {
    HBITMAP bitmap = premultipliedBitmap(pixels);
    if (bitmap == nullptr) {
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, left, top, pixels.width, pixels.height, memory, 0, 0, pixels.width,
               pixels.height, blend);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

HIMAGELIST makeImageList(const std::array<images::Pixels, 6>& images) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 0);
    for (const images::Pixels& image : images) {
        HBITMAP colour = colourBitmap(image);
        HBITMAP mask = transparencyMask(image);
        ImageList_Add(list, colour, mask);
        // ImageList_Add copies the bitmaps, so both can go at once.
        DeleteObject(colour);
        DeleteObject(mask);
    }
    return list;
}

HICON makeIcon(const images::Pixels& pixels) {
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colourBitmap(pixels);
    info.hbmMask = transparencyMask(pixels);
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies too; the caller destroys the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

} // namespace flugweg::win32
