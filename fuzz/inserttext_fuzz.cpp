// Random bytes as UTF-16 text from outside the keyboard, with their count, through the
// controller's InsertText on a document of one paragraph and then typed as the paste command
// types it. The line-feed question is answered in turn Yes, No and Cancel. Whatever the text,
// the buffer is typed or dropped, never a crash, a hang or a leak; Cancel inserts nothing and
// Yes leaves no line feed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/exam/esdialog.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "fuzz_textbody.h"

namespace
{
// Yes, No and Cancel in turn, one answer per question; how many were asked.
class TurnDialogs : public esDialogManager
{
public:
    int ShowText(const zwstr&, UINT) override { return IDOK; }
    int ShowString(WORD, UINT) override
    {
        asked++;
        return answer;
    }
    int answer = IDYES;
    int asked = 0;
};

const int kTurns[] = {IDYES, IDNO, IDCANCEL};

int LineFeeds(esTopTable* table)
{
    int n = 0;
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
            for (int i = 0; i < line->length(); i++)
                if (line->GetAt(i) == u'\n') n++;
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TurnDialogs dialogs;
    static unsigned turn = 0;
    esDialog::Initialize(&dialogs);
    dialogs.answer = kTurns[turn++ % 3];
    dialogs.asked = 0;

    std::vector<WCHAR> text(size / 2);
    if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(WCHAR));

    esDocument doc(nullptr);
    const auto [table, cell, para] = MakeTextBody(doc);
    {
        esTextUI ui(doc.GetStyleSheet());
        ui.SetTextUI(table);
        ui.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
        ui.InsertText(text.data(), (UINT)text.size(), 0);
        if (dialogs.asked > 1) std::abort();
        if (dialogs.asked && dialogs.answer == IDCANCEL && ui.GetBufferCount()) std::abort();
        if (ui.GetBufferCount() > text.size()) std::abort();
        esUpdateRect rect(0, 0);
        ui.FlushTyping(&doc, &rect);
        if (ui.GetBufferCount()) std::abort();
        if (dialogs.asked && dialogs.answer == IDYES && LineFeeds(table)) std::abort();
        ui.SetTextUI(nullptr);
    }
    esDialog::Initialize(nullptr);
    return 0;
}
