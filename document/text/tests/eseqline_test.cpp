#include <gtest/gtest.h>
#include "document/testing/layout_testfont.h"
#include <string>
#include <vector>
#include "base/zarray.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/text/estextitem.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace eqtest;

// Alignment points: halves and ends for centre and right, the decimal point found back over
// digits, the first relation sign.
TEST(EquationLines, AlignPositionsFindPointsAndRelationSigns)
{
    struct Case
    {
        std::u16string text;
        int arrangement;
        int x;
    };
    const Case cases[] = {
        {u"12.50", 0, 0},       {u"12.50", 16, 25},  {u"12.50", 32, 50},    {u"12.50", 64, 20},
        {u"x=12", 64, 0},       {u"1.2.3", 64, 30},  {u"125", 64, 0},       {u"x=12", 48, 10},
        {u"a\u2264b", 48, 10},  {u"ab", 48, 0},      {u"", 64, 0},          {u"x=1", 99, 0},
    };
    for (const Case& c : cases)
    {
        MeasuredLine line(c.text, 10, 8, 2);
        EXPECT_EQ(line.GetAlignPos(c.arrangement), c.x) << (int)c.text.size() << " " << c.arrangement;
    }
}

// Horizontal alignment places the line in a width by its arrangement.
TEST(EquationLines, HorizontalAlignmentPlacesTheLine)
{
    MeasuredLine line(u"abc", 10, 8, 2);
    const int expected[][2] = {{0, 0}, {16, 35}, {32, 70}, {48, 0}};
    for (const auto& e : expected)
    {
        line.HorzAlignment(e[0], 100);
        EXPECT_EQ(line.m_nX, e[1]) << e[0];
    }
    RECT rc;
    line.m_nY = 5;
    line.GetLineRect(&rc);
    EXPECT_EQ(rc.right, 30);
    EXPECT_EQ(rc.bottom, 15);
}

// Tab columns: each tab widens its column and marks it tabbed; a line without tabs widens column
// 0 only.
TEST(EquationLines, TabColumnsWidenWithEachLine)
{
    zArray<tag_ZABC> columns(4);
    MeasuredLine a(u"ab\tc\td", 10, 8, 2);
    a.GetBlockSizeByTab(columns);
    ASSERT_EQ(columns.GetCount(), 3u);
    EXPECT_EQ(columns[0].y, 20);
    EXPECT_EQ(columns[0].w, 1u);
    EXPECT_EQ(columns[1].y, 10);
    EXPECT_EQ(columns[2].y, 10);
    EXPECT_EQ(columns[2].w, 0u);
    MeasuredLine b(u"\tlonger", 10, 8, 2);
    b.GetBlockSizeByTab(columns);
    EXPECT_EQ(columns[0].y, 20);
    EXPECT_EQ(columns[1].y, 60);
    MeasuredLine plain(u"wide line", 10, 8, 2);
    plain.GetBlockSizeByTab(columns);
    EXPECT_EQ(columns[0].y, 90);
    EXPECT_EQ(columns.GetCount(), 3u);
}

// Without tabs the line takes the first column's place, centred or right in it.
TEST(EquationLines, LinesWithoutTabsAlignInTheFirstColumn)
{
    zArray<tag_ZABC> columns(2);
    columns.Add(tag_ZABC{100, 50, 0});
    MeasuredLine line(u"abc", 10, 8, 2);
    const int expected[][2] = {{0, 100}, {16, 110}, {32, 120}};
    for (const auto& e : expected)
    {
        line.AlignToTab(e[0], columns, 200);
        EXPECT_EQ(line.m_nX, e[1]) << e[0];
        EXPECT_EQ(line.m_nWidth, 30);
    }
}

// Apostrophes in a formula line become one prime character for up to four; digits keep the
// font; without a sheet every character keeps the given font.
TEST(EquationLines, ApostrophesBecomePrimes)
{
    struct Case
    {
        std::u16string typed;
        std::u16string stored;
    };
    const Case cases[] = {
        {u"'", u"\uF00A"},          {u"''", u"\uF00B"},         {u"'''", u"\uF00C"},
        {u"''''", u"\uF00D"},       {u"'''''", u"\uF00D\uF00A"}, {u"x'1", u"x\uF00A1"},
    };
    for (const Case& c : cases)
    {
        esEquBox box;
        box.AddLines(1);
        esEQLine* line = static_cast<esEQLine*>(box.GetFirst());
        line->AppendString(c.typed.data(), (int)c.typed.size(), nullptr, 4);
        EXPECT_EQ(Text(*line), c.stored) << (int)c.typed.size();
        EXPECT_EQ(line->GetFontAt(0), 4);
        EXPECT_EQ(line->m_wFont, 4);
    }

    // A line outside a formula makes a superscript prime template carrying the count.
    esEQLine alone;
    alone.AppendString(u"f'''", 4, nullptr, 4);
    ASSERT_EQ(alone.length(), 2);
    esChrObj* prime = alone.GetChrObj(1);
    ASSERT_NE(prime, nullptr);
    EXPECT_EQ(prime->type(), 33);
    EXPECT_EQ(static_cast<esCharEx*>(prime)->GetStyle(), 0x303);
}

// In an italic math font digits take an upright copy of it; apostrophes an upright copy with
// face 0.
TEST(EquationLines, DigitsAndPrimesAreUprightInItalicMathFonts)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esFont* italic = sheet.GetStyleObj(0)->Clone();
    italic->SetType(ES_FONT_KIND_MATH);
    italic->m_dwFlags |= ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC;
    italic->m_wFontID = 3;
    const int index = sheet.GetIndex(italic);
    ASSERT_GT(index, 0);
    esEquBox box;
    box.AddLines(1);
    esEQLine* line = static_cast<esEQLine*>(box.GetFirst());
    line->AppendString(u"2'", 2, &sheet, (WORD)index);
    ASSERT_EQ(line->length(), 2);
    const esFont* digit = sheet.GetStyleObj(line->GetFontAt(0));
    const esFont* prime = sheet.GetStyleObj(line->GetFontAt(1));
    EXPECT_NE(line->GetFontAt(0), index);
    EXPECT_EQ(digit->m_dwFlags & (ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC), 0u);
    EXPECT_EQ(digit->m_wFontID, 3);
    EXPECT_EQ(prime->m_dwFlags & (ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC), 0u);
    EXPECT_EQ(prime->m_wFontID, 0);
}

// New lines: MakeNew keeps font and extra height; MakeNewLine appends only inside equation and
// formula boxes.
TEST(EquationLines, NewLinesJoinOnlyFormulaBoxes)
{
    esEquBox box;
    box.AddLines(1);
    esEQLine* line = static_cast<esEQLine*>(box.GetFirst());
    line->m_wFont = 9;
    esEQLine* added = line->MakeNewLine();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(box.GetLast(), added);
    EXPECT_EQ(added->m_wFont, 9);
    EXPECT_EQ(added->type(), ES_TYPE_EQLINE);

    linetest::TestBox cell(ES_BOX_CELL);
    esEQLine* inCell = new esEQLine();
    cell.Append(inCell);
    EXPECT_EQ(inCell->MakeNewLine(), nullptr);
    EXPECT_EQ(cell.GetLineCount(), 1u);

    line->m_wLineExtra = 12;
    esTextLine* made = line->MakeNew();
    EXPECT_TRUE(made->isKindOf(esEQLine::ID()));
    EXPECT_EQ(made->m_wFont, 9);
    EXPECT_EQ(made->m_wLineExtra, 12);
    delete made;
}

// Samples take the wide font above 127; equality compares the characters.
TEST(EquationLines, SampleTextsPickFontsByCode)
{
    esEQLine line;
    line.ResetSampleText(u"a\u4e2db", 3, 1, 2);
    EXPECT_EQ(line.GetFontAt(0), 1);
    EXPECT_EQ(line.GetFontAt(1), 2);
    EXPECT_EQ(line.GetFontAt(2), 1);
    EXPECT_TRUE(line == zwstr(u"a\u4e2db"));
    EXPECT_FALSE(line == zwstr(u"a\u4e2d"));
    line.ResetSampleText(u"x", 0, 1, 2);
    EXPECT_EQ(line.length(), 0);
}

// An empty line in a formula slot takes its metrics from the font height; a laid-out line is no
// longer marked.
TEST(EquationLines, EmptyLinesTakeSlotMetrics)
{
    esStyleSheet sheet(nullptr);
    esFont* font = sheet.CheckMakeFont0();
    // trunc(1701 x 1.41111111) = 2400.
    font->m_nHeight = 1701;
    esEQLine line;
    line.m_wFont = 0;
    line.RecalcLayout(nullptr, &sheet, 0, 1.0f, 1);
    EXPECT_EQ(line.m_nDescent, 120);
    EXPECT_EQ(line.m_nAscent, 14 * 120);
    EXPECT_EQ(line.m_nWidth, 1200);
    // The slot's outline starts at the first record.
    EXPECT_EQ(line.CharX(0), 0);
    EXPECT_FALSE(line.IsModified());
    // Outside a formula slot the line takes its font's own ascent and descent.
    layouttest::TestSheet ts;
    ts.sheet.GetFont(0, 1.0f)->m_nHeight = 1701;
    line.RecalcLayout(nullptr, &ts.sheet, 0, 1.0f, 0);
    EXPECT_EQ(line.m_nAscent, 800);
    EXPECT_EQ(line.m_nDescent, 200);
    EXPECT_EQ(line.m_nWidth, 1200);
}

// How far a line reaches beyond given metrics: from a leading object's, else from the line's.
TEST(EquationLines, OverhangsCompareWithTheLeadingObject)
{
    MeasuredLine line(u"ab", 10, 80, 20);
    EXPECT_EQ(line.GetTopOver(50), 30);
    EXPECT_EQ(line.GetBottomOver(5), 15);
    esTextItem* item = new esTextItem();
    item->m_nAscent = 70;
    item->m_nDescent = 12;
    MeasuredLine withObject(u"", 10, 80, 20);
    withObject.AppendChrObj(item);
    EXPECT_EQ(withObject.GetTopOver(50), 10);
    EXPECT_EQ(withObject.GetBottomOver(5), 8);
}

namespace
{
std::vector<std::vector<int>> Blocks(const zArray<ESBLOCK>& blocks)
{
    std::vector<std::vector<int>> out;
    for (unsigned i = 0; i < blocks.GetCount(); i++)
        out.push_back({blocks[i].first, blocks[i].last, blocks[i].w1, blocks[i].w2});
    return out;
}
} // namespace

// Column arithmetic splits lines at separators (each starting its block, its width first), at
// blanks (blocks of the minimum width) and, without separators, before every character but a
// point; parentheses keep their content in one block.
TEST(EquationLines, BlocksSplitAtSeparatorsBlanksAndCharacters)
{
    struct Case
    {
        std::u16string text;
        const char16_t* separators;
        std::vector<std::vector<int>> blocks;
        LONG leading, count, trailing;
    };
    const Case cases[] = {
        {u"123+45", u"+-", {{0, 3, 0, 30}, {3, 6, 10, 20}}, 0, 2, 0},
        {u" 1-2 ", u"+-", {{0, 0, 0, 5}, {1, 2, 0, 10}, {2, 4, 10, 10}, {4, 4, 5, 5}}, 1, 4, 1},
        {u"(1+2)-3", u"+-", {{0, 5, 0, 50}, {5, 7, 10, 10}}, 0, 2, 0},
        {u"", u"+-", {{0, -1, 0, 0}}, 0, 1, 0},
        {u"12.5", nullptr, {{0, 1, 10, 0}, {1, 3, 10, 10}, {3, 4, 10, 0}}, 0, 3, 0},
        {u"1 (23)", nullptr, {{0, 1, 10, 0}, {1, 1, 5, 0}, {2, 6, 10, 30}}, 0, 3, 0},
    };
    for (const Case& c : cases)
    {
        MeasuredLine line(c.text, 10, 8, 2);
        tag_ZABC counts{0, 0, 0};
        zArray<ESBLOCK> blocks(4);
        line.GetBlockInfo(counts, &blocks, c.separators, 5);
        EXPECT_EQ(Blocks(blocks), c.blocks) << (int)c.text.size();
        EXPECT_EQ(counts.x, c.leading) << (int)c.text.size();
        EXPECT_EQ(counts.y, c.count) << (int)c.text.size();
        EXPECT_EQ((LONG)counts.w, c.trailing) << (int)c.text.size();
    }
}

// Aligned blocks start at their columns; with a gap the first character stays at the column and
// the rest follows the gap and the column's first width; an empty line sits in the middle.
TEST(EquationLines, BlocksAlignToTheirColumns)
{
    zArray<tag_ZABC> columns(4);
    columns.Add(tag_ZABC{50, 10, 20});
    columns.Add(tag_ZABC{150, 10, 20});
    columns.Add(tag_ZABC{250, 10, 20});

    MeasuredLine digits(u"12.5", 10, 8, 2);
    tag_ZABC counts{0, 0, 0};
    zArray<ESBLOCK> blocks(4);
    digits.GetBlockInfo(counts, &blocks, nullptr, 5);
    digits.AlignBlocks(0, columns, blocks, 40, 0);
    EXPECT_EQ(digits.m_nX, 50);
    const int placed[] = {0, 100, 110, 200};
    for (int i = 0; i < 4; i++) EXPECT_EQ(digits.CharX(i), placed[i]) << i;
    EXPECT_EQ(digits.m_nWidth, 210);

    MeasuredLine sum(u"1+23", 10, 8, 2);
    zArray<ESBLOCK> sumBlocks(4);
    sum.GetBlockInfo(counts, &sumBlocks, u"+-", 5);
    sum.AlignBlocks(0, columns, sumBlocks, 40, 4);
    // "1" (no separator) follows the gap and first width; "+" sits at the second column, "23"
    // behind it.
    EXPECT_EQ(sum.CharX(0), 4 + 10);
    EXPECT_EQ(sum.CharX(1), 100);
    EXPECT_EQ(sum.CharX(2), 100 + 4 + 10);
    EXPECT_EQ(sum.m_nWidth, 134);

    MeasuredLine empty(u"", 10, 8, 2);
    zArray<ESBLOCK> none(1);
    empty.GetBlockInfo(counts, &none, u"+-", 5);
    empty.AlignBlocks(1, columns, none, 40, 4);
    EXPECT_EQ(empty.m_nX, 150 + 10 + 20 - 20);
    EXPECT_EQ(empty.m_nWidth, 40);
}

// A character becomes a box template holding it (or an empty one); tabs and positions outside
// the text change nothing.
TEST(EquationLines, BoxCharactersFrameOneCharacter)
{
    struct Case
    {
        std::u16string text;
        int index;
        int keep;
        int result;
        std::u16string inside;
    };
    const Case cases[] = {
        {u"abc", 1, 1, 1, u"[b]"}, {u"abc", 0, 0, 1, u"[]"}, {u"a\tb", 1, 1, 0, u""}, {u"ab", 2, 1, 0, u""},
        {u"ab", -1, 1, 0, u""},
    };
    for (const Case& c : cases)
    {
        esEquBox box;
        box.AddLines(1);
        esEQLine* line = static_cast<esEQLine*>(box.GetFirst());
        line->InsertString(c.text.data(), (int)c.text.size(), 6, -1);
        EXPECT_EQ(line->SetBoxChar(c.index, nullptr, c.keep), c.result) << (int)c.text.size() << " " << c.index;
        if (!c.result)
        {
            EXPECT_EQ(Text(*line), c.text);
            continue;
        }
        EXPECT_EQ(line->GetAt(c.index), ES_CHR_OBJECT);
        esChrObj* obj = line->GetChrObj(c.index);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->type(), 48);
        EXPECT_EQ(obj->Pos(), c.index);
        EXPECT_EQ(PlainText(*static_cast<esTextItem*>(obj)), c.inside);
        if (c.keep)
        {
            EXPECT_EQ(static_cast<esTextItem*>(obj)->First()->GetFirst()->GetFontAt(0), 6);
        }
    }
}

// A phrase fills the line with its text in the font the sheet builds for it, keeping the
// phrase's own style; an empty or overlong phrase gives the marker text in font 0.
TEST(EquationLines, PhrasesFillTheLine)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esPhrase sin(u"sin");
    esEQLine line;
    line.AppendChar(u'x', (WORD)0);
    line.Create(&sin, &sheet);
    EXPECT_EQ(Text(line), u"sin");
    const WORD font = sheet.BuildFont(&sin);
    for (int i = 0; i < 3; i++) EXPECT_EQ(line.GetFontAt(i), font) << i;
    EXPECT_EQ(sin.m_byStyle, 0) << "the phrase's style comes back";

    for (int n : {0, 128})
    {
        const std::u16string text((size_t)n, u'a');
        esPhrase odd(text.c_str());
        esEQLine bad;
        bad.Create(&odd, &sheet);
        EXPECT_EQ(Text(bad), u"#INVALIDATE#") << n;
        EXPECT_EQ(bad.GetFontAt(0), 0) << n;
    }
    // A phrase naming a function (flags 0xF80) gives one function-name template of its name,
    // boxes and size; other flags keep the text.
    esPhrase lim(u"lim");
    lim.m_wFlags = 0x0282;
    lim.m_fSize = 1.25f;
    esEQLine func;
    func.Create(&lim, &sheet);
    ASSERT_EQ(func.length(), 1);
    esChrObj* obj = func.GetChrObj(0);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esTmplFunc::ID()));
    const esTmplFunc* made = static_cast<const esTmplFunc*>(obj);
    EXPECT_EQ(std::u16string(made->GetName(), (size_t)made->GetNameLength()), u"lim");
    EXPECT_EQ(made->GetBoxCount(), 2);
    EXPECT_EQ(made->GetStyle(), 0x0282);
    EXPECT_FLOAT_EQ(made->m_fSize, 1.25f);
    EXPECT_EQ(lim.m_byStyle, 0);
    esPhrase boxesOnly(u"ab");
    boxesOnly.m_wFlags = 0x0003;
    esEQLine text;
    text.Create(&boxesOnly, &sheet);
    EXPECT_EQ(Text(text), u"ab");

    // A line outside any paragraph has no row.
    EXPECT_EQ(line.GetRow(ePos()), nullptr);
    EXPECT_EQ(line.PtInSel(ePos(&line, 2, ES_TRIM_NORMAL), ePos(&line, 1, ES_TRIM_NORMAL), zPoint(0, 0), 0), 0);
}
