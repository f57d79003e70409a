// The measuring items of an angular dimension: the tree, the row radius, the layout of rays and
// arcs, the side of the arc, child search, hit tests, handles and outline. Drawing is in
// esvl_draw.cpp, storage and undo in esvl_store.cpp.
#include "document/segments/esvl.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "document/core/epgeometry.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esvdim.h"
#include "document/shapes/esvertexlist.h"

// Turns each measured ray into points and answers clicks, drags and handle requests from them. A
// row fixes its radius from its offset, then builds its ray, arc and arrow pairs, and passes its
// angle on to the next chain item and to the rows hanging on it. Hit tests, bounds and outline
// read the point array left by that build, so it must be rebuilt after a drag has changed angle,
// distance or offset. Angles are in radians, with 0 pointing towards smaller y.
const WCHAR esVL::classid_esVL[] = u"esVL";
ZOBJECT_IDENTITY(esVL, esSegBase)
const WCHAR esMainVL::classid_esMainVL[] = u"esMainVL";
ZOBJECT_IDENTITY(esMainVL, esVL)

namespace
{
// TestMirr's thresholds of an item.
const float kVlNear = 1.0f;
const float kVlFar = 5.283f;
// The most Bézier points one arc part takes: four quarter pieces and a start.
const int kVlArcRoom = 13;

POINT VlMapped(POINT p, const Gdiplus::Matrix* m)
{
    // Without a matrix the point passes unchanged; with one the result is in whole units again.
    if (!m) return p;
    Gdiplus::Point q(p.x, p.y);
    m->TransformPoints(&q, 1);
    return POINT{q.X, q.Y};
}

// The point at distance r along the ray of angle a from c.
POINT VlAlong(zPoint c, double r, double a)
{
    POINT out;
    // Starts straight above the centre and turns by the angle; a negative distance lands on the
    // opposite side of the centre.
    Rotate(a, c, zPoint(c.x, esHL_Clamp((long long)std::llround((double)c.y - r))), &out);
    return out;
}
} // namespace

float esVL_Normal(float a)
{
    if (!std::isfinite(a)) return 0.0f;
    float r = std::fmod(a, ES_VL_TWO_PI);
    if (r < 0) r += ES_VL_TWO_PI;
    // A tiny negative angle such as -1e-9 rounds up to the full turn when it is added, so this
    // keeps the result below a full turn.
    if (r >= ES_VL_TWO_PI) r = 0;
    return r;
}

// ---------------------------------------------------------------- rows

// ---------------------------------------------------------------- esVL

esVL::esVL() : m_bySide(0), m_nFeatureDist(0), m_fAngle(0), m_nMirror(0), m_nArc1Count(0), m_nArc2Count(0)
{
    m_wType = ES_SEG_VLINE;
}

esVL::esVL(const tag_VLABLEINFO* info) : esVL()
{
    if (!info) return;
    m_bySide = info->byFlags;
    m_nFeatureDist = info->nFeatureDist;
    m_fAngle = esVL_Normal(info->fEndAngle);
}

zPoint esVL::Centre()
{
    // Stays at the origin for an item that is not in a dimension.
    POINT c{0, 0};
    if (esVDim* dim = GetDim()) dim->GetVertex(0, c);
    return zPoint(c.x, c.y);
}

int esVL::ArcPoints(zPoint c, int r, float a0, float a1, POINT* out, int room)
{
    esBezierArc arc(POINT{c.x, c.y}, (double)a0, (double)a1, 1);
    const int n = arc.GetPtCount();
    // An arc needing more points than the caller's buffer holds is dropped whole, not cut short.
    if (n > room || !arc.GetPts(out, n, r, r)) return 0;
    return n;
}

void esVL::Build(int baseRadius, zPoint centre, float prevAngle, int radius, const Gdiplus::Matrix* m, esDS_HV* style)
{
    if (!style) style = esDimBase::DefaultStyle();
    delete[] m_pPts;
    m_pPts = nullptr;
    m_nPts = 0;
    int hi, lo;
    // The rows hanging on this ray are built through the callback, with this ray's angle as their
    // previous one. Their radii help decide lo and hi, the two ends of the ray, so this comes
    // before the ray's points are set.
    esExtensionSpan(
        m_pFirstRow, radius, m_nFeatureDist, style,
        [&](esMainVL* row) { return row->Build(baseRadius, centre, m_fAngle, m, style); }, lo, hi);
    // Flags are derived afresh at each build. The arrow and dot bits tested further down are not
    // set here; they come from the label's layout.
    m_wFlags = 0;
    if (isKindOf(esMainVL::ID())) m_wFlags |= ES_ROW_HEAD;
    if (!m_pChainNext) m_wFlags |= ES_ROW_LAST;
    if (radius < m_nFeatureDist) m_wFlags |= ES_ROW_FAR_SIDE;
    if (m_bySide & 1) m_wFlags |= ES_ROW_SIDE;
    // The side bit picks which of the two arcs between the rays is measured. With a previous angle
    // of 1 and an own angle of 2, the set bit gives 1 to 2, a sweep of 1. The clear bit gives s =
    // 2 and e = 1, and s then becomes 1 - 5.283 = -4.283, a sweep of 5.283.
    float s = (m_wFlags & ES_ROW_SIDE) ? prevAngle : m_fAngle;
    const float e = (m_wFlags & ES_ROW_SIDE) ? m_fAngle : prevAngle;
    // Angles from a file were checked finite; fmod keeps the start below the end in one step.
    if (s > e) s = e - esVL_Normal(e - s);
    if (s > e) s -= ES_VL_TWO_PI;
    // These go in as the start and end angle and are used afterwards as two sweeps: a1 runs
    // forward from s, a2 runs back from e, and what lies between is left open for the label.
    float a1 = s, a2 = e;
    if (m_box.GetSheet())
        m_box.SetMePoints_ForCVL(centre, radius, a1, a2, m_wFlags, m);
    else
    {
        // A label without its sheet takes no room: the arc is one part.
        a1 = e - s;
        a2 = 0;
    }
    POINT arc1[kVlArcRoom], arc2[kVlArcRoom];
    m_nArc1Count = a1 > 0 ? ArcPoints(centre, radius, s, s + a1, arc1, kVlArcRoom) : 0;
    m_nArc2Count = a2 > 0 ? ArcPoints(centre, radius, e - a2, e, arc2, kVlArcRoom) : 0;
    // The layout is fixed: two ray points, the first arc part, the second, then four arrow points.
    // With two parts of 4 points each there are 14 points, the parts starting at 2 and 6 and the
    // arrows at 10. Other methods index the array by this rule.
    m_nPts = m_nArc1Count + m_nArc2Count + 6;
    m_pPts = new POINT[(size_t)m_nPts];
    m_pPts[0] = VlAlong(centre, lo, m_fAngle);
    m_pPts[1] = VlAlong(centre, hi, m_fAngle);
    std::copy(arc1, arc1 + m_nArc1Count, m_pPts + 2);
    std::copy(arc2, arc2 + m_nArc2Count, m_pPts + 2 + m_nArc1Count);
    // Tangent pairs: the arrow length over a radius of at least 1.
    const int t = style->m_wArrowLen * 4 / 3;
    const double tau = (double)style->m_wArrowLen / std::max(radius, 1);
    const int side = (m_wFlags & ES_ROW_SIDE) ? 1 : -1;
    POINT* pairs = m_pPts + m_nPts - 4;
    const zPoint top(centre.x, esHL_Clamp((long long)centre.y - radius));
    // Both points start at the top of the circle and turn to the ray together. A dot leaves them
    // equal, so the pair has no direction. Arrows outside get a straight tangent of length t, the
    // others a second point lying on the arc itself.
    auto pair = [&](POINT* p, WORD dot, int dir, float angle) {
        p[0] = p[1] = POINT{top.x, top.y};
        if (!(m_wFlags & dot))
        {
            if (m_wFlags & ES_ROW_ARROWS_OUT)
                p[1].x = esHL_Clamp((long long)p[1].x - dir * t);
            else
                Rotate(dir * tau, centre, top, &p[1]);
        }
        Rotate(angle, centre, p, 2);
    };
    // The directions are opposite, so that from either ray the second point of an inside arrow
    // falls within the measured arc.
    pair(pairs, ES_ROW_DOT1, side, prevAngle);
    pair(pairs + 2, ES_ROW_DOT2, -side, m_fAngle);
    // Mapping comes last because everything above relies on true circles about the unmapped
    // centre. The chain's next item therefore gets the raw centre and the matrix, not mapped
    // points.
    for (int i = 0; i < m_nPts; i++) m_pPts[i] = VlMapped(m_pPts[i], m);
    if (m_pChainNext) m_pChainNext->Build(baseRadius, centre, m_fAngle, radius, m, style);
    m_bModified = 1;
}

void esVL::TestMirr(float prevAngle)
{
    // Landing exactly on the other ray returns early and keeps the remembered state, so the
    // crossing is still noticed at the next move.
    if (prevAngle == m_fAngle) return;
    const float d = esVL_Normal(prevAngle - m_fAngle);
    const int state = d < kVlNear ? -1 : d > kVlFar ? 1 : 0;
    // The arc changes side only when the ray jumps from near one side of the other ray to near its
    // other side. With a previous angle of 1.0, moving from 0.9 to 1.1 takes d from 0.1 to 6.183
    // and the state from -1 to 1, which sets the bit. Going round the long way passes through
    // state 0 and changes nothing.
    if (m_nMirror && state && m_nMirror != state) m_bySide = (BYTE)(state == 1 ? (m_bySide | 1) : (m_bySide & ~1));
    m_nMirror = state;
}

esVL* esVL::CreateChildLabel(zPoint pt, int& widthKind, float& outAngle, int& outDist)
{
    // Later chain items are asked first. widthKind carries the click tolerance in and the kind of
    // child out, and it is overwritten only on a hit, so the searches that follow a miss still
    // have the tolerance.
    if (m_pChainNext)
        if (esVL* found = m_pChainNext->CreateChildLabel(pt, widthKind, outAngle, outDist)) return found;
    auto found = [&](int kind) {
        widthKind = kind;
        outAngle = m_fAngle;
        outDist = m_nFeatureDist;
        return this;
    };
    if (m_pPts && m_nPts >= 6)
    {
        const int width = widthKind;
        auto onArc = [&](const POINT* p, int n) {
            if (n == 2) return esGraph::GetPtToLineDistance(pt, p[0], p[1], nullptr) < width;
            // Neighbouring Bézier pieces share an end point, hence the step of 3: 13 points make
            // pieces at 0, 3, 6 and 9. An empty part never enters the loop.
            for (int i = 0; i + 3 < n; i += 3)
            {
                double u = 0;
                if (esGraph::IsPtOnBezier(POINT{pt.x, pt.y}, p + i, u, nullptr, width)) return true;
            }
            return false;
        };
        if (!m_pChainNext && (onArc(m_pPts + 2, m_nArc1Count) || onArc(m_pPts + 2 + m_nArc1Count, m_nArc2Count)))
            return found(2);
        if (esGraph::GetPtToLineDistance(pt, m_pPts[0], m_pPts[1], nullptr) < width) return found(1);
    }
    for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow)
        if (esVL* hit = row->CreateChildLabel(pt, widthKind, outAngle, outDist)) return hit;
    return nullptr;
}

esVL* esVL::HitTest(esHitTest* test, int mode)
{
    if (!test) return nullptr;
    if (m_pPts && m_nPts >= 6)
    {
        auto part = [&](POINT* p, int n) {
            if (n < 2) return 0;
            return n == 2 ? test->HitTestLines(p, 2) : test->HitTestBeziers(p, n);
        };
        // The item's own ray and arc win over its chain and rows, which are tried only after a
        // miss here.
        if (test->HitTestLines(m_pPts, 2) || part(m_pPts + 2, m_nArc1Count) ||
            part(m_pPts + 2 + m_nArc1Count, m_nArc2Count))
        {
            test->SetSelInfo(ES_HIT_OUTLINE, this, 0);
            return this;
        }
    }
    return esVLTree::HitParts(this, test, mode);
}

int esVL::GetCtlPts(zPoint centre, esVertexList* list, const Gdiplus::Matrix* m)
{
    if (!list) return 0;
    auto* pts = new POINT[1]{VlMapped(VlAlong(centre, m_nFeatureDist, m_fAngle), m)};
    list->AddVertexInfo(new esVertexInfo(pts, nullptr, 1, this));
    GetCtlPts_Other(centre, list, m);
    return 1;
}

void esVL::GetCtlPts_Other(zPoint centre, esVertexList* list, const Gdiplus::Matrix* m)
{
    POINT c;
    // The label gets a handle only while its text stands away from the arc. Its nonzero mark
    // matches MovePoint, where any handle but 0 moves the label.
    if ((m_wFlags & ES_ROW_TEXT_AWAY) && m_box.GetCtlPoint(&c))
        list->AddVertexInfo(new esVertexInfo(new POINT[1]{c}, new DWORD[1]{ES_HL_HANDLE_LABEL}, 1, this));
    if (m_pChainNext) m_pChainNext->GetCtlPts(centre, list, m);
    for (esMainVL* row = m_pLastRow; row; row = row->m_pPrevRow) row->GetCtlPts(centre, m_fAngle, list, m);
}

void esVL::GetPts(int& n, POINT* pts, BYTE* types)
{
    if (m_pPts && m_nPts >= 6)
    {
        // The arrow points belong to the outline only when the arrows stand outside. With null pts
        // the method just advances n, so one call can count and a second can fill arrays of that
        // size.
        const int count = (m_wFlags & ES_ROW_ARROWS_OUT) ? m_nPts : m_nPts - 4;
        auto put = [&](int i, BYTE type) {
            if (pts)
            {
                pts[n] = m_pPts[i];
                types[n] = type;
            }
            n++;
        };
        put(0, 0);
        put(1, 1);
        int i = 2;
        // Each part opens a new figure with type 0; a part of two points goes on as a line (1), a
        // longer one as Bézier points (3).
        for (int part : {m_nArc1Count, m_nArc2Count})
            for (int k = 0; k < part; k++, i++) put(i, (BYTE)(k == 0 ? 0 : part == 2 ? 1 : 3));
        for (int k = 0; i < count; k++, i++) put(i, (BYTE)(k & 1));
    }
    esVLTree::PartsPts(this, n, pts, types);
}

void esVL::RecalcLayout()
{
    if (!m_pPts || m_nPts < 6) return;
    zRect r(m_pPts, 2);
    r.NormalizeRect();
    if (m_nPts > 6)
    {
        if (m_nArc1Count > 0) esBezier3::UnionBounds(m_pPts + 2, m_nArc1Count, r);
        if (m_nArc2Count > 0) esBezier3::UnionBounds(m_pPts + 2 + m_nArc1Count, m_nArc2Count, r);
    }
    // Inside arrows end on the arc and are covered by its bounds, whereas outside ones reach past
    // it.
    if (m_wFlags & ES_ROW_ARROWS_OUT) r.UnionPoints(m_pPts + m_nPts - 4, 4);
    esVLTree::SetPartsRect(this, r);
}

POINT esVL::GetAcmePoint(int which)
{
    if (which != 0) return ToCanvas(m_box.m_ptManual);
    return ToCanvas(VlAlong(Centre(), m_nFeatureDist, m_fAngle));
}

void esVL::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck*)
{
    esVDim* dim = GetDim();
    const POINT local = dim ? dim->Invert(POINT(pt)) : POINT(pt);
    if (handle != 0)
    {
        m_box.m_ptManual = local;
        MarkChanged();
        return;
    }
    const zPoint c = Centre();
    // The angle follows the pointer only with Control held; otherwise the drag just changes the
    // distance along the ray. The next chain item and the rows are measured from this ray, so
    // their sides are tested as well.
    if (flags & ES_KEY_CONTROL)
    {
        m_fAngle = (float)GetAngle_y(c.x, c.y, local.x, local.y);
        TestMirr(dim ? dim->m_fAngle : 0.0f);
        if (m_pChainNext) m_pChainNext->TestMirr(m_fAngle);
        for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow) row->TestMirr(m_fAngle);
    }
    POINT back;
    // Turning the pointer back by the ray's angle puts the ray upright, so the height above the
    // centre is the distance and sideways movement drops out. For a centre at (0, 0) and angle 0,
    // a pointer at (50, -900) gives 900. Behind the centre the distance is negative, and one too
    // close to it becomes 0.
    Rotate(-(double)m_fAngle, c, zPoint(local.x, local.y), &back);
    const long long d = (long long)c.y - back.y;
    m_nFeatureDist = std::llabs(d) < ES_VL_MIN_RADIUS ? 0 : esHL_Clamp(d);
    MarkChanged();
}

// ---------------------------------------------------------------- esMainVL

esMainVL::esMainVL() : m_nRadius(0)
{
    m_wType = ES_SEG_MAIN_VLINE;
}

esMainVL::esMainVL(const tag_VLABLEINFO* info) : esDimRowBase(info), m_nRadius(0)
{
    m_wType = ES_SEG_MAIN_VLINE;
    if (info) m_nRadius = m_nOffset = info->nRadius;
}

float esMainVL::PrevAngle()
{
    // A row hanging on an item measures from that item's ray, a root row from the dimension's base
    // ray.
    if (m_pParent && m_pParent->isKindOf(esVL::ID())) return static_cast<esVL*>(m_pParent)->m_fAngle;
    esVDim* dim = GetDim();
    return dim ? dim->m_fAngle : 0.0f;
}

int esMainVL::Build(int baseRadius, zPoint centre, float prevAngle, const Gdiplus::Matrix* m, esDS_HV* style)
{
    if (!style) style = esDimBase::DefaultStyle();
    const int s = style->m_wBaseSpacing;
    long long r;
    if (IsFirstRoot())
    {
        // The first root row's offset is its radius and also the base for the rows hanging within
        // it. For other rows the offset is a signed distance from that base.
        r = m_nOffset;
        baseRadius = m_nOffset;
    }
    else if (s > 1)
    {
        const long long q = esHL_SnapSpacing(std::llabs((long long)m_nOffset), s);
        r = m_nOffset < 0 ? (long long)baseRadius - q : (long long)baseRadius + q;
        // Whole spacings until the minimum, counted rather than stepped.
        if (r < ES_VL_MIN_RADIUS) r += ((ES_VL_MIN_RADIUS - r + s - 1) / s) * s;
    }
    else
        r = (long long)baseRadius + m_nOffset;
    m_nRadius = esHL_Clamp(r);
    esVL::Build(baseRadius, centre, prevAngle, m_nRadius, m, style);
    return m_nRadius;
}

int esMainVL::GetCtlPts(zPoint centre, float prevAngle, esVertexList* list, const Gdiplus::Matrix* m)
{
    if (!list) return 0;
    // The order matters: entry 0 is the ray's end and entry 1 the point where the arc meets the
    // previous ray, the same numbers that GetAcmePoint and MovePoint take.
    const POINT feature = VlMapped(VlAlong(centre, m_nFeatureDist, m_fAngle), m);
    const POINT handle = VlMapped(VlAlong(centre, m_nRadius, prevAngle), m);
    if (list->HasFlag(0x80))
        list->AddVertexInfo(new esVertexInfo(new POINT[1]{feature}, nullptr, 1, this));
    else if (IsFirstRoot())
        list->AddVertexInfo(new esVertexInfo(new POINT[2]{feature, handle}, new DWORD[2]{0, 0x44620001}, 2, this));
    else
        list->AddVertexInfo(new esVertexInfo(new POINT[2]{feature, handle}, nullptr, 2, this));
    GetCtlPts_Other(centre, list, m);
    return 1;
}

POINT esMainVL::GetAcmePoint(int which)
{
    if (which != 1) return esVL::GetAcmePoint(which);
    return ToCanvas(VlAlong(Centre(), m_nRadius, PrevAngle()));
}

void esMainVL::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check)
{
    if (handle != 1)
    {
        esVL::MovePoint(pt, handle, flags, check);
        return;
    }
    esVDim* dim = GetDim();
    const POINT local = dim ? dim->Invert(POINT(pt)) : POINT(pt);
    const zPoint c = Centre();
    // The distance is limited before the cast, as it may not fit an int, and is then kept from
    // falling under the minimum radius.
    const int d = std::max(ES_VL_MIN_RADIUS, (int)std::min<long long>(distance(c, zPoint(local.x, local.y)), 0x7FFFFFFF));
    if (IsFirstRoot() || !dim || !dim->m_pFirstRow)
        m_nOffset = d;
    else
        m_nOffset = esHL_Clamp((long long)d - dim->m_pFirstRow->m_nOffset);
    MarkChanged();
}
