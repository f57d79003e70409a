// Text from outside the keyboard through the controller's input buffer: carriage returns, line
// feeds and their one question, dropped control characters, counts that cannot be held; and the
// roles the caret's box or the selection take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esdialog.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/text/eslinebox.h"

namespace
{
const WORD kLineFeedQuestion = 2762;

// Answers the message boxes in turn (the last answer repeats) and records what was asked.
class Answers : public estest::ScopedDialogManager
{
public:
    explicit Answers(std::vector<int> in) : answers(std::move(in)) {}
    int ShowText(const zwstr&, UINT type) override { return Next(0, type); }
    int ShowString(WORD id, UINT type) override { return Next(id, type); }
    int Next(WORD id, UINT type)
    {
        asked.push_back(id);
        types.push_back(type);
        const size_t i = asked.size() - 1;
        return answers.empty() ? 0 : answers[i < answers.size() ? i : answers.size() - 1];
    }
    std::vector<int> answers;
    std::vector<WORD> asked;
    std::vector<UINT> types;
};

// A body of one laid-out paragraph "ab", the caret after "a".
struct Pasting
{
    Pasting() : body(ES_TYPE_TOP_TABLE, {u"ab"}), ui(doc.GetStyleSheet())
    {
        body.SetParent(doc.get_ppl());
        doc.GetStyleSheet()->CheckMakeFont0();
        body.LayOut(column, doc.GetStyleSheet());
        ui.SetTextUI(&body);
        ui.CancelSel(ePos(body.Para(0), 1, ES_TRIM_NORMAL));
    }
    ~Pasting() { ui.SetTextUI(nullptr); }
    // The text through InsertText, then typed as the paste command types it.
    void Paste(const std::u16string& text)
    {
        ui.InsertText(text.data(), (UINT)text.size(), 0);
        esUpdateRect rect(0, 0);
        ui.FlushTyping(&doc, &rect);
    }

    edittest::WritingDoc doc;
    edittest::TextTable body;
    esTextUI ui;
    layouttest::LineColumn column{400000};
};

using Lines = std::vector<std::u16string>;
} // namespace

// CR LF pairs pass without a question as one break each; bare line feeds ask once, however many
// there are: Yes makes breaks of all, No keeps them all, Cancel inserts nothing.
TEST(InsertText, LineFeedsAskOnceAndCarriageReturnPairsNever)
{
    const struct
    {
        const char* what;
        std::u16string text;
        int answer;
        size_t asked;
        Lines after;
    } cases[] = {
        {"CR LF pairs", u"x\r\ny\r\nz", IDYES, 0, {u"ax", u"y", u"zb"}},
        {"bare LFs, Yes", u"x\ny\nz", IDYES, 1, {u"ax", u"y", u"zb"}},
        {"bare LFs, No", u"x\ny\nz", IDNO, 1, {u"ax\ny\nzb"}},
        {"bare LFs, Cancel", u"x\ny\nz", IDCANCEL, 1, {u"ab"}},
        {"a pair and a bare LF, Yes", u"x\r\ny\nz", IDYES, 1, {u"ax", u"y", u"zb"}},
    };
    for (const auto& c : cases)
    {
        Pasting p;
        Answers answers({c.answer});
        p.Paste(c.text);
        EXPECT_EQ(answers.asked.size(), c.asked) << c.what;
        for (WORD id : answers.asked) EXPECT_EQ(id, kLineFeedQuestion) << c.what;
        for (UINT type : answers.types) EXPECT_EQ(type, (UINT)(MB_YESNOCANCEL | MB_ICONQUESTION)) << c.what;
        EXPECT_EQ(p.body.Lines(), c.after) << c.what;
        EXPECT_EQ(p.ui.GetBufferCount(), 0u) << c.what;
    }
}

// Form feed, NUL and the other controls are dropped silently; tabs stay. A count of 0, a null
// text and a count the buffer cannot hold ask nothing and leave the buffer empty.
TEST(InsertText, ControlsAreDroppedAndImpossibleCountsRefused)
{
    {
        Pasting p;
        Answers answers({IDYES});
        const std::u16string text(u"x\f\0\ty\x01\x1F", 7);
        p.ui.InsertText(text.data(), (UINT)text.size(), 0);
        EXPECT_EQ(p.ui.GetBufferCount(), 3u) << "x, tab and y";
        esUpdateRect rect(0, 0);
        p.ui.FlushTyping(&p.doc, &rect);
        EXPECT_EQ(p.body.Lines(), Lines({u"ax\tyb"}));
        EXPECT_TRUE(answers.asked.empty());
    }
    const std::u16string lf(u"\n\n");
    const struct
    {
        const char* what;
        const WCHAR* text;
        UINT count;
    } refused[] = {
        {"count 0", lf.data(), 0},
        {"null text", nullptr, 5},
        {"0xFFFFFFFF", lf.data(), 0xFFFFFFFFu},
        {"0x80000000", lf.data(), 0x80000000u},
    };
    for (const auto& c : refused)
    {
        Pasting p;
        Answers answers({IDYES});
        p.ui.InsertText(c.text, c.count, 0);
        EXPECT_EQ(p.ui.GetBufferCount(), 0u) << c.what;
        EXPECT_TRUE(answers.asked.empty()) << c.what;
        EXPECT_EQ(p.body.Lines(), Lines({u"ab"})) << c.what;
    }
}

// An earlier buffer is dropped; an idle controller takes nothing.
TEST(InsertText, TheBufferStartsEmptyAndAnIdleControllerTakesNothing)
{
    Pasting p;
    p.ui.OnChar(u'q', 1, 0);
    ASSERT_EQ(p.ui.GetBufferCount(), 1u);
    p.ui.InsertText(u"12", 2, 0);
    EXPECT_EQ(p.ui.GetBufferCount(), 2u);
    esTextUI idle(p.doc.GetStyleSheet());
    idle.InsertText(u"12", 2, 0);
    EXPECT_EQ(idle.GetBufferCount(), 0u);
}

namespace
{
// A writing page whose body's first section holds one paragraph, the controller on the body.
struct RolePage
{
    RolePage() : doc(nullptr), ui(doc.GetStyleSheet())
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        if (!table->GetFirstCell()) table->SetGrid(1, 1);
        cell = table->GetFirstCell();
        cell->RemoveAllItems();
        para = new esPara();
        linetest::Fill(*para, u"abc", 0);
        cell->Append(para);
        doc.GetStyleSheet()->CheckMakeFont0();
        doc.AdjustLayoutPages(1);
        ui.SetTextUI(table);
        ui.CancelSel(ePos(para, 1, ES_TRIM_NORMAL));
    }
    ~RolePage() { ui.SetTextUI(nullptr); }
    esDocument doc;
    esTextUI ui;
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    esCell* cell = nullptr;
    esPara* para = nullptr;
};
} // namespace

// Nothing selected in a section of the body's page table: the section cell would take the role
// (262); given a name it takes it, and then a second name is refused with 0 and changes nothing.
TEST(SetRole, TheCaretsSectionCellTakesOneRole)
{
    RolePage r;
    esStyleSheet* sheet = r.doc.GetStyleSheet();
    ASSERT_TRUE(r.cell->isKindOf(esCellEx::ID()));
    EXPECT_EQ(r.ui.SetRole(sheet, nullptr), 262);
    const int roles = sheet->m_roleSheet.GetCount();
    ASSERT_NE(r.doc.OnBeginModify(391), nullptr);
    EXPECT_EQ(r.ui.SetRole(sheet, u"sun"), 262);
    r.doc.OnEndModify(0, 0);
    EXPECT_EQ(sheet->m_roleSheet.GetCount(), roles + 1);
    ASSERT_NE(r.doc.OnBeginModify(391), nullptr);
    EXPECT_EQ(r.ui.SetRole(sheet, u"moon"), 0) << "the cell has a role";
    r.doc.OnEndModify(0, 0);
    EXPECT_EQ(sheet->m_roleSheet.GetCount(), roles + 1);
    EXPECT_EQ(r.ui.SetRole(sheet, nullptr), 0);
}

// Several selected items (state 4) and a controller without a caret answer 0.
TEST(SetRole, SeveralSelectedItemsAndNoCaretAnswerNothing)
{
    RolePage r;
    esStyleSheet* sheet = r.doc.GetStyleSheet();
    r.ui.GetSelector()->AppendSel(ePos(r.para, 0, ES_TRIM_NORMAL), ePos(r.para, 1, ES_TRIM_NORMAL));
    r.ui.GetSelector()->AppendSel(ePos(r.para, 2, ES_TRIM_NORMAL), ePos(r.para, 3, ES_TRIM_NORMAL));
    ASSERT_EQ(r.ui.GetSelState(), 4);
    EXPECT_EQ(r.ui.SetRole(sheet, nullptr), 0);
    EXPECT_EQ(r.ui.SetRole(sheet, u"x"), 0);
    esTextUI idle(sheet);
    EXPECT_EQ(idle.SetRole(sheet, nullptr), 0);
}

// Cell mode replaces the main table's first cell's content, one paragraph per break, and puts the
// caret at its start; nothing is left to type. Without a main table nothing changes.
TEST(InsertText, CellModeReplacesTheMainTablesFirstCell)
{
    RolePage r;
    Answers answers({IDYES});
    const std::u16string text = u"one\r\ntwo\nthree";
    r.ui.InsertText(text.data(), (UINT)text.size(), 1);
    EXPECT_EQ(r.ui.GetBufferCount(), 0u);
    EXPECT_EQ(answers.asked.size(), 1u) << "the bare line feed asked";
    std::vector<std::u16string> lines;
    for (esTextLine* line = r.table->GetFirstCell()->GetFirst(); line; line = line->m_pNext)
        lines.push_back(linetest::Text(*line));
    EXPECT_EQ(lines, Lines({u"one", u"two", u"three"}));
    EXPECT_EQ(r.ui.caret().Owner(), r.table->GetFirstCell()->GetFirst());
    EXPECT_EQ(r.ui.caret().Pos(), 0);
    EXPECT_EQ(r.ui.GetSelState(), 0);

    // A controller on a box of its own has no main table.
    Pasting p;
    esLineBox box;
    esPara* para = new esPara();
    linetest::Fill(*para, u"kept", 0);
    box.Append(para);
    esTextUI loose(p.doc.GetStyleSheet());
    loose.SetTextUI(&box);
    loose.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
    loose.InsertText(u"new", 3, 1);
    EXPECT_EQ(loose.GetBufferCount(), 0u);
    EXPECT_EQ(linetest::Text(*para), u"kept");
    loose.SetTextUI(nullptr);
}
