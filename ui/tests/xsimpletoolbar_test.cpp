// The simple toolbar (explicit lines of small buttons) and the double button (two commands, the
// checked bit choosing the face): sizes, places, hits, presses and command updates.
#include <gtest/gtest.h>
#include <vector>
#include <afxcmdui.h>
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xdoublebutton.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/tests/framefixture.h"
#include "ui/tests/uifixture.h"

namespace
{
using uitest::FixedButton;

// A button of the wide kind: it spans the toolbar's inside width.
class WideProbe : public FixedButton
{
public:
    explicit WideProbe(xBtnInfo* info) : FixedButton(info, 0) {}
    int isKindOf(const WCHAR* name) const override
    {
        return zObject::IsSameName(name, u"xWideButton") || xToolbarButton::isKindOf(name);
    }
};

// Commands 100 to 109 have descriptions.
class SimpleToolbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id = 100; id < 110; ++id) xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
    }
    void TearDown() override { xBtnInfoList::CleanUp(); }

    // A button of the command with its stored size and style bits.
    static xToolbarButton* Sized(xToolbarPanel& bar, UINT id, int cx, int cy, DWORD style = 0)
    {
        auto* b = new FixedButton(xBtnInfoList::Find(id), style);
        bar.AddTail(b);
        b->SetButtonSize(cx, cy);
        return b;
    }
};

struct Btn
{
    int cx, cy;
    DWORD style;
};
} // namespace

// Sizes in 96-dpi pixels: every button of the first line is followed by a gap of 2, later lines
// have no gap after their first button, 0x200 adds 10 above its line and 0x100 nothing; the
// under-space and the margins (2 a side) come last; an empty toolbar is 24 square.
TEST_F(SimpleToolbar, ItsSizeFollowsTheLinesItsButtonsBreak)
{
    ASSERT_EQ(zPixel(10), 10) << "the table is in 96-dpi pixels";
    struct Case
    {
        const char* what;
        std::vector<Btn> buttons;
        int under;
        zSize size;
    } cases[] = {
        {"empty", {}, 0, zSize(24 + 4, 24 + 4)},
        {"one line", {{20, 22, 0}, {20, 22, 0}, {30, 18, 0}}, 0, zSize(76 + 4, 22 + 4)},
        {"a plain break", {{20, 22, 0}, {20, 22, 0}, {30, 20, 0x100}, {16, 20, 0}}, 0, zSize(48 + 4, 42 + 4)},
        {"a gap break", {{20, 22, 0}, {30, 20, 0x200}}, 0, zSize(30 + 4, 22 + 10 + 20 + 4)},
        {"a first button with a gap", {{20, 22, 0x200}, {20, 22, 0}}, 0, zSize(42 + 4, 10 + 22 + 4)},
        {"under-space", {{20, 22, 0}}, 3, zSize(22 + 4, 25 + 4)},
        {"a column", {{20, 22, 0}, {20, 22, 0x100}, {20, 22, 0x100}}, 0, zSize(22 + 4, 66 + 4)},
    };
    for (const Case& c : cases)
    {
        xSimpleToolbar bar(panel_normal);
        bar.SetUnderSpace(c.under);
        UINT id = 100;
        for (const Btn& b : c.buttons) Sized(bar, id++, b.cx, b.cy, b.style);
        EXPECT_EQ(bar.CalcSize(500, 500, 0), c.size) << c.what;
        EXPECT_EQ(bar.GetMinSize(), c.size) << c.what << ": the placement takes the whole size";
    }
}

TEST_F(SimpleToolbar, ButtonsAreMeasuredSmallWithoutTextInTheToolbarsMode)
{
    xSimpleToolbar bar(panel_compact);
    xToolbarButton* large = Sized(bar, 100, 40, 60, 0x2 | 0x80);
    bar.CalcSize(0, 0, 0);
    EXPECT_EQ(large->GetFlags() & 0x2, 0u) << "the large bit is cleared";
    EXPECT_TRUE(large->IsHideText());
    EXPECT_EQ(large->GetPanelMode(), panel_compact);
    EXPECT_EQ(bar.GetPanelMode(), panel_compact);
}

// Places: the lines start at the inside rectangle's corner (bounds plus the margin of 2); a
// separator is a quarter of (metric 14 + 2) wide and that high; a hidden button takes no room; a
// wide button spans the whole inside width from where it stands.
TEST_F(SimpleToolbar, ItPlacesItsButtonsLineByLineFromTheInsideCorner)
{
    xSimpleToolbar bar(panel_normal);
    xToolbarButton* a = Sized(bar, 100, 20, 22);
    ASSERT_TRUE(bar.InsertSeparator());
    xToolbarButton* b = Sized(bar, 101, 20, 22);
    xToolbarButton* hidden = Sized(bar, 102, 20, 22);
    hidden->SetVisible(FALSE);
    xToolbarButton* c = Sized(bar, 103, 30, 18, 0x200);
    xToolbarButton* d = Sized(bar, 104, 20, 18);
    xToolbarButton* e = Sized(bar, 105, 16, 20, 0x100);
    auto* wide = new WideProbe(xBtnInfoList::Find(106));
    wide->SetButtonSize(10, 20);
    bar.AddTail(wide);

    const int sepH = xVisualManager::GetInstance()->GetMetrics(14, 0) + zPixel(2);
    const int sepW = sepH / 4;
    const zSize size = bar.CalcSize(0, 0, 0);
    const zRect rest = bar.RecalcLayout(zRect(100, 50, 300, 400), 0);
    EXPECT_EQ(rest, zRect(100, 50 + size.cy, 300, 400)) << "the panel base's answer";
    EXPECT_EQ(bar.GetRect(), zRect(100, 50, 300, 50 + size.cy));

    const int L = 102, T = 52;
    struct Place
    {
        xToolbarButton* button;
        zRect rect;
    } places[] = {
        {a, zRect(L, T, L + 20, T + 22)},
        {b, zRect(L + 22 + sepW, T, L + 42 + sepW, T + 22)},
        {c, zRect(L, T + 22 + 10, L + 30, T + 22 + 10 + 18)},
        {d, zRect(L + 32, T + 32, L + 52, T + 50)},
        {e, zRect(L, T + 50, L + 16, T + 70)},
        {wide, zRect(L + 18, T + 50, L + 18 + 196, T + 70)},
    };
    for (const Place& p : places) EXPECT_EQ(p.button->GetButtonRect(), p.rect) << p.button->GetButtonInfo()->m_nID;
    xToolbarButton* separator = a->GetNext();
    ASSERT_TRUE(separator->IsSeparator());
    EXPECT_EQ(separator->GetButtonRect(), zRect(L + 22, T, L + 22 + sepW, T + sepH));
}

TEST_F(SimpleToolbar, ItsIdentityIsItsOwnAndItIsFiledWithTheToolbarPanels)
{
    xSimpleToolbar bar(panel_normal);
    EXPECT_TRUE(bar.isOf(u"xSimpleToolbar"));
    EXPECT_FALSE(bar.isOf(u"xToolbarPanel"));
    EXPECT_TRUE(bar.isKindOf(u"xSimpleToolbar"));
    EXPECT_TRUE(bar.isKindOf(u"xToolbarPanel"));
    EXPECT_TRUE(bar.isKindOf(u"xBaseControlPanel"));
    EXPECT_EQ(std::u16string(bar.className()), u"xToolbarPanel");
}

// ---------------------------------------------------------------- the double button

TEST_F(SimpleToolbar, TheDoubleButtonsFaceFollowsItsCheckedBit)
{
    xBtnInfo* first = xBtnInfoList::Find(100);
    xBtnInfo* second = xBtnInfoList::Find(101);
    first->m_tip = u"Show";
    second->m_tip = u"Hide";
    first->m_nSmallImage = 0x10001;
    second->m_nSmallImage = 0x10002;
    xDoubleButton button(first, second, 0);
    EXPECT_EQ(button.GetButtonInfo(), first);
    EXPECT_EQ(std::u16string(button.GetText()), u"Show");
    X_HIT_CODE hit;
    ASSERT_TRUE(button.GetHitcode(CPoint(0, 0), &hit));
    EXPECT_EQ(hit.pInfo, first);

    button.ModifyFlags(0, 0x8);
    EXPECT_EQ(button.GetButtonInfo(), second);
    EXPECT_EQ(std::u16string(button.GetText()), u"Hide");
    ASSERT_TRUE(button.GetHitcode(CPoint(0, 0), &hit));
    EXPECT_EQ(hit.pInfo, second);
    int image = -1;
    button.GetImage(image);
    EXPECT_EQ(image, 0x10002) << "the face's image";
    EXPECT_EQ(button.GetFirstInfo(), first) << "the first description stays first";

    // Both commands are the button's, checked or not.
    for (DWORD checked : {0u, 0x8u})
    {
        button.SetFlags(checked);
        EXPECT_TRUE(button.HasCommandID(100));
        EXPECT_TRUE(button.HasCommandID(101));
        EXPECT_FALSE(button.HasCommandID(102));
    }
}

TEST_F(SimpleToolbar, CheckSwitchMakesTheCommandTheFaceAndSwitchInfoAlwaysSwaps)
{
    xBtnInfo* first = xBtnInfoList::Find(100);
    xBtnInfo* second = xBtnInfoList::Find(101);
    xDoubleButton button(first, second, 0);
    button.CheckSwitch(100);
    EXPECT_EQ(button.GetFirstInfo(), first) << "the face already";
    button.CheckSwitch(101);
    EXPECT_EQ(button.GetFirstInfo(), second);
    EXPECT_EQ(button.GetSecondInfo(), first);
    button.SwitchInfo();
    EXPECT_EQ(button.GetFirstInfo(), first);
    button.SwitchInfo();
    EXPECT_EQ(button.GetFirstInfo(), second);

    xDoubleButton empty;
    empty.CheckSwitch(100);
    EXPECT_EQ(empty.GetFirstInfo(), nullptr);
    EXPECT_EQ(empty.GetButtonInfo(), nullptr);
    EXPECT_TRUE(empty.isKindOf(u"xDoubleButton"));
    EXPECT_TRUE(empty.isKindOf(u"xToolbarButton"));
    EXPECT_EQ(std::u16string(empty.className()), u"xToolbarButton");
}

namespace
{
// Answers the update of commands 100 and 101: 100 enabled, 101 disabled, each recorded.
class UpdateTarget : public CWnd
{
public:
    std::vector<UINT> asked;

protected:
    afx_msg void OnUpdate(CCmdUI* cmdUI)
    {
        asked.push_back(cmdUI->m_nID);
        cmdUI->Enable(cmdUI->m_nID == 100);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdateTarget, CWnd)
ON_UPDATE_COMMAND_UI_RANGE(100, 101, OnUpdate)
END_MESSAGE_MAP()
} // namespace

TEST_F(SimpleToolbar, TheDoubleButtonUpdatesTheCommandOfItsFace)
{
    UpdateTarget target;
    xDoubleButton button(xBtnInfoList::Find(100), xBtnInfoList::Find(101), 0);
    button.OnUpdateCmdUI(&target);
    EXPECT_EQ(target.asked, std::vector<UINT>{100});
    EXPECT_EQ(button.GetFlags() & 0x4, 0u);
    button.ModifyFlags(0, 0x8);
    button.OnUpdateCmdUI(&target);
    EXPECT_EQ(target.asked, (std::vector<UINT>{100, 101}));
    EXPECT_NE(button.GetFlags() & 0x4, 0u) << "the second command's state";
    EXPECT_EQ(button.GetFirstInfo()->m_nID, 100u);
}

// ---------------------------------------------------------------- through the driver

namespace
{
class Frame : public uitest::TestFrame
{
public:
    Frame() : TestFrame(CRect(0, 0, 400, 300)) {}
};
using App = uitest::TestApp;

// A simple toolbar in a panel window of a main frame, its owner the frame, whose messages are
// spied.
class SimpleToolbarWindow : public SimpleToolbar
{
protected:
    void SetUp() override
    {
        SimpleToolbar::SetUp();
        uitest::OpenPanelInFrame(frame, app, wnd, bar, 100);
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        xBaseControlPanel::m_hit_manager.Forget(&bar);
        app.m_pMainWnd = nullptr;
        wnd.DestroyWindow();
        frame.DestroyWindow();
        SimpleToolbar::TearDown();
    }
    void Layout()
    {
        bar.CalcSize(0, 0, 0);
        bar.RecalcLayout(zRect(0, 0, 300, 100), 0);
    }
    POINT Screen(POINT client) const
    {
        ::ClientToScreen(wnd.GetSafeHwnd(), &client);
        return client;
    }
    // Hovers (the first move only activates the window), presses and releases at the point.
    void Click(POINT at)
    {
        session.MoveTo(wnd.GetSafeHwnd(), at);
        session.MoveTo(wnd.GetSafeHwnd(), at);
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(at), 0);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(at), 0);
        session.PumpUntilIdle();
        // Past the click refusal after the last action and the double-click time.
        session.Advance(1000);
    }
    static std::vector<WPARAM> Commands(const ui::Spy& spy) { return uitest::SpiedCommands(spy); }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Frame frame;
    xSimpleToolbar bar{panel_normal};
    xPanelWnd wnd{&bar};
};
} // namespace

// Which command a click posts, by where it lands: the lines of the layout, the gap between two
// buttons, and a double button's two faces.
TEST_F(SimpleToolbarWindow, AClickPostsTheCommandOfTheButtonUnderIt)
{
    Sized(bar, 100, 20, 22);
    Sized(bar, 101, 20, 22);
    Sized(bar, 102, 20, 22, 0x200);
    auto* toggle = new xDoubleButton(xBtnInfoList::Find(103), xBtnInfoList::Find(104), 0x100);
    toggle->SetButtonSize(20, 22);
    bar.AddTail(toggle);
    Layout();
    ui::Spy spy(frame.GetSafeHwnd());

    struct Case
    {
        POINT at;
        DWORD toggleFlags;
        std::vector<WPARAM> posted;
    } cases[] = {
        {{5, 5}, 0, {100}},             // first line, first button
        {{30, 5}, 0, {101}},            // after the gap of 2
        {{23, 5}, 0, {}},               // in the gap
        {{5, 2 + 22 + 10 + 5}, 0, {102}}, // the line after the gap break
        {{5, 2 + 22 + 10 + 22 + 5}, 0, {103}},   // the double button, its first face
        {{5, 2 + 22 + 10 + 22 + 5}, 0x8, {104}}, // checked: the second face
    };
    for (const Case& c : cases)
    {
        toggle->SetFlags((toggle->GetFlags() & ~0x8u) | c.toggleFlags);
        spy.Clear();
        Click(c.at);
        EXPECT_EQ(Commands(spy), c.posted) << c.at.x << "," << c.at.y;
    }
}

// A first button with 0x200 starts its line after the gap in the layout as in the size.
TEST_F(SimpleToolbar, AFirstButtonWithTheGapBitStartsBelowTheGap)
{
    xSimpleToolbar bar(panel_normal);
    xToolbarButton* a = Sized(bar, 100, 20, 22, 0x200);
    xToolbarButton* b = Sized(bar, 101, 20, 22);
    bar.CalcSize(0, 0, 0);
    bar.RecalcLayout(zRect(0, 0, 300, 400), 0);
    EXPECT_EQ(a->GetButtonRect(), zRect(2, 2 + zPixel(10), 22, 2 + zPixel(10) + 22));
    EXPECT_EQ(b->GetButtonRect(), zRect(24, 2 + zPixel(10), 44, 2 + zPixel(10) + 22));
}

namespace
{
// A button that paints its rectangle red, for the group's clipping.
class RedButton : public FixedButton
{
public:
    using FixedButton::FixedButton;
    void DrawButton(CDC* dc, const RECT*, int) override
    {
        const zRect r = GetButtonRect();
        dc->FillSolidRect(&r, RGB(255, 0, 0));
    }
};
} // namespace

// Sizes and places of a group whose margins are 2 a side, in 96-dpi pixels: stacked at the full
// width when aligned top or bottom, summed when aligned left or right; a fixed side replaces the
// computed one; the room it takes leaves the bounds on its side.
TEST_F(SimpleToolbar, AControlGroupStacksItsButtonsAndTakesItsRoomOnItsSide)
{
    struct Case
    {
        const char* what;
        DWORD align;
        int fixedCx, fixedCy;
        zSize size;
        zRect rect, rest;
    } cases[] = {
        {"top", 0x2000, -1, -1, zSize(200, 34), zRect(10, 10, 210, 44), zRect(10, 44, 210, 300)},
        {"fixed height", 0x2000, -1, 50, zSize(200, 54), zRect(10, 10, 210, 64), zRect(10, 64, 210, 300)},
        {"fixed width", 0x2000, 60, -1, zSize(64, 34), zRect(10, 10, 74, 44), zRect(10, 44, 210, 300)},
        {"none", 0, -1, -1, zSize(84, 34), zRect(10, 10, 94, 44), zRect(10, 44, 210, 300)},
        {"left", 0x1000, -1, -1, zSize(84, 34), zRect(10, 10, 94, 44), zRect(94, 10, 210, 300)},
        {"right", 0x4000, -1, -1, zSize(84, 34), zRect(126, 10, 210, 44), zRect(10, 10, 126, 300)},
        {"bottom", 0x8000, -1, -1, zSize(200, 34), zRect(10, 266, 210, 300), zRect(10, 10, 210, 266)},
    };
    for (const Case& c : cases)
    {
        xxControlGroup group(nullptr, FALSE);
        EXPECT_EQ(group.GetBarAlignment(), 0x2000u) << "a new group is aligned to the top";
        group.SetBarAlignment(c.align);
        group.SetFixedSize(c.fixedCx, c.fixedCy);
        xToolbarButton* a = Sized(group, 100, 30, 20);
        xToolbarButton* b = Sized(group, 101, 50, 10);
        EXPECT_EQ(group.CalcSize(200, 290, 0), c.size) << c.what;
        EXPECT_EQ(group.RecalcLayout(zRect(10, 10, 210, 300), 0x1000), c.rest)
            << c.what << ": its own alignment counts, not the flags";
        EXPECT_EQ(group.GetRect(), c.rect) << c.what;
        const int L = c.rect.left + 2, T = c.rect.top + 2, R = c.rect.right - 2;
        EXPECT_EQ(a->GetButtonRect(), zRect(L, T, R, T + 20)) << c.what;
        EXPECT_EQ(b->GetButtonRect(), zRect(L, T + 20, R, T + 30)) << c.what;
    }
}

TEST_F(SimpleToolbar, AHiddenControlGroupTakesNoRoomAndReturnsItsBoundsUnchanged)
{
    xxControlGroup group(nullptr, FALSE);
    Sized(group, 100, 30, 20);
    group.RecalcLayout(zRect(0, 0, 100, 100), 0);
    group.SetVisible(FALSE);
    EXPECT_EQ(group.CalcSize(200, 200, 0), zSize(0, 0));
    EXPECT_EQ(group.RecalcLayout(zRect(10, 20, 110, 220), 0), zRect(10, 20, 110, 220));
    EXPECT_TRUE(group.GetRect().IsRectEmpty());
}

// Flowing lines in a group 100 wide (96 inside): a button that does not fit opens a line, the
// line's buttons take its height, and a separator lies across the whole width on its own line.
TEST_F(SimpleToolbar, AFlowingControlGroupWrapsAndPutsASeparatorOnItsOwnLine)
{
    xxControlGroup group(nullptr, FALSE);
    group.SetLayoutType(0x100);
    group.SetBarStyle(0x200); // only the layout bits change with SetLayoutType
    group.SetLayoutType(0x100);
    EXPECT_EQ(group.GetLayoutType(), 0x100u);
    EXPECT_EQ(group.GetBarAlignment(), 0x2000u);
    xToolbarButton* a = Sized(group, 100, 40, 20);
    xToolbarButton* b = Sized(group, 101, 40, 24);
    xToolbarButton* c = Sized(group, 102, 40, 20);
    xToolbarButton* sep = Sized(group, 103, 4, 6, 0x1);
    ASSERT_TRUE(sep->IsSeparator());
    xToolbarButton* d = Sized(group, 104, 30, 20);
    EXPECT_EQ(group.CalcSize(100, 500, 0), zSize(100, 24 + 20 + 6 + 20 + 4));
    EXPECT_EQ(group.RecalcLayout(zRect(0, 0, 100, 500), 0), zRect(0, 74, 100, 500));
    struct Place
    {
        xToolbarButton* button;
        zRect rect;
    } places[] = {
        {a, zRect(2, 2, 42, 26)},      {b, zRect(42, 2, 82, 26)}, {c, zRect(2, 26, 42, 46)},
        {sep, zRect(2, 46, 98, 52)},   {d, zRect(2, 52, 32, 72)},
    };
    for (const Place& p : places) EXPECT_EQ(p.button->GetButtonRect(), p.rect) << p.button->GetButtonInfo()->m_nID;
}

// The group paints only inside its inside rectangle, also where the context's origin is moved:
// a button taller than a fixed height is cut at the group's inside bottom.
TEST_F(SimpleToolbar, AControlGroupClipsItsPaintingToItsInsideRectangle)
{
    testsupport::DibSurface surface(200, 120);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    ::SetViewportOrgEx(surface.dc(), 50, 40, nullptr);
    xxControlGroup group(nullptr, FALSE);
    group.SetFixedSize(-1, 10);
    auto* tall = new RedButton(xBtnInfoList::Find(100), 0);
    group.AddTail(tall);
    tall->SetButtonSize(30, 40);
    group.CalcSize(100, 100, 0);
    group.RecalcLayout(zRect(0, 0, 100, 100), 0);
    ASSERT_EQ(group.GetRect(), zRect(0, 0, 100, 14));
    const RECT all{-50, -40, 150, 80};
    group.DoPaint(&dc, &all, 0);
    EXPECT_EQ(surface.Count(0xFFFF0000, 0, 0, 200, 120), 96 * 10) << "only the inside is painted";
    EXPECT_EQ(surface.Count(0xFFFF0000, 52, 42, 148, 52), 96 * 10);
    surface.Fill(0xFFFFFFFF);
    const RECT part{0, 0, 20, 5};
    group.DoPaint(&dc, &part, 0);
    EXPECT_EQ(surface.Count(0xFFFF0000, 52, 42, 70, 45), 18 * 3) << "and only inside the clip";
    EXPECT_EQ(surface.Count(0xFFFF0000, 0, 0, 200, 120), 18 * 3);
    group.SetVisible(FALSE);
    surface.Fill(0xFFFFFFFF);
    group.DoPaint(&dc, &all, 0);
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF), 0) << "a hidden group paints nothing";
    dc.Detach();
}
