// The mini toolbar (one row of small buttons at a height its host sets) and the seek bar (a
// groove with the played part and a thumb, dragged in thousandths): sizes, places, pixels,
// repaints and the drag.
#include <gtest/gtest.h>
#include <vector>
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xminitoolbar.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/tests/paneldoubles.h"
#include "user_backend.h"

namespace
{
class ScopedDpi
{
public:
    explicit ScopedDpi(int dpi) { zApiSetDIP(dpi); }
    ~ScopedDpi() { zApiSetDIP(96); }
};

class MiniToolbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id = 100; id < 110; ++id) xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
    }
    void TearDown() override { xBtnInfoList::CleanUp(); }

    // A button, a separator and a drop-down button.
    static void Fill(xMiniToolbar& bar, std::vector<xToolbarButton*>& buttons)
    {
        buttons.push_back(bar.AddButton(100, 0x2));
        ASSERT_TRUE(bar.InsertSeparator());
        buttons.push_back(bar.GetLastButton());
        buttons.push_back(bar.AddButton(101, 0x40));
    }
};
} // namespace

// At 96 dpi: a plain button is h + 2 wide, a separator 5, a drop-down h + 10, all h high, where h
// is the bar height less the top and bottom margins; the large bit is dropped.
TEST_F(MiniToolbar, ItsButtonsStandInOneRowAtTheBarHeight)
{
    ASSERT_EQ(zPixel(20), 20) << "the table is in 96-dpi pixels";
    struct Case
    {
        const char* what;
        int height, margin;
        zSize size;
        std::vector<zRect> rects;
    } cases[] = {
        {"height 20, no margins", 20, 0, zSize(22 + 5 + 30, 20),
         {zRect(0, 0, 22, 20), zRect(22, 0, 27, 20), zRect(27, 0, 57, 20)}},
        {"height 24, margins 2", 24, 2, zSize(22 + 5 + 30 + 4, 24),
         {zRect(2, 2, 24, 22), zRect(24, 2, 29, 22), zRect(29, 2, 59, 22)}},
        {"height 30, no margins", 30, 0, zSize(32 + 5 + 40, 30),
         {zRect(0, 0, 32, 30), zRect(32, 0, 37, 30), zRect(37, 0, 77, 30)}},
    };
    for (const Case& c : cases)
    {
        xMiniToolbar bar;
        bar.SetMargin(c.margin, c.margin);
        bar.SetSize(c.height);
        std::vector<xToolbarButton*> buttons;
        Fill(bar, buttons);
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(bar.CalcSize(500, 500, 0), c.size) << c.what;
        EXPECT_EQ(buttons[0]->GetFlags() & 0x2, 0u) << c.what << ": measured small";
        bar.RecalcLayout(zRect(0, 0, 300, 100), 0x2000);
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->GetButtonRect(), c.rects[i]) << c.what << ", button " << i;
    }
}

TEST_F(MiniToolbar, ItsHeightIsGivenInDevicePixelsWhileTheDefaultIsScaled)
{
    ScopedDpi dpi(144);
    xMiniToolbar bar;
    EXPECT_EQ(bar.GetBarHeight(), zPixel(20));
    EXPECT_EQ(bar.GetBarHeight(), 30);
    bar.SetSize(30);
    EXPECT_EQ(bar.CalcSize(0, 0, 0).cy, 30);
    bar.SetSize(20);
    EXPECT_EQ(bar.CalcSize(0, 0, 0).cy, 20) << "not scaled";
}

// The bar takes its size from the side its alignment names, its window goes there and the panel
// keeps its own rectangle at the window's origin.
TEST_F(MiniToolbar, ItTakesItsPlaceFromTheSideItsAlignmentNames)
{
    struct Case
    {
        DWORD align;
        zRect place, rest;
    } cases[] = {
        {0, zRect(10, 10, 67, 30), zRect(10, 30, 310, 110)},
        {0x2000, zRect(10, 10, 67, 30), zRect(10, 30, 310, 110)},
        {0x8000, zRect(10, 90, 67, 110), zRect(10, 10, 310, 90)},
        {0x1000, zRect(10, 10, 67, 30), zRect(67, 10, 310, 110)},
        {0x4000, zRect(253, 10, 310, 30), zRect(10, 10, 253, 110)},
    };
    for (const Case& c : cases)
    {
        xMiniToolbar bar;
        bar.SetMargin(0, 0);
        std::vector<xToolbarButton*> buttons;
        Fill(bar, buttons);
        EXPECT_EQ(bar.RecalcLayout(zRect(10, 10, 310, 110), c.align), c.rest) << std::hex << c.align;
        EXPECT_EQ(bar.GetPanelWnd()->GetPlaceRect(), c.place) << std::hex << c.align;
        EXPECT_EQ(bar.GetRect(), zRect(0, 0, 57, 20)) << std::hex << c.align;
    }
}

TEST_F(MiniToolbar, ItsWindowBelongsToTheHostAndGoesWithTheObject)
{
    ui::Session session;
    uitest::HostWnd host;
    ASSERT_TRUE(host.Open());
    HWND hwnd = nullptr;
    {
        xMiniToolbar bar;
        EXPECT_TRUE(bar.isKindOf(u"xMiniToolbar"));
        EXPECT_TRUE(bar.isKindOf(u"xToolbarPanel"));
        EXPECT_FALSE(bar.isOf(u"xToolbarPanel"));
        EXPECT_EQ(std::u16string(bar.className()), u"xToolbarPanel");
        ASSERT_TRUE(bar.Create(&host, 261, WS_CHILD | WS_VISIBLE));
        hwnd = bar.GetPanelWnd()->GetSafeHwnd();
        EXPECT_EQ(GetDlgCtrlID(hwnd), 261);
        EXPECT_EQ(bar.GetWindowID(), 261u);
        EXPECT_EQ(bar.GetOwner(), &host);
        EXPECT_EQ(bar.GetDockSite(), &host);
        EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CLIPSIBLINGS);
        EXPECT_EQ(bar.GetFaceWindow(), bar.GetPanelWnd());
    }
    EXPECT_FALSE(IsWindow(hwnd));
    host.DestroyWindow();
}

TEST_F(MiniToolbar, ItPaintsTheBarBackgroundUnderItsButtons)
{
    testsupport::DibSurface surface(80, 30);
    surface.Fill(0xFFFF00FF);
    CDC dc;
    dc.Attach(surface.dc());
    xMiniToolbar bar;
    bar.RecalcLayout(zRect(0, 0, 80, 30), 0x2000);
    const RECT all{0, 0, 80, 30};
    bar.DoPaint(&dc, &all, 0);
    // Background kind 1: the panel colour.
    const COLORREF back = xVisualManager::GetInstance()->clrPanelBack;
    const DWORD argb = 0xFF000000 | (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    EXPECT_EQ(surface.Count(argb, 0, 0, 80, 30), bar.GetRect().Width() * bar.GetRect().Height());
    dc.Detach();
}

namespace
{
// Records the seek and drives the pointer: every new position moves it 60 pixels further right,
// 1000 lets the button go.
class SeekProbe : public xVideoPanel
{
public:
    void OnSeekProgress(int position) override { seeks.push_back(position); }
    void SetProgress(int position) override
    {
        xVideoPanel::SetProgress(position);
        progress.push_back(position);
        POINT next{GetPanelWnd()->GetPlaceRect().left, 20};
        ::ClientToScreen(GetFaceWindow()->GetSafeHwnd(), &next);
        cursor += 60;
        const POINT at{next.x + cursor, next.y};
        if (position >= 1000 || progress.size() > 50)
            PlatformInjectMouse(WM_LBUTTONUP, at, 0);
        else
            PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
    }
    std::vector<int> seeks, progress;
    int cursor = 0;
};

struct SeekBar
{
    ui::Session session;
    uitest::HostWnd host;
    SeekProbe panel;
    bool Open(int width)
    {
        if (!host.Open(400, 100) || !panel.Create(&host, WS_CHILD | WS_VISIBLE, 7)) return false;
        panel.RecalcLayout(zRect(0, 0, width, 100), 0x2000);
        panel.Reposition(nullptr, SWP_NOZORDER, nullptr);
        return true;
    }
    // The left button goes down at x of the bar's window.
    void Press(int x)
    {
        POINT p{x, 20};
        ::ClientToScreen(panel.GetPanelWnd()->GetSafeHwnd(), &p);
        PlatformInjectMouse(WM_LBUTTONDOWN, p, 0);
        panel.cursor = x;
    }
    ~SeekBar() { host.DestroyWindow(); }
};
} // namespace

TEST(VideoPanel, ItIsTheWidthItIsGivenAndFortyFiveHigh)
{
    xVideoPanel panel;
    EXPECT_EQ(panel.GetProgress(), 0);
    EXPECT_EQ(panel.RecalcLayout(zRect(0, 0, 200, 100), 0x2000), zRect(0, zPixel(45), 200, 100));
    EXPECT_EQ(panel.GetTrackRect(), zRect(0, 0, 200, zPixel(45)));
    EXPECT_EQ(panel.RecalcLayout(zRect(0, 0, 200, 100), 0x8000), zRect(0, 0, 200, 100 - zPixel(45)));
    EXPECT_EQ(panel.GetPanelWnd()->GetPlaceRect(), zRect(0, 100 - zPixel(45), 200, 100));
    EXPECT_EQ(panel.GetTrackRect(), zRect(0, 0, 200, zPixel(45)));
}

// Positions are thousandths of the groove (the bar less 8 a side); a groove of no width gives no
// position at all rather than a division by zero.
TEST(VideoPanel, APointOfTheGrooveGivesItsThousandth)
{
    ASSERT_EQ(zPixel(8), 8) << "the table is in 96-dpi pixels";
    struct Case
    {
        int width, x, position;
    } cases[] = {
        {216, 8, 0},   {216, 108, 500}, {216, 208, 1000}, {216, 0, 0},  {216, 400, 1000},
        {216, 9, 5},   {17, 8, 0},      {17, 9, 1000},    {16, 8, -1},  {10, 5, -1},
        {0, 0, -1},
    };
    for (const Case& c : cases)
    {
        xVideoPanel panel;
        panel.RecalcLayout(zRect(0, 0, c.width, 100), 0x2000);
        EXPECT_EQ(panel.PositionAt(c.x), c.position) << "width " << c.width << ", x " << c.x;
    }
}

TEST(VideoPanel, ProgressIsClampedAndOnlyAChangeRepaints)
{
    SeekBar bar;
    ASSERT_TRUE(bar.Open(216));
    HWND hwnd = bar.panel.GetPanelWnd()->GetSafeHwnd();
    struct Case
    {
        int given, stored;
        bool repaints;
    } cases[] = {{1500, 1000, true}, {1000, 1000, false}, {-5, 0, true}, {0, 0, false}, {400, 400, true}};
    for (const Case& c : cases)
    {
        ::ValidateRect(hwnd, nullptr);
        bar.panel.xVideoPanel::SetProgress(c.given);
        EXPECT_EQ(bar.panel.GetProgress(), c.stored) << c.given;
        RECT update{};
        EXPECT_EQ(::GetUpdateRect(hwnd, &update, FALSE) != 0, c.repaints) << c.given;
    }
}

// From the groove's left end to beyond its right end: -1, then rising positions up to 1000,
// then 1000.
TEST(VideoPanel, ADragAcrossTheGrooveReportsItsBeginningItsPositionsAndItsEnd)
{
    SeekBar bar;
    ASSERT_TRUE(bar.Open(216));
    bar.panel.xVideoPanel::SetProgress(1000);
    bar.Press(8);
    EXPECT_TRUE(bar.panel.OnLButtonDown(MK_LBUTTON, CPoint(8, 20)));
    ASSERT_GE(bar.panel.seeks.size(), 2u);
    EXPECT_EQ(bar.panel.seeks.front(), -1);
    EXPECT_EQ(bar.panel.seeks.back(), 1000);
    EXPECT_EQ(bar.panel.seeks.size(), 2u);
    const std::vector<int> expected{0, 300, 600, 900, 1000};
    EXPECT_EQ(bar.panel.progress, expected);
}

// A bar no wider than its insets has no groove: a press there seeks nothing and says so.
TEST(VideoPanel, APressOnABarWithoutAGrooveSeeksNothing)
{
    for (int width : {16, 12})
    {
        SeekBar bar;
        ASSERT_TRUE(bar.Open(width));
        bar.panel.xVideoPanel::SetProgress(300);
        bar.Press(4);
        EXPECT_FALSE(bar.panel.OnLButtonDown(MK_LBUTTON, CPoint(4, 20))) << width;
        EXPECT_TRUE(bar.panel.seeks.empty()) << width;
        EXPECT_TRUE(bar.panel.progress.empty()) << width;
        EXPECT_EQ(bar.panel.GetProgress(), 300) << width;
        POINT p{4, 20};
        ::ClientToScreen(bar.panel.GetPanelWnd()->GetSafeHwnd(), &p);
        PlatformInjectMouse(WM_LBUTTONUP, p, 0);
    }
}

TEST(VideoPanel, APressOffTheBarIsNotTaken)
{
    SeekBar bar;
    ASSERT_TRUE(bar.Open(216));
    EXPECT_FALSE(bar.panel.OnLButtonDown(MK_LBUTTON, CPoint(50, 60)));
    EXPECT_TRUE(bar.panel.seeks.empty());
}

// The face is dark, the played part and the thumb white, the rest of the groove grey.
TEST(VideoPanel, ItDrawsTheGrooveThePlayedPartAndTheThumb)
{
    testsupport::DibSurface surface(216, 45);
    surface.Fill(0xFFFF00FF);
    CDC dc;
    dc.Attach(surface.dc());
    xVideoPanel panel;
    panel.RecalcLayout(zRect(0, 0, 216, 100), 0x2000);
    panel.SetProgress(500);
    const RECT all{0, 0, 216, 45};
    panel.DoPaint(&dc, &all, 0);
    surface.SavePng(testsupport::OutputDir() + "/video_panel.png");
    const DWORD face = 0xFF14191E;
    EXPECT_EQ(surface.Pixel(2, 2), face);
    EXPECT_EQ(surface.Pixel(4, 22), face) << "the groove starts 8 in";
    auto brightest = [&](int x, int top, int bottom) {
        int best = 0;
        for (int y = top; y < bottom; ++y) best = std::max(best, testsupport::Channel(surface.Pixel(x, y), 8));
        return best;
    };
    EXPECT_GT(brightest(50, 18, 27), 160) << "the played part is white";
    const int rest = brightest(180, 18, 27);
    EXPECT_GT(rest, 0x28) << "the groove beyond it is grey";
    EXPECT_LT(rest, 0x60);
    int thumb = 0;
    for (int y = 17; y < 28; ++y) thumb += testsupport::Channel(surface.Pixel(108, y), 8) > 160;
    EXPECT_GE(thumb, 4) << "the thumb is a disc around the position";
    EXPECT_LE(thumb, 8);
    EXPECT_EQ(surface.Count(0xFFFF00FF, 0, 0, 216, 45), 0) << "the whole bar is painted";
    dc.Detach();
}
