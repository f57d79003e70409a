// The choice arrangement: cutting a choice paragraph's options into cells and finding how many
// stand on one line.
#include "document/layout/eschoiinfo.h"
#include <algorithm>
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

namespace
{
// The tab kind takes two bits of the character's record, so the mask is 0x18000000.
const int kChoiTabKindShift = 27;
const DWORD kChoiTabKindMask = 3u << kChoiTabKindShift;
const WORD kChoiBlockTabFont = 0x8000;
} // namespace

// Clamping keeps the requested count within the four column bits of ESCHOI: 20 becomes 15, and a
// negative count becomes 0, which GetRequested reads as 4.
esChoiInfo::esChoiInfo(int firstOffset, int firstLabel, int areaStart, int requested, int areaWidth, int rightSpace,
                       int minOffset)
    : m_nFirstOffset(firstOffset), m_nFirstLabel(firstLabel), m_nAreaStart(areaStart), m_nAreaWidth(areaWidth),
      m_nRightSpace(rightSpace), m_nMinOffset(minOffset), m_byRequested((BYTE)std::clamp(requested, 0, 15))
{
}

// A missing paragraph, an index outside the text or a character without an extra offset changes
// nothing.
void esChoiInfo::RemoveOffset(esPara* para, int index)
{
    tag_ZABC* pos = para ? para->GetChrPositions() : nullptr;
    if (!pos || index < 0 || index >= para->length() || !pos[index].y) return;
    if (para->GetAt(index) == 9 && (pos[index].w & esText::POS_MEASURED_TAB))
    {
        para->remove_char_offsets(index);
        return;
    }
    // The offset is kept before the field is cleared, because the characters behind must move by
    // the same amount: with y at 30 they move by -30.
    const int offset = pos[index].y;
    pos[index].y = 0;
    para->move_backward_chars(index + 1, -offset);
}

int esChoiInfo::IsColumned(const esPara* para)
{
    if (!para) return 0;
    if (para->m_wState & 0x40) return 1;
    return para->GetColumns() && (para->m_wState & 0x30) ? 1 : 0;
}

// The kind must lie between 0 and 3. It is shifted in without masking, so a larger value would
// reach the bits above the field.
void esChoiInfo::SetTabKind(esPara* para, int index, int kind)
{
    tag_ZABC* pos = para ? para->GetChrPositions() : nullptr;
    if (!pos || index < 0 || index >= para->length()) return;
    pos[index].w = (pos[index].w & ~kChoiTabKindMask) | ((DWORD)kind << kChoiTabKindShift);
}

// An index outside the text gives 0, the same answer as for an ordinary tab.
int esChoiInfo::GetTabKind(const esPara* para, int index)
{
    const tag_ZABC* pos = para ? para->GetChrPositions() : nullptr;
    if (!pos || index < 0 || index >= para->length()) return 0;
    return (int)((pos[index].w & kChoiTabKindMask) >> kChoiTabKindShift);
}

// When there is nothing to cut, the method returns with one column and no cells, a state that Fits
// accepts at once. In a columned text with a label at 0, a letter at 1, a tab at 2, a label at 3
// and a letter at 4, the cells are 0 to 2 and 3 to 5, the latter ending at the text length.
void esChoiInfo::Build(esPara* para, esStyleSheet* sheet)
{
    m_cells.clear();
    m_nUnit = m_nAreaWidth / GetRequested();
    const int length = para ? para->length() : 0;
    const tag_ZABC* pos = para ? para->GetChrPositions() : nullptr;
    if (!pos || m_nFirstLabel < 0 || m_nFirstLabel >= length)
    {
        m_byColumns = 1;
        return;
    }
    if (para->GetAt(m_nFirstLabel) == ES_CHR_OBJECT)
    {
        const esCharEx* label = dynamic_cast<const esCharEx*>(para->GetChrObj(m_nFirstLabel));
        if (label) m_nLabelWidth = label->Width();
        // One column asked for: every option on its own line, nothing to cut.
        if (GetRequested() == 1)
        {
            m_byColumns = 1;
            return;
        }
    }
    const int columned = IsColumned(para);
    int start = m_nFirstLabel;
    DWORD open = 0;
    // A block tab does not close its cell. It is remembered here, and the cell gets LINE_END when
    // something later closes it.
    bool blockPending = false;
    auto close = [&](int end, DWORD bits) {
        // A label directly after a column tab asks to close an empty range. Leaving here avoids an
        // empty cell and keeps the start and the open bits.
        if (end < start) return;
        ESCHOI cell;
        cell.nStart = start;
        cell.nEnd = end;
        cell.dwPacked = open | bits | (blockPending ? (DWORD)ESCHOI::LINE_END : 0);
        // The width runs to the left edge of the character after the cell. For the end of the text
        // this reads the record at index length, one past the last character.
        const int last = std::min(end + 1, length);
        cell.SetWidth(pos[last].x - pos[start].x);
        m_cells.push_back(cell);
        start = end + 1;
        open = 0;
        blockPending = false;
    };
    for (int i = m_nFirstLabel; i < length; i++)
    {
        const WCHAR c = para->GetAt(i);
        if (c == 10)
        {
            close(i, ESCHOI::LINE_END);
        }
        else if (c == 9)
        {
            // Offsets from an earlier arrangement are removed before the cell is closed, so that
            // its width is the natural one.
            RemoveOffset(para, i);
            if (para->IsTab(sheet, i, kChoiBlockTabFont))
            {
                SetTabKind(para, i, 3);
                blockPending = true;
            }
            else if (columned)
            {
                SetTabKind(para, i, 2);
                // After a block tab the text before this column tab ends its line, and the column
                // tab then becomes a cell of its own.
                if (blockPending) close(i - 1, 0);
                // A tab that is the last character is left to the closing step below, which makes
                // it part of the last cell without TAB_END.
                if (i < length - 1) close(i, ESCHOI::TAB_END);
            }
            else
            {
                SetTabKind(para, i, 0);
                open |= ESCHOI::TAB_SIZE;
            }
        }
        else if (c == ES_CHR_OBJECT && para->IsChoice(i))
        {
            RemoveOffset(para, i);
            if (!m_nLabelWidth)
                if (const esCharEx* label = dynamic_cast<const esCharEx*>(para->GetChrObj(i))) m_nLabelWidth = label->Width();
            if (i != m_nFirstLabel) close(i - 1, 0);
            // The bit is set after the close, because closing clears the open bits and would
            // otherwise give the label to the previous cell.
            open |= ESCHOI::LABEL;
        }
    }
    // Text left over forms the last cell. If a line break used up everything, the last cell is
    // stretched to the text length instead, so an index equal to the length still finds a cell.
    if (start < length || m_cells.empty())
    {
        ESCHOI cell;
        cell.nStart = std::min(start, length);
        cell.nEnd = length;
        cell.dwPacked = open | ESCHOI::LINE_END;
        cell.SetWidth(pos[length].x - pos[cell.nStart].x);
        m_cells.push_back(cell);
    }
    else
    {
        m_cells.back().nEnd = length;
        m_cells.back().dwPacked |= ESCHOI::LINE_END;
    }
    m_byColumns = (BYTE)std::max(1, std::min((int)m_cells.size(), GetRequested()));
}

int esChoiInfo::Fits()
{
    const int columns = m_byColumns;
    if (columns <= 1)
    {
        m_cells.clear();
        m_wLineCount = 0;
        return 1;
    }
    // A unit of zero cannot be divided by. Answering 0 makes the caller reduce until one column,
    // which has already returned above.
    if (m_nUnit <= 0) return 0;
    // Number the cells along their lines: a line ends after a line-ending cell or the last column.
    int lines = 0;
    int at = 1;
    for (ESCHOI& cell : m_cells)
    {
        if (at == 1) lines++;
        cell.SetColumn(at);
        // Five cells without line ends in four columns get 1, 2, 3, 4, 1 and make two lines.
        at = (cell.Is(ESCHOI::LINE_END) || at == columns) ? 1 : at + 1;
    }
    m_wLineCount = (WORD)lines;
    auto lastOfLine = [&](const ESCHOI& cell) { return cell.Is(ESCHOI::LINE_END) || cell.Column() == columns; };
    // Units each column needs for the cells that stand in it and go on.
    std::vector<int> units((size_t)columns + 1, 0);
    for (const ESCHOI& cell : m_cells)
    {
        if (lastOfLine(cell)) continue;
        // The division rounds up: width 130 with minimum offset 10 and unit 100 needs 2 units.
        const int need = (cell.Width() + m_nMinOffset + m_nUnit - 1) / m_nUnit;
        units[(size_t)cell.Column()] = std::max(units[(size_t)cell.Column()], need);
    }
    std::vector<int> startUnit((size_t)columns + 1, 0);
    for (int p = 2; p <= columns; p++) startUnit[(size_t)p] = startUnit[(size_t)p - 1] + units[(size_t)p - 1];
    const int total = GetRequested();
    for (const ESCHOI& cell : m_cells)
    {
        if (!lastOfLine(cell)) continue;
        // The last cell rounds down, to at least one unit: width 130 with unit 100 counts as 1 and
        // leaves 30 over.
        const int whole = std::max(cell.Width() / m_nUnit, 1);
        const int end = startUnit[(size_t)cell.Column()] + whole;
        if (end > total) return 0;
        // The remainder matters only when the cell ends exactly at the requested units. Before
        // that, a free unit takes it up.
        if (end == total && cell.Width() - whole * m_nUnit > m_nRightSpace) return 0;
    }
    return 1;
}

// This reads the number of cells, so it must run before Fits drops them at one column. Four cells
// skip three columns, which would leave one option alone on the second line.
void esChoiInfo::Reduce()
{
    const int columns = m_byColumns;
    if (columns >= 5)
        m_byColumns = 4;
    else if (columns == 4)
        m_byColumns = m_cells.size() <= 4 ? 2 : 3;
    else if (columns == 3)
        m_byColumns = 2;
    else
        m_byColumns = 1;
}

ESCHOI* esChoiInfo::FindCell(int index)
{
    // The cells are in text order, so the first one that starts after the index ends the search.
    for (ESCHOI& cell : m_cells)
    {
        if (cell.nStart > index) return nullptr;
        if (cell.nEnd >= index) return &cell;
    }
    return nullptr;
}
