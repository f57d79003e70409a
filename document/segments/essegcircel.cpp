// The full circle segment: outline, foci, handles, the creation modes, snapping, breaking into
// an arc, the stored form and undo of drags.
#include "document/segments/essegcircel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegbase.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"

namespace
{
const WORD kCircleCode = 0x4284;
const DWORD kFocusTag = 0xE4880000;
const DWORD kCircleCentreId = 0xEB660001;
// Coordinates an int holds after rounding.
const double kCircleIntLimit = 2147483520.0;

// A value kept within what the stored form holds.
float CircleHeld(double v)
{
    return std::isfinite(v) ? (float)std::clamp(v, -kCircleIntLimit, kCircleIntLimit) : 0.0f;
}

Gdiplus::PointF CircleHeld(Gdiplus::PointF p)
{
    return Gdiplus::PointF(CircleHeld(p.X), CircleHeld(p.Y));
}

int FitsInt(float v)
{
    return std::isfinite(v) && std::fabs((double)v) <= kCircleIntLimit;
}

POINT CircleRounded(Gdiplus::PointF p)
{
    return POINT{zFtoL(p.X), zFtoL(p.Y)};
}

// Foci of the ellipse the matrix makes of the circle, back in vertex space.
int CircleFoci(esSeg& seg, Gdiplus::PointF c, float r, POINT* out)
{
    esSnapCircel snap(c.X, c.Y, r, r, seg.GetMatrix(), 0, 0);
    Gdiplus::PointF a, b;
    if (!snap.GetDiameterPoints(a, b)) return 0;
    out[0] = seg.Invert(a);
    out[1] = seg.Invert(b);
    return 1;
}

Gdiplus::PointF Inverted(Gdiplus::PointF p, const Gdiplus::Matrix* m)
{
    if (!m || m->IsIdentity()) return p;
    Gdiplus::Matrix inv(*m);
    if (inv.Invert() != Gdiplus::Ok) return p;
    inv.TransformPoints(&p, 1);
    return p;
}
} // namespace

const WCHAR esSegCircel::classid_esSegCircel[] = u"esSegCircel";
ZOBJECT_IDENTITY(esSegCircel, esSegGemotry)

esSegCircel::esSegCircel()
{
    m_wType = kCircleCode;
}

esSegCircel::esSegCircel(zPoint pt, WORD code)
{
    m_wType = code;
    m_ptCenter = Gdiplus::PointF((float)pt.x, (float)pt.y);
}

esSegCircel::esSegCircel(Gdiplus::PointF center, float radius, float angle, Gdiplus::Matrix* m)
{
    m_wType = kCircleCode;
    m_ptCenter = center;
    m_fRadius = radius;
    m_fAngle = angle;
    if (m) m_matrix = *m;
}

void esSegCircel::SetCircleFromPt(Gdiplus::PointF p)
{
    const double dx = (double)p.X - m_ptCenter.X, dy = (double)p.Y - m_ptCenter.Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    m_fRadius = CircleHeld(d);
    if (d < 1e-5) return;
    m_fAngle = GetAngle_y(m_ptCenter, p);
}

Gdiplus::PointF esSegCircel::HandlePoint() const
{
    const Gdiplus::PointF c((float)zFtoL(m_ptCenter.X), (float)zFtoL(m_ptCenter.Y));
    Gdiplus::PointF p(c.X, (float)zFtoL((double)m_ptCenter.Y - m_fRadius));
    ::Rotate(m_fAngle, c, p);
    return p;
}

// ---------------------------------------------------------------- outline

void esSegCircel::BuildCircle(Gdiplus::PointF c, float r)
{
    const int ir = zTruncL(r);
    if (r == 0)
    {
        const POINT at = CircleRounded(c);
        SetPtInfo(new POINT[2]{at, at}, new BYTE[2]{ES_PATH_MOVE, ES_PATH_LINE}, 2, ES_PATH_LINE, 1);
        return;
    }
    esBezierArc arc(c, 0, 0, 1);
    const int n = arc.GetPtCount();
    POINT* pts = new POINT[n];
    arc.GetPts(pts, n, ir, ir);
    BYTE* types = new BYTE[n];
    for (int i = 0; i < n; i++) types[i] = ES_PATH_BEZIER;
    types[0] = ES_PATH_MOVE;
    SetPtInfo(pts, types, n, ES_PATH_BEZIER, 1);
}

void esSegCircel::Build(int flag)
{
    m_bFoci = 0;
    BuildCircle(m_ptCenter, m_fRadius);
    if (m_fRadius == 0 || flag || !IsClosed(1)) return;
    m_bFoci = CircleFoci(*this, m_ptCenter, m_fRadius, m_ptFoci);
}

void esSegCircel::BuildEx(esSeg* from, float t)
{
    if (!from || from == this || from->type() != m_wType || !from->isKindOf(esSegCircel::ID()))
    {
        Build(0);
        return;
    }
    const auto* other = static_cast<const esSegCircel*>(from);
    const Gdiplus::PointF c(step(other->m_ptCenter.X, m_ptCenter.X, t), step(other->m_ptCenter.Y, m_ptCenter.Y, t));
    BuildCircle(c, step(other->m_fRadius, m_fRadius, t));
}

// ---------------------------------------------------------------- handles and moves

int esSegCircel::GetCtlPts(esVertexList* list, int)
{
    if (!list) return 1;
    if (m_bFoci)
    {
        POINT* foci = new POINT[2]{m_ptFoci[0], m_ptFoci[1]};
        TransformPoints(foci, 2);
        list->AddVertexInfo(new esVertexInfo(foci, new DWORD[2]{kFocusTag, kFocusTag}, 2, nullptr));
    }
    POINT* pts = new POINT[2]{CircleRounded(HandlePoint()), CircleRounded(m_ptCenter)};
    TransformPoints(pts, 2);
    list->AddVertexInfo(new esVertexInfo(pts, new DWORD[2]{0, kCircleCentreId}, 2, this));
    return 1;
}

void esSegCircel::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    const Gdiplus::PointF p = InvertF(Gdiplus::PointF((float)pt.x, (float)pt.y));
    if (index == 0 && (flags & ES_KEY_CONTROL))
    {
        // Only the handle turns; at the centre it keeps its angle.
        if (p.X != m_ptCenter.X || p.Y != m_ptCenter.Y) m_fAngle = GetAngle_y(m_ptCenter, p);
    }
    else if (index == 1)
        m_ptCenter = CircleHeld(p);
    else
        SetCircleFromPt(p);
    SetModifiedFlags(0);
}

int esSegCircel::MoveAcmePoints(esVertexGroup* group, POINT* pts, int count)
{
    if (count != 1 || !pts || !group || !group->GetAcmeList()) return 0;
    const DWORD index = group->GetAcmeList()[0].number >> 2;
    const Gdiplus::PointF p((float)pts[0].x, (float)pts[0].y);
    if (index >= 1)
        m_ptCenter = CircleHeld(p);
    else
        SetCircleFromPt(p);
    SetModifiedFlags(0);
    return 1;
}

int esSegCircel::GetDefaultPtOrg(POINT* p)
{
    if (!p) return 0;
    *p = CircleRounded(m_ptCenter);
    TransformPoints(p, 1);
    return 1;
}

// ---------------------------------------------------------------- creation

int esSegCircel::SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m)
{
    if (!snap) return ES_CREATE_DONE;
    int answer;
    switch (m_wType)
    {
    case 0xE280: answer = CreateCircelForR(snap, flags, m); break;
    case 0xE281:
    case 0xE284:
    case 0xE285:
    case 0xE289: answer = CreateCircelFor3Q(snap, step, flags, m); break;
    case 0xE282:
    case 0xE283:
    case 0xE288: answer = CreateCircelFor2Q(snap, step, flags, m); break;
    case 0xE286:
    case 0xE287: answer = CreateCircelFor1Q(snap, step, flags, m); break;
    default: answer = SetPointPos_Normal(snap, step, m); break;
    }
    SetModifiedFlags(0);
    return answer;
}

int esSegCircel::SetPointPos_Normal(esSnapManager* snap, int step, Gdiplus::Matrix* m)
{
    if (step != 1) return ES_CREATE_DONE;
    SetCircleFromPt(Inverted(snap->GetSnapPointF(0), m));
    return ES_CREATE_TAKEN;
}

int esSegCircel::CreateCircelForR(esSnapManager* snap, UINT flags, Gdiplus::Matrix* m)
{
    m_fRadius = CircleHeld((double)esSnapManager::Getparam());
    const Gdiplus::PointF p = Inverted(snap->GetSnapPointF(0), m);
    // This mode alone measures its angle from the positive x axis.
    m_fAngle = (float)GetAngle_x(m_ptCenter.X, m_ptCenter.Y, p.X, p.Y);
    if (!(flags & 0x10)) return ES_CREATE_TAKEN;
    m_wType = kCircleCode;
    return ES_CREATE_DONE;
}

int esSegCircel::CreateCircelFor1Q(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m)
{
    Gdiplus::PointF c, p;
    const int found = snap->Get1QCircle(c, p, m);
    if (found)
    {
        m_ptCenter = CircleHeld(m_wType == 0xE286 ? Gdiplus::PointF((c.X + p.X) / 2, (c.Y + p.Y) / 2) : c);
        SetCircleFromPt(p);
    }
    if (!found || !(flags & 0x10)) return ES_CREATE_TAKEN;
    if (step != 1)
    {
        if (!snap->IsSnapped(112)) return ES_CREATE_TAKEN;
        m_wType = kCircleCode;
        return ES_CREATE_DONE;
    }
    if (snap->GetSnapType() == 1 && snap->SetSnapType(112, 2)) return ES_CREATE_TAKEN_ADVANCE;
    return ES_CREATE_TAKEN;
}

int esSegCircel::CreateCircelFor2Q(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m)
{
    Gdiplus::PointF c;
    // The radius is the one the user typed for the tool; the query places the centre only.
    float r = CircleHeld((double)esSnapManager::Getparam());
    const int found = snap->Get2QCircle_(c, r, m);
    if (found)
    {
        m_ptCenter = CircleHeld(c);
        m_fRadius = CircleHeld(r);
    }
    if (!found || !(flags & 0x10) || !(snap->IsSnapped(113) || snap->GetSnapType() == 1)) return ES_CREATE_TAKEN;
    if (step == 3)
    {
        m_wType = kCircleCode;
        return ES_CREATE_DONE;
    }
    const WORD set = step == 1 && m_wType != 0xE282 ? 112 : 1;
    return snap->SetSnapType(set, 2) ? ES_CREATE_TAKEN_ADVANCE : ES_CREATE_TAKEN;
}

int esSegCircel::CreateCircelFor3Q(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m)
{
    Gdiplus::PointF c;
    float r = 0;
    const int found = snap->Get3QCircle(c, r, m);
    if (found)
    {
        m_ptCenter = CircleHeld(c);
        m_fRadius = CircleHeld(r);
    }
    if (!found || !(flags & 0x10) || !snap->IsSnapped(113)) return ES_CREATE_TAKEN;
    if (step == 3)
    {
        m_wType = kCircleCode;
        return ES_CREATE_DONE;
    }
    WORD set = 112;
    if (m_wType == 0xE281)
        set = 1;
    else if (m_wType == 0xE285)
        set = step == 1 ? 1 : 112;
    return snap->SetSnapType(set, 2) ? ES_CREATE_TAKEN_ADVANCE : ES_CREATE_TAKEN;
}

// ---------------------------------------------------------------- snapping and pieces

int esSegCircel::DoSnap(esSnapManager* snap)
{
    if (!snap) return 0;
    if (!m_pPts) Build(0);
    int taken = 0;
    if (m_fRadius > 0 && m_pPts) taken = snap->SnapObj(m_pPts, m_pTypes, m_nPts, 0x4000);
    const int level = snap->Multiply(&m_matrix);
    if (m_nPts > 2 && snap->IsSnapable(ES_SNAP_CENTRE))
    {
        snap->SnapPoint(m_ptCenter, ES_SNAP_CENTRE);
        if (m_bFoci)
            for (const POINT& f : m_ptFoci) snap->SnapPoint(zPoint(f), ES_SNAP_CENTRE);
    }
    if (snap->IsSnapable(ES_SNAP_HANDLE)) snap->SnapPoint(HandlePoint(), ES_SNAP_HANDLE);
    if (taken)
    {
        Gdiplus::Matrix total;
        snap->GetTotalMatrix(total);
        snap->AddObjectLine(new esSnapCircel(m_ptCenter, m_fRadius, &total));
    }
    snap->Restore(level);
    if (snap->IsSnapable(256) && m_fRadius > 0 && m_nPts == 13)
    {
        esSnapCircel ends(m_ptCenter.X, m_ptCenter.Y, m_fRadius, m_fRadius, &m_matrix, 0, 0);
        Gdiplus::PointF out[4];
        if (ends.GetBoundPoints(out))
            for (const Gdiplus::PointF& p : out) snap->SnapPoint(p, 256);
    }
    return 0;
}

void esSegCircel::SnapFarPoints(esSnapManager* snap, POINT pt, int dist, int index)
{
    if (!snap || index == 1) return;
    if (!m_pPts) Build(0);
    if (!m_pPts) return;
    POINT ref = CircleRounded(m_ptCenter);
    TransformPoints(&ref, 1);
    const long long dx = (long long)ref.x - pt.x, dy = (long long)ref.y - pt.y;
    if (std::llabs(dx) <= dist) snap->AddSideLine(ref, (long)dx, pt, 0);
    if (std::llabs(dy) < dist) snap->AddSideLine(ref, (long)dy, pt, 1);
}

void esSegCircel::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int)
{
    if (!list || m_fRadius == 0) return;
    Gdiplus::PointF c = m_ptCenter;
    if (m) m->TransformPoints(&c, 1);
    list->AddCircle(this, c, m_fRadius, m_fAngle, m_fAngle, 1);
}

void esSegCircel::GetBreakLines(esSegList* list, int, int* indexes, int count)
{
    if (!list || !indexes) return;
    for (int i = 0; i < count; i++)
    {
        if (indexes[i] != 0) continue;
        auto* arc = new esSegArc(m_ptCenter, m_fRadius, m_fAngle, &m_matrix);
        list->AddSegObject(arc, 1);
        return;
    }
}

// ---------------------------------------------------------------- record, copies and undo

void esSegCircel::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegGemotry::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar << m_fRadius << m_ptCenter.X << m_ptCenter.Y << m_fAngle;
        return;
    }
    float radius = 0, x = 0, y = 0, angle = 0;
    ar >> radius >> x >> y >> angle;
    if (!FitsInt(radius) || !FitsInt(x) || !FitsInt(y) || !std::isfinite(angle)) zApiThrowMemoryException();
    m_fRadius = radius;
    m_ptCenter = Gdiplus::PointF(x, y);
    m_fAngle = angle;
    SetModifiedFlags(0);
}

ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(esSegCircel, esSeg)

void esSegCircel::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code == ES_UNDO_CIRCLE_CENTER)
    {
        out << code << m_ptCenter.X << m_ptCenter.Y;
        in >> m_ptCenter.X >> m_ptCenter.Y;
    }
    else if (!esSwapUndoSlots(code, out, in, esSlot(ES_UNDO_CIRCLE_ANGLE, m_fAngle),
                              esSlot(ES_UNDO_CIRCLE_RADIUS, m_fRadius)))
        return;
    SetModifiedFlags(0);
}

void esSegCircel::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        ar << m_fAngle << m_fRadius << m_ptCenter.X << m_ptCenter.Y;
        return;
    }
    float angle = 0, radius = 0, x = 0, y = 0;
    ar >> angle >> radius >> x >> y;
    if (esUndo* undo = esObject::GetUndo())
    {
        if (angle != m_fAngle) undo->Rec_Float(this, ES_UNDO_CIRCLE_ANGLE, angle);
        if (radius != m_fRadius) undo->Rec_Float(this, ES_UNDO_CIRCLE_RADIUS, radius);
        if (x != m_ptCenter.X || y != m_ptCenter.Y) undo->Write(this, ES_UNDO_CIRCLE_CENTER, x, y);
    }
    else
    {
        // No history to keep the move: it is taken back.
        m_fAngle = angle;
        m_fRadius = radius;
        m_ptCenter = Gdiplus::PointF(x, y);
        SetModifiedFlags(0);
    }
}
