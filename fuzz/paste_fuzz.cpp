// Random bytes put on the clipboard as one format and pasted into the body text of a headless
// document view, the way the Paste command pastes it. The first byte chooses the format: the
// program's text and graphics data, HTML, Unicode and ANSI text, a DIB, a metafile picture
// header, question data, a question bank's tree path and an embedded object; or the program's
// data dropped onto the text as a move. Whatever the bytes, the paste ends pasted or refused
// (message 2005, shown to nobody), never a crash, a hang or a leak; a refused paste leaves the
// undo history as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <afxwin.h>
#include <afxframe.h>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/function/epclipboardguard.h"
#include "app/shell/epoleimple.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/esdialog.h"
#include "document/core/essettings.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"
#include "fuzz_corpus.h"
#include "fuzz_window.h"
#include "fuzz_entry.h"

#include <oleembed.h>

namespace
{
// The choices past the clipboard's formats.
const uint8_t kChoiceEmbedded = 10;
const uint8_t kChoiceDrop = 11;
const uint8_t kChoices = 12;

UINT FormatOf(uint8_t choice)
{
    switch (choice % kChoices)
    {
    case kChoiceEmbedded:
        return ::RegisterClipboardFormatW(u"Embed Source");
    case kChoiceDrop:
        return esSetting::YGK_Text;
    case 7:
        return esSetting::YGK_SnglExamData;
    case 8:
        return esSetting::YGK_MultExamData;
    case 9:
        return esSetting::YGK_ExamItem;
    case 0:
        return esSetting::YGK_Text;
    case 1:
        return esSetting::YGK_Grap;
    case 2:
        return esSetting::m_nClipFormat_Html;
    case 3:
        return CF_UNICODETEXT;
    case 4:
        return CF_TEXT;
    case 5:
        return CF_DIB;
    default:
        return CF_METAFILEPICT;
    }
}

void PutOnClipboard(UINT format, const void* bytes, size_t n)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (!h) return;
    if (n) std::memcpy(::GlobalLock(h), bytes, n);
    ::GlobalUnlock(h);
    if (!::OpenClipboard(nullptr))
    {
        ::GlobalFree(h);
        return;
    }
    ::EmptyClipboard();
    if (!::SetClipboardData(format, h)) ::GlobalFree(h);
    ::CloseClipboard();
}

void Seed(const std::string& folder)
{
    const std::string text = std::string(1, '\x03') + std::string("h\0i\0\0\0", 6);
    WriteWholeFile(folder + "/unicode", text.data(), text.size());
    const std::string html =
        std::string(1, '\x02') +
        "Version:0.9\r\nStartFragment:0000000040\r\nEndFragment:0000000050\r\n<b>a&amp;b</b>";
    WriteWholeFile(folder + "/html", html.data(), html.size());
    std::string dib(1 + 40 + 16, '\0');
    dib[0] = '\x05';
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 2;
    h.biHeight = -2;
    h.biPlanes = 1;
    h.biBitCount = 32;
    std::memcpy(dib.data() + 1, &h, sizeof h);
    WriteWholeFile(folder + "/dib", dib.data(), dib.size());
    // The opening of a question block: its mark, one question of one paragraph, the version.
    const std::string exam = std::string(1, '\x07') + std::string("EXAM\x01\x00\x01\x00\x37\x08\x00\x02", 12);
    WriteWholeFile(folder + "/exam", exam.data(), exam.size());
    PlatformEmbeddedObject object;
    object.extent = SIZE{1000, 500};
    object.data = {1, 2, 3};
    if (HGLOBAL block = PlatformWriteEmbeddedObject(object))
    {
        std::string embedded(1, (char)kChoiceEmbedded);
        embedded.append(static_cast<const char*>(::GlobalLock(block)), ::GlobalSize(block));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
        WriteWholeFile(folder + "/embedded", embedded.data(), embedded.size());
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    unsetenv("DISPLAY");
    static QuietDialogs dialogs;
    esDialog::Initialize(&dialogs);
    // Pasted objects reach their items through the program's service.
    static epOleImple service;
    esSetting::RegisterClipboardFormats();
    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 20)
{
    TextTarget* target = OneForTheRun<TextTarget>(u"Paste");
    const uint8_t choice = data[0] % kChoices;
    esTextUI* ui = target->doc->GetTextUI();
    ui->CancelSel(ePos(target->para, 0, ES_TRIM_NORMAL));
    epUIViewAgent* agent = target->view->GetAgent();
    if (choice == kChoiceDrop)
    {
        // Dropped as a move onto the text: the drop's own reader, on the bytes themselves.
        zMemory block;
        block.CopyFrom(data + 1, (unsigned)(size - 1));
        zArchive ar(&block, 1);
        agent->PasteClipData(ar, POINT{0, 0}, 1, 0, 2);
    }
    else
    {
        const UINT format = FormatOf(choice);
        PutOnClipboard(format, data + 1, size - 1);
        agent->PasteFormat(choice == kChoiceEmbedded ? EP_CLIP_FORMAT_OLE : format, 0);
    }
    // Whatever went in goes again, so that the text does not grow from input to input.
    while (target->doc->OnUnset(1))
    {
    }
    Pump();
    return 0;
}
