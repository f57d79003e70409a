// The status bar: panes, progress, zoom control and size box.
#include "ui/frame/xstatusbar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"

namespace
{
// Keeps the panes, the zoom control and the progress display of the bar, and lays them out, paints
// them and handles their mouse input. RecalcLayout derives the rectangles that painting and hit
// testing both read, so a change to a width or to the zoom edit has to be followed by it. A zoom
// by button, track or edit goes through OnScaleChange, which lets the frame answer with the scale
// that counts; SetScale takes a scale without asking the frame. Pane texts are malloc copies owned
// by the pane array, and image lists belong to their panes. Work on the window is skipped while
// there is none.
constexpr DWORD kAlignBottom = 0x8000;
constexpr int kHitZoomOut = 1, kHitZoomIn = 2, kHitTrack = 3;

// The caller owns the copy and releases it with std::free. text must not be null; StoreText and
// SetIndicators test for that first.
WCHAR* CopyText(const WCHAR* text)
{
    const size_t n = (size_t)lstrlenW(text);
    auto* copy = static_cast<WCHAR*>(std::malloc((n + 1) * sizeof(WCHAR)));
    if (copy) std::memcpy(copy, text, (n + 1) * sizeof(WCHAR));
    return copy;
}

bool SameText(const WCHAR* a, const WCHAR* b)
{
    // Null and the empty string count as the same text, so null never reaches lstrcmpW.
    const bool emptyA = !a || !*a, emptyB = !b || !*b;
    if (emptyA || emptyB) return emptyA == emptyB;
    return lstrcmpW(a, b) == 0;
}

// The same rules for the text and the tooltip text: an equal or still empty text changes
// nothing; FALSE only when the copy cannot be had.
BOOL StoreText(WCHAR*& slot, const WCHAR* text, bool& changed)
{
    changed = false;
    if (SameText(slot, text)) return TRUE;
    WCHAR* copy = nullptr;
    if (text && *text)
    {
        // The copy is made before the old text is freed: a failure leaves the slot as it was, and
        // text may even point into the old string.
        copy = CopyText(text);
        if (!copy) return FALSE;
    }
    std::free(slot);
    slot = copy;
    changed = true;
    return TRUE;
}

int Gap()
{
    return zPixel(4);
}
} // namespace

// ---------------------------------------------------------------- xMyClever

INT64 xMyClever::AdjustValue(int, INT64 value)
{
    // Rounds down to a step of 5 and then clamps, so 47 becomes 45, while 13 with a minimum of 12
    // becomes 10 and then 12. The limits win over the step.
    value = value / 5 * 5;
    // std::clamp needs its lower bound not above the upper one, which the inner max ensures when
    // the range is reversed.
    value = std::clamp<INT64>(value, m_nMin, std::max(m_nMin, m_nMax));
    // FALSE tells the bar not to write the value back into the edit it came from; that still
    // happens when the frame answers with another scale.
    if (m_pBar) m_pBar->OnScaleChange((int)value, FALSE);
    return value;
}

// ---------------------------------------------------------------- xStatusBar

ZOBJECT_IDENTITY(xStatusBar, xBaseDockPanel)

xStatusBar::xStatusBar() : m_nIconGap(zPixel(2)) {}

xStatusBar::~xStatusBar()
{
    if (m_pZoomEdit)
    {
        // The edit holds a pointer to m_tracker, which lives in this bar and calls back into it,
        // so the link is cut before the edit's window is destroyed.
        m_pZoomEdit->SetClever(nullptr);
        if (::IsWindow(m_pZoomEdit->GetSafeHwnd())) m_pZoomEdit->DestroyWindow();
        delete m_pZoomEdit;
        m_pZoomEdit = nullptr;
    }
    for (int i = 0; i < m_nPaneCount; ++i) FreePane(m_pPanes[i]);
    std::free(m_pPanes);
    m_pPanes = nullptr;
    m_nPaneCount = 0;
    m_hit_manager.Forget(this);
}

CWnd* xStatusBar::Window()
{
    // Gives null before the window exists and after it is destroyed, which is why callers test the
    // result each time instead of keeping it.
    xPanelWnd* wnd = GetPanelWnd();
    return wnd && ::IsWindow(wnd->GetSafeHwnd()) ? wnd : nullptr;
}

void xStatusBar::FreePane(xStatusBarPaneInfo& pane)
{
    if (pane.hImageList)
    {
        // The pane id doubles as the timer id, and a frame count above zero is the mark that
        // SetPaneRoleion started a timer.
        if (pane.nFrameCount > 0)
            if (CWnd* wnd = Window()) wnd->KillTimer(pane.nPaneID);
        ImageList_Destroy(pane.hImageList);
        pane.hImageList = nullptr;
    }
    std::free(pane.pszText);
    pane.pszText = nullptr;
    std::free(pane.pszTip);
    pane.pszTip = nullptr;
}

BOOL xStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CreateEx(parent, style, id)) return FALSE;
    SetOwner(parent);
    SetDockSite(parent);
    return TRUE;
}

BOOL xStatusBar::AllocElements(int count, int size)
{
    xStatusBarPaneInfo* panes = nullptr;
    if (count > 0)
    {
        // The new block is had before the old one is released, so a failure keeps the old array.
        // Texts and image lists inside the old panes are not freed here: the caller runs FreePane
        // on them first.
        panes = static_cast<xStatusBarPaneInfo*>(std::calloc((size_t)count, (size_t)size));
        if (!panes) return FALSE;
    }
    std::free(m_pPanes);
    m_pPanes = panes;
    m_nPaneCount = count > 0 ? count : 0;
    return TRUE;
}

xStatusBarPaneInfo* xStatusBar::get_pane_ptr(int index)
{
    // Index 255 stands for the first stretching pane, or null if no pane stretches. With 255 panes
    // or more it is treated as an ordinary index.
    if (index == 255 && m_nPaneCount < 255)
    {
        for (int i = 0; i < m_nPaneCount; ++i)
            if (m_pPanes[i].nPaneStyle & SBPS_STRETCH) return &m_pPanes[i];
        return nullptr;
    }
    if (index < 0 || index >= m_nPaneCount) return nullptr;
    return &m_pPanes[index];
}

BOOL xStatusBar::SetIndicators(const UINT* ids, int count)
{
    // FreePane nulls the pointers it frees, so if the allocation below fails the old panes stay
    // usable, without text or image, and are not freed twice.
    for (int i = 0; i < m_nPaneCount; ++i) FreePane(m_pPanes[i]);
    if (!AllocElements(count, sizeof(xStatusBarPaneInfo))) return FALSE;
    BOOL result = TRUE;
    for (int i = 0; i < m_nPaneCount; ++i)
    {
        xStatusBarPaneInfo& pane = m_pPanes[i];
        pane.nReserved = -1;
        pane.nProgressMax = -1;
        // The zeros from calloc would mean black, so -1 marks a colour as not set; OnDrawPane then
        // takes the system highlight colour for the bar.
        pane.crBar = pane.crBarEnd = pane.crProgressText = (COLORREF)-1;
    }
    for (int i = 0; ids && i < m_nPaneCount; ++i)
    {
        xStatusBarPaneInfo& pane = m_pPanes[i];
        pane.nPaneID = ids[i];
        if (ids[i])
        {
            const WCHAR* text = esHelper::LoadAppString((WORD)ids[i]);
            // The cast to WORD drops the high bits: id 0x10005 would load string 5, so ids above
            // 0xFFFF are refused. The panes after a failing one keep their defaults, and the
            // layout below still runs.
            if (!text || ids[i] > 0xFFFF)
            {
                result = FALSE;
                break;
            }
            pane.nTextWidth = (int)xVisualManager::CalcTextSize(text, 0, 0).cx;
            pane.pszText = CopyText(text);
        }
        else
        {
            // An id of 0 makes a pane without text, a quarter of the screen wide as a starting
            // value. Only the first pane is made to stretch.
            pane.nTextWidth = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0) pane.nPaneStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    RecalcLayout();
    return result;
}

void xStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane) return;
    pane->nPaneID = id;
    SetPaneStyle(index, style);
    // The width here is in unscaled pixels, while SetPaneWidth expects pixels that are already
    // scaled.
    SetPaneWidth(index, zPixel(width));
}

void xStatusBar::SetPaneStyle(int index, UINT style)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane || pane->nPaneStyle == style) return;
    pane->nPaneStyle = style;
    if (CWnd* wnd = Window())
    {
        wnd->InvalidateRect(&pane->rect, FALSE);
        wnd->UpdateWindow();
    }
}

void xStatusBar::SetPaneWidth(int index, int width)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane) return;
    // width covers icon, gap and text: 100 with a 16 px icon and a 2 px gap leaves 82 for the
    // text. The result is stored before the test below, so it is kept even when no layout follows.
    int text = width - pane->nIconWidth;
    if (pane->hImageList) text -= zPixel(2);
    pane->nTextWidth = std::max(0, text);
    // The 4 is the allowance that RecalcLayout adds to the panes from the third on.
    if (width == pane->rect.right - pane->rect.left - 4) return;
    RecalcLayout();
    if (CWnd* wnd = Window()) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

zwstr xStatusBar::GetPaneText(int index)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    return zwstr(pane && pane->pszText ? pane->pszText : u"");
}

BOOL xStatusBar::SetPaneText(int index, const WCHAR* text, BOOL update)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane) return FALSE;
    bool changed = false;
    if (!StoreText(pane->pszText, text, changed)) return FALSE;
    // The pane keeps its width whatever the length of the new text, so no layout is needed, only a
    // repaint of its inside.
    if (changed && update) InvalidatePaneContent((int)(pane - m_pPanes));
    return TRUE;
}

BOOL xStatusBar::SetTipText(int index, const WCHAR* text)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane) return FALSE;
    bool changed = false;
    return StoreText(pane->pszTip, text, changed);
}

void xStatusBar::InvalidatePaneContent(int index)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    CWnd* wnd = Window();
    if (!pane || !wnd) return;
    zRect r(pane->rect);
    // A pane with a border keeps its outer pixel out of the repaint; one without is repainted from
    // a pixel higher.
    if (pane->nPaneStyle & SBPS_NOBORDERS)
        r.top -= 1;
    else
        r.DeflateRect(1, 1);
    wnd->InvalidateRect(&r, FALSE);
    wnd->UpdateWindow();
}

void xStatusBar::SetPaneIcon(int index, HICON icon, BOOL update)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane) return;
    // Stops a running animation and drops the old image list first, so a null icon simply clears
    // the pane.
    SetPaneRoleion(index, nullptr, 0, FALSE);
    if (icon)
    {
        ICONINFO info{};
        if (::GetIconInfo(icon, &info))
        {
            BITMAP bm{};
            if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm))
            {
                pane->nIconWidth = bm.bmWidth;
                pane->nIconHeight = bm.bmHeight;
            }
            // GetIconInfo creates both bitmaps for the caller, so they are deleted here or they
            // would leak on each call.
            if (info.hbmColor) ::DeleteObject(info.hbmColor);
            if (info.hbmMask) ::DeleteObject(info.hbmMask);
        }
        if (pane->nIconWidth > 0 && pane->nIconHeight > 0)
        {
            pane->hImageList = ImageList_Create(pane->nIconWidth, pane->nIconHeight, ILC_COLOR32 | ILC_MASK, 1, 0);
            // The list copies the image, so the icon stays the caller's to destroy.
            if (pane->hImageList) ImageList_AddIcon(pane->hImageList, icon);
        }
        RecalcLayout();
    }
    if (update) InvalidatePaneContent(index);
}

void xStatusBar::SetPaneIcon(int index, HBITMAP bitmap, COLORREF mask, BOOL update)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane) return;
    SetPaneRoleion(index, nullptr, 0, FALSE);
    if (bitmap)
    {
        BITMAP bm{};
        if (::GetObjectW(bitmap, sizeof bm, &bm))
        {
            pane->nIconWidth = bm.bmWidth;
            pane->nIconHeight = bm.bmHeight;
        }
        if (pane->nIconWidth > 0 && pane->nIconHeight > 0)
        {
            pane->hImageList = ImageList_Create(pane->nIconWidth, pane->nIconHeight, ILC_COLOR32 | ILC_MASK, 1, 0);
            // The list copies the pixels: the bitmap stays the caller's.
            if (pane->hImageList) ImageList_AddMasked(pane->hImageList, bitmap, mask);
        }
        RecalcLayout();
    }
    if (update) InvalidatePaneContent(index);
}

void xStatusBar::SetPaneRoleion(int index, HIMAGELIST frames, UINT elapse, BOOL update)
{
    xStatusBarPaneInfo* pane = get_pane_ptr(index);
    if (!pane) return;
    CWnd* wnd = Window();
    // The timer has to be stopped before nFrameCount is zeroed, since that count is what tells
    // that one is running.
    if (pane->nFrameCount > 0 && wnd) wnd->KillTimer(pane->nPaneID);
    if (pane->hImageList) ImageList_Destroy(pane->hImageList);
    pane->hImageList = nullptr;
    pane->nFrame = 0;
    pane->nFrameCount = 0;
    const int count = frames ? ImageList_GetImageCount(frames) : 0;
    if (count > 0)
    {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(frames, &cx, &cy);
        // The pane gets its own copy of the frames and the caller keeps its list. Null or an empty
        // list only clears the pane.
        pane->hImageList = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, count, 0);
        for (int i = 0; pane->hImageList && i < count; ++i)
        {
            HICON icon = ImageList_GetIcon(frames, i, ILD_TRANSPARENT);
            if (!icon) continue;
            ImageList_AddIcon(pane->hImageList, icon);
            ::DestroyIcon(icon);
        }
        if (pane->hImageList)
        {
            pane->nIconWidth = cx;
            pane->nIconHeight = cy;
            pane->nFrameCount = count;
            RecalcLayout();
            if (update) InvalidatePaneContent(index);
            // Frames do not advance: the timer only marks the animation as running.
            if (wnd) wnd->SetTimer(pane->nPaneID, elapse, nullptr);
            return;
        }
    }
    if (update) InvalidatePaneContent(index);
}

void xStatusBar::SetScaleRange(int min, int max)
{
    // The zoom edit and its tracker are handed the range in OnCreateControls; this call does not
    // pass it on to them, so set the range before that. The current scale is not clamped either.
    m_nScaleMin = min;
    m_nScaleMax = max;
}

void xStatusBar::InvalidateScale(BOOL toZoomIn)
{
    CWnd* wnd = Window();
    if (!wnd) return;
    zRect r = m_rectScale;
    // Leaves out the part right of the zoom-in button, where the edit sits. Without an edit the
    // percentage is painted there, so SetScale then asks for the whole area.
    if (toZoomIn) r.right = m_rectZoomIn.right;
    wnd->InvalidateRect(&r, TRUE);
}

void xStatusBar::SetScale(int scale)
{
    if (scale == m_nScale) return;
    m_nScale = scale;
    if (m_pZoomEdit && ::IsWindow(m_pZoomEdit->GetSafeHwnd())) m_pZoomEdit->SetValue(scale);
    if (IsBarVisible() && Window()) InvalidateScale(m_pZoomEdit != nullptr);
}

void xStatusBar::OnScaleChange(int scale, BOOL updateEdit)
{
    if (scale == m_nScale) return;
    // Stored before the frame is asked, so a call back into the bar with the same scale returns at
    // once instead of going round again.
    m_nScale = scale;
    CWnd* wnd = Window();
    CFrameWnd* holder = wnd ? wnd->GetParentFrame() : nullptr;
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(holder))
    {
        const int answer = frame->OnChangeViewScale(scale);
        // The frame has the last word: asked for 200 and answering 150, it leaves 150 here, and
        // the edit is corrected even if the change began there. With a holder of another class the
        // requested scale stands.
        if (answer != m_nScale)
        {
            m_nScale = answer;
            updateEdit = TRUE;
        }
    }
    InvalidateScale(TRUE);
    if (m_pZoomEdit && updateEdit && ::IsWindow(m_pZoomEdit->GetSafeHwnd())) m_pZoomEdit->SetValue(m_nScale);
}

void xStatusBar::ShowProgress(const zwstr& caption, int percent)
{
    if (percent == m_nProgress && caption == m_strProgress) return;
    m_strProgress = caption;
    m_nProgress = percent;
    // RDW_UPDATENOW paints before the call returns, so progress shows even if the caller handles
    // no messages meanwhile. A percentage below 1 removes the display.
    if (CWnd* wnd = Window()) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL xStatusBar::OnXMessage(WORD code, DWORD a, DWORD b)
{
    // The controls are made before the message goes on to the list; without a window this fails
    // and the message stops here.
    if (code == 1 && !OnCreateControls((BOOL)(a & 1))) return FALSE;
    return xPanelList::OnXMessage(code, a, b);
}

BOOL xStatusBar::OnCreateControls(BOOL)
{
    if (m_pZoomEdit) return TRUE;
    CWnd* wnd = Window();
    if (!wnd) return FALSE;
    auto* edit = new xNumEdit;
    edit->SetAsToolMode(FALSE);
    if (!edit->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), wnd, GetPanelID(), FALSE))
    {
        delete edit;
        return FALSE;
    }
    m_pZoomEdit = edit;
    edit->Format(m_nScaleMin, m_nScaleMax, 2, 0, 0, 5);
    edit->SendMessage(WM_SETFONT, (WPARAM)xpanel::InterfaceFont(), TRUE);
    // The tracker must know the bar and the range before the edit is given it, since entering a
    // value can call it.
    m_tracker.Set(this, m_nScaleMin, m_nScaleMax);
    edit->SetClever(&m_tracker);
    edit->SetValue(m_nScale);
    // The edit was made 1 x 1 in size; this puts it in place and widens the zoom area from 230 to
    // 250 px to make room.
    RecalcLayout();
    return TRUE;
}

void xStatusBar::DestoryWindow()
{
    xPanelList::DestoryWindow();
    // Only the window goes here; the edit object stays until the destructor deletes it.
    if (m_pZoomEdit && ::IsWindow(m_pZoomEdit->GetSafeHwnd())) m_pZoomEdit->DestroyWindow();
    if (CWnd* wnd = Window()) wnd->DestroyWindow();
}

zSize xStatusBar::CalcSize(int cx, int cy, DWORD)
{
    // A hidden bar asks for no space, so the layout gives its place to others. A visible one is at
    // most 25 px high, or less when less is offered.
    m_szMin = IsBarVisible() ? zSize(cx, std::min(cy, zPixel(25))) : zSize(0, 0);
    return m_szMin;
}

zRect xStatusBar::RecalcLayout(zRect rect, DWORD flags)
{
    CWnd* site = GetDockSite();
    // Without a live dock site the bar counts as maximized, which leaves out the size box.
    m_bMaximized = !site || !::IsWindow(site->GetSafeHwnd()) || ::IsZoomed(site->GetSafeHwnd());
    flags = (flags & 0xFFF) | kAlignBottom;
    CalcSize(rect.Width(), rect.Height(), flags);
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, flags);
    // Comes after the base call, which sets the bar's own rectangle that the pane layout starts
    // from.
    RecalcLayout();
    return rest;
}

void xStatusBar::RecalcLayout()
{
    CWnd* wnd = Window();
    if (!wnd) return;
    zRect r = GetInsiteRect();
    // Taken before the size box is cut off, so the left half does not shift when the frame is
    // maximized or restored.
    const int half = r.Width() / 2;
    if (!m_bMaximized) r.right -= ::GetSystemMetrics(SM_CXVSCROLL) + zPixel(2);

    const int g = Gap();
    const int y = (r.top + r.bottom) / 2;
    m_rectScale = zRect(r.right - zPixel(m_pZoomEdit ? 250 : 230), r.top, r.right, r.bottom);
    r.right = m_rectScale.left;
    // In unscaled pixels, with the area ending at 1000 and no edit, the zoom area starts at 770,
    // the zoom-out button takes 778..794 and the zoom-in button 932..948.
    m_rectZoomOut = zRect(m_rectScale.left + 2 * g, y - 2 * g, m_rectScale.left + 6 * g, y + 2 * g);
    const int inLeft = m_rectZoomOut.right + zPixel(130) + 2 * g;
    m_rectZoomIn = zRect(inLeft, y - 2 * g, inLeft + 4 * g, y + 2 * g);
    if (m_pZoomEdit && ::IsWindow(m_pZoomEdit->GetSafeHwnd()))
    {
        const int left = m_rectZoomIn.right + 2 * g;
        const int top = y - zPixel(9) + m_nOffsetY / 2;
        m_pZoomEdit->SetWindowPos(nullptr, left, top, std::max(0, m_rectScale.right - zPixel(2) - left),
                                  zPixel(9) + zPixel(11), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_rectScale.OffsetRect(0, m_nOffsetY);

    // The panes from the last down to the third, right to left, while they leave the left half.
    int x = r.right;
    for (int i = m_nPaneCount - 1; i >= 2; --i)
    {
        xStatusBarPaneInfo& pane = m_pPanes[i];
        // A text of 60 with a 16 px icon and a gap of 2 takes 82: starting at 770 the pane gets
        // 688..770, and the next one ends at 688.
        const int width = pane.nTextWidth + pane.nIconWidth + m_nIconGap + 4;
        if (x - width < half + zPixel(40)) break;
        pane.rect = RECT{x - width, r.top, x, r.bottom};
        x -= width;
    }

    // The first two share the left half by their text widths.
    if (m_nPaneCount >= 1)
    {
        const int w0 = m_pPanes[0].nTextWidth;
        const int w1 = m_nPaneCount >= 2 ? m_pPanes[1].nTextWidth : 0;
        const long long sum = (long long)w0 + w1;
        // With a half of 500, text widths of 300 and 100 give 375 and 125. The product is taken in
        // 64 bits so that it cannot overflow, and two zero widths split the half evenly.
        const int first = sum > 0 ? (int)(half * (long long)w0 / sum) : (m_nPaneCount >= 2 ? half / 2 : half);
        m_pPanes[0].rect = RECT{r.left, r.top, r.left + first, r.bottom};
        if (m_nPaneCount >= 2)
        {
            const int second = sum > 0 ? (int)(half * (long long)w1 / sum) : half - first;
            m_pPanes[1].rect = RECT{r.left + first, r.top, r.left + first + second, r.bottom};
        }
    }
    const int anchorX = (m_nPaneCount >= 2 ? m_pPanes[1].rect.right : r.left) + zPixel(7);
    // An anchor without width: DoPaint starts the caption and the bar from it and works out their
    // widths itself.
    m_rectProgress = zRect(anchorX, y - zPixel(7), anchorX, y + zPixel(7));
}

void xStatusBar::TrackBounds(int& t, int& e, int& m) const
{
    const int g = Gap();
    t = m_rectZoomOut.right + g;
    e = m_rectZoomIn.left - g;
    // The first third of the track serves scales below 100 and the rest those from 100 up. Buttons
    // ending at 794 and starting at 932 give t 798, e 928 and m 841.
    m = t + (e - t) / 3;
}

int xStatusBar::GetThumbX() const
{
    int t, e, m;
    TrackBounds(t, e, m);
    const int lo = m_nScaleMin, hi = std::max(m_nScaleMin, m_nScaleMax);
    const int v = std::clamp(m_nScale, lo, hi);
    if (v < 100)
    {
        // v below 100 means the minimum is too.
        return t + (int)((long long)((e - t) / 3) * (v - lo) / (100 - lo));
    }
    // A maximum of 100 or less leaves no upper part to spread over: the thumb sits at the end.
    const double top = std::sqrt((double)hi) - 10.0;
    // Above 100 the thumb moves with the square root of the scale. With a maximum of 400, top is
    // 10, so 225 (root 15) lies halfway between m and e.
    if (top <= 0.0) return e;
    const int x = m + (int)((e - m) * (std::sqrt((double)v) - 10.0) / top);
    return std::min(x, e);
}

int xStatusBar::ScaleFromTrackX(int x) const
{
    int t, e, m;
    TrackBounds(t, e, m);
    const int lo = m_nScaleMin, hi = std::max(m_nScaleMin, m_nScaleMax);
    // Positions at or beyond the ends give the limits, and this also keeps both divisions below
    // from having a zero divisor.
    if (x <= t) return lo;
    if (x >= e) return hi;
    long long tenths;
    if (x < m)
        tenths = (long long)lo * 10 + (long long)(x - t) * (100 - lo) * 10 / (m - t);
    else
    {
        // A maximum of 100 or less: everything right of the third is the end.
        const double top = std::sqrt((double)hi) - 10.0;
        if (top <= 0.0) return hi;
        const double root = 10.0 + (x - m) * top / (e - m);
        tenths = (long long)(root * root * 10.0);
    }
    // Tenths are rounded up to a whole percent: 53.9 becomes 54. The clamp also holds the result
    // at the minimum when that is above 100, where the left part would otherwise fall back towards
    // 100.
    const int value = (int)((tenths + 9) / 10);
    return std::clamp(value, lo, hi);
}

void xStatusBar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnFillBarBackground(dc, this, m_rect, (int)(flags & 0xF000));
    const int box = ::GetSystemMetrics(SM_CXVSCROLL);

    zRect panes = m_rect;
    panes.right -= box;
    if (!xpanel::Flat(panes))
    {
        HGDIOBJ oldFont = dc->SelectObject(xpanel::InterfaceFont());
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColour = dc->SetTextColor(vm->GetColor(18));
        for (int i = 0; i < m_nPaneCount; ++i) OnDrawPane(dc, &m_pPanes[i], i == m_nPaneCount - 1);
        dc->SetTextColor(oldColour);
        dc->SetBkMode(oldMode);
        dc->SelectObject(oldFont);
    }
    if (!m_bMaximized) vm->OnDrawStatusBarSizeBox(dc, zRect(m_rect.right - box, m_rect.top, m_rect.right, m_rect.bottom));

    if (!xpanel::Misses(m_rectScale, clip))
    {
        // The hit manager may be holding another panel, whose code would mean something else here.
        const int hit = m_hit_manager.GetHitPanel() == this ? m_hit_manager.GetHitCode() : 0;
        vm->DrawScaleBar(dc, m_rectScale, m_rectZoomOut, m_rectZoomIn, Gap(), GetThumbX(), hit);
        if (!m_pZoomEdit)
        {
            WCHAR text[32];
            wsprintfW(text, u"%4d%%", m_nScale);
            zRect r(m_rectZoomIn.right, m_rectScale.top, m_rectScale.right, m_rectScale.bottom);
            r.InflateRect(r.Height(), 0);
            vm->DrawSingleString(dc, text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, vm->GetColor(18), 0);
        }
    }

    if (m_nProgress >= 1)
    {
        zRect anchor = m_rectProgress;
        anchor.InflateRect(1, 1);
        const COLORREF ink = vm->GetColor(18);
        int left = anchor.right;
        if (!m_strProgress.IsEmpty())
        {
            vm->DrawStringEx(dc, m_strProgress, anchor, ink);
            // The extent depends on the font selected in the device context, so the interface font
            // has to be in place before measuring.
            HGDIOBJ oldFont = dc->SelectObject(xpanel::InterfaceFont());
            SIZE extent{0, 0};
            ::GetTextExtentPoint32W(dc->GetSafeHdc(), (const WCHAR*)m_strProgress, m_strProgress.GetLength(), &extent);
            dc->SelectObject(oldFont);
            left = anchor.left + extent.cx + zPixel(5);
        }
        const zRect bar(left, anchor.top, left + zPixel(100) + 2, anchor.bottom);
        dc->FillSolidRect(&bar, RGB(255, 255, 255));
        // The inside of the bar is 100 scaled pixels wide, one for each percent. The fill stops at
        // 100 while the text shows the real number, so 150 gives a full bar and "150%".
        const zRect fill(bar.left + 1, bar.top + 1, bar.left + 1 + zPixel(std::min(m_nProgress, 100)), bar.bottom - 1);
        dc->FillSolidRect(&fill, ::GetSysColor(COLOR_HIGHLIGHT));
        zwstr percent;
        percent.Format(u"%d%%", m_nProgress);
        vm->DrawStringEx(dc, percent, zRect(bar.right + zPixel(5), anchor.top, bar.right + zPixel(60), anchor.bottom), ink);
    }
}

void xStatusBar::OnDrawPane(CDC* dc, xStatusBarPaneInfo* pane, BOOL last)
{
    zRect r(pane->rect);
    // Panes that were never given a place have an empty rectangle and are skipped here.
    if (xpanel::Flat(r)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnDrawStatusBarPaneBorder(dc, this, r, pane->nPaneID, pane->nPaneStyle, last);
    if (!(pane->nPaneStyle & SBPS_NOBORDERS)) r.DeflateRect(2, 1);
    r.OffsetRect(0, m_nOffsetY);
    if (pane->hImageList && pane->nIconWidth > 0)
    {
        const int top = r.top + std::max(0, ((int)r.Height() - pane->nIconHeight) / 2);
        ImageList_Draw(pane->hImageList, pane->nFrame, dc->GetSafeHdc(), r.left, top, ILD_NORMAL);
        r.left += pane->nIconWidth + zPixel(2);
    }
    // A positive maximum turns the pane into a progress pane, and its text is then not drawn.
    if (pane->nProgressMax > 0)
    {
        zRect inner = r;
        inner.DeflateRect(1, 1);
        const COLORREF bar = pane->crBar == (COLORREF)-1 ? ::GetSysColor(COLOR_HIGHLIGHT) : pane->crBar;
        vm->OnDrawStatusBarProgress(dc, this, inner, pane->nProgressMax, pane->nProgress, bar, pane->crBarEnd,
                                    pane->crProgressText, pane->bProgressText);
    }
    else if (pane->pszText && *pane->pszText && pane->nTextWidth > 0)
    {
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (pane->nPaneStyle & 0x1) format |= DT_CENTER;
        dc->DrawText(pane->pszText, -1, &r, format);
    }
}

BOOL xStatusBar::OnMouseMove(UINT flags, CPoint point)
{
    if (xBaseDockPanel::OnMouseMove(flags, point)) return TRUE;
    // While a press is being followed the hit stays as it was, even if the pointer crosses another
    // part.
    if (m_hit_manager.IsLocked()) return FALSE;
    const int y = (m_rectZoomOut.top + m_rectZoomOut.bottom) / 2;
    // The strip reaches one Gap beyond the track at either end; a press there gives the minimum or
    // the maximum.
    const zRect strip(m_rectZoomOut.right, y - zPixel(8), m_rectZoomIn.left, y + zPixel(8));
    if (m_rectZoomOut.PtInRect(point))
        m_hit_manager.OnHit(this, m_rectZoomOut, kHitZoomOut, nullptr, TRUE);
    else if (m_rectZoomIn.PtInRect(point))
        m_hit_manager.OnHit(this, m_rectZoomIn, kHitZoomIn, nullptr, TRUE);
    else if (strip.PtInRect(point))
        m_hit_manager.OnHit(this, strip, kHitTrack, nullptr, TRUE);
    else
        return FALSE;
    return TRUE;
}

BOOL xStatusBar::OnLButtonDown(UINT flags, CPoint point)
{
    // A press that came without a move first records its own hit.
    if (!m_hit_manager.IsLocked() && m_hit_manager.GetHitPanel() != this) OnMouseMove(flags, point);
    if (m_hit_manager.IsLocked() || m_hit_manager.GetHitPanel() != this) return FALSE;
    const int code = m_hit_manager.GetHitCode();
    if (code < kHitZoomOut || code > kHitTrack) return FALSE;
    // The loops below run until the button is released; the lock keeps the hit, and with it the
    // highlighted part, unchanged for that time.
    m_hit_manager.Lock(TRUE);
    if (code == kHitTrack)
        RunTrack();
    else
        RunZoomButton(code);
    m_hit_manager.Lock(FALSE);
    return TRUE;
}

void xStatusBar::RunZoomButton(int code)
{
    const int dpi = std::max(1, zApiGetDIP());
    // Rounded up, so 96 dpi gives a step of 5 and 144 dpi a step of 4. The max above keeps a zero
    // dpi from dividing by zero.
    const int step = (480 + dpi - 1) / dpi;
    const zRect button = code == kHitZoomOut ? m_rectZoomOut : m_rectZoomIn;
    int value = m_nScale;
    // The first pass waits 480 ms and later ones 100 ms, so a short click makes one step and
    // holding the button repeats.
    bool first = true;
    xBaseControlPanel::GetMouseState(0, TRUE);
    while (xBaseControlPanel::GetMouseState(VK_LBUTTON, TRUE) != 0)
    {
        // Looked up again on each pass, since the frame's answer to a scale change may have closed
        // the window.
        CWnd* wnd = Window();
        if (!wnd) break;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        wnd->ScreenToClient(&cursor);
        // Moving off the button pauses the steps, and moving back resumes them; only the release
        // or a limit ends the loop.
        if (button.PtInRect(cursor))
        {
            // Steps grow with the scale: at 96 dpi, 100 moves by 5 and 400 by 16.
            const int delta = std::max(m_nScale / 25, step);
            value += code == kHitZoomOut ? -delta : delta;
            // A step past a limit ends the loop instead of being cut to fit: at 395 with a maximum
            // of 400 the scale stays at 395.
            if (value < m_nScaleMin || value > m_nScaleMax) break;
            if (value != m_nScale) OnScaleChange(value, TRUE);
        }
        ::Sleep(first ? 480 : 100);
        first = false;
    }
}

void xStatusBar::RunTrack()
{
    xBaseControlPanel::GetMouseState(0, TRUE);
    UINT state;
    while ((state = xBaseControlPanel::GetMouseState(VK_LBUTTON, TRUE)) != 0)
    {
        CWnd* wnd = Window();
        if (!wnd) break;
        if (state != 1) continue;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        wnd->ScreenToClient(&cursor);
        // Only x counts, so a drag goes on when the pointer leaves the strip upwards or downwards,
        // and running past an end holds the limit.
        const int value = ScaleFromTrackX(cursor.x);
        if (value != m_nScale) OnScaleChange(value, TRUE);
    }
}
