// Snap targets: the chain, point targets with their markers, and line targets.
#include "document/geometry/essnapobj.h"

#include <cmath>
#include <vector>
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqpoint.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

using eg_graphics::egGraphics;
using eg_graphics::egPen;
using eg_graphics::egSolidBrush;

// -------------------------------------------------------------------------------- the chain

esSnapObj::esSnapObj(DWORD code) : code(code) {}

// Takes ownership of p: it is either linked at the tail or, when an equal target exists, deleted
// here. The caller must not touch p after the call unless it knows p was linked.
void esSnapObj::AddItem(esSnapObj* p)
{
    if (!p) return;
    esSnapObj* last = this;
    for (esSnapObj* o = this; o; o = o->next)
    {
        // A target already in the chain stays as it is: merging it with itself would free it.
        if (o == p) return;
        // Kinds are compared first because IsEqual casts its argument to its own class. On a match
        // the older target keeps its place in the chain and only takes over the newer code.
        if (o->kind == p->kind && o->IsEqual(p))
        {
            o->code = p->code;
            delete p;
            return;
        }
        last = o;
    }
    last->next = p;
}

// Moves the first point target of the chain rather than collecting several. With code 0 every
// SetPoint refuses, so a new target is appended, and its constructor turns the 0 into 4.
void esSnapObj::SetSnapPoint(Gdiplus::PointF pt, DWORD code)
{
    esSnapObj* last = this;
    for (esSnapObj* o = this; o; o = o->next)
    {
        if (o->kind == ES_SNAP_KIND_POINT && static_cast<esSnapPoint*>(o)->SetPoint(pt, code)) return;
        last = o;
    }
    last->next = new esSnapPoint(pt, code);
}

void esSnapObj::Darw(egGraphics* g)
{
    // Tail first, without recursion: a long chain of markers must not deepen the stack.
    std::vector<esSnapObj*> chain;
    for (esSnapObj* o = this; o; o = o->next)
        chain.push_back(o);
    // A point marker wholly outside the clip draws nothing: the box holds the widest mark with
    // its halo, in device pixels.
    Gdiplus::Rect shown;
    bool bounded = false;
    if (g)
    {
        // The clip is read with the transform reset, so that it is in the same device pixels as
        // the marker positions below. Restore then brings the transform back, which WorldToPage
        // and OnDraw still need.
        const UINT state = g->Save();
        g->ResetTransform();
        bounded = g->GetVisibleClipBounds(&shown) != 0;
        g->Restore(state);
    }
    // If zPixel returns its argument unchanged, this is 4 + 2 + 4 = 10: a marker centred 10 pixels
    // left of the clip is still drawn, one at 11 is skipped. A larger mark in OnDraw needs a
    // larger reach here, or it vanishes at the edges.
    const int reach = zPixel(4) + 2 * zPixel(1) + 4;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (bounded && (*it)->kind == ES_SNAP_KIND_POINT)
        {
            const Gdiplus::PointF& at = static_cast<esSnapPoint*>(*it)->point;
            Gdiplus::Point p(zFtoL(at.X), zFtoL(at.Y));
            g->WorldToPage(&p, 1);
            if (p.X + reach < shown.X || p.X - reach > shown.X + shown.Width || p.Y + reach < shown.Y ||
                p.Y - reach > shown.Y + shown.Height)
                continue;
        }
        (*it)->OnDraw(g);
    }
}

// ------------------------------------------------------------------------------ point targets

esSnapPoint::esSnapPoint(Gdiplus::PointF pt, DWORD code) : esSnapObj(code ? code : 4), point(pt)
{
    kind = ES_SNAP_KIND_POINT;
}

// A zero code is refused and leaves the target as it was; SetSnapPoint relies on the 0 result to
// go on along the chain.
int esSnapPoint::SetPoint(Gdiplus::PointF pt, DWORD c)
{
    if (!c) return 0;
    point = pt;
    code = c;
    return 1;
}

int esSnapPoint::IsEqual(esSnapObj* other) const
{
    if (!other || other->kind != ES_SNAP_KIND_POINT) return 0;
    const Gdiplus::PointF& p = static_cast<esSnapPoint*>(other)->point;
    // The match is exact, without the tolerance that lines use, so points a fraction apart stay
    // separate targets.
    return p.X == point.X && p.Y == point.Y;
}

// A point is its own contact, wherever the pointer is, so the pointer and the matrix are ignored.
int esSnapPoint::GetContactPoint(Gdiplus::PointF, Gdiplus::PointF& out, Gdiplus::Matrix*) const
{
    out = point;
    return 1;
}

// Answers with the code instead of 1. The constructor and SetPoint both keep zero out, so a zero
// result means the positions differ.
DWORD esSnapPoint::IsEqualPoint(const Gdiplus::PointF& p) const
{
    return p.X == point.X && p.Y == point.Y ? code : 0;
}

// Maps a local copy, so this target does not move. The clone gets code 4 whatever code this target
// has.
esSnapObj* esSnapPoint::Clone(Gdiplus::Matrix* m) const
{
    Gdiplus::PointF p = point;
    if (m) m->TransformPoints(&p, 1);
    return new esSnapPoint(p, 4);
}

int esSnapPoint::GetWidenGraphs(zTypedPtrArray<esSnapObj>& out, float d)
{
    out.Add(new esSnapCircel(point.X, point.Y, d, d, nullptr, 0, 0));
    return 1;
}

void esSnapPoint::OnDraw(egGraphics* g)
{
    if (!g || code == 1) return;
    const UINT state = g->Save();
    // The position must go through the world transform before that is reset; afterwards the mark
    // is drawn directly in device pixels.
    Gdiplus::Point p(zFtoL(point.X), zFtoL(point.Y));
    g->WorldToPage(&p, 1);
    g->ResetTransform();
    // Markers keep their size in device pixels whatever the zoom.
    const int s = zPixel(3), w = zPixel(1);
    switch (code)
    {
    case 2:
    case 12:
        DrawRoundMark(g, p.X, p.Y, s, 0xFF007F00, 1, 0xFF00FF00);
        break;
    case 4:
        DrawRoundMark(g, p.X, p.Y, s, 0xFF7F0000, 1, 0xFFFF0000);
        break;
    case 10:
        DrawRoundMark(g, p.X, p.Y, s, 0xFF7FFF00, 1, 0xFF00FF00);
        break;
    case 11:
        DrawRoundMark(g, p.X, p.Y, zPixel(4), 0xFFFFAF3F, 2, 0xFFFF0000);
        break;
    case 14:
        DrawRoundMark(g, p.X, p.Y, s, 0xFF804000, 1, 0xFFFF7F00);
        break;
    case 5:
        DrawCrossMark(g, p.X, p.Y, s, w, 0x5F000000, 1);
        break;
    case 6:
        DrawCrossMark(g, p.X, p.Y, s, w, 0xFF0000FF, 0);
        break;
    case 7:
        DrawCrossMark(g, p.X, p.Y, s, w, 0xFF000000, 0);
        break;
    case 8:
        DrawCrossMark(g, p.X, p.Y, s, w, 0xFFFF7F00, 0);
        break;
    default:
        DrawCrossMark(g, p.X, p.Y, s, w, 0xFF0000CF, 0);
        break;
    }
    g->Restore(state);
}

void esSnapPoint::DrawRoundMark(egGraphics* g, int x, int y, int r, DWORD outline, float width, DWORD fill)
{
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    egSolidBrush brush{Gdiplus::Color(fill)};
    // Fill first, outline second: the other way round the disc would cover the inner half of the
    // outline.
    g->FillEllipse(&brush, x - r, y - r, 2 * r, 2 * r);
    egPen pen(outline, width);
    g->DrawEllipse(&pen, x - r, y - r, 2 * r, 2 * r);
}

void esSnapPoint::DrawCrossMark(egGraphics* g, int x, int y, int s, int w, DWORD colour, int thin)
{
    // The thin cross starts its strokes s - w + 1 pixels from the centre, the thick one s pixels.
    // With s = 6 and w = 2 that is 5 against 6, while both kinds end at s.
    const int f = thin ? 1 : 0, a = thin ? s - w : s;
    const float width = (float)(thin ? w : 2 * w);
    g->SetSmoothingMode(thin ? Gdiplus::SmoothingModeHighSpeed : Gdiplus::SmoothingModeHighQuality);
    // A white halo under the strokes keeps the cross visible on any background.
    egPen halo(0xFFFFFFFF, width + 2);
    halo.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    egPen pen(colour, width);
    const Gdiplus::Point ends[4] = {Gdiplus::Point(x - a - f, y - a - f), Gdiplus::Point(x + s, y + s),
                                    Gdiplus::Point(x + a + f, y - a - f), Gdiplus::Point(x - s, y + s)};
    if (thin)
    {
        // Unsmoothed, one path of both strokes covers the pixels two would; the opaque halo
        // hides the overlap, and the one-pixel colour strokes share no pixel where they cross.
        const BYTE types[4] = {0, 1, 0, 1};
        eg_graphics::egPath both(ends, types, 4);
        g->DrawPath(&halo, &both);
        g->DrawPath(&pen, &both);
        return;
    }
    // Smoothed, a translucent colour darkens where the strokes cross: they go one by one.
    for (egPen* stroke : {&halo, &pen})
    {
        g->DrawLine(stroke, ends[0], ends[1]);
        g->DrawLine(stroke, ends[2], ends[3]);
    }
}

// Draws four arms with a gap around the centre, using the pen and raster mode the caller has set
// in dc. LineTo leaves out its end pixel, hence the + 1: with a = 10 the gap g is 4, and the upper
// arm covers y - 10 to y - 4, the lower one y + 4 to y + 10. Drawing again with an inverting pen
// removes the arms but not the centre pixel, which SetPixel overwrites with black.
void esSnapPoint::DrawDefaultCursor(HDC dc, zPoint p, int a)
{
    const int x = p.x, y = p.y, g = a * 4 / 10;
    MoveToEx(dc, x, y - a, nullptr);
    LineTo(dc, x, y - g + 1);
    MoveToEx(dc, x, y + g, nullptr);
    LineTo(dc, x, y + a + 1);
    MoveToEx(dc, x - a, y, nullptr);
    LineTo(dc, x - g + 1, y);
    MoveToEx(dc, x + g, y, nullptr);
    LineTo(dc, x + a + 1, y);
    SetPixel(dc, x, y, 0);
}

// ------------------------------------------------------------------------------- line targets

esSnapLine::esSnapLine(DWORD code) : esSnapObj(code) {}

esSnapLine::esSnapLine(const POINT p[2], Gdiplus::Matrix* m)
    : esSnapLine(Gdiplus::PointF((float)p[0].x, (float)p[0].y), Gdiplus::PointF((float)p[1].x, (float)p[1].y),
                 m)
{
}

// The two points are copied into an array this object owns, and m is applied once to that copy, so
// the line is stored in the coordinates m maps to.
esSnapLine::esSnapLine(Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::Matrix* m) : esSnapObj(0x1000)
{
    kind = ES_SNAP_KIND_LINE;
    pts = new Gdiplus::PointF[2]{p0, p1};
    if (m && !m->IsIdentity()) m->TransformPoints(pts, 2);
}

esSnapLine::~esSnapLine()
{
    delete[] pts;
}

void esSnapLine::OnDraw(egGraphics* g)
{
    if (!g || !pts) return;
    const UINT state = g->Save();
    Gdiplus::Point p[2] = {{(INT)pts[0].X, (INT)pts[0].Y}, {(INT)pts[1].X, (INT)pts[1].Y}};
    g->WorldToPage(p, 2);
    g->ResetTransform();
    egPen halo(0xAFFFFFFF, 5);
    halo.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    g->DrawLine(&halo, p[0], p[1]);
    egPen pen(0xFFFF7F00, 3);
    g->DrawLine(&pen, p[0], p[1]);
    g->Restore(state);
}

// Changes the caller's path in place, leaving it in device coordinates, so that the pens keep
// their width at any zoom. The transform of g is reset and not put back here: the caller has to
// save and restore the state around the call.
void esSnapLine::DrawFeedbackPath(egGraphics* g, Gdiplus::GraphicsPath* path)
{
    Gdiplus::Matrix world;
    g->GetTransform(&world);
    path->Transform(&world);
    g->ResetTransform();
    Gdiplus::Graphics* gpp = g->GetGpp();
    if (!gpp) return;
    gpp->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    Gdiplus::Pen halo(Gdiplus::Color(0xAFFFFFFF), 5);
    halo.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    gpp->DrawPath(&halo, path);
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF7F00), 3);
    gpp->DrawPath(&pen, path);
    g->ReleaseGpp(gpp);
}

// Direction does not matter: (0,0)-(10,0) equals (10,0)-(0,0). The kinds must agree, so a
// reference line is not merged with a plain line at the same place.
int esSnapLine::IsEqual(esSnapObj* other) const
{
    if (!other || other->kind != kind || !pts) return 0;
    const Gdiplus::PointF* o = static_cast<esSnapLine*>(other)->pts;
    if (!o) return 0;
    auto same = [](const Gdiplus::PointF& a, const Gdiplus::PointF& b)
    { return std::fabs(a.X - b.X) < 1e-5 && std::fabs(a.Y - b.Y) < 1e-5; };
    return (same(pts[0], o[0]) && same(pts[1], o[1])) || (same(pts[0], o[1]) && same(pts[1], o[0]));
}

// Gives the foot on the endless line through the ends, which may lie beyond the segment;
// GetOnLinePoint is the one that checks the ends.
int esSnapLine::GetContactPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m) const
{
    return pts ? GetLineFoot(pts[0], pts[1], pt, &out, m) : 0;
}

esSnapObj* esSnapLine::Clone(Gdiplus::Matrix* m) const
{
    return pts ? new esSnapLine(pts[0], pts[1], m) : nullptr;
}

// Adds the two parallels at distance d. A line too short to have a direction adds nothing yet
// returns 1, so callers should look at out and not only at the result.
int esSnapLine::GetWidenGraphs(zTypedPtrArray<esSnapObj>& out, float d)
{
    if (!pts) return 0;
    const float dx = pts[1].X - pts[0].X, dy = pts[1].Y - pts[0].Y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(len) < 1e-5) return 1;
    // The normal (-dy, dx) scaled to length d. For (0,0)-(10,0) and d = 2 it is (0,2), giving
    // parallels at y = 2 and y = -2.
    const Gdiplus::PointF o((pts[0].Y - pts[1].Y) * d / len, (pts[1].X - pts[0].X) * d / len);
    out.Add(new esSnapLine(pts[0] + o, pts[1] + o, nullptr));
    out.Add(new esSnapLine(pts[0] - o, pts[1] - o, nullptr));
    return 1;
}

// pt is replaced only when the foot falls within the segment; on a 0 result it keeps its value.
int esSnapLine::GetOnLinePoint(Gdiplus::PointF& pt)
{
    if (!pts) return 0;
    const Gdiplus::PointF foot = esGraph::GetVertFoot(pts[0], pts[1], pt);
    if (!IsInSegment(foot)) return 0;
    pt = foot;
    return 1;
}

// Expects p to be on the line already, since only its position along the longer axis is tested. On
// (0,0)-(10,2) the point (5,1) gives t = 0.5, but so does (5,100). Using the longer axis avoids
// dividing by a tiny difference. Both ends count as inside, and a segment of no length contains
// nothing.
int esSnapLine::IsInSegment(Gdiplus::PointF p) const
{
    if (!pts) return 0;
    const float x0 = pts[0].X, y0 = pts[0].Y, x1 = pts[1].X, y1 = pts[1].Y;
    float t;
    if (std::fabs(x1 - x0) > std::fabs(y1 - y0))
        t = (p.X - x0) / (x1 - x0);
    else if (y1 - y0 != 0)
        t = (p.Y - y0) / (y1 - y0);
    else
        return 0;
    return t >= 0 && t <= 1;
}

void esSnapLine::SnapIntersection(esSnapObj* other, esSnapManager* mgr)
{
    if (!other || !mgr) return;
    if (other->kind != ES_SNAP_KIND_LINE)
    {
        // A curve computes its crossings with a line itself.
        if (other->kind == ES_SNAP_KIND_BEZIER || other->kind == ES_SNAP_KIND_CIRCLE)
            static_cast<esSnapLine*>(other)->SnapIntersection(this, mgr);
        return;
    }
    // The flag is tested here for line with line only; a curve was handed over above without it.
    // Other line kinds, such as reference and side lines, have already returned and report no
    // crossing.
    if (mgr->IsSnapable(0x10000)) ReportCrossing(static_cast<esSnapLine*>(other), mgr, 32);
}

void esSnapLine::SnapOnLine(esSnapLine* line, esSnapManager* mgr)
{
    // Unlike SnapIntersection this asks for no flag and no kind, and reports the crossing as
    // ES_SNAP_ON_OBJECT.
    if (line && mgr) ReportCrossing(line, mgr, 512);
}

// Both lines must be in the same coordinates. Two straight lines cross at one point at most, so
// the first result is enough; SnapPoint then decides whether it becomes the snapped point.
void esSnapLine::ReportCrossing(const esSnapLine* line, esSnapManager* mgr, int flag) const
{
    if (!pts || !line->pts) return;
    esEntersect cross(2.0);
    if (cross.LineWithLine(pts, line->pts)) mgr->SnapPoint(cross.GetResult(0), flag);
}

esSnapHxLine::esSnapHxLine(esObject* object, Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::Matrix* m)
    : esSnapLine(p0, p1, m), object(object)
{
    // Replaces the kind the base constructor set, which keeps this line out of merges with plain
    // lines and out of SnapIntersection's line case.
    kind = ES_SNAP_KIND_HXLINE;
}

esSnapRefLine::esSnapRefLine(LONG x0, LONG y0, LONG x1, LONG y1, LONG value)
    : esSnapLine(Gdiplus::PointF((float)x0, (float)y0), Gdiplus::PointF((float)x1, (float)y1), nullptr),
      value(value)
{
    kind = ES_SNAP_KIND_REFLINE;
}

esSnapRefLine::esSnapRefLine(Gdiplus::PointF p0, Gdiplus::PointF p1) : esSnapLine(p0, p1, nullptr), value(0)
{
    kind = ES_SNAP_KIND_REFLINE;
}

esSnapSideLine::esSnapSideLine(LONG x0, LONG y0, LONG x1, LONG y1, LONG value)
    : esSnapRefLine(x0, y0, x1, y1, value)
{
    kind = ES_SNAP_KIND_SIDELINE;
}

// ---------------------------------------------------------------------------- free functions

int GetLineFoot(Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::PointF pt, Gdiplus::PointF* out,
                Gdiplus::Matrix* m)
{
    // A right angle does not survive uneven scaling, so the foot is found before m and mapped
    // back. Let m double x, with the line (0,0)-(20,10) and pt (0,20): inside, the line is
    // (0,0)-(10,10) and the foot (10,10), which returns as (20,10). Computed directly it would be
    // (8,4).
    if (m)
    {
        Gdiplus::Matrix inverse(*m);
        if (!inverse.IsInvertible() || inverse.Invert() != Gdiplus::Ok) return 0;
        Gdiplus::PointF q[3] = {pt, p0, p1};
        inverse.TransformPoints(q, 3);
        pt = q[0], p0 = q[1], p1 = q[2];
    }
    double a = 0, b = 0, c = 0;
    // Ends that coincide span no line: there is no foot to give.
    if (!esGraph::GetLineEquation(p0, p1, a, b, c)) return 0;
    // A point practically on the line gets no foot, and out stays unwritten. With m, the test
    // works on the inner coordinates, not on those the caller passed.
    if (std::fabs(a * pt.X + b * pt.Y + c) < 10.0) return 0;
    Gdiplus::PointF foot = esGraph::GetVertFoot(a, b, c, pt.X, pt.Y);
    if (m) m->TransformPoints(&foot, 1);
    if (out) *out = foot;
    return 1;
}

int IsNearPoint(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return PointsNear(&a, &b);
}

int IsNearPoint(const POINT& a, const POINT& b)
{
    // Integer positions can lie beyond a float's exact range: compared in double.
    const double dx = (double)a.x - b.x, dy = (double)a.y - b.y;
    // Squared distance, so near means under about 4.47 units: offsets (4,1) give 17 and pass,
    // (4,2) give exactly 20 and fail.
    return dx * dx + dy * dy < 20;
}
