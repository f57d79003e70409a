// A user gives the page a background: the Page tab's Background button, the styles window's
// solid kind and one of its coloured variants clicked, OK: the paper takes the variant's colour
// on the screen. Ctrl+Z gives the white paper back; the background chosen again is kept after
// saving and reopening the document.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>

#include "app/dialogs/shape/epdlgbackformat.h"
#include "app/dialogs/shape/epwndbrushstyles.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/core/esbrushinfo.h"
#include "document/doc/esdocument.h"
#include "document/style/escolorscheme.h"

using scenario::Scenario;

namespace
{
// The variant the user picks: scheme colour 6.
constexpr int kBackVariant = 5;

// Compares the three low bytes one by one and ignores the top byte, so a pixel's alpha plays no
// part. The limit is inclusive: with tolerance 30, channels 0xFF and 0xE1 still match, 0xFF and
// 0xE0 do not.
bool NearColour(DWORD argb, DWORD rgb, int tolerance)
{
    for (int shift : {0, 8, 16})
    {
        const int a = (int)((argb >> shift) & 0xFF), b = (int)((rgb >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// Reads the fill from the document itself, so the tests on it do not depend on painting. The call
// also fills a fallback brush and a hide flag, which are dropped here.
esBrushInfo BackgroundOf(epDoc* doc)
{
    esBrushInfo fill, fallback;
    int hide = 0;
    doc->GetDocument()->GetPageBackround(&fill, &fallback, nullptr, hide);
    return fill;
}
} // namespace

TEST_F(Scenario, PageBackground)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    session.PumpUntilIdle();
    esColorScheme* scheme = doc->GetDocument()->GetColorScheme(-1);
    ASSERT_NE(scheme, nullptr);
    // 0xFF01 + 5 gives 0xFF06, a reference into the scheme rather than an RGB value. GetColor
    // resolves it, and the mask clears the top byte.
    const DWORD expected = scheme->GetColor(0xFF01u + kBackVariant) & 0xFFFFFF;

    // A point of the paper below the first line, away from the margins' marks.
    const RECT view = ViewOnFrame();
    const RECT line = FirstLineOnFrame(doc);
    // The smaller y wins: with the line's bottom at 160 and a view from 100 to 700, min(240, 440)
    // gives 240. Every later shot is read at this same point.
    const POINT paper{(line.left + line.right) / 2, std::min<LONG>(line.bottom + 80, (view.top + view.bottom) / 2 + 40)};
    const DWORD before = Shot("background-before").Pixel(paper.x, paper.y);
    // The tolerance is wider here than the 24 used below, so an unchanged pixel can't pass as the
    // chosen background.
    ASSERT_FALSE(NearColour(before, expected, 30)) << "the paper already has the variant's colour";

    const auto chooseBackground = [&](const std::string& picture)
    {
        bool shown = false;
        // The handler must be registered before the click that opens the modal dialog, because it
        // runs while that click is being handled.
        session.OnModal(IDD_EPDLGBACKFORMAT,
                        [&](HWND d)
                        {
                            shown = true;
                            // FromHandlePermanent finds only the C++ object already attached to
                            // the window, which the cast to the dialog's class needs.
                            auto* dialog = dynamic_cast<epDlgBackFormat*>(CWnd::FromHandlePermanent(d));
                            ASSERT_NE(dialog, nullptr);
                            HWND styles = dialog->GetStylesWindow()->GetSafeHwnd();
                            session.Click(styles, scenario::Centre(epWndBrushStyles::GetKindCell(0)));
                            session.Click(styles, scenario::Centre(epWndBrushStyles::GetVariantCell(kBackVariant)));
                            session.PumpUntilIdle();
                            Shot(picture, d);
                            session.Click(IDOK);
                        });
        ASSERT_NO_FATAL_FAILURE(ClickPageTabButton(epcmd::kPageBackground, "Background"));
        ASSERT_TRUE(shown) << "the background dialog did not open";
    };

    chooseBackground("background-dialog");
    const esBrushInfo chosen = BackgroundOf(doc);
    EXPECT_EQ(ES_BRUSH_SOLID, chosen.m_byType);
    // The brush keeps the scheme reference 0xFF06, not the resolved colour, so the screen is
    // checked separately.
    EXPECT_EQ(0xFF01u + kBackVariant, chosen.m_crSolid);
    const DWORD coloured = Shot("background-chosen").Pixel(paper.x, paper.y);
    EXPECT_TRUE(NearColour(coloured, expected, 24)) << std::hex << coloured << ": the paper does not show " << expected;

    ::SetFocus(ActiveView());
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    const DWORD undone = Shot("background-undone").Pixel(paper.x, paper.y);
    EXPECT_TRUE(NearColour(undone, before, 8)) << std::hex << undone << ": one undo did not give the paper back";
    EXPECT_NE(ES_BRUSH_SOLID, BackgroundOf(doc).m_byType);

    // The undo removed the background, so it is chosen again to give the saved file one to keep.
    chooseBackground("background-dialog-again");
    epDoc* again = SaveNewAndReopen(UserFile("background.qrd"));
    ASSERT_NE(again, nullptr);
    session.PumpUntilIdle();
    const esBrushInfo kept = BackgroundOf(again);
    EXPECT_EQ(ES_BRUSH_SOLID, kept.m_byType);
    EXPECT_EQ(0xFF01u + kBackVariant, kept.m_crSolid);
    // The old coordinates hold only while the reopened view shows its paper in the same place.
    const DWORD reopened = Shot("background-reopened").Pixel(paper.x, paper.y);
    EXPECT_TRUE(NearColour(reopened, expected, 24)) << std::hex << reopened << ": the reopened page lost its background";
}
