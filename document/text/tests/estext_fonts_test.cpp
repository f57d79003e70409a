// Font operations of a text: the former fonts recorded as runs, the text's own font, format
// changes over a range (with and without a history), character spacing, the font in force at a
// place, and the messages a text hears.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/erange.h"
#include "estext_fixture.h"
#include "undo_records.h"

using linetest::OpenHistory;
using texttest::Probe;
using texttest::TestText;

namespace
{
using undotest::Bytes;
using undotest::Out;
using undotest::Record;

// The open set's records, oldest first, property records included.
std::vector<Record> Records(esUndo& undo)
{
    return undotest::Records(undo, true);
}

Record ShortRun(WORD font, int start, int n)
{
    return Record{0x5051, Out().W(font).W((WORD)start).W((WORD)n).b};
}

zBuffer* OldFonts(const std::vector<WORD>& fonts)
{
    auto* b = new zBuffer((int)fonts.size() * 2);
    b->Write(fonts.data());
    return b;
}

// A sheet with formats of a few heights and spacings.
struct Fonts
{
    WORD Make(int height, short spacing = 0)
    {
        esFont* f = ts.sheet.GetStyleObj(0)->Clone();
        f->m_nHeight = height;
        f->m_nSpacing = spacing;
        return (WORD)ts.sheet.GetIndex(f);
    }
    const esFont* Of(WORD index) { return ts.sheet.GetStyleObj(index); }
    layouttest::TestSheet ts;
};

void Put(esText& t, const std::u16string& s, WORD font)
{
    t.InsertString(s.data(), (int)s.size(), font, -1);
}
} // namespace

// ---------------------------------------------------------------- former fonts

// The runs written for three or more places: a run holds one former font, and an unchanged place
// or a different new font ends it.
TEST(TextFontRuns, ChangedPlacesAreRecordedAsRunsOfOneFormerFont)
{
    const WORD A = 1, B = 2, X = 3;
    struct Case
    {
        const char* name;
        std::vector<WORD> old, now;
        std::vector<Record> runs;
    };
    const int s = 2;
    const Case cases[] = {
        {"A A B all become X", {A, A, B}, {X, X, X}, {ShortRun(A, s, 2), ShortRun(B, s + 2, 1)}},
        {"an unchanged place ends the run", {A, A, A}, {X, A, X}, {ShortRun(A, s, 1), ShortRun(A, s + 2, 1)}},
        {"a different new font ends the run", {A, A}, {X, B}, {ShortRun(A, s, 1), ShortRun(A, s + 1, 1)}},
        {"nothing changed", {A, B}, {A, B}, {}},
    };
    for (const Case& c : cases)
    {
        TestText t;
        Put(t, u"zz", 9);
        for (WORD f : c.now) Put(t, u"a", f);
        std::unique_ptr<zBuffer> old(OldFonts(c.old));
        OpenHistory h;
        EXPECT_EQ(t.CheckSaveOldFonts(s, (int)c.old.size(), *old), c.runs.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(Records(h.undo), c.runs) << c.name;
    }

    // Without a history nothing is recorded.
    TestText t;
    Put(t, u"ab", X);
    std::unique_ptr<zBuffer> old(OldFonts({A, A}));
    EXPECT_EQ(t.CheckSaveOldFonts(0, 2, *old), 0);
    // A buffer shorter than the count or a count past the end is refused.
    OpenHistory h;
    EXPECT_EQ(t.CheckSaveOldFonts(0, 3, *old), 0);
    std::unique_ptr<zBuffer> shortOld(OldFonts({A}));
    EXPECT_EQ(t.CheckSaveOldFonts(0, 2, *shortOld), 0);
    EXPECT_TRUE(Records(h.undo).empty());
}

// A run starting at 70000 takes the long record: WORD font, int32 start, int32 count.
TEST(TextFontRuns, ARunPastSixteenBitsTakesTheLongRecord)
{
    TestText t;
    Put(t, std::u16string(70000, u'a'), 1);
    Put(t, u"bcd", 3);
    std::unique_ptr<zBuffer> old(OldFonts({1, 1, 1}));
    OpenHistory h;
    EXPECT_EQ(t.CheckSaveOldFonts(70000, 3, *old), 1);
    const std::vector<Record> want = {Record{0x5052, Out().W(1).I(70000).I(3).b}};
    ASSERT_EQ(Records(h.undo), want);
    EXPECT_EQ(want[0].data.size(), 10u);
}

// The text's own font: an equal one records nothing; a new one records 0x5050 with the former
// font, and undo and redo move between them.
TEST(TextFontRuns, ResetFontRecordsTheFormerOwnFont)
{
    TestText t;
    t.m_wFont = 4;
    OpenHistory h;
    t.EraseModifyFlags(0);
    EXPECT_EQ(t.ResetFont(4, &h.undo), 0);
    EXPECT_FALSE(t.IsModified());
    EXPECT_TRUE(Records(h.undo).empty());

    EXPECT_EQ(t.ResetFont(7, &h.undo), 1);
    EXPECT_EQ(t.m_wFont, 7);
    EXPECT_TRUE(t.IsModified());
    const std::vector<Record> want = {Record{0x5050, Out().W(4).b}};
    EXPECT_EQ(Records(h.undo), want);
    h.UndoLast();
    EXPECT_EQ(t.m_wFont, 4);
    h.RedoLast();
    EXPECT_EQ(t.m_wFont, 7);

    // Without a history the font changes all the same.
    EXPECT_EQ(t.ResetFont(9, nullptr), 1);
    EXPECT_EQ(t.m_wFont, 9);
}

// ---------------------------------------------------------------- format changes

// Without a history a format change still makes the layout stale and marks the text; a change
// that changes nothing does neither.
TEST(TextModifyFonts, AChangeWithoutHistoryIsAnnounced)
{
    Fonts f;
    const WORD small = f.Make(1000);
    esFont big;
    big.m_nHeight = 2400;
    esFont same;
    same.m_nHeight = 1000;
    TestText t;
    Put(t, u"abc", small);

    t.ResetChrRelation(nullptr);
    t.EraseModifyFlags(0);
    t.ModifyFonts(&same, 0x10, 0, &f.ts.sheet, eRange(&t, 0, 2), nullptr);
    EXPECT_EQ(t.GetFontAt(0), small);
    EXPECT_TRUE(t.m_wState & ES_TS_RELATION_VALID);
    EXPECT_FALSE(t.IsModified());

    t.ModifyFonts(&big, 0x10, 0, &f.ts.sheet, eRange(&t, 0, 2), nullptr);
    EXPECT_EQ(f.Of(t.GetFontAt(0))->m_nHeight, 2400);
    EXPECT_EQ(t.GetFontAt(2), small);
    EXPECT_FALSE(t.m_wState & ES_TS_RELATION_VALID);
    EXPECT_TRUE(t.IsModified());
}

// Characters and tabs take the change, line breaks do not; a paragraph-wide change (0x8000000)
// leaves tabs too. Only a range up to the end changes the text's own font.
TEST(TextModifyFonts, ControlsAndTheOwnFont)
{
    Fonts f;
    const WORD small = f.Make(1000);
    esFont big;
    big.m_nHeight = 2400;
    struct Case
    {
        const char* name;
        DWORD what;
        int to;
        bool tab, own;
    };
    const Case cases[] = {
        {"short of the end", 0x10, 4, true, false},
        {"up to the end", 0x10, 5, true, true},
        {"paragraph-wide", 0x10 | 0x8000000, 5, false, true},
    };
    for (const Case& c : cases)
    {
        TestText t;
        const WCHAR codes[] = {u'a', 9, 10, u'b', u'c'};
        const WORD fonts[] = {small, small, small, small, small};
        t.InsertChar_Sub(0, codes, fonts, 5);
        t.m_wFont = small;
        t.ModifyFonts(&big, c.what, 0, &f.ts.sheet, eRange(&t, 0, c.to), nullptr);
        EXPECT_EQ(f.Of(t.GetFontAt(0))->m_nHeight, 2400) << c.name;
        EXPECT_EQ(t.GetFontAt(1) != small, c.tab) << c.name;
        EXPECT_EQ(t.GetFontAt(2), small) << c.name;
        EXPECT_EQ(t.m_wFont != small, c.own) << c.name;
        EXPECT_EQ(f.Of(t.m_wFont)->m_nHeight, c.own ? 2400 : 1000) << c.name;
    }

    // An empty text has only its own font to change.
    TestText empty;
    empty.m_wFont = small;
    empty.ModifyFonts(&big, 0x10, 0, &f.ts.sheet, eRange(&empty, 0, 0), nullptr);
    EXPECT_EQ(f.Of(empty.m_wFont)->m_nHeight, 2400);
}

// With a history the former fonts go as runs (and the own font as 0x5050); undo gives every
// character and the own font back, redo takes the change again. An inline object changes itself.
TEST(TextModifyFonts, RecordedChangesUndoAndRedo)
{
    Fonts f;
    const WORD a = f.Make(1000), b = f.Make(1200);
    esFont big;
    big.m_nHeight = 2400;
    TestText t;
    Put(t, u"xy", a);
    Put(t, u"z", b);
    auto* obj = new Probe;
    ASSERT_EQ(t.AppendChrObj(obj), 1);
    obj->ResetFont(a, nullptr);
    t.m_wFont = a;

    OpenHistory h;
    t.ModifyFonts(&big, 0x10, 0, &f.ts.sheet, eRange(&t, 0, 4), &h.undo);
    const WORD nowA = t.GetFontAt(0);
    EXPECT_EQ(f.Of(nowA)->m_nHeight, 2400);
    EXPECT_EQ(t.GetFontAt(2), nowA) << "same height from either former font";
    EXPECT_EQ(f.Of(obj->GetFont())->m_nHeight, 2400);
    std::vector<WORD> codes;
    for (const Record& r : Records(h.undo)) codes.push_back(r.code);
    // The two runs of characters; the object's font and the own font (both 0x5050).
    EXPECT_EQ(std::count(codes.begin(), codes.end(), (WORD)0x5051), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), (WORD)0x5050), 2);
    EXPECT_EQ(codes.size(), 4u);

    h.UndoLast();
    EXPECT_EQ(t.GetFontAt(0), a);
    EXPECT_EQ(t.GetFontAt(1), a);
    EXPECT_EQ(t.GetFontAt(2), b);
    EXPECT_EQ(obj->GetFont(), a);
    EXPECT_EQ(t.m_wFont, a);
    h.RedoLast();
    EXPECT_EQ(t.GetFontAt(0), nowA);
    EXPECT_EQ(t.GetFontAt(2), nowA);
    EXPECT_EQ(f.Of(t.m_wFont)->m_nHeight, 2400);
}

// A table anchored in the text takes the change into its cells, unless the change is
// paragraph-wide or the style shield keeps tables out.
TEST(TextModifyFonts, AnchoredTablesFollowUnlessKeptOut)
{
    struct Case
    {
        const char* name;
        DWORD what;
        DWORD shield;
        bool follows;
    };
    const Case cases[] = {
        {"plain change", 0x10, 0, true},
        {"paragraph-wide", 0x10 | 0x8000000, 0, false},
        {"shielded", 0x10, 0x80010000, false},
    };
    const DWORD savedShield = esFontSheet::g_dwStyleShield;
    for (const Case& c : cases)
    {
        Fonts f;
        const WORD small = f.Make(1000);
        esFont big;
        big.m_nHeight = 2400;
        auto line = std::make_unique<TestText>();
        Put(*line, u"a", small);
        auto* anchor = new esTableAnchor();
        auto* table = new esDataTable();
        anchor->AdoptTable(table);
        table->CreateItem(0x80010001, &f.ts.sheet, 20000);
        esTextLine* cellLine = table->GetFirstCell()->GetFirst();
        Put(*cellLine, u"xy", small);
        ASSERT_EQ(line->AddChrObj(anchor, 1, nullptr), 1);

        esFontSheet::g_dwStyleShield = c.shield;
        line->ModifyFonts(&big, c.what, 0, &f.ts.sheet, eRange(line.get(), 0, 2), nullptr);
        esFontSheet::g_dwStyleShield = savedShield;
        EXPECT_EQ(f.Of(line->GetFontAt(0))->m_nHeight, 2400) << c.name;
        EXPECT_EQ(f.Of(cellLine->GetFontAt(0))->m_nHeight, c.follows ? 2400 : 1000) << c.name;
    }
}

// ---------------------------------------------------------------- character spacing

// The step is 400 over the countable characters, held to 1..10; inline objects count and take the
// step through their own font.
TEST(TextCharSpacing, StepFollowsTheCharacterCount)
{
    struct Case
    {
        int letters;
        int grow;
        short spacing;
    };
    const Case cases[] = {{401, 1, 1}, {400, 1, 1}, {41, 1, 9}, {40, 1, 10}, {1, 1, 10}, {40, 0, -10}, {100, 0, -4}};
    for (const Case& c : cases)
    {
        Fonts f;
        const WORD plain = f.Make(2400);
        TestText t;
        Put(t, std::u16string((size_t)c.letters, u'a'), plain);
        // Controls count for nothing.
        Put(t, u"\t\t", plain);
        t.OnAdjustCharSpacing(&f.ts.sheet, eRange(&t, 0, t.length()), c.grow);
        EXPECT_EQ(f.Of(t.GetFontAt(0))->m_nSpacing, c.spacing) << c.letters;
        EXPECT_EQ(t.GetFontAt(c.letters), plain) << "the tab keeps its font";
    }

    Fonts f;
    const WORD plain = f.Make(2400);
    TestText t;
    Put(t, std::u16string(39, u'a'), plain);
    auto* obj = new Probe;
    ASSERT_EQ(t.AppendChrObj(obj), 1);
    obj->ResetFont(plain, nullptr);
    t.OnAdjustCharSpacing(&f.ts.sheet, eRange(&t, 0, t.length()), 1);
    EXPECT_EQ(f.Of(t.GetFontAt(0))->m_nSpacing, 10) << "39 letters and the object: 40";
    EXPECT_EQ(obj->GetFont(), t.GetFontAt(0));

    // Nothing countable: nothing happens.
    TestText controls;
    Put(controls, u"\t", plain);
    controls.EraseModifyFlags(0);
    controls.OnAdjustCharSpacing(&f.ts.sheet, eRange(&controls, 0, 1), 1);
    EXPECT_FALSE(controls.IsModified());
}

// A format already at its limit keeps its index and records nothing; others move to the limit.
// With an open history the change undoes and redoes.
TEST(TextCharSpacing, LimitsAndUndo)
{
    Fonts f;
    const WORD atTop = f.Make(2400, 1000), nearTop = f.Make(2400, 996), low = f.Make(1000, -500);
    TestText t;
    Put(t, u"ab", atTop);
    Put(t, u"cd", nearTop);
    Put(t, u"e", low);
    OpenHistory h;
    t.EraseModifyFlags(0);
    t.AdjustCharSpacing(&f.ts.sheet, (short)10, eRange(&t, 0, 4));
    EXPECT_EQ(t.GetFontAt(0), atTop);
    EXPECT_EQ(t.GetFontAt(1), atTop);
    const WORD moved = t.GetFontAt(2);
    EXPECT_EQ(f.Of(moved)->m_nSpacing, 1000);
    EXPECT_EQ(moved, atTop) << "the moved format equals the one at the limit";
    const std::vector<Record> want = {ShortRun(nearTop, 2, 2)};
    EXPECT_EQ(Records(h.undo), want);
    EXPECT_TRUE(t.IsModified());

    t.AdjustCharSpacing(&f.ts.sheet, (short)-10, eRange(&t, 4, 5));
    EXPECT_EQ(t.GetFontAt(4), low) << "-500 is half of the height already";

    h.UndoLast();
    EXPECT_EQ(t.GetFontAt(2), nearTop);
    EXPECT_EQ(t.GetFontAt(3), nearTop);
    EXPECT_EQ(t.GetFontAt(0), atTop);
    h.RedoLast();
    EXPECT_EQ(t.GetFontAt(3), atTop);
}

// ---------------------------------------------------------------- vector letters, fonts in use

// Lower-case Latin letters and digits take the vector format (math kind); other characters stay.
// Flag 0x10000 goes unless the text's own font has it. Only a recorded change answers 1, but the
// layout follows any change.
TEST(TextVectorFonts, LettersAndDigitsBecomeVectors)
{
    Fonts f;
    esFont* flagged = f.ts.sheet.GetStyleObj(0)->Clone();
    flagged->m_dwFlags |= 0x10000;
    const WORD withFlag = (WORD)f.ts.sheet.GetIndex(flagged);
    const WORD plain = f.Make(1000);
    struct Case
    {
        WORD own;
        bool keepsFlag;
    };
    for (const Case& c : {Case{plain, false}, Case{withFlag, true}})
    {
        TestText t;
        Put(t, u"aZ1+", withFlag);
        t.m_wFont = c.own;
        OpenHistory h;
        EXPECT_EQ(t.StylizeVectors(&f.ts.sheet, eRange(&t, 0, 4), &h.undo), 1);
        EXPECT_EQ(f.Of(t.GetFontAt(0))->GetType(), ES_FONT_KIND_MATH);
        EXPECT_EQ(f.Of(t.GetFontAt(2))->GetType(), ES_FONT_KIND_MATH);
        EXPECT_EQ(t.GetFontAt(1), withFlag) << "upper case stays";
        EXPECT_EQ(t.GetFontAt(3), withFlag);
        EXPECT_EQ(f.Of(t.GetFontAt(0))->Is(0x10000) != 0, c.keepsFlag);
        h.UndoLast();
        EXPECT_EQ(t.GetFontAt(0), withFlag);
        EXPECT_EQ(t.GetFontAt(2), withFlag);
    }

    TestText t;
    Put(t, u"x", plain);
    t.ResetChrRelation(nullptr);
    t.EraseModifyFlags(0);
    EXPECT_EQ(t.StylizeVectors(&f.ts.sheet, eRange(&t, 0, 1), nullptr), 0) << "nothing recorded";
    EXPECT_NE(t.GetFontAt(0), plain);
    EXPECT_FALSE(t.m_wState & ES_TS_RELATION_VALID);
    EXPECT_TRUE(t.IsModified());
    EXPECT_EQ(t.StylizeVectors(&f.ts.sheet, eRange(&t, 0, 0), nullptr), 0);
}

// The fonts of a range's characters and inline objects are marked in use; the own font only when
// the range reaches the end.
TEST(TextVectorFonts, CollectFontsMarksWhatTheRangeUses)
{
    Fonts f;
    const WORD a = f.Make(1000), b = f.Make(1200), c = f.Make(1400), own = f.Make(1600), objFont = f.Make(1800);
    TestText t;
    Put(t, u"x", a);
    Put(t, u"y", b);
    auto* obj = new Probe;
    ASSERT_EQ(t.AppendChrObj(obj), 1);
    obj->ResetFont(objFont, nullptr);
    Put(t, u"z", c);
    t.m_wFont = own;

    f.ts.sheet.CreateBuffer(0);
    t.CollectFonts(&f.ts.sheet, eRange(&t, 1, 3));
    EXPECT_EQ(f.ts.sheet.GetMark(a), 0);
    EXPECT_EQ(f.ts.sheet.GetMark(b), 1);
    EXPECT_EQ(f.ts.sheet.GetMark(objFont), 1);
    EXPECT_EQ(f.ts.sheet.GetMark(c), 0);
    EXPECT_EQ(f.ts.sheet.GetMark(own), 0);
    t.CollectFonts(&f.ts.sheet, eRange(&t, 3, 4));
    EXPECT_EQ(f.ts.sheet.GetMark(c), 1);
    EXPECT_EQ(f.ts.sheet.GetMark(own), 1);
    f.ts.sheet.ClearBuffer();
}

// ---------------------------------------------------------------- fonts at a place

TEST(TextPositionFonts, NearestFontBeforeThenAfter)
{
    TestText line;
    Put(line, u"\t", 9);
    Put(line, u"ab", 4);
    Put(line, u"c", 6);
    line.m_wFont = 11;
    const int cases[][2] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 6}, {-5, 4}, {99, 6}};
    for (const auto& c : cases) EXPECT_EQ(line.GetPosFont(c[0], 0xFFFF, nullptr), c[1]) << c[0];

    // An inline object answers by its own font.
    auto* obj = new Probe;
    ASSERT_EQ(line.AddChrObj(obj, 0, nullptr), 1);
    obj->ResetFont(13, nullptr);
    EXPECT_EQ(line.GetPosFont(1, 0xFFFF, nullptr), 13);

    TestText controls;
    Put(controls, u"\t\t", 9);
    controls.m_wFont = 11;
    EXPECT_EQ(controls.GetPosFont(1, 0xFFFF, nullptr), 11);
    EXPECT_EQ(controls.GetPosFont(1, 20, nullptr), 20);
}

TEST(TextPositionFonts, FirstFontSkipsControlsAndMarks)
{
    TestText t;
    Put(t, u"\t\n", 4);
    t.m_wFont = 2;
    EXPECT_EQ(t.GetFirstFont(), 0xFFFF);
    auto* mark = new esTmplBookMark(0);
    if (t.AddChrObj(mark, 0, nullptr) != 1) delete mark;
    EXPECT_EQ(t.GetFirstFont(), 0xFFFF);
    auto* obj = new Probe;
    ASSERT_EQ(t.AppendChrObj(obj), 1);
    obj->ResetFont(6, nullptr);
    Put(t, u"x", 3);
    EXPECT_EQ(t.GetFirstFont(), 6);

    TestText empty;
    EXPECT_EQ(empty.GetFirstFont(), 0xFFFF);
}

// A question head's tag and the text behind it answer apart; without the sheet the paragraph is
// one window.
TEST(TextPositionFonts, ExamTagKeepsItsOwnFonts)
{
    esStyleSheet sheet(nullptr);
    linetest::TestBox box(ES_BOX_CELL);
    esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
    style->SetNature(8);
    style->SetExamHead(1);
    const WORD index = (WORD)sheet.m_paraSheet.GetIndex(style);
    auto* para = new esPara();
    Put(*para, u"(a)", 3);
    Put(*para, u"xy", 5);
    box.Append(para);
    para->ResetParaSIdx(index, nullptr);
    para->OnParaStyleChanged(&sheet);

    ASSERT_EQ(para->GetExamTag(&sheet, 1), 3);
    const int cases[][2] = {{0, 3}, {2, 3}, {3, 5}, {5, 5}};
    for (const auto& c : cases) EXPECT_EQ(para->GetPosFont(c[0], 0xFFFF, &sheet), c[1]) << c[0];
    EXPECT_EQ(para->GetPosFont(3, 0xFFFF, nullptr), 3);
}

// ---------------------------------------------------------------- messages

namespace
{
// An inline object that counts what it hears and answers that it changed.
class Listener : public Probe
{
public:
    int OnMessage(esMessage* msg, DWORD pass) override
    {
        heard++;
        Probe::OnMessage(msg, pass);
        return 1;
    }
    int heard = 0;
};
} // namespace

// A change of the text styles (271) makes the layout stale; every object hears every message and
// an answer from one marks the text.
TEST(TextMessages, StyleChangeAndObjects)
{
    TestText t;
    Put(t, u"ab", 1);
    auto* obj = new Listener;
    ASSERT_EQ(t.AppendChrObj(obj), 1);
    t.ResetChrRelation(nullptr);
    t.EraseModifyFlags(0);
    EXPECT_EQ(t.SendEpMessage(nullptr, EPM_TEXTSTYLE_CHANGED, 0, 0), 1);
    EXPECT_FALSE(t.m_wState & ES_TS_RELATION_VALID);
    EXPECT_EQ(obj->heard, 1);

    t.ResetChrRelation(nullptr);
    t.EraseModifyFlags(0);
    t.SendEpMessage(nullptr, EPM_TEXTSTYLE_CHANGED2, 0, 0);
    EXPECT_EQ(obj->heard, 2);
    EXPECT_TRUE(t.IsModified()) << "the object answered";
    EXPECT_TRUE(t.m_wState & ES_TS_RELATION_VALID) << "270 leaves the text's own layout";
}

// A new font sheet (268) sets the characters' fonts up again from the sheet and the own font to
// its dimension font; object characters keep their index.
TEST(TextMessages, NewFontSheetSetsTheFontsUpAgain)
{
    esFontSheet sheet;
    TestText t;
    Put(t, u"a\t", 999);
    ASSERT_EQ(t.AppendChrObj(new Listener), 1);
    t.m_wFont = 999;
    t.EraseModifyFlags(0);
    t.SendEpMessage(nullptr, EPM_FONTSHEET_CHANGED, reinterpret_cast<UINT_PTR>(&sheet), 0);
    EXPECT_TRUE(t.IsModified());
    ASSERT_NE(t.FontAt(0), 999);
    EXPECT_NE(sheet.GetStyleObj(t.FontAt(0)), nullptr);
    ASSERT_NE(sheet.GetStyleObj(t.FontAt(1)), nullptr);
    EXPECT_TRUE(sheet.GetStyleObj(t.FontAt(1))->IsExtraFont());
    EXPECT_EQ(t.FontAt(2), 0);
    EXPECT_EQ(t.m_wFont, sheet.GetDimenFont(u'0', 0));
    texttest::ExpectConsistent(t);

    // Without a sheet nothing is set up.
    TestText u;
    Put(u, u"a", 999);
    u.SendEpMessage(nullptr, EPM_FONTSHEET_CHANGED, 0, 0);
    EXPECT_EQ(u.FontAt(0), 999);
}
