#pragma once
// The cell of every table: a box of paragraphs over a rectangle of the table's grid, with an
// index into the sheet's cell styles. Its stored forms (the document form, the compact form of
// older files, the property block of selection streams and the clipboard record), its undo
// records and the single-cell changes the table editing builds on.
//
// The cells of a table form a list the table owns, in the order of their top-left corners.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/tables/esparabox.h"

class eRange;
class esColumnInfo;
class esOutline;
class esDataTable;
class esMainLayouter;
class esNumAllocator;
class esCaret;
class esSelItem;
class esTable;
class esTableLayouter;
class esTopTable;
class esUndo;
class ndNode;
class ndSheet;
class zArchive;

// Undo data of a page cell's column settings: the replaced settings' record, settings added (no
// data), the removed settings' record; and the default tab step's value record.
const WORD ES_UNDO_CELL_COLUMNS = 0x7001;
const WORD ES_UNDO_CELL_COLUMNS_ADDED = 0x7002;
const WORD ES_UNDO_CELL_COLUMNS_REMOVED = 0x7003;
const WORD ES_UNDO_CELL_TABSTEP = 0x5112;
// The level SearchUp asks for the cell around an object.
const UINT ES_SEARCH_CELL = 6;

// Undo data of a cell: its old first column, column end, first row and row end (a WORD each),
// and the other table of a chain moved between tables (its 32-bit undo identifier).
const WORD ES_UNDO_CELL_COL0 = 0xE101;
const WORD ES_UNDO_CELL_COL1 = 0xE102;
const WORD ES_UNDO_CELL_ROW0 = 0xE103;
const WORD ES_UNDO_CELL_ROW1 = 0xE104;
const WORD ES_UNDO_CELL_STYLE = 0xE106;
const WORD ES_UNDO_CELL_CHAIN = 0xF002;

// One cell: the columns [first column, end column) and rows [first row, end row) it covers.
// Its text is the text of its lines, the first of which every cell of a grid has.
class esCell : public esParaBox
{
public:
    // The 1x1 cell at column 0, row 0 (or at the column and row given), cell style 1.
    esCell();
    esCell(WORD col, WORD row);
    // A cell that goes is forgotten as the active cell.
    ~esCell() override;
    ES_TEXT_IDENTITY(esCell)

    // The cell a cell-by-cell drag began in; set by the text controller's hit test. Borrowed.
    static esObject* m_pActiveCell;

    // ------------------------------------------------ stored forms (escell_store.cpp)
    // The paragraph box, then reserved word, first column, first row, column end, row end and
    // cell style; files of sheets before 0x01060509 hold the compact form (a flags byte and
    // only the spans, reserved word and style that differ from the defaults). Read with a
    // sheet, the style follows the sheet's renumbering.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The property block of selection streams: type code, cell style, flags word, reserved
    // word; reading starts after the type code, which the caller has read.
    virtual void SerializeProperty(zArchive& ar, esStyleSheet* sheet);
    // The clipboard record of the cell with the range's lines; nothing for an invalid range.
    void Store(zArchive& ar, esStyleSheet* sheet, const eRange& range) const;
    // Reads such a record: with bounds the place, flags, style (renumbered through sheet, which
    // is then required) and reserved word, else those words are skipped; then the lines, each
    // appended as a new paragraph. The OR of the paragraphs' style flags.
    BYTE LoadFromData(zArchive& ar, esStyleSheet* sheet, WORD, int bounds, int);
    // The paragraph box's equality, and the same place, style and reserved word.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The paragraph box's copy, then another cell's place, reserved word and style (through the
    // exchanger's cell styles).
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;

    // ------------------------------------------------ the table (escell.cpp)
    // The parent when it is a table of that kind, else null.
    esTable* GetOwnTable() const;
    esDataTable* GetOwnDataTable() const;
    esTopTable* GetOwnTopTable() const;
    // (first row << 12) | first column: text positions order a table's cells by it.
    DWORD GetIndex() const { return ((DWORD)m_wRow0 << 12) | m_wCol0; }
    // The next cell's undo identifier; 0 for the last cell.
    int GetNextObjID() override;
    // Unlinks the cell from its table's list (the parent goes too).
    void Detach() override;
    // With keep the cell itself; otherwise it is detached and destroyed (null).
    esObject* DeleteSlef(int, int keep) override;
    esParaBox* next() const override;
    esParaBox* back() const override;
    esParaBox* nextEx() const override;
    esParaBox* backEx() const override;
    // Adds the table's position of the first column and row when the table has its grid lines.
    void OffXY(int& x, int& y) const;
    // which 1 the first row, 2 the row end (others nothing); which 1 the first column, any
    // other the column end. A change records the old value while a history is open.
    void SetRow(int which, WORD value);
    void SetCol(int which, WORD value);
    // Appends an empty paragraph, with the model's styles when one is given.
    esPara* AddParagraph(const esPara* model);
    // Appends the range's text as new paragraphs, one per line it touches (the first from the
    // range's start, the last up to its end); nothing unless it starts in a paragraph.
    void AppendText(const eRange& range, esStyleExchanger* exchanger);
    // Marks the cell's style, then what its lines and role use. Tables mark their cells here.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const;
    using esLineBox::CollectStyles;
    // The styles of the range (null: all the text), then the cell's style.
    void ColloctStyleForSel(esStyleSheet* sheet, const eRange* range) override;
    // Removes what the item selects in the cell: a part of the text is deleted (the caret goes
    // to its start); the whole cell is cleared and left without lines for the caller to fill.
    // The item's containment bits for the cell.
    UINT RemoveSel(esStyleSheet* sheet, esSelItem* item, esCaret* caret);
    // A new cell of the same class with the place, style, reserved word and flags word, no
    // paragraphs and no links; the role is cloned into the sheet's roles when a sheet is given.
    esCell* CloneBase(esStyleSheet* sheet) const;
    // Moves this cell and every cell after it to the end of target (nothing for its own table);
    // with a history the move is recorded.
    void MoveAfterItemsTo(esTable* target, esUndo* undo);
    void* Undata(WORD& code, void* data, int& size) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // Lays the cell's paragraphs out in the table layouter's units (estable_layout.cpp), after
    // their heads and numbers are brought up to date with the allocator (may be null); a cell
    // that did not change keeps its columns where the layouter can move them.
    void RecalcLayout(esTableLayouter* layouter, esNumAllocator* allocator);
    // Mark-up: with flags bit 0 its place as "rc" (row and column, spans when larger than 1x1),
    // then its paragraphs in "p" groups of one style and default font, questions in "ques"
    // environments (estable_eml.cpp).
    virtual void OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const;
    // Empties the cell to one empty line; without force an already empty cell is left alone (0).
    // The cell's former content is recorded while a history is open.
    int Clear(int force);
    // The first paragraph read as a decimal integer (an optional leading '-', digits only,
    // 32-bit wrap-around): 1 with the value stored. With single set only a 1x1 cell reads. An
    // empty first paragraph stores 0 and answers 0; any other failure leaves the value alone.
    int GetIntger(int& value, int single) const;
    // Whether the page point lies in the cell's first laid-out column on that page (the column's
    // rectangle, or with bounds its rectangle out to the grid lines); 0 with no column there.
    int PtInCell(zPoint pt, int page, int bounds = 0) const;
    // Among the laid-out columns lying within [top, bottom], the one nearest pt (vertical
    // distance first, the earlier column on ties); the search ends at a column holding pt or at
    // one that starts inside but runs below bottom. Null when none qualifies.
    esColumn* GetColumnNearby(zPoint pt, int top, int bottom) const;
    // A horizontal cut through the cell: the paragraphs from the row below pt (the columns'
    // coordinates, local page) move into lower, a paragraph broken at that row; recorded in the
    // open history (estable_split.cpp).
    void SplitPapText(esCell* lower, zPoint pt, int page);

    WORD m_wCol0;
    WORD m_wCol1;
    WORD m_wRow0;
    WORD m_wRow1;
    WORD m_wStyle;
    // Stored, compared and copied with the cell; nothing reads it.
    WORD m_wReserved = 0;
    // The next cell of the table, row by row; the table owns it.
    esCell* m_pNext;
    // The previous cell, null for the first. Borrowed.
    esCell* m_pBack = nullptr;

    // The width its text has: the spanned columns (laid-out edges when the table has them, else
    // the nominal widths) less the table's left and right margins and cell spacing
    // (escell_spacing.cpp). 0 outside a table.
    int GetSpacing() const override;
};

// A cell of a page table (type 262): one page-wide stretch of the page's body text.
class esCellEx : public esCell
{
public:
    // Keeps the cell's solid lines (style 1): a new page in table mode shows its grid (a mini
    // document clears them for its one cell). Every kind of its paragraphs animates on its own;
    // files that store no mask keep this.
    esCellEx()
    {
        m_wType = ES_BOX_CELLEX;
        InitAnmMask(ES_ANM_ALL_PARAS);
    }
    ES_TEXT_IDENTITY(esCellEx)
    // A page's body holds paragraphs only: every line read or made is one (estoptable.cpp).
    esObject* CreateObject(WORD type) const override;

    // ------------------------------------------------ stored forms (escellex.cpp)
    // The cell's record, then the tab step and the column settings (a count byte, 0 for none,
    // and the rest of the settings). Files before 0x01060509 balance their columns.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The cell's property block, then the tab step, the low word of the table's stored height of
    // the first row (0 in table mode) and the column settings. Reading keeps that word in the
    // first row: the stream paste takes it as the row height of the block the cell opens.
    void SerializeProperty(zArchive& ar, esStyleSheet* sheet) override;
    // The cell's equality, the same tab step, and equal settings or none on either side.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The cell's copy; from a page cell its tab step and, when it has some, its settings.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    WORD GetTabStep() const { return m_wTabStep; }
    void SetTabStep(WORD step) { m_wTabStep = step; }

    // ------------------------------------------------ the page's body (escellex.cpp)
    // The next (previous) cell; after the last cell of a page table the first cell of the next
    // text page's table that has one (before the first, the last cell of the previous ones).
    esParaBox* nextEx() const override;
    esParaBox* backEx() const override;
    // The cell level answers the cell itself.
    esObject* SearchUp(UINT level) override;
    // Replaces the paragraphs: one per piece of the text ended by a return (a line feed right
    // after it belongs to it) and one for a tail without a return; an empty text makes one empty
    // paragraph. The caret goes to the start of the first.
    void SetText(const WCHAR* chars, int count, esCaret* caret, esStyleSheet* sheet);
    // 1 when a laid-out column of the cell holds the point.
    int IsPtInColumn(zPoint pt) const;
    // Sets (apply) or removes the column settings, taking info; recorded in the open history
    // (0x7001 the replaced settings, 0x7002 settings added, 0x7003 the removed settings), and
    // the cell is marked modified when anything was recorded. Without a history the settings
    // change unrecorded.
    void SetColumnInfo(esColumnInfo* info, BYTE apply);
    void* Undata(WORD& code, void* data, int& size) override;
    // The tab-step record, then the settings' own records, then the cell's.
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    // ------------------------------------------------ column settings (escellex_columns.cpp)
    // Deletes the column settings.
    ~esCellEx() override;
    // The settings of a cell whose text runs in several columns; null for one column. Owned.
    esColumnInfo* GetColumnInfo() const { return m_pColumnInfo; }
    // Deletes the current settings and takes info (may be null), without undo.
    void ResetColumnInfo(esColumnInfo* info);
    // The cell's area by the table's grid lines (less the whole cell spacing on every side when
    // there is one), moved by (x, y) and cut to clip; inside the table's top and bottom margins.
    // 0 when the table has no grid or the area misses clip.
    int GetColumnArea(zRect& out, int x, int y, const RECT* clip) const;
    // width: the cell's text width + 100, at least 1000 (a cell narrower than 900); the
    // settings (null when none).
    esColumnInfo* GetParagraphWidth(int& width) const;
    // The same for the table the cell stands in, which the caller knows.
    esColumnInfo* GetParagraphWidth(const esTable* table, int& width) const;

    // ------------------------------------------------ layout (escellex_layout.cpp)
    using esCell::RecalcLayout;
    // Lays the cell's paragraphs out in the page table's flow, from where the rows above it end
    // onto as many local pages as they need: the flow composes them with the cell's tab step,
    // the cell takes the columns and its rows end below them. When the flow keeps clean cells,
    // a cell whose text, numbers and settings did not change (neither the cell nor any of its
    // paragraphs is marked) and that starts where it started last time keeps its columns (a
    // cell holding objects of the text, such as notes or anchored
    // figures, is always laid out: the layout places them).
    void RecalcLayout(esMainLayouter* layouter, esNumAllocator* allocator);
    // The same for the table the cell stands in, which the caller (the table) knows.
    void RecalcLayout(esTable* table, esMainLayouter* layouter, esNumAllocator* allocator);
    // Columns made by another flow: the next layout lays the cell out whatever it kept.
    void ForgetLaidPlace()
    {
        m_laid.top = -1;
        m_bKeptColumns = false;
    }
    // Whether the cell's last layout kept its columns as they were: their fill areas are still
    // those of their own layout, and the cell holds no object of the text (no bookmark either).
    bool IsKeptColumns() const { return m_bKeptColumns; }

    // ------------------------------------------------ outline (escellex_outline.cpp)
    // The entries of the cell's heading paragraphs, made on first use (filled at once unless
    // the cell awaits a layout). Owned.
    esOutline* GetOutline(esStyleSheet* sheet);
    // One paragraph was laid out alone: its entry is looked at again.
    void OnEndQuickRelayout(esPara* para, esStyleSheet* sheet);
    // After a layout of the cell's paragraphs: the outline follows them.
    void RefreshOutline(esStyleSheet* sheet);

private:
    friend class esCell;
    // The default tab step of the cell's paragraphs.
    WORD m_wTabStep = 3000;
    esColumnInfo* m_pColumnInfo = nullptr;
    esOutline* m_pOutline = nullptr;

    // Where the last layout placed the cell (escellex_layout.cpp).
    struct LaidPlace
    {
        // The top in the section, -1 before any layout.
        int top = -1;
        // The text area on the first page.
        RECT area{0, 0, 0, 0};
        int pageHeight = 0;
        WORD tabStep = 0;
        // The column settings as they were: count, mode and their widths and gaps.
        INT64 columns = 0;
        // Where the cell ended (in the section, its bottom margin and spacing included) and the
        // local page it ends on, as the flow measured them.
        int bottom = 0;
        int pages = 0;
    };
    LaidPlace m_laid;
    bool m_bKeptColumns = false;
    // Whether the cell's columns may stay as laid at place.
    bool CanKeepColumns(const LaidPlace& place) const;
};

