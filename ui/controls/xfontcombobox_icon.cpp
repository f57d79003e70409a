// The face list's type marks: a 16 x 14 picture for TrueType faces and one for device faces,
// side by side on one 32 x 14 sheet whose pure blue is transparent.
#include "ui/controls/xfontcombobox.h"

#include <mutex>

#include "document/style/esfontlist.h"

namespace
{
constexpr COLORREF kTypeIconClear = RGB(0, 0, 255);

void TypeIconFill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

// A "T" of a 2-pixel stroke with its bar's top-left at (x, y).
void TypeIconTee(HDC dc, int x, int y, COLORREF colour)
{
    TypeIconFill(dc, x, y, x + 9, y + 2, colour);
    TypeIconFill(dc, x + 3, y, x + 5, y + 10, colour);
}

// Made once, on first use, and kept for the process.
HBITMAP TypeIconSheet()
{
    static HBITMAP sheet = []
    {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, xFontComboBox::kTypeIconWidth * 2,
                                                  xFontComboBox::kTypeIconHeight);
        ::ReleaseDC(nullptr, screen);
        if (!dc || !bitmap) return bitmap;
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        TypeIconFill(dc, 0, 0, 32, 14, kTypeIconClear);
        // Device faces: a printer, its paper on top.
        TypeIconFill(dc, 4, 1, 12, 6, RGB(255, 255, 255));
        TypeIconFill(dc, 1, 5, 15, 11, RGB(64, 64, 64));
        TypeIconFill(dc, 3, 7, 5, 8, RGB(0, 200, 0));
        TypeIconFill(dc, 4, 10, 12, 13, RGB(255, 255, 255));
        // TrueType faces: two overlapping Ts, a grey one behind a dark one.
        TypeIconTee(dc, 16 + 1, 1, RGB(128, 128, 128));
        TypeIconTee(dc, 16 + 6, 4, RGB(0, 0, 0));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return bitmap;
    }();
    return sheet;
}
} // namespace

BOOL xFontComboBox::DrawTypeIcon(const esFontDesc* font, HDC dc, int x, int y)
{
    if (!font || !dc || font->IsSubstitute()) return FALSE;
    const DWORD type = font->GetFontType();
    int from;
    if (type & kTrueTypeFont)
        from = kTypeIconWidth;
    else if (type & kDeviceFont)
        from = 0;
    else
        return FALSE;
    // One sheet for both threads that draw marks (the window's and the preview painter): a
    // bitmap is selected into one DC at a time.
    static std::mutex sheetLock;
    std::lock_guard<std::mutex> guard(sheetLock);
    HBITMAP sheet = TypeIconSheet();
    if (!sheet) return FALSE;
    HDC source = ::CreateCompatibleDC(dc);
    if (!source) return FALSE;
    HGDIOBJ old = ::SelectObject(source, sheet);
    const BOOL done = ::TransparentBlt(dc, x, y, kTypeIconWidth, kTypeIconHeight, source, from, 0, kTypeIconWidth,
                                       kTypeIconHeight, kTypeIconClear);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    return done;
}
