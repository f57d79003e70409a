/*
 * Gives dialog controls the themed look by putting a wrapper object in front of each window's
 * procedure. A hook on the thread notices WM_CREATE and registers a wrapper for a dialog; controls
 * are wrapped through EnumChildControls and CreateClassXP, which picks the wrapper by window class
 * and style. CoolButtonWindowProc looks the wrapper up in m_CoolButtons for each message, so a
 * wrapper has to be in that list to receive any. RemoveAt undoes the wrapping, and a theme change
 * or DeleteInstance runs it over the list.
 */
#include <unordered_map>
#include <vector>

#include "ui/controls/xcoolcontrols.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xedit.h"

HHOOK xVisualControl::m_hHookXP = nullptr;

namespace
{
// Controls whose wrapper went while a foreign subclass above it could not be taken off: the
// shared procedure still sits in their chain, and their messages go on to the procedure the
// wrapper had saved (forgotten at WM_NCDESTROY).
std::unordered_map<HWND, WNDPROC>& OrphanedProcs()
{
    static auto* procs = new std::unordered_map<HWND, WNDPROC>; // lives until exit
    return *procs;
}

// The direct children as they stand now: wrapping may move them, and the descent below each
// child is the enumeration's own.
std::vector<HWND> DirectChildren(HWND parent)
{
    std::vector<HWND> children;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

std::vector<xCoolButton*> RegisteredButtons()
{
    // A copy, because the callers' loops wrap controls or remove wrappers and so change the list
    // they would be walking.
    std::vector<xCoolButton*> buttons;
    for (POSITION pos = xVisualControl::m_CoolButtons.GetHeadPosition(); pos;)
        buttons.push_back(static_cast<xCoolButton*>(xVisualControl::m_CoolButtons.GetNext(pos)));
    return buttons;
}

struct KindName
{
    LPCWSTR name;
    int kind; // -2: decided by the style or the MFC object
};
// GetWindowTypeXP picks the test for a -2 entry by its position: 1 Button, 2 Edit, 3 ComboBox, and
// the default case for Static. A new row before the first three would shift them to the wrong
// test.
const KindName kVisualKindNames[] = {
    {u"#32770", 0},  {u"Button", -2}, {u"Edit", -2},          {u"ComboBox", -2},      {u"ListBox", 7},
    {u"ComboLBox", 8}, {u"SysTreeView32", 7}, {u"SysListView32", 7}, {u"Static", -2},
};

DWORD ButtonKind(LONG style)
{
    // An automatic check box with BS_PUSHLIKE looks like a push button and so is kind 1; without
    // that bit it is kind 2.
    const bool pushLike = (style & BS_PUSHLIKE) != 0;
    switch (style & 0x1F)
    {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return 1;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return pushLike ? 1 : 2;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return pushLike ? 1 : 3;
    case BS_GROUPBOX:
        return 6;
    default:
        return (DWORD)-1;
    }
}
} // namespace

BOOL xVisualControl::CreateInstance(int style)
{
    if (!IsUsableTheme(u"BUTTON")) return FALSE;
    m_nStyle = style;
    // A second call changes the style but keeps the one hook, which covers only the calling
    // thread.
    if (!m_hHookXP) m_hHookXP = SetWindowsHookExW(WH_CALLWNDPROC, &HookProcXP, nullptr, GetCurrentThreadId());
    return m_hHookXP != nullptr;
}

BOOL xVisualControl::DeleteInstance()
{
    // With the style at 0 first, EnumChildControls wraps no further control while the wrappers
    // come off; RemoveAt empties the list from its head.
    m_nStyle = 0;
    while (!m_CoolButtons.IsEmpty())
        RemoveAt(static_cast<xCoolButton*>(m_CoolButtons.GetHead()));
    if (!m_hHookXP) return TRUE;
    const BOOL removed = UnhookWindowsHookEx(m_hHookXP);
    m_hHookXP = nullptr;
    return removed;
}

LRESULT CALLBACK xVisualControl::HookProcXP(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == WM_CREATE) EnumChildControls(call->hwnd, 0);
    }
    return CallNextHookEx(m_hHookXP, code, wParam, lParam);
}

BOOL CALLBACK xVisualControl::EnumChildControls(HWND hwnd, LPARAM mode)
{
    if (!m_bEnableVisual) return TRUE;
    if (mode == 0)
    {
        // Dialogs are registered whatever the style, so that CheckEnableVisulaXP can find them
        // when a theme comes back.
        if (GetWindowTypeXP(hwnd) != 0) return TRUE;
        if (xCoolButton* dialog = NewCoolButton(0, hwnd)) m_CoolButtons.AddHead(dialog);
        return TRUE;
    }
    if (m_nStyle <= 0) return TRUE;
    if (mode == 2)
    {
        for (HWND child : DirectChildren(hwnd))
            if (IsWindow(child)) EnumChildControls(child, 1);
    }
    else if (mode == 1 && CreateClassXP(hwnd, 0) != 0)
    {
        // A newly wrapped control, and also a window of no known kind (-1), is searched for
        // controls of its own. An already wrapped window or a dialog answers 0 and is not entered.
        // Wrapping one child may destroy another, hence IsWindow.
        for (HWND child : DirectChildren(hwnd))
            if (IsWindow(child)) EnumChildControls(child, 1);
    }
    return TRUE;
}

DWORD xVisualControl::GetWindowTypeXP(HWND hwnd)
{
    WCHAR name[64] = {};
    if (!GetClassNameW(hwnd, name, 64)) return (DWORD)-1;
    int kind = -1;
    size_t index = 0;
    for (; index < sizeof kVisualKindNames / sizeof kVisualKindNames[0]; ++index)
        if (lstrcmpiW(name, kVisualKindNames[index].name) == 0)
        {
            kind = kVisualKindNames[index].kind;
            break;
        }
    if (kind != -2) return (DWORD)kind;
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    switch (index)
    {
    case 1:
        return ButtonKind(style);
    case 2:
    {
        // Only an edit that already has a permanent MFC object can be found to be an xEdit; that
        // one is refused, while other edits are 4.
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        return wnd && wnd->IsKindOf(RUNTIME_CLASS(xEdit)) ? (DWORD)-1 : 4;
    }
    case 3:
        return (style & 3) == CBS_SIMPLE ? 9 : 5;
    default:
    {
        const LONG type = style & 0x1F;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ? 10 : (DWORD)-1;
    }
    }
}

DWORD xVisualControl::CreateClassXP(HWND hwnd, DWORD extraState)
{
    if (xCoolButton* button = Find(hwnd))
    {
        button->AddState(extraState);
        return 0;
    }
    const DWORD kind = GetWindowTypeXP(hwnd);
    if (kind == 0 || kind == (DWORD)-1) return kind;
    if (xCoolButton* button = NewCoolButton(kind, hwnd))
    {
        // In the list first: messages that the next calls may cause reach the wrapper only through
        // Find.
        m_CoolButtons.AddHead(button);
        button->UpdateState();
        button->AddState(extraState);
        button->Redraw();
    }
    // The kind is returned even when no wrapper could be made, so EnumChildControls still looks
    // below the window.
    return kind;
}

xCoolButton* xVisualControl::NewCoolButton(DWORD kind, HWND hwnd)
{
    xCoolButton* button = nullptr;
    switch (kind)
    {
    case 0:
    {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(xDialog))) return nullptr;
        button = new xCoolDialog(hwnd);
        break;
    }
    case 1:
        button = new xCoolPushButton(hwnd);
        break;
    case 2:
        button = new xCoolCheckButton(hwnd);
        break;
    case 3:
        button = new xCoolRadioButton(hwnd);
        break;
    case 4:
        button = new xCoolEditBox(hwnd);
        break;
    case 5:
        button = new xCoolComboBox(hwnd);
        break;
    case 6:
        button = new xCoolGroupBox(hwnd);
        break;
    case 7:
    case 8:
        button = new xCoolListBox(hwnd);
        break;
    case 9:
        button = new xCoolComboEdit(hwnd);
        break;
    case 10:
        button = new xCoolLable(hwnd);
        break;
    default:
        return nullptr;
    }
    // A wrapper left without a window by its constructor is deleted here and never reaches the
    // list.
    if (!button->m_hWnd)
    {
        delete button;
        return nullptr;
    }
    return button;
}

xCoolButton* xVisualControl::Find(HWND hwnd)
{
    for (POSITION pos = m_CoolButtons.GetHeadPosition(); pos;)
    {
        auto* button = static_cast<xCoolButton*>(m_CoolButtons.GetNext(pos));
        if (button->m_hWnd == hwnd) return button;
    }
    return nullptr;
}

BOOL xVisualControl::IsRegistered(const xCoolButton* button)
{
    // Compares addresses only and never looks into button, so the pointer of a deleted wrapper may
    // be passed.
    for (POSITION pos = m_CoolButtons.GetHeadPosition(); pos;)
        if (m_CoolButtons.GetNext(pos) == button) return TRUE;
    return FALSE;
}

LRESULT CALLBACK xVisualControl::CoolButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (xCoolButton* button = Find(hwnd)) return button->WindowProc(msg, wParam, lParam);
    // No wrapper: the message still belongs to the control, never to nobody (a swallowed
    // WM_PAINT would come back for ever).
    auto& orphans = OrphanedProcs();
    auto it = orphans.find(hwnd);
    if (it == orphans.end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    const WNDPROC saved = it->second;
    // WM_NCDESTROY is the window's last message: the entry goes now, before the handle can be used
    // again. saved was copied first because erase invalidates the iterator.
    if (msg == WM_NCDESTROY) orphans.erase(it);
    return CallWindowProcW(saved, hwnd, msg, wParam, lParam);
}

WNDPROC xVisualControl::RemoveAt(xCoolButton* button)
{
    if (!button) return nullptr;
    // Read now, because the wrapper is gone by the time saved is returned.
    const WNDPROC saved = button->m_pfnOldWndProc;
    const HWND hwnd = button->m_hWnd;
    if (!button->Unsubclass() && saved && hwnd && IsWindow(hwnd)) OrphanedProcs()[hwnd] = saved;
    for (POSITION pos = m_CoolButtons.GetHeadPosition(); pos;)
    {
        POSITION at = pos;
        if (m_CoolButtons.GetNext(pos) == button)
        {
            m_CoolButtons.RemoveAt(at);
            break;
        }
    }
    delete button;
    return saved;
}

void xVisualControl::CheckEnableVisulaXP()
{
    if (IsUsableTheme(u"TAB"))
    {
        // Only a change from off to on goes further; a repeated call finds the style set.
        if (m_nStyle != 0) return;
        m_nStyle = 1;
        for (xCoolButton* button : RegisteredButtons())
        {
            auto* dialog = DYNAMIC_DOWNCAST(xCoolDialog, button);
            if (!dialog || !dialog->m_bInitialized || !IsRegistered(dialog)) continue;
            const HWND hwnd = dialog->m_hWnd;
            dialog->SubclassControls();
            // The plain look drawn meanwhile goes with the dialog's background.
            if (IsWindow(hwnd))
                RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        return;
    }
    if (m_nStyle == 0) return;
    m_nStyle = 0;
    for (xCoolButton* button : RegisteredButtons())
    {
        // Dialog wrappers stay registered, so the branch above can wrap their controls again
        // later.
        if (button->IsKindOf(RUNTIME_CLASS(xCoolDialog))) continue;
        // Kept aside because RemoveAt deletes button.
        const HWND hwnd = button->m_hWnd;
        // The control shows its own look again at once, over its parent's background (a
        // group box or label draws only part of its area).
        button->InvalidateInParent();
        RemoveAt(button);
        if (IsWindow(hwnd)) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}
