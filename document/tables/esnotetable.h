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
#include "document/layout/espageform.h"
#include "document/text/estextobj.h"

class esCaret;
class esColumn;
class esNoteBox;
class esNoteTable;
class esTopTable;

// The type code of the note table.
const WORD ES_TYPE_NOTETABLE = 144;

// The form every laid-out note column of a note table answers to: a vertical caret move that
// leaves a note's column goes on to the notes above or below it on the same local page, then to
// the neighbouring pages' notes. It lists no columns itself; it reads them from the table's boxes
// when asked, so a box that goes leaves nothing behind here.
class esNoteForm : public esBaseForm
{
public:
    explicit esNoteForm(esNoteTable* table) : esBaseForm(0, 0), m_pTable(table) {}
    // pt in page coordinates; from is the note column left (its local page is the form's page).
    int CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key) override;

private:
    // Borrowed: the table that embeds the form.
    esNoteTable* m_pTable;
};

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

    // ------------------------------------------------ the caret in the notes
    // The caret at (x, y) (page coordinates) on a local page (-1: any): with boxes and a current layout
    // the caret is first emptied, then the nearest visible note column of that page places it
    // (it stays empty when no note stands on the page). Returns the caret (null for a null
    // caret).
    esCaret* CaretFromPoint(int x, int y, esCaret* caret, int page);
    // An up (38) or down move that continues into the notes of a local page, entering at its
    // bottom (up) or top (down); a page without notes hands it on to the previous or next page
    // table's notes. 1 when the caret was placed.
    int MoveCaretToPage(int x, int y, int page, esCaret* caret, UINT key);
    // The vertical step among the note columns of one local page: the nearest column above (38)
    // or below pt takes the caret; without one the move goes on to the page before or after.
    int MoveCaretVert(zPoint pt, int page, esCaret* caret, UINT key);

private:
    friend class esNoteBox;
    // Borrowed: the list of boxes met in the last layout, linked through the boxes.
    esNoteBox* m_pFirstBox;
    esNoteBox* m_pLastBox;
    int m_nPageCount;
    int m_nPageHeight;
    // Every note column's form after a layout.
    esNoteForm m_form{this};
};
