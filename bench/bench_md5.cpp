// Picture digests: egMd5 over 64 MB beside OpenSSL's MD5 in the same run (target: within 1.5x).
#include <benchmark/benchmark.h>

#include "graphics/render/egmd5.h"

#include <openssl/evp.h>

#include <cstdint>
#include <vector>

namespace
{
// 64u << 20 is 67,108,864 bytes, which still fits the int length that BM_EgMd5 casts it to.
constexpr size_t kBytes = 64u << 20;

// Built on the first call and then shared, so both benchmarks hash the same bytes; each calls it
// before its loop, which keeps the filling out of the timing.
const std::vector<unsigned char>& Data()
{
    static const std::vector<unsigned char> data = []
    {
        std::vector<unsigned char> v(kBytes);
        // The xorshift state must start nonzero, since zero would stay zero through every shift
        // and xor. The fixed seed repeats the same bytes in each run.
        uint32_t x = 2463534242u;
        for (auto& b : v)
        {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = static_cast<unsigned char>(x);
        }
        return v;
    }();
    return data;
}

void BM_EgMd5(benchmark::State& state)
{
    const auto& data = Data();
    for (auto _ : state)
    {
        eg_gi::egMd5 md5(data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(md5.GetCode());
    }
    // Widened before multiplying: 32 iterations already make 2^31 bytes, one past the int32_t
    // maximum.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

void BM_OpenSslMd5(benchmark::State& state)
{
    const auto& data = Data();
    for (auto _ : state)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
} // namespace

BENCHMARK(BM_EgMd5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslMd5)->Unit(benchmark::kMillisecond);
