// Context menus of the main frame: a command panel shown as a pop-up menu at a screen point.
#include "app/shell/epmainframe.h"

#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

int epMainFrame::ShowPopupPanel(xToolbarPanel* panel, POINT screenPt)
{
    auto* popup = dynamic_cast<xBasePopupPanel*>(panel);
    if (!popup || !m_hWnd)
    {
        delete panel;
        return 0;
    }
    popup->SetOwner(this);
    auto* menu = new xPopupMenu;
    if (!menu->Create(this, popup, zPoint(screenPt.x, screenPt.y)))
    {
        delete menu;
        delete panel;
        return 0;
    }
    return 1;
}
