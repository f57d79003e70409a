// Clipboard blocks as the mark-up paste dialog reads them: the first byte picks the format
// (Unicode or ANSI text), the rest is the block, read within its size; the text then goes
// through the reader of each mark-up type into a preview document, whose content is stored as
// the dialog hands it to the caller.
#include "app/shell/services/epclipread.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esminidoc.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "fuzz_entry.h"

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    // A clipboard block is a global memory block, aligned as the system allocates it.
    HGLOBAL handle = ::GlobalAlloc(GMEM_MOVEABLE, size - 1 ? size - 1 : 1);
    if (!handle) return 0;
    void* block = ::GlobalLock(handle);
    if (size > 1) memcpy(block, data + 1, size - 1);
    const zwstr text = (data[0] & 1) ? epReadClipUnicode(block, size - 1) : epReadClipAnsi(block, size - 1);
    ::GlobalUnlock(handle);
    ::GlobalFree(handle);
    for (emark kind : {emark_latex, emark_markdown, emark_AI})
    {
        txDocReader reader(kind);
        if (!reader.CopyFrom(text.GetString(), text.GetLength())) continue;
        txCmdItem root(u"root", TXCMD_INFO());
        root.ResetCmdID(TXID_ROOT);
        reader.Read(&root, 0);
        if (reader.GetErrorCode())
        {
            reader.GetErrorDescription();
            continue;
        }
        esMiniDoc preview(0xFF02);
        preview.Initialize(60000, 20000, 0);
        if (!reader.ReadDoc(&root, &preview)) continue;
        preview.RecalcLayout();
        zMemory block(256);
        zArchive ar(&block, 0);
        preview.GetDocData(ar);
        ar.Close();
    }
    return 0;
}
