// Speed-following pen outlines: nodes, side points, their Bezier chains and the closed outline.
#include "document/ink/esscrawl.h"

#include "document/brushes/esscript.h"
#include "document/core/epgeometry.h"
#include "document/core/essettings.h"

#include <algorithm>
#include <cmath>

// Turns timed pen samples into a closed Bezier outline that narrows as the pen speeds up. AddPoint
// gives each move a half-width, UpdateSides aims the newest node's two side points at it, and each
// side refreshes its control chain; MoveStep then decides whether the sample becomes a node.
// BuildScript joins the left chain to the reversed right one. m_last holds the newest node or the
// lift and outlives Clear, which lets the next stroke bridge to this one. Clear belongs before a
// new stroke, since Start empties the sides but leaves m_nodes as it is.
DWORD esScrawl::m_dwJoinWindow = 0;

namespace
{
using PtF = Gdiplus::PointF;

const float kScrawlHalfPi = 1.5707964f;
const float kScrawlThreeHalfPi = 4.712389f;

float ScrawlLength(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

PtF ScrawlRotated(const PtF& p, const PtF& about, double a)
{
    PtF q = p;
    Rotate(a, about, q);
    return q;
}

POINT ScrawlTrunc(float x, float y)
{
    return POINT{(LONG)x, (LONG)y};
}
} // namespace

esScriptSide::esScriptSide()
{
    m_points.reserve(64);
    m_controls.reserve(64);
}

void esScriptSide::Clear()
{
    m_points.clear();
    m_controls.clear();
}

void esScriptSide::SetFactors(float f1, float f2)
{
    m_f1 = f1;
    m_f2 = f2;
    Clear();
}

void esScriptSide::AddSidePoint(int highlighter, UINT n, const PtF& nodePoint, const PtF& tail)
{
    if (n == 0) return;
    m_tail = tail;
    // The newest node's point is overwritten on later samples until another node is appended, so n
    // may exceed the points held by one at most.
    if (m_points.size() < n)
        m_points.push_back(nodePoint);
    else
        m_points[n - 1] = nodePoint;
    if (highlighter) m_tail = m_points.back();
    RebuildControls();
}

void esScriptSide::RebuildControls()
{
    const size_t n = m_points.size();
    if (n == 0) return;
    const size_t i0 = n > 2 ? n - 2 : 0;
    // Points before i0 own 1, 1, 2, then 3 controls each. With n = 6, i0 is 4 and 3 * 4 - 5 = 7
    // controls stay; the cut also drops the old tail.
    const size_t keep = i0 < 3 ? i0 : 3 * i0 - 5;
    if (m_controls.size() > keep) m_controls.resize(keep);
    const std::vector<PtF>& s = m_points;
    auto along = [](const PtF& a, const PtF& b, float f) { return ScrawlTrunc(a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f); };
    for (size_t i = i0; i < n; i++)
    {
        if (i == 0)
            m_controls.push_back(ScrawlTrunc(s[0].X, s[0].Y));
        else if (i == 1)
            m_controls.push_back(along(s[0], s[1], m_f2));
        else
        {
            if (i > 2) m_controls.push_back(along(s[i - 2], s[i - 1], m_f2));
            m_controls.push_back(along(s[i - 1], s[i], m_f1));
            // Curves meet at the middle of a side edge, with the handles around the joint on that
            // same edge, at 0.25 and 0.75 with Start's factors, so the outline does not kink
            // there.
            m_controls.push_back(along(s[i - 1], s[i], 0.5f));
        }
    }
    // Three points give 4 controls and the tail makes 5; two points give 2, which already counts
    // as ready.
    if (m_controls.size() % 3 == 1) m_controls.push_back(ScrawlTrunc(m_tail.X, m_tail.Y));
}

UINT esScriptSide::GetPoints(POINT* out, int reversed) const
{
    if (!IsReady()) return 0;
    if (out)
    {
        if (reversed)
            std::reverse_copy(m_controls.begin(), m_controls.end(), out);
        else
            std::copy(m_controls.begin(), m_controls.end(), out);
    }
    return (UINT)m_controls.size();
}

esScrawl::esScrawl()
{
    m_nodes.reserve(1024);
    // Without the clamp a negative setting would become a huge unsigned window.
    m_dwJoinWindow = 2u * (DWORD)std::max(0, esSetting::m_pen_joinup);
}

void esScrawl::Clear()
{
    m_nodes.clear();
    m_left.Clear();
    m_right.Clear();
}

void esScrawl::Start(int highlighter, int width)
{
    // A width of 200 gives a maximum half-width of 100, minimum 20, end 30 and start 86.
    const float h = (float)width / 2;
    m_bHighlighter = highlighter ? 1 : 0;
    m_fMaxHalf = h;
    m_fMinHalf = h / 5;
    m_fEndHalf = std::max(h / 5, h - 70);
    m_fStartHalf = h - (h - m_fEndHalf) / 5;
    m_fStep = 1.75f * 30;
    m_fSpeedLimit = 1.75f * 50;
    // Hardness 0 gives 0.8 and hardness 100 gives 0.1, so a harder pen thins more at speed.
    m_fMinRatio = highlighter ? 0.8f : (float)((100 - esSetting::m_pen_hardness) * 0.007 + 0.1);
    m_left.SetFactors(1 - m_fSideFactor, m_fSideFactor);
    m_right.SetFactors(1 - m_fSideFactor, m_fSideFactor);
}

int esScrawl::AddPoint(const POINT& p, DWORD time, int phase)
{
    zSectionLocker hold(&m_lock);
    m_cur.time = time;
    m_cur.x = (float)p.x;
    m_cur.y = (float)p.y;
    if (phase == eTouchDown || m_nodes.empty())
        BeginStep();
    else if (phase == eTouchUp)
    {
        // The lift changes no side point; it becomes m_last so that BeginStep can measure the
        // pause and gap before the next stroke.
        m_cur.w = m_fEndHalf;
        m_prev = m_last;
        m_last = m_cur;
    }
    else
        MoveStep(WidthRule());
    return 1;
}

// Speed is units per millisecond since the last node, and samples with no time between them count
// as standing still. With a width of 200 and a minimum ratio below 0.6, a speed of 35 gives 1 - 35
// / 87.5 = 0.6 and a target of 72; coming from 100, the step limit of 20 holds it at 80.
float esScrawl::WidthRule() const
{
    const Sample& b = m_last;
    const Sample& c = m_cur;
    float v = 0;
    if (b.time < c.time) v = ScrawlLength(c.x - b.x, c.y - b.y) / (float)(c.time - b.time);
    v = std::min(v, m_fSpeedLimit);
    const float ratio = std::max((m_fSpeedLimit - v) / m_fSpeedLimit, m_fMinRatio);
    float target = (m_fMaxHalf - m_fEndHalf) * ratio + m_fEndHalf;
    const float change = m_fMaxHalf / 5;
    if (target - b.w > change) target = b.w + change;
    if (b.w - target > change) target = b.w - change;
    return std::clamp(target, m_fEndHalf, m_fMaxHalf);
}

void esScrawl::BeginStep()
{
    const DWORD dt = m_cur.time - m_last.time;
    m_cur.w = m_fStartHalf;
    // A pen that returns quickly starts thin: after 100 ms the half-width is midway between
    // minimum and start.
    if (dt < 200) m_cur.w = m_fMinHalf + (m_fStartHalf - m_fMinHalf) * (float)dt / 200;
    if (!m_bHighlighter && dt < m_dwJoinWindow)
    {
        // A quick new stroke bridges to the end of the last one; past 200 ms the factor turns
        // negative and the bridge point lies beyond the new point.
        const float e = 1 - (float)dt / 200;
        const float ox = (m_last.x - m_cur.x) * e, oy = (m_last.y - m_cur.y) * e;
        if (ScrawlLength(ox, oy) >= m_fStep / 1.8f)
        {
            Sample b = m_last;
            b.x = m_cur.x + ox;
            b.y = m_cur.y + oy;
            b.w = m_fMinHalf;
            AppendNode(b);
            // The bridge node needs its side points before the next node is appended, because
            // AddSidePoint adds one point per call and the sides would fall behind the nodes.
            UpdateSides();
        }
    }
    AppendNode(m_cur);
    UpdateSides();
}

void esScrawl::MoveStep(float half)
{
    m_cur.w = half;
    const double a = UpdateSides();
    const float d = ScrawlLength(m_cur.x - m_last.x, m_cur.y - m_last.y);
    const DWORD dt = m_cur.time - m_last.time;
    if (!((d >= m_fStep && dt > 20) || d >= 2 * m_fStep)) return;
    // Sharp turns become nodes at once. On a straight run the sine is near 0, so the distance must
    // reach about 84 units (0.8 * 105) first.
    if (a <= kScrawlHalfPi || a > kScrawlThreeHalfPi || std::sin(a) + d / (2 * m_fStep) >= 0.8) AppendNode(m_cur);
}

void esScrawl::AppendNode(const Sample& s)
{
    tag_ESNODE node;
    node.x = s.x;
    node.y = s.y;
    node.w = s.w;
    node.time = s.time;
    // Taken before the node has its own side points, so the counts are also the indices those
    // points will get.
    node.nLeft = m_left.GetSideCount();
    node.nRight = m_right.GetSideCount();
    m_nodes.push_back(node);
    m_prev = m_last;
    m_last = s;
}

double esScrawl::UpdateSides()
{
    if (m_nodes.empty()) return EP_PI;
    tag_ESNODE& l = m_nodes.back();
    const PtF at(l.x, l.y);
    PtF p(m_cur.x, m_cur.y);
    const float w = m_cur.w;
    float vx = p.X - l.x, vy = p.Y - l.y, d = ScrawlLength(vx, vy);
    if (m_bHighlighter && d >= 2)
    {
        // Squares the highlighter's end.
        p.X += vx * w / d;
        p.Y += vy * w / d;
        vx = p.X - l.x;
        vy = p.Y - l.y;
        d = ScrawlLength(vx, vy);
    }
    double turn = EP_PI;
    PtF tailL, tailR;
    auto tails = [&]() {
        const PtF back(p.X - vx * w / d, p.Y - vy * w / d);
        tailL = ScrawlRotated(back, p, EP_PI_2);
        tailR = ScrawlRotated(back, p, -EP_PI_2);
    };
    if (m_nodes.size() == 1)
    {
        // Too short to give a direction: the sides stay empty and BuildScript returns 0 for such a
        // stroke.
        if (d < 2) return EP_PI;
        tails();
        // This point lies ahead of the node while the tails start behind the pen, hence the
        // opposite rotation signs for the same side.
        const PtF ahead(l.x + vx * l.w / d, l.y + vy * l.w / d);
        l.left = ScrawlRotated(ahead, at, -EP_PI_2);
        l.right = ScrawlRotated(ahead, at, EP_PI_2);
    }
    else
    {
        const tag_ESNODE& n = m_nodes[m_nodes.size() - 2];
        const float ux = l.x - n.x, uy = l.y - n.y, ul = ScrawlLength(ux, uy);
        // A pen this close gives no steady direction, so the incoming edge is used and the tails
        // fall onto the side points.
        if (d <= m_fStartHalf)
        {
            const float s = ul <= 1 ? 0 : l.w / ul;
            const PtF back(l.x - ux * s, l.y - uy * s);
            l.left = ScrawlRotated(back, at, EP_PI_2);
            l.right = ScrawlRotated(back, at, -EP_PI_2);
            tailL = l.left;
            tailR = l.right;
        }
        else
        {
            tails();
            turn = GetAngle(at, PtF(n.x, n.y), p);
            const double t = std::sin(turn / 2 - EP_PI_2);
            // Widens the corner: a turn of pi keeps one half-width, pi / 2 gives 1.5, and the
            // limit is 2.
            const double m = l.w + l.w * t * t;
            const float k = ul > 0 ? (float)(m / ul) : 0;
            const PtF back(l.x - ux * k, l.y - uy * k);
            l.left = ScrawlRotated(back, at, turn / 2);
            l.right = ScrawlRotated(back, at, turn / 2 + EP_PI);
        }
    }
    const UINT count = (UINT)m_nodes.size();
    m_left.AddSidePoint(m_bHighlighter, count, l.left, tailL);
    m_right.AddSidePoint(m_bHighlighter, count, l.right, tailR);
    return turn;
}

int esScrawl::BuildScript(esScript* script)
{
    zSectionLocker hold(&m_lock);
    if (!script || !m_left.IsReady() || !m_right.IsReady()) return 0;
    BYTE flags = 0x80;
    const UINT nl = m_left.GetPoints(nullptr, 0), nr = m_right.GetPoints(nullptr, 0);
    const UINT n = nl + nr;
    if (n % 3 == 1) flags |= 0x20;
    std::vector<POINT> pts(n);
    m_left.GetPoints(pts.data(), 0);
    // Reversing the right side puts the two tails next to each other, as the handles of the curve
    // around the pen's end. Two chains of 3k + 2 points make 3m + 1, a whole Bezier path.
    m_right.GetPoints(pts.data() + nl, 1);
    if (n >= 4)
    {
        const POINT f = pts[0], e = pts[n - 1];
        if (m_bHighlighter)
        {
            pts.push_back(e);
            pts.push_back(f);
            pts.push_back(f);
        }
        else if (ScrawlLength((float)(f.x - e.x), (float)(f.y - e.y)) >= 10)
        {
            // A round cap across the stroke's start.
            const PtF ff = pttoptf(f), ef = pttoptf(e);
            // Both handles stand off the start edge by its own length, so the cap bulges by three
            // quarters of it. Adding three points keeps the count at 3m + 1.
            pts.push_back(ptftopt(ScrawlRotated(ff, ef, -EP_PI_2)));
            pts.push_back(ptftopt(ScrawlRotated(ef, ff, EP_PI_2)));
            pts.push_back(f);
        }
    }
    if (m_bHighlighter) flags |= 0x10;
    script->SetScrawl(flags, std::move(pts));
    return 1;
}
