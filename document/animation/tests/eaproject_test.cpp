// The play project on scripted pages: delivery and queues, clicks, triggers, delays, loops,
// the play-point history and the play point's bytes.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaproject.h"
#include "document/animation/esrole.h"
#include "document/animation/tkpr.h"
#include "document/scene/elfscene.h"

namespace eaprojecttest
{
// A stored film: start, length, stop word (trigger kind 0-2, fired id 8-15, asynchronous 16,
// close-up 17-19, delay 22-29), parameter (awaited id 16-31) and repeat word (type 6-7).
struct FilmSpec
{
    int pos;
    int len;
    DWORD stop = 0;
    DWORD param = 0;
    DWORD repeat = 0;
};

// Leaves the value unchanged, because the kind sits in the lowest bits. It is there so that film
// tables read by name.
DWORD Kind(DWORD k)
{
    return k;
}
// The identifier takes bits 8-15, so it must stay below 256; a larger one would set the
// asynchronous bit.
DWORD Fires(DWORD id)
{
    return id << 8;
}
// Belongs in the param field, not in the stop word with the other helpers.
DWORD Awaits(DWORD id)
{
    return id << 16;
}
// Eight bits are available, so at most 255 frames. Delay(4) is 0x1000000.
DWORD Delay(DWORD frames)
{
    return frames << 22;
}

// A keeper with one animated object per AddObject, loaded into the scene's project.
struct PlayPage
{
    // Members are destroyed in reverse order: the objects first, then the keeper, then the roles.
    // An object that goes takes its act out of the project's lists, so the keeper that owns the
    // scene must still be there.
    std::vector<std::unique_ptr<esRole>> roles;
    TKpr keeper;
    std::vector<std::unique_ptr<elfActor>> subjects;

    // Builds a role from the film table, makes an object from it and attaches that to the keeper's
    // scene. Call this for each object before Load. The order of the calls gives the act
    // identifiers 0, 1, 2 that the tests and the saved points use.
    void AddObject(std::initializer_list<FilmSpec> films)
    {
        roles.push_back(std::make_unique<esRole>());
        esRole& role = *roles.back();
        for (const FilmSpec& f : films)
        {
            anFilm* film = new anFilm(f.pos, f.len);
            anAction* a = new anAction();
            a->ResetPos(f.len);
            a->ResetLength(1);
            film->Add(a);
            film->m_stop = tag_STOPBIT{f.stop, 0, f.param};
            film->m_dwRepeat = f.repeat;
            role.AddFilm(film);
        }
        // Each object is 50 wide and starts 100 after the previous one, so no two overlap.
        const LONG x = 10 + 100 * (LONG)subjects.size();
        const RECT r{x, 10, x + 50, 60};
        subjects.push_back(std::make_unique<elfActor>(nullptr, &r, &role));
        subjects.back()->InitAgent(&r);
        subjects.back()->OnAttach(nullptr, &keeper, keeper.GetScene());
    }
    // Also puts a project that has played back into its loaded state, which lets
    // StartPlayLimitsTheFrame start several times on one page.
    void Load() { keeper.GetScene()->ReloadFilms(); }
    eaProject* project() { return keeper.GetScene()->GetProject(); }
    eaAct* act(size_t i) { return subjects[i]->GetAct(); }
    eaFilm* film(size_t i) { return act(i)->GetFilm(); }
    // The statuses seen in these tests are 1 waiting, 3 playing, 4 ended and 5 passed without
    // playing. The value 99 lies outside the three bits and means that the act has no current
    // film, so a comparison fails instead of reading through null.
    DWORD status(size_t i) { return film(i) ? film(i)->GetPlayState() & 7 : 99; }
    // The status of the object's first film (the current one may have moved on).
    DWORD first(size_t i) { return act(i)->GetActor()->GetFirstFilm()->GetPlayState() & 7; }
    int released(size_t i) { return film(i) && (film(i)->GetPlayState() & eaFilm::kReleased) ? 1 : 0; }
    // The low four bits of the play flags: 1 while films play, 4 while a film waits in a queue, 5
    // at the end of the page and 0 while a command is being carried out.
    DWORD Result() { return project()->GetPlayFlags() & 0xF; }
    // One frame step; the step's result.
    DWORD Flash()
    {
        project()->OnFlash(0);
        return Result();
    }
    // Steps until the result is one of the wanted ones (at most limit steps): the steps taken.
    int FlashUntil(DWORD wanted, int limit = 200)
    {
        for (int n = 1; n <= limit; n++)
            if (Flash() == wanted) return n;
        return -1;
    }
    std::vector<BYTE> Point()
    {
        zMemory mem;
        zArchive ar(&mem, 0);
        project()->OnSavePoint(ar);
        ar.Close();
        return std::vector<BYTE>(mem.GetData(), mem.GetData() + mem.GetLength());
    }
    // Raises an int if the bytes do not hold up. With flags 0 the project is left paused; tests
    // that play on afterwards pass 4.
    void Restore(const std::vector<BYTE>& bytes, WORD flags)
    {
        zMemory mem;
        mem.CopyFrom(bytes.data(), (unsigned)bytes.size());
        zArchive ar(&mem, 1);
        project()->OnRestorePoint(flags, ar);
        ar.Close();
    }
};

// Writes the low byte first, so that expected points can be built in the order in which the
// archive stores them.
void PutWord(std::vector<BYTE>& v, WORD w)
{
    v.push_back((BYTE)w);
    v.push_back((BYTE)(w >> 8));
}
void PutDWord(std::vector<BYTE>& v, DWORD d)
{
    PutWord(v, (WORD)d);
    PutWord(v, (WORD)(d >> 16));
}
} // namespace eaprojecttest

using namespace eaprojecttest;

// The second film covers frames 5 to 34, and the count is one more than its end, 36. StartPlay
// sets the frame before the one asked for, since the first step moves on to it: 12 gives 11. The
// result is held between -1 and 34.
TEST(PlayProject, StartPlayLimitsTheFrame)
{
    PlayPage p;
    p.AddObject({{0, 10}, {20, 10}});
    p.AddObject({{5, 30}});
    p.Load();
    EXPECT_EQ(p.project()->GetState(), kProLoaded);
    EXPECT_EQ(p.project()->GetFrameCount(), 36);
    EXPECT_EQ(p.act(0)->GetID(), 0);
    EXPECT_EQ(p.act(1)->GetID(), 1);
    EXPECT_EQ(p.act(0)->GetFrame(), -1);

    EXPECT_EQ(p.project()->StartPlay(-5), -1);
    EXPECT_EQ(p.project()->GetActiveFrame(), -1);
    EXPECT_EQ(p.project()->GetState(), kProPlaying);

    p.Load();
    EXPECT_EQ(p.project()->StartPlay(36 + 10), 34) << "the last frame";
    EXPECT_EQ(p.project()->GetActiveFrame(), 34);
    // Films that start before the frame are passed.
    EXPECT_EQ(p.act(0)->GetFilm(), nullptr);
    EXPECT_EQ(p.act(1)->GetFilm(), nullptr);

    p.Load();
    EXPECT_EQ(p.project()->StartPlay(12), 11);
    EXPECT_EQ(p.film(0)->pos(), 20) << "the first film is passed";
    // A film that was jumped over gets status 5, different from the 4 of a film that played to its
    // end.
    EXPECT_EQ(p.act(0)->GetActor()->GetFirstFilm()->GetPlayState() & 7, 5u);
    EXPECT_EQ(p.act(1)->GetFilm(), nullptr);
}

TEST(PlayProject, FilmsOfKindZeroPlayThroughToTheEnd)
{
    for (int nextMode : {0, 2})
    {
        SCOPED_TRACE(nextMode);
        PlayPage p;
        // The next mode is stored in the high byte of the slide's word.
        p.keeper.GetSlideInfo()->wNext = (WORD)(nextMode << 8);
        p.AddObject({{0, 10}});
        p.AddObject({{5, 10}});
        p.Load();
        p.project()->StartPlay(0);
        std::vector<DWORD> results;
        for (int i = 0; i < 40; i++)
            results.push_back(p.Flash());
        // Playing until the second film has its last frame, then the end.
        const size_t end = std::find(results.begin(), results.end(), 5u) - results.begin();
        ASSERT_LT(end, results.size());
        EXPECT_EQ(end, 15u) << "the second film ends at frame 15";
        for (size_t i = 0; i < end; i++)
            EXPECT_EQ(results[i], 1u) << i;
        for (size_t i = end; i < results.size(); i++)
            EXPECT_EQ(results[i], 5u) << i;
        EXPECT_EQ(p.act(0)->GetActor()->GetFirstFilm()->GetPlayState() & 7, 4u);
        EXPECT_EQ(p.act(1)->GetActor()->GetFirstFilm()->GetPlayState() & 7, 4u);
        // Acts without a film follow the frame to the end of the page.
        EXPECT_EQ(p.act(1)->GetFrame(), 16);
        EXPECT_EQ(p.project()->GetActiveFrame(), 16);
        const eaStep* last = p.project()->GetHistory().GetCurrent();
        ASSERT_TRUE(last);
        EXPECT_EQ((last->GetFlags() & eaStep::kEnd) ? 2 : 0, nextMode) << "an end point with next mode 2";
        EXPECT_EQ(p.project()->GetCurStepInfo(0), nextMode == 2 ? 2u : 0u);
        // Result 1 tells the caller that nothing is left to click for on this page.
        EXPECT_EQ(p.project()->OnNextStep(0), 1u) << "at the end";
        // Repeated end steps keep one end point.
        const int count = p.project()->GetHistory().GetCount();
        p.Flash();
        EXPECT_EQ(p.project()->GetHistory().GetCount(), count);
    }
}

// Steps alone never release a click film: the project keeps answering 4 and the film stays at
// status 1. The click marks it as released, and the following step starts it.
TEST(PlayProject, AClickFilmWaitsForTheNextStep)
{
    PlayPage p;
    p.AddObject({{0, 10, Kind(2)}});
    p.Load();
    p.project()->StartPlay(0);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(p.Flash(), 4u) << "waiting in a queue";
    EXPECT_EQ(p.status(0), 1u);
    EXPECT_TRUE(p.film(0)->GetPlayState() & eaFilm::kArmed);
    EXPECT_EQ(p.project()->OnNextStep(0), 3u);
    EXPECT_TRUE(p.released(0));
    EXPECT_EQ(p.project()->GetStepCounter(), 2);
    EXPECT_EQ(p.Flash(), 1u);
    EXPECT_EQ(p.status(0), 3u);
    // The step before has already shown the first of the ten frames. Nine more frames follow, and
    // the tenth step finds the film over.
    EXPECT_EQ(p.FlashUntil(5), 10);
}

TEST(PlayProject, TwoClickFilmsNeedTwoClicks)
{
    PlayPage p;
    p.AddObject({{0, 4, Kind(2)}});
    p.AddObject({{0, 4, Kind(2)}});
    p.Load();
    p.project()->StartPlay(0);
    // This step moves the frame from -1 to 0, which is why the first click below finishes the step
    // and answers 4 without releasing anything. A test that steps twice first gets its release
    // from a single click.
    EXPECT_EQ(p.Flash(), 4u);
    // A click in the step that moved the frame completes that step first.
    EXPECT_EQ(p.project()->OnNextStep(0), 4u);
    EXPECT_FALSE(p.released(0));
    EXPECT_EQ(p.project()->OnNextStep(0), 3u);
    EXPECT_TRUE(p.released(0));
    EXPECT_FALSE(p.released(1)) << "one click releases only the first";
    EXPECT_EQ(p.FlashUntil(4), 5) << "the first plays, the second still waits";
    EXPECT_EQ(p.first(0), 4u);
    EXPECT_EQ(p.status(1), 1u);
    EXPECT_FALSE(p.released(1));
    EXPECT_EQ(p.project()->OnNextStep(0), 3u);
    EXPECT_TRUE(p.released(1));
    EXPECT_EQ(p.FlashUntil(5), 5);
    EXPECT_EQ(p.first(1), 4u);
}

// Films that end announce an identifier, and a film of kind 3 waits for the one in its parameter.
// Awaiting 7, it must ignore the 9 fired at step 3 and go at step 6. Awaiting 0, it takes the
// first that comes, at step 3.
TEST(PlayProject, TriggerFilmsWaitForTheirIdentifier)
{
    struct Row
    {
        DWORD awaited;
        int releasedAt;
    };
    // The film firing 9 ends at the third step, the one firing 7 at the sixth.
    for (const Row& r : {Row{7, 6}, Row{0, 3}})
    {
        SCOPED_TRACE(r.awaited);
        PlayPage p;
        p.AddObject({{0, 5, Fires(7)}});
        p.AddObject({{0, 2, Fires(9)}});
        p.AddObject({{0, 5, Kind(3), Awaits(r.awaited)}});
        p.Load();
        p.project()->StartPlay(0);
        int releasedAt = -1;
        for (int n = 1; n <= 12 && releasedAt < 0; n++)
        {
            p.Flash();
            if (p.released(2)) releasedAt = n;
            if (releasedAt < 0)
            {
                EXPECT_EQ(p.status(2), 1u);
            }
        }
        EXPECT_EQ(releasedAt, r.releasedAt);
        // Tells the two cases apart: with 7 the first film has ended, with 0 it is still playing
        // when the third is released.
        EXPECT_EQ(p.first(0), r.awaited ? 4u : 3u);
        p.Flash();
        EXPECT_EQ(p.status(2), 3u) << "released films start at the next step";
    }
}

TEST(PlayProject, ADelayCountsFramesBeforeTheFilmPlays)
{
    PlayPage p;
    p.AddObject({{0, 3, Delay(4)}});
    p.Load();
    p.project()->StartPlay(0);
    p.Flash();
    // The film counts as playing while its delay runs, so the status alone does not show whether
    // frames have begun. The act's frame stays at -1 until then.
    EXPECT_EQ(p.status(0), 3u);
    // The start step counted the first frame of the delay.
    for (int i = 0; i < 2; i++)
    {
        p.Flash();
        EXPECT_EQ(p.act(0)->GetFrame(), -1) << "still counting down";
    }
    p.Flash();
    EXPECT_EQ(p.act(0)->GetFrame(), 0);
    // The first of the three frames is already shown, so two more frames and the closing step
    // remain.
    EXPECT_EQ(p.FlashUntil(5), 3);
}

TEST(PlayProject, ALoopEndedByAClickSavesAPoint)
{
    PlayPage p;
    // 3 in bits 6-7 of the repeat word makes the film loop until a click.
    p.AddObject({{0, 4, 0, 0, 3u << 6}});
    p.Load();
    p.project()->StartPlay(0);
    for (int i = 0; i < 30; i++)
    {
        // Thirty steps are more than seven rounds of four frames. The loop must neither end by
        // itself nor leave frames 0..3.
        EXPECT_EQ(p.Flash(), 1u);
        EXPECT_TRUE(p.project()->GetPlayFlags() & eaProject::kClickLoop);
        EXPECT_GE(p.act(0)->GetFrame(), 0);
        EXPECT_LT(p.act(0)->GetFrame(), 4);
    }
    const int before = p.project()->GetStepCounter();
    // No film waits in a queue here. The click ends the loop instead, yet it counts as a step and
    // saves a play point as a released film would.
    EXPECT_EQ(p.project()->OnNextStep(0), 3u);
    EXPECT_EQ(p.project()->GetStepCounter(), before + 1);
    const eaStep* point = p.project()->GetHistory().GetCurrent();
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->GetFlags() & eaStep::kClick);
    EXPECT_TRUE(point->GetFlags() & eaStep::kFilmsStarted);
    // The loop stops at once on the next step and does not finish its current round.
    EXPECT_EQ(p.FlashUntil(5, 5), 1) << "the loop has been left";
    EXPECT_EQ(p.first(0), 4u);
}

TEST(PlayProject, BackAndForthThroughPlayPoints)
{
    PlayPage p;
    p.AddObject({{0, 5, Kind(2)}});
    p.AddObject({{0, 5}});
    p.AddObject({{10, 5, Kind(2)}});
    p.Load();
    p.project()->StartPlay(0);
    EXPECT_EQ(p.Flash(), 4u);
    // A second step on the same frame, so that the click releases the film instead of merely
    // completing the step.
    EXPECT_EQ(p.Flash(), 4u);
    ASSERT_EQ(p.project()->OnNextStep(0), 3u);
    // Points are compared by address below, so going back and forth must reuse the saved steps and
    // not make new ones.
    const eaStep* p1 = p.project()->GetHistory().GetCurrent();
    p.Flash();
    EXPECT_EQ(p.status(0), 3u);
    EXPECT_EQ(p.status(1), 3u) << "the second film starts after the first";
    EXPECT_EQ(p.project()->GetSubmitFilmCount(), 2);
    // Both end at frame 5; the third waits for its click from frame 10.
    for (int i = 0; i < 20 && p.status(2) != 1; i++)
        EXPECT_EQ(p.Flash(), i < 4 ? 1u : 4u) << i;
    ASSERT_EQ(p.status(2), 1u);
    EXPECT_EQ(p.Flash(), 4u);
    EXPECT_EQ(p.project()->GetActiveFrame(), 10);
    ASSERT_EQ(p.project()->OnNextStep(0), 3u);
    const eaStep* p2 = p.project()->GetHistory().GetCurrent();
    ASSERT_NE(p1, p2);
    EXPECT_TRUE(p2->GetFlags() & eaStep::kFilmsStarted);
    EXPECT_EQ(p.project()->GetCurStepNumber(), 1);
    EXPECT_EQ(p.project()->GetCurStepInfo(1), 1u);

    // Back one step: the point saved before the two films started.
    ASSERT_EQ(p.project()->OnRollback(1), 1);
    EXPECT_EQ(p.project()->GetHistory().GetCurrent(), p1);
    EXPECT_EQ(p.project()->GetState(), kProPlaying);
    EXPECT_EQ(p.status(0), 1u);
    EXPECT_EQ(p.status(1), 1u);
    EXPECT_FALSE(p.released(0));
    // The second film is of kind 0, yet it stands in the queue too, because it starts after the
    // click film before it.
    EXPECT_EQ(p.project()->GetClickQueue().GetCount(), 2u);
    EXPECT_EQ(p.project()->GetClickQueue().GetAt(0), p.act(0));
    EXPECT_TRUE(p.project()->GetPlaying().IsEmpty());
    EXPECT_EQ(p.project()->GetActiveFrame(), 0);
    EXPECT_EQ(p.project()->GetCurStepInfo(0), 1u) << "a step follows";

    // Forward again: the next point, without replaying the frames.
    EXPECT_EQ(p.project()->OnNextStep(0), 2u);
    EXPECT_EQ(p.project()->GetHistory().GetCurrent(), p2);
    EXPECT_EQ(p.project()->GetActiveFrame(), 10);
    EXPECT_EQ(p.act(0)->GetActor()->GetFirstFilm()->GetPlayState() & 7, 4u);
    EXPECT_EQ(p.act(1)->GetActor()->GetFirstFilm()->GetPlayState() & 7, 4u);
    EXPECT_EQ(p.status(2), 1u);
    EXPECT_FALSE(p.released(2)) << "the point was saved before the click released it";
    EXPECT_EQ(p.project()->OnNextStep(0), 3u);
    // One step to start, four for the remaining frames and one to find the end.
    EXPECT_EQ(p.FlashUntil(5), 6);
}

// A saved point names acts by identifier. When one of them no longer exists, its entry has to be
// read past, so that the entries behind it still reach the right acts in the right order.
TEST(PlayProject, APointWhoseActorIsGoneLeavesThatActOut)
{
    PlayPage p;
    p.AddObject({{0, 5, Kind(2)}});
    p.AddObject({{0, 5, Kind(2)}, {8, 3}});
    p.AddObject({{0, 5, Kind(2)}});
    p.Load();
    p.project()->StartPlay(0);
    p.Flash();
    const std::vector<BYTE> point = p.Point();
    // The first act goes; the others are still found behind its entry.
    eaAct* second = p.act(1);
    eaAct* third = p.act(2);
    p.subjects[0].reset();
    EXPECT_EQ(p.project()->GetClickQueue().GetCount(), 2u) << "a going act leaves the lists";
    p.Restore(point, 4);
    EXPECT_EQ(p.project()->GetActs().GetCount(), 2u);
    EXPECT_EQ(p.project()->GetActs().GetAt(0), second);
    EXPECT_EQ(p.project()->GetClickQueue().GetCount(), 2u);
    EXPECT_EQ(p.project()->GetClickQueue().GetAt(0), second);
    EXPECT_EQ(p.project()->GetClickQueue().GetAt(1), third);
    EXPECT_EQ(p.project()->FindActByID(0), nullptr);
}

// Fixes the stored layout byte by byte, then damages it. The header is 8 bytes, each act takes 18
// and the tail 14, so this point has 58 bytes. Changing the layout would make points already saved
// unreadable.
TEST(PlayProject, PlayPointBytesOfATwoActPage)
{
    PlayPage p;
    p.AddObject({{0, 10, Kind(2)}});
    p.AddObject({{0, 10, Kind(2)}});
    p.Load();
    p.project()->StartPlay(0);
    p.Flash();
    std::vector<BYTE> expected;
    for (WORD count : {2, 0, 0, 2})
        PutWord(expected, count);
    // Per act: identifier, frame, position, film, box index, the film's state word.
    const DWORD kind2 = (2u << 3) | (2u << 26) | 1;
    for (WORD id : {0, 1})
    {
        PutWord(expected, id);
        PutDWord(expected, 0xFFFFFFFF);
        PutDWord(expected, 0);
        PutWord(expected, 0);
        // The box index is the act's place in its queue. It equals the identifier here because
        // both acts wait in the order in which they were added.
        PutWord(expected, id);
        PutDWord(expected, kind2 | (id == 0 ? (DWORD)eaFilm::kArmed : 0u));
    }
    PutDWord(expected, 0);
    PutDWord(expected, 0xFFFFFFFF);
    PutDWord(expected, 0x00200A24);
    PutWord(expected, 0xFFFF);
    const std::vector<BYTE> point = p.Point();
    EXPECT_EQ(point, expected);

    // Round trip: restoring and saving again gives the same bytes.
    p.project()->OnNextStep(0);
    p.Flash();
    // Makes sure that the project has really moved on, or the restore below would have nothing to
    // undo.
    ASSERT_NE(p.Point(), point);
    p.Restore(point, 0);
    EXPECT_EQ(p.project()->GetState(), kProPaused) << "restored without flags";
    EXPECT_EQ(p.Point(), point);

    // Every cut of it raises and changes nothing.
    p.project()->OnNextStep(0);
    p.Flash();
    const std::vector<BYTE> now = p.Point();
    for (size_t n = 0; n < point.size(); n++)
    {
        SCOPED_TRACE(n);
        std::vector<BYTE> cut(point.begin(), point.begin() + (long)n);
        EXPECT_THROW(p.Restore(cut, 4), int);
        // Comparing the whole point after each failed cut shows that the bytes are checked
        // completely before the first change is made to the page.
        EXPECT_EQ(p.Point(), now);
        EXPECT_EQ(p.project()->GetState(), kProPlaying);
    }
    // A film the actor does not have, a repeated act and an unknown identifier raise too.
    struct Patch
    {
        size_t at;
        WORD value;
    };
    // The offsets follow from the layout: the first act begins at 8 and its film number is at 18;
    // the second act begins at 26. Writing 0 there repeats act 0.
    for (const Patch& patch : {Patch{18, 5}, Patch{26, 0}, Patch{8, 9}})
    {
        std::vector<BYTE> bad = point;
        bad[patch.at] = (BYTE)patch.value;
        bad[patch.at + 1] = (BYTE)(patch.value >> 8);
        EXPECT_THROW(p.Restore(bad, 4), int) << patch.at;
        EXPECT_EQ(p.Point(), now);
    }
    // A box index beyond its list leaves the act out of the queue, not out of the page.
    std::vector<BYTE> far = point;
    // Offset 20 is the first act's box index, and the list has two entries, so 7 is out of range.
    far[20] = 7;
    p.Restore(far, 4);
    EXPECT_EQ(p.project()->GetClickQueue().GetCount(), 1u);
    EXPECT_EQ(p.project()->GetClickQueue().GetAt(0), p.act(1));
    EXPECT_EQ(p.project()->GetActs().GetCount(), 2u);
}

TEST(PlayProject, HitClicksReleaseArmedQueuedFilms)
{
    PlayPage p;
    p.AddObject({{0, 5, Kind(2)}});
    p.AddObject({{0, 5, Kind(2)}});
    p.Load();
    p.project()->StartPlay(0);
    p.Flash();
    p.Flash();
    // Just the head of the queue is armed, so a click on the second object has no effect while the
    // first still waits.
    EXPECT_EQ(p.project()->OnTriggerForHitclick(p.act(1)), 0) << "not armed";
    EXPECT_EQ(p.project()->OnTriggerForHitclick(p.act(0)), 1);
    EXPECT_TRUE(p.released(0));
    EXPECT_EQ(p.project()->OnTriggerForHitclick(p.act(0)), 0) << "the step already released a film";
}

TEST(PlaySlice, NextStepGoesToTheTopicFirst)
{
    PlayPage p;
    p.AddObject({{0, 5, Kind(2)}});
    p.Load();
    eaActScene* scene = p.keeper.GetScene();
    // Starting at frame 0 reports -1, the frame before the first step.
    EXPECT_EQ(scene->DoStartPlay(0), -1);
    EXPECT_TRUE(scene->IsPlaying());
    scene->PromoteFrame(0);
    EXPECT_EQ(scene->GetActiveFrame(), 0) << "the slice follows the project's frame";
    scene->PromoteFrame(0);
    EXPECT_EQ(scene->OnNextStep(0), 3u);
    EXPECT_EQ(scene->GetStepNumber(), p.project()->GetCurStepNumber());
    EXPECT_EQ(scene->GetActive(), scene);
    // The scene is already the active slice, so nothing changes.
    EXPECT_EQ(scene->OnSliceChanged(scene), 0);
}

// Restores 3000 randomly damaged points. Each must either raise and leave the page as it was, or
// be accepted and leave a page that can still play.
TEST(PlayProject, DamagedPlayPointsRaiseOrRestoreNeverHalfway)
{
    PlayPage p;
    p.AddObject({{0, 6, Kind(2)}, {8, 4}});
    p.AddObject({{0, 6}});
    p.AddObject({{3, 6, Kind(3), Awaits(7)}});
    p.Load();
    p.project()->StartPlay(0);
    p.Flash();
    p.Flash();
    const std::vector<BYTE> point = p.Point();
    // A fixed seed and a generator of its own give the same damage on each run, so the round
    // number in a failure message is enough to repeat it.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    int raised = 0;
    for (int i = 0; i < 3000; i++)
    {
        // Each round starts from the good point. The check after it shows that whatever the
        // previous damaged point left behind is fully replaced.
        p.Restore(point, 4);
        ASSERT_EQ(p.Point(), point);
        std::vector<BYTE> bad = point;
        // Overwrites one to three bytes. One round in four also changes the length to between 0
        // and seven bytes more than before, filling with zeros.
        for (unsigned n = 1 + next() % 3; n; n--)
            bad[next() % bad.size()] = (BYTE)next();
        if (next() % 4 == 0) bad.resize(next() % (bad.size() + 8), 0);
        try
        {
            p.Restore(bad, 4);
            // Whatever was taken can be played on.
            for (int k = 0; k < 3; k++)
                p.Flash();
        }
        catch (int)
        {
            raised++;
            EXPECT_EQ(p.Point(), point) << i;
        }
    }
    // Guards the test itself: if the damage were hardly ever refused, the check in the handler
    // would prove little.
    EXPECT_GT(raised, 100);
}

TEST(PlaySlice, AnEndedFilmWaitsForItsPageJumpToBeCarriedOut)
{
    PlayPage p;
    // Trigger kind 4 with a jump target: released by a click on its object.
    p.AddObject({{0, 3, Kind(4) | (1u << 4)}});
    p.AddObject({{0, 8}});
    p.Load();
    eaActScene* scene = p.keeper.GetScene();
    scene->DoStartPlay(0);
    scene->PromoteFrame(0);
    ASSERT_TRUE(p.film(0)->GetPlayState() & eaFilm::kJump);
    ASSERT_TRUE(p.film(0)->GetPlayState() & eaFilm::kArmed);
    p.Flash();
    ASSERT_EQ(scene->OnTriggerForHitclick(p.act(0)), 1);
    EXPECT_EQ(scene->GetCommandFilm(), nullptr) << "no command yet";
    // It plays its three frames, ends, and its act becomes the one whose command waits.
    int steps = 0;
    // Steps until the ended film's act becomes the active one, with a limit so that a failure
    // cannot hang the test.
    while (!p.project()->GetActiveAct() && steps < 20)
    {
        scene->PromoteFrame(0);
        steps++;
    }
    ASSERT_EQ(p.project()->GetActiveAct(), p.act(0));
    EXPECT_EQ(p.project()->OnNextStep(0), 0u) << "clicks wait for the command";
    EXPECT_EQ(p.project()->OnTriggerForHitclick(p.act(1)), 0);
    // The command starts (counter 2), is taken (counter 4), then the film lets go.
    const int a = scene->PromoteFrame(0);
    EXPECT_TRUE(a & 0x20000) << "a jump waits";
    // Bits 16-23 of the play state hold the command's counter. It goes from 2 to 4 as the scene
    // takes the jump.
    EXPECT_EQ((p.film(0)->GetPlayState() >> 16) & 0xFF, 2u);
    scene->PromoteFrame(0);
    EXPECT_EQ(p.Result(), 0u) << "a command is being carried out";
    eaFilm* command = scene->GetCommandFilm();
    ASSERT_EQ(command, p.film(0));
    EXPECT_FALSE(command->GetPlayState() & eaFilm::kJump);
    EXPECT_EQ((command->GetPlayState() >> 16) & 0xFF, 4u);
    // A command is handed out once. A second request gets null, so the page jump cannot be carried
    // out twice.
    EXPECT_EQ(scene->GetCommandFilm(), nullptr);
    scene->PromoteFrame(0);
    EXPECT_EQ(p.project()->GetActiveAct(), nullptr);
    EXPECT_TRUE(command->GetPlayState() & eaFilm::kReleased);
    // With the command gone, play goes on until the second object's film of eight frames has ended
    // as well.
    for (int i = 0; i < 20 && p.Result() != 5; i++)
        scene->PromoteFrame(0);
    EXPECT_EQ(p.Result(), 5u);
    EXPECT_EQ(p.first(0), 4u);
    EXPECT_EQ(p.first(1), 4u);
}
