// A user shapes three typed paragraphs with the home tab's paragraph tools: the first-line
// indent button moves the first paragraph's first line right by two characters and a second
// press moves it back (each press one undo step); wider line spacing moves the rows down; a click and a Shift+click select across the
// first two paragraphs and a Ctrl+drag adds a range in the third, both highlighted; the
// numbering button numbers the three paragraphs 1. 2. 3.
#include "app/tests/scenarios/scenario.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kLines[] = {u"The first paragraph of words", u"A second paragraph here", u"The third paragraph text"};
// The numbering button of the ribbon's first page.
constexpr UINT kNumbering = 34926;

// Mouse messages to the view's client points, all sent before the program handles the first (a
// press on text follows the mouse in a loop of its own until its release arrives), with the
// modifier flags of the keys the caller holds down.
void SendMouse(ui::Session& session, HWND view, const std::vector<std::pair<UINT, POINT>>& messages, UINT keys)
{
    for (const auto& m : messages)
    {
        POINT screen = m.second;
        ::ClientToScreen(view, &screen);
        const UINT flags = (m.first == WM_LBUTTONUP ? 0 : MK_LBUTTON) | keys;
        if (ui::InputRoad* road = session.Road())
            road->Mouse(m.first, screen, flags);
        else
            PlatformInjectMouse(m.first, screen, flags);
    }
    if (ui::InputRoad* road = session.Road()) road->Settle();
    session.PumpUntilIdle();
}

short FirstIndentWord(epDoc* doc, esPara* para)
{
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    const esParaStyle* style = para->GetStyle(sheet);
    const esIndentStyle* indent = style ? sheet->m_indentSheet[style->m_wIndent] : nullptr;
    return indent ? indent->m_nSpecial : (short)-1;
}
} // namespace

TEST_F(Scenario, ParagraphTools)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(kLines[0]);
    Key(VK_RETURN);
    Type(kLines[1]);
    Key(VK_RETURN);
    Type(kLines[2]);
    session.Advance(1000);
    ExpectText(doc, kLines[0] + u"\n" + kLines[1] + u"\n" + kLines[2], "typed");
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 3u);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);

    // The first-line indent button: the first line's ink starts two characters further right.
    Key(VK_HOME, ui::kCtrl);
    session.Advance(1000);
    const RECT client = ViewOnFrame();
    auto band = [&](esPara* para) {
        RECT r = LineOnFrame(para);
        r.left = client.left;
        r.right = client.right;
        return r;
    };
    const scenario::Ink plain = InkIn(Shot("typed"), band(paras[0]));
    ASSERT_GT(plain.dark, 0);
    const scenario::Ink secondPlain = InkIn(Shot("typed-second"), band(paras[1]));
    if (!MainToolButton(epcmd::kFirstLineIndent)) ShowMainToolPage(eptabs::kTabHome);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kFirstLineIndent))
        << "the ribbon shows no first-line indent button";
    session.Advance(1000);
    EXPECT_EQ(FirstIndentWord(doc, paras[0]), -200) << "two characters of first-line indent";
    // Two characters of the paragraph's font as laid out, as the view shows them.
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    const int fontHeight = sheet->GetFontHeight(paras[0]->GetFontAt(0), 1.0f);
    const int laid = paras[0]->GetFirstIndent() - paras[0]->GetScoundIndent();
    EXPECT_GT(laid, fontHeight * 3 / 2) << "about two characters";
    EXPECT_LT(laid, fontHeight * 5 / 2) << "about two characters";
    const auto* row = paras[0]->GetFirstRow();
    ASSERT_NE(row, nullptr);
    const POINT a = view->GetAgent()->DocToClient(POINT{row->m_rcRow.left, row->m_rcRow.top}, -1);
    const POINT b = view->GetAgent()->DocToClient(POINT{row->m_rcRow.left + laid, row->m_rcRow.top}, -1);
    const int twoChars = (int)(b.x - a.x);
    ASSERT_GT(twoChars, 4);
    const scenario::Ink indented = InkIn(Shot("indented"), band(paras[0]));
    // Between one and a half and two and a half characters of the view's scale.
    const int moved = (int)(indented.box.left - plain.box.left);
    EXPECT_GT(moved * 4, twoChars * 3) << "the first line moves right by two characters";
    EXPECT_LT(moved * 4, twoChars * 5) << "the first line moves right by two characters";
    const scenario::Ink secondIndented = InkIn(Shot("indented-second"), band(paras[1]));
    EXPECT_EQ(secondIndented.box.left, secondPlain.box.left) << "the other paragraphs stay";

    // A second press takes the indent away again.
    ASSERT_TRUE(ClickMainToolButton(epcmd::kFirstLineIndent));
    session.Advance(1000);
    EXPECT_EQ(FirstIndentWord(doc, paras[0]), 0);
    const scenario::Ink back = InkIn(Shot("indent-removed"), band(paras[0]));
    EXPECT_EQ(back.box.left, plain.box.left) << "the first line is back where it was";
    // And Ctrl+Z gives it back: each press was one step.
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(FirstIndentWord(doc, paras[0]), -200) << "Ctrl+Z undoes the second press only";
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(FirstIndentWord(doc, paras[0]), 0);

    // Wider line spacing on the first paragraph moves the rows after it down; Ctrl+Z puts them back.
    RECT whole = client;
    const scenario::Ink spacedBefore = InkIn(Shot("spacing-before"), band(paras[1]));
    ASSERT_GT(spacedBefore.dark, 0);
    const int spacing = paras[0]->GetSpacingValue();
    ASSERT_TRUE(ClickMainToolButton(epcmd::kLineOffset)) << "the ribbon shows no wider line spacing button";
    session.Advance(1000);
    EXPECT_GT(paras[0]->GetSpacingValue(), spacing);
    whole.top = LineOnFrame(paras[0]).bottom;
    const scenario::Ink spaced = InkIn(Shot("spacing-wider"), whole);
    EXPECT_GT(spaced.box.top, spacedBefore.box.top) << "the second paragraph's row moves down";
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(paras[0]->GetSpacingValue(), spacing);
    const scenario::Ink spacedBack = InkIn(Shot("spacing-undone"), band(paras[1]));
    EXPECT_EQ(spacedBack.box.top, spacedBefore.box.top);

    // A click in the first paragraph and a Shift+click in the second select across both; a
    // Ctrl+drag over the third adds a second range. Both ranges show highlighted.
    const ui::Image unselected = Shot("unselected");
    std::vector<scenario::Ink> plainInk;
    for (esPara* para : paras) plainInk.push_back(InkIn(unselected, band(para)));
    const POINT start = ClientAtChar(view, paras[0], 4);
    const POINT end = ClientAtChar(view, paras[1], 8);
    SendMouse(session, view->m_hWnd, {{WM_LBUTTONDOWN, start}, {WM_LBUTTONUP, start}}, 0);
    session.Advance(600);
    session.KeyDown(VK_SHIFT);
    SendMouse(session, view->m_hWnd, {{WM_LBUTTONDOWN, end}, {WM_LBUTTONUP, end}}, MK_SHIFT);
    session.KeyUp(VK_SHIFT);
    session.Advance(1000);
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetSelState(), 1) << "Shift+click selects";
    const ui::Image shifted = Shot("shift-click");
    EXPECT_GT(ChangedPixels(unselected, shifted, band(paras[0])), 50) << "the first range shows in line 1";
    EXPECT_GT(ChangedPixels(unselected, shifted, band(paras[1])), 50) << "and in line 2";
    EXPECT_EQ(ChangedPixels(unselected, shifted, band(paras[2])), 0) << "line 3 is not selected yet";
    const POINT from = ClientAtChar(view, paras[2], 4);
    const POINT to = ClientAtChar(view, paras[2], 14);
    const POINT half{(from.x + to.x) / 2, from.y};
    session.KeyDown(VK_CONTROL);
    // The drag's loop takes the first move's place as it starts, and the next one shows the
    // press was held long enough: the range follows from the third.
    HeldDrag(view->m_hWnd, from, {half, POINT{(half.x + to.x) / 2, from.y}, to}, 200);
    session.KeyUp(VK_CONTROL);
    session.Advance(1000);
    const ui::Image both = Shot("ctrl-drag");
    EXPECT_GT(ChangedPixels(unselected, both, band(paras[2])), 50) << "the added range shows in line 3";
    EXPECT_GT(ChangedPixels(unselected, both, band(paras[0])), 50) << "the first range still shows";

    // Numbering over all three paragraphs: 1. 2. 3. in front of them.
    Key('A', ui::kCtrl);
    session.Advance(600);
    ASSERT_TRUE(ClickMainToolButton(kNumbering)) << "the ribbon shows no numbering button";
    session.Advance(1000);
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image numbered = Shot("numbered");
    const char16_t* expected[] = {u"1.", u"2.", u"3."};
    for (size_t i = 0; i < paras.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "paragraph " << i + 1);
        const esLineHead* head = paras[i]->GetLineHead();
        ASSERT_NE(head, nullptr);
        ASSERT_NE(head->GetBullet(), nullptr);
        EXPECT_EQ(std::u16string(head->GetBullet()->GetString().GetString()), std::u16string(expected[i]));
        const scenario::Ink ink = InkIn(numbered, band(paras[i]));
        // The number stands where the text began, and the text follows it.
        EXPECT_NEAR(ink.box.left, plainInk[i].box.left, 3) << "the line still starts at the margin";
        EXPECT_GT(ink.box.right, plainInk[i].box.right + 5) << "the text follows the number";
    }
    ExpectText(doc, kLines[0] + u"\n" + kLines[1] + u"\n" + kLines[2], "numbers are no text");
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
