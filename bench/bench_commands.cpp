// Command look-ups, the road every update-UI pass and every command takes: 10,000,000
// xBtnInfoList::Find calls over 3,000 registered commands, beside a std::unordered_map<WORD,
// void*> looking up the same keys in the same order in the same run. The target: within 2x of
// the unordered map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <unordered_map>
#include <vector>
#include "ui/frame/xbtninfo.h"

namespace
{
const int kCommands = 3000;
const int kLookups = 10000000;

// The program's ids: runs of consecutive commands from a few bases, as its command table has.
std::vector<WORD> CommandIds()
{
    std::vector<WORD> ids;
    for (int i = 0; i < kCommands; ++i)
        ids.push_back((WORD)(32768 + (i / 500) * 1000 + i % 500));
    return ids;
}

// The keys asked for, in a fixed shuffled order; one in ten is not registered.
const std::vector<WORD>& Keys()
{
    static const std::vector<WORD> keys = []
    {
        std::vector<WORD> ids = CommandIds();
        std::mt19937 random(7);
        std::vector<WORD> out;
        for (int i = 0; i < 4096; ++i)
            out.push_back(i % 10 == 9 ? (WORD)(100 + i) : ids[random() % ids.size()]);
        return out;
    }();
    return keys;
}

void Registry(benchmark::State& state)
{
    xBtnInfoList::CleanUp();
    for (WORD id : CommandIds())
        xBtnInfoList::AddInfo(new xBtnInfo(id, id));
    const std::vector<WORD>& keys = Keys();
    for (auto _ : state)
    {
        UINT_PTR sum = 0;
        for (int i = 0; i < kLookups; ++i)
            sum += reinterpret_cast<UINT_PTR>(xBtnInfoList::Find(keys[i & 4095]));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    xBtnInfoList::CleanUp();
}

void UnorderedMap(benchmark::State& state)
{
    std::unordered_map<WORD, void*> map;
    std::vector<xBtnInfo> infos(kCommands);
    int n = 0;
    for (WORD id : CommandIds())
        map[id] = &infos[n++];
    const std::vector<WORD>& keys = Keys();
    for (auto _ : state)
    {
        UINT_PTR sum = 0;
        for (int i = 0; i < kLookups; ++i)
        {
            auto it = map.find(keys[i & 4095]);
            sum += reinterpret_cast<UINT_PTR>(it == map.end() ? nullptr : it->second);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
} // namespace

BENCHMARK(Registry)->Unit(benchmark::kMillisecond);
BENCHMARK(UnorderedMap)->Unit(benchmark::kMillisecond);
