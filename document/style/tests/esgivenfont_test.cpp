#include <gtest/gtest.h>
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// A sheet whose exam style names five distinct fonts, each recognisable by its height, colour
// and flags, and a body font (the "sized" one) of height 1200 in green.
struct ExamSheet
{
    esStyleSheet sheet{nullptr};
    WORD body = 0;
    WORD fonts[5] = {};

    ExamSheet()
    {
        sheet.CheckMakeFont0();
        esFont* b = new esFont;
        b->m_nHeight = 1200;
        b->SetColor(0xFF00FF00);
        body = (WORD)sheet.GetIndex(b);
        for (int i = 0; i < 5; i++)
        {
            esFont* f = new esFont;
            f->m_nHeight = 700 + 100 * i;
            f->SetColor(0xFF000010 + i);
            f->m_dwFlags = ES_FONT_BOLD | ES_FONT_UNDERLINE | ES_FONT_SHADOW | (i % 2 ? DWORD(ES_FONT_ITALIC) : DWORD(0));
            fonts[i] = (WORD)sheet.GetIndex(f);
            sheet.GetExamStyle()->m_wFonts[i] = fonts[i];
        }
    }
    const esFont* Style(WORD i) { return sheet.GetStyleObj(i); }
};
} // namespace

TEST(GivenFonts, EachKindTakesItsExamFontAtTheBodyHeight)
{
    ExamSheet t;
    esQuesStyle* exam = t.sheet.GetExamStyle();
    exam->m_dwLayout[2] |= 0x2000000;
    const int count = t.sheet.GetCount();
    struct Row
    {
        eGivenFont kind;
        int examFont;
        int height;
        DWORD colour; // 0: the exam font's own
    };
    const Row rows[] = {
        {ES_GIVEN_RIGHT_MARK, esQuesStyle::kRightMarkFont, 1440, 0},
        {ES_GIVEN_WRONG_MARK, esQuesStyle::kWrongMarkFont, 1440, 0},
        {ES_GIVEN_ANSWER, esQuesStyle::kChoiceFont, 1200, 0xFFFF0000},
        {ES_GIVEN_CHOICE_LABEL, esQuesStyle::kChoiceFont, 1200, 0},
        {ES_GIVEN_ANSWER_BOX, esQuesStyle::kBracketFont, 1200, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.kind);
        const esFont* source = t.Style(t.fonts[row.examFont]);
        esFont* given = t.sheet.GetGivenFont(row.kind, t.body, 2.0f);
        ASSERT_NE(given, nullptr);
        EXPECT_EQ(given->m_wIndex, 0xFFFF) << "never registered";
        EXPECT_EQ(given->m_wTag, t.fonts[row.examFont]);
        EXPECT_EQ(given->m_nHeight, row.height);
        EXPECT_EQ(given->m_crColor, row.colour ? row.colour : source->m_crColor);
        EXPECT_EQ(given->m_dwFlags, source->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC));
        EXPECT_FLOAT_EQ(given->m_fScale, 2.0f);
    }
    EXPECT_EQ(t.sheet.GetCount(), count);

    // The marks are of the body's height once large marks are off.
    exam->m_dwLayout[2] &= ~0x2000000u;
    EXPECT_EQ(t.sheet.GetGivenFont(ES_GIVEN_RIGHT_MARK, t.body, 1.0f)->m_nHeight, 1200);
    EXPECT_EQ(t.sheet.GetGivenFont(ES_GIVEN_WRONG_MARK, t.body, 1.0f)->m_nHeight, 1200);

    // Kinds without a scratch format answer the body format itself.
    for (int kind : {5, 7, 8, 0})
        EXPECT_EQ(t.sheet.GetGivenFont((eGivenFont)kind, t.body, 1.0f), t.Style(t.body)) << kind;

    // Scratch formats are per kind: asking for one does not change another's.
    esFont* labels = t.sheet.GetGivenFont(ES_GIVEN_CHOICE_LABEL, t.body, 1.0f);
    esFont* answers = t.sheet.GetGivenFont(ES_GIVEN_ANSWER, t.body, 1.0f);
    EXPECT_NE(labels, answers);
    EXPECT_EQ(labels->m_crColor, t.Style(t.fonts[esQuesStyle::kChoiceFont])->m_crColor);
}

TEST(GivenFonts, AColourOfZeroTakesTheBodyColour)
{
    ExamSheet t;
    esQuesStyle* exam = t.sheet.GetExamStyle();
    exam->m_crExtra1 = 0;
    EXPECT_EQ(t.sheet.GetGivenFont(ES_GIVEN_ANSWER, t.body, 1.0f)->m_crColor, 0xFF00FF00u);

    // Registering would make a colour of 0 automatic: clear it in place.
    t.sheet.GetStyleObj(t.fonts[esQuesStyle::kBracketFont])->SetColor(0);
    EXPECT_EQ(t.sheet.GetGivenFont(ES_GIVEN_ANSWER_BOX, t.body, 1.0f)->m_crColor, 0xFF00FF00u);

    // A body index beyond the table sizes like format 0.
    EXPECT_EQ(t.sheet.GetGivenFont(ES_GIVEN_ANSWER_BOX, 5000, 1.0f)->m_nHeight, t.Style(0)->m_nHeight);
}

TEST(GivenFonts, TheGivenKindConstructorStartsFromFontZeroOrTheBlankFont)
{
    ExamSheet t;
    const esFont* zero = t.Style(0);

    esFont plain(&t.sheet, ES_GIVEN_ANSWER, t.body, 1.5f);
    EXPECT_EQ(plain.m_nHeight, 1200);
    EXPECT_EQ(plain.m_crColor, zero->m_crColor);
    EXPECT_EQ(plain.m_wRefFont1, zero->m_wRefFont1);
    EXPECT_FLOAT_EQ(plain.m_fScale, 1.5f);
    EXPECT_EQ(plain.m_wIndex, 0xFFFF);

    const esFont* blank = t.Style(t.fonts[esQuesStyle::kBlankFont]);
    esFont answer(&t.sheet, ES_GIVEN_BLANK_ANSWER, t.body, 1.0f);
    EXPECT_EQ(answer.m_nHeight, 1200);
    EXPECT_EQ(answer.m_crColor, blank->m_crColor);
    EXPECT_EQ(answer.m_dwFlags, blank->m_dwFlags & ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC))
        << "only bold and italic go";

    // Without a base colour both colours come from the body; without a colour the base serves.
    esFont* blankFont = t.sheet.GetStyleObj(t.fonts[esQuesStyle::kBlankFont]);
    blankFont->m_crBase = 0;
    blankFont->m_crColor = 0xFF123456;
    esFont fromBody(&t.sheet, ES_GIVEN_BLANK_ANSWER, t.body, 1.0f);
    EXPECT_EQ(fromBody.m_crBase, 0xFF00FF00u);
    EXPECT_EQ(fromBody.m_crColor, 0xFF00FF00u);

    blankFont->m_crBase = 0xFF654321;
    blankFont->m_crColor = 0;
    esFont fromBase(&t.sheet, ES_GIVEN_BLANK_ANSWER, t.body, 1.0f);
    EXPECT_EQ(fromBase.m_crColor, 0xFF654321u);

    esFont none(nullptr, ES_GIVEN_ANSWER, 3, 1.0f);
    EXPECT_EQ(none.m_nHeight, 1050);
}
