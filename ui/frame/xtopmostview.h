#pragma once
// The base of views that take their frame over as a print preview does: the view replaces the
// frame's pane while it lives and, when it closes, gives the frame back its pane, its active
// view and (for a top-most view) the main frame's show mode from before. The slideshow's play
// view stands on it.
//
// The preview state is the view's own, made on first use and deleted with the view. Like every
// view it is made with new and deletes itself when its window is destroyed. User-interface
// thread only.
#include <afxwin.h>
#include "base/znocopy.h"

class xTopMostView : public CView
{
    DECLARE_DYNAMIC(xTopMostView)
public:
    xTopMostView() = default;
    ~xTopMostView() override;
    Z_NO_COPY(xTopMostView);

    void SetTopMost(int topMost) { m_bTopMost = topMost; }
    int IsTopMost() const { return m_bTopMost; }
    // Made on the first call; the frame borrows it while the view is its pane.
    CPrintPreviewState* GetPreviewState();
    int HasPreviewState() const { return m_pPreviewState ? 1 : 0; }

    // Without a border and the client edge.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Gives the frame back: without a preview state it is asked to close; else it leaves the
    // preview mode, the view active before is active again, a top-most view returns the main
    // frame to its previous show mode, this window goes and the frame is laid out again.
    virtual void OnPreviewClose();

private:
    int m_bTopMost = 1;
    CPrintPreviewState* m_pPreviewState = nullptr; // owned
};
