#pragma once
// The box that holds one note's text (esNoteBox, type 8): a paragraph box owned by its note
// reference (esTmplNote) and laid out under the column that references it. While a page table is
// laid out the box is listed in that table's note table (esNoteTable), which numbers the boxes in
// the order the layout meets them: index is the place in that list, the note number the number
// shown (0 while not yet placed in this layout).
//
// The box owns its columns (the paragraph box's chain, always main columns) and its lines; its
// note and its note table are borrowed. Leaving the note table's list (Detach, or destruction)
// unlinks it there, so the list never points at a dead box.
#include <windows.h>
#include <string>
#include "document/tables/estable.h"
#include "document/text/esminitext.h"

class esLayouter;
class esMainColumn;
class esNoteLayouter;
class esNoteTable;
class esRender;
class esTmplNote;

class esNoteBox : public esParaBox
{
public:
    // The note is borrowed: it owns the box.
    explicit esNoteBox(esTmplNote* note = nullptr);
    // Notes are laid out 40000 wide.
    int GetSpacing() const override { return 40000; }
    // Leaves the note table's list; the columns and lines go with the paragraph box.
    ~esNoteBox() override;
    ES_TEXT_IDENTITY(esNoteBox)

    // A new note's text: one empty paragraph in the sheet's note font.
    void Iniaizlize(esStyleSheet* sheet);
    // Paragraphs: a note's text is made of them.
    esObject* CreateObject(WORD type) const override;
    // Leaves the note table's list (nothing without one).
    void Detach() override;
    // The paragraph box; the box's own type word, which the line box writes when there is no
    // sheet, is read and dropped first in that case (the note that owns the box made it).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // A change of the note's text goes to its note (whose paragraph is laid out again), not up
    // to the note table.
    void SetModifiedFlags(int force) override;
    void EraseModifyFlags(int upward) override;

    // 0: not yet placed in this layout.
    WORD GetNoteNumber() const { return m_wNoteNumber; }
    void SetNoteNumber(WORD number) { m_wNoteNumber = number; }
    // The number as the note shows it beside its text ("3."); empty before the first numbering.
    std::u16string GetNumberLabel() const;
    // The laid-out label.
    const esMiniText& GetLabel() const { return m_label; }
    // The place in the note table's list, 0-based.
    WORD index() const { return m_wIndex; }
    esTmplNote* GetNote() const { return m_pNote; }
    // The neighbours in the note table's list; null at its ends or outside a list.
    esNoteBox* GetNextBox() const { return m_pNextBox; }
    esNoteBox* GetPrevBox() const { return m_pPrevBox; }
    // The note table that lists the box, or null.
    esNoteTable* GetNoteTable() const;
    // Clears the note number, the index, the links and the parent, without touching the
    // neighbours: for a note table that empties its whole list.
    void Reset();
    // Forgets its place, so that the next layout lists, numbers and places it again.
    void ResetNote();
    // The number becomes index + 1; 1 when it changed. The label then shows the new number and,
    // once the box's first row is a paragraph row, is laid out in the number face at the size of
    // that paragraph's default font (the layouter lends its sheet and measuring context).
    int ResetNoteNumber(esLayouter* layouter = nullptr);
    // Draws the label left of the first line, on its baseline (the note style's number indent
    // left of the column); nothing before the box is laid out.
    void DrawNoteNumber(esRender* render, int x, int y);
    // Lays the paragraphs out anew in the note flow's one item: the columns are made again, the
    // note and the box are current afterwards. 1.
    int RecalcLayout(esNoteLayouter* layouter);
    // Merges the columns back into one, rows continuing under the first column's last row; 1
    // when the box can be reused without a new layout (0 without columns or when modified).
    int CheckRelayout();
    // The note box's columns are always main columns.
    esMainColumn* GetFirstColumn() const;
    esMainColumn* GetLastColumn() const;
    // Takes the column over, chained after the last one, with this box as its box.
    void AppendColumn(esMainColumn* column);
    // -1, 0 or 1 comparing the indexes.
    static int Compre(const esNoteBox* a, const esNoteBox* b);
    // The next / previous note box: the neighbour in the list, else the first box of the next (the
    // last box of the previous) text page's note table that lists any; null at the ends.
    esNoteBox* nextEx() const override;
    esNoteBox* backEx() const override;
    // The arrow keys are the paragraph box's: leaving goes through these neighbours, across pages.

private:
    friend class esNoteTable;
    // Borrowed: the neighbours in the note table's list.
    esNoteBox* m_pPrevBox;
    esNoteBox* m_pNextBox;
    WORD m_wIndex;
    WORD m_wNoteNumber;
    // Borrowed: the note that owns the box.
    esTmplNote* m_pNote;
    esMiniText m_label;
};
