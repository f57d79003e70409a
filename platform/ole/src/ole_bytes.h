#pragma once
// The little-endian words of the blocks this platform writes (a storage's image, an embedded
// object's block), and a reader bounded by the bytes that remain.
#include <windows.h>

#include <cstring>
#include <vector>

namespace ole
{
inline void PutBytes(std::vector<BYTE>& out, const void* p, size_t n)
{
    // Grown and copied by hand: an inserted range trips a false overflow warning at -O3.
    if (!n) return;
    const size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, p, n);
}

inline void PutDWord(std::vector<BYTE>& out, DWORD v)
{
    const BYTE b[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
    PutBytes(out, b, 4);
}

// Data1, Data2 and Data3 as one word, Data4.
inline void PutClsid(std::vector<BYTE>& out, const CLSID& id)
{
    PutDWord(out, id.Data1);
    PutDWord(out, (DWORD)id.Data2 | (DWORD)id.Data3 << 16);
    PutBytes(out, id.Data4, 8);
}

// Reads within the block only; every read after a failed one fails too.
class ByteReader
{
public:
    ByteReader(const BYTE* p, SIZE_T n) : m_p(p), m_left(n) {}
    bool Bytes(void* out, SIZE_T n)
    {
        if (!m_ok || n > m_left) return m_ok = false;
        if (n) std::memcpy(out, m_p, n);
        m_p += n;
        m_left -= n;
        return true;
    }
    bool DWord(DWORD& v)
    {
        BYTE b[4];
        if (!Bytes(b, 4)) return false;
        v = (DWORD)b[0] | (DWORD)b[1] << 8 | (DWORD)b[2] << 16 | (DWORD)b[3] << 24;
        return true;
    }
    bool Clsid(CLSID& id)
    {
        DWORD d2d3 = 0;
        if (!DWord(id.Data1) || !DWord(d2d3) || !Bytes(id.Data4, 8)) return false;
        id.Data2 = (WORD)d2d3;
        id.Data3 = (WORD)(d2d3 >> 16);
        return true;
    }
    // A length and that many bytes; the length is checked against what is left before any
    // memory is taken for it.
    bool Counted(std::vector<BYTE>& out)
    {
        DWORD n = 0;
        if (!DWord(n) || n > m_left) return m_ok = false;
        out.assign(m_p, m_p + n);
        m_p += n;
        m_left -= n;
        return true;
    }
    // A byte count that must fit in what is left.
    bool Fits(SIZE_T n) const { return m_ok && n <= m_left; }
    SIZE_T Left() const { return m_left; }
    const BYTE* At() const { return m_p; }
    void Skip(SIZE_T n)
    {
        m_p += n;
        m_left -= n;
    }

private:
    const BYTE* m_p;
    SIZE_T m_left;
    bool m_ok = true;
};
} // namespace ole
