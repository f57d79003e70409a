// The themed picture of a whole framework scroll bar, part by part through the "SCROLLBAR"
// theme class; without a theme the flat picture.
#include "ui/controls/xvisualmanager.h"

#include <algorithm>

#include "platform/user/include/uxtheme.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xscrollbar.h"

namespace
{
// Arrow state groups of the theme: up 1-4, down 5-8, left 9-12, right 13-16.
enum ScrollThemeArrowGroup
{
    kScrollThemeUp = 0,
    kScrollThemeDown = 4,
    kScrollThemeLeft = 8,
    kScrollThemeRight = 12,
};
// Within a group, and for the thumb and tracks: 1 normal, 2 hot, 3 pressed, 4 disabled.
constexpr int kScrollThemeNormal = 1, kScrollThemeHot = 2, kScrollThemePressed = 3, kScrollThemeDisabled = 4;

void ScrollThemePart(HTHEME theme, HDC hdc, int part, int state, const RECT& r)
{
    if (r.right > r.left && r.bottom > r.top) ::DrawThemeBackground(theme, hdc, part, state, &r, nullptr);
}
} // namespace

void xVisualManager::DrawScrollBarForSystem(CDC* dc, xScrollBar* bar, int pressedPart, int hotPart)
{
    if (!dc || !dc->GetSafeHdc() || !bar || !bar->GetSafeHwnd()) return;
    const bool vertical = (bar->GetStyle() & SBS_VERT) != 0;
    SCROLLINFO* info = bar->GetScrollInfo();
    SCROLLBARINFO* barInfo = bar->GetScrollBarInfo();
    HTHEME theme = ::OpenThemeData(nullptr, u"SCROLLBAR");
    if (!theme)
    {
        DrawScrollBarForCustom(dc, GetColor(bar->GetBackColorIndex()), info, barInfo, vertical, pressedPart, hotPart, 0);
        return;
    }
    const RECT& whole = barInfo->rcScrollBar;
    RECT area{0, 0, whole.right - whole.left, whole.bottom - whole.top};
    if (area.right <= 0 || area.bottom <= 0)
    {
        ::CloseThemeData(theme);
        return;
    }
    xMemDC mem(dc, &area);
    if (!mem.GetSafeHdc())
    {
        ::CloseThemeData(theme);
        return;
    }
    HDC hdc = mem.GetSafeHdc();
    const int length = vertical ? area.bottom : area.right;
    const int line = std::min(barInfo->dxyLineButton, length / 2);
    auto span = [&](int from, int to) {
        return vertical ? RECT{0, from, area.right, to} : RECT{from, 0, to, area.bottom};
    };
    const RECT first = span(0, line), second = span(length - line, length);
    const int firstGroup = vertical ? kScrollThemeUp : kScrollThemeLeft;
    const int secondGroup = vertical ? kScrollThemeDown : kScrollThemeRight;
    const int upperTrack = vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ;
    const bool enabled = (long long)info->nMax - info->nMin >= (long long)info->nPage;
    if (enabled)
    {
        auto arrowState = [&](int part) {
            if (pressedPart == part && hotPart == part) return kScrollThemePressed;
            if (hotPart == part && pressedPart == -1) return kScrollThemeHot;
            return kScrollThemeNormal;
        };
        auto trackState = [&](int part) {
            return pressedPart == part && hotPart == part ? kScrollThemePressed : kScrollThemeNormal;
        };
        const int thumbState = pressedPart == 5                      ? kScrollThemePressed
                               : hotPart == 5 && pressedPart == -1 ? kScrollThemeHot
                                                                    : kScrollThemeNormal;
        // The thumb stays between the arrows.
        const int top = std::clamp(barInfo->xyThumbTop, line, length - line);
        const int bottom = std::clamp(barInfo->xyThumbBottom, top, length - line);
        ScrollThemePart(theme, hdc, SBP_ARROWBTN, firstGroup + arrowState(0), first);
        ScrollThemePart(theme, hdc, upperTrack, trackState(2), span(line, top));
        const RECT thumb = span(top, bottom);
        if (thumb.right > thumb.left && thumb.bottom > thumb.top)
        {
            ScrollThemePart(theme, hdc, vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, thumbState, thumb);
            ScrollThemePart(theme, hdc, vertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ, 0, thumb);
        }
        ScrollThemePart(theme, hdc, vertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ, trackState(3),
                        span(bottom, length - line));
        ScrollThemePart(theme, hdc, SBP_ARROWBTN, secondGroup + arrowState(1), second);
    }
    else
    {
        ScrollThemePart(theme, hdc, SBP_ARROWBTN, firstGroup + kScrollThemeDisabled, first);
        ScrollThemePart(theme, hdc, upperTrack, kScrollThemeDisabled, span(line, length - line));
        ScrollThemePart(theme, hdc, SBP_ARROWBTN, secondGroup + kScrollThemeDisabled, second);
    }
    mem.EndPaint(SRCCOPY);
    ::CloseThemeData(theme);
}
