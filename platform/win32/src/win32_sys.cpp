// System information on Linux: a fixed reported version, the kernel's CPU topology, the XDG
// base directories and user-dirs.dirs for the known folders, /proc/self/exe for the module path.
#include "wintypes.h"
#include "winerror.h"
#include "winsync.h"
#include "winthread.h"
#include "winsys.h"
#include "wintext.h"
#include "winuser.h"

#include <unicode/ustring.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

// An absolute value of the variable, or empty (the XDG rules ignore relative ones).
std::string AbsoluteEnv(const char* name)
{
    const char* v = getenv(name);
    // An unset variable and an empty one both fail the test on the first character, so callers see
    // one "no value" case: an empty string.
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string HomeFolder()
{
    // HOME wins over the password database, so a user can redirect every folder derived from it.
    // The result may still be empty when neither source has an entry, and callers check for that
    // before appending to it.
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    struct passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

std::string StripSlashes(std::string path)
{
    // The size test keeps the root itself: "/data//" becomes "/data", but "/" stays "/" instead of
    // turning into an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Creates the folder and its missing parents, owner access only for the new ones.
bool MakeUserFolders(const std::string& path)
{
    struct stat st;
    // An existing path ends the recursion. A file or device in that place counts as failure, since
    // nothing can be created below it.
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = path.find_last_of('/');
    // For "/a/b/c" with only "/a" present, the call recurses to "/a/b", makes it, then makes "c".
    // The test slash > 0 stops before the root, where the parent would be an empty string.
    if (slash != std::string::npos && slash > 0 && !MakeUserFolders(path.substr(0, slash))) return false;
    // EEXIST counts as success because another process may create the same folder between the stat
    // above and this call.
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// stat follows symbolic links, so a link to a folder counts as a folder and a dangling link does
// not.
bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder user-dirs.dirs names for the key: the last line `KEY="value"` of the file, where
// the value is an absolute path or starts with $HOME, backslash-escaped as the shell writes it.
std::string UserDirsEntry(const std::string& key)
{
    std::string home = StripSlashes(HomeFolder());
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    if (config.empty())
    {
        if (home.empty()) return std::string();
        config = home + "/.config";
    }
    // A missing or unreadable file needs no test of its own: the first getline fails and the
    // result stays empty.
    std::ifstream in(StripSlashes(config) + "/user-dirs.dirs");
    // The opening includes the equals sign and the quote, so a longer key with the same beginning
    // does not match, nor does a line with spaces around the sign. Comment lines fail the same
    // comparison.
    const std::string opening = key + "=\"";
    std::string line, found;
    while (std::getline(in, line))
    {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, opening.size(), opening) != 0) continue;
        at += opening.size();
        std::string value;
        // Only an unescaped $HOME at the start stands for the home folder.
        if (line.compare(at, 5, "$HOME") == 0 &&
            (at + 5 == line.size() || line[at + 5] == '/' || line[at + 5] == '"'))
        {
            // Without a home folder the line cannot be resolved. It is skipped, and a value found
            // on an earlier line stays in force.
            if (home.empty()) continue;
            // With "/" as home the prefix is dropped, so "$HOME/Docs" gives "/Docs" and not
            // "//Docs".
            value = home == "/" ? std::string() : home;
            at += 5;
        }
        // Set only by an unescaped closing quote; a line that ends without one is not accepted as
        // a value.
        bool closed = false;
        for (; at < line.size(); at++)
        {
            if (line[at] == '"')
            {
                closed = true;
                break;
            }
            // Steps over the backslash so that the next character is taken literally: an escaped
            // quote does not end the value, and a doubled backslash yields one. A backslash at the
            // very end of the line is kept as it is.
            if (line[at] == '\\' && at + 1 < line.size()) at++;
            value += line[at];
        }
        // Each acceptable line replaces the previous one, which makes the last one win, as it
        // would when a shell runs the file. A relative or unclosed value leaves the earlier result
        // alone.
        if (closed && !value.empty() && value[0] == '/') found = value;
    }
    return found;
}

// Extraction stops at the newline that ends a sysfs value. A file that cannot be opened and one
// without a leading number both return false.
bool ReadNumber(const std::string& file, long& value)
{
    std::ifstream in(file);
    return static_cast<bool>(in >> value);
}

} // namespace

// ---------------------------------------------------------------- version

BOOL IsWindowsVersionOrGreater(WORD majorVersion, WORD minorVersion, WORD servicePackMajor)
{
    static const int reported[3] = {PLATFORM_VERSION_MAJOR, PLATFORM_VERSION_MINOR,
                                    PLATFORM_VERSION_SERVICE_PACK};
    const int asked[3] = {majorVersion, minorVersion, servicePackMajor};
    // The first part that differs decides, from major down to service pack. If 10, 0, 0 is
    // reported and 6, 3, 1 is asked, 10 against 6 settles it and the larger 3 is not looked at.
    // Comparing the parts independently would wrongly answer no.
    for (int i = 0; i < 3; i++)
        if (reported[i] != asked[i]) return reported[i] > asked[i];
    return TRUE;
}

// ---------------------------------------------------------------- processors

void WINAPI GetSystemInfo(LPSYSTEM_INFO info)
{
    if (!info) return;
    // Fields not assigned below stay zero, and the mask loop relies on starting from zero because
    // it only sets bits.
    memset(info, 0, sizeof(*info));
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    long page = sysconf(_SC_PAGESIZE);
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    // sysconf returns -1 on failure, so both of its results are checked before the conversion to
    // an unsigned type.
    info->dwPageSize = page > 0 ? (DWORD)page : 4096;
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(0x7FFFFFFEFFFFull);
    info->dwNumberOfProcessors = cpus > 0 ? (DWORD)cpus : 1;
    // The mask has 64 bits, and shifting by 64 or more is undefined, so later processors are
    // counted but have no bit. Four processors give the mask 0xF.
    for (DWORD i = 0; i < info->dwNumberOfProcessors && i < 64; i++)
        info->dwActiveProcessorMask |= (DWORD_PTR)1 << i;
    info->dwProcessorType = PROCESSOR_AMD_X8664;
    info->dwAllocationGranularity = 65536;
}

BOOL WINAPI GetLogicalProcessorInformation(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION buffer,
                                           LPDWORD returnedLength)
{
    if (!returnedLength)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // (package, core) -> logical processors of the core; package -> its processors.
    std::map<std::pair<long, long>, ULONG_PTR> cores;
    // Counted apart from the masks because processors numbered 64 and up add no bit, so the bits
    // of a mask may be fewer than the threads of the core.
    std::map<std::pair<long, long>, int> threads;
    std::map<long, ULONG_PTR> packages;
    DIR* dir = opendir("/sys/devices/system/cpu");
    if (!dir)
    {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    while (struct dirent* e = readdir(dir))
    {
        // The folder also holds entries such as "cpufreq" and "cpuidle". This drops names without
        // the prefix and the bare prefix; the check on end below drops those where something other
        // than digits follows.
        if (strncmp(e->d_name, "cpu", 3) != 0 || !e->d_name[3]) continue;
        char* end = nullptr;
        long cpu = strtol(e->d_name + 3, &end, 10);
        if (*end || cpu < 0) continue;
        std::string topo = std::string("/sys/devices/system/cpu/") + e->d_name + "/topology/";
        long core = 0, package = 0;
        // Offline processors have no topology.
        if (!ReadNumber(topo + "core_id", core) || !ReadNumber(topo + "physical_package_id", package))
            continue;
        // Processors numbered 64 and up still make their core and package appear in the result,
        // with no bit of their own.
        ULONG_PTR bit = cpu < 64 ? (ULONG_PTR)1 << cpu : 0;
        // Core numbers may repeat from one package to the next, so the key is the pair. A new map
        // entry starts at zero, which makes the first OR and the first increment correct.
        cores[{package, core}] |= bit;
        threads[{package, core}]++;
        packages[package] |= bit;
    }
    closedir(dir);
    // Reached when no processor had readable topology files. Reporting an error avoids returning a
    // successful but empty list.
    if (cores.empty())
    {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // One record per core and one per package: 8 cores in a single package need 9 records, however
    // many threads each core runs.
    DWORD needed = (DWORD)((cores.size() + packages.size()) * sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    // Supports the usual two calls: the first, with a null or short buffer, stores the size in
    // bytes and fails; the second passes a buffer of that size. Nothing is written to a buffer
    // that is too small.
    if (!buffer || *returnedLength < needed)
    {
        *returnedLength = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memset(buffer, 0, needed);
    SYSTEM_LOGICAL_PROCESSOR_INFORMATION* p = buffer;
    for (const auto& c : cores)
    {
        p->ProcessorMask = c.second;
        p->Relationship = RelationProcessorCore;
        // The flag is 1 when the logical processors in the mask share one core, as with two
        // hardware threads per core.
        p->ProcessorCore.Flags = threads[c.first] > 1 ? 1 : 0;
        p++;
    }
    // Carries on from the record after the last core, so packages follow all cores. Together the
    // two loops fill exactly the number of records counted in needed.
    for (const auto& pk : packages)
    {
        p->ProcessorMask = pk.second;
        p->Relationship = RelationProcessorPackage;
        p++;
    }
    *returnedLength = needed;
    return TRUE;
}

// ---------------------------------------------------------------- known folders

HRESULT WINAPI SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR path)
{
    if (!path) return E_INVALIDARG;
    // Each failure below leaves the caller with a terminated, empty path.
    path[0] = 0;
    bool create = (csidl & CSIDL_FLAG_CREATE) != 0;
    std::string folder;
    // The create flag travels in the same integer as the folder number, so it is masked off before
    // the comparison.
    switch (csidl & ~CSIDL_FLAG_CREATE)
    {
    // Both identifiers lead to the same folder, so files with equal names stored under the two
    // will meet.
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_APPDATA:
        folder = AbsoluteEnv("XDG_DATA_HOME");
        if (folder.empty())
        {
            std::string home = HomeFolder();
            if (home.empty()) return E_FAIL;
            folder = StripSlashes(home) + "/.local/share";
        }
        // Here a folder that cannot be made is an error. The documents case below ignores that
        // result, because it checks the folder afterwards and can fall back to home.
        if (create && !MakeUserFolders(StripSlashes(folder))) return E_FAIL;
        break;
    case CSIDL_PERSONAL:
    {
        std::string configured = AbsoluteEnv("XDG_DOCUMENTS_DIR");
        // The environment takes precedence; the file is read only when the variable is unset,
        // empty or relative.
        if (configured.empty()) configured = UserDirsEntry("XDG_DOCUMENTS_DIR");
        configured = StripSlashes(configured);
        if (!configured.empty() && create) MakeUserFolders(configured);
        // A configured folder that is gone leaves the user where XDG puts one without it: home.
        folder = !configured.empty() && IsFolder(configured) ? configured : HomeFolder();
        if (folder.empty()) return E_FAIL;
        break;
    }
    case CSIDL_COMMON_APPDATA:
    {
        const char* dirs = getenv("XDG_DATA_DIRS");
        std::string list = dirs ? dirs : "";
        // The first absolute entry of the list.
        size_t start = 0;
        // The bound includes list.size() because a trailing colon puts start there; substr then
        // returns an empty entry, which is skipped. For "data::/opt/share:/usr" the entries "data"
        // and "" are passed over and "/opt/share" is taken.
        while (start <= list.size())
        {
            size_t colon = list.find(':', start);
            std::string entry =
                list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!entry.empty() && entry[0] == '/')
            {
                folder = entry;
                break;
            }
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        // Used when the variable is unset, empty or holds only relative entries. It is the first
        // entry of the default that the XDG rules give for this list.
        if (folder.empty()) folder = "/usr/local/share";
        break;
    }
    default:
        return E_INVALIDARG;
    }
    std::u16string wide = PlatformFromUtf8(StripSlashes(folder));
    // The length is in UTF-16 units, and the comparison leaves room for the terminator in a
    // caller's buffer of MAX_PATH units. A longer path fails instead of being cut.
    if (wide.empty() || wide.size() >= MAX_PATH) return E_FAIL;
    memcpy(path, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    return S_OK;
}

// Returns the given path unchanged as its own short form, after checking that it exists.
DWORD WINAPI GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD size)
{
    if (!longPath)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    struct stat st;
    if (stat(PlatformToUtf8(longPath).c_str(), &st) != 0)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    DWORD length = 0;
    while (longPath[length])
        length++;
    // The two results differ by the terminator: for "/tmp" a missing or short buffer returns 5,
    // the size required, while success returns 4, the length. A buffer of 4 is therefore too
    // small.
    if (!shortPath || size <= length) return length + 1;
    // The two pointers may name the same buffer, which memmove allows.
    memmove(shortPath, longPath, (length + 1) * sizeof(WCHAR));
    return length;
}

// ---------------------------------------------------------------- modules

// Stands for the program's own module; never dereferenced.
static char g_programModule;

// Only a null name succeeds. Every other name, even that of the running program, reports a module
// that was not found.
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName)
{
    if (!moduleName) return reinterpret_cast<HMODULE>(&g_programModule);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    // A null module and the handle from GetModuleHandleW(nullptr) both mean the running program;
    // other handles are refused.
    if (module && module != reinterpret_cast<HMODULE>(&g_programModule))
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string exe(PATH_MAX, '\0');
    ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
    // readlink adds no terminator and cuts a long target without an error. A result that fills the
    // buffer may therefore be incomplete and is treated as a failure.
    if (n <= 0 || (size_t)n >= exe.size())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    exe.resize((size_t)n);
    std::u16string wide = PlatformFromUtf8(exe);
    if (!fileName || size == 0)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Equality counts as too small because of the terminator. A path of 20 units with size 10
    // stores 9 units and a zero and returns 10, so a caller sees truncation when the result equals
    // the size it passed.
    if (wide.size() >= size)
    {
        memcpy(fileName, wide.data(), (size - 1) * sizeof(WCHAR));
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    memcpy(fileName, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    SetLastError(ERROR_SUCCESS);
    return (DWORD)wide.size();
}

// Accepts any handle and changes nothing; callers only need the success result.
BOOL WINAPI DisableThreadLibraryCalls(HMODULE)
{
    return TRUE;
}

// ---------------------------------------------------------------- system metrics

int WINAPI GetSystemMetrics(int index)
{
    switch (index)
    {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED:
    {
        MONITORINFO info;
        // GetMonitorInfoW reads this field to learn which structure it was given, so it has to be
        // set before the call.
        info.cbSize = sizeof(info);
        POINT origin = {0, 0};
        // The primary monitor holds the origin of the desktop, and the flag selects the primary
        // one if no monitor covers that point.
        if (!GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info)) return 0;
        const RECT& m = info.rcMonitor;
        const RECT& w = info.rcWork;
        switch (index)
        {
        case SM_CXSCREEN:
            return m.right - m.left;
        case SM_CYSCREEN:
            return m.bottom - m.top;
        case SM_CXFULLSCREEN:
            return w.right - w.left;
        case SM_CYFULLSCREEN:
            // The client height of a full-screen window is the work area less a caption: a work
            // height of 1040 gives 1040 - 23 = 1017.
            return w.bottom - w.top - GetSystemMetrics(SM_CYCAPTION);
        case SM_CXMAXIMIZED:
            // A maximized window extends past the work area by its frame and padding on both
            // sides: 1920 + 2 * (4 + 4) = 1936. Changing either constant below changes this result
            // too.
            return w.right - w.left +
                   2 * (GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER));
        // Only SM_CYMAXIMIZED gets here, as the outer case labels admit no other index.
        default:
            return w.bottom - w.top +
                   2 * (GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER));
        }
    }
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN:
    {
        RECT all = {0, 0, 0, 0};
        // The first monitor replaces the zero rectangle instead of being joined with it; otherwise
        // the point 0,0 would be part of every result. With no monitors the rectangle stays zero
        // and so do all four metrics.
        bool first = true;
        auto unite = [&](const RECT& r)
        {
            if (first)
                all = r;
            else
            {
                all.left = r.left < all.left ? r.left : all.left;
                all.top = r.top < all.top ? r.top : all.top;
                all.right = r.right > all.right ? r.right : all.right;
                all.bottom = r.bottom > all.bottom ? r.bottom : all.bottom;
            }
            first = false;
        };
        // The callback has to be a plain function, so its lambda captures nothing and receives the
        // address of unite through the data argument. Monitors spanning -1920 to 0 and 0 to 2560
        // give a left edge of -1920 and a width of 4480.
        EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR, HDC, LPRECT r, LPARAM data) -> BOOL
            {
                (*reinterpret_cast<decltype(unite)*>(data))(*r);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&unite));
        switch (index)
        {
        case SM_XVIRTUALSCREEN:
            return all.left;
        case SM_YVIRTUALSCREEN:
            return all.top;
        case SM_CXVIRTUALSCREEN:
            return all.right - all.left;
        default:
            return all.bottom - all.top;
        }
    }
    case SM_CMONITORS:
        return PlatformGetMonitorCount();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        // This and the sizes that follow are fixed pixel counts that do not depend on the monitor
        // or its scaling.
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 20;
    case SM_CXMIN:
        return 136;
    case SM_CYMIN:
        return 39;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 22;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXMINTRACK:
        return 136;
    case SM_CYMINTRACK:
        return 39;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return 19;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXPADDEDBORDER:
        return 4;
    case SM_DBCSENABLED:
    {
        const UINT cp = GetACP();
        // Only the listed code pages count as double-byte. UTF-8, code page 65001, yields 0
        // although its characters can take several bytes.
        return cp == 932 || cp == 936 || cp == 949 || cp == 950 || cp == 1361 ? 1 : 0;
    }
    default:
        // An unknown index gives 0 without setting an error, so a caller cannot tell it from a
        // metric whose value is 0.
        return 0;
    }
}
