// A user opens the colour scheme dialog from the Page tab, clicks a favourite scheme, exchanges
// its dark and bright colours in the editor and presses OK: the typed text on the screen takes the
// scheme's bright pen; Ctrl+Z brings the dark one back.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"

using scenario::Scenario;

namespace
{
// Serves both as the test for the right modal window and as the way to its object. Gives null when
// the handle has no permanent MFC object or belongs to another class.
epDlgColorScheme* SchemeDialog(HWND dialog)
{
    return dynamic_cast<epDlgColorScheme*>(CWnd::FromHandlePermanent(dialog));
}
} // namespace

TEST_F(Scenario, ColourScheme)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    TypeHelloWorld();
    session.PumpUntilIdle();
    // The typed line is drawn in the scheme's dark pen: the exchange makes it the bright one.
    const RECT line = FirstLineOnFrame(doc);
    const ui::Image before = Shot("colour-scheme-before");

    bool shown = false;
    int favourites = 0;
    // Must be registered before the Page tab button is clicked. The handler reports back through
    // the captured locals, so `shown` stays false if no window passes the filter.
    session.OnModal([](HWND d) { return SchemeDialog(d) != nullptr; },
                    [&](HWND d) {
                        epDlgColorScheme* dialog = SchemeDialog(d);
                        shown = true;
                        const HWND tabs = dialog->m_tab.GetSafeHwnd();
                        const auto clickTab = [&](int index) {
                            // The tab control fills in the rectangle in its own client
                            // coordinates, so the click goes to `tabs`, not to the dialog.
                            RECT item{};
                            ::SendMessageW(tabs, TCM_GETITEMRECT, (WPARAM)index, (LPARAM)&item);
                            session.Click(tabs, scenario::Centre(item));
                            session.PumpUntilIdle();
                        };
                        ASSERT_EQ(dialog->m_tab.GetPageCount(), 3) << "favourites, document, editor";
                        clickTab(0);
                        epWndColorSchem& list = dialog->GetFavourites()->GetListWnd();
                        favourites = list.GetCount();
                        // Index 6 is used below for the cell, the selection and the list entry, so
                        // at least seven schemes are needed.
                        ASSERT_GT(favourites, 6) << "a new user has the standard schemes";
                        RECT cell{};
                        ASSERT_TRUE(list.GetDrawnCellRect(6, &cell));
                        session.Click(list.GetSafeHwnd(), scenario::Centre(cell));
                        session.PumpUntilIdle();
                        EXPECT_EQ(list.GetSelection(), 6);
                        EXPECT_TRUE(dialog->GetWorkingScheme()->IsEqual(list.GetList()[6]));
                        Shot("colour-scheme-dialog", d);
                        clickTab(2);
                        const HWND editor = dialog->GetEditor()->GetSafeHwnd();
                        // GetDlgItem finds direct children only, so the box is looked up in the
                        // editor page rather than in the dialog.
                        session.Click(::GetDlgItem(editor, IDC_CSCHEME_SWAP), POINT{4, 6});
                        session.PumpUntilIdle();
                        EXPECT_TRUE(dialog->GetWorkingScheme()->IsSwap()) << "the exchange box ticked";
                        session.Click(IDOK);
                    });
    // A failed ASSERT in the handler leaves only the lambda; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(ClickPageTabButton(epcmd::kColourScheme, "Colour Scheme"));
    ASSERT_TRUE(shown) << "the colour scheme dialog did not open";

    const ui::Image after = Shot("colour-scheme-after");
    // The limits below scale with this count: with 200 dark pixels, fewer than 50 may remain after
    // OK, more than 100 must change, and undo must bring back more than 150.
    const int ink = InkIn(before, line).dark;
    ASSERT_GT(ink, 40) << "no typed text to judge";
    EXPECT_LT(InkIn(after, line).dark, ink / 4) << "the text keeps its dark colour";
    EXPECT_GT(ChangedPixels(before, after, line), ink / 2) << "the page keeps its colours";

    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    const ui::Image undone = Shot("colour-scheme-undone");
    EXPECT_GT(InkIn(undone, line).dark, ink * 3 / 4) << "Ctrl+Z leaves the new colours";
}
