// The form buttons' own picture: the default file icon strip, drawn in code (our own art), in
// place of a bitmap resource. 69 x 42 pixels on a key colour: a small page in the 32 x 32 cell
// at x 0 and a large page in the 40 x 40 cell at x 27 (the cells overlap only in their margins).
#include <algorithm>
#include <wingdi.h>
#include "base/zsystem.h"
#include "ui/controls/xformbuttons.h"

namespace
{
const COLORREF kKey = RGB(239, 24, 33);
const int kStripWidth = 69;
const int kStripHeight = 42;

void Fill(HDC dc, int l, int t, int r, int b, COLORREF color)
{
    RECT rect{l, t, r, b};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

// A page with a folded top-right corner and three text lines, inside (x, y, w, h).
void Page(HDC dc, int x, int y, int w, int h)
{
    const COLORREF ink = RGB(96, 104, 118), paper = RGB(255, 255, 255), fold = RGB(214, 220, 230);
    const int c = w / 3; // the fold
    Fill(dc, x, y, x + w - c, y + h, ink);
    Fill(dc, x, y + c, x + w, y + h, ink);
    Fill(dc, x + 1, y + 1, x + w - c, y + h - 1, paper);
    Fill(dc, x + 1, y + c, x + w - 1, y + h - 1, paper);
    for (int i = 0; i < c; ++i) // the fold's triangle below its diagonal
        Fill(dc, x + w - c, y + i, x + w - c + i + 1, y + i + 1, i == c - 1 ? ink : fold);
    for (int i = 0; i < c; ++i) Fill(dc, x + w - c + i, y + i, x + w - c + i + 1, y + i + 1, ink);
    const COLORREF line = RGB(58, 110, 196);
    for (int k = 0; k < 3; ++k)
    {
        const int ly = y + c + 3 + k * (h - c - 6) / 3;
        Fill(dc, x + 3, ly, x + w - 3 - (k == 2 ? w / 4 : 0), ly + std::max(1, h / 16), line);
    }
}
} // namespace

HBITMAP xformpaint::CreateFileIconStrip()
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP strip = ::CreateCompatibleBitmap(screen, kStripWidth, kStripHeight);
    HDC mem = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    if (!strip || !mem)
    {
        if (mem) ::DeleteDC(mem);
        if (strip) ::DeleteObject(strip);
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(mem, strip);
    Fill(mem, 0, 0, kStripWidth, kStripHeight, kKey);
    Page(mem, 5, 3, 22, 27);  // the small cell: x 0 to 32
    Page(mem, 31, 2, 30, 37); // the large cell: x 27 to 67
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    return strip;
}

void xformpaint::DrawDefaultFileIcon(CDC* dc, const zRect& column)
{
    if (!dc) return;
    HBITMAP strip = CreateFileIconStrip();
    if (!strip) return;
    HDC target = dc->GetSafeHdc();
    HDC mem = ::CreateCompatibleDC(target);
    HGDIOBJ old = ::SelectObject(mem, strip);
    const BOOL large = zApiGetDIP() > 135;
    const int side = large ? 40 : 32, sx = large ? 27 : 0;
    const int x = column.left + (column.Width() - side) / 2, y = column.top + (column.Height() - side) / 2;
    zTransBitBlt(target, x, y, side, side, mem, sx, 0, 0xFFFFFFFF); // the key: the strip's top-left pixel
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(strip);
}
