// The answer-box dialogs through the UI driver: the setting word, the checks of OK, the
// true/false switch keeping the typed options, the capitals of the answer edit, the last type
// of a box without one, the cells of the cell form with their labels and type, and pictures.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epdlganswerbox.h"
#include "app/tests/appfixture.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Holds what the dialog tests share. The last answer type is static in the dialog class, so it
// outlives a test; it is put back to none before and after each one, or a type accepted in one
// test would decide how the next dialog opens.
class AnswerBoxDialog : public paratest::DialogTest
{
protected:
    AnswerBoxDialog() : DialogTest({}) {}
    void SetUp() override
    {
        paratest::DialogTest::SetUp();
        epDlgAnswerBox::SetLastType(kAnswerTypeNone);
    }
    void TearDown() override
    {
        epDlgAnswerBox::SetLastType(kAnswerTypeNone);
        paratest::DialogTest::TearDown();
    }
    std::u16string Shown(size_t i) const { return i < dialogs.shown.size() ? dialogs.shown[i].text : u"<none>"; }
    // Puts the kind into bits 16 to 19 of the first layout word and leaves the other bits as they
    // were: kind 6 gives 0x60000, kind 12 gives 0xC0000. The kind must lie in 0 to 15, as a larger
    // one would run into bit 20 and above.
    void SetChoiceKind(int kind)
    {
        DWORD& layout = sheet.GetExamStyle()->m_dwLayout[0];
        layout = (layout & ~0xF0000u) | ((DWORD)kind << 16);
    }
    // The client point in the middle of a cell.
    static POINT CellPoint(const epDlgAnswerBoxEx& d, const epSelectorItem* item)
    {
        // Cell rectangles are relative to the selector area, so its corner is added to reach
        // client coordinates. With the area at left 100 and a cell from 10 to 30, x is 100 + 20 =
        // 120.
        const zRect& area = d.GetSelectorArea();
        return {area.left + (item->m_rcCell.left + item->m_rcCell.right) / 2,
                area.top + (item->m_rcCell.top + item->m_rcCell.bottom) / 2};
    }
    // Walks the item list from its head, 0 being the first cell. The index must be below the item
    // count, which is why a test that depends on the cells checks the count first.
    static epSelectorItem* Item(const epDlgAnswerBoxEx& d, int index)
    {
        auto pos = d.GetItems().GetHeadPosition();
        for (int i = 0; i < index && pos; ++i) d.GetItems().GetNext(pos);
        return d.GetItems().GetAt(pos);
    }

    // Collects the messages that the dialogs raise, with text and type, in the order they came.
    apptest::RecordingDialogs dialogs;
    // Supplies the exam style from which the cell form takes its labels. SetChoiceKind changes it,
    // so a test calls that before it builds the dialog.
    esStyleSheet sheet{nullptr};
};

const char16_t kChooseType[] = u"Please choose the question type.";
const char16_t kNeedTwo[] = u"This question type needs at least two correct options.";
const char16_t kOnlyOne[] = u"This question type allows only one of the given options.";
} // namespace

// The setting word keeps the type plus one in the bits from 0x1000 up and the score in tenths
// below them. Type 1 with 8.5 points is 0x2000 | 85 = 0x2055, and a word with no type bits reads
// as -1.
TEST(AnswerBoxSetting, TypeAndScoreWords)
{
    // The last row has high score bits set, 0x0C00, and still reads as type 0: the score part must
    // not leak into the type.
    struct Case
    {
        WORD setting;
        int type;
    } types[] = {{0x0000, -1}, {0x1000 | 30, 0}, {0x2055, 1}, {0x3000 | 1000, 2}, {0x0C00 | 0x1000, 0}};
    for (const auto& c : types) EXPECT_EQ(epAnswerTypeOf(c.setting), c.type) << std::hex << c.setting;
    // A score above 1000 is held at 1000, so 1200 with type 0 gives 0x1000 | 0x3E8 = 0x13E8. Type
    // -1 adds no type bits, which leaves the bare score: 50 is 0x0032.
    struct Word
    {
        int score;
        int type;
        WORD setting;
    } words[] = {{85, 1, 0x2055}, {0, 0, 0x1000}, {1000, 2, 0x33E8}, {50, -1, 0x0032}, {1200, 0, 0x13E8}};
    for (const auto& w : words) EXPECT_EQ(epAnswerSetting(w.score, w.type), w.setting) << w.score;
}

TEST(AnswerBoxSetting, OkChecksTypeOptionsAndAnswer)
{
    // The options go in and come out. For type 2 they are replaced by "TF" whatever was typed, and
    // this happens even when the answer is then refused, as the "TF" answer row shows. An empty
    // answer passes for type 0; type 1 needs two letters.
    struct Case
    {
        int type;
        const char16_t* options;
        const char16_t* answer;
        const char16_t* message; // empty: accepted
        const char16_t* saved;
    } cases[] = {
        {-1, u"ABCD", u"A", kChooseType, u"ABCD"},
        {0, u"ABCD", u"B", u"", u"ABCD"},
        {0, u"ABCD", u"", u"", u"ABCD"},
        {0, u"ABCD", u"BC", kOnlyOne, u"ABCD"},
        {1, u"ABCD", u"B", kNeedTwo, u"ABCD"},
        {1, u"ABCD", u"BD", u"", u"ABCD"},
        {2, u"whatever", u"T", u"", u"TF"},
        {2, u"", u"TF", kOnlyOne, u"TF"},
        {0, u"A", u"A", u"Error: there must be at least two options!", u"A"},
        {0, u"ABCD", u"E", u"Error: the answer must be made of the given options!", u"ABCD"},
    };
    for (const auto& c : cases)
    {
        // Made anew for each row, because the check writes to both the options and the message.
        zwstr options(c.options), message;
        const int ok = epCheckAnswerBox(c.type, options, zwstr(c.answer), message);
        // The expected result follows from the message: a row with an empty one must return 1, a
        // row with a text must return 0.
        EXPECT_EQ(ok, *c.message ? 0 : 1) << "case " << (&c - cases);
        EXPECT_EQ(std::u16string(message.GetString()), c.message) << "case " << (&c - cases);
        EXPECT_EQ(std::u16string(options.GetString()), c.saved) << "case " << (&c - cases);
    }
}

// A typed letter stays lower case only when that very letter is among the options. So 'a' stays
// with "abcd", but 'b' turns into 'B' with "aBcd" and 'z' into 'Z', since neither is an option as
// typed. Capitals are not lowered, digits and 'é' pass unchanged, and null options count as having
// no lower-case letters.
TEST(AnswerBoxSetting, AnswerEditCapitals)
{
    struct Case
    {
        WCHAR typed;
        const char16_t* options;
        WCHAR taken;
    } cases[] = {{u'a', u"ABCD", u'A'}, {u'a', u"abcd", u'a'}, {u'z', u"abcd", u'Z'}, {u'b', u"aBcd", u'B'},
                 {u'A', u"abcd", u'A'}, {u'1', u"ABCD", u'1'}, {u'a', nullptr, u'A'}, {u'é', u"ABCD", u'é'}};
    for (const auto& c : cases) EXPECT_EQ(epEditAnswerBox::MapChar(c.typed, c.options), c.taken) << (int)c.typed;
}

TEST_F(AnswerBoxDialog, PlainFormSavesScoreTypeAndAnswer)
{
    // The setting 0x1000 | 30 is the single type with 3.0 points, and the fourth argument 0 leaves
    // the options editable.
    epDlgAnswerBox d(u"ABCD", u"A", 0x1000 | 30, 0, nullptr);
    // The handler has to be registered before DoModal, which does not return until the dialog is
    // closed; the click on OK at its end is what lets the test go on.
    session.OnModal(IDD_ANSWERBOX, [&](HWND dialog) {
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_ANSWER_SINGLE));
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_ANSWER_OPTIONS)), u"ABCD");
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_ANSWER_SCORE)), u"3");
        const ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.SavePng(testsupport::OutputDir() + "/answer_box_dialog.png"));
        session.Click(IDC_ANSWER_MULTIPLE);
        // Type replaces the text: the edit held "A", and appending would have left "AAC". The
        // multiple type is chosen first because OK refuses two letters for the single type.
        session.Edit(IDC_ANSWER_TEXT).Type(u"ac");
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_ANSWER_TEXT)), u"AC") << "capitals for capital options";
        session.Edit(IDC_ANSWER_SCORE).Type(u"8.5");
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // The multiple type gives 0x2000 and 8.5 points give 85, which is 0x55.
    EXPECT_EQ(d.GetSetting(), 0x2055);
    EXPECT_EQ(std::u16string((const WCHAR*)d.GetAnswer()), u"AC");
    EXPECT_EQ(std::u16string((const WCHAR*)d.GetOptions()), u"ABCD");
    EXPECT_EQ(epDlgAnswerBox::GetLastType(), kAnswerTypeMultiple);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AnswerBoxDialog, LowerCaseOptionsKeepLowerCaseAnswers)
{
    epDlgAnswerBox d(u"abcd", nullptr, 0x1000, 0, nullptr);
    session.OnModal(IDD_ANSWERBOX, [&](HWND dialog) {
        session.Edit(IDC_ANSWER_TEXT).Type(u"a");
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_ANSWER_TEXT)), u"a");
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(std::u16string((const WCHAR*)d.GetAnswer()), u"a");
}

TEST_F(AnswerBoxDialog, RefusalsKeepTheDialogOpen)
{
    // Two letters under the single type, so the first OK is refused without any typing.
    epDlgAnswerBox d(u"ABCD", u"AB", 0x1000 | 10, 0, nullptr);
    session.OnModal(IDD_ANSWERBOX, [&](HWND dialog) {
        session.Click(IDOK);
        EXPECT_EQ(Shown(0), kOnlyOne);
        // Reads the type only when exactly one message was recorded; otherwise 0 is compared and
        // the check fails without indexing.
        EXPECT_EQ(dialogs.shown.size() == 1 ? dialogs.shown[0].type : 0u, (UINT)MB_ICONINFORMATION);
        ::SetDlgItemTextW(dialog, IDC_ANSWER_OPTIONS, u"AB?");
        session.Click(IDOK);
        // The single type with the answer "AB" was refused a moment ago, yet the complaint is now
        // about the options: they are checked before the number of letters in the answer.
        EXPECT_EQ(Shown(1), u"Error: the options contain an invalid character!");
        EXPECT_TRUE(IsWindow(dialog));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(epDlgAnswerBox::GetLastType(), kAnswerTypeNone) << "only OK sets the last type";
}

TEST_F(AnswerBoxDialog, TrueFalseKeepsTheTypedOptions)
{
    // Opens with "ABC" and then changes the edit to "ABCDE", so the later check can tell the typed
    // options from the ones the dialog was given.
    epDlgAnswerBox d(u"ABC", nullptr, 0x1000, 0, nullptr);
    session.OnModal(IDD_ANSWERBOX, [&](HWND dialog) {
        HWND options = GetDlgItem(dialog, IDC_ANSWER_OPTIONS);
        ::SetWindowTextW(options, u"ABCDE");
        session.Click(IDC_ANSWER_TRUEFALSE);
        // In the true/false type the options edit shows a fixed explanation and is disabled. That
        // text is for display; OK saves "TF" as the options.
        EXPECT_EQ(paratest::Text(options), u"T(TRUE) or F(FALSE)");
        EXPECT_FALSE(IsWindowEnabled(options));
        session.Click(IDC_ANSWER_TRUE);
        // The second button replaces the first letter instead of adding to it. Both together would
        // make "TF", which the check refuses for this type.
        session.Click(IDC_ANSWER_FALSE);
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_ANSWER_TEXT)), u"F");
        session.Click(IDC_ANSWER_SINGLE);
        EXPECT_EQ(paratest::Text(options), u"ABCDE") << "the options typed before come back";
        EXPECT_TRUE(IsWindowEnabled(options));
        // The single type is chosen at this point, so the click must do two things: switch to
        // true/false and set the answer to "T".
        session.Click(IDC_ANSWER_TRUE);
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_ANSWER_TRUEFALSE));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(std::u16string((const WCHAR*)d.GetOptions()), u"TF");
    EXPECT_EQ(std::u16string((const WCHAR*)d.GetAnswer()), u"T");
    EXPECT_EQ(epAnswerTypeOf(d.GetSetting()), kAnswerTypeTrueFalse);
}

TEST_F(AnswerBoxDialog, ABoxWithoutTypeOpensWithTheLastOne)
{
    // Stands for an earlier OK with the multiple type. The setting 40 below has a score of 4.0 and
    // no type bits, so the plain form falls back on this value.
    epDlgAnswerBox::SetLastType(kAnswerTypeMultiple);
    epDlgAnswerBox plain(u"ABCD", nullptr, 40, 0, nullptr);
    session.OnModal(IDD_ANSWERBOX, [&](HWND dialog) {
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_ANSWER_MULTIPLE));
        session.Click(IDCANCEL);
    });
    plain.DoModal();
    epDlgAnswerBoxEx cells(&sheet, u"ABCD", nullptr, 40, nullptr);
    session.OnModal(IDD_ANSWERBOXEX, [&](HWND dialog) {
        // The cell form does not use the last type: it derives the type from the selected cells,
        // and none is selected here.
        EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_ANSWER_SINGLE));
        EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_ANSWER_MULTIPLE));
        session.Click(IDCANCEL);
    });
    cells.DoModal();
    // Locked options: no true/false.
    epDlgAnswerBox locked(u"ABCD", nullptr, 0x3000, 1, nullptr);
    session.OnModal(IDD_ANSWERBOX, [&](HWND dialog) {
        // The setting 0x3000 asks for true/false, but that type would replace the options, which
        // are locked here. Its button is therefore hidden and left unchecked even though the box
        // holds that type.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_ANSWER_TRUEFALSE)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_ANSWER_OPTIONS)));
        EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_ANSWER_TRUEFALSE));
        session.Click(IDCANCEL);
    });
    locked.DoModal();
    // The results of DoModal are not compared in this test, so this is the check that the
    // registered handlers were used.
    session.ExpectModalsDone();
}

TEST_F(AnswerBoxDialog, CellsFromTheChoiceText)
{
    // Ten letters make nine cells: the form stops at nine.
    epDlgAnswerBoxEx ten(&sheet, u"ABCDEFGHIJ", nullptr, 0, nullptr);
    EXPECT_EQ(ten.GetItems().GetCount(), 9u);
    // The digit and the hyphen make no cells, which leaves A, B and C.
    epDlgAnswerBoxEx skipped(&sheet, u"A1B-C", nullptr, 0, nullptr);
    EXPECT_EQ(skipped.GetItems().GetCount(), 3u);
    // An answer selects cells only if it consists entirely of option letters. "A,C" selects none,
    // though A and C both exist, and "a" does not match A. The letters are read back in cell
    // order, so "CA" becomes "AC".
    struct Case
    {
        const char16_t* answer;
        const char16_t* selected;
    } cases[] = {{u"AC", u"AC"}, {u"A,C", u""}, {u"CA", u"AC"}, {u"Z", u""}, {u"a", u""}};
    for (const auto& c : cases)
    {
        epDlgAnswerBoxEx d(&sheet, u"ABCD", c.answer, 0, nullptr);
        EXPECT_EQ(std::u16string(d.LetterText().GetString()), c.selected) << "case " << (&c - cases);
    }
}

TEST_F(AnswerBoxDialog, TwoCellsMakeAMultipleAnswer)
{
    // Both ways of joining labels are covered: kinds 0, 1 and 4 put them side by side, kinds 6 to
    // 9 and 12 put a comma between them.
    for (int kind : {0, 1, 4, 6, 7, 8, 9, 12})
    {
        SetChoiceKind(kind);
        const esQuesStyle* style = sheet.GetExamStyle();
        epDlgAnswerBoxEx d(&sheet, u"ABCD", nullptr, 0, nullptr);
        // Toggle works on the cell list without a window, so the dialog is never run here. One
        // selected cell sets the single type, a second the multiple type, and clearing both takes
        // the type away again.
        d.Toggle(Item(d, 0));
        EXPECT_EQ(d.GetType(), kAnswerTypeSingle);
        d.Toggle(Item(d, 2));
        EXPECT_EQ(d.GetType(), kAnswerTypeMultiple);
        const bool comma = kind >= 6 && kind <= 9 ? true : kind == 12;
        // Built from the style's own labels, so the expectation follows the kind and fixes just
        // the separator and the cell order.
        const zwstr joined = style->GetChoice(0) + zwstr(comma ? u"," : u"") + style->GetChoice(2);
        EXPECT_EQ(std::u16string(d.LabelText().GetString()), std::u16string(joined.GetString())) << kind;
        d.Toggle(Item(d, 0));
        d.Toggle(Item(d, 2));
        EXPECT_EQ(d.GetType(), kAnswerTypeNone);
    }
}

TEST_F(AnswerBoxDialog, CellFormClicksAndEmptyScore)
{
    // Kind 6 separates labels with commas, which the label check further down relies on.
    SetChoiceKind(6);
    epDlgAnswerBoxEx d(&sheet, u"ABCD", u"B", 0x1000 | 40, nullptr);
    session.OnModal(IDD_ANSWERBOXEX, [&](HWND dialog) {
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_ANSWER_SINGLE));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_ANSWER_OPTIONS)));
        // Item must not be asked for a cell that is not there. A failed assertion leaves this
        // handler, not the whole test.
        ASSERT_EQ(d.GetItems().GetCount(), 4u);
        // The rectangles must be laid out by the time the dialog is open, because the clicks below
        // are aimed by them.
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(Item(d, i)->m_rcCell.IsEmpty()) << i;
        const ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.SavePng(testsupport::OutputDir() + "/answer_box_cells_dialog.png"));
        // The selected cell is filled in the highlight's face, the others in the dialog's.
        const POINT b = CellPoint(d, Item(d, 1)), a = CellPoint(d, Item(d, 0));
        // The picture was taken before the click on D, so B is the one selected cell in it. Both
        // pixels have the same offset within their cell.
        EXPECT_NE(picture.Pixel(b.x - 1, b.y - 1), picture.Pixel(a.x - 1, a.y - 1));
        session.Click(dialog, CellPoint(d, Item(d, 3)));
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_ANSWER_MULTIPLE));
        const std::u16string labels = paratest::Text(GetDlgItem(dialog, IDC_ANSWER_TEXT));
        EXPECT_NE(labels.find(u','), std::u16string::npos) << "separated labels";
        // The score has to end up empty. If the 4.0 points stayed, the saved word would be 0x2000
        // | 40 = 0x2028 instead of 0x2000.
        session.Edit(IDC_ANSWER_SCORE).Type(u"");
        session.Key(VK_DELETE);
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // The edit shows labels with a separator, but the saved answer consists of the bare option
    // letters.
    EXPECT_EQ(std::u16string((const WCHAR*)d.GetAnswer()), u"BD");
    EXPECT_EQ(d.GetSetting(), 0x2000) << "an emptied score saves 0";
    EXPECT_EQ(std::u16string(d.GetChoices().GetString()), u"ABCD");
}

TEST_F(AnswerBoxDialog, CellFormAsksForAType)
{
    epDlgAnswerBoxEx d(&sheet, u"ABCD", u"A", 0x1000, nullptr);
    session.OnModal(IDD_ANSWERBOXEX, [&](HWND dialog) {
        // A is the selected cell, so the click clears it, and the type goes with it although the
        // setting held the single type.
        session.Click(dialog, CellPoint(d, Item(d, 0)));
        EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_ANSWER_SINGLE));
        session.Click(IDOK);
        EXPECT_EQ(Shown(0), kChooseType);
        // A type chosen by hand is checked against the cells.
        session.Click(IDC_ANSWER_MULTIPLE);
        session.Click(dialog, CellPoint(d, Item(d, 2)));
        // Chosen again because the click on the cell recomputed the type from one selected cell,
        // which made it single. The choice by hand has to come last to reach the check with one
        // cell and the multiple type.
        session.Click(IDC_ANSWER_MULTIPLE);
        session.Click(IDOK);
        EXPECT_EQ(Shown(1), kNeedTwo);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

// The opener of a box in the text: the plain form on the box's values, the box configured on
// OK (a change reported), left alone on Cancel.
TEST_F(AnswerBoxDialog, TheBoxTakesWhatOkGives)
{
    esChoiBox box;
    ASSERT_TRUE(box.ConfigBox(u"ABCD", u"A", 0x1000 | 30));
    session.OnModal(IDD_ANSWERBOX, [&](HWND dialog) {
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_ANSWER_TEXT)), u"A");
        // Typed in lower case and saved as "B", since "b" is not among the options.
        session.Edit(IDC_ANSWER_TEXT).Type(u"b");
        session.Edit(IDC_ANSWER_SCORE).Type(u"5");
        session.Click(IDOK);
    });
    // Returns 1 when OK changed the box and 0 after Cancel, so a caller can tell whether there is
    // something to save.
    EXPECT_EQ(epEditChoiceBox(&box, &sheet, nullptr), 1);
    EXPECT_EQ(std::u16string(box.GetAnswer()), u"B");
    // The type was not touched and stays single; 5 points are stored as 50 tenths.
    EXPECT_EQ(box.GetSetting(), 0x1000 | 50);
    session.OnModal(IDD_ANSWERBOX, [&](HWND) {
        // An edit is made before Cancel, so the unchanged box shows that the typed text was
        // dropped, not merely that nothing was typed.
        session.Edit(IDC_ANSWER_TEXT).Type(u"C");
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(epEditChoiceBox(&box, &sheet, nullptr), 0);
    EXPECT_EQ(std::u16string(box.GetAnswer()), u"B");
    session.ExpectModalsDone();
}
