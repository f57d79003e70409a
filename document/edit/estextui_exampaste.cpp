// Pasting questions: plain exam data blocks, one question each, go in as new paragraphs after the
// question at the caret (or in front of an empty paragraph there), their styles brought into the
// document's sheet.
//
// The blocks come from the clipboard: each paragraph is read whole before it is inserted, so a
// damaged record ends its block without leaving a half-read paragraph in the text.
#include "document/edit/estextui.h"

#include <memory>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/exam/marks/esexamblock.h"
#include "document/para/espara.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esparabox.h"
#include "document/text/eslinebox.h"

int esTextUI::CheckInsertExam()
{
    if (m_selector.first()) return 0;
    esTextLine* line = caret().Owner();
    return line && line->isKindOf(esPara::ID()) ? 1 : 0;
}

void esTextUI::InserExamObjects(zTypedPtrArray<zMemory>& blocks, int restyle)
{
    if (blocks.GetCount() == 0 || !CheckInsertExam() || !m_pSheet) return;
    // New questions go after the whole question the caret is in.
    esPara* at = static_cast<esPara*>(caret().Owner());
    while (at->GetQues() && at != at->GetExamTail() && at->next()) at = at->next();
    esLineBox* box = at->GetOwnBox();
    if (!box || !box->isKindOf(esParaBox::ID())) return;
    const eStylizeMode mode = (::GetKeyState(VK_SHIFT) & 0x8000) ? ES_STYLIZE_NONE : ES_STYLIZE_NEIGHBOUR;
    esPara* empty = at->length() == 0 ? at : nullptr;
    esPara* last = nullptr;
    for (unsigned b = 0; b < blocks.GetCount(); ++b)
    {
        zMemory* block = blocks[b];
        if (!block) continue;
        block->Seek(0, 0);
        zArchive ar(block, 1);
        try
        {
            const DWORD version = ar.ReadDWord();
            if (!esObject::IsCanRead(version, 0)) continue;
            esSheetPass pass(m_pSheet, 6, version);
            if (!pass) continue;
            m_pSheet->Serialize(ar, 0xFFFF);
            const WORD count = ar.ReadWord();
            for (WORD i = 0; i < count; ++i)
            {
                esPara* added = esReadExamPara(ar, m_pSheet).release();
                if (empty && !last)
                    box->Insert(added, empty, 0);
                else
                    box->Insert(added, last ? last : at, 1);
                added->SetUnAddInfo();
                if (restyle) added->LocalizeStyle(m_pSheet, mode, nullptr, nullptr);
                last = added;
            }
        }
        catch (int)
        {
            // The rest of a damaged block is lost; what was read before stays.
        }
    }
    if (empty)
        CancelSel(ePos(empty, 0, ES_TRIM_NORMAL));
    else
    {
        esPara* end = last ? last : at;
        CancelSel(ePos(end, end->length(), ES_TRIM_NORMAL));
    }
}
