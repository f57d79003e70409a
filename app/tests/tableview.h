#pragma once
// A text view whose body gets a 3 x 2 data table in the text, each first-column cell holding the
// texts given, laid out with the page: the tests of the mouse on tables in the text start from it.
#include "app/tests/textview.h"

#include <array>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "document/doc/espagelist.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"

namespace textview
{
class TableView : public TextView
{
protected:
    POINT Screen(POINT client)
    {
        ::ClientToScreen(hwnd, &client);
        return client;
    }
    // The caret's corners in document space at the index of cell (col, row)'s first paragraph;
    // the caret then goes back before the text, its selection information with it.
    std::array<POINT, 4> CaretInCell(esDataTable* table, int col, int row, int index = 0)
    {
        auto* para = static_cast<esPara*>(table->GetCellByCR(col, row, FALSE)->GetFirst());
        ui->CancelSel(ePos(para, index, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
        std::array<POINT, 4> pts{};
        EXPECT_GT(ui->GetPointsOfCaret(pts.data()), 0);
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
        return pts;
    }
    // The table as paragraph 2's own paragraph; row 0's first cell holds first, the others "ab".
    esDataTable* PutTable(const std::u16string& first)
    {
        ui->CancelSel(ePos(paras[2], 0, ES_TRIM_NORMAL));
        if (!agent->OnBeginModify(503)) return nullptr;
        const int made = ui->InsertDataTable(0x80030002);
        agent->OnEndModify(1, 0);
        if (!made) return nullptr;
        esDataTable* table = nullptr;
        for (esTextLine* line = body->GetFirstCell()->GetFirst(); line && !table; line = line->m_pNext)
            for (int i = 0; i < line->length() && !table; i++)
                if (esObject* obj = line->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                    table = static_cast<esTableAnchor*>(obj)->GetTable();
        if (!table) return nullptr;
        for (int r = 0; r < table->GetRowCount(); r++)
        {
            const std::u16string text = r == 0 ? first : u"ab";
            auto* para = static_cast<esPara*>(table->GetCellByCR(0, r, FALSE)->GetFirst());
            para->InsertString(text.data(), (int)text.size(), 0, -1);
        }
        table->SetModifiedFlags(0);
        doc->get_ppl()->RecalcLayoutPages();
        agent->LayoutPages();
        session.PumpUntilIdle();
        return table;
    }
};
} // namespace textview
