// The chemistry template's electron-dot and atomic-structure kinds: their boxes from the kind
// word, their layouts and their drawing (marks of the extra face; the nucleus circle and the
// shells' arcs).
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmplchem_internal.h"
#include "document/core/esbezierarc.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfscene.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

using namespace estmplchem_shared;

namespace estmplchem_kinds
{
// Makes the boxes of two kinds from the kind word, and lays out, paints and exports the
// electron-dot and atomic kinds. Layout stores positions in m_records, and the Draw and Load
// methods walk that list by a fixed scheme, so layout must come first and the schemes must change
// together. For dots the list has one point a mark, in cell order, measured from the template's
// top. For atoms it has the circle's corner and then four points an arc, measured from the
// baseline, which m_nShift turns into distances from the top.
constexpr WORD kSpeciesStyle = 0x70, kLabelStyle = 3;
constexpr short kSpeciesGap = 50, kLabelGap = 150;
// A cell's mark nibble, 1-15, is added to these bases; 0 means no mark. Cell 0x9234 has nibbles 3
// and 4 and so the glyphs 0xF053 and 0xF064.
constexpr WCHAR kBesideMark = 0xF050, kOverMark = 0xF060;

// The advance of the mark in the extra face at the font's size (0 when it cannot be measured).
int MarkAdvance(esFont* font, WCHAR glyph)
{
    LOGFONTW lf{};
    GetFormulaExtraFont(font, &lf);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return 0;
    HFONT face = CreateFontIndirectW(&lf);
    HGDIOBJ old = face ? SelectObject(dc, face) : nullptr;
    ABC abc{};
    // With 0 for a mark that cannot be measured, the callers still store a point, but the mark
    // starts at the centre line.
    const int advance = face && GetCharABCWidthsW(dc, glyph, glyph, &abc) ? abc.abcA + (int)abc.abcB + abc.abcC : 0;
    if (face)
    {
        SelectObject(dc, old);
        DeleteObject(face);
    }
    DeleteDC(dc);
    return advance;
}

int FontHeight(esFontSheet* sheet, WORD index, float zoom)
{
    esFont* font = esTmplFont(sheet, index, zoom);
    return font ? font->GetFontHeight() : kTmplMissingHeight;
}

// Gives null for a missing box and also where the first line is not an equation line.
esEQLine* FirstLine(esEquBox* box)
{
    return box ? dynamic_cast<esEQLine*>(box->GetFirst()) : nullptr;
}
} // namespace estmplchem_kinds

using namespace estmplchem_kinds;

void esTmplChem::CreateItem(DWORD kind, esFontSheet* sheet)
{
    const WORD word = (WORD)kind;
    if ((word & 0xF000) == 0x3000)
    {
        int b = 0;
        // b is the highest species number in the four two-bit fields at bits 4-11, and it sets how
        // many boxes are needed: b 0 gives 2 boxes, none of them species; b 1 gives 3 with 2
        // species; b 2 gives 5 with 3; b 3 gives 6 with 4. The species boxes come first.
        for (int shift : {4, 6, 8, 10}) b = std::max(b, (word >> shift) & 3);
        const int boxes = b + 2 + (b > 1 ? 1 : 0);
        const int species = b + (b > 1 ? 1 : 0) + (boxes == 3 ? 1 : 0);
        m_wStyle = word;
        AddChild(boxes, 16);
        SetFontIndexs(sheet);
        for (int i = 0; i < m_nBoxCount; i++)
        {
            box(i)->SetFlags(i < species ? kSpeciesStyle : kLabelStyle);
            box(i)->m_nLineOffset = i < species ? kSpeciesGap : kLabelGap;
        }
    }
    else if ((word & 0xF000) == 0x4000)
    {
        m_wStyle = word;
        AddChild(1, 16);
        SetFontIndexs(sheet);
        box(0)->SetFlags(kSpeciesStyle);
        box(0)->m_nLineOffset = 0;
    }
    else
        return;
    SetModifiedFlagsDown();
}

// ---------------------------------------------------------------- electron-dot structure

void esTmplChem::LayoutDots(esFontSheet* sheet, float zoom)
{
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int m = esTmplPart(fh, 0.6f);
    m_nExtraMetric = 0;
    // The kind word holds the rows in bits 4-7, the columns in bits 0-3 and the row that gives the
    // baseline in bits 8-10.
    const int rows = (m_wStyle >> 4) & 0x0F, cols = m_wStyle & 0x0F;
    // need is a column's reach left of its centre, halfs its reach to the right; tops and bottoms
    // are a row's reach above and below its baseline.
    std::vector<int> need((size_t)16, 0), halfs((size_t)16, 0), tops((size_t)16, 0), bottoms((size_t)16, 0);
    std::vector<int> owner; // the box of each cell, or -1
    int next = 0;
    for (WORD cell : m_cells)
    {
        const int r = (cell >> 12) & 7, c = (cell >> 8) & 7;
        // Bit 15 claims the next box in cell order. When the boxes run out the cell counts as
        // boxless, which leaves -1 in owner.
        const bool boxed = (cell & 0x8000) && next < m_nBoxCount;
        owner.push_back(boxed ? next++ : -1);
        const esEquBox* b = boxed ? box(owner.back()) : nullptr;
        const int half = b ? b->m_nWidth / 2 : 0;
        // A beside mark gets a strip m wide on the left side alone. With half 10 and m 12, need is
        // 22 while halfs stays 10.
        need[(size_t)c] = std::max(need[(size_t)c], half + (((cell >> 4) & 0x0F) ? m : 0));
        halfs[(size_t)c] = std::max(halfs[(size_t)c], half);
        tops[(size_t)r] = std::max(tops[(size_t)r], (b ? b->m_nAscent : 0) + ((cell & 0x0F) ? m : 0));
        bottoms[(size_t)r] = std::max(bottoms[(size_t)r], b ? b->m_nDescent : 0);
    }
    std::vector<int> centre((size_t)16, 0), baseline((size_t)16, 0);
    int x = 0, y = 0;
    // Cells can name columns up to 7 whatever cols says, so at least 8 centres are worked out; the
    // width is still taken at the last counted column. The rows below go the same way.
    for (int c = 0; c < std::max(cols, 8); c++)
    {
        centre[(size_t)c] = x + need[(size_t)c];
        x = centre[(size_t)c] + halfs[(size_t)c];
        if (c + 1 == cols) m_abc.abcB = (UINT)x;
    }
    // With no columns the test in the loop is not met, so the width has to be cleared here.
    if (cols == 0) m_abc.abcB = 0;
    for (int r = 0; r < std::max(rows, 8); r++)
    {
        baseline[(size_t)r] = y + tops[(size_t)r];
        y = baseline[(size_t)r] + bottoms[(size_t)r];
        if (r + 1 == rows) m_nDescent = y;
    }
    if (rows == 0) m_nDescent = 0;
    // Negative side bearings let the neighbours move in by a tenth of the font height on both
    // sides.
    m_abc.abcA = m_abc.abcC = -esTmplPart(fh, 0.1f);
    m_nAscent = baseline[(size_t)((m_wStyle >> 8) & 0x07)];
    // Up to here m_nDescent held the full height of the rows; taking off the ascent leaves the
    // part below the baseline.
    m_nDescent -= m_nAscent;
    for (size_t i = 0; i < m_cells.size(); i++)
    {
        const WORD cell = m_cells[i];
        const int r = (cell >> 12) & 7, c = (cell >> 8) & 7;
        if (owner[i] >= 0)
        {
            esEquBox* b = box(owner[i]);
            b->m_nX = centre[(size_t)c] - b->m_nWidth / 2;
            b->m_nY = baseline[(size_t)r] - b->m_nAscent;
        }
        // centre - need is the column's left edge, so the mark is centred in its strip m wide. The
        // beside mark is stored before the over mark, the order in which DrawDots and LoadDots
        // read them.
        if (const int h = (cell >> 4) & 0x0F)
            m_records.push_back({centre[(size_t)c] + m / 2 - need[(size_t)c] - MarkAdvance(font, (WCHAR)(kBesideMark + h)) / 2,
                                 baseline[(size_t)r]});
        if (const int v = cell & 0x0F)
            m_records.push_back({centre[(size_t)c] - MarkAdvance(font, (WCHAR)(kOverMark + v)) / 2,
                                 baseline[(size_t)r] + m / 2 - tops[(size_t)r]});
    }
}

void esTmplChem::DrawDots(esRender* render, esFont* font, int x, int y)
{
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!g || !font) return;
    LOGFONTW lf{};
    GetFormulaExtraFont(font, &lf);
    eg_graphics::egFont face(&lf);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->GetFontColor(font))};
    Gdiplus::Matrix identity;
    size_t record = 0;
    for (WORD cell : m_cells)
        for (const WORD glyph : {(WORD)(((cell >> 4) & 0x0F) ? kBesideMark + ((cell >> 4) & 0x0F) : 0),
                                 (WORD)((cell & 0x0F) ? kOverMark + (cell & 0x0F) : 0)})
        {
            // A zero nibble stored no record, so it is skipped without moving on in the list;
            // counting it would shift the later marks to wrong places.
            if (!glyph || record >= m_records.size()) continue;
            const Gdiplus::PointF at((float)(x + m_records[record].x), (float)(y + m_records[record].y));
            g->DrawChars(&glyph, 1, &face, &brush, &at, &identity);
            record++;
        }
}

void esTmplChem::LoadDots(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    LOGFONTW lf{};
    GetFormulaExtraFont(font, &lf);
    subject->Add(page, new elfFont(&lf), 1);
    size_t record = 0;
    // The same walk as in DrawDots, with one text object a mark in place of a drawing call.
    for (WORD cell : m_cells)
        for (const WORD glyph : {(WORD)(((cell >> 4) & 0x0F) ? kBesideMark + ((cell >> 4) & 0x0F) : 0),
                                 (WORD)((cell & 0x0F) ? kOverMark + (cell & 0x0F) : 0)})
        {
            if (!glyph || record >= m_records.size()) continue;
            const float at[2] = {(float)(x + m_records[record].x), (float)(y + m_records[record].y)};
            auto* text = new elfFixedText(&glyph, at, 1);
            text->SetTextColor(font->m_crColor);
            subject->Add(page, text, 1);
            record++;
        }
}

// ---------------------------------------------------------------- atomic structure

void esTmplChem::LayoutAtomic(esFontSheet* sheet, float zoom)
{
    const int fh = FontHeight(sheet, m_wFont, zoom);
    const int r0 = esTmplPart(fh, 0.95f), g = esTmplPart(fh, 0.1f), gap = esTmplPart(fh, 0.25f),
              t = esTmplPart(fh, 0.3f);
    esEquBox* b = m_nBoxCount > 0 ? box(0) : nullptr;
    esEQLine* nucleus = FirstLine(b);
    // Without a nucleus line nothing is measured or recorded, and DrawAtomic then finds an empty
    // list and leaves.
    if (!nucleus) return;
    const int na = nucleus->m_nAscent, nd = nucleus->m_nDescent, nw = nucleus->m_nWidth;
    const double half = (na + nd) / 2, across = nw / 2;
    // The circle goes round the corners of the nucleus text, but not below 0.95 of the font
    // height. With na 30, nd 10 and nw 30 the half diagonal is sqrt(20 * 20 + 15 * 15) = 25.
    const int R = std::max(r0, (int)std::sqrt(half * half + across * across));
    const int off = (na - nd) / 2;
    m_nExtra = R;
    // off lifts the circle's centre from the baseline to the middle of the text: (30 - 10) / 2 =
    // 10 in the same case.
    m_nExtraMetric = g;
    const int boxX = R + g - nw / 2;
    // All lines stand on the template's baseline: the nucleus in the circle, the shells after it.
    int w = fh / 2;
    // The shells share one slot width, that of the widest line or half the font height, so that
    // the arcs stand at even distances.
    for (esTextLine* l = nucleus->m_pNext; l; l = l->m_pNext)
        if (auto* shell = dynamic_cast<esEQLine*>(l)) w = std::max(w, shell->m_nWidth);
    int ascent = na, descent = nd, right = nw;
    nucleus->m_nX = 0;
    const POINT centre{g + R, -off};
    // The first record is the circle's top left corner. y runs down from the baseline at 0 in this
    // pass, so heights above it are negative.
    m_records.push_back({g, -off - R});
    int slot = g + 2 * R + gap, i = 1;
    for (esTextLine* l = nucleus->m_pNext; l; l = l->m_pNext)
    {
        auto* shell = dynamic_cast<esEQLine*>(l);
        if (!shell) continue;
        const int xs = slot + w / 2;
        // A line's x counts from its box, hence the boxX taken off; xs itself counts from the
        // template.
        shell->m_nX = xs - shell->m_nWidth / 2 - boxX;
        right = std::max(right, shell->m_nX + shell->m_nWidth);
        ascent = std::max(ascent, shell->m_nAscent);
        descent = std::max(descent, shell->m_nDescent);
        const int radius = xs - centre.x;
        // Two arcs a shell leave a gap for its text, with a margin g above and below. Shell i
        // starts and ends i * t beyond the circle, so outer shells are taller.
        const esBezierArc upper(centre, POINT{xs, -off - R - i * t}, POINT{xs, -shell->m_nAscent - g}, 1);
        const esBezierArc lower(centre, POINT{xs, shell->m_nDescent + g}, POINT{xs, -off + R + i * t}, 1);
        for (const esBezierArc* arc : {&upper, &lower})
        {
            POINT pts[4];
            // Arcs that do not give exactly four points are left out whole, as the readers step
            // through the list by four.
            if (arc->GetPtCount() == 4 && arc->GetPts(pts, 4, radius, radius))
                m_records.insert(m_records.end(), pts, pts + 4);
        }
        slot += w + gap;
        i++;
    }
    // The common ascent is known after the loop above, so the lines are brought onto one baseline
    // here.
    for (esTextLine* l = nucleus; l; l = l->m_pNext)
        if (auto* line = dynamic_cast<esEQLine*>(l)) line->m_nY = ascent - line->m_nAscent;
    b->m_nX = boxX;
    b->m_nWidth = right;
    b->m_nAscent = ascent;
    b->m_nDescent = descent;
    // With no line after the nucleus the width is the circle and its two margins.
    m_abc.abcB = (UINT)(nucleus->m_pNext ? boxX + right + g : 2 * (R + g));
    m_abc.abcA = m_abc.abcC = 0;
    // Above and below: the box, the circle and every arc point, a margin g beyond the circle.
    int top = std::min(-ascent, -off - R - g), bottom = std::max(descent, -off + R + g);
    for (const POINT& p : m_records)
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    m_nAscent = -top;
    m_nDescent = bottom;
    // Puts the lines' common baseline on the template's, even where the circle or an arc reaches
    // higher than the text.
    b->m_nY = m_nAscent - ascent;
    m_nShift = m_nAscent;
}

void esTmplChem::DrawAtomic(esRender* render, esFont* font, int x, int y)
{
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g || m_records.empty()) return;
    eg_graphics::egPen pen(render->GetFontColor(font), (float)std::max(1, font ? font->GetPenWidth() : 1));
    // y is the template's top and the records count from its baseline, so the shift, equal to the
    // ascent, is added once for circle and arcs.
    y += m_nShift;
    g->DrawEllipse(&pen, x + m_records[0].x, y + m_records[0].y, 2 * m_nExtra, 2 * m_nExtra);
    // Starts at 1, past the circle's corner; a rest of fewer than four points is not drawn.
    for (size_t i = 1; i + 3 < m_records.size(); i += 4)
    {
        const POINT* p = &m_records[i];
        g->DrawBezier(&pen, x + p[0].x, y + p[0].y, x + p[1].x, y + p[1].y, x + p[2].x, y + p[2].y, x + p[3].x,
                      y + p[3].y);
    }
}

void esTmplChem::LoadAtomic(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    subject->Add(page, new elfPen(font->m_crColor, (float)std::max(1, font->GetPenWidth()), 0), 1);
    y += m_nShift;
    auto* circle = new elfSimpleGeometry(1);
    const RECT rc{x + m_records[0].x, y + m_records[0].y, x + m_records[0].x + 2 * m_nExtra, y + m_records[0].y + 2 * m_nExtra};
    circle->AddEllipse(&rc);
    subject->Add(page, circle, 1);
    // One corner and four points are the least that hold an arc; a lone nucleus gets no empty
    // path.
    if (m_records.size() < 5) return;
    auto* arcs = new elfPathGeometry(1);
    for (size_t i = 1; i + 3 < m_records.size(); i += 4)
    {
        const POINT* p = &m_records[i];
        arcs->AddExBezier(x + p[0].x, y + p[0].y, x + p[1].x, y + p[1].y, x + p[2].x, y + p[2].y, x + p[3].x, y + p[3].y);
    }
    subject->Add(page, arcs, 1);
}
