// The point segment drawn, loaded into the scene, laid out and handed on as outlines.
#include "document/segments/esseg.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esfigure.h"
#include "document/core/esrender.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/wqlbclist.h"
#include "document/scene/elfscene.h"
#include "document/segments/eslinelist.h"
#include "document/segments/estranspoints.h"
#include "document/shapes/escontainer.h"
#include "graphics/render/eggraphics.h"

namespace
{
// The distance between two points truncated, as every length of the family is measured.
int SpanOf(const POINT& a, const POINT& b)
{
    // The differences are taken in double, so far-apart coordinates cannot overflow an int. From
    // (0, 0) to (300, 401) the distance is about 500.8 and the result 500.
    return (int)std::hypot((double)b.x - a.x, (double)b.y - a.y);
}

std::vector<Gdiplus::Point> DrawPoints(const POINT* pts, int n)
{
    std::vector<Gdiplus::Point> out((size_t)n);
    for (int i = 0; i < n; i++) out[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    return out;
}
} // namespace

// The fill goes first so that the outline lies on top of it. The count is tested only after
// get_safe_points has answered, and path, fill and outline share that one mapped copy.
void esSeg::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || !dp) return;
    // Colour 0 stands for no outline, whether the pen is null or merely has that colour. Past the
    // second colour test dp->pen is therefore known to be non-null.
    const DWORD colour = dp->pen ? dp->pen->m_crColor : 0;
    if (colour == 0 && !dp->brush) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    const std::vector<Gdiplus::Point> points = DrawPoints(pts, m_nPts);
    eg_graphics::egPath path(points.data(), m_pTypes, m_nPts);
    if (IsClosed(0)) path.CloseAllFigures();
    if (dp->brush) dp->brush->FillPath(render, m, path, (int)dp->bright);
    if (colour == 0) return;
    std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
    if (eg_graphics::egGraphics* g = render->GetGraphics(3)) g->DrawPath(pen.get(), &path);
}

void esSeg::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0 || !subject || !dp) return;
    // The pen must be in the subject before the geometry; when it cannot be added, no geometry is
    // created.
    if (!subject->AddPen(page, dp->pen, 1)) return;
    auto* geometry = new elfPathGeometry(1);
    geometry->AddPathEx(m_pPts, m_pTypes, m_nPts, 0);
    subject->Add(page, geometry, 1);
}

void esSeg::RecalcLayout()
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return;
    zRect r;
    esGraph::GetPathBounds(m_pPts, m_pTypes, m_nPts, r);
    // The order matters: what this hook changes reaches both rectangles, while UnitOtherMaxRect
    // runs after the solid one is set and affects the bounding one alone.
    UnitOtherObjRect(r);
    SetSolidRect(&r);
    UnitOtherMaxRect(r);
    // Normalising has to precede the growth: edges 100 and 50 would otherwise become -300 and 450
    // instead of -350 and 500.
    r.NormalizeRect();
    r.InflateRect(400, 400);
    // The root's bounding setter adds its own margin: the segment's is exactly 400.
    m_rcBounding = r;
}

int esSeg::IsSelected(esRender* render) const
{
    if (!render || !render->IsEditMode()) return 0;
    const esShapeBase* owner = GetOwner();
    return owner ? owner->m_nObjKey : 0;
}

void esSeg::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close)
{
    if (!list) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts < 2) return;
    for (int i = 1; i < m_nPts; i++)
    {
        // The mask strips flag bits such as the close-figure mark, which would make the
        // comparisons below fail.
        const BYTE type = m_pTypes ? (BYTE)(m_pTypes[i] & 0x7) : (BYTE)ES_PATH_LINE;
        if (type == ES_PATH_LINE)
            list->AddLine(this, pts[i - 1], pts[i]);
        else if (type == ES_PATH_BEZIER && i + 2 < m_nPts)
        {
            // A piece starts at the point before i: with i = 1 it takes points 0 to 3, and the two
            // skipped here plus the loop's own step lead to 4.
            list->AddBezier(this, pts + i - 1);
            i += 2;
        }
        else if (type == ES_PATH_MOVE)
        {
            list->EndFigure(close);
            list->ResetFigure();
        }
    }
}

int esSeg::LoadObjPoints(esLineList* list, int close)
{
    if (!m_pPts) Build(0);
    if (!list || !m_pPts) return 1;
    int from = 0;
    // The loop runs one past the last point so that the final run is flushed too. Types 0, 1, 1,
    // 0, 1 give a run of three points and one of two; without types the whole outline is one run.
    for (int i = 1; i <= m_nPts; i++)
    {
        if (i < m_nPts && (!m_pTypes || m_pTypes[i] != ES_PATH_MOVE)) continue;
        const int n = i - from;
        POINT* pts = new POINT[(size_t)n];
        std::memcpy(pts, m_pPts + from, sizeof(POINT) * (size_t)n);
        BYTE* types = nullptr;
        if (m_pTypes)
        {
            types = new BYTE[(size_t)n];
            std::memcpy(types, m_pTypes + from, (size_t)n);
        }
        list->Add(new esSegObj(pts, types, n));
        list->EndOnePts(close);
        from = i;
    }
    return 1;
}

void esSeg::LoadPath(esMoldPath* path)
{
    if (!m_pPts) Build(0);
    if (!path || !m_pPts || !m_pTypes) return;
    path->AddPoints(m_pPts, m_pTypes, m_nPts, m_pPrev ? 1 : 0);
}

void esSeg::get_path(tag_EPPATH* out, Gdiplus::Matrix* m)
{
    if (!out) return;
    POINT* pts = get_safe_points(m);
    out->pts = pts;
    // The types are the segment's own array even when the points are a mapped copy, so they last
    // only until a change drops the built points.
    out->types = m_pTypes;
    out->count = pts ? m_nPts : 0;
    out->own = pts == m_pPts ? 1 : 0;
}

int esSeg::GetLineLength()
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2) return 0;
    // The sum is 64-bit and clamped to the largest int. Bézier pieces count by their control
    // polygon, not the curve, which keeps this length consistent with the one AddPartPath cuts by.
    INT64 total = 0;
    for (int i = 1; i < m_nPts; i++) total += SpanOf(m_pPts[i - 1], m_pPts[i]);
    return total > 0x7FFFFFFF ? 0x7FFFFFFF : (int)total;
}

POINT* esSeg::GetArrowPos(int, int atStart, WORD caps)
{
    // Per thread: the slideshow and thumbnails draw off the editing thread.
    thread_local POINT pair[2];
    if (!m_pPts) Build(0);
    if (!m_pPts || !(caps & 0xFF) || m_nPts < 2) return nullptr;
    if (atStart)
    {
        pair[0] = m_pPts[0];
        pair[1] = m_pPts[1];
    }
    else
    {
        // The end is read backwards, so the tip always comes first and its neighbour second.
        pair[0] = m_pPts[m_nPts - 1];
        pair[1] = m_pPts[m_nPts - 2];
    }
    return pair;
}

// Walks the outline piece by piece, a line or a Bézier, until the running length passes the
// requested one, then splits that piece and adds the wanted side as one geometry.
int esSeg::AddPartPath(esMoldPath* path, int length, int tail)
{
    if (!m_pPts) Build(0);
    if (!path || !m_pPts || m_nPts < 2) return 0;
    if (!tail && length == 0) return 0;
    if (tail && length == 0)
    {
        LoadPath(path);
        return 0;
    }
    INT64 total = 0;
    for (int i = 1; i < m_nPts;)
    {
        const bool line = !m_pTypes || m_pTypes[i] == ES_PATH_LINE;
        const int spans = line ? 1 : 3;
        // A Bézier piece cut short at the end of the points is measured over what is there.
        const int last = std::min(i + spans - 1, m_nPts - 1);
        INT64 piece = 0;
        for (int k = i; k <= last; k++) piece += SpanOf(m_pPts[k - 1], m_pPts[k]);
        total += piece;
        // A cut exactly on a joint falls through to the next piece, where the fraction is 0.
        if (total <= length)
        {
            i = last + 1;
            continue;
        }
        // The share of this piece before the cut. With lines of 100 and 50 and length 120, the
        // second gives (50 + 120 - 150) / 50 = 0.4.
        const double f = piece > 0 ? (double)(piece + length - total) / (double)piece : 0;
        const POINT* start = m_pPts + i - 1;
        auto* geometry = new esGeometry(20);
        const bool whole = !line && last - i == 2;
        // The split yields seven points: 0 to 3 are the part before the cut, 3 to 6 the part
        // after, sharing point 3.
        std::unique_ptr<POINT[]> halves(whole ? esGraph::SegmentBezier(start, f) : nullptr);
        const POINT cut = line || !whole
                              ? POINT{(LONG)std::trunc(start->x + ((double)m_pPts[last].x - start->x) * f),
                                      (LONG)std::trunc(start->y + ((double)m_pPts[last].y - start->y) * f)}
                              : halves[3];
        if (!tail)
        {
            // These i points end with the piece's start. For the first piece that is the only
            // point, and the call below supplies it.
            if (i > 1) geometry->AddTypedPoints(m_pPts, m_pTypes, i);
            if (whole)
                geometry->AddBezier(halves[0], halves[1], halves[2], halves[3]);
            else
                geometry->AddLine(*start, cut);
        }
        else
        {
            if (whole)
                geometry->AddBezier(halves[3], halves[4], halves[5], halves[6]);
            else
                geometry->AddLine(cut, m_pPts[last]);
            if (last + 1 < m_nPts)
            {
                // The rest continues from the piece's end, which the figure holds already.
                geometry->AddTypedPoints(m_pPts + last, m_pTypes + last, m_nPts - last);
            }
        }
        path->Add(geometry);
        return 1;
    }
    // The length reaches the end of the outline: no tail remains, while the head is all of it.
    if (tail) return 0;
    LoadPath(path);
    return 0;
}
