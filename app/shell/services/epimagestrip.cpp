// Image strips for trees and lists, read from the program's folder.
#include "app/shell/services/epimagestrip.h"

#include <gdiplus.h>

#include <memory>

#include "document/core/ephost.h"

bool epLoadImageStrip(CImageList& list, const char16_t* file, int grow, COLORREF mask)
{
    // The list is created before the file is opened, so it exists, though empty, when the file
    // cannot be read.
    if (!list.Create(16, 16, ILC_COLOR32 | ILC_MASK, grow, 0)) return false;
    const zwstr path = epGetAppPath() + file;
    std::unique_ptr<Gdiplus::Bitmap> strip(Gdiplus::Bitmap::FromFile(path.GetString()));
    // FromFile can return an object even for a file it could not load, so the status is checked
    // too.
    if (!strip || strip->GetLastStatus() != Gdiplus::Ok) return false;
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    HBITMAP bitmap = nullptr;
    if (strip->GetHBITMAP(Gdiplus::Color(255, GetRValue(back), GetGValue(back), GetBValue(back)), &bitmap) != Gdiplus::Ok ||
        !bitmap)
        return false;
    // The list copies the pixels, so the bitmap stays ours to delete.
    list.Add(bitmap, mask);
    ::DeleteObject(bitmap);
    return true;
}
