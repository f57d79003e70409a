// What a page's content stream already holds, and the operators that change it; the path text
// of rectangles, polygons and GDI+ paths.
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/pdfpattern.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/pdf/render/xpdfrenderer.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace eg_pdf
{
using namespace eg_gi;

// Width, miter limit and font size start at zero and the font at null, so the first ApplyPen or
// ApplyFont that brings other values writes its operators. No transform is pending, so the first
// drawing writes no cm unless ChangeTransform ran before it.
pdfGraphicsState::pdfGraphicsState(XPdfRenderer* renderer)
    : m_nLevel(0), m_pTag(nullptr), m_pRenderer(renderer), m_textRenderMode(0), m_pFont(nullptr),
      m_fontSize(0), m_lineWidth(0), m_lineJoin(0), m_lineCap(0), m_pDash(nullptr), m_nDashCount(0),
      m_miterLimit(0), m_bTransformPending(0), m_pNext(nullptr)
{
}

// Makes the state one level deeper. It takes over what the stream already holds, so inherited
// settings are not written again. The tag and the next link start empty, and the pending flag is
// worked out from the copied matrix rather than copied.
pdfGraphicsState::pdfGraphicsState(const pdfGraphicsState& other)
    : m_nLevel(other.m_nLevel + 1), m_pTag(nullptr), m_pRenderer(other.m_pRenderer),
      m_textRenderMode(other.m_textRenderMode), m_textMatrix(other.m_textMatrix), m_pFont(other.m_pFont),
      m_fontSize(other.m_fontSize), m_fillColor(other.m_fillColor), m_strokeColor(other.m_strokeColor),
      m_lineWidth(other.m_lineWidth), m_lineJoin(other.m_lineJoin), m_lineCap(other.m_lineCap), m_pDash(nullptr),
      m_nDashCount(other.m_nDashCount), m_miterLimit(other.m_miterLimit),
      m_writtenTransform(other.m_writtenTransform), m_pendingTransform(other.m_pendingTransform),
      m_bTransformPending(other.m_pendingTransform.IsIdentity() ? 0 : 1), m_pNext(nullptr)
{
    // The dash array is copied because each state deletes its own; sharing the pointer would free
    // it twice.
    if (m_nDashCount > 0 && other.m_pDash)
    {
        m_pDash = new float[m_nDashCount];
        std::memcpy(m_pDash, other.m_pDash, sizeof(float) * m_nDashCount);
    }
    else
    {
        // A count without an array would make ApplyPen compare against a null pointer, so the
        // count falls back to zero, which means a solid line.
        m_nDashCount = 0;
    }
}

// Only the dash array is deleted here; the renderer and the font resource are merely referred to.
pdfGraphicsState::~pdfGraphicsState()
{
    delete[] m_pDash;
}

// ---------------------------------------------------------------------------------------------
// Pen

void pdfGraphicsState::ApplyPen(const eg_pen* pen, int colorMode)
{
    // Each setting is compared with the value last written and goes out only on a change, so the
    // members must be updated together with the text. Opaque black is the colour of a pen that has
    // no solid brush.
    eAnsiString& text = m_pRenderer->Content();
    DWORD argb = 0xFF000000;
    if (const eg_brush* brush = pen->get_brush())
        if (brush->get_brush_type() == egBrushSolid)
        {
            const auto* solid = static_cast<const eg_solide_brush*>(brush);
            argb = solid->make_color(solid->get_color());
        }
    // Stroke opacity is not written: a translucent pen becomes a lighter opaque one.
    DWORD a = argb >> 24;
    // Mixes each channel with white by the alpha: black at alpha 128 gives 255 - 255 * 128 / 255 =
    // 127, while a channel of 255 stays 255. The order of the terms keeps the unsigned arithmetic
    // from going below zero.
    auto blend = [a](DWORD c) { return 255 - (255 - c) * a / 255; };
    XColor colour((int)255, (int)blend((argb >> 16) & 0xFF), (int)blend((argb >> 8) & 0xFF), (int)blend(argb & 0xFF));

    double width = pen->get_width();
    if (width != m_lineWidth)
    {
        text.AppendNumber(width, 3, " w\n", eAnsiString::kSizeLimit);
        m_lineWidth = width;
    }
    // The pen and PDF number the caps differently: 1 becomes 2 (square), 2 becomes 1 (round), and
    // the rest are butt. PDF has one cap setting for both ends of a line, and the start cap
    // decides it.
    int cap = pen->get_start_cap() == 1 ? 2 : (pen->get_start_cap() == 2 ? 1 : 0);
    if (cap != m_lineCap)
    {
        text.AppendNumber(cap, 0, " J\n");
        m_lineCap = cap;
    }
    if (m_lineJoin == 0 && pen->get_miter_limit() != m_miterLimit)
    {
        text.AppendNumber(pen->get_miter_limit(), 3, " M\n", eAnsiString::kSizeLimit);
        m_miterLimit = pen->get_miter_limit();
    }
    int join = pen->get_line_join();
    // Swaps 1 and 2, since PDF counts round as 1 and bevel as 2; a join of 3 becomes 0, the plain
    // miter.
    if (join > 0) join = 3 - join;
    if (join != m_lineJoin)
    {
        text.AppendNumber(join, 0, " j\n");
        m_lineJoin = join;
    }

    std::vector<float> dash;
    float w = (float)width;
    // Dash lengths are multiples of the pen width. At width zero they would all be zero, which PDF
    // does not allow in a dash array, so such a pen is drawn solid.
    int style = w == 0 ? 0 : pen->get_dash_style();
    // A custom style without a pattern matches no branch and leaves the dash empty, which also
    // means solid.
    if (style == 5 && pen->get_dash_pattern() && pen->get_dash_pattern_count() > 0)
    {
        for (int i = 0; i < pen->get_dash_pattern_count(); i++)
            dash.push_back(pen->get_dash_pattern()[i] * w);
    }
    else if (style == 1)
        dash = {4 * w, 2 * w};
    else if (style == 2)
        dash = {2 * w};
    else if (style == 3)
        dash = {4 * w, 2 * w, 2 * w, 2 * w};
    else if (style == 4)
        dash = {4 * w, 2 * w, 2 * w, 2 * w, 2 * w, 2 * w};
    // The lengths compared are already scaled, so a new width rewrites the dash too: style 1 gives
    // 8 4 at width 2 and 12 6 at width 3. The count is tested first, so memcmp sees arrays of
    // equal size.
    if ((int)dash.size() != m_nDashCount ||
        (m_nDashCount > 0 && std::memcmp(dash.data(), m_pDash, sizeof(float) * m_nDashCount) != 0))
    {
        text.AppendChar('[');
        // An empty list still writes "[] 0 d", which is how an earlier dash is switched off.
        for (size_t i = 0; i < dash.size(); i++)
            text.AppendNumber(dash[i], 2, i + 1 < dash.size() ? " " : nullptr, eAnsiString::kSizeLimit);
        text.AppendString("] 0 d\n");
        delete[] m_pDash;
        m_pDash = nullptr;
        m_nDashCount = (int)dash.size();
        if (m_nDashCount > 0)
        {
            m_pDash = new float[m_nDashCount];
            std::memcpy(m_pDash, dash.data(), sizeof(float) * m_nDashCount);
        }
    }

    XColor written = XColor::ForColorMode(colorMode, colour);
    if (written.ToArgb() != m_strokeColor.ToArgb())
    {
        text.AppendAnsiString(written.ColorText(colorMode));
        text.AppendString(" RG\n");
    }
    m_strokeColor = written;
}

// ---------------------------------------------------------------------------------------------
// Brush

int pdfGraphicsState::SelectPattern(pdfTiling* pattern)
{
    // Nothing is written until the page has a resource for the pattern. A null pattern, no page or
    // a failed AddPattern returns 0 with the stream untouched, and the callers then fall back to a
    // plain colour.
    pdfPage* page = m_pRenderer->GetPage();
    pdfPatternRes* resource = pattern && page ? page->GetResources()->AddPattern(pattern) : nullptr;
    if (!resource) return 0;
    eAnsiString& text = m_pRenderer->Content();
    text.AppendString("/Pattern cs\n");
    text.AppendWideString(resource->GetName());
    text.AppendString(" scn\n");
    // The next solid fill writes its colour and opacity again.
    m_fillColor.Clear();
    return 1;
}

namespace
{
// The colour a brush fills with when PDF gets no pattern for it; 0 when it has none.
int FallbackColor(const eg_brush* brush, DWORD& argb)
{
    switch (brush->get_brush_type())
    {
    case egBrushHatch:
    {
        const auto* hatch = static_cast<const eg_hatch_brush*>(brush);
        argb = hatch->make_color(hatch->get_fore_color());
        return 1;
    }
    case egBrushLinearGradient:
    {
        const auto* linear = static_cast<const eg_linear_brush*>(brush);
        argb = linear->make_color(linear->get_start_color());
        return 1;
    }
    case egBrushPathGradient:
    {
        const auto* gradient = static_cast<const eg_gradient_brush*>(brush);
        argb = gradient->make_color(gradient->get_center_color());
        return 1;
    }
    // Texture brushes end here, as they have no single colour to stand in.
    default:
        return 0;
    }
}

// The brush's own transform, in PDF orientation; identity for brushes without one.
void BrushTransform(const eg_brush* brush, XMatrix& out)
{
    egBrushType type = brush->get_brush_type();
    // The cast below holds only for these three types. For the others the matrix stays as the
    // caller made it, so callers pass a fresh one.
    if (type != egBrushTexture && type != egBrushLinearGradient && type != egBrushPathGradient) return;
    static_cast<const eg_brush_ex*>(brush)->get_transfrom(out.GetMatrix());
    out.FlipY();
}
} // namespace

// Returns 1 when a colour or pattern was set and 0 when the brush gives nothing to fill with. The
// outline width is in thousandths of a unit and counts for solid brushes only; ApplyFont uses it
// to thicken glyphs.
int pdfGraphicsState::ApplyBrush(const eg_brush* brush, int colorMode, int outlineWidth)
{
    if (brush->get_brush_type() == egBrushSolid)
    {
        const auto* solid = static_cast<const eg_solide_brush*>(brush);
        DWORD argb = solid->make_color(solid->get_color());
        ApplyFillColor(XColor(argb), colorMode);
        if (outlineWidth != 0)
        {
            eg_pen outline(argb, outlineWidth / 1000.0f);
            ApplyPen(&outline, colorMode);
        }
        return 1;
    }
    pdfDocument* document = m_pRenderer->GetDocument();
    if (document)
    {
        // PDF places a pattern relative to the page's initial coordinate system, not the transform
        // in force when it is used. The matrix therefore joins the brush's own transform, the
        // current one with its pending part, and the page transform, in that order.
        XMatrix p;
        GetCurrentTransform(p);
        p.ComposeLast(&m_pRenderer->PageTransform());
        XMatrix own;
        BrushTransform(brush, own);
        p.ComposeFirst(&own);
        if (SelectPattern(pdfTiling::CreateFromBrush(const_cast<eg_brush*>(brush), p, document))) return 1;
    }
    // No pattern: a solid fill with the brush's first colour, or nothing for a picture.
    DWORD argb = 0;
    if (!FallbackColor(brush, argb)) return 0;
    ApplyFillColor(XColor(argb), colorMode);
    return 1;
}

int pdfGraphicsState::ApplyHatchPattern(const eg_brush* brush, int style, DWORD colour1, DWORD colour2, int param)
{
    pdfDocument* document = m_pRenderer->GetDocument();
    if (document)
    {
        XMatrix p;
        GetCurrentTransform(p);
        XMatrix own;
        BrushTransform(brush, own);
        p.ComposeFirst(&own);
        // The flip is added in front of the brush's transform, so it acts first, on the hatch cell
        // itself.
        XMatrix flip;
        flip.GetMatrix()->Scale(1, -1);
        p.ComposeFirst(&flip);
        p.ComposeLast(&m_pRenderer->PageTransform());
        if (SelectPattern(pdfTiling::CreateHatch(p, style, colour1, colour2, param, document))) return 1;
    }
    // Without a hatch cell the figure colour fills the shape.
    (void)brush;
    ApplyFillColor(XColor(colour1), 0);
    return 1;
}

void pdfGraphicsState::ApplyFillColor(const XColor& requested, int colorMode)
{
    XColor c = XColor::ForColorMode(colorMode, requested);
    eAnsiString& text = m_pRenderer->Content();
    // Colour and opacity are separate operators, so each has its own test. Both compare with the
    // old m_fillColor, which is why it is replaced only at the end.
    if (c.ToArgb() != m_fillColor.ToArgb())
    {
        text.AppendAnsiString(c.ColorText(colorMode));
        text.AppendString(" rg\n");
    }
    pdfDocument* document = m_pRenderer->GetDocument();
    pdfPage* page = m_pRenderer->GetPage();
    if (document && page && document->GetVersion() > 13 && c.m_alpha != m_fillColor.m_alpha)
    {
        pdfExtGState* state = document->GetExtGStateTable().GetFillAlpha(c.m_alpha);
        if (pdfExtGStateRes* resource = page->GetResources()->AddExtGState(state))
        {
            text.AppendWideString(resource->GetName());
            text.AppendString(" gs\n");
        }
    }
    m_fillColor = c;
}

void pdfGraphicsState::ApplyFillOpacity(float alpha, int colorMode)
{
    // Starts from the fill colour already set, so only the opacity differs from what the stream
    // holds.
    XColor c(m_fillColor);
    c.m_alpha = alpha;
    ApplyFillColor(c, colorMode);
}

// ---------------------------------------------------------------------------------------------
// Text

pdfFontRes* pdfGraphicsState::ApplyFont(XFont* font, const eg_brush* brush)
{
    pdfPage* page = m_pRenderer->GetPage();
    pdfFontRes* resource = page ? page->GetFont(font) : nullptr;
    const eg_win_font* source = font->GetSource();
    int fileStyle = resource && resource->GetObject() ? resource->GetObject()->GetStyleFlags() : 0;
    // Bold is imitated when the font asks for it and the file's style lacks it: text mode 2 fills
    // and strokes each glyph. With no resource the file style counts as 0, so bold is imitated
    // then too.
    int mode = (source->get_style() & 1) && !(fileStyle & 1) ? 2 : 0;
    // The outline is 2% of the em size: 12 * 20 = 240 thousandths, a pen 0.24 wide. With a null
    // brush the colours and pen stay as they are.
    if (brush) ApplyBrush(brush, 0, mode == 2 ? (int)(source->get_em_size() * 20) : 0);
    eAnsiString& text = m_pRenderer->Content();
    if (mode != m_textRenderMode)
    {
        text.AppendNumber(mode, 0, " Tr\n");
        m_textRenderMode = mode;
    }
    double size = source->get_em_size();
    // Tf sets font and size together, so a change of either one writes both.
    if (resource && (resource != m_pFont || size != m_fontSize))
    {
        text.AppendWideString(resource->GetName());
        text.AppendChar(' ');
        text.AppendNumber(size, 3, " Tf\n", eAnsiString::kSizeLimit);
        m_pFont = resource;
        m_fontSize = size;
    }
    return resource;
}

void pdfGraphicsState::TextPlacement(XFont* font, double x, double y, const Gdiplus::Matrix* matrix)
{
    m_textMatrix.SetPosition(x, y);
    m_textMatrix.Multiply(matrix);
    // Multiplying also moves the position. Putting x and y back leaves only the matrix's scaling,
    // rotation and skew in effect.
    m_textMatrix.m_matrix[4] = x;
    m_textMatrix.m_matrix[5] = y;
    pdfPage* page = m_pRenderer->GetPage();
    const eg_win_font* source = font->GetSource();
    int fileStyle = 0;
    // The style is read from the font ApplyFont last selected, so ApplyFont has to run before text
    // is placed; otherwise slanting is decided without the file's own italic bit.
    if (page && m_pFont && m_pFont->GetObject()) fileStyle = m_pFont->GetObject()->GetStyleFlags();
    if ((source->get_style() & 2) && !(fileStyle & 2)) m_textMatrix.Skew();
    m_textMatrix.WriteTo(m_pRenderer->Content());
}

void pdfGraphicsState::PlaceText(XFont* font, double x, double y, const Gdiplus::Matrix* matrix)
{
    TextPlacement(font, x, y, matrix);
}

void pdfGraphicsState::MoveText(XFont* font, double x, double y, const Gdiplus::Matrix* matrix)
{
    // Writes a full text matrix, as PlaceText does, not an offset from the previous position.
    TextPlacement(font, x, y, matrix);
}

// ---------------------------------------------------------------------------------------------
// Transform and clips

void pdfGraphicsState::ChangeTransform(const XMatrix& m)
{
    // Finds the matrix that turns the written transform into m, namely m times the inverse of the
    // written one: from scale 2 to scale 6 leaves scale 3 pending. Without an inverse the call
    // changes nothing. A later call replaces the pending matrix, so several changes between
    // drawings cost one cm.
    if (!m_writtenTransform.GetMatrix()->IsInvertible()) return;
    Gdiplus::Matrix inverse(*m_writtenTransform.GetMatrix());
    inverse.Invert();
    m_pendingTransform.SetElements(m.GetMatrix());
    m_pendingTransform.GetMatrix()->Multiply(&inverse, Gdiplus::MatrixOrderAppend);
    m_bTransformPending = m_pendingTransform.IsIdentity() ? 0 : 1;
}

void pdfGraphicsState::WritePendingTransform()
{
    if (!m_bTransformPending) return;
    m_pendingTransform.AppendTo(m_pRenderer->Content());
    // The cm operator puts its matrix in front of the current one, and Prepend repeats that here.
    // The pending matrix is then reset so that it is not applied twice.
    m_writtenTransform.GetMatrix()->Multiply(m_pendingTransform.GetMatrix(), Gdiplus::MatrixOrderPrepend);
    m_pendingTransform.GetMatrix()->Reset();
    m_bTransformPending = 0;
}

void pdfGraphicsState::GetCurrentTransform(XMatrix& out) const
{
    out.SetElements(m_writtenTransform.GetMatrix());
    if (m_bTransformPending) out.GetMatrix()->Multiply(m_pendingTransform.GetMatrix(), Gdiplus::MatrixOrderPrepend);
}

void pdfGraphicsState::ClipTo(const Gdiplus::RectF& rect)
{
    // Graphics mode comes first because PDF allows neither cm nor path operators inside a text
    // object. The transform must precede the rectangle, whose numbers are read in the coordinates
    // then in force.
    m_pRenderer->EnsureGraphicsMode();
    WritePendingTransform();
    eAnsiString& text = m_pRenderer->Content();
    // The Y axis points up in the stream, so both top and height are negated: top 10 and height 20
    // cover -10 down to -30.
    RectangleToContent(text, rect.X, -rect.Y, rect.Width, -rect.Height);
    text.AppendString("W n\n");
}

void pdfGraphicsState::ClipTo(const Gdiplus::GraphicsPath* path)
{
    m_pRenderer->EnsureGraphicsMode();
    WritePendingTransform();
    // The path text is built apart so that a null or empty path adds no W* without a path before
    // it. The pending transform has been written by then in either case.
    eAnsiString pathText;
    if (path) PathToContent(pathText, path);
    if (pathText.IsEmpty()) return;
    eAnsiString& text = m_pRenderer->Content();
    text.AppendAnsiString(pathText);
    text.AppendString("W* n\n");
}

// ---------------------------------------------------------------------------------------------
// Path text

void RectangleToContent(eAnsiString& text, double x, double y, double w, double h)
{
    // The numbers go out as given, so the caller flips Y itself, unlike with Polygon and
    // PathToContent. Painting or clipping is also left to the caller.
    text.AppendNumber(x, 0, " ");
    text.AppendNumber(y, 0, " ");
    text.AppendNumber(w, 0, " ");
    text.AppendNumber(h, 0, " re ");
}

// Leaves the figure open, without h, and writes nothing for a count of zero. Y becomes a double
// before the sign changes, because negating the lowest int would overflow.
template <class P> static void Polygon(eAnsiString& text, const P* points, int n)
{
    for (int i = 0; i < n; i++)
    {
        text.AppendNumber(points[i].X, 0, " ");
        text.AppendNumber(-(double)points[i].Y, 0, i == 0 ? " m\n" : " l\n");
    }
}

void PolygonToContent(eAnsiString& text, const Gdiplus::PointF* points, int n)
{
    Polygon(text, points, n);
}

void PolygonToContent(eAnsiString& text, const Gdiplus::Point* points, int n)
{
    Polygon(text, points, n);
}

namespace
{
void Pt(eAnsiString& text, const Gdiplus::PointF& p, const char* suffix)
{
    text.AppendNumber(p.X, 0, " ");
    text.AppendNumber(-(double)p.Y, 0, suffix);
}

// True when the closed figure's points mark each corner of its box exactly once.
bool IsBoxFigure(const Gdiplus::PointF* p, size_t n, float minX, float maxX, float minY, float maxY)
{
    int marks[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n; i++)
    {
        // The successor of the last point is the first, so a figure that repeats its start at the
        // end counts that corner once. Points equal to their successor are skipped.
        const Gdiplus::PointF& next = p[i + 1 < n ? i + 1 : 0];
        if (p[i].X == next.X && p[i].Y == next.Y) continue;
        bool left = p[i].X == minX, right = p[i].X == maxX;
        bool top = p[i].Y == minY, bottom = p[i].Y == maxY;
        if ((left || right) && (top || bottom))
        {
            // Slots 0 to 3 are top left, top right, bottom left and bottom right. The caller has
            // ruled out boxes without width or height, so a point is never both left and right. A
            // corner passed twice gives 2 and fails the final test.
            marks[(right ? 1 : 0) + (bottom ? 2 : 0)]++;
            continue;
        }
        if (left || right || top || bottom) continue; // elsewhere on the edge
        return false;                                  // inside the box
    }
    return marks[0] == 1 && marks[1] == 1 && marks[2] == 1 && marks[3] == 1;
}
} // namespace

void PathToContent(eAnsiString& text, const Gdiplus::GraphicsPath* path)
{
    const std::vector<Gdiplus::PointF>& points = path->Points();
    const std::vector<BYTE>& types = path->Types();
    // The shorter of the two arrays sets the limit, so both can be indexed alike.
    size_t count = std::min(points.size(), types.size());
    size_t start = 0;
    while (start < count)
    {
        // One figure: up to the next start point, or through the first closing point.
        size_t end = start + 1;
        bool closed = (types[start] & Gdiplus::PathPointTypeCloseSubpath) != 0;
        while (!closed && end < count && (types[end] & Gdiplus::PathPointTypePathTypeMask) != 0)
        {
            closed = (types[end] & Gdiplus::PathPointTypeCloseSubpath) != 0;
            end++;
        }
        const Gdiplus::PointF* p = &points[start];
        size_t n = end - start;
        bool parallel = true;
        float minX = p[0].X, maxX = p[0].X, minY = p[0].Y, maxY = p[0].Y;
        for (size_t i = 1; i < n; i++)
        {
            if (p[i].X != p[i - 1].X && p[i].Y != p[i - 1].Y) parallel = false;
            minX = std::min(minX, p[i].X);
            maxX = std::max(maxX, p[i].X);
            minY = std::min(minY, p[i].Y);
            maxY = std::max(maxY, p[i].Y);
        }
        bool written = false;
        if (n > 3 && parallel)
        {
            // All points lie on one horizontal or vertical line, so one stroke between the
            // extremes covers them: X values 0, 10, 4, 8 at Y 5 become a line from 0 to 10.
            if (minX == maxX || minY == maxY)
            {
                Pt(text, Gdiplus::PointF(minX, minY), " m ");
                Pt(text, Gdiplus::PointF(maxX, maxY), closed ? " l h\n" : " l\n");
                written = true;
            }
            else if (closed && IsBoxFigure(p, n, minX, maxX, minY, maxY))
            {
                // The box from (20, 10) to (120, 60) becomes 20 -10 100 -50 re. The operator
                // closes its own figure, so no h follows.
                text.AppendNumber(minX, 0, " ");
                text.AppendNumber(-(double)minY, 0, " ");
                text.AppendNumber((double)maxX - minX, 0, " ");
                text.AppendNumber((double)minY - maxY, 0, " re\n");
                written = true;
            }
        }
        if (!written)
        {
            for (size_t i = 0; i < n; i++)
            {
                BYTE type = types[start + i];
                bool closes = (type & Gdiplus::PathPointTypeCloseSubpath) != 0;
                if (i == 0)
                {
                    Pt(text, p[i], closes ? " m h\n" : " m\n");
                }
                else if ((type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier && i + 2 < n)
                {
                    // A curve takes three points, two controls and the end, and the close flag
                    // sits on the end point. With fewer than three left, the points go out as
                    // lines.
                    bool last = (types[start + i + 2] & Gdiplus::PathPointTypeCloseSubpath) != 0;
                    Pt(text, p[i], " ");
                    Pt(text, p[i + 1], " ");
                    Pt(text, p[i + 2], last ? " c h\n" : " c\n");
                    // Together with the loop's own step this moves past all three points.
                    i += 2;
                }
                else
                {
                    Pt(text, p[i], closes ? " l h\n" : " l\n");
                }
            }
        }
        start = end;
    }
}
} // namespace eg_pdf
