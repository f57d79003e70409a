#pragma once
// A data table anchored in the middle paragraph of a laid-out flow, for the tests that resize
// its columns and move its lines.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/layout_flow.h"

namespace tablepic
{
// The flow "abcd", "", "efgh" whose middle paragraph holds a table of the given column widths and
// rows; shape may merge cells before the layout, and each cell holds one paragraph of its text.
struct LaidTable
{
    LaidTable(const std::vector<int>& widths, WORD rows, const std::function<void(esTable&)>& shape,
              const std::function<std::u16string(const esCell&)>& text)
        : f({u"abcd", u"", u"efgh"})
    {
        table = std::make_unique<esDataTable>();
        table->SetGrid((WORD)widths.size(), rows);
        for (size_t c = 0; c < widths.size(); c++) table->SetColWidth((int)c, widths[c]);
        if (shape) shape(*table);
        table->ResetColPos(0);
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            const std::u16string held = text(*cell);
            auto* p = new esPara();
            p->InsertString(held.data(), (int)held.size(), 0, -1);
            cell->Append(p);
        }
        auto* anchor = new esTableAnchor();
        anchor->SetTable(table.get());
        f.paras[1]->AppendChrObj(anchor);
        f.Layout(40000, 100000);
        f.Run();
    }
    std::vector<int> Widths() const { return tablepic::Widths(*table); }

    layouttest::FlowFixture f;
    std::unique_ptr<esDataTable> table;
};
} // namespace tablepic
