#pragma once
// A colour (or one-bit) memory device context for drawing tests, cleared to white unless asked
// to keep the fresh bitmap.
#include <windows.h>

#include <vector>

#include "gdi_surface.h"

class MemDc
{
public:
    MemDc(int width, int height, bool mono = false, bool white = true)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap =
            mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        if (white) Fill(RGB(255, 255, 255));
    }
    ~MemDc()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    MemDc(const MemDc&) = delete;
    MemDc& operator=(const MemDc&) = delete;

    void Fill(COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        BITMAP bm{};
        GetObject(bitmap, sizeof(bm), &bm);
        RECT r{0, 0, bm.bmWidth, bm.bmHeight};
        // Fill in device units whatever the mapping.
        const int saved = SaveDC(dc);
        SetMapMode(dc, MM_TEXT);
        SetGraphicsMode(dc, GM_ADVANCED);
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        SetGraphicsMode(dc, GM_COMPATIBLE);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SelectClipRgn(dc, nullptr);
        FillRect(dc, &r, b);
        RestoreDC(dc, saved);
        DeleteObject(b);
    }
    // The pixel at device coordinates, independent of the mapping in force.
    COLORREF At(int x, int y) const
    {
        const int saved = SaveDC(dc);
        SetMapMode(dc, MM_TEXT);
        SetGraphicsMode(dc, GM_ADVANCED);
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SelectClipRgn(dc, nullptr);
        const COLORREF c = GetPixel(dc, x, y);
        RestoreDC(dc, saved);
        return c;
    }
    // Every pixel of the bitmap, row by row.
    std::vector<COLORREF> Pixels() const
    {
        BITMAP bm{};
        GetObject(bitmap, sizeof(bm), &bm);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x) pixels.push_back(At(x, y));
        return pixels;
    }
    // Counts the pixels of one colour in a device rectangle.
    int Count(COLORREF c, int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                n += At(x, y) == c ? 1 : 0;
            }
        }
        return n;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
