// The tab control of the tabbed dialogs.
#include "ui/controls/xtab.h"

#include <string>

#include "document/core/eshelper.h"
#include "platform/user/include/uxtheme.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Tab item states of the theme.
constexpr int kTisNormal = 1;
constexpr int kTisHot = 2;
constexpr int kTisSelected = 3;
// The strip at the top where the mouse lights a tab.
constexpr int kHotStrip = 20;

bool IsBlank(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
} // namespace

IMPLEMENT_DYNAMIC(xTab, CTabCtrl)

BEGIN_MESSAGE_MAP(xTab, CTabCtrl)
ON_WM_DESTROY()
ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelchanging)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

xTab::~xTab()
{
    // Done here, while the object is still an xTab, so that WM_DESTROY reaches OnDestroy and the
    // pages are cleared.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL xTab::AddPage(xDialog* page, UINT templateId, UINT captionId)
{
    eString caption;
    if (captionId) caption.Load((WORD)captionId);
    return AddPage(page, templateId, caption.GetString());
}

// Takes the page over: if its window cannot be made, the object is deleted here and the caller's
// pointer must not be used again. Otherwise the page becomes a child window of the tab control.
BOOL xTab::AddPage(xDialog* page, UINT templateId, const WCHAR* caption)
{
    if (!page) return 0;
    // Copied first: callers pass texts from a shared buffer the page's creation may load into.
    std::u16string text = caption ? caption : u"";
    page->SetInTabFlags(GetParent());
    if (!page->Create(templateId, this))
    {
        delete page;
        return 0;
    }
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    // One space follows the trimmed caption, so a caption of nothing but blanks becomes a single
    // space.
    text = text.substr(first, last - first) + u' ';
    // The tabs are measured in the font they are drawn in: the strip's own default is smaller,
    // and captions came out cut short.
    CFont* drawn = xVisualControl::GetFont(m_hWnd);
    if (HFONT font = drawn ? (HFONT)drawn->GetSafeHandle() : nullptr; font && (HFONT)SendMessage(WM_GETFONT) != font)
        SendMessage(WM_SETFONT, (WPARAM)font, FALSE);
    // Stored as a CWnd pointer because GetPageAt reads it back as one; the cast on both sides has
    // to name the same type.
    InsertItem(TCIF_TEXT | TCIF_PARAM, m_nPageCount, text.c_str(), 0, (LPARAM)static_cast<CWnd*>(page));

    CRect area;
    GetClientRect(&area);
    AdjustRect(FALSE, &area);
    // AdjustRect gave the area beside the tabs; the page takes 3 more pixels at the left and 1
    // above and below, so 4, 24, 296, 196 becomes 1, 23, 296, 197.
    area.left -= 3;
    area.top -= 1;
    area.bottom += 1;
    page->MoveWindow(&area, TRUE);
    page->ShowWindow(m_nPageCount == 0 ? SW_SHOW : SW_HIDE);
    ++m_nPageCount;
    return 1;
}

CWnd* xTab::GetPageAt(int index) const
{
    // Bounded by the control's own item count, because m_nPageCount lags behind it while
    // RemoveAllItem runs.
    if (!m_hWnd || index < 0 || index >= GetItemCount()) return nullptr;
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    if (!GetItem(index, &item)) return nullptr;
    return reinterpret_cast<CWnd*>(item.lParam);
}

CWnd* xTab::GetActivePage() const
{
    if (!m_hWnd) return nullptr;
    const int sel = GetCurSel();
    return sel < 0 ? nullptr : GetPageAt(sel);
}

BOOL xTab::FindPage(CWnd* page)
{
    if (!page) return 0;
    for (int i = 0; i < m_nPageCount; ++i)
        if (GetPageAt(i) == page) return 1;
    return 0;
}

BOOL xTab::IsFirstPage(CWnd* page)
{
    return m_nPageCount > 0 && GetPageAt(0) == page;
}

void xTab::EnumPage(std::function<void(CWnd* page, BOOL current)> visit)
{
    // Count and selection are read once. A visitor that removes pages shifts the later ones, and
    // indexes past the new end hand it null.
    const int count = GetItemCount();
    const int sel = GetCurSel();
    for (int i = 0; i < count; ++i) visit(GetPageAt(i), i == sel);
}

void xTab::SetCurSelect(int index)
{
    if (CWnd* page = GetPageAt(index)) SelFromPWnd(page);
}

// SetCurSel sends no TCN_SELCHANGING or TCN_SELCHANGE, so a switch made here runs no CheckData, no
// OnTabActive and no leave or enter message. The other pages are hidden in the same pass.
void xTab::SelFromPWnd(CWnd* page)
{
    CWnd* parent = GetParent();
    // Only one window can be locked at a time, so the unlock depends on this lock having been
    // granted.
    const BOOL locked = parent ? ::LockWindowUpdate(parent->m_hWnd) : FALSE;
    for (int i = 0; i < m_nPageCount && page; ++i)
    {
        CWnd* at = GetPageAt(i);
        if (!at || !at->m_hWnd) continue;
        if (at == page)
        {
            SetCurSel(i);
            at->Invalidate(TRUE);
            at->ShowWindow(SW_SHOW);
        }
        else
            at->ShowWindow(SW_HIDE);
    }
    if (locked) ::LockWindowUpdate(nullptr);
}

// Neither hides the page shown before nor moves the selection; when the user switches tabs,
// OnSelchanging has already done the hiding.
CWnd* xTab::ShowPage(int index)
{
    if (index < 0 || index >= m_nPageCount) return nullptr;
    CWnd* page = GetPageAt(index);
    if (page && page->m_hWnd) page->ShowWindow(SW_SHOW);
    return page;
}

// No active page, or one that is not an xDialog, lets the change through.
BOOL xTab::CheckData()
{
    if (auto* page = DYNAMIC_DOWNCAST(xDialog, GetActivePage())) return page->CheckDDX();
    return 1;
}

void xTab::RemovPage(CWnd* page)
{
    if (!page) return;
    for (int i = 0; i < m_nPageCount; ++i)
    {
        if (GetPageAt(i) != page) continue;
        if (page->m_hWnd) page->ShowWindow(SW_HIDE);
        // The item goes before the page it points to, so the control does not hold a dead pointer.
        // With m_bDeleteMode off, the page stays alive, hidden. No other page is shown in its
        // place.
        DeleteItem(i);
        if (m_bDeleteMode)
        {
            if (page->m_hWnd) page->DestroyWindow();
            delete page;
        }
        --m_nPageCount;
        return;
    }
}

void xTab::RemoveAllItem(int first)
{
    if (!m_hWnd) return;
    // Going backwards keeps the lower indexes valid: with 5 pages and first = 2, items 4, 3 and 2
    // go.
    for (int i = GetItemCount() - 1; i >= first && i >= 0; --i)
    {
        CWnd* page = GetPageAt(i);
        if (page && page->m_hWnd)
        {
            if (m_bDeleteMode)
            {
                page->DestroyWindow();
                delete page;
            }
            else
                page->ShowWindow(SW_HIDE);
        }
        DeleteItem(i);
    }
    // Taken as given, so first must not be above the number of pages there were.
    m_nPageCount = first;
    if (first > 0) ShowPage(0);
}

void xTab::OnDestroy()
{
    // Has to run now: a parent gets WM_DESTROY ahead of its children, so the pages still have
    // their windows.
    RemoveAllItem(0);
    CTabCtrl::OnDestroy();
}

void xTab::OnSelchanging(NMHDR*, LRESULT* result)
{
    // A nonzero result refuses the change, so a page whose CheckDDX fails stays in front.
    if (!CheckData())
    {
        *result = 1;
        return;
    }
    // The control still reports the old tab, so this is the index being left; the parent is sent
    // it and OnSelchange compares against it.
    m_nLastSel = GetCurSel();
    if (CWnd* parent = GetParent())
    {
        auto* owner = DYNAMIC_DOWNCAST(xDialog, parent);
        // The owner does not erase while the pages change, so it does not flicker.
        if (owner) owner->eraseBackground = 0;
        CWnd* active = GetActivePage();
        if (active && active->m_hWnd) active->ShowWindow(SW_HIDE);
        parent->SendMessage(WM_XTAB_LEAVEPAGE, (WPARAM)m_nLastSel, 0);
    }
    *result = 0;
}

void xTab::OnSelchange(NMHDR*, LRESULT* result)
{
    const int sel = GetCurSel();
    if (sel != m_nLastSel && ShowPage(sel))
    {
        // The control now reports the new tab. The incoming page hears first, then the parent, and
        // after both the owner erases again.
        if (auto* page = DYNAMIC_DOWNCAST(xDialog, GetActivePage())) page->OnTabActive();
        if (CWnd* parent = GetParent())
        {
            parent->SendMessage(WM_XTAB_ENTERPAGE, (WPARAM)sel, 0);
            if (auto* owner = DYNAMIC_DOWNCAST(xDialog, parent)) owner->eraseBackground = 1;
        }
    }
    *result = 0;
}

void xTab::OnMouseMove(UINT flags, CPoint point)
{
    CRect strip;
    GetClientRect(&strip);
    strip.bottom = strip.top + kHotStrip;
    int hot = -1;
    if (strip.PtInRect(point))
    {
        TCHITTESTINFO hit{point, 0};
        hot = HitTest(&hit);
    }
    // From no tab to tab 2 captures and repaints, from 2 to 3 just repaints, and from 3 to none
    // releases and repaints. OnPaint finds the lit tab from the cursor itself; m_nHotItem is for
    // noticing the change.
    if (hot != m_nHotItem)
    {
        // Captured while a tab is lit, so that leaving the strip is seen.
        if (hot == -1)
            ::ReleaseCapture();
        else if (m_nHotItem == -1)
            SetCapture();
        m_nHotItem = hot;
        InvalidateRect(&strip, TRUE);
    }
    CTabCtrl::OnMouseMove(flags, point);
}

BOOL xTab::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area from memory, so erasing first would just add flicker.
    return 1;
}

void xTab::DrawItem(CDC* dc, void* handle, int index, RECT rect, int state)
{
    HTHEME theme = static_cast<HTHEME>(handle);
    if (state == kTisSelected) rect.bottom += 1;
    ::DrawThemeBackground(theme, dc->GetSafeHdc(), TABP_TABITEM, state, &rect, nullptr);

    WCHAR text[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = 128;
    GetItem(index, &item);
    const bool selected = state == kTisSelected;
    rect.left += 6;
    rect.top += selected ? 3 : 5;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HIMAGELIST images = GetImageList();
    if (images && item.iImage >= 0)
    {
        // OnPaint moves the selected rectangle's left edge out by 2, and the 2 here makes up for
        // it: the icon keeps its column. It rises by 2, from 3 to 1 pixels below the item's top.
        const int x = rect.left + (selected ? 2 : 0);
        const int y = rect.top - (selected ? 0 : 2);
        ImageList_Draw(images, item.iImage, dc->GetSafeHdc(), x, y, ILD_TRANSPARENT);
        rect.left += 19;
    }
    else
    {
        rect.left -= 2;
        rect.right -= 2;
    }
    if (text[0])
    {
        // The font the strip measured its tabs with.
        CFont* visual = xVisualControl::GetFont(m_hWnd);
        HGDIOBJ font = visual && visual->GetSafeHandle() ? visual->GetSafeHandle() : (HGDIOBJ)SendMessage(WM_GETFONT);
        HGDIOBJ oldFont = font ? ::SelectObject(dc->GetSafeHdc(), font) : nullptr;
        rect.top += selected ? 2 : -1;
        dc->DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (oldFont) ::SelectObject(dc->GetSafeHdc(), oldFont);
    }
    dc->SetBkMode(oldMode);
}

void xTab::OnPaint()
{
    HTHEME theme = ::OpenThemeData(m_hWnd, u"TAB");
    if (!theme)
    {
        // Runs before any CPaintDC, because BeginPaint would clear the update region and leave the
        // control nothing to paint.
        Default();
        return;
    }
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    {
        xMemDC mem(&paint, &client);
        mem.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        CRect display = client;
        AdjustRect(FALSE, &display);
        CRect pane = client;
        pane.top = display.top - 2;
        ::DrawThemeBackground(theme, mem.GetSafeHdc(), TABP_PANE, 0, &pane, nullptr);
        const int count = GetItemCount();
        if (count > 0)
        {
            // The selected tab reaches down over the pane's top edge and may cover this pixel of
            // the left border, so it is put back after the tabs.
            const COLORREF kept = mem.GetPixel(pane.left, pane.top + 1);
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            TCHITTESTINFO hit{cursor, 0};
            const int under = HitTest(&hit);
            const int sel = GetCurSel();
            for (int i = 0; i < count; ++i)
            {
                // Left for last, since its enlarged rectangle overlaps the neighbours.
                if (i == sel) continue;
                RECT r{};
                GetItemRect(i, &r);
                DrawItem(&mem, theme, i, r, i == under ? kTisHot : kTisNormal);
            }
            if (sel >= 0 && sel < count)
            {
                RECT r{};
                GetItemRect(sel, &r);
                r.left -= 2;
                r.top -= 2;
                r.right += 2;
                // DrawItem adds one more row, so the tab grows by 2 on each side: 60, 2, 120, 20
                // is painted as 58, 0, 122, 22.
                r.bottom += 2 - 1;
                DrawItem(&mem, theme, sel, r, kTisSelected);
            }
            mem.SetPixel(pane.left, pane.top + 1, kept);
            mem.EndPaint(SRCCOPY);
        }
    }
    ::CloseThemeData(theme);
}
