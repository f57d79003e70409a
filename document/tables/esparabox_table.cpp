// A copied table pasted into a box of paragraphs: it becomes a table in the text, anchored on a
// line of its own at the caret.
#include <memory>

#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esparabox.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

int esParaBox::PastDataForTable(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int)
{
    ar.ReadWord();
    esTextLine* line = caret ? caret->Owner() : nullptr;
    if (!line || line->GetParent() != this) return 0;
    // The table is read before the text changes: a damaged block leaves the box as it was.
    auto anchor = std::make_unique<esTableAnchor>();
    auto* table = new esDataTable();
    anchor->AdoptTable(table);
    table->CreateFormArchive(ar, sheet);
    if (!table->GetFirstCell()) table->CreateItem(0x10001, sheet, 8000);
    table->SetModifiedFlags(0);

    esUndo* undo = esObject::GetUndo();
    const int pos = caret->Pos();
    esTextLine* target = nullptr;
    if (pos == 0)
    {
        target = line->BreakAtFirst(0, undo);
        if (!target) return 0;
        if (!target->AddChrObj(anchor.get(), 0, undo)) return 0;
        caret->Reset(line, 0, ES_TRIM_NORMAL);
    }
    else
    {
        target = line->BreakAt(pos, 0, undo);
        if (target && target->length() > 0) target = target->BreakAtFirst(0, undo);
        if (!target || !target->AddChrObj(anchor.get(), 0, undo)) return 0;
        caret->Reset(line, line->length(), ES_TRIM_NORMAL);
    }
    anchor.release();
    target->SetModifiedFlags(0);
    return 1;
}
