#pragma once
// Libraries loaded at run time: a shared library of this platform, loaded by the path given (the
// only search this platform knows, so LOAD_WITH_ALTERED_SEARCH_PATH changes nothing). W names only.
// GetProcAddress and FreeLibrary know only the handles LoadLibraryExW gave and not yet freed.
#include "wintypes.h"

#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
typedef void (*FARPROC)();
// Null with ERROR_MOD_NOT_FOUND when the library cannot be loaded.
HMODULE WINAPI LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
#define LoadLibraryEx LoadLibraryExW
// Null with ERROR_PROC_NOT_FOUND for a name the library does not export.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
BOOL WINAPI FreeLibrary(HMODULE module);
