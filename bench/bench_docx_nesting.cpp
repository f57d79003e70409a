// Importing a .docx whose 64 MB document part nests runs 500 deep, beside the same reader over a
// flat part of the same size (runs one after another), in the same run (target: within 2x).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/zzip.h"
#include "bench_ratio.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "testsupport/testsupport.h"

namespace
{
// The part's length in UTF-16 units, by default 63 << 20 = 66,060,288. When the variable is unset,
// has no leading number or is not above zero, the default stands.
size_t PartBytes()
{
    // A smaller size for a quick look: BENCH_DOCX_MB.
    const char* mb = std::getenv("BENCH_DOCX_MB");
    return (size_t)(mb && std::atoi(mb) > 0 ? std::atoi(mb) : 63) << 20;
}

const char16_t kHead[] = u"<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                         u"<w:body><w:p>";
const char16_t kTail[] = u"</w:p></w:body></w:document>";

std::u16string Part(bool nested)
{
    // Both kinds of block hold 500 runs in 5,500 characters (500 * (5 + 6) or 500 * 11), so the
    // two parts get equally many blocks and differ only in depth. A change to one block must keep
    // this balance.
    std::u16string block;
    if (nested)
    {
        for (int i = 0; i < 500; ++i) block += u"<w:r>";
        // Closing every run here brings the depth back to the paragraph before the next block, so
        // it does not grow with the part's size.
        for (int i = 0; i < 500; ++i) block += u"</w:r>";
    }
    else
        for (int i = 0; i < 500; ++i) block += u"<w:r></w:r>";
    std::u16string text = kHead;
    while (text.size() + block.size() < PartBytes()) text += block;
    // The loop stops below PartBytes, so the closing tags can take the text past it by less than
    // their 28 characters.
    text += kTail;
    return text;
}

// A null zip means that writing or opening failed. The folder is declared before the archive, so
// it is destroyed after it.
struct Package
{
    testsupport::TempDir dir{"benchnest"};
    std::unique_ptr<zipArchive> zip;
    explicit Package(bool nested)
    {
        const std::u16string path = dir.Path("part.docx");
        {
            zipArchive writer(path.c_str());
            const std::u16string text = Part(nested);
            if (writer.Create() != 1 || writer.AddTextFile(u"word/document.xml", text.c_str()) != 1 ||
                writer.Close() != 1)
                return;
        }
        zip = std::make_unique<zipArchive>(path.c_str());
        if (zip->Open() != 1) zip.reset();
    }
};

void Import(benchmark::State& state, bool nested)
{
    // The first call builds both packages, whichever benchmark makes it, before any timing; later
    // repetitions reuse the open archives.
    static Package packages[2] = {Package(false), Package(true)};
    Package& package = packages[nested ? 1 : 0];
    if (!package.zip)
    {
        state.SkipWithError("the package is not written");
        return;
    }
    int result = 0;
    for (auto _ : state)
    {
        // A fresh document each time keeps one import's content out of the next; making and
        // destroying it is part of the time.
        esDocument doc(nullptr);
        result = esOxmlReader(doc).ReadDocument(package.zip.get());
        benchmark::DoNotOptimize(result);
    }
    state.counters["result"] = result;
}

void BM_ImportNestedPart(benchmark::State& state)
{
    Import(state, true);
}

void BM_ImportFlatPart(benchmark::State& state)
{
    Import(state, false);
}
} // namespace

BENCHMARK(BM_ImportNestedPart)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);
BENCHMARK(BM_ImportFlatPart)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);

int main(int argc, char** argv)
{
    return bench_ratio::RunAndCompare(argc, argv, "BM_ImportNestedPart", "BM_ImportFlatPart", 2.0,
                                      "a 64 MB part nesting runs 500 deep against a flat part of the same size");
}
