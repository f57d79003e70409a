// A new user's text tools: two paragraphs typed with line breaks, "remove line breaks" run over
// them from the Home tab (the count message shows), the first paragraph indented and its format
// picked up with the brush and painted on the second (whose ink moves to where the first's starts), then a canvas and
// a picture inserted at the caret from the Insert tab, each drawn at its size; Ctrl+Z twice takes
// both away again.
#include "app/tests/scenarios/scenario.h"

#include <gdiplus.h>

#include "app/dialogs/text/epdlgpara.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/para/espara.h"
#include "graphics/render/egimageaide.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{
constexpr UINT kBrushRibbonBar = 20000;
// The character that stands for an object (a canvas, a picture) in a paragraph's text.
constexpr WCHAR kBrushObjectChar = 8;
} // namespace

TEST_F(Scenario, ToolsAndBrush)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    HWND viewWnd = ActiveView();
    // The line breaks inside the paragraphs (the text helper leaves control characters out).
    auto breaks = [&] {
        int n = 0;
        for (esPara* para : Paragraphs(doc))
            for (int i = 0; i < para->length(); i++) n += para->GetAt(i) == u'\n';
        return n;
    };
    // The objects (a canvas, a picture) the last paragraph holds.
    auto objects = [&] {
        int n = 0;
        esPara* last = Paragraphs(doc).back();
        for (int i = 0; i < last->length(); i++) n += last->GetAt(i) == kBrushObjectChar;
        return n;
    };
    HWND bar = main->GetDockManager()->GetDockBar(kBrushRibbonBar)->GetPanelWnd()->GetSafeHwnd();
    auto press = [&](UINT id) { return ClickButtonFace(bar, MainToolButton(id)); };

    // Two paragraphs, each with a line break inside.
    Type(u"one");
    Key(VK_RETURN, ui::kShift);
    Type(u"two");
    Key(VK_RETURN);
    Type(u"three");
    Key(VK_RETURN, ui::kShift);
    Type(u"four");
    session.PumpUntilIdle();
    ASSERT_EQ(Paragraphs(doc).size(), 2u);
    ASSERT_EQ(breaks(), 2) << "Shift+Enter broke no line";

    // Remove line breaks over the whole text, from the Home tab's revise menu.
    Key('A', ui::kCtrl);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabHome));
    xBasePopupPanel* panel = OpenMainToolPopup(epcmd::kRevise);
    ASSERT_NE(panel, nullptr);
    xToolbarButton* entry = panel->FindButton(epcmd::kRemoveLineBreaks);
    ASSERT_NE(entry, nullptr) << "the revise menu offers no line-break removal";
    session.AnswerMessageBox(IDOK);
    const size_t boxes = session.MessageBoxTexts().size();
    RestAndClick(xPopupMenu::GetActiveMenu()->GetSafeHwnd(), Centre(entry->GetButtonRect()));
    WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000);
    session.PumpUntilIdle();
    ASSERT_GT(session.MessageBoxTexts().size(), boxes) << "no count message";
    EXPECT_NE(session.MessageBoxTexts().back().find(u'2'), std::u16string::npos) << "the count is not two";
    EXPECT_EQ(breaks(), 0) << "a line break is left";
    EXPECT_EQ(Text(doc), u"onetwo\nthreefour");
    ASSERT_EQ(Paragraphs(doc).size(), 2u);

    // The first paragraph indented by two lines through the paragraph dialog.
    Key(VK_HOME, ui::kCtrl);
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        ASSERT_NE(TypeLeftIndent(dialog, u"2"), nullptr);
                        session.Click(IDC_PARA_OK);
                    });
    session.Key('P', ui::kCtrl | ui::kShift);
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    esPara* second = Paragraphs(doc)[1];
    const RECT secondLine = LineOnFrame(second);
    const RECT firstLine = LineOnFrame(Paragraphs(doc)[0]);
    const auto plain = InkIn(Shot("indented-first"), secondLine);
    const auto indented = InkIn(Shot("indented-first"), firstLine);
    ASSERT_GT(indented.box.left, plain.box.left + 4) << "the first paragraph is not indented";

    // The brush picks up the first paragraph's format and a drag over the second paints it.
    ASSERT_TRUE(press(epcmd::kFormatPainter)) << "the Home tab shows no format painter";
    const RECT onView = ViewOnFrame();
    // The press lands inside the second line: one within a few pixels of the margin drags the
    // page's border instead.
    const POINT from{plain.box.left + 12 - onView.left, (secondLine.top + secondLine.bottom) / 2 - onView.top};
    const POINT to{plain.box.right - onView.left + 2, from.y};
    // The drag loop takes its first move at the start: one near the press.
    std::vector<POINT> moves{POINT{from.x + 1, from.y}};
    for (int i = 1; i <= 6; ++i) moves.push_back(POINT{from.x + (to.x - from.x) * i / 6, from.y});
    HeldDrag(viewWnd, from, moves, 200);
    session.Advance(400);
    session.PumpUntilIdle();
    const ui::Image paintedShot = Shot("painted");
    const auto painted = InkIn(paintedShot, LineOnFrame(Paragraphs(doc)[1]));
    EXPECT_NEAR(painted.box.left, indented.box.left, 2) << "the second paragraph did not take the indent";
    EXPECT_EQ(InkIn(paintedShot, LineOnFrame(Paragraphs(doc)[0])).box.left, indented.box.left)
        << "the first paragraph moved";

    // A canvas and a picture at the caret from the Insert tab.
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    const std::u16string before = Text(doc);
    const ui::Image text = Shot("text");
    ASSERT_TRUE(press(epcmd::kCanvas)) << "the Insert tab shows no canvas button";
    session.PumpUntilIdle();
    const ui::Image withCanvas = Shot("canvas");
    EXPECT_EQ(objects(), 1) << "no canvas in the new line";
    const RECT below{onView.left, secondLine.bottom + 4, onView.right, onView.bottom};
    EXPECT_GT(ChangedPixels(text, withCanvas, below), 200) << "the canvas is not drawn";

    testsupport::TempDir dir;
    Gdiplus::Bitmap picture(120, 80, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) picture.SetPixel(x, y, Gdiplus::Color(255, 30, 60, 200));
    GUID png{};
    ASSERT_GE(eg_gi::ImageAide::GetCodecClsid(u"image/png", &png), 0);
    ASSERT_EQ(picture.Save(dir.Path("blue.png").c_str(), &png, nullptr), Gdiplus::Ok);
    ::SetFocus(viewWnd);
    Key(VK_END, ui::kCtrl);
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, dir.Path("blue.png")); });
    ASSERT_TRUE(press(epcmd::kInsertPicture)) << "the Insert tab shows no picture button";
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    EXPECT_EQ(objects(), 2) << "no picture follows the canvas";
    // The picture sits beyond the canvas: the caret after it brings it into view.
    Key(VK_END, ui::kCtrl);
    session.PumpUntilIdle();
    const DWORD blue = 0xFF1E3CC8;
    const int shown = Shot("picture").Count(blue, onView.left, onView.top, onView.right, onView.bottom);
    EXPECT_GT(shown, 120 * 80 / 2) << "the picture is not drawn";

    // Ctrl+Z twice: the picture and the canvas go again.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(Text(doc), before) << "undo did not take both inserts away";
    EXPECT_EQ(objects(), 0) << "undo left an object";
    const ui::Image undone = Shot("undone");
    EXPECT_EQ(undone.Count(blue, onView.left, onView.top, onView.right, onView.bottom), 0) << "the picture still shows";
    EXPECT_LE(ChangedPixels(text, undone, below), 50) << "the inserts still show";
    // The document closes unsaved.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
