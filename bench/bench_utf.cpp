// UTF-8 -> UTF-16 -> UTF-8 through the base library's conversions, beside a memcpy of the same
// 10 MB of mixed ASCII and CJK text.
#include "base/zencoder.h"
#include "base/ztstr.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr size_t kTextBytes = 10 * 1024 * 1024;

// Sentences of English and Chinese, as a mixed document holds them.
const std::string& MixedText()
{
    // Built on the first call and kept, so the benchmarks share one text. Each takes it before its
    // timed loop.
    static const std::string text = []
    {
        const char* pieces[] = {
            "The quick brown fox jumps over the lazy dog. ",
            "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\xA1\xA3\xE7\xBC\x96\xE8\xBE\x91\xE5\x99\xA8\xE3\x80"
            "\x82",
            "Section 12.3, page 45: ",
            "\xE6\x95\xB0\xE5\xAD\xA6\xE5\x85\xAC\xE5\xBC\x8F\xEF\xBC\x8C\xE5\x87\xA0\xE4\xBD\x95\xE5\x9B\xBE"
            "\xE5"
            "\xBD\xA2\xE3\x80\x82",
            "x = 3.14159; ",
            "\xE7\xAC\xAC\xE4\xB8\x80\xE7\xAB\xA0 ",
        };
        std::string s;
        s.reserve(kTextBytes + 64);
        size_t i = 0;
        // Whole pieces only, so no multi-byte character is cut at the end. The longest piece has
        // 45 bytes, so the text ends at most 44 bytes past kTextBytes, within the 64 reserved.
        while (s.size() < kTextBytes)
            s += pieces[i++ % (sizeof(pieces) / sizeof(pieces[0]))];
        return s;
    }();
    return text;
}

void BM_Memcpy(benchmark::State& state)
{
    const std::string& text = MixedText();
    std::vector<char> dst(text.size());
    for (auto _ : state)
    {
        memcpy(dst.data(), text.data(), text.size());
        benchmark::DoNotOptimize(dst.data());
        // Makes the compiler treat the copied bytes as read, so the memcpy is not dropped.
        benchmark::ClobberMemory();
    }
    // 64-bit arithmetic, because 10 MB times 205 iterations already passes the range of a signed
    // 32-bit int.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Utf8RoundTrip(benchmark::State& state)
{
    const std::string& text = MixedText();
    for (auto _ : state)
    {
        // Only a pointer is passed, and the pieces hold no zero byte that could end the text
        // early. Both results are new strings on each pass, so their allocation is measured too.
        std::u16string wide = zEncoder::Utf8ToUnicode(text.c_str());
        std::string back = zEncoder::UnicodeToUtf8(wide.c_str());
        benchmark::DoNotOptimize(back.data());
        // A check of the length alone, cheap enough to sit in the timed loop.
        if (back.size() != text.size()) state.SkipWithError("round trip changed the text");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Utf8RoundTrip)->Unit(benchmark::kMillisecond);

// The same round trip into buffers the caller owns, as the memcpy writes into one.
void BM_Utf8RoundTripIntoBuffers(benchmark::State& state)
{
    const std::string& text = MixedText();
    LONG bytes = LONG(text.size());
    // Measured once, outside the loop, to size the buffer: ASCII takes one unit per byte, while a
    // three-byte character takes one unit for three, so units is well below bytes.
    LONG units = utf8_to_wchar_len(text.data(), bytes, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(units));
    std::vector<char> back(text.size());
    for (auto _ : state)
    {
        LONG w = utf8_to_wchar(text.data(), bytes, wide.data(), units, 0);
        // Takes w, the count the first conversion returned, so the second reads just what was
        // written in this pass.
        LONG b = wchar_to_utf8(wide.data(), w, back.data(), bytes, 0);
        benchmark::DoNotOptimize(back.data());
        if (b != bytes) state.SkipWithError("round trip changed the text");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Utf8RoundTripIntoBuffers)->Unit(benchmark::kMillisecond);

// Each conversion alone into a buffer the caller owns: the kernels without the allocations.
void BM_Utf8ToUtf16IntoBuffer(benchmark::State& state)
{
    const std::string& text = MixedText();
    LONG bytes = LONG(text.size());
    LONG units = utf8_to_wchar_len(text.data(), bytes, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(units));
    for (auto _ : state)
    {
        LONG w = utf8_to_wchar(text.data(), bytes, wide.data(), units, 0);
        benchmark::DoNotOptimize(wide.data());
        // The conversion has to produce the count that the length function foretold.
        if (w != units) state.SkipWithError("conversion changed the text");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Utf8ToUtf16IntoBuffer)->Unit(benchmark::kMillisecond);

void BM_Utf16ToUtf8IntoBuffer(benchmark::State& state)
{
    const std::string& text = MixedText();
    LONG bytes = LONG(text.size());
    LONG units = utf8_to_wchar_len(text.data(), bytes, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(units));
    // Fills the UTF-16 input once before timing, so that the loop measures the way back alone.
    utf8_to_wchar(text.data(), bytes, wide.data(), units, 0);
    std::vector<char> back(text.size());
    for (auto _ : state)
    {
        LONG b = wchar_to_utf8(wide.data(), units, back.data(), bytes, 0);
        benchmark::DoNotOptimize(back.data());
        if (b != bytes) state.SkipWithError("conversion changed the text");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Utf16ToUtf8IntoBuffer)->Unit(benchmark::kMillisecond);

// Against the IntoBuffer form above, the difference shows what making the result string costs.
void BM_Utf8ToUtf16(benchmark::State& state)
{
    const std::string& text = MixedText();
    for (auto _ : state)
    {
        std::u16string wide = zEncoder::Utf8ToUnicode(text.c_str());
        benchmark::DoNotOptimize(wide.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Utf8ToUtf16)->Unit(benchmark::kMillisecond);

void BM_Utf16ToUtf8(benchmark::State& state)
{
    const std::string& text = MixedText();
    std::u16string wide = zEncoder::Utf8ToUnicode(text.c_str());
    for (auto _ : state)
    {
        std::string back = zEncoder::UnicodeToUtf8(wide.c_str());
        benchmark::DoNotOptimize(back.data());
    }
    // Counts UTF-8 bytes although the input is UTF-16, so the throughput can be set beside that of
    // the other benchmarks.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Utf16ToUtf8)->Unit(benchmark::kMillisecond);

} // namespace
