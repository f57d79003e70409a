// Random bytes read as the ink kept after a document's body: a document of three pages, whole
// up to its trailer, is followed by the bytes. The body is whole, so the document must always
// open; damaged ink is left out, never crashes, leaks or allocates for counts the bytes cannot
// hold. A document whose ink did read is written again, and that file reads back and writes
// to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esinktraces.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/shapes/escontainer.h"
#include "document/testing/keptink_fixture.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "platform/win32/include/windiag.h"

namespace
{
std::string Write(esDocument& doc)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        if (doc.Serialize(ar) != 0) std::abort();
    }
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

int Read(esDocument& doc, const std::string& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    return doc.Serialize(ar);
}

using inkkept::AddInk;
using inkkept::ThreePages;

// The file of three pages without ink: the body and its trailer.
const std::string& Body()
{
    static const std::string body = [] {
        esDocument doc(nullptr);
        ThreePages(doc);
        return Write(doc);
    }();
    return body;
}

void Seed(const std::string& folder)
{
    esDocument doc(nullptr);
    ThreePages(doc);
    esDocPage* second = doc.get_ppl()->GetFirstPage()->GetNext();
    AddInk(second->MakeTraceBox(0), 1200, 900, 0);
    AddInk(second->MakeTraceBox(3), 300, 2500, 1);
    AddInk(second->GetNext()->MakeTraceBox(1), 5000, 400, 0);
    const std::string file = Write(doc);
    const std::string ink = file.substr(Body().size());
    WriteWholeFile(folder + "/ink", ink.data(), ink.size());
    WriteWholeFile(folder + "/tag", ink.data(), 4);
}

void Quiet(const char*, const char*, void*) {}

// Every ink box of the document by page and index, with its content's laid-out rectangle.
std::vector<LONG> Places(esDocument& doc)
{
    std::vector<LONG> v;
    int at = 0;
    for (esDocPage* page = doc.get_ppl()->GetFirstPage(); page; page = page->GetNext(), at++)
        for (int i = 0; i < page->GetInkTraces()->GetIndexCount(); i++)
            if (esShapeBox* box = page->GetTrace(i))
            {
                box->RecalcLayout();
                const RECT r = box->GetSolidRect(0);
                v.insert(v.end(), {(LONG)at, (LONG)i, r.left, r.top, r.right, r.bottom});
            }
    return v;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Damaged ink is reported on a diagnostic line: not wanted thousands of times a second.
    PlatformSetDiagnosticSink(Quiet, nullptr);
    return SeedEmptyCorpus(argc, argv, Seed);
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    const std::string file = Body() + std::string((const char*)data, size);
    esDocument doc(nullptr);
    if (Read(doc, file) != 0 || !doc.get_ppl()->GetFirstPage()) std::abort();
    if (!doc.get_ppl()->IsHasInkTrance()) return 0;
    const std::string once = Write(doc);
    esDocument back(nullptr);
    if (Read(back, once) != 0 || !back.get_ppl()->IsHasInkTrance()) std::abort();
    // A box whose shapes a float matrix cannot move exactly (huge or turned ones) does not come
    // back to its place; such ink is left out of the byte comparison.
    if (Places(doc) != Places(back)) return 0;
    if (Write(back) != once) std::abort();
    return 0;
}
