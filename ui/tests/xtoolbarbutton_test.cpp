// The toolbar button: hit codes, update routing, the click, texts, descriptions, the chain walk
// over mother buttons, the end of a popup, placement, and the double click through a panel
// window.
#include <gtest/gtest.h>
#include <functional>
#include <gdiplus.h>
#include <vector>
#include "base/znocopy.h"
#include "ui/frame/xbitmap.h"
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarpanel.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/framefixture.h"

using uitest::HostWnd;

namespace
{
using uitest::Info;

// A button with a popup part: the rightmost 12 pixels of a small button.
class PopupButton : public xToolbarButton
{
public:
    using xToolbarButton::xToolbarButton;
    int isKindOf(const WCHAR* name) const override
    {
        return zObject::IsSameName(name, u"xToolbarPopupButton") || xToolbarButton::isKindOf(name);
    }
    BOOL IsHasPopupArea() override { return TRUE; }
};

// Counts OnEnable.
class CountingButton : public xToolbarButton
{
public:
    using xToolbarButton::xToolbarButton;
    void OnEnable() override { ++enables; }
    int enables = 0;
};

// A command target with update handlers: 51 enables and checks (and reaches the button through
// the update object), 52 only marks a radio, 53 disables, 54 has a command handler only.
class Target : public CWnd
{
public:
    xToolbarButton* seen = nullptr;
    int calls = 0;

protected:
    void OnUpdate51(CCmdUI* ui)
    {
        ++calls;
        if (ui->m_nIndex == xCmdUI::kMarker)
            if (xCmdUI* own = xCmdUI::cast_ptr(ui)) seen = own->m_pButton;
        ui->Enable(TRUE);
        ui->SetCheck(1);
    }
    void OnUpdate52(CCmdUI* ui)
    {
        ++calls;
        ui->SetRadio(FALSE);
    }
    void OnUpdate53(CCmdUI* ui)
    {
        ++calls;
        ui->Enable(FALSE);
    }
    void On54() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Target, CWnd)
ON_UPDATE_COMMAND_UI(51, OnUpdate51)
ON_UPDATE_COMMAND_UI(52, OnUpdate52)
ON_UPDATE_COMMAND_UI(53, OnUpdate53)
ON_COMMAND(54, On54)
ON_COMMAND(52, On54)
ON_UPDATE_COMMAND_UI(0xF1F0, OnUpdate51)
ON_UPDATE_COMMAND_UI(0xFEFF, OnUpdate51)
ON_UPDATE_COMMAND_UI(0xF000, OnUpdate53)
ON_UPDATE_COMMAND_UI(0xF1EF, OnUpdate53)
ON_UPDATE_COMMAND_UI(0xFF00, OnUpdate53)
ON_UPDATE_COMMAND_UI(50, OnUpdate53)
END_MESSAGE_MAP()
} // namespace

TEST(ToolbarButton, IdentityAndAFreshButton)
{
    xBtnInfo info = Info(100);
    info.m_extra = u"Alt+1";
    xToolbarButton button(&info, 0x80, 10, 0);
    EXPECT_TRUE(zObject::IsSameName(button.className(), u"zObject"));
    EXPECT_TRUE(button.isOf(u"xToolbarButton"));
    EXPECT_TRUE(zObject::IsSameName(xToolbarButton::ID(), classid_xToolbarButton));
    EXPECT_EQ(button.GetButtonType(), 1);
    EXPECT_EQ(button.GetFlags(), 0x80u);
    EXPECT_EQ(std::u16string(button.GetAccelText()), u"Alt+1");
    EXPECT_EQ(button.GetSize(), zSize(0, 0));
    EXPECT_TRUE(button.HasCommandID(100));
    EXPECT_FALSE(xToolbarButton().HasCommandID(0));
    EXPECT_EQ(xToolbarButton().GetText(), nullptr);
}

// The hit codes of the face, an inactive or disabled button and the popup part; separators,
// caption items and buttons without a description are not hit at all.
TEST(ToolbarButton, HitCodesFollowTheStyleWord)
{
    xBtnInfo info = Info(100);
    const struct
    {
        bool popup;
        DWORD flags;
        POINT pt;
        BOOL hit;
        int code;
    } rows[] = {
        {false, 0x0, {5, 5}, TRUE, 7},          {false, 0x1, {5, 5}, FALSE, -1},
        {false, 0x4000, {5, 5}, FALSE, -1},     {false, 0x4, {5, 5}, TRUE, 12},
        {false, 0x200000, {5, 5}, TRUE, 12},    {true, 0x0, {5, 5}, TRUE, 7},
        {true, 0x0, {35, 5}, TRUE, 10},         {true, 0x80000, {35, 5}, TRUE, 12},
        {true, 0x40004, {5, 5}, TRUE, 0},       {true, 0x40000, {5, 5}, TRUE, 10},
        {true, 0x4, {35, 5}, TRUE, 10},         {true, 0x4, {5, 5}, TRUE, 12},
    };
    for (const auto& row : rows)
    {
        PopupButton popup(&info, row.flags);
        xToolbarButton plain(&info, row.flags);
        xToolbarButton& button = row.popup ? popup : plain;
        button.SetRect(0, 0, 40, 22);
        X_HIT_CODE hit;
        hit.nHitCode = -1;
        EXPECT_EQ(button.GetHitcode(CPoint(row.pt), &hit), row.hit) << std::hex << row.flags;
        EXPECT_EQ(hit.nHitCode, row.code) << std::hex << row.flags << " at " << row.pt.x;
        if (row.hit)
        {
            EXPECT_EQ(hit.pInfo, &info);
            EXPECT_EQ(hit.rect, zRect(0, 0, 40, 22));
        }
    }
    xToolbarButton none(nullptr, 0);
    X_HIT_CODE hit;
    EXPECT_FALSE(none.GetHitcode(CPoint(1, 1), &hit));
}

// One update pass per command id: system and reserved ids are not routed (and stay enabled),
// a routed command without a handler is disabled, handlers set the checked and disabled bits.
TEST(ToolbarButton, UpdatePassesRouteOnlyOrdinaryCommands)
{
    Target target;
    const struct
    {
        UINT id;
        DWORD before;
        UINT answer;
        DWORD after;
        int handlerCalls;
    } rows[] = {
        {50, 0x0, 2, 0x0, 0},          {0xF000, 0x0, 2, 0x0, 0},  {0xF1EF, 0x0, 2, 0x0, 0},
        {0xFF00, 0x0, 2, 0x0, 0},      {0xF1F0, 0x4, 3, 0x8, 1},  {0xFEFF, 0x0, 3, 0x8, 1},
        {51, 0x4, 3, 0x8, 1},          {51, 0x8, 2, 0x8, 1},      {53, 0x0, 1, 0x4, 1},
        {54, 0x4, 3, 0x0, 0},          {55, 0x0, 1, 0x4, 0},      {50, 0x4, 0, 0x4, 0},
    };
    for (const auto& row : rows)
    {
        xBtnInfo info = Info(row.id);
        CountingButton button(&info, row.before);
        target.calls = 0;
        EXPECT_EQ(button.OnUpdateCmdUI(&target), row.answer) << std::hex << row.id;
        EXPECT_EQ(button.GetFlags(), row.after) << std::hex << row.id;
        EXPECT_EQ(target.calls, row.handlerCalls) << std::hex << row.id;
        EXPECT_EQ(button.enables, ((row.before ^ row.after) & 0x4) ? 1 : 0) << std::hex << row.id;
    }

    // The handler reached the button through the update object.
    xBtnInfo info = Info(51);
    xToolbarButton button(&info, 0);
    button.OnUpdateCmdUI(&target);
    EXPECT_EQ(target.seen, &button);
}

// Disabling calls OnEnable once; the same pass again changes nothing.
TEST(ToolbarButton, OnEnableRunsOnlyWhenTheDisabledBitChanges)
{
    Target target;
    xBtnInfo info = Info(53);
    CountingButton button(&info, 0);
    EXPECT_EQ(button.OnUpdateCmdUI(&target), 1u);
    EXPECT_EQ(button.enables, 1);
    EXPECT_EQ(button.OnUpdateCmdUI(&target), 0u);
    EXPECT_EQ(button.enables, 1);
}

// A radio-only handler asks for a repaint each pass; its bit never stays in the word.
TEST(ToolbarButton, ARadioCallOnlyRepaints)
{
    Target target;
    xBtnInfo info = Info(52);
    xToolbarButton button(&info, 0x8);
    EXPECT_EQ(button.OnUpdateCmdUI(&target), 3u);
    EXPECT_EQ(button.GetFlags(), 0x8u);
    EXPECT_EQ(button.OnUpdateCmdUI(&target), 3u);
    EXPECT_EQ(button.GetFlags(), 0x8u);
}

// Separators, mother buttons and buttons without a description are never updated.
TEST(ToolbarButton, SeparatorsAndMothersAreNotUpdated)
{
    Target target;
    xBtnInfo info = Info(53);
    for (DWORD flags : {0x1u, 0x800u, 0x1802u})
    {
        xToolbarButton button(&info, flags);
        EXPECT_EQ(button.OnUpdateCmdUI(&target), 0u);
        EXPECT_EQ(button.GetFlags(), flags);
    }
    xToolbarButton none(nullptr, 0);
    EXPECT_EQ(none.OnUpdateCmdUI(&target), 0u);
    EXPECT_EQ(target.calls, 0);
}

// The click posts WM_COMMAND (id, 0) to the panel's owner, and nothing without an owner, a
// description or a command id.
TEST(ToolbarButton, AClickPostsTheCommandToThePanelsOwner)
{
    ui::Session session;
    HostWnd owner;
    ASSERT_TRUE(owner.Open());
    session.PumpUntilIdle();
    ui::Spy spy(owner.GetSafeHwnd());
    xToolbarPanel panel;
    xBtnInfo info = Info(34567);
    xBtnInfo zero = Info(0);
    xToolbarButton button(&info, 0), noId(&zero, 0), noInfo(nullptr, 0);

    EXPECT_FALSE(button.OnButtonClicked(&panel)); // no owner yet
    panel.SetOwner(&owner);
    EXPECT_FALSE(noId.OnButtonClicked(&panel));
    EXPECT_FALSE(noInfo.OnButtonClicked(&panel));
    EXPECT_FALSE(button.OnButtonClicked(nullptr));
    session.PumpUntilIdle();
    EXPECT_TRUE(spy.Filtered({WM_COMMAND}).empty());

    EXPECT_FALSE(button.OnButtonClicked(&panel));
    session.PumpUntilIdle();
    std::vector<ui::Spied> commands = spy.Filtered({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, (WPARAM)34567);
    EXPECT_EQ(commands[0].lParam, (LPARAM)0);
    owner.DestroyWindow();
}

// A button measured as a menu item shows the short caption; in a toolbar, the caption.
TEST(ToolbarButton, MenuModeShowsTheShortCaption)
{
    xBtnInfo info = Info(100, u"Insert table", u"Table");
    xToolbarButton button(&info, 0x80);
    EXPECT_EQ(std::u16string(button.GetText()), u"Insert table");
    button.CalcButtonSize(panel_menu);
    EXPECT_TRUE(button.IsMenuMode());
    EXPECT_EQ(std::u16string(button.GetText()), u"Table");
    button.CalcButtonSize(panel_compact);
    EXPECT_FALSE(button.IsMenuMode());
    EXPECT_EQ(std::u16string(button.GetText()), u"Insert table");
}

// A new description without images takes the old one's image ids, in the new description.
TEST(ToolbarButton, SetButtonInfoInheritsMissingImagesInPlace)
{
    xBtnInfo old = Info(100);
    old.m_nSmallImage = 0x10002;
    old.m_nLargeImage = 0x20003;
    xBtnInfo fresh = Info(101);
    fresh.m_nSmallImage = -1;
    fresh.m_nLargeImage = 0x30004;
    xToolbarButton button(&old, 0);
    button.SetButtonInfo(&fresh);
    EXPECT_EQ(button.GetButtonInfo(), &fresh);
    EXPECT_EQ(fresh.m_nSmallImage, 0x10002);
    EXPECT_EQ(fresh.m_nLargeImage, 0x30004);
    EXPECT_TRUE(button.HasCommandID(101));

    xToolbarButton bare(nullptr, 0);
    xBtnInfo third = Info(102);
    third.m_nSmallImage = -1;
    bare.SetButtonInfo(&third);
    EXPECT_EQ(third.m_nSmallImage, -1);
}

// The walk skips the children of a collapsed mother up to the next large button; an expanded
// mother shows them; a collapsed mother at the end of the chain ends the walk.
TEST(ToolbarButton, TheWalkSkipsTheChildrenOfCollapsedMothers)
{
    xBtnInfo info = Info(100);
    // mother, child, child, large, mother (collapsed, last block), child
    std::vector<DWORD> styles = {0x802, 0x0, 0x80, 0x2, 0x802, 0x0};
    std::vector<xToolbarButton> buttons;
    for (DWORD style : styles)
        buttons.emplace_back(&info, style);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i].SetNext(i + 1 < buttons.size() ? &buttons[i + 1] : nullptr);
        buttons[i].SetPrev(i ? &buttons[i - 1] : nullptr);
    }
    EXPECT_EQ(buttons[0].GetNextButton(), &buttons[3]);
    EXPECT_EQ(buttons[1].GetNextButton(), &buttons[2]);
    EXPECT_EQ(buttons[4].GetNextButton(), nullptr);
    buttons[0].ModifyFlags(0, 0x1000);
    EXPECT_TRUE(buttons[0].IsMotherExpand());
    EXPECT_EQ(buttons[0].GetNextButton(), &buttons[1]);
    buttons[4].ModifyFlags(0, 0x1000);
    EXPECT_EQ(buttons[4].GetNextButton(), &buttons[5]);
    EXPECT_EQ(buttons[5].GetNextButton(), nullptr);
}

// The accelerator text is the key text alone while no shortcut names exist; popup kinds and
// buttons without a description keep none.
TEST(ToolbarButton, ResetAccelTextUsesTheKeyText)
{
    xBtnInfo info = Info(100);
    info.m_extra = u"F9";
    xToolbarButton button(&info, 0);
    button.ResetAccelText(nullptr);
    EXPECT_EQ(std::u16string(button.GetAccelText()), u"F9");
    info.m_extra = u"";
    button.ResetAccelText(nullptr);
    EXPECT_TRUE(button.GetAccelText().IsEmpty());

    info.m_extra = u"F9";
    PopupButton popup(&info, 0);
    EXPECT_EQ(std::u16string(popup.GetAccelText()), u"F9"); // from the constructor
    popup.ResetAccelText(nullptr);
    EXPECT_TRUE(popup.GetAccelText().IsEmpty());
}

// The end of a popup clears the pressed and popup-part bits, and with a live window clears the
// highlight.
TEST(ToolbarButton, OnCancelModeEndsThePressedLook)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    session.PumpUntilIdle();
    xBtnInfo info = Info(100);
    xToolbarButton button(&info, 0x8020 | 0x8);
    button.SetRect(0, 0, 30, 22);
    button.OnCancelMode(nullptr);
    EXPECT_EQ(button.GetFlags(), 0x8u);

    uitest::RecordingPanel panel;
    panel.SetDockSite(&host);
    xHighlightManager& highlight = xBaseControlPanel::m_hit_manager;
    highlight.OnHit(&panel, zRect(0, 0, 30, 22), 7, &button, FALSE);
    EXPECT_EQ(xToolbarButton::GetActiveButton(), &button);
    button.ModifyFlags(0, 0x20);
    button.OnCancelMode(&host);
    EXPECT_EQ(button.GetFlags(), 0x8u);
    EXPECT_EQ(highlight.GetHitCode(), 0);
    EXPECT_EQ(xToolbarButton::GetActiveButton(), nullptr);
    host.DestroyWindow();
}

// A deleted button stops being the highlight's button.
TEST(ToolbarButton, ADeletedButtonIsForgottenByTheHighlight)
{
    xBtnInfo info = Info(100);
    auto* button = new xToolbarButton(&info, 0);
    uitest::RecordingPanel panel;
    xBaseControlPanel::m_hit_manager.OnHit(&panel, zRect(0, 0, 10, 10), 7, button, FALSE);
    EXPECT_EQ(xToolbarButton::GetActiveButton(), button);
    delete button;
    EXPECT_EQ(xToolbarButton::GetActiveButton(), nullptr);
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitObj(), nullptr);
}

// Placement: the rectangle's size becomes both sizes, except with 0x2000000 (sizes kept) and
// 0x1000000 (narrowed by the side inset); the popup part by kind.
TEST(ToolbarButton, SetRectStoresSizesByTheStyleRules)
{
    xBtnInfo info = Info(100);
    xToolbarButton plain(&info, 0);
    plain.SetRect(10, 20, 40, 22);
    EXPECT_EQ(plain.GetButtonRect(), zRect(10, 20, 50, 42));
    EXPECT_EQ(plain.GetSize(), zSize(40, 22));
    EXPECT_EQ(plain.GetContentSize(), zSize(40, 22));

    xToolbarButton kept(&info, 0x2000000);
    kept.SetButtonSize(30, 20);
    kept.SetRect(0, 0, 60, 24);
    EXPECT_EQ(kept.GetButtonRect(), zRect(0, 0, 60, 24));
    EXPECT_EQ(kept.GetSize(), zSize(30, 20));
    EXPECT_EQ(kept.GetInsideRect(), zRect(15, 2, 45, 22));

    xToolbarButton square(&info, 0x1000000);
    square.SetButtonSize(30, 20);
    square.SetRect(0, 0, 60, 24);
    EXPECT_EQ(square.GetButtonRect(), zRect(3, 0, 57, 24));
    EXPECT_EQ(square.GetSize(), zSize(30, 20));

    RECT r{5, 5, 25, 27};
    plain.SetRect(&r);
    EXPECT_EQ(plain.GetButtonRect(), zRect(5, 5, 25, 27));
    // Measuring replaces the placed size by the measured one.
    EXPECT_EQ(plain.CalcButtonSize(panel_normal), zSize(xVisualManager::GetInstance()->GetMetrics(5, 0) +
                                                          xVisualManager::GetInstance()->GetMetrics(15, 0) * 3 / 2,
                                                      xVisualManager::GetInstance()->GetMetrics(14, 0) + zPixel(4)));

    xToolbarButton small(&info, 0x40);
    small.SetRect(0, 0, 40, 22);
    EXPECT_EQ(small.GetPopupArea(), zRect(28, 0, 40, 22));
    xToolbarButton large(&info, 0x42);
    large.SetRect(0, 0, 40, 72);
    EXPECT_EQ(large.GetPopupArea(), zRect(0, 30, 40, 72));
    xToolbarButton whole(&info, 0x40040);
    whole.SetRect(0, 0, 40, 22);
    EXPECT_EQ(whole.GetPopupArea(), zRect(0, 0, 40, 22));

    xToolbarButton mother(&info, 0x802), child(&info, 0);
    mother.SetRect(0, 0, 40, 72);
    child.SetRect(40, 0, 30, 22);
    mother.SetOnwerRect(200);
    child.SetOnwerRect(200);
    EXPECT_EQ(mother.GetOwnerRight(), 200);
    EXPECT_EQ(child.GetOwnerRight(), 70);
}

// The text colour by the disabled bit of the button's look.
TEST(ToolbarButton, TextColourFollowsTheDisabledBitOfTheLook)
{
    xVisualManager* manager = xVisualManager::GetInstance();
    xBtnInfo info = Info(100);
    const struct
    {
        DWORD flags;
        int alternate;
        COLORREF xVisualManager::*colour;
    } rows[] = {
        {0x0, 0, &xVisualManager::clrText},           {0x0, 1, &xVisualManager::clrTextAlt},
        {0x4, 0, &xVisualManager::clrTextDisabled},   {0x4, 1, &xVisualManager::clrTextDisabled},
        {0x44, 0, &xVisualManager::clrText},          {0x80040, 1, &xVisualManager::clrTextDisabled},
        {0x80000, 0, &xVisualManager::clrText},
    };
    for (const auto& row : rows)
    {
        xToolbarButton button(&info, row.flags);
        EXPECT_EQ(manager->GetToolbarButtonTextColor(&button, row.alternate), manager->*row.colour)
            << std::hex << row.flags;
    }
    EXPECT_EQ(manager->GetToolbarButtonTextColor(nullptr, 0), manager->clrText);
}

namespace
{
// A panel whose every move hits its one button with code 7.
class ButtonPanel : public uitest::RecordingPanel
{
public:
    BOOL OnMouseMove(UINT, CPoint) override
    {
        m_hit_manager.OnHit(this, button.GetButtonRect(), 7, &button, FALSE);
        return TRUE;
    }
    xToolbarButton button;
};

class DoubleClickWnd : public xPanelWnd
{
public:
    using xPanelWnd::xPanelWnd;
    void OnToolButtonDbClicked(UINT id) override { ids.push_back(id); }
    std::vector<UINT> ids;
};
} // namespace

// A double click on the highlighted button reaches the window's handler with the button's
// command id, not the panel's double click.
TEST(ToolbarButton, ADoubleClickOnTheHighlightedButtonReachesTheWindow)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    xBtnInfo info = Info(4321);
    ButtonPanel panel;
    panel.button = xToolbarButton(&info, 0);
    panel.button.SetRect(0, 0, 40, 22);
    DoubleClickWnd wnd(&panel);
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60),
                             &host, 1));
    panel.SetRect(zRect(0, 0, 100, 60));
    panel.SetDockSite(&wnd);
    session.PumpUntilIdle();
    xPanelWnd::m_pActive = nullptr;
    session.MoveTo(wnd.GetSafeHwnd(), POINT{5, 5}); // takes the mouse
    session.DoubleClick(wnd.GetSafeHwnd(), POINT{10, 10});
    ASSERT_EQ(wnd.ids.size(), 1u);
    EXPECT_EQ(wnd.ids[0], 4321u);
    EXPECT_EQ(panel.Count("dblclk"), 0);
    xBaseControlPanel::m_hit_manager.Clear(FALSE);
    wnd.DestroyWindow();
    host.DestroyWindow();
}

// The toolbar look paints the state's fill and frame a pixel in from both sides, rounded in the
// rounded look of the default style: the hot button is filled and framed, a plain one and a
// button outside the clip leave the surface alone, and the expanded mother stops 2 pixels short
// of its bottom.
TEST(ToolbarButton, TheToolbarLookPaintsTheStatesFillAndFrame)
{
    xVisualManager* manager = xVisualManager::GetInstance();
    const COLORREF border = manager->clrHotFrame, fill = manager->clrHotBack;
    auto argb = [](COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };

    testsupport::DibSurface surface(60, 40);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    xBtnInfo info = Info(100);
    xToolbarButton hot(&info, 0), plain(&info, 0), mother(&info, 0x1802);
    hot.SetRect(2, 2, 20, 22);
    plain.SetRect(30, 2, 20, 22);
    plain.DrawButton(&dc, nullptr, 0);
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0), 0);
    RECT away{40, 30, 60, 40};
    hot.DrawButton(&dc, &away, 0x10);
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0), 0);
    hot.DrawButton(&dc, nullptr, 0x10);
    EXPECT_EQ(surface.Pixel(12, 2), argb(border));
    EXPECT_EQ(surface.Pixel(3, 12), argb(border));
    EXPECT_EQ(surface.Count(0xFFFFFFFF, 2, 2, 3, 24), 22); // the pixel lost on the left
    EXPECT_EQ(surface.Pixel(10, 10), argb(fill));
    // Inside the frame, all but the anti-aliased corners.
    EXPECT_GE(surface.Count(argb(fill), 4, 3, 21, 23), 17 * 20 - 8);
    mother.SetRect(30, 2, 20, 30);
    mother.DrawButton(&dc, nullptr, 0x20);
    EXPECT_NE(surface.Pixel(40, 28), 0xFFFFFFFFu);
    EXPECT_EQ(surface.Pixel(40, 30), 0xFFFFFFFFu);
    surface.SavePng(testsupport::OutputDir() + "/toolbarbutton_states.png");
    dc.Detach();
}

// ---------------------------------------------------------------- measuring and painting

namespace
{
// The lengths the measuring rules use, read from the visual manager and the interface font, so
// that the expectations hold at any screen width, resolution and set of fonts.
struct Metrics
{
    xVisualManager* vm = xVisualManager::GetInstance();
    int p = vm->GetMetrics(15, 0);
    int arrow = vm->GetMetrics(5, 0);
    int small = vm->GetMetrics(14, 0);
    int smallCompact = vm->GetMetrics(14, 1);
    int large = vm->GetMetrics(11, 0);
    int column = vm->GetMetrics(10, 0);
    int line = zPixel(13);
    int image = std::max(16, (int)zPixel(16));
    zSize Text(const WCHAR* text, int twoLines = FALSE) const { return xVisualManager::CalcTextSize(text, twoLines, line); }
};

// A description with a small and a large image id (-1: none).
xBtnInfo ImageInfo(UINT id, int smallImage, int largeImage, const char16_t* tip = u"Caption", const char16_t* shortText = u"Short")
{
    xBtnInfo info = Info(id, tip, shortText);
    info.m_nSmallImage = smallImage;
    info.m_nLargeImage = largeImage;
    return info;
}

// An icon set of solid cells: image 0 pure red, image 1 pure blue.
class SolidSet : public xBaseImage
{
public:
    SolidSet() : xBaseImage(0, 0) {}
    xBitmap* GetBitmap() override
    {
        if (m_pBitmap) return m_pBitmap;
        const int pitch = 19;
        auto* source = new Gdiplus::Bitmap(pitch * 2, pitch, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(source);
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0)), blue(Gdiplus::Color(255, 0, 0, 255));
        g.FillRectangle(&red, 2, 2, 16, 16);
        g.FillRectangle(&blue, pitch + 2, 2, 16, 16);
        m_pBitmap = new xBitmap(source, zSize(pitch, pitch), FALSE, FALSE);
        return m_pBitmap;
    }
};

// The solid set registered for one test; the image list is emptied after it.
class ScopedSolidSet
{
public:
    ScopedSolidSet() { index = xBtnInfoList::AddImage(new SolidSet); }
    ~ScopedSolidSet() { xBtnInfoList::m_images.RemoveAllImages(); }
    Z_NO_COPY(ScopedSolidSet);
    int Id(int image) const { return (index << 16) | image; }
    int index = -1;
};

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Pixels within the rectangle near the colour.
int CountNear(const testsupport::DibSurface& s, DWORD colour, const zRect& r)
{
    int n = 0;
    for (int y = std::max(0, (int)r.top); y < std::min(s.height(), (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(s.width(), (int)r.right); ++x)
            if (testsupport::NearColor(s.Pixel(x, y), colour, 8)) ++n;
    return n;
}

// Pixels within the rectangle that differ from the colour by more than a small tolerance.
int CountNotIn(const testsupport::DibSurface& s, DWORD colour, const zRect& r)
{
    int n = 0;
    for (int y = std::max(0, (int)r.top); y < std::min(s.height(), (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(s.width(), (int)r.right); ++x)
            if (!testsupport::NearColor(s.Pixel(x, y), colour, 8)) ++n;
    return n;
}

// A button of a popup kind, for the menu's submenu room.
class PopupKind : public xToolbarButton
{
public:
    using xToolbarButton::xToolbarButton;
    int isKindOf(const WCHAR* name) const override
    {
        return zObject::IsSameName(name, u"xToolbarPopupButton") || xToolbarButton::isKindOf(name);
    }
};
} // namespace

// The sizes of each kind: image only, text only, image and text, the popup part, compact mode,
// large buttons (one and two text lines), menu items with and without an accelerator, the
// popup kind's submenu room, separators, minimum sizes, the extra square and the extra width.
TEST(ToolbarButtonLayout, SizesFollowTheKindOfButton)
{
    const Metrics m;
    xBtnInfo image = ImageInfo(100, 0, 0, u"Find text"), bare = ImageInfo(101, -1, -1, u"Find text");
    xBtnInfo twoLines = ImageInfo(102, 0, 0, u"Find\\all matches");
    const zSize text = m.Text(u"Find text");
    const struct
    {
        const char* what;
        xBtnInfo* info;
        DWORD style;
        panel_mode mode;
        zSize expected;
    } rows[] = {
        {"image only", &image, 0, panel_normal, zSize(m.arrow + m.p * 3 / 2, m.small + zPixel(4))},
        {"no image id, no text", &bare, 0, panel_normal, zSize(m.arrow + m.p * 3 / 2, m.small + zPixel(4))},
        {"text only", &bare, 0x80, panel_normal,
         zSize(zPixel(2) + text.cx + zPixel(2) + m.p * 3 / 2, std::max(m.small, (int)text.cy) + zPixel(4))},
        {"image and text", &image, 0x80, panel_normal,
         zSize(m.arrow + zPixel(2) + text.cx + zPixel(2) + m.p * 3 / 2, std::max(m.small, (int)text.cy) + zPixel(4))},
        {"image and popup part", &image, 0x40, panel_normal, zSize(m.arrow + m.arrow + m.p + zPixel(2), m.small + zPixel(4))},
        {"text and popup part", &bare, 0xC0, panel_normal,
         zSize(zPixel(2) + text.cx + zPixel(6) + m.arrow + m.p + zPixel(2), std::max(m.small, (int)text.cy) + zPixel(4))},
        {"compact image only", &image, 0, panel_compact, zSize(m.arrow + m.p, m.smallCompact + zPixel(4))},
        {"compact with text", &image, 0x80, panel_compact,
         zSize(m.arrow + zPixel(2) + text.cx + zPixel(2) + m.p * 3 / 2, std::max(m.smallCompact, (int)text.cy) + zPixel(4))},
        {"large image", &image, 0x2, panel_normal, zSize(zPixel(32) + m.p, m.large)},
        {"large, two lines", &twoLines, 0x82, panel_normal,
         zSize(std::max(zPixel(32) + zPixel(2), (int)m.Text(u"Find\\all matches", TRUE).cx) + m.p, m.large)},
        {"menu item", &image, 0, panel_menu,
         zSize(std::max(m.column + (int)m.Text(u"Short").cx + zPixel(20), zPixel(50)), zPixel(22))},
    };
    for (const auto& row : rows)
    {
        xToolbarButton button(row.info, row.style);
        EXPECT_EQ(button.CalcButtonSize(row.mode), row.expected) << row.what;
        EXPECT_EQ(button.GetSize(), row.expected) << row.what;
        EXPECT_EQ(button.GetPanelMode(), row.mode) << row.what;
    }
    // The large image is twice the small one; at 96 dpi a small image-only button is 12 + 3p/2
    // by 18 + 4 (19 by 22 with the narrowest margin).
    EXPECT_EQ(xToolbarButton(&image, 0x2).GetImageSize(), zSize(zPixel(32), zPixel(32)));
    if (zPixel(100) == 100 && m.p == 5)
    {
        EXPECT_EQ(xToolbarButton(&image, 0).CalcButtonSize(panel_normal), zSize(19, 22));
    }

    // Menu items: the accelerator after a gap, the submenu arrow's room, the minimum width.
    xToolbarButton plainItem(&image, 0);
    PopupKind popup(&image, 0);
    const zSize item = plainItem.CalcButtonSize(panel_menu);
    EXPECT_EQ(popup.CalcButtonSize(panel_menu).cx, item.cx + zPixel(40));
    xBtnInfo keyed = ImageInfo(103, 0, 0, u"Find text", u"Find");
    keyed.m_extra = u"Ctrl+F";
    xToolbarButton withKey(&keyed, 0);
    EXPECT_EQ(withKey.CalcButtonSize(panel_menu).cx,
              std::max(m.column + m.Text(u"Find").cx + zPixel(20) + m.Text(u"Ctrl+F").cx + zPixel(20), (int)zPixel(50)));
    xBtnInfo tiny = ImageInfo(104, 0, 0, u"", u"");
    EXPECT_EQ(xToolbarButton(&tiny, 0).CalcButtonSize(panel_menu), zSize(std::max(m.column + zPixel(20), zPixel(50)), zPixel(22)));

    // Separators: at least the menu width in a menu; 4 square elsewhere, the stored size kept.
    xToolbarButton separator(nullptr, 0x1);
    EXPECT_EQ(separator.CalcButtonSize(panel_menu), zSize(zPixel(50), zPixel(4)));
    separator.SetButtonSize(7, 9);
    EXPECT_EQ(separator.CalcButtonSize(panel_normal), zSize(zPixel(4), zPixel(4)));
    EXPECT_EQ(separator.GetSize(), zSize(7, 9));

    // Minimum sizes, then the extra square as high as the button with its insets, then the
    // extra width.
    xToolbarButton minimum(&image, 0, 60, 30);
    EXPECT_EQ(minimum.CalcButtonSize(panel_normal), zSize(std::max(zPixel(60), m.arrow + m.p * 3 / 2), std::max(zPixel(30), m.small + zPixel(4))));
    xToolbarButton square(&image, 0x1000000);
    const zSize plain = xToolbarButton(&image, 0).CalcButtonSize(panel_normal);
    const int high = plain.cy + 2 * zPixel(2);
    EXPECT_EQ(square.CalcButtonSize(panel_normal), zSize(plain.cx + high + 2 * zPixel(3), high));
    EXPECT_EQ(square.GetContentSize(), plain);
    xToolbarButton extra(&image, 0);
    extra.SetExtraCx(9);
    EXPECT_EQ(extra.CalcButtonSize(panel_normal), zSize(plain.cx + 9, plain.cy));
    EXPECT_EQ(extra.GetContentSize(), plain);
    // Without a description a button measures as an empty button of its kind.
    xToolbarButton none(nullptr, 0);
    EXPECT_EQ(none.CalcButtonSize(panel_normal), zSize(m.p * 3 / 2, m.small + zPixel(4)));
}

// Where the image stands: centred in a small button, after the margin with text, centred left of
// the popup part, in the image row of a large button, after the margin in a menu; a button with
// text and no image id keeps no image column. With 0x2000000 the content is centred.
TEST(ToolbarButtonLayout, TheImageStandsWhereTheKindPutsIt)
{
    const Metrics m;
    xBtnInfo image = ImageInfo(100, 0, 0), bare = ImageInfo(101, -1, -1);
    const int s = m.image, L = zPixel(32);
    const struct
    {
        const char* what;
        xBtnInfo* info;
        DWORD style;
        panel_mode mode;
        zRect place;
        zRect expected;
    } rows[] = {
        {"small", &image, 0, panel_normal, zRect(10, 20, 40, 42), zRect(10 + (30 - s) / 2 + 1, 20 + (22 - s) / 2, 0, 0)},
        {"with text", &image, 0x80, panel_normal, zRect(10, 20, 90, 42), zRect(10 + m.p / 2 + 1, 20 + (22 - s) / 2, 0, 0)},
        {"popup part", &image, 0x40, panel_normal, zRect(0, 0, 40, 22), zRect((40 - m.arrow - s) / 2 + 1, (22 - s) / 2, 0, 0)},
        {"menu", &image, 0, panel_menu, zRect(0, 0, 120, 22), zRect(m.p / 2 + 1, (22 - s) / 2, 0, 0)},
        {"text, no image", &bare, 0x80, panel_normal, zRect(5, 5, 60, 27), zRect(5, 5, 0, 0)},
    };
    for (const auto& row : rows)
    {
        xToolbarButton button(row.info, row.style);
        button.CalcButtonSize(row.mode);
        button.SetRect(row.place.left, row.place.top, row.place.Width(), row.place.Height());
        zRect expected = row.expected;
        expected.SetSize(s, s);
        EXPECT_EQ(button.GetImageRect(), expected) << row.what;
    }
    xToolbarButton large(&image, 0x2);
    large.CalcButtonSize(panel_normal);
    large.SetRect(0, 0, 50, m.large);
    EXPECT_EQ(large.GetImageRect(), zRect((50 - L) / 2 + 1, (m.vm->GetMetrics(13, 0) - L) / 2, (50 - L) / 2 + 1 + L,
                                          (m.vm->GetMetrics(13, 0) - L) / 2 + L));
    // A rectangle lower than the image: the image is centred vertically instead.
    xToolbarButton low(&image, 0x2);
    low.SetRect(0, 0, 50, 20);
    EXPECT_EQ(low.GetImageRect().top, (20 - L) / 2);
    // Sizes kept with 0x2000000: the content, and so the image, centred in a wider rectangle.
    xToolbarButton kept(&image, 0x2000000);
    kept.CalcButtonSize(panel_normal);
    const zSize content = kept.GetContentSize();
    kept.SetRect(0, 0, content.cx + 40, content.cy);
    EXPECT_EQ(kept.GetInsideRect(), zRect(20, 0, 20 + content.cx, content.cy));
    EXPECT_EQ(kept.GetImageRect().left, 20 + (content.cx - s) / 2 + 1);
    EXPECT_TRUE(xToolbarButton(&image, 0x80).IsHasImageArea());
    EXPECT_FALSE(xToolbarButton(&bare, 0x80).IsHasImageArea());
    EXPECT_TRUE(xToolbarButton(&bare, 0).IsHasImageArea());
    EXPECT_FALSE(xToolbarButton(nullptr, 0).IsHasImageArea());
}

// Painting on an off-screen surface: the image drawn at its place, greyed when disabled; the
// checked fill around it; the text in the text colour right of the image; a large button's two
// lines; the drop arrow in the popup part; a menu item's accelerator only in menu mode.
TEST(ToolbarButtonPainting, ImageTextStatesAndArrowsArePainted)
{
    ScopedSolidSet set;
    ASSERT_GE(set.index, 0);
    const Metrics m;
    xVisualManager* vm = m.vm;
    const DWORD back = 0xFFFFFFFF, red = 0xFFFF0000;
    testsupport::DibSurface surface(400, 200);
    surface.Fill(back);
    CDC dc;
    dc.Attach(surface.dc());

    // The image: red at its place, nothing of it outside.
    xBtnInfo info = ImageInfo(100, set.Id(0), -1, u"Replace all");
    xToolbarButton plain(&info, 0);
    plain.CalcButtonSize(panel_normal);
    plain.SetRect(0, 0, plain.GetSize().cx, plain.GetSize().cy);
    plain.DrawButton(&dc, nullptr, 0);
    const zRect image = plain.GetImageRect();
    EXPECT_EQ(CountNear(surface, red, image), image.Width() * image.Height());
    EXPECT_EQ(CountNear(surface, red, zRect(0, 0, 400, 200)), image.Width() * image.Height());

    // Disabled: a grey rendering at the same place, no red.
    xToolbarButton disabled(&info, 0x4);
    disabled.CalcButtonSize(panel_normal);
    disabled.SetRect(40, 0, disabled.GetSize().cx, disabled.GetSize().cy);
    disabled.DrawButton(&dc, nullptr, 0);
    const zRect grey = disabled.GetImageRect();
    EXPECT_EQ(CountNear(surface, red, grey), 0);
    const DWORD middle = surface.Pixel(grey.left + grey.Width() / 2, grey.top + grey.Height() / 2);
    EXPECT_NE(middle, back);
    const int r = (middle >> 16) & 0xFF, g = (middle >> 8) & 0xFF, b = middle & 0xFF;
    EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 40) << std::hex << middle;

    // Checked: the checked fill around the image, framed.
    const COLORREF border = vm->clrCheckedFrame, fill = vm->clrCheckedBack;
    xToolbarButton checked(&info, 0x8);
    checked.CalcButtonSize(panel_normal);
    checked.SetRect(80, 0, checked.GetSize().cx, checked.GetSize().cy);
    checked.DrawButton(&dc, nullptr, 0);
    EXPECT_EQ(surface.Pixel(86, 0), Argb(border));
    EXPECT_EQ(surface.Pixel(86, 1), Argb(fill));
    EXPECT_EQ(surface.Pixel(80, 5), back); // a pixel in from the left
    const zRect shown = checked.GetImageRect();
    EXPECT_EQ(CountNear(surface, red, shown), shown.Width() * shown.Height());

    // Image and text: the text's pixels lie right of the image, within the measured width.
    xToolbarButton texted(&info, 0x80);
    const zSize size = texted.CalcButtonSize(panel_normal);
    texted.SetRect(0, 40, size.cx, size.cy);
    texted.DrawButton(&dc, nullptr, 0);
    const zRect icon = texted.GetImageRect();
    const int textLeft = icon.right + m.p / 2;
    EXPECT_GT(CountNotIn(surface, back, zRect(textLeft, 40, size.cx, 40 + size.cy)), 10);
    EXPECT_EQ(CountNotIn(surface, back, zRect(size.cx, 40, 400, 40 + size.cy)), 0);
    // A hidden text is not drawn.
    xToolbarButton hidden(&info, 0x80);
    hidden.SetHideText(TRUE);
    hidden.CalcButtonSize(panel_normal);
    hidden.SetRect(200, 40, size.cx, size.cy);
    hidden.DrawButton(&dc, nullptr, 0);
    EXPECT_EQ(CountNotIn(surface, back, zRect(200 + textLeft, 40, 200 + size.cx, 40 + size.cy)), 0);

    // A disabled text takes the disabled colour.
    xBtnInfo words = ImageInfo(101, -1, -1, u"Replace all");
    xToolbarButton greyText(&words, 0x84);
    const zSize gs = greyText.CalcButtonSize(panel_normal);
    greyText.SetRect(0, 70, gs.cx, gs.cy);
    greyText.DrawButton(&dc, nullptr, 0);
    EXPECT_GT(CountNear(surface, Argb(vm->clrTextDisabled), zRect(0, 70, gs.cx, 70 + gs.cy)), 0);
    EXPECT_EQ(CountNear(surface, Argb(vm->clrText), zRect(0, 70, gs.cx, 70 + gs.cy)), 0);

    // The drop arrow lies in the popup part.
    xToolbarButton split(&info, 0x40);
    const zSize ss = split.CalcButtonSize(panel_normal);
    split.SetRect(300, 0, ss.cx, ss.cy);
    split.DrawButton(&dc, nullptr, 0);
    const zRect part = split.GetPopupArea();
    EXPECT_EQ(surface.Count(Argb(vm->clrGlyph), part.left, part.top, part.right, part.bottom) > 0, true);

    // A large button: the parts before and after the backslash on two lines under the image.
    xBtnInfo two = ImageInfo(102, -1, -1, u"Find\\all");
    xToolbarButton large(&two, 0x82);
    const zSize ls = large.CalcButtonSize(panel_normal);
    large.SetRect(0, 100, ls.cx, ls.cy);
    large.DrawButton(&dc, nullptr, 0);
    const int firstTop = 100 + vm->GetMetrics(12, 0);
    EXPECT_GT(CountNotIn(surface, back, zRect(0, firstTop, ls.cx, firstTop + m.line)), 4);
    EXPECT_GT(CountNotIn(surface, back, zRect(0, firstTop + m.line, ls.cx, firstTop + 2 * m.line)), 4);

    dc.Detach();
    surface.SavePng(testsupport::OutputDir() + "/toolbarbutton_content.png");
}

// A menu item: the accelerator at the right in menu mode only and not with 0x2000; a checked item
// without image gets a check mark, with an image the image frame.
TEST(ToolbarButtonPainting, MenuItemsDrawTheirAcceleratorAndCheckMark)
{
    ScopedSolidSet set;
    const Metrics m;
    const DWORD back = 0xFFFFFFFF;
    xBtnInfo info = ImageInfo(100, -1, -1, u"Find", u"Find");
    info.m_extra = u"Ctrl+F";
    auto paint = [&](DWORD style, panel_mode mode, testsupport::DibSurface& s) {
        s.Fill(back);
        CDC dc;
        dc.Attach(s.dc());
        xToolbarButton item(&info, style);
        item.CalcButtonSize(mode);
        item.SetRect(0, 0, 200, zPixel(22));
        item.DrawButton(&dc, nullptr, 0);
        dc.Detach();
        return item.GetImageRect();
    };
    testsupport::DibSurface menu(200, zPixel(22)), quiet(200, zPixel(22)), bar(200, zPixel(22));
    paint(0, panel_menu, menu);
    paint(0x2000, panel_menu, quiet);
    paint(0x80, panel_normal, bar);
    const zSize accel = xVisualManager::CalcTextSize(u"Ctrl+F", FALSE, m.line);
    const zRect right(200 - zPixel(18) - accel.cx, 0, 200 - zPixel(18), zPixel(22));
    EXPECT_GT(CountNotIn(menu, back, right), 4);
    EXPECT_EQ(CountNotIn(quiet, back, right), 0);
    EXPECT_GT(CountNotIn(quiet, back, zRect(0, 0, 100, zPixel(22))), 4); // the caption still shows
    EXPECT_EQ(CountNotIn(bar, back, zRect(150, 0, 200, zPixel(22))), 0);

    testsupport::DibSurface tick(200, zPixel(22));
    const zRect box = paint(0x8, panel_menu, tick);
    EXPECT_GT(tick.Count(Argb(m.vm->clrGlyph), box.left, box.top, box.right, box.bottom), 4);
    // The mark is the compact check box of the list box: the item unchecked with that box drawn
    // over its image rectangle gives the same pixels.
    testsupport::DibSurface expected(200, zPixel(22));
    paint(0, panel_menu, expected);
    {
        CDC dc;
        dc.Attach(expected.dc());
        m.vm->DrawCheckBox(&dc, box, 0x8, 1);
        dc.Detach();
    }
    int differ = 0;
    for (int y = 0; y < tick.height(); ++y)
        for (int x = 0; x < tick.width(); ++x)
            if (tick.Pixel(x, y) != expected.Pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(tick.Count(Argb(m.vm->clrCtrlBack), box.left, box.top, box.right, box.bottom), 4) << "the box's inside";

    info.m_nSmallImage = set.Id(1);
    testsupport::DibSurface framed(200, zPixel(22));
    const zRect img = paint(0x8, panel_menu, framed);
    EXPECT_EQ(CountNear(framed, 0xFF0000FF, img), img.Width() * img.Height());
    EXPECT_EQ(framed.Pixel(img.left - zPixel(2), img.top - zPixel(2)), Argb(m.vm->clrMenuBorder));
}

// A backslash splits a large button's caption into two lines, each centred: the same pixels as
// the part before it drawn alone, with the part after it drawn alone one line lower. A small
// button draws the caption on one line without the backslash: the same pixels as the joined
// caption.
TEST(ToolbarButtonPainting, ABackslashSplitsALargeCaptionIntoTwoCentredLinesAndVanishesFromASmallOne)
{
    const Metrics m;
    const DWORD back = 0xFFFFFFFF;
    xBtnInfo split = ImageInfo(100, -1, -1, u"A\\B"), first = ImageInfo(101, -1, -1, u"A"),
             second = ImageInfo(102, -1, -1, u"B"), joined = ImageInfo(103, -1, -1, u"AB");
    const int w = zPixel(60), h = m.large + m.line;
    auto paint = [&](testsupport::DibSurface& s, const std::vector<std::pair<xBtnInfo*, int>>& buttons, DWORD style) {
        CDC dc;
        dc.Attach(s.dc());
        for (const auto& [info, dy] : buttons)
        {
            xToolbarButton button(info, style);
            button.CalcButtonSize(panel_normal);
            button.SetRect(0, dy, w, (style & 0x2) ? m.large : zPixel(22));
            button.DrawButton(&dc, nullptr, 0);
        }
        dc.Detach();
    };
    auto same = [](const testsupport::DibSurface& a, const testsupport::DibSurface& b) {
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) ++differ;
        return differ;
    };
    // The ink's columns in a band of rows.
    auto columns = [&](const testsupport::DibSurface& s, int top, int bottom) {
        int left = w, right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < w; ++x)
                if (!testsupport::NearColor(s.Pixel(x, y), back, 24)) left = std::min(left, x), right = std::max(right, x + 1);
        return std::make_pair(left, right);
    };

    testsupport::DibSurface large(w, h), lines(w, h);
    large.Fill(back);
    lines.Fill(back);
    paint(large, {{&split, 0}}, 0x82);
    paint(lines, {{&first, 0}, {&second, m.line}}, 0x82);
    EXPECT_EQ(same(large, lines), 0) << "the two parts, the second a line lower";
    ASSERT_GT(large.CountNot(back), 8);
    // Each line's ink is centred in the button; the second lies below the first.
    const int top = m.vm->GetMetrics(12, 0);
    testsupport::DibSurface a(w, h), b(w, h);
    a.Fill(back);
    b.Fill(back);
    paint(a, {{&first, 0}}, 0x82);
    paint(b, {{&second, m.line}}, 0x82);
    for (const testsupport::DibSurface* line : {&a, &b})
    {
        const auto [left, right] = columns(*line, 0, h);
        ASSERT_LT(left, right);
        EXPECT_LE(std::abs((left + right) - w), 2 + 1) << left << ".." << right;
    }
    int aBottom = -1, bTop = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (!testsupport::NearColor(a.Pixel(x, y), back, 24)) aBottom = std::max(aBottom, y);
            if (!testsupport::NearColor(b.Pixel(x, y), back, 24)) bTop = std::min(bTop, y);
        }
    EXPECT_GE(aBottom, top - zPixel(5));
    EXPECT_LT(aBottom, bTop) << "two lines, not one";
    large.SavePng(testsupport::OutputDir() + "/toolbarbutton_two_lines.png");

    testsupport::DibSurface small(w, zPixel(22)), together(w, zPixel(22));
    small.Fill(back);
    together.Fill(back);
    paint(small, {{&split, 0}}, 0x80);
    paint(together, {{&joined, 0}}, 0x80);
    ASSERT_GT(small.CountNot(back), 8);
    EXPECT_EQ(same(small, together), 0) << "one line, the backslash left out";
}
