// Stream compression of the PDF writer: pdfFlateDecode::Encode beside zlib's compress2 at level 6
// on the same files in the same run. Each pair prints MB/s (bytes_per_second) and the compressed
// size; the writer's row adds size_ratio, its size over zlib's. Targets: size_ratio within 1.02,
// time within 2x of zlib's.
#include <benchmark/benchmark.h>

#include "graphics/pdf/render/pdfflatedecode.h"
#include "graphics/pdf/render/tests/deflate_corpus.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const std::vector<deflate_corpus::Item>& Corpus()
{
    static const std::vector<deflate_corpus::Item> corpus = []
    {
        std::vector<std::string> missing;
        std::vector<deflate_corpus::Item> items = deflate_corpus::Build(&missing);
        for (const std::string& path : missing)
            std::fprintf(stderr, "not installed, left out: %s\n", path.c_str());
        return items;
    }();
    return corpus;
}

size_t ZlibSize(const std::vector<uint8_t>& data)
{
    std::vector<Bytef> out(compressBound((uLong)data.size()));
    uLongf n = (uLongf)out.size();
    compress2(out.data(), &n, data.data(), (uLong)data.size(), 6);
    return n;
}

void Writer(benchmark::State& state, const deflate_corpus::Item* item)
{
    size_t size = 0;
    for (auto _ : state)
    {
        eg_pdf::pdfFlateDecode filter;
        size = (size_t)filter.Encode(item->bytes.data(), (int)item->bytes.size());
        benchmark::DoNotOptimize(filter.GetMemory().GetData());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)item->bytes.size());
    state.counters["size"] = (double)size;
    state.counters["size_ratio"] = (double)size / (double)ZlibSize(item->bytes);
}

void Zlib(benchmark::State& state, const deflate_corpus::Item* item)
{
    std::vector<Bytef> out(compressBound((uLong)item->bytes.size()));
    uLongf n = 0;
    for (auto _ : state)
    {
        n = (uLongf)out.size();
        compress2(out.data(), &n, item->bytes.data(), (uLong)item->bytes.size(), 6);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)item->bytes.size());
    state.counters["size"] = (double)n;
}

const int kRegistered = []
{
    for (const deflate_corpus::Item& item : Corpus())
    {
        benchmark::RegisterBenchmark(("pdfFlateDecode/" + item.name).c_str(), Writer, &item)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("zlib_compress2/" + item.name).c_str(), Zlib, &item)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();
} // namespace
