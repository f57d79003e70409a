// Composing a paragraph into rows: a full layout of a long mixed Latin and CJK paragraph, and
// the quick relayout typing runs after a one-character insert, both on the program's real fonts
// (measured through the GDI stand-in) and on the fixed-advance test font.
#include <benchmark/benchmark.h>
#include <string>
#include "document/layout/tests/layout_linecolumn.h"
#include "document/layout/tests/layout_testfont.h"
#include "document/para/espara.h"

namespace
{
std::u16string LongText()
{
    std::u16string text;
    while (text.size() < 2000) text += u"Layout breaks lines \u6392\u7248\u628A\u6BB5\u843D\u5206\u6210\u884C\u3002 at spaces\t";
    return text;
}

struct Bench
{
    explicit Bench(bool testFont)
    {
        if (testFont) sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0();
        const std::u16string text = LongText();
        para.InsertString(text.data(), (int)text.size(), 0, -1);
    }
    layouttest::TestFontMetrics metrics;
    esStyleSheet sheet{nullptr};
    esPara para;
    layouttest::LineColumn column{40000};
};

void FullLayout(benchmark::State& state)
{
    Bench b(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(b.column.Layout(b.para, &b.sheet));
    state.SetItemsProcessed(state.iterations() * b.para.length());
}
BENCHMARK(FullLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void QuickRelayoutAfterTyping(benchmark::State& state)
{
    Bench b(state.range(0) != 0);
    b.column.Layout(b.para, &b.sheet);
    const WCHAR a = u'a';
    int n = 0;
    for (auto _ : state)
    {
        // Insert and delete in turn, so the text stays the same length.
        const int at = 1000;
        if (n++ % 2)
            b.para.DeleteForRange(at, at + 1, 1);
        else
            b.para.InsertString(&a, 1, 0, at);
        b.para.set_modify_flag();
        if (!b.para.QuickRelayout(at, 0, nullptr, &b.sheet)) b.column.Layout(b.para, &b.sheet);
    }
}
BENCHMARK(QuickRelayoutAfterTyping)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
