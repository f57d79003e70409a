// Compound files held in memory, opened for reading: lock bytes over a global block, and the
// file's streams and storages copied into a memory storage through libgsf's reader of the format.
// The bytes come from outside: the copy is bounded by the file's own size and its nesting depth.
#include "platform/ole/include/comobject.h"
#include "platform/ole/include/ole2.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ole
{
namespace
{
const int kCompoundMaxDepth = 32;
const size_t kCompoundMaxName = 31;
// Files larger than this are not opened in memory.
const ULONGLONG kCompoundMaxBytes = 256ull << 20;
const size_t kCompoundChunk = 64 * 1024;

class GlobalLockBytes final : public ComObject<ILockBytes>
{
public:
    GlobalLockBytes(HGLOBAL global, BOOL owned) : m_global(global), m_owned(owned) {}
    ~GlobalLockBytes() override
    {
        if (m_owned) GlobalFree(m_global);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ILockBytes))
        {
            *object = static_cast<ILockBytes*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG bytes, ULONG* read) override
    {
        if (read) *read = 0;
        if (!buffer && bytes) return STG_E_INVALIDPOINTER;
        const ULONGLONG size = GlobalSize(m_global);
        if (offset.QuadPart >= size || !bytes) return S_OK;
        const ULONG n = (ULONG)std::min<ULONGLONG>(bytes, size - offset.QuadPart);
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
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override
    {
        if (!stat) return STG_E_INVALIDPOINTER;
        *stat = STATSTG{};
        stat->type = STGTY_LOCKBYTES;
        stat->cbSize.QuadPart = GlobalSize(m_global);
        return S_OK;
    }

private:
    HGLOBAL m_global;
    BOOL m_owned;
};

std::u16string NameOf(const char* utf8)
{
    std::u16string out;
    if (!utf8) return out;
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 1) return out;
    out.resize((size_t)n);
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, reinterpret_cast<LPWSTR>(&out[0]), n);
    out.resize((size_t)n - 1);
    return out;
}

// Copies a reader's elements into the storage; false stops the opening.
class CompoundCopy
{
public:
    explicit CompoundCopy(ULONGLONG budget) : m_budget(budget) {}

    bool Storage(GsfInfile* from, IStorage* to, int depth)
    {
        if (depth > kCompoundMaxDepth) return false;
        const int count = gsf_infile_num_children(from);
        for (int i = 0; i < count; i++)
        {
            GsfInput* child = gsf_infile_child_by_index(from, i);
            if (!child) return false;
            const bool ok = Element(child, to, depth);
            g_object_unref(child);
            if (!ok) return false;
        }
        return true;
    }

private:
    bool Element(GsfInput* child, IStorage* to, int depth)
    {
        const std::u16string name = NameOf(gsf_input_name(child));
        // Names the memory storage cannot hold are left out; the rest still opens.
        if (name.empty() || name.size() > kCompoundMaxName) return true;
        const LPCWSTR wname = reinterpret_cast<LPCWSTR>(name.c_str());
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0)
        {
            IStorage* sub = nullptr;
            if (FAILED(to->CreateStorage(wname, STGM_CREATE | STGM_READWRITE, 0, 0, &sub))) return true;
            const bool ok = Storage(GSF_INFILE(child), sub, depth + 1);
            sub->Release();
            return ok;
        }
        IStream* stream = nullptr;
        if (FAILED(to->CreateStream(wname, STGM_CREATE | STGM_READWRITE, 0, 0, &stream))) return true;
        const bool ok = Bytes(child, stream);
        stream->Release();
        return ok;
    }

    // The bytes the reader gives, never more than the file holds in all.
    bool Bytes(GsfInput* from, IStream* to)
    {
        std::vector<BYTE> chunk(kCompoundChunk);
        gsf_off_t left = gsf_input_size(from);
        if (left < 0 || (ULONGLONG)left > m_budget) return false;
        m_budget -= (ULONGLONG)left;
        while (left > 0)
        {
            const size_t n = (size_t)std::min<gsf_off_t>(left, (gsf_off_t)chunk.size());
            if (!gsf_input_read(from, n, chunk.data())) return false;
            ULONG written = 0;
            if (FAILED(to->Write(chunk.data(), (ULONG)n, &written)) || written != n) return false;
            left -= (gsf_off_t)n;
        }
        return true;
    }

    ULONGLONG m_budget;
};
} // namespace
} // namespace ole

HRESULT WINAPI CreateILockBytesOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, ILockBytes** bytes)
{
    if (!bytes) return E_INVALIDARG;
    *bytes = nullptr;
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
    if (!size || size > ole::kCompoundMaxBytes) return STG_E_INVALIDHEADER;
    std::vector<BYTE> data((size_t)size);
    ULONG read = 0;
    ULARGE_INTEGER at{};
    if (FAILED(bytes->ReadAt(at, data.data(), (ULONG)size, &read)) || read != size) return STG_E_INVALIDHEADER;

    GsfInput* input = gsf_input_memory_new(data.data(), (gsf_off_t)size, FALSE);
    if (!input) return STG_E_INSUFFICIENTMEMORY;
    GError* error = nullptr;
    GsfInfile* file = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    if (error) g_error_free(error);
    if (!file) return STG_E_INVALIDHEADER;
    IStorage* copy = nullptr;
    HRESULT hr = PlatformCreateMemoryStorage(&copy);
    if (SUCCEEDED(hr))
    {
        ole::CompoundCopy walk(size);
        if (!walk.Storage(file, copy, 0))
        {
            copy->Release();
            copy = nullptr;
            hr = STG_E_INVALIDHEADER;
        }
    }
    g_object_unref(file);
    *storage = copy;
    return hr;
}
