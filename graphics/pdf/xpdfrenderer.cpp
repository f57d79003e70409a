// Drawing of one page as PDF content-stream operators.
#include "graphics/pdf/xpdfrenderer.h"

#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/render/xcolor.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"

#include <cmath>
#include <vector>

namespace eg_pdf
{
using namespace eg_gi;

// The content points back to this renderer until Close or the destructor clears it; with a null
// content the operators still collect for GetOperators.
XPdfRenderer::XPdfRenderer(pdfPage* page, pdfContent* content) : m_pPage(page), m_pContent(content)
{
    if (m_pContent) m_pContent->SetRenderer(this);
}

XPdfRenderer::~XPdfRenderer()
{
    // Another renderer may have registered with the same content since, and its pointer must
    // survive this one. After Close m_pContent is null and nothing is undone twice.
    if (m_pContent && m_pContent->GetRenderer() == this) m_pContent->SetRenderer(nullptr);
}

void XPdfRenderer::Close()
{
    if (!m_pContent) return;
    m_pContent->SetContentData(m_ops.GetBuffer(), m_ops.GetLength());
    m_pContent->SetRenderer(nullptr);
    m_pContent = nullptr;
}

void XPdfRenderer::WritePoint(double x, double y, const char* op)
{
    double px, py;
    m_transform.apply(x, y, &px, &py);
    // PDF counts y from the bottom of the page, so y is turned over after the transform: on a page
    // 800 points high a transformed y of 100 is written as 700.
    double height = m_pPage ? m_pPage->GetHeight().Point() : 0;
    m_ops.AppendReal(px, 3, " ");
    m_ops.AppendReal(height - py, 3, " ");
    m_ops.AppendString(op);
    m_ops.AppendChar('\n');
}

int XPdfRenderer::WriteOutline(const Gdiplus::GraphicsPath* path)
{
    if (!path) return 0;
    const std::vector<Gdiplus::PointF>& points = path->Points();
    const std::vector<BYTE>& types = path->Types();
    size_t n = std::min(points.size(), types.size());
    if (n == 0) return 0;
    for (size_t i = 0; i < n; i++)
    {
        BYTE type = types[i] & Gdiplus::PathPointTypePathTypeMask;
        // A PDF path has to open with a move, so the first point gets one whatever its type says.
        if (type == Gdiplus::PathPointTypeStart || i == 0)
        {
            WritePoint(points[i].X, points[i].Y, "m");
        }
        else if (type == Gdiplus::PathPointTypeBezier && i + 2 < n)
        {
            for (int k = 0; k < 3; k++)
            {
                double px, py;
                m_transform.apply(points[i + k].X, points[i + k].Y, &px, &py);
                m_ops.AppendReal(px, 3, " ");
                m_ops.AppendReal((m_pPage ? m_pPage->GetHeight().Point() : 0) - py, 3, " ");
            }
            m_ops.AppendString("c\n");
            // For a curve in points 1 to 3 this leaves i on 3, so the close flag below is read
            // from the curve's last point.
            i += 2;
        }
        else
        {
            WritePoint(points[i].X, points[i].Y, "l");
        }
        if (types[i] & Gdiplus::PathPointTypeCloseSubpath) m_ops.AppendString("h\n");
    }
    return 1;
}

void XPdfRenderer::WriteColor(DWORD argb, const char* op)
{
    m_ops.AppendAnsiString(XColor(argb).ColorText(0));
    m_ops.AppendChar(' ');
    m_ops.AppendString(op);
    m_ops.AppendChar('\n');
}

// Reduces a brush to one flat colour: the background of a hatch, the start of a linear gradient,
// the centre of a path gradient. 0 means that no colour was written, and DrawPath then leaves the
// fill out.
int XPdfRenderer::SelectFill(const eg_brush* brush)
{
    if (!brush) return 0;
    switch (brush->get_brush_type())
    {
    case egBrushSolid:
    {
        const eg_solide_brush* solid = static_cast<const eg_solide_brush*>(brush);
        WriteColor(solid->make_color(solid->get_color()), "rg");
        return 1;
    }
    case egBrushHatch:
    {
        const eg_hatch_brush* hatch = static_cast<const eg_hatch_brush*>(brush);
        WriteColor(hatch->make_color(hatch->get_back_color()), "rg");
        return 1;
    }
    case egBrushLinearGradient:
    {
        const eg_linear_brush* linear = static_cast<const eg_linear_brush*>(brush);
        WriteColor(linear->make_color(linear->get_start_color()), "rg");
        return 1;
    }
    case egBrushPathGradient:
        WriteColor(static_cast<const eg_gradient_brush*>(brush)->get_center_color(), "rg");
        return 1;
    default:
        return 0;
    }
}

void XPdfRenderer::SelectStroke(const eg_pen* pen)
{
    const eg_brush* brush = pen->get_brush();
    DWORD color = 0xFF000000;
    if (brush && brush->get_brush_type() == egBrushSolid)
    {
        const eg_solide_brush* solid = static_cast<const eg_solide_brush*>(brush);
        color = solid->make_color(solid->get_color());
    }
    WriteColor(color, "RG");
    // Points are written already transformed, so the pen width is scaled here as well. The root of
    // the determinant averages the two axes: stretching by 2 and 8 gives 4.
    double scale =
        std::sqrt(std::fabs(m_transform.m[0] * m_transform.m[3] - m_transform.m[1] * m_transform.m[2]));
    double width = pen->get_width() * scale;
    m_ops.AppendReal(width, 3, " w\n");
    // Indexed by the GDI+ cap: flat, square, round and triangle become the PDF caps butt, square,
    // round and butt. Other values fall back to butt.
    static const int caps[4] = {0, 2, 1, 0};
    int cap = pen->get_start_cap();
    m_ops.AppendReal(caps[(cap >= 0 && cap < 4) ? cap : 0], 0, " J\n");
    static const int joins[4] = {0, 2, 1, 0};
    int join = pen->get_line_join();
    m_ops.AppendReal(joins[(join >= 0 && join < 4) ? join : 0], 0, " j\n");

    std::vector<double> dash;
    switch (pen->get_dash_style())
    {
    case Gdiplus::DashStyleDash:
        dash = {3, 1};
        break;
    case Gdiplus::DashStyleDot:
        dash = {1, 1};
        break;
    case Gdiplus::DashStyleDashDot:
        dash = {3, 1, 1, 1};
        break;
    case Gdiplus::DashStyleDashDotDot:
        dash = {3, 1, 1, 1, 1, 1};
        break;
    case Gdiplus::DashStyleCustom:
        for (int i = 0; pen->get_dash_pattern() && i < pen->get_dash_pattern_count(); i++)
            dash.push_back(pen->get_dash_pattern()[i]);
        break;
    default:
        break;
    }
    // Dash lengths count in pen widths, so {3, 1} with a width of 2 gives [6 2]. An empty array is
    // written too, since the dash of an earlier pen would otherwise stay in force.
    m_ops.AppendChar('[');
    for (size_t i = 0; i < dash.size(); i++)
        m_ops.AppendReal(dash[i] * width, 3, i + 1 < dash.size() ? " " : nullptr);
    m_ops.AppendString("] ");
    m_ops.AppendReal(pen->get_dash_offset() * width, 3, " d\n");
}

int XPdfRenderer::DrawPath(const eg_pen* pen, const eg_brush* brush, const Gdiplus::GraphicsPath* path)
{
    if (!path || path->Points().empty()) return 0;
    // Colour and line operators go out before the outline, because PDF permits none of them
    // between building a path and painting it.
    bool fill = brush && SelectFill(brush);
    if (pen) SelectStroke(pen);
    if (!WriteOutline(path)) return 0;
    // The starred operators fill by the even-odd rule. With neither fill nor pen, n still ends the
    // outline so that it can't run into the next path.
    bool evenOdd = path->GetFillMode() == Gdiplus::FillModeAlternate;
    if (fill && pen)
        m_ops.AppendString(evenOdd ? "B*\n" : "B\n");
    else if (fill)
        m_ops.AppendString(evenOdd ? "f*\n" : "f\n");
    else if (pen)
        m_ops.AppendString("S\n");
    else
        m_ops.AppendString("n\n");
    return 1;
}

int XPdfRenderer::FillPathHatched(const eg_brush* brush, int, DWORD, DWORD, int,
                                  const Gdiplus::GraphicsPath* path)
{
    if (!path || path->Points().empty()) return 0;
    bool fill = brush && SelectFill(brush);
    if (!WriteOutline(path)) return 0;
    if (!fill)
        m_ops.AppendString("n\n");
    else
        m_ops.AppendString(path->GetFillMode() == Gdiplus::FillModeWinding ? "f\n" : "f*\n");
    return 1;
}

int XPdfRenderer::SetClip(const Gdiplus::GraphicsPath* path)
{
    if (!WriteOutline(path)) return 0;
    // W only marks the path; n ends it unpainted and puts the clip into force. PDF clips can only
    // shrink, so a wider one comes back through Save before and Restore after.
    m_ops.AppendString(path->GetFillMode() == Gdiplus::FillModeWinding ? "W n\n" : "W* n\n");
    return 1;
}

void XPdfRenderer::Save()
{
    m_ops.AppendString("q\n");
}

void XPdfRenderer::Restore()
{
    m_ops.AppendString("Q\n");
}
} // namespace eg_pdf
