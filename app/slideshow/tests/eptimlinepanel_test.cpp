// The timeline bar's window class: named by its four values, each in hexadecimal at the full
// width of a handle, and registered once for every bar of the program.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/slideshow/eptimlinepanel.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Takes the lowest four bits first and puts each digit in front of the last, so 0x10 gives "0",
// then "10". The loop tests at its end, so zero still yields one digit, "0", rather than an empty
// string.
std::u16string Hex(uintptr_t v)
{
    const char16_t* digits = u"0123456789abcdef";
    std::u16string s;
    do
    {
        s.insert(s.begin(), digits[v & 0xF]);
        v >>= 4;
    } while (v);
    return s;
}

// Splits at each colon and keeps empty parts: "a::b" gives "a", "" and "b". The text after the
// last colon is added outside the loop, so a name without a colon comes back as a single field and
// the result is never empty.
std::vector<std::u16string> Fields(const std::u16string& name)
{
    std::vector<std::u16string> out;
    size_t start = 0;
    for (size_t at; (at = name.find(u':', start)) != std::u16string::npos; start = at + 1)
        out.push_back(name.substr(start, at - start));
    out.push_back(name.substr(start));
    return out;
}

// A bar created in a frame of its own, the test's session first; the frame's window goes before
// the bar, as a frame closing before its bars does.
struct FramedBar
{
    // The order of the members matters, as each initialiser uses those above it: the session, the
    // frame, its window, the bar, then the bar's window. They are destroyed in reverse, so the
    // session outlives the bar.
    ui::Session session;
    CFrameWnd* frame = new CFrameWnd;
    bool framed =
        frame->Create(nullptr, u"bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0, nullptr);
    epTimlinePanel bar;
    // False when either the frame or the bar could not be made, so a test has only this one flag
    // to assert before it uses the bar.
    bool created = framed && bar.Create(frame);
    ~FramedBar()
    {
        // Runs before the members are destroyed, so the bar object still exists while its window
        // goes down with its parent. The frame is not deleted here, because a CFrameWnd deletes
        // itself once its window is destroyed.
        if (framed) frame->DestroyWindow();
    }
};
} // namespace

TEST(TimelineBar, TheClassIsNamedByItsValuesInFullHexadecimal)
{
    const std::u16string name = epTimlinePanel::BarClassName().GetString();
    const std::vector<std::u16string> f = Fields(name);
    // Stops the test on a wrong count, since the lines below index five fields without a check of
    // their own.
    ASSERT_EQ(f.size(), 5u) << std::string(name.begin(), name.end());
    EXPECT_EQ(f[0], u"es_timline_bar");
    EXPECT_EQ(f[1], Hex((uintptr_t)AfxGetInstanceHandle()));
    EXPECT_EQ(f[2], u"8") << "CS_DBLCLKS";
    EXPECT_EQ(f[3], Hex((uintptr_t)::LoadCursorW(nullptr, IDC_ARROW)));
    // A class background may be a system colour's index plus one instead of a brush handle:
    // COLOR_3DFACE is 15, so the value is 16, written "10" in hexadecimal.
    EXPECT_EQ(f[4], u"10") << "the 3-D face's brush, 16";
    // A handle above 4 GiB keeps its high half.
    EXPECT_EQ(Hex((uintptr_t)0x123456789ABCull), u"123456789abc");
}

TEST(TimelineBar, TwoBarsShareOneClassRegisteredOnce)
{
    // Declared before the bars so that it is destroyed after them.
    ui::Session session;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0, nullptr));
    epTimlinePanel first, second;
    ASSERT_TRUE(first.Create(frame));
    // The second finds the class by its name; registering it again would fail and throw.
    ASSERT_NO_THROW(EXPECT_TRUE(second.Create(frame)));
    WCHAR cls[128] = {};
    ::GetClassNameW(first.GetPanelWnd()->GetSafeHwnd(), cls, 128);
    EXPECT_EQ(std::u16string(cls), std::u16string(epTimlinePanel::BarClassName().GetString()));
    ::GetClassNameW(second.GetPanelWnd()->GetSafeHwnd(), cls, 128);
    EXPECT_EQ(std::u16string(cls), std::u16string(epTimlinePanel::BarClassName().GetString()));
    // Creation alone docks the bar at its frame and makes the timeline as a child of the bar's
    // window; no layout has run at this point.
    EXPECT_EQ(first.GetDockSite(), frame);
    EXPECT_TRUE(::IsWindow(first.GetTimeLine()->GetSafeHwnd()));
    EXPECT_EQ(::GetParent(first.GetTimeLine()->GetSafeHwnd()), first.GetPanelWnd()->GetSafeHwnd());
    // Must come while both bars are still in scope: their windows are children of this frame and
    // go with it.
    frame->DestroyWindow();
}

TEST(TimelineBar, ItsShownSideAndANewLookRedrawTheTimeline)
{
    FramedBar framed;
    ASSERT_TRUE(framed.created);
    epTimlinePanel& bar = framed.bar;
    // A side is reported only for a bar that is both shown and has an extent. One pixel is enough
    // here, although LaidOutExtent collapses that same extent to zero, so the two answers are
    // separate.
    struct Case
    {
        BOOL shown;
        int extent;
        DWORD side, want;
    } cases[] = {
        {FALSE, 120, 0x1000, 0}, {TRUE, 0, 0x1000, 0}, {TRUE, 120, 0x1000, 0x1000}, {TRUE, 1, 0x8000, 0x8000},
    };
    for (const Case& c : cases)
    {
        bar.ShowBar(c.shown, TRUE);
        bar.m_nExtent = c.extent;
        bar.SetAlignment(c.side);
        EXPECT_EQ(bar.GetShownSide(), c.want) << c.shown << " " << c.extent;
    }
    // The counter is only compared with its earlier value, because the steps above may already
    // have dropped the picture some number of times.
    const int drops = bar.GetTimeLine()->GetCacheDrops();
    EXPECT_TRUE(bar.OnXMessage(3, 0, 0));
    EXPECT_GT(bar.GetTimeLine()->GetCacheDrops(), drops) << "a new look drops the timeline's picture";
    // Read again so that the drop caused by notice 3 does not count against notice 1.
    const int after = bar.GetTimeLine()->GetCacheDrops();
    EXPECT_TRUE(bar.OnXMessage(1, 0, 0));
    EXPECT_EQ(bar.GetTimeLine()->GetCacheDrops(), after) << "another notice leaves it";
}

TEST(TimelineBar, AnExtentAboveFourFifthsIsLaidOutAtFourFifthsAndASmallOneCollapses)
{
    // At 96 dpi the border margin is 4: eight pixels or less collapse.
    ASSERT_EQ(epTimlinePanel::BorderMargin(), 4);
    // The limit is four fifths of the available length: of 500 that is 400, so 401 is cut and 400
    // stays. The lower limit is twice the margin, 2 * 4 = 8: nine is kept as it is, while eight,
    // zero and negative extents all give 0.
    struct Case
    {
        int extent, available, laid;
    } cases[] = {{1000, 500, 400}, {400, 500, 400}, {401, 500, 400}, {300, 500, 300},
                 {9, 500, 9},      {8, 500, 0},     {1, 500, 0},     {0, 500, 0},     {-5, 500, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(epTimlinePanel::LaidOutExtent(c.extent, c.available), c.laid) << c.extent << " of " << c.available;

    FramedBar framed;
    ASSERT_TRUE(framed.created);
    epTimlinePanel& bar = framed.bar;
    bar.ShowBar(TRUE, TRUE);
    // Bottom: the dragged extent is kept, four fifths of the height laid out.
    bar.SetAlignment(0x8000);
    bar.m_nExtent = 1000;
    // Four fifths of 300 is 240, which leaves 60 above the bar; the gap of 5 is taken off that, so
    // the remaining rectangle ends at 55. The call returns what is left for the view and stores
    // the bar's own rectangle.
    const zRect rest = bar.RecalcLayout(zRect(0, 0, 500, 300), 0);
    EXPECT_EQ(bar.GetRect().Height(), 240);
    // The layout limits only the rectangle, not the stored extent, so a bar cut down in a small
    // frame can regain its size in a larger one.
    EXPECT_EQ(bar.m_nExtent, 1000);
    EXPECT_EQ(rest.bottom, 300 - 240 - epTimlinePanel::EdgeGap());
    EXPECT_EQ(epTimlinePanel::EdgeGap(), 5);
    EXPECT_EQ(rest, zRect(5, 5, 495, 300 - 240 - 5)) << "the frame keeps a strip on every side of the view";
    const zRect inside = bar.GetInsiteRect();
    EXPECT_EQ(inside.top, bar.GetRect().top) << "no margin on the document's side";
    EXPECT_EQ(inside.bottom, bar.GetRect().bottom - 4);
    // Left at eight pixels: collapsed, without margins.
    bar.SetAlignment(0x1000);
    bar.m_nExtent = 8;
    // The extent of 8 is not above twice the margin, so the width becomes 0; taking margins off it
    // would turn the inside rectangle inside out.
    bar.RecalcLayout(zRect(0, 0, 500, 300), 0);
    EXPECT_EQ(bar.GetRect().Width(), 0);
    EXPECT_EQ(bar.GetInsiteRect(), bar.GetRect()) << "a collapsed bar keeps no margins";
}

TEST(TimelineBar, OnlyTheClassicLookDrawsTheLineOnTheDocumentsSide)
{
    FramedBar framed;
    ASSERT_TRUE(framed.created);
    epTimlinePanel& bar = framed.bar;
    bar.ShowBar(TRUE, TRUE);
    bar.SetAlignment(0x1000);
    bar.m_nExtent = 100;
    bar.RecalcLayout(zRect(0, 0, 300, 200), 0);
    const zRect inside = bar.GetInsiteRect();
    // The style is global to the program and is put back at the end. The loop uses EXPECT, which
    // does not leave the function on a failure, so that last line is still reached.
    const int oldStyle = esVisualManager::GetVisualStyle();
    xVisualManager* vm = xVisualManager::GetInstance();
    // The document-side column's middle after painting: by the bar, or by its frame alone.
    auto paint = [&](bool frameOnly) {
        HDC screen = ::GetDC(nullptr);
        HDC mem = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 300, 200);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        CDC dc;
        dc.Attach(mem);
        const zRect whole = bar.GetRect();
        // Gives the pixel a known colour first, so the result does not depend on what a new bitmap
        // happens to hold.
        dc.FillSolidRect(&whole, vm->GetColor(1));
        if (frameOnly)
            vm->OnDrawSplitter(&dc, 3, inside);
        else
            bar.DoPaint(&dc, nullptr, 0);
        // The bar is on the left, so the document lies to its right. A rectangle's right edge is
        // exclusive, which makes right - 1 the last column inside.
        const COLORREF at = ::GetPixel(mem, inside.right - 1, (inside.top + inside.bottom) / 2);
        // The CDC would delete the handle it holds when it is destroyed; detaching leaves the one
        // deletion to the call below.
        dc.Detach();
        ::SelectObject(mem, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(mem);
        return at;
    };
    for (int style : {0, 1, 2})
    {
        esVisualManager::SetVisualStyle(style);
        // Only style 0 has a fixed colour to expect. For the others the frame painted alone is the
        // reference, so the test holds whatever colour that frame has there.
        if (style == 0)
            EXPECT_EQ(paint(false), vm->GetColor(25));
        else
            EXPECT_EQ(paint(false), paint(true)) << "style " << style << " drew over its frame";
    }
    esVisualManager::SetVisualStyle(oldStyle);
}

namespace
{
// Refuses the creation of every window with the timeline's control identifier.
LRESULT CALLBACK RefuseTimeline(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
    {
        const auto* cbt = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        // For a child window hMenu carries the control identifier, but for a top-level window it
        // is a real menu handle, so WS_CHILD is checked before the number is compared. A nonzero
        // return makes the creation fail.
        if (cbt->lpcs && (cbt->lpcs->style & WS_CHILD) && cbt->lpcs->hMenu == (HMENU)(INT_PTR)1145) return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

TEST(TimelineBar, TheBarWindowsCreationMakesTheTimelineOrFails)
{
    ui::Session session;
    epTimlinePanel windowless;
    EXPECT_EQ(windowless.OnCreate(nullptr), -1) << "no bar window";

    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0, nullptr));
    {
        epTimlinePanel bar;
        // The hook covers this thread only and is removed straight after the one creation, before
        // any expectation is checked; left in place, it would also refuse the second bar's
        // timeline below.
        HHOOK hook = ::SetWindowsHookExW(WH_CBT, RefuseTimeline, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        const BOOL made = bar.Create(frame);
        ::UnhookWindowsHookEx(hook);
        EXPECT_FALSE(made) << "a timeline that cannot be made fails the bar";
        EXPECT_FALSE(::IsWindow(bar.GetPanelWnd()->GetSafeHwnd()));
        EXPECT_FALSE(::IsWindow(bar.GetTimeLine()->GetSafeHwnd()));
    }
    epTimlinePanel bar;
    ASSERT_TRUE(bar.Create(frame));
    const HWND timeline = bar.GetTimeLine()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(timeline));
    EXPECT_EQ(::GetParent(timeline), bar.GetPanelWnd()->GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(timeline), 1145);
    // The style bit is read rather than IsWindowVisible, which also needs every parent to be
    // visible and would say no here in any case, as the frame is never shown.
    EXPECT_FALSE(::GetWindowLongW(timeline, GWL_STYLE) & WS_VISIBLE) << "hidden until placed";
    frame->DestroyWindow();
}

// A reposition puts the timeline inside the bar's frame, one pixel in from the inside
// rectangle, and shows it; a hidden bar's reposition hides it.
TEST(TimelineBar, ARepositionPlacesTheTimelineOnePixelInsideTheBar)
{
    FramedBar framed;
    ASSERT_TRUE(framed.created);
    epTimlinePanel& bar = framed.bar;
    const HWND timeline = bar.GetTimeLine()->GetSafeHwnd();
    const HWND barWnd = bar.GetPanelWnd()->GetSafeHwnd();
    for (const DWORD side : {0x1000u, 0x8000u})
    {
        SCOPED_TRACE(side);
        // Needed on the second pass, since the first one ends with the bar hidden.
        bar.ShowBar(TRUE, TRUE);
        bar.SetAlignment(side);
        bar.m_nExtent = 120;
        // The layout sets the rectangle that the reposition then applies to the windows, so the
        // two calls must come in this order.
        bar.RecalcLayout(zRect(0, 0, 500, 300), 0);
        bar.Reposition(nullptr, SWP_NOZORDER, nullptr);
        // The bar's own rectangles are in its window's coordinates.
        zRect want = bar.GetInsiteRect();
        want.DeflateRect(1, 1);
        // GetWindowRect answers in screen coordinates; mapping both corners to the bar's window
        // makes the result comparable with want.
        zRect got;
        ::GetWindowRect(timeline, &got);
        ::MapWindowPoints(nullptr, barWnd, reinterpret_cast<POINT*>(&got), 2);
        EXPECT_EQ(got, want) << "in the bar window";
        EXPECT_TRUE(::GetWindowLongW(timeline, GWL_STYLE) & WS_VISIBLE);
        bar.ShowBar(FALSE, TRUE);
        bar.Reposition(nullptr, SWP_NOZORDER, nullptr);
        EXPECT_FALSE(::GetWindowLongW(timeline, GWL_STYLE) & WS_VISIBLE) << "hidden with the bar";
    }
}
