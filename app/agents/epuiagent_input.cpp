// Typed characters and the input method of the agents: the agent side of the typing road
// (buffer, posted flush, one undo step per flush), fill-in blanks, the key-time record of
// double-key gestures, the input modes, the special tabs and characters, and keeping the input
// method on the window only where text can be typed.
//
// The input-generation counter, the value it had at the last flush and the re-entry guard of
// ImeResult are process-wide: an ended composition or a composed word in any view makes the
// next flush start a new undo step. Everything runs on the user-interface thread.
#include "app/agents/epuiagent.h"

#include <algorithm>

#include "app/shell/epapp.h"
#include "app/view/epwindow.h"
#include "document/core/epinput.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "base/zui.h"
#include "winimm.h"

namespace
{
// Counts ended compositions and composed words; starts again at 0 after 100000.
int g_nInputGeneration = 0;
int g_nFlushedGeneration = 0;
bool g_bInImeResult = false;

// Undo commands of the typing road.
const int kCmdBlank = 109;
const int kCmdInsertFormula = 502;
const int kCmdInsertTable = 503;
const int kCmdTyping = 501;
const int kCmdStylize = 674;

// Option bits of the first option word.
const DWORD kOptionSpaceBefore = 4096;

// A second key within this many milliseconds of the first makes a gesture.
const DWORD kGestureMs = 300;

// Flags bit 14: the key was already down (an auto-repeat).
const UINT kKeyWasDown = 0x4000;

void NextInputGeneration()
{
    if (++g_nInputGeneration > 100000) g_nInputGeneration = 0;
}
} // namespace

// ---------------------------------------------------------------- typed characters

esTextUI* epUIAgent::KeyTimesController()
{
    esDocument* doc = GetDocument();
    return doc ? doc->GetTextUI() : nullptr;
}

int epUIAgent::OnChar(UINT ch, UINT repeat, UINT flags)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    // The controller's filter first: a refused character ends and moves nothing.
    if (!ui || !ui->TypedChar(ch)) return 0;
    if (ui->GetCompGroup()->IsCompsitionMode())
        EndComposition(TRUE);
    else if (ch == 13 && (GetModifierFlags() & 4))
    {
        // Shift+Enter breaks the line inside a paragraph; elsewhere (cells, formulas) it types
        // a plain tab.
        esTextLine* owner = ui->GetCaretOwner();
        if (!owner || !owner->isKindOf(esPara::ID()))
        {
            InsertOtherTab(0);
            return 1;
        }
        ch = 10;
    }
    // Space and Enter first offer word completion; a key it does not take is typed, and the
    // pop-up goes.
    if (ch == 32 || ch == 13)
    {
        if (CompleteWord(ch == 32 ? VK_SPACE : VK_RETURN)) return 1;
        HidePopup();
    }
    if ((ch == 32 || ch == 8) && ui->IsCaretFrontFillingBox())
    {
        AdjustBlank(ch == 32);
        return 1;
    }
    if (!ui->OnChar(ch, repeat, flags)) return 0;
    if (m_pWnd) m_pWnd->PostMessage(EPM_FLUSHCHARS, 255, 255);
    return 1;
}

int epUIAgent::FlushTypedChars()
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui) return 0;
    esUpdateRect rect(GetActiveGPage(), m_nZoom);
    const esTextUI::TypingFlush done = ui->FlushTyping(GetDocument(), &rect, g_nInputGeneration == g_nFlushedGeneration);
    if (!done.ran) return 0;
    g_nFlushedGeneration = g_nInputGeneration;
    Update(&rect, done.changed);
    return 1;
}

int epUIAgent::AdjustBlank(int grow)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui || !OnBeginModify(kCmdBlank)) return 0;
    esUpdateRect rect(GetActiveGPage(), m_nZoom);
    ui->OnAdjustBlankSize(grow, &rect);
    // Link 2: a run of presses is one step.
    const int result = OnEndModify(0, 2);
    Update(&rect, result);
    return result;
}

// ---------------------------------------------------------------- tables and formulas

int epUIAgent::InsertFormula(DWORD code, int length)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui) return 0;
    if ((code >> 24) == 0x80)
    {
        // A table goes only into a page's text.
        if (!ui->BodyTable() || !OnBeginModify(kCmdInsertTable)) return 0;
        ui->InsertDataTable(code);
    }
    else
    {
        if (!OnBeginModify(kCmdInsertFormula)) return 0;
        const int from = length > 0 ? std::max(ui->caret().Pos() - length, 0) : -1;
        ui->InsertFormula(code, from);
    }
    if (!OnEndModify(1, 0)) return 0;
    UpdateCaret(1, 0);
    return 1;
}

// ---------------------------------------------------------------- key recording

void epUIAgent::RecordKey(UINT key, UINT, UINT flags)
{
    if (IsDetached()) return;
    if (key == VK_PROCESSKEY)
    {
        HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
        HIMC himc = hwnd ? ::ImmGetContext(hwnd) : nullptr;
        if (!himc) return;
        // While the input method composes, the key is its own, not the program's.
        if (::ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0) <= 0) key = ::ImmGetVirtualKey(hwnd);
        ::ImmReleaseContext(hwnd, himc);
        if (key == VK_PROCESSKEY) return;
    }
    esTextUI* owner = KeyTimesController();
    if (!owner) return;
    KEY_TIMES& kt = owner->m_keyTimes;
    if (kt.nLastKey != VK_SPACE && kt.nLastKey != VK_RETURN)
    {
        kt.nPrevKey = kt.nLastKey;
        kt.dwPrevPress = kt.dwFirstPress;
    }
    if (!(flags & kKeyWasDown) || key != kt.nLastKey)
    {
        kt.nRepeat = 1;
        kt.dwFirstPress = ::GetTickCount();
    }
    else
        kt.nRepeat++;
    kt.nLastKey = key;

    const int s = kt.nSpaceState;
    if (s == 7) return;
    // Unsigned: a gesture that spans the tick counter's wrap still measures right.
    const DWORD gap = kt.dwFirstPress - kt.dwPrevPress;
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    auto spaceBefore = [ui](int count) { return ui && ui->IsBeforeHas(u' ', count); };
    if (key == VK_SPACE)
    {
        switch (s)
        {
        case 0:
            if (gap <= kGestureMs && kt.nPrevKey >= 32)
            {
                EndComposition(TRUE);
                kt.nSpaceState = 1;
            }
            else
                kt.nSpaceState = 2;
            break;
        case 1:
            if (esSetting::options1(kOptionSpaceBefore))
                kt.nSpaceState = spaceBefore(3) ? 4 : 5;
            else
                kt.nSpaceState = 4;
            break;
        case 2:
            EndComposition(TRUE);
            if (esSetting::options1(kOptionSpaceBefore))
                kt.nSpaceState = spaceBefore(2) ? 4 : 5;
            else
            {
                esStyleSheet* sheet = GetStyleSheet();
                kt.nSpaceState = sheet && sheet->GetActiveFont()->GetType() == ES_FONT_KIND_MATH ? 5 : 4;
            }
            break;
        case 3:
            kt.nSpaceState = 7;
            break;
        default:
            break;
        }
        return;
    }
    if (s == 2 || s == 5 || s == 6)
    {
        if (flags & 0xFF00) return;
        EndComposition(TRUE);
        if (IsKeyDown(VK_SPACE))
        {
            kt.nSpaceState = 6;
            OnSpaceShortcut(key);
        }
        return;
    }
    if (key == VK_RETURN)
    {
        if (gap >= kGestureMs) return;
        EndComposition(TRUE);
        kt.nSpaceState = 1;
    }
    else if (key == VK_APPS)
        kt.nSpaceState = 0;
    else if (IsKeyDown(VK_APPS))
        OnMenuKeyShortcut(key);
}

// ---------------------------------------------------------------- input modes

int epUIAgent::ToggleInputMode()
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui || ui->IsAutoMode()) return 0;
    return SetInputMode(ui->GetInputMode() == ES_INPUT_TEXT ? ui->GetActiveInputMode() : ES_INPUT_TEXT);
}

int epUIAgent::SetInputMode(int mode)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui) return 0;
    if (mode == 0)
    {
        ui->SetAutoMdoe(ui->IsAutoMode() ? 0 : 1);
        return 1;
    }
    if (!OnBeginModify(kCmdStylize)) return 0;
    ui->SetAutoMdoe(0);
    const DWORD shield = IsKeyDown(VK_CONTROL) ? 255 : ui->GetStyleShield();
    DWORD kind = 0;
    switch (mode)
    {
    case 2:
        kind = ES_FONT_KIND_MATH;
        break;
    case 3:
        kind = ES_FONT_KIND_CUSTOM1;
        break;
    case 4:
        kind = ES_FONT_KIND_CUSTOM2;
        break;
    case 5:
        kind = ES_FONT_KIND_DIMENSION;
        break;
    default:
        break;
    }
    esStyleSheet* sheet = GetStyleSheet();
    if (mode == 5 && sheet)
    {
        if (esDimenStyle* style = ui->GetActiveDimenStyle())
        {
            sheet->SetDimFontMode(style);
            ui->OnStylizeFont(kind, shield);
        }
        else
        {
            // Dimension text for this call only.
            const short dimMode = sheet->GetDimMode();
            const WORD previous = sheet->SetDimFontMode((BYTE)1);
            ui->OnStylizeFont(kind, shield);
            sheet->SetFontMode(previous);
            if (previous == ES_FMODE_DIMENSION && dimMode) sheet->SetDimFontMode((BYTE)dimMode);
        }
    }
    else
        ui->OnStylizeFont(kind, shield);
    OnEndModify(1, 0);
    ShowCaret(0);
    zUI::UpdateCommandUI(1);
    return 1;
}

// ---------------------------------------------------------------- special tabs and characters

int epUIAgent::InsertOtherTab(int kind)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (kind < 0 || kind >= 9 || !ui) return 0;
    const WORD t = epOtherTab == 5 ? 15 : (WORD)(epOtherTab & 7);
    WORD code = 0;
    switch (kind)
    {
    case 0:
        code = 0;
        break;
    case 5:
        code = 15;
        break;
    case 6:
        code = 0x8000;
        break;
    case 7:
        code = (WORD)(0x8000 | t);
        break;
    case 8:
        code = t;
        break;
    default:
        code = (WORD)kind;
        break;
    }
    if (code) code |= 0x4000;
    if (!OnBeginModify(kCmdTyping)) return 0;
    ui->InsertOterTab(code);
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::InsertEqualLine()
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui || !OnBeginModify(kCmdTyping)) return 0;
    ui->InsertEqualLine();
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::InsertCommandChar(int code)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (code < 0 || code > 13 || !ui || !OnBeginModify(kCmdTyping)) return 0;
    esUpdateRect rect(GetActiveGPage(), m_nZoom);
    ui->InsertCmmandChar((WCHAR)code, 0, &rect);
    const int result = OnEndModify(0, 0);
    Update(&rect, result);
    return 1;
}

// The kind is the settings' "OtherTab", so that the choice outlives the program.
int epUIAgent::GetTabKind()
{
    return epOtherTab;
}

void epUIAgent::SetTabKind(int kind)
{
    if (kind >= 0 && kind <= 5) epOtherTab = kind;
}

// ---------------------------------------------------------------- the input method

void epUIWinAgent::DisableIme()
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || m_hSavedImc) return;
    EndComposition(TRUE);
    m_hSavedImc = ::ImmAssociateContext(hwnd, nullptr);
}

void epUIWinAgent::RestoreIme()
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || !m_hSavedImc) return;
    ::ImmAssociateContext(hwnd, m_hSavedImc);
    m_hSavedImc = nullptr;
}

void epUIWinAgent::EndComposition(BOOL hide)
{
    if (IsDetached()) return;
    bool ended = false;
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (hwnd && !m_hSavedImc)
    {
        if (HIMC himc = ::ImmGetContext(hwnd))
        {
            const LONG composing = ::ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0);
            ::ImmReleaseContext(hwnd, himc);
            // Taking the context away and giving it back cancels the composition unread.
            if (composing > 0) ::ImmAssociateContext(hwnd, ::ImmAssociateContext(hwnd, nullptr));
            ended = composing > 0;
        }
        esTextUI* ui = GetTUI(ES_TUI_ANY);
        if (ui && ui->GetCompGroup()->IsCompositing())
        {
            // The composed characters standing in the text are taken out again.
            ui->ImeBufferCompString(nullptr, 0);
            ImeResult(1);
            ended = true;
        }
    }
    NextInputGeneration();
    // Only an ended composition hides the pop-up: the key gestures end compositions on every
    // quick Enter, which must still reach a shown pop-up.
    if (hide && ended) HidePopup();
}

int epUIWinAgent::ImeResult(int final)
{
    if (g_bInImeResult) return 0;
    g_bInImeResult = true;
    int result = 0;
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (ui && OnBeginModify(kCmdTyping))
    {
        esUpdateRect rect(GetActiveGPage(), m_nZoom);
        result = ui->ImeCompsitionWord(final, &rect);
        const int changed = OnEndModify(0, 2);
        Update(&rect, changed);
        NextInputGeneration();
    }
    g_bInImeResult = false;
    return result;
}
