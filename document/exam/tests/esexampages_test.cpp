// The exam style pages' writes: each edit's byte and refresh, each box's bit (the uniform height
// shown inverted), the column index, the bracket lists and their trimming, the marks and the
// label preview's length.
#include <gtest/gtest.h>

#include <string>

#include "document/exam/esexampages.h"
#include "document/style/esquesstyle.h"

namespace
{
using namespace esExamPages;

std::u16string Text(const zwstr& text)
{
    return std::u16string(text.GetString());
}

struct ByteCase
{
    eByte field;
    int word;
    int shift;
    int maximum;
    DWORD refresh;
    int reset;
};
const ByteCase kByteCases[] = {
    {kQuestionDistance, 0, 0, 200, 256, 20}, {kChoiceRightSpace, 0, 8, 200, 2048, 20},
    {kOptionDistance, 1, 16, 100, 1, 10},    {kOptionExtraSpace, 1, 24, 200, 2048, 10},
    {kChoiceBoxWidth, 0, 20, 200, 1, 20},    {kBlankDefaultWidth, 2, 0, 200, 2, 30},
    {kBlankAlignWidth, 2, 8, 200, 2, 0},     {kBlankMinMargin, 1, 0, 50, 2, 5},
    {kBlankMinWidth, 1, 8, 100, 2, 10},
};

// Each edit writes its own byte only, value & 0xFF, and sends its refresh; the reset style
// shows the defaults.
TEST(ExamPages, EditsWriteTheirByteOnly)
{
    for (const ByteCase& c : kByteCases)
    {
        esQuesStyle style;
        EXPECT_EQ(GetByte(style, c.field), c.reset) << c.field;
        EXPECT_EQ(GetByteField(c.field).maximum, c.maximum) << c.field;
        const esQuesStyle before(style);
        EXPECT_EQ(SetByte(style, c.field, 0x1A7), c.refresh) << c.field;
        EXPECT_EQ(GetByte(style, c.field), 0xA7) << c.field;
        for (int w = 0; w < 4; w++)
        {
            const DWORD mask = w == c.word ? ~(0xFFu << c.shift) : 0xFFFFFFFFu;
            EXPECT_EQ(style.m_dwLayout[w] & mask, before.m_dwLayout[w] & mask) << c.field << " word " << w;
        }
        EXPECT_EQ((style.m_dwLayout[c.word] >> c.shift) & 0xFF, 0xA7u) << c.field;
    }
}

struct BoxCase
{
    eBox box;
    int word;
    int bit;
    int inverted;
    DWORD refresh;
};
const BoxCase kBoxCases[] = {
    {kThickUnderline, 2, 24, 0, 3},     {kCompressBrackets, 2, 26, 0, 3},
    {kLevel1InNavigation, 0, 29, 0, 0}, {kLevel2InNavigation, 0, 30, 0, 0},
    {kLevel3InNavigation, 0, 31, 0, 0}, {kHideAnswersOnExport, 2, 17, 0, 0},
    {kLargeMarks, 2, 25, 0, 1},         {kChoiceUnderline, 2, 16, 0, 1},
    {kChoiceTriangle, 2, 23, 0, 1},     {kBlankUnderline, 2, 21, 0, 2},
    {kBlankTriangle, 2, 22, 0, 2},      {kHideWhenPlaying, 0, 28, 0, 0},
    {kOwnHiddenHeight, 2, 30, 0, 2},    {kUniformHeight, 2, 29, 1, 2},
};

// Ticking and unticking each box changes its one bit; the uniform height box clears bit 29
// when ticked.
TEST(ExamPages, BoxesWriteTheirBit)
{
    for (const BoxCase& c : kBoxCases)
        for (const int ticked : {1, 0})
        {
            esQuesStyle style;
            const esQuesStyle before(style);
            EXPECT_EQ(SetBox(style, c.box, ticked), c.refresh) << c.box;
            EXPECT_EQ(GetBox(style, c.box), ticked) << c.box;
            const DWORD bit = 1u << c.bit;
            EXPECT_EQ((style.m_dwLayout[c.word] & bit) != 0, (ticked != 0) != (c.inverted != 0)) << c.box;
            for (int w = 0; w < 4; w++)
            {
                const DWORD mask = w == c.word ? ~bit : 0xFFFFFFFFu;
                EXPECT_EQ(style.m_dwLayout[w] & mask, before.m_dwLayout[w] & mask) << c.box;
            }
        }
    esQuesStyle reset;
    EXPECT_EQ(GetBox(reset, kUniformHeight), 0) << "bit 29 is set in a reset style";
    EXPECT_EQ(GetBox(reset, kBlankUnderline), 1);
    EXPECT_EQ(GetBox(reset, kCompressBrackets), 1);
}

// The column combo's index lands in bits 0-2 of word 4 only; the rest of the word stays.
TEST(ExamPages, ColumnsKeepTheRestOfTheWord)
{
    esQuesStyle style;
    style.m_dwLayout[3] = 0xFFFFFFF8u;
    SetColumns(style, 13);
    EXPECT_EQ(style.m_dwLayout[3], 0xFFFFFFFDu);
    EXPECT_EQ(GetColumns(style), 5);
    SetColumns(style, 0);
    EXPECT_EQ(style.m_dwLayout[3], 0xFFFFFFF8u);
}

// The lists as the pages show them; a chosen item is trimmed, a typed text kept as it stands;
// each pair edits its own strings.
TEST(ExamPages, BracketsChosenAreTrimmedTypedAreKept)
{
    ASSERT_EQ(GetBracketCount(), 10);
    EXPECT_EQ(std::u16string(GetLeftBracket(0)), u" (");
    EXPECT_EQ(std::u16string(GetLeftBracket(9)), u"\x3016");
    EXPECT_EQ(std::u16string(GetRightBracket(0)), u"  )");
    EXPECT_EQ(std::u16string(GetRightBracket(1)), u" \xFF09");
    EXPECT_EQ(GetLeftBracket(10), nullptr);
    EXPECT_EQ(GetRightBracket(-1), nullptr);

    esQuesStyle style;
    EXPECT_EQ(Text(ChooseBracket(style, kChoiceBrackets, 1, GetRightBracket(0))), u")");
    EXPECT_EQ(Text(style.m_strTexts[1]), u")");
    EXPECT_EQ(Text(ChooseBracket(style, kBlankBrackets, 0, GetLeftBracket(0))), u"(");
    EXPECT_EQ(Text(style.m_strTexts[4]), u"(");
    TypeBracket(style, kChoiceBrackets, 0, u" [ ");
    EXPECT_EQ(Text(style.m_strTexts[0]), u" [ ");
    TypeBracket(style, kBlankBrackets, 1, u" ] ");
    EXPECT_EQ(Text(style.m_strTexts[5]), u" ] ");
    EXPECT_EQ(Text(style.m_strTexts[2]), u"");
    EXPECT_EQ(Text(style.m_strTexts[3]), u".");
    EXPECT_EQ(GetBracketRefresh(kChoiceBrackets), 1u);
    EXPECT_EQ(GetBracketRefresh(kBlankBrackets), 2u);
}

// A space restores the default mark, a control character changes nothing, anything else is
// the new mark.
TEST(ExamPages, MarksFromTheSymbolDialog)
{
    esQuesStyle style;
    EXPECT_EQ(SetMark(style, 1, u'\x221A'), 1);
    EXPECT_EQ(SetMark(style, 0, u'\x00D7'), 1);
    EXPECT_EQ(style.m_wRightMark, 0x221A);
    EXPECT_EQ(style.m_wWrongMark, 0x00D7);
    EXPECT_EQ(SetMark(style, 1, u'\x1F'), 0);
    EXPECT_EQ(style.m_wRightMark, 0x221A);
    EXPECT_EQ(SetMark(style, 1, u' '), 1);
    EXPECT_EQ(style.m_wRightMark, u'T');
    EXPECT_EQ(SetMark(style, 0, u' '), 1);
    EXPECT_EQ(style.m_wWrongMark, u'F');
    EXPECT_EQ(style.m_wRightMark, u'T');
}

// The preview stops once its text passes 14 characters, and never goes past eight labels.
TEST(ExamPages, LabelPreviewStopsPastFourteenCharacters)
{
    esQuesStyle style;
    EXPECT_EQ(Text(BuildLabelPreview(style)), u"A. B. C. D. E. ");
    style.m_strTexts[2] = u"(";
    style.m_strTexts[3] = u")";
    EXPECT_EQ(Text(BuildLabelPreview(style)), u"(A) (B) (C) (D) ");
    style.m_strTexts[2] = u"";
    style.m_strTexts[3] = u"";
    EXPECT_EQ(Text(BuildLabelPreview(style)), u"A B C D E F G H ");
}

// Without a document the distance is 2.0 whatever the style held; the byte beside it stays.
TEST(ExamPages, DistanceFixedWithoutDocument)
{
    esQuesStyle style;
    SetByte(style, kQuestionDistance, 77);
    SetByte(style, kChoiceRightSpace, 9);
    FixDistanceWithoutDocument(style);
    EXPECT_EQ(GetByte(style, kQuestionDistance), 20);
    EXPECT_EQ(GetByte(style, kChoiceRightSpace), 9);
}
} // namespace
