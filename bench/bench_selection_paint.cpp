// Painting 20 pages of body text with everything selected, beside the same pages with nothing
// selected, in one run: each page is a column of 40 one-row paragraphs of 40 characters drawn
// with the selector in the draw information into an off-screen page surface. The selected run
// pushes one range per page's box, tests every row against it and fills its highlight.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/znocopy.h"
#include "document/core/esrender.h"
#include "document/edit/esselector.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/estextbox.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/text/esdrawinfo.h"

namespace
{
const int kPages = 20;
const int kRows = 40;
const int kChars = 40;
const int kCharWidth = 500;
const int kRowHeight = 1000;

// The pages' text: one box whose paragraphs are laid out page by page, a column per page.
struct SelectionPages
{
    SelectionPages()
    {
        std::u16string text;
        for (int i = 0; i < kChars; i++) text += (char16_t)(u'a' + i % 26);
        const RECT rc{0, 0, kChars * kCharWidth, kRows * kRowHeight};
        for (int p = 0; p < kPages; p++)
        {
            auto column = std::make_unique<esMainColumn>(&rc, 0, 0, 0);
            for (int r = 0; r < kRows; r++)
            {
                esPara* para = new esPara();
                box.Append(para);
                para->InsertString(text.data(), (int)text.size(), 0, -1);
                tag_ZABC* rec = para->MakeChrPositions();
                for (int i = 0; i <= para->length(); i++)
                {
                    rec[i].x = i * kCharWidth;
                    rec[i].w = i < para->length() ? kCharWidth : 0;
                }
                esParaRow* row = new esParaRow(para, 0, para->length() - 1, para->length() * kCharWidth, 800, 200, 800, 200);
                para->AppendRow(row);
                row->OnFinishLayout(0, rc.right, rc.right);
                row->SetPosition(r * kRowHeight, r * kRowHeight + 800, (r + 1) * kRowHeight);
                para->EraseModifyFlags(0);
                column->AppendRow(row, 0);
                paras.push_back(para);
            }
            column->ReverseOrder(&box);
            columns.push_back(std::move(column));
        }
        UINT n = 0;
        for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext) l->m_nOrder = n++;
    }
    ~SelectionPages()
    {
        // The rows belong to their paragraphs, which outlive the columns.
        for (esPara* p : paras) p->GetFirstRow()->m_pColumn = nullptr;
        columns.clear();
    }
    Z_NO_COPY(SelectionPages);

    // Every page onto the page surface, as the view paints them one after another.
    void Paint(esSelector& sel, layouttest::LogicalCanvas& canvas)
    {
        for (const auto& column : columns)
        {
            canvas.surface.Fill(0xFFFFFFFF);
            esRender render(&canvas.dc, &ts.sheet);
            render.SetModeFlags(ES_MODE_TEXT);
            esDrawInfo info(&render);
            info.m_pSelector = &sel;
            sel.OnDrawSel();
            column->Draw(&render, &info, 0, 0);
        }
    }

    layouttest::TestSheet ts;
    esTextBox box;
    std::vector<esPara*> paras;
    std::vector<std::unique_ptr<esMainColumn>> columns;
};

void PaintPages(benchmark::State& state, bool selectAll)
{
    SelectionPages pages;
    esSelector sel(nullptr);
    if (selectAll) sel.Select(&pages.box);
    if (selectAll && !sel.first()) state.SkipWithError("nothing was selected");
    layouttest::LogicalCanvas canvas(kChars * kCharWidth / 25, kRows * kRowHeight / 25, kChars * kCharWidth,
                                     kRows * kRowHeight);
    for (auto _ : state)
    {
        pages.Paint(sel, canvas);
        benchmark::DoNotOptimize(canvas.surface.Pixel(10, 10));
    }
    state.counters["pages"] = kPages;
}

void PaintTwentyPagesAllSelected(benchmark::State& state)
{
    PaintPages(state, true);
}

void PaintTwentyPagesUnselected(benchmark::State& state)
{
    PaintPages(state, false);
}
} // namespace

BENCHMARK(PaintTwentyPagesAllSelected)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintTwentyPagesUnselected)->Unit(benchmark::kMillisecond);
