// The chemistry template's electron-transfer kind: species side by side on the baseline, a
// bridge above and one below between two of them with its label box, drawn as polylines with
// a head at the second species.
#include <algorithm>
#include <climits>
#include <vector>

#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmplchem_internal.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfscene.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "graphics/render/egresource.h"

using namespace estmplchem_shared;

namespace estmplchem_transfer
{
// The head code shared by DrawTransfer and LoadTransfer.
constexpr WORD kArrowHead = 772;

// Gives null when the last line is of another kind or missing, and callers test for that.
esEQLine* LastLine(esEquBox* box)
{
    return dynamic_cast<esEQLine*>(box->GetLast());
}

// Where a bridge meets a species: the link x of its last line and that line's baseline, top
// and bottom link heights, in template coordinates with the baseline at 0.
struct Foot
{
    int x = 0, base = 0, top = 0, bottom = 0;
};

Foot FootOf(esEquBox* box, esFontSheet* sheet, float zoom)
{
    Foot f;
    esEQLine* last = LastLine(box);
    // Without a usable line the bridge meets the middle of the box and clears its whole height.
    if (!last) return {box->m_nX + box->m_nWidth / 2, 0, box->m_nAscent, box->m_nDescent};
    int lx = 0, right = 0;
    last->GetVertLinkPos(lx, right, f.top, f.bottom, sheet, zoom);
    f.x = box->m_nX + last->m_nX + lx;
    f.base = box->m_nY + last->m_nY + last->m_nAscent;
    return f;
}

// The highest top (upper) or lowest bottom (lower) among the lines the bridge passes over: the
// first species' last line, the boxes between, and the second species' lines before its last.
int Clearance(esTmplChem& chem, int lo, int hi, bool upper)
{
    // Counts as a distance from the baseline in either direction: above it y is negative, so a
    // line top at -30 gives 30. Starting from 0 keeps the result from turning negative.
    int most = 0;
    auto take = [&](esEquBox* b, esTextLine* line) {
        auto* l = dynamic_cast<esEQLine*>(line);
        if (!l) return;
        const int top = b->m_nY + l->m_nY;
        most = std::max(most, upper ? -top : top + l->Height());
    };
    take(chem.box(lo), chem.box(lo)->GetLast());
    for (int i = lo + 1; i < hi; i++)
        for (esTextLine* l = chem.box(i)->GetFirst(); l; l = l->m_pNext) take(chem.box(i), l);
    if (hi != lo)
        for (esTextLine* l = chem.box(hi)->GetFirst(); l && l != chem.box(hi)->GetLast(); l = l->m_pNext)
            take(chem.box(hi), l);
    return most;
}
} // namespace estmplchem_transfer

using namespace estmplchem_transfer;

// Lays everything out around a baseline at 0 and only at the end moves the boxes into place. The
// records keep the baseline coordinates.
void esTmplChem::LayoutTransfer(esFontSheet* sheet, float zoom)
{
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int e = esTmplPart(fh, 0.1f);
    m_nExtraMetric = e;
    const int n = m_nBoxCount;
    // The boxes after the species are labels: three boxes are two species and one label, five are
    // three species and two labels. Fewer than three leave no species.
    const int species = std::max(0, n == 3 ? 2 : n - 2);
    int x = 0, rowEnd = 0;
    for (int i = 0; i < species; i++)
    {
        esEquBox* b = box(i);
        if (i > 0)
        {
            esEQLine* first = dynamic_cast<esEQLine*>(b->GetFirst());
            esEQLine* before = LastLine(box(i - 1));
            x += first && before ? first->GetHorzSpacing(before, sheet, zoom) : 0;
        }
        b->m_nX = x;
        b->m_nY = -b->m_nAscent;
        x += b->m_nWidth;
        rowEnd = x;
    }
    const bool hasUpper = m_wStyle & 0x00F0, hasLower = m_wStyle & 0x0F00;
    int label = species;
    int upperY = 0, lowerY = 0;
    // The upper bridge goes first, which fixes both the order of the label boxes and the order of
    // the records that the drawing relies on.
    for (const bool upper : {true, false})
    {
        if (!(upper ? hasUpper : hasLower)) continue;
        const int shift = upper ? 4 : 8;
        // Four bits name the two species, the starting one in the upper pair: 4 runs from species
        // 1 to species 0.
        const int f1 = (m_wStyle >> (shift + 2)) & 3, f2 = (m_wStyle >> shift) & 3;
        const int lo = std::min(f1, f2), hi = std::max(f1, f2);
        esEquBox* tag = label < n ? box(label++) : nullptr;
        // The label was taken before this test, so a bridge that is left out still uses up its box
        // and the other one keeps its own.
        if (hi >= species) continue;
        const Foot a = FootOf(box(lo), sheet, zoom), b = FootOf(box(hi), sheet, zoom);
        const int c = Clearance(*this, lo, hi, upper) + esTmplPart(fh, 0.2f);
        const int tagHeight = tag ? tag->Height() : 0;
        int Y = 0;
        POINT p[4];
        if (upper)
        {
            const int L = fh + 2 * e + std::max(a.top, b.top);
            // Style bit 8 puts the label inside the bridge. With c 30, tagHeight 20, L 45 and e 2,
            // the inside label lies from -50 to -30 under a bridge at -52; an outside one starts
            // at -67 over a bridge at -45.
            const int reach = (m_wStyle & 8) ? std::max(c + tagHeight, L) : std::max(c, L);
            Y = (m_wStyle & 8) ? -(reach + e) : -reach;
            if (tag) tag->m_nY = (m_wStyle & 8) ? -reach : Y - e - tagHeight;
            p[0] = {a.x, a.base - a.top - e};
            p[3] = {b.x, b.base - b.top - e};
            upperY = Y;
        }
        else
        {
            const int L = fh + std::max(a.bottom, b.bottom);
            const int reach = (m_wStyle & 8) ? std::max(c + tagHeight, L) : std::max(c, L);
            // The same sums downward: c 30, tagHeight 20 and a smaller L put the label from 30 to
            // 50 and the bridge at 50 + e.
            Y = (m_wStyle & 8) ? reach + e : reach;
            if (tag) tag->m_nY = (m_wStyle & 8) ? reach - tagHeight : reach + e;
            p[0] = {a.x, a.base + a.bottom};
            p[3] = {b.x, b.base + b.bottom};
            lowerY = Y;
        }
        p[1] = {a.x, Y};
        p[2] = {b.x, Y};
        if (tag) tag->m_nX = (a.x + b.x) / 2 - tag->m_nWidth / 2;
        // The head lies at the second species.
        if (f1 > f2) std::reverse(p, p + 4);
        m_records.insert(m_records.end(), p, p + 4);
    }
    int top = upperY, bottom = lowerY, least = 0, right = rowEnd;
    for (int i = 0; i < n; i++)
    {
        const esEquBox* b = box(i);
        top = std::min(top, b->m_nY);
        bottom = std::max(bottom, b->m_nY + b->Height());
        least = std::min(least, b->m_nX);
        right = std::max(right, b->m_nX + b->m_nWidth);
    }
    for (int i = 0; i < n; i++)
    {
        // Boxes move here and the records do not; m_nShiftX and m_nShift keep the same shift for
        // the readers to add.
        box(i)->m_nX += e - least;
        box(i)->m_nY -= top;
    }
    m_nAscent = -top;
    m_nDescent = bottom;
    m_abc.abcA = m_abc.abcC = 0;
    // A margin of e at both sides: least -6, right 100 and e 2 give a width of 110 and a shift of
    // 8.
    m_abc.abcB = (UINT)(right + 2 * e - least);
    m_nShiftX = e - least;
    m_nShift = -top;
}

void esTmplChem::DrawTransfer(esRender* render, esFont* font, int x, int y)
{
    eg_graphics::egPen pen(render->GetFontColor(font), (float)std::max(1, font->GetPenWidth()));
    // The upper arrow has records when its species exist; the lower one follows.
    const int species = std::max(0, m_nBoxCount == 3 ? 2 : m_nBoxCount - 2);
    // Repeats the layout's test for a bridge that was left out. The records do not say which arrow
    // they hold, so without it a lone lower arrow would take the upper one's dash bit.
    const bool upperDrawn =
        (m_wStyle & 0x00F0) && std::max((m_wStyle >> 6) & 3, (m_wStyle >> 4) & 3) < species;
    int arrow = 0;
    for (size_t i = 0; i + 3 < m_records.size(); i += 4, arrow++)
    {
        const bool upper = arrow == 0 && upperDrawn;
        render->SetPenDashStyle(&pen, (m_wStyle & (upper ? 1 : 2)) ? 2 : 1);
        POINT p[4];
        // Brings the points from baseline coordinates to the same place as the shifted boxes.
        for (int k = 0; k < 4; k++) p[k] = {x + m_nShiftX + m_records[i + k].x, y + m_nShift + m_records[i + k].y};
        esScriber::DrawTypedLines(render, &pen, p, nullptr, 4, 0, (m_wStyle & 4) ? 0 : kArrowHead, 1, 0);
    }
}

void esTmplChem::LoadTransfer(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    const int width = std::max(1, font->GetPenWidth());
    const int species = std::max(0, m_nBoxCount == 3 ? 2 : m_nBoxCount - 2);
    // Must agree with the species count and test in LayoutTransfer and DrawTransfer, or the dash
    // bits would go to the wrong arrow.
    const bool upperDrawn = (m_wStyle & 0x00F0) && std::max((m_wStyle >> 6) & 3, (m_wStyle >> 4) & 3) < species;
    int arrow = 0;
    for (size_t i = 0; i + 3 < m_records.size(); i += 4, arrow++)
    {
        const bool upper = arrow == 0 && upperDrawn;
        // A dotted arrow is the platform's dot dash (0x80 marks the platform's numbering).
        subject->Add(page, new elfPen(font->m_crColor, (float)width, (m_wStyle & (upper ? 1 : 2)) ? 0x80 | 2 : 0), 1);
        POINT p[4];
        for (int k = 0; k < 4; k++) p[k] = {x + m_nShiftX + m_records[i + k].x, y + m_nShift + m_records[i + k].y};
        auto* path = new elfPathGeometry(1);
        path->AddExLines(p, 4);
        // The head takes its direction from the last leg, which runs from the bridge to the
        // species. Style bit 4 leaves it out.
        if (!(m_wStyle & 4)) esScriber::LoadCap(path, width, zPoint(p[2].x, p[2].y), zPoint(p[3].x, p[3].y), kArrowHead, 1, nullptr);
        subject->Add(page, path, 1);
    }
}
