// The password of a protected document: the check dialog's three tries and its messages, the
// document's prompt (only inside a main frame), a protected file saved and opened again through
// the dialog as a user types into it, and the library document's title and change hooks reaching
// the program's document.
#include "app/tests/docfixture.h"

#include "app/dialogs/page/print/epdlgcheckpwd.h"
#include "app/dialogs/page/print/epdlgpassword.h"
#include "app/view/epdocview.h"
#include "app/shell/epdocument.h"
#include "document/doc/esmd5.h"

#include <afxole.h>

#include <filesystem>

using doctest::DocFixture;

namespace
{
// What the user does in the dialog: a text typed before pressing OK, or Cancel (null).
using Steps = std::vector<const char16_t*>;

class Password : public DocFixture
{
protected:
    Password() { esMd5(u"geheim").GetDigestKey(digest); }

    // Plays the steps in the next password dialog; after each try notes whether the entry's
    // whole text was selected and had the focus, ready for the next try.
    void Play(const Steps& steps)
    {
        session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_CHECKPWD_EDIT) != nullptr; },
                        [this, steps](HWND dialog) {
                            HWND edit = ::GetDlgItem(dialog, IDC_CHECKPWD_EDIT);
                            EXPECT_TRUE(::GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD) << "the password is never shown";
                            for (const char16_t* step : steps)
                            {
                                if (!::IsWindow(dialog)) break;
                                if (!step)
                                {
                                    ::SendMessageW(dialog, WM_COMMAND, IDC_CHECKPWD_CANCEL, 0);
                                    break;
                                }
                                ::SetWindowTextW(edit, step);
                                ::SendMessageW(dialog, WM_COMMAND, IDC_CHECKPWD_OK, 0);
                                DWORD from = 1, to = 0;
                                ::SendMessageW(edit, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
                                selectedAfter.push_back(from == 0 && to == (DWORD)::GetWindowTextLengthW(edit) && ::GetFocus() == edit);
                            }
                        });
    }

    DWORD digest[4] = {};
    std::vector<bool> selectedAfter;
};
} // namespace

TEST_F(Password, TheDialogAllowsThreeWrongTries)
{
    // Each sequence of tries, the messages it shows and how the dialog ends.
    const struct
    {
        Steps steps;
        std::vector<WORD> messages;
        INT_PTR result;
        const char16_t* password;
    } cases[] = {
        {{u"geheim"}, {}, IDOK, u"geheim"},
        {{u"", u"geheim"}, {2703}, IDOK, u"geheim"},
        {{u"Geheim", u"geheim"}, {2704}, IDOK, u"geheim"},
        {{u"a", u"", u"b", u"geheim"}, {2704, 2703, 2704}, IDOK, u"geheim"}, // an empty entry is no try
        {{u"a", u"b", u"c"}, {2704, 2704, 2705}, IDCANCEL, u""},
        {{u"a", nullptr}, {2704}, IDCANCEL, u""},
        {{nullptr}, {}, IDCANCEL, u""},
    };
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        selectedAfter.clear();
        Play(c.steps);
        epDlgCheckPwd dialog(digest, frame);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.messages.size();
        EXPECT_EQ(Numbers(), c.messages);
        EXPECT_EQ(std::u16string(dialog.GetPassword()), c.password);
        // Every try that leaves the dialog open selects the entry again.
        for (size_t i = 0; i + 1 < selectedAfter.size(); i++)
            EXPECT_TRUE(selectedAfter[i]) << "try " << i;
    }
    session.ExpectModalsDone();
}

TEST_F(Password, TheDocumentAsksInsideItsMainFrame)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    zwstr password(u"stale");

    Play({u"x", u"geheim"});
    EXPECT_EQ(doc->GetDocument()->OnCheckPassword(digest, password), 1);
    EXPECT_EQ(std::u16string((const WCHAR*)password), u"geheim");
    EXPECT_EQ(Numbers(), std::vector<WORD>{2704});

    Play({nullptr});
    EXPECT_EQ(doc->GetDocument()->OnCheckPassword(digest, password), 0);
    EXPECT_TRUE(password.IsEmpty()) << "a refusal leaves no password behind";
    session.ExpectModalsDone();
}

TEST_F(Password, WithoutAMainFrameNobodyIsAsked)
{
    // A document without a view (as during start-up) and a scratch document without a host.
    epDoc* alone = new epDoc;
    epDocument scratch(nullptr);
    for (esDocument* doc : {static_cast<esDocument*>(alone->GetDocument()), static_cast<esDocument*>(&scratch)})
    {
        zwstr password(u"stale");
        EXPECT_EQ(doc->OnCheckPassword(digest, password), 0);
        EXPECT_TRUE(password.IsEmpty());
    }
    EXPECT_EQ(session.PendingModals(), 0u);
    alone->OnCloseDocument();
}

namespace
{
class ProtectedFile : public DocFixture
{
protected:
    // A document of one writing page with a title, saved under the name with the password.
    void SaveProtected(const std::string& name, const char16_t* password)
    {
        epDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        doc->GetDocument()->SetTitle(u"Lesson 7");
        doc->GetDocument()->SetPassword(password);
        ASSERT_TRUE(doc->OnSaveDocument(Path(name).c_str()));
        doc->OnCloseDocument();
        ASSERT_EQ(DocumentCount(), 0);
        dialogs.shown.clear();
    }

    // The user types each text into the password dialog and clicks OK (null: clicks Cancel).
    void Answer(const Steps& steps)
    {
        session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_CHECKPWD_EDIT) != nullptr; },
                        [this, steps](HWND dialog) {
                            for (const char16_t* step : steps)
                            {
                                if (!::IsWindow(dialog)) break;
                                if (!step)
                                {
                                    session.Click(IDC_CHECKPWD_CANCEL);
                                    break;
                                }
                                session.Edit(IDC_CHECKPWD_EDIT).Type(step);
                                session.Click(IDC_CHECKPWD_OK);
                            }
                        });
    }
};
} // namespace

TEST_F(ProtectedFile, TheRightPasswordOpensTheDocumentWhole)
{
    SaveProtected("secret.qrd", u"geheim");
    EXPECT_EQ(dir.Read("secret.qrd").substr(0, 8), std::string("\0QUARTZO", 8));

    Answer({u"falsch", u"geheim"});
    epDoc* doc = OpenFile("secret.qrd");
    session.ExpectModalsDone();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Numbers(), std::vector<WORD>{2704}) << "one wrong try, then the document";
    EXPECT_EQ(doc->m_nOpenState, 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("secret.qrd"));
    EXPECT_EQ(std::u16string((const WCHAR*)doc->GetDocument()->GetDocText(ES_DOC_TITLE)), u"Lesson 7");
    EXPECT_FALSE(doc->GetDocument()->IsEmpty());
    zwstr password;
    doc->GetDocument()->GetPassword(password);
    EXPECT_EQ(std::u16string((const WCHAR*)password), u"geheim") << "saved again, it stays protected";
}

TEST_F(ProtectedFile, ThreeWrongPasswordsRefuseTheFileWithoutAReadFailure)
{
    SaveProtected("secret.qrd", u"geheim");
    // Each way of giving up and the messages it shows.
    const struct
    {
        Steps steps;
        std::vector<WORD> messages;
    } cases[] = {
        {{u"a", u"b", u"c"}, {2704, 2704, 2705}},
        {{u"", u"a", nullptr}, {2703, 2704}},
    };
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        Answer(c.steps);
        EXPECT_EQ(OpenFile("secret.qrd"), nullptr);
        session.ExpectModalsDone();
        EXPECT_EQ(Numbers(), c.messages) << "no read-failure message after a refusal";
        EXPECT_EQ(DocumentCount(), 0);
    }
}

TEST_F(ProtectedFile, ADamagedProtectedBodyFailsWithTheReadMessage)
{
    SaveProtected("secret.qrd", u"geheim");
    std::string bytes = dir.Read("secret.qrd");
    bytes[bytes.size() - 3] ^= 0x20; // inside the trailer, which the check value covers
    dir.Write("damaged.qrd", bytes);

    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    dialogs.shown.clear();
    Answer({u"geheim"});
    EXPECT_FALSE(doc->OnOpenDocument(Path("damaged.qrd").c_str()));
    session.ExpectModalsDone();
    EXPECT_EQ(Texts(), std::vector<std::u16string>{u"#2031 damaged.qrd"});
}

TEST_F(Password, TheLibraryTitleBecomesTheWindowTitle)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->GetDocument()->SetTitle(u"Fractions");
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"Fractions");
}

TEST_F(Password, OnlyAnEmbeddedDocumentTellsItsContainers)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    auto* item = new COleServerItem;
    doc->AddItem(item);
    doc->GetDocument()->OnNotifyEmbedChanged();
    EXPECT_EQ(item->m_nNotified, 0u);
    doc->m_bEmbedded = TRUE;
    doc->GetDocument()->OnNotifyEmbedChanged();
    EXPECT_EQ(item->m_nNotified, 1u);
    doc->m_bEmbedded = FALSE;
}

TEST_F(ProtectedFile, ThePasswordCommandProtectsTheSavedFileWhichReopensOnlyWithIt)
{
    epDocView* view = NewProgramEditor();
    ASSERT_NE(view, nullptr);
    auto* doc = dynamic_cast<epDoc*>(view->GetDocument());
    ASSERT_NE(doc, nullptr);
    session.OnModal(IDD_PASSWORD, [&](HWND) {
        session.Edit(IDC_PASSWORD_NEW).Type(u"geheim");
        session.Edit(IDC_PASSWORD_VERIFY).Type(u"geheim");
        session.Click(IDC_PASSWORD_OK);
    });
    view->SendMessage(WM_COMMAND, EP_ID_DOC_PASSWORD, 0);
    session.ExpectModalsDone();
    zwstr password;
    doc->GetDocument()->GetPassword(password);
    EXPECT_EQ(std::u16string((const WCHAR*)password), u"geheim");
    EXPECT_TRUE(doc->GetDocument()->IsChanged(0)) << "a new password is a change";
    ASSERT_TRUE(doc->OnSaveDocument(Path("guarded.qrd").c_str()));
    doc->OnCloseDocument();
    ASSERT_EQ(DocumentCount(), 0);
    dialogs.shown.clear();

    Answer({u"one", u"two", u"three"});
    EXPECT_EQ(OpenFile("guarded.qrd"), nullptr) << "three wrong tries refuse the file";
    session.ExpectModalsDone();
    Answer({u"geheim"});
    epDoc* reopened = OpenFile("guarded.qrd");
    session.ExpectModalsDone();
    ASSERT_NE(reopened, nullptr);
    reopened->GetDocument()->GetPassword(password);
    EXPECT_EQ(std::u16string((const WCHAR*)password), u"geheim");
}

// With Shift, Ctrl and Alt held the command writes the document's object data to the chosen
// file; Shift and Ctrl alone open the password dialog.
TEST_F(ProtectedFile, ThePasswordCommandWithThreeKeysHeldExportsTheObjectData)
{
    epDocView* view = NewProgramEditor();
    ASSERT_NE(view, nullptr);
    const std::u16string target = Path("objects.dt");
    session.KeyDown(VK_SHIFT);
    session.KeyDown(VK_CONTROL);
    session.KeyDown(VK_MENU);
    session.AnswerFileDialog([&](HWND f) { session.FileDialogChoose(f, target); });
    view->SendMessage(WM_COMMAND, EP_ID_DOC_PASSWORD, 0);
    session.KeyUp(VK_MENU);
    session.ExpectModalsDone();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(target))) << "the object data was written";

    bool asked = false;
    session.OnModal(IDD_PASSWORD, [&](HWND) {
        asked = true;
        session.Click(IDC_PASSWORD_CANCEL);
    });
    view->SendMessage(WM_COMMAND, EP_ID_DOC_PASSWORD, 0);
    session.KeyUp(VK_CONTROL);
    session.KeyUp(VK_SHIFT);
    session.ExpectModalsDone();
    EXPECT_TRUE(asked) << "Shift and Ctrl alone: the password dialog";
}
