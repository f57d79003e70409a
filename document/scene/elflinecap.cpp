// Line caps: their device geometries and their drawing in both paths.
#include "document/scene/elflinecap.h"

#include "document/core/espainter.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dvalues.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
D2D1_POINT_2F CapPoint(const elfPointF& p)
{
    return D2D1_POINT_2F{p.x, p.y};
}

// GDI+ wants one contiguous array of its own point type, so the points are converted for each
// drawing.
std::vector<Gdiplus::PointF> CapGdiPoints(const std::vector<elfPointF>& points)
{
    std::vector<Gdiplus::PointF> out;
    out.reserve(points.size());
    for (const elfPointF& p : points)
        out.emplace_back(p.x, p.y);
    return out;
}
} // namespace

elfLineCap::elfLineCap(WORD kind, const elfPointF* points, int count) : m_wKind(kind)
{
    // A null array or a count of 0 or less leaves the cap empty, and an empty cap gets no geometry
    // and draws nothing.
    if (points && count > 0) m_points.assign(points, points + count);
}

// Kinds outside the table draw as a polyline (Direct2D) or a filled polygon (GDI+).
int elfLineCap::Shape() const
{
    // The flags lie above the low byte, so they must be masked off first: kind 0x4103 has shape 3.
    const int shape = m_wKind & 0xFF;
    return shape >= kBeziers && shape <= kSegments ? shape : 0;
}

void elfLineCap::CreateGeometry(D2DDevice* device)
{
    // A valid geometry is kept, so repeated calls cost nothing.
    if (m_points.empty() || !device || m_geometry.IsValid()) return;
    const int shape = Shape();
    if (shape == kEllipse)
    {
        // The two points are opposite corners of the bounding box, not a centre and a radius.
        if (m_points.size() < 2) return;
        m_geometry.CreateEllipseGeometry(
            device, D2D_RECT_F{m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y});
        return;
    }
    ID2D1GeometrySink* sink = m_geometry.BeginPath(device);
    if (!sink) return;
    const size_t n = m_points.size();
    if (shape == kSegments)
    {
        // Points are used in pairs. With five points two segments are made and the last point is
        // ignored.
        for (size_t i = 0; i + 1 < n; i += 2)
        {
            sink->BeginFigure(CapPoint(m_points[i]), D2D1_FIGURE_BEGIN_HOLLOW);
            sink->AddLine(CapPoint(m_points[i + 1]));
            sink->EndFigure(D2D1_FIGURE_END_OPEN);
        }
    }
    else if (shape == kBeziers)
    {
        sink->BeginFigure(CapPoint(m_points[0]), D2D1_FIGURE_BEGIN_HOLLOW);
        // After the start point each curve takes three points. Eight points give two curves, from
        // points 1 to 3 and 4 to 6, and point 7 is left out.
        for (size_t i = 1; i + 2 < n; i += 3)
            sink->AddBezier(D2D1_BEZIER_SEGMENT{CapPoint(m_points[i]), CapPoint(m_points[i + 1]),
                                                CapPoint(m_points[i + 2])});
        sink->EndFigure(D2D1_FIGURE_END_OPEN);
    }
    else
    {
        // Filled shapes are also closed, so their outline includes the edge from the last point
        // back to the first.
        const bool filled = shape == kSolid || shape == kPolygon;
        sink->BeginFigure(CapPoint(m_points[0]),
                          filled ? D2D1_FIGURE_BEGIN_FILLED : D2D1_FIGURE_BEGIN_HOLLOW);
        for (size_t i = 1; i < n; i++)
            sink->AddLine(CapPoint(m_points[i]));
        sink->EndFigure(filled ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    }
    m_geometry.EndPath(sink);
}

// Draws only what CreateGeometry has made; a cap without a geometry is skipped.
void elfLineCap::Render(elfPage* page, D2DRenderTarget* target, D2D_SOURCES* sources)
{
    ID2D1RenderTarget* rt = target ? target->GetRenderTarget() : nullptr;
    ID2D1Brush* stroke = sources && sources->pStroke ? sources->pStroke->GetBrush() : nullptr;
    ID2D1Geometry* geometry = m_geometry.GetGeometry();
    // A stroke brush can only have come from a non-null sources, so sources is used below without
    // another test.
    if (!rt || !stroke || !geometry) return;
    const int shape = Shape();
    // A solid cap has no outline, so it returns before the width is worked out and kThin does not
    // affect it.
    if (shape == kSolid)
    {
        rt->FillGeometry(geometry, stroke, nullptr);
        return;
    }
    float width = sources->fPenWidth;
    if (m_wKind & kThin) width *= 0.65f;
    if (shape == kPolygon || shape == kEllipse)
    {
        if (m_wKind & kPenFill)
            rt->FillGeometry(geometry, stroke, nullptr);
        else if (D2DSolidBrush* fill = target->GetSolideBrush(); fill && fill->GetBrush())
        {
            // The target's solid brush is shared with other drawing code, so its colour must be
            // set before each use. Without a page the fill is opaque white.
            fill->SetColor(D2DColorF(page ? page->toARGB(0xFF02) : 0xFFFFFFFF));
            rt->FillGeometry(geometry, fill->GetBrush(), nullptr);
        }
    }
    // The outline follows the fill so that the fill cannot cover its inner half. The null stroke
    // style keeps it free of dashes.
    rt->DrawGeometry(geometry, stroke, width, nullptr);
}

void elfLineCap::Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources)
{
    if (!sources || !sources->pPen || !painter || m_points.empty()) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(3);
    if (!g) return;
    Gdiplus::Color penColour;
    sources->pPen->GetColor(&penColour);
    const std::vector<Gdiplus::PointF> pts = CapGdiPoints(m_points);
    const int n = (int)pts.size();
    const int shape = Shape();
    if (shape == kSolid)
    {
        eg_graphics::egSolidBrush brush(penColour);
        g->FillPolygon(&brush, pts.data(), n, Gdiplus::FillModeAlternate);
        return;
    }
    // The changes below go to a copy, so the pass's own pen keeps its dashes, caps and width for
    // later drawing.
    eg_graphics::egPen pen(sources->pPen);
    pen.SetDashStyle(Gdiplus::DashStyleSolid);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetAignment(Gdiplus::PenAlignmentCenter);
    if (m_wKind & kThin) pen.SetWidth(pen.GetWidth() * 0.65f);
    const DWORD fillColour =
        (m_wKind & kPenFill) ? penColour.GetValue() : (page ? page->toARGB(0xFF02) : 0xFFFFFFFF);
    switch (shape)
    {
    case kBeziers:
        // DrawBeziers needs one point plus a multiple of three, so spare points are cut off: eight
        // points are passed as seven.
        if (n >= 4) g->DrawBeziers(&pen, pts.data(), 1 + (n - 1) / 3 * 3);
        break;
    case kPolyline:
        g->DrawLines(&pen, pts.data(), n);
        break;
    case kEllipse:
        if (n >= 2)
        {
            eg_graphics::egSolidBrush brush{Gdiplus::Color(fillColour)};
            // GDI+ takes a corner and a size where Direct2D takes two corners, so the second point
            // is turned into width and height.
            const float w = pts[1].X - pts[0].X, h = pts[1].Y - pts[0].Y;
            g->FillEllipse(&brush, pts[0].X, pts[0].Y, w, h);
            g->DrawEllipse(&pen, pts[0].X, pts[0].Y, w, h);
        }
        break;
    case kSegments:
        for (int i = 0; i + 1 < n; i += 2)
            g->DrawLine(&pen, pts[(size_t)i], pts[(size_t)i + 1]);
        break;
    // Takes kPolygon and also shape 0, the answer for kinds outside the table.
    default:
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(fillColour)};
        g->FillPolygon(&brush, pts.data(), n, Gdiplus::FillModeAlternate);
        g->DrawPolygon(&pen, pts.data(), n);
        break;
    }
    }
}

// Must run before the Direct2D Render, which needs the geometries. The GDI+ Render works from the
// points and does not depend on it.
void elfCapBox::CreateGeometry(D2DDevice* device)
{
    for (auto& cap : m_caps)
        cap->CreateGeometry(device);
}

void elfCapBox::Render(elfPage* page, D2DRenderTarget* target, D2D_SOURCES* sources)
{
    for (auto& cap : m_caps)
        cap->Render(page, target, sources);
}

void elfCapBox::Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources)
{
    for (auto& cap : m_caps)
        cap->Render(page, painter, sources);
}
