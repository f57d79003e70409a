// The basis dialog: the form into the basis (texts, numbering, options, spaces ignored, the
// level), the form of a basis, and the dialog driven with its kind's controls and picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epdlgbasis.h"
#include "app/tests/appfixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Turns the text into a string compared by content; comparing the raw pointers from GetString
// would test addresses.
std::u16string S(const zwstr& text)
{
    return text.GetString();
}

class BasisDialog : public paratest::DialogTest
{
protected:
    BasisDialog() : DialogTest({}) {}
    apptest::RecordingDialogs dialogs;
};
} // namespace

TEST(BasisForm, TextsNumberingAndOptions)
{
    esHeadBasis basis(0);
    // Set in advance because the form has no field for this bit: ApplyForm has to carry it over
    // while it rewrites the option bits.
    basis.m_wFlags = ES_HB_ENABLED;
    epDlgBasis::Form form;
    form.prefix = u"第";
    form.number = 1;
    form.suffix = u"题";
    form.options[0] = 1; // prefix case
    form.options[3] = 1; // suffix width
    form.options[6] = 1; // delete the text
    zwstr message;
    ASSERT_EQ(epDlgBasis::ApplyForm(form, basis, message), 1);
    EXPECT_EQ(S(basis.m_strPrefix), u"第");
    EXPECT_EQ(S(basis.m_strSuffix), u"题");
    EXPECT_EQ(basis.m_nNumberStyle, 1);
    // Compares the whole word, so a flag set without its option would fail here too. Options 0, 3
    // and 6 become the three flags next to the enabled bit.
    EXPECT_EQ(basis.GetFlags(), ES_HB_ENABLED | ES_HB_PREFIX_CASE | ES_HB_SUFFIX_WIDTH | ES_HB_REMOVE)
        << "the enabled bit is kept as it was";
    EXPECT_TRUE(message.IsEmpty());
}

// Every row switches on the same six options; what differs is the text and number they depend on.
// An empty prefix loses its case flag but keeps its width flag, and number 0 loses options 7 and
// 8. With both texts and a number all six survive as 0x03F0, which is six bits.
TEST(BasisForm, OptionsWithoutTheirTextAreDropped)
{
    struct Case
    {
        const char16_t* prefix;
        const char16_t* suffix;
        int number;
        WORD flags;
    } cases[] = {
        // Only the case option goes with an empty text; no number drops both multi-level forms.
        {u"", u"x", 0, ES_HB_SUFFIX_CASE | ES_HB_PREFIX_WIDTH | ES_HB_SUFFIX_WIDTH},
        {u"x", u"", 0, ES_HB_PREFIX_CASE | ES_HB_PREFIX_WIDTH | ES_HB_SUFFIX_WIDTH},
        {u"x", u"y", 0, ES_HB_PREFIX_CASE | ES_HB_SUFFIX_CASE | ES_HB_PREFIX_WIDTH | ES_HB_SUFFIX_WIDTH},
        {u"x", u"y", 2, 0x03F0},
    };
    for (const auto& c : cases)
    {
        epDlgBasis::Form form;
        form.prefix = c.prefix;
        form.suffix = c.suffix;
        form.number = c.number;
        // Option 5 stays off so that no spaces are stripped, and option 6 so that its flag does
        // not join the compared word.
        for (int i : {0, 1, 2, 3, 7, 8}) form.options[i] = 1;
        esHeadBasis basis(1);
        zwstr message;
        ASSERT_EQ(epDlgBasis::ApplyForm(form, basis, message), 1);
        EXPECT_EQ(basis.GetFlags(), c.flags) << "case " << (&c - cases);
    }
}

TEST(BasisForm, IgnoredSpacesLeaveNothingToMatch)
{
    esHeadBasis basis(0);
    basis.m_strPrefix = u"old";
    epDlgBasis::Form form;
    // Three ideographic spaces and no suffix: once option 5 strips them, both texts are empty and
    // the form is refused with 0.
    form.prefix = u"\u3000\u3000\u3000";
    form.options[5] = 1;
    zwstr message;
    EXPECT_EQ(epDlgBasis::ApplyForm(form, basis, message), 0);
    EXPECT_EQ(S(message), u"A basis cannot be empty: it must hold something to match.");
    // The check runs before anything is written, so a refusal leaves the earlier prefix in place
    // and the dialog can stay open on it.
    EXPECT_EQ(S(basis.m_strPrefix), u"old") << "the basis is untouched";
    // The spaces go from what is kept; without the option they stay.
    form.prefix = u" 第\u00A0\uFF00";
    // Between them the two texts hold U+0020, U+00A0, U+3000 and U+FF00, and all four must be
    // stripped, at the start as well as at the end.
    form.suffix = u"\u3000题 ";
    ASSERT_EQ(epDlgBasis::ApplyForm(form, basis, message), 1);
    EXPECT_EQ(S(basis.m_strPrefix), u"第");
    EXPECT_EQ(S(basis.m_strSuffix), u"题");
    EXPECT_TRUE(basis.GetFlags() & ES_HB_NO_SPACES);
    form.options[5] = 0;
    ASSERT_EQ(epDlgBasis::ApplyForm(form, basis, message), 1);
    // With option 5 off the same prefix is stored exactly as typed, including the characters
    // stripped a moment ago.
    EXPECT_EQ(S(basis.m_strPrefix), u" 第\u00A0\uFF00");
    // Nothing but spaces with the option off is the caller's to drop.
    form.prefix = u"\u3000";
    form.suffix = u"";
    ASSERT_EQ(epDlgBasis::ApplyForm(form, basis, message), 1);
    // A space counts as something to match once the option is off, so the basis is valid and
    // ApplyForm does not refuse it.
    EXPECT_TRUE(basis.IsValid());
}

// The level sits in the bits from 0x1000 up, with 0x8000 telling that there is one: level 3 is
// 0x8000 | 0x3000. Level 0 leaves just 0x8000, which is how it differs from no target, read as -1.
// Kind 3 takes no level, even with adjust on.
TEST(BasisForm, LevelsAndTheBlankSpaceKind)
{
    struct Case
    {
        int kind;
        int adjust;
        int level;
        WORD levelBits;
        int target;
    } cases[] = {
        {0, 1, 3, 0x8000 | 0x3000, 3},
        {1, 1, 0, 0x8000, 0},
        {0, 0, 3, 0, -1},
        {3, 1, 5, 0, -1},
    };
    for (const auto& c : cases)
    {
        esHeadBasis basis(c.kind);
        // Starts with all four top bits set, so the rows that expect 0 prove that old level bits
        // are cleared and not merely left unset.
        basis.m_wFlags = 0xF000;
        epDlgBasis::Form form;
        // Gives the basis a text to match, so the rows differ in nothing but kind and level.
        form.prefix = u"Q";
        form.adjust = c.adjust;
        form.level = c.level;
        zwstr message;
        ASSERT_EQ(epDlgBasis::ApplyForm(form, basis, message), 1);
        EXPECT_EQ(basis.GetFlags() & 0xF000, c.levelBits) << "case " << (&c - cases);
        EXPECT_EQ(basis.GetTargetLevel(), c.target) << "case " << (&c - cases);
    }
}

TEST(BasisForm, TheFormOfABasis)
{
    esHeadBasis basis(2);
    basis.m_strPrefix = u"";
    basis.m_strSuffix = u"s";
    basis.m_nNumberStyle = 0;
    // Every flag is on except the level bits, which SetTargetLevel fills with 4 on the next line.
    basis.m_wFlags = 0xFFFF & ~(ES_HB_TARGET_LEVEL);
    basis.SetTargetLevel(4);
    const epDlgBasis::Form form = epDlgBasis::FormOf(basis);
    // The first two and last two options come back off although their flags are set, because the
    // prefix is empty and there is no number. FormOf so avoids offering options that have nothing
    // to act on.
    const int expected[9] = {0, 0, 1, 1, 1, 1, 1, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(form.options[i], expected[i]) << i;
    EXPECT_EQ(form.adjust, 1);
    EXPECT_EQ(form.level, 4);
    // Without a target the level is 0 and adjust is off, so the form has a usable entry ready if
    // adjust is then switched on.
    esHeadBasis none(0);
    EXPECT_EQ(epDlgBasis::FormOf(none).adjust, 0);
    EXPECT_EQ(epDlgBasis::FormOf(none).level, 0);
    esHeadBasis blank(3);
    blank.SetTargetLevel(2);
    // For kind 3 the level is -1, meaning no entry, even though a target level was set on the
    // basis.
    EXPECT_EQ(epDlgBasis::FormOf(blank).level, -1);
    EXPECT_EQ(epDlgBasis::FormOf(blank).adjust, 0);
}

TEST_F(BasisDialog, AQuestionStartTypedAndItsLevel)
{
    esHeadBasis start(0);
    start.m_wFlags = ES_HB_ENABLED;
    epDlgBasis d(&start, nullptr);
    session.OnModal(IDD_BASIS, [&](HWND dialog) {
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_BASIS_BEGINS)), u"Question start");
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_BASIS_NUMBER, CB_GETCOUNT, 0, 0), 18);
        // Eight entries, 0 to 7, as many as the three level bits can hold.
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_BASIS_LEVEL, CB_GETCOUNT, 0, 0), 8);
        // The level list stays disabled until the adjust box is ticked, so the click below has to
        // come before a level is chosen.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_BASIS_LEVEL)));
        session.Edit(IDC_BASIS_PREFIX).Type(u"第");
        session.Edit(IDC_BASIS_SUFFIX).Type(u"题");
        // CB_SETCURSEL sends no selection message to the dialog, so the saved number shows that OK
        // reads the list itself. Entry 1 is number style 1.
        SendDlgItemMessageW(dialog, IDC_BASIS_NUMBER, CB_SETCURSEL, 1, 0);
        session.Click(IDC_BASIS_ADJUST);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_BASIS_LEVEL)));
        SendDlgItemMessageW(dialog, IDC_BASIS_LEVEL, CB_SETCURSEL, 3, 0);
        const ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.SavePng(testsupport::OutputDir() + "/basis_dialog.png"));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(S(d.GetBasis().m_strPrefix), u"第");
    EXPECT_EQ(S(d.GetBasis().m_strSuffix), u"题");
    EXPECT_EQ(d.GetBasis().m_nNumberStyle, 1);
    EXPECT_EQ(d.GetBasis().GetTargetLevel(), 3);
    EXPECT_TRUE(d.GetBasis().GetFlags() & ES_HB_HAS_TARGET);
    // The dialog works on its own copy; a caller has to take the result from GetBasis after OK.
    EXPECT_EQ(S(start.m_strPrefix), u"") << "the caller's basis is a copy";
}

TEST_F(BasisDialog, BlankSpaceKindHidesTheLevelAndRefusesOnlySpaces)
{
    esHeadBasis blank(3);
    blank.m_strPrefix = u"x";
    // Gives the basis a level that its kind does not use, so that OK has something to clear.
    blank.SetTargetLevel(2);
    epDlgBasis d(&blank, nullptr);
    session.OnModal(IDD_BASIS, [&](HWND dialog) {
        // The four controls that make no sense for this kind are hidden, and a note takes their
        // place.
        for (int id : {IDC_BASIS_REMOVE, IDC_BASIS_MATCHED, IDC_BASIS_ADJUST, IDC_BASIS_LEVEL})
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_BASIS_NOTE)),
                  u"Note: this basis applies to paragraphs that are not titles only.");
        session.Edit(IDC_BASIS_PREFIX).Type(u"\u3000\u3000\u3000");
        // Turns on the ignoring of spaces, without which the three spaces would count as a text
        // and OK would accept them.
        session.Click(IDC_BASIS_NO_SPACES);
        session.Click(IDOK);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
        // Replaces the spaces in the dialog that the refusal left open; the option is still on,
        // but now something remains to match.
        session.Edit(IDC_BASIS_PREFIX).Type(u"__");
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.GetBasis().GetTargetLevel(), -1);
    EXPECT_EQ(d.GetBasis().GetFlags() & 0xF000, 0) << "the level bits are cleared";
}

TEST_F(BasisDialog, AnUnknownKindOpensUnfilled)
{
    esHeadBasis odd(7);
    epDlgBasis d(&odd, nullptr);
    session.OnModal(IDD_BASIS, [&](HWND dialog) {
        // For a kind it does not know the dialog leaves its lists empty, so the test closes it
        // with Cancel.
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_BASIS_NUMBER, CB_GETCOUNT, 0, 0), 0);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}
