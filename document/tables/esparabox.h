#pragma once
// The box of paragraphs under every cell, text box and note box: the columns its layout made,
// the mask of the paragraph kinds that animate on their own, the vertical alignment of its text
// and what the layout and the hit tests of all these boxes share.
#include <windows.h>
#include <functional>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/text/eslinebox.h"

class eRange;
class esCaret;
class esCell;
class esColumn;
class esColumnItem;
class esLayouter;
class esNumAllocator;
class esPara;
class esParaModelBox;
class esTableRow;
class elfPage;
class elfSubject;
class esStyleSheet;
namespace eg_gui
{
class GDC;
}

// Undo data of a paragraph box: the flags word (vertical alignment) and the animation mask.
const WORD ES_UNDO_BOX_FLAGS = 0xE107;
const WORD ES_UNDO_BOX_ANIMATION = 0xE109;
// The animation mask that stands for every paragraph kind; bit 31 animates a cell as one unit.
const DWORD ES_ANM_ALL_PARAS = 0x7FFFFFFF;
const DWORD ES_ANM_CELL_UNIT = 0x80000000;
// Bits of the flags word that hold the vertical alignment (0x10 middle, 0x20 bottom).
const WORD ES_BOX_VALIGN = 0x30;
// The record code of one paragraph in a paragraph stream.
const WORD ES_PASTE_PARA = 4;

// What the table hit tests answer: the cell under the point and its rectangle. The caller owns
// the record.
struct tag_CELLINFO
{
    esCell* pCell;
    RECT rc;
};

// A box of paragraphs: the kind of box whose text is laid out in columns (cells, text boxes).
class esParaBox : public esLineBox
{
public:
    esParaBox() {}
    // Deletes the columns its layout made.
    ~esParaBox() override;
    Z_NO_COPY(esParaBox);
    ES_TEXT_IDENTITY(esParaBox)

    // Takes the finished column of every item of the layouter, in order, chained through the
    // columns' next links (owned from then on); a page-level column also names the column taken
    // before it. The last column taken, or null.
    esColumn* TackeColumns(esLayouter* layouter);
    // The columns of the items from `from` up to `stop` (null: the last); how many were taken.
    int TackeColumns(esColumnItem* from, esColumnItem* stop);
    // Deletes the columns.
    void RemoveColumns();
    // Before a layout that lays every paragraph out anew: the paragraphs' rows and those of the
    // canvases and tables anchored in them go, as they stand in the columns of the last layout
    // (a table still holding rows would be passed over by the new flow).
    void RemoveParaRows();
    esColumn* GetFirstColumn() const { return m_pFirstColumn; }
    esColumn* GetLastColumn() const { return m_pLastColumn; }
    // Before a layout: a box without lines gets one empty paragraph; a modified box sets its
    // paragraphs' styles up again; every paragraph's head follows its style and, with an
    // allocator, takes its number. The box's new modified flag: non-zero when anything changed
    // (esparabox.cpp).
    int CheckChange(esStyleSheet* sheet, esNumAllocator* allocator);
    // CheckChange's step for one paragraph of the box (restyle: the box is modified), for a
    // layout that prepares its paragraphs as it reaches them, in order; 1 when it changed.
    int CheckParaChange(esPara* para, esStyleSheet* sheet, esNumAllocator* allocator, bool restyle);
    // Before a layout: numbers the lines in order (the flow's slots follow that order) and
    // prepares every paragraph on the measuring context; the slot count, the last line's index
    // + 1 (0 for an empty box).
    int OnPrelayout(eg_gui::GDC* gdc, esStyleSheet* sheet);

    // The width of the first laid-out column; 64000 before the box is laid out.
    int GetBoxWidth() const;
    // The caret on the laid-out row of the box's paragraphs nearest pt (page coordinates of the
    // rows), only rows on the local page unless it is -1. 1 when placed.
    int HitTestCaretPos(zPoint pt, esCaret* caret, int localPage);
    // The cell of a data table anchored in the box's text under pt (page coordinates of the
    // tables' layout rows), tolerance around each table; zone 2 when pt lies left of a table
    // beside its rows. The caller frees the record; null when no table is hit.
    tag_CELLINFO* HitTestTable(zPoint pt, int tolerance, int& zone);
    // The width the box gives its text; each kind of box has its own (0: not known, nothing to
    // keep free).
    virtual int GetSpacing() const { return 0; }
    // Narrows the left and right indents so that a quarter of the box's spacing stays free for
    // text (the first-line indent stays); limit drops to the smaller of them (esparabox_indent.cpp).
    void NormalEdgeIndent(int& left, int& indent, int& right, int& limit) const;
    // Every line's CheckGraphisOwner.
    void CheckGraphisOwner();
    // The arrow keys at box level: mode 4 leaves the box for the neighbouring box (entered at
    // its end going left, else at its start); any other mode enters the box's last visible line
    // going left, else its first.
    void CaretMove(int key, int mode, esCaret* caret) override;
    // The scene of the columns laid out in that table row (null: those outside table rows),
    // at (x, y).
    void Load(elfPage* page, elfSubject* subject, int x, int y, esTableRow* row);
    // Every paragraph of that composition feature whose style has that head loses the head: a
    // clone without it becomes the paragraph's style, recorded while a history is open.
    void RemoveHeader(esStyleSheet* sheet, WORD feature, WORD header);
    // Reads a paragraph stream (records of a WORD code up to code 0: 4 a paragraph, 0x106 a page
    // cell's property block, skipped, 0x2001-0x200F a whole page, whose text page gives all its
    // paragraphs; other codes carry nothing) and puts the paragraphs in: appended without a
    // caret, else inserted at it, the first marked with the first paragraph's style byte | 0x10
    // and the last with the last's | 0x20. 0, with nothing read or changed, when the caret
    // stands outside the box; 0, with nothing inserted, when a page cannot be made.
    int PastDataForStrem(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int mode);
    // Reads a copied table block (its type word first) into a new table and anchors it at the
    // caret, on a line of its own; the caret stays where the line was split. 0 when the caret's line is
    // not this box's (esparabox_table.cpp).
    int PastDataForTable(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int mode);
    // Adds a model of each paragraph to the model box, unless it holds an equal one.
    void LoadParaModels(esParaModelBox* models, esStyleSheet* sheet);
    // Marks the styles of the range (null: the whole box) in the sheet's use information.
    virtual void ColloctStyleForSel(esStyleSheet* sheet, const eRange* range);

    // ------------------------------------------------ stored form, copies and undo
    // The line-box part, then the animation mask: one byte (0 none, 1 every paragraph kind,
    // 2 another value, which follows as four bytes). Older sheets store no mask; sheets before
    // the cell unit keep only that bit, for cells.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Every line a box reads or makes is a paragraph, whatever the code.
    esObject* CreateObject(WORD type) const override;
    // The line-box copy, and a box's animation mask.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // Swaps the recorded flags word or animation mask with the current one.
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    // ------------------------------------------------ animation
    DWORD GetAnmMask() const { return m_dwAnmMask; }
    // (mask | set) & ~clear, the old mask recorded while a history is open.
    void SetAnmConfig(DWORD set, DWORD clear);
    // 1 when the mask shares a bit with mask.
    int CheckAnimat(DWORD mask) const { return (m_dwAnmMask & mask) ? 1 : 0; }

protected:
    // The mask a kind of box starts with; no undo record (the box is new).
    void InitAnmMask(DWORD mask) { m_dwAnmMask = mask; }

public:

    // ------------------------------------------------ alignment
    // The horizontal alignment all paragraphs share ORed with the box's vertical bits; 0 when
    // the paragraphs differ.
    int GetAlignment(esStyleSheet* sheet) const;
    // The vertical bits of align (recorded while a history is open, when they change) and its
    // horizontal alignment for every visible paragraph.
    void SetAlignment(esStyleSheet* sheet, WORD align);

    // ------------------------------------------------ paragraphs
    // Calls fn with the paragraphs in order (filter 1: question heads only, 2: natures 1 to 7);
    // 1 at the first non-zero answer, else 0.
    int EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD filter);
    // A first paragraph that is an exam paragraph but no exam head becomes the head (no undo).
    void CheckExamIntegrity(esStyleSheet* sheet);

    // ------------------------------------------------ neighbours
    // The following and preceding box of the same owner, and across pages; none for a plain
    // box.
    virtual esParaBox* next() const { return nullptr; }
    virtual esParaBox* back() const { return nullptr; }
    virtual esParaBox* nextEx() const { return nullptr; }
    virtual esParaBox* backEx() const { return nullptr; }

protected:
    // Takes the column over at the end of the chain (boxes that hand columns on one by one).
    void LinkColumn(esColumn* column);
    // Ends the chain at column, which must be in it; the columns after it are the caller's.
    void SetLastColumn(esColumn* column);
    // OnPrelayout on the layouter's measuring context; the first paragraph (null without one)
    // and the slot count.
    esPara* PrepareParas(esLayouter* layouter, int& count);

private:
    DWORD m_dwAnmMask = 0;
    // Owned chain through the columns' next links.
    esColumn* m_pFirstColumn = nullptr;
    esColumn* m_pLastColumn = nullptr;
};

