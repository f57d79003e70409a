// The project keeper's drags reach the actions: a turn of the selection frame turns the pointed
// action and is stored only when the history is open; the rotation centre moves while dragged
// and is handed to the actions at the end; going to frames; the selected effects' preview.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <memory>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/animation/tprokpr.h"
#include "document/core/esrender.h"
#include "document/scene/elfscene.h"
#include "base/zsystem.h"
#include "document/animation/tests/anim_surface.h"
#include "testsupport/testsupport.h"

namespace prokpredit
{
// One object with a film 0-30 holding an absolute action keyed at 20, core point (35, 25)
// (the centre of its rectangle), on its own project keeper.
struct Turned
{
    TProKpr keeper{nullptr};
    esRole role;
    RECT rect{10, 10, 60, 40};
    anAction* stored = nullptr;
    std::unique_ptr<elfActor> subject;
    explicit Turned(const POINT* path = nullptr, int count = 0)
    {
        anFilm* film = new anFilm(0, 30);
        stored = new anAction();
        stored->ResetPos(20);
        stored->ResetLength(1);
        stored->m_dwAction = 0xFF000000;
        stored->m_ptCore = POINT{35, 25};
        if (path) stored->ResetActionPath(path, count);
        film->Add(stored);
        role.AddFilm(film);
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        subject->InitAgent(&rect);
        subject->OnAttach(nullptr, &keeper, keeper.GetScene());
        keeper.UpdateActors(0);
    }
    eaActor* Actor() const { return subject->GetAct()->GetActor(); }
    eaAction* Action() const { return Actor()->GetActionAt(20, 1); }
};

POINT Map(const Gdiplus::Matrix& m, int x, int y)
{
    Gdiplus::PointF p((float)x, (float)y);
    m.TransformPoints(&p, 1);
    return POINT{(LONG)std::lround(p.X), (LONG)std::lround(p.Y)};
}

Gdiplus::Matrix TurnAbout(POINT c, float degrees)
{
    Gdiplus::Matrix m;
    m.RotateAt(degrees, Gdiplus::PointF((float)c.x, (float)c.y));
    return m;
}
} // namespace prokpredit

using namespace prokpredit;

TEST(ProjectEdit, ATurnOfTheFrameTurnsThePointedActionAndIsStoredUnderTheHistory)
{
    animtest::Doc doc;
    Turned t;
    ASSERT_NE(t.Action(), nullptr);
    ASSERT_EQ(t.keeper.SelectFrameRange(t.Actor(), 20, 20), 1);
    ASSERT_EQ(t.keeper.IsCapableTransform(), 1);
    EXPECT_EQ(t.keeper.GetRailPoint().x, 35);
    EXPECT_EQ(t.keeper.GetRailPoint().y, 25);

    // A quarter turn about the core point, as the rotate drag makes it. The action's matrix
    // works about its core point: 10 to the right of it turns to 10 below it.
    const Gdiplus::Matrix quarter = TurnAbout(POINT{35, 25}, 90);
    t.keeper.MutplyMatrix(&quarter);
    const POINT moved = Map(t.Action()->GetMatrix(), 10, 0);
    EXPECT_EQ(moved.x, 0);
    EXPECT_EQ(moved.y, 10) << "the editing action turns with the frame";
    EXPECT_TRUE(t.stored->GetMatrix().IsIdentity()) << "nothing is stored while dragging";

    // Applied again from where the drag began, not on top of the last move.
    t.keeper.MutplyMatrix(&quarter);
    EXPECT_EQ(Map(t.Action()->GetMatrix(), 10, 0).y, 10);

    // Letting go inside the step stores the turn, once.
    EXPECT_EQ(animtest::Modify(doc, [&] { t.keeper.MutplyMatrix(nullptr); }), 1);
    const POINT kept = Map(t.stored->GetMatrix(), 10, 0);
    EXPECT_EQ(kept.x, 0);
    EXPECT_EQ(kept.y, 10);
}

TEST(ProjectEdit, NoActionTurnsWithoutASelectedActionAtTheActiveFrame)
{
    Turned t;
    const Gdiplus::Matrix quarter = TurnAbout(POINT{35, 25}, 90);
    t.keeper.MutplyMatrix(&quarter);
    EXPECT_TRUE(t.Action()->GetMatrix().IsIdentity());
    t.keeper.SelectFrameRange(t.Actor(), 5, 20);
    t.keeper.MutplyMatrix(&quarter);
    EXPECT_TRUE(t.Action()->GetMatrix().IsIdentity()) << "a range has no pointed action";
}

TEST(ProjectEdit, TheRotationCentreMovesWhileDraggedAndIsHandedOverAtTheEnd)
{
    animtest::Doc doc;
    Turned t;
    t.keeper.SelectFrameRange(t.Actor(), 20, 20);
    const WORD before = t.keeper.CheckSelState(TProKpr::kCoreMoved);
    EXPECT_EQ(t.keeper.ResetCorePoint(zPoint(35, 25), nullptr), 0) << "already there";
    EXPECT_EQ(t.keeper.CheckSelState(TProKpr::kCoreMoved), before);
    EXPECT_EQ(t.keeper.ResetCorePoint(zPoint(50, 30), nullptr), 1);
    EXPECT_TRUE(t.keeper.CheckSelState(TProKpr::kCoreMoved));
    EXPECT_EQ(t.keeper.GetRailPoint().x, 50);
    EXPECT_EQ(t.stored->m_ptCore.x, 35) << "the action keeps its centre while dragging";

    int answer = 0;
    EXPECT_EQ(animtest::Modify(doc, [&] { answer = t.keeper.ResetCorePoint(zPoint(0, 0), esObject::GetUndo()); }), 1);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(t.stored->m_ptCore.x, 50);
    EXPECT_EQ(t.stored->m_ptCore.y, 30);
}

TEST(ProjectEdit, GoingToAFrameClearsTheSelectionAndAnswersWhetherItMoved)
{
    Turned t;
    t.keeper.SelectFrameRange(t.Actor(), 20, 20);
    ASSERT_EQ(t.keeper.GetActiveFrame(), 20);
    EXPECT_EQ(t.keeper.SetFrameTo(20), 0) << "already there";
    EXPECT_EQ(t.keeper.CheckSelState(0xFFFF), 0) << "but the selection went";
    EXPECT_EQ(t.Actor()->GetFrameSel(), nullptr);

    EXPECT_EQ(t.keeper.SetFrameTo(7), 1);
    EXPECT_EQ(t.keeper.GetActiveFrame(), 7);
    EXPECT_EQ(t.keeper.GetCol(), 7);
    EXPECT_EQ(t.keeper.SeekTo(1), 1);
    EXPECT_EQ(t.keeper.GetActiveFrame(), 0);
    EXPECT_EQ(t.keeper.SeekTo(1), 0) << "at the start with nothing to clear";

    // After a reload of the same page and object the keeper comes back to the frame it showed.
    t.keeper.SetFrameTo(12);
    t.keeper.SynchronousActiveFrame(0);
    eaActScene* scene = t.keeper.GetScene();
    scene->SetActiveFrame(0, 1.0f, scene->GetActive());
    t.keeper.SynchronousActiveFrame(1);
    EXPECT_EQ(t.keeper.GetActiveFrame(), 12);
}

TEST(ProjectEdit, ThePreviewSpansTheSelectedEffectsAndTakesTheirActs)
{
    animtest::KeptActor kept(animtest::AddTwoFilms);
    TProKpr& keeper = kept.keeper;
    eaActor* actor = kept.Get();
    ASSERT_NE(actor, nullptr);

    actor->exSetFrameSel(3, 6);
    eaFilmBox box;
    int first = -1, last = -1;
    keeper.InitPreview(first, last, &box);
    EXPECT_EQ(first, 0) << "the effect's first frame";
    EXPECT_EQ(last, 9) << "the frame before its end";
    ASSERT_EQ(box.GetCount(), 1u);
    EXPECT_EQ(box[0], actor->GetAct());

    // An action is no effect: nothing to preview.
    actor->exSetFrameSel(24, 26);
    eaFilmBox none;
    keeper.InitPreview(first, last, &none);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(none.GetCount(), 0u);
}

TEST(ProjectEdit, TheSelectedRowsRoleAndTheFrameOfAnInvalidatedKeeper)
{
    Turned t;
    EXPECT_EQ(t.keeper.GetSelectedRole(), nullptr);
    t.keeper.SelectFrameRange(t.Actor(), 20, 20);
    EXPECT_EQ(t.keeper.GetSelectedRole(), &t.role);
    t.keeper.Invalidate();
    EXPECT_EQ(t.keeper.CheckSelState(0xFFFF), 0);
    EXPECT_FALSE(t.keeper.GetBounding().HasGraphics());
    EXPECT_TRUE(t.keeper.IsInvalid());
}

// A path-point drag: the first point does not start one; dragging the last point carries the
// action's matrix along from where the drag began, and letting go stores the path.
TEST(ProjectEdit, DraggingTheLastPathPointCarriesTheActionAlong)
{
    animtest::Doc doc;
    const POINT path[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    Turned t(path, 4);
    eaAction* action = t.Action();
    ASSERT_NE(action, nullptr);
    t.Actor()->InitializeShow();
    const auto* builder = static_cast<const eaActionBuilder*>(action->GetBuilder());
    ASSERT_EQ(builder->GetPlacedCount(), 4);
    ASSERT_EQ(builder->GetLastPoint().x, 30);

    EXPECT_EQ(action->MovePathPoint(0, 0, POINT{0, 0}, 0x10, 8), 0) << "the first point stays";
    ASSERT_EQ(action->MovePathPoint(0, 3, POINT{30, 0}, 0x10, 8), 1);
    EXPECT_EQ(action->MovePathPoint(1, 3, POINT{40, 5}, 0x10, 8), 1);
    const Gdiplus::REAL* e = action->GetMatrix().Elements();
    EXPECT_FLOAT_EQ(e[4], 10.0f);
    EXPECT_FLOAT_EQ(e[5], 5.0f);
    // A second move counts from the beginning again.
    action->MovePathPoint(1, 3, POINT{32, 0}, 0x10, 8);
    EXPECT_FLOAT_EQ(action->GetMatrix().Elements()[4], 2.0f);

    EXPECT_EQ(animtest::Modify(doc, [&] { action->MovePathPoint(2, 3, POINT{32, 0}, 0x10, 8); }), 1);
    EXPECT_FLOAT_EQ(t.stored->GetMatrix().Elements()[4], 2.0f) << "the move is stored";
}

// The keeper moves the selected frames of every row and its focus column with them, but not
// below frame 0.
TEST(ProjectEdit, SelectedFramesMoveWithTheFocusColumnButNotBeforeFrameZero)
{
    Turned t;
    t.keeper.SelectFrameRange(t.Actor(), 20, 20);
    t.keeper.OffsetSelectedFrame(3);
    EXPECT_EQ(t.keeper.GetCol(), 23);
    ASSERT_NE(t.Actor()->GetFrameSel(), nullptr);
    EXPECT_EQ(t.Actor()->GetFrameSel()->nFirst, 23);
    EXPECT_EQ(t.Actor()->GetFirstFilm()->GetFirstShow()->pos(), 23) << "the key moved along";

    t.keeper.SelectFrameRange(t.Actor(), 1, 1);
    t.keeper.OffsetSelectedFrame(-2);
    EXPECT_EQ(t.keeper.GetCol(), 1) << "refused";
    EXPECT_EQ(t.Actor()->GetFrameSel()->nFirst, 1);
}

// Role numbers: without a paint id each animated object's number sits in a circle of its kind's
// colour at the top-left of its rectangle, mapped by the given matrix; under a paint id only the
// acts prepared for that paint draw.
TEST(ProjectEdit, RoleNumbersAreDrawnInCirclesAtTheObjectsCorner)
{
    Turned t;
    eaAct* act = t.Actor()->GetAct();
    testsupport::DibSurface dib(200, 200);
    dib.Fill(0xFFFFFFFF);
    {
        Gdiplus::Graphics g(dib.dc());
        Gdiplus::Matrix shift(1, 0, 0, 1, 50, 60);
        act->DrawRoleItemIndexs(&g, shift, nullptr, 0);
    }
    // The object's corner (10, 10) lands at (60, 70); left of the digits, inside the circle.
    const int r = zPixel(10);
    const DWORD inside = dib.Pixel(60 - r + 3, 70);
    EXPECT_TRUE(animtest::Near(inside, RGB(0x6A, 0x6A, 0xFF), 40)) << std::hex << inside;
    EXPECT_TRUE(animtest::Near(dib.Pixel(60 - r - 3, 70), RGB(255, 255, 255), 8)) << "outside the circle";
    EXPECT_TRUE(animtest::Near(dib.Pixel(10, 10), RGB(255, 255, 255), 8)) << "not at the unmapped corner";
    const std::string dir = testsupport::OutputDir() + "/animation";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(dib.SavePng(dir + "/role-number.png"));

    // An act not prepared for this paint draws nothing.
    dib.Fill(0xFFFFFFFF);
    {
        Gdiplus::Graphics g(dib.dc());
        act->DrawRoleItemIndexs(&g, Gdiplus::Matrix(), nullptr, 7);
    }
    int marked = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++)
            marked += dib.Pixel(x, y) != 0xFFFFFFFF ? 1 : 0;
    EXPECT_EQ(marked, 0);
}

// Films dragged on the timeline: the probe answers how far they may go back (the films before
// limit them), the move shifts the films after the selection and the focus column follows.
TEST(ProjectEdit, DraggedFilmsAreProbedThenMoved)
{
    animtest::KeptActor kept(animtest::AddTwoFilms);
    TProKpr& keeper = kept.keeper;
    eaActor* actor = kept.Get();
    ASSERT_NE(actor, nullptr);
    keeper.SelectFrameRange(actor, 15, 15);

    // Between the films: the second may come back to the first's end, 5 frames.
    EXPECT_EQ(keeper.OffsetSelectedFilms(-100, 0, 0, 0), -5);
    EXPECT_EQ(actor->GetLastFilm()->pos(), 20) << "a probe moves nothing";

    EXPECT_EQ(keeper.OffsetSelectedFilms(3, 0, 3, 0), 15);
    actor = kept.Get();
    EXPECT_EQ(actor->GetLastFilm()->pos(), 23);
    EXPECT_EQ(keeper.GetCol(), 18);
}

// One oblique view exchanged for the same is no change; from none to one the action takes it;
// a selection that cannot be transformed takes nothing.
TEST(ProjectEdit, APerspectiveIsExchangedAboutTheCorePoint)
{
    Turned t;
    t.keeper.ChangePerspective(0, 4);
    EXPECT_TRUE(t.Action()->GetMatrix().IsIdentity()) << "nothing selected";
    t.keeper.SelectFrameRange(t.Actor(), 20, 20);
    t.keeper.ChangePerspective(4, 4);
    const Gdiplus::REAL* e = t.Action()->GetMatrix().Elements();
    EXPECT_NEAR(e[0], 1.0f, 1e-4);
    EXPECT_NEAR(e[2], 0.0f, 1e-4);
    EXPECT_NEAR(e[4], 0.0f, 1e-3);
    t.keeper.ChangePerspective(0, 4);
    EXPECT_FALSE(t.Action()->GetMatrix().IsIdentity());
    // The core point stays where it is.
    const POINT core = Map(t.Action()->GetMatrix(), 0, 0);
    EXPECT_EQ(core.x, 0);
    EXPECT_EQ(core.y, 0);
}

// Deleting the selected frames cancels the selection at its first frame; a new show goes in at
// the active frame of every selected row.
TEST(ProjectEdit, DeletingFramesCancelsTheSelectionAndShowsGoInAtTheActiveFrame)
{
    Turned t;
    t.keeper.SelectFrameRange(t.Actor(), 5, 3);
    ASSERT_EQ(t.keeper.ExecuteCommand(7, 0), 1);
    EXPECT_EQ(t.Actor()->GetFrameSel(), nullptr);
    EXPECT_EQ(t.keeper.GetScene()->GetActive()->GetActiveFrame(), 3);
    EXPECT_EQ(t.stored->pos(), 17) << "the key comes three frames earlier";

    auto shows = [](const esRole& role) {
        int n = 0;
        for (anFilm* f = role.GetFirstFilm(); f; f = f->GetNextFilm())
            for (anShow* s = f->GetFirstShow(); s; s = s->GetNext())
                n++;
        return n;
    };
    Turned u;
    const int before = shows(u.role);
    u.keeper.InsertShow(2);
    EXPECT_EQ(shows(u.role), before) << "no selected row";
    u.keeper.SelectFrameRange(u.Actor(), 10, 10);
    u.keeper.InsertShow(2);
    EXPECT_EQ(shows(u.role), before + 1);
}

// An actor moves with the frame only at a selected active frame that holds its motion; the
// graphics count as selected for a motion show with something framed.
TEST(ProjectEdit, AnActorMovesOnlyAtItsSelectedMotionFrame)
{
    Turned t;
    EXPECT_EQ(t.keeper.IsMoveble(t.Actor()), 0);
    EXPECT_EQ(t.keeper.IsHasGraphicsSelected(0), 0);
    t.keeper.SelectFrameRange(t.Actor(), 20, 20);
    EXPECT_EQ(t.keeper.IsMoveble(t.Actor()), 1);
    EXPECT_EQ(t.keeper.IsHasGraphicsSelected(0), 1);
    EXPECT_EQ(t.keeper.IsMoveble(nullptr), 0);
    t.keeper.SelectFrameRange(t.Actor(), 10, 10);
    EXPECT_EQ(t.keeper.IsMoveble(t.Actor()), 0) << "no motion keyed there";
    EXPECT_EQ(t.keeper.IsHasGraphicsSelected(0), 0);
}

// The act draws its action's motion path from the frame before the tween (which runs from the
// film's start here) to the key, and nothing after the key.
TEST(ProjectEdit, AnActDrawsItsActionPathOnlyAroundTheActionsKey)
{
    const POINT path[4] = {{100, 100}, {400, 100}, {600, 700}, {900, 900}};
    Turned t(path, 4);
    t.Actor()->InitializeShow();
    eaAct* act = t.subject->GetAct();
    ASSERT_NE(act, nullptr);
    // Table: the active frame; whether any of the page shows ink.
    const struct
    {
        int frame;
        bool drawn;
    } cases[] = {{20, true}, {5, true}, {21, false}, {29, false}};
    for (const auto& c : cases)
    {
        t.keeper.SetActiveFrame(c.frame);
        animtest::Surface s;
        {
            esRender render(&s.dc, nullptr);
            act->DrawActionPath(&render, 0);
        }
        int inked = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 200; x++) inked += animtest::Near(s.dib.Pixel(x, y), RGB(255, 255, 255), 8) ? 0 : 1;
        EXPECT_EQ(inked > 40, c.drawn) << c.frame << ": " << inked;
        if (c.frame == 20) s.dib.SavePng(testsupport::OutputDir() + "/act_action_path.png");
    }
    // Without a render nothing is drawn and nothing fails.
    act->DrawActionPath(nullptr, 0);
}
