// The colour buttons: the link with a transparency field (none disables it, a visible colour
// never stays fully transparent), which setters report to the dialog, the panel's entries for
// both buttons, the panel opened from the keyboard and on the press, the compact button's size,
// values of its own for none and the effect, the automatic swatch, the colour combo, the hot and
// pressed faces, and the faces kept as pictures.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "document/core/escolorset.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtransbutton.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xcolorpages.h"
#include "ui/tests/uifixture.h"
#include "platform/user/include/winsyscolorchange.h"
#include "winsyscolortable.h"
#include "platform/user/include/uxtheme.h"

namespace
{
constexpr UINT kColourTemplate = 933;
constexpr int kColourField = 100;
constexpr int kColourButton = 101;
constexpr int kColourButtonEx = 102;
constexpr UINT kColourNotify = 56;
#include "ui/tests/xcolorbutton_test.dlg.h"

// The protected painters, reachable.
class OpenButton : public xColorButton
{
public:
    using xColorButton::OnDrawColor;
    using xColorButton::SetColor;
};

class OpenButtonEx : public xColorButtonEx
{
public:
    void ForceState(DWORD state) { m_dwState = state; }
    void ShowText(int on) { m_bShowText = on; }
    // What the caption was asked to draw: its rectangle and the text colour then.
    void DrawTextW(CDC* dc, RECT* rect) override
    {
        captions.push_back({*rect, ::GetTextColor(dc->GetSafeHdc())});
    }
    std::vector<std::pair<RECT, COLORREF>> captions;
};

class ColourHost : public xDialog
{
public:
    ColourHost() : xDialog(kColourTemplate, nullptr)
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kColourTemplate), &kColourDialog, sizeof kColourDialog}};
        PlatformRegisterResources(nullptr, kResources, 1);
        Create(kColourTemplate);
        field.SubclassDlgItem(kColourField, this);
        button.SubclassDlgItem(kColourButton, this);
        compact.SubclassDlgItem(kColourButtonEx, this);
        ShowWindow(SW_SHOW);
    }
    ~ColourHost() override
    {
        if (m_hWnd) DestroyWindow();
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        reports.push_back({id, value});
        return TRUE;
    }
    xTransButton field;
    OpenButton button;
    OpenButtonEx compact;
    std::vector<std::pair<UINT, long>> reports;
};

void Entry(ui::Session& session, CWnd& button, WPARAM entry, DWORD colour)
{
    ::PostMessageW(button.GetSafeHwnd(), WM_XCOLOR_PANEL, entry, (LPARAM)colour);
    session.PumpUntilIdle();
}
} // namespace

TEST(ColourPickerButton, NoneDisablesTheTransparencyFieldAndAVisibleColourNeverStaysTransparent)
{
    ui::Session session;
    ColourHost host;
    host.field.SetColorButton(&host.button);
    host.button.EnableNoneButton(1, u"none");
    host.button.SetNotifyProtocol(kColourNotify);
    host.button.InitColor(0x80FF0000);
    EXPECT_TRUE(host.field.IsWindowEnabled());
    EXPECT_EQ(host.field.GetValue(), 0x80);

    Entry(session, host.button, 7, 0);
    EXPECT_EQ(host.button.GetColor(), 0u);
    EXPECT_FALSE(host.field.IsWindowEnabled()) << "no colour, no transparency";

    // The field at 0 would hide the colour chosen next: it is put at 255 and enabled.
    host.field.SetValue(0, FALSE);
    Entry(session, host.button, 10, 0xFF00FF00);
    EXPECT_EQ(host.field.GetValue(), 255);
    EXPECT_TRUE(host.field.IsWindowEnabled());
    EXPECT_EQ(host.button.GetColor(), 0xFF00FF00u);
    ASSERT_FALSE(host.reports.empty());
    EXPECT_EQ(host.reports.back(), std::make_pair(kColourNotify, (long)0xFF00FF00));

    // An empty button holds no colour whatever was stored.
    host.button.SetEmpty();
    EXPECT_EQ(host.button.GetColor(), 0u);
}

TEST(ColourPickerButton, OnlyAChoiceReportsAndOnlyToADialogWithANotifyId)
{
    ui::Session session;
    ColourHost host;
    host.button.SetNotifyProtocol(kColourNotify);
    host.button.InitColor(0xFF112233);
    host.button.SetColor(0xFF445566);
    EXPECT_TRUE(host.reports.empty()) << "setters never report";
    Entry(session, host.button, 10, 0xFF778899);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].second, (long)0xFF778899);

    host.reports.clear();
    host.button.SetNotifyProtocol(0);
    Entry(session, host.button, 10, 0xFF000080);
    EXPECT_TRUE(host.reports.empty()) << "no notify id";
    EXPECT_EQ(host.button.GetColor(), 0xFF000080u);

    // A button whose parent is no framework dialog keeps its choice to itself.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), u"plain", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 40),
                               nullptr, 0));
    xColorButton lone;
    ASSERT_TRUE(lone.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 22), &plain, 5));
    lone.SetNotifyProtocol(kColourNotify);
    Entry(session, lone, 10, 0xFF0000FF);
    EXPECT_EQ(lone.GetColor(), 0xFF0000FFu);
    lone.DestroyWindow();
    plain.DestroyWindow();
}

// The panel's entries for both buttons: a colour, none, and the effect (the compact one only).
TEST(ColourPickerButton, ThePanelsEntriesForBothButtons)
{
    ui::Session session;
    ColourHost host;
    host.button.EnableNoneButton(1, nullptr);
    host.compact.SetNoneColor(0x00000001);
    host.compact.SetEffectColor(0x0000FFFE, 0xFF808080);
    host.compact.EnableOtherEffectButton(1, u"effect");
    const struct
    {
        WPARAM entry;
        DWORD sent;
        DWORD plain, compact; // the colour each holds after the entry
    } table[] = {
        {10, 0xFF102030, 0xFF102030, 0xFF102030},
        {7, 0x12345678, 0, 0x00000001},
        {9, 0x12345678, 0, 0x0000FFFE}, // the plain button has no effect entry
        {3, 0xFFFFFFFF, 0, 0x0000FFFE}, // anything else does nothing
    };
    for (const auto& row : table)
    {
        Entry(session, host.button, row.entry, row.sent);
        Entry(session, host.compact, row.entry, row.sent);
        EXPECT_EQ(host.button.GetColor(), row.plain) << row.entry;
        EXPECT_EQ(host.compact.GetColor(), row.compact) << row.entry;
    }
    // The effect's value draws as its colour, the none value as nothing.
    DWORD gdi = 0;
    EXPECT_TRUE(host.compact.ResolveDrawColor(0x0000FFFE, gdi));
    EXPECT_EQ(gdi, (DWORD)RGB(0x80, 0x80, 0x80));
    EXPECT_FALSE(host.compact.ResolveDrawColor(0x00000001, gdi));
    // Entries switched off: the effect alone goes; the other entry's text with it.
    host.compact.EnableOtherEffectButton(0, u"ignored");
    EXPECT_FALSE(host.compact.IsEffectEnabled());
    EXPECT_TRUE(host.compact.GetEffectText().IsEmpty());
    host.compact.EnableOtherColorButton(0, nullptr);
    EXPECT_TRUE(host.compact.GetOtherText().IsEmpty()) << "a null text removes the entry";
    host.compact.EnableOtherColorButton(1, u"More");
    EXPECT_EQ(std::u16string((const WCHAR*)host.compact.GetOtherText()), u"More");
    host.button.EnableOtherButton(nullptr, 3, 0);
    EXPECT_TRUE(host.button.GetOtherText().IsEmpty());
}

TEST(ColourPickerButton, TheCompactButtonIs23By50At96Dpi)
{
    ui::Session session;
    const CSize size = xColorButtonEx::SizeToContent();
    EXPECT_EQ(size.cy, 23);
    EXPECT_EQ(size.cx, 50);
}

// An automatic colour without its text shows the swatch over the whole face; with the text it
// keeps a square at the left. Both faces kept as a picture.
TEST(ColourPickerButton, AnAutomaticColourWithoutTextDrawsAFullWidthSwatch)
{
    ui::Session session;
    ColourHost host;
    host.button.EnableAutoButton(0, nullptr);
    host.button.InitColor(0x00000005); // a scheme colour
    const DWORD gdi = esColorSet::GetGdiColor(0x00000005) & 0xFFFFFF;
    const DWORD argb = 0xFF000000u | (GetRValue(gdi) << 16) | (GetGValue(gdi) << 8) | GetBValue(gdi);
    testsupport::DibSurface surface(120, 44);
    surface.Fill(0xFFFF00FF);
    CDC dc;
    dc.Attach(surface.dc());
    const COLORREF ink = RGB(1, 2, 3);
    host.button.OnDrawColor(&dc, zRect(2, 2, 118, 20), ink);
    host.button.EnableAutoButton(1, u"Auto");
    host.button.OnDrawColor(&dc, zRect(2, 24, 118, 42), ink);
    dc.Detach();
    // Inside its two frames the first swatch spans the width.
    EXPECT_EQ(surface.Count(argb, 4, 4, 116, 18), 112 * 14);
    // The second keeps a square of the row's height (inside the frames) and writes the text.
    EXPECT_EQ(surface.Count(argb, 4, 26, 18, 40), 14 * 14);
    EXPECT_EQ(surface.Count(argb, 20, 26, 118, 42), 0);
    EXPECT_LT(surface.Count(0xFFFF00FF, 22, 24, 118, 42), 96 * 18 - 10) << "the text is drawn";
    EXPECT_NE(argb, 0xFFFF00FFu);

    // The whole faces of both buttons with a colour, below the swatches.
    host.button.InitColor(0xFF3366CC);
    host.compact.InitColor(0xFFCC6633);
    testsupport::DibSurface picture(120, 44 + 2 * 30);
    picture.Fill(0xFFFFFFFF);
    ::BitBlt(picture.dc(), 0, 0, 120, 44, surface.dc(), 0, 0, SRCCOPY);
    int row = 0;
    for (xColorButton* b : {(xColorButton*)&host.button, (xColorButton*)&host.compact})
    {
        CRect client;
        b->GetClientRect(&client);
        testsupport::DibSurface face(client.Width(), client.Height());
        face.Fill(0xFFFF00FF);
        CDC faceDc;
        faceDc.Attach(face.dc());
        b->OnDraw(&faceDc);
        faceDc.Detach();
        EXPECT_EQ(face.Count(0xFFFF00FF, 0, 0, face.width(), face.height()), 0) << "the whole face is painted";
        const DWORD want = row == 0 ? 0xFF3366CCu : 0xFFCC6633u;
        EXPECT_GT(face.Count(want, 0, 0, face.width(), face.height()), 20) << "the colour shows, row " << row;
        ::BitBlt(picture.dc(), 0, 44 + row * 30, std::min(120, face.width()), std::min(30, face.height()), face.dc(), 0,
                 0, SRCCOPY);
        ++row;
    }
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output";
    ::mkdir(dir.c_str(), 0755);
    EXPECT_TRUE(picture.SavePng(dir + "/colour-buttons.png"));
}

TEST(ColourPickerButton, TheColourComboRemembersItsButtonAndDrawsPlaceholders)
{
    ui::Session session;
    ColourHost host;
    xColorComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(0, 0, 60, 100), &host.button, 7));
    EXPECT_EQ(combo.GetColorButton(), &host.button);
    testsupport::DibSurface surface(20, 10);
    surface.Fill(0xFFFFFFFF);
    DRAWITEMSTRUCT di{};
    di.hDC = surface.dc();
    di.rcItem = RECT{2, 2, 12, 8};
    combo.DrawItem(&di);
    EXPECT_EQ(surface.Count(0xFFFF0000, 2, 2, 12, 8), 60);
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0), 60);
    combo.DestroyWindow();
    xColorComboBox orphan;
    ASSERT_TRUE(orphan.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 60, 100), &host, 8));
    EXPECT_EQ(orphan.GetColorButton(), nullptr);
    orphan.DestroyWindow();
}

// Space and Down open the colour panel under the focused button; a standard colour picked
// there is the button's choice, reported once.
TEST(ColourPickerButton, SpaceOrDownOpensThePanelAndAPickedColourIsTheChoice)
{
    for (UINT key : {(UINT)VK_SPACE, (UINT)VK_DOWN})
    {
        ui::Session session;
        ColourHost host;
        host.button.SetNotifyProtocol(kColourNotify);
        host.button.InitColor(0xFF000000);
        ::SetFocus(host.button.GetSafeHwnd());
        session.Key(key);
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        ASSERT_NE(menu, nullptr) << key;
        auto* panel = dynamic_cast<xColorPanel*>(menu->GetPanel());
        ASSERT_NE(panel, nullptr) << key;
        xColorBox* box = panel->GetStandardBoxes().GetAt(1);
        ASSERT_NE(box, nullptr);
        const DWORD picked = box->m_dwColor;
        const HWND wnd = menu->GetSafeHwnd();
        const POINT at{(box->m_rect.left + box->m_rect.right) / 2, (box->m_rect.top + box->m_rect.bottom) / 2};
        session.MoveTo(wnd, at);
        session.Click(wnd, at);
        session.PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(wnd)) << key;
        EXPECT_EQ(host.button.GetColor(), picked) << key;
        ASSERT_EQ(host.reports.size(), 1u) << key;
        EXPECT_EQ(host.reports[0], std::make_pair(kColourNotify, (long)picked)) << key;
    }
}

namespace
{
struct MouseStep
{
    UINT message;
    WPARAM keys;
    int x, y; // from the client's right (negative x) or left
    DWORD state;
    bool held;
};

// Sends the steps to the button, each checked for the face's state and whether it holds the
// mouse; x below 0 counts from the client's right edge.
void RunMouseSteps(xColorButton& button, const MouseStep* steps, size_t count)
{
    CRect client;
    button.GetClientRect(&client);
    for (size_t i = 0; i < count; i++)
    {
        const MouseStep& s = steps[i];
        const int x = s.x < 0 ? client.right + s.x : s.x;
        button.SendMessage(s.message, s.keys, MAKELPARAM(x, s.y));
        EXPECT_EQ(button.GetState() & (xColorButton::kStateHot | xColorButton::kStatePressed), s.state) << "step " << i;
        EXPECT_EQ(::GetCapture() == button.GetSafeHwnd(), s.held) << "step " << i;
    }
}
} // namespace

// Hot while the pointer is over the face, pressed while the button is held over the arrow part
// (less a pixel at its top, right and bottom); the mouse is held only meanwhile.
TEST(ColourPickerButton, HotOverTheFaceAndPressedOverTheArrowWhileHeld)
{
    ui::Session session;
    ColourHost host;
    host.button.InitColor(0xFF3366CC);
    CRect client;
    host.button.GetClientRect(&client);
    const int mid = client.Height() / 2, arrow = -wqGetComboBoxWidth() / 2;
    const DWORD hot = xColorButton::kStateHot, pressed = xColorButton::kStatePressed;
    const MouseStep steps[] = {
        {WM_MOUSEMOVE, 0, 5, mid, hot, true},
        {WM_MOUSEMOVE, 0, 6, mid, hot, true},
        {WM_MOUSEMOVE, 0, -3 - client.Width(), mid, 0, false},
        {WM_MOUSEMOVE, MK_LBUTTON, arrow, mid, pressed, true},
        {WM_MOUSEMOVE, MK_LBUTTON, 5, mid, 0, true},
        {WM_MOUSEMOVE, MK_LBUTTON, -1, mid, 0, true},
        {WM_MOUSEMOVE, MK_LBUTTON, arrow, 0, 0, true},
        {WM_MOUSEMOVE, MK_LBUTTON, arrow, client.Height() - 1, 0, true},
        {WM_MOUSEMOVE, MK_LBUTTON, arrow, mid, pressed, true},
        {WM_LBUTTONUP, 0, -3 - client.Width(), mid, 0, false},
    };
    RunMouseSteps(host.button, steps, std::size(steps));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << "a release outside clicks nothing";

    // A press opens the panel and shows the face pressed, not hot; its release ends the press,
    // and while the panel is open the pointer changes nothing.
    host.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, mid));
    host.button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, mid));
    ASSERT_NE(xPopupMenu::GetActiveMenu(), nullptr) << "the press opens the panel";
    EXPECT_EQ(host.button.GetState() & (hot | pressed), pressed);
    host.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, mid));
    ASSERT_NE(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(host.button.GetState() & (hot | pressed), 0u);
    host.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, mid));
    EXPECT_EQ(host.button.GetState() & (hot | pressed), 0u);
    xPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);

    // A press elsewhere that only reached the button because its hot face held the mouse opens
    // nothing.
    host.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, mid));
    host.button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right + 30, mid));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(host.button.GetState() & (hot | pressed), 0u);
    EXPECT_NE(::GetCapture(), host.button.GetSafeHwnd());
}

namespace
{
constexpr UINT kStandInTemplate = 934;
#include "ui/tests/xcolorbutton_test.dlg.h"

INT_PTR CALLBACK StandInProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
    {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

// A button whose panel runs modally, as the fill buttons' does.
class ModalPanelButton : public xColorButton
{
public:
    int OnShowColorPopup() override
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kStandInTemplate), &kStandInDialog, sizeof kStandInDialog}};
        PlatformRegisterResources(nullptr, kResources, 1);
        ++opened;
        ::DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kStandInTemplate), GetSafeHwnd(), &StandInProc, 0);
        return 1;
    }
    int opened = 0;
};

POINT OnScreen(CWnd& wnd, POINT client)
{
    ::ClientToScreen(wnd.GetSafeHwnd(), &client);
    return client;
}
} // namespace

// The press opens the panel at once, pressed face and all; the popup holds the mouse, so the
// release goes to it and opens nothing more; a colour picked there ends the press.
TEST(ColourPickerButton, ThePressOpensThePanelAndItsReleaseOpensNothingMore)
{
    ui::Session session;
    ColourHost host;
    host.button.SetNotifyProtocol(kColourNotify);
    host.button.InitColor(0xFF3366CC);
    CRect client;
    host.button.GetClientRect(&client);
    const POINT at{5, client.Height() / 2};
    session.MoveTo(host.button.GetSafeHwnd(), at);
    ::PlatformInjectMouse(WM_LBUTTONDOWN, OnScreen(host.button, at), MK_LBUTTON);
    session.PumpUntilIdle();
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_NE(menu, nullptr) << "the press opened no panel";
    const HWND wnd = menu->GetSafeHwnd();
    EXPECT_EQ(::GetCapture(), wnd) << "the popup holds the mouse";
    EXPECT_EQ(host.button.GetState() & xColorButton::kStatePressed, xColorButton::kStatePressed);
    ::PlatformInjectMouse(WM_LBUTTONUP, OnScreen(host.button, at), 0);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), menu) << "the release opened another panel or closed this one";
    EXPECT_TRUE(::IsWindow(wnd));

    auto* panel = dynamic_cast<xColorPanel*>(menu->GetPanel());
    ASSERT_NE(panel, nullptr);
    xColorBox* box = panel->GetStandardBoxes().GetAt(2);
    ASSERT_NE(box, nullptr);
    const DWORD picked = box->m_dwColor;
    const POINT cell{(box->m_rect.left + box->m_rect.right) / 2, (box->m_rect.top + box->m_rect.bottom) / 2};
    session.MoveTo(wnd, cell);
    session.Click(wnd, cell);
    EXPECT_FALSE(::IsWindow(wnd));
    EXPECT_EQ(host.button.GetColor(), picked);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.button.GetState() & xColorButton::kStatePressed, 0u);
}

// A panel that runs modally inside the press: the click's release comes while it runs, the
// panel opens once, and the face is not left pressed after it.
TEST(ColourPickerButton, APanelRunningInsideThePressLeavesNoPressedFace)
{
    ui::Session session;
    ColourHost host;
    ModalPanelButton modal;
    ASSERT_TRUE(modal.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 80, 110, 102), &host, 103));
    modal.InitColor(0xFF3366CC);
    bool upInside = false;
    session.OnModal(kStandInTemplate,
                    [&](HWND)
                    {
                        upInside = ::GetAsyncKeyState(VK_LBUTTON) >= 0;
                        session.Click(IDOK);
                    });
    session.Click(modal.GetSafeHwnd(), POINT{5, 10});
    session.ExpectModalsDone();
    EXPECT_TRUE(upInside) << "the panel ran with the button still down";
    EXPECT_EQ(modal.opened, 1);
    EXPECT_EQ(modal.GetState() & (xColorButton::kStatePressed | xColorButton::kStateHot), 0u);
    modal.DestroyWindow();
}

// Up, or the focus leaving, closes the open panel; the focus shows in the state.
TEST(ColourPickerButton, UpOrLosingTheFocusClosesThePanel)
{
    for (bool byKey : {true, false})
    {
        ui::Session session;
        ColourHost host;
        host.button.InitColor(0xFF3366CC);
        ::SetFocus(host.button.GetSafeHwnd());
        EXPECT_TRUE(host.button.GetState() & xColorButton::kStateFocused);
        session.Key(VK_SPACE);
        ASSERT_NE(xPopupMenu::GetActiveMenu(), nullptr);
        if (byKey)
            session.Key(VK_UP);
        else
            ::SetFocus(host.field.GetSafeHwnd());
        session.PumpUntilIdle();
        EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << (byKey ? "up" : "focus");
        EXPECT_EQ(host.button.GetState() & xColorButton::kStateFocused, byKey ? xColorButton::kStateFocused : 0u);
    }
}

// The compact button: hot while over it, pressed while held inside, nothing held outside; the
// panel opens on the release of a press that stayed pressed.
TEST(ColourPickerButton, TheCompactButtonOpensOnTheReleaseOfAPress)
{
    ui::Session session;
    ColourHost host;
    host.compact.InitColor(0xFFCC6633);
    CRect client;
    host.compact.GetClientRect(&client);
    const int mid = client.Height() / 2;
    const DWORD hot = xColorButton::kStateHot, pressed = xColorButton::kStatePressed;
    const MouseStep steps[] = {
        {WM_MOUSEMOVE, 0, 3, mid, hot, true},
        {WM_MOUSEMOVE, MK_LBUTTON, 3, mid, pressed, true},
        {WM_MOUSEMOVE, MK_LBUTTON, client.right + 4, mid, 0, true},
        {WM_MOUSEMOVE, 0, client.right + 4, mid, 0, false},
        {WM_LBUTTONDOWN, MK_LBUTTON, 3, mid, pressed, true},
        {WM_MOUSEMOVE, MK_LBUTTON, client.right + 4, mid, 0, true},
        {WM_LBUTTONUP, 0, client.right + 4, mid, 0, false},
    };
    RunMouseSteps(host.compact, steps, std::size(steps));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << "a press dragged off opens nothing";
    host.compact.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, mid));
    host.compact.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, mid));
    EXPECT_EQ(host.compact.GetState(), 0u);
    ASSERT_NE(xPopupMenu::GetActiveMenu(), nullptr);
    xPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
}

// The face in its three states, themed and classic: the drop part shows the press (and, themed,
// the hover) while the swatch stays as it was; kept as a picture.
TEST(ColourPickerButton, TheDropPartShowsHotAndPressedInItsPixels)
{
    ui::Session session;
    ColourHost host;
    host.button.InitColor(0xFF3366CC);
    CRect client;
    host.button.GetClientRect(&client);
    const int w = client.Width(), h = client.Height(), mid = h / 2, arrow = wqGetComboBoxWidth();
    const int savedStyle = xVisualControl::m_nStyle;
    testsupport::DibSurface picture(w, 2 * 3 * (h + 2));
    picture.Fill(0xFFFFFFFF);
    int row = 0;
    for (int style : {1, 0})
    {
        xVisualControl::m_nStyle = style;
        auto face = [&](UINT message, WPARAM keys, int x) {
            host.button.SendMessage(message, keys, MAKELPARAM(x, mid));
            auto s = std::make_unique<testsupport::DibSurface>(w, h);
            s->Fill(0xFFFF00FF);
            CDC dc;
            dc.Attach(s->dc());
            host.button.OnDraw(&dc);
            dc.Detach();
            ::BitBlt(picture.dc(), 0, row++ * (h + 2), w, h, s->dc(), 0, 0, SRCCOPY);
            return s;
        };
        auto normal = face(WM_MOUSEMOVE, 0, -10);
        auto hot = face(WM_MOUSEMOVE, 0, 5);
        auto pressed = face(WM_MOUSEMOVE, MK_LBUTTON, w - arrow / 2);
        host.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-10, mid));
        auto differing = [&](const testsupport::DibSurface& a, const testsupport::DibSurface& b, int l, int r) {
            int n = 0;
            for (int y = 0; y < h; y++)
                for (int x = l; x < r; x++)
                    n += a.Pixel(x, y) != b.Pixel(x, y);
            return n;
        };
        EXPECT_GT(differing(*normal, *pressed, w - arrow, w), 10) << "style " << style;
        if (style > 0)
        {
            EXPECT_GT(differing(*normal, *hot, w - arrow, w), 10) << "style " << style;
        }
        EXPECT_EQ(differing(*normal, *hot, 4, w - arrow - 4), 0) << "style " << style;
        EXPECT_EQ(differing(*normal, *pressed, 4, w - arrow - 4), 0) << "style " << style;
    }
    xVisualControl::m_nStyle = savedStyle;
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output";
    ::mkdir(dir.c_str(), 0755);
    EXPECT_TRUE(picture.SavePng(dir + "/colour-button-states.png"));
}

namespace
{
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Puts a system colour back whatever the test did.
struct KeptSysColour
{
    explicit KeptSysColour(int index) : index(index), colour(GetSysColor(index)) {}
    ~KeptSysColour() { PlatformSetSysColorEntry(index, colour); }
    int index;
    COLORREF colour;
};
} // namespace

// The compact face at 50 x 23 in each state: the swatch (5 px in, as wide as the face is high
// less 2, framed as an edit box) sinks a pixel when pressed, shows nothing for the none value
// and the effect colour for the effect key; disabled it is the face colour in a shadow frame;
// the arrow is black, the highlight when hot, the shadow when disabled. Kept as a picture.
TEST(ColourPickerButton, TheCompactFaceInItsStates)
{
    ui::Session session;
    ColourHost host;
    OpenButtonEx ex;
    ASSERT_TRUE(ex.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 60, 50, 83), &host, 110));
    ex.SetNoneColor(0x00000001);
    ex.SetEffectColor(0x0000FFFE, 0xFF00C000);
    const int w = 50, h = 23;
    const COLORREF swatchColour = RGB(0xCC, 0x66, 0x33);
    const DWORD kNone = 0, kPressed = xColorButton::kStatePressed, kHot = xColorButton::kStateHot;
    const struct
    {
        DWORD value, state;
        UINT itemState;
        COLORREF swatch; // the colour inside the swatch's frame
        int rowOffset;   // 1 when the swatch sank
        COLORREF arrow;
        int arrowY;
    } cases[] = {
        {0xFFCC6633, kNone, 0, swatchColour, 0, RGB(0, 0, 0), 11},
        {0xFFCC6633, kPressed, 0, swatchColour, 1, RGB(0, 0, 0), 12},
        {0xFFCC6633, kHot, 0, swatchColour, 0, GetSysColor(COLOR_HIGHLIGHT), 11},
        {0xFFCC6633, kNone, ODS_DISABLED, GetSysColor(COLOR_BTNFACE), 0, GetSysColor(COLOR_BTNSHADOW), 11},
        {0x0000FFFE, kNone, 0, RGB(0, 0xC0, 0), 0, RGB(0, 0, 0), 11},
        {0x00000001, kNone, 0, CLR_INVALID, 0, RGB(0, 0, 0), 11},
    };
    testsupport::DibSurface picture(w, (int)std::size(cases) * (h + 2));
    picture.Fill(0xFFFFFFFF);
    int row = 0;
    for (const auto& c : cases)
    {
        ex.InitColor(c.value);
        ex.ForceState(c.state);
        testsupport::DibSurface face(w, h);
        face.Fill(0xFFFF00FF);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemState = c.itemState;
        item.hwndItem = ex.GetSafeHwnd();
        item.hDC = face.dc();
        item.rcItem = RECT{0, 0, w, h};
        ex.DrawItem(&item);
        const int top = 7 + c.rowOffset;
        const int inside = 17 * 9; // the swatch less its 2-pixel frame
        if (c.swatch == CLR_INVALID)
        {
            EXPECT_EQ(face.Count(Argb(swatchColour), 0, 0, w, h), 0) << "row " << row << ": the none value draws nothing";
        }
        else
        {
            EXPECT_EQ(face.Count(Argb(c.swatch), 7, top, 24, top + 9), inside) << "row " << row;
        }
        if (c.itemState & ODS_DISABLED)
        {
            EXPECT_EQ(face.Pixel(5, 5), Argb(GetSysColor(COLOR_BTNSHADOW))) << "the disabled swatch's frame";
            EXPECT_EQ(face.Count(Argb(swatchColour), 0, 0, w, h), 0);
        }
        if (c.rowOffset)
        {
            EXPECT_NE(face.Pixel(15, 7), Argb(c.swatch)) << "the pressed swatch starts a row lower";
        }
        EXPECT_EQ(face.Pixel(38, c.arrowY), Argb(c.arrow)) << "row " << row << ": the arrow";
        EXPECT_EQ(face.Count(0xFFFF00FF, 6, 6, 44, 17), 0) << "row " << row << ": the face is painted";
        ::BitBlt(picture.dc(), 0, row * (h + 2), w, h, face.dc(), 0, 0, SRCCOPY);
        ++row;
    }
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output";
    ::mkdir(dir.c_str(), 0755);
    EXPECT_TRUE(picture.SavePng(dir + "/colour-button-compact.png"));

    // The caption runs only with show text, beside the swatch, in the button text colour, or
    // the shadow colour when disabled.
    DRAWITEMSTRUCT item{};
    testsupport::DibSurface face(w, h);
    item.hDC = face.dc();
    item.rcItem = RECT{0, 0, w, h};
    ex.ForceState(0);
    ex.DrawItem(&item);
    EXPECT_TRUE(ex.captions.empty());
    ex.ShowText(1);
    ex.DrawItem(&item);
    item.itemState = ODS_DISABLED;
    ex.DrawItem(&item);
    ASSERT_EQ(ex.captions.size(), 2u);
    EXPECT_EQ(ex.captions[0].first.left, 5 + h + 3);
    EXPECT_EQ(ex.captions[0].first.right, w);
    EXPECT_EQ(ex.captions[0].second, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(ex.captions[1].second, GetSysColor(COLOR_BTNSHADOW));
    ex.DestroyWindow();
}

// With a back colour the face starts from it; without, from what the parent shows.
TEST(ColourPickerButton, TheCompactFaceStartsFromItsBackColourOrTheParents)
{
    ui::Session session;
    ColourHost host;
    OpenButtonEx ex;
    ASSERT_TRUE(ex.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 60, 50, 83), &host, 110));
    ex.InitColor(0xFFCC6633);
    const auto background = [&](DWORD back) {
        PlatformThemeEnable(FALSE); // no themed push button over the background
        ex.SetControlBackColor(back);
        testsupport::DibSurface face(50, 23);
        face.Fill(0xFF123456);
        DRAWITEMSTRUCT item{};
        item.hDC = face.dc();
        item.rcItem = RECT{0, 0, 50, 23};
        ex.DrawItem(&item);
        PlatformThemeEnable(TRUE);
        return face.Pixel(1, 1);
    };
    EXPECT_EQ(background(RGB(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(background(0), 0xFF123456u);
    ex.DestroyWindow();
}

// A change of the system colours reaches the button through its dialog and repaints its face
// at once, in the new colours, with nothing else invalidated.
TEST(ColourPickerButton, ANewSystemColourRepaintsTheFaceAtOnce)
{
    ui::Session session;
    ColourHost host;
    host.button.InitColor(0xFF3366CC);
    host.button.SetEmpty(); // a given, empty face shows the window colour
    session.PumpUntilIdle();
    KeptSysColour kept(COLOR_WINDOW);
    const COLORREF fresh = RGB(20, 200, 40);
    ASSERT_TRUE(PlatformSetSysColorEntry(COLOR_WINDOW, fresh));
    const HWND button = host.button.GetSafeHwnd();
    EXPECT_EQ(session.SurfaceSnapshot(button).Count(Argb(fresh)), 0) << "nothing repainted the face yet";
    host.SendMessage(WM_SYSCOLORCHANGE);
    CRect client;
    host.button.GetClientRect(&client);
    EXPECT_GT(session.SurfaceSnapshot(button).Count(Argb(fresh)), client.Width() * client.Height() / 3);
}

namespace
{
// The colour dialog's template without its buttons bound yet.
class UnboundHost : public xDialog
{
public:
    UnboundHost() : xDialog(kColourTemplate, nullptr)
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kColourTemplate), &kColourDialog, sizeof kColourDialog}};
        PlatformRegisterResources(nullptr, kResources, 1);
        Create(kColourTemplate);
        ShowWindow(SW_SHOW);
    }
    ~UnboundHost() override
    {
        if (m_hWnd) DestroyWindow();
    }
    CRect Placed(int id)
    {
        CRect r;
        ::GetWindowRect(::GetDlgItem(m_hWnd, id), &r);
        ScreenToClient(&r);
        return r;
    }
};
} // namespace

// Bound to a dialog's button, both become owner-drawn and never the default button; the plain
// one takes a push button's height and keeps its width, the compact one is 23 x 50 at 96 dpi
// unless it shows a caption; the top-left corner stays. A disabled control starts disabled.
TEST(ColourPickerButton, BoundToADialogsButtonItTakesItsStyleAndSize)
{
    for (const bool disabled : {false, true})
        for (const int showText : {0, 1})
        {
            ui::Session session;
            UnboundHost host;
            const HWND plainWnd = ::GetDlgItem(host.GetSafeHwnd(), kColourButton);
            ::SetWindowLongW(plainWnd, GWL_STYLE, (LONG)((::GetWindowLongW(plainWnd, GWL_STYLE) & ~0xF) | BS_DEFPUSHBUTTON));
            if (disabled) ::EnableWindow(plainWnd, FALSE);
            const CRect plainBefore = host.Placed(kColourButton), compactBefore = host.Placed(kColourButtonEx);
            OpenButton plain;
            OpenButtonEx compact;
            compact.ShowText(showText);
            ASSERT_TRUE(plain.SubclassDlgItem(kColourButton, &host));
            ASSERT_TRUE(compact.SubclassDlgItem(kColourButtonEx, &host));
            const CRect plainAfter = host.Placed(kColourButton), compactAfter = host.Placed(kColourButtonEx);
            EXPECT_EQ(plain.GetStyle() & 0xF, (DWORD)BS_OWNERDRAW);
            EXPECT_EQ(compact.GetStyle() & 0xF, (DWORD)BS_OWNERDRAW);
            EXPECT_EQ(plainAfter.TopLeft(), plainBefore.TopLeft());
            EXPECT_EQ(plainAfter.Width(), plainBefore.Width());
            EXPECT_EQ(plainAfter.Height(), xVisualControl::GetButtonHeight(0));
            EXPECT_EQ(compactAfter.TopLeft(), compactBefore.TopLeft());
            EXPECT_EQ(compactAfter.Height(), 23);
            EXPECT_EQ(compactAfter.Width(), showText ? compactBefore.Width() : 50) << "show text " << showText;
            EXPECT_EQ(plain.GetState() & xColorButton::kStateDisabled, disabled ? xColorButton::kStateDisabled : 0u);
            EXPECT_EQ(compact.GetState(), 0u) << "the compact button's states are its own";
            plain.UnsubclassWindow();
            compact.UnsubclassWindow();
        }
}

// "Other colours" opens the colour dialog on the button's colour, with the scheme page always
// on the plain button and on the compact one only with its automatic entry; OK there is the
// button's choice, reported once; Cancel changes nothing.
TEST(ColourPickerButton, OtherColoursOpensTheColourDialogWithTheSchemePageAsEachButtonOffersIt)
{
    uitest::UserFolders folders;
    const struct
    {
        bool compact;
        bool automatic;
        bool schemePage;
        int end;
    } cases[] = {
        {false, false, true, IDOK}, {false, true, true, IDOK},  {true, false, false, IDOK},
        {true, true, true, IDOK},   {false, false, true, IDCANCEL},
    };
    for (const auto& c : cases)
    {
        ui::Session session;
        ColourHost host;
        xColorButton& button = c.compact ? (xColorButton&)host.compact : (xColorButton&)host.button;
        button.SetNotifyProtocol(kColourNotify);
        if (c.compact)
            host.compact.EnableAutoColorButton(c.automatic, nullptr);
        else
            host.button.EnableAutoButton(c.automatic, nullptr);
        button.InitColor(0xFF336699);
        bool scheme = false;
        DWORD started = 0;
        session.OnModal(IDD_XCOLORDIALOG,
                        [&](HWND dialog)
                        {
                            auto* d = dynamic_cast<xColorDialog*>(CWnd::FromHandlePermanent(dialog));
                            ASSERT_NE(d, nullptr);
                            scheme = d->GetAutoPage() != nullptr;
                            started = d->GetSelColor();
                            d->OnColorSel(d->GetStdPage(), 0xFF00FF00);
                            ::SendMessageW(dialog, WM_COMMAND, (WPARAM)c.end, 0);
                        });
        Entry(session, button, 8, 0);
        session.ExpectModalsDone();
        EXPECT_EQ(scheme, c.schemePage) << c.compact << c.automatic;
        EXPECT_EQ(started, 0xFF336699u);
        if (c.end == IDOK)
        {
            EXPECT_EQ(button.GetColor(), 0xFF00FF00u);
            ASSERT_EQ(host.reports.size(), 1u);
            EXPECT_EQ(host.reports[0].second, (long)0xFF00FF00);
        }
        else
        {
            EXPECT_EQ(button.GetColor(), 0xFF336699u);
            EXPECT_TRUE(host.reports.empty());
        }
    }
}
