// The snap cycle: candidates, object targets, crossings, alignment, grid and construction items.
#include "document/geometry/essnapmanager.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "base/zchain.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapobj.h"
#include "graphics/render/gdc.h"

using Gdiplus::PointF;

// Finds the point that a pointer position snaps to. The mode is set first, as it fills m_dwFlags,
// which Initialize and the queries read; Initialize then stores the matrices and pointer,
// OnBeginSnap empties the last cycle, the host offers points, lines and curves, and OnEndSnap
// settles the result. The leading candidate lives in m_ptSnap, m_dBestDist and m_nOutPointType,
// where type 0 means that nothing has won yet and lets the fallbacks run. Marks, object targets,
// alignment lines and saved items are chains owned by the manager; saved items outlast a cycle so
// that a construction can span several.
DWORD esSnapManager::m_dwSnapOption = 0x0FFFFFFE;
long esSnapManager::m_lParam = 4000;

namespace snapcycle
{
PointF ToF(POINT p)
{
    return PointF((float)p.x, (float)p.y);
}

POINT Rounded(PointF p)
{
    return ptftopt(p);
}

// The offset an alignment line carries; 0 for the grid's temporary lines.
LONG OffsetOf(const esSnapObj* line)
{
    return line->Is(ES_SNAP_KIND_REFLINE, ES_SNAP_KIND_SIDELINE) ? static_cast<const esSnapRefLine*>(line)->value : 0;
}
} // namespace snapcycle

using namespace snapcycle;

// ------------------------------------------------------------------------------ the pointer

void esBaseSnapManager::SetPointer(POINT pt)
{
    m_ptPointer = pt;
    on_matrix_change();
}

void esBaseSnapManager::on_matrix_change()
{
    // m_ptInner is the pointer in the coordinates of the current transform, which CheckRect
    // compares with untransformed rectangles. It has to be refreshed whenever the transform
    // changes.
    m_ptInner = m_ptPointer;
    if (!IsIdentity()) m_ptInner = invert_point(zPoint(m_ptPointer));
}

// ---------------------------------------------------------------------------- set-up, state

esSnapManager::esSnapManager() = default;

esSnapManager::~esSnapManager()
{
    Clear();
}

DWORD esSnapManager::SnapTypeToPointType(DWORD code)
{
    // Bits 16 to 23 decide before anything else. Below them only exact values match, so a
    // combination such as 2 | 4 gives 0.
    if (code & 0xFF0000) return 7;
    switch (code)
    {
    case 2:
    case 256:
        return 6;
    case 4:
        return 11;
    case 8:
    case 16:
    case 64:
        return 8;
    case 32:
        return 7;
    case 128:
        return 10;
    case 512:
        return 14;
    default:
        return 0;
    }
}

void esSnapManager::ConfigSnap(WORD type)
{
    const DWORD o = m_dwSnapOption;
    // Bits 24 to 27 pass as they are. Bit 24 lets the low 12 bits through and bit 25 lets bits 12
    // to 23 through: an option of 0x0EFFFFFE has bit 24 clear and leaves 0x0EFFF000.
    DWORD e = o & 0x0F000000;
    if (o & 0x1000000) e |= o & 0x00000FFF;
    if (e & 0x2000000) e |= o & 0x00FFF000;
    DWORD flags = 0;
    // Tested ahead of the bit 0 branch, which would also accept 0x201; this mode has fixed flags
    // and ignores the options.
    if (type == 0x201)
        flags = 0x3BE;
    else if (type == 2)
        flags = e & (0x800 | 0x400 | 0x8000000);
    else if (type == 4)
        flags = e & 0x800;
    else if (type == 0x100)
        flags = e & 0x400;
    else if (type & 0x01)
    {
        flags = e & 0x07FFFFFE;
        if (type & 0x80) flags |= 0x20000000;
    }
    else if (type & 0x70)
    {
        if (type & 0x10) flags |= 0x1000;
        if (type & 0x20) flags |= 0x4000;
        if (type & 0x40) flags |= 0x2000;
    }
    m_dwFlags = flags;
    // Only bits 0 to 2 and 4 to 6 stay, so 0x81 and 0x201 both become 1, the point mode tested
    // elsewhere, and 0x100 becomes 0.
    m_nSnapType = (short)(type & 0x77);
}

void esSnapManager::InitSnap(WORD type, int linkPoints)
{
    Clear();
    m_fRange = 0;
    m_dRange = 0;
    SetSnapType(type, ES_SAVE_NONE);
    // Added last because ConfigSnap, called by SetSnapType, overwrites m_dwFlags as a whole.
    if (linkPoints) m_dwFlags |= 0x10000000;
}

int esSnapManager::SetSnapType(WORD type, SAVE_TYPE save)
{
    // These two modes start from nothing, whatever save says. For the others the result of the
    // step now ending is stored first, so m_nSnapType below is still the old mode. A return of 0
    // leaves that old mode in force.
    if (type == 2 || type == 0x201)
        Clear();
    else if (save != ES_SAVE_NONE)
    {
        esSnapItem* item = nullptr;
        if (m_nSnapType == 1)
        {
            for (esSnapItem* i = m_pItems; i; i = i->m_pNext)
                if (i->HasEqualPointObj(m_ptSnap)) return 0;
            const PointF inner = GetSnapPointF(0);
            item = new esSnapItem(new esSnapPoint(inner, 0), inner);
        }
        else
        {
            if (!m_pPendingItem) return 0;
            // The pending item moves into the chain; clearing the pointer keeps it from being
            // freed twice.
            item = m_pPendingItem;
            m_pPendingItem = nullptr;
        }
        if (save == ES_SAVE_FRONT || !m_pItems)
        {
            item->m_pNext = m_pItems;
            m_pItems = item;
        }
        else
            m_pItems->AddToLast(item);
    }
    m_wSnapType = type;
    ConfigSnap(type);
    return 1;
}

void esSnapManager::UpdateSnapOption(DWORD option)
{
    // The option is shared by all managers, but only this one's flags are recomputed; another
    // keeps its flags until its own next ConfigSnap.
    m_dwSnapOption = option;
    ConfigSnap(m_wSnapType);
}

void esSnapManager::FreeMarks()
{
    zDeleteChain(m_pMarks, &esSnapObj::next);
}

void esSnapManager::FreeObjLines()
{
    zDeleteChain(m_pObjLines, &esSnapObj::next);
}

void esSnapManager::FreeAlignLines()
{
    zDeleteChain(m_pAlignLines, &esSnapObj::next);
}

void esSnapManager::FreeItems()
{
    zDeleteChain(m_pItems, &esSnapItem::m_pNext);
}

void esSnapManager::DeletePending()
{
    delete m_pPendingItem;
    m_pPendingItem = nullptr;
}

void esSnapManager::ResetGuides()
{
    for (esAlingLine& a : m_aAlign)
        a.Reset();
}

int esSnapManager::Clear()
{
    const int had = (m_pMarks || m_pObjLines || m_pItems || m_pAlignLines) ? 1 : 0;
    // Dropped without being erased, so the next DrawCursor draws only the new cursor and does not
    // try to undo this one.
    m_pCursorMark.reset();
    FreeMarks();
    FreeObjLines();
    FreeItems();
    DeletePending();
    FreeAlignLines();
    ResetGuides();
    m_wAligned = 0;
    return had;
}

void esSnapManager::Initialize(Gdiplus::Matrix* ref, Gdiplus::Matrix* source, zPoint pointer, DWORD viewMode,
                               PointF gridOrg, int gridSize)
{
    ResetStack();
    m_mxRef.Reset();
    if (ref) m_mxRef = *ref;
    m_mxRead.Reset();
    if (!source)
        m_mxSource = m_mxRef;
    else
    {
        m_mxSource = *source;
        m_mxRead = *source;
        Gdiplus::Matrix inv = m_mxRef;
        if (inv.IsInvertible())
        {
            inv.Invert();
            // Appending makes points pass through source first and then through the inverse of
            // ref. When ref cannot be inverted, m_mxRead stays equal to source.
            m_mxRead.Multiply(&inv, Gdiplus::MatrixOrderAppend);
        }
    }
    m_wAligned = 0;
    SetPointer(POINT{pointer.x, pointer.y});
    // The result starts at the pointer, so it is the fallback position when no candidate wins.
    m_ptSnap = ToF(m_ptPointer);
    m_nViewMode = viewMode;
    m_ptGridOrg = gridOrg;
    // Depends on the flags of the mode, which must therefore be configured before this call.
    m_nGridSize = (m_dwFlags & 0x800) ? gridSize : 0;
    m_nOutPointType = 0;
    m_dwSnapKind = 0;
    FreeMarks();
}

int esSnapManager::OnBeginSnap(int range)
{
    m_pLinkObj = nullptr;
    m_nLinkIndex = -1;
    m_nOutPointType = 0;
    m_dwSnapKind = 0;
    m_fRange = (float)range;
    // The range is also the first best distance. Saved items are left alone here, as they belong
    // to the running construction.
    m_dRange = m_dBestDist = range;
    FreeMarks();
    FreeObjLines();
    DeletePending();
    FreeAlignLines();
    ResetGuides();
    return m_dwFlags ? 1 : 0;
}

void esSnapManager::PlatformBeginSnap(POINT pointer, int range, DWORD flags)
{
    Initialize(nullptr, nullptr, zPoint(pointer), 0, PointF(), 0);
    OnBeginSnap(range < 0 ? 0 : range);
    // Set past ConfigSnap, so the next SetSnapType or UpdateSnapOption replaces these flags. A
    // range of 0 lets no point through SnapPoint, whose test is strict.
    m_dwFlags = flags;
}

int esSnapManager::begin_read()
{
    const int level = Save();
    if (!m_mxRead.IsIdentity()) Multiply(&m_mxRead);
    return level;
}

void esSnapManager::GetTotalMatrix(Gdiplus::Matrix& m) const
{
    m.Reset();
    if (!IsIdentity()) m = *GetTransfrom();
    if (!m_mxRead.IsIdentity() && m_mxRead.IsInvertible())
    {
        Gdiplus::Matrix inv = m_mxRead;
        inv.Invert();
        // Appended, so the inverse acts after the current transform and takes the read mapping
        // back out.
        m.Multiply(&inv, Gdiplus::MatrixOrderAppend);
    }
}

// ------------------------------------------------------------------------------ candidates

void esSnapManager::OnAddNearPoint(PointF pt, DWORD type)
{
    // Only types 6 to 13 leave a near mark. One is dropped when a point mark lies less than 10
    // away on both axes: next to (100, 100), the point (105, 108) is skipped and (112, 100) is
    // added.
    if (!(m_dwSnapOption & 0x4000000) || type <= 5 || type >= 14) return;
    for (esSnapObj* o = m_pMarks; o; o = o->next)
    {
        if (!o->Is(ES_SNAP_KIND_POINT)) continue;
        const PointF p = static_cast<esSnapPoint*>(o)->point;
        if (std::fabs(p.X - pt.X) < 10 && std::fabs(p.Y - pt.Y) < 10) return;
    }
    AddObject(new esSnapPoint(pt, 5));
}

int esSnapManager::SnapPoint(PointF pt, int code)
{
    if (!IsIdentity()) GetTransfrom()->TransformPoints(&pt, 1);
    const DWORD type = SnapTypeToPointType((DWORD)code);
    const double dx = (double)pt.X - m_ptPointer.x, dy = (double)pt.Y - m_ptPointer.y;
    const double far = std::max(std::fabs(dx), std::fabs(dy));
    // The range is a square but the ranking uses the true distance. With a range of 10, an offset
    // of (8, 8) is in range at distance 11.3 and wins if it comes first; a later point at distance
    // 5 replaces it.
    const bool inRange = far < m_dRange;
    const double d = inRange ? std::sqrt(dx * dx + dy * dy) : far;
    // Once type 11 leads, only a nearer candidate of type 11 can replace it.
    if (inRange && (m_nOutPointType == 0 || d < m_dBestDist) && (type == m_nOutPointType || m_nOutPointType != 11))
    {
        // The beaten leader may stay visible as a near mark, so this must run before m_ptSnap is
        // overwritten.
        if (m_nOutPointType) OnAddNearPoint(m_ptSnap, m_nOutPointType);
        m_dBestDist = d;
        m_nOutPointType = type;
        m_ptSnap = pt;
        m_dwSnapKind = (DWORD)code;
        return 1;
    }
    // A loser may leave a mark up to three times the range away. Outside the range d is the larger
    // axis distance: with a range of 10, an offset of (25, 28) counts as 28 and passes.
    if (d < 3 * m_dRange) OnAddNearPoint(pt, type);
    return 0;
}

int esSnapManager::SnapPoint(zPoint pt, Gdiplus::Matrix* m, int code)
{
    PointF p = ToF(POINT{pt.x, pt.y});
    // m acts first; the overload below then applies the current transform.
    if (m) m->TransformPoints(&p, 1);
    return SnapPoint(p, code);
}

int esSnapManager::SnapPoints(const POINT* pts, int n, int code)
{
    int snapped = 0;
    for (int i = 0; pts && i < n; i++)
        snapped |= SnapPoint(ToF(pts[i]), code);
    return snapped;
}

void esSnapManager::AddObject(esSnapObj* marker)
{
    if (!marker) return;
    // Takes the marker over and cuts its link, so it must not sit in another chain. Appending
    // keeps the head in place, which DrawCursor and ResetSnapPoint treat as the current point.
    marker->next = nullptr;
    if (!m_pMarks)
    {
        m_pMarks = marker;
        return;
    }
    esSnapObj* last = m_pMarks;
    while (last->next)
        last = last->next;
    last->next = marker;
}

void esSnapManager::AddObjectLine(esSnapLine* target)
{
    if (!target) return;
    target->next = nullptr;
    // In point mode the targets are collected for the crossings in OnEndSnap. In the construction
    // modes the first one that has not been saved yet becomes the pending item. The target is
    // owned from here on in either case and deleted when it is not wanted.
    if (m_nSnapType == 1)
    {
        target->next = m_pObjLines;
        m_pObjLines = target;
        return;
    }
    if (!(m_nSnapType & 0x70) || m_pPendingItem)
    {
        delete target;
        return;
    }
    auto* item = new esSnapItem(target, GetSnapPointF(0));
    for (esSnapItem* i = m_pItems; i; i = i->m_pNext)
        if (i->IsEqueal(item))
        {
            // Frees the target too, as the item owns it.
            delete item;
            return;
        }
    m_pPendingItem = item;
}

void esSnapManager::AddAlignLine(esSnapLine* line)
{
    if (!line) return;
    line->next = m_pAlignLines;
    m_pAlignLines = line;
}

void esSnapManager::AddRefLine(long pos, long offset, const RECT* rect, int horizontal)
{
    if (!rect) return;
    if (horizontal)
        AddAlignLine(new esSnapRefLine(rect->left - 1000, pos, rect->right + 1000, pos, offset));
    else
        AddAlignLine(new esSnapRefLine(pos, rect->top - 1000, pos, rect->bottom + 1000, offset));
}

void esSnapManager::AddSideLine(POINT at, long offset, const zRect& a, const zRect& b, int horizontal)
{
    // The line spans both rectangles and 1000 beyond: x ranges of 100 to 200 and 400 to 500 give a
    // line from −900 to 1500.
    if (horizontal)
        AddAlignLine(new esSnapSideLine(std::min(a.left, b.left) - 1000, at.y, std::max(a.right, b.right) + 1000,
                                        at.y, offset));
    else
        AddAlignLine(new esSnapSideLine(at.x, std::min(a.top, b.top) - 1000, at.x, std::max(a.bottom, b.bottom) + 1000,
                                        offset));
}

void esSnapManager::AddSideLine(POINT p, long offset, POINT q, int horizontal)
{
    AddSideLine(p, offset, zRect(p, p), zRect(q, q), horizontal);
}

void esSnapManager::SnapLines(const POINT* pts, int n, DWORD kinds)
{
    if (!pts || n < 2 || !((kinds | 0x200) & m_dwFlags)) return;
    const POINT* outer = OuterPoints(pts, n);
    const int range = (int)m_dRange;
    for (int i = 1; i < n; i++)
        if ((int)esGraph::GetPtToLineDistance(m_ptPointer, outer[i - 1], outer[i], nullptr) < range)
        {
            Gdiplus::Matrix total;
            GetTotalMatrix(total);
            // The distance is measured on the transformed points, but the target is built from the
            // original ones together with the matrix.
            AddObjectLine(new esSnapLine(pts + i - 1, &total));
        }
}

const POINT* esSnapManager::OuterPoints(const POINT* pts, int n)
{
    if (IsIdentity()) return pts;
    m_outer.assign(pts, pts + n);
    // Relies on POINT and Gdiplus::Point having the same layout. The result may point into
    // m_outer, which the next call overwrites, so it must not be kept.
    GetTransfrom()->TransformPoints(reinterpret_cast<Gdiplus::Point*>(m_outer.data()), n);
    return m_outer.data();
}

int esSnapManager::SnapObj(const POINT* pts, const BYTE* types, int n, DWORD kinds)
{
    if (!pts || !types || n < 2) return 0;
    Gdiplus::Matrix total;
    GetTotalMatrix(total);
    const POINT* outer = OuterPoints(pts, n);
    const int range = (int)m_dRange;
    const bool lines = (m_dwFlags & (0x1000 | 0x200)) != 0;
    auto nearLine = [&](int a, int b) {
        return (int)esGraph::GetPtToLineDistance(m_ptPointer, outer[a], outer[b], nullptr) < range;
    };
    // Exactly this kind means straight segments only. A Bezier is stepped over by 2 plus the
    // loop's own increment, which covers its three points.
    if (kinds == 0x1000)
    {
        if (!lines) return 0;
        for (int i = 1; i < n; i++)
        {
            const BYTE t = types[i] & 0x7;
            if (t == ES_PATH_BEZIER)
            {
                i += 2;
                continue;
            }
            if (t == ES_PATH_LINE && nearLine(i - 1, i)) AddObjectLine(new esSnapLine(pts + i - 1, &total));
        }
        return 0;
    }
    if (!((kinds | 0x200) & m_dwFlags) && !lines) return 0;
    for (int i = 1; i + 2 < n; i++)
    {
        if ((types[i] & 0x7) != ES_PATH_BEZIER) continue;
        const int s = i - 1;
        const POINT* four = pts + s;
        // With both control points on the ends the curve is a straight line, so it becomes a line
        // target, and only when lines are asked for.
        if (four[0].x == four[1].x && four[0].y == four[1].y && four[2].x == four[3].x && four[2].y == four[3].y)
        {
            if (lines && nearLine(s, s + 3))
            {
                const POINT ends[2] = {four[0], four[3]};
                AddObjectLine(new esSnapLine(ends, &total));
            }
        }
        else if (NearBox(outer + s, 4, range) && esGraph::TestPtOnBezier(outer + s, m_ptPointer, range))
        {
            // This kind only asks whether a curve is hit: the first hit ends the search and no
            // target is made.
            if (kinds == 0x4000) return 1;
            AddObjectLine(new esSnapBezier3(four, &total));
        }
        i += 2;
    }
    return 0;
}

int esSnapManager::NearBox(const POINT* pts, int n, int range) const
{
    // A curve lies within the box of its control points.
    LONG l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
    for (int i = 1; i < n; i++)
    {
        l = std::min(l, pts[i].x), r = std::max(r, pts[i].x);
        t = std::min(t, pts[i].y), b = std::max(b, pts[i].y);
    }
    // In 64 bits, so that adding the range to a coordinate near the limit cannot overflow.
    const INT64 x = m_ptPointer.x, y = m_ptPointer.y;
    return x >= (INT64)l - range && x <= (INT64)r + range && y >= (INT64)t - range && y <= (INT64)b + range ? 1 : 0;
}

int esSnapManager::SnapLinkPoints(esObject* obj, std::unique_ptr<POINT[]> pts, int n)
{
    if (!pts) return 0;
    n = std::abs(n);
    if (!IsIdentity()) GetTransfrom()->TransformPoints(reinterpret_cast<Gdiplus::Point*>(pts.get()), n);
    int result = 0;
    for (int i = 0; i < n; i++)
    {
        const PointF p = ToF(pts[i]);
        const double d = std::hypot((double)p.X - m_ptPointer.x, (double)p.Y - m_ptPointer.y);
        // Among link points the nearest wins and the others become marks of type 12, including a
        // former leader.
        if (m_nOutPointType == 11)
        {
            if (d >= m_dBestDist)
            {
                AddObject(new esSnapPoint(p, 12));
                continue;
            }
            AddObject(new esSnapPoint(m_ptSnap, 12));
        }
        else
        {
            // A link point reaches twice the range and beats any other type whatever the distance:
            // with a range of 10, one at 15 displaces an end point at 3.
            if (d >= 2 * m_dRange)
            {
                AddObject(new esSnapPoint(p, 12));
                continue;
            }
            if (m_nOutPointType) OnAddNearPoint(m_ptSnap, m_nOutPointType);
        }
        m_ptSnap = p;
        m_dBestDist = d;
        m_nOutPointType = 11;
        m_dwSnapKind = ES_SNAP_LINK;
        m_pLinkObj = obj;
        m_nLinkIndex = i;
        result = 1;
    }
    return result;
}

int esSnapManager::SnapHxLine(esObject* bond, const POINT* pts)
{
    if (!pts) return 0;
    PointF p[2] = {ToF(pts[0]), ToF(pts[1])};
    if (!IsIdentity()) GetTransfrom()->TransformPoints(p, 2);
    // Along the segment: u from the first point, v across.
    const double dx = (double)p[1].X - p[0].X, dy = (double)p[1].Y - p[0].Y, len = std::hypot(dx, dy);
    if (len <= 0) return 0;
    const double px = m_ptPointer.x - p[0].X, py = m_ptPointer.y - p[0].Y;
    const double u = (px * dx + py * dy) / len, v = (py * dx - px * dy) / len;
    // Only the inner part of the segment counts, which leaves its ends to point candidates. For
    // length 100 and range 10, u must lie between 10 and 90; a segment no longer than twice the
    // range never matches.
    if (!(u > m_dRange && u < len - m_dRange) || std::fabs(v) > m_dRange) return 0;
    // Unlike in AddObjectLine, the latest hit replaces the earlier pending item.
    DeletePending();
    Gdiplus::Matrix total;
    GetTotalMatrix(total);
    m_pPendingItem = new esSnapItem(new esSnapHxLine(bond, ToF(pts[0]), ToF(pts[1]), &total), GetSnapPointF(0));
    return 1;
}

// ------------------------------------------------------------------------ end of the cycle

void esSnapManager::SnapIntersections()
{
    for (esSnapObj* a = m_pObjLines; a; a = a->next)
    {
        auto* line = static_cast<esSnapLine*>(a);
        // A Bezier is also tested against itself, as it can cross itself. Starting b after a then
        // takes each pair once.
        if (a->Is(ES_SNAP_KIND_BEZIER)) line->SnapIntersection(a, this);
        for (esSnapObj* b = a->next; b; b = b->next)
            static_cast<esSnapLine*>(b)->SnapIntersection(a, this);
    }
}

void esSnapManager::SnapOnObjects()
{
    for (esSnapObj* a = m_pObjLines; a; a = a->next)
        for (esSnapObj* l = m_pAlignLines; l; l = l->next)
            static_cast<esSnapLine*>(a)->SnapOnLine(static_cast<esSnapLine*>(l), this);
    if (!m_nOutPointType && (m_dwFlags & 0x800) && m_nGridSize > 0)
    {
        // A projected grid is the plain grid seen through the view matrix: the point is taken
        // into the plain plane, the grid lines found there are brought back out.
        esMatrix view, plain;
        if (m_nViewMode)
        {
            view.SetViewMode(m_nViewMode, zPoint(Rounded(m_ptGridOrg)));
            plain.SetViewMode(m_nViewMode, zPoint(Rounded(m_ptGridOrg)));
            if (plain.IsInvertible()) plain.Invert();
        }
        PointF p = m_ptSnap;
        plain.TransformPoints(&p, 1);
        const double size = m_nGridSize;
        // Nearest grid line on each axis: for origin 0 and size 20, the point (33, 58) gives x =
        // 40 and y = 60.
        const double gx = m_ptGridOrg.X + std::round((p.X - m_ptGridOrg.X) / size) * size;
        const double gy = m_ptGridOrg.Y + std::round((p.Y - m_ptGridOrg.Y) / size) * size;
        const double r2 = 2 * m_dRange;
        PointF ends[4] = {PointF((float)gx, (float)(p.Y - r2)), PointF((float)gx, (float)(p.Y + r2)),
                          PointF((float)(p.X - r2), (float)gy), PointF((float)(p.X + r2), (float)gy)};
        view.TransformPoints(ends, 4);
        esSnapRefLine vert(ends[0], ends[1]), horz(ends[2], ends[3]);
        for (esSnapObj* a = m_pObjLines; a; a = a->next)
        {
            static_cast<esSnapLine*>(a)->SnapOnLine(&vert, this);
            static_cast<esSnapLine*>(a)->SnapOnLine(&horz, this);
        }
    }
    if (m_nOutPointType) return;
    // Saved because SnapPoint moves m_ptSnap when it accepts; each object must be measured from
    // the same starting position.
    const PointF at = m_ptSnap;
    for (esSnapObj* a = m_pObjLines; a; a = a->next)
    {
        PointF p = at;
        if (static_cast<esSnapLine*>(a)->GetOnLinePoint(p)) SnapPoint(p, 512);
    }
}

PointF esSnapManager::AlignToRefLines()
{
    const esSnapObj* bestV = nullptr;
    const esSnapObj* bestH = nullptr;
    for (const esSnapObj* l = m_pAlignLines; l; l = l->next)
    {
        const PointF* p = static_cast<const esSnapLine*>(l)->pts;
        if (!p) continue;
        const LONG off = std::labs(OffsetOf(l));
        if (p[0].X == p[1].X)
        {
            // The strict comparison keeps the first line found on a tie, which is the one added
            // last, since AddAlignLine puts new lines in front.
            if (!bestV || off < std::labs(OffsetOf(bestV))) bestV = l;
        }
        else if (p[0].Y == p[1].Y)
        {
            if (!bestH || off < std::labs(OffsetOf(bestH))) bestH = l;
        }
    }
    PointF pt = ToF(m_ptPointer);
    if (bestV)
    {
        // The offset is how far the pointer has to move to align. Of offsets 7 and −3, the −3 is
        // used and x drops by 3. Bit 2 records that x is settled, bit 1 that y is.
        pt.X += (float)OffsetOf(bestV);
        m_wAligned |= 2;
    }
    if (bestH)
    {
        pt.Y += (float)OffsetOf(bestH);
        m_wAligned |= 1;
    }
    return pt;
}

void esSnapManager::MarkSideLine(const zRect& rect)
{
    const POINT s = Rounded(m_ptSnap);
    const double sx = (double)s.x - m_ptPointer.x, sy = (double)s.y - m_ptPointer.y;
    // The dragged rectangle as it will lie after the snap. Its edges, and its centre when the side
    // is longer than 10, are compared with the alignment lines.
    const double l = rect.left + sx, r = rect.right + sx, t = rect.top + sy, b = rect.bottom + sy;
    double xs[3], ys[3];
    int nx = 0, ny = 0;
    xs[nx++] = l;
    if (rect.left != rect.right) xs[nx++] = r;
    if (r - l > 10) xs[nx++] = (l + r) / 2;
    ys[ny++] = t;
    if (rect.top != rect.bottom) ys[ny++] = b;
    if (b - t > 10) ys[ny++] = (t + b) / 2;
    for (const esSnapObj* o = m_pAlignLines; o; o = o->next)
    {
        const PointF* p = static_cast<const esSnapLine*>(o)->pts;
        if (!p) continue;
        if (p[0].X == p[1].X)
        {
            // The tolerance of 0.6 admits a centre that falls on a half: edges at 105 and 146 give
            // 125.5, which matches a line at 126. Slots 0 to 2 hold horizontal guides and 3 to 5
            // vertical ones.
            for (int k = 0; k < nx; k++)
                if (std::fabs(p[0].X - xs[k]) < 0.6) m_aAlign[3 + k].SetVert(p[0].X, p[0].Y, p[1].Y);
        }
        else if (p[0].Y == p[1].Y)
        {
            for (int k = 0; k < ny; k++)
                if (std::fabs(p[0].Y - ys[k]) < 0.6) m_aAlign[k].SetHorz(p[0].Y, p[0].X, p[1].X);
        }
    }
}

void esSnapManager::OnEndSnap(const zRect& dragRect, int hostMode, std::function<void(WORD, PointF&)> toGrid)
{
    // A pending construction item is itself the result, so no snap point is worked out.
    if (m_pPendingItem) return;
    if (m_pObjLines)
    {
        // Crossings run even when a point already leads, because a nearer one may still replace
        // it; the points along objects are only a fallback.
        if (m_dwFlags & 0x2000000) SnapIntersections();
        if (!m_nOutPointType && (m_dwFlags & 0x200)) SnapOnObjects();
        FreeObjLines();
    }
    if (!m_nOutPointType)
    {
        PointF pt = m_pAlignLines ? AlignToRefLines() : ToF(m_ptPointer);
        // toGrid learns which axes are already aligned; when both are (3), the grid is not
        // consulted.
        if (m_wAligned != 3 && (m_dwFlags & 0x800) && m_nGridSize && toGrid) toGrid(m_wAligned, pt);
        m_ptSnap = pt;
        m_nOutPointType = hostMode >= 0x8000000 ? 2 : (m_nSnapType == 1 ? 4 : 1);
    }
    if (m_pAlignLines)
    {
        // Needs the final m_ptSnap and the alignment lines, so it sits between settling the point
        // and freeing them.
        MarkSideLine(dragRect);
        FreeAlignLines();
    }
    if (m_nOutPointType > 1)
    {
        // Walking by the address of the link removes the head like any other node. Marks at the
        // snap point go, so that the new one in front does not lie on a duplicate.
        esSnapObj** link = &m_pMarks;
        while (*link)
        {
            if ((*link)->IsEqualPoint(m_ptSnap))
            {
                esSnapObj* gone = *link;
                *link = gone->next;
                delete gone;
            }
            else
                link = &(*link)->next;
        }
        auto* mark = new esSnapPoint(m_ptSnap, m_nOutPointType);
        mark->next = m_pMarks;
        m_pMarks = mark;
    }
}

// --------------------------------------------------------------------------------- results

PointF esSnapManager::GetSnapPointF(int toDevice) const
{
    PointF p = m_ptSnap;
    if (!toDevice)
    {
        // With 0 the point is returned in the coordinates of the current transform, otherwise
        // through m_mxRef.
        if (!IsIdentity()) p = invert_point(p);
    }
    else if (!m_mxRef.IsIdentity())
        m_mxRef.TransformPoints(&p, 1);
    return p;
}

POINT esSnapManager::GetSnapPoint(int toDevice) const
{
    return Rounded(GetSnapPointF(toDevice));
}

void esSnapManager::ResetSnapPoint(PointF pt, DWORD type)
{
    if (!IsIdentity()) m_ptSnap = invert_point(m_ptSnap);
    auto setFirst = [this](PointF p, DWORD code) {
        if (m_pMarks)
            m_pMarks->SetSnapPoint(p, code);
        else
            m_pMarks = new esSnapPoint(p, code);
    };
    m_dwSnapKind = 0;
    if (type == 0)
    {
        m_ptSnap = pt;
        setFirst(pt, m_nOutPointType);
    }
    else if (m_nOutPointType == 11)
    {
        if (type == 11) return;
        // A link point that gives way stays as a mark of type 12, and the new point goes in front
        // of it.
        setFirst(m_ptSnap, 12);
        m_ptSnap = pt;
        m_nOutPointType = type;
        auto* mark = new esSnapPoint(pt, type);
        mark->next = m_pMarks;
        m_pMarks = mark;
    }
    else
    {
        m_ptSnap = pt;
        m_nOutPointType = type;
        setFirst(pt, type);
    }
}

esSnapItem* esSnapManager::GetSnapItem(int saved) const
{
    return saved ? m_pItems : m_pPendingItem;
}

esObject* esSnapManager::GetLinkInfo(int& index) const
{
    index = m_pLinkObj ? m_nLinkIndex : -1;
    return m_pLinkObj;
}

esObject* esSnapManager::GetHxLine(int keep)
{
    if (!keep)
    {
        if (!m_pPendingItem || !m_pPendingItem->GetObj() || !m_pPendingItem->GetObj()->Is(ES_SNAP_KIND_HXLINE))
            return nullptr;
        // The earlier items are freed before the head is overwritten; the pending item then
        // becomes the only saved one.
        FreeItems();
        m_pItems = m_pPendingItem;
        m_pPendingItem = nullptr;
        return static_cast<esSnapHxLine*>(m_pItems->GetObj())->object;
    }
    if (m_pItems && m_pItems->GetObj() && m_pItems->GetObj()->Is(ES_SNAP_KIND_HXLINE))
        return static_cast<esSnapHxLine*>(m_pItems->GetObj())->object;
    return nullptr;
}

int esSnapManager::IsSnapped(int mask)
{
    if (!m_pPendingItem) return (mask & 0x01) && m_nSnapType == 1 ? 1 : 0;
    const esSnapObj* obj = m_pPendingItem->GetObj();
    if (obj)
    {
        if ((mask & 0x10) && obj->Is(ES_SNAP_KIND_LINE))
        {
            const PointF* p = static_cast<const esSnapLine*>(obj)->pts;
            if (p && (p[0].X != p[1].X || p[0].Y != p[1].Y)) return 1;
        }
        if ((mask & 0x20) && obj->Is(ES_SNAP_KIND_CIRCLE)) return 1;
        if ((mask & 0x40) && obj->Is(ES_SNAP_KIND_BEZIER)) return 1;
    }
    // Asking has an effect: a pending item that does not fit the mask, such as a zero-length line
    // for 0x10, is thrown away.
    DeletePending();
    return 0;
}

int esSnapManager::CheckRect(const zRect& r) const
{
    // Wide: a page-size rectangle grown by the range stays in range.
    const double range = m_fRange;
    // Accepts a rectangle with swapped sides. Edges count as inside: 100 to 200 with a range of 10
    // takes x from 90 to 210.
    const double l = std::min(r.left, r.right), rt = std::max(r.left, r.right);
    const double t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    return m_ptInner.x >= l - range && m_ptInner.x <= rt + range && m_ptInner.y >= t - range &&
                   m_ptInner.y <= b + range
               ? 1
               : 0;
}

int esSnapManager::CheckAlignRectToGrid() const
{
    return m_nOutPointType <= 4 && m_nOutPointType != 3 && m_nSnapType == 2 && (m_dwFlags & 0x800) ? 1 : 0;
}

int esSnapManager::CanDrawPointTip() const
{
    return !m_pPendingItem && m_nOutPointType > 1 ? 1 : 0;
}

void esSnapManager::DrawCursor(eg_gui::GDC* gdc, int)
{
    HDC dc = gdc ? gdc->GetSafeHdc() : nullptr;
    if (!dc) return;
    PointF at = m_ptSnap;
    if (m_pMarks && m_pMarks->Is(ES_SNAP_KIND_POINT)) at = static_cast<esSnapPoint*>(m_pMarks)->point;
    const POINT pos = Rounded(at);
    // Nothing is drawn when the cursor has not moved, since drawing it again in this mode would
    // erase it.
    if (m_pCursorMark && m_pCursorMark->x == pos.x && m_pCursorMark->y == pos.y) return;
    SIZE size{10, 10};
    gdc->DPtoLP(&size);
    const int a = std::max(1, (int)std::labs(size.cx));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    // Under R2_NOTXORPEN a second identical drawing restores the background, which is how the old
    // cursor is removed.
    const int rop = SetROP2(dc, R2_NOTXORPEN);
    if (m_pCursorMark)
    {
        // The centre pixel is set, not inverted: put back what lay under it.
        esSnapPoint::DrawDefaultCursor(dc, zPoint(*m_pCursorMark), a);
        SetPixel(dc, m_pCursorMark->x, m_pCursorMark->y, m_crUnderCursor);
    }
    else
        m_pCursorMark = std::make_unique<POINT>();
    // Read after the old cursor has been erased, or the saved colour could be one of its pixels.
    m_crUnderCursor = GetPixel(dc, pos.x, pos.y);
    esSnapPoint::DrawDefaultCursor(dc, zPoint(pos), a);
    *m_pCursorMark = pos;
    SetROP2(dc, rop);
    // The pen has to be out of the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}
