// Cutting the selected paths of a canvas along a drawn line: the crossings of the line with each
// figure split it into runs, and each run becomes a path of its own in the old one's place.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

namespace
{
// The cutting line's curves (a freehand stroke is fitted to them) are followed in this many steps.
const int kCutCurveSteps = 16;

struct CutPt
{
    double x, y;
};

using CutRun = std::vector<CutPt>;

void PushCutPt(CutRun& run, CutPt p)
{
    if (!run.empty() && run.back().x == p.x && run.back().y == p.y) return;
    run.push_back(p);
}

// The figure's built outline in the path's coordinates. Curves are followed in steps when
// flatten is set; otherwise a figure with a curve gives 0 (it is not cut).
int FigureRun(esSegList* list, int flatten, CutRun& out)
{
    out.clear();
    for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
    {
        int n = 0;
        POINT* built = seg->GetPoints(n);
        if (!built || n <= 0) continue;
        std::vector<POINT> pts(built, built + n);
        const BYTE* types = seg->GetTypes();
        seg->TransformPoints(pts.data(), n);
        for (int i = 0; i < n; i++)
        {
            const int t = types ? (types[i] & 3) : 1;
            if (t != 3 || out.empty() || i + 2 >= n)
            {
                if (t == 3 && !flatten) return 0;
                PushCutPt(out, CutPt{(double)pts[i].x, (double)pts[i].y});
                continue;
            }
            if (!flatten) return 0;
            const CutPt a = out.back();
            const CutPt b{(double)pts[i].x, (double)pts[i].y}, c{(double)pts[i + 1].x, (double)pts[i + 1].y},
                        d{(double)pts[i + 2].x, (double)pts[i + 2].y};
            for (int k = 1; k <= kCutCurveSteps; k++)
            {
                const double u = (double)k / kCutCurveSteps, v = 1 - u;
                PushCutPt(out, CutPt{v * v * v * a.x + 3 * v * v * u * b.x + 3 * v * u * u * c.x + u * u * u * d.x,
                                     v * v * v * a.y + 3 * v * v * u * b.y + 3 * v * u * u * c.y + u * u * u * d.y});
            }
            i += 2;
        }
    }
    return out.size() >= 2 ? 1 : 0;
}

// Where the edge p->q crosses the edge a->b: its parameter along p->q in [0, 1), or -1. An edge
// that only touches the line at its far end is left to the next edge, so a crossing at a vertex
// counts once; parallel edges never cross.
double CrossingOn(CutPt p, CutPt q, CutPt a, CutPt b)
{
    const double rx = q.x - p.x, ry = q.y - p.y, sx = b.x - a.x, sy = b.y - a.y;
    const double den = rx * sy - ry * sx;
    if (den == 0) return -1;
    const double t = ((a.x - p.x) * sy - (a.y - p.y) * sx) / den;
    const double u = ((a.x - p.x) * ry - (a.y - p.y) * rx) / den;
    if (t < 0 || t >= 1 || u < 0 || u > 1) return -1;
    return t;
}

struct Crossing
{
    size_t edge;
    double t;
    CutPt at;
};

std::vector<Crossing> CrossingsOf(const CutRun& figure, int closed, const std::vector<CutRun>& lines)
{
    std::vector<Crossing> out;
    const size_t edges = closed ? figure.size() : figure.size() - 1;
    for (size_t e = 0; e < edges; e++)
    {
        const CutPt p = figure[e], q = figure[(e + 1) % figure.size()];
        for (const CutRun& line : lines)
            for (size_t k = 0; k + 1 < line.size(); k++)
            {
                const double t = CrossingOn(p, q, line[k], line[k + 1]);
                if (t < 0) continue;
                out.push_back(Crossing{e, t, CutPt{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}});
            }
    }
    std::sort(out.begin(), out.end(),
              [](const Crossing& a, const Crossing& b) { return a.edge != b.edge ? a.edge < b.edge : a.t < b.t; });
    // The line passing through a joint of two of its own edges meets the figure there twice.
    std::vector<Crossing> unique;
    for (const Crossing& c : out)
        if (unique.empty() || unique.back().edge != c.edge || unique.back().t != c.t) unique.push_back(c);
    return unique;
}

POINT Rounded(CutPt p)
{
    return POINT{(LONG)(p.x < 0 ? p.x - 0.5 : p.x + 0.5), (LONG)(p.y < 0 ? p.y - 0.5 : p.y + 0.5)};
}

// The runs between the crossings, in order along the figure. A closed figure's runs go from one
// crossing to the next, past its start; an open figure's first and last keep its two ends.
std::vector<std::vector<POINT>> RunsBetween(const CutRun& figure, int closed, const std::vector<Crossing>& cuts)
{
    // The figure's vertices with the crossings in their places.
    struct Item
    {
        POINT at;
        bool cut;
    };
    std::vector<Item> items;
    const size_t edges = closed ? figure.size() : figure.size() - 1;
    size_t k = 0;
    for (size_t e = 0; e < edges; e++)
    {
        items.push_back(Item{Rounded(figure[e]), false});
        for (; k < cuts.size() && cuts[k].edge == e; k++) items.push_back(Item{Rounded(cuts[k].at), true});
    }
    if (!closed) items.push_back(Item{Rounded(figure.back()), false});

    std::vector<std::vector<POINT>> runs;
    std::vector<POINT> run;
    auto add = [&run](POINT p) {
        if (run.empty() || run.back().x != p.x || run.back().y != p.y) run.push_back(p);
    };
    auto finish = [&]() {
        if (run.size() >= 2) runs.push_back(run);
        run.clear();
    };
    size_t start = 0;
    if (closed)
        while (!items[start].cut) start++;
    for (size_t i = 0; i < items.size(); i++)
    {
        const Item& item = items[(start + i) % items.size()];
        add(item.at);
        if (item.cut && i > 0)
        {
            finish();
            add(item.at);
        }
    }
    if (closed) add(items[start].at);
    finish();
    return runs;
}

// A selected path with the old one's presentation along the run.
esShapePath* PieceOf(esShapePath* old, const std::vector<POINT>& run, int closedPiece)
{
    std::vector<POINT> pts(run);
    if (closedPiece && (pts.front().x != pts.back().x || pts.front().y != pts.back().y)) pts.push_back(pts.front());
    std::vector<BYTE> types(pts.size(), 1);
    types[0] = 0;
    if (closedPiece) types.back() |= 0x80;
    auto* geometry = new esShapePath(pts.data(), types.data(), (int)pts.size());
    if (geometry->IsEmpty())
    {
        delete geometry;
        return nullptr;
    }
    auto* piece = new esShapePath(old, closedPiece);
    // Moves the figures over and deletes the carrier.
    geometry->LoadPtsList(piece);
    piece->ResetFirstSeg();
    if (closedPiece)
        piece->m_dwFlags |= ES_SHAPE_CLOSED;
    else
        piece->m_dwFlags &= ~(DWORD)(ES_SHAPE_CLOSED | ES_SHAPE_CYCLIC);
    piece->SetModifiedFlags(0);
    return piece;
}
} // namespace

int esCanvas::Cutting(esStyleSheet* sheet, esShapeBase* line, int closePieces)
{
    (void)sheet;
    if (!line || !line->IsPath()) return 0;
    std::vector<CutRun> lines;
    for (esSegList* list = static_cast<esShapePath*>(line)->GetFirstList(); list; list = list->GetNextList())
    {
        CutRun run;
        if (FigureRun(list, 1, run)) lines.push_back(run);
    }
    if (lines.empty()) return 0;

    std::vector<esShapePath*> selected;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s != line && s->m_nObjKey && s->IsPath()) selected.push_back(static_cast<esShapePath*>(s));
    int cut = 0;
    for (esShapePath* path : selected)
    {
        const int closed = path->IsClosed();
        std::vector<std::vector<POINT>> runs;
        int crossed = 0, curved = 0;
        for (esSegList* list = path->GetFirstList(); list && !curved; list = list->GetNextList())
        {
            CutRun figure;
            if (!FigureRun(list, 0, figure))
            {
                curved = 1;
                break;
            }
            const std::vector<Crossing> cuts = CrossingsOf(figure, closed, lines);
            if (cuts.empty())
            {
                // An uncut figure goes along whole.
                std::vector<POINT> whole;
                for (const CutPt& p : figure) whole.push_back(Rounded(p));
                runs.push_back(whole);
                continue;
            }
            crossed = 1;
            for (std::vector<POINT>& run : RunsBetween(figure, closed, cuts)) runs.push_back(run);
        }
        if (curved || !crossed) continue;
        std::vector<esShapePath*> pieces;
        for (const std::vector<POINT>& run : runs)
            if (esShapePath* piece = PieceOf(path, run, closed && closePieces)) pieces.push_back(piece);
        if (pieces.empty()) continue;
        RemoveControlAndLinkPoints(path);
        esShapeBase* above = path;
        for (esShapePath* piece : pieces)
        {
            Insert(piece, above, 1);
            piece->m_nObjKey = 1;
            piece->SetUnAddInfo();
            above = piece;
        }
        if (path == m_pActiveShape) SetActive(pieces.front());
        path->SetUnDelInfo();
        Unlink(path);
        delete path;
        cut = 1;
    }
    if (cut)
    {
        InvalidateState();
        SetModifiedFlags(0);
    }
    return cut;
}
