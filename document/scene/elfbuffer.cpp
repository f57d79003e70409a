// The drawing record: growth by 256 bytes beyond each need, copies of the bytes, bounded readers.
#include "document/scene/elfbuffer.h"

#include "base/zsystem.h"

#include <cstdlib>
#include <cstring>

// Only the used bytes are copied, not the spare capacity, and an empty source leaves this record
// without storage.
elfBuffer::elfBuffer(const elfBuffer& other) : m_byLastCode(other.m_byLastCode)
{
    if (other.m_nLength) Append(other.m_pData, other.m_nLength);
}

elfBuffer& elfBuffer::operator=(const elfBuffer& other)
{
    // Without this test a self-assignment would set its own length to 0 and lose the bytes.
    if (this == &other) return *this;
    m_nLength = 0;
    if (other.m_nLength) Append(other.m_pData, other.m_nLength);
    m_byLastCode = other.m_byLastCode;
    return *this;
}

elfBuffer::~elfBuffer()
{
    std::free(m_pData);
}

// Answers where the next byte goes without moving the length; the caller adds to it after writing.
// With 250 bytes used of 256, a need of 8 grows the storage to 250 + 8 + 256 = 514.
BYTE* elfBuffer::Reserve(unsigned long long n)
{
    if (m_nLength + n > m_nCapacity)
    {
        const unsigned long long want = m_nLength + n + 256;
        // Lengths are kept in a DWORD, so a larger size is turned down before the storage is
        // touched.
        if (want > 0xFFFFFFFFull) zApiThrowMemoryException();
        // The block may move here, so a pointer taken earlier from GetData does not outlive an
        // append.
        void* grown = std::realloc(m_pData, (size_t)want);
        if (!grown) zApiThrowMemoryException();
        m_pData = static_cast<BYTE*>(grown);
        m_nCapacity = (DWORD)want;
    }
    return m_pData + m_nLength;
}

void elfBuffer::Append(const void* source, DWORD n)
{
    if (!n) return;
    BYTE* at = Reserve(n);
    std::memcpy(at, source, n);
    m_nLength += n;
}

int elfBuffer::Push(BYTE code)
{
    const int at = (int)m_nLength;
    Append(&code, 1);
    m_byLastCode = code;
    return at;
}

elfBuffer& elfBuffer::PushByte(BYTE b)
{
    Append(&b, 1);
    return *this;
}

elfBuffer& elfBuffer::AddWord(WORD w)
{
    // Shifts fix the byte order whatever the alignment: 0x1234 is written as 34 12.
    const BYTE b[2] = {(BYTE)(w & 0xFF), (BYTE)(w >> 8)};
    Append(b, 2);
    return *this;
}

elfBuffer& elfBuffer::AddInt(unsigned int v)
{
    const BYTE b[4] = {(BYTE)(v & 0xFF), (BYTE)((v >> 8) & 0xFF), (BYTE)((v >> 16) & 0xFF), (BYTE)(v >> 24)};
    Append(b, 4);
    return *this;
}

elfBuffer& elfBuffer::AddInt(int v)
{
    return AddInt((unsigned int)v);
}

namespace
{
unsigned int FloatBits(float f)
{
    unsigned int u;
    // The bit pattern is copied, not the value converted: 1.0f becomes 0x3F800000 and is stored as
    // 00 00 80 3F.
    std::memcpy(&u, &f, 4);
    return u;
}
} // namespace

void elfBuffer::AddPointF(int x, int y)
{
    AddInt(FloatBits((float)x));
    AddInt(FloatBits((float)y));
}

void elfBuffer::AddPointI(int x, int y)
{
    AddInt(x);
    AddInt(y);
}

elfBuffer& elfBuffer::AddPoints(const POINT* points, int n)
{
    if (!points || n <= 0) return *this;
    // One growth for the whole run, with the product taken in 64 bits so that a large n cannot
    // wrap to a small size.
    Reserve((unsigned long long)n * 8u);
    for (int i = 0; i < n; i++)
        AddPointF((int)points[i].x, (int)points[i].y);
    return *this;
}

void elfBuffer::AddPointsF(const Gdiplus::PointF* points, int n)
{
    if (!points || n <= 0) return;
    Reserve((unsigned long long)n * 8u);
    for (int i = 0; i < n; i++)
    {
        AddInt(FloatBits(points[i].X));
        AddInt(FloatBits(points[i].Y));
    }
}

void elfBuffer::AddPointsF(const float* xy, int n)
{
    if (!xy || n <= 0) return;
    // This also bounds the loop: an n whose bytes would pass 32 bits throws here, before 2 * n
    // could overflow an int.
    Reserve((unsigned long long)n * 8u);
    for (int i = 0; i < 2 * n; i++)
        AddInt(FloatBits(xy[i]));
}

elfBuffer& elfBuffer::AddFloats6(int a, int b, int c, int d, int e, int f)
{
    const int six[6] = {a, b, c, d, e, f};
    AddIntsAsFloats6(six);
    return *this;
}

void elfBuffer::AddIntsAsFloats6(const int* six)
{
    AddIntsAsFloats6(six, 1);
}

void elfBuffer::AddIntsAsFloats6(const int* six, int n)
{
    if (!six || n <= 0) return;
    Reserve((unsigned long long)n * 24u);
    for (int i = 0; i < 6 * n; i++)
        AddInt(FloatBits((float)six[i]));
}

void elfBuffer::AddRaw6(const void* six)
{
    AddRaw6(six, 1);
}

void elfBuffer::AddRaw6(const void* six, int n)
{
    if (!six || n <= 0) return;
    // Has to come before the 32-bit product below: for n = 178956971 that product would wrap to 8,
    // but this call throws first.
    Reserve((unsigned long long)n * 24u);
    Append(six, (DWORD)n * 24u);
}

elfBuffer& elfBuffer::AddRectF(const RECT* rect)
{
    if (!rect) return *this;
    AddPointF((int)rect->left, (int)rect->top);
    AddPointF((int)rect->right, (int)rect->bottom);
    return *this;
}

elfBuffer& elfBuffer::AddBytes(const void* source, int n)
{
    if (source && n > 0) Append(source, (DWORD)n);
    return *this;
}

int elfBuffer::IsEqual(const elfBuffer& other) const
{
    if (m_nLength != other.m_nLength) return 0;
    // Two empty records are equal without a compare, since their data pointers may be null. The
    // last code takes no part.
    return !m_nLength || std::memcmp(m_pData, other.m_pData, m_nLength) == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- reader

int elfRecordReader::Byte(BYTE& b)
{
    if (Left() < 1) return 0;
    b = m_pData[m_nPos++];
    return 1;
}

int elfRecordReader::Word(WORD& w)
{
    if (Left() < 2) return 0;
    // Built byte by byte because an operand may start at an odd offset.
    w = (WORD)(m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8));
    m_nPos += 2;
    return 1;
}

int elfRecordReader::Int(int& v)
{
    if (Left() < 4) return 0;
    const unsigned int u = (unsigned int)m_pData[m_nPos] | ((unsigned int)m_pData[m_nPos + 1] << 8) |
                           ((unsigned int)m_pData[m_nPos + 2] << 16) |
                           ((unsigned int)m_pData[m_nPos + 3] << 24);
    v = (int)u;
    m_nPos += 4;
    return 1;
}

int elfRecordReader::Float(float& f)
{
    int v;
    if (!Int(v)) return 0;
    std::memcpy(&f, &v, 4);
    return 1;
}

int elfRecordReader::Points(DWORD n, std::vector<elfPointF>& out)
{
    // In 32 bits an n of 0x20000000 would multiply to 0 and pass; in 64 bits it is refused, and
    // the advance below cannot wrap.
    if ((unsigned long long)n * 8u > Left()) return 0;
    const size_t first = out.size();
    out.resize(first + n);
    // With n = 0 there may be no element at first to take the address of.
    if (n) std::memcpy(&out[first], m_pData + m_nPos, (size_t)n * 8u);
    m_nPos += n * 8u;
    return 1;
}

int elfRecordReader::Skip(DWORD n)
{
    // Compared with what is left rather than by adding to the position, which could wrap.
    if (n > Left()) return 0;
    m_nPos += n;
    return 1;
}
