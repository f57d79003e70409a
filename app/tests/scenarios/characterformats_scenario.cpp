// A user formats characters from the home tab: two lines typed, the first selected with the
// mouse (a click at its start, Shift and a click at its end), the ribbon's Bold clicked: the
// line shows in heavier ink and the second line does not change; Ctrl+U underlines it too, and
// the strike button strikes it and takes the stroke off again. The ribbon's Bold shows checked
// with the caret in the first line and unchecked in the second. Saved; Ctrl+Z for each step
// brings back the first line's plain pixels, and the saved file keeps bold and the underline.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kFirst = u"Heavy words on the first line";
const std::u16string kSecond = u"and light ones below them";
// A bar button's checked look, as its update pass leaves it.
constexpr DWORD kButtonChecked = 0x8;
} // namespace

TEST_F(Scenario, CharacterFormats)
{
    TwoLines twoLines;
    ASSERT_TRUE(StartWithTwoLines(twoLines, kFirst, kSecond));
    auto& [doc, view, paras, ui] = twoLines;
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    const RECT first = LineOnFrame(paras[0]);
    const RECT second = LineOnFrame(paras[1]);
    ASSERT_LT(first.top, first.bottom);

    // The first line selected with the mouse.
    // A press on the first character itself lies on the text area's edge, which drags the page
    // margin: the click goes after it and Home takes the caret to the line's start.
    const POINT start = ClientAtChar(view, paras[0], 1);
    const POINT end = ClientAtChar(view, paras[0], (int)kFirst.size());
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image plain = Shot("plain");
    // A press on text follows the mouse until its release: both go together, as a hand clicks.
    SelectLineWithMouse(view->m_hWnd, start, end);
    ASSERT_NE(ui->GetSelState(), 0) << "the mouse selected the line";

    // Bold from the ribbon.
    if (!MainToolButton(epcmd::kBold)) ShowMainToolPage(eptabs::kTabHome);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBold)) << "the ribbon shows no Bold button";
    for (int i : {0, 8, (int)kFirst.size() - 1})
        EXPECT_NE(sheet->GetFont(paras[0]->GetFontAt(i), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u) << "character " << i;
    EXPECT_EQ(sheet->GetFont(paras[1]->GetFontAt(3), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u);
    Key('U', ui::kCtrl);
    EXPECT_NE(sheet->GetFont(paras[0]->GetFontAt(4), 1.0f)->Is(ES_FONT_UNDERLINE), 0u) << "Ctrl+U underlined it";
    // The strike button beside them, on and off again: two steps that leave the line as it was.
    for (int pass = 0; pass < 2; ++pass)
    {
        ASSERT_TRUE(ClickMainToolButton(epcmd::kStrikethrough)) << "the ribbon shows no strike button";
        EXPECT_EQ(sheet->GetFont(paras[0]->GetFontAt(4), 1.0f)->Is(ES_FONT_STRIKE) != 0, pass == 0) << "pass " << pass;
    }

    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image formatted = Shot("bold-underlined");
    const int plainInk = InkIn(plain, first).dark, boldInk = InkIn(formatted, first).dark;
    EXPECT_GT(plainInk, 50) << "the plain line shows in ink";
    EXPECT_GT(boldInk, plainInk * 11 / 10) << "the bold line shows in heavier ink";
    EXPECT_EQ(InkIn(formatted, second).dark, InkIn(plain, second).dark) << "the second line is as it was";

    // The ribbon's Bold follows the caret.
    xToolbarButton* bold = MainToolButton(epcmd::kBold);
    ASSERT_NE(bold, nullptr);
    session.Advance(1000);
    session.PumpUntilIdle();
    EXPECT_EQ(bold->GetFlags() & kButtonChecked, 0u) << "unchecked in the second line";
    Key(VK_HOME, ui::kCtrl);
    Key(VK_RIGHT);
    session.Advance(1000);
    session.PumpUntilIdle();
    EXPECT_NE(bold->GetFlags() & kButtonChecked, 0u) << "checked in the first line";

    // Saved; then Ctrl+Z for each of the four steps gives back the plain line.
    const std::string path = UserFile("characterformats.qrd");
    ASSERT_TRUE(SaveAs(path));
    for (int i = 0; i < 4; ++i)
        Key('Z', ui::kCtrl);
    EXPECT_EQ(sheet->GetFont(paras[0]->GetFontAt(4), 1.0f)->Is(ES_FONT_TYPE_BOLD | ES_FONT_UNDERLINE), 0u);
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image undone = Shot("undone");
    const scenario::Ink before = InkIn(plain, first), after = InkIn(undone, first);
    EXPECT_EQ(after.dark, before.dark) << "Ctrl+Z restores the first line's pixels";
    EXPECT_EQ(after.box.left, before.box.left);
    EXPECT_EQ(after.box.right, before.box.right);

    // The saved file keeps bold and the underline.
    session.AnswerMessageBox(IDNO);
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* reopened = Open(path);
    ASSERT_NE(reopened, nullptr);
    const std::vector<esPara*> again = Paragraphs(reopened);
    ASSERT_EQ(again.size(), 2u);
    const esFont* kept = reopened->GetDocument()->GetStyleSheet()->GetFont(again[0]->GetFontAt(3), 1.0f);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->Is(ES_FONT_TYPE_BOLD), 0u) << "bold in the saved file";
    EXPECT_NE(kept->Is(ES_FONT_UNDERLINE), 0u) << "underlined in the saved file";
    EXPECT_EQ(Finish(), 0);
}
