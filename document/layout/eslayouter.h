#pragma once
// The layout drivers. A layouter flows the paragraphs of one text container into column items:
// it keeps the line box of the line being built, answers the line composer whether a run fits,
// finds a place for each new line (below, beside or around floating objects, in the next item),
// applies page and column breaks and the keep rules between paragraphs, places anchored canvases
// and tables, and rolls the flow back to an earlier paragraph when a later decision invalidates
// it.
//
// esLayouter holds the driver; the flows that decide where a full item continues (text boxes and
// page cells, note boxes) derive from it and answer GetNextColumn. A flow that answers none
// keeps its text in its one item.
//
// Every loop that may send the flow back ends: a paragraph is retried at most kMaxRetries times
// by its own results and keep rules, after which its rows are taken as they stand. The composer
// caps its own restarts the same way.
//
// A layouter is a stack object of one container layout. It owns its column items (and so their
// columns until they are taken), its row arrays and its per-paragraph slots; the paragraphs,
// the sheet and the layout record are borrowed.
//
// Identity follows the layout family's rule: className answers the direct base's ID().
#include <windows.h>
#include <memory>
#include <vector>
#include "document/layout/esbaselayouter.h"
#include "document/layout/eslayoutinfo.h"

class esBaseParaRow;
class esBaseRow;
class esColumn;
class esColumnItem;
class esConner;
class esCvsAnchor;
class esDataTable;
class esPara;
class esParaRow;
class esStyleSheet;
class esTable;
struct BLANKINFO;
struct PARA_CACHE;
namespace eg_gui
{
class GDC;
}

// Keep rules: bits of the paragraph's text flags word.
enum : WORD
{
    ES_PS_KEEP_WITH_PREVIOUS = 0x100,
    ES_PS_KEEP_LINES = 0x400,
    ES_PS_KEEP_ROWS = 0x800,
};

class esLayouter : public esBaseLayouter
{
public:
    // Line flags.
    enum : DWORD
    {
        LINE_PLACED = 0x1,
        LINE_INVISIBLE = 0x2,
        LINE_EMPTY_REGION = 0x10,
        LINE_ENTIRE = 0x40,
    };
    // Results of a paragraph's line loop that send it round again, before it is taken as is.
    static constexpr int kMaxRetries = 8;

    // The sheet, page height and measuring context come from the layout record (borrowed); a
    // table gives its cell margins, row heights and column edges (without one the flow has one
    // row and one column).
    esLayouter(esLayoutInfo* info, esTable* table);
    // A driver without a layout record: no sheet, no measuring context.
    esLayouter() : esLayouter(nullptr, nullptr) {}
    // Deletes the column items (and the columns not taken).
    ~esLayouter() override;

    static const WCHAR classid_esLayouter[];
    static const WCHAR* ID() { return classid_esLayouter; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // ------------------------------------------------ flow control
    // n slots, all zero.
    void InitSlots(int n);
    // The layout record's measuring context, made on first use.
    eg_gui::GDC* GetMeasureDC();
    eg_gui::GDC* GetDC() const { return m_pDC; }
    esStyleSheet* GetStyleSheet() const override { return m_pSheet; }
    esLayoutInfo* GetLayoutInfo() const override { return m_pInfo; }
    // No item follows in a flow of one item: the flows with pages and columns answer one.
    esColumnItem* GetNextColumn(esColumnItem*, int) override { return nullptr; }
    // Lays out the chain of paragraphs from first.
    void RebuildCellRows(esPara* first);
    // RebuildCellRows in steps: one paragraph, and the paragraph to lay out next (itself or an
    // earlier one when it sent the flow back, within the chain's restart limit); then, once the
    // chain is done, the notes that overflowed the last item.
    esPara* FlowPara(esPara* para, int& restarts);
    void FinishCellRows();
    // The default tab step of the paragraphs this flow composes; 0 leaves each paragraph's own.
    void SetDefTabStep(int step) { m_nDefTabStep = step; }
    int GetDefTabStep() const { return m_nDefTabStep; }
    // The steps of one paragraph (esPara::RebuildParaRows).
    virtual int ApplyBreakBefore(esPara* para);
    virtual void SaveParaState(esPara* para);
    virtual void BeginPara(esPara* para);
    virtual esPara* LayoutPara(esPara* para);
    virtual void SkipSpace(int space, int examGap);
    virtual void LayoutHiddenPara(esPara* para, PARA_CACHE* cache);
    // Back to the state saved before para: keepLines is handed to the items, newItem moves on
    // when the restored item holds anything.
    virtual void RollbackToPara(esPara* para, int keepLines, int newItem);
    void RestoreParaState(esPara* para, tag_PARASTATE* state);
    tag_PARASTATE* GetParaState(const esPara* para);

    // ------------------------------------------------ column items
    void SwitchColumn(esColumnItem* item);
    // Starts a new line at the larger of the item's next y and y; 1 when it moved.
    int StartNextLine(int y);
    // Joins the item list (owned from then on).
    void AddColumnItem(esColumnItem* item);
    void ClearColumnItems();
    virtual esColumnItem* FindColumnItem(esColumn* column);
    esColumnItem* GetCurItem() const { return m_pCurItem; }
    esColumnItem* GetFirstItem() const { return m_pFirstItem; }
    esColumnItem* GetLastItem() const { return m_pLastItem; }

    // ------------------------------------------------ for the composer
    // Whether the composer's pending run goes on the current line (mode 0 a normal run, 1 a
    // drop-cap line, 2 a forced line); non-zero accepts it.
    virtual int AppendRun(esConner* conner, int mode);
    // Whether the pending run goes on the placed line as AppendRun would take it, without
    // changing the line box: the composer then takes several runs at once. A layouter that
    // decides runs its own way answers 0.
    virtual int TakesRunAsIs(esConner* conner);
    int GetLineWidth() const;
    virtual int GetIndentedWidth() const;
    virtual void SetIndent(int indent);
    int GetIndent() const { return m_nIndent; }
    virtual void ResetLineBox();
    // Places an anchored canvas beside the text (eslayouter_canvas.cpp): 0 nothing more to do,
    // 1 the flow went back to an earlier paragraph (the composer was pointed at it), 2 the line
    // must be composed again below or beside the canvas.
    virtual UINT LayoutCanvasAnchor(esConner* conner, esCvsAnchor* anchor);
    // The item that takes the canvas and the canvas's x and top in it: a canvas that does not
    // follow the text stays in item at its anchor's offsets; one that follows is offered from
    // item on like a figure. An invisible item gives (0, 0).
    esColumnItem* PlaceCanvasFigure(esCvsAnchor* anchor, esColumnItem* item, int* x, int* y);
    virtual int LayoutTableAnchor(esConner* conner, esDataTable* table);

    // ------------------------------------------------ for tables
    // The row-tops array handed over (the caller owns it, new[]).
    int* DetachRowTops();
    // Offers a table figure of the given height to the items from item on, below the table's
    // vertical offset; the item that takes it, with the table's x and top in that item.
    esColumnItem* PlaceTableFigure(esDataTable* table, esColumnItem* item, int* x, int* top, int height);
    int GetRowCount() const { return m_nRowCount; }

    // The line box, relative to the current item.
    int m_nLineLeft = 0;
    int m_nIndentLeft = 0;
    int m_nLineWidth = 0;
    int m_nLineHeight = 0;
    DWORD m_dwLineFlags = 0;

protected:
    // The steps of the paragraph loop.
    int LayoutLines(esConner* conner);
    int ReuseRows(esParaRow* from, esConner* conner, int keepAll);
    int CanKeepRow(esConner* conner, esParaRow* row, int keepAll);
    int PlaceLine(esConner* conner, int mode);
    int CheckRunFits(esConner* conner);
    void LayoutBlankRows(esPara* para);
    // The answer space a paragraph of nature 11 asks for (the paragraph's own sizing for the
    // current item); 0 when it asks none.
    virtual int GetBlankSize(esPara* para, BLANKINFO* info);
    esPara* KeepWithPrevious(esPara* para);
    esPara* KeepLinesTogether(esPara* para);
    int KeepRowsTogether(esConner* conner, esPara* para, esPara*& out);
    // Moves the flow to the item after the current one.
    void MoveToNextItem(int newPage);

    WORD m_wTableKind = 0;
    int m_nDefTabStep = 0;
    // Borrowed.
    esStyleSheet* m_pSheet = nullptr;
    esLayoutInfo* m_pInfo = nullptr;
    esColumnItem* m_pCurItem = nullptr;
    eg_gui::GDC* m_pDC = nullptr;
    int m_nLeftMargin = 0;
    int m_nTopMargin = 0;
    int m_nRightMargin = 0;
    int m_nBottomMargin = 0;
    // Owned: one per table row + 1.
    std::unique_ptr<int[]> m_pRowTops;
    std::unique_ptr<int[]> m_pRowBottoms;
    // The table's requested row heights (row count) and column edges (column count + 1).
    std::vector<int> m_rowHeights;
    std::vector<int> m_colPositions;
    int m_nPageHeight = 0;
    int m_nRowCount = 2;
    int m_nColumnCount = 2;
    int m_nCellRow = 0;
    int m_nCellColumn = 0;
    // Borrowed: the exam question being laid out.
    void* m_pQues = nullptr;
    // Owned chain through the items' links.
    esColumnItem* m_pFirstItem = nullptr;
    esColumnItem* m_pLastItem = nullptr;
    int m_nLeftIndent = 0;
    int m_nRightIndent = 0;
    int m_nIndent = 0;
    int m_nEdge = 0;
    esParaSlots m_slots;
};
