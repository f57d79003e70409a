// The PDF back end of the renderer between the start and end of a page.
#include "graphics/pdf/xgraphics.h"

#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"

#include <memory>

namespace eg_pdf
{
using namespace eg_gi;

namespace
{
// GDI+ uses 0 for success, so its status must be translated and not cast: callers here expect 1
// for success.
int ok(Gdiplus::Status status)
{
    return status == Gdiplus::Ok ? 1 : 0;
}

// A missing pen becomes a null source, which the page writer receives as it is. The pointer still
// belongs to whoever owns the pen.
const eg_pen* pen_source(const IEsPen* pen)
{
    return pen ? pen->GetSource() : nullptr;
}

const eg_brush* brush_source(const IEsBrush* brush)
{
    return brush ? brush->GetSource() : nullptr;
}

// Returns the geometry's own path, not a copy, so callers must not delete it, and its fill mode
// goes along with it. The result is null if the geometry or its source is missing.
Gdiplus::GraphicsPath* path_of(IEsGeometry* geometry)
{
    return geometry && geometry->GetSource() ? geometry->GetSource()->get_path() : nullptr;
}

// The device type is tested before the cast because a font made for another device is not an
// XFont. Such a font gives null, and so does an XFont whose GDI+ font could not be created.
Gdiplus::Font* font_of(IEsFont* font)
{
    if (!font || font->GetDeviceType() != egDevicePdf) return nullptr;
    return static_cast<XFont*>(font)->GetGdiFont();
}

// True when some code unit would draw something (above the blank).
bool has_visible(const WCHAR* text, int length)
{
    // The null test is part of the loop condition, so null text or a length of 0 counts as having
    // nothing visible.
    for (int i = 0; text && i < length; i++)
    {
        // The blank is 32 and tab and line feed lie below it, so " \t\n" is blank. A no-break
        // space (160) counts as visible.
        if (text[i] > 32) return true;
    }
    return false;
}
} // namespace

XGraphics::XGraphics(HDC hdc, float sx, float sy)
    : m_pRenderer(nullptr), m_pContent(nullptr), m_pPage(nullptr), m_unit(0), m_pGraphics(nullptr)
{
    // The pointers must be null by now, because BindToDC refuses to work when a GDI+ object is
    // already set. A null device context leaves the renderer unbound, and a page can still be
    // opened on it.
    BindToDC(hdc, sx, sy);
}

XGraphics::~XGraphics()
{
    // An open page is closed first, so that it does not keep a current content set by a renderer
    // that no longer exists.
    ClosePage();
    delete m_pGraphics;
}

// Starts a page and a new content stream on it: mode 1 puts the stream before the existing ones,
// mode 2 replaces them, and other values add it at the end. A null page is refused before anything
// changes, so a page that is already open stays open.
int XGraphics::OpenPage(pdfPage* page, int contentMode, int unit)
{
    if (!page) return 0;
    // The previous page writer is closed and deleted here; otherwise the pointer to it would be
    // overwritten below.
    if (m_pRenderer) ClosePage();
    pdfContents* contents = page->GetContents();
    if (contentMode == 1)
    {
        m_pContent = contents->PrependContent();
    }
    else
    {
        // The old streams have to go before the new one is added, or it would be removed with
        // them.
        if (contentMode == 2) contents->RemoveAll();
        m_pContent = contents->AppendContent();
    }
    page->SetCurrentContent(m_pContent);
    m_pPage = page;
    m_pRenderer = new XPdfRenderer(page, m_pContent);
    m_unit = unit;
    // The page starts from the identity whatever transform GDI+ holds. The scale given to
    // BindToDC, or a transform set before this call, therefore does not reach the page.
    m_transform = eg_affine();
    PassTransform();
    return 1;
}

// Can be called repeatedly; without an open page it does nothing harmful and still gives 1.
int XGraphics::ClosePage()
{
    if (m_pRenderer)
    {
        // Close comes before the delete and while the content pointer is still set, as the check
        // of the page's current content below needs it.
        m_pRenderer->Close();
        delete m_pRenderer;
        m_pRenderer = nullptr;
        // The page's pointer is cleared only if it still names this renderer's content, so a
        // content set by someone else in the meantime is kept.
        if (m_pPage && m_pPage->GetCurrentContent() == m_pContent) m_pPage->SetCurrentContent(nullptr);
        m_pContent = nullptr;
    }
    m_pPage = nullptr;
    return 1;
}

void XGraphics::PassTransform()
{
    // Hands over the whole current matrix, not the latest step; the page writer works out the
    // change to write. Without an open page there is nobody to tell.
    if (m_pRenderer) m_pRenderer->TakeTransform(m_transform);
}

IEsPen* XGraphics::CreatePen(eg_pen* source)
{
    // Nothing here keeps the new instance, and the same holds for the other create methods, so its
    // lifetime is up to the caller.
    return new XPen(source);
}

IEsBrush* XGraphics::CreateBrush(eg_brush* source)
{
    return new XBrush(source);
}

IEsFont* XGraphics::CreateFont(eg_win_font* source)
{
    // A font also gets the renderer, because its line metrics are measured with the renderer's
    // GDI+ object.
    return new XFont(this, source);
}

IEsImage* XGraphics::CreateImage(eg_image* source)
{
    return new XImage(source);
}

IEsGeometry* XGraphics::CreateGeometry(eg_path* source)
{
    return new XPath(source);
}

int XGraphics::BindToDC(HDC hdc, float sx, float sy)
{
    // A second binding is refused while one exists, so UnbindDC has to come first when the device
    // context changes.
    if (!hdc || m_pGraphics) return 0;
    m_pGraphics = new Gdiplus::Graphics(hdc);
    m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
    // This scale goes to GDI+ alone and is not recorded in m_transform.
    m_pGraphics->ScaleTransform(sx, sy, Gdiplus::MatrixOrderAppend);
    return 1;
}

void XGraphics::UnbindDC(HDC)
{
    // The handle passed in is not looked at. Afterwards the settings, clip and transform calls
    // give 0 until a new binding is made, while drawing to an open page goes on.
    delete m_pGraphics;
    m_pGraphics = nullptr;
}

int XGraphics::IsVisible(int, int, int, int)
{
    // Visibility is never denied, even for an empty rectangle, so a caller that skips invisible
    // items skips nothing on a page.
    return 1;
}

int XGraphics::IsVisible(const Gdiplus::Rect&)
{
    return 1;
}

BOOL XGraphics::IsVisibleClipEmpty()
{
    return 0;
}

int XGraphics::GetVisibleClipBounds(Gdiplus::RectF* rect)
{
    // Without a GDI+ object or a target the result is 0 and the rectangle is left as it was.
    return m_pGraphics && rect ? ok(m_pGraphics->GetVisibleClipBounds(rect)) : 0;
}

int XGraphics::GetVisibleClipBounds(Gdiplus::Rect* rect)
{
    return m_pGraphics && rect ? ok(m_pGraphics->GetVisibleClipBounds(rect)) : 0;
}

int XGraphics::SetPageUnit(Gdiplus::Unit unit)
{
    // This and the following settings go to GDI+ alone. They can affect measuring but send nothing
    // to the page writer.
    return m_pGraphics ? ok(m_pGraphics->SetPageUnit(unit)) : 0;
}

int XGraphics::SetTextRenderingHint(Gdiplus::TextRenderingHint hint)
{
    return m_pGraphics ? ok(m_pGraphics->SetTextRenderingHint(hint)) : 0;
}

int XGraphics::SetInterpolationMode(Gdiplus::InterpolationMode mode)
{
    return m_pGraphics ? ok(m_pGraphics->SetInterpolationMode(mode)) : 0;
}

int XGraphics::SetSmoothingMode(Gdiplus::SmoothingMode mode)
{
    return m_pGraphics ? ok(m_pGraphics->SetSmoothingMode(mode)) : 0;
}

int XGraphics::SetRenderingOrigin(int x, int y)
{
    return m_pGraphics ? ok(m_pGraphics->SetRenderingOrigin(x, y)) : 0;
}

Gdiplus::SmoothingMode XGraphics::GetSmoothingMode()
{
    // The invalid mode tells the caller that no GDI+ object is bound, since there is no separate
    // status to return.
    return m_pGraphics ? m_pGraphics->GetSmoothingMode() : Gdiplus::SmoothingModeInvalid;
}

int XGraphics::Clear(const Gdiplus::Color&)
{
    // Reports success without painting: the colour is ignored and existing page content stays.
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Drawing: every shape becomes a path for the page writer.

int XGraphics::WritePath(const IEsPen* pen, const IEsBrush* brush, const Gdiplus::GraphicsPath* path)
{
    // The shape methods come through here, so this one test makes them give 0 when no page is
    // open. Pen, brush and path may each be null and are passed on that way.
    if (!m_pRenderer) return 0;
    return m_pRenderer->DrawPath(pen_source(pen), brush_source(brush), path);
}

int XGraphics::DrawLine(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2)
{
    return DrawLine(pen, (float)pt1.X, (float)pt1.Y, (float)pt2.X, (float)pt2.Y);
}

int XGraphics::DrawLine(IEsPen* pen, int x1, int y1, int x2, int y2)
{
    // The integer forms end in the float form, which keeps the rule for a null pen in one place. A
    // float holds whole numbers exactly up to 16777216.
    return DrawLine(pen, (float)x1, (float)y1, (float)x2, (float)y2);
}

int XGraphics::DrawLine(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

int XGraphics::DrawLine(IEsPen* pen, float x1, float y1, float x2, float y2)
{
    // No pen means nothing to draw, which counts as success. The test comes before the one for an
    // open page, so the result is 1 even without a page.
    if (!pen) return 1;
    Gdiplus::GraphicsPath path;
    path.AddLine(x1, y1, x2, y2);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawLines(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    if (!pen) return 1;
    Gdiplus::GraphicsPath path;
    // With fewer than two points the path stays empty but is still passed on, so the result is the
    // page writer's answer to an empty path.
    if (points && count > 1) path.AddLines(points, count);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawLines(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    if (!pen) return 1;
    Gdiplus::GraphicsPath path;
    if (points && count > 1) path.AddLines(points, count);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawBezier(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2,
                          const Gdiplus::Point& pt3, const Gdiplus::Point& pt4)
{
    return DrawBezier(pen, (float)pt1.X, (float)pt1.Y, (float)pt2.X, (float)pt2.Y, (float)pt3.X, (float)pt3.Y,
                      (float)pt4.X, (float)pt4.Y);
}

int XGraphics::DrawBezier(IEsPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return DrawBezier(pen, (float)x1, (float)y1, (float)x2, (float)y2, (float)x3, (float)y3, (float)x4,
                      (float)y4);
}

int XGraphics::DrawBezier(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                          const Gdiplus::PointF& pt3, const Gdiplus::PointF& pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

int XGraphics::DrawBezier(IEsPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4)
{
    if (!pen) return 1;
    Gdiplus::GraphicsPath path;
    path.AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawBeziers(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    if (!pen) return 1;
    Gdiplus::GraphicsPath path;
    // The first curve takes four points and each further one three, so 4, 7 or 10 points make
    // whole curves. Below four the path stays empty.
    if (points && count >= 4) path.AddBeziers(points, count);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawBeziers(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    if (!pen) return 1;
    Gdiplus::GraphicsPath path;
    if (points && count >= 4) path.AddBeziers(points, count);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawPolygon(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    // Unlike the line and curve methods, closed shapes do not return early for a null pen; the
    // null goes on to the page writer, and without a page the result is 0.
    Gdiplus::GraphicsPath path;
    if (points && count > 1) path.AddPolygon(points, count);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawPolygon(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    Gdiplus::GraphicsPath path;
    if (points && count > 1) path.AddPolygon(points, count);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawPath(IEsPen* pen, IEsGeometry* geometry)
{
    // The geometry's path is used directly; a null geometry arrives at the page writer as a null
    // path.
    return WritePath(pen, nullptr, path_of(geometry));
}

int XGraphics::DrawRectangle(IEsPen* pen, Gdiplus::RectF rect)
{
    Gdiplus::GraphicsPath path;
    path.AddRectangle(rect);
    return WritePath(pen, nullptr, &path);
}

int XGraphics::DrawEllipse(IEsPen* pen, Gdiplus::RectF rect)
{
    Gdiplus::GraphicsPath path;
    path.AddEllipse(rect);
    return WritePath(pen, nullptr, &path);
}

// Pictures reach a page only as image objects of the PDF writer's document; a page of its own
// has none, so nothing is drawn and the call reports it.
int XGraphics::DrawImage(IEsImage*, const Gdiplus::RectF&, float, float, float, float, BYTE)
{
    return 0;
}

int XGraphics::DrawImage(IEsImage*, float, float, float, float)
{
    return 0;
}

int XGraphics::SetClip(IEsGeometry* geometry)
{
    Gdiplus::GraphicsPath* path = path_of(geometry);
    // The GDI+ object is required even when a page is open: without it the page's clip is left
    // alone too, so the two cannot drift apart.
    if (!m_pGraphics || !path) return 0;
    // Intersecting can only narrow the clip, which matches how clips work in PDF; a wider one
    // comes back through Restore. The result reports the GDI+ side alone.
    int result = ok(m_pGraphics->SetClip(path, Gdiplus::CombineModeIntersect));
    if (m_pRenderer) m_pRenderer->SetClip(path);
    return result;
}

int XGraphics::SetClip(const Gdiplus::Rect& rect)
{
    return SetClip(Gdiplus::RectF((float)rect.X, (float)rect.Y, (float)rect.Width, (float)rect.Height));
}

int XGraphics::SetClip(const Gdiplus::RectF& rect)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->SetClip(rect, Gdiplus::CombineModeIntersect));
    if (m_pRenderer)
    {
        // The page writer takes its clip as a path, so the rectangle is wrapped in one that lives
        // just for this call.
        Gdiplus::GraphicsPath path;
        path.AddRectangle(rect);
        m_pRenderer->SetClip(&path);
    }
    return result;
}

int XGraphics::ExcutePath(IEsGeometry*)
{
    // Running a stored path is not supported, so the result is 0 for every geometry.
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Text: measured by GDI+. Glyphs reach a page only through the fonts of the PDF writer's
// document; without them visible text is not drawn and the call reports it.

int XGraphics::MeasureString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                             Gdiplus::RectF* box)
{
    Gdiplus::Font* f = font_of(font);
    // Measuring needs the GDI+ object but no open page. A font of another device has become null
    // by now and is refused here with the other missing arguments.
    if (!m_pGraphics || !f || !text || !box) return 0;
    return ok(m_pGraphics->MeasureString(text, length, f, origin, box));
}

int XGraphics::MeasureDriverString(const WORD* text, int length, IEsFont* font, Gdiplus::RectF* box)
{
    Gdiplus::Font* f = font_of(font);
    if (!m_pGraphics || !f || !text || !box || length < 1) return 0;
    const Gdiplus::PointF origin(0, 0);
    return ok(m_pGraphics->MeasureDriverString(text, 1, f, &origin, Gdiplus::DriverStringOptionsCmapLookup,
                                               nullptr, box));
}

int XGraphics::DrawDriverString(const WORD* text, int length, IEsFont*, IEsBrush*, const Gdiplus::PointF*,
                                const Gdiplus::Matrix*)
{
    // The cast only changes the type, as both are 16-bit units. Blank text counts as drawn and
    // gives 1, visible text gives 0; font, brush and positions play no part, so they may be null.
    if (!has_visible((const WCHAR*)text, length)) return 1;
    return 0;
}

int XGraphics::DrawString(const WCHAR* text, int length, IEsFont*, const Gdiplus::PointF&,
                          const Gdiplus::StringFormat*, IEsBrush*)
{
    // The layout rectangle or format of the string forms is not considered either: " \t\n" gives 1
    // and "a b" gives 0.
    if (!has_visible(text, length)) return 1;
    return 0;
}

int XGraphics::DrawString(const WCHAR* text, int length, IEsFont*, const Gdiplus::PointF&, IEsBrush*)
{
    if (!has_visible(text, length)) return 1;
    return 0;
}

int XGraphics::DrawString(const WCHAR* text, int length, IEsFont*, const Gdiplus::RectF&,
                          const Gdiplus::StringFormat*, IEsBrush*)
{
    if (!has_visible(text, length)) return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Fills

int XGraphics::FillPolygon(IEsBrush* brush, const Gdiplus::PointF* points, int count, Gdiplus::FillMode)
{
    // Polygons always fill even-odd on the page.
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    // Even-odd matters when edges cross: a five-pointed star drawn in one stroke keeps its middle
    // unfilled, although the caller may have asked for winding.
    if (points && count > 1) path.AddPolygon(points, count);
    return WritePath(nullptr, brush, &path);
}

int XGraphics::FillPolygon(IEsBrush* brush, const Gdiplus::Point* points, int count, Gdiplus::FillMode)
{
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    if (points && count > 1) path.AddPolygon(points, count);
    return WritePath(nullptr, brush, &path);
}

int XGraphics::FillEllipse(IEsBrush* brush, Gdiplus::RectF rect)
{
    // The default fill mode of a GDI+ path is even-odd, which makes no difference for an outline
    // that does not cross itself.
    Gdiplus::GraphicsPath path;
    path.AddEllipse(rect);
    return WritePath(nullptr, brush, &path);
}

int XGraphics::FillRectangle(IEsBrush* brush, Gdiplus::RectF rect)
{
    Gdiplus::GraphicsPath path;
    path.AddRectangle(rect);
    return WritePath(nullptr, brush, &path);
}

int XGraphics::FillAndDrawPath(IEsPen* pen, IEsBrush* brush, IEsGeometry* geometry)
{
    // Pen and brush go along in one call, so the page writer gets the fill and the outline for the
    // same path together.
    return WritePath(pen, brush, path_of(geometry));
}

int XGraphics::FillPath(IEsBrush* brush, int pattern, DWORD fore, DWORD back, int parameter,
                        IEsGeometry* geometry)
{
    // This form does not go through WritePath and therefore needs its own test for an open page.
    if (!m_pRenderer) return 0;
    // The pattern and its colours are passed on unchanged, and the page writer chooses between a
    // hatch and a plain fill.
    return m_pRenderer->FillPathHatched(brush_source(brush), pattern, fore, back, parameter,
                                        path_of(geometry));
}

int XGraphics::FillPath(IEsBrush* brush, IEsGeometry* geometry)
{
    return WritePath(nullptr, brush, path_of(geometry));
}

// ---------------------------------------------------------------------------------------------
// Transform and state, kept in step between GDI+ and the page

void XGraphics::Combine(const eg_affine& op, Gdiplus::MatrixOrder order)
{
    // The left side of "then" is applied first. With a translation by (10, 20) in place,
    // prepending a scale of 2 takes (1, 1) to (2, 2) and then (12, 22); appending it gives (11,
    // 21) and then (22, 42).
    m_transform = order == Gdiplus::MatrixOrderAppend ? m_transform.then(op) : op.then(m_transform);
    PassTransform();
}

int XGraphics::GetTransform(Gdiplus::Matrix* matrix)
{
    if (!matrix || !m_pGraphics) return 0;
    // The answer comes from GDI+ and not from m_transform, so it includes the scale set when the
    // device context was bound.
    return ok(m_pGraphics->GetTransform(matrix));
}

int XGraphics::SetTransform(const Gdiplus::Matrix* matrix)
{
    // A null matrix means no change and succeeds, even when nothing is bound.
    if (!matrix) return 1;
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->SetTransform(matrix));
    // Replaces the page's matrix instead of combining with it. GDI+ gets the same matrix, so from
    // here on both sides agree, whatever scale the binding had set.
    m_transform = eg_affine::from(*matrix);
    PassTransform();
    return result;
}

int XGraphics::MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order)
{
    if (!matrix) return 1;
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->MultiplyTransform(matrix, order));
    // The same matrix and the same order must go to both sides; a different order would make
    // measured and drawn positions disagree.
    Combine(eg_affine::from(*matrix), order);
    return result;
}

int XGraphics::RotateTransform(float angle, Gdiplus::MatrixOrder order)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->RotateTransform(angle, order));
    // The angle is passed to both sides in the same unit, the degrees that GDI+ expects.
    Combine(eg_affine::rotation(angle), order);
    return result;
}

int XGraphics::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->ScaleTransform(sx, sy, order));
    Combine(eg_affine::scaling(sx, sy), order);
    return result;
}

int XGraphics::TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,
                               Gdiplus::Point* points, int count)
{
    // The points are converted in place by GDI+, so the caller's array is overwritten.
    return m_pGraphics && points ? ok(m_pGraphics->TransformPoints(destSpace, srcSpace, points, count)) : 0;
}

int XGraphics::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->TranslateTransform(dx, dy, order));
    Combine(eg_affine::translation(dx, dy), order);
    return result;
}

int XGraphics::ResetTransform()
{
    if (!m_pGraphics) return 0;
    // On the GDI+ side this also removes the scale applied by BindToDC.
    int result = ok(m_pGraphics->ResetTransform());
    m_transform = eg_affine();
    PassTransform();
    return result;
}

UINT XGraphics::Save()
{
    // Without a GDI+ object the id is 0, yet a state is still recorded, so the page's transform
    // can be saved and restored with that id.
    UINT id = m_pGraphics ? m_pGraphics->Save() : 0;
    // The page writer is remembered with the state so that Restore can tell which states belong to
    // the page now open. The pointer is compared there, not followed.
    m_states.push_back({id, m_transform, m_pRenderer});
    if (m_pRenderer) m_pRenderer->Save();
    return id;
}

int XGraphics::Restore(UINT state)
{
    // Searching from the newest state matters when ids repeat, as the 0 of an unbound renderer
    // does. The index is tested before it is lowered, so the loop ends at 0 without wrapping. An
    // unknown id changes nothing on the page.
    for (size_t i = m_states.size(); i-- > 0;)
    {
        if (m_states[i].id != state) continue;
        // Every state saved on this page from the newest down to the one asked for is closed.
        for (size_t k = m_states.size(); k-- > i;)
        {
            // A state saved before this page was opened has a different writer and gets no
            // restore, which would have no matching save in the stream. For two states saved on
            // this page, restoring the older one runs this twice and writes "Q" twice.
            if (m_pRenderer && m_states[k].writer == m_pRenderer) m_pRenderer->Restore();
        }
        // The transform is copied before the list is cut, because the cut removes the entry it
        // comes from.
        m_transform = m_states[i].transform;
        // The restored state goes together with the newer ones, so each recorded state can be
        // restored once.
        m_states.resize(i);
        // The page writer hears of the matrix after its own restores, so it compares it with the
        // state it has returned to.
        PassTransform();
        break;
    }
    return m_pGraphics ? ok(m_pGraphics->Restore(state)) : 0;
}

HDC XGraphics::GetHDC()
{
    // GDI+ refuses other calls on this object until the handle is given back, so every successful
    // call needs a matching ReleaseHDC.
    return m_pGraphics ? m_pGraphics->GetHDC() : nullptr;
}

int XGraphics::ReleaseHDC(HDC hdc)
{
    if (!m_pGraphics || !hdc) return 0;
    m_pGraphics->ReleaseHDC(hdc);
    return 1;
}

void* XGraphics::GetNativeObject()
{
    // The pointer is untyped, and XFont::Update casts it back to Gdiplus::Graphics, so the type
    // returned here and the cast there must change together.
    return m_pGraphics;
}

// Drawing needs no bracket of its own here: OpenPage and ClosePage mark the start and end.
void XGraphics::BeginDraw() {}

void XGraphics::EndDraw() {}

egImageCache* XGraphics::GetImageCache()
{
    // The cache belongs to the document of the open page.
    pdfDocument* document = m_pPage ? m_pPage->GetOwner() : nullptr;
    // The result is null without an open page and also for a page without an owning document, so
    // callers must be ready for null.
    return document ? &document->GetImageSourceCache() : nullptr;
}

BOOL XGraphics::IsNull()
{
    // This tells whether a GDI+ object is bound, not whether a page is open; an unbound renderer
    // can still write to a page.
    return m_pGraphics ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------

XFont::XFont(IEsRenderer* renderer, eg_win_font* source) : IEsFont(source), m_pGdiFont(nullptr)
{
    // The font pointer is set to null beforehand because Update begins by deleting it.
    Update(renderer);
}

XFont::~XFont()
{
    delete m_pGdiFont;
}

// Rebuilds the GDI+ font from the source and can be called again after the source or the renderer
// changes. Each early return leaves the source's metrics as they were.
void XFont::Update(IEsRenderer* renderer)
{
    delete m_pGdiFont;
    m_pGdiFont = nullptr;
    if (!m_pSource) return;
    const LOGFONTW& logfont = m_pSource->get_logfont();
    // The buffer is one unit longer than the name field and filled with zeros, so a name that uses
    // the whole field still ends with a zero.
    WCHAR face[LF_FACESIZE + 1] = {};
    for (int i = 0; i < LF_FACESIZE && logfont.lfFaceName[i]; i++)
        face[i] = logfont.lfFaceName[i];
    Gdiplus::FontFamily family(face);
    // An unknown family is not replaced by another one. The font stays null, and the measuring
    // methods then give 0.
    if (family.GetLastStatus() != Gdiplus::Ok) return;
    int style = m_pSource->get_style();
    m_pGdiFont = new Gdiplus::Font(&family, m_pSource->get_em_size(), style, Gdiplus::UnitPixel);
    UINT em = family.GetEmHeight(style);
    // The em height is a divisor below, so 0 must not get through. The font object is kept even
    // when its status is bad.
    if (em == 0 || m_pGdiFont->GetLastStatus() != Gdiplus::Ok) return;
    Gdiplus::Graphics* graphics =
        renderer ? static_cast<Gdiplus::Graphics*>(renderer->GetNativeObject()) : nullptr;
    // Without a renderer or a bound device context the height is taken at 96 dots per inch, so the
    // metrics are still filled in.
    float h = graphics ? m_pGdiFont->GetHeight(graphics) : m_pGdiFont->GetHeight(96.0f);
    float ascent = family.GetCellAscent(style) * h / em;
    float descent = family.GetCellDescent(style) * h / em;
    // The third value is what ascent and descent leave of the line height, so the three add up to
    // h.
    m_pSource->set_metrics(ascent, descent, h - ascent - descent);
}
} // namespace eg_pdf
