#pragma once
// The note table (esNoteTable, type 144): the notes of one page table. While the page table is
// laid out, every note reference its text meets hands over its note box; the table lists the
// boxes in that order (which is page order) and numbers them 1, 2, 3 ... from their place in the
// list, so numbers restart in every page table. Through the table the edit controller reaches
// the notes as one owner (owner type 144): the boxes in list order, each box's lines in turn.
//
// The page table embeds its note table and is its parent. The boxes are borrowed: each belongs
// to its note reference and leaves the list when it is destroyed; the table forgets the boxes
// still listed when it goes.
#include <windows.h>
#include <functional>
#include "document/text/estextobj.h"

class esNoteBox;
class esTopTable;

// The type code of the note table.
const WORD ES_TYPE_NOTETABLE = 144;

class esNoteTable : public esTextObj
{
public:
    // The parent is the page table that embeds it (borrowed; null for a table of its own).
    explicit esNoteTable(esObject* parent = nullptr);
    ~esNoteTable() override;
    // Boxes link back to their table: a copy would list boxes that do not know it.
    esNoteTable(const esNoteTable&) = delete;
    esNoteTable& operator=(const esNoteTable&) = delete;
    ES_TEXT_IDENTITY(esNoteTable)

    // The start of the page table's layout: every listed box forgets its place, number and
    // links, the list empties and the page count becomes 0.
    void ResetForLayout();
    // Lists a box after the last one: its index is the last box's index + 1 (0 for the first)
    // and this table becomes its parent. A box listed elsewhere leaves that list first.
    void AppendBox(esNoteBox* box);
    // The end of the layout: the page count (local page of the last box's last column + 1; 0
    // without boxes) with the page height stored.
    int CloseLayout(int pageHeight);

    esNoteBox* GetFirstBox() const { return m_pFirstBox; }
    esNoteBox* GetLastBox() const { return m_pLastBox; }
    int IsEmpty() const { return m_pFirstBox ? 0 : 1; }
    UINT GetBoxCount() const;
    // Local pages that hold notes, and the height of one local page, from the last layout.
    int GetPageCount() const { return m_nPageCount; }
    int GetPageHeight() const { return m_nPageHeight; }
    // Every line of every box, box by box in list order, the lines inside objects included;
    // 1 as soon as fn answers non-zero, else 0. The second argument is passed on.
    int EnumTextLines(const std::function<int(esTextLine*)>& fn, int flags) const;
    // The page table that embeds the table, or null.
    esTopTable* GetTopTable() const;
    // The note tables of the following / preceding page tables (the first one that exists);
    // null without one or outside a page table.
    esNoteTable* GetNextNoteTable() const;
    esNoteTable* GetPrevNoteTable() const;

private:
    friend class esNoteBox;
    // Borrowed: the list of boxes met in the last layout, linked through the boxes.
    esNoteBox* m_pFirstBox;
    esNoteBox* m_pLastBox;
    int m_nPageCount;
    int m_nPageHeight;
};
