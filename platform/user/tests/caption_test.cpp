// A top-level window's caption: where its buttons are for each style, what a click on each
// does, the double click, moving and sizing by hand on a screen without a window manager, and
// Alt+F4 closing through the close button's road.
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscmd.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

using spy::Entry;

namespace
{
class Caption : public spy::Fixture
{
protected:
    void TearDown() override
    {
        spy::Fixture::TearDown();
        session.PumpUntilIdle();
    }
    HWND Framed(DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0)
    {
        HWND w = CreateWindowExW(exStyle, spy::ClassName(), u"framed", style | WS_VISIBLE, 200, 150, 500, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        made.push_back(w);
        session.PumpUntilIdle();
        spy::Log().clear();
        return w;
    }
    // The screen point in the middle of the window's button with that hit-test code.
    static POINT ButtonCentre(HWND w, LRESULT hit)
    {
        RECT r{}, rects[3];
        LONG_PTR hits[3];
        GetWindowRect(w, &r);
        const int n = PlatformCaptionButtons((DWORD)GetWindowLongW(w, GWL_STYLE), (DWORD)GetWindowLongW(w, GWL_EXSTYLE),
                                             r.right - r.left, rects, hits);
        for (int i = 0; i < n; ++i)
            if (hits[i] == hit)
                return POINT{r.left + (rects[i].left + rects[i].right) / 2, r.top + (rects[i].top + rects[i].bottom) / 2};
        ADD_FAILURE() << "no button " << hit;
        return POINT{};
    }
    static POINT CaptionPoint(HWND w)
    {
        RECT r{};
        GetWindowRect(w, &r);
        return POINT{r.left + 100, r.top + GetSystemMetrics(SM_CYFRAME) + 8};
    }
    void Click(POINT at)
    {
        PlatformInjectMouse(WM_LBUTTONDOWN, at, 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
        session.PumpUntilIdle();
    }
    std::vector<WPARAM> SysCommands()
    {
        std::vector<WPARAM> out;
        for (const Entry& e : spy::Filtered({WM_SYSCOMMAND}))
            out.push_back(e.wParam & 0xFFF0);
        return out;
    }
    ui::Session session;
};
} // namespace

// Which buttons a caption carries, right to left, and that the hit test finds each of them.
TEST_F(Caption, ButtonsFollowTheStylesFromTheRightEnd)
{
    // The table proves that a system menu is what gives a close button, that either box gives
    // both of the others, and that a tool window or a window without a caption has none.
    const struct
    {
        DWORD style;
        DWORD exStyle;
        std::vector<LONG_PTR> hits;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}},
        {WS_CAPTION | WS_SYSMENU, 0, {HTCLOSE}},
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}},
        {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW, {HTCLOSE}},
        {WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, {}},
        {WS_POPUP | WS_BORDER | WS_SYSMENU, 0, {}},
    };
    for (const auto& k : cases)
    {
        RECT rects[3];
        LONG_PTR hits[3];
        const int n = PlatformCaptionButtons(k.style, k.exStyle, 500, rects, hits);
        EXPECT_EQ(std::vector<LONG_PTR>(hits, hits + n), k.hits) << std::hex << k.style;
        for (int i = 0; i < n; ++i)
        {
            EXPECT_GT(rects[i].right - rects[i].left, 20) << "a button a hand can hit";
            if (i == 0)
                EXPECT_LE(rects[i].right, 500);
            else
                EXPECT_EQ(rects[i].right, rects[i - 1].left) << "side by side";
        }
    }
    HWND w = Framed();
    RECT r{};
    GetWindowRect(w, &r);
    for (LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
    {
        const POINT p = ButtonCentre(w, hit);
        EXPECT_EQ(hit, SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    }
    const POINT caption = CaptionPoint(w);
    EXPECT_EQ(HTCAPTION, SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)));
}

// Each button's click asks its system command, which the default procedure carries out.
TEST_F(Caption, AClickOnEachButtonCarriesOutItsCommand)
{
    HWND w = Framed();
    RECT normal{};
    GetWindowRect(w, &normal);
    Click(ButtonCentre(w, HTMAXBUTTON));
    EXPECT_EQ(SysCommands(), std::vector<WPARAM>{SC_MAXIMIZE});
    EXPECT_TRUE(IsZoomed(w));
    RECT work{}, now{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetClientRect(w, &now);
    EXPECT_EQ(work.right - work.left, now.right);
    // Its caption stays on the work area, where the hand finds the restore button.
    const POINT restore = ButtonCentre(w, HTMAXBUTTON);
    EXPECT_TRUE(restore.x >= work.left && restore.x < work.right && restore.y >= work.top && restore.y < work.bottom)
        << restore.x << "," << restore.y;
    GetWindowRect(w, &now);
    EXPECT_EQ(now.top, work.top - GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXPADDEDBORDER))
        << "only the border lies past the edge";

    // The same button, now a restore button.
    spy::Log().clear();
    Click(ButtonCentre(w, HTMAXBUTTON));
    EXPECT_EQ(SysCommands(), std::vector<WPARAM>{SC_RESTORE});
    EXPECT_FALSE(IsZoomed(w));
    GetWindowRect(w, &now);
    EXPECT_EQ(0, memcmp(&now, &normal, sizeof now)) << "restored to where it was";

    spy::Log().clear();
    Click(ButtonCentre(w, HTMINBUTTON));
    EXPECT_EQ(SysCommands(), std::vector<WPARAM>{SC_MINIMIZE});
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_RESTORE);
    session.PumpUntilIdle();

    spy::Log().clear();
    Click(ButtonCentre(w, HTCLOSE));
    std::vector<Entry> closing = {{w, WM_SYSCOMMAND}, {w, WM_CLOSE}};
    EXPECT_EQ(closing, spy::Filtered({WM_SYSCOMMAND, WM_CLOSE}));
    EXPECT_FALSE(IsWindow(w)) << "the default WM_CLOSE destroys it";
}

// A button the style greys (its box missing) does nothing when clicked.
TEST_F(Caption, AGreyedButtonDoesNothing)
{
    HWND w = Framed(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    Click(ButtonCentre(w, HTMAXBUTTON));
    EXPECT_TRUE(SysCommands().empty());
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(nullptr, GetCapture());
    Click(ButtonCentre(w, HTMINBUTTON));
    EXPECT_EQ(SysCommands(), std::vector<WPARAM>{SC_MINIMIZE}) << "its partner works";
}

// A press on a button that the hand then leaves does nothing; one that comes back acts. The
// release is the tracking's: the window's procedure never sees it.
TEST_F(Caption, APressLeftOffTheButtonDoesNothing)
{
    HWND w = Framed();
    const POINT close = ButtonCentre(w, HTCLOSE);
    PlatformInjectMouse(WM_LBUTTONDOWN, close, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(w, GetCapture()) << "the button holds the mouse while pressed";
    const POINT away{close.x - 200, close.y + 100};
    PlatformInjectMouse(WM_MOUSEMOVE, away, 0);
    PlatformInjectMouse(WM_LBUTTONUP, away, 0);
    session.PumpUntilIdle();
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(SysCommands().empty());
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_TRUE(spy::Filtered({WM_LBUTTONUP}).empty());

    PlatformInjectMouse(WM_LBUTTONDOWN, close, 0);
    PlatformInjectMouse(WM_MOUSEMOVE, away, 0);
    PlatformInjectMouse(WM_MOUSEMOVE, close, 0);
    PlatformInjectMouse(WM_LBUTTONUP, close, 0);
    session.PumpUntilIdle();
    EXPECT_FALSE(IsWindow(w)) << "back on the button, the release closes";
}

// The pressed close button is drawn red with a white cross; at rest its cross is dark on the
// caption: the pixels of the window's own surface.
TEST_F(Caption, ButtonsAreDrawnWithTheirGlyphsAndPressedLooksPressed)
{
    HWND w = Framed();
    RECT r{};
    GetWindowRect(w, &r);
    auto count = [&](POINT centre, auto test)
    {
        cairo_surface_t* s = PlatformWindowSurface(w);
        int n = 0;
        if (!s) return n;
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = centre.y - r.top - 8; y <= centre.y - r.top + 8; ++y)
            for (int x = centre.x - r.left - 8; x <= centre.x - r.left + 8; ++x)
                n += test(reinterpret_cast<const uint32_t*>(data + (size_t)y * stride)[x] & 0xFFFFFF) ? 1 : 0;
        return n;
    };
    auto dark = [](uint32_t p) { return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; };
    auto red = [](uint32_t p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 80; };
    for (LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
        EXPECT_GE(count(ButtonCentre(w, hit), dark), 8) << "no glyph on button " << hit;
    const POINT close = ButtonCentre(w, HTCLOSE);
    EXPECT_EQ(count(close, red), 0);
    PlatformInjectMouse(WM_LBUTTONDOWN, close, 0);
    session.PumpUntilIdle();
    EXPECT_GT(count(close, red), 100) << "the pressed close button is not red";
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{close.x - 200, close.y}, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(count(close, red), 0) << "left, the button stands raised again";
    PlatformInjectMouse(WM_LBUTTONUP, POINT{close.x - 200, close.y}, 0);
    session.PumpUntilIdle();
}

// A double click on the caption maximises the window, a second one restores it.
TEST_F(Caption, ADoubleClickOnTheCaptionMaximisesAndRestores)
{
    HWND w = Framed();
    RECT normal{};
    GetWindowRect(w, &normal);
    const POINT at = CaptionPoint(w);
    for (int i = 0; i < 2; ++i)
    {
        PlatformInjectMouse(WM_LBUTTONDOWN, at, 0);
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
    }
    session.PumpUntilIdle();
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_EQ(SysCommands().back(), (WPARAM)SC_MAXIMIZE);
    // The maximised caption is at the top of the work area now.
    const POINT again = CaptionPoint(w);
    session.Advance(1000); // a new pair, not a triple click
    for (int i = 0; i < 2; ++i)
    {
        PlatformInjectMouse(WM_LBUTTONDOWN, again, 0);
        PlatformInjectMouse(WM_LBUTTONUP, again, 0);
    }
    session.PumpUntilIdle();
    EXPECT_FALSE(IsZoomed(w));
    RECT now{};
    GetWindowRect(w, &now);
    EXPECT_EQ(0, memcmp(&now, &normal, sizeof now));
}

// With no window manager to ask, the caption drags the window and a border sizes it, the
// size kept to what WM_GETMINMAXINFO allows.
TEST_F(Caption, WithoutAWindowManagerTheCaptionMovesAndTheBorderSizes)
{
    HWND w = Framed();
    RECT start{};
    GetWindowRect(w, &start);
    const POINT at = CaptionPoint(w);
    PlatformInjectMouse(WM_LBUTTONDOWN, at, 0);
    session.PumpUntilIdle();
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{at.x + 30, at.y + 10}, 0);
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{at.x + 70, at.y + 40}, 0);
    PlatformInjectMouse(WM_LBUTTONUP, POINT{at.x + 70, at.y + 40}, 0);
    session.PumpUntilIdle();
    RECT moved{};
    GetWindowRect(w, &moved);
    EXPECT_EQ(moved.left, start.left + 70);
    EXPECT_EQ(moved.top, start.top + 40);
    EXPECT_EQ(moved.right - moved.left, start.right - start.left);
    EXPECT_EQ(SysCommands(), std::vector<WPARAM>{SC_MOVE});
    EXPECT_EQ(nullptr, GetCapture());

    // The bottom-right corner, dragged inwards past the smallest size the window allows.
    spy::Answers()[WM_GETMINMAXINFO] = [](HWND, UINT, WPARAM, LPARAM lp) -> LRESULT
    {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        mmi->ptMinTrackSize = POINT{300, 200};
        return 0;
    };
    const POINT corner{moved.right - 2, moved.bottom - 2};
    ASSERT_EQ(HTBOTTOMRIGHT, SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)));
    PlatformInjectMouse(WM_LBUTTONDOWN, corner, 0);
    session.PumpUntilIdle();
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{corner.x - 100, corner.y + 50}, 0);
    session.PumpUntilIdle();
    RECT sized{};
    GetWindowRect(w, &sized);
    EXPECT_EQ(sized.right - sized.left, 400);
    EXPECT_EQ(sized.bottom - sized.top, 350);
    PlatformInjectMouse(WM_LBUTTONUP, POINT{corner.x - 400, corner.y - 400}, 0);
    session.PumpUntilIdle();
    GetWindowRect(w, &sized);
    EXPECT_EQ(sized.left, moved.left) << "the other edges stay";
    EXPECT_EQ(sized.right - sized.left, 300);
    EXPECT_EQ(sized.bottom - sized.top, 200);

    // A maximised window does not move.
    ShowWindow(w, SW_MAXIMIZE);
    session.PumpUntilIdle();
    RECT zoomed{};
    GetWindowRect(w, &zoomed);
    const POINT top = CaptionPoint(w);
    PlatformInjectMouse(WM_LBUTTONDOWN, top, 0);
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{top.x + 50, top.y + 50}, 0);
    PlatformInjectMouse(WM_LBUTTONUP, POINT{top.x + 50, top.y + 50}, 0);
    session.PumpUntilIdle();
    RECT still{};
    GetWindowRect(w, &still);
    EXPECT_EQ(0, memcmp(&still, &zoomed, sizeof still));
}

// Alt+F4 in a child window asks its top-level window to close with SC_CLOSE, the close
// button's command; F4 alone or Ctrl+F4 does not.
TEST_F(Caption, AltF4ClosesTheTopLevelWindowThroughItsCloseCommand)
{
    HWND w = Framed();
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, w);
    SetFocus(child);
    session.PumpUntilIdle();
    spy::Log().clear();
    session.Key(VK_F4);
    session.Key(VK_F4, ui::kCtrl);
    EXPECT_TRUE(SysCommands().empty());
    EXPECT_TRUE(IsWindow(w));
    // Answered by the test: the window stays, so that the order can be read.
    spy::Answers()[WM_CLOSE] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    session.Key(VK_F4, ui::kAlt);
    std::vector<Entry> closing = {{w, WM_SYSCOMMAND}, {w, WM_CLOSE}};
    EXPECT_EQ(closing, spy::Filtered({WM_SYSCOMMAND, WM_CLOSE}));
    EXPECT_EQ(SysCommands(), std::vector<WPARAM>{SC_CLOSE});
    bool f4InChild = false;
    for (const Entry& e : spy::Filtered({WM_SYSKEYDOWN}))
        f4InChild = f4InChild || (e.hwnd == child && e.wParam == VK_F4);
    EXPECT_TRUE(f4InChild) << "the key went to the focus window";
}
