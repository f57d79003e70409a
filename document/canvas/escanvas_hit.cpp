// Hit tests of a canvas on its page: what lies under the pointer (vertex handles, controller
// handles, shapes, the canvas's frame and outline handles), which host embeds it, whether a
// point lies inside its outline, and what its shapes offer the snap manager while a drag runs.
#include <algorithm>
#include <memory>

#include "base/znocopy.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvasmatrix.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/epgeometry.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseg.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"

namespace
{
// Type codes of an anchor and an embedder in text.
const WORD kAnchorCode = 0x81;
const WORD kEmbedderCode = 0x40;

// The test starts from the handle the state remembers and from its selection count.
void StartFromState(esHitTest* test, esSelState* state)
{
    // Without a state, the test keeps the handle and selection count it came with.
    if (!state) return;
    test->SetActive(state->m_pHitObj, state->m_nHitIndex);
    test->m_nSelCount = state->GetCount();
}

// The topmost shape with a key whose handles the test hits, from last backwards; null for none.
esShapeBase* TopHandleHit(esShapeBase* last, esHitTest* test)
{
    // Going back from the last shape lets the upper of two overlapping handles win. A shape with a
    // zero key is ruled out before its handles are tested.
    for (esShapeBase* s = last; s; s = s->GetPrev())
        if (s->m_nObjKey && s->HitTestAcme(test, 0x400000)) return s;
    return nullptr;
}

// The state remembers the handle the test hit, and the test notes the change.
void RememberHit(esHitTest* test, esSelState* state)
{
    // Callers compare the hit with the remembered handle first, so the change mark is set for a
    // different handle and not for a repeat of the same one.
    test->m_bChanged = 1;
    state->m_pHitObj = test->GetSelObj();
    state->m_nHitIndex = test->GetSelValue();
}
} // namespace

esChrObj* esCanvas::GetEmbedder() const
{
    // An anchor host does not count as an embedder, so null means either no host at all or a host
    // that is an anchor.
    return m_pHost && !m_pHost->isKindOf(esCvsAnchor::ID()) ? m_pHost : nullptr;
}

// The canvas matrix leads out of the canvas, so its inverse brings outside points into the
// canvas's own coordinates.
int esCanvas::ToInternal(Gdiplus::PointF* pts, int n) const
{
    Gdiplus::Matrix m;
    GetMatrix(&m);
    return epInvertPoints(&m, pts, n);
}

esObject* esCanvas::SearchUp(UINT level)
{
    // Level 11 ends the search at this canvas; other levels are left to the container.
    return level == 11 ? this : esContainer::SearchUp(level);
}

// ---------------------------------------------------------------- inside tests

int esCanvas::IsPointInsideOutlines(zPoint pt)
{
    // A canvas without a host is tested in its own coordinates against a copy of its frame shrunk
    // by 400 on each side: a frame from 0 to 3000 accepts about 400 to 2600. A hosted canvas
    // compares the point with its outline as given, without conversion.
    if (!m_pHost)
    {
        Gdiplus::Point p(pt.x, pt.y);
        if (!ToInternal(&p, 1)) return 0;
        zRect frame = GetFrameRect();
        frame.DeflateRect(400);
        return frame.IsPtInRect(p.X, p.Y);
    }
    zRect outline = GetOutlineRect();
    // A polygon needs three points to enclose anything; with fewer, the outline rectangle alone
    // decides.
    const int custom = GetFrameType() == 2 && m_customPts.size() >= 3;
    if (GetFrameType() == 0 && !custom)
        outline.DeflateRect(m_rcBorder.left, m_rcBorder.top, m_rcBorder.right, m_rcBorder.bottom);
    if (!outline.IsPtInRect(pt.x, pt.y)) return 0;
    if (!custom) return 1;
    int count = 0;
    std::unique_ptr<POINT[]> pts(GetOutlinePoints(count, 0, 0));
    // The point has already passed the rectangle test, so that result stands when no polygon can
    // be had.
    if (!pts || count < 3) return 1;
    // Even-odd rule over the closed polygon.
    int inside = 0;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const POINT& a = pts[i];
        const POINT& b = pts[j];
        // An edge counts when its ends lie on different sides of the point's height. Horizontal
        // edges therefore drop out and the divisor cannot be zero. For the square (0,0), (10,0),
        // (10,10), (0,10) and the point (5,5), the edge at x = 10 flips the result and the edge at
        // x = 0 does not, leaving 1.
        if ((a.y > pt.y) != (b.y > pt.y) &&
            pt.x < (double)(b.x - a.x) * (double)(pt.y - a.y) / (double)(b.y - a.y) + a.x)
            inside ^= 1;
    }
    return inside;
}

int esCanvas::IsPtInFrameRect(POINT pt)
{
    Gdiplus::Point p(pt.x, pt.y);
    if (!ToInternal(&p, 1)) return 0;
    return GetFrameRect().IsPtInRect(p.X, p.Y);
}

// ---------------------------------------------------------------- the canvas's entry

int esCanvas::HitTestGraphics(esHitTest* test)
{
    // The result has three values: 1 for a hit, 0 for a null test, a missing parent or a locked
    // canvas, and -1 for a fixed canvas or a plain miss.
    if (!test) return 0;
    if (HitTestNormal(test)) return 1;
    esObject* parent = GetParent();
    if (!parent) return 0;
    // The frame of the list's active canvas is tried before this canvas's locked and fixed checks,
    // so neither state keeps it from being hit.
    if (parent->isKindOf(esCanvasList::ID()))
        if (esCanvas* active = static_cast<esCanvasList*>(parent)->GetActive(1))
            if (active->HitTestCanvasFrame(test, 0)) return 1;
    if (IsLocked()) return 0;
    if (IsFixed()) return -1;
    // Pushed only here, because the tests HitTestNormal leads to push the matrix themselves.
    esCanvasMatrixScope pushed(test, this);
    // HitTestObjClick refuses an empty canvas that is focused and not fixed; inside an anchor its
    // whole frame still answers here.
    if (!GetFirstChild() && m_pHost && m_pHost->type() == kAnchorCode)
    {
        const zRect& frame = GetFrameRect();
        if (test->IsPtInRect(&frame, nullptr))
        {
            test->SetSelInfo(29, this, 0);
            return 1;
        }
    }
    return -1;
}

int esCanvas::HitTestNormal(esHitTest* test)
{
    if (!test) return 0;
    // This mode is answered by the selection's own handles alone, before the bounding test can
    // reject the pointer.
    if (test->CheckMode(0x2)) return HitTestExPoints(test);
    const zPoint page = test->get_page_point();
    Gdiplus::Point p(page.x, page.y);
    ToInternal(&p, 1);
    const int t = test->GetPointSizeValue();
    zRect frame = GetFrameRect();
    frame.InflateRect(t);
    zRect bounding = GetBounding(1);
    const double zoom = test->GetScale() > 0 ? test->GetScale() : 1.0;
    // Handles may lie outside the shapes, so the box grows before it rejects anything. In mode
    // 0x10 the margin is 4t, because HitTestCtrlPoint places a handle 3t away: with t = 50 that is
    // 200 against 150. Otherwise the 1400 part shrinks as the scale grows, from 1400 at scale 1 to
    // 700 at scale 2.
    bounding.InflateRect(test->CheckMode(0x10) ? 4 * t : t + (int)(1400 / zoom));
    if (!bounding.IsPtInRect(p.X, p.Y)) return 0;
    if (test->CheckMode(0x10)) return HitTestCtrlPoint(test);
    // A miss on the handles falls through to the shape bodies, unlike the two modes above, whose
    // result is final.
    if (test->CheckMode(0x5) && (IsDynamicMode() ? HitTestVertex(test) : HitTestAcme(test))) return 1;
    // Bodies answer only within the frame plus t, although handles are accepted in the wider box.
    return frame.IsPtInRect(p.X, p.Y) ? HitTestObjClick(test) : 0;
}

// ---------------------------------------------------------------- handles

int esCanvas::HitTestExPoints(esHitTest* test)
{
    esSelState* state = State();
    if (!test || !state) return 0;
    esCanvasMatrixScope pushed(test, this);
    // The rotation origin is tested first, so it wins over a handle or the selection's inside
    // where they coincide.
    const POINT origin = state->GetRotateOrigin();
    if (test->HitTestPoint(origin))
    {
        test->SetSelInfo(28, this, 0);
        test->set_return_point(origin);
        return 1;
    }
    // The bound has to be set for the current mode before its points are read.
    if (!state->SetExSelBound(0, test->GetVMode()) || !state->GetBoundPts()) return 0;
    POINT* pts = state->GetBoundPts();
    // The odd entries are tried before the even ones and so win where handles crowd together. The
    // reported number is the index less 8, so pts[9] gives 1.
    for (int i : {9, 11, 13, 15, 8, 10, 12, 14})
        if (test->HitTestPoint(pts[i]))
        {
            test->SetSelInfo(14, this, i - 8);
            test->set_return_point(pts[i]);
            return 1;
        }
    // This reads pts[8] to pts[16], so the bound array must hold at least 17 points.
    if (test->IsPtInGon(pts + 8, 9))
    {
        test->SetSelInfo(12, this, 0);
        return 1;
    }
    // The first eight points come after the polygon, so they are reached only when the pointer is
    // outside it.
    for (int i = 0; i < 8; i++)
        if (test->HitTestPointEx(pts[i]))
        {
            test->SetSelInfo(13, this, i);
            test->set_return_point(pts[i]);
            return 1;
        }
    return 0;
}

int esCanvas::HitTestCtrlPoint(esHitTest* test)
{
    if (!test) return 0;
    esSelState* state = State();
    esCanvasMatrixScope pushed(test, this);
    const int t3 = 3 * test->GetPointSizeValue();
    // The handle is stored only on a click and with a state present. Unlike RememberHit, this
    // leaves the test's change mark alone.
    auto remember = [&]() {
        if (state && test->IsClicked())
        {
            state->m_pHitObj = test->GetSelObj();
            state->m_nHitIndex = test->GetSelValue();
        }
    };
    for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
    {
        if (s == m_pActiveShape || !s->IsControllable()) continue;
        zRect r = s->GetBounding(1);
        if (test->CheckRectP(&r) && s->HitTestAcme(test, 1))
        {
            remember();
            return 1;
        }
        // Only the right and bottom grow, because the extra handle is moved right and down by 3t.
        // With t = 50, a segment point at (1000,800) puts it at (1150,950).
        r.InflateRect(0, 0, t3, t3);
        if (!test->CheckRectP(&r) || !s->GetSeg()) continue;
        POINT anchor = s->GetSeg()->GetAcmePoint(-1);
        anchor.x += t3;
        anchor.y += t3;
        if (test->HitTestPoint(anchor))
        {
            test->SetSelInfo(19, s, 0);
            remember();
            return 1;
        }
    }
    return 0;
}

int esCanvas::HitTestAcme(esHitTest* test)
{
    if (!test) return 0;
    esSelState* state = State();
    esCanvasMatrixScope pushed(test, this);
    StartFromState(test, state);
    // The canvas's own handle list goes before those of the shapes, and a hit there neither
    // updates the state nor changes the active shape.
    if (esAcmeList* acmes = GetAcmeList())
        if (acmes->HitTest(test)) return 1;
    esShapeBase* hit = nullptr;
    // In mode 0x4 only the active shape can answer, and only with a key and a segment of type
    // 0xA010; otherwise the topmost keyed shape does.
    if (test->CheckMode(0x4))
    {
        esShapeBase* a = m_pActiveShape;
        if (a && a->m_nObjKey && a->GetSeg() && a->GetSeg()->Is(0xA010) && a->HitTestAcme(test, 0)) hit = a;
    }
    else
        hit = TopHandleHit(GetLastChild(), test);
    if (!hit) return 0;
    // Without a click the hit is reported but nothing is remembered or activated.
    if (test->IsClicked())
    {
        if (state && (test->GetSelObj() != state->m_pHitObj || test->GetSelValue() != state->m_nHitIndex))
            RememberHit(test, state);
        SetActive(hit);
    }
    return 1;
}

int esCanvas::HitTestVertex(esHitTest* test)
{
    if (!test) return 0;
    esSelState* state = State();
    esCanvasMatrixScope pushed(test, this);
    StartFromState(test, state);
    esShapeBase* hit = TopHandleHit(GetLastChild(), test);
    if (!hit) return 0;
    // A new handle index is remembered even without a click, while a new object on its own needs
    // one.
    if (state && ((test->IsClicked() && test->GetSelObj() != state->m_pHitObj) ||
                  test->GetSelValue() != state->m_nHitIndex))
        RememberHit(test, state);
    // Unlike in HitTestAcme, the shape becomes active without a click.
    SetActive(hit);
    return 1;
}

// ---------------------------------------------------------------- shape bodies

int esCanvas::HitTestObjClick(esHitTest* test)
{
    if (!test || IsInvisiable()) return 0;
    const zRect& solid = GetSolidRect(1);
    if (!test->CheckRectL(&solid)) return 0;
    // An empty canvas offers itself as the hit, except while it is focused and not fixed.
    if (!GetFirstChild())
    {
        if (!IsFixed() && IsFocused()) return 0;
        test->SetSelInfo(1, this, 0);
        return 1;
    }
    esSelState* state = State();
    esCanvasMatrixScope pushed(test, this);
    const int allSelected = IsSelectedAllItems();
    const int holderMode = IsHolderMode();
    // With an active shape, keyed shapes are tried in a pass of their own first, so a selected
    // shape wins over an unselected one lying above it. Without one, only the pass over unkeyed
    // shapes runs.
    for (int pass = m_pActiveShape ? 0 : 1; pass < 2; pass++)
        for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
        {
            if ((pass == 0) != (s->m_nObjKey != 0)) continue;
            const zRect& r = s->GetSolidRect(1);
            if (!test->CheckRectL(&r)) continue;
            // Icons lie on the holder's body and must be tried before it, or the body would take
            // the click.
            if (holderMode && HitTestHolderIcons(s, test)) return 1;
            if (!s->HitTestObjClick(test, 0)) continue;
            // An unkeyed shape reports 1 and a keyed one 3 under flag 0x8. In an embedder with
            // everything selected, a keyed shape reports 1 as well, unless its own test gave a
            // type from 20 to 27. In the remaining cases the type the shape set stands.
            if (!s->m_nObjKey)
                test->SetSelInfo(1, s, 0);
            else if (test->m_dwFlags & 0x8)
                test->SetSelInfo(3, s, 0);
            else if (m_pHost && m_pHost->type() == kEmbedderCode && GetFrameType() != 1 && allSelected &&
                     test->GetEditState() == 1106 && (test->GetSelType() < 20 || test->GetSelType() > 27))
                test->SetSelInfo(1, s, 0);
            return 1;
        }
    // A click that hits no shape forgets the remembered handle.
    if (state && test->IsClicked())
    {
        state->m_pHitObj = nullptr;
        state->m_nHitIndex = 0;
    }
    return 0;
}

int esCanvas::HitTestFirstObjClick(esHitTest* test)
{
    if (!test) return 0;
    const zRect& frame = GetFrameRect();
    if (!test->CheckRectL(&frame)) return 0;
    // The selection is cleared first, so the type returned below cannot be left over from an
    // earlier test.
    test->SetSelInfo(0, nullptr, 0);
    // The caller has the canvas matrix in the test already: the frame is tested inside it.
    for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
    {
        if (!s->m_nObjKey) continue;
        const zRect& r = s->GetSolidRect(1);
        if (test->CheckRectL(&r) && s->HitTestObjClick(test, 0)) return test->GetSelType();
    }
    return 0;
}

// ---------------------------------------------------------------- the canvas's own handles

int esCanvas::HitTestScaleBox(esHitTest* test)
{
    if (!test || m_pActiveShape || GetFrameType() != 0 || !m_pHost) return 0;
    const zRect& s = GetSolidRect(1);
    const int t = test->GetPointSizeValue();
    const LONG mx = (s.left + s.right) / 2, my = (s.top + s.bottom) / 2;
    // Handles sit t inside the rectangle: corners 0 to 3 clockwise from the top left, then left,
    // top, right and bottom. For 1000 by 600 at the origin with t = 50, handle 2 is at (950,550)
    // and handle 5 at (500,50).
    const POINT handles[8] = {{s.left + t, s.top + t},    {s.right - t, s.top + t}, {s.right - t, s.bottom - t},
                              {s.left + t, s.bottom - t}, {s.left + t, my},         {mx, s.top + t},
                              {s.right - t, my},          {mx, s.bottom - t}};
    for (int i = 0; i < 8; i++)
        if (test->HitTestPoint(handles[i]))
        {
            test->SetSelInfo(51, this, i);
            return 1;
        }
    return 0;
}

int esCanvas::HitTestEdgeFrame(esHitTest* test)
{
    esObject* parent = GetParent();
    if (!test || IsFixed() || GetFrameType() != 1 || !parent) return 0;
    esCanvasMatrixScope pushed(test, this);
    const zRect r = GetFrameRect();
    const int w = test->GetHitWidth();
    const int c = CalceCornerSize(r.Width(), r.Height());
    // Half the reach of a side's middle handle: half a corner size with a host, the plain hit
    // width without.
    const int m = m_pHost ? c / 2 : w;
    const POINT p = test->get_point();
    // Side: its first end, second end, the pointer's position along it, and the handle numbers.
    int side = -1;
    if (std::abs(p.x - r.left) < w)
        side = 2;
    else if (std::abs(p.x - r.right) < w)
        side = 3;
    else if (std::abs(p.y - r.top) < w)
        side = 0;
    else if (std::abs(p.y - r.bottom) < w)
        side = 1;
    if (side < 0) return 0;
    // Corners are 0 top left, 1 top right, 2 bottom left and 3 bottom right. Both sides meeting at
    // a corner name it alike, so it does not matter that left and right are tested first.
    static const int kEnds[4][3] = {{0, 1, 5}, {2, 3, 7}, {0, 2, 4}, {1, 3, 6}};
    const int middles = !(parent->type() == ES_TYPE_CANVASLIST && IsFocused());
    const LONG along = side < 2 ? p.x : p.y;
    const LONG from = side < 2 ? r.left : r.top;
    const LONG to = side < 2 ? r.right : r.bottom;
    if (along < from - w || along > to + w) return 0;
    // The ends go before the middle, so on a short side the corners win. On a side from 0 to 1000
    // with c = 100, position 60 is the first end, 950 the second and 500 the middle; 300 gives
    // type 29 without a host and no hit with one.
    if (along - from < c)
        test->SetSelInfo(31, this, kEnds[side][0]);
    else if (to - along < c)
        test->SetSelInfo(31, this, kEnds[side][1]);
    else if (middles && std::abs(along - (from + to) / 2) < m)
        test->SetSelInfo(m_pHost ? 31 : 32, this, kEnds[side][2]);
    else if (!m_pHost)
        test->SetSelInfo(29, this, 0);
    else
        return 0;
    return 1;
}

int esCanvas::HitTestOutlines(esHitTest* test)
{
    if (!test || !m_pHost) return 0;
    int count = 0;
    std::unique_ptr<POINT[]> pts(GetOutlinePoints(count, 0, 0));
    if (!pts || count < 1) return 0;
    // The array already repeats the first point after the last.
    const int custom = GetFrameType() == 2 && !m_customPts.empty();
    // Points are tested before edge middles or lines, and the inside last, since the inside would
    // otherwise swallow handles within it.
    for (int i = 0; i < count; i++)
        if (test->HitTestPoint(pts[i]))
        {
            test->SetSelInfo(custom ? 49 : 50, this, i);
            test->set_return_point(pts[i]);
            return 1;
        }
    if (!custom)
        for (int i = 0; i < count; i++)
        {
            // At the last i, the next point is the repeated first one. Middles are numbered from
            // 4, so a four-corner outline has corners 0 to 3 and middles 4 to 7.
            const POINT mid{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2};
            if (test->HitTestPoint(mid))
            {
                test->SetSelInfo(50, this, i + 4);
                test->set_return_point(mid);
                return 1;
            }
        }
    else if (test->HitTestLines(pts.get(), count + 1))
    {
        test->SetSelInfo(33, this, -1);
        return 1;
    }
    if (test->IsPtInGon(pts.get(), count + 1))
    {
        test->SetSelInfo(8, this, -1);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- snapping

int esCanvas::AlignCandidates(LONG from, LONG to, int tolerance, LONG out[3])
{
    // The middle is left out when the ends are within the tolerance. With tolerance 10, 100 and
    // 500 give 100, 500 and 300; 100 and 105 give two values, and equal ends give one.
    int n = 0;
    out[n++] = from;
    if (to != from) out[n++] = to;
    if (std::abs(from - to) > tolerance) out[n++] = (from + to) / 2;
    return n;
}

void esCanvas::LoadSnapLines(esSnapManager* manager, zRect rect, int mode, int tolerance)
{
    if (!manager) return;
    LONG xs[3], ys[3];
    const int nx = AlignCandidates(rect.left, rect.right, tolerance, xs);
    const int ny = AlignCandidates(rect.top, rect.bottom, tolerance, ys);
    POINT pts[100];
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if ((mode == 1 && s == m_pActiveShape) || (mode == 2 && s->m_nObjKey)) continue;
        const zRect& solid = s->GetSolidRect(1);
        // Shapes too far from the dragged rectangle are dropped before their snap points are
        // fetched.
        if (solid.GetAlignDistance(rect) > tolerance) continue;
        zRect shapeRect = solid;
        const int n = std::min(s->GetSnapPoints(pts, shapeRect), 100);
        for (int i = 0; i < n; i++)
        {
            // The offset is the shape's point less the rectangle's line: a point at 510 against an
            // edge at 500 gives 10. The last argument is 0 for x matches and 1 for y matches.
            for (int k = 0; k < nx; k++)
                if (std::abs(pts[i].x - xs[k]) <= tolerance)
                    manager->AddSideLine(pts[i], pts[i].x - xs[k], shapeRect, rect, 0);
            for (int k = 0; k < ny; k++)
                if (std::abs(pts[i].y - ys[k]) <= tolerance)
                    manager->AddSideLine(pts[i], pts[i].y - ys[k], shapeRect, rect, 1);
        }
    }
}

void esCanvas::SnapSnapPoint(int editState, esSnapManager* manager)
{
    if (!manager) return;
    if (manager->IsSnapable(0x10000000))
    {
        const POINT at = manager->GetInnerPointer();
        for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
        {
            // Link points of groups come first, from the top down, and the first group that snaps
            // ends the whole search.
            if (!s->Is(ES_TYPE_SHAPE_GROUP) || !s->isKindOf(esShapeGroup::ID()) || !s->IsPtInMaxBox(at, 400))
                continue;
            int count = 0;
            std::unique_ptr<POINT[]> pts(static_cast<esShapeGroup*>(s)->GetLinkPts(count));
            // The array is handed over to the manager; the count may be negative, so its absolute
            // value is passed.
            if (pts && manager->SnapLinkPoints(s, std::move(pts), std::abs(count))) return;
        }
    }
    // Which shapes the edit state offers: 0 all, 1 all but the leading one, 2 the unselected
    // ones, -1 none.
    int which;
    if (editState == 1125 || editState == 1105 || editState >= 0x8000000)
        which = 0;
    else if (editState == 8002 || editState == 8003)
        which = 1;
    else if ((editState >= 1106 && editState <= 1109) || (editState >= 1116 && editState <= 1119))
        which = 2;
    else
        which = manager->IsSnapable(0x71) ? 2 : -1;
    if (which < 0) return;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if ((which == 1 && s == m_pActiveShape) || (which == 2 && s->m_nObjKey)) continue;
        // The first shape that takes the point ends the search, so earlier children have
        // precedence.
        if (s->SnapPoint(manager, 1)) return;
    }
}
