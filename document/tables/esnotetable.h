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
#include <map>
#include <memory>
#include "base/znocopy.h"
#include "document/layout/espageform.h"
#include "document/text/estextobj.h"

class esCaret;
class esColumn;
class esDrawInfo;
class esRender;
class esNoteBox;
class esNoteTable;
class esTopTable;
class esLineBox;
class esSpider;

// The type code of the note table.
const WORD ES_TYPE_NOTETABLE = 144;

// The notes of one local page: the note columns laid out on it, in the order of the boxes. A
// vertical caret move that leaves a note's column goes on to the notes above or below it on the
// page, then to the neighbouring pages' notes.
class esNoteForm : public esBaseForm
{
public:
    // The table is borrowed: it owns the form.
    esNoteForm(esNoteTable* table, int page, int offset, int pageHeight)
        : esBaseForm(page, offset), m_pTable(table), m_nPageHeight(pageHeight)
    {
    }
    // pt in page coordinates; from is the note column left (its local page is the form's page).
    int CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key) override;
    // 1 when (x, y) (page coordinates) lies in the notes: below a column's top and over it, left
    // of a first column, or right of the last column of a run.
    int HitTestNotes(int x, int y) const;
    // A separator line over each run of columns (two thirds of the column wide, starting left of
    // it by the note style's number indent), each note's first column's number, then the
    // columns, with the page origin at (x, y).
    void Draw(esRender* render, esDrawInfo* info, int x, int y);
    int GetPageHeight() const { return m_nPageHeight; }

private:
    // Borrowed: the table that owns the form.
    esNoteTable* m_pTable;
    int m_nPageHeight;
};

class esNoteTable : public esTextObj
{
public:
    // The parent is the page table that embeds it (borrowed; null for a table of its own).
    explicit esNoteTable(esObject* parent = nullptr);
    ~esNoteTable() override;
    // Boxes link back to their table: a copy would list boxes that do not know it.
    Z_NO_COPY(esNoteTable);
    ES_TEXT_IDENTITY(esNoteTable)

    // The start of the page table's layout: every listed box forgets its place, number and
    // links, the list empties and the page count becomes 0.
    void ResetForLayout();
    // Lists a box after the last one: its index is the last box's index + 1 (0 for the first)
    // and this table becomes its parent. A box listed elsewhere leaves that list first.
    void AppendBox(esNoteBox* box);
    // The end of the layout: the page count (local page of the last box's last column + 1; 0
    // without boxes) with the page height stored, and every note column listed in the form of
    // its local page.
    int CloseLayout(int pageHeight);
    // After the layout: each run of note columns with one column identifier stacks upward from
    // the foot of its local page, the last column of the run at the page height.
    void PlaceNotesAtBottom();
    // The form of a local page; with create a missing one is made. Null outside the pages that
    // hold notes.
    esNoteForm* GetForm(int page, int create);
    // Deletes every form; no page holds notes.
    void RemoveAllForms();
    // Draws the notes of a local page with the page origin at (x, y); 0 when it has none.
    int DrawPage(esRender* render, int page, int x, int y);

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
    // Find and replace through the notes after (before) from, then the next page tables' notes,
    // turning back once at stop (edit/essearch_boxes.cpp).
    int EnumSearch(esSpider* spider, const std::function<int()>& step, const esLineBox* from, const esObject* stop);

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
    // Owned: local page -> its notes, from the last layout.
    std::map<int, std::unique_ptr<esNoteForm>> m_forms;
};
