/*
 * Implements the objects drawing code holds: paths, brushes, pens, fonts and images, each wrapping
 * a device-independent source that its destructor deletes. Setters write to the source and raise a
 * change bit, leaving the native object alone. GetInstance then runs realise, which creates,
 * updates or reuses the one back-end instance kept on the source and registers the wrapper with
 * the facade. Methods with an int result return 1 for success and 0 for refusal unless they return
 * a count. A point transformer and a loader for pictures in module resources complete the set.
 */
#include "graphics/render/egresource.h"

#include "base/zgeometry.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egitems.h"

#include <ole2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eg_graphics
{
using namespace eg_gi;

namespace
{
// Gdiplus::Ok is 0, the opposite of the 1 that callers here take as success, so a GDI+ status must
// be converted before it is returned.
int ok(Gdiplus::Status status)
{
    return status == Gdiplus::Ok ? 1 : 0;
}

// Change bits waiting for the back end; a pen's top four bits are modes, not changes.
WORD pending(const eg_source* source)
{
    return source->get_flags();
}
// Overload resolution picks this for pens. With the general version, a pen with only a mode bit
// set would look changed on each request and be updated every time.
WORD pending(const eg_pen* source)
{
    return source->get_changes();
}
// Marks the changes as delivered, so it belongs after the back end has read the source; clearing
// earlier would lose them.
void settle(eg_source* source)
{
    source->clear_flags();
}
// Clears the change bits alone, so modes such as auto width survive the rebuild.
void settle(eg_pen* source)
{
    source->clear_changes();
}

// Realises a source on the facade's renderer: an instance of another device type is released
// (an image's in every case), a missing one is made and a changed one updated, each clearing
// the change bits; then the resource is registered with the facade.
template <class Instance, class Source, class Create>
Instance* realise(egGraphics* graphics, egSource* resource, Source* source, Create create,
                  bool afresh = false)
{
    // A missing facade, renderer or source ends here with null and without registration, so
    // callers have to test the result.
    IEsRenderer* renderer = graphics ? graphics->GetRenderer() : nullptr;
    if (!renderer || !source) return nullptr;
    Instance* instance = source->get_instance();
    // A pen made for GDI+ is dropped when the facade now draws with Direct2D, but kept when it
    // merely has another GDI+ renderer.
    if (instance && (afresh || !instance->IsCompatible(renderer)))
    {
        source->release_source();
        instance = nullptr;
    }
    if (!instance)
    {
        // The new instance is built from the source's current values, so bits raised before this
        // point need no Update and can be settled at once. A null result is stored like any other.
        instance = create(renderer);
        source->set_instance(instance);
        settle(source);
    }
    else if (pending(source))
    {
        // Update comes before settle so that the back end can still read which bits were raised.
        instance->Update(renderer);
        settle(source);
    }
    // Reached for reused instances too, so Add is handed the same resource again on each request.
    graphics->Add(resource);
    return instance;
}

// A null array or a count of zero or less gives an empty vector. Callers therefore pass on the
// vector's size and not their own count, which could promise points that are not there.
std::vector<Gdiplus::PointF> to_float(const Gdiplus::Point* points, int count)
{
    std::vector<Gdiplus::PointF> out;
    for (int i = 0; points && i < count; i++)
        out.emplace_back((float)points[i].X, (float)points[i].Y);
    return out;
}

// Returns 1 so that a setter can end with this call.
int raise(eg_brush* source, WORD bit)
{
    source->add_flags(bit);
    return 1;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// egSource

egSource::~egSource()
{
    // Takes the wrapper off the facade's list before its memory goes away. The derived destructor
    // has already run, so its source is gone by now and Remove can only rely on the egSource part.
    if (m_pGraphics) m_pGraphics->Remove(this);
}

// ---------------------------------------------------------------------------------------------
// egPath

egPath::egPath() : m_pSource(new eg_path()) {}

// The points must be converted before the source can be built, so the source starts as null and is
// set in the body.
egPath::egPath(const Gdiplus::Point* points, int count) : m_pSource(nullptr)
{
    std::vector<Gdiplus::PointF> f = to_float(points, count);
    m_pSource = new eg_path(f.data(), (int)f.size());
}

egPath::egPath(const Gdiplus::PointF* points, int count) : m_pSource(new eg_path(points, count)) {}

// The types array is passed through unconverted and is read for as many entries as there are
// converted points, so it must hold at least count bytes.
egPath::egPath(const Gdiplus::Point* points, const BYTE* types, int count) : m_pSource(nullptr)
{
    std::vector<Gdiplus::PointF> f = to_float(points, count);
    m_pSource = new eg_path(f.data(), types, (int)f.size());
}

egPath::egPath(const Gdiplus::PointF* points, const BYTE* types, int count)
    : m_pSource(new eg_path(points, types, count))
{
}

// Makes its own copy of the given source, so later edits to one path do not reach the other; null
// gives an empty path.
egPath::egPath(const eg_path* source) : m_pSource(source ? new eg_path(*source) : new eg_path()) {}

egPath::~egPath()
{
    delete m_pSource;
}

// Gives up the back-end side only. The points stay in the source until the destructor deletes it.
void egPath::Release()
{
    m_pSource->release_source();
}

// The lambda runs inside this call, and only if realise finds no usable instance, so capturing
// this is enough.
IEsGeometry* egPath::GetInstance(egGraphics* graphics)
{
    return realise<IEsGeometry>(graphics, this, m_pSource,
                                [this](IEsRenderer* r) { return r->CreateGeometry(m_pSource); });
}

egPath* egPath::Clone() const
{
    // Goes through the copying constructor; the caller owns the result and deletes it.
    return new egPath(m_pSource);
}

Gdiplus::GraphicsPath* egPath::GetNativePath()
{
    // The caller may edit the path through the returned pointer, which this class cannot see, so
    // the change bit is raised in advance. GetInstance clears it again, so fetch the pointer anew
    // for each round of edits and do not keep it.
    m_pSource->add_flags(egPathChangeFigures);
    return m_pSource->get_path();
}

// The GDI+ call is made as the argument, so it has finished when the bit is raised. The bit is
// raised for a failed call too, which costs at most one needless rebuild.
int egPath::Changed(Gdiplus::Status status)
{
    m_pSource->add_flags(egPathChangeFigures);
    return ok(status);
}

int egPath::Reset()
{
    // m_flags belongs to the wrapper and is separate from the source's change bits, which Changed
    // raises afterwards. The GDI+ Reset also puts the fill mode back to alternate, so a winding
    // mode has to be set again.
    m_flags = 0;
    return Changed(m_pSource->get_path()->Reset());
}

int egPath::SetFillMode(Gdiplus::FillMode mode)
{
    return Changed(m_pSource->get_path()->SetFillMode(mode));
}

Gdiplus::FillMode egPath::GetFillMode() const
{
    return m_pSource->get_path()->GetFillMode();
}

int egPath::GetPointCount() const
{
    return m_pSource->get_path()->GetPointCount();
}

// Reading leaves the change bits alone. count is the room in the caller's array, normally taken
// from GetPointCount first.
int egPath::GetPathPoints(Gdiplus::PointF* points, int count) const
{
    return ok(m_pSource->get_path()->GetPathPoints(points, count));
}

int egPath::GetPathPoints(Gdiplus::Point* points, int count) const
{
    return ok(m_pSource->get_path()->GetPathPoints(points, count));
}

int egPath::GetPathTypes(BYTE* types, int count) const
{
    return ok(m_pSource->get_path()->GetPathTypes(types, count));
}

int egPath::StartFigure()
{
    // No change bit is needed: this adds no points, and the call that puts something into the new
    // figure raises it.
    return ok(m_pSource->get_path()->StartFigure());
}

int egPath::CloseFigure()
{
    // Closing alters the shape although no point is added, so unlike StartFigure it counts as a
    // change.
    return Changed(m_pSource->get_path()->CloseFigure());
}

int egPath::CloseAllFigures()
{
    return Changed(m_pSource->get_path()->CloseAllFigures());
}

// If the current figure is open and does not end at the new start point, GDI+ joins the two with a
// line. Call StartFigure first to keep pieces apart; the same holds for arcs and curves.
int egPath::AddLine(const Gdiplus::Point& a, const Gdiplus::Point& b)
{
    return Changed(m_pSource->get_path()->AddLine(a, b));
}

int egPath::AddLine(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return Changed(m_pSource->get_path()->AddLine(a, b));
}

int egPath::AddLine(int x1, int y1, int x2, int y2)
{
    return Changed(m_pSource->get_path()->AddLine(x1, y1, x2, y2));
}

int egPath::AddLine(float x1, float y1, float x2, float y2)
{
    return Changed(m_pSource->get_path()->AddLine(x1, y1, x2, y2));
}

int egPath::AddLines(const Gdiplus::Point* points, int count)
{
    return Changed(m_pSource->get_path()->AddLines(points, count));
}

int egPath::AddLines(const Gdiplus::PointF* points, int count)
{
    return Changed(m_pSource->get_path()->AddLines(points, count));
}

// Angles are in degrees, measured clockwise from the x axis, and sweep is relative to start: 180
// and 90 run from the left edge of the ellipse to its top.
int egPath::AddArc(const Gdiplus::Rect& rect, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddArc(rect, start, sweep));
}

int egPath::AddArc(const Gdiplus::RectF& rect, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddArc(rect, start, sweep));
}

int egPath::AddArc(int x, int y, int width, int height, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddArc(x, y, width, height, start, sweep));
}

int egPath::AddArc(float x, float y, float width, float height, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddArc(x, y, width, height, start, sweep));
}

int egPath::AddBezier(const Gdiplus::Point& p1, const Gdiplus::Point& p2, const Gdiplus::Point& p3,
                      const Gdiplus::Point& p4)
{
    return Changed(m_pSource->get_path()->AddBezier(p1, p2, p3, p4));
}

int egPath::AddBezier(const Gdiplus::PointF& p1, const Gdiplus::PointF& p2, const Gdiplus::PointF& p3,
                      const Gdiplus::PointF& p4)
{
    return Changed(m_pSource->get_path()->AddBezier(p1, p2, p3, p4));
}

int egPath::AddBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return Changed(m_pSource->get_path()->AddBezier(x1, y1, x2, y2, x3, y3, x4, y4));
}

int egPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return Changed(m_pSource->get_path()->AddBezier(x1, y1, x2, y2, x3, y3, x4, y4));
}

// The first curve takes four points and each further one three, starting at the previous end: 7
// points give two curves.
int egPath::AddBeziers(const Gdiplus::Point* points, int count)
{
    return Changed(m_pSource->get_path()->AddBeziers(points, count));
}

int egPath::AddBeziers(const Gdiplus::PointF* points, int count)
{
    return Changed(m_pSource->get_path()->AddBeziers(points, count));
}

// A rectangle is a closed figure of its own and is not joined to an open figure before it.
int egPath::AddRectangle(const Gdiplus::Rect& rect)
{
    return Changed(m_pSource->get_path()->AddRectangle(rect));
}

int egPath::AddRectangle(const Gdiplus::RectF& rect)
{
    return Changed(m_pSource->get_path()->AddRectangle(rect));
}

int egPath::AddRectangles(const Gdiplus::Rect* rects, int count)
{
    return Changed(m_pSource->get_path()->AddRectangles(rects, count));
}

int egPath::AddRectangles(const Gdiplus::RectF* rects, int count)
{
    return Changed(m_pSource->get_path()->AddRectangles(rects, count));
}

int egPath::AddEllipse(const Gdiplus::Rect& rect)
{
    return Changed(m_pSource->get_path()->AddEllipse(rect));
}

int egPath::AddEllipse(const Gdiplus::RectF& rect)
{
    return Changed(m_pSource->get_path()->AddEllipse(rect));
}

int egPath::AddEllipse(int x, int y, int width, int height)
{
    return Changed(m_pSource->get_path()->AddEllipse(x, y, width, height));
}

int egPath::AddEllipse(float x, float y, float width, float height)
{
    return Changed(m_pSource->get_path()->AddEllipse(x, y, width, height));
}

// Differs from AddArc in that the two radii are added and the figure is closed.
int egPath::AddPie(const Gdiplus::Rect& rect, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddPie(rect, start, sweep));
}

int egPath::AddPie(const Gdiplus::RectF& rect, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddPie(rect, start, sweep));
}

int egPath::AddPie(int x, int y, int width, int height, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddPie(x, y, width, height, start, sweep));
}

int egPath::AddPie(float x, float y, float width, float height, float start, float sweep)
{
    return Changed(m_pSource->get_path()->AddPie(x, y, width, height, start, sweep));
}

// The figure is closed by GDI+, so the first point need not be repeated at the end.
int egPath::AddPolygon(const Gdiplus::Point* points, int count)
{
    return Changed(m_pSource->get_path()->AddPolygon(points, count));
}

int egPath::AddPolygon(const Gdiplus::PointF* points, int count)
{
    return Changed(m_pSource->get_path()->AddPolygon(points, count));
}

int egPath::AddPath(const egPath* other, BOOL connect)
{
    // A null path is refused before the change bit is raised, so nothing is rebuilt for it.
    if (!other) return 0;
    // connect joins the first added figure to the last one here, which has an effect only while
    // both are open.
    return Changed(m_pSource->get_path()->AddPath(other->m_pSource->get_path(), connect));
}

// What is stored are the outlines of the glyphs, not the text, so the characters cannot be read
// back from the path.
int egPath::AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style,
                      float emSize, const Gdiplus::PointF& origin, const Gdiplus::StringFormat* format)
{
    return Changed(m_pSource->get_path()->AddString(text, length, family, style, emSize, origin, format));
}

int egPath::AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style,
                      float emSize, const Gdiplus::Point& origin, const Gdiplus::StringFormat* format)
{
    return Changed(m_pSource->get_path()->AddString(text, length, family, style, emSize, origin, format));
}

int egPath::AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style,
                      float emSize, const Gdiplus::RectF& layout, const Gdiplus::StringFormat* format)
{
    return Changed(m_pSource->get_path()->AddString(text, length, family, style, emSize, layout, format));
}

int egPath::AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style,
                      float emSize, const Gdiplus::Rect& layout, const Gdiplus::StringFormat* format)
{
    return Changed(m_pSource->get_path()->AddString(text, length, family, style, emSize, layout, format));
}

// Adds a rectangle with quarter-circle corners, going clockwise from the top left, each line
// starting where the arc before it ended. The sign of radius is ignored, and the result is 1
// whatever the single GDI+ calls report.
int egPath::AddRoundRect(const Gdiplus::Rect& rect, int radius)
{
    const int x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;
    int e = std::abs(radius);
    // Keeps opposite corners from overlapping: for a 100 by 40 rectangle a radius of 30 becomes
    // 20, and the left and right ends turn into half circles.
    if (e > std::min(w, h) / 2) e = std::min(w, h) / 2;
    // AddArc takes the box of the whole ellipse, so it needs the diameter. At 0, 0, 100, 40 with
    // radius 10, the first box is 20 by 20 at the origin, the top line runs from x = 10 to 90 and
    // the second box starts at x = 80.
    const int d = 2 * e;
    Gdiplus::GraphicsPath* p = m_pSource->get_path();
    p->StartFigure();
    p->AddArc(x, y, d, d, 180, 90);
    p->AddLine(x + e, y, x + w - e, y);
    p->AddArc(x + w - d, y, d, d, 270, 90);
    p->AddLine(x + w, y + e, x + w, y + h - e);
    p->AddArc(x + w - d, y + h - d, d, d, 0, 90);
    p->AddLine(x + w - e, y + h, x + e, y + h);
    p->AddArc(x, y + h - d, d, d, 90, 90);
    p->AddLine(x, y + h - e, x, y + e);
    // Closes all open figures of the path, including one the caller had begun before this call.
    p->CloseAllFigures();
    m_pSource->add_flags(egPathChangeFigures);
    return 1;
}

namespace
{
// Figures from point types, shared by the two point forms. The integer form masks the type
// to its low three bits and closes on 0x80; the float form reads whole bytes and stops early.
template <class P>
int add_path_lines(Gdiplus::GraphicsPath* path, const P* points, const BYTE* types, int count, bool masked)
{
    // The first point only serves as the start of the first segment; its type is never looked at,
    // since the loop begins at index 1.
    if (!points || !types || count <= 0) return 0;
    path->StartFigure();
    for (int i = 1; i < count; i++)
    {
        const BYTE type = types[i];
        // With the mask, 0x81 reads as a line (1) whose close bit is tested further down. Without
        // it, 0x81 is 129, matches no known type and ends the call with 0.
        const int t = masked ? (type & 7) : type;
        if (t == 0)
        {
            // The point itself adds nothing yet; the next segment picks it up as points[i - 1].
            path->StartFigure();
        }
        else if (t == 1)
        {
            if (path->AddLine(points[i - 1], points[i]) != Gdiplus::Ok) return 0;
        }
        else if (t == 3)
        {
            // A curve uses this point and the next two. With count 4 and i = 1 the last index
            // needed is 3 and fits; with count 3 the call ends here instead of reading past the
            // arrays.
            if (i + 2 >= count) return 0;
            if (path->AddBezier(points[i - 1], points[i], points[i + 1], points[i + 2]) != Gdiplus::Ok)
                return 0;
            // Steps over the two points just used; the loop's own increment then moves on to the
            // next segment.
            i += 2;
        }
        else
        {
            return 0;
        }
        // Reads types[i] again instead of the saved type, because after a curve i has moved to its
        // last point, and that is where the close bit is set: for 0, 3, 3, 0x83 it is found at
        // index 3.
        if (masked && (types[i] & 0x80)) path->CloseFigure();
    }
    return 1;
}
} // namespace

int egPath::AddPathLines(const Gdiplus::Point* points, const BYTE* types, int count)
{
    // Raised before the work and whatever the outcome, because a call that stops at a bad type has
    // already added the segments before it.
    m_pSource->add_flags(egPathChangeFigures);
    return add_path_lines(m_pSource->get_path(), points, types, count, true);
}

int egPath::AddPathLines(const Gdiplus::PointF* points, const BYTE* types, int count)
{
    m_pSource->add_flags(egPathChangeFigures);
    return add_path_lines(m_pSource->get_path(), points, types, count, false);
}

int egPath::Transform(const Gdiplus::Matrix* matrix)
{
    return Changed(m_pSource->get_path()->Transform(matrix));
}

// Replaces the path by the outline of the area the pen would cover, so the original line is lost;
// clone the path first if it is still needed.
int egPath::Widen(const Gdiplus::Pen* pen, const Gdiplus::Matrix* matrix, float flatness)
{
    return Changed(m_pSource->get_path()->Widen(pen, matrix, flatness));
}

// With a pen the bounds allow for the width of the stroke, without one they cover the bare
// figures. The matrix affects only the measured result, not the stored points.
int egPath::GetBounds(Gdiplus::RectF* bounds, const Gdiplus::Matrix* matrix, const Gdiplus::Pen* pen) const
{
    return ok(m_pSource->get_path()->GetBounds(bounds, matrix, pen));
}

int egPath::GetBounds(Gdiplus::Rect* bounds, const Gdiplus::Matrix* matrix, const Gdiplus::Pen* pen) const
{
    return ok(m_pSource->get_path()->GetBounds(bounds, matrix, pen));
}

// ---------------------------------------------------------------------------------------------
// egBrush

void egBrush::Release()
{
    if (eg_brush* source = get_esbrush()) source->release_source();
}

// get_esbrush is where the concrete brush supplies its source. A null source is passed on and
// makes realise return null before the lambda could use it.
IEsBrush* egBrush::GetInstance(egGraphics* graphics)
{
    eg_brush* source = get_esbrush();
    return realise<IEsBrush>(graphics, this, source,
                             [source](IEsRenderer* r) { return r->CreateBrush(source); });
}

// In relative mode the new value is a share of the present one, so repeated calls add up: 200 with
// alpha 128 gives 100, and a second call gives 50. The product is computed as int and does not
// overflow a byte.
int egBrush::SetTransparent(BYTE alpha, BOOL relative)
{
    eg_brush* source = get_esbrush();
    if (!source) return 0;
    BYTE old = source->get_transparency();
    BYTE now = relative ? (BYTE)(old * alpha / 255) : alpha;
    // An unchanged value raises no bit and so spares the back end a rebuild.
    if (now != old)
    {
        source->set_transparency(now);
        source->add_flags(egBrushChangeTransparency);
    }
    return 1;
}

BYTE egBrush::GetTransparent() const
{
    eg_brush* source = get_esbrush();
    // Without a source the answer is 255, although SetTransparent refuses in that case.
    return source ? source->get_transparency() : 255;
}

egSolidBrush::egSolidBrush(const Gdiplus::Color& color) : m_pSource(new eg_solide_brush(color.GetValue())) {}

egSolidBrush::~egSolidBrush()
{
    delete m_pSource;
}

eg_brush* egSolidBrush::get_esbrush() const
{
    return m_pSource;
}

// Raises the bit even when the colour stays the same, unlike the setters that compare first.
int egSolidBrush::SetColor(DWORD argb)
{
    m_pSource->set_color(argb);
    return raise(m_pSource, egBrushChangeColor);
}

DWORD egSolidBrush::GetColor() const
{
    return m_pSource->get_color();
}

egHatchBrush::egHatchBrush(Gdiplus::HatchStyle style, DWORD fore, DWORD back)
    : m_pSource(new eg_hatch_brush((int)style, fore, back))
{
}

egHatchBrush::~egHatchBrush()
{
    delete m_pSource;
}

eg_brush* egHatchBrush::get_esbrush() const
{
    return m_pSource;
}

// ---------------------------------------------------------------------------------------------
// Wrap mode and brush transform

template <class Source> egTransformBrush<Source>::~egTransformBrush()
{
    // Deletes the source for all the brushes built on this template; their constructors hand over
    // a newly made one.
    delete m_pSource;
}

template <class Source> eg_brush* egTransformBrush<Source>::get_esbrush() const
{
    return m_pSource;
}

// Setting the mode already in force succeeds without raising a bit.
template <class Source> int egTransformBrush<Source>::SetWrapMode(Gdiplus::WrapMode mode)
{
    if (m_pSource->get_wrapmode_value() == (int)mode) return 1;
    m_pSource->set_wrapmode_value((int)mode);
    return raise(m_pSource, egBrushChangeWrapMode);
}

template <class Source> Gdiplus::WrapMode egTransformBrush<Source>::GetWrapMode() const
{
    return (Gdiplus::WrapMode)m_pSource->get_wrapmode_value();
}

// A null matrix is refused with 0, whereas MultiplyTransform takes null as nothing to do and
// returns 1.
template <class Source> int egTransformBrush<Source>::SetTransform(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return 0;
    m_pSource->set_transfrom(matrix);
    return raise(m_pSource, egBrushChangeTransform);
}

template <class Source> int egTransformBrush<Source>::GetTransform(Gdiplus::Matrix* matrix) const
{
    if (!matrix) return 0;
    m_pSource->get_transfrom(matrix);
    return 1;
}

template <class Source> int egTransformBrush<Source>::ResetTransform()
{
    // The matrix is changed in place inside the source, which does not raise a bit here, so it has
    // to be raised separately; the same goes for the calls below.
    m_pSource->get_transform_matrix()->Reset();
    return raise(m_pSource, egBrushChangeTransform);
}

template <class Source>
int egTransformBrush<Source>::MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order)
{
    if (!matrix) return 1;
    m_pSource->get_transform_matrix()->Multiply(matrix, order);
    return raise(m_pSource, egBrushChangeTransform);
}

template <class Source>
int egTransformBrush<Source>::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order)
{
    m_pSource->get_transform_matrix()->Translate(dx, dy, order);
    return raise(m_pSource, egBrushChangeTransform);
}

template <class Source>
int egTransformBrush<Source>::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order)
{
    m_pSource->get_transform_matrix()->Scale(sx, sy, order);
    return raise(m_pSource, egBrushChangeTransform);
}

template <class Source> int egTransformBrush<Source>::RotateTransform(float angle, Gdiplus::MatrixOrder order)
{
    m_pSource->get_transform_matrix()->Rotate(angle, order);
    return raise(m_pSource, egBrushChangeTransform);
}

// The member bodies exist only in this file, so the template is instantiated here for the three
// sources in use. A brush over another source type needs its own line, or other files fail to
// link.
template class egTransformBrush<eg_texture_brush>;
template class egTransformBrush<eg_linear_brush>;
template class egTransformBrush<eg_gradient_brush>;

// ---------------------------------------------------------------------------------------------
// egTextureBrush

egTextureBrush::egTextureBrush(Gdiplus::Image* image) : egTransformBrush(new eg_texture_brush(image)) {}

void egTextureBrush::SetImage(Gdiplus::Image* image)
{
    // Pointers are compared, not pixels: drawing into the same image and setting it again raises
    // no bit.
    if (m_pSource->get_image() == image) return;
    m_pSource->set_image(image);
    m_pSource->add_flags(egBrushChangeColor);
}

Gdiplus::Image* egTextureBrush::GetImage() const
{
    return m_pSource->get_image();
}

int egTextureBrush::SetTransform(const Gdiplus::Matrix* matrix)
{
    // Skips the update when the matrix is equal, so setting the same transform before each draw
    // does not rebuild the texture. Null goes on to the base version, which refuses it.
    if (matrix && m_pSource->get_transform_matrix()->Equals(matrix)) return 1;
    return egTransformBrush::SetTransform(matrix);
}

// Takes over the image: the destructor deletes the one passed here, even if SetImage has since put
// another in its place. That other image is not deleted by this class.
egTextureBrushEx::egTextureBrushEx(Gdiplus::Image* image) : egTextureBrush(image), m_pImage(image) {}

egTextureBrushEx::~egTextureBrushEx()
{
    // The back-end brush may hold on to the image: it goes first.
    m_pSource->release_source();
    // The source itself is deleted only later, by the base destructor, and must not go on pointing
    // at the image deleted on the next line.
    m_pSource->set_image(nullptr);
    delete m_pImage;
}

// ---------------------------------------------------------------------------------------------
// egLinearGradientBrush

egLinearGradientBrush::egLinearGradientBrush(const Gdiplus::Rect& rect, DWORD c1, DWORD c2, float angle)
    : egTransformBrush(new eg_linear_brush(
          c1, c2, angle, Gdiplus::RectF((float)rect.X, (float)rect.Y, (float)rect.Width, (float)rect.Height)))
{
}

egLinearGradientBrush::egLinearGradientBrush(const Gdiplus::RectF& rect, DWORD c1, DWORD c2, float angle)
    : egTransformBrush(new eg_linear_brush(c1, c2, angle, rect))
{
}

// Takes a ready list of stops in place of two colours and an angle.
egLinearGradientBrush::egLinearGradientBrush(const zRect& rect, const ES_GRADIENT_STOP* stops, int count)
    : egTransformBrush(new eg_linear_brush(
          Gdiplus::RectF((float)rect.left, (float)rect.top, (float)rect.Width(), (float)rect.Height()), stops,
          count))
{
}

int egLinearGradientBrush::SetGammaCorrection(BOOL gamma)
{
    // Both sides are reduced to true or false, so passing 2 when 1 is stored counts as no change.
    if ((m_pSource->get_gamma() != 0) == (gamma != 0)) return 1;
    m_pSource->set_gamma(gamma ? 1 : 0);
    return raise(m_pSource, egBrushChangeColor);
}

BOOL egLinearGradientBrush::GetGammaCorrection() const
{
    return m_pSource->get_gamma() ? TRUE : FALSE;
}

int egLinearGradientBrush::SetBlend(const float* factors, const float* positions, int count)
{
    // When the source rejects the arrays, the result is 0 and no bit is raised.
    // SetInterpolationColors works the same way.
    if (!m_pSource->set_bolend(factors, positions, count)) return 0;
    return raise(m_pSource, egBrushChangeStops);
}

int egLinearGradientBrush::SetInterpolationColors(const DWORD* colors, const float* positions, int count)
{
    if (!m_pSource->set_interpolation_colors(colors, positions, count)) return 0;
    return raise(m_pSource, egBrushChangeStops);
}

int egLinearGradientBrush::GetInterpolationColorCount() const
{
    return m_pSource->get_stop_count();
}

// ---------------------------------------------------------------------------------------------
// egPathGradientBrush

egPathGradientBrush::egPathGradientBrush(egGradientMode mode, const Gdiplus::Rect& rect)
    : egTransformBrush(new eg_gradient_brush(
          mode, Gdiplus::RectF((float)rect.X, (float)rect.Y, (float)rect.Width, (float)rect.Height)))
{
}

egPathGradientBrush::egPathGradientBrush(egGradientMode mode, const Gdiplus::RectF& rect)
    : egTransformBrush(new eg_gradient_brush(mode, rect))
{
}

// Copies the other brush's source, so the two can be edited apart; null gives a brush with
// egGradientNone.
egPathGradientBrush::egPathGradientBrush(const eg_gradient_brush* other)
    : egTransformBrush(other ? new eg_gradient_brush(*other) : new eg_gradient_brush(egGradientNone))
{
}

int egPathGradientBrush::SetGammaCorrection(BOOL gamma)
{
    if ((m_pSource->get_gamma() != 0) == (gamma != 0)) return 1;
    m_pSource->set_gamma(gamma ? 1 : 0);
    // Path gradients have a bit of their own for gamma; the linear brush reports the same setting
    // as a colour change.
    return raise(m_pSource, egBrushChangeGamma);
}

BOOL egPathGradientBrush::GetGammaCorrection() const
{
    return m_pSource->get_gamma() ? TRUE : FALSE;
}

int egPathGradientBrush::SetCenterPoint(const Gdiplus::PointF& center)
{
    m_pSource->set_center_point(center);
    return raise(m_pSource, egBrushChangeCenter);
}

int egPathGradientBrush::SetCenterPoint(const Gdiplus::Point& center)
{
    return SetCenterPoint(Gdiplus::PointF((float)center.X, (float)center.Y));
}

int egPathGradientBrush::GetCenterPoint(Gdiplus::PointF* center) const
{
    if (!center) return 0;
    *center = m_pSource->get_center_point();
    return 1;
}

int egPathGradientBrush::GetCenterPoint(Gdiplus::Point* center) const
{
    if (!center) return 0;
    Gdiplus::PointF c = m_pSource->get_center_point();
    // The cast drops the fraction, so adding a half first rounds a non-negative coordinate to the
    // nearest whole number: 12.4 gives 12 and 12.5 gives 13.
    center->X = (int)(c.X + 0.5f);
    center->Y = (int)(c.Y + 0.5f);
    return 1;
}

// The centre colour is the colour of stop 0. A gradient without stops has none to replace and is
// refused.
int egPathGradientBrush::SetCenterColor(DWORD argb)
{
    const int count = m_pSource->get_stop_count();
    if (count == 0) return 0;
    // The stops are edited in a copy and handed back as a whole; positions and the other colours
    // stay as they were.
    std::vector<ES_GRADIENT_STOP> stops(m_pSource->get_stops(), m_pSource->get_stops() + count);
    stops[0].color = argb;
    m_pSource->set_stops(stops.data(), count);
    return raise(m_pSource, egBrushChangeStops);
}

int egPathGradientBrush::GetCenterColor(DWORD& argb) const
{
    if (m_pSource->get_stop_count() == 0) return 0;
    argb = m_pSource->get_stops()[0].color;
    return 1;
}

int egPathGradientBrush::SetBlend(DWORD from, DWORD to, const float* factors, const float* positions,
                                  int count)
{
    if (!m_pSource->set_bolend(from, to, factors, positions, count)) return 0;
    return raise(m_pSource, egBrushChangeStops);
}

int egPathGradientBrush::SetInterpolationColors(const DWORD* colors, const float* positions, int count)
{
    // Fewer than two stops or a missing array leaves the gradient as it is and still returns 1,
    // unlike the linear brush, which returns 0 when its source refuses.
    if (count < 2 || !colors || !positions) return 1;
    m_pSource->set_interpolation_colors(colors, positions, count);
    return raise(m_pSource, egBrushChangeStops);
}

int egPathGradientBrush::GetInterpolationColorCount() const
{
    return m_pSource->get_stop_count();
}

// ---------------------------------------------------------------------------------------------
// egPen

egPen::egPen(DWORD argb, float width) : m_pSource(new eg_pen(argb, width)) {}

egPen::egPen(egBrush* brush, float width)
    : m_pSource(new eg_pen(brush ? brush->get_esbrush() : nullptr, width))
{
}

// Works through the source's Clone. A null pen gives opaque black with width 1.
egPen::egPen(const egPen* other) : m_pSource(other ? other->m_pSource->Clone() : new eg_pen(0xFF000000, 1.0f))
{
}

egPen::~egPen()
{
    delete m_pSource;
}

void egPen::Release()
{
    m_pSource->release_source();
}

// As the source is an eg_pen, realise uses the pen versions of pending and settle, which leave the
// mode bits alone.
IEsPen* egPen::GetInstance(egGraphics* graphics)
{
    return realise<IEsPen>(graphics, this, m_pSource,
                           [this](IEsRenderer* r) { return r->CreatePen(m_pSource); });
}

egPen* egPen::Clone() const
{
    return new egPen(m_pSource->Clone());
}

// The pen's counterpart of raise, which takes brush sources only; it too returns 1 for use at the
// end of a setter.
int egPen::Raise(WORD bit)
{
    m_pSource->add_flags(bit);
    return 1;
}

int egPen::SetWidth(float width)
{
    m_pSource->set_width(width);
    return Raise(egPenChangeWidth);
}

int egPen::SetColor(const Gdiplus::Color& color)
{
    eg_brush* brush = m_pSource->get_brush();
    // Only a solid brush has one colour to set; a pen with another brush, or none, is refused and
    // left unchanged.
    if (!brush || brush->get_brush_type() != egBrushSolid) return 0;
    static_cast<eg_solide_brush*>(brush)->set_color(color.GetValue());
    // Two bits are needed: this one tells of the change on the brush, while realise looks only at
    // the pen's own bits when it decides whether to update the pen.
    brush->add_flags(egBrushChangeColor);
    return Raise(egPenChangeColor);
}

int egPen::SetDashOffset(float offset)
{
    m_pSource->set_dash_offset(offset);
    return Raise(egPenChangeDash);
}

int egPen::SetDashStyle(Gdiplus::DashStyle style)
{
    m_pSource->set_dash_style((int)style);
    return Raise(egPenChangeDash);
}

// An empty pattern makes the pen solid again, any other makes its dash style custom. A negative
// count, or a missing array with a positive count, is refused.
int egPen::SetDashPattern(const float* pattern, int count)
{
    if (count < 0 || (count > 0 && !pattern)) return 0;
    const int old = m_pSource->get_dash_pattern_count();
    if (count == 0)
    {
        // With no pattern stored there is nothing to clear, and the style is not touched: a pen
        // set to one of the built-in dash styles keeps it.
        if (old == 0) return 1;
        m_pSource->set_dash_pattern(nullptr, 0);
        m_pSource->set_dash_style(Gdiplus::DashStyleSolid);
        return Raise(egPenChangeDash);
    }
    // A solid style set since keeps the old pattern: only skip when the pen still draws it.
    if (old == count && m_pSource->get_dash_style() == Gdiplus::DashStyleCustom &&
        std::memcmp(m_pSource->get_dash_pattern(), pattern, sizeof(float) * count) == 0)
        return 1;
    m_pSource->set_dash_pattern(pattern, count);
    // The style has to follow the pattern, since a pen left on solid would keep the pattern
    // without drawing it.
    m_pSource->set_dash_style(Gdiplus::DashStyleCustom);
    return Raise(egPenChangeDash);
}

int egPen::SetLineJoin(Gdiplus::LineJoin join)
{
    if (m_pSource->get_line_join() == (int)join) return 1;
    m_pSource->set_line_join((int)join);
    return Raise(egPenChangeLineJoin);
}

int egPen::SetMiterLimit(float limit)
{
    if (m_pSource->get_miter_limit() == limit) return 1;
    m_pSource->set_miter_limit(limit);
    return Raise(egPenChangeMiterLimit);
}

// Sets three caps with one change. If one of them differs, the bits of all three are raised.
int egPen::SetLineCap(Gdiplus::LineCap start, Gdiplus::LineCap end, Gdiplus::DashCap dash)
{
    if (m_pSource->get_start_cap() == (int)start && m_pSource->get_end_cap() == (int)end &&
        m_pSource->get_dash_cap() == (int)dash)
        return 1;
    m_pSource->set_start_cap((int)start);
    m_pSource->set_end_cap((int)end);
    m_pSource->set_dash_cap((int)dash);
    return Raise(egPenChangeStartCap | egPenChangeEndCap | egPenChangeDashCap);
}

int egPen::SetStartCap(Gdiplus::LineCap cap)
{
    if (m_pSource->get_start_cap() == (int)cap) return 1;
    m_pSource->set_start_cap((int)cap);
    return Raise(egPenChangeStartCap);
}

int egPen::SetEndCap(Gdiplus::LineCap cap)
{
    if (m_pSource->get_end_cap() == (int)cap) return 1;
    m_pSource->set_end_cap((int)cap);
    return Raise(egPenChangeEndCap);
}

int egPen::SetDashCap(Gdiplus::DashCap cap)
{
    if (m_pSource->get_dash_cap() == (int)cap) return 1;
    m_pSource->set_dash_cap((int)cap);
    return Raise(egPenChangeDashCap);
}

int egPen::SetAignment(Gdiplus::PenAlignment alignment)
{
    if (m_pSource->get_alignment() == (int)alignment) return 1;
    m_pSource->set_alignment((int)alignment);
    return Raise(egPenChangeAlignment);
}

int egPen::SetTransform(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return 0;
    *m_pSource->get_transform() = *matrix;
    return Raise(egPenChangeTransform);
}

int egPen::ResetTransform()
{
    m_pSource->get_transform()->Reset();
    return Raise(egPenChangeTransform);
}

int egPen::MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order)
{
    // A null matrix counts as nothing to do and raises no bit, whereas SetTransform refuses null.
    if (!matrix) return 1;
    m_pSource->get_transform()->Multiply(matrix, order);
    return Raise(egPenChangeTransform);
}

int egPen::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order)
{
    m_pSource->get_transform()->Translate(dx, dy, order);
    return Raise(egPenChangeTransform);
}

int egPen::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order)
{
    m_pSource->get_transform()->Scale(sx, sy, order);
    return Raise(egPenChangeTransform);
}

int egPen::RotateTransform(float angle, Gdiplus::MatrixOrder order)
{
    m_pSource->get_transform()->Rotate(angle, order);
    return Raise(egPenChangeTransform);
}

// A mode is not a change waiting for the back end, so this bypasses Raise and returns nothing.
void egPen::SetAsAutoWidthMode()
{
    m_pSource->add_flags(egPenModeAutoWidth);
}

float egPen::GetWidth() const
{
    return m_pSource->get_width();
}

float egPen::GetWidthEx() const
{
    // In auto-width mode a width of 2 is reported as 3. GetWidth gives the stored 2 in either
    // mode.
    return IsAutoWidthMode() ? m_pSource->get_width() * 1.5f : m_pSource->get_width();
}

WORD egPen::IsAutoWidthMode() const
{
    // Reads the whole flag word, because get_changes leaves the mode bits out.
    return (m_pSource->get_flags() & egPenModeAutoWidth) ? 1 : 0;
}

int egPen::GetColor(Gdiplus::Color* color) const
{
    eg_brush* brush = m_pSource->get_brush();
    // On refusal the caller's colour keeps its old value, so test the result before using it.
    if (!color || !brush || brush->get_brush_type() != egBrushSolid) return 0;
    *color = Gdiplus::Color(static_cast<eg_solide_brush*>(brush)->get_color());
    return 1;
}

Gdiplus::DashStyle egPen::GetDashStyle() const
{
    return (Gdiplus::DashStyle)m_pSource->get_dash_style();
}

int egPen::GetDashPatternCount() const
{
    return m_pSource->get_dash_pattern_count();
}

float egPen::GetDashOffset() const
{
    return m_pSource->get_dash_offset();
}

float egPen::GetMiterLimit() const
{
    return m_pSource->get_miter_limit();
}

Gdiplus::LineJoin egPen::GetLineJoin() const
{
    return (Gdiplus::LineJoin)m_pSource->get_line_join();
}

Gdiplus::LineCap egPen::GetStartCap() const
{
    return (Gdiplus::LineCap)m_pSource->get_start_cap();
}

Gdiplus::LineCap egPen::GetEndCap() const
{
    return (Gdiplus::LineCap)m_pSource->get_end_cap();
}

Gdiplus::DashCap egPen::GetDashCap() const
{
    return (Gdiplus::DashCap)m_pSource->get_dash_cap();
}

Gdiplus::PenAlignment egPen::GetAlignment() const
{
    return (Gdiplus::PenAlignment)m_pSource->get_alignment();
}

int egPen::GetTransform(Gdiplus::Matrix* matrix) const
{
    if (!matrix) return 0;
    *matrix = *m_pSource->get_transform();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// egFont, egImage

egFont::egFont(const LOGFONTW* logfont) : m_pSource(nullptr)
{
    // A null logfont is replaced by an all-zero structure, so the wrapper has a source in either
    // case.
    LOGFONTW empty;
    std::memset(&empty, 0, sizeof(empty));
    m_pSource = new eg_win_font(logfont ? *logfont : empty);
}

egFont::~egFont()
{
    delete m_pSource;
}

void egFont::Release()
{
    m_pSource->release_source();
}

IEsFont* egFont::GetInstance(egGraphics* graphics)
{
    return realise<IEsFont>(graphics, this, m_pSource,
                            [this](IEsRenderer* r) { return r->CreateFont(m_pSource); });
}

float egFont::GetSize() const
{
    return m_pSource->get_em_size();
}

float egFont::GetHeight(egGraphics* graphics)
{
    // GetInstance is called for its effect: the line height is read only once the font is realised
    // on this facade. If that fails, the em size stands in. The call also registers the font,
    // which is why the method is not const.
    return GetInstance(graphics) ? m_pSource->get_line_height() : m_pSource->get_em_size();
}

egImage::egImage(Gdiplus::Image* image) : m_pSource(new eg_image(image)) {}

egImage::~egImage()
{
    delete m_pSource;
}

void egImage::Release()
{
    m_pSource->release_source();
}

IEsImage* egImage::GetInstance(egGraphics* graphics)
{
    // The final true makes realise release the old instance each time, so pixels changed in the
    // GDI+ image show up although no bit was raised. A pointer from an earlier call must not be
    // used after a new one.
    return realise<IEsImage>(
        graphics, this, m_pSource, [this](IEsRenderer* r) { return r->CreateImage(m_pSource); }, true);
}

int egImage::GetSize(Gdiplus::Rect& rect) const
{
    Gdiplus::Image* image = m_pSource->get_image();
    // Without an image the caller's rectangle is left untouched.
    if (!image) return 0;
    rect = Gdiplus::Rect(0, 0, (int)image->GetWidth(), (int)image->GetHeight());
    return 1;
}

// ---------------------------------------------------------------------------------------------
// egTransfromer

void egTransfromer::Transform(RECT* rect) const
{
    if (!rect) return;
    // Only two opposite corners are mapped, which is enough for scaling and moving. Under a 90
    // degree turn, 0, 0, 10, 20 becomes left 0, top 0, right -20, bottom 10: the edges are not put
    // back in order.
    Gdiplus::Point corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    Transform(corners, 2);
    rect->left = corners[0].X;
    rect->top = corners[0].Y;
    rect->right = corners[1].X;
    rect->bottom = corners[1].Y;
}

void egTransfromer::Transform(Gdiplus::Point* points, int count) const
{
    // Without a matrix the points stay as they are, so a missing matrix acts as the identity. The
    // single-point and rectangle forms depend on this check.
    if (m_pMatrix && points && count > 0) m_pMatrix->TransformPoints(points, count);
}

void egTransfromer::Transform(POINT* points, int count) const
{
    // POINT is a different type from the GDI+ point, so the array cannot be passed on whole and is
    // converted one element at a time.
    for (int i = 0; points && i < count; i++)
        points[i] = Transform(points[i]);
}

void egTransfromer::Transform(Gdiplus::PointF* points, int count) const
{
    if (m_pMatrix && points && count > 0) m_pMatrix->TransformPoints(points, count);
}

POINT egTransfromer::Transform(POINT point) const
{
    Gdiplus::Point p = Transform(Gdiplus::Point(point.x, point.y));
    return POINT{p.X, p.Y};
}

Gdiplus::Point egTransfromer::Transform(Gdiplus::Point point) const
{
    Transform(&point, 1);
    return point;
}

Gdiplus::PointF egTransfromer::Transform(Gdiplus::PointF point) const
{
    Transform(&point, 1);
    return point;
}

// ---------------------------------------------------------------------------------------------
// egPngImage

egPngImage::~egPngImage()
{
    // The bitmap goes first because GDI+ may still read from the stream, and so from the buffer,
    // for as long as the bitmap exists.
    delete m_pBitmap;
    if (m_hBuffer) GlobalFree(m_hBuffer);
}

// Decodes the resource on the first successful call and returns the same bitmap afterwards,
// whatever arguments later calls bring. The object keeps ownership, so callers must not delete the
// result. After a failure nothing is stored and the next call tries again.
Gdiplus::Bitmap* egPngImage::GetImage(HINSTANCE instance, HRSRC resource)
{
    if (m_pBitmap || !resource) return m_pBitmap;
    HGLOBAL loaded = LoadResource(instance, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(instance, resource);
    if (!bytes || size == 0) return nullptr;
    // The stream needs a global memory block, which the resource data in the module is not, so the
    // bytes are copied. For GMEM_FIXED the handle is the address itself, so memcpy can write to it
    // without GlobalLock.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
    if (!block) return nullptr;
    std::memcpy(block, bytes, size);
    IStream* stream = nullptr;
    Gdiplus::Bitmap* bitmap = nullptr;
    // FALSE keeps the stream from freeing the block when it is released, so the block remains this
    // object's to free, here on failure or in the destructor.
    if (SUCCEEDED(CreateStreamOnHGlobal(block, FALSE, &stream)))
    {
        bitmap = Gdiplus::Bitmap::FromStream(stream);
        // Gives up only this function's reference; the bitmap holds its own for as long as it
        // needs the stream.
        stream->Release();
    }
    FreeResource(loaded);
    // A resource that holds no picture gives no bitmap rather than a broken one.
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        // Same order as in the destructor: the bitmap before the memory it reads from. Deleting
        // null is harmless when no bitmap was made.
        delete bitmap;
        GlobalFree(block);
        return nullptr;
    }
    // Bitmap and buffer are stored together, only after decoding has succeeded, so the destructor
    // finds either both or neither.
    m_pBitmap = bitmap;
    m_hBuffer = block;
    return m_pBitmap;
}
} // namespace eg_graphics
