// The guided controllers: stops, polyline and Bezier guides.
#include "document/shapes/esctrldot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"

namespace
{
// The differences are taken in double, so points far apart do not overflow LONG.
double GuideLength(POINT a, POINT b)
{
    return std::hypot((double)b.x - a.x, (double)b.y - a.y);
}

POINT GuideAlong(POINT a, POINT b, double f)
{
    return POINT{a.x + zFtoL((b.x - a.x) * f), a.y + zFtoL((b.y - a.y) * f)};
}

// NaN and both infinities give 0. Finite values are clamped, so 1.2 gives 1.
double GuideFraction(double t)
{
    // A damaged fraction stays on the guide.
    return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
}

// Grows the vertex array of n by extra, keeping the vertices; the new ones are p.
POINT* GrowGuide(POINT* v, int n, int extra, POINT p)
{
    // Takes over v: the old array is freed here, so the caller must store the answer and raise its
    // own count. p is passed by value and may therefore be a copy of a vertex in v.
    POINT* out = new POINT[(size_t)(n + extra)];
    std::copy(v, v + n, out);
    std::fill(out + n, out + n + extra, p);
    delete[] v;
    return out;
}
} // namespace

// ---------------------------------------------------------------- dot

int esCtrlDot::Legs() const
{
    // Vertex 0 is the handle, so 5 vertices mean 4 stops and 3 legs. The minimum of 1 lets callers
    // divide by the answer even when there is a single stop.
    return std::max(1, (int)m_nVertex - 2);
}

POINT esCtrlDot::GetAcmePoint(int i)
{
    return GetCtrlPoint(i < 0 ? 0 : i);
}

int esCtrlDot::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    // The guide starts with 3 vertices. Step 1 overwrites vertex 2, and step 2 appends vertex 3.
    // Each later step appends one more, and closing takes the last one off again. The array itself
    // is not shortened then, just the count.
    if (!m_pVertex || !m_nVertex) return ES_CREATE_DONE;
    if (step == 0)
    {
        SetModifiedFlags(0);
        m_nVertex--;
        return m_nVertex < 3 ? ES_CREATE_DONE : ES_CREATE_KEEP;
    }
    // A step that would leave a gap behind the last vertex, or a count that would reach 0xFFFF, is
    // answered as taken without changing anything.
    if (step < 0 || step + 1 > m_nVertex || step + 1 >= 0xFFFF) return ES_CREATE_TAKEN;
    // Without a snap manager the new stop falls on the last vertex, taken to the owner's space and
    // back so that both sources go through the same conversion.
    const POINT p = ToLocal(manager ? manager->GetSnapPoint(0) : ToOwner(m_pVertex[m_nVertex - 1]));
    SetModifiedFlags(0);
    if (step + 1 == m_nVertex)
    {
        m_pVertex = GrowGuide(m_pVertex, m_nVertex, 1, p);
        m_nVertex++;
    }
    m_pVertex[step + 1] = p;
    return ES_CREATE_TAKEN;
}

void esCtrlDot::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 2 || index < 0 || index >= m_nVertex) return;
    const POINT p = ToLocal(POINT{pt.x, pt.y});
    if (index > 0)
    {
        // The stop the handle rests on is worked out from the time, not by comparing positions.
        // With 5 vertices and time 2/3, 3 * 2/3 + 1 gives vertex 3. It moves the handle along, and
        // the time stays valid because the stop's number has not changed.
        const int resting = zFtoL(Legs() * (double)m_fTime) + 1;
        m_pVertex[index] = p;
        if (index == resting) m_pVertex[0] = p;
        SetModifiedFlags(0);
        return;
    }
    // Asked before anything changes, so a refusal leaves the handle and its time as they were.
    if (check && !check->TryAdd(this, 0)) return;
    int stop = 1;
    int best = -1;
    // A negative best means no stop has been measured yet. The strict comparison lets the first of
    // several equally near stops win.
    for (int i = 1; i < m_nVertex; i++)
    {
        const int d = distance(zPoint(p.x, p.y), zPoint(m_pVertex[i].x, m_pVertex[i].y));
        if (best < 0 || d < best) best = d, stop = i;
    }
    m_pVertex[0] = m_pVertex[stop];
    // Stop 1 is time 0. With 5 vertices, stop 3 gives (3 - 1) / 3.
    m_fTime = (float)((stop - 1) / (double)Legs());
    SetModifiedFlags(0);
    if (Drives(flags)) MoveCtrlPoint(check);
}

void esCtrlDot::SetEqTime(double t, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 2) return;
    if (check && !check->TryAdd(this, 0)) return;
    // With 5 vertices, t 0.5 gives 1.5, rounded to 2, so the handle goes to vertex 3. The upper
    // limit keeps j + 1 inside the array when there is a single stop, where Legs still answers 1.
    const int j = std::clamp((int)zFtoL(GuideFraction(t) * Legs()), 0, m_nVertex - 2);
    // The time of the chosen stop is kept, not t, so OnPostEqTime hands on the snapped fraction:
    // 2/3 in the example, not 0.5.
    m_fTime = (float)(j / (double)Legs());
    m_pVertex[0] = m_pVertex[j + 1];
    SetModifiedFlags(0);
    MoveCtrlPoint(check);
}

void esCtrlDot::OnPostEqTime(esCtrlItem* item, esObjCheck* check, WORD)
{
    PassOnTime(item, m_fTime, check);
}

void esCtrlDot::Build(int flag)
{
    if (InGroup() || !m_pVertex || m_nVertex < 2)
    {
        esCtrlPoint::Build(flag);
        return;
    }
    // The built line leaves out vertex 0: the handle is no part of the guide. The new array goes
    // to SetPtInfo and is not freed here.
    const int n = m_nVertex - 1;
    POINT* pts = new POINT[(size_t)n];
    std::copy(m_pVertex + 1, m_pVertex + m_nVertex, pts);
    SetPtInfo(pts, nullptr, n, ES_PATH_LINE, 1);
}

void esCtrlDot::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The float follows the base record in both directions, and this order must stay. A time read
    // in is brought into 0 to 1 because the other methods turn it into vertex indexes.
    esCtrlPoint::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
        ar << m_fTime;
    else
        m_fTime = (float)GuideFraction(ar.ReadFloat());
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esCtrlDot, esCtrlPoint)

void esCtrlDot::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    // Undo tests this same code and reads a float for it, so code and value type must change
    // together in both places.
    esMoveUndoSlot(this, ar, esSlot(ES_UNDO_CTRL_TIME, m_fTime));
}

void esCtrlDot::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_CTRL_TIME)
    {
        esCtrlXYAny::Undo(code, out, in);
        return;
    }
    // The current time is written to out before the old one is read from in, which makes out the
    // record for the opposite step. The code of the incoming record is not read here, just its
    // float.
    out.WriteWord(code);
    out.WriteFloat(m_fTime);
    m_fTime = (float)GuideFraction(in.ReadFloat());
}

// ---------------------------------------------------------------- polygon

void esCtrlGon::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 3 || index < 0 || index >= m_nVertex) return;
    const POINT p = ToLocal(POINT{pt.x, pt.y});
    const int n = m_nVertex;
    if (index > 0)
    {
        m_pVertex[index] = p;
        // The whole part of at is the leg and the rest the place on it. With 5 vertices and time
        // 0.5, at is 1.5: halfway between vertices 2 and 3. Moving another stop leaves the handle
        // alone.
        const double at = m_fTime * (double)Legs();
        const int d = (int)at;
        const int j = d + 1;
        // Tested first because at time 1 the leg number runs past the last leg, and j + 1 would be
        // outside the array.
        if (m_fTime >= 1)
            m_pVertex[0] = m_pVertex[n - 1];
        else if ((index == j || index == j + 1) && j + 1 < n)
            m_pVertex[0] = GuideAlong(m_pVertex[j], m_pVertex[j + 1], at - d);
        SetModifiedFlags(0);
        return;
    }
    if (check && !check->TryAdd(this, 0)) return;
    double best = -1;
    int leg = 2;
    POINT handle = m_pVertex[1];
    // Leg i runs from vertex i - 1 to vertex i, and the handle goes to the foot on the nearest
    // leg. On a tie the earlier leg wins.
    for (int i = 2; i < n; i++)
    {
        POINT foot{0, 0};
        const double d = esGraph::GetPtToLineDistance(p, m_pVertex[i - 1], m_pVertex[i], &foot);
        if (best < 0 || d < best) best = d, leg = i, handle = foot;
    }
    const int j = leg - 1;
    m_pVertex[0] = handle;
    const double length = GuideLength(m_pVertex[j], m_pVertex[j + 1]);
    const double part = length > 0 ? GuideLength(m_pVertex[j], handle) / length : 0.0;
    // Each leg counts for an equal share of the time, whatever its length. With 5 vertices and a
    // foot halfway between vertices 2 and 3, this is (1 + 0.5) / 3 = 0.5. A leg of no length
    // counts as its start.
    m_fTime = (float)GuideFraction(((j - 1) + part) / Legs());
    SetModifiedFlags(0);
    if (Drives(flags)) MoveCtrlPoint(check);
}

void esCtrlGon::SetEqTime(double t, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 3) return;
    if (check && !check->TryAdd(this, 0)) return;
    t = GuideFraction(t);
    const int n = m_nVertex;
    const double a = 1.0 / Legs();
    // With 3 legs and t 0.5, k is 1 and j is 2, and the place on the leg is (0.5 - 1/3) * 3 = 0.5.
    // At t 1, j reaches the last vertex, which has no leg after it and is therefore taken
    // directly.
    const int k = (int)(t / a);
    const int j = k + 1;
    if (j >= n - 1)
        m_pVertex[0] = m_pVertex[n - 1];
    else
        m_pVertex[0] = GuideAlong(m_pVertex[j], m_pVertex[j + 1], (t - k * a) * Legs());
    // Kept, so that a stop moved later and a chained binding see where the handle is.
    m_fTime = (float)t;
    SetModifiedFlags(0);
    MoveCtrlPoint(check);
}

// ---------------------------------------------------------------- Bezier

esCtrlBezier::esCtrlBezier(zPoint pt) : esCtrlDot(ES_CTRL_BEZIER, pt, 3)
{
    // A virtual call made in a base constructor does not reach this class's Build, so the first
    // build is made here.
    Build(0);
}

// Vertex 0 is the handle, then anchor 1, its outgoing control 2, incoming control 3, anchor 4 and
// so on. While drawing, the count is 3, 6, 9: it ends with the outgoing control of the last
// anchor. A finished chain of k segments has 3k + 2 vertices.
int esCtrlBezier::SetPointPos(esSnapManager* manager, int step, UINT flags, Gdiplus::Matrix*)
{
    if (!m_pVertex || !m_nVertex) return ES_CREATE_DONE;
    if (step == 0)
    {
        if (m_nVertex < 9) return ES_CREATE_DONE;
        SetModifiedFlags(0);
        // Drops the three vertices of the segment being drawn and the outgoing control of the
        // anchor before it: 9 vertices become 5, one whole segment.
        m_nVertex = (WORD)(m_nVertex - 4);
        return ES_CREATE_KEEP;
    }
    const POINT p = ToLocal(manager ? manager->GetSnapPoint(0) : ToOwner(m_pVertex[m_nVertex - 1]));
    const int n = m_nVertex;
    SetModifiedFlags(0);
    // With 3 vertices step 2 grows the chain to 6, and with 6 step 3 grows it to 9. Further calls
    // with the same step move what is already there.
    if ((n - 1) / 3 + 1 < step)
    {
        if (n + 3 >= 0xFFFF) return ES_CREATE_TAKEN;
        m_pVertex = GrowGuide(m_pVertex, n, 3, p);
        m_nVertex = (WORD)(n + 3);
    }
    else if (flags & 1)
    {
        m_pVertex[n - 1] = p;
        // The incoming control is mirrored about the anchor n - 2: anchor x 100 and pointer x 130
        // give 70. With 3 vertices there is no incoming control, and n - 3 would be the handle.
        if (!(flags & ES_KEY_CONTROL) && n > 3)
            m_pVertex[n - 3] = POINT{Held(2 * (INT64)m_pVertex[n - 2].x - p.x), Held(2 * (INT64)m_pVertex[n - 2].y - p.y)};
    }
    else if (n > 5)
        m_pVertex[n - 1] = m_pVertex[n - 2] = m_pVertex[n - 3] = p;
    return ES_CREATE_TAKEN;
}

// Whole segments of the chain; a damaged count never reaches past the vertices.
static int BezierSegments(int n)
{
    // 5 vertices give 1 segment and 8 give 2; an incomplete rest is dropped, so 7 give 1. The last
    // anchor used, 3k + 1, stays below n.
    return n >= 2 ? (n - 2) / 3 : 0;
}

void esCtrlBezier::ReplaceHandle()
{
    const int k = BezierSegments(m_nVertex);
    if (k < 1) return;
    if (m_fTime >= 1)
    {
        m_pVertex[0] = m_pVertex[3 * k + 1];
        return;
    }
    // With 8 vertices and time 0.75, k is 2 and s is 1: the segment of vertices 4 to 7 at its own
    // fraction 0.5.
    const int s = std::min((int)(m_fTime * k), k - 1);
    const tag_POINTD q = esGraph::GetPtForBezier(m_pVertex + 3 * s + 1, m_fTime * k - s);
    m_pVertex[0] = POINT{zFtoL(q.x), zFtoL(q.y)};
}

void esCtrlBezier::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 2 || index < 0 || index >= m_nVertex) return;
    const POINT p = ToLocal(POINT{pt.x, pt.y});
    const int n = m_nVertex;
    if (index == 0)
    {
        if (check && !check->TryAdd(this, 0)) return;
        SetCtrlPointPos(zPoint(p.x, p.y));
        SetModifiedFlags(0);
        if (Drives(flags)) MoveCtrlPoint(check);
        return;
    }
    const POINT old = m_pVertex[index];
    const LONG dx = p.x - old.x, dy = p.y - old.y;
    m_pVertex[index] = p;
    // Phase 0 is an anchor, 1 the outgoing control after it, 2 the incoming control before the
    // next anchor.
    const int phase = (index - 1) % 3;
    if (phase == 0)
    {
        // Both neighbours move by the same offset, which keeps the curve's direction at the
        // anchor. The lower bound keeps anchor 1 from dragging the handle, vertex 0.
        for (int c : {index - 1, index + 1})
            if (c >= 1 && c <= n - 1) m_pVertex[c] = POINT{Held((INT64)m_pVertex[c].x + dx), Held((INT64)m_pVertex[c].y + dy)};
    }
    else if (flags & ES_KEY_CONTROL)
    {
        const int anchor = phase == 1 ? index - 1 : index + 1;
        int opposite = phase == 1 ? index - 2 : index + 2;
        // At an end of the chain there is no opposite control, unless the guide is closed: then
        // outgoing control 2 pairs with n - 2, the incoming control of the last anchor.
        if (opposite < 1 || opposite > n - 1) opposite = IsClosed(1) ? (phase == 1 ? n - 2 : 2) : -1;
        const POINT a = m_pVertex[std::clamp(anchor, 1, n - 1)];
        // A control lying on its anchor has no direction to turn by: it moves alone.
        if (opposite >= 1 && opposite <= n - 1 && (old.x != a.x || old.y != a.y))
        {
            // The opposite control turns about the anchor by the angle the dragged one turned,
            // keeping its own distance apart from rounding.
            const double turn = GetAngle(zPoint(a.x, a.y), zPoint(old.x, old.y), zPoint(p.x, p.y));
            POINT out{0, 0};
            Rotate(turn, zPoint(a.x, a.y), zPoint(m_pVertex[opposite].x, m_pVertex[opposite].y), &out);
            m_pVertex[opposite] = out;
        }
    }
    const int s = (int)(m_fTime * BezierSegments(n));
    // The handle's segment is vertices 3s + 1 to 3s + 4. The range reaches one further at each end
    // because turning control 3s also turns 3s + 2, and 3s + 5 turns 3s + 3.
    if (index >= 3 * s && index <= 3 * s + 5) ReplaceHandle();
    SetModifiedFlags(0);
}

double esCtrlBezier::SetCtrlPointPos_Sub(zPoint p, int steps, int first, double& best, POINT& nearest, int& segment)
{
    const POINT* v = m_pVertex + first;
    const double x0 = v[0].x, x1 = v[1].x, x2 = v[2].x, x3 = v[3].x;
    const double y0 = v[0].y, y1 = v[1].y, y2 = v[2].y, y3 = v[3].y;
    double result = 0;
    POINT prev{v[0].x, v[0].y};
    // The curve is measured as chords between samples. The foot lies on the chord, but the s
    // answered is that of the chord's end, so its precision is 1 / steps. Without an improvement
    // the answer is 0.
    for (int i = 0; i <= steps; i++)
    {
        const double s = (double)i / steps;
        const double x = x0 + s * (3 * (x1 - x0) + s * (3 * (x0 - 2 * x1 + x2) + s * (3 * x1 - x0 - 3 * x2 + x3)));
        const double y = y0 + s * (3 * (y1 - y0) + s * (3 * (y0 - 2 * y1 + y2) + s * (3 * y1 - y0 - 3 * y2 + y3)));
        // Limited before the cast, since converting a double outside the range of LONG is
        // undefined.
        const POINT cur{(LONG)std::clamp(x, -2e9, 2e9), (LONG)std::clamp(y, -2e9, 2e9)};
        if (i > 0)
        {
            POINT foot{0, 0};
            const double d = esGraph::GetPtToLineDistance(POINT{p.x, p.y}, prev, cur, &foot);
            if (best < 0 || best > d)
            {
                nearest = foot;
                segment = first;
                best = d;
                result = s;
            }
        }
        prev = cur;
    }
    return result;
}

void esCtrlBezier::SetCtrlPointPos(zPoint p)
{
    const int n = m_nVertex;
    if (n <= 4) return;
    double best = -1;
    POINT nearest = m_pVertex[0];
    int segment = 1;
    // A coarse pass over all segments picks the nearest one, and a fine pass over that one gives
    // the place.
    for (int first = 1; first + 3 <= n - 1; first += 3) SetCtrlPointPos_Sub(p, 10, first, best, nearest, segment);
    // Started afresh: if the coarse distance stayed, the fine pass might find nothing better and
    // answer 0 for s.
    best = -1;
    const double s = SetCtrlPointPos_Sub(p, 100, segment, best, nearest, segment);
    m_pVertex[0] = nearest;
    // Segments start at vertex 1, 4, 7, so segment 4 is number 1. With 8 vertices and s 0.5 the
    // time is (0.5 + 1) / 2 = 0.75.
    m_fTime = (float)GuideFraction((s + (segment - 1) / 3) / std::max(1, BezierSegments(n)));
}

void esCtrlBezier::SetEqTime(double t, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 5) return;
    if (check && !check->TryAdd(this, 0)) return;
    t = GuideFraction(t);
    const int k = BezierSegments(m_nVertex);
    // With 8 vertices and t 0.75, b is 1 and the place on that segment is (0.75 - 0.5) * 2 = 0.5.
    // At t 1, b equals k and the last anchor is taken, as no segment starts there.
    const int b = (int)(t * k);
    if (b >= k)
        m_pVertex[0] = m_pVertex[3 * k + 1];
    else
    {
        const tag_POINTD q = esGraph::GetPtForBezier(m_pVertex + 3 * b + 1, (t - (double)b / k) * k);
        m_pVertex[0] = POINT{zFtoL(q.x), zFtoL(q.y)};
    }
    // Kept, so that a guide edited later and a chained binding see where the handle is.
    m_fTime = (float)t;
    SetModifiedFlags(0);
    MoveCtrlPoint(check);
}

int esCtrlBezier::GetCtlPts(esVertexList* list, int current)
{
    if (!list || list->HasFlag(ES_VERTEX_HANDLES_ONLY) || !m_pVertex || m_nVertex < 2)
        return esCtrlPoint::GetCtlPts(list, current);
    const int n = m_nVertex;
    std::vector<int> index{0};
    if (current > 0)
    {
        // For current 4 the range is 2 to 7, which yields controls 2, 3, 5 and 6: those of anchor
        // 4 and the facing ones of anchors 1 and 7.
        const int lo = std::max(2, 3 * (current / 3) - 1), hi = std::min(n - 1, 3 * (current / 3) + 4);
        for (int i = lo; i <= hi; i++)
        {
            const int phase = (i - 1) % 3;
            if (phase == 0) continue;
            // An outgoing control belongs to the anchor before it, an incoming one to the next.
            const int anchor = phase == 1 ? i - 1 : i + 1;
            if (anchor > n - 1) continue;
            index.push_back(i);
            const POINT a = GetCtrlPoint(anchor), c = GetCtrlPoint(i);
            list->AddLineVertex(a.x, a.y, c.x, c.y, this);
        }
    }
    for (int i = 1; i < n; i += 3) index.push_back(i);
    const int count = (int)index.size();
    POINT* pts = new POINT[(size_t)count];
    DWORD* ids = new DWORD[(size_t)count];
    for (int k = 0; k < count; k++)
    {
        pts[k] = GetCtrlPoint(index[k]);
        // The handle's index 0 is replaced by the tag; the others keep their vertex index as id.
        ids[k] = index[k] ? (DWORD)index[k] : ES_CTRL_HANDLE_TAG;
    }
    list->AddVertexInfo(new esVertexInfo(pts, ids, count, this));
    return 1;
}

POINT* esCtrlBezier::GetControlLine(int* count, int index)
{
    if (count) *count = 0;
    if (index <= 0) return nullptr;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return nullptr;
    // Built points leave out the handle, so built point i is vertex i + 1. Indexes 3, 4 and 5 all
    // give points 2 to 4, which are vertices 3 to 5: anchor 4 between its controls. The first
    // anchor has no incoming control and the last may have no outgoing one.
    const int a = index / 3;
    const int lo = a == 0 ? 0 : 3 * a - 1, hi = std::min(3 * a + 1, m_nPts - 1);
    if (lo > hi) return nullptr;
    POINT* out = new POINT[(size_t)(hi - lo + 1)];
    for (int i = lo; i <= hi; i++) out[i - lo] = m_pPts[i % m_nPts];
    if (count) *count = hi - lo + 1;
    return out;
}

void esCtrlBezier::UnitOtherMaxRect(zRect& r)
{
    if (!m_pVertex || !m_nVertex) return;
    // In the owner's space, as the built points the rectangle comes from.
    for (int i = 0; i < m_nVertex; i++)
    {
        const POINT v = GetCtrlPoint(i);
        r.left = std::min(r.left, v.x);
        r.top = std::min(r.top, v.y);
        r.right = std::max(r.right, v.x);
        r.bottom = std::max(r.bottom, v.y);
    }
}

void esCtrlBezier::Build(int flag)
{
    if (InGroup() || !m_pVertex || m_nVertex < 2)
    {
        esCtrlPoint::Build(flag);
        return;
    }
    // Below one whole segment there is no curve to build, so the vertices are joined as they
    // stand, the handle included.
    if (m_nVertex < 5)
    {
        POINT* pts = new POINT[m_nVertex];
        std::copy(m_pVertex, m_pVertex + m_nVertex, pts);
        SetPtInfo(pts, nullptr, m_nVertex, ES_PATH_LINE, 1);
        return;
    }
    // Whole segments only: a count of 3k + 1 vertices has no last anchor for its last segment.
    const int n = BezierSegments(m_nVertex) * 3 + 1;
    // With 9 vertices while drawing, two segments give 7 points, vertices 1 to 7. The handle and
    // the trailing outgoing control stay out.
    POINT* pts = new POINT[(size_t)n];
    std::copy(m_pVertex + 1, m_pVertex + 1 + n, pts);
    SetPtInfo(pts, nullptr, n, 3, 1);
}
