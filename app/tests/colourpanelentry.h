#pragma once
// The tests' hand on an open colour panel: one of its command entries (7 no colour, 8 more
// colours, 9 the effect or brush entry) clicked with the mouse, as a user picks it.
#include "platform/testing/uidriver.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace testpanel
{
// Whether the panel was open with that entry to click.
inline bool ChooseColourPanelEntry(ui::Session& session, UINT entry)
{
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xBasePopupPanel* panel = menu ? menu->GetPanel() : nullptr;
    xToolbarButton* item = panel ? panel->FindButton(entry) : nullptr;
    if (!item) return false;
    const zRect r = item->GetButtonRect();
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const HWND wnd = menu->GetSafeHwnd();
    session.MoveTo(wnd, at);
    session.MoveTo(wnd, at);
    session.Click(wnd, at);
    session.PumpUntilIdle();
    return true;
}
} // namespace testpanel
