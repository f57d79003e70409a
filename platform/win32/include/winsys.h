#pragma once
// System information: version, processors, known folders, the module path, system metrics.
#include "wintypes.h"

// ---------------------------------------------------------------- version

// The platform reports itself as Windows NT 10.0, build 19045, without a service pack: the
// newest system the program knows of, so that every "at least" test holds.
#define PLATFORM_VERSION_MAJOR 10
#define PLATFORM_VERSION_MINOR 0
#define PLATFORM_VERSION_BUILD 19045
#define PLATFORM_VERSION_SERVICE_PACK 0

#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOW
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;
typedef OSVERSIONINFOW OSVERSIONINFO;
static_assert(sizeof(OSVERSIONINFOW) == 276, "OSVERSIONINFOW layout");

// TRUE when the reported version is at least major.minor with at least that service pack.
BOOL IsWindowsVersionOrGreater(WORD majorVersion, WORD minorVersion, WORD servicePackMajor);
inline BOOL IsWindowsXPOrGreater()
{
    return IsWindowsVersionOrGreater(5, 1, 0);
}
inline BOOL IsWindowsVistaOrGreater()
{
    return IsWindowsVersionOrGreater(6, 0, 0);
}
inline BOOL IsWindows7OrGreater()
{
    return IsWindowsVersionOrGreater(6, 1, 0);
}
inline BOOL IsWindows8OrGreater()
{
    return IsWindowsVersionOrGreater(6, 2, 0);
}

// ---------------------------------------------------------------- processors

struct SYSTEM_INFO
{
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};
typedef SYSTEM_INFO* LPSYSTEM_INFO;
#define PROCESSOR_ARCHITECTURE_AMD64 9
#define PROCESSOR_AMD_X8664 8664

// dwNumberOfProcessors is the count of logical processors online.
void WINAPI GetSystemInfo(LPSYSTEM_INFO info);

enum LOGICAL_PROCESSOR_RELATIONSHIP
{
    RelationProcessorCore = 0,
    RelationNumaNode = 1,
    RelationCache = 2,
    RelationProcessorPackage = 3,
};

struct SYSTEM_LOGICAL_PROCESSOR_INFORMATION
{
    ULONG_PTR ProcessorMask;
    LOGICAL_PROCESSOR_RELATIONSHIP Relationship;
    union
    {
        struct
        {
            BYTE Flags; // 1 when the core runs more than one logical processor
        } ProcessorCore;
        struct
        {
            DWORD NodeNumber;
        } NumaNode;
        ULONGLONG Reserved[2];
    };
};
typedef SYSTEM_LOGICAL_PROCESSOR_INFORMATION* PSYSTEM_LOGICAL_PROCESSOR_INFORMATION;

// One RelationProcessorCore entry per physical core, then one RelationProcessorPackage entry
// per package, from the kernel's CPU topology. *returnedLength is in bytes; a buffer that is
// too small (or null) gives FALSE with ERROR_INSUFFICIENT_BUFFER and the length needed.
BOOL WINAPI GetLogicalProcessorInformation(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION buffer,
                                           LPDWORD returnedLength);

// ---------------------------------------------------------------- known folders

// The Windows folders map onto the XDG base directories:
//   CSIDL_LOCAL_APPDATA, CSIDL_APPDATA -> $XDG_DATA_HOME, else ~/.local/share
//   CSIDL_COMMON_APPDATA               -> the first folder of $XDG_DATA_DIRS, else /usr/local/share
//   CSIDL_PERSONAL (the documents)     -> $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of
//                                         $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/...), when
//                                         that folder exists; else the home folder
// Relative values in the variables are ignored, as the XDG rules ask.
#define CSIDL_PERSONAL 0x0005
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0

// Writes the folder (no trailing separator) into path, which holds MAX_PATH characters.
// E_INVALIDARG for an unknown folder, E_FAIL when it cannot be found or is too long.
// With CSIDL_FLAG_CREATE a missing per-user folder is created (owner access only).
HRESULT WINAPI SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path);
#define SHGetFolderPath SHGetFolderPathW

// Linux has no short names: the long path is the short one. Copies it when it fits
// (returning its length) or returns the size needed, terminator included; 0 when the
// path does not exist (ERROR_FILE_NOT_FOUND).
DWORD WINAPI GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD size);
#define GetShortPathName GetShortPathNameW

// ---------------------------------------------------------------- modules

// The running executable's path (module null or the program's own module), with "/"
// separators. As on Windows, a buffer that is too small receives the truncated path with
// its terminator, and the result is size with ERROR_INSUFFICIENT_BUFFER.
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
#define GetModuleFileName GetModuleFileNameW
// The program's own module for a null name; other modules are not known (null,
// ERROR_MOD_NOT_FOUND).
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);
#define GetModuleHandle GetModuleHandleW

// Library entry notifications. Shared libraries here get no per-thread notifications, so
// turning them off always succeeds.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
BOOL WINAPI DisableThreadLibraryCalls(HMODULE module);

// ---------------------------------------------------------------- system metrics

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_DBCSENABLED 42
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_CXPADDEDBORDER 92
// Touch input: no digitizer is reported (both answer 0); touch samples come from the back end.
#define SM_DIGITIZER 94
#define SM_MAXIMUMTOUCHES 95
#define NID_MULTI_INPUT 0x40
#define NID_READY 0x80

// The fixed metrics are those of the standard Windows look at 96 dpi; the screen metrics come
// from the monitors (the primary monitor for the screen, all of them for the virtual screen,
// the primary work area for the full-screen client). SM_DBCSENABLED follows the ANSI code page
// (non-zero for the double-byte ones: 932, 936, 949, 950, 1361). 0 for an index it does not know.
int WINAPI GetSystemMetrics(int index);
