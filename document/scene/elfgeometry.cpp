// Geometry contents: the record's writers, its bounded playback into Direct2D and GDI+ paths,
// the simple shapes, the hit test and the trace effect.
#include "base/znocopy.h"
#include "document/scene/elfgeometry.h"

#include "document/core/espainter.h"
#include "document/core/esbezierarc.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfframe.h"
#include "document/scene/elfpage.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace
{
// Points as the record's floats. Short runs (a frame's clip outlines, written on every render)
// stay in the object; only long ones take a block.
class GeomPointsF
{
public:
    GeomPointsF(const POINT* points, int n) : GeomPointsF(n)
    {
        for (int i = 0; i < m_n; i++)
            m_p[i] = elfPointF{(float)points[i].x, (float)points[i].y};
    }
    GeomPointsF(const Gdiplus::PointF* points, int n) : GeomPointsF(n)
    {
        for (int i = 0; i < m_n; i++)
            m_p[i] = elfPointF{points[i].X, points[i].Y};
    }
    // x and y in pairs.
    GeomPointsF(const float* xy, int n) : GeomPointsF(n)
    {
        for (int i = 0; i < m_n; i++)
            m_p[i] = elfPointF{xy[2 * i], xy[2 * i + 1]};
    }
    Z_NO_COPY(GeomPointsF);
    const elfPointF* data() const { return m_p; }
    const elfPointF& operator[](size_t i) const { return m_p[i]; }

private:
    explicit GeomPointsF(int n) : m_n(n > 0 ? n : 0)
    {
        if (m_n > kInline) m_heap.resize((size_t)m_n);
        m_p = m_n > kInline ? m_heap.data() : m_inline;
    }
    static const int kInline = 64;
    int m_n;
    elfPointF m_inline[kInline];
    std::vector<elfPointF> m_heap;
    elfPointF* m_p;
};

// Counts are 16 bits in the record: longer runs are written as several.
const int kGeomMaxRun = 0xFFFF;
} // namespace

// ---------------------------------------------------------------- buffer content

int elfBufferContent::OnLoad(elfPage*)
{
    if (m_buffer.GetLastCode() != 0 || m_buffer.GetLength() == 0) m_buffer.Push(0);
    return m_buffer.GetLength() > 1 ? 1 : 0;
}

// ---------------------------------------------------------------- hit test

void elfGeometry::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD)
{
    ID2D1Geometry* geometry = m_geometry.GetGeometry();
    if (!m_byMode || !opacity || !geometry) return;
    try
    {
        const D2D1_POINT_2F p{(float)tag.point.x, (float)tag.point.y};
        BOOL inside = FALSE;
        HRESULT hr;
        if (m_byMode & 0x02)
            hr = geometry->FillContainsPoint(p, &m, tag.fTolerance, &inside);
        else if (m_byMode & 0x01)
            hr = geometry->StrokeContainsPoint(p, 500.0f, nullptr, &m, tag.fTolerance, &inside);
        else
            return;
        if (hr >= 0 && inside) tag.SetItem(this, 0);
    }
    catch (...)
    {
    }
}

// ---------------------------------------------------------------- simple geometry

void elfSimpleGeometry::AddRectangle(const RECT* rect)
{
    if (!rect) return;
    m_buffer.Push(graph_rectangle);
    m_buffer.AddRectF(rect);
}

void elfSimpleGeometry::AddEllipse(const RECT* rect)
{
    if (!rect) return;
    m_buffer.Push(graph_ellipse);
    m_buffer.AddRectF(rect);
}

void elfSimpleGeometry::AddRoundRect(const RECT* rect, LONG radius)
{
    if (!rect) return;
    m_buffer.Push(graph_roundrect);
    m_buffer.AddInt((int)radius);
    m_buffer.AddRectF(rect);
}

BYTE elfSimpleGeometry::FirstFigure(int& radius, D2D_RECT_F& rect) const
{
    elfRecordReader in(m_buffer.GetData(), m_buffer.GetLength());
    BYTE code = 0;
    radius = 0;
    if (!in.Byte(code)) return 0;
    if (code < graph_rectangle || code > graph_roundrect) return 0;
    if (code == graph_roundrect && !in.Int(radius)) return 0;
    if (!in.Float(rect.left) || !in.Float(rect.top) || !in.Float(rect.right) || !in.Float(rect.bottom))
        return 0;
    return code;
}

std::vector<RECT> elfSimpleGeometry::GetRects() const
{
    std::vector<RECT> out;
    elfRecordReader in(m_buffer.GetData(), m_buffer.GetLength());
    BYTE code = 0;
    while (in.Byte(code) && code >= graph_rectangle && code <= graph_roundrect)
    {
        int radius = 0;
        float f[4];
        if (code == graph_roundrect && !in.Int(radius)) break;
        if (!in.Float(f[0]) || !in.Float(f[1]) || !in.Float(f[2]) || !in.Float(f[3])) break;
        if (code != graph_rectangle) continue;
        // A damaged record's sides may be no number or beyond the pixel range: such a box is
        // skipped, a far one held at the range's end.
        if (!std::isfinite(f[0]) || !std::isfinite(f[1]) || !std::isfinite(f[2]) || !std::isfinite(f[3])) continue;
        const auto side = [](float v) { return (LONG)std::clamp<double>(v, INT_MIN, INT_MAX); };
        out.push_back(RECT{side(f[0]), side(f[1]), side(f[2]), side(f[3])});
    }
    return out;
}

void elfSimpleGeometry::CreateGeomrtry(D2DDevice* device)
{
    if (m_geometry.IsValid() || !m_buffer.GetLength() || !device) return;
    int radius = 0;
    D2D_RECT_F r{};
    switch (FirstFigure(radius, r))
    {
    case graph_rectangle:
        m_geometry.CreateRectGeometry(device, r);
        break;
    case graph_ellipse:
        m_geometry.CreateEllipseGeometry(device, r);
        break;
    case graph_roundrect:
        m_geometry.CreateRoundRectGeometry(device, r, (float)radius, (float)radius);
        break;
    default:
        break;
    }
}

void elfSimpleGeometry::Render(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                               DWORD replacement)
{
    if (!target || !sources) return;
    if (!m_geometry.IsValid()) CreateGeomrtry(target->GetDevice());
    ID2D1Geometry* geometry = m_geometry.GetGeometry();
    ID2D1RenderTarget* rt = target->GetRenderTarget();
    if (!geometry || !rt) return;
    try
    {
        if ((m_byMode & 0x02) && sources->pFill && sources->pFill->CheckColor(opacity, replacement))
            rt->FillGeometry(geometry, sources->pFill->GetBrush(), nullptr);
        if ((m_byMode & 0x01) && sources->pStroke && sources->pStroke->CheckColor(opacity, replacement))
            rt->DrawGeometry(geometry, sources->pStroke->GetBrush(), sources->fPenWidth,
                             sources->GetStrokeStyle());
    }
    catch (...)
    {
    }
}

void elfSimpleGeometry::Render(elfPage*, esPainter* painter, GDIP_SOURCES* sources, DWORD, DWORD)
{
    if (!m_buffer.GetLength() || !painter || !sources) return;
    eg_graphics::egPen* pen = (m_byMode & 0x01) ? sources->pPen : nullptr;
    eg_graphics::egBrush* brush = (m_byMode & 0x02) ? sources->pBrush : nullptr;
    if (!pen && !brush) return;
    int radius = 0;
    D2D_RECT_F r{};
    const BYTE code = FirstFigure(radius, r);
    if (!code) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(0);
    if (!g) return;
    const float w = r.right - r.left, h = r.bottom - r.top;
    if (code == graph_rectangle)
    {
        if (brush) g->FillRectangle(brush, r.left, r.top, w, h);
        if (pen) g->DrawRectangle(pen, r.left, r.top, w, h);
    }
    else if (code == graph_ellipse)
    {
        if (brush) g->FillEllipse(brush, r.left, r.top, w, h);
        if (pen) g->DrawEllipse(pen, r.left, r.top, w, h);
    }
    else
    {
        if (brush)
            g->FillRoundRect(brush, zRect((int)r.left, (int)r.top, (int)r.right, (int)r.bottom), radius);
        if (pen) g->DrawRoundRect(pen, r.left, r.top, w, h, (float)radius);
    }
}

// ---------------------------------------------------------------- sink

elfSink::elfSink(ID2D1GeometrySink* sink, D2D1_FILL_MODE mode, elfCapBox* caps) : m_pSink(sink), m_pCaps(caps)
{
    m_pSink->SetFillMode(mode);
    if (m_pCaps) m_pCaps->RemoveAll();
}

void elfSink::AddLines(const elfPointF* p, UINT32 n)
{
    for (UINT32 i = 0; i < n; i++)
        AddLine(p[i]);
}

void elfSink::AddBezier(const elfPointF* three)
{
    m_pSink->AddBezier(D2D1_BEZIER_SEGMENT{D2D1_POINT_2F{three[0].x, three[0].y},
                                           D2D1_POINT_2F{three[1].x, three[1].y},
                                           D2D1_POINT_2F{three[2].x, three[2].y}});
}

void elfSink::AddBeziers(const elfPointF* points, UINT32 n)
{
    for (UINT32 i = 0; i < n; i++)
        AddBezier(points + 3 * i);
}

// ---------------------------------------------------------------- path writers

void elfPathGeometry::PushPointF(float x, float y)
{
    const elfPointF p{x, y};
    m_buffer.AddPointsF(&p.x, 1);
}

void elfPathGeometry::StartIfNeeded(float x, float y)
{
    if (!IsBegining()) return;
    m_buffer.Push(graph_start);
    PushPointF(x, y);
}

namespace
{
// count segments of each points apiece after the start point p[0] of a figure already started,
// in runs of at most kGeomMaxRun: a lone segment under its single code, a longer run under its
// many code with its count.
void GeomWriteRuns(elfBuffer& b, const elfPointF* p, int count, int each, BYTE single, BYTE many)
{
    for (int at = 0; at < count;)
    {
        const int run = std::min(count - at, kGeomMaxRun);
        b.Push(run == 1 ? single : many);
        if (run > 1) b.AddWord((WORD)run);
        b.AddPointsF(&p[1 + each * at].x, each * run);
        at += run;
    }
}

// Lines from the current point through points[1..n-1] of a figure already started.
void GeomWriteLines(elfBuffer& b, const elfPointF* p, int n)
{
    GeomWriteRuns(b, p, n - 1, 1, elfPathGeometry::graph_line, elfPathGeometry::graph_lines);
}

// k curves after the start point p[0] of a figure already started.
void GeomWriteBeziers(elfBuffer& b, const elfPointF* p, int k)
{
    GeomWriteRuns(b, p, k, 3, elfPathGeometry::graph_bezier, elfPathGeometry::graph_beziers);
}
} // namespace

void elfPathGeometry::AddExLine(zPoint a, zPoint b)
{
    AddExLine(a.x, a.y, b.x, b.y);
}

void elfPathGeometry::AddExLine(LONG x1, LONG y1, LONG x2, LONG y2)
{
    AddLine(x1, y1, x2, y2);
    m_buffer.Push(graph_opend);
}

void elfPathGeometry::AddLine(LONG x1, LONG y1, LONG x2, LONG y2)
{
    StartIfNeeded((float)x1, (float)y1);
    m_buffer.Push(graph_line);
    PushPointF((float)x2, (float)y2);
}

template <class Point> void elfPathGeometry::WriteLines(const Point* points, int n)
{
    const GeomPointsF p(points, n);
    StartIfNeeded(p[0].x, p[0].y);
    GeomWriteLines(m_buffer, p.data(), n);
}

void elfPathGeometry::AddExLines(const POINT* points, int n)
{
    if (!points || n <= 0) return;
    WriteLines(points, n);
    m_buffer.Push(graph_opend);
}

void elfPathGeometry::AddExLinesF(const Gdiplus::PointF* points, int n)
{
    if (!points || n <= 0) return;
    WriteLines(points, n);
    m_buffer.Push(graph_opend);
}

void elfPathGeometry::AddExLinesF(const float* xy, int n)
{
    if (!xy || n <= 0) return;
    WriteLines(xy, n);
    m_buffer.Push(graph_opend);
}

void elfPathGeometry::AddLines(const POINT* points, int n)
{
    if (!points || n <= 0) return;
    WriteLines(points, n);
}

void elfPathGeometry::AddPolygon(const POINT* points, int n)
{
    if (!points || n <= 0) return;
    WriteLines(points, n);
    m_buffer.Push(graph_close);
}

void elfPathGeometry::AddExBezier(LONG x0, LONG y0, LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3)
{
    const POINT p[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    AddExBeziers(p, 4);
}

template <class Point> void elfPathGeometry::WriteBeziers(const Point* points, int n, int end)
{
    if (!points || n / 3 == 0) return;
    const GeomPointsF p(points, n / 3 * 3 + 1);
    StartIfNeeded(p[0].x, p[0].y);
    GeomWriteBeziers(m_buffer, p.data(), n / 3);
    if (end) m_buffer.Push(graph_opend);
}

void elfPathGeometry::AddExBeziers(const POINT* points, int n)
{
    WriteBeziers(points, n, 1);
}

void elfPathGeometry::AddExBeziersF(const Gdiplus::PointF* points, int n)
{
    WriteBeziers(points, n, 1);
}

void elfPathGeometry::AddBeziers(const POINT* points, int n)
{
    WriteBeziers(points, n, 0);
}

void elfPathGeometry::AddBeziers(const Gdiplus::PointF* points, int n)
{
    WriteBeziers(points, n, 0);
}

void elfPathGeometry::AddRectangle(const RECT* r)
{
    if (!r) return;
    const POINT p[5] = {{r->left, r->top},
                        {r->right, r->top},
                        {r->right, r->bottom},
                        {r->left, r->bottom},
                        {r->left, r->top}};
    AddExLines(p, 5);
}

void elfPathGeometry::AddRectangle(LONG x, LONG y, LONG w, LONG h)
{
    const RECT r{x, y, x + w, y + h};
    AddRectangle(&r);
}

void elfPathGeometry::WriteArc(POINT centre, double start, double end, int rx, int ry, int pie)
{
    const esBezierArc arc(centre, start, end, 1);
    std::vector<POINT> pts((size_t)arc.GetPtCount());
    if (!arc.GetPts(pts.data(), (int)pts.size(), rx, ry)) return;
    if (!pie)
    {
        AddExBeziers(pts.data(), (int)pts.size());
        return;
    }
    AddBeziers(pts.data(), (int)pts.size());
    const POINT spokes[3] = {pts.back(), centre, pts.front()};
    AddLines(spokes, 3);
    EndGeometry(1);
}

void elfPathGeometry::AddEllipse(const RECT* r)
{
    if (!r) return;
    const POINT c{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    WriteArc(c, 0, 0, (int)((r->right - r->left) / 2), (int)((r->bottom - r->top) / 2), 0);
}

void elfPathGeometry::AddEllipse(LONG x, LONG y, LONG w, LONG h)
{
    if (w <= 20 || h <= 20) return;
    WriteArc(POINT{x + w / 2, y + h / 2}, 0, 0, (int)(w / 2), (int)(h / 2), 0);
}

void elfPathGeometry::AddEllipse(zPoint centre, LONG r)
{
    if (r <= 10) return;
    WriteArc(POINT{centre.x, centre.y}, 0, 0, (int)r, (int)r, 0);
}

void elfPathGeometry::AddPie(const RECT* r, float start, float end)
{
    if (!r) return;
    const POINT c{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    WriteArc(c, start, end, (int)(c.x - r->left), (int)(c.y - r->top), 1);
}

void elfPathGeometry::AddPath(const POINT* p, const BYTE* types, int n)
{
    if (!p || !types || n <= 0) return;
    WriteTyped(p, types, n, false, 0);
}

void elfPathGeometry::AddPath(eg_graphics::egPath* path)
{
    const int n = path ? path->GetPointCount() : 0;
    if (n < 2) return;
    std::vector<Gdiplus::Point> points((size_t)n);
    std::vector<BYTE> types((size_t)n);
    if (!path->GetPathPoints(points.data(), n) || !path->GetPathTypes(types.data(), n)) return;
    auto at = [&](int i) { PushPointF((float)points[(size_t)i].X, (float)points[(size_t)i].Y); };
    int open = 0;
    for (int i = 0; i < n; i++)
    {
        const int type = types[(size_t)i] & 0x0F;
        if (type == 0)
        {
            if (open) m_buffer.Push((types[(size_t)i - 1] & 0x80) ? graph_close : graph_opend);
            m_buffer.Push(graph_start);
            at(i);
            open = 1;
        }
        else if (type == 1)
        {
            m_buffer.Push(graph_line);
            at(i);
        }
        else if (type == 3 && i + 2 < n)
        {
            m_buffer.Push(graph_bezier);
            for (int k = 0; k < 3; k++) at(i + k);
            i += 2;
        }
    }
    m_buffer.Push((types[(size_t)n - 1] & 0x80) ? graph_close : graph_opend);
}

void elfPathGeometry::AddPathEx(const POINT* p, const BYTE* types, int n, int close)
{
    if (!p || !types || n <= 0) return;
    WriteTyped(p, types, n, true, close);
    if (!IsBegining()) EndGeometry(close);
}

void elfPathGeometry::WriteTyped(const POINT* p, const BYTE* types, int n, bool endFigures, int close)
{
    for (int i = 0; i < n; i++)
    {
        const int type = types[i] & 0x07;
        if (type == 0)
        {
            if (!IsBegining())
            {
                if (!endFigures) continue;
                EndGeometry(close);
            }
            StartIfNeeded(p[i]);
        }
        else if (type == 1)
        {
            m_buffer.Push(graph_line);
            PushPointF((float)p[i].x, (float)p[i].y);
        }
        else if (type == 3 && i + 2 < n)
        {
            m_buffer.Push(graph_bezier);
            m_buffer.AddPoints(p + i, 3);
            i += 2;
        }
    }
}

void elfPathGeometry::EndGeometry(int close)
{
    m_buffer.Push(close ? graph_close : graph_opend);
}

void elfPathGeometry::AddCap(WORD kind, const POINT* points, int n)
{
    if (!points || n <= 0) return;
    if (n > 255) n = 255;
    m_buffer.Push(graph_cap);
    m_buffer.AddWord(kind);
    m_buffer.PushByte((BYTE)n);
    m_buffer.AddPoints(points, n);
}

int elfPathGeometry::EqualPath(const elfPathGeometry* other) const
{
    return other && m_buffer.IsEqual(other->m_buffer) ? 1 : 0;
}

void elfPathGeometry::Reset()
{
    m_byMode = 0;
    m_buffer.Truncate(0);
    m_geometry.Destroy();
    m_caps.RemoveAll();
}
