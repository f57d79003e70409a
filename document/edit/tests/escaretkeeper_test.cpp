#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/text/escaret.h"
#include "document/text/escaretkeeper.h"
#include "document/tables/essite.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/formula/estemplates.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

using linetest::Fill;
using linetest::OpenHistory;
using linetest::PlainLine;
using linetest::TestBox;

namespace
{
struct Step
{
    const esTextLine* line;
    int index;
};

std::vector<Step> Chain(const esCaretKeeper& keeper)
{
    std::vector<Step> steps;
    for (const CARET_POS* p = keeper.GetHead(); p; p = p->next) steps.push_back({p->line, p->index});
    return steps;
}

void ExpectChain(const esCaretKeeper& keeper, const std::vector<Step>& want, const char* what)
{
    const std::vector<Step> got = Chain(keeper);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); i++)
    {
        EXPECT_EQ(got[i].line, want[i].line) << what << " step " << i;
        EXPECT_EQ(got[i].index, want[i].index) << what << " step " << i;
    }
}

// A paragraph "abcdefgh" with a fraction at index 3 whose numerator line is "xyz"; the
// paragraph sits in a box after a first paragraph "12".
struct Fraction : edittest::FormulaInPara<esTmplFrac>
{
    Fraction() : FormulaInPara(u"abcdefgh", 3) {}
    esTextLine* numerator() { return inner(); }
};

// A table anchored at index 2 of an outer paragraph; its cell holds two paragraphs.
struct TableCell
{
    TableCell()
    {
        Fill(outer, u"abcd");
        anchor = new esTableAnchor();
        outer.AddChrObj(anchor, 2, nullptr);
        outerBox.Append(&outer);
        table.SetParent(anchor);
        cell.SetParent(&table);
        Fill(cellPara, u"cell");
        Fill(cellNext, u"next");
        cell.Append(&cellPara);
        cell.Append(&cellNext);
    }
    ~TableCell()
    {
        cell.DetachLines(&cellPara, &cellNext);
        outerBox.DetachLines(&outer, &outer);
    }
    TestBox outerBox{ES_BOX_CELL};
    esPara outer;
    esTableAnchor* anchor;
    // Stands for the table in text: its parent is the anchor, the cell's parent the table.
    esTable table;
    TestBox cell{ES_BOX_CELL};
    esPara cellPara, cellNext;
};
} // namespace

// The chain runs from the outermost line down to the caret's: through a formula's object, and
// from a table cell on through the paragraph that anchors the table.
TEST(CaretKeeper, TheChainStepsThroughFormulasAndTables)
{
    Fraction f;
    esCaret inFraction(f.numerator(), 2, ES_TRIM_NORMAL);
    ExpectChain(esCaretKeeper(inFraction), {{&f.para, 3}, {f.numerator(), 2}}, "fraction");

    TableCell t;
    esCaret inCell(&t.cellPara, 1, ES_TRIM_NORMAL);
    ExpectChain(esCaretKeeper(inCell), {{&t.outer, 2}, {&t.cellPara, 1}}, "table cell");

    esCaret atBullet(&f.para, 0, ES_TRIM_BEFORE);
    f.para.SetCompos(1u << 24);
    atBullet.Preset(&f.para, 0, ES_TRIM_BEFORE);
    ExpectChain(esCaretKeeper(atBullet), {{&f.para, -1}}, "before the bullet");
    ExpectChain(esCaretKeeper(esCaret()), {}, "no line");
}

// Removals of lines and characters, each on a fresh keeper of a caret in the fraction: where
// the chain is cut and where GetCaret puts the caret.
TEST(CaretKeeper, RemovalsCutTheChainAndGetCaretTakesItsEnd)
{
    struct Case
    {
        const char* what;
        int caretIndex;
        // 0 the numerator line, 1 the paragraph, 2 the first paragraph, 3 a stranger.
        int line;
        int start, end; // -1: the whole line
        std::vector<std::pair<int, int>> chain; // (line as above, index)
        std::pair<int, int> caret;              // (line, index); trim 2 unless said
    };
    const Case cases[] = {
        {"the only line of the fraction: the outer step", 2, 0, -1, -1, {{1, 3}}, {1, 3}},
        {"the paragraph, after a first one: its end", 2, 1, -1, -1, {{2, 2}}, {2, 2}},
        {"a stranger changes nothing", 2, 3, -1, -1, {{1, 3}, {0, 2}}, {0, 2}},
        {"characters over the fraction: range start, deeper steps gone", 2, 1, 2, 5, {{1, 2}}, {1, 2}},
        {"characters behind the fraction stay", 2, 1, 4, 6, {{1, 3}, {0, 2}}, {0, 2}},
        {"characters before it pull it back", 2, 1, 0, 2, {{1, 1}, {0, 2}}, {0, 2}},
        {"characters starting at the fraction remove it too", 2, 1, 3, 4, {{1, 3}}, {1, 3}},
        {"characters in the numerator before the caret", 2, 0, 0, 1, {{1, 3}, {0, 1}}, {0, 1}},
        {"an empty range changes nothing", 2, 1, 3, 3, {{1, 3}, {0, 2}}, {0, 2}},
    };
    for (const Case& c : cases)
    {
        Fraction f;
        PlainLine stranger;
        esTextLine* lines[] = {f.numerator(), &f.para, &f.first, &stranger};
        esCaretKeeper keeper(esCaret(f.numerator(), c.caretIndex, ES_TRIM_NORMAL));
        if (c.start < 0) keeper.OnDelete(lines[c.line]);
        else keeper.OnDelete(lines[c.line], c.start, c.end);
        std::vector<Step> want;
        for (auto [line, index] : c.chain) want.push_back({lines[line], index});
        ExpectChain(keeper, want, c.what);
        esCaret caret;
        keeper.GetCaret(caret);
        EXPECT_EQ(caret.Owner(), lines[c.caret.first]) << c.what;
        EXPECT_EQ(caret.Pos(), c.caret.second) << c.what;
    }
}

// A step on a first line whose line goes falls to the next line's start (-1); GetCaret clamps
// an index beyond the line to its end, trim 4 on a paragraph.
TEST(CaretKeeper, GetCaretClampsToTheLineThatIsLeft)
{
    Fraction f;
    esCaretKeeper keeper(esCaret(&f.first, 1, ES_TRIM_NORMAL));
    keeper.OnDelete(&f.first);
    ExpectChain(keeper, {{&f.para, -1}}, "next line's start");
    esCaret caret;
    keeper.GetCaret(caret);
    EXPECT_EQ(caret.Owner(), &f.para);
    EXPECT_EQ(caret.Pos(), 0);
    EXPECT_EQ(caret.GetTrim(), ES_TRIM_BEFORE);

    esPara para;
    Fill(para, u"abcdefghijkl");
    esCaretKeeper far(esCaret(&para, 12, ES_TRIM_NORMAL));
    para.DeleteContent(eRange(&para, 0, 3), 0);
    ASSERT_EQ(para.length(), 9);
    far.GetCaret(caret);
    EXPECT_EQ(caret.Pos(), 9);
    EXPECT_EQ(caret.GetTrim(), ES_TRIM_AFTER);

    esCaretKeeper empty;
    empty.GetCaret(caret);
    EXPECT_EQ(caret.Owner(), &para) << "an empty keeper leaves the caret alone";
}

// Sites: the default site, owner tests, document order and the undo record (whose damaged index
// is bounded by its line).
TEST(Sites, OwnerTestsOrderAndTheUndoRecord)
{
    esSite none;
    EXPECT_EQ(none.Owner(), nullptr);
    EXPECT_EQ(none.GetTrim(), ES_TRIM_NORMAL);
    EXPECT_EQ(none.IsTableOwner(nullptr), 0);
    EXPECT_EQ(none.IsBoxOwner(nullptr), 0);
    EXPECT_EQ(none.lineIndex(), 0u);

    TableCell t;
    esSite inCell(&t.cellPara, 2, ES_TRIM_NORMAL), later(&t.cellNext, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(inCell.IsBoxOwner(&t.cell), 1);
    EXPECT_EQ(inCell.IsBoxOwner(&t.table), 0);
    EXPECT_EQ(inCell.IsTableOwner(&t.table), 1);
    EXPECT_EQ(inCell.IsTableOwner(&t.cell), 0);
    t.cellNext.m_nOrder = 1;
    EXPECT_EQ(later.lineIndex(), 1u);
    EXPECT_EQ(esSite::Compre(inCell, later), -1);
    EXPECT_EQ(esSite::Compre(later, inCell), 1);
    EXPECT_EQ(esSite::Compre(inCell, inCell), 0);

    OpenHistory open;
    t.cellPara.GetID(0);
    zMemory m(64);
    {
        zArchive out(&m, 0);
        inCell.Serialize(&open.undo, out);
        out.WriteInt32(t.cellPara.GetID(1));
        out.WriteInt32(-77);
        out.WriteByte(2);
        none.Serialize(&open.undo, out);
    }
    zArchive in(&m, 1);
    esSite back, damaged, empty(&t.cellPara, 1, ES_TRIM_NORMAL);
    back.Serialize(&open.undo, in);
    damaged.Serialize(&open.undo, in);
    empty.Serialize(&open.undo, in);
    EXPECT_TRUE(back == inCell);
    EXPECT_EQ(damaged.Owner(), &t.cellPara);
    EXPECT_EQ(damaged.Pos(), 0);
    EXPECT_EQ(empty.Owner(), nullptr);
    EXPECT_EQ(empty.GetTrim(), ES_TRIM_NORMAL);
}

// A site's cell of a table: the cell on the path from the site's line up to the table; null
// for another table, for a child of the table that is no cell and without a line.
TEST(Sites, CellOfATableOnTheSitePath)
{
    esTable grid;
    grid.SetGrid(2, 1);
    esCell* second = grid.GetCellByCR(1, 0, FALSE);
    ASSERT_NE(second, nullptr);
    esSite inSecond(second->GetFirst(), 0, ES_TRIM_NORMAL);
    EXPECT_EQ(inSecond.GetCell(&grid), second);
    esTable other;
    EXPECT_EQ(inSecond.GetCell(&other), nullptr);

    TableCell t;
    esSite inBox(&t.cellPara, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(inBox.GetCell(&t.table), nullptr) << "the table's child is a plain box";
    EXPECT_EQ(esSite().GetCell(&grid), nullptr);
}
