// The ellipse segment: its Bézier outline, creation by the opposite corner, side and centre
// handles, and its record.
#include "document/segments/essegellipse.h"

#include <algorithm>
#include <cstdlib>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbase.h"
#include "document/shapes/esvertexlist.h"

namespace
{
const WORD kEllipseCode = 0x4285;
// The control points lie 0.55228 of a half-axis from the quarter points.
const double kEllipseK = 0.44772;
// The vertex list's tag of a centre handle.
const DWORD kCentreTag = 0xEB660000;
// The vertex list's tag of a display-only focus mark.
const DWORD kFocusMark = 0xE4880000;

LONG Mid(LONG a, LONG b)
{
    return (LONG)(((INT64)a + b) / 2);
}

// The product truncated toward zero, as every outline offset is.
LONG Part(LONG half)
{
    return (LONG)((double)half * kEllipseK);
}
} // namespace

const WCHAR esSegEllipse::classid_esSegEllipse[] = u"esSegEllipse";
ZOBJECT_IDENTITY(esSegEllipse, esSegGemotry)

esSegEllipse::esSegEllipse()
{
    m_wType = kEllipseCode;
}

esSegEllipse::esSegEllipse(const zPoint& p) : esSegEllipse()
{
    const POINT two[2] = {p, p};
    AddLines(two, 2);
}

esSegEllipse::esSegEllipse(const zPoint& corner, const zSize& size) : esSegEllipse()
{
    const POINT two[2] = {corner,
                          {esClampToInt((INT64)corner.x + size.cx), esClampToInt((INT64)corner.y + size.cy)}};
    AddLines(two, 2);
}

// ---------------------------------------------------------------- outline

void esSegEllipse::BuildEllipse(const RECT& box)
{
    const LONG L = box.left, T = box.top, R = box.right, B = box.bottom;
    const LONG hx = (LONG)(((INT64)R - L) / 2), hy = (LONG)(((INT64)B - T) / 2);
    const LONG kx = Part(hx), ky = Part(hy);
    POINT* pts = new POINT[13]{
        {L, T + hy},      {L, T + ky}, {L + kx, T}, {L + hx, T}, {R - kx, T}, {R, T + ky},  {R, T + hy},
        {R, B - ky},      {R - kx, B}, {L + hx, B}, {L + kx, B}, {L, B - ky}, {L, T + hy},
    };
    SetPtInfo(pts, nullptr, 13, ES_PATH_BEZIER, 1);
}

void esSegEllipse::Build(int flag)
{
    m_bFoci = 0;
    if (m_nVertex != 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_BEZIER, 0);
        return;
    }
    RECT box{std::min(m_pVertex[0].x, m_pVertex[1].x), std::min(m_pVertex[0].y, m_pVertex[1].y),
             std::max(m_pVertex[0].x, m_pVertex[1].x), std::max(m_pVertex[0].y, m_pVertex[1].y)};
    BuildEllipse(box);
    if (flag) return;
    const float rx = (float)(((double)box.right - box.left) / 2), ry = (float)(((double)box.bottom - box.top) / 2);
    if (rx <= 0 || ry <= 0) return;
    esSnapCircel snap((float)(((double)box.left + box.right) / 2), (float)(((double)box.top + box.bottom) / 2), rx, ry,
                      &m_matrix, 0, 0);
    Gdiplus::PointF a, b;
    if (!snap.GetDiameterPoints(a, b)) return;
    m_bFoci = 1;
    m_ptFoci[0] = Invert(a);
    m_ptFoci[1] = Invert(b);
}

void esSegEllipse::BuildEx(esSeg* other, float t)
{
    if (!other || other == this || other->type() != m_wType || t >= 1 || other->GetVertexCount() != 2 ||
        m_nVertex != 2)
    {
        Build(0);
        return;
    }
    POINT a, b;
    other->GetVertex(0, a);
    other->GetVertex(1, b);
    const RECT from{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const RECT to{std::min(m_pVertex[0].x, m_pVertex[1].x), std::min(m_pVertex[0].y, m_pVertex[1].y),
                  std::max(m_pVertex[0].x, m_pVertex[1].x), std::max(m_pVertex[0].y, m_pVertex[1].y)};
    BuildEllipse(RECT{step((int)from.left, (int)to.left, t), step((int)from.top, (int)to.top, t),
                      step((int)from.right, (int)to.right, t), step((int)from.bottom, (int)to.bottom, t)});
}

// ---------------------------------------------------------------- handles and creation

int esSegEllipse::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex != 2) return 1;
    if (m_bFoci)
    {
        POINT* foci = new POINT[2]{m_ptFoci[0], m_ptFoci[1]};
        TransformPoints(foci, 2);
        list->AddVertexInfo(new esVertexInfo(foci, new DWORD[2]{kFocusMark, kFocusMark}, 2, nullptr));
    }
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    const LONG cx = Mid(a.x, b.x), cy = Mid(a.y, b.y);
    POINT* pts = new POINT[5]{{a.x, cy}, {cx, a.y}, {cx, b.y}, {b.x, cy}, {cx, cy}};
    TransformPoints(pts, 5);
    DWORD* ids = new DWORD[5]{0, 1, 2, 3, 4 | kCentreTag};
    list->AddVertexInfo(new esVertexInfo(pts, ids, 5, this));
    return 1;
}

void esSegEllipse::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck*)
{
    if (m_nVertex != 2) return;
    const POINT p = Invert(POINT{pt.x, pt.y});
    POINT& a = m_pVertex[0];
    POINT& b = m_pVertex[1];
    if (handle == 4)
    {
        const INT64 dx = (INT64)p.x - Mid(a.x, b.x), dy = (INT64)p.y - Mid(a.y, b.y);
        a = POINT{esClampToInt(a.x + dx), esClampToInt(a.y + dy)};
        b = POINT{esClampToInt(b.x + dx), esClampToInt(b.y + dy)};
    }
    else if (handle >= 0 && handle <= 3)
    {
        // The side the handle sets, and the opposite one Control moves the other way.
        LONG* side = handle == 0 ? &a.x : handle == 1 ? &a.y : handle == 2 ? &b.y : &b.x;
        LONG* opposite = handle == 0 ? &b.x : handle == 1 ? &b.y : handle == 2 ? &a.y : &a.x;
        const LONG to = (handle == 0 || handle == 3) ? p.x : p.y;
        if (flags & ES_KEY_CONTROL) *opposite = esClampToInt((INT64)*opposite + ((INT64)*side - to));
        *side = to;
    }
    else
        return;
    SetModifiedFlags(0);
}

int esSegEllipse::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix*)
{
    if (!manager || m_nVertex != 2 || step != 1) return ES_CREATE_DONE;
    return DragSecondCorner(manager, keys, nullptr);
}

// ---------------------------------------------------------------- record

void esSegEllipse::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegGemotry::Serialize(ar, sheet, flags);
    if (!ar.IsStoring() && m_nVertex != 2) zApiThrowMemoryException();
}
