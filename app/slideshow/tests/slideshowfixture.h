#pragma once
// Shared pieces of the slideshow window tests: a colour memory DC cleared to white, and a
// visual manager whose toolbar colours are all distinct, so that pixels name what drew them.
#include <windows.h>

#include <afxwin.h>

#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"

namespace slideshowtest
{
// Toolbar colour n, distinct for every n below 32 and never white.
inline COLORREF TBColour(int n) { return RGB(8 * n, 40 + 3 * n, 200 - 5 * n); }

class DistinctManager : public esVisualManager
{
public:
    COLORREF GetColor(int index) override { return RGB(100 + index, 10, 10); }
    COLORREF GetTBColor(int index) override { return TBColour(index); }
};

// Holds the distinct manager at a dpi (96 unless told) for the life of the object.
class PaintScope
{
public:
    explicit PaintScope(int dpi = 96);
    ~PaintScope();
    Z_NO_COPY(PaintScope);

private:
    int m_nStyle;
};

class MemSurface
{
public:
    MemSurface(int width, int height);
    ~MemSurface();
    Z_NO_COPY(MemSurface);

    void Fill(COLORREF colour);
    // The pixel at device coordinates, whatever the mapping in force.
    COLORREF At(int x, int y) const;
    // Pixels of a device rectangle that are not white.
    int CountInk(int left, int top, int right, int bottom) const;
    int Count(COLORREF colour, int left, int top, int right, int bottom) const;
    // The bounding box of the pixels that are not white (empty when none).
    RECT InkBox() const;
    CDC* dc() { return &m_dc; }
    HDC hdc() const { return m_dc.GetSafeHdc(); }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_cx; }
    int height() const { return m_cy; }

private:
    CDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    int m_cx, m_cy;
};
} // namespace slideshowtest
