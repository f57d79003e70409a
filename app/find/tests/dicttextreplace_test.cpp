// The format-text editor: what an entry typed into it stores in the dictionary copy (escapes,
// kinds, template flags, zoom), the refusals and their messages, and the result the manager
// reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/find/dict/epdlgtextreplace.h"
#include "app/tests/appfixture.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/exam/esphrase.h"
#include "platform/testing/uidriver.h"

namespace
{
// Built from the pointer and the stored length, so a text with a null character inside is compared
// whole instead of ending there.
std::u16string Text(const zwstr& text)
{
    return std::u16string(text.GetString(), (size_t)text.GetLength());
}

// One font table serves the dialog, StoreEntry and Stored. A named face goes into that table when
// an entry is stored, so reading the entry back with another table could not be relied on to give
// the same face.
class DictTextReplace : public ::testing::Test
{
protected:
    // Runs the editor on the copy with fn driving it, then OK; the dialog's result.
    int Run(esDict& copy, const std::function<void(HWND)>& fn)
    {
        epDlgTextReplace dialog(&copy, &fonts, nullptr);
        // The driver has to be registered before DoModal, which returns only when the dialog has
        // closed. Capturing fn by reference is enough because the callback runs within that call.
        session.OnModal(IDD_DICT_TEXT_REPLACE,
                        [&](HWND hwnd)
                        {
                            fn(hwnd);
                            session.Click(IDC_TEXTREP_OK);
                        });
        const int result = (int)dialog.DoModal();
        session.ExpectModalsDone();
        return result;
    }
    // Keyword and text as the user types them, then Add.
    void Enter(const std::u16string& key, const std::u16string& text)
    {
        // Add stays disabled until the edits are filled, so the click comes last. A successful Add
        // empties both edits and Type replaces what an edit holds, which lets a test call Enter
        // several times in one run, even after a refusal.
        session.Edit(IDC_TEXTREP_KEY).Type(key);
        session.Edit(IDC_TEXTREP_TEXT).Type(text);
        session.Click(IDC_TEXTREP_ADD);
    }
    // The stored phrase of a kind-1 entry.
    esPhrase Stored(const esDict& copy, const WCHAR* key)
    {
        // A missing key gives back this untouched phrase, so no negative index reaches GetKind or
        // GetItemData. The checks are EXPECT because ASSERT returns without a value and cannot
        // stand in a function that returns one.
        esPhrase phrase;
        const int index = copy.Find(key);
        EXPECT_GE(index, 0) << "no entry " << std::string(key, key + std::char_traits<char16_t>::length(key));
        if (index < 0) return phrase;
        EXPECT_EQ(copy.GetKind(index), 1);
        int length = 0;
        const BYTE* data = copy.GetItemData(index, length);
        EXPECT_EQ(phrase.SetData(data, length, &fonts), 1);
        return phrase;
    }
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    ui::Session session;
    esFontManager fonts;
};
} // namespace

// The brackets hold a hexadecimal character code. The resolved text and the text as typed are
// stored side by side, so the original spelling is still there for later editing.
TEST_F(DictTextReplace, EscapesAboveSpaceAreResolvedOthersKeptAsTyped)
{
    struct Case
    {
        const char16_t* key;
        const char16_t* typed;
        const char16_t* text;
    };
    // [41] is 65, the letter A, and [3B1] is the Greek alpha. [20] is 32, the space itself, and
    // [1F] is 31, so both are too low to resolve; [12345] has five digits and stays as well.
    const Case cases[] = {
        {u"k1", u"[41]b", u"Ab"},
        {u"k2", u"[20]", u"[20]"},
        {u"k3", u"[1F]", u"[1F]"},
        {u"k4", u"[12345]", u"[12345]"},
        {u"k5", u"x[3B1]y", u"x\u03B1y"},
    };
    esDict copy(u"Formats", 1, 1);
    // All five entries go through one dialog, so this also shows that an Add leaves nothing behind
    // that spoils the next entry.
    EXPECT_EQ(Run(copy,
                  [&](HWND)
                  {
                      for (const Case& c : cases)
                          Enter(c.key, c.typed);
                  }),
              IDOK);
    ASSERT_EQ(copy.GetCount(), 5);
    for (const Case& c : cases)
    {
        const esPhrase phrase = Stored(copy, c.key);
        EXPECT_EQ(Text(phrase.m_strText), c.text) << std::string(c.key, c.key + 2);
        EXPECT_EQ(Text(phrase.m_strMarked), c.typed);
    }
    // An escape that is not resolved is ordinary text, not an error, so no message may appear.
    EXPECT_TRUE(dialogs.shown.empty());
}

// Kind 0 holds the keyword alone and kind 1 a phrase. The comparison heeds case: "other" with the
// text "Other" differs in one capital and is stored as a phrase, which Stored checks through the
// kind.
TEST_F(DictTextReplace, AKeywordTypedAsItsOwnTextIsAKeyOnlyEntry)
{
    esDict copy(u"Formats", 1, 1);
    Run(copy,
        [&](HWND)
        {
            Enter(u"same", u"same");
            Enter(u"other", u"Other");
        });
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetKind(copy.Find(u"same")), 0);
    EXPECT_EQ(Text(Stored(copy, u"other").m_strText), u"Other");
}

// The position in the message counts from 1: in "ab\tc" the tab has index 2 and is reported as 3.
TEST_F(DictTextReplace, APastedTabIsRefusedWithItsPosition)
{
    esDict copy(u"Formats", 1, 1);
    const int result = Run(copy,
                           [&](HWND hwnd)
                           {
                               // The keyword can be typed, but the text is set directly, since a
                               // typed tab is a navigation key in a dialog and may never arrive as
                               // a character.
                               session.Edit(IDC_TEXTREP_KEY).Type(u"tab");
                               ::SetDlgItemTextW(hwnd, IDC_TEXTREP_TEXT, u"ab\tc");
                               session.PumpUntilIdle();
                               session.Click(IDC_TEXTREP_ADD);
                               // After the refusal the focus is back in the edit at fault, though
                               // the click was on Add.
                               EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_TEXTREP_TEXT));
                           });
    EXPECT_EQ(result, IDCANCEL) << "nothing was added";
    EXPECT_EQ(copy.GetCount(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"#3043 3") << "the tab is the third character";
}

// The zoom is typed as a percentage and stored as a factor, so 250 becomes 2.5. Without a template
// the factor is 1, whatever the zoom edit still holds.
TEST_F(DictTextReplace, SuperscriptAfterOverScriptUnticksItAndZoomCountsOnlyWithATemplate)
{
    esDict copy(u"Formats", 1, 1);
    Run(copy,
        [&](HWND hwnd)
        {
            // No template box is ticked on opening, so there is nothing to scale and the zoom edit
            // is disabled; ticking one enables it.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TEXTREP_ZOOM)));
            session.Click(IDC_TEXTREP_OVER);
            session.Click(IDC_TEXTREP_SUPER);
            EXPECT_EQ(::SendMessageW(::GetDlgItem(hwnd, IDC_TEXTREP_OVER), BM_GETCHECK, 0, 0), BST_UNCHECKED);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TEXTREP_ZOOM)));
            session.Edit(IDC_TEXTREP_ZOOM).Type(u"250");
            Enter(u"sup", u"sin");
            // Unticked again: no template, the same zoom is no scale.
            session.Click(IDC_TEXTREP_SUPER);
            Enter(u"plain", u"cos");
        });
    const esPhrase sup = Stored(copy, u"sup");
    // 0x401 is the superscript bit 0x400 plus a count of one box. Had the over script stayed
    // ticked, the count would be 2 and its own bit would be set too.
    EXPECT_EQ(sup.m_wFlags, 0x401);
    EXPECT_FLOAT_EQ(sup.m_fSize, 2.5f);
    const esPhrase plain = Stored(copy, u"plain");
    EXPECT_EQ(plain.m_wFlags, 0);
    EXPECT_FLOAT_EQ(plain.m_fSize, 1.0f);
}

// The low bits hold how many boxes are ticked and each box adds its own higher bit. Three boxes
// give 0x100, 0x200 and 0x80 with the count 3, together 0x383; one box gives 0x800 with 1.
TEST_F(DictTextReplace, TemplateFlagsCountTheTickedBoxes)
{
    EXPECT_EQ(epDlgTextReplace::TemplateFlags(FALSE, FALSE, FALSE, FALSE, FALSE), 0);
    EXPECT_EQ(epDlgTextReplace::TemplateFlags(TRUE, TRUE, FALSE, FALSE, TRUE), 0x100 | 0x200 | 0x80 | 3);
    EXPECT_EQ(epDlgTextReplace::TemplateFlags(FALSE, FALSE, FALSE, TRUE, FALSE), 0x801);
}

// The entry starts as kind 0, so its kind tells whether the replacement took place. After No it is
// still 0; after Yes it is a phrase, and the count of 1 shows that the old entry was not kept
// beside the new one.
TEST_F(DictTextReplace, AnExistingKeywordIsReplacedOnlyAfterYes)
{
    esDict copy(u"Formats", 1, 1);
    copy.Add(u"key");
    // The answer is set before Run because the question comes up while the dialog is still open.
    dialogs.answer = IDNO;
    EXPECT_EQ(Run(copy, [&](HWND) { Enter(u"key", u"New"); }), IDCANCEL);
    EXPECT_EQ(copy.GetKind(copy.Find(u"key")), 0) << "No keeps the entry";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Only the button bits are compared, so the icon of the question may change without breaking
    // this.
    EXPECT_EQ(dialogs.shown[0].type & MB_YESNO, (UINT)MB_YESNO);
    dialogs.answer = IDYES;
    EXPECT_EQ(Run(copy, [&](HWND) { Enter(u"key", u"New"); }), IDOK);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(Text(Stored(copy, u"key").m_strText), u"New");
}

// OK ends the dialog with IDCANCEL when nothing was changed, so the caller can tell from the
// result alone that there is nothing to take over.
TEST_F(DictTextReplace, RefusalsLeaveTheCopyAndOkWithoutChangeIsCancel)
{
    esDict copy(u"Formats", 1, 1);
    copy.Add(u"kept");
    const int result = Run(copy,
                           [&](HWND hwnd)
                           {
                               EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TEXTREP_ADD)));
                               EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TEXTREP_DELETE)));
                               // Enabled by both edits, then refused by its length.
                               Enter(u"long", std::u16string(128, u'x'));
                               // The comma makes this keyword invalid. The messages are compared
                               // in order: 3041 belongs to the text of 128 characters, 3047 to
                               // this keyword.
                               Enter(u"bad,key", u"x");
                           });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{3041, 3047}));
}

TEST_F(DictTextReplace, DeleteAsksWithTheKeywordAndANamedFaceEntersTheFontTable)
{
    esDict copy(u"Formats", 1, 1);
    esPhrase named;
    named.ResetText(u"Alpha");
    named.m_strKey = u"al";
    named.m_byFaceKind = ES_PHRASE_FACE_NAMED;
    named.m_strFace = u"Serif Face";
    // Stored without the dialog, which then has to load a named-face entry it did not create. A
    // result of 0 or more is the entry's index.
    ASSERT_GE(epDlgTextReplace::StoreEntry(&copy, &fonts, named), 0);
    EXPECT_EQ(fonts.GetCount(), 1);
    EXPECT_EQ(Text(Stored(copy, u"al").m_strFace), u"Serif Face");
    copy.Add(u"bb");
    dialogs.answer = IDYES;
    // Made here instead of through Run, because the callback needs the dialog object to reach its
    // list.
    epDlgTextReplace dialog(&copy, &fonts, nullptr);
    session.OnModal(IDD_DICT_TEXT_REPLACE,
                    [&](HWND hwnd)
                    {
                        // Selecting from code is followed by the notification a user's click would
                        // send; that message is what makes the dialog load the row into its edits.
                        dialog.List().SetCurSel(0, TRUE);
                        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_TEXTREP_LIST, BN_CLICKED),
                                       (LPARAM)::GetDlgItem(hwnd, IDC_TEXTREP_LIST));
                        session.PumpUntilIdle();
                        EXPECT_EQ(session.Edit(IDC_TEXTREP_TEXT).Text(), u"Alpha") << "the row is loaded";
                        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TEXTREP_FACE)));
                        session.Click(IDC_TEXTREP_DELETE);
                        session.Click(IDC_TEXTREP_OK);
                    });
    // A deletion counts as a change, so OK returns IDOK although nothing was added.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(Text(copy.GetKey(0)), u"bb");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"#3060 al");
}

// The preview shows the resolved text as it will be inserted, and nothing once Add has emptied
// the edits: counted as the pixels of the frame's inside that are not the white background.
TEST_F(DictTextReplace, ThePreviewDrawsTheTextAsTypedUntilItIsAdded)
{
    esDict copy(u"Formats", 1, 1);
    std::vector<int> ink;
    Run(copy,
        [&](HWND hwnd)
        {
            RECT frame{}, place{};
            ::GetWindowRect(hwnd, &frame);
            ::GetWindowRect(::GetDlgItem(hwnd, IDC_TEXTREP_PREVIEW), &place);
            // Both rectangles are in screen coordinates while the snapshot starts at the dialog
            // window's corner, hence the subtraction. Two pixels are cut off on each side so that
            // the preview's border is not counted as text.
            const RECT inside = {place.left - frame.left + 2, place.top - frame.top + 2, place.right - frame.left - 2,
                                 place.bottom - frame.top - 2};
            const int all = (inside.right - inside.left) * (inside.bottom - inside.top);
            auto measure = [&]
            {
                const ui::Image shot = session.SurfaceSnapshot(hwnd);
                ink.push_back(all - shot.Count(0xFFFFFFFF, inside.left, inside.top, inside.right, inside.bottom));
            };
            measure();
            session.Edit(IDC_TEXTREP_KEY).Type(u"w");
            // [57] is the letter W, so the resolved text is "WWW".
            session.Edit(IDC_TEXTREP_TEXT).Type(u"[57]WW");
            measure();
            session.Click(IDC_TEXTREP_ADD);
            measure();
        });
    ASSERT_EQ(ink.size(), 3u);
    EXPECT_EQ(ink[0], 0) << "an empty phrase draws nothing";
    EXPECT_GT(ink[1], 30) << "three capitals W";
    EXPECT_EQ(ink[2], 0) << "Add emptied the phrase";
}

// Typing a keyword selects the first row that begins with it in the same case; a
// Ctrl+double-click on the selected row deletes it without a question.
TEST_F(DictTextReplace, TypingFindsTheRowAndCtrlDoubleClickDeletesAtOnce)
{
    esDict copy(u"Formats", 1, 1);
    for (const char16_t* key : {u"Alpha", u"alpha", u"beta"})
        copy.Add(key);
    std::vector<std::u16string> rows;
    epDlgTextReplace dialog(&copy, &fonts, nullptr);
    session.OnModal(IDD_DICT_TEXT_REPLACE,
                    [&](HWND hwnd)
                    {
                        // Read while the dialog is open, with "-" for no selection, because the
                        // key is asked for only when a row is selected.
                        rows.push_back(dialog.List().GetCurSel() < 0 ? u"-" : dialog.List().GetSelectedKey());
                        session.Edit(IDC_TEXTREP_KEY).Type(u"al");
                        rows.push_back(dialog.List().GetCurSel() < 0 ? u"-" : dialog.List().GetSelectedKey());
                        // Type replaces the "al" typed before; if it were appended, "albe" would
                        // match no key and "beta" could not be found.
                        session.Edit(IDC_TEXTREP_KEY).Type(u"be");
                        rows.push_back(dialog.List().GetCurSel() < 0 ? u"-" : dialog.List().GetSelectedKey());
                        // The list's double-click notification with Ctrl held.
                        HWND list = ::GetDlgItem(hwnd, IDC_TEXTREP_LIST);
                        // WM_COMMAND carries no modifier keys, so the handler can learn of Ctrl
                        // only from the keyboard state. The key is let go after the pump, once the
                        // notification has been dealt with.
                        session.KeyDown(VK_CONTROL);
                        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_TEXTREP_LIST, BN_DOUBLECLICKED), (LPARAM)list);
                        session.PumpUntilIdle();
                        session.KeyUp(VK_CONTROL);
                        session.Click(IDC_TEXTREP_OK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"-", u"alpha", u"beta"}))
        << "no row before anything is typed, then the first key beginning with the text in its case";
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_LT(copy.Find(u"beta"), 0);
    EXPECT_TRUE(dialogs.shown.empty()) << "no question";
}

// Enter in the replacement edit moves to Add, and Enter on Add adds the entry.
TEST_F(DictTextReplace, EnterInTheTextGoesToAddAndEnterThereAdds)
{
    esDict copy(u"Formats", 1, 1);
    HWND focusAfterFirst = nullptr, add = nullptr;
    // IDOK shows that the second Enter really added the entry, since OK after no change would give
    // IDCANCEL.
    EXPECT_EQ(Run(copy,
                  [&](HWND hwnd)
                  {
                      add = ::GetDlgItem(hwnd, IDC_TEXTREP_ADD);
                      session.Edit(IDC_TEXTREP_KEY).Type(u"en");
                      session.Edit(IDC_TEXTREP_TEXT).Type(u"Entered");
                      // Typing left the focus in the text edit, so this first Enter goes there;
                      // the second one goes to whatever holds the focus afterwards.
                      session.Key(VK_RETURN);
                      focusAfterFirst = ::GetFocus();
                      session.Key(VK_RETURN);
                  }),
              IDOK);
    EXPECT_EQ(focusAfterFirst, add);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(Text(Stored(copy, u"en").m_strText), u"Entered");
}
