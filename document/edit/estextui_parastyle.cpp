// Paragraph models from the style gallery applied through the controller: to the selected
// paragraphs, or to every paragraph of the owner of the selected ones' kind; whole questions for
// a question-part model; refusals counted and told once. And the belongs a selection covers.
#include "document/edit/estextui.h"

#include <set>
#include <string>

#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"

namespace
{
const WCHAR kParaStyleRefusedText[] = u"%d 个不恰当的应用没有被执行！";
const UINT kParaStyleRefusedType = 0x40;

// The question key of a question head: belong in bits 8-10, level in bits 0-2.
DWORD ParaStyleQuestionKey(const esPara* para)
{
    const ESCOMPOS& c = para->GetCompos();
    return (DWORD)(c.position() << 8 | c.level());
}

// The kind key of an ordinary paragraph for a model of belong b; 0 when the paragraph does not
// match.
DWORD ParaStyleKindKey(const esPara* para, int b)
{
    const ESCOMPOS& c = para->GetCompos();
    if (b)
    {
        if (c.examhead() || c.position() != b) return 0;
        return (((DWORD)b * 256 + (DWORD)c.genre()) * 256 + (DWORD)c.level()) * 256 + (DWORD)c.bullet();
    }
    if (c.IsExam()) return 0;
    return ((DWORD)c.nature() * 256 + (DWORD)c.level() + 0x10000) * 16 + (c.IsTitle() ? 0 : (DWORD)c.bullet());
}
} // namespace

int esTextUI::ApplyParaStyles(const esParaModel* model, int all)
{
    esUndo* undo = esObject::GetUndo();
    if (!model || !undo || !m_pSheet || GetFB()) return 0;
    const DWORD point = (DWORD)undo->GetPoint();
    const ESCOMPOS c = model->GetCompos();
    int changed = 0, refused = 0;
    const auto apply = [&](esPara* para, const esParaModel* m) {
        if (m && para->ApplyStyle(m, 1, m_pSheet, undo))
            changed++;
        else
            refused++;
    };

    if (c.examhead())
    {
        const int part = c.examhead() + 1;
        // A head takes the model itself; any other paragraph of the question the sheet's model
        // of its own kind in the model's belong.
        const auto step = [&](esPara* para) {
            if (para->IsQueHead())
            {
                apply(para, model);
                return;
            }
            ESCOMPOS own = para->GetCompos();
            own.set_position(part);
            apply(para, m_pSheet->FindModel(own, para->GetStyle(m_pSheet), 0, 0));
        };
        if (!all)
        {
            for (const auto& [first, last] : SelectedParaRuns())
            {
                for (esPara* p = first; p;)
                {
                    esQues* ques = p->GetQues();
                    esPara* head = ques ? p->GetExamHead() : nullptr;
                    if (!head)
                    {
                        refused++;
                        if (p == last) break;
                        p = p->next();
                        continue;
                    }
                    // The whole question, from its head, even when the head lies before the run.
                    int sawLast = 0;
                    esPara* q = head;
                    while (q && q->GetQues() == ques)
                    {
                        esPara* next = q->next();
                        if (q == last) sawLast = 1;
                        step(q);
                        q = next;
                    }
                    if (sawLast) break;
                    p = q;
                }
            }
        }
        else
        {
            std::set<DWORD> keys;
            const esQues* lastHead = nullptr;
            EnumSelParas([&](esPara* para) {
                if (para->IsQueHead())
                {
                    keys.insert(ParaStyleQuestionKey(para));
                    lastHead = para->GetQues();
                }
                else if (!para->GetQues() || para->GetQues() != lastHead)
                    refused++;
                return 0;
            });
            if (!keys.empty())
            {
                const esQues* taken = nullptr;
                EnumAllPara(0, [&](esPara* para) {
                    if (para->IsQueHead()) taken = keys.count(ParaStyleQuestionKey(para)) ? para->GetQues() : nullptr;
                    if (taken && para->GetQues() == taken) step(para);
                    return 0;
                });
            }
        }
    }
    else
    {
        const int b = c.IsExam() ? c.position() : 0;
        if (!all)
        {
            EnumSelParas([&](esPara* para) {
                if (ParaStyleKindKey(para, b))
                    apply(para, model);
                else
                    refused++;
                return 0;
            });
        }
        else
        {
            std::set<DWORD> keys;
            EnumSelParas([&](esPara* para) {
                const DWORD key = ParaStyleKindKey(para, b);
                if (key)
                    keys.insert(key);
                else
                    refused++;
                return 0;
            });
            if (!keys.empty())
                EnumAllPara(0, [&](esPara* para) {
                    if (keys.count(ParaStyleKindKey(para, b))) apply(para, model);
                    return 0;
                });
        }
    }

    if ((DWORD)undo->GetPoint() != point)
    {
        AfterParaChange(point);
        UpdateActiveFont(1);
    }
    SetModifiedFlags(0);
    if (refused)
    {
        zwstr text;
        text.Format(kParaStyleRefusedText, refused);
        esMsgBox(text.GetString(), kParaStyleRefusedType);
    }
    return changed;
}

WORD esTextUI::GetSelectedBelongs()
{
    DWORD mask = 0;
    for (const auto& [first, last] : SelectedParaRuns())
        for (esPara* p = first; p; p = p->next())
        {
            mask |= 1u << p->GetBelong();
            if (p == last) break;
        }
    return (WORD)(mask & 0xFFFF);
}
