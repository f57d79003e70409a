#pragma once
// A cursor over a byte buffer that reads big-endian integers, tags and strings: the TrueType
// table readers parse font files with it. Font files come from the system and from documents,
// so they are outside input: every read, skip or address beyond the buffer raises the memory
// exception (zApiThrowMemoryException) and leaves the cursor where it was, and the font code
// turns that into a refused font.
#include <wintypes.h>
#include "base/znocopy.h"

class zwstr;

namespace eg_pdf
{
class pdfReadStream
{
public:
    // An owned buffer must come from malloc: the reader frees it with free().
    pdfReadStream(const void* data, int length, int owns);
    virtual ~pdfReadStream();
    Z_NO_COPY(pdfReadStream);

    int GetLength() const { return m_nLength; }
    int GetPosition() const { return m_nPosition; }

    WORD ReadUInt16();
    DWORD ReadUInt32();
    // TrueType date fields.
    UINT64 ReadUInt64();
    // Nothing when n is 0.
    void Read(void* dst, int n);
    // Four bytes as code units: a table tag such as "glyf".
    void ReadTag(zwstr& out);
    // n bytes, each byte value one code unit.
    void ReadChars(zwstr& out, int n);
    // n bytes at an absolute offset, from the platform's ANSI code page; the cursor stays.
    void ReadAnsiAt(zwstr& out, int offset, int n);
    // count big-endian 16-bit units at an absolute offset, each cut to its low byte (ASCII
    // names stored as UTF-16BE read correctly); the cursor stays.
    void ReadUnicodeAt(zwstr& out, int offset, int count);
    void Skip(int n);
    // The address of the byte at an absolute offset inside the buffer.
    const BYTE* PointerAt(int offset) const;

private:
    // Raises unless the n bytes from offset lie inside the buffer.
    void Check(INT64 offset, INT64 n) const;

    int m_bOwnsData;
    const BYTE* m_pData;
    int m_nLength;
    int m_nPosition;
};
} // namespace eg_pdf
