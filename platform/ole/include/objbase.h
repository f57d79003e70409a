#pragma once
// The COM library of one process: a thread joins COM with CoInitialize and leaves with a
// matching CoUninitialize, and creates objects by class identifier with CoCreateInstance.
// Only in-process servers exist here; a class is served by the library that implements it,
// which registers its creator when it loads (PlatformCoRegisterInprocServer).
#include "unknwn.h"

#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)

enum CLSCTX
{
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_INPROC_HANDLER = 0x2,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_REMOTE_SERVER = 0x10,
    CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER
};

// Joins COM on the calling thread: S_OK for the thread's first call, S_FALSE for each further
// one. Every call, either result, is matched by one CoUninitialize. `reserved` must be null.
HRESULT WINAPI CoInitialize(void* reserved);
// Undoes one CoInitialize of the calling thread; nothing when the thread has none left.
void WINAPI CoUninitialize();

// A new object of the class, asked for by interface: S_OK with one reference in *object;
// CO_E_NOTINITIALIZED on a thread outside COM, REGDB_E_CLASSNOTREG for a class no loaded
// library serves (or a context without CLSCTX_INPROC_SERVER), CLASS_E_NOAGGREGATION with an
// outer object, or the server's own failure (E_NOINTERFACE for an interface the class lacks).
// *object is null on every failure; E_POINTER when there is no place for it.
HRESULT WINAPI CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// Ours, not a COM call: how an in-process server announces its class, in place of the registry
// entry and the DLL entry point. `create` makes one object and answers as QueryInterface does.
// A later registration of the same class replaces the earlier one; null removes it.
typedef HRESULT (*PlatformCoCreator)(REFIID iid, void** object);
void PlatformCoRegisterInprocServer(REFCLSID clsid, PlatformCoCreator create);

// The class id written as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hexadecimal digits of either
// case, braces included): S_OK; CO_E_CLASSSTRING, *clsid zeroed, for any other text;
// E_INVALIDARG without a place for it. Only the registry's text form is taken here: no ProgID is
// looked up.
HRESULT WINAPI CLSIDFromString(LPCWSTR text, CLSID* clsid);

// Memory that COM calls hand to their callers (names in STATSTG, for one): null for none left;
// freeing null does nothing.
LPVOID WINAPI CoTaskMemAlloc(SIZE_T bytes);
void WINAPI CoTaskMemFree(LPVOID memory);
