// The document password dialog driven through the UI driver: the length rule, the verification,
// the current password, removing it, and the keys that never close it.
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/page/print/epdlgpassword.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "document/core/eshelper.h"
#include "document/testing/dialogmanager_fixture.h"

namespace
{
// Records the messages shown, answering each with the next of the answers (then OK).
class AnsweringMessages : public estest::ScopedDialogManager
{
public:
    // A message given as text has no number, so it is recorded as 0; it still adds an entry to the
    // list and uses up one answer.
    int ShowText(const zwstr&, UINT) override { return Next(0); }
    int ShowString(WORD number, UINT) override { return Next(number); }
    std::vector<WORD> shown;
    std::vector<int> answers;

private:
    int Next(WORD number)
    {
        // The number is recorded before an answer is looked for, so the list keeps the order of
        // the messages even once the prepared answers have run out.
        shown.push_back(number);
        if (answers.empty()) return IDOK;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

class PasswordTest : public pagetest::DialogTest
{
protected:
    PasswordTest() : DialogTest({}) {}
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }

    // Replaces the edit's text as the user does (an empty text: the selection deleted).
    void Fill(int id, const std::u16string& text)
    {
        session.Edit(id).Type(text);
        if (text.empty()) session.Key(VK_DELETE);
    }
    // Types the three texts (current only when given) and clicks OK once; whether the dialog
    // stayed open, and what the edits show afterwards.
    struct Try
    {
        bool stayed = false;
        std::u16string newShown, verifyShown, currentShown;
    };
    // The edits are read here, straight after the click, because the caller's next step may close
    // the dialog or type over what the refusal left behind.
    Try Attempt(HWND dialog, const std::u16string& current, const std::u16string& typed, const std::u16string& verify)
    {
        // The edit for the current password is disabled when the dialog was given none, and then
        // the text passed for it goes unused.
        if (Enabled(IDC_PASSWORD_CURRENT)) Fill(IDC_PASSWORD_CURRENT, current);
        Fill(IDC_PASSWORD_NEW, typed);
        Fill(IDC_PASSWORD_VERIFY, verify);
        session.Click(IDC_PASSWORD_OK);
        Try t;
        t.stayed = IsWindow(dialog) && IsWindowVisible(dialog);
        // When the dialog has closed the three texts stay empty, so an empty text shows that an
        // edit was emptied only together with stayed being true.
        if (t.stayed)
        {
            t.newShown = session.Edit(IDC_PASSWORD_NEW).Text();
            t.verifyShown = session.Edit(IDC_PASSWORD_VERIFY).Text();
            t.currentShown = session.Edit(IDC_PASSWORD_CURRENT).Text();
        }
        return t;
    }

    AnsweringMessages answering;
};
} // namespace

TEST_F(PasswordTest, ANewPasswordHasFourToTenCharacters)
{
    struct Case
    {
        const char16_t* typed;
        bool accepted;
    };
    // The texts stand on both sides of each limit: 3 characters refused and 4 taken, 10 taken and
    // 11 refused. The empty text is refused like a short one, since there is no current password
    // to remove.
    const Case cases[] = {{u"abc", false}, {u"abcd", true}, {u"abcdefghij", true}, {u"abcdefghijk", false}, {u"", false}};
    for (const Case& c : cases)
    {
        // Each char16_t is narrowed to one char, which keeps the trace readable only for ASCII
        // texts like these.
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        // The recorder belongs to the fixture and outlives each pass of the loop, so the messages
        // of the case before must go first.
        answering.shown.clear();
        epDlgPassword dialog(nullptr, nullptr);
        Try t;
        bool currentEnabled = true;
        session.OnModal(IDD_PASSWORD, [&](HWND window) {
            currentEnabled = Enabled(IDC_PASSWORD_CURRENT);
            t = Attempt(window, u"", c.typed, c.typed);
            // A refused text leaves the dialog open, and DoModal would not return without this
            // click. After an accepted one there is no window left to click in.
            if (!c.accepted) session.Click(IDC_PASSWORD_CANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        session.ExpectModalsDone();
        EXPECT_FALSE(currentEnabled) << "no current password to type";
        if (c.accepted)
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(std::u16string((LPCWSTR)dialog.GetNewPassword()), c.typed);
            EXPECT_TRUE(answering.shown.empty());
        }
        else
        {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(t.stayed);
            EXPECT_EQ(answering.shown, std::vector<WORD>{2071});
            EXPECT_EQ(t.newShown, u"");
            EXPECT_EQ(t.verifyShown, u"");
        }
    }
}

TEST_F(PasswordTest, ADifferentVerificationIsRefusedAndBothAreEmptied)
{
    epDlgPassword dialog(nullptr, nullptr);
    Try t;
    session.OnModal(IDD_PASSWORD, [&](HWND window) {
        // Both texts have seven characters and differ only in the case of the first letter, so the
        // length rule passes and 2072 is the only message.
        t = Attempt(window, u"", u"Lesson1", u"lesson1");
        session.Click(IDC_PASSWORD_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(t.stayed);
    EXPECT_EQ(answering.shown, std::vector<WORD>{2072}) << "compared case-sensitively";
    EXPECT_EQ(t.newShown, u"");
    EXPECT_EQ(t.verifyShown, u"");
    EXPECT_TRUE(dialog.GetNewPassword().IsEmpty());
}

TEST_F(PasswordTest, AChangeNeedsTheCurrentPasswordAndAnEmptyNewOneRemovesItAfterTheQuestion)
{
    epDlgPassword dialog(u"geheim", nullptr);
    Try wrong, cancelled;
    bool currentEnabled = false;
    // One answer for each message, in order: the wrong current password is acknowledged, the first
    // removal question cancelled, the refusal that follows acknowledged, and the second question
    // confirmed.
    answering.answers = {IDOK, IDCANCEL, IDOK, IDOK};
    session.OnModal(IDD_PASSWORD, [&](HWND window) {
        currentEnabled = Enabled(IDC_PASSWORD_CURRENT);
        // The new password is valid and verified, so only the current one, wrong in the case of
        // its first letter, can cause the refusal.
        wrong = Attempt(window, u"Geheim", u"neues1", u"neues1");
        // Cancel in the removal question: the empty password is refused.
        cancelled = Attempt(window, u"geheim", u"", u"");
        // The result is dropped, because the IDOK from DoModal already shows that this attempt
        // closed the dialog.
        Attempt(window, u"geheim", u"", u"");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(currentEnabled);
    EXPECT_TRUE(wrong.stayed);
    EXPECT_EQ(wrong.currentShown, u"");
    EXPECT_EQ(wrong.newShown, u"neues1") << "only the current password is emptied";
    EXPECT_TRUE(cancelled.stayed);
    // 2704 comes from the first attempt, 2074 and 2071 from the cancelled removal, and the last
    // 2074 from the confirmed one.
    EXPECT_EQ(answering.shown, (std::vector<WORD>{2704, 2074, 2071, 2074}));
    EXPECT_TRUE(dialog.GetNewPassword().IsEmpty()) << "the password is to be removed";
}

TEST_F(PasswordTest, EnterMovesBetweenTheEditsAndNeitherEnterNorEscapeCloses)
{
    epDlgPassword dialog(nullptr, nullptr);
    int focusAfterEnter = 0;
    bool open = false;
    session.OnModal(IDD_PASSWORD, [&](HWND window) {
        // Two characters break the length rule, so an Enter that reached OK would record 2071 and
        // the empty list at the end would fail.
        session.Edit(IDC_PASSWORD_NEW).Type(u"ab");
        session.Key(VK_RETURN);
        focusAfterEnter = GetDlgCtrlID(::GetFocus());
        session.Key(VK_ESCAPE);
        session.Key(VK_RETURN, ui::kShift);
        // This is read before WM_CLOSE, which does end the dialog, with the result IDCANCEL.
        open = IsWindow(window) && IsWindowVisible(window);
        SendMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(focusAfterEnter, IDC_PASSWORD_VERIFY);
    EXPECT_TRUE(open);
    EXPECT_TRUE(answering.shown.empty());
}

// The typed text is gone once wiped (the wipe itself, through stores the compiler keeps, is
// tested with the base's byte wipe).
TEST(PasswordWipe, LeavesTheTypedTextEmpty)
{
    CString typed(u"secret");
    epWipePassword(typed);
    EXPECT_TRUE(typed.IsEmpty());
    EXPECT_EQ(0, typed.GetLength());
    CString none;
    epWipePassword(none);
    EXPECT_TRUE(none.IsEmpty());
}
