// Icons and cursors: the handle table, the system icons drawn here, and the stored form of a
// module's RT_ICON / RT_CURSOR resources.
#include "winicon.h"
#include "winerror.h"
#include "winresource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace win32_icon
{

struct Picture
{
    BOOL icon = TRUE;
    int width = 0;
    int height = 0;
    POINT hotspot{};
    std::vector<DWORD> argb; // premultiplied, top row first
    bool shared = false;     // a system icon: never destroyed
};

namespace
{

std::mutex g_iconLock;
// Handles count up from a base no static object lies at, and are never reused.
constexpr ULONG_PTR kFirstHandle = 0x1C000;
ULONG_PTR g_next = kFirstHandle;
std::map<ULONG_PTR, std::shared_ptr<Picture>>& Table()
{
    static auto* table = new std::map<ULONG_PTR, std::shared_ptr<Picture>>; // lives to the end of the process
    return *table;
}
PLATFORM_CURSOR_PROC g_notifier = nullptr;

HICON Add(std::shared_ptr<Picture> p)
{
    std::lock_guard<std::mutex> hold(g_iconLock);
    ULONG_PTR h = g_next;
    g_next += 4;
    Table()[h] = std::move(p);
    return reinterpret_cast<HICON>(h);
}

std::shared_ptr<Picture> Find(HICON icon)
{
    std::lock_guard<std::mutex> hold(g_iconLock);
    auto it = Table().find(reinterpret_cast<ULONG_PTR>(icon));
    return it == Table().end() ? nullptr : it->second;
}

DWORD Premultiplied(BYTE a, BYTE r, BYTE g, BYTE b)
{
    auto m = [a](BYTE c) { return (DWORD)((c * a + 127) / 255); };
    return (DWORD)a << 24 | m(r) << 16 | m(g) << 8 | m(b);
}

// ---------------------------------------------------------------- the system icons, drawn

// Coverage of a pixel (0..1) by a disc, from the distance of its centre to the rim.
double Disc(double x, double y, double cx, double cy, double radius)
{
    double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::clamp(radius - d + 0.5, 0.0, 1.0);
}

// Paints `colour` (RGB) over the pixel with the coverage.
void Over(Picture& p, int x, int y, double coverage, DWORD colour)
{
    if (coverage <= 0) return;
    BYTE a = (BYTE)std::lround(coverage * 255);
    DWORD src = Premultiplied(a, (BYTE)(colour >> 16), (BYTE)(colour >> 8), (BYTE)colour);
    DWORD& dst = p.argb[(size_t)y * p.width + x];
    DWORD keep = 255 - a;
    DWORD out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<DWORD>(255, ((src >> shift) & 0xFF) + (((dst >> shift) & 0xFF) * keep + 127) / 255) << shift;
    dst = out;
}

void FillRect(Picture& p, int left, int top, int right, int bottom, DWORD colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            Over(p, x, y, 1.0, colour);
}

// A round sign: a disc of `colour` with a white mark drawn by `mark`.
template <typename Mark> void RoundSign(Picture& p, DWORD colour, Mark mark)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            Over(p, x, y, Disc(x + 0.5, y + 0.5, 16, 16, 14.5), colour);
    mark(p);
}

// The system icons: a window for the application, a red disc with a cross for errors, a
// yellow triangle with a bar and dot for warnings, blue discs with "?" and "i" marks.
std::shared_ptr<Picture> DrawSystemIcon(UINT id)
{
    auto p = std::make_shared<Picture>();
    p->width = p->height = 32;
    p->argb.assign(32 * 32, 0);
    p->shared = true;
    switch (id)
    {
    case 32512: // application: a window with a title bar
        FillRect(*p, 2, 4, 30, 28, 0x404040);
        FillRect(*p, 3, 5, 29, 10, 0x2060C0);
        FillRect(*p, 3, 10, 29, 27, 0xFFFFFF);
        break;
    case 32513: // error: a cross on red
        RoundSign(*p, 0xD02020,
                  [](Picture& q)
                  {
                      for (int y = 0; y < 32; ++y)
                          for (int x = 0; x < 32; ++x)
                          {
                              double u = x + 0.5 - 16, v = y + 0.5 - 16;
                              double d = std::min(std::fabs(u - v), std::fabs(u + v)) / std::sqrt(2.0);
                              if (std::fabs(u) < 7 && std::fabs(v) < 7)
                                  Over(q, x, y, std::clamp(2.0 - d + 0.5, 0.0, 1.0), 0xFFFFFF);
                          }
                  });
        break;
    case 32514: // question: a hook and a dot on blue
        RoundSign(*p, 0x2060C0,
                  [](Picture& q)
                  {
                      for (int y = 0; y < 32; ++y)
                          for (int x = 0; x < 32; ++x)
                          {
                              double ring = std::fabs(std::sqrt((x + 0.5 - 16) * (x + 0.5 - 16) +
                                                                (y + 0.5 - 12) * (y + 0.5 - 12)) - 5);
                              bool upper = y < 13 || x >= 16;
                              if (upper && y < 17) Over(q, x, y, std::clamp(2.0 - ring, 0.0, 1.0), 0xFFFFFF);
                              Over(q, x, y, Disc(x + 0.5, y + 0.5, 16, 24, 2), 0xFFFFFF);
                          }
                      FillRect(q, 15, 16, 18, 20, 0xFFFFFF);
                  });
        break;
    case 32515: // warning: a bar and a dot on a yellow triangle
        for (int y = 2; y < 30; ++y)
            for (int x = 0; x < 32; ++x)
            {
                double half = (y - 2 + 0.5) * 15.0 / 28.0;
                Over(*p, x, y, std::clamp(half - std::fabs(x + 0.5 - 16) + 0.5, 0.0, 1.0), 0xF0C020);
            }
        FillRect(*p, 15, 11, 18, 22, 0x000000);
        FillRect(*p, 15, 24, 18, 27, 0x000000);
        break;
    case 32516: // information: an "i" on blue
        RoundSign(*p, 0x2060C0,
                  [](Picture& q)
                  {
                      for (int y = 0; y < 32; ++y)
                          for (int x = 0; x < 32; ++x)
                              Over(q, x, y, Disc(x + 0.5, y + 0.5, 16, 9, 2), 0xFFFFFF);
                      FillRect(q, 14, 13, 18, 25, 0xFFFFFF);
                  });
        break;
    default:
        return nullptr;
    }
    return p;
}

HICON SystemIcon(UINT id)
{
    static std::mutex lock;
    static std::map<UINT, HICON> made;
    std::lock_guard<std::mutex> hold(lock);
    auto it = made.find(id);
    if (it != made.end()) return it->second;
    std::shared_ptr<Picture> p = DrawSystemIcon(id);
    if (!p) return nullptr;
    return made[id] = Add(std::move(p));
}

// ---------------------------------------------------------------- the stored form

DWORD Read32(const BYTE* p)
{
    return (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
}

WORD Read16(const BYTE* p)
{
    return (WORD)(p[0] | p[1] << 8);
}

// A packed DIB of twice the picture's height: colour rows (1, 4, 8, 24 or 32 bits, bottom-up)
// then the 1-bit AND mask. The bytes are checked against every size they claim.
std::shared_ptr<Picture> ParseDib(const BYTE* bits, size_t size)
{
    if (size < 40) return nullptr;
    DWORD header = Read32(bits);
    LONG width = (LONG)Read32(bits + 4), doubled = (LONG)Read32(bits + 8);
    WORD bitCount = Read16(bits + 14);
    DWORD compression = Read32(bits + 16), used = Read32(bits + 32);
    if (header < 40 || header > size || width <= 0 || width > 256 || doubled <= 0 || doubled % 2 ||
        doubled / 2 > 256 || compression != 0)
        return nullptr;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return nullptr;
    int height = doubled / 2;
    size_t colours = bitCount <= 8 ? (used && used <= (1u << bitCount) ? used : 1u << bitCount) : 0;
    size_t colourStride = ((size_t)width * bitCount + 31) / 32 * 4, maskStride = ((size_t)width + 31) / 32 * 4;
    size_t table = header, image = table + colours * 4, mask = image + colourStride * height;
    if (mask + maskStride * height > size) return nullptr;
    auto p = std::make_shared<Picture>();
    p->width = width;
    p->height = height;
    p->argb.resize((size_t)width * height);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y)
    {
        const BYTE* row = bits + image + colourStride * (size_t)(height - 1 - y);
        for (int x = 0; x < width; ++x)
        {
            DWORD bgra;
            if (bitCount == 32)
                bgra = Read32(row + x * 4);
            else if (bitCount == 24)
                bgra = 0xFF000000u | row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16;
            else
            {
                size_t bit = (size_t)x * bitCount;
                size_t index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                bgra = index < colours ? 0xFF000000u | (Read32(bits + table + index * 4) & 0xFFFFFF) : 0xFF000000u;
            }
            if (bitCount == 32 && (bgra >> 24)) anyAlpha = true;
            p->argb[(size_t)y * width + x] = bgra;
        }
    }
    // Without alpha of its own (or below 32 bits) the AND mask says what shows.
    for (int y = 0; y < height; ++y)
    {
        const BYTE* row = bits + mask + maskStride * (size_t)(height - 1 - y);
        for (int x = 0; x < width; ++x)
        {
            DWORD& px = p->argb[(size_t)y * width + x];
            BYTE a = anyAlpha ? (BYTE)(px >> 24) : ((row[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
            px = Premultiplied(a, (BYTE)(px >> 16), (BYTE)(px >> 8), (BYTE)px);
        }
    }
    return p;
}

} // namespace

} // namespace win32_icon

HICON WINAPI CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD, int, int, UINT)
{
    using namespace win32_icon;
    if (!bits || size < (icon ? 0u : 4u))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    size_t skip = icon ? 0 : 4;
    std::shared_ptr<Picture> p = ParseDib(bits + skip, size - skip);
    if (!p)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    p->icon = icon ? TRUE : FALSE;
    if (!icon)
        p->hotspot = {std::min<LONG>(Read16(bits), p->width - 1), std::min<LONG>(Read16(bits + 2), p->height - 1)};
    return Add(std::move(p));
}

namespace win32_icon
{
// The module's RT_ICON or RT_CURSOR resource as a new handle.
HICON LoadModulePicture(HINSTANCE instance, LPCWSTR name, bool icon)
{
    HRSRC found = FindResourceW(instance, name, icon ? RT_ICON : RT_CURSOR);
    if (!found) return nullptr;
    const BYTE* bits = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
    return CreateIconFromResourceEx(bits, SizeofResource(instance, found), icon ? TRUE : FALSE, 0x00030000, 0, 0, 0);
}
} // namespace win32_icon

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    using namespace win32_icon;
    if (!instance && IS_INTRESOURCE(name)) return SystemIcon((UINT)(ULONG_PTR)name);
    return LoadModulePicture(instance, name, true);
}

HICON WINAPI CopyIcon(HICON icon)
{
    using namespace win32_icon;
    std::shared_ptr<Picture> p = Find(icon);
    if (!p) return nullptr;
    auto copy = std::make_shared<Picture>(*p);
    copy->shared = false;
    return Add(std::move(copy));
}

BOOL WINAPI DestroyIcon(HICON icon)
{
    using namespace win32_icon;
    std::lock_guard<std::mutex> hold(g_iconLock);
    auto it = Table().find(reinterpret_cast<ULONG_PTR>(icon));
    if (it == Table().end() || it->second->shared)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Table().erase(it);
    return TRUE;
}

BOOL WINAPI DestroyCursor(HCURSOR cursor)
{
    return DestroyIcon(cursor);
}

BOOL PlatformGetIconPixels(HICON icon, PLATFORM_ICON_PIXELS* pixels)
{
    using namespace win32_icon;
    std::shared_ptr<Picture> p = Find(icon);
    if (!p || !pixels) return FALSE;
    // The table keeps the picture (and so the pixels) until the handle is destroyed.
    *pixels = {p->icon, p->width, p->height, p->hotspot, p->argb.data()};
    return TRUE;
}

HICON PlatformCreateIconFromPixels(BOOL icon, int width, int height, POINT hotspot, const DWORD* argb)
{
    using namespace win32_icon;
    if (!argb || width <= 0 || height <= 0 || width > 256 || height > 256)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->icon = icon ? TRUE : FALSE;
    p->width = width;
    p->height = height;
    p->hotspot = {std::clamp<LONG>(hotspot.x, 0, width - 1), std::clamp<LONG>(hotspot.y, 0, height - 1)};
    p->argb.assign(argb, argb + (size_t)width * height);
    return Add(std::move(p));
}

void PlatformSetCursorNotifier(PLATFORM_CURSOR_PROC proc)
{
    using namespace win32_icon;
    std::lock_guard<std::mutex> hold(g_iconLock);
    g_notifier = proc;
}

namespace win32_icon
{
void NotifyCursor(HCURSOR cursor)
{
    PLATFORM_CURSOR_PROC proc;
    {
        std::lock_guard<std::mutex> hold(g_iconLock);
        proc = g_notifier;
    }
    if (proc) proc(cursor);
}
} // namespace win32_icon
