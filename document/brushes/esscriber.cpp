// Lines with decorated ends: binding the caps, drawing and loading the line and its caps, the
// one-off forms, and the dash table.
#include "document/brushes/esscriber.h"

#include "document/core/esrender.h"
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <memory>
#include <vector>

namespace
{
// Strokes a polyline or typed path with a decoration at either end, or hands the same figure to
// scene geometry. A scriber is bound while it is constructed: the caps look at their ends of the
// line and may give back new positions, so points and caps are settled before Draw or Load runs.
// The static forms for a single line or cap do without the object and run the same sequence
// themselves, binding first and drawing or loading after. The dash functions stand apart and serve
// pens from a read-only table.
const BYTE kTypeBezier = 3;

// Copies point by point because GDI+ has its own point class. n becomes the vector's size, so it
// must not be negative.
std::vector<Gdiplus::Point> GdiPoints(const POINT* points, int n)
{
    std::vector<Gdiplus::Point> pts((size_t)n);
    for (int i = 0; i < n; i++) pts[(size_t)i] = Gdiplus::Point(points[i].x, points[i].y);
    return pts;
}

// The line itself, without caps: a typed path, or a polygon or an open polyline.
void StrokeLine(eg_graphics::egGraphics* g, eg_graphics::egPen* pen, const POINT* points, BYTE* types, int n,
                int closed)
{
    std::vector<Gdiplus::Point> pts = GdiPoints(points, n);
    if (types)
    {
        eg_graphics::egPath path;
        path.AddPathLines(pts.data(), types, n);
        // A typed path can hold several figures; this closes all of them, not just the last.
        if (closed) path.CloseAllFigures();
        g->DrawPath(pen, &path);
    }
    else if (closed)
        g->DrawPolygon(pen, pts.data(), n);
    else
        g->DrawLines(pen, pts.data(), n);
}

// The integer point through the matrix.
zPoint Mapped(const zPoint& p, Gdiplus::Matrix* matrix)
{
    if (!matrix) return p;
    Gdiplus::Point q(p.x, p.y);
    matrix->TransformPoints(&q, 1);
    return zPoint(q.X, q.Y);
}
} // namespace

esScriber::esScriber(int width, POINT* points, BYTE* types, UINT count, WORD startCap, WORD endCap, int copyPoints,
                     int scale)
    : m_startCap(width, startCap, scale), m_endCap(width, endCap, scale), m_pTypes(types), m_pPoints(points),
      m_nCount(points ? count : 0)
{
    // Runs in the body because it needs both caps and the point fields initialised. Null points
    // have become a count of 0 by now, which Bind turns away.
    Bind(copyPoints);
}

POINT* esScriber::Writable(int copyPoints)
{
    // The first moved end makes the copy; the second finds m_own filled and gets the same buffer,
    // so the first move is kept.
    if (copyPoints && m_own.empty())
    {
        m_own.assign(m_pPoints, m_pPoints + m_nCount);
        m_pPoints = m_own.data();
    }
    return m_pPoints;
}

void esScriber::Bind(int copyPoints)
{
    if ((!m_startCap.IsValid() && !m_endCap.IsValid()) || m_nCount < 2) return;
    POINT* p = m_pPoints;
    POINT out[4];
    // A flagged Bezier type (with 0x80) is bound as a straight end.
    if (m_pTypes && m_nCount >= 4 && m_pTypes[1] == kTypeBezier)
    {
        // The cap sees the first curve from the tip inwards. On 3 it has replaced the tip and both
        // control points; p[3] stays, because a following segment starts there.
        const int r = m_startCap.BindingBezier(p[0], p[1], p[2], p[3], out);
        if (r == 3)
        {
            p = Writable(copyPoints);
            p[0] = out[0];
            p[1] = out[1];
            p[2] = out[2];
        }
    }
    else if (m_startCap.BindingLine(p[1], p[0], out[0]) == 2)
    {
        p = Writable(copyPoints);
        p[0] = out[0];
    }
    // p may already be the copy here, so the end cap measures against the moved start: with 2
    // points, p[n - 1] is the point just written.
    const UINT n = m_nCount - 1;
    if (m_pTypes && n >= 3 && m_pTypes[n] == kTypeBezier)
    {
        // Passed in reverse, tip first, so that the end is handled like a start. With 7 points n
        // is 6 and the curve is 6, 5, 4, 3; point 3 also ends the curve before and is left alone.
        const int r = m_endCap.BindingBezier(p[n], p[n - 1], p[n - 2], p[n - 3], out);
        if (r == 3)
        {
            p = Writable(copyPoints);
            p[n] = out[0];
            p[n - 1] = out[1];
            p[n - 2] = out[2];
        }
    }
    else if (m_endCap.BindingLine(p[n - 1], p[n], out[0]) == 2)
    {
        p = Writable(copyPoints);
        p[n] = out[0];
    }
}

void esScriber::Draw(esRender* render, eg_graphics::egPen* pen, int closed)
{
    if (!render || !pen || m_nCount < 2) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    StrokeLine(g, pen, m_pPoints, m_pTypes, (int)m_nCount, closed);
    // The caps follow the line so that they lie on top of it. Bind has already placed them.
    m_startCap.Draw(render, pen);
    m_endCap.Draw(render, pen);
}

void esScriber::Load(elfPathGeometry* geometry, int closed)
{
    if (!geometry || m_nCount == 0) return;
    if (m_pTypes)
        geometry->AddPathEx(m_pPoints, m_pTypes, (int)m_nCount, closed);
    else if (closed)
        geometry->AddPolygon(m_pPoints, (int)m_nCount);
    else
        geometry->AddExLines(m_pPoints, (int)m_nCount);
    m_startCap.Load(geometry);
    m_endCap.Load(geometry);
}

void esScriber::DrawTypedLines(esRender* render, eg_graphics::egPen* pen, POINT* points, BYTE* types, int count,
                               WORD startCap, WORD endCap, int copyPoints, int scale)
{
    if (!render || !pen || !points || count < 2) return;
    // Returns before a scriber exists, so the caller's points stay unmoved here even with
    // copyPoints at 0.
    if (render->IsObserveMode())
    {
        if (eg_graphics::egGraphics* g = render->GetGraphics(0)) StrokeLine(g, pen, points, types, count, 0);
        return;
    }
    // The caps get the pen's width cut to a whole number; the line is stroked with the pen itself.
    esScriber scriber((int)pen->GetWidth(), points, types, (UINT)count, startCap, endCap, copyPoints, scale);
    scriber.Draw(render, pen, 0);
}

void esScriber::DrawLine(esRender* render, eg_graphics::egPen* pen, const POINT& from, const POINT& to,
                         WORD startCap, WORD endCap, int scale)
{
    if (!render || !pen) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    // The low byte alone decides: a code of 0x0200 counts as no cap.
    if (((startCap & 0xFF) == 0 && (endCap & 0xFF) == 0) || render->IsObserveMode())
    {
        g->DrawLine(pen, Gdiplus::Point(from.x, from.y), Gdiplus::Point(to.x, to.y));
        return;
    }
    esLineCap start(pen, startCap, scale), end(pen, endCap, scale);
    // Starting from the true ends keeps an end in place when its cap writes no position. Both caps
    // measure against from and to as given, so neither sees the other's move, unlike in Bind.
    POINT s = from, e = to;
    start.BindingLine(to, from, s);
    end.BindingLine(from, to, e);
    g->DrawLine(pen, Gdiplus::Point(s.x, s.y), Gdiplus::Point(e.x, e.y));
    start.Draw(render, pen);
    end.Draw(render, pen);
}

void esScriber::LoadLine(elfPathGeometry* geometry, int width, const POINT& from, const POINT& to, WORD startCap,
                         WORD endCap, int scale)
{
    if (!geometry) return;
    if ((startCap & 0xFF) == 0 && (endCap & 0xFF) == 0)
    {
        geometry->AddExLine(from.x, from.y, to.x, to.y);
        return;
    }
    esLineCap start(width, startCap, scale), end(width, endCap, scale);
    POINT s = from, e = to;
    start.BindingLine(to, from, s);
    end.BindingLine(from, to, e);
    geometry->AddExLine(s.x, s.y, e.x, e.y);
    start.Load(geometry);
    end.Load(geometry);
}

void esScriber::DrawCap(esRender* render, eg_graphics::egPen* pen, zPoint from, zPoint to, WORD cap, int scale,
                        Gdiplus::Matrix* matrix)
{
    // Equal points would leave the cap without a direction.
    if (!render || !pen || (cap & 0xFF) == 0 || from == to) return;
    const zPoint a = Mapped(from, matrix), b = Mapped(to, matrix);
    esLineCap head(pen, cap, scale);
    POINT unused;
    // Called for its effect on the cap, which learns its place and direction here. It must come
    // before Draw, which is given neither point; the shortened end goes unused because no line is
    // drawn.
    head.BindingLine(a, b, unused);
    head.Draw(render, pen);
}

void esScriber::LoadCap(elfPathGeometry* geometry, int width, zPoint from, zPoint to, WORD cap, int scale,
                        Gdiplus::Matrix* matrix)
{
    if (!geometry || (cap & 0xFF) == 0 || from == to) return;
    const zPoint a = Mapped(from, matrix), b = Mapped(to, matrix);
    esLineCap head(width, cap, scale);
    POINT unused;
    // Places the cap for Load, as in DrawCap.
    head.BindingLine(a, b, unused);
    head.Load(geometry);
}

void esScriber::DrawSampleLine(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, zPoint from, zPoint to,
                               WORD startCap, WORD endCap)
{
    if (!graphics || !pen) return;
    const int width = (int)pen->GetWidth();
    esLineCap start(width, startCap, 200), end(width, endCap, 200);
    // The end is measured from the start as it was moved.
    const int bound = start.BindingLine(to, from, from) | end.BindingLine(from, to, to);
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics->DrawLine(pen, Gdiplus::Point(from.x, from.y), Gdiplus::Point(to.x, to.y));
    // Zero from both calls means no cap was bound, so the plain line is the whole sample.
    if (!bound) return;
    // The clone keeps the caller's pen as it was, and its solid style keeps a dashed pen from
    // breaking up the caps.
    std::unique_ptr<Gdiplus::Pen> capPen(pen->Clone());
    capPen->SetDashStyle(Gdiplus::DashStyleSolid);
    capPen->SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);
    capPen->SetMiterLimit(capPen->GetWidth() / 30);
    capPen->SetLineJoin(Gdiplus::LineJoinMiter);
    start.Draw(graphics, capPen.get());
    end.Draw(graphics, capPen.get());
}

int esScriber::GetPointerLen(int)
{
    return 1200;
}

const float* esScriber::GetPenDash(int style, int& count)
{
    // Rows padded to six values; the length of each style comes from its row number.
    static const float patterns[14][6] = {
        {1, 2},           {1, 4},
        {4, 3},           {8, 3.3f},
        {12, 3.6f},       {16, 4},
        {10, 3, 2, 3},    {20, 3.5f, 2.5f, 3.5f},
        {40, 4, 3, 4},    {80, 4.5f, 3.5f, 4.5f},
        {160, 5, 4, 5},   {20, 3, 2, 3, 2, 3},
        {40, 4, 3, 4, 3, 4}, {80, 5, 4, 5, 4, 5},
    };
    if (style < 1 || style > 14)
    {
        count = 0;
        return nullptr;
    }
    // The count hides the zeros that fill short rows. Style 8 reads row 7 and gives 4 values: 20,
    // 3.5, 2.5, 3.5.
    count = style <= 6 ? 2 : style <= 11 ? 4 : 6;
    return patterns[style - 1];
}

void esScriber::SetPenDash(eg_graphics::egPen* pen, int style)
{
    if (!pen) return;
    int count = 0;
    // A null pattern leads to the solid branch, which also removes a dash set earlier on the same
    // pen.
    const float* pattern = GetPenDash(style, count);
    if (pattern)
        pen->SetDashPattern(pattern, count);
    else
        pen->SetDashStyle(Gdiplus::DashStyleSolid);
}
