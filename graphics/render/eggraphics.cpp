/*
 * Draws through one set of calls on whichever back end is chosen: GDI+, Direct2D or PDF. A drawing
 * call checks the lock, asks its pen, brush, font, image or path for the instance made for this
 * facade, and passes that to the renderer. Registered sources form a linked list here, and the
 * destructor releases them while the renderer still exists. Transform setters also refresh the
 * flag that tells whether the axes are tilted. Code that needs the raw device borrows a DC or a
 * GDI+ Graphics, and one held DC serves both routes, so a loan has to be returned before the next
 * one of the other kind.
 */
#include "graphics/render/eggraphics.h"

#include "base/zgeometry.h"
#include "base/zlinks.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/render/dxrender.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gprender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eg_graphics
{
using namespace eg_gi;

namespace
{
// The overloads let the draw templates below resolve any kind of resource by the same name. A null
// resource gives a null instance, so callers need only one test for both cases.
IEsPen* instance(egGraphics* g, egPen* pen)
{
    return pen ? pen->GetInstance(g) : nullptr;
}
IEsBrush* instance(egGraphics* g, egBrush* brush)
{
    return brush ? brush->GetInstance(g) : nullptr;
}
IEsFont* instance(egGraphics* g, egFont* font)
{
    return font ? font->GetInstance(g) : nullptr;
}
IEsImage* instance(egGraphics* g, egImage* image)
{
    return image ? image->GetInstance(g) : nullptr;
}
IEsGeometry* instance(egGraphics* g, egPath* path)
{
    return path ? path->GetInstance(g) : nullptr;
}

// A drawing call: 1 at once while locked, 0 when a resource has no instance on this facade
// (the pen, brush or image first, then the font or path), else the renderer's result.
template <class A, class F> int draw(egGraphics* g, A* a, F&& call)
{
    // The lock is tested before the resource, so a muted call reports 1 even for a null pen and
    // asks for no instance.
    if (g->IsLocked()) return 1;
    auto* ia = instance(g, a);
    return ia ? call(ia) : 0;
}
// The order of a and b matters: when the first has no instance, the second is never asked for one.
template <class A, class B, class F> int draw(egGraphics* g, A* a, B* b, F&& call)
{
    if (g->IsLocked()) return 1;
    auto* ia = instance(g, a);
    if (!ia) return 0;
    auto* ib = instance(g, b);
    return ib ? call(ia, ib) : 0;
}

Gdiplus::RectF rectf(int x, int y, int width, int height)
{
    return Gdiplus::RectF((float)x, (float)y, (float)width, (float)height);
}

// Text is placed by its positions: only the matrix's linear part reaches the renderer.
struct LinearPart
{
    // The pointer refers to this object's own member, so the object has to live until the renderer
    // call returns; the callers therefore hold it in a named local. A matrix (2, 0, 0, 2, 50, 60)
    // becomes (2, 0, 0, 2, 0, 0).
    explicit LinearPart(const Gdiplus::Matrix* matrix)
    {
        // Without a matrix the pointer stays null, so the renderer is told that there is none
        // rather than being given an identity.
        if (!matrix) return;
        const Gdiplus::REAL* e = matrix->Elements();
        linear.SetElements(e[0], e[1], e[2], e[3], 0, 0);
        pointer = &linear;
    }
    Gdiplus::Matrix linear;
    const Gdiplus::Matrix* pointer = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

egGraphics::egGraphics(HDC hdc, HANDLE device) : m_pRenderer(new eg_gdiplus::CGpRender(hdc, device))
{
    // Room for 64 saved transforms is taken up front to spare PushDrawPoint early reallocations;
    // it is not a limit, as the vector grows past it.
    m_drawPoints.reserve(64);
}

// The scale is kept here as a diagonal matrix and also handed to the renderer. An unknown device
// type leaves the renderer null, which the state and query methods answer with 0, null or nothing
// done.
egGraphics::egGraphics(HDC hdc, float sx, float sy, egDeviceType type) : m_scale(sx, 0, 0, sy, 0, 0)
{
    m_drawPoints.reserve(64);
    m_pRenderer = CreateRendererFromHDC(hdc, type, sx, sy);
}

// Here the scale is only recorded in m_scale; the renderer is made from the image alone.
egGraphics::egGraphics(Gdiplus::Image* image, float sx, float sy) : m_scale(sx, 0, 0, sy, 0, 0)
{
    m_drawPoints.reserve(64);
    m_pRenderer = CreateRendererFromImage(image);
}

// The order is fixed: sources give up their instances first, then the held DC goes back through
// the renderer, and only then is the renderer deleted.
egGraphics::~egGraphics()
{
    while (egSource* source = m_pFirstSource)
    {
        // Release runs while the source is still registered. Remove then takes it off the head of
        // the list, and that is what moves the loop forward and ends it.
        source->Release();
        Remove(source);
    }
    ReleaseHDC(nullptr);
    delete m_pRenderer;
    m_pRenderer = nullptr;
    m_drawPoints.clear();
}

// The caller owns the renderer returned; the constructor stores it and the destructor deletes it.
IEsRenderer* egGraphics::CreateRendererFromHDC(HDC hdc, egDeviceType type, float sx, float sy)
{
    switch (type)
    {
    case egDeviceGdiplus:
        return new eg_gdiplus::CGpRender(hdc, sx, sy);
    case egDeviceD2D:
        return new eg_d2d::DxRender(hdc, sx, sy);
    case egDevicePdf:
        return new eg_pdf::XGraphics(hdc, sx, sy);
    default:
        return nullptr;
    }
}

IEsRenderer* egGraphics::CreateRendererFromImage(Gdiplus::Image* image)
{
    auto* renderer = new eg_gdiplus::CGpRender(image);
    // A renderer that could not be set up on the image is deleted at once, so callers have just
    // one failure to test for, the null pointer.
    if (renderer->IsNull())
    {
        delete renderer;
        return nullptr;
    }
    return renderer;
}

void egGraphics::InstallVarnicaGraphicsEngin() {}

void egGraphics::UninstallVarnicaGraphicsEngin()
{
    // The factories are released through the class and not through a facade, so the call affects
    // Direct2D drawing as a whole and belongs after the last such renderer is gone.
    eg_d2d::DxRender::ReleaseFactories();
}

egDeviceType egGraphics::GetDeviceType() const
{
    return m_pRenderer ? m_pRenderer->GetDeviceType() : egDeviceNone;
}

void* egGraphics::GetNativeObject() const
{
    return m_pRenderer ? m_pRenderer->GetNativeObject() : nullptr;
}

// The lock is a flag and not a counter. A second Lock returns 0 and a single UnLock ends the
// muting, so nested code should unlock only when its own Lock returned 1.
int egGraphics::Lock()
{
    if (m_locked) return 0;
    m_locked = 1;
    return 1;
}

int egGraphics::UnLock()
{
    if (!m_locked) return 0;
    m_locked = 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Registration

void egGraphics::Add(egSource* source)
{
    // Adding a source twice changes nothing. A source registered with another facade is taken out
    // there first, because its link fields can serve only one list at a time.
    if (!source || source->m_pGraphics == this) return;
    if (source->m_pGraphics) source->m_pGraphics->Remove(source);
    // At the head.
    zLinks<egSource>{&egSource::m_pNextSource, &egSource::m_pPrevSource, m_pFirstSource, m_pLastSource}
        .AtEnd(source, false);
    source->m_pGraphics = this;
    m_sourceCount++;
}

void egGraphics::Remove(egSource* source)
{
    // Only the facade that holds the source may unlink it; the test also makes a repeated call
    // harmless and keeps m_sourceCount in step with the list.
    if (!source || source->m_pGraphics != this) return;
    zLinks<egSource>{&egSource::m_pNextSource, &egSource::m_pPrevSource, m_pFirstSource, m_pLastSource}
        .Unlink(source);
    source->m_pGraphics = nullptr;
    // The links are cleared after unlinking so that a source outside the list keeps no pointers to
    // former neighbours, which may be destroyed before it.
    source->m_pNextSource = nullptr;
    source->m_pPrevSource = nullptr;
    m_sourceCount--;
}

// ---------------------------------------------------------------------------------------------
// Device context binding

int egGraphics::BindToDC(HDC hdc, float sx, float sy)
{
    return m_pRenderer ? m_pRenderer->BindToDC(hdc, sx, sy) : 0;
}

void egGraphics::UnbindDC(HDC hdc)
{
    if (!m_pRenderer) return;
    // A DC still on loan is restored and given back before the renderer loses its binding, since
    // ReleaseHDC needs the renderer to take it back.
    ReleaseHDC(nullptr);
    m_pRenderer->UnbindDC(hdc);
}

void egGraphics::BeginDraw()
{
    // The lock has no say here: a drawing session opens and closes even while the calls inside it
    // are muted.
    if (m_pRenderer) m_pRenderer->BeginDraw();
}

void egGraphics::EndDraw()
{
    if (m_pRenderer) m_pRenderer->EndDraw();
}

// ---------------------------------------------------------------------------------------------
// Drawing: muted by the lock, 0 when a resource has no instance.

int egGraphics::Clear(const Gdiplus::Color& color)
{
    // The renderer is tested before the lock, so without one the answer is 0 even when locked; the
    // calls that go through draw answer 1 in that case.
    if (!m_pRenderer) return 0;
    if (m_locked) return 1;
    return m_pRenderer->Clear(color);
}

int egGraphics::DrawLine(egPen* pen, float x1, float y1, float x2, float y2)
{
    // The lambda runs only once the pen has an instance, and captures by reference because draw
    // calls it before returning.
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawLine(p, x1, y1, x2, y2); });
}

int egGraphics::DrawLine(egPen* pen, const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return DrawLine(pen, a.X, a.Y, b.X, b.Y);
}

int egGraphics::DrawLine(egPen* pen, int x1, int y1, int x2, int y2)
{
    // Whole coordinates reach the renderer's own integer overload instead of being converted to
    // floats here, so each back end may treat them in its own way.
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawLine(p, x1, y1, x2, y2); });
}

int egGraphics::DrawLine(egPen* pen, const Gdiplus::Point& a, const Gdiplus::Point& b)
{
    return DrawLine(pen, a.X, a.Y, b.X, b.Y);
}

int egGraphics::DrawLines(egPen* pen, const Gdiplus::PointF* points, int count)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawLines(p, points, count); });
}

int egGraphics::DrawLines(egPen* pen, const Gdiplus::Point* points, int count)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawLines(p, points, count); });
}

int egGraphics::DrawBezier(egPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4)
{
    return draw(this, pen,
                [&](IEsPen* p) { return m_pRenderer->DrawBezier(p, x1, y1, x2, y2, x3, y3, x4, y4); });
}

int egGraphics::DrawBezier(egPen* pen, const Gdiplus::PointF& p1, const Gdiplus::PointF& p2,
                           const Gdiplus::PointF& p3, const Gdiplus::PointF& p4)
{
    return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

int egGraphics::DrawBezier(egPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return draw(this, pen,
                [&](IEsPen* p) { return m_pRenderer->DrawBezier(p, x1, y1, x2, y2, x3, y3, x4, y4); });
}

int egGraphics::DrawBezier(egPen* pen, const Gdiplus::Point& p1, const Gdiplus::Point& p2,
                           const Gdiplus::Point& p3, const Gdiplus::Point& p4)
{
    return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

int egGraphics::DrawBeziers(egPen* pen, const Gdiplus::PointF* points, int count)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawBeziers(p, points, count); });
}

int egGraphics::DrawBeziers(egPen* pen, const Gdiplus::Point* points, int count)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawBeziers(p, points, count); });
}

int egGraphics::DrawPolygon(egPen* pen, const Gdiplus::PointF* points, int count)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawPolygon(p, points, count); });
}

int egGraphics::DrawPolygon(egPen* pen, const Gdiplus::Point* points, int count)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawPolygon(p, points, count); });
}

int egGraphics::DrawPath(egPen* pen, egPath* path)
{
    // The pen is resolved before the path, so a pen without an instance spares the path from being
    // asked for one.
    return draw(this, pen, path, [&](IEsPen* p, IEsGeometry* g) { return m_pRenderer->DrawPath(p, g); });
}

// The forms of a box drawn with a pen or filled with a brush that come down to the RectF form: four
// floats, a Rect, four ints.
#define EG_BOX_FORMS(NAME, TOOL)                                                                             \
    int egGraphics::NAME(TOOL* tool, float x, float y, float width, float height)                            \
    {                                                                                                        \
        return NAME(tool, Gdiplus::RectF(x, y, width, height));                                              \
    }                                                                                                        \
    int egGraphics::NAME(TOOL* tool, const Gdiplus::Rect& rect)                                              \
    {                                                                                                        \
        return NAME(tool, rectf(rect.X, rect.Y, rect.Width, rect.Height));                                   \
    }                                                                                                        \
    int egGraphics::NAME(TOOL* tool, int x, int y, int width, int height)                                    \
    {                                                                                                        \
        return NAME(tool, rectf(x, y, width, height));                                                       \
    }

// An outline of a RECT (nothing for null), as four ints.
#define EG_RECT_POINTER_FORM(NAME)                                                                           \
    int egGraphics::NAME(egPen* pen, const RECT* rect)                                                       \
    {                                                                                                        \
        if (!rect) return 0;                                                                                 \
        return NAME(pen, (int)rect->left, (int)rect->top, (int)(rect->right - rect->left),                   \
                    (int)(rect->bottom - rect->top));                                                        \
    }

// The other rectangle forms end here, so a change to how rectangles are drawn is made once.
int egGraphics::DrawRectangle(egPen* pen, const Gdiplus::RectF& rect)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawRectangle(p, rect); });
}

// A RECT (10, 20, 110, 70) becomes x 10, y 20, width 100, height 50. The casts to int in the RECT
// form are needed, because LONG converts equally well to int and to float and the call would be
// ambiguous. A null RECT gives 0 even while locked, as it is tested before the lock.
EG_BOX_FORMS(DrawRectangle, egPen)
EG_RECT_POINTER_FORM(DrawRectangle)

int egGraphics::DrawEllipse(egPen* pen, const Gdiplus::RectF& rect)
{
    return draw(this, pen, [&](IEsPen* p) { return m_pRenderer->DrawEllipse(p, rect); });
}

EG_BOX_FORMS(DrawEllipse, egPen)
EG_RECT_POINTER_FORM(DrawEllipse)

int egGraphics::RoundRect(egPen* pen, egBrush* brush, int left, int top, int right, int bottom, int radius)
{
    // Testing the lock here, ahead of the same test in DrawPath and FillPath, saves building a
    // path that would not be drawn.
    if (m_locked) return 1;
    const int w = right - left, h = bottom - top;
    // Radius 0 asks for the roundest shape that fits: half the shorter side, so 100 by 40 gets r =
    // 20 and d = 40. Any other radius is used as given and is not limited to the size of the box.
    int r = radius == 0 ? std::min(w, h) / 2 : radius;
    const int d = 2 * r;
    // Consecutive parts join with straight segments, so the edges equal to the arcs' ends
    // are only added where the rectangle is longer that way.
    egPath path;
    // The figure runs clockwise from the middle of the left side. For a box from (0, 0) to (100,
    // 40) with r = 20, this arc ends at (20, 0), the top line goes on to (80, 0), and the next arc
    // ends at (100, 20), where the third begins. The parts must be added in this order, or the
    // joining segments would cut across the shape.
    path.AddArc(left, top, d, d, 180, 90);
    if (w > h) path.AddLine(left + r, top, right - r, top);
    path.AddArc(right - d, top, d, d, 270, 90);
    if (h > w) path.AddLine(right, top + r, right, bottom - r);
    path.AddArc(right - d, bottom - d, d, d, 0, 90);
    if (w > h) path.AddLine(right - r, bottom, left + r, bottom);
    path.AddArc(left, bottom - d, d, d, 90, 90);
    if (h > w) path.AddLine(left, top + r, left, bottom - r);
    path.CloseAllFigures();
    // The pen decides: with one the outline is drawn and the brush is ignored. With neither,
    // FillPath finds no brush instance and returns 0.
    return pen ? DrawPath(pen, &path) : FillPath(brush, &path);
}

int egGraphics::DrawRoundRect(egPen* pen, const RECT* rect, int radius)
{
    if (!rect) return 0;
    return RoundRect(pen, nullptr, rect->left, rect->top, rect->right, rect->bottom, radius);
}

int egGraphics::DrawRoundRect(egPen* pen, int x, int y, int width, int height, int radius)
{
    return RoundRect(pen, nullptr, x, y, x + width, y + height, radius);
}

int egGraphics::DrawRoundRect(egPen* pen, float x, float y, float width, float height, float radius)
{
    // The far corner is truncated after adding, not the width by itself: x = 1.5 and width = 2.6
    // give left 1 and right 4. A radius below 1 becomes 0 and so selects half the shorter side.
    return RoundRect(pen, nullptr, (int)x, (int)y, (int)(x + width), (int)(y + height), (int)radius);
}

int egGraphics::FillRoundRect(egBrush* brush, const zRect& rect, int radius)
{
    // This gives the same answer as draw would for a missing brush, without building the path
    // first.
    if (!brush) return m_locked ? 1 : 0;
    return RoundRect(nullptr, brush, rect.left, rect.top, rect.right, rect.bottom, radius);
}

int egGraphics::DrawImage(egImage* image, float x, float y, float width, float height)
{
    return draw(this, image, [&](IEsImage* i) { return m_pRenderer->DrawImage(i, x, y, width, height); });
}

int egGraphics::DrawImage(egImage* image, int x, int y, int width, int height)
{
    // The conversion to float picks the form above; with int arguments the call would come back to
    // this method.
    return DrawImage(image, (float)x, (float)y, (float)width, (float)height);
}

int egGraphics::DrawImage(egImage* image, const Gdiplus::Rect& rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

int egGraphics::DrawImage(egImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                          float srcHeight, BYTE alpha)
{
    return draw(this, image,
                [&](IEsImage* i)
                { return m_pRenderer->DrawImage(i, dest, srcX, srcY, srcWidth, srcHeight, alpha); });
}

int egGraphics::DrawImage(egImage* image, const Gdiplus::Rect& dest, int srcX, int srcY, int srcWidth,
                          int srcHeight, BYTE alpha)
{
    return DrawImage(image, rectf(dest.X, dest.Y, dest.Width, dest.Height), (float)srcX, (float)srcY,
                     (float)srcWidth, (float)srcHeight, alpha);
}

int egGraphics::DrawString(const WCHAR* text, int length, egFont* font, const Gdiplus::RectF& layout,
                           const Gdiplus::StringFormat* format, egBrush* brush)
{
    // The brush is looked up before the font, although the renderer takes the font first.
    return draw(this, brush, font,
                [&](IEsBrush* b, IEsFont* f)
                { return m_pRenderer->DrawString(text, length, f, layout, format, b); });
}

int egGraphics::DrawString(const WCHAR* text, int length, egFont* font, const Gdiplus::PointF& origin,
                           egBrush* brush)
{
    return draw(this, brush, font,
                [&](IEsBrush* b, IEsFont* f) { return m_pRenderer->DrawString(text, length, f, origin, b); });
}

int egGraphics::DrawString(const WCHAR* text, int length, egFont* font, const Gdiplus::PointF& origin,
                           const Gdiplus::StringFormat* format, egBrush* brush)
{
    // The format needs a layout box, so the origin becomes a box of zero width and height.
    return DrawString(text, length, font, Gdiplus::RectF(origin.X, origin.Y, 0, 0), format, brush);
}

int egGraphics::DrawDriverString(const WORD* text, int count, egFont* font, egBrush* brush,
                                 const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix)
{
    if (m_locked) return 1;
    IEsBrush* b = instance(this, brush);
    if (!b) return 0;
    IEsFont* f = instance(this, font);
    if (!f) return 0;
    // Built only after both lookups have succeeded. The offset is dropped because the positions
    // already say where the glyphs go.
    LinearPart linear(matrix);
    return m_pRenderer->DrawDriverString(text, count, f, b, positions, linear.pointer);
}

int egGraphics::FillPolygon(egBrush* brush, const Gdiplus::PointF* points, int count, Gdiplus::FillMode mode)
{
    return draw(this, brush, [&](IEsBrush* b) { return m_pRenderer->FillPolygon(b, points, count, mode); });
}

int egGraphics::FillPolygon(egBrush* brush, const Gdiplus::Point* points, int count, Gdiplus::FillMode mode)
{
    return draw(this, brush, [&](IEsBrush* b) { return m_pRenderer->FillPolygon(b, points, count, mode); });
}

int egGraphics::FillEllipse(egBrush* brush, const Gdiplus::RectF& rect)
{
    return draw(this, brush, [&](IEsBrush* b) { return m_pRenderer->FillEllipse(b, rect); });
}

EG_BOX_FORMS(FillEllipse, egBrush)

int egGraphics::FillRectangle(egBrush* brush, const Gdiplus::RectF& rect)
{
    return draw(this, brush, [&](IEsBrush* b) { return m_pRenderer->FillRectangle(b, rect); });
}

EG_BOX_FORMS(FillRectangle, egBrush)

int egGraphics::FillRectangle(egBrush* brush, const zRect& rect)
{
    // zRect stores edges, so its width and height are worked out here and the four-int form does
    // the rest.
    return FillRectangle(brush, (int)rect.left, (int)rect.top, (int)rect.Width(), (int)rect.Height());
}

int egGraphics::FillPath(egBrush* brush, egPath* path)
{
    return draw(this, brush, path, [&](IEsBrush* b, IEsGeometry* g) { return m_pRenderer->FillPath(b, g); });
}

int egGraphics::FillPath(egBrush* brush, int pattern, DWORD fore, DWORD back, int parameter, egPath* path)
{
    // The brush must have an instance even though the pattern and both colours are passed
    // separately; without one nothing is filled.
    return draw(this, brush, path,
                [&](IEsBrush* b, IEsGeometry* g)
                { return m_pRenderer->FillPath(b, pattern, fore, back, parameter, g); });
}

// ---------------------------------------------------------------------------------------------
// Glyph runs

int egGraphics::DrawCharactors(WCHAR ch, int count, egFont* font, const Gdiplus::PointF& origin, float dx,
                               float dy, egBrush* brush, const Gdiplus::Matrix* matrix)
{
    if (m_locked) return 1;
    IEsBrush* b = instance(this, brush);
    if (!b) return 0;
    IEsFont* f = instance(this, font);
    // The count is tested before it is cast to size_t, as a negative one would turn into a huge
    // allocation. The test comes after the lock, so a muted call with count 0 still returns 1.
    if (!f || count <= 0) return 0;
    std::vector<WORD> text((size_t)count, (WORD)ch);
    std::vector<Gdiplus::PointF> positions((size_t)count);
    // Each position is worked out from the origin instead of from the one before, so rounding
    // errors do not add up. Origin (10, 20), dx 5, dy 0 and count 3 give x = 10, 15 and 20, all at
    // y = 20.
    for (int i = 0; i < count; i++)
        positions[i] = Gdiplus::PointF(origin.X + i * dx, origin.Y + i * dy);
    LinearPart linear(matrix);
    // Whatever non-zero value the renderer returns is reduced to 1.
    return m_pRenderer->DrawDriverString(text.data(), count, f, b, positions.data(), linear.pointer) ? 1 : 0;
}

int egGraphics::DrawChars(const WORD* text, int count, egFont* font, egBrush* brush,
                          const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix)
{
    if (!m_pRenderer) return 0;
    // Only GDI+ gets its hint chosen by size; on the other devices the hint stays as it was last
    // set.
    if (GetDeviceType() == egDeviceGdiplus && font)
    {
        // Small text on the device is grid-fitted, large text only anti-aliased.
        const int s = (int)std::fabs(font->GetSize());
        // The diagonal of a square with the font size as its side is taken to device space, and
        // the difference of the corners cancels any translation. Size 12 under a scale of 2 gives
        // d = 24 and grid fitting, under a scale of 4 it gives 48 and plain anti-aliasing.
        // Rotation counts too: size 30 turned by 45 degrees gives about 42.
        Gdiplus::Point corners[2] = {{0, 0}, {s, s}};
        WorldToDevice(corners, 2);
        const int d = std::max(std::abs(corners[1].X - corners[0].X), std::abs(corners[1].Y - corners[0].Y));
        // The hint stays in force after this call and replaces the one held in m_textHint; a
        // caller that needs the former hint has to set it again.
        SetTextRenderingHint(d < 40 ? Gdiplus::TextRenderingHintClearTypeGridFit
                                    : Gdiplus::TextRenderingHintAntiAlias);
    }
    return DrawDriverString(text, count, font, brush, positions, matrix);
}

void egGraphics::DrawChr(WCHAR ch, egFont* font, const Gdiplus::RectF& cell, egBrush* brush)
{
    if (m_locked || !m_pRenderer) return;
    const WORD code = (WORD)ch;
    Gdiplus::RectF m;
    // The measured width centres the glyph. If the font has no instance, the box keeps its initial
    // zero size.
    MeasureDriverString(&code, 1, font, &m);
    // For a cell at (10, 20) of 30 by 40 and a glyph 10 wide, the origin is (20, 50): centred
    // across, three quarters of the way down.
    Gdiplus::PointF origin((cell.Width - m.Width) / 2 + cell.X, cell.Height * 0.75f + cell.Y);
    // The state is saved before the clip is set, so that Restore takes the cell's clip away again.
    UINT state = Save();
    SetClip(cell);
    DrawDriverString(&code, 1, font, brush, &origin, nullptr);
    Restore(state);
}

void egGraphics::ExDrawDriverString(const WORD* text, int count, egFont* font, egBrush* brush, POINT at,
                                    const Gdiplus::Matrix* matrix, BYTE flags)
{
    if (m_locked || !m_pRenderer || count <= 0 || !text || !font || !matrix) return;
    const float size = font->GetSize();
    std::vector<Gdiplus::PointF> positions((size_t)count);
    float total = 0;
    // The first pass lays the glyphs out from x = 0 and adds up their widths. The start can be
    // fixed only afterwards, because two of the three alignments need the total.
    for (int i = 0; i < count; i++)
    {
        Gdiplus::RectF m;
        MeasureDriverString(&text[i], 1, font, &m);
        // Subtracting m.Y lines up the tops of the measured boxes: position plus m.Y is at.y -
        // size / 2 for every glyph. With at.y = 100, size = 16 and m.Y = -12 the position is 104.
        positions[i] = Gdiplus::PointF(total, (float)at.y - m.Y - size / 2);
        total += m.Width;
    }
    float start;
    // With a total of 30 and at.x = 100, bit 0x02 ends the text at the point (start 70), bit 0x01
    // begins it there (100), and neither centres it (85). Bit 0x02 is tested first and wins if
    // both are set.
    if (flags & 0x02)
        start = (float)at.x - total;
    else if (flags & 0x01)
        start = (float)at.x;
    else
        start = (float)at.x - total / 2;
    for (int i = 0; i < count; i++)
    {
        Gdiplus::PointF p(positions[i].X + start, positions[i].Y);
        // The matrix moves the position here in full, and DrawChars gets it again for the shape of
        // the glyph. The offset is not applied twice, since DrawDriverString passes on the linear
        // part only.
        matrix->TransformPoints(&p, 1);
        DrawChars(&text[i], 1, font, brush, &p, matrix);
    }
}

void egGraphics::DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap)
{
    if (m_locked || !m_pRenderer || !bitmap) return;
    {
        // The inner block ends the lives of the image and the GDI+ bitmap before the handle is
        // deleted; GDI+ requires the HBITMAP to outlast the Bitmap made from it.
        Gdiplus::Bitmap picture(bitmap, nullptr);
        egImage image(&picture);
        DrawImage(&image, x, y, width, height);
    }
    // Drawing uses up the handle whether or not DrawImage succeeded, so the caller must not use it
    // afterwards.
    DeleteObject(bitmap);
}

// ---------------------------------------------------------------------------------------------
// State, clip and measuring

int egGraphics::IsVisible(const Gdiplus::Rect& rect)
{
    // Queries and state changes ignore the lock; only drawing is muted, so clip and transform stay
    // correct for when it is lifted.
    return m_pRenderer ? m_pRenderer->IsVisible(rect) : 0;
}

int egGraphics::IsVisible(int x, int y, int width, int height)
{
    return IsVisible(Gdiplus::Rect(x, y, width, height));
}

BOOL egGraphics::IsVisibleClipEmpty()
{
    return m_pRenderer ? m_pRenderer->IsVisibleClipEmpty() : 0;
}

int egGraphics::GetVisibleClipBounds(Gdiplus::Rect* rect)
{
    return m_pRenderer ? m_pRenderer->GetVisibleClipBounds(rect) : 0;
}

int egGraphics::GetVisibleClipBounds(Gdiplus::RectF* rect)
{
    return m_pRenderer ? m_pRenderer->GetVisibleClipBounds(rect) : 0;
}

int egGraphics::SetPageUnit(Gdiplus::Unit unit)
{
    return m_pRenderer ? m_pRenderer->SetPageUnit(unit) : 0;
}

int egGraphics::SetTextRenderingHint(Gdiplus::TextRenderingHint hint)
{
    // The hint is remembered even when there is no renderer to take it.
    m_textHint = hint;
    return m_pRenderer ? m_pRenderer->SetTextRenderingHint(hint) : 0;
}

int egGraphics::DrawCharsWithHint(const WORD* text, int count, egFont* font, egBrush* brush,
                                  const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix,
                                  Gdiplus::TextRenderingHint hint)
{
    if (!m_pRenderer) return 0;
    SetTextRenderingHint(hint);
    // This goes straight to DrawDriverString, because on GDI+ DrawChars would replace the caller's
    // hint with one chosen by size.
    return DrawDriverString(text, count, font, brush, positions, matrix);
}

int egGraphics::SetInterpolationMode(Gdiplus::InterpolationMode mode)
{
    return m_pRenderer ? m_pRenderer->SetInterpolationMode(mode) : 0;
}

int egGraphics::SetSmoothingMode(Gdiplus::SmoothingMode mode)
{
    return m_pRenderer ? m_pRenderer->SetSmoothingMode(mode) : 0;
}

int egGraphics::SetRenderingOrigin(int x, int y)
{
    return m_pRenderer ? m_pRenderer->SetRenderingOrigin(x, y) : 0;
}

Gdiplus::SmoothingMode egGraphics::GetSmoothingMode()
{
    // Zero is GDI+'s default smoothing mode.
    return m_pRenderer ? m_pRenderer->GetSmoothingMode() : (Gdiplus::SmoothingMode)0;
}

int egGraphics::SetClip(const Gdiplus::RectF& rect)
{
    return m_pRenderer ? m_pRenderer->SetClip(rect) : 0;
}

int egGraphics::SetClip(const Gdiplus::Rect& rect)
{
    return m_pRenderer ? m_pRenderer->SetClip(rect) : 0;
}

int egGraphics::SetClip(egPath* path)
{
    // The clip path needs an instance just as a drawn one does; without it the clip stays
    // unchanged and the result is 0.
    IEsGeometry* g = instance(this, path);
    return g ? m_pRenderer->SetClip(g) : 0;
}

int egGraphics::ExcutePath(egPath* path)
{
    IEsGeometry* g = instance(this, path);
    return g ? m_pRenderer->ExcutePath(g) : 0;
}

int egGraphics::MeasureString(const WCHAR* text, int length, egFont* font, const Gdiplus::PointF& origin,
                              Gdiplus::RectF* box)
{
    // Measuring works while locked, so layout can be computed with drawing muted. When the font
    // has no instance the box is left untouched.
    IEsFont* f = instance(this, font);
    return f ? m_pRenderer->MeasureString(text, length, f, origin, box) : 0;
}

int egGraphics::MeasureDriverString(const WORD* text, int length, egFont* font, Gdiplus::RectF* box)
{
    IEsFont* f = instance(this, font);
    return f ? m_pRenderer->MeasureDriverString(text, length, f, box) : 0;
}

int egGraphics::GetTransform(Gdiplus::Matrix* matrix)
{
    return m_pRenderer ? m_pRenderer->GetTransform(matrix) : 0;
}

UINT egGraphics::Save()
{
    return m_pRenderer ? m_pRenderer->Save() : 0;
}

// The renderer call is the argument, so it has already run when the new transform is examined. Its
// result passes through unchanged, and the flag is refreshed even if the call failed.
int egGraphics::SetTransformed(int result)
{
    CheckInclining();
    return result;
}

int egGraphics::Restore(UINT state)
{
    // Restoring a state can bring back another transform, so it refreshes the flag like the
    // setters do.
    return m_pRenderer ? SetTransformed(m_pRenderer->Restore(state)) : 0;
}

int egGraphics::SetTransform(const Gdiplus::Matrix* matrix)
{
    return m_pRenderer ? SetTransformed(m_pRenderer->SetTransform(matrix)) : 0;
}

int egGraphics::MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order)
{
    // A null matrix is refused here, whereas SetTransform hands it on to the renderer.
    if (!matrix || !m_pRenderer) return 0;
    return SetTransformed(m_pRenderer->MultiplyTransform(matrix, order));
}

int egGraphics::RotateTransform(float angle, Gdiplus::MatrixOrder order)
{
    return m_pRenderer ? SetTransformed(m_pRenderer->RotateTransform(angle, order)) : 0;
}

int egGraphics::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order)
{
    return m_pRenderer ? SetTransformed(m_pRenderer->ScaleTransform(sx, sy, order)) : 0;
}

int egGraphics::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order)
{
    return m_pRenderer ? SetTransformed(m_pRenderer->TranslateTransform(dx, dy, order)) : 0;
}

int egGraphics::ResetTransform()
{
    return m_pRenderer ? SetTransformed(m_pRenderer->ResetTransform()) : 0;
}

namespace
{
// The points from one coordinate space into another on the renderer; 0 without one.
int TransformBetween(IEsRenderer* renderer, Gdiplus::CoordinateSpace to, Gdiplus::CoordinateSpace from,
                     Gdiplus::Point* points, int count)
{
    // The points are overwritten in place and hold whole numbers, so converting there and back may
    // not give the starting values.
    return renderer ? renderer->TransformPoints(to, from, points, count) : 0;
}
} // namespace

int egGraphics::WorldToPage(Gdiplus::Point* points, int count)
{
    return TransformBetween(m_pRenderer, Gdiplus::CoordinateSpacePage, Gdiplus::CoordinateSpaceWorld, points,
                            count);
}

int egGraphics::WorldToDevice(Gdiplus::Point* points, int count)
{
    return TransformBetween(m_pRenderer, Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld,
                            points, count);
}

int egGraphics::PageToWorld(Gdiplus::Point* points, int count)
{
    return TransformBetween(m_pRenderer, Gdiplus::CoordinateSpaceWorld, Gdiplus::CoordinateSpacePage, points,
                            count);
}

int egGraphics::DeviceToWorld(Gdiplus::Point* points, int count)
{
    return TransformBetween(m_pRenderer, Gdiplus::CoordinateSpaceWorld, Gdiplus::CoordinateSpaceDevice,
                            points, count);
}

namespace
{
// Only the top left and bottom right corners are converted, and they are not put in order
// afterwards. A quarter turn taking (x, y) to (-y, x) changes (0, 0, 10, 20) into left 0, top 0,
// right -20, bottom 10. Without a renderer the RECT keeps its values and the result is 0.
template <class F> int corners(RECT* rect, F convert)
{
    if (!rect) return 0;
    Gdiplus::Point p[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    int result = convert(p);
    rect->left = p[0].X;
    rect->top = p[0].Y;
    rect->right = p[1].X;
    rect->bottom = p[1].Y;
    return result;
}
} // namespace

int egGraphics::WorldToPage(RECT* rect)
{
    return corners(rect, [this](Gdiplus::Point* p) { return WorldToPage(p, 2); });
}

int egGraphics::WorldToDevice(RECT* rect)
{
    return corners(rect, [this](Gdiplus::Point* p) { return WorldToDevice(p, 2); });
}

// ---------------------------------------------------------------------------------------------
// Transform stack, inclination, device access

void egGraphics::CheckInclining()
{
    const float eps = 0.00001f;
    Gdiplus::Matrix t;
    // A transform that cannot be read counts as not tilted.
    if (!m_pRenderer || !m_pRenderer->GetTransform(&t))
    {
        m_inclining = 0;
        return;
    }
    const Gdiplus::REAL* m = t.Elements();
    // The axes are straight when either the off-diagonal pair or the diagonal pair is zero. A
    // quarter turn (0, 1, -1, 0) leaves the flag 0 through the first branch, a shear (1, 0, 0.5,
    // 1) sets it in the second, and a 30 degree turn (0.87, 0.5, -0.5, 0.87) falls through to the
    // last.
    if (std::fabs(m[0]) < eps)
        m_inclining = std::fabs(m[3]) >= eps;
    else if (std::fabs(m[1]) < eps)
        m_inclining = std::fabs(m[2]) >= eps;
    else
        m_inclining = 1;
}

int egGraphics::PushDrawPoint()
{
    // The -1 given without a renderer is the value PopupDrawPoint ignores, so callers can pair the
    // two without a test of their own.
    if (!m_pRenderer) return -1;
    // A GDI+ Matrix cannot be copied, so the vector holds owning pointers.
    auto saved = std::make_unique<Gdiplus::Matrix>();
    m_pRenderer->GetTransform(saved.get());
    m_drawPoints.push_back(std::move(saved));
    return (int)m_drawPoints.size() - 1;
}

void egGraphics::PopupDrawPoint(int index)
{
    // The index only tells whether the push succeeded. The entry removed is the one on top, so
    // pushes and pops have to be nested strictly.
    if (index < 0 || m_drawPoints.empty()) return;
    m_drawPoints.pop_back();
}

// Puts the transform back to the one on top of the stack and returns what had been added since, as
// out = current * inverse(top). Drawing with out applied before the saved transform lands where it
// did under the current one. The entry stays on the stack until PopupDrawPoint.
Gdiplus::Matrix* egGraphics::GobackToDrawPoint(Gdiplus::Matrix& out)
{
    if (!m_pRenderer || m_drawPoints.empty()) return nullptr;
    Gdiplus::Matrix current;
    m_pRenderer->GetTransform(&current);
    const Gdiplus::Matrix& top = *m_drawPoints.back();
    // Null means the transform was not changed and out was not written, so callers must test the
    // pointer before using the matrix.
    if (current.Equals(&top)) return nullptr;
    const Gdiplus::REAL* t = current.Elements();
    const Gdiplus::REAL* s = top.Elements();
    const double det = (double)s[0] * s[3] - (double)s[1] * s[2];
    // A saved transform that flattens the plane has no inverse, so the difference cannot be
    // expressed.
    if (std::fabs(det) <= 1e-10) return nullptr;
    // The offset difference goes through the inverse as well. With a saved scale of 2 at (10, 10)
    // and a current scale of 4 at (30, 10), det is 4 and the result is a scale of 2 at (10, 0): x
    // maps to 2x + 10 and then to 4x + 30, as before.
    const double gx = (double)t[4] - s[4], gy = (double)t[5] - s[5];
    out.SetElements((float)((t[0] * s[3] - t[1] * s[2]) / det), (float)((t[1] * s[0] - t[0] * s[1]) / det),
                    (float)((t[2] * s[3] - t[3] * s[2]) / det), (float)((t[3] * s[0] - t[2] * s[1]) / det),
                    (float)((gx * s[3] - gy * s[2]) / det), (float)((gy * s[0] - gx * s[1]) / det));
    m_pRenderer->SetTransform(&top);
    return &out;
}

// Opens a stretch of work in device pixels. On false neither output is set and EndDevice must not
// be called, as it uses the renderer without testing it.
bool egGraphics::BeginDevice(Gdiplus::Matrix& world, UINT& state)
{
    if (!m_pRenderer) return false;
    // The world transform is read before the reset, and the state is saved before both changes, so
    // that EndDevice can undo them with one Restore.
    m_pRenderer->GetTransform(&world);
    state = m_pRenderer->Save();
    m_pRenderer->ResetTransform();
    m_pRenderer->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    return true;
}

void egGraphics::EndDevice(UINT state)
{
    m_pRenderer->Restore(state);
}

HDC egGraphics::GetHDC()
{
    if (m_locked) return nullptr;
    // Repeated calls return the same DC and are not counted, so the first ReleaseHDC ends the loan
    // for everyone.
    if (!m_hHeldDC && m_pRenderer)
    {
        HDC hdc = m_pRenderer->GetHDC();
        if (!hdc) return nullptr;
        m_hHeldDC = hdc;
        // The DC's state is saved before the mapping mode changes; MM_TEXT makes one logical unit
        // one pixel, and ReleaseHDC puts the former mode back.
        m_savedDC = SaveDC(hdc);
        SetMapMode(hdc, MM_TEXT);
    }
    return m_hHeldDC;
}

// The argument is ignored: the DC released is the one held here, so null will do. Calling it with
// nothing held does nothing.
void egGraphics::ReleaseHDC(HDC)
{
    if (!m_hHeldDC) return;
    // The DC gets its state back before the renderer receives it, since it may not be used after
    // that.
    RestoreDC(m_hHeldDC, m_savedDC);
    if (m_pRenderer) m_pRenderer->ReleaseHDC(m_hHeldDC);
    m_hHeldDC = nullptr;
    m_savedDC = 0;
}

Gdiplus::Graphics* egGraphics::GetGpp()
{
    if (m_locked || !m_pRenderer) return nullptr;
    // On GDI+ the caller gets the renderer's own object and must not delete it. On the other
    // devices it gets a new one, and ReleaseGpp handles both cases.
    if (GetDeviceType() == egDeviceGdiplus)
        return static_cast<Gdiplus::Graphics*>(m_pRenderer->GetNativeObject());
    // A DC already on loan cannot be lent again, or the first release would pull it away from the
    // other user.
    if (m_hHeldDC) return nullptr;
    Gdiplus::Matrix world;
    // The transform is read before the DC is taken, while the renderer is not yet lending out its
    // surface.
    m_pRenderer->GetTransform(&world);
    HDC hdc = m_pRenderer->GetHDC();
    if (!hdc) return nullptr;
    m_hHeldDC = hdc;
    m_savedDC = SaveDC(hdc);
    auto* graphics = new Gdiplus::Graphics(hdc);
    // A new Graphics starts with an identity transform and default smoothing, so both are carried
    // over to make its output match the renderer's.
    graphics->SetTransform(&world);
    graphics->SetSmoothingMode(m_pRenderer->GetSmoothingMode());
    return graphics;
}

void egGraphics::ReleaseGpp(Gdiplus::Graphics* graphics)
{
    if (!m_pRenderer || GetDeviceType() == egDeviceGdiplus) return;
    // The Graphics draws on the DC and so has to go first; deleting it also flushes what it still
    // holds.
    delete graphics;
    ReleaseHDC(nullptr);
}

// ---------------------------------------------------------------------------------------------
// egPdfGraphics

egPdfGraphics::egPdfGraphics(HDC hdc) : egGraphics(hdc, 1.0f, 1.0f, egDevicePdf) {}

int egPdfGraphics::StartPdfPage(eg_pdf::pdfPage* page)
{
    // The cast holds because the constructor fixes the device type to PDF, for which the factory
    // creates an XGraphics.
    auto* pdf = static_cast<eg_pdf::XGraphics*>(GetRenderer());
    return pdf ? pdf->OpenPage(page, 0, 0) : 0;
}

int egPdfGraphics::EndPdfPage()
{
    auto* pdf = static_cast<eg_pdf::XGraphics*>(GetRenderer());
    return pdf ? pdf->ClosePage() : 0;
}
} // namespace eg_graphics
