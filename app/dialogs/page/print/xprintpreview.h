#pragma once
// The program's print preview: the framework's preview with its own painting (through one
// memory bitmap per paint, pages drawn by the document view's print code, white pages for any
// other view), page moves clamped to the job's pages, thumb tracking that turns pages while the
// scroll bar is dragged, a Print that keeps the settings chosen for the preview, and a Close
// that gives the main frame its normal show mode back.
#include <afxwin.h>
#include <afxprint.h>

class xDockManager;

class xPrintPreview : public CPreviewView
{
    DECLARE_DYNCREATE(xPrintPreview)
public:
    xPrintPreview() = default;
    ~xPrintPreview() override = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* dc) override;

    // The main frame's MDI client would cover the preview: it steps aside while the preview
    // lives and comes back when the preview's window goes, however the preview ends.
    void HideFrameClient(CWnd* frame);

    // The current page becomes the page, clamped to the job's last and then first page; zoomed
    // out the vertical scroll bar follows; the layout is made again.
    void MoveToPage(UINT page);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPreviewNext();
    afx_msg void OnPreviewPrev();
    afx_msg void OnPreviewPrintKeep();
    afx_msg void OnPreviewCloseFrame();
    afx_msg LRESULT OnVScrollPages(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DrawPages(CDC* dc, const CRect& clip);
    void SyncPageScroll();

    HWND m_hHiddenClient = nullptr;
    xDockManager* m_pPreviewDocks = nullptr; // the frame's, whose preview mode this view holds
};
