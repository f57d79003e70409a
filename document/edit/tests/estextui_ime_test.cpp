// The edit controller's input-method side: the composition string standing in the text and
// replaced with every change, the candidate window's place, the close request.
#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

#include <string>

#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/formula/estemplates.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/text/esequbox.h"
#include "document/text/espinyin.h"
#include "document/testing/esline_fixture.h"
#include "document/edit/tests/edit_fixture.h"

using linetest::Fill;
using linetest::OpenHistory;
using linetest::Text;
using edittest::TextBox;

namespace
{
// A text box of paragraphs laid out in a wide column, edited by a controller on a test sheet.
struct Composing
{
    explicit Composing(std::initializer_list<std::u16string> texts = {u"abcd", u"other"}) : box(texts), ui(&ts.sheet)
    {
        for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext)
        {
            column.Layout(*static_cast<esPara*>(line), &ts.sheet);
            line->EraseModifyFlags(1);
        }
        ui.SetTextUI(&box);
        ui.CancelSel(ePos(box.Para(0), 2, ES_TRIM_NORMAL));
    }
    ~Composing() { ui.SetTextUI(nullptr); }
    // One update of the input method: the string, then its placing.
    int Update(const std::u16string& text, int final = 0)
    {
        ui.ImeBufferCompString(text.data(), (int)text.size());
        esUpdateRect rect(0, 0);
        return ui.ImeCompsitionWord(final, &rect);
    }

    layouttest::TestSheet ts;
    TextBox box;
    esTextUI ui;
    layouttest::LineColumn column{400000};
};
} // namespace

// Controls and the space enter as 127; nothing is buffered for no text.
TEST(InputMethod, BufferedStringTurnsBlanksInto127)
{
    Composing c;
    c.ui.ImeBufferCompString(u"a b\tc", 5);
    EXPECT_EQ(c.ui.GetBufferCount(), 5u);
    esUpdateRect rect(0, 0);
    c.ui.GetCompGroup()->StartComosition(0x10);
    ASSERT_EQ(c.ui.ImeCompsitionWord(1, &rect), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"aba\x7F" u"b\x7F" u"ccd");
    c.ui.ImeBufferCompString(u"zz", 0);
    EXPECT_EQ(c.ui.GetBufferCount(), 0u);
    c.ui.ImeBufferCompString(nullptr, 3);
    EXPECT_EQ(c.ui.GetBufferCount(), 0u);
}

// Three updates of lengths 1, 2 and 1 leave one composed character where the first went in,
// with the caret behind it; the result keeps the text and lets the group go.
TEST(InputMethod, UpdatesReplaceThePreviousComposition)
{
    Composing c;
    esCompGroup* group = c.ui.GetCompGroup();
    group->StartComosition(0x10);
    ASSERT_EQ(c.Update(u"z"), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"abzcd");
    ASSERT_EQ(c.Update(u"zh"), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"abzhcd");
    ASSERT_EQ(c.Update(u"\u4E2D"), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"ab\u4E2Dcd");
    EXPECT_EQ(c.ui.caret().Owner(), c.box.Para(0));
    EXPECT_EQ(c.ui.caret().Pos(), 3);
    int start = 0, end = 0;
    EXPECT_EQ(group->GetCompInfo(start, end), c.box.Para(0));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(group->IsCompositing(), 1);

    ASSERT_EQ(c.Update(u"\u4E2D", 1), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"ab\u4E2Dcd") << "the result stays";
    EXPECT_EQ(group->GetLine(), nullptr);
    EXPECT_EQ(c.ui.GetBufferCount(), 0u);
}

// A composition over a selection deletes the selection first and starts at the caret.
TEST(InputMethod, ACompositionReplacesTheSelection)
{
    Composing c;
    c.ui.GetSelector()->Select(c.box.Para(0), 1, 3);
    c.ui.GetCompGroup()->StartComosition(0x10);
    ASSERT_EQ(c.Update(u"x"), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"axd");
    EXPECT_EQ(c.ui.caret().Pos(), 2);
}

// The group's line is trusted only while the caret stands in it: after the caret moved to
// another paragraph the next update starts there and leaves the old text alone; a range beyond
// a shortened line is clamped.
TEST(InputMethod, AStaleCompositionLineIsNotUsed)
{
    Composing c;
    esCompGroup* group = c.ui.GetCompGroup();
    group->StartComosition(0x10);
    ASSERT_EQ(c.Update(u"zh"), 1);
    c.ui.CancelSel(ePos(c.box.Para(1), 1, ES_TRIM_NORMAL));
    ASSERT_EQ(c.Update(u"q"), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"abzhcd");
    EXPECT_EQ(Text(*c.box.Para(1)), u"oqther");

    group->SetCompInfo(c.box.Para(1), 5, 40);
    c.ui.CancelSel(ePos(c.box.Para(1), 5, ES_TRIM_NORMAL));
    ASSERT_EQ(c.Update(u"!"), 1);
    EXPECT_EQ(Text(*c.box.Para(1)), u"oqthe!");
}

// Another owner ends the composition: its line belongs to the owner left behind.
TEST(InputMethod, AnotherOwnerEndsTheComposition)
{
    Composing c;
    esCompGroup* group = c.ui.GetCompGroup();
    group->StartComosition(0x10);
    ASSERT_EQ(c.Update(u"zh"), 1);
    ASSERT_EQ(group->IsCompositing(), 1);
    TextBox other({u"elsewhere"});
    ASSERT_EQ(c.ui.SetTextUI(&other), 1);
    EXPECT_EQ(group->IsCompsitionMode(), 0);
    EXPECT_EQ(group->GetLine(), nullptr);
    EXPECT_EQ(Text(*c.box.Para(0)), u"abzhcd") << "the text left behind stays";
    c.ui.SetTextUI(nullptr);
}

// A hidden target line cancels the composition: nothing changes, both buffers are cleared.
TEST(InputMethod, AHiddenLineCancelsTheComposition)
{
    Composing c;
    c.box.Para(0)->m_wState |= esPara::ES_PS_HIDDEN;
    esCompGroup* group = c.ui.GetCompGroup();
    group->StartComosition(0x10);
    EXPECT_EQ(c.Update(u"z"), 0);
    EXPECT_EQ(Text(*c.box.Para(0)), u"abcd");
    EXPECT_EQ(c.ui.GetBufferCount(), 0u);
    EXPECT_EQ(group->IsCompsitionMode(), 0);
}

// In a paragraph row 600 high the candidate window starts 900 below the caret; the candidate
// point is the caret's bottom without a composition.
TEST(InputMethod, CandidateWindowOffsetAndPlace)
{
    Composing c;
    esParaRow* row = c.ui.caret().GetParaRow();
    ASSERT_NE(row, nullptr);
    row->m_rcRow.bottom = row->m_rcRow.top + 600;
    EXPECT_EQ(c.ui.ImeGetCandWindowOffset(), 900);

    // Without a composition: below the caret.
    POINT pt = c.ui.ImeGetCandiPos();
    EXPECT_EQ(pt.y, c.ui.caret().GetY() + c.ui.caret().GetCaretSize().cy);
    // While composing: below the composition's target, as the group places it.
    esCompGroup* group = c.ui.GetCompGroup();
    group->StartComosition(0x10);
    ASSERT_EQ(c.Update(u"zh"), 1);
    POINT target{};
    ASSERT_EQ(group->GetCandiPos(target), 1);
    pt = c.ui.ImeGetCandiPos();
    EXPECT_EQ(pt.x, target.x);
    EXPECT_EQ(pt.y, target.y);
}

// The close request: 1 in the math mode, in text mode only inside a pinyin template.
TEST(InputMethod, CloseRequestInAPinyinTemplateOnly)
{
    Composing c;
    EXPECT_EQ(c.ui.CheckDemandCloseIME(), 0) << "text mode in ordinary text";
    ESCOMPOS compos;
    EXPECT_EQ(c.ui.GetActiveCompos(compos), 1);

    esTmplPinYin pinyin;
    pinyin.AddChild(1, 0);
    esTextLine* line = pinyin.First()->GetFirst();
    ASSERT_NE(line, nullptr);
    c.ui.CancelSel(ePos(line, 0, ES_TRIM_NORMAL));
    EXPECT_EQ(c.ui.CheckDemandCloseIME(), 1);
    EXPECT_EQ(c.ui.GetActiveCompos(compos), 0) << "not a paragraph";

    c.ui.CancelSel(ePos(c.box.Para(0), 1, ES_TRIM_NORMAL));
    c.ts.sheet.GetActiveFont()->SetType(ES_FONT_KIND_MATH);
    EXPECT_EQ(c.ui.CheckDemandCloseIME(), 1) << "math mode";
}

// Undoing a composition's updates takes back exactly the composed characters: the text around
// them stays.
TEST(InputMethod, UndoTakesBackOnlyTheComposition)
{
    Composing c;
    OpenHistory open;
    c.box.Para(0)->GetID(0);
    c.ui.GetCompGroup()->StartComosition(0x10);
    ASSERT_EQ(c.Update(u"z"), 1);
    ASSERT_EQ(c.Update(u"zh"), 1);
    ASSERT_EQ(c.Update(u"\u4E2D", 1), 1);
    EXPECT_EQ(Text(*c.box.Para(0)), u"ab\u4E2Dcd");
    open.UndoLast();
    EXPECT_EQ(Text(*c.box.Para(0)), u"abcd");
    open.RedoLast();
    EXPECT_EQ(Text(*c.box.Para(0)), u"ab\u4E2Dcd");
}

// The pinyin command over a selection of two paragraphs puts a template over every ideograph of
// each selected part, in the form asked; without a dictionary it takes them off again.
TEST(InputMethod, PinyinCommandCoversEverySelectedRange)
{
    const WCHAR zhong = 0x4E2D, wen = 0x6587;
    testsupport::TempDir dir;
    std::string table(0x1800 * 2, '\0');
    const WORD zhongEntry = (WORD)((27 << 9) | (22 << 3) | 1), wenEntry = (WORD)((23 << 9) | (8 << 3) | 2);
    table[0x2D * 2] = (char)(zhongEntry & 0xFF);
    table[0x2D * 2 + 1] = (char)(zhongEntry >> 8);
    table[0x1787 * 2] = (char)(wenEntry & 0xFF);
    table[0x1787 * 2 + 1] = (char)(wenEntry >> 8);
    dir.Write("py_data.lib", table);
    esPinYin py(0xFF0000FF, 3, dir.Path("py_data.lib").c_str());

    const std::u16string first = std::u16string(u"a") + zhong + wen, second = std::u16string(1, wen) + u"b" + zhong;
    Composing c({first, second});
    // From after "a" of the first paragraph to before the last character of the second.
    c.ui.GetSelector()->Select(ePos(c.box.Para(0), 1, ES_TRIM_NORMAL), ePos(c.box.Para(1), 2, ES_TRIM_NORMAL), 0);
    c.ui.OnPinYin(2, &py);
    EXPECT_EQ(Text(*c.box.Para(0)), u"a\x08\x08");
    EXPECT_EQ(Text(*c.box.Para(1)), std::u16string(u"\x08" u"b") + zhong) << "outside the selection: kept";
    esTmplPinYin* tmpl = c.box.Para(1)->PinyinAt(0);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetStyle(), 2);
    EXPECT_EQ(tmpl->GetCharacter(), wen);

    c.ui.GetSelector()->Select(ePos(c.box.Para(0), 0, ES_TRIM_NORMAL), ePos(c.box.Para(1), 3, ES_TRIM_NORMAL), 0);
    c.ui.OnPinYin(15, nullptr);
    EXPECT_EQ(Text(*c.box.Para(0)), first);
    EXPECT_EQ(Text(*c.box.Para(1)), second);
}
