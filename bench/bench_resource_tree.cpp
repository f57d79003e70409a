// Opening a folder of 1,000 items in the resource tree: the tree's population of the folder
// (the library file opened down to the folder, each element enumerated, each item's kind read
// from its stream, the tree items made and sorted) beside the same file opened down to the same
// folder and its elements enumerated with IEnumSTATSTG alone, in the same run (target: within
// 3x, and under 50 ms).
#include <benchmark/benchmark.h>

#include <afxcmn.h>
#include <afxwin.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "app/panes/epresrootlist.h"
#include "app/panes/epstorage.h"
#include "app/panes/eptreectrl.h"
#include "base/zmemory.h"
#include "bench_library.h"
#include "bench_ratio.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "bench_shared.h"

namespace
{
// Times two ways of listing one folder of kItems streams and prints their ratio. Both benchmarks
// take the same Library through SharedData, so they read the same file, and return early when
// DataReady turns it down. Each counts what its last iteration found and reports an error unless
// that is kItems, so an incomplete listing does not pass as a fast one. main hands both names to
// RunAndCompare, which runs them and compares their best times.
constexpr int kItems = 1000;

struct Library : BenchLibrary
{
    Library() : BenchLibrary("benchrestree")
    {
        // A failure in the base leaves its text in error, and nothing is built on top of it.
        if (!error.empty()) return;
        epStorage storage(path);
        storage.SetAccessMode(STGM_READWRITE);
        IStorage* top = storage.OpenPath(u"\\Lib\\");
        IStorage* folder = nullptr;
        if (!top || FAILED(top->CreateStorage(u"F", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &folder)))
        {
            error = "the folder is not made";
            return;
        }
        std::vector<BYTE> payload(300, 0x20);
        for (int i = 0; i < kItems; ++i)
        {
            // The first byte varies so that the folder mixes three values: items 0 to 5 get 6, 4,
            // 5, 6, 5, 4.
            payload[0] = (BYTE)(i % 3 == 0 ? 6 : i % 2 ? 4 : 5);
            zSharedMemory memory(payload.data(), (unsigned)payload.size());
            const std::u16string name = u"item " + testsupport::U16(std::to_string(i));
            if (!storage.WriteNewStream(folder, zwstr(name.c_str()), &memory)) error = "an item is not written";
        }
        // The folder was opened with exclusive sharing, so this reference has to go before it can
        // be opened again.
        folder->Release();
    }
};

void BM_TreePopulatesFolder(benchmark::State& state)
{
    Library& library = SharedData<Library>();
    if (!DataReady(state, library)) return;
    ui::Session session;
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 600), nullptr, 0);
    epTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 280, 580), &host, 100);
    HTREEITEM root = tree.InsertItem(u"Mine", 4, 4, TVI_ROOT, TVI_LAST);
    epLibFile entry;
    entry.path = library.path;
    entry.item = tree.InsertLibrary(library.path, root, TVI_LAST);
    // The item holds the address of a local, so entry must outlive the tree's items.
    tree.SetItemData(entry.item, reinterpret_cast<DWORD_PTR>(&entry));
    tree.Populate(entry.item);
    HTREEITEM folder = tree.GetChildItem(entry.item);
    int shown = 0;
    for (auto _ : state)
    {
        // The previous pass left the folder filled; emptying it stays outside the timing.
        state.PauseTiming();
        // The folder as the tree first shows it: unread, one placeholder child.
        while (HTREEITEM child = tree.GetChildItem(folder)) tree.DeleteItem(child);
        tree.SetItemData(tree.InsertItem(u"x", 0, 0, folder, TVI_LAST), 0);
        state.ResumeTiming();
        tree.Populate(folder);
        state.PauseTiming();
        shown = 0;
        for (HTREEITEM c = tree.GetChildItem(folder); c; c = tree.GetNextSiblingItem(c)) ++shown;
        state.ResumeTiming();
    }
    if (shown != kItems) state.SkipWithError("the folder shows a wrong count");
    // The window and its items go while entry, which they point to, is still in scope.
    tree.DestroyWindow();
    host.DestroyWindow();
}

void BM_EnumerateFolder(benchmark::State& state)
{
    Library& library = SharedData<Library>();
    if (!DataReady(state, library)) return;
    int seen = 0;
    for (auto _ : state)
    {
        seen = 0;
        // Opened anew in every iteration, so the cost of opening the file is part of the baseline.
        epStorage storage(library.path);
        IStorage* folder = storage.OpenPath(u"\\Lib\\F\\");
        IEnumSTATSTG* elements = nullptr;
        if (folder && SUCCEEDED(folder->EnumElements(0, nullptr, 0, &elements)))
        {
            STATSTG stat;
            ULONG got = 0;
            while (elements->Next(1, &stat, &got) == S_OK && got == 1)
            {
                ++seen;
                // The enumerator allocates each name and the caller frees it.
                CoTaskMemFree(stat.pwcsName);
            }
            elements->Release();
        }
        benchmark::DoNotOptimize(seen);
    }
    // A folder that fails to open leaves seen at 0 and is reported here too.
    if (seen != kItems) state.SkipWithError("the enumeration finds a wrong count");
}
} // namespace

// The reporter keeps the fastest of the three repetitions.
BENCHMARK(BM_TreePopulatesFolder)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_EnumerateFolder)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    // The names must match the registered functions, or the lookup gives 0 and no ratio is
    // printed. 24 ms against 10 ms prints 2.40, within 3.0; a miss is only marked in the text, and
    // the exit code stays 0.
    return bench_ratio::RunAndCompare(argc, argv, "BM_TreePopulatesFolder", "BM_EnumerateFolder", 3.0,
                                      "populating a folder of 1,000 items against IEnumSTATSTG alone");
}
