#pragma once
// A pen description: its ARGB colour (0: no outline), its style (the low byte the dash style, 0
// solid; bits 8 to 15 the line caps) and its width in logical units. The preset widths are the
// lists' and pickers' own, so they stay in stored documents' units.
#include <windows.h>

class esRender;
namespace eg_graphics
{
class egPen;
}

struct esPenInfo
{
    DWORD m_crColor = 0xFF000000;
    DWORD m_dwStyle = 0;
    float m_fWidth = 0;

    // 1 when the colour is not 0 and the width is above 0.
    int IsVisible() const { return m_crColor != 0 && m_fWidth > 0 ? 1 : 0; }
    void CopyTo(esPenInfo* other) const
    {
        if (other) *other = *this;
    }
    // A new pen (the caller deletes it) in the render's display colour and width, with the dash
    // of the style's low byte and the caps of bits 8 to 15 (1 square, 2 round, 3 triangle, else
    // flat), except at an end whose arrow word has a kind (its low byte), which the arrow covers.
    eg_graphics::egPen* CreatePen(esRender* render, WORD startCap, WORD endCap) const;

    // The preset pen widths in hundredths of a millimetre: 16 widths, then -1 as the end mark
    // that loops over the table stop at.
    static const int pen_widths[17];
};
