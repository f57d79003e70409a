// The completion pop-up: its two controls, the lookup of a typed word's tails in the mapped
// dictionary, the placement at the caret inside the work area, and the hand-over of a pick.
#include "app/find/dict/epwndcontext.h"

#include <afxview.h>

#include <algorithm>

#include "app/find/dict/epdictmapfile.h"
#include "base/zbytes.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/epinput.h"
#include "document/style/esfontsheet.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
const DWORD kPopupEnterPicks = 0x40;
const DWORD kPopupSpacePicks = 0x80;
const int kRowHeight = 19;
const int kFrameColor = 21;
const int kInnerColor = 6;

// A record's byte 1 holds the length of its header. If byte 0 is zero the header is the whole
// record; otherwise the 16-bit word standing right after the header is added. With a header of 10
// and a word of 50 the size is 60. A null record counts as 0 bytes.
size_t RecordSize(const BYTE* record)
{
    if (!record) return 0;
    const size_t header = record[1];
    if (record[0] == 0) return header;
    return header + zWordAt(record + header);
}
} // namespace

IMPLEMENT_DYNAMIC(epWndContext, CWnd)

BEGIN_MESSAGE_MAP(epWndContext, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
END_MESSAGE_MAP()

epWndContext::epWndContext() : m_input(&m_list), m_entries(&m_fonts) {}

epWndContext::~epWndContext()
{
    // OnDestroy has already made this call for a pop-up whose window was destroyed, so
    // RemoveWindow also gets pop-ups that are no longer registered.
    epDictMapFile::Instance().RemoveWindow(this);
}

BOOL epWndContext::CreatePopup(CWnd* parent)
{
    if (epDictMapFile::Instance().IsPaused()) return FALSE;
    // An existing window is refused too, so one object never makes a second window.
    if (!parent || !::IsWindow(parent->GetSafeHwnd()) || GetSafeHwnd()) return FALSE;
    const LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    return CreateEx(WS_EX_TOOLWINDOW, cls, u"", WS_POPUP, CRect(0, 0, 1, 1), parent, 0);
}

int epWndContext::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    // OnPaint fills the whole client area, so without this style it would paint over the list and
    // the input box.
    ModifyStyle(0, WS_CLIPCHILDREN);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    if (!m_input.Create(style, CRect(0, 0, 1, 1), this, kInputBoxId)) return -1;
    if (!m_list.Create(nullptr, nullptr, style, CRect(0, 0, 1, 1), this, kListId)) return -1;
    m_entries.SetEntries(nullptr, nullptr, 0);
    m_list.SetItemData(&m_entries, kRowHeight, 0, 0);
    // Registered last, once both controls exist, because ForgetTarget walks the registered
    // pop-ups. A -1 returned above makes the creation fail, and CreatePopup with it.
    epDictMapFile::Instance().AddWindow(this);
    return 0;
}

void epWndContext::OnDestroy()
{
    m_pTarget = nullptr;
    m_pPending = nullptr;
    epDictMapFile::Instance().RemoveWindow(this);
    CWnd::OnDestroy();
}

BOOL epWndContext::EnsureLoaded()
{
    // A failed load is tried again at the next call; a successful one holds until ResetContent
    // clears the flag.
    if (!m_bLoaded) m_bLoaded = epDictMapFile::Instance().Load(&m_entries, &m_fonts);
    return m_bLoaded;
}

void epWndContext::ResetContent()
{
    m_bLoaded = FALSE;
    m_entries.SetEntries(nullptr, nullptr, 0);
    m_list.SetCurSel(-1, TRUE);
    if (GetSafeHwnd()) HidePopup();
}

// Tries the word's tails from the longest down, so the first hit is the longest. For "xab" at
// start 10 it tries "xab", then "ab"; a hit on "ab" stores and returns 11. The loop stops before
// the last character alone. When no tail matches, the stored text stays empty, which PlaceChildren
// reads as no row to select.
int epWndContext::LookupWord(esTextLine* text, int start, const WCHAR* word)
{
    if (epDictMapFile::Instance().IsPaused()) return -1;
    if (!m_bLoaded)
    {
        if (!EnsureLoaded()) return -1;
        m_list.UpdateScrollBar();
    }
    const zwstr whole(word ? word : u"");
    if (whole.GetLength() <= 1) return -1;
    m_pText = text;
    m_nMatchPos = start;
    m_strMatched = u"";
    for (int i = 0; i < whole.GetLength() - 1; ++i)
    {
        const zwstr tail = whole.Mid((unsigned)i, (unsigned)(whole.GetLength() - i));
        if (m_entries.FindMatch(tail, 2) >= 0)
        {
            m_nMatchPos = start + i;
            m_strMatched = tail;
            return m_nMatchPos;
        }
    }
    return -1;
}

const BYTE* epWndContext::FindEntry(esTextLine* text, const WCHAR* word, int& position)
{
    if (LookupWord(text, position, word) < 0) return nullptr;
    // LookupWord keeps the matched text and not its row, so the search is repeated with the same
    // mode 2. On a null result the caller's position is unchanged.
    const int row = m_entries.FindMatch(m_strMatched, 2);
    const BYTE* record = row >= 0 ? m_entries.GetEntry(row) : nullptr;
    if (record) position = m_nMatchPos;
    return record;
}

void epWndContext::ShowAtCaret(epDictEntryTarget* target, const RECT* caret, BOOL manual)
{
    if (!target || !caret || !GetSafeHwnd() || epDictMapFile::Instance().IsPaused() || !EnsureLoaded())
        return;
    m_bManual = manual;
    CRect work;
    zMonitor(const_cast<RECT*>(caret)).GetWorkspaceRect(&work);
    const int nominal = manual ? zPixel(250) : zPixel(120);
    // The manual list starts one unit below the input box, which ends at 20; without the box it
    // starts at the top margin.
    const int listTop = manual ? zPixel(20) + zPixel(1) : zPixel(2);
    CRect input(zPixel(2), zPixel(2), zPixel(300) - zPixel(2), zPixel(20));
    const int height = m_list.FitHeight(nominal - zPixel(2));
    CRect list(zPixel(2), listTop, zPixel(300) - zPixel(2), listTop + height);
    const int windowHeight = list.bottom + zPixel(2);
    int x = caret->left;
    if (work.right - x + zPixel(30) < zPixel(300)) x = work.right - zPixel(30) - zPixel(300);
    int y = caret->bottom;
    const BOOL above = work.bottom - caret->bottom + zPixel(30) < windowHeight;
    // Above the caret the window's bottom edge meets the caret's top: a caret top of 1000 and a
    // height of 124 give y = 876.
    if (above) y = caret->top - windowHeight;
    PlaceChildren(manual, above, list, input);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, zPixel(300), windowHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // A plain pointer that is not owned: an agent has to call ForgetTarget before it goes away, or
    // a later pick would reach a dead object.
    m_pTarget = target;
}

void epWndContext::PlaceChildren(BOOL manual, BOOL above, const CRect& list, const CRect& input)
{
    CRect listRect(list), inputRect(input);
    if (manual && above)
    {
        // Near the bottom the box goes under the list, next to the caret.
        const int oldInputTop = inputRect.top, oldListBottom = listRect.bottom;
        // The old edges are saved first because this move changes listRect. With the box at 2..20
        // and the list at 21..121, the list goes to 2..102 and the box to 103..121, so the gap and
        // the total height stay the same.
        listRect.OffsetRect(0, oldInputTop - listRect.top);
        inputRect.OffsetRect(0, oldListBottom - inputRect.bottom);
    }
    m_list.MoveWindow(&listRect, TRUE);
    m_list.UpdateScrollBar();
    if (manual)
    {
        // The box takes the focus from the document, which gets it back when the pop-up goes.
        if (!HasFocus()) m_hFocusBefore = ::GetFocus();
        m_input.SetWindowPos(nullptr, inputRect.left, inputRect.top, inputRect.Width(), inputRect.Height(),
                             SWP_SHOWWINDOW | SWP_NOACTIVATE);
        m_input.SetWindowText(u"");
        m_input.SetFocus();
        // Until a row is chosen, AcceptSelection finds row -1, and only a backslash (92) reaches
        // the target.
        m_list.SetCurSel(-1, TRUE);
        return;
    }
    m_input.ShowWindow(SW_HIDE);
    if (!m_strMatched.IsEmpty())
    {
        const int row = m_entries.FindMatch(m_strMatched, 2);
        m_list.SetCurSel(row, TRUE);
    }
}

// Row, target and record are fetched before HidePopup, which clears m_pTarget. Conceal runs for a
// refused character as well: the window disappears and the result is 0, but the target is kept.
int epWndContext::AcceptSelection(int ch)
{
    const int row = m_list.GetCurSel();
    if (GetSafeHwnd() && IsWindowVisible()) Conceal();
    epDictEntryTarget* target = m_pTarget;
    const DWORD options = esFontSheet::g_dwEditOption;
    const bool allowed =
        ch == 0 || (ch == 32 && (options & kPopupSpacePicks)) || (ch == 13 && (options & kPopupEnterPicks));
    if (row >= 0 && target && allowed)
    {
        const BYTE* record = m_entries.GetEntry(row);
        if (!record) return 0;
        // Text typed into the input box is not in the document, so a manual pick has nothing there
        // to replace.
        const int position = m_bManual ? -1 : m_nMatchPos;
        HidePopup();
        epDoEvent(-1);
        target->OnPopupChoice(record, RecordSize(record), position);
        return 1;
    }
    // A backslash with no row selected is passed on as a null record, and the result is still 0.
    if (row < 0 && ch == 92 && target)
    {
        HidePopup();
        epDoEvent(-1);
        target->OnPopupChoice(nullptr, 0, 0);
    }
    return 0;
}

void epWndContext::HidePopup()
{
    Conceal();
    m_pTarget = nullptr;
}

void epWndContext::Conceal()
{
    // Read before hiding, since hiding a window can move the focus. The focus is given back only
    // if the pop-up still had it, so a window the user has since switched to keeps it.
    const BOOL focused = HasFocus();
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
    const HWND back = m_hFocusBefore;
    // Cleared before SetFocus, which sends messages at once and could lead back into this method.
    m_hFocusBefore = nullptr;
    if (focused && back && ::IsWindow(back)) ::SetFocus(back);
}

BOOL epWndContext::HasFocus() const
{
    const HWND focus = ::GetFocus();
    // Without the null test, having no focus at all would equal the null handle of a control not
    // yet created.
    return focus && (focus == m_hWnd || focus == m_input.GetSafeHwnd() || focus == m_list.GetSafeHwnd());
}

BOOL epWndContext::OnNavigateKey(UINT key)
{
    return GetSafeHwnd() && IsWindowVisible() ? m_list.HandleNavKey(key) : FALSE;
}

void epWndContext::OnInputChanged(const WCHAR* text)
{
    const WCHAR* selected = m_list.GetSelectedKey();
    // Keeps the present row when its key already equals the text, as a new search could land on
    // another row with that key. A search without a match also leaves the selection alone.
    if (selected && text && zwstr(selected) == zwstr(text)) return;
    const int row = m_entries.FindMatch(text, 0);
    if (row >= 0) m_list.SetCurSel(row, TRUE);
}

BOOL epWndContext::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    return m_list.OnMouseWheel(flags, delta, point);
}

void epWndContext::ScheduleLookup(epDictEntryTarget* target, UINT key, UINT delay)
{
    if (!GetSafeHwnd() || !target) return;
    m_pPending = target;
    m_nPendingKey = key;
    // Setting the same timer id again restarts the wait, and the latest target and key win. With a
    // delay of 300 ms, keys at 0 and 200 ms give one lookup at about 500 ms.
    SetTimer(kPauseTimer, std::max(delay, 1u));
}

void epWndContext::CancelLookup()
{
    m_pPending = nullptr;
    if (GetSafeHwnd()) KillTimer(kPauseTimer);
}

void epWndContext::ForgetTarget(epDictEntryTarget* target)
{
    for (epWndContext* popup : epDictMapFile::Instance().GetWindows())
    {
        if (!popup) continue;
        if (popup->m_pPending == target) popup->CancelLookup();
        if (popup->m_pTarget == target) popup->HidePopup();
    }
}

void epWndContext::OnTimer(UINT_PTR id)
{
    if (id != kPauseTimer)
    {
        CWnd::OnTimer(id);
        return;
    }
    // Windows timers repeat, so the timer is stopped to make this a single shot.
    KillTimer(kPauseTimer);
    epDictEntryTarget* target = m_pPending;
    // Cleared before the call so that RunCompletion can schedule a new wait without losing it. A
    // timer message still queued after CancelLookup finds null here and does nothing.
    m_pPending = nullptr;
    if (target) target->RunCompletion(m_nPendingKey);
}

void epWndContext::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    xVisualManager* visual = xVisualManager::GetInstance();
    dc.FillSolidRect(&client, visual ? visual->GetColor(kFrameColor) : ::GetSysColor(COLOR_BTNSHADOW));
    client.DeflateRect(1, 1);
    dc.FillSolidRect(&client, visual ? visual->GetColor(kInnerColor) : ::GetSysColor(COLOR_BTNFACE));
}

BOOL epWndContext::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area, so erasing first would only add flicker.
    return TRUE;
}

int epWndContext::Reanchor(CView* view)
{
    if (!view || !::IsWindow(GetSafeHwnd()) || !IsWindowVisible() || !m_pOwnerFrame) return 0;
    if (view->GetParentFrame() != m_pOwnerFrame) return 0;
    CRect client;
    view->GetClientRect(&client);
    view->ClientToScreen(&client);
    CRect own;
    GetWindowRect(&own);
    // The pop-up is a child of the main frame when it has a parent: place it in its coordinates.
    CPoint corner(client.right - own.Width(), client.top);
    // CreatePopup makes a WS_POPUP window without WS_CHILD, whose position is in screen
    // coordinates, so the corner is converted only if the style has become a child's.
    if (CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD)) parent->ScreenToClient(&corner);
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}
