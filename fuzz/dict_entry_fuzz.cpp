// Random bytes as the dictionary entry a user picked in the completion pop-up, inserted by the
// agent of a headless document view in place of the characters typed before the caret. The
// first byte chooses how many characters the entry replaces; the rest is the entry, copied into
// a buffer of exactly its size. Whatever the bytes, the entry goes in or is refused, never a
// crash, a read outside the bytes, a hang or a leak; every step it records is undone again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <afxwin.h>
#include <afxframe.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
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
// An entry record: kind, 2L + 5, stamp, the key with its terminator, for kinds 1-3 the block.
std::string Record(char kind, const std::u16string& key, const std::string& block)
{
    std::string out{kind, (char)(2 * key.size() + 5), 0};
    for (char16_t c : key)
        out += (char)c, out += (char)(c >> 8);
    out += std::string(2, '\0');
    if (kind)
    {
        const size_t d = block.size() + 2;
        out += (char)d, out += (char)(d >> 8);
        out += block;
    }
    return out;
}

void Seed(const std::string& folder)
{
    const std::string word = "\x03" + Record(0, u"alpha", "");
    WriteWholeFile(folder + "/word", word.data(), word.size());
    const std::string formula = "\x02" + Record(2, u"fr", std::string("\x00\x04", 2));
    WriteWholeFile(folder + "/formula", formula.data(), formula.size());
    const std::string phrase =
        "\x00" + Record(1, u"xy", std::string("\x18\x01x\x00\x00\x00\x00\x01\x00\x00", 10));
    WriteWholeFile(folder + "/phrase", phrase.data(), phrase.size());
    // A text block: no description, option word 0, then a text clip's start.
    const std::string block =
        "\x01" + Record(3, u"blk", std::string("\x00\x00\x00\x05\x37\x08\x00\x02\x00\x00", 10));
    WriteWholeFile(folder + "/block", block.data(), block.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    unsetenv("DISPLAY");
    static QuietDialogs dialogs;
    esDialog::Initialize(&dialogs);
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 16)
{
    TextTarget* target = OneForTheRun<TextTarget>(u"Entry", u"say alp");
    const int length = data[0] % 8;
    std::vector<BYTE> entry(data + 1, data + size);
    entry.shrink_to_fit();
    esTextUI* ui = target->doc->GetTextUI();
    ui->CancelSel(ePos(target->para, target->para->length(), ES_TRIM_NORMAL));
    target->view->GetAgent()->InsertDictEntry(entry.empty() ? nullptr : entry.data(), entry.size(), length);
    // Whatever went in goes again, so that the text does not grow from input to input.
    while (target->doc->OnUnset(1))
    {
    }
    Pump();
    return 0;
}
