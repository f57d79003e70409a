// A user opens old documents and a password-protected one through Ctrl+O: a one-page text file of
// 1.6.5 shows its text on its page, a two-section file of 1.6.6 opens with its three pages and
// its text page's text shows; the protected file asks for the password, three wrong ones
// refuse it and nothing opens; opened again, one wrong and then the right password show its text.
// The protected document is made by the library, as no dialog lets a user protect one yet.
#include "app/tests/scenarios/scenario.h"

#include <string>

#include "app/dialogs/page/print/epdlgcheckpwd.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/testing/olddoc_fixture.h"

using scenario::Scenario;

namespace
{
const WORD kIdsWrongPassword = 2704;
const WORD kIdsLastWrongPassword = 2705;

std::u16string Message(WORD number)
{
    return std::u16string(eString(number).GetString());
}
} // namespace

TEST_F(Scenario, ProtectedAndOldFiles)
{
    ASSERT_TRUE(Start());
    user.Documents();
    // Whether a message box came after the first `before` ones and the last showed the string.
    auto lastBoxSays = [this](size_t before, WORD number) {
        const auto& texts = session.MessageBoxTexts();
        return texts.size() > before && texts.back().find(Message(number)) != std::u16string::npos;
    };

    // A one-page text file of the oldest form.
    olddoc::Old164 oldest;
    oldest.paras = {u"Old lesson text"};
    const olddoc::Bytes old = olddoc::File164(oldest);
    user.dir.Write("documents/old.qrd", std::string(old.begin(), old.end()));
    epDoc* opened = OpenWithoutAMessage(UserFile("old.qrd"));
    ASSERT_NE(opened, nullptr) << "the old file did not open";
    EXPECT_EQ(Text(opened), u"Old lesson text");
    EXPECT_FALSE(opened->IsModified());
    {
        const ui::Image shot = Shot("old-file");
        const RECT line = FirstLineOnFrame(opened);
        ASSERT_LT(line.left, line.right) << "the old text is not laid out on the view";
        EXPECT_GT(InkIn(shot, line).dark, 20) << "no dark text pixels inside the old text's first line";
    }

    // A file of the section form: a section of one text page, then one of two drawing pages.
    olddoc::OldSection first, second;
    first.pages = {0x2001};
    first.paras = {u"Section lesson text"};
    second.paper = {64000, 48000};
    second.pages = {0x2010, 0x2010};
    const olddoc::Bytes sections = olddoc::File166(olddoc::kV166, {first, second});
    user.dir.Write("documents/sections.qrd", std::string(sections.begin(), sections.end()));
    epDoc* drawn = OpenWithoutAMessage(UserFile("sections.qrd"));
    ASSERT_NE(drawn, nullptr) << "the section file did not open";
    EXPECT_EQ(drawn->GetDocument()->get_ppl()->GetCount(), 3);
    EXPECT_EQ(Text(drawn), u"Section lesson text");
    {
        const ui::Image shot = Shot("section-file");
        const RECT line = FirstLineOnFrame(drawn);
        ASSERT_LT(line.left, line.right) << "the section file's text is not laid out on the view";
        EXPECT_GT(InkIn(shot, line).dark, 20) << "no dark text pixels inside the section file's first line";
    }

    // A protected document.
    {
        esDocument secret(nullptr);
        secret.InitFirstPage(ES_KIND_WRITING);
        const std::u16string words = u"Secret words";
        ASSERT_EQ(secret.SetTextContent(words.c_str(), (int)words.size()), 1);
        secret.SetPassword(u"geheim");
        ASSERT_EQ(secret.SaveDocument(testsupport::U16(UserFile("secret.qrd")).c_str()), 0);
    }
    const std::string stored = user.dir.Read("documents/secret.qrd");
    ASSERT_GT(stored.size(), 40u);
    EXPECT_EQ(stored.find("Secret"), std::string::npos);

    // Three wrong passwords: refused, nothing opens.
    const int documents = DocumentCount();
    int asked = 0;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_CHECKPWD_EDIT) != nullptr; },
                    [&](HWND dialog) {
                        ++asked;
                        for (const char16_t* wrong : {u"falsch", u"wrong", u"nein"})
                        {
                            if (!::IsWindow(dialog)) break;
                            session.Edit(IDC_CHECKPWD_EDIT).Type(wrong);
                            session.Click(IDC_CHECKPWD_OK);
                        }
                    });
    size_t boxes = session.MessageBoxTexts().size();
    EXPECT_EQ(Open(UserFile("secret.qrd")), nullptr) << "a refused password opened the file";
    EXPECT_EQ(asked, 1) << "no password prompt";
    EXPECT_EQ(DocumentCount(), documents);
    EXPECT_TRUE(lastBoxSays(boxes, kIdsLastWrongPassword)) << "not the last-try refusal";
    EXPECT_EQ(session.MessageBoxTexts().size(), boxes + 3) << "two wrong tries, then the refusal, nothing more";

    // A wrong try, then the right password: the text shows.
    asked = 0;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_CHECKPWD_EDIT) != nullptr; },
                    [&](HWND dialog) {
                        ++asked;
                        for (const char16_t* typed : {u"falsch", u"geheim"})
                        {
                            if (!::IsWindow(dialog)) break;
                            session.Edit(IDC_CHECKPWD_EDIT).Type(typed);
                            session.Click(IDC_CHECKPWD_OK);
                        }
                    });
    boxes = session.MessageBoxTexts().size();
    epDoc* unlocked = Open(UserFile("secret.qrd"));
    ASSERT_NE(unlocked, nullptr) << "the right password did not open the file";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(lastBoxSays(boxes, kIdsWrongPassword)) << "the wrong try was not told";
    EXPECT_EQ(Text(unlocked), u"Secret words");
    {
        const ui::Image shot = Shot("protected-file");
        const RECT line = FirstLineOnFrame(unlocked);
        ASSERT_LT(line.left, line.right) << "the protected text is not laid out on the view";
        EXPECT_GT(InkIn(shot, line).dark, 20) << "no dark text pixels inside the protected text's first line";
    }

    EXPECT_EQ(Finish(), 0);
}
