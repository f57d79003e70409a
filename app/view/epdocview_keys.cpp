// Keyboard and character input in the document view: keys go to the agent, characters through
// the filter below, the agent's posted flush back to the agent; Escape (923), also when the
// input method swallows it; the fill-in blank commands; the idle step.
//
// Default processing is called with the message's own values rather than through Default(),
// because the key filter also calls these handlers outside any key message.
#include "app/view/epdocview.h"

#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epdlgfont.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epgcmdui.h"
#include "document/core/esprop.h"
#include "document/core/epinput.h"
#include "document/core/essettings.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
// The input method's Escape: VK_PROCESSKEY with repeat count 1 and the Escape key's scan code.
constexpr LPARAM kImeEscapeKey = 0x00010001;
} // namespace

// ---------------------------------------------------------------- keys and characters

void epDocView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    TrackProjectKey(key, flags, TRUE);
    if (m_agent.OnKeyDown(key, repeat, flags)) DefWindowProc(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
}

void epDocView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    TrackProjectKey(key, flags, FALSE);
    if (m_agent.OnKeyUp(key, repeat, flags)) DefWindowProc(WM_KEYUP, key, MAKELPARAM(repeat, flags));
}

void epDocView::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // With the Application key held a character is a menu-key shortcut, never text.
    if (!IsKeyDown(VK_APPS))
    {
        if (esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY))
        {
            // The controller decides what is text; the agent buffers it and posts the flush.
            if (ui->CheckOnChar((int)ch)) m_agent.OnChar(ch, repeat, flags);
        }
        else if (m_agent.GetActiveTool() == EP_TOOL_LABEL)
        {
            epDlgLableText::ReplaceLabelChar((WCHAR)(ch & 0xFFFF));
        }
    }
    DefWindowProc(WM_CHAR, ch, MAKELPARAM(repeat, flags));
}

LRESULT epDocView::OnFlushChars(WPARAM, LPARAM)
{
    return m_agent.FlushTypedChars();
}

BOOL epDocView::PreTranslateMessage(MSG* msg)
{
    // The input method would swallow Escape during a composition; the view runs the command
    // itself, whatever its update rule says.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_PROCESSKEY && msg->lParam == kImeEscapeKey)
    {
        OnEscape();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- Escape

// One level back at a time; the agent decides what the level is.
void epDocView::OnEscape()
{
    m_agent.OnEscape();
}

// ---------------------------------------------------------------- Alt taps

void epDocView::OnAltKeyDown()
{
    if (m_agent.GetMouseLock()) return;
    // Outside a text Alt changes what a click on a handle does: the cursor shows it.
    if (!m_agent.GetTUI(ES_TUI_ANY))
        SendMessage(WM_SETCURSOR, (WPARAM)GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    m_agent.RecordKeyEvent(VK_MENU, 0, 0);
}

void epDocView::OnAltKeyUp()
{
    if (m_agent.GetMouseLock()) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    // Without a text the release acts on the active canvas's selected handle: it connects the
    // lines there, or else breaks them.
    if (!ui)
    {
        if (m_agent.CanAcmeCommand(1))
            m_agent.AcmeCommand(1);
        else if (m_agent.CanAcmeCommand(3))
            m_agent.AcmeCommand(3);
        return;
    }
    if (esSetting::options1(0x40) && !ui->IsAutoMode() && m_agent.IsRecentKeyEvent(VK_MENU, 500))
    {
        m_agent.ToggleInputMode();
        SendMessage(WM_SETCURSOR, (WPARAM)GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
}

void epDocView::OnUpdateEscape(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(m_agent.GetActiveTool() == 0);
}

// ---------------------------------------------------------------- fill-in blanks

void epDocView::OnBlankSize(UINT id)
{
    m_agent.AdjustBlank(id == EP_ID_BLANK_GROW ? 1 : 0);
}

void epDocView::OnUpdateBlankSize(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(m_agent.GetTUI(ES_TUI_ANY) != nullptr);
}

// ---------------------------------------------------------------- idle time

LRESULT epDocView::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // Only the active view of the active child of the nearest MDI frame does idle work.
    CView* active = nullptr;
    for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
    {
        if (!frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) continue;
        CFrameWnd* child = frame->GetActiveFrame();
        active = child ? child->GetActiveView() : nullptr;
        break;
    }
    if (active != this) return 0;
    return epView::OnIdleUpdateCmdUI(wParam, lParam);
}

// ---------------------------------------------------------------- the paragraph dialog

namespace
{
// Body, notes, text boxes and frame tables (not formula boxes): the texts whose paragraphs the
// dialog formats.
constexpr UINT kParaTextMask = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
constexpr int kUndoParagraph = 569;
// The property family of the paragraph dialog.
constexpr DWORD kParaFamily = 2;
} // namespace

void epDocView::OnFormatParagraph()
{
    esTextUI* ui = m_agent.GetTUI(kParaTextMask);
    if (!ui) return;
    esPropManager bag(m_agent.GetStyleSheet());
    ui->LoadProp(&bag, kParaFamily);
    if (bag.IsEmpety()) return;
    epDlgPara dialog(ui->GetOwnerType() == ES_UI_BODY ? -1 : 0, m_agent.GetMainFrame());
    dialog.SetPropManager(&bag);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // The controller may have gone while the dialog ran; the write is one undo step.
    ui = m_agent.GetTUI(kParaTextMask);
    if (!ui || !m_agent.OnBeginModify(kUndoParagraph)) return;
    ui->SaveProp(&bag, kParaFamily);
    // Indents and spacing move the text: the caret goes where its character now stands.
    if (m_agent.OnEndModify(1, 0)) ui->UpdateSelInfo(1, 1);
    m_agent.UpdateCaret(1, 0);
}

void epDocView::OnUpdateFormatParagraph(CCmdUI* cmdUI)
{
    if (RefuseEdit(cmdUI)) return;
    esTextUI* ui = GetTextTarget(kParaTextMask, cmdUI);
    if (ui) cmdUI->Enable(ui->IsParaMode());
}

// ---------------------------------------------------------------- the font dialog

void epDocView::OnFormatFont()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    esPropManager bag(m_agent.GetStyleSheet());
    ui->LoadFontProp(&bag, 1);
    if (bag.IsEmpety()) return;
    epDlgFont dialog(m_agent.GetMainFrame());
    dialog.SetPropManager(&bag);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    DWORD mask = 0;
    esFont* font = dialog.GetModifiedFont(mask);
    // An unchanged dialog opens no undo step; the controller may have gone while it ran.
    ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!mask || !ui || !m_agent.OnBeginModify(EP_UNDO_CHAR_FORMAT)) return;
    {
        CWaitCursor wait;
        ui->OnModifyFonts(font, mask, ui->GetStyleShield());
    }
    m_agent.OnEndModify(1, 0);
}

void epDocView::OnUpdateFormatFont(CCmdUI* cmdUI)
{
    if (RefuseEdit(cmdUI)) return;
    GetTextTarget(ES_TUI_ANY, cmdUI);
}

// ---------------------------------------------------------------- tables

namespace
{
// The size the new-table dialog offers first.
constexpr int kNewTableColumns = 5;
constexpr int kNewTableRows = 2;
constexpr int kUndoMergeCells = 550;
} // namespace

void epDocView::OnInsertTable()
{
    // A table picker sent the size it was clicked at: no dialog.
    if (xCommandParameters::Take(epcmd::kInsertTable))
    {
        // Counts the dialog would refuse are refused here too.
        const DWORD packed = xCommandParameters::m_dwParam;
        const int columns = (int)(packed >> 16), rows = (int)(packed & 0xFFFF);
        if (columns >= 1 && columns <= 63 && rows >= 1 && rows <= 32767)
            m_agent.InsertFormula(0x80000000u | packed, 0);
        return;
    }
    epDlgAddTable dialog(m_agent.GetMainFrame(), kNewTableColumns, kNewTableRows);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    m_agent.InsertFormula(dialog.GetTableSize(), 0);
}

void epDocView::OnMergeCells()
{
    esTextUI* ui = GetTableCmdTarget();
    if (!ui || !m_agent.OnBeginModify(kUndoMergeCells)) return;
    ui->MergeCells();
    m_agent.OnEndModify(1, 0);
}

void epDocView::OnUpdateMergeCells(CCmdUI* cmdUI)
{
    // The table commands' shared rule (epdocview_table.cpp) asks the controller's merge code.
    OnUpdateTableRule(cmdUI);
}
