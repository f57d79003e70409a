#pragma once
// A table in text (esDataTable), as the line composer meets it behind its anchor: whether it
// flows inline with the text or floats, whether its anchor is blocked, whether it already has
// rows in the current flow, its vertical offset below the line and its outer distances.
//
// RecalcLayout lays the table out in the flow of a layout driver (through a table layouter);
// the table then owns the layout rows it was cut into, one per column item it reaches, until the
// next layout or a rollback removes them.
#include <windows.h>
#include <vector>
#include "document/tables/estable.h"
#include "document/tables/estable_layout_kept.h"

class esLayouter;
class esMainColumn;
class esTableAnchor;
class esBaseRow;
class esTableRow;
class esUpdateRect;
class esCaret;
class esRole;
class esPara;

// A table of the text (type 128): a grid of cells like every table.
// Undo record of a data table's flags (32-bit).
const WORD ES_UNDO_DATATABLE_FLAGS = 0x5715;

class esDataTable : public esTable
{
public:
    esDataTable() { m_wType = ES_TYPE_DATA_TABLE; }
    // Deletes the layout rows it still holds.
    ~esDataTable() override;
    ES_TEXT_IDENTITY(esDataTable)

    // The anchor in the text when the table's parent is one; else null.
    esTableAnchor* GetAnchor() const;
    // The table's record, then 23 bytes: the x offset word, the y offset, the header rows, the
    // flags, the four outer distances and the role's index (0xFFFF: none, or an exam pass). Files before 0x01070210 read
    // an absolute x offset and, unless the table wraps, no y offset; before 0x0106070B there is
    // no role field (esdatatable_store.cpp).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The table's copy, then from a data table its placement: the x offset word, the y offset,
    // the header rows, the flags and the four outer distances (all stored with it).
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;

    // ------------------------------------------------ the animation role (esdatatable_role.cpp)
    // The role, held not owned (the sheet's role list owns it); null without.
    esRole* GetRole() const { return m_pRole; }
    // 0 when the table has a role or the sheet's list makes none; a null name only answers the
    // type code. Else a new named role of the sheet's list, its "no role before" recorded under
    // 0x0523 while a history is open; the type code.
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);
    // 0 without a role; else its index recorded under 0x0523 and the role let go: 1.
    int DeleteRole() override;
    // 0x0523 swaps the role by its index in the history sheet's list (0xFFFF none); other codes
    // go to the table part.
    void* Undata(WORD& code, void* data, int& size) override;
    // Equal table parts, roles, placement, title rows, flags and outer distances.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The role sees the message first; a change it reports marks the table.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The table part's styles, then the role's.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const;

    // Flag 0x4000 clear: the table flows with the text.
    int IsInline() const { return (m_dwFlags & 0x4000) ? 0 : 1; }
    // Flag 0x4000 set and the no-wrap flag 0x20000 clear: text flows around the table.
    int IsWarpping() const { return (m_dwFlags & 0x4000) && !(m_dwFlags & 0x20000) ? 1 : 0; }
    int IsBlocked() const { return m_bBlocked; }
    // 1 while the current flow holds rows of the table.
    int HasRows() const { return m_pFirstRow ? 1 : 0; }
    // Flag 0x20000: the table's width follows its column.
    int IsAutoWidthMode() const { return (m_dwFlags & 0x20000) ? 1 : 0; }
    // Flag 0x800: the table may not be moved.
    int IsLocked() const { return (m_dwFlags & 0x800) ? 1 : 0; }
    // The table's area on page, without the outer spacing, from the layout row that holds pt
    // (page coordinates); 0 when none does (estable_hit.cpp).
    int GetTableRect(zPoint pt, int page, RECT* out) const;
    // 3 the move handle at the top-left (4 while locked), 5 the size handle at the bottom-right,
    // else 0; unit is the length of one screen pixel.
    int HitTestHandel(zPoint pt, int page, int unit) const;
    // The cell nearest pt, given as table coordinate tablePt (pt less the content origin of a
    // layout row): a table nested in that cell when pt is near it, else a new record of the cell
    // with its rectangle in pt's coordinates. The caller frees it.
    tag_CELLINFO* HitTestCell(zPoint pt, zPoint tablePt, int tolerance, int& zone);
    // Lays the table out in the driver's flow below its vertical offset (estable_layout.cpp):
    // the old layout rows go, the cells are laid out in units, and the new rows are placed in
    // the driver's items; a table in which nothing changed places its parked rows again. 0
    // (placed).
    virtual int RecalcLayout(esLayouter* outer);
    // Takes every layout row out of the flow: the rows of a kept layout are parked for the next
    // layout (estable_layout_kept.h), others deleted. The rows are not unlinked from their
    // columns: this runs before a new layout, when the columns that listed them are gone or
    // being rebuilt.
    void RemoveAllRows();
    // Marks the table, and counts the change for the kept layout (estable_layout.cpp).
    void SetModifiedFlags(int force) override;
    // A rollback dropped row from its column: the table forgets all its rows (a table is placed
    // again as a whole), unlinking the others from the columns of the running layout.
    void RemoveRow(esBaseRow* row);
    // How far grid line boundary (1 to the column count) may move left for the column before it
    // to fit its content: the smallest free width less 100; -1 when a cell's text wraps or a row
    // is wider than its cell; 0 for boundary 0 or when less than 800 of content width would stay.
    // partial becomes 0 when a cell spans across the line (estable_fit.cpp).
    int GetColSpace(int boundary, int& partial) const;
    // The table's width: its first to its last column edge.
    int GetWidth() const { return GetColPos(GetColCount()) - GetColPos(0); }
    // The table's left edge in its anchor paragraph's band for a column of width (negative: the
    // paragraph's first layout column): by the alignment, else by the x offset word (an absolute
    // word of an old file is made band-relative in place, unrecorded); clamped into the column
    // while keep-inside is on. 0 without a band (esdatatable_offx.cpp).
    int GetTableOffX(int width);
    // Header rows repeated at the top of every continuation, only in a page's main text: the
    // most, up to the rows asked for, whose last row no merged cell crosses; 0 when none, never
    // all rows (esdatatable_toprows.cpp).
    int GetTopRowCount() const;
    // The wrap mode of the rows' text region: 1 (block) for an inline table, the table's own
    // for a wrapping one, 5 (none) otherwise.
    WORD GetWrapMode() const;
    // The index of the column item that holds the first layout row; the rows in flow order.
    UINT GetFirstRowIndex() const { return m_nFirstRowIndex; }
    const std::vector<esTableRow*>& GetLayoutRows() const { return m_rows; }
    // The last cell layout, for a relayout that changes nothing in the table.
    esTableKeptLayout& GetKeptLayout() { return m_kept; }
    // Adds what the layout rows show of grid rows [fromRow, toRow) to the repaint area, each
    // slice on its column's page.
    void GetBounding(WORD fromRow, WORD toRow, esUpdateRect* update) const;
    // Handle repaint (esdatatable_handles.cpp): adds the move and size handles' squares at the view
    // scale (10000 = 100%), each on its row's page; 1 when anything was added, 0 without rows, a
    // column for the first row or a positive scale.
    int UnionHandleRect(esUpdateRect* update, int scale);
    // Maps a table point to the page of the first layout row: the row adds its offset, its
    // slice start is taken from y and its column adds the page offset. That column's page-level
    // column; null without rows or column (esdatatable_offset.cpp).
    esMainColumn* GetOffset(int& x, int& y) const;
    // A dragged table's new place: x becomes the x offset word (MakeTableOffX for a column of
    // width) and, for a wrapping table, y the y offset; each change is recorded while a
    // history is open. 1 when anything changed (the table is then modified).
    int ResetOffset(int x, int y, int width);
    // ------------------------------------------------ the table sized and moved as a whole
    // (estable_move.cpp). The columns rescaled to a new table width (spacing included), none
    // below the least column width; recorded and re-positioned unless the width is automatic.
    // 0 when nothing changes or the columns have no edges yet.
    int ResetTableWidth(int width);
    // The rows' requested heights rescaled to a new grid height, none below the cell margins and
    // spacing; recorded; the next layout places them. 0 when nothing changes or before a layout.
    int ResetTableHeight(int height);
    // The laid-out grid's height; 0 before a layout.
    int GetGridHeight() const;
    // Moves the table: dy (rounded down to a multiple of 4) onto the y offset, the left edge to
    // the first layout row's left plus the left distance plus dx; each change recorded. 1 when
    // anything changed. Inside an open undo step, on a laid-out table.
    int OffsetTable(int dx, int dy);
    // The table's area on a page without the outer borders: the first layout row's on that page,
    // or with last the last one's. 0 when no layout row lies on the page.
    int GetTableRectOnPage(int last, int page, RECT* out) const;
    // The caret just outside the table: after its anchor, or for Left (37) before it, going on
    // into what precedes the anchor's line when the anchor opens it; nothing without an anchor
    // (esdatatable_caret.cpp).
    void CaretMoveOut(UINT key, esCaret* caret);
    // Fills this empty table from a copied table block (the block's type word already read):
    // cells placed relative to the block, empty columns dropped, holes filled from neighbours,
    // unused lines compacted, the list sorted. The number of cell records (esdatatable_paste.cpp).
    int CreateFormArchive(zArchive& ar, esStyleSheet* sheet);
    // Appends a row made from a Markdown table line: every stretch between two separators, and
    // the stretch after the last one unless it ends the text, becomes a one-column cell holding
    // that text trimmed of blanks; text before the first separator makes no cell
    // (esdatatable_markup.cpp).
    void OnAppendCellFromAI(esPara* row, WCHAR separator);
    // Finishes a table built by OnAppendCellFromAI: column alignments from the delimiter codes
    // (bit 1 left colon, bit 2 right colon; overwritten with paragraph-style indexes), columns
    // as wide as their widest paragraph, light grey lines, a grey header row, a complete grid.
    void OnEndAppendForAI(esStyleSheet* sheet, std::vector<WORD>& aligns, WORD paraStyle);

    // ------------------------------------------------ horizontal alignment (esdatatable_align.cpp)
    // 4 in automatic width (flag 0x20000), else flags bits 12-13: 0 none (the x offset word
    // applies), 1 left, 2 centre, 3 right.
    int GetHorizAlign() const;
    // The low three bits of align become the alignment, the old flags recorded under 0x5715
    // while a history is open; 4 turns automatic width on. 0 when it is already that alignment.
    int SetHorizAlign(DWORD align);
    // Flag 0x80000: the automatic role assignment may give the table a role.
    int IsAllowDefAnimat() const { return (m_dwFlags & 0x80000) ? 1 : 0; }
    // Toggles flag 0x80000, the old flags recorded under 0x5715 while a history is open.
    void OnAllowDefAnimat();
    // Moves the table's left edge (rows 0) or top edge by delta while the opposite edge stays:
    // with delta and apply non-zero the first column (row) becomes its laid-out size less delta,
    // at least 800, recorded; when that changed the table moves by delta (OffsetTable).
    void SetFirstColOrRow(int rows, int delta, int apply);
    // 0x5715 swaps the flags; other codes go to the table part (the x offset word 0x570C).
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The table part's items; kind 256 then adds the placement to group 0x5700: width, the
    // four outer distances, x position, y offset, the flag items and, in a page's main text, the
    // title rows (esdatatable_prop.cpp).
    void LoadProp(esPropManager* bag, DWORD kind) override;
    // Only with an open history. Kind 0 with the paragraph group 0x5100: an inline table takes a
    // modified paragraph alignment (0x5108) as its own, nothing else. Kind 256: the table part's
    // items, then every modified placement item, each old value recorded, the old flags once
    // under 0x5715. Other kinds go to the table part (esdatatable_prop.cpp).
    void SaveProp(esPropManager* bag, DWORD kind) override;

    DWORD m_dwFlags = 0x8000;
    int m_bBlocked = 0;
    // Distance of the first row below the line top.
    int m_nVertOffset = 0;
    // Header rows and the wrap mode of a wrapping table (the alignment is in the flags).
    WORD m_wTopRows = 0;
    WORD m_wWrapMode = 4;
    // Outer distances to the text.
    int m_nTopDist = 400;
    int m_nBottomDist = 400;
    int m_nLeftDist = 800;
    int m_nRightDist = 800;
    // The flow's first and last layout row of the table, null when it has none; owned through
    // the row list below.
    esTableRow* m_pFirstRow = nullptr;
    esTableRow* m_pLastRow = nullptr;
    // How the table is placed beside its anchor: 0 in the text flow, where points and the caret
    // find it; any other kind is skipped by those, and from kind 3 on its rows also stay when a
    // relayout rolls its column back.
    WORD m_wPlacement = 0;

    // ------------------------------------------------ placement properties (esdatatable_prop*.cpp)
    // The left edge x (two low bits cleared) as an x offset word relative to the anchor
    // paragraph's layout range for a column of width (negative: its first column's); without a
    // range x itself with the two low bits cleared.
    int MakeTableOffX(int x, int width) const;

protected:
    // The anchor paragraph's band for the table in a column of width (negative: its first layout
    // column's): left and right indents, an inline first character also past the first-line
    // start unless flag 0x400 is set. 0 without an anchor paragraph, or for a negative width
    // when the paragraph is hidden or has no laid-out column.
    int GetLayoutRange(int& left, int& right, int width) const;
    // Keep-inside (flag 0x8000) clamp of the left edge x of a table width wide into [lo, hi): a
    // table wider than the room hangs out equally on both sides; without the flag x itself.
    int CheckOutRange(int x, int width, int lo, int hi) const;
    // The width of the anchor paragraph's first layout column; -1 without an anchor paragraph,
    // for a hidden one or before it is laid out.
    int GetFirstColumnWidth() const;
    // The undo records of the outer distances (0x5701 to 0x5704, 16-bit) and the title rows
    // (0x5714, 8-bit): 1 when code was one of them and has been swapped.
    int UndoPlacement(WORD code, zArchive& out, zArchive& in);

protected:
    // Automatic width turned on: the column widths recorded whole (0xEF0C) while a history is
    // open, and the x offset word centred with no offset (2), recorded under 0x570C.
    void OnSetAutoWidthMode();

private:
    void AttachRole(esRole* role);

    esRole* m_pRole = nullptr;
    // Owned: the layout rows in flow order, the first in the column item m_nFirstRowIndex.
    std::vector<esTableRow*> m_rows;
    UINT m_nFirstRowIndex = 0;
    esTableKeptLayout m_kept;
};
