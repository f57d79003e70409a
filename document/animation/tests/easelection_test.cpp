// The timeline's frame selection on an actor's films: which films and keys a selection holds,
// the state bits the editor enables its commands from, how far selected frames may move, and
// what a show answers for a frame before it starts.
#include <gtest/gtest.h>
#include <climits>
#include <vector>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tests/anim_fixture.h"


TEST(TimelineSelection, StateBitsAndSelectedKeysFollowTheSelection)
{
    esRole role;
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    int lo = 1, hi = 0;
    WORD st = 0x4;
    EXPECT_EQ(actor.exGetFrameSelState(lo, hi, st), 0) << "no selection";
    EXPECT_EQ(st, 0x4);

    // Rows: the selection and the state bits it gives (the range-equal bit 4 kept).
    struct Row
    {
        int first, last;
        WORD st;
        int shows;
    } rows[] = {
        {5, 25, 0x1 | 0x4 | 0x50 | 0x200 | 0x100, 2}, // both films, reaching B's start, both keys
        {0, 4, 0x1 | 0x4 | 0x10, 0},                   // film A only, no key
        {12, 14, 0x1 | 0x4, 0},                        // between the films
        {24, 29, 0x1 | 0x4 | 0x10 | 0x100, 1},         // B's action key
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.first);
        actor.exSetFrameSel(r.first, r.last);
        lo = 1, hi = 0, st = 0x4;
        EXPECT_EQ(actor.exGetFrameSelState(lo, hi, st), 1);
        EXPECT_EQ(st, r.st);
        EXPECT_EQ(lo, r.first) << "an empty range takes the selection";
        EXPECT_EQ(hi, r.last);
        std::vector<eaShow*> shows;
        actor.EnumSelectedShow(actor.GetFrameSel(), [&](eaShow* s) { shows.push_back(s); });
        EXPECT_EQ((int)shows.size(), r.shows);
    }

    // A second actor with another range clears the range-equal bit; the same range keeps it.
    actor.exSetFrameSel(5, 25);
    lo = 5, hi = 25, st = 0x4;
    actor.exGetFrameSelState(lo, hi, st);
    EXPECT_TRUE(st & 0x4);
    lo = 5, hi = 24, st = 0x4;
    actor.exGetFrameSelState(lo, hi, st);
    EXPECT_FALSE(st & 0x4);
    EXPECT_EQ(hi, 24) << "a range already given stays";

    std::vector<eaShow*> shows;
    actor.EnumSelectedShow(actor.GetFrameSel(), [&](eaShow* s) { shows.push_back(s); });
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_TRUE(shows[0]->isKindOf(eaEffect::ID()));
    EXPECT_TRUE(shows[1]->isKindOf(eaAction::ID()));
}

TEST(TimelineSelection, SelectedFramesMoveOnlyWithinTheirNeighbours)
{
    esRole role;
    animtest::AddTwoFilms(role);
    eaActor actor(nullptr, &role);
    CRRANGE range{0x3FFFFFFF, -1, 0x3FFFFFFF, -1};
    int a = 0, b = 1000;
    EXPECT_EQ(actor.exGetMoveRange(&range, a, b), 0) << "no selection";
    EXPECT_EQ(range.nMin, 0x3FFFFFFF);

    // Rows: the selection, and the frames its move is held within.
    struct Row
    {
        const char* name;
        int first, last;
        int lo, hi;
    } rows[] = {
        {"the gap between the films", 12, 14, 10, 20},
        {"film A's key", 5, 5, 0, 10},
        {"the whole of film A", 0, 9, 0, 20},
        {"film B's key", 25, 25, 20, 30},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        actor.exSetFrameSel(r.first, r.last);
        range = CRRANGE{0x3FFFFFFF, -1, 0x3FFFFFFF, -1};
        a = 0, b = 1000;
        EXPECT_EQ(actor.exGetMoveRange(&range, a, b), 1);
        EXPECT_EQ(range.nMin, r.first);
        EXPECT_EQ(range.nMax, r.last + 1);
        EXPECT_EQ(a, r.lo);
        EXPECT_EQ(b, r.hi);
    }
}

TEST(TimelineSelection, AShowsMoveRangeByWhereItsKeyLies)
{
    esRole role;
    anFilm* film = new anFilm(10, 10);
    animtest::AddShow<anAction>(*film, 4, 4); // absolute start 10, key 14, end 18
    role.AddFilm(film);
    eaActor actor(nullptr, &role);
    const eaShow* show = actor.GetFirstFilm()->GetFirstShow();
    ASSERT_NE(show, nullptr);
    // Rows: the selection [first, last) and the narrowed [lo, hi] from [0, 1000].
    struct Row
    {
        int first, last;
        int lo, hi;
    } rows[] = {
        {20, 25, 18, 1000}, // after the show: held by its end
        {0, 5, 0, 10},      // before the show: held by its start
        {12, 13, 10, 14},   // inside the tween: between the start and the key
        {15, 16, 0, 18},    // after the key: up to the end
        {0, 30, 0, 1000},   // around it
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.first);
        int lo = 0, hi = 1000;
        show->GetMoveRange(10, r.first, r.last, lo, hi);
        EXPECT_EQ(lo, r.lo);
        EXPECT_EQ(hi, r.hi);
    }
}

TEST(TimelineSelection, BeforeItsStartAShowAsksTheShowOrFilmBefore)
{
    // With film A before it, B's first show answers through A's last show (A's action hides
    // the object from its key on); alone, it answers its own visibility before the tween.
    struct Row
    {
        const char* name;
        int withA;
        int shows;
    } rows[] = {{"after a hiding film", 1, 0}, {"alone", 0, 1}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        esRole role;
        if (r.withA)
        {
            anFilm* a = new anFilm(0, 10);
            animtest::AddShow<anAction>(*a, 5, 5)->m_dwAction |= 0x80000;
            role.AddFilm(a);
        }
        anFilm* b = new anFilm(20, 10);
        animtest::AddShow<anAction>(*b, 2, 2);
        animtest::AddShow<anAction>(*b, 8, 2);
        role.AddFilm(b);
        eaActor actor(nullptr, &role);
        eaShow* first = actor.GetLastFilm()->GetFirstShow();
        EXPECT_EQ(first->MackFrame(nullptr, nullptr, -1.0f), r.shows);
        EXPECT_EQ(first->MackFrame(nullptr, nullptr, 1.0f), 1) << "inside its tween";
        EXPECT_EQ(first->GetNext()->MackFrame(nullptr, nullptr, 3.0f), 1) << "the show before answers";
    }
}
