// The page's text loader.
#include "document/scene/elftextloader.h"

#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/core/eptext.h"

#include <algorithm>
#include <vector>

namespace
{
// The face the emphasis mark glyph comes from.
const WCHAR kEmphasisFace[] = u"RI Zadez";
} // namespace

int elfTextLoader::LoadEmphasisDots(elfSubject* subject, const WORD* chars, const tag_ZABC* boxes, const DWORD* marks,
                                    int last, esFont* font, int x, int baseline, const RECT* rect)
{
    if (!subject || !chars || !boxes || !marks || !font || last < 0) return 0;
    const DWORD colour = m_pPage ? m_pPage->toARGB(0xFF01) : 0;
    if (!colour) return 0;
    Reserve(last + 1);
    const int h = font->GetFontHeight(), u = font->GetUnderLineHeight(), w = font->GetZZH_Width();
    const float y = (float)(baseline + h / 2 + u);
    int n = 0;
    for (int j = 0; j <= last; j++)
    {
        const LONG width = boxes[j].Width();
        if (chars[j] <= 32 || chars[j] == u'_' || width == 0) continue;
        const DWORD mark = marks[j] & 0xF;
        if (mark < 3 || mark > 7) continue;
        m_pGlyphs[n] = ES_GLYPH_EMPHASIS_DOT;
        m_pPositions[n] = Gdiplus::PointF((float)(x - w / 2 + boxes[j].x + width / 2), y);
        n++;
    }
    if (n == 0) return 0;

    LOGFONTW lf{};
    font->GetLogFontEx(&lf, 0xFFFF);
    lf.lfItalic = 0;
    lf.lfWidth = 0;
    std::copy(kEmphasisFace, kEmphasisFace + sizeof(kEmphasisFace) / sizeof(WCHAR), lf.lfFaceName);
    subject->Add(m_pPage, new elfFont(&lf), 1);

    std::vector<float> xy;
    for (int k = 0; k < n; k++)
    {
        xy.push_back(m_pPositions[k].X);
        xy.push_back(m_pPositions[k].Y);
    }
    RECT rc = rect ? *rect : RECT{0, (LONG)y, 0, (LONG)y};
    rc.left = (LONG)m_pPositions[0].X;
    rc.right = (LONG)m_pPositions[n - 1].X;
    auto* line = new elfTextLine(m_pGlyphs.get(), xy.data(), n, &rc);
    line->AddContentFlags(elfTextLine::kNoHitTest);
    line->SetTextColor(colour);
    subject->Add(m_pPage, line, 1);
    return n;
}
