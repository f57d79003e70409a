// A new user formats a paragraph: two paragraphs typed, the paragraph dialog opened over them,
// its controls walked with Tab in the order of its template, Escape that leaves the dialog open
// (nothing typed is lost), and Cancel reached by its mnemonic, which closes it with the document
// as it was. The dialog's picture is kept with the scenario's.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/dialogs/text/epdlgpara.h"
#include "app/view/epdocview.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"

using scenario::Scenario;

TEST_F(Scenario, FormatParagraph)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"The first paragraph");
    Key(VK_RETURN);
    Type(u"The second paragraph");
    const std::u16string typed = Text(doc);
    ExpectText(doc, u"The first paragraph\nThe second paragraph", "typed");
    const BOOL modified = doc->IsModified();

    // The template order of the controls that take the focus.
    const std::vector<int> order{IDC_PARA_OK, IDC_PARA_CANCEL, IDC_PARA_TAB, IDC_PARA_APPLYTO};
    std::vector<int> walked;
    bool openAfterEscape = false;
    bool applyTo = false;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        HWND combo = ::GetDlgItem(dialog, IDC_PARA_APPLYTO);
                        applyTo = ::IsWindowVisible(combo);
                        // "All selected paragraphs", then the kind the two paragraphs counted.
                        EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
                        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("dialog")));
                        for (size_t i = 0; i < order.size(); ++i)
                        {
                            walked.push_back(::GetDlgCtrlID(::GetFocus()));
                            session.Key(VK_TAB);
                        }
                        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), order.front()) << "Tab does not come round";
                        session.Key(VK_ESCAPE);
                        openAfterEscape = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        session.Key('C', ui::kAlt);
                    });
    // The paragraph command, as the text menu gives it.
    ::SendMessage(frame, WM_COMMAND, EP_ID_FORMAT_PARAGRAPH, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(applyTo) << "the body text's dialog offers ApplyTo";
    EXPECT_EQ(walked, order);
    EXPECT_TRUE(openAfterEscape);
    ExpectText(doc, typed, "after Cancel");
    EXPECT_EQ(doc->IsModified(), modified);
    Shot("after-cancel");
    // The typed text is not kept.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
