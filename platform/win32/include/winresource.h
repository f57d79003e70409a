#pragma once
// Module resources. Linux programs carry no resource section, so a module registers a table of
// its resources at start (PlatformRegisterResources, our own call), and the Win32 resource
// functions look resources up there. The resource bytes are borrowed: they must stay in place
// until the table is unregistered (static data does).
#include "wintypes.h"

DECLARE_HANDLE(HRSRC);

#ifndef MAKEINTRESOURCEW
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#endif

#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif
#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

// Resource types.
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_RCDATA MAKEINTRESOURCEW(10)

// One resource: type and name are integer identifiers (MAKEINTRESOURCEW) or strings, which
// match without regard to ASCII case.
struct PlatformResource
{
    LPCWSTR type;
    LPCWSTR name;
    const void* data;
    DWORD size;
};

// Adds the module's resources (a null module is the program's own, GetModuleHandleW(nullptr)).
// A resource registered again under the same module, type and name replaces the earlier one.
// FALSE (ERROR_INVALID_PARAMETER) for a null table with a count, or an entry without data.
BOOL WINAPI PlatformRegisterResources(HMODULE module, const PlatformResource* resources, int count);
// Forgets every resource of the module; handles found before then stop working.
void WINAPI PlatformUnregisterResources(HMODULE module);

// Null (ERROR_RESOURCE_TYPE_NOT_FOUND or ERROR_RESOURCE_NAME_NOT_FOUND) when the module has
// no such resource.
HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
#define FindResource FindResourceW
// A handle that LockResource turns into the bytes; null for a handle that is not (or no longer)
// a resource of the module.
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
// The resource's size in bytes; 0 for a bad handle.
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
// The first byte of the resource (read-only, as resources are); null for a null handle.
LPVOID WINAPI LockResource(HGLOBAL loaded);
// Resources need no freeing: always FALSE, as on Windows.
BOOL WINAPI FreeResource(HGLOBAL loaded);
