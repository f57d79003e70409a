// Single-character edits of a long text: 100,000 inserts and deletes in turn, at random places
// and at one place in the middle, of texts of 100,000 and 1,000,000 characters, beside
// std::u16string insert/erase at the same places in the same run. The character store is
// measured as text is while typed or loaded (no relation words yet) and after a layout pass
// has given it relation words, which it then moves along with codes and font words.
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "document/text/estext.h"

namespace
{
const int kEdits = 100000;

// Insert and delete places in turn: random ones from a fixed seed, or the middle every time.
// Inserts see length characters and deletes length + 1, so both draw from [0, length].
std::vector<int> Places(int length, bool random)
{
    std::vector<int> places(kEdits);
    std::mt19937 rng(20261214);
    for (int& p : places) p = random ? (int)(rng() % (unsigned)(length + 1)) : length / 2;
    return places;
}

// A text with the layout pass's relation words.
class LaidOutText : public esText
{
public:
    void GiveRelations() { MakeRelations(); }
};

void TextEdits(benchmark::State& state, bool random, bool relations)
{
    const int length = (int)state.range(0);
    const std::vector<int> places = Places(length, random);
    const std::u16string start((size_t)length, u'x');
    // Building and releasing the texts is not timed, for either side.
    std::unique_ptr<LaidOutText> text;
    for (auto _ : state)
    {
        state.PauseTiming();
        text.reset(new LaidOutText);
        text->Append(start.data(), length, 1);
        if (relations) text->GiveRelations();
        state.ResumeTiming();
        const WCHAR c = u'y';
        for (int i = 0; i < kEdits; i += 2)
        {
            text->InsertString(&c, 1, 2, places[(size_t)i]);
            text->DeleteForRange(places[(size_t)i + 1], places[(size_t)i + 1] + 1, 1);
        }
        benchmark::DoNotOptimize(text->GetAt(length / 2));
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

void StringEdits(benchmark::State& state, bool random)
{
    const int length = (int)state.range(0);
    const std::vector<int> places = Places(length, random);
    std::unique_ptr<std::u16string> text;
    for (auto _ : state)
    {
        state.PauseTiming();
        text.reset(new std::u16string((size_t)length, u'x'));
        state.ResumeTiming();
        for (int i = 0; i < kEdits; i += 2)
        {
            text->insert(text->begin() + places[(size_t)i], u'y');
            text->erase((size_t)places[(size_t)i + 1], 1);
        }
        benchmark::DoNotOptimize((*text)[(size_t)length / 2]);
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

void BM_TextMiddle(benchmark::State& s) { TextEdits(s, false, false); }
void BM_TextMiddleLaidOut(benchmark::State& s) { TextEdits(s, false, true); }
void BM_StringMiddle(benchmark::State& s) { StringEdits(s, false); }
void BM_TextRandom(benchmark::State& s) { TextEdits(s, true, false); }
void BM_TextRandomLaidOut(benchmark::State& s) { TextEdits(s, true, true); }
void BM_StringRandom(benchmark::State& s) { StringEdits(s, true); }
} // namespace

BENCHMARK(BM_TextMiddle)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextMiddleLaidOut)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringMiddle)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TextRandomLaidOut)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StringRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
