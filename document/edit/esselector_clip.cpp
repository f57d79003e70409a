// The selection's clipboard record: which copy mode the selection has, and the record itself
// (mode, sheet version, the styles the selection uses, then a text, table or stream body).
#include "document/edit/esselector.h"
#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/tables/escellsel.h"
#include "document/edit/escrosspagesel.h"
#include "document/edit/estextsel.h"
#include "document/edit/estextui.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"

namespace
{
// Turns the selection into one clipboard block. esTextUI::GetSelData opens the style sheet's
// serialising, lets the selector write into shared memory and hands the block out. GetCopyMode
// picks mode 5, 21 or 37, and each mode has its own writer. The writers share the header from
// on_write_data and return their mode, or 0 on failure; a 0 makes esTextUI return null, whatever
// was already written.
const WORD kClipCellBoxType = 262;
const int kClipFreeWidth = 64000;

} // namespace

// Answers 5 for text, 21 for table cells, 37 for a stream and 0 for nothing to copy. The order of
// the tests matters: several items are text whatever their kind, and table-select mode is asked
// before the line kind, so a single line item in that mode copies as a table.
BYTE esSelector::GetCopyMode() const
{
    if (!m_pFirst) return 0;
    if (m_pFirst != m_pLast) return 5;
    if (m_pFirst->isKindOf(esSelCell::ID()))
    {
        esObject* owner = m_pFirst->GetOwner();
        if (owner && owner->isKindOf(esTopTable::ID()))
        {
            esTable* table = static_cast<esTable*>(owner);
            int col1 = 0, col2 = 0, row1 = 0, row2 = 0;
            m_pFirst->GetCellRange(table, col1, col2, row1, row2);
            // Cells over the full width of a top table go as a stream. col2 is one past the last
            // column: with 3 columns, 0 to 3 gives 37, while 0 to 2 falls through to 21.
            if (table->GetColCount() == 1 || (col1 == 0 && col2 == table->GetColCount())) return 37;
        }
        return 21;
    }
    if (IsTableSelectMode()) return 21;
    if (m_pFirst->isKindOf(esSelCross::ID())) return 37;
    if (m_pFirst->isKindOf(esSelLine::ID())) return 5;
    return 0;
}

int esSelector::ColloctStyles(esStyleSheet* sheet)
{
    if (!sheet) return 0;
    if (m_pFirst)
    {
        for (esSelItem* item = m_pFirst; item; item = item->m_pNext) item->ColloctStyles(sheet);
        return 1;
    }
    esTextLine* line = m_caret.Owner();
    if (!line) return 0;
    const int at = m_caret.Pos();
    // The font before the caret counts, so caret 3 reads index 2; at position 0 or beyond the
    // line's length the line's own font is used.
    sheet->CollectStyles(at > 0 && at <= line->length() ? line->GetFontAt(at - 1) : line->m_wFont, 1);
    return 1;
}

int esSelector::on_write_data(BYTE mode, esTextUI* controller, zArchive& ar)
{
    if (!m_pFirst || !controller) return 0;
    esStyleSheet* sheet = controller->GetSheet();
    if (!sheet) return 0;
    // Collecting comes before Serialize, so that the selection's styles are known when the sheet
    // is written.
    ColloctStyles(sheet);
    ar.WriteByte(mode);
    ar.WriteDWord(sheet->version());
    sheet->Serialize(ar, 0x10FFFF);
    return 1;
}

BYTE esSelector::WriteDataForText(esTextUI* controller, zArchive& ar)
{
    if (!on_write_data(5, controller, ar)) return 0;
    // The block ranges: in table-select mode every cell of the table as a whole box, else each
    // item's text ranges.
    std::vector<eRange> ranges;
    if (esDataTable* table = IsTableSelectMode())
    {
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext) ranges.emplace_back(static_cast<esLineBox*>(cell));
    }
    else
    {
        for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
            item->EnumTextLines([&](UINT, esLineBox*, const eRange& range) {
                ranges.push_back(range);
                return 0;
            });
    }
    // The line count stands before the lines in the record, so it has to be summed over all ranges
    // first. A total of 0 fails the copy although the header is already out.
    DWORD lines = 0;
    for (const eRange& range : ranges) lines += (DWORD)range.GetLineCount();
    if (lines == 0) return 0;
    esObject* owner = controller->GetOwner();
    ar.WriteWord(owner && owner->isKindOf(esLineBox::ID()) ? owner->type() : kClipCellBoxType);
    int width = kClipFreeWidth;
    esObject* box = m_caret.Owner() ? m_caret.Owner()->GetParent() : nullptr;
    if (box && box->isKindOf(esParaBox::ID())) width = static_cast<esParaBox*>(box)->GetBoxWidth();
    else if (box && box->isKindOf(esEquBox::ID())) width = static_cast<esEquBox*>(box)->m_nWidth;
    ar.WriteInt32(width);
    ar.WriteDWord(lines);
    // Items need not be linked in document order, so the ranges are sorted by their start; ranges
    // with equal starts keep their item order.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const eRange& a, const eRange& b) { return ePos::Compre(a.pos1(), b.pos1()) < 0; });
    for (const eRange& range : ranges) range.StremLines(ar, controller->GetSheet());
    return 5;
}

BYTE esSelector::WriteDataForTable(esTextUI* controller, zArchive& ar)
{
    // A block of cells writes its table's data of the block; table-select mode the whole table.
    esSelCell* block = m_pFirst && m_pFirst->isKindOf(esSelCell::ID()) ? static_cast<esSelCell*>(m_pFirst) : nullptr;
    esObject* owner = block ? block->GetOwner() : nullptr;
    esTable* table = owner && owner->isKindOf(esTable::ID()) ? static_cast<esTable*>(owner) : nullptr;
    if (!block) table = IsTableSelectMode();
    // The table is settled before the header, so a selection without one leaves the archive
    // untouched.
    if (!table) return 0;
    if (!on_write_data(21, controller, ar)) return 0;
    table->GetSelData(block, controller->GetSheet(), ar);
    return 21;
}

BYTE esSelector::WriteDataForStream(esTextUI* controller, zArchive& ar)
{
    if (!on_write_data(37, controller, ar)) return 0;
    // m_pFirst can be used without a test here, because on_write_data has already failed on an
    // empty selection.
    if (!m_pFirst->StreamData(ar, controller->GetSheet())) return 0;
    ar.WriteWord(0);
    return 37;
}

BYTE esSelector::GetSelData(esTextUI* controller, zArchive& ar)
{
    switch (GetCopyMode())
    {
    case 5:
        return WriteDataForText(controller, ar);
    case 21:
        return WriteDataForTable(controller, ar);
    case 37:
        return WriteDataForStream(controller, ar);
    default:
        return 0;
    }
}

void* esTextUI::GetSelData()
{
    if (IsModified()) UpdateSelInfo(1, 1);
    // These exits come before BeginSerilize, so neither of them leaves it without its EndSerilize.
    if (!m_selector.GetCopyMode() || !m_pSheet) return nullptr;
    if (!m_pSheet->BeginSerilize(1, esStyleSheet::kCurrentVersion)) return nullptr;
    zSharedMemory memory(256);
    BYTE mode = 0;
    try
    {
        zArchive ar(&memory, 0);
        mode = m_selector.GetSelData(this, ar);
        ar.Close();
    }
    catch (int)
    {
        // An int thrown while writing counts as a failed copy: the mode is cleared, EndSerilize
        // still runs and the partial block is not handed out.
        mode = 0;
    }
    m_pSheet->EndSerilize();
    return mode ? memory.Detach() : nullptr;
}
