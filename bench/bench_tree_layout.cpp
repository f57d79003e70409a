// The tree view's layout of 100 000 nodes against measuring the same labels straight with cairo's
// text extents in the same run: the first layout (every label measured) and a relayout after one
// expansion (no label measured again, every node visited).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <memory>
#include <string>
#include <vector>
#include "ui/controls/xtreeview.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr int kTreeBenchNodes = 100000;
constexpr int kTreeBenchFanOut = 10;

std::u16string TreeBenchLabel(int i)
{
    const std::string s = "Question " + std::to_string(i) + (i % 3 ? " of the bank" : "");
    return std::u16string(s.begin(), s.end());
}

// Ten roots, each with ten thousand children in folders of ten: 100 000 nodes in all.
struct TreeBenchForest
{
    TreeBenchForest() : view(&tree)
    {
        int made = 0;
        while (made < kTreeBenchNodes)
        {
            auto* root = view.Insert(new xTreeItem(TreeBenchLabel(made++).c_str()));
            root->NotifyItemLoaded();
            roots.push_back(root);
            for (int f = 0;
                 f < kTreeBenchNodes / kTreeBenchFanOut / kTreeBenchFanOut && made < kTreeBenchNodes; ++f)
            {
                xTreeItem* folder = root->Insert(new xTreeItem(TreeBenchLabel(made++).c_str()));
                folder->NotifyItemLoaded();
                for (int q = 0; q < kTreeBenchFanOut - 1 && made < kTreeBenchNodes; ++q)
                    folder->Insert(new xTreeItem(TreeBenchLabel(made++).c_str()))->NotifyItemLoaded();
            }
        }
    }
    ~TreeBenchForest() { view.OnDestory(); }
    xTree tree;
    xTreeView view;
    std::vector<xTreeItem*> roots;
};

void BM_TreeFirstLayout(benchmark::State& state)
{
    xVisualManager::GetInstance();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto forest = std::make_unique<TreeBenchForest>();
        state.ResumeTiming();
        forest->view.CalcRelayout();
        benchmark::DoNotOptimize(forest->view.GetSize());
        state.PauseTiming();
        forest.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TreeFirstLayout)->Unit(benchmark::kMillisecond);

void BM_TreeRelayoutAfterExpand(benchmark::State& state)
{
    xVisualManager::GetInstance();
    TreeBenchForest forest;
    forest.view.CalcRelayout();
    int n = 0;
    for (auto _ : state)
    {
        xTreeItem* root = forest.roots[(size_t)(n++ % (int)forest.roots.size())];
        // The expansion lays the tree out again itself.
        if (root->IsExpanded())
            forest.view.Collapse(root);
        else
            forest.view.Expand(root);
        benchmark::DoNotOptimize(forest.view.GetSize());
    }
}
BENCHMARK(BM_TreeRelayoutAfterExpand)->Unit(benchmark::kMillisecond);

// The same labels measured one by one with cairo's text extents, converted to UTF-8 first.
void BM_CairoLabelExtents(benchmark::State& state)
{
    std::vector<std::u16string> labels;
    for (int i = 0; i < kTreeBenchNodes; ++i)
        labels.push_back(TreeBenchLabel(i));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (auto _ : state)
    {
        double total = 0;
        for (const std::u16string& label : labels)
        {
            const std::string utf8(label.begin(), label.end());
            cairo_text_extents_t extents;
            cairo_text_extents(cr, utf8.c_str(), &extents);
            total += extents.x_advance;
        }
        benchmark::DoNotOptimize(total);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoLabelExtents)->Unit(benchmark::kMillisecond);
} // namespace
