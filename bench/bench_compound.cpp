// A resource library of 20 MB (2,000 streams, half of them below the 4,096-byte mini-stream
// cut-off, under two levels of storages): opened, every element enumerated and every stream read
// through the compound-file engine, beside libgsf reading the same file in the same run
// (target: within 2x), and one rename committed to the file (target: under 150 ms).
#include <benchmark/benchmark.h>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <ole2.h>

#include <chrono>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"
#include "bench_shared.h"

namespace
{
// Ten groups of ten folders of twenty streams make the 2,000. In one folder the ten even streams
// hold 190,630 bytes and the ten odd ones 10,100, so the whole library carries 20,073,000 bytes of
// stream data, the figure to expect in the "bytes" counter when nothing fails to read.
constexpr int kOuter = 10, kInner = 10, kStreams = 20;
constexpr DWORD kMake = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kChild = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The pointer belongs to the string passed in. A temporary such as W(Name("item ", s)) lives to
// the end of the full expression, long enough for the call it is an argument of, but the result
// must not be kept beyond that.
LPCWSTR W(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR>(s.c_str());
}

std::u16string Name(const char* prefix, int i)
{
    return testsupport::U16(prefix + std::to_string(i));
}

// Fills one folder and stops at the first failure, leaving the folder partly written. The caller
// keeps ownership of the folder and must release it whatever the result.
bool WriteStreams(IStorage* folder, int seed)
{
    for (int s = 0; s < kStreams; ++s)
    {
        // Every other stream small enough for the mini stream, the rest about 19 KB.
        std::vector<BYTE> bytes(s % 2 ? 1000 + s : 19000 + 7 * s);
        // A repeating pattern that the seed and the stream number shift, modulo 256: with seed 12,
        // stream 3 and i = 10 the sum is 325, stored as 69.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (BYTE)(i * 31 + seed + s);
        IStream* stream = nullptr;
        if (FAILED(folder->CreateStream(W(Name("item ", s)), kChild, 0, 0, &stream))) return false;
        ULONG written = 0;
        // A short write counts as a failure even when the call succeeds. The result is kept in a
        // variable so that the stream is released on both outcomes.
        const bool ok = SUCCEEDED(stream->Write(bytes.data(), (ULONG)bytes.size(), &written)) && written == bytes.size();
        stream->Release();
        if (!ok) return false;
    }
    return true;
}

// Builds the file once in its constructor and reports failure through the error text, which stays
// empty on success. The directory must be declared first, because both paths are initialised from
// it, and it is then also destroyed last.
struct Library
{
    testsupport::TempDir dir{"benchcompound"};
    std::u16string path = dir.Path("Res1.sds");
    std::string native = dir.Native("Res1.sds");
    std::string error;

    Library()
    {
        IStorage* root = nullptr;
        if (FAILED(StgCreateDocfile(W(path), kMake, 0, &root)))
        {
            error = "the library is not made";
            return;
        }
        // The error test in both loop conditions ends the building at the first failure, while the
        // releases below still run.
        for (int o = 0; o < kOuter && error.empty(); ++o)
        {
            IStorage* outer = nullptr;
            if (FAILED(root->CreateStorage(W(Name("group ", o)), kChild, 0, 0, &outer)))
            {
                error = "a group is not made";
                break;
            }
            for (int i = 0; i < kInner && error.empty(); ++i)
            {
                IStorage* inner = nullptr;
                // The streams are written only if the folder was created; otherwise inner is still
                // null, hence the test before its release. The seed runs from 0 to 99, a different
                // one for each folder.
                if (FAILED(outer->CreateStorage(W(Name("folder ", i)), kChild, 0, 0, &inner)) ||
                    !WriteStreams(inner, o * kInner + i))
                    error = "a folder is not written";
                if (inner) inner->Release();
            }
            outer->Release();
        }
        if (error.empty() && FAILED(root->Commit(STGC_DEFAULT))) error = "the library is not saved";
        // Released on failure too, and before any benchmark runs: the file is later reopened with
        // exclusive sharing, which a root still held here would conflict with.
        root->Release();
    }
};

// Every element below the storage enumerated and every stream read whole; the bytes read.
size_t ReadAll(IStorage* storage, std::vector<BYTE>& buffer)
{
    IEnumSTATSTG* elements = nullptr;
    // A storage that cannot be enumerated adds nothing, as does an element that cannot be opened,
    // so a failure shows up as a smaller byte count and not as an error.
    if (FAILED(storage->EnumElements(0, nullptr, 0, &elements))) return 0;
    size_t total = 0;
    STATSTG stat{};
    // The comparison must be with S_OK: the end is reported as S_FALSE, which SUCCEEDED would
    // accept, and the loop would not end.
    while (elements->Next(1, &stat, nullptr) == S_OK)
    {
        if (stat.type == STGTY_STORAGE)
        {
            IStorage* child = nullptr;
            if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child)))
            {
                total += ReadAll(child, buffer);
                child->Release();
            }
        }
        else if (stat.type == STGTY_STREAM)
        {
            IStream* stream = nullptr;
            if (SUCCEEDED(storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
            {
                // One buffer serves the whole recursion, since no level needs its contents after
                // the read. Shrinking keeps the capacity, so allocation stops once the largest
                // stream, 19,126 bytes, has been met.
                buffer.resize((size_t)stat.cbSize.QuadPart);
                ULONG read = 0;
                if (SUCCEEDED(stream->Read(buffer.data(), (ULONG)buffer.size(), &read))) total += read;
                stream->Release();
            }
        }
        // The enumerator allocates the name and the caller frees it, after the last use in the
        // open calls and also for elements that did not open.
        CoTaskMemFree(stat.pwcsName);
    }
    elements->Release();
    return total;
}

size_t GsfReadAll(GsfInfile* storage, std::vector<guint8>& buffer)
{
    size_t total = 0;
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i)
    {
        GsfInput* child = gsf_infile_child_by_index(storage, i);
        if (!child) continue;
        // libgsf may present a stream as an infile too, with a child count of -1, so the type test
        // alone would not tell it from a storage. An empty storage has 0 children and still takes
        // this branch.
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0)
            total += GsfReadAll(GSF_INFILE(child), buffer);
        else
        {
            const gsf_off_t size = gsf_input_size(child);
            buffer.resize((size_t)size);
            // The read returns null unless the full size is delivered, so a stream counts whole or
            // not at all. An empty one skips the read.
            if (size == 0 || gsf_input_read(child, (size_t)size, buffer.data())) total += (size_t)size;
        }
        g_object_unref(child);
    }
    return total;
}

void BM_CompoundReadAll(benchmark::State& state)
{
    Library& library = SharedData<Library>();
    if (!DataReady(state, library)) return;
    std::vector<BYTE> buffer;
    size_t bytes = 0;
    for (auto _ : state)
    {
        // Opening and releasing the root are inside the timed loop, as they are in the libgsf
        // benchmark, so both rows pay for parsing the file's structure.
        IStorage* root = nullptr;
        if (FAILED(StgOpenStorage(W(library.path), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)))
        {
            state.SkipWithError("the library does not open");
            return;
        }
        bytes = ReadAll(root, buffer);
        root->Release();
    }
    state.counters["bytes"] = (double)bytes;
}

void BM_GsfReadAll(benchmark::State& state)
{
    Library& library = SharedData<Library>();
    if (!DataReady(state, library)) return;
    gsf_init();
    std::vector<guint8> buffer;
    size_t bytes = 0;
    for (auto _ : state)
    {
        GsfInput* input = gsf_input_stdio_new(library.native.c_str(), nullptr);
        GsfInfile* file = input ? gsf_infile_msole_new(input, nullptr) : nullptr;
        if (!file)
        {
            // The input has its own reference, to be dropped here when it opened but was not
            // accepted as a compound file.
            if (input) g_object_unref(input);
            state.SkipWithError("libgsf does not open the library");
            return;
        }
        bytes = GsfReadAll(file, buffer);
        g_object_unref(file);
        g_object_unref(input);
    }
    state.counters["bytes"] = (double)bytes;
}

// One group renamed and the change committed to the file (the atomic save of the whole file),
// back and forth; the counter is the worst of the iterations in milliseconds.
void BM_RenameCommitted(benchmark::State& state)
{
    Library& library = SharedData<Library>();
    if (!DataReady(state, library)) return;
    // The root stays open for all iterations, so the time covers just the rename and the commit.
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(W(library.path), nullptr, kChild, nullptr, 0, &root)))
    {
        state.SkipWithError("the library does not open for writing");
        return;
    }
    const std::u16string names[2] = {u"group 3", u"renamed group"};
    // Index of the name the group has now. It flips only after a committed rename, so the next
    // pass renames in the other direction.
    int at = 0;
    double worst = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = SUCCEEDED(root->RenameElement(W(names[at]), W(names[1 - at]))) && SUCCEEDED(root->Commit(STGC_DEFAULT));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!ok)
        {
            state.SkipWithError("the rename is not committed");
            // Leaves the loop instead of returning, so that the root is still released below.
            break;
        }
        worst = std::max(worst, ms);
        at = 1 - at;
    }
    if (at) root->RenameElement(W(names[1]), W(names[0]));
    root->Release();
    state.counters["rename_ms"] = worst;
}

BENCHMARK(BM_CompoundReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GsfReadAll)->Unit(benchmark::kMillisecond);
// An even count brings the group back to its first name: after six renames the index is 0 and the
// restoring call is not needed.
BENCHMARK(BM_RenameCommitted)->Unit(benchmark::kMillisecond)->Iterations(6);
} // namespace
