// Glyphs of the symbol face centred in the grid's buttons.
#include "app/dialogs/function/epcharbuttondrawer.h"

#include <cstring>
#include <gdiplus.h>

#include "document/core/eptext.h"

namespace
{
const WCHAR kButtonGlyphFace[] = u"RI Zadez";
} // namespace

LOGFONTW epSymbolFaceFont(int height)
{
    LOGFONTW lf{};
    GetDefLogFont(&lf, 1);
    // The whole name is cleared first so that nothing of the default face remains; the copy below
    // includes the terminating zero.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, kButtonGlyphFace, sizeof kButtonGlyphFace);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = height;
    return lf;
}

void epCharButtonDrawer::SetChars(const WCHAR* chars, int count)
{
    m_chars.clear();
    if (chars && count > 0) m_chars.assign(chars, chars + count);
    // GetChar and DrawButton check an index against this count before reading m_chars, so the two
    // must change together. Null characters or a count of zero or less leave both empty.
    m_nCount = (int)m_chars.size();
}

void epCharButtonDrawer::DrawButton(CDC* dc, const RECT* rect, int index, int)
{
    if (!dc || !rect || index < 0 || index >= m_nCount) return;
    // A negative height asks for character height without internal leading. A button 30 pixels
    // high gives -(2 * 30) / 3 = -20.
    LOGFONTW lf = epSymbolFaceFont(-(2 * (rect->bottom - rect->top)) / 3);
    lf.lfWeight = FW_DONTCARE;
    HDC hdc = dc->GetSafeHdc();
    Gdiplus::Graphics g(hdc);
    Gdiplus::Font font(hdc, &lf);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(text), GetGValue(text), GetBValue(text)));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    const Gdiplus::RectF box((float)rect->left, (float)rect->top, (float)(rect->right - rect->left),
                             (float)(rect->bottom - rect->top));
    const WCHAR c = m_chars[(size_t)index];
    // Exactly one UTF-16 unit is drawn, so no terminator is needed; a character outside the basic
    // plane would not fit in an entry.
    g.DrawString(&c, 1, &font, box, &format, &brush);
}
