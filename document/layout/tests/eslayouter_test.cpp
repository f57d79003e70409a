#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayouter.h"
#include "document/layout/esparow.h"
#include "document/layout/esregion.h"
#include "document/layout/tests/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/text/eslinebox.h"

using layouttest::TestSheet;

namespace
{
// A flow of equal columns side by side on pages: an item that fills continues in the next
// column of its page, the last column of a page in the first column of the next one.
class TestFlow : public esLayouter
{
public:
    TestFlow(esLayoutInfo* info, int width, int height, int columns) : esLayouter(info, nullptr), m_nWidth(width),
                                                                     m_nHeight(height), m_nColumns(columns)
    {
        // As in a page flow: an item may be overfilled only by a line taller than a whole page.
        SetEntireHeight(height);
        const RECT rc{0, 0, width, height};
        esColumnItem* first = new esColumnItem(this, &rc, 1, 0, 0, 0);
        AddColumnItem(first);
        SwitchColumn(first);
    }

    esColumnItem* GetNextColumn(esColumnItem* item, int newPage) override
    {
        if (item->m_pNext) return item->m_pNext;
        const int column = newPage ? 0 : (item->GetColumnID() + 1) % m_nColumns;
        const WORD page = (WORD)(column == 0 ? item->GetPgIdx() + 1 : item->GetPgIdx());
        const RECT rc{column * (m_nWidth + 1000), 0, column * (m_nWidth + 1000) + m_nWidth, m_nHeight};
        esColumnItem* next = new esColumnItem(this, &rc, 1, page, (WORD)(item->GetIndex() + 1), (WORD)column);
        AddColumnItem(next);
        return next;
    }

    // The answer space a blank paragraph asks for in the tests.
    BLANKINFO m_blank{};
    int GetBlankSize(esPara*, BLANKINFO* info) override
    {
        if (!m_blank.nToPlace) return 0;
        *info = m_blank;
        return 1;
    }

    using esLayouter::ApplyBreakBefore;

private:
    int m_nWidth;
    int m_nHeight;
    int m_nColumns;
};

// Paragraphs of the test font (every line 1000 high with the default spacing, Latin letters 500
// wide) in one box, numbered for the flow's slots.
struct FlowFixture
{
    explicit FlowFixture(const std::vector<std::u16string>& texts)
    {
        for (const std::u16string& t : texts)
        {
            esPara* para = new esPara();
            para->InsertString(t.data(), (int)t.size(), 0, -1);
            box.Append(para);
            para->m_nOrder = (UINT)paras.size();
            paras.push_back(para);
        }
        info.m_pStyleSheet = &sheet.sheet;
        info.m_nPageHeight = 100000;
    }

    // A paragraph style made by change, taken by paragraph i.
    template <class Change> void Style(int i, Change change)
    {
        if (sheet.sheet.m_paraSheet.GetCount() == 0) sheet.sheet.m_paraSheet.GetIndex(new esParaStyle());
        esParaStyle* style = new esParaStyle();
        change(*style);
        paras[(size_t)i]->ResetParaSIdx((WORD)sheet.sheet.m_paraSheet.GetIndex(style), nullptr);
    }

    // Lays every paragraph out in a flow of columns width x height.
    void Layout(int width, int height, int columns = 1)
    {
        flow = std::make_unique<TestFlow>(&info, width, height, columns);
        Prepare();
    }
    void Prepare()
    {
        for (esPara* p : paras) p->RecalcLayout(nullptr, &sheet.sheet, 1, nullptr);
        flow->InitSlots((int)paras.size() + 1);
    }
    void Run() { flow->RebuildCellRows(paras.front()); }

    // The page and column of each paragraph row of paragraph i, as (item index) per row.
    std::vector<int> Items(int i) const
    {
        std::vector<int> items;
        for (esBaseParaRow* r = paras[(size_t)i]->GetFirstRow(); r; r = r->m_pNextRow)
        {
            esColumnItem* item = flow->FindColumnItem(r->m_pColumn);
            items.push_back(item ? item->GetIndex() : -1);
        }
        return items;
    }
    int RowCount(int i) const
    {
        int n = 0;
        for (esBaseParaRow* r = paras[(size_t)i]->GetFirstRow(); r; r = r->m_pNextRow) n++;
        return n;
    }

    TestSheet sheet;
    esLayoutInfo info;
    esLineBox box;
    std::vector<esPara*> paras;
    std::unique_ptr<TestFlow> flow;
};

// n words of four letters: 2500 wide each with its space, four to a 10000 line.
std::u16string Words(int n)
{
    std::u16string s;
    for (int i = 0; i < n; i++) s += u"abcd ";
    return s;
}
} // namespace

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
