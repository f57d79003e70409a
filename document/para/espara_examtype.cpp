// The kind of a paragraph within the exam structure: the first paragraph of a run takes a kind
// (and may become a question head, with a question of its own), the rest of the run follows it;
// the nearest question head, the reach of a question or an area, and the exam page break.
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

namespace
{
// The paragraph kinds of the exam parts: the question stem, answer, analysis and blank space.
const int kNatureStem = 8;
const int kNatureBlank = 11;
// The toggle asked for by a second press of a kind.
const BYTE kNatureToggle = 255;
// Style word bit 0: the dangling first line, which an exam part does not keep.
const WORD kStyleDangled = 1;
// The exam page break.
const WORD kExamBreak = 0x2000;
// The mode a model completes a retyped question paragraph under.
const WORD kModeRetype = 9;

bool IsExamNature(int n)
{
    return n >= kNatureStem && n <= kNatureBlank;
}

bool IsDependentNature(int n)
{
    return n > kNatureStem && n <= kNatureBlank;
}

// A box's paragraphs from its last to its first (backward) or from its first to its last; the
// first the callback accepts, null when none.
template <class F> const esPara* FindInBox(const esLineBox* box, int backward, F& accept)
{
    for (const esTextLine* l = backward ? box->GetLast() : box->GetFirst(); l; l = backward ? l->m_pPrev : l->m_pNext)
        if (l->isKindOf(esPara::ID()) && accept(static_cast<const esPara*>(l))) return static_cast<const esPara*>(l);
    return nullptr;
}

// A table's cells from last to first (backward) or first to last, each cell's paragraphs in the
// same direction.
template <class F> const esPara* FindInTable(const esTable* table, int backward, F& accept)
{
    for (const esCell* c = backward ? table->GetLastCell() : table->GetFirstCell(); c; c = backward ? c->m_pBack : c->m_pNext)
        if (const esPara* p = FindInBox(c, backward, accept)) return p;
    return nullptr;
}

// The visit order of the nearby paragraphs: first the paragraphs of its question (before it,
// nearest first, then after it), then the rest of its box before it and after it, nearest first;
// then, in a valid table, the other cells of its column span (those before it nearest first,
// then those after it, each from its last paragraph); outside table mode in a page table, the
// page tables before it (nearest first, from their ends) and after it (from their starts),
// skipping those in table mode. The first paragraph the callback accepts; null when none.
template <class F> const esPara* FindNearby(const esPara* self, F&& accept)
{
    const esPara* before = self->back();
    const esPara* after = self->next();
    if (esQues* ques = self->GetQues())
    {
        for (; before && before->GetQues() == ques; before = before->back())
            if (accept(before)) return before;
        for (; after && after->GetQues() == ques; after = after->next())
            if (accept(after)) return after;
    }
    for (; before; before = before->back())
        if (accept(before)) return before;
    for (; after; after = after->next())
        if (accept(after)) return after;
    const esLineBox* box = self->GetOwnBox();
    const esCell* cell = box && box->isKindOf(esCell::ID()) ? static_cast<const esCell*>(box) : nullptr;
    const esTable* table = cell ? cell->GetOwnTable() : nullptr;
    if (!table) return nullptr;
    if (table->IsValid())
    {
        auto sameSpan = [cell](const esCell* c) { return c->m_wCol0 == cell->m_wCol0 && c->m_wCol1 == cell->m_wCol1; };
        for (const esCell* c = cell->m_pBack; c; c = c->m_pBack)
            if (sameSpan(c))
                if (const esPara* p = FindInBox(c, 1, accept)) return p;
        for (const esCell* c = cell->m_pNext; c; c = c->m_pNext)
            if (sameSpan(c))
                if (const esPara* p = FindInBox(c, 1, accept)) return p;
    }
    if (table->IsTableMode() || !table->isKindOf(esTopTable::ID())) return nullptr;
    const auto* top = static_cast<const esTopTable*>(table);
    for (const esTopTable* t = top->backEx(); t; t = t->backEx())
        if (!t->IsTableMode())
            if (const esPara* p = FindInTable(t, 1, accept)) return p;
    for (const esTopTable* t = top->nextEx(); t; t = t->nextEx())
        if (!t->IsTableMode())
            if (const esPara* p = FindInTable(t, 0, accept)) return p;
    return nullptr;
}
} // namespace

ESCOMPOS esPara::GetNearestExamHead(int headClass, const esPara* skip) const
{
    const esPara* head = FindNearby(this, [&](const esPara* p) {
        const int cls = p->GetCompos().examhead();
        return p != skip && cls != 0 && (headClass == 0 || cls == headClass);
    });
    if (head) return head->GetCompos();
    ESCOMPOS word;
    word.set_examhead(headClass ? headClass : 1);
    return word;
}

esPara* esPara::GetPartOfNatrue(int backward) const
{
    const esPara* far = this;
    if (!IsExam() || !m_pQues) return const_cast<esPara*>(far);
    for (const esPara* p = backward ? back() : next(); p && p->m_pQues == m_pQues; p = backward ? p->back() : p->next())
        far = p;
    return const_cast<esPara*>(far);
}

esPara* esPara::GetPartOfArea(int backward) const
{
    const int nature = GetNature();
    if (!IsDependentNature(nature)) return GetPartOfNatrue(backward);
    const esPara* far = this;
    for (const esPara* p = backward ? back() : next(); p && p->GetNature() == nature; p = backward ? p->back() : p->next())
        far = p;
    return const_cast<esPara*>(far);
}

int esPara::OnSetFirstParaType(esStyleSheet* sheet, BYTE nature, int headClass, int level)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    const int cur = own->GetNature();
    bool makeHead = headClass != 0;
    if (!makeHead)
    {
        if (nature == kNatureToggle)
        {
            // A second press: an answer, analysis or blank becomes question text, question text
            // becomes body text; nothing else has an exam kind to take away.
            if (IsDependentNature(cur))
                nature = kNatureStem;
            else if (cur == kNatureStem)
                nature = 0;
            else
                return 0;
        }
        else if (nature == kNatureStem)
        {
            if (own->GetExhead()) return 1;
            makeHead = true;
        }
        else
        {
            if (nature == cur) return 1;
            // The dependent parts follow a question; outside one they have nothing to follow.
            if (IsDependentNature(nature) && !IsExamNature(cur)) return 0;
        }
    }
    if (makeHead) nature = kNatureStem;
    if (nature > 15) return 0;
    esParaStyle* clone = own->Clone();
    clone->SetNature(nature);
    esUndo* undo = m_pUndo;
    if (makeHead)
    {
        // The question class and level come from the nearest head, so a document's questions
        // stay alike.
        const ESCOMPOS word = GetNearestExamHead(headClass, nullptr);
        clone->SetExamHead((UINT)word.examhead());
        clone->SetLevel(word.level());
        if (!m_pQues || !m_pQues->IsBoundTo(this))
        {
            esQues* ques = sheet ? sheet->m_quesSheet.MakeExam(this) : nullptr;
            if (ques)
            {
                if (undo) undo->Rec_UShort(this, ES_UNDO_PARA_QUES, 0);
                BindQues(ques);
            }
        }
    }
    else
    {
        if (m_pQues && m_pQues->IsBoundTo(this))
        {
            // The question stays in the list for the undo; it only forgets this head.
            if (undo) undo->Rec_UShort(this, ES_UNDO_PARA_QUES, examID());
            m_pQues->Unbind(this);
        }
        m_pQues = nullptr;
        if (nature > 7) clone->SetBreaks(0);
    }
    if (level >= 0) clone->SetLevel(level);
    if (clone->IsExam()) clone->Remove(kStyleDangled);
    ApplyTypeClone(clone, sheet, 1);
    return 1;
}

void esPara::OnSetNextParaTypes(esStyleSheet* sheet, esPara* like)
{
    const esParaStyle* own = GetStyle(sheet);
    const esParaStyle* model = like ? like->GetStyle(sheet) : nullptr;
    if (!own || !model) return;
    if (GetQues() == like->GetQues() && own->GetNature() == model->GetNature() && GetBelong() == like->GetBelong())
        return;
    esParaStyle* clone = own->Clone();
    clone->EraseExamHead();
    if (clone->GetNature() != model->GetNature()) clone->m_wAutoHead = 0;
    clone->SetNature(model->GetNature());
    if (model->GetNature() > 7) clone->SetBreaks(0);
    if (clone->IsExam()) clone->Remove(kStyleDangled);
    // A head that joins another question keeps its own record for the undo.
    if (m_pQues && m_pQues->IsBoundTo(this) && m_pQues != like->GetQues() && m_pUndo)
        m_pUndo->Rec_UShort(this, ES_UNDO_PARA_QUES, examID());
    ApplyTypeClone(clone, sheet, 0);
    TakeQues(like->GetQues());
}

int esPara::UpdateStyleEx(esStyleSheet* sheet)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    ESCOMPOS word;
    own->MakeCompos(word, this, sheet);
    const esParaModel* model = GetParaModel(sheet, word, m_pQues);
    if (!model) return 0;
    esParaModifier modifier(this, own->Clone());
    ModifyStyle(modifier, model, sheet, word, kModeRetype, m_pUndo);
    return ResetParaStyle(sheet, modifier, m_pUndo);
}

void esPara::OnExamBreak(esStyleSheet* sheet, int on)
{
    const esParaStyle* own = GetStyle(sheet);
    const WORD wanted = on ? kExamBreak : 0;
    if (!own || own->GetBreaks() == wanted) return;
    esParaStyle* clone = own->Clone();
    clone->SetBreaks(wanted);
    ApplyStyleClone(sheet, clone, m_pUndo);
}
