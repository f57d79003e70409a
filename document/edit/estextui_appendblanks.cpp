// Answer space after questions: each selected question of a chosen class that does not end with
// an answer-space paragraph gets one after its last paragraph, styled like that paragraph
// without head, controls, breaks or columns; the question then takes a blank scheme.
#include "document/edit/estextui.h"

#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esblanklist.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextline.h"

namespace
{
constexpr int kNatureBlankSpace = 11;

// The default scheme when none is asked for: best and least height of one line each.
const esBlankScheme& DefaultScheme()
{
    static const esBlankScheme scheme;
    return scheme;
}
} // namespace

int esTextUI::AppendBlanks(int classes, int scheme)
{
    if (!m_pSheet || !esObject::GetUndo()) return 0;
    const esBlankScheme* chosen = &DefaultScheme();
    if (scheme >= 0)
    {
        if (!m_pSheet->GetEpDocument()) return 0;
        esBlankList* list = esStyleSheet::GetBlanks();
        // A scheme the list does not hold is applied to no question.
        chosen = list ? list->GetAt(scheme) : nullptr;
    }
    int added = 0;
    esQues* previous = nullptr;
    EnumAllPara(1, [&](esPara* para) {
        esQues* ques = para->GetQues();
        if (!ques || ques == previous) return 0;
        previous = ques;
        esPara* head = para->GetExamHead();
        esPara* tail = para->GetExamTail();
        if (!head || !tail) return 0;
        const int cls = head->GetCompos().examhead();
        if (!(classes & (1 << cls))) return 0;
        esLineBox* box = tail->GetOwnBox();
        if (tail->GetNature() != kNatureBlankSpace && box)
        {
            auto* space = new esPara();
            space->CopyStylesFrom(tail);
            box->Insert(space, tail, 1);
            // The tail's look as a blank space: no controls, head, breaks, columns, bullet,
            // drop cap or automatic tag; the model of the kind completes it.
            const esParaStyle* own = tail->GetStyle(m_pSheet);
            esParaStyle* style = own ? own->Clone() : new esParaStyle();
            style->SetNature(kNatureBlankSpace);
            style->RemoveControls();
            style->EraseExamHead();
            style->SetBreaks(0);
            style->SetColumns(0);
            style->m_wBullet = 0;
            style->m_wDropcap = 0;
            style->m_wAutoHead = 0;
            esParaModifier modifier(space, style);
            space->AdjustStyle(modifier, m_pSheet, nullptr, 1);
            // The layout pass gives a part without a head its question: the one before it.
            space->SetUnAddInfo();
            added++;
        }
        if (chosen) ques->ApplyBlankScheme(chosen);
        return 0;
    });
    if (added) SetModifiedFlags(0);
    return added;
}
