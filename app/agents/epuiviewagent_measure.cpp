// A clip held in memory pasted over the selection, and the measurement conversion that pastes
// the controller's converted quantity over what was typed before the caret.
//
// The buffer is outside data as far as this reader knows: it is read only within its length,
// and a clip of another kind, a stored form not taken or a damaged one leaves the document as
// it was.
#include "app/agents/epuiviewagent.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/text/epos.h"
#include "document/text/estextline.h"

namespace
{
// The clip kinds a buffer may hold: a drawing, text lines, table data.
const BYTE kBufferClipDrawing = 4;
const BYTE kBufferClipText = 5;
const BYTE kBufferClipTable = 21;
// The kind byte and the version word.
const LONG kBufferClipHeader = 5;
// The converted quantity keeps its own fonts.
const int kMeasureKeepFonts = 1;
} // namespace

int epUIViewAgent::PasteBuffer(const void* buffer, LONG length, int flag)
{
    if (!buffer || length < kBufferClipHeader) return 0;
    const BYTE kind = *static_cast<const BYTE*>(buffer);
    if (kind != kBufferClipDrawing && kind != kBufferClipText && kind != kBufferClipTable) return 0;
    zMemory memory;
    memory.CopyFrom(buffer, (unsigned)length);
    int result = 0;
    {
        zArchive ar(&memory, 1);
        result = PasteClipData(ar, POINT{0, 0}, 0, flag, 1);
    }
    return result > 0 ? result : 0;
}

int epUIViewAgent::ConvertMeasurement()
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui) return 0;
    int start = 0;
    esGlobalBlock block = ui->GetConvertedMeasurement(start);
    if (!block) return 0;
    esTextLine* line = ui->GetCaretOwner();
    const int at = ui->caret().Pos();
    if (!line || start < 0 || start >= at) return 0;
    // The typed quantity is what the clip replaces.
    ui->GetSelector()->Select(line, start, at);
    int pasted = 0;
    if (const void* data = ::GlobalLock(block.Get()))
    {
        pasted = PasteBuffer(data, block.GetLength(), kMeasureKeepFonts);
        ::GlobalUnlock(block.Get());
    }
    if (!pasted)
    {
        // Nothing was replaced: the selection made for the paste goes again.
        if (ui->GetSelState() != 0 && ui->GetCaretOwner())
            ui->CancelSel(ePos(ui->GetCaretOwner(), ui->caret().Pos(), ES_TRIM_NORMAL));
        return 0;
    }
    UpdateCaret(1, 0);
    return 1;
}
