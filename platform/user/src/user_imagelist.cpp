// Image lists: same-sized images kept as premultiplied 32-bit pixels, cut from bitmaps and drawn
// with alpha. Handles are checked against the live lists, so a destroyed list is refused.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/src/user_internal.h"
#include "winicon.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace user
{
namespace imagelist
{

struct List
{
    int cx = 0, cy = 0;
    UINT flags = 0;
    COLORREF bk = CLR_NONE;
    std::vector<std::vector<DWORD>> images; // rows top-down, 0xAARRGGBB premultiplied
};

std::mutex g_imageListLock;
std::set<List*>& Lists()
{
    static auto* lists = new std::set<List*>;
    return *lists;
}

List* Live(HIMAGELIST h)
{
    auto* l = reinterpret_cast<List*>(h);
    return Lists().count(l) ? l : nullptr;
}

// The bitmap's pixels as 32-bit rows, top-down; empty on failure.
std::vector<DWORD> Pixels(HBITMAP bitmap, int* width, int* height, bool* hasAlpha)
{
    int w = 0, h = 0;
    std::vector<DWORD> px = PixelsOf(bitmap, w, h);
    if (px.empty()) return {};
    BITMAP bm{};
    GetObjectW(bitmap, sizeof bm, &bm);
    *width = w;
    *height = h;
    *hasAlpha = bm.bmBitsPixel == 32 && std::any_of(px.begin(), px.end(), [](DWORD p) { return (p >> 24) != 0; });
    return px;
}

// Cuts images of the list's size from the strip; `clear` says which pixels are transparent.
template <typename Clear> int AddStrip(List* l, const std::vector<DWORD>& px, int w, int h, bool alpha, Clear clear)
{
    int count = w / l->cx;
    if (count <= 0) return -1;
    int first = (int)l->images.size();
    for (int k = 0; k < count; ++k)
    {
        std::vector<DWORD> img((size_t)l->cx * (size_t)l->cy, 0);
        for (int y = 0; y < std::min(h, l->cy); ++y)
            for (int x = 0; x < l->cx; ++x)
            {
                DWORD p = px[(size_t)y * (size_t)w + (size_t)(k * l->cx + x)];
                if (clear(x + k * l->cx, y, p)) continue;
                img[(size_t)y * (size_t)l->cx + (size_t)x] = alpha ? p : (p | 0xFF000000u);
            }
        l->images.push_back(std::move(img));
    }
    return first;
}

} // namespace imagelist
} // namespace user

using namespace user::imagelist;

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int)
{
    if (cx < 1 || cy < 1) return nullptr;
    auto* l = new List;
    l->cx = cx;
    l->cy = cy;
    l->flags = flags;
    l->images.reserve((size_t)std::max(0, initial));
    std::lock_guard<std::mutex> hold(g_imageListLock);
    Lists().insert(l);
    return reinterpret_cast<HIMAGELIST>(l);
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST list)
{
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l) return FALSE;
    Lists().erase(l);
    delete l;
    return TRUE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST list)
{
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    return l ? (int)l->images.size() : 0;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l || !cx || !cy) return FALSE;
    *cx = l->cx;
    *cy = l->cy;
    return TRUE;
}

int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    int w = 0, h = 0, mw = 0, mh = 0;
    bool alpha = false, maskAlpha = false;
    std::vector<DWORD> px = Pixels(image, &w, &h, &alpha);
    if (px.empty()) return -1;
    std::vector<DWORD> mpx;
    if (mask) mpx = Pixels(mask, &mw, &mh, &maskAlpha);
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l) return -1;
    bool useMask = (l->flags & ILC_MASK) && !mpx.empty();
    // Set (white) mask pixels are transparent.
    return AddStrip(l, px, w, h, alpha, [&](int x, int y, DWORD) {
        return useMask && x < mw && y < mh && (mpx[(size_t)y * (size_t)mw + (size_t)x] & 0x00FFFFFFu) != 0;
    });
}

int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
    int w = 0, h = 0;
    bool alpha = false;
    std::vector<DWORD> px = Pixels(image, &w, &h, &alpha);
    if (px.empty()) return -1;
    // COLORREF is 0x00BBGGRR; the pixels are 0xAARRGGBB.
    DWORD key = ((maskColor & 0xFF) << 16) | (maskColor & 0xFF00) | ((maskColor >> 16) & 0xFF);
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l) return -1;
    return AddStrip(l, px, w, h, alpha, [&](int, int, DWORD p) { return (p & 0x00FFFFFFu) == key; });
}

BOOL WINAPI ImageList_Remove(HIMAGELIST list, int index)
{
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l) return FALSE;
    if (index == -1)
    {
        l->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= (int)l->images.size()) return FALSE;
    l->images.erase(l->images.begin() + index);
    return TRUE;
}

int WINAPI ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    PLATFORM_ICON_PIXELS p{};
    if (!PlatformGetIconPixels(icon, &p) || p.width <= 0 || p.height <= 0) return -1;
    // Copied before the list's lock: the icon's pixels live only while its handle does.
    std::vector<DWORD> argb(p.argb, p.argb + (size_t)p.width * (size_t)p.height);
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l || index < -1 || index >= (int)l->images.size()) return -1;
    // Nearest pixel when the icon's size is not the list's.
    std::vector<DWORD> img((size_t)l->cx * (size_t)l->cy);
    for (int y = 0; y < l->cy; ++y)
        for (int x = 0; x < l->cx; ++x)
            img[(size_t)y * (size_t)l->cx + (size_t)x] =
                argb[(size_t)(y * p.height / l->cy) * (size_t)p.width + (size_t)(x * p.width / l->cx)];
    if (index == -1)
    {
        l->images.push_back(std::move(img));
        return (int)l->images.size() - 1;
    }
    l->images[(size_t)index] = std::move(img);
    return index;
}

HICON WINAPI ImageList_GetIcon(HIMAGELIST list, int index, UINT)
{
    std::vector<DWORD> img;
    int cx = 0, cy = 0;
    {
        std::lock_guard<std::mutex> hold(g_imageListLock);
        List* l = Live(list);
        if (!l || index < 0 || index >= (int)l->images.size()) return nullptr;
        img = l->images[(size_t)index];
        cx = l->cx;
        cy = l->cy;
    }
    return PlatformCreateIconFromPixels(TRUE, cx, cy, POINT{cx / 2, cy / 2}, img.data());
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST list, COLORREF color)
{
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l) return CLR_NONE;
    COLORREF old = l->bk;
    l->bk = color;
    return old;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST list)
{
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    return l ? l->bk : CLR_NONE;
}

DWORD PlatformImageListPixel(HIMAGELIST list, int index, int x, int y)
{
    std::lock_guard<std::mutex> hold(g_imageListLock);
    List* l = Live(list);
    if (!l || index < 0 || index >= (int)l->images.size() || x < 0 || y < 0 || x >= l->cx || y >= l->cy) return 0;
    return l->images[(size_t)index][(size_t)y * (size_t)l->cx + (size_t)x];
}

BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    std::vector<DWORD> img;
    int cx = 0, cy = 0;
    COLORREF bk = CLR_NONE;
    {
        std::lock_guard<std::mutex> hold(g_imageListLock);
        List* l = Live(list);
        if (!l || index < 0 || index >= (int)l->images.size() || !dc) return FALSE;
        img = l->images[(size_t)index];
        cx = l->cx;
        cy = l->cy;
        bk = l->bk;
    }
    if (bk != CLR_NONE && !(style & ILD_TRANSPARENT))
    {
        HBRUSH brush = CreateSolidBrush(bk);
        RECT r{x, y, x + cx, y + cy};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    HBITMAP section = DibOf(img.data(), cx, cy);
    if (!section) return FALSE;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, section);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL ok = AlphaBlend(dc, x, y, cx, cy, mem, 0, 0, cx, cy, blend);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(section);
    return ok;
}
