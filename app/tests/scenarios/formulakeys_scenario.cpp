// A new user edits a fraction with the keys: Ctrl+- makes one, "ab" goes over "x", Tab leaves
// it; three Left arrows take the caret back through the denominator into the numerator's end
// and Backspace takes the b away, which the screen shows as a narrower numerator. Then Ctrl+H,
// "x" to find and "y" to put in, Replace all: the denominator holds a y, whose tail the screen
// shows below where the x ended; one Ctrl+Z in the view brings the x back.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/findpanel.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/find/epfindpanel.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/formula/estemplates.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Ink;
using scenario::ClickFindButton;
using scenario::ClickInto;
using scenario::Scenario;

namespace
{
esPara* FirstPara(epDoc* doc)
{
    esPara* first = nullptr;
    if (doc && doc->GetDocument()) doc->GetDocument()->EnumParagraphs([&](esPara* p) { return first = p, 1; }, 0);
    return first;
}

esTmplFrac* FractionIn(esPara* para)
{
    for (int i = 0; para && i < para->length(); i++)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esTmplFrac::ID())) return static_cast<esTmplFrac*>(obj);
    return nullptr;
}

// A box of the fraction on the frame, through the view's mapping of its page.
RECT BoxOnFrame(epDocView* view, RECT client, const esTextItem* item, int index)
{
    const RECT r = scenario::TemplateBoxOnFrame(view, client, item, index);
    // A margin for glyph overhang (the y's tail may reach below its line's box).
    const int pad = (r.bottom - r.top) / 2 + 2;
    return RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + pad};
}

} // namespace

TEST_F(Scenario, FormulaKeys)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Key(VK_OEM_MINUS, ui::kCtrl);
    Type(u"ab");
    Key(VK_TAB);
    Type(u"x");
    Key(VK_TAB);
    session.PumpUntilIdle();
    esTmplFrac* frac = FractionIn(FirstPara(doc));
    ASSERT_NE(frac, nullptr);
    ASSERT_EQ(scenario::BoxText(frac, 0), u"ab");
    ASSERT_EQ(scenario::BoxText(frac, 1), u"x");

    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const RECT client = ViewOnFrame();
    const ui::Image typed = Shot("typed");
    ASSERT_TRUE(typed.valid());
    const Ink numTyped = InkIn(typed, BoxOnFrame(view, client, frac, 0));
    const Ink denTyped = InkIn(typed, BoxOnFrame(view, client, frac, 1));
    ASSERT_GT(numTyped.dark, 0) << "no numerator on screen";
    ASSERT_GT(denTyped.dark, 0) << "no denominator on screen";

    // Left: into the denominator's end, before its x, then out to the numerator's end.
    for (int i = 0; i < 3; i++) Key(VK_LEFT);
    Key(VK_BACK);
    session.PumpUntilIdle();
    EXPECT_EQ(scenario::BoxText(frac, 0), u"a") << "Backspace took the numerator's last letter";
    EXPECT_EQ(scenario::BoxText(frac, 1), u"x");
    const ui::Image backed = Shot("backspaced");
    const Ink numBacked = InkIn(backed, BoxOnFrame(view, client, frac, 0));
    EXPECT_GT(numBacked.dark, 0) << "the a is still shown";
    EXPECT_LT(numBacked.dark, numTyped.dark) << "the b is gone from the screen";
    EXPECT_LT(numBacked.width(), numTyped.width()) << "the numerator is narrower";

    epFindPanel* panel = OpenFindPanelByKey();
    ASSERT_NE(panel, nullptr);
    ClickInto(session, panel->GetFinder()->m_wndFind);
    Type(u"x");
    ClickInto(session, panel->GetFinder()->m_wndReplace);
    Type(u"y");
    const size_t shown = session.MessageBoxTexts().size();
    ClickFindButton(session, panel, EP_FIND_REPLACE_ALL);
    EXPECT_EQ(session.MessageBoxTexts().size(), shown + 1) << "Replace all reports its count";
    frac = FractionIn(FirstPara(doc));
    ASSERT_NE(frac, nullptr);
    EXPECT_EQ(scenario::BoxText(frac, 1), u"y") << "the match inside the formula was replaced";
    EXPECT_EQ(scenario::BoxText(frac, 0), u"a");
    view->SetFocus();
    session.PumpUntilIdle();
    const ui::Image replaced = Shot("replaced");
    const Ink denReplaced = InkIn(replaced, BoxOnFrame(view, client, frac, 1));
    ASSERT_GT(denReplaced.dark, 0) << "no denominator on screen after replacing";
    EXPECT_GT(denReplaced.box.bottom, denTyped.box.bottom) << "the y's tail reaches below the x";

    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    frac = FractionIn(FirstPara(doc));
    ASSERT_NE(frac, nullptr);
    EXPECT_EQ(scenario::BoxText(frac, 1), u"x") << "Ctrl+Z brings the x back";
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
