// Radius and diameter marks: creation, handles, the outline from the label's placement, the
// stored form, copies, move-point undo and the measured text.
#include "document/segments/essegradius.h"
#include <cmath>
#include <cstring>
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"

// Keeps a mark as four values, centre, radius, leader length and angle, and computes everything
// else from them. Creation steps, handle drags and reading set these values; Build then asks the
// label box for the points and the placement word, or falls back to a plain line. GetCtlPts and
// the drawing code read that word from m_dwPlace, so it has to belong to the outline built with
// it. A drag needs unMPSave called twice around it, storing before and loading after, because the
// storing call prepares the points a Ctrl drag of the centre measures from.
const WCHAR esSegRadius::classid_esSegRadius[] = u"esSegRadius";
ZOBJECT_IDENTITY(esSegRadius, esDimBaseEx)
const WCHAR esSegDiameter::classid_esSegDiameter[] = u"esSegDiameter";
ZOBJECT_IDENTITY(esSegDiameter, esSegRadius)

int esSegRadius::s_bCreating = 0;
int esSegDiameter::s_bCreatingDiameter = 0;

namespace
{
// Angles are in radians; MovePoint adds or takes this half turn to point a mark the opposite way.
const float kRadiusPi = 3.1415927f;
const WORD kRadiusCode = 0x8007;
// The drawing code compares m_wType with 0x8006 directly, so a new value here has to be set there
// as well.
const WORD kDiameterCode = 0x8006;

// The points on the horizontal through c at the offsets, turned by angle about c; new[].
POINT* RadiusLine(POINT c, float angle, std::initializer_list<int> xs)
{
    // With c at (100, 50), angle 0 and offsets 0 and 300 the points are (100, 50) and (400, 50).
    // The Build methods hand the array to SetPtInfo and do not delete it.
    auto* pts = new POINT[xs.size()];
    int i = 0;
    for (int x : xs)
        pts[i++] = POINT{c.x + x, c.y};
    Rotate((double)angle, zPoint(c), pts, i);
    return pts;
}
} // namespace

esSegRadius::esSegRadius()
    : m_ptCenter{0, 0}, m_nRadius(0), m_nLeader(0), m_fAngle(0.0f), m_dwPlace(0), m_pRef(nullptr)
{
    m_wType = kRadiusCode;
}

// Delegating first gives each field a value, with m_pRef null, before the label box is made.
esSegRadius::esSegRadius(const zPoint& pt) : esSegRadius()
{
    m_ptCenter = pt;
    CreateTextObj(1);
}

esSegRadius::~esSegRadius()
{
    // Still set only when a storing unMPSave was not followed by the loading one.
    delete[] m_pRef;
}

void esSegRadius::SetGeometry(POINT center, int radius, int leader, float angle)
{
    m_ptCenter = center;
    m_nRadius = radius;
    m_nLeader = leader;
    m_fAngle = angle;
    SetModifiedFlags(0);
}

void esSegRadius::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The base part comes first in both directions, so this one call serves storing and reading.
    esDimBaseEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar << (int)m_ptCenter.x << (int)m_ptCenter.y << m_nRadius << m_nLeader << m_fAngle;
        return;
    }
    // The values go into locals and are checked before any of the four fields is set, so a
    // rejected record leaves them as they were.
    POINT c;
    c.x = (LONG)ar.ReadInt32();
    c.y = (LONG)ar.ReadInt32();
    const int radius = ar.ReadInt32();
    const int leader = ar.ReadInt32();
    const float angle = ar.ReadFloat();
    // The angle turns the whole mark: a damaged one is a damaged record.
    if (!std::isfinite(angle)) zApiThrowMemoryException();
    if (!esDimMarkPointsInRange(&c, 1) || !esDimMarkInRange(radius) || !esDimMarkInRange(leader))
        zApiThrowMemoryException();
    m_ptCenter = c;
    m_nRadius = radius;
    m_nLeader = leader;
    m_fAngle = angle;
    SetModifiedFlags(0);
}

ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(esSegRadius, esDimBaseEx)

int esSegRadius::TrackSnap(esSnapManager* snap, BYTE kind)
{
    CreateBzStyle(kind, snap->GetStyleSheet());
    // The centre is kept in the mark's own coordinates, so the snap point is brought there before
    // it is measured.
    const POINT p = Invert(snap->GetSnapPoint(0));
    const int d = distance(zPoint(m_ptCenter), zPoint(p));
    // A point on the centre gives no direction, so the angle becomes 0.
    m_fAngle = d == 0 ? 0.0f : (float)GetAngle_x(zPoint(m_ptCenter), zPoint(p), 0, 0);
    SetModifiedFlags(0);
    return d;
}

// Step 1 sets radius and leader alike. The first call of step 2 sets both once more, and later
// ones move only the leader: 400 in step 1, 400 in the first call of step 2 and then 650 leave
// radius 400 and leader 650. The flag between the steps is static, so it serves one creation at a
// time.
int esSegRadius::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (!snap) return 2;
    if (step != 1 && step != 2) return 2;
    const int d = TrackSnap(snap, 7);
    if (step == 1)
    {
        m_nRadius = m_nLeader = d;
        s_bCreating = 1;
        return 1;
    }
    if (s_bCreating)
    {
        m_nRadius = d;
        s_bCreating = 0;
    }
    m_nLeader = d;
    return 1;
}

// Works as for the radius mark, but steps up to 2 set both lengths and the fixing of the radius
// waits for step 3. It has a flag of its own, so it does not disturb a radius mark's creation.
int esSegDiameter::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (!snap || step > 3) return 2;
    const int d = TrackSnap(snap, 6);
    if (step <= 2)
    {
        m_nRadius = m_nLeader = d;
        s_bCreatingDiameter = 1;
        return 4;
    }
    if (s_bCreatingDiameter)
    {
        m_nRadius = d;
        s_bCreatingDiameter = 0;
    }
    m_nLeader = d;
    return 1;
}

void esSegRadius::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    const POINT p = Invert(POINT(pt));
    const zPoint c(m_ptCenter);
    const int ctrl = (flags & ES_KEY_CONTROL) ? 1 : 0;
    if (index == 0)
    {
        // With Ctrl the leader end follows the pointer in length and direction; without it the
        // direction stays.
        if (ctrl)
        {
            m_nLeader = distance(c, zPoint(p));
            m_fAngle = (float)GetAngle_x(c, zPoint(p), 0, 0);
        }
        else
        {
            // Turning the pointer back by the angle puts the mark on the horizontal, where the x
            // offset is the length along it and sideways movement drops out. At angle 0, centre
            // (100, 100) and pointer (40, 130) the offset is -60, so the leader becomes 60 and the
            // angle half a turn.
            POINT q;
            Rotate(-(double)m_fAngle, c, zPoint(p), &q);
            m_nLeader = q.x - m_ptCenter.x;
            if (m_nLeader < 0)
            {
                // Dragged past the centre: the mark turns round instead of going negative.
                m_nLeader = -m_nLeader;
                // Choosing the sign by size keeps an angle between 0 and a full turn in that
                // range: 1.0 becomes about 4.14 and 4.0 about 0.86.
                m_fAngle = m_fAngle > kRadiusPi ? m_fAngle - kRadiusPi : m_fAngle + kRadiusPi;
            }
        }
    }
    else if (index == 1)
    {
        // A plain drag of the arrow point only turns the mark; the leader length stays in both
        // cases.
        if (ctrl) m_nRadius = distance(c, zPoint(p));
        m_fAngle = (float)GetAngle_x(c, zPoint(p), 0, 0);
    }
    else if (ctrl && m_pRef)
    {
        // The centre slides along the mark's line to the foot of the perpendicular from the
        // pointer, while the arrow point and leader end stay put. At radius 300 and leader 500, a
        // centre slid 100 towards them gives 200 and 400. The angle is not changed.
        m_ptCenter = esGraph::GetVertFoot(m_pRef[0], m_pRef[1], p);
        m_nRadius = distance(zPoint(m_pRef[2]), zPoint(m_ptCenter));
        m_nLeader = distance(zPoint(m_pRef[3]), zPoint(m_ptCenter));
    }
    else
    {
        // The reference points shift with the centre, so pressing Ctrl later in the same drag
        // measures from the mark's present place.
        const int dx = p.x - m_ptCenter.x, dy = p.y - m_ptCenter.y;
        m_ptCenter = p;
        for (int i = 0; m_pRef && i < 4; i++)
        {
            m_pRef[i].x += dx;
            m_pRef[i].y += dy;
        }
    }
    SetModifiedFlags(0);
}

void esSegRadius::unMPSave(zArchive& ar)
{
    esDimBaseEx::unMPSave(ar);
    if (ar.IsStoring())
    {
        // This order differs from Serialize's and has to match the reads of the loading half
        // below.
        ar << m_fAngle << m_nRadius << m_nLeader << (int)m_ptCenter.x << (int)m_ptCenter.y;
        if (!m_pRef) m_pRef = new POINT[4];
        const POINT c = m_ptCenter;
        m_pRef[0] = c;
        // A second point at a fixed distance keeps the line defined even when radius and leader
        // are 0 and the other points fall on the centre.
        m_pRef[1] = POINT{c.x + 5000, c.y};
        m_pRef[2] = POINT{c.x + m_nRadius, c.y};
        m_pRef[3] = POINT{c.x + m_nLeader, c.y};
        Rotate((double)m_fAngle, zPoint(c), m_pRef + 1, 3);
        return;
    }
    const float angle = ar.ReadFloat();
    const int radius = ar.ReadInt32();
    const int leader = ar.ReadInt32();
    POINT c;
    c.x = (LONG)ar.ReadInt32();
    c.y = (LONG)ar.ReadInt32();
    delete[] m_pRef;
    m_pRef = nullptr;
    esUndo* undo = esObject::GetUndo();
    if (!undo)
    {
        // No history to keep the drag: the mark goes back to where it was.
        m_fAngle = angle;
        m_nRadius = radius;
        m_nLeader = leader;
        m_ptCenter = c;
        SetModifiedFlags(0);
        return;
    }
    // Each record takes the value from before the drag, while the field keeps the new one; an
    // unchanged field gets no record.
    if (angle != m_fAngle) undo->Rec_Float(this, ES_UNDO_RADIUS_ANGLE, angle);
    if (radius != m_nRadius) undo->Rec_Int(this, ES_UNDO_RADIUS_RADIUS, radius);
    if (leader != m_nLeader) undo->Rec_Int(this, ES_UNDO_RADIUS_LEADER, leader);
    if (c.x != m_ptCenter.x || c.y != m_ptCenter.y) undo->Rec_Point(this, ES_UNDO_RADIUS_CENTER, c);
}

// The pairs of code and field have to agree with those unMPSave records, or an undo would put a
// value into the wrong field.
void esSegRadius::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esDimBaseEx>(
        this, code, out, in, esSlot(ES_UNDO_RADIUS_ANGLE, m_fAngle), esSlot(ES_UNDO_RADIUS_RADIUS, m_nRadius),
        esSlot(ES_UNDO_RADIUS_LEADER, m_nLeader), esSlot(ES_UNDO_RADIUS_CENTER, m_ptCenter));
}

void esSegRadius::Build(int)
{
    POINT placed[6] = {};
    esLableBox* box = GetLable(0);
    m_dwPlace = box ? box->SetMePoints_ForBJ(zPoint(m_ptCenter), m_fAngle, m_nRadius, m_nLeader, placed, &m_matrix) : 0;
    // The low four bits of the word are the point count. A count outside 2 to 5 is treated like no
    // placement.
    const int n = (int)(m_dwPlace & 0xF);
    if (m_dwPlace == 0 || n < 2 || n > 5)
    {
        m_dwPlace = 0;
        // A leader shorter than the radius ends inside the circle, so the line runs from the
        // circle to the centre; otherwise it goes from the centre through the circle to the leader
        // end.
        if (m_nLeader < m_nRadius)
            SetPtInfo(RadiusLine(m_ptCenter, m_fAngle, {m_nRadius, 0}), nullptr, 2, 1, 1);
        else
            SetPtInfo(RadiusLine(m_ptCenter, m_fAngle, {0, m_nRadius, m_nLeader}), nullptr, 3, 1, 1);
        return;
    }
    auto* pts = new POINT[(size_t)n];
    std::memcpy(pts, placed, sizeof(POINT) * (size_t)n);
    BYTE* kinds = nullptr;
    if (m_dwPlace & ES_PLACE_TWO_FIGURES)
    {
        // Built on the stack and copied whole: GCC at -O3 misjudges the new block's size here.
        BYTE marks[6] = {};
        // Kind 0 starts a figure and 1 continues it with a line. Five points give 0 1 1 0 1: the
        // last two form a figure of their own.
        for (int i = 0; i < n && i < 6; i++)
            marks[i] = (BYTE)(i == 0 || i == n - 2 ? 0 : 1);
        kinds = new BYTE[6];
        std::memcpy(kinds, marks, sizeof marks);
    }
    SetPtInfo(pts, kinds, n, 1, 1);
}

void esSegDiameter::Build(int)
{
    POINT placed[6] = {};
    esLableBox* box = GetLable(0);
    m_dwPlace = box ? box->SetMePoints_ForZJ(zPoint(m_ptCenter), m_fAngle, m_nRadius, m_nLeader, placed, &m_matrix) : 0;
    const int n = (int)(m_dwPlace & 0xF);
    // The label's layout is used only after InitTextObj has set m_bInited; until then the plain
    // line below stands in.
    if (m_dwPlace == 0 || !m_bInited || n < 2 || n > 6)
    {
        m_dwPlace = 0;
        // The part beyond the far side is at least one arrow length. Radius 1000, leader 1100 and
        // arrow length 300 give the offsets -3000, -1000, 1000 and 1300.
        int e = m_nLeader - m_nRadius;
        const auto* single = dynamic_cast<const esDS_Single*>(GetBzStyle());
        const int al = single ? single->m_wArrowLen : esDimBase::DefaultStyle()->m_wArrowLen;
        if (e < al) e = al;
        SetPtInfo(RadiusLine(m_ptCenter, m_fAngle, {-m_nRadius - 2000, -m_nRadius, m_nRadius, m_nRadius + e}), nullptr,
                  4, 1, 1);
        return;
    }
    auto* pts = new POINT[(size_t)n];
    std::memcpy(pts, placed, sizeof(POINT) * (size_t)n);
    BYTE* kinds = nullptr;
    if (m_dwPlace & ES_PLACE_TWO_FIGURES)
    {
        kinds = new BYTE[(size_t)n];
        // The points split into two halves: six give 0 1 1 0 1 1.
        for (int i = 0; i < n; i++)
            kinds[i] = (BYTE)(i == 0 || i == n / 2 ? 0 : 1);
    }
    SetPtInfo(pts, kinds, n, 1, 1);
}

int esSegRadius::GetCtlPts(esVertexList* list, int)
{
    if (!list) return 1;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 1) return 1;
    // Bits 20 to 23 hold the text handle's point and bits 4 to 7 the arrow point. The word
    // 0x00200013 means three points, arrow at 1, handle at 2.
    const int handle = m_dwPlace ? (int)((m_dwPlace >> 20) & 0xF) : 1;
    const int tip = m_dwPlace ? (int)((m_dwPlace >> 4) & 0xF) : 0;
    // The order here gives the handle numbers MovePoint receives: leader end, arrow point, centre.
    auto* pts = new POINT[3];
    pts[0] = m_pPts[handle < m_nPts ? handle : m_nPts - 1];
    pts[1] = m_pPts[tip < m_nPts ? tip : 0];
    pts[2] = m_ptCenter;
    TransformPoints(pts + 2, 1);
    list->AddVertexInfo(new esVertexInfo(pts, nullptr, 3, this));
    return 1;
}

void esSegRadius::InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower, long)
{
    m_pSheet = sheet;
    if (esLableBox* box = GetLable(0))
    {
        box->Initialize(sheet);
        if (sheet)
        {
            // The sheet's font mode is changed only while the text is laid out and then put back,
            // as the sheet serves other objects too.
            const WORD old = sheet->SetDimFontMode(GetBzStyle());
            box->InitText(main, upper, lower, sheet);
            sheet->SetFontMode(old);
        }
        else
            box->InitText(main, upper, lower, nullptr);
    }
    m_bInited = 1;
    SetModifiedFlags(0);
}

int esSegRadius::GetValueInfo(esStyleSheet* sheet, zwstr& out)
{
    esLableBox* box = GetLable(0);
    if (!box) return 0;
    box->Initialize(sheet);
    SetModifiedFlags(0);
    if (m_wType == kDiameterCode)
    {
        // m_nRadius is a radius in both kinds, so a diameter shows twice its value.
        out = zwstr(u"\u2300");
        out += esDimenStyle::FormatString(2 * m_nRadius, 2);
    }
    else
    {
        out = zwstr(u"R");
        out += esDimenStyle::FormatString(m_nRadius, 2);
    }
    return 1;
}

esSegDiameter::esSegDiameter()
{
    m_wType = kDiameterCode;
}

// The base constructor makes the label box while m_wType is still the radius code; the diameter
// code is set after that.
esSegDiameter::esSegDiameter(const zPoint& pt) : esSegRadius(pt)
{
    m_wType = kDiameterCode;
}
