// Clipboard blocks from any program, pasted into a canvas that holds shapes: placed copies inside
// an open undo step (first byte even) or a plain paste (odd). A block must paste whole or add
// nothing, never crash or leak; the canvas must still store and read back afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gdiplus.h>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/segments/essegline.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "fuzz_canvas.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void Fill(esCanvas* canvas)
{
    RECT r{0, 0, 400, 300};
    auto* rect = new esShapeLine();
    rect->Insert(new esSegRect(&r), nullptr, 0);
    canvas->AddItem(rect, 1);
    auto* line = new esShapeLine();
    line->Insert(new esSegLine(zPoint(10, 20), zPoint(300, 200), nullptr), nullptr, 0);
    canvas->AddItem(line, 1);
}

void Seed(int argc, char** argv)
{
    const std::string folder = EmptyCorpusFolder(argc, argv);
    if (folder.empty()) return;
    esCanvas canvas;
    Fill(&canvas);
    esStyleSheet sheet(nullptr);
    std::vector<BYTE> bytes = ClipboardBytes(canvas.GetCurrentData(&sheet));
    WriteModeSeeds(folder, "block", bytes);
}

void Check(esCanvas* canvas)
{
    esCanvas back;
    ReadBackCanvas(canvas, back);
    if (back.GetShapeCount() != canvas->GetShapeCount()) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seed(*argc, *argv);
    return 0;
}

FUZZ_INPUT_OF(1, 65536)
{
    DrawingPage owner;
    esCanvasList list;
    list.Initialize(&owner);
    esCanvas* canvas = list.GetFirst();
    Fill(canvas);
    esStyleSheet sheet(nullptr);
    const int gained = PasteIntoCanvas(canvas, sheet, data, size);
    if (gained < 0) std::abort();
    Check(canvas);
    return 0;
}
