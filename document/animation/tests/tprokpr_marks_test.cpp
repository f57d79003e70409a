// The project keeper over the page: the core point's hit test, a click on an actor's graphics
// or on a canvas's shape, the row selection, the drag's cells on the timeline and the marks
// drawn over the page (by pixels).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/animation/tests/anim_surface.h"
#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elfxpage.h"
#include "document/style/escolorscheme.h"
#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/testing/clockwindow_fixture.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_backend.h"
#include "testsupport/testsupport.h"

namespace prokprmarks
{
// A keeper whose selection is framed by one rectangle, as the bounding holds it once the actors
// load their graphics.
class Framed : public TProKpr
{
public:
    Framed() : TProKpr(nullptr) {}
    void Frame(const RECT& r, WORD extra = 0)
    {
        m_bounding.Reset();
        m_bounding.AddRect(&r);
        m_bounding.Complete();
        m_wSelState = (WORD)(kFramesSelected | kSingleFrame | kMotionShow | kBoundsGraphics | extra);
    }
    void Fixed() { m_wSelState = (WORD)(m_wSelState & ~kMotionShow); }
    void Draw(esRender* r)
    {
        DrawRoleEditState(r, 1);
        DrawTransformMode(r);
    }
};

// Rows of animated objects with one 30-frame film each.
struct Rows : animtest::KeptRows
{
    explicit Rows(int n) : KeptRows(n, {{0, 30}}) {}
    // Per row "S" when selected, "." when not.
    std::string Selected() const
    {
        std::string s;
        for (const auto& r : rows)
            s += r->Get()->IsSelected() ? 'S' : '.';
        return s;
    }
};

// Records the cells the keeper fills.
class CellPainter : public esFramePainter
{
public:
    void FillSelectedRect(RECT* r) override { filled.push_back(*r); }
    std::vector<RECT> filled;
};

// The timeline's cell size for one test; the program sets it once.
struct CellSize
{
    int w = esFramePainter::m_cxBoxWidth, h = esFramePainter::m_cyBoxHeight;
    CellSize(int cx, int cy)
    {
        esFramePainter::m_cxBoxWidth = cx;
        esFramePainter::m_cyBoxHeight = cy;
    }
    ~CellSize()
    {
        esFramePainter::m_cxBoxWidth = w;
        esFramePainter::m_cyBoxHeight = h;
    }
};

using animtest::Near;
using animtest::Surface;

int CountNear(const testsupport::DibSurface& s, COLORREF rgb, int l, int t, int r, int b, int tolerance = 24)
{
    int n = 0;
    for (int y = t; y < b; y++)
        for (int x = l; x < r; x++)
            n += Near(s.Pixel(x, y), rgb, tolerance) ? 1 : 0;
    return n;
}

// The manual program clock: the 200 ms waits for a click pass at once.
class ManualClock : public doctesting::ClockWindowTest
{
protected:
    ManualClock() : ClockWindowTest(90000, u"ProKprMarksWindow", DefWindowProcW) {}
    // The button comes up at once: the press is a click.
    void Release() { PostMessageW(w, WM_LBUTTONUP, 0, 0); }
};

// A page of one canvas with a square shape path, under a project keeper.
class ShapePage : public ManualClock
{
protected:
    void Build(esCanvas* canvas, esRole* role = nullptr)
    {
        std::vector<POINT> pts{{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}, {1000, 1000}};
        std::vector<BYTE> types{0, 1, 1, 1, 0x81};
        square = new esShapePath(pts.data(), types.data(), (int)pts.size());
        square->RecalcLayout();
        canvas->AddItem(square, 1);
        canvasSubj = scene.NewSubj(canvas, nullptr, const_cast<RECT*>(&kCanvas), 0);
        shapeSubj = role ? new elfActor(square, &kSquare, role) : new elfSubject(square, &kSquare);
        canvasSubj->Add(&scene, shapeSubj, 1);
        canvasSubj->InitAgent(&canvasSubj->GetRect());
        shapeSubj->InitAgent(&shapeSubj->GetRect());
        keeper.SetRectA(&kCanvas);
        canvasSubj->OnAttach(nullptr, &keeper, nullptr);
        WORD counter = 0;
        keeper.Initialize(counter);
        keeper.UpdateActors(0);
    }
    int Hit(POINT at, unsigned flags)
    {
        esHitTest test;
        test.Initialize(at, 0, 100, 0);
        const int result = keeper.HitTestGraphics(&test, flags);
        EXPECT_EQ(test.Save(), 0) << "the stack is as it was";
        return result;
    }
    // The page built with its square as an actor playing the role, given one film of 30 frames;
    // the square's actor (null when it has none).
    eaActor* BuildActor(esRole& role)
    {
        role.AddFilm(new anFilm(0, 30));
        Build(page.canvases.GetFirst(), &role);
        return shapeSubj->GetAgent()->GetAct() ? shapeSubj->GetAgent()->GetAct()->GetActor() : nullptr;
    }
    static constexpr RECT kCanvas{0, 0, 10000, 10000};
    static constexpr RECT kSquare{1000, 1000, 5000, 5000};
    canvastest::CanvasPage page;
    // A canvas in no list, which never has the focus.
    esCanvas loose{10000, 10000};
    elfPage scene{nullptr};
    TProKpr keeper{nullptr};
    esShapePath* square = nullptr;
    elfSubject* canvasSubj = nullptr;
    elfSubject* shapeSubj = nullptr;
};

// The subject's actor once the subject joined the keeper's scene and the keeper updated its
// actors.
inline eaActor* AttachedActor(elfActor& subject, const RECT& rect, TProKpr& keeper)
{
    subject.InitAgent(&rect);
    subject.OnAttach(nullptr, &keeper, keeper.GetScene());
    keeper.UpdateActors(0);
    return subject.GetAct()->GetActor();
}

// A role given a film of 20 frames from frame 10 with one action over its frames 5 to 10, set up
// further before Attach files them, and the actor over (10, 10)-(60, 40) that plays it.
struct OneActionRole
{
    OneActionRole()
    {
        action->ResetPos(5);
        action->ResetLength(5);
    }
    // A film never filed is the struct's own.
    ~OneActionRole()
    {
        if (filed) return;
        delete action;
        delete film;
    }
    Z_NO_COPY(OneActionRole);
    // The action filed in its film and the film in the role; the actor made and attached.
    eaActor* Attach(TProKpr& keeper)
    {
        film->Add(action);
        role.AddFilm(film);
        filed = true;
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        return AttachedActor(*subject, rect, keeper);
    }
    esRole role;
    anFilm* film = new anFilm(20, 10);
    anAction* action = new anAction();
    RECT rect{10, 10, 60, 40};
    std::unique_ptr<elfActor> subject;
    bool filed = false;
};
} // namespace prokprmarks

using namespace prokprmarks;

TEST(ProjectMarks, TheCorePointIsHitWithinTheToleranceOfATransformableSelection)
{
    Framed keeper;
    EXPECT_EQ(keeper.HitTestCorePoint(zPoint(0, 0), 16), 0) << "nothing selected";
    keeper.Frame(RECT{0, 0, 1000, 600});
    const POINT core = keeper.GetBounding().GetCorePoint();
    ASSERT_EQ(core.x, 500);
    ASSERT_EQ(core.y, 300);
    EXPECT_EQ(keeper.HitTestCorePoint(zPoint(515, 300), 16), 1);
    EXPECT_EQ(keeper.HitTestCorePoint(zPoint(516, 300), 16), 0) << "the distance must be below the tolerance";
    EXPECT_EQ(keeper.HitTestCorePoint(zPoint(510, 310), 16), 1);
    keeper.Fixed();
    EXPECT_EQ(keeper.HitTestCorePoint(zPoint(500, 300), 16), 0) << "a selection without a motion show";
}

TEST(ProjectMarks, TheDragsCellsAreFilledWithinTheVisibleGrid)
{
    CellSize size(10, 20);
    Rows g(4);
    CellPainter painter;
    g.keeper.DrawSelRegion(&painter, 0, 100, 0, 10);
    EXPECT_TRUE(painter.filled.empty()) << "no drag under way";
    int f = 10, r = 3;
    g.keeper.SelectFrames(f, r, 0, 513);
    f = 4, r = 1;
    g.keeper.SelectFrames(f, r, 0, 512);
    const struct
    {
        int c0, c1, r0, r1;
        std::vector<RECT> cells;
    } cases[] = {
        {0, 100, 0, 10, {{40, 20, 111, 81}}}, // frames 4-10 of rows 1-3
        {6, 8, 2, 2, {{60, 40, 91, 61}}},     // clipped to what shows
        {11, 20, 0, 10, {}},                  // the columns lie beyond
        {0, 100, 0, 0, {}},                   // so do the rows
    };
    for (const auto& c : cases)
    {
        painter.filled.clear();
        g.keeper.DrawSelRegion(&painter, c.c0, c.c1, c.r0, c.r1);
        ASSERT_EQ(painter.filled.size(), c.cells.size()) << c.c0 << "-" << c.c1;
        for (size_t i = 0; i < c.cells.size(); i++)
            EXPECT_TRUE(zRect(painter.filled[i]) == zRect(c.cells[i]))
                << painter.filled[i].left << "," << painter.filled[i].top << " " << painter.filled[i].right << ","
                << painter.filled[i].bottom;
    }
    g.keeper.SelectFrames(f, r, 0, 514);
    painter.filled.clear();
    g.keeper.DrawSelRegion(&painter, 0, 100, 0, 10);
    EXPECT_TRUE(painter.filled.empty()) << "the drag ended";
}

TEST(ProjectMarks, RowsAreSelectedAloneWithCtrlOrAsARunWithShift)
{
    Rows g(4);
    EXPECT_EQ(g.keeper.SelectRoleItem(g.rows[1]->Get(), 1, 0), 1);
    EXPECT_EQ(g.Selected(), ".S..");
    EXPECT_EQ(g.keeper.GetRow(), 1);
    g.keeper.SelectRoleItem(g.rows[3]->Get(), 3, 8);
    EXPECT_EQ(g.Selected(), ".S.S") << "Ctrl adds";
    g.keeper.SelectRoleItem(g.rows[2]->Get(), 2, 0);
    EXPECT_EQ(g.Selected(), "..S.") << "alone";
    g.keeper.SelectRoleItem(g.rows[0]->Get(), 0, 4);
    EXPECT_EQ(g.Selected(), "SSS.") << "Shift runs from the kept row";
    EXPECT_EQ(g.keeper.GetRow(), 2) << "which stays the anchor";
    g.keeper.SelectRoleItem(nullptr, -1, 0);
    EXPECT_EQ(g.Selected(), "....");
}

TEST(ProjectMarks, AClickOnAnActorsGraphicsTogglesItAndSelectsTheActiveFrame)
{
    Rows g(2);
    g.keeper.SetActiveFrame(6);
    g.keeper.SelectRoleItem(g.rows[0]->Get(), -1, 0);
    EXPECT_EQ(g.Selected(), "S.");
    const FRAMESELINFO* sel = g.rows[0]->Get()->GetFrameSel();
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->nFirst, 6);
    EXPECT_EQ(sel->nLast, 6);
    EXPECT_TRUE(g.keeper.CheckSelState(TProKpr::kFramesSelected));
    // Ctrl keeps the other actor's frames.
    g.keeper.SelectRoleItem(g.rows[1]->Get(), -1, 8);
    EXPECT_EQ(g.Selected(), "SS");
    // A selected actor clicked again goes, alone.
    g.keeper.SelectRoleItem(g.rows[1]->Get(), -1, 0);
    EXPECT_EQ(g.Selected(), "..");
    EXPECT_EQ(g.rows[0]->Get()->GetFrameSel(), nullptr);
}

// The keeper's handles lie over the graphics: a handle under the point answers 4 before any
// shape is asked, and clearing the selection takes the handles away.
TEST_F(ShapePage, AHandleOfTheVertexListIsHitFirst)
{
    esCanvas* layer = page.canvases.GetFirst();
    Build(layer);
    esVertexList* list = keeper.GetVertexList();
    ASSERT_NE(list, nullptr);
    list->AddVertexInfo(new esVertexInfo(new POINT[1]{{3000, 1000}}, nullptr, 1, square));
    EXPECT_EQ(Hit(POINT{3000, 1000}, 1), 4);
    EXPECT_FALSE(layer->IsSelected(square)) << "a handle hit selects nothing";
    EXPECT_EQ(Hit(POINT{9000, 9000}, 1), 0);
    keeper.ClearAllSelect();
    EXPECT_EQ(list->GetHead(), nullptr);
    EXPECT_EQ(Hit(POINT{3000, 1000}, 0), 2) << "the shape under it answers again";
}

TEST_F(ShapePage, AShapeOfAnUnfocusedCanvasIsNotHitAndNothingChanges)
{
    Build(&loose);
    ASSERT_FALSE(loose.IsFocused());
    EXPECT_EQ(Hit(POINT{3000, 1000}, 1), 0);
    EXPECT_FALSE(loose.IsSelected(square));
    EXPECT_EQ(keeper.CheckSelState(0xFFFF), 0);
}

TEST_F(ShapePage, AShapeOfTheFocusedCanvasIsSelectedAddedOrAlone)
{
    esCanvas* layer = page.canvases.GetFirst();
    ASSERT_TRUE(layer->IsFocused());
    Build(layer);
    EXPECT_EQ(Hit(POINT{9000, 9000}, 1), 0) << "beside the shape";
    EXPECT_EQ(Hit(POINT{3000, 1000}, 0), 2) << "a move over an unselected shape";
    EXPECT_FALSE(layer->IsSelected(square)) << "without the press nothing is selected";
    // Held down: added to the selection.
    EXPECT_EQ(Hit(POINT{3000, 1000}, 1), 2);
    EXPECT_TRUE(layer->IsSelected(square));
    // Selected, not dragged: a drag may start.
    EXPECT_EQ(Hit(POINT{3000, 1000}, 0), 3);
    // A click on it selects it alone.
    Release();
    EXPECT_EQ(Hit(POINT{3000, 1000}, 1), 1);
    EXPECT_TRUE(layer->IsSelected(square));
    Drain();
    // A click on an unselected shape selects it alone too.
    layer->CancelAllSelect();
    Release();
    EXPECT_EQ(Hit(POINT{3000, 1000}, 1), 2);
    EXPECT_TRUE(layer->IsSelected(square));
}

TEST(ProjectMarks, TheSelectionsOutlineAndCorePointAreDrawnOverThePage)
{
    const RECT frame{200, 200, 800, 600}; // pixels 40,40 - 160,120
    struct Case
    {
        const char* name;
        bool transformable;
        POINT core; // {0, 0}: the centre
        WORD extra;
    };
    const Case cases[] = {
        {"transformable", true, {0, 0}, 0},
        {"fixed", false, {0, 0}, 0},
        {"moved-core", true, {800, 900}, TProKpr::kCoreMoved},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surface s;
        {
            esRender render(&s.dc, nullptr);
            Framed keeper;
            keeper.Frame(frame, c.extra);
            if (!c.transformable) keeper.Fixed();
            if (c.core.x) keeper.GetBounding().SetCorePoint(c.core);
            keeper.Draw(&render);
        }
        const std::string dir = testsupport::OutputDir() + "/animation";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string name = std::string(c.name) == "transformable" ? "" : std::string("-") + c.name;
        EXPECT_TRUE(s.dib.SavePng(dir + "/editor-marks" + name + ".png"));
        // The outline: the 3-pixel pen's colour beside the dotted line along the top edge.
        const COLORREF band = c.transformable ? RGB(127, 255, 255) : RGB(255, 255, 0);
        EXPECT_GT(CountNear(s.dib, band, 60, 38, 140, 43, 12), 40) << "the outline's pen";
        // The dotted line: its two colours alternate on the edge row.
        const int dots = CountNear(s.dib, RGB(0, 127, 127), 60, 40, 140, 41, 8);
        const int gaps = CountNear(s.dib, RGB(127, 225, 127), 60, 40, 140, 41, 8);
        EXPECT_GT(dots, 20);
        EXPECT_GT(gaps, 20);
        EXPECT_EQ(CountNear(s.dib, RGB(0, 127, 127), 60, 60, 140, 100, 8), 0) << "nothing dotted inside";
        if (!c.transformable)
        {
            EXPECT_TRUE(Near(s.dib.Pixel(100, 80), RGB(255, 255, 255), 2)) << "no core point when not transformable";
            continue;
        }
        if (!c.core.x)
        {
            // The grey core point at the centre, nothing of the centre's plus.
            EXPECT_TRUE(Near(s.dib.Pixel(100, 80), RGB(127, 127, 127), 30)) << std::hex << s.dib.Pixel(100, 80);
            EXPECT_EQ(CountNear(s.dib, RGB(127, 0, 0), 90, 70, 110, 90, 10), 0);
            continue;
        }
        // Moved: the magenta core point where it was put, the plus at the centre, the dotted
        // circle of the rotation's reach through the centre.
        EXPECT_TRUE(Near(s.dib.Pixel(160, 180), RGB(255, 0, 255), 40)) << std::hex << s.dib.Pixel(160, 180);
        EXPECT_TRUE(Near(s.dib.Pixel(100, 80), RGB(127, 0, 0), 10)) << std::hex << s.dib.Pixel(100, 80);
        EXPECT_TRUE(Near(s.dib.Pixel(98, 80), RGB(255, 255, 255), 2));
        EXPECT_TRUE(Near(s.dib.Pixel(100, 78), RGB(255, 255, 255), 2));
        // The circle about (160, 180) through the centre: its radius is 116.6 px, so it passes
        // (43, 180), left of the outline, where nothing else is drawn.
        int reach = 0;
        for (int y = 170; y < 190; y++)
            for (int x = 36; x < 50; x++)
                reach += testsupport::NearColor(s.dib.Pixel(x, y) | 0xFF000000, 0xFFFFFFFF, 40) ? 0 : 1;
        EXPECT_GT(reach, 3) << "the rotation's reach";
        EXPECT_TRUE(Near(s.dib.Pixel(20, 20), RGB(255, 255, 255), 2)) << "outside the circle";
    }
}

// The pointed action: the action keyed at the single selected frame of the first row with
// selected frames, only while the selection covers a motion show.
TEST(ProjectMarks, ThePointedActionIsTheFirstSelectedRowsActionAtTheActiveFrame)
{
    TProKpr keeper(nullptr);
    EXPECT_EQ(keeper.GetPointedAction(), nullptr) << "no active slice";
    OneActionRole played;
    anAction* action = played.action;
    eaActor* actor = played.Attach(keeper);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(keeper.GetPointedAction(), nullptr) << "nothing selected";
    keeper.SelectFrameRange(actor, 22, 22);
    EXPECT_FALSE(keeper.CheckSelState(TProKpr::kMotionShow));
    EXPECT_EQ(keeper.GetPointedAction(), nullptr) << "no action's key selected";
    keeper.SelectFrameRange(actor, 25, 25);
    ASSERT_TRUE(keeper.CheckSelState(TProKpr::kMotionShow));
    eaAction* pointed = keeper.GetPointedAction();
    ASSERT_NE(pointed, nullptr);
    EXPECT_EQ(pointed->GetNativeShow(), action);
}

// The pointed action's motion path is hit through its actor's transform, and drawn in edit
// mode; without a transformable selection nothing is hit.
TEST(ProjectMarks, ThePointedActionsPathIsHitAndDrawn)
{
    prokprmarks::Framed keeper;
    EXPECT_EQ(keeper.HitTestPath(POINT{0, 0}, 5), -1) << "no active slice";
    OneActionRole played;
    anAction* action = played.action;
    action->m_dwAction = 0xFF000000;
    action->GetMatrixObj().SetElements(1, 0, 0, 1, 600, 0);
    const POINT path[4] = {{0, 0}, {200, -300}, {400, -300}, {600, 0}};
    action->ResetActionPath(path, 4);
    eaActor* actor = played.Attach(keeper);
    ASSERT_NE(actor, nullptr);
    actor->InitializeShow();
    keeper.SelectFrameRange(actor, 25, 25);
    keeper.Fixed();
    EXPECT_EQ(keeper.HitTestPath(POINT{0, 0}, 5), -1) << "no motion show selected";
    // The actor's graphics framed, as when they load.
    keeper.Frame(played.rect);
    eaAction* pointed = keeper.GetPointedAction();
    ASSERT_NE(pointed, nullptr);
    const auto* builder = static_cast<const eaActionBuilder*>(pointed->GetBuilder());
    ASSERT_EQ(4, builder->GetPlacedCount());
    const POINT last = builder->GetPlacedPath()[3];
    Gdiplus::Matrix total;
    if (!actor->GetTotalMatrix(total, 33)) total.Reset();
    Gdiplus::PointF onPage((float)last.x, (float)last.y);
    total.TransformPoints(&onPage, 1);
    const POINT near{(LONG)onPage.X + 2, (LONG)onPage.Y - 1};
    ASSERT_TRUE(keeper.IsCapableTransform());
    eaActionBuilder::SetActivePoint(0);
    EXPECT_EQ(keeper.HitTestPath(near, 5), 3);
    EXPECT_EQ(keeper.HitTestPath(POINT{near.x + 40, near.y}, 5), -1);
    // Drawn in edit mode: the active first anchor's square in blue, under the actor's transform.
    testsupport::DibSurface dib{200, 200};
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, nullptr);
        keeper.DrawPathEditState(&render);
    }
    const POINT first = builder->GetPlacedPath()[0];
    Gdiplus::PointF at((float)first.x, (float)first.y);
    total.TransformPoints(&at, 1);
    EXPECT_TRUE(testsupport::NearColor(dib.Pixel((int)at.X, (int)at.Y) | 0xFF000000, 0xFF0000FF, 24))
        << std::hex << dib.Pixel((int)at.X, (int)at.Y);
}

TEST_F(ShapePage, SnappingRestoresTheManagersStack)
{
    esSnapManager manager;
    EXPECT_EQ(keeper.SnapPoints(&manager, 0), 0) << "no active slice";
    Build(page.canvases.GetFirst());
    keeper.SnapPoints(&manager, 0);
    EXPECT_EQ(manager.Save(), 0) << "the stack is as it was";
}

// An actor's graphics: the hit reports whether the actor has selected frames; a press held on
// an unselected actor selects it with its active frame, and a click on it once selected
// selects its row alone.
TEST_F(ShapePage, AnActorsGraphicsReportAndTakeItsSelection)
{
    esRole role;
    eaActor* actor = BuildActor(role);
    ASSERT_NE(actor, nullptr);
    auto box = [&]
    {
        esHitTest test;
        test.Initialize(POINT{3000, 1000}, 0, 100, 0);
        HITBOX hit{0, nullptr, nullptr, nullptr};
        EXPECT_EQ(keeper.edtHitTestGraphics(&test, &hit), 1);
        EXPECT_EQ(hit.pActor, actor);
        return hit.nState;
    };
    EXPECT_EQ(box(), 2) << "no frames selected";
    EXPECT_EQ(Hit(POINT{3000, 1000}, 0), 2) << "a move over it selects nothing";
    EXPECT_FALSE(actor->exIsFrameSelected());
    // Held down: the actor joins the selection at the active frame.
    EXPECT_EQ(Hit(POINT{3000, 1000}, 1), 2);
    EXPECT_TRUE(actor->IsSelected());
    ASSERT_TRUE(actor->exIsFrameSelected());
    EXPECT_EQ(box(), 1) << "frames selected";
    EXPECT_GE(Hit(POINT{3000, 1000}, 0), 1);
}

// The keeper draws the active act's role numbers through the page's colour scheme, at the
// corner each object's act took while the page was painted: an object at (500, 400) on a
// surface of a fifth of that scale gets its circle at pixel (100, 80). Without a colour scheme,
// or for an act the paint did not reach, nothing is drawn.
TEST(ProjectMarks, RoleNumbersAreDrawnAtTheCornersOfThisPaint)
{
    for (int withScheme : {1, 0, 2})
    {
        SCOPED_TRACE(withScheme);
        TProKpr keeper(nullptr);
        elfXPage page(nullptr);
        esColorScheme scheme;
        if (withScheme) page.SetColorScheme(&scheme);
        keeper.SetPage(&page);
        esRole role;
        role.AddFilm(new anFilm(0, 10));
        RECT rect{500, 400, 700, 600};
        elfActor subject(nullptr, &rect, &role);
        ASSERT_NE(AttachedActor(subject, rect, keeper), nullptr);
        Surface s;
        {
            esRender render(&s.dc, nullptr);
            if (withScheme != 2) subject.GetAct()->OnPrePaint(&render);
            keeper.DrawRoleIndexs(&render);
        }
        if (withScheme == 1) s.dib.SavePng(testsupport::OutputDir() + "/animation/role-numbers-page.png");
        const int r = zPixel(10);
        const bool left = Near(s.dib.Pixel(100 - r + 3, 80), RGB(0x6A, 0x6A, 0xFF), 40);
        EXPECT_EQ(left, withScheme == 1) << std::hex << s.dib.Pixel(100 - r + 3, 80);
        EXPECT_TRUE(Near(s.dib.Pixel(100 - r - 3, 80), RGB(255, 255, 255), 8)) << "outside the circle";
        keeper.SetPage(nullptr);
    }
}

// A text over the page answers with its whole rectangle; it hides no actor below it from the
// editor, and alone it still takes the hit.
TEST_F(ShapePage, APlainRectangleOverTheActorHidesItNot)
{
    esRole role;
    eaActor* actor = BuildActor(role);
    ASSERT_NE(actor, nullptr);
    TAgtSub text(nullptr, &kCanvas);
    keeper.Add(&text);
    // Table: the point; the actor found under the text, or the text's plain hit.
    const struct
    {
        POINT at;
        bool actor;
    } cases[] = {{{3000, 1000}, true}, {{8000, 8000}, false}};
    for (const auto& c : cases)
    {
        esHitTest test;
        test.Initialize(c.at, 0, 100, 0);
        HITBOX hit{0, nullptr, nullptr, nullptr};
        EXPECT_EQ(keeper.edtHitTestGraphics(&test, &hit), 1) << c.at.x;
        EXPECT_EQ(hit.pActor == actor, c.actor) << c.at.x;
        EXPECT_EQ(test.Save(), 0) << "the stack is as it was";
    }
    EXPECT_EQ(Hit(POINT{3000, 1000}, 0), 2) << "the editor meets the actor";
    keeper.Remove(&text);
}
