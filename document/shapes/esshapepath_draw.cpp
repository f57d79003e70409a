// The path shape drawn on the page, loaded into the show's scene, hit by the mouse, snapped to
// and offering its handles: its figures become one combined drawing path that is filled,
// flooded with the liquid and outlined with the arrow heads, in that order.
#include <algorithm>
#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esfigure.h"
#include "document/core/esrender.h"
#include "document/dimensions/esedgegraph.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseg.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegnative.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Type-code bit of the face kinds, which draw themselves with the path's settings.
const WORD kFaceBit = 0x800;
// HitTestAcme compares a segment's whole type code with this one, so only a neighbour of exactly
// this kind takes over a shared vertex.
const WORD kCodeBezier = 0x4703;
const WORD kCodeOpenArc = 0x4306;
// Vertex kind words of the path's own handles.
const DWORD kLiquidHandleKind = 0x50610000;
const DWORD kRootHandleKind = 0x25410000;
// Selection kinds of a path's own parts.
const int kHitLiquid = 11;
const int kHitLiquidHandle = 18;
const int kHitCornerOfSeg = 6;
// A vertex test in this mode leaves the liquid's handle alone.
const DWORD kModeNoLiquid = 16;
// The flags bit that fills by the winding rule.
const DWORD kWindingFill = 0x4000;
// What a subject is given of the path.
const int kLoadPen = 1;
// The three values are separate bits that LoadForNormal ors together and hands on as a BYTE: a pen
// and a liquid without a brush give 9.
const int kLoadBrush = 2;
const int kLoadLiquid = 8;

// Without the bit, overlapping figures cancel out, so a figure drawn inside another one leaves a
// hole in the fill.
Gdiplus::FillMode FillModeOf(DWORD flags)
{
    return (flags & kWindingFill) ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate;
}
} // namespace

// ================================================================ drawing

void esShapePath::LoadMoldPath(esMoldPath* mold, Gdiplus::FillMode mode) const
{
    if (!mold) return;
    const int closed = IsClosed();
    for (esSegList* list = m_pFirstList; list; list = list->GetNextList())
    {
        // The figures are loaded unscaled and without a matrix. Callers that draw elsewhere
        // transform the finished drawing path, so this method can stay const and serve the page,
        // the callback and the scene alike.
        list->LoadPath(mold, 1.0f, nullptr);
        // Ending the geometry after every list keeps the next list from being joined to this one,
        // in an open path too.
        mold->EndGeometry(closed);
    }
    if (closed) mold->CloseAllFigures();
    mold->SetFillMode(mode);
}

void esShapePath::Render(esRender* render)
{
    if (!render) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    // The state is saved before the step back to the draw point and restored after drawing, so
    // whatever is drawn next finds the transform it left.
    const UINT state = g->Save();
    // The figures are mapped by what lies between the draw point and the present transform, so
    // that the pen keeps the draw point's width.
    Gdiplus::Matrix between;
    // The answer may point into the local matrix, which therefore has to live until DrawGraphics
    // returns. A null answer means that no mapping is needed.
    Gdiplus::Matrix* m = g->GobackToDrawPoint(between);
    DrawGraphics(render, m);
    g->Restore(state);
}

void esShapePath::DrawGraphics(esRender* render, Gdiplus::Matrix* matrix)
{
    if (!m_pFirstList || !m_pFirstList->GetFirst()) return;
    esSeg* first = m_pFirstList->GetFirst();
    // The first segment alone decides for the whole path: with the face bit it draws everything
    // from the settings handed over, and no combined drawing path is built.
    if (first->type() & kFaceBit)
    {
        // The values are listed in the order of the structure's fields and must follow any change
        // there. The pen, brush and liquid are passed as pointers to the path's own, not as
        // copies.
        tag_DRAWPARAM dp{m_byBright, &m_penInfo, m_pBrush, m_wStartCap, m_wEndCap, m_pLiquid, m_dwFlags};
        first->Draw(render, &dp, matrix);
        return;
    }
    DrawForNormal(render, matrix);
}

void esShapePath::DrawForNormal(esRender* render, Gdiplus::Matrix* matrix)
{
    if (!render) return;
    esMoldPath mold;
    LoadMoldPath(&mold, FillModeOf(m_dwFlags));
    // The outline is mapped here once. Brush and liquid still get the matrix beside the mapped
    // path, because their own placement has to follow the same mapping.
    if (matrix) mold.Transform(matrix);
    if (!mold.GetHead()) return;
    eg_graphics::egPath* path = mold.GetPath();
    if (m_pBrush) m_pBrush->FillPath(render, matrix, *path, m_byBright);
    if (m_pLiquid) m_pLiquid->OnDraw(render, *path, matrix);
    // Colour 0 means no outline. The test stands after the fill and the liquid, so a path without
    // an outline still shows both.
    if (m_penInfo.m_crColor == 0) return;
    if (IsClosed())
    {
        // A closed outline never carries arrow heads, whatever its words hold.
        std::unique_ptr<eg_graphics::egPen> pen(m_penInfo.CreatePen(render, 0, 0));
        eg_graphics::egGraphics* g = render->GetGraphics(3);
        if (pen && g) g->DrawPath(pen.get(), path);
        return;
    }
    // For an open path the arrow words go both into the making of the pen and into the drawing,
    // where the heads are added to the line ends.
    std::unique_ptr<eg_graphics::egPen> pen(m_penInfo.CreatePen(render, m_wStartCap, m_wEndCap));
    mold.Draw(render, pen.get(), m_wStartCap, m_wEndCap);
}

// The drawing path handed over is a local and dies when the callback returns, so the callback must
// not keep its address. Unlike DrawForNormal, there is no test for an empty drawing path: a path
// without figures that has a pen colour or a brush still reaches the callback.
void esShapePath::DrawForInternal(esRender*, Gdiplus::Matrix* matrix, const DrawCallback& callback)
{
    if (!callback || (m_penInfo.m_crColor == 0 && !m_pBrush)) return;
    esMoldPath mold;
    LoadMoldPath(&mold, FillModeOf(m_dwFlags));
    if (matrix) mold.Transform(matrix);
    callback(&mold, &m_penInfo, m_pBrush, matrix);
}

// ================================================================ the show's scene

elfSubject* esShapePath::Load(elfPage* page, elfSubject* parent)
{
    if (!page) return parent;
    RECT rect = GetSolidRect(0);
    elfSubject* subject = page->NewSubj(this, parent, &rect, 1, m_pRole);
    if (!subject) return subject;
    esSeg* first = m_pFirstList ? m_pFirstList->GetFirst() : nullptr;
    if (first && (first->type() & kFaceBit))
    {
        tag_DRAWPARAM dp{m_byBright, &m_penInfo, m_pBrush, m_wStartCap, m_wEndCap, m_pLiquid, m_dwFlags};
        first->Load(page, subject, &dp);
    }
    else
        LoadForNormal(page, subject);
    return subject;
}

int esShapePath::LoadForNormal(elfPage* page, elfSubject* subject)
{
    if (!page || !subject) return 0;
    int mask = 0;
    if (subject->AddPen(page, &m_penInfo, 1)) mask |= kLoadPen;
    RECT rect = GetSolidRect(0);
    if (m_pLiquid && m_pLiquid->Load(page, subject, rect)) mask |= kLoadLiquid;
    if (m_pBrush && m_pBrush->Load(page, subject, m_byBright)) mask |= kLoadBrush;
    // The outline is handed over only when a pen, liquid or brush was loaded to use it; otherwise
    // the subject stays without geometry and the mask is 0.
    if (!mask) return 0;
    esMoldPath mold;
    LoadMoldPath(&mold, FillModeOf(m_dwFlags));
    mold.Load(page, subject, (BYTE)mask, m_penInfo.m_nWidth, m_wStartCap, m_wEndCap);
    return mask;
}

UINT esShapePath::LoadEdge(etGroup* group, Gdiplus::Matrix* m) const
{
    if (!group) return 0;
    auto* shape = new etShape;
    group->Append(shape);
    for (esSegList* list = m_pFirstList; list; list = list->GetNextList())
    {
        for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
        {
            int n = 0;
            const POINT* built = seg->GetPoints(n);
            if (!built || n <= 0 || !seg->GetTypes()) continue;
            // The points belong to the segment, so the mapping works on a copy. Mapping them in
            // place would move the shape itself each time its edges are loaded.
            std::vector<POINT> pts(built, built + n);
            if (m)
            {
                std::vector<Gdiplus::Point> gp(pts.size());
                for (size_t i = 0; i < pts.size(); i++) gp[i] = Gdiplus::Point(pts[i].x, pts[i].y);
                m->TransformPoints(gp.data(), n);
                for (size_t i = 0; i < pts.size(); i++) pts[i] = POINT{gp[i].X, gp[i].Y};
            }
            // A segment that continues the previous one leaves out the shared point.
            shape->AddPoints(pts.data(), seg->GetTypes(), n, seg->GetPrev() ? 1 : 0);
        }
        if (IsClosed()) shape->EndGeometry(1);
    }
    // The edge shape gets its own copy of the brush, since the matrix is appended to it below and
    // the path's brush must keep its placement. Brushes that are not an esBrushEx pass through
    // unmapped.
    esBrush* brush = m_pBrush ? m_pBrush->Clone() : nullptr;
    if (m)
        if (esBrushEx* ex = dynamic_cast<esBrushEx*>(brush)) ex->AppendMatrix(m);
    // The style word carries the brightness for the fill and the dash for the outline.
    const WORD style = (WORD)(((m_byBright & 0x7F) << 4) | 0x800 | (m_penInfo.m_dwStyle & 0xF));
    // Brightness 100 (0x64) with dash 2 gives the style word 0x640 | 0x800 | 2 = 0xE42. Seven bits
    // of brightness fill bits 4 to 10, just below 0x800, so a value above 127 would lose its top
    // bit.
    shape->SetAttribut(m_penInfo.m_crColor, style, (WORD)m_penInfo.m_nWidth, brush);
    return 0;
}

// ================================================================ hit tests

POINT esShapePath::GetLiquidHandle() const
{
    // The answer (0, 0) cannot be told from a real position, so callers check for a liquid before
    // they use the point.
    if (!m_pLiquid) return POINT{0, 0};
    return m_pLiquid->GetHandlePoint(const_cast<esShapePath*>(this)->GetSolidRect(0));
}

int esShapePath::HitTestObjClick(esHitTest* test, int a)
{
    if (!test) return 0;
    const POINT p = test->get_point();
    int mask = m_pBrush ? 1 : 0;
    // Page y grows downwards, so at or below the level means y not smaller than the handle's. With
    // the level at 300, a click at 350 sets bit 2, and a click at 250 leaves only the brush to
    // make the inside hit.
    if (m_pLiquid && p.y >= GetLiquidHandle().y) mask |= 2;
    if (mask)
    {
        // Crossings of every figure by the leftward ray; odd is inside (even-odd rule).
        const tag_POINTD pd{(double)p.x, (double)p.y};
        // The count runs over all figures together, which is what makes holes work: a point inside
        // an inner figure crosses the outer and the inner outline once each, 2 in all, and counts
        // as outside.
        int crossings = 0;
        for (esSegList* list = m_pFirstList; list; list = list->GetNextList())
            if (esSeg* first = list->GetFirst()) crossings += first->GetJiaoCount(pd);
        if (crossings & 1)
        {
            test->SetSelInfo((mask & 2) ? kHitLiquid : ES_HIT_INSIDE, this, 0);
            return 1;
        }
    }
    int hit = 0;
    EnumSegments([&](esSeg* seg, int& stop) {
        if (seg->IsModified()) return;
        const RECT r = seg->GetSolidRect(0);
        if (!test->CheckRectP(&r) || !seg->HitTest(test, a)) return;
        hit = 1;
        stop = 1;
    });
    if (!hit) return 0;
    // This is set after the segment's own test and replaces what that may have recorded, so a
    // click on the outline selects the path and not the segment.
    test->SetSelInfo(ES_HIT_OUTLINE, this, 0);
    return 1;
}

int esShapePath::HitTestLiquidAcme(esHitTest* test)
{
    if (!test || !m_pLiquid) return 0;
    const RECT bounding = GetBounding(0);
    if (!test->CheckRectP(&bounding) || test->CheckMode(kModeNoLiquid)) return 0;
    if (!test->HitTestPoint(GetLiquidHandle())) return 0;
    test->SetSelInfo(kHitLiquidHandle, this, 0);
    return 1;
}

int esShapePath::HitTestAcme(esHitTest* test, DWORD)
{
    if (!test) return 0;
    const RECT bounding = GetBounding(0);
    if (!test->CheckRectP(&bounding)) return 0;
    if (HitTestLiquidAcme(test)) return 1;
    esSeg* found = nullptr;
    EnumSegments([&](esSeg* seg, int& stop) {
        const RECT r = seg->GetBounding(0);
        if (!test->CheckRectP(&r) || !seg->HitTestAcme(test)) return;
        found = seg;
        stop = 1;
    });
    if (!found) return 0;
    // The segment's test has just filled in the selection; kind, object and index are read back
    // from it. The handover below applies to clicks on a vertex only, so mere hovering keeps the
    // segment's answer.
    const int kind = test->GetSelType();
    if (!test->IsClicked() || (kind != ES_HIT_VERTEX && kind != kHitCornerOfSeg)) return 1;
    // A vertex shared with a Bezier goes to the Bezier, so that its own handles apply.
    esSegList* list = static_cast<esSegList*>(found->GetParent());
    esSeg* q = test->GetSelObj() && test->GetSelObj()->isKindOf(esSegLines::ID()) ? static_cast<esSeg*>(test->GetSelObj()) : found;
    // No handover is needed when the vertex already lies on a Bezier, and none is possible in a
    // list of one segment, which has no neighbour.
    if (q->type() == kCodeBezier || !list || list->GetFirst() == list->GetLast()) return 1;
    if (!q->isKindOf(esSegLines::ID())) return 1;
    const int index = test->GetSelValue();
    const int closed = IsClosed();
    if (index == 0)
    {
        esSeg* prev = q->GetPrev();
        // Only a closed path wraps round: the first segment's start is then shared with the last
        // segment's end. In an open path that vertex has no neighbour. The mirrored case below
        // wraps from last to first.
        if (q == list->GetFirst()) prev = closed ? list->GetLast() : nullptr;
        // The same point has another number in the neighbour: vertex 0 here is the end point of
        // the previous segment, whereas an end vertex here is vertex 0 of the next one.
        if (prev && prev->type() == kCodeBezier)
            test->SetSelInfo(kind, prev, static_cast<esSegLines*>(prev)->GetEndPointIndex());
    }
    else if (index == static_cast<esSegLines*>(q)->GetEndPointIndex())
    {
        esSeg* next = q->GetNext();
        if (q == list->GetLast()) next = closed ? list->GetFirst() : nullptr;
        if (next && next->type() == kCodeBezier) test->SetSelInfo(kind, next, 0);
    }
    return 1;
}

// ================================================================ snapping and handles

int esShapePath::SnapPoint(esSnapManager* manager, int)
{
    if (!manager || !manager->CheckRect(GetBounding(1))) return 0;
    for (esSegList* list = m_pFirstList; list; list = list->GetNextList())
        if (list->SnapPoint(manager)) return 1;
    return 0;
}

void esShapePath::SnapFarPoints(esSnapManager* manager, POINT pt, int range, int b)
{
    const zRect& r = GetSolidRect(1);
    // The sums are made in 64 bits so that coordinates near the limits cannot overflow. Both
    // comparisons are strict: with left 100 and range 5, x 96 passes and 95 does not.
    const bool columns = (INT64)r.left - range < pt.x && pt.x < (INT64)r.right + range;
    const bool rows = (INT64)r.top - range < pt.y && pt.y < (INT64)r.bottom + range;
    // One match is enough, since a far point lines up with pt across a distance: a shape far to
    // the side but at the same height must still offer its points.
    if (!columns && !rows) return;
    EnumSegments([&](esSeg* seg, int&) { seg->SnapFarPoints(manager, pt, range, b); });
}

int esShapePath::GetSnapPoints(POINT* pts, zRect& rc)
{
    if (!pts || !m_pFirstList || !m_pFirstList->GetFirst()) return 0;
    esSeg* seg = m_pFirstList->GetFirst();
    const int lone = !m_pFirstList->GetNextList() && seg == m_pFirstList->GetLast();
    // A lone polyline offers its own corners; pts has room for the 100 it may write. One without
    // axis-parallel corners (a slanted line) still offers what any path of its form does.
    if (lone && seg->isKindOf(esSegGon::ID()))
    {
        // An answer of 0 falls through to the general cases below instead of ending the search.
        if (const int n = static_cast<esSegGon*>(seg)->GetSnapPoints(pts, rc, IsClosed())) return n;
    }
    if (IsClosed()) return GetCommonSidePoints(pts, rc);
    if (!lone) return 0;
    int n = 0;
    const POINT* built = seg->GetPoints(n);
    if (!built || n <= 0) return 0;
    pts[0] = built[0];
    pts[1] = built[n - 1];
    rc = zRect(std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
               std::max(pts[0].y, pts[1].y));
    if (seg->type() == kCodeOpenArc && seg->isKindOf(esSegArc::ID()))
    {
        const POINT c = static_cast<esSegArc*>(seg)->GetCenterPoint();
        // The centre is offered only when it lies in the box of the two ends, borders included. A
        // quarter arc from (100, 0) to (0, 100) about (0, 0) gives 3 points; a flat arc from (-50,
        // -87) to (50, -87) about the same centre gives 2.
        if (c.x >= rc.left && c.x <= rc.right && c.y >= rc.top && c.y <= rc.bottom)
        {
            pts[2] = c;
            return 3;
        }
    }
    return 2;
}

void esShapePath::GetLiquidCtlPointInfo(esVertexList* list)
{
    if (!list || !m_pLiquid) return;
    // Point and tag are allocated as arrays of one because the vertex record takes arrays with a
    // count. They are handed over with it and not deleted here.
    POINT* pt = new POINT[1]{GetLiquidHandle()};
    DWORD* id = new DWORD[1]{kLiquidHandleKind};
    list->AddVertexInfo(new esVertexInfo(pt, id, 1, this));
}

void esShapePath::GetCtrInfo(esVertexList* list, DWORD, void* active, int index)
{
    if (!list) return;
    const int all = list->HasFlag(ES_VERTEX_ALL_HANDLES);
    if (!all) GetLiquidCtlPointInfo(list);
    // Only the active segment learns which of its handles is the current one; the others get -1.
    EnumSegments([&](esSeg* seg, int&) { seg->GetCtlPts(list, seg == active ? index : -1); });
    esSeg* first = m_pFirstList ? m_pFirstList->GetFirst() : nullptr;
    if (!all || !first) return;
    POINT* pt = new POINT[1]{first->GetAcmePoint(-1)};
    DWORD* id = new DWORD[1]{kRootHandleKind};
    list->AddVertexInfo(new esVertexInfo(pt, id, 1, this));
}
