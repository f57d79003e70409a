// Point-level editing on a canvas: picking and dropping single vertices of its shapes, breaking
// and joining lines at them, adding a vertex to a shape, and adding and removing the points of the
// canvas's own custom outline (with undo).
#include <gdiplus.h>

#include <cmath>
#include <cstdlib>

#include "document/canvas/escanvas.h"
#include "document/canvas/escanvas_shared.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esjunctor.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"

namespace
{
// 0x20A is 522 and 0x20B is 523, which UndataEdit handles as removing and inserting a point. Each
// record thus carries the code of the action that undoes it.
enum : WORD
{
    // Undo data records of the custom outline: a point inserted at an index, a point removed.
    kUnBorderInserted = 0x20A,
    kUnBorderRemoved = 0x20B,
};

// Near a vertex: the square 25 units either side.
constexpr int kAcmeReach = 25;
// Dropping a vertex needs a closer hit than picking one.
constexpr int kAcmeDropReach = 10;

// Converting to double before subtracting avoids integer overflow with distant points.
double VertexDistance(const POINT& a, const POINT& b)
{
    const double dx = (double)a.x - b.x, dy = (double)a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

int esCanvas::SelectAcmeByPoint(zPoint p, int clear, int all)
{
    esAcmeList* acmes = GetAcmeList();
    if (!acmes) return 0;
    if (clear) acmes->Clear();
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        // With all set, unselected shapes are searched too and can join the selection below.
        if (!all && !s->m_nObjKey) continue;
        zRect box = s->GetBounding(1);
        // Widened by the reach, so that a vertex on the edge of the box can be picked from just
        // outside it.
        box.InflateRect(kAcmeReach);
        if (!box.PtInRect(p)) continue;
        int added = 0;
        const auto take = [&](esSeg* seg) {
            if (!seg) return;
            esVertexList list(0);
            added += list.SelectAcmesNear(acmes, seg, p.x, p.y);
        };
        // A path holds several segments and each is searched; another shape has at most the one
        // from GetSeg.
        if (s->IsPath())
            static_cast<esShapePath*>(s)->EnumSegments([&](esSeg* seg, int&) { take(seg); });
        else
            take(s->GetSeg());
        // Taking a vertex selects its shape, while a shape without a hit keeps its state.
        if (added) s->m_nObjKey = 1;
    }
    // Called once after the last shape, before UpdateState reports whether the picked set changed.
    acmes->OnEndAdd();
    const int changed = acmes->UpdateState();
    return (changed || IsModified()) ? 1 : 0;
}

int esCanvas::RemoveAcmeByPoint(zPoint p)
{
    esAcmeList* acmes = GetAcmeList();
    if (!acmes || !acmes->RemoveAcme(p, kAcmeDropReach)) return 0;
    acmes->UpdateState();
    return 1;
}

void esCanvas::BreakLines()
{
    if (esAcmeList* acmes = GetAcmeList()) acmes->BreakLines();
}

int esCanvas::TestConnect(esJunctor* pathJunctor, esJunctor* lineJunctor, int)
{
    esAcmeList* acmes = GetAcmeList();
    if (!acmes) return 0;
    // What is found goes into the two junctors; the return value says only that a vertex list
    // exists.
    acmes->TestLink(pathJunctor, lineJunctor);
    return 1;
}

// Joins only when the junctor is in the close state. The picked vertices are cleared after a
// successful join and kept when it fails.
int esCanvas::ConnectLines(esJunctor* junctor)
{
    if (!junctor || !(junctor->GetState() & ES_JUNCTOR_CLOSE)) return 0;
    if (!junctor->GetLink(esObject::m_pUndo)) return 0;
    if (esAcmeList* acmes = GetAcmeList()) acmes->Clear();
    return 1;
}

int esCanvas::AddNewPoint(zPoint p, int query, int border, int tolerance)
{
    if (border) return AddBorderPoint(p, query, tolerance);
    // Shapes are tested in internal coordinates, whereas the border branch above uses the point as
    // given.
    Gdiplus::Point q(p.x, p.y);
    ToInternal(&q, 1);
    const zPoint in(q.X, q.Y);
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->m_nObjKey) continue;
        zRect solid = s->GetSolidRect(1);
        solid.InflateRect(tolerance);
        if (!solid.PtInRect(in)) continue;
        // The first shape with a non-zero answer ends the search, and only an answer of 1 counts
        // as success.
        if (const int r = s->AddPoint(in, query, tolerance)) return r == 1 ? 1 : 0;
    }
    return 0;
}

int esCanvas::AddBorderPoint(zPoint p, int query, int tolerance)
{
    if (GetFrameType() != 2 || m_customPts.empty()) return 0;
    // A custom outline is stored with a WORD count.
    if (m_customPts.size() >= 0xFFFF) return 0;
    int count = 0;
    // This array is owned here, so the loop below leaves by break to reach the delete[] at the
    // end.
    POINT* pts = GetOutlinePoints(count, 0, 0);
    int result = 0;
    bool nearPoint = false;
    // A point within tolerance of an existing one is refused, which avoids near duplicates.
    for (int i = 0; i < count && !nearPoint; i++) nearPoint = VertexDistance(pts[i], p) <= tolerance;
    if (!nearPoint)
    {
        // pts[count] repeats the first point: the polygon is closed.
        for (int i = 0; i < count; i++)
        {
            // Receives the point on the edge closest to p, so the new vertex lies on the line and
            // not beside it.
            POINT foot{0, 0};
            if (esGraph::GetPtToLineDistance(p, pts[i], pts[i + 1], &foot) > tolerance) continue;
            result = 1;
            if (!query)
            {
                // Recorded before the insertion with the index the new point will have. On a
                // square, a hit on the closing edge has i = 3 and index 4, which appends.
                if (esUndo* undo = esObject::m_pUndo)
                {
                    int size = 0;
                    void* block = esIntUndoBlock({i + 1}, size);
                    undo->Rec_Data(this, kUnBorderInserted, block, size);
                }
                const zRect& solid = GetSolidRect(1);
                // Stored points are relative to the centre of the solid rectangle: with sides at 0
                // and 1000, a foot at 700 is stored as 200.
                InsertBorderPoint(i + 1, zPoint(foot.x - (solid.left + solid.right) / 2, foot.y - (solid.top + solid.bottom) / 2));
                SetModifiedFlags(0);
            }
            break;
        }
    }
    delete[] pts;
    return result;
}

void esCanvas::InsertBorderPoint(int index, zPoint p)
{
    // An index out of range is moved to the nearest end, so the insertion itself never fails.
    if (index < 0) index = 0;
    if (index > (int)m_customPts.size()) index = (int)m_customPts.size();
    m_customPts.insert(m_customPts.begin() + index, POINT{p.x, p.y});
}

int esCanvas::RemoveBorderPoint(int index)
{
    // A custom outline never falls below three points.
    if (m_customPts.size() < 4 || index < 0 || index >= (int)m_customPts.size()) return 0;
    m_customPts.erase(m_customPts.begin() + index);
    return 1;
}

int esCanvas::DelBorderPoint(zPoint p, int query, int tolerance)
{
    if (GetFrameType() != 2 || m_customPts.size() < 4) return 0;
    int count = 0;
    POINT* pts = GetOutlinePoints(count, 0, 0);
    std::vector<int> reached;
    // The drawn positions are compared, and their indices are then used for the stored points,
    // which have the same order.
    for (int i = 0; i < count; i++)
        if (VertexDistance(pts[i], p) <= tolerance) reached.push_back(i);
    delete[] pts;
    if (reached.empty()) return 0;
    // A query stops before OnEdit and leaves the outline and undo untouched.
    if (query) return 1;
    OnEdit(1, 1);
    int removed = 0;
    // From the highest index down, so the indices taken before the first removal stay valid.
    for (auto it = reached.rbegin(); it != reached.rend(); ++it)
    {
        const int i = *it;
        // Checked before each record, so none is written for a removal that would be refused.
        if (m_customPts.size() < 4) break;
        // The stored, centre-relative values go into the record, as undo inserts them without
        // conversion.
        const POINT stored = m_customPts[(size_t)i];
        if (esUndo* undo = esObject::m_pUndo)
        {
            int size = 0;
            void* block = esIntUndoBlock({i, (int32_t)stored.x, (int32_t)stored.y}, size);
            undo->Rec_Data(this, kUnBorderRemoved, block, size);
        }
        removed += RemoveBorderPoint(i);
    }
    if (removed) SetModifiedFlags(0);
    OnEdit(0, 1);
    return 1;
}
