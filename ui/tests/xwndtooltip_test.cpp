// The frame's tooltip window: which requests it takes, when the tip shows and goes, where it is
// placed, and what it paints.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbtninfo.h"

namespace
{
class TipOwner : public CFrameWnd
{
public:
    void PostNcDestroy() override {}
};

class ToolTip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A white owner: the tip's edges are judged over what lies under it.
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)::GetStockObject(WHITE_BRUSH)), u"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 700, 500),
                                   nullptr, 0));
        ASSERT_TRUE(tip.Create(&owner));
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        tip.DestroyWindow();
        owner.DestroyWindow();
    }
    bool Shown() const { return ::IsWindowVisible(tip.GetSafeHwnd()) != FALSE; }
    // The pointer rests at the screen point for the time.
    void RestAt(POINT screen, DWORD ms)
    {
        ::SetCursorPos(screen.x, screen.y);
        for (DWORD t = 0; t < ms; t += 50) session.Advance(50);
    }
    zRect Placed() const
    {
        zRect r;
        tip.GetWindowRect(&r);
        return r;
    }

    ui::Session session;
    TipOwner owner;
    xWndToolTip tip;
    int key1 = 0, key2 = 0;
};
} // namespace

// A tip shows only after the pointer has rested 500 ms in the hot area, stays while it stays
// there, and goes as soon as it leaves; then the same owner may ask again.
TEST_F(ToolTip, ATipShowsAfterHalfASecondOfRestAndGoesWhenThePointerLeaves)
{
    const zRect hot(200, 200, 240, 220);
    ::SetCursorPos(210, 210);
    tip.ShowTips(&key1, CString(u"Paste the clipboard"), hot, hot);
    RestAt(POINT{210, 210}, 400);
    EXPECT_FALSE(Shown()) << "not before 500 ms";
    RestAt(POINT{215, 212}, 200);
    EXPECT_TRUE(Shown());
    RestAt(POINT{215, 212}, 3000);
    EXPECT_TRUE(Shown()) << "no time-out while the pointer stays";
    RestAt(POINT{300, 300}, 100);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tip.GetTipOwner(), nullptr);
    tip.ShowTips(&key1, CString(u"Again"), hot, hot);
    EXPECT_EQ(tip.GetTipOwner(), &key1);
}

// What a request changes: an empty text changes the text but shows nothing; a request for the
// owner asked for already is ignored, even with a new text; hiding keeps the owner until the
// pointer leaves; a command without a tip text and without a shortcut asks for nothing.
TEST_F(ToolTip, RequestsForTheSameOwnerAnEmptyTextOrACommandWithoutTextAreIgnored)
{
    const zRect hot(200, 200, 240, 220);
    tip.ShowTips(&key1, CString(u""), hot, hot);
    EXPECT_EQ(tip.GetTipOwner(), nullptr);
    tip.ShowTips(&key1, CString(u"First"), hot, hot);
    tip.ShowTips(&key1, CString(u"Second"), hot, hot);
    EXPECT_EQ(std::u16string(tip.GetTipText().GetString()), u"First");
    tip.hid_tips();
    tip.ShowTips(&key1, CString(u"Third"), hot, hot);
    EXPECT_EQ(std::u16string(tip.GetTipText().GetString()), u"First") << "hiding keeps the owner";

    xBtnInfo bare(57637, 1011);
    tip.ShowTips(&key2, hot, hot, &bare, &owner);
    EXPECT_EQ(tip.GetTipOwner(), &key1) << "no tip text and no shortcut";
    xBtnInfo paste(57637, 1011);
    paste.m_short = u"Paste";
    tip.ShowTips(&key2, hot, hot, &paste, nullptr);
    EXPECT_EQ(tip.GetTipOwner(), &key1) << "a command tip needs its frame";
    tip.ShowTips(&key2, hot, hot, &paste, &owner);
    EXPECT_EQ(tip.GetTipOwner(), &key2);
    EXPECT_EQ(tip.GetTipInfo(), &paste);
    tip.hid_tips();
    EXPECT_EQ(tip.GetTipInfo(), nullptr);
}

// The tip goes below its place where it fits, right-aligned with a narrower hot area and moved
// back inside the owner window; near the owner's bottom it goes to the left, level with the item.
TEST_F(ToolTip, ATipIsPlacedBelowOrBesideItsPlaceAndKeptInsideTheOwner)
{
    struct Case
    {
        zRect hot;
        const char* what;
        bool below; // else left of the item
    } cases[] = {
        {zRect(300, 200, 320, 220), "room below", true},
        {zRect(300, 470, 320, 490), "no room below", false},
        {zRect(110, 200, 130, 220), "at the owner's left edge", true},
    };
    int owners[3] = {};
    int i = 0;
    for (const Case& c : cases)
    {
        const POINT in{c.hot.left + 5, c.hot.top + 5};
        ::SetCursorPos(in.x, in.y);
        tip.ShowTips(&owners[i++], CString(u"A tip wider than its item"), c.hot, c.hot);
        RestAt(in, 600);
        ASSERT_TRUE(Shown()) << c.what;
        const zRect r = Placed();
        EXPECT_GT(r.Width(), c.hot.Width()) << c.what;
        if (!c.below)
        {
            EXPECT_EQ(r.right, c.hot.left) << c.what;
            EXPECT_EQ(r.top, c.hot.top - 2) << c.what;
            RestAt(POINT{650, 150}, 100);
            continue;
        }
        EXPECT_EQ(r.top, c.hot.bottom) << c.what;
        zRect bounds(100, 100, 700, 500);
        bounds.DeflateRect(2, 2);
        EXPECT_GE(r.left, bounds.left) << c.what;
        EXPECT_LE(r.right, bounds.right) << c.what;
        if (c.hot.right - r.Width() >= bounds.left)
        {
            EXPECT_EQ(r.right, c.hot.right) << c.what << ": right-aligned";
        }
        RestAt(POINT{650, 150}, 100);
        EXPECT_FALSE(Shown());
    }
}

// The shown tip paints its text in the tip colour on the tip background, inside a border.
TEST_F(ToolTip, TheShownTipPaintsItsTextOnTheTipBackground)
{
    const zRect hot(300, 200, 340, 220);
    ::SetCursorPos(305, 205);
    tip.ShowTips(&key1, CString(u"Paste"), hot, hot);
    RestAt(POINT{305, 205}, 600);
    ASSERT_TRUE(Shown());
    const ui::Image shot = session.Snapshot(tip.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    const COLORREF back = xVisualManager::GetInstance()->GetColor(21);
    const DWORD backArgb = (DWORD)GetRValue(back) << 16 | (DWORD)GetGValue(back) << 8 | GetBValue(back);
    int background = 0, other = 0;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            ((shot.Pixel(x, y) & 0xFFFFFF) == backArgb ? background : other)++;
    EXPECT_GT(background, other) << "the tip background fills the tip";
    EXPECT_GT(other, 10) << "the text shows";
}

// On the program clock: a request rests 450 ms without a tip and shows it from 500 on; the tip's size
// is its content plus the margins and the two-pixel edge on each side.
TEST_F(ToolTip, TheTipShowsAt500MillisecondsNotAt450AndMeasuresItsContentWithMargins)
{
    const zRect hot(300, 200, 340, 220);
    ::SetCursorPos(305, 205);
    tip.ShowTips(&key1, CString(u"Measured"), hot, hot);
    RestAt(POINT{305, 205}, 450);
    EXPECT_FALSE(Shown()) << "450 ms";
    // The poll runs every 50 ms: the first one at or after 500 ms shows it.
    RestAt(POINT{305, 205}, 100);
    ASSERT_TRUE(Shown()) << "500 ms";
    const zSize content = tip.CalcContentSize();
    const zRect r = Placed();
    EXPECT_EQ(r.Width(), content.cx + 2 * zPixel(6) + 4);
    EXPECT_EQ(r.Height(), content.cy + 2 * zPixel(3) + 4);
}

// The side table over an owner window of (100, 100)-(700, 500), inside which a tip keeps 2
// pixels off the edge: below where it fits; above when only above and right fit (right costs
// more); right when nothing else fits; with no side fitting a text tip goes above and a command
// tip to the side with the most room; each moved back inside the owner.
TEST_F(ToolTip, TheSideTableAndItsFallBacks)
{
    xBtnInfo command(57637, 1011);
    command.m_short = u"A command tip wider than its item";
    struct Case
    {
        const char* what;
        zRect hot;
        bool commandTip;
        std::function<void(const zRect& r, const zRect& hot)> check;
    } cases[] = {
        {"above: no room below or left", zRect(110, 470, 130, 490), false,
         [](const zRect& r, const zRect& h) {
             EXPECT_EQ(r.bottom, h.top);
             EXPECT_EQ(r.left, 102) << "right-aligned with the item, then moved back inside";
         }},
        {"right: only the right has room", zRect(110, 104, 130, 496), false,
         [](const zRect& r, const zRect& h) {
             EXPECT_EQ(r.left, h.right);
             EXPECT_EQ(r.top, h.top - 2);
         }},
        {"left before right when both fit", zRect(400, 104, 420, 496), false,
         [](const zRect& r, const zRect& h) {
             EXPECT_EQ(r.right, h.left);
             EXPECT_EQ(r.top, h.top - 2);
         }},
        {"no side fits, a text tip: above", zRect(104, 104, 696, 496), false,
         [](const zRect& r, const zRect& h) {
             EXPECT_EQ(r.left, h.left) << "wider item: left-aligned";
             EXPECT_EQ(r.top, 102) << "moved back inside";
         }},
        {"no side fits, a command tip: the most room (right)", zRect(104, 104, 690, 496), true,
         [](const zRect& r, const zRect&) {
             EXPECT_EQ(r.right, 698) << "beyond the item's right edge, moved back inside";
             EXPECT_EQ(r.top, 102);
         }},
    };
    int owners[5] = {};
    int i = 0;
    for (const Case& c : cases)
    {
        const POINT in{c.hot.left + 5, c.hot.top + 5};
        ::SetCursorPos(in.x, in.y);
        if (c.commandTip)
            tip.ShowTips(&owners[i], c.hot, c.hot, &command, &owner);
        else
            tip.ShowTips(&owners[i], CString(u"A tip wider than its item"), c.hot, c.hot);
        ++i;
        RestAt(in, 600);
        ASSERT_TRUE(Shown()) << c.what;
        SCOPED_TRACE(c.what);
        c.check(Placed(), c.hot);
        RestAt(POINT{2000, 2000}, 100);
        EXPECT_FALSE(Shown());
    }
}

// Over the copied screen the tip's outer two rings darken what lies under it, by black at alpha
// 0x10 and then 0x20; inside them the tip background.
TEST_F(ToolTip, TheEdgesDarkenTheCopiedScreenTwice)
{
    const zRect hot(300, 200, 340, 220);
    ::SetCursorPos(305, 205);
    tip.ShowTips(&key1, CString(u"Edges"), hot, hot);
    RestAt(POINT{305, 205}, 600);
    ASSERT_TRUE(Shown());
    const ui::Image shot = session.Snapshot(tip.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/controls");
    shot.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/controls/tooltip.png");
    const ui::Image under = session.Snapshot(owner.GetSafeHwnd());
    ASSERT_TRUE(under.valid());
    const zRect r = Placed();
    auto grey = [](DWORD p) { return (int)((p >> 8) & 0xFF); };
    const int base = grey(under.Pixel(r.left - 100 + shot.width() / 2, r.top - 100));
    const int ring0 = grey(shot.Pixel(shot.width() / 2, 0));
    const int ring1 = grey(shot.Pixel(shot.width() / 2, 1));
    EXPECT_NEAR(ring0, base * (255 - 0x10) / 255, 3) << "base " << base;
    EXPECT_NEAR(ring1, base * (255 - 0x20) / 255, 3) << "base " << base;
    const COLORREF back = xVisualManager::GetInstance()->GetColor(21);
    EXPECT_EQ(shot.Pixel(4, shot.height() / 2) & 0xFFFFFF,
              (DWORD)GetRValue(back) << 16 | (DWORD)GetGValue(back) << 8 | GetBValue(back));
}
