// Rectangular regions and the clip region of a device context.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <algorithm>

namespace gdi
{

// Keeps sets of rectangles as cairo regions behind HRGN handles, and uses the same regions for the
// clip of a device context. The clip lives in dc->st.clip in device units, and null there stands
// for the whole surface. RectRegion turns four edges into a region and Combine does the set
// arithmetic for CombineRgn and ExtSelectClipRgn. The calls that change the clip pass it to a Meta
// function before they apply it to the context. Most calls answer with the type this function
// derives from the number of rectangles, and a null region gives ERROR.
int RegionType(const cairo_region_t* r)
{
    if (!r)
    {
        return ERROR;
    }
    const int n = cairo_region_num_rectangles(r);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The edges may come in either order: left 10 and right 4 are swapped into a width of 6. A
// rectangle without width or height gives an empty region, not null. The caller owns the result.
cairo_region_t* RectRegion(int left, int top, int right, int bottom)
{
    // Held, so that the width and the far edge the region keeps fit an int.
    left = HeldCoord(left), top = HeldCoord(top), right = HeldCoord(right), bottom = HeldCoord(bottom);
    if (left > right)
    {
        std::swap(left, right);
    }
    if (top > bottom)
    {
        std::swap(top, bottom);
    }
    const cairo_rectangle_int_t r{left, top, right - left, bottom - top};
    return r.width > 0 && r.height > 0 ? cairo_region_create_rectangle(&r) : cairo_region_create();
}

} // namespace gdi

using namespace gdi;

namespace
{

std::shared_ptr<Region> LookupRegion(HRGN h)
{
    return LookupAs<Region>(h, OBJ_REGION);
}

// Takes over r: the region object destroys it when the last reference to that object goes.
HRGN NewRegion(cairo_region_t* r)
{
    auto region = std::make_shared<Region>();
    region->rgn.reset(r);
    return reinterpret_cast<HRGN>(Register(region));
}

// The clip as a region, or the whole surface without one.
cairo_region_t* CurrentClip(const Dc& dc)
{
    // Both branches hand out a region of the caller's own, so it can be changed without touching
    // the clip and must be destroyed or stored.
    if (dc.st.clip)
    {
        return cairo_region_copy(dc.st.clip.get());
    }
    int w = 0, h = 0;
    SurfaceBounds(dc, w, h);
    return RectRegion(0, 0, w, h);
}

// Sets dest to a combined with b. An unknown mode returns false and leaves dest as it was, and
// RGN_COPY does not look at b.
bool Combine(cairo_region_t* dest, const cairo_region_t* a, const cairo_region_t* b, int mode)
{
    // dest may be a or b; work on copies.
    cairo_region_t* result = cairo_region_copy(a);
    switch (mode)
    {
    case RGN_AND:
        cairo_region_intersect(result, b);
        break;
    case RGN_OR:
        cairo_region_union(result, b);
        break;
    case RGN_XOR:
    {
        // Exclusive or is the union less the overlap: spans 0 to 10 and 5 to 15 leave 0 to 5 and
        // 10 to 15.
        cairo_region_t* both = cairo_region_copy(a);
        cairo_region_intersect(both, b);
        cairo_region_union(result, b);
        cairo_region_subtract(result, both);
        cairo_region_destroy(both);
        break;
    }
    case RGN_DIFF:
        cairo_region_subtract(result, b);
        break;
    case RGN_COPY:
        break;
    default:
        cairo_region_destroy(result);
        return false;
    }
    // Replace dest's contents in place.
    cairo_region_t* empty = cairo_region_create();
    // Intersecting with nothing empties dest but keeps its pointer, so whoever owns dest need not
    // be told. The result is complete by now, so it does not matter that a or b may be emptied
    // too.
    cairo_region_intersect(dest, empty);
    cairo_region_destroy(empty);
    cairo_region_union(dest, result);
    cairo_region_destroy(result);
    return true;
}

} // namespace

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom)
{
    return NewRegion(RectRegion(left, top, right, bottom));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    auto r = LookupRegion(region);
    if (!r)
    {
        return FALSE;
    }
    // Only the cairo region is exchanged. The handle and the object behind it stay, so other
    // holders of the handle see the new rectangle.
    r->rgn.reset(RectRegion(left, top, right, bottom));
    return TRUE;
}

int WINAPI CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    auto d = LookupRegion(dest);
    auto a = LookupRegion(src1);
    // A copy has no second source, so src2 may be null then; the first one stands in to pass the
    // check below.
    auto b = mode == RGN_COPY ? a : LookupRegion(src2);
    if (!d || !a || !b)
    {
        return ERROR;
    }
    if (!Combine(d->rgn.get(), a->rgn.get(), b->rgn.get(), mode))
    {
        return ERROR;
    }
    return RegionType(d->rgn.get());
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy)
{
    auto r = LookupRegion(region);
    if (!r)
    {
        return ERROR;
    }
    cairo_region_translate(r->rgn.get(), dx, dy);
    return RegionType(r->rgn.get());
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect)
{
    auto r = LookupRegion(region);
    if (!r || !rect)
    {
        return ERROR;
    }
    cairo_rectangle_int_t e;
    cairo_region_get_extents(r->rgn.get(), &e);
    *rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    return RegionType(r->rgn.get());
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y)
{
    auto r = LookupRegion(region);
    // The right and bottom edges are outside: a region from 0 to 10 contains 9 but not 10.
    return r && cairo_region_contains_point(r->rgn.get(), x, y) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN region, const RECT* rect)
{
    auto r = LookupRegion(region);
    if (!r || !rect)
    {
        return FALSE;
    }
    // The overlap is worked out in the temporary region because intersecting overwrites its first
    // argument. An empty rectangle therefore never hits.
    cairo_region_t* test = RectRegion(rect->left, rect->top, rect->right, rect->bottom);
    cairo_region_intersect(test, r->rgn.get());
    const bool hit = !cairo_region_is_empty(test);
    cairo_region_destroy(test);
    return hit ? TRUE : FALSE;
}

BOOL WINAPI EqualRgn(HRGN a, HRGN b)
{
    auto ra = LookupRegion(a);
    auto rb = LookupRegion(b);
    return ra && rb && cairo_region_equal(ra->rgn.get(), rb->rgn.get()) ? TRUE : FALSE;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    // When MetaFillRgn returns true the call is finished, and nothing is painted on a surface.
    if (MetaFillRgn(hdc, region, brush))
    {
        return TRUE;
    }
    auto dc = LookupDc(hdc);
    auto r = LookupRegion(region);
    auto b = LookupBrush(brush);
    Target t;
    if (!r || !b || !Acquire(dc, t, true)) // PatternFill writes a new bitmap's black if it must
    {
        return FALSE;
    }
    cairo_region_t* area = DrawRegion(*dc, t.width, t.height);
    // The region is taken in device units as it is; no mapping from logical coordinates is
    // applied.
    cairo_region_intersect(area, r->rgn.get());
    // PatternFill has no brush parameter, so the brush travels in the context's state for this one
    // call and the selected one is put back afterwards.
    auto saved = dc->st.brush;
    dc->st.brush = b;
    PatternFill(t, *dc, area, PATCOPY);
    dc->st.brush = saved;
    cairo_region_destroy(area);
    Release(t, true);
    return TRUE;
}

int WINAPI SelectClipRgn(HDC hdc, HRGN region)
{
    return ExtSelectClipRgn(hdc, region, RGN_COPY);
}

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN region, int mode)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return ERROR;
    }
    // A null region is accepted only with RGN_COPY, where it removes the clip; any other handle
    // must name a region. The test stands before MetaSelectClip so that a call refused here is not
    // passed on.
    if (region ? !LookupRegion(region) : mode != RGN_COPY)
    {
        return ERROR;
    }
    MetaSelectClip(hdc, region, mode);
    if (!region)
    {
        dc->st.clip.reset(nullptr);
        return SIMPLEREGION;
    }
    auto r = LookupRegion(region);
    if (!r)
    {
        return ERROR;
    }
    if (mode == RGN_COPY)
    {
        // The clip gets a copy, so later changes to the caller's region do not move it.
        dc->st.clip.reset(cairo_region_copy(r->rgn.get()));
        return RegionType(dc->st.clip.get());
    }
    // Without a clip the arithmetic starts from the whole surface, so RGN_DIFF cuts a hole in it.
    // Combine allows dest and a to be the same region, and on failure only this copy is dropped
    // and the old clip stays.
    cairo_region_t* clip = CurrentClip(*dc);
    if (!Combine(clip, clip, r->rgn.get(), mode))
    {
        cairo_region_destroy(clip);
        return ERROR;
    }
    dc->st.clip.reset(clip);
    return RegionType(clip);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return ERROR;
    }
    MetaClipRect(hdc, EMR_INTERSECTCLIPRECT, left, top, right, bottom);
    const RECT d = DeviceRect(dc->st, left, top, right, bottom);
    cairo_region_t* rect = RectRegion(d.left, d.top, d.right, d.bottom);
    // Without a clip the rectangle itself becomes the clip, not cut to the surface.
    if (dc->st.clip)
    {
        cairo_region_intersect(rect, dc->st.clip.get());
    }
    // The clip owns rect from here on; the pointer stays valid for the type below.
    dc->st.clip.reset(rect);
    return RegionType(rect);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return ERROR;
    }
    MetaClipRect(hdc, EMR_EXCLUDECLIPRECT, left, top, right, bottom);
    const RECT d = DeviceRect(dc->st, left, top, right, bottom);
    cairo_region_t* rect = RectRegion(d.left, d.top, d.right, d.bottom);
    // Subtracting needs something to take from, hence the whole surface when there is no clip.
    cairo_region_t* clip = CurrentClip(*dc);
    cairo_region_subtract(clip, rect);
    cairo_region_destroy(rect);
    dc->st.clip.reset(clip);
    return RegionType(clip);
}

int WINAPI OffsetClipRgn(HDC hdc, int dx, int dy)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return ERROR;
    }
    MetaOffsetClip(hdc, dx, dy);
    // No clip means the whole surface, which an offset does not change.
    if (!dc->st.clip)
    {
        return SIMPLEREGION;
    }
    // The offset is logical: scale it to device units.
    const cairo_matrix_t m = DeviceMatrix(dc->st);
    double x = dx, y = dy;
    // A distance takes the scale and rotation of the matrix but not its translation: under a scale
    // of 2, an offset of 3, 4 moves the clip by 6, 8.
    cairo_matrix_transform_distance(&m, &x, &y);
    cairo_region_translate(dc->st.clip.get(), RoundCoord(x), RoundCoord(y));
    return RegionType(dc->st.clip.get());
}

int WINAPI GetClipBox(HDC hdc, LPRECT rect)
{
    auto dc = LookupDc(hdc);
    if (!dc || !rect)
    {
        return ERROR;
    }
    cairo_region_t* clip = CurrentClip(*dc);
    cairo_rectangle_int_t e;
    cairo_region_get_extents(clip, &e);
    const int type = RegionType(clip);
    cairo_region_destroy(clip);
    // Back to logical coordinates: the bounds of the mapped corners.
    cairo_matrix_t m = DeviceMatrix(dc->st);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
    {
        return ERROR;
    }
    // All four corners are mapped because a rotation or a mirrored axis can make any of them the
    // outermost; the minimum and maximum also keep left below right.
    double xs[4] = {double(e.x), double(e.x + e.width), double(e.x), double(e.x + e.width)};
    double ys[4] = {double(e.y), double(e.y), double(e.y + e.height), double(e.y + e.height)};
    for (int i = 0; i < 4; ++i)
    {
        cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    }
    const auto [x0, x1] = std::minmax_element(xs, xs + 4);
    const auto [y0, y1] = std::minmax_element(ys, ys + 4);
    *rect = RECT{RoundCoord(*x0), RoundCoord(*y0), RoundCoord(*x1), RoundCoord(*y1)};
    return type;
}

// Returns 1 with a copy of the clip, 0 when there is no clip (the caller's region is then left
// alone) and -1 for a bad handle.
int WINAPI GetClipRgn(HDC hdc, HRGN region)
{
    auto dc = LookupDc(hdc);
    auto r = LookupRegion(region);
    if (!dc || !r)
    {
        return -1;
    }
    if (!dc->st.clip)
    {
        return 0;
    }
    r->rgn.reset(cairo_region_copy(dc->st.clip.get()));
    return 1;
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    POINT p{x, y};
    // The point is logical and the drawable area is in device units, so it has to be mapped first.
    LPtoDP(hdc, &p, 1);
    int w = 0, h = 0;
    SurfaceBounds(*dc, w, h);
    cairo_region_t* area = DrawRegion(*dc, w, h);
    const bool in = cairo_region_contains_point(area, p.x, p.y);
    cairo_region_destroy(area);
    return in ? TRUE : FALSE;
}

BOOL WINAPI RectVisible(HDC hdc, const RECT* rect)
{
    auto dc = LookupDc(hdc);
    if (!dc || !rect)
    {
        return FALSE;
    }
    const RECT d = DeviceRect(dc->st, rect->left, rect->top, rect->right, rect->bottom);
    int w = 0, h = 0;
    SurfaceBounds(*dc, w, h);
    cairo_region_t* area = DrawRegion(*dc, w, h);
    cairo_region_t* test = RectRegion(d.left, d.top, d.right, d.bottom);
    // One shared pixel is enough to count as visible.
    cairo_region_intersect(test, area);
    const bool hit = !cairo_region_is_empty(test);
    cairo_region_destroy(test);
    cairo_region_destroy(area);
    return hit ? TRUE : FALSE;
}
