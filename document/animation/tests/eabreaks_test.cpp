// Timeline breaks: which break a pixel grabs, and how far a dragged break may go.
#include <gtest/gtest.h>
#include <vector>
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/core/espagerender.h"

namespace breakstest
{
// Cells 10 pixels wide for the life of a test.
struct TenPixelCells
{
    // The initializer runs before the constructor body, so the old width is kept before the body
    // sets 10.
    int saved = esFramePainter::m_cxBoxWidth;
    TenPixelCells() { esFramePainter::m_cxBoxWidth = 10; }
    // m_cxBoxWidth is static, so without the restore later tests would run with 10-pixel cells.
    ~TenPixelCells() { esFramePainter::m_cxBoxWidth = saved; }
};

// Films at the given (pos, length), each with one effect keyed at 5 (or its last frame) to its end.
void AddFilms(esRole& role, const std::vector<std::pair<int, int>>& films)
{
    for (const auto& f : films)
    {
        anFilm* film = new anFilm(f.first, f.second);
        // A length of 10 gives key 5 and 5 frames, a length of 4 gives key 3 and 1 frame, so the
        // show ends with its film. A length below 1 would give a negative key.
        const int key = f.second > 5 ? 5 : f.second - 1;
        animtest::AddShow<anEffect>(*film, key, f.second - key);
        role.AddFilm(film);
    }
}
} // namespace breakstest

using namespace breakstest;

TEST(TimelineBreaks, APixelGrabsTheBreakWithinTwo)
{
    TenPixelCells cells;
    esRole role;
    AddFilms(role, {{0, 10}, {20, 10}});
    eaActor actor(nullptr, &role);
    eaFilm* second = actor.GetLastFilm();
    // The film itself: its start at 200, its show's end at 300.
    const struct
    {
        // flag is 0 for a start break and 1 for an end break; the -1 of a miss is not compared,
        // since the loop moves on first.
        int x, hit, flag;
    } rows[] = {
        {197, 0, -1}, {198, 1, 0}, {202, 1, 0}, {203, 0, -1}, {298, 1, 1}, {302, 1, 1}, {303, 0, -1}, {250, 0, -1},
    };
    for (const auto& r : rows)
    {
        tag_FRAMEBREAK fb{-1, nullptr};
        EXPECT_EQ(second->HitTestBreaks(r.x, &fb), r.hit) << r.x;
        if (!r.hit) continue;
        EXPECT_EQ(fb.nFlag, r.flag) << r.x;
        EXPECT_EQ(fb.pShow, r.flag ? second->GetLastShow() : second->GetFirstShow()) << r.x;
    }
    // The actor asks the film whose cells reach strictly within 2 pixels of x.
    const struct
    {
        // The second film itself takes 198, but the actor does not, as that pixel lies a full 2
        // outside the film's cells. 98 and 102 are equally far from the break at 100, yet 98 is
        // inside the first film's cells and hits.
        int x, hit, flag, film;
    } actorRows[] = {
        {198, 0, -1, -1}, {199, 1, 0, 1}, {101, 1, 1, 0}, {98, 1, 1, 0},
        {102, 0, -1, -1}, {97, 0, -1, -1}, {1, 1, 0, 0}, {301, 1, 1, 1},
    };
    for (const auto& r : actorRows)
    {
        tag_FRAMEBREAK fb{-1, nullptr};
        EXPECT_EQ(actor.exHitTestBreak(r.x, &fb), r.hit) << r.x;
        if (!r.hit)
        {
            EXPECT_EQ(fb.pShow, nullptr) << r.x;
            continue;
        }
        EXPECT_EQ(fb.nFlag, r.flag) << r.x;
        eaFilm* film = r.film ? actor.GetLastFilm() : actor.GetFirstFilm();
        EXPECT_EQ(fb.pShow, r.flag ? film->GetLastShow() : film->GetFirstShow()) << r.x;
    }
}

TEST(TimelineBreaks, AStartBreakStopsAtThePreviousFilmsEnd)
{
    esRole role;
    AddFilms(role, {{0, 10}, {20, 10}});
    eaActor actor(nullptr, &role);
    eaFilm* second = actor.GetLastFilm();
    tag_FRAMEBREAK fb{0, second->GetFirstShow()};
    EXPECT_EQ(second->MoveBreak(0, &fb, 0), 20) << "by 0: the break's frame";
    EXPECT_EQ(second->pos(), 20);
    // 20 - 15 would be 5, but the first film ends at 10. The 10 frames gained in front go to the
    // length, and the key moves from 5 to 15 relative to the film.
    EXPECT_EQ(second->MoveBreak(-15, &fb, 0), 10);
    EXPECT_EQ(second->pos(), 10);
    EXPECT_EQ(second->length(), 20);
    EXPECT_EQ(second->pos() + second->GetFirstShow()->pos(), 25) << "the key keeps its frame";
    EXPECT_EQ(second->MoveBreak(-3, &fb, 0), 10) << "no room left";
    EXPECT_EQ(second->pos(), 10);

    // Dragged as a whole, the film keeps its length.
    esRole whole;
    AddFilms(whole, {{0, 10}, {20, 10}});
    eaActor wholeActor(nullptr, &whole);
    eaFilm* film = wholeActor.GetLastFilm();
    tag_FRAMEBREAK start{0, film->GetFirstShow()};
    // With 1 as the last argument the start carries the film along: the request is for -10, and 10
    // is granted.
    EXPECT_EQ(film->MoveBreak(-30, &start, 1), 10);
    EXPECT_EQ(film->length(), 10);
    EXPECT_EQ(film->MoveBreak(4, &start, 1), 14);
    EXPECT_EQ(film->pos(), 14);
}

TEST(TimelineBreaks, EndBreaksGrowShrinkAndPush)
{
    esRole role;
    anFilm* film = new anFilm(0, 10);
    animtest::AddShow<anEffect>(*film, 2, 3); // frames 0-4, key 2
    animtest::AddShow<anEffect>(*film, 7, 3); // frames 5-9, key 7
    role.AddFilm(film);
    role.AddFilm(new anFilm(12, 4));
    animtest::AddShow<anEffect>(*role.GetLastFilm(), 0, 4);
    eaActor actor(nullptr, &role);
    eaFilm* f = actor.GetFirstFilm();
    eaShow* first = f->GetFirstShow();
    eaShow* second = first->GetNext();
    tag_FRAMEBREAK fb{1, first};
    EXPECT_EQ(f->MoveBreak(2, &fb, 0), 7);
    EXPECT_EQ(first->endPos(), 7);
    EXPECT_EQ(second->pos(), 7) << "a key after the new end stays";
    // Frame 9 lies past the second show's key at 7, so the key gives way; its end stays at 10,
    // which leaves it one frame.
    EXPECT_EQ(f->MoveBreak(2, &fb, 0), 9);
    EXPECT_EQ(second->pos(), 9) << "pushed to the new end";
    EXPECT_EQ(second->length(), 1);
    EXPECT_EQ(f->MoveBreak(5, &fb, 0), 9) << "the last show keeps its frame";
    EXPECT_EQ(f->length(), 10);

    // The last show's end moves up to the next film.
    tag_FRAMEBREAK last{1, second};
    // 10 + 5 would be 15, but the next film starts at 12.
    EXPECT_EQ(f->MoveBreak(5, &last, 0), 12);
    EXPECT_EQ(f->length(), 12);
    // Shrinking back: every show keeps a frame.
    EXPECT_EQ(f->MoveBreak(-20, &last, 0), 2);
    EXPECT_EQ(f->length(), 2);
    EXPECT_EQ(first->length() >= 1 && second->length() >= 1, true);
}

TEST(TimelineBreaks, TheActorHandsATouchingBreakToTheNeighbour)
{
    esRole role;
    AddFilms(role, {{0, 10}, {10, 10}});
    eaActor actor(nullptr, &role);
    eaFilm* a = actor.GetFirstFilm();
    eaFilm* b = actor.GetLastFilm();
    tag_FRAMEBREAK fb{0, b->GetFirstShow()};
    // The first argument is the target frame here, not an offset as in MoveBreak. The films meet
    // at 10, so b's start has no room to the left; the actor rewrites fb to a's end and pulls that
    // back to 8, leaving a gap before b.
    EXPECT_EQ(actor.exMoveBreak(8, &fb, 0), 8);
    EXPECT_EQ(fb.nFlag, 1) << "the earlier film's end moves";
    EXPECT_EQ(fb.pShow, a->GetLastShow());
    EXPECT_EQ(a->endPos(), 8);
    EXPECT_EQ(b->pos(), 10);
    // Without a show there is no break to move, and the requested frame comes back unchanged.
    tag_FRAMEBREAK none{0, nullptr};
    EXPECT_EQ(actor.exMoveBreak(3, &none, 0), 3);
}
