// The toolbar button: identity, hit test, click, update routing, accelerator text, the chain
// walk, and the placement its panels need.
#include "ui/frame/xtoolbarbutton.h"
#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarpanel.h"

const WCHAR classid_xToolbarButton[] = u"xToolbarButton";

ZOBJECT_IDENTITY(xToolbarButton, zObject)

namespace xtoolbarbutton_detail
{
// Command ids that are never routed: the low reserved ids, the system commands and the top.
bool IsRoutedCommand(UINT id)
{
    if (id <= 50 || id >= 0xFF00) return false;
    return !(id >= 0xF000 && id <= 0xF1EF);
}

zRect ClientToScreen(CWnd* wnd, zRect r)
{
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::ClientToScreen(wnd->GetSafeHwnd(), &corners[0]);
    ::ClientToScreen(wnd->GetSafeHwnd(), &corners[1]);
    return zRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}
} // namespace xtoolbarbutton_detail

xToolbarButton::xToolbarButton() = default;

xToolbarButton::xToolbarButton(xBtnInfo* info, DWORD style, int minCx, int minCy)
    : m_dwFlags(style), m_cxMin(zPixel(minCx)), m_cyMin(zPixel(minCy)), m_pInfo(info)
{
    if (info && !info->m_extra.IsEmpty()) m_strAccel = info->m_extra;
}

xToolbarButton::xToolbarButton(const xToolbarButton& other) : zObject(other)
{
    *this = other;
}

xToolbarButton& xToolbarButton::operator=(const xToolbarButton& other)
{
    if (this == &other) return *this;
    // The chain links stay this button's own: a copy belongs to no panel yet.
    m_rect = other.m_rect;
    m_dwFlags = other.m_dwFlags;
    m_dwExpandTime = other.m_dwExpandTime;
    m_panelMode = other.m_panelMode;
    m_bHideText = other.m_bHideText;
    m_nType = other.m_nType;
    m_size = other.m_size;
    m_sizeContent = other.m_sizeContent;
    m_nOwnerRight = other.m_nOwnerRight;
    m_cxExtra = other.m_cxExtra;
    m_cxMin = other.m_cxMin;
    m_cyMin = other.m_cyMin;
    m_strAccel = other.m_strAccel;
    m_pInfo = other.m_pInfo;
    return *this;
}

xToolbarButton::~xToolbarButton()
{
    // A deleted button must not stay the highlight's hit object.
    xBaseControlPanel::m_hit_manager.Forget(this);
}

// ---------------------------------------------------------------- hit, click, cancel

BOOL xToolbarButton::GetHitcode(CPoint pt, X_HIT_CODE* hit)
{
    if (m_dwFlags & (0x1 | 0x4000)) return FALSE;
    if (!hit) return FALSE;
    hit->pInfo = GetButtonInfo();
    if (!hit->pInfo) return FALSE;
    hit->rect = m_rect;
    if (IsHasPopupArea() && CRect(GetPopupArea()).PtInRect(pt))
    {
        if (m_dwFlags & 0x80000)
            hit->nHitCode = 12;
        else if ((m_dwFlags & 0x40000) && (m_dwFlags & 0x4))
            hit->nHitCode = 0;
        else
            hit->nHitCode = 10;
    }
    else
        hit->nHitCode = (m_dwFlags & (0x4 | 0x200000)) ? 12 : 7;
    return TRUE;
}

BOOL xToolbarButton::OnButtonClicked(xToolbarPanel* panel)
{
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    if (!owner || !m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    ::PostMessageW(owner->GetSafeHwnd(), WM_COMMAND, m_pInfo->m_nID, 0);
    return FALSE;
}

void xToolbarButton::OnCancelMode(CWnd* wnd)
{
    m_dwFlags &= ~(0x20u | 0x8000u);
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!hwnd || !::IsWindow(hwnd)) return;
    xBaseControlPanel::m_hit_manager.Clear(TRUE);
    ::InvalidateRect(hwnd, &m_rect, TRUE);
    ::UpdateWindow(hwnd);
}

// ---------------------------------------------------------------- texts

const WCHAR* xToolbarButton::GetText()
{
    if (!m_pInfo) return nullptr;
    return IsMenuMode() ? (const WCHAR*)m_pInfo->m_short : (const WCHAR*)m_pInfo->m_tip;
}

void xToolbarButton::ResetAccelText(CFrameWnd* frame)
{
    m_strAccel.Empty();
    if (!m_pInfo || isKindOf(u"xToolbarPopupButton")) return;
    if (m_pInfo->m_nID > 50) xKeyboardManager::FindAccelerator(m_pInfo->m_nID, m_strAccel, frame);
    if (m_pInfo->m_extra.IsEmpty()) return;
    if (!m_strAccel.IsEmpty()) m_strAccel += u", ";
    m_strAccel += m_pInfo->m_extra;
}

void xToolbarButton::DrawAccelText(CDC*, zRect)
{
    // The accelerator's drawing comes with the button's painting.
}

// ---------------------------------------------------------------- update routing

UINT xToolbarButton::OnUpdateCmdUI(CWnd* target)
{
    if (!m_pInfo || (m_dwFlags & (0x1 | 0x800))) return 0;
    UINT answer = 0;
    if (target && xtoolbarbutton_detail::IsRoutedCommand(m_pInfo->m_nID))
    {
        DWORD updated;
        {
            xCmdUI update(this);
            update.m_nID = m_pInfo->m_nID;
            update.DoUpdate(target, TRUE);
            updated = update.m_dwFlags;
        }
        if (updated != m_dwFlags)
        {
            BOOL enableChanged = ((updated ^ m_dwFlags) & 0x4) != 0;
            m_dwFlags = updated;
            if (enableChanged) OnEnable();
            answer |= 1;
        }
    }
    if (!(m_dwFlags & 0x4)) answer |= 2;
    m_dwFlags &= ~0x80000000u;
    return answer;
}

BOOL xToolbarButton::HasCommandID(UINT id) const
{
    return m_pInfo && m_pInfo->m_nID == id;
}

// ---------------------------------------------------------------- chain and description

void xToolbarButton::SetVisible(BOOL visible)
{
    if (visible)
        m_dwFlags &= ~0x400000u;
    else
        m_dwFlags |= 0x400000;
}

void xToolbarButton::SetOnwerRect(int right)
{
    m_nOwnerRight = (m_dwFlags & 0x800) ? right : m_rect.right;
}

xToolbarButton* xToolbarButton::GetNextButton()
{
    if ((m_dwFlags & 0x1800) != 0x800) return m_pNext;
    // A collapsed mother hides the buttons it heads, up to the next large button.
    xToolbarButton* next = m_pNext;
    while (next && !(next->m_dwFlags & 0x2))
        next = next->m_pNext;
    return next;
}

void xToolbarButton::SetButtonInfo(xBtnInfo* info)
{
    if (m_pInfo && info)
    {
        if (info->m_nSmallImage < 0) info->m_nSmallImage = m_pInfo->m_nSmallImage;
        if (info->m_nLargeImage < 0) info->m_nLargeImage = m_pInfo->m_nLargeImage;
    }
    m_pInfo = info;
}

xToolbarButton* xToolbarButton::GetActiveButton()
{
    return xBaseControlPanel::m_hit_manager.GetActiveButton();
}

BOOL xToolbarButton::CHeckShowToolTip(xBaseControlPanel* panel)
{
    if (!m_pInfo || !panel || xBaseControlPanel::m_hit_manager.IsLocked()) return FALSE;
    if (IsMenuMode() && (isKindOf(u"xToolbarPopupButton") || isKindOf(u"xCustomeButton"))) return FALSE;
    CWnd* face = panel->GetFaceWindow();
    if (!face || !::IsWindow(face->GetSafeHwnd())) return FALSE;
    UINT id = m_pInfo->m_nID;
    if (id <= 50 || id >= 0xF000) return FALSE;
    CFrameWnd* frame = face->GetParentFrame();
    if (!frame) return FALSE;
    auto* main = DYNAMIC_DOWNCAST(xMDIFrameWnd, panel->GetMainFrame());
    if (!main || !main->GetToolTipWindow()) return FALSE;
    POINT offset = panel->GetPanelOffset(face);
    zRect button = m_rect;
    button.OffsetRect(-offset.x, -offset.y);
    button = xtoolbarbutton_detail::ClientToScreen(face, button);
    zRect limit;
    face->GetClientRect(&limit);
    if (panel->isKindOf(xToolbarPanel::ID()))
    {
        zRect bar = panel->GetRect();
        bar.OffsetRect(-offset.x, -offset.y);
        // The tip stays clear of the bar across its long side.
        if (bar.Width() > bar.Height())
        {
            limit.top = bar.top - zPixel(2);
            limit.bottom = bar.bottom + zPixel(2);
        }
        else
        {
            limit.left = bar.left - zPixel(2);
            limit.right = bar.right + zPixel(2);
        }
    }
    limit = xtoolbarbutton_detail::ClientToScreen(face, limit);
    main->GetToolTipWindow()->ShowTips(this, button, limit, m_pInfo, frame);
    return TRUE;
}

// ---------------------------------------------------------------- placement and images

zSize xToolbarButton::CalcButtonSize(panel_mode mode)
{
    m_panelMode = mode;
    return m_size;
}

void xToolbarButton::SetButtonSize(int cx, int cy)
{
    m_size = zSize(cx, cy);
    m_sizeContent = m_size;
}

void xToolbarButton::SetRect(int x, int y, int cx, int cy)
{
    m_rect = zRect(x, y, x + cx, y + cy);
    if (m_dwFlags & 0x1000000)
    {
        int inset = xGetLengths().buttonSideInset;
        m_rect.DeflateRect(inset, 0);
    }
    else if (!(m_dwFlags & 0x2000000))
        SetButtonSize(cx, cy);
}

zRect xToolbarButton::GetPopupArea()
{
    if (m_dwFlags & 0x40000) return m_rect;
    xVisualManager* manager = xVisualManager::GetInstance();
    zRect area = m_rect;
    if (m_dwFlags & 0x2)
        area.top += manager->GetMetrics(13, 0) - zPixel(2);
    else
        area.left = area.right - manager->GetMetrics(5, 0);
    return area;
}

zRect xToolbarButton::GetInsideRect() const
{
    zRect inside = m_rect;
    if ((m_dwFlags & (0x1000000 | 0x2000000)) && m_sizeContent.cx < inside.Width())
    {
        inside.left += (inside.Width() - m_sizeContent.cx) / 2;
        inside.right = inside.left + m_sizeContent.cx;
    }
    if (m_sizeContent.cy < inside.Height())
    {
        inside.top += (inside.Height() - m_sizeContent.cy) / 2;
        inside.bottom = inside.top + m_sizeContent.cy;
    }
    return inside;
}

zSize xToolbarButton::GetImageSize() const
{
    const xLengths& lengths = xGetLengths();
    int side = (m_dwFlags & 0x2) ? lengths.largeImage : lengths.smallImage;
    return zSize(side, side);
}

BOOL xToolbarButton::IsHasImageArea() const
{
    if (IsSeparator() || !m_pInfo) return FALSE;
    if (IsMenuMode() || (!(m_dwFlags & 0x2) && (m_dwFlags & 0x80))) return m_pInfo->m_nSmallImage >= 0;
    return TRUE;
}

xBitmap* xToolbarButton::GetImage(int& imageId)
{
    if (!m_pInfo) return nullptr;
    imageId = m_pInfo->GetImageID((m_dwFlags & 0x2) != 0);
    if (imageId < 0) return nullptr;
    xBaseImage* set = xBtnInfoList::GetImage(imageId);
    return set ? set->GetBitmap() : nullptr;
}

zRect xToolbarButton::GetImageRect() const
{
    // The image's place comes with the button's painting.
    return zRect();
}

// ---------------------------------------------------------------- painting

void xToolbarButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    xVisualManager* manager = xVisualManager::GetInstance();
    DWORD look = (DWORD)state | m_dwFlags;
    if (IsMenuMode())
    {
        manager->OnDrawToolbarMenuButton(dc, this, m_rect, (int)look);
        return;
    }
    zRect rect = m_rect;
    if (m_dwFlags & 0x1000) rect.bottom -= zPixel(2);
    // The state's fill and frame; the visual styles' own button faces come with the painters.
    COLORREF border = CLR_INVALID, fill = CLR_INVALID;
    manager->GetSelectColor((int)(look & (0x8 | 0x10 | 0x20)), border, fill);
    if (fill != CLR_INVALID) dc->FillSolidRect(&rect, fill);
    if (border != CLR_INVALID)
    {
        HBRUSH frame = ::CreateSolidBrush(border);
        ::FrameRect(dc->GetSafeHdc(), &rect, frame);
        ::DeleteObject(frame);
    }
    DrawButtonContent(dc, state);
}

void xToolbarButton::DrawButtonContent(CDC*, int)
{
    // Image, text and arrows come with the button's painting.
}

int xToolbarButton::DrawButtonText(CDC*, zRect&, BOOL)
{
    return 0;
}
