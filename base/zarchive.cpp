// zStream and zArchive: scalars, strings and objects over a byte store.
#include "base/zarchive.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>
#include <unistd.h>
#include "base/zstring.h"
#include "base/zsystem.h"
#include "winsave.h"

// Moves scalars, strings and memory blocks between a program and a byte store as raw little-endian
// bytes. The typed operators first try the window, a stretch of a plain zMemory that the stream
// may touch directly. When it has no room they go through the virtual Write or Read, which must
// deliver the whole count or an exception is raised, and then ask for the window again. zArchive
// forwards those calls to a borrowed store. zFileSerializer has no window, so each scalar reaches
// its Write or Read, and stored bytes replace the file only at Close.
const BYTE zStream::_endline[2] = {0x0D, 0x0A};
const BYTE zStream::_wendline[4] = {0x0D, 0x00, 0x0A, 0x00};

// Copies a few bytes without a call: most stored strings are short names and labels.
static inline void CopyBytes(BYTE* to, const BYTE* from, DWORD n)
{
    if (n > 64)
    {
        memcpy(to, from, n);
        return;
    }
    if (n >= 16)
    {
        for (DWORD i = 0; i + 16 <= n; i += 16)
            __builtin_memcpy(to + i, from + i, 16);
        // The last copy may overlap the loop's, which spares a loop over the tail. For n = 20 the
        // loop copies bytes 0 to 15 and this line bytes 4 to 19. The shorter branches do the same
        // with 8 and 4 bytes, so each needs n to be at least its block size.
        __builtin_memcpy(to + n - 16, from + n - 16, 16);
    }
    else if (n >= 8)
    {
        __builtin_memcpy(to, from, 8);
        __builtin_memcpy(to + n - 8, from + n - 8, 8);
    }
    else if (n >= 4)
    {
        __builtin_memcpy(to, from, 4);
        __builtin_memcpy(to + n - 4, from + n - 4, 4);
    }
    else
        for (DWORD i = 0; i < n; i++)
            to[i] = from[i];
}

// Lengths from this many code units up have no stored form that reads back.
static const int kMaxStoredString = 0x0FFFFFFF;

zStream::zStream(int mode) : m_nMode(mode) {}

// The window is not handed back here; zArchive does that in its own destructor through Close.
zStream::~zStream() = default;

zStream& zStream::operator=(const zStream& other)
{
    if (this == &other) return *this;
    // Must come before m_pDirect changes, because the window belongs to the old store. None is
    // requested from the new store here; the next slow call does that.
    ReturnWindow();
    m_nMode = other.m_nMode;
    m_pDirect = other.m_pDirect;
    return *this;
}

void zStream::PutSlow(const void* data, DWORD count)
{
    // An exception here skips Lend, so a failed write never asks for a window.
    WriteExact(data, count);
    Lend();
}

void zStream::TakeSlow(void* data, DWORD count)
{
    ReadExact(data, count);
    Lend();
}

void zStream::WriteExact(const void* data, DWORD count)
{
    if (count && Write(data, count) != (LONG)count) zApiThrowMemoryException();
}

void zStream::ReadExact(void* data, DWORD count)
{
    if (count && Read(data, count) != (LONG)count) zApiThrowMemoryException();
}

template <class Grow> void zStream::ReadGrowing(DWORD count, Grow grow)
{
    // Over a plain memory block the bytes left are known: refuse at once, then read in one go.
    if (m_pDirect)
    {
        LONG left = m_pDirect->GetLength() - m_pDirect->GetPosition();
        // The sign is tested before the cast: a left of -1 would become 0xFFFFFFFF and let every
        // count through.
        if (left < 0 || count > (DWORD)left) zApiThrowMemoryException();
        BYTE* p = grow(count);
        if (!m_pDirect->Read(p, count)) zApiThrowMemoryException();
        Lend();
        return;
    }
    // Elsewhere the block grows only as the bytes arrive, so that a corrupt length fails on the
    // short read long before the allocation becomes large.
    DWORD done = 0;
    // Steps start at 64 KiB and double up to 64 MiB. A count of 200000 is read as 65536, 131072
    // and 3392 bytes.
    DWORD chunk = 1u << 16;
    while (done < count)
    {
        DWORD step = std::min(count - done, chunk);
        // The pointer is fetched anew in each round, since growing may move the block.
        BYTE* p = grow(done + step);
        ReadExact(p + done, step);
        done += step;
        if (chunk < (1u << 26)) chunk *= 2;
    }
}

void zStream::WriteText(const char* text, int count)
{
    if (!text) return;
    size_t n = count < 0 ? strlen(text) : (size_t)count;
    if (n > 0x7FFFFFFF) zApiThrowMemoryException();
    WriteExact(text, (DWORD)n);
}

void zStream::WriteText(const WCHAR* text, int count)
{
    if (!text) return;
    const size_t n = count < 0 ? u16len(text) : (size_t)count;
    // Twice 0x3FFFFFFF is 0x7FFFFFFE, so the byte count stays positive as the LONG that WriteExact
    // compares with.
    if (n > 0x3FFFFFFF) zApiThrowMemoryException();
    WriteExact(text, (DWORD)(n * sizeof(WCHAR)));
}

void zStream::EndLine(int wide)
{
    if (wide)
        WriteExact(_wendline, sizeof _wendline);
    else
        WriteExact(_endline, sizeof _endline);
}

zStream& zStream::operator<<(const POINT& v)
{
    Put(v.x);
    return Put(v.y);
}

zStream& zStream::operator<<(const SIZE& v)
{
    Put(v.cx);
    return Put(v.cy);
}

zStream& zStream::operator<<(const RECT& v)
{
    Put(v.left);
    Put(v.top);
    Put(v.right);
    return Put(v.bottom);
}

zStream& zStream::operator<<(const tagRECTF& v)
{
    Put(v.left);
    Put(v.top);
    Put(v.right);
    return Put(v.bottom);
}

zStream& zStream::operator>>(POINT& v)
{
    // Filled as a local first: if the data ends between the two values, the exception leaves v as
    // it was. The other compound readers do the same.
    POINT t;
    t.x = Take<LONG>();
    t.y = Take<LONG>();
    v = t;
    return *this;
}

zStream& zStream::operator>>(SIZE& v)
{
    SIZE t;
    t.cx = Take<LONG>();
    t.cy = Take<LONG>();
    v = t;
    return *this;
}

zStream& zStream::operator>>(RECT& v)
{
    RECT t;
    t.left = Take<LONG>();
    t.top = Take<LONG>();
    t.right = Take<LONG>();
    t.bottom = Take<LONG>();
    v = t;
    return *this;
}

zStream& zStream::operator>>(tagRECTF& v)
{
    tagRECTF t;
    t.left = Take<float>();
    t.top = Take<float>();
    t.right = Take<float>();
    t.bottom = Take<float>();
    v = t;
    return *this;
}

// The prefix as bytes: the marker when wide, then the length form. Returns the byte count.
static int EncodeStringLength(BYTE* out, int length, int wide)
{
    // Length 5 with the marker becomes FF FE FF 05, and length 300 (0x012C) becomes FF FE FF FF 2C
    // 01.
    int k = 0;
    if (wide)
    {
        out[k++] = 0xFF;
        out[k++] = 0xFE;
        out[k++] = 0xFF;
    }
    DWORD n = (DWORD)length;
    if (length >= 0 && length < 0xFF)
        out[k++] = (BYTE)n;
    else if (length >= 0 && length < 0xFFFE)
    {
        out[k++] = 0xFF;
        out[k++] = (BYTE)n;
        out[k++] = (BYTE)(n >> 8);
    }
    else
    {
        // Length 0xFFFE must take this form although it fits two bytes: as FF FE FF it would read
        // back as the marker. Negative lengths end up here too.
        out[k++] = 0xFF;
        out[k++] = 0xFF;
        out[k++] = 0xFF;
        out[k++] = (BYTE)n;
        out[k++] = (BYTE)(n >> 8);
        out[k++] = (BYTE)(n >> 16);
        out[k++] = (BYTE)(n >> 24);
    }
    return k;
}

void zStream::WriteStringLength(int length, int wide)
{
    // The longest prefix is three marker bytes, three FF bytes and four length bytes.
    BYTE head[10];
    int k = EncodeStringLength(head, length, wide);
    // Without a window both pointers are null, their difference is 0, and the slow path is taken
    // because k is at least 1.
    if (m_pWriteEnd - m_pCur >= k)
    {
        // Ten bytes at most: a plain copy, whose bounds the compiler can follow.
        memcpy(m_pCur, head, (size_t)k);
        m_pCur += k;
    }
    else
        PutSlow(head, (DWORD)k);
}

int zStream::ReadStringLength(int& wide)
{
    wide = 0;
    BYTE b = Take<BYTE>();
    if (b < 0xFF) return b;
    // An FF byte announces a WORD. FE FF reads as 0xFFFE, the rest of the marker, after which the
    // length form starts afresh; 0xFFFF announces a DWORD. So FF FE FF 05 gives wide = 1 and
    // length 5.
    WORD w = Take<WORD>();
    if (w == 0xFFFE)
    {
        wide = 1;
        b = Take<BYTE>();
        if (b < 0xFF) return b;
        w = Take<WORD>();
    }
    if (w < 0xFFFF) return w;
    DWORD d = Take<DWORD>();
    return d < 0x7FFFFFFF ? (int)d : -1;
}

zStream& zStream::operator<<(const zwstr& text)
{
    int n = text.GetLength();
    // Such a length cannot be read back; storing a cut string would lose text silently.
    if (n < 0 || n >= kMaxStoredString) zApiThrowMemoryException();
    DWORD bytes = (DWORD)n * sizeof(WCHAR);
    // Prefix and code units at once where the window has the room.
    const unsigned head = n < 0xFF ? 4 : n < 0xFFFE ? 6 : 10;
    if (m_pWriteEnd - m_pCur >= (std::ptrdiff_t)head + (std::ptrdiff_t)bytes)
    {
        // head must equal the count EncodeStringLength produces here: three marker bytes plus 1, 3
        // or 7. With 300 units the text starts at offset 6 and the window needs 606 bytes.
        EncodeStringLength(m_pCur, n, 1);
        CopyBytes(m_pCur + head, (const BYTE*)text.GetString(), bytes);
        m_pCur += head + bytes;
        return *this;
    }
    WriteStringLength(n, 1);
    if (bytes) PutSlow(text.GetString(), bytes);
    return *this;
}

zStream& zStream::operator>>(zwstr& text)
{
    // The common short form over a plain memory block: marker and a one-byte length, with all
    // the code units present.
    if (m_pReadEnd - m_pCur >= 4)
    {
        // Only a peek: m_pCur moves once the whole string is known to be present, so falling
        // through lets ReadStringLength start again at the first prefix byte.
        const BYTE* p = m_pCur;
        if (p[0] == 0xFF && p[1] == 0xFE && p[2] == 0xFF && p[3] < 0xFF)
        {
            const unsigned n = p[3];
            if (n == 0)
            {
                m_pCur += 4;
                text.Empty();
                return *this;
            }
            if (m_pReadEnd - m_pCur >= (std::ptrdiff_t)(4 + 2 * n))
            {
                CopyBytes((BYTE*)text.GetBuffer(n), p + 4, 2 * n);
                text.ReleaseBuffer((int)n);
                m_pCur += 4 + 2 * n;
                return *this;
            }
        }
    }
    int wide;
    int n = ReadStringLength(wide);
    if (n < 0) return *this;
    // Tested before the empty case, so even a zero length without the marker is refused.
    if (!wide) zApiThrowMemoryException();
    if (n == 0)
    {
        text.Empty();
        return *this;
    }
    try
    {
        // n is at most 0x7FFFFFFE here, so the byte count reaches at most 0xFFFFFFFC and still
        // fits a DWORD.
        ReadGrowing((DWORD)n * sizeof(WCHAR),
                    [&](DWORD bytes) { return (BYTE*)text.GetBuffer(bytes / sizeof(WCHAR)); });
    }
    catch (...)
    {
        // The buffer holds a part of the bytes over the old text; never leave that behind.
        text.Empty();
        throw;
    }
    text.ReleaseBuffer(n);
    return *this;
}

zStream& zStream::operator<<(zMemory& block)
{
    DWORD n = (DWORD)block.GetLength();
    Put<DWORD>(n);
    if (n > 0) PutSlow(block.GetData(), n);
    return *this;
}

zStream& zStream::operator>>(zMemory& block)
{
    // A stored length of 0x80000000 or more turns negative and, like 0, yields an empty block.
    LONG n = (LONG)Take<DWORD>();
    if (n <= 0)
    {
        block.Clear();
        return *this;
    }
    try
    {
        ReadGrowing((DWORD)n, [&](DWORD bytes) { return (BYTE*)block.GetBuffer(bytes); });
    }
    catch (...)
    {
        block.Clear();
        throw;
    }
    return *this;
}

// ---------------------------------------------------------------- zArchive

zArchive::zArchive(zBaseBuffer* buffer, int mode, int rewind) : zStream(mode), m_pBuffer(buffer)
{
    // No window is requested during construction; the first scalar finds none, takes the slow path
    // and obtains it there.
    if (buffer && rewind) buffer->Seek(0, 0);
    // Only a zMemory itself: a class derived from it may change what Read and Write do.
    if (buffer && typeid(*buffer) == typeid(zMemory)) m_pDirect = static_cast<zMemory*>(buffer);
}

zArchive::~zArchive()
{
    Close();
}

void zArchive::Close()
{
    // Needs m_pDirect, so it comes before the pointers are cleared. Later reads and writes return
    // 0, which the typed operators turn into the exception.
    ReturnWindow();
    m_pBuffer = nullptr;
    m_pDirect = nullptr;
}

LONG zArchive::Write(const void* data, DWORD count)
{
    if (!m_pBuffer || count == 0) return 0;
    // The store reports success as 1, while zStream expects the byte count, so the result is all
    // or nothing.
    return m_pBuffer->Write(data, count) == 1 ? (LONG)count : 0;
}

LONG zArchive::Read(void* data, DWORD count)
{
    if (!m_pBuffer || count == 0) return 0;
    return m_pBuffer->Read(data, count) == 1 ? (LONG)count : 0;
}

int zArchive::Seek(LONG offset, z_seek origin)
{
    return m_pBuffer ? m_pBuffer->Seek(offset, origin) : 0;
}

LONG zArchive::GetPosition() const
{
    return m_pBuffer ? m_pBuffer->GetPosition() : 0;
}

unsigned zArchive::GetBufferSize() const
{
    return m_pBuffer ? (unsigned)m_pBuffer->GetLength() : 0;
}

// ---------------------------------------------------------------- zFileSerializer

zFileSerializer::zFileSerializer(int mode) : zStream(mode), m_nBuffered(0), m_nCapacity(0), m_pBuffer(nullptr)
{
}

zFileSerializer::zFileSerializer(const WCHAR* path, int mode, DWORD bufferSize) : zFileSerializer(mode)
{
    // The result is dropped, so callers learn from IsOpen whether this worked. The delegated
    // constructor has already finished, so the destructor runs if Open throws.
    Open(path, bufferSize);
}

zFileSerializer::~zFileSerializer()
{
    // Destroyed by an exception before its Close: what was written is not a whole file.
    if (m_pSave && std::uncaught_exceptions() > m_nUnwinding) m_pSave.reset();
    // With the save discarded above, this commits nothing. Otherwise a serializer that was never
    // closed explicitly is committed here.
    Close();
    // Close returns early when nothing is open, which leaves the buffer of a failed Open to be
    // freed here.
    free(m_pBuffer);
}

int zFileSerializer::Open(const WCHAR* path, DWORD bufferSize)
{
    if (IsOpen()) Close();
    bufferSize = std::max<DWORD>(bufferSize, 1024);
    free(m_pBuffer);
    m_pBuffer = (BYTE*)malloc(bufferSize);
    if (!m_pBuffer) zApiThrowMemoryException();
    m_nCapacity = bufferSize;
    m_nBuffered = 0;
    if (IsLoading()) return m_file.Open(path, zFile::modeRead, 0);
    auto save = std::make_unique<PlatformAtomicSave>();
    if (!save->Begin((LPCWSTR)path)) return 0;
    m_pSave = std::move(save);
    // Opened while one exception is in flight and destroyed with the count still 1, the save
    // commits; with 2 it is discarded.
    m_nUnwinding = std::uncaught_exceptions();
    return 1;
}

void zFileSerializer::Close()
{
    if (m_pSave)
    {
        // After a failed write the save refuses to commit: the old file stays.
        Flush();
        m_pSave->Commit();
        m_pSave.reset();
    }
    else if (m_file.IsOpen())
        m_file.Close();
    else
        return;
    free(m_pBuffer);
    m_pBuffer = nullptr;
    m_nCapacity = m_nBuffered = 0;
}

// Not virtual: called through a zStream reference, the empty Flush of the base runs instead and
// the bytes stay buffered.
int zFileSerializer::Flush()
{
    if (m_nBuffered == 0) return 1;
    int ok = m_pSave && m_pSave->Write(m_pBuffer, m_nBuffered) ? 1 : 0;
    // Emptied even after a failure; otherwise the loop in Write would find no room, take steps of
    // 0 and never end.
    m_nBuffered = 0;
    return ok;
}

LONG zFileSerializer::Write(const void* data, DWORD count)
{
    if (!IsStoring() || !m_pSave || !m_pBuffer) return 0;
    bool ok = true;
    const BYTE* p = (const BYTE*)data;
    DWORD left = count;
    while (left > 0)
    {
        // A full buffer goes out only when another byte arrives. With 1000 of 1024 bytes used, a
        // write of 100 stores 24, flushes, then stores 76.
        if (m_nBuffered == m_nCapacity && !Flush()) ok = false;
        DWORD step = std::min(left, m_nCapacity - m_nBuffered);
        memcpy(m_pBuffer + m_nBuffered, p, step);
        m_nBuffered += step;
        p += step;
        left -= step;
    }
    return ok ? (LONG)count : 0;
}

LONG zFileSerializer::Read(void* data, DWORD count)
{
    if (!IsLoading() || !m_file.IsOpen()) return 0;
    return m_file.Read(data, count) == 1 ? (LONG)count : 0;
}

LONG zFileSerializer::Seek(LONG offset, z_seek origin)
{
    if (!m_pSave) return m_file.Seek(offset, origin);
    // Buffered bytes belong at the old position, so they must go out before the descriptor moves.
    if (!Flush() || m_pSave->Descriptor() < 0) return 0;
    const int whence = origin == 0 ? SEEK_SET : origin == 2 ? SEEK_END : SEEK_CUR;
    return lseek(m_pSave->Descriptor(), offset, whence) >= 0 ? 1 : 0;
}

LONG zFileSerializer::GetPosition()
{
    if (!m_pSave) return m_file.GetPosition();
    const off_t at = m_pSave->Descriptor() < 0 ? -1 : lseek(m_pSave->Descriptor(), 0, SEEK_CUR);
    // Buffered bytes count as written: 4096 in the file and 100 waiting give 4196.
    return at < 0 ? -1 : (LONG)at + (LONG)m_nBuffered;
}
