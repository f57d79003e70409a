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
#include "ui/tests/uifixture.h"

namespace
{
// A button whose size the test sets: the layout's arithmetic is under test, not the measuring.
class FixedButton : public xToolbarButton
{
public:
    using xToolbarButton::xToolbarButton;
    zSize CalcButtonSize(panel_mode mode) override
    {
        SetPanelMode(mode);
        return GetSize();
    }
};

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
class Frame : public xMDIFrameWnd
{
public:
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                        nullptr, 0);
    }
    void PostNcDestroy() override {}
};

class App : public xWinApp
{
};

// A simple toolbar in a panel window of a main frame, its owner the frame, whose messages are
// spied.
class SimpleToolbarWindow : public SimpleToolbar
{
protected:
    void SetUp() override
    {
        SimpleToolbar::SetUp();
        ASSERT_TRUE(frame.Open());
        app.m_pMainWnd = &frame;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 300, 100), &frame, 1));
        bar.SetDockSite(&wnd);
        bar.SetOwner(&frame);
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
    std::vector<WPARAM> Commands(const ui::Spy& spy) const
    {
        std::vector<WPARAM> ids;
        for (const ui::Spied& s : spy.Filtered({WM_COMMAND})) ids.push_back(s.wParam);
        return ids;
    }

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
