// System, path, version and pixel helpers over the platform calls.
#include "base/znocopy.h"
#include "base/zsystem.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

std::u16string& Caption()
{
    static auto* caption = new std::u16string;
    return *caption;
}

// 0 until the screen is read.
std::atomic<int> g_dpi{0};

// New folders under the per-user data folder are for this user alone.
void RestrictIfPerUser(const WCHAR* path)
{
    zwstr user = zApiGetLocallUserDataPath();
    if (user.IsEmpty()) return;
    std::string base = PlatformNativePath(user.GetString());
    std::string folder = PlatformNativePath(path);
    if (!base.empty() && folder.size() > base.size() && folder.compare(0, base.size(), base) == 0 &&
        (folder[base.size()] == '/' || base.back() == '/'))
        chmod(folder.c_str(), 0700);
}

int CreateDirWith(const WCHAR* path, LPSECURITY_ATTRIBUTES attributes)
{
    if (!path || !CreateDirectoryW(path, attributes)) return 0;
    RestrictIfPerUser(path);
    // Clearing read-only assures the owner's write permission.
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    return 1;
}

} // namespace

const WCHAR* zApiGetCaption()
{
    return Caption().c_str();
}

void zApiSetCaption(const WCHAR* caption)
{
    Caption() = caption ? caption : u"";
}

// ---------------------------------------------------------------- folders and files

namespace
{
// The short form of a shell folder's path; empty when the folder or its short form is not to be had.
zwstr ShortShellFolderPath(int csidl)
{
    WCHAR folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder))) return zwstr();
    DWORD size = GetShortPathNameW(folder, nullptr, 0);
    if (size == 0) return zwstr();
    std::u16string shortPath(size, u'\0');
    DWORD n = GetShortPathNameW(folder, shortPath.data(), size);
    if (n == 0 || n >= size) return zwstr();
    return zwstr(shortPath.data(), (int)n);
}
} // namespace

zwstr zApiGetLocallUserDataPath()
{
    // The folder always exists on Windows; here it is made on first request.
    return ShortShellFolderPath(CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE);
}

zwstr zApiGetAppDataPath()
{
    return ShortShellFolderPath(CSIDL_COMMON_APPDATA);
}

zwstr zApiGetAppPath()
{
    std::u16string module(MAX_PATH, u'\0');
    for (;;)
    {
        DWORD n = GetModuleFileNameW(nullptr, module.data(), (DWORD)module.size());
        if (n == 0) return zwstr();
        if (n < module.size())
        {
            module.resize(n);
            break;
        }
        module.resize(module.size() * 2);
    }
    size_t slash = module.find_last_of(u'/');
    if (slash == std::u16string::npos) return zwstr(module.c_str());
    return zwstr(module.data(), (int)slash);
}

int zApiFileExists(const WCHAR* path)
{
    return path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

int zApiIsDir(const WCHAR* path)
{
    if (!path) return 0;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    FindClose(find);
    return (int)(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

int zApiDeleteFile(const WCHAR* path)
{
    return path && DeleteFileW(path) ? 1 : 0;
}

int zApiCreateDir(const WCHAR* path)
{
    return CreateDirWith(path, nullptr);
}

int zApiCreateDirEx(const WCHAR* path)
{
    // Windows gets a null access list (everyone may write) here; this platform keeps ordinary
    // permissions, so the attributes carry only the inheritable-handle flag.
    SECURITY_ATTRIBUTES attributes = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (CreateDirWith(path, &attributes)) return 1;
    return zApiCreateDir(path);
}

int zApiCreatePath(const WCHAR* path)
{
    if (!path) return 0;
    if (zApiFileExists(path) || zApiCreateDir(path)) return 1;
    const WCHAR* dir = zApiGetPathDirectory(path);
    if (!dir || dir == path || zwstr(dir).Compare(path) == 0) return 0;
    // The directory buffer is reused by the recursion.
    zwstr parent(dir);
    if (!zApiCreatePath(parent)) return 0;
    return zApiCreateDir(path);
}

const WCHAR* zApiGetPathDirectory(const WCHAR* path)
{
    if (!path) return nullptr;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE) return nullptr;
    FindClose(find);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return path;
    static thread_local std::u16string buffer;
    buffer.assign(path);
    size_t cut = buffer.find_last_of(u'/');
    if (cut == std::u16string::npos) cut = buffer.find_last_of(u'\\');
    if (cut != std::u16string::npos) buffer.resize(cut);
    return buffer.c_str();
}

int zApiCheckFilename(const WCHAR* name)
{
    static const WCHAR forbidden[] = u"\\/:*?\"<>|";
    int n = lstrlenW(name);
    if (n == 0) return 3;
    if (n > 255) return 5;
    WCHAR first = name[0];
    WCHAR last = name[n - 1];
    if (first <= 32 || last <= 32 || last == u'.') return 1;
    for (int i = 0; i < n; i++)
    {
        if (name[i] < 32) return 4;
        for (const WCHAR* f = forbidden; *f; f++)
            if (name[i] == *f) return 4;
    }
    return 0;
}

// ---------------------------------------------------------------- processors, version, UI

unsigned zApiGetCpuCount()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}

unsigned zApiGetTotalCores(int)
{
    static const unsigned cores = []
    {
        DWORD length = 0;
        GetLogicalProcessorInformation(nullptr, &length);
        if (length == 0) return 1u;
        std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> info(length /
                                                               sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
        if (!GetLogicalProcessorInformation(info.data(), &length)) return 1u;
        unsigned n = 0;
        for (size_t i = 0; i < length / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION); i++)
            if (info[i].Relationship == RelationProcessorCore) n++;
        return n ? n : 1u;
    }();
    return cores;
}

int zApiGetVersionEx(OSVERSIONINFOW* info)
{
    static const OSVERSIONINFOW version = []
    {
        static const struct
        {
            WORD major, minor, servicePack;
        } tests[] = {{6, 3, 0}, {6, 2, 0}, {6, 1, 1}, {6, 1, 0}, {6, 0, 2}, {6, 0, 1},
                     {6, 0, 0}, {5, 1, 3}, {5, 1, 2}, {5, 1, 1}, {5, 1, 0}};
        OSVERSIONINFOW v;
        memset(&v, 0, sizeof(v));
        v.dwPlatformId = VER_PLATFORM_WIN32_NT;
        for (const auto& t : tests)
            if (IsWindowsVersionOrGreater(t.major, t.minor, t.servicePack))
            {
                v.dwMajorVersion = t.major;
                v.dwMinorVersion = t.minor;
                v.dwBuildNumber = t.servicePack;
                break;
            }
        return v;
    }();
    if (info) *info = version;
    return 1;
}

int zApiMessageBox(const WCHAR* text, UINT type)
{
    return MessageBoxW(nullptr, text, zApiGetCaption(), type);
}

HWND zApiGetFocusWindowEx()
{
    HWND foreground = GetForegroundWindow();
    if (!foreground) return nullptr;
    DWORD owner = GetWindowThreadProcessId(foreground, nullptr);
    // The foreground window went away since it was read.
    if (!owner) return nullptr;
    DWORD self = GetCurrentThreadId();
    // A thread cannot attach to itself; its own focus is the answer then.
    BOOL attached = owner != self && AttachThreadInput(self, owner, TRUE);
    HWND focus = GetFocus();
    if (attached) AttachThreadInput(self, owner, FALSE);
    return focus;
}

int zApiGetUIFontHeight(unsigned points)
{
    if (points == 0) points = 9;
    return zPixel((int)((float)points * 1.4111111f));
}

// ---------------------------------------------------------------- screen scaling

int zApiGetDIP()
{
    int dpi = g_dpi.load(std::memory_order_relaxed);
    if (dpi > 0) return dpi;
    dpi = 96;
    if (HDC screen = GetDC(nullptr))
    {
        int read = GetDeviceCaps(screen, LOGPIXELSY);
        if (read > 0) dpi = read;
        ReleaseDC(nullptr, screen);
    }
    // Whichever thread reads first, the screen gives the same answer.
    g_dpi.store(dpi, std::memory_order_relaxed);
    return dpi;
}

int zApiResetDIP(HDC hdc)
{
    if (!hdc) return 0;
    int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
    if (dpi == g_dpi.load(std::memory_order_relaxed)) return 0;
    g_dpi.store(dpi, std::memory_order_relaxed);
    return 1;
}

void zApiSetDIP(int dpi)
{
    g_dpi.store(dpi > 0 ? dpi : 0, std::memory_order_relaxed);
}

int zScale()
{
    return zApiGetDIP() * 100 / 96;
}

int zPixel(int n)
{
    return (int)((INT64)n * zApiGetDIP() / 96);
}

// ---------------------------------------------------------------- numbers, rectangles, colours

LONG zTruncL(double x)
{
    // Written so that NaN fails both comparisons.
    if (x > -2147483649.0 && x < 2147483648.0) return (LONG)x;
    return (LONG)INT32_MIN;
}

LONG zFtoL(double x)
{
    if (x > 0) return zTruncL(x + 0.5);
    if (x < 0) return zTruncL(x - 0.5);
    return 0; // zero and NaN, as always

}

LONG zFtoL(double a, double b)
{
    return zFtoL(a / b);
}

void zCalcDestRect(RECT* rect, int width, int height)
{
    if (!rect || width <= 0 || height <= 0) return;
    INT64 W = rect->right - rect->left;
    INT64 H = rect->bottom - rect->top;
    if ((float)width / (float)W > (float)height / (float)H)
    {
        LONG h = (LONG)((INT64)height * W / width);
        rect->top = (LONG)(rect->top + (H - h) / 2);
        rect->bottom = rect->top + h;
    }
    else
    {
        LONG w = (LONG)((INT64)width * H / height);
        rect->left = (LONG)(rect->left + (W - w) / 2);
        rect->right = rect->left + w;
    }
}

namespace
{
// An off-screen block of w x h pixels: monochrome, or compatible with the given context.
struct Buffer
{
    Buffer(HDC like, int w, int h, bool mono)
    {
        dc = CreateCompatibleDC(like);
        bitmap = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(like, w, h);
        if (dc && bitmap)
        {
            old = SelectObject(dc, bitmap);
            // Monochrome blits into colour map 0 to the text colour and 1 to the background.
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
        }
    }
    ~Buffer()
    {
        if (dc && old) SelectObject(dc, old);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
    Z_NO_COPY(Buffer);
    bool Ok() const { return dc && bitmap && old; }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// The mask of the key colour in the source block (white where the key is) and its inverse.
bool MakeMasks(HDC src, int sx, int sy, COLORREF key, Buffer& mask, Buffer& inverse, int w, int h)
{
    if (!mask.Ok() || !inverse.Ok()) return false;
    COLORREF oldBk = SetBkColor(src, key);
    BOOL ok = BitBlt(mask.dc, 0, 0, w, h, src, sx, sy, SRCCOPY);
    SetBkColor(src, oldBk);
    return ok && BitBlt(inverse.dc, 0, 0, w, h, mask.dc, 0, 0, NOTSRCCOPY);
}
} // namespace

BOOL zTransBitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, COLORREF key)
{
    if (!dst || !src || w <= 0 || h <= 0) return FALSE;
    if (key == 0xFFFFFFFF) key = GetPixel(src, 0, 0);
    Buffer mask(dst, w, h, true), inverse(dst, w, h, true);
    Buffer back(dst, w, h, false), fore(dst, w, h, false);
    if (!back.Ok() || !fore.Ok() || !MakeMasks(src, sx, sy, key, mask, inverse, w, h)) return FALSE;
    // The destination where the key is, the source elsewhere, then one copy to the target.
    BitBlt(back.dc, 0, 0, w, h, dst, x, y, SRCCOPY);
    BitBlt(back.dc, 0, 0, w, h, mask.dc, 0, 0, SRCAND);
    BitBlt(fore.dc, 0, 0, w, h, src, sx, sy, SRCCOPY);
    BitBlt(fore.dc, 0, 0, w, h, inverse.dc, 0, 0, SRCAND);
    BitBlt(back.dc, 0, 0, w, h, fore.dc, 0, 0, SRCINVERT);
    return BitBlt(dst, x, y, w, h, back.dc, 0, 0, SRCCOPY);
}

BOOL zTransBitBltEx(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, COLORREF key, COLORREF fill)
{
    if (!dst || !src || w <= 0 || h <= 0) return FALSE;
    if (key == 0xFFFFFFFF) key = GetPixel(src, 0, 0);
    // Black marks the transparent pixels of the last step, so the silhouette is never black.
    if (fill == 0) fill = 0x050505;
    Buffer mask(dst, w, h, true), inverse(dst, w, h, true);
    Buffer colour(dst, w, h, false);
    if (!colour.Ok() || !MakeMasks(src, sx, sy, key, mask, inverse, w, h)) return FALSE;
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all = {0, 0, w, h};
    FillRect(colour.dc, &all, brush);
    DeleteObject(brush);
    BitBlt(colour.dc, 0, 0, w, h, inverse.dc, 0, 0, SRCAND);
    return zTransBitBlt(dst, x, y, w, h, colour.dc, 0, 0, RGB(0, 0, 0));
}

DWORD zBlendColor(DWORD below, DWORD above)
{
    DWORD sa = above >> 24;
    DWORD da = below >> 24;
    if (sa == 255 || da == 0) return above;
    if (sa == 0) return below;
    DWORD result = (255 - (255 - sa) * (255 - da) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8)
    {
        DWORD s = (above >> shift) & 0xFF;
        DWORD d = (below >> shift) & 0xFF;
        DWORD c = s * sa / 255 + d * da * (255 - sa) / 65025;
        result |= (c > 255 ? 255 : c) << shift;
    }
    return result;
}

void zApiRGB2CMYK(int r, int g, int b, int& c, int& m, int& y, int& k)
{
    c = (255 - r) * 100 / 255;
    m = (255 - g) * 100 / 255;
    y = (255 - b) * 100 / 255;
    k = c < m ? c : m;
    if (y < k) k = y;
    c -= k;
    m -= k;
    y -= k;
}

void zApiCMYK2RGB(int c, int m, int y, int k, int& r, int& g, int& b)
{
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 100 ? 100 : v); };
    r = (100 - clamp(c + k)) * 255 / 100;
    g = (100 - clamp(m + k)) * 255 / 100;
    b = (100 - clamp(y + k)) * 255 / 100;
}

void zApiThrowMemoryException()
{
    throw 0;
}
