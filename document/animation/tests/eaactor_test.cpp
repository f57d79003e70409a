// Actors: building the editing films from a role, film lookups, frame selection, visibility,
// the role's colour and open state, and the object's total transform.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/animation/tkpr.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/scene/elfscene.h"
#include "document/animation/tests/anim_surface.h"
#include "testsupport/testsupport.h"

namespace eaactortest
{
// Maps one point and rounds to the nearest pixel. A quarter turn leaves float noise, so a
// coordinate may come out as 9.9999996; a plain cast would cut that to 9.
POINT ActorMap(const Gdiplus::Matrix& m, float x, float y)
{
    Gdiplus::PointF p(x, y);
    m.TransformPoints(&p, 1);
    return POINT{(LONG)std::lround(p.X), (LONG)std::lround(p.Y)};
}
} // namespace eaactortest

using namespace eaactortest;

TEST(Actor, FilmsAreBuiltFromTheRoleAndRebuiltWhenItChanges)
{
    esRole role;
    animtest::AddTwoFilms(role);
    // Set before the actor is built, so that the constructor's load has a flag to clear.
    role.SetModifiedFlags(1);
    eaActor actor(nullptr, &role);
    EXPECT_FALSE(role.IsModified()) << "loading clears the role's flag";
    ASSERT_NE(actor.GetFirstFilm(), nullptr);
    EXPECT_EQ(actor.GetFirstFilm()->GetNextFilm(), actor.GetLastFilm());
    EXPECT_EQ(actor.GetLastFilm()->GetPrevFilm(), actor.GetFirstFilm());
    EXPECT_EQ(actor.GetFirstFilm()->GetActor(), &actor);
    EXPECT_TRUE(actor.IsState(eaActor::kHasEffect));
    EXPECT_TRUE(actor.IsState(eaActor::kHasAction));
    // The starting values lie on the wrong side of the expected 0 and 30, so neither check can
    // pass by a value being left as it was. The return value 0 means nothing was reloaded, yet the
    // range is still filled in.
    int first = 100, last = 0;
    EXPECT_EQ(actor.Initialize(first, last), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 30);
    // A changed role is reloaded.
    anFilm* c = new anFilm(40, 4);
    animtest::AddShow<anEffect>(*c, 2, 2);
    role.AddFilm(c);
    // The load above cleared the flag, and Initialize reloads only when it is set again. The new
    // film starts at 40 and has 4 frames, so the last position becomes 44.
    role.SetModifiedFlags(1);
    EXPECT_EQ(actor.Initialize(first, last), 1);
    EXPECT_EQ(last, 44);
    // The editing film refers to the very film added to the role, not to a copy.
    EXPECT_EQ(actor.GetLastFilm()->GetNativeFilm(), c);
    // Play preparation numbers the films.
    EXPECT_EQ(actor.InitFilms(), actor.GetFirstFilm());
    EXPECT_TRUE(actor.IsState(eaActor::kPrepared));
    // Numbers count from 0 in timeline order: 1 is the film at 20, 2 the one at 40, and 3, one
    // past the last, gives null.
    EXPECT_EQ(actor.GetFilm(2), actor.GetLastFilm());
    EXPECT_EQ(actor.GetFilm(1)->pos(), 20);
    EXPECT_EQ(actor.GetFilm(3), nullptr);
    // A role with no films leaves the kind bits clear.
    esRole empty;
    eaActor none(nullptr, &empty);
    EXPECT_FALSE(none.IsState(eaActor::kHasEffect | eaActor::kHasAction));
    EXPECT_EQ(none.GetLastPos(), 0);
    // With no film to decide it, the object counts as visible.
    EXPECT_EQ(none.GetVisibleState(nullptr), 1);
}

TEST(Actor, LookupsByFrame)
{
    esRole role;
    // The films hold frames 0-9 and 20-29, with an effect keyed at 5 and an action keyed at 25.
    // Ends are exclusive, so the last position is 30, a frame that no longer belongs to a film.
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    eaFilm* a = actor.GetFirstFilm();
    eaFilm* b = actor.GetLastFilm();
    EXPECT_EQ(actor.GetFilmAt(5), a);
    EXPECT_EQ(actor.GetFilmAt(15), nullptr);
    EXPECT_EQ(actor.GetFilmAt(20), b);
    EXPECT_EQ(actor.GetAfterFilm(15), b);
    EXPECT_EQ(actor.GetAfterFilm(30), nullptr);
    EXPECT_EQ(actor.GetDomanFilm(30), b) << "beyond the end: the last film";
    EXPECT_EQ(actor.GetDomanFilm(99), b);
    EXPECT_EQ(actor.GetDomanFilm(-5), a);
    // The answer from the gap is the later film, although the earlier one is nearer: it ends 2
    // frames back, while the later one starts 8 frames ahead.
    EXPECT_EQ(actor.FindFragment(12, -1), b);
    EXPECT_EQ(actor.GetLastPos(), 30);
    EXPECT_EQ(actor.GetLastPosEx(), 30);
    // With 1 as second argument only the key frame itself matches; with 0 a frame of the tween
    // before it, such as 24, finds the show too. Effects and actions are looked up apart, so the
    // effect's key at 5 yields no action.
    EXPECT_NE(actor.GetEffectAt(5, 1), nullptr);
    EXPECT_EQ(actor.GetActionAt(5, 1), nullptr);
    EXPECT_NE(actor.GetActionAt(25, 1), nullptr);
    EXPECT_EQ(actor.GetActionAt(24, 1), nullptr) << "not the key";
    EXPECT_NE(actor.GetActionAt(24, 0), nullptr);
    // The second argument is the frame asked for. It comes back unchanged when it lies before the
    // start or in the same film, and is cut to 10 when it lies past that film's end. A start in
    // the gap, as in the last case, returns the start itself.
    EXPECT_EQ(actor.ReleaseFilms(5, 3), 3);
    EXPECT_EQ(actor.ReleaseFilms(5, 8), 8) << "the film ends after the range";
    EXPECT_EQ(actor.ReleaseFilms(5, 15), 10) << "inside a film that ends within the range: its end";
    EXPECT_EQ(actor.ReleaseFilms(12, 40), 12);
    // The counterpart for empty frames: a start inside a film cannot advance, and a start in the
    // gap runs up to the limit or to 19, the last free frame before the film at 20, whichever
    // comes first.
    EXPECT_EQ(actor.ReleaseNullFrame(5, 40), 5);
    EXPECT_EQ(actor.ReleaseNullFrame(12, 40), 19) << "a later film starts first";
    EXPECT_EQ(actor.ReleaseNullFrame(12, 15), 15);
    int shows = 0;
    // Effects are visited as well as actions: each film holds one show, and only the second film's
    // is an action.
    actor.EnumActions([&](eaShow*) { shows++; });
    EXPECT_EQ(shows, 2);
    int films = 0;
    actor.EnumFilms([&](const eaFilm*) { films++; });
    EXPECT_EQ(films, 2);
}

TEST(Actor, VisibilityAcrossTwoFilms)
{
    esRole role;
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    eaFilm* a = actor.GetFirstFilm();
    eaFilm* b = actor.GetLastFilm();
    struct Row
    {
        eaFilm* film;
        int frame;
        int visible;
    };
    // The first film's effect brings the object in and the second film's action hides it. A frame
    // before a film's own start is answered by what precedes it, which is why the second film
    // gives 1 at 15 but 0 at -1.
    const Row rows[] = {
        {a, -1, 0}, // before the entrance
        {a, 5, 1},  // inside
        {a, 10, 1}, // after the entrance
        {b, 15, 1}, // before B: A answers
        {b, 25, 1}, // inside
        {b, 30, 0}, // after the hiding action
        {b, -1, 0}, // before both: through A
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "frame " << r.frame);
        EXPECT_EQ(r.film->IsVisible(r.frame, 0), r.visible);
    }
    // The state after the last film is asked for, with null or with that film named. The second
    // film's own hiding counts: stopping at the first film would give 1.
    EXPECT_EQ(actor.GetVisibleState(nullptr), 0);
    EXPECT_EQ(actor.GetVisibleState(b), 0);
    // The places of a time inside one show.
    eaShow* entrance = a->GetFirstShow();
    // The effect has its key at 5 and 5 frames after it. The end, 10, still belongs to the stretch
    // after the key, and only 11 is past it. The film starts at 0, so frames within the film and
    // on the timeline agree here.
    EXPECT_EQ(entrance->GetFramePlace(-1), eftBeforeTween);
    EXPECT_EQ(entrance->GetFramePlace(3), eftInTween);
    EXPECT_EQ(entrance->GetFramePlace(5), eftAtKey);
    EXPECT_EQ(entrance->GetFramePlace(10), eftAfterKey);
    EXPECT_EQ(entrance->GetFramePlace(11), eftAfterEnd);
}

TEST(Actor, FrameSelection)
{
    esRole role;
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    EXPECT_EQ(actor.exGetSelStartPos(), -1);
    EXPECT_EQ(actor.exGetPointedAction(25), nullptr);
    EXPECT_EQ(actor.exClearFrameSel(), 0);
    int calls = 0;
    actor.EnumSelectedFilm([&](eaFilm*, FRAMESELINFO*) { calls++; });
    EXPECT_EQ(calls, 0) << "nothing without a selection";
    // Set by hand so that the check at the end can show that clearing the frames drops this state
    // too.
    actor.exAddState(eaActor::kSelected);
    // The range spans the gap and takes in the last two frames of the first film, 8 and 9, and the
    // first two of the second, 20 and 21. That partial overlap is enough for EnumSelectedFilm to
    // visit both.
    actor.exSetFrameSel(8, 21);
    EXPECT_TRUE(actor.exIsFrameSelected());
    EXPECT_TRUE(actor.exIsFrameSelected(8));
    EXPECT_TRUE(actor.exIsFrameSelected(21));
    EXPECT_FALSE(actor.exIsFrameSelected(22));
    // The selection reaches past 10-12 on either side, so the range comes back as the selection's
    // own ends.
    int lo = 10, hi = 12;
    actor.exGetSelRange(lo, hi);
    EXPECT_EQ(lo, 8);
    EXPECT_EQ(hi, 21);
    actor.EnumSelectedFilm([&](eaFilm*, FRAMESELINFO*) { calls++; });
    EXPECT_EQ(calls, 2);
    // A selected film does not imply a selected key: the action's key at 25 lies outside 8-21.
    EXPECT_TRUE(actor.GetLastFilm()->GetFirstShow()->IsKeySelected(actor.GetFrameSel()) == 0);
    actor.exSetFrameSel(25, 25);
    EXPECT_EQ(actor.exGetPointedAction(25), actor.GetActionAt(25, 1));
    EXPECT_NE(actor.exGetPointedAction(25), nullptr);
    EXPECT_TRUE(actor.GetLastFilm()->GetFirstShow()->IsKeySelected(actor.GetFrameSel()));
    // Returns 1 because there was a selection to drop; the same call returned 0 at the start of
    // the test.
    EXPECT_EQ(actor.exClearFrameSel(), 1);
    EXPECT_FALSE(actor.IsSelected());
    EXPECT_FALSE(actor.exIsFrameSelected());
}

TEST(Actor, TheEleventhRoleAskingForAColourGetsTheFirstAgain)
{
    // The counter is static and shared between actors. Without the reset, the colours would depend
    // on which tests ran earlier.
    eaActor::m_wNextColor = 0;
    std::vector<std::unique_ptr<esRole>> roles;
    std::vector<DWORD> colours;
    for (int i = 0; i < 11; i++)
    {
        // A fresh role for each turn, since a role that already has a colour keeps it and would
        // not take the next one.
        roles.push_back(std::make_unique<esRole>());
        eaActor actor(nullptr, roles.back().get());
        colours.push_back(actor.Get_ARGB_Color());
        EXPECT_EQ(actor.Get_ARGB_Color(), colours.back()) << "a role keeps its colour";
    }
    EXPECT_EQ(colours[0], 0xFF00FF00u);
    EXPECT_EQ(colours[9], 0xFF7F7F7Fu);
    // Ten colours are handed out before the counter comes round, so index 10 repeats index 0.
    EXPECT_EQ(colours[10], colours[0]);
    esRole role;
    eaActor actor(nullptr, &role);
    EXPECT_EQ(actor.ModifyColor(0xFF112233), 1);
    EXPECT_EQ(actor.Get_ARGB_Color(), 0xFF112233u);
    // The byte order turns round: ARGB keeps red in the higher byte, while a COLORREF has it
    // lowest, so red 11, green 22, blue 33 reads 0x00332211.
    EXPECT_EQ(actor.Get_RGB_Color(), 0x00332211u);
}

TEST(Actor, ARoleInTheSheetWithTheClosedFlagStartsClosed)
{
    esRole role;
    // The flag must be in the role before the actor is built, because the starting state is taken
    // from it then.
    role.m_wStyle = esRole::kClosed;
    eaActor outside(nullptr, &role);
    EXPECT_FALSE(outside.IsClosed()) << "outside a sheet";
    // The index puts the role in a sheet, and only an actor built after this takes the closed flag
    // into account.
    role.m_wIndex = 3;
    eaActor inSheet(nullptr, &role);
    EXPECT_TRUE(inSheet.IsClosed());
    // Open and Close change the role's style word along with the actor's state, so the two stay in
    // step.
    inSheet.Open();
    EXPECT_FALSE(inSheet.IsClosed());
    EXPECT_EQ(role.GetStyle() & esRole::kClosed, 0);
    inSheet.Close();
    EXPECT_TRUE(inSheet.IsClosed());
    EXPECT_EQ(role.GetStyle() & esRole::kClosed, esRole::kClosed);
    // The whole word is replaced under an existing actor, and its queries follow at once: they
    // read the role's style rather than a copy. GetShowMode returns just the mode bits, without
    // the other flags set here.
    role.m_wStyle = esRole::kInvisible | esRole::kLocked | 0x0200 | esRole::kPerform;
    EXPECT_TRUE(inSheet.IsInvisible());
    EXPECT_FALSE(inSheet.IsVisible());
    EXPECT_TRUE(inSheet.IsLocked());
    EXPECT_TRUE(inSheet.IsPerform());
    EXPECT_EQ(inSheet.GetShowMode(), 0x0200);
}

TEST(Actor, TheSubjectOwnsItsActorAndTheTotalMatrixTakesTheRoleMatrixFirst)
{
    esRole role;
    animtest::AddTwoFilms(role);
    Gdiplus::Matrix turn;
    turn.Rotate(90);
    role.AppendMatrix(&turn, nullptr);
    const RECT r{0, 0, 40, 20};
    elfActor subject(nullptr, &r, &role);
    eaActor* actor = subject.GetActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetOwner(), &subject);
    EXPECT_EQ(actor->GetRole(), &role);
    Gdiplus::Matrix m;
    // The agent comes with the subject, and its act once the actor is there.
    ASSERT_NE(subject.GetAgent(), nullptr);
    EXPECT_NE(subject.GetAct(), nullptr);
    TAgent* agent = subject.InitAgent(&r);
    ASSERT_EQ(agent, subject.GetAgent()) << "made once";
    EXPECT_EQ(subject.GetAct(), agent->GetAct());
    EXPECT_EQ(actor->GetAct(), agent->GetAct());
    Gdiplus::Matrix shift(1, 0, 0, 1, 100, 0);
    agent->SetTouchMatrix(shift);
    // The turn takes (10, 0) to (0, 10) and the shift then gives (100, 10). In the opposite order
    // the point would be shifted to (110, 0) first and end at (0, 110), so the check fixes the
    // order.
    ASSERT_EQ(actor->GetTotalMatrix(m, 0x8 | 7), 1);
    POINT p = ActorMap(m, 10, 0);
    EXPECT_NEAR(p.x, 100, 1);
    EXPECT_NEAR(p.y, 10, 1);
    ASSERT_EQ(actor->GetTotalMatrix(m, 7), 1);
    p = ActorMap(m, 10, 0);
    EXPECT_NEAR(p.x, 110, 1) << "without bit 3 the role matrix stays out";
    EXPECT_NEAR(p.y, 0, 1);
    // The actor holds the inverse of the role matrix after preparing the shows.
    actor->InitializeShow();
    // The quarter turn took (10, 0) to (0, 10); the inverse must bring it back.
    p = ActorMap(actor->GetInvertedMatrix(), 0, 10);
    EXPECT_NEAR(p.x, 10, 1);
    EXPECT_NEAR(p.y, 0, 1);
    // An action's matrix at its key, about the object's centre, through the role matrix.
    EXPECT_EQ(actor->GetImageType(agent->GetAct(), 0), agent->GetAct()->GetIconType());
    // Index 0 asks for the act's own icon and index 1 for its first child's; a missing child or a
    // null act gives -1.
    EXPECT_EQ(actor->GetImageType(agent->GetAct(), 1), -1) << "an act without children";
    EXPECT_EQ(actor->GetImageType(nullptr, 0), -1);
}

TEST(Actor, AnActionMovesTheObjectOverItsTween)
{
    esRole role;
    anFilm* film = new anFilm(0, 10);
    anAction* move = animtest::AddShow<anAction>(*film, 10, 1);
    move->m_dwAction = 0xFF000000; // absolute core point
    move->GetMatrixObj().SetElements(1, 0, 0, 1, 40, 0);
    role.AddFilm(film);
    const RECT r{0, 0, 20, 20};
    elfActor subject(nullptr, &r, &role);
    subject.InitAgent(&r);
    eaActor* actor = subject.GetActor();
    actor->InitializeShow();
    eaShow* show = actor->GetFirstFilm()->GetFirstShow();
    struct Row
    {
        float time;
        LONG x;
    };
    // The tween runs over the 11 frames from its start to the key inclusive.
    for (const Row& row : {Row{2.75f, 10}, Row{5.5f, 20}, Row{11.0f, 40}})
    {
        // The share of the move is time over 11: 2.75 / 11 is a quarter, so 10 of the 40 pixels,
        // 5.5 gives half and 11 the whole.
        Gdiplus::Matrix m;
        EXPECT_EQ(show->CalcMatrix(row.time, m, 1), 1);
        POINT p = ActorMap(m, 0, 0);
        EXPECT_NEAR(p.x, row.x, 1) << "time " << row.time;
    }
    POINT after = ActorMap(*show->GetCurrentMatrix(), 0, 0);
    EXPECT_NEAR(after.x, 40, 1) << "the chain carries the whole move";
    EXPECT_NEAR(show->GetRatio(5.5f, 0), 0.5f, 1e-6);
}

namespace eaactortest
{
// The object's rectangle at an absolute frame: the show the film executes there, its matrix,
// and the corners through it.
zRect ActorRectAt(eaActor& actor, int frame)
{
    const RECT& a = actor.GetAgent()->GetRectA();
    // GetDomanFilm falls back to the last film for a frame at or past the end, where GetFilmAt
    // could give null. The result is used unchecked, so the actor must have at least one film.
    eaFilm* film = actor.GetDomanFilm(frame);
    float t = (float)frame;
    eaShow* show = film->GetExcuteShow(t);
    Gdiplus::Matrix m;
    show->CalcMatrix(t, m, 0);
    Gdiplus::PointF c[2] = {Gdiplus::PointF((float)a.left, (float)a.top),
                            Gdiplus::PointF((float)a.right, (float)a.bottom)};
    // Two opposite corners are enough for the shifts and widenings used here; a slanted turn would
    // need all four. The minimum and maximum below keep left before right even if a matrix mirrors
    // the shape.
    m.TransformPoints(c, 2);
    return zRect(std::lround(std::min(c[0].X, c[1].X)), std::lround(std::min(c[0].Y, c[1].Y)),
                 std::lround(std::max(c[0].X, c[1].X)), std::lround(std::max(c[0].Y, c[1].Y)));
}
} // namespace eaactortest

TEST(Actor, TwoAnimatedShapesArePaintedAtThreeFrames)
{
    // Shape one slides right by 200 over frames 0-20; shape two drops by 120 over 0-10 and
    // then doubles its width about its left edge over 11-20. A tween reaches its end one frame
    // after the key's number; an action's matrix is the whole state it leaves, as the editor
    // stores it (the widening keeps the drop).
    esRole roleA, roleB;
    anFilm* fa = new anFilm(0, 20);
    anAction* slide = animtest::AddShow<anAction>(*fa, 20, 1);
    slide->m_dwAction = 0xFF000000;
    slide->GetMatrixObj().SetElements(1, 0, 0, 1, 200, 0);
    roleA.AddFilm(fa);
    anFilm* fb = new anFilm(0, 20);
    anAction* drop = animtest::AddShow<anAction>(*fb, 10, 1);
    drop->m_dwAction = 0xFF000000;
    drop->GetMatrixObj().SetElements(1, 0, 0, 1, 0, 120);
    anAction* widen = animtest::AddShow<anAction>(*fb, 20, 1);
    widen->m_dwAction = 0xFF000000;
    // The core point lies on the shape's left edge, x = 300, so doubling the width leaves that
    // edge in place. The 120 in the matrix repeats the drop; with 0 there the shape would rise
    // again while it widens.
    widen->m_ptCore = POINT{300, 0};
    widen->GetMatrixObj().SetElements(2, 0, 0, 1, 0, 120);
    roleB.AddFilm(fb);
    const RECT ra{20, 20, 80, 60}, rb{300, 40, 360, 80};
    TKpr keeper;
    elfActor one(nullptr, &ra, &roleA), two(nullptr, &rb, &roleB);
    keeper.Add(one.InitAgent(&ra));
    keeper.Add(two.InitAgent(&rb));
    one.GetActor()->InitializeShow();
    two.GetActor()->InitializeShow();

    testsupport::DibSurface surface(600, 300);
    surface.Fill(0xFFFFFFFF);
    const COLORREF colours[3] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 0)};
    const int frames[3] = {0, 10, 20};
    // Indexed by shape, then by frame.
    zRect at[2][3];
    for (int i = 0; i < 3; i++)
    {
        at[0][i] = ActorRectAt(*one.GetActor(), frames[i]);
        at[1][i] = ActorRectAt(*two.GetActor(), frames[i]);
        for (const zRect& b : {at[0][i], at[1][i]})
            animtest::DrawOutline(surface.dc(), b, colours[i]);
    }
    surface.SavePng(testsupport::OutputDir() + "/actor_frames.png");
    EXPECT_EQ(at[0][0], zRect(20, 20, 80, 60));
    // At frame 10 the slide is at 10/21 of its way and the drop at 10/11; at frame 20 the slide
    // at 20/21 and the widening at 9/10.
    EXPECT_EQ(at[0][1], zRect(115, 20, 175, 60));
    // 200 * 20 / 21 is 190.48, so the left edge goes from 20 to 210.48 and rounds to 210. The full
    // 200 is not reached at the key's own frame.
    EXPECT_EQ(at[0][2], zRect(210, 20, 270, 60));
    EXPECT_EQ(at[1][0], zRect(300, 40, 360, 80));
    // 120 * 10 / 11 is 109.09, which takes the top from 40 to 149.
    EXPECT_EQ(at[1][1], zRect(300, 149, 360, 189));
    // The widening starts at 11 and has run 9 of its 10 frames, so the scale is 1.9 and the width
    // 60 becomes 114. The drop is complete, hence the top at 160.
    EXPECT_EQ(at[1][2], zRect(300, 160, 414, 200));
    // The outlines lie where the rectangles say.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(20, 40), 0xFF0000FF));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(115, 40), 0xFF00A000));
    // Right edges are exclusive: a rectangle ending at 270 has its last outline column at 269, and
    // likewise 413 for the one ending at 414.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(269, 40), 0xFFFF0000));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(413, 180), 0xFFFF0000));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(500, 250), 0xFFFFFFFF));
}
