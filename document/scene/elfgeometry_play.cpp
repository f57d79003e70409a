// Playback of a path geometry's record: bounded by the record's end, into a Direct2D sink, a
// GDI+ path, the trace walker or decoded figures; and the path's drawing in both paths.
#include "document/scene/elfgeometry.h"
#include "document/scene/elfliguid.h"

#include "document/core/espainter.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfframe.h"
#include "document/scene/elfpage.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <cmath>

namespace
{
// Walks the record and calls the visitor per operation. 1 at the end code or the record's end,
// 0 at a short or unknown operation (nothing read past the end), -1 when the visitor refused.
template <class V> int PlayWalk(const elfBuffer& record, V& v)
{
    // The visitor V supplies Start, Lines, Beziers, End and Cap, each returning false to refuse an
    // operation. CreatePath alone looks at the result; the other callers here keep whatever was
    // played before the walk stopped.
    elfRecordReader in(record.GetData(), record.GetLength());
    std::vector<elfPointF> pts;
    BYTE code = 0;
    while (in.Byte(code))
    {
        // One vector serves the whole walk, so the pointers handed to the visitor hold good only
        // during that call; the next operation overwrites them.
        pts.clear();
        WORD n = 0;
        bool ok = true;
        switch (code)
        {
        case elfPathGeometry::graph_end:
            return 1;
        case elfPathGeometry::graph_start:
            if (!in.Points(1, pts)) return 0;
            ok = v.Start(pts[0]);
            break;
        case elfPathGeometry::graph_line:
            if (!in.Points(1, pts)) return 0;
            ok = v.Lines(pts.data(), 1);
            break;
        case elfPathGeometry::graph_lines:
            // The count is a word and is read before its points. If either part is cut short, the
            // visitor never sees the operation, not even the points that were there.
            if (!in.Word(n) || !in.Points(n, pts)) return 0;
            ok = v.Lines(pts.data(), n);
            break;
        case elfPathGeometry::graph_bezier:
            if (!in.Points(3, pts)) return 0;
            ok = v.Beziers(pts.data(), 1);
            break;
        case elfPathGeometry::graph_beziers:
            // The count is of curves, not points: n = 2 reads 6 points and reaches the visitor as
            // 2.
            if (!in.Word(n) || !in.Points(3u * n, pts)) return 0;
            ok = v.Beziers(pts.data(), n);
            break;
        case elfPathGeometry::graph_opend:
        case elfPathGeometry::graph_close:
            ok = v.End(code == elfPathGeometry::graph_close);
            break;
        case elfPathGeometry::graph_cap:
        {
            BYTE count = 0;
            // A cap is stored as a kind word, a count byte and then the points, which is why it
            // can't hold more than 255.
            if (!in.Word(n) || !in.Byte(count) || !in.Points(count, pts)) return 0;
            ok = v.Cap(n, pts.data(), count);
            break;
        }
        default:
            return 0;
        }
        // A refusal has its own value so that a caller can tell figures in the wrong order from a
        // record that breaks off.
        if (!ok) return -1;
    }
    // Running out of bytes between two operations counts as a normal end, so a record whose end
    // code is not yet written can be played.
    return 1;
}

// Into a Direct2D sink: a malformed figure order ends the playback, and a figure left open is
// ended so that what came before is kept.
struct SinkPlay
{
    explicit SinkPlay(elfSink& s) : sink(s) {}
    elfSink& sink;
    // Mirrors the state of the sink. Direct2D wants BeginFigure and EndFigure in pairs with
    // segments only between them; a call out of order puts the sink in an error state and its
    // closing then fails, losing the whole geometry.
    bool inFigure = false;
    bool Start(const elfPointF& p)
    {
        if (inFigure) return false;
        sink.BeginFigure(p);
        inFigure = true;
        return true;
    }
    bool Lines(const elfPointF* p, UINT32 n)
    {
        if (!inFigure) return false;
        sink.AddLines(p, n);
        return true;
    }
    bool Beziers(const elfPointF* p, UINT32 n)
    {
        if (!inFigure) return false;
        sink.AddBeziers(p, n);
        return true;
    }
    bool End(bool closed)
    {
        if (!inFigure) return false;
        sink.EndFigure(closed);
        inFigure = false;
        return true;
    }
    bool Cap(WORD kind, const elfPointF* p, int n)
    {
        // Caps never enter the sink; they are collected in the box for drawing of their own. The
        // box is null when the caller wants outlines only, and the cap is then passed over without
        // stopping the playback.
        if (sink.GetCaps()) sink.GetCaps()->Add(std::make_unique<elfLineCap>(kind, p, n));
        return true;
    }
};

// Into a GDI+ path: pending points become a figure at their end code.
struct PathPlay
{
    eg_graphics::egPath& path;
    elfCapBox& caps;
    std::vector<Gdiplus::PointF> points;
    std::vector<BYTE> types;
    PathPlay(eg_graphics::egPath& p, elfCapBox& c) : path(p), caps(c)
    {
        points.reserve(64);
        types.reserve(64);
    }
    void Append(const elfPointF* p, UINT32 n, BYTE type)
    {
        for (UINT32 i = 0; i < n; i++)
        {
            points.emplace_back(p[i].x, p[i].y);
            types.push_back(type);
        }
    }
    bool Start(const elfPointF& p)
    {
        // A non-empty points vector doubles as the mark of an open figure, so a start before the
        // last figure's end code is refused.
        if (!points.empty()) return false;
        Append(&p, 1, 0);
        return true;
    }
    bool Lines(const elfPointF* p, UINT32 n)
    {
        if (points.empty()) return false;
        Append(p, n, 1);
        return true;
    }
    bool Beziers(const elfPointF* p, UINT32 n)
    {
        if (points.empty()) return false;
        // Types and points must stay the same length: 2 curves append 6 points and 6 types of 3,
        // after the type 0 written by Start.
        Append(p, 3 * n, 3);
        return true;
    }
    bool End(bool closed)
    {
        if (points.empty()) return false;
        // The figure goes over in one call, and CloseFigure has to come after it because it closes
        // the path's current figure. Emptying both vectors then lets the next Start through.
        path.AddPathLines(points.data(), types.data(), (int)points.size());
        if (closed) path.CloseFigure();
        points.clear();
        types.clear();
        return true;
    }
    bool Cap(WORD kind, const elfPointF* p, int n)
    {
        // A cap is accepted only between figures. With points still pending the walk is refused
        // and CreatePath returns 0.
        if (!points.empty()) return false;
        caps.Add(std::make_unique<elfLineCap>(kind, p, n));
        return true;
    }
};

// Into the trace walker, one figure at a time.
struct TracePlay
{
    explicit TracePlay(const std::function<int(elfSeg*)>& h) : handler(h) {}
    const std::function<int(elfSeg*)>& handler;
    elfSeg seg;
    int accepted = 0;
    bool Start(const elfPointF& p)
    {
        // Begin also empties the segment list, so one elfSeg is reused for the whole record.
        seg.Begin(p);
        return true;
    }
    bool Lines(const elfPointF* p, UINT32 n)
    {
        for (UINT32 i = 0; i < n; i++)
            seg.AddLine(p[i]);
        return true;
    }
    bool Beziers(const elfPointF* p, UINT32 n)
    {
        for (UINT32 i = 0; i < n; i++)
            seg.AddBezier(p + 3 * i);
        return true;
    }
    bool End(bool)
    {
        // The closed flag plays no part here: the trace measures and draws only the segments that
        // were recorded.
        Hand();
        return true;
    }
    bool Cap(WORD, const elfPointF*, int) { return true; }
    void Hand()
    {
        // A figure of a lone start point has no segments and is not handed over. The handler gets
        // a pointer to the walker's own elfSeg, which is cleared right after the call, so it must
        // not keep it.
        if (!seg.IsEmpty() && handler(&seg)) accepted++;
        seg.Clear();
    }
};

// Into figures of whole units, for readers of the record.
struct FigurePlay
{
    std::vector<elfPathGeometry::Figure> figures;
    bool open = false;
    void Append(const elfPointF* p, UINT32 n, BYTE type)
    {
        for (UINT32 i = 0; i < n; i++)
        {
            // lround takes halves away from zero: 10.5 becomes 11 and -10.5 becomes -11.
            figures.back().points.push_back(POINT{(LONG)std::lround(p[i].x), (LONG)std::lround(p[i].y)});
            figures.back().types.push_back(type);
        }
    }
    bool Start(const elfPointF& p)
    {
        // The figure counts as open (closed = 0) until an end code says otherwise, so one without
        // an end code is still returned.
        figures.push_back({{}, {}, 0});
        Append(&p, 1, 0);
        open = true;
        return true;
    }
    bool Lines(const elfPointF* p, UINT32 n)
    {
        if (!open) return false;
        Append(p, n, 1);
        return true;
    }
    bool Beziers(const elfPointF* p, UINT32 n)
    {
        if (!open) return false;
        Append(p, 3 * n, 3);
        return true;
    }
    bool End(bool closed)
    {
        if (!open) return false;
        figures.back().closed = closed ? 1 : 0;
        open = false;
        return true;
    }
    bool Cap(WORD kind, const elfPointF* p, int n)
    {
        // Only the low byte of the kind selects the shape; the whole word is kept in the figure's
        // cap field.
        const int shape = kind & 0xFF;
        // A cap ends the current figure for this reader: a line or curve straight after it is
        // refused until the next start.
        open = false;
        // Separate segments read as one figure per pair.
        const int step = shape == 6 ? 2 : n;
        // Shape 6 with 5 points gives the pairs 0-1 and 2-3 and drops the odd last point. Other
        // shapes give one figure of all n points. With n = 0 the loop doesn't run, so no empty
        // figure is made and types[0] below exists.
        for (int at = 0; at + (shape == 6 ? 1 : 0) < n && step > 0; at += step)
        {
            figures.push_back({{}, {}, shape == 3 || shape == 4 ? 1 : 0, kind});
            Append(p + at, (UINT32)std::min(step, n - at), shape == 1 ? 3 : 1);
            // Append gave all points the same type; the first one has to become a start point.
            figures.back().types[0] = 0;
        }
        return true;
    }
};
} // namespace

const std::vector<elfPathGeometry::Figure>& elfPathGeometry::GetFigures() const
{
    // The walk's result is ignored, so a record that breaks off yields the figures read up to that
    // place. The method is const yet replaces m_decoded, so a reference from an earlier call shows
    // the new figures.
    FigurePlay play;
    PlayWalk(m_buffer, play);
    m_decoded = std::move(play.figures);
    return m_decoded;
}

void elfPathGeometry::CreateGeomrtry(D2DDevice* device)
{
    // An existing geometry is kept as it is. The fill mode is written into it during playback, so
    // a later SetFillMode shows only once the geometry has been let go and built again.
    if (m_geometry.IsValid() || !m_buffer.GetLength() || !device) return;
    ID2D1GeometrySink* raw = m_geometry.BeginPath(device);
    if (!raw) return;
    {
        elfSink sink(raw, GetFillMode(), &m_caps);
        SinkPlay play(sink);
        PlayWalk(m_buffer, play);
        // Direct2D can't close a sink that has a figure open, so this must come before EndPath.
        if (play.inFigure) sink.EndFigure(0);
    }
    m_geometry.EndPath(raw);
    if (!m_caps.IsEmpty()) m_caps.CreateGeometry(device);
}

int elfPathGeometry::CreatePath(eg_graphics::egPath* path)
{
    if (!path || !m_buffer.GetLength()) return 0;
    // Playback adds to the box, so without emptying it the caps would pile up with each render.
    m_caps.RemoveAll();
    PathPlay play(*path, m_caps);
    // Only a refusal (-1) fails. A record that breaks off or holds an unknown code still gives 1,
    // with the figures that had reached their end code.
    if (PlayWalk(m_buffer, play) < 0) return 0;
    path->SetFillMode(m_nFillMode ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate);
    return 1;
}

int elfPathGeometry::LoadTrace(const std::function<int(elfSeg*)>& handler) const
{
    TracePlay play(handler);
    PlayWalk(m_buffer, play);
    // Hands over a last figure that had no end code. After a normal end the walker is already
    // cleared and this does nothing.
    play.Hand();
    return play.accepted ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

void elfPathGeometry::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                             DWORD replacement)
{
    if (!target || !sources) return;
    // The geometry is built at the first render, since building it needs the target's device.
    if (!m_geometry.IsValid()) CreateGeomrtry(target->GetDevice());
    ID2D1RenderTarget* rt = target->GetRenderTarget();
    ID2D1Geometry* geometry = m_geometry.GetGeometry();
    ID2D1Brush* stroke = sources->pStroke ? sources->pStroke->GetBrush() : nullptr;
    if (geometry && rt)
    {
        // An exception from the drawing is dropped: the remaining steps of this block are skipped
        // and control goes on to the caps.
        try
        {
            // Fill, liquid and stroke are drawn in this order so that the stroke lies on top of
            // the other two. Mode 3 (bits 1 and 2) fills and then strokes.
            if ((m_byMode & 0x02) && sources->pFill && sources->pFill->GetBrush())
                rt->FillGeometry(geometry, sources->pFill->GetBrush(), nullptr);
            if ((m_byMode & 0x08) && sources->pLiquid)
                sources->pLiquid->Draw(page, target, geometry, opacity, replacement);
            if ((m_byMode & 0x01) && stroke)
            {
                // When the trace has handled the stroke, the return leaves out the caps as well;
                // they appear only together with the whole stroke.
                if (page && page->GetExShow() && RenderTrace(page, target, sources)) return;
                rt->DrawGeometry(geometry, stroke, sources->fPenWidth, sources->GetStrokeStyle());
            }
        }
        catch (...)
        {
        }
    }
    if (m_caps.IsEmpty() || !(m_byMode & 0x01) || !stroke) return;
    // A GDI+ playback in between refills the box with caps of no device geometry yet.
    m_caps.CreateGeometry(target->GetDevice());
    m_caps.Render(page, target, sources);
}

void elfPathGeometry::Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity,
                             DWORD replacement)
{
    if (!m_buffer.GetLength() || !painter || !sources) return;
    eg_graphics::egPath path;
    // The path is local and played from the record on each call. This also refills m_caps, so it
    // must come before the caps are drawn.
    if (!CreatePath(&path)) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(0);
    if (!g) return;
    if ((m_byMode & 0x02) && sources->pBrush) g->FillPath(sources->pBrush, &path);
    if ((m_byMode & 0x08) && sources->pLiquid) sources->pLiquid->Draw(page, painter, path, opacity, replacement);
    if ((m_byMode & 0x01) && sources->pPen)
    {
        if (page && page->GetExShow() && RenderTrace(page, painter, sources)) return;
        g->DrawPath(sources->pPen, &path);
    }
    if (!m_caps.IsEmpty() && (m_byMode & 0x01) && sources->pPen) m_caps.Render(page, painter, sources);
}

// ---------------------------------------------------------------- trace effect

int elfPathGeometry::TraceShare(elfPage* page, float& r, int& reverse) const
{
    const elfExShow* show = page ? page->GetExShow() : nullptr;
    const DWORD* effect = show ? show->GetEffect() : nullptr;
    // The effect applies when bits 8 to 15 are 0x31; bits 4 to 7 give the direction. 0x3110 is
    // therefore a reverse trace and 0x3100 a forward one.
    if (!effect || ((*effect & 0xFFFF) >> 8) != 0x31) return 0;
    const float q = show->GetRatio();
    // Written as a negated comparison so that a NaN ratio also lands here. A ratio of 0 or less,
    // or of 1 or more, means no trace is running and the stroke is drawn whole.
    if (!(q > 0.0f) || q >= 1.0f) return 0;
    // The ratio is the part still missing: 0.75 leaves r = 0.25 of each figure to draw. Within
    // 0.00001 of the ends, r counts as nothing (-1) or as the whole stroke (0).
    r = 1.0f - q;
    reverse = ((*effect >> 4) & 0x0F) == 1 ? 1 : 0;
    if (r < 1e-5f) return -1;
    if (std::fabs(r - 1.0f) < 1e-5f) return 0;
    return 1;
}

int elfPathGeometry::RenderTrace(elfPage* page, D2DRenderTarget* target, D2D_SOURCES* sources)
{
    if (!m_buffer.GetLength() || !sources->pStroke || !sources->pStroke->GetBrush()) return 1;
    float r = 0;
    int reverse = 0;
    const int share = TraceShare(page, r, reverse);
    // Turns the share into the answer for Render: -1 becomes 1 (handled, nothing to draw), 0 stays
    // 0 (draw it whole).
    if (share <= 0) return share < 0 ? 1 : 0;
    D2DGeometry part;
    ID2D1GeometrySink* raw = part.BeginPath(target->GetDevice());
    if (!raw) return 1;
    int loaded;
    {
        // No caps box is passed, so the caps held in m_caps stay untouched by the partial
        // geometry.
        elfSink sink(raw, GetFillMode(), nullptr);
        // The fraction applies to each figure by itself, so all figures grow together: at r = 0.5,
        // figures 100 and 40 long show 50 and 20.
        loaded = LoadTrace([&](elfSeg* seg) { return seg->Trace(sink, r, reverse); });
    }
    // The sink has to be closed before the geometry can be drawn.
    part.EndPath(raw);
    if (loaded && part.GetGeometry() && target->GetRenderTarget())
        target->GetRenderTarget()->DrawGeometry(part.GetGeometry(), sources->pStroke->GetBrush(),
                                                sources->fPenWidth, sources->GetStrokeStyle());
    return 1;
}

int elfPathGeometry::RenderTrace(elfPage* page, esPainter* painter, GDIP_SOURCES* sources)
{
    if (!m_buffer.GetLength() || !sources->pPen) return 1;
    float r = 0;
    int reverse = 0;
    const int share = TraceShare(page, r, reverse);
    if (share <= 0) return share < 0 ? 1 : 0;
    eg_graphics::egPath part;
    // Same as in the Direct2D version, but the pieces go into a temporary GDI+ path; the path that
    // Render made stays as it was.
    const int loaded = LoadTrace([&](elfSeg* seg) { return seg->Trace(part, r, reverse); });
    eg_graphics::egGraphics* g = painter->GetGraphics(0);
    if (loaded && g) g->DrawPath(sources->pPen, &part);
    return 1;
}

// ---------------------------------------------------------------- figure walker

void elfSeg::Begin(const elfPointF& p)
{
    m_recs.clear();
    m_fTotal = 0;
    m_ptStart = m_ptCurrent = p;
    m_bStarted = 1;
}

void elfSeg::AddLine(const elfPointF& p)
{
    // Without a Begin there is no point to measure from, so the segment is dropped.
    if (!m_bStarted) return;
    const float length = std::hypot(p.x - m_ptCurrent.x, p.y - m_ptCurrent.y);
    // Only points[0] counts for a line. A segment doesn't store its start; TraceInto carries that
    // along from the segment before.
    m_recs.push_back(seg_rec{{p, p, p}, length, 0});
    m_fTotal += length;
    m_ptCurrent = p;
}

void elfSeg::AddBezier(const elfPointF* three)
{
    if (!m_bStarted) return;
    const elfPointF& a = m_ptCurrent;
    // The control polygon is at least as long as the curve. From (0,0) through (0,10) and (10,10)
    // to (10,0) it gives 30, while the curve itself is 20 long.
    const float length = std::hypot(three[0].x - a.x, three[0].y - a.y) +
                         std::hypot(three[1].x - three[0].x, three[1].y - three[0].y) +
                         std::hypot(three[2].x - three[1].x, three[2].y - three[1].y);
    m_recs.push_back(seg_rec{{three[0], three[1], three[2]}, length, 1});
    m_fTotal += length;
    // Must stay last: a is a reference to m_ptCurrent, and the length above still needs the old
    // value.
    m_ptCurrent = three[2];
}

void elfSeg::Clear()
{
    // The total and the points keep their old values; the next Begin sets them again.
    m_recs.clear();
    m_bStarted = 0;
}

// Where the traced part goes: a Direct2D sink or a GDI+ path.
struct elfSeg::Out
{
    virtual ~Out() = default;
    virtual void Begin(const elfPointF& p) = 0;
    virtual void Line(const elfPointF& from, const elfPointF& to) = 0;
    virtual void Bezier(const elfPointF& from, const elfPointF* three) = 0;
    virtual void End() = 0;
};

namespace
{
elfPointF Lerp(const elfPointF& a, const elfPointF& b, float u)
{
    return elfPointF{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

// The segment from `from` split at the length t: its first part (into first, with the end
// point last) and its second part (into second); false when the segment has no length.
bool SplitSegment(const elfSeg::seg_rec& s, const elfPointF& from, float t, elfPointF* first,
                  elfPointF* second, elfPointF& at)
{
    // Keeps the division below from a length of zero, as two equal neighbouring points would give.
    if (s.length < 1e-5f) return false;
    // For a line this hits the length exactly. For a curve the share of the length is used as the
    // curve parameter, so the cut is approximate.
    const float u = t / s.length;
    if (s.kind == 0)
    {
        at = Lerp(from, s.points[0], u);
        first[0] = at;
        second[0] = s.points[0];
        return true;
    }
    // De Casteljau's construction: both parts lie exactly on the original curve. For the curve
    // (0,0), (0,10), (10,10), (10,0) and u = 0.5, q0 is (0,5), q1 (5,10), q2 (10,5), r0 (2.5,7.5),
    // r1 (7.5,7.5) and the cut (5,7.5).
    const elfPointF q0 = Lerp(from, s.points[0], u), q1 = Lerp(s.points[0], s.points[1], u),
                    q2 = Lerp(s.points[1], s.points[2], u);
    const elfPointF r0 = Lerp(q0, q1, u), r1 = Lerp(q1, q2, u);
    at = Lerp(r0, r1, u);
    first[0] = q0, first[1] = r0, first[2] = at;
    // The second part leaves out its own start; the caller has to begin at the point returned in
    // at.
    second[0] = r1, second[1] = q2, second[2] = s.points[2];
    return true;
}

void AddPiece(elfSeg::Out& out, int kind, const elfPointF& from, const elfPointF* pts)
{
    if (kind == 0)
        out.Line(from, pts[0]);
    else
        out.Bezier(from, pts);
}
} // namespace

int elfSeg::TraceInto(Out& out, float r, int reverse) const
{
    if (!m_bStarted || m_recs.empty() || m_fTotal < 1e-5f) return 0;
    elfPointF cur = m_ptStart, first[3], second[3], at{0, 0};
    float acc = 0;
    if (!reverse)
    {
        // Forward: whole segments up to the cut, then the first part of the one it falls in. With
        // segments of 60 and 40 and r = 0.7 the cut is 70: the first goes in whole, the second is
        // split at 40 - (100 - 70) = 10.
        const float cut = m_fTotal * r;
        out.Begin(m_ptStart);
        for (const seg_rec& s : m_recs)
        {
            acc += s.length;
            if (acc <= cut)
                AddPiece(out, s.kind, cur, s.points);
            else
            {
                if (SplitSegment(s, cur, s.length - (acc - cut), first, second, at))
                    AddPiece(out, s.kind, cur, first);
                break;
            }
            cur = s.kind ? s.points[2] : s.points[0];
        }
        out.End();
        return 1;
    }
    // Reverse: the length to skip before drawing starts. With segments of 60 and 40 and r = 0.25
    // the cut is 75: the first is skipped, the second is split at 40 - (100 - 75) = 15 and its
    // last 25 are drawn.
    const float cut = m_fTotal - m_fTotal * r;
    bool reached = false, begun = false;
    for (const seg_rec& s : m_recs)
    {
        const elfPointF end = s.kind ? s.points[2] : s.points[0];
        if (!reached)
        {
            acc += s.length;
            if (acc >= cut)
            {
                reached = true;
                if (SplitSegment(s, cur, s.length - (acc - cut), first, second, at))
                {
                    out.Begin(at);
                    AddPiece(out, s.kind, at, second);
                    begun = true;
                }
            }
        }
        else
        {
            // Reached without a figure begun when the segment at the cut was too short to split;
            // the figure then starts with the next segment.
            if (!begun) out.Begin(cur);
            begun = true;
            AddPiece(out, s.kind, cur, s.points);
        }
        cur = end;
    }
    // Begin and End must pair up for the Direct2D sink, so no End is sent when no Begin was.
    if (begun) out.End();
    return 1;
}

int elfSeg::Trace(elfSink& sink, float r, int reverse) const
{
    struct SinkOut : Out
    {
        elfSink& s;
        explicit SinkOut(elfSink& sink) : s(sink) {}
        void Begin(const elfPointF& p) override { s.BeginFigure(p); }
        // The sink remembers its current point, so the start of the piece isn't needed.
        void Line(const elfPointF&, const elfPointF& to) override { s.AddLine(to); }
        void Bezier(const elfPointF&, const elfPointF* three) override { s.AddBezier(three); }
        // Ended open, so that the stroke gets no edge from the cut back to the start.
        void End() override { s.EndFigure(0); }
    } out(sink);
    return TraceInto(out, r, reverse);
}

int elfSeg::Trace(eg_graphics::egPath& path, float r, int reverse) const
{
    struct PathOut : Out
    {
        eg_graphics::egPath& p;
        explicit PathOut(eg_graphics::egPath& path) : p(path) {}
        // Nothing to do: GDI+ takes both ends with each piece, and StartFigure is called below.
        void Begin(const elfPointF&) override {}
        void Line(const elfPointF& from, const elfPointF& to) override
        {
            p.AddLine(Gdiplus::PointF(from.x, from.y), Gdiplus::PointF(to.x, to.y));
        }
        void Bezier(const elfPointF& from, const elfPointF* t) override
        {
            p.AddBezier(Gdiplus::PointF(from.x, from.y), Gdiplus::PointF(t[0].x, t[0].y),
                        Gdiplus::PointF(t[1].x, t[1].y), Gdiplus::PointF(t[2].x, t[2].y));
        }
        void End() override {}
    } out(path);
    // TraceInto makes the same test, but it has to pass before StartFigure touches the path.
    if (!m_bStarted || m_recs.empty() || m_fTotal < 1e-5f) return 0;
    // Without a new figure, GDI+ would join this piece to the end of the previous one with a line.
    path.StartFigure();
    return TraceInto(out, r, reverse);
}
