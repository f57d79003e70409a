#pragma once
// The registry: a tree of keys with named, typed values, kept for each user in one file of the
// user's configuration folder ("$XDG_CONFIG_HOME/plumera/registry", else ~/.config/...). The
// folder is made 0700 and the file 0600, since settings may name private paths.
//
// Every change is written at once through the atomic-save helper, so a crash never leaves half
// a file, and no change is lost when the program ends without closing its keys. The file is
// outside input: one that is damaged (cut short, a length past its end, a bad mark) is renamed
// to "registry.damaged" beside it, reported once, and the program goes on with an empty store
// rather than refusing to start.
//
// HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT are separate trees of that one
// file: there is no machine-wide store on this platform. Key and value names compare without
// regard to ASCII case and keep the case they were created with. A key handle names its path,
// so a handle whose key was deleted fails with ERROR_KEY_DELETED instead of reaching freed data.
// Handles and the store may be used from any thread.
#include "wintypes.h"
#include "winsync.h"
#include "wintime.h"

#include <string>

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

// Access rights: a key opened without KEY_SET_VALUE / KEY_CREATE_SUB_KEY refuses changes.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x0000
#define REG_OPTION_VOLATILE 0x0001
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

// A sub-key path separates its keys with backslashes; an empty or null path opens the key
// itself again. ERROR_FILE_NOT_FOUND for a missing key.
LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS WINAPI RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
// Creates the missing keys of the path (with KEY_CREATE_SUB_KEY on the parent).
LSTATUS WINAPI RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options,
                               REGSAM access, const SECURITY_ATTRIBUTES* security, PHKEY result,
                               LPDWORD disposition);
LSTATUS WINAPI RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
LSTATUS WINAPI RegCloseKey(HKEY key);
// Everything is written as it changes; kept for callers that ask.
LSTATUS WINAPI RegFlushKey(HKEY key);

// A null or empty name is the key's default value.
LSTATUS WINAPI RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD size);
// With data null only the type and size are given; a buffer too small gives ERROR_MORE_DATA
// and the size needed.
LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD size);
LSTATUS WINAPI RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes a key without sub-keys (ERROR_ACCESS_DENIED while it has some, as on Windows).
LSTATUS WINAPI RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// Deletes the key's values and sub-keys; with a sub-key path, that key and all below it.
LSTATUS WINAPI RegDeleteTreeW(HKEY key, LPCWSTR subKey);

// Names in creation order; ERROR_NO_MORE_ITEMS past the last one, ERROR_MORE_DATA when the name
// (or the value's data) does not fit. Counts are in characters, without the terminator on return.
LSTATUS WINAPI RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                             LPWSTR className, LPDWORD classChars, PFILETIME lastWrite);
LSTATUS WINAPI RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                             LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS WINAPI RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classChars, LPDWORD reserved,
                                LPDWORD subKeys, LPDWORD maxSubKeyChars, LPDWORD maxClassChars,
                                LPDWORD values, LPDWORD maxValueNameChars, LPDWORD maxValueBytes,
                                LPDWORD securityBytes, PFILETIME lastWrite);

#define RegOpenKeyEx RegOpenKeyExW
#define RegOpenKey RegOpenKeyW
#define RegCreateKeyEx RegCreateKeyExW
#define RegCreateKey RegCreateKeyW
#define RegSetValueEx RegSetValueExW
#define RegQueryValueEx RegQueryValueExW
#define RegDeleteValue RegDeleteValueW
#define RegDeleteKey RegDeleteKeyW
#define RegDeleteTree RegDeleteTreeW
#define RegEnumKeyEx RegEnumKeyExW
#define RegEnumValue RegEnumValueW
#define RegQueryInfoKey RegQueryInfoKeyW

// Ours: forgets the store in memory so that the next call reads the file again (tests point
// XDG_CONFIG_HOME elsewhere and call this). Open handles stay valid by path.
void PlatformRegistryReload();
// Ours: the native path of the user's registry file.
std::string PlatformRegistryPath();
// Ours: the native folder of the user's registry and settings files ($XDG_CONFIG_HOME/plumera,
// else ~/.config/plumera), made (0700) when missing; empty when it cannot be had.
std::string PlatformUserConfigFolder();
