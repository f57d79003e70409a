// The page's text loader.
#include "document/scene/elftextloader.h"

#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/core/eptext.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace
{
// The face the emphasis mark glyph comes from.
const WCHAR kEmphasisFace[] = u"RI Zadez";
// The font effects a run's pattern is made for: emboss, engrave, hollow and shadow.
const DWORD kRunEffects = ES_FONT_EMBOSS | ES_FONT_ENGRAVE | ES_FONT_HOLLOW | ES_FONT_SHADOW;
} // namespace

// Kept virtual so that a derived loader can supply another context; MakeGlyphPaths deletes
// whatever comes back once its outlines are recorded.
HDC elfTextLoader::OpenDisplay()
{
    return ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
}

GLYPH_PATH* elfTextLoader::MakeGlyphPaths(const LOGFONTW* font, unsigned count)
{
    // The capacity bound keeps the loop below inside the glyph and position buffers; a larger
    // count gives null, not a shortened array.
    if (!font || count == 0 || count > (unsigned)m_capacity) return nullptr;
    HDC dc = OpenDisplay();
    if (!dc) return nullptr;
    HFONT hfont = ::CreateFontIndirectW(font);
    if (!hfont)
    {
        ::DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ oldFont = ::SelectObject(dc, hfont);
    // Baseline alignment makes each buffered Y the glyph's baseline, and transparent mode keeps
    // the background box out of the recorded path.
    const UINT oldAlign = ::SetTextAlign(dc, TA_BASELINE);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    auto* glyphs = new GLYPH_PATH[count];
    for (unsigned i = 0; i < count; i++)
    {
        const WCHAR ch = (WCHAR)m_pGlyphs[i];
        ::BeginPath(dc);
        ::TextOutW(dc, (int)m_pPositions[i].X, (int)m_pPositions[i].Y, &ch, 1);
        ::EndPath(dc);
        // Each glyph has a path of its own: the next BeginPath discards this one, so it must be
        // read here.
        glyphs[i].LoadFromDC(dc);
    }
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(hfont);
    ::DeleteDC(dc);
    return glyphs;
}

void elfTextLoader::LoadRun(elfSubject* subject, esFont* font, WORD fontIndex, const RECT* rect, int count)
{
    // Never past what the buffer holds, nor more than a glyph text counts.
    count = std::min({count, m_capacity, 0xFFFF});
    if (!subject || !font || count <= 0) return;
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, fontIndex);
    const DWORD effects = font->Is(kRunEffects);
    const Gdiplus::Matrix* matrix = font->GetMatrix();
    if (effects & ES_FONT_HOLLOW)
    {
        // The outlines are made before anything is added, so a failure leaves the subject
        // unchanged. This branch adds no font item.
        GLYPH_PATH* glyphs = MakeGlyphPaths(&lf, (unsigned)count);
        if (!glyphs) return;
        auto* text = new elfGlyphText(glyphs, (WORD)count, font->GetPatternInfo());
        text->SetTextColor(font->m_crColor);
        if (matrix) text->SetMatrix(matrix);
        subject->Add(m_pPage, text, 1);
        return;
    }
    subject->Add(m_pPage, new elfFont(&lf), 1);
    // Positions are flattened to x, y pairs: glyph 3 has its x at 6 and its y at 7.
    std::vector<float> xy((size_t)count * 2);
    for (int k = 0; k < count; k++)
    {
        xy[2 * k] = m_pPositions[k].X;
        xy[2 * k + 1] = m_pPositions[k].Y;
    }
    auto* line = new elfTextLine(m_pGlyphs.get(), xy.data(), count, rect, effects ? font->GetPatternInfo() : nullptr);
    line->SetTextColor(font->m_crColor);
    if (matrix) line->SetMatrix(matrix);
    subject->Add(m_pPage, line, 1);
}

int elfTextLoader::LoadEmphasisDots(elfSubject* subject, const WORD* chars, const tag_ZABC* boxes, const DWORD* marks,
                                    int last, esFont* font, int x, int baseline, const RECT* rect)
{
    if (!subject || !chars || !boxes || !marks || !font || last < 0) return 0;
    // Without a page the colour is 0 as well, and the method leaves before it touches the buffer.
    const DWORD colour = m_pPage ? m_pPage->toARGB(0xFF01) : 0;
    if (!colour) return 0;
    // The marks are written from index 0 of the same buffer LoadRun reads, so a run waiting there
    // must be loaded first.
    Reserve(last + 1);
    const int h = font->GetFontHeight(), u = font->GetUnderLineHeight(), w = font->GetZZH_Width();
    // With baseline 200, height 40 and underline height 3, every mark stands at y 223.
    const float y = (float)(baseline + h / 2 + u);
    int n = 0;
    for (int j = 0; j <= last; j++)
    {
        const LONG width = boxes[j].Width();
        if (chars[j] <= 32 || chars[j] == u'_' || width == 0) continue;
        // Only the low four bits count: 0x15 gives 5 and is marked, 0x18 gives 8 and is skipped.
        const DWORD mark = marks[j] & 0xF;
        if (mark < 3 || mark > 7) continue;
        m_pGlyphs[n] = ES_GLYPH_EMPHASIS_DOT;
        // With x 100, w 20 and a box at 40 that is 30 wide, the origin is 100 - 10 + 40 + 15 =
        // 145.
        m_pPositions[n] = Gdiplus::PointF((float)(x - w / 2 + boxes[j].x + width / 2), y);
        n++;
    }
    if (n == 0) return 0;

    LOGFONTW lf{};
    font->GetLogFontEx(&lf, 0xFFFF);
    // The marks stay upright under italic text, and width 0 lets GDI choose the face's normal
    // proportions.
    lf.lfItalic = 0;
    lf.lfWidth = 0;
    // The count from sizeof includes the closing null, so nothing of the longer old face name
    // remains.
    std::copy(kEmphasisFace, kEmphasisFace + sizeof(kEmphasisFace) / sizeof(WCHAR), lf.lfFaceName);
    subject->Add(m_pPage, new elfFont(&lf), 1);

    std::vector<float> xy;
    for (int k = 0; k < n; k++)
    {
        xy.push_back(m_pPositions[k].X);
        xy.push_back(m_pPositions[k].Y);
    }
    RECT rc = rect ? *rect : RECT{0, (LONG)y, 0, (LONG)y};
    // Top and bottom stay the caller's, while left and right run from the first mark's origin to
    // the last one's.
    rc.left = (LONG)m_pPositions[0].X;
    rc.right = (LONG)m_pPositions[n - 1].X;
    auto* line = new elfTextLine(m_pGlyphs.get(), xy.data(), n, &rc);
    line->AddContentFlags(elfTextLine::kNoHitTest);
    line->SetTextColor(colour);
    subject->Add(m_pPage, line, 1);
    return n;
}
