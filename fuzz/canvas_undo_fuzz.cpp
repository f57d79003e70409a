// Undo snapshots and data records of a canvas read back from a stored history: the first byte
// picks a selection snapshot (RestoreSelInfo) or a data record (a 16-bit code, then its bytes),
// which is applied and its answer applied again (undo, then redo). A record that does not fit
// the canvas must be ignored, never write outside its block, crash or leak, and the canvas must
// still store and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/canvas/esareaboder.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/segments/essegline.h"
#include "document/shapes/esshapeline.h"
#include "fuzz_canvas.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void* Copy(const uint8_t* data, size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (size) std::memcpy(block, data, size);
    return block;
}

void* Apply(esCanvas* canvas, WORD& code, void* block, int& size)
{
    void* answer = canvas->Undata(code, block, size);
    if (answer != block) std::free(block);
    return answer;
}

void Seed(int argc, char** argv)
{
    const std::string folder = EmptyCorpusFolder(argc, argv);
    if (folder.empty()) return;
    const uint8_t sel[] = {0, 1, 0, 3, 0, 1, 0, 0, 0, 0, 0};
    const uint8_t remove[] = {1, 0x0A, 0x02, 1, 0, 0, 0};
    const uint8_t insert[] = {1, 0x0B, 0x02, 1, 0, 0, 0, 50, 0, 0, 0, 60, 0, 0, 0};
    const uint8_t point[] = {1, 0x0C, 0x02, 2, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0};
    uint8_t outline[1 + 2 + 2 + 3 * 8 + 32] = {1, 0x09, 0x02, 3, 0};
    outline[5 + 8] = 100;
    outline[5 + 16 + 4] = 100;
    WriteWholeFile(folder + "/sel", sel, sizeof sel);
    WriteWholeFile(folder + "/remove", remove, sizeof remove);
    WriteWholeFile(folder + "/insert", insert, sizeof insert);
    WriteWholeFile(folder + "/point", point, sizeof point);
    WriteWholeFile(folder + "/outline", outline, sizeof outline);
}

void Check(esCanvas* canvas)
{
    esCanvas back;
    ReadBackCanvas(canvas, back);
    if (back.GetCustomBorderPtCount() != canvas->GetCustomBorderPtCount()) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seed(*argc, *argv);
    return 0;
}

FUZZ_INPUT_OF(1, 8192)
{
    zArray<esObject*> table(64);
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(nullptr, &table, nullptr);
    undo.Open();
    {
        DrawingPage owner;
        esCanvasList list;
        list.Initialize(&owner);
        auto* canvas = new esCanvas(4000, 3000);
        list.Append(canvas);
        for (int i = 0; i < 18; i++)
        {
            auto* line = new esShapeLine();
            line->Insert(new esSegLine(zPoint(i * 10, 0), zPoint(i * 10 + 100, 50), nullptr), nullptr, 0);
            canvas->AddItem(line, 1);
            line->GetID(0);
        }
        canvas->GetID(0);
        esAreaBoder editor;
        editor.AddNewPoint(zPoint(0, 0), 0, 0);
        editor.SetInfo(new POINT[5]{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}}, 4, 2);
        canvas->SetOutlineInfo(&editor);
        list.SetActiveCanvas(canvas);
        list.SetActiveCanvas(canvas);
        if (data[0] % 2 == 0)
            canvas->RestoreSelInfo((void*)(data + 1), (int)(size - 1));
        else if (size >= 3)
        {
            WORD code;
            std::memcpy(&code, data + 1, 2);
            int length = (int)(size - 3);
            void* block = Apply(canvas, code, Copy(data + 3, size - 3), length);
            if (block && length >= 0) block = Apply(canvas, code, block, length);
            std::free(block);
        }
        if (canvas->GetActive() && !canvas->GetActive()->m_nObjKey) std::abort();
        Check(canvas);
    }
    undo.Close();
    return 0;
}
