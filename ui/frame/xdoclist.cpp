// The vertical document list: rows, painting and the mouse.
#include "ui/frame/xdoclist.h"

#include <algorithm>
#include <cstdlib>

#include "base/zobject.h"
#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xchildwnd.h"
#include "ui/frame/xdoctabpanel.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"

namespace
{
constexpr int kRowHit = xDocTabPanel::kTabHit;
constexpr int kRowCloseHit = xDocTabPanel::kTabCloseHit;

xDocTab* Row(xBaseControlPanel* p)
{
    return static_cast<xDocTab*>(p);
}
} // namespace

ZOBJECT_IDENTITY(xDocList, xPanelList)

xDocList::~xDocList()
{
    m_pActiveTab = nullptr;
    RemoveAllPanel();
    m_hit_manager.Forget(this);
}

xDocTab* xDocList::FromWindow(CWnd* wnd) const
{
    if (!wnd) return nullptr;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (Row(p)->GetOwner() == wnd) return Row(p);
    return nullptr;
}

void xDocList::AddTab(xChildWnd* child)
{
    if (!child || FromWindow(child)) return;
    AddTail(new xDocTab(child));
    PlaceRows();
}

BOOL xDocList::RemoveTab(CMDIChildWnd* child)
{
    xDocTab* row = FromWindow(child);
    if (!row) return FALSE;
    // The removed row is never looked at again: the next UpdateStrings finds the new active one.
    if (m_pActiveTab == row) m_pActiveTab = nullptr;
    row->Detach();
    delete row;
    PlaceRows();
    RedrawNow();
    return TRUE;
}

void xDocList::UpdateStrings(CMDIChildWnd* active)
{
    m_pActiveTab = nullptr;
    if (!active || !m_pHead) return;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        Row(p)->UpdateStrings();
        if (Row(p)->GetOwner() == active) m_pActiveTab = Row(p);
    }
}

zRect xDocList::RecalcLayout(zRect rect, DWORD)
{
    m_rect = rect;
    m_szMin = zSize(rect.Width(), rect.Height());
    PlaceRows();
    return rect;
}

void xDocList::PlaceRows()
{
    const int height = xDocTabPanel::RowHeight();
    int top = m_rect.top;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext(), top += height)
        Row(p)->SetTabRect(zRect(m_rect.left, top, m_rect.right, top + height));
}

xDocTab* xDocList::RowAt(CPoint point) const
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (Row(p)->GetRect().PtInRect(point)) return Row(p);
    return nullptr;
}

namespace
{
// The title inset on the left and ending zPixel(4) short of the close glyph.
void DrawRowTitle(CDC* dc, const xDocTab* row, COLORREF colour)
{
    zRect text = row->GetRect();
    text.left += xDocTabPanel::TextInset();
    text.right = row->GetCloseButtonRect(TRUE).left - zPixel(4);
    if (text.right <= text.left) return;
    xVisualManager::GetInstance()->DrawSingleString(dc, (LPCWSTR)row->GetTitle(), &text, 0, colour, 0);
}
} // namespace

void xDocList::DoPaint(CDC* dc, const RECT* update, DWORD)
{
    if (xpanel::Misses(m_rect, update)) return;
    auto* frame = dynamic_cast<CMDIFrameWnd*>(GetMainFrame());
    CMDIChildWnd* activeChild = frame ? frame->MDIGetActive() : nullptr;
    if (!activeChild) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnFillBackground(dc, &m_rect, 1, 0);
    if (!m_pActiveTab || m_pActiveTab->GetOwner() != activeChild) return;
    xChildWnd* owner = m_pActiveTab->GetOwner();
    const bool panelHit = m_hit_manager.GetHitPanel() == this;
    const int hitCode = panelHit ? m_hit_manager.GetHitCode() : 0;
    xDocTab* hot = panelHit && (hitCode == kRowHit || hitCode == kRowCloseHit)
                       ? Row(static_cast<xBaseControlPanel*>(m_hit_manager.GetHitObj()))
                       : nullptr;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        xDocTab* row = Row(p);
        if (row == m_pActiveTab || xpanel::Misses(row->GetRect(), update)) continue;
        const BOOL isHot = row == hot;
        vm->OnDrawDocTab(dc, row->GetRect(), FALSE, isHot, 0, 0xFFFFFFFF, 1);
        DrawRowTitle(dc, row, owner->GetDocTabTextColor(FALSE));
        if (isHot && row->GetOwner() && row->GetOwner()->IsClosbale())
        {
            const BOOL pressed = hitCode == kRowCloseHit;
            xDocTabPanel::DrawCloseGlyph(dc, row->GetCloseButtonRect(TRUE), vm->GetColor(pressed ? 11 : 7), pressed);
        }
    }
    if (!::IsWindow(owner->GetSafeHwnd()) || xpanel::Misses(m_pActiveTab->GetRect(), update)) return;
    vm->OnDrawDocTab(dc, m_pActiveTab->GetRect(), TRUE, hot == m_pActiveTab, 0, owner->GetDocTabColor(), 1);
    const COLORREF text = owner->GetDocTabTextColor(TRUE);
    DrawRowTitle(dc, m_pActiveTab, text);
    if (owner->IsClosbale())
    {
        const BOOL pressed = hot == m_pActiveTab && hitCode == kRowCloseHit;
        xDocTabPanel::DrawCloseGlyph(dc, m_pActiveTab->GetCloseButtonRect(TRUE), pressed ? vm->GetColor(11) : text,
                                     pressed);
    }
}

BOOL xDocList::OnMouseMove(UINT, CPoint point)
{
    if (m_hit_manager.IsLocked()) return FALSE;
    xDocTab* row = RowAt(point);
    if (!row) return FALSE;
    xChildWnd* owner = row->GetOwner();
    // A row that cannot be closed is not reported: it can be neither clicked nor dragged.
    if (!owner || !owner->IsClosbale()) return FALSE;
    zRect hotRect = row->GetRect();
    hotRect.InflateRect(3, 3);
    const BOOL onClose = row->GetCloseButtonRect(FALSE).PtInRect(point);
    m_hit_manager.OnHit(this, hotRect, onClose ? kRowCloseHit : kRowHit, row, TRUE);
    if (onClose) return TRUE;
    CWnd* site = GetDockSite();
    auto* frame = ::IsWindow(owner->GetSafeHwnd()) ? dynamic_cast<xMDIFrameWnd*>(owner->GetMDIFrame()) : nullptr;
    xWndToolTip* tip = frame ? frame->GetToolTipWindow() : nullptr;
    if (tip && tip->GetTipOwner() != row && owner->GetActiveDocument() && site && ::IsWindow(site->GetSafeHwnd()))
    {
        zRect own = row->GetRect();
        ::MapWindowPoints(site->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&hotRect), 2);
        ::MapWindowPoints(site->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&own), 2);
        tip->ShowTips(row, xDocTabPanel::DocPathOf(owner), hotRect, own);
    }
    return TRUE;
}

void xDocList::RedrawNow()
{
    CWnd* site = GetDockSite();
    if (site && ::IsWindow(site->GetSafeHwnd()) && !m_rect.IsRectEmpty())
        site->RedrawWindow(&m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void xDocList::DragRow(xDocTab* row, CPoint start)
{
    // Rows are stacked, so the drag follows the vertical axis; the strip's right reserve would
    // refuse every full-width row as a target and is not applied.
    CWnd* site = GetDockSite();
    int startY = start.y;
    UINT state;
    while ((state = xBaseControlPanel::GetMouseState(VK_LBUTTON, TRUE)) != 0)
    {
        if (state != 1 || !site || !::IsWindow(site->GetSafeHwnd())) continue;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        site->ScreenToClient(&cursor);
        const int dy = cursor.y - startY;
        if (std::abs(dy) <= xDocTabPanel::DragDeadZone()) continue;
        xBaseControlPanel* target = nullptr;
        BOOL after = FALSE;
        if (dy < 0 && cursor.y < row->GetRect().top)
            target = row->GetPrev();
        else if (dy > 0 && cursor.y >= row->GetRect().bottom)
        {
            target = row->GetNext();
            after = TRUE;
        }
        if (!target) continue;
        row->Detach();
        Insert(row, target, after);
        PlaceRows();
        RedrawNow();
        startY = cursor.y;
    }
}

BOOL xDocList::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_hit_manager.IsLocked() && (m_hit_manager.GetHitPanel() != this || RowAt(point) == nullptr ||
                                      static_cast<zObject*>(RowAt(point)) != m_hit_manager.GetHitObj()))
        OnMouseMove(flags, point);
    if (m_hit_manager.GetHitPanel() != this) return FALSE;
    xDocTab* row = Row(static_cast<xBaseControlPanel*>(m_hit_manager.GetHitObj()));
    if (!row || row->GetParent() != this) return FALSE;
    switch (m_hit_manager.GetHitCode())
    {
    case kRowHit: return xDocTabPanel::ActivateAndDrag(row, m_pActiveTab, [&] { DragRow(row, point); });
    case kRowCloseHit:
        return xDocTabPanel::CloseOnRelease(row, GetDockSite(), [this](CWnd* w) { return FromWindow(w); });
    default: return FALSE;
    }
}

BOOL xDocList::OnLButtonDblClk(UINT, CPoint)
{
    return xDocTabPanel::DoubleClickActive(this, m_pActiveTab);
}

BOOL xDocList::OnRButtonUp(UINT, CPoint)
{
    return xDocTabPanel::RightUpOnActive(this, m_pActiveTab);
}

BOOL xDocList::OnSetCursor(CWnd*, UINT, UINT)
{
    return xDocTabPanel::HandOverTab(this);
}
