// RGB and CMYK colours of the PDF writer.
#include "graphics/pdf/render/xcolor.h"

#include "graphics/pdf/eansistring.h"

#include <algorithm>

namespace eg_pdf
{
namespace
{
// Clamping happens in double before narrowing to float. DeriveRgb relies on the 0..1 range to keep
// its byte conversion within 0..255.
float Clamp01(double v)
{
    if (!(v > 0)) return 0; // NaN too
    if (v > 1) return 1;
    return (float)v;
}
} // namespace

XColor::XColor()
{
    SetRgb(0, 0, 0, 0);
}

XColor::XColor(DWORD argb)
{
    SetRgb((int)((argb >> 24) & 0xFF), (int)((argb >> 16) & 0xFF), (int)((argb >> 8) & 0xFF), (int)(argb & 0xFF));
}

XColor::XColor(const Gdiplus::Color& color)
{
    SetRgb(color.GetA(), color.GetR(), color.GetG(), color.GetB());
}

XColor::XColor(int a, int r, int g, int b)
{
    SetRgb(a, r, g, b);
}

XColor::XColor(double a, double c, double m, double y, double k)
{
    m_space = SpaceCmyk;
    m_alpha = Clamp01(a);
    m_cyan = Clamp01(c);
    m_magenta = Clamp01(m);
    m_yellow = Clamp01(y);
    m_black = Clamp01(k);
    m_r = m_g = m_b = 0;
    m_gray = 0;
    DeriveRgb();
}

void XColor::SetRgb(int a, int r, int g, int b)
{
    m_space = SpaceRgb;
    // Wraps rather than clamps: an alpha of 256 becomes 0 and -1 becomes 255, which is full
    // opacity. The byte casts below wrap the same way.
    m_alpha = (float)(a & 0xFF) / 255.0f;
    m_r = (BYTE)r;
    m_g = (BYTE)g;
    m_b = (BYTE)b;
    m_cyan = m_magenta = m_yellow = m_black = 0;
    m_gray = 0;
    DeriveCmyk();
}

void XColor::Clear()
{
    m_alpha = 0;
    m_r = m_g = m_b = 0;
    m_cyan = m_magenta = m_yellow = m_black = 0;
    m_gray = 0;
}

void XColor::DeriveCmyk()
{
    m_space = SpaceRgb;
    // Black is the distance of the brightest channel from 255. RGB (200, 100, 50) gives k = 55 and
    // rest = 200, so C = 0, M = 100/200 = 0.5, Y = 150/200 = 0.75 and K = 55/255.
    int k = std::min({255 - (int)m_r, 255 - (int)m_g, 255 - (int)m_b});
    // Pure black would leave a rest of 0 to divide by.
    if (k == 255)
    {
        m_cyan = m_magenta = m_yellow = 0;
    }
    else
    {
        float rest = (float)(255 - k);
        m_cyan = (float)(255 - m_r - k) / rest;
        m_magenta = (float)(255 - m_g - k) / rest;
        m_yellow = (float)(255 - m_b - k) / rest;
    }
    m_black = m_gray = (float)k / 255.0f;
}

void XColor::DeriveRgb()
{
    m_space = SpaceCmyk;
    float black = m_black * 255.0f;
    auto channel = [black](float component) {
        // Ink covers the part that black leaves free. With C = 0.5 and K = 0.5, v = 63.75 + 127.5
        // = 191.25 and the channel is 63, the fraction being cut off.
        float v = component * (255.0f - black) + black;
        // No channel goes below 30: a printer's full black is a dark grey on screen.
        if (v > 225.0f) v = 225.0f;
        return (BYTE)(255.0f - v);
    };
    m_r = channel(m_cyan);
    m_g = channel(m_magenta);
    m_b = channel(m_yellow);
    m_gray = 1.0f - std::min(1.0f, 0.3f * m_cyan + 0.59f * m_magenta + 0.11f * m_yellow + m_black);
}

DWORD XColor::ToArgb() const
{
    // Truncates, so a CMYK alpha of 0.5 comes out as 127.
    DWORD alpha = (DWORD)(m_alpha * 255.0f);
    return (alpha << 24) | ((DWORD)m_r << 16) | ((DWORD)m_g << 8) | (DWORD)m_b;
}

const eAnsiString& XColor::ColorText(int colorMode) const
{
    // The writer is single-threaded; callers copy the text before the next call.
    static eAnsiString text;
    text.Empty();
    if (colorMode == 2)
    {
        text.AppendNumber(m_cyan, 3, " ");
        text.AppendNumber(m_magenta, 3, " ");
        text.AppendNumber(m_yellow, 3, " ");
        text.AppendNumber(m_black, 3);
    }
    else
    {
        text.AppendNumber(m_r / 255.0, 3, " ");
        text.AppendNumber(m_g / 255.0, 3, " ");
        text.AppendNumber(m_b / 255.0, 3);
    }
    return text;
}

XColor XColor::ForColorMode(int colorMode, const XColor& color)
{
    // Rebuilding from the derived bytes makes RGB the primary form, and CMYK is then computed
    // afresh. The original inks are lost: K = 1 becomes RGB 30, 30, 30, whose K is 225/255.
    if (colorMode == 0 && color.m_space != SpaceRgb)
        return XColor((int)((DWORD)(color.m_alpha * 255.0f) & 0xFF), color.m_r, color.m_g, color.m_b);
    if (colorMode == 1 && color.m_space != SpaceCmyk)
        return XColor((double)color.m_alpha, color.m_cyan, color.m_magenta, color.m_yellow, color.m_black);
    return color;
}

bool XColor::SameCmyk(const XColor& a, const XColor& b)
{
    // An RGB colour never matches, even when its derived CMYK values are equal. The floats are
    // compared exactly, and alpha is left out.
    return a.m_space == SpaceCmyk && b.m_space == SpaceCmyk && a.m_cyan == b.m_cyan && a.m_magenta == b.m_magenta &&
           a.m_yellow == b.m_yellow && a.m_black == b.m_black;
}
} // namespace eg_pdf
