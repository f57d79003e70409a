#pragma once
// Files dropped on a window from outside the program: DragAcceptFiles marks the window
// (WS_EX_ACCEPTFILES), a drop arrives as WM_DROPFILES with an HDROP that the window reads
// with DragQueryFileW and gives back with DragFinish. W names only.
#include "wintypes.h"
#include "winuser.h"

#include <string>
#include <vector>

#define WM_DROPFILES 0x0233
#define WS_EX_ACCEPTFILES 0x00000010L

DECLARE_HANDLE(HDROP);

void WINAPI DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF: the number of files. Otherwise copies the file's path (cut to the
// buffer, always terminated) and returns its length without the terminator; with a null
// buffer, only the length. 0 for an unknown drop or index.
UINT WINAPI DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
#define DragQueryFile DragQueryFileW
// Where the drop happened, in the window's client coordinates; TRUE when in its client area.
BOOL WINAPI DragQueryPoint(HDROP drop, POINT* point);
void WINAPI DragFinish(HDROP drop);

// Ours: a drop for WM_DROPFILES, owned by whoever receives the message (DragFinish frees it).
HDROP PlatformCreateDrop(const std::vector<std::u16string>& files, POINT clientPoint, BOOL inClient);
// Ours: the window that takes files dropped at a screen point: the window there or its
// nearest ancestor marked with DragAcceptFiles (null when none is).
HWND PlatformDropTargetAt(POINT screen);

// ---------------------------------------------------------------- starting programs

#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_FNF 2

struct SHELLEXECUTEINFOW
{
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp; // above 32 on success, else an SE_ERR_ code
    void* lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
typedef SHELLEXECUTEINFOW* LPSHELLEXECUTEINFOW;

// The verb "open" (or none) on a program starts it with the parameters, split as a command line
// is and passed as its arguments (no shell reads them), in the directory when given. Nothing
// starts with raised rights: "runas" and other verbs fail with ERROR_ACCESS_DENIED. FALSE with
// the error set when the program cannot be started.
BOOL WINAPI ShellExecuteExW(SHELLEXECUTEINFOW* info);
#define ShellExecuteEx ShellExecuteExW

// Ours: while set, ShellExecuteExW hands each accepted request to the procedure instead of
// starting a program (tests); its answer is ShellExecuteExW's. Returns the previous one.
typedef BOOL (*PLATFORM_SHELLEXECUTE_PROC)(const SHELLEXECUTEINFOW* info, void* context);
PLATFORM_SHELLEXECUTE_PROC PlatformSetShellExecuteHandler(PLATFORM_SHELLEXECUTE_PROC proc, void* context);

// Ours: the arguments of a command line as the shell splits it: white space separates, double
// quotes group, 2n backslashes before a quote give n and open or close, 2n+1 give n and a quote.
std::vector<std::u16string> PlatformSplitCommandLine(const std::u16string& line);
// Ours: the command line that PlatformSplitCommandLine splits back into exactly these arguments
// (an argument with white space or a quote, or an empty one, is quoted; backslashes before a
// quote are doubled).
std::u16string PlatformJoinCommandLine(const std::vector<std::u16string>& args);

// ---------------------------------------------------------------- file operations

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004
#define FOF_SILENT 0x0004
#define FOF_NOCONFIRMATION 0x0010
#define FOF_ALLOWUNDO 0x0040
#define FOF_NOERRORUI 0x0400

typedef WORD FILEOP_FLAGS;

struct SHFILEOPSTRUCTW
{
    HWND hwnd;
    UINT wFunc;
    LPCWSTR pFrom; // double-NUL-terminated list
    LPCWSTR pTo;
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    void* hNameMappings;
    LPCWSTR lpszProgressTitle;
};
typedef SHFILEOPSTRUCTW* LPSHFILEOPSTRUCTW;

// FO_DELETE only: each file of the list goes into the user's XDG trash with FOF_ALLOWUNDO (its
// ".trashinfo" written first, the file then renamed in, never copied), else it is removed. Without
// FOF_NOCONFIRMATION the user is asked first; a "No" sets fAnyOperationsAborted and leaves the
// file. 0 on success; otherwise a non-zero error with the files not yet reached left in place.
int WINAPI SHFileOperationW(LPSHFILEOPSTRUCTW op);
#define SHFileOperation SHFileOperationW
