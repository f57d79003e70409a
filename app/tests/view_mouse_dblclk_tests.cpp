// A double click on the frame of a canvas standing free on a drawing page gives its border
// rectangle back to the shapes as one undo step; on a text page the frame opens the style of
// the canvas's selection instead. Inside the frame neither happens.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "app/dialogs/shape/epdlgliquid.h"
#include "app/tests/canvasview.h"
#include "document/brushes/esliquid.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/testing/drawfigures_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
// The border rectangle a test gives the canvas, in its own coordinates.
const zRect kBorder(-300, -300, 1500, 1000);

template <class Page>
class FrameDoubleClick : public ::testing::Test
{
protected:
    FrameDoubleClick()
    {
        PlatformClockSetManual(5000000);
        view = viewtest::OpenCanvasPageView(doc, body, column, page, session);
        agent = view->GetAgent();
        hwnd = view->GetSafeHwnd();
        // A box with one square, its border rectangle wider than the square.
        square =
            shapetest::PolylinePath({{200, 200}, {1000, 200}, {1000, 700}, {200, 700}, {200, 200}}, true);
        box->AddItem(square, 1);
        box->SetOffset(3000, 1000);
        page->GetCanvasList()->Append(box);
        box->SetMargin(kBorder.left, kBorder.top, kBorder.right, kBorder.bottom);
        box->RecalcLayout();
        doc->get_ppl()->RecalcLayoutPages();
        box->SetActive();
        box->SetFocus();
        agent->LayoutPages();
        const POINT mid = OnBox(POINT{600, 450});
        agent->ScrollToDocPoint(mid.x, mid.y, 1);
        session.PumpUntilIdle();
    }
    ~FrameDoubleClick() override
    {
        if (view && ::IsWindow(hwnd)) view->DestroyWindow();
        PlatformClockSetReal();
    }
    POINT OnBox(POINT internal)
    {
        Gdiplus::Point p(internal.x, internal.y);
        box->ToExternal(&p, 1);
        return POINT{p.X, p.Y};
    }
    void DoubleClickAt(POINT internal)
    {
        // The double click's own message, as the window gets it after the first click.
        session.Advance(1000);
        const POINT client = agent->DocToClient(OnBox(internal), -1);
        ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        session.PumpUntilIdle();
    }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    bool BorderKept()
    {
        const zRect& r = box->GetMargins();
        return r.left == kBorder.left && r.top == kBorder.top && r.right == kBorder.right && r.bottom == kBorder.bottom;
    }
    // The middle of the frame's left edge and a point on the square's top side, well inside.
    POINT LeftEdge() { return POINT{kBorder.left, (kBorder.top + kBorder.bottom) / 2}; }
    static POINT Inside() { return POINT{600, 200}; }

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"abc"};
    layouttest::LineColumn column{400000};
    Page* page = new Page;
    esCanvas* box = new esCanvas(1200, 900);
    esShapePath* square = nullptr;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    HWND hwnd = nullptr;
};

using OnADrawingPage = FrameDoubleClick<esGrapPage>;
using OnATextPage = FrameDoubleClick<canvastest::CanvasPage>;

TEST_F(OnADrawingPage, TheFramesDoubleClickGivesTheBorderBackAsOneStep)
{
    ASSERT_EQ(box->GetParent()->type(), ES_TYPE_CANVASLIST);
    ASSERT_EQ(box->GetFrameType(), 1);
    ASSERT_TRUE(BorderKept());
    const int before = LastCommand();
    DoubleClickAt(Inside());
    EXPECT_TRUE(BorderKept()) << "a double click inside the frame reset the border";
    EXPECT_EQ(LastCommand(), before);

    DoubleClickAt(LeftEdge());
    EXPECT_FALSE(BorderKept()) << "the border stayed";
    EXPECT_EQ(LastCommand(), 881);
    const zRect frame = box->GetFrameRect();
    EXPECT_GT(frame.left, kBorder.left) << "the frame did not come back to the square";
    agent->UndoRedo(1);
    EXPECT_TRUE(BorderKept()) << "one undo puts the border back";
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(OnATextPage, TheFramesDoubleClickOpensTheStyleAndRecordsNothing)
{
    ASSERT_NE(box->GetParent()->type(), ES_TYPE_CANVASLIST);
    const int before = LastCommand();
    int opened = 0;
    // Only the frame opens it: the inside first, then the edge.
    session.OnModal([](HWND) { return true; }, [&](HWND dialog) {
        ++opened;
        ::EndDialog(dialog, IDCANCEL);
    });
    DoubleClickAt(Inside());
    EXPECT_EQ(opened, 0) << "a double click inside opened a dialog";
    // The style is the selected shape's.
    box->SetSelObj(square, 3);
    box->InvalidateState();
    DoubleClickAt(LeftEdge());
    EXPECT_EQ(opened, 1) << "the frame's double click opened no dialog";
    EXPECT_TRUE(BorderKept());
    EXPECT_EQ(LastCommand(), before);
}
// A selected vessel holding a liquid: a double click in the liquid opens the liquid dialog for
// that vessel; one above the liquid's level, on no fill, opens nothing.
TEST_F(OnATextPage, ADoubleClickInTheLiquidOpensTheLiquidDialog)
{
    square->m_dwFlags |= ES_SHAPE_LIQUID;
    // Three fifths full: the level at y 400 of the square's 200 to 700.
    square->SetLiquid(new esLiquid(0x000000, 0x3F7FFF, 0, 600));
    box->SetSelObj(square, 3);
    box->InvalidateState();
    const POINT level = square->GetLiquidHandle();
    ASSERT_EQ(level.y, 400);
    std::vector<int> opened;
    auto answer = [&] {
        session.OnModal([](HWND) { return true; }, [&](HWND dialog) {
            opened.push_back(::GetDlgItem(dialog, IDC_LIQUID_LEVEL) ? 1 : 0);
            ::EndDialog(dialog, IDCANCEL);
        });
    };
    answer();
    DoubleClickAt(POINT{600, 550});
    ASSERT_EQ(opened, std::vector<int>{1}) << "the liquid's double click opened no liquid dialog";
    // Above the level the shape's own click test decides; the liquid dialog does not open.
    answer();
    DoubleClickAt(POINT{600, 320});
    EXPECT_NE(opened.back(), 1) << "a double click above the liquid opened the liquid dialog";
    EXPECT_EQ(square->GetLiquid()->m_wLevel, 600) << "Cancel changed the liquid";
}
} // namespace
