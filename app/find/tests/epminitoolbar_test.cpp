// The dialogs' small toolbar: where its buttons lie, which clicks reach the subclass, how the
// idle pass sets the buttons' flags, and what it draws.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "app/find/epfindicons.h"
#include "app/dialogs/controls/epminitoolbar.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"

namespace
{
// Commands with descriptions (and the find panel's icons); 2019 has none.
constexpr int kA = 2011, kB = 2012, kC = 2013, kNoRecord = 2019;

// Records the clicks and enables the commands it is told to, checking those it is told to.
class RecordingBar : public epMiniToolbar
{
public:
    void UpdateButton(CCmdUI* cmdUI) override
    {
        for (int c : enabled)
            if ((int)cmdUI->m_nID == c) cmdUI->Enable(TRUE);
        for (int c : checked)
            if ((int)cmdUI->m_nID == c) cmdUI->SetCheck(1);
    }
    BOOL OnButtonClick(int index) override
    {
        clicks.push_back(index);
        return TRUE;
    }
    std::vector<int> enabled, checked, clicks;
};

class MiniToolbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (int id : {kA, kB, kC})
        {
            auto* info = new xBtnInfo((UINT)id, (WORD)(9014 + id - 2011));
            info->m_tip = id == kA ? u"First" : id == kB ? u"Second" : u"Third";
            xBtnInfoList::AddInfo(info);
        }
        ASSERT_GE(epFindIcons::Register(), 0);
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 200), nullptr, 0);
    }
    void TearDown() override
    {
        if (bar.GetSafeHwnd()) bar.DestroyWindow();
        owner.DestroyWindow();
        xBtnInfoList::CleanUp();
    }

    // A, B, separator, C, laid out in a window of the laid-out size.
    void Build()
    {
        ASSERT_TRUE(bar.Create(&owner, CRect(10, 10, 200, 40), 77));
        bar.AddButton(kA);
        bar.AddButton(kB);
        bar.AddSeparator();
        bar.AddButton(kC);
        bar.RecalcLayout();
        bar.SetWindowPos(nullptr, 10, 10, bar.GetTotalSize().cx, bar.GetTotalSize().cy, SWP_NOZORDER);
        session.PumpUntilIdle();
    }
    POINT Centre(int index)
    {
        const zRect r = bar.GetButton(index)->m_rect;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    ui::Session session;
    CWnd owner;
    RecordingBar bar;
};
} // namespace

// At 96 dpi buttons are 22 wide with 2 between them; a separator takes the gap before it and
// is 5 wide; the bar's width keeps the gap after its last button. A command without a
// description adds nothing, so the buttons after it move left.
TEST_F(MiniToolbar, ButtonsLieLeftToRightAndSeparatorsSwallowTheGap)
{
    Build();
    ASSERT_EQ(bar.GetButtonCount(), 4);
    const int lefts[] = {0, 24, 46, 51};
    const int widths[] = {22, 22, 5, 22};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(bar.GetButton(i)->m_rect.left, lefts[i]) << i;
        EXPECT_EQ(bar.GetButton(i)->m_rect.Width(), widths[i]) << i;
        EXPECT_EQ(bar.GetButton(i)->m_rect.Height(), 21) << i;
    }
    EXPECT_EQ(bar.GetTotalSize().cx, 75);
    EXPECT_EQ(bar.GetTotalSize().cy, 21);
    EXPECT_TRUE(bar.GetButton(2)->IsSeparator());
    EXPECT_EQ(bar.GetButton(2)->m_nCommand, 0);
    EXPECT_EQ(bar.GetButton(4), nullptr);
    EXPECT_EQ(bar.GetButton(0)->m_strTip, zwstr(u"First"));
    EXPECT_EQ(bar.GetButton(0)->m_nImage, xBtnInfoList::Find(kA)->GetImageID(0));

    // Hits: each button inside its own rectangle, never the separator or the gaps.
    EXPECT_EQ(bar.HitTest(POINT{0, 0}), 0);
    EXPECT_EQ(bar.HitTest(POINT{22, 5}), -1) << "the right edge lies outside";
    EXPECT_EQ(bar.HitTest(POINT{25, 5}), 1);
    EXPECT_EQ(bar.HitTest(POINT{48, 5}), -1) << "a separator is never hit";
    EXPECT_EQ(bar.HitTest(POINT{60, 5}), 3);
    EXPECT_EQ(bar.HitTest(POINT{60, 21}), -1);

    RecordingBar other;
    ASSERT_TRUE(other.Create(&owner, CRect(0, 50, 100, 80), 78));
    other.AddButton(kA);
    other.AddButton(kNoRecord);
    other.AddButton(kB);
    other.RecalcLayout();
    ASSERT_EQ(other.GetButtonCount(), 2);
    EXPECT_EQ(other.GetButton(1)->m_nCommand, kB);
    EXPECT_EQ(other.GetButton(1)->m_rect.left, 24);
    EXPECT_EQ(other.GetTotalSize().cx, 48);
    other.DestroyWindow();
}

// A press and release over one button is one click with its index; a release over another
// button or over nothing clicks nothing; pressing on the separator or a gap never makes a hot
// button, and no press leaves the mouse captured once it is released away from the buttons.
TEST_F(MiniToolbar, OnlyAPressAndReleaseOverTheSameButtonClicksIt)
{
    Build();
    HWND hwnd = bar.GetSafeHwnd();
    session.Click(hwnd, Centre(1));
    EXPECT_EQ(bar.clicks, std::vector<int>{1});
    session.Advance(1000);

    bar.clicks.clear();
    session.Drag(hwnd, Centre(0), Centre(3), 3);
    EXPECT_TRUE(bar.clicks.empty()) << "released over another button";
    session.Advance(1000);
    session.Drag(hwnd, Centre(0), POINT{200, 100}, 3);
    EXPECT_TRUE(bar.clicks.empty()) << "released outside the bar";
    EXPECT_EQ(bar.GetHotIndex(), -1);
    EXPECT_NE(::GetCapture(), hwnd);
    session.Advance(1000);

    session.Click(hwnd, Centre(2));
    EXPECT_TRUE(bar.clicks.empty()) << "the separator was clicked";
    EXPECT_EQ(bar.GetHotIndex(), -1);
    EXPECT_NE(::GetCapture(), hwnd) << "a click on the separator kept the mouse";

    // Disabled buttons are clicked too: the subclass decides.
    bar.UpdateButtonStates();
    ASSERT_TRUE(bar.GetButton(0)->m_state & epToolButon::Disabled);
    session.Advance(1000);
    session.Click(hwnd, Centre(0));
    EXPECT_EQ(bar.clicks, std::vector<int>{0});
}

// Every pass starts each button disabled: only what the subclass enables is enabled, checked
// adds 8; separators keep 0. A hidden bar keeps its flags until it shows again.
TEST_F(MiniToolbar, TheIdlePassSetsEachButtonsFlagsFromTheSubclass)
{
    Build();
    bar.enabled = {kB, kC};
    bar.checked = {kC};
    EXPECT_EQ(bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0), 1);
    EXPECT_EQ(bar.GetButton(0)->m_state, epToolButon::Disabled);
    EXPECT_EQ(bar.GetButton(1)->m_state, 0);
    EXPECT_EQ(bar.GetButton(2)->m_state, 0);
    EXPECT_EQ(bar.GetButton(3)->m_state, epToolButon::Checked);

    bar.ShowWindow(SW_HIDE);
    bar.enabled.clear();
    bar.UpdateButtonStates();
    EXPECT_EQ(bar.GetButton(1)->m_state, 0) << "a hidden bar changed its flags";
    bar.ShowWindow(SW_SHOW);
    bar.UpdateButtonStates();
    EXPECT_EQ(bar.GetButton(1)->m_state, epToolButon::Disabled);
    EXPECT_EQ(bar.GetButton(3)->m_state, epToolButon::Disabled | epToolButon::Checked);
}

// The bar on its back colour: the separator's shadow line and its light line beside it, an
// enabled icon in colour, a disabled one without strong colour.
TEST_F(MiniToolbar, DrawsIconsInTheirStateAndTheSeparatorsTwoLines)
{
    Build();
    bar.SetBackColor(RGB(255, 255, 255));
    bar.enabled = {kA};
    bar.UpdateButtonStates();
    session.PumpUntilIdle();
    const ui::Image shot = session.SurfaceSnapshot(bar.GetSafeHwnd());
    auto rgb = [&](int x, int y) { return shot.Pixel(x, y) & 0xFFFFFF; };
    auto bgr = [](COLORREF c) { return (DWORD)((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
    EXPECT_EQ(rgb(48, 10), bgr(::GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(rgb(49, 10), bgr(::GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(rgb(48, 1), 0xFFFFFFu) << "the line stops short of the top";

    // The most saturated pixel of each button's icon square.
    auto colourfulness = [&](int index) {
        const zRect r = bar.GetButton(index)->m_rect;
        int best = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 3; x < r.right - 3; ++x)
            {
                const DWORD p = rgb(x, y);
                const int R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
                best = std::max(best, std::max({R, G, B}) - std::min({R, G, B}));
            }
        return best;
    };
    EXPECT_GT(colourfulness(0), 60) << "the enabled icon has no colour";
    EXPECT_LT(colourfulness(1), 40) << "the disabled icon is not grey";
}
