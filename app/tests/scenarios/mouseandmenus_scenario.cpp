// A user's right click on typed text: the text menu opens where the mouse is, its captions in
// ink on the screen inside the menu's rectangle; choosing Copy there, then pasting in a new line,
// shows the text twice. Then the drawing: a rectangle drawn with its tool, dragged by its frame
// after the press was held still 400 ms, turned by its handle in the rotation mode (its handles
// drawn), right-clicked for the drawing's menu; on a new drawing page two rectangles, and a band dragged round both selects both (both handle sets on the
// screen); back in the text, two wheel notches down scroll the page once, by the wheel's step.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/edit/estextui.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const UINT kCopy = 57634;
constexpr int kDrawingPageType = 2; // the third entry of the new page tab's type list
// An entry the drawing's menu has only with a shape selected.
constexpr UINT kShapeEntry = 34773;
// The pixels one plain wheel notch scrolls.
constexpr int kWheelStep = 20;

// The view's client point halfway down the first row of the paragraph, a little into its text.
POINT IntoFirstRow(epDocView* view, esPara* para)
{
    const RECT row = para->GetFirstRow()->m_rcRow;
    POINT at{row.left + 400, (row.top + row.bottom) / 2};
    return view->GetAgent()->DocToClient(at, -1);
}

// The canvas's shapes in list order.
std::vector<esShapeBase*> ShapesOf(esCanvas* canvas)
{
    std::vector<esShapeBase*> all;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext()) all.push_back(s);
    return all;
}

esPara* NthPara(epDoc* doc, int n)
{
    esPara* found = nullptr;
    int i = 0;
    doc->GetDocument()->EnumParagraphs([&](esPara* para) { return i++ == n ? (found = para, 1) : 0; }, 0);
    return found;
}
} // namespace

TEST_F(Scenario, MouseAndMenus)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const std::u16string line = u"A line to copy";
    Type(line);
    ASSERT_EQ(Text(doc), line);
    Key('A', ui::kCtrl);
    esTextUI* ui = view->GetAgent()->GetTUI(31);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->GetSelState(), 1) << "the line is selected";

    // A right click on the selected line.
    esPara* first = NthPara(doc, 0);
    ASSERT_NE(first, nullptr);
    POINT at = IntoFirstRow(view, first);
    session.Advance(1000);
    RightClick(view->m_hWnd, at);
    POINT screen = at;
    ::ClientToScreen(view->m_hWnd, &screen);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the right click opened a menu";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xBasePopupPanel* entries = menu->GetPanel();
    ASSERT_NE(entries, nullptr);
    for (UINT id : {57635u, kCopy, 57637u, 32900u}) EXPECT_NE(entries->FindButton(id), nullptr) << "the text menu offers " << id;
    RECT shown;
    ::GetWindowRect(menu->GetSafeHwnd(), &shown);
    EXPECT_LE(std::abs(shown.left - screen.x), 40) << "the menu opens at the mouse";
    EXPECT_LE(std::abs(shown.top - screen.y), 40);
    xToolbarButton* copy = entries->FindButton(kCopy);
    ASSERT_NE(copy, nullptr);
    WaitUntil([&] { return !(copy->GetFlags() & 0x4); }, 3000);
    EXPECT_FALSE(copy->GetFlags() & 0x4) << "Copy is offered for the selection";

    // The captions as the screen shows them: ink in the menu's rectangle, and in Copy's entry.
    const ui::Image menuShot = Shot("text-menu", menu->GetSafeHwnd());
    ASSERT_TRUE(menuShot.valid());
    EXPECT_GT(menuShot.InkApart(RECT{0, 0, menuShot.width(), menuShot.height()}, 90), 50) << "the menu shows its entries";
    const zRect copyRect = copy->GetButtonRect();
    EXPECT_GT(menuShot.InkApart(RECT{copyRect.left, copyRect.top, copyRect.right, copyRect.bottom}, 90), 10)
        << "Copy's caption shows";

    // Copy chosen, then a new line and Ctrl+V: the text twice.
    RestAndClick(menu->GetSafeHwnd(), POINT{(copyRect.left + copyRect.right) / 2, (copyRect.top + copyRect.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "choosing closed the menu";
    session.PumpUntilIdle();
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    Key('V', ui::kCtrl);
    ExpectText(doc, line + u"\n" + line, "after Copy from the menu and a paste in a new line");
    const ui::Image twice = Shot("pasted-twice");
    ASSERT_TRUE(twice.valid());
    for (int n = 0; n < 2; ++n)
    {
        esPara* para = NthPara(doc, n);
        ASSERT_NE(para, nullptr) << n;
        EXPECT_GT(InkIn(twice, LineOnFrame(para)).dark, 20) << "line " << n << " shows the text";
    }

    // ---------------------------------------------------------------- the drawing
    HWND viewWnd = view->m_hWnd;
    epUIViewAgent* agent = view->GetAgent();
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr) << "the page has no drawing layer";
    RECT client;
    ::GetClientRect(viewWnd, &client);
    auto spot = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    // One button or move message at a client point, through the X server where there is one.
    auto mouse = [&](UINT message, POINT point, WPARAM keys) {
        POINT on = point;
        ::ClientToScreen(viewWnd, &on);
        if (ui::InputRoad* road = session.Road())
        {
            road->Mouse(message, on, keys);
            road->Settle();
        }
        else
            PlatformInjectMouse(message, on, keys);
        session.PumpUntilIdle();
    };
    session.Advance(1000);
    DrawWithTool(viewWnd, epcmd::kRectangle, spot(20, 55), spot(40, 75));
    std::vector<esShapeBase*> shapes = ShapesOf(canvas);
    ASSERT_EQ(shapes.size(), 1u) << "the rectangle tool made no rectangle";
    esShapeBase* rect = shapes[0];
    const zRect drawn = rect->GetSolidRect(1);

    // Pressed on its left edge (away from the edge's middle handle, which reshapes it), held
    // still 400 ms, then dragged 60 pixels right and 30 down.
    session.Advance(1000);
    const POINT grab = agent->DocToClient(POINT{drawn.left, drawn.top + (drawn.bottom - drawn.top) / 4});
    const POINT drop{grab.x + 60, grab.y + 30};
    session.MoveTo(viewWnd, grab);
    mouse(WM_LBUTTONDOWN, grab, MK_LBUTTON);
    session.Advance(400);
    for (int i = 1; i <= 6; ++i)
        mouse(WM_MOUSEMOVE, POINT{grab.x + (drop.x - grab.x) * i / 6, grab.y + (drop.y - grab.y) * i / 6}, MK_LBUTTON);
    mouse(WM_LBUTTONUP, drop, 0);
    session.Advance(400);
    const POINT a = agent->ClientToDoc(grab, -1), b = agent->ClientToDoc(drop, -1);
    const zRect moved = rect->GetSolidRect(1);
    const int slack = std::abs(agent->ClientToDoc(POINT{grab.x + 4, grab.y}, -1).x - a.x);
    EXPECT_NEAR(moved.left - drawn.left, b.x - a.x, slack) << "the held frame did not follow the mouse";
    EXPECT_NEAR(moved.top - drawn.top, b.y - a.y, slack);
    EXPECT_EQ(moved.Width(), drawn.Width()) << "the drag resized the rectangle";
    EXPECT_EQ(::GetCapture(), nullptr);
    Shot("rectangle-dragged");

    // Rotated by its handle: the rotation mode on, then the frame's top-left corner dragged an
    // eighth of a turn about the rectangle's centre; it stands on its corner, its bounds grown.
    if (canvas->GetActive() != rect) canvas->SetSelObj(rect, 3);
    session.Advance(1000);
    ::SendMessageW(frame, WM_COMMAND, epcmd::kRotate, 0);
    session.PumpUntilIdle();
    ASSERT_EQ(agent->GetEditMode(0xFF), 2u) << "the rotation mode did not start";
    const ui::Image upright = Shot("before-rotation");
    esSelState* sel = canvas->State();
    ASSERT_TRUE(sel->SetExSelBound(agent->DeviceToDoc(10, 10).cx, 0));
    auto toClient = [&](POINT internal) {
        Gdiplus::Point p(internal.x, internal.y);
        canvas->ToExternal(&p, 1);
        return agent->DocToClient(POINT{p.X, p.Y});
    };
    const POINT centre = sel->GetRotateOrigin();
    const POINT handle = sel->GetBoundPts()[0];
    {
        // The handles show where to grab: a filled square on the frame's top-left corner.
        const RECT onFrame = ViewOnFrame();
        const POINT inner = toClient(sel->GetBoundPts()[8]);
        EXPECT_GT(upright.Count(0xFF80FF80u, onFrame.left + inner.x - 5, onFrame.top + inner.y - 5,
                                onFrame.left + inner.x + 6, onFrame.top + inner.y + 6),
                  4)
            << "no handle drawn at the frame's corner";
    }
    const double turn = 3.14159265358979 / 4;
    const double vx = handle.x - centre.x, vy = handle.y - centre.y;
    const POINT turned{centre.x + (LONG)std::lround(vx * std::cos(turn) - vy * std::sin(turn)),
                       centre.y + (LONG)std::lround(vx * std::sin(turn) + vy * std::cos(turn))};
    const POINT press = toClient(handle), release = toClient(turned);
    session.MoveTo(viewWnd, press);
    mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
    for (int i = 1; i <= 6; ++i)
        mouse(WM_MOUSEMOVE, POINT{press.x + (release.x - press.x) * i / 6, press.y + (release.y - press.y) * i / 6},
              MK_LBUTTON);
    mouse(WM_LBUTTONUP, release, 0);
    session.Advance(400);
    EXPECT_EQ(::GetCapture(), nullptr);
    // An eighth of a turn (the turn goes by steps of 5 degrees and the pointer may snap one
    // step off) widens both sides of the bounds to about (width + height) / sqrt 2.
    const zRect standing = rect->GetSolidRect(1);
    const double grown = (moved.Width() + moved.Height()) / std::sqrt(2.0);
    EXPECT_NEAR(standing.Width(), grown, 0.06 * grown) << "the rectangle did not turn by its handle";
    EXPECT_NEAR(standing.Height(), grown, 0.06 * grown);
    EXPECT_GT(standing.Height(), moved.Height() + 4 * slack);
    const ui::Image rotated = Shot("rectangle-rotated");
    {
        // The pixels where its upright corner stood, and where its turned corner stands now,
        // change: the ink moved with the turn.
        const RECT onFrame = ViewOnFrame();
        // The turned corner stands somewhere on the top side of the new bounds.
        const POINT oldCorner = agent->DocToClient(POINT{moved.left, moved.top});
        const POINT topLeft = agent->DocToClient(POINT{standing.left, standing.top});
        const POINT topRight = agent->DocToClient(POINT{standing.right, standing.top});
        const RECT boxes[] = {
            {onFrame.left + oldCorner.x - 6, onFrame.top + oldCorner.y - 6, onFrame.left + oldCorner.x + 6,
             onFrame.top + oldCorner.y + 6},
            {onFrame.left + topLeft.x, onFrame.top + topLeft.y - 6, onFrame.left + topRight.x,
             onFrame.top + topLeft.y + 6}};
        for (const RECT& box : boxes)
            EXPECT_GT(ChangedPixels(upright, rotated, box), 4)
                << "no turn on the screen at " << box.left - onFrame.left << "," << box.top - onFrame.top;
    }
    ::SendMessageW(frame, WM_COMMAND, epcmd::kRotate, 0);
    session.PumpUntilIdle();
    ASSERT_EQ(agent->GetEditMode(0xFF), 1u) << "the command again did not leave the rotation mode";

    // A right click on it: the drawing's menu for a selected shape, not the text's.
    if (canvas->GetActive() != rect) canvas->SetSelObj(rect, 3);
    // On the middle of its upper left side, from its left corner to its top one.
    const zRect turnedRect = rect->GetSolidRect(1);
    const POINT onRect = agent->DocToClient(POINT{(3 * turnedRect.left + turnedRect.right) / 4,
                                                  (turnedRect.top * 3 + turnedRect.bottom) / 4});
    session.Advance(1000);
    session.MoveTo(viewWnd, onRect);
    mouse(WM_RBUTTONDOWN, onRect, MK_RBUTTON);
    mouse(WM_RBUTTONUP, onRect, 0);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "no menu on the shape";
    xPopupMenu* shapeMenu = xPopupMenu::GetActiveMenu();
    EXPECT_NE(shapeMenu->GetPanel()->FindButton(kShapeEntry), nullptr) << "the menu is not the selected shape's";
    EXPECT_GT(Shot("shape-menu", shapeMenu->GetSafeHwnd()).InkApart(RECT{0, 0, 10000, 10000}, 90), 50);
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "Escape left the menu";

    // On a drawing page (no text takes the press there): two rectangles, nothing selected, then
    // a band round both from the empty paper beside them selects both, each with its handles
    // on the screen.
    const bool chosen = NewDocumentOfType(kDrawingPageType);
    session.ExpectModalsDone();
    ASSERT_TRUE(chosen) << "no drawing page type to choose";
    epDoc* drawing = ActiveDocument();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(drawing, doc) << "no new document";
    HWND drawingWnd = ActiveView();
    epUIViewAgent* drawingAgent = ActiveDocView()->GetAgent();
    esCanvas* layer = drawingAgent->GetActiveCanvas();
    ASSERT_NE(layer, nullptr);
    RECT drawingClient;
    ::GetClientRect(drawingWnd, &drawingClient);
    auto place = [&](int px, int py) {
        return POINT{drawingClient.right * px / 100, drawingClient.bottom * py / 100};
    };
    session.Advance(1000);
    DrawWithTool(drawingWnd, epcmd::kRectangle, place(30, 40), place(45, 55));
    session.Advance(1000);
    DrawWithTool(drawingWnd, epcmd::kRectangle, place(55, 40), place(70, 55));
    shapes = ShapesOf(layer);
    ASSERT_EQ(shapes.size(), 2u) << "the two rectangles were not made";
    layer->CancelAllSelect();
    drawingAgent->Invalidate();
    session.PumpUntilIdle();
    const ui::Image plain = Shot("two-rectangles");
    zRect around = shapes[0]->GetSolidRect(1);
    around.Union(shapes[1]->GetSolidRect(1));
    // Twenty pixels clear of the shapes at any zoom: nearer, a press grabs a shape's corner.
    const int clear = drawingAgent->DeviceToDoc(20, 20).cx;
    const POINT bandFrom = drawingAgent->DocToClient(POINT{around.left - clear, around.top - clear});
    const POINT bandTo = drawingAgent->DocToClient(POINT{around.right + clear, around.bottom + clear});
    session.Advance(1000);
    // The band follows the mouse in a loop of its own, and a release within its first moments
    // would make the press a click: the hand holds the button while it moves.
    {
        std::vector<POINT> moves;
        for (int i = 1; i <= 6; ++i)
            moves.push_back(POINT{bandFrom.x + (bandTo.x - bandFrom.x) * i / 6,
                                  bandFrom.y + (bandTo.y - bandFrom.y) * i / 6});
        HeldDrag(drawingWnd, bandFrom, moves, 300);
    }
    session.Advance(400);
    EXPECT_TRUE(layer->IsSelected(shapes[0]) && layer->IsSelected(shapes[1])) << "the band did not select both";
    EXPECT_EQ(::GetCapture(), nullptr);
    const ui::Image banded = Shot("band-selected");
    RECT drawingOnFrame = ViewOnFrame();
    for (int i = 0; i < 2; ++i)
    {
        // The handles stand on the corners: pixels there change once the shape is selected.
        const zRect r = shapes[(size_t)i]->GetSolidRect(1);
        const POINT corner = drawingAgent->DocToClient(POINT{r.right, r.bottom});
        const RECT box{drawingOnFrame.left + corner.x - 8, drawingOnFrame.top + corner.y - 8,
                       drawingOnFrame.left + corner.x + 8, drawingOnFrame.top + corner.y + 8};
        EXPECT_GT(ChangedPixels(plain, banded, box), 4) << "no handle drawn on shape " << i;
    }
    // Closed unsaved: the question whether to keep it is answered No.
    session.AnswerMessageBox(IDNO);
    CloseActiveDocument();
    session.PumpUntilIdle();
    ASSERT_EQ(ActiveView(), viewWnd) << "the text document's window is not back";

    // Two notches down a second apart: the first is swallowed, the second moves the page up
    // by one step.
    ::SetFocus(viewWnd);
    session.PumpUntilIdle();
    auto pageTop = [&] { return agent->DocToClient(POINT{0, 0}).y; };
    const int top = pageTop();
    ::SendMessageW(viewWnd, WM_MOUSEWHEEL, 0, 0);
    session.Advance(1000);
    session.Wheel(viewWnd, spot(50, 50), -WHEEL_DELTA);
    EXPECT_EQ(pageTop(), top) << "the first notch scrolled";
    session.Advance(1000);
    session.Wheel(viewWnd, spot(50, 50), -WHEEL_DELTA);
    EXPECT_EQ(pageTop(), top - kWheelStep) << "the second notch did not scroll by the step";
    Shot("scrolled");

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
