// Views that take their frame over and give it back.
#include "ui/frame/xtopmostview.h"

#include <afxres.h>

#include "ui/frame/xmdiframewnd.h"

// Creating the preview state also decides how the view closes: with it, OnPreviewClose detaches
// the view, ends preview mode, reactivates the old view and only then destroys its own window;
// without it, the frame is merely asked to close.
IMPLEMENT_DYNAMIC(xTopMostView, CView)

xTopMostView::~xTopMostView()
{
    delete m_pPreviewState;
}

CPrintPreviewState* xTopMostView::GetPreviewState()
{
    if (!m_pPreviewState) m_pPreviewState = new CPrintPreviewState;
    return m_pPreviewState;
}

BOOL xTopMostView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~WS_BORDER;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return CView::PreCreateWindow(cs);
}

void xTopMostView::OnPreviewClose()
{
    if (!m_hWnd) return;
    if (!m_pPreviewState)
    {
        // Posted, so the frame handles the close after this method has returned, not while the
        // view is still running.
        if (CFrameWnd* parent = GetParentFrame()) parent->PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd* frame = GetParentFrame();
    if (!frame) return;
    CPrintPreviewState* state = m_pPreviewState;
    frame->SetActiveView(nullptr, FALSE);
    frame->OnSetPreviewMode(FALSE, state);
    if (CView* old = state->pViewActiveOld)
    {
        CFrameWnd* own = old->GetParentFrame();
        if (own == frame)
            frame->SetActiveView(old);
        else if (own)
        {
            // SetActiveView does nothing when old is already that frame's active view, so the
            // activation is called directly and reaches old either way.
            own->SetActiveView(old, FALSE);
            old->OnActivateView(TRUE, old, old);
        }
    }
    // Nothing may point at this view once its window is gone.
    state->pViewActiveOld = nullptr;
    if (m_bTopMost)
        if (xMDIFrameWnd* main = xMDIFrameWnd::GetMainFrame(frame)) main->SetShowMode(eShowRestore);
    // The window's end deletes this object: the frame is read before.
    HWND frameWnd = frame->m_hWnd;
    DestroyWindow();
    // Looked up again by handle: if the frame went down with the view, this gives null and the
    // refresh is skipped.
    if (CWnd* f = CWnd::FromHandlePermanent(frameWnd))
        if (auto* back = dynamic_cast<CFrameWnd*>(f))
        {
            back->RecalcLayout();
            back->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
            back->UpdateWindow();
        }
}
