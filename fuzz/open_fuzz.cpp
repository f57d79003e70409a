// Opens random bytes as a file the user chose, the way the Open command does: written to a file
// and handed to the program's document template, which fills a new document by the file's kind
// (document, empty file, zip package, compound file, plain text). Whatever the bytes, the open
// ends with a document or a refusal, never a crash, a hang or a leak. Headless: the program
// starts on a private data folder, and any dialog an input raises (the homework student's) is
// cancelled at once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocmanager.h"
#include "app/shell/epdocument.h"
#include "app/shell/ephelper.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "fuzz_corpus.h"

namespace
{
class FuzzView : public CView
{
    DECLARE_DYNCREATE(FuzzView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(FuzzView, CView)

// The program with an empty command line.
class FuzzApp : public epApp
{
public:
    FuzzApp() { m_lpCmdLine = m_line; }

private:
    WCHAR m_line[1] = {0};
};

// The library's messages answered with OK and shown to nobody, as a user who confirms every
// question would.
class QuietDialogs : public esDialogManager
{
public:
    int ShowText(const zwstr&, UINT) override { return IDOK; }
    int ShowString(WORD, UINT) override { return IDOK; }
};

std::string g_folder;
std::u16string g_file;
epDocTemplate* g_docs = nullptr;

std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

void WriteFile(const std::string& path, const void* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

BOOL CancelEveryDialog(HWND dialog, void*)
{
    ::EndDialog(dialog, IDCANCEL);
    return TRUE;
}

void Seed(const std::string& corpus)
{
    epDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    zMemory block;
    {
        zArchive ar(&block, 0);
        doc.Serialize(ar);
    }
    WriteFile(corpus + "/plain.qrd", block.GetData(), (size_t)block.GetLength());
    WriteFile(corpus + "/text.txt", "two lines\r\nof text\r\n", 20);
    WriteFile(corpus + "/empty.qrd", "", 0);
}
} // namespace

// fontconfig keeps what it parsed of its configuration for the life of the process; the first
// input that draws text would otherwise be reported as leaking it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    char folder[] = "/tmp/open_fuzz_XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    g_folder = folder;
    // The program's data folder with the files a start needs.
    setenv("XDG_CONFIG_HOME", (g_folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_folder + "/data").c_str(), 1);
    setenv("XDG_DATA_DIRS", g_folder.c_str(), 1);
    const std::string prodata = g_folder + "/data/plumera/Prodata";
    std::system(("mkdir -p '" + prodata + "'").c_str());
    WriteFile(prodata + "/Dict1_Cn.sav", "data", 4);
    WriteFile(prodata + "/LbStl_Cn.sav", "data", 4);
    unsetenv("DISPLAY");
    // Never a second process: the faces come from the fonts/ folder beside the target.
    setenv("PLUMERA_RELAUNCHED", "1", 1);

    static epHelper helper;
    static QuietDialogs dialogs;
    esDialog::Initialize(&dialogs);
    static FuzzApp app;
    if (!app.InitInstance()) std::abort();
    // The program ends as it does when the user quits: its windows go before the leak check.
    // The window layer keeps its windows per thread, and a thread's objects go before the
    // exit handlers run, so the quitting is a thread object made after the layer's own.
    struct Quit
    {
        ~Quit()
        {
            if (CWnd* main = app.m_pMainWnd) ::DestroyWindow(main->GetSafeHwnd());
            app.ExitInstance();
        }
    };
    static thread_local Quit quit;
    (void)&quit;
    g_docs = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(FuzzView));
    app.AddDocTemplate(g_docs);
    PlatformSetModalIdleHook(&CancelEveryDialog, nullptr);
    g_file = Wide(g_folder + "/input.qrd");

    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFile(g_folder + "/input.qrd", data, size);
    CDocument* doc = g_docs->OpenDocumentFile(g_file.c_str());
    if (doc)
    {
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
