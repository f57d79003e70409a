// Wrap regions and the free spaces of a line band.
#include "document/layout/esregion.h"

#include <algorithm>

namespace esregion_internal
{
// Where the edge (x0, y0)-(x1, y1), y0 <= y1, runs inside the band [t, b): its x range. 0 when it
// does not cross the band.
int EdgeInBand(POINT p0, POINT p1, int t, int b, int& lo, int& hi)
{
    // Outline edges run either way; the swap makes p0 the upper end, which the clipping relies on.
    if (p0.y > p1.y) std::swap(p0, p1);
    // The band is half open: an edge that ends on t, or lies flat on it, does not count, nor does
    // one that starts on b.
    if (t >= p1.y || p0.y >= b) return 0;
    int xa = p0.x;
    int xb = p1.x;
    // Only an edge that leaves the band is clipped, and dy cannot be 0 there. Edge (0, 0)-(100,
    // 200) in band 50 to 100 gives xa 25 and xb 50.
    if (p0.y != p1.y && !(t <= p0.y && p1.y <= b))
    {
        // 64-bit products: page coordinates times heights overflow 32 bits.
        const INT64 dx = (INT64)p1.x - p0.x;
        const INT64 dy = (INT64)p1.y - p0.y;
        if (p0.y < t) xa = (int)(p0.x + dx * (t - p0.y) / dy);
        if (b < p1.y) xb = (int)(p0.x + dx * (b - p0.y) / dy);
    }
    lo = std::min(xa, xb);
    hi = std::max(xa, xb);
    return 1;
}

int Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace esregion_internal

// ---------------------------------------------------------------- esRgn

esRgn::esRgn(const RECT& rect, WORD mode) : esRgn(rect.left, rect.top, rect.right, rect.bottom, mode) {}

esRgn::esRgn(LONG left, LONG top, LONG right, LONG bottom, WORD mode)
    : m_pPoints(nullptr), m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_wWrapMode(mode), m_wCount(0),
      m_pNext(nullptr)
{
}

// Two points or fewer leave a bounding box without an outline, which is then treated as a
// rectangle; no points leave it all zero.
esRgn::esRgn(const POINT* points, int n, WORD mode)
    : m_pPoints(nullptr), m_left(0), m_top(0), m_right(0), m_bottom(0), m_wWrapMode(mode), m_wCount(0), m_pNext(nullptr)
{
    if (!points || n <= 0) return;
    // The count is stored in 16 bits with room for the closing point.
    n = std::min(n, 0xFFFE);
    m_left = m_right = points[0].x;
    m_top = m_bottom = points[0].y;
    for (int i = 1; i < n; i++)
    {
        m_left = std::min(m_left, points[i].x);
        m_right = std::max(m_right, points[i].x);
        m_top = std::min(m_top, points[i].y);
        m_bottom = std::max(m_bottom, points[i].y);
    }
    if (n <= 2) return;
    // CutRegion walks neighbouring pairs, so the outline has to end where it began: three distinct
    // points are stored as four.
    const int closed = (points[n - 1].x != points[0].x || points[n - 1].y != points[0].y) ? 1 : 0;
    m_wCount = (WORD)(n + closed);
    m_pPoints = new POINT[m_wCount];
    std::copy(points, points + n, m_pPoints);
    if (closed) m_pPoints[n] = points[0];
}

// Copies the points into an array of its own, since each destructor frees one, and leaves the copy
// unlinked from any list.
esRgn::esRgn(const esRgn& other)
    : m_pPoints(nullptr), m_left(other.m_left), m_top(other.m_top), m_right(other.m_right), m_bottom(other.m_bottom),
      m_wWrapMode(other.m_wWrapMode), m_wCount(other.m_wCount), m_pNext(nullptr)
{
    if (other.m_pPoints)
    {
        m_pPoints = new POINT[m_wCount];
        std::copy(other.m_pPoints, other.m_pPoints + m_wCount, m_pPoints);
    }
}

esRgn::~esRgn() { delete[] m_pPoints; }

// Moves outline and box together. A list that already holds the region keeps its old m_rcBox.
void esRgn::Offset(int dx, int dy)
{
    for (int i = 0; i < m_wCount; i++)
    {
        m_pPoints[i].x += dx;
        m_pPoints[i].y += dy;
    }
    m_left += dx;
    m_right += dx;
    m_top += dy;
    m_bottom += dy;
}

// Gives the next y at which the free space may change. A box from 100 to 300 gives 100 for 50, 300
// for 150 and 400 for 400; an outline gives its nearest lower point, or y when none is left.
int esRgn::NextY(int y) const
{
    if (!m_pPoints) return y < m_top ? (int)m_top : std::max(y, (int)m_bottom);
    int next = y;
    for (int i = 0; i < m_wCount; i++)
        if (m_pPoints[i].y > y && (next == y || m_pPoints[i].y < next)) next = m_pPoints[i].y;
    return next;
}

// Compares bounding boxes, also for outlines, so a hit does not prove that the outline itself is
// touched.
int esRgn::IsIntersect(const RECT& rect) const { return esregion_internal::Overlaps(GetRect(), rect); }

// ---------------------------------------------------------------- esRegion

esRegion::esRegion() : m_rcBox{0, 0, 0, 0}, m_pFirst(nullptr), m_pLast(nullptr) {}

esRegion::~esRegion() { Clear(); }

// The list takes ownership and overwrites the region's link, so the region must not be in another
// list.
void esRegion::Add(esRgn* rgn)
{
    if (!rgn) return;
    rgn->m_pNext = nullptr;
    if (!m_pFirst)
    {
        m_pFirst = m_pLast = rgn;
        m_rcBox = rgn->GetRect();
        return;
    }
    m_pLast->m_pNext = rgn;
    m_pLast = rgn;
    m_rcBox.left = std::min(m_rcBox.left, rgn->m_left);
    m_rcBox.top = std::min(m_rcBox.top, rgn->m_top);
    m_rcBox.right = std::max(m_rcBox.right, rgn->m_right);
    m_rcBox.bottom = std::max(m_rcBox.bottom, rgn->m_bottom);
}

// Ownership passes to the caller. m_rcBox is not shrunk, so Clear resets it separately.
esRgn* esRegion::Take()
{
    esRgn* rgn = m_pFirst;
    if (!rgn) return nullptr;
    m_pFirst = rgn->m_pNext;
    if (!m_pFirst) m_pLast = nullptr;
    rgn->m_pNext = nullptr;
    return rgn;
}

void esRegion::Clear()
{
    while (esRgn* rgn = Take()) delete rgn;
    m_rcBox = RECT{0, 0, 0, 0};
}

int esRegion::EnumItems(const std::function<int(esRgn*)>& fn) const
{
    for (esRgn* rgn = m_pFirst; rgn;)
    {
        // The callable may not keep the region, but read the link first all the same.
        esRgn* next = rgn->m_pNext;
        if (fn(rgn)) return 1;
        rgn = next;
    }
    return 0;
}

// On a hit, rect receives the union of the hit regions' boxes, without the shifted probe; it is
// left alone when nothing is hit.
int esRegion::Combine(const esRgn* rgn, int dx, int dy, RECT* rect) const
{
    if (!rgn) return 0;
    RECT probe = rgn->GetRect();
    probe.left += dx;
    probe.right += dx;
    probe.top += dy;
    probe.bottom += dy;
    int found = 0;
    RECT u{0, 0, 0, 0};
    for (const esRgn* r = m_pFirst; r; r = r->m_pNext)
    {
        if (!r->IsIntersect(probe)) continue;
        if (!found)
            u = r->GetRect();
        else
        {
            u.left = std::min(u.left, r->m_left);
            u.top = std::min(u.top, r->m_top);
            u.right = std::max(u.right, r->m_right);
            u.bottom = std::max(u.bottom, r->m_bottom);
        }
        found = 1;
    }
    if (found && rect) *rect = u;
    return found;
}

// Rebuilds the list through Add, which keeps the order and recomputes the box. Add clears the
// link, so next is read first; a region ending exactly on y is deleted.
void esRegion::RemoveAbove(int y)
{
    esRgn* keep = m_pFirst;
    m_pFirst = m_pLast = nullptr;
    m_rcBox = RECT{0, 0, 0, 0};
    while (keep)
    {
        esRgn* next = keep->m_pNext;
        if (keep->m_bottom <= y)
            delete keep;
        else
            Add(keep);
        keep = next;
    }
}

// ---------------------------------------------------------------- esLineRegion

esLineRegion::esLineRegion() : m_bValid(0), m_bEntireSpace(1), m_nNextY(0), m_nCurSpace(-1) {}

void esLineRegion::ClearSpacing()
{
    m_spaces.clear();
    m_nCurSpace = -1;
    m_bValid = 0;
}

// Regions above y are deleted for good, so lines have to be started from top to bottom.
void esLineRegion::OnStartNewLine(int y)
{
    ClearSpacing();
    RemoveAbove(y);
}

int esLineRegion::CheckIntersect(const RECT* rect) const
{
    if (!rect) return 0;
    for (const esRgn* r = m_pFirst; r; r = r->m_pNext)
        if (r->IsIntersect(*rect)) return 1;
    return 0;
}

// Starts with the whole line as one space and cuts the intersecting regions out of it. Returns 1
// if a space is left; m_nNextY tells where to try next.
int esLineRegion::TackeSpace(const RECT* line)
{
    ClearSpacing();
    m_bEntireSpace = 1;
    if (!line) return 0;
    m_spaces.push_back(SPACE{(int)line->left, (int)line->right});
    int candidate = m_rcBox.bottom;
    int found = 0;
    // The band reaches 100 beyond the line, so that a cut to an end removes the space there.
    const int bandLeft = line->left - 100;
    const int bandRight = line->right + 100;
    for (const esRgn* r = m_pFirst; r; r = r->m_pNext)
    {
        if (!r->IsIntersect(*line)) continue;
        m_bEntireSpace = 0;
        if (r->IsBlocking())
        {
            // ClearSpacing leaves m_nNextY alone, so the blocking region's bottom survives for the
            // caller.
            m_nNextY = r->m_bottom;
            ClearSpacing();
            return 0;
        }
        const int ny = r->NextY(line->top);
        if (!found || ny < candidate) candidate = ny;
        found = 1;
        if (!m_spaces.empty()) CutRegion(r, bandLeft, bandRight, line->top, line->bottom);
    }
    m_bValid = 1;
    m_nCurSpace = m_spaces.empty() ? -1 : 0;
    m_nNextY = found ? candidate : line->top + 200;
    return m_spaces.empty() ? 0 : 1;
}

void esLineRegion::CutRegion(const esRgn* rgn, int bandLeft, int bandRight, int top, int bottom)
{
    const WORD mode = rgn->m_wWrapMode;
    if (rgn->m_pPoints)
    {
        int lo = 0, hi = 0, any = 0;
        for (int i = 0; i + 1 < rgn->m_wCount; i++)
        {
            int a = 0, b = 0;
            if (!esregion_internal::EdgeInBand(rgn->m_pPoints[i], rgn->m_pPoints[i + 1], top, bottom, a, b)) continue;
            lo = any ? std::min(lo, a) : a;
            hi = any ? std::max(hi, b) : b;
            any = 1;
        }
        if (!any) return;
        if (mode == 2)
            CutInterval(lo, bandRight);
        else if (mode == 3)
            CutInterval(bandLeft, hi);
        else
            CutInterval(lo, hi);
        return;
    }
    switch (mode)
    {
    case 0: CutInterval(bandLeft, bandRight); break;
    case 2: CutInterval(rgn->m_left, bandRight); break;
    case 3: CutInterval(bandLeft, rgn->m_right); break;
    case 4: CutInterval(rgn->m_left, rgn->m_right); break;
    default: break;
    }
}

// Each space is kept, split, shortened or dropped, with the left-to-right order intact: cutting
// 300 to 500 from 0 to 1000 leaves 0 to 300 and 500 to 1000.
void esLineRegion::CutInterval(int a, int b)
{
    std::vector<SPACE> out;
    out.reserve(m_spaces.size() + 1);
    for (const SPACE& s : m_spaces)
    {
        if (s.x1 >= b || a >= s.x2)
            out.push_back(s);
        else if (s.x1 < a && b < s.x2)
        {
            out.push_back(SPACE{s.x1, a});
            out.push_back(SPACE{b, s.x2});
        }
        else if (s.x1 < a)
            out.push_back(SPACE{s.x1, a});
        else if (b < s.x2)
            out.push_back(SPACE{b, s.x2});
    }
    m_spaces.swap(out);
}

// Begins at the current space. The one fn accepts becomes current, so GetNextSpace goes on behind
// it; if none is accepted, both return 0 until TackeSpace finds spaces again.
int esLineRegion::EnumSpace(const std::function<int(int first, int x, int width)>& fn)
{
    if (!m_bValid || m_nCurSpace < 0) return 0;
    for (int i = m_nCurSpace; i < (int)m_spaces.size(); i++)
    {
        const SPACE& s = m_spaces[i];
        if (fn(i == 0 ? 1 : 0, s.x1, s.x2 - s.x1))
        {
            m_nCurSpace = i;
            return 1;
        }
    }
    m_nCurSpace = -1;
    return 0;
}

int esLineRegion::GetNextSpace(int& x, LONG& width)
{
    if (!m_bValid || m_nCurSpace < 0) return 0;
    if (m_nCurSpace + 1 >= (int)m_spaces.size())
    {
        ClearSpacing();
        return 0;
    }
    m_nCurSpace++;
    x = m_spaces[m_nCurSpace].x1;
    width = m_spaces[m_nCurSpace].x2 - m_spaces[m_nCurSpace].x1;
    return 1;
}
