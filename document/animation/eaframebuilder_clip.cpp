// The clip shapes that reveal an object, and the random orders and kinds of the random effects.
#include <windows.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "base/zsystem.h"
#include "document/animation/eaframebuilder.h"
#include "document/scene/elfframe.h"
#include "winrand.h"

namespace
{
const double kClipPi = 3.14159265358979323846;
// Strips and cells are bounded so that no frame builds an unbounded region; the cell count
// also stays within what one 15-bit draw can pick.
const int kMaxStrips = 2000;
const int kMaxCells = 32767;

LONG ClipWidth(const RECT& r)
{
    return r.right - r.left;
}
LONG ClipHeight(const RECT& r)
{
    return r.bottom - r.top;
}
} // namespace

// SetRandomEffect splits each word in three: the low byte replaces bits 8 to 15 of the effect
// word, bits 8 to 11 say how many directions to draw from, and the top four bits replace bits 16
// to 19. So 0x340A gives 0x0A, a draw from 0 to 3, and 3.
const WORD eaEffectBuilder::s_randomTable[49] = {
    0x2200, 0x2401, 0x0002, 0x4002, 0x1803, 0x2204, 0x2405, 0x2206, 0x2607, 0x2408, 0x2209, 0x340A, 0x000B,
    0x200C, 0x220D, 0x200E, 0x2010, 0x2211, 0x1012, 0x5012, 0x1013, 0x5013, 0x5214, 0x5015, 0x3016, 0x5017,
    0x1218, 0x5019, 0x501A, 0x521B, 0x001D, 0x101F, 0x1020, 0x1021, 0x5022, 0x5023, 0x1224, 0x5025, 0x5026,
    0x1027, 0x1028, 0x5029, 0x502A, 0x102B, 0x502C, 0x102D, 0x102E, 0x502F, 0x1030};

void eaEffectBuilder::SetRandomEffect()
{
    const WORD w = s_randomTable[PlatformRand() % 49];
    DWORD e = m_dwEffect;
    e = (e & ~(DWORD)0xFF00) | ((DWORD)(w & 0xFF) << 8);
    e = (e & ~(DWORD)0xF0000) | ((DWORD)(w >> 12) << 16);
    e &= ~(DWORD)0xF0;
    const int n = (w >> 8) & 0xF;
    if (n > 0) e |= (DWORD)(PlatformRand() % n) << 4;
    m_dwEffect = e;
}

// Makes a random order of 0 to n - 1 behind a header: element 0 holds the count and element i + 1
// the strip or cell that appears at turn i. EnsureSeeds compares the header with the count it
// needs, so the two must stay in step.
void eaEffectBuilder::AllocateRandSeeds(int n)
{
    delete[] m_pSeeds;
    m_pSeeds = nullptr;
    n = std::clamp(n, 0, kMaxCells);
    m_pSeeds = new WORD[(size_t)n + 1];
    m_pSeeds[0] = (WORD)n;
    std::vector<char> taken((size_t)n, 0);
    for (int i = 0; i < n; i++)
    {
        int q;
        do q = PlatformRand() % n;
        while (taken[(size_t)q]);
        taken[(size_t)q] = 1;
        m_pSeeds[i + 1] = (WORD)q;
    }
}

// Keeps the order while the count stays the same. Frames at a growing fraction then extend the
// same prefix, and a strip shown at 0.3 is still shown at 0.4; a new order on each frame would
// make them flicker.
void eaEffectBuilder::EnsureSeeds(int n)
{
    if (!m_pSeeds || m_pSeeds[0] != (WORD)n) AllocateRandSeeds(n);
}

void eaEffectBuilder::SetClipPath(elfFrame* frame, const RECT* rect, float f)
{
    // An empty object has nothing to reveal.
    if (!frame || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
    const long long grow = 200;
    // Checked in 64 bits, before the 32-bit rectangle is built. Within these limits a side is
    // below 2^29, so sums such as w + h in the shape methods still fit a LONG. A larger object
    // gets no clip.
    if ((long long)rect->right + grow > 0x0FFFFFFF || (long long)rect->left - grow < -0x0FFFFFFF ||
        (long long)rect->bottom + grow > 0x0FFFFFFF || (long long)rect->top - grow < -0x0FFFFFFF)
        return;
    const RECT r{rect->left - 200, rect->top - 200, rect->right + 200, rect->bottom + 200};
    switch (GetKind())
    {
    case 0: SetClipPath_Byc(frame, r, f); break;
    case 1: SetClipPath_Clear(frame, r, f); break;
    case 4: SetClipPath_Box(frame, r, f); break;
    case 5: SetClipPath_Ladder(frame, r, f); break;
    case 6: SetClipPath_Rhombic(frame, r, f); break;
    case 7:
    case 12: SetClipPath_Wheel(frame, r, f); break;
    case 8: SetClipPath_Splite(frame, r, f); break;
    case 9: SetClipPath_Chess(frame, r, f); break;
    case 10: SetClipPath_Cutinto(frame, r, f); break;
    case 13: SetClipPath_Cross(frame, r, f); break;
    case 14: SetClipPath_RandomLines(frame, r, f); break;
    case 16: SetClipPath_Dissolve(frame, r, f); break;
    case 17: SetClipPath_Ellipes(frame, r, f); break;
    case 22: SetClipPath_Ease(frame, r, f); break;
    default: break;
    }
}

void eaEffectBuilder::SetClipPath_Byc(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    const LONG across = GetDirection() != 0 ? w : h;
    const LONG a = std::max(across / 15, (LONG)1600);
    const LONG n = std::max(across / a, (LONG)1);
    const LONG b = (LONG)((float)(across / n) * f);
    for (LONG i = 0; i < n; i++)
    {
        const LONG at = (LONG)((long long)across * i / n);
        if (GetDirection() != 0)
            frame->AddClipRect(r.left + at, r.top, b, h);
        else
            frame->AddClipRect(r.left, r.top + at, w, b);
    }
}

void eaEffectBuilder::SetClipPath_Clear(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    const LONG fh = (LONG)((float)h * f), fw = (LONG)((float)w * f);
    switch (GetDirection())
    {
    case 0: frame->AddClipRect(r.left, r.bottom - fh, w, fh); break;
    case 1: frame->AddClipRect(r.left, r.top, fw, h); break;
    case 2: frame->AddClipRect(r.right - fw, r.top, fw, h); break;
    default: frame->AddClipRect(r.left, r.top, w, fh); break;
    }
}

void eaEffectBuilder::SetClipPath_Box(elfFrame* frame, const RECT& r, float f)
{
    const LONG hw = (LONG)((float)ClipWidth(r) * f) / 2, hh = (LONG)((float)ClipHeight(r) * f) / 2;
    if (GetDirection() != 0)
    {
        const LONG cx = r.left + ClipWidth(r) / 2, cy = r.top + ClipHeight(r) / 2;
        frame->AddClipRect(cx - hw, cy - hh, 2 * hw, 2 * hh);
        return;
    }
    // The inner rectangle equals r at f 0 and shrinks to the centre by f 1, so this reveal from
    // the edges inward relies on the frame cancelling the clip where the two overlap. Rhombic and
    // Ellipes add the same kind of pair when the direction is 0.
    frame->AddClipRect(&r);
    const RECT inner{r.left + hw, r.top + hh, r.right - hw, r.bottom - hh};
    frame->AddClipRect(&inner);
}

void eaEffectBuilder::SetClipPath_Ladder(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    LONG b = std::max(std::min(w, h) / 30, (LONG)1600);
    // A very tall object takes wider steps rather than an unbounded staircase.
    while (h / b + 1 > kMaxStrips) b += b / 8 + 1;
    const LONG a = h / b, m = a + 1;
    LONG e, g, c, d;
    switch (GetDirection())
    {
    case 0: e = r.right, g = r.top, c = 1, d = 1; break;
    case 1: e = r.left, g = r.top, c = -1, d = 1; break;
    case 2: e = r.right, g = r.top + b * m, c = 1, d = -1; break;
    case 3: e = r.left, g = r.top + b * m, c = -1, d = -1; break;
    default: e = r.left, g = r.top, c = 1, d = 1; break;
    }
    // The travel is the object's width plus the staircase's, so that even the last step has passed
    // the far edge at f 1. With w and h 48000, b is 1600 and m is 31, giving 48000 + 49600 =
    // 97600.
    e -= c * (LONG)((float)(w + b * m) * f);
    std::vector<POINT> pts;
    pts.reserve((size_t)(2 * a + 5));
    for (LONG i = 0; i < m; i++)
    {
        pts.push_back(POINT{e, g});
        pts.push_back(POINT{e, g + b * d});
        g += b * d;
        e += b * c;
    }
    const POINT first = pts.front();
    const LONG x1 = c * (w + b * m) + first.x;
    pts.push_back(POINT{x1, g});
    pts.push_back(POINT{x1, first.y});
    pts.push_back(first);
    frame->AddClipGon(pts.data(), (int)pts.size());
}

void eaEffectBuilder::SetClipPath_Rhombic(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    // The half axes reach the full w and h, not half of them: a corner lies at half of each from
    // the centre, and 1/2 + 1/2 = 1 puts it just on the diamond's edge at f 1.
    LONG a = (LONG)((float)w * f), b = (LONG)((float)h * f);
    if (GetDirection() == 0)
    {
        frame->AddClipRect(&r);
        a = w - a, b = h - b;
    }
    const LONG cx = r.left + w / 2, cy = r.top + h / 2;
    const POINT gon[5] = {{cx, cy - b}, {cx + a, cy}, {cx, cy + b}, {cx - a, cy}, {cx, cy - b}};
    frame->AddClipGon(gon, 5);
}

void eaEffectBuilder::SetClipPath_Wheel(elfFrame* frame, const RECT& r, float f)
{
    const double cx = ((double)r.left + r.right) / 2, cy = ((double)r.top + r.bottom) / 2;
    // 1.41422 is slightly over the square root of 2, so the ellipse inside the enlarged box takes
    // in the rectangle's corners and a full turn leaves none of them hidden.
    const double hw = ClipWidth(r) * 1.41422 / 2, hh = ClipHeight(r) * 1.41422 / 2;
    const RECT big{(LONG)(cx - hw), (LONG)(cy - hh), (LONG)(cx + hw), (LONG)(cy + hh)};
    if (GetKind() == 12)
    {
        frame->AddClipPie(&big, (float)(2 * kClipPi - kClipPi * f), (float)(kClipPi * f));
        return;
    }
    const int dir = GetDirection();
    const int n = dir < 4 ? dir + 1 : 8;
    const double step = 2 * kClipPi / n;
    for (int i = 0; i < n; i++)
        frame->AddClipPie(&big, (float)(i * step), (float)(i * step + f * step));
}

void eaEffectBuilder::SetClipPath_Splite(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    const LONG b = (LONG)((float)(h / 2) * f), c = (LONG)((float)(w / 2) * f);
    switch (GetDirection())
    {
    case 0:
        frame->AddClipRect(r.left, r.top, w, b);
        frame->AddClipRect(r.left, r.bottom - b, w, b);
        break;
    case 1: frame->AddClipRect(r.left, r.top + h / 2 - b, w, 2 * b); break;
    case 2:
        frame->AddClipRect(r.left, r.top, c, h);
        frame->AddClipRect(r.right - c, r.top, c, h);
        break;
    default: frame->AddClipRect(r.left + w / 2 - c, r.top, 2 * c, h); break;
    }
}

void eaEffectBuilder::SetClipPath_Chess(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    const LONG c = std::max(((w + h) / 2) / 15, (LONG)1600);
    // The + 1 keeps both counts above zero for an object smaller than one cell, so the divisions
    // are defined. For 48000 by 48000, c is 3200, cols is 16 and cw is 3000.
    const LONG cols = w / c + 1, rows = h / c + 1, cw = w / cols, ch = h / rows;
    if (GetDirection() == 0)
    {
        for (LONG i = 0; i < rows; i++)
        {
            const int odd = i & 1;
            LONG x = odd ? r.left - cw / 2 : r.left;
            for (LONG j = 0; j < cols + odd; j++, x += cw)
                frame->AddClipRect(x, r.top + i * ch, (LONG)((float)cw * f), ch);
        }
        return;
    }
    for (LONG i = 0; i < cols; i++)
    {
        const int odd = i & 1;
        const LONG x = r.left + i * cw;
        LONG y = odd ? r.top - ch / 2 : r.top;
        for (LONG j = 0; j < rows + odd; j++, y += ch)
            frame->AddClipRect(x, y, (LONG)((float)ch * f), ch);
    }
}

// The clip stays the whole rectangle whatever the fraction is. The motion comes from kind 10 in
// InitLoci, which moves the object by its own size behind this fixed window.
void eaEffectBuilder::SetClipPath_Cutinto(elfFrame* frame, const RECT& r, float)
{
    frame->AddClipRect(&r);
}

void eaEffectBuilder::SetClipPath_Cross(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    if (GetDirection() != 0)
    {
        // c and d are the margins still closed on each side. With w and h 1000 and f 0.4 both are
        // 300: arms 400 wide above and below a band of 1000 by 400, three parts that do not
        // overlap.
        const LONG c = (w - (LONG)((float)w * f)) / 2, d = (h - (LONG)((float)h * f)) / 2;
        frame->AddClipRect(r.left + c, r.top, w - 2 * c, d);
        frame->AddClipRect(r.left + c, r.bottom - d, w - 2 * c, d);
        frame->AddClipRect(r.left, r.top + d, w, h - 2 * d);
        return;
    }
    const LONG a = (LONG)((float)w * f) / 2, b = (LONG)((float)h * f) / 2;
    frame->AddClipRect(r.left, r.top, a, b);
    frame->AddClipRect(r.right - a, r.top, a, b);
    frame->AddClipRect(r.left, r.bottom - b, a, b);
    frame->AddClipRect(r.right - a, r.bottom - b, a, b);
}

void eaEffectBuilder::SetClipPath_RandomLines(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    LONG s = std::max(frame->GetLPM(2), 1);
    LONG n = h / s + 1;
    if (n > kMaxStrips)
    {
        s = h / kMaxStrips;
        while (h / s + 1 > kMaxStrips) s++;
        n = h / s + 1;
    }
    const LONG top = r.top + (LONG)(((long long)n * s - h) / 2);
    EnsureSeeds((int)n);
    const LONG k = zFtoL((double)n * f);
    for (LONG j = 0; j < k && j < n; j++)
        frame->AddClipRect(r.left, top + (LONG)m_pSeeds[j + 1] * s, w, s);
}

void eaEffectBuilder::SetClipPath_Dissolve(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    // Aims at about 8000 cells, but with none smaller than GetLPM(5). For 48000 by 48000 the root
    // is 536, so p is 537 if that floor is lower, and the grid is 90 by 90. The area is taken in
    // double since it can overflow a LONG.
    LONG p = std::max((LONG)frame->GetLPM(5), (LONG)std::sqrt((double)w * (double)h / 8000) + 1);
    while (((long long)w / p + 1) * ((long long)h / p + 1) > kMaxCells) p += p / 8 + 1;
    const LONG cols = w / p + 1, rows = h / p + 1, n = cols * rows;
    EnsureSeeds((int)n);
    // The grid is larger than the object, and the excess is split over both sides: 90 cells of 537
    // make 48330 for a width of 48000, so it starts 165 to the left.
    const LONG left = r.left - (cols * p - w) / 2, top = r.top - (rows * p - h) / 2;
    const LONG k = zFtoL((double)n * f);
    for (LONG j = 0; j < k && j < n; j++)
    {
        const LONG q = m_pSeeds[j + 1];
        frame->AddClipRect(left + (q % cols) * p, top + (q / cols) * p, p, p);
    }
}

void eaEffectBuilder::SetClipPath_Ellipes(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    const double m = std::max(w, h);
    if (m <= 0) return;
    // k / m is 1 over the square root of 2, so at full size the half axes are w and h divided by
    // that root, and the ellipse passes through the rectangle's corners.
    const double k = std::sqrt(m * m / 2);
    if (GetDirection() == 0)
    {
        frame->AddClipRect(&r);
        f = 1 - f;
    }
    const LONG a = (LONG)(w * k / m * f), b = (LONG)(h * k / m * f);
    const LONG cx = r.left + w / 2, cy = r.top + h / 2;
    frame->AddClipEllipse(cx - a, cy - b, 2 * a, 2 * b);
}

void eaEffectBuilder::SetClipPath_Ease(elfFrame* frame, const RECT& r, float f)
{
    const LONG w = ClipWidth(r), h = ClipHeight(r);
    // Starts with the right half open and grows leftwards: a width of 1000 shows 500 at f 0 and
    // 750 at f 0.5. InitLoci gives kind 22 a matching move of half the object's width.
    const LONG a = (w + (LONG)((float)w * f)) / 2;
    frame->AddClipRect(r.right - a, r.top, a, h);
}
