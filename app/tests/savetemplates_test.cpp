// The template saves of a document: the homework template's proposed name, its file and message;
// the template written from the template dialog, without the password a protected document
// asks again first; and the update rule both template commands share.
#include "app/tests/docfixture.h"

#include "app/dialogs/page/print/epdlgcheckpwd.h"
#include "app/dialogs/page/epdlgsaveastemplate.h"
#include "app/dialogs/page/eptabdoctmplate.h"
#include "app/shell/epdocument.h"
#include "document/core/ephost.h"
#include "document/doc/esdocument.h"
#include "document/doc/eshomework.h"

#include <memory>

#include <afxres.h>

using doctest::DocFixture;

namespace
{
class TemplateSaves : public DocFixture
{
};

// Takes the place of a menu item in an update call: it keeps the last value a handler passed to
// Enable, so one object can go through several updates in a row.
class RecordingUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};
} // namespace

// The cut is made in the title, not in the path: "Unit.two.qrd" gives "Unit", while the dot in the
// folder "v1.2" is left alone. The proposal stays in the document's folder, and an untitled
// document has none, so its whole proposal is the bare name.
TEST_F(TemplateSaves, TheHomeworkTemplateProposalCutsTheNameAtItsFirstDot)
{
    const struct
    {
        const char* path; // in the test folder ("" for an untitled document)
        const char16_t* title;
        const char* expected; // in the test folder, else the whole proposal
    } cases[] = {
        {"Lesson.qrd", u"Lesson.qrd", "Lesson(作业模版).hwk"},
        {"Unit.two.qrd", u"Unit.two.qrd", "Unit(作业模版).hwk"},
        {"v1.2/Plan.qrd", u"Plan.qrd", "v1.2/Plan(作业模版).hwk"},
        {"", u"Untitled 3", ""},
    };
    for (const auto& c : cases)
    {
        epDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        if (*c.path) doc->SetPathName(Path(c.path).c_str(), FALSE);
        // Set after the path, because SetPathName in MFC also derives a title from the file name
        // and would replace this one.
        doc->SetTitle(c.title);
        const std::u16string proposal((LPCWSTR)doc->ProposeHomeworkTemplateName());
        if (*c.path)
            EXPECT_EQ(proposal, Path(c.expected)) << c.path;
        else
            EXPECT_EQ(proposal, u"Untitled 3(作业模版).hwk");
    }
}

TEST_F(TemplateSaves, AHomeworkTemplateIsWrittenWithAnIdentifierAndTheDocumentKeepsItsPath)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnSaveDocument(Path("Lesson.qrd").c_str()));
    std::u16string proposed, title;
    // The answer has to be in place before the command runs, since the command does not return
    // until its modal dialog is closed. The handler notes the proposed name and title before it
    // chooses the file.
    session.AnswerFileDialog([&](HWND dialog) {
        proposed = doctest::DialogFileName(dialog);
        title = doctest::DialogTitle(dialog);
        session.FileDialogChoose(dialog, Path("Lesson(作业模版).hwk"));
    });
    // The identifier is a static that outlives a single document. Emptied here, it can only be
    // filled again by the save below.
    esHomework::m_strLastGUID.Empty();
    doc->OnSaveHomeworkTemplate();
    session.PumpUntilIdle();
    EXPECT_EQ(proposed, Path("Lesson(作业模版).hwk"));
    // The expected title comes from the same string resource as MFC's save dialog, so the check
    // does not depend on the language of the resources.
    CString saveTitle;
    saveTitle.LoadString(AFX_IDS_SAVEFILE);
    EXPECT_EQ(title, std::u16string((LPCWSTR)saveTitle));
    EXPECT_GT(epGetFileKind(Path("Lesson(作业模版).hwk").c_str()), -1);
    ASSERT_FALSE(esHomework::m_strLastGUID.IsEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::u16string shown = dialogs.shown[0].text;
    EXPECT_NE(shown.find(u" (ID: " + std::u16string(esHomework::m_strLastGUID.GetString()) + u" )"), std::u16string::npos)
        << testsupport::U8(shown);
    EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
    // The path still names the .qrd and not the .hwk just written: the template is a side copy,
    // not a "save as".
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("Lesson.qrd"));

    // A cancelled dialog writes nothing and says nothing.
    session.AnswerFileDialog([](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    doc->OnSaveHomeworkTemplate();
    session.PumpUntilIdle();
    EXPECT_EQ(dialogs.shown.size(), 1u);

    RecordingUI ui;
    doc->OnUpdateSaveTemplates(&ui);
    EXPECT_TRUE(ui.enabled);
    // Nothing but this flag changes between the two updates, so it alone accounts for the
    // different answer.
    doc->m_bEmbedded = TRUE;
    doc->OnUpdateSaveTemplates(&ui);
    EXPECT_FALSE(ui.enabled) << "an embedded document";
    doc->m_bEmbedded = FALSE;
}

namespace
{
// Types the category and name into the next template dialog and presses OK.
void AnswerTemplateDialog(ui::Session& session, const char16_t* category, const char16_t* name,
                          std::u16string* description = nullptr)
{
    // The handler runs when the dialog opens, after this function has returned. It copies the
    // pointers but not the texts, so the caller's strings and *description must live until the
    // dialog is done.
    session.OnModal(IDD_SAVEASTEMPLATE, [&session, category, name, description](HWND dialog) {
        // Read before the field is overwritten below, so it holds what the dialog itself offered.
        if (description)
        {
            *description = session.Edit(IDC_SAVETEMPL_DESCRIPTION).Text();
        }
        // The text goes into the first child window of the category control, not into the control
        // itself.
        ui::EditControl(session, ::GetWindow(::GetDlgItem(dialog, IDC_SAVETEMPL_CATEGORY), GW_CHILD)).Type(category);
        session.Edit(IDC_SAVETEMPL_NAME).Type(name);
        ::SetDlgItemTextW(dialog, IDC_SAVETEMPL_DESCRIPTION, u"For week one");
        session.Click(IDOK);
    });
}

// Types the steps into the next password check: each a try, null for Cancel.
void AnswerPassword(ui::Session& session, std::vector<const char16_t*> steps)
{
    // The dialog is recognised by its password field, not by a dialog id. The steps are captured
    // by value because the caller's list may be gone by the time it opens.
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_CHECKPWD_EDIT) != nullptr; },
                    [steps](HWND dialog) {
                        for (const char16_t* step : steps)
                        {
                            // A try can close the dialog, so the handle is tested before the next
                            // one is sent.
                            if (!::IsWindow(dialog)) break;
                            if (!step)
                            {
                                ::SendMessageW(dialog, WM_COMMAND, IDC_CHECKPWD_CANCEL, 0);
                                // Cancel ends the sequence; steps listed after a null would not be
                                // sent.
                                break;
                            }
                            ::SetDlgItemTextW(dialog, IDC_CHECKPWD_EDIT, step);
                            ::SendMessageW(dialog, WM_COMMAND, IDC_CHECKPWD_OK, 0);
                        }
                    });
}

std::u16string TemplateFile(const char16_t* category, const char16_t* name)
{
    // The category is a folder under Templates: "Units" and "Week one" give Templates\Units\Week
    // one.tpl.
    return std::u16string(epGetDataPath(u"Templates", 0).GetString()) + u"\\" + category + u"\\" + name + u".tpl";
}
} // namespace

TEST_F(TemplateSaves, ATemplateIsWrittenFromTheDialogWithTheDescriptionAndTheDocumentKeepsItsPath)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnSaveDocument(Path("Lesson.qrd").c_str()));
    doc->SetPathName(Path("Lesson.qrd").c_str(), FALSE);
    // A known description, so the text the dialog offers can be told from an empty field and from
    // the one typed over it.
    doc->GetDocument()->SetDocText(ES_DOC_ACCOUNT, u"Old words");
    std::u16string offered;
    AnswerTemplateDialog(session, u"Units", u"Week one", &offered);
    // Sent through command routing, as a menu choice would be, so the command's entry in the
    // message map is tested along with its handler.
    doc->OnCmdMsg(EP_ID_SAVE_TEMPLATE, CN_COMMAND, nullptr, nullptr);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(offered, u"Old words") << "the dialog starts with the document's description";
    const std::u16string file = TemplateFile(u"Units", u"Week one");
    std::unique_ptr<esDocument> read = epTabDocTmplate::ReadTemplate(file.c_str());
    ASSERT_NE(read, nullptr) << testsupport::U8(file);
    EXPECT_EQ(std::u16string(read->GetDocText(ES_DOC_ACCOUNT).GetString()), u"For week one");
    // The whole list is compared: 3141 is the one message, with no password question for an
    // unprotected document.
    EXPECT_EQ(Numbers(), (std::vector<WORD>{3141}));
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("Lesson.qrd"));
}

TEST_F(TemplateSaves, AProtectedDocumentAsksItsPasswordAndTheTemplateHasNone)
{
    const struct
    {
        int answer; // to message 3804
        // Left empty for IDCANCEL, where the password dialog is not expected to open. Three wrong
        // tries or a null end it without a template; "wrong" then "geheim" shows that one failed
        // try does not.
        std::vector<const char16_t*> tries;
        bool written;
    } cases[] = {
        {IDCANCEL, {}, false},
        {IDOK, {u"a", u"b", u"c"}, false},
        {IDOK, {nullptr}, false},
        {IDOK, {u"wrong", u"geheim"}, true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        epDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        doc->GetDocument()->SetPassword(u"geheim");
        // The record would otherwise carry over from the previous case, and shown[0] below must be
        // this case's first message.
        dialogs.shown.clear();
        dialogs.answer = c.answer;
        if (c.answer == IDOK) AnswerPassword(session, c.tries);
        // Each case gets its own name, Locked 0 to Locked 3, so a file from one case cannot count
        // for another.
        const std::u16string name = u"Locked " + testsupport::U16(std::to_string(n++));
        // Queued after the password answers, the order in which the two dialogs open, and only
        // where the save is expected to get that far.
        if (c.written) AnswerTemplateDialog(session, u"Units", name.c_str());
        doc->OnCmdMsg(EP_ID_SAVE_TEMPLATE, CN_COMMAND, nullptr, nullptr);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown[0].number, 3804);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)(MB_OKCANCEL | MB_ICONINFORMATION));
        const std::u16string file = TemplateFile(u"Units", name.c_str());
        EXPECT_EQ(epGetFileKind(file.c_str()) > -1, c.written) << n;
        zwstr kept;
        // The template loses the password but the open document must not, whether the save went
        // through or was given up.
        doc->GetDocument()->GetPassword(kept);
        EXPECT_EQ(std::u16string(kept.GetString()), u"geheim") << "the document keeps its password";
        if (!c.written) continue;
        // Read without a host to ask: only a template without a password opens.
        EXPECT_NE(epTabDocTmplate::ReadTemplate(file.c_str()), nullptr);
        // The last message, not the only one: 3804 came before it.
        EXPECT_EQ(Numbers().back(), 3141);
    }
}

TEST_F(TemplateSaves, BothTemplateCommandsAreOfferedForAPlainDocumentOnly)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    for (UINT id : {EP_ID_SAVE_TEMPLATE, EP_ID_SAVE_HOMEWORK_TEMPLATE})
    {
        RecordingUI ui;
        ui.m_nID = id;
        // Goes through the message map, so both ids must lead to the update rule; the direct call
        // in the homework test does not show that.
        doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_TRUE(ui.enabled) << id;
        doc->m_bEmbedded = TRUE;
        doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_FALSE(ui.enabled) << id;
        // The document is shared by both passes, so the second id would start out embedded if the
        // flag stayed set.
        doc->m_bEmbedded = FALSE;
    }
}
