// The toolbar panel: its chain of buttons, building from command ids, sizing and both layouts,
// painting, hits, the press loop, command updates and the mother buttons' state.
#include "ui/frame/xtoolbarpanel.h"
#include "ui/frame/xdockpanel.h"
#include <algorithm>
#include <cstdio>
#include "base/zsystem.h"
#include "ui/controls/xwinapp.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xregistrysp.h"
#include "ui/frame/xtunebutton.h"

namespace
{
const DWORD kSeparator = 0x1, kLarge = 0x2, kPressed = 0x20, kRowStart = 0x100, kGroupStart = 0x200;
const DWORD kPackRight = 0x400, kMother = 0x800, kExpanded = 0x1000, kPopupPart = 0x8000;

// The button under the highlight, when there is one.
xToolbarButton* HitButton()
{
    return dynamic_cast<xToolbarButton*>(xBaseControlPanel::m_hit_manager.GetHitObj());
}

bool LeftButtonDown()
{
    return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}

void HideTips(CWnd* site)
{
    if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(site))
        if (xWndToolTip* tip = frame->GetToolTipWindow()) tip->hid_tips();
}

// The expand stamps given to mother buttons a saved state opens.
DWORD g_restoredExpandStamp = 0;
} // namespace

// ---------------------------------------------------------------- xButtonLayouter

xButtonLayouter::xButtonLayouter(int minWidth) : m_nMinWidth(minWidth) {}

xButtonLayouter::~xButtonLayouter() = default;

// Only collects the button; nothing gets a place until flush. GetSize must already hold the size
// for this layout, which is why LayoutBand calls CalcButtonSize first.
void xButtonLayouter::Add(xToolbarButton* button)
{
    zSize size = button->GetSize();
    // The slot is the room a button takes in its row: one 16 wide with a minimum of 22 takes 22,
    // and flush centres it there, 3 from the left.
    Item item{button, (int)size.cx, (int)size.cy, std::max(0, std::max((int)size.cx, m_nMinWidth))};
    // Never a fourth row: later row starts stay in the third.
    if (m_nRow < 2 && m_nCount > 0 && (button->GetFlags() & kRowStart)) ++m_nRow;
    m_rows[m_nRow].items.push_back(item);
    m_rows[m_nRow].width += item.slot;
    ++m_nCount;
}

// Moves the row's closing run of right-packed buttons against the right edge, then centres every
// button on the row's line. With right at 100 and a run of widths 16 and 20, the last button goes
// to 80 and the one before it to 64. The run ends at the first button without the bit, so a
// right-packed button further left stays where flush put it.
void xButtonLayouter::FinishRow(Row& row, int right, int centre)
{
    int edge = right;
    for (auto it = row.items.rbegin(); it != row.items.rend() && (it->button->GetFlags() & kPackRight); ++it)
    {
        zRect r = it->button->GetButtonRect();
        it->button->SetRect(edge - r.Width(), r.top, r.Width(), r.Height());
        edge -= r.Width();
    }
    for (Item& item : row.items)
    {
        zRect r = item.button->GetButtonRect();
        item.button->SetRect(r.left, centre - r.Height() / 2, r.Width(), r.Height());
    }
}

// Gives the collected buttons their places and empties the collection. x is the group's left edge,
// y the band's top and h the height to share out; the result is the x from which the caller goes
// on. An empty collection takes no width, apart from the zPixel(3) after a mother.
int xButtonLayouter::flush(int x, int y, int h, BOOL motherBefore, int mode)
{
    if (m_nCount > 0)
    {
        const int g4 = zPixel(4), gap = zPixel(2);
        y -= zPixel(1);
        // m_nRows is not reset with the rest: after a group of three rows, a later group of one
        // row is set on the first of three lines and not in the middle, so the groups line up.
        m_nRows = std::max(m_nRows, m_nRow + 1);
        if (m_nRows > 1)
        {
            h -= (motherBefore || mode == 1) ? 3 * g4 : 2 * g4;
            y += g4;
            if (motherBefore) y += g4 / 2 + 1;
        }
        int widest = 0;
        for (int i = 0; i <= m_nRow; ++i)
        {
            int at = x;
            for (Item& item : m_rows[i].items)
            {
                item.button->SetRect(at + (item.slot - item.cx) / 2, 0, item.cx, item.cy);
                at += item.slot + gap;
            }
            widest = std::max(widest, at - x - gap);
        }
        // r serves as the height of a row and s as the space between two. Measured from y, h = 62
        // and r = 22 give two rows s = 9 and centres at 15 and 46; h = 70 gives three rows s = 2
        // and centres at 11, 35 and 59. In a low band s turns negative and the rows move closer
        // together.
        const int r = xVisualManager::GetInstance()->GetMetrics(14, mode == 1);
        int s = 0;
        if (m_nRows == 1)
            y += h / 2;
        else if (m_nRows == 2)
        {
            s = (h - 2 * r) / 2;
            y += (s + r) / 2;
        }
        else
        {
            s = (h - 3 * r) / 2;
            y += r / 2;
        }
        // x must reach the group's right edge before the rows are finished, as FinishRow packs
        // against it.
        x += widest;
        for (int i = 0; i <= m_nRow; ++i)
        {
            FinishRow(m_rows[i], x, y);
            y += s + r;
        }
        for (Row& row : m_rows) row = Row();
        m_nRow = m_nCount = 0;
    }
    if (motherBefore) x += zPixel(3);
    return x;
}

// ---------------------------------------------------------------- construction and the chain

ZOBJECT_IDENTITY(xToolbarPanel, xControlBarPanel)

xToolbarPanel::xToolbarPanel() = default;

xToolbarPanel::xToolbarPanel(xBtnInfo* info, BOOL autoDelete)
{
    SetInfo(info);
    SetAsAutoDelete(autoDelete);
}

// Copies the base's part only. A panel deletes the buttons in its chain, so two panels must not
// share one; the assignment likewise leaves the target's own buttons in place.
xToolbarPanel::xToolbarPanel(const xToolbarPanel& other) : xControlBarPanel(other) {}

xToolbarPanel& xToolbarPanel::operator=(const xToolbarPanel& other)
{
    xControlBarPanel::operator=(other);
    return *this;
}

xToolbarPanel::~xToolbarPanel()
{
    RemoveAllButtons();
    if (m_pConerButton)
    {
        m_hit_manager.Forget(m_pConerButton);
        delete m_pConerButton;
    }
}

void xToolbarPanel::AddTail(xToolbarButton* button)
{
    Insert(button, m_pLastButton, TRUE);
}

void xToolbarPanel::AddToHead(xToolbarButton* button)
{
    Insert(button, m_pFirstButton, FALSE);
}

// Takes the button over: RemoveAllButtons deletes it later. A null where means the last button for
// after and the first one otherwise. where must be in this chain and button in none, because the
// links are rewritten without a look at the old ones.
void xToolbarPanel::Insert(xToolbarButton* button, xToolbarButton* where, BOOL after)
{
    if (!button) return;
    if (!where) where = after ? m_pLastButton : m_pFirstButton;
    if (!where)
    {
        button->SetNext(nullptr);
        button->SetPrev(nullptr);
        m_pFirstButton = m_pLastButton = button;
        return;
    }
    if (after)
    {
        button->SetPrev(where);
        button->SetNext(where->GetNext());
        if (where->GetNext())
            where->GetNext()->SetPrev(button);
        else
            m_pLastButton = button;
        where->SetNext(button);
    }
    else
    {
        button->SetNext(where);
        button->SetPrev(where->GetPrev());
        if (where->GetPrev())
            where->GetPrev()->SetNext(button);
        else
            m_pFirstButton = button;
        where->SetPrev(button);
    }
}

void xToolbarPanel::RemoveAllButtons()
{
    xToolbarButton* b = m_pFirstButton;
    m_pFirstButton = m_pLastButton = nullptr;
    while (b)
    {
        xToolbarButton* next = b->GetNext();
        // The hit manager is shared by the panels and may still point at this button; it has to
        // drop it before the delete, or HitButton would cast a dead pointer.
        m_hit_manager.Forget(b);
        delete b;
        b = next;
    }
}

BOOL xToolbarPanel::IsValid() const
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        if (!b->IsSeparator()) return TRUE;
    return FALSE;
}

BOOL xToolbarPanel::HasButton(const xToolbarButton* button) const
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        if (b == button) return TRUE;
    return FALSE;
}

// GetNextButton passes over the children of a collapsed mother, where GetNext follows the plain
// links, so a button folded away is not found by its id.
xToolbarButton* xToolbarPanel::FindButton(UINT id)
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
        if (b->HasCommandID(id)) return b;
    return nullptr;
}

// ---------------------------------------------------------------- building

xToolbarButton* xToolbarPanel::add_button(xBtnInfo* info, DWORD style, int minCx, int minCy)
{
    auto* button = new xToolbarButton(info, style, minCx, minCy);
    AddTail(button);
    return button;
}

xToolbarButton* xToolbarPanel::AddButton(UINT id, DWORD style, int minCx, int minCy)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    return info ? add_button(info, style, minCx, minCy) : nullptr;
}

xToolbarButton* xToolbarPanel::AddButtonEx(UINT id, DWORD style, int minCx, int minCy)
{
    xRegistrySP sp;
    xRegistry& reg = sp.Create(FALSE, TRUE);
    if (reg.Open(xWinApp::GetRegSectionPath(u"")))
    {
        char name[32];
        snprintf(name, sizeof(name), "Button%u", id);
        WCHAR wide[32];
        int i = 0;
        for (; name[i]; ++i) wide[i] = (WCHAR)name[i];
        wide[i] = 0;
        DWORD stored = 0;
        // The store is the user's file: only the word's known bits come from it.
        if (reg.Read(wide, stored)) style = (style & ~X_BUTTON_KNOWN_FLAGS) | (stored & X_BUTTON_KNOWN_FLAGS);
    }
    return AddButton(id, style, minCx, minCy);
}

BOOL xToolbarPanel::AddButtonRange(UINT firstId, UINT count, UINT perRow)
{
    // The first row start opens a group, the next two open rows, and the fourth opens a group
    // again, as the layouter holds three rows at most. With perRow 4 and 16 buttons, buttons 0 and
    // 12 start groups and 4 and 8 start rows.
    UINT rowStarts = 0;
    for (UINT i = 0; i < count; ++i)
    {
        xBtnInfo* info = xBtnInfoList::Find(firstId + i);
        if (!info) return FALSE;
        DWORD style = 0;
        // No rows at all for a row length of 0.
        if (perRow && i % perRow == 0) style = (++rowStarts % 3 == 1) ? kGroupStart : kRowStart;
        add_button(info, style, 0, 0);
    }
    return TRUE;
}

xPopupMenuPanel* xToolbarPanel::AddPopupMenuButton(UINT id, DWORD style)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!info) return nullptr;
    auto* button = new xToolbarPopupMenuButton(info, style);
    AddTail(button);
    auto* menu = new xPopupMenuPanel(nullptr, FALSE);
    button->SetMenuPanel(menu);
    return menu;
}

xToolbarTuneButton* xToolbarPanel::AddTuneButton(UINT id, DWORD style)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!info) return nullptr;
    auto* button = new xToolbarTuneButton(info, style, this);
    AddTail(button);
    return button;
}

BOOL xToolbarPanel::InsertSeparator()
{
    if (!m_pLastButton || m_pLastButton->IsSeparator()) return FALSE;
    add_button(nullptr, kSeparator, 0, 0);
    return TRUE;
}

void xToolbarPanel::SetConerButton(UINT id)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!info) return;
    // A corner button already there only gets a new description and keeps its type, so one made by
    // SetConerMenuButton goes on being a menu button.
    if (!m_pConerButton)
        m_pConerButton = new xConerButton(info, 0);
    else
        m_pConerButton->SetButtonInfo(info);
}

xPopupMenuPanel* xToolbarPanel::SetConerMenuButton(UINT id)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!info) return nullptr;
    if (m_pConerButton)
    {
        m_hit_manager.Forget(m_pConerButton);
        delete m_pConerButton;
    }
    auto* button = new xConerMenuButton(info, 0);
    m_pConerButton = button;
    auto* menu = new xPopupMenuPanel(nullptr, FALSE);
    button->SetMenuPanel(menu);
    return menu;
}

xPopupMenuPanel* xToolbarPanel::GetButtonListPanel(BOOL create)
{
    if (!create) return nullptr;
    // A new list is built at each call, so its marks show the visibility of the moment. The walk
    // uses GetNext, so buttons folded under a collapsed mother are listed too.
    auto* list = new xPopupMenuPanel(m_pOwner, TRUE);
    // The last button (the list's own drop-down button) is never listed.
    for (xToolbarButton* b = m_pFirstButton; b && b != m_pLastButton; b = b->GetNext())
    {
        xBtnInfo* info = b->GetButtonInfo();
        if (!info || info->m_wButtonType == 308) continue;
        list->AddTail(new xToolbarOptionButton(info, b->IsVisible() ? 0x2088 : 0x2080, this));
    }
    return list;
}

void xToolbarPanel::ShowOrHideButton(xBtnInfo* info)
{
    if (!m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return;
    CFrameWnd* frame = m_pDockSite->GetParentFrame();
    if (!frame) return;
    BOOL toggled = FALSE;
    // Buttons are matched by their description's address, so all that share it change together.
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        if (b->GetButtonInfo() == info)
        {
            b->SetVisible(!b->IsVisible());
            toggled = TRUE;
        }
    if (!toggled) return;
    frame->RecalcLayout(TRUE);
    m_pDockSite->Invalidate(TRUE);
}

// ---------------------------------------------------------------- mother buttons

void xToolbarPanel::GetMotherButtonExpandTimes(DWORD& first, DWORD& last)
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
    {
        if (!b->IsMotherExpand()) continue;
        // The stamp goes up by one so that 0 can mean none found yet. Starting from 0 and 0, times
        // of 4 and 9 give first = 5 and last = 10; the same two values can be carried on through
        // several panels.
        DWORD stamp = b->GetExpandTime() + 1;
        if (first == 0 || stamp < first) first = stamp;
        if (stamp > last) last = stamp;
    }
}

// stamp is on the scale of GetMotherButtonExpandTimes, one above the button's own time: given 5, a
// button expanded at time 4 is closed. A call closes one button at most and leaves the new layout
// to the caller.
BOOL xToolbarPanel::UnexpandMotherButton(DWORD stamp)
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        if (b->IsMotherExpand() && b->GetExpandTime() + 1 <= stamp)
        {
            b->ModifyFlags(kExpanded, 0);
            return TRUE;
        }
    return FALSE;
}

void xToolbarPanel::SaveState(zArray<XSTATE>& states)
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        xBtnInfo* info = b->GetButtonInfo();
        // Only expanded mothers are written, so a mother's absence is what tells LoadState to
        // collapse it. The id goes into the high word, 0x8001 as 0x80010000, and LoadState has to
        // build the same key.
        if (b->IsMotherExpand() && info && info->m_nID) states.Add(XSTATE{info->m_nID << 16, 1});
    }
}

void xToolbarPanel::LoadState(zTypedMap<UINT, LONG>& states)
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        xBtnInfo* info = b->GetButtonInfo();
        if (!(b->GetFlags() & kMother) || !info || !info->m_nID) continue;
        LONG value = 0;
        if (states.Lookup(info->m_nID << 16, value))
        {
            b->ModifyFlags(0, kExpanded);
            // Distinct stamps, older than any click, so that an overflow still folds the
            // restored blocks oldest first; equal stamps would fold none.
            b->SetExpandTime(++g_restoredExpandStamp);
        }
        else
            b->ModifyFlags(kExpanded, 0);
    }
}

// ---------------------------------------------------------------- sizing and layout

zSize xToolbarPanel::CalcSizeForNormal(int cx, int, DWORD flags)
{
    zSize size(0, 0);
    int lineW = 0, lineH = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        b->SetHideText((flags & 0x8) ? TRUE : FALSE);
        // The first button of a line is taken however wide it is. Three widths of 40 in cx = 100
        // give a line of 80 and one of 40, so the result is 80 wide and two lines high.
        zSize s = b->CalcButtonSize((flags & 0x1) ? panel_compact : panel_normal);
        if (lineW < 1 || lineW + s.cx <= cx)
        {
            lineW += s.cx;
            lineH = std::max(lineH, (int)s.cy);
        }
        else
        {
            size.cx = std::max((int)size.cx, lineW);
            size.cy += lineH;
            lineW = s.cx;
            lineH = s.cy;
        }
    }
    size.cx = std::max((int)size.cx, lineW);
    size.cy += lineH;
    return size;
}

zSize xToolbarPanel::CalcSize(int cx, int cy, DWORD flags)
{
    zSize content = CalcSizeForNormal(cx - m_nLeft - m_nRight, cy - m_nTop - m_nBottom, flags);
    if (content.cx == 0) content = zSize(zPixel(24), zPixel(24));
    // Kept without the margins: LayoutFlowing breaks its lines at this width, so CalcSize has to
    // run before it. LayoutBand stores a width that includes the margins.
    m_szMin = content;
    return zSize(content.cx + m_nLeft + m_nRight, content.cy + m_nTop + m_nBottom);
}

// The bits under 0xF000 choose the layout: 0x1000 gives the band of groups, anything else the
// flowing lines. The corner button comes last, because it is placed from m_rect.
zRect xToolbarPanel::RecalcLayout(zRect bounds, DWORD flags)
{
    const int mode = (flags & 0x1) ? 1 : 0;
    zRect rest = (flags & 0xF000) == 0x1000 ? LayoutBand(bounds, flags) : LayoutFlowing(bounds, flags);
    if (m_pConerButton) ReplaceConerButton(mode);
    return rest;
}

zRect xToolbarPanel::LayoutFlowing(zRect bounds, DWORD flags)
{
    zRect rest = xBaseControlPanel::RecalcLayout(bounds, flags);
    zRect inside = GetInsiteRect();
    int x = inside.left, y = inside.top, lineW = 0, lineH = 0;
    // Plain links: the children of a collapsed mother are placed too.
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
    {
        if (!b->IsVisible()) continue;
        zSize s = b->GetSize();
        int w = s.cx, h = s.cy;
        // A separator never opens a new line, and the first button of a line stays on it whatever
        // its width.
        if (lineW == 0 || b->IsSeparator() || lineW + w <= m_szMin.cx)
            lineH = std::max(lineH, h);
        else
        {
            y += lineH;
            lineH = h;
            lineW = 0;
            x = inside.left;
        }
        // A button reaching over the right edge is cut: at x = 90 with the edge at 100, a width of
        // 24 becomes 10; beyond the edge it becomes 0.
        if (x + w > inside.right) w = std::max(0, (int)inside.right - x);
        b->SetRect(x, y, w, h);
        x += w;
        lineW += w;
    }
    return rest;
}

// Walks the chain once with x as the running left edge. Small buttons are collected in rows until
// a large button, a group start or the end flushes them; large ones are placed at once. What
// follows an expanded mother, up to the next large button, forms its block.
zRect xToolbarPanel::LayoutBand(zRect bounds, DWORD flags)
{
    const int mode = (flags & 0x1) ? 1 : 0;
    const int g = zPixel(2), g2 = zPixel(2);
    int x = bounds.left + m_nLeft;
    const int y = bounds.top + m_nTop;
    int band = bounds.Height() - m_nTop - m_nBottom;
    if (mode == 0) band = std::min(band, xVisualManager::GetInstance()->GetMetrics(11, 0));
    xButtonLayouter rows(zPixel(22));
    BOOL motherBefore = FALSE;
    xToolbarButton* mother = nullptr; // the expanded mother whose block is open
    auto groupHeight = [&] { return motherBefore ? band : band - zPixel(2); };
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        if (!b->IsVisible()) continue;
        if (b->IsSeparator())
        {
            // A separator takes no room here and does not flush, so the small buttons on both
            // sides of it stay in one group.
            b->SetRect(x, y, 0, 0);
            continue;
        }
        zSize s = b->CalcButtonSize((panel_mode)mode);
        const DWORD style = b->GetFlags();
        if (style & kLarge)
        {
            // The collected group must be placed first, as its width decides where this button
            // goes. Example at a scale of one: an expanded mother 40 wide is put at 12 and leaves
            // x = 54; a group 60 wide brings x to 114, the flush adds 3, the block's right edge is
            // set at 119 and the next large button starts at 123.
            x = rows.flush(x, y, groupHeight(), motherBefore, mode);
            if (mother)
            {
                x += g2;
                mother->SetOnwerRect(x);
                x += g2;
                mother = nullptr;
            }
            x += g;
            b->SetRect(x, y, s.cx, s.cy);
            if (b->IsMotherExpand())
            {
                mother = b;
                x += s.cx + g2;
            }
            else
                x += s.cx + g;
            // This holds for a mother whether expanded or not: the group that follows gets the
            // full band height, and several rows in it start lower.
            motherBefore = (style & kMother) != 0;
        }
        else
        {
            if (style & kGroupStart)
            {
                x = rows.flush(x, y, groupHeight(), motherBefore, mode);
                if (!mother) x += g;
            }
            rows.Add(b);
        }
    }
    x = rows.flush(x, y, groupHeight(), motherBefore, mode);
    if (mother)
    {
        x += g2;
        mother->SetOnwerRect(x - 1);
    }
    m_szMin.cx = x - bounds.left + m_nRight;
    m_szMin.cy = bounds.Height();
    if (mode == 1 && m_pConerButton) m_szMin.cx += m_pConerButton->CalcButtonSize(panel_compact).cx;
    return xBaseControlPanel::RecalcLayout(bounds, flags);
}

void xToolbarPanel::ReplaceConerButton(int mode)
{
    zSize s = m_pConerButton->CalcButtonSize((panel_mode)mode);
    // Beside a dock panel the corner button keeps to the bottom edge, without inset.
    const int d = mode == 1 ? zPixel(2) : 0, e = mode == 1 ? zPixel(2) : 0;
    m_pConerButton->SetRect(m_rect.right - s.cx - d, m_rect.bottom - s.cy - e, s.cx, s.cy);
}

zSize xToolbarPanel::AdjustLocation(int, int, panel_mode)
{
    return zSize(0, 0);
}

// ---------------------------------------------------------------- painting

UINT xToolbarPanel::HotState(xToolbarButton* button, int code) const
{
    UINT state = LeftButtonDown() ? kPressed : 0x10;
    if (code == 10) state |= kPopupPart;
    return button ? state : 0;
}

void xToolbarPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (xpanel::Misses(m_rect, clip)) return;
    const int code = m_hit_manager.GetHitCode();
    xToolbarButton* hot = nullptr;
    if (m_hit_manager.GetHitPanel() == this && (code == 7 || code == 10)) hot = HitButton();
    xToolbarButton* pressed = GetPressedButton();
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        if (!b->IsVisible()) continue;
        UINT state = 0;
        if (b == pressed)
            state = kPressed;
        else
        {
            if (b->IsMotherExpand())
            {
                // The block reaches from the mother's left edge to the right edge LayoutBand
                // stored. It is filled when the walk comes to the mother, before she and the
                // buttons after her are drawn; filled later, it would cover them.
                zRect block = b->GetButtonRect();
                block.right = b->GetOwnerRight();
                block.bottom -= zPixel(2);
                // The block behind an expanded mother (background kind 10).
                dc->FillSolidRect(&block, xVisualManager::GetInstance()->clrPanelBack);
            }
            if (b == hot) state = HotState(b, code);
        }
        b->DrawButton(dc, clip, (int)state);
    }
    (void)flags;
    if (m_pConerButton) PaintConderButton(dc, clip);
}

void xToolbarPanel::PaintConderButton(CDC* dc, const RECT* clip)
{
    UINT state = 0;
    if (m_hit_manager.GetHitPanel() == this && m_hit_manager.GetHitCode() == 8)
        state = LeftButtonDown() ? kPressed : 0x10;
    m_pConerButton->DrawButton(dc, clip, (int)state);
}

// ---------------------------------------------------------------- the mouse

BOOL xToolbarPanel::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bVisible) return FALSE;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        if (!b->IsVisible() || !b->GetButtonRect().PtInRect(point)) continue;
        X_HIT_CODE hit;
        if (!b->GetHitcode(point, &hit)) return TRUE;
        if (hit.nHitCode == 0)
            m_hit_manager.Clear(TRUE);
        else if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(m_pDockSite))
        {
            m_hit_manager.OnHit(this, b->GetButtonRect(), hit.nHitCode, b, FALSE);
            if (b->GetPanelMode() == panel_menu)
                OnMenuButtonActive(b);
            else if ((b->GetFlags() & kMother) && (xMDIFrameWnd::m_dwUIOption & 2))
            {
                if (!(b->GetFlags() & kExpanded))
                {
                    frame->GetDelayCallback()->Startup(this, b, xDelayCallback::kHover, point, (int)flags,
                                                        xMDIFrameWnd::m_dwButtonDelay);
                    return TRUE;
                }
                frame->GetDelayCallback()->forbid(b);
            }
            else if (hit.nHitCode == 7 && hit.pInfo)
            {
                // The frame's own buttons drawn in a toolbar act as its caption buttons.
                WORD type = hit.pInfo->m_wButtonType;
                UINT nc = type == 101 ? HTMINBUTTON : type == 102 ? HTMAXBUTTON : type == 103 ? HTCLOSE : 0;
                if (nc)
                {
                    frame->SendMessage(WM_NCMOUSEMOVE, nc, MAKELONG(point.x, point.y));
                    // The low word is the hit code and the high word 0x200, the number of
                    // WM_MOUSEMOVE, as this message expects.
                    frame->SendMessage(WM_SETCURSOR, (WPARAM)frame->GetSafeHwnd(), nc | 0x2000000);
                }
            }
        }
        if (hit.pInfo) b->CHeckShowToolTip(this);
        return TRUE;
    }
    if (m_pConerButton && m_pConerButton->GetButtonRect().PtInRect(point))
    {
        // With bit 0x4 set the corner button gets no highlight, and so no code 8 for OnLButtonDown
        // to act on, but its tooltip is still offered.
        if (m_pConerButton->GetFlags() & 0x4)
            m_hit_manager.Clear(TRUE);
        else
            m_hit_manager.OnHit(this, m_pConerButton->GetButtonRect(), 8, nullptr, TRUE);
        m_pConerButton->CHeckShowToolTip(this);
        return TRUE;
    }
    return FALSE;
}

// Handles a hover as a press. With the mouse button up, WaitButtonRelease ends as soon as the
// queue is empty, and a pointer still on the button makes it a click.
void xToolbarPanel::OnMouseover(void*, POINT pt, int keyFlags)
{
    OnLButtonDown((UINT)keyFlags, CPoint(pt));
}

void xToolbarPanel::OnMenuButtonActive(xToolbarButton* button)
{
    xPopupMenu* active = xPopupMenu::GetActiveMenu();
    // Only a panel that is itself a popup panel goes on from here; in a plain toolbar nothing
    // happens.
    auto* self = dynamic_cast<xBasePopupPanel*>(this);
    if (!active || !self) return;
    xPopupMenu* menu = active->FindMenu(self);
    if (!menu) return;
    if (xPopupMenu* sub = menu->GetSubMenu())
    {
        // The pointer is still on the item whose submenu is open: it stays open.
        if (sub->GetOwnButton() == button) return;
        menu->CloseSubMenu();
    }
    if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(m_pDockSite))
    {
        auto* popup = button->isKindOf(xToolbarPopupButton::ID()) ? static_cast<xToolbarPopupButton*>(button) : nullptr;
        frame->GetDelayCallback()->SetupPopuMenu(self, popup);
    }
}

// Works from the hit that OnMouseMove left in the hit manager, not from point: 8 is the corner
// button, 7 a button's main part, 10 its drop-down part. TRUE means the press was used, even when
// it ended outside the button and ran no command.
BOOL xToolbarPanel::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pOwner || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    const int code = m_hit_manager.GetHitCode();
    if (code == 12) return FALSE;
    if (code == 8 && m_pConerButton)
    {
        if (WaitButtonRelease(nullptr, point, m_pConerButton->GetButtonRect()))
        {
            m_pConerButton->OnButtonClicked(this);
            m_hit_manager.InvalidateRect();
        }
        else
            m_hit_manager.Clear(TRUE);
        return TRUE;
    }
    if (code != 7 && code != 10) return FALSE;
    xToolbarButton* button = HitButton();
    if (!button || !HasButton(button) || !button->IsVisible() || button->IsSeparator()) return FALSE;
    // A release counts only in the part that was pressed. With a button from 0 to 40 and its
    // drop-down part from 28, a press on the main part tracks 0 to 28, and a release at 30 is no
    // click. A large button has its drop-down part at the bottom, another one at the right.
    zRect tracked = button->GetButtonRect();
    if (button->IsHasPopupArea())
    {
        zRect popup = button->GetPopupArea();
        if (code == 10)
        {
            tracked = popup;
            // Set before the wait, so that the part is marked while the button is held and still
            // when OnButtonClicked runs.
            button->ModifyFlags(0, kPopupPart);
        }
        else if (button->GetFlags() & kLarge)
            tracked.bottom = popup.top;
        else
            tracked.right = popup.left;
    }
    if (!WaitButtonRelease(button, point, tracked))
    {
        button->ModifyFlags(kPopupPart, 0);
        m_hit_manager.Clear(TRUE);
        return TRUE;
    }
    if (OnButtonClicked(button))
    {
        button->ModifyFlags(0, kPressed);
        m_hit_manager.Clear(TRUE);
    }
    else
    {
        // A mother's click may have changed the layout, so its old highlight is dropped; another
        // button's is only painted again.
        button->ModifyFlags(kPopupPart, 0);
        if (button->GetFlags() & kMother)
            m_hit_manager.Clear(TRUE);
        else
            m_hit_manager.InvalidateRect();
    }
    return TRUE;
}

// Runs a message loop of its own until the press ends, then answers whether the pointer lies in
// rect. button is nullptr for the corner button, which gets no press, move or release calls.
BOOL xToolbarPanel::WaitButtonRelease(xToolbarButton* button, CPoint pt, zRect rect)
{
    CWnd* face = GetFaceWindow();
    if (!face || !::IsWindow(face->GetSafeHwnd())) return FALSE;
    const HWND faceWnd = face->GetSafeHwnd();
    HideTips(m_pDockSite);
    if (button) button->OnLButtonDown(pt);
    m_hit_manager.InvalidateRect();
    // Locked, the highlight stays put while the loop dispatches other messages. The loop is left
    // by break only, so Lock(FALSE) below is reached each time.
    m_hit_manager.Lock(TRUE);
    // The press is followed with the queue pumped, so the window keeps painting; it ends on the
    // release, on Escape, when the capture goes elsewhere or when the window is gone.
    ::SetCapture(faceWnd);
    CPoint last = pt;
    for (;;)
    {
        if (!::IsWindow(faceWnd) || ::GetCapture() != faceWnd) break;
        MSG msg;
        // With the queue empty the wait lasts 10 ms at most, so the loop looks again at the mouse
        // button and the capture even when no message comes.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // What came before the release is handled first; then only the button's state counts.
            if (!LeftButtonDown()) break;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        // The quit message has been taken out of the queue and would be lost to the outer loop, so
        // it is posted again.
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == faceWnd)
        {
            // With the capture held the pointer can be left of or above the window; the casts to
            // short keep such values negative, 0xFFF6 as -10.
            last = CPoint((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            if (button) button->OnLButtonMove(last);
            continue;
        }
        if (msg.message == WM_LBUTTONUP && msg.hwnd == faceWnd)
        {
            last = CPoint((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (::IsWindow(faceWnd) && ::GetCapture() == faceWnd) ::ReleaseCapture();
    if (button) button->OnLButtonUp(last);
    m_hit_manager.Lock(FALSE);
    HideTips(m_pDockSite);
    // The messages dispatched above may have destroyed the window; the press then counts as given
    // up.
    if (!::IsWindow(faceWnd)) return FALSE;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(faceWnd, &cursor);
    // rect is in the panel's coordinates, so the client position is shifted by the panel's offset
    // before the test.
    POINT offset = GetPanelOffset(face);
    cursor.x += offset.x;
    cursor.y += offset.y;
    return rect.PtInRect(cursor);
}

BOOL xToolbarPanel::OnButtonClicked(xToolbarButton* button)
{
    // A mother button on a main toolbar page opens or closes its group instead.
    if ((button->GetFlags() & kMother) && m_pParent && m_pParent->isKindOf(xDockPanel::ID()))
    {
        // The FALSE that follows keeps OnLButtonDown from leaving the mother marked as pressed.
        static_cast<xDockPanel*>(m_pParent)->OnOwnerButtonClicked(button);
        return FALSE;
    }
    return button->OnButtonClicked(this);
}

// ---------------------------------------------------------------- updates and controls

UINT xToolbarPanel::OnUpdateCmdUI(CWnd* target, BOOL redraw)
{
    CWnd* face = redraw ? GetFaceWindow() : nullptr;
    if (face && !::IsWindow(face->GetSafeHwnd())) face = nullptr;
    UINT result = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        if (!b->GetButtonInfo()) continue;
        UINT r = b->OnUpdateCmdUI(target);
        // Bit 2 is gathered over all buttons and handed to the caller; bit 1 asks for a repaint
        // and is dealt with here, provided there is a face window.
        if (r & 2) result |= 2;
        if ((r & 1) && face)
        {
            zRect area = b->GetButtonRect();
            area.InflateRect(1, 1);
            face->InvalidateRect(&area, TRUE);
        }
    }
    if (m_pConerButton)
    {
        UINT r = m_pConerButton->OnUpdateCmdUI(target);
        if (r & 2) result |= 2;
        if ((r & 1) && face)
        {
            zRect area = m_pConerButton->GetButtonRect();
            face->InvalidateRect(&area, TRUE);
        }
    }
    return result;
}

BOOL xToolbarPanel::OnCreateControls(BOOL visible)
{
    // GetNext and not GetNextButton: buttons folded under a collapsed mother get their child
    // windows as well. The first failure ends the walk, and what was made before it stays.
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        if (!b->OnCreateControls(m_pDockSite, visible)) return FALSE;
    return TRUE;
}

void xToolbarPanel::OnShowControls(BOOL show)
{
    // The walk takes in folded buttons too, whose windows would otherwise stay on the screen when
    // the panel is hidden.
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext()) b->OnShowControls(show);
}

void xToolbarPanel::OnWindowPosChanged(int, int)
{
    // Child windows do not follow a button's rectangle by themselves, so each button puts its own
    // in place again.
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext()) b->OnAdjustControlPosition();
}
