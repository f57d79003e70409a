// The page pane's bar: its window, caption buttons and bottom toolbar.
#include "app/panes/eppagebars.h"

#include "base/zsystem.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xtoolbarnumberbutton.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarbutton.h"

// Hosts the page panes as windows inside dockable bars. OnCreateControls makes a pane's window
// once under the dock site and then hands it to epHostPane with the bar's rectangle, so a repeated
// call keeps the window. Command updates go to the pane in place of the target passed in, so the
// pane decides the button states. The front page bar adds caption buttons and a page-number box,
// refreshed from the pane's document at each command update. Teardown cuts the link to the bar or
// painter first, then destroys the window while the pane object still exists.
const WCHAR epFrontPageBar::classid_epFrontPageBar[] = u"epFrontPageBar";
ZOBJECT_IDENTITY(epFrontPageBar, xDockingControlBar)

epFrontPageBar::epFrontPageBar()
{
    m_wndPane.SetBar(this);
}

epFrontPageBar::~epFrontPageBar()
{
    // The pane's pointer back to this bar is cleared before its window goes, so messages sent
    // during the destruction find no half-destroyed bar.
    m_wndPane.SetBar(nullptr);
    if (m_wndPane.GetSafeHwnd()) m_wndPane.DestroyWindow();
}

BOOL epFrontPageBar::OnCreateControls(BOOL show)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    if (!m_wndPane.GetSafeHwnd())
    {
        // On failure nothing has been added yet, so a later call can start again from the
        // beginning.
        if (!epCreatePaneWindow(m_wndPane, parent, kPaneId, show)) return 0;
        // The caption buttons, each only when the command model knows it.
        AddButton(epWndFrontPageList::ID_PAGE_DUPLICATE, 0);
        InsertSeparator();
        AddButton(epWndFrontPageList::ID_INSERT_WRITING, 0);
        AddButton(epWndFrontPageList::ID_INSERT_TABULAR, 0);
        AddButton(epWndFrontPageList::ID_INSERT_DRAWING, 0);
        InsertSeparator();
        AddButton(epWndFrontPageList::ID_PAGE_FIND, 0);
        AddButton(epWndFrontPageList::ID_PAGE_DELETE, 0);
        InsertSeparator();
        AddButton(epWndFrontPageList::ID_SLIDE_OPTIONS, 0);
        AddButton(epWndFrontPageList::ID_PAGE_TRANSITION, 0);
        if (m_pToolbar)
        {
            // The owner is the pane, which makes the pane and not the bar the receiver of the
            // buttons' commands.
            m_pToolbar->SetOwner(&m_wndPane);
            m_pToolbar->SetUnderSpace(zPixel(3));
        }
    }
    // Tested apart from the pane window: if only the window has to be made again, the existing
    // toolbar stays and no second one joins the child list.
    if (!m_pBottomBar)
    {
        m_pBottomBar = new xSimpleToolbar((panel_mode)1);
        m_pBottomBar->SetBarAlignment(0x8000);
        AddTail(m_pBottomBar);
        m_pPageNumber = epFillPageToolbar(
            m_pBottomBar, {(UINT)epWndFrontPageList::ID_PAGE_MOVE_UP, (UINT)epWndFrontPageList::ID_PAGE_MOVE_DOWN},
            epWndFrontPageList::ID_GOTO_TYPED_PAGE, epWndFrontPageList::ID_GOTO_TYPED_PAGE_GO, &m_wndPane);
    }
    epHostPane(*this, m_wndPane, m_rect);
    return 1;
}

void epFrontPageBar::OnUpdateWindow()
{
    if (m_wndPane.GetSafeHwnd()) m_wndPane.InvalidateRect(nullptr, TRUE);
}

UINT epFrontPageBar::OnUpdateCmdUI(CWnd*, BOOL disableIfNoHandler)
{
    UpdatePageNumber();
    return xPanelList::OnUpdateCmdUI(&m_wndPane, disableIfNoHandler);
}

void epFrontPageBar::UpdatePageNumber()
{
    esBaseDoc* doc = m_wndPane.GetDocument();
    // Without a document the list is passed as null, which empties and disables the box.
    epShowPageNumber(m_pPageNumber, m_pBottomBar, GetMainFrame(), doc ? doc->get_ppl() : nullptr);
}

int epFrontPageBar::GetTypedPageIndex(int validate)
{
    esBaseDoc* doc = m_wndPane.GetDocument();
    return epTypedPageIndex(m_pPageNumber, doc ? doc->get_ppl() : nullptr, validate);
}

// ------------------------------------------------------------------------------------ masters, colours

const WCHAR epMstPageBar::classid_epMstPageBar[] = u"epMstPageBar";
ZOBJECT_IDENTITY(epMstPageBar, xDockingControlBar)
const WCHAR epColorPageBar::classid_epColorPageBar[] = u"epColorPageBar";
ZOBJECT_IDENTITY(epColorPageBar, xDockingControlBar)

void epPageListPaneBar::ReleasePane()
{
    // The painter is let go before the window is destroyed, so no drawing pass is started for a
    // pane that is going away.
    SetPainter(nullptr);
    if (m_rPane.GetSafeHwnd()) m_rPane.DestroyWindow();
}

BOOL epPageListPaneBar::OnCreateControls(BOOL show)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    if (!m_rPane.GetSafeHwnd())
    {
        if (!epCreatePaneWindow(m_rPane, parent, m_nPaneId, show)) return 0;
    }
    epHostPane(*this, m_rPane, m_rect);
    return 1;
}

void epPageListPaneBar::OnUpdateWindow()
{
    if (m_rPane.GetSafeHwnd()) m_rPane.InvalidateRect(nullptr, TRUE);
}

UINT epPageListPaneBar::OnUpdateCmdUI(CWnd*, BOOL disableIfNoHandler)
{
    return xPanelList::OnUpdateCmdUI(&m_rPane, disableIfNoHandler);
}

void epPageListPaneBar::OnDocumentClosed(esBaseDoc* doc)
{
    // Both objects must hear of the closing: the base class for the bar's own state, the pane for
    // its document.
    epPagePaneBase::OnDocumentClosed(doc);
    m_rPane.OnDocumentClosed(doc);
}
