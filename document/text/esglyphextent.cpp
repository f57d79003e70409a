#include "document/text/esglyphextent.h"
#include <algorithm>
#include <gdiplus.h>
#include "document/style/esfont.h"

namespace
{
// The format's face metrics at its pixel height.
void GlyphExtentFontMetrics(HDC dc, const LOGFONTW& lf, int& ascent, int& descent)
{
    ascent = descent = 0;
    HFONT hf = CreateFontIndirectW(&lf);
    if (!hf) return;
    HGDIOBJ old = SelectObject(dc, hf);
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm))
    {
        ascent = tm.tmAscent;
        descent = tm.tmDescent;
    }
    SelectObject(dc, old);
    DeleteObject(hf);
}
} // namespace

esGlyphExtent::esGlyphExtent(int capacity, int mode) : m_pFont(nullptr), m_nMode(mode & 3)
{
    m_chars.reserve(capacity > 0 ? (size_t)capacity : 1);
}

void esGlyphExtent::Reset(esFont* font)
{
    m_pFont = font;
    m_chars.clear();
}

void esGlyphExtent::Add(WCHAR c)
{
    m_chars.push_back(c);
}

int esGlyphExtent::Measure(HDC dc, int& ascent, int& descent)
{
    ascent = descent = 0;
    if (m_chars.empty() || !m_pFont)
    {
        m_chars.clear();
        return 0;
    }
    HDC own = nullptr;
    if (!dc) dc = own = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    m_pFont->GetLogFontEx(&lf, 0xFFFF);
    int done = 0;
    if (m_nMode != 0 && dc)
    {
        Gdiplus::Font font(dc, &lf);
        Gdiplus::FontFamily family;
        if (font.GetLastStatus() == Gdiplus::Ok && font.GetFamily(&family) == Gdiplus::Ok)
        {
            const INT style = font.GetStyle();
            const float emSize = font.GetSize();
            const int emHeight = family.GetEmHeight(style);
            const int cellAscent = family.GetCellAscent(style);
            const float top = emHeight ? -(emSize * cellAscent / emHeight) : 0.0f;
            Gdiplus::GraphicsPath path;
            Gdiplus::StringFormat format;
            path.AddString(m_chars.data(), (INT)m_chars.size(), &family, style, emSize, Gdiplus::PointF(0.0f, top),
                           &format);
            Gdiplus::Rect bounds;
            path.GetBounds(&bounds);
            const int height = m_pFont->GetFontHeight();
            const int limit = m_nMode == 2 ? height / 4 : height / 3;
            if (bounds.Height != 0)
            {
                ascent = std::max(-bounds.Y, limit);
                descent = std::max(bounds.Height + bounds.Y, 0);
                done = 1;
            }
        }
    }
    if (!done && dc) GlyphExtentFontMetrics(dc, lf, ascent, descent);
    if (own) DeleteDC(own);
    m_chars.clear();
    return 1;
}
