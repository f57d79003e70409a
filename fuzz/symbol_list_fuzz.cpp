// Random bytes as a symbol group's list stream and as a symbol data block (the clipboard's and
// a library item's form): reading never crashes, never reads past the bytes and never allocates
// for a count the bytes cannot hold; a list that reads writes and reads back with the same
// symbols, and a block that reads makes a block that reads again. A first byte with bit 1 set
// hands the bytes to the resource tree's preview tip as a library item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/panes/epsymbollist.h"
#include "app/panes/epwndrestip.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/shapes/esshapepath.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "ui/controls/xwinapp.h"

namespace
{
// The tip reads items only for a program.
class FuzzApp : public xWinApp
{
};

// Reads a list stream as loading does after the stream was opened; null when it is refused.
std::unique_ptr<epSymbolList> ReadList(const uint8_t* data, size_t size)
{
    auto list = std::make_unique<epSymbolList>();
    zSharedMemory memory(const_cast<uint8_t*>(data), (unsigned)size);
    try
    {
        zArchive ar(&memory, 1);
        const BYTE kind = ar.ReadByte();
        const DWORD version = ar.ReadDWord();
        if (kind != epSymbolList::kListKind || !esObject::IsCanRead(version, 0)) return nullptr;
        list->Serialize(ar, version);
    }
    catch (int)
    {
        return nullptr;
    }
    return list;
}

std::vector<BYTE> WriteList(epSymbolList& list)
{
    zMemory memory(256);
    zArchive ar(&memory, 0);
    list.Serialize(ar, epSymbolList::kListVersion);
    ar.Close();
    return std::vector<BYTE>(memory.GetData(), memory.GetData() + memory.GetLength());
}

std::string Seed(int block)
{
    epSymbolList list;
    auto* symbol = new epSbGrap;
    std::vector<POINT> pts{{0, 0}, {2000, 0}, {2000, 2000}, {0, 0}};
    std::vector<BYTE> types{0, 1, 1, 0x81};
    symbol->AddItem(new esShapePath(pts.data(), types.data(), (int)pts.size()));
    symbol->RecalcLayout();
    symbol->name = u"Seed";
    list.InsertAt(symbol, -1);
    std::vector<BYTE> bytes;
    if (block)
    {
        zMemory memory(256);
        zArchive ar(&memory, 0);
        list.SerializeSymbol(ar, symbol, epSymbolList::kListVersion);
        ar.Close();
        bytes.assign(memory.GetData(), memory.GetData() + memory.GetLength());
    }
    else
        bytes = WriteList(list);
    std::string out(1, (char)block);
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return out;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    MakeFuzzDataFolder("symbol_list_fuzz");
    static FuzzApp app;
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty())
        for (int block : {0, 1})
        {
            std::string seed = Seed(block);
            WriteWholeFile(corpus + "/seed" + std::to_string(block), seed.data(), seed.size());
            // The same bytes as a library item of the preview (a drawing, or a group's stream).
            seed[0] = (char)(block | 2);
            WriteWholeFile(corpus + "/tip" + std::to_string(block), seed.data(), seed.size());
        }
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 20)
{
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    if (data[0] & 2)
    {
        epWndResTip tip(nullptr);
        zSharedMemory memory(length ? const_cast<uint8_t*>(body) : nullptr, (unsigned)length);
        if (tip.LoadItem(&memory))
        {
            const SIZE tipSize = tip.GetTipSize();
            if (tipSize.cx <= 0 || tipSize.cy <= 0) std::abort();
        }
        return 0;
    }
    if ((data[0] & 1) == 0)
    {
        std::unique_ptr<epSymbolList> list = ReadList(body, length);
        if (!list) return 0;
        int n = 0;
        for (epSbGrap* s = list->first; s; s = s->next) ++n;
        if (n != list->count) std::abort();
        const std::vector<BYTE> written = WriteList(*list);
        std::unique_ptr<epSymbolList> again = ReadList(written.data(), written.size());
        if (!again || again->count != list->count) std::abort();
        return 0;
    }
    std::unique_ptr<epSymbolList> one(epSymbolList::FromBytes(body, length));
    // The list's own reader of the same block: null or a symbol, never a crash.
    epSymbolList target;
    if (length)
    {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, length);
        if (!block) return 0;
        std::memcpy(::GlobalLock(block), body, length);
        ::GlobalUnlock(block);
        delete target.ReadSymbolData(block);
        ::GlobalFree(block);
    }
    if (!one) return 0;
    if (!one->selected || one->count != 1) std::abort();
    HGLOBAL made = one->MakeSymbolData(one->selected);
    if (!made) std::abort();
    zSharedMemory memory(made);
    std::unique_ptr<epSymbolList> back(epSymbolList::FromSymbolData(&memory));
    if (!back) std::abort();
    return 0;
}
