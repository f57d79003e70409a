#pragma once
// Files and folders. Paths are UTF-16 and accept either separator; "." and ".." parts are
// removed from the text first, as Windows does ("a/missing/../f" names "a/f"); a path that does
// not exist as spelt is resolved component by component without regard to case before a call
// fails, and new files and folders are created as spelt. Whole files are saved through the
// atomic save of winsave.h. The share modes of CreateFileW hold between
// all handles of all processes (advisory locks on the file), so a file opened without sharing
// cannot be opened again, here or by another program of this platform.
#include <string>
#include "wintypes.h"
#include "winsync.h"
#include "wintime.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

// Overlapped input and output does not exist here: the argument must be null.
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// Opens or creates a file (not a folder). Besides the Win32 rules: a file without write
// permission for anyone counts as read-only, so GENERIC_WRITE on it fails with
// ERROR_ACCESS_DENIED even for the superuser; FILE_FLAG_DELETE_ON_CLOSE removes the file when
// the handle closes. INVALID_HANDLE_VALUE on failure, with the last error set
// (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
// ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS after OPEN_ALWAYS or CREATE_ALWAYS on an existing file).
HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES attributes, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile);
#define CreateFile CreateFileW
// Reading at the end of the file succeeds with 0 bytes. A handle without read access fails
// with ERROR_ACCESS_DENIED.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                     LPOVERLAPPED overlapped);
// Writes everything or fails: a short write (a full disk) gives FALSE with ERROR_DISK_FULL and
// the count that did get written.
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                      LPOVERLAPPED overlapped);
// The low 32 bits of the new position (and the high ones through distanceHigh when given);
// INVALID_SET_FILE_POINTER with the last error set on failure (ERROR_NEGATIVE_SEEK).
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
BOOL WINAPI SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                             DWORD moveMethod);
// The low 32 bits of the size; INVALID_FILE_SIZE with the last error set on failure.
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL WINAPI GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
// Cuts or extends the file at the current position.
BOOL WINAPI SetEndOfFile(HANDLE file);
BOOL WINAPI FlushFileBuffers(HANDLE file);
BOOL WINAPI GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
BOOL WINAPI SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess,
                        const FILETIME* lastWrite);
// FILE_TYPE_DISK for an open file, FILE_TYPE_UNKNOWN otherwise.
#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
DWORD WINAPI GetFileType(HANDLE file);

// ---------------------------------------------------------------- names and folders

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_ARCHIVE for a file, plus
// FILE_ATTRIBUTE_READONLY (no write permission for anyone) and FILE_ATTRIBUTE_HIDDEN (a name
// that starts with a dot); INVALID_FILE_ATTRIBUTES (ERROR_FILE_NOT_FOUND) when missing.
DWORD WINAPI GetFileAttributesW(LPCWSTR fileName);
#define GetFileAttributes GetFileAttributesW
// Only FILE_ATTRIBUTE_READONLY has an effect: set, it removes every write permission; clear,
// it gives the owner write permission.
BOOL WINAPI SetFileAttributesW(LPCWSTR fileName, DWORD attributes);
#define SetFileAttributes SetFileAttributesW

struct WIN32_FILE_ATTRIBUTE_DATA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
typedef WIN32_FILE_ATTRIBUTE_DATA* LPWIN32_FILE_ATTRIBUTE_DATA;
enum GET_FILEEX_INFO_LEVELS
{
    GetFileExInfoStandard = 0,
};
BOOL WINAPI GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID information);
#define GetFileAttributesEx GetFileAttributesExW

// The security attributes are ignored. ERROR_ALREADY_EXISTS, ERROR_PATH_NOT_FOUND.
BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES attributes);
#define CreateDirectory CreateDirectoryW
// Only an empty folder (ERROR_DIR_NOT_EMPTY).
BOOL WINAPI RemoveDirectoryW(LPCWSTR pathName);
#define RemoveDirectory RemoveDirectoryW
// A file, not a folder. A read-only file is refused (ERROR_ACCESS_DENIED), as on Windows.
BOOL WINAPI DeleteFileW(LPCWSTR fileName);
#define DeleteFile DeleteFileW
// Renames atomically when both names lie on one file system. Without
// MOVEFILE_REPLACE_EXISTING an existing target is refused (ERROR_ALREADY_EXISTS); with it a
// file target is replaced in one step (never deleted first). Across file systems the move
// needs MOVEFILE_COPY_ALLOWED (ERROR_NOT_SAME_DEVICE otherwise) and copies first.
BOOL WINAPI MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
#define MoveFileEx MoveFileExW
BOOL WINAPI MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);
#define MoveFile MoveFileW
// Copies through the atomic save (winsave.h), so that a failed copy leaves an existing target
// intact and a link at the target stays a link to the copied bytes. failIfExists refuses an existing target
// (ERROR_FILE_EXISTS).
BOOL WINAPI CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
#define CopyFile CopyFileW

struct WIN32_FIND_DATAW
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;
typedef WIN32_FIND_DATAW* PWIN32_FIND_DATAW;
typedef WIN32_FIND_DATAW WIN32_FIND_DATA;
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATA;

// The last component of the pattern may hold the wildcards * and ? (matched without regard to
// case; "*.*" matches every name); the folder part is resolved like any path. "." and ".."
// are reported for a pattern that matches them, as on Windows. INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND when nothing matches; the search handle is closed with FindClose.
HANDLE WINAPI FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
#define FindFirstFile FindFirstFileW
// FALSE with ERROR_NO_MORE_FILES at the end.
BOOL WINAPI FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData);
#define FindNextFile FindNextFileW
BOOL WINAPI FindClose(HANDLE findFile);

// $TMPDIR, else /tmp, with a trailing "/". The length copied, or the size needed
// (terminator included) when the buffer is too small.
DWORD WINAPI GetTempPathW(DWORD bufferLength, LPWSTR buffer);
#define GetTempPath GetTempPathW
// "<path>/<prefix up to 3 characters><hex number>.tmp". With unique 0 the number is chosen and
// the file is created empty (never an existing name); otherwise the name is only built. The
// number used, or 0 on failure. tempFileName holds MAX_PATH characters.
UINT WINAPI GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName);
#define GetTempFileName GetTempFileNameW
// The absolute form of the path (against the current folder), "." and ".." removed, with "/"
// separators. filePart, when given, points at the last component in the buffer. The length
// copied, or the size needed (terminator included) when the buffer is too small.
DWORD WINAPI GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart);
#define GetFullPathName GetFullPathNameW
DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
#define GetCurrentDirectory GetCurrentDirectoryW
BOOL WINAPI SetCurrentDirectoryW(LPCWSTR pathName);
#define SetCurrentDirectory SetCurrentDirectoryW

// ---------------------------------------------------------------- for the platform's own use

// The native (UTF-8) path that a Windows path names: separators turned to "/", and, when the
// path does not exist as spelt, each component that exists under another case replaced by
// that spelling (components that do not exist at all are kept as spelt). For libraries that
// open files by native name (SQLite, libzip). Unpaired surrogates become U+FFFD.
std::string PlatformNativePath(LPCWSTR path);
// The UTF-16 form of a native path.
std::u16string PlatformWidePath(const std::string& nativePath);
// For a descriptor opened with O_NONBLOCK (so that a FIFO or a device the user named never
// holds the thread in open): TRUE when it is a plain file, which then reads and writes waiting
// as usual again; FALSE otherwise (a FIFO, socket or device is no document), the descriptor left
// open for the caller to close.
BOOL PlatformPlainFileOpened(int fd);
