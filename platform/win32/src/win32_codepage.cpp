// Code-page conversions: UTF-8 by our own code, every other code page through ICU's converters.
#include "wintypes.h"
#include "winerror.h"
#include "wintext.h"
#include "win32_utf_internal.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace
{

std::atomic<UINT> g_ansiCodePage{936};

// --- UTF-8 ---------------------------------------------------------------------------------------

constexpr uint32_t kInvalid = 0xFFFFFFFFu;

inline bool isCont(uint8_t b)
{
    return (b & 0xC0) == 0x80;
}

// Decodes one sequence at s (s[0] >= 0x80). Returns the bytes consumed; cp is kInvalid for an
// ill-formed sequence, which then consumes its maximal well-formed prefix (at least one byte),
// so each such prefix becomes one replacement character.
inline size_t decodeOne(const uint8_t* s, size_t avail, uint32_t& cp)
{
    uint8_t c = s[0];
    cp = kInvalid;
    if (c < 0xC2) return 1;
    if (c < 0xE0)
    {
        if (avail < 2 || !isCont(s[1])) return 1;
        cp = (uint32_t(c & 0x1F) << 6) | (s[1] & 0x3F);
        return 2;
    }
    if (c < 0xF0)
    {
        uint8_t lo = (c == 0xE0) ? 0xA0 : 0x80;
        uint8_t hi = (c == 0xED) ? 0x9F : 0xBF;
        if (avail < 2 || s[1] < lo || s[1] > hi) return 1;
        if (avail < 3 || !isCont(s[2])) return 2;
        cp = (uint32_t(c & 0x0F) << 12) | (uint32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        return 3;
    }
    if (c < 0xF5)
    {
        uint8_t lo = (c == 0xF0) ? 0x90 : 0x80;
        uint8_t hi = (c == 0xF4) ? 0x8F : 0xBF;
        if (avail < 2 || s[1] < lo || s[1] > hi) return 1;
        if (avail < 3 || !isCont(s[2])) return 2;
        if (avail < 4 || !isCont(s[3])) return 3;
        cp = (uint32_t(c & 0x07) << 18) | (uint32_t(s[1] & 0x3F) << 12) | (uint32_t(s[2] & 0x3F) << 6) |
             (s[3] & 0x3F);
        return 4;
    }
    return 1;
}

enum class Status
{
    Ok,
    Invalid,  // an ill-formed sequence in strict mode
    Overflow, // the output room ran out
};

// UTF-8 to UTF-16. Never produces more units than it reads bytes. Without Write it only counts.
// Stops (strict only) at the first ill-formed sequence; otherwise each maximal ill-formed prefix
// becomes U+FFFD.
template <bool Write>
Status utf8ToUtf16(const uint8_t* s, size_t n, WCHAR* out, size_t cap, bool strict, size_t& produced)
{
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    while (i < n)
    {
        // A run of ASCII.
#if defined(__SSE2__)
        while (i + 16 <= n && (!Write || o + 16 <= cap))
        {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            unsigned mask = unsigned(_mm_movemask_epi8(v));
            if (mask == 0)
            {
                if constexpr (Write)
                {
                    __m128i z = _mm_setzero_si128();
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(v, z));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpackhi_epi8(v, z));
                }
                i += 16;
                o += 16;
                continue;
            }
            unsigned k = unsigned(__builtin_ctz(mask));
            if constexpr (Write)
            {
                for (unsigned j = 0; j < k; ++j)
                    out[o + j] = s[i + j];
            }
            i += k;
            o += k;
            break;
        }
#endif
        while (i < n && s[i] < 0x80)
        {
            if constexpr (Write)
            {
                if (o >= cap)
                {
                    status = Status::Overflow;
                    goto done;
                }
                out[o] = s[i];
            }
            ++i;
            ++o;
        }
        // A run of multi-byte sequences; three-byte ones (CJK) take the short road.
        while (i < n && s[i] >= 0x80)
        {
            uint8_t c = s[i];
            if ((c & 0xF0) == 0xE0 && i + 2 < n && isCont(s[i + 1]) && isCont(s[i + 2]))
            {
                uint32_t cp =
                    (uint32_t(c & 0x0F) << 12) | (uint32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
                if (cp >= 0x800 && (cp & 0xF800) != 0xD800)
                {
                    if constexpr (Write)
                    {
                        if (o >= cap)
                        {
                            status = Status::Overflow;
                            goto done;
                        }
                        out[o] = WCHAR(cp);
                    }
                    i += 3;
                    ++o;
                    continue;
                }
            }
            uint32_t cp;
            size_t used = decodeOne(s + i, n - i, cp);
            if (cp == kInvalid)
            {
                if (strict)
                {
                    status = Status::Invalid;
                    goto done;
                }
                cp = 0xFFFD;
            }
            size_t units = cp >= 0x10000 ? 2 : 1;
            if constexpr (Write)
            {
                if (o + units > cap)
                {
                    status = Status::Overflow;
                    goto done;
                }
                if (units == 2)
                {
                    out[o] = WCHAR(0xD800 + ((cp - 0x10000) >> 10));
                    out[o + 1] = WCHAR(0xDC00 + ((cp - 0x10000) & 0x3FF));
                }
                else
                {
                    out[o] = WCHAR(cp);
                }
            }
            i += used;
            o += units;
        }
    }
done:
    produced = o;
    return status;
}

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD unless strict. At most 3 bytes per unit.
template <bool Write>
Status utf16ToUtf8(const WCHAR* s, size_t n, uint8_t* out, size_t cap, bool strict, size_t& produced)
{
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    while (i < n)
    {
#if defined(__SSE2__)
        while (i + 8 <= n && (!Write || o + 8 <= cap))
        {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            __m128i high = _mm_and_si128(v, _mm_set1_epi16(short(0xFF80)));
            unsigned ascii = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())));
            if (ascii == 0xFFFF)
            {
                if constexpr (Write)
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(v, v));
                i += 8;
                o += 8;
                continue;
            }
            unsigned k = unsigned(__builtin_ctz(~ascii)) / 2;
            if constexpr (Write)
            {
                for (unsigned j = 0; j < k; ++j)
                    out[o + j] = uint8_t(s[i + j]);
            }
            i += k;
            o += k;
            break;
        }
#endif
        while (i < n && s[i] < 0x80)
        {
            if constexpr (Write)
            {
                if (o >= cap)
                {
                    status = Status::Overflow;
                    goto done;
                }
                out[o] = uint8_t(s[i]);
            }
            ++i;
            ++o;
        }
        while (i < n && s[i] >= 0x80)
        {
            uint32_t u = s[i];
            if (u < 0x800)
            {
                if constexpr (Write)
                {
                    if (o + 2 > cap)
                    {
                        status = Status::Overflow;
                        goto done;
                    }
                    out[o] = uint8_t(0xC0 | (u >> 6));
                    out[o + 1] = uint8_t(0x80 | (u & 0x3F));
                }
                o += 2;
                ++i;
                continue;
            }
            if ((u & 0xF800) == 0xD800)
            {
                if (u < 0xDC00 && i + 1 < n && (s[i + 1] & 0xFC00) == 0xDC00)
                {
                    uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (uint32_t(s[i + 1]) - 0xDC00);
                    if constexpr (Write)
                    {
                        if (o + 4 > cap)
                        {
                            status = Status::Overflow;
                            goto done;
                        }
                        out[o] = uint8_t(0xF0 | (cp >> 18));
                        out[o + 1] = uint8_t(0x80 | ((cp >> 12) & 0x3F));
                        out[o + 2] = uint8_t(0x80 | ((cp >> 6) & 0x3F));
                        out[o + 3] = uint8_t(0x80 | (cp & 0x3F));
                    }
                    o += 4;
                    i += 2;
                    continue;
                }
                if (strict)
                {
                    status = Status::Invalid;
                    goto done;
                }
                u = 0xFFFD;
            }
            if constexpr (Write)
            {
                if (o + 3 > cap)
                {
                    status = Status::Overflow;
                    goto done;
                }
                out[o] = uint8_t(0xE0 | (u >> 12));
                out[o + 1] = uint8_t(0x80 | ((u >> 6) & 0x3F));
                out[o + 2] = uint8_t(0x80 | (u & 0x3F));
            }
            o += 3;
            ++i;
        }
    }
done:
    produced = o;
    return status;
}

int fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// --- SSSE3 kernels ------------------------------------------------------------------------------
// Mixed Latin and CJK text is mostly runs of ASCII and of three-byte sequences: both are converted
// in blocks, anything else one sequence at a time. Every store stays within the output room.

// One sequence (or ASCII byte) of UTF-8; false stops the conversion with `status`.
inline bool decodeStep(const uint8_t* s, size_t n, size_t& i, WCHAR* out, size_t cap, size_t& o, bool strict,
                       Status& status)
{
    uint32_t cp = s[i];
    size_t used = 1;
    if (cp >= 0x80)
    {
        used = decodeOne(s + i, n - i, cp);
        if (cp == kInvalid)
        {
            if (strict)
            {
                status = Status::Invalid;
                return false;
            }
            cp = 0xFFFD;
        }
    }
    if (cp >= 0x10000)
    {
        if (o + 2 > cap)
        {
            status = Status::Overflow;
            return false;
        }
        out[o] = WCHAR(0xD800 + ((cp - 0x10000) >> 10));
        out[o + 1] = WCHAR(0xDC00 + ((cp - 0x10000) & 0x3FF));
        o += 2;
    }
    else
    {
        if (o >= cap)
        {
            status = Status::Overflow;
            return false;
        }
        out[o++] = WCHAR(cp);
    }
    i += used;
    return true;
}

// One code unit (or surrogate pair) of UTF-16; false stops the conversion with `status`.
inline bool encodeStep(const WCHAR* s, size_t n, size_t& i, uint8_t* out, size_t cap, size_t& o, bool strict,
                       Status& status)
{
    uint32_t u = s[i];
    size_t used = 1;
    if ((u & 0xF800) == 0xD800)
    {
        if (u < 0xDC00 && i + 1 < n && (s[i + 1] & 0xFC00) == 0xDC00)
        {
            u = 0x10000 + ((u - 0xD800) << 10) + (uint32_t(s[i + 1]) - 0xDC00);
            used = 2;
        }
        else if (strict)
        {
            status = Status::Invalid;
            return false;
        }
        else
        {
            u = 0xFFFD;
        }
    }
    size_t bytes = u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
    if (o + bytes > cap)
    {
        status = Status::Overflow;
        return false;
    }
    switch (bytes)
    {
    case 1:
        out[o] = uint8_t(u);
        break;
    case 2:
        out[o] = uint8_t(0xC0 | (u >> 6));
        out[o + 1] = uint8_t(0x80 | (u & 0x3F));
        break;
    case 3:
        out[o] = uint8_t(0xE0 | (u >> 12));
        out[o + 1] = uint8_t(0x80 | ((u >> 6) & 0x3F));
        out[o + 2] = uint8_t(0x80 | (u & 0x3F));
        break;
    default:
        out[o] = uint8_t(0xF0 | (u >> 18));
        out[o + 1] = uint8_t(0x80 | ((u >> 12) & 0x3F));
        out[o + 2] = uint8_t(0x80 | ((u >> 6) & 0x3F));
        out[o + 3] = uint8_t(0x80 | (u & 0x3F));
        break;
    }
    o += bytes;
    i += used;
    return true;
}

#if defined(__x86_64__) || defined(__i386__)
#define WINTEXT_HAVE_SSSE3_KERNELS 1

// Shuffle tables for the block kernels, built once. A UTF-8 block is described by which of its first
// twelve bytes end a character; the table tells how many characters to take, how many bytes they
// use, and how to spread their bytes into 16-bit lanes (up to six characters of one or two bytes)
// or 32-bit lanes (up to four characters of one to three bytes). A UTF-16 half block of four units
// is described by each unit's UTF-8 length; the table packs the bytes of the four together.
struct DecodeEntry
{
    uint16_t shuffle;
    uint8_t consumed;
    uint8_t chars;
    uint8_t kind; // 0: no block form, 2: 16-bit lanes, 3: 32-bit lanes
};

struct BlockTables
{
    DecodeEntry decode[4096];
    alignas(16) uint8_t decodeShuffles[512][16];
    alignas(16) uint8_t encodeShuffles[256][16];
    uint8_t encodeLength[256];
};

BlockTables* buildBlockTables()
{
    BlockTables* t = new BlockTables();
    int shuffleCount = 0;
    auto intern = [&](const uint8_t(&sh)[16])
    {
        for (int k = 0; k < shuffleCount; ++k)
        {
            if (memcmp(t->decodeShuffles[k], sh, 16) == 0) return uint16_t(k);
        }
        memcpy(t->decodeShuffles[shuffleCount], sh, 16);
        return uint16_t(shuffleCount++);
    };
    for (unsigned mask = 0; mask < 4096; ++mask)
    {
        unsigned lens[12];
        unsigned count = 0;
        for (unsigned pos = 0; pos < 12;)
        {
            unsigned rest = mask >> pos;
            if (!rest) break;
            unsigned end = pos + unsigned(__builtin_ctz(rest));
            lens[count++] = end - pos + 1;
            pos = end + 1;
        }
        unsigned k2 = 0, k3 = 0;
        while (k2 < count && k2 < 6 && lens[k2] <= 2)
            ++k2;
        while (k3 < count && k3 < 4 && lens[k3] <= 3)
            ++k3;
        DecodeEntry& e = t->decode[mask];
        uint8_t sh[16];
        memset(sh, 0x80, sizeof(sh)); // 0x80 makes the shuffle write a zero
        unsigned start = 0;
        if (k2 > 0 && k2 >= k3)
        {
            for (unsigned c = 0; c < k2; ++c)
            {
                if (lens[c] == 1)
                {
                    sh[2 * c] = uint8_t(start);
                }
                else
                {
                    sh[2 * c] = uint8_t(start + 1);
                    sh[2 * c + 1] = uint8_t(start);
                }
                start += lens[c];
            }
            e = {intern(sh), uint8_t(start), uint8_t(k2), 2};
        }
        else if (k3 > 0)
        {
            for (unsigned c = 0; c < k3; ++c)
            {
                for (unsigned b = 0; b < lens[c]; ++b)
                    sh[4 * c + b] = uint8_t(start + lens[c] - 1 - b);
                start += lens[c];
            }
            e = {intern(sh), uint8_t(start), uint8_t(k3), 3};
        }
        else
        {
            e = {0, 0, 0, 0};
        }
    }
    for (unsigned code = 0; code < 256; ++code)
    {
        uint8_t* sh = t->encodeShuffles[code];
        memset(sh, 0x80, 16);
        unsigned o = 0;
        for (unsigned lane = 0; lane < 4; ++lane)
        {
            unsigned len = ((code >> (2 * lane)) & 3) + 1;
            if (len > 3) len = 3; // never produced: the kernel has no unit class 3
            for (unsigned b = 0; b < len; ++b)
                sh[o++] = uint8_t(4 * lane + b);
        }
        t->encodeLength[code] = uint8_t(o);
    }
    return t;
}

const BlockTables& blockTables()
{
    static const BlockTables* tables = buildBlockTables();
    return *tables;
}

// Only called after a run-time check that the processor has SSSE3.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

Status utf8ToUtf16Ssse3(const uint8_t* s, size_t n, WCHAR* out, size_t cap, bool strict, size_t& produced)
{
    const BlockTables& tables = blockTables();
    const __m128i zero = _mm_setzero_si128();
    const __m128i contBelow = _mm_set1_epi8(char(0xC0));
    // 16-bit lanes: low byte the last byte of the character, high byte its lead (or zero).
    const __m128i m16Ascii = _mm_set1_epi16(0x7F);
    const __m128i m16Lead = _mm_set1_epi16(0x1F00);
    const __m128i m16One = _mm_set1_epi16(short(0xFF80));
    const __m128i m16TwoMask = _mm_set1_epi16(short(0xE0C0));
    const __m128i m16Two = _mm_set1_epi16(short(0xC080));
    const __m128i m16Overlong = _mm_set1_epi16(0x1E00);
    // 32-bit lanes: bytes last, middle, lead.
    const __m128i m32Ascii = _mm_set1_epi32(0x7F);
    const __m128i m32Middle = _mm_set1_epi32(0x3F00);
    const __m128i m32Lead = _mm_set1_epi32(0x0F0000);
    const __m128i m32One = _mm_set1_epi32(int(0xFFFFFF80u));
    const __m128i m32TwoMask = _mm_set1_epi32(0xFFE0C0);
    const __m128i m32Two = _mm_set1_epi32(0xC080);
    const __m128i m32Overlong2 = _mm_set1_epi32(0x1E00);
    const __m128i m32ThreeMask = _mm_set1_epi32(0xF0C0C0);
    const __m128i m32Three = _mm_set1_epi32(0xE08080);
    const __m128i min3 = _mm_set1_epi32(0x800);
    const __m128i surrogateMask = _mm_set1_epi32(0xF800);
    const __m128i surrogate = _mm_set1_epi32(0xD800);
    const __m128i narrow = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    // Converts one block at p: lanes of characters whose bytes the table spreads out. Returns
    // false when the block has no such form or fails validation.
    auto block = [&](const uint8_t* p, unsigned endMask, size_t& used, size_t& units)
    {
        const DecodeEntry& e = tables.decode[endMask];
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.decodeShuffles[e.shuffle]));
        __m128i lanes = _mm_shuffle_epi8(v, shuffle);
        if (e.kind == 2)
        {
            __m128i cp = _mm_or_si128(_mm_and_si128(lanes, m16Ascii),
                                      _mm_srli_epi16(_mm_and_si128(lanes, m16Lead), 2));
            __m128i one = _mm_cmpeq_epi16(_mm_and_si128(lanes, m16One), zero);
            __m128i two = _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(lanes, m16Overlong), zero),
                                           _mm_cmpeq_epi16(_mm_and_si128(lanes, m16TwoMask), m16Two));
            if (_mm_movemask_epi8(_mm_or_si128(one, two)) != 0xFFFF) return false;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), cp);
        }
        else if (e.kind == 3)
        {
            __m128i cp = _mm_or_si128(_mm_or_si128(_mm_and_si128(lanes, m32Ascii),
                                                   _mm_srli_epi32(_mm_and_si128(lanes, m32Middle), 2)),
                                      _mm_srli_epi32(_mm_and_si128(lanes, m32Lead), 4));
            __m128i one = _mm_cmpeq_epi32(_mm_and_si128(lanes, m32One), zero);
            __m128i two = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(lanes, m32Overlong2), zero),
                                           _mm_cmpeq_epi32(_mm_and_si128(lanes, m32TwoMask), m32Two));
            __m128i threeBad = _mm_or_si128(_mm_cmplt_epi32(cp, min3),
                                            _mm_cmpeq_epi32(_mm_and_si128(cp, surrogateMask), surrogate));
            __m128i three =
                _mm_andnot_si128(threeBad, _mm_cmpeq_epi32(_mm_and_si128(lanes, m32ThreeMask), m32Three));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(one, two), three)) != 0xFFFF) return false;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o), _mm_shuffle_epi8(cp, narrow));
        }
        else
        {
            return false;
        }
        used = e.consumed;
        units = e.chars;
        return true;
    };
    const __m128i gather3 = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    auto decode3 = [&](__m128i v, __m128i& cp)
    {
        __m128i lanes = _mm_shuffle_epi8(v, gather3);
        cp = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(lanes, m32Ascii), _mm_srli_epi32(_mm_and_si128(lanes, m32Middle), 2)),
            _mm_srli_epi32(_mm_and_si128(lanes, m32Lead), 4));
        __m128i bad = _mm_or_si128(_mm_cmplt_epi32(cp, min3),
                                   _mm_cmpeq_epi32(_mm_and_si128(cp, surrogateMask), surrogate));
        return _mm_andnot_si128(bad, _mm_cmpeq_epi32(_mm_and_si128(lanes, m32ThreeMask), m32Three));
    };
    // Twenty-four bytes known to be shaped as eight three-byte sequences.
    auto run3 = [&](const uint8_t* p)
    {
        __m128i a, b;
        __m128i okA = decode3(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), a);
        __m128i okB = decode3(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)), b);
        if (_mm_movemask_epi8(_mm_and_si128(okA, okB)) != 0xFFFF) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o),
                         _mm_unpacklo_epi64(_mm_shuffle_epi8(a, narrow), _mm_shuffle_epi8(b, narrow)));
        return true;
    };
    while (i < n)
    {
        // Windows of 64 bytes: the masks of the whole window are computed at once, so that moving
        // through it waits only on shifts and table reads.
        if (i + 64 <= n && o + 64 <= cap)
        {
            __m128i v[4];
            uint64_t high = 0, cont = 0;
            for (int k = 0; k < 4; ++k)
            {
                v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16 * k));
                high |= uint64_t(unsigned(_mm_movemask_epi8(v[k]))) << (16 * k);
                cont |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v[k], contBelow)))) << (16 * k);
            }
            if (!high)
            {
                for (int k = 0; k < 4; ++k)
                {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 16 * k),
                                     _mm_unpacklo_epi8(v[k], zero));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 16 * k + 8),
                                     _mm_unpackhi_epi8(v[k], zero));
                }
                i += 64;
                o += 64;
                continue;
            }
            uint64_t ends = ~(cont >> 1);
            size_t pos = 0;
            while (pos < 48)
            {
                uint64_t h = high >> pos;
                if (!(h & 0x3F))
                {
                    // At least six ASCII bytes lead: widen sixteen and keep the ASCII ones.
                    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + pos));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(a, zero));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpackhi_epi8(a, zero));
                    size_t k = (h & 0xFFFF) ? size_t(__builtin_ctzll(h)) : 16;
                    pos += k;
                    o += k;
                    continue;
                }
                // Eight three-byte characters in a row (CJK text) take a road of their own.
                if (pos <= 36 && ((cont >> pos) & 0x1FFFFFF) == 0xDB6DB6 && run3(s + i + pos))
                {
                    pos += 24;
                    o += 8;
                    continue;
                }
                size_t used, units;
                if (((cont >> pos) & 1) || !block(s + i + pos, unsigned(ends >> pos) & 0xFFF, used, units))
                    break;
                pos += used;
                o += units;
            }
            i += pos;
            if (pos >= 48) continue;
        }
        if (!decodeStep(s, n, i, out, cap, o, strict, status)) break;
    }
    produced = o;
    return status;
}

Status utf16ToUtf8Ssse3(const WCHAR* s, size_t n, uint8_t* out, size_t cap, bool strict, size_t& produced)
{
    const BlockTables& tables = blockTables();
    const __m128i zero = _mm_setzero_si128();
    const __m128i asciiMask = _mm_set1_epi16(short(0xFF80));
    const __m128i threeMask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate16 = _mm_set1_epi16(short(0xD800));
    const __m128i low6 = _mm_set1_epi32(0x3F);
    const __m128i marks3 = _mm_set1_epi32(0x8080E0);
    const __m128i marks2 = _mm_set1_epi32(0x80C0);
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    const __m128i pack3 = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    auto spread3 = [&](__m128i u)
    {
        __m128i mid = _mm_and_si128(_mm_srli_epi32(u, 6), low6);
        __m128i last = _mm_and_si128(u, low6);
        return _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 12), _mm_slli_epi32(mid, 8)),
                            _mm_or_si128(_mm_slli_epi32(last, 16), marks3));
    };
    // UTF-8 bytes of four units in 32-bit lanes, one to three bytes each, first byte lowest.
    auto spread = [&](__m128i u, __m128i ascii, __m128i small)
    {
        __m128i mid = _mm_and_si128(_mm_srli_epi32(u, 6), low6);
        __m128i last = _mm_and_si128(u, low6);
        __m128i three = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 12), _mm_slli_epi32(mid, 8)),
                                     _mm_or_si128(_mm_slli_epi32(last, 16), marks3));
        __m128i two = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 6), _mm_slli_epi32(last, 8)), marks2);
        __m128i r =
            _mm_or_si128(_mm_andnot_si128(small, three), _mm_and_si128(_mm_andnot_si128(ascii, small), two));
        return _mm_or_si128(r, _mm_and_si128(ascii, u));
    };
    while (i < n)
    {
        if (i + 8 <= n && o + 32 <= cap)
        {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, asciiMask), zero);
            unsigned am = unsigned(_mm_movemask_epi8(ascii));
            if (am == 0xFFFF)
            {
                if (i + 16 <= n)
                {
                    __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(w, asciiMask), zero)) == 0xFFFF)
                    {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(v, w));
                        i += 16;
                        o += 16;
                        continue;
                    }
                }
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(v, v));
                i += 8;
                o += 8;
                continue;
            }
            __m128i top = _mm_and_si128(v, threeMask);
            __m128i small = _mm_cmpeq_epi16(top, zero);
            unsigned sm = unsigned(_mm_movemask_epi8(small));
            if (!sm && !_mm_movemask_epi8(_mm_cmpeq_epi16(top, surrogate16)))
            {
                // Eight three-byte characters (CJK text): twelve bytes from each half.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o),
                                 _mm_shuffle_epi8(spread3(_mm_unpacklo_epi16(v, zero)), pack3));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 12),
                                 _mm_shuffle_epi8(spread3(_mm_unpackhi_epi16(v, zero)), pack3));
                o += 24;
                i += 8;
                continue;
            }
            if (!_mm_movemask_epi8(_mm_cmpeq_epi16(top, surrogate16)))
            {
                unsigned code = (~am & 0x5555) + (~sm & 0x5555); // two bits a unit: UTF-8 length - 1
                __m128i lo = spread(_mm_unpacklo_epi16(v, zero), _mm_unpacklo_epi16(ascii, ascii),
                                    _mm_unpacklo_epi16(small, small));
                __m128i hi = spread(_mm_unpackhi_epi16(v, zero), _mm_unpackhi_epi16(ascii, ascii),
                                    _mm_unpackhi_epi16(small, small));
                unsigned c0 = code & 0xFF, c1 = code >> 8;
                __m128i p0 = _mm_shuffle_epi8(
                    lo, _mm_load_si128(reinterpret_cast<const __m128i*>(tables.encodeShuffles[c0])));
                __m128i p1 = _mm_shuffle_epi8(
                    hi, _mm_load_si128(reinterpret_cast<const __m128i*>(tables.encodeShuffles[c1])));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), p0);
                o += tables.encodeLength[c0];
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), p1);
                o += tables.encodeLength[c1];
                i += 8;
                continue;
            }
        }
        if (!encodeStep(s, n, i, out, cap, o, strict, status)) break;
    }
    produced = o;
    return status;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// The widest kernels the processor runs: 3 AVX-512 (with VBMI2), 2 AVX2, 1 SSSE3, 0 the plain loops.
// VARNICA_UTF_KERNELS set to "avx2", "ssse3" or "plain" keeps to the narrower ones, so that the tests
// hold those to the same results on a processor that would never take them.
int widestKernels()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
        __builtin_cpu_supports("popcnt"))
        return 3;
#endif
    return __builtin_cpu_supports("avx2") ? 2 : __builtin_cpu_supports("ssse3") ? 1 : 0;
}

int kernelLevel()
{
    static const int level = []
    {
        int widest = widestKernels();
        const char* asked = getenv("VARNICA_UTF_KERNELS");
        if (asked && strcmp(asked, "avx2") == 0) return widest < 2 ? widest : 2;
        if (asked && strcmp(asked, "ssse3") == 0) return widest < 1 ? widest : 1;
        if (asked && strcmp(asked, "plain") == 0) return 0;
        return widest;
    }();
    return level;
}

bool haveSsse3()
{
    return kernelLevel() >= 1;
}

// Only called after a run-time check that the processor has AVX2.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

// The encoder's packing table: four units' bytes sit in 32-bit lanes as [first of three, zero, second
// to last, last]; for the four UTF-8 lengths (two bits each, length - 1) the shuffle that keeps each
// unit's own bytes, in order, and how many bytes that is.
struct UnitPack
{
    alignas(16) uint8_t shuffle[256][16];
    uint8_t length[256];
};

constexpr UnitPack makeUnitPack()
{
    UnitPack t{};
    for (unsigned code = 0; code < 256; ++code)
    {
        unsigned o = 0;
        for (unsigned lane = 0; lane < 4; ++lane)
        {
            unsigned len = ((code >> (2 * lane)) & 3) + 1;
            if (len > 3) len = 3; // never produced: a unit takes at most three bytes here
            if (len == 3) t.shuffle[code][o++] = uint8_t(4 * lane);
            if (len >= 2) t.shuffle[code][o++] = uint8_t(4 * lane + 2);
            t.shuffle[code][o++] = uint8_t(4 * lane + 3);
        }
        for (unsigned b = o; b < 16; ++b)
            t.shuffle[code][b] = 0x80;
        t.length[code] = uint8_t(o);
    }
    return t;
}

constexpr UnitPack kUnitPack = makeUnitPack();

// Sixteen units a step: all ASCII packs to sixteen bytes; otherwise, without surrogates, each unit's
// three candidate bytes are computed in 16-bit lanes for all sixteen at once, interleaved into 32-bit
// lanes four units to a 128-bit lane, and a table chosen by the four units' lengths packs them.
Status utf16ToUtf8Avx2(const WCHAR* s, size_t n, uint8_t* out, size_t cap, bool strict, size_t& produced)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i asciiMask = _mm256_set1_epi16(short(0xFF80));
    const __m256i threeMask = _mm256_set1_epi16(short(0xF800));
    const __m256i surrogate16 = _mm256_set1_epi16(short(0xD800));
    const __m256i low6 = _mm256_set1_epi16(0x3F);
    const __m256i cont = _mm256_set1_epi16(0x80);
    const __m256i twoLead = _mm256_set1_epi16(0x40); // with cont, 0xC0
    const __m256i threeLead = _mm256_set1_epi16(0xE0);
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    auto shuffles = [&](unsigned a, unsigned b)
    {
        return _mm256_set_m128i(_mm_load_si128(reinterpret_cast<const __m128i*>(kUnitPack.shuffle[b])),
                                _mm_load_si128(reinterpret_cast<const __m128i*>(kUnitPack.shuffle[a])));
    };
    while (i < n)
    {
        // The widest step stores sixteen bytes at up to 36 past o.
        if (i + 16 <= n && o + 52 <= cap)
        {
            __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            __m256i ascii = _mm256_cmpeq_epi16(_mm256_and_si256(v, asciiMask), zero);
            unsigned am = unsigned(_mm256_movemask_epi8(ascii));
            if (am == 0xFFFFFFFFu)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o),
                                 _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
                i += 16;
                o += 16;
                continue;
            }
            __m256i top = _mm256_and_si256(v, threeMask);
            if (!_mm256_movemask_epi8(_mm256_cmpeq_epi16(top, surrogate16)))
            {
                __m256i small = _mm256_cmpeq_epi16(top, zero);
                unsigned sm = unsigned(_mm256_movemask_epi8(small));
                unsigned code = (~am & 0x55555555u) + (~sm & 0x55555555u); // two bits a unit: length - 1
                unsigned c0 = code & 0xFF, c1 = (code >> 8) & 0xFF, c2 = (code >> 16) & 0xFF, c3 = code >> 24;
                // The last byte: the unit itself for ASCII, else its low six bits; the one before it: a
                // two-byte lead or the middle six bits; the first of three: a three-byte lead.
                __m256i six = _mm256_srli_epi16(v, 6);
                __m256i last = _mm256_blendv_epi8(_mm256_or_si256(_mm256_and_si256(v, low6), cont), v, ascii);
                __m256i middle = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(six, low6), cont),
                                                 _mm256_and_si256(small, twoLead));
                __m256i first = _mm256_or_si256(_mm256_srli_epi16(v, 12), threeLead);
                __m256i pair = _mm256_or_si256(middle, _mm256_slli_epi16(last, 8));
                // In-lane unpacks: lo holds units 0-3 and 8-11, hi units 4-7 and 12-15.
                __m256i pl = _mm256_shuffle_epi8(_mm256_unpacklo_epi16(first, pair), shuffles(c0, c2));
                __m256i ph = _mm256_shuffle_epi8(_mm256_unpackhi_epi16(first, pair), shuffles(c1, c3));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_castsi256_si128(pl));
                o += kUnitPack.length[c0];
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_castsi256_si128(ph));
                o += kUnitPack.length[c1];
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_extracti128_si256(pl, 1));
                o += kUnitPack.length[c2];
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_extracti128_si256(ph, 1));
                o += kUnitPack.length[c3];
                i += 16;
                continue;
            }
        }
        if (!encodeStep(s, n, i, out, cap, o, strict, status)) break;
    }
    produced = o;
    return status;
}

// The decoder's packing table: for each set of up to eight 16-bit lanes (a bit each), the shuffle that
// moves those lanes to the front, in order, and how many there are.
struct LanePack
{
    alignas(16) uint8_t shuffle[256][16];
    uint8_t count[256];
};

constexpr LanePack makeLanePack()
{
    LanePack t{};
    for (unsigned m = 0; m < 256; ++m)
    {
        unsigned k = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
        {
            if (!(m & (1u << lane))) continue;
            t.shuffle[m][2 * k] = uint8_t(2 * lane);
            t.shuffle[m][2 * k + 1] = uint8_t(2 * lane + 1);
            ++k;
        }
        for (unsigned b = 2 * k; b < 16; ++b)
            t.shuffle[m][b] = 0x80;
        t.count[m] = uint8_t(k);
    }
    return t;
}

constexpr LanePack kLanePack = makeLanePack();

// The nibble tables of the block decoders' validation: the first byte of a pair by its high and by its
// low nibble, and the second byte by its high nibble, each name the errors the pair could be; their
// intersection is the error it is. Two continuations in a row are wrong (kTwoConts) unless the byte
// before them is a three-byte lead, which the decoders check apart.
namespace pairclass
{
constexpr uint8_t kTooShort = 1 << 0, kTooLong = 1 << 1, kOverlong3 = 1 << 2, kTooLarge = 1 << 3,
                  kSurrogate = 1 << 4, kOverlong2 = 1 << 5, kTooLarge1000 = 1 << 6, kOverlong4 = 1 << 6,
                  kTwoConts = 1 << 7;
constexpr uint8_t kCarry = kTooShort | kTooLong | kTwoConts;
constexpr uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
constexpr uint8_t k8 = kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4;
constexpr uint8_t k9 = kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge;
constexpr uint8_t kAB = kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge;
} // namespace pairclass

struct PairTables
{
    alignas(16) uint8_t firstHigh[16];
    alignas(16) uint8_t firstLow[16];
    alignas(16) uint8_t secondHigh[16];
};

constexpr PairTables kPairTables = []
{
    using namespace pairclass;
    return PairTables{{kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                       kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
                       kTooShort | kOverlong3 | kSurrogate,
                       kTooShort | kTooLarge | kTooLarge1000 | kOverlong4},
                      {kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
                       kCarry | kTooLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge,
                       kLarge | kSurrogate, kLarge, kLarge},
                      {kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                       k8, k9, kAB, kAB, kTooShort, kTooShort, kTooShort, kTooShort}};
}();

__m256i pairTable256(const uint8_t (&table)[16])
{
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// Thirty-two bytes a step with the same instructions for any mix of one- to three-byte characters,
// so that text changing script every few words costs no mispredicted branches, and steps of a fixed
// stride, so that no step waits for the one before it. Validation looks at each byte with the one or
// two before it: three tables on nibbles (the previous byte's high and low nibble, this byte's high
// nibble) name the errors the pair could be, and their intersection is the error it is; a byte two
// after a three-byte lead must be a continuation. Every position whose next byte is not a
// continuation ends a character; its code point is computed in 16-bit lanes from it and the two bytes
// before it (in the block before, for a character across the edge), and a table packs the ends' lanes
// together. A character's last check can fall on the first byte of the next block, so a block with an
// error, a four-byte sequence, or the end of the run gives back the block before it too and goes on
// one sequence at a time from where that block began, which also gives an error its exact place and
// its replacement.
Status utf8ToUtf16Avx2(const uint8_t* s, size_t n, WCHAR* out, size_t cap, bool strict, size_t& produced)
{
    const __m256i firstHigh = pairTable256(kPairTables.firstHigh);
    const __m256i firstLow = pairTable256(kPairTables.firstLow);
    const __m256i secondHigh = pairTable256(kPairTables.secondHigh);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    const __m256i low6 = _mm256_set1_epi8(0x3F);
    const __m256i low7 = _mm256_set1_epi8(0x7F);
    const __m256i top = _mm256_set1_epi8(char(0x80));
    const __m256i contBelow = _mm256_set1_epi8(char(0xC0));
    const __m256i thirdFrom = _mm256_set1_epi8(char(0xE0 - 0x80)); // leaves the top bit for 0xE0 and above
    const __m256i fourFrom = _mm256_set1_epi8(char(0xF0 - 1));     // non-zero for 0xF0 and above
    const __m256i weights = _mm256_set1_epi16(0x4001); // a lane's low byte once, its high 64 times
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    // One sequence at a time until `stop` and then on to a byte that begins a character, so that a
    // run of blocks starts where the byte before it ended a character.
    auto oneByOne = [&](size_t stop)
    {
        while (i < n && (i < stop || (s[i] & 0xC0) == 0x80))
        {
            if (!decodeStep(s, n, i, out, cap, o, strict, status)) return false;
        }
        return true;
    };
    while (i < n)
    {
        if (!oneByOne(2)) break;
        if (!(i + 33 <= n && o + 32 <= cap))
        {
            if (!oneByOne(n)) break;
            continue;
        }
        // Where the characters not yet written begin, and the output there: at this block's start and
        // at the start of the block before.
        size_t from = i, fromOut = o, backFrom = i, backOut = o;
        bool bad = false;
        for (; i + 33 <= n && o + 32 <= cap; i += 32)
        {
            const uint8_t* p = s + i;
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            // All ASCII after a byte that needs nothing more: each byte is a character, and no pair of
            // bytes in the block can be wrong.
            if (!_mm256_movemask_epi8(x) && p[-1] < 0xC0 && p[-2] < 0xE0)
            {
                backFrom = from;
                backOut = fromOut;
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o),
                                    _mm256_cvtepu8_epi16(_mm256_castsi256_si128(x)));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o + 16),
                                    _mm256_cvtepu8_epi16(_mm256_extracti128_si256(x, 1)));
                o += 32;
                from = i + 32;
                fromOut = o;
                continue;
            }
            __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
            __m256i p2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 2));
            __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
            __m256i special = _mm256_and_si256(
                _mm256_and_si256(
                    _mm256_shuffle_epi8(firstHigh, _mm256_and_si256(_mm256_srli_epi16(p1, 4), low4)),
                    _mm256_shuffle_epi8(firstLow, _mm256_and_si256(p1, low4))),
                _mm256_shuffle_epi8(secondHigh, _mm256_and_si256(_mm256_srli_epi16(x, 4), low4)));
            __m256i mustContinue = _mm256_and_si256(_mm256_subs_epu8(p2, thirdFrom), top);
            __m256i wrong =
                _mm256_or_si256(_mm256_xor_si256(special, mustContinue), _mm256_subs_epu8(x, fourFrom));
            if (!_mm256_testz_si256(wrong, wrong))
            {
                bad = true;
                break;
            }
            __m256i c0 = _mm256_cmpgt_epi8(contBelow, x); // continuation bytes
            __m256i c1 = _mm256_cmpgt_epi8(contBelow, p1);
            unsigned ends = ~unsigned(_mm256_movemask_epi8(_mm256_cmpgt_epi8(contBelow, next)));
            // A character's last byte, the one before it when this is a continuation, and the lead two
            // before it when both are; 0x3F also keeps a two-byte lead's five bits.
            __m256i v0 = _mm256_and_si256(x, low7);
            __m256i v1 = _mm256_and_si256(c0, _mm256_and_si256(p1, low6));
            __m256i v2 =
                _mm256_slli_epi16(_mm256_and_si256(_mm256_and_si256(c0, c1), _mm256_and_si256(p2, low4)), 4);
            // In-lane unpacks: lo holds positions 0-7 and 16-23, hi 8-15 and 24-31.
            __m256i lo = _mm256_or_si256(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(v0, v1), weights),
                                         _mm256_unpacklo_epi8(zero, v2));
            __m256i hi = _mm256_or_si256(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(v0, v1), weights),
                                         _mm256_unpackhi_epi8(zero, v2));
            unsigned e0 = ends & 0xFF, e1 = (ends >> 8) & 0xFF, e2 = (ends >> 16) & 0xFF, e3 = ends >> 24;
            __m256i packLo = _mm256_shuffle_epi8(
                lo,
                _mm256_set_m128i(_mm_load_si128(reinterpret_cast<const __m128i*>(kLanePack.shuffle[e2])),
                                 _mm_load_si128(reinterpret_cast<const __m128i*>(kLanePack.shuffle[e0]))));
            __m256i packHi = _mm256_shuffle_epi8(
                hi,
                _mm256_set_m128i(_mm_load_si128(reinterpret_cast<const __m128i*>(kLanePack.shuffle[e3])),
                                 _mm_load_si128(reinterpret_cast<const __m128i*>(kLanePack.shuffle[e1]))));
            backFrom = from;
            backOut = fromOut;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_castsi256_si128(packLo));
            o += kLanePack.count[e0];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_castsi256_si128(packHi));
            o += kLanePack.count[e1];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_extracti128_si256(packLo, 1));
            o += kLanePack.count[e2];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm256_extracti128_si256(packHi, 1));
            o += kLanePack.count[e3];
            if (ends)
            {
                from = i + 32 - unsigned(__builtin_clz(ends));
                fromOut = o;
            }
        }
        // Give back the last block written (its last character's check may lie past it) and go one
        // sequence at a time through it, and through the failed block.
        size_t stop = bad ? i + 32 : i;
        i = backFrom;
        o = backOut;
        if (!oneByOne(stop)) break;
    }
    produced = o;
    return status;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool haveAvx2()
{
    return kernelLevel() >= 2;
}

// Only called after a run-time check that the processor has AVX-512 with VBMI2; 64-bit only (the
// kernels' mask arithmetic is in 64-bit registers).
#if defined(__x86_64__)
#define WINTEXT_HAVE_AVX512_KERNELS 1
#if defined(__clang__)
#pragma clang attribute push(                                                                                \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"))),             \
    apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")
#endif

__m512i pairTable512(const uint8_t (&table)[16])
{
    // The masked forms here and below: g++ 12 warns on the unmasked ones' undefined source.
    return _mm512_maskz_broadcast_i32x4(__mmask16(0xFFFF),
                                        _mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// Permutation indexes of the 64-byte kernels, built at compile time. `bytes[h]`: the low bytes of 16-bit
// lanes 32h to 32h + 31 from one vector, their high bytes from another; `words[h]`: the units 16h to
// 16h + 15 of one vector beside the same units of another, a unit's two words to a 32-bit lane.
struct WidePermutes
{
    alignas(64) uint8_t bytes[2][64];
    alignas(64) uint16_t words[2][32];
};

constexpr WidePermutes makeWidePermutes()
{
    WidePermutes t{};
    for (unsigned h = 0; h < 2; ++h)
    {
        for (unsigned k = 0; k < 32; ++k)
        {
            t.bytes[h][2 * k] = uint8_t(32 * h + k);
            t.bytes[h][2 * k + 1] = uint8_t(64 + 32 * h + k);
        }
        for (unsigned k = 0; k < 16; ++k)
        {
            t.words[h][2 * k] = uint16_t(16 * h + k);
            t.words[h][2 * k + 1] = uint16_t(32 + 16 * h + k);
        }
    }
    return t;
}

constexpr WidePermutes kWidePermutes = makeWidePermutes();

// Sixty-four bytes a step at a fixed stride, the same instructions for any mix of one- to three-byte
// characters. A step checks each pair of bytes that ends in it or on the byte after it with the same
// nibble tables as the 32-byte kernel, so a step that passes has written only characters whose every
// byte and the byte after them were checked, and a failing step gives back nothing written before it.
// A character ends where the next byte is no continuation; its unit's low byte comes from its last
// byte and the one before it, its high byte from the two before it, and the ends' units are
// compressed together. A step with an error or a four-byte sequence, and the text's last bytes short
// of a step, go one sequence at a time from the first character not yet written, which also gives an
// error its exact place and its replacement.
Status utf8ToUtf16Avx512(const uint8_t* s, size_t n, WCHAR* out, size_t cap, bool strict, size_t& produced)
{
    if (n < 2 + 65) return utf8ToUtf16<true>(s, n, out, cap, strict, produced); // no whole step
    const __m512i firstHigh = pairTable512(kPairTables.firstHigh);
    const __m512i firstLow = pairTable512(kPairTables.firstLow);
    const __m512i secondHigh = pairTable512(kPairTables.secondHigh);
    const __m512i low4 = _mm512_set1_epi8(0x0F);
    const __m512i top = _mm512_set1_epi8(char(0x80));
    const __m512i contBelow = _mm512_set1_epi8(char(0xC0));
    const __m512i thirdFrom = _mm512_set1_epi8(char(0xE0 - 0x80)); // leaves the top bit for 0xE0 and above
    const __m512i fourBelow = _mm512_set1_epi8(char(0xF0));
    const __m512i lowHalf = _mm512_load_si512(kWidePermutes.bytes[0]);
    const __m512i highHalf = _mm512_load_si512(kWidePermutes.bytes[1]);
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    // One sequence at a time until `stop` and then on to a byte that begins a character, so that a
    // run of steps starts where the byte before it ended a character.
    auto oneByOne = [&](size_t stop)
    {
        while (i < n && (i < stop || (s[i] & 0xC0) == 0x80))
        {
            if (!decodeStep(s, n, i, out, cap, o, strict, status)) return false;
        }
        return true;
    };
    while (i < n)
    {
        if (!oneByOne(2)) break;
        if (!(i + 65 <= n && o + 64 <= cap))
        {
            // The last bytes short of a step, or of the room for one: the plain loops, from here on a
            // fresh text since a character begins here; for so few they beat the 32-byte kernel.
            size_t rest = 0;
            status = utf8ToUtf16<true>(s + i, n - i, out + o, cap - o, strict, rest);
            o += rest;
            break;
        }
        size_t from = i; // where the characters not yet written begin
        bool bad = false;
        for (; i + 65 <= n && o + 64 <= cap; i += 64)
        {
            const uint8_t* p = s + i;
            __m512i x = _mm512_loadu_si512(p);
            // All ASCII and no continuation after it: each byte is a character.
            if (!_mm512_movepi8_mask(x) && (p[64] & 0xC0) != 0x80)
            {
                _mm512_storeu_si512(
                    out + o, _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))));
                _mm512_storeu_si512(out + o + 32, _mm512_cvtepu8_epi16(_mm256_loadu_si256(
                                                      reinterpret_cast<const __m256i*>(p + 32))));
                o += 64;
                from = i + 64;
                continue;
            }
            __m512i next = _mm512_loadu_si512(p + 1);
            __m512i p1 = _mm512_loadu_si512(p - 1);
            __m512i p2 = _mm512_loadu_si512(p - 2);
            // The pairs (x, next); p1 is two before next.
            __m512i special = _mm512_ternarylogic_epi32(
                _mm512_shuffle_epi8(firstHigh, _mm512_and_si512(_mm512_srli_epi16(x, 4), low4)),
                _mm512_shuffle_epi8(firstLow, _mm512_and_si512(x, low4)),
                _mm512_shuffle_epi8(secondHigh, _mm512_and_si512(_mm512_srli_epi16(next, 4), low4)), 0x80);
            // special ^ (p1 >= 0xE0 ? 0x80 : 0): two continuations after a three-byte lead are right.
            __m512i wrong = _mm512_ternarylogic_epi32(special, _mm512_subs_epu8(p1, thirdFrom), top, 0x78);
            // Four-byte leads anywhere, the first byte included: a cut four-byte sequence at the start
            // would pass the pair checks as a three-byte one.
            if (_mm512_test_epi8_mask(wrong, wrong) |
                _mm512_cmpge_epu8_mask(_mm512_max_epu8(x, next), fourBelow))
            {
                bad = true;
                break;
            }
            uint64_t ends = ~uint64_t(_mm512_cmplt_epi8_mask(next, contBelow));
            __mmask64 c0 = _mm512_cmplt_epi8_mask(x, contBelow); // continuations
            __mmask64 c1 = _mm512_cmplt_epi8_mask(p1, contBelow);
            // Low byte: ASCII as it is; else the last six bits and the two lowest of the byte before.
            __m512i low = _mm512_mask_blend_epi8(
                c0, x, _mm512_ternarylogic_epi32(_mm512_slli_epi16(p1, 6), x, contBelow, 0xE4));
            // High byte: bits two to five of the byte before and, after two continuations, the lead's four.
            __m512i lead3 = _mm512_maskz_mov_epi8(__mmask64(c0 & c1), _mm512_slli_epi16(p2, 4));
            __m512i high = _mm512_maskz_mov_epi8(
                c0, _mm512_ternarylogic_epi32(_mm512_srli_epi16(p1, 2), lead3, low4, 0xE4));
            __m512i units0 = _mm512_permutex2var_epi8(low, lowHalf, high);
            __m512i units1 = _mm512_permutex2var_epi8(low, highHalf, high);
            uint32_t e0 = uint32_t(ends), e1 = uint32_t(ends >> 32);
            _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi16(e0, units0));
            o += unsigned(_mm_popcnt_u32(e0));
            _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi16(e1, units1));
            o += unsigned(_mm_popcnt_u32(e1));
            if (ends)
                from = i + 64 - size_t(__builtin_clzll(ends)); // never 0: the checks refuse 64 continuations
        }
        size_t stop = bad ? i + 64 : i;
        i = from;
        if (!oneByOne(stop)) break;
    }
    produced = o;
    return status;
}

// Thirty-two units a step: all ASCII narrows to thirty-two bytes; otherwise, without surrogates, each
// unit's bytes are computed in 16-bit lanes (the lead of three, the middle or a two-byte lead, the last)
// and spread to 32-bit lanes, and the bytes each unit needs are compressed together.
Status utf16ToUtf8Avx512(const WCHAR* s, size_t n, uint8_t* out, size_t cap, bool strict, size_t& produced)
{
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    const __m512i cont = _mm512_set1_epi16(0x80);
    const __m512i twoLead = _mm512_set1_epi16(0xC0);
    const __m512i threeLead = _mm512_set1_epi16(0xE0);
    const __m512i asciiEnd = _mm512_set1_epi16(0x80);
    const __m512i threeFrom = _mm512_set1_epi16(0x800);
    const __m512i surrogateMask = _mm512_set1_epi16(short(0xF800));
    const __m512i surrogate = _mm512_set1_epi16(short(0xD800));
    const __m512i spreadLow = _mm512_load_si512(kWidePermutes.words[0]);
    const __m512i spreadHigh = _mm512_load_si512(kWidePermutes.words[1]);
    // Of each 32-bit lane: the last byte always, the middle for two and three bytes, the first for three.
    constexpr uint64_t kLastBytes = 0x8888888888888888ull, kMiddleBytes = 0x4444444444444444ull,
                       kFirstBytes = 0x1111111111111111ull;
    size_t i = 0, o = 0;
    Status status = Status::Ok;
    while (i < n)
    {
        // Where the road of one unit at a time hands back to the blocks: past a block's first
        // surrogate, or the end of the text.
        size_t stop = n;
        // The widest step stores sixty-four bytes at up to 48 past o.
        for (; i + 32 <= n && o + 112 <= cap; i += 32)
        {
            __m512i v = _mm512_loadu_si512(s + i);
            __mmask32 wide = _mm512_cmpge_epu16_mask(v, asciiEnd);
            if (!wide)
            {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o),
                                    _mm512_maskz_cvtepi16_epi8(__mmask32(~0u), v));
                o += 32;
                continue;
            }
            __mmask32 surrogates = _mm512_cmpeq_epi16_mask(_mm512_and_si512(v, surrogateMask), surrogate);
            if (surrogates)
            {
                stop = i + unsigned(__builtin_ctz(surrogates)) + 1;
                break;
            }
            __mmask32 three = _mm512_cmpge_epu16_mask(v, threeFrom);
            __m512i first = _mm512_or_si512(_mm512_srli_epi16(v, 12), threeLead);
            __m512i middle = _mm512_ternarylogic_epi32(_mm512_srli_epi16(v, 6), low6,
                                                       _mm512_mask_blend_epi16(three, twoLead, cont), 0xEA);
            __m512i last = _mm512_mask_blend_epi16(wide, v, _mm512_ternarylogic_epi32(v, low6, cont, 0xEA));
            // Each 32-bit lane: [lead of three, 0, middle, last].
            __m512i pair = _mm512_or_si512(middle, _mm512_slli_epi16(last, 8));
            __m512i d0 = _mm512_permutex2var_epi16(first, spreadLow, pair);
            __m512i d1 = _mm512_permutex2var_epi16(first, spreadHigh, pair);
            // The bytes to keep and their count from the unit classes, not from the bytes computed, so
            // that the next store's place does not wait for them.
            uint32_t w = wide, t = three;
            uint64_t m0 =
                kLastBytes | _pdep_u64(w & 0xFFFF, kMiddleBytes) | _pdep_u64(t & 0xFFFF, kFirstBytes);
            uint64_t m1 = kLastBytes | _pdep_u64(w >> 16, kMiddleBytes) | _pdep_u64(t >> 16, kFirstBytes);
            _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi8(m0, d0));
            o += 16 + unsigned(_mm_popcnt_u32(w & 0xFFFF) + _mm_popcnt_u32(t & 0xFFFF));
            _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi8(m1, d1));
            o += 16 + unsigned(_mm_popcnt_u32(w >> 16) + _mm_popcnt_u32(t >> 16));
        }
        if (stop == n)
        {
            // The last units short of a step, or of the room for one, one at a time: for so few that
            // beats the 16-unit kernel.
            while (i < n && encodeStep(s, n, i, out, cap, o, strict, status))
            {
            }
            break;
        }
        while (i < stop)
        {
            if (!encodeStep(s, n, i, out, cap, o, strict, status)) break;
        }
        if (status != Status::Ok) break;
    }
    produced = o;
    return status;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool haveAvx512()
{
    return kernelLevel() >= 3;
}
#endif
#endif

int finish(Status status, size_t produced)
{
    if (status == Status::Invalid) return fail(ERROR_NO_UNICODE_TRANSLATION);
    if (status == Status::Overflow) return fail(ERROR_INSUFFICIENT_BUFFER);
    if (produced > size_t(INT_MAX)) return fail(ERROR_INVALID_PARAMETER);
    return int(produced);
}

int utf8ToWide(DWORD flags, const char* src, size_t n, LPWSTR dst, int dstChars)
{
    if (flags & ~DWORD(MB_ERR_INVALID_CHARS)) return fail(ERROR_INVALID_FLAGS);
    bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    const uint8_t* s = reinterpret_cast<const uint8_t*>(src);
    size_t produced = 0;
    Status status;
    if (dstChars == 0) status = utf8ToUtf16<false>(s, n, nullptr, 0, strict, produced);
#if defined(WINTEXT_HAVE_SSSE3_KERNELS)
#if defined(WINTEXT_HAVE_AVX512_KERNELS)
    else if (haveAvx512())
        status = utf8ToUtf16Avx512(s, n, dst, size_t(dstChars), strict, produced);
#endif
    else if (haveAvx2())
        status = utf8ToUtf16Avx2(s, n, dst, size_t(dstChars), strict, produced);
    else if (haveSsse3())
        status = utf8ToUtf16Ssse3(s, n, dst, size_t(dstChars), strict, produced);
#endif
    else
        status = utf8ToUtf16<true>(s, n, dst, size_t(dstChars), strict, produced);
    return finish(status, produced);
}

int wideToUtf8(DWORD flags, LPCWSTR src, size_t n, LPSTR dst, int dstBytes, LPCSTR defaultChar,
               LPBOOL usedDefaultChar)
{
    if (flags & ~DWORD(WC_ERR_INVALID_CHARS)) return fail(ERROR_INVALID_FLAGS);
    if (defaultChar || usedDefaultChar) return fail(ERROR_INVALID_PARAMETER);
    bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
    uint8_t* out = reinterpret_cast<uint8_t*>(dst);
    size_t produced = 0;
    Status status;
    if (dstBytes == 0) status = utf16ToUtf8<false>(src, n, nullptr, 0, strict, produced);
#if defined(WINTEXT_HAVE_SSSE3_KERNELS)
#if defined(WINTEXT_HAVE_AVX512_KERNELS)
    else if (haveAvx512())
        status = utf16ToUtf8Avx512(src, n, out, size_t(dstBytes), strict, produced);
#endif
    else if (haveAvx2())
        status = utf16ToUtf8Avx2(src, n, out, size_t(dstBytes), strict, produced);
    else if (haveSsse3())
        status = utf16ToUtf8Ssse3(src, n, out, size_t(dstBytes), strict, produced);
#endif
    else
        status = utf16ToUtf8<true>(src, n, out, size_t(dstBytes), strict, produced);
    return finish(status, produced);
}

// --- ICU code pages ------------------------------------------------------------------------------

bool isPseudoCodePage(UINT cp)
{
    return cp == CP_ACP || cp == CP_OEMCP || cp == CP_THREAD_ACP || cp == 2 /* CP_MACCP */;
}

// Code pages whose ICU name is not one of windows-N, cp-N or ibm-N.
const char* specialName(UINT cp)
{
    switch (cp)
    {
    case 20127:
        return "US-ASCII";
    case 54936:
        return "GB18030";
    case 65000:
        return "UTF-7";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 10000:
        return "macintosh";
    case 20932:
    case 51932:
        return "EUC-JP";
    case 51949:
        return "EUC-KR";
    case 51936:
        return "EUC-CN";
    case 50220:
    case 50221:
    case 50222:
        return "ISO-2022-JP";
    case 50225:
        return "ISO-2022-KR";
    case 52936:
        return "HZ";
    default:
        break;
    }
    if (cp >= 28591 && cp <= 28606)
    {
        static const char* const iso[] = {"ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",
                                          "ISO-8859-5",  "ISO-8859-6",  "ISO-8859-7",  "ISO-8859-8",
                                          "ISO-8859-9",  "ISO-8859-10", "ISO-8859-11", nullptr,
                                          "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16"};
        return iso[cp - 28591];
    }
    return nullptr;
}

UConverter* openConverter(UINT cp)
{
    // UTF-16 and UTF-32 are not byte code pages.
    if (cp == 1200 || cp == 1201 || cp == 12000 || cp == 12001 || cp == CP_UTF8 || isPseudoCodePage(cp))
        return nullptr;
    if (const char* name = specialName(cp))
    {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open(name, &err);
        return U_SUCCESS(err) ? c : nullptr;
    }
    static const char* const patterns[] = {"windows-%u", "ibm-%u"};
    for (const char* pattern : patterns)
    {
        char name[32];
        snprintf(name, sizeof(name), pattern, cp);
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open(name, &err);
        if (U_SUCCESS(err)) return c;
    }
    return nullptr;
}

// ICU converters carry state, so each thread keeps its own, opened on first use.
class ConverterCache
{
public:
    ~ConverterCache()
    {
        for (auto& e : m_entries)
            ucnv_close(e.converter);
    }
    UConverter* get(UINT cp)
    {
        for (auto& e : m_entries)
            if (e.codePage == cp) return e.converter;
        UConverter* c = openConverter(cp);
        if (c) m_entries.push_back({cp, c});
        return c;
    }

private:
    struct Entry
    {
        UINT codePage;
        UConverter* converter;
    };
    std::vector<Entry> m_entries;
};

thread_local ConverterCache t_converters;

UINT resolve(UINT cp)
{
    return isPseudoCodePage(cp) ? g_ansiCodePage.load(std::memory_order_relaxed) : cp;
}

struct FromUnicodeContext
{
    bool strict = false;
    bool usedDefault = false;
};

// Unmappable characters take the default character and are noted; lone surrogates too, unless
// the caller asked to fail on them.
void U_CALLCONV fromUnicodeCallback(const void* context, UConverterFromUnicodeArgs* args, const UChar* units,
                                    int32_t length, UChar32 cp, UConverterCallbackReason reason,
                                    UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR) return;
    auto* ctx = static_cast<FromUnicodeContext*>(const_cast<void*>(context));
    if (ctx->strict && reason != UCNV_UNASSIGNED) return; // leaves the error set: the conversion stops
    ctx->usedDefault = true;
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, cp, reason, err);
}

int icuToWide(UConverter* cnv, DWORD flags, const char* src, size_t n, LPWSTR dst, int dstChars)
{
    if (flags & ~DWORD(MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS))
        return fail(ERROR_INVALID_FLAGS);
    if (n > size_t(INT_MAX)) return fail(ERROR_INVALID_PARAMETER);
    UErrorCode err = U_ZERO_ERROR;
    ucnv_reset(cnv);
    if (flags & MB_ERR_INVALID_CHARS)
        ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    else
        ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &err);
    err = U_ZERO_ERROR;
    int32_t len = ucnv_toUChars(cnv, dst, dstChars, src, int32_t(n), &err);
    if (err == U_BUFFER_OVERFLOW_ERROR) return dstChars == 0 ? int(len) : fail(ERROR_INSUFFICIENT_BUFFER);
    if (U_FAILURE(err)) return fail(ERROR_NO_UNICODE_TRANSLATION);
    return int(len);
}

int icuFromWide(UConverter* cnv, DWORD flags, LPCWSTR src, size_t n, LPSTR dst, int dstBytes,
                LPCSTR defaultChar, LPBOOL usedDefaultChar)
{
    if (flags & ~DWORD(WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                       WC_ERR_INVALID_CHARS | WC_NO_BEST_FIT_CHARS))
        return fail(ERROR_INVALID_FLAGS);
    if (n > size_t(INT_MAX)) return fail(ERROR_INVALID_PARAMETER);
    UErrorCode err = U_ZERO_ERROR;
    ucnv_reset(cnv);
    bool substSet = false;
    if (defaultChar && *defaultChar)
    {
        size_t len = strnlen(defaultChar, 4);
        ucnv_setSubstChars(cnv, defaultChar, int8_t(len), &err);
        substSet = U_SUCCESS(err);
        err = U_ZERO_ERROR;
    }
    if (!substSet) ucnv_setSubstChars(cnv, "?", 1, &err);
    err = U_ZERO_ERROR;
    FromUnicodeContext ctx;
    ctx.strict = (flags & WC_ERR_INVALID_CHARS) != 0;
    ucnv_setFromUCallBack(cnv, fromUnicodeCallback, &ctx, nullptr, nullptr, &err);
    err = U_ZERO_ERROR;
    int32_t len = ucnv_fromUChars(cnv, dst, dstBytes, src, int32_t(n), &err);
    // Do not leave a pointer to this frame's context behind in the cached converter.
    UErrorCode ignore = U_ZERO_ERROR;
    ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &ignore);
    if (err == U_BUFFER_OVERFLOW_ERROR && dstBytes != 0) return fail(ERROR_INSUFFICIENT_BUFFER);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return fail(ERROR_NO_UNICODE_TRANSLATION);
    if (usedDefaultChar) *usedDefaultChar = ctx.usedDefault ? TRUE : FALSE;
    return int(len);
}

} // namespace

BOOL SetAnsiCodePage(UINT codePage)
{
    if (codePage != CP_UTF8 && !IsValidCodePage(codePage)) return FALSE;
    g_ansiCodePage.store(codePage, std::memory_order_relaxed);
    return TRUE;
}

UINT GetACP()
{
    return g_ansiCodePage.load(std::memory_order_relaxed);
}

UINT GetOEMCP()
{
    return g_ansiCodePage.load(std::memory_order_relaxed);
}

BOOL IsValidCodePage(UINT codePage)
{
    if (codePage == CP_UTF8) return TRUE;
    return t_converters.get(codePage) ? TRUE : FALSE;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcBytes, LPWSTR dst, int dstChars)
{
    if (!src || srcBytes == 0 || srcBytes < -1 || dstChars < 0 || (dstChars > 0 && !dst) ||
        (dst && static_cast<const void*>(src) == static_cast<const void*>(dst)))
        return fail(ERROR_INVALID_PARAMETER);
    size_t n = (srcBytes == -1) ? strlen(src) + 1 : size_t(srcBytes);
    UINT cp = resolve(codePage);
    if (cp == CP_UTF8) return utf8ToWide(flags, src, n, dst, dstChars);
    UConverter* cnv = t_converters.get(cp);
    if (!cnv) return fail(ERROR_INVALID_PARAMETER);
    return icuToWide(cnv, flags, src, n, dst, dstChars);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcChars, LPSTR dst, int dstBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar)
{
    if (!src || srcChars == 0 || srcChars < -1 || dstBytes < 0 || (dstBytes > 0 && !dst) ||
        (dst && static_cast<const void*>(src) == static_cast<const void*>(dst)))
        return fail(ERROR_INVALID_PARAMETER);
    size_t n = (srcChars == -1) ? u16len(src) + 1 : size_t(srcChars);
    if (usedDefaultChar && resolve(codePage) != CP_UTF8) *usedDefaultChar = FALSE;
    UINT cp = resolve(codePage);
    if (cp == CP_UTF8) return wideToUtf8(flags, src, n, dst, dstBytes, defaultChar, usedDefaultChar);
    UConverter* cnv = t_converters.get(cp);
    if (!cnv) return fail(ERROR_INVALID_PARAMETER);
    return icuFromWide(cnv, flags, src, n, dst, dstBytes, defaultChar, usedDefaultChar);
}

// ---------------------------------------------------------------- the platform's own UTF pair

std::string PlatformToUtf8(const WCHAR* s, size_t n)
{
    std::string out;
    if (!s || n == 0) return out;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, s, (int)n, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return out;
    out.resize((size_t)bytes);
    WideCharToMultiByte(CP_UTF8, 0, s, (int)n, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::string PlatformToUtf8(const WCHAR* s)
{
    return s ? PlatformToUtf8(s, u16len(s)) : std::string();
}

std::u16string PlatformFromUtf8(std::string_view text)
{
    std::u16string out;
    if (text.empty()) return out;
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0);
    if (units <= 0) return out;
    out.resize((size_t)units);
    MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), out.data(), units);
    return out;
}

// ---------------------------------------------------------------- the kernels by name, for tests

namespace win32utf
{

Kernels Widest()
{
#if defined(WINTEXT_HAVE_SSSE3_KERNELS)
    return Kernels(widestKernels());
#else
    return Kernels::Plain;
#endif
}

namespace
{

int outcome(Status status, size_t produced, DWORD& error)
{
    error = status == Status::Invalid    ? DWORD(ERROR_NO_UNICODE_TRANSLATION)
            : status == Status::Overflow ? DWORD(ERROR_INSUFFICIENT_BUFFER)
                                         : 0;
    return status == Status::Ok ? int(produced) : 0;
}

} // namespace

int ToUtf16(Kernels kernels, const char* s, size_t n, WCHAR* out, size_t room, bool strict, DWORD& error)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s);
    size_t produced = 0;
    Status status;
    if (int(kernels) > int(Widest()))
    {
        error = ERROR_NOT_SUPPORTED;
        return 0;
    }
    switch (kernels)
    {
#if defined(WINTEXT_HAVE_SSSE3_KERNELS)
#if defined(WINTEXT_HAVE_AVX512_KERNELS)
    case Kernels::Avx512:
        status = utf8ToUtf16Avx512(p, n, out, room, strict, produced);
        break;
#endif
    case Kernels::Avx2:
        status = utf8ToUtf16Avx2(p, n, out, room, strict, produced);
        break;
    case Kernels::Ssse3:
        status = utf8ToUtf16Ssse3(p, n, out, room, strict, produced);
        break;
#endif
    default:
        status = utf8ToUtf16<true>(p, n, out, room, strict, produced);
        break;
    }
    return outcome(status, produced, error);
}

int ToUtf8(Kernels kernels, const WCHAR* s, size_t n, char* out, size_t room, bool strict, DWORD& error)
{
    uint8_t* o = reinterpret_cast<uint8_t*>(out);
    size_t produced = 0;
    Status status;
    if (int(kernels) > int(Widest()))
    {
        error = ERROR_NOT_SUPPORTED;
        return 0;
    }
    switch (kernels)
    {
#if defined(WINTEXT_HAVE_SSSE3_KERNELS)
#if defined(WINTEXT_HAVE_AVX512_KERNELS)
    case Kernels::Avx512:
        status = utf16ToUtf8Avx512(s, n, o, room, strict, produced);
        break;
#endif
    case Kernels::Avx2:
        status = utf16ToUtf8Avx2(s, n, o, room, strict, produced);
        break;
    case Kernels::Ssse3:
        status = utf16ToUtf8Ssse3(s, n, o, room, strict, produced);
        break;
#endif
    default:
        status = utf16ToUtf8<true>(s, n, o, room, strict, produced);
        break;
    }
    return outcome(status, produced, error);
}

} // namespace win32utf
