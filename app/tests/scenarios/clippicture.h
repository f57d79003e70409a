#pragma once
// A picture another program copies for a scenario to paste: one strong red that no page, text or
// frame shows, its bytes as the clipboard carries them, and how the scenario finds it again.
#include <windows.h>
#include <gdiplus.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/shell/epdocument.h"
#include "app/tests/globalblock.h"
#include "document/para/espara.h"
#include "graphics/render/egimageaide.h"

namespace scenario
{
inline constexpr int kRedPictureWidth = 160;
inline constexpr int kRedPictureHeight = 100;

inline std::unique_ptr<Gdiplus::Bitmap> RedPicture()
{
    auto picture =
        std::make_unique<Gdiplus::Bitmap>(kRedPictureWidth, kRedPictureHeight, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < kRedPictureHeight; ++y)
        for (int x = 0; x < kRedPictureWidth; ++x)
            picture->SetPixel(x, y, Gdiplus::Color(255, 230, 20, 20));
    return picture;
}

// The block's bytes; the block is freed.
inline std::vector<unsigned char> BytesOf(HGLOBAL block)
{
    return apptest::TakeBlock(block);
}

// The picture as a BMP file's bytes less the 14-byte file header: a packed DIB (null when the
// picture gave no BMP).
inline HGLOBAL DibOf(Gdiplus::Bitmap* picture)
{
    std::vector<unsigned char> bmp = BytesOf(eg_gi::ImageAide::GetBitmapData(picture, 4, 100, 0));
    if (bmp.size() <= 14) return nullptr;
    HGLOBAL dib = ::GlobalAlloc(GMEM_MOVEABLE, bmp.size() - 14);
    std::memcpy(::GlobalLock(dib), bmp.data() + 14, bmp.size() - 14);
    ::GlobalUnlock(dib);
    return dib;
}

// A pixel of the picture's red, within what its stored form may change.
inline bool IsPictureRed(DWORD argb)
{
    return ((argb >> 16) & 0xFF) > 190 && ((argb >> 8) & 0xFF) < 70 && (argb & 0xFF) < 70;
}

// Whether a paragraph of the document holds a picture's canvas (an in-text object).
inline bool HoldsPicture(epDoc* doc)
{
    bool found = false;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* para)
        {
            for (int i = 0; i < para->length() && !found; ++i)
                if (esChrObj* obj = para->GetChrObj(i)) found = obj->type() == 64;
            return 1;
        },
        0);
    return found;
}
} // namespace scenario
