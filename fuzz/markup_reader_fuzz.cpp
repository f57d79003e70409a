// Pasted mark-up: the bytes as UTF-16 text of each kind, prepared and parsed into a tree.
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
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
        if (reader.GetErrorCode()) reader.GetErrorDescription();
        root.dump_all(u"");
    }
    return 0;
}
