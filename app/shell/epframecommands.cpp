// The main frame's own commands for its document windows, its status bar, its size and the
// compact show mode.
#include "app/shell/epapp.h"
#include "app/shell/epmainframe.h"

#include <vector>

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

BOOL epSaveModifiedInFrame(CFrameWnd* frame)
{
    BOOL ok = TRUE;
    ForDocumentsInFrame(frame,
                        [&ok](CDocument* doc)
                        {
                            ok = doc->SaveModified();
                            return ok != FALSE;
                        });
    return ok;
}

void epCloseDocumentsInFrame(CFrameWnd* frame)
{
    // Collected first: closing a document changes the lists being walked.
    std::vector<CDocument*> closing;
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app ? app->m_pDocManager : nullptr;
    if (!manager) return;
    for (POSITION tp = manager->GetFirstDocTemplatePosition(); tp;)
    {
        CDocTemplate* tmpl = manager->GetNextDocTemplate(tp);
        for (POSITION dp = tmpl->GetFirstDocPosition(); dp;)
        {
            CDocument* doc = tmpl->GetNextDoc(dp);
            // Only a document shown in this frame alone goes; one without views stays.
            bool any = false, all = true;
            for (POSITION vp = doc->GetFirstViewPosition(); vp && all;)
            {
                any = true;
                all = ViewInFrame(doc->GetNextView(vp), frame);
            }
            if (any && all) closing.push_back(doc);
        }
    }
    for (CDocument* doc : closing)
        doc->OnCloseDocument();
}

BOOL epSaveDocumentsInFrame(CFrameWnd* frame, BOOL testOnly)
{
    BOOL saved = FALSE;
    bool stop = false;
    ForDocumentsInFrame(frame,
                        [&](CDocument* doc)
                        {
                            if (!doc->IsModified()) return true;
                            if (testOnly)
                            {
                                saved = TRUE;
                                return false;
                            }
                            doc->DoFileSave();
                            // Still modified: the save failed or the user cancelled it.
                            stop = doc->IsModified() != FALSE;
                            if (!stop) saved = TRUE;
                            return !stop;
                        });
    return saved;
}

void epMainFrame::OnSaveAllInFrame()
{
    epSaveDocumentsInFrame(this, FALSE);
}

void epMainFrame::OnUpdateSaveAllInFrame(CCmdUI* ui)
{
    ui->Enable(epSaveDocumentsInFrame(this, TRUE));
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
