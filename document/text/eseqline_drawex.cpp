// An equation line cut at a width, as the outline pane shows its entries: what fits is drawn,
// and "..." stands where the first character that does not fit would start.
#include <algorithm>
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/eseqline_draw_internal.h"

using eseqline_draw::EqBaselineOf;

namespace
{
// Codes 0 to 6 are marks that take no room and are never drawn.
const WCHAR kEqExLastMark = 6;
} // namespace

void esEQLine::DrawEx(esRender* render, int x, int y, int maxWidth)
{
    const tag_ZABC* rec = GetLayoutRecords();
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || !rec || m_nLength == 0) return;
    if (maxWidth <= 0) maxWidth = m_nWidth;
    const int x0 = x + m_nX;
    const int right = x0 + maxWidth;
    // Whether character k ends within the width.
    auto fits = [&](int k) { return x0 + rec[k + 1].x <= right; };
    int stop = m_nLength;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c <= kEqExLastMark) continue;
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
            auto* ex = static_cast<esCharEx*>(obj);
            const int left = x0 + rec[i].x + rec[i].y;
            // An object cut in half would be misread: it ends the entry instead.
            if (left + ex->Width() > right)
            {
                stop = i;
                break;
            }
            ex->Draw(render, nullptr, left, y + ex->GetVerAlignH(0, m_nAscent) - ex->m_nAscent, 0, 1.0f);
            continue;
        }
        if (!fits(i))
        {
            stop = i;
            break;
        }
        if (c < 32) continue;
        esFont* font = sheet->GetFont(GetFontAt(i), 1.0f);
        if (!font) continue;
        int limit = i + 1;
        while (limit < m_nLength && GetAt(limit) >= 32 && GetAt(limit) != ES_CHR_OBJECT && fits(limit))
            limit++;
        i = std::max(gdipDrawText(render, i, limit, font, y + EqBaselineOf(font, m_nAscent), x0), i);
    }
    if (stop >= m_nLength) return;
    esFont* font = sheet->GetFont(0, 1.0f);
    esTextPainter* painter = render->GetTextPainter();
    if (!font || !painter) return;
    const int q = font->GetFontHeight() / 4;
    const float baseline = (float)(y + EqBaselineOf(font, m_nAscent));
    float at = (float)(x0 + rec[stop].x + q / 2);
    for (int dot = 0; dot < 3; dot++, at += (float)q)
    {
        WORD face = 0xFFFF;
        int count = 0;
        painter->Reserve(1);
        painter->AddGlyphByFace(font, u'.', Gdiplus::PointF(at, baseline), face, count);
        painter->DrawGlyphs(font, face, count);
    }
}
