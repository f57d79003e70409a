// The composer's side of choice paragraphs: reading labels and column tabs, one choice cell as
// one run, and at the paragraph's end putting the cells onto common column positions.
#include <algorithm>
#include <climits>
#include "document/layout/eschoiinfo.h"
#include "document/layout/esconner.h"
#include "document/layout/esconner_text.h"
#include "document/layout/eslayouter.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"

namespace
{
// The low 24 bits of a tab's record hold its size. The tab kind lies above them and survives a new
// size.
const DWORD kChoiWidthMask = 0xFFFFFF;
const DWORD kChoiRowColumns = 0x800;
} // namespace

// The index is the first choice character met in the paragraph. From the space available there the
// method builds the arrangement and settles on the first column count that fits.
void esConner::init_choi_info(int index)
{
    esChoiInfo::RemoveOffset(m_pPara, index);
    const PARA_CACHE& cache = m_pPara->GetCache();
    int indent = cache.GetMaxLineStart();
    // The options must clear both the deepest line start and the line head, so the larger of the
    // two is taken off the width.
    if (esLineHead* head = m_pPara->GetLineHead()) indent = std::max(indent, head->GetTotalSize());
    const int rightSpace = m_pSheet ? m_pSheet->GetChoiceLineRightSpace() : 0;
    const int minOffset = m_pSheet ? m_pSheet->GetChoiceMinOffset() : 0;
    const int width = GetTotalSpacing() + cache.GetLength(PARA_CACHE::LEFT_INDENT) - indent - rightSpace;
    int offset = 0;
    int areaStart = m_nLineStart;
    const tag_ZABC* pos = Records();
    if (index != m_nLineStart && pos && CharAt(index) == ES_CHR_OBJECT)
    {
        // The offset is the width of the text that stands before the first label on the same line.
        offset = pos[index].x - (m_nLineStart ? pos[m_nLineStart].x : 0);
        if (offset < 1)
        {
            offset = 0;
        }
        else
        {
            // The options share the question's line only after a line break and when they start
            // within its first third; otherwise they begin a line of their own.
            const esParaRow* last = dynamic_cast<const esParaRow*>(m_pPara->GetLastRow());
            // With a width of 900, an offset of 300 still shares the line and 301 does not. Moving
            // the area start to the label makes read_choi end the question's line in front of it.
            if ((last && !(last->m_dwFlags & F_PARA_END)) || offset > width / 3)
            {
                offset = 0;
                areaStart = index;
            }
        }
    }
    delete m_pChoiInfo;
    // The offset is taken off the area width, since the question's text uses that part of the
    // line.
    m_pChoiInfo = new esChoiInfo(offset, index, areaStart, m_pPara->GetColumns(), width - offset, rightSpace, minOffset);
    // The loop ends because Reduce arrives at one column, which Fits accepts.
    m_pChoiInfo->Build(m_pPara, m_pSheet);
    while (!m_pChoiInfo->Fits()) m_pChoiInfo->Reduce();
}

// This reduces at least once, even if the present count fits, and goes on until a count fits. At
// one column it stays there. The result is the new count, or 0 without an arrangement.
int esConner::StartNextColumnCount()
{
    if (!m_pChoiInfo) return 0;
    do
        m_pChoiInfo->Reduce();
    while (!m_pChoiInfo->Fits());
    return m_pChoiInfo->m_byColumns;
}

// The result tells the composer how to go on: read further, end the run, the line or the text, or
// start over. Where a run, line or text ends, m_p2 holds its last index, or the text length at the
// end of the text.
UINT esConner::read_choi(int index)
{
    if (index < 0) return ES_CONNER_READ;
    tag_ZABC* pos = Records();
    if (pos && CharAt(index) == 9 && pos[index].y && (pos[index].w & esText::POS_MEASURED_TAB))
        m_pPara->remove_char_offsets(index);
    // The arrangement is made at the first choice character and reused for the following ones, so
    // a reduced column count stays in force.
    if (!m_pChoiInfo) init_choi_info(index);
    esChoiInfo* info = m_pChoiInfo;
    const int length = m_pPara->length();
    // A line that began before the choice area falls through to the end, which closes it in front
    // of this character. The next line then starts inside the area.
    if (m_nLineStart >= info->m_nAreaStart)
    {
        if (info->m_byColumns > 1)
        {
            ESCHOI* cell = info->FindCell(index);
            return cell ? load_for_choi(cell, index) : ES_CONNER_RESTART;
        }
        if (CharAt(index) == 9)
        {
            // One column: a tab ends the option's line.
            m_dwFlags |= esChoiInfo::GetTabKind(m_pPara, index) == 3 ? F_BLOCK_TAB : (F_LINE_ENDS | F_CHOICE);
            SetNextLineIndent(0);
            // A tab that ends the text also ends the paragraph, so m_p2 becomes the text length
            // and not the tab's index.
            if (index + 1 >= length)
            {
                m_p2 = length;
                return ES_CONNER_TEXT_END;
            }
            m_p2 = index;
            return ES_CONNER_LINE_END;
        }
        // The first label, or a label met before F_METRIC is set, is read into the current line.
        // Otherwise the line ends in front of it.
        if (index == info->m_nFirstLabel || !(m_dwFlags & F_METRIC))
        {
            m_dwFlags |= F_CHOICE;
            SetNextLineIndent(0);
            metric_eqobj(index);
            return ES_CONNER_READ;
        }
    }
    // Every further label starts a line.
    m_p2 = index - 1;
    m_dwFlags |= F_LINE_ENDS;
    return ES_CONNER_LINE_END;
}

// The cell is read from start to its end as one run, collecting metrics and flags. A cell in the
// last column or with LINE_END also ends the line.
UINT esConner::load_for_choi(ESCHOI* cell, int start)
{
    // m_nChoiColumn is the column read last on this line, so a cell of column 3 is accepted only
    // when it stands at 2.
    if (cell->Column() != m_nChoiColumn + 1)
    {
        // The cells of this line are not read in their order (a cell was cut): fewer columns,
        // and the paragraph again, as the result says.
        StartNextColumnCount();
        RemoveRows(nullptr);
        return ES_CONNER_RECOMPOSE;
    }
    SetNextLineIndent(0);
    m_dwFlags |= F_LINE_ENDS;
    const int length = m_pPara->length();
    // The last cell's end is the text length, which is not a character, so reading stops one
    // before it.
    const int last = std::min(cell->nEnd, length - 1);
    for (int i = start; i <= last; i++)
    {
        const WCHAR c = CharAt(i);
        switch (c)
        {
        case ES_CHR_OBJECT:
            if (m_pPara->IsChoice(i))
            {
                m_dwFlags |= F_CHOICE;
                esChoiInfo::RemoveOffset(m_pPara, i);
            }
            metric_eqobj(i);
            break;
        case 9:
        {
            esChoiInfo::RemoveOffset(m_pPara, i);
            const int kind = esChoiInfo::GetTabKind(m_pPara, i);
            // Kind 3 is a block tab and kind 2 a column tab. Only the remaining tabs count as
            // ordinary ones.
            m_dwFlags |= kind == 3 ? F_BLOCK_TAB : kind == 2 ? F_CHOICE : F_TAB;
            break;
        }
        case 10:
            m_dwFlags |= F_PARA_END;
            break;
        default:
            // Characters below 32 go to read_mark. A result other than zero leaves at once, with
            // m_nChoiColumn not yet advanced.
            if (c >= 32)
                metric(m_pPara->GetFontAt(i));
            else if (UINT r = read_mark(i, c))
                return r;
            break;
        }
    }
    // Recording the column lets the next cell of the line pass the check at the top.
    m_nChoiColumn = cell->Column();
    if (cell->nEnd >= length)
    {
        m_p2 = length;
        return ES_CONNER_TEXT_END;
    }
    m_p2 = cell->nEnd;
    if (cell->Column() >= m_pChoiInfo->m_byColumns || cell->Is(ESCHOI::LINE_END)) return ES_CONNER_LINE_END;
    return ES_CONNER_RUN;
}

// The width includes the ordinary tabs, whose sizes depend on where the cell starts. It must
// therefore be calculated again for each trial position x. The result is at least 100, also for an
// empty text.
int esConner::calc_choi_width(int x, ESCHOI* cell)
{
    tag_ZABC* pos = Records();
    const int length = m_pPara->length();
    if (!pos || length == 0) return 100;
    const int first = std::clamp(cell->nStart, 0, length - 1);
    const int last = std::min(cell->nEnd, length - 1);
    int sizes = 0;
    if (cell->Is(ESCHOI::TAB_SIZE))
    {
        for (int i = first; i <= last; i++)
        {
            if (CharAt(i) != 9 || !(pos[i].w & esText::POS_MEASURED_TAB) || esChoiInfo::GetTabKind(m_pPara, i) != 0)
                continue;
            // The positions are not moved here, so the sizes of the tabs already handled are added
            // to reach the true distance.
            const int distance = x + pos[i].x - pos[first].x + sizes;
            // The clamp keeps the size within its 24 bits, so that storing it cannot touch the tab
            // kind.
            const int size = std::clamp(get_tab_size(i, last, distance, INT_MAX), 0, (int)kChoiWidthMask);
            pos[i].w = (pos[i].w & ~kChoiWidthMask) | (DWORD)size;
            sizes += size;
        }
    }
    return std::max(sizes + CalcLineWidth(first, last), 100);
}

// This serves options that stand one to a line in a paragraph with choice columns. Only a row that
// ends in a column tab is widened.
void esConner::compulete_for_single_column()
{
    expand_tabs();
    tag_ZABC* pos = Records();
    if (!pos || !m_pChoiInfo || !m_pPara->GetColumns()) return;
    const int unit = m_pChoiInfo->GetUnit();
    if (unit <= 0) return;
    const int length = m_pPara->length();
    for (esBaseParaRow* row = m_pPara->GetFirstRow(); row; row = row->m_pNextRow)
    {
        esParaRow* prow = dynamic_cast<esParaRow*>(row);
        if (!prow || !(prow->m_dwFlags & F_CHOICE)) continue;
        // The row's end is exclusive, so its last character is one before it.
        const int last = std::min(prow->m_nEnd, length) - 1;
        if (last < prow->m_nFirst || CharAt(last) != 9 || esChoiInfo::GetTabKind(m_pPara, last) != 2) continue;
        // The column tab widens the option to whole column units.
        const int width = CalcLineWidth(prow->m_nFirst, last);
        // With unit 100 a width of 230 is rounded up to 300. The requested columns and then the
        // row's spacing limit it: a spacing of 280 leaves 50 missing.
        int target = (width + unit - 1) / unit * unit;
        target = std::min(target, m_pChoiInfo->GetRequested() * unit);
        target = std::min(target, prow->GetSpacing());
        const int missing = target - width;
        if (missing <= 0) continue;
        // The tab's offset, the characters behind it and the row's right edge must grow by the
        // same amount, or the records and the row would disagree.
        pos[last].y += missing;
        m_pPara->move_backward_chars(last + 1, missing);
        prow->m_rcRow.right += missing;
    }
}

// Finds the start of every column as a multiple of the step s, from the widest cell in the column
// before. On 0 the starts are only partly filled and must not be used.
int esConner::calc_choi_columns(int s, const std::vector<std::vector<ESCHOI*>>& grid, std::vector<int>& starts)
{
    const int columns = m_pChoiInfo->m_byColumns;
    const int minOffset = m_pChoiInfo->m_nMinOffset;
    // The starts are indexed from 1, and one entry beyond the last column is written too, hence
    // two extra.
    starts.assign((size_t)columns + 2, 0);
    for (int m = 1; m <= columns; m++)
    {
        int widest = 0;
        for (const std::vector<ESCHOI*>& line : grid)
        {
            ESCHOI* cell = line[(size_t)m - 1];
            // A line with fewer cells than columns leaves null entries.
            if (!cell) continue;
            const int w = calc_choi_width(cell->pRow->m_nContentLeft + starts[(size_t)m], cell);
            if (starts[(size_t)m] + w > cell->pRow->GetSpacing() - minOffset) return 0;
            widest = std::max(widest, w);
        }
        // With step 100 and minimum offset 20, a widest cell of 230 puts the next column 300
        // further. At 280 the sum is exactly 300 and the advance becomes 400, so the gap stays
        // larger than the minimum offset.
        starts[(size_t)m + 1] = starts[(size_t)m] + s * ((widest + minOffset) / s + 1);
    }
    return 1;
}

// Moves a label to its column by giving it an extra offset, measured from the row's first
// character.
void esConner::shift_choi_char(esParaRow* row, int index, int columnStart)
{
    tag_ZABC* pos = Records();
    if (!pos || !row || index < 0 || index >= m_pPara->length()) return;
    const int target = columnStart + pos[row->m_nFirst].x + m_pChoiInfo->m_nFirstOffset;
    const int offset = target - pos[index].x;
    // Only the difference from the offset already present is passed on. With the target at 300 and
    // x at 240 the label gets 60 and the rest moves by 60; a second call changes nothing.
    const int change = offset - pos[index].y;
    if (!change) return;
    pos[index].y = offset;
    m_pPara->move_backward_chars(index + 1, change);
    row->m_rcRow.right += change;
}

// The cells are matched to rows, the column starts are found, and only then are characters
// shifted. A result of 0 means that no label or column tab was moved, though ordinary tabs may
// already have new sizes in their records.
int esConner::compulete_for_multi_column()
{
    esChoiInfo* info = m_pChoiInfo;
    tag_ZABC* pos = Records();
    const int columns = info->m_byColumns;
    const int unit = info->GetUnit();
    const int minOffset = info->m_nMinOffset;
    const int count = info->GetCellCount();
    if (!pos || unit <= 0 || count == 0) return 0;
    // The cells in a grid of lines x columns, each with the row that holds its start.
    std::vector<std::vector<ESCHOI*>> grid;
    for (int k = 0; k < count; k++)
    {
        ESCHOI& cell = info->GetCell(k);
        const int column = cell.Column();
        if (column < 1 || column > columns) return 0;
        // Column 1 opens a new line of the grid, relying on the numbering that Fits gave the
        // cells.
        if (column == 1 || grid.empty()) grid.emplace_back((size_t)columns, nullptr);
        if ((int)grid.size() > info->m_wLineCount) return 0;
        grid.back()[(size_t)column - 1] = &cell;
        cell.pRow = nullptr;
        for (esBaseParaRow* row = m_pPara->GetFirstRow(); row && !cell.pRow; row = row->m_pNextRow)
        {
            esParaRow* prow = dynamic_cast<esParaRow*>(row);
            // The last row also takes a cell that starts at or after its end.
            if (prow && cell.nStart >= prow->m_nFirst && (cell.nStart < prow->m_nEnd || !prow->m_pNextRow)) cell.pRow = prow;
        }
        if (!cell.pRow) return 0;
    }
    int firstUnits = 0;
    int fitUnits = info->GetRequested();
    bool severalRows = false;
    for (int k = 0; k < count; k++)
    {
        ESCHOI& cell = info->GetCell(k);
        // With unit 100, a cell of 60 and a minimum offset of 20 give 1; a sum of exactly 100
        // already gives 2.
        if (cell.Column() == 1)
            firstUnits = std::max(firstUnits, (calc_choi_width(cell.pRow->m_nContentLeft, &cell) + minOffset) / unit + 1);
        fitUnits = std::min(fitUnits, (cell.pRow->GetSpacing() - minOffset) / unit);
        if (cell.pRow != info->GetCell(0).pRow) severalRows = true;
    }
    // Two short options per line on a wide line stand two units apart.
    int step = 1;
    if (severalRows && firstUnits <= 1 && columns == 2 && fitUnits > 3) step = 2;
    std::vector<int> starts;
    int placed = 0;
    // The wider step is tried first. With a first cell of 60, offset 20 and unit 100, the second
    // column starts at 200 for step 2 and at 100 for step 1.
    for (int s = step; s >= 1 && !placed; s--) placed = calc_choi_columns(s * unit, grid, starts);
    if (!placed) return 0;
    // Tabs are expanded after the widths are known and before the shifts, which work from the
    // current positions.
    expand_tabs();
    for (int k = 0; k < count; k++) info->GetCell(k).pRow->m_dwFlags |= kChoiRowColumns;
    const int length = m_pPara->length();
    for (int k = 0; k < count; k++)
    {
        ESCHOI& cell = info->GetCell(k);
        const int column = cell.Column();
        // The cells must be handled in text order: each shift moves all later characters, and the
        // next cell is measured from there.
        if (cell.Is(ESCHOI::LABEL)) shift_choi_char(cell.pRow, cell.nStart, starts[(size_t)column]);
        if (!cell.Is(ESCHOI::TAB_END)) continue;
        const int tab = cell.nEnd >= length ? length - 1 : cell.nEnd;
        if (tab < 0 || CharAt(tab) != 9) continue;
        const int kind = esChoiInfo::GetTabKind(m_pPara, tab);
        if (kind == 3) break;
        if (kind != 2 || column >= columns || tab + 1 >= length) continue;
        // The column tab reaches to where the next column starts.
        const int target = starts[(size_t)column + 1] + pos[cell.pRow->m_nFirst].x + info->m_nFirstOffset;
        // If the next column starts at 300 and the character after the tab is at 250, the tab
        // grows by 50. Text already at or past the column is left alone.
        const int grow = target - pos[tab + 1].x;
        if (grow <= 0) continue;
        pos[tab].y += grow;
        m_pPara->move_backward_chars(tab + 1, grow);
        cell.pRow->m_rcRow.right += grow;
    }
    return 1;
}
