#pragma once
// The base of the program's document frames inside the main MDI frame. It lays its client
// window out over the whole client area, keeps Space chords away from the parent frame's
// accelerators, and offers the hooks through which the frame's document tab strip
// ("ui/frame/xdoctabpanel.h") colours the frame's tab and reports clicks on it.
//
// The client window is the first pane (AFX_IDW_PANE_FIRST): the frame's dynamic splitter, which
// holds the view the document template names. Idle command updates and cursor messages are
// left to others: the frame's message map never sees them. User-interface thread only; made
// with new, deleted when its window is destroyed.
#include <afxwin.h>

#include "ui/controls/xsplitterwnd.h"

class xDocTab;

class xChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(xChildWnd)
public:
    xChildWnd() = default;
    // The tab, when one still stands for the frame, forgets it.
    ~xChildWnd() override;

    // Without a system menu, maximised, clipping its children, without the client edge; the
    // platform's answer is returned, the style changed in any case.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Guarded by the frame's in-layout flag: only the client window is fitted.
    void RecalcLayout(BOOL notify = TRUE) override;
    // The platform's translation; then, for keys, the parent frame's default table unless Space
    // is held down.
    BOOL PreTranslateMessage(MSG* msg) override;
    // The splitter as the only client: one row and one column at most, panes of at least
    // 50 x 50, shared scroll bars, the context's view in its first pane.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    // FALSE once the window is gone, and for WM_IDLEUPDATECMDUI and WM_SETCURSOR, which thus
    // get only default processing; everything else goes through the message map.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // A view's scroll size changed: the splitter lays its panes and bars out again.
    void OnViewScrollSizeChange(CView* view);

    // The first pane, or null before it exists.
    CWnd* GetClientWindow() const { return GetDlgItem(AFX_IDW_PANE_FIRST); }

    // The interface changed: layout and a full redraw.
    virtual void OnUserInterfaceChange();
    // The main frame's idle command update for the active child; nothing here.
    virtual void OnUpdateCommandUI(UINT, LONG) {}
    // The tab's colour: the visual manager's colour 1.
    virtual COLORREF GetDocTabColor();
    // Colour 11 for the active tab, else 28.
    virtual COLORREF GetDocTabTextColor(BOOL active);
    // A mouse message on the frame's tab (a double click sends WM_LBUTTONDBLCLK); nothing here.
    virtual void OnAboutDocTab(UINT) {}
    virtual void OnInitFrame(CDocument*) {}
    // Fits the client window to the client area.
    virtual void AdjustClientArea();
    // Whether the tab may close the frame.
    virtual BOOL IsClosbale() { return TRUE; }

    // The tab that shows this frame; set by the tab, not owned.
    xDocTab* m_pDocTab = nullptr;
    // The client pane; created by OnCreateClient.
    xSplitterWnd m_wndSplitter;

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    // The maximised size and the largest tracking size grow by the frame's borders and caption,
    // so that a maximised document frame shows no border inside the main frame.
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()
};
