// The timeline's hit codes and its context menus over the grid and the name column, whose
// commands travel to the active document view through the main frame.
#include "app/slideshow/epwndtimeline.h"

#include <afxframe.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "base/zsystem.h"
#include "document/core/espagerender.h"
#include "document/animation/eaactor.h"
#include "document/animation/tprokpr.h"
#include "document/scene/elfxpage.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
// Opens the panel as a menu of the window at its client point.
BOOL OpenMenuAt(CWnd* wnd, xPopupMenuPanel* panel, CPoint client)
{
    // The point was passed by value, so converting it in place leaves the caller's coordinates in
    // client space.
    wnd->ClientToScreen(&client);
    return xPopupMenu::OpenAt(wnd, panel, zPoint(client.x, client.y));
}
} // namespace

// The tests run from the most specific area outwards: scroll bar strip, splitter, ruler, bottom
// bar, then the body. The splitter is tested before the ruler and the bars, so it can be gripped
// over the full height. With pixels unscaled and a name width of 200, s is 197 and d is 3: x from
// 195 to 199 hits the splitter, 194 and less is the left side, 200 and more the right.
int epWndTimeLine::HitTest(int x, int y) const
{
    CRect client;
    GetClientRect(&client);
    if (x > client.right - ::GetSystemMetrics(SM_CXVSCROLL)) return kHitScrollBar;
    const int s = m_nNameWidth + zPixel(3) - zPixel(6), d = zPixel(3);
    if (x > s - d && x < s + d) return kHitSplitter;
    const bool left = x <= s - d;
    if (y < m_nRuler) return left ? kHitHeaderButtons : kHitRuler;
    if (y > client.bottom - m_nBar) return left ? kHitLeftBar : kHitRightBar;
    return left ? kHitNames : kHitGrid;
}

// A 0 in the list stands for a separator, which ShowContextMenu inserts instead of a button.
std::vector<UINT> epWndTimeLine::GridMenuEntries(BOOL onFilm)
{
    std::vector<UINT> entries;
    // The show commands only when the selection lies on a film.
    if (onFilm) entries = {34854, 34855, 34856, 34858, 0};
    for (UINT id : {34812u, 34813u, 34810u, 0u, 34824u, 34825u, 0u, 34822u, 34823u, 34801u, 0u, 34802u, 34799u, 0u, 34809u})
        entries.push_back(id);
    return entries;
}

std::vector<UINT> epWndTimeLine::NameMenuEntries()
{
    return {34818, 34820, 0, 34817, 34835, 34944, 0, 34850, 34851, 34852, 34853};
}

void epWndTimeLine::OnRButtonUp(UINT flags, CPoint point)
{
    ShowContextMenu(flags, point);
    CWnd::OnRButtonUp(flags, point);
}

// Returns FALSE without opening anything when the point is outside the names and the grid, or when
// the page, the main frame, the document view or the rows are not there.
BOOL epWndTimeLine::ShowContextMenu(UINT flags, CPoint point)
{
    const int hit = HitTest(point.x, point.y);
    if (hit != kHitNames && hit != kHitGrid) return FALSE;
    elfXPage* xpage = GetXPage();
    xMDIFrameWnd* main = GetSafeHwnd() ? xMDIFrameWnd::GetMainFrame(this) : nullptr;
    if (!xpage || !main || !GetActiveDocView() || m_rows.empty()) return FALSE;
    xpage->Enable(1);
    TProKpr* keeper = xpage->GetProKpr();
    std::vector<UINT> entries;
    if (hit == kHitGrid)
        entries = GridMenuEntries(keeper && keeper->CheckSelState(TProKpr::kTouchesFilm));
    else
    {
        // The row under the pointer, kept within the visible rows, is the one the menu is for.
        const int first = GetFirstRow();
        // With the ruler 40 high, rows 20 high and first row 5, y = 101 gives 5 + 60 / 20 = row 8.
        // Both std::max calls matter: one prevents a division by zero, the other keeps the upper
        // bound from falling below the lower, which std::clamp does not allow.
        const int row = std::clamp(first + (point.y - m_nRuler - 1) / std::max(1, esFramePainter::m_cyBoxHeight), first,
                                   first + std::max(0, m_nVisibleRows - 1));
        eaActor* actor = GetActor(row);
        // A row that is already selected is left alone, so a right click on it keeps the present
        // selection.
        if (keeper && actor && !actor->IsSelected() && keeper->SelectRoleItem(actor, row, flags))
        {
            // Painted at once, so that the new selection is on screen before the menu opens.
            Redraw();
            UpdateWindow();
        }
        entries = NameMenuEntries();
    }
    auto* panel = new xPopupMenuPanel(main, TRUE);
    for (UINT id : entries)
    {
        if (id)
            panel->AddButton(id, 0);
        else
            panel->InsertSeparator();
    }
    panel->SetOwner(main);
    return OpenMenuAt(this, panel, point);
}

// Lists the pages by name under the header cell. The choice comes back to OnCommand, which looks
// it up in m_pageMenuItems, so that list has to outlive this call.
BOOL epWndTimeLine::ShowPageMenu(const zRect& cell)
{
    elfXPage* xpage = GetXPage();
    esPageList* list = xpage ? xpage->GetPPL() : nullptr;
    const int count = list ? list->GetPaperCount() : 0;
    std::vector<PageMenuItem> items;
    for (int i = 0; i < count; ++i)
    {
        zwstr name;
        if (!list->GetPageName(i, name)) continue;
        // The id is the page index plus one, which keeps 0 free. A page whose name cannot be read
        // is skipped but the others keep their numbers: if page 1 of 0 to 2 fails, the ids are 1
        // and 3.
        items.push_back({(UINT)i + 1, name, i == xpage->GetPPage()});
    }
    if (items.empty()) return FALSE;
    m_pageMenuItems = std::move(items);
    // Descriptions of our own: the menu is answered here, not through the frame's commands.
    m_pageMenuInfos.clear();
    auto* panel = new xPopupMenuPanel(this, TRUE);
    for (const PageMenuItem& item : m_pageMenuItems)
    {
        auto info = std::make_unique<xBtnInfo>(item.id, (WORD)0);
        info->m_tip = item.name;
        info->m_short = item.name;
        if (xToolbarButton* button = panel->add_button(info.get(), 0, 0, 0))
            if (item.checked) button->ModifyFlags(0, 0x8);
        // The button was given a bare pointer. The vector holds unique_ptrs, so its growth moves
        // the pointers and the description stays at the same address.
        m_pageMenuInfos.push_back(std::move(info));
    }
    return OpenMenuAt(this, panel, CPoint(cell.left, cell.bottom));
}

BOOL epWndTimeLine::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    for (const PageMenuItem& item : m_pageMenuItems)
    {
        if (item.id != id) continue;
        // Choosing the page already shown still counts as handled, but switches nothing.
        if (!item.checked)
            if (epTimelineView* view = GetActiveDocView()) view->ShowPageFromTimeline((int)id - 1);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}
