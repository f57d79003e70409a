// The resource module and the chain of extension libraries that resource searches walk.
#include "platform/mfc/src/mfc_internal.h"

#include <atomic>
#include <mutex>

// Chooses the module that resources come from and keeps a linked chain of extension libraries to
// search when that module lacks one. A library fills its state with AfxInitExtensionModule and
// joins the chain by constructing a CDynLinkLibrary from it. AfxTermExtensionModule deletes every
// entry made for that module.
IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

namespace mfc_module
{
// Both are constant-initialised, so libraries may join the chain from their load-time
// initialisers whatever order the loader runs them in.
std::atomic<HINSTANCE> g_resource{nullptr};
// Guards g_first and the links. It is not recursive, so it must not be held while an entry is
// constructed or deleted.
std::mutex g_chainLock;
CDynLinkLibrary* g_first = nullptr;

BOOL HasResource(HINSTANCE module, LPCWSTR name, LPCWSTR type)
{
    // FindResourceW takes a null module to mean the program itself, so null is ruled out first.
    return module && ::FindResourceW(module, name, type) != nullptr;
}
} // namespace mfc_module

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    // Null means that no module was chosen, and the program's own is used.
    HINSTANCE chosen = mfc_module::g_resource.load();
    return chosen ? chosen : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE resource)
{
    mfc_module::g_resource.store(resource);
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    using namespace mfc_module;
    HINSTANCE current = AfxGetResourceHandle();
    if (HasResource(current, name, type)) return current;
    std::lock_guard<std::mutex> hold(g_chainLock);
    // Ordinary libraries are searched first, system ones in the second pass. The negations compare
    // truth values, so an m_bSystem of 2 still equals TRUE.
    for (BOOL system : {FALSE, TRUE})
        for (CDynLinkLibrary* dll = g_first; dll; dll = dll->m_pNextDLL)
            if (!dll->m_bSystem == !system && HasResource(dll->m_hResource, name, type)) return dll->m_hResource;
    return current;
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    if (state.bInitialized) return TRUE;
    if (!module)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    state.hModule = module;
    state.hResource = module;
    state.pFirstSharedClass = nullptr;
    state.pFirstSharedFactory = nullptr;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    using namespace mfc_module;
    if (!state.bInitialized) return;
    for (;;)
    {
        CDynLinkLibrary* gone = nullptr;
        {
            std::lock_guard<std::mutex> hold(g_chainLock);
            for (CDynLinkLibrary* dll = g_first; dll && !gone; dll = dll->m_pNextDLL)
                if (dll->m_hModule == state.hModule) gone = dll;
        }
        // Each pass removes one entry and searches afresh, with the lock released because the
        // destructor takes it.
        if (!gone) break;
        delete gone; // leaves the chain under the lock
    }
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    std::lock_guard<std::mutex> hold(mfc_module::g_chainLock);
    // The newest library goes to the front and is searched first within its group.
    m_pNextDLL = mfc_module::g_first;
    mfc_module::g_first = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    std::lock_guard<std::mutex> hold(mfc_module::g_chainLock);
    // Walking by the address of each link makes removing the head the same as removing a later
    // entry.
    for (CDynLinkLibrary** link = &mfc_module::g_first; *link; link = &(*link)->m_pNextDLL)
        if (*link == this)
        {
            *link = m_pNextDLL;
            break;
        }
}

CDynLinkLibrary* PASCAL CDynLinkLibrary::GetFirst()
{
    std::lock_guard<std::mutex> hold(mfc_module::g_chainLock);
    return mfc_module::g_first;
}
