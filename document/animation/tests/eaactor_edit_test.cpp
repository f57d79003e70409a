// Actor timeline edits: names with counters, the show mode and style words with their records,
// the matrix clipboard commands, new shows over the selection and how far films may move back.
#include <gtest/gtest.h>
#include <string>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esmatrixcalc.h"
#include "document/animation/esrole.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/core/esundo.h"

namespace actoredittest
{
using animtest::Doc;
using animtest::Modify;

std::u16string RoleName(const esRole& role)
{
    return role.GetName() ? std::u16string(role.GetName()) : std::u16string();
}

int OpenRecords()
{
    return esObject::GetUndo()->GetCurRec()->GetCount();
}

int FilmCount(const esRole& role)
{
    int n = 0;
    for (anFilm* f = role.GetFirstFilm(); f; f = f->GetNextFilm())
        n++;
    return n;
}
} // namespace actoredittest

using namespace actoredittest;

TEST(ActorEdit, RenamingWithAndWithoutACounter)
{
    const struct
    {
        int counter;
        const char16_t* name;
        int after;
    } rows[] = {{1, u"Box1", 2}, {2, u"Box2", 3}, {0, u"Box", 0}, {12, u"Box12", 13}};
    for (const auto& r : rows)
    {
        esRole role;
        eaActor actor(nullptr, &role);
        int counter = r.counter;
        actor.exRename(u"Box", counter);
        EXPECT_EQ(RoleName(role), r.name) << r.counter;
        EXPECT_EQ(counter, r.after) << r.counter;
    }
}

TEST(ActorEdit, TheShowModeComesFromTheModeWithOneRecord)
{
    const struct
    {
        WORD start, mode, result;
        int records;
    } rows[] = {
        {0x0113, 0x0200, 0x0213, 1},
        {0x0213, 0x0200, 0x0213, 0}, // unchanged: nothing recorded
        {0x0313, 0x0000, 0x0013, 1},
        {0x8001, 0x0100, 0x8101, 1},
    };
    for (const auto& r : rows)
    {
        Doc doc;
        esRole role;
        role.m_wStyle = r.start;
        eaActor actor(nullptr, &role);
        int records = -1;
        Modify(doc, [&] {
            actor.exSetOriginalState(r.mode, esObject::GetUndo());
            records = OpenRecords();
        });
        EXPECT_EQ(role.GetStyle(), r.result) << std::hex << r.start;
        EXPECT_EQ(records, r.records) << std::hex << r.start;
        if (!r.records) continue;
        ASSERT_EQ(doc.OnUnset(1), 1);
        EXPECT_EQ(role.GetStyle(), r.start) << "undone " << std::hex << r.start;
    }
}

TEST(ActorEdit, ModifyStyleTogglesTheBits)
{
    esRole role;
    role.m_wStyle = 0x0005;
    eaActor actor(nullptr, &role);
    actor.exModifyStyle(0x0006, nullptr);
    EXPECT_EQ(role.GetStyle(), 0x0001) << "one of the bits was set: both clear";
    actor.exModifyStyle(0x0006, nullptr);
    EXPECT_EQ(role.GetStyle(), 0x0007);
    actor.exModifyStyle(0, nullptr);
    EXPECT_EQ(role.GetStyle(), 0x0007);
}

TEST(ActorEdit, CopyNeedsAOneFrameSelectionAndPasteAMatrix)
{
    esRole role;
    animtest::AddMovingFilm(role);
    eaActor actor(nullptr, &role);
    eaActor::m_mcr.Clear();
    actor.exExecuteCommand(2);
    EXPECT_EQ(eaActor::m_mcr.IsHasMatrix(), 0) << "no selection";
    actor.exSetFrameSel(3, 4);
    actor.exExecuteCommand(2);
    EXPECT_EQ(eaActor::m_mcr.IsHasMatrix(), 0) << "two frames copy nothing";
    EXPECT_EQ(actor.exPastMatrix(), 0) << "nor paste";
    actor.exSetFrameSel(4, 4);
    actor.exExecuteCommand(2);
    EXPECT_EQ(eaActor::m_mcr.IsHasMatrix(), 1);

    // Pasting where no action is inserts one and leaves its matrix alone.
    esRole empty;
    eaActor other(nullptr, &empty);
    other.exSetFrameSel(30, 30);
    EXPECT_EQ(other.exPastMatrix(), 1);
    ASSERT_EQ(FilmCount(empty), 1);
    anShow* show = empty.GetFirstFilm()->GetFirstShow();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->isKindOf(anAction::ID()));
    EXPECT_TRUE(static_cast<anAction*>(show)->GetMatrixObj().IsIdentity());
    eaActor::m_mcr.Clear();
}

TEST(ActorEdit, NewShowsJoinAFilmOrStartABatchedOneForText)
{
    const struct
    {
        WORD roleType;
        DWORD batchMode;
    } rows[] = {{0x8004, 1}, {0x0003, 0}, {0x8001, 0}};
    for (const auto& r : rows)
    {
        esRole* role = esRole::Create(r.roleType);
        eaActor actor(nullptr, role);
        actor.exSetFrameSel(5, 9);
        anShow* show = actor.InsertShow(7, 1);
        ASSERT_NE(show, nullptr) << std::hex << r.roleType;
        ASSERT_EQ(FilmCount(*role), 1);
        anFilm* film = role->GetFirstFilm();
        EXPECT_EQ(film->pos(), 5);
        EXPECT_EQ(film->length(), 5);
        EXPECT_EQ((film->m_dwRepeat >> 19) & 3, r.batchMode) << std::hex << r.roleType;
        EXPECT_EQ(show->GetKeyFrame(), 7) << "the key moves to the asked frame";
        const FRAMESELINFO* sel = actor.GetFrameSel();
        ASSERT_NE(sel, nullptr);
        EXPECT_EQ(sel->nFirst, 7);
        EXPECT_EQ(sel->nLast, 7);
        delete role;
    }

    esRole role;
    role.m_wStyle = esRole::kInvisible;
    anFilm* film = new anFilm(0, 20);
    role.AddFilm(film);
    eaActor actor(nullptr, &role);
    actor.exSetFrameSel(4, 6);
    ASSERT_NE(actor.InsertShow(0, 2), nullptr);
    EXPECT_EQ(FilmCount(role), 1) << "the show joins the film under the selection";
    EXPECT_NE(film->GetFirstShow(), nullptr);
    EXPECT_EQ(role.GetStyle() & esRole::kInvisible, 0) << "the edited object becomes visible";
    eaActor none(nullptr, &role);
    EXPECT_EQ(none.InsertShow(0, 2), nullptr) << "no selection";
}

TEST(ActorEdit, HowFarFilmsMayMoveBack)
{
    esRole role;
    anFilm* a = new anFilm(0, 10);
    animtest::AddShow<anEffect>(*a, 5, 5);
    role.AddFilm(a);
    role.AddFilm(new anFilm(20, 10)); // no shows
    eaActor actor(nullptr, &role);
    const struct
    {
        int n, whole, result;
    } rows[] = {
        {-25, 0, -10}, // a film without shows answers from its start: the end before it, 10, less 20
        {-25, 1, -10},
        {-15, 0, -5},  // between the films: the end before, less the distance
        {-40, 0, -10}, // after the last film: its end less 40
        {-3, 0, -3},   // before the first film's end, which is the first: minus the distance
    };
    for (const auto& r : rows)
        EXPECT_EQ(actor.exOffsetAfterFilms(r.n, 0, 0, r.whole), r.result) << r.n << " " << r.whole;

    esRole empty;
    eaActor none(nullptr, &empty);
    EXPECT_EQ(none.exOffsetAfterFilms(-7, 0, 0, 0), -7) << "no films";
}

TEST(ActorEdit, TheMergeAndDeleteCommandsEditTheRole)
{
    esRole role;
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    actor.exSetFrameSel(5, 25);
    actor.exExecuteCommand(8);
    EXPECT_EQ(FilmCount(role), 1);

    esRole two;
    animtest::AddTwoFilms(two);
    eaActor deleting(nullptr, &two);
    deleting.exSetFrameSel(12, 15);
    deleting.exExecuteCommand(7);
    ASSERT_EQ(FilmCount(two), 2);
    EXPECT_EQ(two.GetLastFilm()->pos(), 16) << "the later film closes the gap";
}

TEST(ActorEdit, FilmsAfterAPointShiftForward)
{
    const struct
    {
        int n, whole;
        int firstPos, firstLen, showLen, secondPos;
    } rows[] = {
        {7, 0, 0, 13, 8, 23},  // inside the first film: its show after the key grows by 3
        {7, 1, 3, 10, 5, 23},  // as a whole: both films move
        {15, 0, 0, 10, 5, 23}, // between the films: the second moves
    };
    for (const auto& r : rows)
    {
        esRole role;
        animtest::AddTwoFilms(role);
        eaActor actor(nullptr, &role);
        actor.exSetFrameSel(7, 8);
        EXPECT_EQ(actor.exOffsetAfterFilms(r.n, 2, 5, r.whole), r.n);
        eaFilm* a = actor.GetFirstFilm();
        EXPECT_EQ(a->pos(), r.firstPos) << r.n << " " << r.whole;
        EXPECT_EQ(a->length(), r.firstLen) << r.n << " " << r.whole;
        EXPECT_EQ(a->GetFirstShow()->length(), r.showLen) << r.n << " " << r.whole;
        EXPECT_EQ(actor.GetLastFilm()->pos(), r.secondPos) << r.n << " " << r.whole;
        EXPECT_EQ(actor.GetFrameSel()->nFirst, 10) << "the selection moves along";
        EXPECT_EQ(actor.exOffsetAfterFilms(r.n, 4, 4, r.whole), r.n);
        EXPECT_EQ(actor.GetLastFilm()->pos(), r.secondPos) << "from = to moves nothing";
    }
}

// Commands 4 and 5 hide and show again the actions whose key is selected, each change recorded
// once and undone; an effect's key and an unselected key change nothing.
TEST(ActorEdit, HideAndShowCommandsToggleTheSelectedActionsHideBit)
{
    Doc doc;
    esRole role;
    animtest::AddTwoFilms(role);
    auto* action = static_cast<anAction*>(role.GetLastFilm()->GetFirstShow());
    ASSERT_TRUE(action->m_dwAction & 0x80000);
    eaActor actor(nullptr, &role);
    actor.exSetFrameSel(0, 24);
    actor.exExecuteCommand(5);
    EXPECT_TRUE(action->m_dwAction & 0x80000) << "the action's key lies outside the selection";
    actor.exSetFrameSel(24, 26);
    int records = -1;
    Modify(doc, [&] {
        actor.exExecuteCommand(5);
        records = OpenRecords();
    });
    EXPECT_FALSE(action->m_dwAction & 0x80000) << "shown again";
    EXPECT_EQ(records, 1);
    Modify(doc, [&] {
        actor.exExecuteCommand(5);
        records = OpenRecords();
    });
    EXPECT_EQ(records, 0) << "already shown: nothing recorded";
    actor.exExecuteCommand(4);
    EXPECT_TRUE(action->m_dwAction & 0x80000) << "hidden";
    actor.exExecuteCommand(5);
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_TRUE(action->m_dwAction & 0x80000) << "undone: hidden again";
}

// Command 1 gives the selected action the identity matrix back.
TEST(ActorEdit, TheResetCommandClearsTheSelectedActionsMatrix)
{
    esRole role;
    animtest::AddTwoFilms(role);
    auto* action = static_cast<anAction*>(role.GetLastFilm()->GetFirstShow());
    const Gdiplus::Matrix turned(0, 1, -1, 0, 10, 20);
    action->ResetMatrix(nullptr, &turned);
    ASSERT_FALSE(action->GetMatrix().IsIdentity());
    eaActor actor(nullptr, &role);
    actor.exSetFrameSel(3, 7);
    actor.exExecuteCommand(1);
    EXPECT_FALSE(action->GetMatrix().IsIdentity()) << "only the effect's key is selected";
    actor.exSetFrameSel(25, 25);
    actor.exExecuteCommand(1);
    EXPECT_TRUE(action->GetMatrix().IsIdentity());
}

// Command 6 removes the selected frames without moving the rest: a film selected whole goes,
// the next one stays where it was.
TEST(ActorEdit, TheRemoveCommandTakesTheSelectedFramesOut)
{
    esRole role;
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    actor.exSetFrameSel(0, 9);
    actor.exExecuteCommand(6);
    ASSERT_EQ(FilmCount(role), 1);
    EXPECT_EQ(role.GetFirstFilm()->pos(), 20) << "the later film keeps its place";
    EXPECT_EQ(actor.GetFirstFilm()->GetNativeFilm(), nullptr) << "the removed film's editing film lets it go";
}

// Selected frames dragged along the row: a film starting inside the selection moves (its shows
// keeping their frames unless the selection takes the film's end along), a selected key moves
// with its end staying, and the selection follows.
TEST(ActorEdit, SelectedFramesMoveAlongTheRow)
{
    // Film B at 20 (10 frames) holds an action keyed at 25, ending at 30.
    const struct
    {
        int first, last, n;
        int filmPos, filmLen, key, showLen;
    } cases[] = {
        {20, 29, 3, 23, 10, 5, 5},  // the whole film moves
        {20, 24, 2, 22, 8, 3, 5},   // its start moves, the key and the end stay
        {25, 25, 2, 20, 10, 7, 3},  // the key moves later, the end stays
        {25, 25, -2, 20, 10, 3, 7}, // ... or earlier
    };
    Doc doc;
    for (const auto& c : cases)
    {
        esRole role;
        animtest::AddTwoFilms(role);
        eaActor actor(nullptr, &role);
        actor.exSetFrameSel(c.first, c.last);
        int moved = 0;
        EXPECT_EQ(Modify(doc, [&] { moved = actor.exOffsetSelectedFrame(c.n); }), 1);
        EXPECT_EQ(moved, 1) << c.first << "-" << c.last << " by " << c.n;
        EXPECT_EQ(role.GetLastFilm()->pos(), c.filmPos) << "the stored film is written back";
        eaFilm* b = actor.GetLastFilm();
        EXPECT_EQ(b->pos(), c.filmPos) << c.first << "-" << c.last << " by " << c.n;
        EXPECT_EQ(b->length(), c.filmLen) << c.first << "-" << c.last << " by " << c.n;
        EXPECT_EQ(b->GetFirstShow()->pos(), c.key) << c.first << "-" << c.last << " by " << c.n;
        EXPECT_EQ(b->GetFirstShow()->length(), c.showLen) << c.first << "-" << c.last << " by " << c.n;
        EXPECT_EQ(actor.GetFirstFilm()->pos(), 0) << "the film before is untouched";
        EXPECT_EQ(actor.GetFrameSel()->nFirst, c.first + c.n);
        EXPECT_EQ(actor.GetFrameSel()->nLast, c.last + c.n);
    }

    esRole role;
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    EXPECT_EQ(actor.exOffsetSelectedFrame(2), 0) << "no selection";
    actor.exSetFrameSel(12, 15);
    EXPECT_EQ(actor.exOffsetSelectedFrame(0), 0);
    EXPECT_EQ(actor.exOffsetSelectedFrame(2), 0) << "between the films nothing moves";
    EXPECT_EQ(actor.GetFrameSel()->nFirst, 14);
}
