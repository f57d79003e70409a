// The splash window of the start and the About dialog.
#include "app/tests/docfixture.h"

#include "app/shell/epaboutdlg.h"
#include "app/shell/epwndstart.h"
#include "app/shell/epresources.h"
#include "app/shell/services/epuifunc.h"
#include "platform/user/include/user_dlgtext.h"
#include <gdiplus.h>
#include <memory>

using doctest::DocFixture;

namespace
{
class Splash : public DocFixture
{
protected:
    ~Splash() override
    {
        if (epWndStart::s_pSplash) epWndStart::s_pSplash->DestroyWindow();
    }
};

std::u16string ItemText(HWND dialog, int id)
{
    WCHAR text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}
} // namespace

// The picture takes half the work area's height with its own aspect, or half its width when that
// would be wider, and is centred in the work area.
TEST(SplashPlace, HalfTheWorkAreaKeepingThePicturesAspect)
{
    const struct
    {
        RECT work;
        SIZE picture;
        RECT place;
    } cases[] = {
        {{0, 0, 1920, 1040}, {1200, 675}, {498, 260, 1422, 780}},
        {{0, 0, 800, 1600}, {1200, 675}, {200, 687, 600, 912}},    // tall and narrow: half the width
        {{100, 40, 2020, 1080}, {1200, 675}, {598, 300, 1522, 820}}, // a work area off the corner
        {{0, 0, 1000, 1000}, {100, 100}, {250, 250, 750, 750}},    // exactly half the width
    };
    for (const auto& c : cases)
    {
        const CRect place = epWndStart::SplashRect(c.work, c.picture);
        EXPECT_EQ(place, CRect(c.place)) << c.work.right << "x" << c.work.bottom;
    }
}

// The splash is one borderless, disabled, opaque tool window centred on the screen; a second
// request keeps it. Closing with the fade takes twenty steps of 20 ms; without it, no time.
TEST_F(Splash, ShowsOnceCentredAndGoesWithOrWithoutItsFade)
{
    app.ShowSplash(TRUE, FALSE);
    epWndStart* splash = epWndStart::s_pSplash;
    ASSERT_NE(splash, nullptr);
    const HWND window = splash->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_FALSE(::IsWindowEnabled(window));
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_EQ(::GetWindowLongW(window, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_LAYERED),
              WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255);
    // The program's own picture (440 x 245) sizes the window to half the work area, centred.
    RECT rect{};
    ::GetWindowRect(window, &rect);
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(CRect(rect), epWndStart::SplashRect(work, SIZE{440, 245}));

    app.ShowSplash(TRUE, FALSE);
    EXPECT_EQ(epWndStart::s_pSplash, splash);

    const DWORD before = ::GetTickCount();
    app.ShowSplash(FALSE, TRUE);
    EXPECT_EQ(::GetTickCount() - before, 400u);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(epWndStart::s_pSplash, nullptr);

    app.ShowSplash(TRUE, FALSE);
    ASSERT_NE(epWndStart::s_pSplash, nullptr);
    const HWND again = epWndStart::s_pSplash->GetSafeHwnd();
    const DWORD at = ::GetTickCount();
    app.ShowSplash(FALSE, FALSE);
    EXPECT_EQ(::GetTickCount(), at);
    EXPECT_FALSE(::IsWindow(again));
    EXPECT_EQ(epWndStart::s_pSplash, nullptr);
    app.ShowSplash(FALSE, TRUE); // nothing to close
}

// A window waiting to paint when the splash starts fading paints before the fade's first step,
// not 400 ms later.
TEST_F(Splash, WindowsWaitingToPaintPaintBeforeTheFade)
{
    struct Painted : CWnd
    {
        DWORD at = 0;
        int paints = 0;
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            if (msg == WM_PAINT)
            {
                PAINTSTRUCT ps;
                ::BeginPaint(m_hWnd, &ps);
                ::EndPaint(m_hWnd, &ps);
                at = ::GetTickCount();
                ++paints;
                return 0;
            }
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    };
    Painted window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"waiting", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100),
                                nullptr, 0));
    session.PumpUntilIdle();
    app.ShowSplash(TRUE, FALSE);
    window.paints = 0;
    window.Invalidate();
    const DWORD before = ::GetTickCount();
    app.ShowSplash(FALSE, TRUE);
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(window.at, before);
    EXPECT_EQ(::GetTickCount() - before, 400u);
    window.DestroyWindow();
}

// The About command shows the version and the build of this program, and OK closes it. The
// version text of the tests' string table ("#2289 %s") asks for a text where numbers are given:
// it is not used as the format.
TEST_F(Splash, TheAboutDialogShowsTheVersionAndTheBuild)
{
    std::u16string version, build, caption;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_ABOUT_BUILD) != nullptr; },
                    [&](HWND dialog)
                    {
                        version = ItemText(dialog, IDC_ABOUT_VERSION);
                        build = ItemText(dialog, IDC_ABOUT_BUILD);
                        WCHAR text[64] = {};
                        ::GetWindowTextW(dialog, text, 64);
                        caption = text;
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    frame->SendMessage(WM_SYSCOMMAND, 57664, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(caption, PlatformDialogText(u"About Varnica")) << "in the interface language";
    EXPECT_EQ(version, u"Version: v2.0.8.55");
    EXPECT_EQ(build, std::u16string((const WCHAR*)epAboutDlg::BuildLine()));
    EXPECT_EQ(build.rfind(u"Build: ", 0), 0u);
    EXPECT_EQ(build.size(), std::u16string(u"Build: Nov  8 2025 10:45:30").size());
}

// The splash and About pictures are the program's own resources, decoded at their drawn sizes.
TEST(ProgramPictures, TheSplashAndAboutPicturesAreResources)
{
    const struct
    {
        UINT id;
        UINT width, height;
    } pictures[] = {{2072, 440, 245}, {330, 618, 140}};
    epRegisterResources();
    for (const auto& p : pictures)
    {
        std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(p.id));
        ASSERT_NE(bitmap, nullptr) << p.id;
        EXPECT_EQ(bitmap->GetWidth(), p.width);
        EXPECT_EQ(bitmap->GetHeight(), p.height);
    }
}
