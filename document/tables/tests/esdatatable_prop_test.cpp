// A data table's placement items: what LoadProp hands the dialog, in order; what each modified
// item does in SaveProp, with the records it leaves and one undo step back to the stored bytes;
// the title rows a table repeats.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/tables/tests/datatable_page.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// The page with columns of 3000, 4000 and 5000 (or the picture's table), its x offset word the
// one a first layout leaves: 0 from the band's left bound (an absolute 0 would be converted,
// unrecorded, by the next layout).
struct PropPage : tabletest::DataTablePage
{
    explicit PropPage(const char* picture = nullptr) : DataTablePage(3000, picture, 1) {}
};

using Items = std::vector<std::pair<WORD, int>>;

Items GroupItems(const esPropManager& bag, WORD id)
{
    Items out;
    if (esPropGroup* group = bag.FindGroup(id))
        group->EnumItem([&](esPropItem* item) {
            out.emplace_back(item->GetID(), item->GetID() == 0x5713 ? (int)item->GetDWordValue() : item->GetIntValue());
            return 0;
        });
    return out;
}
} // namespace

// Every placement item after the table part's, in order, with the values of the fields and flags.
TEST(DataTableProp, LoadPropListsThePlacementInOrder)
{
    PropPage p;
    ASSERT_EQ(p.table.IsDataTable(1), 1) << "the fixture's table stands in a page's main text";
    p.table.m_nLeftDist = 800;
    p.table.m_nRightDist = 804;
    p.table.m_nTopDist = 400;
    p.table.m_nBottomDist = 404;
    p.table.m_nY = 0x41;
    p.table.m_wTopRows = 1;
    // Locked, wrapping, keep whole, no first-line indent, right aligned, keep inside.
    p.table.m_dwFlags = 0x800 | 0x4000 | 0x100 | 0x400 | 0x3000 | 0x8000;
    esPropManager bag;
    p.table.LoadProp(&bag, 256);
    Items items = GroupItems(bag, 0x5700);
    ASSERT_GE(items.size(), 6u);
    // The table part's margins, spacing and background first.
    for (WORD id : {0x5705, 0x5707, 0x5706, 0x5708, 0x5709, 0x5713})
    {
        EXPECT_EQ(items.front().first, id);
        items.erase(items.begin());
    }
    const Items expected = {{0x570B, 12000}, {0x5701, 800}, {0x5703, 804}, {0x5702, 400}, {0x5704, 404},
                            // No layout yet: the x position has no column to stand in.
                            {0x570C, 0}, {0x570D, 0x41}, {0x5716, 1}, {0x5711, 1}, {0x570E, 0},
                            {0x570F, 1}, {0x570A, 0}, {0x5710, 3}, {0x5712, 1}, {0x5714, 1}};
    EXPECT_EQ(items, expected);

    // The other values of each flag item.
    p.table.m_dwFlags = 0x20000;
    esPropManager other;
    p.table.LoadProp(&other, 256);
    const Items flags = GroupItems(other, 0x5700);
    ASSERT_GE(flags.size(), 9u);
    const Items tail(flags.end() - 9, flags.end());
    EXPECT_EQ(tail, (Items{{0x570D, 0x41}, {0x5716, 0}, {0x5711, 0}, {0x570E, 1}, {0x570F, 0}, {0x570A, 1},
                           {0x5710, 0}, {0x5712, 0}, {0x5714, 1}}));
}

// A new table keeps text at a distance (400 above and below, 800 beside) and stays inside its
// column, as the dialog shows it.
TEST(DataTableProp, ANewTableHasItsOuterSpacingAndKeepsInside)
{
    esDataTable table;
    table.SetGrid(1, 1);
    esPropManager bag;
    table.LoadProp(&bag, 256);
    esPropGroup* group = bag.FindGroup(0x5700);
    ASSERT_NE(group, nullptr);
    const Items expected = {{0x5701, 800}, {0x5703, 800}, {0x5702, 400}, {0x5704, 400}, {0x5712, 1},
                            {0x5711, 0}, {0x570A, 0}, {0x5710, 0}, {0x570E, 1}};
    for (const auto& [id, value] : expected)
    {
        ASSERT_NE(group->Find(id), nullptr) << id;
        EXPECT_EQ(group->Find(id)->GetIntValue(), value) << id;
    }
    EXPECT_EQ(table.m_wTopRows, 0);
    EXPECT_EQ(table.m_dwFlags, 0x8000u);
}

// A table that is not in a page's main text offers no title rows; other kinds add no placement.
TEST(DataTableProp, TitleRowsOnlyInTheMainText)
{
    esDataTable loose;
    loose.SetGrid(2, 2);
    esPropManager bag;
    loose.LoadProp(&bag, 256);
    ASSERT_NE(bag.FindGroup(0x5700), nullptr);
    EXPECT_NE(bag.FindGroup(0x5700)->Find(0x570B), nullptr);
    EXPECT_EQ(bag.FindGroup(0x5700)->Find(0x5714), nullptr);

    esPropManager para;
    loose.LoadProp(&para, 1);
    EXPECT_EQ(para.FindGroup(0x5700), nullptr);
}

// Each case from a start (flags, y offset, x offset word) sets the items given: the flags, the
// offsets and the title rows after it, and how many records the step wrote. Undo gives back
// the stored bytes, redo the changed ones.
TEST(DataTableProp, SavePropCases)
{
    const struct
    {
        const char* what;
        DWORD flags;
        LONG y, x;
        Items set;
        DWORD after;
        LONG yAfter, xAfter;
        int records;
    } cases[] = {
        {"automatic width on", 0x8000, 0, 0x101, {{0x570A, 1}}, 0x8000 | 0x20000, 0, 2, 3},
        {"automatic width off", 0x20000, 0, 2, {{0x570A, 0}}, 0, 0, 2, 1},
        {"wrapping on keeps the y offset", 0x8000, 40, 1, {{0x5711, 1}}, 0xC000, 40, 1, 2},
        {"wrapping on with a y offset", 0x8000, 40, 1, {{0x5711, 1}, {0x570D, 400}}, 0xC000, 400, 1, 2},
        {"wrapping off", 0xC000, 40, 1, {{0x5711, 0}}, 0x8000, 40, 1, 2},
        {"wrapping on again", 0xC000, 40, 1, {{0x5711, 1}}, 0xC000, 40, 1, 0},
        {"alignment right", 0x8000, 0, 1, {{0x5710, 3}}, 0xB000, 0, 1, 1},
        {"no alignment in automatic width", 0x20000, 0, 2, {{0x5710, 3}, {0x5711, 1}}, 0x20000, 0, 2, 0},
        {"keep inside off", 0x8000, 0, 1, {{0x5712, 0}}, 0, 0, 1, 1},
        {"keep inside only for 1", 0, 0, 1, {{0x5712, 2}}, 0, 0, 1, 0},
        {"may break 0 keeps whole", 0, 0, 1, {{0x570E, 0}}, 0x100, 0, 1, 1},
        {"may break 1", 0x100, 0, 1, {{0x570E, 1}}, 0, 0, 1, 1},
        {"no first-line indent", 0, 0, 1, {{0x570F, 1}}, 0x400, 0, 1, 1},
        {"locked", 0, 0, 1, {{0x5716, 1}}, 0x800, 0, 1, 1},
        {"unlocked", 0x800, 0, 1, {{0x5716, 0}}, 0, 0, 1, 1},
        {"x position without a layout", 0, 0, 1, {{0x570C, 1234}}, 0, 0, 1233, 1},
        {"x position under an alignment", 0x1000, 0, 1, {{0x570C, 1234}}, 0x1000, 0, 1, 0},
        {"y offset keeps its low bits", 0, 0x41, 1, {{0x570D, 802}}, 0, 0x321, 1, 1},
        {"y offset of a wrapping table", 0x4000, 0, 1, {{0x570D, 800}}, 0x4000, 800, 1, 1},
        {"several flags at once", 0x8000, 0, 1, {{0x5716, 1}, {0x570F, 1}, {0x5710, 2}}, 0xA000 | 0xC00, 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        PropPage p;
        p.table.m_dwFlags = c.flags;
        p.table.m_nY = c.y;
        p.table.m_nX = c.x;
        const std::vector<BYTE> before = p.Stored();
        esPropManager bag;
        p.table.LoadProp(&bag, 256);
        for (const auto& [id, value] : c.set) bag.GetPropGroup(0x5700, nullptr)->UpdateItem(id, value, 1);
        p.table.EraseModifyFlags(0);
        int modified = -1;
        const int records = p.Step([&] {
            p.table.SaveProp(&bag, 256);
            modified = p.table.IsModified() ? 1 : 0;
        });
        EXPECT_EQ(p.table.m_dwFlags, c.after) << c.what;
        EXPECT_EQ(p.table.m_nY, c.yAfter) << c.what;
        EXPECT_EQ(p.table.m_nX, c.xAfter) << c.what;
        EXPECT_EQ(records, c.records) << c.what;
        EXPECT_EQ(modified, c.records ? 1 : 0) << c.what;
        if (!c.records) continue;
        const std::vector<BYTE> after = p.Stored();
        ASSERT_EQ(p.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(p.Stored(), before) << c.what;
        ASSERT_EQ(p.doc.OnUnset(0), 1) << c.what;
        EXPECT_EQ(p.Stored(), after) << c.what;
    }
}

// The four outer distances and the title rows: written, recorded at their stored widths, and
// given back by one undo.
TEST(DataTableProp, DistancesAndTitleRowsUndoToTheStoredBytes)
{
    PropPage p;
    p.table.m_nLeftDist = 800;
    p.table.m_nRightDist = 800;
    p.table.m_nTopDist = 400;
    p.table.m_nBottomDist = 400;
    const std::vector<BYTE> before = p.Stored();
    esPropManager bag;
    p.table.LoadProp(&bag, 256);
    esPropGroup* group = bag.GetPropGroup(0x5700, nullptr);
    group->UpdateItem(0x5701, 100, 1);
    group->UpdateItem(0x5703, 60000, 1);
    group->UpdateItem(0x5702, 0, 1);
    group->UpdateItem(0x5704, 400, 1);
    group->UpdateItem(0x5714, 1, 1);
    EXPECT_EQ(p.Step([&] { p.table.SaveProp(&bag, 256); }), 4) << "the unchanged bottom writes nothing";
    EXPECT_EQ(p.table.m_nLeftDist, 100);
    EXPECT_EQ(p.table.m_nRightDist, 60000);
    EXPECT_EQ(p.table.m_nTopDist, 0);
    EXPECT_EQ(p.table.m_nBottomDist, 400);
    EXPECT_EQ(p.table.m_wTopRows, 1);
    const std::vector<BYTE> after = p.Stored();
    ASSERT_EQ(p.doc.OnUnset(1), 1);
    EXPECT_EQ(p.Stored(), before);
    EXPECT_EQ(p.table.m_nRightDist, 800);
    EXPECT_EQ(p.table.m_wTopRows, 0);
    ASSERT_EQ(p.doc.OnUnset(0), 1);
    EXPECT_EQ(p.Stored(), after);
}

// The width item rescales the columns (spacing included) in one record; in automatic width it
// is the layout's and is not taken.
TEST(DataTableProp, WidthItemRescalesTheColumns)
{
    PropPage p;
    p.table.m_wCellSpacing = 20;
    const std::vector<BYTE> before = p.Stored();
    esPropManager bag;
    p.table.LoadProp(&bag, 256);
    EXPECT_EQ(bag.FindGroup(0x5700)->Find(0x570B)->GetIntValue(), 12000);
    bag.GetPropGroup(0x5700, nullptr)->UpdateItem(0x570B, 24020, 1);
    EXPECT_EQ(p.Step([&] { p.table.SaveProp(&bag, 256); }), 1);
    EXPECT_EQ(p.Widths(), (std::vector<int>{6000, 8000, 10000}));
    EXPECT_EQ(p.table.GetWidth(), 24000);
    ASSERT_EQ(p.doc.OnUnset(1), 1);
    EXPECT_EQ(p.Stored(), before);
    EXPECT_EQ(p.Widths(), (std::vector<int>{3000, 4000, 5000}));

    PropPage automatic;
    automatic.table.m_dwFlags = 0x20000;
    automatic.table.m_nX = 2;
    esPropManager bag2;
    automatic.table.LoadProp(&bag2, 256);
    bag2.GetPropGroup(0x5700, nullptr)->UpdateItem(0x570B, 24000, 1);
    EXPECT_EQ(automatic.Step([&] { automatic.table.SaveProp(&bag2, 256); }), 0);
    EXPECT_EQ(automatic.Widths(), (std::vector<int>{3000, 4000, 5000}));
}

// Without an open history nothing is written; kind 0 with the paragraph group aligns an inline
// table by the low four bits of the paragraph alignment, a wrapping one not, and takes nothing else.
TEST(DataTableProp, WithoutHistoryAndParagraphAlignment)
{
    PropPage p;
    p.table.m_dwFlags = 0x8000;
    esPropManager bag;
    p.table.LoadProp(&bag, 256);
    bag.GetPropGroup(0x5700, nullptr)->UpdateItem(0x5716, 1, 1);
    bag.GetPropGroup(0x5700, nullptr)->UpdateItem(0x5701, 4, 1);
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    p.table.SaveProp(&bag, 256);
    EXPECT_EQ(p.table.m_dwFlags, 0x8000u);
    EXPECT_EQ(p.table.m_nLeftDist, 800);

    const struct
    {
        DWORD flags;
        int value;
        int align;
    } cases[] = {{0x8000, 0x12, 2}, {0x8000, 0x14, 4}, {0xC000, 0x12, 0}};
    for (const auto& c : cases)
    {
        PropPage q;
        q.table.m_dwFlags = c.flags;
        const std::vector<BYTE> before = q.Stored();
        esPropManager para;
        para.GetPropGroup(0x5100, nullptr)->UpdateItem(0x5108, c.value, 1);
        // Items of the table group are not the paragraph command's.
        para.GetPropGroup(0x5700, nullptr)->UpdateItem(0x5716, 1, 1);
        q.Step([&] { q.table.SaveProp(&para, 0); });
        EXPECT_EQ(q.table.GetHorizAlign(), c.align) << c.value;
        EXPECT_FALSE(q.table.IsLocked()) << c.value;
        if (!c.align) continue;
        ASSERT_EQ(q.doc.OnUnset(1), 1) << c.value;
        EXPECT_EQ(q.Stored(), before) << c.value;
    }
}

// The title rows repeated: up to the rows asked for, fewer when a merged cell crosses the line
// below them, none for all rows or outside a page's main text.
TEST(DataTableProp, TopRowCount)
{
    const struct
    {
        const char* picture;
        WORD asked;
        int repeated;
    } cases[] = {
        {"AB/CD/EF/GH", 0, 0}, {"AB/CD/EF/GH", 1, 1}, {"AB/CD/EF/GH", 3, 3}, {"AB/CD/EF/GH", 4, 0},
        {"AB/CD/EF/GH", 9, 0}, {"AB/CB/EF/GH", 1, 0}, {"AB/AD/AF/GH", 2, 0}, {"AB/CD/CF/GH", 2, 1},
        {"AB/CD/EF/EH", 3, 2},
    };
    for (const auto& c : cases)
    {
        PropPage p(c.picture);
        p.table.m_wTopRows = c.asked;
        EXPECT_EQ(p.table.GetTopRowCount(), c.repeated) << c.picture << " " << c.asked;
    }
    esDataTable loose;
    tablepic::Build(loose, "AB/CD/EF");
    loose.m_wTopRows = 1;
    EXPECT_EQ(loose.GetTopRowCount(), 0);
}

// The view's width and placement commands send a fresh bag of DWORD items: automatic width
// toggled twice comes back to the first mode in two steps; a placement sets wrapping and the
// alignment together; each step undoes to the stored bytes.
TEST(DataTableProp, TheViewsDWordItemsReachTheTable)
{
    PropPage p;
    p.table.m_dwFlags = 0x8000 | 0x1000;
    p.table.m_nX = 0x101;
    const std::vector<BYTE> first = p.Stored();
    auto toggle = [&] {
        esPropManager bag;
        bag.GetPropGroup(0x5700, nullptr)->UpdateItem(0x570A, (DWORD)(p.table.IsAutoWidthMode() ? 0 : 1), 1);
        return p.Step([&] { p.table.SaveProp(&bag, 256); });
    };
    EXPECT_EQ(toggle(), 3);
    EXPECT_EQ(p.table.GetHorizAlign(), 4);
    EXPECT_EQ(p.table.m_nX, 2);
    const std::vector<BYTE> second = p.Stored();
    EXPECT_EQ(toggle(), 1);
    EXPECT_EQ(p.table.GetHorizAlign(), 1) << "the alignment kept under automatic width is back";
    ASSERT_EQ(p.doc.OnUnset(1), 1);
    EXPECT_EQ(p.Stored(), second);
    ASSERT_EQ(p.doc.OnUnset(1), 1);
    EXPECT_EQ(p.Stored(), first);

    // Wrapping, right; then inline, none.
    for (const auto& [wrap, align] : {std::pair<DWORD, DWORD>{1, 3}, {0, 0}})
    {
        const std::vector<BYTE> before = p.Stored();
        esPropManager bag;
        esPropGroup* group = bag.GetPropGroup(0x5700, nullptr);
        group->UpdateItem(0x5711, wrap, 1);
        group->UpdateItem(0x5710, align, 1);
        EXPECT_EQ(p.Step([&] { p.table.SaveProp(&bag, 256); }), 2) << wrap << align;
        EXPECT_EQ(p.table.IsInline(), wrap ? 0 : 1);
        EXPECT_EQ(p.table.GetHorizAlign(), (int)align);
        const std::vector<BYTE> after = p.Stored();
        ASSERT_EQ(p.doc.OnUnset(1), 1);
        EXPECT_EQ(p.Stored(), before);
        ASSERT_EQ(p.doc.OnUnset(0), 1);
        EXPECT_EQ(p.Stored(), after);
    }
}

// Laid out, the x position is the table's left edge in its paragraph's first column, and a
// position given back becomes an offset from the nearest bound of the paragraph's band.
TEST(DataTableProp, TheXPositionOfALaidOutTable)
{
    PropPage p;
    p.top->RecalcLayout(nullptr, 1);
    const esBaseParaRow* row = p.para->GetFirstRow();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->m_pColumn, nullptr);
    const int column = row->m_pColumn->m_rcColumn.Width();
    ASSERT_GT(column, p.table.GetWidth() + 8000);
    const int right = column - p.para->GetCache().GetLength(PARA_CACHE::RIGHT_INDENT);
    int left = p.para->GetCache().GetLength(PARA_CACHE::LEFT_INDENT);
    // The inline table opens its paragraph.
    left += p.para->GetCache().GetLength(PARA_CACHE::FIRST_START);

    p.table.m_dwFlags = 0x3000;
    esPropManager shown;
    p.table.LoadProp(&shown, 256);
    EXPECT_EQ(shown.FindGroup(0x5700)->Find(0x570C)->GetIntValue(), p.table.GetTableOffX(column));
    EXPECT_NE(p.table.GetTableOffX(-1), 0);

    const struct
    {
        int x;
        int expected;
    } cases[] = {
        // Near the left bound, the centre and the right bound of the band.
        {left + 1001, esCvsAnchor::MakeVersusOffX(left + 1000, p.table.GetWidth(), left, right)},
        {(left + right - p.table.GetWidth()) / 2 + 40, esCvsAnchor::MakeVersusOffX((left + right - p.table.GetWidth()) / 2 + 40, p.table.GetWidth(), left, right)},
        {right - p.table.GetWidth() - 400, esCvsAnchor::MakeVersusOffX(right - p.table.GetWidth() - 400, p.table.GetWidth(), left, right)},
    };
    for (int reference = 1; reference <= 3; reference++)
    {
        const auto& c = cases[reference - 1];
        EXPECT_EQ(c.expected & 3, reference) << c.x;
        EXPECT_EQ(p.table.MakeTableOffX(c.x, -1), c.expected) << c.x;
        EXPECT_EQ(esCvsAnchor::GetVersusOffX(c.expected, left, right), c.x & ~3) << c.x;

        p.table.m_dwFlags = 0;
        const std::vector<BYTE> before = p.Stored();
        esPropManager bag;
        p.table.LoadProp(&bag, 256);
        bag.GetPropGroup(0x5700, nullptr)->UpdateItem(0x570C, c.x, 1);
        EXPECT_EQ(p.Step([&] { p.table.SaveProp(&bag, 256); }), 1) << c.x;
        EXPECT_EQ(p.table.m_nX, c.expected) << c.x;
        ASSERT_EQ(p.doc.OnUnset(1), 1);
        EXPECT_EQ(p.Stored(), before) << c.x;
    }
}
