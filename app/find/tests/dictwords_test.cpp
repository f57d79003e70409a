// The new-dictionary dialog and the word list editor: the type chosen at first, the name's
// limit and refusals; the English word extraction rule; submitting counts added, existing and
// refused lines, keeps the refused ones in the edit, and OK without a change leaves the
// manager's dictionary as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/find/dict/epdlgdictwords.h"
#include "app/tests/appfixture.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// The keys come in the dictionary's own order, so a comparison with this list checks the order as
// well as the content.
std::vector<std::u16string> DictKeys(const esDict& d)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < d.GetCount(); ++i)
        out.emplace_back(d.GetKey(i).GetString());
    return out;
}

std::u16string ItemText(HWND dialog, int id)
{
    // The buffer takes 4095 characters and the closing null; a longer text would be cut off, so
    // the tests' texts have to stay below that.
    WCHAR text[4096] = {};
    ::GetDlgItemTextW(dialog, id, text, 4096);
    return text;
}

// The helper's usual text has a %s, which would take a count for a pointer. The two texts that
// receive counts are therefore given with %d.
class DictWords : public ::testing::Test
{
protected:
    // The counting texts take numbers.
    apptest::NumberedHelper helper{{3022, u"%d/%d/%d"}, {3062, u"status %d"}};
    apptest::RecordingDialogs dialogs;
    ui::Session session;
};
} // namespace

// Words of fewer than three letters are dropped: "is", "OK", "ab". A first capital is lowered in
// "The" and "Apple" but kept in "Cat's", "McDonald" and "BANANA". A digit or an accented letter
// ends a word, so "x2yz" leaves nothing and "café" gives "caf". The last word has a line break
// too.
TEST(DictWordsRule, EnglishWordsAreExtractedByTheLetterRule)
{
    const struct
    {
        std::u16string text, words;
    } cases[] = {
        {u"The Cat's toy is OK", u"the\r\nCat's\r\ntoy\r\n"},
        {u"", u""},
        {u"ab cd", u""},
        {u"Apple, BANANA;cherry", u"apple\r\nBANANA\r\ncherry\r\n"},
        {u"McDonald x2yz end", u"McDonald\r\nend\r\n"},
        {u"caf\u00E9 na\u00EFve", u"caf\r\n"},
        {u"don't", u"don't\r\n"},
        {u"tail", u"tail\r\n"},
        {u"\u4E2D\u6587abc\u4E2D", u"abc\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epDlgDictWords::ExtractWords(c.text), c.words) << testsupport::U8(c.text);
}

// "apple", "Apple" and "pear" are added, since case makes a different word. "  apple " is trimmed
// and already exists, and the blank line counts as nothing. Refused are "red fox" for its space,
// "\back", and the last line with its 31 characters, which gives 3/1/3.
TEST_F(DictWords, SubmittingAddsNewWordsAndKeepsRefusedLines)
{
    esDict copy(u"w", 0, 1);
    copy.Add(u"pear");
    std::u16string shownFirst, left, status;
    session.OnModal(IDD_DICT_WORDS,
                    [&](HWND dialog)
                    {
                        shownFirst = ItemText(dialog, IDC_DICT_WORDS_TEXT);
                        // Each \r is typed as Enter and becomes \r\n in the edit, which is why the
                        // text read back has both characters.
                        session.Edit(IDC_DICT_WORDS_TEXT)
                            .Type(u"apple\rApple\r  apple \r\rpear\rred fox\r\\back\r"
                                  u"abcdefghijabcdefghijabcdefghijx");
                        session.Click(IDC_DICT_WORDS_SUBMIT);
                        left = ItemText(dialog, IDC_DICT_WORDS_TEXT);
                        status = ItemText(dialog, IDC_DICT_WORDS_STATUS);
                        session.Click(IDOK);
                        EXPECT_TRUE(::IsWindowVisible(dialog)) << "OK waits while lines are refused";
                        // This replaces the refused lines. The OK that follows submits the edit by
                        // itself: "plum" reaches the copy without a click on Submit.
                        session.Edit(IDC_DICT_WORDS_TEXT).Type(u"plum");
                        session.Click(IDOK);
                    });
    epDlgDictWords dialog(&copy, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(shownFirst, u"pear");
    EXPECT_EQ(left, u"red fox\r\n\\back\r\nabcdefghijabcdefghijabcdefghijx");
    EXPECT_EQ(status, u"status 3");
    // The copy was emptied on opening: "pear" typed again is new to it.
    EXPECT_EQ(DictKeys(copy), (std::vector<std::u16string>{u"apple", u"Apple", u"pear", u"plum"}));
    // The first message is the report of the first submission; of the later ones only the number
    // is checked.
    ASSERT_GE(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text, u"3/1/3") << "added, existing, refused";
}

// The counts of one submission, in the message's order: added, existing, refused.
TEST_F(DictWords, TheReportCountsAddedExistingAndRefused)
{
    const struct
    {
        std::u16string text;
        std::u16string report; // empty: no message
    } cases[] = {
        {u"apple\r\nApple\r\napple", u"2/1/0"},
        {u"a b\r\nok", u"1/0/1"},
        {u"\r\n  \r\n", u""},
        {u"x,y", u"0/0/1"},
    };
    for (const auto& c : cases)
    {
        // The recorder outlives the cases, so it is emptied for each one; the dictionary is also
        // new each time, or words from one case would count as existing in the next.
        dialogs.shown.clear();
        esDict copy(u"w", 0, 1);
        session.OnModal(IDD_DICT_WORDS,
                        [&](HWND dialog)
                        {
                            ::SetDlgItemTextW(dialog, IDC_DICT_WORDS_TEXT, c.text.c_str());
                            session.Click(IDC_DICT_WORDS_SUBMIT);
                            // Cancel closes the dialog even with a refused line left in the edit,
                            // and the result is IDCANCEL even where words were added before.
                            session.Click(IDCANCEL);
                        });
        epDlgDictWords dialog(&copy, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
        if (c.report.empty())
        {
            EXPECT_TRUE(dialogs.shown.empty()) << testsupport::U8(c.text);
        }
        else
        {
            ASSERT_EQ(dialogs.shown.size(), 1u) << testsupport::U8(c.text);
            EXPECT_EQ(dialogs.shown[0].text, c.report) << testsupport::U8(c.text);
        }
    }
}

// The dialog opens with "alpha" in the edit. As the text is not touched, OK submits nothing, shows
// no report and returns IDCANCEL.
TEST_F(DictWords, OkWithoutAChangeEndsWithCancel)
{
    esDict copy(u"w", 0, 1);
    copy.Add(u"alpha");
    session.OnModal(IDD_DICT_WORDS, [&](HWND) { session.Click(IDOK); });
    epDlgDictWords dialog(&copy, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(dialogs.shown.empty());
}

// An empty or taken name is refused with the dialog left open. Otherwise the name is cut to 50
// characters and the type follows the radio button: 0 for the first, 3 if the choice is left as it
// was.
TEST_F(DictWords, ANewDictionaryIsNamedOnceAndStartsAsATextBlock)
{
    esDictManager set;
    set.AddNew(u"Words", 0, 1);
    const std::u16string fifty(50, u'p');
    const struct
    {
        const char* what;
        std::u16string typed;
        int radio; // -1: as opened
        int result;
        WORD message;
    } cases[] = {
        {"empty", u"", -1, IDCANCEL, 3008},
        {"taken", u"Words", -1, IDCANCEL, 3020},
        {"a new name as a word list", u"Physics", IDC_DICT_NEW_TYPE, IDOK, 0},
        {"51 characters typed keep 50", fifty + u"q", -1, IDOK, 0},
    };
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        bool textBlock = false;
        session.OnModal(IDD_DICT_NEW,
                        [&](HWND dialog)
                        {
                            // The radio buttons have consecutive ids, so +3 is the button of type
                            // 3. It is read before any click, to catch the choice as the dialog
                            // opened.
                            textBlock = ::IsDlgButtonChecked(dialog, IDC_DICT_NEW_TYPE + 3) == BST_CHECKED;
                            if (!c.typed.empty()) session.Edit(IDC_DICT_NEW_NAME).Type(c.typed);
                            if (c.radio >= 0) session.Click(c.radio);
                            session.Click(IDOK);
                            if (c.result == IDCANCEL)
                            {
                                EXPECT_TRUE(::IsWindowVisible(dialog)) << c.what;
                                // A refusal keeps the dialog open, so it has to be cancelled here
                                // or DoModal would not return.
                                session.Click(IDCANCEL);
                            }
                        });
        epDlgNewDirct dialog(&set, nullptr);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        session.ExpectModalsDone();
        EXPECT_TRUE(textBlock) << c.what;
        ASSERT_EQ(dialogs.shown.size(), c.message ? 1u : 0u) << c.what;
        const std::u16string told = c.message == 3020 ? u"#3020 Words" : u"";
        if (c.message)
        {
            // 3008 is shown by its number and recorded with no text. 3020 has the name put into it
            // first, so it is recorded as a finished text with the number 0.
            EXPECT_EQ(dialogs.shown[0].number, c.message == 3008 ? 3008 : 0) << c.what;
            EXPECT_EQ(dialogs.shown[0].text, told) << c.what;
        }
        if (c.result == IDOK)
        {
            const std::u16string name = c.typed.size() > 50 ? fifty : c.typed;
            EXPECT_EQ(std::u16string(dialog.GetDictName().GetString()), name) << c.what;
            EXPECT_EQ(dialog.GetDictType(), c.radio >= 0 ? 0 : 3) << c.what;
        }
    }
}
