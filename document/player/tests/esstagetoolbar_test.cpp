// The stage toolbar on a 1920 x 1080 stage: layout, groups and their arrangement, clicks,
// drags and docking, the long press, the end of the show after the closing animation, the swap
// button; and its drawing through the atlas, in pixels of a window device.
#include <gtest/gtest.h>

#include <user_backend.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/tests/toolbartest.h"
#include "document/player/tests/windowpixels.h"
#include "document/testing/playwindow_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// A stage that plays (the toolbar takes input only then) and records its stage commands.
class ToolStage : public esStage
{
public:
    ToolStage() { SetPlayState(ePlayPlaying); }
    int OnStageCommand(WORD id) override
    {
        commands.push_back(id);
        if (onCommand) onCommand(id);
        return 1;
    }
    using esStage::SetPlayState;
    std::vector<WORD> commands;
    // Run inside each command, as the stage's own steps would run.
    std::function<void(WORD)> onCommand;
};

TOUCHPOINT Sample(int kind, int x, int y, int flags = 0x2001, DWORD id = 0)
{
    TOUCHPOINT tp{};
    tp.id = id;
    tp.x = (float)x;
    tp.y = (float)y;
    tp.flags = flags | kind;
    return tp;
}

// The toolbar laid out over a client of the given size, full HD unless told.
void LayOut(esStageToolbar* bar, int width = 1920, int height = 1080)
{
    const RECT client{0, 0, width, height};
    bar->Layout(&client);
}

struct Bar
{
    explicit Bar(int width = 1920, int height = 1080) { LayOut(bar(), width, height); }
    esStageToolbar* bar() { return stage.GetTollbar(); }
    // Presses and releases at the point.
    void Click(POINT p, DWORD id = 0)
    {
        TOUCHPOINT down = Sample(0x200, p.x, p.y, 0x2001, id), up = Sample(0x300, p.x, p.y, 0x2001, id);
        bar()->OnInput(down);
        bar()->OnInput(up);
    }
    // Where an item of the open group is now (its target, relative to the main button).
    POINT ItemAt(int index)
    {
        esToolItem* item = bar()->GetGroup(bar()->GetGroupIndex())->items[index].get();
        const zPoint& m = bar()->GetMain()->target;
        return POINT{m.x + item->target.x, m.y + item->target.y};
    }
    // Runs the animations to their end without a target: every item's frame counter as a draw
    // would take it.
    void Settle()
    {
        auto finish = [](esToolItem* item) {
            if (item->frame >= 0)
            {
                item->SetGeometry(item->target, item->targetRadius);
                item->style &= 0x00FF;
                item->frame = -1;
            }
        };
        finish(bar()->GetMain());
        for (int g = 0; g < bar()->GetGroupCount(); ++g)
            for (auto& item : bar()->GetGroup(g)->items) finish(item.get());
        for (auto& item : bar()->GetCommon()->items) finish(item.get());
    }
    toolbartest::Settings settings;
    ToolStage stage;
};

// A shown play window with a Direct2D device that presents into it; both go with it.
struct DeviceWindow
{
    DeviceWindow(int width, int height) : window(playtest::PlayWindow(width, height))
    {
        created = device.Create(window, 96);
        if (created == 1) device.Resize(1);
    }
    ~DeviceWindow()
    {
        device.Destroy();
        DestroyWindow(window);
    }
    Z_NO_COPY(DeviceWindow);
    HWND window;
    D2DDeviceContext device;
    int created = 0;
};

// The toolbar's default pictures and a 200 by 150 play window drawn through; the pictures outlast
// the window.
struct ToolbarWindow
{
    toolbartest::Pictures pictures;
    DeviceWindow shown{200, 150};
};
} // namespace

TEST(StageToolbar, LayoutOnFullHd)
{
    Bar b;
    esStageToolbar* t = b.bar();
    EXPECT_EQ(36, t->GetUnit());
    EXPECT_EQ(4, t->GetDock()) << "option bits 0-1 of 0xFE8013 are 3: the bottom edge";
    EXPECT_EQ(10, t->GetGroupCount());
    for (int g = 0; g < 10; ++g)
    {
        EXPECT_EQ(g + 1, t->GetGroup(g)->id);
        EXPECT_EQ(8, t->GetGroup(g)->Count());
    }
    EXPECT_EQ(-1, t->GetGroupIndex());
    EXPECT_EQ(0, t->IsOpen());
    // The common buttons of 0x13: next step, previous step, the pen switch, from the right.
    const auto& common = t->GetCommon()->items;
    ASSERT_EQ(3u, common.size());
    const int ids[3] = {3, 2, 1};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ids[i], common[i]->index);
        EXPECT_EQ(0x000D, common[i]->style);
        EXPECT_EQ(1866 - i * 79, common[i]->centre.x);
        EXPECT_EQ(1026, common[i]->centre.y);
        EXPECT_EQ(36, common[i]->radius);
    }
    EXPECT_EQ(common[2].get(), t->GetCursorButton());
    EXPECT_EQ(nullptr, t->GetSwapButton()) << "no swap button without bit 7";
    EXPECT_EQ(zPoint(54, 540), t->GetDockPoint(1));
    EXPECT_EQ(zPoint(960, 54), t->GetDockPoint(2));
    EXPECT_EQ(zPoint(1866, 540), t->GetDockPoint(3));
    EXPECT_EQ(zPoint((54 + 1629) / 2, 1026), t->GetDockPoint(4)) << "midway to where a fourth button would go";
    EXPECT_EQ(t->GetDockPoint(4), t->GetMain()->centre);
    EXPECT_EQ(36, t->GetMain()->radius);
    // Widths' dot sizes: w x unit / 200 + 1.
    EXPECT_EQ(80 * 36 / 200 + 1, t->GetGroup(6)->items[0]->value);
    EXPECT_EQ(1000 * 36 / 200 + 1, t->GetGroup(7)->items[7]->value);
    EXPECT_EQ(5, t->GetPenTool()) << "a stage without a tool";
}

TEST(StageToolbar, CommonButtonsFollowTheirBits)
{
    toolbartest::Settings settings;
    settings->commonBtns = 0x3FF;
    ToolStage stage;
    LayOut(stage.GetTollbar());
    const auto& common = stage.GetTollbar()->GetCommon()->items;
    const int ids[10] = {3, 2, 8, 7, 16, 15, 1, 13, 14, 0};
    ASSERT_EQ(10u, common.size());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ids[i], common[i]->index) << i;
    EXPECT_EQ(common[9].get(), stage.GetTollbar()->GetSwapButton());
    EXPECT_EQ(0, common[9]->kind) << "hidden until it has a colour";
}

TEST(StageToolbar, DockedArrangementAlongTheEdge)
{
    Bar b;
    const int u = 36, step = 22 * u / 10;
    const int k[8] = {-4, -3, -2, -1, 1, 2, 3, 4};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(zPoint(k[i] * step + (i <= 3 ? -u / 4 : u / 4), 0), b.bar()->Arrange(i, 8)) << i;
}

TEST(StageToolbar, AClickOnTheMainButtonOpensTheLastGroupAndTogglesBack)
{
    Bar b;
    const POINT main = b.bar()->GetMain()->centre;
    b.Click(main);
    EXPECT_EQ(1, b.bar()->IsOpen());
    EXPECT_EQ(0, b.bar()->GetGroupIndex()) << "group 0 at first";
    EXPECT_EQ(0x1002, b.bar()->GetMain()->style);
    // Docked at the bottom: items start 3 units below their places.
    esToolItem* first = b.bar()->GetGroup(0)->items[0].get();
    EXPECT_EQ(first->target.y + 3 * 36, first->centre.y);
    EXPECT_EQ(0x0505, first->style & 0x0FFF);
    EXPECT_EQ(15, first->frame);
    b.Settle();
    b.Click(main);
    EXPECT_EQ(1, b.bar()->GetGroupIndex()) << "from group 0 to the ink group";
    b.Settle();
    b.Click(main);
    EXPECT_EQ(0, b.bar()->GetGroupIndex());
    // The pen widths go back to the ink group; the line widths and letter colours to the tools.
    const int from[4] = {6, 5, 8, 3}, to[4] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i)
    {
        b.bar()->OpenGroup(from[i]);
        b.bar()->ToggleMenu();
        EXPECT_EQ(to[i], b.bar()->GetGroupIndex()) << from[i];
    }
}

TEST(StageToolbar, ADragUnderTenPixelsIsAClick)
{
    Bar b;
    const POINT main = b.bar()->GetMain()->centre;
    const int small = zPixel(10) - 1;
    TOUCHPOINT down = Sample(0x200, main.x, main.y), move = Sample(0x100, main.x + small, main.y),
               up = Sample(0x300, main.x + small, main.y);
    EXPECT_EQ(1, b.bar()->OnInput(down));
    EXPECT_EQ(1, b.bar()->OnInput(move));
    EXPECT_EQ(main.x, b.bar()->GetMain()->centre.x) << "not moved";
    EXPECT_EQ(1, b.bar()->OnInput(up));
    EXPECT_EQ(4, b.bar()->GetDock());
    EXPECT_EQ(1, b.bar()->IsOpen()) << "clicked";
}

TEST(StageToolbar, ADraggedMainButtonFloatsOrDocksAtTheNearestPoint)
{
    Bar b;
    const POINT main = b.bar()->GetMain()->centre;
    TOUCHPOINT down = Sample(0x200, main.x, main.y), move = Sample(0x100, 900, 500), up = Sample(0x300, 900, 500);
    b.bar()->OnInput(down);
    b.bar()->OnInput(move);
    EXPECT_EQ(0, b.bar()->GetDock()) << "floating once it moved";
    EXPECT_EQ(zPoint(900, 500), b.bar()->GetMain()->centre);
    b.bar()->OnInput(up);
    EXPECT_EQ(0, b.bar()->GetDock()) << "dropped away from every dock point";
    EXPECT_EQ(0, b.bar()->IsOpen()) << "a drag is no click";
    EXPECT_EQ(0, b.bar()->NearestDock());

    // Floating, a group opens on a circle: the first item at (0, -2.8 units), the others turned
    // clockwise by an eighth.
    b.Click(POINT{900, 500});
    ASSERT_EQ(1, b.bar()->IsOpen());
    esToolGroup* g = b.bar()->GetGroup(0);
    EXPECT_EQ(zPoint(0, -(28 * 36 / 10)), g->items[0]->target);
    EXPECT_EQ(zPoint(0, 0), g->items[0]->centre) << "from the main button's centre";
    EXPECT_EQ(12, g->items[0]->radius) << "a third of a unit";
    EXPECT_EQ(zPoint(0, 100), g->items[4]->target);
    EXPECT_EQ(zPoint(71, -71), g->items[1]->target);
    EXPECT_EQ(36 * 5 / 4, b.bar()->GetMain()->targetRadius);
    b.Settle();

    // Dragged back near the left edge's point: docked there, the open group closed first.
    TOUCHPOINT d2 = Sample(0x200, 900, 500), m2 = Sample(0x100, 60, 545), u2 = Sample(0x300, 60, 545);
    b.bar()->OnInput(d2);
    b.bar()->OnInput(m2);
    EXPECT_EQ(1, b.bar()->NearestDock());
    b.bar()->OnInput(u2);
    EXPECT_EQ(1, b.bar()->GetDock());
    EXPECT_EQ(0, b.bar()->IsOpen());
    EXPECT_EQ(b.bar()->GetDockPoint(1), b.bar()->GetMain()->target);
    EXPECT_EQ(15, b.bar()->GetMain()->frames) << "15 frames when a group was open";
}

TEST(StageToolbar, ClickingTheSelectedPenOpensItsWidthsAndAColourSetsThePen)
{
    Bar b;
    b.stage.SetBaton(5);
    b.bar()->OpenGroup(1);
    b.Settle();
    esToolGroup* ink = b.bar()->GetGroup(1);
    EXPECT_EQ(ink->items[0].get(), ink->selected) << "the pen is the ink group's choice";
    b.Click(b.ItemAt(0));
    EXPECT_EQ(6, b.bar()->GetGroupIndex()) << "the pen widths";
    b.Settle();
    b.Click(b.ItemAt(3));
    EXPECT_EQ(160u, b.stage.GetPenSize());
    EXPECT_EQ(b.bar()->GetGroup(6)->items[3].get(), b.bar()->GetGroup(6)->selected);
    b.Click(b.bar()->GetMain()->centre);
    EXPECT_EQ(1, b.bar()->GetGroupIndex()) << "back to the ink group";
    b.Settle();
    // The colours button: the pen colours open.
    b.Click(b.ItemAt(2));
    EXPECT_EQ(3, b.bar()->GetGroupIndex());
    b.Settle();
    b.Click(b.ItemAt(2));
    EXPECT_EQ(b.settings->penColors[2], b.stage.GetPenColor());
    EXPECT_EQ(b.bar()->GetGroup(3)->items[2].get(), b.bar()->GetGroup(3)->selected);
}

TEST(StageToolbar, ToolButtonsSetTheToolAndAClickedItemPulses)
{
    Bar b;
    b.bar()->OpenGroup(1);
    b.Settle();
    b.Click(b.ItemAt(4));
    EXPECT_EQ(0, b.stage.GetBaton()) << "the eraser is refused on a page with nothing to erase";
    b.Click(b.ItemAt(1));
    EXPECT_EQ(6, b.stage.GetBaton());
    EXPECT_EQ(6, b.bar()->GetPenTool());
    esToolItem* letter = b.bar()->GetGroup(1)->items[1].get();
    EXPECT_EQ(letter, b.bar()->GetGroup(1)->selected);
    // Undo is no tool: it pulses.
    b.Click(b.ItemAt(6));
    esToolItem* undo = b.bar()->GetGroup(1)->items[6].get();
    EXPECT_EQ(0x4010, undo->style & 0x4010);
    EXPECT_EQ(5, undo->frames);
    // The colours button with the letter pen: the letter colours.
    b.Click(b.ItemAt(2));
    EXPECT_EQ(4, b.bar()->GetGroupIndex());
}

TEST(StageToolbar, TheEndShowButtonEndsTheShowAfterTheCloseAnimation)
{
    ToolbarWindow w;
    ASSERT_EQ(1, w.shown.created);
    D2DDeviceContext& device = w.shown.device;
    {
        Bar b;
        b.Click(b.bar()->GetMain()->centre);
        ASSERT_EQ(0, b.bar()->GetGroupIndex());
        b.Settle();
        b.Click(b.ItemAt(4));
        EXPECT_EQ(1, b.bar()->IsEndPending());
        EXPECT_EQ(0, b.bar()->IsOpen()) << "the group closes first";
        EXPECT_TRUE(b.stage.commands.empty());
        int frames = 0;
        while (b.bar()->IsChanged() && frames < 40)
        {
            ASSERT_EQ(1, device.BeginDraw());
            b.bar()->Draw(&device);
            device.EndDraw();
            ++frames;
            if (b.bar()->IsChanged())
            {
                EXPECT_EQ(0, b.bar()->TakeEndShow()) << "still closing at frame " << frames;
            }
        }
        EXPECT_EQ(15, frames) << "the fifteenth frame ends the closing and the show";
        EXPECT_EQ(0, b.bar()->IsEndPending());
        EXPECT_EQ(1, b.bar()->TakeEndShow()) << "the stage ends the show after its locks";
        EXPECT_EQ(0, b.bar()->TakeEndShow()) << "once";
    }
}

TEST(StageToolbar, ALongPressOnTheEraserRemovesAllScrawls)
{
    Bar b;
    b.bar()->OpenGroup(1);
    b.Settle();
    const POINT eraser = b.ItemAt(4);
    TOUCHPOINT down = Sample(0x200, eraser.x, eraser.y), hold = Sample(0, eraser.x, eraser.y),
               up = Sample(0x300, eraser.x, eraser.y);
    EXPECT_EQ(1, b.bar()->OnInput(down));
    EXPECT_EQ(1, b.bar()->OnInput(hold));
    ASSERT_EQ(1u, b.stage.commands.size());
    EXPECT_EQ(3, b.stage.commands[0]);
    EXPECT_EQ(1, b.bar()->OnInput(up));
    EXPECT_EQ(0, b.stage.GetBaton()) << "a held button is no click";
    // A long press on the main button closes the toolbar.
    const POINT main = b.bar()->GetMain()->centre;
    TOUCHPOINT d2 = Sample(0x200, main.x, main.y), h2 = Sample(0, main.x, main.y);
    b.bar()->OnInput(d2);
    b.bar()->OnInput(h2);
    EXPECT_EQ(0, b.bar()->IsOpen());
}

TEST(StageToolbar, SamplesPassWhileTheStageIsIdleOrMissTheToolbar)
{
    Bar b;
    const POINT main = b.bar()->GetMain()->centre;
    TOUCHPOINT down = Sample(0x200, main.x, main.y);
    b.stage.SetPlayState(ePlayIdle);
    EXPECT_EQ(0, b.bar()->OnInput(down));
    b.stage.SetPlayState(ePlayPlaying);
    TOUCHPOINT elsewhere = Sample(0x200, 500, 500);
    EXPECT_EQ(0, b.bar()->OnInput(elsewhere));
    // With behaviour 2 a press elsewhere closes an open group.
    b.bar()->OpenGroup(3);
    b.settings->behave = 2;
    EXPECT_EQ(0, b.bar()->OnInput(elsewhere));
    EXPECT_EQ(0, b.bar()->IsOpen());
}

TEST(StageToolbar, HitTestsAndTheNearTolerance)
{
    Bar b;
    const zPoint m = b.bar()->GetMain()->centre;
    EXPECT_EQ(b.bar()->GetMain(), b.bar()->HitTest(m.x + 36, m.y - 36, 0)) << "a square of the radius";
    EXPECT_EQ(nullptr, b.bar()->HitTest(m.x + 37, m.y, 0));
    EXPECT_EQ(b.bar()->GetMain(), b.bar()->HitTestNear(m.x + 36 + 9, m.y, 1)) << "a quarter unit more";
    EXPECT_EQ(nullptr, b.bar()->HitTestNear(m.x + 36 + 10, m.y, 1));
    const zPoint c = b.bar()->GetCommon()->items[0]->centre;
    EXPECT_EQ(b.bar()->GetCommon()->items[0].get(), b.bar()->HitTest(c.x - 36, c.y + 36, 20));
    EXPECT_EQ(nullptr, b.bar()->HitTest(c.x - 37, c.y, 20)) << "common buttons take no tolerance";
}

TEST(StageToolbar, TheSwapButtonShowsTheWorkshopsSwapColour)
{
    toolbartest::Settings settings;
    settings->commonBtns = 0x93;
    ToolStage stage;
    LayOut(stage.GetTollbar());
    esToolItem* swap = stage.GetTollbar()->GetSwapButton();
    ASSERT_NE(nullptr, swap);
    stage.SetBaton(5);
    stage.GetTollbar()->UpdateSwapButton(3);
    const DWORD colour = stage.GetSwapColor();
    EXPECT_EQ((int)colour, swap->value);
    EXPECT_EQ(colour ? 3 : 0, swap->kind);
    stage.SetBaton(0);
    stage.GetTollbar()->ResetToTool();
    EXPECT_EQ(0, swap->value) << "no colour without a pen tool";
    EXPECT_EQ(0, swap->kind);
    EXPECT_EQ(0, stage.GetTollbar()->IsRingShown());
}

// The atlas's column choices and the button shading.
TEST(StageToolbarAtlas, ColumnsAndShading)
{
    toolbartest::Settings settings;
    ToolStage stage;
    esToolImageAtlas* atlas = stage.GetTollbar()->GetAtlas();
    struct Row
    {
        int group, value;
        WORD flags;
        int column;
    } rows[] = {{0, 3, 0, 5}, {0, 3, 0x10, 4}, {0, (int)0xFF000003, 0x10, 5}, {1, 5, 0, 2},
                {2, 12, 0, 1}, {2, -1, 0, 0}, {4, 7, 0, 0}, {10, 1, 0x10, 0}};
    for (const Row& r : rows) EXPECT_EQ(r.column, atlas->BackgroundColumn(r.group, r.value, r.flags)) << r.group << "/" << r.value;
    const int groups[] = {2, 3, 4, 6, 7, 0, 5};
    const int columns[] = {1, 4, 4, 2, 3, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(columns[i], esToolImageAtlas::GroupButtonColumn(groups[i], 16));
    EXPECT_EQ(3, esToolImageAtlas::GroupButtonColumn(9, 21));
    EXPECT_EQ(2, esToolImageAtlas::GroupButtonColumn(9, 20));

    // The shading: the last stop keeps the colour's lightness, the first loses min(shade, grey).
    DWORD stops[5];
    esButtonGradient(0x808080, 30, stops);
    EXPECT_EQ(0xFF808080u, stops[4]);
    EXPECT_LT(stops[0] & 0xFF, stops[2] & 0xFF);
    EXPECT_LT(stops[2] & 0xFF, stops[4] & 0xFF);
    esButtonGradient(0x000010, 30, stops);
    EXPECT_LE((int)(stops[4] & 0xFF) - (int)(stops[0] & 0xFF), 3) << "a grey level of 1 darkens by one step at most";
    esButtonGradient(0xFFFFFF, 30, stops);
    EXPECT_EQ(0xFFFFFFFFu, stops[4]);
    EXPECT_EQ(esDarkenColor(0xFFFFFF, 30) | 0xFF000000, stops[0]) << "the first stop loses the whole shade";
    EXPECT_EQ(0x000000u, esDarkenColor(0x101010, 240));
    EXPECT_EQ(0xFFFFFFu, esDarkenColor(0xFFFFFF, 0));
}

namespace
{
using toolbartest::Pixel;

void SavePicture(HWND w, const char* name)
{
    const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "player";
    std::filesystem::create_directories(dir);
    cairo_surface_t* s = PlatformWindowSurface(w);
    cairo_surface_flush(s);
    cairo_surface_write_to_png(s, (dir / name).string().c_str());
}
} // namespace

// Drawn over a grey page: the open ink group's buttons in their colours, the main button, the
// selected item's ring; and nothing once the pictures are missing.
TEST(StageToolbarDrawing, TheOpenToolbarOverAPage)
{
    toolbartest::Settings settings;
    settings->shadow = 0;
    toolbartest::Pictures pictures(0xFFFFFFFF, 20);
    DeviceWindow shown(600, 400);
    ASSERT_EQ(1, shown.created);
    D2DDeviceContext& device = shown.device;
    HWND window = shown.window;
    {
        ToolStage stage;
        stage.SetBaton(5);
        esStageToolbar* bar = stage.GetTollbar();
        LayOut(bar, 600, 400);
        bar->OpenGroup(1);
        int frames = 0;
        do
        {
            ASSERT_EQ(1, device.BeginDraw());
            device.Clear(D2DColorF((DWORD)0xFF808080));
            bar->Draw(&device);
            bar->DrawRing(&device, 1);
            ASSERT_EQ(1, device.EndDraw());
            device.Present();
            ++frames;
        } while (bar->IsChanged() && frames < 40);
        EXPECT_EQ(15, frames) << "the opening takes fifteen frames";
        SavePicture(window, "toolbar-open.png");
        // The pen's button (selected) carries the ring around it.
        esToolItem* pen = bar->GetGroup(1)->items[0].get();
        EXPECT_EQ(1, bar->IsRingShown());
        EXPECT_EQ(pen->drawn.CenterPoint(), bar->GetRingRect().CenterPoint());
        EXPECT_EQ(0xFFFFFFFFu, bar->GetRingColor());
        const zPoint c = pen->drawn.CenterPoint();
        EXPECT_EQ(0xFFFFFFFFu, Pixel(window, c.x, c.y)) << "the white cells drawn at full opacity";
        EXPECT_EQ(0xFF808080u, Pixel(window, 5, 5)) << "the page elsewhere";
        EXPECT_EQ(15, bar->GetRingAngle()) << "the ring turns a degree per advanced present";
    }
    toolbartest::Pictures::State().fail = 1;
    {
        ToolStage stage;
        LayOut(stage.GetTollbar(), 600, 400);
        ASSERT_EQ(1, device.BeginDraw());
        device.Clear(D2DColorF((DWORD)0xFF808080));
        EXPECT_EQ(0, stage.GetTollbar()->Draw(&device));
        ASSERT_EQ(1, device.EndDraw());
        device.Present();
        EXPECT_EQ(0, stage.GetTollbar()->IsChanged());
        const zPoint m = stage.GetTollbar()->GetMain()->centre;
        EXPECT_EQ(0xFF808080u, Pixel(window, m.x, m.y));
    }
}

// The stage's own steps run without the toolbar's lock: another thread (the Renderer drawing
// the toolbar) gets the toolbar while the long press's command runs.
TEST(StageToolbar, TheStagesStepsRunWithoutTheToolbarsLock)
{
    Bar b;
    b.bar()->OpenGroup(1);
    b.Settle();
    const POINT eraser = b.ItemAt(4);
    int free = -1;
    std::promise<int> asked;
    std::thread other;
    b.stage.onCommand = [&](WORD) {
        std::future<int> answer = asked.get_future();
        other = std::thread([&] { asked.set_value(b.bar()->IsChanged() + 1); });
        free = answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready ? 1 : 0;
    };
    TOUCHPOINT down = Sample(0x200, eraser.x, eraser.y), hold = Sample(0, eraser.x, eraser.y);
    b.bar()->OnInput(down);
    b.bar()->OnInput(hold);
    // Held or not, the other thread finishes once the toolbar's input has returned.
    if (other.joinable()) other.join();
    ASSERT_EQ(1u, b.stage.commands.size());
    EXPECT_EQ(1, free) << "the toolbar's lock was held while the stage ran its command";
    b.stage.onCommand = nullptr;
}

// The play window's thread opens and closes groups, picks tools, widths and colours and holds
// buttons while the Renderer thread draws the toolbar and its ring: every change is made under
// the toolbar's lock, and what the clicks did is all there at the end.
TEST(ConcurrencyStageToolbar, TheWindowsThreadClicksWhileTheRendererDraws)
{
    ToolbarWindow w;
    ASSERT_EQ(1, w.shown.created);
    D2DDeviceContext& device = w.shown.device;
    {
        Bar b;
        // Where to press, taken before the Renderer starts moving the items.
        const POINT main = b.bar()->GetMain()->centre;
        b.bar()->OpenGroup(1);
        b.Settle();
        std::vector<POINT> items;
        for (int i = 0; i < 8; ++i) items.push_back(b.ItemAt(i));
        b.bar()->Close();
        b.Settle();
        std::atomic<bool> stop{false};
        std::atomic<int> drawn{0};
        std::thread renderer([&] {
            while (!stop.load())
            {
                if (!device.BeginDraw()) continue;
                b.bar()->Draw(&device);
                b.bar()->DrawRing(&device, 1);
                device.EndDraw();
                b.bar()->IsChanged();
                drawn++;
            }
        });
        const RECT ring{10, 10, 60, 60};
        for (int round = 0; round < 200; ++round)
        {
            b.Click(main);
            b.Click(items[(size_t)round % items.size()]);
            b.bar()->SetRing(round % 2 ? &ring : nullptr, 0xFF00FF00);
            TOUCHPOINT down = Sample(0x200, items[4].x, items[4].y), hold = Sample(0, items[4].x, items[4].y),
                       up = Sample(0x300, items[4].x, items[4].y);
            b.bar()->OnInput(down);
            b.bar()->OnInput(hold);
            b.bar()->OnInput(up);
            b.bar()->ResetToTool();
            b.bar()->HitTestNear(main.x, main.y, 1);
        }
        while (drawn.load() < 3) std::this_thread::yield();
        stop.store(true);
        renderer.join();
        // The toolbar is whole: the main button still opens and closes it.
        EXPECT_GE(b.bar()->GetGroupIndex(), 0);
        const int open = b.bar()->IsOpen();
        b.Click(main);
        EXPECT_EQ(1, b.bar()->IsOpen()) << "was open: " << open;
        b.bar()->Close();
        EXPECT_EQ(0, b.bar()->IsOpen());
    }
}
