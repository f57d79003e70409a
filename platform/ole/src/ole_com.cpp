// The COM library: per-thread initialisation counts and creation of in-process classes.
#include "platform/ole/include/objbase.h"

#include <map>
#include <mutex>

namespace ole_impl
{
namespace
{
// CoInitialize calls not yet undone on this thread.
thread_local int t_initialized = 0;

struct ClassKey
{
    bool operator()(const CLSID& a, const CLSID& b) const
    {
        if (a.Data1 != b.Data1) return a.Data1 < b.Data1;
        if (a.Data2 != b.Data2) return a.Data2 < b.Data2;
        if (a.Data3 != b.Data3) return a.Data3 < b.Data3;
        for (int i = 0; i < 8; i++)
            if (a.Data4[i] != b.Data4[i]) return a.Data4[i] < b.Data4[i];
        return false;
    }
};

// Servers register from their libraries' static initialisers, so the table is made on first
// use rather than relying on the order in which libraries initialise.
struct Servers
{
    std::mutex lock;
    std::map<CLSID, PlatformCoCreator, ClassKey> creators;
};

Servers& TheServers()
{
    static Servers servers;
    return servers;
}
} // namespace
} // namespace ole_impl

HRESULT WINAPI CoInitialize(void* reserved)
{
    if (reserved) return E_INVALIDARG;
    return ole_impl::t_initialized++ == 0 ? S_OK : S_FALSE;
}

void WINAPI CoUninitialize()
{
    if (ole_impl::t_initialized > 0) ole_impl::t_initialized--;
}

HRESULT WINAPI CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (ole_impl::t_initialized == 0) return CO_E_NOTINITIALIZED;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    PlatformCoCreator create = nullptr;
    {
        ole_impl::Servers& servers = ole_impl::TheServers();
        std::lock_guard<std::mutex> hold(servers.lock);
        auto it = servers.creators.find(clsid);
        if (it != servers.creators.end()) create = it->second;
    }
    if (!create) return REGDB_E_CLASSNOTREG;
    const HRESULT hr = create(iid, object);
    if (hr < 0) *object = nullptr;
    return hr;
}

void PlatformCoRegisterInprocServer(REFCLSID clsid, PlatformCoCreator create)
{
    ole_impl::Servers& servers = ole_impl::TheServers();
    std::lock_guard<std::mutex> hold(servers.lock);
    if (create)
        servers.creators[clsid] = create;
    else
        servers.creators.erase(clsid);
}
