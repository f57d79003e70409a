// Random bytes pasted into the resource tree from the clipboard: as "YRK Text", "YRK Graphics"
// or "YRK Symbols" into a library folder (the first byte picks the format), or as a file
// manager's CF_HDROP list onto a root. Nothing crashes or reads past the bytes; what the tree
// stores reads back as an item, and every stored item is taken out again so that the library
// stays small.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <afxcmn.h>
#include <afxwin.h>

#include "app/panes/eprestreectrl.h"
#include "app/panes/epresrootlist.h"
#include "app/panes/epstorage.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "ui/controls/xwinapp.h"

namespace
{
class FuzzApp : public xWinApp
{
};

FuzzApp* g_app = nullptr;
CWnd* g_host = nullptr;
epResTreeCtrl* g_tree = nullptr;

// The window layer keeps its windows per thread, and a thread's objects go before the exit
// handlers run: the windows go with a thread object made after the layer's own, so every
// control's state is freed with its window before the leak check at exit.
void DestroyWindows()
{
    if (g_host && g_host->GetSafeHwnd()) g_host->DestroyWindow();
    delete g_tree;
    delete g_host;
    g_tree = nullptr;
    g_host = nullptr;
}
HTREEITEM g_root = nullptr, g_folder = nullptr;
zwstr g_library;

void Put(UINT format, const uint8_t* data, size_t size)
{
    if (!::OpenClipboard(nullptr)) std::abort();
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (size) std::memcpy(::GlobalLock(block), data, size), ::GlobalUnlock(block);
    ::SetClipboardData(format, block);
    ::CloseClipboard();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    MakeFuzzDataFolder("resource_drop_fuzz");
    epResetDataPathForTest();
    const zwstr data = epGetDataPath(u"Data", 1);
    if (data.IsEmpty()) std::abort();
    g_library = data + u"/Res1.sds";
    epStorage::CreateLibrary(g_library, u"Lib");
    {
        epStorage storage(g_library);
        storage.SetAccessMode(STGM_READWRITE);
        IStorage* top = storage.OpenPath(u"\\Lib\\");
        IStorage* box = nullptr;
        if (!top || FAILED(top->CreateStorage(u"Box", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &box)))
            std::abort();
        box->Release();
    }
    {
        epResRootList list;
        auto* root = new epResRoot;
        root->kind = 4;
        root->name = u"Mine";
        root->NewLibrary(g_library, nullptr);
        list.Insert(root);
        list.Save();
    }
    esSetting::RegisterClipboardFormats();
    g_app = new FuzzApp;
    g_host = new CWnd;
    g_host->CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0);
    g_tree = new epResTreeCtrl;
    if (!g_tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 280), g_host, 100)) std::abort();
    static thread_local struct Cleanup
    {
        ~Cleanup() { DestroyWindows(); }
    } cleanup;
    (void)&cleanup;
    g_tree->LoadRoots();
    g_root = g_tree->GetRootItem();
    HTREEITEM library = g_tree->GetChildItem(g_root);
    g_tree->Expand(library, TVE_EXPAND);
    g_folder = g_tree->FindChild(library, u"Box");
    if (!g_folder) std::abort();
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty())
    {
        const std::vector<BYTE> drop = epMakeDropFiles(u"/tmp/a.sds\0", 11);
        std::string seed(1, '\3');
        seed.append(reinterpret_cast<const char*>(drop.data()), drop.size());
        WriteWholeFile(corpus + "/drop", seed.data(), seed.size());
        const char text[] = "\0\x05\x37\x08\x00\x02\x01\x02";
        WriteWholeFile(corpus + "/text", text, sizeof text - 1);
    }
    return 0;
}

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    const uint8_t pick = data[0] & 3;
    ++data;
    --size;
    if (pick == 3)
    {
        std::vector<zwstr> files;
        epReadDropFiles(data, size, files);
        if (files.size() > (size_t)kMaxDropFiles) std::abort();
        Put(CF_HDROP, data, size);
        g_tree->SelectItem(g_root);
        g_tree->SendMessage(WM_COMMAND, EP_ID_RES_PASTE);
        return 0;
    }
    const UINT formats[] = {esSetting::YGK_Text, esSetting::YGK_Grap, esSetting::YGK_Symbols};
    Put(formats[pick], data, size);
    g_tree->SelectItem(g_folder);
    g_tree->SendMessage(WM_COMMAND, EP_ID_RES_PASTE);
    // What was stored reads back.
    if (HTREEITEM stored = g_tree->GetChildItem(g_folder))
    {
        zSharedMemory* back = g_tree->ReadItemData(stored);
        if (!back) std::abort();
        delete back;
        const zwstr name((LPCWSTR)g_tree->GetItemText(stored));
        g_tree->DeleteItem(stored);
        epStorage storage(g_library);
        storage.SetAccessMode(STGM_READWRITE);
        if (IStorage* folder = storage.OpenPath(u"\\Lib\\Box\\")) folder->DestroyElement(name);
    }
    return 0;
}
