// A typed quantity in measurement style: characters take the measurement kind upright in the
// face of their math class, a second run sets the unit apart with a space, a backslash asks for
// none, a full stop between letters becomes the multiplication dot, and the whole change is one
// undo step.
#include <gtest/gtest.h>
#include <string>

#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/fontsheet_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
class MeasureFixture : public fonttest::FontSheetTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FontSheetTest::SetUp());
        serif = fonts.list.GetFontID(u"Liberation Serif", nullptr);
        sans = fonts.list.GetFontID(u"Liberation Sans", nullptr);
        mono = fonts.list.GetFontID(u"Liberation Mono", nullptr);
        ASSERT_NE(serif, sans);
        ASSERT_NE(mono, sans);
        ASSERT_NE(mono, serif);
        base = fonttest::FontInFace(sheet, sans, ES_FONT_ITALIC);
        // Letters in serif, the multiplication dot's slot in mono.
        sheet.SetSlot(3, u"Liberation Serif", 2);
        sheet.SetSlot(6, u"Liberation Mono", 0);
        sheet.SetSlot(7, u"Liberation Serif", 0);
    }
    const esFont* At(const esTextLine& line, int i) { return sheet.GetStyleObj(line.GetFontAt(i)); }

    WORD serif = 0, sans = 0, mono = 0, base = 0;
};
} // namespace

TEST_F(MeasureFixture, EveryCharacterTakesTheMeasurementKindUprightAndASecondRunSetsTheUnitApart)
{
    PlainLine line;
    Fill(line, u"5kg", base);
    EXPECT_EQ(line.ConvertToMeasurement(&sheet, 1), 1);
    EXPECT_EQ(Text(line), u"5kg") << "a digit typed plain asks for no space";
    for (int i = 0; i < 3; i++)
    {
        ASSERT_NE(At(line, i), nullptr);
        EXPECT_EQ(At(line, i)->GetType(), ES_FONT_KIND_MATH) << i;
        EXPECT_EQ(At(line, i)->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC), 0u) << i << " upright";
    }
    EXPECT_EQ(At(line, 1)->m_wFontID, serif) << "a letter in its class's face";
    EXPECT_EQ(line.ConvertToMeasurement(&sheet, 0), 1) << "the digit is measurement text now";
    EXPECT_EQ(Text(line), u"5 kg");
    EXPECT_EQ(line.GetFontAt(1), line.GetFontAt(2)) << "the space in the unit's first font";
}

// Where the unit starts: a backslash goes and no space comes; a trailing full stop stays as
// typed; a character already in measurement style changes nothing.
TEST_F(MeasureFixture, TheUnitsStartTakesTheSpaceOrLosesItsBackslash)
{
    struct Case
    {
        const char16_t* typed;
        int space;
        const char16_t* after;
    } cases[] = {
        {u"5\\kg", 1, u"5kg"},
        {u"km", 1, u" km"},
        {u"km", 0, u"km"},
        {u"12.5 m", 1, u"12.5 m"},
    };
    for (const Case& c : cases)
    {
        PlainLine line;
        Fill(line, c.typed, base);
        EXPECT_EQ(line.ConvertToMeasurement(&sheet, c.space), 1) << "case " << (&c - cases);
        EXPECT_EQ(Text(line), c.after);
    }
    PlainLine stop;
    Fill(stop, u"5kg.", base);
    EXPECT_EQ(stop.ConvertToMeasurement(&sheet, 0), 1);
    EXPECT_EQ(stop.GetFontAt(3), base) << "the trailing full stop is not part of the quantity";
    PlainLine empty;
    EXPECT_EQ(empty.ConvertToMeasurement(&sheet, 1), 0);
}

TEST_F(MeasureFixture, AFullStopBetweenLettersBecomesTheMultiplicationDotInItsSlotsFace)
{
    PlainLine line;
    Fill(line, u"N.m", base);
    EXPECT_EQ(line.ConvertToMeasurement(&sheet, 0), 1);
    EXPECT_EQ(Text(line), u"N\u22C5m");
    EXPECT_EQ(At(line, 1)->m_wFontID, mono);
    EXPECT_EQ(At(line, 1)->GetType(), ES_FONT_KIND_MATH);
    PlainLine number;
    Fill(number, u"1.5", base);
    number.ConvertToMeasurement(&sheet, 0);
    EXPECT_EQ(Text(number), u"1.5") << "a decimal point stays";
}

TEST_F(MeasureFixture, TheConversionIsUndoneToTheTypedCharactersAndFonts)
{
    TestBox box(ES_BOX_CELL);
    auto* line = new esPara();
    Fill(*line, u"2 N.m", base);
    box.Append(line);
    {
        OpenHistory open(&sheet);
        EXPECT_EQ(line->ConvertToMeasurement(&sheet, 0), 1);
        ASSERT_EQ(Text(*line), u"2 N\u22C5m");
        open.UndoLast();
        EXPECT_EQ(Text(*line), u"2 N.m");
        for (int i = 0; i < line->length(); i++) EXPECT_EQ(line->GetFontAt(i), base) << i;
    }
}
