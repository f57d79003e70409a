// The regular polygon and the star: outline from centre, radius, rotation and count; creation by a drag
// from the centre; vertex and centre drags; snapping; cutting into polylines; the stored form,
// the property page's side count and the undo of drags.
#include "document/segments/essegpolygon.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegon.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esvertexlist.h"

namespace
{
const WORD kPolygonCode = 0x4286;
const WORD kStarCode = 0x4087;
const double kPi = 3.14159265358979;
const double kTwoPi = 6.28318530717958;
// Every build raises a smaller radius to this.
const int kMinRadius = 100;
// The centre handle's tag in the vertex list (the low word carries its index).
const DWORD kCentreTag = 0xEB660000;
// Vertex snap points only up to 50 vertices, edge midpoints up to 20.
const int kMaxSnapPoints = 51;
// Both limits are compared with m_nPoints, which counts the closing point: 21 outline points are
// 20 vertices and 20 edges.
const int kMaxMidPoints = 21;

// The point at distance r straight above c; a radius read from a damaged file may reach past the
// coordinates an int holds.
zPoint Above(POINT c, int r)
{
    // The difference is taken in 64 bits and held at INT_MIN: a centre at y = -2147483600 with
    // radius 100 gives INT_MIN instead of wrapping round to a point far below.
    return zPoint(c.x, (LONG)std::max<long long>((long long)c.y - r, INT_MIN));
}

float AngleTo(POINT c, POINT p)
{
    // The result is used directly as a rotation, where 0 places vertex 0 straight above the
    // centre.
    return GetAngle_y(Gdiplus::PointF((float)c.x, (float)c.y), Gdiplus::PointF((float)p.x, (float)p.y));
}
} // namespace

const WCHAR esSegPolygon::classid_esSegPolygon[] = u"esSegPolygon";
ZOBJECT_IDENTITY(esSegPolygon, esSegGemotry)

esSegPolygon::esSegPolygon()
{
    m_wType = kPolygonCode;
}

esSegPolygon::esSegPolygon(zPoint centre, int sides)
{
    m_wType = kPolygonCode;
    m_ptCenter = POINT{centre.x, centre.y};
    // m_nPoints counts outline points, the repeated first one included, so a square has 5. The
    // code below gets the number of sides back as m_nPoints - 1.
    m_nPoints = sides + 1;
}

POINT esSegPolygon::CentreOut() const
{
    POINT c = m_ptCenter;
    TransformPoints(&c, 1);
    return c;
}

// ---------------------------------------------------------------- outline

void esSegPolygon::Build(int)
{
    // The raised radius is written back to the member, so it is also what is saved and compared
    // after a build.
    if (m_nRadius < kMinRadius) m_nRadius = kMinRadius;
    const int n = m_nPoints - 1;
    // Without a side the outline is set empty, which also keeps the division by n below away from
    // zero.
    if (n < 1)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 1);
        return;
    }
    POINT* pts = new POINT[m_nPoints];
    const zPoint centre(m_ptCenter.x, m_ptCenter.y);
    const zPoint top = Above(m_ptCenter, m_nRadius);
    // Each vertex is the top point turned about the centre. With four sides and no rotation the
    // turns are 0, a quarter, a half and three quarters of a circle.
    for (int i = 0; i < n; i++) ::Rotate(kTwoPi / n * i + m_fAngle, centre, top, &pts[i]);
    // The closing point is copied, not rotated by a full turn, so that rounding cannot leave it
    // beside vertex 0.
    pts[n] = pts[0];
    SetPtInfo(pts, nullptr, m_nPoints, ES_PATH_LINE, 1);
}

// ---------------------------------------------------------------- handles and moves

POINT esSegPolygon::GetAcmePoint(int index)
{
    if (!m_pPts) Build(0);
    if (index < 0) index = 0;
    // For a pentagon the indexes 0 to 4 are vertices, and from 5 on the answer is the centre,
    // matching the handle numbering in GetCtlPts.
    if (m_pPts && index < m_nPoints - 1 && index < m_nPts) return m_pPts[index];
    return CentreOut();
}

int esSegPolygon::GetDefaultPtOrg(POINT* p)
{
    if (!p) return 0;
    *p = CentreOut();
    return 1;
}

int esSegPolygon::GetCtlPts(esVertexList* list, int)
{
    if (!list) return 1;
    if (!m_pPts) Build(0);
    const int n = m_nPoints - 1;
    if (!m_pPts || n < 1 || m_nPts < n) return 1;
    // The list gets its own copy of the vertices, since Build hands over a new point array each
    // time. The closing point is left out, or vertex 0 would have two handles.
    POINT* vertices = new POINT[n];
    for (int i = 0; i < n; i++) vertices[i] = m_pPts[i];
    list->AddVertexInfo(new esVertexInfo(vertices, nullptr, n, this));
    // The centre's index is n, one past the last vertex: a pentagon's tag is 0xEB660005. MovePoint
    // relies on this number to tell the centre from a vertex.
    list->AddVertexInfo(new esVertexInfo(new POINT[1]{CentreOut()}, new DWORD[1]{(DWORD)n | kCentreTag}, 1, this));
    return 1;
}

void esSegPolygon::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    // The pointer is taken back through the matrix, because centre, radius and rotation are kept
    // in untransformed coordinates.
    const POINT p = Invert(POINT{pt.x, pt.y});
    const int n = m_nPoints - 1;
    if (index == n)
        m_ptCenter = p;
    else
    {
        const zPoint centre(m_ptCenter.x, m_ptCenter.y);
        m_nRadius = distance(centre, zPoint(p.x, p.y));
        // Subtracting the vertex's own share of the circle gives the rotation of vertex 0.
        // Dragging vertex 2 of a pentagon to angle 3.0 gives 3.0 - 2.513, about 0.487. With Ctrl
        // held only the radius changes.
        if (!(flags & ES_KEY_CONTROL) && n > 0)
            m_fAngle = (float)(AngleTo(m_ptCenter, p) - index * kTwoPi / n);
    }
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- creation

int esSegPolygon::SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix*)
{
    // The centre comes from the constructor, so step 1, which sets radius and rotation, is the
    // only one; any other step ends the creation.
    if (!snap || step != 1) return ES_CREATE_DONE;
    const POINT at = snap->GetSnapPoint(0);
    snap->ResetSnapPointPos(at);
    const POINT p = Invert(at);
    const int radius = distance(zPoint(m_ptCenter.x, m_ptCenter.y), zPoint(p.x, p.y));
    const float angle = (flags & ES_KEY_CONTROL) ? m_fAngle : AngleTo(m_ptCenter, p);
    // A call that changes nothing leaves before SetModifiedFlags, so a pointer at rest does not
    // mark the polygon as modified.
    if (angle == m_fAngle && radius == m_nRadius) return ES_CREATE_FOLLOW;
    m_fAngle = angle;
    m_nRadius = radius;
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

// ---------------------------------------------------------------- snapping and pieces

int esSegPolygon::DoSnap(esSnapManager* snap)
{
    if (!snap) return 0;
    if (!m_pPts) Build(0);
    // The centre is stored untransformed and goes in together with the matrix, whereas the outline
    // points below are passed without one.
    if (snap->IsSnapable(ES_SNAP_CENTRE)) snap->SnapPoint(zPoint(m_ptCenter.x, m_ptCenter.y), &m_matrix, ES_SNAP_CENTRE);
    if (!m_pPts) return 0;
    // The smaller of the two counts keeps the loops inside the array even if the side count and
    // the built outline differ. One less leaves out the closing point.
    const int n = std::min(m_nPoints, m_nPts) - 1;
    if (m_nPoints <= kMaxSnapPoints && n > 0)
    {
        if (snap->IsSnapable(ES_SNAP_HANDLE)) snap->SnapPoints(m_pPts, n, ES_SNAP_HANDLE);
        // The midpoint loop runs up to the closing point, so the edge back to vertex 0 is
        // included. The sums are 64-bit because two large coordinates can exceed an int.
        if (m_nPoints <= kMaxMidPoints && snap->IsSnapable(ES_SNAP_SIDE_MIDDLE))
            for (int i = 1; i <= n; i++)
                snap->SnapPoint((LONG)(((long long)m_pPts[i - 1].x + m_pPts[i].x) / 2),
                                (LONG)(((long long)m_pPts[i - 1].y + m_pPts[i].y) / 2), ES_SNAP_SIDE_MIDDLE);
    }
    snap->SnapObj(m_pPts, m_pTypes, m_nPts, ES_SNAP_OUTLINE);
    return 0;
}

void esSegPolygon::GetBreakLines(esSegList* list, int, int* indexes, int count)
{
    if (!list || !indexes || count < 1) return;
    if (!m_pPts) Build(0);
    const int total = m_nPoints;
    if (!m_pPts || m_nPts < total) return;
    // The pieces run from cut to cut and end at the first one again. A pentagon cut at 1 and 3
    // gives the vertices 1, 2, 3 and then 3, 4, 0, 1.
    const int a = indexes[0];
    int b = a;
    esSegList* current = list;
    for (int i = 1; i <= count; i++)
    {
        const int c = i == count ? indexes[0] : indexes[i];
        // A cut outside the vertices is passed over without moving b, so the next piece still
        // starts at the last cut used.
        if (c < 0 || c >= total - 1) continue;
        esSegGon* piece;
        if (b < c)
            piece = new esSegGon(m_pPts + b, c - b + 1, nullptr);
        else
        {
            // The piece runs across vertex 0.
            piece = new esSegGon(m_pPts + b, total - b, nullptr);
            // The closing point already stands for vertex 0, so the rest is added from vertex 1
            // on. A piece that ends at vertex 0 needs nothing more.
            if (c > 0) piece->AddLines(m_pPts + 1, c);
        }
        current->AddSegObject(piece, 1);
        if (c == a) return;
        // Each further piece goes into a list of its own, chained to the one before.
        if (current->GetFirst()) current = current->ChainNewList();
        b = c;
    }
}

// ---------------------------------------------------------------- properties

void esSegPolygon::LoadProp(esPropManager* bag, DWORD flags)
{
    esSegGemotry::LoadProp(bag, flags);
    if (!bag) return;
    // Counted for this object, so the properties dialog offers the page for the polygons selected.
    if (esPropGroup* group = bag->GetPropGroup(ES_PROP_POLYGON, this))
        group->AddItem(ES_PROP_POLYGON_SIDES, m_nPoints - 1);
}

void esSegPolygon::SavePointCount(esPropManager* bag, WORD groupCode, WORD itemCode, int perItem)
{
    // No group or no changed item means the count stays as it is.
    esPropItem* item = esModifiedItem(bag ? bag->FindGroup(groupCode) : nullptr, itemCode);
    if (!item) return;
    // A polygon passes 1 and a star 2, as each tip brings an inner corner: 6 sides make 7 points,
    // 5 tips make 11.
    const int points = perItem * item->GetIntValue() + 1;
    if (points == m_nPoints) return;
    // The old count has to be recorded before the assignment below, as it is the value undo brings
    // back.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_Int(this, ES_UNDO_POLYGON_POINTS, m_nPoints);
    m_nPoints = points;
    SetModifiedFlags(0);
}

void esSegPolygon::SaveProp(esPropManager* bag, DWORD flags)
{
    esSegGemotry::SaveProp(bag, flags);
    SavePointCount(bag, ES_PROP_POLYGON, ES_PROP_POLYGON_SIDES, 1);
}

// ---------------------------------------------------------------- record, copies and undo

void esSegPolygon::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Bit 0 of the flags leaves the matrix out. Reading must use the same flags as writing, or
    // every later field is taken from the wrong place.
    const bool withMatrix = !(flags & 1);
    if (ar.IsStoring())
    {
        // The reading branch does not take the type code back, so the caller must have consumed it
        // before calling.
        ar << m_wType;
        if (withMatrix) m_matrix.Serialize(ar);
        // The count takes one byte, closing point included, so the record can carry at most 255
        // points, that is 254 sides.
        ar.WriteByte((BYTE)m_nPoints);
        ar << m_ptCenter.x << m_ptCenter.y << m_fAngle << m_nRadius;
        esSegBase::Serialize(ar, sheet, flags);
        return;
    }
    // Read aside first: a damaged record leaves the polygon as it was.
    esMatrixObj matrix;
    if (withMatrix) matrix.SerializeFinite(ar);
    const int points = ar.ReadByte();
    POINT centre{0, 0};
    float angle = 0;
    int radius = 0;
    ar >> centre.x >> centre.y >> angle >> radius;
    // A NaN or infinite rotation would spoil every vertex, so the record is refused before any
    // member here is set.
    if (!std::isfinite(angle)) zApiThrowMemoryException();
    // The base part is read before the members are assigned, so if it throws they still hold their
    // old values.
    esSegBase::Serialize(ar, sheet, flags);
    if (withMatrix) m_matrix.CopyFrom(matrix);
    m_nPoints = points;
    m_ptCenter = centre;
    m_fAngle = angle;
    m_nRadius = radius;
    SetModifiedFlags(0);
}

void esSegPolygon::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSeg::CopyFrom(src, exchanger);
    const auto* p = esOwnFields::Copy(*this, src);
    if (!p) return;
    m_matrix.CopyFrom(p->m_matrix);
    SetModifiedFlags(0);
}

int esSegPolygon::IsEqual(esObject* other, esStyleSheet* sheet)
{
    return esSeg::IsEqual(other, sheet) && esOwnFields::Equal(*this, other) ? 1 : 0;
}

void esSegPolygon::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The codes must match those recorded elsewhere: the point count by SavePointCount, and
    // rotation, radius and centre by unMPSave.
    esSegUndoSlots<esSegGemotry>(this, code, out, in, esSlot(ES_UNDO_POLYGON_POINTS, m_nPoints),
                                 esSlot(ES_UNDO_POLYGON_ANGLE, m_fAngle),
                                 esSlot(ES_UNDO_POLYGON_RADIUS, m_nRadius),
                                 esSlot(ES_UNDO_POLYGON_CENTER, m_ptCenter));
}

void esSegPolygon::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        // The storing pass keeps the values from before a drag. The reading pass must take them in
        // this same order, which differs from that of Serialize.
        ar << m_fAngle << m_nRadius << m_ptCenter;
        return;
    }
    float angle = 0;
    int radius = 0;
    POINT centre{0, 0};
    ar >> angle >> radius >> centre;
    if (esUndo* undo = esObject::GetUndo())
    {
        // The values read are the old ones, and only those that differ from the present ones are
        // recorded. Dragging just the centre leaves a single record.
        if (angle != m_fAngle) undo->Rec_Float(this, ES_UNDO_POLYGON_ANGLE, angle);
        if (radius != m_nRadius) undo->Rec_Int(this, ES_UNDO_POLYGON_RADIUS, radius);
        if (centre.x != m_ptCenter.x || centre.y != m_ptCenter.y) undo->Rec_Point(this, ES_UNDO_POLYGON_CENTER, centre);
    }
    else
    {
        // No history to keep the move: it is taken back.
        m_fAngle = angle;
        m_nRadius = radius;
        m_ptCenter = centre;
        SetModifiedFlags(0);
    }
}

// ================================================================ the star

const WCHAR esSegStar::classid_esSegStar[] = u"esSegStar";
ZOBJECT_IDENTITY(esSegStar, esSegPolygon)

esSegStar::esSegStar()
{
    m_wType = kStarCode;
}

// n counts tips and inner corners together: a star with 5 tips is made with 10.
esSegStar::esSegStar(zPoint centre, int n) : esSegPolygon(centre, n)
{
    m_wType = kStarCode;
}

void esSegStar::Build(int)
{
    if (m_nRadius < kMinRadius) m_nRadius = kMinRadius;
    if (m_nInnerRadius < kMinRadius) m_nInnerRadius = kMinRadius;
    // Half the sides are tips, so 11 points give 5. Below one tip there is no outline, and the
    // division by k is not reached.
    const int k = (m_nPoints - 1) / 2;
    if (k < 1)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 1);
        return;
    }
    const double step = kTwoPi / k;
    const zPoint centre(m_ptCenter.x, m_ptCenter.y);
    const zPoint tip = Above(m_ptCenter, m_nRadius), inner = Above(m_ptCenter, m_nInnerRadius);
    POINT* pts = new POINT[m_nPoints];
    // Even points are tips and odd ones inner corners, each kind with its own radius and rotation.
    // With 5 tips, point 3 is the inner corner turned one step, 72 degrees, past the first.
    for (int i = 0; i < m_nPoints - 1; i++)
        if (i % 2 == 0)
            ::Rotate(m_fAngle + (i / 2) * step, centre, tip, &pts[i]);
        else
            ::Rotate(m_fInnerAngle + ((i - 1) / 2) * step, centre, inner, &pts[i]);
    pts[m_nPoints - 1] = pts[0];
    SetPtInfo(pts, nullptr, m_nPoints, ES_PATH_LINE, 1);
}

void esSegStar::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    const POINT p = Invert(POINT{pt.x, pt.y});
    const int n = m_nPoints - 1;
    if (index == n)
        m_ptCenter = p;
    else
    {
        const int r = distance(zPoint(m_ptCenter.x, m_ptCenter.y), zPoint(p.x, p.y));
        const bool turn = !(flags & ES_KEY_CONTROL) && n > 0;
        // The parity matches Build, so dragging one tip changes all tips and dragging one inner
        // corner changes all inner corners, while the other kind stays put.
        if (index % 2)
        {
            m_nInnerRadius = r;
            // n counts both kinds of corner, so index - 1 sides make whole tip steps: for index 3
            // and n = 10 this takes off 2/10 of a circle, the one step Build added.
            if (turn) m_fInnerAngle = (float)(AngleTo(m_ptCenter, p) - (index - 1) * kTwoPi / n);
        }
        else
        {
            m_nRadius = r;
            if (turn) m_fAngle = (float)(AngleTo(m_ptCenter, p) - index * kTwoPi / n);
        }
    }
    SetModifiedFlags(0);
}

int esSegStar::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (!snap || step != 1) return ES_CREATE_DONE;
    const POINT p = Invert(snap->GetSnapPoint(0));
    // At least 1, as k divides the half turn below.
    const int k = std::max(1, (m_nPoints - 1) / 2);
    m_nRadius = distance(zPoint(m_ptCenter.x, m_ptCenter.y), zPoint(p.x, p.y));
    // A new star starts with its inner corners at half the radius and midway between the tips, 36
    // degrees on when there are 5. Unlike the polygon's, this step ignores Ctrl.
    m_nInnerRadius = m_nRadius / 2;
    m_fAngle = AngleTo(m_ptCenter, p);
    m_fInnerAngle = (float)(m_fAngle + kPi / k);
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

void esSegStar::LoadProp(esPropManager* bag, DWORD flags)
{
    // Goes past the polygon's LoadProp, which would also offer a side count for the star. SaveProp
    // skips it in the same way.
    esSegGemotry::LoadProp(bag, flags);
    if (!bag) return;
    // Integer division drops the closing point: 11 / 2 gives 5 tips.
    if (esPropGroup* group = bag->GetPropGroup(ES_PROP_STAR, this))
        group->AddItem(ES_PROP_STAR_TIPS, m_nPoints / 2);
}

void esSegStar::SaveProp(esPropManager* bag, DWORD flags)
{
    esSegGemotry::SaveProp(bag, flags);
    SavePointCount(bag, ES_PROP_STAR, ES_PROP_STAR_TIPS, 2);
}

void esSegStar::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esSegPolygon::Serialize(ar, sheet, flags);
        ar << m_fInnerAngle << m_nInnerRadius;
        return;
    }
    // A record cut short in the star's own tail leaves the star as it was.
    esSegStar kept;
    // The copy is needed because the polygon's Serialize has already set its members by the time
    // the star's tail is read.
    kept.CopyFrom(this, nullptr);
    try
    {
        esSegPolygon::Serialize(ar, sheet, flags);
        float angle = 0;
        int radius = 0;
        ar >> angle >> radius;
        if (!std::isfinite(angle)) zApiThrowMemoryException();
        m_fInnerAngle = angle;
        m_nInnerRadius = radius;
    }
    catch (...)
    {
        // Everything is put back, the polygon's part included, and the exception is passed on so
        // that the caller still learns of the failure.
        CopyFrom(&kept, nullptr);
        throw;
    }
    SetModifiedFlags(0);
}

ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(esSegStar, esSegPolygon)

void esSegStar::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSegPolygon>(this, code, out, in, esSlot(ES_UNDO_STAR_INNER_ANGLE, m_fInnerAngle),
                                 esSlot(ES_UNDO_STAR_INNER_RADIUS, m_nInnerRadius));
}

void esSegStar::unMPSave(zArchive& ar)
{
    // The polygon's values come first in both directions, so the star's two values are always read
    // from where they were written.
    esSegPolygon::unMPSave(ar);
    if (ar.IsStoring())
    {
        ar << m_fInnerAngle << m_nInnerRadius;
        return;
    }
    float angle = 0;
    int radius = 0;
    ar >> angle >> radius;
    if (esUndo* undo = esObject::GetUndo())
    {
        if (angle != m_fInnerAngle) undo->Rec_Float(this, ES_UNDO_STAR_INNER_ANGLE, angle);
        if (radius != m_nInnerRadius) undo->Rec_Int(this, ES_UNDO_STAR_INNER_RADIUS, radius);
    }
    else
    {
        m_fInnerAngle = angle;
        m_nInnerRadius = radius;
        SetModifiedFlags(0);
    }
}
