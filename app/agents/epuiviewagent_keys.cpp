// The key messages of the document view: which keys the edit controller takes and when.
//
// The controller moves the caret for the arrows on the press and for Home and End on the
// release; Delete deletes on the press, inside its own undo step. A Space gesture (a Space
// shortcut that ran, or another key released while Space is held) keeps the release from the
// controller.
#include "app/agents/epuiviewagent.h"

#include "app/view/epwindow.h"
#include "document/core/epinput.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"

namespace
{
// The undo step of a deletion by the Delete key.
constexpr int kViewKeysCmdDelete = 639;
// A key's first press (not an auto-repeat), as the controller reads it.
constexpr UINT kViewKeysFirstPress = 0x200;
// WM_KEYDOWN's previous-state bit in the flags word.
constexpr UINT kViewKeysWasDown = 0x4000;
// The Space gesture's states: a shortcut ran; the present key needs no further handling.
constexpr int kViewKeysShortcutRan = 6;
constexpr int kViewKeysNoFurther = 7;
// A Space pressed on its own, and one after a Space: both wait for the release.
constexpr int kViewKeysSpaceAlone = 2;
constexpr int kViewKeysSpaceAfterSpace = 5;
// The option by which a Space held longer switches the input mode, and how quick a Space is.
constexpr DWORD kViewKeysOptionSpaceSwitches = 1024;
constexpr DWORD kViewKeysQuickSpaceMs = 200;

bool ViewKeysIsCaretKey(UINT key)
{
    return key >= VK_END && key <= VK_DOWN;
}
} // namespace

int epUIViewAgent::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    esDocument* doc = GetDocument();
    if (!doc) return 1;
    esBaseDoc::Clock();
    RecordKey(key, repeat, flags);
    if (esTextUI* owner = doc->GetTextUI())
        if (owner->m_keyTimes.nSpaceState == kViewKeysNoFurther) return 1;
    const bool firstPress = !(flags & kViewKeysWasDown);
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (key == VK_SHIFT)
    {
        if (firstPress && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        return 1;
    }
    if (IsProjectMode()) return 1;
    if ((key == VK_CONTROL || key == VK_RETURN) && firstPress && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    UINT handled = key;
    if (!ui || !ui->GetCompGroup()->IsCompsitionMode())
        HandleViewKeyDown(key, GetModifierFlags() | (firstPress ? kViewKeysFirstPress : 0));
    else
        handled = 0; // the input method's composition has the key
    m_nLastKey = handled;
    return 1;
}

int epUIViewAgent::HandleViewKeyDown(UINT key, UINT modifiers)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui) return 1;
    if (key == VK_DELETE)
    {
        if (modifiers & 0xC) return 1;
        if (!OnBeginModify(kViewKeysCmdDelete)) return 1;
        esUpdateRect rect(GetActiveGPage(), GetZoom());
        ui->OnKeyDel(&rect);
        const int result = OnEndModify(0, 0);
        Update(&rect, result);
        return 1;
    }
    if (ViewKeysIsCaretKey(key) && ui->OnKeyDown(key, (int)modifiers))
    {
        UpdateCaret(1, 0);
        Invalidate();
    }
    return 1;
}

int epUIViewAgent::OnKeyUp(UINT key, UINT, UINT)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (key == VK_SHIFT)
    {
        if (!GetActiveTool() && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        return 1;
    }
    esDocument* doc = GetDocument();
    esTextUI* owner = doc ? doc->GetTextUI() : nullptr;
    int state = 0;
    if (owner)
    {
        KEY_TIMES& kt = owner->m_keyTimes;
        state = kt.nSpaceState;
        // The gesture ends with the Space's release, or with any release while Space is up.
        if (key == VK_SPACE || !IsKeyDown(VK_SPACE))
            kt.nSpaceState = 0;
        else
            state = kViewKeysNoFurther;
    }
    if (state == kViewKeysShortcutRan) return 1;
    if (IsProjectMode()) return 1;
    if (key == VK_SPACE)
    {
        OnSpaceRelease(owner, state);
        return 1;
    }
    if (state == kViewKeysNoFurther) return 1;
    if (key == VK_CONTROL)
    {
        if (hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        return 1;
    }
    m_nLastKey = 0;
    return HandleViewKeyUp(key, GetModifierFlags());
}

void epUIViewAgent::OnSpaceRelease(esTextUI* owner, int state)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui || !owner || (state != kViewKeysSpaceAlone && state != kViewKeysSpaceAfterSpace)) return;
    KEY_TIMES& kt = owner->m_keyTimes;
    const bool quick = state == kViewKeysSpaceAlone && ::GetTickCount() - kt.dwFirstPress < kViewKeysQuickSpaceMs;
    // A Space held back by the gesture is typed on its release, unless the option makes a slow
    // Space switch the input mode instead.
    if (!esSetting::options1(kViewKeysOptionSpaceSwitches) || quick)
    {
        OnChar(VK_SPACE, 0, 0);
        return;
    }
    if (ui->IsAutoMode()) return;
    ToggleInputMode();
    kt.dwFirstPress = 0;
}

int epUIViewAgent::HandleViewKeyUp(UINT key, UINT modifiers)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (ViewKeysIsCaretKey(key) || key == VK_DELETE)
    {
        if (!ui) return 1;
        if (ui->OnKeyUp(key, (int)modifiers))
        {
            UpdateCaret(1, 0);
            Invalidate();
        }
        ShowCaret(0);
        return 1;
    }
    if (key == VK_TAB)
    {
        HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
        if (hwnd) ::SendMessageW(hwnd, WM_SETCURSOR, 0, 0);
    }
    return 1;
}
