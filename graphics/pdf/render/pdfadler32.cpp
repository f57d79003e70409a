// Adler-32 of RFC 1950.
#include "graphics/pdf/render/pdfadler32.h"

namespace eg_pdf
{
namespace
{
const uint32_t kAdlerBase = 65521;
// The sums are reduced after at most this many bytes: s2 stays below 2^32 at that size.
const int kAdlerChunk = 3800;
} // namespace

void pdfAdler32::Add(const uint8_t* buffer, int offset, int count)
{
    if (!buffer || count <= 0) return;
    uint32_t s1 = m_nValue & 0xFFFF;
    uint32_t s2 = m_nValue >> 16;
    const uint8_t* p = buffer + offset;
    while (count > 0)
    {
        int n = count < kAdlerChunk ? count : kAdlerChunk;
        count -= n;
        while (n--)
        {
            s1 += *p++;
            s2 += s1;
        }
        s1 %= kAdlerBase;
        s2 %= kAdlerBase;
    }
    m_nValue = (s2 << 16) | s1;
}

void pdfAdler32::Add(int value)
{
    uint32_t s1 = ((m_nValue & 0xFFFF) + (uint32_t)(value & 0xFF)) % kAdlerBase;
    uint32_t s2 = ((m_nValue >> 16) + s1) % kAdlerBase;
    m_nValue = (s2 << 16) | s1;
}
} // namespace eg_pdf
