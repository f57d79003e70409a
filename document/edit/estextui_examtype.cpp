// The controller's paragraph kinds: body text, titles and the parts of an exam question given to
// runs of selected paragraphs, a question's class given to the question at the caret, and the
// exam page break before the questions of the selection.
#include "document/edit/estextui.h"

#include <utility>
#include <vector>

#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"

namespace
{
const BYTE kNatureStem = 8;
const BYTE kNatureToggle = 255;
} // namespace

std::vector<std::pair<esPara*, esPara*>> esTextUI::SelectedParaRuns()
{
    std::vector<std::pair<esPara*, esPara*>> runs;
    EnumSelParas([&](esPara* para) {
        if (!runs.empty() && runs.back().second->next() == para)
            runs.back().second = para;
        else
            runs.emplace_back(para, para);
        return 0;
    });
    return runs;
}

void esTextUI::SetParagraphTypes(WORD type, int part)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo || !m_pSheet || GetFB()) return;
    const DWORD point = (DWORD)undo->GetPoint();
    const BYTE wanted = (BYTE)(type & 0xFF);
    // The caret stays where it is while its paragraph changes kind: the status bar's state is
    // read again after the layout.
    ForgetTextState();

    // A class with a bare caret in a question: the question at the caret takes it, whole.
    esTextLine* owner = GetCaretOwner();
    esPara* at = owner && owner->isKindOf(esPara::ID()) ? static_cast<esPara*>(owner) : nullptr;
    if (part && !GetSelState() && at && at->IsExam())
    {
        if (esPara* head = at->GetExamHead())
        {
            esQues* ques = head->GetQues();
            esPara* from = head;
            if (head->GetBelong() != part + 1)
            {
                head->OnSetFirstParaType(m_pSheet, kNatureStem, part, -1);
                from = head->next();
            }
            for (esPara* p = from; p && p->GetQues() == ques; p = p->next()) p->UpdateStyleEx(m_pSheet);
            UpdateActiveFont(1);
            return;
        }
    }

    for (const auto& [first, last] : SelectedParaRuns())
    {
        BYTE t = wanted;
        // The kind the run has already, pressed again, is taken away while the run stays in its
        // block; a question head's block is its question.
        if (t >= 1 && t <= 12 && !part && first->GetNature() == t && (t != kNatureStem || first->IsQueHead()))
        {
            int inside = first == last;
            if (!inside && t == kNatureStem)
            {
                const esPara* end = first->GetPartOfArea(0);
                inside = end && end->m_nOrder >= last->m_nOrder;
            }
            else if (!inside)
            {
                inside = 1;
                for (esPara* p = first->next(); p; p = p->next())
                {
                    if (p->GetNature() != t) inside = 0;
                    if (p == last) break;
                }
            }
            if (inside) t = kNatureToggle;
        }
        if (!first->OnSetFirstParaType(m_pSheet, t, part, -1)) continue;
        for (esPara* p = first; p && p != last;)
        {
            p = p->next();
            if (p) p->OnSetNextParaTypes(m_pSheet, first);
        }
        last->NormalExams(m_pSheet, undo);
        // A typed number before a new question goes: the question is numbered by its head.
        if (first->IsQueHead())
        {
            first->RemoveHeadNumber();
            // The user's mark-up options (the new plan's when none are saved) convert the new
            // question's typed elements.
            esMarkPlan plan;
            plan.Load(1);
            if (plan.GetOption()) ReplaceQuesElements(m_pSheet, first, last, plan.GetOption());
        }
    }
    AfterParaChange(point);
    SetModifiedFlags(0);
}

void esTextUI::OnExamBreak(int set)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo || !m_pSheet || GetFB()) return;
    const DWORD point = (DWORD)undo->GetPoint();
    for (const auto& [first, last] : SelectedParaRuns())
    {
        for (esPara* p = first; p; p = p->next())
        {
            // Only where one question ends and another begins.
            const esPara* prev = p->back();
            if (prev && prev->GetQues() && prev->GetQues() != p->GetQues()) p->OnExamBreak(m_pSheet, set);
            if (p == last) break;
        }
        last->NormalExams(m_pSheet, undo);
    }
    AfterParaChange(point);
    UpdateActiveFont(1);
}

int esTextUI::IsSelectionOfExamParts()
{
    int parts = 0;
    const int other = EnumSelParas([&](esPara* para) {
        if (!para->IsExam() || para->IsQueHead()) return 1;
        parts++;
        return 0;
    });
    return !other && parts ? 1 : 0;
}
