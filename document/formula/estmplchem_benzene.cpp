// The chemistry template's benzene kind: the ring glyph of the extra face at 2.2 times the
// font, its bond stubs, and the substituent boxes at the stubs' outer ends.
#include <algorithm>
#include <climits>
#include <vector>

#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmplchem_internal.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfscene.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

using namespace estmplchem_shared;

namespace estmplchem_benzene
{
// Turns a kind word and its first cell into a ring glyph, stub lines and boxes, packed from the
// template's top left corner. LayoutBenzene measures the glyph with MeasureRing, takes the stub
// ends from RingStubs, and moves the boxes to them by way of Side and LastLink. The results stay
// in m_records (two points a stub, outer end first), m_nExtra and m_nShift. DrawBenzene paints
// from these fields and LoadBenzene builds scene objects from them, so the layout has to run
// before either. Both repeat the layout's glyph formula and scale, without which the ring would
// miss its stubs.
constexpr int kLastUpright = 61556;
constexpr float kRingScale = 2.2f;

// The ring glyph's advance and the face's ascent plus descent at the scaled size.
void MeasureRing(esFont* font, int scaled, WCHAR glyph, int& width, int& height)
{
    LOGFONTW lf{};
    GetFormulaExtraFont(font, &lf);
    // A negative lfHeight asks GDI for the character height and not the cell height, as the
    // drawing does later.
    lf.lfHeight = -scaled;
    // Both results stay 0 where the DC, the font or a measuring call fails; the layout then goes
    // on with a ring of no size.
    width = height = 0;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    HFONT face = CreateFontIndirectW(&lf);
    HGDIOBJ old = face ? SelectObject(dc, face) : nullptr;
    ABC abc{};
    TEXTMETRICW tm{};
    // abcB is unsigned; the cast keeps the sum signed when A or C is a negative overhang.
    if (face && GetCharABCWidthsW(dc, glyph, glyph, &abc)) width = abc.abcA + (int)abc.abcB + abc.abcC;
    if (face && GetTextMetricsW(dc, &tm)) height = tm.tmAscent + tm.tmDescent;
    if (face)
    {
        // The old font goes back first, as a GDI font must not be deleted while it is selected
        // into a DC.
        SelectObject(dc, old);
        DeleteObject(face);
    }
    DeleteDC(dc);
}

struct Stub
{
    // The position number 0-5 from the kind word. Absent stubs are dropped from the list, so Side
    // and the box search go by this and not by the index.
    int bit;
    POINT outer, inner;
};

// The ring's size and stubs (outer end first) for the kind's bits 0-5, as the ring glyph of
// the font h high, W wide and b tall at the scaled size asks.
std::vector<Stub> RingStubs(WORD kind, bool upright, int h, int W, int b, int& ringX, int& width, int& ascent,
                            int& descent)
{
    // The baseline lies 0.3 of h below the ring's middle. Taking b - b / 2 for the lower part
    // keeps the sum at b for an odd b too.
    ascent = b / 2 + esTmplPart(h, 0.3f);
    descent = b - b / 2 - esTmplPart(h, 0.3f);
    width = W;
    ringX = 0;
    std::vector<Stub> stubs;
    if (!(kind & 0x3F)) return stubs;
    const int e = esTmplPart(W, 0.02f), s = esTmplPart(h, 0.04f), k = esTmplPart(h, 0.07f);
    auto has = [kind](int bit) { return (kind >> bit) & 1; };
    // T and V bound the ring's height for the stub ends. Space added above the ring moves both
    // down by h; space added below leaves them alone.
    int T = k, V = b;
    if (upright)
    {
        const int half = W / 2;
        int L = 0, R = W - 2 * e;
        // Left stubs push the ring right by half of W, once even when both are there. With W 40
        // and bits 4 and 5 set, ringX is 20 and width 60; bit 1 as well makes width 80.
        if (has(4) || has(5)) ringX = half, L += half, R += half, width += half;
        if (has(1) || has(2)) width += half;
        if (has(0)) ascent += h, T += h, V += h;
        if (has(3)) descent += h;
        const int q = (V - T) / 4, cx = (L + R) / 2 + e;
        const Stub all[] = {{0, {cx, k}, {cx, T}},
                            {5, {e, T + q}, {e + L + s, T + q}},
                            {1, {e + R + half, T + q}, {e + R - s, T + q}},
                            {4, {e, V - q}, {e + L + s, V - q}},
                            {2, {e + R + half, V - q}, {e + R - s, V - q}},
                            {3, {cx, V + h - s}, {cx, V}}};
        for (const Stub& st : all)
            if (has(st.bit)) stubs.push_back(st);
        return stubs;
    }
    // For a lying ring the roles turn: single bits 0 and 3 widen the template by g, and the pairs
    // 1, 2 and 4, 5 heighten it by h.
    const int g = esTmplPart(W, 0.433f);
    int L = esTmplPart(W, 0.04f), R = W - 2 * e;
    if (has(0)) ringX = g, L += g, R += g, width += g;
    if (has(3)) width += g;
    if (has(1) || has(2)) ascent += h, T += h, V += h;
    if (has(4) || has(5)) descent += h;
    const int q = (R - L) / 4, M = (V + T) / 2;
    const Stub all[] = {{1, {L + q, k}, {L + q, T + 2 * k}},     {2, {R - q, k}, {R - q, T + 2 * k}},
                        {0, {e, M}, {L + s, M}},                 {3, {R + g, M}, {R, M}},
                        {5, {L + q, V + h}, {L + q, V - 2 * k}}, {4, {R - q, V + h}, {R - q, V - 2 * k}}};
    for (const Stub& st : all)
        if (has(st.bit)) stubs.push_back(st);
    return stubs;
}

// Where a stub points: 0 up, 1 down, 2 left, 3 right.
int Side(int bit, bool upright)
{
    if (upright) return bit == 0 ? 0 : bit == 3 ? 1 : (bit == 1 || bit == 2) ? 3 : 2;
    return (bit == 1 || bit == 2) ? 0 : (bit == 4 || bit == 5) ? 1 : bit == 0 ? 2 : 3;
}

// The box's last line: its link x and baseline within the box, its top and bottom link heights.
void LastLink(esEquBox* box, esFontSheet* sheet, float zoom, int& link, int& base, int& top, int& bottom)
{
    // These stand when the last line is no equation line: the link is then the middle of the box,
    // with the box's own ascent and descent as link heights.
    link = box->m_nWidth / 2, base = box->m_nAscent, top = box->m_nAscent, bottom = box->m_nDescent;
    auto* last = dynamic_cast<esEQLine*>(box->GetLast());
    if (!last) return;
    int lx = 0, right = 0;
    last->GetVertLinkPos(lx, right, top, bottom, sheet, zoom);
    link = last->m_nX + lx;
    base = last->m_nY + last->m_nAscent;
}
} // namespace estmplchem_benzene

using namespace estmplchem_benzene;

// The order of steps matters: stubs, boxes against the stubs, bounds of both, the shift to 0, and
// the baseline at the end. Placing a box above or below also rewrites its stub's outer end, so the
// records are taken after that.
void esTmplChem::LayoutBenzene(esFontSheet* sheet, float zoom)
{
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int h = font ? font->GetFontHeight() : kTmplMissingHeight, scaled = esTmplPart(h, kRingScale);
    const WORD cell = m_cells.empty() ? 0 : m_cells[0];
    // The low 12 bits pick the glyph and the top 4 the alignment: cell 0x1074 gives 0xF074
    // (61556), the last upright glyph, with align 1, while 0x1075 gives a lying one. Without cells
    // the value is 0, which counts as upright.
    const WCHAR glyph = (WCHAR)((cell & 0x0FFF) + 0xF000);
    const bool upright = glyph <= kLastUpright;
    int W = 0, b = 0;
    MeasureRing(font, scaled, glyph, W, b);
    int ringX = 0, width = 0, ascent = 0, descent = 0;
    std::vector<Stub> stubs = RingStubs(m_wStyle, upright, h, W, b, ringX, width, ascent, descent);
    // Boxes in the order of their positions' bits.
    static const int kUprightOrder[] = {0, 5, 1, 4, 2, 3}, kLyingOrder[] = {1, 2, 0, 3, 4, 5};
    const int* order = upright ? kUprightOrder : kLyingOrder;
    std::vector<std::pair<int, esEquBox*>> placed; // stub index, box
    int next = 0;
    for (int o = 0; o < 6; o++)
    {
        const int bit = order[o];
        // Bits 6-11 tell which positions own a box: style 0x2041 has a stub and a box at position
        // 0. Set bits beyond the number of boxes are passed over.
        if (!((m_wStyle >> (6 + bit)) & 1) || next >= m_nBoxCount) continue;
        // The box is taken before its stub is looked for, so a box bit without a stub bit still
        // uses up a box and later boxes keep their positions.
        esEquBox* box = this->box(next++);
        const auto stub = std::find_if(stubs.begin(), stubs.end(), [bit](const Stub& s) { return s.bit == bit; });
        if (stub != stubs.end()) placed.push_back({(int)(stub - stubs.begin()), box});
    }
    // A lying ring's upper (lower) pair shares the larger reach of the two.
    int shareDown = 0, shareBottom = 0, shareUp = 0, shareTop = 0;
    for (auto& [index, box] : placed)
    {
        int link, base, top, bottom;
        LastLink(box, sheet, zoom, link, base, top, bottom);
        const int side = Side(stubs[(size_t)index].bit, upright);
        if (side == 0) shareDown = std::max(shareDown, box->Height() - base), shareBottom = std::max(shareBottom, bottom);
        if (side == 1) shareUp = std::max(shareUp, base), shareTop = std::max(shareTop, top);
    }
    for (auto& [index, box] : placed)
    {
        Stub& st = stubs[(size_t)index];
        int link, base, top, bottom;
        LastLink(box, sheet, zoom, link, base, top, bottom);
        const int side = Side(st.bit, upright);
        const int length = std::abs(st.outer.y - st.inner.y);
        if (side == 0)
        {
            const int below = upright ? box->Height() - base : shareDown, bt = upright ? bottom : shareBottom;
            // When the stub is too short to reach the link, the box rests on the ring end;
            // otherwise its link bottom lands on the outer end. Upright with length 20, Height 60,
            // base 30 and bottom 6: 20 < 30 - 6, so the box starts 60 above the inner end. With
            // base 45, 20 is not less than 15 - 6, and it starts 51 above the outer end.
            box->m_nY = length < below - bt ? st.inner.y - box->Height() : st.outer.y - (base + bt);
            box->m_nX = st.outer.x - link;
            // The stub is redrawn to this box's own link, not the shared one; in the first case
            // above it ends 24 above the inner end, inside the box.
            st.outer.y = box->m_nY + base + bottom;
        }
        else if (side == 1)
        {
            const int above = upright ? base : shareUp, tp = upright ? top : shareTop;
            // The mirror of the upper case: the box hangs from the ring end, or has its link top
            // at the outer end.
            box->m_nY = length < above - tp ? st.inner.y : st.outer.y - (base - tp);
            box->m_nX = st.outer.x - link;
            st.outer.y = box->m_nY + base - top;
        }
        else
        {
            box->m_nX = side == 2 ? st.outer.x - box->m_nWidth : st.outer.x;
            box->m_nY = st.outer.y + esTmplPart(h, 0.3f) - box->m_nAscent;
        }
    }
    // Nothing left of or above 0.
    int left = std::min(0, ringX), up = 0, right = width, low = ascent + descent;
    for (const Stub& st : stubs)
        left = std::min({left, st.outer.x, st.inner.x}), up = std::min({up, st.outer.y, st.inner.y});
    for (auto& [index, box] : placed)
    {
        left = std::min(left, box->m_nX), up = std::min(up, box->m_nY);
        right = std::max(right, box->m_nX + box->m_nWidth), low = std::max(low, box->m_nY + box->Height());
    }
    // Boxes that found no stub are shifted too, so the loop runs over the template's boxes and not
    // over placed.
    for (int i = 0; i < m_nBoxCount; i++) box(i)->m_nX -= left, box(i)->m_nY -= up;
    for (const Stub& st : stubs)
    {
        m_records.push_back({st.outer.x - left, st.outer.y - up});
        m_records.push_back({st.inner.x - left, st.inner.y - up});
    }
    m_nExtra = ringX - left;
    ascent -= up;
    // up is 0 or negative. With ascent 40, descent 20, up -10 and low 75, the ascent becomes 50
    // and the descent max(20, 75 + 10 - 50) = 35.
    descent = std::max(descent, low - up - ascent);
    m_abc.abcA = m_abc.abcC = 0;
    m_abc.abcB = (UINT)(right - left);
    // The ring's baseline before the alignment moves the template's.
    const int ringBase = ascent + esTmplPart(scaled, 0.16f);
    // Values not tested below leave the baseline alone. The box baselines are read after the shift
    // by up, so they share the origin of ascent.
    const int align = cell >> 12;
    int moved = ascent;
    if (upright)
    {
        if (align == 1) moved = ascent - esTmplPart(scaled, 0.23f);
        if (align == 2) moved = ascent + esTmplPart(scaled, 0.26f);
        if (align == 4 && m_nBoxCount > 0) moved = box(0)->m_nY + box(0)->m_nAscent;
        if (align >= 9 && m_nBoxCount > 0) moved = box(m_nBoxCount - 1)->m_nY + box(m_nBoxCount - 1)->m_nAscent;
    }
    else
    {
        if (align == 1 && m_nBoxCount > 0) moved = box(0)->m_nY + box(0)->m_nAscent;
        if (align == 2 && m_nBoxCount > 0) moved = box(m_nBoxCount - 1)->m_nY + box(m_nBoxCount - 1)->m_nAscent;
    }
    // The total height stays the same whatever baseline was chosen. With ascent 50, ringBase 57
    // and moved 40, the shift is 17, and the glyph is drawn at 40 + 17 = 57 from the top.
    m_nAscent = moved;
    m_nDescent = ascent + descent - moved;
    // Everything stays where it is from the top: the shift keeps the ring glyph's baseline.
    m_nShift = ringBase - moved;
}

void esTmplChem::DrawBenzene(esRender* render, esFont* font, int x, int y)
{
    const DWORD colour = render->GetFontColor(font);
    const float pen = (float)std::max(1, font->GetPenWidth());
    // The stubs come before the checks on graphics and cells, so they show even where no glyph can
    // be drawn.
    for (size_t i = 0; i + 1 < m_records.size(); i += 2)
        render->DrawLine(1, colour, pen, x + m_records[i].x, y + m_records[i].y, x + m_records[i + 1].x,
                         y + m_records[i + 1].y);
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!g || m_cells.empty()) return;
    LOGFONTW lf{};
    GetFormulaExtraFont(font, &lf);
    lf.lfHeight = -esTmplPart(font->GetFontHeight(), kRingScale);
    eg_graphics::egFont face(&lf);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    Gdiplus::Matrix identity;
    const WORD glyph = (WORD)((m_cells[0] & 0x0FFF) + 0xF000);
    // m_nAscent + m_nShift gives back the layout's ringBase, whatever the alignment did to the
    // ascent.
    const Gdiplus::PointF at((float)(x + m_nExtra), (float)(y + m_nAscent + m_nShift));
    g->DrawChars(&glyph, 1, &face, &brush, &at, &identity);
}

// Gives the subject the same stubs and ring that DrawBenzene paints. The objects made with new are
// handed to Add and not deleted here.
void esTmplChem::LoadBenzene(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    // Without a full pair of points neither a pen nor an empty path is added.
    if (m_records.size() >= 2)
    {
        subject->Add(page, new elfPen(font->m_crColor, (float)std::max(1, font->GetPenWidth()), 0), 1);
        auto* stubs = new elfPathGeometry(1);
        for (size_t i = 0; i + 1 < m_records.size(); i += 2)
            stubs->AddExLine(x + m_records[i].x, y + m_records[i].y, x + m_records[i + 1].x, y + m_records[i + 1].y);
        subject->Add(page, stubs, 1);
    }
    if (m_cells.empty()) return;
    LOGFONTW lf{};
    GetFormulaExtraFont(font, &lf);
    lf.lfHeight = -esTmplPart(font->GetFontHeight(), kRingScale);
    subject->Add(page, new elfFont(&lf), 1);
    const WORD glyph = (WORD)((m_cells[0] & 0x0FFF) + 0xF000);
    const float at[2] = {(float)(x + m_nExtra), (float)(y + m_nAscent + m_nShift)};
    auto* ring = new elfFixedText(&glyph, at, 1);
    ring->SetTextColor(font->m_crColor);
    subject->Add(page, ring, 1);
}
