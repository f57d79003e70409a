// A teacher pastes a formula from another program's LaTeX, captures part of the screen into the
// document, adds a Greek letter and shows the page grid: the Home tab's Paste menu "Mark-up
// Paste" with LaTeX puts a fraction on the page; the Insert tab's picture menu "Capture Now"
// covers the screen with its frozen copy, a region dragged around the typed word and
// double-clicked comes back as a picture of those pixels at the caret; the Symbol tab's α types
// its letter; on a drawing page the View tab's grid menu and button show the grid.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>


#include "app/dialogs/page/epdlgmarkparser.h"
#include "app/dialogs/page/epwndscreencaputer.h"
#include "app/shell/epapp.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/tests/scenarios/clipboardtext.h"
#include "document/para/espara.h"
#include "document/segments/esrefline.h"

using scenario::Scenario;

namespace
{
bool IsCaptureMarkDialog(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_MARK_PASTE) && ::GetDlgItem(dialog, IDC_MARK_TYPE_LATEX);
}

// The capture window, which takes the focus when it starts; null while none is open.
epWndScreenCaputer* OpenCaptureWindow()
{
    for (HWND h : {::GetFocus(), ::GetForegroundWindow()})
        if (auto* w = dynamic_cast<epWndScreenCaputer*>(CWnd::FromHandlePermanent(h))) return w;
    return nullptr;
}

} // namespace

TEST_F(Scenario, CaptureAndPaste)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    FillScreenByCaption();
    Type(u"Shot ");
    session.Advance(600);
    session.PumpUntilIdle();
    const RECT line = FirstLineOnFrame(doc);
    ASSERT_LT(line.left, line.right) << "the first line is laid out";
    const ui::Image typed = Shot("typed");
    ASSERT_TRUE(typed.valid());
    const scenario::Ink word = InkIn(typed, line);
    ASSERT_GT(word.dark, 10) << "the typed word shows";

    // Home > Paste > Mark-up Paste, LaTeX, Insert.
    std::unique_ptr<scenario::XClipboardOwner> other = scenario::OfferTextFromOutside(u"$\\frac{a}{b}$");
    ASSERT_TRUE(WaitUntil([] { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }, 3000));
    epDlgMarkParser::m_nLastMarkType = 0;
    int opened = 0;
    session.OnModal(IsCaptureMarkDialog, [&](HWND) {
        opened++;
        session.Click(IDC_MARK_TYPE_LATEX);
        session.PumpUntilIdle();
        session.Click(IDOK);
    });
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabHome));
    SendUnlessClicked(ChooseInMainToolMenu(ID_EDIT_PASTE, epcmd::kMarkUpPaste), epcmd::kMarkUpPaste);
    WaitUntil([&] { return opened > 0 && session.PendingModals() == 0; }, 5000);
    session.ExpectModalsDone();
    ASSERT_EQ(opened, 1) << "the Paste menu's mark-up paste opened no dialog";
    ASSERT_TRUE(WaitUntil([&] { return scenario::ObjectsInText(doc) >= 1; }, 5000)) << "no fraction went in";
    other.reset();
    epDlgMarkParser::m_nLastMarkType = 0;
    session.Advance(1000);
    const ui::Image withFormula = Shot("fraction");
    const RECT view = ViewOnFrame();
    EXPECT_GT(ChangedPixels(typed, withFormula, view), 40) << "the fraction shows on the page";

    // Insert > Picture > Capture Now, the typed word dragged round from its far corner and
    // double-clicked.
    RECT frameOnScreen{};
    ::GetWindowRect(frame, &frameOnScreen);
    const RECT region{frameOnScreen.left + word.box.left - 2, frameOnScreen.top + word.box.top - 2,
                      frameOnScreen.left + word.box.right + 2, frameOnScreen.top + word.box.bottom + 2};
    const int objectsBefore = scenario::ObjectsInText(doc);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kInsertPicture, epcmd::kCaptureNow), epcmd::kCaptureNow);
    epWndScreenCaputer* capture = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (capture = OpenCaptureWindow()) != nullptr; }, 5000))
        << "no capture window came";
    HWND window = capture->GetSafeHwnd();
    session.PumpUntilIdle();
    Shot("capture-window", window);
    POINT from{region.left, region.top}, to{region.right, region.bottom};
    ::ScreenToClient(window, &from);
    ::ScreenToClient(window, &to);
    session.Drag(window, to, from, 6);
    session.PumpUntilIdle();
    Shot("region-marked", window);
    session.DoubleClick(window, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, 5000)) << "the capture window stayed";
    EXPECT_EQ(::GetCapture(), nullptr) << "the pointer is free again";
    ASSERT_TRUE(WaitUntil([&] { return scenario::ObjectsInText(doc) > objectsBefore; }, 5000))
        << "no picture went in at the caret";
    session.Advance(1000);
    const ui::Image captured = Shot("captured");
    ASSERT_TRUE(captured.valid());
    const RECT lineNow = FirstLineOnFrame(doc);
    const RECT after{word.box.right + 1, lineNow.top - 4, view.right, lineNow.bottom + 4};
    EXPECT_GT(InkIn(captured, after).dark - InkIn(withFormula, after).dark, word.dark / 2)
        << "the picture shows the word's dark pixels at the caret";

    // Symbol > α.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabSymbol));
    SendUnlessClicked(ClickMainToolButton(epcmd::kSymbolGreekSmallLetterAlpha), epcmd::kSymbolGreekSmallLetterAlpha);
    session.Advance(600);
    ASSERT_TRUE(WaitUntil([&] { return Text(doc).find(u'\u03B1') != std::u16string::npos; }, 3000))
        << "no alpha was typed";
    session.Advance(600);
    const ui::Image withAlpha = Shot("alpha");
    EXPECT_GT(ChangedPixels(captured, withAlpha, view), 10) << "the letter shows";

    // On a drawing page of its own, View > Grid: shown always (not only while something is
    // edited), then the next style.
    ASSERT_NE(AddDrawingSection(), nullptr);
    const int keptHide = epAutoHideGrid, keptDefault = esRefLine::m_def_grid_state;
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabView));
    if (epAutoHideGrid)
        SendUnlessClicked(ChooseInMainToolMenu(epcmd::kGrid, epcmd::kGridAutoHide), epcmd::kGridAutoHide);
    EXPECT_EQ(epAutoHideGrid, 0);
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kGrid, epcmd::kGridNone), epcmd::kGridNone);
    session.Advance(600);
    const ui::Image noGrid = Shot("no-grid");
    SendUnlessClicked(ClickMainToolButtonFace(epcmd::kGrid), epcmd::kGrid);
    session.Advance(600);
    const ui::Image grid = Shot("grid");
    const RECT paper{view.left + 20, view.top + 60, view.right - 40, view.bottom - 20};
    EXPECT_GT(ChangedPixels(noGrid, grid, paper), 50) << "grid pixels on the page";
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kGrid, epcmd::kGridNone), epcmd::kGridNone);
    if (keptHide != epAutoHideGrid)
        SendUnlessClicked(ChooseInMainToolMenu(epcmd::kGrid, epcmd::kGridAutoHide), epcmd::kGridAutoHide);
    esRefLine::m_def_grid_state = keptDefault;

    ASSERT_TRUE(SaveAs(UserFile("captureandpaste.qrd")));
    EXPECT_EQ(Finish(), 0);
}
