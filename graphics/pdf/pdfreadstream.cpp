// The bounded big-endian reader of font data.
#include "graphics/pdf/pdfreadstream.h"

#include "base/zstring.h"
#include "base/zsystem.h"

#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eg_pdf
{
// Null data or a length of zero or less is recorded as length 0, so a read of one byte or more
// then raises instead of touching the pointer.
pdfReadStream::pdfReadStream(const void* data, int length, int owns)
    : m_bOwnsData(owns), m_pData((const BYTE*)data), m_nLength(data && length > 0 ? length : 0), m_nPosition(0)
{
}

pdfReadStream::~pdfReadStream()
{
    if (m_bOwnsData && m_pData) std::free((void*)m_pData);
}

// The sum is made in 64 bits, so an offset near the int limit cannot wrap round and pass. A range
// may end exactly at the end: with 10 bytes, offset 8 with n 2 passes and offset 9 with n 2
// raises. The readers call this before they move the cursor.
void pdfReadStream::Check(INT64 offset, INT64 n) const
{
    if (offset < 0 || n < 0 || offset + n > m_nLength) zApiThrowMemoryException();
}

WORD pdfReadStream::ReadUInt16()
{
    Check(m_nPosition, 2);
    const BYTE* p = m_pData + m_nPosition;
    m_nPosition += 2;
    return (WORD)((p[0] << 8) | p[1]);
}

DWORD pdfReadStream::ReadUInt32()
{
    Check(m_nPosition, 4);
    const BYTE* p = m_pData + m_nPosition;
    m_nPosition += 4;
    // The casts come before the shifts because a BYTE promotes to signed int, and a high byte of
    // 0x80 or more would be shifted into the sign bit.
    return ((DWORD)p[0] << 24) | ((DWORD)p[1] << 16) | ((DWORD)p[2] << 8) | p[3];
}

UINT64 pdfReadStream::ReadUInt64()
{
    Check(m_nPosition, 8);
    UINT64 v = 0;
    for (int i = 0; i < 8; i++)
        v = (v << 8) | m_pData[m_nPosition + i];
    m_nPosition += 8;
    return v;
}

void pdfReadStream::Read(void* dst, int n)
{
    if (n == 0) return;
    Check(m_nPosition, n);
    std::memcpy(dst, m_pData + m_nPosition, n);
    m_nPosition += n;
}

void pdfReadStream::ReadTag(zwstr& out)
{
    ReadChars(out, 4);
}

void pdfReadStream::ReadChars(zwstr& out, int n)
{
    // Must precede the allocation: a negative n would turn into a huge string size.
    Check(m_nPosition, n);
    std::u16string units(n, u'\0');
    for (int i = 0; i < n; i++)
        units[i] = m_pData[m_nPosition + i];
    m_nPosition += n;
    out = zwstr(units);
}

void pdfReadStream::ReadAnsiAt(zwstr& out, int offset, int n)
{
    Check(offset, n);
    std::u16string units;
    if (n > 0)
    {
        const char* src = (const char*)m_pData + offset;
        // The first call only measures. The length is passed explicitly, so zero bytes inside the
        // range are converted too and no terminator is added; a failed conversion gives an empty
        // string.
        int size = MultiByteToWideChar(CP_ACP, 0, src, n, nullptr, 0);
        if (size > 0)
        {
            units.resize(size);
            size = MultiByteToWideChar(CP_ACP, 0, src, n, units.data(), size);
            units.resize(size > 0 ? size : 0);
        }
    }
    out = zwstr(units);
}

void pdfReadStream::ReadUnicodeAt(zwstr& out, int offset, int count)
{
    // The count is widened before it is doubled, so a large count is refused rather than
    // overflowing.
    Check(offset, (INT64)count * 2);
    std::u16string units(count, u'\0');
    for (int i = 0; i < count; i++)
        units[i] = m_pData[offset + 2 * i + 1];
    out = zwstr(units);
}

void pdfReadStream::Skip(int n)
{
    // A negative n moves back. Landing exactly on the end is allowed, though the next read of a
    // byte there raises.
    INT64 to = (INT64)m_nPosition + n;
    if (to < 0 || to > m_nLength) zApiThrowMemoryException();
    m_nPosition = (int)to;
}

const BYTE* pdfReadStream::PointerAt(int offset) const
{
    // Only addresses of bytes that exist: the caller reads from what it gets.
    if (offset < 0 || offset >= m_nLength) zApiThrowMemoryException();
    return m_pData + offset;
}
} // namespace eg_pdf
