// Context menus of the main frame: a command panel shown as a pop-up menu at a screen point,
// and the pop-up panels whose items the frame fills as they open.
#include "app/shell/epmainframe.h"

#include "app/shell/epcommandids.h"
#include "document/style/esblanklist.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
constexpr UINT kBlankSchemeFirst = 1711;
constexpr UINT kBlankSchemeLast = 1730;
} // namespace

BOOL epMainFrame::OnInitPopupPanel(UINT id, xBasePopupPanel* panel)
{
    if (id == epcmd::kBlankSpace && panel) FillBlankMenu(panel);
    return 1;
}

void epMainFrame::FillBlankMenu(xBasePopupPanel* panel)
{
    panel->RemoveAllButtons();
    for (UINT item : {1707u, 1708u, 1709u, 0u, 2051u, 1696u, 0u, 2050u})
        if (item)
            panel->AddButton(item, 0);
        else
            panel->InsertSeparator();
    esBlankList* blanks = esStyleSheet::GetBlanks();
    if (!blanks) return;
    UINT next = kBlankSchemeFirst;
    blanks->EnumItems(
        [&](const esBlankScheme* scheme)
        {
            if (next > kBlankSchemeLast) return;
            if (next == kBlankSchemeFirst) panel->InsertSeparator();
            const UINT id = next++;
            xBtnInfo* info = xBtnInfoList::Find(id);
            if (!info) return;
            // The scheme's item shows its name; the shared description carries it.
            const zwstr name = scheme && !scheme->m_strName.IsEmpty() ? scheme->m_strName : zwstr(u"[默认]");
            info->m_tip = name;
            info->m_short = name;
            panel->AddButton(id, 0);
        });
}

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
