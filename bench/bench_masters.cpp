// The master library: a folder of 100 ".mst" files listed by the scheme pane's LoadMasterFiles
// (the folder search, the checks, each file read whole and parsed, the entries ordered) beside
// the same sheets read straight from memory buffers by esStyleSheet::Serialize into one shared
// sheet, in the same run. The library should stay within 1.5 times the bare reads and load in
// under a second. A second figure reads the same sheets from the files themselves (open, read,
// parse), which is what the library cannot do without. Two more show the floor the system
// sets: the same files read with bare system calls (open, fstat, read, close) and parsed, and
// the folder listed with bare calls too (readdir and a stat of each name, as the library must to
// leave read-only files out) before each is read that way.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/panes/epwndscheme.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kFiles = 100;
// What a master file holds after its magic and version: the sheet's sections it stores.
constexpr DWORD kBenchMasterSections = 0xF10FFFF;
constexpr size_t kBenchMasterHeader = 16 + 4;

// A master of its own paper and margins (equal masters would fold into one), with a second
// format page and two colour schemes, saved as a file of the folder.
void SaveBenchMaster(const testsupport::TempDir& dir, int i)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    esMstPage* master = page->GetMstPage();
    const SIZE paper = i % 3 ? SIZE{84000, 118800} : SIZE{118800, 84000};
    const RECT margins{1000 + 10 * i, 2400, 1000 + 10 * i, 2400};
    master->InitAsPaperMaster(paper, &margins);
    esStyleSheet* sheet = doc.GetStyleSheet();
    master->AppendFmtPage(new esFmtPage(), sheet, nullptr);
    for (int s = 0; s < 2; s++)
    {
        DWORD colours[12];
        for (DWORD c = 0; c < 12; c++)
            colours[c] = 0xFF100000u * (DWORD)(s + 1) + c + (DWORD)i;
        master->AddColorScheme((WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(colours)));
    }
    master->Save(sheet, dir.Path("master-" + std::to_string(i) + ".mst").c_str());
}

struct BenchLibrary
{
    BenchLibrary()
    {
        for (int i = 0; i < kFiles; i++)
        {
            SaveBenchMaster(dir, i);
            files.push_back(dir.Read("master-" + std::to_string(i) + ".mst"));
        }
    }
    ui::Session session;
    testsupport::TempDir dir{"bench-masters"};
    std::vector<std::string> files;
};

// Made on first use and deleted by main while the window layer still stands.
BenchLibrary* g_library = nullptr;

BenchLibrary& Library()
{
    if (!g_library) g_library = new BenchLibrary;
    return *g_library;
}

void MastersLoadedFromFiles(benchmark::State& state)
{
    BenchLibrary& library = Library();
    epWndScheme grid;
    grid.SetFolder(zwstr(library.dir.Path("").c_str()));
    size_t listed = 0;
    double slowest = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        grid.LoadMasterFiles();
        listed = grid.GetMasterList().size();
        benchmark::DoNotOptimize(listed);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (listed != (size_t)kFiles) state.SkipWithError("not every master file was listed");
    state.counters["masters"] = (double)listed;
    // The slowest load of the folder, in seconds (the library must be there within one).
    state.counters["seconds"] = slowest;
}

// One sheet's bytes after the file's header read into the shared sheet; 1 when it was read.
int ReadSheet(esStyleSheet* sheet, const std::string& bytes)
{
    if (bytes.size() < kBenchMasterHeader + 2) return 0;
    zMemory block((unsigned char*)bytes.data() + kBenchMasterHeader, (unsigned)(bytes.size() - kBenchMasterHeader));
    zArchive ar(&block, 1);
    int read = 0;
    if (sheet->BeginSerilize(4, 0x02000837))
    {
        sheet->Serialize(ar, kBenchMasterSections);
        ar.ReadWord();
        read = 1;
        sheet->EndSerilize();
    }
    block.Detach();
    return read;
}

void SheetsReadFromMemory(benchmark::State& state)
{
    BenchLibrary& library = Library();
    size_t read = 0;
    for (auto _ : state)
    {
        auto sheet = std::make_unique<esStyleSheet>(nullptr);
        read = 0;
        for (const std::string& bytes : library.files)
            read += (size_t)ReadSheet(sheet.get(), bytes);
        benchmark::DoNotOptimize(read);
    }
    if (read != (size_t)kFiles) state.SkipWithError("not every sheet was read");
}

void SheetsReadFromFiles(benchmark::State& state)
{
    BenchLibrary& library = Library();
    size_t read = 0;
    for (auto _ : state)
    {
        auto sheet = std::make_unique<esStyleSheet>(nullptr);
        read = 0;
        for (int i = 0; i < kFiles; i++)
            read += (size_t)ReadSheet(sheet.get(), library.dir.Read("master-" + std::to_string(i) + ".mst"));
        benchmark::DoNotOptimize(read);
    }
    if (read != (size_t)kFiles) state.SkipWithError("not every sheet was read");
}

// A file's bytes by the bare system calls: open, fstat, one read of its size, close.
bool ReadBare(const char* path, std::string& bytes)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok)
    {
        bytes.resize((size_t)st.st_size);
        ok = read(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
    }
    close(fd);
    return ok;
}

void SheetsReadWithBareSystemCalls(benchmark::State& state)
{
    BenchLibrary& library = Library();
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; i++)
        paths.push_back(library.dir.Native("master-" + std::to_string(i) + ".mst"));
    size_t read = 0;
    std::string bytes;
    for (auto _ : state)
    {
        auto sheet = std::make_unique<esStyleSheet>(nullptr);
        read = 0;
        for (const std::string& path : paths)
            if (ReadBare(path.c_str(), bytes)) read += (size_t)ReadSheet(sheet.get(), bytes);
        benchmark::DoNotOptimize(read);
    }
    if (read != (size_t)kFiles) state.SkipWithError("not every sheet was read");
}

void ListedAndReadWithBareSystemCalls(benchmark::State& state)
{
    BenchLibrary& library = Library();
    const std::string folder = library.dir.Native("");
    size_t read = 0;
    std::string bytes;
    for (auto _ : state)
    {
        auto sheet = std::make_unique<esStyleSheet>(nullptr);
        read = 0;
        DIR* d = opendir(folder.c_str());
        if (!d) break;
        while (dirent* e = readdir(d))
        {
            const size_t n = std::strlen(e->d_name);
            if (n < 4 || strcasecmp(e->d_name + n - 4, ".mst") != 0) continue;
            struct stat st;
            if (fstatat(dirfd(d), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) continue;
            if (ReadBare(library.dir.Native(e->d_name).c_str(), bytes)) read += (size_t)ReadSheet(sheet.get(), bytes);
        }
        closedir(d);
        benchmark::DoNotOptimize(read);
    }
    if (read != (size_t)kFiles) state.SkipWithError("not every sheet was read");
}

} // namespace

BENCHMARK(MastersLoadedFromFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(SheetsReadFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(SheetsReadFromFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(SheetsReadWithBareSystemCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(ListedAndReadWithBareSystemCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The documents' and the window layer's objects go before the program's own statics.
    delete g_library;
    g_library = nullptr;
    return 0;
}
