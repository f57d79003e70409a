// The play operations of an act: frames through loops and bounces, forced ends, frame limits,
// starting, leaving loops, replaying and the act's own play point.
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/scene/elfscene.h"

namespace eaactplaytest
{
// One object whose role has films of the given (start, length, stop word, repeat word).
struct ActPage
{
    struct FilmTiming
    {
        int pos;
        int len;
        DWORD stop;
        DWORD repeat;
    };
    esRole role;
    std::unique_ptr<elfActor> subject;
    explicit ActPage(std::initializer_list<FilmTiming> films)
    {
        for (const FilmTiming& f : films)
        {
            anFilm* film = new anFilm(f.pos, f.len);
            anAction* a = new anAction();
            a->ResetPos(f.len);
            a->ResetLength(1);
            film->Add(a);
            film->m_stop.dwStop = f.stop;
            film->m_dwRepeat = f.repeat;
            role.AddFilm(film);
        }
        const RECT r{0, 0, 40, 40};
        subject = std::make_unique<elfActor>(nullptr, &r, &role);
        subject->InitAgent(&r);
        act()->SetFilm(subject->GetActor()->InitFilms());
    }
    eaAct* act() { return subject->GetAct(); }
    eaFilm* film(int i)
    {
        eaFilm* f = subject->GetActor()->GetFirstFilm();
        while (f && i-- > 0)
            f = f->GetNextFilm();
        return f;
    }
};
} // namespace eaactplaytest

using namespace eaactplaytest;

TEST(ActPlay, ALoopThatBouncesNeverEnds)
{
    // Repeat type 2 with automatic reversal.
    ActPage page({{0, 4, 0, (2u << 6) | (1u << 17)}});
    eaAct* act = page.act();
    ASSERT_TRUE(page.film(0)->GetPlayState() & eaAct::kBounce);
    ASSERT_EQ(act->OnTriggerFilm(0), 1);
    EXPECT_EQ(act->GetFrame(), -1);
    std::vector<int> frames;
    for (int i = 0; i < 14; i++)
    {
        EXPECT_EQ(act->OnPlayFilm(0), 0u);
        frames.push_back(act->GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3, 3, 2}));
    // Leaving the loop goes to the end.
    act->ExitLoop();
    EXPECT_EQ(act->GetFrame(), 4);
    EXPECT_EQ(page.film(0)->GetPlayState() & 0xF000, 0u);
    EXPECT_EQ(act->OnPlayFilm(0), 1u);
}

TEST(ActPlay, FramesEndAndForcedSteps)
{
    ActPage page({{0, 10, 0, 0}, {20, 5, 0, 0}});
    eaAct* act = page.act();
    act->OnTriggerFilm(1);
    EXPECT_TRUE(page.film(0)->GetPlayState() & eaAct::kSequence);
    EXPECT_TRUE(page.film(0)->GetPlayState() & eaFilm::kReleased);
    for (int i = 0; i < 3; i++)
        act->OnPlayFilm(0);
    EXPECT_EQ(act->GetFrame(), 2);
    EXPECT_EQ(act->OnPlayFilm(1), 1u) << "a forced step jumps to the end";
    EXPECT_EQ(act->GetFrame(), 10);

    // Frames are limited to the film's end, the previous film's end and 0.
    act->SetExecuteFrame(page.film(0), 50, 51);
    EXPECT_EQ(act->GetFrame(), 10);
    act->SetExecuteFrame(page.film(0), -7, 0);
    EXPECT_EQ(act->GetFrame(), 0);
    act->SetExecuteFrame(page.film(1), 12, 13);
    EXPECT_EQ(act->GetFrame(), 12);
    act->SetExecuteFrame(page.film(1), 3, 4);
    EXPECT_EQ(act->GetFrame(), 10);

    // Forward never goes back, nor to the current film's start.
    EXPECT_EQ(act->TakeNextFilm(), page.film(1));
    act->ForwardTo(30);
    EXPECT_EQ(act->GetFrame(), 19);
    act->ForwardTo(15);
    EXPECT_EQ(act->GetFrame(), 19);
    EXPECT_EQ(act->TakeNextFilm(), nullptr);
    EXPECT_EQ(act->OnPlayFilm(0), 3u) << "no film";
    EXPECT_EQ(act->GetFrame(), -1);
    EXPECT_EQ(act->OnTriggerFilm(0), 0);
}

TEST(ActPlay, APlayedFilmMarkedForReplayIsTakenAgain)
{
    ActPage page({{0, 5, 0, 0}, {5, 5, 0x8, 0}, {10, 5, 0, 0}});
    eaAct* act = page.act();
    EXPECT_EQ(act->CheckFilmReuse(), nullptr) << "nothing played yet";
    for (int i = 0; i < 3; i++)
        page.film(i)->SetPlayState((page.film(i)->GetPlayState() & ~7u) | 4);
    EXPECT_EQ(act->CheckFilmReuse(), page.film(1));
    EXPECT_EQ(act->GetFilm(), page.film(1));
    EXPECT_EQ(page.film(0)->GetPlayState() & 7, 4u);
    EXPECT_EQ(page.film(1)->GetPlayState() & 7, 0u) << "reset from the replayed film on";
    EXPECT_EQ(page.film(2)->GetPlayState() & 7, 0u);
    EXPECT_EQ(act->GetFrame(), 5);
}

TEST(ActPlay, ThePlayPointOfAnAct)
{
    ActPage page({{0, 5, 0, 0}, {5, 5, 0, 0}, {10, 5, 0, 0}});
    eaAct* act = page.act();
    act->TakeNextFilm();
    act->SetExecuteFrame(page.film(1), 7, 7.5f);
    act->SetBoxIdx(3);
    page.film(0)->SetPlayState(5);
    page.film(1)->SetPlayState(0x80 | 3);
    zMemory mem;
    {
        zArchive ar(&mem, 0);
        act->SavePoint(ar);
        ar.Close();
    }
    ASSERT_EQ(mem.GetLength(), 4 + 4 + 2 + 2 + 3 * 4);
    // Changed afterwards, then restored.
    page.film(1)->SetPlayState(4);
    page.film(2)->SetPlayState(4);
    act->SetExecuteFrame(page.film(2), 12, 13);
    act->SetBoxIdx(0);
    {
        zArchive ar(&mem, 1);
        EXPECT_EQ(act->RestorePoint(ar), page.film(1));
    }
    EXPECT_EQ(act->GetFilm(), page.film(1));
    EXPECT_EQ(act->GetFrame(), 7);
    EXPECT_FLOAT_EQ(act->GetPosition(), 7.5f);
    EXPECT_EQ(act->GetBoxIdx(), 3);
    EXPECT_EQ(page.film(0)->GetPlayState(), 5u);
    EXPECT_EQ(page.film(1)->GetPlayState(), 0x83u);
    EXPECT_EQ(page.film(2)->GetPlayState() & 7, 0u) << "later films are reset";

    // A point without a film: the films back to the first passed one count as played.
    page.film(0)->SetPlayState(5);
    page.film(1)->SetPlayState(3);
    page.film(2)->SetPlayState(1);
    act->SetFilm(nullptr);
    zMemory none;
    {
        zArchive ar(&none, 0);
        act->SavePoint(ar);
        ar.Close();
    }
    EXPECT_EQ(none.GetLength(), 10);
    {
        zArchive ar(&none, 1);
        EXPECT_EQ(act->RestorePoint(ar), nullptr);
    }
    EXPECT_EQ(page.film(0)->GetPlayState(), 5u);
    EXPECT_EQ(page.film(1)->GetPlayState() & 7, 4u);
    EXPECT_EQ(page.film(2)->GetPlayState() & 7, 4u);

    // A film the actor does not have, or too few bytes, raise and change nothing.
    mem.GetData()[8] = 9;
    {
        zArchive ar(&mem, 1);
        EXPECT_THROW(act->RestorePoint(ar), int);
    }
    mem.GetData()[8] = 1;
    mem.SetSize(20);
    {
        zArchive ar(&mem, 1);
        EXPECT_THROW(act->RestorePoint(ar), int);
    }
    EXPECT_EQ(act->GetFilm(), nullptr);
    EXPECT_EQ(page.film(2)->GetPlayState() & 7, 4u);
}

// Points at the ends of the range (a damaged record) give a defined relative matrix: the
// difference keeps its low 32 bits, and its negation is taken without overflow.
TEST(ActPlay, RelativeMatricesAtTheEndsOfTheRange)
{
    Gdiplus::Matrix m;
    anAction::RelativeMatrix(m, POINT{INT32_MIN, INT32_MIN}, POINT{0, 0});
    Gdiplus::REAL e[6];
    m.GetElements(e);
    EXPECT_FLOAT_EQ(e[0], 1.0f);
    EXPECT_FLOAT_EQ(e[3], 1.0f);
    EXPECT_FLOAT_EQ(e[4], 0.0f) << "the two translations cancel";
    Gdiplus::Matrix w;
    anAction::RelativeMatrix(w, POINT{INT32_MAX, 0}, POINT{INT32_MIN, 0});
    w.GetElements(e);
    EXPECT_FLOAT_EQ(e[4], 0.0f);
}
