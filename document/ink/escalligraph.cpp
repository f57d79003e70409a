// Shape fitting: the point lists of hand-placed shapes, and pen ink through the outline builder.
#include "document/ink/escalligraph.h"

#include "document/brushes/esscript.h"
#include "document/core/epgeometry.h"
#include "document/geometry/esbezierarc.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

#include <algorithm>
#include <cmath>

namespace
{
// The cubic circle factor's complement: control points lie this far in from the corner.
const double kCalligraphCorner = 0.44772;

POINT CalligraphPt(LONG x, LONG y)
{
    return POINT{x, y};
}

// The rectangle of two corners, normalized.
RECT CalligraphRect(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Writes the four corners clockwise from the top left and repeats the first to close the outline;
// out must have room for five points.
void CalligraphBox(const RECT& r, POINT* out)
{
    out[0] = CalligraphPt(r.left, r.top);
    out[1] = CalligraphPt(r.right, r.top);
    out[2] = CalligraphPt(r.right, r.bottom);
    out[3] = CalligraphPt(r.left, r.bottom);
    out[4] = out[0];
}
} // namespace

esCalligraph::esCalligraph()
{
    m_points.reserve(64);
}

// Kinds 5 to 14 survive, while others fall back to 0. Kinds 0 and 5 take the new style, colour and
// width; a shape of kind 6 to 14 keeps its own. So kind 4 becomes 0 and takes the new pen, but
// kind 9 stays as it was.
void esCalligraph::Initialize(WORD style, DWORD colour, int width)
{
    Clear();
    if (m_nKind < 5 || m_nKind > 14) m_nKind = 0;
    if (m_nKind <= 5)
    {
        m_wStyle = style;
        m_dwColor = colour;
        m_nWidth = width;
    }
}

void esCalligraph::Clear()
{
    m_points.clear();
    m_scrawl.Clear();
}

// Returns 0 and leaves everything alone when no kind is set; otherwise empties the shape and
// returns 1.
int esCalligraph::Release()
{
    if (m_nKind == 0) return 0;
    Clear();
    m_nKind = 0;
    return 1;
}

POINT esCalligraph::GetFirstPoint() const
{
    return m_points.empty() ? POINT{0, 0} : m_points.front();
}

POINT esCalligraph::GetLastPoint() const
{
    return m_points.empty() ? POINT{0, 0} : m_points.back();
}

// On an empty list the point becomes the first one.
void esCalligraph::SetLastPoint(POINT p)
{
    if (m_points.empty())
        m_points.push_back(p);
    else
        m_points.back() = p;
}

// A null pointer or a zero count is ignored. The source must not lie inside m_points, since the
// insertion may move that storage.
void esCalligraph::AddPoints(const POINT* p, UINT n)
{
    if (p && n) m_points.insert(m_points.end(), p, p + n);
}

// Fills the five entries from v, which must hold five points even when n is smaller. Those after
// the first n are parameters that the fitting methods read through Entry: with n = 4, Entry(4)
// carries the radius and direction of an arc.
int esCalligraph::SetVertexs(const POINT* v, UINT n)
{
    Clear();
    std::fill(m_entries, m_entries + 5, POINT{0, 0});
    if (v && n)
    {
        std::copy(v, v + 5, m_entries);
        m_points.assign(m_entries, m_entries + std::min(n, 5u));
    }
    return 1;
}

POINT esCalligraph::Entry(UINT i) const
{
    return i < 5 ? m_entries[i] : POINT{0, 0};
}

// Passes pen input on to m_scrawl and keeps the first point in m_points. The kind is 3 after the
// first point and 4 from the second on, which lets BuildScript tell a tap from a stroke.
int esCalligraph::AddPoint(const POINT& p, DWORD time, int phase)
{
    if (phase != eTouchDown && !m_points.empty())
    {
        if (m_points.size() > 1) m_points[1] = p;
        m_nKind = 4;
    }
    else
    {
        Clear();
        m_scrawl.Start((m_wStyle & 0xF) == 6, m_nWidth);
        m_points.push_back(p);
        // Input may begin with another phase while the list is empty; m_scrawl is then still told
        // that a stroke begins.
        phase = eTouchDown;
        m_nKind = 3;
    }
    return m_scrawl.AddPoint(p, time, phase);
}

// Flattens the area into one point list: the eraser's position, then for each segment list a
// header point followed by its points. The header's x is the index of its first point and its y
// the index after its last. With four points in the first list, the header at index 1 is (2, 6),
// and the next header stands at 6.
void esCalligraph::SetEraserArea(POINT position, esShapePath* area)
{
    Clear();
    m_nKind = 2;
    m_points.push_back(position);
    if (!area) return;
    for (esSegList* list = area->GetFirstList(); list; list = list->GetNextList())
    {
        const size_t header = m_points.size();
        m_points.push_back(CalligraphPt((LONG)header + 1, 0));
        for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
        {
            int n = 0;
            if (POINT* pts = seg->GetPoints(n); pts && n > 0) m_points.insert(m_points.end(), pts, pts + n);
        }
        // Filled in through the index once the points are there, because the insertions may have
        // moved the vector's storage. An empty list ends with x equal to y.
        m_points[header].y = (LONG)m_points.size();
    }
}

int esCalligraph::GetEraseArea(esScript* script) const
{
    if (!script || m_points.empty()) return 0;
    script->Lock();
    script->SetPoints(0, m_points.data(), (UINT)m_points.size(), 2);
    script->SetWidth(0);
    script->SetColor(0);
    script->Unlock();
    return 1;
}

// Picks the fitting method by kind and then sets colour and width. Most methods pass m_nKind on
// with the points, so kinds that share a method, such as 6 and 16, stay distinct in the script.
int esCalligraph::BuildScript(esScript* s)
{
    if (!s) return 0;
    // Cleared first, since some kinds set no handles of their own.
    s->SetHandles(nullptr, 0, 0);
    switch (m_nKind)
    {
    case 4: m_scrawl.BuildScript(s); break;
    case 5: FittingForVertex(s); break;
    case 6:
    case 16: FittingForLine(s); break;
    case 7:
    case 17: FittingForArrow(s); break;
    case 8:
    case 18: FittingForcircel(s); break;
    case 9:
    case 21: FittingForEllips(s); break;
    case 10:
    case 11:
    case 19: FittingForRect(s); break;
    case 12:
    case 13:
    case 20: FittingForRoundrect(s); break;
    case 15: FittingForPoint(s); break;
    case 3: FittingForDot(s); break;
    default: break;
    }
    // The results of the fitting methods are not used; the kind the script now reports decides
    // whether it gets a colour and width.
    const int kind = s->GetKind();
    if (kind == 4)
    {
        s->SetColor(m_dwColor);
        // Pen ink has a fixed width here, because m_nWidth was already handed to m_scrawl when the
        // stroke began.
        s->SetWidth(80);
        return 1;
    }
    if (kind >= 5)
    {
        s->SetColor(m_dwColor);
        // A negative width is raised to 0, since the conversion to UINT would make it huge.
        s->SetWidth((UINT)std::max(0, m_nWidth));
        if (m_wStyle & 0x10) s->AddFlags(0x40);
        return 1;
    }
    return 0;
}

int esCalligraph::FittingForVertex(esScript* s)
{
    const UINT n = (UINT)m_points.size();
    if (n < 1 || n > 4) return 0;
    s->SetHandles(m_points.data(), n, 0);
    s->SetPoints(0, m_points.data(), n, 5);
    return 1;
}

int esCalligraph::FittingForPoint(esScript* s)
{
    if (m_points.empty()) return 0;
    s->SetHandles(m_points.data(), 1, 0);
    s->SetPoints(0, m_points.data(), 1, 15);
    return 1;
}

int esCalligraph::FittingForDot(esScript* s)
{
    if (m_points.size() != 1) return 0;
    m_points[0].x += 50;
    m_points[0].y += 30;
    s->SetPoints(0, m_points.data(), 1, 3);
    return 1;
}

// Two points make a straight line. With three, v[0] is the bend and v[1] and v[2] are the ends;
// Entry(3).x of 0 still asks for a straight line between the ends.
int esCalligraph::FittingForLine(esScript* s)
{
    const std::vector<POINT>& v = m_points;
    if (v.size() == 2)
    {
        s->SetHandles(v.data(), 2, 0x11);
        s->SetPoints(0, v.data(), 2, m_nKind);
        return 1;
    }
    if (v.size() != 3) return 0;
    s->SetHandles(v.data(), 3, 0x110);
    if (Entry(3).x == 0)
    {
        s->SetPoints(0, v.data() + 1, 2, m_nKind);
        return 1;
    }
    const POINT m = CalligraphPt((v[1].x + v[2].x) / 2, (v[1].y + v[2].y) / 2);
    const POINT o = CalligraphPt(v[0].x - m.x, v[0].y - m.y);
    // Two cubic pieces that meet at the bend, running parallel to the chord there. For ends (0,0)
    // and (100,0) and a bend at (50,40), the inner control points are (25,40) and (75,40).
    const POINT pts[7] = {v[1],
                          v[1],
                          CalligraphPt((v[1].x + m.x) / 2 + o.x, (v[1].y + m.y) / 2 + o.y),
                          v[0],
                          CalligraphPt((v[2].x + m.x) / 2 + o.x, (v[2].y + m.y) / 2 + o.y),
                          v[2],
                          v[2]};
    s->SetPoints(0x20, pts, 7, m_nKind);
    return 1;
}

int esCalligraph::FittingForArrow(esScript* s)
{
    if (m_points.size() != 2) return 0;
    const POINT t = m_points[0], p = m_points[1];
    s->SetHandles(m_points.data(), 2, 0x11);
    const int len = distance(zPoint(t.x, t.y), zPoint(p.x, p.y));
    const LONG d = 10 * m_nWidth, h = 4 * m_nWidth;
    // A line no longer than the distance from tip to notch has no room for a head and becomes a
    // plain line of kind 16. At width 5 that is a length of 50 or less.
    if (d >= len)
    {
        s->SetPoints(0, m_points.data(), 2, 16);
        return 1;
    }
    // The head is laid out along the x axis from the tip p. At width 5 the shaft stops at a notch
    // 50 from the tip, and the barbs lie 70 back and 20 to each side.
    POINT pts[7] = {t,
                    CalligraphPt(p.x + d, p.y),
                    CalligraphPt(p.x + d + h, p.y - h),
                    p,
                    CalligraphPt(p.x + d + h, p.y + h),
                    CalligraphPt(p.x + d, p.y),
                    CalligraphPt(p.x + d + h, p.y)};
    // Turns the head about the tip towards the tail. The rotation starts at pts + 1 because the
    // tail is already in its place.
    Rotate(GetAngle_x(zPoint(p.x, p.y), zPoint(t.x, t.y), 0, 0), zPoint(p.x, p.y), pts + 1, 6);
    s->SetPoints(0, pts, 7, m_nKind);
    return 1;
}

// Two points are the centre and a point on the rim. Four describe an arc: the centre v[0], the
// angles taken from v[2] and v[3], and the radius from Entry(4).x.
int esCalligraph::FittingForcircel(esScript* s)
{
    const std::vector<POINT>& v = m_points;
    if (v.size() == 2)
    {
        const int r = distance(zPoint(v[0].x, v[0].y), zPoint(v[1].x, v[1].y));
        // A circle without a radius is given as one point of kind 5.
        if (r == 0)
        {
            s->SetHandles(v.data(), 1, 0);
            s->SetPoints(0, v.data(), 1, 5);
            return 1;
        }
        s->SetHandles(v.data(), 2, 0x12);
        const esBezierArc arc(v[0], 0.0, 0.0, 1);
        std::vector<POINT> pts((size_t)arc.GetPtCount());
        if (!arc.GetPts(pts.data(), (int)pts.size(), r, r)) return 0;
        s->SetPoints(0x20, pts.data(), (UINT)pts.size(), m_nKind);
        return 1;
    }
    if (v.size() != 4) return 0;
    const zPoint c(v[0].x, v[0].y);
    const double a0 = GetAngle_y(c, zPoint(v[2].x, v[2].y), 0, 0);
    double a1 = GetAngle_y(c, zPoint(v[3].x, v[3].y), 0, 0);
    const POINT param = Entry(4);
    // Entry(4).y gives the direction by its sign; 0 makes both angles equal, which stands for the
    // full circle, as in the two-point case.
    if (param.y == 0) a1 = a0;
    const esBezierArc arc(v[0], a0, a1, param.y >= 0 ? 1 : 0);
    const int n = arc.GetPtCount();
    if (n < 4) return 0;
    std::vector<POINT> pts((size_t)n);
    if (!arc.GetPts(pts.data(), n, param.x, param.x)) return 0;
    s->SetHandles(v.data(), 4, 0x1102);
    s->SetPoints(0x20, pts.data(), (UINT)n, m_nKind);
    return 1;
}

// v[0] and v[1] are the ends of one axis. The other half axis is the same length unless there are
// four points and Entry(4).y is not 0. The outline is four cubic pieces built upright around the
// midpoint, and just the four-point form is then turned to the axis.
int esCalligraph::FittingForEllips(esScript* s)
{
    const std::vector<POINT>& v = m_points;
    if (v.size() < 2) return 0;
    s->SetHandles(v.data(), (UINT)v.size(), 0x11);
    const double cx = (v[1].x - v[0].x) / 2.0, cy = (v[1].y - v[0].y) / 2.0;
    const POINT m = CalligraphPt((v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2);
    const LONG rx = (LONG)std::sqrt(cx * cx + cy * cy);
    LONG ry = rx;
    if (v.size() == 4 && Entry(4).y != 0) ry = Entry(4).y;
    const LONG l = m.x - rx, r = m.x + rx, t = m.y - ry, b = m.y + ry;
    const LONG kx = (LONG)(rx * kCalligraphCorner), ky = (LONG)(ry * kCalligraphCorner);
    POINT pts[13] = {{l, m.y},      {l, t + ky}, {l + kx, t}, {m.x, t},    {r - kx, t},  {r, t + ky}, {r, m.y},
                     {r, b - ky},   {r - kx, b}, {m.x, b},    {l + kx, b}, {l, b - ky},  {l, m.y}};
    if (v.size() == 4) Rotate(GetAngle_x(zPoint(v[0].x, v[0].y), zPoint(v[1].x, v[1].y), 0, 0), zPoint(m.x, m.y), pts, 13);
    s->SetPoints(0x20, pts, 13, m_nKind);
    return 1;
}

int esCalligraph::FittingForRect(esScript* s)
{
    const std::vector<POINT>& v = m_points;
    if (v.size() == 4)
    {
        s->SetHandles(v.data(), 4, 0x11);
        // v[0] and v[1] are opposite corners, and so are v[2] and v[3], hence the crossed order.
        const POINT pts[5] = {v[0], v[2], v[1], v[3], v[0]};
        s->SetPoints(0, pts, 5, m_nKind);
        return 1;
    }
    if (v.size() != 2) return 0;
    // The number of sides: 0 means the upright box between the two points. From 3 on, v[0] is the
    // centre and v[1] a corner of a regular polygon.
    const int n = Entry(2).x;
    if (n == 1 || n == 2 || n < 0) return 0;
    // The point list holds 15 points: more sides than 14 would overrun it.
    if (n > 14) return 0;
    s->SetHandles(v.data(), 2, m_nKind == 10 ? 0x11 : 0x12);
    POINT pts[15];
    if (n == 0)
    {
        CalligraphBox(CalligraphRect(v[0], v[1]), pts);
        s->SetPoints(0, pts, 5, m_nKind);
        return 1;
    }
    const zPoint c(v[0].x, v[0].y);
    const int radius = distance(c, zPoint(v[1].x, v[1].y));
    const double a0 = GetAngle_x(c, zPoint(v[1].x, v[1].y), 0, 0);
    // The loop includes n, so the last point falls on the first and closes the outline: 6 sides
    // give 7 points, 60 degrees apart.
    for (int i = 0; i <= n; i++)
        Rotate(a0 + i * 2 * EP_PI / n, c, zPoint(c.x + radius, c.y), &pts[i]);
    s->SetPoints(0, pts, (UINT)n + 1, m_nKind);
    return 1;
}

int esCalligraph::FittingForRoundrect(esScript* s)
{
    const std::vector<POINT>& v = m_points;
    if (v.size() < 2) return 0;
    // The radius handle, when there is one, is a control (code 0).
    s->SetHandles(v.data(), (UINT)v.size(), 0x11);
    const RECT rc = CalligraphRect(v[0], v[1]);
    const LONG side = std::min(rc.right - rc.left, rc.bottom - rc.top);
    const POINT param = Entry(3);
    // Half the shorter side is the upper limit. With Entry(3).y of 1 the radius comes from
    // Entry(3).x within that limit; otherwise it is a fifth of it, so a box of 200 by 100 gets a
    // radius of 10.
    LONG r = side / 2;
    if (param.y == 1)
        r = std::min<LONG>(r, param.x);
    else
        r = r / 5;
    const LONG c = (LONG)(r * kCalligraphCorner);
    const LONG L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    // Rounding down makes this 0 for a radius of 0 to 2, and the shape is then drawn as a plain
    // box.
    if (c == 0)
    {
        POINT pts[5];
        CalligraphBox(rc, pts);
        s->SetPoints(0, pts, 5, m_nKind);
        return 1;
    }
    // Eight cubic pieces, corners and sides in turn, clockwise from the top left. The doubled
    // points on the sides make those pieces straight.
    const POINT pts[25] = {{L, T + r},     {L, T + c},     {L + c, T},     {L + r, T},     {L + r, T},
                           {R - r, T},     {R - r, T},     {R - c, T},     {R, T + c},     {R, T + r},
                           {R, T + r},     {R, B - r},     {R, B - r},     {R, B - c},     {R - c, B},
                           {R - r, B},     {R - r, B},     {L + r, B},     {L + r, B},     {L + c, B},
                           {L, B - c},     {L, B - r},     {L, B - r},     {L, T + r},     {L, T + r}};
    s->SetPoints(0x20, pts, 25, m_nKind);
    return 1;
}
