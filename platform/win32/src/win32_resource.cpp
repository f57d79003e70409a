// Module resources over the tables modules register at start. A found resource's handle is a
// number that is never reused, so a handle kept past its table's unregistration is refused
// instead of reaching bytes that may be gone.
#include "winresource.h"
#include "winerror.h"
#include "winsys.h"
#include "wintext.h"

#include <map>
#include <mutex>
#include <string>

namespace
{

// An integer identifier or a string, compared the way resource lookups compare them.
struct Key
{
    explicit Key(LPCWSTR id)
    {
        if (IS_INTRESOURCE(id))
            number = (WORD)(ULONG_PTR)id;
        else
            text = id;
    }
    bool Matches(LPCWSTR id) const
    {
        if (IS_INTRESOURCE(id)) return text.empty() && number == (WORD)(ULONG_PTR)id;
        return !text.empty() && lstrcmpiW(text.c_str(), id) == 0;
    }
    bool operator==(const Key& other) const
    {
        return number == other.number && text.size() == other.text.size() &&
               (text.empty() || lstrcmpiW(text.c_str(), other.text.c_str()) == 0);
    }

    WORD number = 0;
    std::u16string text;
};

struct Entry
{
    HMODULE module;
    Key type;
    Key name;
    const void* data;
    DWORD size;
};

struct ResourceTable
{
    std::mutex mutex;
    std::map<ULONG_PTR, Entry> entries; // by handle
    ULONG_PTR next = 1;
};

ResourceTable& TheResources()
{
    static ResourceTable* table = new ResourceTable; // lives until exit: modules may look up from static destructors
    return *table;
}

HMODULE Resolve(HMODULE module)
{
    return module ? module : GetModuleHandleW(nullptr);
}

// The bytes behind a handle of the module; false (ERROR_INVALID_HANDLE) when there is none.
bool Lookup(HMODULE module, HRSRC resource, const void** data, DWORD* size)
{
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find((ULONG_PTR)resource);
    if (it == t.entries.end() || it->second.module != Resolve(module))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    *data = it->second.data;
    *size = it->second.size;
    return true;
}

} // namespace

BOOL WINAPI PlatformRegisterResources(HMODULE module, const PlatformResource* resources, int count)
{
    if (count < 0 || (count > 0 && !resources))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (int i = 0; i < count; i++)
    {
        if (!resources[i].data || !resources[i].type || !resources[i].name)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    module = Resolve(module);
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (int i = 0; i < count; i++)
    {
        Entry e{module, Key(resources[i].type), Key(resources[i].name), resources[i].data, resources[i].size};
        for (auto it = t.entries.begin(); it != t.entries.end();)
        {
            if (it->second.module == module && it->second.type == e.type && it->second.name == e.name)
                it = t.entries.erase(it);
            else
                ++it;
        }
        t.entries.emplace(t.next++, std::move(e));
    }
    return TRUE;
}

void WINAPI PlatformUnregisterResources(HMODULE module)
{
    module = Resolve(module);
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (auto it = t.entries.begin(); it != t.entries.end();)
    {
        if (it->second.module == module)
            it = t.entries.erase(it);
        else
            ++it;
    }
}

HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    if (!name || !type)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    module = Resolve(module);
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    bool typeSeen = false;
    for (const auto& [handle, e] : t.entries)
    {
        if (e.module != module || !e.type.Matches(type)) continue;
        typeSeen = true;
        if (e.name.Matches(name)) return reinterpret_cast<HRSRC>(handle);
    }
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource)
{
    const void* data = nullptr;
    DWORD size = 0;
    return Lookup(module, resource, &data, &size) ? const_cast<void*>(data) : nullptr;
}

DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource)
{
    const void* data = nullptr;
    DWORD size = 0;
    return Lookup(module, resource, &data, &size) ? size : 0;
}

LPVOID WINAPI LockResource(HGLOBAL loaded)
{
    return loaded;
}

BOOL WINAPI FreeResource(HGLOBAL)
{
    return FALSE;
}
