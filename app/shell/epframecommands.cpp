// The main frame's own commands for its document windows, its status bar, its size and the
// compact show mode.
#include "app/shell/epapp.h"
#include "app/shell/epmainframe.h"

namespace
{
constexpr int kResetWidth = 1366;
constexpr int kResetHeight = 768;

// Whether the view's window lies inside the frame.
bool ViewInFrame(CView* view, CFrameWnd* frame)
{
    for (CWnd* w = view; w; w = w->GetParent())
        if (w == frame) return true;
    return false;
}

bool HasViewIn(CDocument* doc, CFrameWnd* frame)
{
    for (POSITION p = doc->GetFirstViewPosition(); p;)
        if (ViewInFrame(doc->GetNextView(p), frame)) return true;
    return false;
}

// Each document of every template that has a view in the frame, in template and document
// order, until fn answers false.
template <class Fn> void ForDocumentsInFrame(CFrameWnd* frame, Fn fn)
{
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app ? app->m_pDocManager : nullptr;
    if (!manager) return;
    for (POSITION tp = manager->GetFirstDocTemplatePosition(); tp;)
    {
        CDocTemplate* tmpl = manager->GetNextDocTemplate(tp);
        for (POSITION dp = tmpl->GetFirstDocPosition(); dp;)
        {
            CDocument* doc = tmpl->GetNextDoc(dp);
            if (HasViewIn(doc, frame) && !fn(doc)) return;
        }
    }
}
} // namespace

void epMainFrame::OnCloseActiveWindow()
{
    // The active document window, or the frame itself when there is none.
    if (CFrameWnd* active = GetActiveFrame()) active->PostMessage(WM_CLOSE);
}

void epMainFrame::OnCloseAllDocuments()
{
    CWinApp* app = AfxGetApp();
    if (app && app->SaveAllModified()) app->CloseAllDocuments(FALSE);
}

void epMainFrame::OnUpdateCloseCommands(CCmdUI* ui)
{
    ui->Enable(GetActiveFrame() != nullptr);
}

void epMainFrame::OnCloseOtherWindows()
{
    CFrameWnd* active = GetActiveFrame();
    if (!active || active == this || !active->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return;
    CDocument* keep = active->GetActiveDocument();
    if (!keep) return;
    EnumAllChildren(
        [keep](CFrameWnd* child)
        {
            if (child->GetActiveDocument() == keep) return FALSE;
            HWND hwnd = child->GetSafeHwnd();
            child->SendMessage(WM_CLOSE);
            // Still there: the user kept it, and the windows after it stay too.
            return ::IsWindow(hwnd) ? TRUE : FALSE;
        });
}

BOOL epMainFrame::SaveDocumentsInFrame()
{
    BOOL all = TRUE;
    ForDocumentsInFrame(this,
                        [&all](CDocument* doc)
                        {
                            if (!doc->IsModified()) return true;
                            doc->DoFileSave();
                            all = !doc->IsModified();
                            return all != FALSE;
                        });
    return all;
}

void epMainFrame::OnSaveAllInFrame()
{
    SaveDocumentsInFrame();
}

void epMainFrame::OnUpdateSaveAllInFrame(CCmdUI* ui)
{
    bool any = false;
    ForDocumentsInFrame(this,
                        [&any](CDocument* doc)
                        {
                            any = doc->IsModified() != FALSE;
                            return !any;
                        });
    ui->Enable(any);
}

void epMainFrame::OnToggleStatusBar()
{
    m_bStatusBarOn = !m_bStatusBarOn;
    ShowStatusBar();
    RecalcLayout(TRUE);
}

void epMainFrame::OnUpdateToggleStatusBar(CCmdUI* ui)
{
    ui->SetCheck(m_bStatusBarOn ? 1 : 0);
}

void epMainFrame::OnResetWindowSize()
{
    MoveWindow(0, 0, kResetWidth, kResetHeight, TRUE);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(kResetWidth, kResetHeight));
}

void epMainFrame::OnToggleCompactMode()
{
    if (m_nShowMode == SHOWMODE_NORMAL)
        SetShowMode(SHOWMODE_COMPACT);
    else if (m_nShowMode == SHOWMODE_COMPACT)
        SetShowMode(SHOWMODE_NORMAL);
}

void epMainFrame::OnUpdateToggleCompactMode(CCmdUI* ui)
{
    ui->Enable(m_nShowMode == SHOWMODE_NORMAL || m_nShowMode == SHOWMODE_COMPACT);
}
