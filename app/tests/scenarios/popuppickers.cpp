// The scenarios' hand on the main toolbar's pop-up pickers: an arrow part clicked, the pop-up's
// window, a click inside it and its picture.
#include "app/tests/scenarios/scenario.h"

#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace scenario
{
namespace
{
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

ui::Image Scenario::PopupShot(const std::string& step)
{
    HWND popup = PopupWindow();
    if (!popup) return ui::Image();
    return Shot(step, popup);
}
} // namespace scenario
