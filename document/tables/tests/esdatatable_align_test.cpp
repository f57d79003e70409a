// A data table's horizontal alignment in its flags: the cases of alignment and automatic width,
// where the table's left edge then lies, the property items that set them, and one undo step
// that gives back the stored bytes (and redo the changed ones).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/tables/tests/datatable_page.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// The page with columns of 1000, 2000 and 3000.
struct AlignPage : tabletest::DataTablePage
{
    AlignPage() : DataTablePage(1000) {}
};
} // namespace

// Each case from a start (flags, x offset word): the answer, the alignment read back, the flags,
// the x offset word and how many records the step wrote (flags 1, widths 1, x offset word 1).
TEST(DataTableAlign, SetHorizAlignCases)
{
    const struct
    {
        const char* what;
        DWORD flags;
        LONG x;
        DWORD align;
        int result, read;
        DWORD after;
        LONG xAfter;
        int records;
    } cases[] = {
        {"centred to automatic width", 0x8000 | 0x2000, 0x1235, 4, 1, 4, 0x8000 | 0x20000, 2, 3},
        {"automatic width again", 0x8000 | 0x20000, 2, 4, 0, 4, 0x8000 | 0x20000, 2, 0},
        {"automatic width to centred", 0x8000 | 0x20000, 2, 2, 1, 2, 0x8000 | 0x2000, 2, 1},
        {"none to right", 0x4000, 0x101, 3, 1, 3, 0x4000 | 0x3000, 0x101, 1},
        {"only the low three bits", 0, 0, 0x13, 1, 3, 0x3000, 0, 1},
        {"left to none", 0x1000, 1, 0, 1, 0, 0, 1, 1},
        {"none again", 0, 7, 8, 0, 0, 0, 7, 0},
        {"already centred word", 0x1000, 2, 4, 1, 4, 0x20000, 2, 2},
    };
    for (const auto& c : cases)
    {
        AlignPage p;
        p.table.m_dwFlags = c.flags;
        p.table.m_nX = c.x;
        int result = -1;
        const int records = p.Step([&] { result = p.table.SetHorizAlign(c.align); });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(p.table.GetHorizAlign(), c.read) << c.what;
        EXPECT_EQ(p.table.m_dwFlags, c.after) << c.what;
        EXPECT_EQ(p.table.m_nX, c.xAfter) << c.what;
        EXPECT_EQ(records, c.records) << c.what;
        EXPECT_EQ(p.Widths(), (std::vector<int>{1000, 2000, 3000})) << c.what << ": the layout refits them";
    }
}

// Without a history the alignment still changes, and nothing is recorded.
TEST(DataTableAlign, WithoutAHistoryNothingIsRecorded)
{
    AlignPage p;
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    EXPECT_EQ(p.table.SetHorizAlign(4), 1);
    EXPECT_EQ(p.table.m_nX, 2);
    EXPECT_TRUE(p.table.IsAutoWidthMode());
    EXPECT_EQ(p.table.SetHorizAlign(1), 1);
    EXPECT_EQ(p.table.GetHorizAlign(), 1);
}

// The left edge in a column 4000 wider than the table by alignment.
TEST(DataTableAlign, TheLeftEdgeFollowsTheAlignment)
{
    AlignPage p;
    const int column = p.table.GetWidth() + 4000;
    const struct
    {
        DWORD align;
        int x;
    } cases[] = {{3, 4000}, {0, 0}, {2, 2000}, {1, 0}, {4, 2000}};
    for (const auto& c : cases)
    {
        p.table.SetHorizAlign(c.align);
        EXPECT_EQ(p.table.GetTableOffX(column), c.x) << c.align;
    }
}

// Automatic width with the widths scaled by a later edit in the same step: undo gives back the
// stored bytes, redo the changed ones, undo again the first.
TEST(DataTableAlign, UndoAndRedoGiveBackTheStoredBytes)
{
    for (DWORD align : {1u, 3u, 4u})
    {
        AlignPage p;
        p.table.m_dwFlags = 0x8000 | 0x2000;
        p.table.m_nX = 0x1235;
        const std::vector<BYTE> before = p.Stored();
        p.Step([&] {
            ASSERT_EQ(p.table.SetHorizAlign(align), 1);
            // What a layout in automatic width does to the columns.
            if (align == 4) p.table.SetColWidth(0, 4000);
        });
        const std::vector<BYTE> after = p.Stored();
        ASSERT_NE(after, before) << align;
        ASSERT_EQ(p.doc.OnUnset(1), 1) << align;
        EXPECT_EQ(p.Stored(), before) << align;
        EXPECT_EQ(p.Widths(), (std::vector<int>{1000, 2000, 3000})) << align;
        ASSERT_EQ(p.doc.OnUnset(0), 1) << align;
        EXPECT_EQ(p.Stored(), after) << align;
        ASSERT_EQ(p.doc.OnUnset(1), 1) << align;
        EXPECT_EQ(p.Stored(), before) << align;
    }
}

// The property items: kind 0 with the paragraph group aligns an inline table only; kind 256
// turns automatic width on (centred word) or sets the alignment, one step undone to the bytes;
// loaded and saved unchanged, nothing is recorded.
TEST(DataTableAlign, PropertyItemsSetTheAlignment)
{
    const struct
    {
        const char* what;
        DWORD flags, kind;
        WORD group, item;
        int value;
        int read;
    } cases[] = {
        {"paragraph alignment, inline", 0x8000, 0, 0x5100, 0x5108, 0x13, 3},
        {"paragraph alignment, wrapping", 0x4000, 0, 0x5100, 0x5108, 3, 0},
        {"automatic width on", 0x1000, 256, 0x5700, 0x570A, 1, 4},
        {"alignment item", 0, 256, 0x5700, 0x5710, 2, 2},
    };
    for (const auto& c : cases)
    {
        AlignPage p;
        p.table.m_dwFlags = c.flags;
        p.table.m_nX = 0x101;
        const std::vector<BYTE> before = p.Stored();
        esPropManager bag;
        p.table.LoadProp(&bag, 256);
        ASSERT_NE(bag.FindGroup(0x5700), nullptr) << c.what;
        ASSERT_NE(bag.FindGroup(0x5700)->Find(0x570A), nullptr) << c.what;
        EXPECT_EQ(bag.FindGroup(0x5700)->Find(0x5710)->GetIntValue(), (int)((c.flags >> 12) & 3)) << c.what;
        p.table.EraseModifyFlags(0);
        EXPECT_EQ(p.Step([&] { p.table.SaveProp(&bag, 256); }), 0) << c.what << ": nothing modified";
        EXPECT_FALSE(p.table.IsModified()) << c.what;

        bag.GetPropGroup(c.group, nullptr)->UpdateItem(c.item, c.value, 1);
        p.Step([&] { p.table.SaveProp(&bag, c.kind); });
        EXPECT_EQ(p.table.GetHorizAlign(), c.read) << c.what;
        if (c.read == 4)
        {
            EXPECT_EQ(p.table.m_nX, 2) << c.what;
        }
        if (c.read == (int)((c.flags >> 12) & 3)) continue;
        ASSERT_EQ(p.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(p.Stored(), before) << c.what;
    }
}
