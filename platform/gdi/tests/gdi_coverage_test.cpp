// A solid colour laid over pixels through 8-bit coverage gives cairo's pixels for the same mask.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/src/gdi_internal.h"

namespace
{
// Every width from 1 to 20 (the vector body and its tails), coverage from none through partial
// to full, on both pixel formats a target has, against cairo's OVER through the same mask.
TEST(GdiCoverage, OverThroughCoverageGivesCairosPixels)
{
    // A fixed seed makes each run use the same masks, so a failure can be repeated. The generator
    // runs on across the loops, giving each width and colour fresh coverage.
    std::mt19937 random(7);
    // The top byte is FF in each colour because the cairo side uses cairo_set_source_rgb, which
    // takes no alpha and paints opaquely.
    const uint32_t colours[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF3060A0u, 0xFFFE01C8u};
    for (cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32})
        for (uint32_t colour : colours)
            for (int width = 1; width <= 20; ++width)
            {
                // Five rows leave three with mixed coverage after the first two are overwritten
                // below.
                constexpr int kH = 5;
                cairo_surface_t* ours = cairo_image_surface_create(format, width, kH);
                cairo_surface_t* theirs = cairo_image_surface_create(format, width, kH);
                cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, kH);
                // The stride of ours serves theirs as well, since both have the same format and
                // width. The mask has its own, as its pixels are one byte wide and cairo pads
                // rows.
                const int stride = cairo_image_surface_get_stride(ours);
                const int maskStride = cairo_image_surface_get_stride(mask);
                uint8_t* m = cairo_image_surface_get_data(mask);
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < width; ++x)
                    {
                        // About a quarter of the bytes are 0 and a quarter 255, so runs of pixels
                        // mix the two extremes with partial coverage.
                        const unsigned pick = random() % 4;
                        m[y * maskStride + x] = pick == 0 ? 0 : pick == 1 ? 255 : (uint8_t)(random() % 256);
                    }
                // Row 0 has no coverage at all and row 1 is fully covered: the shortcuts.
                std::memset(m, 0, (size_t)width);
                // The row starts one stride on, not one width on, because of the padding at the
                // end of each mask row.
                std::memset(m + maskStride, 255, (size_t)width);
                for (cairo_surface_t* s : {ours, theirs})
                {
                    uint8_t* d = cairo_image_surface_get_data(s);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < width; ++x)
                        {
                            // The multiplication wraps modulo 2^32, which is defined for unsigned
                            // values, and scatters the small position number over all four bytes.
                            // Both surfaces get the same value at the same place.
                            uint32_t v = (uint32_t)(x * 37 + y * 91) * 2654435761u;
                            // Premultiplied for the alpha format; opaque for the other.
                            if (format == CAIRO_FORMAT_RGB24) v |= 0xFF000000u;
                            else
                            {
                                // The top byte is kept as alpha and each colour byte is scaled by
                                // it, rounding down, so no channel exceeds alpha as premultiplied
                                // pixels require. With alpha 128, a channel of 200 becomes 200 *
                                // 128 / 255 = 100.
                                const uint32_t a = v >> 24;
                                uint32_t p = a << 24;
                                for (int shift = 0; shift < 24; shift += 8)
                                    p |= (((v >> shift) & 0xFF) * a / 255) << shift;
                                v = p;
                            }
                            reinterpret_cast<uint32_t*>(d + y * stride)[x] = v;
                        }
                    // cairo must be told that the pixels were written behind its back before it
                    // draws on the surface again.
                    cairo_surface_mark_dirty(s);
                }
                cairo_surface_mark_dirty(mask);
                cairo_surface_flush(ours);
                if (!gdi::OverSolidThroughCoverage(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(ours)),
                                                   stride, m, maskStride, width, kH, colour))
                {
                    // GTEST_SKIP returns from the test at once, so the surfaces are released
                    // before it.
                    cairo_surface_destroy(ours);
                    cairo_surface_destroy(theirs);
                    cairo_surface_destroy(mask);
                    GTEST_SKIP() << "this processor takes pixman's road";
                }
                cairo_t* cr = cairo_create(theirs);
                // Bytes become cairo's 0 to 1 range: 0x60 is 96 / 255.0, about 0.376.
                cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                                     (colour & 0xFF) / 255.0);
                cairo_mask_surface(cr, mask, 0, 0);
                cairo_destroy(cr);
                // Pending drawing must reach the image memory before it is read directly.
                cairo_surface_flush(theirs);
                const uint8_t* a = cairo_image_surface_get_data(ours);
                const uint8_t* b = cairo_image_surface_get_data(theirs);
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < width; ++x)
                    {
                        // Whole words are compared, so a difference of one in a single channel
                        // fails.
                        const uint32_t pa = reinterpret_cast<const uint32_t*>(a + y * stride)[x];
                        const uint32_t pb = reinterpret_cast<const uint32_t*>(b + y * stride)[x];
                        // An opaque target stays opaque: its fourth byte is compared too.
                        ASSERT_EQ(pa, pb) << "format " << format << ", colour " << std::hex << colour
                                                        << std::dec << ", width " << width << " at " << x << ", " << y
                                                        << ", coverage " << (int)m[y * maskStride + x];
                    }
                cairo_surface_destroy(ours);
                cairo_surface_destroy(theirs);
                cairo_surface_destroy(mask);
            }
}
} // namespace
