#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/edit/esselector.h"
#include "document/formula/estemplates.h"
#include "document/style/eskinsoku.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
// Counter k as the word count numbers them (from 1).
int Counter(const esCharInfo& info, int k)
{
    return info.m_nCount[k - 1];
}

esChoiBox* Choice(int boxType)
{
    esChoiBox* box = new esChoiBox();
    box->m_wSetting = (WORD)(boxType << 12 | 5);
    return box;
}

// A formula of two boxes holding "x" and "yz".
esTextItem* Formula()
{
    esTextItem* item = new esTextItem();
    item->AddChild(2, 0);
    item->box(0)->GetFirst()->InsertString(u"x", 1, 3, -1);
    item->box(1)->GetFirst()->InsertString(u"yz", 2, 3, -1);
    return item;
}
} // namespace

// Characters go by script; drawings, blanks and choice boxes to their counters; other objects
// count their content, and themselves only with flags bit 1; bare anchors of other kinds and
// control characters count nothing.
TEST(LineCounting, CharactersAndObjectsGoToTheirCounters)
{
    for (WORD flags : {WORD(0), WORD(2)})
    {
        PlainLine line;
        Fill(line, u"a1 \x4E2D\xAC00\x3042+\t");
        line.AppendChrObj(new esCvsAnchor());
        line.AppendChrObj(new esEmbedder());
        line.AppendChrObj(new esBlankBox());
        for (int kind : {1, 2, 3, 0}) line.AppendChrObj(Choice(kind));
        line.AppendChrObj(Formula());
        line.AppendLineBreak();
        esCharInfo info(nullptr);
        line.CountCharacters(&info, flags, eRange(&line));
        SCOPED_TRACE(flags);
        const int expected[18] = {2 + 3, 1, 1, 1, 1, 1, flags ? 1 : 0, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1, 1};
        for (int k = 1; k <= 18; k++) EXPECT_EQ(Counter(info, k), expected[k - 1]) << "counter " << k;
    }
}

// Only the range's part of the line is counted; a range past the end stops at the end.
TEST(LineCounting, OnlyTheRangeIsCounted)
{
    PlainLine line;
    Fill(line, u"abc def");
    esCharInfo info(nullptr);
    line.CountCharacters(&info, 0, eRange(&line, 2, 5));
    EXPECT_EQ(Counter(info, 1), 2);
    EXPECT_EQ(Counter(info, 5), 1);
    line.CountCharacters(&info, 0, eRange(&line, 6, 99));
    EXPECT_EQ(Counter(info, 1), 3);
}

// A table in the text counts once in counter 11 and its paragraphs' characters with the rest.
TEST(LineCounting, AnchoredTablesCountOnceAndTheirParagraphsFully)
{
    esPara para;
    Fill(para, u"ab");
    esTableAnchor* anchor = new esTableAnchor();
    ASSERT_EQ(para.AddChrObj(anchor, 1, nullptr), 1);
    esDataTable* table = new esDataTable();
    table->SetGrid(2, 1);
    anchor->SetTable(table);
    int cells = 0;
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        cell->RemoveAllItems();
        esPara* p = new esPara();
        Fill(*p, cells++ ? u"\x4E2D\x4E2D" : u"xyz");
        cell->Append(p);
    }
    ASSERT_EQ(cells, 2);
    esCharInfo info(nullptr);
    para.esTextLine::CountCharacters(&info, 0, eRange(&para));
    EXPECT_EQ(Counter(info, 11), 1);
    EXPECT_EQ(Counter(info, 1), 2 + 3);
    EXPECT_EQ(Counter(info, 2), 2);
    // The anchor does not own its table.
    delete table;
}

// A box counts all of its lines without a selector, a selector's range with one, and nothing
// when only the caret stands in it; a formula counts every box whole.
TEST(BoxCounting, WholeBoxSelectionAndFormula)
{
    TestBox box(ES_BOX_EQUATION);
    Build(box, {u"ab", u"cd e", u"fg"});
    esCharInfo whole(nullptr);
    box.CountCharacters(nullptr, &whole, 0);
    EXPECT_EQ(Counter(whole, 1), 7);
    EXPECT_EQ(Counter(whole, 5), 1);

    esSelector sel(nullptr);
    esCharInfo caretOnly(nullptr);
    box.CountCharacters(&sel, &caretOnly, 0);
    for (int k = 1; k <= 18; k++) EXPECT_EQ(Counter(caretOnly, k), 0);

    sel.Select(box.GetFirst(), 1, box.GetLast(), 1);
    ASSERT_NE(sel.first(), nullptr);
    esCharInfo part(nullptr);
    box.CountCharacters(&sel, &part, 0);
    EXPECT_EQ(Counter(part, 1), 1 + 3 + 1);
    EXPECT_EQ(Counter(part, 5), 1);

    esTextItem* item = Formula();
    esCharInfo inItem(nullptr);
    item->CountCharacters(&inItem, 2);
    EXPECT_EQ(Counter(inItem, 1), 3);
    EXPECT_EQ(Counter(inItem, 7), 0) << "the formula's own lines hold no formula";
    delete item;
}

namespace
{
struct FontPair
{
    WORD plain;
    WORD red;
    WORD math;
};

FontPair AddFonts(esStyleSheet& sheet)
{
    sheet.CheckMakeFont0();
    esFont* red = sheet.GetStyleObj(0)->Clone();
    red->m_crColor = red->m_crBase = 0xFFFF0000;
    esFont* math = sheet.GetStyleObj(0)->Clone();
    math->SetType(ES_FONT_KIND_MATH);
    math->m_nHeight = 3000;
    math->m_crColor = math->m_crBase = 0xFF00FF00;
    FontPair f;
    f.plain = 0;
    f.red = (WORD)sheet.GetIndex(red);
    f.math = (WORD)sheet.GetIndex(math);
    return f;
}
} // namespace

// Copy formatting: characters take the given formats one by one (objects and equal formats
// stay), the change is recorded as position and old font pairs, and replaying the record
// swaps the fonts back and forth.
TEST(FontReplacement, CopiesFormatsAndUndoes)
{
    esStyleSheet sheet(nullptr);
    const FontPair f = AddFonts(sheet);
    esTextLine* line;
    TestBox box(ES_BOX_EQUATION);
    Build(box, {u"abcd"});
    line = box.GetFirst();
    for (int i = 0; i < 4; i++) line->ReplaceFont(&f.plain, i, i + 1, &sheet, nullptr, 0);
    const WORD fonts[4] = {f.red, f.plain, f.red, f.red};
    line->AddChrObj(new esEmbedder(), 3, nullptr);

    OpenHistory h;
    {
        esUnDataRecoder recorder(&h.undo);
        EXPECT_EQ(box.ReplaceFont(const_cast<WORD*>(fonts), eRange(line, 0, 4), &sheet, &recorder, 0), 1);
    }
    EXPECT_EQ(line->GetFontAt(0), f.red);
    EXPECT_EQ(line->GetFontAt(1), f.plain);
    EXPECT_EQ(line->GetFontAt(2), f.red);
    EXPECT_EQ(line->GetAt(3), 8) << "the object keeps its place";
    h.UndoLast();
    EXPECT_EQ(line->GetFontAt(0), f.plain);
    EXPECT_EQ(line->GetFontAt(2), f.plain);
    h.RedoLast();
    EXPECT_EQ(line->GetFontAt(0), f.red);
    EXPECT_EQ(line->GetFontAt(2), f.red);

    EXPECT_EQ(line->ReplaceFont(fonts, 0, 3, &sheet, nullptr, 0), 0) << "nothing left to change";
    TestBox other(ES_BOX_EQUATION);
    Build(other, {u"x", u"y"});
    EXPECT_EQ(other.ReplaceFont(const_cast<WORD*>(fonts), eRange(ePos(other.GetFirst(), 0, ES_TRIM_NORMAL), ePos(other.GetLast(), 1, ES_TRIM_NORMAL)), &sheet,
                                nullptr, 0),
              1)
        << "ends on two lines change nothing";
    EXPECT_EQ(other.GetFirst()->GetFontAt(0), 7);
    EXPECT_EQ(other.ReplaceFont(const_cast<WORD*>(fonts), eRange(), &sheet, nullptr, 0), 0);
}

// Sizes stay; with the shield flag a format of another kind keeps the old colours, the old
// face and kind, or both (the character is then left alone), as the style shield guards them.
TEST(FontReplacement, SizesStayAndTheStyleShieldKeepsFacesOrColours)
{
    esStyleSheet sheet(nullptr);
    const FontPair f = AddFonts(sheet);
    esFontSheet* fonts = &sheet;
    const DWORD saved = esFontSheet::g_dwStyleShield;
    const int plainHeight = fonts->GetObj(f.plain)->m_nHeight;
    const DWORD plainColour = fonts->GetObj(f.plain)->m_crColor;
    ASSERT_NE(plainColour, 0xFF00FF00u);
    struct Case
    {
        DWORD shield;
        int changes;
        DWORD kind;
        DWORD colour;
    } cases[] = {
        {0, 1, ES_FONT_KIND_MATH, 0xFF00FF00},
        {0x1, 1, 0, 0xFF00FF00},
        {0x2, 1, ES_FONT_KIND_MATH, plainColour},
        {0x3, 0, 0, plainColour},
        {0x4, 1, ES_FONT_KIND_MATH, 0xFF00FF00},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shield);
        esFontSheet::g_dwStyleShield = c.shield;
        PlainLine line;
        Fill(line, u"q", f.plain);
        EXPECT_EQ(line.ReplaceFont(&f.math, 0, 1, fonts, nullptr, 1), c.changes);
        const esFont* got = fonts->GetObj(line.GetFontAt(0));
        EXPECT_EQ(got->m_nHeight, plainHeight);
        EXPECT_EQ(got->GetType(), c.kind);
        EXPECT_EQ(got->m_crColor, c.colour);
    }
    esFontSheet::g_dwStyleShield = saved;
}

// The styles a range carries into clip data include the fonts of its objects and of the lines
// inside its formulas.
TEST(ClipStyles, RangesMarkTheirObjectsFonts)
{
    esStyleSheet sheet(nullptr);
    const FontPair f = AddFonts(sheet);
    esFont* blue = sheet.GetStyleObj(0)->Clone();
    blue->m_crColor = blue->m_crBase = 0xFF0000FF;
    const WORD inner = (WORD)sheet.GetIndex(blue);
    TestBox box;
    Build(box, {u""});
    esTextLine* line = box.GetFirst();
    line->m_wFont = f.plain;
    line->InsertString(u"ab", 2, f.red, -1);
    esTmplScript* script = new esTmplScript();
    script->AddChild(1, 0);
    script->ResetFont(f.math, nullptr);
    script->box(0)->GetFirst()->InsertString(u"x", 1, inner, -1);
    line->AppendChrObj(script);
    ASSERT_TRUE(sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion));
    EXPECT_EQ(sheet.GetMark(f.math), 0);
    eRange(line).ColloctStyle(&sheet);
    EXPECT_NE(sheet.GetMark(f.red), 0);
    EXPECT_NE(sheet.GetMark(f.math), 0) << "the formula's own font";
    EXPECT_NE(sheet.GetMark(inner), 0) << "the font inside the formula";
    sheet.EndSerilize();
}

// An equation box inside a formula writes its width plus 400 into the lines record.
TEST(ClipStyles, EquationBoxesWriteTheirWidth)
{
    esStyleSheet sheet(nullptr);
    esTmplScript item;
    item.AddChild(1, 0);
    esEquBox* box = item.box(0);
    box->GetFirst()->InsertString(u"x", 1, 0, -1);
    box->m_nWidth = 3000;
    zMemory m(256);
    {
        zArchive out(&m, 0);
        ASSERT_EQ(box->GetData(out, &sheet), 1);
    }
    zArchive in(&m, 1);
    in.ReadByte();
    in.ReadDWord();
    esStyleSheet reading(nullptr);
    ASSERT_TRUE(reading.BeginSerilize(2, esStyleSheet::kCurrentVersion));
    reading.Serialize(in, 0x10FFFF);
    reading.EndSerilize();
    EXPECT_EQ(in.ReadWord(), ES_BOX_EQUATION);
    EXPECT_EQ(in.ReadInt32(), 3400);
}
