// Writing and reading back 1 million mixed scalars and 100 000 strings through zArchive over a
// memory block, beside memcpy of the same byte count.
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"

namespace
{
const int kScalars = 1000000;
// WriteAll takes one string per ten scalars, so this must be at least kScalars / 10: 1,000,000 /
// 10 = 100,000, which uses the list up exactly.
const int kStrings = 100000;

// The text depends on the index alone, so the list StoredBytes makes for itself matches the
// benchmark's. String 30 has 4 + 30 % 29 = 5 units starting at letter 30 % 26 = 4: "efghi".
std::vector<zwstr> MakeStrings()
{
    std::vector<zwstr> strings;
    strings.reserve(kStrings);
    for (int i = 0; i < kStrings; i++)
    {
        int n = 4 + i % 29; // 4 to 32 code units, as names and short texts are
        zwstr s;
        WCHAR* p = s.GetBuffer((unsigned)n);
        for (int k = 0; k < n; k++)
            p[k] = (WCHAR)(u'a' + (i + k) % 26);
        // The loop above writes no terminator, so the length is passed explicitly.
        s.ReleaseBuffer(n);
        strings.push_back(s);
    }
    return strings;
}

// One value of each of four widths in turn; a string after every ten scalars.
void WriteAll(zArchive& ar, const std::vector<zwstr>& strings)
{
    for (int i = 0, s = 0; i < kScalars; i++)
    {
        switch (i & 3)
        {
        case 0:
            // The cast picks the stored width and cuts the value to it: i = 300 lands here and is
            // stored as its low byte, 44.
            ar << (BYTE)i;
            break;
        case 1:
            ar << (WORD)i;
            break;
        case 2:
            ar << (DWORD)i;
            break;
        default:
            ar << (double)i;
            break;
        }
        if (i % 10 == 9) ar << strings[s++];
    }
}

// Must mirror WriteAll step for step: the same width for each i & 3 and a string after each tenth
// scalar. The sum gives the caller a result that depends on each read.
INT64 ReadAll(zArchive& ar, zwstr& text)
{
    INT64 sum = 0;
    for (int i = 0; i < kScalars; i++)
    {
        switch (i & 3)
        {
        case 0:
            sum += ar.ReadByte();
            break;
        case 1:
            sum += ar.ReadWord();
            break;
        case 2:
            sum += ar.ReadDWord();
            break;
        default:
        {
            double d;
            ar >> d;
            sum += (INT64)d;
            break;
        }
        }
        if (i % 10 == 9)
        {
            ar >> text;
            sum += text.GetLength();
        }
    }
    return sum;
}

size_t StoredBytes()
{
    // The first call writes everything once to learn the size; later calls return the kept number.
    // Both benchmarks call it outside their timed loops.
    static size_t bytes = []
    {
        std::vector<zwstr> strings = MakeStrings();
        zMemory mem;
        zArchive ar(&mem, 0, 1);
        WriteAll(ar, strings);
        return (size_t)mem.GetLength();
    }();
    return bytes;
}

void BM_ArchiveWriteRead(benchmark::State& state)
{
    std::vector<zwstr> strings = MakeStrings();
    zwstr text;
    for (auto _ : state)
    {
        zMemory mem;
        {
            // The inner block destroys the writing archive before the reading one is opened on the
            // same memory.
            zArchive out(&mem, 0, 1);
            WriteAll(out, strings);
        }
        zArchive in(&mem, 1, 1);
        benchmark::DoNotOptimize(ReadAll(in, text));
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)StoredBytes() * 2);
    state.counters["stored_bytes"] = (double)StoredBytes();
}
BENCHMARK(BM_ArchiveWriteRead)->Unit(benchmark::kMillisecond);

// The same byte count copied into a fresh block and back out again.
void BM_MemcpySameBytes(benchmark::State& state)
{
    size_t n = StoredBytes();
    std::vector<char> source(n, 1), back(n);
    for (auto _ : state)
    {
        // Allocated inside the loop because the archive benchmark also starts each iteration with
        // a new zMemory.
        char* block = (char*)malloc(n);
        memcpy(block, source.data(), n);
        benchmark::ClobberMemory();
        memcpy(back.data(), block, n);
        benchmark::DoNotOptimize(back.data());
        free(block);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)n * 2);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
} // namespace
