// Reading elements with many attributes: the duplicate check must keep the read linear in the
// number of attributes.
#include <benchmark/benchmark.h>
#include "base/zxml.h"
#include <string>

namespace
{
std::u16string ManyAttributes(int count)
{
    std::u16string s = u"<a";
    for (int i = 0; i < count; ++i)
    {
        std::string attribute = " n" + std::to_string(i) + "='v'";
        s.append(attribute.begin(), attribute.end());
    }
    return s + u"/>";
}

void ReadManyAttributes(benchmark::State& state)
{
    std::u16string text = ManyAttributes((int)state.range(0));
    for (auto _ : state)
    {
        zXmlDocument doc;
        benchmark::DoNotOptimize(doc.Load(text.c_str()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadManyAttributes)->Arg(1000)->Arg(10000)->Arg(40000)->Complexity()->Unit(benchmark::kMillisecond);
} // namespace
