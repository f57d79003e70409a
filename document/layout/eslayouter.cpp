// The layout driver: the paragraph chain, breaks, the paragraph and line loops, the fit of runs
// and lines, keep rules, blank rows, hidden paragraphs, rollback and anchored objects.
#include "document/layout/eslayouter.h"
#include "document/layout/eslinkedrun.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esconner.h"
#include "document/layout/esparow.h"
#include "document/layout/esregion.h"
#include "document/layout/esrow.h"
#include "document/layout/establelayouter.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"

#include <algorithm>
#include <cstring>

const WCHAR esLayouter::classid_esLayouter[] = u"esLayouter";
ZOBJECT_IDENTITY(esLayouter, esBaseLayouter)

// ================================================================ construction

esLayouter::esLayouter(esLayoutInfo* info, esTable* table)
    : m_pSheet(info ? info->m_pStyleSheet : nullptr), m_pInfo(info), m_nPageHeight(info ? info->m_nPageHeight : 0)
{
    if (table && table->GetRowCount() && table->GetColCount())
    {
        m_wTableKind = table->type();
        // Half the spacing goes to each side of a cell, so a spacing of 10 and a left margin of 4
        // give a left margin of 9. The division drops the odd unit: a spacing of 5 adds 2.
        const int half = table->m_wCellSpacing / 2;
        m_nLeftMargin = half + table->m_wLeftMargin;
        m_nTopMargin = half + table->m_wTopMargin;
        m_nRightMargin = half + table->m_wRightMargin;
        m_nBottomMargin = half + table->m_wBottomMargin;
        // The counts are of edges, one more than the rows or columns: three columns give four
        // entries in m_colPositions. The arrays below are sized by m_nRowCount, so it has to be
        // set before they are allocated.
        m_nRowCount = table->GetRowCount() + 1;
        m_nColumnCount = table->GetColCount() + 1;
        for (int i = 0; i < table->GetRowCount(); i++) m_rowHeights.push_back(table->GetRowHeight(i));
        for (int i = 0; i < m_nColumnCount; i++) m_colPositions.push_back(table->GetColPos(i));
        SetEntireHeight(m_nPageHeight - m_nTopMargin - m_nBottomMargin);
    }
    // The arrays hold row + 1 entries, the tops filled with a large value so that any real top
    // is smaller.
    m_pRowTops = std::make_unique<int[]>((size_t)m_nRowCount);
    // make_unique zeroes the bottoms, so any positive bottom is larger than the start value, the
    // mirror of the tops.
    m_pRowBottoms = std::make_unique<int[]>((size_t)m_nRowCount);
    // memset writes bytes, so each int becomes 0x7F7F7F7F (2139062143). A fill value with
    // differing bytes could not be set this way.
    std::memset(m_pRowTops.get(), 0x7F, sizeof(int) * (size_t)m_nRowCount);
    if (info) m_pDC = info->GetMeasureDC();
}

esLayouter::~esLayouter()
{
    ClearColumnItems();
}

void esLayouter::InitSlots(int n)
{
    m_slots.Init(n);
}

eg_gui::GDC* esLayouter::GetMeasureDC()
{
    if (!m_pDC && m_pInfo) m_pDC = m_pInfo->GetMeasureDC();
    return m_pDC;
}

tag_PARASTATE* esLayouter::GetParaState(const esPara* para)
{
    return para ? m_slots.GetSlot((int)para->m_nOrder) : nullptr;
}

// Hands the array of row tops to the caller, who must free it with delete[]. The last entry is
// first overwritten with the last bottom, so the array ends with the closing edge. m_pRowTops is
// null afterwards, so this can be called once per layouter.
int* esLayouter::DetachRowTops()
{
    m_pRowTops[(size_t)m_nRowCount - 1] = m_pRowBottoms[(size_t)m_nRowCount - 1];
    return m_pRowTops.release();
}

// ================================================================ items

void esLayouter::AddColumnItem(esColumnItem* item)
{
    if (!item) return;
    // Read while m_pLastItem is still the old tail; after the append the item would be linked to
    // itself.
    item->m_pPrev = m_pLastItem;
    esLinkAppend(m_pFirstItem, m_pLastItem, item, &esColumnItem::m_pNext);
}

void esLayouter::ClearColumnItems()
{
    // The list owns its items. The head moves on before the delete, because the item's m_pNext
    // cannot be read afterwards.
    while (esColumnItem* item = m_pFirstItem)
    {
        m_pFirstItem = item->m_pNext;
        delete item;
    }
    m_pLastItem = nullptr;
    m_pCurItem = nullptr;
}

esColumnItem* esLayouter::FindColumnItem(esColumn* column)
{
    for (esColumnItem* item = m_pFirstItem; item; item = item->m_pNext)
        if (item->GetColumn() == column) return item;
    return nullptr;
}

// Makes item the current one and reserves the paragraph's edge in it. Null and the current item
// are ignored. The line box still describes the old item afterwards, so callers follow up with
// ResetLineBox.
void esLayouter::SwitchColumn(esColumnItem* item)
{
    if (!item || item == m_pCurItem) return;
    m_pCurItem = item;
    if (m_nEdge) item->Occupy(m_nEdge);
}

// When GetNextColumn finds nothing, SwitchColumn ignores the null and the flow stays in the same
// item. Loops that call this until something fits therefore need a cap of their own.
void esLayouter::MoveToNextItem(int newPage)
{
    if (!m_pCurItem) return;
    SwitchColumn(GetNextColumn(m_pCurItem, newPage));
    ResetLineBox();
}

// Moves the flow down to the item's next line or to y, whichever is lower: a next position of 120
// and y = 150 give 150. The answer 0 means that nothing moved, which PlaceLine uses to notice that
// it is stuck.
int esLayouter::StartNextLine(int y)
{
    esColumnItem* item = m_pCurItem;
    if (!item) return 0;
    const int target = std::max(item->GetNextPos(), y);
    if (item->GetCurrPos() == target) return 0;
    item->start_next_line(target);
    ResetLineBox();
    return 1;
}

// ================================================================ the line box

int esLayouter::GetLineWidth() const
{
    if (!m_pCurItem) return m_nLineWidth;
    // An item 500 wide with the line starting at 40 and a right indent of 20 leaves 440. Indents
    // wider than the item give 0, not a negative width.
    return std::max(0, m_pCurItem->width() - m_nLineLeft - m_nRightIndent);
}

int esLayouter::GetIndentedWidth() const
{
    // Unlike GetLineWidth, this measures from the paragraph's left indent whatever line is being
    // laid out, and the result can be negative.
    return m_pCurItem ? m_pCurItem->width() - m_nLeftIndent - m_nRightIndent : m_nLineWidth;
}

void esLayouter::SetIndent(int indent)
{
    if (indent == m_nIndent) return;
    m_nIndent = indent;
    ResetLineBox();
}

// Derives the box from the current item and indents, so it must run after a change to either.
// m_nLineLeft follows the indent of the current line and m_nIndentLeft that of the paragraph;
// PlaceLine takes their difference as the first-line shift.
void esLayouter::ResetLineBox()
{
    if (!m_pCurItem) return;
    m_nLineLeft = m_pCurItem->GetLeft(m_nIndent);
    m_nIndentLeft = m_pCurItem->GetLeft(m_nLeftIndent);
    m_nLineWidth = GetLineWidth();
    m_nLineHeight = 0;
}

// ================================================================ the chain

void esLayouter::RebuildCellRows(esPara* first)
{
    // One counter serves the whole chain, so paragraphs that send the flow back in turn use up the
    // same allowance.
    int restarts = 0;
    for (esPara* para = first; para;)
        para = FlowPara(para, restarts);
    FinishCellRows();
}

esPara* esLayouter::FlowPara(esPara* para, int& restarts)
{
    // A paragraph sends the flow back only to itself or an earlier one; each such restart is
    // counted, so that a driver whose decisions keep contradicting each other still ends.
    esPara* again = para->RebuildParaRows(this);
    // Past the cap the request to go back is dropped, the paragraph keeps the rows it has, and the
    // flow continues with its successor.
    if (again && ++restarts <= kMaxRetries * 64) return again;
    return para->next();
}

void esLayouter::FinishCellRows()
{
    if (!m_pCurItem) return;
    // Notes longer than the pages the text filled go on over as many pages as they need.
    esColumnItem* main = m_pCurItem->GetMainColumn();
    // Called with null, TransferOverflowNotes serves as the test for notes left over; called with
    // an item, it hands them to that item. Only items whose column ID is 0 receive them. textPage
    // is true for the first round alone, as that page holds text and may lack notes of its own.
    for (bool textPage = true; main && main->TransferOverflowNotes(nullptr); textPage = false)
    {
        esColumnItem* next = GetNextColumn(main, 1);
        while (next && next->GetColumnID() != 0) next = GetNextColumn(next, 1);
        if (!next) break;
        main->TransferOverflowNotes(next);
        // A page of notes alone that keeps none of them (a line taller than the page) ends it.
        if (!textPage && !main->GetFirstNote()) break;
        main = next;
    }
}

// ================================================================ one paragraph

int esLayouter::ApplyBreakBefore(esPara* para)
{
    // Answers 1 when a break style was applied, even if the flow was already at the right place,
    // and 0 when the paragraph simply follows on. In an invisible item breaks are ignored.
    esColumnItem* item = m_pCurItem;
    if (!item || !para) return 0;
    if (!item->IsVisible())
    {
        m_pQues = nullptr;
        return 0;
    }
    esParaStyle* style = para->GetStyle(m_pSheet);
    const WORD breaks = style ? style->GetBreaks() : 0;
    // 0x1000 asks for a new page and 0x2000 for the next column. An empty item in a column other
    // than 0 still moves for 0x1000, because its page has been started, but stays for 0x2000.
    if (breaks == 0x1000 || breaks == 0x2000)
    {
        m_pQues = nullptr;
        // A break on what is already the start of a page or column does nothing.
        if (breaks == 0x1000 && (!item->IsEmpty() || item->GetColumnID() != 0))
            MoveToNextItem(1);
        else if (breaks == 0x2000 && !item->IsEmpty())
            MoveToNextItem(0);
        return 1;
    }
    // m_pQues is set at the head paragraph of a question and kept while the following paragraphs
    // belong to the same one. A paragraph of another question, or of none, clears it.
    if (para->IsQueHead())
        m_pQues = para->GetQues();
    else if (para->GetQues() != m_pQues)
        m_pQues = nullptr;
    if (breaks == 0x3000)
    {
        // StartWholeLine may answer with a different item, which then becomes current. The box is
        // reset in either case, since the position within the same item may have changed too.
        esColumnItem* next = item->StartWholeLine(1);
        if (next && next != item) SwitchColumn(next);
        ResetLineBox();
        return 1;
    }
    return 0;
}

// Records the item's state and the current question in the paragraph's slot. RollbackToPara
// returns to exactly this point, so it must be called before the first row of the paragraph is
// placed.
void esLayouter::SaveParaState(esPara* para)
{
    tag_PARASTATE* slot = GetParaState(para);
    if (!slot || !m_pCurItem) return;
    m_pCurItem->OnLayoutPara(slot);
    slot->pQues = m_pQues;
}

void esLayouter::BeginPara(esPara* para)
{
    if (!para) return;
    const PARA_CACHE& cache = para->GetCache();
    const int before = cache.GetLength(PARA_CACHE::SPACE_BEFORE) + cache.GetLength(PARA_CACHE::EXTRA_TOP);
    int examGap = 0;
    if (esPara* prev = para->back())
    {
        // The exam gap is only what the ordinary spacing does not cover yet: a gap of 30 with 10
        // before this paragraph and 8 after the previous one leaves 12. A negative rest becomes 0,
        // and the first paragraph gets none.
        examGap = cache.GetLength(PARA_CACHE::EXAM_EXTRA) - cache.GetLength(PARA_CACHE::SPACE_BEFORE) -
                  prev->GetCache().GetLength(PARA_CACHE::SPACE_AFTER);
        examGap = std::max(examGap, 0);
    }
    SkipSpace(before, examGap);
    m_nRightIndent = cache.GetLength(PARA_CACHE::RIGHT_INDENT);
    m_nLeftIndent = cache.GetLength(PARA_CACHE::LEFT_INDENT);
    m_nEdge = cache.GetLength(PARA_CACHE::EDGE_EXTRA);
    m_nIndent = para->GetFirstIndent();
    if (m_pCurItem) m_pCurItem->OnBeginParaLayout(para);
    // Last, because the box is computed from the indents set above.
    ResetLineBox();
}

void esLayouter::SkipSpace(int space, int examGap)
{
    if (m_pCurItem) m_pCurItem->Skip(space, examGap);
}

// Lays out one paragraph and answers the paragraph the flow must restart from, which may be this
// one, or null when it is done. Old rows are tried first, then lines are composed until accepted,
// and only then are the keep rules applied, since they compare the columns the rows ended up in.
esPara* esLayouter::LayoutPara(esPara* para)
{
    ResetLineBox();
    esConner conner(para, this, m_pSheet, m_pDC);
    // A page cell hands its own step to the flow of its text.
    conner.SetDefTabStep(m_nDefTabStep > 0 ? m_nDefTabStep : para->GetTabSetpSize());
    int retries = 0;
    int reused = 0;
    if (para->GetFirstRow() && ReuseRows(nullptr, &conner, 0)) reused = 1;
    for (;;)
    {
        if (!reused)
        {
            for (;;)
            {
                // Each pass counts, the first included, and the counter is shared with the moves
                // made by KeepRowsTogether below.
                const int result = LayoutLines(&conner);
                // Past the cap the rows are accepted as they are: layout always ends.
                const int capped = ++retries > kMaxRetries;
                if (result == ES_CONNER_REFLOW && !capped)
                {
                    // A rollback to earlier text points the composer at that paragraph (see
                    // LayoutTableAnchor). If it still holds this one, the rows are discarded and
                    // the paragraph starts over here.
                    if (conner.GetPara() != para) return conner.GetPara();
                    conner.RemoveRows(nullptr);
                    continue;
                }
                if (result == ES_CONNER_RECOMPOSE && !capped) continue;
                if (conner.OnEndLayout(0) == 0 && !capped) continue;
                break;
            }
        }
        // Reuse counts for the first round only: a further round comes from KeepRowsTogether and
        // has text left to compose.
        reused = 0;
        if (para->GetNature() == 11) LayoutBlankRows(para);
        const WORD state = para->m_wState;
        if (state & ES_PS_KEEP_WITH_PREVIOUS)
            if (esPara* back = KeepWithPrevious(para)) return back;
        if (state & ES_PS_KEEP_LINES)
            if (esPara* back = KeepLinesTogether(para)) return back;
        if (state & ES_PS_KEEP_ROWS)
        {
            esPara* out = nullptr;
            // With out set the flow restarts at that paragraph. A result of 1 without it means
            // rows were split off to the next item, and the next round composes the text from
            // where the composer was left.
            const int moved = KeepRowsTogether(&conner, para, out);
            if (out) return out;
            if (moved && ++retries <= kMaxRetries) continue;
        }
        break;
    }
    if (m_pCurItem) m_pCurItem->OnEndParaLayout(&conner);
    return nullptr;
}

// ================================================================ the line loop

int esLayouter::LayoutLines(esConner* conner)
{
    // Attaches itself to the composer, so it has to exist before the first MakeLineForNormal and
    // live as long as the loop.
    esLiner liner(conner);
    UINT result = ES_CONNER_RUN;
    for (;;)
    {
        result = conner->MakeLineForNormal();
        // Recompose and reflow leave without making a row. After a reflow the line flags describe
        // a place the flow has left, so they are cleared.
        if (result >= ES_CONNER_RECOMPOSE)
        {
            if (result == ES_CONNER_REFLOW) m_dwLineFlags = 0;
            break;
        }
        esParaRow* row = liner.CreateRow(result == ES_CONNER_TEXT_END);
        if (m_nLineWidth > GetLineWidth()) m_nLineWidth = GetLineWidth();
        esColumnItem* target = liner.GetColumn() ? liner.GetColumn() : m_pCurItem;
        esPara* para = conner->GetPara();
        // A drop cap row takes its own width only. The loop then continues without starting a new
        // line, so that the text is composed beside it.
        if (row->IsDropcapRow())
        {
            const int w = row->width();
            row->m_rcRow.OffsetRect(m_nLineLeft, 0);
            row->OnFinishLayout(m_nLineLeft, m_nLineLeft + w, w);
            para->AppendRow(m_pSheet, row);
            if (target) target->AppendParaRow(&liner, row);
            ResetLineBox();
            continue;
        }
        if (target && target->IsVisible())
        {
            row->m_rcRow.OffsetRect(m_nLineLeft, 0);
            // The last value is measured from the paragraph's indent, not from the start of the
            // line: with the indent at 20, the line at 60 and a width of 400 the call gets 60, 460
            // and 440.
            row->OnFinishLayout(m_nLineLeft, m_nLineLeft + m_nLineWidth, m_nLineLeft + m_nLineWidth - m_nIndentLeft);
        }
        else
            row->SetAsInvisible();
        para->AppendRow(m_pSheet, row);
        if (target) target->AppendParaRow(&liner, row);
        if (result == ES_CONNER_TEXT_END) break;
        conner->SetNextLineIndent(1);
        if (target != m_pCurItem)
            StartNextLine(0);
        else
        {
            int x = 0;
            LONG width = 0;
            // A line that ended because its space was full may go on at the same height in the
            // next free space, beyond an obstacle. A line ended by a tab, a paragraph end or an
            // inline table goes down instead.
            if (result != ES_CONNER_LINE_END && m_pCurItem && m_pCurItem->GetNextSpace(x, width))
            {
                m_nLineLeft = x;
                m_nLineWidth = (int)width;
                // A continued piece has no first-line shift, so both left edges coincide.
                m_nIndentLeft = m_nLineLeft;
            }
            else
                StartNextLine(0);
        }
    }
    return (int)result;
}

// ================================================================ reusing rows

int esLayouter::ReuseRows(esParaRow* from, esConner* conner, int keepAll)
{
    esPara* para = conner->GetPara();
    esBaseParaRow* rows = para->DetachParaRows(from);
    int kept = 0;
    int end = -1;
    while (rows && m_pCurItem && m_pCurItem->IsEntireSpace())
    {
        esParaRow* row = dynamic_cast<esParaRow*>(rows);
        if (!row) break;
        // These bits include drop cap, anchored and in-space rows, whose shape depends on what
        // stood around them, so they are composed afresh.
        if (!keepAll && (row->m_dwFlags & (0x10 | 0x40 | 0x80 | 0x1000000 | 0x2000000))) break;
        m_nIndent = row->OnRelayout(conner) + m_nLeftIndent;
        ResetLineBox();
        if (!CanKeepRow(conner, row, keepAll)) break;
        // ResetPosition answers the rest of the detached chain, which has to be taken before
        // AppendRow links the row into the paragraph again.
        rows = row->ResetPosition(m_nIndent, 0);
        para->AppendRow(m_pSheet, row);
        if (m_pCurItem) m_pCurItem->AppendParaRow(conner, row);
        end = row->m_nEnd;
        kept = 1;
        conner->StartLinerFrom(end);
        StartNextLine(0);
    }
    if (rows)
    {
        // Once a row was kept, the text that remains no longer starts the paragraph and takes the
        // indent of the following lines.
        m_nIndent = kept ? para->GetScoundIndent() : para->GetFirstIndent();
        esConner::DeleteRows(rows);
        rows = nullptr;
    }
    else if (kept && end >= para->length())
        return 1;
    if (kept && end >= 0) conner->StartLinerFrom(end);
    // A paragraph with columns gives up the rows just kept as well and is composed from its start.
    if (para->GetColumns())
        conner->RemoveRows(nullptr);
    else
        ResetLineBox();
    return 0;
}

// Whether row can stand unchanged in the current item or, when that lacks the height, in one after
// it. It may therefore leave the flow in another item, even when the answer is 0.
int esLayouter::CanKeepRow(esConner* conner, esParaRow* row, int keepAll)
{
    for (int tries = 0; m_pCurItem && tries <= kMaxRetries; tries++)
    {
        esColumnItem* item = m_pCurItem;
        if (!item->IsVisible())
        {
            conner->m_dwFlags |= esConner::F_INVISIBLE;
            return 1;
        }
        // The row's breaks hold only for the width they were made for: with the right edge at 480
        // and the indent at 40 only a row with a spacing of 440 is kept.
        if (!keepAll && row->GetSpacing() != item->GetRight(m_nRightIndent) - m_nIndentLeft) return 0;
        const int h = row->height();
        if (item->IsEnoughSpace(h))
        {
            if (keepAll || item->GetRegion()->IsEmpty()) return 1;
            // The band spans the full line, so a row touching an obstacle anywhere is composed
            // again to flow around it.
            const RECT line{m_nLineLeft, item->GetCurrPos(), item->GetRight(m_nRightIndent), item->GetCurrPos() + h};
            return item->GetRegion()->CheckIntersect(&line) ? 0 : 1;
        }
        MoveToNextItem(0);
    }
    return 0;
}

// ================================================================ fitting runs and lines

int esLayouter::PlaceLine(esConner* conner, int mode)
{
    m_dwLineFlags = 0;
    for (int moves = 0; m_pCurItem; moves++)
    {
        esColumnItem* item = m_pCurItem;
        const int full = item->GetHorzSpacing(m_nIndent, m_nRightIndent);
        const int lineHeight = item->CalcLineHeight(conner);
        m_nLineHeight = lineHeight;
        if (!item->IsVisible())
        {
            conner->m_dwFlags |= esConner::F_INVISIBLE;
            m_dwLineFlags |= LINE_INVISIBLE;
            m_nLineLeft = m_nIndentLeft = 0;
            return 1;
        }
        m_nLineLeft = item->GetLeft(m_nIndent);
        const int right = item->GetRight(m_nRightIndent);
        const int available = right - m_nLineLeft;
        const int width = conner->CalcWidth(m_nLineLeft, right);
        // A line too wide for the space is refused, except when it cannot be split and already has
        // the full width: 520 units in a full 500 would not fit better on the next line.
        if (mode == 0 && width > available && (available != full || conner->IsSplitable())) return 0;
        // Part of the width is taken, so the flow moves down and answers 0 for the caller to try
        // again there.
        if (mode == 2 && available != full)
        {
            item->StartNextLineEx();
            ResetLineBox();
            return 0;
        }
        // Down the item until the line finds room; a band with no room moves below the obstacle.
        for (int steps = 0; steps < 4096; steps++)
        {
            if (!item->IsEnoughSpace(m_nLineHeight)) break;
            esLineRegion* region = item->GetRegion();
            if (region->IsEmpty())
            {
                // Without obstacles the line claims all the height left in the item, so taller
                // runs added later need no new placement.
                m_nLineHeight = std::max(item->GetUsableHeight(), m_nLineHeight);
                m_dwLineFlags |= item->IsEntireHeight() ? LINE_ENTIRE : LINE_EMPTY_REGION;
                return 1;
            }
            const RECT band{m_nIndentLeft, item->GetCurrPos(), right, item->GetCurrPos() + m_nLineHeight};
            // The first-line shift is applied inside whichever gap is chosen. With a shift of 40,
            // a gap at 200 that is 150 wide offers 110: the line starts at 240 and m_nIndentLeft
            // becomes 200.
            const int shift = m_nLineLeft - m_nIndentLeft;
            const int newLine = item->IsNewLine();
            int found = 0;
            if (region->TackeSpace(&band))
            {
                found = region->EnumSpace([&](int, int x, int w) {
                    const int usable = newLine ? w - shift : w;
                    if (usable <= 0) return 0;
                    // The width is measured anew for each gap, because tab sizes depend on where
                    // the line starts and ends.
                    const int runWidth = conner->CalcWidth(x + (newLine ? shift : 0), x + w);
                    if (runWidth > usable) return 0;
                    m_nIndentLeft = x;
                    m_nLineLeft = x + (newLine ? shift : 0);
                    m_nLineWidth = usable;
                    return 1;
                });
            }
            if (found)
            {
                m_nLineHeight = lineHeight;
                conner->m_dwFlags |= esConner::F_IN_SPACE;
                return 1;
            }
            const int y = item->GetCurrPos();
            // At least one unit further down, so that an obstacle reporting a next position at or
            // above the current one cannot hold the loop in place.
            const int moved = StartNextLine(std::max(region->GetNextY(), y + 1));
            if (!moved && !region->IsEmpty()) break;
            // StartNextLine resets the line box and with it the height to 0, so it is computed
            // again before the next try.
            m_nLineHeight = item->CalcLineHeight(conner);
        }
        if (moves > kMaxRetries * 64) return 1;
        MoveToNextItem(0);
    }
    return 0;
}

// Tests the line with the new run against the box PlaceLine chose. 0: it fits; 1: too wide; 2: the
// extra height does not fit at this spot; 3: the item has too little height left. Where a taller
// line meets no obstacle, the box grows and the answer is still 0.
int esLayouter::CheckRunFits(esConner* conner)
{
    esColumnItem* item = m_pCurItem;
    if (!item || (m_dwLineFlags & LINE_INVISIBLE)) return 0;
    const int right = item->GetRight(m_nRightIndent);
    if (conner->CalcWidth(m_nLineLeft, right) > m_nLineWidth) return 1;
    if (m_dwLineFlags & LINE_ENTIRE) return 0;
    const int height = item->CalcLineHeight(conner);
    if (height <= m_nLineHeight) return 0;
    // PlaceLine already gave this line all the usable height, so there is nothing left to grow
    // into.
    if (m_dwLineFlags & LINE_EMPTY_REGION) return 2;
    if (item->GetUsableHeight() < height) return 3;
    esLineRegion* region = item->GetRegion();
    if (region->IsEmpty())
    {
        m_nLineHeight = std::max(m_nLineHeight, item->GetUsableHeight());
        if (item->IsEntireHeight()) m_dwLineFlags |= LINE_ENTIRE;
        return m_nLineHeight >= height ? 0 : 2;
    }
    // Only the height changes here: a line of 20 taking a run of 28 is tested over its present
    // width and 28 units down.
    const RECT line{m_nIndentLeft, item->GetCurrPos(), m_nIndentLeft + m_nLineWidth, item->GetCurrPos() + height};
    if (region->CheckIntersect(&line)) return 2;
    m_nLineHeight = height;
    return 0;
}

int esLayouter::TakesRunAsIs(esConner* conner)
{
    // CheckRunFits answering 0 before it changes anything.
    esColumnItem* item = m_pCurItem;
    if (!item || !(m_dwLineFlags & LINE_PLACED)) return 0;
    if (m_dwLineFlags & LINE_INVISIBLE) return 1;
    if (conner->CalcWidth(m_nLineLeft, item->GetRight(m_nRightIndent)) > m_nLineWidth) return 0;
    // An answer of 0 is not a refusal. A taller run may still fit once CheckRunFits has enlarged
    // the box, so the caller has to go through the full check.
    return (m_dwLineFlags & LINE_ENTIRE) || item->CalcLineHeight(conner) <= m_nLineHeight ? 1 : 0;
}

// 1 takes the run, 0 refuses it, which ends the line before it. The first run of a line goes to
// PlaceLine; later ones are checked against the box found then.
int esLayouter::AppendRun(esConner* conner, int mode)
{
    if (m_dwLineFlags & LINE_PLACED)
    {
        switch (CheckRunFits(conner))
        {
        case 0: return 1;
        case 1:
            // A forced run that is too wide is refused only if the line already holds runs. On an
            // empty line it must be placed, or the text would not advance.
            if (mode == 0 || conner->IsBuffered()) return 0;
            break;
        default:
            // A forced run that is merely too tall stays on the line. In mode 0 the whole line is
            // placed again, taller, perhaps further down or in another item.
            if (mode != 0) return 1;
            break;
        }
    }
    if (!PlaceLine(conner, mode)) return 0;
    // Set after PlaceLine, which clears the flags. Forced placements leave it unset, so the next
    // run is placed from scratch.
    if (mode == 0) m_dwLineFlags |= LINE_PLACED;
    return 1;
}

// ================================================================ keep rules

// The column of a row; null for none.
static esColumn* LayouterColumnOf(const esBaseRow* row)
{
    return row ? row->m_pColumn : nullptr;
}

// The row before row in its column's chain (the chain is newest-first while filling: the row
// before is the one after it in the chain), skipping rows that belong to no paragraph or to skip.
static esBaseRow* LayouterRowBefore(const esBaseRow* row, const esPara* skip)
{
    for (esBaseRow* r = row ? row->m_pNext : nullptr; r; r = r->m_pNext)
    {
        if (!r->isKindOf(esBaseParaRow::ID())) continue;
        const esPara* p = static_cast<esBaseParaRow*>(r)->GetPara();
        if (!p || p == skip) continue;
        return r;
    }
    return nullptr;
}

// Goes back over paragraphs that are kept with their predecessor to the first that is not, and
// moves the whole group. If B and C both have the flag in A, B, C, then C ending in another column
// than A starts in sends the flow back to A.
esPara* esLayouter::KeepWithPrevious(esPara* para)
{
    if (!m_pCurItem || !m_pCurItem->IsVisible() || !para->back()) return nullptr;
    esPara* head = para->back();
    while (head && (head->m_wState & ES_PS_KEEP_WITH_PREVIOUS)) head = head->back();
    if (!head || !head->GetFirstRow() || !para->GetLastRow()) return nullptr;
    esBaseRow* first = head->GetFirstRow();
    if (LayouterColumnOf(first) == LayouterColumnOf(para->GetLastRow())) return nullptr;
    // If nothing stands before the group in its column, a move would gain no room and would be
    // asked for again in the next column.
    if (!LayouterRowBefore(first, nullptr)) return nullptr;
    RollbackToPara(head, 1, 1);
    return head;
}

esPara* esLayouter::KeepLinesTogether(esPara* para)
{
    esBaseParaRow* first = para->GetFirstRow();
    esBaseParaRow* last = para->GetLastRow();
    if (!first || first == last || LayouterColumnOf(first) == LayouterColumnOf(last)) return nullptr;
    // A paragraph that already starts its column is longer than the column, or as good as, and has
    // to be split.
    if (!LayouterRowBefore(first, para)) return nullptr;
    RollbackToPara(para, 1, 1);
    return para;
}

// Avoids a single first or last line standing alone in a column. Either the whole paragraph
// restarts (out is set), or the last two lines go to the next item and the result tells whether
// text remains to be composed.
int esLayouter::KeepRowsTogether(esConner* conner, esPara* para, esPara*& out)
{
    out = nullptr;
    std::vector<esParaRow*> lines;
    esParaRow* dropcap = nullptr;
    for (esBaseParaRow* r = para->GetFirstRow(); r; r = r->m_pNextRow)
    {
        esParaRow* row = dynamic_cast<esParaRow*>(r);
        if (!row) continue;
        if (lines.empty() && !dropcap && row->IsDropcapRow())
        {
            dropcap = row;
            continue;
        }
        // A line split by an obstacle has several rows; only its lead row is counted, so lines
        // holds one entry per line.
        if (lines.empty() || row->IsLeadRow()) lines.push_back(row);
    }
    if (lines.size() < 2) return 0;
    esParaRow* firstRow = lines.front();
    if (LayouterColumnOf(firstRow) == LayouterColumnOf(para->GetLastRow())) return 0;
    esParaRow* start = nullptr;
    if (LayouterColumnOf(lines[0]) != LayouterColumnOf(lines[1]))
        start = firstRow;
    else
    {
        esParaRow* beforeLast = lines[lines.size() - 2];
        esParaRow* lastLine = lines.back();
        if (LayouterColumnOf(beforeLast) == LayouterColumnOf(lastLine)) return 0;
        // The last line stands alone, so the one before it goes along. With three lines that would
        // leave the first alone instead, so the whole paragraph moves; with a drop cap such a
        // short paragraph stays as it is.
        if (lines.size() > 3)
            start = beforeLast;
        else if (dropcap)
            return 0;
        else
            start = firstRow;
    }
    // The move needs a row before the start in its column, and a following item.
    if (!LayouterRowBefore(start, start == firstRow ? para : nullptr)) return 0;
    esColumnItem* item = FindColumnItem(LayouterColumnOf(start));
    if (!item || !item->m_pNext) return 0;
    // The chain runs from the newest row back to start, so this looks at the rows placed after
    // start. A table row among them rules out the move.
    for (esBaseRow* r = LayouterColumnOf(start)->GetFirstRow(); r && r != start; r = r->m_pNext)
        if (r->isKindOf(esTableRow::ID())) return 0;
    if (start == firstRow)
    {
        RollbackToPara(para, 1, 1);
        out = para;
        return 1;
    }
    // Split: the rows from start go to the next item and are placed again there.
    SwitchColumn(item->m_pNext);
    // Takes start and what follows it out of its column, then empties the later items, before the
    // same rows are placed in the next one.
    item->RollbackLines(start, 1);
    for (esColumnItem* later = item->m_pNext; later; later = later->m_pNext) later->RollbackLines(nullptr, 1);
    m_nIndent = start->m_rcRow.left;
    ResetLineBox();
    // The composer resumes at the first character moved, in case ReuseRows cannot keep any of the
    // rows.
    conner->StartLinerFrom(start->m_nFirst);
    return ReuseRows(start, conner, 1) ? 0 : 1;
}

// ================================================================ blank rows and hidden paragraphs

void esLayouter::LayoutBlankRows(esPara* para)
{
    if (!m_pCurItem || !m_pCurItem->IsVisible()) return;
    BLANKINFO info{};
    if (!GetBlankSize(para, &info)) return;
    if (info.nToPlace <= 0)
    {
        // A size of zero or less stands for one unsplit block of that height: -200 is a single row
        // of 200, moved to the next item when less than 200 is left.
        const int h = -info.nToPlace;
        if (m_pCurItem->GetUsableHeight() < h) MoveToNextItem(0);
        esBlankRow* row = new esBlankRow(para, &info);
        row->m_rcRow = zRect(m_nLineLeft, 0, m_nLineLeft + m_nLineWidth, 0);
        para->AppendRow(m_pSheet, row);
        m_pCurItem->AppendBlankRow(row, h, 0);
        return;
    }
    if (!(info.dwFlags & (0x400 | 0x800)))
    {
        info.dwFlags |= 0x800;
        MoveToNextItem(0);
    }
    int remaining = info.nToPlace;
    int split = 0;
    // Each piece takes the item's usable height; an item with no room at all still ends the
    // loop, since the remaining height shrinks by at least one unit per piece or the cap stops.
    for (int pieces = 0; remaining > 0 && m_pCurItem && pieces < 4096; pieces++)
    {
        const int usable = m_pCurItem->GetUsableHeight();
        // A blank of 700 with 300 usable here and 500 in the next item becomes pieces of 300 and
        // 400. The minimum of 1 keeps the remainder shrinking in an item that is full.
        const int h = std::min(remaining, std::max(usable, 1));
        BLANKINFO piece = info;
        if (split) piece.dwFlags |= 0x800;
        esBlankRow* row = new esBlankRow(para, &piece);
        row->m_rcRow = zRect(m_nLineLeft, 0, m_nLineLeft + m_nLineWidth, 0);
        para->AppendRow(m_pSheet, row);
        m_pCurItem->AppendBlankRow(row, h, split);
        remaining -= h;
        if (remaining > 0)
        {
            split = 1;
            MoveToNextItem(0);
        }
    }
}

int esLayouter::GetBlankSize(esPara* para, BLANKINFO* info)
{
    return para ? para->GetBlankSize(m_pSheet, m_pCurItem, info) : 0;
}

// Gives a hidden paragraph a single row without height that covers all its characters, so that it
// still has a row and a saved state for later rollbacks to find.
void esLayouter::LayoutHiddenPara(esPara* para, PARA_CACHE* cache)
{
    if (!m_pCurItem || !para) return;
    esPara* next = para->next();
    // The paragraph is the last of its question, so the flow goes on at a whole line for what
    // follows.
    if (para->GetQues() && next && next->GetQues() != para->GetQues()) m_pCurItem->StartWholeLine(0);
    SaveParaState(para);
    para->RemoveAllRows();
    esParaRow* row = new esParaRow(para, 0, para->length() - 1, 0, 0, 0, 0, 0);
    row->m_nEnd = para->length();
    row->m_dwFlags |= esParaRow::ROW_WHOLE_PARA;
    const int left = cache ? cache->GetLength(PARA_CACHE::LEFT_INDENT) : 0;
    const int right = m_pCurItem->width() - (cache ? cache->GetLength(PARA_CACHE::RIGHT_INDENT) : 0);
    row->OnFinishLayout(left, right, right - left);
    row->OnCompleteRow(nullptr, 0);
    m_pCurItem->OnBeginParaLayout(para);
    para->AppendRow(m_pSheet, row);
    // The column takes the line's height from this object, and one without ascent or descent adds
    // none.
    esAnt none;
    none.m_nAscent = none.m_nDescent = none.m_nTextAscent = none.m_nTextDescent = 0;
    m_pCurItem->AppendParaRow(&none, row);
    m_pCurItem->OnEndParaLayout(nullptr);
}

// ================================================================ rollback

void esLayouter::RollbackToPara(esPara* para, int keepLines, int newItem)
{
    tag_PARASTATE* slot = GetParaState(para);
    if (!slot || !slot->pItem) return;
    esColumnItem* item = slot->pItem;
    m_pCurItem = item;
    m_pQues = slot->pQues;
    item->RollbackTo(para, slot, keepLines);
    // The saved state belongs to the paragraph's own item; the later ones get null, having no
    // state from before the paragraph.
    for (esColumnItem* later = item->m_pNext; later; later = later->m_pNext) later->RollbackTo(para, nullptr, keepLines);
    // An item left empty is already a fresh start, and moving on would leave it blank.
    if (newItem && !item->IsEmpty()) MoveToNextItem(0);
    ResetLineBox();
}

void esLayouter::RestoreParaState(esPara* para, tag_PARASTATE* state)
{
    if (state && state->pItem)
    {
        esColumnItem* item = state->pItem;
        m_pCurItem = item;
        m_pQues = state->pQues;
        item->RollbackTo(para, state, 0);
        for (esColumnItem* later = item->m_pNext; later; later = later->m_pNext) later->RollbackTo(para, nullptr, 0);
    }
    // The states of this paragraph and those after it describe a flow that no longer exists. They
    // are dropped even when there was no state to restore.
    if (para) m_slots.ClearFrom((int)para->m_nOrder);
}

// ================================================================ anchored objects

int esLayouter::LayoutTableAnchor(esConner* conner, esDataTable* table)
{
    if (!table || !m_pCurItem) return 0;
    table->RecalcLayout(this);
    esTableRow* first = table->m_pFirstRow;
    if (!first) return 0;
    const UINT index = table->GetFirstRowIndex();
    esColumnItem* item = m_pCurItem;
    if (index > item->GetIndex()) return 0;
    if (index == item->GetIndex())
    {
        if (!item->IsVisible()) return 0;
        // With the line at 100 and 20 high, a table top of 125 lies below it (0), 110 cuts into it
        // (2), and 80 reaches into text above, which is looked up further down.
        if (first->m_rcRow.top >= item->GetCurrPos() + m_nLineHeight) return 0;
        if (first->m_rcRow.top >= item->GetCurrPos()) return 2;
    }
    // The table reaches up into text already placed: the flow goes back to the first paragraph
    // that text belongs to.
    while (item && item->GetIndex() > index) item = item->m_pPrev;
    if (!item || !item->GetColumn()) return 0;
    const RECT rect = first->m_rcRow;
    esPara* found = item->GetColumn()->FindFirstParaInRect(&rect);
    if (!found) return item == m_pCurItem ? 2 : 0;
    RollbackToPara(found, 0, 0);
    // LayoutPara reads the paragraph to restart from out of the composer.
    if (conner) conner->SetPara(found);
    return 1;
}

// Offers the figure to item and, as LayoutFigure directs, to its neighbours. Answers the item it
// ends in, with its position in x and top, either of which may be null. Without a table or in an
// invisible item the position is 0, 0.
esColumnItem* esLayouter::PlaceTableFigure(esDataTable* table, esColumnItem* item, int* x, int* top, int height)
{
    int fx = 0, ftop = 0;
    if (!item || !table || !item->IsVisible())
    {
        if (x) *x = 0;
        if (top) *top = 0;
        return item;
    }
    const WORD flags = (table->m_dwFlags & 0x100) ? 1 : 0;
    const esRgn rgn(-table->m_nLeftDist, 0, table->GetWidth() + table->m_nRightDist, height, table->GetWrapMode());
    int y = table->m_nVertOffset;
    int state = 0;
    // Each offer moves the figure by a whole item at most; a flow that keeps sending it back and
    // forth settles in the item it reached.
    for (int offers = 0; offers < kMaxRetries * 64; offers++)
    {
        if (!item->IsVisible())
        {
            fx = ftop = 0;
            break;
        }
        // Computed for each item again, since the offset depends on the item's width.
        fx = table->GetTableOffX(item->width());
        y = item->LayoutFigure(&rgn, fx, y, table->GetWidth(), height, flags, state);
        ftop = y;
        if (state == 0) break;
        // A negative state sends the figure to the previous item, a positive one to the next. It
        // is passed on as -1 or 1, so the item receiving the figure knows which way it came.
        esColumnItem* next = state < 0 ? item->m_pPrev : item->GetNextColumn(0);
        if (!next)
        {
            // Nowhere else to go: below what the item holds.
            ftop = item->GetCurrPos() + std::max(table->m_nVertOffset, 0);
            break;
        }
        item = next;
        state = state < 0 ? -1 : 1;
    }
    if (x) *x = fx;
    if (top) *top = ftop;
    return item;
}
