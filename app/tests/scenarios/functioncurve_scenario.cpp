// A new user's function curve: the curve button of the main toolbar's teaching page arms the
// axes tool, which opens the function-curve dialog at the pressed point; Escape (Cancel) leaves the document as it was, OK puts the axes on the page as one undo step
// and Ctrl+Z takes them away again.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/dialogs/function/epdlgfitting.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegaxis.h"
#include "document/shapes/esshapebase.h"
#include "platform/user/include/user_dlgtext.h"

using scenario::Scenario;

namespace
{
// The curve button and the page of the main toolbar that holds it, with the large button that
// opens the page's group when the bar is too narrow to show it.
constexpr UINT kCurveTool = EP_ID_AXIS;
constexpr UINT kTeachingPage = 9825;
constexpr UINT kTeachingButton = 609;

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
} // namespace

TEST_F(Scenario, FunctionCurve)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr) << "the new document's page has no drawing layer";
    const int shapes = ShapesOn(canvas);
    const int couldUndo = agent->CanUndo(1);

    RECT client;
    ::GetClientRect(viewWnd, &client);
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
            EXPECT_TRUE(ShowMainToolPage(kTeachingPage)) << "the main toolbar shows no teaching page";
        }
        if (!MainToolButton(kCurveTool)) ClickMainToolButton(kTeachingButton);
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

    // Typing y = sin(x) and Generate belong to the curve parameter page, which is not built yet:
    // OK here keeps the axes alone.
    RecordProperty("NotBuilt", "typing y = sin(x) and Generate: the curve parameter page");
    EXPECT_EQ(openDialog([&](HWND) { session.Key(VK_RETURN); }), 1);
    EXPECT_EQ(AxesOn(canvas), 1) << "OK put no axes on the page";
    EXPECT_EQ(ShapesOn(canvas), shapes + 1);
    EXPECT_EQ(agent->CanUndo(1), 1);
    const ui::Image withAxes = Shot("axes");

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(AxesOn(canvas), 0) << "Ctrl+Z left the axes";
    EXPECT_EQ(ShapesOn(canvas), shapes);
    const ui::Image undone = Shot("undone");
    // The axes' lines are the difference between the two pictures.
    const RECT area = ViewOnFrame();
    int changed = 0;
    for (int y = std::max<int>(area.top, 0); y < area.bottom; ++y)
        for (int x = std::max<int>(area.left, 0); x < area.right; ++x)
        {
            const DWORD a = withAxes.Pixel(x, y), b = undone.Pixel(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 64)
                {
                    ++changed;
                    break;
                }
        }
    EXPECT_GT(changed, 100) << "the axes did not show on the page";

    session.ExpectModalsDone();
    // The drawing is not kept.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
