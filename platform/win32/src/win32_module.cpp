// Libraries loaded at run time: dlopen by the path given, with the handles this process got
// kept, so that a stale or foreign handle is refused rather than handed to the loader.
#include "wintypes.h"
#include "winerror.h"
#include "winfile.h"
#include "winmodule.h"

#include <dlfcn.h>

#include <mutex>
#include <set>

namespace win32_module
{
std::mutex g_lock;
std::set<void*> g_loaded;
} // namespace win32_module

HMODULE WINAPI LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD)
{
    if (!fileName || !fileName[0])
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // RTLD_LOCAL: what the library exports stays out of the program's own symbol lookups.
    void* handle = dlopen(PlatformNativePath(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> g(win32_module::g_lock);
    win32_module::g_loaded.insert(handle);
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName)
{
    {
        std::lock_guard<std::mutex> g(win32_module::g_lock);
        if (!module || !win32_module::g_loaded.count(module))
        {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
    }
    void* proc = procName ? dlsym(module, procName) : nullptr;
    if (!proc)
    {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(proc);
}

BOOL WINAPI FreeLibrary(HMODULE module)
{
    {
        std::lock_guard<std::mutex> g(win32_module::g_lock);
        if (!module || !win32_module::g_loaded.erase(module))
        {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
    }
    dlclose(module);
    return TRUE;
}
