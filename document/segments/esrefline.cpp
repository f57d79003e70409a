// The guide lines' stored form.
#include "document/segments/esrefline.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/brushes/esscriber.h"
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/geometry/essnapmanager.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"

namespace
{
// From this version the option word and origin are stored as they lie.
const DWORD kVerRefLineOption = 0x0107000D;
// Files before this one keep no option at all.
const DWORD kVerRefLineOldOption = 0x01060509;
} // namespace

// Grid style that the constructor puts into bits 4-5 of each new object's option word. Only the
// low two bits count: 1 gives 0x10, and 5 would give 0x10 as well.
int esRefLine::m_def_grid_state = 1;

namespace
{
// Old files: bits 6-7 keep the axis directions, bits 0-3 the origin kind (0 to 7).
DWORD OldOptionWord(DWORD option, WORD flags)
{
    // The mask 0xCF clears bits 0-3, 6 and 7, so the grid style, the mode and the arrows bit
    // survive while kind and directions come from flags. Bit 3 ends up clear, as only three bits
    // of the kind are taken. Example: option 0x10010 with flags 0x45 gives 0x10010 | 0x40 | 5 =
    // 0x10055.
    return (option & ~(DWORD)0xCF) | (flags & 0xC0) | (flags & 7);
}
} // namespace

// The result is not stored, so a corner or centre origin follows the page size at each call. Only
// the custom kind, or a missing page, yields m_ptOrigin as it stands.
Gdiplus::PointF esRefLine::GetCurrentOrigin(esDocPage* page) const
{
    const DWORD kind = m_dwOption & ES_REFLINE_ORIGIN_KIND;
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    // The custom point already lies in the canvas's coordinates, so it leaves before the
    // ToInternal step below, which would convert it a second time.
    if (kind == ES_REFLINE_ORG_CUSTOM || !page) return m_ptOrigin;
    Gdiplus::PointF pt(0, 0);
    // A page without a master page counts as 0 by 0: every kind then falls on (0, 0) before the
    // conversion.
    const SIZE size = master ? master->GetPageClientSize() : SIZE{0, 0};
    const float w = (float)size.cx, h = (float)size.cy;
    switch (kind)
    {
    case ES_REFLINE_ORG_TOPRIGHT: pt = Gdiplus::PointF(w, 0); break;
    case ES_REFLINE_ORG_BOTTOMLEFT: pt = Gdiplus::PointF(0, h); break;
    case ES_REFLINE_ORG_BOTTOMRIGHT: pt = Gdiplus::PointF(w, h); break;
    case ES_REFLINE_ORG_CENTRE: pt = Gdiplus::PointF(w / 2, h / 2); break;
    // The top-left kind and unknown kinds keep the (0, 0) set above.
    default: break;
    }
    // The corner was worked out in page coordinates; a free-standing object has no canvas to
    // convert with and returns it unchanged.
    if (m_pCanvas) m_pCanvas->ToInternal(&pt, 1);
    return pt;
}

void esRefLine::DrawRefline(esRender* render, DWORD colour, WORD dash)
{
    // Leaving before GetGraphics and GetGpp means an object without lines costs nothing per
    // repaint.
    if (!render || (m_horz.empty() && m_vert.empty())) return;
    eg_graphics::egGraphics* graphics = render->GetGraphics(0);
    Gdiplus::RectF clip;
    // The clip gives each line its two ends, so a line spans what is visible and needs no page
    // size. Without a clip there is nothing to draw across.
    if (!graphics || !graphics->GetVisibleClipBounds(&clip)) return;
    Gdiplus::Graphics* g = render->GetGpp(0);
    if (!g) return;
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    Gdiplus::Pen pen(Gdiplus::Color((Gdiplus::ARGB)colour), 1);
    // Dash 1 to 4: the line dialogs' patterns 1, 3, 7 and 12.
    static const int kPatterns[4] = {1, 3, 7, 12};
    // The dash number is 1-based and the table 0-based: dash 3 reads kPatterns[2], which is 7. If
    // no pattern comes back, the pen stays solid.
    if (dash >= 1 && dash <= 4)
    {
        int count = 0;
        if (const float* pattern = esScriber::GetPenDash(kPatterns[dash - 1], count); pattern && count > 0)
            pen.SetDashPattern(pattern, count);
    }
    for (int y : m_horz)
        g->DrawLine(&pen, clip.X, (float)y + 1, clip.X + clip.Width, (float)y + 1);
    for (int x : m_vert)
        g->DrawLine(&pen, (float)x + 1, clip.Y, (float)x + 1, clip.Y + clip.Height);
    // Pairs with GetGpp above. An early return added between the two has to release g as well.
    render->ReleaseGpp(g);
}

// Sets the origin and merges the flag word as Serialize does for the older layout, but from values
// the caller has already read. Nothing is recorded for undo.
void esRefLine::SetCoorInfo_forOld(POINT origin, WORD flags)
{
    m_ptOrigin.X = (float)origin.x;
    m_ptOrigin.Y = (float)origin.y;
    m_dwOption = OldOptionWord(m_dwOption, flags);
}

// Both directions must keep the same field order, since the record carries no tags. Loading
// collects everything in locals and assigns the members at the end, so an exception from a read or
// an allocation leaves the object untouched.
void esRefLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_dwOption);
        ar.WriteFloat(m_ptOrigin.X);
        ar.WriteFloat(m_ptOrigin.Y);
        // Both counts precede all positions, so the reader can check them before it allocates.
        // Sixteen bits are enough for ES_REFLINE_MAX_LINES.
        ar.WriteWord((WORD)m_horz.size());
        ar.WriteWord((WORD)m_vert.size());
        for (int y : m_horz) ar.WriteInt32(y);
        for (int x : m_vert) ar.WriteInt32(x);
        return;
    }
    const DWORD version = esStyleSheet::version(sheet);
    // The locals start from the present values, because files older than kVerRefLineOldOption hold
    // neither field and then keep what the object already has.
    DWORD option = m_dwOption;
    Gdiplus::PointF origin = m_ptOrigin;
    // Without a style sheet there is no version to go by, and the current layout is assumed.
    if (!sheet || version >= kVerRefLineOption)
    {
        option = ar.ReadDWord();
        origin.X = ar.ReadFloat();
        origin.Y = ar.ReadFloat();
        // A damaged origin (not a number, infinite) places no line and equals no origin, not
        // even itself: it reads as the origin of the page.
        if (!std::isfinite(origin.X)) origin.X = 0;
        if (!std::isfinite(origin.Y)) origin.Y = 0;
    }
    else if (version >= kVerRefLineOldOption)
    {
        // The older layout is one flag byte and two 32-bit integers, nine bytes in place of the
        // twelve of the current one.
        const BYTE flags = ar.ReadByte();
        POINT old;
        old.x = ar.ReadInt32();
        old.y = ar.ReadInt32();
        origin = Gdiplus::PointF((float)old.x, (float)old.y);
        option = OldOptionWord(option, flags);
    }
    // A braced list is evaluated from left to right, so the horizontal count is read first, as it
    // was written. Read as short, a stored 0xFFFF becomes -1 and is refused below.
    const short counts[2] = {(short)ar.ReadWord(), (short)ar.ReadWord()};
    // A count no editing can make is a damaged file.
    for (short n : counts)
        if (n < 0 || (size_t)n > ES_REFLINE_MAX_LINES) zApiThrowMemoryException();
    std::vector<int> lines[2];
    for (int d = 0; d < 2; ++d)
    {
        // The count was checked above, so a damaged file cannot ask for more than 4095 entries
        // here.
        lines[d].reserve((size_t)counts[d]);
        for (int i = 0; i < counts[d]; i++) lines[d].push_back(ar.ReadInt32());
    }
    // Only a whole record changes the lines.
    m_dwOption = option;
    m_ptOrigin = origin;
    m_horz = std::move(lines[0]);
    m_vert = std::move(lines[1]);
}

// Positions are compared in order, so the same lines added in another sequence count as different.
// The canvas and the second-origin switch take no part.
int esRefLine::IsEqual(const esRefLine* other) const
{
    return other && m_dwOption == other->m_dwOption && m_ptOrigin.X == other->m_ptOrigin.X &&
           m_ptOrigin.Y == other->m_ptOrigin.Y && m_horz == other->m_horz && m_vert == other->m_vert;
}

int esRefLine::HitTestRefline(POINT& pt, int& horizontal, int& index, int tol) const
{
    // Works on a copy converted to the canvas's coordinates, where the line positions lie. pt
    // itself is written only after a hit.
    Gdiplus::Point p(pt.x, pt.y);
    if (m_pCanvas) m_pCanvas->ToInternal(&p, 1);
    // Distances in 64 bits: a line far out of the page never overflows the comparison.
    long long best = (long long)tol + 1;
    int bestHorz = 0, bestIndex = -1;
    // Horizontal lines go first, and the comparison below is strict, so a vertical line at the
    // same distance does not replace a horizontal one.
    for (int h = 1; h >= 0; --h)
    {
        const std::vector<int>& lines = h ? m_horz : m_vert;
        const long long at = h ? p.Y : p.X;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const long long d = std::llabs((long long)lines[i] - at);
            if (d <= tol && d < best)
            {
                best = d;
                bestHorz = h;
                bestIndex = (int)i;
            }
        }
    }
    // The loop also notes a line exactly tol away, and this test drops it: with tol 5 a distance
    // of 4 hits and 5 does not. With tol 0 nothing hits.
    if (bestIndex < 0 || best >= tol) return 0;
    horizontal = bestHorz;
    index = bestIndex;
    // Only the coordinate across the line is changed; the point keeps its place along it.
    if (bestHorz)
        p.Y = m_horz[(size_t)bestIndex];
    else
        p.X = m_vert[(size_t)bestIndex];
    if (m_pCanvas) m_pCanvas->ToExternal(&p, 1);
    pt = POINT{p.X, p.Y};
    return 1;
}

int esRefLine::HitTestSnap(const RECT* rect, POINT& delta, int tol) const
{
    if (!rect) return 0;
    int result = 0;
    // Leaves the signed way from the edge to the line in out and reports a hit. The last matching
    // line in the vector wins, not the nearest, and out stays untouched without a match.
    auto pull = [tol](const std::vector<int>& lines, LONG edge, LONG& out) {
        int hit = 0;
        for (const int line : lines)
            if (std::llabs((long long)line - edge) <= tol)
            {
                out = (LONG)((long long)line - edge);
                hit = 1;
            }
        return hit;
    };
    // Top and bottom share delta.y, so the bottom edge has the last word. With edges 100 and 200,
    // lines at 103 and 198 and tol 5, the top gives 3, then the bottom replaces it with -2.
    if (pull(m_horz, rect->top, delta.y)) result |= 2;
    if (pull(m_horz, rect->bottom, delta.y)) result |= 2;
    if (pull(m_vert, rect->left, delta.x)) result |= 1;
    if (pull(m_vert, rect->right, delta.x)) result |= 1;
    return result;
}

// Compares each line with up to three reference positions of the rectangle. One line can be
// offered more than once, when several of them lie within reach.
void esRefLine::LoadRefLines(esSnapManager* snap, const RECT* rect, int tol) const
{
    if (!snap || !rect) return;
    for (int h = 1; h >= 0; --h)
    {
        const std::vector<int>& lines = h ? m_horz : m_vert;
        if (lines.empty()) continue;
        const long long lo = h ? rect->top : rect->left, hi = h ? rect->bottom : rect->right;
        long long refs[3] = {lo, 0, 0};
        int n = 1;
        // A rectangle without extent in this direction has one edge position, which is offered
        // once. Otherwise n grows and the next free slot is used.
        if (hi != lo) refs[n++] = hi;
        // The middle counts only when the extent exceeds tol. For edges 10 and 50 with tol 5 the
        // references are 10, 50 and 30. The sum is taken in 64 bits and cannot overflow.
        if (hi - lo > tol) refs[n++] = (lo + hi) / 2;
        for (const int line : lines)
            for (int i = 0; i < n; ++i)
            {
                const long long d = std::llabs((long long)line - refs[i]);
                // Horizontal lines are taken at exactly tol, vertical ones only nearer.
                if (h ? d > tol : d >= tol) continue;
                // The second argument is the signed way from the reference to the line: a line at
                // 33 and a middle at 30 give 3.
                snap->AddRefLine(line, (long)(line - refs[i]), rect, h);
            }
    }
}

void esRefLine::RecordData(esUndo* undo, WORD code, const void* data, int size) const
{
    // The canvas owns the record: the history finds its guide lines through it.
    if (!undo || !m_pCanvas) return;
    // The record gets a malloc'ed copy, since callers pass addresses of local variables that are
    // gone once they return. The block is handed to the history and not freed here.
    void* block = size > 0 ? malloc((size_t)size) : nullptr;
    if (size > 0 && !block) return;
    if (size > 0) memcpy(block, data, (size_t)size);
    undo->Rec_Data(m_pCanvas, code, block, size);
}

// The position is not checked against the other lines, so a move can put two lines on the same
// spot, unlike AddNew.
int esRefLine::SetAt(int horizontal, int index, int position, esUndo* undo)
{
    std::vector<int>& lines = horizontal ? m_horz : m_vert;
    if (index < 0 || (size_t)index >= lines.size() || lines[(size_t)index] == position) return 0;
    // The old position has to be copied before the assignment below; Undata later swaps it with
    // the current one.
    const int32_t record[2] = {index, lines[(size_t)index]};
    RecordData(undo, horizontal ? ES_UNDO_REFLINE_POS_H : ES_UNDO_REFLINE_POS_V, record, (int)sizeof record);
    lines[(size_t)index] = position;
    return 1;
}

// A new line goes to the end, so the indexes held by earlier undo records stay valid.
int esRefLine::AddNew(int horizontal, int position, esUndo* undo)
{
    std::vector<int>& lines = horizontal ? m_horz : m_vert;
    if (lines.size() >= ES_REFLINE_MAX_LINES) return 0;
    for (int at : lines)
        if (at == position) return 0;
    lines.push_back(position);
    // The limit of 4095 lines, checked above, keeps the last index within a WORD.
    const WORD index = (WORD)(lines.size() - 1);
    RecordData(undo, horizontal ? ES_UNDO_REFLINE_ADD_H : ES_UNDO_REFLINE_ADD_V, &index, (int)sizeof index);
    return 1;
}

// Later lines move down by one index. The record holds the old index, so that undo can put the
// line back in the same place through InsertAt.
int esRefLine::RemoveAt(int horizontal, int index, esUndo* undo)
{
    std::vector<int>& lines = horizontal ? m_horz : m_vert;
    if (index < 0 || (size_t)index >= lines.size()) return 0;
    const int32_t record[2] = {index, lines[(size_t)index]};
    RecordData(undo, horizontal ? ES_UNDO_REFLINE_REMOVE_H : ES_UNDO_REFLINE_REMOVE_V, record, (int)sizeof record);
    lines.erase(lines.begin() + index);
    // erase keeps the capacity; swapping with a temporary gives the memory back once the last line
    // has gone.
    if (lines.empty()) std::vector<int>().swap(lines);
    return 1;
}

// Records nothing, because it serves Undata, which turns the record round itself. An index equal
// to the count appends.
int esRefLine::InsertAt(int horizontal, int index, int position)
{
    std::vector<int>& lines = horizontal ? m_horz : m_vert;
    if (index < 0 || (size_t)index > lines.size() || lines.size() >= ES_REFLINE_MAX_LINES) return 0;
    lines.insert(lines.begin() + index, position);
    return 1;
}

// The caller owns the malloc'ed block. Clear hands it to the history, and Undata returns it as the
// reverse of a re-clear.
BYTE* esRefLine::MakeClearBlock(int& size) const
{
    // The two WORD counts take the room of one int, hence the + 1. Two horizontal lines and one
    // vertical line give 4 * (2 + 1 + 1) = 16 bytes.
    size = (int)(4 * (m_horz.size() + m_vert.size() + 1));
    BYTE* block = static_cast<BYTE*>(malloc((size_t)size));
    if (!block) zApiThrowMemoryException();
    const WORD counts[2] = {(WORD)m_horz.size(), (WORD)m_vert.size()};
    memcpy(block, counts, sizeof counts);
    BYTE* at = block + sizeof counts;
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!m_horz.empty()) memcpy(at, m_horz.data(), m_horz.size() * sizeof(int));
    at += m_horz.size() * sizeof(int);
    if (!m_vert.empty()) memcpy(at, m_vert.data(), m_vert.size() * sizeof(int));
    return block;
}

void esRefLine::Clear(esUndo* undo)
{
    if (undo && m_pCanvas)
    {
        int size = 0;
        // The block must be made while the lines still exist. If memory runs out, the exception
        // leaves them in place.
        BYTE* block = MakeClearBlock(size);
        undo->Rec_Data(m_pCanvas, ES_UNDO_REFLINE_CLEAR, block, size);
    }
    // Swapping releases the storage too, which clear() would not.
    std::vector<int>().swap(m_horz);
    std::vector<int>().swap(m_vert);
}

// The one-argument DWORD overload only stores the option word; this one also sets the origin and
// makes the change undoable.
void esRefLine::SetRefLine(const tag_REFLINE_OPTION& option)
{
    tag_REFLINE_OPTION now;
    GetRefLine(now);
    // The struct is three 4-byte fields without padding, so a byte comparison is exact. Unchanged
    // values leave no record behind.
    if (memcmp(&now, &option, sizeof now) == 0) return;
    // now still holds the values from before the change, and those are what undo has to bring
    // back.
    RecordData(esObject::GetUndo(), ES_UNDO_REFLINE_OPTION, &now, (int)sizeof now);
    m_dwOption = option.dwFlags;
    m_ptOrigin = Gdiplus::PointF(option.xOrigin, option.yOrigin);
}
