// Cut and Copy in a new document of the program, as the bars' update pass sees them: grey with
// a bare caret, offered once the user has selected text with the keyboard.
#include "app/tests/docfixture.h"

#include "app/shell/services/epcmdui.h"
#include "app/view/epdocview.h"
#include "app/agents/epuiviewagent.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"

namespace
{
class ClipboardStates : public doctest::DocFixture
{
protected:
    // The command's state as the frame's update pass finds it: the element starts enabled, as a
    // button the user saw enabled before.
    static int Offered(CCmdTarget* view, UINT id)
    {
        epCmdUI state(id, 1, 0);
        state.DoUpdate(view, TRUE);
        return state.GetEnabled();
    }
};
} // namespace

TEST_F(ClipboardStates, CutAndCopyAreGreyWithABareCaretAndOfferedOnceTextIsSelected)
{
    epDocView* view = NewFocusedEditor();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetAgent()->GetTUI(ES_TUI_ANY), nullptr) << "a new document is ready for typing";
    const UINT commands[] = {EP_ID_EDIT_CUT, EP_ID_EDIT_COPY};
    for (UINT id : commands) EXPECT_EQ(Offered(view, id), 0) << id << " in the empty document";

    session.Type(u"ab");
    session.PumpUntilIdle();
    for (UINT id : commands) EXPECT_EQ(Offered(view, id), 0) << id << " with the caret behind typed text";

    session.Key(VK_HOME);
    session.Key(VK_RIGHT, ui::kShift);
    session.PumpUntilIdle();
    esTextUI* text = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetSelState(), ES_SS_TEXT) << "Shift+Right selected a character";
    for (UINT id : commands) EXPECT_EQ(Offered(view, id), 1) << id << " with a character selected";

    // The selection collapses: grey again.
    session.Key(VK_RIGHT);
    session.PumpUntilIdle();
    ASSERT_EQ(text->GetSelState(), ES_SS_CARET);
    for (UINT id : commands) EXPECT_EQ(Offered(view, id), 0) << id << " after the selection collapsed";
}
