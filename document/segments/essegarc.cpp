// Arcs of circles: identities, the constructors the curve kernel uses, the outline and the
// stored form.
#include "document/segments/essegarc.h"

#include <algorithm>
#include <cmath>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/segments/esundofield.h"
#include "document/style/esstylesheet.h"

// Holds an arc as centre, radius, two angles and a direction, and derives the rest from them.
// InitPoints turns the fields into the three vertices, GetMidAngle finds the angle halfway along,
// and Build draws either a Bézier outline through BuildArc or one of the degenerate forms.
// Loading, undo and the move bracket write the fields directly, so the cached middle angle and the
// modified state have to be brought up to date after them. The radius carries extra meaning in its
// sign and at zero, and in the flat three-point arc the angle fields hold a coordinate pair
// instead of angles.
const WCHAR esSegArcBase::classid_esSegArcBase[] = u"esSegArcBase";
const WCHAR esSegArc::classid_esSegArc[] = u"esSegArc";
ZOBJECT_IDENTITY(esSegArcBase, esSegLines)
ZOBJECT_IDENTITY(esSegArc, esSegArcBase)

namespace
{
// From this version on the angles are stored already brought into [0, 2π].
const DWORD kArcNormalVersion = 0x02000735;
// Before this version an arc was stored without the point segment's record.
const DWORD kArcSegVersion = 0x0107010E;
} // namespace

esSegArcBase::esSegArcBase(WORD code)
{
    // The type must be set before any vertices or outline are derived, because InitPoints,
    // BuildArc and Build all branch on it.
    m_wType = code;
}

esSegArcBase::esSegArcBase(zPoint pt, WORD code)
{
    m_wType = code;
    m_ptCenter = pt;
    const POINT three[3] = {pt, pt, pt};
    AddLines(three, 3);
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegArcBase, esSeg)

void esSegArcBase::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The three float fields share the swap at the end of the method; direction and centre have
    // other types and are swapped in their own cases.
    float* angle = nullptr;
    switch (code)
    {
    case ES_UNDO_ARC_START: angle = &m_fStart; break;
    case ES_UNDO_ARC_END: angle = &m_fEnd; break;
    case ES_UNDO_ARC_RADIUS: angle = &m_fRadius; break;
    case ES_UNDO_ARC_DIRECTION:
        esSwapFieldValue(code, out, in, m_bClockwise);
        SetModifiedFlags(0);
        return;
    case ES_UNDO_ARC_CENTER:
        esSwapFieldValue(code, out, in, m_ptCenter);
        SetModifiedFlags(0);
        return;
    default:
        esSegLines::Undo(code, out, in);
        return;
    }
    // The current value goes out before the read overwrites it, so the record just written can
    // reverse this step in its turn.
    out << code << *angle;
    in >> *angle;
    m_fMidAngle = GetMidAngle();
    SetModifiedFlags(0);
}

void esSegArcBase::unMPSave(zArchive& ar)
{
    // The base part comes first in both directions, so the arc's fields are read from the place in
    // the stream where they were written.
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        ar << m_fStart << m_fEnd << m_fRadius << m_ptCenter << m_bClockwise;
        m_fMidAngle = GetMidAngle();
        return;
    }
    // The old values are read into locals because the members still hold the state after the move,
    // and the two are compared below.
    float start = 0, end = 0, radius = 0;
    POINT centre{0, 0};
    int clockwise = 1;
    ar >> start >> end >> radius >> centre >> clockwise;
    if (esUndo* undo = esObject::GetUndo())
    {
        // With a history open the members keep their new values; what is recorded is the value
        // from before the move, and just for fields that differ.
        if (start != m_fStart) undo->Rec_Float(this, ES_UNDO_ARC_START, start);
        if (end != m_fEnd) undo->Rec_Float(this, ES_UNDO_ARC_END, end);
        if (radius != m_fRadius) undo->Rec_Float(this, ES_UNDO_ARC_RADIUS, radius);
        if (centre.x != m_ptCenter.x || centre.y != m_ptCenter.y) undo->Rec_Point(this, ES_UNDO_ARC_CENTER, centre);
        if (clockwise != m_bClockwise) undo->Rec_Int(this, ES_UNDO_ARC_DIRECTION, clockwise);
    }
    else
    {
        // No history to keep the move: it is taken back.
        m_fStart = start;
        m_fEnd = end;
        m_fRadius = radius;
        m_ptCenter = centre;
        m_bClockwise = clockwise;
        SetModifiedFlags(0);
    }
    m_fMidAngle = GetMidAngle();
}

void esSegArcBase::UnitOtherMaxRect(zRect& rc)
{
    // The centre can lie outside a short arc's outline, so the rectangle is widened to reach it.
    // One test per side is enough as long as left does not exceed right and top does not exceed
    // bottom.
    const POINT c = GetCenterPoint();
    if (c.x < rc.left)
        rc.left = c.x;
    else if (c.x > rc.right)
        rc.right = c.x;
    if (c.y < rc.top)
        rc.top = c.y;
    else if (c.y > rc.bottom)
        rc.bottom = c.y;
}

LONG esSegArcBase::HeldCoord(long long v)
{
    return (LONG)std::clamp<long long>(v, INT32_MIN, INT32_MAX);
}

float esSegArcBase::HeldRadius(double r)
{
    // 2147483520 is 2^31 − 128, the largest float below 2^31, so a radius held here still converts
    // to a 32-bit integer.
    return (float)std::clamp(r, -2147483520.0, 2147483520.0);
}

void esSegArcBase::ShiftVertices(long long dx, long long dy)
{
    // The deltas are 64-bit, so each sum is formed without overflow and then brought back into the
    // range of a LONG.
    for (int i = 0; i < m_nVertex; i++)
        m_pVertex[i] = POINT{HeldCoord(m_pVertex[i].x + dx), HeldCoord(m_pVertex[i].y + dy)};
}

POINT esSegArcBase::GetCenterPoint() const
{
    POINT c = m_ptCenter;
    TransformPoints(&c, 1);
    return c;
}

int esSegArcBase::GetCircleOrg(const POINT* p, POINT* center, int& clockwise)
{
    // In the equal-ends case clockwise is left as the caller passed it, since a full circle gives
    // no side to judge by. Callers have to initialise it.
    if (p[0].x == p[2].x && p[0].y == p[2].y)
    {
        if (p[1].x == p[0].x && p[1].y == p[0].y)
        {
            *center = p[0];
            return 0;
        }
        // The midpoint in 64 bits: it always fits.
        *center = POINT{(LONG)(((long long)p[0].x + p[1].x) / 2), (LONG)(((long long)p[0].y + p[1].y) / 2)};
        return 1;
    }
    // The points are turned about p[0] until the chord is level, which reduces the search to one
    // unknown: the centre lies straight above or below the middle point.
    const double g = GetAngle_x((double)p[0].x, (double)p[0].y, (double)p[2].x, (double)p[2].y);
    const tag_POINTD origin{(double)p[0].x, (double)p[0].y};
    tag_POINTD mid{(double)p[1].x, (double)p[1].y};
    ::Rotate(-g, origin, mid);
    // The middle is nearly on the chord. Leaving here also keeps the next line from dividing by
    // zero; centre and clockwise stay unwritten.
    if (std::fabs(mid.y - origin.y) < 10) return 0;
    // Slope s and intercept c describe the perpendicular bisector of p[0] and the middle, and its
    // height at mid.x is the centre. For (0,0), (100,−100), (200,0): s = 1, c = −100, centre y =
    // 100 − 100 = 0, so the centre is (100,0) and clockwise is 1.
    const double s = -(origin.x - mid.x) / (origin.y - mid.y);
    const double c = (origin.y + mid.y) / 2 - s * (origin.x + mid.x) / 2;
    clockwise = origin.y >= mid.y ? 1 : 0;
    tag_POINTD centre{mid.x, (double)zFtoL(s * mid.x + c)};
    ::Rotate(g, origin, centre);
    *center = POINT{zFtoL(centre.x), zFtoL(centre.y)};
    return 1;
}

POINT esSegArcBase::GetPointFromAngle(double a) const
{
    // The sign marks a zero-length arc; its size still tells how far from the centre the vertices
    // lie.
    const double r = std::fabs(m_fRadius);
    if (r < 1e-5) return m_ptCenter;
    return POINT{zFtoL(m_ptCenter.x + r * std::sin(a)), zFtoL(m_ptCenter.y - r * std::cos(a))};
}

// Not a pure query: it may change the sign of the radius, which is why it is not const. It does
// not write m_fMidAngle; callers store the result where they want it.
float esSegArcBase::GetMidAngle()
{
    // A negative radius stands for a zero-length arc, which needs equal angles. Once the ends
    // differ, the arc has length again and the radius turns positive.
    if (m_fStart != m_fEnd && m_fRadius < 0) m_fRadius = -m_fRadius;
    if (m_fStart == m_fEnd && m_fRadius <= 0) return m_fStart;
    // Clockwise from 5 to 1 the mean is 3, and half a turn on gives 6.14, which is 5 plus half the
    // sweep of 2.28. Equal ends with a positive radius take the same correction: a full circle
    // starting at 1 has its middle at 4.14.
    float m = epNormalAngle360P((m_fStart + m_fEnd) / 2);
    // The plain mean lies on the other side of the circle when the arc runs through 0.
    if ((m_bClockwise && m_fStart >= m_fEnd) || (!m_bClockwise && m_fStart <= m_fEnd))
        m = m >= (float)EP_PI ? m - (float)EP_PI : m + (float)EP_PI;
    return m;
}

void esSegArcBase::InitPoints()
{
    POINT three[3];
    // A three-point arc with practically no radius is a straight piece, whose points cannot be
    // computed from angles.
    if (m_wType == 0x4306 && std::fabs(m_fRadius) < 1e-5)
    {
        // The degenerate three-point arc keeps its first vertex in the angle fields.
        three[0] = POINT{zTruncL(m_fStart), zTruncL(m_fEnd)};
        three[1] = m_ptCenter;
        // The last vertex is the first one mirrored through the centre: (10,20) about (50,20)
        // gives (90,20). The doubling is done in 64 bits and the result clamped.
        three[2] = POINT{HeldCoord(2LL * m_ptCenter.x - three[0].x), HeldCoord(2LL * m_ptCenter.y - three[0].y)};
    }
    else
    {
        three[0] = GetPointFromAngle(m_fStart);
        three[1] = GetPointFromAngle(GetMidAngle());
        three[2] = GetPointFromAngle(m_fEnd);
    }
    // The new points are already in the local array. Pointer and count are cleared along with the
    // delete, so AddLines starts from an empty polyline and not from freed memory.
    delete[] m_pVertex;
    m_pVertex = nullptr;
    m_nVertex = 0;
    AddLines(three, 3);
    SetModifiedFlags(0);
}

void esSegArcBase::BuildArc(zPoint center, float radius, float start, float end, int clockwise)
{
    const double r = (double)zTruncL(radius);
    // Angles far outside one turn (stored or turned by drags) still sweep less than a turn.
    double sweep = std::fmod(clockwise ? (double)end - start : (double)start - end, EP_2PI);
    // Equal angles give 0 and become the full circle. An arc through zero is mended the same way:
    // clockwise from 5 to 1 gives −4, then 2.28.
    if (sweep <= 0) sweep += EP_2PI;
    // An end angle that is no number (damaged data, a drag through one) leaves the whole circle.
    if (!std::isfinite(sweep)) sweep = EP_2PI;
    // A sweep of 2.28 is 1.45 quarter turns and takes two pieces. The small allowance keeps a
    // rounding error from adding a sliver of a piece.
    const int k = std::fabs(sweep - EP_2PI) < 1e-5 ? 4 : std::max(1, (int)std::ceil(sweep / EP_PI_2 - 1e-5));
    // Anticlockwise arcs get a negative step, which also turns h negative, so the control points
    // fall on the right side without a separate case.
    const double step = (clockwise ? sweep : -sweep) / k;
    // Quarter turns at most (a hair over one, from single-precision angles, is one); the
    // control points of a piece lie along the tangents, 4/3·tan(step/4) of the radius out.
    const double h = 4.0 / 3.0 * std::tan(step / 4) * r;
    const int sector = m_wType == 0x4282 ? 2 : 0;
    // Each piece adds three points and the last end point adds one, so a full circle has 13. A
    // sector needs two more for its radii.
    const int n = 3 * k + 1;
    POINT* pts = new POINT[n + sector];
    BYTE* types = new BYTE[n + sector];
    const double cx = center.x, cy = center.y;
    for (int i = 0; i < k; i++)
    {
        // For centre (0,0), radius 1000 and a clockwise quarter turn from 0, h is 552 and the
        // piece runs (0,−1000), (552,−1000), (1000,−552), (1000,0).
        const double a = start + step * i, b = a + step;
        pts[3 * i] = POINT{zFtoL(cx + r * std::sin(a)), zFtoL(cy - r * std::cos(a))};
        pts[3 * i + 1] = POINT{zFtoL(cx + r * std::sin(a) + h * std::cos(a)), zFtoL(cy - r * std::cos(a) + h * std::sin(a))};
        pts[3 * i + 2] = POINT{zFtoL(cx + r * std::sin(b) - h * std::cos(b)), zFtoL(cy - r * std::cos(b) - h * std::sin(b))};
        types[3 * i] = types[3 * i + 1] = types[3 * i + 2] = ES_PATH_BEZIER;
    }
    const double e = start + step * k;
    pts[n - 1] = POINT{zFtoL(cx + r * std::sin(e)), zFtoL(cy - r * std::cos(e))};
    types[n - 1] = ES_PATH_BEZIER;
    // This has to follow the loop, which marks the first point as Bézier like the others.
    types[0] = ES_PATH_MOVE;
    if (sector)
    {
        // The sector closes through its centre.
        pts[n] = center;
        pts[n + 1] = pts[0];
        types[n] = types[n + 1] = ES_PATH_LINE;
    }
    SetPtInfo(pts, types, n + sector, ES_PATH_BEZIER, 1);
}

void esSegArcBase::Build(int)
{
    // Zero and negative radii both fall through to the degenerate outlines below.
    if (m_fRadius > 0)
    {
        BuildArc(zPoint(m_ptCenter), m_fRadius, m_fStart, m_fEnd, m_bClockwise);
        return;
    }
    // The flat arc is drawn straight from its first to its last vertex; the middle vertex adds
    // nothing to the outline.
    if (m_wType == 0x4306 && m_pVertex && m_nVertex >= 2)
    {
        POINT* pts = new POINT[2]{m_pVertex[0], m_pVertex[m_nVertex - 1]};
        BYTE* types = new BYTE[2]{ES_PATH_MOVE, ES_PATH_LINE};
        SetPtInfo(pts, types, 2, ES_PATH_LINE, 1);
        return;
    }
    // A zero-length arc still gets one point, so its outline is not empty.
    POINT* pts = new POINT[1]{GetPointFromAngle(m_fStart)};
    BYTE* types = new BYTE[1]{ES_PATH_MOVE};
    SetPtInfo(pts, types, 1, ES_PATH_LINE, 1);
}

void esSegArcBase::CheckFields() const
{
    const auto fits = [](double v) { return std::isfinite(v) && std::fabs(v) <= 2147483520.0; };
    if (!std::isfinite(m_fRadius) || !std::isfinite(m_fStart) || !std::isfinite(m_fEnd)) zApiThrowMemoryException();
    // The teaching figures on this base keep their landed, wider radii.
    const int arc = isKindOf(esSegArc::ID()) || isKindOf(esSegArc90::ID());
    if (arc && !fits(m_fRadius)) zApiThrowMemoryException();
    // The degenerate arc keeps a point in its angle fields: each an int.
    const auto coordinate = [](double v) { return v >= -2147483648.0 && v < 2147483648.0; };
    // The bounds are those of a 32-bit integer, with 2^31 itself excluded, because InitPoints
    // truncates both values to coordinates.
    if (m_wType == 0x4306 && std::fabs(m_fRadius) < 1e-5 && (!coordinate(m_fStart) || !coordinate(m_fEnd)))
        zApiThrowMemoryException();
}

void esSegArcBase::SerializeOldest(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Bit 0 of flags means that no matrix precedes the arc's fields.
    if (!(flags & 1))
    {
        float e[6];
        for (float& f : e) ar >> f;
        // All six numbers are checked before the matrix is touched, so a damaged record does not
        // leave it half set.
        for (float f : e)
            if (!std::isfinite(f)) zApiThrowMemoryException();
        m_matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
    ar >> m_bClockwise >> m_fRadius >> m_fStart >> m_fEnd >> m_ptCenter;
    CheckFields();
    m_fStart = epNormalAngle360P(m_fStart);
    m_fEnd = epNormalAngle360P(m_fEnd);
    if (!m_pVertex)
    {
        const POINT three[3] = {m_ptCenter, m_ptCenter, m_ptCenter};
        AddLines(three, 3);
    }
    m_fMidAngle = GetMidAngle();
    InitPoints();
    // The object part stands last in this layout, so it is read after the arc's own fields.
    esObject::Serialize(ar, sheet, flags);
}

void esSegArcBase::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esSeg::Serialize(ar, sheet, flags);
        // The field order is shared with both loading paths, and a change here must be made in
        // them too.
        ar << m_bClockwise << m_fRadius << m_fStart << m_fEnd << m_ptCenter;
        return;
    }
    // Without a sheet the version is unknown; the tests below then treat the data as the current
    // layout and leave the angles as read.
    const DWORD version = sheet ? sheet->version() : 0;
    if (sheet && version < kArcSegVersion)
    {
        SerializeOldest(ar, sheet, flags);
        return;
    }
    esSeg::Serialize(ar, sheet, flags);
    // Every handle and piece of an arc or sector reads the three vertices; the teaching
    // figures on this base check their own.
    if ((isKindOf(esSegArc::ID()) || isKindOf(esSegArc90::ID())) && m_nVertex != 3) zApiThrowMemoryException();
    ar >> m_bClockwise >> m_fRadius >> m_fStart >> m_fEnd >> m_ptCenter;
    // The fields are checked before the angles are normalised and the middle derived from them.
    CheckFields();
    if (sheet && version < kArcNormalVersion)
    {
        m_fStart = epNormalAngle360P(m_fStart);
        m_fEnd = epNormalAngle360P(m_fEnd);
    }
    m_fMidAngle = GetMidAngle();
    SetModifiedFlags(0);
}

esSegArc::esSegArc(Gdiplus::PointF center, float radius, float angle, Gdiplus::Matrix* m)
{
    m_wType = 0x4307;
    // Passing the same angle twice gives the full circle, provided the radius is positive.
    Init(center, radius, angle, angle, m, 1);
}

esSegArc::esSegArc(Gdiplus::PointF center, float radius, float start, float end, Gdiplus::Matrix* m, int clockwise)
{
    m_wType = 0x4306;
    Init(center, radius, start, end, m, clockwise);
}

void esSegArc::Init(Gdiplus::PointF center, float radius, float start, float end, Gdiplus::Matrix* m, int clockwise)
{
    m_ptCenter = ptftopt(center);
    m_fRadius = radius;
    m_fStart = epNormalAngle360P(start);
    m_fEnd = epNormalAngle360P(end);
    m_bClockwise = clockwise ? 1 : 0;
    // The angles and direction must be in place first, since the middle depends on all of them.
    m_fMidAngle = GetMidAngle();
    if (m) m_matrix.CopyFrom(*m);
    InitPoints();
}

int esSegArc::Connect(esSegArc* other)
{
    if (!other || other == this) return 0;
    if (m_ptCenter.x != other->m_ptCenter.x || m_ptCenter.y != other->m_ptCenter.y) return 0;
    // The six elements must match exactly. The angles are measured before the matrix applies, so
    // under different matrices equal angles would not mean the same place.
    const float* mine = m_matrix.Elements();
    const float* theirs = other->m_matrix.Elements();
    for (int i = 0; i < 6; i++)
        if (mine[i] != theirs[i]) return 0;
    float s = epNormalAngle360P(m_fStart);
    float e = epNormalAngle360P(m_fEnd);
    // An arc running the other way is taken from its end to its start.
    const int sameWay = (m_bClockwise != 0) == (other->m_bClockwise != 0);
    const float s2 = epNormalAngle360P(sameWay ? other->m_fStart : other->m_fEnd);
    const float e2 = epNormalAngle360P(sameWay ? other->m_fEnd : other->m_fStart);
    // Angles are brought into [0, 2π] with both ends kept, so 0 and 2π are one place on the
    // circle: ends that meet there join too, once the plain comparison has found nothing.
    auto sameAngle = [](double a, double b, int wrap) {
        const double gap = std::fabs(a - b);
        return gap < 1e-5 || (wrap && std::fabs(gap - 2 * EP_PI) < 1e-5);
    };
    const esSeg* prev = GetPrev();
    const esSeg* next = GetNext();
    // The other arc may go in front when this arc's previous link is free or already points to it,
    // and the other's next link is free or already points here.
    const int mayPrecede = (!prev || prev == other) && (!other->GetNext() || other->GetNext() == this);
    const int mayFollow = (!next || next == other) && (!other->GetPrev() || other->GetPrev() == this);
    int joined = 0;
    // The first pass compares the angles as they stand and the second also takes 0 and 2π as
    // equal, so a direct meeting wins over one across the seam.
    for (int wrap = 0; wrap < 2 && !joined; wrap++)
    {
        if (mayPrecede && sameAngle(s, e2, wrap))
        {
            s = s2;
            joined = 1;
        }
        else if (mayFollow && sameAngle(e, s2, wrap))
        {
            e = e2;
            joined = 1;
        }
    }
    // The fields have not been touched so far, so a refused join leaves this arc as it was.
    if (!joined) return 0;
    // An arc from 1 to 2π joined with one from 0 to 1 now runs from 0 to 2π. Making the ends equal
    // turns it into the full circle.
    if (sameAngle(s, e, 1)) e = s;
    m_fStart = s;
    m_fEnd = e;
    SetModifiedFlags(0);
    InitPoints();
    return 1;
}
