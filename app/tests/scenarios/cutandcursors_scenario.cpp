// The pointer tells what a click would do, and a drawn line cuts a path: over a new document's
// typed text, then on a drawing page from the Insert tab over a drawn rectangle's corner handle
// and over a guide line, the pointer shows three different cursors (read from the X server on
// its screen); a path there is cut in two by a two-click line from the drawing tab's button,
// and Ctrl+Z brings it back whole.
#include "app/tests/scenarios/scenario.h"

#include <string>

#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/tests/scenarios/pointershape.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"

using scenario::Scenario;

namespace
{
constexpr WORD kRectangleCode = 0x4281;
constexpr int kCutLineTool = 953;

esShapeBase* RectangleOn(esCanvas* canvas)
{
    return scenario::FirstShapeOfKind(canvas, kRectangleCode);
}

int PathsOn(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        n += s->GetShapeType() != kRectangleCode && s->IsPath() ? 1 : 0;
    return n;
}

// A point of the canvas in document coordinates.
POINT Doc(esCanvas* canvas, POINT internal)
{
    Gdiplus::Point p(internal.x, internal.y);
    canvas->ToExternal(&p, 1);
    return POINT{p.X, p.Y};
}

// What the user sees of the pointer: the server's picture on the X11 screen, the shown cursor
// headless.
struct Shown
{
    scenario::PointerShape server;
    HCURSOR cursor = nullptr;
    bool operator==(const Shown&) const = default;
};
} // namespace

TEST_F(Scenario, CutAndCursors)
{
    epDoc* document = StartWithNewDocument();
    ASSERT_NE(document, nullptr);
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    RECT client;
    ::GetClientRect(viewWnd, &client);
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    const bool x11 = scenario::g_screen == "x11";

    // The pointer moved there; what shows once the program has heard of it. The server shows a
    // new cursor once it has read the program's request, so it is asked until it changes.
    Shown last;
    auto hover = [&](POINT where, const char* what) {
        session.MoveTo(viewWnd, POINT{where.x + 1, where.y});
        session.MoveTo(viewWnd, where);
        session.PumpUntilIdle();
        Shown now;
        for (int i = 0; i < 100; i++)
        {
            session.PumpUntilIdle();
            now.cursor = ::GetCursor();
            if (x11)
            {
                EXPECT_TRUE(scenario::ReadServerPointer(now.server)) << what;
            }
            if (!(now == last)) break;
        }
        EXPECT_NE(now.cursor, nullptr) << what;
        last = now;
        return now;
    };

    // Over the typed text: the I-beam.
    Type(u"Cursors");
    const std::vector<esPara*> paras = Paragraphs(document);
    ASSERT_FALSE(paras.empty());
    const POINT inWord = ClientAtChar(view, paras[0], 3);
    const Shown text = hover(POINT{inWord.x, inWord.y + 4}, "the text");
    const int textId = agent->GetLastCursorId();
    Shot("over-text");

    // A drawing page of its own from the Insert tab, a rectangle drawn on it and selected.
    esCanvas* canvas = OpenDrawingPage();
    ASSERT_NE(canvas, nullptr) << "the drawing page has no drawing layer";
    DrawWithTool(viewWnd, epcmd::kRectangle, at(30, 30), at(45, 45));
    esShapeBase* rectangle = RectangleOn(canvas);
    ASSERT_NE(rectangle, nullptr) << "the rectangle tool made no rectangle";
    const zRect drawn = rectangle->GetSolidRect(1);
    session.Click(viewWnd, agent->DocToClient(Doc(canvas, POINT{drawn.left, (drawn.top + drawn.bottom) / 2}), -1));
    session.Advance(400);
    ASSERT_TRUE(canvas->IsSelected(rectangle)) << "a click on the rectangle's edge did not select it";
    const Shown handle = hover(agent->DocToClient(Doc(canvas, POINT{drawn.right, drawn.bottom}), -1), "the corner handle");
    const int handleId = agent->GetLastCursorId();
    Shot("over-handle");

    // A guide line across the page below the rectangle.
    esRefLine* lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    const POINT guidePoint = agent->ClientToDoc(at(60, 75), -1);
    lines->SetLines(1, {(int)guidePoint.y});
    agent->Invalidate();
    session.PumpUntilIdle();
    const Shown guide = hover(agent->DocToClient(guidePoint, -1), "the guide line");
    const int guideId = agent->GetLastCursorId();
    Shot("over-guide");
    lines->SetLines(1, {});
    agent->Invalidate();

    EXPECT_EQ(textId, 32513) << "the I-beam over text";
    EXPECT_EQ(guideId, 457) << "a horizontal guide line";
    EXPECT_NE(handleId, guideId);
    EXPECT_NE(handleId, textId);
    EXPECT_FALSE(handle == guide) << "the handle and the guide line show one cursor";
    EXPECT_FALSE(handle == text) << "the handle and the text show one cursor";
    EXPECT_FALSE(guide == text) << "the guide line and the text show one cursor";
    if (x11)
    {
        EXPECT_FALSE(handle.server == guide.server) << "the server shows one picture over the handle and the guide";
        EXPECT_FALSE(handle.server == text.server);
        EXPECT_FALSE(guide.server == text.server);
    }

    // A straight path below the rectangle, selected; the drawing tab's button starts the
    // cutting line, and two clicks across the path cut it in two.
    const POINT from = agent->ClientToDoc(at(25, 60), -1), to = agent->ClientToDoc(at(55, 60), -1);
    Gdiplus::Point ends[2] = {{from.x, from.y}, {to.x, to.y}};
    canvas->ToInternal(ends, 2);
    esShapePath* path = shapetest::PolylinePath({{ends[0].X, ends[0].Y}, {ends[1].X, ends[1].Y}});
    canvas->AddItem(path, 1);
    canvas->SetActive(path);
    canvas->SetSelObj(path, 3);
    agent->Invalidate();
    session.PumpUntilIdle();
    ASSERT_EQ(PathsOn(canvas), 1);
    if (!MainToolButton(epcmd::kEditAsPolyline)) ShowMainToolPage(eptabs::kTabDrawing);
    SendUnlessClicked(ClickMainToolButton(epcmd::kEditAsPolyline), epcmd::kEditAsPolyline);
    ASSERT_EQ(agent->GetActiveTool(), kCutLineTool) << "the cutting line did not start";
    // The line's drag takes the first move for its start: a still one at the press.
    HeldDrag(viewWnd, at(40, 52), {at(40, 52)}, 0);
    session.Advance(1000);
    EXPECT_EQ(PathsOn(canvas), 1) << "one click cut already";
    HeldDrag(viewWnd, at(40, 68), {at(40, 68)}, 0);
    session.Advance(1000);
    EXPECT_EQ(PathsOn(canvas), 2) << "the line across the path did not cut it in two";
    Shot("cut");
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(PathsOn(canvas), 1) << "Ctrl+Z did not bring the path back whole";
    Shot("cut-undone");
    ASSERT_TRUE(SaveAs(UserFile("cut.qrd")));
    EXPECT_EQ(Finish(), 0);
}
