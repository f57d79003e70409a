// Pasted mark-up: the bytes as UTF-16 text of each kind, prepared, parsed into a tree and written
// into a mini document; and the same text read as one formula line into an equation box.
#include "document/doc/esminidoc.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<WCHAR> text(size / 2);
    if (!text.empty()) memcpy(text.data(), data, text.size() * 2);
    for (emark kind : {emark_latex, emark_AI, emark_markdown})
    {
        txDocReader reader(kind);
        txCmdItem root(u"root", TXCMD_INFO());
        root.ResetCmdID(TXID_ROOT);
        if (!reader.CopyFrom(text.data(), (int)text.size())) continue;
        reader.Read(&root, 0);
        if (reader.GetErrorCode())
        {
            reader.GetErrorDescription();
            continue;
        }
        root.dump_all(u"");
        esMiniDoc doc;
        doc.Initialize(50000, 2000, 0);
        reader.ReadDoc(&root, &doc);
    }
    esStyleSheet sheet(nullptr);
    esEquBox box;
    txDocReader line(emark_latex);
    line.ReadLine(&sheet, text.data(), (int)text.size(), &box);
    return 0;
}
