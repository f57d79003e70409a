// Storages in memory: each element is held by one reference (a stream element is a memory
// stream whose clones are handed out, a sub-storage is itself), so a stream or sub-storage the
// caller still holds stays valid after its parent is gone.
#include "platform/ole/include/comobject.h"
#include "platform/ole/src/ole_comparts.h"
#include "platform/ole/include/ole2.h"
#include "platform/ole/src/ole_statenum.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace ole
{
namespace
{
const size_t kMaxElementName = 31;

// Accepts 1 to 31 units without a separator or '!'. The length test runs before each further unit
// is accepted, so a 31-unit name passes, a 32-unit one fails, and the scan stops there however
// long the string is. Null and empty names fail.
bool ValidElementName(LPCWSTR name)
{
    if (!name) return false;
    size_t n = 0;
    for (; name[n]; ++n)
        if (n >= kMaxElementName || name[n] == u'/' || name[n] == u'\\' || name[n] == u':' || name[n] == u'!')
            return false;
    return n > 0;
}

// One element: exactly one of the two is set, held by one reference.
struct StorageElement
{
    IStream* stream = nullptr;
    IStorage* storage = nullptr;

    StorageElement() = default;
    StorageElement(const StorageElement&) = delete;
    StorageElement& operator=(const StorageElement&) = delete;
    // Dropping the map entry is what releases the element. Both pointers are tested because an
    // entry fresh from NewElement has neither set. Copying is deleted since two copies would
    // release the same reference twice.
    ~StorageElement()
    {
        if (stream) stream->Release();
        if (storage) storage->Release();
    }
};

// Streams have no name of their own: the storage gives each element's STATSTG.
HRESULT StatOfElement(const std::u16string& name, const StorageElement& element, STATSTG& stat, DWORD flags);

// Keeps its elements in a map keyed by name and changes them in place. Handles given out carry
// references of their own, so erasing an entry ends the storage's hold on an element but not the
// caller's.
class MemoryStorage final : public ComObject<IStorage>
{
public:
    MemoryStorage() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return ole::QueryOne<IStorage>(this, iid, object, {&IID_IStorage});
    }

    HRESULT STDMETHODCALLTYPE CreateStream(LPCWSTR name, DWORD mode, DWORD, DWORD, IStream** stream) override
    {
        if (!stream) return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        StorageElement* element = nullptr;
        HRESULT hr = NewElement(name, mode, element);
        if (FAILED(hr)) return hr;
        // The element keeps this stream and the caller gets a clone, which shares the bytes but
        // has its own seek position. TRUE ties the memory's life to the stream objects.
        hr = CreateStreamOnHGlobal(nullptr, TRUE, &element->stream);
        if (SUCCEEDED(hr)) hr = element->stream->Clone(stream);
        // Removes the half-made entry, so that a failed call leaves no element under this name. An
        // element replaced through STGM_CREATE is already gone by then.
        if (FAILED(hr)) m_elements.erase(name);
        return hr;
    }

    HRESULT STDMETHODCALLTYPE OpenStream(LPCWSTR name, void*, DWORD, DWORD, IStream** stream) override
    {
        if (!stream) return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        if (!ValidElementName(name)) return STG_E_INVALIDNAME;
        auto it = m_elements.find(name);
        // A name that belongs to a sub-storage counts as not found here, just as OpenStorage
        // treats a stream's name.
        if (it == m_elements.end() || !it->second.stream) return STG_E_FILENOTFOUND;
        HRESULT hr = it->second.stream->Clone(stream);
        if (FAILED(hr)) return hr;
        // A clone starts at the position of the stream it came from, so it is rewound to make
        // every open begin at byte 0.
        LARGE_INTEGER start{};
        (*stream)->Seek(start, STREAM_SEEK_SET, nullptr);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CreateStorage(LPCWSTR name, DWORD mode, DWORD, DWORD, IStorage** storage) override
    {
        if (!storage) return STG_E_INVALIDPOINTER;
        *storage = nullptr;
        StorageElement* element = nullptr;
        HRESULT hr = NewElement(name, mode, element);
        if (FAILED(hr)) return hr;
        element->storage = new MemoryStorage;
        // The first reference belongs to the element and this second one to the caller, who must
        // release it.
        element->storage->AddRef();
        *storage = element->storage;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OpenStorage(LPCWSTR name, IStorage*, DWORD, void*, DWORD, IStorage** storage) override
    {
        if (!storage) return STG_E_INVALIDPOINTER;
        *storage = nullptr;
        if (!ValidElementName(name)) return STG_E_INVALIDNAME;
        auto it = m_elements.find(name);
        if (it == m_elements.end() || !it->second.storage) return STG_E_FILENOTFOUND;
        it->second.storage->AddRef();
        *storage = it->second.storage;
        return S_OK;
    }

    // Merges into the target: elements of the same name are replaced, others there stay. The first
    // failure ends the copy and leaves what was already copied in place.
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD excludeCount, const IID* excludeIids, void* excludeNames,
                                     IStorage* target) override
    {
        if (!target) return STG_E_INVALIDPOINTER;
        // Only whole copies are supported, so any exclusion is refused rather than ignored.
        if (excludeCount || excludeIids || excludeNames) return STG_E_INVALIDPARAMETER;
        // Copying onto itself would make CopyElement replace, and so erase, the very entry this
        // loop is standing on.
        if (target == this) return STG_E_ACCESSDENIED;
        HRESULT hr = target->SetClass(m_clsid);
        for (auto it = m_elements.begin(); SUCCEEDED(hr) && it != m_elements.end(); ++it)
            hr = CopyElement(it->first, it->second, target);
        return hr;
    }

    // Both flags make a deep copy, and a move then erases the source entry. A handle the caller
    // opened before a move therefore still refers to the old element, not to the one in the
    // destination.
    HRESULT STDMETHODCALLTYPE MoveElementTo(LPCWSTR name, IStorage* destination, LPCWSTR newName,
                                            DWORD flags) override
    {
        if (!destination) return STG_E_INVALIDPOINTER;
        if (!ValidElementName(name) || !ValidElementName(newName)) return STG_E_INVALIDNAME;
        if (flags != STGMOVE_MOVE && flags != STGMOVE_COPY) return STG_E_INVALIDFLAG;
        auto it = m_elements.find(name);
        if (it == m_elements.end()) return STG_E_FILENOTFOUND;
        // A sub-storage can't be placed inside itself.
        if (it->second.storage == destination) return STG_E_ACCESSDENIED;
        // The destination must not already hold the new name: probe it for both kinds.
        IStream* s = nullptr;
        IStorage* g = nullptr;
        const DWORD probe = STGM_READ | STGM_SHARE_EXCLUSIVE;
        // The second probe runs only when the first fails, so at most one of the two pointers
        // needs releasing.
        if (SUCCEEDED(destination->OpenStream(newName, nullptr, probe, 0, &s)) ||
            SUCCEEDED(destination->OpenStorage(newName, nullptr, probe, nullptr, 0, &g)))
        {
            if (s) s->Release();
            if (g) g->Release();
            return STG_E_FILEALREADYEXISTS;
        }
        // The destination may be this storage, which lets an element be copied under a second
        // name. The entry stays valid meanwhile, because inserting into a std::map doesn't move
        // existing nodes.
        HRESULT hr = CopyElement(newName, it->second, destination);
        // The source is erased only after the copy succeeded, so a failed move loses nothing here.
        if (SUCCEEDED(hr) && flags == STGMOVE_MOVE) m_elements.erase(name);
        return hr;
    }

    // Changes take effect at once, so there is nothing to commit, and Revert succeeds without
    // undoing anything.
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }

    // Takes a snapshot in the map's name order. Elements added, removed or renamed later don't
    // alter the entries already collected.
    HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override
    {
        if (!elements) return STG_E_INVALIDPOINTER;
        *elements = nullptr;
        std::vector<std::pair<std::u16string, STATSTG>> entries;
        for (const auto& [name, element] : m_elements)
        {
            STATSTG stat;
            // The name travels beside the STATSTG, so none is allocated here and an early return
            // has nothing to free.
            HRESULT hr = StatOfElement(name, element, stat, STATFLAG_NONAME);
            if (FAILED(hr)) return hr;
            entries.emplace_back(name, stat);
        }
        *elements = new StatEnumerator(std::move(entries));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE DestroyElement(LPCWSTR name) override
    {
        if (!ValidElementName(name)) return STG_E_INVALIDNAME;
        return m_elements.erase(name) ? S_OK : STG_E_FILENOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE RenameElement(LPCWSTR oldName, LPCWSTR newName) override
    {
        if (!ValidElementName(oldName) || !ValidElementName(newName)) return STG_E_INVALIDNAME;
        auto it = m_elements.find(oldName);
        if (it == m_elements.end()) return STG_E_FILENOTFOUND;
        // Also catches renaming an element to its present name, which gives STG_E_ACCESSDENIED.
        if (m_elements.count(newName)) return STG_E_ACCESSDENIED;
        // Map keys are const and StorageElement can't be copied, so the node is taken out, given
        // its new key and put back. The element and its reference counts aren't touched, and open
        // handles keep working.
        auto node = m_elements.extract(it);
        node.key() = newName;
        m_elements.insert(std::move(node));
        return S_OK;
    }

    // Memory storages keep no times.
    HRESULT STDMETHODCALLTYPE SetElementTimes(LPCWSTR name, const FILETIME*, const FILETIME*,
                                              const FILETIME*) override
    {
        if (!ValidElementName(name)) return STG_E_INVALIDNAME;
        return m_elements.count(name) ? S_OK : STG_E_FILENOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override
    {
        m_clsid = clsid;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD bits, DWORD mask) override
    {
        // Only bits in the mask change. With old bits 3, new bits 5 and mask 6, 1 is kept and 4 is
        // taken, giving 5.
        m_stateBits = (m_stateBits & ~mask) | (bits & mask);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override
    {
        if (!stat) return STG_E_INVALIDPOINTER;
        if (flags != STATFLAG_DEFAULT && flags != STATFLAG_NONAME) return STG_E_INVALIDFLAG;
        // Clears the name pointer as well. It stays null under either flag, since a storage
        // doesn't know the name its parent gave it.
        std::memset(stat, 0, sizeof(*stat));
        stat->type = STGTY_STORAGE;
        stat->grfMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        stat->clsid = m_clsid;
        stat->grfStateBits = m_stateBits;
        return S_OK;
    }

private:
    // Private, so outside code can't delete a storage directly and has to go through Release.
    ~MemoryStorage() override = default;

    // A fresh element of the name; a used name fails unless the mode says to replace it.
    HRESULT NewElement(LPCWSTR name, DWORD mode, StorageElement*& element)
    {
        if (!ValidElementName(name)) return STG_E_INVALIDNAME;
        auto it = m_elements.find(name);
        if (it != m_elements.end())
        {
            // Without STGM_CREATE an existing element of either kind blocks the name.
            if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
            m_elements.erase(it);
        }
        // The new entry is empty, and the caller must set one of its pointers or erase it, because
        // the other methods rely on one being set. The address stays good while other entries come
        // and go.
        element = &m_elements[name];
        return S_OK;
    }

    // Works through the target's interface, so the target can be any storage. A sub-storage is
    // created empty and filled by its own CopyTo, which comes back here for each child.
    static HRESULT CopyElement(const std::u16string& name, const StorageElement& element, IStorage* target)
    {
        if (element.storage)
        {
            IStorage* copy = nullptr;
            HRESULT hr = target->CreateStorage(name.c_str(), STGM_CREATE | STGM_READWRITE, 0, 0, &copy);
            if (FAILED(hr)) return hr;
            hr = element.storage->CopyTo(0, nullptr, nullptr, copy);
            copy->Release();
            return hr;
        }
        IStream* from = nullptr;
        IStream* to = nullptr;
        // Reading through a clone leaves the position of the element's own stream where it was.
        HRESULT hr = element.stream->Clone(&from);
        if (SUCCEEDED(hr)) hr = target->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE, 0, 0, &to);
        if (SUCCEEDED(hr))
        {
            LARGE_INTEGER start{};
            ULARGE_INTEGER all;
            // The largest possible count makes the stream's CopyTo run to the end of the source.
            all.QuadPart = ~0ull;
            hr = from->Seek(start, STREAM_SEEK_SET, nullptr);
            if (SUCCEEDED(hr)) hr = from->CopyTo(to, all, nullptr, nullptr);
        }
        if (from) from->Release();
        if (to) to->Release();
        return hr;
    }

    CLSID m_clsid{};
    DWORD m_stateBits = 0;
    std::map<std::u16string, StorageElement> m_elements;
};

// Asks for no name in either case and adds the storage's own name unless flags is STATFLAG_NONAME.
// A name added this way belongs to the caller.
HRESULT StatOfElement(const std::u16string& name, const StorageElement& element, STATSTG& stat, DWORD flags)
{
    HRESULT hr = element.stream ? element.stream->Stat(&stat, STATFLAG_NONAME)
                                : element.storage->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr) || flags == STATFLAG_NONAME) return hr;
    stat.pwcsName = TaskCopyOfName(name);
    return stat.pwcsName ? S_OK : STG_E_INSUFFICIENTMEMORY;
}

} // namespace

} // namespace ole

LPVOID WINAPI CoTaskMemAlloc(SIZE_T bytes)
{
    // malloc(0) may return null, which callers would take for a failure, so zero asks for one
    // byte.
    return std::malloc(bytes ? bytes : 1);
}

// Must be paired with CoTaskMemAlloc, as both use the C heap. Null is accepted and does nothing.
void WINAPI CoTaskMemFree(LPVOID memory)
{
    std::free(memory);
}

// The caller receives the new storage's first reference and owns it.
HRESULT WINAPI PlatformCreateMemoryStorage(IStorage** storage)
{
    if (!storage) return STG_E_INVALIDPOINTER;
    *storage = new ole::MemoryStorage;
    return S_OK;
}

// A failed Stat still sets the class id, to all zeros, while a null argument returns before
// anything is written.
HRESULT WINAPI ReadClassStg(IStorage* storage, CLSID* clsid)
{
    if (!storage || !clsid) return E_INVALIDARG;
    STATSTG stat;
    HRESULT hr = storage->Stat(&stat, STATFLAG_NONAME);
    *clsid = SUCCEEDED(hr) ? stat.clsid : CLSID{};
    return hr;
}

// A null storage gives E_INVALIDARG; otherwise the result is that of the storage's SetClass.
HRESULT WINAPI WriteClassStg(IStorage* storage, REFCLSID clsid)
{
    return storage ? storage->SetClass(clsid) : E_INVALIDARG;
}
