// A new user types "Hello" and two Chinese characters and gives the last one its pinyin from the formula tab's pinyin menu, in the form with
// the four-line writing grid: the grid's lines show in their own colour on the X server. A
// benzene ring from the chemistry row and an arrow with a word over it follow. Saved and opened
// again, the line shows the same pixels.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>

#include "app/dialogs/coord/epdlgorgsystem.h"
#include "app/dialogs/function/epdlgben.h"
#include "app/dialogs/text/epdlgpinyinfont.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "app/view/epruler.h"
#include "document/core/esrender.h"
#include "document/doc/esdocument.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/segments/esrefline.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
constexpr UINT kBenzeneRing = 34274;
// The arrow with texts above and below and a right head.
constexpr UINT kArrowAboveAndBelow = epcmd::kArrowWithText1 + 8;

// Pixels of the colour (within a small distance) inside the area.
int PixelsOf(const ui::Image& shot, const RECT& area, DWORD colour)
{
    return scenario::PixelsWhere(shot, area, [&](DWORD argb)
                                 { return testsupport::NearColor(argb | 0xFF000000, colour | 0xFF000000, 24); });
}
} // namespace

TEST_F(Scenario, ChemistryAndPinyin)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    // "Hello " and two composed characters; the last one selected.
    TypeHelloWorld();
    Key(VK_LEFT, ui::kShift);
    session.PumpUntilIdle();
    // Until a face is known the first pinyin asks for it.
    const bool known = epDlgPinyinFont(nullptr).HasFont() != 0;
    int asked = 0;
    if (!known)
        session.OnModal(IDD_PINYIN_FONT,
                        [&](HWND)
                        {
                            asked++;
                            session.Click(IDOK);
                        });
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabFormula));
    ASSERT_TRUE(ChooseInMainToolMenu(epcmd::kPinyin, epcmd::kPinyinForm8)) << "the pinyin menu has no four-line form";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(asked, known ? 0 : 1);
    esTmplPinYin* py = scenario::FirstInText<esTmplPinYin>(doc);
    ASSERT_NE(py, nullptr) << "the character got no pinyin";
    EXPECT_EQ(py->GetStyle(), 4) << "not the four-line grid";

    // The grid's colour as the page draws it.
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    testsupport::DibSurface probe(1, 1);
    eg_gui::GDC probeDc{probe.dc()};
    esRender render(&probeDc, sheet);
    const DWORD grid = render.GetColor(0x40FF01);
    const RECT line = FirstLineOnFrame(doc);
    const RECT around{line.left, line.top - 40, line.right, line.bottom + 10};
    const ui::Image shown = Shot("pinyin-grid");
    const int gridPixels = PixelsOf(shown, around, grid);
    EXPECT_GT(gridPixels, 20) << "the writing grid's lines are not on the screen";

    // A benzene ring after it, from the chemistry row.
    Key(VK_END);
    session.OnModal(IDD_BENZENE, [&](HWND) { session.Click(IDOK); });
    if (!ReachableMainToolButton(kBenzeneRing)) ClickMainToolButton(epcmd::kChemistry);
    session.PumpUntilIdle();
    ASSERT_TRUE(ClickMainToolButton(kBenzeneRing)) << "the chemistry row has no benzene ring";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    // The caret goes home, so that only the ring can ink the place after the line's old end.
    Key(VK_HOME);
    session.PumpUntilIdle();
    const ui::Image both = Shot("pinyin-and-ring");
    const RECT after{line.right - 4, line.top - 10, line.right + 60, line.bottom + 10};
    auto strokes = [](const ui::Image& shot, const RECT& r)
    { return scenario::PixelsWhere(shot, r, [](DWORD p) { return scenario::DarkerThan(p, 180); }); };
    EXPECT_GT(strokes(both, after), strokes(shown, after) + 20) << "the ring is not on the line";

    // An arrow with texts above and below from the formula tab's special characters, a word
    // typed over it: the arrow stretches under the word on the line.
    Key(VK_END);
    session.PumpUntilIdle();
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabFormula));
    if (!ReachableMainToolButton(kArrowAboveAndBelow)) ClickMainToolButton(epcmd::kSpecialCharacters);
    session.PumpUntilIdle();
    ASSERT_TRUE(ClickMainToolButton(kArrowAboveAndBelow)) << "the special characters have no arrow with texts";
    session.PumpUntilIdle();
    esTmplArrow* arrow = scenario::FirstInText<esTmplArrow>(doc);
    ASSERT_NE(arrow, nullptr) << "no arrow in the line";
    const int shortLength = arrow->m_rcGlyph.right - arrow->m_rcGlyph.left;
    Type(u"heat");
    session.PumpUntilIdle();
    EXPECT_GT(arrow->m_rcGlyph.right - arrow->m_rcGlyph.left, shortLength) << "the arrow stretches under its text";
    Key(VK_HOME);
    session.PumpUntilIdle();
    const ui::Image withArrow = Shot("pinyin-ring-and-arrow");
    const RECT lineNow = FirstLineOnFrame(doc);
    const RECT past{after.right, lineNow.top - 30, lineNow.right + 200, lineNow.bottom + 30};
    EXPECT_GT(strokes(withArrow, past), strokes(both, past) + 20) << "the arrow is not on the line";

    // Saved and opened again: the pinyin keeps its form and the line its pixels.
    const RECT lineSaved = FirstLineOnFrame(doc);
    const RECT aroundSaved{lineSaved.left, lineSaved.top - 40, lineSaved.right, lineSaved.bottom + 10};
    const ui::Image& saved = withArrow;
    epDoc* again = SaveNewAndReopen(UserFile("pinyin.qrd"));
    ASSERT_NE(again, nullptr);
    Key(VK_HOME);
    session.PumpUntilIdle();
    esTmplPinYin* back = scenario::FirstInText<esTmplPinYin>(again);
    ASSERT_NE(back, nullptr) << "the pinyin did not come back";
    EXPECT_EQ(back->GetStyle(), 4);
    const ui::Image reopened = Shot("reopened");
    const RECT lineAgain = FirstLineOnFrame(again);
    const RECT aroundAgain{lineAgain.left, lineAgain.top - 40, lineAgain.right, lineAgain.bottom + 10};
    EXPECT_EQ(aroundAgain.right - aroundAgain.left, aroundSaved.right - aroundSaved.left);
    EXPECT_EQ(PixelsOf(reopened, aroundAgain, grid), PixelsOf(saved, aroundSaved, grid)) << "the grid differs after reopening";
    EXPECT_LE(ChangedPixels(saved, reopened, aroundSaved), 40) << "the line looks otherwise after reopening";

    // On a drawing page the rulers measure the page: a press let go on the rulers' corner opens
    // the coordinate system, where the origin goes to the lower left corner; the left ruler
    // counts from the page's foot then (the top one keeps its left edge).
    esCanvas* canvas = AddDrawingSection();
    ASSERT_NE(canvas, nullptr) << "no drawing page";
    HWND view = ActiveView();
    ASSERT_NE(view, nullptr);
    const RECT client = ViewOnFrame();
    const int rulerWidth = epRuler::GetWidth();
    const RECT leftRuler{client.left - rulerWidth, client.top, client.left, client.bottom};
    const ui::Image before = Shot("drawing-page");
    bool opened = false;
    session.OnModal(IDD_ORGSYSTEM,
                    [&](HWND)
                    {
                        opened = true;
                        session.Click(IDC_ORG_KIND_FIRST + 2);
                        session.Click(IDC_ORG_OK);
                    });
    session.Advance(1000);
    session.HeldDrag(view, POINT{-rulerWidth / 2, -rulerWidth / 2}, {});
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(opened) << "the corner opened no coordinate system";
    epDocView* docView = ActiveDocView();
    ASSERT_NE(docView, nullptr);
    esRefLine* lines = docView->GetAgent()->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetRefLine() & ES_REFLINE_ORIGIN_KIND, ES_REFLINE_ORG_BOTTOMLEFT);
    const ui::Image lowerLeft = Shot("origin-lower-left");
    EXPECT_GT(ChangedPixels(before, lowerLeft, leftRuler), 20) << "the left ruler did not renumber";
}
