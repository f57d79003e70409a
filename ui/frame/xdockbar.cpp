// Dock bars and the main dock bar: the window, sizing, layout, painting and saved state.
#include "ui/frame/xdockbar.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>

#include "base/zobject.h"
#include "base/zsystem.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"

ZOBJECT_IDENTITY(xDockBar, xBaseDockPanel)
ZOBJECT_IDENTITY(xRibbonBar, xDockBar)

int xRibbonBar::m_bCompact = 0;

namespace dockbar
{
constexpr UINT kMainBar = 20000, kTopBar = 20001, kLeftBar = 20002, kRightBar = 20003, kBottomBar = 20004;


// "es_dock_bar:" with the instance, class style, cursor and brush in lower-case hexadecimal,
// registered once per instance; null when it cannot be registered.
LPCWSTR DockBarClass()
{
    static WCHAR name[96];
    HINSTANCE instance = AfxGetInstanceHandle();
    HCURSOR cursor = ::LoadCursorW(nullptr, IDC_ARROW);
    const UINT style = CS_DBLCLKS;
    const UINT_PTR brush = COLOR_BTNFACE + 1;
    char narrow[96];
    std::snprintf(narrow, sizeof narrow, "es_dock_bar:%llx:%x:%llx:%llx", (unsigned long long)(UINT_PTR)instance, style,
                  (unsigned long long)(UINT_PTR)cursor, (unsigned long long)brush);
    int i = 0;
    for (; narrow[i] && i < 95; ++i)
        name[i] = (WCHAR)narrow[i];
    name[i] = 0;
    WNDCLASSW known{};
    if (!::GetClassInfoW(instance, name, &known))
    {
        WNDCLASSW wc{};
        wc.style = style;
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = cursor;
        wc.hbrBackground = (HBRUSH)brush;
        wc.lpszClassName = name;
        // A refused class is answered, not thrown: the caller reports the bar as not made.
        if (!::RegisterClassW(&wc)) return nullptr;
    }
    return name;
}
} // namespace dockbar

using namespace dockbar;
using xpanel::Metric;

// ---------------------------------------------------------------- xDockBar

xDockBar::xDockBar()
{
    SetMargin(0, 0, 0, 0);
}

BOOL xDockBar::Create(CWnd* parent, DWORD, UINT align)
{
    switch (align & 0xF000)
    {
    case 0x2000: SetPanelID(kTopBar); break;
    case 0x1000: SetPanelID(kLeftBar); break;
    case 0x4000: SetPanelID(kRightBar); break;
    case 0x8000: SetPanelID(kBottomBar); break;
    case 0: SetPanelID(kMainBar); break;
    default: break;
    }
    LPCWSTR windowClass = DockBarClass();
    if (!windowClass) return FALSE;
    m_rect.SetRectEmpty();
    m_pDockSite = parent;
    m_pOwner = parent;
    return GetPanelWnd()->CreateEx(0, windowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                   CRect(0, 0, 0, 0), parent, GetPanelID());
}

DWORD xDockBar::GetDockingAlignment() const
{
    switch (m_nPanelID)
    {
    case kTopBar: return 0x2000;
    case kLeftBar: return 0x1000;
    case kRightBar: return 0x4000;
    case kBottomBar: return 0x8000;
    default: return 0;
    }
}

xDockUnit* xDockBar::GetFirstUnit() const
{
    return m_pHead && m_pHead->isKindOf(xDockUnit::ID()) ? static_cast<xDockUnit*>(m_pHead) : nullptr;
}

zSize xDockBar::CalcSize(int cx, int cy, DWORD flags)
{
    if (!m_pHead)
    {
        m_szMin = zSize(0, 0);
        // A maximised frame keeps a thin strip at the screen edge for an empty side bar.
        CWnd* parent = GetPanelWnd()->GetSafeHwnd() ? GetPanelWnd()->GetParent() : m_pDockSite;
        if ((m_nPanelID == kLeftBar || m_nPanelID == kRightBar) && parent &&
            parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) && ::IsZoomed(parent->GetSafeHwnd()))
            m_szMin.cx = zPixel(5);
        return m_szMin;
    }
    zSize size(0, 0);
    const int gap = Metric(7);
    if (!(flags & 0x5000))
    {
        size.cx = cx;
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        {
            if (m_nPanelID == kTopBar)
                p->SetMargin(0, 0, 0, gap);
            else if (m_nPanelID == kBottomBar)
                p->SetMargin(0, gap, 0, 0);
            else
                p->SetMargin(0, 0, 0, 0);
            size.cy += p->CalcSize(cx, cy, flags).cy;
        }
    }
    else
    {
        const int sideGap = gap + (esVisualManager::m_nVisualStyle != 0 ? 1 : 0);
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        {
            if (!p->IsBarVisible()) continue;
            if (p->isKindOf(xDockUnit::ID()))
            {
                if (m_nPanelID == kLeftBar)
                    p->SetMargin(0, 0, sideGap, 0);
                else if (m_nPanelID == kRightBar)
                    p->SetMargin(sideGap, 0, 0, 0);
                else
                    p->SetMargin(0, 0, 0, 0);
            }
            const zSize child = p->CalcSize(cx, cy, flags);
            size.cx += child.cx;
            size.cy = std::max(size.cy, child.cy);
        }
    }
    m_szMin = size;
    return size;
}

zRect xDockBar::RecalcLayout(zRect rect, DWORD flags)
{
    m_pPopupUnit = nullptr;
    const DWORD align = GetDockingAlignment();
    flags = align | (flags & 0x1);
    CalcSize(rect.Width(), rect.Height(), flags);
    if (align & 0x5000)
        m_szMin.cy = std::max((int)m_szMin.cy, (int)rect.Height());
    else
        m_szMin.cx = std::max((int)m_szMin.cx, (int)rect.Width());
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, flags);
    const zRect band = m_rect;
    zRect all = band;
    zRect running = band;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        if (!p->IsBarVisible()) continue;
        running = p->RecalcLayout(running, flags);
        if (p->isKindOf(xDockUnit::ID()) && static_cast<xDockUnit*>(p)->GetExpandState() == -1)
            m_pPopupUnit = static_cast<xDockUnit*>(p);
        zRect child = p->GetRect();
        all.UnionRect(&all, &child);
    }
    if (all != band)
    {
        // The popped-out unit reaches over the client area: the window grows to hold it and the
        // units keep their places on the screen.
        xPanelWnd* wnd = GetPanelWnd();
        zRect place = wnd->GetPlaceRect();
        place.OffsetRect(all.left, all.top);
        place.right = place.left + all.Width();
        place.bottom = place.top + all.Height();
        wnd->SetPlaceRect(place);
        m_rect = zRect(0, 0, all.Width(), all.Height());
        running = band;
        running.OffsetRect(-all.left, -all.top);
        for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
            running = p->RecalcLayout(running, flags);
    }
    if (xPanelWnd* wnd = GetPanelWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd()))
    {
        const BOOL visible = wnd->IsWindowVisible();
        if (xpanel::Flat(m_rect) && visible)
            wnd->ShowWindow(SW_HIDE);
        else if (!xpanel::Flat(m_rect) && !visible)
            wnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
    return rest;
}

void xDockBar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!m_bVisible) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    if (m_pHead)
        vm->OnFillBackground(dc, &m_rect, esVisualManager::m_nVisualStyle != 0 ? 9 : 1, 0);
    else
        dc->FillSolidRect(&m_rect, vm->clrBarBack);
    xPanelList::DoPaint(dc, clip, flags);
}

BOOL xDockBar::OnSetCursor(CWnd*, UINT, UINT)
{
    const int code = m_hit_manager.GetHitCode();
    if (code == 2)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    }
    if (code == 3)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- xRibbonBar

void xRibbonBar::SaveState(zArray<XSTATE>& states)
{
    if (m_nPanelID) states.Add(XSTATE{(m_nPanelID << 16) + 1, (LONG)m_bCompact});
    xDockBar::SaveState(states);
}

void xRibbonBar::LoadState(zTypedMap<UINT, LONG>& states)
{
    LONG value = 0;
    if (m_nPanelID && states.Lookup((m_nPanelID << 16) + 1, value)) m_bCompact = (int)value;
    xDockBar::LoadState(states);
}

zSize xRibbonBar::CalcSize(int cx, int cy, DWORD flags)
{
    const DWORD own = OwnFlags(flags);
    zSize size(cx, 0);
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        p->SetMargin(0, 0, 0, 0);
        size.cy += p->CalcSize(cx, cy, own).cy;
    }
    m_szMin = m_pHead ? size : zSize(0, 0);
    return m_szMin;
}

zRect xRibbonBar::RecalcLayout(zRect rect, DWORD flags)
{
    return xDockBar::RecalcLayout(rect, OwnFlags(flags));
}

void xRibbonBar::DoPaint(CDC* dc, const RECT* clip, DWORD)
{
    if (m_bVisible) xPanelList::DoPaint(dc, clip, m_bCompact ? 1 : 0);
}

void xRibbonBar::OnDrawBackroundPattern(CDC* dc, const RECT* clip, DWORD)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    Gdiplus::Bitmap* picture = vm ? vm->GetBackroundImage() : nullptr;
    if (!m_pBackMap || !vm || esVisualManager::m_nVisualStyle >= 2 || !picture) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    const XBACKMAP& map = *m_pBackMap;
    graphics.DrawImage(picture, Gdiplus::Rect(map.dstLeft, map.dstTop, map.dstWidth, map.dstHeight), map.srcLeft,
                       map.srcTop, map.srcWidth, map.srcHeight, Gdiplus::UnitPixel);
    zRect veil(map.dstLeft, map.dstTop + Metric(1), map.dstLeft + map.dstWidth, m_rect.bottom - 1);
    if (xpanel::Flat(veil) || xpanel::Misses(veil, clip)) return;
    Gdiplus::SolidBrush brush(Gdiplus::Color(xVisualManager::ToARGB(vm->GetColor(13), 144)));
    graphics.FillRectangle(&brush, (INT)veil.left, (INT)veil.top, (INT)veil.Width(), (INT)veil.Height());
}

BOOL xRibbonBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!m_hit_manager.GetHitPanel() && !m_hit_manager.GetHitObj() && m_pDockSite &&
        m_pDockSite->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
    {
        m_bCompact = !m_bCompact;
        if (auto* frame = DYNAMIC_DOWNCAST(xMDIFrameWnd, m_pDockSite))
            frame->OnFitView();
        else
            static_cast<CFrameWnd*>(m_pDockSite)->RecalcLayout(TRUE);
        return TRUE;
    }
    return xBaseDockPanel::OnLButtonDblClk(flags, point);
}
