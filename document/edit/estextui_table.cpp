// Tables the controller puts into text and the cell edits it applies to the selection.
#include <windows.h>
#include "document/core/esundo.h"
#include "document/tables/escellsel.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

namespace
{
// The caret's line is not a paragraph: no table can go there.
const DWORD kErrorNotInParagraph = 2584;
const WORD kTypeTableAnchor = 80;
}  // namespace

int esTextUI::InsertDataTable(DWORD code)
{
    SetLastError(0);
    esTextLine* line = caret().Owner();
    if (!IsAbleToInput(1) || !line) return 0;
    if (line->type() == 3)
    {
        SetLastError(kErrorNotInParagraph);
        return 0;
    }
    if (!line->isKindOf(esPara::ID())) return 0;
    esPara* para = static_cast<esPara*>(line);
    const int pos = caret().Pos();
    int width = para->GetUsebleWidth(pos, m_pSheet);

    esObject* made = para->CreateObject(kTypeTableAnchor);
    esTableAnchor* anchor = made && made->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(made) : nullptr;
    if (!anchor)
    {
        delete made;
        return 0;
    }
    auto* table = new esDataTable();
    anchor->AdoptTable(table);
    width -= table->m_wLineWidth;

    // A table takes no bullet: the paragraph moves to a copy of its style without one.
    if (const esParaStyle* own = m_pSheet ? para->GetStyle(m_pSheet) : nullptr; own && own->m_wBullet && own->m_wBullet != 0xFFFF)
    {
        esParaStyle* plain = own->Clone();
        plain->m_wBullet = 0;
        para->ApplyStyleClone(m_pSheet, plain, m_pUndo);
    }
    table->CreateItem(code, m_pSheet, width);

    // The table gets an empty paragraph of its own between the text before and after the caret.
    esTextLine* target = para;
    if (para->length() > 0)
    {
        esCaret copy(caret());
        target = BreakAtCaret(copy, 0, m_pUndo);
        if (target && target->length() > 0)
        {
            target = target->BreakAtFirst(0, m_pUndo);
        }
    }
    if (!target || !target->AddChrObj(anchor, 0, m_pUndo))
    {
        // A refused anchor stays ours; its table goes with it.
        delete anchor;
        return 0;
    }
    CancelSel(table->begin());
    target->SetModifiedFlags(0);
    return 1;
}

int esTextUI::MergeCells()
{
    if (GetSelState() != 2 || (GetSelFlags() & 0xF000) != 0x4000) return 0;
    esCellSheet* sheet = m_pSheet ? &m_pSheet->m_cellSheet : nullptr;
    esCell* last = nullptr;
    int merged = 0;
    for (esSelItem* item = m_selector.first(); item; item = item->next())
    {
        if (!item->isKindOf(esSelCell::ID())) continue;
        const eCellRange range = esRangeOf(static_cast<esSelCell*>(item));
        esTable* table = range.GetTable();
        if (!table) continue;
        if (esCell* cell = table->MergeCells(range, sheet))
        {
            last = cell;
            merged++;
        }
    }
    if (!merged) return 0;
    CancelSel(last->begin());
    return 1;
}
