// The line's font correction before the caret (recorded and undone), its small queries (the
// slanted capital at its start, upper scripts, the alignment of its equation box), the font
// type of its own format and the localizing of typed runs.
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/esfonttyper.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/fontsheet_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
class FontQueryFixture : public fonttest::FontSheetTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FontSheetTest::SetUp());
        const WORD sans = fonts.list.GetFontID(u"Liberation Sans", nullptr);
        base = fonttest::FontInFace(sheet, sans);
        italic = Variant(base, ES_FONT_KIND_MATH, ES_FONT_ITALIC);
        sheet.SetSlot(2, u"Liberation Serif", 0);
        sheet.SetSlot(3, u"Liberation Serif", 2);
    }
    const esFont* At(WORD index) { return sheet.GetStyleObj(index); }

    WORD base = 0, italic = 0;
};
} // namespace

// The walk passes objects, stops at a blank, and changes the first character whose bits
// differ; the change is one record that undoes to the same font entry and redoes.
TEST_F(FontQueryFixture, FontCorrectionChangesTheLetterBeforeTheCaretAndUndoes)
{
    struct Case
    {
        std::u16string text;
        int pos;
        DWORD bits;
        int result;
        int changedAt;
    } cases[] = {
        {u"ab x", 4, 0x20000, 1, 3},  // italic cleared on x
        {u"ab ", 3, 0x20000, 0, -1},  // after a space: nothing
        {u"ab", 0, 0x20000, 0, -1},   // at the start
        {u"ab", 99, 0x20000, 1, 1},   // beyond the end: from the last character
        {u"a\bb", 2, 0x1, 1, 0},      // bold set: the object is passed over
        {u"xy", 2, 0x2, 0, -1},       // italic already: the walk goes on to the start
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        PlainLine line;
        for (char16_t ch : c.text)
        {
            if (ch == u'\b')
                line.AppendChrObj(new esTmplFrac());
            else
                line.InsertString(&ch, 1, italic, -1);
        }
        OpenHistory open;
        EXPECT_EQ(line.OnFontCorrection(c.bits, c.pos, &sheet), c.result);
        EXPECT_EQ(open.Count(), c.result);
        for (int i = 0; i < line.length(); i++)
        {
            if (line.GetAt(i) < 32) continue;
            const esFont* f = At(line.GetFontAt(i));
            const DWORD expected = i == c.changedAt ? ((ES_FONT_ITALIC & ~((c.bits >> 16) & 3)) | (c.bits & 3)) : ES_FONT_ITALIC;
            EXPECT_EQ(f->m_dwFlags & 3, expected) << i;
            EXPECT_EQ(f->GetType(), ES_FONT_KIND_MATH) << i;
        }
        if (c.changedAt < 0) continue;
        const WORD changed = line.GetFontAt(c.changedAt);
        open.UndoLast();
        EXPECT_EQ(line.GetFontAt(c.changedAt), italic);
        open.RedoLast();
        EXPECT_EQ(line.GetFontAt(c.changedAt), changed);
    }
    EXPECT_EQ(PlainLine().OnFontCorrection(0x20000, 0, nullptr), 0);
}

// The record names the place and the former entry: WORD position, WORD font.
TEST_F(FontQueryFixture, FontCorrectionRecordsPositionAndFormerEntry)
{
    PlainLine line;
    Fill(line, u"ab", italic);
    OpenHistory open;
    ASSERT_EQ(line.OnFontCorrection(0x20000, 2, &sheet), 1);
    const auto* rec = dynamic_cast<const esUnData*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->GetCode(), 0xE062);
    ASSERT_EQ(rec->GetLength(), 4);
    const BYTE* bytes = static_cast<const BYTE*>(rec->GetData());
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, italic);
}

TEST_F(FontQueryFixture, SlopedCapitalStartsTheLine)
{
    const WORD upright = Variant(base, ES_FONT_KIND_PLAIN, 0);
    struct Case
    {
        std::u16string text;
        WORD font;
        bool sloped;
    } cases[] = {
        {u"\tA", italic, false},       // a tab is the first character above 6
        {u"\x05" u"A", italic, true},  // an anchor is not
        {u"A", italic, true},
        {u"\u0394x", italic, true},    // a capital Greek letter
        {u"aA", italic, false},
        {u"A", upright, false},
        {u"", italic, false},
    };
    for (const Case& c : cases)
    {
        PlainLine line;
        Fill(line, c.text, c.font);
        const esFont* found = line.IsSloped(&sheet);
        EXPECT_EQ(found != nullptr, c.sloped) << std::string(c.text.begin(), c.text.end());
        if (found)
        {
            EXPECT_EQ(found, At(c.font));
        }
    }
    PlainLine tabbed;
    Fill(tabbed, u"\tA", base);
    tabbed.InsertString(u"A", 1, italic, 1);
    EXPECT_EQ(tabbed.IsSloped(&sheet), nullptr) << "the tab comes first";
}

TEST_F(FontQueryFixture, UpperScriptsAndBoxAlignment)
{
    PlainLine line;
    Fill(line, u"x", base);
    auto* upper = new esTmplScript();
    upper->CreateItem(0x2041, &sheet);
    auto* lower = new esTmplScript();
    lower->CreateItem(0x2081, &sheet);
    line.AppendChrObj(upper);
    line.AppendChrObj(lower);
    EXPECT_EQ(line.IsUpScript(0), 0);
    EXPECT_EQ(line.IsUpScript(1), 1);
    EXPECT_EQ(line.IsUpScript(2), 0);
    EXPECT_EQ(line.IsUpScript(3), 0);
    EXPECT_EQ(line.IsUpScript((UINT)-1), 0);

    EXPECT_EQ(line.GetHorzAlign(), 15) << "no box";
    TestBox paragraphBox(ES_BOX_CELL);
    auto* para = new esPara();
    paragraphBox.Append(para);
    // A paragraph's own GetHorzAlign is its composition's; the line's query is asked here.
    EXPECT_EQ(para->esTextLine::GetHorzAlign(), 15);
    esEquBox box;
    auto* inBox = new PlainLine();
    box.RemoveAllItems();
    box.Append(inBox);
    const WORD flags[] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x70};
    const int aligns[] = {0, 2, 3, 4, 15, 15};
    for (int k = 0; k < 6; k++)
    {
        box.SetFlags((WORD)(flags[k] | ES_EQB_DISPLAY));
        EXPECT_EQ(inBox->GetHorzAlign(), aligns[k]) << std::hex << flags[k];
    }
}

TEST_F(FontQueryFixture, OwnFontTypeAndLocalizedRuns)
{
    PlainLine line;
    Fill(line, u"ab", base);
    line.ResetFont(base, nullptr);
    line.SetFontType(&sheet, ES_FONT_KIND_MATH);
    EXPECT_NE(line.m_wFont, base);
    EXPECT_EQ(At(line.m_wFont)->GetType(), ES_FONT_KIND_MATH);
    const WORD typed = line.m_wFont;
    line.SetFontType(&sheet, ES_FONT_KIND_MATH);
    EXPECT_EQ(line.m_wFont, typed) << "already of the type";

    // Ordinary text is left alone; a typed run takes the sheet's faces of its type.
    esPara plain;
    Fill(plain, u"ab c", base);
    plain.LocalizeTypeFonts(&sheet);
    for (int i = 0; i < 4; i++) EXPECT_EQ(plain.GetFontAt(i), base) << i;
    const WORD foreignMath = Variant(base, ES_FONT_KIND_MATH, 0);
    esPara mixed;
    Fill(mixed, u"ab", base);
    mixed.InsertString(u"xy", 2, foreignMath, -1);
    mixed.LocalizeTypeFonts(&sheet);
    EXPECT_EQ(mixed.GetFontAt(0), base);
    EXPECT_EQ(mixed.GetFontAt(1), base);
    for (int i = 2; i < 4; i++)
    {
        EXPECT_EQ(At(mixed.GetFontAt(i))->GetType(), ES_FONT_KIND_MATH) << i;
        EXPECT_EQ(At(mixed.GetFontAt(i))->m_wFontID, sheet.GetSlot(3).m_wFontID) << "the letters' slot face";
    }
}

// With bit 1 the whole line is first retyped in the active format's type: plain letters become
// math letters when the active format is a math one.
TEST_F(FontQueryFixture, LocalizingTheActiveStyleRetypesTheLine)
{
    esPara para;
    Fill(para, u"ab", base);
    sheet.GetActiveFont()->CopyFrom(*At(italic));
    para.LocalizeFontStyle(&sheet, 2);
    for (int i = 0; i < 2; i++) EXPECT_EQ(At(para.GetFontAt(i))->GetType(), ES_FONT_KIND_MATH) << i;
    PlainLine none;
    none.LocalizeFontStyle(nullptr, 3);
    EXPECT_EQ(none.length(), 0);
}
