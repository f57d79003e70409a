// The agent's exam commands around the answer-space dialogs and the question numbers: the
// selected questions' properties, space appended after them, the program-wide blank schemes and
// the separator after question numbers.
#include "app/agents/epuiviewagent.h"

#include "app/exam/epdlgblanks.h"
#include "app/shell/epdocument.h"
#include "document/core/esprop.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"

namespace
{
// Body, frame, text box or note text: no formula.
constexpr UINT kQuestionText = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
constexpr int kUndoExamInfo = 679, kUndoAppendBlanksByDialog = 690;
// The selection's exam flags that allow answer space.
constexpr DWORD kBlankFlags = 0x3F00000;
// The questions of paragraph kinds 1 to 3 take the properties.
constexpr int kExamInfoClasses = 14;
// The document hears that the separator after question numbers changed.
constexpr UINT kMsgNumberSeparator = 276;
constexpr DWORD kNumberSeparatorBit = 0x800;
} // namespace

int epUIViewAgent::HasTextController()
{
    return GetTUI(kQuestionText) ? 1 : 0;
}

int epUIViewAgent::CanAppendBlanks()
{
    esTextUI* ui = GetTUI(kQuestionText);
    return ui && (ui->GetSelector()->GetExamFlags() & kBlankFlags) ? 1 : 0;
}

int epUIViewAgent::EditExamInfo()
{
    esTextUI* ui = GetTUI(kQuestionText);
    if (IsProjectMode() || !ui) return 0;
    esPropManager manager(GetStyleSheet());
    ui->LoadExamInfo(&manager);
    epDlgExamProp dialog(&manager, nullptr);
    if (DoModal(&dialog, FALSE) != IDOK || !OnBeginModify(kUndoExamInfo)) return 0;
    ui->SaveExamInfo(&manager, kExamInfoClasses);
    return OnEndModify(1, 0) ? 1 : 0;
}

int epUIViewAgent::AppendBlanksByDialog()
{
    if (!CanAppendBlanks()) return 0;
    epDlgAppendBlanks dialog(GetDocument(), nullptr);
    if (DoModal(&dialog, FALSE) != IDOK || !OnBeginModify(kUndoAppendBlanksByDialog)) return 0;
    // The dialog may have run the document's idle work: the controller is asked for again.
    if (esTextUI* ui = GetTUI(kQuestionText)) ui->AppendBlanks(dialog.GetRangeMask(), dialog.GetSchemeIndex() - 1);
    OnEndModify(1, 0);
    return 0;
}

int epUIViewAgent::EditDefaultBlanks()
{
    esBlankList* list = esStyleSheet::GetBlanks();
    if (!list) return 0;
    epDlgBlank dialog(list, nullptr);
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    return global ? global->ResetDefBlanks(&dialog.GetSchemes()) : 0;
}

int epUIViewAgent::SetNumberSeparator(DWORD sep)
{
    esStyleSheet* sheet = GetStyleSheet();
    esDocument* doc = GetDocument();
    if (IsDetached() || !sheet || !doc || !sheet->SetNumSep(sep)) return 0;
    doc->SendEpMessage(sheet, kMsgNumberSeparator, 0, 0);
    doc->NotifyDocumentChange(1);
    return 1;
}

int epUIViewAgent::GetNumberSeparatorState(DWORD sep)
{
    esStyleSheet* sheet = GetDocument() ? GetStyleSheet() : nullptr;
    if (!sheet) return 0;
    const DWORD current = sheet->GetNumSep() ? kNumberSeparatorBit : 0;
    return (sep & kNumberSeparatorBit) == current ? 3 : 1;
}
