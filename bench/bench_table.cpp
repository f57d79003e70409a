// A tabular page whose body is a 20-column x 50-row table with a short text in every cell, laid
// out and every local page drawn into a 96-dpi bitmap (zoom 100), beside the same 1,000 texts
// as paragraphs of a writing page laid out and drawn alike in the same run; and one character
// typed into a middle cell laid out again, beside the full layout of the same table.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gprender.h"
#include "bench_scene.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"

#include <gdiplus.h>
#include <windows.h>

namespace
{
const int kCols = 20;
const int kRows = 50;

std::u16string CellText(int i)
{
    std::u16string text = u"cell ";
    for (char c : std::to_string(i)) text += (char16_t)c;
    return text;
}

void Fill(esPara* para, const std::u16string& text)
{
    para->InsertString(text.data(), (int)text.size(), 0, -1);
}

// A document whose first text page holds the texts as a table (tabular) or as paragraphs.
struct TextDoc
{
    explicit TextDoc(bool tabular) : doc(nullptr)
    {
        page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        esTopTable* table = page->GetTopTable();
        if (tabular)
        {
            page->SetTableMode(1);
            table->SetGrid(kCols, kRows);
            const int width = table->GetWidth() / kCols;
            for (int c = 0; c < kCols; c++) table->SetColWidth(c, width);
            int i = 0;
            for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext, ++i)
            {
                cell->RemoveAllItems();
                auto* para = new esPara();
                Fill(para, CellText(i));
                cell->Append(para);
                if (i == kCols * kRows / 2 + kCols / 2) middle = para;
            }
        }
        else
        {
            esCell* cell = table->GetFirstCell();
            Fill(static_cast<esPara*>(cell->GetFirst()), CellText(0));
            for (int i = 1; i < kCols * kRows; i++)
            {
                auto* para = new esPara();
                Fill(para, CellText(i));
                cell->Append(para);
            }
        }
        table->SetModifiedFlags(0);
        // The page list's papers, which drawing goes through.
        doc.get_ppl()->RecalcLayoutPages();
    }
    esTopTable* table() const { return page->GetTopTable(); }
    void Layout(int force) { table()->RecalcLayout(nullptr, force); }
    // The bitmaps made.
    int DrawAll()
    {
        int made = 0;
        for (int p = 0; p < page->GetPageCount(); p++)
        {
            Gdiplus::Bitmap* bitmap = doc.get_ppl()->CreateBitmap(page->GetStartGPage() + p, 96, 0);
            benchmark::DoNotOptimize(bitmap);
            made += bitmap ? 1 : 0;
            delete bitmap;
        }
        return made;
    }
    esDocument doc;
    esTextPage* page = nullptr;
    esPara* middle = nullptr;
};

void LayOutAndDraw(benchmark::State& state, bool tabular)
{
    bench_scene::GdiplusSession session;
    TextDoc d(tabular);
    int drawn = 0;
    for (auto _ : state)
    {
        d.Layout(1);
        drawn = d.DrawAll();
    }
    state.counters["pages"] = d.page->GetPageCount();
    state.counters["drawn"] = drawn;
}

void BM_TableLayoutAndDraw(benchmark::State& state)
{
    LayOutAndDraw(state, true);
}

void BM_ParagraphsLayoutAndDraw(benchmark::State& state)
{
    LayOutAndDraw(state, false);
}

void BM_TableFullLayout(benchmark::State& state)
{
    TextDoc d(true);
    for (auto _ : state) d.Layout(1);
}

// One character typed into a middle cell (and taken out again on the next turn, so that the
// table does not grow), then the layout the change asks for.
void BM_TableTypedCharRelayout(benchmark::State& state)
{
    TextDoc d(true);
    d.Layout(1);
    bool typed = false;
    for (auto _ : state)
    {
        if (typed)
            d.middle->DeleteForRange(0, 1, 1);
        else
            d.middle->InsertString(u"x", 1, 0, 0);
        typed = !typed;
        d.middle->SetModifiedFlags(0);
        d.Layout(0);
    }
}
} // namespace

BENCHMARK(BM_TableLayoutAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParagraphsLayoutAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFullLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableTypedCharRelayout)->Unit(benchmark::kMillisecond);
