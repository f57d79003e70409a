// Transform by points: the selection of the active canvas moved, turned, scaled or mirrored by
// points the user clicks (the old place, then the new one). The mode and the points so far are
// one set for the program, kept for the view that started the tool; every click adds a snapped
// point, and the set applies as one undo step once the mode has its number of points.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <cmath>

#include "app/view/epwindow.h"
#include "base/zsystem.h"
#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/esmatrix.h"
#include "document/core/espagerender.h"
#include "document/shapes/esacmelist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

namespace
{
const int kTransformTool = 1125;
// The presentation page's step.
const int kProjectTransformRecord = 350;
// The canvas records a plain move under the move's code.
const int kTransformMoveRecord = 1106;
// Angles below this add no rotation.
const double kNoTurn = 1e-5;
const double kTransformPi = 3.14159265358979;
// The horizontal the mirror line is turned onto.
const float kMirrorReach = 5000.0f;
// Points each mode takes, by mode.
const int kPointsOfMode[7] = {0, 2, 3, 3, 4, 4, 2};

struct PointsSet
{
    int mode = 0;
    zPoint points[4];
    int count = 0;
    // The view whose tool collects them; compared, never followed.
    const epUIViewAgent* owner = nullptr;
};

PointsSet& TransformPoints()
{
    static PointsSet set;
    return set;
}

float Distance(Gdiplus::PointF a, Gdiplus::PointF b)
{
    return (float)std::hypot((double)a.X - b.X, (double)a.Y - b.Y);
}

float Degrees(double radians)
{
    return (float)(radians * 180 / kTransformPi);
}
} // namespace

int epUIViewAgent::PointsOfTransformMode(int mode)
{
    return mode >= 1 && mode <= 6 ? kPointsOfMode[mode] : 0;
}

int epUIViewAgent::GetTransformMode()
{
    return TransformPoints().mode;
}

int epUIViewAgent::GetTransformPointCount()
{
    return TransformPoints().count;
}

int epUIViewAgent::BuildPointsTransform(int mode, const Gdiplus::PointF* p, Gdiplus::Matrix& m)
{
    if (!PointsOfTransformMode(mode) || !p) return 0;
    if (mode == 1)
    {
        m.Translate(p[1].X - p[0].X, p[1].Y - p[0].Y, Gdiplus::MatrixOrderAppend);
        return 1;
    }
    if (mode == 6)
    {
        const Gdiplus::PointF right(p[1].X + kMirrorReach, p[1].Y);
        const float angle = Degrees(GetAngle(p[1], p[0], right));
        m.Translate(-p[1].X, -p[1].Y, Gdiplus::MatrixOrderAppend);
        m.Rotate(angle, Gdiplus::MatrixOrderAppend);
        const Gdiplus::Matrix reflect(1, 0, 0, -1, 0, 0);
        m.Multiply(&reflect, Gdiplus::MatrixOrderAppend);
        m.Rotate(-angle, Gdiplus::MatrixOrderAppend);
        m.Translate(p[1].X, p[1].Y, Gdiplus::MatrixOrderAppend);
        return 1;
    }
    Gdiplus::PointF c = p[1], r = p[0], t = p[2];
    if (mode == 4 || mode == 5)
    {
        const float dx = p[2].X - p[1].X, dy = p[2].Y - p[1].Y;
        m.Translate(dx, dy, Gdiplus::MatrixOrderAppend);
        c = p[2];
        r = Gdiplus::PointF(p[0].X + dx, p[0].Y + dy);
        t = p[3];
    }
    const double angle = GetAngle(c, r, t);
    if (std::fabs(angle) >= kNoTurn) m.RotateAt(Degrees(angle), c, Gdiplus::MatrixOrderAppend);
    if (mode == 3 || mode == 5)
    {
        const float from = Distance(c, r), to = Distance(c, t);
        if (from > 0 && to > 0 && from != to)
        {
            m.Translate(-c.X, -c.Y, Gdiplus::MatrixOrderAppend);
            m.Scale(to / from, to / from, Gdiplus::MatrixOrderAppend);
            m.Translate(c.X, c.Y, Gdiplus::MatrixOrderAppend);
        }
    }
    return 1;
}

int epUIViewAgent::BeginTransformByPoints(int mode)
{
    const int previous = m_nActiveTool;
    if (m_nActiveTool != kTransformTool && !SetActiveTool(kTransformTool, 0)) return 0;
    TransformByPoints(0, POINT{0, 0}, (UINT)mode);
    m_snapManager.InitSnap(1, 0);
    if (previous != kTransformTool) Invalidate();
    return 1;
}

int epUIViewAgent::TransformByPoints(UINT message, POINT docPt, UINT flags)
{
    PointsSet& set = TransformPoints();
    if (message == 0)
    {
        // A start from any view takes the set over, emptied.
        set.mode = PointsOfTransformMode((int)flags) ? (int)flags : 0;
        set.count = 0;
        set.owner = this;
        return 1;
    }
    esCanvas* canvas = GetActiveCanvas();
    if (!set.mode || set.owner != this || (!canvas && !IsProjectMode())) return 0;
    SnapPoint(docPt.x, docPt.y, flags, nullptr);
    const POINT snapped = m_snapManager.GetSnapPoint(0);
    const zPoint at(snapped.x, snapped.y);
    if (message == WM_LBUTTONUP)
    {
        const int needed = PointsOfTransformMode(set.mode);
        if (set.count == 0)
            set.points[set.count++] = at;
        else if (!(set.points[set.count - 1] == at))
        {
            // After a refused edit the set is full: the last point gives way to the new one.
            if (set.count >= needed) set.count = needed - 1;
            set.points[set.count++] = at;
        }
        if (set.count == needed && ApplyPointsTransform(canvas, flags)) return 1;
    }
    DrawTransformPreview(at);
    return 0;
}

int epUIViewAgent::ApplyPointsTransform(esCanvas* canvas, UINT flags)
{
    PointsSet& set = TransformPoints();
    Gdiplus::PointF p[4];
    for (int i = 0; i < set.count; i++)
        p[i] = Gdiplus::PointF((float)set.points[i].x, (float)set.points[i].y);
    Gdiplus::Matrix m;
    const int refMode = GetRefLineMode();
    esMatrix view;
    const int viewed = refMode && set.mode != 1;
    if (viewed)
    {
        view.SetViewMode((DWORD)refMode, set.points[set.count - 1]);
        Gdiplus::Matrix inverse;
        inverse.Multiply(&view);
        if (!inverse.IsInvertible()) return 0;
        inverse.Invert();
        m.Multiply(&inverse, Gdiplus::MatrixOrderAppend);
        inverse.TransformPoints(p, set.count);
    }
    if (!BuildPointsTransform(set.mode, p, m)) return 0;
    if (viewed) m.Multiply(&view, Gdiplus::MatrixOrderAppend);
    if (IsProjectMode())
    {
        // A missing page or a refused edit keeps the points.
        TProKpr* keeper = PresentationKeeper();
        if (!keeper || !OnBeginModify(kProjectTransformRecord)) return 0;
        keeper->MutplyMatrix(&m);
        OnEndModify(1, 0);
        ::ReleaseCapture();
        set.count = 0;
        return 1;
    }
    if (!canvas) return 0;
    if (!OnBeginModify(kTransformTool)) return 0;
    canvas->OnEdit(1, 0);
    esAcmeList* acmes = canvas->GetAcmeList();
    if (acmes && !acmes->IsEmpty())
        acmes->MutplayEx(&m);
    else if (flags & MK_CONTROL)
        canvas->CopyMove(&m, GetStyleSheet());
    else
        canvas->MultiplyMatrix(&m, set.mode == 1 ? kTransformMoveRecord : kTransformTool, 1);
    canvas->OnEdit(0, 0);
    set.count = 0;
    ::ReleaseCapture();
    OnEndModify(1, 0);
    Invalidate();
    return 1;
}

void epUIViewAgent::DrawTransformPreview(zPoint current)
{
    PointsSet& set = TransformPoints();
    esCanvas* canvas = GetActiveCanvas();
    if (!m_pWnd || !canvas || IsDetached()) return;
    Gdiplus::Point pts[5];
    int n = 0;
    for (int i = 0; i < set.count; i++)
        pts[n++] = Gdiplus::Point(set.points[i].x, set.points[i].y);
    pts[n++] = Gdiplus::Point(current.x, current.y);
    canvas->ToExternal(pts, n);
    // The still picture first: the preview of the last move is gone.
    HWND hwnd = m_pWnd->GetSafeHwnd();
    ::UpdateWindow(hwnd);
    m_pWnd->DrawInClientDC([&](CDC* dc) {
        eg_gui::GDC gdc(dc->GetSafeHdc());
        esPageRender render(&gdc, GetStyleSheet());
        SetupRender(&render);
        DrawFrame(&render, nullptr, 1, [&](eg_graphics::egGraphics* g) { PaintTransformPreview(g, pts, n); });
    });
    ::InvalidateRect(hwnd, nullptr, FALSE);
}

void epUIViewAgent::PaintTransformPreview(eg_graphics::egGraphics* g, const Gdiplus::Point* world, int count)
{
    if (!g || count <= 0) return;
    Gdiplus::Point page[5];
    const int n = count < 5 ? count : 5;
    for (int i = 0; i < n; i++) page[i] = world[i];
    g->WorldToPage(page, n);
    const UINT state = g->Save();
    g->ResetTransform();
    g->SetSmoothingMode((Gdiplus::SmoothingMode)1);
    if (n > 1)
    {
        eg_graphics::egPen halo(0xFFFFFFFF, 5);
        halo.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        g->DrawLines(&halo, page, n);
        eg_graphics::egPen line(0xFFFF0000, 1);
        g->DrawLines(&line, page, n);
    }
    g->SetSmoothingMode((Gdiplus::SmoothingMode)2);
    const int radius = zPixel(3);
    eg_graphics::egSolidBrush fill(0xFFFF0000);
    eg_graphics::egPen rim(0xFF9F0000, 1);
    for (int i = 0; i < n; i++)
    {
        g->FillEllipse(&fill, page[i].X - radius, page[i].Y - radius, 2 * radius, 2 * radius);
        g->DrawEllipse(&rim, page[i].X - radius, page[i].Y - radius, 2 * radius, 2 * radius);
    }
    g->Restore(state);
    m_snapManager.DrawSnapMarks(g, 1);
}
