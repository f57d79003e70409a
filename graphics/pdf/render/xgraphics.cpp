// The PDF back end of the renderer between the start and end of a page.
#include "graphics/pdf/render/xgraphics.h"

#include "base/zarchive.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egimgsrc.h"
#include "graphics/render/egitems.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace eg_pdf
{
using namespace eg_gi;

namespace
{
// Gdiplus::Ok is 0, so a raw status would read as failure to callers that expect 1 for success.
int ok(Gdiplus::Status status)
{
    return status == Gdiplus::Ok ? 1 : 0;
}

const eg_pen* pen_source(const IEsPen* pen)
{
    return pen ? pen->GetSource() : nullptr;
}

const eg_brush* brush_source(const IEsBrush* brush)
{
    return brush ? brush->GetSource() : nullptr;
}

// The device type is checked before the cast, because a font made by another renderer is no XFont.
// Such a font becomes null here.
XFont* pdf_font(IEsFont* font)
{
    return font && font->GetDeviceType() == egDevicePdf ? static_cast<XFont*>(font) : nullptr;
}

// Null when the wrapper, its source or the path is missing. SetClip stops on that, while the
// drawing calls hand the null on to the writer.
Gdiplus::GraphicsPath* path_of(IEsGeometry* geometry)
{
    return geometry && geometry->GetSource() ? geometry->GetSource()->get_path() : nullptr;
}

// Also null for an XFont whose Update found no usable font family, so the measuring methods test
// the result before using it.
Gdiplus::Font* font_of(IEsFont* font)
{
    if (!font || font->GetDeviceType() != egDevicePdf) return nullptr;
    return static_cast<XFont*>(font)->GetGdiFont();
}

// True when some code unit would draw something (above the blank).
bool has_visible(const WCHAR* text, int length)
{
    // A null text or a length below 1 ends the loop at once and counts as nothing visible.
    for (int i = 0; text && i < length; i++)
    {
        if (text[i] > 32) return true;
    }
    return false;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Saved states

XGraphicsStateStack::~XGraphicsStateStack()
{
    // The stack owns the states still on it. The link is read before the delete because it lives
    // inside the deleted state.
    while (m_pHead)
    {
        XGraphicsState* next = m_pHead->m_pNext;
        delete m_pHead;
        m_pHead = next;
    }
}

void XGraphicsStateStack::Push(XGraphicsState* state)
{
    // Newest state first, and from here on the stack owns it. PopTo depends on this order to find
    // the newer states in front of the wanted one.
    state->m_pNext = m_pHead;
    m_pHead = state;
    m_nCount++;
}

// Takes the state with this id off the stack and deletes the newer ones in front of it. With 1, 2
// and 3 pushed in that order, PopTo(1) deletes 3 and 2 and returns 1. The caller then owns the
// returned state and must delete it.
XGraphicsState* XGraphicsStateStack::PopTo(int id)
{
    XGraphicsState* found = m_pHead;
    while (found && found->m_id != id)
        found = found->m_pNext;
    // The search runs before anything is removed, so an unknown id leaves the stack as it was.
    if (!found) return nullptr;
    while (m_pHead)
    {
        XGraphicsState* state = m_pHead;
        m_pHead = state->m_pNext;
        // Cut the link, so the state handed out no longer points into the stack.
        state->m_pNext = nullptr;
        m_nCount--;
        if (state == found) return state;
        delete state;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Construction and pages

XGraphics::XGraphics(HDC hdc, float sx, float sy)
    : m_pRenderer(nullptr), m_pContent(nullptr), m_unit(0), m_stateStack(this), m_pGraphics(nullptr),
      m_pPage(nullptr)
{
    BindToDC(hdc, sx, sy);
}

XGraphics::~XGraphics()
{
    // The page is closed first, while the GDI+ object still exists: the writer was given this
    // renderer when it was built.
    ClosePage();
    delete m_pGraphics;
}

// Starts writing on a page. Mode 1 puts the new content before what the page has, mode 2 replaces
// it, and other values add after it. The drawing methods return 0 until this has succeeded, except
// for blank text, which counts as drawn.
int XGraphics::OpenPage(pdfPage* page, int contentMode, int unit)
{
    if (!page) return 0;
    // An unfinished page is finished before the next one opens.
    if (m_pRenderer) ClosePage();
    pdfContents* contents = page->GetContents();
    if (contentMode == 1)
    {
        m_pContent = contents->PrependContent();
    }
    else
    {
        // Replacing is emptying followed by the ordinary append.
        if (contentMode == 2) contents->RemoveAll();
        m_pContent = contents->AppendContent();
    }
    page->SetCurrentContent(m_pContent);
    m_pPage = page;
    // The writer receives this object in its constructor, so the page and its content are set
    // before it is built.
    m_pRenderer = new XPdfRenderer(page, this, contentMode);
    m_unit = unit;
    ClearPageState();
    return 1;
}

void XGraphics::ClearPageState()
{
    // Resets only the transform kept for the page. The GDI+ transform, including any scale set by
    // BindToDC, stays as it is.
    m_transform.GetMatrix()->Reset();
}

// May be called with no page open and then still returns 1, which lets the destructor call it
// unconditionally. The page and its content are only forgotten here, not deleted.
int XGraphics::ClosePage()
{
    if (m_pRenderer)
    {
        // The writer is closed before it is deleted, and m_pContent stays set until both are done.
        m_pRenderer->Close();
        delete m_pRenderer;
        m_pRenderer = nullptr;
        m_pContent = nullptr;
    }
    m_pPage = nullptr;
    return 1;
}

// Hands the whole current transform to the writer, not just the latest step. The transform methods
// call it after they have updated m_transform; calling it earlier would pass on the old matrix.
void XGraphics::PassTransform()
{
    if (m_pRenderer) m_pRenderer->TakeTransform(m_transform);
}

IEsPen* XGraphics::CreatePen(eg_pen* source)
{
    // No record is kept of the pens, brushes, fonts, images and paths created here, so releasing
    // them is up to the caller.
    return new XPen(source);
}

IEsBrush* XGraphics::CreateBrush(eg_brush* source)
{
    return new XBrush(source);
}

IEsFont* XGraphics::CreateFont(eg_win_font* source)
{
    // The font gets this renderer so that XFont::Update can measure its height with the GDI+
    // object bound here.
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
    // A second bind is refused while a GDI+ object exists; UnbindDC has to come first.
    if (!hdc || m_pGraphics) return 0;
    m_pGraphics = new Gdiplus::Graphics(hdc);
    m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
    // The scale goes into GDI+ only and not into m_transform, so it does not reach the page.
    // SetTransform and ResetTransform replace it.
    m_pGraphics->ScaleTransform(sx, sy, Gdiplus::MatrixOrderAppend);
    return 1;
}

void XGraphics::UnbindDC(HDC)
{
    // Afterwards measuring, clipping and transforms return 0, but drawing on an open page goes on,
    // since it depends on m_pRenderer alone.
    delete m_pGraphics;
    m_pGraphics = nullptr;
}

int XGraphics::IsVisible(int, int, int, int)
{
    // Everything is reported visible, so a caller that asks before drawing leaves nothing out
    // because of the device context's clip.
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
    return m_pGraphics && rect ? ok(m_pGraphics->GetVisibleClipBounds(rect)) : 0;
}

int XGraphics::GetVisibleClipBounds(Gdiplus::Rect* rect)
{
    return m_pGraphics && rect ? ok(m_pGraphics->GetVisibleClipBounds(rect)) : 0;
}

int XGraphics::SetPageUnit(Gdiplus::Unit unit)
{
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
    return m_pGraphics ? m_pGraphics->GetSmoothingMode() : Gdiplus::SmoothingModeInvalid;
}

int XGraphics::Clear(const Gdiplus::Color&)
{
    // Nothing is painted or removed, yet the call counts as a success, so callers that clear
    // before drawing carry on.
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Drawing goes to the page's writer.

int XGraphics::DrawLine(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2)
{
    // The point and integer forms convert to float and end in the float overload, the one that
    // talks to the writer.
    return DrawLine(pen, (float)pt1.X, (float)pt1.Y, (float)pt2.X, (float)pt2.Y);
}

int XGraphics::DrawLine(IEsPen* pen, int x1, int y1, int x2, int y2)
{
    return DrawLine(pen, (float)x1, (float)y1, (float)x2, (float)y2);
}

int XGraphics::DrawLine(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

int XGraphics::DrawLine(IEsPen* pen, float x1, float y1, float x2, float y2)
{
    return m_pRenderer ? m_pRenderer->DrawLine(pen_source(pen), x1, y1, x2, y2) : 0;
}

int XGraphics::DrawLines(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    // Arrays are passed on in their own point type, with no conversion and no check of pointer or
    // count here.
    return m_pRenderer ? m_pRenderer->DrawLines(pen_source(pen), points, count) : 0;
}

int XGraphics::DrawLines(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    return m_pRenderer ? m_pRenderer->DrawLines(pen_source(pen), points, count) : 0;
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
    return m_pRenderer ? m_pRenderer->DrawBezier(pen_source(pen), x1, y1, x2, y2, x3, y3, x4, y4) : 0;
}

int XGraphics::DrawBeziers(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    return m_pRenderer ? m_pRenderer->DrawBeziers(pen_source(pen), points, count) : 0;
}

int XGraphics::DrawBeziers(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    return m_pRenderer ? m_pRenderer->DrawBeziers(pen_source(pen), points, count) : 0;
}

int XGraphics::DrawPolygon(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    // Outline and fill share one writer method: a null brush asks for the outline only, and the
    // Fill methods pass a null pen instead.
    return m_pRenderer ? m_pRenderer->DrawPolygon(pen_source(pen), nullptr, points, count) : 0;
}

int XGraphics::DrawPolygon(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    return m_pRenderer ? m_pRenderer->DrawPolygon(pen_source(pen), nullptr, points, count) : 0;
}

int XGraphics::DrawPath(IEsPen* pen, IEsGeometry* geometry)
{
    return m_pRenderer ? m_pRenderer->DrawPath(pen_source(pen), nullptr, path_of(geometry)) : 0;
}

int XGraphics::DrawRectangle(IEsPen* pen, Gdiplus::RectF rect)
{
    return m_pRenderer ? m_pRenderer->DrawRectangle(pen_source(pen), nullptr, rect.X, rect.Y, rect.Width, rect.Height)
                       : 0;
}

int XGraphics::DrawEllipse(IEsPen* pen, Gdiplus::RectF rect)
{
    return m_pRenderer ? m_pRenderer->DrawEllipse(pen_source(pen), nullptr, rect.X, rect.Y, rect.Width, rect.Height)
                       : 0;
}

// ---------------------------------------------------------------------------------------------
// Pictures

Gdiplus::Bitmap* XGraphics::RenderMetafileToBitmap(Gdiplus::Image* image, int sx, int sy, int sw, int sh, int dw,
                                                   int dh)
{
    // The destination is in logical units of 1/10160 inch: 609.6 raster pixels per inch.
    long long w = (long long)std::llabs((long long)dw) * 6 / 100;
    // Widened before the absolute value and the product, so no int input can overflow. A height of
    // 10160 or -10160 gives 60960 / 100 = 609.
    long long h = (long long)std::llabs((long long)dh) * 6 / 100;
    // A huge destination would ask for gigabytes: the long side is held at 4096 pixels.
    const long long cap = 4096;
    // w and h are one more than the bitmap's sides, which is why the tests and the scaling work on
    // w - 1 and h - 1.
    if (w - 1 > cap || h - 1 > cap)
    {
        // Both sides shrink by the same ratio, rounded to the nearest pixel. Sides of 8192 by 2048
        // become 4096 by 1024, and the max keeps a very thin side at one pixel instead of none.
        long long longer = std::max(w - 1, h - 1);
        w = std::max<long long>(1, ((w - 1) * cap + longer / 2) / longer) + 1;
        h = std::max<long long>(1, ((h - 1) * cap + longer / 2) / longer) + 1;
    }
    // Without the cap, a side below 34 units ends here: 33 * 6 / 100 is 1, which leaves no pixel.
    // Callers have to expect null.
    if (w - 1 < 1 || h - 1 < 1 || !image) return nullptr;
    const int W = (int)w, H = (int)h;
    auto* bitmap = new Gdiplus::Bitmap(W - 1, H - 1, Gdiplus::PixelFormat32bppARGB);
    // GDI+ reports a failed allocation through the status, not through the pointer. On success the
    // bitmap belongs to the caller.
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        delete bitmap;
        return nullptr;
    }
    Gdiplus::Graphics g(bitmap);
    // Alpha 0 everywhere, so areas the metafile does not paint stay transparent on the page.
    g.Clear(Gdiplus::Color(0, 255, 255, 255));
    const int iw = (int)image->GetWidth(), ih = (int)image->GetHeight();
    // The source has the size of the whole picture, so it is stretched over the bitmap. The target
    // rectangle overhangs on every side so that the picture reaches the borders.
    if (iw == sw && ih == sh)
    {
        g.DrawImage(image, Gdiplus::Rect(-1, -1, W + 2, H + 2));
    }
    else if (sw > 0 && sh > 0)
    {
        // The whole picture is scaled and shifted so that the source part lands on the bitmap, and
        // the rest falls outside. With W = 100, iw = 200, sx = 50 and sw = 100, x0 is -50 and ww
        // is 200: source columns 50 to 150 cover 0 to 100. Dividing by sw and sh needs the test
        // above.
        const long long x0 = -((long long)sx * W) / sw, y0 = -((long long)sy * H) / sh;
        const long long ww = (long long)W * iw / sw, hh = (long long)H * ih / sh;
        g.DrawImage(image, Gdiplus::Rect((int)(x0 - 1), (int)(y0 - 1), (int)(ww + 2), (int)(hh + 2)));
    }
    // The local Graphics is destroyed on return, so drawing has ended before the caller uses the
    // bitmap.
    return bitmap;
}

int XGraphics::DrawPicture(Gdiplus::Image* image, const Gdiplus::RectF& dest, int sx, int sy, int sw, int sh)
{
    if (!m_pRenderer) return 0;
    // Raster pictures go to the writer directly; only metafiles take the way through a temporary
    // bitmap below.
    if (image->GetType() != Gdiplus::ImageTypeMetafile)
        return m_pRenderer->DrawImage(image, dest.X, dest.Y, dest.Width, dest.Height);
    egImageCache* cache = GetImageCache();
    const egImgSrc* cached = cache ? cache->Lookup(image) : nullptr;
    // A metafile is drawn only if the document's cache already holds an entry for it, because the
    // bitmap's entry is derived from that one.
    if (!cached) return 0;
    Gdiplus::Bitmap* bitmap = RenderMetafileToBitmap(image, sx, sy, sw, sh, (int)dest.Width, (int)dest.Height);
    if (!bitmap) return 0;
    // The derived entry starts from the metafile's own data and adds the source rectangle, so two
    // different parts of one metafile do not get the same entry. The order of the four values is
    // part of that data.
    egImgSrc derived(cached->GetDtImg());
    derived.Write(2, [&](zArchive& ar) {
        ar.WriteInt32(sx);
        ar.WriteInt32(sy);
        ar.WriteInt32(sw);
        ar.WriteInt32(sh);
    });
    // The cache is keyed by address, so the entry has to be in place before the writer is handed
    // the bitmap.
    cache->SetAt(bitmap, derived);
    m_pRenderer->DrawImage(bitmap, dest.X, dest.Y, dest.Width, dest.Height);
    // The bitmap's address may be reused by a later picture: its entry goes with it.
    cache->RemoveKey(bitmap);
    delete bitmap;
    return 1;
}

int XGraphics::DrawImage(IEsImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                         float srcHeight, BYTE)
{
    Gdiplus::Image* picture = image ? image->GetSource() ? image->GetSource()->get_image() : nullptr : nullptr;
    if (!picture) return 0;
    // Source coordinates are cut to whole units: 10.9 becomes 10.
    return DrawPicture(picture, dest, (int)srcX, (int)srcY, (int)srcWidth, (int)srcHeight);
}

int XGraphics::DrawImage(IEsImage* image, float x, float y, float width, float height)
{
    Gdiplus::Image* picture = image ? image->GetSource() ? image->GetSource()->get_image() : nullptr : nullptr;
    if (!picture) return 0;
    // The source is the whole picture, so a metafile takes the equal-size branch of
    // RenderMetafileToBitmap.
    return DrawPicture(picture, Gdiplus::RectF(x, y, width, height), 0, 0, (int)picture->GetWidth(),
                       (int)picture->GetHeight());
}

// ---------------------------------------------------------------------------------------------
// Clips

int XGraphics::SetClip(IEsGeometry* geometry)
{
    Gdiplus::GraphicsPath* path = path_of(geometry);
    // Without a GDI+ object the page is not clipped either, which keeps the two clips in step.
    if (!m_pGraphics || !path) return 0;
    // Intersecting can only narrow the clip. To widen it again, callers wrap the clip in Save and
    // Restore. The return value reports the GDI+ side alone.
    int result = ok(m_pGraphics->SetClip(path, Gdiplus::CombineModeIntersect));
    if (m_pRenderer) m_pRenderer->SetClip(path);
    return result;
}

int XGraphics::SetClip(const Gdiplus::Rect& rect)
{
    if (!m_pGraphics) return 0;
    // Same steps as for a path; the integers become floats below because the writer's rectangle
    // clip is given as RectF.
    int result = ok(m_pGraphics->SetClip(rect, Gdiplus::CombineModeIntersect));
    if (m_pRenderer)
        m_pRenderer->SetClip(Gdiplus::RectF((float)rect.X, (float)rect.Y, (float)rect.Width, (float)rect.Height));
    return result;
}

int XGraphics::SetClip(const Gdiplus::RectF& rect)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->SetClip(rect, Gdiplus::CombineModeIntersect));
    if (m_pRenderer) m_pRenderer->SetClip(rect);
    return result;
}

int XGraphics::ExcutePath(IEsGeometry*)
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Text: measured by GDI+, written as glyphs of the page's fonts.

int XGraphics::MeasureString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                             Gdiplus::RectF* box)
{
    Gdiplus::Font* f = font_of(font);
    // On a missing argument or a font without a GDI+ object the box is left untouched, so callers
    // must check the result before reading it.
    if (!m_pGraphics || !f || !text || !box) return 0;
    return ok(m_pGraphics->MeasureString(text, length, f, origin, box));
}

int XGraphics::MeasureDriverString(const WORD* text, int length, IEsFont* font, Gdiplus::RectF* box)
{
    Gdiplus::Font* f = font_of(font);
    if (!m_pGraphics || !f || !text || !box || length < 1) return 0;
    // One position is handed over, so only one character can be measured (as the GDI+ renderer).
    const Gdiplus::PointF origin(0, 0);
    return ok(m_pGraphics->MeasureDriverString(text, 1, f, &origin, Gdiplus::DriverStringOptionsCmapLookup,
                                               nullptr, box));
}

int XGraphics::DrawDriverString(const WORD* text, int length, IEsFont* font, IEsBrush* brush,
                                const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix)
{
    // Blank text counts as drawn. The test comes before the one for an open page, so blanks return
    // 1 even when no page is open.
    if (!has_visible((const WCHAR*)text, length)) return 1;
    if (!m_pRenderer) return 0;
    return m_pRenderer->WriteGlyphRun((const WCHAR*)text, length, pdf_font(font), brush_source(brush), positions,
                                      matrix);
}

int XGraphics::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                          const Gdiplus::StringFormat* format, IEsBrush* brush)
{
    // The point becomes a layout rectangle of zero width and height, so the overloads meet in the
    // one that takes a rectangle.
    return DrawString(text, length, font, Gdiplus::RectF(origin.X, origin.Y, 0, 0), format, brush);
}

int XGraphics::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                          IEsBrush* brush)
{
    // Stands in for the format this overload does not receive. It lives on the stack and is valid
    // only during the call.
    Gdiplus::StringFormat format(0, 0);
    return DrawString(text, length, font, Gdiplus::RectF(origin.X, origin.Y, 0, 0), &format, brush);
}

int XGraphics::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::RectF& layout,
                          const Gdiplus::StringFormat* format, IEsBrush* brush)
{
    if (!has_visible(text, length)) return 1;
    if (!m_pRenderer) return 0;
    // A font from another device arrives at the writer as null, because pdf_font filters it out.
    return m_pRenderer->FillStringOutline(text, length, pdf_font(font), layout, format, brush_source(brush));
}

// ---------------------------------------------------------------------------------------------
// Fills

int XGraphics::FillPolygon(IEsBrush* brush, const Gdiplus::PointF* points, int count, Gdiplus::FillMode)
{
    // Polygons always fill even-odd on the page.
    return m_pRenderer ? m_pRenderer->DrawPolygon(nullptr, brush_source(brush), points, count) : 0;
}

int XGraphics::FillPolygon(IEsBrush* brush, const Gdiplus::Point* points, int count, Gdiplus::FillMode)
{
    return m_pRenderer ? m_pRenderer->DrawPolygon(nullptr, brush_source(brush), points, count) : 0;
}

int XGraphics::FillEllipse(IEsBrush* brush, Gdiplus::RectF rect)
{
    return m_pRenderer
               ? m_pRenderer->DrawEllipse(nullptr, brush_source(brush), rect.X, rect.Y, rect.Width, rect.Height)
               : 0;
}

int XGraphics::FillRectangle(IEsBrush* brush, Gdiplus::RectF rect)
{
    return m_pRenderer
               ? m_pRenderer->DrawRectangle(nullptr, brush_source(brush), rect.X, rect.Y, rect.Width, rect.Height)
               : 0;
}

int XGraphics::FillAndDrawPath(IEsPen* pen, IEsBrush* brush, IEsGeometry* geometry)
{
    // Pen and brush travel in one call, so the writer gets outline and fill for the path together.
    return m_pRenderer ? m_pRenderer->DrawPath(pen_source(pen), brush_source(brush), path_of(geometry)) : 0;
}

int XGraphics::FillPath(IEsBrush* brush, int pattern, DWORD fore, DWORD back, int parameter,
                        IEsGeometry* geometry)
{
    if (!m_pRenderer) return 0;
    return m_pRenderer->FillPathHatched(brush_source(brush), pattern, fore, back, parameter, path_of(geometry));
}

int XGraphics::FillPath(IEsBrush* brush, IEsGeometry* geometry)
{
    return m_pRenderer ? m_pRenderer->DrawPath(nullptr, brush_source(brush), path_of(geometry)) : 0;
}

// ---------------------------------------------------------------------------------------------
// Transform and state, kept in step between GDI+ and the page

int XGraphics::GetTransform(Gdiplus::Matrix* matrix)
{
    if (!matrix || !m_pGraphics) return 0;
    // Reads the GDI+ matrix and not m_transform, so the result can include the scale set by
    // BindToDC.
    return ok(m_pGraphics->GetTransform(matrix));
}

int XGraphics::SetTransform(const Gdiplus::Matrix* matrix)
{
    // A null matrix means no change and counts as success, even with no GDI+ object bound.
    if (!matrix) return 1;
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->SetTransform(matrix));
    // GDI+ and m_transform get the same change, and PassTransform then sends the result to the
    // page. A change made to only one of them would let measuring and output drift apart.
    m_transform.SetElements(matrix);
    PassTransform();
    return result;
}

int XGraphics::MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order)
{
    if (!matrix) return 1;
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->MultiplyTransform(matrix, order));
    m_transform.GetMatrix()->Multiply(matrix, order);
    PassTransform();
    return result;
}

int XGraphics::RotateTransform(float angle, Gdiplus::MatrixOrder order)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->RotateTransform(angle, order));
    m_transform.GetMatrix()->Rotate(angle, order);
    PassTransform();
    return result;
}

int XGraphics::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->ScaleTransform(sx, sy, order));
    // The order must be the same on both sides. After a translation by 10, scaling by 2 takes x =
    // 1 to 12 when prepended but to 22 when appended.
    m_transform.GetMatrix()->Scale(sx, sy, order);
    PassTransform();
    return result;
}

int XGraphics::TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,
                               Gdiplus::Point* points, int count)
{
    // The points are converted in place with the GDI+ matrix; m_transform plays no part.
    return m_pGraphics && points ? ok(m_pGraphics->TransformPoints(destSpace, srcSpace, points, count)) : 0;
}

int XGraphics::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order)
{
    if (!m_pGraphics) return 0;
    int result = ok(m_pGraphics->TranslateTransform(dx, dy, order));
    m_transform.GetMatrix()->Translate(dx, dy, order);
    PassTransform();
    return result;
}

int XGraphics::ResetTransform()
{
    if (!m_pGraphics) return 0;
    // This also drops the scale that BindToDC put into the GDI+ matrix.
    int result = ok(m_pGraphics->ResetTransform());
    m_transform.GetMatrix()->Reset();
    PassTransform();
    return result;
}

// Saves GDI+, the kept transform and the page state under one id, the one GDI+ returns. Restore
// needs that id to find all three again.
UINT XGraphics::Save()
{
    UINT id = m_pGraphics ? m_pGraphics->Save() : 0;
    auto* state = new XGraphicsState(this, (int)id, m_transform);
    // The stack owns the state; the writer receives the same pointer as a tag for its own saved
    // state.
    m_stateStack.Push(state);
    if (m_pRenderer) m_pRenderer->SaveTagged(state);
    return id;
}

int XGraphics::Restore(UINT id)
{
    // Newer states are dropped along with the found one, just as GDI+ discards saves nested inside
    // the restored one. After saves A and B, Restore(A) ends B as well.
    if (XGraphicsState* state = m_stateStack.PopTo((int)id))
    {
        // The restored PDF state already carries the matching transform.
        if (m_pRenderer) m_pRenderer->RestoreTagged(state);
        m_transform.SetElements(state->m_transform.GetMatrix());
        // PopTo handed over ownership. The delete comes last because the writer and the transform
        // copy above still use the state.
        delete state;
    }
    return m_pGraphics ? ok(m_pGraphics->Restore(id)) : 0;
}

HDC XGraphics::GetHDC()
{
    // GDI+ refuses other calls on this object until ReleaseHDC is called, so the two must be
    // paired with nothing in between.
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
    // XFont::Update casts this pointer back to Gdiplus::Graphics, so the type behind it must not
    // change on one side only. Ownership stays here.
    return m_pGraphics;
}

// Both are empty because OpenPage and ClosePage mark the start and end of output.
void XGraphics::BeginDraw() {}

void XGraphics::EndDraw() {}

egImageCache* XGraphics::GetImageCache()
{
    // The cache belongs to the document of the open page.
    pdfDocument* document = m_pPage && m_pRenderer ? m_pPage->GetOwner() : nullptr;
    // The pointer leads into the document, so it must not be kept beyond the document's life. It
    // is null when no page is open.
    return document ? &document->GetImageSourceCache() : nullptr;
}

BOOL XGraphics::IsNull()
{
    return m_pGraphics ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------

XFont::XFont(IEsRenderer* renderer, eg_win_font* source) : IEsFont(source), m_pGdiFont(nullptr)
{
    Update(renderer);
}

XFont::~XFont()
{
    delete m_pMetrics;
    delete m_pGdiFont;
}

// Loads the metrics on first use and keeps them. If no descriptor is found nothing is stored, so
// the next call tries again. The font owns the result, and Update deletes it, so callers should
// not hold on to it.
const XFont_Metrics* XFont::LoadMetrics()
{
    if (!m_pMetrics && m_pSource)
        if (ftOpenTypeDescriptor* descriptor = GetFontDescriptor(m_pSource))
            m_pMetrics = new XFont_Metrics(descriptor->GetMetrics());
    return m_pMetrics;
}

void XFont::Update(IEsRenderer* renderer)
{
    // The old metrics and font go before any early return, so a failed update leaves null pointers
    // and not the data of the previous font.
    delete m_pMetrics;
    m_pMetrics = nullptr;
    m_options = XPdfFontOptions(1, 1);
    delete m_pGdiFont;
    m_pGdiFont = nullptr;
    if (!m_pSource) return;
    const LOGFONTW& logfont = m_pSource->get_logfont();
    // One unit longer than the name field and zeroed, so a name that fills all LF_FACESIZE units
    // still ends in a zero.
    WCHAR face[LF_FACESIZE + 1] = {};
    for (int i = 0; i < LF_FACESIZE && logfont.lfFaceName[i]; i++)
        face[i] = logfont.lfFaceName[i];
    Gdiplus::FontFamily family(face);
    // No substitute is chosen for an unknown family. The font keeps a null GDI+ object, and
    // measuring with it returns 0.
    if (family.GetLastStatus() != Gdiplus::Ok) return;
    int style = m_pSource->get_style();
    m_pGdiFont = new Gdiplus::Font(&family, m_pSource->get_em_size(), style, Gdiplus::UnitPixel);
    m_bVertical = 0;
    m_emHeight = family.GetEmHeight(style);
    m_cellAscent = family.GetCellAscent(style);
    m_cellDescent = family.GetCellDescent(style);
    // The em height is the divisor below. On this return the source gets no new metrics.
    if (m_emHeight == 0 || m_pGdiFont->GetLastStatus() != Gdiplus::Ok) return;
    Gdiplus::Graphics* graphics =
        renderer ? static_cast<Gdiplus::Graphics*>(renderer->GetNativeObject()) : nullptr;
    // The line height follows the bound GDI+ object when there is one; otherwise 96 dots per inch
    // is assumed.
    float h = graphics ? m_pGdiFont->GetHeight(graphics) : m_pGdiFont->GetHeight(96.0f);
    float ascent = m_cellAscent * h / m_emHeight;
    float descent = m_cellDescent * h / m_emHeight;
    m_pSource->set_metrics(ascent, descent, h - ascent - descent);
    // Loaded right away once the font is complete. After the early returns above, loading is left
    // to a later call.
    LoadMetrics();
}
} // namespace eg_pdf
