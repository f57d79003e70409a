// The toolbar button: identity, hit test, click, update routing, accelerator text, the chain
// walk, measuring, the placement of image, text and popup part, and painting.
#include "ui/frame/xtoolbarbutton.h"
#include <algorithm>
#include <string>
#include "base/zsystem.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xbitmap.h"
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
static bool IsRoutedCommand(UINT id)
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
    m_pInfo->AppendKeyText(m_strAccel);
}

void xToolbarButton::DrawAccelText(CDC* dc, zRect rect)
{
    // Drawn in the font and colour the caller selected for the caption.
    if (!dc || !IsMenuMode() || (m_dwFlags & 0x2000) || m_strAccel.IsEmpty()) return;
    rect.right -= zPixel(18);
    std::u16string accel((const WCHAR*)m_strAccel);
    ::DrawTextW(dc->GetSafeHdc(), accel.data(), (int)accel.size(), &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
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
    xVisualManager* vm = xVisualManager::GetInstance();
    const xLengths& lengths = xGetLengths();
    const int lineHeight = lengths.buttonLineHeight;
    if (mode == panel_menu)
    {
        zSize size(zPixel(4), zPixel(4));
        if (!IsSeparator())
        {
            size = zSize(vm->GetMetrics(10, 0), zPixel(22));
            if (const WCHAR* text = GetText())
            {
                size.cx += xVisualManager::CalcTextSize(text, FALSE, lineHeight).cx;
                if (!m_strAccel.IsEmpty())
                    size.cx += zPixel(20) + xVisualManager::CalcTextSize(m_strAccel, FALSE, lineHeight).cx;
            }
            size.cx += zPixel(20);
            // Room for the submenu arrow.
            if (isKindOf(u"xToolbarPopupButton")) size.cx += zPixel(40);
        }
        size.cx = std::max(size.cx, std::max(m_cxMin, lengths.menuMinWidth));
        size.cy = std::max(size.cy, m_cyMin);
        m_sizeContent = m_size = size;
        return m_size;
    }
    if (IsSeparator()) return zSize(zPixel(4), zPixel(4));

    const BOOL large = (m_dwFlags & 0x2) != 0, arrow = (m_dwFlags & 0x40) != 0, text = (m_dwFlags & 0x80) != 0;
    const int compact = mode == panel_compact ? 1 : 0;
    const int p = vm->GetMetrics(15, 0);
    zSize image = GetImageSize();
    int cx = image.cx, cy = image.cy;
    if (large)
        cy = vm->GetMetrics(11, compact);
    else
    {
        cy = vm->GetMetrics(14, compact);
        if (IsHasImageArea())
            cx = vm->GetMetrics(5, 0);
        else if (!m_pInfo || m_pInfo->m_nSmallImage < 0)
            cx = 0;
        else
            cx = image.cx + zPixel(3);
    }
    const WCHAR* caption = text ? GetText() : nullptr;
    if (caption && *caption)
    {
        cx += lengths.buttonTextGap;
        const zSize extent = xVisualManager::CalcTextSize(caption, large, lineHeight);
        if (large)
            cx = std::max(cx, (int)extent.cx);
        else
        {
            cx += extent.cx + (arrow ? zPixel(6) : zPixel(2));
            cy = std::max(cy, (int)extent.cy);
        }
    }
    if (large)
        cx += p;
    else if (arrow)
        cx += vm->GetMetrics(5, 0) + p + zPixel(2);
    else if (compact && !text)
        cx += p;
    else
        cx += p * 3 / 2;
    if (!large) cy += zPixel(4);
    cx = std::max(cx, m_cxMin);
    cy = std::max(cy, m_cyMin);
    m_sizeContent = zSize(cx, cy);
    if (m_dwFlags & 0x1000000)
    {
        // The square area at the right, as high as the button, and its insets.
        cy += 2 * zPixel(2);
        cx += cy + 2 * lengths.buttonSideInset;
    }
    cx += m_cxExtra;
    m_size = zSize(cx, cy);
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
    xVisualManager* vm = xVisualManager::GetInstance();
    const zSize image = GetImageSize();
    const zRect inside = GetInsideRect();
    const int p = vm->GetMetrics(15, 0);
    int dx = 0, dy = 0;
    if (IsMenuMode())
    {
        dy = (inside.Height() - image.cy) / 2;
        dx = p / 2 + 1;
    }
    else if (m_dwFlags & 0x2)
    {
        dy = (vm->GetMetrics(13, 0) - image.cy) / 2;
        dx = (inside.Width() - image.cx) / 2 + 1;
    }
    else if (IsHasImageArea())
    {
        dy = (inside.Height() - image.cy) / 2;
        if (m_dwFlags & 0x80)
            dx = p / 2 + 1;
        else if (m_dwFlags & 0x40)
            dx = (inside.Width() - vm->GetMetrics(5, 0) - image.cx) / 2 + 1;
        else
            dx = (inside.Width() - image.cx) / 2 + 1;
    }
    zRect rect(inside.left + dx, inside.top + dy, inside.left + dx + image.cx, inside.top + dy + image.cy);
    if (rect.bottom > inside.bottom)
    {
        rect.top = inside.top + (inside.Height() - image.cy) / 2;
        rect.bottom = rect.top + image.cy;
    }
    return rect;
}

// ---------------------------------------------------------------- painting

void xToolbarButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    xVisualManager* manager = xVisualManager::GetInstance();
    const int look = (int)((DWORD)state | m_dwFlags);
    if (!IsMenuMode())
    {
        zRect rect = m_rect;
        if (m_dwFlags & 0x1000) rect.bottom -= zPixel(2);
        manager->OnDrawToolbarButton(dc, this, rect, look);
        DrawButtonContent(dc, state);
        return;
    }
    manager->OnDrawToolbarMenuButton(dc, this, m_rect, look);
    if (!m_pInfo || IsSeparator()) return;
    int imageId = -1;
    xBitmap* bitmap = GetImage(imageId);
    zRect image = GetImageRect();
    if (bitmap)
    {
        if (m_dwFlags & 0x8)
        {
            zRect frame = image;
            frame.InflateRect(zPixel(2));
            manager->DrawCheckBoxForImage(dc, frame);
        }
        bitmap->DrawImage(dc, imageId & 0xFFF, &image, (DWORD)look);
    }
    else if (m_dwFlags & 0x8)
        manager->DrawCheckBox(dc, image, m_dwFlags, TRUE);
    zRect text = GetInsideRect();
    text.left += manager->GetMetrics((m_dwFlags & 0x4000) ? 15 : 10, 0);
    DrawButtonText(dc, text, TRUE);
}

void xToolbarButton::DrawButtonContent(CDC* dc, int state)
{
    if (!m_pInfo || IsSeparator()) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    const xLengths& lengths = xGetLengths();
    const BOOL large = (m_dwFlags & 0x2) != 0;
    const int p = vm->GetMetrics(15, 0), arrow = vm->GetMetrics(5, 0);
    const DWORD look = (DWORD)state | m_dwFlags;

    int imageId = -1;
    zRect image = GetImageRect();
    if (xBitmap* bitmap = GetImage(imageId))
        bitmap->DrawImage(dc, imageId & 0xFFF, &image, look);
    else if (!large && !isKindOf(u"xToolbarCheckBox"))
        image.right = image.left;

    zRect text = GetInsideRect();
    if (large)
        text.top += vm->GetMetrics(12, 0);
    else
    {
        text.left = image.right + p / 2;
        if (m_dwFlags & 0x40) text.right -= arrow;
    }
    int lines = 0;
    if (!m_bHideText && (m_dwFlags & 0x80)) lines = DrawButtonText(dc, text, FALSE);
    if (large && lines == 0) text.bottom = text.top + lengths.buttonLineHeight;

    const zRect inside = GetInsideRect();
    if (m_dwFlags & 0x800)
        vm->OnDrawMotherButton(dc, zRect(image.left, text.bottom, image.right, inside.bottom - zPixel(5)), (int)look);
    else if (m_dwFlags & 0x40)
    {
        zRect part;
        if (large)
        {
            int top = text.bottom + (lines < 2 ? lengths.buttonLineHeight / 3 : 0);
            part = zRect(image.left, top, image.right, top + vm->GetMetrics(6, 0) - zPixel(5));
        }
        else
            part = zRect(text.right, image.top, text.right + arrow, image.bottom);
        vm->OnDrawListButton(dc, part, (int)look, TRUE);
    }
}

int xToolbarButton::DrawButtonText(CDC* dc, zRect& rect, BOOL menuStyle)
{
    const WCHAR* text = GetText();
    if (!dc || !text || !*text) return 0;
    xVisualManager* vm = xVisualManager::GetInstance();
    const int lineHeight = xGetLengths().buttonLineHeight;
    CFont& font = ((m_dwFlags & 0x4000) && !(m_dwFlags & 0x800)) ? globalData.uiBoldFont : globalData.uiFont;
    // Without the interface font the device context's own draws, as it measures.
    HGDIOBJ handle = font.GetSafeHandle();
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ oldFont = handle ? ::SelectObject(hdc, handle) : nullptr;
    const COLORREF oldColour = ::SetTextColor(hdc, vm->GetToolbarButtonTextColor(this, menuStyle));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);

    std::u16string whole(text);
    int lines = 1;
    if (!menuStyle && (m_dwFlags & 0x2))
    {
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        rect.bottom = rect.top + lineHeight;
        rect.InflateRect(0, zPixel(5));
        const size_t split = whole.find(u'\\');
        if (split == std::u16string::npos)
            ::DrawTextW(hdc, whole.data(), (int)whole.size(), &rect, format);
        else
        {
            // Two lines: the parts before and after the backslash.
            ::DrawTextW(hdc, whole.data(), (int)split, &rect, format);
            rect.OffsetRect(0, lineHeight);
            ::DrawTextW(hdc, whole.data() + split + 1, (int)(whole.size() - split - 1), &rect, format);
            lines = 2;
        }
    }
    else
    {
        std::erase(whole, u'\\');
        rect.InflateRect(0, zPixel(5));
        ::DrawTextW(hdc, whole.data(), (int)whole.size(), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawAccelText(dc, rect);
    }

    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldColour);
    if (oldFont) ::SelectObject(hdc, oldFont);
    return lines;
}
