// A table on the clipboard: the table data of a block of cells (or of the whole table), and the
// pastes of text, table and stream data into a selection of cells or at a caret in a cell.
// Clipboard data is outside input: counts are bounded by the bytes left, a short payload raises
// the memory exception, and payloads that hold nothing to paste change nothing.
#include <memory>
#include <set>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/tables/escellsel.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

namespace
{
// Paragraph records in text data carry their type code from this version on.
const DWORD kParaTypeVersion = 0x02000634;
// Record kinds of the stream data.
const WORD kStreamEnd = 0;
const WORD kStreamPara = 4;
const WORD kStreamPageCell = ES_BOX_CELLEX;
const WORD kStreamPageMarker = ES_TYPE_TOP_TABLE;
// The fixed part of a cell record: seven words and the line count.
const LONG kCellRecordHead = 7 * 2 + 4;

WORD PeekWord(zArchive& ar)
{
    const LONG at = ar.GetPosition();
    const WORD word = ar.ReadWord();
    ar.Seek(at, 0);
    return word;
}

// The head of table data after its first word: the copied area's first column and row, its
// size, and the count of cell records; the column and row positions it holds are skipped.
struct TableDataHead
{
    WORD c0, r0, nc, nr;
    DWORD records;
};

TableDataHead ReadTableDataHead(zArchive& ar)
{
    TableDataHead head;
    ar.ReadWord();
    ar.ReadDWord();
    head.c0 = ar.ReadWord();
    head.r0 = ar.ReadWord();
    head.nc = ar.ReadWord();
    head.nr = ar.ReadWord();
    head.records = ar.ReadDWord();
    const LONG positions = ((LONG)head.nc + head.nr) * 4 + 8;
    if (positions > esArchiveBytesLeft(ar)) zApiThrowMemoryException();
    ar.Seek(ar.GetPosition() + positions, 0);
    if ((LONG)head.records > esArchiveBytesLeft(ar) / kCellRecordHead) zApiThrowMemoryException();
    return head;
}

// A paragraph of text or stream data: its text and style; the style's insertion flags.
std::unique_ptr<esPara> ReadPara(zArchive& ar, esStyleSheet* sheet, BYTE& flags)
{
    auto para = std::make_unique<esPara>();
    para->ReadText(ar, sheet);
    flags = para->ReadStyle(ar, sheet);
    return para;
}

// The selected cells of the item from its first to its last along the table's list; empty
// when either end is not a cell of the table.
std::vector<esCell*> SelectedSpan(const esTable* table, esSelCell* sel)
{
    std::vector<esCell*> cells;
    esCell* first = sel ? sel->GetFirstCell() : nullptr;
    esCell* last = sel ? sel->GetLastCell() : nullptr;
    if (!first || !last || first->GetParent() != table || last->GetParent() != table) return cells;
    for (esCell* cell = first; cell; cell = cell->m_pNext)
    {
        cells.push_back(cell);
        if (cell == last) break;
    }
    return cells;
}

} // namespace

void esTable::GetSelData(esSelCell* sel, esStyleSheet* sheet, zArchive& ar)
{
    int c0 = 0, c1 = m_wCols, r0 = 0, r1 = m_wRows;
    DWORD records = 0;
    if (sel)
    {
        if (sel->GetOwner() != this || !sel->GetCellRange(this, c0, c1, r0, r1)) return;
        sel->EnumBoxs([&](esDocPage*, esLineBox*, eRange*) {
            ++records;
            return 0;
        });
    }
    else
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) ++records;
    EnsureGrid();
    ar.WriteWord(type());
    ar.WriteWord(m_wCellSpacing);
    ar.WriteDWord(m_crBack);
    ar.WriteWord((WORD)c0);
    ar.WriteWord((WORD)r0);
    ar.WriteWord((WORD)(c1 - c0));
    ar.WriteWord((WORD)(r1 - r0));
    ar.WriteDWord(records);
    for (int i = c0; i <= c1; ++i) ar.WriteInt32(GetColPos(i));
    for (int i = r0; i <= r1; ++i) ar.WriteInt32(GetRowPos(i));
    if (!sel)
    {
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) cell->Store(ar, sheet, eRange(cell));
        return;
    }
    sel->EnumBoxs([&](esDocPage*, esLineBox* box, eRange* range) {
        if (box && box->isKindOf(esCell::ID()))
        {
            const esCell* cell = static_cast<const esCell*>(box);
            cell->Store(ar, sheet, range ? *range : eRange(box));
        }
        return 0;
    });
}

int esTable::PastTextDataToCells(esSelCell* sel, zArchive& ar, esStyleSheet* sheet, int mode)
{
    const std::vector<esCell*> cells = SelectedSpan(this, sel);
    if (cells.empty()) return 0;
    const WORD ownerType = ar.ReadWord();
    ar.ReadInt32();
    const DWORD total = ar.ReadDWord();
    // Nothing to deal out: nothing changes.
    if (!total) return 1;
    const WORD defaultType = (ownerType & 0xFF) == 5 ? 3 : 4;
    const bool typed = esStyleSheet::version(sheet) >= kParaTypeVersion;
    const LONG start = ar.GetPosition();
    DWORD left = total;
    for (esCell* cell : cells)
    {
        esCaret caret;
        if (!cell->RemoveSel(sheet, sel, &caret)) continue;
        const WORD paraType = typed ? ar.ReadWord() : defaultType;
        (void)paraType;
        BYTE flags = 0;
        std::unique_ptr<esPara> para = ReadPara(ar, sheet, flags);
        if (!cell->GetFirst())
            cell->Append(para.release());
        else if (caret.Owner())
        {
            esInsertRun run;
            cell->InsertEx(sheet, para.release(), &caret, (WORD)(flags | 0x30), mode, run);
        }
        cell->SetModifiedFlags(0);
        // The paragraphs are dealt out one per cell, again from the first when they run out.
        if (--left == 0)
        {
            ar.Seek(start, 0);
            left = total;
        }
    }
    SetModifiedFlags(0);
    return 1;
}

namespace
{
struct RowGroup
{
    LONG at;
    DWORD count;
};
} // namespace

int esTable::PastTableDataToCells(esSelCell* sel, zArchive& ar, esStyleSheet* sheet, int mode)
{
    const std::vector<esCell*> cells = SelectedSpan(this, sel);
    if (cells.empty()) return 0;
    ar.ReadWord();
    const DWORD records = ReadTableDataHead(ar).records;
    // The records grouped into the source's rows by runs of equal first rows.
    std::vector<RowGroup> groups;
    {
        WORD lastRow = 0;
        for (DWORD i = 0; i < records; ++i)
        {
            const LONG at = ar.GetPosition();
            const WORD row = PeekWord(ar);
            esCell scratch;
            scratch.LoadFromData(ar, sheet, 0, 0, mode);
            if (groups.empty() || row != lastRow)
                groups.push_back(RowGroup{at, 0});
            ++groups.back().count;
            lastRow = row;
        }
    }
    if (groups.empty()) return 1;
    // The source rows repeat down the target rows, and a row's cells along a target row.
    size_t group = groups.size() - 1;
    DWORD within = 0;
    int targetRow = -1;
    for (esCell* cell : cells)
    {
        esCaret caret;
        if (!cell->RemoveSel(sheet, sel, &caret)) continue;
        if (cell->m_wRow0 != targetRow)
        {
            targetRow = cell->m_wRow0;
            group = (group + 1) % groups.size();
            within = 0;
            ar.Seek(groups[group].at, 0);
        }
        else if (within >= groups[group].count)
        {
            within = 0;
            ar.Seek(groups[group].at, 0);
        }
        if (!cell->GetFirst())
            cell->LoadFromData(ar, sheet, 0, 0, mode);
        else
        {
            esCell scratch;
            const BYTE read = scratch.LoadFromData(ar, sheet, 0, 0, mode);
            if (caret.Owner())
            {
                bool first = true;
                esInsertRun run;
                while (esTextLine* line = scratch.GetFirst())
                {
                    WORD flags = 0;
                    if (first) flags |= (WORD)((read & 1) | 0x10);
                    if (!line->m_pNext) flags |= (WORD)((read & 2) | 0x20);
                    first = false;
                    scratch.DetachLines(line, line);
                    cell->InsertEx(sheet, line, &caret, flags, mode, run);
                }
            }
        }
        ++within;
        cell->SetModifiedFlags(0);
    }
    SetModifiedFlags(0);
    return 1;
}

void esTable::PastStremDataToCells(esSelCell* sel, zArchive& ar, esStyleSheet* sheet, int mode)
{
    if (!sel || sel->GetOwner() != this) return;
    const LONG start = ar.GetPosition();
    std::vector<esCell*> targets;
    bool ended = false;
    sel->EnumBoxs([&](esDocPage*, esLineBox* box, eRange*) {
        if (ended || !box || !box->isKindOf(esCell::ID()))
        {
            ended = true;
            return 0;
        }
        targets.push_back(static_cast<esCell*>(box));
        return 0;
    });
    size_t next = 0;
    // A pass over the data that fills no cell would be dealt out for ever: it ends the paste.
    bool filled = false;
    while (next < targets.size())
    {
        const WORD kind = ar.ReadWord();
        if (kind == kStreamEnd)
        {
            if (!filled) return;
            filled = false;
            ar.Seek(start, 0);
            continue;
        }
        if (kind == kStreamPageCell)
        {
            // The source cell's properties are read over, not applied.
            esCellEx scratch;
            scratch.SerializeProperty(ar, sheet);
            esCell* target = targets[next++];
            esCaret caret;
            target->RemoveSel(sheet, sel, &caret);
            bool first = true;
            esInsertRun run;
            while (PeekWord(ar) == kStreamPara)
            {
                ar.ReadWord();
                BYTE style = 0;
                std::unique_ptr<esPara> para = ReadPara(ar, sheet, style);
                WORD flags = style;
                if (first) flags |= 0x10;
                if (PeekWord(ar) != kStreamPara) flags |= 0x20;
                first = false;
                if (caret.Owner())
                    target->InsertEx(sheet, para.release(), &caret, flags, mode, run);
                else
                    target->Append(para.release());
            }
            target->SetModifiedFlags(0);
            filled = true;
            continue;
        }
        if (kind >= 0x2001 && kind <= 0x200F)
        {
            std::unique_ptr<esDocPage> page(esPageList::CreatePage(kind));
            if (!page) return;
            page->Serialize(ar, sheet, 0);
            esTopTable* source =
                page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page.get())->GetTopTable() : nullptr;
            for (esCell* from = source ? source->GetFirstCell() : nullptr; from && next < targets.size();
                 from = from->m_pNext)
            {
                esCell* target = targets[next++];
                esCaret caret;
                target->RemoveSel(sheet, sel, &caret);
                if (caret.Owner())
                {
                    bool first = true;
                    esInsertRun run;
                    while (esTextLine* line = from->GetFirst())
                    {
                        WORD flags = first ? 0x10 : 0;
                        if (!line->m_pNext) flags |= 0x20;
                        first = false;
                        from->DetachLines(line, line);
                        target->InsertEx(sheet, line, &caret, flags, mode, run);
                    }
                }
                else
                {
                    while (esTextLine* line = from->GetFirst())
                    {
                        from->DetachLines(line, line);
                        target->Append(line);
                    }
                    if (esTextLine* last = target->GetLast()) caret = ePos(last, last->length(), ES_TRIM_NORMAL);
                }
                target->SetModifiedFlags(0);
                filled = true;
            }
            continue;
        }
        // Page-table markers and kinds this reader does not know are passed over.
    }
}

void esTable::PastDataForTable(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int mode)
{
    ar.ReadWord();
    esTextLine* line = caret ? caret->Owner() : nullptr;
    esObject* box = line ? line->GetParent() : nullptr;
    if (!box || !box->isKindOf(esCell::ID()) || box->GetParent() != this) return;
    esCell* at = static_cast<esCell*>(box);
    // The copied area: its size and the cells placed relative to its first column and row.
    const TableDataHead head = ReadTableDataHead(ar);
    const WORD srcC0 = head.c0, srcR0 = head.r0, nc = head.nc, nr = head.nr;
    const DWORD records = head.records;
    std::vector<std::unique_ptr<esCell>> copied;
    for (DWORD i = 0; i < records; ++i)
    {
        auto cell = std::make_unique<esCell>();
        // The record's place and style: the style is renumbered through the sheet when there
        // is one, else only the place is taken.
        if (sheet)
            cell->LoadFromData(ar, sheet, 0, 1, mode);
        else
        {
            const LONG from = ar.GetPosition();
            cell->m_wRow0 = ar.ReadWord();
            cell->m_wRow1 = ar.ReadWord();
            cell->m_wCol0 = ar.ReadWord();
            cell->m_wCol1 = ar.ReadWord();
            ar.Seek(from, 0);
            const WORD r0 = cell->m_wRow0, r1 = cell->m_wRow1, c0 = cell->m_wCol0, c1 = cell->m_wCol1;
            cell->LoadFromData(ar, sheet, 0, 0, mode);
            cell->m_wRow0 = r0;
            cell->m_wRow1 = r1;
            cell->m_wCol0 = c0;
            cell->m_wCol1 = c1;
        }
        copied.push_back(std::move(cell));
    }
    if (copied.empty()) return;
    const int c0 = at->m_wCol0, r0 = at->m_wRow0;
    int c1 = c0 + nc, r1 = r0 + nr;
    if (type() == ES_TYPE_DATA_TABLE)
    {
        if (c1 > m_wCols) AppendCols((WORD)(c1 - m_wCols));
        if (r1 > m_wRows) AppendRows((WORD)(r1 - m_wRows));
    }
    c1 = std::min<int>(c1, m_wCols);
    r1 = std::min<int>(r1, m_wRows);
    EnsureGrid();
    // Every cell the area meets is cleared once, at its first position inside the area.
    std::set<esCell*> cleared;
    for (int i = r0; i < r1; ++i)
        for (int j = c0; j < c1; ++j)
        {
            esCell* cell = GetGUCell(j, i);
            if (!cell || !((cell->m_wCol0 == j || j == c0) && (cell->m_wRow0 == i || i == r0))) continue;
            cell->Clear(1);
            cell->SetModifiedFlags(0);
            cleared.insert(cell);
        }
    for (auto& from : copied)
    {
        const int row = r0 + (int)from->m_wRow0 - srcR0;
        const int col = c0 + (int)from->m_wCol0 - srcC0;
        if (row < r0 || row >= r1 || col < c0 || col >= c1) continue;
        esCell* target = GetGUCell(col, row);
        if (!target) continue;
        if (cleared.erase(target)) target->RemoveAllItems();
        while (esTextLine* l = from->GetFirst())
        {
            from->DetachLines(l, l);
            target->Append(l);
        }
    }
    if (esTextLine* first = at->GetFirst()) *caret = ePos(first, 0, ES_TRIM_NORMAL);
    SetModifiedFlags(0);
}
