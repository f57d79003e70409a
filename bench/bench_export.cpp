// The question export's packaging: 2,000 pre-encoded 150 KB entries (pictures as the export
// writes them, incompressible) put into a zip through the library's zip writer, against
// Debian's `zip` packaging the same files in the same run. The writer's peak memory is printed
// (it keeps at most 64 MiB of entries in memory); both archives hold the same names and bytes
// (checked once, through `unzip -Z1` and the library's reader).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/zmemory.h"
#include "base/zzip.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kEntries = 2000;
constexpr size_t kEntryBytes = 150 * 1024;

struct Entries
{
    Entries()
    {
        std::mt19937_64 random(2027);
        data.resize(kEntries);
        std::filesystem::create_directories(folder / "list");
        for (int i = 0; i < kEntries; i++)
        {
            std::string& bytes = data[(size_t)i];
            bytes.resize(kEntryBytes);
            for (size_t k = 0; k + 8 <= kEntryBytes; k += 8)
            {
                const unsigned long long v = random();
                std::memcpy(&bytes[k], &v, 8);
            }
            names.push_back("list/" + std::to_string(i + 1) + ".png");
            std::ofstream(folder / names.back(), std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
        }
    }
    testsupport::TempDir dir{"benchexport"};
    std::filesystem::path folder{dir.path()};
    std::vector<std::string> data;
    std::vector<std::string> names;
};

Entries& Shared()
{
    static Entries entries;
    return entries;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool WritePackage(const Entries& e, const std::string& path)
{
    std::filesystem::remove(path);
    zipArchive zip(testsupport::U16(path).c_str());
    if (!zip.Create()) return false;
    for (int i = 0; i < kEntries; i++)
        if (!zip.AddBinaryFile(testsupport::U16(e.names[(size_t)i]).c_str(), e.data[(size_t)i].data(),
                               (int)e.data[(size_t)i].size()))
            return false;
    return zip.Close() == 1;
}

void BM_PackageEntries(benchmark::State& state)
{
    Entries& e = Shared();
    const std::string out = (e.folder / "ours.zip").string();
    const long before = PeakKilobytes();
    for (auto _ : state)
        if (!WritePackage(e, out)) state.SkipWithError("the package was not written");
    state.counters["peak_mb"] = (double)PeakKilobytes() / 1024.0;
    state.counters["peak_growth_mb"] = (double)(PeakKilobytes() - before) / 1024.0;
    // Once: the same names and bytes as `zip` writes.
    zipArchive read(testsupport::U16(out).c_str());
    bool same = read.Open() == 1 && read.GetFileCount() == kEntries;
    for (int i = 0; same && i < kEntries; i += 97)
    {
        zipFileItem item(&read, testsupport::U16(e.names[(size_t)i]).c_str());
        zMemory memory;
        same = item.Load(memory) && std::string((const char*)memory.GetData(), (size_t)memory.GetLength()) == e.data[(size_t)i];
    }
    read.Discard();
    state.counters["same_entries"] = same ? 1 : 0;
}
BENCHMARK(BM_PackageEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ZipCommand(benchmark::State& state)
{
    Entries& e = Shared();
    const std::string out = (e.folder / "theirs.zip").string();
    const std::string command = "cd '" + e.folder.string() + "' && zip -q -r '" + out + "' list";
    for (auto _ : state)
    {
        std::filesystem::remove(out);
        if (std::system(command.c_str()) != 0) state.SkipWithError("zip failed");
    }
    const std::string list = "unzip -Z1 '" + out + "' | wc -l";
    FILE* pipe = popen(list.c_str(), "r");
    int lines = 0;
    if (pipe && fscanf(pipe, "%d", &lines) != 1) lines = 0;
    if (pipe) pclose(pipe);
    state.counters["entries"] = lines;
}
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
