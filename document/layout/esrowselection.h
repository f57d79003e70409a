#pragma once
// What the rows of the text ask of the selection while they draw: the ranges of a box being
// drawn, whether a row or an anchored object is selected, and the selected parts of a paragraph
// row drawn over it. The edit controller's selector implements it; the draw info and the render
// carry it, so that the layout does not stand on the controller's folder. The text asks it too for
// the stretch its character count covers.
#include <windows.h>

class ePos;
class esCell;
class esChrObj;
class esEQLine;
class esParaBox;
class esParaRow;
class esRender;
class esSelector;

class esRowSelection
{
public:
    // Draws the selected parts of a paragraph row standing at (x, y); 1 when anything was drawn.
    virtual int DrawParaSelState(esRender* render, int x, int y, esParaRow* row) const = 0;
    // Whether an anchored object in the text (a canvas or table anchor) counts as selected.
    virtual int IsSelectedAnchor(const esChrObj* obj) const = 0;
    // The ranges of a box being drawn, pushed for its rows: 0 nothing of the box selected, 1 a
    // cell of a table in table mode wholly selected, start | 0x20000000 the whole box selected,
    // start | 0x10000000 ranges pushed from list index start.
    virtual UINT OnBeginDrawLines(esParaBox* box) = 0;
    // Pops back to the mark's index; 0 when the list is already shorter.
    virtual int OnEndDrawLines(UINT mark) = 0;
    // 1 when a range pushed at or after the mark's index overlaps the row.
    virtual int IsHasSel(UINT mark, const esParaRow* row) const = 0;
    // The stretch a character count covers: the sites of the first selected item, or the caret
    // at both ends without a selection.
    virtual void GetCountedStretch(ePos& start, ePos& end) const = 0;
    // Equation line selection: draws the selected part of an equation line standing at (x, y); 1 when anything was drawn.
    virtual int DrawSelState_TextEqu(esRender* render, int x, int y, esEQLine* line) const = 0;
    // Whether the break line under a block of a page table lies inside the selection; the
    // selector answers it, a selection of rows alone holds none.
    virtual int IsCoteLineSelected(esCell*) const { return 0; }

protected:
    esRowSelection() = default;
    esRowSelection(const esRowSelection&) = default;
    esRowSelection& operator=(const esRowSelection&) = default;
    virtual ~esRowSelection() = default;
};

// The row selection of a selector the text is handed by pointer (null for null); defined with the
// selector, where it is known to be one.
esRowSelection* esRowsOf(esSelector* selector);
