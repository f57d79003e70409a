// Copying the selected questions: the selector finds each question's head once, the controller
// writes one question record per head into the exam block that travels with copied text.
#include "document/edit/esselector.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/edit/estextui.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

namespace
{
// "EXAM" read as a little-endian DWORD.
const DWORD kExamBlockMagic = 0x4D415845;
} // namespace

int esSelector::GetSelectedExam(zArray<esPara*>& out)
{
    esQues* last = nullptr;
    auto takeRun = [&](esPara* first, esPara* end) {
        for (esPara* p = first; p; p = p->next())
        {
            esQues* ques = p->GetQues();
            if (ques && ques != last)
            {
                if (esPara* head = p->GetExamHead())
                {
                    out.Add(head);
                    head->Mark();
                    last = ques;
                }
            }
            if (p == end) break;
        }
        return 0;
    };
    if (m_pFirst)
        enum_select_paragraphs(takeRun);
    else if (esPara* para = m_caret.InParaLine())
        takeRun(para, para);
    return out.GetCount() ? 1 : 0;
}

void* esTextUI::GetSelectedExam(UINT& format)
{
    if (!m_selector.first() || !m_pSheet) return nullptr;
    zArray<esPara*> heads;
    if (!m_selector.GetSelectedExam(heads)) return nullptr;
    const int n = (int)heads.GetCount();
    zSharedMemory memory(256);
    int written = 0;
    try
    {
        zArchive ar(&memory, 0);
        ar.WriteDWord(kExamBlockMagic);
        ar.WriteWord((WORD)n);
        for (int i = 0; i < n; i++)
        {
            if (!heads[i]->Unmark()) continue;
            const LONG at = ar.GetPosition();
            if (heads[i]->WriteExam(ar, m_pSheet))
                written++;
            else
                // A question that was not written leaves no record behind: the reader takes the
                // count at its word and would stop short of the records after it.
                ar.Seek(at, 0);
        }
        if (written != n)
        {
            const LONG end = ar.GetPosition();
            ar.Seek(4, 0);
            ar.WriteWord((WORD)written);
            ar.Seek(end, 0);
        }
        ar.Close();
    }
    catch (int)
    {
        written = 0;
    }
    // Marks that an interrupted write left behind would confuse the next copy.
    for (int i = 0; i < n; i++) heads[i]->Unmark();
    if (!written) return nullptr;
    format = n == 1 ? esSetting::YGK_SnglExamData : esSetting::YGK_MultExamData;
    return memory.Detach();
}
