// Streams over global memory blocks. Clones share the block through one shared record, each
// with its own position; the block is freed with the record when the stream was made to
// delete it. Every access locks the block for the copy only, so the block may move between
// calls as movable blocks do.
#include "platform/ole/include/comobject.h"
#include "platform/ole/src/ole_comparts.h"
#include "platform/ole/include/ole2.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ole
{
namespace
{

// Positions and sizes stay far below what a block can hold, so arithmetic on them never wraps.
const ULONGLONG kMaxSize = 0x7FFFFFFFFFFFull;

struct GlobalBytes
{
    // The size is taken from GlobalSize once, and a block may be larger than its allocator was
    // asked for. A stream over a caller's block therefore starts with that whole size as its
    // length.
    GlobalBytes(HGLOBAL h, BOOL deleteOnRelease) : global(h), size(GlobalSize(h)), owned(deleteOnRelease) {}
    // Runs when the last stream sharing the record lets go. With owned FALSE the handle outlives
    // the streams and stays the caller's to free.
    ~GlobalBytes()
    {
        if (owned) GlobalFree(global);
    }
    // A copy would hold the same handle and free it a second time, so streams share one record
    // through shared_ptr instead.
    GlobalBytes(const GlobalBytes&) = delete;
    GlobalBytes& operator=(const GlobalBytes&) = delete;

    // Grows or shrinks the block for all streams on it. On failure the block and the recorded size
    // both stay as they were, since size changes only after the reallocation succeeded.
    HRESULT Resize(ULONGLONG bytes)
    {
        if (bytes == size) return S_OK;
        if (bytes > kMaxSize) return STG_E_MEDIUMFULL;
        // Without GMEM_MOVEABLE the handle stays the same: the caller's handle remains valid.
        if (!GlobalReAlloc(global, (SIZE_T)bytes, 0)) return STG_E_MEDIUMFULL;
        size = bytes;
        return S_OK;
    }

    HGLOBAL global;
    // The streams' length in bytes. Reads, end-relative seeks and Stat go by this value and never
    // ask the block again.
    ULONGLONG size;
    BOOL owned;
};

// Memory streams support no region locks.
class GlobalStream final : public ole::WithoutRegionLocks<ComObject<IStream>>
{
public:
    GlobalStream(std::shared_ptr<GlobalBytes> bytes, ULONGLONG position)
        : m_bytes(std::move(bytes)), m_position(position)
    {
    }

    HGLOBAL Global() const { return m_bytes->global; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return ole::QueryOne<IStream>(this, iid, object, {&IID_ISequentialStream, &IID_IStream});
    }

    // Reads up to the end and reports a short count as success. With size 10 and position 8, a
    // request for 5 bytes copies 2, sets *read to 2 and returns S_OK; the next call gives 0 bytes,
    // also with S_OK.
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG bytes, ULONG* read) override
    {
        if (read) *read = 0;
        if (!buffer) return STG_E_INVALIDPOINTER;
        // The position may lie past the end after a seek or after another stream shrank the block.
        // Without the comparison the unsigned subtraction would wrap to a huge count.
        ULONGLONG available = m_position < m_bytes->size ? m_bytes->size - m_position : 0;
        ULONG n = (ULONG)std::min<ULONGLONG>(bytes, available);
        if (n)
        {
            const BYTE* data = static_cast<const BYTE*>(GlobalLock(m_bytes->global));
            if (!data) return STG_E_INVALIDPOINTER;
            std::memcpy(buffer, data + m_position, n);
            GlobalUnlock(m_bytes->global);
            m_position += n;
        }
        if (read) *read = n;
        return S_OK;
    }

    // Grows the block before copying if the write ends past its size. Position and *written change
    // only after the copy, so a failed call leaves the position where it was.
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG bytes, ULONG* written) override
    {
        if (written) *written = 0;
        if (!buffer) return STG_E_INVALIDPOINTER;
        // Leaves before the growth check, so an empty write past the end does not lengthen the
        // stream.
        if (bytes == 0) return S_OK;
        ULONGLONG end = m_position + bytes;
        if (end > m_bytes->size)
        {
            HRESULT hr = m_bytes->Resize(end);
            if (FAILED(hr)) return hr;
        }
        BYTE* data = static_cast<BYTE*>(GlobalLock(m_bytes->global));
        if (!data) return STG_E_INVALIDPOINTER;
        std::memcpy(data + m_position, buffer, bytes);
        GlobalUnlock(m_bytes->global);
        m_position = end;
        if (written) *written = bytes;
        return S_OK;
    }

    // With size 10, moving -4 from the end gives position 6, while -11 is refused because 11
    // exceeds the base of 10.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        LONGLONG base;
        switch (origin)
        {
        case STREAM_SEEK_SET:
            base = 0;
            break;
        case STREAM_SEEK_CUR:
            base = (LONGLONG)m_position;
            break;
        case STREAM_SEEK_END:
            base = (LONGLONG)m_bytes->size;
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        // Before the start or beyond any possible size fails and leaves the position alone;
        // past the end is allowed (a write there grows the stream).
        if ((move.QuadPart < 0 && -move.QuadPart > base) ||
            (move.QuadPart > 0 && (ULONGLONG)move.QuadPart > kMaxSize - (ULONGLONG)base))
            return STG_E_INVALIDFUNCTION;
        m_position = (ULONGLONG)(base + move.QuadPart);
        if (position) position->QuadPart = m_position;
        return S_OK;
    }

    // Positions are not adjusted: a stream left past the new end reads 0 bytes until it seeks back
    // or the block grows again.
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override { return m_bytes->Resize(size.QuadPart); }

    // Copies from the current position through a local buffer and advances it. A count of 20000
    // with enough data takes two rounds, 16384 and 3616 bytes; a count beyond the end simply stops
    // there with S_OK.
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER bytes, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override
    {
        if (read) read->QuadPart = 0;
        if (written) written->QuadPart = 0;
        if (!target) return STG_E_INVALIDPOINTER;
        ULONGLONG total = 0, done = 0;
        BYTE chunk[16384];
        while (total < bytes.QuadPart)
        {
            ULONG want = (ULONG)std::min<ULONGLONG>(sizeof(chunk), bytes.QuadPart - total);
            ULONG got = 0, put = 0;
            HRESULT hr = Read(chunk, want, &got);
            if (FAILED(hr)) return hr;
            if (got == 0) break;
            total += got;
            // Read has unlocked the block by now, so the target may be a clone that has to resize
            // the same block.
            hr = target->Write(chunk, got, &put);
            done += put;
            // Both totals are stored before the result is tested, so a caller sees how far a
            // failed copy came.
            if (read) read->QuadPart = total;
            if (written) written->QuadPart = done;
            if (FAILED(hr)) return hr;
        }
        return S_OK;
    }

    // Writes go straight into the block, so there is nothing to flush here and nothing for Revert
    // to take back.
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }

    // Both accepted flags give the same answer: the name stays null from the memset, so the caller
    // has no string to free.
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override
    {
        if (!stat) return STG_E_INVALIDPOINTER;
        if (flags != STATFLAG_DEFAULT && flags != STATFLAG_NONAME) return STG_E_INVALIDFLAG;
        std::memset(stat, 0, sizeof(*stat));
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = m_bytes->size;
        stat->grfMode = STGM_READWRITE;
        return S_OK;
    }

    // The clone starts at this stream's position and moves on its own afterwards, but bytes and
    // size are common: a write through one is read by the other.
    HRESULT STDMETHODCALLTYPE Clone(IStream** stream) override
    {
        if (!stream) return STG_E_INVALIDPOINTER;
        *stream = new GlobalStream(m_bytes, m_position);
        return S_OK;
    }

private:
    // Private, so a stream cannot live on the stack or be deleted from outside; its end comes
    // through the reference count.
    ~GlobalStream() override = default;

    std::shared_ptr<GlobalBytes> m_bytes;
    ULONGLONG m_position;
};

} // namespace
} // namespace ole

// A null handle asks for a new empty block, which grows with the first write. If deleteOnRelease
// is FALSE in that case, the caller has to fetch the handle with GetHGlobalFromStream and free it.
HRESULT WINAPI CreateStreamOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, LPSTREAM* stream)
{
    if (!stream) return E_INVALIDARG;
    *stream = nullptr;
    if (!global)
    {
        global = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD | GMEM_SHARE, 0);
        if (!global) return E_OUTOFMEMORY;
    }
    else if (GlobalFlags(global) == GMEM_INVALID_HANDLE)
    {
        return E_INVALIDARG;
    }
    *stream = new ole::GlobalStream(std::make_shared<ole::GlobalBytes>(global, deleteOnRelease), 0);
    return S_OK;
}

// The cast recognises the streams made above; another IStream implementation or a null stream
// gives E_INVALIDARG. The handle is lent, not handed over: a stream made to delete its block still
// frees it.
HRESULT WINAPI GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* global)
{
    if (!global) return E_INVALIDARG;
    *global = nullptr;
    auto* memory = dynamic_cast<ole::GlobalStream*>(stream);
    if (!memory) return E_INVALIDARG;
    *global = memory->Global();
    return S_OK;
}
