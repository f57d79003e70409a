// Column items and note items: lines joined baseline to baseline, rows handed to the output
// column, floating figures offered from item to item, notes that overflow moved on.
#include "document/layout/escolumnitem.h"
#include "document/layout/eslinkedrun.h"

#include <algorithm>
#include "document/layout/esbaselayouter.h"
#include "document/layout/escolumn.h"
#include "document/layout/esconner.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/text/esanchoredobj.h"
#include "document/layout/esmainlayouter.h"
#include "document/layout/estmplmark.h"

// ================================================================ esNoteItem

esNoteItem::esNoteItem(esParaRow* row, esNoteBox* box)
    : m_nHeight(0), m_pRow(row), m_pBox(box), m_pNext(nullptr), m_pPrev(nullptr), m_pFirstRow(nullptr),
      m_pLastRow(nullptr)
{
    // The item spans from the first row of the box's first column to the last row of its last
    // column. The box must therefore be laid out already, as AddNoteBox makes sure; without rows
    // the height stays 0.
    if (box && box->GetFirstColumn()) m_pFirstRow = box->GetFirstColumn()->GetFirstRow();
    if (box && box->GetLastColumn()) m_pLastRow = box->GetLastColumn()->GetLastRow();
    ResetHeight();
}

// A piece of an existing note that starts at the given row and ends where the old item ended, with
// the same box and referring row. The links stay null, and the caller has to put the piece into
// the chain and shorten the old item.
esNoteItem::esNoteItem(esBaseRow* first, esNoteItem* item)
    : m_nHeight(0), m_pRow(item ? item->m_pRow : nullptr), m_pBox(item ? item->m_pBox : nullptr), m_pNext(nullptr),
      m_pPrev(nullptr), m_pFirstRow(first), m_pLastRow(item ? item->m_pLastRow : nullptr)
{
    ResetHeight();
}

void esNoteItem::ResetHeight()
{
    // To be called again whenever m_pFirstRow or m_pLastRow changes, since the cached height feeds
    // the overflow test and the placing of the columns.
    m_nHeight = (m_pFirstRow && m_pLastRow) ? m_pLastRow->m_rcRow.bottom - m_pFirstRow->m_rcRow.top : 0;
}

// Walks backwards, so it covers this note and the ones before it; called on an item's last note it
// gives the whole block. Heights 100 and 80 with a note spacing of 10 and a block spacing of 30
// give 220.
int esNoteItem::GetTotalHeight(esStyleSheet* sheet) const
{
    const esNoteStyle* style = sheet ? sheet->GetNoteStyle() : nullptr;
    const int gap = style ? style->m_wNoteSpacing : 0;
    int total = style ? style->GetBlockSpacing() : 0;
    for (const esNoteItem* item = this; item; item = item->m_pPrev)
    {
        total += item->m_nHeight;
        if (item->m_pPrev) total += gap;
    }
    return total;
}

void esNoteItem::RemoveAfterItems()
{
    esNoteItem* item = m_pNext;
    // The chain is cut first, so this note is already the last one while its followers are
    // deleted.
    m_pNext = nullptr;
    while (item)
    {
        esNoteItem* next = item->m_pNext;
        // The piece of a split note goes with its box's first piece; another note must be placed
        // again by the next layout.
        if (item->m_pBox && item->m_pBox != m_pBox) item->m_pBox->ResetNote();
        delete item;
        item = next;
    }
}

esMainColumn* esNoteItem::lastColumn() const { return m_pBox ? m_pBox->GetLastColumn() : nullptr; }

// Called on the last note: the block is stacked from the bottom up. It ends at the page height, or
// lower when the text's end y plus the block reaches past that. With a bottom of 1000, spacing 10
// and heights 100 and 80, the last note takes 920 to 1000 and the first 810 to 910.
void esNoteItem::MakeNoteColumns(esLayoutInfo* info, int y, WORD page)
{
    esStyleSheet* sheet = info ? info->m_pStyleSheet : nullptr;
    esNoteStyle* style = sheet ? sheet->GetNoteStyle() : nullptr;
    int bottom = std::max(y + GetTotalHeight(sheet), info ? info->m_nPageHeight : 0);
    for (esNoteItem* item = this; item; item = item->m_pPrev) bottom -= item->ReplaceColumn(style, bottom, page);
}

int esNoteItem::ReplaceColumn(esNoteStyle* style, int bottom, WORD page)
{
    const int gap = style ? style->m_wNoteSpacing : 0;
    // The amount by which the caller moves the bottom up for the note before. It is returned even
    // when the rows stand in no main column, so that the other notes keep their places.
    const int used = m_nHeight + gap + (!m_pPrev && style ? style->GetBlockSpacing() : 0);
    esColumn* held = m_pFirstRow ? m_pFirstRow->m_pColumn : nullptr;
    if (!held || !held->isKindOf(esMainColumn::ID())) return used;
    esMainColumn* column = static_cast<esMainColumn*>(held);
    // Rows following m_pLastRow are the sign of a split: TransferOverflowNotes shortens the item
    // but leaves the row chain joined. The chain is cut here before the remaining rows get their
    // new column, and a column that already has a successor is not split again.
    if (!column->m_pNext && m_pLastRow && m_pLastRow->m_pNext && m_pBox)
    {
        // The rest of a split note continues in a column of its own on the next page.
        esBaseRow* rest = m_pLastRow->m_pNext;
        m_pLastRow->m_pNext = nullptr;
        esMainColumn* next = column->MakeNextNoteColumn();
        next->TransferNoteRow(rest);
        m_pBox->AppendColumn(next);
    }
    const int top = bottom - m_nHeight;
    column->m_wPageIndex = page;
    column->m_nLimitTop = top;
    column->m_nLimitBottom = bottom;
    column->m_rcColumn.top = top;
    column->m_rcColumn.bottom = bottom;
    return used;
}

// ================================================================ esColumnItem: construction

void esColumnItem::Init(esBaseLayouter* layouter, int visible, WORD page, WORD index, WORD column)
{
    // Common start of the three constructors. It leaves the left, top, width and height alone, and
    // sets m_pColumn to null for each constructor to fill.
    m_pNext = m_pPrev = nullptr;
    m_bVisible = visible;
    m_pLayouter = layouter;
    m_nLineNumber = 0;
    m_pLeadRow = m_pPrevLeadRow = nullptr;
    m_nRowAscent = m_nRowDescent = m_nTextDescent = 0;
    m_nBaseline = m_nPrevBaseline = m_nPrevRowDescent = m_nPrevTextDescent = 0;
    m_wColumn = column;
    m_wIndex = index;
    m_wPage = page;
    m_wFlags = 0;
    m_nCurY = m_nNextY = 0;
    m_nDropcapLeft = m_nDropcapBottom = 0;
    m_pColumn = nullptr;
    m_pNotes = nullptr;
}

esColumnItem::esColumnItem(esBaseLayouter* layouter, const RECT* rect, int visible, WORD page, WORD index,
                           WORD column)
{
    Init(layouter, visible, page, index, column);
    const RECT r = rect ? *rect : RECT{0, 0, 0, 0};
    m_nLeft = r.left;
    m_nTop = r.top;
    m_nWidth = r.right - r.left;
    m_nHeight = r.bottom - r.top;
    m_pColumn = new esMainColumn(&r, page, index, column);
}

// A column nested in the host's: it starts indent further right and is narrower by the same
// amount, so the right edges agree. A host at 100 with width 500 and an indent of 40 gives left
// 140 and width 460. Its height is 0 until ResetSpace sets one.
esColumnItem::esColumnItem(esBaseLayouter* layouter, const esColumnItem* host, int indent)
{
    Init(layouter, host ? host->m_bVisible : 1, host ? host->m_wPage : 0, host ? host->m_wIndex : 0,
         host ? host->m_wColumn : 0);
    m_nLeft = (host ? host->m_nLeft : 0) + indent;
    m_nWidth = (host ? host->m_nWidth : 0) - indent;
    m_nTop = 0;
    m_nHeight = 0;
    const RECT r{m_nLeft, 0, m_nLeft + m_nWidth, 0};
    m_pColumn = new esMainColumn(&r, m_wPage, m_wIndex, m_wColumn);
}

// The column of a table row. The rectangle moves up by topOffset, and the column remembers the row
// as its parent, by which TakeColumn later links it into that row. Without a host the item counts
// as not visible.
esColumnItem::esColumnItem(esBaseLayouter* unit, esTableRow* row, const RECT* rect, int topOffset,
                           const esColumnItem* host)
{
    Init(unit, host ? host->m_bVisible : 0, host ? host->m_wPage : 0, host ? host->m_wIndex : 0, 0);
    RECT r = rect ? *rect : RECT{0, 0, 0, 0};
    r.top -= topOffset;
    r.bottom -= topOffset;
    m_nLeft = r.left;
    m_nTop = r.top;
    m_nWidth = r.right - r.left;
    m_nHeight = r.bottom - r.top;
    m_pColumn = new esColumn(row, &r, m_wIndex);
}

esColumnItem::~esColumnItem()
{
    // Only a column that TakeColumn has not handed out is still held here; after the handover the
    // pointer is null and the delete does nothing.
    delete m_pColumn;
    DeleteNotes(GetFirstNote());
    m_region.Clear();
}

// ================================================================ queries

int esColumnItem::IsEmpty() const { return (!m_pColumn || m_pColumn->IsEmpty()) && m_region.IsEmpty(); }

esBaseRow* esColumnItem::GetLastRow() const
{
    // The chain is newest-first while the column fills.
    return m_pColumn ? m_pColumn->GetFirstRow() : nullptr;
}

// The item's height and the column's lower limit have to change together; the limit is measured
// from the column's own upper limit.
void esColumnItem::ResetSpace(int height)
{
    m_nHeight = height;
    if (m_pColumn) m_pColumn->m_nLimitBottom = m_pColumn->m_nLimitTop + height;
}

// The upper edge is the current line, not the item's top: m_nCurY and m_nNextY are offsets from
// the top of the item.
RECT esColumnItem::GetUsableRect() const { return RECT{m_nLeft, m_nTop + m_nCurY, m_nLeft + m_nWidth, m_nTop + m_nHeight}; }

// ================================================================ line state

void esColumnItem::start_next_line(int y)
{
    // A start further down than the line's own end leaves a space in between. Clearing the lead
    // row first means that no previous line is remembered below, so the new line is not joined
    // across that space.
    if (m_bVisible && m_nNextY < y)
    {
        m_nNextY = y;
        m_pLeadRow = nullptr;
    }
    // Nothing rotates when the positions are equal, so repeated calls do no harm to a line that
    // has not grown yet.
    if (m_nCurY < m_nNextY)
    {
        m_nCurY = m_nNextY;
        m_pPrevLeadRow = nullptr;
        // A drop cap is not a line to join to; text after it starts with fresh metrics.
        if (m_pLeadRow && !m_pLeadRow->IsDropcapRow())
        {
            m_pPrevLeadRow = m_pLeadRow;
            m_nPrevBaseline = m_nBaseline;
            m_nPrevRowDescent = m_nRowDescent;
            m_nPrevTextDescent = m_nTextDescent;
        }
        m_pLeadRow = nullptr;
    }
    // The region is told the new top after m_nCurY is final, so that it finds the free spaces at
    // the right height.
    if (!m_region.IsEmpty()) m_region.OnStartNewLine(m_nCurY);
}

int esColumnItem::StartNextLineEx()
{
    // Answers 1 only if the line really moved below the drop cap; 0 tells the caller that nothing
    // stood beside it.
    if (!m_bVisible || m_nNextY >= m_nDropcapBottom) return 0;
    m_nNextY = m_nDropcapBottom;
    m_pLeadRow = nullptr;
    start_next_line(m_nNextY);
    return 1;
}

void esColumnItem::SetNextLineYPos(int y)
{
    if (!m_bVisible) return;
    // The position only grows. Of several rows in one line the lowest bottom counts, whatever the
    // order they come in.
    if (m_nNextY < y) m_nNextY = y;
    if (!m_pLeadRow) m_pPrevLeadRow = nullptr;
}

// Marks the space down to y, an offset from the item's top, as used without appending a row, and
// stretches the column's rectangle to cover it.
void esColumnItem::Occupy(int y)
{
    if (!m_bVisible || m_nNextY >= y) return;
    m_nNextY = y;
    if (m_nCurY < y)
    {
        m_nCurY = y;
        if (m_pColumn) m_pColumn->m_rcColumn.bottom = std::max(m_pColumn->m_rcColumn.bottom, m_pColumn->m_rcColumn.top + y);
        DropLeadRows();
    }
}

void esColumnItem::Skip(int a, int b)
{
    // The second amount counts only when rows stand above: Skip(10, 5) moves by 10 at the start of
    // a column and by 15 after a row.
    if (m_pColumn && !m_pColumn->IsEmpty()) a += b;
    if (m_bVisible && a > 0) m_nNextY = Limit(m_nNextY + a);
}

// Decides whether a new paragraph may go on beside the drop cap that is still open. The jump only
// raises m_nNextY; start_next_line then carries it out.
void esColumnItem::OnBeginParaLayout(esPara* para)
{
    if (para && m_nNextY < m_nDropcapBottom)
    {
        const esPara* prev = para->back();
        // Text of another kind, a head or a question never runs beside a foreign drop cap.
        if (para->GetDropcapInfo(0) == 1 || (prev && prev->GetNature() != para->GetNature()) || para->GetLineHead() ||
            para->IsQueHead())
            m_nNextY = m_nDropcapBottom;
    }
    start_next_line(m_nNextY);
    DropLeadRows();
}

void esColumnItem::OnEndParaLayout(esConner* composer)
{
    esPara* para = composer ? composer->GetPara() : nullptr;
    // Needs both drop cap values of the paragraph to be 1; otherwise the next paragraph may begin
    // beside the cap, subject to the test in OnBeginParaLayout.
    if (para && m_nNextY < m_nDropcapBottom && para->GetDropcapInfo(0) == 1 && para->GetDropcapInfo(32) == 1)
        m_nNextY = m_nDropcapBottom;
    start_next_line(m_nNextY);
    DropLeadRows();
}

void esColumnItem::OnLayoutPara(tag_PARASTATE* state)
{
    // The line is closed before the snapshot, so that state->y is a real line start. RollbackTo
    // puts these values back.
    start_next_line(m_nNextY);
    if (state)
    {
        state->wItemFlags = m_wFlags;
        state->y = m_nCurY;
        state->pLastRow = GetLastRow();
        state->pItem = this;
        state->nDropcapLeft = m_nDropcapLeft;
        state->nDropcapBottom = m_nDropcapBottom;
        state->pNotes = m_pNotes;
    }
    DropLeadRows();
}

// Continues after the last kept row as if it had just been laid out: its metrics are copied back
// and its baseline is derived from its bottom y. A bottom of 300 and a descent of 20 give a
// baseline of 280.
void esColumnItem::ResetStartPos(esBaseRow* row, int y, UINT number)
{
    m_nLineNumber = number;
    m_nDropcapLeft = m_nDropcapBottom = 0;
    m_nPrevBaseline = m_nPrevRowDescent = m_nPrevTextDescent = 0;
    m_pPrevLeadRow = nullptr;
    esParaRow* lead = row && row->isKindOf(esParaRow::ID()) ? static_cast<esParaRow*>(row) : nullptr;
    m_pLeadRow = lead;
    if (lead && !lead->IsDropcapRow())
    {
        m_nRowAscent = lead->m_nAscent;
        m_nRowDescent = lead->m_nDescent;
        m_nTextDescent = lead->m_nTextDescent;
        m_nBaseline = y - m_nRowDescent;
    }
    else
    {
        m_nRowAscent = m_nRowDescent = m_nTextDescent = 0;
        m_nBaseline = y;
    }
    // Zero makes start_next_line see a finished line whenever y is positive; it then turns the
    // kept row into the previous line, ready to be joined to.
    m_nCurY = 0;
    // Only raised: a table that keeps lines from running beside it may already have set a lower
    // start while its region was added again.
    if (m_nNextY < y) m_nNextY = y;
    start_next_line(m_nNextY);
}

void esColumnItem::RollbackColumn(esPara* para, int index, int anchored)
{
    m_region.Clear();
    // The positions have to be 0 while the regions are rebuilt, because AddRgn throws away a
    // region that ends above the current line. ResetStartPos sets the real position afterwards.
    m_nCurY = m_nNextY = 0;
    if (!m_pColumn) return;
    const esColumn::ROLLBACK kept = m_pColumn->RollbackRows(para, index, anchored);
    // Floating objects that stay keep pushing the text aside.
    for (esBaseRow* row = m_pColumn->GetFirstRow(); row; row = row->m_pNext)
        if (row->isKindOf(esFloatingRow::ID()) && (static_cast<esFloatingRow*>(row)->m_dwFloatFlags & ROW_CUTS_REGION))
            AddRowRgn(static_cast<esFloatingRow*>(row));
    ResetStartPos(kept.lastRow, kept.bottom, kept.lineNumber);
}

void esColumnItem::RollbackLines(esParaRow* row, int keepLines)
{
    RollbackColumn(row ? row->GetPara() : nullptr, row ? row->m_nFirst : 0, keepLines);
}

void esColumnItem::RollbackTo(esPara* para, tag_PARASTATE* state, int keepLines)
{
    RollbackColumn(para, 0, keepLines);
    if (state)
    {
        // With a snapshot, the notes, position, drop cap and flags return to what OnLayoutPara
        // saved. The flags include ITEM_NOTES_CHECKED, so if it was not set then, the overflow of
        // the notes is checked afresh.
        ResetNoteItems(state->pNotes);
        m_nCurY = m_nNextY = state->y;
        m_nDropcapLeft = state->nDropcapLeft;
        m_nDropcapBottom = state->nDropcapBottom;
        m_wFlags = state->wItemFlags;
    }
    else
    {
        // Without a snapshot the item loses its notes, and its drop cap and flags are cleared.
        ResetNoteItems(nullptr);
        m_nDropcapLeft = m_nDropcapBottom = 0;
        m_wFlags = 0;
    }
    DropLeadRows();
}

// Given 5, it stores 4 and the next line becomes 5. A 0 is ignored and the numbering runs on.
void esColumnItem::SetNextLineNumber(UINT n)
{
    // The number is the last one given; the next line takes it plus one.
    if (n > 0) m_nLineNumber = n - 1;
}

// ================================================================ rows

void esColumnItem::AppendParaRow(esAnt* ant, esParaRow* row)
{
    if (!row || !m_pColumn) return;
    // Stands before the return for hidden rows, so notes referred to from a hidden row are listed
    // and numbered as well.
    if (row->m_dwFlags & esConner::F_NOTE) ProcessNotes(row);
    const int textAscent = ant ? ant->m_nTextAscent : 0;
    const int textDescent = ant ? ant->m_nTextDescent : 0;
    if (!m_bVisible || row->IsHidden())
    {
        // A row that is not shown still uses up a line number, but its top, baseline and bottom
        // coincide and m_nNextY does not move, so it takes no height.
        row->SetLineNumber(++m_nLineNumber);
        m_nRowAscent = m_nRowDescent = 0;
        row->SetPosition(m_nCurY, m_nCurY, m_nCurY);
        m_pColumn->AppendRow(row, 0);
        return;
    }
    if (m_pLeadRow && !m_pLeadRow->IsDropcapRow())
    {
        // A further row of the line (beside a floating object) never shrinks the line it joins:
        // the line keeps the largest metrics of its rows.
        m_nRowAscent = std::max(m_nRowAscent, row->m_nAscent);
        m_nRowDescent = std::max(m_nRowDescent, row->m_nDescent);
    }
    else
    {
        m_nRowAscent = row->m_nAscent;
        m_nRowDescent = row->m_nDescent;
    }
    if (m_pLeadRow)
    {
        // A row joining an open line shares the number of that line. The first text row beside a
        // drop cap takes over as lead, so the following positions are set on the text and not on
        // the cap.
        row->SetLineNumber(m_nLineNumber);
        if (m_pLeadRow->IsDropcapRow()) m_pLeadRow = row;
    }
    else
    {
        row->SetLineNumber(++m_nLineNumber);
        row->m_dwFlags |= esBaseParaRow::ES_ROW_LEAD;
        m_pLeadRow = row;
    }
    // True only when the row just added is itself the drop cap, because an earlier cap was
    // replaced as lead above.
    if (m_pLeadRow->IsDropcapRow())
    {
        // The drop cap stands at the top of its line; the text lines run beside it.
        const int baseline = m_nCurY + m_nRowAscent;
        // With the line at 100, an ascent of 90 and a descent of 20, the cap reaches to 210.
        // m_nNextY is not touched, so the text begins at 100 as well, and only m_nDropcapBottom
        // remembers how far down the cap goes.
        const int bottom = baseline + m_nRowDescent;
        m_pLeadRow->SetPosition(m_nCurY, baseline, bottom);
        m_pColumn->AppendRow(row, m_bVisible);
        esPara* para = row->GetPara();
        // Text beside the cap begins at the cap's right edge plus the paragraph's distance; a
        // negative distance counts as 0.
        m_nDropcapLeft = row->m_rcRow.right + (para ? std::max(para->GetDropcapInfo(4), 0) : 0);
        m_nDropcapBottom = bottom;
        m_nBaseline = m_nCurY;
        // Cleared so that the large metrics of the cap do not enlarge the text line next to it.
        m_nRowAscent = m_nRowDescent = m_nTextDescent = 0;
        return;
    }
    // The previous line's bottom, rebuilt from its saved metrics, must be exactly the current top.
    // Any space between them, such as one left by Skip, means a fresh start below.
    if (m_pPrevLeadRow && m_nPrevBaseline + std::max(m_nPrevRowDescent, m_nPrevTextDescent) == m_nCurY)
    {
        // The lines touch: join them baseline to baseline.
        const int byRows = m_nPrevRowDescent + m_nRowAscent;
        const int byText = m_nPrevTextDescent + textAscent;
        // Two distances compete: row descent plus row ascent, and text descent plus text ascent.
        // Say the previous baseline is 280 with descents 20 (row) and 25 (text), so the line
        // starts at 305. Ascents of 60 and 40 give 80 against 65: the baseline becomes 360, the
        // line's top moves up to 300, and the previous line's bottom is pulled up to meet it.
        if (byRows > byText)
        {
            m_nBaseline = m_nPrevBaseline + byRows;
            m_nCurY = m_nBaseline - m_nRowAscent;
            m_pPrevLeadRow->AdjustBottom(m_nCurY);
        }
        else
            m_nBaseline = m_nPrevBaseline + byText;
    }
    else
    {
        m_pPrevLeadRow = nullptr;
        m_nBaseline = m_nCurY + std::max(textAscent, m_nRowAscent);
    }
    // The line ends at the larger of the two descents, and that bottom is where the next line
    // starts.
    const int bottom = m_nBaseline + std::max(textDescent, m_nRowDescent);
    SetNextLineYPos(bottom);
    // The position goes to the lead row, which speaks for the whole line, and is set again for
    // each row that joins it.
    m_pLeadRow->SetPosition(m_nCurY, m_nBaseline, bottom);
    m_nTextDescent = textDescent;
    m_pColumn->AppendRow(row, m_bVisible);
}

void esColumnItem::AppendBlankRow(esBlankRow* row, int height, int split)
{
    if (!row || !m_pColumn) return;
    // Closes the open text line first, so that the blank space begins under it.
    start_next_line(m_nNextY);
    m_nCurY = Limit(m_nCurY + height);
    // The row gets the old line end as top and the advanced position as bottom, and it returns
    // where the next line starts, which it may choose differently when split.
    m_nNextY = row->SetLocation(m_nNextY, m_nCurY, split);
    m_pColumn->AppendRow(row, m_bVisible);
    m_pColumn->SetFlags((WORD)row->GetBlankFlag());
}

void esColumnItem::AppendFloatingRow(esBaseRow* row)
{
    // A floating row stands where its figure was placed; it does not stretch the column.
    if (row && m_pColumn) m_pColumn->AppendRow(row, 0);
}

esColumn* esColumnItem::TakeColumn(int minHeight)
{
    // The notes get their final places before the test for an empty column, so they are placed
    // even when no column is handed out. Only the main layouter has notes to place.
    if (m_pNotes && m_pLayouter && m_pLayouter->IsMainLayouter())
        m_pNotes->MakeNoteColumns(m_pLayouter->GetLayoutInfo(), m_nNextY, m_wPage);
    // An empty column is not given away: the item keeps it and deletes it at its end, and the
    // caller has to cope with null.
    if (!m_pColumn || m_pColumn->IsEmpty()) return nullptr;
    esColumn* column = m_pColumn;
    if (esTableRow* row = column->m_pParentRow)
    {
        // The table row lists its columns in order.
        column->m_pNextInRow = nullptr;
        if (row->m_pLastColumn)
            row->m_pLastColumn->m_pNextInRow = column;
        else
            row->m_pFirstColumn = column;
        row->m_pLastColumn = column;
    }
    if (!m_bVisible) column->RemoveFlags(esColumn::COL_VISIBLE);
    // The column ends at the lowest of its rows' extent, the line positions and the demanded
    // minimum, so a cell with little text still fills its row.
    const int reached = std::max({(int)column->m_rcColumn.Height(), m_nNextY, m_nCurY, minHeight});
    column->m_rcColumn.bottom = column->m_rcColumn.top + Limit(reached);
    if (column->m_pParentRow && m_nCurY == 0) column->SetFlags(esColumn::COL_HIDDEN);
    // From here the caller or the table row owns the column. Clearing the pointer keeps the
    // destructor from deleting it.
    m_pColumn = nullptr;
    return column;
}

// ================================================================ measures

int esColumnItem::CalcLineHeightEx(esConner* composer, int ascent, int descent)
{
    if (!m_bVisible) return 100;
    const int textAscent = composer ? composer->m_nTextAscent : 0;
    // Asked for every run of a line: the row's owner compared, not its class asked.
    const esPara* para = composer ? composer->GetPara() : nullptr;
    // Joining is assumed only when the previous line belongs to the same paragraph, or when
    // neither has one.
    if (m_pPrevLeadRow && composer &&
        (para ? m_pPrevLeadRow->IsMemberOf(para) != 0 : m_pPrevLeadRow->GetPara() == nullptr))
        return descent + std::max(ascent + m_nPrevRowDescent, textAscent + m_nPrevTextDescent) + m_nPrevBaseline -
               m_nCurY;
    return descent + std::max(ascent, textAscent);
}

int esColumnItem::CalcLineHeight(esConner* composer)
{
    return composer ? CalcLineHeightEx(composer, composer->m_nAscent, composer->m_nDescent) : 0;
}

// Tests against the full height of the item; the space taken by notes is not subtracted here but
// in GetUsableHeight.
int esColumnItem::CheckAccommodate(esConner* composer, int ascent, int descent)
{
    return m_nHeight >= m_nCurY + CalcLineHeightEx(composer, ascent, descent) ? 1 : 0;
}

int esColumnItem::GetCurBasePos(esConner* composer)
{
    const int ascent = composer ? composer->m_nAscent : 0;
    const int textAscent = composer ? composer->m_nTextAscent : 0;
    // m_nRowAscent is included because rows already standing in this line may be taller than the
    // one being composed.
    if (m_pPrevLeadRow)
        return m_nPrevBaseline + std::max(std::max(ascent, m_nRowAscent) + m_nPrevRowDescent,
                                          textAscent + m_nPrevTextDescent);
    return m_nCurY + std::max(ascent, textAscent);
}

void esColumnItem::GetLinePosition(esConner* composer, RECT& rect)
{
    const int base = GetCurBasePos(composer);
    rect.top = base - (composer ? composer->m_nAscent : 0);
    rect.bottom = base + (composer ? composer->m_nDescent : 0);
}

esStyleSheet* esColumnItem::NoteSheet() const { return m_pLayouter ? m_pLayouter->GetStyleSheet() : nullptr; }

// An item of height 1000 with the current line at 700 and notes of 220 in all leaves 80. The
// result can be negative when the notes have outgrown the room.
int esColumnItem::GetUsableHeight() const
{
    int h = m_nHeight - m_nCurY;
    if (m_pNotes) h -= m_pNotes->GetTotalHeight(NoteSheet());
    return h;
}

// Answers whether this item is as good as an untouched full one. It is always 1 for an item that
// is not visible or when the layouter names no entire height.
int esColumnItem::IsEntireHeight() const
{
    if (m_bVisible && m_pLayouter && m_pLayouter->GetEntireHeight() != 0)
        return IsEmpty() && m_nHeight == m_pLayouter->GetEntireHeight() ? 1 : 0;
    return 1;
}

// A row too tall for the space is still accepted in an empty item of entire height, since moving
// it to another one of that height would gain nothing.
int esColumnItem::IsEnoughSpace(int h) const { return GetUsableHeight() >= h ? 1 : IsEntireHeight(); }

int esColumnItem::IsEntireSpace() const
{
    if (m_nNextY < m_nDropcapBottom) return 0;
    return m_region.IsEntireSpace();
}

// True while the paragraph has no row yet, or has just one and its line is still open.
int esColumnItem::IsAllocateFirstRow(const esPara* para) const
{
    if (!para || !para->GetFirstRow()) return 1;
    return (!para->GetFirstRow()->m_pNextRow && m_pLeadRow) ? 1 : 0;
}

// ================================================================ floating objects

int esColumnItem::AddRgn(esRgn* rgn)
{
    if (!rgn) return 0;
    if (m_bVisible && m_nCurY < rgn->m_bottom)
    {
        m_region.Add(rgn);
        return 1;
    }
    delete rgn;
    return 0;
}

int esColumnItem::AddTableRowRgn(esTableRow* row, WORD wrapMode)
{
    if (!row || row->m_rcRow.bottom <= m_nCurY) return 0;
    RECT rect = row->m_rcRow;
    if (wrapMode == 1)
    {
        // In this wrap mode the next line starts below the table. The current line stays where it
        // is, so AddRgn still accepts the region.
        SetNextLineYPos(row->m_rcRow.bottom);
        // Beyond both edges, so that no space of the line survives beside the table.
        rect.left = -800;
        rect.right = m_nWidth + 800;
    }
    // The mark by which RollbackColumn knows which kept rows have to be added to the region again.
    row->m_dwFloatFlags |= ROW_CUTS_REGION;
    return AddRgn(new esRgn(rect, wrapMode));
}

int esColumnItem::AddCanvasRowRgn(esCanvasRow* row, esRgn* rgn)
{
    if (!row || !rgn)
    {
        // Owns the region on the failing path too, so a caller need not delete it when the row is
        // null.
        delete rgn;
        return 0;
    }
    row->m_dwFloatFlags |= ROW_CUTS_REGION;
    return AddRgn(rgn);
}

// Rebuilds the region of a floating row from where the row stands now: a canvas makes its own
// outline, a table row uses its rectangle and the data table's wrap mode. Other rows add nothing.
int esColumnItem::AddRowRgn(esFloatingRow* row)
{
    if (!row) return 0;
    if (row->isKindOf(esCanvasRow::ID()))
    {
        auto* anchor = static_cast<esCvsAnchor*>(static_cast<esCanvasRow*>(row)->GetAnchor());
        esAnchoredObj* canvas = anchor ? anchor->GetAnchoredObj() : nullptr;
        if (!canvas) return 0;
        return AddCanvasRowRgn(static_cast<esCanvasRow*>(row), canvas->MakeRgn(row->m_rcRow.left, row->m_rcRow.top));
    }
    if (row->isKindOf(esTableRow::ID()) && row->m_pOwner && row->m_pOwner->isKindOf(esDataTable::ID()))
        return AddTableRowRgn(static_cast<esTableRow*>(row), static_cast<esDataTable*>(row->m_pOwner)->GetWrapMode());
    return 0;
}

// Brings the regions of another item into this one, shifted into its coordinates. Only those that
// overlap rect are taken, and merely touching an edge is no overlap.
void esColumnItem::InitRegion(const esRegion* source, const RECT* rect, int dx, int dy)
{
    if (!source || !rect) return;
    source->EnumItems([&](esRgn* rgn) {
        RECT moved = rgn->GetRect();
        moved.left += dx;
        moved.right += dx;
        moved.top += dy;
        moved.bottom += dy;
        if (moved.left < rect->right && rect->left < moved.right && moved.top < rect->bottom && rect->top < moved.bottom)
        {
            // The copy is shifted and handed over to AddRgn; the source keeps its own region
            // unchanged.
            esRgn* copy = rgn->Clone();
            copy->Offset(dx, dy);
            AddRgn(copy);
        }
        return 0;
    });
}

// Finds the top for a figure in this item. On entry, state says how y is measured: 0 from the
// current line, 1 from this item's top, otherwise from its bottom. On return 0 means placed, 1
// means try the next item and -1 the one before, with the returned value as y for that item.
int esColumnItem::LayoutFigure(const esRgn* rgn, int x, int y, int /*w*/, int h, WORD flags, int& state)
{
    if (!m_bVisible)
    {
        state = 0;
        return 0;
    }
    const int from = state;
    // An example over two items of height 1000: line at 900 and y = 250 give a top of 1150, so the
    // next item gets y = 150 and state 1. Going back works alike: -80 handed to the previous item
    // becomes 920 there.
    int top = from == 0 ? y + m_nCurY : from == 1 ? y : y + m_nHeight;
    if (!(flags & 1))
    {
        if (top < 0)
        {
            // A figure that came from the previous item (state 1) is not sent back again, or the
            // two items would pass it to and fro; it is set to the top instead.
            if (from != 1 && m_pPrev)
            {
                state = -1;
                return top;
            }
            top = 0;
        }
        else if (top >= m_nHeight)
        {
            state = 1;
            return top - m_nHeight;
        }
        else if (m_region.IsEmpty())
        {
            state = 0;
            return top;
        }
    }
    else
    {
        // A figure that follows its text goes where the larger part of it lies.
        if (top < 0)
        {
            // A figure of height 200 at -120 has more than half of itself above and goes back; at
            // -80 it stays and is moved to 0.
            if (h / 2 < -top && from != 1 && m_pPrev)
            {
                state = -1;
                return top;
            }
            top = 0;
        }
        if (h >= m_nHeight)
        {
            // A figure at least as high as the item never fits beside other content, so it is
            // placed at the top of an empty item or passed on.
            state = IsEmpty() ? 0 : 1;
            return 0;
        }
        // With item height 1000 and figure height 200, a top of 950 leaves 150 outside and the
        // figure moves on with y = -50, which the next item raises to 0. A top of 850 leaves only
        // 50 outside, and the figure is pushed up to 800.
        if (top + h - m_nHeight > h / 2)
        {
            state = 1;
            return top - m_nHeight;
        }
        if (top + h > m_nHeight) top = m_nHeight - h;
    }
    if (m_nHeight - top >= h)
    {
        if (!rgn || (flags & 2) || m_region.IsEmpty())
        {
            state = 0;
            return top;
        }
        RECT u;
        while (m_nHeight - top >= h && m_region.Combine(rgn, x, top, &u) && u.bottom > top) top = u.bottom;
        // Slid down below each obstacle in its way as long as it still fits. The test that
        // u.bottom lies below top guarantees progress, so the loop ends.
        if (m_nHeight - top >= h)
        {
            state = 0;
            return top;
        }
    }
    // No room under the obstacles: the search starts again at the top of the next item.
    state = 1;
    return 0;
}

// Makes the next line start below the floating objects of the item. When they reach past its end
// and newItem is set, the next column is returned instead, so the caller must go on with the
// result and not with this item.
esColumnItem* esColumnItem::StartWholeLine(int newItem)
{
    if (m_region.IsEmpty()) return this;
    const int bottom = m_region.GetRegBox().bottom;
    if (m_nCurY >= bottom) return this;
    if (m_nHeight < bottom && newItem)
    {
        esColumnItem* next = GetNextColumn(0);
        if (next) return next;
    }
    m_nCurY = m_nNextY = bottom;
    return this;
}

// ================================================================ chain

esColumnItem* esColumnItem::GetNextColumn(int newPage)
{
    // An item already linked is used again; the layouter is asked only at the end of the chain.
    if (m_pNext) return m_pNext;
    return m_pLayouter ? m_pLayouter->GetNextColumn(this, newPage) : nullptr;
}

// ================================================================ notes

esNoteItem* esColumnItem::GetFirstNote() const
{
    // m_pNotes points to the last note, because new ones are added at the end; the first is found
    // by walking back.
    esNoteItem* first = m_pNotes;
    while (first && first->m_pPrev) first = first->m_pPrev;
    return first;
}

// Deletes the given note and those after it. The note must belong to this item's chain, as its
// predecessor becomes the new last note.
void esColumnItem::DeleteNotes(esNoteItem* from)
{
    if (!from) return;
    if (from->m_pPrev) from->m_pPrev->m_pNext = nullptr;
    m_pNotes = from->m_pPrev;
    esDeleteRun(from, &esNoteItem::m_pNext);
}

void esColumnItem::TransferNoteItems(esNoteItem* first)
{
    if (!first) return;
    first->m_pPrev = nullptr;
    esNoteItem* last = first;
    while (last->m_pNext) last = last->m_pNext;
    // Notes carried over from an earlier item come before the item's own, none of which may be
    // lost.
    if (esNoteItem* own = GetFirstNote())
    {
        last->m_pNext = own;
        own->m_pPrev = last;
        return;
    }
    m_pNotes = last;
}

// Moves the notes that no longer fit under the text to target. 0 means that there was nothing to
// do; 1 means that the notes are too high.
int esColumnItem::TransferOverflowNotes(esColumnItem* target)
{
    if (!m_pNotes || (m_wFlags & ITEM_NOTES_CHECKED)) return 0;
    if (!m_pLayouter || !m_pLayouter->IsMainLayouter()) return 0;
    esStyleSheet* sheet = NoteSheet();
    const esNoteStyle* style = sheet ? sheet->GetNoteStyle() : nullptr;
    const int gap = style ? style->m_wNoteSpacing : 0;
    const int room = m_nHeight - m_nNextY;
    const int total = m_pNotes->GetTotalHeight(sheet);
    if (room >= total)
    {
        m_wFlags |= ITEM_NOTES_CHECKED;
        return 0;
    }
    // Without a target this is only a question. The checked flag is left unset, so that a later
    // call with a target can still do the move.
    if (!target) return 1;
    m_wFlags |= ITEM_NOTES_CHECKED;

    // The first note, walking back, whose removal lets the rest fit.
    esNoteItem* s = m_pNotes;
    // With room 150, a note spacing of 10 and a total of 220 whose last note is 80 high, rest
    // becomes 220 - 90 = 130. That is within the room, so the last note is the one to be split or
    // moved.
    int rest = total - (s->m_nHeight + gap);
    while (rest > room && s->m_pPrev)
    {
        s = s->m_pPrev;
        rest -= s->m_nHeight + gap;
    }
    // Keep the rows of s (and of the notes after it) that still fit under the text.
    const int left = room - rest;
    // Left is negative when even the removal of every note is not enough. Then no row fits, and
    // the first note moves whole along with its followers.
    esNoteItem* cut = s;
    esBaseRow* row = s->m_pFirstRow;
    esBaseRow* lastFit = nullptr;
    const int top = row ? row->m_rcRow.top : 0;
    while (row && row->m_rcRow.bottom - top <= left)
    {
        lastFit = row;
        // At the end of a note the search goes on with the first row of the next one, not with the
        // row chain, which ends with the note's column.
        if (row == cut->m_pLastRow)
        {
            cut = cut->m_pNext;
            row = cut ? cut->m_pFirstRow : nullptr;
        }
        else
            row = row->m_pNext;
    }
    if (!row) return 1; // every row fits after all: nothing moves
    esNoteItem* moving = cut;
    // A split is needed only if some rows of this very note stay. When its first row is the one
    // that failed, the whole note moves without a new item.
    if (lastFit && row != cut->m_pFirstRow)
    {
        // The new item is made before the old one is shortened, because it copies m_pLastRow from
        // it. The rows themselves remain chained until ReplaceColumn gives the rest its own
        // column.
        moving = new esNoteItem(row, cut);
        cut->m_pLastRow = lastFit;
        cut->ResetHeight();
        moving->m_pNext = cut->m_pNext;
        if (cut->m_pNext) cut->m_pNext->m_pPrev = moving;
        moving->m_pPrev = cut;
        cut->m_pNext = moving;
        // The last-note pointer must follow the new piece when the split note was the last.
        if (m_pNotes == cut) m_pNotes = moving;
    }
    // This item ends before the moving piece. Both directions are cut here and in
    // TransferNoteItems, so that neither item deletes the other's notes.
    m_pNotes = moving->m_pPrev;
    if (m_pNotes) m_pNotes->m_pNext = nullptr;
    target->TransferNoteItems(moving);
    return 1;
}

void esColumnItem::ResetNoteItems(esNoteItem* item)
{
    if (!item)
    {
        // The rows that referenced these notes are laid out again: their boxes must be listed and
        // placed again when met, or the notes would vanish from the page. The rest of a note
        // split from an earlier item keeps its box, whose first piece stays there.
        for (esNoteItem* n = GetFirstNote(); n; n = n->m_pNext)
        {
            esMainColumn* first = n->m_pBox ? n->m_pBox->GetFirstColumn() : nullptr;
            if (first && n->m_pFirstRow == first->GetFirstRow()) n->m_pBox->ResetNote();
        }
        DeleteNotes(GetFirstNote());
        return;
    }
    m_pNotes = item;
    item->RemoveAfterItems();
    // The note may have been shortened by a split whose second piece has just been removed. Taking
    // the end from its box again makes it whole, and the height has to follow.
    if (esMainColumn* last = item->lastColumn()) item->m_pLastRow = last->GetLastRow();
    item->ResetHeight();
}

void esColumnItem::ProcessNotes(esParaRow* row)
{
    esPara* para = row ? row->GetPara() : nullptr;
    if (!para) return;
    const int end = std::min(row->m_nEnd, para->length());
    // The row's range is held within the paragraph, so a stale end index cannot read past its
    // text.
    for (int i = std::max(row->m_nFirst, 0); i < end; i++)
    {
        if (para->GetAt(i) != ES_CHR_NOTE) continue;
        esChrObj* obj = para->GetChrObj(i);
        // The character alone is not proof enough: the object behind it must be a template note
        // before the cast is made.
        if (obj && obj->isKindOf(esTmplNote::ID())) AddNoteBox(row, static_cast<esTmplNote*>(obj)->GetNoteBox());
    }
}

int esColumnItem::AddNoteBox(esParaRow* row, esNoteBox* box)
{
    if (!box || !m_pLayouter || !m_pLayouter->IsMainLayouter()) return 0;
    esNoteTable* table = m_pLayouter->GetNoteTable();
    if (!table) return 0;
    // A number means that the note is already placed, so a row met twice does not list it twice.
    // ResetNoteItems resets the boxes for this reason before their rows are laid out again.
    if (box->GetNoteNumber()) return 1;
    if (!box->GetParent()) table->AppendBox(box);
    // The layout has to come before the note item below, whose constructor measures the box's
    // rows.
    if (!box->CheckRelayout())
    {
        esNoteLayouter notes(this);
        box->RecalcLayout(&notes);
    }
    box->ResetNoteNumber(static_cast<esLayouter*>(m_pLayouter));
    // Each column of the box is put on this item's page; a rest moved on later gets its page from
    // ReplaceColumn.
    for (esMainColumn* c = box->GetFirstColumn(); c; c = static_cast<esMainColumn*>(c->m_pNext)) c->m_wPageIndex = m_wPage;
    auto* item = new esNoteItem(row, box);
    // Linked in at the end, which keeps the notes in the order in which their references occur in
    // the text.
    item->m_pPrev = m_pNotes;
    if (m_pNotes) m_pNotes->m_pNext = item;
    m_pNotes = item;
    return 1;
}
