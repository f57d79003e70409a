// A table standing in text after a typed character: the writing page's body is laid out again
// after one character is typed into a paragraph that holds a 200-row, 3-column data table, beside
// the same page whose paragraph holds no table. The table's unchanged cells keep their columns,
// so the relayout should stay within a few times the plain paragraph's.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/numberedtable_fixture.h"

namespace
{
const int kRows = 200;
const int kCols = 3;

struct FlowPage
{
    explicit FlowPage(bool withTable)
    {
        auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        top = page->GetTopTable();
        para = static_cast<esPara*>(top->GetFirstCell()->GetFirst());
        const WCHAR text[] = u"A paragraph of running text around a table. ";
        para->InsertString(text, (int)(sizeof(text) / sizeof(text[0])) - 1, 0, -1);
        if (withTable)
        {
            auto* table = new esDataTable();
            table->SetGrid(kCols, kRows);
            for (int c = 0; c < kCols; c++) table->SetColWidth(c, 6000);
            table->ResetColPos(0);
            tabletest::NumberCells(*table);
            tabletest::AnchorAtStart(*para, table);
        }
        top->RecalcLayout(nullptr, 1);
    }
    // One character typed at the paragraph's end (and taken out again the next time, so the
    // text keeps its length), then the body laid out again.
    void TypeAndRelayout(int& n)
    {
        const int at = para->length();
        if (n++ % 2)
            para->DeleteForRange(at - 1, at, 1);
        else
        {
            const WCHAR a = u'a';
            para->InsertString(&a, 1, 0, at);
        }
        para->SetModifiedFlags(0);
        top->RecalcLayout(nullptr, 1);
    }

    esDocument doc{nullptr};
    esTopTable* top = nullptr;
    esPara* para = nullptr;
};

void Relayout(benchmark::State& state, bool withTable)
{
    FlowPage page(withTable);
    int n = 0;
    for (auto _ : state) page.TypeAndRelayout(n);
}

void BM_TableFlowRelayout(benchmark::State& state)
{
    Relayout(state, true);
}
BENCHMARK(BM_TableFlowRelayout)->Unit(benchmark::kMicrosecond);

void BM_PlainFlowRelayout(benchmark::State& state)
{
    Relayout(state, false);
}
BENCHMARK(BM_PlainFlowRelayout)->Unit(benchmark::kMicrosecond);
} // namespace
