// Where a data table stands in its paragraph's band: the keep-inside clamp, alignment, old
// absolute x offset words made band-relative; the anchor's answers for search, text and equality;
// the animation flag and the first grid line.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// A one-row data table of the given column widths anchored as the first character of "text".
// Declared first: the paragraph's anchor names the table.
struct BandTable
{
    esDataTable table;
    esPara para;

    explicit BandTable(std::vector<int> widths)
    {
        table.SetGrid((WORD)widths.size(), 1);
        for (size_t c = 0; c < widths.size(); c++) table.SetColWidth((int)c, widths[c]);
        table.ResetColPos(0);
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* p = new esPara();
            linetest::Fill(*p, u"cell", 0);
            cell->Append(p);
        }
        linetest::Fill(para, u"text", 0);
        auto* anchor = new esTableAnchor();
        anchor->SetTable(&table);
        para.AddChrObj(anchor, 0, nullptr);
    }
    void Indents(int left, int right)
    {
        para.GetCache().SetLength(PARA_CACHE::LEFT_INDENT, left);
        para.GetCache().SetLength(PARA_CACHE::RIGHT_INDENT, right);
    }
    esTableAnchor* Anchor() { return table.GetAnchor(); }
};

std::vector<BYTE> TextOf(esObject& obj)
{
    zMemory m(256);
    {
        zArchive ar(&m, 0);
        if (obj.isKindOf(esTableAnchor::ID()))
            static_cast<esTableAnchor&>(obj).GetText(ar);
        else
            static_cast<esTable&>(obj).GetText(ar);
    }
    return std::vector<BYTE>(m.GetData(), m.GetData() + m.GetLength());
}
} // namespace

// Column 40000, no indents: a left-relative x offset word per case, with and without keep-inside.
TEST(DataTableOffX, KeepInsideClampsTheEdgeIntoTheColumn)
{
    const struct
    {
        const char* what;
        int width;
        DWORD flags;
        LONG word;
        int edge;
    } cases[] = {
        {"over-wide hangs out on both sides", 50000, 0x8000, 1, -5000},
        {"left of the column comes in", 10000, 0x8000, -300 | 1, 0},
        {"past the right edge comes back", 10000, 0x8000, 35000 | 1, 30000},
        {"inside stays", 10000, 0x8000, 4000 | 1, 4000},
        {"without keep-inside left stays out", 10000, 0, -300 | 1, -300},
        {"without keep-inside right stays out", 10000, 0, 35000 | 1, 35000},
        {"without keep-inside over-wide stays", 50000, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        BandTable t({c.width});
        t.table.m_dwFlags = c.flags;
        t.table.m_nX = c.word;
        EXPECT_EQ(t.table.GetTableOffX(40000), c.edge) << c.what;
        EXPECT_EQ(t.table.m_nX, c.word) << c.what << ": a relative word is kept";
    }
}

// The alignments in a 42008 column whose band is 1008 to 41000, for a table 10001 wide.
TEST(DataTableOffX, AlignmentsPlaceTheEdgeOnWholeUnits)
{
    BandTable t({10001});
    t.Indents(1008, 1008);
    const struct
    {
        DWORD align;
        int edge;
    } cases[] = {{3, 30996}, {1, 1008}, {2, 16000}, {4, 16000}};
    for (const auto& c : cases)
    {
        t.table.SetHorizAlign(c.align);
        EXPECT_EQ(t.table.GetTableOffX(42008), c.edge) << c.align;
    }
}

// An absolute word met for the first time becomes relative to the nearest bound, in place and
// without a record, and gives the same edge; a relative word is never touched.
TEST(DataTableOffX, AnOldAbsoluteWordBecomesBandRelativeOnce)
{
    BandTable t({10000});
    t.Indents(1008, 1008);
    t.table.m_nX = 0x2000;
    estest::OpenUndo history;
    const int point = history.undo.GetPoint();
    EXPECT_EQ(t.table.GetTableOffX(42008), 0x2000);
    EXPECT_EQ(t.table.m_nX, (0x2000 - 1008) | 1) << "measured from the left bound";
    EXPECT_EQ(history.undo.GetPoint(), point) << "no undo record";
    EXPECT_EQ(t.table.GetTableOffX(42008), 0x2000);
    EXPECT_EQ(t.table.m_nX, (0x2000 - 1008) | 1);

    // A band from 1000 to 41000 (indents are kept in coarser steps, so the band is given
    // directly): the word 0x2000 becomes 0x1C19 (offset 7192, left reference) and reads back.
    EXPECT_EQ(esCvsAnchor::MakeVersusOffX(0x2000, 10000, 1000, 41000), 0x1C19);
    EXPECT_EQ(esCvsAnchor::GetVersusOffX(0x1C19, 1000, 41000), 0x2000);

    // Without an anchor paragraph there is no band: 0, and the word stays absolute.
    esDataTable loose;
    loose.m_nX = 0x2000;
    EXPECT_EQ(loose.GetTableOffX(42008), 0);
    EXPECT_EQ(loose.m_nX, 0x2000);
    EXPECT_EQ(loose.GetTableOffX(-1), 0);
}

// The paragraph's first line start counts for an inline table opening it, unless flag 0x400 is
// set or the table wraps.
TEST(DataTableOffX, TheFirstLineStartOfAnInlineTableOpeningItsParagraph)
{
    const struct
    {
        DWORD flags;
        int edge;
    } cases[] = {{0x1000, 1008 + 496}, {0x1000 | 0x400, 1008}, {0x1000 | 0x4000, 1008}};
    for (const auto& c : cases)
    {
        BandTable t({10000});
        t.Indents(1008, 0);
        t.para.GetCache().SetLength(PARA_CACHE::FIRST_START, 496);
        t.table.m_dwFlags = c.flags;
        EXPECT_EQ(t.table.GetTableOffX(40000), c.edge) << std::hex << c.flags;
    }
}

// A dragged table's edge is kept band-relative, so that the next layout reads it unchanged.
TEST(DataTableOffX, ResetOffsetStoresTheBandRelativeWord)
{
    BandTable t({10000});
    t.Indents(1008, 1008);
    estest::OpenUndo history;
    EXPECT_EQ(t.table.ResetOffset(30002, 0, 42008), 1);
    EXPECT_EQ(t.table.GetTableOffX(42008), 30000);
    EXPECT_EQ(t.table.m_nX & 3, 3) << "nearest the right bound";
    EXPECT_EQ(t.table.ResetOffset(30000, 0, 42008), 0) << "the same place changes nothing";
}

// The anchor: the factory's older code is written as 80, any two anchors are equal, a search
// sees 7 and the plain text is the table's.
TEST(TableAnchor, CodesEqualitySearchAndText)
{
    esPara para;
    std::unique_ptr<esObject> made(para.CreateObject(128));
    ASSERT_TRUE(made && made->isKindOf(esTableAnchor::ID()));
    EXPECT_EQ(made->type(), 80);
    auto* anchor = static_cast<esTableAnchor*>(made.get());
    anchor->AdoptTable(new esDataTable());
    const std::vector<BYTE> stored = estest::StoreBytes(*anchor);
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[0] | stored[1] << 8, 80);

    BandTable one({1000}), two({3000, 4000});
    EXPECT_EQ(one.Anchor()->IsEqual(two.Anchor(), nullptr), 1) << "whatever the tables hold";
    EXPECT_EQ(one.Anchor()->GetSearchChar(u'a'), 7);
    EXPECT_EQ(one.Anchor()->GetSearchChar(7), 7);
    const std::vector<BYTE> text = TextOf(*two.Anchor());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, TextOf(two.table));
    esTableAnchor empty;
    EXPECT_TRUE(TextOf(empty).empty());
}

// Allowing the default animation toggles flag 0x80000 and records the old flags for undo.
TEST(DataTableOptions, AllowDefaultAnimationToggles)
{
    esDataTable table;
    EXPECT_EQ(table.IsAllowDefAnimat(), 0);
    table.OnAllowDefAnimat();
    EXPECT_EQ(table.IsAllowDefAnimat(), 1);
    EXPECT_EQ(table.m_dwFlags, 0x8000u | 0x80000u);
    estest::OpenUndo history;
    const int point = history.undo.GetPoint();
    table.OnAllowDefAnimat();
    EXPECT_EQ(table.IsAllowDefAnimat(), 0);
    EXPECT_EQ(history.undo.GetPoint(), point + 1);
}

// The first column line moved: the first column gives up delta (at least 800 stays) and a table
// without layout rows has no edge to move, so its x offset word stays.
TEST(DataTableOptions, SetFirstColOrRowResizesTheFirstColumn)
{
    const struct
    {
        int delta, apply, width;
    } cases[] = {{500, 1, 2500}, {-500, 1, 3500}, {2900, 1, 800}, {0, 1, 3000}, {500, 0, 3000}};
    for (const auto& c : cases)
    {
        BandTable t({3000, 2000});
        t.table.SetFirstColOrRow(0, c.delta, c.apply);
        EXPECT_EQ(t.table.GetColWidth(0), c.width) << c.delta << " " << c.apply;
        EXPECT_EQ(t.table.GetColWidth(1), 2000);
    }
}
