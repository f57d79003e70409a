// The frame's own non-client area: the size it leaves to the client, and the sizing codes of the
// border strip while its caption bar replaces the system caption.
#include <gtest/gtest.h>

#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframeimpl.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/tests/framefixture.h"
#include "ui/tests/uifixture.h"

namespace
{
class CaptionBand : public xBaseDockingBar
{
public:
    // Opens the inherited flag to the tests. The strip test gets sizing codes before calling this,
    // so a new band already counts as replacing the caption.
    void SetReplace(BOOL replace) { m_bReplaceFrameCaption = replace; }
};

// Lets a test choose which caption bar the frame reports; null, the default, means none. The
// pointer is borrowed, so the bar must live as long as the frame may ask for it.
class Frame : public uitest::TestFrame
{
public:
    Frame() : TestFrame(CRect(100, 100, 500, 400)) {}
    xBaseDockPanel* GetCaptionBar() override { return caption; }
    xBaseDockPanel* caption = nullptr;
};

using App = uitest::TestApp;

class FrameNonClient : public ::testing::Test
{
protected:
    // Both calls clear state that is shared beyond one test, while the fixture's session still
    // exists.
    void TearDown() override
    {
        xKeyboardManager::CleanUp();
        CWnd::DeleteTempMap();
    }
    // The hit test takes a screen point, as WM_NCHITTEST carries; the parameter is a copy, so
    // converting it in place leaves the caller's table alone.
    UINT HitAt(Frame& frame, POINT client)
    {
        ::ClientToScreen(frame.GetSafeHwnd(), &client);
        return frame.GetFrameImpl()->NcHitTest(client);
    }
    uitest::UserFolders folders;
    ui::Session session;
    App app;
};
}  // namespace

TEST_F(FrameNonClient, TheBorderStripGivesTheSizingCodes)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    CaptionBand band;
    frame.caption = &band;
    RECT client;
    frame.GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    const int fx = ::GetSystemMetrics(SM_CXFRAME), fy = ::GetSystemMetrics(SM_CYFRAME), c = zPixel(12);
    ASSERT_GT(fx, 0);
    ASSERT_GT(fy, 0);
    // Guarantees that w / 2 and h / 2 fall between the corner cells; in a smaller window the rows
    // for the plain edges would land in a corner.
    ASSERT_GT(w, 2 * (fx + c));
    ASSERT_GT(h, 2 * (fy + c));
    // The shrunk rectangle, whose corner cells are c wide.
    const RECT r{fx, fy, w - fx, h - fy};
    // The corner limits are not symmetric. With fx = 4, c = 12 and w = 400, x = 15 is still top
    // left and 16 is top, while on the other side 384 is still top and 385 is top right. The rows
    // pin both sides of each limit along the top and left edges.
    const struct
    {
        POINT at;
        UINT hit;
    } cases[] = {
        {{0, 0}, HTTOPLEFT},
        {{w / 2, 0}, HTTOP},
        {{w - 1, 0}, HTTOPRIGHT},
        {{r.left + c - 1, 0}, HTTOPLEFT},
        {{r.left + c, 0}, HTTOP},
        {{r.right - c, 0}, HTTOP},
        {{r.right - c + 1, 0}, HTTOPRIGHT},
        {{0, r.top + c - 1}, HTTOPLEFT},
        {{0, r.top + c}, HTLEFT},
        {{0, h / 2}, HTLEFT},
        {{w - 1, h / 2}, HTRIGHT},
        {{0, r.bottom - c}, HTLEFT},
        {{0, r.bottom - c + 1}, HTBOTTOMLEFT},
        {{0, h - 1}, HTBOTTOMLEFT},
        {{w / 2, h - 1}, HTBOTTOM},
        {{w - 1, h - 1}, HTBOTTOMRIGHT},
        // Inside the shrunk rectangle, or outside the client area: default processing.
        {{w / 2, fy + c}, 0},
        {{w / 2, h / 2}, 0},
        {{-3, h / 2}, 0},
        {{w + 2, h / 2}, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(HitAt(frame, k.at), k.hit) << k.at.x << "," << k.at.y;

    // Either condition alone switches the codes off: first a bar that does not replace the
    // caption, then no bar at all. The answer 0 leaves the decision to default processing.
    band.SetReplace(FALSE);
    EXPECT_EQ(HitAt(frame, {0, 0}), 0u) << "the system caption decides";
    frame.caption = nullptr;
    EXPECT_EQ(HitAt(frame, {0, 0}), 0u) << "no caption bar";
    frame.DestroyWindow();
}

TEST_F(FrameNonClient, TheClientSizeByState)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    xFrameImpl* impl = frame.GetFrameImpl();
    const int fx = ::GetSystemMetrics(SM_CXFRAME), fy = ::GetSystemMetrics(SM_CYFRAME);
    const RECT proposed{100, 100, 500, 400};
    NCCALCSIZE_PARAMS params{};

    // The call overwrites this rectangle, window area in and client area out, so it is filled
    // again before each case. With fx = 4 the left edge goes from 100 to 104 and the right from
    // 500 to 496.
    params.rgrc[0] = proposed;
    EXPECT_TRUE(impl->OnNcCalcSize(&params));
    EXPECT_EQ(params.rgrc[0].left, 100 + fx);
    EXPECT_EQ(params.rgrc[0].top, 100 + fy) << "no caption, no menu";
    EXPECT_EQ(params.rgrc[0].right, 500 - fx);
    EXPECT_EQ(params.rgrc[0].bottom, 400 - fy);

    frame.ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(frame.GetStyle() & WS_MAXIMIZE);
    params.rgrc[0] = proposed;
    EXPECT_FALSE(impl->OnNcCalcSize(&params)) << "the default processing follows";
    // The top is raised to make up for the caption height that default processing takes off a
    // captioned window: with a height of 22 it goes from 100 to 78.
    EXPECT_EQ(params.rgrc[0].top, 100 - ::GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(params.rgrc[0].left, 100);
    frame.ShowWindow(SW_RESTORE);

    // Show mode 4 covering the monitor leaves no border at all.
    xProfile().WriteInt(u"Settings", u"PlayOptions", 0x10);
    ASSERT_TRUE(frame.SetShowMode(eShowPresentation));
    // Fatal, since outside full screen the next call would take off the ordinary border and the
    // failures would mislead.
    ASSERT_TRUE(impl->IsFullScreen());
    params.rgrc[0] = proposed;
    EXPECT_TRUE(impl->OnNcCalcSize(&params));
    EXPECT_EQ(params.rgrc[0].left, proposed.left);
    EXPECT_EQ(params.rgrc[0].top, proposed.top);
    EXPECT_EQ(params.rgrc[0].right, proposed.right);
    EXPECT_EQ(params.rgrc[0].bottom, proposed.bottom);
    frame.CheckRecoverShowMode();
    EXPECT_FALSE(impl->IsFullScreen());

    // The exception is caught by hand because EXPECT_THROW would leave the thrown object
    // undeleted.
    bool thrown = false;
    try
    {
        impl->OnNcCalcSize(nullptr);
    }
    catch (CException* e)
    {
        thrown = true;
        e->Delete(); // the framework's exceptions are thrown by pointer
    }
    EXPECT_TRUE(thrown) << "a missing parameter block throws";
    frame.DestroyWindow();
}

TEST_F(FrameNonClient, AHiddenFrameRefusesActivation)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    frame.ShowWindow(SW_HIDE);
    EXPECT_FALSE(frame.GetFrameImpl()->OnNcActivate(TRUE));
    frame.DestroyWindow();
}

// The frame's own hit test answers with the strip's codes, and the default processing elsewhere.
TEST_F(FrameNonClient, TheFramesHitTestTakesTheStripsCodes)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    CaptionBand band;
    frame.caption = &band;
    RECT client;
    frame.GetClientRect(&client);
    // The client's right and bottom are exclusive, so the last pixel inside is one less.
    POINT corner{client.right - 1, client.bottom - 1};
    ::ClientToScreen(frame.GetSafeHwnd(), &corner);
    // Goes through the window's message handling, where HitAt asks the implementation directly.
    EXPECT_EQ(frame.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    POINT middle{client.right / 2, client.bottom / 2};
    ::ClientToScreen(frame.GetSafeHwnd(), &middle);
    // Here the strip's answer is 0, and the default processing turns it into HTCLIENT.
    EXPECT_EQ(frame.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTCLIENT);
    // The band was declared after the frame and dies first, so the window is destroyed while the
    // caption pointer is still valid.
    frame.DestroyWindow();
}
