#pragma once
// Module resources. Linux programs carry no resource section, so a module registers a table of
// its resources at start (PlatformRegisterResources, our own call), and the Win32 resource
// functions look resources up there. The resource bytes are borrowed: they must stay in place
// until the table is unregistered (static data does).
//
// A resource may exist in several languages. A lookup without a language takes the thread's
// UI language, then English (1033), then any language the resource has (the neutral one, 0,
// first). String tables are registered as lists of (id, text) per language
// (PlatformRegisterStrings) and kept in the Windows form: blocks of 16 counted strings, block
// id / 16 + 1, so that FindResource and LoadString see what they see on Windows.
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
#ifndef ERROR_RESOURCE_LANG_NOT_FOUND
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L
#endif
#ifndef ERROR_INVALID_ACCEL_HANDLE
#define ERROR_INVALID_ACCEL_HANDLE 1403L
#endif

// Resource types.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)

typedef WORD LANGID;
#define MAKELANGID(primary, sub) ((WORD)((((WORD)(sub)) << 10) | (WORD)(primary)))
#define PRIMARYLANGID(lgid) ((WORD)(lgid)&0x3ff)
#define LANG_NEUTRAL 0x00
#define SUBLANG_NEUTRAL 0x00
#define LANGID_ENGLISH_US ((LANGID)1033)
#define LANGID_CHINESE_SIMPLIFIED ((LANGID)2052)
#define LANGID_KOREAN ((LANGID)1042)

// One resource: type and name are integer identifiers (MAKEINTRESOURCEW) or strings, which
// match without regard to ASCII case. The language is 0 (neutral) unless given.
struct PlatformResource
{
    LPCWSTR type;
    LPCWSTR name;
    const void* data;
    DWORD size;
    LANGID language = 0;
};

// One string of a string table.
struct PlatformString
{
    UINT id;
    LPCWSTR text;
};

// Adds the module's resources (a null module is the program's own, GetModuleHandleW(nullptr)).
// A resource registered again under the same module, type and name replaces the earlier one.
// FALSE (ERROR_INVALID_PARAMETER) for a null table with a count, or an entry without data.
BOOL WINAPI PlatformRegisterResources(HMODULE module, const PlatformResource* resources, int count);
// Forgets every resource of the module; handles found before then stop working.
void WINAPI PlatformUnregisterResources(HMODULE module);

// Adds the module's strings in one language (the texts are copied). FALSE
// (ERROR_INVALID_PARAMETER) for a null table with a count or a null text.
BOOL WINAPI PlatformRegisterStrings(HMODULE module, LANGID language, const PlatformString* strings,
                                    int count);

// Null (ERROR_RESOURCE_TYPE_NOT_FOUND, ERROR_RESOURCE_NAME_NOT_FOUND, or
// ERROR_RESOURCE_LANG_NOT_FOUND for FindResourceExW) when the module has no such resource.
HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC WINAPI FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, LANGID language);
#define FindResource FindResourceW
#define FindResourceEx FindResourceExW

// The language resources are looked up in for the calling thread (0: the process's, which is
// English unless set). SetThreadUILanguage returns the language now in force.
LANGID WINAPI GetThreadUILanguage();
LANGID WINAPI SetThreadUILanguage(LANGID language);

// The string's length in characters. With a buffer, copies at most max - 1 characters and a
// terminator; with max 0, stores a read-only pointer to the text (not terminated) in *buffer.
// 0 when there is no such string.
int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max);
#define LoadString LoadStringW

// ---------------------------------------------------------------- accelerators

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
typedef ACCEL* LPACCEL;

// The stored form of an RT_ACCELERATOR resource: entries of 8 bytes, the last one with 0x80
// in its flags.
struct ACCELTABLEENTRY
{
    WORD fFlags;
    WORD wAnsi;
    WORD wId;
    WORD padding;
};

// A table of the module's RT_ACCELERATOR resource; null when missing or empty. Tables are
// freed with DestroyAcceleratorTable (or at exit).
HACCEL WINAPI LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
#define LoadAccelerators LoadAcceleratorsW
HACCEL WINAPI CreateAcceleratorTableW(LPACCEL entries, int count);
#define CreateAcceleratorTable CreateAcceleratorTableW
// Copies at most `count` entries; with a null destination, returns the table's size.
int WINAPI CopyAcceleratorTableW(HACCEL table, LPACCEL entries, int count);
#define CopyAcceleratorTable CopyAcceleratorTableW
BOOL WINAPI DestroyAcceleratorTable(HACCEL table);
// A handle that LockResource turns into the bytes; null for a handle that is not (or no longer)
// a resource of the module.
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
// The resource's size in bytes; 0 for a bad handle.
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
// The first byte of the resource (read-only, as resources are); null for a null handle.
LPVOID WINAPI LockResource(HGLOBAL loaded);
// Resources need no freeing: always FALSE, as on Windows.
BOOL WINAPI FreeResource(HGLOBAL loaded);
