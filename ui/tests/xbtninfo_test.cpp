// Command descriptions: registration (first description of a command wins, the last of a
// context id wins, ids collide in their low 16 bits), texts from a five-column string table,
// image ids, and the clean-up that frees all of it (ASan sees any description left behind).
#include "ui/frame/xbtninfo.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/tables/estable.h"
#include "document/text/estextline.h"
#include "ui/controls/xwndtooltip.h"

namespace
{
// Empties the registry around each test.
class Commands : public ::testing::Test
{
protected:
    void SetUp() override { xBtnInfoList::CleanUp(); }
    void TearDown() override
    {
        xBtnInfoList::CleanUp();
        xWndToolTip::m_bEditMode = 0;
    }
};

std::u16string Text(const zwstr& s)
{
    return std::u16string((const WCHAR*)s, (size_t)s.GetLength());
}

// A string table of five columns (0 the key, 1 caption, 2 short caption, 3 a note, 4 key text)
// and the rows map from context ids to row numbers; rows 0 to 3 are headings.
class StringTable
{
public:
    StringTable()
    {
        table.SetGrid(5, 9);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 4; ++r)
                Set(c, r, u"heading");
    }
    void Set(int col, int row, const std::u16string& text)
    {
        table.GetCellByCR(col, row, 0)->GetFirst()->SetText(text.data(), (int)text.size(), nullptr, 0);
    }
    void Row(WORD context, int row) { rows.SetAt(context, reinterpret_cast<void*>((INT_PTR)row)); }

    esTopTable table;
    CMapWordToPtr rows{10};
};
} // namespace

TEST_F(Commands, TheFirstDescriptionOfACommandStaysAndTheSamePointerTwiceChangesNothing)
{
    auto* first = new xBtnInfo(100, 1);
    xBtnInfoList::AddInfo(first);
    xBtnInfoList::AddInfo(new xBtnInfo(100, 2)); // deleted at once
    xBtnInfoList::AddInfo(first);                // still registered, not deleted
    EXPECT_EQ(xBtnInfoList::Find(100), first);
    EXPECT_EQ(xBtnInfoList::FindFromContextID(1), first);
    EXPECT_EQ(xBtnInfoList::FindFromContextID(2), nullptr);
    EXPECT_EQ(xBtnInfoList::m_command_map.GetCount(), 1);
    EXPECT_EQ(xBtnInfoList::Find(101), nullptr);
    EXPECT_EQ(xBtnInfoList::FindFromContextID(3), nullptr);
    xBtnInfoList::AddInfo(nullptr);
    EXPECT_EQ(xBtnInfoList::m_command_map.GetCount(), 1);
}

TEST_F(Commands, TheLaterOfTwoEqualContextIdsWinsAndIdsCollideInTheirLow16Bits)
{
    auto* a = new xBtnInfo(200, 7);
    auto* b = new xBtnInfo(201, 7);
    xBtnInfoList::AddInfo(a);
    xBtnInfoList::AddInfo(b);
    EXPECT_EQ(xBtnInfoList::FindFromContextID(7), b);
    EXPECT_EQ(xBtnInfoList::Find(200), a);
    // 0x100C8 and 200 are one command here; the later one is dropped.
    EXPECT_EQ(xBtnInfoList::Find(0x100C8), a);
    xBtnInfoList::AddInfo(new xBtnInfo(0x100C8, 9));
    EXPECT_EQ(xBtnInfoList::FindFromContextID(9), nullptr);
    EXPECT_EQ(xBtnInfoList::FindFromContextID(0x10007), b);

    // Both descriptions of context 7 get the same texts from its row.
    StringTable st;
    st.Set(1, 4, u"Bold");
    st.Row(7, 4);
    xBtnInfoList::map(&st.rows, &st.table);
    EXPECT_EQ(Text(a->m_tip), u"Bold");
    EXPECT_EQ(Text(b->m_tip), u"Bold");
}

TEST_F(Commands, ACopyRegisteredAfterItsOriginalCannotSpliceTheChain)
{
    auto* a = new xBtnInfo(1, 1);
    auto* b = new xBtnInfo(2, 2);
    xBtnInfoList::AddInfo(a);
    xBtnInfoList::AddInfo(b);
    auto* copy = new xBtnInfo(*a); // carries a's link to b
    EXPECT_EQ(copy->m_pNext, b);
    copy->m_nID = 3;
    xBtnInfoList::AddInfo(copy);
    EXPECT_EQ(copy->m_pNext, nullptr);

    std::vector<UINT> chain;
    xBtnInfoList::Enum([&](xBtnInfo* info) { chain.push_back(info->m_nID); });
    EXPECT_EQ(chain.size(), 3u);
    // The chain holds registration order, each description once.
    std::vector<UINT> order;
    for (xBtnInfo* info = xBtnInfoList::Find(1); info; info = info->m_pNext)
        order.push_back(info->m_nID);
    EXPECT_EQ(order, (std::vector<UINT>{1, 2, 3}));
}

TEST_F(Commands, ResetTextReadsTheRowsColumnsWithItsFlagsAndFallbacks)
{
    StringTable st;
    // Row 4: every column; row 5: caption only; row 6: short caption and note only; row 3 is
    // a heading; context 60 has no row.
    st.Set(1, 4, u"Insert table");
    st.Set(2, 4, u"Table\\insert");
    st.Set(3, 4, u"note");
    st.Set(4, 4, u"Ctrl+T");
    st.Set(1, 5, u"Paste");
    st.Set(2, 6, u"Short");
    st.Set(3, 6, u"x");
    st.Row(10, 4);
    st.Row(11, 5);
    st.Row(12, 6);
    st.Row(13, 3);

    // What each description holds after ResetText, and its flags.
    struct Case
    {
        WORD context;
        BOOL editMode;
        std::u16string caption, shortCaption, key;
        WORD flags;
    };
    const Case cases[] = {
        {10, 0, u"Insert table", u"Table\\insert", u"Ctrl+T", 1 | 2 | 4 | 8},
        {11, 0, u"Paste", u"Paste", u"", 1},
        {12, 0, u"", u"Short", u"", 2 | 4},
        {13, 0, u"", u"", u"", 0},
        {60, 0, u"", u"", u"", 0},
        // The tooltip's edit mode names a command without a caption by its context id.
        {13, 1, u"13", u"13", u"", 0},
        {12, 1, u"12", u"Short", u"", 2 | 4},
        {11, 1, u"Paste", u"Paste", u"", 1},
    };
    for (const Case& c : cases)
    {
        xWndToolTip::m_bEditMode = c.editMode;
        xBtnInfo info(1000, c.context);
        info.ResetText(&st.rows, &st.table);
        EXPECT_EQ(Text(info.m_tip), c.caption) << c.context << " " << c.editMode;
        EXPECT_EQ(Text(info.m_short), c.shortCaption) << c.context << " " << c.editMode;
        EXPECT_EQ(Text(info.m_extra), c.key) << c.context << " " << c.editMode;
        EXPECT_EQ(info.m_flags, c.flags) << c.context << " " << c.editMode;
    }
    xWndToolTip::m_bEditMode = 0;

    // A language switch: flag 1 keeps its value while 2, 4 and 8 are cleared; without its row
    // the texts stay as they were.
    xBtnInfo info(1000, 10);
    info.ResetText(&st.rows, &st.table);
    info.m_context = 60;
    info.ResetText(&st.rows, &st.table);
    EXPECT_EQ(info.m_flags, 1);
    EXPECT_EQ(Text(info.m_tip), u"Insert table");
    EXPECT_EQ(Text(info.m_extra), u"Ctrl+T");
    // Without a table only the fallbacks apply.
    xBtnInfo bare(1000, 10);
    bare.ResetText(nullptr, nullptr);
    EXPECT_TRUE(bare.m_tip.IsEmpty());
    EXPECT_EQ(bare.m_flags, 0);
}

TEST_F(Commands, AColumnOrRowPastTheTableReadsItsLastOne)
{
    esTopTable narrow;
    narrow.SetGrid(3, 6); // columns 0 to 2: column 3 and 4 read column 2
    const std::u16string text = u"last";
    narrow.GetCellByCR(2, 5, 0)->GetFirst()->SetText(text.data(), (int)text.size(), nullptr, 0);
    CMapWordToPtr rows(10);
    rows.SetAt(5, reinterpret_cast<void*>((INT_PTR)40)); // past the last row
    xBtnInfo info(1, 5);
    info.ResetText(&rows, &narrow);
    EXPECT_EQ(Text(info.m_tip), u""); // column 1 of row 5 is empty
    EXPECT_EQ(Text(info.m_short), u"last");
    EXPECT_EQ(Text(info.m_extra), u"last");
    EXPECT_EQ(info.m_flags, 2 | 4 | 8);
    EXPECT_EQ(narrow.GetCellByCR(9, 9, 1), narrow.GetCellByCR(2, 5, 0));
    EXPECT_EQ(narrow.GetCellByCR(1, 1, 1), narrow.GetFirstCell());
    esTopTable empty;
    EXPECT_EQ(empty.GetCellByCR(0, 0, 0), nullptr);
}

TEST_F(Commands, DescriptionsStartEmptyAndTakeMissingImageIdsFromAnother)
{
    xBtnInfo plain;
    EXPECT_EQ(plain.m_nID, 0u);
    EXPECT_EQ(plain.m_reserved, 0u);
    EXPECT_EQ(plain.m_wButtonType, 0);
    EXPECT_EQ(plain.GetImageID(FALSE), -1);
    EXPECT_EQ(plain.GetImageID(TRUE), -1);

    xBtnInfo other(5, 5);
    other.SetImageID((2 << 16) | 5, FALSE);
    other.SetImageID((3 << 16) | 1, TRUE);
    EXPECT_EQ(other.GetImageID(FALSE), 0x00020005);
    plain.SetImageID(7, TRUE);
    plain.CheckImageInfo(&other);
    EXPECT_EQ(plain.GetImageID(FALSE), 0x00020005);
    EXPECT_EQ(plain.GetImageID(TRUE), 7); // not negative: kept
}
