// Pasting selection stream data into a stream page's body: paragraphs go in at the caret, block
// breaks open new blocks below the caret's block, a page record splits the section at the caret
// and stands between its halves, as does the marker of a selection's last page, alone. The stream is outside data: it is read whole before anything
// changes, so that damaged data raises with the document as it was.
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esparabox.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"

namespace
{
// One record of the stream as read; owned until it joins the document.
struct StreamRecord
{
    WORD code = 0;
    std::unique_ptr<esPara> para;
    BYTE flags = 0;
    std::unique_ptr<esCellEx> cell;
    std::unique_ptr<esDocPage> page;
};

void ReadStreamRecords(zArchive& ar, esStyleSheet* sheet, std::vector<StreamRecord>& out)
{
    for (WORD code = ar.ReadWord(); code != 0; code = ar.ReadWord())
    {
        StreamRecord rec;
        rec.code = code;
        if (code == ES_PASTE_PARA)
        {
            rec.para.reset(new esPara());
            rec.para->ReadText(ar, sheet);
            rec.flags = rec.para->ReadStyle(ar, sheet);
        }
        else if (code == ES_BOX_CELLEX)
        {
            rec.cell.reset(new esCellEx());
            rec.cell->SerializeProperty(ar, sheet);
        }
        else if (code == ES_TYPE_TOP_TABLE)
        {
            // A selection over pages marks where its last page's part begins: a section break
            // with no body.
        }
        else
        {
            // A record of no known kind carries no length to pass it over by: damaged data.
            rec.page.reset(code >= 0x2001 && code <= 0x200F ? esPageList::CreatePage(code) : nullptr);
            if (!rec.page) zApiThrowMemoryException();
            rec.page->Serialize(ar, sheet, 0);
        }
        out.push_back(std::move(rec));
    }
}

// The blocks take rows first.. in reading order over all columns, each but the last its recorded
// height, and are linked after `after` (null: at the front), each recorded as added. A block
// without text gets an empty paragraph, but for `filled`, which the tail is moved into.
void PlaceStreamBlocks(esTopTable* table, std::vector<std::unique_ptr<esCellEx>>& blocks, int first, esCell* after,
                 const esCellEx* filled)
{
    const WORD cols = table->GetColCount() ? table->GetColCount() : 1;
    for (size_t k = 0; k < blocks.size(); k++)
    {
        esCellEx* block = blocks[k].get();
        const WORD height = block->m_wRow0;
        block->m_wCol0 = 0;
        block->m_wCol1 = cols;
        block->m_wRow0 = (WORD)(first + (int)k);
        block->m_wRow1 = (WORD)(first + (int)k + 1);
        if (!block->GetFirst() && block != filled) block->Append(new esPara());
        if (k + 1 < blocks.size()) table->SetRowSave(first + (int)k, height);
        table->Insert(blocks[k].release(), after, 1);
        after = block;
        block->SetUnAddInfo();
    }
}
} // namespace

int esTopTable::PastDataForStrem(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int)
{
    esTextLine* owner = caret ? caret->Owner() : nullptr;
    esObject* parent = owner ? owner->GetParent() : nullptr;
    if (!owner || !owner->isKindOf(esPara::ID()) || !parent || !parent->isKindOf(esCellEx::ID()) ||
        parent->GetParent() != this)
        return 0;
    auto* cell = static_cast<esCellEx*>(parent);
    if (cell->m_wCol0 != 0 && cell->m_wCol1 != m_wCols) return 0;

    std::vector<StreamRecord> records;
    ReadStreamRecords(ar, sheet ? sheet : m_pSheet, records);

    esUndo* undo = esObject::GetUndo();
    auto* para = static_cast<esPara*>(owner);
    const int index = caret->Pos();
    const WORD style0 = cell->m_wStyle;
    esTextLine* tail = nullptr;
    esTextLine* inserted = nullptr;
    esTopTable* section = nullptr;
    bool firstPara = true, firstCell = true;
    WORD height0 = 0;
    BYTE lastFlags = 0;
    std::vector<std::unique_ptr<esCellEx>> mine, theirs;
    for (StreamRecord& rec : records)
    {
        if (rec.code == ES_PASTE_PARA)
        {
            lastFlags = rec.flags;
            if (!mine.empty() || !theirs.empty())
            {
                // Into the block read last; the block's addition records its text.
                esCellEx* last = !theirs.empty() ? theirs.back().get() : mine.back().get();
                last->Append(rec.para.release());
            }
            else if (firstPara && !section)
            {
                // The first paragraph's text goes in at the caret; the rest of the caret's
                // paragraph is the tail.
                firstPara = false;
                tail = para->BreakAt(index, 0, undo);
                esPara* read = rec.para.release();
                cell->Insert(read, para, 1);
                read->SetUnAddInfo();
                read->LinkToBackLine(sheet, nullptr);
                inserted = para;
            }
            else
            {
                esPara* read = rec.para.release();
                cell->Insert(read, inserted ? inserted : para, 1);
                read->SetUnAddInfo();
                inserted = read;
                firstPara = false;
            }
        }
        else if (rec.code == ES_BOX_CELLEX)
        {
            if (firstCell)
            {
                firstCell = false;
                if (rec.cell->m_wStyle != cell->m_wStyle)
                {
                    if (undo) undo->Rec_UShort(cell, ES_UNDO_CELL_STYLE, cell->m_wStyle);
                    cell->m_wStyle = rec.cell->m_wStyle;
                }
                height0 = rec.cell->m_wRow0;
            }
            else
                (section ? theirs : mine).push_back(std::move(rec.cell));
        }
        else
        {
            if (!section)
            {
                esCaret at(tail ? ePos(tail, 0, ES_TRIM_NORMAL) : ePos(para, index, ES_TRIM_NORMAL));
                section = SeparatePageSection(&at, 0);
                if (!section) return 0;
                tail = section->GetFirstCell() ? section->GetFirstCell()->GetFirst() : nullptr;
            }
            if (!rec.page) continue;
            esDocPage* before = section->GetOwnPage();
            esPageList* list = get_ppl();
            if (!before || !list) return 0;
            esDocPage* page = rec.page.release();
            list->Insert(page, before, 0);
            page->Register();
            page->SetModifiedFlags(0);
            page->SetUnAddInfo();
        }
    }

    // Blocks after the section break stand before the block that opened the new section.
    esCell* opened = section ? section->GetFirstCell() : nullptr;
    esCellEx* lastBlock = !theirs.empty() && section ? theirs.back().get() : !mine.empty() ? mine.back().get() : nullptr;
    // Block breaks with nothing before them: the text after the caret is the tail.
    if (!tail && lastBlock) tail = para->BreakAt(index, 0, undo);
    const esCellEx* filled = tail && tail->isKindOf(esPara::ID()) ? lastBlock : nullptr;
    if (!theirs.empty() && section)
    {
        const int n = (int)theirs.size();
        if (n > 1)
        {
            section->OffsetRows(0, n - 1, undo);
            section->InsertRowSaves(0, n - 1, undo);
        }
        PlaceStreamBlocks(section, theirs, 0, nullptr, filled);
    }
    if (!mine.empty())
    {
        const int n = (int)mine.size();
        const int e = cell->m_wRow1;
        OffsetRows(e, n, undo);
        InsertRowSaves(e - 1, n, undo);
        SetRowSave(e - 1, height0);
        PlaceStreamBlocks(this, mine, e, cell, filled);
    }

    if (tail)
    {
        *caret = ePos(tail, 0, ES_TRIM_NORMAL);
        if (filled)
        {
            static_cast<esPara*>(tail)->MoveAfterItemsTo(lastBlock, undo);
            if (lastBlock->m_wStyle != style0)
            {
                if (undo) undo->Rec_UShort(lastBlock, ES_UNDO_CELL_STYLE, lastBlock->m_wStyle);
                lastBlock->m_wStyle = style0;
            }
        }
        if ((lastFlags & 1) && tail->m_pPrev) tail->LinkToBackLine(sheet, caret);
    }
    if (section && opened && opened != section->GetFirstCell() && !opened->GetFirst())
    {
        opened->SetUnDelInfo();
        section->RemoveCell(opened);
    }

    RecordMarker(ES_UNDO_TABLE_FREEGRID);
    ResetGUArray(1);
    if (section)
    {
        section->RecordMarker(ES_UNDO_TABLE_FREEGRID);
        section->ResetGUArray(1);
        section->SetModifiedFlags(0);
    }
    SetModifiedFlags(0);
    return 1;
}
