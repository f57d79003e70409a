// Random bytes offered by a drag as one format and dropped onto the body text of a headless
// document view, the way the view's drop target takes them: the first byte chooses the format
// (the program's text, its graphics, a question item, question data, or text beside the
// symbols format) and, with its high bit, a move or a copy. Whatever the bytes, the drop is
// taken or refused, never a crash, a hang or a leak; the symbols format is never taken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <afxwin.h>
#include <afxframe.h>
#include <afxole.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/core/essettings.h"
#include "document/doc/esdocpage.h"
#include "document/edit/estextui.h"
#include "document/exam/esdialog.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"
#include "fuzz_corpus.h"
#include "fuzz_window.h"
#include "fuzz_entry.h"

namespace
{
const uint8_t kChoices = 5;
const uint8_t kChoiceSymbols = 4;

UINT FormatOf(uint8_t choice)
{
    switch (choice % kChoices)
    {
    case 1: return esSetting::YGK_Grap;
    case 2: return esSetting::YGK_ExamItem;
    case 3: return esSetting::YGK_SnglExamData;
    default: return esSetting::YGK_Text;
    }
}

void Seed(const std::string& folder)
{
    // The opening of the program's text data: its kind and a version.
    const std::string text = std::string(1, '\x00') + std::string("\x05\x00\x00\x00\x01", 5);
    WriteWholeFile(folder + "/text", text.data(), text.size());
    const std::string symbols = std::string(1, '\x04') + std::string("\x05\x00\x00\x00\x01", 5);
    WriteWholeFile(folder + "/symbols", symbols.data(), symbols.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    unsetenv("DISPLAY");
    static QuietDialogs dialogs;
    esDialog::Initialize(&dialogs);
    esSetting::RegisterClipboardFormats();
    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 20)
{
    TextTarget* target = OneForTheRun<TextTarget>(u"Drop");
    const uint8_t choice = (uint8_t)((data[0] & 0x7F) % kChoices);
    const DROPEFFECT effect = (data[0] & 0x80) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    target->doc->GetTextUI()->CancelSel(ePos(target->para, 0, ES_TRIM_NORMAL));
    COleDataSource source;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size > 1 ? size - 1 : 1);
    if (!block) return 0;
    if (size > 1) std::memcpy(::GlobalLock(block), data + 1, size - 1);
    ::GlobalUnlock(block);
    source.CacheGlobalData((CLIPFORMAT)FormatOf(choice), block);
    if (choice == kChoiceSymbols)
        source.CacheGlobalData((CLIPFORMAT)esSetting::YGK_Symbols, ::GlobalAlloc(GMEM_MOVEABLE, 1));
    COleDataObject object;
    object.PlatformAttachSource(&source);
    const CPoint point(100, 100);
    target->view->OnDragEnter(&object, 0, point);
    target->view->OnDragOver(&object, effect == DROPEFFECT_COPY ? MK_CONTROL : 0, point);
    const BOOL taken = target->view->OnDrop(&object, effect, point);
    if (choice == kChoiceSymbols && taken) std::abort();
    target->view->OnDragLeave();
    // Whatever went in goes again, so that the text does not grow from input to input.
    while (target->doc->OnUnset(1))
    {
    }
    Pump();
    return 0;
}
