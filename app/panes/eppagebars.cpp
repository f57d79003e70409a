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

ZOBJECT_IDENTITY(epFrontPageBar, xDockingControlBar)

epFrontPageBar::epFrontPageBar()
{
    m_wndPane.SetBar(this);
}

epFrontPageBar::~epFrontPageBar()
{
    m_wndPane.SetBar(nullptr);
    if (m_wndPane.GetSafeHwnd()) m_wndPane.DestroyWindow();
}

BOOL epFrontPageBar::OnCreateControls(BOOL show)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    if (!m_wndPane.GetSafeHwnd())
    {
        const DWORD style = WS_CHILD | (show ? WS_VISIBLE : 0);
        if (!m_wndPane.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", style, CRect(0, 0, 0, 0), parent,
                                kPaneId))
            return 0;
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
            m_pToolbar->SetOwner(&m_wndPane);
            m_pToolbar->SetUnderSpace(zPixel(3));
        }
    }
    if (!m_pBottomBar)
    {
        m_pBottomBar = new xSimpleToolbar((panel_mode)1);
        m_pBottomBar->SetBarAlignment(0x8000);
        AddTail(m_pBottomBar);
        for (UINT id :
             {(UINT)epWndFrontPageList::ID_PAGE_MOVE_UP, (UINT)epWndFrontPageList::ID_PAGE_MOVE_DOWN})
            if (xBtnInfo* info = xBtnInfoList::Find(id))
                m_pBottomBar->AddTail(new xToolbarButton(info, 0, 0, 0));
        m_pBottomBar->AddTail(new xToolbarButton(nullptr, 1, 0, 0));
        if (xBtnInfo* info = xBtnInfoList::Find(epWndFrontPageList::ID_GOTO_TYPED_PAGE);
            info && !m_pPageNumber)
        {
            m_pPageNumber = new xToolbarPageNumberButton(info);
            m_pPageNumber->SetOwner(&m_wndPane);
            m_pBottomBar->AddTail(m_pPageNumber);
        }
        if (xBtnInfo* info = xBtnInfoList::Find(epWndFrontPageList::ID_GOTO_TYPED_PAGE_GO))
            m_pBottomBar->AddTail(new xToolbarButton(info, 0, 0, 0));
        m_pBottomBar->SetOwner(&m_wndPane);
    }
    SetClientWnd(&m_wndPane);
    SetMiniSize(zPixel(150), zPixel(150));
    m_rect.right = m_rect.left + zPixel(80);
    m_rect.bottom = m_rect.top + zPixel(80);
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
    if (!m_pPageNumber) return;
    esBaseDoc* doc = m_wndPane.GetDocument();
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    const int page = list ? list->GetActivePPage() + 1 : 0;
    const int count = list ? list->GetPaperCount() : 0;
    if (!m_pPageNumber->SetPageNumber(page, count)) return;
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(GetMainFrame())) frame->RecalcLayout(TRUE);
    m_pPageNumber->OnAdjustControlPosition();
    if (CWnd* site = m_pBottomBar ? m_pBottomBar->GetDockSite() : nullptr; site && site->GetSafeHwnd())
        site->InvalidateRect(nullptr, TRUE);
}

int epFrontPageBar::GetTypedPageIndex(int validate)
{
    esBaseDoc* doc = m_wndPane.GetDocument();
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    if (!m_pPageNumber || !list) return -1;
    const int n = m_pPageNumber->GetNumber(validate, -1);
    return n >= 1 && n <= list->GetPaperCount() ? n - 1 : -1;
}

// ------------------------------------------------------------------------------------ masters, colours

ZOBJECT_IDENTITY(epMstPageBar, xDockingControlBar)
ZOBJECT_IDENTITY(epColorPageBar, xDockingControlBar)

void epPageListPaneBar::ReleasePane()
{
    SetPainter(nullptr);
    if (m_rPane.GetSafeHwnd()) m_rPane.DestroyWindow();
}

BOOL epPageListPaneBar::OnCreateControls(BOOL show)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    if (!m_rPane.GetSafeHwnd())
    {
        const DWORD style = WS_CHILD | (show ? WS_VISIBLE : 0);
        if (!m_rPane.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", style, CRect(0, 0, 0, 0), parent, m_nPaneId))
            return 0;
    }
    SetClientWnd(&m_rPane);
    SetMiniSize(zPixel(150), zPixel(150));
    m_rect.right = m_rect.left + zPixel(80);
    m_rect.bottom = m_rect.top + zPixel(80);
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
    epPagePaneBase::OnDocumentClosed(doc);
    m_rPane.OnDocumentClosed(doc);
}
