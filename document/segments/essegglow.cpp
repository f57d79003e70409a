// Rays and concentric circles: building, drawing, scene figures, snapping, handles, creation,
// properties with undo, move state and storage.
#include "document/segments/essegglow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseganchor.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Two arc-based segments share one set of fields: the first draws rays between an outer and an
// inner radius, the second draws circles stepped inwards from the larger radius. Build turns
// centre, radii, angles and m_nParam into an outline that drawing, scene loading and snapping then
// read, building it first where it may be absent. m_nParam is a ray count in the first class and a
// distance between circles in the second, so storage, undo and properties treat it by type. Code
// that changes a field calls SetModifiedFlags afterwards, and changes to the angles also refresh
// m_fMidAngle before that.
const WCHAR esSegGlow::classid_esSegGlow[] = u"esSegGlow";
const WCHAR esSegCircels::classid_esSegCircels[] = u"esSegCircels";
ZOBJECT_IDENTITY(esSegGlow, esSegArcBase)
ZOBJECT_IDENTITY(esSegCircels, esSegGlow)

namespace
{
// Build writes this minimum back into the fields. For rays it applies to the outer radius alone,
// so an inner radius of 0 stays valid and the rays start at the centre; circles apply it to both
// radii.
const float kGlowMinRadius = 100;
// More circles than this come only from damaged data (a 1 m circle at 1 mm spacing has 250).
const INT64 kMaxCircles = 10000;

// The angle range as it grows: from start to end clockwise, from end to start otherwise.
double GlowRange(float start, float end, int clockwise, double& from)
{
    // Works on copies because the normalising call adjusts its arguments; the segment's stored
    // angles stay as they are, and the adjusted start is handed back through from.
    double s = start, e = end;
    const double sweep = epNormalArcAngles(s, e, clockwise);
    from = s;
    return sweep;
}
} // namespace

// ---------------------------------------------------------------- construction

esSegGlow::esSegGlow()
{
    m_wType = ES_SEG_GLOW;
}

esSegGlow::esSegGlow(zPoint pt) : esSegArcBase(pt, ES_SEG_GLOW)
{
    m_nParam = 4;
    m_fInner = 0;
}

esSegCircels::esSegCircels()
{
    m_wType = ES_SEG_CIRCLES;
    m_nParam = 1200;
}

esSegCircels::esSegCircels(zPoint pt) : esSegGlow(pt)
{
    // The base constructor has already set the ray type and a count of 4, so both are replaced
    // here. The type must be right because Serialize and FitInnerToSpacing branch on it.
    m_wType = ES_SEG_CIRCLES;
    m_nParam = 1200;
    m_fInner = 0;
}

// ---------------------------------------------------------------- building

namespace
{
// The point a radius above y: radii from a file may be anything a float holds, converted as
// the x86 conversion gives and the difference kept to the low 32 bits.
LONG GlowAbove(LONG y, double radius)
{
    // Y grows downwards, so the radius is subtracted: y 5000 with radius 1200 gives 3800. The
    // subtraction is unsigned so that extreme values wrap instead of causing signed overflow.
    return (LONG)(std::uint32_t)((std::uint64_t)(long long)y - (std::uint64_t)(long long)zTruncL(radius));
}
} // namespace

// Each ray is made by taking two points straight above the centre, at the outer and inner radius,
// and rotating both by the ray's angle. Points are stored in pairs, outer first, and Draw and Load
// depend on that pairing.
void esSegGlow::Build(int)
{
    if (m_fRadius < kGlowMinRadius) m_fRadius = kGlowMinRadius;
    const int n = m_nParam;
    if (n <= 0)
    {
        // Without rays the outline is empty, and Draw, Load and DoSnap stop at their checks for
        // fewer than two points.
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    double from = 0;
    const double sweep = GlowRange(m_fStart, m_fEnd, m_bClockwise, from);
    // An open arc has a ray on both of its ends, so n rays leave n - 1 gaps: 4 rays over a quarter
    // turn stand a twelfth of a turn apart. Equal angles mean a full turn, where the last ray
    // would fall on the first, so the sweep is divided by n: 4 rays stand a quarter turn apart. A
    // single ray on an open arc sits at the start of the range.
    const double increment = m_fStart != m_fEnd ? (n > 1 ? sweep / (n - 1) : 0) : sweep / n;
    const zPoint c(m_ptCenter);
    const zPoint outer(c.x, GlowAbove(c.y, m_fRadius));
    const zPoint inner(c.x, GlowAbove(c.y, m_fInner));
    POINT* pts = new POINT[(size_t)(2 * n)];
    BYTE* types = new BYTE[(size_t)(2 * n)];
    for (int i = 0; i < n; i++)
    {
        const double a = from + i * increment;
        ::Rotate(a, c, outer, &pts[2 * i]);
        ::Rotate(a, c, inner, &pts[2 * i + 1]);
        types[2 * i] = ES_PATH_MOVE;
        types[2 * i + 1] = ES_PATH_LINE;
    }
    SetPtInfo(pts, types, 2 * n, ES_PATH_LINE, 1);
}

int esSegCircels::GetCircleCount() const
{
    const double big = std::max(m_fRadius, m_fInner), small = std::min(m_fRadius, m_fInner);
    // Radii from a file may be anything a float holds: a gap that large gives the most circles
    // anyway, and stepping through it must not overflow.
    const double span = big - small;
    const INT64 gap = span < 1e15 ? (INT64)span : (INT64)1e15;
    // Without a spacing there is nothing to step by: the outer circle alone.
    if (m_nParam <= 0) return 1;
    // The outer circle counts as one, plus one for each whole spacing in the gap. Radius 6000,
    // inner 2000 and spacing 1200 give a gap of 4000, so 3 + 1 = 4 circles. The remainder 400 is
    // above the tolerance of 10 and the spacing is less than the inner radius, so a fifth is
    // added, at 6000 - 4 * 1200 = 1200.
    INT64 k = gap / m_nParam + 1;
    if (m_nParam < m_fInner && gap % m_nParam > 10) k++;
    return (int)std::min(k, kMaxCircles);
}

void esSegCircels::Build(int)
{
    // The minimums must be applied before the count is taken, since GetCircleCount reads the same
    // fields and its result sizes the arrays.
    if (m_fInner < kGlowMinRadius) m_fInner = kGlowMinRadius;
    if (m_fRadius < kGlowMinRadius) m_fRadius = kGlowMinRadius;
    const double big = std::max(m_fRadius, m_fInner);
    const esBezierArc arc(m_ptCenter, (double)m_fStart, (double)m_fEnd, m_bClockwise);
    // The angles are the same for every circle, so each one takes the same number of points p.
    // Circle i therefore fills the block starting at i * p, and DoSnap finds p again by dividing
    // the point count by the circle count.
    const int p = arc.GetPtCount();
    const int k = GetCircleCount();
    POINT* pts = new POINT[(size_t)k * p];
    BYTE* types = new BYTE[(size_t)k * p];
    for (int i = 0; i < k; i++)
    {
        const int r = zTruncL(big - (double)i * m_nParam);
        arc.GetPts(pts + (size_t)i * p, p, r, r);
        types[(size_t)i * p] = ES_PATH_MOVE;
        for (int j = 1; j < p; j++)
            types[(size_t)i * p + j] = ES_PATH_BEZIER;
    }
    SetPtInfo(pts, types, k * p, ES_PATH_BEZIER, 1);
}

// ---------------------------------------------------------------- drawing and the scene

void esSegGlow::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || !dp || !dp->pen || dp->pen->m_crColor == 0) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts < 2) return;
    std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
    if (!pen) return;
    // Rays are drawn one at a time so that each gets its own arrows, the start arrow belonging to
    // the outer point.
    for (int i = 0; i + 1 < m_nPts; i += 2)
        esScriber::DrawLine(render, pen.get(), pts[i], pts[i + 1], dp->startArrow, dp->endArrow, 0);
}

void esSegGlow::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2 || !subject || !dp || !dp->pen) return;
    // The geometry is allocated only after the pen has been accepted, so this early return leaves
    // nothing behind.
    if (!subject->AddPen(page, dp->pen, 1)) return;
    auto* rays = new elfPathGeometry(1);
    for (int i = 0; i + 1 < m_nPts; i += 2)
        esScriber::LoadLine(rays, dp->pen->m_nWidth, m_pPts[i], m_pPts[i + 1], dp->startArrow, dp->endArrow,
                            0);
    subject->Add(page, rays, 1);
}

void esSegCircels::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    // Goes straight to esSeg, past the ray version, which would read the Bezier points as pairs of
    // line ends.
    esSeg::Draw(render, dp, m);
}

void esSegCircels::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    esSeg::Load(page, subject, dp);
}

void esSegGlow::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close)
{
    esSeg::GetLbcLines(list, m, close);
}

void esSegCircels::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close)
{
    if (!list) return;
    Gdiplus::PointF centre((float)m_ptCenter.x, (float)m_ptCenter.y);
    if (m) m->TransformPoints(&centre, 1);
    const double big = std::max(m_fRadius, m_fInner);
    const int k = GetCircleCount();
    for (int i = 0; i < k; i++)
    {
        // The radius is worked out exactly as in Build and DoSnap; change the three together, or
        // the circles here would no longer match the drawn outline.
        const float r = (float)zTruncL(big - (double)i * m_nParam);
        if (r <= 0) continue;
        list->AddCircle(this, centre, r, m_fStart, m_fEnd, m_bClockwise);
        list->EndFigure(close);
        list->ResetFigure();
    }
}

// ---------------------------------------------------------------- snapping

int esSegGlow::DoSnap(esSnapManager* manager)
{
    if (!manager) return 0;
    if (!m_pPts) Build(0);
    if (manager->IsSnapable(ES_SNAP_CENTRE)) manager->SnapPoint(zPoint(GetCenterPoint()), ES_SNAP_CENTRE);
    if (!m_pPts || m_nPts < 2) return 0;
    if (manager->IsSnapable(ES_SNAP_HANDLE)) manager->SnapPoints(m_pPts, m_nPts, ES_SNAP_HANDLE);
    manager->SnapObj(m_pPts, m_pTypes, m_nPts, ES_SNAP_OUTLINE);
    return 0;
}

int esSegCircels::DoSnap(esSnapManager* manager)
{
    if (!manager) return 0;
    if (!m_pPts) Build(0);
    if (manager->IsSnapable(ES_SNAP_CENTRE)) manager->SnapPoint(zPoint(GetCenterPoint()), ES_SNAP_CENTRE);
    // The count comes from the current fields while the points come from the last Build, so the
    // two agree only if each field change is followed by SetModifiedFlags.
    const int k = GetCircleCount();
    if (!m_pPts || k <= 0 || m_nPts < k) return 0;
    const int p = m_nPts / k;
    const double big = std::max(m_fRadius, m_fInner);
    // The arc's angles in growing order; a full circle has none.
    float a0 = 0, a1 = 0;
    if (m_fStart != m_fEnd)
    {
        a0 = m_bClockwise ? m_fStart : m_fEnd;
        a1 = m_bClockwise ? m_fEnd : m_fStart;
    }
    for (int i = 0; i < k; i++)
    {
        const float r = (float)zTruncL(big - (double)i * m_nParam);
        if (r <= 0) continue;
        // Only a circle that the manager reports as hit goes on to be added as a snap circle.
        if (!manager->SnapObj(m_pPts + (size_t)i * p, m_pTypes + (size_t)i * p, p, 0x4000)) continue;
        // The segment matrix is multiplied in just long enough to read the total matrix; Restore
        // puts the manager back to the saved level before the next circle.
        const int level = manager->Multiply(&m_matrix);
        Gdiplus::Matrix total;
        manager->GetTotalMatrix(total);
        manager->AddObjectLine(
            new esSnapCircel((float)m_ptCenter.x, (float)m_ptCenter.y, r, r, &total, a0, a1));
        manager->Restore(level);
    }
    return 0;
}

// ---------------------------------------------------------------- handles, moves, creation

int esSegGlow::GetCtlPts(esVertexList* list, int)
{
    if (!list) return 1;
    const zPoint c(m_ptCenter);
    const zPoint outer(c.x, GlowAbove(c.y, m_fRadius)), inner(c.x, GlowAbove(c.y, m_fInner));
    POINT* pts = new POINT[5];
    ::Rotate(m_fStart, c, outer, &pts[0]);
    ::Rotate(m_fEnd, c, outer, &pts[1]);
    ::Rotate(m_fMidAngle, c, outer, &pts[2]);
    ::Rotate(m_fMidAngle, c, inner, &pts[3]);
    pts[4] = c;
    TransformPoints(pts, 5);
    // The last digits 0, 1, 2, 4, 3 agree with the cases of MovePoint: start, end, outer radius,
    // inner radius, centre. The inner handle comes before the centre in the point array, so the
    // two orders differ; keep points and styles in step.
    DWORD* styles = new DWORD[5]{0, 1, 0x44620002, 0x44620004, 0xEB660003};
    list->AddVertexInfo(new esVertexInfo(pts, styles, 5, this));
    return 1;
}

void esSegGlow::UnitOtherMaxRect(zRect& rc)
{
    esSegArcBase::UnitOtherMaxRect(rc);
    const zPoint c(m_ptCenter);
    // The middle of the arc on the larger radius is added because either radius may be the larger
    // one.
    POINT far;
    ::Rotate(m_fMidAngle, c, zPoint(c.x, GlowAbove(c.y, std::max(m_fRadius, m_fInner))), &far);
    TransformPoints(&far, 1);
    esWidenToHold(rc, far);
}

void esSegGlow::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    // The drag point is taken into local coordinates first, since centre, radii and angles are all
    // stored there.
    const POINT p = Invert(POINT{pt.x, pt.y});
    const double dx = (double)p.x - m_ptCenter.x, dy = (double)p.y - m_ptCenter.y;
    const float angle =
        (float)GetAngle_y((double)m_ptCenter.x, (double)m_ptCenter.y, (double)p.x, (double)p.y);
    switch (index)
    {
    case 0:
        m_fStart = angle;
        // With Control both angles become equal, which Build reads as a full turn.
        if (flags & ES_KEY_CONTROL) m_fEnd = angle;
        break;
    case 1:
        m_fEnd = angle;
        if (flags & ES_KEY_CONTROL) m_fStart = angle;
        break;
    case 2:
        m_fRadius = (float)std::sqrt(dx * dx + dy * dy);
        break;
    case 3:
        m_ptCenter = p;
        break;
    default:
        m_fInner = (float)std::sqrt(dx * dx + dy * dy);
        break;
    }
    m_fMidAngle = GetMidAngle();
    SetModifiedFlags(0);
}

// Only step 1 takes a point: its distance from the centre becomes the radius and its direction
// both angles, so a new figure starts as a full turn. A centre at 0,0 and a point at 3000,4000
// give radius 5000.
int esSegGlow::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    if (step != 1 || !manager) return ES_CREATE_DONE;
    const POINT p = Invert(manager->GetSnapPointF(0));
    const double dx = (double)p.x - m_ptCenter.x, dy = (double)p.y - m_ptCenter.y;
    m_fStart = m_fEnd =
        (float)GetAngle_y((double)m_ptCenter.x, (double)m_ptCenter.y, (double)p.x, (double)p.y);
    m_fRadius = (float)std::sqrt(dx * dx + dy * dy);
    m_fMidAngle = GetMidAngle();
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

// Moves the inner radius onto a circle of the series. With radius 6000, inner 2000 and spacing
// 1200, three whole steps fit: roundUp 0 gives 6000 - 3600 = 2400, while roundUp 1 sees the
// remainder 400 and takes a fourth step, giving 1200. The rounded-up form follows the extra-circle
// rule of GetCircleCount.
void esSegGlow::FitInnerToSpacing(int roundUp)
{
    if (m_wType != ES_SEG_CIRCLES || m_nParam <= 0) return;
    const INT64 gap = (INT64)(m_fRadius - m_fInner);
    INT64 j = gap / m_nParam;
    if (roundUp && m_fInner > m_nParam && gap % m_nParam > 10) j++;
    m_fInner = (float)(m_fRadius - (double)j * m_nParam);
}

void esSegGlow::unMPSave(zArchive& ar)
{
    const bool loading = !ar.IsStoring();
    if (loading)
    {
        // The swap comes before the fit, which measures the gap as outer minus inner. It applies
        // to rays too, while the fit returns at once for them.
        if (m_fInner > m_fRadius) std::swap(m_fInner, m_fRadius);
        FitInnerToSpacing(1);
    }
    esMoveUndoSlot(this, ar, esSlot(ES_UNDO_GLOW_INNER, m_fInner));
    if (loading) SetModifiedFlags(0);
    esSegArcBase::unMPSave(ar);
}

// ---------------------------------------------------------------- properties and undo

void esSegGlow::LoadProp(esPropManager* manager, DWORD flags)
{
    esSeg::LoadProp(manager, flags);
    if (!manager) return;
    manager->GetPropGroup(ES_PROP_GLOW, this)->AddItem(ES_PROP_GLOW_RAYS, m_nParam);
}

void esSegGlow::SaveProp(esPropManager* manager, DWORD flags)
{
    esSeg::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_GLOW) : nullptr;
    if (group && esUndo::CheckWrite(this, m_nParam, group->Find(ES_PROP_GLOW_RAYS), 1)) SetModifiedFlags(0);
}

void esSegCircels::LoadProp(esPropManager* manager, DWORD flags)
{
    esSeg::LoadProp(manager, flags);
    if (!manager) return;
    // The property holds a quarter of the stored spacing, 300 for the default 1200; SaveProp
    // passes the same factor 4, and the two must stay equal.
    manager->GetPropGroup(ES_PROP_CIRCLES, this)->AddItem(ES_PROP_CIRCLES_SPACING, m_nParam / 4);
}

void esSegCircels::SaveProp(esPropManager* manager, DWORD flags)
{
    esSeg::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_CIRCLES) : nullptr;
    if (!group || !esUndo::CheckWrite(this, m_nParam, group->Find(ES_PROP_CIRCLES_SPACING), 4)) return;
    // A new spacing can leave the inner radius between circles, so it is fitted again: radius
    // 6000, inner 1200 and a new spacing of 1000 give 2000. The old value is recorded under its
    // own code, and only when it changed, so that undo can restore both fields.
    const float before = m_fInner;
    FitInnerToSpacing(0);
    if (m_fInner != before)
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Float(this, ES_UNDO_GLOW_INNER, before);
    SetModifiedFlags(0);
}

void esSegGlow::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Two codes lead to m_nParam because the field is a spacing in one class and a ray count in
    // the other.
    esSegUndoSlots<esSegArcBase>(this, code, out, in, esSlot(ES_PROP_CIRCLES_SPACING, m_nParam),
                                 esSlot(ES_PROP_GLOW_RAYS, m_nParam), esSlot(ES_UNDO_GLOW_INNER, m_fInner));
}

// ---------------------------------------------------------------- storage, copies, equality

void esSegGlow::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegArcBase::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // A ray count takes one byte in the file, so 0 to 255 can be stored, while a spacing is
        // written at the field's full width. The reading branch must choose by the same type, or
        // everything after it would be read from the wrong position.
        if (m_wType == ES_SEG_GLOW)
            ar << (BYTE)m_nParam;
        else
            ar << m_nParam;
        ar << m_fInner;
        return;
    }
    if (m_wType == ES_SEG_GLOW)
        m_nParam = ar.ReadByte();
    else
        ar >> m_nParam;
    ar >> m_fInner;
    // A non-finite radius is rejected before the segment is marked as changed, because radii are
    // later converted to integers.
    if (!std::isfinite(m_fInner)) zApiThrowMemoryException();
    SetModifiedFlags(0);
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegGlow, esSegArcBase)
