// A new user's function curve: the curve button of the main toolbar's teaching page arms the
// axes tool, which opens the function-curve dialog at the pressed point; Escape (Cancel) leaves
// the document as it was. Then the user types y = sin(x), presses Generate and sees the curve in
// the preview, sets the X axis's increment to 1/2 on its page, and OK puts the axes and the curve
// on the page as one undo step; Ctrl+Z takes both away again.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/function/epdlgfitting.h"
#include "app/dialogs/function/eptabaxis.h"
#include "app/dialogs/function/eptabparam.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegaxis.h"
#include "document/shapes/esshapebase.h"
#include "platform/user/include/user_dlgtext.h"

using scenario::Scenario;

namespace
{
// The curve button, with the large button that opens its group when the bar is too narrow to
// show it.
constexpr UINT kCurveTool = epcmd::kAxes;

bool IsFitting(HWND dialog)
{
    WCHAR caption[64] = {};
    ::GetWindowTextW(dialog, caption, 64);
    return std::u16string(caption) == PlatformDialogText(u"Function curves"); // in the interface language
}

int AxesOn(esCanvas* canvas)
{
    int axes = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        axes += s->GetSeg() && s->GetSeg()->isKindOf(esSegAxis::ID()) ? 1 : 0;
    return axes;
}

int ShapesOn(esCanvas* canvas)
{
    return canvas ? canvas->GetShapeCount() : 0;
}

esSegAxis* FirstAxes(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isKindOf(esSegAxis::ID())) return static_cast<esSegAxis*>(s->GetSeg());
    return nullptr;
}

// The page the tab shows.
HWND ShownPage(HWND tab)
{
    for (HWND w = ::GetWindow(tab, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
        if (::IsWindowVisible(w)) return w;
    return nullptr;
}

// The dialog as this screen shows it, beside the dialogs' pictures of the unit tests.
void SaveDialog(ui::Session& session, HWND dlg, const std::string& name)
{
    const std::string folder = std::string(VARNICA_BUILD_DIR) + "/test-output/dialogs";
    std::filesystem::create_directories(folder);
    const ui::Image shot = session.Snapshot(dlg);
    EXPECT_TRUE(shot.valid() && shot.SavePng(folder + "/" + name + "-" + scenario::g_screen + ".png"));
}

POINT Centre(HWND w)
{
    RECT r{};
    ::GetClientRect(w, &r);
    return POINT{r.right / 2, r.bottom / 2};
}
} // namespace

TEST_F(Scenario, FunctionCurve)
{
    epDoc* doc = nullptr;
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const int shapes = ShapesOn(canvas);
    const int couldUndo = agent->CanUndo(1);

    const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};

    // The axes tool, then a press on the page: the dialog opens there.
    // Each time a little further along, so that two presses never make a double click.
    int presses = 0;
    auto openDialog = [&](std::function<void(HWND)> inDialog) {
        int opened = 0;
        session.OnModal(IsFitting, [&](HWND dlg) {
            ++opened;
            inDialog(dlg);
        });
        if (!MainToolButton(kCurveTool))
        {
            EXPECT_TRUE(ShowMainToolPage(eptabs::kTabGraphics)) << "the main toolbar shows no teaching page";
        }
        if (!MainToolButton(kCurveTool)) ClickMainToolButton(epcmd::kTeachingTools);
        EXPECT_TRUE(ClickMainToolButton(kCurveTool)) << "the curve tool has no button to click";
        EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | ES_SEG_AXIS) << "the axes tool is not armed";
        session.Click(viewWnd, POINT{centre.x + 60 * presses++, centre.y});
        session.Advance(400);
        return opened;
    };

    EXPECT_EQ(openDialog([&](HWND dlg) {
                  EXPECT_EQ(::SendMessageW(::GetDlgItem(dlg, IDC_FITTING_OUTPUTAXIS), BM_GETCHECK, 0, 0), BST_CHECKED);
                  // The press that opened the dialog is still held: the user answers by key.
                  session.Key(VK_ESCAPE);
              }),
              1);
    EXPECT_EQ(ShapesOn(canvas), shapes) << "Escape changed the page";
    EXPECT_EQ(agent->CanUndo(1), couldUndo) << "Escape left an undo step";
    EXPECT_EQ(agent->GetActiveTool(), 0);

    // y = sin(x) on the parameter page, Generate, the X axis page's increment, OK.
    int previewChanged = 0;
    std::u16string increment;
    EXPECT_EQ(openDialog([&](HWND dlg) {
                  HWND preview = ::GetDlgItem(dlg, IDC_FITTING_PREVIEW);
                  HWND tab = ::GetDlgItem(dlg, IDC_FITTING_TAB);
                  HWND page = ShownPage(tab);
                  ASSERT_NE(page, nullptr) << "the dialog shows no page";
                  HWND expression = ::GetDlgItem(page, IDC_CURVE_LIST);
                  ASSERT_NE(expression, nullptr) << "the first page is not the curve parameter page";
                  const ui::Image empty = session.Snapshot(preview);
                  ui::EditControl(session, expression).Type(u"sin(x)");
                  HWND generate = ::GetDlgItem(dlg, IDC_FITTING_GENERATE);
                  session.Click(generate, Centre(generate));
                  session.Advance(200);
                  const ui::Image plotted = session.Snapshot(preview);
                  RECT area{};
                  ::GetClientRect(preview, &area);
                  previewChanged = ClearlyChangedPixels(empty, plotted, area);
                  // A repaint of the preview (another window passed over it) draws the curve again.
                  ::InvalidateRect(preview, nullptr, TRUE);
                  session.Advance(100);
                  const ui::Image repainted = session.Snapshot(preview);
                  EXPECT_LT(ClearlyChangedPixels(plotted, repainted, area), 10) << "a repaint of the preview lost the curve";
                  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK))) << "Generate left a message";
                  SaveDialog(session, dlg, "function-param");

                  ui::TabControl(session, tab).Select(1);
                  session.Advance(100);
                  HWND axisPage = ShownPage(tab);
                  HWND combo = axisPage ? ::GetDlgItem(axisPage, IDC_AXXY_INCREMENT) : nullptr;
                  ASSERT_NE(combo, nullptr) << "the second page is not the X axis page";
                  HWND field = ::GetWindow(combo, GW_CHILD);
                  ASSERT_NE(field, nullptr) << "the increment is not an editable combo";
                  ui::EditControl(session, field).Type(u"1/2");
                  WCHAR text[32] = {};
                  ::GetWindowTextW(combo, text, 32);
                  increment = text;
                  SaveDialog(session, dlg, "function-axis-pages");
                  HWND ok = ::GetDlgItem(dlg, IDOK);
                  session.Click(ok, Centre(ok));
              }),
              1);
    EXPECT_GT(previewChanged, 100) << "the curve did not show in the preview";
    EXPECT_EQ(increment, u"1/2");
    EXPECT_EQ(AxesOn(canvas), 1) << "OK put no axes on the page";
    EXPECT_EQ(ShapesOn(canvas), shapes + 2) << "the axes and the curve are not both on the page";
    if (esSegAxis* axes = FirstAxes(canvas))
    {
        EXPECT_EQ(axes->GetAxis()->xAxis.increment, 0x80010002u) << "the X increment 1/2 did not reach the axes";
    }
    EXPECT_EQ(agent->CanUndo(1), 1);
    const ui::Image withAxes = Shot("axes");

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(AxesOn(canvas), 0) << "Ctrl+Z left the axes";
    EXPECT_EQ(ShapesOn(canvas), shapes) << "Ctrl+Z did not take the axes and the curve away in one step";
    const ui::Image undone = Shot("undone");
    // The axes' lines and the curve are the difference between the two pictures.
    EXPECT_GT(ClearlyChangedPixels(withAxes, undone, ViewOnFrame()), 100) << "the axes did not show on the page";

    session.ExpectModalsDone();
    // The drawing is not kept.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
