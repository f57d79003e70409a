// Guide lines read from stored bytes, then edited with a history and their records replayed.
// The first byte picks the file version (current, the old flag-and-point form, or none); the
// rest is the stored record. Whatever it holds, reading raises or gives at most 4095 lines per
// direction; a failed read leaves the lines as they were; every record undoes and redoes to the
// same lines; the lines store and read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/segments/esrefline.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const DWORD kVersions[3] = {0x0107000D, 0x01060509, 0x01060508};

void Seed(int argc, char** argv)
{
    const std::string folder = EmptyCorpusFolder(argc, argv);
    if (folder.empty()) return;
    const uint8_t current[] = {0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0,
                               100, 0, 0, 0, 200, 0, 0, 0, 50, 0, 0, 0};
    const uint8_t old[] = {1, 0x47, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0};
    WriteWholeFile(folder + "/current", current, sizeof current);
    WriteWholeFile(folder + "/old", old, sizeof old);
}

std::string Stored(esRefLine& lines)
{
    zMemory block(64);
    zArchive ar(&block, 0);
    lines.Serialize(ar, nullptr, 0);
    ar.Close();
    return std::string((const char*)block.GetData(), block.GetLength());
}

// Plays the newest record of the history through the canvas, then its reverse.
void Replay(esUndo& undo, esCanvas& canvas)
{
    esRefLine* lines = canvas.GetRefLine();
    if (!undo.GetCurRec() || !undo.GetCurRec()->GetFirst()) return;
    auto* record = static_cast<esUnData*>(undo.GetCurRec()->GetFirst());
    const std::vector<int> after[2] = {lines->GetLines(0), lines->GetLines(1)};
    WORD code = record->GetCode();
    int size = record->GetLength();
    void* block = size > 0 ? std::malloc((size_t)size) : nullptr;
    if (size > 0) std::memcpy(block, record->GetData(), (size_t)size);
    void* reverse = canvas.Undata(code, block, size);
    if (reverse != block) std::free(block);
    void* again = canvas.Undata(code, reverse, size);
    if (again != reverse) std::free(reverse);
    std::free(again);
    if (lines->GetLines(0) != after[0] || lines->GetLines(1) != after[1]) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seed(*argc, *argv);
    return 0;
}

FUZZ_INPUT_OF(1, 40000)
{
    esStyleSheet sheet(nullptr);
    sheet.BeginSerilize(4, kVersions[data[0] % 3]);
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    lines->SetLines(1, {-1});
    bool read = true;
    {
        zMemory block(64);
        block.CopyFrom(data + 1, (unsigned)(size - 1));
        zArchive ar(&block, 1);
        try
        {
            lines->Serialize(ar, &sheet, 0);
        }
        catch (int)
        {
            read = false;
        }
    }
    sheet.EndSerilize();
    if (!read && (lines->GetLines(1) != std::vector<int>{-1} || !lines->GetLines(0).empty())) std::abort();
    for (int d = 0; d < 2; d++)
        if (lines->GetLines(d).size() > ES_REFLINE_MAX_LINES) std::abort();

    zArray<esObject*> table(64);
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(nullptr, &table, nullptr);
    undo.Open();
    canvas.GetID(0);
    const int pos = (int)(size * 7);
    for (int d = 0; d < 2; d++)
    {
        if (lines->AddNew(d, pos, &undo)) Replay(undo, canvas);
        if (lines->SetAt(d, 0, pos + 1, &undo)) Replay(undo, canvas);
        if (lines->RemoveAt(d, (int)(size % 5), &undo)) Replay(undo, canvas);
    }
    lines->Clear(&undo);
    Replay(undo, canvas);
    undo.Close();

    const std::string bytes = Stored(*lines);
    esRefLine back(nullptr);
    zMemory block(64);
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    back.Serialize(ar, nullptr, 0);
    if (!back.IsEqual(lines)) std::abort();
    return 0;
}
