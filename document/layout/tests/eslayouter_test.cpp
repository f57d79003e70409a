#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/layout/esupdaterect.h"
#include "document/exam/esques.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayouter.h"
#include "document/layout/esparow.h"
#include "document/layout/esregion.h"
#include "document/testing/layout_flow.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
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

// The answer space of a question, sized by its blank paragraph for the column item: the test
// font's line box is 1472 (1024 + 448), the question asks 300 % of a line (4416) and at least
// 100 % (1472) to stand together. The table gives the item's usable and full heights.
TEST(LayoutDriver, BlankSpaceIsSizedByTheQuestionForTheRoomLeft)
{
    struct Case
    {
        const char* name;
        int height;
        int used;
        WORD quesFlags;
        int result;
        DWORD flags;
        int toPlace;
        int minPercent = 100;
    };
    const Case cases[] = {
        {"all of it fits", 10000, 0, 0, 1, 0x400, 4416},
        {"the least part fits: what is left", 10000, 7000, 0, 1, 0x800, 3000},
        {"too little room: moves on whole", 10000, 9000, 0, 1, 0x800, -4416},
        {"locked: stays and fills on", 10000, 9000, ES_QUES_ACROSS_PAGES, 1, 0, 4416},
        {"locked in short columns: whole columns after", 2000, 1000, ES_QUES_ACROSS_PAGES, 1, 0, 4472},
        // 2000 left: a line's room but below the least part of 150 % (2208).
        {"locked and room for a line", 10000, 8000, ES_QUES_ACROSS_PAGES, 1, 0x800, 4416, 150},
        {"invisible question", 10000, 0, ES_QUES_SHARE_SURPLUS, 1, 0x500, 4416},
    };
    for (const Case& c : cases)
    {
        esQues ques;
        ques.m_wBlank = 300;
        ques.m_wBlankMin = (WORD)c.minPercent;
        ques.m_wFlags = c.quesFlags;
        FlowFixture f({Words(2), u""});
        ESCOMPOS compos;
        compos.set_nature(11);
        f.paras[1]->SetCompos(compos);
        f.paras[0]->BindQues(&ques);
        f.paras[1]->BindQues(&ques);
        const RECT rc{0, 0, 10000, c.height};
        esColumnItem item(nullptr, &rc, 1, 0, 0, 0);
        item.SetCurrY(c.used);
        BLANKINFO info{};
        EXPECT_EQ(f.paras[1]->GetBlankSize(&f.sheet.sheet, &item, &info), c.result) << c.name;
        EXPECT_EQ(info.dwFlags, c.flags) << c.name;
        EXPECT_EQ(info.nToPlace, c.toPlace) << c.name;
        EXPECT_EQ(info.nWanted, 4416) << c.name;
        EXPECT_EQ(info.nMinimum, 1472 * c.minPercent / 100) << c.name;
        f.paras[0]->BindQues(nullptr);
        f.paras[1]->BindQues(nullptr);
    }
}

// Laid out, the blank row takes what the question asks (400 % of a line: 5888) less what its
// paragraphs already take, its text included here;
// a paragraph that is followed by another blank one asks nothing, and without a question there
// is no blank.
TEST(LayoutDriver, BlankRowsTakeTheQuestionsSpaceLessWhatItsParagraphsTake)
{
    esQues ques;
    ques.m_wBlank = 400;
    ques.m_wFlags = ES_QUES_WITH_QUESTION;
    FlowFixture f({Words(2), u"", u""});
    ESCOMPOS compos;
    compos.set_nature(11);
    for (int i : {1, 2})
    {
        f.paras[(size_t)i]->SetCompos(compos);
        f.paras[(size_t)i]->BindQues(&ques);
    }
    f.paras[0]->BindQues(&ques);
    f.Layout(10000, 50000);
    f.Run();
    const auto blanks = [&](int i) {
        std::vector<int> heights;
        for (esBaseParaRow* r = f.paras[(size_t)i]->GetFirstRow(); r; r = r->m_pNextRow)
            if (r->isKindOf(esBlankRow::ID())) heights.push_back(r->height());
        return heights;
    };
    EXPECT_TRUE(blanks(1).empty());
    const int used = f.paras[0]->GetHeight() + f.paras[1]->GetHeight() + f.paras[2]->GetHeight();
    ASSERT_LT(used, 5888);
    EXPECT_EQ(blanks(2), std::vector<int>({5888 - used}));
    for (esPara* p : f.paras) p->BindQues(nullptr);
}

// Where a laid-out paragraph stands: its first row's top-left on the page (or its column's x),
// and how far below that first row the row of a character begins or ends.
TEST(LayoutDriver, AParagraphAnswersItsTopLeftAndTheOffsetsOfItsRows)
{
    FlowFixture f({Words(4), Words(12)});
    f.Layout(10000, 50000);
    f.Run();
    esPara* p = f.paras[1];
    const esBaseParaRow* first = p->GetFirstRow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(p->GetLeftTop(1), zPoint(first->m_rcRow.left, first->m_rcRow.top));
    EXPECT_EQ(p->GetLeftTop(0), zPoint(0, first->m_rcRow.top));
    EXPECT_EQ(esPara().GetLeftTop(1), zPoint(0, 0));
    const int line = first->height();
    // Words(12) makes three lines of four words (20 characters each).
    EXPECT_EQ(p->GetVertOffset(0, 1), 0);
    EXPECT_EQ(p->GetVertOffset(0, 0), line);
    EXPECT_EQ(p->GetVertOffset(25, 1), line);
    EXPECT_EQ(p->GetVertOffset(45, 0), 3 * line);
    EXPECT_EQ(p->GetVertOffset(p->length(), 0), 3 * line) << "the end belongs to the last row";
    EXPECT_EQ(f.paras[0]->GetVertOffset(1000, 1), 0) << "no row holds it";
}

// Typing relays the rows in place and collects what to repaint: the rows the edit reached,
// each with its repaint margin, and not the rows before it that kept their text.
TEST(LayoutDriver, QuickRelayoutRepaintsOnlyTheRowsTheEditReached)
{
    FlowFixture f({u"aaaa bbbb cccc dddd"});
    f.Layout(6000, 50000);
    f.Run();
    esPara* p = f.paras[0];
    ASSERT_EQ(f.RowCount(0), 2);
    const esBaseParaRow* second = p->GetFirstRow()->m_pNextRow;
    const zRect before = second->m_rcRow;
    const WCHAR c = u'x';
    p->InsertString(&c, 1, 0, 12);
    p->set_modify_flag();
    esUpdateRect update(0, 0);
    ASSERT_EQ(p->QuickRelayout(12, 0, &update, &f.sheet.sheet), 1);
    ASSERT_NE(update.GetBounding(), nullptr);
    const RECT* rc = update.GetBounding();
    EXPECT_EQ(rc->top, before.top - 800);
    EXPECT_EQ(rc->bottom, before.bottom + 800);
}

// Characters after each of which a line may break (ideographs) are fitted several at a time
// while the line keeps them all: the lines still end where fitting them one by one ends them,
// with punctuation, words, tabs and characters of other widths among them.
TEST(LayoutDriver, IdeographLinesEndWhereFittingEachCharacterAloneEndsThem)
{
    const std::u16string han = u"\u6392\u7248\u628A\u6BB5\u843D\u5206\u6210\u884C\u518D\u653E\u8FDB\u680F\u4E2D";
    const std::vector<std::u16string> texts = {
        han + han + han + han,
        han + u"\uFF0C" + han + u"\u3002" + han + u"abcd " + han + han,
        u"abcd efgh " + han + u"\t" + han + u"ij " + han + han + u"\u3002",
        u"\u6392" + han + u"\u6392\u6392 " + han + u"-" + han,
    };
    for (int width : {4000, 7300, 10000, 12345})
    {
        FlowFixture f(texts);
        // Uneven widths: which character ends a line depends on all before it.
        f.sheet.metrics.SetAdvance(u'\u628A', 1700);
        f.sheet.metrics.SetAdvance(u'\u5206', 300);
        f.sheet.metrics.SetAdvance(u'\u884C', 2900);
        f.Layout(width, 1000000);
        f.Run();
        for (size_t i = 0; i < texts.size(); i++)
        {
            const std::vector<std::pair<int, int>> driven = layouttest::RowSpans(*f.paras[i]);
            ASSERT_GT(driven.size(), 1u) << "width " << width << " paragraph " << i;
            layouttest::LineColumn oneByOne(width);
            oneByOne.Layout(*f.paras[i], &f.sheet.sheet);
            EXPECT_EQ(driven, layouttest::RowSpans(*f.paras[i])) << "width " << width << " paragraph " << i;
        }
    }
}
