// The animation timeline window: what the editor view and its agent call.
#include "app/slideshow/epwndtimeline.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfxpage.h"

IMPLEMENT_DYNAMIC(epWndTimeLine, CWnd)

BEGIN_MESSAGE_MAP(epWndTimeLine, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void epWndTimeLine::OnLButtonDown(UINT flags, CPoint point)
{
    UpdateAfterEdit(FALSE, FALSE);
    SetFocus();
    // A document whose layout is not current takes no press.
    esDocument* doc = m_pDocument;
    if (doc && !doc->IsModified())
        if (elfXPage* xpage = doc->GetXPage(1); xpage && xpage->Enable(1)) Refresh(TRUE, TRUE);
    CWnd::OnLButtonDown(flags, point);
}

epWndTimeLine::epWndTimeLine() : m_pDocument(nullptr), m_nCacheDrops(0), m_nLayouts(0) {}

epWndTimeLine::~epWndTimeLine() {}

void epWndTimeLine::SetPlayPage(elfPPage* page, int)
{
    m_pPlayPage.store(page);
}

void epWndTimeLine::SetDocument(esDocument* doc)
{
    m_pDocument = doc;
    UpdateAfterEdit(FALSE, FALSE);
}

int epWndTimeLine::IsTimelineActive() const
{
    return m_pDocument ? m_pDocument->IsProjectMode() : 0;
}

void epWndTimeLine::UpdateAfterEdit(BOOL redraw, BOOL force)
{
    if (force)
    {
        RecalcLayout();
        return;
    }
    if (!redraw) return;
    DropCache();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void epWndTimeLine::Refresh(BOOL dropCache, BOOL updateView)
{
    if (dropCache) DropCache();
    if (GetSafeHwnd()) Invalidate(TRUE);
    if (!updateView) return;
    CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame() : nullptr;
    auto* view = frame ? dynamic_cast<epTimelineView*>(frame->GetActiveView()) : nullptr;
    if (view) view->RedrawForTimeline();
}

void epWndTimeLine::RefreshVisible()
{
    if (!GetSafeHwnd() || !IsWindowVisible()) return;
    Invalidate(TRUE);
    UpdateWindow();
}

void epWndTimeLine::RecalcLayout()
{
    m_nLayouts++;
    DropCache();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

namespace
{
// The first timeline below the window, depth first.
epWndTimeLine* FindTimeLine(HWND parent, int visibleOnly)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (auto* wnd = dynamic_cast<epWndTimeLine*>(CWnd::FromHandlePermanent(child)))
        {
            RECT client{};
            ::GetClientRect(child, &client);
            const bool shown = ::IsWindowVisible(child) && client.right > client.left && client.bottom > client.top;
            if (!visibleOnly || shown) return wnd;
        }
        if (epWndTimeLine* deeper = FindTimeLine(child, visibleOnly)) return deeper;
    }
    return nullptr;
}
} // namespace

epWndTimeLine* epGetFrameTimeLine(CFrameWnd* frame, int visibleOnly)
{
    HWND hwnd = frame ? frame->GetSafeHwnd() : nullptr;
    // The timeline sits in the frame's panel, below the frame itself; other frames are not
    // searched.
    return hwnd ? FindTimeLine(hwnd, visibleOnly) : nullptr;
}
