#pragma once
// The outline pane's window: the library's outline view (document/doc/esoutlineview.h) hosted
// in a scrolling window that follows the active view's document. A press on a heading brings
// the document view (or the slideshow) to that paragraph; the bar's page commands go to a page.
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/doc/esoutlineview.h"
#include "ui/controls/xscrollwnd.h"

class epPageView;
class epPlayView;
class epWndOutlineBar;
class epWndOutlineView;
class CView;

class epOutlineWindowAgent : public esOutlineWindowAgant
{
public:
    explicit epOutlineWindowAgent(epWndOutlineView* wnd);

    void Invalidate(const RECT* rect) override;
    void OnContentSize() override;
    void RedrawNow(const RECT* rect) override;
    void GetClientRect(RECT* rect) override;
    void ShowSelection() override;
    int OnEvent(const zqEntryMsg& m) override;

private:
    epWndOutlineView* m_pWnd;
};

class epWndOutlineView : public xScrollWnd
{
public:
    static constexpr UINT ID_OUTLINE_PREV = 645;
    static constexpr UINT ID_OUTLINE_NEXT = 646;
    static constexpr UINT ID_GOTO_TYPED_PAGE = 647;
    static constexpr UINT ID_GOTO_TYPED_PAGE_GO = 648;
    static constexpr UINT ID_GOTO_FIRST_PAGE = 34958;
    // The empty outline's hint.
    static constexpr WORD kIdsNoHeadings = 3808;

    epWndOutlineView();
    Z_NO_COPY(epWndOutlineView);

    void SetBar(epWndOutlineBar* bar) { m_pBar = bar; }
    epWndOutlineBar* GetBar() const { return m_pBar; }
    epOutlineWindowAgent& GetAgent() { return m_agent; }
    esBaseDoc* GetDocument() const { return m_agent.GetCurDocument(); }

    // What the active view is: the document it shows, and the document view or the slideshow.
    struct ActiveView
    {
        esBaseDoc* doc = nullptr;
        epPageView* docView = nullptr;
        epPlayView* playView = nullptr;
    };
    virtual ActiveView ReadActiveView();

    // The idle check: the outline follows the active view's document; 1 when it changed.
    int CheckActiveDocument();
    // Scroll extent from the outline's size, page from the client; then a repaint.
    void UpdateScrollSizes();
    // A document that closes: the outline lets go of it when it is the one shown.
    void DetachDocument(esBaseDoc* doc);
    // The event of a pressed entry: the view goes to its paragraph (not for the fold box, a
    // hidden paragraph or one not laid out).
    int NavigateToEntry(const zqEntryMsg& m);
    BOOL IsCommandEnabled(UINT id);
    void RunCommand(UINT id);

    void OnDraw(CDC* dc, zRect paint) override;
    // Paints the outline, or the hint without headings, into dc whose origin is paint's corner.
    void PaintContent(CDC* dc, const zRect& paint);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

    CView* GetActiveMDIView();
    void MouseEvent(int msg, CPoint p, UINT flags);

private:
    epWndOutlineBar* m_pBar = nullptr; // the owning bar
    epOutlineWindowAgent m_agent;
};
