// Importing a .docx: the GPL-3 text base-files ships, made into a package of about 20 pages by
// pandoc, read into a fresh document, beside python3-docx's Document() with a walk of its styles
// and paragraphs timed inside the interpreter (its start excluded) in the same run. The import's
// row carries python_ratio, its time over python3-docx's: target at most 1.0. pandoc -t plain
// of the same file (with its process start) is printed beside for scale. ReadDocxBody reads a long
// generated body against pandoc -f docx -t native of the same file: pandoc_ratio at most 0.5.
#include <benchmark/benchmark.h>
#include "base/zencoder.h"
#include "base/zzip.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "testsupport/testsupport.h"
#include "bench_shared.h"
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

// A package to be made in a folder of its own; error says what failed.
struct MadePackage
{
    testsupport::TempDir folder;
    std::string file;
    std::string error;
    long long bytes = 0;

    MadePackage(const char* prefix, const char* name) : folder(prefix), file(folder.Native(name)) {}

    // Whether the maker left a file that is not empty; error is what failed otherwise.
    bool Made(const char* failure)
    {
        struct stat st;
        if (stat(file.c_str(), &st) != 0 || st.st_size == 0)
        {
            error = failure;
            return false;
        }
        bytes = (long long)st.st_size;
        return true;
    }
};

// One whole reading of the package into a fresh document: what the reader returned, and the
// seconds it took added to total.
int TimedRead(const std::u16string& path, double& total)
{
    const auto start = std::chrono::steady_clock::now();
    zipArchive zip(path.c_str());
    zip.Open();
    esDocument doc(nullptr);
    const int read = esOxmlReader(doc).ReadDocument(&zip);
    zip.Discard();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return read;
}

struct Corpus : MadePackage
{
    double pythonSeconds = 0;

    Corpus() : MadePackage("benchdocx", "gpl-3.docx")
    {
        std::system(("pandoc -f markdown -t docx -o " + file + " /usr/share/common-licenses/GPL-3 2>/dev/null").c_str());
        if (!Made("pandoc makes the package")) return;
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

void ReadDocx(benchmark::State& state)
{
    Corpus& corpus = SharedData<Corpus>();
    if (!DataReady(state, corpus)) return;
    const std::u16string path = zEncoder::Utf8ToUnicode(corpus.file.c_str());
    double total = 0;
    for (auto _ : state) benchmark::DoNotOptimize(TimedRead(path, total));
    if (state.iterations() > 0)
        state.counters["python_ratio"] = total / (double)state.iterations() / corpus.pythonSeconds;
}
BENCHMARK(ReadDocx)->Unit(benchmark::kMillisecond);

// A long body: 200 pages, each a heading and 49 paragraphs of three runs (the last one ending on a
// page break), with 300 tables of 4 x 3 cells, every third one with a horizontal and a vertical
// merge. 10,000 paragraphs in all.
const char* const kMakeLongBody = R"(import sys
import docx
from docx.enum.text import WD_BREAK
d = docx.Document()
tables = 0
for page in range(200):
    d.add_heading('Chapter %d' % (page + 1), 1)
    for i in range(49):
        p = d.add_paragraph('Paragraph %d of page %d: ' % (i + 1, page + 1))
        p.add_run('some bold words').bold = True
        p.add_run(', then plain text that goes on for a while, so that it fills more than one line.')
        if i == 48:
            p.add_run().add_break(WD_BREAK.PAGE)
        if i in (10, 30) and tables < 300 and (i == 10 or page % 2 == 0):
            t = d.add_table(rows=4, cols=3)
            t.style = 'Table Grid'
            for r, row in enumerate(t.rows):
                for c, cell in enumerate(row.cells):
                    cell.text = 'Table %d row %d cell %d' % (tables + 1, r + 1, c + 1)
            if tables % 3 == 0:
                t.cell(0, 0).merge(t.cell(0, 1))
                t.cell(1, 2).merge(t.cell(3, 2))
            tables += 1
d.save(sys.argv[1])
)";

struct LongBody : MadePackage
{
    double pandocSeconds = 0;

    LongBody() : MadePackage("benchdocxbody", "long-body.docx")
    {
        const std::string script = folder.Native("make.py");
        std::ofstream(script) << kMakeLongBody;
        std::system((std::string(kPython) + " " + script + " " + file + " 2>/dev/null").c_str());
        if (!Made("python3-docx makes the long file")) return;
        // The better of two whole readings by pandoc, its process start included.
        const std::string command = "pandoc -f docx -t native " + file + " >/dev/null 2>&1";
        for (int round = 0; round < 2; round++)
        {
            const auto start = std::chrono::steady_clock::now();
            if (std::system(command.c_str()) != 0)
            {
                error = "pandoc reads the long file";
                return;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (round == 0 || seconds < pandocSeconds) pandocSeconds = seconds;
        }
        std::printf("long body (%lld bytes): pandoc -f docx -t native %.1f ms\n", bytes,
                    pandocSeconds * 1e3);
    }
};

void ReadDocxBody(benchmark::State& state)
{
    static LongBody body;
    if (!DataReady(state, body)) return;
    const std::u16string path = zEncoder::Utf8ToUnicode(body.file.c_str());
    double total = 0;
    for (auto _ : state)
    {
        if (!TimedRead(path, total))
        {
            state.SkipWithError("the long file does not read");
            return;
        }
    }
    if (state.iterations() > 0)
        state.counters["pandoc_ratio"] = total / (double)state.iterations() / body.pandocSeconds;
}
BENCHMARK(ReadDocxBody)->Unit(benchmark::kMillisecond);
} // namespace
