// The page-transition player.
#include "app/slideshow/epswitchroleion.h"
#include "base/znocopy.h"

#include <gdiplus.h>
#include <wingdi_clippath.h>
#include <winrand.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/zsystem.h"
#include "base/ztime.h"
#include "document/scene/elfpage.h"

namespace
{
// Plays a transition between two page images with GDI. Prepare copies both bitmaps into images the
// size of the joint area and has to run before Play, which does nothing without a to-image. Play
// settles the effect, fills a Frame with the device contexts and the pacing, and hands it to one
// playing routine; that routine composes in memory and gives each result to EndFrame for timing
// and output. The drawing helpers read m_nEffect, m_nSteps and m_rcArea rather than take them as
// arguments, so these must be set first. PlayGeneral serves the slides and clip figures, the other
// routines the effects that blend, accumulate or draw in another order.
constexpr double kSwitchPi = 3.14159265358979323846;
constexpr int kSwitchRandomEffect = 255;

int SwitchNear(double x) { return (int)zFtoL(x); }

// The right and bottom edges stay unpainted, as FillRect leaves them out, so (0, 0, W, H) covers
// an area of W by H exactly.
void SwitchFillBlack(HDC dc, int left, int top, int right, int bottom)
{
    const RECT r{left, top, right, bottom};
    ::FillRect(dc, &r, (HBRUSH)::GetStockObject(BLACK_BRUSH));
}
void SwitchFillBlack(HDC dc, int width, int height) { SwitchFillBlack(dc, 0, 0, width, height); }

// A memory context holding a bitmap (borrowed) for reading or drawing; null without one.
class SwitchImageDC
{
public:
    // With no bitmap m_dc stays null; DrawImage paints such an image as black, and the destructor
    // has nothing to release.
    SwitchImageDC(HDC reference, CBitmap* bitmap)
    {
        if (!bitmap || !bitmap->GetSafeHandle()) return;
        m_dc = ::CreateCompatibleDC(reference);
        m_old = ::SelectObject(m_dc, (HBITMAP)*bitmap);
    }
    SwitchImageDC(HDC reference, int width, int height)
    {
        // Made from the reference and not from the new memory context, which starts with a
        // monochrome bitmap and would yield a monochrome one here.
        m_own = ::CreateCompatibleBitmap(reference, width, height);
        m_dc = ::CreateCompatibleDC(reference);
        m_old = ::SelectObject(m_dc, m_own);
        SwitchFillBlack(m_dc, width, height);
    }
    // The old object goes back first, because a bitmap cannot be deleted while it is selected.
    // Only the bitmap made by the second constructor is deleted; a borrowed one is merely
    // released.
    ~SwitchImageDC()
    {
        if (!m_dc) return;
        ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
        if (m_own) ::DeleteObject(m_own);
    }
    Z_NO_COPY(SwitchImageDC);
    HDC dc() const { return m_dc; }

private:
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
    HBITMAP m_own = nullptr;
};


// A rectangle as a closed figure of the path being recorded.
void AddSwitchRect(HDC dc, int left, int top, int right, int bottom)
{
    const POINT p[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    ::Polygon(dc, p, 4);
}

void AddSwitchEllipse(HDC dc, int cx, int cy, int rx, int ry)
{
    // The vertex count follows the size: radii 200 and 100 give 150 vertices, and tiny ellipses
    // still get 16.
    const int n = std::max(16, (rx + ry) / 2);
    std::vector<POINT> p((size_t)n);
    for (int k = 0; k < n; ++k)
    {
        const double t = 2 * kSwitchPi * k / n;
        p[(size_t)k] = {SwitchNear(cx + rx * std::cos(t)), SwitchNear(cy + ry * std::sin(t))};
    }
    ::Polygon(dc, p.data(), n);
}

// The point of the circle of radius r at angle t, clockwise on the screen from straight up.
POINT SwitchOnCircle(int cx, int cy, int r, double t)
{
    return {SwitchNear(cx + r * std::sin(t)), SwitchNear(cy - r * std::cos(t))};
}

// A pie from the point at angle 'from' running counterclockwise to the one at 'to' (angles
// clockwise from the top): the wedge between to and from. Equal end points give the whole
// circle, as a pie does.
void AddSwitchPie(HDC dc, int cx, int cy, int r, double from, double to)
{
    const POINT a = SwitchOnCircle(cx, cy, r, from), b = SwitchOnCircle(cx, cy, r, to);
    // Turns are added until the sweep is not negative. From 90 to 270 degrees gives -180, which
    // becomes 180: the half running from 270 over the top to 90.
    double sweep = from - to;
    while (sweep < 0) sweep += 2 * kSwitchPi;
    // Compared after rounding to pixels, so angles that differ but land on the same pixel count as
    // equal too.
    if (a.x == b.x && a.y == b.y) sweep = 2 * kSwitchPi;
    // One chord for about four pixels of arc: radius 100 over a quarter turn is 157 pixels, so 41
    // chords. The polygon then has the centre and 42 arc points, which is the n + 2 reserved
    // below.
    const int n = std::max(2, (int)(sweep * r / 4) + 2);
    std::vector<POINT> p;
    p.reserve((size_t)n + 2);
    p.push_back({cx, cy});
    for (int k = 0; k <= n; ++k) p.push_back(SwitchOnCircle(cx, cy, r, to + sweep * k / n));
    ::Polygon(dc, p.data(), (int)p.size());
}
} // namespace

// The state of one Play call. The contexts belong to Play and outlive the frames; from is null
// when there is no old image. The deadline and number run on across passes, so the second half of
// a two-pass fade continues the numbering.
struct epSwitchRoleion::Frame
{
    CDC* target = nullptr;
    HDC from = nullptr;
    HDC to = nullptr;
    int W = 0, H = 0;
    DWORD interval = 40;
    DWORD deadline = 0;
    int number = 0;
};

epSwitchRoleion::~epSwitchRoleion()
{
    for (CBitmap* image : {m_pFrom, m_pTo})
    {
        if (!image) continue;
        image->DeleteObject();
        delete image;
    }
}

// Both images share the area's origin, so every effect can work in coordinates from 0 to W and H.
// For rectangles (100,50)-(500,350) and (0,0)-(400,300) the area is 500 by 350, with the first
// bitmap at (100,50) and the second at (0,0). Bitmaps are drawn at their own size, not stretched
// to their rectangles.
int epSwitchRoleion::Prepare(CDC* dc, const RECT& fromRect, const RECT& toRect, CBitmap* from, CBitmap* to)
{
    // As a rectangle union: an empty rectangle adds nothing.
    auto empty = [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; };
    RECT area = empty(fromRect) ? toRect : fromRect;
    if (!empty(fromRect) && !empty(toRect))
        area = {std::min(fromRect.left, toRect.left), std::min(fromRect.top, toRect.top),
                std::max(fromRect.right, toRect.right), std::max(fromRect.bottom, toRect.bottom)};
    // Left before any member changes, so the earlier area and images remain usable.
    if (empty(area)) return 0;
    m_rcArea = zRect(area.left, area.top, area.right, area.bottom);
    const int W = m_rcArea.Width(), H = m_rcArea.Height();
    HDC reference = dc ? dc->GetSafeHdc() : nullptr;
    auto copy = [&](CBitmap* source, const RECT& at) -> CBitmap* {
        if (!source || !source->GetSafeHandle()) return nullptr;
        BITMAP info{};
        if (!source->GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0) return nullptr;
        auto* image = new CBitmap;
        if (!image->Attach(::CreateCompatibleBitmap(reference, W, H)))
        {
            delete image;
            return nullptr;
        }
        // Both contexts let go of their bitmaps when the lambda returns, which leaves the new
        // image free to be selected again in Play.
        SwitchImageDC src(reference, source), dst(reference, image);
        SwitchFillBlack(dst.dc(), W, H);
        ::BitBlt(dst.dc(), at.left - area.left, at.top - area.top, info.bmWidth, info.bmHeight, src.dc(), 0, 0, SRCCOPY);
        return image;
    };
    auto drop = [](CBitmap*& image) {
        if (!image) return;
        image->DeleteObject();
        delete image;
        image = nullptr;
    };
    // The images of an earlier call are freed here; drop also nulls the pointer, so the destructor
    // cannot free them a second time.
    drop(m_pFrom);
    drop(m_pTo);
    m_pFrom = copy(from, fromRect);
    m_pTo = copy(to, toRect);
    return 1;
}

void epSwitchRoleion::Play(CDC* dc, int effect, int steps)
{
    if (!m_pTo || !dc) return;
    // At least one step, since the progress formulas divide by m_nSteps.
    m_nSteps = std::max(1, steps);
    // The resolved number is stored, so GetEffect tells which effect a random request became and
    // all helpers see the same one.
    m_nEffect = effect == kSwitchRandomEffect ? elfPage::GetRandSwitchEffect() : effect;
    const int e = m_nEffect;
    if (e < 0 || e >= 58) return;
    HDC reference = dc->GetSafeHdc();
    SwitchImageDC from(reference, m_pFrom), to(reference, m_pTo);
    Frame f;
    f.target = dc;
    f.from = from.dc();
    f.to = to.dc();
    f.W = m_rcArea.Width();
    f.H = m_rcArea.Height();
    // 25 frames a second give 40 ms. The first frame is due one interval after the start, not at
    // once.
    f.interval = (DWORD)(1000 / std::max(1, m_nFrameRate));
    f.deadline = zApiGetPcTimeMS() + f.interval;
    // What is left for PlayGeneral includes the pushes 23 to 26, where both pages move, and the
    // comb effects 7 and 8.
    if (e == 19 || e == 27 || e == 28)
        PlayRandomCells(f);
    else if (e == 20 || e == 21)
        PlayFade(f);
    else if (e == 22)
        PlaySpin(f);
    else if (e >= 36 && e <= 39)
        PlayDiagonal(f);
    else if (e >= 40 && e <= 47)
        PlayUncover(f);
    else
        PlayGeneral(f);
}

// Waits for the frame's slot, then copies the composed frame to the target. After a late frame
// the deadline restarts from now, so the rest follow without waiting.
void epSwitchRoleion::EndFrame(Frame& f, HDC composed)
{
    const DWORD now = zApiGetPcTimeMS();
    // The signed difference keeps the comparison right when the millisecond counter wraps. With a
    // frame due at 1040 and the clock at 1010 it sleeps 30 ms and the next is due at 1080, so
    // composing time does not add to the interval.
    if ((LONG)(f.deadline - now) > 0)
    {
        zApiSleepMS(f.deadline - now);
        f.deadline += f.interval;
    }
    else
        f.deadline = now;
    ::BitBlt(f.target->GetSafeHdc(), m_rcArea.left, m_rcArea.top, f.W, f.H, composed, 0, 0, SRCCOPY);
    // The observer runs before the count goes up, so the first frame reports 0.
    if (m_observer) m_observer(f.number);
    ++f.number;
}

// Draws the image shifted to 'at', limited to the area. With W = 100 and 'at' running from -30 to
// 70, columns 0 to 70 are painted from source column 30 on. Pixels outside 'at' are left alone,
// which the uncover effects rely on.
void epSwitchRoleion::DrawImage(HDC dst, HDC image, const zRect& at) const
{
    const int W = m_rcArea.Width(), H = m_rcArea.Height();
    const int left = std::max(0, at.left), top = std::max(0, at.top);
    const int right = std::min(W, at.right), bottom = std::min(H, at.bottom);
    if (left >= right || top >= bottom) return;
    if (image)
        ::BitBlt(dst, left, top, right - left, bottom - top, image, left - at.left, top - at.top, SRCCOPY);
    else
        SwitchFillBlack(dst, left, top, right, bottom);
}

void epSwitchRoleion::DrawOld(HDC dst, HDC from, int i) const
{
    const int W = m_rcArea.Width(), H = m_rcArea.Height();
    if (m_nEffect == 18)
    {
        SwitchFillBlack(dst, W, H);
        return;
    }
    // A sine easing that starts fast and slows down: at step 5 of 15 it is sin 30° = 0.5, so a
    // page 800 wide has moved 400. At the last step it is 1 and a moving page is wholly outside.
    const double p = std::sin((double)i / m_nSteps * kSwitchPi / 2);
    const int x = SwitchNear(W * p), y = SwitchNear(H * p);
    int dx = 0, dy = 0;
    // 23 to 26 push the old page ahead of the new one and must run opposite to the same cases in
    // Displaced; 40 to 47 carry it off a new page already lying beneath. Other effects leave it in
    // place.
    switch (m_nEffect)
    {
    case 23: case 40: dy = y; break;
    case 24: case 41: dx = -x; break;
    case 25: case 42: dx = x; break;
    case 26: case 43: dy = -y; break;
    case 44: dx = -x, dy = y; break;
    case 45: dx = -x, dy = -y; break;
    case 46: dx = x, dy = y; break;
    case 47: dx = x, dy = -y; break;
    default: break;
    }
    DrawImage(dst, from, zRect(dx, dy, W + dx, H + dy));
}

zRect epSwitchRoleion::Displaced(int i) const
{
    const int W = m_rcArea.Width(), H = m_rcArea.Height();
    // The complement of the easing in DrawOld, so pushed pages stay edge to edge: for effect 23 at
    // half way the new page ends at H/2, where the old one begins. At the last step the offset is
    // 0.
    const double q = 1 - std::sin((double)i / m_nSteps * kSwitchPi / 2);
    const int x = SwitchNear(W * q), y = SwitchNear(H * q);
    int dx = 0, dy = 0;
    switch (m_nEffect)
    {
    case 9: case 23: dy = -y; break;
    case 10: case 24: dx = x; break;
    case 11: case 25: dx = -x; break;
    case 12: case 26: dy = y; break;
    case 13: dx = x, dy = -y; break;
    case 14: dx = x, dy = y; break;
    case 15: dx = -x, dy = -y; break;
    case 16: dx = -x, dy = y; break;
    default: break;
    }
    return zRect(dx, dy, W + dx, H + dy);
}

void epSwitchRoleion::DrawNew(HDC dst, HDC to, int i) const
{
    if (!to) return;
    const int e = m_nEffect, W = m_rcArea.Width(), H = m_rcArea.Height();
    // The last step skips the comb and draws the page whole.
    if ((e == 7 || e == 8) && i < m_nSteps)
    {
        DrawComb(dst, to, i);
        return;
    }
    // The clip set below lasts in the context until restored; left in place, it would also cut the
    // next frame's old page.
    const int saved = ::SaveDC(dst);
    zRect at(0, 0, W, H);
    // The order matters: slides never record a path, and the last step is drawn unclipped, so
    // pixels lost to whole-number cell sizes still get the new page.
    if ((e >= 9 && e <= 16) || (e >= 23 && e <= 26))
        at = Displaced(i);
    else if (i < m_nSteps && AddClipFigures(dst, i))
        ::SelectClipPath(dst, RGN_AND);
    DrawImage(dst, to, at);
    ::RestoreDC(dst, saved);
}

// Records the clip figures of the blinds, checkerboard and growing shapes; FALSE for the
// effects drawn whole.
BOOL epSwitchRoleion::AddClipFigures(HDC dst, int i) const
{
    const int e = m_nEffect;
    const bool blinds = e == 1 || e == 2 || e == 5 || e == 6;
    const bool growing = e == 3 || e == 4 || (e >= 29 && e <= 35) || (e >= 48 && e <= 57);
    // Tested before BeginPath, so a FALSE result leaves no path open in the context.
    if (!blinds && !growing) return FALSE;
    ::BeginPath(dst);
    if (e == 1 || e == 2)
        AddBlinds(dst, i);
    else if (blinds)
        AddChecker(dst, i);
    else
        AddGrowing(dst, i);
    ::EndPath(dst);
    return TRUE;
}

void epSwitchRoleion::AddBlinds(HDC dst, int i) const
{
    const int W = m_rcArea.Width(), H = m_rcArea.Height();
    // Counted from i + 1 over m_nSteps + 1, so the first frame already shows a strip and the full
    // angle falls on the step that is drawn unclipped.
    const double a = (double)(i + 1) / (m_nSteps + 1) * kSwitchPi / 2;
    const bool across = m_nEffect == 1;
    const int length = across ? H : W;
    // Bands are about 50 pixels, but never fewer than ten: a height of 600 gives 12 bands of 50.
    // At step 7 of 15 the angle is 45°, and each band is open by 51 * 0.707, that is 36 pixels.
    const int n = std::max(10, length / 50), band = std::max(1, length / n);
    const int b = SwitchNear((band + 1) * std::sin(a));
    for (int k = 0; k < n; ++k)
    {
        if (across)
            AddSwitchRect(dst, 0, k * band, W, k * band + b);
        else
            AddSwitchRect(dst, k * band, 0, k * band + b, H);
    }
}

void epSwitchRoleion::AddChecker(HDC dst, int i) const
{
    const int W = m_rcArea.Width(), H = m_rcArea.Height();
    int columns, rows, cw, ch;
    // The shorter side fixes the cell size and the longer side is divided to match, which keeps
    // cells nearly square. For 800 by 600 there are 10 rows of 60, then 800 / 60 = 13 columns of
    // 61.
    if (W < H)
    {
        columns = std::max(10, W / 80), cw = std::max(1, W / columns);
        rows = std::max(1, H / cw), ch = std::max(1, H / rows);
    }
    else
    {
        rows = std::max(10, H / 80), ch = std::max(1, H / rows);
        columns = std::max(1, W / ch), cw = std::max(1, W / columns);
    }
    const double a = (double)(i + 1) / (m_nSteps + 1) * kSwitchPi / 2;
    const bool across = m_nEffect == 5;
    // Along the moving axis: cell length, count of lines and the far edge.
    const int cell = across ? cw : ch, other = across ? ch : cw, lines = across ? rows : columns;
    const int cells = across ? columns : rows, edge = across ? W : H;
    const int d = SwitchNear((cell + 1) * std::sin(a));
    for (int r = 0; r < lines; ++r)
    {
        const int odd = r % 2;
        // Odd lines start half a cell before the edge, which makes the checker pattern, and take
        // one more cell to reach the far side. With a cell of 61 they start at -30.
        int x = odd ? -cell / 2 : 0;
        for (int k = 0; k < cells + odd; ++k, x += cell)
        {
            int right = x + d, left = x;
            if (right > edge)
                right = edge;
            else
                left = std::max(x, 0);
            // A cell still hidden before the near edge adds nothing: from -30 with d = 20 it ends
            // at -10, while left was raised to 0.
            if (left >= right) continue;
            if (across)
                AddSwitchRect(dst, left, r * other, right, (r + 1) * other + 1);
            else
                AddSwitchRect(dst, r * other, left, (r + 1) * other + 1, right);
        }
    }
}

void epSwitchRoleion::AddGrowing(HDC dst, int i) const
{
    const int W = m_rcArea.Width(), H = m_rcArea.Height(), hw = W / 2, hh = H / 2;
    const double s = std::sin((double)(i + 1) / (m_nSteps + 1) * kSwitchPi / 2);
    // Half extents measured from the centre: 800 by 600 at s = 0.5 gives a = 200 and b = 150.
    const int a = SwitchNear(hw * s), b = SwitchNear(hh * s);
    switch (m_nEffect)
    {
    case 3:
        // The inner rectangle is a hole in the outer one, as the default alternate fill mode drops
        // areas covered twice. With a = 200 and b = 150 the hole is (200,150)-(600,450), and the
        // new page closes in from the edges.
        AddSwitchRect(dst, a, b, W - a, H - b);
        AddSwitchRect(dst, 0, 0, W, H);
        break;
    case 4: AddSwitchRect(dst, hw - a, hh - b, hw + a, hh + b); break;
    case 29:
    {
        // The factor √2 lets the full ellipse reach the corners: half sides 400 and 300 end as
        // radii 566 and 424. The minimum of 1 keeps m from being a zero divisor.
        const int m = std::max(1, std::max(hw, hh)), g = SwitchNear(m * std::sqrt(2.0) * s);
        AddSwitchEllipse(dst, hw, hh, SwitchNear((double)hw * g / m), SwitchNear((double)hh * g / m));
        break;
    }
    case 30:
    {
        // Twice the half extents, because a diamond touching only the edge middles would leave the
        // corners uncovered.
        const int dx = 2 * a, dy = 2 * b;
        const POINT p[4] = {{hw - dx, hh}, {hw, hh - dy}, {hw + dx, hh}, {hw, hh + dy}};
        ::Polygon(dst, p, 4);
        break;
    }
    case 31:
    {
        // A cross whose arms span the whole area and widen, leaving the old page in four shrinking
        // corners.
        const int L = hw - a, R = hw + a, T = hh - b, B = hh + b;
        const POINT p[12] = {{0, T}, {L, T}, {L, 0}, {R, 0}, {R, T}, {W, T}, {W, B}, {R, B}, {R, H}, {L, H}, {L, B}, {0, B}};
        ::Polygon(dst, p, 12);
        break;
    }
    case 32:
        AddSwitchRect(dst, 0, 0, W, b);
        AddSwitchRect(dst, 0, H - b, W, H);
        break;
    case 33: AddSwitchRect(dst, 0, hh - b, W, hh + b); break;
    case 34:
        AddSwitchRect(dst, 0, 0, a, H);
        AddSwitchRect(dst, W - a, 0, W, H);
        break;
    case 35: AddSwitchRect(dst, hw - a, 0, hw + a, H); break;
    case 54: AddSwitchRect(dst, 0, 0, W, SwitchNear(H * s)); break;
    case 55: AddSwitchRect(dst, W - SwitchNear(W * s), 0, W, H); break;
    case 56: AddSwitchRect(dst, 0, 0, SwitchNear(W * s), H); break;
    case 57: AddSwitchRect(dst, 0, H - SwitchNear(H * s), W, H); break;
    default: AddWheel(dst, s); break;
    }
}

// Effects 48 to 53 pick their wedge count from the table. The progress s is already eased and is
// eased again here, so s = 0.5 turns the wheel by 0.707 of its range.
void epSwitchRoleion::AddWheel(HDC dst, double s) const
{
    static const int kSpokes[6] = {0, 1, 2, 3, 4, 8};
    const int W = m_rcArea.Width(), H = m_rcArea.Height(), hw = W / 2, hh = H / 2;
    const double e = std::sin(s * kSwitchPi / 2);
    // At least the distance from the centre to a corner: half sides 400 and 300 give 566, where
    // 500 is needed.
    const int R = SwitchNear(std::max(hw, hh) * std::sqrt(2.0));
    const int n = kSpokes[std::clamp(m_nEffect - 48, 0, 5)];
    if (n == 0)
    {
        // A single wedge opening both ways from the top. At e = 0.5 it runs from 270 over 0 to 90
        // degrees; at e = 1 both ends meet at the bottom and AddSwitchPie makes the whole circle.
        const double t = kSwitchPi * e;
        AddSwitchPie(dst, hw, hh, R, t, 2 * kSwitchPi - t);
        return;
    }
    const double sector = 2 * kSwitchPi / n;
    for (int k = 0; k < n; ++k)
    {
        // Each wedge grows clockwise from its own start: with four spokes at e = 0.5 they cover 0
        // to 45, 90 to 135 degrees and so on.
        const double a0 = k * sector;
        AddSwitchPie(dst, hw, hh, R, a0 + sector * e, a0);
    }
}

// Two passes: the even bands slide in from one side, the odd ones from the other.
void epSwitchRoleion::DrawComb(HDC dst, HDC to, int i) const
{
    const int W = m_rcArea.Width(), H = m_rcArea.Height();
    const bool rows = m_nEffect == 7;
    const int length = rows ? H : W, across = rows ? W : H;
    const int n = std::max(1, length / 40), band = std::max(1, length / n);
    const double q = 1 - std::sin((double)i / m_nSteps * kSwitchPi / 2);
    const int d = SwitchNear(across * q);
    for (int pass = 0; pass < 2; ++pass)
    {
        const int shift = pass == 0 ? -d : d;
        const zRect at = rows ? zRect(shift, 0, W + shift, H) : zRect(0, shift, W, H + shift);
        const int lo = std::max(0, rows ? at.left : at.top), hi = std::min(across, rows ? at.right : at.bottom);
        // Saved for each pass, as RGN_AND with the even bands still clipped would leave the odd
        // ones almost nothing.
        const int saved = ::SaveDC(dst);
        ::BeginPath(dst);
        // Runs to the full length and not to n bands, so a remainder after the last whole band is
        // covered as well.
        for (int y = pass * band; y < length; y += 2 * band)
        {
            if (rows)
                AddSwitchRect(dst, lo, y, hi, y + band + 1);
            else
                AddSwitchRect(dst, y, lo, y + band + 1, hi);
        }
        ::EndPath(dst);
        ::SelectClipPath(dst, RGN_AND);
        DrawImage(dst, to, at);
        ::RestoreDC(dst, saved);
    }
}

void epSwitchRoleion::PlayGeneral(Frame& f)
{
    SwitchImageDC mem(f.target->GetSafeHdc(), f.W, f.H);
    // Both ends are included, giving m_nSteps + 1 frames. The old page is redrawn each time, as
    // slides and clips must not show traces of the frame before.
    for (int i = 0; i <= m_nSteps; ++i)
    {
        DrawOld(mem.dc(), f.from, i);
        DrawNew(mem.dc(), f.to, i);
        EndFrame(f, mem.dc());
    }
}

void epSwitchRoleion::PlayUncover(Frame& f)
{
    SwitchImageDC mem(f.target->GetSafeHdc(), f.W, f.H);
    for (int i = 0; i <= m_nSteps; ++i)
    {
        // The new page goes down first; DrawOld then paints only where the old one still lies, so
        // the uncovered part shows through.
        DrawImage(mem.dc(), f.to, zRect(0, 0, f.W, f.H));
        DrawOld(mem.dc(), f.from, i);
        EndFrame(f, mem.dc());
    }
}

void epSwitchRoleion::PlayFade(Frame& f)
{
    // Effect 20 blends the new page over the old one. Otherwise the old page fades to black and
    // the new one rises from it, which takes twice the frames; without an old image the first pass
    // is skipped.
    if (m_nEffect == 20)
    {
        FadePass(f, f.to, TRUE, TRUE);
        return;
    }
    FadePass(f, f.from, FALSE, FALSE);
    FadePass(f, f.to, FALSE, TRUE);
}

void epSwitchRoleion::FadePass(Frame& f, HDC image, BOOL oldPage, BOOL fadeIn)
{
    if (!image) return;
    SwitchImageDC mem(f.target->GetSafeHdc(), f.W, f.H);
    for (int i = 0; i <= m_nSteps; ++i)
    {
        // Cleared each time, or the blend would add to the previous frame's result.
        SwitchFillBlack(mem.dc(), f.W, f.H);
        if (oldPage) DrawOld(mem.dc(), f.from, i);
        const double t = (double)i / m_nSteps * kSwitchPi / 2;
        // Fading in runs from 0 to 1 and fading out from 1 to 0. At step 5 of 15 a fade-in has 1 -
        // cos 30° = 0.134, an alpha of 34.
        const double level = fadeIn ? 1 - std::cos(t) : 1 - std::sin(t);
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, (BYTE)(int)(255 * level + 0.5), AC_SRC_ALPHA};
        ::AlphaBlend(mem.dc(), 0, 0, f.W, f.H, image, 0, 0, f.W, f.H, blend);
        EndFrame(f, mem.dc());
    }
}

// The page grows and turns from the centre, each frame over the ones before it.
void epSwitchRoleion::PlaySpin(Frame& f)
{
    SwitchImageDC mem(f.target->GetSafeHdc(), f.W, f.H);
    // Drawn once and not per frame, so earlier turns of the page stay visible beneath the later
    // ones.
    DrawOld(mem.dc(), f.from, 0);
    Gdiplus::Bitmap* page = Gdiplus::Bitmap::FromHBITMAP((HBITMAP)*m_pTo, nullptr);
    const Gdiplus::REAL w = (Gdiplus::REAL)f.W, h = (Gdiplus::REAL)f.H;
    // Upper left, upper right and lower left corners around the origin, so rotation and scaling
    // happen about the page's centre.
    const Gdiplus::PointF corners[3] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}};
    for (int i = 0; i < 2 * m_nSteps; ++i)
    {
        // At frame 9 of 30 c is sin 30° = 0.5: half size, turned by 180°. The last frame gives 1
        // and skips both transforms, so the page ends upright at full size.
        const double c = std::sin((double)(i + 1) / (2 * m_nSteps) * kSwitchPi / 2);
        {
            // The inner scope ends the Graphics object before EndFrame reads the context with
            // plain GDI.
            Gdiplus::Graphics g(mem.dc());
            g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
            g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
            if (c != 1)
            {
                g.RotateTransform((Gdiplus::REAL)(360 * c), Gdiplus::MatrixOrderAppend);
                g.ScaleTransform((Gdiplus::REAL)c, (Gdiplus::REAL)c, Gdiplus::MatrixOrderAppend);
            }
            // Appended last, after rotation and scaling; moved earlier, the shift to the centre
            // would itself be turned and shrunk.
            g.TranslateTransform(w / 2, h / 2, Gdiplus::MatrixOrderAppend);
            if (page) g.DrawImage(page, corners, 3);
        }
        EndFrame(f, mem.dc());
    }
    delete page;
}

// Random blocks (19), rows (27) or columns (28) of the new page replace the old one.
void epSwitchRoleion::PlayRandomCells(Frame& f)
{
    HDC reference = f.target->GetSafeHdc();
    SwitchImageDC shown(reference, f.W, f.H), next(reference, f.W, f.H);
    DrawOld(shown.dc(), f.from, 0);
    DrawImage(next.dc(), f.to, zRect(0, 0, f.W, f.H));
    const int b = std::max(2, std::min(f.W, f.H) / 50);
    // The extra column and row cover the remainder of the division. For 800 by 600, b is 12 and
    // there are 67 by 51 blocks, 3417 in all; 27 and 28 use lines one pixel thick.
    const int columns = m_nEffect == 19 ? f.W / b + 1 : 1;
    const int N = m_nEffect == 19 ? columns * (f.H / b + 1) : (m_nEffect == 27 ? f.H : f.W);
    if (N <= 0) return;
    std::vector<char> done((size_t)N, 0);
    int count = 0;
    for (int i = 0; i < m_nSteps; ++i)
    {
        // A running total, so rounding does not pile up: 3417 cells in 15 steps begin with 227,
        // and the last step reaches N exactly. The product is taken in 64 bits against overflow.
        const int target = (int)((long long)(i + 1) * N / m_nSteps);
        for (; count < target; ++count)
        {
            int k;
            // Draws again until it meets an unused cell; one is left, as count is below target and
            // target is at most N.
            do k = PlatformRand() % N;
            while (done[(size_t)k]);
            done[(size_t)k] = 1;
            if (m_nEffect == 19)
                ::BitBlt(shown.dc(), (k % columns) * b, (k / columns) * b, b, b, next.dc(), (k % columns) * b,
                         (k / columns) * b, SRCCOPY);
            else if (m_nEffect == 27)
                ::BitBlt(shown.dc(), 0, k, f.W, 1, next.dc(), 0, k, SRCCOPY);
            else
                ::BitBlt(shown.dc(), k, 0, 1, f.H, next.dc(), k, 0, SRCCOPY);
        }
        EndFrame(f, shown.dc());
    }
}

// Cells along diagonals sweep in from one corner.
void epSwitchRoleion::PlayDiagonal(Frame& f)
{
    SwitchImageDC mem(f.target->GetSafeHdc(), f.W, f.H);
    DrawOld(mem.dc(), f.from, 0);
    const int c = std::max(1, std::min(f.W, f.H) / 15);
    // D counts the diagonals by their starting cells, along one edge and then down the side. For
    // 800 by 600, c is 40, with 21 columns, 16 rows and D = 37.
    const int columns = f.W / c + 1, rows = f.H / c + 1, D = columns + rows;
    const int e = m_nEffect;
    // Mirroring moves the starting corner, and the step signs below must match it: 36 begins at
    // the top right, 37 at the bottom right, 38 at the top left and 39 at the bottom left.
    const bool mirrorX = e == 36 || e == 37, mirrorY = e == 37 || e == 39;
    const int sx = (e == 36 || e == 37) ? 1 : -1, sy = (e == 36 || e == 38) ? 1 : -1;
    int j = 0;
    for (int i = 0; i < m_nSteps; ++i)
    {
        // j is kept between frames, so each one adds only the diagonals that are new; the last
        // step brings it to D.
        for (const int upTo = (i + 1) * D / m_nSteps; j < upTo; ++j)
        {
            // With 21 columns, j = 5 starts at (5, 0) and j = 25 at (20, 4), before mirroring.
            int x = j < columns ? j : columns - 1, y = j < columns ? 0 : j - columns;
            if (mirrorX) x = columns - 1 - x;
            if (mirrorY) y = rows - 1 - y;
            for (; x >= 0 && x < columns && y >= 0 && y < rows; x += sx, y += sy)
                if (f.to) ::BitBlt(mem.dc(), x * c, y * c, c, c, f.to, x * c, y * c, SRCCOPY);
        }
        EndFrame(f, mem.dc());
    }
}
