#pragma once
// A pen description as documents store it: a colour (0 no outline; below 0x1000000 a colour of
// the document's scheme with its alpha in the second byte, above it ARGB), a style word (the low
// byte the dash pattern, 0 solid; bits 8-11 the start cap, 12-15 the end cap; bit 16 thins a
// dashed line) and a width in logical units. Stored as three DWORDs in that order, wherever the
// holder puts them. The preset widths are the lists' and pickers' own, so they stay in stored
// documents' units.
#include <windows.h>
#include <gdiplus.h>

class esRender;
class zArchive;
namespace eg_graphics
{
class egPen;
}

struct esPenInfo
{
    // The first scheme colour, opaque.
    DWORD m_crColor = 0xFF01;
    DWORD m_dwStyle = 0;
    int m_nWidth = 80;

    // Back to the default pen.
    void Reset() { *this = esPenInfo(); }
    // 1 when the colour is not 0 and the width is above 0.
    int IsVisible() const { return m_crColor != 0 && m_nWidth > 0 ? 1 : 0; }
    void CopyTo(esPenInfo* other) const
    {
        if (other) *other = *this;
    }
    // Colour, style and width, each a DWORD, the same way for storing and loading.
    void Serialize(zArchive& ar);

    // The caps of the style's start and end fields (0x100/0x1000 square, 0x200 round, 0x300
    // triangle, anything else none), and the dash cap both fields agree on (round or triangle;
    // flat otherwise).
    Gdiplus::LineCap GetStarCap() const;
    Gdiplus::LineCap GetEndCap() const;
    Gdiplus::DashCap GetDashCap() const;

    // A new pen (the caller deletes it) in the render's solid colour and width, with the dash of
    // the style's low byte and, when the style sets caps, those caps, except at an end whose
    // arrow word has a kind (its low byte): the arrow covers that end.
    eg_graphics::egPen* CreatePen(esRender* render, WORD noStartCap, WORD noEndCap) const;
    // A new plain pen (the caller deletes it): the render's solid colour and the width, a hairline
    // (width 0) in observe mode; no dash and no caps.
    eg_graphics::egPen* CreateSolidPen(esRender* render) const;

    // Preset index to logical units (the preset times 4); 1 outside the presets.
    static int get_pen_width(int index);
    // The preset pen widths in hundredths of a millimetre: 16 widths, then -1 as the end mark
    // that loops over the table stop at.
    static const int pen_widths[17];
};
