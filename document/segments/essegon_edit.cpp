// The polyline's own editing: placement vertex by vertex, inserting and deleting vertices with
// their undo records, dragging with alignment help, moving the start of a ring, and the
// morph outline. Squared distances and cross products are taken in 64 bits: at page size
// (84 000 by 118 800) they overflow 32.
#include "document/segments/essegon.h"
#include "document/segments/esvertexrecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esvertexlist.h"

namespace
{
// Alignment help snaps a coordinate within this many logical units.
const LONGLONG kAlignRange = 600;
// A missing neighbour in the alignment help counts as this far away.
const LONGLONG kNoNeighbour = 1000;
// The vertex count is kept in a WORD, so 65535 is the largest count it can hold. Code that adds
// vertices tests this first, because one more would wrap the count to 0.
const int kMaxVertices = 0xFFFF;

// Codes whose edges must stay horizontal or vertical. AddPoint and DeletePoint ask this before an
// edit that could leave a slanted edge.
bool IsRectilinearCode(WORD code)
{
    return code == 0x4704 || code == 0x4488;
}

// The record block, or null when the heap is exhausted (nothing is recorded then).
void* NewRecord(int size)
{
    // Callers test for null and go on with the edit without a record. The same function is handed
    // to esvertexrecord as its allocator, so the vertex records come from malloc too.
    return std::malloc((size_t)size);
}
} // namespace

POINT esSegGon::GetAcmePoint(int index)
{
    // A shape asks for its centre handle with a negative index.
    if (index < 0 || !m_nVertex) return esSegLines::GetAcmePoint(index);
    // An index past the end answers the last vertex, so with 4 vertices index 9 reads vertex 3.
    // The empty polyline has already left above, which keeps this from becoming -1.
    if (index >= m_nVertex) index = m_nVertex - 1;
    POINT p = m_pVertex[index];
    TransformPoints(&p, 1);
    return p;
}

int esSegGon::SetAcmePoint(int i, POINT pt)
{
    // The upper bound and the empty polyline are tested before a negative index is replaced, so
    // the line below cannot yield -1.
    if (i >= m_nVertex || !m_nVertex) return 0;
    if (i < 0) i = m_nVertex - 1;
    // Vertices are stored as they are before the matrix, so a point in owner coordinates has to go
    // back through Invert.
    m_pVertex[i] = Invert(pt);
    SetModifiedFlags(0);
    return 1;
}

int esSegGon::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    // Null points count as done and a missing group as refused. The vertices are untouched in both
    // cases.
    if (!pts) return 1;
    if (!group) return 0;
    const tag_EPACME* items = group->GetAcmeList();
    const int count = group->GetAcmeCount();
    for (int i = 0; i < n && i < count; i++)
    {
        // The vertex index sits above the two low bits of the entry's number: 13 gives vertex 3.
        // It is unsigned, so the one comparison below also turns away a number that was negative.
        const DWORD index = items[i].number >> 2;
        if (index < m_nVertex) m_pVertex[index] = pts[i];
    }
    SetModifiedFlags(0);
    return 1;
}

void esSegGon::InsertPoint(int i, zPoint pt)
{
    if (esvertexrecord::InsertVertex(m_pVertex, m_nVertex, i, pt)) SetModifiedFlags(0);
}

void esSegGon::DelPoint(int i)
{
    if (esvertexrecord::RemoveVertex(m_pVertex, m_nVertex, i)) SetModifiedFlags(0);
}

void esSegGon::AppendPoint(zPoint pt)
{
    const int n = m_nVertex;
    if (n >= 2)
    {
        // Cross product test on the last edge a-b and pt, all in vertex coordinates. With a (0,0),
        // b (10,0) and pt (20,0) both products are 0, so b becomes (20,0) and no vertex is added.
        // Direction is not looked at: pt (5,0) would shorten the edge. A last edge of no length
        // also passes, so its end is simply replaced.
        const POINT a = m_pVertex[n - 2], b = m_pVertex[n - 1];
        const LONGLONG l = ((LONGLONG)a.y - pt.y) * ((LONGLONG)b.x - pt.x);
        const LONGLONG r = ((LONGLONG)a.x - pt.x) * ((LONGLONG)b.y - pt.y);
        if (l == r)
        {
            m_pVertex[n - 1] = pt;
            SetModifiedFlags(0);
            return;
        }
    }
    // A full polyline drops the point without a word, but a collinear one has still been taken
    // above, as that needs no new vertex.
    if (n >= kMaxVertices) return;
    const POINT p = pt;
    AddLines(&p, 1);
    SetModifiedFlags(0);
}

void esSegGon::FitLines(int a, int b)
{
    if (m_nVertex <= 3 || !m_pVertex) return;
    // Fitted on a copy: a smoothed result longer than the vertex count holds leaves the
    // vertices as they are.
    POINT* work = new POINT[m_nVertex];
    std::copy(m_pVertex, m_pVertex + m_nVertex, work);
    const int n = esBezier3::FitToBezierA(work, m_nVertex, a, b);
    if (n < 1 || n > kMaxVertices)
    {
        delete[] work;
        return;
    }
    // The copy becomes the vertex array, so it must not be freed after this point, and the old
    // array goes first.
    delete[] m_pVertex;
    m_pVertex = work;
    m_nVertex = (WORD)n;
    SetModifiedFlags(0);
}

esSeg* esSegGon::Normatllize()
{
    if (m_wType == 0x4702 || m_wType == 0x4703)
    {
        // The vertices go through the matrix before it is reset. In the other order they would be
        // mapped by the identity and the figure would jump.
        if (m_nVertex) TransformPoints(m_pVertex, m_nVertex);
        m_matrix.Reset();
        SetModifiedFlags(0);
        return nullptr;
    }
    // Null therefore has two meanings: baked in place above, or a code that is not handled here.
    // The caller has to tell them apart by the code.
    if (m_wType != 0x4701 && m_wType != 0x4704) return nullptr;
    // Works on a copy, so this segment keeps its vertices, matrix and code. A horizontal-vertical
    // line is not baked in place because a turned matrix would give it slanted edges.
    std::vector<POINT> pts(m_pVertex, m_pVertex + m_nVertex);
    if (!pts.empty()) TransformPoints(pts.data(), (int)pts.size());
    return new esSegGon(pts.data(), (int)pts.size(), nullptr);
}

void esSegGon::Build(int)
{
    BuildLines(m_pVertex, m_nVertex);
}

void esSegGon::BuildLines(POINT* pts, int n)
{
    SetPtInfo(pts, nullptr, n, ES_PATH_LINE, 1);
}

void esSegGon::BuildEx(esSeg* other, float t)
{
    const int n = m_nVertex;
    // Vertices are paired by index, so the counts must agree. At t = 1 or beyond the result is
    // this polyline itself and the plain outline serves.
    if (!other || other == this || t >= 1 || other->GetVertexCount() != n || n == 0)
    {
        Build(0);
        return;
    }
    POINT* pts = new POINT[n];
    for (int i = 0; i < n; i++)
    {
        POINT from;
        other->GetVertex((WORD)i, from);
        pts[i] = step(zPoint(from.x, from.y), zPoint(m_pVertex[i].x, m_pVertex[i].y), t);
    }
    // The interpolated array is handed over here, which is why it is not deleted in this method.
    // The vertices themselves stay as they were.
    BuildLines(pts, n);
}

// ---------------------------------------------------------------- placement and dragging

int esSegGon::SetPointPos(esSnapManager* manager, int index, UINT keys, Gdiplus::Matrix*)
{
    if (!manager) return ES_CREATE_DONE;
    // From here the point is in vertex coordinates, which is also what GetNearPt compares with
    // while creating.
    POINT p = Invert(manager->GetSnapPoint(0));
    if (keys & ES_KEY_CONTROL) GetNearPt(p, index, 1);
    if (index == 0)
    {
        // The vertex under the pointer is not part of the figure.
        if (m_nVertex) DelPoint(m_nVertex - 1);
        // Counted after the drop: 3 vertices with the one under the pointer leave 2 and the line
        // is kept, while 2 leave 1 and it is discarded.
        return m_nVertex < 2 ? ES_CREATE_DONE : ES_CREATE_KEEP;
    }
    // A step may rewrite an existing vertex or be exactly one past the last, which appends.
    // Anything further would leave a gap and is ignored.
    if (index < 0 || index > m_nVertex) return ES_CREATE_TAKEN;
    if (index == m_nVertex)
    {
        if (m_nVertex >= kMaxVertices) return ES_CREATE_TAKEN;
        AddLines(&p, 1);
    }
    m_pVertex[index] = p;
    SetModifiedFlags(0);
    // The alignment may have moved the point away from the pointer, so the manager is told where
    // the vertex really went, in owner coordinates.
    POINT shown = p;
    TransformPoints(&shown, 1);
    manager->ResetSnapPointPos(shown);
    return ES_CREATE_TAKEN;
}

int esSegGon::GetBackPoint(int index, POINT& out) const
{
    if (index > 0 && index < m_nVertex)
    {
        out = m_pVertex[index - 1];
        TransformPoints(&out, 1);
        return 1;
    }
    if (index != 0) return 0;
    const esSeg* back = m_pPrev;
    // The first piece of a closed figure has no previous one, so the walk goes to the end of the
    // chain. A piece alone in its figure finds itself.
    if (!back && IsClosed(0))
    {
        back = this;
        while (back->GetNext()) back = back->GetNext();
    }
    if (!back || back->type() != 0x4702 || back->GetVertexCount() < 2) return 0;
    // The neighbour's last vertex is the same corner as this vertex 0, so the one before it is
    // wanted. In a lone ring A B C D A the answer for index 0 is D, vertex 5 - 2 = 3.
    back->GetVertex((WORD)(back->GetVertexCount() - 2), out);
    back->TransformPoints(&out, 1);
    return 1;
}

int esSegGon::GetNextPoint(int index, POINT& out) const
{
    if (index >= 0 && index < m_nVertex - 1)
    {
        out = m_pVertex[index + 1];
        TransformPoints(&out, 1);
        return 1;
    }
    if (index != m_nVertex - 1) return 0;
    const esSeg* next = m_pNext;
    // Mirror of GetBackPoint: the last piece of a closed figure goes on at the first piece of the
    // chain.
    if (!next && IsClosed(0))
    {
        next = this;
        while (next->GetPrev()) next = next->GetPrev();
    }
    if (!next || next->type() != 0x4702 || next->GetVertexCount() < 2) return 0;
    // Vertex 0 of the next piece repeats the corner asked about, so the step goes to vertex 1.
    next->GetVertex(1, out);
    next->TransformPoints(&out, 1);
    return 1;
}

void esSegGon::GetNearPt(POINT& pt, int index, int creating)
{
    if (!m_nVertex) return;
    if (creating)
    {
        // Index -3 measures against the last vertex, any other index against the one before it.
        // With a single vertex both come to vertex 0.
        int ref = index == -3 ? m_nVertex - 1 : m_nVertex - 2;
        if (ref < 0) ref = 0;
        const POINT r = m_pVertex[ref];
        // Each axis is tested by itself and the limit is included: against x 1000, an x of 1600
        // becomes 1000 and 1601 stays.
        if (std::llabs((LONGLONG)r.x - pt.x) <= kAlignRange) pt.x = r.x;
        if (std::llabs((LONGLONG)r.y - pt.y) <= kAlignRange) pt.y = r.y;
        return;
    }
    POINT back{0, 0}, next{0, 0};
    const bool hasBack = GetBackPoint(index, back) != 0;
    const bool hasNext = GetNextPoint(index, next) != 0;
    // The nearer neighbour wins each axis on its own; the next one on ties.
    auto align = [&](LONG POINT::*axis) {
        const LONGLONG db = hasBack ? std::llabs((LONGLONG)(back.*axis) - pt.*axis) : kNoNeighbour;
        const LONGLONG dn = hasNext ? std::llabs((LONGLONG)(next.*axis) - pt.*axis) : kNoNeighbour;
        if (dn <= db)
        {
            if (hasNext && dn <= kAlignRange) pt.*axis = next.*axis;
        }
        else if (hasBack && db <= kAlignRange)
            pt.*axis = back.*axis;
    };
    align(&POINT::x);
    align(&POINT::y);
}

void esSegGon::ExtendingLine(zPoint pt, int index)
{
    if ((index != 0 && index != 1) || m_nVertex < 2) return;
    // With two vertices, 1 - index is the other end, which stays where it is.
    const POINT fixed = m_pVertex[1 - index];
    POINT& moving = m_pVertex[index];
    if (moving.y != fixed.y)
    {
        // The direction goes into the matrix so that the end can slide along x.
        const double angle = GetAngle_x(zPoint(fixed.x, fixed.y), zPoint(moving.x, moving.y), 0, 0);
        const double degrees = angle * 180 / 3.14159265358979323846;
        // Prepended, the turn acts in vertex coordinates ahead of the existing matrix, and turning
        // about the fixed end leaves that end in place.
        m_matrix.RotateAt((Gdiplus::REAL)degrees, Gdiplus::PointF((Gdiplus::REAL)fixed.x, (Gdiplus::REAL)fixed.y),
                          Gdiplus::MatrixOrderPrepend);
        moving.y = fixed.y;
    }
    // Invert must use the matrix as just turned. Only x is taken, which drops the part of pt that
    // lies off the line. With an identity matrix, a fixed end (0,0) and the other at (0,100), the
    // turn is 90 degrees: pt (30,250) inverts to (250,-30), and the end at x 250 shows at (0,250).
    moving.x = Invert(POINT{pt.x, pt.y}).x;
    SetModifiedFlags(0);
}

void esSegGon::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (index < 0 || index >= m_nVertex) return;
    POINT p = pt;
    if (flags & ES_KEY_CONTROL)
    {
        // Both links are null for a piece alone in its figure, so they compare equal.
        if (m_nVertex == 2 && m_pPrev == m_pNext)
        {
            ExtendingLine(pt, index);
            return;
        }
        GetNearPt(p, index, 0);
    }
    // The alignment compares points in owner coordinates, so the way back through the matrix comes
    // after it.
    const POINT q = Invert(p);
    if (IsSamePoint(q, m_pVertex[index])) return;
    m_pVertex[index] = q;
    SetModifiedFlags(0);
    const int last = m_nVertex - 1;
    // Codes such as 0x4702 and 0x4704 give 0x100 here and pass the move on to linked pieces. A
    // code such as 0x4488 gives 0x80 and takes the branch for rings below.
    if ((m_wType & 0x1C0) == 0x100)
    {
        if (index == 0) MoveLinkPoint(flags & 0x200, check);
        if (index == last) MoveLinkPoint(flags & 0x100, check);
    }
    else if (IsCyclical())
    {
        // The first and last vertex of a ring are one corner stored twice, so both have to move or
        // the ring opens.
        if (index == 0) m_pVertex[last] = q;
        else if (index == last) m_pVertex[0] = q;
    }
}

// ---------------------------------------------------------------- inserting and deleting

void esSegGon::RecordInsert(int index)
{
    esvertexrecord::RecordInserted(this, index, &NewRecord);
}

int esSegGon::AddPoint(zPoint pt, int testOnly, int tolerance)
{
    const int n = m_nVertex;
    if (n < 2) return 0;
    // Measured on mapped copies, because pt and the tolerance are in owner coordinates.
    std::vector<POINT> pts(m_pVertex, m_pVertex + n);
    TransformPoints(pts.data(), n);
    const double tol = tolerance;
    for (const POINT& v : pts)
    {
        const double dx = (double)v.x - pt.x, dy = (double)v.y - pt.y;
        if (dx * dx + dy * dy <= tol * tol) return 2;
    }
    for (int i = 0; i + 1 < n; i++)
    {
        POINT foot{0, 0};
        // The first edge within tolerance is taken, even if a later one is nearer. All vertices
        // were tested before, since a point at a corner is near its edges too and would add a
        // second vertex there.
        if (esGraph::GetPtToLineDistance(POINT(pt), pts[i], pts[i + 1], &foot) > tol) continue;
        if (testOnly) return 1;
        if (n >= kMaxVertices) return 0;
        POINT q = Invert(foot);
        if (IsRectilinearCode(m_wType))
        {
            // Rounding on the way back through the matrix can put q a unit off the edge. For an
            // edge from (100,0) to (100,500), q (101,250) becomes (100,250), and both halves stay
            // vertical.
            const POINT a = m_pVertex[i], b = m_pVertex[i + 1];
            if (a.x == b.x) q.x = a.x;
            else if (a.y == b.y) q.y = a.y;
        }
        InsertPoint(i + 1, q);
        RecordInsert(i + 1);
        if (m_wType == 0x4701)
        {
            // The old code is recorded before it is overwritten.
            if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_UNDO_SEG_TYPE, m_wType);
            m_wType = 0x4702;
        }
        return 1;
    }
    return 0;
}

int esSegGon::MovePointTo(esSeg* requester, zPoint pt, int first, int testOnly)
{
    // A request from this polyline itself comes from DeletePoint on a ring, which will also remove
    // a vertex, so at least 3 are needed.
    if (!m_nVertex || (requester == this && m_nVertex < 3)) return 0;
    if (testOnly) return 1;
    const int index = first ? 0 : m_nVertex - 1;
    if (esUndo* undo = esObject::GetUndo())
    {
        // The record is 16 bytes: the index twice, then the old point at offset 8. It must be
        // filled before the vertex is overwritten.
        if (void* record = NewRecord(2 * sizeof(int) + sizeof(POINT)))
        {
            esPutRecordField<int>(record, 0, index);
            esPutRecordField<int>(record, 4, index);
            std::memcpy(static_cast<BYTE*>(record) + 8, &m_pVertex[index], sizeof(POINT));
            undo->Rec_Data(this, ES_UNDO_SEG_VERTEX, record, 2 * sizeof(int) + sizeof(POINT));
        }
    }
    m_pVertex[index] = Invert(POINT(pt));
    SetModifiedFlags(0);
    return 1;
}

int esSegGon::DeletePoint(int index, int testOnly)
{
    const int n = m_nVertex;
    if (index < 0 || index >= n) return 0;
    // Four vertices with the start repeated are a triangle, and one fewer would leave no area.
    if (IsClosed(1) && n <= 4) return 0;
    const int last = n - 1;
    bool allowed;
    if (index > 0 && index < last)
    {
        allowed = true;
        if (IsRectilinearCode(m_wType))
        {
            // Removing the vertex joins its neighbours directly, so they must share an x or a y.
            // Between (0,0) and (100,50) the corner (100,0) is refused.
            const POINT a = m_pVertex[index - 1], b = m_pVertex[index + 1];
            allowed = a.x == b.x || a.y == b.y;
        }
    }
    else
    {
        // An end: the neighbour across it (round a closed figure: the far end of the chain,
        // which is this polyline itself when it is alone) takes over the end's place.
        const bool isLast = index == last;
        esSeg* other = isLast ? m_pNext : m_pPrev;
        if (!other && IsClosed(0))
        {
            other = this;
            while (isLast ? other->GetPrev() : other->GetNext()) other = isLast ? other->GetPrev() : other->GetNext();
        }
        if (other)
        {
            // The vertex next to the deleted end is the new end, and the piece across must meet it
            // there. It is mapped to owner coordinates because that piece has its own matrix. In a
            // lone ring A B C D A, deleting index 0 first moves the last vertex to B, and the
            // removal then leaves B C D B.
            POINT to = m_pVertex[isLast ? (n >= 2 ? n - 2 : 0) : (n >= 2 ? 1 : 0)];
            TransformPoints(&to, 1);
            allowed = other->MovePointTo(this, zPoint(to.x, to.y), isLast ? 1 : 0, testOnly) != 0;
        }
        else
            allowed = n >= 3;
    }
    if (!allowed) return 0;
    if (testOnly) return 1;
    SetModifiedFlags(0);
    // One vertex would be left, so the whole segment goes. The undelete information is taken
    // before that, and no member is used afterwards.
    if (m_nVertex < 3)
    {
        SetUnDelInfo();
        DeleteSlef(0, 0);
        return 1;
    }
    // The old point is passed to the record, so this has to precede the removal.
    esvertexrecord::RecordDeleted(this, index, m_pVertex[index], &NewRecord);
    DelPoint(index);
    return 1;
}

// ---------------------------------------------------------------- rings and undo

void esSegGon::RotateRing(int r)
{
    const int n = m_nVertex;
    // Starting at vertex 0 or at its repeat is the ring as it stands.
    if (r <= 0 || r >= n - 1) return;
    POINT* turned = new POINT[n];
    int j = 0;
    // The closing vertex is left out and written anew at the end. A B C D A with r = 2 becomes C D
    // A, then B, then C to close.
    for (int k = r; k <= n - 2; k++) turned[j++] = m_pVertex[k];
    for (int k = 0; k < r; k++) turned[j++] = m_pVertex[k];
    turned[j] = turned[0];
    delete[] m_pVertex;
    m_pVertex = turned;
    SetModifiedFlags(0);
}

void esSegGon::BreakLine(int* indexes, int count)
{
    if (!IsCyclical())
    {
        esSegLines::BreakLine(indexes, count);
        return;
    }
    if (!indexes || count <= 0 || !OnBreakLine(0)) return;
    const int b = indexes[0];
    const int last = m_nVertex - 1;
    if (b > 0 && b < last)
    {
        RotateRing(b);
        if (esUndo* undo = esObject::GetUndo())
        {
            if (void* record = NewRecord(sizeof(int)))
            {
                // The turn that leads back: with 5 vertices and a break at 1 the ring is B C D A
                // B, and turning it by 4 - 1 = 3 gives A B C D A again.
                esPutRecordField<int>(record, 0, last - b);
                undo->Rec_Data(this, ES_UNDO_GON_ROTATED, record, sizeof(int));
            }
        }
    }
    SetModifiedFlags(0);
}

void* esSegGon::Undata(WORD& code, void* data, int& size)
{
    const int n = m_nVertex;
    if (esvertexrecord::IsVertexRecord(code))
        return esvertexrecord::Undo(this, m_pVertex, m_nVertex, 0, &NewRecord, code, data, size);
    if (code == ES_UNDO_GON_ROTATED)
    {
        // A block too short for its index is returned unused.
        if (!data || size < 4) return data;
        const int r = esRecordField<int>(data, 0);
        if (r < 0 || r >= n) return data;
        RotateRing(r);
        // The same block is rewritten for the opposite step: with n = 5, undoing by 3 leaves 1 for
        // the redo.
        esPutRecordField<int>(data, 0, n - 1 - r);
        return data;
    }
    return esSegLines::Undata(code, data, size);
}
