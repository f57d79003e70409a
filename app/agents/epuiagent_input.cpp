// Typed characters and the input method of the agents: the typing road's agent side (buffer,
// posted flush, one undo step per flush), fill-in blanks, the key-time record of double-key
// gestures, the input modes, the special tabs and characters, and keeping the input method on
// the window only where text can be typed.
#include "app/agents/epuiagent.h"

#include "app/view/epwindow.h"
#include "winimm.h"

namespace
{
// The tab kind the view's commands choose; 3 at start.
int g_nTabKind = 3;
} // namespace

// ---------------------------------------------------------------- typed characters

int epUIAgent::OnChar(UINT, UINT, UINT)
{
    return 0;
}

int epUIAgent::FlushTypedChars()
{
    return 0;
}

int epUIAgent::AdjustBlank(int)
{
    return 0;
}

void epUIAgent::RecordKey(UINT, UINT, UINT) {}

int epUIAgent::ToggleInputMode()
{
    return 0;
}

int epUIAgent::SetInputMode(int)
{
    return 0;
}

int epUIAgent::InsertOtherTab(int)
{
    return 0;
}

int epUIAgent::InsertEqualLine()
{
    return 0;
}

int epUIAgent::InsertCommandChar(int)
{
    return 0;
}

int epUIAgent::GetTabKind()
{
    return g_nTabKind;
}

void epUIAgent::SetTabKind(int kind)
{
    g_nTabKind = kind;
}

// ---------------------------------------------------------------- the input method

void epUIWinAgent::DisableIme()
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || m_hSavedImc) return;
    m_hSavedImc = ::ImmAssociateContext(hwnd, nullptr);
}

void epUIWinAgent::RestoreIme()
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || !m_hSavedImc) return;
    ::ImmAssociateContext(hwnd, m_hSavedImc);
    m_hSavedImc = nullptr;
}

void epUIWinAgent::EndComposition(BOOL)
{
}

int epUIWinAgent::ImeResult(int)
{
    return 0;
}
