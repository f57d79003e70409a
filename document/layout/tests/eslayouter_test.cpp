#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayouter.h"
#include "document/layout/esparow.h"
#include "document/layout/esregion.h"
#include "document/layout/tests/layout_flow.h"
#include "document/layout/tests/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/text/eslinebox.h"

using layouttest::TestSheet;

using layouttest::FlowFixture;
using layouttest::Words;

// Paragraphs flow down one column and on into the next when it is full; every row lies in the
// item that received it, below the previous one.
TEST(LayoutDriver, ParagraphsFlowDownColumnsInOrder)
{
    FlowFixture f({Words(8), Words(8), Words(8)});
    f.Layout(10000, 5000);
    f.Run();
    int rows = 0;
    int lastTop = -1;
    int lastItem = 0;
    for (int i = 0; i < 3; i++)
        for (esBaseParaRow* r = f.paras[(size_t)i]->GetFirstRow(); r; r = r->m_pNextRow, rows++)
        {
            const int item = f.flow->FindColumnItem(r->m_pColumn)->GetIndex();
            ASSERT_GE(item, lastItem);
            if (item == lastItem)
            {
                EXPECT_GT(r->m_rcRow.top, lastTop);
            }
            lastItem = item;
            lastTop = r->m_rcRow.top;
            EXPECT_LE(r->m_rcRow.bottom, 5000);
        }
    EXPECT_GE(rows, 6);
    EXPECT_GT(lastItem, 0);
}

// A page break on the first paragraph of an empty first column does nothing; on a later
// paragraph it moves the flow to the first column of the next page, past free columns.
TEST(LayoutDriver, PageBreakMovesOnlyFromAColumnThatHoldsSomething)
{
    FlowFixture f({Words(2), Words(2), Words(2)});
    f.Style(0, [](esParaStyle& s) { s.SetBreaks(0x1000); });
    f.Style(1, [](esParaStyle& s) { s.SetBreaks(0x1000); });
    f.Layout(10000, 6000, 2);
    f.Run();
    EXPECT_EQ(f.Items(0), std::vector<int>({0}));
    esColumnItem* item = f.flow->FindColumnItem(f.paras[1]->GetFirstRow()->m_pColumn);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPgIdx(), 1);
    EXPECT_EQ(item->GetColumnID(), 0);
    EXPECT_EQ(f.paras[1]->GetFirstRow()->m_rcRow.top, 0);
    EXPECT_EQ(f.Items(2), f.Items(1));
}

// The keep rules move a paragraph (or its group) into the next column only when it does not
// already start one: keep-with-previous takes the group's head along, keep-lines-together moves
// a paragraph split across columns.
TEST(LayoutDriver, KeepWithPreviousAndKeepLinesTogetherMoveWholeParagraphs)
{
    {
        // Four lines to a column: the head (one line) and its follower (two lines) would be split.
        FlowFixture f({Words(8), Words(4), Words(8)});
        f.paras[2]->m_wState |= ES_PS_KEEP_WITH_PREVIOUS;
        f.Layout(10000, 6000);
        f.Run();
        EXPECT_EQ(f.Items(0), std::vector<int>({0, 0}));
        EXPECT_EQ(f.Items(1), std::vector<int>({1}));
        EXPECT_EQ(f.Items(2), std::vector<int>({1, 1}));
        EXPECT_EQ(f.paras[1]->GetFirstRow()->m_rcRow.top, 0);
    }
    {
        // A group that already starts its column stays, though it does not fit.
        FlowFixture f({Words(4), Words(20)});
        f.paras[1]->m_wState |= ES_PS_KEEP_WITH_PREVIOUS;
        f.Layout(10000, 6000);
        f.Run();
        EXPECT_EQ(f.Items(0), std::vector<int>({0}));
        EXPECT_EQ(f.Items(1), std::vector<int>({0, 0, 0, 1, 1}));
    }
    {
        FlowFixture f({Words(12), Words(8)});
        f.paras[1]->m_wState |= ES_PS_KEEP_LINES;
        f.Layout(10000, 6000);
        f.Run();
        EXPECT_EQ(f.Items(0), std::vector<int>({0, 0, 0}));
        EXPECT_EQ(f.Items(1), std::vector<int>({1, 1}));
    }
}

// Keep-rows-together: a three-line paragraph whose last line would stand alone in the next
// column moves whole; in a five-line one the split moves up one line, so that its last two
// lines start the next column.
TEST(LayoutDriver, KeepRowsTogetherMovesShortParagraphsWholeAndSplitsLongOnesAboveTheLastTwoLines)
{
    {
        FlowFixture f({Words(8), Words(12)});
        f.paras[1]->m_wState |= ES_PS_KEEP_ROWS;
        f.Layout(10000, 6000);
        f.Run();
        EXPECT_EQ(f.Items(0), std::vector<int>({0, 0}));
        EXPECT_EQ(f.Items(1), std::vector<int>({1, 1, 1}));
        EXPECT_EQ(f.paras[1]->GetFirstRow()->m_rcRow.top, 0);
    }
    {
        FlowFixture f({Words(20)});
        f.paras[0]->m_wState |= ES_PS_KEEP_ROWS;
        f.Layout(10000, 6000);
        f.Run();
        EXPECT_EQ(f.Items(0), std::vector<int>({0, 0, 0, 1, 1}));
    }
}

// A blank-space paragraph asking for more than a column splits into pieces of the usable
// height, each in the next column, all marked as split.
TEST(LayoutDriver, BlankSpaceTallerThanTheColumnSplitsIntoMarkedRows)
{
    FlowFixture f({Words(4), u""});
    ESCOMPOS compos;
    compos.set_nature(11);
    f.paras[1]->SetCompos(compos);
    f.Layout(10000, 6000);
    f.flow->m_blank = BLANKINFO{0, 0, 14000, 14000, 0};
    f.Run();
    std::vector<int> heights;
    std::vector<int> items;
    for (esBaseParaRow* r = f.paras[1]->GetFirstRow(); r; r = r->m_pNextRow)
    {
        if (!r->isKindOf(esBlankRow::ID())) continue;
        heights.push_back(r->height());
        items.push_back(f.flow->FindColumnItem(r->m_pColumn)->GetIndex());
        EXPECT_TRUE(static_cast<esBlankRow*>(r)->GetBlankFlag() & esBaseParaRow::ES_BLANK_SPLIT);
    }
    EXPECT_EQ(heights, std::vector<int>({6000, 6000, 2000}));
    EXPECT_EQ(items, std::vector<int>({1, 2, 3}));
}

// A hidden paragraph gets one row over its whole text, marked as such, and takes no height.
TEST(LayoutDriver, HiddenParagraphGetsOneWholeRowWithoutHeight)
{
    FlowFixture f({Words(4), Words(12), Words(4)});
    f.paras[1]->m_wState |= esPara::ES_PS_HIDDEN;
    f.Layout(10000, 6000);
    f.Run();
    ASSERT_EQ(f.RowCount(1), 1);
    const esParaRow* row = dynamic_cast<esParaRow*>(f.paras[1]->GetFirstRow());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_nFirst, 0);
    EXPECT_EQ(row->m_nEnd, f.paras[1]->length());
    EXPECT_TRUE(row->m_dwFlags & esParaRow::ROW_WHOLE_PARA);
    EXPECT_EQ(f.paras[2]->GetFirstRow()->m_rcRow.top, f.paras[0]->GetLastRow()->m_rcRow.bottom);
}

// A line that fits nowhere beside a floating object goes below it; one that fits beside it
// stays on the object's band.
TEST(LayoutDriver, ALineThatFitsNowhereBesideAFloatGoesBelowIt)
{
    struct Case
    {
        std::u16string text;
        int top;
    };
    // What this table proves: a 7000-wide word cannot use the 6000 left of the object, a
    // 2000-wide one can.
    const Case cases[] = {{u"abcdefghijklmn", 2000}, {u"abcd", 0}};
    for (const Case& c : cases)
    {
        FlowFixture f({c.text});
        f.Layout(10000, 6000);
        f.flow->GetCurItem()->AddRgn(new esRgn(6000, 0, 10000, 2000, 2));
        f.Run();
        ASSERT_EQ(f.RowCount(0), 1);
        EXPECT_EQ(f.paras[0]->GetFirstRow()->m_rcRow.top, c.top);
        EXPECT_LE(f.paras[0]->GetFirstRow()->m_rcRow.right, c.top ? 10000 : 6000);
    }
}
