// An item template's graphic as the item template dialog copies it, pasted into a canvas: any
// bytes as that block, placed inside an open undo step (first byte even) or a plain paste (odd).
// A block pastes whole or adds nothing: a cut-off copy of a good block adds nothing, and the
// canvas still stores and reads back afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gdiplus.h>

#include "base/zarray.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esedgestyle_clip.h"
#include "document/core/esundo.h"
#include "document/dimensions/esedgestyle.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "fuzz_canvas.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// The block of a template made from a framed rectangle, as the dialog's copy makes it.
std::vector<BYTE> GoodBlock()
{
    esCanvas canvas;
    RECT r{0, 0, 4000, 1600};
    auto* rect = new esShapeLine();
    rect->Insert(new esSegRect(&r), nullptr, 0);
    canvas.AddItem(rect, 1);
    canvas.SetSelObj(nullptr, 0);
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esEdgeStyle style;
    if (canvas.MakeEdgeStyle(&sheet, &style) != 0) return {};
    return ClipboardBytes(GetGraphicsData(&style, &sheet));
}

const std::vector<BYTE>& Good()
{
    static const std::vector<BYTE> good = GoodBlock();
    return good;
}

void Seed(int argc, char** argv)
{
    const std::string folder = EmptyCorpusFolder(argc, argv);
    if (folder.empty() || Good().empty()) return;
    WriteModeSeeds(folder, "template", Good());
}

void Check(esCanvas* canvas)
{
    esCanvas back;
    ReadBackCanvas(canvas, back);
    if (back.GetShapeCount() != canvas->GetShapeCount()) std::abort();
}

// A cut-off copy of the good block, shorter than it.
bool IsTruncatedGood(const uint8_t* data, size_t size)
{
    const std::vector<BYTE>& good = Good();
    return size < good.size() && std::memcmp(data, good.data(), size) == 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seed(*argc, *argv);
    return 0;
}

FUZZ_INPUT_OF(2, 65536)
{
    DrawingPage owner;
    esCanvasList list;
    list.Initialize(&owner);
    esCanvas* canvas = list.GetFirst();
    esStyleSheet sheet(nullptr);
    const int gained = PasteIntoCanvas(canvas, sheet, data, size);
    if (gained < 0) std::abort();
    if (IsTruncatedGood(data + 1, size - 1) && gained != 0) std::abort();
    Check(canvas);
    return 0;
}
