// Random bytes read as the stored form of an object in text, the way a paragraph reads one: the
// type code first, the object made by the text's factory (an unknown code is damage), then its
// record with or without a style sheet, and at times with an undo history open. A damaged record
// must raise the memory exception or read cleanly, never crash or leak; what was read must store
// and read back to the same bytes, and its revive data must bring back an equal object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// The objects whose stored form this subsystem fixes: blanks, words, private characters, choice
// boxes, choices, embedders, table anchors (both codes) and canvas anchors; any other code shows
// the factory's refusal.
const WORD kIntextTypes[] = {16, 35, 37, 38, 39, 64, 80, 128, 129};

std::string IntextStored(esObject& obj, esStyleSheet* sheet)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        obj.Serialize(ar, sheet, 0);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

// Reads bytes after the type code into a new object of the code; null when they are damaged.
std::unique_ptr<esObject> IntextRead(esPara& para, WORD type, const void* data, size_t size)
{
    std::unique_ptr<esObject> obj(para.CreateObject(type));
    zMemory bytes;
    bytes.Write(data, static_cast<unsigned>(size));
    try
    {
        zArchive ar(&bytes, 1);
        obj->Serialize(ar, nullptr, 0);
    }
    catch (int)
    {
        return nullptr;
    }
    return obj;
}

void IntextCheck(esObject& obj, WORD type)
{
    esPara para;
    const std::string once = IntextStored(obj, nullptr);
    if (once.size() < 2) std::abort();
    std::unique_ptr<esObject> back = IntextRead(para, type, once.data() + 2, once.size() - 2);
    if (!back || IntextStored(*back, nullptr) != once) std::abort();
}

void IntextSeed(const std::string& folder)
{
    int n = 0;
    auto store = [&](esObject& obj) {
        WriteSeed(folder, n, '\0', IntextStored(obj, nullptr));
    };
    esCvsAnchor anchor;
    anchor.SetCanvas(new esCanvas(2000, 1500));
    anchor.SetVersusOffX(1201);
    anchor.SetVertOffset(-250);
    store(anchor);
    esEmbedder embedder;
    embedder.SetCanvas(new esCanvas(300, 200));
    embedder.SetVertMode(-6);
    store(embedder);
    esWordObj word;
    store(word);
    esChoiBox box;
    box.SetAnswer(u"AB");
    store(box);
    esTableAnchor table;
    store(table);
}
} // namespace

FUZZ_SEEDED_BY(IntextSeed)

// One byte: bit 0 reads with a style sheet (bit 1 an old one), bit 2 with a history open;
// then the type code and the record.
FUZZ_INPUT_OF(3, 1u << 16)
{
    const int withSheet = data[0] & 1;
    const DWORD version = (data[0] & 2) ? 0x01060509 : esStyleSheet::kCurrentVersion;
    const int withHistory = (data[0] & 4) ? 1 : 0;
    const WORD type = (WORD)(data[1] | (data[2] << 8));
    bool known = false;
    for (WORD t : kIntextTypes) known = known || t == type;
    esPara para;
    if (!known)
    {
        // Every other code is damage to the factory.
        try
        {
            delete para.CreateObject(type);
        }
        catch (int)
        {
        }
        return 0;
    }
    zArray<esObject*> table(64);
    table.Add(nullptr);
    esUndo undo;
    if (withHistory)
    {
        undo.Initialize(nullptr, &table, nullptr);
        undo.Open();
        undo.BeginUndoSet(1);
    }
    esStyleSheet sheet(nullptr);
    std::unique_ptr<esObject> obj(para.CreateObject(type));
    zMemory bytes;
    bytes.Write(data + 3, static_cast<unsigned>(size - 3));
    const bool read = ReadOnSheetOrAlone(*obj, bytes, sheet, withSheet, version);
    if (read && !withHistory) IntextCheck(*obj, type);
    if (read && withHistory)
    {
        // The revive data of an object standing in text, taken and read back into a new one.
        // The older table anchor code makes an object that gives the current one.
        const WORD made = obj->type();
        auto* chr = static_cast<esChrObj*>(obj.release());
        // An anchored canvas lives in its page's list while the history holds it.
        esCanvasList list;
        if (chr->isKindOf(esCvsAnchor::ID()))
            if (esCanvas* canvas = static_cast<esCvsAnchor*>(chr)->GetCanvas()) list.Append(canvas);
        esPara host;
        if (host.AddChrObj(chr, 0, nullptr))
        {
            int length = 0;
            void* revive = chr->GetReviveData(length);
            zMemory block;
            block.Write(revive, static_cast<unsigned>(length));
            std::free(revive);
            zArchive ar(&block, 1);
            const WORD code = ar.ReadWord();
            std::unique_ptr<esObject> again(host.CreateObject(code));
            static_cast<esChrObj*>(again.get())->SerializeForRevive(ar);
            if (again->type() != made) std::abort();
        }
        else
            delete chr;
    }
    if (withHistory) undo.Close();
    return 0;
}
