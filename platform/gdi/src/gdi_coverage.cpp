// A solid colour laid over 32-bit pixels through an 8-bit coverage, with pixman's arithmetic for
// the same OVER (so the pixels are the ones pixman gives), eight pixels at a time where the
// processor has the wider vectors.
#include "platform/gdi/src/gdi_internal.h"

#include <immintrin.h>

namespace gdi
{
namespace
{
// x * y / 255 rounded as pixman rounds it: (t * 257) >> 16 with t = x * y + 128.
inline uint32_t MulUn8(uint32_t x, uint32_t y)
{
    const uint32_t t = x * y + 0x80;
    return (t * 0x101) >> 16;
}

inline uint32_t OverPixel(uint32_t colour, uint32_t m, uint32_t d)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t s = MulUn8((colour >> shift) & 0xFF, m);
        const uint32_t v = s + MulUn8((d >> shift) & 0xFF, 255 - m);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

// a * b / 255 in each 16-bit lane, rounded as MulUn8.
__attribute__((target("avx2"))) inline __m256i MulUn8x16(__m256i a, __m256i b)
{
    return _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80)),
                              _mm256_set1_epi16(0x101));
}

__attribute__((target("avx2"))) void OverRowsAvx2(uint32_t* dest, int destStride, const uint8_t* mask,
                                                   int maskStride, int width, int height, uint32_t colour)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i bytes = _mm256_set1_epi32(0x01010101);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i src = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i srcLo = _mm256_unpacklo_epi8(src, zero), srcHi = _mm256_unpackhi_epi8(src, zero);
    for (int y = 0; y < height; ++y)
    {
        uint32_t* d = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(dest) + static_cast<ptrdiff_t>(y) * destStride);
        const uint8_t* m = mask + static_cast<ptrdiff_t>(y) * maskStride;
        int x = 0;
        for (; x + 8 <= width; x += 8)
        {
            uint64_t eight;
            std::memcpy(&eight, m + x, sizeof eight);
            if (eight == 0) continue;
            // Each pixel's coverage in all four of its bytes, lined up with the pixels' bytes.
            const __m256i cov = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight))), bytes);
            const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
            const __m256i covLo = _mm256_unpacklo_epi8(cov, zero), covHi = _mm256_unpackhi_epi8(cov, zero);
            const __m256i lo = _mm256_add_epi16(MulUn8x16(srcLo, covLo), MulUn8x16(_mm256_unpacklo_epi8(px, zero), _mm256_sub_epi16(full, covLo)));
            const __m256i hi = _mm256_add_epi16(MulUn8x16(srcHi, covHi), MulUn8x16(_mm256_unpackhi_epi8(px, zero), _mm256_sub_epi16(full, covHi)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_packus_epi16(lo, hi));
        }
        for (; x < width; ++x)
            if (m[x]) d[x] = OverPixel(colour, m[x], d[x]);
    }
}
} // namespace

bool OverSolidThroughCoverage(uint32_t* dest, int destStride, const uint8_t* mask, int maskStride, int width,
                              int height, uint32_t colour)
{
    static const bool wide = __builtin_cpu_supports("avx2");
    if (!wide) return false;
    OverRowsAvx2(dest, destStride, mask, maskStride, width, height, colour);
    return true;
}
} // namespace gdi
