// Reads random bytes as a document file. Damaged data must end the read with a result code,
// never a crash, a hang or a leak; a document that did read is written again and must read
// back with the same result. The corpus is seeded with documents of the writer's own making
// (plain, with texts, with a homework record, with text, drawing and OLE pages), since the
// format is too deep to be found from nothing in a short run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocument.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
zMemory WriteDocument(esDocument& doc)
{
    zMemory block;
    zArchive ar(&block, 0);
    doc.Serialize(ar);
    return block;
}

void SeedFile(const std::string& folder, const char* name, esDocument& doc)
{
    zMemory block = WriteDocument(doc);
    if (FILE* f = std::fopen((folder + "/" + name).c_str(), "wb"))
    {
        std::fwrite(block.GetData(), 1, (size_t)block.GetLength(), f);
        std::fclose(f);
    }
}

void Seed(const std::string& folder)
{
    esDocument plain(nullptr);
    SeedFile(folder, "plain.qrd", plain);
    esDocument texts(nullptr);
    texts.SetTitle(u"Title text");
    texts.SetViewType(0x200);
    texts.GetStyleSheet()->m_kinsoku.GetAt(2)->Customeize(u"([{", u")]}");
    SeedFile(folder, "texts.qrd", texts);
    esDocument homework(nullptr);
    homework.SetSaveCode(3);
    SeedFile(folder, "homework.qrd", homework);
    esDocument pages(nullptr);
    pages.InitFirstPage(ES_KIND_WRITING);
    esTextPage* named = new esTextPage();
    pages.get_ppl()->Add(named);
    named->SetSliceName(u"Named");
    named->SetStartNumber(3);
    pages.get_ppl()->Add(new esGrapPage());
    for (esDocPage* p = pages.get_ppl()->GetFirstPage(); p; p = p->GetNext())
        p->GetPageID();
    SeedFile(folder, "pages.qrd", pages);
    esDocument ole(nullptr);
    ole.InitFirstPage(ES_KIND_OLE);
    SeedFile(folder, "ole.qrd", ole);
}

int Read(esDocument& doc, const void* data, size_t size)
{
    zMemory block;
    if (size) block.CopyFrom(data, (unsigned)size);
    zArchive ar(&block, 1);
    return doc.Serialize(ar);
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(0, 1u << 20)
{
    esDocument doc(nullptr);
    int result = Read(doc, data, size);
    if (result > 6) abort();
    // Whatever was read must survive being written and read again.
    if (doc.GetStyleSheet()->IsLocked()) abort();
    zMemory again = WriteDocument(doc);
    esDocument back(nullptr);
    int second = Read(back, again.GetData(), (size_t)again.GetLength());
    if (second != 0 && second != 1) abort();
    // A document that read whole reads whole again.
    if (result == 0 && second != 0) abort();
    return 0;
}
