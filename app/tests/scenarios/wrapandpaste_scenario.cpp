// A user writes a long line of Latin words and Chinese text with Chinese commas (the Chinese
// comes from another program's clipboard, the Latin from the keyboard): the line wraps over
// several rows and no row begins with "，", in the layout and in the pixels (a comma's ink lies
// low in its cell, a row's first character has ink high up). Three typed paragraphs, selected with
// their breaks and copied, go with Ctrl+V into the middle of a fourth paragraph of another document:
// five paragraphs show in five rows, the caret at the start of the split-off tail. Backspace
// joins the tail back, and Delete takes a selection over two paragraph breaks away.
#include "app/tests/scenarios/scenario.h"

#include "app/tests/scenarios/clipboardtext.h"
#include "app/tests/scenarios/xclipowner.h"

#include <afxwin.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/edit/estextui.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"

using scenario::Scenario;

namespace
{
const char16_t kComma = u'\uFF0C';

// The upper part of a row where letters and Chinese characters have ink and a comma has none.
LONG Upper(const RECT& row)
{
    return row.top + (row.bottom - row.top) * 6 / 10;
}

std::vector<esParaRow*> RowsOf(esPara* para)
{
    std::vector<esParaRow*> rows;
    for (esBaseParaRow* r = para ? para->GetFirstRow() : nullptr; r; r = r->m_pNextRow)
        if (auto* row = dynamic_cast<esParaRow*>(r)) rows.push_back(row);
    return rows;
}

// A row's box in the main frame's window coordinates, as the view shows it.
RECT RowOnFrame(epDocView* view, esParaRow* row, const RECT& client)
{
    zRect box;
    row->GetRectOnPage(box, 0);
    return scenario::PageRectOnFrame(view, client, box);
}
} // namespace

TEST_F(Scenario, WrapAndPaste)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);

    // Latin runs of every length from one to seven letters before each Chinese run, so that a
    // comma would come to stand at the start of a row somewhere if nothing kept it back.
    std::u16string chinese;
    for (int i = 0; i < 36; ++i)
        chinese += std::u16string((size_t)(i % 7 + 1), (char16_t)(u'a' + i % 26)) + u" \u4E2D\u6587\u5B57" + kComma;
    Type(u"Start of the line ");
    auto other = scenario::OfferTextFromOutside(chinese);
    if (other)
    {
        ASSERT_TRUE(other->owning()) << "the other program could not take the clipboard";
    }
    WaitUntil([] { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }, 3000);
    Key('V', ui::kCtrl);
    other.reset();
    Type(u" and typed words at the end");
    const std::u16string line = u"Start of the line " + chinese + u" and typed words at the end";
    ExpectText(doc, line, "the typed and pasted line");
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    esPara* para = paras[0];
    session.Advance(1000);
    Shot("long-line");
    const std::vector<esParaRow*> rows = RowsOf(para);
    ASSERT_GE(rows.size(), 3u) << "the long line wraps";
    const RECT client = ViewOnFrame();
    int commasSeen = 0;
    std::vector<RECT> firstCells;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const int first = rows[r]->m_nFirst;
        ASSERT_LT(first, para->length());
        EXPECT_NE(para->GetAt(first), kComma) << "row " << r << " begins with a comma";
        const POINT a = ClientAtChar(view, para, first);
        const POINT b = ClientAtChar(view, para, first + 1);
        const RECT box = RowOnFrame(view, rows[r], client);
        if (para->GetAt(first) == u' ') continue;
        firstCells.push_back(RECT{client.left + a.x, box.top, client.left + b.x - 1, Upper(box)});
    }
    // A comma inside a row: its cell's upper half shows no ink, which is what tells it apart.
    std::vector<RECT> commaCells;
    for (esParaRow* row : rows)
        for (int i = row->m_nFirst + 1; i < row->m_nEnd && i + 1 < para->length() && commaCells.size() < 3; ++i)
            if (para->GetAt(i) == kComma)
            {
                const POINT a = ClientAtChar(view, para, i);
                const POINT b = ClientAtChar(view, para, i + 1);
                const RECT box = RowOnFrame(view, row, client);
                commaCells.push_back(RECT{client.left + a.x, box.top, client.left + b.x - 1, Upper(box)});
            }
    GoToTextEnd(doc);
    session.Advance(1000);
    const ui::Image wrapped = Shot("wrapped");
    ASSERT_TRUE(wrapped.valid());
    for (size_t r = 0; r < firstCells.size(); ++r)
    {
        if (firstCells[r].right <= firstCells[r].left) continue;
        EXPECT_GT(InkIn(wrapped, firstCells[r]).dark, 0) << "cell " << r << ": a row's first character has ink high up";
    }
    ASSERT_FALSE(commaCells.empty());
    for (const RECT& cell : commaCells)
    {
        if (cell.right <= cell.left) continue;
        ++commasSeen;
        EXPECT_EQ(InkIn(wrapped, cell).dark, 0) << "a comma's ink lies low in its cell";
    }
    EXPECT_GT(commasSeen, 0);

    // Three paragraphs copied whole with their breaks: from the end of the paragraph before them
    // to the start of the one after.
    epDoc* source = NewDocument();
    ASSERT_NE(source, nullptr);
    for (const char16_t* text : {u"Zero", u"One", u"Two", u"Three"})
    {
        Type(text);
        Key(VK_RETURN);
    }
    Type(u"Four");
    ExpectText(source, u"Zero\nOne\nTwo\nThree\nFour", "the source paragraphs");
    Key(VK_HOME, ui::kCtrl);
    Key(VK_END);
    // Over Zero's break, One and its break, Two and its break, Three and its break.
    for (int i = 0; i < 1 + 4 + 4 + 6; ++i) Key(VK_RIGHT, ui::kShift);
    esTextUI* sourceUi = ActiveDocView()->GetAgent()->GetTUI(31);
    ASSERT_NE(sourceUi, nullptr);
    ASSERT_EQ(sourceUi->GetSelState(), 1) << "the three paragraphs are selected";
    Key('C', ui::kCtrl);

    // Into the middle of a fourth paragraph in another document.
    epDoc* target = NewDocument();
    ASSERT_NE(target, nullptr);
    Type(u"FourthPara");
    Key(VK_HOME);
    for (int i = 0; i < 3; ++i) Key(VK_RIGHT);
    Key('V', ui::kCtrl);
    ExpectText(target, u"Fou\nOne\nTwo\nThree\nrthPara", "the paste splits the fourth paragraph");
    paras = Paragraphs(target);
    ASSERT_EQ(paras.size(), 5u);
    epDocView* targetView = ActiveDocView();
    ASSERT_NE(targetView, nullptr);
    esTextUI* ui = targetView->GetAgent()->GetTUI(31);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->caret().Owner(), paras[4]) << "the caret stands in the tail";
    EXPECT_EQ(ui->caret().Pos(), 0) << "at its start";
    session.Advance(1000);
    const ui::Image pasted = Shot("pasted-inside");
    ASSERT_TRUE(pasted.valid());
    LONG lastTop = -1;
    for (size_t i = 0; i < paras.size(); ++i)
    {
        const RECT row = LineOnFrame(paras[i]);
        ASSERT_GT(row.bottom, row.top) << "paragraph " << i << " is laid out";
        EXPECT_GT(row.top, lastTop) << "paragraph " << i << " stands in a row below the one before";
        lastTop = row.top;
        EXPECT_GT(InkIn(pasted, row).dark, 5) << "paragraph " << i << " shows";
    }

    // Backspace at the tail's start joins it to the paragraph before.
    Key(VK_BACK);
    ExpectText(target, u"Fou\nOne\nTwo\nThreerthPara", "Backspace joined the tail");
    // A selection from the document's start over two paragraphs and their breaks, deleted.
    Key(VK_HOME, ui::kCtrl);
    for (int i = 0; i < 4 + 4; ++i) Key(VK_RIGHT, ui::kShift);
    Key(VK_DELETE);
    ExpectText(target, u"Two\nThreerthPara", "Delete took the two paragraphs away");
    paras = Paragraphs(target);
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(ui->caret().Owner(), paras[0]);
    EXPECT_EQ(ui->caret().Pos(), 0);
    const ui::Image deleted = Shot("deleted");
    ASSERT_TRUE(deleted.valid());
    EXPECT_GT(InkIn(deleted, LineOnFrame(paras[0])).dark, 5);

    for (int i = 0; i < 4; ++i) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
