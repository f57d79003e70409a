// Byte stores: the abstract store, the heap block and the shared block.
#include "base/zmemory.h"
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zsystem.h"

// Lengths are reported as LONG, so no block grows past 2 GB.
static const DWORD kMaxBlock = 0x7FFFFFFFu;

// Where a seek lands in a block of the length: from its start (origin 0), from the position (1)
// or back from its end (2); -1 for another origin or a place outside the block.
static INT64 SeekTarget(LONG position, DWORD length, LONG offset, z_seek origin)
{
    INT64 target;
    switch (origin)
    {
    case 0:
        target = offset;
        break;
    case 1:
        target = (INT64)position + offset;
        break;
    case 2:
        target = (INT64)length - offset;
        break;
    default:
        return -1;
    }
    return target < 0 || target > (INT64)length ? -1 : target;
}

zMemory* zBaseBuffer::MakeSharedMemory()
{
    LONG length = GetLength();
    LONG position = GetPosition();
    if (position < 0 || length <= position) return nullptr;
    DWORD count = (DWORD)(length - position);
    // One byte more than held, so that the block can end text with a terminator.
    auto* data = (unsigned char*)malloc((size_t)count + 1);
    if (!data) zApiThrowMemoryException();
    if (!Read(data, count))
    {
        free(data);
        return nullptr;
    }
    return new zMemory(data, count, 4096);
}

// ---------------------------------------------------------------- zMemory

zMemory::zMemory(unsigned growStep)
    : m_nGrowStep(growStep), m_pData(nullptr), m_nLength(0), m_nCapacity(0), m_nPosition(0), m_nRef(0)
{
}

zMemory::zMemory(unsigned char* data, unsigned length, unsigned growStep)
    : m_nGrowStep(growStep), m_pData(data), m_nLength(data ? length : 0), m_nCapacity(data ? length : 0),
      m_nPosition(0), m_nRef(0)
{
}

zMemory::zMemory(tagBYTEDATA& data, unsigned growStep) : zMemory(data.data, data.length, growStep) {}

zMemory::zMemory(const zMemory& other) : zMemory(256u)
{
    CopyFrom(other);
}

zMemory::zMemory(zMemory&& other) noexcept
    : m_nGrowStep(other.m_nGrowStep), m_pData(other.m_pData), m_nLength((other.Settle(), other.m_nLength)),
      m_nCapacity(other.m_nCapacity), m_nPosition(0), m_nRef(0)
{
    other.m_pData = nullptr;
    other.m_nLength = other.m_nCapacity = 0;
    other.m_nPosition = 0;
}

zMemory& zMemory::operator=(const zMemory& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

zMemory::~zMemory()
{
    // The stream keeps working through the ordinary calls, as it would without a window.
    if (m_pWindow) m_pWindow->DropWindow();
    free(m_pData);
}

void zMemory::SettleWindow() const
{
    zStream* stream = m_pWindow;
    m_pWindow = nullptr;
    const DWORD at = (DWORD)(stream->m_pCur - m_pData);
    m_nPosition = (LONG)at;
    if (at > m_nLength) m_nLength = at;
    stream->m_pCur = stream->m_pReadEnd = stream->m_pWriteEnd = nullptr;
}

void zMemory::LendWindow(zStream* stream)
{
    Settle();
    // A position past the length neither reads nor writes; the ordinary calls refuse it.
    if (!stream || !m_pData || m_nPosition < 0 || (DWORD)m_nPosition > m_nLength) return;
    m_pWindow = stream;
    stream->m_pCur = m_pData + m_nPosition;
    stream->m_pReadEnd = m_pData + m_nLength;
    stream->m_pWriteEnd = m_pData + m_nCapacity;
}

void zMemory::Reserve(DWORD needed, DWORD slack)
{
    if (needed <= m_nCapacity && m_pData) return;
    if (needed > kMaxBlock) zApiThrowMemoryException();
    DWORD size = needed + std::min<DWORD>(slack, kMaxBlock - needed);
    if (size == 0) size = 1;
    auto* p = (unsigned char*)realloc(m_pData, size);
    if (!p) zApiThrowMemoryException();
    m_pData = p;
    m_nCapacity = size;
}

int zMemory::Seek(LONG offset, z_seek origin)
{
    Settle();
    const INT64 target = SeekTarget(m_nPosition, m_nLength, offset, origin);
    if (target < 0) return 0;
    m_nPosition = (LONG)target;
    return 1;
}

int zMemory::Read(void* data, unsigned count)
{
    Settle();
    if (count == 0 || !data || m_nPosition < 0 || (DWORD)m_nPosition > m_nLength ||
        count > m_nLength - (DWORD)m_nPosition)
        return 0;
    memcpy(data, m_pData + m_nPosition, count);
    m_nPosition += (LONG)count;
    return 1;
}

int zMemory::Write(const void* data, unsigned count)
{
    unsigned char* p = AllocWrite(count);
    if (!p) return 0;
    if (count) memcpy(p, data, count);
    return 1;
}

unsigned char* zMemory::AllocWrite(unsigned count)
{
    Settle();
    if (m_nPosition < 0 || (DWORD)m_nPosition > m_nLength) return nullptr;
    DWORD pos = (DWORD)m_nPosition;
    if (count > kMaxBlock - pos) zApiThrowMemoryException();
    DWORD end = pos + count;
    // Appending grows by half the block once that exceeds the step, so that a long stream is
    // copied a few times instead of once per step.
    if (end > m_nCapacity || !m_pData) Reserve(end, std::max<DWORD>(m_nGrowStep, m_nCapacity / 2));
    m_nPosition = (LONG)end;
    if (end > m_nLength) m_nLength = end;
    return m_pData + pos;
}

int zMemory::WriteString(const WCHAR* text)
{
    if (!text) return Write(nullptr, 0);
    const size_t n = u16len(text);
    if (n > kMaxBlock / 2) zApiThrowMemoryException();
    return Write(text, (unsigned)(n * sizeof(WCHAR)));
}

int zMemory::WriteChar(WCHAR ch)
{
    return Write(&ch, sizeof ch);
}

int zMemory::Insert(unsigned offset, void* data, unsigned count)
{
    Settle();
    if (offset > m_nLength) return 0;
    // A source inside the block would move under the copy.
    if (m_pData && data >= (void*)m_pData && data < (void*)(m_pData + m_nCapacity)) return 0;
    if (offset == m_nLength)
    {
        LONG saved = m_nPosition;
        m_nPosition = (LONG)offset;
        int r = Write(data, count);
        m_nPosition = saved;
        return r;
    }
    if (count > kMaxBlock - m_nLength) zApiThrowMemoryException();
    DWORD newLength = m_nLength + count;
    if (newLength > m_nCapacity) Reserve(newLength, m_nGrowStep);
    memmove(m_pData + offset + count, m_pData + offset, m_nLength - offset);
    if (count) memcpy(m_pData + offset, data, count);
    m_nLength = newLength;
    return 1;
}

unsigned char* zMemory::GetBuffer(unsigned n)
{
    Settle();
    if (n == 0) return m_pData;
    if (n > m_nCapacity || !m_pData) Reserve(n, 0);
    m_nLength = n;
    return m_pData;
}

void zMemory::SetSize(unsigned n)
{
    Settle();
    if (n == 0)
    {
        m_nLength = 0;
        m_nPosition = 0;
        return;
    }
    if (n > m_nCapacity || !m_pData) Reserve(n, m_nGrowStep);
    if (n > m_nLength) memset(m_pData + m_nLength, 0, n - m_nLength);
    if (m_nPosition > (LONG)n) m_nPosition = (LONG)n;
    m_nLength = n;
}

LONG zMemory::Realloc(unsigned n)
{
    Settle();
    if (n == m_nLength) return (LONG)n;
    if (n > m_nCapacity) Reserve(n, 0);
    m_nLength = n;
    return (LONG)n;
}

void zMemory::Zero()
{
    Settle();
    if (m_pData && m_nLength) memset(m_pData, 0, m_nLength);
}

void zMemory::Clear()
{
    Settle();
    free(m_pData);
    m_pData = nullptr;
    m_nLength = m_nCapacity = 0;
}

int zMemory::IsEqual(const zMemory* other) const
{
    Settle();
    if (other) other->Settle();
    if (!other || other->m_nLength != m_nLength) return 0;
    return m_nLength == 0 || memcmp(m_pData, other->m_pData, m_nLength) == 0;
}

int zMemory::Attach(unsigned char* data, unsigned length)
{
    Settle();
    if (!data) return 0;
    if (data != m_pData) free(m_pData);
    m_pData = data;
    m_nLength = m_nCapacity = length;
    return 1;
}

unsigned char* zMemory::Detach()
{
    Settle();
    unsigned char* p = m_pData;
    m_pData = nullptr;
    m_nLength = m_nCapacity = 0;
    m_nPosition = 0;
    return p;
}

void zMemory::CopyFrom(const void* data, unsigned length)
{
    Settle();
    if (!data || length == 0)
    {
        m_nLength = 0;
        return;
    }
    if (length > kMaxBlock) zApiThrowMemoryException();
    if (length > m_nCapacity || !m_pData)
    {
        auto* p = (unsigned char*)malloc(length);
        if (!p) zApiThrowMemoryException();
        free(m_pData);
        m_pData = p;
        m_nCapacity = length;
    }
    memmove(m_pData, data, length);
    m_nLength = length;
}

void zMemory::CopyFrom(const zMemory& other)
{
    other.Settle();
    if (&other != this) CopyFrom(other.m_pData, other.m_nLength);
}

void zMemory::TransferFrom(zMemory* other)
{
    Clear();
    if (!other || other == this) return;
    other->Settle();
    DWORD length = other->m_nLength;
    m_pData = other->Detach();
    m_nLength = m_nCapacity = m_pData ? length : 0;
}

void zMemory::Release()
{
    if (m_nRef > 0 && --m_nRef == 0) delete this;
}

void zMemory::Serialize(zArchive& ar)
{
    Settle();
    if (ar.IsStoring())
    {
        if (m_nLength <= 0x7FFF)
            ar.WriteWord((WORD)m_nLength);
        else
        {
            ar.WriteWord(0xFFFF);
            ar.WriteDWord(m_nLength);
        }
        if (m_nLength)
            if (ar.Write(m_pData, m_nLength) != (LONG)m_nLength) zApiThrowMemoryException();
        return;
    }
    WORD w = ar.ReadWord();
    DWORD length = w == 0xFFFF ? ar.ReadDWord() : w;
    // The stored length is outside input: it must fit in what the archive still holds.
    LONG available = (LONG)ar.GetBufferSize() - ar.GetPosition();
    if (length > kMaxBlock || (INT64)length > (INT64)available) zApiThrowMemoryException();
    unsigned char* p = nullptr;
    if (length)
    {
        p = (unsigned char*)malloc(length);
        if (!p) zApiThrowMemoryException();
        if (ar.Read(p, length) != (LONG)length)
        {
            free(p);
            zApiThrowMemoryException();
        }
    }
    free(m_pData);
    m_pData = p;
    m_nLength = m_nCapacity = length;
    if ((DWORD)m_nPosition > m_nLength) m_nPosition = (LONG)m_nLength;
}

// ---------------------------------------------------------------- zSharedMemory

zSharedMemory::zSharedMemory(unsigned growStep)
    : m_nGrowStep(growStep), m_hGlobal(nullptr), m_nLength(0), m_nCapacity(0), m_nPosition(0),
      m_pLocked(nullptr)
{
}

zSharedMemory::zSharedMemory(void* handle) : zSharedMemory(256u)
{
    Attach(handle);
}

zSharedMemory::zSharedMemory(void* data, unsigned length) : zSharedMemory(256u)
{
    if (length == 0) return;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, length);
    if (!h) return;
    if (data)
    {
        void* p = GlobalLock(h);
        if (!p)
        {
            GlobalFree(h);
            return;
        }
        memcpy(p, data, length);
        GlobalUnlock(h);
    }
    m_hGlobal = h;
    m_nCapacity = length;
}

zSharedMemory::~zSharedMemory()
{
    Unlock();
    if (m_hGlobal) GlobalFree(m_hGlobal);
}

zSharedMemory* zSharedMemory::CopyFrom(void* handle)
{
    if (!handle) return nullptr;
    SIZE_T size = GlobalSize(handle);
    if (size > kMaxBlock) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return nullptr;
    void* to = GlobalLock(copy);
    void* from = GlobalLock(handle);
    if (!to || !from)
    {
        if (to) GlobalUnlock(copy);
        if (from) GlobalUnlock(handle);
        GlobalFree(copy);
        return nullptr;
    }
    memcpy(to, from, size);
    GlobalUnlock(handle);
    GlobalUnlock(copy);
    return new zSharedMemory(copy);
}

LONG zSharedMemory::GetLength() const
{
    if (m_pLocked) return (LONG)m_nLength;
    if (!m_hGlobal) return 0;
    SIZE_T size = GlobalSize(m_hGlobal);
    return (LONG)std::min<SIZE_T>(size, kMaxBlock);
}

int zSharedMemory::Seek(LONG offset, z_seek origin)
{
    const INT64 target = SeekTarget(m_nPosition, (DWORD)GetLength(), offset, origin);
    if (target < 0) return 0;
    m_nPosition = (LONG)target;
    return 1;
}

void* zSharedMemory::Lock()
{
    if (m_pLocked) return m_pLocked;
    if (!m_hGlobal) return nullptr;
    SIZE_T size = GlobalSize(m_hGlobal);
    m_nLength = (DWORD)std::min<SIZE_T>(size, kMaxBlock);
    if (m_nLength == 0) return nullptr;
    m_pLocked = (unsigned char*)GlobalLock(m_hGlobal);
    return m_pLocked;
}

int zSharedMemory::Unlock()
{
    if (m_pLocked)
    {
        GlobalUnlock(m_hGlobal);
        m_pLocked = nullptr;
    }
    return 1;
}

int zSharedMemory::Read(void* data, unsigned count)
{
    if (!m_pLocked && !Lock()) return 0;
    if (count == 0 || !data || m_nPosition < 0 || (DWORD)m_nPosition > m_nLength ||
        count > m_nLength - (DWORD)m_nPosition)
        return 0;
    memcpy(data, m_pLocked + m_nPosition, count);
    m_nPosition += (LONG)count;
    return 1;
}

int zSharedMemory::Write(const void* data, unsigned count)
{
    if (m_nPosition < 0 || (DWORD)m_nPosition > m_nLength) return 0;
    DWORD pos = (DWORD)m_nPosition;
    if (count > kMaxBlock - pos) return 0;
    DWORD end = pos + count;
    if (end > m_nCapacity || !m_hGlobal)
    {
        DWORD capacity = end + std::min<DWORD>(m_nGrowStep, kMaxBlock - end);
        if (capacity == 0) capacity = 1;
        Unlock();
        HGLOBAL h = m_hGlobal ? GlobalReAlloc(m_hGlobal, capacity, GMEM_MOVEABLE)
                              : GlobalAlloc(GMEM_MOVEABLE, capacity);
        if (!h)
        {
            // The old handle (if any) stays valid and owned; only this growth failed.
            m_nCapacity = m_nLength = 0;
            return 0;
        }
        m_hGlobal = h;
        m_nCapacity = capacity;
    }
    if (!m_pLocked)
    {
        DWORD length = m_nLength;
        m_pLocked = (unsigned char*)GlobalLock(m_hGlobal);
        m_nLength = length;
    }
    if (!m_pLocked) return 0;
    if (count) memcpy(m_pLocked + pos, data, count);
    m_nPosition = (LONG)end;
    if (end > m_nLength) m_nLength = end;
    return 1;
}

int zSharedMemory::Attach(void* handle)
{
    Unlock();
    if (m_hGlobal && m_hGlobal != handle) GlobalFree(m_hGlobal);
    m_hGlobal = handle;
    m_nLength = 0;
    m_nCapacity = handle ? (DWORD)std::min<SIZE_T>(GlobalSize(handle), kMaxBlock) : 0;
    m_nPosition = 0;
    return handle != nullptr;
}

void* zSharedMemory::Detach()
{
    Unlock();
    HGLOBAL h = m_hGlobal;
    m_hGlobal = nullptr;
    m_nLength = m_nCapacity = 0;
    m_nPosition = 0;
    return h;
}

// ---------------------------------------------------------------- zBuffer

zBuffer::zBuffer(int length) : m_pData(length > 0 ? new unsigned char[length] : nullptr), m_nLength(length) {}

zBuffer::zBuffer(const unsigned char* data, int length) : m_pData(nullptr), m_nLength(length)
{
    if (length > 0)
    {
        m_pData = new unsigned char[length];
        if (data)
            memcpy(m_pData, data, length);
        else
            memset(m_pData, 0, length);
    }
}

zBuffer::~zBuffer()
{
    delete[] m_pData;
}

void zBuffer::Write(const void* data)
{
    if (m_pData && data && m_nLength > 0) memcpy(m_pData, data, m_nLength);
}

void zBuffer::Attach(unsigned char* data, int length)
{
    if (data != m_pData) delete[] m_pData;
    m_pData = data;
    m_nLength = length;
}

unsigned char* zBuffer::detach()
{
    unsigned char* p = m_pData;
    m_pData = nullptr;
    return p;
}
