// Master page geometry: the client size, the format-page and background rectangles of a page
// number, and margin dragging. Rectangles are in client coordinates (the client area's top-left
// corner is the origin), so the paper's left edge usually lies at a negative x. Parities use
// truncating division: a negative odd number counts as odd.
#include "document/doc/esmstpage.h"
#include <algorithm>
#include "base/zsystem.h"
#include "document/core/esprop.h"

namespace
{
// Dragging keeps at least this much client (2 cm).
const LONG kMinClient = 8000;
// Margins move in whole 0.1 mm.
const LONG kStep = 40;

int IsOdd(int n) { return n % 2 != 0; }

// The master's lengths under the names the rectangles are written in.
struct Lengths
{
    LONG W, H, G, D, L, T, R, B;
};

// Held: a damaged file can give any lengths, and the rectangles are sums of them.
Lengths MasterLengths(const SIZE& size, const RECT& m, const esPageStyle& style)
{
    return Lengths{zHoldLength(size.cx),          zHoldLength(size.cy), zHoldLength(style.m_nGutter),
                   zHoldLength(style.m_nTwinGap), zHoldLength(m.left),  zHoldLength(m.top),
                   zHoldLength(m.right),          zHoldLength(m.bottom)};
}

// How far v overshoots the minimum client: 0 or negative.
LONG Correction(LONG a, LONG b, LONG c, LONG d)
{
    const LONG x = d < 0 ? a - b - c : (a - b - c - d) / 2;
    return std::min<LONG>(0, x - kMinClient);
}
} // namespace

SIZE esMstPage::GetPageClientSize() const
{
    // The lengths are held (above), so these sums stay in range.
    const Lengths m = MasterLengths(m_size, m_rcMargins, m_pageStyle);
    const long long W = m.W, H = m.H, G = m.G, D = m.D, L = m.L, T = m.T, R = m.R, B = m.B;
    auto size = [](long long cx, long long cy) { return SIZE{zHoldL(cx), zHoldL(cy)}; };
    const int gutterTop = (m_pageStyle.m_dwFlags & 2) != 0;
    switch (GetDais())
    {
    case 0: return gutterTop ? size(W - L - R, H - T - B - G) : size(W - L - R - G, H - T - B);
    case 1: return size(W - L - R - G, H - T - B);
    case 2: return IsLandscape() ? size(W / 2 - L - R - G, H - T - B) : size(W - L - R, H / 2 - T - B - G);
    case 3:
    case 4: return size((W - L - R - G - D) / 2, H - T - B);
    case 5:
    case 6: return size(W / 2 - L - R - G, H - T - B);
    default: return SIZE{m_size.cx, m_size.cy};
    }
}

namespace
{
// The quarter of a twin sheet page n sits on.
int TwinQuarter(int mode, int n)
{
    return mode == 4 ? n % 4 : 2 - n % 2;
}
// A page part w by h seen from its margin corner (x, y) as the client origin.
RECT FromMargin(LONG x, LONG y, LONG w, LONG h)
{
    return RECT{-x, -y, w - x, h - y};
}
// On the half-sheet dais an odd page comes first, an even one below it (portrait) or beside it.
RECT HalfSheetRect(int n, int land, const RECT& odd, const RECT& below, const RECT& beside)
{
    return IsOdd(n) ? odd : !land ? below : beside;
}
// A twin page's rectangle: from the top margin down the page, its left and right by quarter
// (a quarter past the first three takes the last).
RECT TwinQuarterRect(int quarter, LONG T, LONG H, const LONG (&sides)[4][2])
{
    const int q = quarter >= 0 && quarter < 3 ? quarter : 3;
    return RECT{sides[q][0], -T, sides[q][1], H - T};
}
} // namespace

void esMstPage::GetFmtPageRect(RECT* rect, int n) const
{
    if (!rect) return;
    const auto [W, H, G, D, L, T, R, B] = MasterLengths(m_size, m_rcMargins, m_pageStyle);
    const int mode = GetDais();
    switch (mode)
    {
    case 0:
        if (m_pageStyle.m_dwFlags & 2)
            *rect = {-L, -T, W - L, H - G - T};
        else
            *rect = {-L, -T, W - G - L, H - T};
        return;
    case 1:
        *rect = IsOdd(n) ? RECT{-L, -T, W - G - L, H - T} : RECT{-R, -T, W - G - R, H - T};
        return;
    case 2: {
        const int land = IsLandscape();
        const LONG w = land ? (W - 2 * G) / 2 : W, h = land ? H : (H - 2 * G) / 2;
        *rect = HalfSheetRect(n, land, FromMargin(L, T, w, h), FromMargin(L, B, w, h), FromMargin(R, T, w, h));
        return;
    }
    case 3:
    case 4: {
        const LONG k = (W - G - D - L - R) / 2;
        const LONG sides[4][2] = {{-D / 2, k + L}, {-L, D / 2 + k}, {-D / 2, k + R}, {-R, D / 2 + k}};
        *rect = TwinQuarterRect(TwinQuarter(mode, n), T, H, sides);
        return;
    }
    case 5:
    case 6: {
        if (mode == 6) n++;
        const LONG half = (W - 2 * G) / 2;
        *rect = IsOdd(n) ? RECT{-L, -T, half - L, H - T} : RECT{-R, -T, half - R, H - T};
        return;
    }
    default: return;
    }
}

void esMstPage::GetBkPageRect(RECT* rect, int n) const
{
    if (!rect) return;
    const auto [W, H, G, D, L, T, R, B] = MasterLengths(m_size, m_rcMargins, m_pageStyle);
    const int mode = GetDais();
    switch (mode)
    {
    case 0: {
        const int top = (m_pageStyle.m_dwFlags & 2) != 0;
        const LONG L1 = top ? L : L + G, T1 = top ? T + G : T;
        *rect = {-L1, -T1, W - L1, H - T1};
        return;
    }
    case 1:
        *rect = IsOdd(n) ? RECT{-(L + G), -T, W - (L + G), H - T} : RECT{-R, -T, W - R, H - T};
        return;
    case 2: {
        const int land = IsLandscape();
        const LONG T1 = land ? T : T + G, H1 = land ? H : H / 2, L1 = land ? L + G : L, W1 = land ? W / 2 : W;
        *rect = HalfSheetRect(n, land, FromMargin(L1, T1, W1, H1), FromMargin(L, B, W, H / 2),
                              FromMargin(R, T, W / 2, H));
        return;
    }
    case 3:
    case 4: {
        const LONG L1 = L + G, k = (W - L1 - R - D) / 2, k2 = k + D;
        const LONG sides[4][2] = {{-k2 - R, k + L1}, {-L1, W - L1}, {-k2 - L1, k + R}, {-R, W - R}};
        *rect = TwinQuarterRect(TwinQuarter(mode, n), T, H, sides);
        return;
    }
    case 5:
    case 6:
        if (mode == 6) n++;
        *rect = IsOdd(n) ? RECT{-(L + G), -T, W / 2 - (L + G), H - T} : RECT{-R, -T, W / 2 - R, H - T};
        return;
    default: return;
    }
}

void esMstPage::OffsetPageMargins(esStyleSheet* sheet, int side, int delta, int n)
{
    const LONG W = zHoldLength(m_size.cx), H = zHoldLength(m_size.cy),
               D = zHoldLength(m_pageStyle.m_nTwinGap);
    const LONG L = zHoldLength(m_rcMargins.left), T = zHoldLength(m_rcMargins.top);
    const LONG R = zHoldLength(m_rcMargins.right), B = zHoldLength(m_rcMargins.bottom);
    int s = 0;
    auto mirror = [&]() {
        side = side == 1 ? 2 : side == 2 ? 1 : side == 3 ? 4 : 3;
        delta = -delta;
    };
    const int odd = IsOdd(n);
    switch (GetDais())
    {
    case 1:
    case 5:
        if (!odd && (side == 1 || side == 2)) mirror();
        break;
    case 2:
        if (!odd && !IsLandscape() && (side == 3 || side == 4))
        {
            side = 7 - side;
            delta = -delta;
        }
        else if (!odd && IsLandscape() && (side == 1 || side == 2))
            mirror();
        break;
    case 3:
        if (!odd && side == 1) s = -1;
        if (odd && side == 2) s = 1;
        break;
    case 4:
        switch (n % 4)
        {
        case 1:
            if (side == 2) s = 1;
            break;
        case 2:
            if (side == 1) s = -1;
            break;
        case 3:
            if (side == 1)
            {
                side = 2;
                delta = -delta;
            }
            else if (side == 2)
                s = 1;
            break;
        default:
            if (side == 1)
                s = -1;
            else if (side == 2)
            {
                side = 1;
                delta = -delta;
            }
            break;
        }
        break;
    case 6:
        if (odd && (side == 1 || side == 2)) mirror();
        break;
    default: break;
    }

    LONG v, current;
    WORD item;
    if (s != 0)
    {
        v = std::max<LONG>(0, D - 2 * s * delta);
        v += Correction(W, L, R, v);
        current = D, item = ES_PROP_TWINGAP;
    }
    else if (side == 1)
    {
        v = std::max<LONG>(0, L + delta);
        v += Correction(W, v, R, -1);
        current = L, item = ES_PROP_LEFT;
    }
    else if (side == 2)
    {
        v = std::max<LONG>(0, R - delta);
        v += Correction(W, L, v, -1);
        current = R, item = ES_PROP_RIGHT;
    }
    else if (side == 3)
    {
        v = std::max<LONG>(0, T + delta);
        v += Correction(H, v, B, -1);
        current = T, item = ES_PROP_TOP;
    }
    else
    {
        v = std::max<LONG>(0, B - delta);
        v += Correction(H, T, v, -1);
        current = B, item = ES_PROP_BOTTOM;
    }
    v = v / kStep * kStep;
    if (v == current || v < 0) return;
    esPropManager bag(sheet);
    esPropGroup* group = bag.GetPropGroup(ES_PROP_MASTER, nullptr);
    group->UpdateItem(item, (int)(v / kStep), 1);
    SaveProp(&bag, 0);
}
