// The GDI+ back end of the renderer.
#include "graphics/render/gprender.h"

#include "graphics/render/egbitmapdata.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gpresource.h"

#include <memory>

namespace eg_gdiplus
{
using namespace eg_gi;

namespace
{
// Reduces a GDI+ status to the renderer's convention of 1 for success and 0 for failure; which
// error it was is lost here.
int ok(Gdiplus::Status status)
{
    return status == Gdiplus::Ok ? 1 : 0;
}

// The GDI+ object behind one of our resources; null for none or for another back end's.
template <class Ours, class Resource, class Get>
auto native_of(Resource* resource, Get get) -> decltype((static_cast<Ours*>(resource)->*get)())
{
    // The device type is tested before the cast because static_cast checks nothing itself: a
    // resource of another back end would be read through the wrong class. The null that comes back
    // makes the calling draw method return 0.
    if (!resource || resource->GetDeviceType() != egDeviceGdiplus) return nullptr;
    return (static_cast<Ours*>(resource)->*get)();
}

// Asking for the native pen may build it: CGpPen makes its GDI+ object at the first request and
// keeps it for later ones.
Gdiplus::Pen* native_pen(IEsPen* pen)
{
    return native_of<CGpPen>(pen, &CGpPen::GetNativePen);
}

Gdiplus::Brush* native_brush(IEsBrush* brush)
{
    return native_of<CGpBrush>(brush, &CGpBrush::GetNativeBrush);
}

Gdiplus::Font* native_font(IEsFont* font)
{
    return native_of<CGpFont>(font, &CGpFont::GetNativeFont);
}

Gdiplus::Image* native_image(IEsImage* image)
{
    return native_of<CGpImage>(image, &CGpImage::GetNativeImage);
}

Gdiplus::GraphicsPath* native_path(IEsGeometry* geometry)
{
    return native_of<CGpPath>(geometry, &CGpPath::GetNativePath);
}
} // namespace

// A null device context leaves the renderer without a graphics object. It can still be called:
// drawing methods then return 0, and BindToDC can attach it later.
CGpRender::CGpRender(HDC hdc, HANDLE device) : m_pGraphics(nullptr)
{
    if (!hdc) return;
    m_pGraphics = new Gdiplus::Graphics(hdc, device);
    // GDI+ starts with UnitDisplay, which is 1/100 inch on a printer, so without this line
    // coordinates meant as pixels would come out at another size there.
    m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
}

CGpRender::CGpRender(HDC hdc, float sx, float sy) : m_pGraphics(nullptr)
{
    if (!hdc) return;
    m_pGraphics = new Gdiplus::Graphics(hdc);
    m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
    // The scale goes into the world transform, so GetTransform reports it and a later SetTransform
    // or ResetTransform wipes it out. The object is new and its transform is the identity, so
    // appending and prepending give the same result here.
    m_pGraphics->ScaleTransform(sx, sy, Gdiplus::MatrixOrderAppend);
    // With this mode pixel (0, 0) covers the area from 0 to 1 in both directions rather than from
    // -0.5 to 0.5, so edges at whole coordinates fall between pixels.
    m_pGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
}

// The image is borrowed: the destructor deletes the graphics object alone, and the image has to
// outlive it.
CGpRender::CGpRender(Gdiplus::Image* image) : m_pGraphics(nullptr)
{
    if (!image) return;
    m_pGraphics = new Gdiplus::Graphics(image);
    m_pGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
}

CGpRender::~CGpRender()
{
    // Deleting null is allowed, so a renderer that was not bound, or was unbound again, needs no
    // test.
    delete m_pGraphics;
}

// The new object is handed to the caller and not recorded here. No GDI+ pen exists yet; it is made
// when a draw call first asks for it through native_pen.
IEsPen* CGpRender::CreatePen(eg_pen* source)
{
    return new CGpPen(source);
}

IEsBrush* CGpRender::CreateBrush(eg_brush* source)
{
    return new CGpBrush(source);
}

// The renderer passes itself because a font, unlike a pen or brush, is built at once, and its
// height is measured against this renderer's graphics object.
IEsFont* CGpRender::CreateFont(eg_win_font* source)
{
    return new CGpFont(this, source);
}

IEsImage* CGpRender::CreateImage(eg_image* source)
{
    return new CGpImage(source);
}

IEsGeometry* CGpRender::CreateGeometry(eg_path* source)
{
    return new CGpPath(source);
}

// Swaps the graphics object and with it all the state it carried: clip, transform, saved states
// and quality modes start again from the GDI+ defaults, then page unit and scale are set. A null
// device context returns 0 and leaves the present binding as it was.
int CGpRender::BindToDC(HDC hdc, float sx, float sy)
{
    if (!hdc) return 0;
    delete m_pGraphics;
    m_pGraphics = new Gdiplus::Graphics(hdc);
    m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
    m_pGraphics->ScaleTransform(sx, sy, Gdiplus::MatrixOrderAppend);
    return 1;
}

// The device context is neither looked at nor released; that stays with its owner. The pointer has
// to become null, since the other methods test it to learn whether they can draw, and the
// destructor would otherwise delete the object a second time.
void CGpRender::UnbindDC(HDC)
{
    delete m_pGraphics;
    m_pGraphics = nullptr;
}

// Answers 1 when there is no graphics object or GDI+ reports an error, so a caller that skips
// hidden items draws too much rather than too little.
int CGpRender::IsVisible(int x, int y, int width, int height)
{
    if (!m_pGraphics) return 1;
    BOOL visible = m_pGraphics->IsVisible(x, y, width, height);
    // GetLastStatus reports on the latest call and then resets itself, so it has to be read
    // straight after IsVisible, with no other call on the object between them.
    return m_pGraphics->GetLastStatus() == Gdiplus::Ok ? (visible ? 1 : 0) : 1;
}

int CGpRender::IsVisible(const Gdiplus::Rect& rect)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height);
}

// Errs to the same side as IsVisible: with no graphics object, or on an error, the clip is said
// not to be empty.
BOOL CGpRender::IsVisibleClipEmpty()
{
    if (!m_pGraphics) return 0;
    BOOL empty = m_pGraphics->IsVisibleClipEmpty();
    return m_pGraphics->GetLastStatus() == Gdiplus::Ok ? (empty ? 1 : 0) : 0;
}

// GDI+ gives the bounds in world units, so one clip yields different numbers under different
// transforms: at a scale of 2, a clip 100 pixels wide is reported as 50.
int CGpRender::GetVisibleClipBounds(Gdiplus::RectF* rect)
{
    return m_pGraphics && rect ? ok(m_pGraphics->GetVisibleClipBounds(rect)) : 0;
}

int CGpRender::GetVisibleClipBounds(Gdiplus::Rect* rect)
{
    return m_pGraphics && rect ? ok(m_pGraphics->GetVisibleClipBounds(rect)) : 0;
}

int CGpRender::SetPageUnit(Gdiplus::Unit unit)
{
    return m_pGraphics ? ok(m_pGraphics->SetPageUnit(unit)) : 0;
}

int CGpRender::SetTextRenderingHint(Gdiplus::TextRenderingHint hint)
{
    return m_pGraphics ? ok(m_pGraphics->SetTextRenderingHint(hint)) : 0;
}

int CGpRender::SetInterpolationMode(Gdiplus::InterpolationMode mode)
{
    return m_pGraphics ? ok(m_pGraphics->SetInterpolationMode(mode)) : 0;
}

int CGpRender::SetSmoothingMode(Gdiplus::SmoothingMode mode)
{
    return m_pGraphics ? ok(m_pGraphics->SetSmoothingMode(mode)) : 0;
}

// Moves the origin from which GDI+ lays out hatch patterns and dithering, not the origin of the
// coordinates; TranslateTransform does that.
int CGpRender::SetRenderingOrigin(int x, int y)
{
    return m_pGraphics ? ok(m_pGraphics->SetRenderingOrigin(x, y)) : 0;
}

// SmoothingModeInvalid doubles as the error answer, for a missing graphics object as well as for a
// failed query.
Gdiplus::SmoothingMode CGpRender::GetSmoothingMode()
{
    if (!m_pGraphics) return Gdiplus::SmoothingModeInvalid;
    Gdiplus::SmoothingMode mode = m_pGraphics->GetSmoothingMode();
    return m_pGraphics->GetLastStatus() == Gdiplus::Ok ? mode : Gdiplus::SmoothingModeInvalid;
}

int CGpRender::Clear(const Gdiplus::Color& color)
{
    return m_pGraphics ? ok(m_pGraphics->Clear(Gdiplus::Color(color.GetValue()))) : 0;
}

// ---------------------------------------------------------------------------------------------
// Lines and outlines

int CGpRender::DrawLine(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawLine(p, pt1, pt2)) : 0;
}

int CGpRender::DrawLine(IEsPen* pen, int x1, int y1, int x2, int y2)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawLine(p, x1, y1, x2, y2)) : 0;
}

int CGpRender::DrawLine(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawLine(p, pt1, pt2)) : 0;
}

int CGpRender::DrawLine(IEsPen* pen, float x1, float y1, float x2, float y2)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawLine(p, x1, y1, x2, y2)) : 0;
}

// The points form one open run of segments; the last is not joined to the first. The count is
// passed on as it is, so GDI+ judges it and a refusal comes back as 0.
int CGpRender::DrawLines(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p && points ? ok(m_pGraphics->DrawLines(p, points, count)) : 0;
}

int CGpRender::DrawLines(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p && points ? ok(m_pGraphics->DrawLines(p, points, count)) : 0;
}

int CGpRender::DrawBezier(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2,
                          const Gdiplus::Point& pt3, const Gdiplus::Point& pt4)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawBezier(p, pt1, pt2, pt3, pt4)) : 0;
}

int CGpRender::DrawBezier(IEsPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawBezier(p, x1, y1, x2, y2, x3, y3, x4, y4)) : 0;
}

int CGpRender::DrawBezier(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                          const Gdiplus::PointF& pt3, const Gdiplus::PointF& pt4)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawBezier(p, pt1, pt2, pt3, pt4)) : 0;
}

int CGpRender::DrawBezier(IEsPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawBezier(p, x1, y1, x2, y2, x3, y3, x4, y4)) : 0;
}

// Each curve after the first starts at the end point of the one before, so GDI+ wants a count of
// 3n + 1: 4 points for one curve, 7 for two, 10 for three.
int CGpRender::DrawBeziers(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p && points ? ok(m_pGraphics->DrawBeziers(p, points, count)) : 0;
}

int CGpRender::DrawBeziers(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p && points ? ok(m_pGraphics->DrawBeziers(p, points, count)) : 0;
}

// GDI+ joins the last point to the first by itself, so the start need not be repeated at the end
// of the array.
int CGpRender::DrawPolygon(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p && points ? ok(m_pGraphics->DrawPolygon(p, points, count)) : 0;
}

int CGpRender::DrawPolygon(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p && points ? ok(m_pGraphics->DrawPolygon(p, points, count)) : 0;
}

int CGpRender::DrawPath(IEsPen* pen, IEsGeometry* geometry)
{
    Gdiplus::Pen* p = native_pen(pen);
    Gdiplus::GraphicsPath* path = native_path(geometry);
    return m_pGraphics && p && path ? ok(m_pGraphics->DrawPath(p, path)) : 0;
}

int CGpRender::DrawRectangle(IEsPen* pen, Gdiplus::RectF rect)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawRectangle(p, rect)) : 0;
}

int CGpRender::DrawEllipse(IEsPen* pen, Gdiplus::RectF rect)
{
    Gdiplus::Pen* p = native_pen(pen);
    return m_pGraphics && p ? ok(m_pGraphics->DrawEllipse(p, rect)) : 0;
}

// ---------------------------------------------------------------------------------------------
// Images

int CGpRender::DrawImage(IEsImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                         float srcHeight, BYTE alpha)
{
    Gdiplus::Image* picture = native_image(image);
    if (!picture || !m_pGraphics) return 0;
    // At 255 the colour matrix would multiply alpha by 1 and change nothing, so no attributes are
    // made. At 128 it multiplies each pixel's alpha by 128 / 255, about 0.5.
    if (alpha == 255)
        return ok(m_pGraphics->DrawImage(picture, dest, srcX, srcY, srcWidth, srcHeight, Gdiplus::UnitPixel,
                                         nullptr, nullptr, nullptr));
    // CreateOpacityAttributes hands over a new object; the unique_ptr frees it once the draw call
    // has used it.
    std::unique_ptr<Gdiplus::ImageAttributes> attributes(CreateOpacityAttributes(alpha));
    return ok(m_pGraphics->DrawImage(picture, dest, srcX, srcY, srcWidth, srcHeight, Gdiplus::UnitPixel,
                                     attributes.get(), nullptr, nullptr));
}

// Stretches the whole picture into the box; the other overload picks a source part and an opacity.
int CGpRender::DrawImage(IEsImage* image, float x, float y, float width, float height)
{
    Gdiplus::Image* picture = native_image(image);
    if (!picture || !m_pGraphics) return 0;
    return ok(m_pGraphics->DrawImage(picture, x, y, width, height));
}

// ---------------------------------------------------------------------------------------------
// Clip

int CGpRender::SetClip(IEsGeometry* geometry)
{
    // Intersecting can only shrink the clip: after one from x 0 to 100, another from 50 to 200
    // leaves 50 to 100. To get the wider clip back, call Save before and Restore afterwards. The
    // same goes for the rectangle overloads.
    Gdiplus::GraphicsPath* path = native_path(geometry);
    return m_pGraphics && path ? ok(m_pGraphics->SetClip(path, Gdiplus::CombineModeIntersect)) : 0;
}

int CGpRender::SetClip(const Gdiplus::Rect& rect)
{
    return m_pGraphics ? ok(m_pGraphics->SetClip(rect, Gdiplus::CombineModeIntersect)) : 0;
}

int CGpRender::SetClip(const Gdiplus::RectF& rect)
{
    return m_pGraphics ? ok(m_pGraphics->SetClip(rect, Gdiplus::CombineModeIntersect)) : 0;
}

// Cuts the inside of the path out of the clip, the opposite of SetClip, so later drawing leaves
// that area alone until an earlier state is restored.
int CGpRender::ExcutePath(IEsGeometry* geometry)
{
    Gdiplus::GraphicsPath* path = native_path(geometry);
    return m_pGraphics && path ? ok(m_pGraphics->SetClip(path, Gdiplus::CombineModeExclude)) : 0;
}

// ---------------------------------------------------------------------------------------------
// Text

int CGpRender::MeasureString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                             Gdiplus::RectF* box)
{
    Gdiplus::Font* f = native_font(font);
    if (!m_pGraphics || !f || !text || !box) return 0;
    // A layout of zero width and height sets no limit, so the text is measured from the origin
    // without being wrapped to a box.
    Gdiplus::RectF layout(origin.X, origin.Y, 0, 0);
    return ok(m_pGraphics->MeasureString(text, length, f, layout, nullptr, box));
}

int CGpRender::MeasureDriverString(const WORD* text, int length, IEsFont* font, Gdiplus::RectF* box)
{
    Gdiplus::Font* f = native_font(font);
    if (!m_pGraphics || !f || !text || !box || length < 1) return 0;
    // One position is handed over, so only one character can be measured.
    const Gdiplus::PointF origin(0, 0);
    return ok(m_pGraphics->MeasureDriverString(text, 1, f, &origin, Gdiplus::DriverStringOptionsCmapLookup,
                                               nullptr, box));
}

// The lookup option makes GDI+ take the text as characters and find the glyphs itself. No option
// asks it to advance on its own from the first position, so positions must hold one point for each
// of the length characters.
int CGpRender::DrawDriverString(const WORD* text, int length, IEsFont* font, IEsBrush* brush,
                                const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix)
{
    Gdiplus::Font* f = native_font(font);
    Gdiplus::Brush* b = native_brush(brush);
    if (!m_pGraphics || !f || !b || !text || !positions) return 0;
    return ok(m_pGraphics->DrawDriverString(text, length, f, b, positions,
                                            Gdiplus::DriverStringOptionsCmapLookup, matrix));
}

// The zero-sized layout lets the text run freely from the origin, in line with how MeasureString
// measures it.
int CGpRender::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                          const Gdiplus::StringFormat* format, IEsBrush* brush)
{
    return DrawString(text, length, font, Gdiplus::RectF(origin.X, origin.Y, 0, 0), format, brush);
}

int CGpRender::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                          IEsBrush* brush)
{
    return DrawString(text, length, font, Gdiplus::RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

// Both point overloads end here, so the tests for missing objects stand in one place. A null
// format selects the GDI+ defaults.
int CGpRender::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::RectF& layout,
                          const Gdiplus::StringFormat* format, IEsBrush* brush)
{
    Gdiplus::Font* f = native_font(font);
    Gdiplus::Brush* b = native_brush(brush);
    if (!m_pGraphics || !f || !b || !text) return 0;
    return ok(m_pGraphics->DrawString(text, length, f, layout, format, b));
}

// ---------------------------------------------------------------------------------------------
// Fills

eg_gradient_brush* CGpRender::SoftwareGradient(IEsBrush* brush)
{
    // Looks at the drawing item behind the brush, not at the back end's object. The kind has to be
    // tested before the cast, and null sends the callers on to the native brush.
    if (!brush || !brush->GetSource() || brush->GetSource()->get_brush_type() != egBrushPathGradient)
        return nullptr;
    return static_cast<eg_gradient_brush*>(brush->GetSource());
}

// Takes the path to device pixels, lets the brush paint a pixel block for the visible part, and
// fills the path with that block as a texture. Filling the path, instead of copying the block,
// keeps the shape's outline.
int CGpRender::FillSoftwareGradient(eg_gradient_brush* brush, const Gdiplus::GraphicsPath* path)
{
    if (!m_pGraphics || !path) return 0;
    // Nothing to see counts as success, so FillAndDrawPath does not take it for a failed fill.
    if (m_pGraphics->IsVisibleClipEmpty()) return 1;

    // Everything below works in device pixels.
    Gdiplus::Matrix world;
    m_pGraphics->GetTransform(&world);
    // From here on a return must not skip the Restore at the end: the transform is reset next, and
    // Restore is what gives the caller's back.
    Gdiplus::GraphicsState state = m_pGraphics->Save();
    m_pGraphics->ResetTransform();

    int result = 0;
    Gdiplus::Rect clipBounds;
    // Asked after the reset, so the bounds are not in world units and can be compared with the
    // transformed path.
    m_pGraphics->GetVisibleClipBounds(&clipBounds);
    // Position and size become edges: X 10 with Width 50 gives left 10 and right 60, the right
    // edge being just outside.
    RECT clip{clipBounds.X, clipBounds.Y, clipBounds.X + clipBounds.Width, clipBounds.Y + clipBounds.Height};
    if (clip.right > clip.left && clip.bottom > clip.top)
    {
        // A copy is transformed because FillPath passes in the geometry's own path, which must
        // keep its coordinates for the next drawing. At a world scale of 2, a side from 10 to 30
        // becomes 20 to 60.
        std::unique_ptr<Gdiplus::GraphicsPath> device(path->Clone());
        device->Transform(&world);
        Gdiplus::Rect pathBounds;
        device->GetBounds(&pathBounds, nullptr, nullptr);
        RECT bounds{pathBounds.X, pathBounds.Y, pathBounds.X + pathBounds.Width,
                    pathBounds.Y + pathBounds.Height};

        // Declared before the bitmap and so destroyed after it: a Bitmap built on a pixel pointer
        // uses that memory without copying it. If the brush cannot fill the block, the result
        // stays 0 and the state is still restored.
        eg_bitmap_data block;
        if (brush->fill_to_bitmap(&clip, &bounds, world, &block))
        {
            // The format has to match how the brush wrote its pixels. Premultiplied,
            // half-transparent white is stored as 128 in all four channels; read as plain ARGB it
            // would turn grey.
            Gdiplus::PixelFormat format =
                brush->is_premultiplied() ? Gdiplus::PixelFormat32bppPARGB : Gdiplus::PixelFormat32bppARGB;
            Gdiplus::Bitmap bitmap((INT)block.width, (INT)block.height, (INT)block.stride, format,
                                   block.pixels);
            std::unique_ptr<Gdiplus::ImageAttributes> attributes(
                CreateOpacityAttributes(brush->get_transparency()));
            Gdiplus::TextureBrush texture(
                &bitmap, Gdiplus::RectF(0, 0, (float)block.width, (float)block.height), attributes.get());
            // Mirrored tiles put like pixels side by side at the block's border, so sampling there
            // does not pick up the opposite edge.
            texture.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
            // A texture is laid out from (0, 0), so it is moved to the place the block was painted
            // for: with block.x 40, its column 0 lands at x 40.
            texture.TranslateTransform((float)block.x, (float)block.y, Gdiplus::MatrixOrderAppend);
            result = ok(m_pGraphics->FillPath(&texture, device.get()));
        }
    }
    m_pGraphics->Restore(state);
    return result;
}

// Offers two routes for one shape: add puts it in a path and runs only for a software gradient,
// while fill makes the direct GDI+ call with the native brush. The callers' fill functions use
// m_pGraphics untested because it is tested here first.
template <class Add, class Fill> int CGpRender::FillShape(IEsBrush* brush, Add add, Fill fill)
{
    if (!m_pGraphics) return 0;
    if (eg_gradient_brush* gradient = SoftwareGradient(brush))
    {
        Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
        add(path);
        return FillSoftwareGradient(gradient, &path);
    }
    Gdiplus::Brush* b = native_brush(brush);
    return b ? ok(fill(b)) : 0;
}

template <class Point>
int CGpRender::FillPolygonOf(IEsBrush* brush, const Point* points, int count, Gdiplus::FillMode fillMode)
{
    // The points are tested here because FillShape does not see them; it only gets the two
    // functions that use them.
    if (!points) return 0;
    return FillShape(
        brush, [&](Gdiplus::GraphicsPath& path) { path.AddPolygon(points, count); },
        [&](Gdiplus::Brush* b) { return m_pGraphics->FillPolygon(b, points, count, fillMode); });
}

int CGpRender::FillPolygon(IEsBrush* brush, const Gdiplus::PointF* points, int count,
                           Gdiplus::FillMode fillMode)
{
    return FillPolygonOf(brush, points, count, fillMode);
}

int CGpRender::FillPolygon(IEsBrush* brush, const Gdiplus::Point* points, int count,
                           Gdiplus::FillMode fillMode)
{
    return FillPolygonOf(brush, points, count, fillMode);
}

int CGpRender::FillEllipse(IEsBrush* brush, Gdiplus::RectF rect)
{
    return FillShape(
        brush, [&](Gdiplus::GraphicsPath& path) { path.AddEllipse(rect); },
        [&](Gdiplus::Brush* b) { return m_pGraphics->FillEllipse(b, rect); });
}

int CGpRender::FillRectangle(IEsBrush* brush, Gdiplus::RectF rect)
{
    return FillShape(
        brush, [&](Gdiplus::GraphicsPath& path) { path.AddRectangle(rect); },
        [&](Gdiplus::Brush* b) { return m_pGraphics->FillRectangle(b, rect); });
}

// The path exists already, so FillShape is not needed; the gradient route takes it as it is, with
// its own fill mode.
int CGpRender::FillPath(IEsBrush* brush, IEsGeometry* geometry)
{
    Gdiplus::GraphicsPath* path = native_path(geometry);
    if (!m_pGraphics || !path) return 0;
    if (eg_gradient_brush* gradient = SoftwareGradient(brush)) return FillSoftwareGradient(gradient, path);
    Gdiplus::Brush* b = native_brush(brush);
    return b ? ok(m_pGraphics->FillPath(b, path)) : 0;
}

// The fill comes first so that the outline lies on top. A failed fill returns 0 with no outline
// drawn; if just the outline fails, the result is also 0 but the fill stays on the surface.
int CGpRender::FillAndDrawPath(IEsPen* pen, IEsBrush* brush, IEsGeometry* geometry)
{
    if (!FillPath(brush, geometry)) return 0;
    return DrawPath(pen, geometry);
}

// ---------------------------------------------------------------------------------------------
// Transform and state

int CGpRender::GetTransform(Gdiplus::Matrix* matrix)
{
    if (!matrix || !m_pGraphics) return 0;
    return ok(m_pGraphics->GetTransform(matrix));
}

// A null matrix means no change and counts as success, even without a graphics object.
// GetTransform needs a matrix to write to and returns 0 without one.
int CGpRender::SetTransform(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return 1;
    return m_pGraphics ? ok(m_pGraphics->SetTransform(matrix)) : 0;
}

// Prepended, the matrix acts before the present transform; appended, after it. Adding a shift of
// 10 to a scale of 2 moves the output by 20 when prepended and by 10 when appended.
int CGpRender::MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order)
{
    if (!matrix) return 1;
    return m_pGraphics ? ok(m_pGraphics->MultiplyTransform(matrix, order)) : 0;
}

// The angle is in degrees.
int CGpRender::RotateTransform(float angle, Gdiplus::MatrixOrder order)
{
    return m_pGraphics ? ok(m_pGraphics->RotateTransform(angle, order)) : 0;
}

int CGpRender::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order)
{
    return m_pGraphics ? ok(m_pGraphics->ScaleTransform(sx, sy, order)) : 0;
}

// Converts in place: the caller's array is overwritten with the results.
int CGpRender::TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,
                               Gdiplus::Point* points, int count)
{
    return m_pGraphics && points ? ok(m_pGraphics->TransformPoints(destSpace, srcSpace, points, count)) : 0;
}

int CGpRender::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order)
{
    return m_pGraphics ? ok(m_pGraphics->TranslateTransform(dx, dy, order)) : 0;
}

int CGpRender::ResetTransform()
{
    return m_pGraphics ? ok(m_pGraphics->ResetTransform()) : 0;
}

// The number returned is the key for Restore, which brings back clip, transform and quality modes
// together. Without a graphics object it is 0.
UINT CGpRender::Save()
{
    return m_pGraphics ? m_pGraphics->Save() : 0;
}

int CGpRender::Restore(UINT state)
{
    return m_pGraphics ? ok(m_pGraphics->Restore(state)) : 0;
}

// Until ReleaseHDC is called GDI+ refuses other work on this object, so drawing methods return 0
// in between.
HDC CGpRender::GetHDC()
{
    return m_pGraphics ? m_pGraphics->GetHDC() : nullptr;
}

int CGpRender::ReleaseHDC(HDC hdc)
{
    if (!m_pGraphics || !hdc) return 0;
    m_pGraphics->ReleaseHDC(hdc);
    return 1;
}

// The pointer leaves as void*, and graphics_of casts it back to Gdiplus::Graphics* after testing
// the device type, so the two must agree on that type.
void* CGpRender::GetNativeObject()
{
    return m_pGraphics;
}

// Drawing calls go to the graphics object as they are made, so there is nothing to open or close
// around them.
void CGpRender::BeginDraw() {}

void CGpRender::EndDraw() {}

egImageCache* CGpRender::GetImageCache()
{
    return nullptr;
}

BOOL CGpRender::IsNull()
{
    return m_pGraphics ? 0 : 1;
}
} // namespace eg_gdiplus
