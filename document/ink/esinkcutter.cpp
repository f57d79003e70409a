// Cutting the page's ink with the eraser's area through the geometry kernel, and the
// conversions between the scripts' outlines, shape paths and the kernel's operands.
#include "document/ink/esinkcutter.h"

#include "document/geometry/esgraph.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqtwins.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

#include <algorithm>
#include <memory>

namespace
{
// Tests and cuts one script at a time against an eraser's area, and installs that service in
// elfTabula during static initialization. Script and area are both flattened to an elfOutline,
// loaded as operands A and B of a wqTwinsLineList, and the kernel's result is flattened back.
// Filled scripts are treated as closed regions and go through Combine; others are open lines and
// go through CutOpen, after which an even-odd test sorts the pieces. Cut depends on Touches having
// accepted the pair first.
const esInkCutter g_cutter;
[[maybe_unused]] const int kCutterInstalled = (elfTabula::SetInkCutter(&g_cutter), 0);

int IsClosedScript(const elfScript& s)
{
    return (s.GetStyle() & elfScript::kFilled) ? 1 : 0;
}

const esShapePath* AsPath(esGraphObject& eraser)
{
    return eraser.isKindOf(esShapePath::ID()) ? static_cast<const esShapePath*>(&eraser) : nullptr;
}

// The middle of a piece: between its two middle points.
POINT MiddleOf(const elfOutline& piece)
{
    // An odd count takes the same point twice, an even one its two central points: (0,0),(10,4)
    // gives (5,2). The piece must have a point, since n - 1 would wrap at zero.
    const size_t n = piece.points.size();
    const POINT a = piece.points[(n - 1) / 2], b = piece.points[n / 2];
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void AppendFigures(elfOutline& to, const elfOutline& from)
{
    to.points.insert(to.points.end(), from.points.begin(), from.points.end());
    to.kinds.insert(to.kinds.end(), from.kinds.begin(), from.kinds.end());
}
} // namespace

elfOutline esInkCutter::OutlineOf(const elfScript& s)
{
    elfOutline o;
    o.points.assign(s.GetPoints(), s.GetPoints() + s.GetCount());
    o.kinds.assign(s.GetKinds(), s.GetKinds() + s.GetCount());
    return o;
}

elfOutline esInkCutter::OutlineOf(const esShapePath& path)
{
    elfOutline o;
    for (esSegList* list = path.GetFirstList(); list; list = list->GetNextList())
    {
        // Stays set until a point is stored, so empty leading segments don't lose the figure's
        // start.
        int first = 1;
        for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
        {
            int n = 0;
            const POINT* pts = seg->GetPoints(n);
            const BYTE* types = seg->GetTypes();
            for (int i = 0; pts && i < n; i++)
            {
                // The mask drops flag bits beside the point type. Without types the segment is a
                // polyline.
                const BYTE type = types ? (BYTE)(types[i] & 3) : (BYTE)(i ? ES_PATH_LINE : ES_PATH_MOVE);
                BYTE kind = type == ES_PATH_BEZIER ? elfScript::kBezierFirst : elfScript::kLine;
                // A move opening a later segment of the same list starts no figure: it is dropped
                // when it repeats the previous point, otherwise it becomes a joining line.
                if (first || (type == ES_PATH_MOVE && i > 0))
                    kind = elfScript::kStart;
                else if (i == 0)
                {
                    const POINT& last = o.points.back();
                    if (last.x == pts[0].x && last.y == pts[0].y) continue;
                }
                first = 0;
                o.points.push_back(pts[i]);
                o.kinds.push_back(kind);
            }
        }
    }
    return o;
}

void esInkCutter::Load(wqLbcList& list, const elfOutline& outline, int close)
{
    const size_t n = std::min(outline.points.size(), outline.kinds.size());
    size_t start = 0;
    // Reads start by reference, so it must run before start moves to the next figure. A closed
    // square of four points gets three lines from the loop and its fourth here; with the first
    // point repeated, no zero-length edge is added.
    auto end = [&](size_t at) {
        const POINT& a = outline.points[at - 1];
        const POINT& s = outline.points[start];
        if (close && (a.x != s.x || a.y != s.y)) list.AddLine(nullptr, a, s);
        list.EndFigure(close);
    };
    for (size_t i = 0; i < n; i++)
    {
        if (outline.kinds[i] == elfScript::kStart || i == 0)
        {
            if (i) end(i);
            list.ResetFigure();
            start = i;
        }
        else if (outline.kinds[i] == elfScript::kBezierFirst && i + 2 < n)
        {
            // The curve's four control points begin at the previous point; the loop then skips the
            // two entries consumed. A curve cut short at the end is loaded as lines.
            list.AddBezier(nullptr, &outline.points[i - 1]);
            i += 2;
        }
        else
            list.AddLine(nullptr, outline.points[i - 1], outline.points[i]);
    }
    if (n) end(n);
}

// Every figure is closed implicitly and all crossings are summed, so a point within a ring's hole
// counts two and is outside. Bezier control points are joined straight. An empty outline returns
// 0.
int esInkCutter::IsInside(const elfOutline& outline, POINT p)
{
    const size_t n = std::min(outline.points.size(), outline.kinds.size());
    int crossings = 0;
    size_t start = 0;
    auto edge = [&](POINT a, POINT b) { crossings += CrossesRightOf(a, b, p); };
    for (size_t i = 1; i <= n; i++)
    {
        if (i == n || outline.kinds[i] == elfScript::kStart)
        {
            edge(outline.points[i - 1], outline.points[start]);
            start = i;
        }
        else
            edge(outline.points[i - 1], outline.points[i]);
    }
    return crossings & 1;
}

int esInkCutter::CrossesRightOf(POINT a, POINT b, POINT p)
{
    // Counting one end strictly greater in y and the other not makes a corner passed by the ray
    // count once, and rules out horizontal edges before the division. For (0,0)-(10,10) and p
    // (2,5), x is 5, so it counts.
    if ((a.y > p.y) == (b.y > p.y)) return 0;
    const double x = a.x + (double)(p.y - a.y) * (b.x - a.x) / (double)(b.y - a.y);
    return x > p.x ? 1 : 0;
}

int esInkCutter::Touches(const elfScript& script, esGraphObject& eraser) const
{
    const esShapePath* area = AsPath(eraser);
    if (!area || script.GetCount() < 2) return 0;
    const elfOutline a = OutlineOf(script), b = OutlineOf(*area);
    if (b.points.size() < 3) return 0;
    wqTwinsLineList twins;
    Load(twins.m_listA, a, IsClosedScript(script));
    Load(twins.m_listB, b, 1);
    if (IsClosedScript(script))
    {
        std::unique_ptr<esShapePath> common(twins.Combine(0));
        return common && common->GetFirstList() ? 1 : 0;
    }
    esContainer pieces;
    if (twins.CutOpen(&pieces, 0)) return 1;
    // With no crossing the line lies wholly on one side, so its first point decides.
    return IsInside(b, a.points[0]);
}

int esInkCutter::Cut(const elfScript& script, esGraphObject& eraser, elfOutline& rest) const
{
    rest = elfOutline();
    // Also ensures the eraser is a path, which the dereference below needs. Returning 0 leaves
    // rest empty; 1 with an empty rest means everything was erased.
    if (!Touches(script, eraser)) return 0;
    const elfOutline a = OutlineOf(script), b = OutlineOf(*AsPath(eraser));
    wqTwinsLineList twins;
    Load(twins.m_listA, a, IsClosedScript(script));
    Load(twins.m_listB, b, 1);
    if (IsClosedScript(script))
    {
        std::unique_ptr<esShapePath> left(twins.Combine(2));
        if (!left) return 0;
        rest = OutlineOf(*left);
        return 1;
    }
    esContainer pieces;
    if (!twins.CutOpen(&pieces, 0)) return 1; // wholly inside the eraser: nothing is left
    for (esShapeBase* s = pieces.GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->isKindOf(esShapePath::ID())) continue;
        const elfOutline piece = OutlineOf(*static_cast<esShapePath*>(s));
        // Pieces end where the line crosses the area's edge, so an end point can't tell the side;
        // the middle does.
        if (piece.points.size() >= 2 && !IsInside(b, MiddleOf(piece))) AppendFigures(rest, piece);
    }
    return 1;
}

