// The angular dimension: creation, child creation, layout, the measured value, outline, handles
// and hit tests. Storage, undo and drawing are in esvdim_store.cpp.
#include "document/segments/esvdim.h"
#include "document/segments/esdimrows.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include "document/core/epgeometry.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/eslinelist.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"

// Measures angles about one centre, vertex 0, and keeps them as rows of arcs that start from a
// shared ray at m_fAngle. A new dimension or child begins as a seed in m_pInfo: the creation steps
// shape it from the mouse, BuildCreation outlines it while there are no rows, and the last step
// makes an item from it. The seed outlives that step so that GetValueInfo can measure it;
// InitTextObj then fills the text and drops it, so the value must be asked for first. TestMirr
// keeps its state in one static shared by all dimensions.
const WCHAR esVDim::classid_esVDim[] = u"esVDim";
ZOBJECT_IDENTITY(esVDim, esDimBase)

int esVDim::m_nMirrorState = 0;

namespace
{
const float kVdPi = 3.1415927f;
// TestMirr's thresholds while creating.
const float kVdNear = 1.5f;
// In radians: about 86 degrees for the near limit and 275 for this one.
const float kVdFar = 4.8f;
const int kVdSeedDist = 1600;
// How far out the points lie that stand for the two rays in the side tests; their direction is
// what counts.
const int kVdProbe = 5000;

// The sign of a cross product, telling on which side of the line from p through q the point x
// lies. With p (0,0) and q (0,-100), x (50,0) gives 50 * 100 = 5000, so 1; a point on the line
// gives 0. The 64-bit factors keep large coordinates from overflowing.
int VdSide(POINT p, POINT q, POINT x)
{
    const long long v = ((long long)x.x - p.x) * ((long long)p.y - q.y) - ((long long)x.y - p.y) * ((long long)p.x - q.x);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Adds half turns and brings the angle to 2π or below.
float VdTurned(float a, bool half)
{
    // One subtraction is enough for an angle of up to a full turn plus the half turn: 5.0 becomes
    // 8.1416 and then 1.8584.
    if (half) a += kVdPi;
    return a > ES_VL_TWO_PI ? a - ES_VL_TWO_PI : a;
}

// Angle 0 points towards smaller y, and the start point is turned about c from there. A negative r
// lands on the opposite side of the centre.
POINT VdAlong(zPoint c, double r, double a)
{
    POINT out;
    Rotate(a, c, zPoint(c.x, esHL_Clamp((long long)std::llround((double)c.y - r))), &out);
    return out;
}

int VdDistance(zPoint a, POINT b)
{
    return distance(a, zPoint(b.x, b.y));
}

// The seed's end ray through l about c: its angle, and the side flipped when the ray crossed the
// start ray.
void SeedEndAt(tag_VLABLEINFO& seed, zPoint c, POINT l)
{
    // The start angle must be set already. Bit 1 changes on a crossing alone, so it remembers the
    // side between mouse moves.
    seed.fEndAngle = (float)GetAngle_y(c.x, c.y, l.x, l.y);
    const int crossed = esVDim::TestMirr(seed.fStartAngle, seed.fEndAngle, 0);
    if (crossed == 1) seed.byFlags |= 1;
    if (crossed == -1) seed.byFlags &= (BYTE)~1;
}
} // namespace

esVDim::esVDim() : m_nFeatureDist(0), m_fAngle(0), m_pInfo(nullptr)
{
    m_wType = ES_SEG_VDIM;
}

esVDim::esVDim(const zPoint& centre)
    : esDimHolder(centre, ES_SEG_VDIM, 0), m_nFeatureDist(0), m_fAngle(0), m_pInfo(new tag_VLABLEINFO{kVdSeedDist, kVdSeedDist, 0, 0, 1, ES_SEG_MAIN_VLINE})
{
}

esVDim::~esVDim()
{
    RemoveAllItems();
    delete m_pInfo;
}

zPoint esVDim::GetCentre() const
{
    POINT c{0, 0};
    GetVertex(0, c);
    return zPoint(c.x, c.y);
}

// The seed starts as a single ray, with both angles equal. The struct takes the distance before
// the radius, the reverse of the parameters here.
void esVDim::NewInfo(int radius, int dist, float angle, WORD itemType)
{
    delete m_pInfo;
    m_pInfo = new tag_VLABLEINFO{dist, radius, angle, angle, 1, itemType};
}

// ---------------------------------------------------------------- the side of the angle

int esVDim::TestMirr(float start, float end, int reset)
{
    if (reset)
    {
        m_nMirrorState = 0;
        return 0;
    }
    // Equal angles have no side, so the remembered state is left as it was.
    if (start == end) return 0;
    // A crossing is a direct jump between the two ends of the range. With start 1.0, end 1.2 gives
    // d 0.2 and state 1; end 0.8 then gives d 6.08 and state -1, so -1 is returned. Going round
    // the long way passes the middle band, which sets the state to 0, and no crossing is reported.
    const float d = esVL_Normal(end - start);
    const int state = d < kVdNear ? 1 : d > kVdFar ? -1 : 0;
    const int crossed = m_nMirrorState && state && m_nMirrorState != state ? state : 0;
    m_nMirrorState = state;
    return crossed;
}

// Chooses which of the angles between the two lines is meant; a and b are the mouse's sides of the
// start and end ray, c the end ray's side of the start ray. Bit 1 means the arc runs from start to
// end, 2 turns the end ray by half a turn, 4 the start ray. With rays up and right, a mouse
// between them gives 1, -1, 1 and flags 1; opposite, -1, 1, 1 gives 7; at the lower right, 1, 1, 1
// gives 4. On a line, no ray is turned.
void esVDim::CheckDrawStyle(int a, int b, int c)
{
    if (!m_pInfo) return;
    BYTE f = 0;
    if (a * b * c != 0)
    {
        if (a * b * c < 0) f |= 1;
        if (a * c < 0) f |= 2;
        if (b * c > 0) f |= 4;
    }
    else if (a >= 0)
        f |= 1;
    m_pInfo->byFlags = f;
}

// ---------------------------------------------------------------- creation

int esVDim::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    // Once a row exists, further steps can only be creating a child.
    if (m_pFirstRow) return ChildStep(snap, step);
    return CreateStep(snap, step);
}

int esVDim::CreateStep(esSnapManager* snap, int step)
{
    if (step == 0) return ES_CREATE_DONE;
    CreateBzStyle(2, snap ? snap->GetStyleSheet() : nullptr);
    if (!m_pInfo) NewInfo(kVdSeedDist, kVdSeedDist, 0, ES_SEG_MAIN_VLINE);
    const POINT L = Invert(snap ? snap->GetSnapPoint(0) : POINT{0, 0});
    const zPoint C = GetCentre();
    tag_VLABLEINFO& R = *m_pInfo;
    SetModifiedFlags(0);
    if (step <= 2)
    {
        // Equal angles mark the seed as one ray, which BuildCreation shows as a line.
        R.fStartAngle = R.fEndAngle = (float)GetAngle_y(C.x, C.y, L.x, L.y);
        R.nRadius = VdDistance(C, L);
        return ES_CREATE_TAKEN_ADVANCE;
    }
    if (step == 3)
    {
        SeedEndAt(R, C, L);
        R.nRadius = VdDistance(C, L);
        return ES_CREATE_TAKEN;
    }
    if (step == 4)
    {
        // The side tests below expect the arc to run from start to end, so a seed running the
        // other way has its angles exchanged first.
        if (!(R.byFlags & 1))
        {
            std::swap(R.fStartAngle, R.fEndAngle);
            R.byFlags |= 1;
        }
        const POINT A = VdAlong(C, kVdProbe, R.fStartAngle), B = VdAlong(C, kVdProbe, R.fEndAngle);
        const POINT c{C.x, C.y};
        CheckDrawStyle(VdSide(c, A, L), VdSide(c, B, L), VdSide(c, A, B));
        R.nRadius = VdDistance(C, L);
        return ES_CREATE_TAKEN;
    }
    // The half turns become part of the angles, and their bits are then cleared so that no later
    // reader turns the rays twice.
    R.fStartAngle = VdTurned(R.fStartAngle, (R.byFlags & 4) != 0);
    R.fEndAngle = VdTurned(R.fEndAngle, (R.byFlags & 2) != 0);
    R.byFlags &= 1;
    m_nFeatureDist = R.nFeatureDist;
    m_fAngle = esVL_Normal(R.fStartAngle);
    // The seed is not freed here: GetValueInfo and InitTextObj still need it.
    auto* row = new esMainVL(m_pInfo);
    AddNew(row);
    m_pActive = row;
    return ES_CREATE_DONE;
}

int esVDim::ChildStep(esSnapManager* snap, int step)
{
    // CreateChildLabel makes the seed for a child; without one there is nothing to create.
    if (!m_pInfo) return ES_CREATE_DONE;
    tag_VLABLEINFO& R = *m_pInfo;
    const zPoint C = GetCentre();
    SetModifiedFlags(0);
    if (step <= 1)
    {
        const POINT L = Invert(snap ? snap->GetSnapPoint(0) : POINT{0, 0});
        // The mouse sets the end ray and the feature distance. The start ray and the radius stay
        // as CreateChildLabel chose them.
        SeedEndAt(R, C, L);
        R.nFeatureDist = VdDistance(C, L);
        return ES_CREATE_TAKEN;
    }
    R.fStartAngle = VdTurned(R.fStartAngle, (R.byFlags & 4) != 0);
    R.fEndAngle = VdTurned(R.fEndAngle, (R.byFlags & 2) != 0);
    R.byFlags &= 1;
    if (R.wItemType == ES_SEG_MAIN_VLINE)
    {
        // Later rows are kept relative to the first one: a radius of 5000 with the first row at
        // 3000 becomes 2000.
        R.nRadius = esHL_Clamp((long long)R.nRadius - m_pFirstRow->m_nOffset);
        auto* row = new esMainVL(m_pInfo);
        // Without an active item the row starts at the shared ray. The tree owns the row only if
        // it accepts it; a refused one is deleted here, and the same holds for the chained item
        // below.
        const int added = m_pActive ? m_pActive->AddNewML(row) : AddNew(row);
        if (added)
            m_pActive = row;
        else
            delete row;
    }
    else if (m_pActive)
    {
        auto* item = new esVL(m_pInfo);
        if (m_pActive->AddNewVL(item))
            m_pActive = item;
        else
            delete item;
    }
    return ES_CREATE_DONE;
}

// Puts a new row a snapped distance from the first row, on the side where the mouse is. A result
// too close to the centre is raised by whole spacings: 1200 short with a spacing of 500 gives
// (1200 + 499) / 500 = 3, so 1500 is added and the row stays in step with the others.
int esVDim::GetBaseY(int radius)
{
    const int b = m_pFirstRow ? m_pFirstRow->m_nOffset : 0;
    const int s = GetHVStyle()->m_wBaseSpacing;
    long long r = radius;
    if (s > 1)
    {
        const long long q = esHL_SnapSpacing(std::llabs((long long)radius - b), s);
        r = radius < b ? (long long)b - q : (long long)b + q;
        // Whole spacings up to the minimum, counted once: a spacing of 1 or less would never end.
        if (r < ES_VL_MIN_RADIUS) r += ((ES_VL_MIN_RADIUS - r + s - 1) / s) * s;
    }
    else if (r < ES_VL_MIN_RADIUS)
        r = ES_VL_MIN_RADIUS;
    return esHL_Clamp(r);
}

int esVDim::CreateChildLabel(zPoint pt, int width, int testOnly)
{
    // An old seed goes first, even for a test or a miss, so callers must not count on it after
    // this call.
    delete m_pInfo;
    m_pInfo = nullptr;
    if (!m_pFirstRow || m_nVertex < 1) return 0;
    zRect area = GetSolidRect(1);
    area.InflateRect(width, width);
    if (!area.IsPtInRect(pt.x, pt.y)) return 0;
    if (!m_pPts) Build(0);
    const zPoint C = GetCentre();
    const int r = VdDistance(C, Invert(POINT(pt)));
    // A point near the shared ray asks for a new row from that ray. m_pActive is cleared so that
    // ChildStep adds it at the top level.
    if (m_pPts && m_nPts >= 2 && esGraph::GetPtToLineDistance(POINT(pt), m_pPts[0], m_pPts[1], nullptr) < width)
    {
        if (GetRowCount() >= ES_HL_MAX_COUNT) return 0;
        if (testOnly) return 1;
        m_pActive = nullptr;
        NewInfo(GetBaseY(r), r, m_fAngle, ES_SEG_MAIN_VLINE);
        return 1;
    }
    for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow)
    {
        // kind goes in as the tolerance and comes back as the answer: 1 for a new row from the
        // item's ray, 2 for the next item in its chain.
        int kind = width, dist = 0;
        float angle = 0;
        esVL* item = row->CreateChildLabel(pt, kind, angle, dist);
        if (!item) continue;
        esMainVL* head = item->GetMainVL();
        // The limits are tested before testOnly, so a test does not promise a child that would
        // then be refused.
        if (kind == 1 && item->GetRowCount() >= ES_HL_MAX_COUNT) return 0;
        if (kind == 2 && head && head->GetChainCount() >= ES_HL_MAX_COUNT) return 0;
        if (testOnly) return kind;
        m_pActive = item;
        if (kind == 1)
            NewInfo(GetBaseY(r), r, item->m_fAngle, ES_SEG_MAIN_VLINE);
        else
        {
            // A chained item continues the arc of its row, so it takes the row's radius and not
            // the mouse's distance.
            const int radius = head ? head->m_nRadius : r;
            NewInfo(radius, radius, item->m_fAngle, ES_SEG_VLINE);
        }
        return kind;
    }
    return 0;
}

// ---------------------------------------------------------------- layout

void esVDim::Build(int)
{
    if (m_pFirstRow)
        BuildRows();
    else
        BuildCreation();
}

int esVDim::GetArcPts(float s, float e, POINT*& pts, BYTE*& types, int extra)
{
    if (!std::isfinite(s) || !std::isfinite(e)) s = e = 0;
    // The arc must run forwards, so an end below the start is raised: from 5.0 to 1.0, the
    // difference -4 becomes 2.2832 and the end 7.2832.
    if (e < s) e = s + esVL_Normal(e - s);
    int arc = 0;
    std::unique_ptr<esBezierArc> bezier;
    if (e != s)
    {
        const zPoint c = GetCentre();
        bezier = std::make_unique<esBezierArc>(POINT{c.x, c.y}, (double)s, (double)e, 1);
        arc = bezier->GetPtCount();
    }
    // The caller takes over both arrays and must fill the last extra entries, which are left unset
    // here.
    pts = new POINT[(size_t)(arc + extra)];
    types = new BYTE[(size_t)(arc + extra)];
    if (arc && bezier->GetPts(pts, arc, m_pInfo->nRadius, m_pInfo->nRadius))
        for (int i = 0; i < arc; i++) types[i] = (BYTE)(i ? 3 : 0);
    else
        arc = 0;
    return arc + extra;
}

void esVDim::GetBorderPts(float s, float e, POINT* pts, BYTE* types)
{
    const int ext = GetHVStyle()->m_wExtBeyond;
    int hi = esHL_Clamp((long long)m_pInfo->nRadius + ext), lo = esHL_Clamp((long long)m_pInfo->nRadius - ext);
    // The side lines cover the arc's margin and reach on to the measured feature. Radius 5000 with
    // extension 200 spans 4800 to 5200; a feature at 1600 widens it to 1600 to 5200, and one at
    // 5100 changes nothing.
    if (m_pInfo->nFeatureDist < lo)
        lo = m_pInfo->nFeatureDist;
    else if (m_pInfo->nFeatureDist > hi)
        hi = m_pInfo->nFeatureDist;
    const zPoint c = GetCentre();
    pts[0] = VdAlong(c, lo, s);
    pts[1] = VdAlong(c, hi, s);
    pts[2] = VdAlong(c, lo, e);
    pts[3] = VdAlong(c, hi, e);
    types[0] = types[2] = 0;
    types[1] = types[3] = 1;
}

void esVDim::BuildCreation()
{
    if (!m_pInfo || m_nVertex < 1) return;
    tag_VLABLEINFO& R = *m_pInfo;
    const zPoint c = GetCentre();
    if (R.fStartAngle == R.fEndAngle)
    {
        auto* pts = new POINT[2]{VdAlong(c, R.nFeatureDist, R.fStartAngle), VdAlong(c, R.nRadius, R.fStartAngle)};
        SetPtInfo(pts, new BYTE[2]{0, 1}, 2, 1, 1);
        return;
    }
    // The raised radius is written to the seed itself, so the finished item gets it as well.
    R.nRadius = std::max(R.nRadius, ES_VL_MIN_RADIUS);
    // The turns are applied to local copies, because the outline may be built many times before
    // the last step settles them in the seed.
    float s = VdTurned(R.fStartAngle, (R.byFlags & 4) != 0);
    float e = VdTurned(R.fEndAngle, (R.byFlags & 2) != 0);
    if (!(R.byFlags & 1)) std::swap(s, e);
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    const int n = GetArcPts(s, e, pts, types, 4);
    // The four side points follow the arc, in the entries that GetArcPts left for them.
    GetBorderPts(s, e, pts + n - 4, types + n - 4);
    SetPtInfo(pts, types, n, 1, 1);
}

void esVDim::BuildRows()
{
    esDS_HV* style = GetHVStyle();
    const zPoint c = GetCentre();
    // The first row is built before the others because its result, r0, is the base for their
    // radii.
    const int r0 = m_pFirstRow->Build(0, c, m_fAngle, &m_matrix, style);
    int hi, lo;
    // Building the later rows also yields the lowest and highest distance that the shared ray has
    // to span.
    esExtensionSpan(
        m_pFirstRow->m_pNextRow, r0, m_nFeatureDist, style,
        [&](esMainVL* row) { return row->Build(r0, c, m_fAngle, &m_matrix, style); }, lo, hi);
    auto* pts = new POINT[2]{VdAlong(c, lo, m_fAngle), VdAlong(c, hi, m_fAngle)};
    SetPtInfo(pts, new BYTE[2]{0, 1}, 2, 1, 1);
}

void esVDim::RecalcLayout()
{
    if (!m_pFirstRow)
    {
        esDimBase::RecalcLayout();
        return;
    }
    if (!m_pPts) Build(0);
    esDimRows::Layout(this, m_pPts ? m_nPts : 0);
}

// ---------------------------------------------------------------- outline

int esVDim::GetPts(POINT*& pts, BYTE*& types)
{
    // A pending seed leaves the outline to the base; LoadObjPoints must make the same choice so
    // that both describe one shape.
    if (!m_pFirstRow || m_pInfo) return esDimBase::GetPts(pts, types);
    return esDimRows::Outline(this, pts, types);
}

int esVDim::LoadObjPoints(esLineList* list, int close)
{
    if (!m_pFirstRow || m_pInfo) return esDimBase::LoadObjPoints(list, close);
    return AddOutline(list);
}

// ---------------------------------------------------------------- handles and hits

int esVDim::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 1) return 1;
    const zPoint c = GetCentre();
    // Rows come last to first and the dimension's own two points at the end. Within those, 0 is
    // the feature end and 1 the centre, the numbering that MovePoint and GetAcmePoint use.
    for (esMainVL* row = m_pLastRow; row; row = row->m_pPrevRow) row->GetCtlPts(c, m_fAngle, list, &m_matrix);
    POINT two[2] = {VdAlong(c, m_nFeatureDist, m_fAngle), POINT{c.x, c.y}};
    TransformPoints(two, 2);
    list->AddVertexInfo(new esVertexInfo(new POINT[2]{two[0], two[1]}, nullptr, 2, this));
    return 1;
}

int esVDim::HitTestAcme(esHitTest* test)
{
    return esDimRows::HitAcme(this, test);
}

POINT esVDim::GetAcmePoint(int index)
{
    const zPoint c = GetCentre();
    POINT p = index == 1 ? POINT{c.x, c.y} : VdAlong(c, m_nFeatureDist, m_fAngle);
    TransformPoints(&p, 1);
    return p;
}

void esVDim::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 1) return;
    const POINT L = Invert(POINT(pt));
    if (index != 0)
    {
        // Angles and distances are measured from the centre, so moving it carries the rows along
        // unchanged.
        m_pVertex[0] = L;
        SetModifiedFlags(0);
        return;
    }
    const zPoint c = GetCentre();
    if (flags & ES_KEY_CONTROL)
    {
        // The new angle must be set first, since the projection below is taken along it.
        m_fAngle = (float)GetAngle_y(c.x, c.y, L.x, L.y);
        for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow) row->TestMirr(m_fAngle);
        if (m_pFirstRow) m_pFirstRow->SetModifiedFlags(0);
    }
    POINT back;
    // Turning the mouse back by the ray's angle leaves its distance along the ray in y. With the
    // centre at (0,0) and angle 0, (300,-2000) gives 2000 and the sideways 300 is dropped. Behind
    // the centre the distance is negative, and a small one snaps to 0.
    Rotate(-(double)m_fAngle, c, zPoint(L.x, L.y), &back);
    const long long d = (long long)c.y - back.y;
    m_nFeatureDist = std::llabs(d) < ES_VL_MIN_RADIUS ? 0 : esHL_Clamp(d);
}

int esVDim::HitTest(esHitTest* test, int mode)
{
    return esDimRows::HitTest(this, test, mode);
}

// ---------------------------------------------------------------- the text

void esVDim::InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower, long n)
{
    esDimBase::InitTextObj(sheet, main, upper, lower, n);
    if (!m_pActive) return;
    // The box is set up even without a seed, but the given texts go in only while one exists.
    m_pActive->m_box.Initialize(sheet);
    SetModifiedFlags(0);
    if (m_pInfo)
    {
        InitLabelText(&m_pActive->m_box, sheet, main, upper, lower);
    }
    // Dropping the seed ends the creation; from here on GetPts and LoadObjPoints take the outline
    // from the rows.
    delete m_pInfo;
    m_pInfo = nullptr;
}

int esVDim::GetValueInfo(esStyleSheet* sheet, zwstr& out)
{
    // Answers 0 with out untouched when there is no active item, no seed or no finite angle. With
    // an active item its box is set up even if no value follows.
    if (!m_pActive) return 0;
    m_pActive->m_box.Initialize(sheet);
    SetModifiedFlags(0);
    if (!m_pInfo) return 0;
    const float v = (m_pInfo->byFlags & 1) ? m_pInfo->fEndAngle - m_pInfo->fStartAngle
                                           : m_pInfo->fStartAngle - m_pInfo->fEndAngle;
    if (!std::isfinite(v)) return 0;
    // Works in thousandths of a degree so that the third decimal can round the second: 45.678
    // degrees gives 45678, then 4567 with 8 left over, so 4568. A negative angle gains a full turn
    // first: -90 degrees becomes 270000 thousandths, or 270 degrees.
    long long thousandths = (long long)std::trunc((double)(v / kVdPi * 180000.0f));
    if (thousandths < 0) thousandths += 360000;
    long long hundredths = thousandths / 10;
    if (thousandths % 10 >= 5) hundredths++;
    out = esDimenStyle::FormatString(esHL_Clamp(4 * hundredths), 2);
    out += zwstr(u"\u00B0");
    return 1;
}
