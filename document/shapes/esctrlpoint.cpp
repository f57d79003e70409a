// The drag controllers' classes by code, their handles, bindings and drag, and their mark.
#include "document/shapes/esctrlpoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esctrldot.h"
#include "document/shapes/esctrlmove.h"
#include "document/shapes/esctrlrotate.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Builds controllers from their type codes, hands their vertices to the editor and paints their
// guide, arrows and handle mark. Create picks a class by code, and the constructors stack the
// starting vertices on one spot. Vertices are stored in the controller's own space;
// GetCtrlPoint(int) maps one into the owner's space, and both the vertex lists and the handle mark
// go through it. Each painter then maps its points to the device with the current transform, saves
// the graphics state, resets the transform, strokes in pixels and restores the state. GetCtlCount
// draws the line between handles and guide vertices for the whole class.
const WCHAR esCtrlPoint::classid_esCtrlPoint[] = u"esCtrlPoint";
const WCHAR esCtrlGroupMove::classid_esCtrlGroupMove[] = u"esCtrlGroupMove";
const WCHAR esSegLinkPoint::classid_esSegLinkPoint[] = u"esSegLinkPoint";
const WCHAR esCtrlXYAny::classid_esCtrlXYAny[] = u"esCtrlXYAny";
const WCHAR esCtrlXYMove::classid_esCtrlXYMove[] = u"esCtrlXYMove";
const WCHAR esCtrlDot::classid_esCtrlDot[] = u"esCtrlDot";
const WCHAR esCtrlGon::classid_esCtrlGon[] = u"esCtrlGon";
const WCHAR esCtrlBezier::classid_esCtrlBezier[] = u"esCtrlBezier";
const WCHAR esCtrlScale::classid_esCtrlScale[] = u"esCtrlScale";
const WCHAR esCtrlRotate::classid_esCtrlRotate[] = u"esCtrlRotate";
const WCHAR esCtrlScRot::classid_esCtrlScRot[] = u"esCtrlScRot";
const WCHAR esCtrlAnyRot::classid_esCtrlAnyRot[] = u"esCtrlAnyRot";
const WCHAR esCtrlLineMove::classid_esCtrlLineMove[] = u"esCtrlLineMove";

ZOBJECT_IDENTITY(esCtrlPoint, esSeg)
ZOBJECT_IDENTITY(esCtrlGroupMove, esCtrlPoint)
ZOBJECT_IDENTITY(esSegLinkPoint, esCtrlGroupMove)
ZOBJECT_IDENTITY(esCtrlXYAny, esCtrlPoint)
ZOBJECT_IDENTITY(esCtrlXYMove, esCtrlXYAny)
ZOBJECT_IDENTITY(esCtrlDot, esCtrlXYAny)
ZOBJECT_IDENTITY(esCtrlGon, esCtrlDot)
ZOBJECT_IDENTITY(esCtrlBezier, esCtrlDot)
ZOBJECT_IDENTITY(esCtrlScale, esCtrlPoint)
ZOBJECT_IDENTITY(esCtrlRotate, esCtrlPoint)
ZOBJECT_IDENTITY(esCtrlScRot, esCtrlPoint)
ZOBJECT_IDENTITY(esCtrlAnyRot, esCtrlPoint)
ZOBJECT_IDENTITY(esCtrlLineMove, esCtrlXYAny)

esCtrlPoint::esCtrlPoint(WORD code)
{
    m_wType = code;
    // The other constructors of this class end up in this one, so the list has its parent
    // whichever way the controller was built, and before a binding can be added.
    m_ctrlList.SetParent(this);
}

esCtrlPoint::esCtrlPoint(WORD code, zPoint pt, int count) : esCtrlPoint(code)
{
    const POINT at{pt.x, pt.y};
    const POINT pts[3] = {at, at, at};
    // The array holds three points, so the count is held to 0 to 3: a count of 5 gives three
    // vertices and a negative one gives none. They all coincide until the later creation steps or
    // a drag spread them.
    AddLines(pts, std::clamp(count, 0, 3));
}

esCtrlPoint* esCtrlPoint::Create(WORD code, zPoint pt)
{
    switch (code)
    {
    case ES_CTRL_LINK_POINT: return new esSegLinkPoint(pt);
    case ES_CTRL_GROUP_MOVE: return new esCtrlGroupMove(pt);
    case ES_CTRL_POINT: return new esCtrlPoint(pt);
    case 0x7102:
    case 0x7103:
    // Three codes share this class, so the code must go along; the other classes settle theirs in
    // their own constructor.
    case 0x7104: return new esCtrlLineMove(pt, code);
    case ES_CTRL_XY_ANY: return new esCtrlXYAny(pt);
    case ES_CTRL_XY_MOVE: return new esCtrlXYMove(pt);
    case ES_CTRL_SCALE: return new esCtrlScale(pt);
    case ES_CTRL_ROTATE: return new esCtrlRotate(pt);
    case ES_CTRL_SCROT: return new esCtrlScRot(pt);
    case ES_CTRL_DOT: return new esCtrlDot(pt);
    case ES_CTRL_GON: return new esCtrlGon(pt);
    case ES_CTRL_BEZIER: return new esCtrlBezier(pt);
    case ES_CTRL_ANY_ROT: return new esCtrlAnyRot(pt);
    default: return nullptr;
    }
}

// The answer depends on the code alone, not on the vertices present: a controller built without
// vertices still reports 1. Code that indexes vertices with it must also bound the index by
// m_nVertex, as AddVertices does.
int esCtrlPoint::GetCtlCount() const
{
    switch (m_wType)
    {
    case ES_CTRL_LINK_POINT: return 0;
    case ES_CTRL_ANY_ROT: return 2;
    default: return 1;
    }
}

int esCtrlPoint::GetPointIndex(int flag) const
{
    // In the free turn both vertices are handles: the reference is vertex 0, and the one dragged
    // first at creation is vertex 1. For the other codes the drag starts at vertex 0.
    if (flag) return m_wType == ES_CTRL_ANY_ROT ? 1 : 0;
    switch (m_wType)
    {
    case 0x7102:
    case 0x7103:
    case 0x7104:
    case ES_CTRL_SCALE:
    case ES_CTRL_ROTATE: return 1;
    case ES_CTRL_SCROT: return 2;
    default: return 0;
    }
}

POINT esCtrlPoint::GetCtrlPoint(int i) const
{
    // The result (0, 0) is also a valid position, so a caller that must tell the two apart has to
    // check the index itself.
    if (!m_pVertex || i < 0 || i >= m_nVertex) return POINT{0, 0};
    // A copy is transformed; the stored vertex stays in the controller's own space.
    POINT pt = m_pVertex[i];
    TransformPoints(&pt, 1);
    return pt;
}

void esCtrlPoint::AddVertices(esVertexList* list, int count)
{
    const int n = std::min(count, (int)m_nVertex);
    // This must come before the allocations, so that a missing list or an empty controller leaves
    // nothing behind.
    if (!list || n <= 0) return;
    const int handles = GetCtlCount();
    const DWORD tag = m_wType == ES_CTRL_GROUP_MOVE ? ES_CTRL_GROUP_HANDLE_TAG : ES_CTRL_HANDLE_TAG;
    POINT* pts = new POINT[(size_t)n];
    DWORD* ids = new DWORD[(size_t)n];
    for (int i = 0; i < n; i++)
    {
        pts[i] = GetCtrlPoint(i);
        // The low bits keep the vertex index and the tag marks a handle. For a three-vertex track
        // the ids are 0x34320000, 1 and 2; for the free turn they are 0x34320000 and 0x34320001.
        ids[i] = i < handles ? ((DWORD)i | tag) : (DWORD)i;
    }
    list->AddVertexInfo(new esVertexInfo(pts, ids, n, this));
}

void esCtrlPoint::GetCtrlPoint(esVertexList* list)
{
    AddVertices(list, GetCtlCount());
}

int esCtrlPoint::GetCtlPts(esVertexList* list, int)
{
    // A track gives one point when only handles are asked for, else all three. The result is 1
    // even when there is no list or nothing was added.
    if (list) AddVertices(list, list->HasFlag(ES_VERTEX_HANDLES_ONLY) ? GetCtlCount() : (int)m_nVertex);
    return 1;
}

void esCtrlPoint::Build(int)
{
    if (!m_pVertex || m_nVertex == 0) return;
    // With a single built point DrawGuide finds fewer than two and draws nothing, so a controller
    // that keeps this Build shows its mark alone.
    SetPtInfo(new POINT[1]{m_pVertex[0]}, nullptr, 1, ES_PATH_LINE, 1);
}


int esCtrlPoint::IsActiveHolder(esRender* render) const
{
    const esCanvas* canvas = render ? render->GetCanvas() : nullptr;
    return canvas && GetOwner() && canvas->GetActive() == GetOwner();
}

void esCtrlPoint::DrawGuide(esRender* render, DWORD active)
{
    // The path is built on first need. A controller with one built point, or a path without types,
    // has no guide.
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2 || !m_pTypes) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    // A one-pixel line at every zoom: the built points go to the device first.
    Gdiplus::Matrix m;
    g->GetTransform(&m);
    std::vector<Gdiplus::PointF> pts((size_t)m_nPts);
    for (int i = 0; i < m_nPts; i++) pts[(size_t)i] = Gdiplus::PointF((float)m_pPts[i].x, (float)m_pPts[i].y);
    m.TransformPoints(pts.data(), m_nPts);
    const DWORD colour = render->MakeSolidColor(IsActiveHolder(render) ? active : 0xFF7F7F7F, 255);
    // Leaving here, before Save, keeps Save and Restore paired.
    if (!colour) return;
    const UINT state = g->Save();
    g->ResetTransform();
    eg_graphics::egPen pen(colour, 1.0f);
    if (m_wType == ES_CTRL_DOT)
    {
        const float dashes[2] = {3, 3};
        pen.SetDashPattern(dashes, 2);
    }
    // The device points keep the order and number of the built points, so the built types still
    // match them one to one.
    eg_graphics::egPath path(pts.data(), m_pTypes, m_nPts);
    g->DrawPath(&pen, &path);
    g->Restore(state);
}

void esCtrlPoint::DrawArrow(esRender* render, zPoint from, zPoint tip, int size, int head)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!g) return;
    Gdiplus::Matrix m;
    g->GetTransform(&m);
    Gdiplus::PointF ends[2] = {Gdiplus::PointF((float)from.x, (float)from.y), Gdiplus::PointF((float)tip.x, (float)tip.y)};
    m.TransformPoints(ends, 2);
    const Gdiplus::PointF t = ends[1];
    // The angle is taken between the device points, so it already includes any turn or zoom of the
    // view. When both points coincide, atan2(0, 0) is 0 and the arrow points right.
    const double a = std::atan2((double)t.Y - ends[0].Y, (double)t.X - ends[0].X);
    // back is how far the two strokes lean behind the tip. With the tip at device (10, 0), the
    // line coming from (0, 0) and size 4, an arrowhead runs from the tip to (6, -4) and (6, 4),
    // and a bar to (10, -4) and (10, 4).
    const double c = size, back = head ? -c : 0;
    // Turns an offset, given along and across the line, by the angle and adds it to the tip.
    auto turned = [&](double dx, double dy) {
        return Gdiplus::PointF((float)(t.X + dx * std::cos(a) - dy * std::sin(a)), (float)(t.Y + dx * std::sin(a) + dy * std::cos(a)));
    };
    const DWORD colour = render->MakeSolidColor(IsActiveHolder(render) ? 0xFFFF0000 : 0xFF7F7F7F, 255);
    if (!colour) return;
    const UINT state = g->Save();
    g->ResetTransform();
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    eg_graphics::egPen pen(colour, 1.0f);
    g->DrawLine(&pen, t, turned(back, -c));
    g->DrawLine(&pen, t, turned(back, c));
    g->Restore(state);
}

void esCtrlPoint::DrawExtra(esRender* render)
{
    if (!render) return;
    if (!m_pVertex || !m_nVertex) return;
    // A guide (track, axis, arc, stops) first, under the handle's mark.
    DrawGuide(render, 0xFFFF7F00);
    DrawHandleMark(render);
}

void esCtrlPoint::DrawHandleMark(esRender* render)
{
    if (!render || !m_pVertex || !m_nVertex) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    // At the handle: a controller's built path (a track, an arc, a guide) need not start there.
    const int handle = 0;
    const POINT at = GetCtrlPoint(handle);
    // The mark keeps its pixel size at every zoom: it is drawn on the device.
    Gdiplus::Matrix m;
    g->GetTransform(&m);
    Gdiplus::PointF p((float)at.x, (float)at.y);
    m.TransformPoints(&p, 1);
    // The arm shrinks with the view once the scale falls below about 0.01: a scale of 0.005 gives
    // 2 pixels and 0.02 is held to 4. Below about 0.00125 it rounds to 0.
    const float a = (float)std::min(4L, std::lround(render->GetScaleX() * 400.0));
    const UINT state = g->Save();
    g->ResetTransform();
    g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    eg_graphics::egPen pen(0xFFFF0000, 1.0f);
    if (m_wType == ES_CTRL_GROUP_MOVE)
    {
        g->DrawLine(&pen, p.X - a, p.Y, p.X + a, p.Y);
        g->DrawLine(&pen, p.X, p.Y - a, p.X, p.Y + a);
    }
    else
    {
        g->DrawLine(&pen, p.X - a, p.Y - a, p.X + a, p.Y + a);
        g->DrawLine(&pen, p.X - a, p.Y + a, p.X + a, p.Y - a);
    }
    g->Restore(state);
}
