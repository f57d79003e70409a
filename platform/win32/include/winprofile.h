#pragma once
// The private-profile functions: settings kept by section and key in INI text files.
//
// Sections and keys compare without regard to ASCII case and keep the spelling they were first
// written with. A file is read whole at each call, as UTF-16LE (with its byte-order mark), UTF-8
// (with or without one) or, failing those, the ANSI code page; it is always written back as
// UTF-16LE with a byte-order mark and CR LF line ends. Lines the functions do not understand
// (comments, text without '=') are kept as they stand.
//
// A write reads, changes and replaces the whole file through the atomic-save helper, under an
// advisory lock on the file's folder, so that two writers (threads or processes) never lose each
// other's change and a crash never leaves half a file. A new file is made 0600: settings may
// name private paths. The file is outside input: a damaged one reads as far as it makes sense.
#include "wintypes.h"

// The value, cut to size - 1 characters and terminated; the default (its trailing spaces
// dropped, "" for null) when the file, section or key is missing. A null section lists the
// section names and a null key the section's keys, each terminated, with one more terminator at
// the end (size - 2 characters when the list is cut). Returns the characters copied, without the
// terminator.
DWORD WINAPI GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                                      DWORD size, LPCWSTR fileName);
// The leading signed decimal number of the value (0 when it has none); the default when the
// key is missing.
UINT WINAPI GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
// Sets the value (adding the section and key when missing); a null value deletes the key and a
// null key the whole section. FALSE with the last error set when the file cannot be written; a
// null section or an empty file name is ERROR_INVALID_PARAMETER.
BOOL WINAPI WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);

#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileInt GetPrivateProfileIntW
#define WritePrivateProfileString WritePrivateProfileStringW
