// The status bar through the UI driver: its panes and their texts, the zoom buttons' repeat on
// the program clock, the track's mapping, the zoom box's rounding, the progress and its repaint,
// the size box of a frame that is not maximised, and its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xstatusbar.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/uifixture.h"
#include "ui/tests/recordinghost.h"

namespace
{
// The keyboard indicators' texts, as the string tables give them.
class Strings : public uitest::ScopedHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        switch (number)
        {
        case 59137: return u"CAPS";
        case 59138: return u"NUM";
        case 59139: return u"SCRL";
        case 59140: return u"OVR";
        default: return nullptr;
        }
    }
};

// Counts its paintings.
class CountingBar : public xStatusBar
{
public:
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override
    {
        ++paints;
        xStatusBar::DoPaint(dc, clip, flags);
    }
    int paints = 0;
};

// The frame the bar offers zooms to: it records each offer with the time, may answer with
// another zoom, and may act as the user meanwhile (the bar's press is a loop of its own); by
// default the left button comes up after the first offer.
class Frame : public xMDIFrameWnd
{
public:
    BOOL Open(CRect rect = CRect(50, 100, 1450, 500))
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
    }
    xBaseDockPanel* GetStatusBar() override { return bar; }
    // The test owns the frame.
    void PostNcDestroy() override {}
    int OnChangeViewScale(int scale) override
    {
        offers.emplace_back(scale, GetTickCount());
        if (onOffer)
            onOffer((int)offers.size());
        else
            Release();
        return answer ? answer(scale) : scale;
    }
    static void Release()
    {
        POINT at;
        ::GetCursorPos(&at);
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
    }

    xBaseDockPanel* bar = nullptr;
    std::vector<std::pair<int, DWORD>> offers;
    std::function<void(int)> onOffer;
    int (*answer)(int) = nullptr;
};

class App : public xWinApp
{
};

class StatusBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Open());
        frame.bar = &bar;
        ASSERT_TRUE(bar.Create(&frame, 0x50008200, 20102));
        const UINT ids[] = {0, 0, 0, 59137, 59138, 59139, 59140};
        ASSERT_TRUE(bar.SetIndicators(ids, 7));
        bar.SetScaleRange(10, 400);
        const struct
        {
            UINT style;
            int width;
        } panes[] = {{SBPS_STRETCH, 150}, {0, 200}, {1, 50}, {1, 28}, {1, 28}, {1, 28}, {1, 28}};
        for (int i = 0; i < 7; ++i) bar.SetPaneInfo(i, 0, panes[i].style, panes[i].width);
        ASSERT_TRUE(bar.OnXMessage(1, 1, 0));
        bar.SetScale(100);
        Layout();
        hwnd = bar.GetPanelWnd()->GetSafeHwnd();
    }
    void TearDown() override
    {
        frame.bar = nullptr;
        bar.DestoryWindow();
        frame.DestroyWindow();
        CWnd::DeleteTempMap();
    }

    // The dock manager's pass places the frame's status bar.
    void Layout()
    {
        frame.GetDockManager()->AdjustDockingLayout(nullptr);
        session.PumpUntilIdle();
    }

    static POINT Centre(const zRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // Moves onto the point (the first move into the window only makes it the active one) and
    // presses there; the press runs until the frame lets the button go, or, with released, the
    // release waits in the queue before the press is handled.
    void PressAt(POINT client, bool released = false)
    {
        // Not a double click with the press before.
        session.Advance(1000);
        session.MoveTo(hwnd, POINT{client.x + 1, client.y});
        session.MoveTo(hwnd, client);
        POINT screen = client;
        ::ClientToScreen(hwnd, &screen);
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
        if (released) PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
    }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Strings strings;
    Frame frame;
    CountingBar bar;
    HWND hwnd = nullptr;
};
} // namespace

// A press on a zoom button steps by the larger of a 25th of the zoom and 480 / dpi, at once,
// then after 480 ms and every 100 ms while it is held; a step past the range ends the press
// unapplied.
TEST_F(StatusBar, AZoomButtonStepsAtOnceThenAfterFourHundredEightyAndEveryHundredMilliseconds)
{
    frame.onOffer = [](int n) {
        if (n == 4) Frame::Release();
    };
    PressAt(Centre(bar.GetZoomInRect()));
    ASSERT_EQ(frame.offers.size(), 4u);
    const DWORD start = frame.offers[0].second;
    const std::pair<int, DWORD> expected[] = {{105, 0}, {110, 480}, {115, 580}, {120, 680}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(frame.offers[i].first, expected[i].first) << i;
        EXPECT_EQ(frame.offers[i].second - start, expected[i].second) << i;
    }
    EXPECT_EQ(bar.GetScale(), 120);
    EXPECT_EQ(bar.GetZoomEdit()->GetValue(), 120);
    EXPECT_FALSE(xBaseControlPanel::m_hit_manager.IsLocked());
}

// A click whose release is already in the queue when the press is handled (a quick click, or
// input that arrives in one batch) still steps once.
TEST_F(StatusBar, AClickReleasedBeforeItIsHandledStillStepsOnce)
{
    frame.onOffer = [](int) {};
    PressAt(Centre(bar.GetZoomInRect()), true);
    ASSERT_EQ(frame.offers.size(), 1u);
    EXPECT_EQ(frame.offers[0].first, 105);
    EXPECT_EQ(bar.GetScale(), 105);
}

// Each row: the zoom, the button, and the first zoom offered (0: none, the press ends at once).
TEST_F(StatusBar, TheStepIsATwentyFifthOfTheZoomAndNeverLeavesTheRange)
{
    const struct
    {
        int scale;
        bool zoomIn;
        int offered;
    } cases[] = {
        {100, true, 105}, {300, true, 312}, {300, false, 288}, {12, false, 0}, {400, true, 0}, {15, false, 10},
    };
    for (const auto& c : cases)
    {
        frame.offers.clear();
        frame.onOffer = nullptr;
        bar.SetScale(c.scale);
        PressAt(Centre(c.zoomIn ? bar.GetZoomInRect() : bar.GetZoomOutRect()));
        if (c.offered == 0)
        {
            EXPECT_TRUE(frame.offers.empty()) << c.scale;
            EXPECT_EQ(bar.GetScale(), c.scale);
            frame.Release();
            session.PumpUntilIdle();
        }
        else
        {
            ASSERT_EQ(frame.offers.size(), 1u) << c.scale;
            EXPECT_EQ(frame.offers[0].first, c.offered) << c.scale;
        }
    }
}

// The frame's answer is what the bar and its zoom box show.
TEST_F(StatusBar, TheZoomTheFrameAcceptsIsTheOneShown)
{
    frame.answer = [](int) { return 150; };
    PressAt(Centre(bar.GetZoomInRect()));
    ASSERT_EQ(frame.offers.size(), 1u);
    EXPECT_EQ(bar.GetScale(), 150);
    EXPECT_EQ(bar.GetZoomEdit()->GetValue(), 150);
}

// Enter in the zoom box applies the typed zoom, a multiple of 5 rounded down within the range.
TEST_F(StatusBar, TheZoomBoxAppliesAMultipleOfFiveWithinTheRangeOnEnter)
{
    const struct
    {
        const char16_t* typed;
        int applied;
    } cases[] = {{u"123", 120}, {u"7", 10}, {u"250", 250}, {u"999", 400}};
    xNumEdit* box = bar.GetZoomEdit();
    ASSERT_NE(box, nullptr);
    for (const auto& c : cases)
    {
        frame.offers.clear();
        session.Click(box->GetSafeHwnd(), POINT{3, 3});
        box->SetSel(0, -1);
        session.Type(c.typed);
        session.Key(VK_RETURN);
        EXPECT_EQ(bar.GetScale(), c.applied) << testsupport::U8(c.typed);
        EXPECT_EQ(box->GetValue(), c.applied) << testsupport::U8(c.typed);
        ASSERT_FALSE(frame.offers.empty()) << testsupport::U8(c.typed);
        EXPECT_EQ(frame.offers.back().first, c.applied);
    }
}

// 100 % sits one third along the track, the ends are the range's ends, and the track maps back.
TEST_F(StatusBar, TheThumbForOneHundredSitsAtOneThirdOfTheTrack)
{
    const zRect out = bar.GetZoomOutRect(), in = bar.GetZoomInRect();
    const int g = zPixel(4);
    const int t = out.right + g, e = in.left - g, m = t + (e - t) / 3;
    const struct
    {
        int scale;
        int x;
    } cases[] = {{100, m}, {10, t}, {400, e}, {5, t}, {900, e}};
    for (const auto& c : cases)
    {
        bar.SetScale(c.scale);
        EXPECT_EQ(bar.GetThumbX(), c.x) << c.scale;
    }
    EXPECT_EQ(bar.ScaleFromTrackX(m), 100);
    EXPECT_EQ(bar.ScaleFromTrackX(t - 5), 10);
    EXPECT_EQ(bar.ScaleFromTrackX(e + 5), 400);
    EXPECT_EQ(bar.ScaleFromTrackX(t), 10);
    EXPECT_EQ(bar.ScaleFromTrackX(e), 400);
}

// With a maximum of 100 there is no upper part of the track to spread over: the thumb and
// the track's upper part go to the end instead of dividing by zero.
TEST_F(StatusBar, AMaximumOfOneHundredPutsTheUpperTrackAtItsEnd)
{
    const zRect out = bar.GetZoomOutRect(), in = bar.GetZoomInRect();
    const int g = zPixel(4);
    const int t = out.right + g, e = in.left - g, m = t + (e - t) / 3;
    bar.SetScaleRange(10, 100);
    bar.SetScale(100);
    EXPECT_EQ(bar.GetThumbX(), e);
    for (int x : {m, m + 1, (m + e) / 2, e - 1})
        EXPECT_EQ(bar.ScaleFromTrackX(x), 100) << x;
    // Below 100 the lower third still maps as before.
    EXPECT_EQ(bar.ScaleFromTrackX(t), 10);
    bar.SetScaleRange(10, 60);
    bar.SetScale(60);
    EXPECT_GE(bar.GetThumbX(), t);
    EXPECT_LE(bar.GetThumbX(), e);
    EXPECT_EQ(bar.ScaleFromTrackX((m + e) / 2), 60);
}

// Dragging on the track offers the zoom under the cursor.
TEST_F(StatusBar, DraggingOnTheTrackOffersTheZoomUnderTheCursor)
{
    const zRect out = bar.GetZoomOutRect(), in = bar.GetZoomInRect();
    const int g = zPixel(4);
    const int t = out.right + g, e = in.left - g, m = t + (e - t) / 3;
    const int y = (out.top + out.bottom) / 2;
    POINT past{e + 20, y};
    ::ClientToScreen(hwnd, &past);
    // The first offer is where the press came down; then the cursor goes past the end.
    frame.onOffer = [past](int n) {
        if (n == 1)
            PlatformInjectMouse(WM_MOUSEMOVE, past, MK_LBUTTON);
        else
            Frame::Release();
    };
    bar.SetScale(50);
    PressAt(POINT{m, y});
    ASSERT_EQ(frame.offers.size(), 2u);
    EXPECT_EQ(frame.offers[0].first, 100);
    EXPECT_EQ(frame.offers[1].first, 400);
    EXPECT_EQ(bar.GetScale(), 400);
    EXPECT_FALSE(xBaseControlPanel::m_hit_manager.IsLocked());
}

// The same progress twice repaints once; a percentage of 0 hides it.
TEST_F(StatusBar, TheSameProgressTwiceRepaintsOnce)
{
    const int before = bar.paints;
    bar.ShowProgress(zwstr(u"Saving"), 40);
    EXPECT_EQ(bar.paints, before + 1);
    bar.ShowProgress(zwstr(u"Saving"), 40);
    EXPECT_EQ(bar.paints, before + 1);
    bar.ShowProgress(zwstr(u"Saving"), 41);
    EXPECT_EQ(bar.paints, before + 2);
    bar.ShowProgress(zwstr(u"Saving"), 0);
    EXPECT_EQ(bar.paints, before + 3);
    EXPECT_EQ(bar.GetProgress(), 0);
}

// Index 255 is the stretching pane; any other index outside the panes is none, and the setters
// then change nothing.
TEST_F(StatusBar, PaneTwoHundredFiftyFiveIsTheStretchingPane)
{
    const struct
    {
        int index;
        int pane; // -1: none
    } cases[] = {{255, 0}, {0, 0}, {3, 3}, {6, 6}, {7, -1}, {-1, -1}, {254, -1}};
    for (const auto& c : cases)
    {
        xStatusBarPaneInfo* pane = bar.get_pane_ptr(c.index);
        if (c.pane < 0)
            EXPECT_EQ(pane, nullptr) << c.index;
        else
            EXPECT_EQ(pane, bar.get_pane_ptr(c.pane)) << c.index;
    }
    EXPECT_TRUE(bar.SetPaneText(255, u"Page 1", TRUE));
    EXPECT_EQ(std::u16string(bar.GetPaneText(0)), u"Page 1");
    EXPECT_FALSE(bar.SetPaneText(7, u"x", TRUE));
    EXPECT_FALSE(bar.SetTipText(-1, u"x"));
    // Without a stretching pane, 255 is none.
    const UINT ids[] = {59137, 59138};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    EXPECT_EQ(bar.get_pane_ptr(255), nullptr);
}

// The indicators take their texts and widths from the string table; a missing text stops the
// list with FALSE and the panes before keep theirs.
TEST_F(StatusBar, IndicatorsTakeTheirTextsAndAMissingTextStopsTheList)
{
    EXPECT_EQ(std::u16string(bar.GetPaneText(3)), u"CAPS");
    EXPECT_EQ(std::u16string(bar.GetPaneText(6)), u"OVR");
    const UINT ids[] = {59137, 4242, 59138};
    EXPECT_FALSE(bar.SetIndicators(ids, 3));
    EXPECT_EQ(bar.GetPaneCount(), 3);
    EXPECT_EQ(std::u16string(bar.GetPaneText(0)), u"CAPS");
    EXPECT_EQ(bar.get_pane_ptr(0)->nTextWidth, (int)xVisualManager::CalcTextSize(u"CAPS", 0, 0).cx);
    EXPECT_EQ(std::u16string(bar.GetPaneText(2)), u"");
}

// Equal texts, and an empty text on an empty pane, change nothing and repaint nothing.
TEST_F(StatusBar, AnUnchangedPaneTextRepaintsNothing)
{
    ASSERT_TRUE(bar.SetPaneText(1, u"Ready", TRUE));
    const int before = bar.paints;
    EXPECT_TRUE(bar.SetPaneText(1, u"Ready", TRUE));
    EXPECT_TRUE(bar.SetPaneText(2, u"", TRUE));
    EXPECT_TRUE(bar.SetPaneText(2, nullptr, TRUE));
    EXPECT_EQ(bar.paints, before);
    EXPECT_TRUE(bar.SetPaneText(1, nullptr, TRUE));
    EXPECT_EQ(bar.get_pane_ptr(1)->pszText, nullptr);
    EXPECT_EQ(bar.paints, before + 1);
}

// A maximised frame has no size box: the zoom control moves right by the box's width.
TEST_F(StatusBar, AMaximisedFrameHasNoSizeBox)
{
    EXPECT_FALSE(bar.IsMaximized());
    const LONG normalRight = bar.GetScaleRect().right;
    EXPECT_EQ(normalRight, bar.GetRect().right - zPixel(2) - ::GetSystemMetrics(SM_CXVSCROLL) - zPixel(2));
    frame.ShowWindow(SW_MAXIMIZE);
    Layout();
    EXPECT_TRUE(bar.IsMaximized());
    EXPECT_EQ(bar.GetScaleRect().right, bar.GetRect().right - zPixel(2));
    frame.ShowWindow(SW_RESTORE);
}

// The bar as a user sees it: panes, the zoom scale with its thumb at one third, the zoom box and
// a progress; written to test-output for a person to look at.
TEST_F(StatusBar, ThePictureShowsThePanesTheScaleAndTheProgress)
{
    bar.SetPaneText(0, u"Page 1 of 3", TRUE);
    bar.ShowProgress(zwstr(u"Saving"), 60);
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(hwnd);
    ASSERT_TRUE(image.valid());
    const std::string dir = testsupport::OutputDir() + "/frame";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.SavePng(dir + "/status-bar.png"));
    xVisualManager* vm = xVisualManager::GetInstance();
    const zRect in = bar.GetZoomInRect();
    const int y = (in.top + in.bottom) / 2;
    const auto argb = [](COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    // The thumb in the accent ink, the background beside the track in the bar's colour.
    EXPECT_EQ(image.Pixel(bar.GetThumbX(), y - 4), argb(vm->clrAccentText));
    EXPECT_EQ(image.Pixel(bar.GetThumbX(), in.top - 2), argb(vm->get_left_area_color(0)));
    // The progress: a white bar whose first 60 % is the highlight colour.
    const zRect anchor = bar.GetProgressRect();
    EXPECT_GT(image.Count(argb(::GetSysColor(COLOR_HIGHLIGHT)), anchor.left, anchor.top, anchor.left + 300,
                          anchor.bottom),
              zPixel(60) * 10);
    EXPECT_GT(image.Count(0xFFFFFFFF, anchor.left, anchor.top, anchor.left + 300, anchor.bottom), zPixel(40) * 10);
    // Without the progress, neither is drawn.
    bar.ShowProgress(zwstr(u"Saving"), 0);
    session.PumpUntilIdle();
    ui::Image after = session.Snapshot(hwnd);
    EXPECT_EQ(after.Count(argb(::GetSysColor(COLOR_HIGHLIGHT)), anchor.left, anchor.top, anchor.left + 300,
                          anchor.bottom),
              0);
}

namespace
{
// A 16 x 12 red picture.
HBITMAP RedBitmap()
{
    std::vector<DWORD> bits(16 * 12, 0xFFFF0000);
    return ::CreateBitmap(16, 12, 1, 32, bits.data());
}
} // namespace

// An icon or a bitmap gives the pane its size and an image list of its own (every call a new
// one); the text area shrinks by the icon and its gap; frames of an animation are copied.
TEST_F(StatusBar, APaneIconSetsItsSizeAndTheTextAreaMakesRoomForIt)
{
    HBITMAP bitmap = RedBitmap();
    ASSERT_NE(bitmap, nullptr);
    bar.SetPaneIcon(2, bitmap, RGB(0, 0, 0), TRUE);
    xStatusBarPaneInfo* pane = bar.get_pane_ptr(2);
    ASSERT_NE(pane->hImageList, nullptr);
    EXPECT_EQ(pane->nIconWidth, 16);
    EXPECT_EQ(pane->nIconHeight, 12);
    EXPECT_EQ(ImageList_GetImageCount(pane->hImageList), 1);
    bar.SetPaneWidth(2, 100);
    EXPECT_EQ(pane->nTextWidth, 100 - 16 - zPixel(2));
    bar.SetPaneWidth(2, 10);
    EXPECT_EQ(pane->nTextWidth, 0);

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = bitmap;
    info.hbmMask = bitmap;
    HICON icon = ::CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    bar.SetPaneIcon(2, icon, TRUE);
    ASSERT_NE(pane->hImageList, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(pane->hImageList), 1);
    EXPECT_EQ(pane->nIconWidth, 16);

    // Three frames copied into the pane's own list; the caller's list stays the caller's.
    HIMAGELIST frames = ImageList_Create(16, 12, ILC_COLOR32 | ILC_MASK, 3, 0);
    for (int i = 0; i < 3; ++i) ImageList_AddIcon(frames, icon);
    bar.SetPaneRoleion(2, frames, 100, TRUE);
    EXPECT_NE(pane->hImageList, frames);
    EXPECT_EQ(pane->nFrameCount, 3);
    EXPECT_EQ(ImageList_GetImageCount(pane->hImageList), 3);
    // Frames do not advance.
    session.Advance(1000);
    EXPECT_EQ(pane->nFrame, 0);
    bar.SetPaneRoleion(2, nullptr, 0, TRUE);
    EXPECT_EQ(pane->hImageList, nullptr);
    EXPECT_EQ(pane->nFrameCount, 0);
    EXPECT_EQ(ImageList_GetImageCount(frames), 3);
    ImageList_Destroy(frames);
    ::DestroyIcon(icon);
    ::DeleteObject(bitmap);
}
