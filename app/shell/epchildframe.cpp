// The document windows' frame.
#include "app/shell/epchildframe.h"

#include "app/shell/epdoc.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epdocument.h"
#include "app/view/epbaseview.h"
#include "document/core/epinput.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr UINT kAboutDocTabCommand = 34831;
} // namespace

IMPLEMENT_DYNCREATE(epChildFrame, xChildWnd)

BEGIN_MESSAGE_MAP(epChildFrame, xChildWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

int epChildFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (xChildWnd::OnCreate(cs) == -1) return -1;
    auto* main = dynamic_cast<epMainFrame*>(GetMDIFrame());
    if (!main) return -1;
    main->AddDocTab(this);
    return 0;
}

void epChildFrame::OnDestroy()
{
    if (auto* main = dynamic_cast<epMainFrame*>(GetMDIFrame())) main->RemoveDocTab(this);
    xChildWnd::OnDestroy();
}

BOOL epChildFrame::PreTranslateMessage(MSG* msg)
{
    if (IsKeyDown(VK_SPACE)) return FALSE;
    return xChildWnd::PreTranslateMessage(msg);
}

void epChildFrame::ActivateFrame(int nCmdShow)
{
    CWnd* main = AfxGetMainWnd();
    const BOOL locked = main && main->GetSafeHwnd() && ::LockWindowUpdate(main->GetSafeHwnd());
    if (nCmdShow == -1) nCmdShow = SW_SHOWMAXIMIZED;
    xChildWnd::ActivateFrame(nCmdShow);
    if (locked) ::LockWindowUpdate(nullptr);
}

void epChildFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    // The framework asks at every idle update; the tabs are laid out again only for a changed
    // text, or each layout would bring the next idle update, and so on forever.
    zwstr title;
    GetDocumentTitle(title);
    if (title != m_strTabText)
    {
        m_strTabText = title;
        if (auto* main = dynamic_cast<epMainFrame*>(GetMDIFrame())) main->UpdateDocTabs();
    }
    xChildWnd::OnUpdateFrameTitle(addToTitle);
}

void epChildFrame::GetDocumentTitle(zwstr& out)
{
    out.Empty();
    CView* view = GetActiveView();
    auto* doc = view ? dynamic_cast<epDoc*>(view->GetDocument()) : nullptr;
    if (doc) doc->GetCaptionText(out);
}

COLORREF epChildFrame::GetDocTabColor()
{
    CView* view = GetActiveView();
    auto* doc = view && view->IsKindOf(RUNTIME_CLASS(epBaseView)) ? dynamic_cast<epDoc*>(view->GetDocument()) : nullptr;
    const bool single = doc && doc->GetDocument() && doc->GetDocument()->IsSinglePageMode();
    return xVisualManager::GetInstance()->GetColor(single ? 1 : 34);
}

COLORREF epChildFrame::GetDocTabTextColor(BOOL active)
{
    return xVisualManager::GetInstance()->GetColor(active ? 11 : 28);
}

void epChildFrame::OnAboutDocTab(UINT)
{
    if (CWnd* main = GetMDIFrame()) main->SendMessage(WM_COMMAND, kAboutDocTabCommand, 0);
}
