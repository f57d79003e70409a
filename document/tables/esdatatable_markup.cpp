// A data table built row by row from the lines of a Markdown pipe table, then sized and styled.
#include <algorithm>
#include <vector>

#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "graphics/render/gdc.h"

namespace
{
// The index of a copy of the paragraph style with that horizontal alignment.
WORD AlignedParaStyle(esStyleSheet* sheet, WORD styleIndex, int align)
{
    const esParaStyle* base = sheet->m_paraSheet[styleIndex];
    if (!base) base = sheet->m_paraSheet[0];
    if (!base) return styleIndex;
    // The alignment goes onto a clone, so paragraphs that use the base style keep theirs.
    esParaStyle* copy = base->Clone();
    copy->SetHorzAlign(align);
    const int index = sheet->m_paraSheet.GetIndex(copy);
    return index >= 0 ? (WORD)index : styleIndex;
}
} // namespace

void esDataTable::OnAppendCellFromAI(esPara* row, WCHAR separator)
{
    if (!row) return;
    // Read once before cells are added, so every cell of this line lands in the same row.
    const WORD rowIndex = m_wRows;
    const int n = row->length();
    WORD col = 0;
    const auto addCell = [&](int first, int end) {
        auto* cell = new esCell(col, rowIndex);
        cell->m_wCol1 = (WORD)(col + 1);
        cell->m_wRow1 = (WORD)(rowIndex + 1);
        cell->SetFlags(0x10);
        AppendCell(cell, 1);
        esPara* para = cell->AddParagraph(nullptr);
        while (first < end && row->GetAt(first) == u' ') first++;
        while (end > first && row->GetAt(end - 1) == u' ') end--;
        // Append is given the last character's index, hence end - 1; a blank stretch skips it and
        // leaves an empty cell that still holds its column.
        if (para && first < end) para->Append(nullptr, row, first, end - 1);
        col++;
    };
    // Stays -1 until the first separator. "|a| b |" has separators at 0, 2 and 6: cells "a" and
    // "b", then start equals n and no third cell follows. "a|b" gives only "b".
    int start = -1;
    for (int i = 0; i < n; i++)
    {
        if (row->GetAt(i) != separator) continue;
        if (start >= 0) addCell(start, i);
        start = i + 1;
    }
    if (start >= 0 && start < n) addCell(start, n);
}

void esDataTable::OnEndAppendForAI(esStyleSheet* sheet, std::vector<WORD>& aligns, WORD paraStyle)
{
    if (!sheet || !m_pFirstCell) return;
    const WORD centred = AlignedParaStyle(sheet, paraStyle, 2);
    // Code 2 (right colon) becomes alignment 3, code 3 (both) becomes 2, and 0 or 1 becomes 0. The
    // codes are replaced in place, so the same vector cannot be passed in again as codes.
    for (WORD& code : aligns) code = AlignedParaStyle(sheet, paraStyle, code == 2 ? 3 : code == 3 ? 2 : 0);
    const int h = m_wCellSpacing + m_wLeftMargin + m_wRightMargin + 400;
    const int v = m_wCellSpacing + m_wTopMargin + m_wBottomMargin + 400;
    // These are minimums: a column only grows from here, while the row heights go on unchanged.
    std::vector<int> widths(m_wCols, h + 4000), heights(m_wRows, v + 800);

    HDC screen = ::GetDC(nullptr);
    eg_gui::GDC gdc(screen);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        // Columns beyond the delimiter codes are centred.
        const WORD style = cell->m_wCol0 < aligns.size() ? aligns[cell->m_wCol0] : centred;
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            auto* para = dynamic_cast<esPara*>(line);
            if (!para) continue;
            // Set before measuring, so the width is taken with the paragraph's final style.
            para->SetStyleIdx(style);
            para->SetModifiedFlags(1);
            if (cell->m_wCol0 < widths.size())
                widths[cell->m_wCol0] = std::max(widths[cell->m_wCol0], para->CalcMaxWidth(&gdc, sheet) + h);
        }
        const esCellStyle* own = sheet->m_cellSheet[cell->m_wStyle];
        esCellStyle* copy = own ? own->Clone() : new esCellStyle();
        for (DWORD& colour : copy->m_crLine) colour = 0xFFCCCCCC;
        if (cell->m_wRow0 == 0) copy->m_crBack = 0xFFEEEEEE;
        const int index = sheet->m_cellSheet.GetIndex(copy);
        // With a negative index the cell keeps its old style.
        if (index >= 0) cell->m_wStyle = (WORD)index;
    }
    // Detached first, so gdc no longer holds the screen DC when it is released.
    gdc.Detach();
    if (screen) ::ReleaseDC(nullptr, screen);
    int total = 0;
    for (const int w : widths) total += w;
    CheckTableIntegrity(total, widths, heights);
}
