// The ink input state machine on the manual program clock: pen ink, shapes placed by holding
// and dragging, finishing and cancelling, the hold timer and its repeated host command.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/ink/esscriptbuilder.h"
#include "document/scene/elftabula.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

#include <cmath>

#include <string>
#include <vector>

namespace
{
struct InkHost : esScriptWorkshop
{
    void OnUpdateCommandUI(unsigned, eg_gui::GCmdUI*) override {}
    esPlayWindow* GetWindow() const override { return nullptr; }
    int ExcuteCommand(WORD command) override
    {
        commands.push_back(command);
        return undoLeft-- > 0 ? 1 : 0;
    }
    void OnWrittenScript(int kind, DWORD) override { written.push_back(kind); }
    std::vector<WORD> commands;
    std::vector<int> written;
    int undoLeft = 0;
};

// A builder bound to a page layer; view pixels are page units, builder units 50 per pixel.
struct Ink
{
    Ink()
    {
        PlatformClockSetManual(100000);
        builder = static_cast<esScriptBuilder*>(host.GetBuilder());
        Bind();
    }
    ~Ink() { PlatformClockSetReal(); }
    void Bind() { builder->BindLayer(&layer, D2DMatrix(), 50.0f); }
    DWORD Now() const { return GetTickCount(); }
    void Wait(DWORD ms) { PlatformClockAdvance(ms); }
    void Down(float x, float y)
    {
        Bind();
        builder->DownEvent(x, y, Now());
    }
    void Move(float x, float y) { builder->MoveEvent(x, y, Now()); }
    void Up(float x, float y) { builder->UpEvent(x, y, Now()); }
    // A drag in steps of 16 ms.
    void Drag(float x0, float y0, float x1, float y1, int steps = 8)
    {
        for (int i = 1; i <= steps; i++)
        {
            Wait(16);
            Move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        }
    }
    // A drag that lifts where it ends.
    void Stroke(float x0, float y0, float x1, float y1)
    {
        Drag(x0, y0, x1, y1);
        Up(x1, y1);
    }
    // A first vertex placed by holding a shape tool still at (x, y).
    void PlaceVertex(float x, float y)
    {
        Down(x, y);
        Wait(260);
        ASSERT_EQ(1, builder->CheckConvert(1));
        Wait(200);
        Up(x, y);
        ASSERT_EQ(1, builder->GetVertexCount());
    }
    // A first vertex placed at (vx, vy), then half a second later a second touch at (x, y).
    void TouchAfterVertex(float vx, float vy, float x, float y)
    {
        PlaceVertex(vx, vy);
        Wait(500);
        Down(x, y);
    }
    InkHost host;
    elfTabula layer{1};
    esScriptBuilder* builder = nullptr;
};
} // namespace

TEST(InkInput, PenStrokeBecomesInk)
{
    Ink ink;
    ink.host.SetBaton(5);
    ink.Down(10, 10);
    EXPECT_EQ(3, ink.builder->GetGlyphType());
    ink.Drag(10, 10, 200, 60);
    EXPECT_EQ(1, ink.builder->IsWritting());
    EXPECT_EQ(1, ink.builder->UpdateStroke()) << "the stroke so far goes to the shared stroke";
    EXPECT_EQ(4, esStroke::GetShared()->GetKind());
    ink.Up(200, 60);
    EXPECT_EQ(1, ink.layer.GetCount());
    EXPECT_EQ(std::vector<int>{4}, ink.host.written);
    EXPECT_EQ(nullptr, ink.builder->GetLayer()) << "unbound after a pen-up that leaves no vertex";
}

TEST(InkInput, TapLeavesNoInkAndUnboundEventsDoNothing)
{
    Ink ink;
    ink.host.SetBaton(5);
    ink.Down(10, 10);
    ink.Up(10, 10);
    EXPECT_EQ(0, ink.layer.GetCount());
    ink.builder->DownEvent(10, 10, ink.Now());
    ink.builder->MoveEvent(50, 10, ink.Now());
    EXPECT_EQ(0, ink.builder->GetGlyphType()) << "no layer bound";
}

// With a shape tool and no shape a quick stroke is pen ink; holding still 250 ms makes the
// pen-down point the shape's first vertex.
TEST(InkInput, HoldTurnsAStrokeIntoAVertex)
{
    struct Case
    {
        DWORD hold;
        int converts;
    } cases[] = {{200, 0}, {250, 1}, {900, 1}};
    for (const Case& c : cases)
    {
        Ink ink;
        ink.host.SetBaton(2);
        ink.Down(100, 80);
        EXPECT_EQ(5, ink.builder->GetScriptType()) << "starts as pen ink";
        ink.Wait(c.hold);
        EXPECT_EQ(c.converts, ink.builder->CheckConvert(1)) << c.hold;
        if (c.converts)
        {
            EXPECT_EQ(2, ink.builder->GetScriptType());
            EXPECT_EQ(1, ink.builder->IsFirstPoint());
            EXPECT_EQ(5000, ink.builder->GetVertex(0).x);
            EXPECT_EQ(1, ink.builder->IsHoldble(2));
        }
    }
    Ink quick;
    quick.host.SetBaton(1);
    quick.Down(10, 10);
    quick.Stroke(10, 10, 200, 10);
    EXPECT_EQ(1, quick.layer.GetCount()) << "a quick stroke with a shape tool is ink";
}

// A second touch: dragging away from the vertex gives the tool's first kind, starting on the
// vertex the alternate one; lifting on the vertex makes a dot.
TEST(InkInput, SecondTouchChoosesTheKind)
{
    struct Case
    {
        int tool;
        float x0;
        int kind;
    } cases[] = {{1, 300, 6}, {1, 100, 7}, {2, 300, 8}, {2, 100, 9}, {3, 300, 10}, {3, 100, 11}, {4, 300, 12}, {4, 100, 13}};
    for (const Case& c : cases)
    {
        Ink ink;
        ink.host.SetBaton(c.tool);
        ink.TouchAfterVertex(100, 100, c.x0, 100);
        ink.Drag(c.x0, 100, c.x0 + 20, 300);
        EXPECT_EQ(c.kind, ink.builder->GetGlyphType()) << c.tool << " from " << c.x0;
    }
    Ink dot;
    dot.host.SetBaton(1);
    dot.TouchAfterVertex(100, 100, 101, 100);
    dot.Up(101, 101);
    EXPECT_EQ(1, dot.layer.GetCount()) << "a dot";
    EXPECT_EQ(std::vector<int>{15}, dot.host.written);
}

// The pointer over a shape's handle makes that handle the active one; over it again nothing
// changes, and away from every handle none is active.
TEST(InkInput, HoverOverAHandleMakesItActive)
{
    Ink ink;
    ink.host.SetBaton(3);
    ink.TouchAfterVertex(100, 100, 300, 100);
    ink.Stroke(300, 100, 300, 300);
    ASSERT_EQ(4, ink.builder->GetVertexCount());
    const zPoint away(900, 900);
    ink.builder->OnHittest(away);
    ASSERT_EQ(-1, ink.builder->GetActiveVertex());
    const POINT corner = ink.builder->GetVertex(2);
    const zPoint at((int)(corner.x / 50), (int)(corner.y / 50));
    EXPECT_EQ(1, ink.builder->OnHittest(at));
    EXPECT_EQ(2, ink.builder->GetActiveVertex());
    EXPECT_EQ(0, ink.builder->OnHittest(at)) << "the same handle again";
    EXPECT_EQ(1, ink.builder->OnHittest(away));
    EXPECT_EQ(-1, ink.builder->GetActiveVertex());
    esScriptBuilder unbound(&ink.host);
    EXPECT_EQ(0, unbound.OnHittest(at)) << "no layer, no shape";
}

// A shape with its handles: a touch away from them lifted within 400 ms finishes it.
TEST(InkInput, QuickTapFinishesAShape)
{
    struct Case
    {
        DWORD lift;
        int finished;
    } cases[] = {{150, 1}, {399, 1}, {450, 0}};
    for (const Case& c : cases)
    {
        Ink ink;
        ink.host.SetBaton(3);
        ink.TouchAfterVertex(100, 100, 300, 100);
        ink.Stroke(300, 100, 300, 300);
        ASSERT_EQ(4, ink.builder->GetVertexCount()) << "a rectangle gains its four corners";
        ink.Wait(500);
        ink.Down(600, 500);
        ink.Wait(c.lift);
        ink.Up(600, 500);
        EXPECT_EQ(c.finished, ink.layer.GetCount()) << c.lift;
        if (c.finished) { EXPECT_EQ(std::vector<int>{19}, ink.host.written); }
    }
}

// Dragging out a polygon picks its side count by direction; 340 degrees keeps the last count.
TEST(InkInput, PolygonSidesByDirection)
{
    Ink ink;
    ink.host.SetBaton(3);
    ink.TouchAfterVertex(200, 200, 200, 200);
    struct Step
    {
        float x, y;
        int sides;
    } steps[] = {{200, 100, 3}, {300, 200, 6}, {200, 300, 5}, {100, 200, 8}, {300, 100, 4}, {200, 100, 3},
                 {200 - 34.2f, 200 - 94.0f, 3}};
    for (const Step& s : steps)
    {
        ink.Wait(16);
        ink.Move(s.x, s.y);
        ASSERT_EQ(11, ink.builder->GetGlyphType());
        EXPECT_EQ(s.sides, ink.builder->GetVertex(2).x) << s.x << "," << s.y;
    }
}

TEST(InkInput, LongDragStopsSnapping)
{
    Ink ink;
    ink.host.SetBaton(1);
    ink.TouchAfterVertex(100, 100, 100, 100);
    ink.Drag(100, 100, 400, 104);
    EXPECT_EQ(0, ink.builder->GetFlags() & 0x0100);
    EXPECT_EQ(ink.builder->GetVertex(0).y, ink.builder->GetVertex(1).y) << "snapped to the horizontal";
    ink.Wait(2600);
    ink.Move(400, 110);
    EXPECT_NE(0, ink.builder->GetFlags() & 0x0100);
    EXPECT_EQ(110 * 50, ink.builder->GetVertex(1).y) << "no snapping for the rest of the touch";
}

// Holding the single vertex 800 ms removes it; holding on runs the host's command 1 every
// 800 ms until it answers 0, and moves are ignored meanwhile.
TEST(InkInput, HoldRemovesTheVertexThenRepeatsCommandOne)
{
    Ink ink;
    ink.host.undoLeft = 2;
    ink.host.SetBaton(1);
    ink.TouchAfterVertex(100, 100, 100, 100);
    ink.Wait(600);
    EXPECT_EQ(0, ink.builder->OnTimer());
    EXPECT_EQ(1, ink.builder->GetVertexCount());
    ink.Wait(300);
    EXPECT_EQ(0, ink.builder->OnTimer());
    EXPECT_EQ(0, ink.builder->GetVertexCount()) << "the vertex is gone";
    ink.Move(300, 300);
    EXPECT_EQ(0, ink.builder->GetGlyphType()) << "moves are ignored";
    struct Tick
    {
        DWORD wait;
        int answer;
        size_t commands;
    } ticks[] = {{700, 0, 0}, {200, 0, 1}, {900, 0, 2}, {900, 1, 3}};
    for (const Tick& t : ticks)
    {
        ink.Wait(t.wait);
        EXPECT_EQ(t.answer, ink.builder->OnTimer()) << t.commands;
        EXPECT_EQ(t.commands, ink.host.commands.size());
    }
    for (WORD c : ink.host.commands)
        EXPECT_EQ(1, c);
}

TEST(InkInput, CancelDropsOrMakes)
{
    Ink ink;
    ink.host.SetBaton(1);
    ink.TouchAfterVertex(100, 100, 100, 100);
    ink.Drag(100, 100, 400, 100);
    ASSERT_EQ(7, ink.builder->GetGlyphType());
    EXPECT_EQ(1, ink.builder->CancelScript(0));
    EXPECT_EQ(0, ink.layer.GetCount()) << "dropped";
    EXPECT_EQ(0, ink.builder->CancelScript(0)) << "nothing left";

    ink.TouchAfterVertex(100, 100, 100, 100);
    ink.Drag(100, 100, 400, 100);
    EXPECT_EQ(1, ink.builder->CancelScript(1));
    EXPECT_EQ(2, ink.layer.GetCount()) << "made first: the arrow's shaft and head";
    EXPECT_EQ(std::vector<int>{17}, ink.host.written);
}

TEST(InkWorkshop, ToolsColoursAndSizes)
{
    InkHost w;
    EXPECT_EQ(0xFF7030A0u, w.GetPenColor());
    EXPECT_EQ(0xFFFFFF00u, w.GetLtrColor());
    EXPECT_EQ(0xFF000000u, w.GetLineColor());
    const UINT sizes[5] = {w.GetPenSize(), w.GetLtrSize(), w.GetErsSize(), w.GetSwpSize(), w.GetLineWidth()};
    const UINT want[5] = {100, 200, 1500, 1500, 100};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(want[i], sizes[i]) << i;
    struct Width
    {
        int tool;
        UINT width;
    } widths[] = {{0, 40}, {1, 100}, {4, 100}, {5, 100}, {6, 200}, {7, 1500}, {8, 1500}, {9, 40}, {-1, 100}};
    for (const Width& c : widths)
        EXPECT_EQ(c.width, w.GetPenWidth(c.tool)) << c.tool;

    w.SetBaton(5);
    w.SetBaton(7);
    w.SetBaton(7);
    EXPECT_EQ(1, w.ExitEraseMode());
    EXPECT_EQ(5, w.GetBaton()) << "the tool before the first eraser";
    EXPECT_EQ(0, w.ExitEraseMode()) << "a drawing tool stays";
    EXPECT_EQ(5, w.GetBaton());
    w.SetBaton(8);
    w.SetBaton(7);
    EXPECT_EQ(1, w.ExitEraseMode());
    EXPECT_EQ(5, w.GetBaton());
}

TEST(InkWorkshop, SwapColours)
{
    InkHost w;
    EXPECT_EQ(0u, w.GetSwapColor()) << "no mask chosen";
    EXPECT_EQ(0, w.OnCursorChange(7));
    EXPECT_EQ(1, w.OnCursorChange(3));
    EXPECT_EQ(0xFF000000u, w.GetSwapColor()) << "pen not swapped: the line colour";
    w.SwapColor();
    EXPECT_EQ(0xFF7030A0u, w.GetSwapColor());
    EXPECT_EQ(0xFF000000u, w.GetPenColor(5)) << "the swapped pen writes in the line colour";
    w.SetPenColor(0xFF112233);
    EXPECT_EQ(0, w.GetSwapState() & 1) << "setting the pen colour ends its swap";
    EXPECT_EQ(0xFF112233u, w.GetPenColor(5));
    EXPECT_EQ(1, w.OnCursorChange(5));
    EXPECT_EQ(0xFF112233u, w.GetSwapColor()) << "line not swapped: the last colour";
    w.SwapColor();
    EXPECT_EQ(0xFF112233u, w.GetPenColor(1)) << "shapes in the last colour";
    EXPECT_EQ(0xFFFF0000u, w.GetPenColor(7));
    w.SetLineColor(0xFF445566);
    EXPECT_EQ(0xFF445566u, w.GetPenColor(2));
}

namespace
{
// A layer with one visible script, so that there is ink to erase.
void AddSomeInk(elfTabula& layer)
{
    const POINT line[2] = {{0, 0}, {300, 300}};
    layer.Append(new elfScript(elfScript::kOrdinary, 0xFF000000, line, 2));
    layer.UpdateInkBoxes();
}

size_t EraserFigures(const esShapePath* area)
{
    size_t n = 0;
    for (esSegList* l = area ? area->GetFirstList() : nullptr; l; l = l->GetNextList())
        n++;
    return n;
}
} // namespace

TEST(InkEraser, FootprintIsATurnedBlock)
{
    POINT r[5];
    esScriptBuilder::GetEreaserRect(POINT{1000, 1000}, 300, r);
    EXPECT_TRUE(r[4].x == r[0].x && r[4].y == r[0].y);
    // Opposite corners lie symmetric about the position.
    EXPECT_EQ(2000, r[0].x + r[2].x);
    EXPECT_EQ(2000, r[1].y + r[3].y);
    const double side1 = std::hypot(r[1].x - r[0].x, r[1].y - r[0].y), side2 = std::hypot(r[2].x - r[1].x, r[2].y - r[1].y);
    EXPECT_NEAR(600, std::max(side1, side2), 2) << "2 size long";
    EXPECT_NEAR(400, std::min(side1, side2), 2) << "4 size / 3 wide";
}

TEST(InkEraser, EmptyLayerKeepsNoArea)
{
    Ink ink;
    ink.host.SetBaton(7);
    ink.Down(50, 50);
    ink.Drag(50, 50, 150, 50);
    EXPECT_EQ(nullptr, ink.builder->GetEraserArea());
    EXPECT_EQ(0u, ink.builder->GetTrack().size());
    EXPECT_EQ(0, ink.builder->UpdateEraserArea(POINT{5000, 5000}));
}

// A tap is one footprint; hovering within 10 units of a position adds nothing; moving on
// unites the swept pieces into one figure, previewed through the shared stroke.
TEST(InkEraser, AreaGrowsAlongTheTrack)
{
    Ink ink;
    AddSomeInk(ink.layer);
    ink.host.SetBaton(7);
    ink.host.SetErsSize(300);
    ink.Down(50, 50);
    ASSERT_EQ(1u, EraserFigures(ink.builder->GetEraserArea()));
    EXPECT_EQ(2, ink.builder->GetScript()->GetKind());
    EXPECT_EQ(7u, ink.builder->GetScript()->GetCount()) << "position, header, five corners";
    const POINT at = ink.builder->GetTrack()[0];
    EXPECT_EQ(0, ink.builder->UpdateEraserArea(POINT{at.x + 9, at.y - 9}));
    EXPECT_EQ(1, ink.builder->UpdateEraserArea(POINT{at.x + 10, at.y}));
    ink.Drag(50, 50, 150, 80);
    EXPECT_EQ(1u, EraserFigures(ink.builder->GetEraserArea())) << "one united figure";
    EXPECT_GT(ink.builder->GetScript()->GetCount(), 7u);
    EXPECT_EQ(1, ink.builder->UpdateStroke());
    // Not yet drawn into the page's ink (another test may have left the drawn mark anywhere).
    esStroke::m_dwDrawnRevision = esStroke::GetShared()->GetRevision() - 1;
    EXPECT_EQ(1, esStroke::GetShared()->IsErasing());
    ink.Up(150, 80);
    EXPECT_EQ(nullptr, ink.builder->GetEraserArea());
    EXPECT_EQ(0u, ink.builder->GetTrack().size());
}

// A circle gains centre, control, start and end handles; dragging the end away makes an arc,
// and bringing it back onto the start makes a full circle with direction 0.
TEST(InkInput, ArcEndsThatMeetMakeACircle)
{
    Ink ink;
    ink.host.SetBaton(2);
    ink.TouchAfterVertex(200, 200, 300, 200);
    ink.Stroke(300, 200, 300, 100);
    ASSERT_EQ(8, ink.builder->GetGlyphType());
    ASSERT_EQ(4, ink.builder->GetVertexCount());
    const POINT start = ink.builder->GetVertex(2);
    // Drag the end handle a quarter turn round.
    ink.Wait(500);
    ink.Down(start.x / 50.0f, start.y / 50.0f);
    ASSERT_EQ(3, ink.builder->GetActiveVertex()) << "of the coinciding ends the later one is hit";
    ink.Drag(start.x / 50.0f, start.y / 50.0f, 200 + 100, 200, 12);
    EXPECT_NE(0, ink.builder->GetVertex(4).y) << "an arc turns one way";
    EXPECT_EQ(4u, ink.builder->GetScript()->GetCount()) << "a quarter turn is one cubic piece";
    ink.Drag(300, 200, start.x / 50.0f, start.y / 50.0f, 12);
    EXPECT_EQ(0, ink.builder->GetVertex(4).y) << "the ends meet: a full circle, direction 0";
    EXPECT_EQ(13u, ink.builder->GetScript()->GetCount());
}

// With Shift held no point snaps to the page's ink; angle snapping still applies.
TEST(InkInput, ShiftStopsPageSnappingOnly)
{
    struct Case
    {
        int shift;
        LONG x0;
    } cases[] = {{0, 5000}, {1, 5150}};
    for (const Case& c : cases)
    {
        Ink ink;
        const POINT keys[2] = {{5000, 5000}, {20000, 5000}};
        ink.layer.Append(new elfLinear(elfScript::kOrdinary, 0xFF000000, 30, keys, 2));
        ink.layer.UpdateInkBoxes();
        // Page units of 50 a pixel: builder units are page units.
        D2DMatrix pageToView;
        pageToView.SetElements(0.02f, 0, 0, 0.02f, 0, 0);
        BYTE state[256] = {};
        if (c.shift) state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
        ink.host.SetBaton(1);
        ink.builder->BindLayer(&ink.layer, pageToView, 50.0f);
        ink.builder->DownEvent(103, 104, ink.Now());
        ink.Wait(300);
        ASSERT_EQ(1, ink.builder->CheckConvert(1));
        EXPECT_EQ(c.x0, ink.builder->GetVertex(0).x) << c.shift;
        ink.Wait(300);
        ink.builder->UpEvent(103, 104, ink.Now());
        ink.Wait(500);
        ink.builder->BindLayer(&ink.layer, pageToView, 50.0f);
        ink.builder->DownEvent(250, 104, ink.Now());
        for (int i = 1; i <= 8; i++)
        {
            ink.Wait(16);
            ink.builder->MoveEvent(250.0f + i * 20, 104.0f + i * 0.25f, ink.Now());
        }
        EXPECT_EQ(6, ink.builder->GetGlyphType());
        EXPECT_EQ(ink.builder->GetVertex(1).y, ink.builder->GetVertex(2).y) << "the line still snaps to the horizontal";
        const BYTE none[256] = {};
        SetKeyboardState(none);
    }
}
