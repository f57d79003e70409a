// The main frame answers the colour buttons' question for the document's colours: the active
// editor view appends the colours of its document for the button's command, and nothing else is
// added; a question without an array is answered without harm.
#include "app/tests/docfixture.h"

#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "base/zarray.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xlibrary.h"

namespace
{
class FrameColours : public doctest::DocFixture
{
};

TEST_F(FrameColours, TheActiveViewFillsTheArrayWithItsDocumentsColoursForTheButtonsCommand)
{
    epDocView* view = NewFocusedEditor();
    ASSERT_NE(view, nullptr);
    session.Type(u"Some words");
    session.PumpUntilIdle();
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    epDocument* document = static_cast<epDoc*>(view->GetDocument())->m_pDocument;
    esPara* first = nullptr;
    document->EnumParagraphs([&](esPara* p) { return first = first ? first : p, 0; }, 0);
    ASSERT_NE(first, nullptr);
    ui->GetSelector()->Select(ePos(first, 0, ES_TRIM_NORMAL), ePos(first, first->length(), ES_TRIM_NORMAL), 0);
    ui->UpdateSelInfo(1, 1);
    frame->GetValueManager()->SetValue(5, 0xFF0000FF);
    view->SendMessage(WM_COMMAND, epcmd::kFontColour, 0);
    session.PumpUntilIdle();

    zArray<DWORD> asked;
    asked.Add(0x12345678); // what the button held before stays first
    EXPECT_EQ(frame->SendMessage(WQM_GETDOCUMENTCOLORS, epcmd::kFontColour, (LPARAM)&asked), 0);
    zArray<DWORD> direct;
    view->GetDocumentColors(epcmd::kFontColour, direct);
    ASSERT_EQ(asked.GetCount(), direct.GetCount() + 1);
    EXPECT_EQ(asked[0], 0x12345678u);
    bool found = false;
    for (unsigned i = 0; i < direct.GetCount(); ++i)
    {
        EXPECT_EQ(asked[i + 1], direct[i]) << i;
        found = found || direct[i] == 0xFF0000FFu;
    }
    EXPECT_TRUE(found) << "the colour just given is among the document's";

    // Another command gets nothing; no array, no harm.
    zArray<DWORD> other;
    EXPECT_EQ(frame->SendMessage(WQM_GETDOCUMENTCOLORS, EP_ID_FONT_NAME, (LPARAM)&other), 0);
    EXPECT_EQ(other.GetCount(), 0u);
    EXPECT_EQ(frame->SendMessage(WQM_GETDOCUMENTCOLORS, epcmd::kFontColour, 0), 0);
}
} // namespace
