// Opens random bytes as a document file the user chose, the way the Open command reads one: a
// new program document reads the bytes through the library's reader (asking a homework
// template's student), finishes the load as an opened file does, and closes. Whatever the bytes,
// the open ends with a document or a refusal, never a crash, a hang or a leak.
//
// The bytes are read from memory and each input makes nothing but its document: the program is
// started once (headless, on a private data folder), and any dialog an input raises is
// cancelled at once. The other kinds the Open command takes (empty files, zip packages, plain
// text) are read from a path, and are not reached here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/ephelper.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "fuzz_corpus.h"
#include "fuzz_program.h"
#include "fuzz_window.h"
#include "fuzz_entry.h"

namespace
{
std::string g_folder;
// Where the document says it was opened from; nothing is there.
std::u16string g_file;

// The program's document opening bytes held in memory as OnOpenDocument opens a file's: the read
// with the library's reader, the finished load, then the steps after a successful open.
class MemoryDoc : public epDoc
{
public:
    void Open(const uint8_t* data, size_t size)
    {
        m_strPathName = g_file.c_str();
        zMemory bytes;
        if (size) bytes.Write(data, (unsigned)size);
        int code = ES_DOC_FAILED;
        try
        {
            DeleteContents();
            SetModifiedFlag(TRUE);
            if (size)
            {
                zArchive ar(&bytes, 1);
                code = SerializeDocument(ar);
                ar.Close();
            }
        }
        catch (CException* e)
        {
            DeleteContents();
            e->Delete();
        }
        catch (int)
        {
            // The library's memory exception: damaged data that escaped its reader.
            DeleteContents();
        }
        if (code != ES_DOC_OK)
        {
            m_nOpenState = EP_OPEN_GIVEN_UP;
            return;
        }
        FinishLoad(g_file.c_str(), TRUE);
        AfterOpen(g_file.c_str());
    }
};

void SeedFile(const std::string& corpus, const char* name, epDocument& doc)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        doc.Serialize(ar);
    }
    WriteWholeFile(corpus + "/" + name, block.GetData(), (size_t)block.GetLength());
}

// libFuzzer's entropic schedule weighs every feature a run touches, and an open touches tens of
// thousands (the reader, the layout, the student's dialog): its bookkeeping costs several times
// the open itself. The plain schedule is the default here; an -entropic flag given still wins.
void PlainScheduleUnlessAsked(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-entropic=", 10) == 0) return;
    static std::vector<char*> args;
    static char plain[] = "-entropic=0";
    args.assign(*argv, *argv + *argc);
    args.push_back(plain);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

// A written document, and a homework template, whose open asks for the student.
void Seed(const std::string& corpus)
{
    epDocument plain(nullptr);
    plain.InitFirstPage(ES_KIND_WRITING);
    SeedFile(corpus, "plain.qrd", plain);
    epDocument homework(nullptr);
    homework.InitFirstPage(ES_KIND_WRITING);
    homework.SetSaveCode(3);
    SeedFile(corpus, "homework.qrd", homework);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PlainScheduleUnlessAsked(argc, argv);
    g_folder = MakeProgramFolder("open_fuzz_");
    StartProgram();
    g_file = Wide(g_folder + "/input.qrd");

    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    auto* doc = new MemoryDoc;
    doc->Open(data, size);
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
