// The scenarios' hand on the main toolbar's pop-up pickers: an arrow part clicked, the pop-up's
// window, a click inside it and its picture; and on a context menu's entry.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarfontbutton.h"

namespace scenario
{
namespace
{
// Drives toolbar pop-ups, context menus and the font size box with the session's pointer and keys.
// An opened pop-up is not handed from call to call: the helpers look up the active xPopupMenu each
// time, so one must be open before ClickInPopup or PopupShot, which otherwise give false or an
// empty image.
constexpr UINT kPickersDockBarId = 20000;
}

xBasePopupPanel* Scenario::OpenMainToolPopup(UINT command)
{
    xToolbarButton* b = MainToolButton(command);
    if (!b)
    {
        ADD_FAILURE() << "the main toolbar shows no button " << command;
        return nullptr;
    }
    HWND bar = main->GetDockManager()->GetDockBar(kPickersDockBarId)->GetPanelWnd()->GetSafeHwnd();
    // The arrow part where the button has one, else the whole face.
    const zRect arrow = b->IsHasPopupArea() ? b->GetPopupArea() : b->GetButtonRect();
    RestAndClick(bar, Centre(arrow));
    session.PumpUntilIdle();
    if (!WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000))
    {
        ADD_FAILURE() << "no pop-up came from the arrow of " << command;
        return nullptr;
    }
    // The wait ends as soon as a menu is active; this pump handles what is still queued before the
    // caller gets the panel.
    session.PumpUntilIdle();
    return xPopupMenu::GetActiveMenu()->GetPanel();
}

HWND Scenario::PopupWindow() const
{
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    return menu ? menu->GetSafeHwnd() : nullptr;
}

bool Scenario::ClickInPopup(POINT at)
{
    HWND popup = PopupWindow();
    if (!popup) return false;
    session.MoveTo(popup, at);
    session.MoveTo(popup, at);
    QuickClick(popup, at);
    session.PumpUntilIdle();
    return true;
}

// Returns an empty string on success, otherwise the reason; unlike OpenMainToolPopup it records no
// test failure itself.
std::string Scenario::ChooseFromContextMenu(HWND wnd, POINT at, UINT command)
{
    RightClick(wnd, at);
    if (!WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) return "no menu opened";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* entry = menu->GetPanel() ? menu->GetPanel()->FindButton(command) : nullptr;
    if (!entry) return "the menu has no entry " + std::to_string(command);
    // Bit 0x4 counts as disabled here; the flags are read afresh at each check, so an entry
    // enabled late is still clicked.
    if (!WaitUntil([&] { return !(entry->GetFlags() & 0x4); }, 3000)) return "the entry stays disabled";
    const zRect place = entry->GetButtonRect();
    // Averages the edges because the button need not start at 0: left 40 and right 100 give 70.
    RestAndClick(menu->GetSafeHwnd(), POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    session.PumpUntilIdle();
    return "";
}

ui::Image Scenario::PopupShot(const std::string& step)
{
    HWND popup = PopupWindow();
    if (!popup) return ui::Image();
    return Shot(step, popup);
}
bool Scenario::TypeInMainSizeBox(const std::u16string& size)
{
    // The lookup finds nothing while the font button is not on show, so the Home page is brought
    // up and the lookup repeated.
    if (!MainToolButton(EP_ID_FONT_NAME)) ShowMainToolPage(eptabs::kTabHome);
    xToolbarButton* item = MainToolButton(EP_ID_FONT_NAME);
    // The kind is checked first because the static_cast below does not check it.
    if (!item || !item->isKindOf(xToolbarFontButton::ID()))
    {
        ADD_FAILURE() << "the Home tab shows no font boxes";
        return false;
    }
    xFontSizeComboBoxEx& sizeBox = static_cast<xToolbarFontButton*>(item)->GetSizeBox();
    const HWND sizeEdit = sizeBox.GetSafeHwnd() ? ::GetWindow(sizeBox.GetSafeHwnd(), GW_CHILD) : nullptr;
    if (!sizeEdit || !::IsWindowVisible(sizeBox.GetSafeHwnd()))
    {
        ADD_FAILURE() << "the size box does not show";
        return false;
    }
    RECT field{};
    ::GetClientRect(sizeEdit, &field);
    // A client rectangle starts at 0,0, so halving right and bottom gives its centre: 60 by 20
    // gives 30,10.
    const POINT in{field.right / 2, field.bottom / 2};
    session.MoveTo(sizeEdit, in);
    session.Advance(500);
    session.Click(sizeEdit, in);
    session.PumpUntilIdle();
    session.Key(VK_HOME);
    // Home, then Shift+End, selects the old size so that typing replaces it: 24 over 10 gives 24,
    // not 2410.
    session.Key(VK_END, ui::kShift);
    session.Type(size);
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    session.Advance(1000);
    return true;
}
} // namespace scenario
