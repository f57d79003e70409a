// The exam style: its five fonts in their stored order and its stored forms.
#include <gtest/gtest.h>
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

using estest::Hex;
using estest::ReadBytes;
using estest::StoredBytes;

// The settings are written without a sheet, checked as raw bytes at fixed offsets, then read into
// a second object. Each font gets a different number, so two fonts stored in swapped places would
// show up in the bytes.
TEST(ExamStyle, StoresFontsInTheirOrderAndRoundTrips)
{
    esQuesStyle style;
    style.m_wFonts[esQuesStyle::kBracketFont] = 1;
    style.m_wFonts[esQuesStyle::kChoiceFont] = 2;
    style.m_wFonts[esQuesStyle::kBlankFont] = 3;
    style.m_wFonts[esQuesStyle::kRightMarkFont] = 4;
    style.m_wFonts[esQuesStyle::kWrongMarkFont] = 5;
    // 0xFFFFFFE1 sets bits 5-31 on purpose: storing keeps the low five bits, 0xE1 & 0x1F = 1, so
    // the word comes out as 01 00 00 00.
    style.m_dwLayout[3] = 0xFFFFFFE1;
    style.m_strTexts[3] = u")";
    const std::string bytes = StoredBytes([&](zArchive& ar) { style.Serialize(ar, nullptr); });
    // The four settings words take bytes 0-15, so offset 12 is word 4 and the five WORD fonts
    // follow at 16-25, low byte first.
    EXPECT_EQ(Hex(bytes.substr(12, 14)), "01 00 00 00 01 00 02 00 03 00 04 00 05 00") << "word 4 keeps bits 0-4";
    // Offset 34 holds the two default colours 0x0000FF01 and then the marks, 'T' as 54 00 and 'F'
    // as 46 00. A field added before them would move this offset.
    EXPECT_EQ(Hex(bytes.substr(34, 12)), "01 FF 00 00 01 FF 00 00 54 00 46 00");
    // The exam font is the choice font, which was set to 2, and not the first font in the stored
    // order.
    EXPECT_EQ(style.GetExamFont(), 2);

    // The defaults of the new object differ from the values set above, so the fonts and the text
    // checked below can come from the bytes alone.
    esQuesStyle read;
    EXPECT_EQ(ReadBytes(bytes, [&](zArchive& ar) { read.Serialize(ar, nullptr); }), 0);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(read.m_wFonts[i], i + 1);
    EXPECT_EQ(std::u16string((const char16_t*)read.m_strTexts[3]), u")");
    EXPECT_EQ(read.m_crExtra1, 0xFFFF0000u);
}

TEST(ExamStyle, OldTwelveByteLayoutTakesItsFontsFromTheWords)
{
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01090000), 1);
    const std::string bytes = StoredBytes([&](zArchive& ar) {
        ar.WriteDWord(0xFFFFFFFF);
        ar.WriteDWord(0x00000002);
        ar.WriteDWord(0x00000003);
        // The old form carries four texts, for slots 0 to 3. Slot 4 therefore has nothing to read
        // and has to stay empty.
        for (const char16_t* text : {u"[", u"]", u"", u"."})
            ar << zwstr(text);
    });
    esQuesStyle read;
    // The value 9 is a marker: the old layout has no place for this font, so the number must
    // survive the read.
    read.m_wFonts[esQuesStyle::kBlankFont] = 9;
    EXPECT_EQ(ReadBytes(bytes, [&](zArchive& ar) { read.Serialize(ar, &sheet); }), 0);
    sheet.EndSerilize();
    // Word 1 keeps its low 20 bits, 0xFFFFF, and gets 20 (0x14) in bits 20-27, which is
    // 0x01400000. Together they make 0x014FFFFF.
    EXPECT_EQ(read.m_dwLayout[0], 0x014FFFFFu);
    // The stored word was 2, a font number in the low half. After a full Serialize that half holds
    // 0x0A05, the same as in the default word 0x0A0A0A05, so the font number does not linger as a
    // setting.
    EXPECT_EQ(read.m_dwLayout[1], 0x00000A05u);
    EXPECT_EQ(read.m_dwLayout[2], 0x0420001Eu);
    EXPECT_EQ(read.m_wFonts[esQuesStyle::kBlankFont], 9) << "the blank font keeps its value";
    EXPECT_EQ(std::u16string((const char16_t*)read.m_strTexts[0]), u"[");
    EXPECT_EQ(std::u16string((const char16_t*)read.m_strTexts[4]), u"") << "no blank brackets before 1.9.3.38";
}

// The exam style's display switches give answers, analyses and blanks their state: shielded
// paragraphs stay in the layout, hidden ones do not, and hidden wins over shielded. Other natures
// follow the level masks alone, which hide whatever their switch says.
TEST(ExamStyle, DisplaySwitchesShieldOrHideTheirNature)
{
    esStyleSheet sheet(nullptr);
    // The references point into the sheet's own exam style, so assigning to a or b below changes
    // what the next query sees without any further call.
    DWORD& a = sheet.GetExamStyle()->m_dwLayout[2];
    DWORD& b = sheet.GetExamStyle()->m_dwLayout[3];
    // The answer is 0 for shown, 1 for shielded and 2 for hidden. Only the nature is set here, so
    // the level masks, which are all clear, play no part.
    const auto state = [&](int nature) {
        ESCOMPOS c;
        c.set_nature(nature);
        return sheet.IsHidden(c);
    };
    struct Case
    {
        int nature;
        DWORD a, b;
        UINT want;
    };
    // Nature 9 uses 0x20000 to shield and 0x80000 to hide, nature 10 uses 0x100000 and 0x40000,
    // and nature 11 uses 0x10 and 0x8 of the next word. In {9, 0xA0000} both bits are on and the
    // result is 2. In {10, 0x20000} the bit belongs to nature 9, so the result is 0.
    const Case cases[] = {
        {9, 0, 0, 0},          {9, 0x20000, 0, 1},  {9, 0x80000, 0, 2},  {9, 0xA0000, 0, 2},
        {10, 0x100000, 0, 1},  {10, 0x40000, 0, 2}, {10, 0x20000, 0, 0}, {11, 0, 0x10, 1},
        {11, 0, 0x8, 2},       {11, 0, 0x18, 2},    {0, 0x1E0000, 0x18, 0}, {12, 0x1E0000, 0x18, 0},
    };
    for (const Case& c : cases)
    {
        a = c.a;
        b = c.b;
        EXPECT_EQ(state(c.nature), c.want) << "nature " << c.nature << " a " << std::hex << c.a << " b " << c.b;
        ESCOMPOS compos;
        compos.set_nature(c.nature);
        // Visibility has just two answers: both shielded (1) and hidden (2) count as not visible,
        // although a shielded paragraph still takes up room.
        EXPECT_EQ(sheet.IsVisable(compos), c.want ? 0 : 1);
    }
    // A shielded answer whose level its mask byte hides is hidden.
    a = 0x20000;
    b = 0;
    ESCOMPOS answer;
    answer.set_nature(9);
    answer.set_level(2);
    // The paragraph selects the mask byte and its level selects the bit, here 1 << 2 = 4. The
    // switch alone would answer 1, so the expected 2 shows that the mask is the stronger of the
    // two.
    sheet.GetHiddens()[esStyleSheet::GetHiddenIndex(answer)] |= 1u << 2;
    EXPECT_EQ(sheet.IsHidden(answer), 2u);
}

// The notes' font is format 0 at 8 pt, registered on the first request and kept; without a sheet
// nothing is made.
TEST(NoteStyle, TheNoteFontIsFormatZeroAtEightPointMadeOnce)
{
    esNoteStyle lone;
    EXPECT_EQ(lone.GetNoteFont(nullptr), 0);
    // The answer 0 given without a sheet is not kept in the field, which still holds its starting
    // value 0xFFFF.
    EXPECT_EQ(lone.m_wNoteFont, 0xFFFF);

    esStyleSheet sheet(nullptr);
    esFont* zero = sheet.CheckMakeFont0();
    // A height other than the expected 800 is set first, so that the check below cannot pass by
    // simply copying format 0. Heights are in hundredths of a point: 1050 is 10.5 pt and 800 is 8
    // pt.
    zero->m_nHeight = 1050;
    // The count is taken after format 0 has been made, so the expected growth of one is the note
    // font alone.
    const int before = sheet.GetCount();
    esNoteStyle* style = sheet.GetNoteStyle();
    const WORD index = style->GetNoteFont(&sheet);
    EXPECT_EQ(sheet.GetCount(), before + 1);
    EXPECT_NE(index, 0);
    esFont* font = sheet.GetFont(index, 1.0f);
    EXPECT_EQ(font->m_nHeight, 800);
    // The font face comes from format 0; the height is what sets the two apart.
    EXPECT_EQ(font->m_wFontID, zero->m_wFontID);
    EXPECT_EQ(style->GetNoteFont(&sheet), index);
    EXPECT_EQ(sheet.GetCount(), before + 1) << "asked twice, added once";
}

// Hiding and showing levels of a paragraph kind: each answers whether it changed a mask, the
// position classes 3 and 4 have rows of their own, and showing everything leaves the switch of
// embedded answers alone.
TEST(ExamStyle, HidingAndShowingLevelsAnswerWhetherAMaskChanged)
{
    esStyleSheet sheet(nullptr);
    BYTE* masks = sheet.GetHiddens();
    // The last argument is a set of levels, one bit each: 0x05 stands for levels 0 and 2. The
    // result tells whether at least one bit changed, not whether the levels are hidden now.
    EXPECT_EQ(sheet.HidePara(3, 0, 0x05), 1);
    EXPECT_EQ(masks[3], 0x05);
    EXPECT_EQ(sheet.HidePara(3, 0, 0x05), 0) << "all were set already";
    EXPECT_EQ(sheet.HidePara(3, 0, 0x04), 0);
    EXPECT_EQ(sheet.ShowPara(3, 0, 0x02), 0) << "none was set";
    EXPECT_EQ(masks[3], 0x05);
    // Showing 0x06 while the mask is 0x05 clears bit 2 and finds bit 1 already clear. One change
    // is enough for the answer 1, and level 0 stays hidden.
    EXPECT_EQ(sheet.ShowPara(3, 0, 0x06), 1);
    EXPECT_EQ(masks[3], 0x01);
    // Class 3 adds 8 to the kind and class 4 adds 16, so kind 5 lands on byte 5 + 8 = 13 and kind
    // 15, two calls further down, on byte 15 + 16 = 31.
    EXPECT_EQ(sheet.HidePara(5, 3, 0x04), 1);
    EXPECT_EQ(masks[13], 0x04);
    EXPECT_EQ(sheet.HidePara(15, 4, 0x80), 1);
    EXPECT_EQ(masks[31], 0x80) << "the last byte";
    EXPECT_EQ(sheet.HidePara(9, 2, 0xFF), 1) << "other classes use the base row";
    EXPECT_EQ(masks[9], 0xFF);
    EXPECT_EQ(sheet.HidePara(-1, 0, 1), 0) << "no mask byte, nothing written";

    // The same byte is reached from a paragraph's own fields: kind 5 in class 3 gives byte 13, and
    // level 2 tests the bit 0x04 that was set above.
    ESCOMPOS hidden;
    hidden.set_genre(5);
    hidden.set_position(3);
    hidden.set_level(2);
    EXPECT_EQ(sheet.IsHidden(hidden), 2u);

    DWORD& a = sheet.GetExamStyle()->m_dwLayout[2];
    DWORD& b = sheet.GetExamStyle()->m_dwLayout[3];
    // 0x801E0001 holds the four switches of natures 9 and 10 (0x1E0000), bit 31 and bit 0; 0x19
    // holds the two of nature 11 (0x18) and bit 0. Clearing the six switches has to leave
    // 0x80000001 and 1.
    a = 0x801E0001;
    b = 0x19;
    sheet.ShowAllPara();
    for (int i = 0; i < 32; i++)
        EXPECT_EQ(masks[i], 0) << i;
    EXPECT_EQ(a, 0x80000001u) << "the embedded-answer switch and the other bits stay";
    EXPECT_EQ(b, 0x1u);
    EXPECT_EQ(sheet.IsHidden(hidden), 0u);
}

// A label is made from the numbering kind in word 1, and BuildChoice puts texts 2 and 3 around it.
// A new style has kind 3, capital letters, with nothing before the label and a full stop after it.
TEST(ExamStyle, ChoiceLabelsFollowTheNumberingKind)
{
    esQuesStyle style;
    // A negative index has no letter and gives the placeholder "#" instead of failing.
    EXPECT_EQ(std::u16string((const char16_t*)style.GetChoice(-1)), u"#");
    EXPECT_EQ(std::u16string((const char16_t*)style.GetChoice(0)), u"A");
    ABC abc = {};
    EXPECT_EQ(std::u16string((const char16_t*)style.BuildChoice(0, abc)), u"A.");
    // The ABC result holds the lengths of the three parts, before, label and after: "A." gives 0,
    // 1 and 1, and "(AB)" further down gives 1, 2 and 1.
    EXPECT_EQ(abc.abcA, 0);
    EXPECT_EQ(abc.abcB, 1u);
    EXPECT_EQ(abc.abcC, 1);
    style.m_strTexts[2] = u"(";
    style.m_strTexts[3] = u")";
    // Letters run out at index 25 (Z) and go on with two: 26 is AA and 27 is AB. The same abc is
    // passed again, so its three lengths must be written anew by the call.
    EXPECT_EQ(std::u16string((const char16_t*)style.BuildChoice(27, abc)), u"(AB)");
    EXPECT_EQ(abc.abcA, 1);
    EXPECT_EQ(abc.abcB, 2u);
    EXPECT_EQ(abc.abcC, 1);
    // Kinds that need a separator: the Roman numerals in both forms and the sexagenary cycle.
    for (int kind = 0; kind < 16; kind++)
    {
        // The kind is the four bits 16-19 of word 1, and the neighbouring settings must be kept.
        // Kind 6 turns the default 0x11431414 into 0x11461414.
        style.m_dwLayout[0] = (style.m_dwLayout[0] & ~0xF0000u) | ((DWORD)kind << 16);
        const bool separated = kind == 6 || kind == 7 || kind == 8 || kind == 9 || kind == 12;
        EXPECT_EQ(style.NeedToSeparation(), separated ? 1 : 0) << kind;
    }
}

namespace
{
// The using-declaration makes the base class's conversion callable from the test; the struct adds
// no state, so it behaves as a plain exam style.
struct OldHeads : esQuesStyle
{
    using esQuesStyle::SlakingOldAutoHeader;
};
} // namespace

// The conversion takes one bullet for nature 9 and one for nature 10 and registers each under a
// key built from level and nature. It skips a bullet that is not automatic, a level that is not
// shown and a key that is already taken.
TEST(ExamStyle, OldHeadingBulletsBecomeAutomaticHeadingsOfTheShownLevels)
{
    esStyleSheet sheet(nullptr);
    // Index 0 stands for "no head".
    if (sheet.m_bulletSheet.GetCount() == 0) sheet.m_bulletSheet.GetIndex(new esBultStyle(0x2022));
    // Made as symbols and then turned automatic in place: the list refuses a bare automatic one.
    const WORD head = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(0x25CF));
    const WORD plain = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(0x25A0));
    // Index 0 would be taken as having no head, and a shared index would make both arguments the
    // same bullet. The list merges equal styles, which is why each bullet is made with a code of
    // its own.
    ASSERT_NE(head, 0);
    ASSERT_NE(head, plain);
    // Code 31 is what marks a bullet as automatic. It is written into the list's own object, so
    // the index found above stays valid.
    sheet.m_bulletSheet[head]->m_wCode = 31;
    // Levels 2 and 4 shown in the guide column (bits 29 and 31 of word 1).
    OldHeads style;
    // Level n is shown by bit n + 27, so 0xA0000000 (bits 29 and 31) means levels 2 and 4, with
    // bit 30 for level 3 off. Bits 29-31 are cleared first so that no other level slips in.
    style.m_dwLayout[0] = (style.m_dwLayout[0] & 0x1FFFFFFF) | 0xA0000000u;
    style.SlakingOldAutoHeader(&sheet, head, plain);
    // The key holds the level from bit 12 upwards and the nature below it: (2 << 12) | 9 is
    // 0x2009.
    EXPECT_NE(sheet.FindAutoHeader((2 << 12) | 9), nullptr);
    EXPECT_NE(sheet.FindAutoHeader((4 << 12) | 9), nullptr);
    EXPECT_EQ(sheet.FindAutoHeader((3 << 12) | 9), nullptr) << "level 3 was not shown";
    EXPECT_EQ(sheet.FindAutoHeader((2 << 12) | 10), nullptr) << "a bullet that is not automatic";

    // An explanation head already registered is kept.
    const WORD other = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(0x25B2));
    sheet.m_bulletSheet[other]->m_wCode = 31;
    // Registered by hand under level 2 and nature 10, so that the second conversion finds this key
    // taken.
    sheet.SetAutoHead((2 << 12) | 10, other, nullptr);
    // The 0 means that nature 9 brings no head this time. The automatic head now goes in as that
    // of nature 10, which fills the free level 4 and leaves level 2 with the bullet set by hand.
    style.SlakingOldAutoHeader(&sheet, 0, head);
    EXPECT_EQ(sheet.FindAutoHeader((2 << 12) | 10), sheet.m_bulletSheet[other]);
    EXPECT_EQ(sheet.FindAutoHeader((4 << 12) | 10), sheet.m_bulletSheet[head]);
}

// The exam and note styles are objects of the family, under their own class names, and a copy
// takes the settings but not the object's place (parent) or undo identifier.
TEST(ExamStyle, TheExamAndNoteStylesAreObjectsOfTheirOwnClasses)
{
    esQuesStyle exam;
    esNoteStyle note;
    // The rows hold base class pointers, so the names and answers must come from the derived
    // classes. Each row also names its sibling, which shares the base but must not be matched by
    // isKindOf.
    const struct
    {
        const esObject* object;
        const WCHAR* own;
        const WCHAR* other;
    } rows[] = {
        {&exam, u"esQuesStyle", u"esNoteStyle"},
        {&note, u"esNoteStyle", u"esQuesStyle"},
    };
    for (const auto& r : rows)
    {
        const std::u16string own(r.own);
        EXPECT_EQ(std::u16string(r.object->className()), own);
        EXPECT_EQ(r.object->isOf(r.own), 1) << "own";
        EXPECT_EQ(r.object->isKindOf(r.own), 1) << "own";
        EXPECT_EQ(r.object->isKindOf(esObject::ID()), 1) << "the base chain";
        // isOf compares with the object's own class alone, whereas isKindOf also accepts its
        // bases.
        EXPECT_EQ(r.object->isOf(esObject::ID()), 0) << "only its own name is its class";
        EXPECT_EQ(r.object->isKindOf(r.other), 0);
    }
    EXPECT_EQ(std::u16string(esQuesStyle::ID()), u"esQuesStyle");
    EXPECT_EQ(std::u16string(esNoteStyle::ID()), u"esNoteStyle");

    esObject parent;
    exam.SetParent(&parent);
    // One value of each sort, a settings word, a text and a font, is moved away from its default,
    // so a copy that left one of them out would report a difference.
    exam.m_dwLayout[2] = 0x12345678;
    exam.m_strTexts[4] = u"[";
    exam.m_wFonts[esQuesStyle::kBlankFont] = 3;
    const esQuesStyle copy(exam);
    // GetModifyFlags answers with a bit set of differences, and 0 means that the two styles agree.
    EXPECT_EQ(copy.GetModifyFlags(exam), 0u) << "every setting";
    EXPECT_EQ(copy.GetParent(), nullptr);
    // Assignment is tested on an object that already exists, since it runs other code than the
    // copy constructor and must leave the parent alone too.
    esQuesStyle assigned;
    assigned = exam;
    EXPECT_EQ(assigned.GetModifyFlags(exam), 0u);
    EXPECT_EQ(assigned.GetParent(), nullptr);

    // Six different numbers are used, so a copy that mixed up two fields would not compare equal.
    note.m_wNumberIndent = 1;
    note.m_wNoteSpacing = 2;
    note.m_wSeparatorWidth = 3;
    note.m_wSeparatorHeight = 4;
    note.m_wExtraHeight = 5;
    note.m_wNoteFont = 6;
    note.SetParent(&parent);
    esNoteStyle noteCopy(note);
    EXPECT_EQ(noteCopy.IsEqual(&note), 1) << "the six fields";
    EXPECT_EQ(noteCopy.GetParent(), nullptr);
    // Changing a single field must break the equality; the assignment that follows has to bring it
    // back.
    noteCopy.m_wNoteFont = 7;
    EXPECT_EQ(noteCopy.IsEqual(&note), 0);
    noteCopy = note;
    EXPECT_EQ(noteCopy.IsEqual(&note), 1);
}

// What this table proves: the old fixed forms fill settings words 1 to 3 (or 1 and 2) as read,
// word 1 keeping bits 0-19 with 20 in bits 20-27 and nothing above; the choice font comes from
// word 2's low half and, in the twelve-byte form, the bracket font from word 3's; everything
// else keeps its value.
TEST(ExamStyle, TheOldFixedFormsFillTheSettingsWordsTheyCarry)
{
    const struct
    {
        const char* what;
        bool twelve;
        DWORD words[3];
        DWORD layout[4];
        WORD choiceFont;
        WORD bracketFont;
    } rows[] = {
        {"twelve bytes", true, {0xFFFFFFFF, 0x00070002, 0x00090003}, {0x014FFFFF, 0x00070002, 0x00090003, 0}, 2, 3},
        {"eight bytes", false, {0x12345678, 0xABCD0004, 0}, {0x01445678, 0xABCD0004, 0x7C20001E, 0}, 4, 0},
        {"word 1 already in the new form", true, {0x01400000, 0, 0}, {0x01400000, 0, 0, 0}, 0, 0},
    };
    for (const auto& r : rows)
    {
        const std::string bytes = StoredBytes([&](zArchive& ar) {
            for (int i = 0; i < (r.twelve ? 3 : 2); i++)
                ar.WriteDWord(r.words[i]);
        });
        esQuesStyle read;
        // These two values differ from the defaults and are not part of either form, so they show
        // whether a reader touches more than it carries.
        read.m_wFonts[esQuesStyle::kBlankFont] = 9;
        read.m_crUnderline = 0xFF112233;
        // The readers are called directly and not through Serialize, so words 2 and 3 are seen
        // just as read, with the font numbers still in their low halves.
        EXPECT_EQ(ReadBytes(bytes, [&](zArchive& ar) { r.twelve ? read.Read12Bytes(ar) : read.Read8Bytes(ar); }), 0)
            << r.what;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(read.m_dwLayout[i], r.layout[i]) << r.what << " word " << i + 1;
        EXPECT_EQ(read.m_wFonts[esQuesStyle::kChoiceFont], r.choiceFont) << r.what;
        EXPECT_EQ(read.m_wFonts[esQuesStyle::kBracketFont], r.bracketFont) << r.what;
        EXPECT_EQ(read.m_wFonts[esQuesStyle::kBlankFont], 9) << r.what;
        EXPECT_EQ(read.m_crUnderline, 0xFF112233u) << r.what;
    }
}

TEST(ExamStyle, ANewStyleHoldsTheDefaultsAndResetBringsThemBack)
{
    esQuesStyle style;
    // The first pass checks a new object, spoils it and resets it; the second repeats the same
    // checks on the reset one. A default changed in the constructor but not in Reset therefore
    // fails in the second pass.
    for (int pass = 0; pass < 2; pass++)
    {
        const char* when = pass ? "after Reset" : "new";
        const DWORD layout[4] = {0x11431414, 0x0A0A0A05, 0x7C20001E, 0};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(style.m_dwLayout[i], layout[i]) << when << " word " << i + 1;
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(style.m_wFonts[i], 0) << when << " font " << i;
        EXPECT_EQ(style.m_crExtra1, 0xFFFF0000u) << when;
        EXPECT_EQ(style.m_crExtra2, 0xFF0000FFu) << when;
        EXPECT_EQ(style.m_crUnderline, 0xFF01u) << when;
        EXPECT_EQ(style.m_crChoice, 0xFF01u) << when;
        EXPECT_EQ(style.m_wRightMark, u'T') << when;
        EXPECT_EQ(style.m_wWrongMark, u'F') << when;
        const char16_t* texts[6] = {u" (", u") ", u"", u".", u"", u""};
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(std::u16string((const char16_t*)style.m_strTexts[i]), texts[i]) << when << " text " << i;
        // Kind 3 is read out of bits 16-19 of the default word 0x11431414.
        EXPECT_EQ(style.GetChoiceKind(), 3) << when;

        // One member of each sort is spoiled: a settings word, a font, a colour, a mark and a
        // text.
        style.m_dwLayout[2] = 0;
        style.m_wFonts[3] = 4;
        style.m_crChoice = 1;
        style.m_wWrongMark = u'X';
        style.m_strTexts[3] = u")";
        style.Reset();
    }
}

namespace
{
// Sets the two display words of the sheet's exam style.
void SetSwitches(esStyleSheet& sheet, DWORD a, DWORD b)
{
    // Both words are replaced whole, so no bit of the defaults or of an earlier case stays behind.
    sheet.GetExamStyle()->m_dwLayout[2] = a;
    sheet.GetExamStyle()->m_dwLayout[3] = b;
}
} // namespace

// The display queries of the three natures: which are not shown, and whether any switch is on.
TEST(ExamStyle, HiddenStateAndInvisibleModeFollowTheSixSwitches)
{
    struct Case
    {
        DWORD a, b;
        DWORD state;
        int mode;
    };
    // The state has bit n set when nature n is not shown: 0x200 is 1 << 9, 0x400 is 1 << 10 and
    // 0x800 is 1 << 11. Shielding and hiding count alike, so 0x80000 and 0x20000 both give 0x200,
    // and all six switches give 0xE00.
    const Case cases[] = {
        {0, 0, 0, 0},
        {0x80000, 0, 0x200, 1},
        {0x20000, 0, 0x200, 1},
        {0x40000, 0, 0x400, 1},
        {0x100000, 0, 0x400, 1},
        {0, 0x8, 0x800, 1},
        {0, 0x10, 0x800, 1},
        {0x1E0000, 0x18, 0xE00, 1},
        {0x80000000u | 0x1FFFF, 0xFFFFFFE7u, 0, 0}, // the embedded-answer bit and other bits
    };
    esStyleSheet sheet(nullptr);
    for (const Case& c : cases)
    {
        SetSwitches(sheet, c.a, c.b);
        EXPECT_EQ(sheet.GetHiddenState(), c.state) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(sheet.IsInvisiableMode(), c.mode) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(sheet.IsInvisiable(9), (c.state & 0x200) ? 1 : 0);
        EXPECT_EQ(sheet.IsInvisiable(10), (c.state & 0x400) ? 1 : 0);
        EXPECT_EQ(sheet.IsInvisiable(11), (c.state & 0x800) ? 1 : 0);
        // Nature 0 has no switch, so it is reported as shown in every case, even with all six on.
        EXPECT_EQ(sheet.IsInvisiable(0), 0);
    }
}

// A mask byte can be reached through kind and position class, through a paragraph or by its plain
// index. The first two must agree, because hiding goes through one and the display query through
// the other.
TEST(ExamStyle, MaskIndexAndHidingByIndex)
{
    struct Case
    {
        int genre, positionClass;
        UINT index;
    };
    const Case cases[] = {{0, 0, 0}, {7, 1, 7}, {15, 0, 15}, {0, 3, 8}, {5, 3, 13}, {0, 4, 16}, {15, 4, 31}, {9, 5, 9}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(esStyleSheet::get_hide_index(c.genre, c.positionClass), c.index) << c.genre << " " << c.positionClass;
        ESCOMPOS compos;
        compos.set_genre(c.genre);
        compos.set_position(c.positionClass);
        // The level picks a bit inside the byte and must not move the index, so a level other than
        // 0 is set here.
        compos.set_level(6);
        EXPECT_EQ(esStyleSheet::GetHiddenIndex(compos), c.index);
    }

    esStyleSheet sheet(nullptr);
    BYTE* masks = sheet.GetHiddens();
    EXPECT_EQ(sheet.HideParaForIndex(20, 0x03), 1);
    EXPECT_EQ(masks[20], 0x03);
    EXPECT_EQ(sheet.HideParaForIndex(20, 0x01), 0) << "nothing new";
    // 0x06 asks for levels 1 and 2 while the mask is 0x03. Level 1 is set already and level 2 is
    // new, so the answer is 1 and the mask becomes 0x07.
    EXPECT_EQ(sheet.HideParaForIndex(20, 0x06), 1) << "only the level not yet set";
    EXPECT_EQ(masks[20], 0x07);
    // The masks are 32 bytes, so 31 is the last index. An index outside is refused and not moved
    // to the nearest byte, which the check of byte 31 below confirms.
    EXPECT_EQ(sheet.HideParaForIndex(32, 0xFF), 0) << "no such byte";
    EXPECT_EQ(sheet.HideParaForIndex(-1, 0xFF), 0);
    EXPECT_EQ(masks[31], 0);
}

// GetHiddens reports the three hide switches in byte 32 and copies the masks only when anything
// is hidden; the shielding switches are not reported.
TEST(ExamStyle, GetHiddensReportsSwitchesAndMasks)
{
    struct Case
    {
        DWORD a, b;
        int maskIndex; // -1: no mask set
        int result;
        BYTE last;
    };
    // Byte 32 has 0x1 for nature 9, 0x2 for nature 10 and 0x4 for nature 11. 0xC0000 with 0x8
    // turns on all three and gives 0x7, while 0x120000 with 0x10 is shielding alone and gives 0. A
    // single mask is enough for result 1 although byte 32 stays 0.
    const Case cases[] = {
        {0, 0, -1, 0, 0},           {0x120000, 0x10, -1, 0, 0}, {0x80000, 0, -1, 1, 0x1},
        {0x40000, 0, -1, 1, 0x2},   {0, 0x8, -1, 1, 0x4},       {0xC0000, 0x8, -1, 1, 0x7},
        {0, 0, 0, 1, 0},            {0, 0, 31, 1, 0},           {0x80000000u, 0, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Each case gets a sheet of its own, as a mask left over from the case before would change
        // the result.
        esStyleSheet sheet(nullptr);
        SetSwitches(sheet, c.a, c.b);
        if (c.maskIndex >= 0) sheet.GetHiddens()[c.maskIndex] = 0x21;
        BYTE out[33];
        // 0xEE is a filler that no case expects as a mask, so it shows whether the first 32 bytes
        // were written. They must stay untouched when the result is 0.
        for (BYTE& b : out) b = 0xEE;
        out[32] = 0;
        EXPECT_EQ(sheet.GetHiddens(out), c.result) << std::hex << c.a << " " << c.b << " " << c.maskIndex;
        EXPECT_EQ(out[32], c.last);
        for (int i = 0; i < 32; i++)
        {
            const BYTE want = !c.result ? 0xEE : i == c.maskIndex ? 0x21 : 0;
            EXPECT_EQ(out[i], want) << "byte " << i;
        }
    }
}

// RemoveHiddens keeps only what the caller still selects and tells which levels became visible;
// a cleared switch bit shows the nature again with its three mask bytes.
TEST(ExamStyle, RemoveHiddensShowsWhatTheCallerDeselected)
{
    struct Case
    {
        const char* name;
        DWORD a, b;
        BYTE last;      // sel[32]
        int result;
        DWORD wantA, wantB;
        int shownGenre; // -1: no nature shown again
    };
    // In sel[32] a set bit means "keep hidden". 0x6 lacks bit 0x1, so 0xC0000 loses 0x80000 and
    // nature 9 is shown. 0x3 lacks 0x4, so the second word drops 0x8 but keeps the shielding bit
    // 0x10. In the last row the switch is off already, so nothing changes.
    const Case cases[] = {
        {"kept as it is", 0xC0000, 0x8, 0x7, 0, 0xC0000, 0x8, -1},
        {"answers shown", 0xC0000, 0x8, 0x6, 1, 0x40000, 0x8, 9},
        {"analyses shown", 0xC0000, 0x8, 0x5, 1, 0x80000, 0x8, 10},
        {"blanks shown", 0x80000000u | 0xC0000, 0x18, 0x3, 1, 0x80000000u | 0xC0000, 0x10, 11},
        {"a clear bit with the switch off", 0x20000, 0, 0, 0, 0x20000, 0, -1},
    };
    for (const Case& c : cases)
    {
        esStyleSheet sheet(nullptr);
        SetSwitches(sheet, c.a, c.b);
        BYTE* masks = sheet.GetHiddens();
        masks[4] = 0x0F;
        masks[9] = masks[17] = masks[25] = 0x3;
        masks[10] = masks[18] = masks[26] = 0x5;
        masks[11] = masks[19] = masks[27] = 0x9;
        BYTE sel[33] = {};
        // The selection starts as an exact copy of the masks, so no level is deselected one by one
        // and each change below must come from byte 32.
        for (int i = 0; i < 32; i++) sel[i] = masks[i];
        sel[32] = c.last;
        // sel is both input and output: it goes in as what to keep and comes back telling what
        // became visible, so a caller that needs its selection later has to copy it first.
        EXPECT_EQ(sheet.RemoveHiddens(sel), c.result) << c.name;
        EXPECT_EQ(sheet.GetExamStyle()->m_dwLayout[2], c.wantA) << c.name;
        EXPECT_EQ(sheet.GetExamStyle()->m_dwLayout[3], c.wantB) << c.name;
        for (int i = 0; i < 32; i++)
        {
            // For nature 9 this picks bytes 9, 17 and 25, one for each of the three rows, which
            // lie 8 apart.
            const bool shown = c.shownGenre >= 0 && (i - c.shownGenre) >= 0 && (i - c.shownGenre) % 8 == 0 &&
                               (i - c.shownGenre) / 8 < 3;
            const BYTE before = i == 4 ? 0x0F : i == 9 || i == 17 || i == 25 ? 0x3
                                : i == 10 || i == 18 || i == 26            ? 0x5
                                : i == 11 || i == 19 || i == 27            ? 0x9
                                                                           : 0;
            EXPECT_EQ(masks[i], shown ? 0 : before) << c.name << " mask " << i;
            // A nature shown again reports 0xFF in its three bytes, which means all levels and not
            // just those its mask had hidden.
            EXPECT_EQ(sel[i], shown ? 0xFF : before) << c.name << " sel " << i;
        }
    }

    // Deselected levels leave their masks; sel tells which became visible.
    esStyleSheet sheet(nullptr);
    BYTE* masks = sheet.GetHiddens();
    masks[3] = 0x0F;
    masks[13] = 0x04;
    masks[31] = 0x80;
    BYTE sel[33] = {};
    sel[3] = 0x05;
    sel[13] = 0x04;
    sel[20] = 0x02; // a level the mask did not hide: nothing to keep
    EXPECT_EQ(sheet.RemoveHiddens(sel), 1);
    EXPECT_EQ(masks[3], 0x05);
    // 0x0F was hidden and 0x05 is still selected, so the rest, 0x0A, is reported.
    EXPECT_EQ(sel[3], 0x0A) << "levels 1 and 3 became visible";
    EXPECT_EQ(masks[13], 0x04);
    // The mask did not change here, so the 0x04 is still the caller's selection and does not mean
    // that a level became visible.
    EXPECT_EQ(sel[13], 0x04) << "unchanged bytes keep what the caller passed";
    EXPECT_EQ(masks[31], 0);
    EXPECT_EQ(sel[31], 0x80);
    EXPECT_EQ(masks[20], 0) << "nothing hidden is added";
    EXPECT_EQ(sel[20], 0);
}

// The answer text of a choice set: the labels of the set bits in order, commas between them only
// when the labels are separated; the range is 4, 8 or 32 choices by the highest bits.
TEST(ExamStyle, BuilderAnswerAppendsTheChosenLabels)
{
    esStyleSheet sheet(nullptr);
    esQuesStyle* style = sheet.GetExamStyle();
    // Changes the numbering kind of the sheet's own style, which decides both the labels and
    // whether commas are needed.
    auto kind = [&](int k) { style->m_dwLayout[0] = (style->m_dwLayout[0] & ~0xF0000u) | ((DWORD)k << 16); };
    // Most expected texts are put together from the style's own labels, so they test choice, order
    // and commas; the literal "AC" below ties them to real letters.
    auto label = [&](int i) { return std::u16string((const char16_t*)style->GetChoice(i)); };
    auto build = [&](DWORD choices, const char16_t* start) {
        zwstr text(start);
        sheet.BuilderAnswer(choices, text);
        return std::u16string((const char16_t*)text, (size_t)text.GetLength());
    };
    kind(3);
    ASSERT_EQ(style->NeedToSeparation(), 0);
    EXPECT_EQ(build(0x05, u""), label(0) + label(2));
    EXPECT_EQ(build(0x05, u""), u"AC");
    EXPECT_EQ(build(0x100, u""), label(8)) << "a bit above 7 considers 32 choices";
    EXPECT_EQ(build(0x80000000u, u""), label(31));
    EXPECT_EQ(build(0x10, u"x"), u"x" + label(4)) << "a bit among 4-7 considers 8; text is kept";
    EXPECT_EQ(build(0, u"x"), u"x");

    kind(6);
    ASSERT_EQ(style->NeedToSeparation(), 1);
    EXPECT_EQ(build(0x05, u""), label(0) + u"," + label(2));
    EXPECT_EQ(build(0x0F, u""), label(0) + u"," + label(1) + u"," + label(2) + u"," + label(3));
    EXPECT_EQ(build(0x02, u"x"), u"x," + label(1)) << "a text not empty takes a comma first";
    // Bits 0 and 8 give a single comma: it goes between labels that are written, not between
    // positions that are skipped.
    EXPECT_EQ(build(0x101, u""), label(0) + u"," + label(8));
}
