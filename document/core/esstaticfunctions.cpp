// Contour tracing of 1-bpp bitmaps.
#include "document/core/esstaticfunctions.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/core/essegitem.h"

namespace
{
struct MonoBits
{
    BYTE* bits;
    int width;
    int height;
    int stride;

    // Outside the bitmap (and the row padding) everything is background.
    int Get(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return (bits[(size_t)y * stride + (x >> 3)] >> (7 - (x & 7))) & 1;
    }
    void Set(int x, int y, int v)
    {
        BYTE& b = bits[(size_t)y * stride + (x >> 3)];
        const BYTE mask = (BYTE)(0x80 >> (x & 7));
        b = v ? (BYTE)(b | mask) : (BYTE)(b & ~mask);
    }
    // Four-connected fill of the region of (x, y)'s value with v.
    void Fill(int x, int y, int v)
    {
        const int from = Get(x, y);
        if (from == v || x < 0 || y < 0 || x >= width || y >= height) return;
        std::vector<POINT> stack;
        stack.push_back(POINT{x, y});
        while (!stack.empty())
        {
            const POINT p = stack.back();
            stack.pop_back();
            if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height || Get(p.x, p.y) != from) continue;
            Set(p.x, p.y, v);
            stack.push_back(POINT{p.x + 1, p.y});
            stack.push_back(POINT{p.x - 1, p.y});
            stack.push_back(POINT{p.x, p.y + 1});
            stack.push_back(POINT{p.x, p.y - 1});
        }
    }
    // The first pixel of value v from row pos->y on, rows top down, pixels left to right.
    int Find(int v, POINT* pos) const
    {
        for (int y = pos->y < 0 ? 0 : pos->y; y < height; y++)
            for (int x = 0; x < width; x++)
                if (Get(x, y) == v)
                {
                    pos->x = x;
                    pos->y = y;
                    return 1;
                }
        return 0;
    }
};

// Reads the bits, a bounded number of times: a bitmap that never answers must not hang the
// caller.
int ReadBits(HBITMAP bitmap, LONG size, BYTE* out)
{
    for (int i = 0; i < esStaticFunctions::kReadTries; i++)
        if (GetBitmapBits(bitmap, size, out) == size) return 1;
    return 0;
}
} // namespace

void esStaticFunctions::DrawWLine(HDC hdc, zPoint p1, zPoint p2, int dx, int dy)
{
    const zPoint& R = p1.x >= p2.x ? p1 : p2;
    const zPoint& L = p1.x >= p2.x ? p2 : p1;
    const int lxl = L.x - dx, lxr = L.x + dx + 1, lyt = L.y - dy, lyb = L.y + dy + 1;
    const int rxl = R.x - dx, rxr = R.x + dx + 1, ryt = R.y - dy, ryb = R.y + dy + 1;
    POINT pts[6];
    if (L.y < R.y)
    {
        pts[0] = {lxr, lyt};
        pts[1] = {lxl, lyt};
        pts[2] = {lxl, lyb};
        pts[3] = {rxl, ryb};
        pts[4] = {rxr, ryb};
        pts[5] = {rxr, ryt};
    }
    else
    {
        pts[0] = {lxl, lyt};
        pts[1] = {lxl, lyb};
        pts[2] = {lxr, lyb};
        pts[3] = {rxr, ryb};
        pts[4] = {rxr, ryt};
        pts[5] = {rxl, ryt};
    }
    HGDIOBJ old = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    BeginPath(hdc);
    Polygon(hdc, pts, 6);
    CloseFigure(hdc);
    EndPath(hdc);
    FillPath(hdc);
    SelectObject(hdc, old);
}

void esStaticFunctions::GetLKX(esSegItems* items, const BYTE* bits, int width, int height, int widthBytes,
                               POINT* start)
{
    const MonoBits mono{const_cast<BYTE*>(bits), width, height, widthBytes};
    static const int kStepX[4] = {0, 1, 0, -1}; // up, right, down, left
    static const int kStepY[4] = {-1, 0, 1, 0};
    const int object = mono.Get(start->x, start->y);
    int cap = 1024, count = 0;
    POINT* out = static_cast<POINT*>(malloc(sizeof(POINT) * (size_t)cap));
    if (!out) return;
    out[count++] = POINT{start->x - 2, start->y - 2};
    int x = start->x, y = start->y, dir = 0;
    // Each (pixel, direction) state comes at most once in one round; past that the walk cannot
    // be closing and is cut rather than run on.
    const long long limit = 4LL * ((long long)width + 2) * ((long long)height + 2) + 8;
    for (long long step = 0; step < limit; step++)
    {
        const int nx = x + kStepX[dir], ny = y + kStepY[dir];
        if (mono.Get(nx, ny) != object)
            dir = (dir + 1) & 3;
        else
        {
            x = nx;
            y = ny;
            if (count == cap)
            {
                POINT* more = static_cast<POINT*>(realloc(out, sizeof(POINT) * (size_t)(cap + 1024)));
                if (!more) break;
                out = more;
                cap += 1024;
            }
            out[count++] = POINT{x - 2, y - 2};
            dir = (dir + 3) & 3;
        }
        if (x == start->x && y == start->y && dir == 0) break;
    }
    if (count < 10 || !items)
    {
        free(out);
        return;
    }
    items->AddItem(new esSegItem(out, count));
}

int esStaticFunctions::FindPtsA(esSegItems* items, BYTE* bits, const BITMAP* bm, POINT* pos)
{
    MonoBits mono{bits, bm->bmWidth, bm->bmHeight, bm->bmWidthBytes};
    if (!mono.Find(1, pos)) return 0;
    GetLKX(items, bits, bm->bmWidth, bm->bmHeight, bm->bmWidthBytes, pos);
    mono.Fill(pos->x, pos->y, 0);
    return 1;
}

int esStaticFunctions::FindPtsB(esSegItems* items, BYTE* bits, const BITMAP* bm, POINT* pos)
{
    MonoBits mono{bits, bm->bmWidth, bm->bmHeight, bm->bmWidthBytes};
    if (!mono.Find(0, pos)) return 0;
    GetLKX(items, bits, bm->bmWidth, bm->bmHeight, bm->bmWidthBytes, pos);
    mono.Fill(pos->x, pos->y, 1);
    return 1;
}

void esStaticFunctions::LoadPts(HDC hdc, HBITMAP bitmap, esSegItems* items)
{
    (void)hdc; // the fills are done on the bits, not through the DC
    BITMAP bm{};
    if (!items || GetObject(bitmap, sizeof(bm), &bm) != sizeof(bm)) return;
    if (bm.bmPlanes != 1 || bm.bmBitsPixel != 1 || bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidthBytes <= 0)
        return;
    const LONG size = bm.bmHeight * bm.bmWidthBytes;
    std::vector<BYTE> kept((size_t)size);
    if (!ReadBits(bitmap, size, kept.data())) return;
    std::vector<BYTE> work = kept;
    int found = 0;
    POINT pos{0, 0};
    while (FindPtsA(items, work.data(), &bm, &pos)) found = 1;
    if (!found) return;
    // The holes: the background joined to the outside goes, what is left is enclosed. Every
    // edge pixel is a seed, not only the corner: a region touching the corner would otherwise
    // leave the outer background to be traced as a hole.
    work = kept;
    MonoBits mono{work.data(), bm.bmWidth, bm.bmHeight, bm.bmWidthBytes};
    for (int x = 0; x < bm.bmWidth; x++)
    {
        mono.Fill(x, 0, 1);
        mono.Fill(x, bm.bmHeight - 1, 1);
    }
    for (int y = 0; y < bm.bmHeight; y++)
    {
        mono.Fill(0, y, 1);
        mono.Fill(bm.bmWidth - 1, y, 1);
    }
    pos = POINT{0, 0};
    while (FindPtsB(items, work.data(), &bm, &pos)) {}
    SetBitmapBits(bitmap, (DWORD)size, work.data());
}
