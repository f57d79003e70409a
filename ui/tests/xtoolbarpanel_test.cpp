// The toolbar panel: building from command ids, both layouts, mother buttons and their saved
// state, stored styles, the list of its buttons, and clicks through the UI driver.
#include <gtest/gtest.h>
#include <vector>
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xregistry.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/framefixture.h"
#include "ui/tests/uifixture.h"

namespace
{
using uitest::FixedButton;

// A fixed-size button of the command added to the panel.
xToolbarButton* AddFixed(xToolbarPanel& panel, UINT id, DWORD style, int cx, int cy)
{
    auto* b = new FixedButton(xBtnInfoList::Find(id), style);
    panel.AddTail(b);
    b->SetButtonSize(cx, cy);
    return b;
}

// Commands 100 to 109 have descriptions; 110 and above have none.
class Toolbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id = 100; id < 110; ++id) xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
        panel.SetMargin(0, 0);
    }
    void TearDown() override
    {
        xBaseControlPanel::m_hit_manager.Forget(&panel);
        xBtnInfoList::CleanUp();
    }

    std::vector<xToolbarButton*> Buttons() const
    {
        std::vector<xToolbarButton*> all;
        for (xToolbarButton* b = panel.GetFirstButton(); b; b = b->GetNext()) all.push_back(b);
        return all;
    }
    // A button of the command, sized as given, with extra style bits.
    xToolbarButton* Sized(UINT id, int cx, int cy, DWORD style = 0)
    {
        return AddFixed(panel, id, style, cx, cy);
    }

    xToolbarPanel panel;
};
} // namespace

TEST_F(Toolbar, AddButtonRangeStartsARowEveryPerRowAndAGroupEveryThirdRow)
{
    ASSERT_TRUE(panel.AddButtonRange(100, 9, 3));
    std::vector<xToolbarButton*> all = Buttons();
    ASSERT_EQ(all.size(), 9u);
    const DWORD expected[9] = {0x200, 0, 0, 0x100, 0, 0, 0x100, 0, 0};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(all[i]->GetFlags() & 0x300, expected[i]) << i;
        EXPECT_TRUE(all[i]->HasCommandID(100 + i)) << i;
    }

    // The first id without a description ends the range.
    xToolbarPanel other;
    EXPECT_FALSE(other.AddButtonRange(106, 9, 3));
    int n = 0;
    for (xToolbarButton* b = other.GetFirstButton(); b; b = b->GetNext()) ++n;
    EXPECT_EQ(n, 4);
    // A row length of 0 starts no rows.
    xToolbarPanel flat;
    EXPECT_TRUE(flat.AddButtonRange(100, 2, 0));
    EXPECT_EQ(flat.GetFirstButton()->GetFlags() & 0x300, 0u);
}

TEST_F(Toolbar, SeparatorsNeverStartOrRepeatAndUnknownIdsAddNothing)
{
    EXPECT_FALSE(panel.InsertSeparator());
    EXPECT_TRUE(panel.IsEmpty());
    EXPECT_EQ(panel.AddButton(110, 0), nullptr);
    EXPECT_EQ(panel.AddPopupMenuButton(111, 0), nullptr);
    EXPECT_EQ(panel.AddTuneButton(112, 0), nullptr);
    EXPECT_TRUE(panel.IsEmpty());

    panel.AddButton(100, 0);
    EXPECT_TRUE(panel.InsertSeparator());
    EXPECT_FALSE(panel.InsertSeparator());
    std::vector<xToolbarButton*> all = Buttons();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[1]->IsSeparator());
    EXPECT_TRUE(panel.IsValid());

    xToolbarPanel separatorsOnly;
    separatorsOnly.AddTail(new xToolbarButton(nullptr, 0x1));
    EXPECT_FALSE(separatorsOnly.IsValid());
}

TEST_F(Toolbar, AnEmptyPanelSizesToTwentyFourSquarePlusItsMargins)
{
    panel.SetMargin(3, 4, 5, 6);
    zSize size = panel.CalcSize(500, 500, 0);
    EXPECT_EQ(size, zSize(24 + 3 + 5, 24 + 4 + 6));
}

// Flowing layout: lines wrap at the width CalcSize found, hidden buttons are skipped, collapsed
// children are still placed, and a button crossing the right edge is narrowed to it.
TEST_F(Toolbar, FlowingLayoutWrapsSkipsHiddenAndPlacesCollapsedChildren)
{
    Sized(100, 30, 20);
    Sized(101, 30, 20);
    Sized(102, 30, 20, 0x400000); // hidden
    Sized(103, 30, 24, 0x2 | 0x800); // a collapsed mother
    Sized(104, 30, 20);              // its child
    EXPECT_EQ(panel.CalcSize(70, 200, 0), zSize(60, 44));
    panel.RecalcLayout(zRect(10, 10, 300, 300), 0x2000);
    std::vector<xToolbarButton*> all = Buttons();
    struct Case
    {
        int index;
        zRect rect;
    } cases[] = {
        {0, zRect(10, 10, 40, 30)},
        {1, zRect(40, 10, 70, 30)},
        {3, zRect(10, 30, 40, 54)},
        {4, zRect(40, 30, 70, 50)},
    };
    for (const Case& c : cases) EXPECT_EQ(all[c.index]->GetButtonRect(), c.rect) << c.index;

    // A bar narrower than a button cuts the button at its right edge.
    xToolbarPanel narrow;
    narrow.SetMargin(0, 0);
    AddFixed(narrow, 100, 0, 50, 20);
    narrow.CalcSize(100, 100, 0);
    narrow.RecalcLayout(zRect(0, 0, 35, 100), 0x2000);
    EXPECT_EQ(narrow.GetFirstButton()->GetButtonRect(), zRect(0, 0, 35, 20));
}

// Band layout: three rows of small buttons under a group start, a fourth row start staying in
// the third row, a separator taking no room, a right-packed button, and a large button alone.
TEST_F(Toolbar, BandLayoutStacksSmallButtonsInThreeRowsAndLargeOnesAlone)
{
    xToolbarButton* a = Sized(100, 20, 16, 0x200);
    xToolbarButton* b = Sized(101, 20, 16, 0x100);
    xToolbarButton* sep = panel.AddButton(100, 0x1);
    xToolbarButton* c = Sized(102, 20, 16, 0x100);
    xToolbarButton* d = Sized(103, 20, 16, 0x100); // a fourth row start: stays in row 3
    xToolbarButton* e = Sized(104, 40, 60, 0x2);   // large
    panel.RecalcLayout(zRect(0, 0, 400, 80), 0x1000);
    EXPECT_EQ(sep->GetButtonRect().Width(), 0);
    // Slots are at least 22 wide: the first column starts 2 in (the group gap) and centres.
    EXPECT_EQ(a->GetButtonRect().left, 2 + 1);
    EXPECT_EQ(b->GetButtonRect().left, a->GetButtonRect().left);
    EXPECT_EQ(c->GetButtonRect().left, a->GetButtonRect().left);
    EXPECT_GT(b->GetButtonRect().top, a->GetButtonRect().top);
    EXPECT_GT(c->GetButtonRect().top, b->GetButtonRect().top);
    EXPECT_EQ(d->GetButtonRect().top, c->GetButtonRect().top);
    EXPECT_EQ(d->GetButtonRect().left, 2 + 22 + 2 + 1);
    // The large button follows the widest row (two slots and a gap) after its own gap.
    EXPECT_EQ(e->GetButtonRect().left, 2 + 22 + 2 + 22 + 2);
    EXPECT_EQ(e->GetButtonRect().Width(), 40);
    EXPECT_EQ(panel.GetMinSize().cx, e->GetButtonRect().right + 2);

    // 0x400 packs a button against the right edge of its row's column.
    xToolbarPanel packed;
    packed.SetMargin(0, 0);
    xToolbarButton* wide = AddFixed(packed, 100, 0x200, 60, 16);
    xToolbarButton* row2 = AddFixed(packed, 101, 0x100 | 0x400, 20, 16);
    packed.RecalcLayout(zRect(0, 0, 400, 80), 0x1000);
    EXPECT_EQ(row2->GetButtonRect().right, wide->GetButtonRect().right);
}

TEST_F(Toolbar, AnExpandedMotherHeadsABlockThatEndsBeforeTheNextLargeButton)
{
    xToolbarButton* mother = Sized(100, 40, 60, 0x2 | 0x800 | 0x1000);
    xToolbarButton* child = Sized(101, 20, 16, 0x200);
    xToolbarButton* next = Sized(102, 40, 60, 0x2);
    panel.RecalcLayout(zRect(0, 0, 400, 80), 0x1000);
    EXPECT_EQ(mother->GetButtonRect().left, 2);
    EXPECT_GT(child->GetButtonRect().left, mother->GetButtonRect().right);
    EXPECT_GT(mother->GetOwnerRight(), child->GetButtonRect().right);
    EXPECT_LT(mother->GetOwnerRight(), next->GetButtonRect().left);

    // Collapsed, its children are skipped by the band layout and by FindButton.
    mother->ModifyFlags(0x1000, 0);
    child->SetRect(0, 0, 1, 1);
    panel.RecalcLayout(zRect(0, 0, 400, 80), 0x1000);
    EXPECT_EQ(child->GetButtonRect(), zRect(0, 0, 1, 1));
    EXPECT_EQ(panel.FindButton(101), nullptr);
    EXPECT_EQ(panel.FindButton(102), next);
    mother->ModifyFlags(0, 0x1000);
    EXPECT_EQ(panel.FindButton(101), child);
}

TEST_F(Toolbar, MotherStatesAreSavedAsCommandKeysAndTheOldestExpandedCollapsesFirst)
{
    xToolbarButton* older = Sized(100, 40, 60, 0x2 | 0x800 | 0x1000);
    older->SetExpandTime(1000);
    xToolbarButton* collapsed = Sized(101, 40, 60, 0x2 | 0x800);
    xToolbarButton* newer = Sized(102, 40, 60, 0x2 | 0x800 | 0x1000);
    newer->SetExpandTime(2000);

    zArray<XSTATE> states;
    panel.SaveState(states);
    ASSERT_EQ(states.GetCount(), 2u);
    EXPECT_EQ(states[0].key, 100u << 16);
    EXPECT_EQ(states[0].value, 1);
    EXPECT_EQ(states[1].key, 102u << 16);

    DWORD first = 0, last = 0;
    panel.GetMotherButtonExpandTimes(first, last);
    EXPECT_EQ(first, 1001u);
    EXPECT_EQ(last, 2001u);
    EXPECT_TRUE(panel.UnexpandMotherButton(first));
    EXPECT_FALSE(older->IsMotherExpand());
    EXPECT_TRUE(newer->IsMotherExpand());
    EXPECT_FALSE(panel.UnexpandMotherButton(1001));

    // Loading expands exactly the mothers whose keys are stored, whatever the value.
    zTypedMap<UINT, LONG> stored;
    stored.SetAt(101u << 16, 0);
    panel.LoadState(stored);
    EXPECT_FALSE(older->IsMotherExpand());
    EXPECT_TRUE(collapsed->IsMotherExpand());
    EXPECT_FALSE(newer->IsMotherExpand());

    // Restored mothers carry distinct stamps in chain order, so that an overflow still folds
    // the first of them instead of none.
    stored.SetAt(100u << 16, 1);
    stored.SetAt(102u << 16, 1);
    panel.LoadState(stored);
    EXPECT_LT(older->GetExpandTime(), collapsed->GetExpandTime());
    EXPECT_LT(collapsed->GetExpandTime(), newer->GetExpandTime());
    first = last = 0;
    panel.GetMotherButtonExpandTimes(first, last);
    EXPECT_LT(first, last);
    EXPECT_TRUE(panel.UnexpandMotherButton(first));
    EXPECT_FALSE(older->IsMotherExpand());
    EXPECT_TRUE(collapsed->IsMotherExpand());
    EXPECT_TRUE(newer->IsMotherExpand());
}

TEST_F(Toolbar, AStoredButtonValueReplacesTheWholeStyle)
{
    uitest::UserFolders folders;
    {
        xRegistry reg(FALSE, TRUE);
        reg.SetReadOnly(FALSE);
        ASSERT_TRUE(reg.CreateKey(xWinApp::GetRegSectionPath(u"")));
        ASSERT_TRUE(reg.Write(u"Button101", 0x400));
    }
    EXPECT_EQ(panel.AddButtonEx(101, 0x200)->GetFlags(), 0x400u);
    EXPECT_EQ(panel.AddButtonEx(102, 0x200)->GetFlags(), 0x200u);
    EXPECT_EQ(panel.AddButtonEx(110, 0x200), nullptr);
}

// The store is a file the user can edit: a stored word brings only the bits the style and state
// word defines, and those replace the given style's.
TEST_F(Toolbar, AStoredButtonValueBringsOnlyTheKnownBitsOfTheStyle)
{
    uitest::UserFolders folders;
    const struct
    {
        const WCHAR* name;
        UINT id;
        DWORD stored;
        DWORD given;
        DWORD expected;
    } cases[] = {
        {u"Button101", 101, 0x78820400, 0x200, 0x400},       // the unknown bits 0x78820000 are dropped
        {u"Button102", 102, 0x80400002, 0x200, 0x80400002},  // hidden, large and the top bit are known
        {u"Button103", 103, 0xFFFFFFFF, 0x0, X_BUTTON_KNOWN_FLAGS},
    };
    {
        xRegistry reg(FALSE, TRUE);
        reg.SetReadOnly(FALSE);
        ASSERT_TRUE(reg.CreateKey(xWinApp::GetRegSectionPath(u"")));
        for (const auto& c : cases)
            ASSERT_TRUE(reg.Write(c.name, (int)c.stored));
    }
    for (const auto& c : cases)
    {
        xToolbarButton* button = panel.AddButtonEx(c.id, c.given);
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->GetFlags(), c.expected) << c.id;
    }
}

TEST_F(Toolbar, TheButtonListNeverHoldsTheLastButtonAndMarksHiddenOnes)
{
    EXPECT_EQ(panel.GetButtonListPanel(FALSE), nullptr);
    panel.AddButton(100, 0);
    panel.AddButton(101, 0x400000);
    panel.AddButton(102, 0);
    xPopupMenuPanel* list = panel.GetButtonListPanel(TRUE);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsAutoDelete());
    std::vector<xToolbarButton*> entries;
    for (xToolbarButton* b = list->GetFirstButton(); b; b = b->GetNext()) entries.push_back(b);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->isKindOf(xToolbarOptionButton::ID()));
    EXPECT_EQ(entries[0]->GetFlags() & 0x208C, 0x2088u);
    EXPECT_EQ(entries[1]->GetFlags() & 0x208C, 0x2080u);
    // An entry runs no command of its own.
    EXPECT_EQ(entries[0]->OnButtonClickedOnPopupMenu(), nullptr);
    delete list;
}

TEST_F(Toolbar, MenuButtonsOwnTheirMenusAndCornerMenusReplaceTheCornerButton)
{
    xPopupMenuPanel* menu = panel.AddPopupMenuButton(100, 0);
    ASSERT_NE(menu, nullptr);
    auto* split = static_cast<xToolbarPopupMenuButton*>(panel.GetFirstButton());
    EXPECT_TRUE(split->isKindOf(xToolbarPopupButton::ID()));
    EXPECT_EQ(split->GetPopupPanel(&panel), menu);
    EXPECT_TRUE(split->GetFlags() & 0x40);
    EXPECT_FALSE(menu->IsAutoDelete());

    panel.SetConerButton(101);
    ASSERT_NE(panel.GetConerButton(), nullptr);
    EXPECT_EQ(panel.GetConerButton()->GetButtonType(), 2);
    xPopupMenuPanel* cornerMenu = panel.SetConerMenuButton(102);
    ASSERT_NE(cornerMenu, nullptr);
    EXPECT_EQ(panel.GetConerButton()->GetButtonType(), 5);
    EXPECT_TRUE(panel.GetConerButton()->HasCommandID(102));
    // The menus go with their buttons (ASan checks that nothing is left or freed twice).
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

// Injects its own drag and release from inside the press loop, and records the moves it saw.
class ProbeButton : public xToolbarButton
{
public:
    ProbeButton(xBtnInfo* info, HWND face) : xToolbarButton(info, 0), m_face(face) {}
    void OnLButtonDown(CPoint pt) override
    {
        POINT screen{pt.x + 3, pt.y};
        ::ClientToScreen(m_face, &screen);
        PlatformInjectMouse(WM_MOUSEMOVE, screen, MK_LBUTTON);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
    }
    void OnLButtonMove(CPoint pt) override { moves.push_back(pt); }
    std::vector<CPoint> moves;

private:
    HWND m_face;
};

// A toolbar in a panel window of a main frame; its owner is the frame, whose messages are spied.
class ToolbarWindow : public Toolbar
{
protected:
    void SetUp() override
    {
        Toolbar::SetUp();
        uitest::OpenPanelInFrame(frame, app, wnd, panel, 60);
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        wnd.DestroyWindow();
        frame.DestroyWindow();
        Toolbar::TearDown();
    }
    void Layout()
    {
        panel.CalcSize(300, 60, 0);
        panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    }
    POINT Screen(POINT client) const
    {
        ::ClientToScreen(wnd.GetSafeHwnd(), &client);
        return client;
    }
    // Hovers (the first move into the window only activates it), then presses at `down` and
    // releases at `up` before the press is handled.
    void Press(POINT down, POINT up)
    {
        session.MoveTo(wnd.GetSafeHwnd(), down);
        session.MoveTo(wnd.GetSafeHwnd(), down);
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(down), 0);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(up), MK_LBUTTON);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(up), 0);
        session.PumpUntilIdle();
    }
    static std::vector<WPARAM> Commands(const ui::Spy& spy) { return uitest::SpiedCommands(spy); }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Frame frame;
    xPanelWnd wnd{&panel};
};
} // namespace

TEST_F(ToolbarWindow, APressReleasedInsidePostsTheCommandAndNothingOtherwise)
{
    Sized(100, 30, 20);
    Sized(101, 30, 20, 0x4); // disabled
    Layout();
    ui::Spy spy(frame.GetSafeHwnd());

    Press(POINT{10, 10}, POINT{12, 12});
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{100});
    spy.Clear();
    session.Advance(200); // past the click refusal after the last action

    Press(POINT{10, 10}, POINT{100, 50}); // released outside
    EXPECT_TRUE(Commands(spy).empty());
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitPanel(), nullptr);

    session.Advance(200);
    Press(POINT{40, 10}, POINT{40, 10}); // the disabled button
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 12);
    EXPECT_TRUE(Commands(spy).empty());
}

TEST_F(ToolbarWindow, ThePressLoopPumpsMovesToTheButtonUntilTheRelease)
{
    auto* probe = new ProbeButton(xBtnInfoList::Find(100), wnd.GetSafeHwnd());
    probe->SetButtonSize(40, 20);
    panel.AddTail(probe);
    Layout();
    ui::Spy spy(frame.GetSafeHwnd());
    session.MoveTo(wnd.GetSafeHwnd(), POINT{10, 10});
    session.MoveTo(wnd.GetSafeHwnd(), POINT{10, 10});
    PlatformInjectMouse(WM_LBUTTONDOWN, Screen(POINT{10, 10}), 0);
    session.PumpUntilIdle();
    ASSERT_EQ(probe->moves.size(), 1u);
    EXPECT_EQ(probe->moves[0], CPoint(13, 10));
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{100});
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(xBaseControlPanel::m_hit_manager.IsLocked());
}

TEST_F(ToolbarWindow, TheCornerButtonReportsHitCodeEight)
{
    Sized(100, 30, 20);
    panel.SetConerButton(101);
    panel.GetConerButton()->SetButtonSize(16, 16);
    Layout();
    zRect corner = panel.GetConerButton()->GetButtonRect();
    EXPECT_EQ(corner.right, panel.GetRect().right);
    EXPECT_EQ(corner.bottom, panel.GetRect().bottom);
    POINT inside{corner.left + 2, corner.top + 2};
    session.MoveTo(wnd.GetSafeHwnd(), inside);
    session.MoveTo(wnd.GetSafeHwnd(), inside);
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitPanel(), &panel);
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 8);
}
