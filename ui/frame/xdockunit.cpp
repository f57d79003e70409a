// Docking units: state and transitions, sizing, layout, painting, edge hits and resizing.
#include "ui/frame/xdockunit.h"

#include <algorithm>
#include <cwctype>

#include "base/zobject.h"
#include "base/zsystem.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"

ZOBJECT_IDENTITY(xBaseDockUnit, xPanelList)
ZOBJECT_IDENTITY(xDockUnit, xBaseDockUnit)

int xBaseDockUnit::m_nMiniUnitSize = 30;
xBaseDockUnit* xBaseDockUnit::m_pAdjust = nullptr;

namespace dockunit
{
// Hit codes of a unit: its expand button, the slider of a top or bottom unit, of a side unit.
constexpr int kHitExpand = 1, kHitSliderNS = 2, kHitSliderWE = 3;


BOOL IsSide(DWORD align)
{
    return (align & 0x5000) != 0;
}

// The frame window whose child is the dock site (the dock bar's window).
CFrameWnd* SiteFrame(CWnd* site)
{
    if (!site || !::IsWindow(site->GetSafeHwnd())) return nullptr;
    CWnd* parent = site->GetParent();
    if (parent && parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(parent);
    if (site->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(site);
    return nullptr;
}
} // namespace dockunit

using namespace dockunit;
using xpanel::kBackPass;
using xpanel::kForePass;
using xpanel::Metric;

// ---------------------------------------------------------------- xBaseDockUnit

xBaseDockUnit::xBaseDockUnit()
{
    const xLengths& lengths = xGetLengths();
    m_nMiniUnitSize = lengths.m_nMiniUnitSize;
    m_nExpWidth = lengths.unitWidth;
    m_nMiniWidth = m_nMiniUnitSize;
}

DWORD xBaseDockUnit::GetDockingAlignment() const
{
    if (m_pParent && m_pParent->isKindOf(xDockBar::ID())) return static_cast<xDockBar*>(m_pParent)->GetDockingAlignment();
    return 0;
}

void xBaseDockUnit::SaveState(zArray<XSTATE>& states)
{
    if (m_nPanelID)
    {
        const LONG values[6] = {m_nPopupOffset, m_nHeight, m_nExpWidth, m_nMiniWidth, m_nReserved, m_nExpandState};
        for (UINT i = 0; i < 6; ++i)
            states.Add(XSTATE{(m_nPanelID << 16) + i + 1, values[i]});
    }
    xPanelList::SaveState(states);
}

void xBaseDockUnit::LoadState(zTypedMap<UINT, LONG>& states)
{
    if (m_nPanelID)
    {
        int* members[6] = {&m_nPopupOffset, &m_nHeight, &m_nExpWidth, &m_nMiniWidth, &m_nReserved, &m_nExpandState};
        // The values come from a file: a size outside what a screen can show, or a state that is
        // none of the three, is damage and keeps the current value.
        constexpr LONG kMaxSize = 32767;
        const LONG lowest[6] = {-kMaxSize, 0, 0, 0, LONG(-2147483647 - 1), -1};
        const LONG highest[6] = {kMaxSize, kMaxSize, kMaxSize, kMaxSize, 2147483647, 1};
        for (UINT i = 0; i < 6; ++i)
        {
            LONG value = 0;
            if (states.Lookup((m_nPanelID << 16) + i + 1, value) && value >= lowest[i] && value <= highest[i])
                *members[i] = (int)value;
        }
    }
    xPanelList::LoadState(states);
}

BOOL xBaseDockUnit::OnXMessage(WORD code, DWORD a, DWORD b)
{
    if (code == 1 && IsUnexpainded()) a = 0;
    return xPanelList::OnXMessage(code, a, b);
}

void xBaseDockUnit::ResetAutoHidePanels()
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->isKindOf(xToolbarContainer::ID())) static_cast<xToolbarContainer*>(p)->SetActivePanel(nullptr, TRUE);
}

BOOL xBaseDockUnit::Expaind(BOOL expand)
{
    const int wanted = expand ? 1 : 0;
    if (m_nExpandState == wanted) return FALSE;
    ResetAutoHidePanels();
    m_nExpandState = wanted;
    return TRUE;
}

void xBaseDockUnit::AfterStateChange(BOOL relayout)
{
    OnXMessage(2, m_nExpandState < 0 ? 1 : (DWORD)m_nExpandState, 0);
    if (!relayout) return;
    if (CFrameWnd* frame = SiteFrame(m_pDockSite)) frame->RecalcLayout(TRUE);
}

BOOL xBaseDockUnit::CheckExpandState(void* newPanel, void* activePanel)
{
    if (!m_pDockSite || IsExpainded()) return FALSE;
    if (!newPanel && IsUnexpainded()) return FALSE;
    if (IsHideMode() && newPanel != activePanel) return FALSE;
    if (!::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    CWnd* parent = m_pDockSite->GetParent();
    if (!parent || !parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return FALSE;
    ResetAutoHidePanels();
    m_nExpandState = (newPanel && m_nExpandState == 0) ? -1 : 0;
    AfterStateChange(TRUE);
    return TRUE;
}

BOOL xBaseDockUnit::IsNearUnit(POINT screenPoint) const
{
    if (!m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    POINT local = screenPoint;
    m_pDockSite->ScreenToClient(&local);
    zRect around = m_rect;
    around.InflateRect(zPixel(20), zPixel(20));
    return around.PtInRect(local);
}

BOOL xBaseDockUnit::CloseAutoPanelFromPoint(POINT screenPoint)
{
    if (!IsHideMode() || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd()) || xPopupMenu::GetActiveMenu())
        return FALSE;
    if (IsNearUnit(screenPoint)) return FALSE;
    if (HWND under = ::WindowFromPoint(screenPoint))
    {
        WCHAR name[16] = {};
        if (::GetClassNameW(under, name, 16) == 9)
        {
            const WCHAR combo[] = u"ComboLBox";
            bool same = true;
            for (int i = 0; i < 9 && same; ++i)
                same = std::towlower((wint_t)name[i]) == std::towlower((wint_t)combo[i]);
            if (same) return FALSE;
        }
        const HWND site = m_pDockSite->GetSafeHwnd();
        if (under == site || ::IsChild(site, under)) return FALSE;
        // A pop-up of the frame above it (a pane's find box, a tool window) is not the way back
        // to the document: the pointer on it has not left.
        const HWND frame = ::GetAncestor(site, GA_ROOT);
        const HWND top = ::GetAncestor(under, GA_ROOT);
        if (top != frame)
            for (HWND owner = ::GetWindow(top, GW_OWNER); owner; owner = ::GetWindow(owner, GW_OWNER))
                if (owner == frame) return FALSE;
    }
    if (!CheckExpandState(nullptr, nullptr)) return FALSE;
    if (auto* frame = DYNAMIC_DOWNCAST(xMDIFrameWnd, m_pDockSite->GetParent())) frame->RecalcLayout(TRUE);
    return TRUE;
}

// ---------------------------------------------------------------- xDockUnit

xDockUnit::xDockUnit(const xDockUnit& other) : xBaseDockUnit(other) {}

xDockUnit& xDockUnit::operator=(const xDockUnit& other)
{
    if (this != &other) xBaseDockUnit::operator=(other);
    return *this;
}

xDockUnit::~xDockUnit()
{
    if (m_pRightButton) m_hit_manager.Forget(m_pRightButton);
    delete m_pRightButton;
}

xToolbarContainer* xDockUnit::AddControlBar(xBaseControlPanel* panel)
{
    if (!panel) return nullptr;
    if (GetDockingAlignment() == 0 && m_pHead && m_pHead->isKindOf(xToolbarContainer::ID()))
    {
        auto* shared = static_cast<xToolbarContainer*>(m_pHead);
        shared->AddTail(panel);
        return shared;
    }
    auto* container = new xToolbarContainer;
    AddTail(container);
    container->AddTail(panel);
    return container;
}

BOOL xDockUnit::IsTabbedMode() const
{
    return IsExpainded() || !IsSide(GetDockingAlignment());
}

void xDockUnit::SetRightButton(xToolbarButton* button)
{
    if (m_pRightButton) m_hit_manager.Forget(m_pRightButton);
    delete m_pRightButton;
    m_pRightButton = button;
    if (button)
    {
        const zRect place = button->GetButtonRect();
        const zSize size = button->CalcButtonSize((panel_mode)0);
        button->SetRect(place.right - size.cx, place.top, size.cx, place.Height());
    }
    if (m_pDockSite && ::IsWindow(m_pDockSite->GetSafeHwnd())) m_pDockSite->Invalidate(TRUE);
}

DWORD xDockUnit::StateFlags() const
{
    return m_nExpandState == 0 ? 2 : m_nExpandState == -1 ? 4 : 0;
}

zSize xDockUnit::CalcSize(int cx, int cy, DWORD flags)
{
    m_nPopupOffset = 0;
    const DWORD align = flags & 0xF000;
    const int gap = Metric(7);
    zSize size;
    if (!IsSide(align))
    {
        if (m_nHeight == 0) m_nHeight = zPixel(120);
        const int inner = cx - m_nLeft - m_nRight;
        int weights = 0, count = 0;
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext(), ++count)
            weights += p->isKindOf(xToolbarContainer::ID()) ? (int)static_cast<xToolbarContainer*>(p)->GetWeight().cx : 1;
        int height = 0, used = 0;
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        {
            const int weight =
                p->isKindOf(xToolbarContainer::ID()) ? (int)static_cast<xToolbarContainer*>(p)->GetWeight().cx : 1;
            int width;
            if (p->GetNext())
            {
                width = weights ? inner * weight / weights : 0;
                p->SetMargin(0, 0, gap, 0);
            }
            else
            {
                width = inner - used;
                p->SetMargin(0, 0, 0, 0);
            }
            used += width;
            height = std::max(height, (int)p->CalcSize(width, 50000, flags).cy);
        }
        if (align) height = std::max(height, m_nHeight);
        if (!IsExpainded())
        {
            const int expanded = height;
            height = align ? Metric(2) : Metric(1);
            if (IsHideMode() && height < expanded)
                m_nPopupOffset = align == 0x8000 ? height - expanded - 1 : expanded - height + 1;
        }
        size = zSize(cx, height + m_nTop + m_nBottom);
    }
    else
    {
        int height = Metric(2);
        const int width = IsExpainded() ? m_nExpWidth : m_nMiniWidth;
        const int side = (m_nMiniUnitSize - xToolbarContainer::m_nButtonSize) / 2;
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        {
            if (IsExpainded())
                p->SetMargin(0, p->GetNext() ? gap : 0, 0, 0);
            else
                p->SetMargin(side, side, side, side);
            height += p->CalcSize(width - m_nLeft - m_nRight, cy - m_nTop - m_nBottom, flags).cy;
        }
        if (IsHideMode())
        {
            m_nPopupOffset = std::max(m_nExpWidth, m_nMiniUnitSize);
            if (align == 0x4000) m_nPopupOffset = -m_nPopupOffset;
        }
        size = zSize(width, height + m_nTop + m_nBottom);
    }
    m_szMin = size;
    return size;
}

zRect xDockUnit::RecalcLayout(zRect rect, DWORD flags)
{
    const DWORD align = flags & 0xF000;
    if (IsSide(align))
        m_szMin.cy = std::max((int)m_szMin.cy, (int)rect.Height());
    else
        m_szMin.cx = std::max((int)m_szMin.cx, (int)rect.Width());
    zRect rest = xBaseControlPanel::RecalcLayout(rect, flags);
    if (m_nPopupOffset < 0)
        (IsSide(align) ? m_rect.left : m_rect.top) += m_nPopupOffset;
    else if (m_nPopupOffset > 0)
        (IsSide(align) ? m_rect.right : m_rect.bottom) += m_nPopupOffset;
    const DWORD childFlags = (flags & ~6u) | StateFlags();
    zRect running = GetInsiteRect();
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        running = p->RecalcLayout(running, childFlags);
    if (m_pRightButton)
    {
        zRect corner = m_rect;
        corner.DeflateRect(zPixel(4), zPixel(4));
        const zSize size = m_pRightButton->CalcButtonSize((panel_mode)0);
        m_pRightButton->SetRect(corner.right - size.cx, corner.top, size.cx, size.cy);
    }
    return rest;
}

zRect xDockUnit::GetExpandButtonRect()
{
    const DWORD align = GetDockingAlignment();
    const int top = m_rect.top + m_nTop;
    const int width = Metric(3);
    if (align == 0x1000) return zRect(m_rect.left + m_nLeft, top, m_rect.left + m_nLeft + width, top + Metric(2) - 1);
    return zRect(m_rect.right - m_nRight - width, top, m_rect.right - m_nRight, top + Metric(2) - 1);
}

zRect xDockUnit::DrawExpandButton(CDC* dc, const RECT*, DWORD)
{
    const zRect box = GetExpandButtonRect();
    const BOOL left = GetDockingAlignment() == 0x1000;
    int direction = left ? 1 : 0;
    if (IsExpainded()) direction = 1 - direction;
    const BOOL hot = m_hit_manager.GetHitPanel() == this && m_hit_manager.GetHitCode() == kHitExpand;
    xVisualManager::GetInstance()->OnDrawExpandButton(dc, box, direction, hot);
    return box;
}

void xDockUnit::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (xpanel::Misses(m_rect, clip)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    flags = (flags & ~6u) | StateFlags();
    const DWORD align = GetDockingAlignment();
    const DWORD picture = vm->GetVisualFlags() & 0x30;
    if (flags & kBackPass)
    {
        if (align == 0)
        {
            zRect band = m_rect;
            band.bottom = std::min(band.bottom, band.top + (LONG)Metric(1));
            vm->OnFillBackground(dc, &band, 7, m_nExpandState);
        }
        else if (IsSide(align))
        {
            zRect band = m_rect;
            band.bottom = std::min(band.bottom, band.top + (LONG)Metric(2));
            vm->OnFillBackground(dc, &band, 4, 0);
            const zRect button = DrawExpandButton(dc, clip, flags);
            zRect body(m_rect.left, button.bottom + 1, m_rect.right, m_rect.bottom);
            if (clip) body.bottom = std::min(body.bottom, clip->bottom);
            if (esVisualManager::m_nVisualStyle != 0)
                (align == 0x1000 ? body.right : body.left) += (align == 0x1000 ? -1 : 1) * (Metric(7) + 1);
            if (!xpanel::Flat(body))
            {
                vm->OnFillBackground(dc, &body, 1, (int)align);
                zRect outline = body;
                outline.InflateRect(1, 1);
                if (esVisualManager::m_nVisualStyle == 2)
                    dc->Draw3dRect(&outline, vm->GetColor(41), vm->GetColor(42));
                else if (!IsExpainded())
                    dc->Draw3dRect(&outline, vm->GetColor(26), vm->GetColor(26));
            }
        }
        if (picture == 0x10) return;
    }
    else if (picture == 0x10)
        flags |= kBackPass;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->IsBarVisible()) p->DoPaint(dc, clip, flags);
    if (flags & kForePass)
    {
        if (m_pRightButton) m_pRightButton->DrawButton(dc, clip, 0);
        vm->DrawDockUnitEdge(dc, m_rect, align, m_pNext == nullptr, m_nExpandState);
    }
}

BOOL xDockUnit::OnMouseMove(UINT flags, CPoint point)
{
    const int e = zPixel(5);
    zRect r = m_rect;
    r.InflateRect(e, e);
    if (!r.PtInRect(point)) return FALSE;
    const DWORD align = GetDockingAlignment();
    if (IsSide(align))
    {
        if (m_pNext && m_pNext->isKindOf(xDockUnit::ID())) r.top += Metric(2);
        if (IsHasExpandButton() || !IsUnexpainded())
        {
            if (align == 0x1000 && point.x >= r.right - 2 * e)
            {
                m_hit_manager.OnHit(this, zRect(r.right - 2 * e, r.top, r.right, r.bottom), kHitSliderWE, nullptr, FALSE);
                return TRUE;
            }
            if (align == 0x4000 && point.x < r.left + 2 * e)
            {
                m_hit_manager.OnHit(this, zRect(r.left, r.top, r.left + 2 * e, r.bottom), kHitSliderWE, nullptr, FALSE);
                return TRUE;
            }
        }
        if (IsHasExpandButton() && GetExpandButtonRect().PtInRect(point))
        {
            m_hit_manager.OnHit(this, GetExpandButtonRect(), kHitExpand, nullptr, TRUE);
            return TRUE;
        }
    }
    else if (align && IsExpainded())
    {
        if (align == 0x2000 && point.y >= r.bottom - 2 * e)
        {
            m_hit_manager.OnHit(this, zRect(r.left, r.bottom - 2 * e, r.right, r.bottom), kHitSliderNS, nullptr, FALSE);
            return TRUE;
        }
        if (align == 0x8000 && point.y < r.top + 2 * e)
        {
            m_hit_manager.OnHit(this, zRect(r.left, r.top, r.right, r.top + 2 * e), kHitSliderNS, nullptr, FALSE);
            return TRUE;
        }
    }
    if (GetInsiteRect().PtInRect(point)) return xPanelList::OnMouseMove(flags, point);
    return FALSE;
}

BOOL xDockUnit::OnLButtonDown(UINT flags, CPoint point)
{
    const int code = m_hit_manager.GetHitPanel() == this ? m_hit_manager.GetHitCode() : 0;
    if (code == kHitSliderNS || code == kHitSliderWE)
    {
        m_hit_manager.Lock(TRUE);
        OnResizeSlider(point);
        m_hit_manager.Lock(FALSE);
        return TRUE;
    }
    return xPanelList::OnLButtonDown(flags, point);
}

BOOL xDockUnit::OnLButtonUp(UINT, CPoint point)
{
    if (m_hit_manager.GetHitPanel() == this && m_hit_manager.GetHitCode() == kHitExpand && m_pParent &&
        m_pParent->isKindOf(xDockBar::ID()))
        return OnVertExpand(point);
    return FALSE;
}

BOOL xDockUnit::OnHorzExpand(CPoint)
{
    if (!m_pParent) return FALSE;
    m_nExpandState = m_nExpandState == 1 ? 0 : 1;
    AfterStateChange(FALSE);
    CFrameWnd* frame = SiteFrame(m_pDockSite);
    if (!frame) return FALSE;
    m_pAdjust = this;
    m_pDockSite->Invalidate(TRUE);
    if (auto* main = DYNAMIC_DOWNCAST(xMDIFrameWnd, frame))
        main->OnFitView();
    else
        frame->RecalcLayout(TRUE);
    return TRUE;
}

BOOL xDockUnit::OnVertExpand(CPoint point)
{
    if (!IsSide(GetDockingAlignment()) || !GetExpandButtonRect().PtInRect(point)) return FALSE;
    m_nExpandState = m_nExpandState == 1 ? 0 : 1;
    AfterStateChange(FALSE);
    CFrameWnd* frame = SiteFrame(m_pDockSite);
    if (!frame) return TRUE;
    m_pAdjust = this;
    m_pDockSite->Invalidate(TRUE);
    frame->RecalcLayout(TRUE);
    return TRUE;
}

void xDockUnit::OnResizeSlider(CPoint)
{
    if (!m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return;
    auto* frame = DYNAMIC_DOWNCAST(xMDIFrameWnd, m_pDockSite->GetParentFrame());
    if (!frame) return;
    xDockManager* manager = frame->GetDockManager();
    const DWORD align = GetDockingAlignment();
    const BOOL side = IsSide(align);
    POINT reference{};
    ::GetCursorPos(&reference);
    m_pDockSite->ScreenToClient(&reference);
    int* value;
    int lower, upper;
    if (side)
    {
        reference.x = align == 0x1000 ? m_rect.right - m_nRight / 2 - 1 : m_rect.left + m_nLeft / 2 + 1;
        value = IsUnexpainded() ? &m_nMiniWidth : &m_nExpWidth;
        lower = m_nMiniUnitSize;
        upper = manager->GetUseableSpace(TRUE) + *value;
        if (IsUnexpainded()) upper = std::min(upper, zPixel(200));
    }
    else
    {
        reference.y = align == 0x2000 ? m_rect.bottom - m_nBottom / 2 : m_rect.top + m_nTop / 2;
        value = &m_nHeight;
        lower = Metric(2);
        upper = manager->GetUseableSpace(FALSE) + *value;
    }
    m_pDockSite->ClientToScreen(&reference);
    ::SetCursorPos(reference.x, reference.y);
    if (lower >= upper) return;
    m_pAdjust = this;
    const int start = *value;
    GetMouseState(0, 0);
    for (;;)
    {
        const UINT state = GetMouseState(VK_LBUTTON, 1);
        if (state == 0) break;
        if (state != 1) continue;
        POINT now{};
        ::GetCursorPos(&now);
        int distance = 0;
        switch (align)
        {
        case 0x1000: distance = now.x - reference.x; break;
        case 0x4000: distance = reference.x - now.x; break;
        case 0x2000: distance = now.y - reference.y; break;
        default: distance = reference.y - now.y; break;
        }
        const int next = std::clamp(start + distance, lower, upper);
        if (next == *value) continue;
        *value = next;
        frame->RecalcLayout(TRUE);
        manager->RedrawDockBars();
    }
}
