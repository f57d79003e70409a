// The dimension base: identity, styles from the application's manager, style edits through the
// property bag with undo, the stored form with a sheet and as an undo snapshot, copies, hit
// tests that choose the active label, the points and bounds, and drawing with an empty list.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/dimmanager_fixture.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimitem.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;

using segtest::History;

namespace
{
// The application's manager with its default family, installed for one test.
using Manager = dimtest::DefaultManager;

} // namespace

TEST(DimensionBase, IdentityAndTheLevelThatFindsTheDimension)
{
    esDimBase base;
    // className names the class one level up, while isOf matches the object's own class only. That
    // is why the Symbol below answers "esDimBase" here yet fails isOf for it; isKindOf accepts
    // ancestors too.
    EXPECT_EQ(std::u16string(base.className()), u"esSeg");
    EXPECT_TRUE(base.isOf(u"esDimBase"));
    EXPECT_TRUE(base.isKindOf(u"esSeg"));
    // 0xFFFF marks an index not yet chosen; CreateBzStyle fills it in only while it has this
    // value.
    EXPECT_EQ(base.GetDimStyle(), 0xFFFF);
    EXPECT_EQ(base.IsInited(), 0);
    Symbol sym(2);
    EXPECT_EQ(std::u16string(sym.className()), u"esDimBase");
    EXPECT_TRUE(sym.isKindOf(u"esDimBase"));
    EXPECT_FALSE(sym.isOf(u"esDimBase"));
    esLableBox box;
    EXPECT_EQ(std::u16string(box.className()), u"esFormulaBox");
    EXPECT_TRUE(box.isKindOf(u"esFormulaBox"));
    EXPECT_EQ(box.GetFlags(), 8);
    esLableBoxEx row;
    EXPECT_EQ(std::u16string(row.className()), u"esLableBox");
    EXPECT_TRUE(row.isKindOf(u"esLableBox"));
    EXPECT_EQ(sym.GetLableCount(), 2);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(sym.GetLable(i)->SearchUp(ES_SEARCH_DIMENSION), &sym);
        EXPECT_EQ(sym.GetLable(i)->GetDimension(), &sym);
    }
    // The other levels still climb the segment's way.
    EXPECT_EQ(sym.SearchUp(ES_SEARCH_SEGMENT), &sym);
    esLableBox alone;
    // A box that no dimension owns has nothing to climb to, so callers of GetDimension must expect
    // null.
    EXPECT_EQ(alone.GetDimension(), nullptr);
    // The kinds of the dimension shape stand on the base.
    esSegRough rough(zPoint(1, 2), 7);
    EXPECT_TRUE(rough.isKindOf(u"esDimBase"));
    EXPECT_EQ(rough.GetTool(), 7);
    EXPECT_EQ(rough.GetActiveTextObj(), nullptr);
}

TEST(DimensionBase, TheBaseTextQuestionsAnswerNothingButTakeTheSheet)
{
    DimSheet ds;
    esDimBase base;
    zwstr value;
    EXPECT_EQ(base.GetValueInfo(&ds.sheet(), value), 0);
    // The base has no labels to fill with the text, but the call still stores the sheet and marks
    // the dimension as initialised.
    base.InitTextObj(&ds.sheet(), zwstr(u"1"), zwstr(), zwstr(), 0);
    EXPECT_EQ(base.GetSheet(), &ds.sheet());
    EXPECT_EQ(base.IsInited(), 1);
}

TEST(DimensionBase, CreateBzStyleKeepsTheFirstIndexAndEqualSettingsShareOne)
{
    Manager m;
    esStyleSheet sheet(nullptr);
    esDimBase a, b;
    a.CreateBzStyle(1, &sheet);
    EXPECT_EQ(a.GetDimStyle(), 0);
    EXPECT_EQ(a.GetSheet(), &sheet);
    ASSERT_NE(a.GetBzStyle(), nullptr);
    EXPECT_TRUE(dynamic_cast<esDS_HV*>(a.GetBzStyle()));
    // A second call changes nothing, even for another kind.
    a.CreateBzStyle(11, &sheet);
    EXPECT_EQ(a.GetDimStyle(), 0);
    EXPECT_EQ(sheet.m_dimenSheet.GetCount(), 1);
    // The style list compares settings, so an equal style gets the index of the entry already
    // there and the count stays 1.
    b.CreateBzStyle(1, &sheet);
    EXPECT_EQ(b.GetDimStyle(), 0);
    EXPECT_EQ(sheet.m_dimenSheet.GetCount(), 1);
    esDimBase c;
    c.CreateBzStyle(11, &sheet);
    EXPECT_EQ(c.GetDimStyle(), 1);
    EXPECT_TRUE(dynamic_cast<esDS_Txt*>(c.GetBzStyle()));
}

TEST(DimensionBase, WithoutTheProgramsManagerANewStyleKeepsItsClassDefaults)
{
    esDimManager* saved = esDimenStyle::m_pBzManager;
    esDimenStyle::m_pBzManager = nullptr;
    esStyleSheet sheet(nullptr);
    esDimBase a;
    a.CreateBzStyle(1, &sheet);
    ASSERT_NE(a.GetBzStyle(), nullptr);
    esDS_HV defaults;
    // The style made for kind 1 carries that kind in its type byte, so the expected object needs
    // it too before the two can compare equal.
    defaults.m_byType = 1;
    EXPECT_TRUE(a.GetBzStyle()->IsEqual(&defaults));
    esDimenStyle::m_pBzManager = saved;
}

TEST(DimensionBase, AnIndexOutsideTheListGivesTheFirstStyleAndAnEmptyListNone)
{
    DimSheet ds;
    Symbol sym;
    EXPECT_EQ(sym.GetBzStyle(), nullptr) << "no sheet";
    sym.Attach(&ds.sheet());
    // The list holds one style, so index 40 falls back to entry 0. An empty list has no entry 0 to
    // fall back to, hence the null answer below.
    sym.SetStyleIndex(40);
    EXPECT_EQ(sym.GetBzStyle(), ds.style());
    esStyleSheet empty(nullptr);
    sym.Attach(&empty);
    EXPECT_EQ(sym.GetBzStyle(), nullptr);
}

// Only a style edit replaces the index; its undo puts the old index back and sets every label up
// again with the history's sheet.
TEST(DimensionBase, StyleEditsThroughTheBagRecordTheOldIndexAndUndoRestoresIt)
{
    DimSheet ds;
    Symbol sym(2);
    sym.Attach(&ds.sheet());
    History h(&ds.sheet());
    {
        // Loading and saving without an edit finds the equal style in the list, so the index stays
        // 0 and neither a record nor a list entry is added.
        esPropManager bag(&ds.sheet());
        sym.LoadProp(&bag, 0);
        ASSERT_NE(bag.FindGroup(ES_DIM_PROP_GROUP), nullptr);
        sym.SaveProp(&bag, 0);
        EXPECT_EQ(sym.GetDimStyle(), 0);
        EXPECT_EQ(h.Records(), 0) << "nothing of the style changed";
        EXPECT_EQ(ds.sheet().m_dimenSheet.GetCount(), 1);
    }
    esPropManager bag(&ds.sheet());
    sym.LoadProp(&bag, 0);
    // The value 25 put in the bag arrives in the style as a line width of 100.
    bag.FindGroup(ES_DIM_PROP_GROUP)->UpdateItem((WORD)1830, 25, 1);
    sym.SaveProp(&bag, 0);
    // The edited settings become a new entry 1 and entry 0 stays as it was. Other dimensions using
    // entry 0 are untouched, and undo needs only the old index.
    EXPECT_EQ(sym.GetDimStyle(), 1);
    EXPECT_EQ(ds.sheet().m_dimenSheet.GetCount(), 2);
    EXPECT_EQ(sym.GetBzStyle()->m_wLineWidth, 100);
    ASSERT_EQ(h.Records(), 1);
    // Emptying the labels first makes the later check meaningful: a line found after the undo can
    // only come from setting the labels up again.
    for (int i = 0; i < 2; i++) sym.GetLable(i)->RemoveAllItems();
    // Undo hands back a record for the opposite direction, which the caller owns. Running that one
    // returns the index to 1.
    std::unique_ptr<esUnBase> redo(h.undo.GetCurRec()->GetFirst()->Undo(&h.undo));
    EXPECT_EQ(sym.GetDimStyle(), 0);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(sym.GetLable(i)->GetSheet(), &ds.sheet());
        EXPECT_NE(sym.GetLable(i)->GetFirst(), nullptr) << "set up again with a line";
    }
    ASSERT_TRUE(redo);
    std::unique_ptr<esUnBase> again(redo->Undo(&h.undo));
    EXPECT_EQ(sym.GetDimStyle(), 1);
}

// The base appends the WORD index after the segment's own form; the symbol a byte count and
// its labels.
TEST(DimensionBase, StoredFormAppendsTheIndexThenTheLabels)
{
    DimSheet ds;
    esDimBase plain(zPoint(10, 20), 0x8003, 0);
    const std::string seg = dimtest::StoredText(plain, nullptr);
    // The fixture's sheet already lists one style, so this different kind lands at index 1.
    plain.CreateBzStyle(13, &ds.sheet());
    ASSERT_EQ(plain.GetDimStyle(), 1);
    const std::string withIndex = dimtest::StoredText(plain, nullptr);
    // The index takes its two bytes even while unset, so choosing a style changes their value and
    // not the length. They are stored low byte first: 1 reads 01 00, and the unset 0xFFFF begins
    // with FF.
    ASSERT_EQ(withIndex.size(), seg.size());
    EXPECT_EQ((unsigned char)withIndex[withIndex.size() - 2], 1);
    EXPECT_EQ((unsigned char)withIndex[withIndex.size() - 1], 0);
    EXPECT_EQ((unsigned char)seg[seg.size() - 2], 0xFF);

    Symbol none(0);
    Symbol one(1);
    const std::string a = dimtest::StoredText(none, nullptr);
    EXPECT_EQ(a.back(), 0) << "label count";
    const std::string b = dimtest::StoredText(one, nullptr);
    // Both symbols have the same own lines, so their forms agree up to the count byte. With no
    // labels that byte is the last one, which gives its position in the longer form.
    EXPECT_EQ((unsigned char)b[a.size() - 1], 1);
    EXPECT_GT(b.size(), a.size() + 2);
}

TEST(DimensionBase, LabelsRoundTripWithASheetAndAsAnUndoSnapshot)
{
    DimSheet ds;
    Symbol sym(2);
    sym.Attach(&ds.sheet());
    sym.GetLable(0)->Initialize(&ds.sheet());
    sym.GetLable(1)->Initialize(&ds.sheet());
    sym.GetLable(0)->InitText(zwstr(u"R12"), zwstr(), zwstr(), &ds.sheet());
    sym.GetLable(1)->InitText(zwstr(u"5"), zwstr(u"+1"), zwstr(u"-2"), &ds.sheet());
    for (esStyleSheet* sheet : {&ds.sheet(), (esStyleSheet*)nullptr})
    {
        // The second pass reads with a null sheet yet expects the labels and the symbol to hold
        // this one. It comes from the open history, so the history must outlive the read.
        History h(&ds.sheet());
        const std::string bytes = dimtest::StoredText(sym, sheet);
        // Starts without labels, so the two found afterwards come from the stored bytes.
        Symbol back(0);
        dimtest::ReadStored(back, bytes, sheet);
        ASSERT_EQ(back.GetLableCount(), 2);
        EXPECT_EQ(back.IsInited(), 1);
        EXPECT_EQ(back.GetSheet(), &ds.sheet());
        EXPECT_EQ(back.GetDimStyle(), 0);
        for (int i = 0; i < 2; i++)
        {
            EXPECT_EQ(back.GetLable(i)->GetDimension(), &back);
            EXPECT_EQ(back.GetLable(i)->GetSheet(), &ds.sheet());
        }
        EXPECT_TRUE(back.IsEqual(&sym, sheet)) << (sheet ? "with a sheet" : "snapshot");
        EXPECT_EQ(dimtest::StoredText(back, sheet), bytes);
    }
    // A snapshot keeps any index as it is.
    sym.SetStyleIndex(7);
    const std::string snap = dimtest::StoredText(sym, nullptr);
    // Starts with one label and reads two. The expected count of 2, not 3, shows that reading
    // replaces the held labels and does not append to them.
    Symbol back(1);
    dimtest::ReadStored(back, snap, nullptr);
    EXPECT_EQ(back.GetDimStyle(), 7);
    EXPECT_EQ(back.GetLableCount(), 2) << "the labels held before are let go";
}

// Files before 0x0106080C keep a fixed layout word: 8 in the low bits, or 0 for the curly brace.
TEST(DimensionBase, OldFilesGetTheFixedLayoutWordOfTheirLabels)
{
    struct Case
    {
        WORD code;
        DWORD version;
        WORD expected;
    } cases[] = {
        {0x8003, 0x0106080B, 0xA8},
        {0x800B, 0x0106080B, 0xA0},
        {0x8003, 0x0106080C, 0xA3},
    };
    // Only the low four bits are replaced: 0xA3 becomes 0xA8, or 0xA0 for code 0x800B, and the
    // high bits stay. From version 0x0106080C on the word is left alone.
    for (const Case& c : cases)
    {
        DimSheet ds;
        Symbol sym(1);
        sym.SetType(c.code);
        sym.GetLable(0)->SetFlags(0xA3);
        // The version in force on the sheet decides the layout word, so it has to be set before
        // the symbol is stored.
        ds.sheet().BeginSerilize(1, c.version);
        dimtest::StoredText(sym, &ds.sheet());
        ds.sheet().EndSerilize();
        // Reads the label and not the bytes: storing for an old version changes the flags of the
        // live label itself.
        EXPECT_EQ(sym.GetLable(0)->GetFlags(), c.expected) << std::hex << c.code << " " << c.version;
    }
}

TEST(DimensionBase, DamagedLabelsRaiseTheMemoryException)
{
    DimSheet ds;
    Symbol sym(3);
    const std::string bytes = dimtest::StoredText(sym, nullptr);
    // Six cuts, from 1 to 36 bytes short in steps of 7, so the record breaks off at different
    // places within the label data.
    for (size_t cut = bytes.size() - 1; cut > bytes.size() - 40; cut -= 7)
    {
        Symbol back(0);
        bool threw = false;
        try
        {
            dimtest::ReadStored(back, bytes.substr(0, cut), nullptr);
        }
        catch (...)
        {
            // Any exception counts; its type is not checked here.
            threw = true;
        }
        EXPECT_TRUE(threw) << cut;
    }
}

TEST(DimensionBase, CopiesTakeTheLabelsAndTheTranslatedIndex)
{
    DimSheet src, dst;
    // Both sheets list the fixture's style first. The extra one makes the target's list differ
    // from the source's, so the style below is compared by its type and not by its index.
    dst.sheet().m_dimenSheet.GetIndex(new esDS_Txt);
    Symbol sym(2);
    sym.Attach(&src.sheet());
    sym.GetLable(1)->Initialize(&src.sheet());
    sym.GetLable(1)->InitText(zwstr(u"7"), zwstr(), zwstr(), &src.sheet());
    Symbol copy(0);
    esStyleExchanger ex(&src.sheet(), &dst.sheet(), nullptr);
    copy.CopyFrom(&sym, &ex);
    EXPECT_EQ(copy.GetLableCount(), 2);
    EXPECT_EQ(copy.GetSheet(), &dst.sheet());
    EXPECT_EQ(copy.IsInited(), 1);
    EXPECT_EQ(copy.GetBzStyle()->m_byType, src.style()->m_byType);
    // The copied labels must point to the target sheet and to the copy itself. Pointers to the
    // source would dangle once the source symbol or its sheet is gone.
    EXPECT_EQ(copy.GetLable(1)->GetSheet(), &dst.sheet());
    EXPECT_EQ(copy.GetLable(1)->GetDimension(), &copy);
    EXPECT_EQ(copy.GetLable(1)->GetFirst()->length(), 1);
}

TEST(DimensionBase, ACopyOntoItselfKeepsItsLabels)
{
    DimSheet ds;
    Symbol sym(2);
    sym.Attach(&ds.sheet());
    sym.GetLable(1)->Initialize(&ds.sheet());
    sym.GetLable(1)->InitText(zwstr(u"7"), zwstr(), zwstr(), &ds.sheet());
    const std::string before = dimtest::StoredText(sym, nullptr);
    // Copying normally replaces the labels held before. With source and target the same object,
    // letting them go first would destroy what is to be copied, so the stored bytes are compared
    // before and after.
    sym.CopyFrom(&sym, nullptr);
    ASSERT_EQ(sym.GetLableCount(), 2);
    EXPECT_EQ(sym.GetLable(1)->GetDimension(), &sym);
    EXPECT_EQ(sym.GetLable(1)->GetFirst()->length(), 1);
    EXPECT_EQ(dimtest::StoredText(sym, nullptr), before);
}

// A click on a label makes it the active text; one on the own lines clears it.
TEST(DimensionBase, AClickOnALabelMakesItActiveAndOneOnTheLinesClearsIt)
{
    DimSheet ds;
    Symbol sym(2);
    sym.Attach(&ds.sheet());
    for (int i = 0; i < 2; i++)
    {
        FillLabel(sym.GetLable(i), &ds.sheet(), ds.font300, 800, 300, 100);
        int cell = 0;
        sym.GetLable(i)->SetMePoints_ForGongCa(zPoint(0, 0), cell, 0);
        // Puts the labels at x 1000 and 4000, both at y 2000, well away from the symbol's own line
        // at y 0, so a click can only mean one of them.
        sym.GetLable(i)->SetMatrix(1000 + 3000 * i, 2000, nullptr);
    }
    // The labels have moved since the symbol was made, so its layout is worked out again before
    // any hit test.
    sym.RecalcLayout();
    // Clicks and plain tests take the same path and differ only in flag bit 1, so a difference in
    // the active label comes from that bit alone.
    auto click = [&](POINT p, int clicked) {
        esHitTest test;
        test.Initialize(p, 0, 100, 0);
        test.m_dwFlags = clicked ? 1 : 0;
        const int hit = sym.HitTest(&test, 0);
        return std::make_pair(hit, test.GetSelType());
    };
    POINT centre;
    // The label supplies the point to hit, which keeps the test independent of how the layout
    // places the box around its origin.
    ASSERT_TRUE(sym.GetLable(1)->GetCtlPoint(&centre));
    auto r = click(centre, 1);
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.second, ES_HIT_LABLE_TEXT);
    EXPECT_EQ(sym.GetActiveTextObj(), sym.GetLable(1));
    // A test that is not a click leaves the active label.
    sym.GetLable(0)->GetCtlPoint(&centre);
    click(centre, 0);
    EXPECT_EQ(sym.GetActiveTextObj(), sym.GetLable(1));
    // The middle of the own line from (0, 0) to (4000, 0). The hit is reported as the outline, and
    // the active label is dropped.
    r = click(POINT{2000, 0}, 1);
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.second, ES_HIT_OUTLINE);
    EXPECT_EQ(sym.GetActiveTextObj(), nullptr);
    EXPECT_EQ(click(POINT{2000, -5000}, 1).first, 0);
}

TEST(DimensionBase, PointsAreTheOwnOnesThenOneClosedFigurePerPlacedLabel)
{
    DimSheet ds;
    Symbol sym(2);
    sym.Attach(&ds.sheet());
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    // GetPts allocates both arrays and hands them over, so the caller must free them with delete[]
    // after each call, as is done before the second one.
    int n = sym.GetPts(pts, types);
    EXPECT_EQ(n, 2) << "unplaced labels add nothing";
    delete[] pts;
    delete[] types;
    for (int i = 0; i < 2; i++)
    {
        FillLabel(sym.GetLable(i), &ds.sheet(), ds.font300, 800, 300, 100);
        int cell = 0;
        sym.GetLable(i)->SetMePoints_ForGongCa(zPoint(0, 0), cell, 0);
        sym.GetLable(i)->SetMatrix(0, 1000 * (i + 1), nullptr);
    }
    n = sym.GetPts(pts, types);
    // Two own points plus five for each of the two labels: four corners and the first corner again
    // to close the figure.
    ASSERT_EQ(n, 12);
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[1].x, 4000);
    // 0 starts a figure and 1 draws a line to the point, so figures begin at points 0, 2 and 7.
    const BYTE expected[12] = {0, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1};
    for (int i = 0; i < 12; i++) EXPECT_EQ(types[i], expected[i]) << i;
    EXPECT_EQ(pts[2].x, pts[6].x);
    EXPECT_EQ(pts[2].y, pts[6].y);
    // Points 2 and 7 are the first corners of the two labels, which were placed 1000 apart in y.
    EXPECT_EQ(pts[7].y, pts[2].y + 1000);
    delete[] pts;
    delete[] types;
    sym.RecalcLayout();
    const zRect& solid = sym.GetSolidRect(0);
    // The bounds must reach from the own line at y 0 down to the second label placed at y 2000.
    EXPECT_LE(solid.top, 0);
    EXPECT_GE(solid.bottom, 2000);
}

// A sheet whose dimension list is empty draws with the default style instead of a null one.
TEST(DimensionBase, DrawingWithAnEmptyDimensionListUsesTheDefaultStyle)
{
    esStyleSheet empty(nullptr);
    // These vertices are small enough to lie inside the 200 by 100 surface, with the line's middle
    // at pixel (100, 50).
    Symbol sym(1, {{10, 50}, {190, 50}});
    // Index 0 is set but the list has no entries, so GetBzStyle gives null here and drawing has to
    // supply a style itself.
    sym.Attach(&empty);
    testsupport::DibSurface dib{200, 100};
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, &empty);
        sym.Draw(&render, nullptr, nullptr);
        // The renderer lets go of its graphics and leaves scope before the pixel is read, so no
        // drawing is still pending.
        render.ReleaseGraphics();
    }
    EXPECT_NE(dib.Pixel(100, 50), 0xFFFFFFFFu) << "the line is drawn";
}
