// Escape and the general cancel of the view: one level back at a time (the composition, a
// temporary mode, the tool, the text selection, the canvas selection), and a second Escape soon
// after the first leaves text editing for the canvas.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/para/escompgroup.h"
#include "document/style/esfontsheet.h"

namespace
{
// Two Escapes closer than this in a text give the canvas the focus.
constexpr DWORD kDoubleEscapeMs = 500;
// When the last Escape in a text came (the program clock), 0 for none; one for all views.
DWORD g_lastTextEscape = 0;
} // namespace

int epUIViewAgent::SetFocusCanvas(int update, int redraw)
{
    // A view transition in progress draws the view itself.
    if (m_nMouseLock) return 0;
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || canvas->IsFixed() || canvas->IsFocused())
        return update ? UpdateFocusObject(1, redraw) : 0;
    canvas->SetFocus();
    return UpdateFocusObject(update ? 1 : 0, redraw);
}

void epUIViewAgent::CancelEdit(int keepGoing)
{
    EndComposition(TRUE);
    // A temporary mode (the hand, the zoom drags) goes back to the mode it was pushed onto.
    if (GetEditMode(0) & EP_EDIT_TEMPORARY)
    {
        SetEditMode(0);
        Invalidate();
        if (m_pWnd) ::SendMessageW(m_pWnd->GetSafeHwnd(), WM_SETCURSOR, 0, 0);
        return;
    }
    if (m_nActiveTool)
    {
        CancelTool();
        if (!keepGoing) return;
    }
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui)
    {
        if (esCanvas* canvas = GetActiveCanvas()) CancelCanvasSelection(canvas->GetActive() ? 0 : 1, 0);
        return;
    }
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    int composing = 0;
    if (hwnd)
        if (HIMC himc = ::ImmGetContext(hwnd))
        {
            if (::ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0) > 0)
            {
                composing = 1;
                // A solid-caret language keeps what was composed; the others drop it.
                ::ImmNotifyIME(himc, NI_COMPOSITIONSTR,
                               esFontSheet::g_dwLanguage == esCompGroup::SOLID_CARET ? CPS_COMPLETE : CPS_CANCEL, 0);
            }
            ::ImmReleaseContext(hwnd, himc);
        }
    if (composing)
    {
        ui->GetCompGroup()->ClearBuffer(esFontSheet::g_dwLanguage);
        return;
    }
    if (ui->GetSelState() != ES_SS_CARET)
    {
        ui->CancelSel(ui->GetSelector()->caret());
        Invalidate();
    }
}

void epUIViewAgent::OnEscape()
{
    if (esTextUI* ui = GetTUI(ES_TUI_ANY))
    {
        if (ui->GetSelState() != ES_SS_CARET)
            CancelEdit(0);
        else if (ui->GetCompGroup()->IsCompsitionMode())
            EndComposition(TRUE);
        else
        {
            const DWORD now = ::GetTickCount();
            if (g_lastTextEscape && now - g_lastTextEscape < kDoubleEscapeMs)
            {
                SetFocusCanvas(1, 0);
                g_lastTextEscape = 0;
            }
            else
                // Never 0, which means no Escape yet.
                g_lastTextEscape = now ? now : 1;
        }
        return;
    }
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return;
    if (esCanvasList* list = canvas->GetOwnList(1))
    {
        const int all = !(canvas->IsFocused() && canvas->GetActive());
        if (list->CancelSelect(all))
        {
            esCanvas* after = GetActiveCanvas();
            if (!after || after->GetActive() || !after->IsFixed())
            {
                Invalidate();
                return;
            }
        }
    }
    SetFocusCanvas(1, 0);
}
