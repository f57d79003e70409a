// The animation editor over the presentation page: what lies under the mouse (the core point,
// the actors' and the focused canvas's shapes, the row of a clicked actor) and the marks it
// draws (the drag's cells on the timeline, the selection's outline, the core point and the
// host's transform frame).
#include "document/animation/tprokpr.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/eamark.h"
#include "document/animation/tagent.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/esmatrix.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The outline's two looks: the pen's (transformable or not) and the dotted line over it.
const DWORD kAreaTransformable = 0x7F00FFFF;
const DWORD kAreaFixed = 0xFFFFFF00;
const COLORREF kAreaDots = RGB(0, 127, 127);
const COLORREF kAreaDotsBack = RGB(127, 225, 127);
// The reach of a rotation about a far core point, and the core point's looks.
const DWORD kReachPen = 0x7F000000;
// A GDI COLORREF, unlike the ARGB values around it, because the centre mark is drawn straight on
// the device context.
const COLORREF kCentreCore = RGB(127, 0, 0);
const DWORD kCoreFill = 0xFF7F7F7F, kCoreRim = 0xFF000000;
const DWORD kMovedFill = 0xFFFF00FF, kMovedRim = 0xFF7F007F;
// A press that ends within this many milliseconds is a click, not the start of a drag.
const DWORD kClickWait = 200;

// The active act's agent's parent transform pushed on the stack; where to restore it.
int PushBased(esMatrixStack* stack, TAgent* agent)
{
    // The level is taken even when there is no agent or no matrix to push, so a caller can always
    // pair the call with one Restore.
    const int level = stack->Save();
    Gdiplus::Matrix based;
    if (agent && !agent->GetBasedMatrix(&based)) stack->Multiply(&based);
    return level;
}
} // namespace

int TProKpr::HitTestCorePoint(zPoint p, int t) const
{
    if (!IsCapableTransform()) return 0;
    // The reach is strict: with t at 10, a point 9 away hits and one 10 away does not.
    return distance(p, zPoint(m_bounding.GetCorePoint())) < t ? 1 : 0;
}

int TProKpr::SnapPoints(esSnapManager* snap, unsigned mode)
{
    const TAgentHitOps* ops = TAgent::GetHitOps();
    eaActSlice* slice = GetScene()->GetActive();
    TAgent* agent = slice ? slice->GetAgent() : nullptr;
    // Leaves before anything is pushed, so no early return has a stack level to give back.
    if (!snap || !agent || !ops || !ops->snapStack) return 0;
    esMatrixStack* stack = ops->snapStack(snap);
    const int level = PushBased(stack, agent);
    const int snapped = agent->edtSnapPoints(this, snap, mode);
    stack->Restore(level);
    return snapped;
}

namespace
{
// The action's path builder and its actor's total transform, when both exist.
eaActionBuilder* PathOf(eaAction* action, Gdiplus::Matrix& total)
{
    eaActor* actor = action ? action->GetActor() : nullptr;
    eaFrameBuilder* builder = action ? action->GetBuilder() : nullptr;
    // The type check is what allows the static_cast below; an action with any other builder counts
    // as having no path.
    if (!actor || !builder || builder->GetType() != eabAction) return nullptr;
    // Without a total transform the matrix is put back to identity, whatever the call left in it,
    // and the path's coordinates are then used as they are.
    if (!actor->GetTotalMatrix(total, 33)) total.Reset();
    return static_cast<eaActionBuilder*>(builder);
}
} // namespace

int TProKpr::HitTestPath(POINT p, int tolerance)
{
    if (!IsCapableTransform()) return -1;
    Gdiplus::Matrix total;
    eaActionBuilder* builder = PathOf(GetPointedAction(), total);
    // A transform that flattens the actor, such as a horizontal scale of 0, has no way back to the
    // path's coordinates, so nothing can be hit.
    if (!builder || !total.IsInvertible()) return -1;
    // The mouse point is brought into the path's own coordinates instead of moving the path: under
    // a plain scale of 2, (100, 60) is tested as (50, 30).
    total.Invert();
    Gdiplus::PointF q((float)p.x, (float)p.y);
    total.TransformPoints(&q, 1);
    POINT local{(LONG)std::lround(q.X), (LONG)std::lround(q.Y)};
    const int hit = builder->HitTest(local, tolerance);
    return hit >= 0 ? hit : -1;
}

void TProKpr::DrawPathEditState(esRender* render)
{
    if (!render || !IsCapableTransform()) return;
    Gdiplus::Matrix total;
    if (const eaActionBuilder* builder = PathOf(GetPointedAction(), total)) builder->DrawPathMode(render, &total);
}

eaAction* TProKpr::GetPointedAction()
{
    eaActSlice* slice = GetScene()->GetActive();
    // Relies on the stored flags, so a changed selection shows here only after UpdateSelState has
    // run.
    if (!slice || !(m_wSelState & kMotionShow)) return nullptr;
    const int f = slice->GetActiveFrame();
    eaAction* pointed = nullptr;
    bool found = false;
    EnumVisibleActor(
        [&](eaActor* a)
        {
            if (found || !a->exIsFrameSelected()) return;
            // Set before the action is known: the first actor with selected frames decides, and if
            // it has no action here the result is null, not a later actor's action.
            found = true;
            pointed = a->exGetPointedAction(f);
        });
    return pointed;
}

int TProKpr::SelectRoleItem(eaActor* actor, int row, unsigned keys)
{
    if (row >= 0 && m_nRow >= 0 && (keys & 4))
    {
        // Shift: every row from the kept one to this one, the kept row staying the anchor.
        const int anchor = m_nRow;
        ClearAllSelect();
        int r = 0;
        // The click may lie on either side of the anchor: anchor 4 with row 7 selects rows 4..7,
        // and a second Shift click on row 2 selects 2..4.
        const int lo = std::min(anchor, row), hi = std::max(anchor, row);
        EnumVisibleActor(
            [&](eaActor* a)
            {
                if (r >= lo && r <= hi) a->exAddState(eaActor::kSelected);
                r++;
            });
        m_nRow = anchor;
    }
    else if (row >= 0)
    {
        // Ctrl keeps what is selected and adds this row. Either way the clicked row becomes the
        // anchor for a later Shift click.
        if (!(keys & 8)) ClearAllSelect();
        if (actor) actor->exAddState(eaActor::kSelected);
        m_nRow = row;
    }
    else if (!actor)
        ClearAllSelect();
    else
    {
        // A click on the actor's graphics toggles it; the state is read before the clearing
        // takes it away.
        const int wasSelected = actor->IsSelected();
        // With Ctrl only this actor gives up its frames and the other actors keep theirs; without
        // it the whole selection goes.
        if (keys & 8) actor->exClearFrameSel();
        else ClearAllSelect();
        if (wasSelected) actor->exRemoveState(eaActor::kSelected);
        else
        {
            actor->exAddState(eaActor::kSelected);
            const int f = GetActiveFrame();
            actor->exSetFrameSel(f, f);
            int opened = 0;
            // Every closed group above the actor is opened, not just the nearest, since one closed
            // ancestor is enough to hide the row.
            for (eaAct* a = actor->GetAct() ? actor->GetAct()->GetParent() : nullptr; a; a = a->GetParent())
                if (eaActor* parent = a->GetActor(); parent && parent->IsClosed())
                {
                    parent->Open();
                    opened = 1;
                }
            // Done once after the walk. Invalidate sets the flags to 0 and clears the bounds, so
            // the UpdateSelState below has to come after it.
            if (opened) Invalidate();
        }
    }
    UpdateSelState(1);
    return 1;
}

int TProKpr::HitTestGraphics(esHitTest* test, unsigned flags)
{
    const TAgentHitOps* ops = TAgent::GetHitOps();
    eaActSlice* slice = GetScene()->GetActive();
    if (!test || !ops || !slice) return 0;
    TAgent* agent = slice->GetAgent();
    if (!agent) return 0;
    esMatrixStack* stack = ops->stack(test);
    // From here on there is one way out, past the Restore at the end; a return in between would
    // leave the parent's transform on the stack.
    const int level = PushBased(stack, agent);
    HITBOX box{};
    int result = 0;
    const int press = (flags & 1) ? 1 : 0;
    // The handles lie over the graphics.
    if (m_pVertexs && ops->hitVertexList && ops->hitVertexList(m_pVertexs, test))
        result = 4;
    else if (agent->edtHitTestGraphics(test, &box))
    {
        if (box.pActor)
        {
            if (box.pActor->exIsFrameSelected())
            {
                result = IsCapableTransform() ? 3 : 1;
                // Result 3 may start a drag, so a press first waits to see whether it is a click.
                // In SelectRoleItem a click without keys clears the selection, and an actor that
                // was selected stays out of it, hence the answer 1.
                if (result == 3 && press && epPeekMouseMessage(kClickWait, 0))
                {
                    SelectRoleItem(box.pActor, -1, 0);
                    result = 1;
                }
            }
            else
            {
                // Held down, the actor joins the selection as with Ctrl.
                if (press) SelectRoleItem(box.pActor, -1, flags | (epPeekMouseMessage(kClickWait, 0) ? 0u : 8u));
                // Also the answer for a mere move over the actor, when nothing has been selected.
                result = 2;
            }
        }
        else if (box.pShape && ops->canvasShapeState)
        {
            // Above 0 the shape is selected and at 0 it can be; a negative state matches neither
            // branch and leaves the result at 0.
            const int selected = ops->canvasShapeState(box.pShape);
            if (selected > 0)
            {
                // While the bounding is being dragged the shape does not offer itself for another
                // drag, and the click test below is skipped too.
                result = m_bounding.IsDragging() ? 1 : 3;
                if (result == 3 && press && epPeekMouseMessage(kClickWait, 0))
                {
                    ClearAllSelect();
                    ops->selectCanvasShape(box.pShape, 3);
                    UpdateSelectBounds();
                    result = 1;
                }
            }
            else if (selected == 0)
            {
                if (press)
                {
                    // A press that is held, or one made with Ctrl, adds the shape to the
                    // selection; a plain click replaces what was there.
                    const int add = !epPeekMouseMessage(kClickWait, 0) || (flags & 8);
                    if (!add) ClearAllSelect();
                    ops->selectCanvasShape(box.pShape, add ? 2 : 3);
                    UpdateSelectBounds();
                }
                result = 2;
            }
        }
    }
    stack->Restore(level);
    return result;
}

void TProKpr::DrawSelRegion(esFramePainter* painter, int c0, int c1, int r0, int r1)
{
    int anchorCol = 0, anchorRow = 0;
    // Message 24 only asks: it fills in the cell where the selection began, while m_nCol and
    // m_nRow hold the cell at its other end.
    if (!painter || !SelectFrames(anchorCol, anchorRow, 0, 24)) return;
    UpdateSelState(1);
    if (m_nCol < 0 || m_nRow < 0) return;
    // The two ends are put in order and then cut to the visible part: anchor column 12 and focus
    // column 4 with columns 6..20 visible give 6..12.
    const int first = std::max(std::min(anchorCol, m_nCol), c0);
    const int last = std::min(std::max(anchorCol, m_nCol), c1);
    const int top = std::max(std::min(anchorRow, m_nRow), r0);
    const int bottom = std::min(std::max(anchorRow, m_nRow), r1);
    // A selection wholly outside the visible cells ends up with its limits crossed, for example
    // 6..4, and nothing is drawn.
    if (first > last || top > bottom) return;
    const int w = esFramePainter::m_cxBoxWidth, h = esFramePainter::m_cyBoxHeight;
    // The last cell counts as a whole, plus one pixel: with boxes 8 wide, columns 6..12 run from
    // 48 to 105.
    RECT r{first * w, top * h, (last + 1) * w + 1, (bottom + 1) * h + 1};
    painter->FillSelectedRect(&r);
}

void TProKpr::DrawRoleIndexs(esRender* render)
{
    eaActSlice* act = GetScene()->GetActive();
    elfPage* page = GetPage();
    esColorScheme* scheme = page ? page->GetColorScheme() : nullptr;
    TAgent* agent = act ? act->GetAgent() : nullptr;
    if (!act || !scheme || !render) return;
    // A graphics of its own over the device context, given back when done.
    Gdiplus::Graphics* g = render->GetGpp(0);
    if (!g) return;
    g->SetTextRenderingHint((Gdiplus::TextRenderingHint)5);
    g->SetSmoothingMode((Gdiplus::SmoothingMode)2);
    Gdiplus::Matrix m;
    if (agent) agent->GetTotalMatrix(&m, 16, nullptr);
    Gdiplus::Matrix current;
    g->GetTransform(&current);
    // The graphics' own transform is appended to the agent's, so m alone leads from the act to the
    // device. The reset below keeps that transform from being applied a second time.
    m.Multiply(&current, Gdiplus::MatrixOrderAppend);
    const Gdiplus::GraphicsState state = g->Save();
    g->ResetTransform();
    act->DrawRoleItemIndexs(g, m, scheme, esPainter::GetPaintID());
    g->Restore(state);
    render->ReleaseGpp(g);
}

void TProKpr::DrawTransformMode(esRender* render)
{
    if (!render) return;
    // The frame comes first, so that the core point is drawn over it.
    if (m_bounding.HasGraphics()) DrawTransFromState(render);
    if (m_bounding.HasPoints()) DrawCorePoint(render);
}

void TProKpr::DrawRoleEditState(esRender* render, int withoutVertices)
{
    if (!render) return;
    DrawActionPath(render);
    if (!m_bounding.HasGraphics()) return;
    const TAgentHitOps* ops = TAgent::GetHitOps();
    if (!withoutVertices && m_pVertexs && ops && ops->drawVertexList) ops->drawVertexList(m_pVertexs, render);
    DrawSelectArea(render);
    if (m_wSelState & kMotionShow) DrawCorePoint(render);
}

void TProKpr::DrawTransFromState(esRender* render)
{
    esHelper* helper = esHelper::GetInstance();
    const POINT* corners = m_bounding.GetCorners();
    if (!helper || !corners) return;
    POINT box[5];
    // The helper gets a copy of the closed outline, and the bounding's own corners stay out of its
    // reach.
    std::copy(corners, corners + 5, box);
    helper->DrawPoints(render, box, m_bounding.IsDragging());
}

void TProKpr::DrawSelectArea(esRender* render)
{
    const POINT* corners = m_bounding.GetCorners();
    if (!m_bounding.HasGraphics() || !corners) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    Gdiplus::Point outline[5];
    for (int i = 0; i < 5; i++)
        outline[i] = Gdiplus::Point(corners[i].x, corners[i].y);
    eg_graphics::egPen pen(IsCapableTransform() ? kAreaTransformable : kAreaFixed, (float)render->GetLPM(3, 0.01f));
    // Drawn while the outline still holds document coordinates; the conversion below rewrites the
    // same array in place.
    g->DrawLines(&pen, outline, 5);
    // The dotted line in device pixels, so that its dots keep their size at any zoom.
    g->WorldToPage(outline, 5);
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    POINT line[5];
    for (int i = 0; i < 5; i++)
        line[i] = POINT{outline[i].X, outline[i].Y};
    HPEN dots = ::CreatePen(PS_DOT, 1, kAreaDots);
    // The old pen is kept because a pen must be out of the device context before DeleteObject can
    // free it.
    HGDIOBJ oldPen = ::SelectObject(hdc, dots);
    // With an opaque background GDI fills the gaps between the dots in the background colour, so
    // the line shows in two colours over any graphics.
    const int oldMode = ::SetBkMode(hdc, OPAQUE);
    const COLORREF oldBack = ::SetBkColor(hdc, kAreaDotsBack);
    ::Polyline(hdc, line, 5);
    ::SetBkColor(hdc, oldBack);
    ::SetBkMode(hdc, oldMode);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(dots);
    g->ReleaseHDC(hdc);
}

void TProKpr::DrawCorePoint(esRender* render)
{
    // Needed here as well: DrawRoleEditState asks only for a motion show, while a selected effect
    // show also rules out a transformation.
    if (!IsCapableTransform()) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const zPoint core(m_bounding.GetCorePoint());
    const zPoint centre = m_bounding.GetCenter();
    const int d = distance(core, centre);
    // The circle is centred on the core point and passes through the bounding's centre: core (0,
    // 0) and centre (300, 400) give a radius of 500. At 100 or less it is left out.
    if (d > 100)
    {
        eg_graphics::egPen reach(kReachPen, (float)render->GetLPM(1, 0.01f));
        render->SetAsDotPen(&reach);
        g->DrawEllipse(&reach, core.x - d, core.y - d, 2 * d, 2 * d);
    }
    Gdiplus::Point at[2] = {Gdiplus::Point(core.x, core.y), Gdiplus::Point(centre.x, centre.y)};
    g->WorldToPage(at, 2);
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    // Marks the centre only when the core point has left it; otherwise the dot below covers the
    // same place.
    if (core != centre) eaCentreMark(hdc, POINT{at[1].X, at[1].Y}, kCentreCore);
    {
        // The block ends this graphics' life before the device context it draws on is released.
        Gdiplus::Graphics dot(hdc);
        dot.SetSmoothingMode((Gdiplus::SmoothingMode)2);
        const int moved = (m_wSelState & kCoreMoved) ? 1 : 0;
        Gdiplus::SolidBrush fill(Gdiplus::Color(moved ? kMovedFill : kCoreFill));
        Gdiplus::Pen rim(Gdiplus::Color(moved ? kMovedRim : kCoreRim), 1.0f);
        // The dot is sized in device pixels and so looks the same at any zoom: at (50, 40) its box
        // runs from 47 to 53 across and from 37 to 43 down.
        dot.FillEllipse(&fill, at[0].X - 3, at[0].Y - 3, 6, 6);
        dot.DrawEllipse(&rim, at[0].X - 3, at[0].Y - 3, 6, 6);
    }
    g->ReleaseHDC(hdc);
}
