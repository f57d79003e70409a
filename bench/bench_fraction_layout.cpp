// Layout of formula templates through the document library.
// A line of 2,000 fractions ("12" over "3"), laid out whole (every fraction marked, as after a
// change of the formula fonts), and laid out again after one character is typed into one
// numerator, in the same run: the line lays out only the fractions an edit marked, so the
// relayout costs one fraction plus the walk over the line. On the program's real fonts (measured
// through the GDI stand-in) and on the fixed-metrics test font.
#include <benchmark/benchmark.h>
#include <vector>
#include "document/formula/estemplates.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
const int kFractions = 2000;

struct Bench
{
    explicit Bench(bool testFont)
    {
        if (testFont) sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0();
        for (int i = 0; i < kFractions; i++)
        {
            esTmplFrac* frac = new esTmplFrac();
            frac->CreateItem(0, &sheet);
            frac->box(0)->GetFirst()->InsertString(u"12", 2, 0, -1);
            frac->box(1)->GetFirst()->InsertString(u"3", 1, 0, -1);
            line.AppendChrObj(frac);
            fractions.push_back(frac);
        }
        LayOut();
    }

    // What the line's layout does with its templates: each one an edit marked is laid out, and
    // every one counts for the line's width.
    int LayOut()
    {
        int width = 0;
        for (esTmplFrac* frac : fractions)
        {
            if (frac->IsModified()) frac->RecalcLayout(nullptr, &sheet, 0, 1.0f);
            width += frac->Width();
        }
        line.EraseModifyFlags(0);
        return width;
    }

    layouttest::TestFontMetrics metrics;
    esStyleSheet sheet{nullptr};
    esEQLine line;
    // Owned by the line.
    std::vector<esTmplFrac*> fractions;
};

void FullLayout(benchmark::State& state)
{
    Bench b(state.range(0) != 0);
    for (auto _ : state)
    {
        for (esTmplFrac* frac : b.fractions) frac->SetModifiedFlagsDown();
        benchmark::DoNotOptimize(b.LayOut());
    }
    state.SetItemsProcessed(state.iterations() * kFractions);
}
BENCHMARK(FullLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RelayoutAfterOneEdit(benchmark::State& state)
{
    Bench b(state.range(0) != 0);
    esTextLine* numerator = b.fractions[kFractions / 2]->box(0)->GetFirst();
    const WCHAR digit = u'4';
    int n = 0;
    for (auto _ : state)
    {
        // Type and take back in turn, so the numerator stays the same length.
        if (n++ % 2)
            numerator->DeleteChar(1);
        else
            numerator->InsertString(&digit, 1, 0, 1);
        if (!b.fractions[kFractions / 2]->IsModified())
        {
            state.SkipWithError("an edit in a box did not mark its fraction");
            break;
        }
        benchmark::DoNotOptimize(b.LayOut());
    }
}
BENCHMARK(RelayoutAfterOneEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
