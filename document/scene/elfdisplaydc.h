#pragma once
// A device context of the display with one font selected, for laying out fixed texts of the
// presentation scene by the characters' ABC widths. The widths are kept per font for the whole
// process, so texts of the same font (a ruler's many numbers) are measured once per character.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"

class elfFixedText;

class esDisplayDC
{
public:
    explicit esDisplayDC(const LOGFONTW* font);
    ~esDisplayDC();
    Z_NO_COPY(esDisplayDC);

    // The characters laid out from at: each advances by its A + B + C width; the run ends at
    // at.X with alignment bit 1, begins there with bit 0 alone, else is centred on it; the
    // baseline lies 400 below at.Y. With a matrix every origin is then taken through it. Null
    // when there is nothing to show (no characters).
    elfFixedText* CreateFixedText(const WCHAR* chars, int count, Gdiplus::PointF at, int align,
                                  const Gdiplus::Matrix* matrix = nullptr);
    // The advance of one character (A + B + C), from the font's cache.
    int GetAdvance(WCHAR ch);
    // How many characters the cache holds over every font.
    static size_t CachedWidths();

private:
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
    // The font's entry in the cache (owned by the cache).
    void* m_widths = nullptr;
};
