// The shape base's geometry services: layout and drawing, matrices, hit tests, snapping,
// handles, outlines for conversion, and the checks that end the drawing of a new shape.
#include "document/shapes/esshapebase.h"

#include <gdiplus.h>
#include <memory>

#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/segments/eslinelist.h"
#include "document/segments/esseg.h"
#include "document/segments/essegnative.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"

namespace
{
// The drawing tag of the centre handle a shape adds to its segment's handles.
const DWORD kShapeCentreHandle = 0x25410000;
// How far the bounding rectangle reaches beyond the segment's.
const int kShapeBoundingMargin = 400;

// The test's point within the line tolerance of the rectangle, as the outline hit test needs.
int ShapeCheckRectL(const esHitTest* test, const RECT& r)
{
    // The left and top edges are inclusive and the right and bottom ones exclusive, each moved out
    // by the hit width. With width 10, a rectangle from 0 to 100 accepts x from -10 to 109.
    const POINT p = test->get_point();
    const int w = test->GetHitWidth();
    return p.x >= r.left - w && p.x < r.right + w && p.y >= r.top - w && p.y < r.bottom + w ? 1 : 0;
}

int ShapeSamePoint(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y ? 1 : 0;
}
} // namespace

// ---------------------------------------------------------------- layout and drawing

void esShapeBase::RecalcLayout()
{
    zRect solid(0, 0, 0, 0), bounding(0, 0, 0, 0);
    if (m_pSeg)
    {
        solid = m_pSeg->GetSolidRect(1);
        bounding = m_pSeg->GetBounding(1);
        // A segment bounding of 1000 to 3000 across becomes 600 to 3400. Without a segment both
        // rectangles stay empty at the origin, with no margin added.
        bounding.InflateRect(kShapeBoundingMargin);
    }
    RECT r = solid;
    SetSolidRect(&r);
    // The object core's setter adds a margin of its own: the shape's is exactly the segment's
    // plus its own.
    m_rcBounding = bounding;
}

void esShapeBase::Draw(esRender* render)
{
    if (!render) return;
    const RECT r = GetSolidRect(1);
    if (render->IsVisible(&r)) Render(render);
}

void esShapeBase::RenderSegment(esRender* render, tag_DRAWPARAM* dp)
{
    if (!render || !m_pSeg) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    // The state is saved before the graphics goes back to its draw point and restored after the
    // segment has drawn, so the caller keeps its present transform.
    const UINT state = g->Save();
    Gdiplus::Matrix between;
    // The result may be null, which tells the segment to draw its points unmapped.
    Gdiplus::Matrix* m = g->GobackToDrawPoint(between);
    m_pSeg->Draw(render, dp, m);
    g->Restore(state);
}

elfSubject* esShapeBase::Load(elfPage*, elfSubject* subject)
{
    return subject;
}

// ---------------------------------------------------------------- matrices

void esShapeBase::AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo)
{
    if (m_pSeg) m_pSeg->AppendMatrix(m, undo);
    if (m_pRole) m_pRole->AppendMatrix(m, undo);
}

void esShapeBase::MatrixProc(UINT step)
{
    if (m_pSeg) m_pSeg->MatrixProc(step);
    if (m_pRole) m_pRole->MatrixProc(step);
}

int esShapeBase::GetTotalMatrix_(Gdiplus::Matrix& m, int, int withCanvas)
{
    // Shape groups keep no matrices of their own yet: the walk passes them to the canvas.
    for (esObject* node = this; node; node = node->GetParent())
    {
        // The walk starts at the shape itself and ends at the first canvas it meets, so a canvas
        // further out adds nothing. On both ways of answering 0, m is left untouched.
        if (!node->isKindOf(esCanvas::ID())) continue;
        if (!withCanvas) return 0;
        Gdiplus::Matrix canvas;
        static_cast<esCanvas*>(node)->GetMatrix(&canvas);
        // Append order sends a point through m first and the canvas last. If m moves by 10 and the
        // canvas doubles, x = 5 gives 30; prepending would give 20.
        m.Multiply(&canvas, Gdiplus::MatrixOrderAppend);
        return 1;
    }
    return 0;
}

int esShapeBase::GetOrg(POINT& pt)
{
    return m_pSeg ? m_pSeg->GetDefaultPtOrg(&pt) : 0;
}

// ---------------------------------------------------------------- hit tests

esSeg* esShapeBase::HitTest(esHitTest* test, int a)
{
    // Rectangles that await a layout would answer for an outline that is no longer there.
    if (!test || IsModified() || !m_pSeg || m_pSeg->IsModified()) return nullptr;
    // The cheap rectangle test spares the segment's exact one. The segment returned below is still
    // owned as before, so the caller must not delete it.
    if (!ShapeCheckRectL(test, m_pSeg->GetSolidRect(0))) return nullptr;
    return m_pSeg->HitTest(test, a) ? m_pSeg : nullptr;
}

int esShapeBase::HitTestObjClick(esHitTest* test, int a)
{
    if (!HitTest(test, a)) return 0;
    // The hit value is carried over and only the selected object changes. Hits of other kinds keep
    // the selection that the segment's test left.
    if (test->GetSelType() == ES_HIT_OUTLINE) test->SetSelInfo(ES_HIT_OUTLINE, this, test->GetSelValue());
    return 1;
}

int esShapeBase::HitTestForRole(esHitTest* test)
{
    // The call is virtual, so a subclass that changes its click test changes its role test too.
    return Is(ES_TYPE_SHAPE_CONTROL) ? 0 : HitTestObjClick(test, 0);
}

int esShapeBase::HitTestAcme(esHitTest* test, DWORD)
{
    if (!test || !m_pSeg) return 0;
    const RECT r = m_pSeg->GetBounding(0);
    return test->CheckRectP(&r) && m_pSeg->HitTestAcme(test) ? 1 : 0;
}

int esShapeBase::IsRgnClicked(tag_POINTD pt)
{
    // A point inside the hole of a ring has two crossings, giving 0; one in the ring itself has an
    // odd number, giving 1.
    return m_pSeg ? (m_pSeg->GetJiaoCount(pt) & 1) : 0;
}

int esShapeBase::IsPtInMaxBox(zPoint pt, int tol)
{
    zRect r = GetBounding(0);
    r.InflateRect(tol);
    return r.PtInRect(pt);
}

int esShapeBase::IsPtInPt(int tol, zPoint a, zPoint b)
{
    // The tolerance is a square, not a circle: with tol 5 and a at (100, 100), b at (104, 104)
    // matches although it is more than 5 away.
    const zRect r(a.x - tol, a.y - tol, a.x + tol, a.y + tol);
    return r.PtInRect(b);
}

// ---------------------------------------------------------------- snapping and handles

int esShapeBase::SnapPoint(esSnapManager* manager, int)
{
    if (!manager || !m_pSeg || !manager->CheckRect(GetBounding(0))) return 0;
    return m_pSeg->SnapPoint(manager);
}

int esShapeBase::GetSnapPoints(POINT*, zRect&)
{
    return 0;
}

int esShapeBase::GetCommonSidePoints(POINT* pts, zRect& rc)
{
    rc = GetSolidRect(1);
    // Integer division drops the half: sides at 0 and 5 put the middle at 2.
    const LONG cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    pts[0] = POINT{cx, rc.top};
    pts[1] = POINT{rc.left, cy};
    pts[2] = POINT{cx, rc.bottom};
    pts[3] = POINT{rc.right, cy};
    pts[4] = POINT{cx, cy};
    return 5;
}

void esShapeBase::GetCtrInfo(esVertexList* list, DWORD, void* active, int index)
{
    if (!list || !m_pSeg) return;
    m_pSeg->GetCtlPts(list, active == m_pSeg ? index : -1);
    if (!list->HasFlag(ES_VERTEX_ALL_HANDLES)) return;
    // Point and tag arrays run in parallel, one entry each. They are handed to the vertex info and
    // must not be freed here. The info names the shape, not the segment, as the handle's object.
    POINT* pt = new POINT[1]{m_pSeg->GetAcmePoint(-1)};
    DWORD* id = new DWORD[1]{kShapeCentreHandle};
    list->AddVertexInfo(new esVertexInfo(pt, id, 1, this));
}

// ---------------------------------------------------------------- outlines and conversion

void esShapeBase::GetLineList(esLineList* list, DWORD) const
{
    if (!list || !m_pSeg) return;
    m_pSeg->LoadObjPoints(list, 0);
    list->EndOnePts(0);
}

void esShapeBase::LoadLbcLines(wqLbcList* list, const Gdiplus::Matrix* m)
{
    if (!list || !m_pSeg || !IsContainLBCLines()) return;
    list->ResetFigure();
    m_pSeg->GetLbcLines(list, m, 0);
    list->EndFigure(0);
}

void esShapeBase::LoadLines(esGraphWorker* worker, int self)
{
    if (!worker) return;
    if (self)
    {
        worker->Add(this, ES_PROCESS_SHAPE, 1);
        return;
    }
    // The class check guards the cast, since the type code alone does not prove it. Passing 0 on
    // lets nested groups ask outwards in turn; without a group as owner nothing is registered.
    esObject* owner = GetParent();
    if (owner && owner->Is(ES_TYPE_SHAPE_GROUP) && owner->isKindOf(esShapeBase::ID()))
        static_cast<esShapeBase*>(owner)->LoadLines(worker, 0);
}

UINT esShapeBase::LoadEdge(etGroup* group, Gdiplus::Matrix* m) const
{
    std::unique_ptr<esShapeBase> converted(GrapConvert());
    // Only a path may go on: a converted shape of another kind could land in this same base method
    // and convert again. The temporary path is deleted on return.
    if (!converted || !converted->IsPath()) return 2;
    return converted->LoadEdge(group, m);
}

// ---------------------------------------------------------------- drawing a new shape

int esShapeBase::CheckEndDrawing(int count, int test)
{
    if (GetParent() || !m_pSeg) return 0;
    const WORD code = m_pSeg->type();
    // Bits 6 to 8 must read exactly 0x100: 0x4702 passes, while 0x4489 leaves 0x080 and goes to
    // the cyclic checks below.
    if ((code & 0x1C0) == 0x100)
    {
        // Open lines: a path whose line came back onto its start becomes a closed figure.
        if (IsClosed() || !IsPath() || !m_pSeg->isKindOf(esSegLines::ID())) return 0;
        bool enough = false;
        switch (code)
        {
        case 0x4702:
        case 0x4705:
        case 0x4708:
            enough = count >= 3;
            break;
        case 0x4703:
            enough = count >= 2;
            break;
        case 0x4704:
            enough = count >= 4;
            break;
        case 0x4306:
        case 0x4307:
            // These two codes ignore the count and never report an end while only testing.
            enough = test == 0;
            break;
        default:
            return 0;
        }
        if (!enough) return 0;
        esSegLines* line = static_cast<esSegLines*>(m_pSeg);
        // The ends must coincide exactly; one unit apart leaves the line open.
        if (!ShapeSamePoint(line->GetStartPoint(), line->GetEndPoint())) return 0;
        if (!test)
        {
            m_dwFlags |= ES_SHAPE_CLOSED;
            // A closed figure has no ends to carry arrows, so both arrow attributes are withdrawn:
            // flags 0x37 become 0x1007.
            m_dwFlags &= ~ES_SHAPE_ARROWS;
        }
        return 1;
    }
    // Other kinds: the figure turns cyclic when vertex n came back onto vertex 0.
    if (IsCyclic()) return 0;
    // The count serves as a zero-based index, so with a count of 3 it is the fourth vertex that
    // must match the first.
    int n = count;
    switch (code)
    {
    case 0x4C0E:
    case 0x4489:
    case 0x5004:
        if (count < 3) return 0;
        break;
    case 0x4488:
        if (count < 4) return 0;
        break;
    case 0x480F:
    case 0x6009:
        if (test) return 0;
        n = 2;
        break;
    default:
        return 0;
    }
    POINT first, back;
    // The range check protects the cast to WORD: 65536 would wrap to 0 and compare vertex 0 with
    // itself, which always matches.
    if (n < 0 || n > 0xFFFF || !m_pSeg->GetVertex(0, first) || !m_pSeg->GetVertex((WORD)n, back)) return 0;
    if (!ShapeSamePoint(first, back)) return 0;
    if (!test)
    {
        m_dwFlags |= ES_SHAPE_CYCLIC;
        // The cyclic bit changes the figure, so the segment needs a new layout; HitTest answers
        // null until it has one.
        m_pSeg->SetModifiedFlags(0);
    }
    return 1;
}

int esShapeBase::AddPoint(zPoint pt, int a, int b)
{
    if (!m_pSeg || !m_pSeg->IsFeasible(ES_SEG_FEATURE_INSERT)) return 0;
    return m_pSeg->AddPoint(pt, a, b);
}
