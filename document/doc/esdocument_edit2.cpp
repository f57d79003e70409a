// Structural edits of the editing document: the colour schemes of the active page's master.
#include <cstdlib>
#include <vector>
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"

namespace
{
const UINT kCmdSchemes = 309;
const UINT kCmdDeleteScheme = 323;
const UINT kCmdSwapScheme = 324;
const DWORD kUpSchemes = 1024;
const DWORD kUpSchemeViews = 0x43;

// Null covers a missing list, no active page and a page without a master alike. A non-null result
// therefore proves that the list exists, which is why the callers below test the master alone and
// then use the list freely.
esMstPage* ActiveMaster(esPageList* list)
{
    esDocPage* page = list ? list->GetActivePage() : nullptr;
    return page ? page->GetMstPage() : nullptr;
}
} // namespace

// Replaces the schemes of the active master with clones of the global sheet's. Without a global
// sheet, when it is this document's own sheet or when it holds no schemes, the master's list stays
// and its current scheme is simply set again.
void esDocument::LoadDefaultColorScheme()
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    esStyleSheet* sheet = GetStyleSheet();
    if (!master || !sheet) return;
    esUndoLogger logger(this, kCmdSchemes, 1, 0);
    if (!logger.IsOpen()) return;
    WORD selected = master->GetCurColorScheme();
    std::vector<WORD> indexes;
    const esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (global && global != sheet && global->m_colorSheet.GetCount() > 0)
    {
        for (int i = 0; i < global->m_colorSheet.GetCount(); i++)
        {
            const esColorScheme* scheme = global->m_colorSheet[i];
            if (!scheme) continue;
            // An index of the global sheet means nothing in this document, so the master is given
            // the index under which the document's sheet files the clone.
            const int index = sheet->m_colorSheet.GetIndex(scheme->Clone());
            if (index < 0) continue;
            // The first scheme that gets an index becomes the selected one. If entry 0 is null and
            // entry 1 is filed at 5, the selection is 5.
            if (indexes.empty()) selected = (WORD)index;
            indexes.push_back((WORD)index);
        }
        master->ResetColorSchemes(indexes.data(), (UINT)indexes.size());
    }
    master->SetColorScheme(selected, esObject::GetUndo());
    master->SetModifiedFlags(0);
    logger.EndLogger();
    UpdateAllViews();
}

void esDocument::DeleteColorScheme(int i, WORD w)
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    if (!master) return;
    esUndoLogger logger(this, kCmdDeleteScheme, 1, 0);
    if (!logger.IsOpen()) return;
    master->DeleteColorScheme(i, w, esObject::GetUndo());
    master->SetModifiedFlags(0);
    list->RemoveUpFlags(kUpSchemes);
    logger.EndLogger();
}

// Slot i of the master must hold sheet index c, or nothing happens: with 7 in slot 2, the pair (2,
// 7) goes on and (2, 6) returns before a step is opened.
void esDocument::SwapColorScheme(int i, WORD c)
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    esStyleSheet* sheet = GetStyleSheet();
    if (i < 0 || !master || !sheet) return;
    if (c >= sheet->m_colorSheet.GetCount() || master->GetColorScheme((UINT)i) != c) return;
    const esColorScheme* source = sheet->m_colorSheet[c];
    if (!source) return;
    esUndoLogger logger(this, kCmdSwapScheme, 1, 0);
    if (!logger.IsOpen()) return;
    // The depth is exchanged on a clone because other masters may refer to index c; the scheme
    // filed there keeps its colours.
    esColorScheme* copy = source->Clone();
    copy->ExchangeDepth();
    const int d = sheet->m_colorSheet.GetIndex(copy);
    if (d < 0) return;
    // Asked before the slot changes. The selection is a sheet index, not a slot, so it has to
    // follow by hand: if slot 1 goes from 4 to 9 and 4 was selected, 9 must be selected next.
    const bool wasSelected = master->GetCurColorScheme() == c;
    master->ModifyColorScheme(i, c, (WORD)d);
    if (wasSelected) master->SetColorScheme((WORD)d, esObject::GetUndo());
    master->SetModifiedFlags(0);
    list->RemoveUpFlags(kUpSchemes);
    logger.EndLogger();
}

// A count of 0xFFFF keeps the master's list and changes only the selection. Any other count
// replaces the list, and a null array is accepted only with a count of 0.
int esDocument::ResetColorScheme(WORD s, int scope, const WORD* indexes, WORD count)
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    esStyleSheet* sheet = GetStyleSheet();
    if (!master || !sheet || (count != 0xFFFF && count && !indexes)) return 0;
    esUndoLogger logger(this, kCmdSchemes, 1, 0);
    if (!logger.IsOpen()) return 0;
    esUndo* undo = esObject::GetUndo();
    if (count != 0xFFFF)
    {
        master->ResetColorSchemes(indexes, count);
        list->RemoveUpFlags(kUpSchemes);
    }
    // Scope 0 selects s on the active master, scope 1 on each master of the manager; any other
    // value leaves the selections alone. Even in scope 1 only the active master had its list
    // replaced above.
    if (scope == 0)
        master->SetColorScheme(s, undo);
    else if (scope == 1)
        if (esMstPgManager* manager = list->GetMPageManager())
            for (int k = 0; k < manager->GetCount(); k++)
                if (esMstPage* each = manager->GetMstPage(manager->GetAt((UINT)k)))
                {
                    each->SetColorScheme(s, undo);
                    each->SetModifiedFlags(0);
                }
    master->SetModifiedFlags(0);
    // The scheme is activated and the views' flags are dropped only after the step has closed with
    // a result; otherwise the caller gets 0 and neither happens.
    if (!logger.EndLogger()) return 0;
    if (const esColorScheme* active = master->GetCurColorSchemeObj(sheet)) active->OnActive();
    list->RemoveUpFlags(kUpSchemeViews);
    return 1;
}
