// The side panes whose content comes later: caption, empty client, and what the frame asks.
#include "app/panes/epsidepanes.h"

#include "app/panes/eprestreectrl.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/epwndtoolbox.h"

#include "base/zsystem.h"
#include "document/doc/espagelist.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xtoolbarnumberbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xtoolbarbutton.h"

// Builds the side panes and the page controls of toolbars. The resource and tool box panels own
// their window objects from constructor to destructor, but the actual windows are made only in
// OnCreateControls, and the getters for tree and tool box return null until then. Both panels
// finish through PlaceClientAndToolbar, naming the window that owns the toolbar, and OnUpdateCmdUI
// passes that same window on. The free functions at the end create and host pane windows, fill a
// page toolbar, show the current page in it and turn a typed number into an index.
const WCHAR epSidePane::classid_epSidePane[] = u"epSidePane";
ZOBJECT_IDENTITY(epSidePane, xDockingControlBar)
const WCHAR epWndOutlineBar::classid_epWndOutlineBar[] = u"epWndOutlineBar";
ZOBJECT_IDENTITY(epWndOutlineBar, epSidePane)
const WCHAR epToolBoxPanel::classid_epToolBoxPanel[] = u"epToolBoxPanel";
ZOBJECT_IDENTITY(epToolBoxPanel, epSidePane)
const WCHAR epResourcePanel::classid_epResourcePanel[] = u"epResourcePanel";
ZOBJECT_IDENTITY(epResourcePanel, epSidePane)

BOOL epSidePane::OnCreateControls(BOOL)
{
    SetMiniSize(zPixel(150), zPixel(150));
    return TRUE;
}

BOOL epSidePane::PlaceClientAndToolbar(CWnd* client, std::initializer_list<UINT> buttons, CWnd* owner, BOOL visible)
{
    SetMiniSize(zPixel(50), zPixel(50));
    m_rect.right = m_rect.left + zPixel(100);
    m_rect.bottom = m_rect.top + zPixel(100);
    SetClientWnd(client);
    // Client and size are set on each call, but the buttons are added only once; without the flag,
    // creating the controls again would double them. An id of 0 in the list stands for a
    // separator.
    if (!m_bButtons)
    {
        m_bButtons = TRUE;
        for (UINT id : buttons)
        {
            if (id == 0)
                InsertSeparator();
            else
                AddButton(id, 0);
        }
    }
    if (m_pToolbar)
    {
        m_pToolbar->SetOwner(owner);
        m_pToolbar->SetUnderSpace(zPixel(3));
    }
    return xDockingControlBar::OnCreateControls(visible);
}

void epSidePane::OnDocumentClosed(esBaseDoc* doc)
{
    // Only the pane's own document is forgotten. The closing of another one leaves the pointer as
    // it is.
    if (doc && doc == m_pDocument) m_pDocument = nullptr;
}

epResourcePanel::epResourcePanel() : m_pWnd(new epResourceWnd) {}

epResourcePanel::~epResourcePanel()
{
    // The window goes before its object, so messages sent during destruction still reach a live
    // epResourceWnd.
    if (m_pWnd->GetSafeHwnd()) m_pWnd->DestroyWindow();
    delete m_pWnd;
}

void epResourcePanel::SetToolBox(epToolBoxPanel* toolBox)
{
    m_pToolBox = toolBox;
    // Works before any window exists, since the tree is a member of the object made in the
    // constructor. A null tool box clears the tree's link.
    m_pWnd->tree.toolBox = toolBox ? toolBox->GetPane() : nullptr;
}

epResTreeCtrl* epResourcePanel::GetTree() const
{
    // The tree object lives as long as the panel; null here means that its window does not exist.
    return m_pWnd->tree.GetSafeHwnd() ? &m_pWnd->tree : nullptr;
}

BOOL epResourcePanel::OnCreateControls(BOOL visible)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    // An existing window is kept, so a repeated call only places the client and toolbar again.
    if (!m_pWnd->GetSafeHwnd() &&
        !m_pWnd->Create(u"", WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(0, 0, 1, 1), parent, 0xFFFF))
        return 0;
    // The buttons' commands and their states are the tree's.
    return PlaceClientAndToolbar(m_pWnd,
                                 {(UINT)EP_ID_RES_REPLACE, (UINT)EP_ID_RES_COPY, (UINT)EP_ID_RES_PASTE,
                                  (UINT)EP_ID_RES_DELETE, 0u, (UINT)EP_ID_RES_SORT},
                                 &m_pWnd->tree, visible);
}

UINT epResourcePanel::OnUpdateCmdUI(CWnd*, BOOL disableIfNoHandler)
{
    // The window passed in is ignored: button states come from the tree, which also owns the
    // toolbar.
    return xPanelList::OnUpdateCmdUI(&m_pWnd->tree, disableIfNoHandler);
}

epToolBoxPanel::epToolBoxPanel() : m_pWnd(new epWndToolBox)
{
    // The tool box gets a plain pointer back to its panel. The panel deletes the tool box, so the
    // pointer stays valid for the tool box's whole life.
    m_pWnd->panel = this;
}

epToolBoxPanel::~epToolBoxPanel()
{
    if (m_pWnd->GetSafeHwnd()) m_pWnd->DestroyWindow();
    delete m_pWnd;
}

epWndToolBox* epToolBoxPanel::GetToolBox() const
{
    return m_pWnd->GetSafeHwnd() ? m_pWnd : nullptr;
}

BOOL epToolBoxPanel::OnCreateControls(BOOL visible)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    if (!m_pWnd->GetSafeHwnd())
    {
        const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0);
        if (!m_pWnd->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", style, CRect(0, 0, 1, 1), parent, kPaneId)) return 0;
        // Loaded once, together with the window. A failed creation returns before this, and a
        // later call can try again.
        m_pWnd->LoadGroups();
    }
    return PlaceClientAndToolbar(m_pWnd, {903u, 902u, 901u, 396u, 0u, 1101u}, m_pWnd, visible);
}

void epToolBoxPanel::OnUpdateWindow()
{
    if (!m_pWnd->GetSafeHwnd()) return;
    // The cache is deleted and set to null, so the next update does not delete it twice.
    delete m_pWnd->cache;
    m_pWnd->cache = nullptr;
    // The look may have changed (colours, theme): the symbols are drawn afresh.
    for (epSymbolGroup* g = m_pWnd->groups.first; g; g = g->next)
        if (g->list) g->list->ForgetPictures();
    m_pWnd->Invalidate(FALSE);
}

UINT epToolBoxPanel::OnUpdateCmdUI(CWnd*, BOOL disableIfNoHandler)
{
    return xPanelList::OnUpdateCmdUI(m_pWnd, disableIfNoHandler);
}

// ------------------------------------------------------------------------------------ page bars

BOOL epCreatePaneWindow(CWnd& pane, CWnd* site, UINT id, BOOL show)
{
    // The window starts hidden unless show is set, and with an empty rectangle, so it has no area
    // until it is resized. CS_DBLCLKS lets it receive double clicks.
    const DWORD style = WS_CHILD | (show ? WS_VISIBLE : 0);
    return pane.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", style, CRect(0, 0, 0, 0), site, id);
}

void epHostPane(xDockingControlBar& bar, CWnd& pane, zRect& barRect)
{
    bar.SetClientWnd(&pane);
    bar.SetMiniSize(zPixel(150), zPixel(150));
    // The top left corner stays and only the size is set: with unscaled pixels, a left of 10 gives
    // a right of 90.
    barRect.right = barRect.left + zPixel(80);
    barRect.bottom = barRect.top + zPixel(80);
}

xToolbarPageNumberButton* epFillPageToolbar(xSimpleToolbar* toolbar, std::initializer_list<UINT> leading,
                                            UINT numberId, UINT goId, CWnd* owner)
{
    if (!toolbar) return nullptr;
    // An id without button information is skipped, so the toolbar can end up with fewer buttons
    // than ids.
    for (UINT id : leading)
        if (xBtnInfo* info = xBtnInfoList::Find(id)) toolbar->AddTail(new xToolbarButton(info, 0, 0, 0));
    toolbar->AddTail(new xToolbarButton(nullptr, 1, 0, 0));
    // Stays null when numberId has no button information, and the caller then gets null.
    // epShowPageNumber and epTypedPageIndex both accept that.
    xToolbarPageNumberButton* box = nullptr;
    if (xBtnInfo* info = xBtnInfoList::Find(numberId))
    {
        box = new xToolbarPageNumberButton(info);
        box->SetOwner(owner);
        toolbar->AddTail(box);
    }
    if (xBtnInfo* info = xBtnInfoList::Find(goId)) toolbar->AddTail(new xToolbarButton(info, 0, 0, 0));
    toolbar->SetOwner(owner);
    return box;
}

void epShowPageNumber(xToolbarPageNumberButton* box, xSimpleToolbar* toolbar, CWnd* mainFrame, esPageList* list)
{
    if (!box) return;
    // The list counts pages from 0 and the box from 1: active index 2 of 5 papers is shown as 3 of
    // 5. Without a list both numbers are 0.
    const int page = list ? list->GetActivePPage() + 1 : 0;
    const int count = list ? list->GetPaperCount() : 0;
    // A zero result from the box ends the work here, sparing the frame a new layout and the
    // toolbar's site a redraw.
    if (!box->SetPageNumber(page, count)) return;
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(mainFrame)) frame->RecalcLayout(TRUE);
    // Called after the frame's layout, which can move the toolbar, so that the control is placed
    // by the new positions.
    box->OnAdjustControlPosition();
    if (CWnd* site = toolbar ? toolbar->GetDockSite() : nullptr; site && site->GetSafeHwnd())
        site->InvalidateRect(nullptr, TRUE);
}

int epTypedPageIndex(xToolbarPageNumberButton* box, esPageList* list, int validate)
{
    if (!box || !list) return -1;
    const int n = box->GetNumber(validate, -1);
    // With 5 papers, a typed 3 gives index 2, while 0 and 6 both give -1. Callers must test for -1
    // before using the result as an index.
    return n >= 1 && n <= list->GetPaperCount() ? n - 1 : -1;
}
