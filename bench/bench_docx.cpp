// Importing a .docx: the GPL-3 text base-files ships, made into a package of about 20 pages by
// pandoc, read into a fresh document, beside python3-docx's Document() with a walk of its styles
// and paragraphs timed inside the interpreter (its start excluded) in the same run. The import's
// row carries python_ratio, its time over python3-docx's: target at most 1.0. pandoc -t plain
// of the same file (with its process start) is printed beside for scale.
#include <benchmark/benchmark.h>
#include "base/zencoder.h"
#include "base/zzip.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "testsupport/testsupport.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace
{
const char* const kPython = "/usr/bin/python3";

const char* const kPythonTimer = R"(import sys, time
import docx
path, rounds = sys.argv[1], int(sys.argv[2])
start = time.perf_counter()
for _ in range(rounds):
    d = docx.Document(path)
    n = sum(1 for s in d.styles) + sum(len(p.text) for p in d.paragraphs)
print((time.perf_counter() - start) / rounds)
)";

std::string Capture(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r"))
    {
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

struct Corpus
{
    testsupport::TempDir folder{"benchdocx"};
    std::string file;
    double pythonSeconds = 0;
    std::string error;

    Corpus()
    {
        file = folder.Native("gpl-3.docx");
        std::system(("pandoc -f markdown -t docx -o " + file + " /usr/share/common-licenses/GPL-3 2>/dev/null").c_str());
        struct stat st;
        if (stat(file.c_str(), &st) != 0 || st.st_size == 0)
        {
            error = "pandoc makes the package";
            return;
        }
        const std::string script = folder.Native("timer.py");
        std::ofstream(script) << kPythonTimer;
        pythonSeconds = std::atof(Capture(std::string(kPython) + " " + script + " " + file + " 20 2>/dev/null").c_str());
        if (pythonSeconds <= 0) error = "python3-docx times the same file";

        const auto start = std::chrono::steady_clock::now();
        std::system(("pandoc -t plain " + file + " >/dev/null 2>&1").c_str());
        const double pandoc = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("python3-docx Document() and walk: %.3f ms; pandoc -t plain (process included): %.3f ms\n",
                    pythonSeconds * 1e3, pandoc * 1e3);
    }
};

Corpus& TheCorpus()
{
    static Corpus corpus;
    return corpus;
}

void ReadDocx(benchmark::State& state)
{
    Corpus& corpus = TheCorpus();
    if (!corpus.error.empty())
    {
        state.SkipWithError(corpus.error.c_str());
        return;
    }
    const std::u16string path = zEncoder::Utf8ToUnicode(corpus.file.c_str());
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        zipArchive zip(path.c_str());
        zip.Open();
        esDocument doc(nullptr);
        benchmark::DoNotOptimize(esOxmlReader(doc).ReadDocument(&zip));
        zip.Discard();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (state.iterations() > 0)
        state.counters["python_ratio"] = total / (double)state.iterations() / corpus.pythonSeconds;
}
BENCHMARK(ReadDocx)->Unit(benchmark::kMillisecond);
} // namespace
