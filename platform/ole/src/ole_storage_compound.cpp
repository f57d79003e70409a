// Compound files held in memory: lock bytes over a global block, and the file they hold opened
// through the engine's checked reader.
#include "platform/ole/include/comobject.h"
#include "platform/ole/src/ole_comparts.h"
#include "platform/ole/include/ole2.h"

#include "platform/ole/src/ole_compound.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ole
{
namespace
{
// Files larger than this are not opened in memory.
const ULONGLONG kCompoundMaxBytes = 256ull << 20;

// A read-only view of a global block: reads copy out of it, writes and resizing are refused.
class GlobalLockBytes final : public ole::WithoutRegionLocks<ComObject<ILockBytes>>
{
public:
    GlobalLockBytes(HGLOBAL global, BOOL owned) : m_global(global), m_owned(owned) {}
    // A block that is not owned stays the caller's and must outlive this object.
    ~GlobalLockBytes() override
    {
        if (m_owned) GlobalFree(m_global);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return ole::QueryOne<ILockBytes>(this, iid, object, {&IID_ILockBytes});
    }
    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG bytes, ULONG* read) override
    {
        if (read) *read = 0;
        if (!buffer && bytes) return STG_E_INVALIDPOINTER;
        const ULONGLONG size = GlobalSize(m_global);
        // Reading at or past the end succeeds with nothing read. The test also keeps the
        // subtraction below from wrapping.
        if (offset.QuadPart >= size || !bytes) return S_OK;
        // From a 100-byte block, 20 bytes asked for at offset 90 give 10.
        const ULONG n = (ULONG)std::min<ULONGLONG>(bytes, size - offset.QuadPart);
        // A movable block has a fixed address only while it is locked.
        const BYTE* p = static_cast<const BYTE*>(GlobalLock(m_global));
        if (!p) return STG_E_ACCESSDENIED;
        std::memcpy(buffer, p + offset.QuadPart, n);
        GlobalUnlock(m_global);
        if (read) *read = n;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER, const void*, ULONG, ULONG* written) override
    {
        if (written) *written = 0;
        return STG_E_ACCESSDENIED;
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override
    {
        if (!stat) return STG_E_INVALIDPOINTER;
        *stat = STATSTG{};
        stat->type = STGTY_LOCKBYTES;
        // This is the allocated size, which may be larger than what was asked of GlobalAlloc.
        stat->cbSize.QuadPart = GlobalSize(m_global);
        return S_OK;
    }

private:
    HGLOBAL m_global;
    BOOL m_owned;
};

} // namespace
} // namespace ole

HRESULT WINAPI CreateILockBytesOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, ILockBytes** bytes)
{
    if (!bytes) return E_INVALIDARG;
    *bytes = nullptr;
    // A size of zero marks an empty block or a bad handle. On this failure the block stays with
    // the caller, whatever deleteOnRelease says.
    if (!global || !GlobalSize(global)) return E_INVALIDARG;
    *bytes = new ole::GlobalLockBytes(global, deleteOnRelease);
    return S_OK;
}

HRESULT WINAPI StgOpenStorageOnILockBytes(ILockBytes* bytes, IStorage* priority, DWORD, SNB exclude, DWORD,
                                          IStorage** storage)
{
    if (!storage) return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    if (!bytes || priority || exclude) return STG_E_INVALIDPOINTER;
    STATSTG stat;
    if (FAILED(bytes->Stat(&stat, STATFLAG_NONAME))) return STG_E_INVALIDHEADER;
    const ULONGLONG size = stat.cbSize.QuadPart;
    // Checked before memory is taken; the limit of 256 MB also means that the cast of size to
    // ULONG below loses nothing.
    if (!size || size > ole::kCompoundMaxBytes) return STG_E_INVALIDHEADER;
    std::vector<BYTE> data((size_t)size);
    ULONG read = 0;
    ULARGE_INTEGER at{};
    // A short read counts as a failure, so the reader does not see a partly filled buffer.
    if (FAILED(bytes->ReadAt(at, data.data(), (ULONG)size, &read)) || read != size) return STG_E_INVALIDHEADER;

    // The tree gets copies of the bytes, so data can go and later changes do not reach the lock
    // bytes.
    return ole::CompoundOpenInMemory(data.data(), data.size(), storage);
}
