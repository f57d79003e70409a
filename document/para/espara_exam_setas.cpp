// A paragraph made exam content of a question, its choice columns, the fixed tag of its head
// and characters typed into it.
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// The code of a paragraph-head tag.
const WCHAR kSetAsHeadTag = 127;
} // namespace

void esPara::OnSetAsExam(esStyleSheet* sheet, BYTE nature, BYTE level, esQues* question)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return;
    if (m_pQues == question && own->GetNature() == (int)nature && own->GetLevel() == (int)level) return;
    esParaStyle* clone = own->Clone();
    clone->EraseExamHead();
    clone->SetNature(nature);
    clone->SetLevel(level);
    clone->SetBreaks(0);
    // A head that joins another question keeps its own record for the undo.
    if (m_pQues && m_pQues != question && m_pQues->IsBoundTo(this) && m_pUndo)
        m_pUndo->Rec_UShort(this, ES_UNDO_PARA_QUES, examID());
    // The model of the kind supplies the rest of the format, whatever keys are held.
    ESCOMPOS word;
    clone->MakeCompos(word, this, sheet);
    esParaModifier modifier(this, clone);
    if (const esParaModel* model = GetParaModel(sheet, word, nullptr))
        ModifyStyle(modifier, model, sheet, word, 0, m_pUndo);
    ApplyModifier(sheet, modifier, m_pUndo);
    TakeQues(question);
}

int esPara::OnSeChoiceColumn(UINT columns)
{
    esStyleSheet* sheet = m_pUndo ? m_pUndo->GetStyleSheet() : nullptr;
    const esParaStyle* own = sheet ? GetStyle(sheet) : nullptr;
    if (!own || (UINT)m_compos.columns() == columns) return 0;
    esParaStyle* clone = own->Clone();
    clone->m_wTab = 0;
    clone->SetColumns((int)columns);
    return ApplyStyleClone(sheet, clone, m_pUndo);
}

esBultStyle* esPara::MakeFixedTag() const
{
    const esBultStyle* shown = m_pLineHead ? m_pLineHead->GetBultStyle() : nullptr;
    if (!shown || !shown->IsTag()) return nullptr;
    esBultStyle* tag = shown->Clone();
    tag->m_wCode = kSetAsHeadTag;
    return tag;
}

void esPara::InsertChars(const WCHAR* src, int n, esCaret* caret, esFontSheet* sheet)
{
    if (n) esText::InsertChars(src, n, caret, sheet);
}
