// Break relations and character positions of 100,000 mixed Latin and CJK characters (the relation
// pass, then the position pass, as layout runs them after an edit of the whole text), beside
// ICU's line break iterator walking every boundary of the same text, in the same run.
#include <benchmark/benchmark.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <memory>
#include <string>
#include "bench_mixedtext.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"

namespace
{
const int kChars = 100000;

std::u16string MixedText()
{
    std::u16string text;
    for (int i = 0; (int)text.size() < kChars; i++) text += benchtext::MixedParagraph(i);
    text.resize(kChars);
    return text;
}

// A line of the whole text with its position records, as a layout owner gives it.
class BenchLine : public esTextLine
{
public:
    explicit BenchLine(const std::u16string& text)
    {
        Append(text.data(), (int)text.size(), 0);
        CloseGap();
        m_pPos = new tag_ZABC[(size_t)m_nLength + 1]();
    }
};

void BM_RelationsAndPositions(benchmark::State& state)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    BenchLine line(MixedText());
    eg_gui::GDC dc;
    dc.CreateCompatibleDC(nullptr);
    // One untimed pass measures every code once, as a session's first layout does.
    line.ResetChrRelation(&sheet);
    line.ResetChrPosition(&dc, 0, 0, 1.0f, 0, &sheet, nullptr);
    for (auto _ : state)
    {
        line.InvalidateRelations();
        benchmark::DoNotOptimize(line.ResetChrRelation(&sheet));
        line.ResetChrPosition(&dc, 0, 0, 1.0f, 0, &sheet, nullptr);
        benchmark::DoNotOptimize(line.GetRelation(kChars / 2));
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}
BENCHMARK(BM_RelationsAndPositions)->Unit(benchmark::kMillisecond);

void BM_IcuLineBreak(benchmark::State& state)
{
    const std::u16string text = MixedText();
    const icu::UnicodeString ustr(false, text.data(), (int32_t)text.size());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale("zh"), status));
    if (U_FAILURE(status) || !it)
    {
        state.SkipWithError("no ICU line break iterator");
        return;
    }
    for (auto _ : state)
    {
        it->setText(ustr);
        int32_t count = 0;
        for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next()) count++;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}
BENCHMARK(BM_IcuLineBreak)->Unit(benchmark::kMillisecond);
} // namespace
