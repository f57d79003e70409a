// The exam mark-up commands of the document view: marking typed text up as questions, choice
// columns, the display states of answers, analyses and blanks, removing additions and blank
// boxes, hiding simple paragraphs, and the services not offered yet.
#include "app/view/epdocview.h"
#include "app/exam/epdlginseranswer.h"
#include "document/doc/esbasedoc.h"

#include <afxcmdui.h>

#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/segments/esdimbase.h"
#include "document/segments/eslablebox.h"
#include "document/segments/essegimage.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// Body, frame, text box or note text: no formula.
constexpr UINT kExamText = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
constexpr int kUndoChoiceColumns = 701, kUndoRemoveBlankBoxes = 688, kUndoDeleteSameImages = 583;
constexpr int kUndoBlankLine = 339, kUndoCompiledSection = 678;
// Ours: "found %d such pictures; delete them?".
constexpr WORD kIdsDeleteSameImages = 2528;
// Ours: the notice of a service not offered yet.
constexpr WORD kIdsNotOffered = 2496;

// Each display switch: the exam style's word, the shield bit (value 1) and the hide bit (2).
struct ViewSwitch
{
    int word;
    DWORD shield;
    DWORD hide;
};
// The row is picked by a command's offset divided by three, so the rows must keep the order of the
// command ids. The first two switches share word 2 and stay independent only because their bits do
// not overlap.
constexpr ViewSwitch kViewSwitches[] = {{2, 0x20000, 0x80000}, {2, 0x100000, 0x40000}, {3, 0x10, 0x8}};

// The caret stands in a paragraph of an exam text.
esTextUI* ChoiceTUI(epUIViewAgent& agent)
{
    esTextUI* ui = agent.GetTUI(kExamText);
    if (!ui) return nullptr;
    // A caret line owned by anything but a paragraph gives null too, and the column items are then
    // disabled although a text is active.
    esTextLine* owner = ui->GetCaretOwner();
    return owner && owner->isKindOf(esPara::ID()) ? ui : nullptr;
}
// The kind a picture is found by: its active label's type code, 0xFFFF without one.
WORD PictureKind(esSegImage* image)
{
    // The picture is first taken as its esSeg base, and the run-time cast from there gives null
    // when the object is no esDimBase.
    const esDimBase* dim = dynamic_cast<const esDimBase*>(static_cast<const esSeg*>(image));
    const esLableBox* label = dim ? dim->GetActiveTextObj() : nullptr;
    return label ? label->type() : 0xFFFF;
}
} // namespace

void epDocView::OnMarkupExam()
{
    if (RefuseEdit()) return;
    m_agent.MarkupExam();
}

void epDocView::OnChoiceColumns(UINT id)
{
    if (RefuseEdit()) return;
    esTextUI* ui = m_agent.GetTUI(kExamText);
    if (!ui) return;
    // Kept outside the block so that the caret is updated only once the step object is gone, and
    // only when the step reported a change.
    int changed = 0;
    {
        epViewModify step(&m_agent, kUndoChoiceColumns);
        if (!step) return;
        ui->SetChoiceColumns((int)(id - EP_ID_CHOICE_COLUMNS_FIRST));
        changed = step.End(1, 0);
    }
    if (changed) m_agent.UpdateCaret(0, 0);
}

void epDocView::OnUpdateChoiceColumns(CCmdUI* cmdUI)
{
    esTextUI* ui = ChoiceTUI(m_agent);
    const UINT id = cmdUI->m_nID;
    if (id == EP_ID_CHOICE_COLUMNS_SPREAD)
    {
        cmdUI->Enable(ui && ui->GetActiveTable());
        cmdUI->SetCheck(0);
        return;
    }
    // 708 asks for 7, which is stored as none.
    const int wanted = id == EP_ID_CHOICE_COLUMNS_LAST ? 0 : (int)(id - EP_ID_CHOICE_COLUMNS_FIRST);
    // With no text or no selected paragraph the count stays 0, which both disables the item and
    // keeps its check mark off.
    int count = 0, differs = 0;
    if (ui)
        ui->GetSelector()->EnumSelPara([&](esPara* para) {
            count++;
            // This holds the answer for the latest paragraph alone, so the check mark relies on
            // the nonzero return ending the enumeration at the first paragraph that differs.
            differs = para->GetColumns() != wanted;
            return differs;
        });
    cmdUI->Enable(count > 0);
    cmdUI->SetCheck(count > 0 && !differs);
}

// The offset from the first id codes both switch and state: offset 4 gives row 4 / 3 = 1 and value
// 4 % 3 = 1, so 0x100000 is set in the first word. The id range may span nine commands at most, or
// the index would leave the three-row table.
void epDocView::ApplyExamViewCommand(UINT id, DWORD& first, DWORD& second)
{
    if (id < EP_ID_EXAM_VIEW_FIRST || id > EP_ID_EXAM_VIEW_LAST) return;
    const ViewSwitch& s = kViewSwitches[(id - EP_ID_EXAM_VIEW_FIRST) / 3];
    const int value = (int)((id - EP_ID_EXAM_VIEW_FIRST) % 3);
    DWORD& word = s.word == 2 ? first : second;
    // Both bits go first, so shield and hide are never set together for one switch; value 0 sets
    // neither again and leaves the plain state.
    word &= ~(s.shield | s.hide);
    if (value == 1) word |= s.shield;
    if (value == 2) word |= s.hide;
}

void epDocView::OnExamView(UINT id)
{
    if (m_agent.IsHomeWork(0)) return;
    // Layout words 2 and 3 are handed over as first and second, matching the word numbers in
    // kViewSwitches.
    m_agent.ChangeExamView(
        [id](esQuesStyle* style) { ApplyExamViewCommand(id, style->m_dwLayout[2], style->m_dwLayout[3]); });
}

void epDocView::OnUpdateExamView(CCmdUI* cmdUI)
{
    esStyleSheet* sheet = m_agent.GetDocument() ? m_agent.GetStyleSheet() : nullptr;
    cmdUI->Enable(sheet && !m_agent.IsHomeWork(0));
    const UINT n = cmdUI->m_nID - EP_ID_EXAM_VIEW_FIRST;
    // The style sheet numbers these states from 9: offset 4 asks for state 10 and is checked when
    // that equals 1.
    cmdUI->SetCheck(sheet && sheet->GetVisualState((int)(n / 3 + 9)) == (int)(n % 3));
}

void epDocView::OnRemoveAddition(UINT id)
{
    if (RefuseEdit()) return;
    if (m_agent.IsHomeWork(0) && !m_agent.GetTUI(kExamText)) return;
    // Kinds count from 9 here as well, so the first command removes kind 9 and the next one kind
    // 10.
    m_agent.RemoveAddition((int)(id - EP_ID_REMOVE_ADDITION_FIRST + 9));
    Invalidate(FALSE);
}

void epDocView::OnUpdateRemoveAddition(CCmdUI* cmdUI)
{
    cmdUI->Enable(!m_agent.IsHomeWork(0) && m_agent.GetTUI(kExamText));
}

void epDocView::OnRemoveBlankBoxes()
{
    if (RefuseEdit()) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoRemoveBlankBoxes);
    if (!step) return;
    ui->RemoveAllBlankBoxs();
    step.End(1, 0);
}

void epDocView::OnUpdateRemoveBlankBoxes(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    cmdUI->Enable(ui && ui->GetSelState() != 0);
}

void epDocView::OnHideSimpleParas()
{
    if (RefuseEdit()) return;
    m_agent.HideSimpleParagraphs();
}

void epDocView::OnUpdateHideSimpleParas(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.HasTextController());
}

void epDocView::OnHiddenParas()
{
    m_agent.ManageHiddenParagraphs();
}

void epDocView::OnAppendBlanks(UINT id)
{
    if (RefuseEdit()) return;
    m_agent.AppendBlanks((int)(id - EP_ID_APPEND_BLANKS_FIRST));
}

void epDocView::OnUpdateAppendBlanks(CCmdUI* cmdUI)
{
    // No command yields -1, as their offsets start at 0; the result of this call only decides
    // whether the item is enabled.
    cmdUI->Enable(m_agent.AppendBlanks(-1));
}

void epDocView::OnServiceNotOffered(UINT)
{
    esMsgBox(kIdsNotOffered, MB_OK);
}

// Returns 1 only after the deletion has been carried out; a refused edit, no suitable picture, no
// match, Cancel or an unopened step all give 0.
int epDocView::DeleteSameImages()
{
    if (RefuseEdit()) return 0;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esSegImage* image = canvas && canvas->GetParent() ? canvas->IsImageFigure() : nullptr;
    esPageList* list = m_agent.GetPageList();
    if (!image || !image->GetImage() || !list) return 0;
    // Read while the picture is still at hand from the active canvas, before the next call may
    // change which text is active.
    const WORD kind = PictureKind(image);
    if (list->CheckSetTextUI(1)) Invalidate(FALSE);
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return 0;
    // The matches are selected before the question is asked, because the count comes from
    // selecting them and the later deletion works on this selection.
    const int count = ui->SelectAllImage(kind);
    if (count <= 0) return 0;
    Invalidate(FALSE);
    // The count goes where the text's "%d" stands; the text is never a format of its own.
    const WCHAR* pattern = esHelper::LoadAppString(kIdsDeleteSameImages);
    // A missing or empty string falls back to the bare placeholder, so the question then shows
    // just the number.
    zwstr question = pattern && *pattern ? pattern : u"%d";
    zwstr number;
    number.Format(u"%d", count);
    const int at = question.Find(u"%d");
    if (at >= 0)
    {
        zwstr joined;
        joined += question.Left((unsigned)at);
        joined += number;
        // Skips the two characters of the placeholder. For "found %d such pictures" and 12, at is
        // 6, the tail starts at 8 and has 22 - 6 - 2 = 14 characters, giving "found 12 such
        // pictures".
        joined += question.Mid((unsigned)at + 2, (unsigned)(question.GetLength() - at - 2));
        question = joined;
    }
    else
        question += number;
    if (esMsgBox(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return 0;
    // Opened only after the user agrees, so Cancel leaves no undo step behind.
    epViewModify step(&m_agent, kUndoDeleteSameImages);
    if (!step) return 0;
    ui->DeleteSel(0, 1);
    ui->UpdateSelInfo(1, 1);
    step.End(1, 0);
    return 1;
}

void epDocView::OnDeleteSameImages()
{
    DeleteSameImages();
}

void epDocView::OnInsertBlankLine()
{
    if (RefuseEdit()) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoBlankLine);
    if (!step) return;
    ui->OnInsertBlankLine(0);
    step.End(1, 0);
}

// Zero inserts the contents, and any other value is passed on as the mode of the answers. A dialog
// mode of 0 would therefore insert contents instead.
void epDocView::InsertCompiledSection(int answers)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_BODY);
    if (!ui) return;
    {
        epViewModify step(&m_agent, kUndoCompiledSection);
        if (!step) return;
        if (answers)
            ui->InsertAnserAndExplan(answers);
        else
            ui->InsertContents();
        step.End(1, 0);
    }
    m_agent.UpdateCaret(1, 0);
}

void epDocView::OnInsertContents()
{
    if (RefuseEdit()) return;
    InsertCompiledSection(0);
}

void epDocView::OnInsertAnswers()
{
    if (RefuseEdit()) return;
    epDlgInserAnswer dialog(nullptr);
    // The dialog runs before any step is opened, so cancelling it leaves the document alone.
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    InsertCompiledSection(dialog.GetMode());
}

void epDocView::OnExamStyle()
{
    if (RefuseEdit()) return;
    if (m_agent.EditExamStyle()) Invalidate(FALSE);
}

void epDocView::OnUpdateExamStyle(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX);
    cmdUI->Enable(ui && ui->IsParaMode());
}

void epDocView::OnExamInfo()
{
    if (RefuseEdit()) return;
    if (m_agent.EditExamInfo()) Invalidate(FALSE);
}

void epDocView::OnUpdateExamInfo(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX);
    cmdUI->Enable(ui && ui->GetSelector()->GetExamFlags() != 0);
}

void epDocView::OnDefaultBlanks()
{
    m_agent.EditDefaultBlanks();
}

void epDocView::OnAppendBlanksByDialog()
{
    if (RefuseEdit()) return;
    m_agent.AppendBlanksByDialog();
    Invalidate(FALSE);
}

void epDocView::OnUpdateAppendBlanksByDialog(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.CanAppendBlanks());
}

void epDocView::OnNumberSeparator(UINT id)
{
    if (RefuseEdit()) return;
    // Id 34977 stands for the value 2048 and every other id for 0; the update handler must use the
    // same mapping for its check mark to match.
    if (m_agent.SetNumberSeparator(id == 34977 ? 2048 : 0)) Invalidate(FALSE);
}

void epDocView::OnUpdateNumberSeparator(CCmdUI* cmdUI)
{
    const int state = m_agent.GetNumberSeparatorState(cmdUI->m_nID == 34977 ? 2048 : 0);
    cmdUI->Enable(state & 1);
    // Bit 1 enables the item, and the check mark needs bits 1 and 2 together: state 1 is enabled
    // but unchecked, 3 is both, and 2 alone is neither.
    cmdUI->SetCheck(state == 3);
}
