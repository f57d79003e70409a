// Reading a 1 MB formula of one-letter names ("axax...", each letter a name of its own) beside a
// 1 MB formula of long names ("alpha*gamma*..."), in the same run (target: within 4x).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_ratio.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"

namespace
{
constexpr size_t kChars = 1 << 20;

// Both formulas are read against this one set of names. Since a is also the start of alpha, the
// reader must tell the short name from the long one. The values do not matter, as nothing is
// evaluated.
esParams MakeParams()
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.RegisterParam(zwstr(u"a"), 1.0);
    params.RegisterParam(zwstr(u"alpha"), 1.0);
    params.RegisterParam(zwstr(u"gamma"), 1.0);
    return params;
}

// Repeats the piece while a whole copy fits. "ax" fills 1,048,576 characters exactly; the 12
// characters of "alpha*gamma*" fit 87,381 times, giving 1,048,572.
std::u16string Repeated(const std::u16string& piece)
{
    std::u16string s;
    while (s.size() + piece.size() <= kChars)
        s += piece;
    while (!s.empty() && (s.back() == u'*')) s.pop_back();
    return s;
}

void Read(benchmark::State& state, const std::u16string& text)
{
    esParams params = MakeParams();
    for (auto _ : state)
    {
        // A new expression each time, so its construction and destruction are timed together with
        // the reading.
        esExpress e;
        if (!e.Read(text.c_str(), &params, esExpress::EndOfText))
        {
            state.SkipWithError("the formula does not read");
            return;
        }
        benchmark::DoNotOptimize(e.head);
    }
}

void BM_ReadOneLetterNames(benchmark::State& state)
{
    static const std::u16string text = Repeated(u"ax");
    Read(state, text);
}

void BM_ReadLongNames(benchmark::State& state)
{
    static const std::u16string text = Repeated(u"alpha*gamma*");
    Read(state, text);
}
} // namespace

BENCHMARK(BM_ReadOneLetterNames)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ReadLongNames)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    // At equal length the first text holds 1,048,576 names and the second 174,762, about six times
    // fewer, yet the limit on the times is 4.
    return bench_ratio::RunAndCompare(argc, argv, "BM_ReadOneLetterNames", "BM_ReadLongNames", 4.0,
                                      "1 MB of one-letter names against 1 MB of long names");
}
