// The point segment's hit tests, handles, snapping and point moves.
#include "document/segments/esseg.h"

#include <cmath>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/estranspoints.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esvertexlist.h"

namespace
{
const WORD kShapePath = 0x330F;
const double kSegPi = 3.14159265358979;
} // namespace

// Steps over the segment list, so the result is the shape itself whether it holds the segment
// directly or through a list; nullptr when there is no parent.
esObject* esSeg::GetOwnerObject() const
{
    esObject* owner = GetParent();
    if (owner && owner->Is(ES_SEG_LIST)) owner = owner->GetParent();
    return owner;
}

int esSeg::HitTest(esHitTest* test, int)
{
    // The test reads the cached outline and doesn't build it, so a segment without one is never
    // hit.
    if (!test || !m_pPts || m_nPts <= 0) return 0;
    if (m_nPts > 1 && !test->HitTest(m_pPts, m_pTypes, m_nPts)) return 0;
    test->SetSelInfo(ES_HIT_OUTLINE, this, 0);
    return 1;
}

// Adds the vertices to the list as handles in page coordinates. The copy matters: transforming
// m_pVertex itself would change the segment. The copy and its info are passed on and not freed
// here.
int esSeg::GetCtlPts(esVertexList* list, int)
{
    if (!list || !m_pVertex || m_nVertex == 0) return 1;
    POINT* pts = new POINT[m_nVertex];
    std::memcpy(pts, m_pVertex, sizeof(POINT) * m_nVertex);
    TransformPoints(pts, m_nVertex);
    auto* info = new esVertexInfo(pts, nullptr, m_nVertex, this);
    // Only codes with bit 0x100 can have free ends: 0x4702 and 0x4306 have it, 0x4281 doesn't. In
    // a closed shape no end is free, and in an open one an end is free when it has no neighbour on
    // that side.
    if ((m_wType & 0x100) && !IsClosed(0))
    {
        if (!m_pPrev) info->SetFlags(ES_VERTEX_FREE_START);
        if (!m_pNext) info->SetFlags(ES_VERTEX_FREE_END);
    }
    list->AddVertexInfo(info);
    return 1;
}

int esSeg::HitTestAcme(esHitTest* test)
{
    if (!test) return 0;
    esVertexList list(test->CheckMode(0xFFFFFFFF));
    // The handle index means something only for the active object; any other segment is asked with
    // -1.
    GetCtlPts(&list, test->GetActiveObj() == this ? test->GetActiveIndex() : -1);
    return list.HitTest(test);
}

// The page position of a handle, or the centre of the solid rectangle when there is no handle with
// that index.
POINT esSeg::GetAcmePoint(int index)
{
    esVertexList list(1);
    POINT p{0, 0};
    if (GetCtlPts(&list, index) && list.GetObjPoint(&p, this, index)) return p;
    const zRect& r = GetSolidRect(1);
    // The sum is taken in 64 bits, since two edges of 1500000000 add up to more than a LONG holds.
    return POINT{(LONG)(((INT64)r.left + r.right) / 2), (LONG)(((INT64)r.top + r.bottom) / 2)};
}

void esSeg::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    if (!m_pVertex || index < 0 || index >= m_nVertex) return;
    // pt is in page coordinates while the vertices are kept in the segment's own, so it goes back
    // through the matrix first.
    m_pVertex[index] = Invert(POINT{pt.x, pt.y});
}

void esSeg::OnPreMovePoint(esGraphWorker* worker, int)
{
    if (!worker) return;
    esObject* parent = GetParent();
    // Outside a list there are no linked neighbours to carry along, so the segment is added alone.
    if (!parent || !parent->Is(ES_SEG_LIST))
    {
        worker->Add(this, ES_PROCESS_SEGMENT, 3);
        return;
    }
    // Every piece of the list: a move of one end carries its linked neighbours along.
    esSeg* first = this;
    while (first->m_pPrev && first->m_pPrev->GetParent() == parent) first = first->m_pPrev;
    for (esSeg* seg = first; seg; seg = seg->m_pNext)
    {
        worker->Add(seg, ES_PROCESS_SEGMENT, 3);
        if (seg->m_pNext == first) break;
    }
}

int esSeg::SnapPoint(esSnapManager* manager)
{
    if (!manager || m_matrix.IsChanging()) return 0;
    // The cheap test of the bounds comes first, so that DoSnap runs only for segments the
    // manager's rectangle accepts.
    if (!manager->CheckRect(GetBounding(1))) return 0;
    return DoSnap(manager);
}

// Tells what the point at index counts as: 0 for nothing, 1 for a plain point, 3 for a start and 5
// for an end. The last two are 1 plus a bit for the free end, which is cleared below when the end
// turns out to be joined.
WORD esSeg::GetPointInfo(int index)
{
    esObject* owner = GetOwnerObject();
    if (!owner) return 0;
    const WORD code = m_wType;
    // Four vertices give 3, 1, 1, 5. The index isn't checked against the upper bound here.
    auto ends = [&](int i) -> WORD { return i == 0 ? 3 : i + 1 == m_nVertex ? 5 : 1; };
    if (!owner->Is(kShapePath) || ((code >> 8) & 0xF) == 4 || (code & 0x800))
    {
        if (!owner->isKindOf(esShapeBase::ID())) return 0;
        WORD kind = 0;
        switch (code)
        {
        case 0x4488:
        case 0x4489:
        case 0x4C0E:
        case 0x5004:
            kind = ends(index);
            break;
        case 0x480F:
        case 0x6009:
            kind = index == 0 ? 3 : index == 2 ? 5 : 1;
            break;
        default:
            break;
        }
        // A cyclic shape has no ends, so its points count as plain ones; in an open shape only the
        // two ends count. Four vertices of 0x4488 give 1, 1, 1, 1 when cyclic and 3, 0, 0, 5
        // otherwise.
        if (static_cast<esShapeBase*>(owner)->IsCyclic()) return (kind & 1) ? 1 : 0;
        return kind == 3 || kind == 5 ? kind : 0;
    }
    const int closed = static_cast<esShapeBase*>(owner)->IsClosed();
    const int alone = closed && !m_pPrev && !m_pNext;
    WORD kind = 0;
    if ((code >= 0x410B && code <= 0x410D) || code == 0x4701 || code == 0x4702 || code == 0x4704 || code == 0x4705 ||
        code == 0x4708)
        kind = ends(index);
    else if (code == 0x4703)
        kind = index % 3 == 0 ? ends(index) : 0;
    else if (code == 0x4281)
        kind = index >= 0 && index < 8 ? 1 : 0;
    else if (code == 0x4282 || code == 0x4285)
        kind = index >= 0 && index < 4 ? 1 : 0;
    else if (code == 0x4283)
        kind = index >= 0 && index < 12 ? 1 : 0;
    else if (code == 0x4284)
        kind = index == 0 ? 1 : 0;
    else if (code == 0x4087 || code == 0x4286)
        kind = index >= 0 && index < m_nPts - 1 ? 1 : 0;
    else if (code == 0x42C1)
        kind = index == 0 || index == 1 ? 1 : 0;
    else if (code == 0x4306 || code == 0x4307)
    {
        // An arc that is the whole closed shape has no start or end. Otherwise vertex 0 is the
        // start, 1 a plain point and 2 the end.
        if (alone)
            kind = code == 0x4306 ? (index == 0 || index == 1 ? 1 : 0) : (index == 0 ? 1 : 0);
        else
            kind = index == 0 ? 3 : index == 1 ? 1 : index == 2 ? 5 : 0;
    }
    // In a closed shape both end bits go. In an open one a neighbour takes away the bit on its
    // side, so a 3 with a previous segment is no longer a free start.
    if (closed) return kind & 1;
    if (m_pPrev) kind &= (WORD)~ES_POINT_FREE_START;
    if (m_pNext) kind &= (WORD)~ES_POINT_FREE_END;
    return kind;
}

// Lays the segment from a to b by keeping its first two vertices level and letting a new matrix
// turn them. For a (0, 0) and b (300, 400) the vertices end up 500 apart on one level, and the
// matrix adds the slope.
void esSeg::AnyMove(Gdiplus::PointF a, Gdiplus::PointF b)
{
    if (!m_pVertex || m_nVertex < 2) return;
    const int length = zFtoL(distance(a, b));
    const double angle = GetAngle_x(a, b, 0, 0);
    // This must use the old matrix, so it comes before SetMatrixElements. The shift below then
    // brings the vertex back onto a.
    m_pVertex[0] = Invert(a);
    m_pVertex[1] = POINT{m_pVertex[0].x + length, m_pVertex[0].y};
    Gdiplus::Matrix m;
    m.Translate(a.X - m_pVertex[0].x, a.Y - m_pVertex[0].y, Gdiplus::MatrixOrderAppend);
    // RotateAt wants degrees. The appended order shifts first, so the turn about a leaves the
    // first vertex in place.
    m.RotateAt((Gdiplus::REAL)(angle * 180 / kSegPi), a, Gdiplus::MatrixOrderAppend);
    float e[6];
    m.GetElements(e);
    SetMatrixElements(e);
}

// Drags one of the two ends while the other keeps its place on the page. With local set, pt is in
// the segment's own coordinates and goes through the matrix first.
void esSeg::AnyMove(zPoint pt, int index, int local)
{
    if (!m_pVertex || m_nVertex < 2 || index < 0 || index > 1) return;
    POINT fixed = m_pVertex[1 - index];
    TransformPoints(&fixed, 1);
    POINT moved{pt.x, pt.y};
    if (local) TransformPoints(&moved, 1);
    const int d = zFtoL(std::hypot((double)moved.x - fixed.x, (double)moved.y - fixed.y));
    // With both ends on one spot there is no direction to turn to, so the segment stays as it was.
    if (d == 0) return;
    const POINT own = m_pVertex[1 - index];
    // Vertex 0 stays to the left of vertex 1 in own coordinates, whichever is dragged. With the
    // fixed vertex at (0, 0) and a distance of 500, vertex 1 goes to (500, 0), but a dragged
    // vertex 0 goes to (-500, 0).
    m_pVertex[index] = POINT{index == 1 ? own.x + d : own.x - d, own.y};
    const Gdiplus::PointF at((Gdiplus::REAL)fixed.x, (Gdiplus::REAL)fixed.y);
    const double angle = GetAngle_x(at, Gdiplus::PointF((Gdiplus::REAL)moved.x, (Gdiplus::REAL)moved.y),
                                    index == 0 ? 1 : 0, 0);
    Gdiplus::Matrix m;
    m.Translate((Gdiplus::REAL)(fixed.x - own.x), (Gdiplus::REAL)(fixed.y - own.y), Gdiplus::MatrixOrderAppend);
    m.RotateAt((Gdiplus::REAL)(angle * 180 / kSegPi), at, Gdiplus::MatrixOrderAppend);
    float e[6];
    m.GetElements(e);
    SetMatrixElements(e);
}
