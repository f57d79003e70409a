#pragma once
// Shared helpers of the graphics tests: the colours they draw with, channel access, pixels of a
// locked bitmap, and the off-screen surface (testsupport's DIB section behind a memory DC).
#include "testsupport/testsupport.h"

#include "graphics/render/egrender.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstring>

namespace gravlin_test
{
using Surface = testsupport::DibSurface;
using testsupport::NearColor;

const DWORD kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A pixel of locked bitmap data, as one ARGB word.
inline DWORD read_pixel(const BYTE* pixels, UINT stride, int x, int y)
{
    DWORD v;
    std::memcpy(&v, pixels + (size_t)y * stride + (size_t)x * 4, 4);
    return v;
}

inline int alpha(DWORD argb)
{
    return testsupport::Channel(argb, 24);
}
inline int red(DWORD argb)
{
    return testsupport::Channel(argb, 16);
}
inline int green(DWORD argb)
{
    return testsupport::Channel(argb, 8);
}
inline int blue(DWORD argb)
{
    return testsupport::Channel(argb, 0);
}

// Finishes the renderer's pending drawing so that its target's pixels can be read.
inline void flush(eg_gi::IEsRenderer& r)
{
    if (auto* g = static_cast<Gdiplus::Graphics*>(r.GetNativeObject())) g->Flush(Gdiplus::FlushIntentionSync);
}
} // namespace gravlin_test
