// The find and replace panel and its window: the commands, the runs through the view's agent,
// the layout of the boxes, the painting and the width grip.
#include "app/find/epfindpanel.h"

#include <afxcmdui.h>
#include <afxframe.h>
#include <algorithm>
#include <functional>
#include <vector>
#include "app/find/epdlgsearchprogress.h"
#include "app/find/epfindicons.h"
#include "app/find/epfindtarget.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/esfinder.h"
#include "document/edit/esspider.h"
#include "document/edit/estextui.h"
#include "ui/controls/xdoublebutton.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xchildwnd.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
const WCHAR kNoText[] = u"当前视图中没有活动文字.";
const WCHAR kBadPattern[] = u"无效的正则表达式!";
const WCHAR kBadReplace[] = u"无效的替换表达式!";
// FormatCount replaces %d as plain text rather than through printf, so a new message may hold
// other percent signs but must spell its placeholder exactly %d.
const WCHAR kFoundCount[] = u"共找到 %d 处匹配内容。";
const WCHAR kReplacedCount[] = u"共替换 %d 处匹配内容。";
const WCHAR kDeleteAsk[] = u"此操作不可恢复，确认要删除选定收藏项吗？";
constexpr WORD kNothingFound = 2355;
// Commands 5068 to 5072 belong to the view. The panel shows them in its menus, OnViewCommand
// passes them on, and the view's update handler decides their state, except for 5070, which
// IsCommandEnabled answers itself.
constexpr UINT kViewFirst = 5068;
constexpr UINT kViewLast = 5072;

// The message with its one count.
zwstr FormatCount(const WCHAR* format, int count)
{
    zwstr text(format);
    zwstr number(std::to_string(count).c_str());
    text.Replace(u"%d", number);
    return text;
}

// A null result covers both a missing view and a view without active text, so callers that must
// tell the two apart test the view first, as TargetText does.
esTextUI* ActiveText(epFindTarget* view)
{
    return view ? view->GetFindText() : nullptr;
}

// The view interface is reached from a plain window by a run-time cast; a null window, or one that
// does not implement epFindTarget, gives null.
epFindTarget* AsFindTarget(CWnd* view)
{
    return dynamic_cast<epFindTarget*>(view);
}
} // namespace

// ---------------------------------------------------------------- the window

IMPLEMENT_DYNAMIC(epWndFinder, xPanelWnd)

BEGIN_MESSAGE_MAP(epWndFinder, xPanelWnd)
ON_COMMAND_RANGE(EP_FIND_HIDE_REPLACE, EP_FIND_LAST, OnPanelCommand)
ON_COMMAND_RANGE(kViewFirst, kViewLast, OnViewCommand)
ON_UPDATE_COMMAND_UI_RANGE(EP_FIND_HIDE_REPLACE, EP_FIND_LAST, OnUpdatePanelCommand)
ON_UPDATE_COMMAND_UI_RANGE(kViewFirst, kViewLast, OnUpdatePanelCommand)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

epWndFinder::epWndFinder(epFindPanel* panel) : xPanelWnd(panel), m_wndFind(0), m_wndReplace(0), m_wndType(1), m_wndRange(1)
{
}

// The window goes while this object is still a complete epWndFinder, so OnDestroy below still runs
// and the child boxes still exist as members.
epWndFinder::~epWndFinder()
{
    if (GetSafeHwnd()) DestroyWindow();
}

// The cast is unchecked and relies on the constructor, which accepts nothing but an epFindPanel as
// the panel to bind.
epFindPanel* epWndFinder::GetFindPanel() const
{
    return static_cast<epFindPanel*>(GetBindingPanel());
}

// Links the panel to this window, creates the window and its five boxes, and fills them. It runs
// again after ClosePanel, so what outlives the window (the font, the favourites) is tested before
// it is built. When the window itself cannot be created the links are undone; when a box fails the
// window stays, which is why ShowPanel asks IsWindowValid after a FALSE.
BOOL epWndFinder::CreatePanelWindow(CWnd* frame)
{
    epFindPanel* panel = GetFindPanel();
    panel->SetOwner(this);
    panel->SetDockSite(this);
    const RECT small = {0, 0, 10, 10};
    if (!CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE, small, frame, kWindowId))
    {
        panel->SetOwner(nullptr);
        panel->SetDockSite(nullptr);
        return FALSE;
    }
    if (!m_wndFind.Create(small, this, kFindId) || !m_wndReplace.Create(small, this, kReplaceId) ||
        !m_wndType.Create(small, this, kTypeId) || !m_wndRange.Create(small, this, kRangeId) ||
        !m_wndCollect.Create(small, this, kRangeId))
        return FALSE;
    // The order of the entries matters: ReadScope uses the selected index of the type box to look
    // up its filter and the index of the range box directly as the range. Inserting or moving an
    // entry here changes what a search covers.
    for (int i = 0; i < 5; i++) m_wndType.Add(eString((WORD)(3845 + i)).GetString(), (DWORD)i);
    for (int i = 0; i < 4; i++) m_wndRange.Add(eString((WORD)(3840 + i)).GetString(), (DWORD)i);
    // The box object survives the closing of the panel, so the list is read only while it holds
    // nothing; a second load would repeat the favourites.
    if (m_wndCollect.GetItemCount() == 0) m_wndCollect.Load();
    if (!m_font.GetSafeHandle())
    {
        // The interface font of the visual manager (its face through fontconfig).
        LOGFONTW lf{};
        xVisualManager::GetInstance()->GetLogFont(&lf);
        m_font.CreateFontIndirect(&lf);
    }
    for (CWnd* w : {static_cast<CWnd*>(this), static_cast<CWnd*>(&m_wndFind), static_cast<CWnd*>(&m_wndReplace),
                    static_cast<CWnd*>(&m_wndType), static_cast<CWnd*>(&m_wndRange)})
        w->SendMessage(WM_SETFONT, (WPARAM)(HFONT)m_font, FALSE);
    m_wndType.SetCurSel(0);
    m_wndRange.SetCurSel(0);
    return TRUE;
}

// Places the boxes from the top down and returns the height the panel needs. Everything hangs on
// the width of the options toolbar, m_nOptionsWidth: a quarter of it sets the left margin and half
// of it the right one. With unscaled pixels, a width of 400 and an options width of 120, the find
// box runs from 8 + 30 + 5 = 43 to 400 - 8 - 65 = 327. Hidden boxes are still placed but add no
// height.
int epWndFinder::LayoutControls(int width, int)
{
    epFindPanel* panel = GetFindPanel();
    const int m = zPixel(8), v = zPixel(5), g = zPixel(4);
    const int r = xVisualControl::GetButtonHeight(0);
    const int w = panel->m_nOptionsWidth;
    const int left = m + w / 4 + zPixel(5);
    const int right = width - m - (w / 2 + zPixel(5));
    auto place = [&](CWnd& box, int x1, int y, int x2, int h, int show) {
        if (!box.GetSafeHwnd()) return;
        // A panel too narrow for its margins would give a zero or negative width here; the box
        // then keeps one pixel.
        box.SetWindowPos(nullptr, x1, y, std::max(x2 - x1, 1), h, SWP_NOZORDER | SWP_NOACTIVATE);
        box.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    };
    int y = v;
    place(m_wndFind, left, y, right, r, 1);
    if (panel->m_bReplace)
    {
        y += r + g;
        place(m_wndReplace, left, y, right, r, 1);
    }
    else
        place(m_wndReplace, left, y, right, r, 0);
    y += r + g;
    // The gap between the left edge and the range box is as wide as the options toolbar, which
    // RecalcLayout puts there as toolbar 4.
    const int rangeLeft = left + w + zPixel(3);
    // The range box takes 11/20 of what remains and the type box the rest. In the example above,
    // rangeLeft is 166 and 161 * 11 / 20 = 88, so the range ends at 254 and the type box covers
    // 258 to 327.
    const int rangeRight = rangeLeft + (right - rangeLeft) * 11 / 20;
    place(m_wndRange, rangeLeft, y, rangeRight, r, 1);
    place(m_wndType, rangeRight + g, y, right, r, 1);
    int bottom = y + r;
    if (panel->m_bFavourites)
    {
        y += r + g;
        const int h = m_wndCollect.CalcHeight();
        place(m_wndCollect, left, y, right, h, 1);
        bottom = y + h;
    }
    else
        place(m_wndCollect, left, y, right, m_wndCollect.CalcHeight(), 0);
    return bottom + 2 * v;
}

// Counts the closed groups of a pattern, or returns -1 when the parentheses do not match; null and
// empty text give 0. A parenthesis after a backslash is literal. So (a)(b) gives 2, \(a gives 0,
// and (a gives -1. In \\(a) the second backslash resets previous to 0, the parenthesis opens a
// group, and the result is 1.
int epWndFinder::CountGroups(const WCHAR* text)
{
    int open = 0, closed = 0;
    WCHAR previous = 0;
    for (const WCHAR* p = text; p && *p; p++)
    {
        const WCHAR c = *p;
        if (c == u'(' && previous != u'\\')
            open++;
        else if (c == u')' && previous != u'\\')
        {
            if (open == 0) return -1;
            open--;
            closed++;
        }
        // An escaped backslash escapes nothing after it.
        previous = (c == u'\\' && previous == u'\\') ? 0 : c;
    }
    return open ? -1 : closed;
}

// Before the find box exists the text stays empty and the count is 0.
int epWndFinder::CountGroups()
{
    zwstr text;
    if (m_wndFind.GetSafeHwnd()) m_wndFind.GetText(text);
    return CountGroups(text);
}

// Decides from the snapshot alone: 1 enables, 0 disables, -1 leaves the decision to the view. A
// running search or a missing panel disables everything first, the view's commands included.
int epWndFinder::IsCommandEnabled(UINT id, const epFindCmdState& s)
{
    if (s.busy || !s.bound) return 0;
    switch (id)
    {
    case EP_FIND_HIDE_REPLACE:
    case EP_FIND_SHOW_REPLACE:
    case EP_FIND_CLOSE:
    case EP_FIND_SHOW_FAVOURITES:
    case EP_FIND_HIDE_FAVOURITES:
    case 5070:
        return 1;
    case EP_FIND_NEXT:
    case EP_FIND_PREV:
    case EP_FIND_ALL:
    case EP_FIND_REPLACE:
    case EP_FIND_ADD_FAVOURITE:
        return !s.findEmpty;
    case EP_FIND_GROUP1:
    case EP_FIND_GROUP1 + 1:
    case EP_FIND_GROUP3:
        // The offset from the first group command is zero-based, hence the strict comparison. With
        // one group in the pattern, 1 > 0 enables the first command and 1 > 1 leaves the second
        // disabled; an unbalanced pattern counts -1 and enables none.
        return (s.options & 8) && s.groups > (int)(id - EP_FIND_GROUP1);
    case EP_FIND_REPLACE_ALL:
        // Replacing all is also allowed without a search text, provided there is a replacement and
        // the two low selection bits are exactly 1; a value of 3 does not qualify.
        return !s.findEmpty || (!s.replaceEmpty && (s.selFlags & 3) == 1);
    case EP_FIND_DELETE_FAVOURITES:
    case EP_FIND_SEARCH_FAVOURITES:
    case EP_FIND_UNCHECK_ALL:
        // The bits of listState come from the favourites box: 1 allows deleting, searching and
        // unchecking, 2 checking all, 4 moving up and 8 moving down.
        return (s.listState & 1) != 0;
    case EP_FIND_CHECK_ALL:
        return (s.listState & 2) != 0;
    case EP_FIND_MOVE_UP:
        return (s.listState & 4) != 0;
    case EP_FIND_MOVE_DOWN:
        return (s.listState & 8) != 0;
    default:
        if (id >= EP_FIND_OPTION_FIRST && id <= EP_FIND_OPTION_LAST) return 1;
        // 5070 never gets here, because the first group of cases has already answered it.
        if (id >= kViewFirst && id <= kViewLast) return -1;
        return 0;
    }
}

// Gathers everything IsCommandEnabled needs. OnUpdatePanelCommand takes a fresh snapshot for each
// command, so the states follow the text in the boxes without any change notification. Boxes
// without a window count as empty.
epFindCmdState epWndFinder::GetCmdState()
{
    epFindCmdState s;
    epFindPanel* panel = GetFindPanel();
    s.bound = panel != nullptr;
    if (!panel) return s;
    s.busy = panel->m_bBusy;
    s.options = panel->m_dwOptions;
    zwstr find, replace;
    if (m_wndFind.GetSafeHwnd()) m_wndFind.GetText(find);
    if (m_wndReplace.GetSafeHwnd()) m_wndReplace.GetText(replace);
    s.findEmpty = find.IsEmpty();
    s.replaceEmpty = replace.IsEmpty();
    s.groups = CountGroups(find);
    if (esTextUI* ui = ActiveText(GetTargetView())) s.selFlags = ui->GetSelFlags() & 3;
    s.listState = m_wndCollect.GetState();
    return s;
}

// The view is looked up on each call and not kept, so the panel follows whichever view is active
// in its frame. Null when the window has no xChildWnd as parent or the active view is no search
// target.
epFindTarget* epWndFinder::GetTargetView()
{
    if (!GetSafeHwnd()) return nullptr;
    auto* frame = dynamic_cast<xChildWnd*>(GetParent());
    return frame ? dynamic_cast<epFindTarget*>(frame->GetActiveView()) : nullptr;
}

// The sensitive area is a square of 12 units at the left, 4 above the bottom. Unscaled, in a
// client area 100 high, it takes x from 0 to 11 and y from 84 to 95. DoPaint draws the grip in the
// same corner, so the two should be moved together.
BOOL epWndFinder::HitTestGrip(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const int side = zPixel(12);
    const CRect grip(client.left, client.bottom - zPixel(4) - side, client.left + side, client.bottom - zPixel(4));
    return grip.PtInRect(point);
}

// Refreshes the buttons, then shows the window only while the active view displays the text the
// panel was opened for. With no target view the visibility is left as it is.
void epWndFinder::OnIdleUpdate()
{
    if (!GetSafeHwnd()) return;
    epFindPanel* panel = GetFindPanel();
    panel->OnUpdateCmdUI(this, TRUE);
    epFindTarget* view = GetTargetView();
    if (!view) return;
    esTextUI* ui = ActiveText(view);
    // A null m_pTextOwner, as ClosePanel leaves it, never counts as bound, even if the text has no
    // owner either.
    const int bound = ui && panel->m_pTextOwner && ui->GetOwner() == panel->m_pTextOwner;
    // The window's own style bit is read because IsWindowVisible would also report false while a
    // parent is hidden, and the panel would then be shown again at each idle pass.
    const int shown = (GetStyle() & WS_VISIBLE) != 0;
    if (bound && !shown)
        ShowWindow(SW_SHOWNA);
    else if (!bound && shown)
        ShowWindow(SW_HIDE);
}

void epWndFinder::OnUpdatePanelCommand(CCmdUI* cmdUI)
{
    const int enabled = IsCommandEnabled(cmdUI->m_nID, GetCmdState());
    if (enabled >= 0)
    {
        cmdUI->Enable(enabled);
        // The option commands run in bit order: the one three above EP_FIND_OPTION_FIRST shows bit
        // 1 << 3 = 8, which CheckPatterns tests before it checks expressions.
        if (cmdUI->m_nID >= EP_FIND_OPTION_FIRST && cmdUI->m_nID <= EP_FIND_OPTION_LAST)
            cmdUI->SetCheck((GetFindPanel()->m_dwOptions & (1u << (cmdUI->m_nID - EP_FIND_OPTION_FIRST))) ? 1 : 0);
        return;
    }
    // The filters are the view's: its own update handler decides.
    epFindTarget* view = GetTargetView();
    if (!view || !cmdUI->DoUpdate(view->GetFindView(), TRUE)) cmdUI->Enable(FALSE);
}

// Message 1 from the find box starts a search for all matches and from the replace box a
// replacement of all; other messages and controls go to the base class.
void epWndFinder::OnCtrlMsg(CWnd* control, UINT message, UINT a, LONG b)
{
    if (message == 1 && control == &m_wndFind)
        OnPanelCommand(EP_FIND_ALL);
    else if (message == 1 && control == &m_wndReplace)
        OnPanelCommand(EP_FIND_REPLACE_ALL);
    else
        xPanelWnd::OnCtrlMsg(control, message, a, b);
}

BOOL epWndFinder::PreTranslateMessage(MSG* msg)
{
    // The panel is no dialog, so no dialog manager walks its fields: it does so itself.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && !(::GetKeyState(VK_CONTROL) & 0x8000) &&
        !(::GetKeyState(VK_MENU) & 0x8000))
    {
        // The order follows the layout, with the range box before the type box because it stands
        // to the left of it.
        CWnd* const order[] = {&m_wndFind, &m_wndReplace, &m_wndRange, &m_wndType, &m_wndCollect};
        const int n = (int)(sizeof order / sizeof order[0]);
        int at = -1;
        // The focus may sit in a child window of a box, so the message's window is compared with
        // the box and with its descendants.
        for (int i = 0; i < n && at < 0; i++)
            if (HWND h = order[i]->GetSafeHwnd(); h && (msg->hwnd == h || ::IsChild(h, msg->hwnd))) at = i;
        if (at >= 0)
        {
            // The modifiers as they were when this key came (its own message's state).
            const bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
            for (int step = 1; step < n; step++)
            {
                // Going back is written as going forward by n - step, which keeps the index
                // positive: from box 0 of 5, step 1 back gives (0 + 4) % 5 = 4. Boxes that are
                // hidden, such as the replace box in find mode, or disabled are passed over.
                CWnd* next = order[(at + (back ? n - step : step)) % n];
                if (!next->GetSafeHwnd() || !next->IsWindowVisible() || !next->IsWindowEnabled()) continue;
                next->SetFocus();
                // A text field is entered with its text selected, as a dialog's field is.
                if (next == &m_wndFind || next == &m_wndReplace) static_cast<xEditBox*>(next)->SelectAllText();
                break;
            }
            // The key is consumed even when no other box can take the focus, so no tab character
            // reaches the field.
            return TRUE;
        }
    }
    return xPanelWnd::PreTranslateMessage(msg);
}

// For the four stepping commands a double click counts as one more command, so fast clicking keeps
// stepping; on other buttons it does nothing.
void epWndFinder::OnToolButtonDbClicked(UINT id)
{
    if (id == EP_FIND_NEXT || id == EP_FIND_PREV || id == EP_FIND_MOVE_UP || id == EP_FIND_MOVE_DOWN) OnPanelCommand(id);
}

void epWndFinder::OnPanelCommand(UINT id)
{
    if (epFindPanel* panel = GetFindPanel()) panel->OnPanelCommand(id);
}

// The command is posted, not sent, so the view handles it after this handler has returned.
void epWndFinder::OnViewCommand(UINT id)
{
    if (epFindTarget* view = GetTargetView()) view->GetFindView()->PostMessage(WM_COMMAND, id, 0);
}

// The text background and the brush depend on the same enabled flag, so the area behind the text
// matches the rest of the box. A null control is treated as enabled.
HBRUSH epWndFinder::OnCtlColor(CDC* dc, CWnd* control, UINT)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    const int enabled = control ? control->IsWindowEnabled() : 1;
    dc->SetBkColor(vm->GetColor(enabled ? 19 : 30));
    dc->SetTextColor(vm->GetColor(enabled ? 11 : 7));
    return vm->GetBackroundBrush(enabled);
}

// The panel outlives its window, so its links to the window are cut here; CreatePanelWindow sets
// them again.
void epWndFinder::OnDestroy()
{
    xPanelWnd::OnDestroy();
    if (epFindPanel* panel = GetFindPanel())
    {
        panel->SetOwner(nullptr);
        panel->SetDockSite(nullptr);
    }
}

LRESULT epWndFinder::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnIdleUpdate();
    return 0;
}

// The cursor position arrives in screen coordinates and HitTestGrip expects client ones. Returning
// TRUE over the grip keeps the default handling from replacing the sizing cursor.
BOOL epWndFinder::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    POINT p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    if (HitTestGrip(p))
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return xPanelWnd::OnSetCursor(wnd, hitTest, message);
}

void epWndFinder::OnLButtonDown(UINT flags, CPoint point)
{
    if (HitTestGrip(point))
    {
        // The grip is at the left: dragging it left widens the panel, whose right edge stays.
        xDrager drag(m_hWnd, 1);
        int lastX = point.x;
        while (drag.GetMouseMsg())
        {
            const POINT p = drag.GetPoint();
            if (p.x == lastX) continue;
            lastX = p.x;
            CRect client;
            GetClientRect(&client);
            // The pressed position stays the reference because the left edge moves with the
            // pointer. With width 400, a press at x = 5 and the pointer at x = -15, the new width
            // is 400 + 5 + 15 = 420; the edge has then moved 20 to the left, the pointer is at 5
            // again, and the next pass asks for 420, which SetWidth ignores.
            GetFindPanel()->SetWidth(client.Width() + point.x - p.x);
        }
    }
    xPanelWnd::OnLButtonDown(flags, point);
}

// ---------------------------------------------------------------- the panel

epFindPanel::epFindPanel() : m_wndFinder(this)
{
    // Only the width matters as a start value; ShowPanel replaces the height with the result of
    // LayoutControls.
    m_size = zSize(zPixel(400), zPixel(80));
}

epFindPanel::~epFindPanel()
{
    m_pTextOwner = nullptr;
    // The toolbars go while the window they paint into still exists.
    RemoveAllPanel();
    // Both point at buttons inside the toolbars just removed, so they must not be used after that.
    m_pReplaceToggle = m_pCollectToggle = nullptr;
}

const WCHAR epFindPanel::classid_epFindPanel[] = u"epFindPanel";
ZOBJECT_IDENTITY(epFindPanel, xPanelList)

void epFindPanel::ShowPanel(CWnd* wnd, int replaceMode)
{
    epFindTarget* target = AsFindTarget(wnd);
    if (m_bBusy || !target) return;
    esTextUI* ui = ActiveText(target);
    if (!ui || !ui->GetOwner()) return;
    CView* view = target->GetFindView();
    auto* frame = dynamic_cast<xChildWnd*>(view->GetParentFrame());
    if (!frame) return;
    // This binds the panel to the text; OnIdleUpdate compares it with the active view's text owner
    // to show or hide the window.
    m_pTextOwner = ui->GetOwner();
    CRect rc;
    view->GetClientRect(&rc);
    view->ClientToScreen(&rc);
    frame->ScreenToClient(&rc);
    // One window serves all child frames: an existing one is moved under the frame of the given
    // view, and it is created only when there is none.
    if (IsWindowValid())
    {
        if (m_wndFinder.GetParent() != frame) ::SetParent(m_wndFinder.m_hWnd, frame->m_hWnd);
    }
    else if (!m_wndFinder.CreatePanelWindow(frame) && !IsWindowValid())
        return;
    m_bReplace = replaceMode ? 1 : 0;
    // The toggle shows the action it offers, so its face is "hide" while the replace row is
    // visible.
    if (m_pReplaceToggle) m_pReplaceToggle->CheckSwitch(m_bReplace ? EP_FIND_HIDE_REPLACE : EP_FIND_SHOW_REPLACE);
    // The order is fixed. LayoutControls moves the boxes and yields the height, CalcSize stores
    // the size, and RecalcLayout reads the boxes' new positions to put the toolbars beside them.
    // The window is then aligned with the top right corner of the view.
    m_size.cy = m_wndFinder.LayoutControls(m_size.cx, m_size.cy);
    CalcSize(m_size.cx, m_size.cy, 0);
    RecalcLayout(zRect(0, 0, m_size.cx, m_size.cy), 0);
    ::SetWindowPos(m_wndFinder.m_hWnd, HWND_TOP, rc.right - m_size.cx, rc.top, m_size.cx, m_size.cy, SWP_SHOWWINDOW);
    m_wndFinder.Invalidate();
}

// Prepares the boxes for a new search and needs the window, so ShowPanel comes first. A text goes
// into the find box and the range returns to entry 0. An empty text leaves the find box as it is
// and picks range entry 3, the selection, if there is one. The type filter is reset either way.
void epFindPanel::SetFindText(const zwstr& text, int hasSelection)
{
    if (!IsWindowValid()) return;
    if (text.IsEmpty())
        m_wndFinder.m_wndRange.SetCurSel(hasSelection ? 3 : 0);
    else
    {
        m_wndFinder.m_wndFind.SetText(text);
        m_wndFinder.m_wndFind.SelectAllText();
        m_wndFinder.m_wndRange.SetCurSel(0);
    }
    m_wndFinder.m_wndType.SetCurSel(0);
    m_wndFinder.m_wndFind.SetFocus();
}

// With a view, closes the panel only if it sits in that view's frame; with null, wherever it sits.
// Refused during a run, because DoSearch goes on using the boxes after the run returns.
void epFindPanel::ClosePanel(CWnd* view)
{
    if (m_bBusy || !IsWindowValid()) return;
    CWnd* parent = m_wndFinder.GetParent();
    if (!parent) return;
    if (view && view->GetParentFrame() != parent) return;
    m_pTextOwner = nullptr;
    ::SetParent(m_wndFinder.m_hWnd, nullptr);
    m_wndFinder.DestroyWindow();
    epDoEvent(-1);
}

// Puts the panel back in the view's top right corner. Its size is unchanged, so no layout is
// needed; a view from another frame is ignored.
void epFindPanel::FollowView(CWnd* view)
{
    CWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (!frame || !IsWindowValid() || m_wndFinder.GetParent() != frame) return;
    CRect rc;
    view->GetClientRect(&rc);
    view->ClientToScreen(&rc);
    frame->ScreenToClient(&rc);
    ::SetWindowPos(m_wndFinder.m_hWnd, nullptr, rc.right - m_size.cx, rc.top, m_size.cx, m_size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Single entry for the panel's commands, whether from buttons, boxes or double clicks. Commands
// that arrive while a search is running are dropped.
void epFindPanel::OnPanelCommand(UINT id)
{
    if (m_bBusy) return;
    epWndFinder& w = m_wndFinder;
    switch (id)
    {
    case EP_FIND_HIDE_REPLACE:
    case EP_FIND_SHOW_REPLACE:
        SetPartShown(m_bReplace, m_pReplaceToggle, id, EP_FIND_SHOW_REPLACE, EP_FIND_HIDE_REPLACE);
        break;
    case EP_FIND_SHOW_FAVOURITES:
    case EP_FIND_HIDE_FAVOURITES:
        SetPartShown(m_bFavourites, m_pCollectToggle, id, EP_FIND_SHOW_FAVOURITES, EP_FIND_HIDE_FAVOURITES);
        break;
    case EP_FIND_NEXT:
    case EP_FIND_PREV:
    case EP_FIND_ALL:
    case EP_FIND_GROUP1:
    case EP_FIND_GROUP1 + 1:
    case EP_FIND_GROUP3:
    case EP_FIND_REPLACE:
    case EP_FIND_REPLACE_ALL:
        // The flag is set before the run because GetCmdState reads it too: the button update
        // inside PrepareSearch then shows the commands disabled, and a command coming in during
        // the run cannot start a second one.
        m_bBusy = 1;
        DoSearch(id);
        m_bBusy = 0;
        break;
    case EP_FIND_SEARCH_FAVOURITES:
        m_bBusy = 1;
        SearchFavourites();
        m_bBusy = 0;
        break;
    case EP_FIND_CLOSE:
        ClosePanel(nullptr);
        break;
    case EP_FIND_ADD_FAVOURITE:
        AddFavourite();
        break;
    case EP_FIND_DELETE_FAVOURITES:
        if (esMsgBox(kDeleteAsk, 36) == 6) w.m_wndCollect.DeleteAllSel();
        break;
    case EP_FIND_MOVE_UP:
        w.m_wndCollect.MoveUp();
        break;
    case EP_FIND_MOVE_DOWN:
        w.m_wndCollect.MoveDown();
        break;
    case EP_FIND_CHECK_ALL:
        w.m_wndCollect.SelectAll();
        break;
    case EP_FIND_UNCHECK_ALL:
        w.m_wndCollect.CancelAll();
        break;
    default:
        if (id >= EP_FIND_OPTION_FIRST && id <= EP_FIND_OPTION_LAST) ToggleOption(1u << (id - EP_FIND_OPTION_FIRST));
        break;
    }
}

// Stores the view in target even when it returns null. No view at all fails silently; a view
// without active text is reported to the user.
esTextUI* epFindPanel::TargetText(epFindTarget** target)
{
    epFindTarget* view = m_wndFinder.GetTargetView();
    *target = view;
    if (!view) return nullptr;
    esTextUI* ui = ActiveText(view);
    if (!ui) esMsgBox(kNoText, 64);
    return ui;
}

// Returns 1 when the run may start and 0 after a refusal has been shown. Texts are checked only
// with option bit 8 set, and the replacement only for commands 3 and 4, which use it.
int epFindPanel::CheckPatterns(zwstr& find, const zwstr& replace, int command)
{
    if (!(m_dwOptions & 8)) return 1;
    // The message, then the offending box's text selected whole with the focus in it.
    auto refuse = [](const WCHAR* message, xEditBox& box) {
        esMsgBox(message, 16);
        if (!box.GetSafeHwnd()) return 0;
        box.SelectAllText();
        box.SetFocus();
        return 0;
    };
    if (!esSpider::CheckSearchText(find, m_dwOptions)) return refuse(kBadPattern, m_wndFinder.m_wndFind);
    if ((command == 3 || command == 4) && !esSpider::CheckReplaceText(replace))
        return refuse(kBadReplace, m_wndFinder.m_wndReplace);
    return 1;
}

// Translates the two selections into the spider's range and filter. The type entries 0 to 4 become
// the filters 7, 0, 1, 2 and 4, so the third entry, index 2, gives 1. No selection or an index out
// of range falls back to entry 0.
void epFindPanel::ReadScope(esSpider& spider)
{
    static const WORD kinds[5] = {7, 0, 1, 2, 4};
    const int range = m_wndFinder.m_wndRange.GetCurSel();
    const int type = m_wndFinder.m_wndType.GetCurSel();
    spider.m_nRange = (range >= 0 && range <= 3) ? range : 0;
    spider.m_wFilter = kinds[(type >= 0 && type <= 4) ? type : 0];
}

// Chooses the message by operation. Replacing all reports its count or that nothing was found.
// Finding all reports a count from two matches on, so a single match shows no message, and neither
// does a successful step to the next or previous one.
void epFindPanel::ReportResult(const esSpider& spider)
{
    switch (spider.m_nOperation)
    {
    case 4:
        if (spider.m_nReplaced == 0)
            esMsgBox(kNothingFound, 64);
        else
            esMsgBox(FormatCount(kReplacedCount, spider.m_nReplaced), 64);
        break;
    case 3:
        // A replace step that changed nothing but did find a match stays silent.
        if (spider.m_nReplaced == 0 && spider.m_nFound == 0) esMsgBox(kNothingFound, 64);
        break;
    default:
        if (spider.m_nFound == 0)
            esMsgBox(kNothingFound, 64);
        else if (spider.m_nFound > 1 && spider.m_nOperation == 2)
            esMsgBox(FormatCount(kFoundCount, spider.m_nFound), 64);
        break;
    }
}

// Turns a command id into a spider ready to run and returns the command number 0 to 4, or -1 when
// the id does not fit or a pattern was refused. Find and replace come back as typed, for the
// history lists.
int epFindPanel::PrepareSearch(UINT id, esTextUI* ui, esSpider& spider, zwstr& find, zwstr& replace)
{
    epWndFinder& w = m_wndFinder;
    int command = 0;
    DWORD group = 0;
    switch (id)
    {
    case EP_FIND_NEXT: command = 0; break;
    case EP_FIND_PREV: command = 1; break;
    case EP_FIND_ALL: command = 2; break;
    case EP_FIND_REPLACE: command = 3; break;
    case EP_FIND_REPLACE_ALL: command = 4; break;
    default:
        if (id < EP_FIND_GROUP1 || id > EP_FIND_GROUP3 || !(m_dwOptions & 8)) return -1;
        command = 2;
        // Group searches are a find-all with a group number counted from 1; 0 means no group was
        // asked for.
        group = id - EP_FIND_GROUP1 + 1;
        break;
    }
    // The buttons show disabled during the long runs.
    if (command == 2 || command == 4) OnUpdateCmdUI(&w, TRUE);
    w.m_wndFind.GetText(find);
    w.m_wndReplace.GetText(replace);
    // The check receives a copy by reference and the spider is given that copy, while find keeps
    // the user's own text for the history.
    zwstr copy(find);
    if (!CheckPatterns(copy, replace, command)) return -1;

    spider.ResetSearch(copy);
    if (command >= 3) spider.ResetReplace(replace);
    // The group travels in the top byte above the options: group 2 with option 8 gives 0x02000008.
    // The shift binds tighter than the bitwise or.
    spider.m_dwOptions = group << 24 | m_dwOptions;
    spider.m_bForward = id == EP_FIND_PREV ? 0 : 1;
    spider.m_nOperation = command;
    // A selection range without a selection is switched to entry 0. This has to precede ReadScope,
    // which reads the box.
    if (w.m_wndRange.GetCurSel() == 3 && ui->GetSelState() == 0) w.m_wndRange.SetCurSel(0);
    ReadScope(spider);
    return command;
}

int epFindPanel::RunWithProgress(esSpider& spider, const std::function<int()>& run)
{
    // A run longer than a second shows its progress and can be stopped; a short one shows nothing.
    epDlgSearchProgress progress(&spider);
    // If the dialog cannot be created the run still takes place, only without progress.
    if (progress.CreateHidden(AfxGetMainWnd())) progress.StartTimer();
    const int ran = run();
    progress.EndProgress();
    return ran;
}

void epFindPanel::DoSearch(UINT id)
{
    epWndFinder& w = m_wndFinder;
    epFindTarget* view = nullptr;
    esTextUI* ui = TargetText(&view);
    if (!ui) return;
    esSpider spider;
    zwstr find, replace;
    const int command = PrepareSearch(id, ui, spider, find, replace);
    if (command < 0) return;
    spider.OnPreSearch(ui);
    // A run that returns 0 ends here: nothing enters the history lists and no result is reported.
    if (!RunWithProgress(spider, [&] { return view->RunSearch(&spider); })) return;
    if (!find.IsEmpty()) w.m_wndFind.SafeAdd(find, m_dwOptions);
    if (command >= 3 && !replace.IsEmpty()) w.m_wndReplace.SafeAdd(replace, 0);
    ReportResult(spider);
}

// Runs the checked favourites together as one find-all. Each favourite carries its own options in
// the low 16 bits of its data, so the panel's current options play no part.
void epFindPanel::SearchFavourites()
{
    epWndFinder& w = m_wndFinder;
    epFindTarget* view = nullptr;
    esTextUI* ui = TargetText(&view);
    if (!ui) return;
    std::vector<esSearchItem> items;
    items.reserve(64);
    zwstr refused;
    const xItemArray& favourites = w.m_wndCollect.GetItems();
    for (unsigned i = 0; i < favourites.GetCount(); i++)
    {
        const xListItemData& item = *favourites.GetAt(i);
        if (!item.m_bCheck) continue;
        // A pattern that does not compile would find nothing: it is named to the user and left
        // out, and the other favourites run.
        zwstr check(item.m_strText);
        if ((item.m_dwData & 8) && !esSpider::CheckSearchText(check, item.m_dwData & 0xFFFF))
        {
            refused += u"\n";
            refused += item.m_strText;
            continue;
        }
        items.emplace_back(item.m_strText, (unsigned long)(item.m_dwData & 0xFFFF));
    }
    if (!refused.IsEmpty())
    {
        zwstr text(kBadPattern);
        text += refused;
        esMsgBox(text, 16);
    }
    // Nothing is checked, or every checked pattern was refused: there is no run and no result
    // message.
    if (items.empty()) return;
    OnUpdateCmdUI(&w, TRUE);
    esSpider spider;
    // The options stay 0 because each entry in items brings its own; operation 2 makes
    // ReportResult announce the total as it does for a find-all.
    spider.m_dwOptions = 0;
    spider.m_bForward = 1;
    spider.m_nOperation = 2;
    if (w.m_wndRange.GetCurSel() == 3 && ui->GetSelState() == 0) w.m_wndRange.SetCurSel(0);
    ReadScope(spider);
    spider.OnPreSearch(ui);
    if (RunWithProgress(spider, [&] { return view->RunSearchMulti(&spider, items); })) ReportResult(spider);
}

// Flips a single bit: options 9 with bit 8 become 1, and a second call restores 9. The button's
// check mark follows through OnUpdatePanelCommand.
void epFindPanel::ToggleOption(DWORD bit)
{
    m_dwOptions ^= bit;
    if (IsWindowValid()) m_wndFinder.Invalidate();
}

// The current options are stored with the text, which lets SearchFavourites and ApplyFavourite
// repeat the search as it was set up.
void epFindPanel::AddFavourite()
{
    if (!IsWindowValid()) return;
    zwstr text;
    m_wndFinder.m_wndFind.GetText(text);
    if (!text.IsEmpty()) m_wndFinder.m_wndCollect.Prepend(text, m_dwOptions);
}

// The reverse of AddFavourite: text and options go back to the panel, with the data above the low
// 16 bits masked off. The buttons are updated at once so that their check marks match the new
// options.
void epFindPanel::ApplyFavourite(const xListItemData& item)
{
    if (!IsWindowValid()) return;
    m_wndFinder.m_wndFind.SetText(item.m_strText);
    m_dwOptions = item.m_dwData & 0xFFFF;
    OnUpdateCmdUI(&m_wndFinder, TRUE);
    m_wndFinder.Invalidate();
}

// The width never drops below 325 units. An unchanged width returns early, which spares a full
// layout for each pointer move once the grip is dragged past that limit.
void epFindPanel::SetWidth(int width)
{
    width = std::max(width, zPixel(325));
    if (width == m_size.cx) return;
    m_size.cx = width;
    Relayout();
}

// Repeats the layout sequence of ShowPanel but keeps the window's current right edge: with the
// edge at 900, going from 400 to 420 wide moves the left side from 500 to 480.
void epFindPanel::Relayout()
{
    if (!IsWindowValid()) return;
    CWnd* parent = m_wndFinder.GetParent();
    if (!parent) return;
    m_size.cy = m_wndFinder.LayoutControls(m_size.cx, m_size.cy);
    CalcSize(m_size.cx, m_size.cy, 0);
    RecalcLayout(zRect(0, 0, m_size.cx, m_size.cy), 0);
    CRect rc;
    m_wndFinder.GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    ::SetWindowPos(m_wndFinder.m_hWnd, HWND_TOP, rc.right - m_size.cx, rc.top, m_size.cx, m_size.cy, SWP_SHOWWINDOW);
    m_wndFinder.Invalidate();
}

// The toolbars outlive the window, so a panel opened again after closing keeps those it has.
int epFindPanel::OnCreate(CREATESTRUCT*)
{
    if (!m_pHead) CreateToolbars();
    return 0;
}

// Builds the six toolbars. Their order of creation is their number in GetToolbar, and RecalcLayout
// places them by that number: 1 replace toggle, 2 search menu and close, 3 replace, 4 options, 5
// favourites toggle, 6 favourites commands. A toolbar added between them shifts the later numbers.
void epFindPanel::CreateToolbars()
{
    // The panel's own icons, for the commands that have none from the program's icon files.
    epFindIcons::Register();
    auto toolbar = [this](panel_mode mode) {
        auto* bar = new xSimpleToolbar(mode);
        AddTail(bar);
        return bar;
    };
    // A command without a description gets no button.
    auto toggle = [](xSimpleToolbar* bar, UINT first, UINT second) -> xDoubleButton* {
        // The toolbar has already been added by now, so a missing description leaves it empty
        // without shifting the numbering. The toggle pointer is then null, which ShowPanel and
        // SetPartShown allow for.
        xBtnInfo* info = xBtnInfoList::Find(first);
        if (!info) return nullptr;
        auto* button = new xDoubleButton(info, xBtnInfoList::Find(second), 0);
        bar->AddTail(button);
        return button;
    };
    auto menuItems = [](xPopupMenuPanel* menu, std::initializer_list<UINT> ids) {
        if (!menu) return;
        for (UINT id : ids)
            if (id)
                menu->AddButton(id, 0, 0, 0);
            else
                menu->InsertSeparator();
    };

    m_pReplaceToggle = toggle(toolbar(panel_normal), EP_FIND_SHOW_REPLACE, EP_FIND_HIDE_REPLACE);

    xSimpleToolbar* bar = toolbar(panel_compact);
    // A 0 in the list stands for a separator.
    menuItems(bar->AddPopupMenuButton(EP_FIND_ALL, 0x20000),
              {EP_FIND_NEXT, EP_FIND_PREV, EP_FIND_ALL, 0, EP_FIND_GROUP1, EP_FIND_GROUP1 + 1, EP_FIND_GROUP3, 0, 5069,
               5068, 5070, 5071});
    bar->AddButton(EP_FIND_CLOSE, 0, 0, 0);

    bar = toolbar(panel_compact);
    bar->AddButton(EP_FIND_REPLACE, 0, 0, 0);
    menuItems(bar->AddPopupMenuButton(EP_FIND_REPLACE_ALL, 0x40), {5072});

    bar = toolbar(panel_normal);
    for (UINT id = EP_FIND_OPTION_FIRST; id <= EP_FIND_OPTION_LAST; id++) bar->AddButton(id, 0, 0, 0);

    m_pCollectToggle = toggle(toolbar(panel_normal), EP_FIND_SHOW_FAVOURITES, EP_FIND_HIDE_FAVOURITES);

    bar = toolbar(panel_normal);
    const struct
    {
        UINT id;
        DWORD style;
    } favourites[] = {{EP_FIND_ADD_FAVOURITE, 0},  {EP_FIND_DELETE_FAVOURITES, 0}, {EP_FIND_CHECK_ALL, 512},
                      {EP_FIND_UNCHECK_ALL, 256}, {EP_FIND_MOVE_UP, 256},         {EP_FIND_MOVE_DOWN, 256},
                      {EP_FIND_SEARCH_FAVOURITES, 256}};
    for (const auto& f : favourites) bar->AddButton(f.id, f.style, 0, 0);

    // Measured once the option buttons are in place; LayoutControls derives its columns from this
    // width.
    if (xSimpleToolbar* options = GetToolbar(4)) m_nOptionsWidth = options->CalcSize(0, 0, 0).cx;
}

// Counts from 1, so index 4 follows three links from the head. An index below 1 or past the end
// gives null.
xSimpleToolbar* epFindPanel::GetToolbar(int index) const
{
    xBaseControlPanel* p = m_pHead;
    for (int i = 1; p && i < index; i++) p = p->GetNext();
    return index >= 1 ? dynamic_cast<xSimpleToolbar*>(p) : nullptr;
}

// Shared by the replace row and the favourites list; shown refers to the panel's own flag for that
// part.
void epFindPanel::SetPartShown(int& shown, xDoubleButton* toggle, UINT id, UINT showId, UINT hideId)
{
    shown = id == showId;
    // The flag has to be set before this call, because LayoutControls and RecalcLayout read it
    // through the panel.
    Relayout();
    if (!toggle) return;
    // The face follows the state, so a command that repeats the state cannot turn it round.
    toggle->CheckSwitch(shown ? hideId : showId);
    if (IsWindowValid())
    {
        const zRect r = toggle->GetButtonRect();
        m_wndFinder.InvalidateRect(&r, FALSE);
    }
}

zSize epFindPanel::CalcSize(int cx, int cy, DWORD flags)
{
    m_size = zSize(cx, cy);
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext()) p->CalcSize(cx, cy, flags);
    return m_size;
}

// Places the toolbars around the boxes as they stand in the window, so LayoutControls must have
// moved the boxes first. Without a window only the bounds are stored.
zRect epFindPanel::RecalcLayout(zRect bounds, DWORD)
{
    m_rect = bounds;
    if (!IsWindowValid()) return bounds;
    epWndFinder& w = m_wndFinder;
    zRect inside = bounds;
    inside.DeflateRect(zPixel(3), zPixel(3));
    // A box's rectangle in the window, one pixel higher.
    auto boxRect = [&w](CWnd& box) {
        CRect r(0, 0, 0, 0);
        if (box.GetSafeHwnd())
        {
            box.GetWindowRect(&r);
            w.ScreenToClient(&r);
        }
        r.OffsetRect(0, -zPixel(1));
        return zRect(r);
    };
    // The toolbar from x over [x, right) (its own width for right < 0) at y, kept inside.
    auto place = [&](int index, int x, int y, int right, BOOL visible) {
        xSimpleToolbar* bar = GetToolbar(index);
        if (!bar) return;
        bar->SetVisible(visible);
        const zSize size = bar->GetMinSize();
        if (right < 0) right = x + size.cx;
        // Each toolbar is cut to the panel's inner area. With an inner right edge of 397, a bar 20
        // wide at x = 390 ends at 397 rather than 410, and one starting beyond the edge gets width
        // 0, not a negative one.
        x = std::max(x, (int)inside.left);
        right = std::min(right, (int)inside.right);
        bar->RecalcLayout(zRect(x, y, std::max(right, x), std::min(y + (int)size.cy, (int)inside.bottom)), 0);
    };
    const zRect find = boxRect(w.m_wndFind), replace = boxRect(w.m_wndReplace), list = boxRect(w.m_wndCollect);
    const int left = bounds.left + zPixel(8);
    place(1, left, find.top, find.left, TRUE);
    place(2, find.right + zPixel(3), find.top, -1, TRUE);
    place(3, replace.right + zPixel(3), replace.top + zPixel(2), -1, m_bReplace);
    // Lines the options up with the range box one row below the last text box. Unscaled, with
    // boxes 20 high and no replace row, the find box at 5 reads as 4, and 4 + 20 + 3 + 2 = 29, the
    // same y LayoutControls computes as 5 + 20 + 4.
    const int optionsTop = (m_bReplace ? replace.top : find.top) + find.Height() + zPixel(3) + zPixel(2);
    place(4, find.left, optionsTop, -1, TRUE);
    place(5, left, optionsTop, find.left, TRUE);
    place(6, list.right + zPixel(3), list.top, -1, m_bFavourites);
    return bounds;
}

// The background is filled before the base class paints the toolbars; frame, bottom strip and grip
// come last so that the toolbars cannot cover them.
void epFindPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    dc->FillSolidRect(clip, vm->GetColor(13));
    xPanelList::DoPaint(dc, clip, flags);
    const RECT& r = m_rect;
    dc->Draw3dRect(&r, vm->GetColor(41), vm->GetColor(41));
    const RECT strip = {r.left, r.bottom - zPixel(3), r.right, r.bottom};
    dc->FillSolidRect(&strip, vm->GetColor(12));
    // The grip: rows of three, two and one squares, from the bottom up.
    const int s = zPixel(2), step = zPixel(4);
    const COLORREF c = vm->GetColor(27);
    // With the left edge at 0 and the bottom at 100, unscaled, the rows lie at y = 92 (x = 4, 8,
    // 12), 88 (x = 4, 8) and 84 (x = 4).
    for (int row = 0; row < 3; row++)
        for (int i = 0; i < 3 - row; i++)
        {
            const int x = r.left + zPixel(4) + i * step;
            const int y = r.bottom - zPixel(8) - row * step;
            const RECT dot = {x, y, x + s, y + s};
            dc->FillSolidRect(&dot, c);
        }
}
