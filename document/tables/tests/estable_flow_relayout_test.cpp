// A data table standing in a paragraph is laid out again after each edit of the page: the
// positions it reaches must be those a fresh layout of the same text reaches, whatever the
// relayout keeps from the layout before.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

namespace
{
const int kFlowRows = 40;
const int kFlowCols = 3;

struct FlowTablePage
{
    explicit FlowTablePage(bool laidOut)
    {
        auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        top = page->GetTopTable();
        para = static_cast<esPara*>(top->GetFirstCell()->GetFirst());
        const WCHAR text[] = u"Running text around a table. ";
        para->InsertString(text, (int)(sizeof(text) / sizeof(text[0])) - 1, 0, -1);
        table = new esDataTable();
        table->SetGrid(kFlowCols, kFlowRows);
        for (int c = 0; c < kFlowCols; c++) table->SetColWidth(c, 5000);
        table->ResetColPos(0);
        int n = 0;
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* p = new esPara();
            const WCHAR digits[] = {(WCHAR)(u'0' + n % 10), (WCHAR)(u'0' + (n / 10) % 10), 0};
            p->InsertString(digits, 2, 0, -1);
            cell->Append(p);
            n++;
        }
        auto* anchor = new esTableAnchor();
        anchor->AdoptTable(table);
        para->AddChrObj(anchor, 0, nullptr);
        if (laidOut) Relayout();
    }
    void Relayout() { top->RecalcLayout(nullptr, 1); }

    esDocument doc{nullptr};
    esTopTable* top = nullptr;
    esPara* para = nullptr;
    esDataTable* table = nullptr;
};

// Every position the table's layout reaches: row edges, its rows and each cell's columns.
std::vector<int> TableFlowPositions(esDataTable* table)
{
    std::vector<int> out;
    for (int i = 0; i < table->GetRowCount(); i++) out.push_back(table->GetRowPos(i));
    const auto& rows = table->GetLayoutRows();
    for (esTableRow* row : rows)
    {
        out.push_back(-1);
        if (!row) continue;
        out.insert(out.end(), {row->m_rcRow.left, row->m_rcRow.top, row->m_rcRow.right, row->m_rcRow.bottom});
    }
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        out.push_back(-2);
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
        {
            int rowIndex = -1;
            for (size_t r = 0; r < rows.size(); r++)
                if (rows[r] && rows[r] == c->m_pParentRow) rowIndex = (int)r;
            out.insert(out.end(), {c->m_rcColumn.left, c->m_rcColumn.top, c->m_rcColumn.right, c->m_rcColumn.bottom,
                                   c->m_nLimitTop, c->m_nLimitBottom, rowIndex});
        }
    }
    return out;
}

void TypeAtEnd(FlowTablePage& p)
{
    const WCHAR a = u'a';
    p.para->InsertString(&a, 1, 0, p.para->length());
    p.para->SetModifiedFlags(0);
}

void DeleteAtEnd(FlowTablePage& p)
{
    const int at = p.para->length();
    p.para->DeleteForRange(at - 1, at, 1);
    p.para->SetModifiedFlags(0);
}

void NarrowMiddleColumn(FlowTablePage& p)
{
    p.table->SetColWidth(1, 1200);
    p.table->ResetColPos(0);
    p.table->SetModifiedFlags(0);
}

void EditACell(FlowTablePage& p)
{
    esCell* cell = p.table->GetFirstCell();
    for (int i = 0; cell && i < 7; i++) cell = cell->m_pNext;
    ASSERT_NE(cell, nullptr);
    auto* cellPara = static_cast<esPara*>(cell->GetFirst());
    const WCHAR more[] = u" more words that make this cell taller than its neighbours in the row";
    cellPara->InsertString(more, (int)(sizeof(more) / sizeof(more[0])) - 1, 0, cellPara->length());
    cellPara->SetModifiedFlags(0);
}
} // namespace

TEST(TableFlowRelayout, EachEditLaysTheTableOutAsAFreshLayoutDoes)
{
    using Step = std::function<void(FlowTablePage&)>;
    const std::vector<std::pair<const char*, Step>> steps = {
        {"type", TypeAtEnd},          {"type again", TypeAtEnd},     {"delete", DeleteAtEnd},
        {"resize", NarrowMiddleColumn}, {"type after resize", TypeAtEnd}, {"edit a cell", EditACell},
        {"delete after edit", DeleteAtEnd},
    };
    FlowTablePage kept(true);
    for (size_t k = 0; k < steps.size(); k++)
    {
        steps[k].second(kept);
        kept.Relayout();
        // The same edits on a page that was never laid out in between.
        FlowTablePage fresh(false);
        for (size_t j = 0; j <= k; j++) steps[j].second(fresh);
        fresh.Relayout();
        EXPECT_EQ(TableFlowPositions(kept.table), TableFlowPositions(fresh.table)) << "after " << steps[k].first;
        EXPECT_FALSE(kept.table->GetLayoutRows().empty()) << "after " << steps[k].first;
    }
}
