// The straight line: its horizontal form, placement, drags and the part between two parameters.
#include "document/segments/essegline.h"

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esvertexlist.h"

const WCHAR esSegLine::classid_esSegLine[] = u"esSegLine";
ZOBJECT_IDENTITY(esSegLine, esSegGon)

namespace
{
const UINT kLineControlKey = 0x0008;
const WORD kLineCode = 0x4701;
const WORD kLinePolyline = 0x4702;

// The first click of the line being placed. Lines are placed one at a time on the user-interface
// thread; the anchor belongs to the line that set it, so a line never reads another's.
struct LineAnchor
{
    const esSeg* owner = nullptr;
    POINT at{0, 0};
};
LineAnchor g_anchor;
} // namespace

esSegLine::esSegLine()
{
    m_wType = kLineCode;
}

esSegLine::esSegLine(zPoint p, WORD code)
{
    m_wType = code;
    const POINT two[2] = {p, p};
    AddLines(two, 2);
}

esSegLine::esSegLine(zPoint a, zPoint b, const Gdiplus::Matrix* m)
{
    m_wType = kLineCode;
    const POINT two[2] = {a, b};
    AddLines(two, 2);
    if (m)
        m_matrix.CopyFrom(*m);
    else
        AnyMove(b, 1, 0);
}

void esSegLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring() && IsToolCode(m_wType)) zApiThrowMemoryException();
    esSegGon::Serialize(ar, sheet, flags);
}

void esSegLine::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (m_wType == kLinePolyline)
    {
        esSegGon::MovePoint(pt, index, flags, check);
        return;
    }
    if ((index != 0 && index != 1) || m_nVertex != 2) return;
    if (m_pPrev == m_pNext && (flags & kLineControlKey))
        ExtendingLine(pt, index);
    else
        AnyMove(pt, index, 0);
    SetModifiedFlags(0);
    MoveLinkPoint(index == 1 ? (flags & 0x100) : (flags & 0x200), check);
}

int esSegLine::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m)
{
    if (m_wType == kLinePolyline) return esSegGon::SetPointPos(manager, step, keys, m);
    if (!manager || m_nVertex != 2) return ES_CREATE_DONE;
    if (IsToolCode(m_wType))
    {
        // The constructions ask the snap manager for their targets; until it answers them the
        // line follows the pointer and the step does not advance.
        m_pVertex[1] = Invert(manager->GetSnapPoint(0));
        SetModifiedFlags(0);
        return ES_CREATE_TAKEN;
    }
    if (IsSamePoint(m_pVertex[0], m_pVertex[1]) || g_anchor.owner != this)
    {
        g_anchor.owner = this;
        g_anchor.at = m_pVertex[0];
    }
    const POINT pointer = manager->GetSnapPoint(0);
    if (step == 1)
    {
        m_pVertex[1] = Invert(pointer);
        const POINT a = g_anchor.at;
        if (keys & kLineControlKey)
            m_pVertex[0] = POINT{(LONG)(2 * (LONGLONG)a.x - m_pVertex[1].x), (LONG)(2 * (LONGLONG)a.y - m_pVertex[1].y)};
        else
            m_pVertex[0] = a;
        SetModifiedFlags(0);
        return ES_CREATE_TAKEN;
    }
    AnyMove(zPoint(pointer.x, pointer.y), 1, 0);
    m_wType = kLineCode;
    SetModifiedFlags(0);
    if (g_anchor.owner == this) g_anchor.owner = nullptr;
    return ES_CREATE_DONE;
}

void esSegLine::BuildEx(esSeg* other, float t)
{
    if (m_wType == kLinePolyline)
    {
        esSegGon::BuildEx(other, t);
        return;
    }
    int count = 0;
    const POINT* from = other && other != this && t < 1 ? other->GetPoints(count) : nullptr;
    if (!from || count != m_nVertex || !m_nVertex)
    {
        Build(0);
        return;
    }
    POINT* pts = new POINT[count];
    for (int i = 0; i < count; i++) pts[i] = m_pVertex[i];
    TransformPoints(pts, count);
    for (int i = 0; i < count; i++) pts[i] = step(zPoint(from[i].x, from[i].y), zPoint(pts[i].x, pts[i].y), t);
    // Both ends are in owner coordinates already.
    SetPtInfo(pts, nullptr, count, ES_PATH_LINE, 0);
}

int esSegLine::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    if (m_wType == kLinePolyline) return esSegGon::MoveAcmePoints(group, pts, n);
    if (n != 1) return 0;
    if (!pts) return 1;
    if (!group || !group->GetAcmeCount()) return 0;
    const int index = (int)(group->GetAcmeList()[0].number >> 2);
    AnyMove(zPoint(pts[0].x, pts[0].y), index, 1);
    SetModifiedFlags(0);
    return 1;
}

esSegLine* esSegLine::GetClipLine(double t0, double t1)
{
    if (t0 == t1 || m_nVertex < 2) return nullptr;
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    auto at = [&](double t) {
        return POINT{zFtoL(a.x + ((double)b.x - a.x) * t), zFtoL(a.y + ((double)b.y - a.y) * t)};
    };
    const POINT p = at(t0), q = at(t1);
    if (IsSamePoint(p, q)) return nullptr;
    return new esSegLine(zPoint(p.x, p.y), zPoint(q.x, q.y), &m_matrix);
}
