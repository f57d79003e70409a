#pragma once
// A one-column flow for composer tests: every line is the column's full width from x 0, rows
// are stacked from y 0. The fit rule is the driver's width rule alone: the first run of a line
// is refused only when it is too wide and can be split, any further run when the line grows too
// wide; drop-cap and forced lines are always taken. No wrap regions, no further columns.
#include <vector>
#include "document/layout/esconner.h"
#include "document/layout/eslayouter.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

namespace layouttest
{

class LineColumn : public esLayouter
{
public:
    explicit LineColumn(int width) { m_nLineWidth = width; }

    int AppendRun(esConner* conner, int mode) override
    {
        const int width = conner->CalcWidth(m_nLineLeft, m_nLineLeft + m_nLineWidth);
        if (mode == 0 && width > m_nLineWidth && ((m_dwLineFlags & 1) || conner->IsSplitable())) return 0;
        m_dwLineFlags |= 1;
        return 1;
    }

    // Positions and composes the paragraph from scratch; the composer's last result. Rows are
    // completed and aligned, as a full layout leaves them.
    UINT Layout(esPara& para, esStyleSheet* sheet)
    {
        para.RemoveAllRows();
        para.RecalcLayout(nullptr, sheet, 1, nullptr);
        esConner conner(&para, this, sheet, nullptr);
        esLiner liner(&conner);
        int y = 0;
        UINT line = 0;
        UINT result = 0;
        // A paragraph never needs more lines than it has characters, plus its last one.
        for (int guard = 0; guard <= para.length() + 1; guard++)
        {
            result = conner.MakeLineForNormal();
            if (result >= ES_CONNER_RECOMPOSE) break;
            esParaRow* row = liner.CreateRow(result == ES_CONNER_TEXT_END);
            row->OnFinishLayout(0, m_nLineWidth, m_nLineWidth);
            row->SetPosition(y, y + row->GetAscent(), y + row->height());
            row->SetLineNumber(line++);
            y += row->height();
            para.AppendRow(sheet, row);
            if (result == ES_CONNER_TEXT_END) break;
        }
        conner.OnEndLayout(1);
        return result;
    }
};

// The rows of a paragraph as [first, end) pairs.
inline std::vector<std::pair<int, int>> RowSpans(const esPara& para)
{
    std::vector<std::pair<int, int>> spans;
    for (esBaseParaRow* row = para.GetFirstRow(); row; row = row->m_pNextRow)
        if (esParaRow* p = dynamic_cast<esParaRow*>(row)) spans.emplace_back(p->m_nFirst, p->m_nEnd);
    return spans;
}

} // namespace layouttest
