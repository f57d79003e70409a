// Coordinate spaces: map modes, window and viewport, world transform.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace gdi
{

// Builds the single logical-to-device matrix that the point and rectangle conversions below rely
// on. It is recomputed from the state on each call, so a changed origin, extent or world transform
// takes effect at once with no cache to refresh. Both window extents must be nonzero because they
// are divisors here; ChangeExtent refuses zeros for that reason.
cairo_matrix_t DeviceMatrix(const DcState& st)
{
    cairo_matrix_t world;
    // XFORM and cairo store the six coefficients in the same order, so they pass straight across:
    // x' = eM11*x + eM21*y + eDx.
    cairo_matrix_init(&world, st.world.eM11, st.world.eM12, st.world.eM21, st.world.eM22, st.world.eDx, st.world.eDy);
    // The cast keeps the fraction: 96 over 254 gives about 0.378, where integer division would
    // give 0.
    const double sx = static_cast<double>(st.vpExt.cx) / st.wndExt.cx;
    const double sy = static_cast<double>(st.vpExt.cy) / st.wndExt.cy;
    cairo_matrix_t page;
    // Folds (logical - window origin) * scale + viewport origin into one offset. With window
    // origin 10, viewport origin 5 and scale 2, the offset is 5 - 20 = -15, so logical 12 lands on
    // 24 - 15 = 9, the same as (12 - 10) * 2 + 5.
    cairo_matrix_init(&page, sx, 0, 0, sy, st.vpOrg.x - st.wndOrg.x * sx, st.vpOrg.y - st.wndOrg.y * sy);
    if (st.graphicsMode != GM_ADVANCED)
    {
        return page; // the identity world changes nothing
    }
    cairo_matrix_t result;
    // cairo applies the first operand first, so points go through the world transform and then the
    // page mapping. Swapping the operands would scale and move world offsets wrongly.
    cairo_matrix_multiply(&result, &world, &page);
    return result;
}

// Maps a logical rectangle to device units and returns it ordered, with left <= right and top <=
// bottom, even when an axis is flipped or the caller passes swapped edges.
RECT DeviceRect(const DcState& st, int left, int top, int right, int bottom)
{
    const cairo_matrix_t m = DeviceMatrix(st);
    // Corner order is top-left, top-right, bottom-left, bottom-right, so indexes 0 and 3 are
    // diagonally opposite.
    double xs[4] = {double(left), double(right), double(left), double(right)};
    double ys[4] = {double(top), double(top), double(bottom), double(bottom)};
    for (int i = 0; i < 4; ++i)
    {
        cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    }
    if (AxisAligned(m))
    {
        // When edges stay parallel to the axes, two opposite corners define the whole result. Each
        // edge is rounded on its own, so rectangles that share a logical edge also share the
        // device edge, without a gap or overlap.
        LONG l = RoundCoord(xs[0]), r = RoundCoord(xs[3]), t = RoundCoord(ys[0]), b = RoundCoord(ys[3]);
        return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
    }
    // A rotated or sheared rectangle is no longer a RECT, so its bounding box is returned. Floor
    // on the low side and ceil on the high side push it outwards, so that no part of the shape
    // falls outside.
    const auto [x0, x1] = std::minmax_element(xs, xs + 4);
    const auto [y0, y1] = std::minmax_element(ys, ys + 4);
    return RECT{static_cast<LONG>(std::floor(*x0)), static_cast<LONG>(std::floor(*y0)),
                static_cast<LONG>(std::ceil(*x1)), static_cast<LONG>(std::ceil(*y1))};
}

} // namespace gdi

using namespace gdi;

namespace
{

// Device units per logical unit of the fixed modes, as (logical units per inch).
int UnitsPerInch(int mode)
{
    switch (mode)
    {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    // Not reached from SetMapMode, which passes only the fixed modes; a 0 here would become a zero
    // window extent.
    default:
        return 0;
    }
}

bool Scalable(const DcState& st)
{
    return st.mapMode == MM_ISOTROPIC || st.mapMode == MM_ANISOTROPIC;
}

// Zero counts as positive. FixIsotropic works on magnitudes and uses this to put back the axis
// direction.
int Sign(LONG v)
{
    return v < 0 ? -1 : 1;
}

// In the isotropic mode one logical unit is as long in x as in y: the viewport axis with the
// larger scale shrinks to the other.
void FixIsotropic(DcState& st)
{
    if (st.mapMode != MM_ISOTROPIC)
    {
        return;
    }
    // Widened to 64 bits because the cross products below can exceed a 32-bit LONG. Comparing vx *
    // wy with vy * wx compares the two scales without dividing.
    const int64_t vx = std::llabs(st.vpExt.cx), vy = std::llabs(st.vpExt.cy);
    const int64_t wx = std::llabs(st.wndExt.cx), wy = std::llabs(st.wndExt.cy);
    if (vx * wy > vy * wx)
    {
        // Rounded to nearest, and at least 1 so that the viewport extent never becomes zero.
        // Window 100 x 100 with viewport 300 x -200 gives 30000 > 20000, so cx becomes (200 * 100
        // + 50) / 100 = 200 and the viewport ends as 200 x -200.
        const int64_t nx = std::max<int64_t>(1, (vy * wx + wy / 2) / wy);
        st.vpExt.cx = static_cast<LONG>(Sign(st.vpExt.cx) * nx);
    }
    else if (vx * wy < vy * wx)
    {
        const int64_t ny = std::max<int64_t>(1, (vx * wy + wx / 2) / wx);
        st.vpExt.cy = static_cast<LONG>(Sign(st.vpExt.cy) * ny);
    }
}

// One inch of logical units spans one inch of screen pixels. The negative viewport y makes logical
// y grow upwards: in MM_LOENGLISH at 96 dpi, logical (100, 100) is 96 pixels right of and 96 above
// the origin.
void SetFixedExtents(DcState& st, int mode)
{
    const int dpi = GdiGetScreenDpi();
    const int units = UnitsPerInch(mode);
    st.wndExt = SIZE{units, units};
    st.vpExt = SIZE{dpi, -dpi};
}

// Shared frame for the accessors: looks up the DC, runs f on its state, and tells an attached
// metafile about the mapping only after f has succeeded. f must therefore return FALSE when it
// refuses a change.
template <class F> BOOL WithState(HDC hdc, F f)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    const BOOL result = f(dc->st);
    if (result && dc->meta)
    {
        MetaMappingChanged(hdc); // writes only what changed, so queries write nothing
    }
    return result;
}

// The window and the viewport are set, moved, scaled and read alike; only the field differs.
template <class T> BOOL GetSpace(HDC hdc, T DcState::*field, T* out)
{
    return WithState(hdc,
                     [&](DcState& st)
                     {
                         if (!out)
                         {
                             return FALSE;
                         }
                         *out = st.*field;
                         return TRUE;
                     });
}

template <class F> BOOL ChangeOrigin(HDC hdc, POINT DcState::*field, LPPOINT previous, F next)
{
    return WithState(hdc,
                     [&](DcState& st)
                     {
                         // Read before the assignment below, since next replaces the value.
                         if (previous)
                         {
                             *previous = st.*field;
                         }
                         st.*field = next(st.*field);
                         return TRUE;
                     });
}

BOOL SetOrigin(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT previous)
{
    return ChangeOrigin(hdc, field, previous, [&](POINT) { return POINT{x, y}; });
}

BOOL OffsetOrigin(HDC hdc, POINT DcState::*field, int dx, int dy, LPPOINT previous)
{
    return ChangeOrigin(hdc, field, previous, [&](POINT p) { return POINT{p.x + dx, p.y + dy}; });
}

// Fixed modes keep their extents (and say so by success); a zero extent is refused.
template <class F> BOOL ChangeExtent(HDC hdc, SIZE DcState::*field, LPSIZE previous, F next)
{
    return WithState(hdc,
                     [&](DcState& st)
                     {
                         // Filled before any check, so the caller gets the current extent even
                         // when the mode is fixed or the new extent is refused.
                         if (previous)
                         {
                             *previous = st.*field;
                         }
                         if (!Scalable(st))
                         {
                             return TRUE;
                         }
                         // The candidate is built apart from the state, so a refused call leaves
                         // the extent as it was.
                         SIZE to{};
                         if (!next(st.*field, to) || to.cx == 0 || to.cy == 0)
                         {
                             return FALSE;
                         }
                         st.*field = to;
                         // Runs after a change to either extent but adjusts only the viewport. In
                         // MM_ISOTROPIC the window extent is thus best set first: a viewport
                         // already shrunk to fit an old window is not grown back when the window
                         // changes.
                         FixIsotropic(st);
                         return TRUE;
                     });
}

BOOL SetExtent(HDC hdc, SIZE DcState::*field, int cx, int cy, LPSIZE previous)
{
    return ChangeExtent(hdc, field, previous,
                        [&](SIZE, SIZE& to)
                        {
                            to = SIZE{cx, cy};
                            return true;
                        });
}

BOOL ScaleExtent(HDC hdc, SIZE DcState::*field, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous)
{
    return ChangeExtent(hdc, field, previous,
                        [&](SIZE now, SIZE& to)
                        {
                            // Checked before the division; returning false makes ChangeExtent fail
                            // with the extent untouched.
                            if (xDenom == 0 || yDenom == 0)
                            {
                                return false;
                            }
                            // Multiplies in 64 bits before dividing, to keep precision, and
                            // truncates toward zero: 5 scaled by 1/2 gives 2. An extent of 1
                            // scaled by 1/2 gives 0, which ChangeExtent then refuses.
                            to = SIZE{static_cast<LONG>(int64_t(now.cx) * xNum / xDenom),
                                      static_cast<LONG>(int64_t(now.cy) * yNum / yDenom)};
                            return true;
                        });
}

// A zero determinant collapses the plane to a line or point, which DPtoLP could not reverse. The
// finite test also rejects coefficients that make the determinant NaN or infinite.
bool Invertible(const XFORM& x)
{
    const double det = double(x.eM11) * x.eM22 - double(x.eM12) * x.eM21;
    return std::isfinite(det) && det != 0;
}

// The result applies a first, then b. With a scaling by 2 and b moving x by 10, x = 3 becomes 16;
// with the arguments swapped, eDx is 10 * 2 = 20 and the same point becomes 26.
XFORM Combine(const XFORM& a, const XFORM& b)
{
    XFORM r;
    r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
    r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
    r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
    r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
    r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
    r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
    return r;
}

// The comparison is exact, so a product that comes back to identity with a rounding residue does
// not count; MWT_IDENTITY stores exactly these values.
bool IsIdentity(const XFORM& x)
{
    return x.eM11 == 1 && x.eM12 == 0 && x.eM21 == 0 && x.eM22 == 1 && x.eDx == 0 && x.eDy == 0;
}

} // namespace

// Returns the previous mode, or 0 on failure. Changes the mode and, in most modes, the extents,
// while the window and viewport origins are left as they are.
int WINAPI SetMapMode(HDC hdc, int mode)
{
    auto dc = LookupDc(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
    {
        return 0;
    }
    DcState& st = dc->st;
    const int old = st.mapMode;
    st.mapMode = mode;
    if (mode == MM_TEXT)
    {
        // Equal extents give a scale of 1 on both axes, with y growing downwards.
        st.wndExt = SIZE{1, 1};
        st.vpExt = SIZE{1, 1};
    }
    else if (mode == MM_ISOTROPIC)
    {
        // Starts from the metric scale; the caller sets its own extents next.
        SetFixedExtents(st, MM_LOMETRIC);
    }
    else if (mode != MM_ANISOTROPIC)
    {
        SetFixedExtents(st, mode);
    }
    // MM_ANISOTROPIC keeps the current extents.
    MetaMappingChanged(hdc);
    return old;
}

int WINAPI GetMapMode(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->st.mapMode : 0;
}

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetOrigin(hdc, &DcState::wndOrg, x, y, previous);
}

BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT origin)
{
    return GetSpace(hdc, &DcState::wndOrg, origin);
}

BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous)
{
    return OffsetOrigin(hdc, &DcState::wndOrg, dx, dy, previous);
}

BOOL WINAPI SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous)
{
    return SetExtent(hdc, &DcState::wndExt, cx, cy, previous);
}

BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE extent)
{
    return GetSpace(hdc, &DcState::wndExt, extent);
}

BOOL WINAPI ScaleWindowExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous)
{
    return ScaleExtent(hdc, &DcState::wndExt, xNum, xDenom, yNum, yDenom, previous);
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetOrigin(hdc, &DcState::vpOrg, x, y, previous);
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT origin)
{
    return GetSpace(hdc, &DcState::vpOrg, origin);
}

BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous)
{
    return OffsetOrigin(hdc, &DcState::vpOrg, dx, dy, previous);
}

BOOL WINAPI SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous)
{
    return SetExtent(hdc, &DcState::vpExt, cx, cy, previous);
}

BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE extent)
{
    return GetSpace(hdc, &DcState::vpExt, extent);
}

BOOL WINAPI ScaleViewportExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous)
{
    return ScaleExtent(hdc, &DcState::vpExt, xNum, xDenom, yNum, yDenom, previous);
}

// Returns the previous mode, or 0 on failure. Together with the mode checks in SetWorldTransform
// and ModifyWorldTransform, the refusal below is what lets DeviceMatrix skip the world transform
// outside GM_ADVANCED.
int WINAPI SetGraphicsMode(HDC hdc, int mode)
{
    auto dc = LookupDc(hdc);
    if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED))
    {
        return 0;
    }
    DcState& st = dc->st;
    // Leaving the advanced mode is refused while a world transform is in force.
    if (mode == GM_COMPATIBLE && st.graphicsMode == GM_ADVANCED && !IsIdentity(st.world))
    {
        return 0;
    }
    return std::exchange(st.graphicsMode, mode);
}

int WINAPI GetGraphicsMode(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->st.graphicsMode : 0;
}

BOOL WINAPI SetWorldTransform(HDC hdc, const XFORM* xform)
{
    return WithState(hdc,
                     [&](DcState& st)
                     {
                         // The null test comes first because Invertible dereferences the pointer.
                         if (!xform || st.graphicsMode != GM_ADVANCED || !Invertible(*xform))
                         {
                             return FALSE;
                         }
                         st.world = *xform;
                         return TRUE;
                     });
}

BOOL WINAPI GetWorldTransform(HDC hdc, LPXFORM xform)
{
    return WithState(hdc,
                     [&](DcState& st)
                     {
                         if (!xform)
                         {
                             return FALSE;
                         }
                         *xform = st.world;
                         return TRUE;
                     });
}

BOOL WINAPI ModifyWorldTransform(HDC hdc, const XFORM* xform, DWORD mode)
{
    return WithState(hdc,
                     [&](DcState& st)
                     {
                         if (st.graphicsMode != GM_ADVANCED)
                         {
                             return FALSE;
                         }
                         XFORM result;
                         switch (mode)
                         {
                         // Ignores xform, which may be null, and skips the invertibility test.
                         case MWT_IDENTITY:
                             st.world = XFORM{1, 0, 0, 1, 0, 0};
                             return TRUE;
                         case MWT_LEFTMULTIPLY:
                             if (!xform)
                             {
                                 return FALSE;
                             }
                             // The new transform acts on logical points before the current world;
                             // MWT_RIGHTMULTIPLY below makes it act after.
                             result = Combine(*xform, st.world);
                             break;
                         case MWT_RIGHTMULTIPLY:
                             if (!xform)
                             {
                                 return FALSE;
                             }
                             result = Combine(st.world, *xform);
                             break;
                         default:
                             return FALSE;
                         }
                         // The product is tested, not the argument: repeated shrinking can
                         // underflow float coefficients to zero even when each factor is
                         // invertible. The world is replaced only after this passes.
                         if (!Invertible(result))
                         {
                             return FALSE;
                         }
                         st.world = result;
                         return TRUE;
                     });
}

// Combine returns by value before the assignment, so result may point to the same XFORM as first
// or second. No invertibility test is made here.
BOOL WINAPI CombineTransform(LPXFORM result, const XFORM* first, const XFORM* second)
{
    if (!result || !first || !second)
    {
        return FALSE;
    }
    *result = Combine(*first, *second);
    return TRUE;
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT points, int count)
{
    auto dc = LookupDc(hdc);
    // A count of 0 succeeds even with a null array; a negative count fails.
    if (!dc || (count > 0 && !points) || count < 0)
    {
        return FALSE;
    }
    const cairo_matrix_t m = DeviceMatrix(dc->st);
    for (int i = 0; i < count; ++i)
    {
        double x = points[i].x, y = points[i].y;
        cairo_matrix_transform_point(&m, &x, &y);
        points[i] = POINT{RoundCoord(x), RoundCoord(y)};
    }
    return TRUE;
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT points, int count)
{
    auto dc = LookupDc(hdc);
    if (!dc || (count > 0 && !points) || count < 0)
    {
        return FALSE;
    }
    cairo_matrix_t m = DeviceMatrix(dc->st);
    // Inverts a local copy, and fails before any point has been overwritten.
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
    {
        return FALSE;
    }
    for (int i = 0; i < count; ++i)
    {
        double x = points[i].x, y = points[i].y;
        cairo_matrix_transform_point(&m, &x, &y);
        // Points are whole numbers, so going through LPtoDP and back can lose detail: at 96 pixels
        // per 254 units, logical 1 maps to 0.378, and no whole pixel maps back to exactly 1.
        points[i] = POINT{RoundCoord(x), RoundCoord(y)};
    }
    return TRUE;
}

// Hands out the unrounded mapping as a copy, so the caller must ask again after the mapping
// changes.
BOOL GdiGetDeviceMatrix(HDC hdc, cairo_matrix_t* matrix)
{
    auto dc = LookupDc(hdc);
    if (!dc || !matrix)
    {
        return FALSE;
    }
    *matrix = DeviceMatrix(dc->st);
    return TRUE;
}
