#pragma once
// The selection of one edit controller (esSelector): the caret, the anchor a selection was
// extended from, the caret's previous place, and a chain of selection items (text stretches, cell
// blocks, page-crossing cell runs, search results) that together make up what is selected.
//
// Items that leave the selection wait in a backup chain until the repaint area is collected, so
// that a selection change never repaints at once. The selector owns every item of both chains
// and deletes them; it owns no line, table or box the items and carets point to.
//
// Operations that change selected text item by item take the items in descending document order
// (GetSafeList), so that no edit moves the positions of items still to come.
//
// The undo record is outside input when it is read back: the item count is bounded by the
// record, an unknown item type ends the load keeping the items before it, and a truncated record
// raises the memory exception for the caller to catch.
#include <windows.h>
#include <functional>
#include "base/zarray.h"
#include "base/znocopy.h"
#include "document/text/escaret.h"
#include "document/tables/esselitem.h"
#include "document/layout/esrowselection.h"

class esCell;
class esParaBox;
class esTable;
class esUpdateRect;
class esDataTable;
class esFont;
class esFontSheet;
class esPara;
class esTextBox;
class zwstr;
class esLineBox;
class esMatch;
class esSpider;
class esObject;
class esParaRow;
class esRender;
class esSelLine;
class esStyleSheet;
class esTextLine;
class esTextUI;
class esUndo;
class eRange;
class zArchive;

// The selection state (GetState).
enum eSS : int
{
    // The caret only (or a single item of a kind not listed).
    ES_SS_CARET = 0,
    ES_SS_TEXT = 1,
    ES_SS_CELL = 2,
    ES_SS_CROSS = 3,
    ES_SS_MULTI = 4,
};

// Modified bits of the selector.
enum : DWORD
{
    // The selection changed since its undo record was stored.
    ES_SELM_UNDO = 0x1,
    // The cached state flags are stale.
    ES_SELM_FLAGS = 0x2,
    // Backups or the previous caret wait to be repainted.
    ES_SELM_REPAINT = 0x4,
    ES_SELM_ALL = 0x7,
};

// State flags (GetFlags) the selector itself adds.
enum : DWORD
{
    ES_SELS_TEXT = 0x1,
    ES_SELS_FIRSTLINE = 0x10,
    ES_SELS_MANYLINES = 0x20,
    ES_SELS_PARA = 0x40,
    ES_SELS_NOTPARA = 0x1080,
    ES_SELS_ONELINE = 0x100,
    ES_SELS_SPANS = 0x200,
    ES_SELS_INCELL = 0x2000,
    ES_SELS_DATATABLE = 0x10000,
    ES_SELS_OTHERTABLE = 0x20000,
    ES_SELS_TOPTABLE = 0x40000,
    ES_SELS_TABLESELECT = 0x80000,
    ES_SELS_EXAMKINDS = 0x3F00000,
    ES_SELS_EXAMKNOWN = 0x80000000,
};

// A selected range as two order keys (ePos::Value), compared as plain integers while a box is
// drawn.
struct SEL_RANGE
{
    INT64 begin;
    INT64 end;
};

class esSelector : public esRowSelection
{
public:
    // The caret reports its moves to the controller, which must outlive the selector.
    explicit esSelector(esTextUI* controller);
    // A copy would share the items, and both would delete them: hold the one selector by
    // reference instead.
    Z_NO_COPY(esSelector);
    virtual ~esSelector();

    // ------------------------------------------------ accessors
    const esCaret& caret() const { return m_caret; }
    const esCaret& anchor() const { return m_anchor; }
    const esCaret& prevCaret() const { return m_prevCaret; }
    // Borrowed: the selector owns the items.
    esSelItem* first() const { return m_pFirst; }
    esSelItem* last() const { return m_pLast; }
    esSelItem* backup() const { return m_pBackup; }
    int GetSelCount() const;
    int GetX() const { return m_nSaveX; }
    void SaveX() { m_nSaveX = m_caret.GetX(); }
    void SaveX(int x) { m_nSaveX = x; }
    int IsModified(DWORD mask) const { return (m_dwModified & mask) ? 1 : 0; }
    void RemoveModifyFlag(DWORD mask) { m_dwModified &= ~mask; }
    // Records the first line met while the state flags are collected; 1 for that line.
    int IsFistLine(esTextLine* line);
    int IsFalseMode() const { return 0; }
    eSS GetState() const;
    // The single item's owner; null otherwise.
    esObject* GetCommonParent() const;
    // The data table the single text item selects as a whole; null otherwise.
    esDataTable* IsTableSelectMode() const;
    int IsFullSel() const;
    // 1 when the caret has no line or its line does not show.
    int is_caret_in_hidden() const;
    // The table table commands act on: the data table of table-select mode, the table of a cell
    // range, else the nearest table above the caret line (through a table anchor); null with a
    // cross-page or several items, or without a caret line.
    esTable* GetActiveTable() const;
    // The block a table command acts on in table: the single item's block; without items the
    // cell of table that holds the caret. 0 with several items, or when neither lies in table.
    int GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const;
    // The box a command acts in: the single item's owner, or without items the box of the
    // caret's line; null with several items, when that is no line box, or when classId is given
    // and the box is not of that kind.
    esLineBox* GetActiveBox(const WCHAR* classId) const;
    // 1 when there is arithmetic to evaluate: one text item inside one line with its start
    // before its end, or nothing selected and the caret behind its line's first character.
    int CheckCalcble() const;
    // Animation roles for what the single item holds: a table item hands over to the table's
    // cell roles; in a cell or text box the paragraphs from the start to the end paragraph that
    // have none get name (one such paragraph) or name with a running number from 1. A null name
    // only asks: 4 when any such paragraph would need one. 0 otherwise, also after giving them.
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);
    // Cached until the chain changes.
    DWORD GetFlags();
    DWORD GetExamFlags();
    zArray<SEL_RANGE>& ranges() { return m_ranges; }
    // Draws the selected parts of a paragraph row standing at (x, y), a range per item that
    // meets the row; items that are search results other than the current one draw in the
    // second selection colour. 1 when anything was drawn (esselector_draw.cpp).
    int DrawParaSelState(esRender* render, int x, int y, esParaRow* row) const override;
    // Whether an anchored object in the text (a canvas or table anchor) counts as selected: the
    // first item with an answer decides, 1 meaning selected (esselector_anchor.cpp).
    int IsSelectedAnchor(const esChrObj* obj) const override;
    // The ranges of a box being drawn, pushed on the range list: 0 nothing of the box selected,
    // 1 a cell of a table in table mode wholly selected (the caller fills the box), start |
    // 0x20000000 the whole box selected, start | 0x10000000 ranges pushed from list index start.
    UINT OnBeginDrawLines(esParaBox* box) override;
    // Pops back to the mark's index; 0 when the list is already shorter.
    int OnEndDrawLines(UINT mark) override;
    // 1 when a range pushed at or after the mark's index overlaps the row.
    int IsHasSel(UINT mark, const esParaRow* row) const override;
    void GetCountedStretch(ePos& start, ePos& end) const override;
    // Equation line selection: the part of each text item of the line's box that covers the line
    // (esselector_draw_equ.cpp).
    int DrawSelState_TextEqu(esRender* render, int x, int y, esEQLine* line) const override;
    // Empties the range list before a page, frame or box starts drawing.
    void OnDrawSel() { m_ranges.SetCount(0); }
    // Breaks, cell borders and after-edit upkeep (esselector_draw_break.cpp,
    // esselector_mouse_items.cpp, esselector_draw_handles.cpp).
    // 1 when the break behind row in cell lies inside the selection.
    int IsBreakSelected(esCell* cell, esParaRow* row) const;
    // 1 when the border line below cell lies inside a selected cell block (never in table mode).
    int IsCoteLineSelected(esCell* cell) const;
    // After an edit: invalid items and backups go, the caret goes to c (normalised) and the anchor
    // with it; everything is marked changed.
    void UpdateSelItems(const esCaret& c);
    // The data table whose handles the chain (with its caret when empty) shows; null for none.
    static esDataTable* ActiveDataTableOf(const esSelItem* chain, const esCaret& caret);
    // Adds the handles of the data tables that gain or lose them at the view scale; 1 when any.
    int UnionChangedHandles(esUpdateRect* rect, int scale) const;

    // ------------------------------------------------ the chains
    // after 0: in front of ref (behind last without ref); else behind ref (in front of first).
    void Insert(esSelItem* item, esSelItem* ref, int after);
    void RemoveBackupItems();
    // The area to repaint after the selection changed, added to rect: the newest item (unless a
    // backup already covers it) and every backup item, or, with neither, the formula lines of the
    // caret and the previous caret; the backups go. 1 when an area was added. A non-zero handles
    // is the view scale at which the handles of data tables that gain or lose them are added.
    int GetUpdateBounding(esUpdateRect* rect, int handles);
    // 0 when a backup item of the same owner takes the item's range over (the backup is
    // updated, or dropped when it covers exactly that range); else 1.
    int IsNeedtoUpdate(esSelItem* item);
    // Detaches and deletes the invalid items; how many.
    int RemoveInvalidItems();
    // The selected items in descending document order; 1 when out is not empty.
    int GetSafeList(zArray<esSelItem*>& out) const;
    void ClearSel();
    // The controller was bound to a new text owner: nothing selected, the caret at its start.
    void OnsetTextUI(esTextLine* line);
    // Moves the whole selection to the backup chain; the previous caret becomes the caret with
    // keep, else empty.
    void BackupAllSelection(int keep);

    // ------------------------------------------------ the undo record
    // Storing: 1 when something is selected. Loading: see the header.
    int Serialize(esUndo* undo, zArchive& ar);

    // ------------------------------------------------ building selections
    // The object an item for the two positions belongs to; null when there is none.
    static esObject* find_common_container(const ePos& a, const ePos& b);
    // One item for the container, not appended; null when none can be made. The caller owns it.
    static esSelItem* MakeSel(esObject* container, ePos pos, ePos off, int wholeRows);
    // Swaps the two when pos lies after off; 1 then.
    static int CheckSiteOrder(ePos& pos, ePos& off);
    // Appends the item when its Update succeeds (1); else deletes it (0). Takes ownership.
    int AppendSel(esSelItem* item);
    // Adds a text range to the selection, keeping what is selected.
    void AppendSel(const ePos& pos, const ePos& off);
    // [a, b) of one line; the caret at a.
    void Select(esTextLine* line, int a, int b);
    void Select(esTextLine* line, int a, esTextLine* line2, int b);
    void Select(const ePos& pos, const ePos& off, int);
    void Select(const eRange& range);
    void Select(const esLineBox* box);
    // Nothing selected; the caret at pos when it has a line.
    void CancelSel(const ePos& pos);
    void CancelSel(esTextLine* line, int index, eTrim trim);
    // The cells from first to last of one table; 1 when selected.
    int SelectTableColumns(esCell* first, esCell* last);
    // Every item but skip, and the three carets, follow text of line that moved to line2.
    void AdjustSel(const esSelItem* skip, const esTextLine* line, esTextLine* line2, int at, int count);

    // ------------------------------------------------ after a layout (estextui_update.cpp)
    // The caret's place is computed again; while the controller is marked modified the
    // remembered x follows the caret.
    void UpdateCaretPos();
    // The font typing would take: of the single text selection, else before the caret. Borrowed
    // from the sheet; null without a caret line or such a font.
    const esFont* GetActiveFont(esStyleSheet* sheet) const;

    // ------------------------------------------------ clipboard data (esselector_clip.cpp)
    // What a copy carries: 0 nothing, 5 text, 21 a table's cells, 37 the single item's stream.
    BYTE GetCopyMode() const;
    // Writes the record for the copy mode (mode, sheet version, the selection's styles, the
    // body); the mode, or 0 when nothing was written or the body failed. The caller has begun
    // the sheet's writing pass.
    BYTE GetSelData(esTextUI* controller, zArchive& ar);
    // Every item marks its styles; with nothing selected the caret line's font. 0 only without a
    // selection and a caret line.
    int ColloctStyles(esStyleSheet* sheet);
    // The head paragraphs of the selected questions, each once and marked (the caller unmarks
    // them as it writes them); with nothing selected the caret's paragraph is the run. 1 when
    // out is not empty (estextui_exam.cpp).
    int GetSelectedExam(zArray<esPara*>& out);
    // ------------------------------------------------ mouse gestures (esselector_mouse.cpp)
    // A press, drag and release is OnBeginSel, any number of OnSel, then OnEndSel; the items the
    // gesture makes stay active (unchecked) until it ends. Flags: 4 extend from the anchor, 8 add
    // a range to the ones selected, 0x100 keep the items waiting for repaint, 0x1000 whole rows.
    void OnBeginSel(esCaret& at, UINT flags);
    void OnSel(esCaret& at, UINT flags);
    // keep: the gesture's items merge with the ranges they touch; else only the first item
    // stays. saveX remembers the caret's x for vertical moves. 1 when a repaint is pending.
    int OnEndSel(int keep, int saveX);
    // The caret goes to c, or back to the anchor when c has no line; the backups are dropped.
    void ResetCaret(const esCaret& c);
    // 1 when a press at pt (on page) lies on a selected part from which a drag may start.
    int IsDraggable(esCaret& c, zPoint pt, int page);
    // 1 when nothing is selected or every item accepts a drop at c.
    int IsDrappable(esCaret& c);

    // ------------------------------------------------ search results (esselector_search.cpp)
    // A step search's match becomes the selection; the caret goes to its end (forward) or start.
    void AddSearch(const esMatch* match, int forward);
    // With nothing selected the anchor takes the caret; start is the caret, limit the anchor.
    void OnPreStepSearch(esSpider* spider, ePos& start, ePos& limit);
    // Prepares a search; 0 when there is nothing to search (no selection to search in, or a step
    // search back where it began).
    int OnBeginSearch(esSpider* spider);
    int OnBeginReplace(esSpider* spider) { return OnBeginSearch(spider); }
    // Arranges the results; 1 when something is selected afterwards.
    int OnEndSearch(esSpider* spider);
    int OnEndReplace(esSpider*) { return 1; }
    int CheckSelString(esSpider*) { return 0; }
    // The caret goes to the first item's end (forward) or start; the anchor follows.
    void OnNewSearch(esSpider* spider);
    // Searches inside the scope the search left in the backup chain, batch n for its n-th item.
    int EnumSearch(esSpider* spider, const std::function<int()>& found);
    // The current match marker moves to the neighbouring match; the match that was current.
    esSelItem* SelectNext(esSpider* spider);
    // Replaces the current match (step) or every selected match (replace all); 1 when any.
    int ReplaceSel(esStyleSheet* sheet, esSpider* spider);

    // ------------------------------------------------ selection enumerators (esselector_enum.cpp)
    // Each walks the selection item by item, or with nothing selected the caret's place; a
    // non-zero answer stops the walk and the enumerator answers 1, else 0.
    using RangeCaretFn = std::function<int(const eRange&, esCaret*)>;
    using OneParaFn = std::function<int(esPara*)>;
    using ParaRunFn = std::function<int(esPara* first, esPara* last)>;
    using ParaRunVoidFn = std::function<void(esPara* first, esPara* last)>;
    using ModifyFn = std::function<esSelLine*(esSelLine*)>;
    // Without items the first paragraph box above the caret line (its answer ignored): 0.
    int EnumParaBoxs(const esSelItem::ParaBoxFn& fn);
    // Each text line's piece of the selection; without items the empty range at the caret.
    int EnumSelLine(const esSelItem::RangeFn& fn);
    // Each selected box's range (whole cells in table-select mode).
    int EnumSelBlocks(const esSelItem::RangeFn& fn);
    // fn may edit the text: the items' ends and a working caret follow; afterwards invalid items
    // go and caret and anchor take the working caret. The caret is passed with the range that
    // holds it in its first line, else null.
    int EnumSelLineEx(const RangeCaretFn& fn);
    // Every paragraph of every run, runs overlapping as the items do.
    int EnumSelPara(const OneParaFn& fn);
    // As EnumSelPara with the next paragraph taken before fn runs.
    int EnumSelParaEx(const OneParaFn& fn);
    // Each selected paragraph once, in maximal runs; marks left by an early stop are cleared.
    int EnumSelParaEx(const ParaRunFn& fn);
    // The runs of whole paragraphs, merged per box (adjacent runs too with adjacent), each
    // handed to fn, which may replace their paragraphs; reselect selects each new run whole.
    int EnumParaLines(int reselect, int adjacent, const ParaRunVoidFn& fn);
    // Collects the runs and calls nothing.
    int EnumParaLines(const std::function<int(eRange&)>& fn);
    // Each item's cell ranges in turn. A callback that changes a table can move the selection
    // into the backup chain: the walk then stops rather than go on into replaced selections.
    int EnumCellRange(const esSelItem::CellRangeFn& fn);
    // Whether item is one of the current items (not a backup), found by address alone so that
    // an item the selector has freed is never read.
    int IsCurrentItem(const esSelItem* item) const;
    // Without items the caret's cell as a range of its table; 0 outside tables.
    int EnumCellRangeEx(const esSelItem::CellRangeFn& fn);
    // Each text item, last in the document first, replaced by what fn makes of it (cell blocks
    // pass their boxes as temporary items); without items fn(null). The number handled.
    int OnModifySel(const ModifyFn& fn);

    // ------------------------------------------------ selection contents (esselector_contents.cpp)
    // The plain text: the line pieces in order joined by CR LF when the first lies in a cell,
    // else by a comma; a WORD 0 at the end. UTF-16 code units.
    void GetSelText(zArchive& ar);
    // The text form (mode byte 5) for copy modes 5 and 21: 1 when written.
    int GetDictData(esTextUI* controller, zArchive& ar);
    // Deletes everything selected and leaves a plain caret; items last in the document first.
    void DeleteSel(esStyleSheet* sheet, int single);
    // The kind of arithmetic expression selected or in front of the caret, its text in text.
    int GetArithmeticType(zwstr& text, esFontSheet* fonts) const;
    // Eight bytes (array new, the caller deletes): entry n is 1 when a selected paragraph of box
    // has outline level n.
    BYTE* GetSelLevels(esTextBox* box, esStyleSheet* sheet);
    // The ends of a cell selection in table; null when there is none.
    esCell* GetFirstCell(esTable* table) const;
    esCell* GetLastCell(esTable* table) const;

protected:
    int enum_select_paragraphs(const ParaRunFn& fn);

public:

protected:
    // Merges item with every earlier item it touches; the item that stands for them all.
    esSelItem* UnionSelRange(esSelItem* item);

public:

protected:
    void Append(esSelItem* item);
    // Asks the items from last backwards to follow the text that an item's end moved, then
    // appends it.
    void AppendEx(esSelLine* item, const esTextLine* line, int pos);
    void ReplaceItem(esSelItem* old, esSelItem* item);
    void DetachItem(esSelItem* item);
    void BackupItem(esSelItem* item);
    void RemoveAllSelection();
    // Finds the common container, makes the item and appends it; the item when kept.
    const esSelItem* SelBy(ePos pos, ePos off, int wholeRows);
    // The exam kind bits of the paragraphs from first to last.
    void AddExamKinds(esTextLine* first, esTextLine* last);
    // The header of the record: 0 when nothing is selected.
    int on_write_data(BYTE mode, esTextUI* controller, zArchive& ar);
    BYTE WriteDataForText(esTextUI* controller, zArchive& ar);
    BYTE WriteDataForTable(esTextUI* controller, zArchive& ar);
    BYTE WriteDataForStream(esTextUI* controller, zArchive& ar);

    // Scratch of the state-flag collection. Borrowed.
    esTextLine* m_pFirstLine;
    // Owned chains.
    esSelItem* m_pBackup;
    esSelItem* m_pFirst;
    esSelItem* m_pLast;
    int m_nSaveX;
    esCaret m_caret;
    esCaret m_anchor;
    esCaret m_prevCaret;
    DWORD m_dwStateFlags;
    DWORD m_dwModified;
    zArray<SEL_RANGE> m_ranges;
};
