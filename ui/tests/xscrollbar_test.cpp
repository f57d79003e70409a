// The framework's scroll bar: its own clamped scroll state answering the control's messages,
// the geometry read from the standard control, thumb drags, press repeats on the manual clock,
// hiding a bar with nothing to scroll, and a picture of the bars in the three styles.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xvisualmanager.h"
#include "platform/user/include/uxtheme.h"

namespace
{
constexpr int kBarThick = 16;
// With the range 0..99 and page 10 that Bars sets, the thumb takes 200 * 10 / 100 = 20 pixels of
// this track. The other 180 pixels are its travel over positions 0..90, so one position is two
// pixels. The drag and hit cases below rest on these numbers.
constexpr int kTrack = 200;
constexpr int kBarLength = kTrack + 2 * kBarThick; // the arrows are as long as the bar is thick

struct Request
{
    UINT code;
    int pos;
    // Tick count when the request arrived. The repeat tests compare it exactly, which works
    // because the session's manual clock drives GetTickCount.
    DWORD at;
};

// The bar's owner: records each request with the time and moves the bar as owners do.
class Owner : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The pointer is null until Bars has created the bar, so a scroll message arriving earlier
        // falls through to CWnd.
        if ((message == WM_VSCROLL || message == WM_HSCROLL) && bar)
        {
            // The cast through short restores the sign of the 16-bit position: a high word of
            // 65531 is read as -5.
            requests.push_back({LOWORD(wParam), (int)(short)HIWORD(wParam), ::GetTickCount()});
            // OnScroll gets just the code, so the target of a thumb track has to come from the
            // bar's own drag state, not from the position in the message.
            bar->OnScroll(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    xScrollBar* bar = nullptr;
    std::vector<Request> requests;
};

struct Bars
{
    Bars()
    {
        owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0);
        // The bar sits at (10, 10) in a popup without a frame, so a point in the bar is found in
        // the owner's snapshot by adding 10 to both coordinates.
        bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 10 + kBarThick, 10 + kBarLength), &owner, 5);
        owner.bar = &bar;
        SetState(0, 99, 10, 0);
    }
    // Destroying the owner also destroys the child bar's window. This runs in the destructor's
    // body, while the bar, owner and session objects are all still alive.
    ~Bars() { owner.DestroyWindow(); }
    void SetState(int min, int max, UINT page, int pos)
    {
        // SIF_ALL sets range, page and position in one call, so the position is clamped against
        // the new range and page, not the former ones.
        SCROLLINFO info{sizeof info, SIF_ALL, min, max, page, pos, 0};
        bar.SetScrollInfo(&info, TRUE);
    }
    void Press(int y) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kBarThick / 2, y)); }
    // Coordinates are packed into 16 bits and must be read back signed: y = -974 travels as 64562.
    // The messages go straight to the bar, so a move far outside it still arrives.
    void Move(int y, WPARAM keys = MK_LBUTTON) { bar.SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(kBarThick / 2, y)); }
    void Release(int y) { bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(kBarThick / 2, y)); }

    // Members are built in this order and destroyed in reverse, so the session exists before the
    // first window and outlives the last.
    ui::Session session;
    Owner owner;
    xScrollBar bar;
};
} // namespace

TEST(ScrollBar, TheGeometryReportsSixtyBytesTheArrowsAndATwentyPixelThumb)
{
    Bars b;
    // Four bytes of size, 16 of rectangle, four ints and six DWORD states: 4 + 16 + 16 + 24 = 60.
    // The control checks cbSize against this, and a request giving 28 is refused below.
    static_assert(sizeof(SCROLLBARINFO) == 60);
    SCROLLBARINFO wrong{};
    wrong.cbSize = 28;
    EXPECT_FALSE(b.bar.SendMessage(SBM_GETSCROLLBARINFO, 0, (LPARAM)&wrong));
    ASSERT_TRUE(b.bar.UpdateDataScrollBarInfo());
    // The pointer leads to the bar's own record, which later updates refill in place. That is why
    // the same pointer shows the new thumb after the second update below.
    const SCROLLBARINFO* info = b.bar.GetScrollBarInfo();
    EXPECT_EQ(info->cbSize, 60u);
    EXPECT_EQ(info->rcScrollBar.bottom - info->rcScrollBar.top, kBarLength);
    EXPECT_EQ(info->dxyLineButton, kBarThick);
    EXPECT_EQ(info->xyThumbTop, kBarThick);
    EXPECT_EQ(info->xyThumbBottom - info->xyThumbTop, 20);
    EXPECT_EQ(b.bar.ThumbSize(kTrack), 20);
    // Hit parts along the bar.
    struct Case
    {
        int y;
        // Part numbers as HitTest returns them: 0 first arrow, 1 second arrow, 2 track before the
        // thumb, 3 track after it, 5 thumb, -1 outside. The thumb's bottom edge counts as thumb,
        // so with the thumb at 16..36 the point 36 still gives 5 and 37 gives 3.
        int part;
    } cases[] = {{0, 0}, {15, 0}, {20, 5}, {36, 5}, {37, 3}, {215, 3}, {216, 1}, {231, 1}, {232, -1}};
    for (const Case& c : cases) EXPECT_EQ(b.bar.HitTest(CPoint(5, c.y)), c.part) << c.y;
    b.SetState(0, 99, 10, 45);
    ASSERT_TRUE(b.bar.UpdateDataScrollBarInfo());
    // Position 45 of 90 is half of the 180 pixels of travel, so the thumb starts 90 pixels below
    // the arrow.
    EXPECT_EQ(info->xyThumbTop, kBarThick + 90);
    EXPECT_EQ(b.bar.HitTest(CPoint(5, 20)), 2) << "the page area above the thumb";
}

// The highest position is max - page + 1, so 5..20 with page 4 stops at 17. Pages 0 and 1 both
// allow max itself. A reversed range or a page larger than the range gives min and no thumb, while
// a page equal to the range, 10 in 0..9, keeps a thumb that has nowhere to go.
TEST(ScrollBar, PositionsAreClampedAsTheStandardControlClampsThem)
{
    Bars b;
    struct Case
    {
        int min, max;
        UINT page;
        int set;
        int expected;
        BOOL thumb;
    } cases[] = {
        {0, 99, 10, 1000, 90, TRUE}, {0, 99, 10, -5, 0, TRUE},   {0, 99, 0, 1000, 99, TRUE},
        {0, 99, 1, 1000, 99, TRUE},  {5, 20, 4, 30, 17, TRUE},   {10, 5, 3, 7, 10, FALSE},
        {0, 9, 50, 4, 0, FALSE},     {0, 9, 10, 4, 0, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page << " set " << c.set);
        b.SetState(c.min, c.max, c.page, 0);
        // Both ways of setting a position are checked, the message here and SetScrollInfo through
        // SetState, since both must clamp alike.
        b.bar.SendMessage(SBM_SETPOS, (WPARAM)c.set, TRUE);
        EXPECT_EQ(b.bar.GetScrollPos(), c.expected);
        b.SetState(c.min, c.max, c.page, c.set);
        EXPECT_EQ(b.bar.GetScrollInfo()->nPos, c.expected);
        EXPECT_EQ(b.bar.HasThumb(), c.thumb);
        // A drag on a bar without a thumb sends nothing and divides by nothing.
        b.owner.requests.clear();
        ASSERT_TRUE(b.bar.UpdateDataScrollBarInfo());
        b.Press(kBarThick + 5);
        b.Move(kBarThick + 150);
        b.Release(kBarThick + 150);
        if (!c.thumb)
        {
            EXPECT_TRUE(b.owner.requests.empty());
        }
    }
}

TEST(ScrollBar, TheRangeChangesOnlyTheOwnCopyUntilTheGeometryIsRead)
{
    Bars b;
    b.bar.SendMessage(SBM_SETRANGE, 0, 50);
    int low = -1, high = -1;
    b.bar.SendMessage(SBM_GETRANGE, (WPARAM)&low, (LPARAM)&high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 50);
    // The standard control behind it still holds the old range.
    SCROLLINFO standard{sizeof standard, SIF_RANGE, 0, 0, 0, 0, 0};
    // DefWindowProc goes past the bar's own message handling and asks the standard control.
    // UpdateDataScrollBarInfo hands the range over before it reads the geometry, so the control
    // answers 50 after it.
    b.bar.DefWindowProc(SBM_GETSCROLLINFO, 0, (LPARAM)&standard);
    EXPECT_EQ(standard.nMax, 99);
    ASSERT_TRUE(b.bar.UpdateDataScrollBarInfo());
    b.bar.DefWindowProc(SBM_GETSCROLLINFO, 0, (LPARAM)&standard);
    EXPECT_EQ(standard.nMax, 50);
    // The scroll information the bar answers is its own, after the caller's mask.
    SCROLLINFO asked{sizeof asked, SIF_PAGE, -7, -7, 0, -7, -7};
    b.bar.SendMessage(SBM_GETSCROLLINFO, 0, (LPARAM)&asked);
    EXPECT_EQ(asked.nPage, 10u);
    EXPECT_EQ(asked.nMin, -7);
    EXPECT_EQ(asked.nPos, -7);
    SCROLLINFO filled{sizeof filled, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(b.bar.GetScrollInfo(&filled, SIF_ALL));
    EXPECT_EQ(filled.nMax, 50);
    EXPECT_EQ(filled.nTrackPos, -1) << "no drag yet";
}

TEST(ScrollBar, AThumbDragMovesOnePositionForTwoPixelsAndNeverPastTheLastPage)
{
    Bars b;
    const int grab = kBarThick + 10;
    b.Press(grab);
    EXPECT_EQ(b.bar.GetPressedPart(), xScrollBar::PartThumb);
    // The press alone sets the track position to the current position, replacing the -1 that
    // stands for no drag.
    EXPECT_EQ(b.bar.GetScrollInfo()->nTrackPos, 0);
    // One pixel is 1 * 90 / 180 = 0.5 of a position, which rounds down to no movement. Two pixels
    // give 1, and 40 give 20.
    b.Move(grab + 1);
    EXPECT_TRUE(b.owner.requests.empty()) << "half a position";
    b.Move(grab + 2);
    ASSERT_EQ(b.owner.requests.size(), 1u);
    EXPECT_EQ(b.owner.requests[0].code, (UINT)SB_THUMBTRACK);
    EXPECT_EQ(b.owner.requests[0].pos, 1);
    b.Move(grab + 40);
    EXPECT_EQ(b.bar.GetScrollPos(), 20);
    b.Move(grab + 40); // the same place sends nothing
    EXPECT_EQ(b.owner.requests.size(), 2u);
    // The pointer may run past either end. The position then stops at 90 or 0, and the request
    // carries the clamped value.
    b.Move(grab + 1000);
    EXPECT_EQ(b.bar.GetScrollPos(), 90);
    EXPECT_EQ(b.owner.requests.back().pos, 90);
    b.Move(grab - 1000);
    EXPECT_EQ(b.bar.GetScrollPos(), 0);
    b.Release(grab);
    EXPECT_EQ(b.bar.GetPressedPart(), xScrollBar::PartNone);
}

TEST(ScrollBar, APagePressRepeatsAfterAQuarterSecondThenEveryFiftyMilliseconds)
{
    Bars b;
    const DWORD start = ::GetTickCount();
    // This point, y = 166, stays below the thumb during the whole test: after four pages the thumb
    // covers 96 to 116. If the thumb reached the pointer, the part under it would change and the
    // repeat would pause.
    const int page = kBarThick + 150;
    b.Press(page);
    ASSERT_EQ(b.owner.requests.size(), 1u);
    EXPECT_EQ(b.owner.requests[0].code, (UINT)SB_PAGEDOWN);
    EXPECT_EQ(b.owner.requests[0].at, start);
    // Press has already let 200 ms pass on the clock before it returned, and the first timer tick
    // comes 50 ms later. So 49 ms bring nothing and one more brings the request at start + 250.
    b.session.Advance(49);
    EXPECT_EQ(b.owner.requests.size(), 1u);
    b.session.Advance(1);
    ASSERT_EQ(b.owner.requests.size(), 2u);
    EXPECT_EQ(b.owner.requests[1].at, start + 250);
    b.session.Advance(50);
    ASSERT_EQ(b.owner.requests.size(), 3u);
    EXPECT_EQ(b.owner.requests[2].at, start + 300);
    // Off the pressed part the repeat pauses; back on it, it goes on.
    b.Move(2);
    b.session.Advance(200);
    EXPECT_EQ(b.owner.requests.size(), 3u);
    b.Move(page);
    b.session.Advance(50);
    EXPECT_EQ(b.owner.requests.size(), 4u);
    b.Release(page);
    b.session.Advance(500);
    EXPECT_EQ(b.owner.requests.size(), 4u);
    // Four requests of one page each, 4 * 10.
    EXPECT_EQ(b.bar.GetScrollPos(), 40);
}

TEST(ScrollBar, ThePressRepeatStopsWhereThePartCanNoLongerMove)
{
    Bars b;
    b.SetState(0, 99, 10, 80);
    b.Press(kBarLength - 5); // the second arrow
    // Forty ticks are far more than needed. The press sends the first step at once and nine ticks
    // send the rest, from 80 to 90.
    for (int tick = 0; tick < 40; ++tick) b.session.Advance(50);
    EXPECT_EQ(b.bar.GetScrollPos(), 90);
    // Ten steps reach the last page; the tick after them finds nothing to move and ends.
    EXPECT_EQ(b.owner.requests.size(), 10u);
    EXPECT_EQ(b.bar.GetPressedPart(), xScrollBar::PartNone) << "the timer ended the press";
    b.Release(kBarLength - 5);
}

TEST(ScrollBar, TheFirstArrowAtTheMinimumSendsNothingAndStartsNoTimer)
{
    Bars b;
    const DWORD start = ::GetTickCount();
    b.Press(5);
    // An unchanged clock shows that the press returned before the initial 200 ms wait, which a
    // press that can scroll goes through.
    EXPECT_EQ(::GetTickCount(), start) << "no wait either";
    b.session.Advance(1000);
    EXPECT_TRUE(b.owner.requests.empty());
    b.Release(5);
    // A double click sends one request and no repeat.
    b.SetState(0, 99, 10, 50);
    b.bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    b.session.Advance(1000);
    ASSERT_EQ(b.owner.requests.size(), 1u);
    EXPECT_EQ(b.owner.requests[0].code, (UINT)SB_LINEUP);
    EXPECT_EQ(b.bar.GetScrollPos(), 49);
}

TEST(ScrollBar, CheckVisualHidesABarWithNothingToScroll)
{
    Bars b;
    EXPECT_EQ(b.bar.CheckVisual(), &b.bar);
    EXPECT_TRUE(b.bar.IsWindowVisible());
    // The bar disappears once the page reaches max - min: 99 hides it and 98 brings it back. This
    // limit is one lower than the 100 positions of the range, and it is not the HasThumb rule.
    b.SetState(0, 99, 99, 0);
    EXPECT_EQ(b.bar.CheckVisual(), nullptr);
    EXPECT_FALSE(b.bar.IsWindowVisible());
    b.SetState(0, 99, 98, 0);
    EXPECT_EQ(b.bar.CheckVisual(), &b.bar);
    EXPECT_TRUE(b.bar.IsWindowVisible());
    b.bar.EnableWindow(FALSE);
    EXPECT_EQ(b.bar.CheckVisual(), nullptr);
    EXPECT_FALSE(b.bar.IsWindowVisible());

    // The area a hidden bar leaves is filled with its background colour, the thumb's included.
    b.bar.EnableWindow(TRUE);
    b.bar.SetBackroundColor(15);
    b.SetState(0, 99, 50, 0);
    EXPECT_EQ(b.bar.CheckVisual(), &b.bar);
    b.session.PumpUntilIdle();
    ASSERT_TRUE(b.bar.UpdateDataScrollBarInfo());
    // Page 50 gives a thumb of 100 pixels from 16 to 116, so this is 66, well inside it.
    const int inThumb = (b.bar.GetScrollBarInfo()->xyThumbTop + b.bar.GetScrollBarInfo()->xyThumbBottom) / 2;
    const COLORREF back = xVisualManager::GetInstance()->GetColor(15);
    // COLORREF keeps red in the low byte, while snapshot pixels are 0xAARRGGBB. The channels are
    // therefore reordered and the alpha set to opaque before comparing.
    const auto argb = [](COLORREF c) {
        return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    };
    ui::Image shown = b.session.SurfaceSnapshot(b.owner.m_hWnd);
    ASSERT_TRUE(shown.valid());
    EXPECT_NE(shown.Pixel(10 + kBarThick / 2, 10 + inThumb), argb(back)) << "the thumb is drawn";
    // Disabled with its thumb still drawn: hidden, and filled first.
    b.bar.EnableWindow(FALSE);
    EXPECT_EQ(b.bar.CheckVisual(), nullptr);
    ui::Image hidden = b.session.SurfaceSnapshot(b.owner.m_hWnd);
    EXPECT_EQ(hidden.Pixel(10 + kBarThick / 2, 10 + inThumb), argb(back));
}

TEST(ScrollBar, TheBarIsPaintedInTheVisualStyleAndItsHotPartStandsOut)
{
    ui::Session session;
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), u"bars", WS_POPUP | WS_VISIBLE, CRect(0, 0, 3 * 130, 150), nullptr, 0);
    xVisualManager* vm = xVisualManager::GetInstance();
    const auto argb = [](COLORREF c) {
        return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    };
    xScrollBar bars[3][2];
    for (int style = 0; style < 3; ++style)
    {
        vm->SwitchTo(style);
        const int x = style * 130;
        bars[style][0].Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(x + 4, 4, x + 20, 140), &owner, 1);
        // Without SBS_VERT the control is horizontal.
        bars[style][1].Create(WS_CHILD | WS_VISIBLE, CRect(x + 24, 4, x + 124, 20), &owner, 2);
        for (xScrollBar& bar : bars[style])
        {
            SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 25, 30, 0};
            bar.SetScrollInfo(&info, TRUE);
        }
        // The pointer over the vertical thumb.
        bars[style][0].SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(8, 50));
        EXPECT_EQ(bars[style][0].GetHotPart(), xScrollBar::PartThumb);
        ui::Image image = session.SurfaceSnapshot(bars[style][0].m_hWnd);
        ASSERT_TRUE(image.valid());
        // Between the thumb and the second arrow the background colour shows.
        EXPECT_EQ(image.Pixel(8, 110), argb(vm->GetColor(bars[style][0].GetBackColorIndex()))) << style;
        // The hot thumb in the style's hot scroll colours, the arrows normal.
        EXPECT_EQ(image.Pixel(8, 50), argb(vm->clrScrollBackHot)) << style;
        EXPECT_EQ(image.Pixel(1, 50), argb(vm->clrScrollBorderHot)) << style;
        EXPECT_EQ(image.Pixel(3, 3), argb(vm->clrScrollBack)) << style;
        EXPECT_EQ(image.Pixel(1, 1), argb(vm->clrScrollBorder)) << style;
    }
    session.PumpUntilIdle();
    const std::string dir = testsupport::OutputDir() + "/controls";
    std::filesystem::create_directories(dir);
    ui::Image all = session.SurfaceSnapshot(owner.m_hWnd);
    EXPECT_TRUE(all.SavePng(dir + "/scroll-bars.png"));
    // The visual manager is one shared instance, so style 0 is put back for the tests that follow.
    vm->SwitchTo(0);
    owner.DestroyWindow();
}

namespace
{
struct ThemeCall
{
    int part, state;
    RECT rect;
};

void RecordThemeCall(LPCWSTR className, int part, int state, const RECT* rect, void* context)
{
    // Parts of other theme classes are left out, so the counts in the tests concern the scroll bar
    // alone.
    if (std::u16string(className) == u"SCROLLBAR")
        static_cast<std::vector<ThemeCall>*>(context)->push_back({part, state, *rect});
}

// Paints the bar themed on a memory surface, recording the theme's parts.
std::vector<ThemeCall> PaintThemed(xScrollBar& bar, int pressed, int hot)
{
    std::vector<ThemeCall> calls;
    // EXPECT is used because a fatal ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(bar.UpdateDataScrollBarInfo());
    CClientDC dc(&bar);
    PlatformThemeSetDrawProc(RecordThemeCall, &calls);
    xVisualManager::GetInstance()->DrawScrollBarForSystem(&dc, &bar, pressed, hot);
    // The hook holds a pointer to the local vector, so it is removed before the function returns.
    PlatformThemeSetDrawProc(nullptr, nullptr);
    return calls;
}
} // namespace

TEST(ScrollBar, TheThemedPictureGoesPartByPartWithTheirStates)
{
    Bars b;
    b.SetState(0, 99, 25, 30);
    ASSERT_TRUE(b.bar.UpdateDataScrollBarInfo());
    // A copy is taken because each PaintThemed call refreshes the bar's own record.
    const SCROLLBARINFO geometry = *b.bar.GetScrollBarInfo();
    struct Case
    {
        int pressed, hot;
        // Track and thumb states are 1 normal, 2 hot, 3 pressed and 4 disabled. Arrow states come
        // in fours by direction, up 1 to 4 and down 5 to 8, so a normal down arrow is 5 and a hot
        // one 6.
        int upArrow, upperTrack, thumb, lowerTrack, downArrow;
    } cases[] = {
        {-1, -1, 1, 1, 1, 1, 5},
        {-1, 5, 1, 1, 2, 1, 5}, // hot thumb
        {5, 0, 1, 1, 3, 1, 5},  // a pressed thumb is pressed wherever the pointer is
        {0, 0, 3, 1, 1, 1, 5},  // pressed up arrow under the pointer
        {0, 5, 1, 1, 1, 1, 5},  // pressed arrow with the pointer elsewhere: normal
        {-1, 1, 1, 1, 1, 1, 6}, // hot down arrow
        {3, 3, 1, 1, 1, 3, 5},  // pressed lower track under the pointer
    };
    for (const Case& c : cases)
    {
        const std::vector<ThemeCall> calls = PaintThemed(b.bar, c.pressed, c.hot);
        ASSERT_EQ(calls.size(), 6u) << c.pressed << "/" << c.hot;
        const int parts[6] = {SBP_ARROWBTN, SBP_UPPERTRACKVERT, SBP_THUMBBTNVERT, SBP_GRIPPERVERT, SBP_LOWERTRACKVERT,
                              SBP_ARROWBTN};
        // The gripper has no states and is drawn with 0.
        const int states[6] = {c.upArrow, c.upperTrack, c.thumb, 0, c.lowerTrack, c.downArrow};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(calls[i].part, parts[i]) << i;
            EXPECT_EQ(calls[i].state, states[i]) << c.pressed << "/" << c.hot << " part " << i;
        }
        // The arrows at the ends, the thumb where the geometry puts it.
        EXPECT_EQ(calls[0].rect.top, 0);
        EXPECT_EQ(calls[0].rect.bottom, kBarThick);
        EXPECT_EQ(calls[2].rect.top, geometry.xyThumbTop);
        EXPECT_EQ(calls[2].rect.bottom, geometry.xyThumbBottom);
        EXPECT_EQ(calls[1].rect.top, kBarThick);
        EXPECT_EQ(calls[4].rect.bottom, kBarLength - kBarThick);
        EXPECT_EQ(calls[5].rect.bottom, kBarLength);
    }
}

TEST(ScrollBar, TheThemedPictureOfABarWithNothingToScrollIsDisabled)
{
    Bars b;
    b.bar.SetWindowPos(nullptr, 0, 0, kBarLength, kBarThick, SWP_NOMOVE | SWP_NOZORDER);
    // The first argument is the style removed: without SBS_VERT the bar, just resized to lie flat,
    // is drawn as horizontal.
    b.bar.ModifyStyle(SBS_VERT, 0);
    b.SetState(0, 5, 10, 0);
    const std::vector<ThemeCall> calls = PaintThemed(b.bar, -1, 5);
    // Without a thumb there is one undivided track between the arrows, hence three parts instead
    // of six. The hot thumb passed in has no effect.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].part, SBP_ARROWBTN);
    // Left arrow states follow up and down, 9 to 12, and right ones are 13 to 16. The last of each
    // four is disabled.
    EXPECT_EQ(calls[0].state, 12); // left, disabled
    EXPECT_EQ(calls[1].part, SBP_UPPERTRACKHORZ);
    EXPECT_EQ(calls[1].state, 4);
    EXPECT_EQ(calls[1].rect.left, kBarThick);
    EXPECT_EQ(calls[1].rect.right, kBarLength - kBarThick);
    EXPECT_EQ(calls[2].state, 16); // right, disabled
}

TEST(ScrollBar, WithoutAThemeTheSystemPictureIsTheFlatOne)
{
    Bars b;
    b.SetState(0, 99, 25, 30);
    xVisualManager* vm = xVisualManager::GetInstance();
    const auto argb = [](COLORREF c) {
        return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    };
    ASSERT_TRUE(b.bar.UpdateDataScrollBarInfo());
    const int inThumb = (b.bar.GetScrollBarInfo()->xyThumbTop + b.bar.GetScrollBarInfo()->xyThumbBottom) / 2;
    b.session.PumpUntilIdle(); // the bar's own paint first, so that it does not cover the picture
    // The switch reaches beyond this bar, so the theme is turned on again right after the one
    // drawing that needs it off.
    PlatformThemeEnable(FALSE);
    const std::vector<ThemeCall> calls = PaintThemed(b.bar, -1, xScrollBar::PartThumb);
    PlatformThemeEnable(TRUE);
    EXPECT_TRUE(calls.empty());
    ui::Image image = b.session.SurfaceSnapshot(b.bar.m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.Pixel(kBarThick / 2, inThumb), argb(vm->clrScrollBackHot));
    // Two pixels before the second arrow, y = 214, is track: the thumb ends at 126.
    EXPECT_EQ(image.Pixel(kBarThick / 2, kBarLength - kBarThick - 2), argb(vm->GetColor(b.bar.GetBackColorIndex())));
    // With the theme the same bar shows the theme's thumb, not the flat one.
    PaintThemed(b.bar, -1, xScrollBar::PartThumb);
    ui::Image themed = b.session.SurfaceSnapshot(b.bar.m_hWnd);
    EXPECT_EQ(themed.Pixel(kBarThick / 2, inThumb), argb(RGB(166, 166, 166)));
}
