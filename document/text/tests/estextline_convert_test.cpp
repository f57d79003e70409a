// The selection's conversions: Western punctuation to full width where it is not mathematical,
// letters to vectors and back, and blank runs shrunk; each recorded so that undo gives the same
// characters and fonts back.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/esvectorconverter.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/fontsheet_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
class ConvertFixture : public fonttest::FontSheetTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FontSheetTest::SetUp());
        const WORD sans = fonts.list.GetFontID(u"Liberation Sans", nullptr);
        text = fonttest::FontInFace(sheet, sans);
        math = Variant(text, ES_FONT_KIND_MATH, 0);
        boldMath = Variant(text, ES_FONT_KIND_MATH, ES_FONT_BOLD);
        underlined = Variant(text, ES_FONT_KIND_PLAIN, 0x100);
        sheet.SetSlot(3, u"Liberation Serif", 2);
        sheet.SetSlot(8, u"Liberation Serif", 1);
    }
    // Characters of the text, each in the font its letter in fonts names: t text, m math,
    // b bold math, u underlined.
    void Put(esTextLine& line, const std::u16string& chars, const std::string& kinds)
    {
        ASSERT_EQ(chars.size(), kinds.size());
        for (size_t i = 0; i < chars.size(); i++)
        {
            const char k = kinds[i];
            const WORD f = k == 'm' ? math : k == 'b' ? boldMath : k == 'u' ? underlined : text;
            line.InsertString(&chars[i], 1, f, -1);
        }
    }
    std::vector<WORD> Fonts(const esTextLine& line)
    {
        std::vector<WORD> out;
        for (int i = 0; i < line.length(); i++) out.push_back(line.GetFontAt(i));
        return out;
    }

    WORD text = 0, math = 0, boldMath = 0, underlined = 0;
};
} // namespace

// Each case is converted, then undone to the same characters and fonts.
TEST_F(ConvertFixture, PunctuationBecomesFullWidthWhereItIsNotMathematical)
{
    struct Case
    {
        std::u16string text;
        std::string fonts;
        std::u16string expected;
        int count;
    } cases[] = {
        {u"a, b", "tttt", u"a\uFF0Cb", 1},           // the space after it goes
        {u"(1,2)", "mmmmm", u"(1,2)", 0},            // a list in brackets
        {u"(1,2", "mmmm", u"(1\uFF0C2", 1},          // no closing bracket
        {u"f(x),y", "mmmmmm", u"f(x)\uFF0Cy", 1},    // after the closing bracket
        {u"3.1", "mmm", u"3.1", 0},                  // a decimal point in math fonts
        {u"3.1", "tmm", u"3\uFF0E1", 1},
        {u"3.1", "mmt", u"3\uFF0E1", 1},
        {u"x!", "mm", u"x!", 0},                     // a factorial
        {u"!", "m", u"!", 0},                        // nothing before it
        {u"a!", "tt", u"a\uFF01", 1},
        {u"a!", "tm", u"a\uFF01", 1},
        {u"a:b", "mmm", u"a:b", 0},                  // a ratio
        {u"a:", "mm", u"a\uFF1A", 1},
        {u"a;b?", "mmmm", u"a\uFF1Bb\uFF1F", 2},
        {u"\u4E2D, \u6587.", "ttttt", u"\u4E2D\uFF0C\u6587\uFF0E", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.fonts) + " " + std::to_string(c.count));
        TestBox box(ES_BOX_CELL);
        auto* para = new esPara();
        box.Append(para);
        Put(*para, c.text, c.fonts);
        const std::vector<WORD> before = Fonts(*para);
        OpenHistory open;
        EXPECT_EQ(para->Punctuation(&sheet, eRange(para, 0, para->length()), 0, nullptr), c.count);
        EXPECT_EQ(Text(*para), c.expected);
        for (int i = 0; i < para->length(); i++)
        {
            if (para->GetAt(i) >= 0xFF00)
            {
                EXPECT_EQ(sheet.GetStyleObj(para->GetFontAt(i))->GetType(), ES_FONT_KIND_PLAIN) << "typed as text";
            }
        }
        if (!c.count) continue;
        open.UndoLast();
        EXPECT_EQ(Text(*para), c.text);
        EXPECT_EQ(Fonts(*para), before);
    }
}

// Only paragraphs convert: an equation line never, a table's paragraph below a range does.
TEST_F(ConvertFixture, PunctuationActsOnParagraphsAndTheTablesBelowThem)
{
    // Only the range converts; the space after a converted mark goes even past the range's end.
    esPara part;
    Put(part, u"a, b;", "ttttt");
    EXPECT_EQ(part.Punctuation(&sheet, eRange(&part, 0, 2), 0, nullptr), 1);
    EXPECT_EQ(Text(part), u"a\uFF0Cb;");

    PlainLine eq;
    Put(eq, u"a, b", "tttt");
    EXPECT_EQ(eq.Punctuation(&sheet, eRange(&eq, 0, eq.length()), 0, nullptr), 0);
    EXPECT_EQ(Text(eq), u"a, b");

    esPara para;
    Put(para, u"x;", "tt");
    auto* anchor = new esTableAnchor();
    ASSERT_EQ(para.AddChrObj(anchor, 1, nullptr), 1);
    esDataTable* table = new esDataTable();
    table->SetGrid(1, 1);
    anchor->SetTable(table);
    esCell* cell = table->GetFirstCell();
    cell->RemoveAllItems();
    auto* inner = new esPara();
    Put(*inner, u"p?", "tt");
    cell->Append(inner);
    EXPECT_EQ(para.Punctuation(&sheet, eRange(&para, 0, para.length()), 0, nullptr), 2);
    EXPECT_EQ(Text(para), u"x\x06\uFF1B");
    EXPECT_EQ(Text(*inner), u"p\uFF1F");
    delete table;
}

TEST_F(ConvertFixture, VectorsOfLettersOutsideWordsAndBack)
{
    const DWORD saved = VECTOR_CONVERTER::dwOption;
    VECTOR_CONVERTER::dwOption = 0x10;
    struct Case
    {
        std::u16string text;
        UINT flags;
        int count;
    } cases[] = {
        {u"AB", 1, 0},       // each stands in a word
        {u"AB", 0x21, 2},    // inside words too
        {u"A+B", 1, 2},
        {u"A+B", 2, 2},      // vector fonts
        {u"AB", 2, 0},
        {u"7", 1, 0},        // not a vector character
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " " + std::to_string(c.flags));
        PlainLine line;
        Put(line, c.text, std::string(c.text.size(), 'b'));
        const std::vector<WORD> before = Fonts(line);
        OpenHistory open;
        EXPECT_EQ(line.ConvertVector(&sheet, eRange(&line, 0, line.length()), c.flags), c.count);
        if (!c.count)
        {
            EXPECT_EQ(Fonts(line), before);
            continue;
        }
        if ((c.flags & 0xF) == 1)
        {
            EXPECT_EQ(line.GetAt(0), ES_CHR_OBJECT);
            ASSERT_NE(line.GetChrObj(0), nullptr);
            EXPECT_TRUE(line.GetChrObj(0)->isKindOf(esTmplAcc::ID()));
        }
        else
        {
            EXPECT_EQ(Text(line), c.text);
            EXPECT_NE(line.GetFontAt(0), before[0]);
            EXPECT_EQ(sheet.GetStyleObj(line.GetFontAt(0))->m_wFontID, sheet.GetSlot(8).m_wFontID);
        }
        open.UndoLast();
        EXPECT_EQ(Text(line), c.text);
        EXPECT_EQ(Fonts(line), before);
    }

    // Mode 0 turns an arrow accent back into its letter.
    PlainLine line;
    Put(line, u"A+B", "bbb");
    ASSERT_EQ(line.ConvertVector(&sheet, eRange(&line, 0, line.length()), 1), 2);
    EXPECT_EQ(line.ConvertVector(&sheet, eRange(&line, 0, line.length()), 0), 2);
    EXPECT_EQ(Text(line), u"A+B");
    VECTOR_CONVERTER::dwOption = saved;
}

TEST_F(ConvertFixture, BlankRunsShrinkToTheSpaceTheNeighboursNeed)
{
    struct Case
    {
        std::u16string text;
        std::string fonts;
        UINT mode;
        std::u16string expected;
        int removed;
    } cases[] = {
        {u"  a   b  ", "ttttttttt", 7, u"a b", 6},
        {u"  a   b  ", "ttttttttt", 15, u"ab", 7},
        {u"  a   b  ", "ttttttttt", 1, u"a   b  ", 2},
        {u"  a   b  ", "ttttttttt", 2, u"  a   b", 2},
        {u"  a   b  ", "ttttttttt", 4, u"  a b  ", 2},
        {u"\u4E2D   b", "ttttt", 7, u"\u4E2Db", 3},        // an ideograph needs no space
        {u"a,   \u4E2D", "tttttt", 7, u"a, \u4E2D", 2},  // after Latin punctuation one stays
        {u"x   y", "mmmmm", 7, u"x y", 2},                 // between math characters
        {u"x \u3000 y", "ttttt", 7, u"x y", 2},            // an ideographic space is a blank
        {u"a \u00A0 b", "ttttt", 7, u"a b", 2},
        {u"   ", "ttt", 7, u"", 3},                        // no text: the run starts the line
        {u"   ", "ttt", 15, u"", 3},
        {u" a  b ", "ttuutt", 15, u"a  b", 2},             // underlined blanks stay
        {u"  ", "uu", 15, u"  ", 0},
    };
    for (const Case& c : cases)
    {
        const std::string kinds = c.fonts.substr(0, c.text.size());
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.removed));
        esPara para;
        Put(para, c.text, kinds);
        OpenHistory open;
        EXPECT_EQ(para.RemoveSpaceChar(&sheet, eRange(&para, 0, para.length()), c.mode, nullptr), c.removed);
        EXPECT_EQ(Text(para), c.expected);
    }
}
