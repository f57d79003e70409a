#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/estextitem.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/testing/layout_flow.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/esline_fixture.h"

using linetest::Fill;
using linetest::OpenHistory;
using linetest::PlainLine;
using linetest::TestBox;

namespace
{
struct Place
{
    const esTextLine* line;
    int index;
    int trim;
};

void ExpectAt(const ePos& p, const Place& want, const std::string& what)
{
    EXPECT_EQ(p.Owner(), want.line) << what;
    EXPECT_EQ(p.Pos(), want.index) << what;
    EXPECT_EQ((int)p.GetTrim(), want.trim) << what;
}

// A controller that counts how often a caret told it that it moved.
class CountingUI : public esTextUI
{
public:
    void SetModifiedFlags(int) override { told++; }
    int told = 0;
};

// Two paragraphs laid out by hand in one column at the page's top-left, characters 1000 wide:
// "abc", a tab, "efgh" in rows [0, 4) and [4, 8) at heights 0 and 1000, "xyz" in one row at 2000.
struct Rows
{
    Rows()
    {
        Lay(a, u"abc\tefgh", {{0, 4}, {4, 8}}, 0);
        Lay(b, u"xyz", {{0, 3}}, 2000);
        box.Append(&a);
        box.Append(&b);
    }
    ~Rows() { box.DetachLines(&a, &b); }
    void Lay(esPara& p, const std::u16string& text, std::initializer_list<std::pair<int, int>> spans, int top)
    {
        Fill(p, text);
        tag_ZABC* rec = p.MakeChrPositions();
        for (int i = 0; i <= p.length(); i++)
        {
            rec[i].x = i * 1000;
            rec[i].w = i < p.length() ? 1000 : 0;
        }
        for (auto [first, end] : spans)
        {
            esParaRow* row = new esParaRow(&p, first, end - 1, (end - first) * 1000, 800, 200, 800, 200);
            row->SetPosition(top, top + 800, top + 1000);
            p.AppendRow(row);
            column.AppendRow(row, 1);
            top += 1000;
        }
        p.EraseModifyFlags(0);
    }
    // Outlives the rows it lists.
    esMainColumn column{&kPage, 0, 0, 0};
    TestBox box{ES_BOX_CELL};
    esPara a, b;
    static constexpr RECT kPage{0, 0, 10000, 10000};
};
} // namespace

// A default caret is not placed yet; a caret made at a position sits at 0, 0; both are 1 x 16.
TEST(Caret, ConstructionPlacesAndSizes)
{
    esCaret fresh;
    EXPECT_EQ(fresh.GetX(), 134217727);
    EXPECT_EQ(fresh.GetY(), 0);
    EXPECT_EQ(fresh.GetCaretSize().cx, 1);
    EXPECT_EQ(fresh.GetCaretSize().cy, 16);
    EXPECT_EQ(fresh.GetTUI(), nullptr);

    PlainLine line;
    Fill(line, u"abcde");
    esCaret at(&line, 9, ES_TRIM_NORMAL);
    ExpectAt(at, {&line, 5, 2}, "normalised");
    EXPECT_EQ(at.GetX(), 0);

    CountingUI ui;
    at.SetTUI(&ui);
    at.SetXY(30, 40);
    esCaret copy(at);
    EXPECT_EQ(copy.GetTUI(), nullptr) << "the controller is not copied";
    EXPECT_EQ(copy.GetX(), 30);
    EXPECT_TRUE(copy == at);
}

// Equality is the position only: x, y and size do not count; the trim does.
TEST(Caret, EqualityComparesThePositionOnly)
{
    esPara para;
    Fill(para, u"abcde");
    esCaret a(&para, 2, ES_TRIM_NORMAL), b(&para, 2, ES_TRIM_NORMAL);
    a.SetXY(10, 10);
    b.SetXY(900, 0);
    b.SetCaretSize(5, 5);
    EXPECT_TRUE(a == b);
    b.Preset(&para, 2, ES_TRIM_ROWEND);
    EXPECT_TRUE(a != b);
}

// ResetEx by index, on a paragraph and on an equation line of length 5, and without a line.
TEST(Caret, ResetExPlacesByLineKind)
{
    esPara para;
    PlainLine line;
    Fill(para, u"abcde");
    Fill(line, u"abcde");
    struct Case
    {
        esTextLine* line;
        int index;
        Place want;
    };
    const Case cases[] = {
        {&para, 99, {&para, 5, 4}}, {&para, -1, {&para, 0, 0}}, {&para, 3, {&para, 3, 2}},
        {&line, 99, {&line, 5, 2}}, {&line, -1, {&line, 0, 2}}, {nullptr, 4, {nullptr, 0, 2}},
    };
    for (const Case& c : cases)
    {
        esCaret caret(&para, 1, ES_TRIM_NORMAL);
        EXPECT_EQ(caret.ResetEx(c.line, c.index), 1) << c.index;
        ExpectAt(caret, c.want, "ResetEx " + std::to_string(c.index));
        EXPECT_EQ(caret.ResetEx(c.line, c.index), 0) << "unchanged the second time";
    }
}

// Assignment, ResetEx(pos) and OffsetPos tell the controller when they move the caret (ResetEx
// still answers 0); Preset and the edit reactions never do.
TEST(Caret, OnlyAssignmentResetExAndOffsetTellTheController)
{
    esPara para;
    Fill(para, u"abcde");
    CountingUI ui;
    esCaret caret(&para, 1, ES_TRIM_NORMAL);
    caret.SetTUI(&ui);

    EXPECT_EQ(caret.ResetEx(ePos(&para, 3, ES_TRIM_NORMAL)), 0);
    ExpectAt(caret, {&para, 3, 2}, "moved");
    EXPECT_EQ(ui.told, 1);
    caret.ResetEx(ePos(&para, 3, ES_TRIM_NORMAL));
    EXPECT_EQ(ui.told, 1) << "no move, no word";

    esCaret other(&para, 4, ES_TRIM_NORMAL);
    other.SetXY(7, 8);
    caret = other;
    EXPECT_EQ(ui.told, 2);
    EXPECT_EQ(caret.GetX(), 7);
    EXPECT_EQ(caret.GetTUI(), &ui) << "the controller stays";

    EXPECT_EQ(caret.OffsetPos(-2), 1);
    EXPECT_EQ(ui.told, 3);
    EXPECT_EQ(caret.OffsetPos(0), 0);

    caret.Preset(&para, 0, ES_TRIM_NORMAL);
    caret.OnInsert(&para, 0, 2);
    caret.ResetEx(&para, 4);
    EXPECT_EQ(ui.told, 3);
}

// Preset keeps what it is given (a negative index is the length); NormalPos folds positions
// beyond the text back to its end.
TEST(Caret, PresetStoresRawAndNormalPosFoldsTheEnd)
{
    esPara para;
    Fill(para, u"abcde");
    esCaret caret;
    caret.Preset(&para, -1, ES_TRIM_BEFORE);
    EXPECT_EQ(caret.GetValue(), 10);
    EXPECT_EQ(caret.GetTrim(), ES_TRIM_BEFORE);
    caret.Preset(&para, 5, ES_TRIM_AFTER);
    caret.NormalPos();
    ExpectAt(caret, {&para, 5, 2}, "end with trim 4");
    caret.Preset(&para, 3, ES_TRIM_AFTER);
    caret.NormalPos();
    ExpectAt(caret, {&para, 3, 4}, "interior stays");
    caret.Preset(nullptr, 3, ES_TRIM_AFTER);
    ExpectAt(caret, {nullptr, 0, 2}, "no line");
}

// Insertions move a caret at or behind the insertion point; deletions of [2, 5) pull the carets
// behind it back and those inside it to its start.
TEST(Caret, InsertionsAndDeletionsMoveTheCaretsAroundThem)
{
    PlainLine line, other;
    Fill(line, u"abcdefghij");
    struct Case
    {
        int at, expected;
    };
    for (const Case& c : {Case{5, 8}, Case{4, 4}, Case{9, 12}})
    {
        esCaret caret(&line, c.at, ES_TRIM_NORMAL);
        EXPECT_EQ(caret.OnInsert(&line, 5, 3), 1);
        EXPECT_EQ(caret.GetValue(), 2 * c.expected + 2) << c.at;
    }
    for (const Case& c : {Case{7, 4}, Case{3, 2}, Case{2, 2}, Case{5, 2}, Case{0, 0}})
    {
        esCaret caret(&line, c.at, ES_TRIM_NORMAL);
        EXPECT_EQ(caret.OnDelContent(&line, 2, 3), 1);
        EXPECT_EQ(caret.Pos(), c.expected) << c.at;
        esCaret byRange(&line, c.at, ES_TRIM_NORMAL);
        EXPECT_EQ(byRange.OnDelContent(eRange(&line, 2, 5)), 1);
        EXPECT_EQ(byRange.Pos(), c.expected) << "by range " << c.at;
    }
    esCaret elsewhere(&other, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(elsewhere.OnInsert(&line, 0, 3), 0);
    EXPECT_EQ(elsewhere.OnDelContent(&line, 0, 3), 0);
    EXPECT_EQ(elsewhere.OnDelContent(nullptr, 0, 3), 0);
}

// A caret inside a formula follows the formula: deleting a range that holds it puts the caret
// at the range's start on the outer line; deleting the formula object puts it at its place.
TEST(Caret, ACaretInAFormulaGoesWithTheFormula)
{
    edittest::FormulaInPara<> f(u"abcd", 2);
    esCaret caret(f.inner(), 2, ES_TRIM_NORMAL);
    EXPECT_EQ(caret.OnDelContent(&f.para, 0, 1), 1);
    ExpectAt(caret, {f.inner(), 2, 2}, "the formula survives");
    EXPECT_EQ(caret.OnDelContent(&f.para, 1, 2), 1);
    ExpectAt(caret, {&f.para, 1, 2}, "range start");

    esCaret inside(f.inner(), 1, ES_TRIM_NORMAL);
    EXPECT_EQ(inside.OnDelObject(f.item), 1);
    ExpectAt(inside, {&f.para, 2, 2}, "object's place");
    EXPECT_EQ(inside.OnDelObject(f.item), 0) << "now outside the object";
}

// A removed line sends the caret to the next line's start, else the previous line's end, else
// nowhere.
TEST(Caret, DeletedLinesSendTheCaretToANeighbour)
{
    TestBox box;
    linetest::Build(box, {u"abc", u"de", u"fghi"});
    esTextLine* first = box.GetFirst();
    esTextLine* middle = first->m_pNext;
    esTextLine* last = box.GetLast();
    esCaret caret(middle, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(caret.OnDelLine(first), 0);
    EXPECT_EQ(caret.OnDelLine(middle), 1);
    ExpectAt(caret, {last, 0, 0}, "next line");
    EXPECT_EQ(caret.OnDelLine(last), 1);
    ExpectAt(caret, {middle, 2, 4}, "previous line's end");

    PlainLine only;
    Fill(only, u"ab");
    esCaret alone(&only, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(alone.OnDelLine(&only), 1);
    ExpectAt(alone, {nullptr, 0, 2}, "no line");
}

// After a split at 6, a caret at 10 goes to index 4 of the new line; one at 3 stays.
TEST(Caret, SplitLinesCarryTheCaretsBehindTheCut)
{
    TestBox box;
    linetest::Build(box, {u"abcdefghijkl"});
    esTextLine* line = box.GetFirst();
    esCaret behind(line, 10, ES_TRIM_NORMAL), before(line, 3, ES_TRIM_NORMAL);
    EXPECT_EQ(before.OnBreaked(line), 1) << "no next line yet";
    ASSERT_NE(line->BreakAt(6, 0, nullptr), nullptr);
    EXPECT_EQ(behind.OnBreaked(line), 1);
    ExpectAt(behind, {line->m_pNext, 4, 2}, "behind the cut");
    EXPECT_EQ(before.OnBreaked(line), 1);
    ExpectAt(before, {line, 3, 2}, "before the cut");
    EXPECT_EQ(behind.OnBreaked(line), 0) << "the caret is no longer on the line";
}

// Queries up the tree: the outermost line below an object, the paragraph, line numbers.
TEST(Caret, SubLinesParagraphsAndLineNumbers)
{
    edittest::FormulaInPara<> f(u"abcd", 2);
    esCaret caret(f.inner(), 1, ES_TRIM_NORMAL);
    EXPECT_EQ(caret.GetSubLine(&f.box), &f.para);
    EXPECT_EQ(caret.GetSubLine(f.item), f.inner());
    EXPECT_EQ(caret.GetSubLine(f.inner()), nullptr);
    PlainLine stranger;
    EXPECT_EQ(caret.GetSubLine(&stranger), nullptr);
    EXPECT_EQ(caret.InParaLine(), nullptr);
    f.inner()->m_nOrder = 6;
    EXPECT_EQ(caret.GetLineNumber(), 6u);

    Rows r;
    esCaret inRow(&r.a, 5, ES_TRIM_NORMAL);
    EXPECT_EQ(inRow.InParaLine(), &r.a);
    static_cast<esParaRow*>(r.a.GetLastRow())->SetLineNumber(7);
    EXPECT_EQ(inRow.GetLineNumber(), 7u);
    EXPECT_EQ(esCaret().GetLineNumber(), 0u);

    // The page's body table is the nearest table above the line; a text outside tables has none.
    esTopTable table;
    f.box.SetParent(&table);
    EXPECT_EQ(caret.GetTopTable(), &table);
    f.box.SetParent(nullptr);
    EXPECT_EQ(caret.GetTopTable(), nullptr);
}

// The caret's outline: thin at its own height, thick 100 more above and below.
TEST(Caret, SizeGivesTheFourCornersThinOrThick)
{
    PlainLine line;
    Fill(line, u"ab");
    esCaret caret(&line, 1, ES_TRIM_NORMAL);
    caret.SetXY(10, 20);
    POINT p[4];
    EXPECT_EQ(caret.GetSize(nullptr, zPoint(100, 200), p, 1), 2);
    EXPECT_EQ(p[0].x, 110);
    EXPECT_EQ(p[1].y, 220);
    EXPECT_EQ(p[2].y, 236);
    EXPECT_EQ(p[3].x, 110);
    EXPECT_EQ(caret.GetSize(nullptr, zPoint(100, 200), p, 0), 1);
    EXPECT_EQ(p[0].y, 120);
    EXPECT_EQ(p[3].y, 336);
    EXPECT_EQ(esCaret().GetSize(nullptr, zPoint(0, 0), p, 1), 0);
}

// The arrow keys over rows laid out by hand. Left and right are the line's own step (left lands
// between characters, right at a paragraph's end goes on to the next one); up and down
// aim for x on the neighbouring row: a wrapped row's end is its end (trim 1), a paragraph's last
// place its end with trim 4; with no row there nothing moves.
TEST(Caret, ArrowKeysMoveThroughRowsAndText)
{
    Rows r;
    struct Case
    {
        const char* what;
        Place from;
        UINT key;
        int x;
        int result;
        Place to;
    };
    const Case cases[] = {
        {"down keeps the column", {&r.a, 1, 2}, 40, 1000, 1, {&r.a, 5, 2}},
        {"down into the next paragraph", {&r.a, 5, 2}, 40, 1000, 1, {&r.b, 1, 2}},
        {"down onto the last place", {&r.a, 5, 2}, 40, 2600, 1, {&r.b, 3, 4}},
        {"down from the last row", {&r.b, 1, 2}, 40, 1000, 0, {&r.b, 1, 2}},
        {"up into the previous paragraph", {&r.b, 1, 2}, 38, 1000, 1, {&r.a, 5, 2}},
        {"up onto a wrapped row's end", {&r.a, 6, 2}, 38, 4000, 1, {&r.a, 4, 1}},
        {"up from the first row", {&r.a, 2, 2}, 38, 1000, 0, {&r.a, 2, 2}},
        {"left", {&r.a, 2, 2}, 37, 0, 1, {&r.a, 1, 3}},
        {"right", {&r.a, 2, 2}, 39, 0, 1, {&r.a, 3, 2}},
        {"right at the end", {&r.a, 8, 2}, 39, 0, 1, {&r.b, 0, 0}},
        {"right into the next paragraph", {&r.a, 8, 4}, 39, 0, 1, {&r.b, 0, 0}},
        {"left at the very start", {&r.a, 0, 2}, 37, 0, 0, {&r.a, 0, 2}},
    };
    for (const Case& c : cases)
    {
        esCaret caret;
        caret.Preset(const_cast<esTextLine*>(c.from.line), c.from.index, (eTrim)c.from.trim);
        EXPECT_EQ(caret.CaretMove(c.key, c.x), c.result) << c.what;
        ExpectAt(caret, c.to, c.what);
    }
    // Rows of a paragraph whose layout is stale are not used.
    r.b.SetModifiedFlags(0);
    esCaret caret(&r.a, 5, ES_TRIM_NORMAL);
    EXPECT_EQ(caret.CaretMove(40, 1000), 0);
    esCaret none;
    EXPECT_EQ(none.CaretMove(40, 0), 0);
    PlainLine typeless;
    typeless.SetType(0);
    esCaret onTypeless(&typeless, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(onTypeless.CaretMove(39, 0), 0);
}

// Placement from the row: the character's left edge and the row's height, width always 100; a
// stale layout (the line's or the controller owner's) answers 0 and leaves x and y.
TEST(Caret, UpdateXYPlacesOnTheRowAndRefusesStaleLayouts)
{
    Rows r;
    esCaret caret(&r.a, 5, ES_TRIM_NORMAL);
    caret.SetXY(-1, -1);
    r.a.SetModifiedFlags(0);
    EXPECT_EQ(caret.UpdateXY(0), 0);
    EXPECT_EQ(caret.GetX(), -1);
    EXPECT_EQ(caret.GetY(), -1);

    r.a.EraseModifyFlags(0);
    EXPECT_EQ(caret.UpdateXY(1), 1);
    EXPECT_EQ(caret.GetX(), 1000);
    EXPECT_EQ(caret.GetY(), 1000);
    EXPECT_EQ(caret.GetCaretSize().cx, 100);
    EXPECT_EQ(caret.GetCaretSize().cy, 1000);

    // The owner outlives the controller that links to it.
    PlainLine owner;
    CountingUI ui;
    ui.SetOwner(&owner);
    caret.SetTUI(&ui);
    caret.SetXY(-1, -1);
    EXPECT_EQ(caret.UpdateXY(0), 0) << "the owner's layout is stale";
    owner.EraseModifyFlags(0);
    EXPECT_EQ(caret.UpdateXY(0), 1);

    // With the erase argument the controller's own mark is cleared.
    esTextUI plain;
    plain.SetModifiedFlags(0);
    caret.SetTUI(&plain);
    EXPECT_EQ(caret.UpdateXY(0), 1);
    EXPECT_EQ(plain.IsModified(), 1);
    EXPECT_EQ(caret.UpdateXY(1), 1);
    EXPECT_EQ(plain.IsModified(), 0);

    // An equation line places the caret from its own records.
    eqtest::MeasuredLine eq(u"abc", 200, 150, 50);
    eq.m_nX = 30;
    eq.m_nY = 40;
    esCaret onEq(&eq, 2, ES_TRIM_NORMAL);
    EXPECT_EQ(onEq.UpdateXY(0), 1);
    EXPECT_EQ(onEq.GetX(), 430);
    EXPECT_EQ(onEq.GetY(), 40);
    EXPECT_EQ(onEq.GetCaretSize().cy, 200);
    EXPECT_EQ(onEq.GetCaretSize().cx, 100);
}

// Before typing the caret leaves a zero-width tab at a row's end; a canvas anchors in the middle
// of the caret's row, or of the row before it when asked.
TEST(Caret, InsertPlacesAndCanvasAnchorsFollowTheRows)
{
    Rows r;
    r.a.GetChrPositions()[3].w = 0;
    esCaret caret;
    caret.Preset(&r.a, 4, ES_TRIM_ROWEND);
    caret.AdjustForInsertPos();
    ExpectAt(caret, {&r.a, 3, 2}, "off the zero-width tab");

    esCaret anchor(&r.a, 6, ES_TRIM_NORMAL);
    EXPECT_EQ(anchor.MakeCanvasAnchorPos(0), r.a.GetLastRow());
    ExpectAt(anchor, {&r.a, 6, 2}, "middle of the second row");
    EXPECT_EQ(anchor.MakeCanvasAnchorPos(1), r.a.GetFirstRow());
    ExpectAt(anchor, {&r.a, 0, 2}, "the first row starts at 0");
}

// The undo record round-trips through the history; a damaged index is bounded by the line.
TEST(Caret, SerializeRoundTripsAndBoundsDamagedIndexes)
{
    OpenHistory open;
    esPara para;
    Fill(para, u"abcde");
    para.GetID(0);
    esCaret caret(&para, 5, ES_TRIM_AFTER);
    zMemory block;
    {
        zArchive ar(&block, 0);
        caret.Serialize(ar, &open.undo);
        ar.WriteInt32(para.GetID(1));
        ar.WriteInt32(2 * 900 + 2);
        ar.WriteByte(2);
        ar.Close();
    }
    zArchive in(&block, 1);
    esCaret back, damaged;
    back.Serialize(in, &open.undo);
    EXPECT_TRUE(back == caret);
    damaged.Serialize(in, &open.undo);
    EXPECT_EQ(damaged.Owner(), &para);
    EXPECT_EQ(damaged.Pos(), 5);
    EXPECT_LE(damaged.GetValue(), 2 * 5 + 4);
}

namespace
{
class Clickable : public esCharEx
{
public:
    int IsClickable(esStyleSheet*) const override { return 1; }
};
} // namespace

// Hit tests find the clickable objects of the caret's row by their character rectangles; plain
// objects, letters and other rows do not answer.
TEST(Caret, HitTestsFindClickableObjectsOnTheRow)
{
    esPara para;
    Fill(para, u"abcd");
    Clickable* click = new Clickable();
    para.AddChrObj(click, 1, nullptr);
    para.AddChrObj(new esCharEx(), 3, nullptr);
    tag_ZABC* rec = para.MakeChrPositions();
    for (int i = 0; i <= para.length(); i++)
    {
        rec[i].x = i * 1000;
        rec[i].w = i < para.length() ? 1000 : 0;
    }
    esParaRow* first = new esParaRow(&para, 0, 2, 3000, 800, 200, 800, 200);
    first->SetPosition(0, 800, 1000);
    para.AppendRow(first);
    esParaRow* second = new esParaRow(&para, 3, 5, 3000, 800, 200, 800, 200);
    second->SetPosition(1000, 1800, 2000);
    para.AppendRow(second);
    para.EraseModifyFlags(0);

    esCaret caret(&para, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(caret.HitestTextObj(zPoint(1500, 500), nullptr), click);
    EXPECT_EQ(caret.HitestTextObj(zPoint(500, 500), nullptr), nullptr) << "a letter";
    EXPECT_EQ(caret.HitestTextObj(zPoint(1500, 1500), nullptr), nullptr) << "below the row";
    esCaret onSecond(&para, 4, ES_TRIM_NORMAL);
    EXPECT_EQ(onSecond.HitestTextObj(zPoint(0, 1500), nullptr), nullptr) << "a plain object";
    EXPECT_EQ(onSecond.HitestTextObj(zPoint(1500, 500), nullptr), nullptr) << "another row's object";
    para.SetModifiedFlags(0);
    EXPECT_EQ(caret.HitestTextObj(zPoint(1500, 500), nullptr), nullptr) << "stale layout";
}

// Over text laid out by the driver into two columns of a page: the arrow keys walk the rows of a
// column in the remembered x, left and right cross into the next column, and UpdateXY gives page
// coordinates (the second column lies at x 11000) with the caret's main column.
TEST(Caret, ArrowKeysAndPlacesFollowTextLaidOutInColumns)
{
    // Two rows of four words to each paragraph, rows 1500 high: three rows fill a column.
    layouttest::FlowFixture f({layouttest::Words(8), layouttest::Words(8), layouttest::Words(8)});
    f.Layout(10000, 5000, 2);
    f.Run();
    esPara* p0 = f.paras[0];
    esPara* p1 = f.paras[1];
    esPara* p2 = f.paras[2];
    esColumn* left = f.flow->GetFirstItem()->GetColumn();
    esColumn* right = f.flow->GetFirstItem()->m_pNext->GetColumn();
    ASSERT_EQ(p1->GetFirstRow()->m_pColumn, left);
    ASSERT_EQ(p1->GetFirstRow()->m_pNextRow->m_pColumn, right) << "the second paragraph runs on in the next column";

    struct Case
    {
        const char* what;
        UINT key;
        int result;
        const esPara* para;
        int index;
        int x;
        int y;
        const esColumn* column;
    };
    const Case cases[] = {
        {"down keeps the x", 40, 1, p0, 21, 500, 1500, left},
        {"down into the next paragraph", 40, 1, p1, 1, 500, 3000, left},
        {"nothing below the column's last row", 40, 0, p1, 1, 500, 3000, left},
        {"left", 37, 1, p1, 0, 0, 3000, left},
        {"up", 38, 1, p0, 20, 0, 1500, left},
    };
    esCaret caret(p0, 1, ES_TRIM_NORMAL);
    ASSERT_EQ(caret.UpdateXY(0), 1);
    EXPECT_EQ(caret.GetX(), 500);
    EXPECT_EQ(caret.GetY(), 0);
    EXPECT_EQ(caret.GetCaretSize().cy, 1500);
    for (const Case& c : cases)
    {
        EXPECT_EQ(caret.CaretMove(c.key, caret.GetX()), c.result) << c.what;
        ASSERT_EQ(caret.Owner(), c.para) << c.what;
        EXPECT_EQ(caret.Pos(), c.index) << c.what;
        EXPECT_EQ(caret.UpdateXY(0), 1) << c.what;
        EXPECT_EQ(caret.GetX(), c.x) << c.what;
        EXPECT_EQ(caret.GetY(), c.y) << c.what;
        EXPECT_EQ(caret.GetMainColumn(), c.column) << c.what;
    }

    // Right along the first row of the second paragraph runs into its row in the next column.
    esCaret moving(p1, 19, ES_TRIM_NORMAL);
    EXPECT_EQ(moving.CaretMove(39, 0), 1);
    EXPECT_EQ(moving.CaretMove(39, 0), 1);
    ASSERT_EQ(moving.UpdateXY(0), 1);
    EXPECT_EQ(moving.GetMainColumn(), right);
    EXPECT_GE(moving.GetX(), 11000);
    EXPECT_EQ(moving.GetY(), 0);
    const int x = moving.GetX();
    EXPECT_EQ(moving.CaretMove(40, x), 1) << "down within the second column";
    EXPECT_EQ(moving.Owner(), p2);
    EXPECT_EQ(moving.CaretMove(38, x), 1);
    EXPECT_EQ(moving.Owner(), p1);
    EXPECT_EQ(moving.CaretMove(38, x), 0) << "nothing above the second column's first row";

    // Text running on in a hidden column: the caret stands at the end of the column before it.
    right->RemoveFlags(esColumn::COL_VISIBLE);
    static_cast<esMainColumn*>(right)->m_pPrev = left;
    ASSERT_EQ(moving.UpdateXY(0), 1);
    EXPECT_EQ(moving.GetX(), left->m_rcColumn.right);
    EXPECT_EQ(moving.GetY(), left->m_rcColumn.bottom);
    EXPECT_EQ(moving.GetCaretSize().cy, 400);
    EXPECT_EQ(moving.GetCaretSize().cx, 100);
}

// The rectangle of the equation line holding the caret goes to the update record on the page of
// the caret's main column (the base page without one); other lines add nothing.
TEST(Caret, EquationBoxRectangleJoinsTheUpdateRecord)
{
    eqtest::MeasuredLine eq(u"abc", 200, 150, 50);
    eq.m_nX = 300;
    eq.m_nY = 40;
    esCaret onEq(&eq, 1, ES_TRIM_NORMAL);
    esUpdateRect rect(3, 0);
    rect.SetPageOffset(7);
    EXPECT_EQ(onEq.GetEquBoxRect(&rect), 1);
    ASSERT_NE(rect.GetBounding(), nullptr);
    const RECT* r = rect.GetBounding();
    EXPECT_EQ(r->left, 300);
    EXPECT_EQ(r->top, 40);
    EXPECT_EQ(r->right, 900);
    EXPECT_EQ(r->bottom, 240);

    Rows rows;
    esCaret onPara(&rows.a, 1, ES_TRIM_NORMAL);
    esUpdateRect other(3, 0);
    EXPECT_EQ(onPara.GetEquBoxRect(&other), 0);
    EXPECT_EQ(other.GetBounding(), nullptr);
    esCaret none;
    EXPECT_EQ(none.GetEquBoxRect(&other), 0);
}

// An inline table dropped on the caret's row: above the row's middle it anchors in the row
// before (or at the previous paragraph's end), below it by the row's breaks and the point; a
// wrapping table anchors as a canvas.
TEST(Caret, TableAnchorsFollowTheDropPoint)
{
    Rows r;
    esDataTable inline_;
    esDataTable wrapping;
    wrapping.m_dwFlags = 0x4000;
    struct Case
    {
        const char* what;
        esDataTable* table;
        Place from;
        int y;
        Place to;
        int rowFirst;
    };
    const Case cases[] = {
        {"upper half: the row before", &inline_, {&r.a, 5, 2}, 1200, {&r.a, 3, 2}, 0},
        {"upper half of a first row: the previous paragraph's end", &inline_, {&r.b, 1, 2}, 2100, {&r.a, 8, 2}, 4},
        {"upper half with nothing before: the row's start", &inline_, {&r.a, 1, 2}, 100, {&r.a, 0, 2}, 0},
        {"below the row: its middle", &inline_, {&r.a, 1, 2}, 1200, {&r.a, 3, 2}, 0},
        {"lower half: the row's start", &inline_, {&r.a, 5, 2}, 1800, {&r.a, 4, 2}, 4},
        {"wrapping: as a canvas, at the start of the row before", &wrapping, {&r.a, 5, 2}, 1800, {&r.a, 0, 2}, 0},
    };
    for (const Case& c : cases)
    {
        esCaret caret;
        caret.Preset(const_cast<esTextLine*>(c.from.line), c.from.index, (eTrim)c.from.trim);
        esParaRow* row = caret.MakeTableAnchorPos(c.table, POINT{0, c.y});
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->m_nFirst, c.rowFirst) << c.what;
        ExpectAt(caret, c.to, c.what);
    }
    // A row that ends its paragraph anchors at its end.
    esParaRow* last = static_cast<esParaRow*>(r.a.GetFirstRow()->m_pNextRow);
    last->m_dwFlags |= esParaRow::ROW_PARA_END;
    esCaret caret(&r.a, 5, ES_TRIM_NORMAL);
    EXPECT_EQ(caret.MakeTableAnchorPos(&inline_, POINT{0, 1800}), last);
    ExpectAt(caret, {&r.a, 8, 2}, "paragraph end");
    // Without a row nothing is anchored.
    r.a.SetModifiedFlags(0);
    EXPECT_EQ(caret.MakeTableAnchorPos(&inline_, POINT{0, 1800}), nullptr);
}

// With a controller, placing the caret prepares the column it stands in for showing (once),
// with the document's sheet; a free caret leaves the column as it is.
TEST(Caret, PlacingWithAControllerPreparesTheColumn)
{
    layouttest::FlowFixture f({layouttest::Words(8)});
    f.Layout(10000, 5000);
    f.Run();
    esColumn* column = f.paras[0]->GetFirstRow()->m_pColumn;
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->IsPrepared(), 0);
    zArray<esObject*> table(64);
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(&f.sheet.sheet, &table, nullptr);
    undo.Open();

    esCaret caret(f.paras[0], 1, ES_TRIM_NORMAL);
    EXPECT_EQ(caret.UpdateXY(0), 1);
    EXPECT_EQ(column->IsPrepared(), 0) << "a free caret";
    esTextUI ui;
    caret.SetTUI(&ui);
    EXPECT_EQ(caret.UpdateXY(0), 1);
    EXPECT_EQ(column->IsPrepared(), 1);
    EXPECT_EQ(caret.GetX(), 500);
    undo.Close();
}
