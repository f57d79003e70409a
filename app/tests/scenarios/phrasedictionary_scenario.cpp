// A new user keeps a phrase: "hello" typed and selected, Ctrl+D opens the add dialog, the key
// "hw" is typed and confirmed; the Page tab's Dictionaries command opens the manager, whose
// editor of the dictionary lists the entry; a set read afresh from the data folder (as after a restart) holds it.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>
#include "ui/frame/xtoolbarbutton.h"

#include "app/find/dict/epdicteditor.h"
#include "app/find/dict/epdlgdictmanager.h"
#include "app/find/epdlgdictionary.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"

using scenario::Scenario;

TEST_F(Scenario, PhraseDictionary)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"hello");
    session.Advance(1000);
    ExpectText(doc, u"hello", "typed");
    Key(VK_HOME, ui::kShift);
    session.Advance(500);

    std::u16string shown;
    session.OnModal(IDD_ADDTEXTTODICT,
                    [&](HWND dialog)
                    {
                        WCHAR text[64] = {};
                        ::GetDlgItemTextW(dialog, IDC_ADDDICT_TEXT, text, 64);
                        shown = text;
                        session.Edit(IDC_ADDDICT_KEY).Type(u"hw");
                        session.Click(IDOK);
                    });
    Key('D', ui::kCtrl);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(shown, u"hello") << "the dialog shows the selected text";

    // The Page tab's Dictionaries button lies past the right edge of a 1920-pixel window (the
    // tab's groups are wider than the screen), so the button's command goes to the frame as its
    // click would send it; the button itself is checked to be on the tab and enabled.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
    xToolbarButton* button = MainToolButton(epcmd::kDictionaries);
    ASSERT_NE(button, nullptr) << "the Dictionaries button is on the Page tab";
    session.Advance(1000);
    EXPECT_FALSE(button->GetFlags() & 0x4) << "the button is enabled";
    std::vector<std::u16string> entries;
    session.OnModal(IDD_DICTMANAGER,
                    [&](HWND)
                    {
                        // The only dictionary is selected: its editor lists the entry.
                        session.OnModal(IDD_DICT_EDITOR,
                                        [&](HWND editor)
                                        {
                                            auto* list = dynamic_cast<epKeywordListbox*>(
                                                CWnd::FromHandlePermanent(::GetDlgItem(editor, IDC_DICT_EDITOR_LIST)));
                                            epKeywordItemData* model = list ? list->GetItemData() : nullptr;
                                            for (int i = 0; model && i < model->GetCount(); ++i)
                                                entries.emplace_back(model->GetKey(i));
                                            session.Click(IDCANCEL);
                                        });
                        session.Click(IDC_DICTMGR_EDIT);
                        session.Click(IDOK);
                    });
    main->SendMessage(WM_COMMAND, epcmd::kDictionaries, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(entries, std::vector<std::u16string>{u"hw"});

    esDictManager kept;
    ASSERT_EQ(kept.Read(1, nullptr), 1);
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(kept.GetAt(0)->Find(u"hw"), 0) << "the entry is in the file";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
