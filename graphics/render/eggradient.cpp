// The linear and path gradient brushes and their software painters.
#include "graphics/render/eggradient.h"

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "graphics/render/egaffine.h"
#include "graphics/render/egbitmapdata.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <numbers>

namespace eg_gi
{
namespace
{

// Stored stop lists may hold anything: painters index by position, so positions are held
// in [0, 1] and never decrease.
std::vector<ES_GRADIENT_STOP> ordered_stops(const std::vector<ES_GRADIENT_STOP>& stops)
{
    // Works on a copy, so the brush keeps its positions as they were set. Positions 0.5, 0.2, NaN,
    // 1.4 come out as 0.5, 0.5, 0.5, 1.
    std::vector<ES_GRADIENT_STOP> result(stops);
    float low = 0.0f;
    for (ES_GRADIENT_STOP& stop : result)
    {
        float p = stop.position;
        // The negated test is also true for NaN, which a plain p < low would let through.
        if (!(p >= low)) p = low;
        if (p > 1.0f) p = 1.0f;
        stop.position = p;
        low = p;
    }
    return result;
}

float clamp_position(float p)
{
    // Negative positions and NaN both become 0.
    if (!(p >= 0.0f)) return 0.0f;
    return p > 1.0f ? 1.0f : p;
}

DWORD blend_color(DWORD a, DWORD b, float f)
{
    if (!(f >= 0.0f)) f = 0.0f;
    if (f > 1.0f) f = 1.0f;
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        float ca = (float)((a >> shift) & 0xFF);
        float cb = (float)((b >> shift) & 0xFF);
        // Each channel, alpha included, is mixed on its own and truncated: halfway between
        // 0xFF000000 and 0xFFFFFFFF is 0xFF7F7F7F.
        DWORD ch = (DWORD)(int)(ca * (1.0f - f) + cb * f);
        result |= (ch & 0xFF) << shift;
    }
    return result;
}

// Reads a stop count's worth of data only when the archive still holds it.
void require_bytes(zArchive& ar, uint64_t count)
{
    uint64_t size = ar.GetBufferSize();
    uint64_t pos = (uint64_t)ar.GetPosition();
    // The subtraction is unsigned, so pos > size is tested first; otherwise it would wrap to a
    // huge remainder.
    if (pos > size || size - pos < count) zApiThrowMemoryException();
}

void read_stops(zArchive& ar, std::vector<ES_GRADIENT_STOP>& stops, int count)
{
    stops.clear();
    if (count <= 0) return;
    // A stop takes 8 bytes, a float and a DWORD. Checking before resize() keeps a large count in a
    // short archive from causing a large allocation.
    require_bytes(ar, (uint64_t)count * 8);
    stops.resize(count);
    for (ES_GRADIENT_STOP& stop : stops)
    {
        float p = 0;
        DWORD c = 0;
        ar >> p;
        ar >> c;
        stop.position = clamp_position(p);
        stop.color = c;
    }
}

// Position goes before colour, the order read_stops() expects. The count is written by the caller,
// because the two brushes store it in different widths.
void write_stops(zArchive& ar, const ES_GRADIENT_STOP* stops, int count)
{
    for (int i = 0; i < count; i++)
    {
        ar << stops[i].position;
        ar << stops[i].color;
    }
}

// Truncates toward zero and maps NaN to 0. The limit of 1e15 leaves room in 64 bits for the factor
// of 256 that walk_pixels() applies.
int64_t trunc_clamped(double v)
{
    if (!(v == v)) return 0;
    if (v > 1e15) return (int64_t)1e15;
    if (v < -1e15) return (int64_t)-1e15;
    return (int64_t)v;
}

// Wraps a coordinate into the tile, 0 to 2047. The % operator keeps the sign, so -1 stays -1 and
// needs 2048 added to become 2047.
int64_t fold_repeat(int64_t v)
{
    v %= 2048;
    return v < 0 ? v + 2048 : v;
}

// Every second tile runs backward, so the pattern repeats after 4096 units: 2050 gives 2046, and
// -5 gives 5. The result can be 2048 itself.
int64_t fold_mirror(int64_t v)
{
    v = (v < 0 ? -v : v) % 4096;
    return v >= 2048 ? 4096 - v : v;
}

// Angles in tenths of a degree of atan2(i, 1024), built once for the process.
const int* conic_table()
{
    static std::array<int, 1025> table;
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       for (int i = 0; i < 1024; i++)
                           table[i] = zFtoL(std::atan2((double)i, 1024.0) * 1800.0 / std::numbers::pi);
                       // The 45 degree entry, which the conic painter reads when both offsets are
                       // equal in size.
                       table[1024] = 450;
                   });
    return table.data();
}

// Input of walk_pixels(). The unit space has its origin at the gradient's centre point, and one
// tile is 2048 by 2048 units.
struct walk_setup
{
    // Six elements taking block pixels to unit space; borrowed, so the array must outlive the
    // walk.
    const double* inv;
    // Distances from the tile's left and top edges to the centre point; adding them turns an
    // offset into a tile coordinate.
    int64_t L, T;
    int wrap;
};

// Walks every pixel of the block in unit space; index(dx, dy) gives the colour table index
// for the pixel's offset from the centre point.
template <class F> void walk_pixels(const walk_setup& s, const DWORD* table, eg_bitmap_data* block, F index)
{
    const double* m = s.inv;
    int64_t W = block->width;
    // Mode 1 mirrors in x, 2 in y and 3 in both.
    bool mirrorX = s.wrap == 1 || s.wrap == 3;
    bool mirrorY = s.wrap == 2 || s.wrap == 3;
    for (UINT r = 0; r < block->height; r++)
    {
        BYTE* out = block->row(r);
        double fu = (double)r * m[2] + m[4];
        double fv = (double)r * m[3] + m[5];
        // Coordinates carry 8 fractional bits, so the loop below steps with integer additions. The
        // start is cut to a whole unit first.
        int64_t u = trunc_clamped(fu) * 256;
        int64_t v = trunc_clamped(fv) * 256;
        int64_t u1 = trunc_clamped(fu + (double)(W - 1) * m[0]) * 256;
        int64_t v1 = trunc_clamped(fv + (double)(W - 1) * m[1]) * 256;
        // The step comes from the row's two end points. W is at least 1, because paint() turns
        // empty blocks away. With W 256 and ends 0 and 2040 units apart, du is 2040 * 256 / 256 =
        // 2040, just under 8 units.
        int64_t du = (u1 - u) / W;
        int64_t dv = (v1 - v) / W;
        for (int64_t i = 0; i < W; i++)
        {
            // Shifts to tile coordinates so that folding happens at the tile's edges, then the
            // index call shifts back to an offset from the centre point.
            int64_t X = u / 256 + s.L;
            int64_t Y = v / 256 + s.T;
            X = mirrorX ? fold_mirror(X) : fold_repeat(X);
            Y = mirrorY ? fold_mirror(Y) : fold_repeat(Y);
            int64_t t = index(X - s.L, Y - s.T);
            // The table has 1025 entries, so 1024 is the last valid index whatever the painter
            // returns.
            if (t < 0)
                t = 0;
            else if (t > 1024)
                t = 1024;
            DWORD c = table[t];
            std::memcpy(out + i * 4, &c, 4);
            u += du;
            v += dv;
        }
    }
}

// Fixed-point factor, with 8 fractional bits, that stretches a side to 1024 units: a side of 512
// gives 512, so an offset of 256 becomes 256 * 512 / 256 = 512. A side of zero or less gives 0,
// which removes its part from the result.
int64_t side_factor(int64_t side)
{
    return side > 0 ? 1024 * 256 / side : 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// eg_linear_brush

eg_linear_brush::eg_linear_brush(DWORD c1, DWORD c2, float angle, Gdiplus::RectF rect)
    : m_startColor(c1), m_endColor(c2), m_gamma(0), m_rect(rect), m_angle(angle)
{
    m_stops.push_back({0.0f, c1});
    m_stops.push_back({1.0f, c2});
    // The same threshold as in get_start_end_point(); below it the matrix stays the identity.
    if (std::fabs(angle) > 0.00005f)
    {
        Gdiplus::PointF start;
        // Reads m_rect and m_angle, which the initialiser list has already set.
        get_start_end_point(&start, nullptr);
        double cx = rect.X + rect.Width / 2.0, cy = rect.Y + rect.Height / 2.0;
        double A = std::hypot(start.X - cx, start.Y - cy);
        // Ratio of half the gradient line to half the width. A 200 by 100 rectangle at 90 degrees
        // has A 50, so s is 50 / 100 = 0.5.
        double s = A / (rect.Width / 2.0);
        // A zero width divides by zero, and the scale then falls back to 1.
        if (!std::isfinite(s)) s = 1.0;
        // Rotates and scales about the rectangle's centre, which is why the centre is moved to the
        // origin first and back last.
        eg_affine t = eg_affine::translation(-cx, -cy)
                          .then(eg_affine::rotation(angle))
                          .then(eg_affine::scaling(s, s))
                          .then(eg_affine::translation(cx, cy));
        t.to(m_pTransform);
    }
}

// The angle is 0 and the matrix stays the identity. Without stops the list is empty and
// fill_buffer() leaves the pixels untouched.
eg_linear_brush::eg_linear_brush(Gdiplus::RectF rect, const ES_GRADIENT_STOP* stops, int count)
    : m_startColor(0), m_endColor(0), m_gamma(0), m_rect(rect), m_angle(0)
{
    if (stops && count > 0)
    {
        m_stops.assign(stops, stops + count);
        m_startColor = stops[0].color;
        m_endColor = stops[count - 1].color;
    }
}

eg_linear_brush::eg_linear_brush(const eg_linear_brush& other)
    : eg_brush_ex(other), m_startColor(other.m_startColor), m_endColor(other.m_endColor),
      m_gamma(other.m_gamma), m_rect(other.m_rect), m_stops(other.m_stops), m_angle(other.m_angle)
{
}

eg_brush* eg_linear_brush::Clone() const
{
    eg_linear_brush* clone = new eg_linear_brush(m_startColor, m_endColor, m_angle, m_rect);
    clone->m_stops = m_stops;
    clone->m_gamma = m_gamma;
    clone->m_wrapmode = m_wrapmode;
    // The constructor has derived a matrix from the angle; this replaces it with the current one,
    // which may have been changed since.
    clone->set_transfrom(m_pTransform);
    return clone;
}

int eg_linear_brush::set_bolend(const float* factors, const float* positions, int count)
{
    if (count < 2 || !factors || !positions) return 0;
    m_stops.resize(count);
    for (int i = 0; i < count; i++)
    {
        // Positions are kept as given; ordered_stops() puts them in order when painting.
        m_stops[i].position = positions[i];
        m_stops[i].color = blend_color(m_startColor, m_endColor, factors[i]);
    }
    return 1;
}

// Leaves m_startColor and m_endColor alone, so a later set_bolend() still mixes those two.
int eg_linear_brush::set_interpolation_colors(const DWORD* colors, const float* positions, int count)
{
    if (count < 2 || !colors || !positions) return 0;
    m_stops.resize(count);
    for (int i = 0; i < count; i++)
        m_stops[i] = {positions[i], colors[i]};
    return 1;
}

void eg_linear_brush::get_start_end_point(Gdiplus::PointF* start, Gdiplus::PointF* end) const
{
    double x = m_rect.X, y = m_rect.Y, w = m_rect.Width, h = m_rect.Height;
    Gdiplus::PointF s, e;
    if (std::fabs(m_angle) <= 0.00005f)
    {
        s = Gdiplus::PointF((float)x, (float)(y + h / 2));
        e = Gdiplus::PointF((float)(x + w), (float)(y + h / 2));
    }
    else
    {
        double cx = x + w / 2, cy = y + h / 2;
        double theta = m_angle / 180.0 * std::numbers::pi;
        double c = std::cos(theta), sn = std::sin(theta);
        // Projects the two top corners onto the gradient direction. The bottom corners mirror them
        // through the centre, so the larger value is half the line's length. For 200 by 100 at (0,
        // 0) and 45 degrees, a1 is about 106.1 and a2 about 35.4, so the line runs from (25, -25)
        // to (175, 125).
        double a1 = std::fabs((x - cx) * c + (y - cy) * sn);
        double a2 = std::fabs((x + w - cx) * c + (y - cy) * sn);
        double A = std::max(a1, a2);
        s = Gdiplus::PointF((float)(cx - A * c), (float)(cy - A * sn));
        e = Gdiplus::PointF((float)(cx + A * c), (float)(cy + A * sn));
    }
    // Either pointer may be null when the caller needs one end.
    if (start) *start = s;
    if (end) *end = e;
}

// Paints a plain left-to-right ramp: one row is computed and copied to the others. The angle,
// matrix, wrap mode and gamma flag play no part here.
void eg_linear_brush::fill_buffer(UINT width, UINT height, BYTE* pixels)
{
    if (!pixels || width == 0 || height == 0 || m_stops.empty()) return;
    std::vector<ES_GRADIENT_STOP> stops = ordered_stops(m_stops);
    std::vector<DWORD> row(width);
    const int W = (int)std::min<UINT>(width, 0x7FFFFFFF);
    auto at = [W](float p)
    {
        // Rounds to the nearest pixel: position 0.5 of width 101 gives 50.5, then 51. The cap
        // keeps indices inside the row.
        int a = (int)((double)((float)W * p) + 0.5);
        return std::min(a, W);
    };

    int i = at(stops[0].position);
    for (int k = 0; k < i; k++)
        row[k] = stops[0].color;
    for (size_t j = 1; j < stops.size(); j++)
    {
        int a = at(stops[j].position);
        DWORD b = stops[j - 1].color, c = stops[j].color;
        // Stops are in order, so a is at least i and the divisor is at least 1, even for two stops
        // on one pixel.
        int d = a - i + 1;
        int acc[4], step[4];
        for (int ch = 0; ch < 4; ch++)
        {
            int shift = 24 - ch * 8;
            int bc = (int)((b >> shift) & 0xFF) * 256;
            int cc = (int)((c >> shift) & 0xFF) * 256;
            acc[ch] = bc;
            // From 0 to 255 over 100 pixels, the step is 65280 / 101 = 646, so pixel 99 holds 99 *
            // 646 / 256 = 249.
            step[ch] = (cc - bc) / d;
        }
        for (int k = i; k < a; k++)
        {
            row[k] = ((DWORD)(acc[0] / 256) << 24) | ((DWORD)(acc[1] / 256) << 16) |
                     ((DWORD)(acc[2] / 256) << 8) | (DWORD)(acc[3] / 256);
            for (int ch = 0; ch < 4; ch++)
                acc[ch] += step[ch];
        }
        // The next span begins where this one ended, with its own colours, so rounding in the
        // steps doesn't add up.
        i = a;
    }
    for (int k = i; k < W; k++)
        row[k] = stops.back().color;

    size_t rowBytes = (size_t)width * 4;
    for (UINT r = 0; r < height; r++)
        std::memcpy(pixels + r * rowBytes, row.data(), rowBytes);
}

// After the base fields come two colours, the gamma flag, the rectangle, a 4-byte count and the
// stops. The angle is not among them; the base stores the matrix.
void eg_linear_brush::Serialize(zArchive& ar)
{
    eg_brush_ex::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_startColor;
        ar << m_endColor;
        ar << m_gamma;
        ar << m_rect.X << m_rect.Y << m_rect.Width << m_rect.Height;
        int count = (int)m_stops.size();
        ar << count;
        write_stops(ar, get_stops(), count);
    }
    else
    {
        int gamma = 0, count = 0;
        ar >> m_startColor;
        ar >> m_endColor;
        ar >> gamma;
        m_gamma = gamma ? 1 : 0;
        ar >> m_rect.X >> m_rect.Y >> m_rect.Width >> m_rect.Height;
        ar >> count;
        read_stops(ar, m_stops, count);
    }
}

// ---------------------------------------------------------------------------------------------
// eg_gradient_brush

eg_gradient_brush::eg_gradient_brush(egGradientMode mode)
    : m_rect(0, 0, 0, 0), m_center(0, 0), m_gamma(0), m_mode(mode)
{
}

eg_gradient_brush::eg_gradient_brush(egGradientMode mode, Gdiplus::RectF rect)
    : m_rect(rect), m_center(rect.X + rect.Width / 2, rect.Y + rect.Height / 2), m_gamma(0), m_mode(mode)
{
}

eg_gradient_brush::eg_gradient_brush(const DWORD* colors, const float* positions, int count,
                                     egGradientMode mode, Gdiplus::RectF rect)
    : eg_gradient_brush(mode, rect)
{
    set_interpolation_colors(colors, positions, count);
}

eg_gradient_brush::eg_gradient_brush(const ES_GRADIENT_STOP* stops, int count, egGradientMode mode,
                                     Gdiplus::RectF rect)
    : eg_gradient_brush(mode, rect)
{
    set_stops(stops, count);
}

// The colour table is not copied; the new brush builds its own on first use.
eg_gradient_brush::eg_gradient_brush(const eg_gradient_brush& other)
    : eg_brush_ex(other), m_rect(other.m_rect), m_center(other.m_center), m_gamma(other.m_gamma),
      m_mode(other.m_mode), m_stops(other.m_stops)
{
}

eg_gradient_brush::~eg_gradient_brush() = default;

eg_brush* eg_gradient_brush::Clone() const
{
    eg_gradient_brush* clone = new eg_gradient_brush(get_stops(), get_stop_count(), m_mode, m_rect);
    clone->m_center = m_center;
    clone->m_gamma = m_gamma;
    clone->set_transfrom(m_pTransform);
    // Assigned directly, so a raw mode that set_wrapmode() would ignore survives cloning.
    clone->m_wrapmode = m_wrapmode;
    return clone;
}

void eg_gradient_brush::set_stops(const ES_GRADIENT_STOP* stops, int count)
{
    if (stops && count > 0)
        m_stops.assign(stops, stops + count);
    else
        m_stops.clear();
    // get_color_table() returns the cached table while there is one, so a change of stops has to
    // drop it.
    m_pTable.reset();
}

int eg_gradient_brush::set_bolend(DWORD a, DWORD b, const float* factors, const float* positions, int count)
{
    if (count < 2 || !factors || !positions) return 0;
    // Follows the argument check, so a rejected call leaves both the stops and the table as they
    // were.
    m_pTable.reset();
    m_stops.resize(count);
    for (int i = 0; i < count; i++)
    {
        m_stops[i].position = positions[i];
        m_stops[i].color = blend_color(a, b, factors[i]);
    }
    return 1;
}

int eg_gradient_brush::set_interpolation_colors(const DWORD* colors, const float* positions, int count)
{
    if (count < 2 || !colors || !positions) return 1;
    m_pTable.reset();
    m_stops.resize(count);
    for (int i = 0; i < count; i++)
        m_stops[i] = {positions[i], colors[i]};
    return 1;
}

DWORD eg_gradient_brush::get_center_color() const
{
    if (m_stops.size() >= 2) return make_color(m_stops[0].color);
    return 0xFF000000;
}

// Builds 1025 colours in reverse stop order: index 0 belongs to position 1 and index 1024 to
// position 0, so a stop at 0.25 lands on 768. The brush owns the result, and the pointer is good
// until the stops change.
const DWORD* eg_gradient_brush::get_color_table()
{
    if (m_pTable) return m_pTable.get();
    if (m_stops.empty()) return nullptr;
    std::vector<ES_GRADIENT_STOP> stops = ordered_stops(m_stops);
    const int n = (int)stops.size();
    std::unique_ptr<DWORD[]> table(new DWORD[1025]);
    auto index_of = [](float p) { return (int)((double)((1.0f - p) * 1024.0f) + 0.5); };

    // Entries before the last stop's index take its plain colour.
    int j = index_of(stops[n - 1].position);
    for (int m = 0; m < j; m++)
        table[m] = stops[n - 1].color;
    int k = j;
    // Walks the stops backward so that table indices rise.
    for (int i = n - 2; i >= 0; i--)
    {
        DWORD a = stops[i + 1].color, b = stops[i].color;
        j = index_of(stops[i].position);
        int D = j - k;
        // Stops sharing an index are skipped, which gives a hard edge and avoids dividing by zero.
        if (D > 0)
        {
            for (int m = k; m < j; m++)
            {
                int r = j - m;
                DWORD c = 0;
                for (int shift = 0; shift < 32; shift += 8)
                {
                    int bc = (int)((b >> shift) & 0xFF), ac = (int)((a >> shift) & 0xFF);
                    // At r = D this is the colour of stop i + 1, and it nears that of stop i as r
                    // falls. From 0 to 255 with D 1024 and r 512, it is (65280 - 32640) / 256 =
                    // 127.
                    int ch = (bc * 256 - (bc - ac) * 256 * r / D) / 256;
                    c |= (DWORD)(ch & 0xFF) << shift;
                }
                table[m] = c;
            }
        }
        k = j;
    }
    for (int m = std::max(j, 0); m <= 1024; m++)
        table[m] = stops[0].color;
    // Premultiplying comes after interpolation, so the mixing above works on straight colours.
    for (int m = 0; m <= 1024; m++)
        table[m] = make_argb(table[m]);
    m_pTable = std::move(table);
    return m_pTable.get();
}

// Shared painter of both mapping methods. inv takes block pixels to unit space, and (ofx, ofy) is
// the rectangle's middle seen from the centre point, in units.
void eg_gradient_brush::paint(const double* inv, double ofx, double ofy, eg_bitmap_data* block)
{
    const DWORD* table = get_color_table();
    if (!table || !block->pixels || block->width == 0 || block->height == 0) return;
    // The bound of 1e9 keeps the later integer sums and products within 64 bits.
    int64_t ox = trunc_clamped(std::max(-1e9, std::min(1e9, ofx)));
    int64_t oy = trunc_clamped(std::max(-1e9, std::min(1e9, ofy)));
    // With a 200 wide rectangle at x 0 and the centre point at 50, ofx is 50 / (200 / 2048) = 512,
    // so L is 512 and 1536 units remain on the right.
    walk_setup s{inv, 1024 - ox, 1024 - oy, get_wrapmode()};

    if (m_mode == egGradientRadial || m_mode == egGradientRadialEnlarged)
    {
        // The enlarged circle has radius 1448, which reaches the corners of the 2048 unit square.
        const int64_t R = m_mode == egGradientRadial ? 1024 : (int64_t)(1024 * std::sqrt(2.0));
        if (ox == 0 && oy == 0)
        {
            walk_pixels(s, table, block,
                        [R](int64_t dx, int64_t dy) -> int64_t
                        {
                            int64_t d = (int64_t)std::sqrt((double)(dx * dx + dy * dy));
                            return d < R ? d * 1024 / R : 1023;
                        });
        }
        else
        {
            // With the centre point moved off the middle, it acts as a focus: (hx, hy) leads from
            // it to the circle's middle, held within half a tile.
            const double hx = (double)std::clamp<int64_t>(ox, -1024, 1024);
            const double hy = (double)std::clamp<int64_t>(oy, -1024, 1024);
            const double C = hx * hx + hy * hy - (double)(R * R);
            walk_pixels(s, table, block,
                        [hx, hy, C](int64_t dx, int64_t dy) -> int64_t
                        {
                            // At the focus the formula would end in 1023, the colour at the rim,
                            // so the pixel gets index 0 directly.
                            if (dx == 0 && dy == 0) return 0;
                            double fx = (double)dx, fy = (double)dy;
                            double B = -2 * (hx * fx + hy * fy);
                            double A2 = 2 * (fx * fx + fy * fy);
                            // Discriminant of the equation for where the ray from the focus
                            // through the pixel meets the circle; A2 is twice the squared
                            // distance.
                            double E = B * B - A2 * 2 * C;
                            if (E > 0)
                            {
                                double G = std::sqrt(E) - B;
                                // G / A2 is how many times the pixel's offset fits up to the
                                // circle, so the inverse is the fraction travelled. With hx 512,
                                // hy 0, R 1024 and a pixel at dx 768, dy 0, the ray ends at 1536
                                // and the index is 512. G > A2 means the pixel is inside.
                                if (G > A2) return (int64_t)(A2 / G * 1024);
                            }
                            else if (E == 0 && -B > A2)
                            {
                                return (int64_t)(A2 * 1024 / -B);
                            }
                            return 1023;
                        });
        }
        return;
    }
    if (m_mode == egGradientConic)
    {
        const int* angles = conic_table();
        walk_pixels(s, table, block,
                    [angles](int64_t dx, int64_t dy) -> int64_t
                    {
                        if (dx == 0 && dy == 0) return 0;
                        int64_t a = dx < 0 ? -dx : dx, b = dy < 0 ? -dy : dy;
                        // Folds the angle into one eighth of a turn, where the ratio stays within
                        // the table, and mirrors it about 45 degrees for steeper directions.
                        int64_t phi = b < a ? angles[b * 1024 / a] : 900 - angles[a * 1024 / b];
                        if (dx < 0)
                            phi = dy <= 0 ? phi + 1800 : 1800 - phi;
                        else if (dy < 0)
                            phi = 3600 - phi;
                        // A direction just above the +x axis can give exactly 3600, which has to
                        // wrap to 0.
                        phi %= 3600;
                        return phi * 1024 / 3600;
                    });
        return;
    }

    // Each side gets its own factor, so an off-centre point still reaches about 1024 at all four
    // edges. With L 512 the factors are 512 and 170: dx -256 gives 512, and dx 768 gives 510.
    const int64_t fl = side_factor(s.L), fr = side_factor(2048 - s.L);
    const int64_t ft = side_factor(s.T), fb = side_factor(2048 - s.T);
    const int mode = m_mode;
    walk_pixels(s, table, block,
                [=](int64_t dx, int64_t dy) -> int64_t
                {
                    int64_t nx = dx < 0 ? (-dx * fl) / 256 : (dx * fr) / 256;
                    int64_t ny = dy < 0 ? (-dy * ft) / 256 : (dy * fb) / 256;
                    // Truncation and clamping aside, nx and ny run from 0 at the centre point to
                    // 1024 at the edge; the modes below combine them into an index.
                    nx = std::min<int64_t>(nx, 1024);
                    ny = std::min<int64_t>(ny, 1024);
                    switch (mode)
                    {
                    case egGradientRectangle:
                        return std::max(nx, ny);
                    case egGradientProduct:
                        return nx * ny / 1024;
                    case egGradientProductRoot:
                        return (int64_t)std::sqrt((double)(nx * ny));
                    case egGradientCross:
                        return std::min(nx, ny);
                    case egGradientDifference:
                        return std::llabs(nx - ny);
                    case egGradientCosine:
                        // The absolute value folds negative lobes up, so at nx + ny = 0 and 1024
                        // the index is 1024, and at 512 it is 0.
                        return std::llabs(
                            (int64_t)(std::cos((double)(nx + ny) * std::numbers::pi / 1024) * 1024));
                    case egGradientSine:
                        return std::llabs(
                            (int64_t)(std::sin((double)(nx + ny) * std::numbers::pi / 1024) * 1024));
                    case egGradientCosineSum:
                        return std::llabs((int64_t)((std::cos((double)nx * std::numbers::pi / 1024) +
                                                     std::cos((double)ny * std::numbers::pi / 1024)) *
                                                    1024 / 2));
                    case egGradientSineSum:
                        return std::llabs((int64_t)((std::sin((double)nx * 2 * std::numbers::pi / 1024) +
                                                     std::sin((double)ny * 2 * std::numbers::pi / 1024)) *
                                                    1024 / 2));
                    case egGradientDiamond:
                        return (nx + ny) * 1024 / 2048;
                    case egGradientQuotient:
                        // Squares the ratio of the smaller to the larger value, so the divisor is
                        // above zero: nx 1024 and ny 512 give 256. Equal values, the centre
                        // included, skip the division.
                        if (ny < nx) return ny * ny / nx * 1024 / nx;
                        if (nx < ny) return nx * nx / ny * 1024 / ny;
                        return 1023;
                    case egGradientSquares:
                        return (nx * nx + ny * ny) / 1024 * 1024 / 2048;
                    default:
                        // Serialize() takes the mode byte as stored, so a value without a case
                        // ends here and paints the flat colour of index 0.
                        return 0;
                    }
                });
}

// Stretches the rectangle over the whole block, whatever its size, and ignores the brush matrix
// and the block's position.
int eg_gradient_brush::get_bitmap(eg_bitmap_data* block)
{
    if (!block || block->width == 0 || block->height == 0 || !block->pixels) return 0;
    const double x = m_rect.X, y = m_rect.Y, w = m_rect.Width, h = m_rect.Height;
    if (!(w > 0) || !(h > 0) || m_stops.empty()) return 0;
    const double W = block->width, H = block->height;
    eg_affine M = eg_affine::scaling(W / 2048, H / 2048)
                      .then(eg_affine::translation((m_center.X - x) * W / w, (m_center.Y - y) * H / h));
    eg_affine inv;
    // A transform without an inverse gives no way back from pixels to units, so nothing is
    // painted.
    if (!M.invert(&inv)) return 0;
    paint(inv.m, (x + w / 2 - m_center.X) / (w / 2048), (y + h / 2 - m_center.Y) / (h / 2048), block);
    return 1;
}

int eg_gradient_brush::get_gradient_map(const Gdiplus::Matrix& world, eg_bitmap_data* block)
{
    if (!block || !block->is_valid()) return 0;
    const double x = m_rect.X, y = m_rect.Y, w = m_rect.Width, h = m_rect.Height;
    if (!(w > 0) || !(h > 0) || m_stops.empty()) return 0;
    // The order matters: units to rectangle size, to the centre point, through the brush matrix,
    // then through the world matrix to device pixels.
    eg_affine M = eg_affine::scaling(w / 2048, h / 2048)
                      .then(eg_affine::translation(m_center.X, m_center.Y))
                      .then(eg_affine::from(*m_pTransform))
                      .then(eg_affine::from(world));
    if (block->x != 0 || block->y != 0)
        M = M.then(eg_affine::translation(-(double)block->x, -(double)block->y));
    eg_affine inv;
    if (!M.invert(&inv)) return 0;
    paint(inv.m, (x + w / 2 - m_center.X) / (w / 2048), (y + h / 2 - m_center.Y) / (h / 2048), block);
    return 1;
}

int eg_gradient_brush::fill_to_bitmap(const RECT* clip, const RECT* bounds, const Gdiplus::Matrix& world,
                                      eg_bitmap_data* block)
{
    // The block must come in without pixels, because this method allocates them for the overlap of
    // clip and bounds.
    if (!block || block->pixels || !clip || !bounds) return 0;
    RECT r;
    r.left = std::max(clip->left, bounds->left);
    r.top = std::max(clip->top, bounds->top);
    r.right = std::min(clip->right, bounds->right);
    r.bottom = std::min(clip->bottom, bounds->bottom);
    if (r.right <= r.left || r.bottom <= r.top) return 0;
    block->initialize(r);
    // A failed allocation is caught by the is_valid() check there. After a result of 0 the block
    // may hold pixels with undefined contents.
    return get_gradient_map(world, block);
}

int eg_gradient_brush::fill_to_bitmap(const RECT* clip, const Gdiplus::PointF* points, int count,
                                      const Gdiplus::Matrix& world, eg_bitmap_data* block)
{
    if (!block || block->pixels || !clip) return 0;
    if (!block->initialize(*clip, points, count)) return 0;
    return get_gradient_map(world, block);
}

void eg_gradient_brush::fill_buffer(UINT width, UINT height, BYTE* pixels)
{
    if (!(m_rect.Width > 0) || !(m_rect.Height > 0) || !pixels) return;
    // Wraps the caller's memory as a top-down block without owning it, so its destructor leaves
    // the pixels alone.
    eg_bitmap_data block(width, height, width * 4, pixels, 0);
    get_bitmap(&block);
}

void eg_gradient_brush::Serialize(zArchive& ar)
{
    eg_brush_ex::Serialize(ar);
    if (ar.IsStoring())
    {
        // The count is stored in one byte, so a list of 300 stops keeps its first 255.
        int count = std::min<int>((int)m_stops.size(), 255);
        ar << (BYTE)count;
        write_stops(ar, get_stops(), count);
        ar << (BYTE)m_mode;
        ar << m_center.X << m_center.Y;
        ar << m_rect.X << m_rect.Y << m_rect.Width << m_rect.Height;
        ar << (BYTE)(m_gamma ? 1 : 0);
    }
    else
    {
        BYTE count = 0, mode = 0, gamma = 0;
        ar >> count;
        read_stops(ar, m_stops, count);
        // The table may have been built from the stops held before loading.
        m_pTable.reset();
        ar >> mode;
        m_mode = (egGradientMode)mode;
        ar >> m_center.X >> m_center.Y;
        ar >> m_rect.X >> m_rect.Y >> m_rect.Width >> m_rect.Height;
        ar >> gamma;
        m_gamma = gamma ? 1 : 0;
    }
}
} // namespace eg_gi
