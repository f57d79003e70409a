// The agent's exam operations: the mark-up of typed questions, the removal of one kind of
// question addition, and the display switches of answers, analyses and blanks.
#include "app/agents/epuiviewagent.h"

#include <afxdoc.h>

#include "app/exam/epdlghidemanager.h"
#include "app/exam/epexamtext.h"
#include "app/exam/epdlgmarkupexam.h"
#include "app/shell/epdocument.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// Body, frame, text box or note text: no formula.
constexpr UINT kExamText = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
constexpr int kUndoMarkup = 656, kUndoAppendBlanks = 689;
// The selection's exam flags that allow answer space, and the question classes 1 to 3.
constexpr DWORD kBlankFlags = 0x3F00000;
// The value is a bit set: 14 is 2 + 4 + 8, so bits 1, 2 and 3 stand for the three classes.
constexpr int kBlankClasses = 14;
// The display change the document hears of.
constexpr UINT kMsgVisualChanged = 273;
constexpr WORD kIdsMarkupCounts = 2495, kIdsNothingHidden = 2497;
// The kinds' questions and undo commands: answers, analyses, blanks.
constexpr WORD kIdsRemoveAddition[] = {2492, 2493, 2494};
// This table and the one above are indexed by kind - 9, so both must keep the same order: kind 10
// asks with 2493 and records undo step 665.
constexpr int kUndoRemoveAddition[] = {664, 665, 666};
} // namespace

// Returns -1 whenever the mark-up did not run: no text interface, a dialog not confirmed, an
// invalid plan or a refused undo step.
int epUIViewAgent::MarkupExam()
{
    esTextUI* ui = GetTUI(kExamText);
    if (!ui) return -1;
    epDlgMarkupExam dialog(ui->GetSelectedBelongs(), nullptr);
    if (RunModalDialog(&dialog) != IDYES) return -1;
    esMarkPlan& plan = epGetMarkPlan();
    if (!plan.IsValid()) return -1;
    // A refused step marked nothing up: no counts to tell.
    if (!OnBeginModify(kUndoMarkup)) return -1;
    DWORD result = 0;
    {
        // The inner block ends the wait cursor before the message box opens.
        CWaitCursor wait;
        result = ui->MarkupExam(&plan);
        if (OnEndModify(1, 0)) UpdateCaret(0, 0);
    }
    zwstr added, corrected;
    // The result packs two counts, the added questions in the low word and the corrected ones in
    // the high word: 0x00020005 reports 5 added and 2 corrected.
    added.Format(u"%d", (int)(result & 0xFFFF));
    corrected.Format(u"%d", (int)(result >> 16));
    esMsgBox(epExamText(kIdsMarkupCounts, u"本次完成新增试题 %d 个, 修正现有试题 %d 个.", {added, corrected}),
             MB_ICONINFORMATION);
    return (int)result;
}

int epUIViewAgent::RemoveAddition(int kind)
{
    // The range check also guards both table lookups below, which subtract 9 from the kind.
    if (kind < 9 || kind > 11) return 0;
    esTextUI* ui = GetTUI(kExamText);
    if (!ui) return 0;
    esPageList* scope = nullptr;
    // With a top table and selection state 0, the user is asked first and the whole page list is
    // passed as the scope; otherwise the scope stays null.
    if (ui->GetTopTable(-1, nullptr) && ui->GetSelState() == 0)
    {
        if (esMsgBox(kIdsRemoveAddition[kind - 9], MB_YESNO) != IDYES) return 0;
        scope = GetPageList();
        if (!scope) return 0;
    }
    if (!OnBeginModify(kUndoRemoveAddition[kind - 9])) return 0;
    ui->RemoveAddition(scope, (UINT)kind);
    // The answer comes from closing the undo step, not from the removal call's own return value.
    const int result = OnEndModify(1, 0);
    UpdateCaret(1, 0);
    return result ? 1 : 0;
}

void epUIViewAgent::ChangeExamView(const std::function<void(esQuesStyle*)>& fn)
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!GetPageList() || !sheet) return;
    if (esTextUI* ui = GetTUI(ES_TUI_ANY))
        if (ui->GetSelState()) ui->CancelSel(ePos(ui->caret().Owner(), ui->caret().Pos(), ES_TRIM_NORMAL));
    // The state must be read before fn changes the style, because OnExamVisualChanged compares it
    // with the state afterwards.
    const int old = sheet->GetVisualState(9);
    fn(sheet->GetExamStyle());
    OnExamVisualChanged(old);
}

void epUIViewAgent::OnExamVisualChanged(int oldState)
{
    esStyleSheet* sheet = GetStyleSheet();
    esDocument* doc = GetDocument();
    if (!sheet || !doc) return;
    const int changed = sheet->GetVisualState(9) != oldState ? 1 : 0;
    // The message goes out even when the state is the same; its parameter, 1 or 0, tells the
    // receiver whether it changed.
    doc->SendEpMessage(sheet, kMsgVisualChanged, (UINT_PTR)changed, 0);
    doc->NotifyDocumentChange(1);
    if (doc->IsModified())
    {
        doc->AdjustLayoutPages(1);
        LayoutPages();
    }
    Invalidate();
    if (esTextUI* ui = GetTUI(ES_TUI_ANY))
    {
        ui->SetCaretToSafePosition();
        ui->UpdateCaretPos();
        UpdateCaret(1, 0);
    }
}

int epUIViewAgent::HideSimpleParagraphs()
{
    esStyleSheet* sheet = GetStyleSheet();
    esTextUI* ui = GetTUI(kExamText);
    if (!sheet || !ui) return 0;
    const int old = sheet->GetVisualState(9);
    if (!ui->HideSimplePara()) return 0;
    OnExamVisualChanged(old);
    return 1;
}

int epUIViewAgent::ManageHiddenParagraphs()
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet) return 0;
    BYTE set[33] = {};
    if (!sheet->GetHiddens(set)) return esMsgBox(kIdsNothingHidden, MB_ICONINFORMATION);
    const int old = sheet->GetVisualState(9);
    epDlgHideManager dialog(set, nullptr);
    // Only a confirmed dialog whose set is then removed refreshes the view. The function returns 0
    // in either case.
    if (DoModal(&dialog, FALSE) == IDOK && sheet->RemoveHiddens(set)) OnExamVisualChanged(old);
    return 0;
}

int epUIViewAgent::AppendBlanks(int n)
{
    esTextUI* ui = GetTUI(kExamText);
    if (!ui || !(ui->GetSelector()->GetExamFlags() & kBlankFlags)) return 0;
    // A negative count is a query: 1 says that the selection allows blanks, and no undo step is
    // opened.
    if (n < 0) return 1;
    if (!OnBeginModify(kUndoAppendBlanks)) return 0;
    const int added = ui->AppendBlanks(kBlankClasses, n);
    // The step is closed even if no blank was added, since it was opened above.
    OnEndModify(1, 0);
    return added > 0 ? 1 : 0;
}
