// Starting programs and opening documents and addresses (ShellExecuteExW), the shell's splitting
// of a command line, and the small window-state questions of the shell (maximized, minimized, the
// message filter).
//
// ShellExecuteExW gives an address ("https://...", "mailto:...") or an existing file that is not a
// program (found in the directory when relative) to the desktop's opener "xdg-open" along PATH,
// as its one argument; the parameters are then not used. Programs start as before.
#include "platform/user/include/shellapi.h"
#include "platform/user/include/winwnd.h"
#include "windiag.h"
#include "winfile.h"
#include "winerror.h"
#include "wintext.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace user_shell
{
// The desktop's opener of documents and addresses.
constexpr const char* kOpener = "xdg-open";

PLATFORM_SHELLEXECUTE_PROC g_proc = nullptr;
void* g_context = nullptr;

bool EqualsNoCase(LPCWSTR a, const char16_t* b)
{
    for (; *a && *b; ++a, ++b)
    {
        WCHAR x = *a >= u'A' && *a <= u'Z' ? WCHAR(*a + 32) : *a;
        if (x != *b) return false;
    }
    return *a == *b;
}

// An address ("scheme://...", "mailto:...") rather than a file.
bool IsAddress(const std::u16string& target)
{
    size_t i = 0;
    while (i < target.size() && ((target[i] >= u'a' && target[i] <= u'z') || (target[i] >= u'A' && target[i] <= u'Z') ||
                                 (i > 0 && ((target[i] >= u'0' && target[i] <= u'9') || target[i] == u'+' ||
                                            target[i] == u'-' || target[i] == u'.'))))
        ++i;
    // One letter before the colon is a drive ("C:\..."), not a scheme.
    if (i < 2 || i >= target.size() || target[i] != u':') return false;
    return target.compare(i, 3, u"://") == 0 || target.compare(0, i + 1, u"mailto:") == 0;
}

// A file that exists and is not a program: it opens with the program the desktop chose for it.
bool IsDocument(const std::string& native)
{
    struct stat st{};
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(native.c_str(), X_OK) != 0;
}
} // namespace user_shell

// Arguments as the shell splits a command line: white space separates, double quotes group,
// 2n backslashes before a quote give n and open or close, 2n+1 give n and a quote.
std::vector<std::u16string> PlatformSplitCommandLine(const std::u16string& line)
{
    std::vector<std::u16string> args;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            i++;
        if (i >= line.size()) break;
        std::u16string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != u' ' && line[i] != u'\t')))
        {
            size_t slashes = 0;
            while (i < line.size() && line[i] == u'\\')
            {
                slashes++;
                i++;
            }
            if (i < line.size() && line[i] == u'"')
            {
                arg.append(slashes / 2, u'\\');
                if (slashes % 2)
                    arg += u'"';
                else
                    quoted = !quoted;
                i++;
            }
            else
            {
                arg.append(slashes, u'\\');
                if (i < line.size() && (quoted || (line[i] != u' ' && line[i] != u'\t'))) arg += line[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

std::u16string PlatformJoinCommandLine(const std::vector<std::u16string>& args)
{
    std::u16string line;
    for (const std::u16string& arg : args)
    {
        if (!line.empty()) line += u' ';
        if (!arg.empty() && arg.find_first_of(u" \t\"") == std::u16string::npos)
        {
            line += arg;
            continue;
        }
        line += u'"';
        size_t slashes = 0;
        for (char16_t ch : arg)
        {
            if (ch == u'\\')
            {
                slashes++;
                continue;
            }
            // Backslashes that stand before a quote are doubled, and the quote escaped.
            line.append(ch == u'"' ? slashes * 2 + 1 : slashes, u'\\');
            slashes = 0;
            line += ch;
        }
        // So are those before the closing quote.
        line.append(slashes * 2, u'\\');
        line += u'"';
    }
    return line;
}

PLATFORM_SHELLEXECUTE_PROC PlatformSetShellExecuteHandler(PLATFORM_SHELLEXECUTE_PROC proc, void* context)
{
    PLATFORM_SHELLEXECUTE_PROC old = user_shell::g_proc;
    user_shell::g_proc = proc;
    user_shell::g_context = context;
    return old;
}

BOOL WINAPI ShellExecuteExW(SHELLEXECUTEINFOW* info)
{
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOW) || !info->lpFile || !info->lpFile[0])
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hProcess = nullptr;
    if (info->lpVerb && info->lpVerb[0] && !user_shell::EqualsNoCase(info->lpVerb, u"open"))
    {
        info->hInstApp = (HINSTANCE)(ULONG_PTR)SE_ERR_ACCESSDENIED;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (user_shell::g_proc)
    {
        BOOL ok = user_shell::g_proc(info, user_shell::g_context);
        info->hInstApp = (HINSTANCE)(ULONG_PTR)(ok ? 42 : SE_ERR_FNF);
        return ok;
    }
    std::string dir = info->lpDirectory && info->lpDirectory[0] ? PlatformNativePath(info->lpDirectory) : std::string();
    std::vector<std::string> args{PlatformNativePath(info->lpFile)};
    const std::string inDir = args[0][0] == '/' || dir.empty() ? args[0]
                              : dir.back() == '/'                ? dir + args[0]
                                                                 : dir + "/" + args[0];
    // Documents and addresses go to the desktop's opener as its one argument, never through a
    // shell, so nothing in a name or an address can become a command.
    const bool address = user_shell::IsAddress(info->lpFile);
    const bool viaOpener = address || user_shell::IsDocument(inDir);
    if (viaOpener)
        args = {user_shell::kOpener, address ? PlatformToUtf8(info->lpFile) : inDir};
    else
        for (const std::u16string& a : PlatformSplitCommandLine(info->lpParameters ? info->lpParameters : u""))
            args.push_back(PlatformToUtf8(a.c_str()));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
#endif
    pid_t pid = 0;
    // posix_spawn: the program is started directly, so nothing in the path or the parameters
    // reaches a shell.
    // The opener is looked for along PATH; a program is started by its own path.
    int err = viaOpener ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
    {
        PlatformDiagnostic("shell", "cannot start %s (error %d)", argv[0], err);
        info->hInstApp = (HINSTANCE)(ULONG_PTR)SE_ERR_FNF;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    info->hInstApp = (HINSTANCE)(ULONG_PTR)42;
    return TRUE;
}

BOOL WINAPI ChangeWindowMessageFilter(UINT, DWORD action)
{
    if (action != MSGFLT_ADD && action != MSGFLT_REMOVE)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI IsZoomed(HWND hwnd)
{
    return IsWindow(hwnd) && (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd)
{
    return IsWindow(hwnd) && (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE;
}
