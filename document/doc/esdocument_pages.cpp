// Structural page operations of the editing document: moving, copying and retyping whole
// pages. Each is one undo step of the page list's history.
#include <algorithm>
#include <memory>

#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/estextsink.h"

namespace
{
const UINT kCmdInsertSection = 330;
const UINT kCmdDeletePage = 331;
const UINT kCmdMoveOrCopyPage = 333;
const UINT kCmdSectionType = 687;
// The editor's section-break kinds: only ask where a break could go; a section on the next page.
const DWORD kSectionBreakQuery = 0x10;
const DWORD kSectionNextPage = 0;

// The first G page of paper p; 0 for a paper outside the list.
int FirstGPageOfPaper(esPageList* list, int p)
{
    const tag_EPPAPER* paper = (p >= 0) ? list->GetPaper(p) : nullptr;
    return paper ? paper->nFirstGPage : 0;
}
} // namespace

int esDocument::MoveOrCopyPage(int from, int to, int copy)
{
    esPageList* list = get_ppl();
    if (!list || to == 0) return -1;
    const int after = to < 0 ? 1 : 0;
    const int target = (to < 0 ? -to : to) - 1;
    const int f = FirstGPageOfPaper(list, from);
    const int t = FirstGPageOfPaper(list, target);
    esDocPage* source = list->GetPage(f);
    esDocPage* at = list->GetPage(t);
    if (!source || !at) return -1;
    // The slice of the page the paper shows, kept in the result.
    const int slice = f - source->GetStartGPage();
    int result = -1;

    if (copy)
    {
        if (!OnBeginModify((int)kCmdMoveOrCopyPage)) return -1;
        esDocPage* clone = esPageList::CreatePage(source->type());
        if (clone)
        {
            // Inserted first, so that the copy reads itself inside the list and takes fresh
            // identifiers from the document.
            list->Insert(clone, at, after);
            source->CloneObject(clone, GetStyleSheet(), source->type());
            clone->Register();
            clone->SetUnAddInfo();
        }
        if (OnEndModify(1, 0) && clone)
        {
            list->GetGPageCount();
            result = clone->GetStartGPage() + std::min(slice, clone->GetPageCount() - 1);
        }
    }
    else
    {
        if (source == at) return -1;
        if (after && at->GetNext() == source) return -1;
        if (!after && source->GetNext() == at) return -1;
        if (!source->DeleteSlef(1)) return -1;
        esUndo* history = OnBeginModify((int)kCmdMoveOrCopyPage);
        if (!history) return -1;
        history->Rec_Add(new esUnMove(source));
        source->Detach();
        list->Insert(source, at, after);
        source->SetModifiedFlags(1);
        list->SetModifiedFlags(1);
        if (OnEndModify(1, 0))
        {
            AdjustLayoutPages(1);
            result = source->GetStartGPage() + slice;
        }
    }
    return result < 0 ? -1 : list->GPageToPPage(result);
}

int esDocument::DeletePage(esDocPage* page)
{
    esPageList* list = get_ppl();
    if (!list || !page || page->GetPPL() != list || !page->DeleteSlef(1)) return -1;
    esDocPage* previous = page->GetPrev();
    esDocPage* next = page->GetNext();
    esUndoLogger logger(this, kCmdDeletePage, 0, 0);
    if (!logger.IsOpen()) return -1;
    // The text being edited may lie on the page.
    ReleaseTextUI();
    page->SetUnDelInfo();
    page->DeleteSlef(0);
    if (!logger.EndLogger()) return -1;
    list->GetGPageCount();
    const int g = previous ? previous->GetStartGPage() + previous->GetPageCount() - 1 : next->GetStartGPage();
    return list->SetActiveGPage(g, 0);
}

int esDocument::ResetSctionType(int paper, UINT type)
{
    esPageList* list = get_ppl();
    const tag_EPPAPER* record = (list && paper >= 0) ? list->GetPaper(paper) : nullptr;
    if (!record || !record->pPage) return 0;
    esUndoLogger logger(this, kCmdSectionType, 1, 0);
    if (!logger.IsOpen()) return 0;
    const int changed = record->pPage->SetSectionType(type, esObject::GetUndo());
    logger.EndLogger();
    return changed;
}

esDocPage* esDocument::InsertNewSection(esDocPage* at, WORD kind, int how, int sectionType)
{
    esPageList* list = get_ppl();
    if (!list || list->GetPageMode() != 0 || how < 0 || how > 2) return nullptr;
    if (!at) at = list->GetPage(-1);
    if (!at || at->GetPPL() != list) return nullptr;
    std::unique_ptr<esDocPage> page(esPageList::MakeDocPage(kind));
    if (!page) return nullptr;
    esUndoLogger logger(this, kCmdInsertSection, 1, 0);
    if (!logger.IsOpen()) return nullptr;
    if (how == 2)
    {
        // At the caret: the text from the caret on moves to a page of its own, and the new page
        // goes between the two halves, right after the page the caret stood on.
        esTextSink* ui = esSinkOf(GetTUI(ES_TUI_BODY));
        esTopTable* body = ui ? ui->InsertSectionBreak(kSectionBreakQuery, 0) : nullptr;
        esDocPage* caretPage = body ? body->GetOwnPage() : nullptr;
        if (!caretPage || caretPage->GetPPL() != list) return nullptr;
        // The moved text continues on the next page: the new page's kind is no start rule.
        if (!ui->InsertSectionBreak(kSectionNextPage, 1)) return nullptr;
        at = caretPage;
        how = 1;
    }
    // The flags of the page it joins, its own section type, no header or footer choice.
    const DWORD flags =
        (at->GetSectionInfo() & ~(DWORD)(ES_SEC_TYPE_MASK | ES_SEC_HEADER_MASK | ES_SEC_FOOTER_MASK)) |
        ((DWORD)sectionType & ES_SEC_TYPE_MASK);
    page->SetSectionInfo(flags);
    at->CopyPageStyleTo(page.get());
    list->Insert(page.get(), at, how == 1 ? 1 : 0);
    esDocPage* made = page.release();
    made->Initialize(GetStyleSheet());
    made->Register();
    made->SetUnAddInfo();
    if (how == 1 && at->type() == ES_KIND_WRITING)
        if (esTopTable* top = static_cast<esTextPage*>(at)->GetTopTable()) top->SetModifiedFlags(1);
    made->SetModifiedFlags(1);
    ReleaseTextUI();
    if (!logger.EndLogger()) return nullptr;
    return made;
}
