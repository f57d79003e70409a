#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "document/core/esrender.h"
#include "document/layout/eschoiinfo.h"
#include "document/layout/esconner.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_flow.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/tables/esintext.h"
#include "testsupport/testsupport.h"

using namespace layouttest;

namespace
{
// Choice label width in the tests.
const int kLabel = 500;

// A choice paragraph in the real flow, one column of the given width; pieces are option texts,
// each opened by a label, after an optional question text. The exam style asks for neither a
// minimum gap nor a right space unless a test sets them.
struct ChoiceFixture
{
    ChoiceFixture(const std::u16string& question, const std::vector<std::u16string>& options, int columns = 0)
        : flow({u""})
    {
        esPara* p = para();
        p->ClearAllContent(1);
        if (!question.empty()) p->InsertString(question.data(), (int)question.size(), 0, -1);
        for (const std::u16string& option : options)
        {
            esChoice* label = new esChoice();
            label->m_abc = ABC{0, (UINT)kLabel, 0};
            p->AppendChrObj(label);
            p->InsertString(option.data(), (int)option.size(), 0, -1);
        }
        p->SetCompos(p->GetCompos().value() | ((DWORD)columns << 13));
        esQuesStyle* exam = flow.sheet.sheet.GetExamStyle();
        exam->m_dwLayout[0] &= ~0xFF00u;
        exam->m_dwLayout[1] &= ~0xFF0000u;
    }
    esPara* para() const { return flow.paras.front(); }
    void Layout(int width)
    {
        flow.Layout(width, 100000);
        flow.Run();
    }
    std::vector<esParaRow*> Rows() const
    {
        std::vector<esParaRow*> rows;
        for (esBaseParaRow* r = para()->GetFirstRow(); r; r = r->m_pNextRow)
            if (esParaRow* p = dynamic_cast<esParaRow*>(r)) rows.push_back(p);
        return rows;
    }
    // Where each label is drawn, from its row's first character.
    std::vector<int> LabelColumns(const esParaRow* row) const
    {
        std::vector<int> xs;
        const tag_ZABC* pos = para()->GetChrPositions();
        for (int i = row->m_nFirst; i < row->m_nEnd; i++)
            if (para()->IsChoice(i)) xs.push_back(pos[i].x + pos[i].y - pos[row->m_nFirst].x);
        return xs;
    }

    FlowFixture flow;
};

std::u16string Letters(int n)
{
    return std::u16string((size_t)n, u'a');
}
} // namespace

// The two lengths come from the exam style's bytes in tenths of the exam font's height.
TEST(ChoiceArrangement, SheetLengthsFollowTheExamFont)
{
    TestSheet t;
    esQuesStyle* exam = t.sheet.GetExamStyle();
    const int height = t.sheet.GetFont(exam->GetExamFont(), 1.0f)->GetFontHeight();
    ASSERT_GT(height, 0);
    // Defaults: right space 0x14 (byte 1 of word 0), minimum offset 0x0A (byte 2 of word 1).
    EXPECT_EQ(t.sheet.GetChoiceLineRightSpace(), height * 20 / 10);
    EXPECT_EQ(t.sheet.GetChoiceMinOffset(), height * 10 / 10);
    exam->m_dwLayout[0] = (exam->m_dwLayout[0] & ~0xFF00u) | (3u << 8);
    exam->m_dwLayout[1] = (exam->m_dwLayout[1] & ~0xFF0000u) | (7u << 16);
    EXPECT_EQ(t.sheet.GetChoiceLineRightSpace(), (int)((unsigned)height * 3u / 10u));
    EXPECT_EQ(t.sheet.GetChoiceMinOffset(), (int)((unsigned)height * 7u / 10u));
}

TEST(ChoiceArrangement, FewerColumnsStepDownAsTheCellsAllow)
{
    struct Case
    {
        int columns;
        int cells;
        int reduced;
    };
    const Case cases[] = {{6, 6, 4}, {5, 8, 4}, {4, 4, 2}, {4, 3, 2}, {4, 5, 3}, {3, 9, 2}, {2, 9, 1}, {1, 9, 1}};
    for (const Case& c : cases)
    {
        esChoiInfo info(0, 0, 0, 0, 20000, 0, 0);
        info.m_cells.resize((size_t)c.cells);
        info.m_byColumns = (BYTE)c.columns;
        info.Reduce();
        EXPECT_EQ(info.m_byColumns, c.reduced) << c.columns << " columns, " << c.cells << " cells";
    }
}

// Cells are found by index: the first cell starting after the index stops the search.
TEST(ChoiceArrangement, FindCellAnswersTheCellHoldingTheIndex)
{
    esChoiInfo info(0, 2, 0, 0, 20000, 0, 0);
    info.m_cells.resize(2);
    info.m_cells[0].nStart = 2;
    info.m_cells[0].nEnd = 5;
    info.m_cells[1].nStart = 6;
    info.m_cells[1].nEnd = 9;
    EXPECT_EQ(info.FindCell(1), nullptr);
    EXPECT_EQ(info.FindCell(2), &info.m_cells[0]);
    EXPECT_EQ(info.FindCell(5), &info.m_cells[0]);
    EXPECT_EQ(info.FindCell(6), &info.m_cells[1]);
    EXPECT_EQ(info.FindCell(9), &info.m_cells[1]);
    EXPECT_EQ(info.FindCell(10), nullptr);
}

// Width 20000 and four requested columns make units of 5000. A label is 500, a letter 500.
TEST(ChoiceArrangement, FourShortOptionsStandOnOneLineAtTheColumnUnits)
{
    ChoiceFixture f(u"", {u"aa", u"bb", u"cc", u"dd"});
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(f.LabelColumns(rows[0]), (std::vector<int>{0, 5000, 10000, 15000}));
    EXPECT_TRUE(rows[0]->m_dwFlags & 0x800);
    EXPECT_TRUE(rows[0]->m_dwFlags & 0x400);
}

// Options of 6500 need two units before the next column: four per line cannot fit, and with
// four options three per line is skipped for two.
TEST(ChoiceArrangement, FourLongOptionsGoTwoPerLine)
{
    ChoiceFixture f(u"", {Letters(12), Letters(12), Letters(12), Letters(12)});
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::make_pair(rows[0]->m_nFirst, rows[0]->m_nEnd), std::make_pair(0, 26));
    EXPECT_EQ(std::make_pair(rows[1]->m_nFirst, rows[1]->m_nEnd), std::make_pair(26, 52));
    for (esParaRow* row : rows) EXPECT_EQ(f.LabelColumns(row), (std::vector<int>{0, 10000}));
}

// The fourth option (7000) cannot end the first line within the columns, so three per line are
// tried; both lines then share the column positions that the widest option of each column sets.
TEST(ChoiceArrangement, FiveOptionsTryThreePerLineAndAlignAcrossLines)
{
    ChoiceFixture f(u"", {u"aa", u"bb", u"cc", Letters(13), u"ee"});
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(f.LabelColumns(rows[0]), (std::vector<int>{0, 10000, 15000}));
    EXPECT_EQ(f.LabelColumns(rows[1]), (std::vector<int>{0, 10000}));
    ASSERT_NE(f.flow.flow, nullptr);
}

// Question text within the first third of the line keeps the options beside it, offset by the
// question's width; farther than a third, the options begin a line of their own.
TEST(ChoiceArrangement, OptionsShareTheQuestionsLineOnlyWhenItIsShort)
{
    ChoiceFixture near(Letters(4), {u"aa", u"bb"});
    near.Layout(20000);
    std::vector<esParaRow*> rows = near.Rows();
    ASSERT_EQ(rows.size(), 1u);
    // Area 18000 wide: units of 4500 after the question's 2000.
    EXPECT_EQ(near.LabelColumns(rows[0]), (std::vector<int>{2000, 6500}));

    ChoiceFixture far(Letters(16), {u"aa", u"bb"});
    far.Layout(20000);
    rows = far.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->m_nEnd, 16);
    EXPECT_EQ(rows[1]->m_nFirst, 16);
    EXPECT_EQ(far.LabelColumns(rows[1]), (std::vector<int>{0, 5000}));
}

// A paragraph asking for one column puts every option on a line of its own.
TEST(ChoiceArrangement, OneRequestedColumnGivesOneOptionPerLine)
{
    ChoiceFixture f(u"", {u"aa", u"bb", u"cc"}, 1);
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); i++)
    {
        EXPECT_EQ(rows[i]->m_nFirst, (int)i * 3);
        EXPECT_TRUE(rows[i]->m_dwFlags & 0x400);
    }
}

// With the exam style's minimum gap a cell needs room for the gap too: 4500 + 1000 needs two
// units, so two options per line.
TEST(ChoiceArrangement, TheMinimumOffsetWidensTheCells)
{
    ChoiceFixture f(u"", {Letters(8), Letters(8), Letters(8), Letters(8)});
    esQuesStyle* exam = f.flow.sheet.sheet.GetExamStyle();
    const int height = f.flow.sheet.sheet.GetFont(exam->GetExamFont(), 1.0f)->GetFontHeight();
    ASSERT_GT(height, 0);
    // A gap of about 1000.
    const unsigned factor = (unsigned)std::max(1, 10000 / height);
    exam->m_dwLayout[1] |= factor << 16;
    const int gap = f.flow.sheet.sheet.GetChoiceMinOffset();
    ASSERT_GT(gap, 500);
    ASSERT_LT(gap, 3000);
    f.Layout(20000);
    EXPECT_EQ(f.Rows().size(), 2u);
}

// In a columned paragraph a tab bounds a choice cell: each tab reaches to the next column unit.
TEST(ChoiceArrangement, ColumnTabsReachTheNextColumn)
{
    ChoiceFixture f(u"aa\tbb\tcc\tdd", {});
    f.para()->m_wState |= 0x40;
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 1u);
    const tag_ZABC* pos = f.para()->GetChrPositions();
    const int x0 = pos[rows[0]->m_nFirst].x;
    EXPECT_EQ(pos[3].x - x0, 5000);
    EXPECT_EQ(pos[6].x - x0, 10000);
    EXPECT_EQ(pos[9].x - x0, 15000);
    for (int tab : {2, 5, 8}) EXPECT_EQ(esChoiInfo::GetTabKind(f.para(), tab), 2) << tab;
}

// One column asked for: a column tab ends its option's line and widens it to whole units.
TEST(ChoiceArrangement, OneColumnWidensTheLineOfAColumnTab)
{
    ChoiceFixture f(u"", {u"aa\t", u"bb"}, 1);
    f.para()->m_wState |= 0x40;
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->m_nEnd, 4);
    // The tab takes the rest of the one 20000 unit after the label (laid out from the exam
    // style once the text numbers it) and "aa".
    const tag_ZABC* pos = f.para()->GetChrPositions();
    EXPECT_EQ(pos[3].x - pos[rows[0]->m_nFirst].x + pos[3].y, 20000);
    EXPECT_GT(pos[3].y, 0);
}

// A block tab (a tab in an extra format flagged 0x8000) inside an option ends that option's
// line: the four short options that would share one line stand two and two.
TEST(ChoiceArrangement, ABlockTabInsideAnOptionEndsItsLine)
{
    ChoiceFixture f(u"", {u"aa", u"bb", u"cc", u"dd"});
    esFont* block = new esFont;
    block->m_wFontID = block->m_wRefFont1 = block->m_wRefFont2 = 0;
    block->m_dwFlags = ES_FONT_EXTRA | 0x8000;
    const WORD blockFont = (WORD)f.flow.sheet.sheet.GetIndex(block);
    // Between the two letters of the second option.
    f.para()->InsertString(u"\t", 1, blockFont, 5);
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::make_pair(rows[0]->m_nFirst, rows[0]->m_nEnd), std::make_pair(0, 7));
    EXPECT_EQ(esChoiInfo::GetTabKind(f.para(), 5), 3);
    for (esParaRow* row : rows) EXPECT_EQ(f.LabelColumns(row), (std::vector<int>{0, 5000}));
}

// A choice cell is read as one run by the choice reader, which takes the marks as the plain
// reader does: a bookmark or a note in an option flags the row, and the cells keep their
// columns.
TEST(ChoiceArrangement, MarksInsideACellFlagItsRow)
{
    for (const bool note : {false, true})
    {
        ChoiceFixture f(u"", {u"aa", u"bb", u"cc", u"dd"});
        // Inside the second option, after its label and first letter.
        esChrObj* mark = note ? static_cast<esChrObj*>(new esTmplNote()) : new esTmplBookMark(0);
        f.para()->AddChrObj(mark, 5, nullptr);
        f.Layout(20000);
        const std::vector<esParaRow*> rows = f.Rows();
        ASSERT_EQ(rows.size(), 1u) << note;
        EXPECT_EQ(f.LabelColumns(rows[0]), (std::vector<int>{0, 5000, 10000, 15000})) << note;
        const DWORD flags = rows[0]->m_dwFlags & (esConner::F_BOOKMARK | esConner::F_NOTE);
        EXPECT_EQ(flags, note ? (DWORD)esConner::F_NOTE : (DWORD)esConner::F_BOOKMARK) << note;
    }
}

// The labels are drawn where the arrangement put them: each option's gap stands before the next
// label, so the label's ink begins at its column and the gap holds none.
TEST(ChoiceArrangement, LabelsAreDrawnAtTheirColumns)
{
    ChoiceFixture f(u"", {u"aa", u"bb", u"cc", u"dd"});
    // Letters a font-height wide: no installed font's glyph reaches past its advance.
    for (WCHAR c : {u'a', u'b', u'c', u'd'}) f.flow.sheet.metrics.SetAdvance(c, 1000);
    f.Layout(20000);
    const std::vector<esParaRow*> rows = f.Rows();
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<int> columns = f.LabelColumns(rows[0]);
    ASSERT_EQ(columns, (std::vector<int>{0, 5000, 10000, 15000}));
    const tag_ZABC* pos = f.para()->GetChrPositions();
    // Where the text before each further label ends: the label's record begins there.
    std::vector<int> textEnds;
    for (int i = rows[0]->m_nFirst + 1; i < rows[0]->m_nEnd; i++)
        if (f.para()->IsChoice(i)) textEnds.push_back(pos[i].x - pos[rows[0]->m_nFirst].x);
    ASSERT_EQ(textEnds.size(), 3u);

    // Ten units a pixel, the row's first character at pixel 20.
    layouttest::LogicalCanvas canvas(2200, 150, 22000, 1500);
    {
        esRender render(&canvas.dc, &f.flow.sheet.sheet);
        f.para()->Draw(&render, nullptr, 200 - pos[rows[0]->m_nFirst].x, 200, rows[0]);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/choice_columns.png");
    const auto dark = [&](int from, int to)
    { return canvas.surface.CountDark(std::max(from, 0), 0, std::min(to, 2200), 150); };
    for (size_t k = 0; k < columns.size(); k++)
    {
        const int start = 20 + columns[k] / 10;
        EXPECT_GT(dark(start, start + 100), 0) << "label " << k << " shows at its column";
        EXPECT_EQ(dark(start - 30, start - 2), 0) << "nothing just before label " << k;
        if (k + 1 < columns.size())
        {
            ASSERT_LT(textEnds[k] + 500, columns[k + 1]);
            EXPECT_EQ(dark(20 + textEnds[k] / 10 + 5, 20 + columns[k + 1] / 10 - 2), 0) << "the gap after option " << k;
        }
    }
}
