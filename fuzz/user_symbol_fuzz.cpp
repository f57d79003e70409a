// Random bytes as the symbol tool box's selected symbol, placed on the active canvas of a
// headless document view the way the symbol tool places it: armed, a press and a release.
// Whatever the bytes, the placement ends with the symbol's members on the canvas or with nothing
// started, never a crash, a hang or a leak; what went in goes again through undo.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <afxwin.h>
#include <afxframe.h>

#include "app/agents/epuiviewagent.h"
#include "app/panes/eptoolboxselection.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/znocopy.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/exam/esdialog.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapepath.h"
#include "fuzz_corpus.h"
#include "fuzz_window.h"
#include "fuzz_entry.h"

namespace
{
// A drawing page with its canvas active, shown in one view.
struct Target
{
    Target() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        doc->InitFirstPage(ES_KIND_WRITING);
        view = ShowInFrame(doc, u"Symbol", frame);
        agent = view->GetAgent();
        Pump();
    }
    ~Target()
    {
        frame->DestroyWindow();
        Pump();
        doc->Release();
    }
    Z_NO_COPY(Target);

    epDocument* doc;
    CFrameWnd* frame;
    epDocView* view;
    epUIViewAgent* agent;
};

void Select(const uint8_t* data, size_t size)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) return;
    if (size) std::memcpy(::GlobalLock(block), data, size);
    ::GlobalUnlock(block);
    epToolBoxSelection::SetSymbolData(block);
}

// A symbol of two squares and a control, as the tool box keeps one.
void Seed(const std::string& folder, esStyleSheet* sheet)
{
    esCanvas drawing(6000, 6000);
    for (int x : {0, 3000})
    {
        POINT pts[5] = {{x, 0}, {x + 2000, 0}, {x + 2000, 2000}, {x, 2000}, {x, 0}};
        BYTE types[5] = {0, 1, 1, 1, 0x81};
        drawing.AddItem(new esShapePath(pts, types, 5), 1);
    }
    esSnapManager snap;
    snap.PlatformBeginSnap({1000, 1000}, 10, 0);
    drawing.AddItem(new esShapeControl(&snap, 0x7101), 1);
    HGLOBAL block = static_cast<HGLOBAL>(drawing.GetCurrentData(sheet));
    if (!block) return;
    WriteWholeFile(folder + "/two_squares", ::GlobalLock(block), ::GlobalSize(block));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
}

Target* g_target = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    unsetenv("DISPLAY");
    static QuietDialogs dialogs;
    esDialog::Initialize(&dialogs);
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty())
    {
        epDocument seedDoc(nullptr);
        seedDoc.InitFirstPage(ES_KIND_WRITING);
        Seed(corpus, seedDoc.GetStyleSheet());
    }
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    // One view for the whole run: making a window per input would be most of the time.
    if (!g_target) g_target = new Target;
    // The window layer keeps its windows per thread, and a thread's objects go before the exit
    // handlers run: the view goes with a thread object made after the layer's own.
    static thread_local struct Cleanup
    {
        ~Cleanup()
        {
            epToolBoxSelection::SetSymbolData(nullptr);
            delete g_target;
        }
    } cleanup;
    (void)&cleanup;
    epUIViewAgent* agent = g_target->agent;
    Select(data, size);
    if (agent->BeginCreateShape(0xB002))
    {
        POINT at{3000, 3000};
        agent->OnCreateMouse(at, 0, WM_LBUTTONDOWN);
        agent->OnCreateMouse(at, 0, WM_LBUTTONUP);
        // A placement still under way is given up.
        if (agent->GetActiveTool() == 0x8000000) agent->CreateShapeLoop(at, 0, 31);
    }
    agent->SetActiveTool(0, 1);
    while (g_target->doc->OnUnset(1))
    {
    }
    Pump();
    return 0;
}
