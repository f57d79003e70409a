// The chemistry template's mapping kind: sets side by side with their lines on shared rows,
// each set in its frame (rectangle, stadium or ellipse), the links between sets one line a
// shared row with the label above, drawn from header-led records.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmplchem_internal.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfscene.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

using namespace estmplchem_shared;

namespace estmplchem_mapping
{
// The one cap code for either end of a link; the drawn and the scene version both use it, so their
// heads agree.
constexpr WORD kMapArrowHead = 772;

int Lines(const esEquBox* box)
{
    return (int)box->GetLineCount();
}

// The frame's width and its margin above and below the box, by shape.
void FrameSize(int shape, int w, int h, int fh, int& width, int& margin)
{
    // Shape 0 keeps these values, a frame as wide as the box with no margin.
    width = w;
    margin = 0;
    if (shape == 1)
    {
        width = w + esTmplPart(fh, 2.5f);
        margin = esTmplPart(fh, 0.6f);
    }
    else if (shape == 2)
    {
        // The width is the diagonal of a rectangle wide by wide / 2. With w 60 and fh 20, wide is
        // 100 and width 111, so the margin starts as max(20, (111 - 50) / 2) = 30. A box 40 high
        // would then give 100, less than 111, and the last step raises the margin to 36 for a
        // height of 112. The half circles at the ends need that height, or the sides between them
        // would run backwards.
        const double wide = w + 2 * fh;
        width = (int)std::sqrt(wide * wide + (wide / 2) * (wide / 2));
        margin = std::max(fh, (width - (int)wide / 2) / 2);
        // A stadium is at least as tall as it is wide.
        if (h + 2 * margin < width) margin = (width - h + 1) / 2;
    }
    else if (shape == 3)
    {
        // An ellipse through the corners of a rectangle with its proportions has axes root 2 times
        // the sides. With w 60, fh 20 and h 50, wide and D are 100, G is 141 and width 141; the
        // height would be 70, a margin of 10, which the floor of one font height raises to 20. The
        // tests on D avoid a division by zero.
        const int wide = w + 2 * fh, D = std::max(h, wide);
        const double G = std::floor(std::sqrt(2.0 * D * D));
        width = D > 0 ? (int)(G * wide / D) : wide;
        margin = std::max(fh, (D > 0 ? (int)(G * h / D) - h : 0) / 2);
    }
}
} // namespace estmplchem_mapping

using namespace estmplchem_mapping;

// Works vertically first and horizontally second: boxes are dealt to sets and labels, rows get
// common baselines, then frames and links are recorded from the settled positions. A record is
// three points: a header, then position and size for a frame or both ends for a link. DrawMapping
// and LoadMapping read them in this form.
void esTmplChem::LayoutMapping(esFontSheet* sheet, float zoom)
{
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int e = esTmplPart(fh, 0.2f), a = esTmplPart(fh, 0.3f);
    m_nExtraMetric = e;
    // Box 0 the first set; each cell its label (bit 0) and then its set.
    std::vector<int> sets{0}, labels;
    int next = 1;
    for (WORD cell : m_cells)
    {
        // Boxes are dealt in order: cells with bit 0 set and then clear, over four boxes, give
        // sets 0, 2, 3 and labels 1, -1. When the boxes run out, the remaining entries are -1 and
        // later loops skip them or stop.
        labels.push_back((cell & 1) && next < m_nBoxCount ? next++ : -1);
        sets.push_back(next < m_nBoxCount ? next++ : -1);
    }
    if (m_nBoxCount == 0) return;
    int S = 0, n = 0;
    for (int s : sets)
        if (s >= 0) S = std::max(S, Lines(box(s)));
    n = S;
    for (int l : labels)
        if (l >= 0) n = std::max(n, Lines(box(l)));
    // Every box's lines have their row, however many a damaged file gives it.
    int rows = 1;
    // Boxes that no cell claimed count here too. The arrays go out as bare pointers, so their size
    // is the only bound on the rows written.
    for (int i = 0; i < m_nBoxCount; i++) rows = std::max(rows, Lines(box(i)));
    std::vector<int> asc((size_t)rows, 0), desc((size_t)rows, 0);
    for (int s : sets)
        if (s >= 0) box(s)->GetAscAndDescs(asc.data(), desc.data(), 0);
    // Taken from the sets alone, before the labels join the ascents. Set rows get a full font
    // height between them, label rows only have to fit: need 30, fh 20 and need2 44 give a pitch
    // of 50, while need2 55 gives 55.
    int need = 0;
    for (int i = 1; i < S; i++) need = std::max(need, asc[(size_t)i] + desc[(size_t)i - 1]);
    for (int l : labels)
        if (l >= 0) box(l)->GetAscAndDescs(asc.data(), nullptr, a);
    int need2 = 0;
    for (int i = 1; i < S; i++) need2 = std::max(need2, asc[(size_t)i] + desc[(size_t)i - 1]);
    const int pitch = std::max(need + fh, need2);
    std::vector<int> base((size_t)rows, 0);
    // Rows that hold a set are evenly spaced by the pitch. Rows from S on hold only label lines
    // and follow by their own ascent.
    for (int i = 0; i < n; i++)
        base[(size_t)i] = i == 0 ? asc[0] : i < S ? base[(size_t)i - 1] + pitch : base[(size_t)i - 1] + asc[(size_t)i];
    for (int s : sets)
        if (s >= 0) box(s)->SetLinePosY(base.data(), 1, 0);
    for (int l : labels)
        if (l >= 0) box(l)->SetLinePosY(base.data(), 0, -(fh / 2));
    // Left to right: each set in its frame, a label slot before every further set.
    int x = e, frameTop = INT_MAX, frameBottom = INT_MIN;
    // Bits 4 and 5 choose the frame and bits 8 to 11 its dash, kept in the same place in the
    // header. The box is centred in its frame and x moves on by the frame's width, so calls must
    // come in left to right order.
    auto place = [&](esEquBox* b, WORD bits) {
        const int shape = (bits >> 4) & 3;
        int width = b->m_nWidth, margin = 0;
        if (shape) FrameSize(shape, b->m_nWidth, b->Height(), fh, width, margin);
        b->m_nX = x + (width - b->m_nWidth) / 2;
        if (shape)
        {
            const int top = b->m_nY - margin, height = b->Height() + 2 * margin;
            m_records.push_back({(bits & 0x0F00) | shape, 2});
            m_records.push_back({x, top});
            m_records.push_back({width, height});
            frameTop = std::min(frameTop, top);
            frameBottom = std::max(frameBottom, top + height);
        }
        x += width;
    };
    place(box(0), m_wStyle);
    // The first set without a box ends the row; a label that took the last box has no set after it
    // and gets no slot.
    for (size_t k = 0; k < m_cells.size() && sets[k + 1] >= 0; k++)
    {
        const WORD cell = m_cells[k];
        esEquBox* label = labels[k] >= 0 ? box(labels[k]) : nullptr;
        // The label has a font height free on either side, and the slot is at least four font
        // heights: with fh 20 a label 30 wide gets 80, one 70 wide gets 110.
        const int slot = label ? std::max(label->m_nWidth + 2 * fh, 4 * fh) : 4 * fh;
        if (label) label->m_nX = x + (slot - label->m_nWidth) / 2;
        esEquBox* prev = box(sets[k]);
        esEquBox* set = box(sets[k + 1]);
        x += slot;
        place(set, cell);
        // The top four bits hold the link kind plus one, 0 meaning no link. Kind 6, stored as 7,
        // has caps 2 and dash 3, giving the header 0x20300; its low four bits stay 0, which is
        // what marks a link to the readers.
        if (!(cell >> 12)) continue;
        const int v = (cell >> 12) - 1;
        static const int kCaps[] = {0, 1, 2, 3};
        const int header = (kCaps[v & 3] << 16) | (v > 3 ? 0x300 : 0);
        int row = 0;
        esEQLine* line = dynamic_cast<esEQLine*>(prev->GetFirst());
        // The shorter set limits the links, so both ends have a line. The height comes from the
        // left set's line, raised from its baseline by a.
        for (; line && row < std::min(Lines(prev), Lines(set)); row++, line = dynamic_cast<esEQLine*>(line->m_pNext))
        {
            const int y = prev->m_nY + line->m_nY + line->m_nAscent - a;
            m_records.push_back({header, 2});
            // The ends are measured from the boxes, not from their frames, so a link runs through
            // the frame's edge up to the text.
            m_records.push_back({prev->m_nX + prev->m_nWidth + e, y});
            m_records.push_back({set->m_nX - e, y});
        }
    }
    if (frameTop != INT_MAX && frameTop < 0)
    {
        m_nShift = -frameTop;
        // Only the boxes move. The records keep their unshifted heights, and both readers add
        // m_nShift to them; shifting the records here as well would move them twice.
        for (int i = 0; i < m_nBoxCount; i++) box(i)->m_nY += m_nShift;
    }
    const int height = std::max(base[(size_t)std::max(S - 1, 0)] + desc[(size_t)std::max(n - 1, 0)] + m_nShift,
                                frameBottom == INT_MIN ? 0 : frameBottom + m_nShift);
    // The baseline lies a below the middle, so the template's middle meets the axis of the line:
    // height 100 and a 6 give ascent 56 and descent 44.
    m_nAscent = height / 2 + a;
    m_nDescent = height - m_nAscent;
    m_abc.abcA = m_abc.abcC = 0;
    m_abc.abcB = (UINT)(x + e);
}

void esTmplChem::DrawMapping(esRender* render, esFont* font, int x, int y)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    eg_graphics::egPen pen(render->GetFontColor(font), (float)std::max(1, font->GetPenWidth()));
    y += m_nShift;
    // Records are read in threes, as LayoutMapping wrote them; an incomplete group at the end is
    // passed over.
    for (size_t i = 0; i + 2 < m_records.size(); i += 3)
    {
        const int header = m_records[i].x, shape = header & 0x0F;
        const POINT p = {x + m_records[i + 1].x, y + m_records[i + 1].y}, q = m_records[i + 2];
        // One pen serves all records, so the dash is set again for each, solid ones included.
        esScriber::SetPenDash(&pen, (header >> 8) & 0x0F);
        if (shape == 0)
        {
            const int caps = header >> 16;
            esScriber::DrawLine(render, &pen, p, POINT{x + q.x, y + q.y}, (caps & 2) ? kMapArrowHead : 0,
                                (caps & 1) ? kMapArrowHead : 0, 0);
            continue;
        }
        eg_graphics::egGraphics* gm = render->GetGraphics(shape == 1 ? 1 : 3);
        if (!gm) continue;
        if (shape == 1)
            gm->DrawRectangle(&pen, p.x, p.y, q.x, q.y);
        else if (shape == 3)
            gm->DrawEllipse(&pen, p.x, p.y, q.x, q.y);
        else
        {
            // The stadium: half circles of the frame's width at the top and the bottom.
            eg_graphics::egPath path;
            const float w = (float)q.x, h = (float)q.y;
            // The arc runs from the left over the top to the right, where the side line starts;
            // the second arc returns to the left, and closing the figure draws the left side.
            path.AddArc((float)p.x, (float)p.y, w, w, 180.0f, 180.0f);
            path.AddLine((float)p.x + w, (float)p.y + w / 2, (float)p.x + w, (float)p.y + h - w / 2);
            path.AddArc((float)p.x, (float)p.y + h - w, w, w, 0.0f, 180.0f);
            path.CloseFigure();
            gm->DrawPath(&pen, &path);
        }
    }
}

// Walks the records just as DrawMapping does but builds scene objects, so a change to the record
// form must be made in both. The font must not be null.
void esTmplChem::LoadMapping(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    const int width = std::max(1, font->GetPenWidth());
    y += m_nShift;
    for (size_t i = 0; i + 2 < m_records.size(); i += 3)
    {
        const int header = m_records[i].x, shape = header & 0x0F;
        const POINT p = {x + m_records[i + 1].x, y + m_records[i + 1].y}, q = m_records[i + 2];
        // Each record adds its own pen ahead of its geometry.
        subject->Add(page, new elfPen(font->m_crColor, (float)width, (header >> 8) & 0x0F), 1);
        if (shape == 0)
        {
            const int caps = header >> 16;
            auto* line = new elfPathGeometry(1);
            esScriber::LoadLine(line, width, p, POINT{x + q.x, y + q.y}, (caps & 2) ? kMapArrowHead : 0,
                                (caps & 1) ? kMapArrowHead : 0, 0);
            subject->Add(page, line, 1);
            continue;
        }
        // Frame records hold a size, while the rectangle wants its right and bottom edges.
        const RECT rc{p.x, p.y, p.x + q.x, p.y + q.y};
        if (shape == 1 || shape == 3)
        {
            auto* frame = new elfSimpleGeometry(1);
            if (shape == 1)
                frame->AddRectangle(&rc);
            else
                frame->AddEllipse(&rc);
            subject->Add(page, frame, 1);
            continue;
        }
        // The stadium: the half circles as Bezier quarters, joined by the two sides.
        auto* stadium = new elfPathGeometry(1);
        const int w = q.x, h = q.y, r = w / 2;
        // 0.5523 is the usual control distance for a quarter circle drawn as a cubic Bezier: w 112
        // gives r 56 and k 30. Each piece starts where the one before ended, clockwise from the
        // left.
        const int k = (int)(r * 0.5523f);
        const int cx = p.x + r, top = p.y + r, bottom = p.y + h - r;
        stadium->AddExBezier(p.x, top, p.x, top - k, cx - k, p.y, cx, p.y);
        stadium->AddExBezier(cx, p.y, cx + k, p.y, p.x + w, top - k, p.x + w, top);
        stadium->AddExLine(p.x + w, top, p.x + w, bottom);
        stadium->AddExBezier(p.x + w, bottom, p.x + w, bottom + k, cx + k, p.y + h, cx, p.y + h);
        stadium->AddExBezier(cx, p.y + h, cx - k, p.y + h, p.x, bottom + k, p.x, bottom);
        stadium->AddExLine(p.x, bottom, p.x, top);
        subject->Add(page, stadium, 1);
    }
}
