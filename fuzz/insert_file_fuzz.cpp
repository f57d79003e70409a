// Random bytes as a file the user inserts into an open document: the probe, then the reader of
// the program's own format, the .docx package reader or the text import. Whatever the bytes, the
// insertion ends with a result code, never a crash, a hang or a leak, and a failure leaves the
// document as it was.
//
// The program is started once (headless, on a private data folder); each input is written to
// one file and inserted into a new document of one writing page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epapp.h"
#include "app/shell/epdocument.h"
#include "app/shell/ephelper.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zzip.h"
#include "document/doc/espagelist.h"
#include "fuzz_corpus.h"
#include "fuzz_program.h"
#include "fuzz_window.h"
#include "fuzz_entry.h"

namespace
{
std::string g_folder;
std::string g_file;

// A document of ours, a .docx of one paragraph and a text.
void Seed(const std::string& corpus)
{
    epDocument plain(nullptr);
    plain.InitFirstPage(ES_KIND_WRITING);
    zMemory block;
    {
        zArchive ar(&block, 0);
        plain.Serialize(ar);
    }
    WriteWholeFile(corpus + "/plain.qrd", block.GetData(), (size_t)block.GetLength());
    const std::u16string docx = Wide(corpus + "/one.docx");
    zipArchive writer(docx.c_str());
    if (writer.Create() == 1)
    {
        writer.AddTextFile(u"word/document.xml",
                           u"<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                           u"<w:body><w:p><w:r><w:t>One</w:t></w:r></w:p></w:body></w:document>");
        writer.Close();
    }
    WriteWholeFile(corpus + "/lines.txt", "first\nsecond\n", 13);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_folder = MakeProgramFolder("insert_file_fuzz_");
    StartProgram();
    g_file = g_folder + "/input.bin";

    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    WriteWholeFile(g_file, data, size);
    auto* doc = new epDocument(nullptr);
    doc->AddRef();
    doc->InitFirstPage(ES_KIND_WRITING);
    const int before = doc->get_ppl()->GetCount();
    const int result = epUIViewAgent::InsertFileInto(doc, Wide(g_file).c_str());
    // A failure changes nothing.
    if (result != 0 && doc->get_ppl()->GetCount() != before) std::abort();
    doc->Release();
    return 0;
}
