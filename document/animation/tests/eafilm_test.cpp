// Editing films and shows: picking the show for a time under repeats and reversal, opacity,
// visibility, the play-state word, and writing a changed layout back with undo.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/core/esobject.h"
#include "document/animation/tests/anim_fixture.h"

namespace eafilmtest
{
using animtest::Doc;
using animtest::Modify;

// The position is relative to the film, not to the timeline. The returned pointer stays usable
// after Add, so tests can set the show's effect or action word later.
template <class T> T* FilmAddShow(anFilm& film, int pos, int length)
{
    T* s = new T();
    s->ResetPos(pos);
    s->ResetLength(length);
    film.Add(s);
    return s;
}

// A film at 0 of length 10 whose shows end at 4, 6, 8 and 10.
struct FilmFourShows
{
    // Each end is pos + length: 1 + 3, 5 + 1, 7 + 1 and 9 + 1. A show also answers for the frames
    // between the previous show's end and its own key, so time 5 belongs to the one ending at 6.
    FilmFourShows()
    {
        native = new anFilm(0, 10);
        FilmAddShow<anEffect>(*native, 1, 3);
        FilmAddShow<anEffect>(*native, 5, 1);
        FilmAddShow<anAction>(*native, 7, 1);
        FilmAddShow<anAction>(*native, 9, 1);
        role.AddFilm(native);
    }
    // The editing show whose end is e.
    eaShow* EndingAt(const eaFilm& film, int e) const
    {
        // The ends are all different, so an end identifies one show. An end that no show has gives
        // null.
        for (eaShow* s = film.GetFirstShow(); s; s = s->GetNext())
            if (s->endPos() == e) return s;
        return nullptr;
    }
    esRole role;
    anFilm* native;
};
} // namespace eafilmtest

using namespace eafilmtest;

// isOf matches the object's own class, while isKindOf also accepts a base. className gives the
// base's name here: eaFrames for the film and eaShow for the effect.
TEST(EditingIdentity, ClassesNameThemselvesAndTheirBases)
{
    FilmFourShows f;
    eaFilm film(f.native);
    // A film built directly on a native one needs LoadItems before its shows are asked for; the
    // tests that go through eaActor do not call it.
    film.LoadItems();
    EXPECT_TRUE(film.isOf(u"eaFilm"));
    EXPECT_TRUE(film.isKindOf(u"eaFrames"));
    EXPECT_FALSE(film.isOf(u"eaFrames"));
    EXPECT_EQ(std::u16string(film.className()), u"eaFrames");
    eaShow* effect = film.GetFirstShow();
    eaShow* action = film.GetLastShow();
    EXPECT_TRUE(effect->isOf(u"eaEffect"));
    EXPECT_TRUE(effect->isKindOf(u"eaShow"));
    EXPECT_EQ(std::u16string(effect->className()), u"eaShow");
    EXPECT_TRUE(action->isOf(u"eaAction"));
    EXPECT_TRUE(action->isKindOf(u"eaFrames"));
    EXPECT_EQ(effect->GetFilm(), &film);
    EXPECT_EQ(effect->GetNativeShow(), f.native->GetFirstShow());
    EXPECT_EQ(action->GetPrevious()->endPos(), 8);
    // This film was made without an actor, so it has no place in a list and its index is -1.
    EXPECT_EQ(film.GetIndex(), -1);
}

TEST(EditingFilm, TheShowForATimeHonoursRepeatsAndReversal)
{
    FilmFourShows f;
    struct Row
    {
        DWORD repeat;
        float time;
        int showEnd;
    };
    // The repeat type sits at bit 6 and the count at bit 8. A count of 2 means two repeats after
    // the first pass, so the film runs for 3 x 10 = 30 frames. Bit 17 mirrors every second pass.
    const DWORD counted = (1u << 6) | (2u << 8);
    const DWORD reversing = counted | (1u << 17);
    const Row rows[] = {
        {counted, 25.0f, 6},   // the show at time 5
        {counted, 31.0f, 10},  // beyond (count + 1) x length: the last show
        {counted, 13.0f, 4},   // 3 into the second length
        {reversing, 13.0f, 8}, // mirrored: the show at 7
        {reversing, 25.0f, 6}, // an even number of lengths passed: not mirrored
        {counted, 0.0f, 4},    // at the film's pos: the first show
        {counted, -3.0f, 4},   // before it
        {0, 15.0f, 10},        // no repeats: past the length the last show
        {0, 5.0f, 6},
        {0, 7.0f, 8},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "repeat " << std::hex << r.repeat << std::dec << " time " << r.time);
        f.native->m_dwRepeat = r.repeat;
        // The editing film is built anew for each row, after the repeat word is set, so no row
        // depends on the one before.
        eaFilm film(f.native);
        film.LoadItems();
        EXPECT_EQ(film.GetShowEx(r.time), f.EndingAt(film, r.showEnd));
    }
}

TEST(EditingFilm, TheExecutedShowWritesTheClampedTimeBack)
{
    FilmFourShows f;
    f.native->m_dwRepeat = (1u << 6) | (2u << 8);
    // With the film at 20, times are absolute while show ends stay relative to the film, so
    // EndingAt still takes 6.
    f.native->ResetPos(20);
    eaFilm film(f.native);
    film.LoadItems();
    float t = 45.0f;
    // The time is passed by reference and changed. 45 - 20 is 25, two lengths of 10 are taken off,
    // and the remaining 5 is written back as 20 + 5.
    EXPECT_EQ(film.GetExcuteShow(t), f.EndingAt(film, 6));
    EXPECT_FLOAT_EQ(t, 25.0f) << "pos plus the reduced time";
    t = 70.0f;
    // 70 - 20 is 50, beyond the 30 frames of all passes, so the time becomes the film's end.
    EXPECT_EQ(film.GetExcuteShow(t), film.GetLastShow());
    EXPECT_FLOAT_EQ(t, 30.0f) << "clamped to the film's length";
    t = 3.0f;
    // A time before the film is raised to its pos.
    EXPECT_EQ(film.GetExcuteShow(t), film.GetFirstShow());
    EXPECT_FLOAT_EQ(t, 20.0f);
}

TEST(EditingFilm, AFilmOfLengthZeroAnswersTheLastShowWithoutDividing)
{
    esRole role;
    anFilm* native = new anFilm(0, 0);
    FilmAddShow<anEffect>(*native, 0, 0);
    FilmAddShow<anAction>(*native, 0, 0);
    // Repeats are on so that the time would have to be reduced by the film's length, which is 0
    // here.
    native->m_dwRepeat = (1u << 6) | (2u << 8);
    role.AddFilm(native);
    eaFilm film(native);
    film.LoadItems();
    float t = 4.0f;
    EXPECT_EQ(film.GetExcuteShow(t), film.GetLastShow());
    EXPECT_FLOAT_EQ(t, 0.0f);
    // An entrance whose first and last frames coincide is in place (ratio 0) at once.
    EXPECT_FLOAT_EQ(film.GetFirstShow()->GetRatio(3.0f, 0), 0.0f);
}

TEST(EditingShow, OpacityRisesOverTheTweenUnlessTheEffectNeverFades)
{
    esRole role;
    anFilm* native = new anFilm(0, 20);
    anEffect* fade = FilmAddShow<anEffect>(*native, 10, 2);
    FilmAddShow<anAction>(*native, 16, 4);
    role.AddFilm(native);
    struct Row
    {
        DWORD mode;
        float time;
        DWORD expected;
    };
    // The cast cuts off the fraction: 1 - cos(45 degrees) is about 0.2929, times 255 gives 74.7,
    // hence 74. The last check of the test pins this number, so the formula used for the expected
    // values is itself tested.
    const DWORD half = (DWORD)((1.0f - std::cos(0.5f * 1.5707964f)) * 255.0f);
    // The effect's ratio runs over the 11 frames 0-10: an entrance from 1 (away) to 0, an exit
    // from 0 to 1.
    auto at = [](float r) { return (DWORD)((1.0f - std::cos(r * 1.5707964f)) * 255.0f); };
    // Mode 0 is an entrance, 2 an exit, and 1 keeps 255 throughout. At time 5 the entrance has the
    // ratio 1 - 5/11 = 6/11, which gives 88, and the exit has 5/11. Times outside the frames take
    // the ratio of the nearer end, so -4 answers like 0.
    const Row rows[] = {
        {0, 0.0f, 255}, {0, 5.0f, at(6.0f / 11)}, {0, 10.0f, at(1.0f / 11)}, {0, 11.0f, 0}, {0, -4.0f, 255},
        {1, 0.0f, 255}, {1, 5.0f, 255}, {2, 5.0f, at(5.0f / 11)}, {2, 11.0f, 255},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " time " << r.time);
        fade->m_dwEffect = r.mode;
        eaFilm film(native);
        film.LoadItems();
        EXPECT_EQ(film.GetFirstShow()->GetFrameTransparent(r.time), r.expected);
        EXPECT_EQ(film.GetLastShow()->GetFrameTransparent(r.time), 255u) << "actions stay opaque";
    }
    EXPECT_EQ(half, 74u);
}

// The editing show keeps an effect word of its own beside the native one. UnifyEffce(0) writes the
// edited word to the native show, and UnifyEffce(1) reads the native word back over the edit.
TEST(EditingShow, UnifyingCopiesTheEffectWordEitherWay)
{
    esRole role;
    anFilm* native = new anFilm(0, 5);
    anEffect* e = FilmAddShow<anEffect>(*native, 2, 3);
    e->m_dwEffect = 0x1234;
    role.AddFilm(native);
    eaFilm film(native);
    film.LoadItems();
    // The cast holds because the film's one show was added as an anEffect.
    auto* edit = static_cast<eaEffect*>(film.GetFirstShow());
    EXPECT_EQ(edit->GetEffectInfo(), 0x1234u);
    *edit->GetEffect() = 0x20001;
    EXPECT_FALSE(edit->IsBatchble()) << "bit 17 keeps the effect out of batches";
    edit->UnifyEffce(0);
    EXPECT_EQ(e->m_dwEffect, 0x20001u);
    e->m_dwEffect = 7;
    edit->UnifyEffce(1);
    EXPECT_EQ(edit->GetEffectInfo(), 7u);
}

TEST(EditingShow, BatchSpaceComesFromTheNearestLaterBatchableShow)
{
    esRole role;
    anFilm* native = new anFilm(0, 20);
    FilmAddShow<anEffect>(*native, 2, 3);                  // end 5, batch space 2
    anAction* hide = FilmAddShow<anAction>(*native, 8, 4); // end 12, hides: batch space 4
    hide->m_dwAction |= 0x80000;
    FilmAddShow<anAction>(*native, 12, 1); // one frame: passes the later value on
    FilmAddShow<anAction>(*native, 15, 5); // end 20: batch space 4
    // Bit 19 of the repeat word turns on a batch mode; the second half of the test clears it.
    native->m_dwRepeat = 1u << 19;
    role.AddFilm(native);
    eaFilm film(native);
    film.LoadItems();
    tag_ACTIONINFO start;
    // Initialize fills in the batch spaces, so it has to run before they are read.
    film.Initialize(&start);
    int spaces[4], i = 0;
    for (eaShow* s = film.GetFirstShow(); s; s = s->GetNext()) spaces[i++] = s->GetBatchSpace();
    EXPECT_EQ(spaces[3], 4);
    // The one-frame action has no space of its own and takes the 4 of the show after it.
    EXPECT_EQ(spaces[2], 4);
    EXPECT_EQ(spaces[1], 4);
    EXPECT_EQ(spaces[0], 2);
    // Without a batch mode nothing is stored.
    native->m_dwRepeat = 0;
    // A second editing film is built, so zeros here cannot be mixed up with spaces stored in the
    // first.
    eaFilm plain(native);
    plain.LoadItems();
    plain.Initialize(&start);
    for (eaShow* s = plain.GetFirstShow(); s; s = s->GetNext()) EXPECT_EQ(s->GetBatchSpace(), 0);
}

TEST(EditingFilm, ThePlayStateWordFollowsTheStopAndRepeatWords)
{
    struct Row
    {
        const char* name;
        DWORD stop;
        DWORD param;
        DWORD repeat;
        DWORD expected;
    };
    // The stop kind appears twice in the result, at bits 3 and 26. The repeat type moves from bit
    // 6 to 13, and reversal from bit 17 to 15 only when a type is set. The repeat count is not
    // carried over: type 1, count 3 and reversal give just bits 13 and 15. Asynchronous stops and
    // sub-frame repeats both set bit 6.
    const Row rows[] = {
        {"nothing", 0, 0, 0, 0},
        {"click trigger", 1, 0, 0, (1u << 3) | (1u << 26)},
        {"waits for an id", 3, 0x00050000, 0, (3u << 3) | (3u << 26) | (1u << 25)},
        {"kind 3 without a parameter", 3, 0, 0, (3u << 3) | (3u << 26)},
        {"jump", 4 | (2u << 4), 0, 0, (4u << 3) | (4u << 26) | (1u << 9)},
        {"kind 4 without a target", 4, 0, 0, (4u << 3) | (4u << 26)},
        {"asynchronous", 1u << 16, 0, 0, 1u << 6},
        {"close-up", 2u << 17, 0, 0, 1u << 10},
        {"fires an id", 9u << 8, 0, 0, 1u << 11},
        {"delay", 7u << 22, 0, 0, 7u << 16},
        {"counted repeat with reversal", 0, 0, (1u << 6) | (3u << 8) | (1u << 17), (1u << 13) | (1u << 15)},
        {"endless repeat", 0, 0, 2u << 6, 2u << 13},
        {"reversal without a repeat type", 0, 0, 1u << 17, 0},
        {"sub-frames repeat", 0, 0, (1u << 6) | (1u << 16), (1u << 13) | (1u << 6)},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        esRole role;
        anFilm* native = new anFilm(0, 5);
        native->m_stop.dwStop = r.stop;
        native->m_stop.dwParam = r.param;
        native->m_dwRepeat = r.repeat;
        role.AddFilm(native);
        eaFilm film(native);
        // Starting from all ones shows that ResetState clears stale bits as well as setting new
        // ones; the first row must come out as 0.
        film.SetPlayState(0xFFFFFFFF);
        film.ResetState();
        EXPECT_EQ(film.GetPlayState(), r.expected);
    }
}

TEST(EditingFilm, LengthsUnderRepeatsStopAtTheNextFilm)
{
    esRole role;
    anFilm* a = new anFilm(0, 10);
    FilmAddShow<anEffect>(*a, 5, 5);
    a->m_dwRepeat = (1u << 6) | (2u << 8);
    anFilm* b = new anFilm(25, 5);
    FilmAddShow<anEffect>(*b, 2, 3);
    role.AddFilm(a);
    role.AddFilm(b);
    eaActor actor(nullptr, &role);
    eaFilm* fa = actor.GetFirstFilm();
    // The count of 2 asks for 3 x 10 = 30 frames, but b starts at 25.
    EXPECT_EQ(fa->GetLenghtEx(-1), 25) << "three lengths, cut at the next film";
    EXPECT_EQ(fa->GetEndPosEx(), 25);
    EXPECT_EQ(fa->GetLenghtEx(7), 7) << "a frame inside gives its distance from pos";
    // Two whole lengths fit before b, yet the answer is 1: the full 3 comes only when all passes
    // fit, as after the move to 30 below.
    EXPECT_EQ(fa->GetRC(), 1) << "the next film starts before all repeats";
    EXPECT_EQ(fa->GetFilmsEndPos(0, 100), 30) << "the next film continues the chain";
    // The chain's end is kept between the two arguments: 30 is cut to 28 here and raised to 40 in
    // the next check.
    EXPECT_EQ(actor.GetLastFilm()->GetFilmsEndPos(0, 28), 28);
    EXPECT_EQ(actor.GetLastFilm()->GetFilmsEndPos(40, 100), 40);
    b->ResetPos(30);
    // A new actor is built after the native film has moved, so that its films start from the new
    // position.
    eaActor moved(nullptr, &role);
    EXPECT_EQ(moved.GetFirstFilm()->GetRC(), 3);
    // Show lookups by absolute frame.
    eaFilm* fb = moved.GetLastFilm();
    // The film covers frames 30 to 34 and its key is at 30 + 2 = 32. With 0 as the second argument
    // any frame of the show will do; with 1 only the key frame matches. The end, 35, is already
    // outside.
    EXPECT_EQ(fb->GetShowAt(31, 0), fb->GetFirstShow());
    EXPECT_EQ(fb->GetShowAt(31, 1), nullptr) << "not the key";
    EXPECT_EQ(fb->GetShowAt(32, 1), fb->GetFirstShow());
    EXPECT_EQ(fb->GetShowAt(35, 0), nullptr);
    EXPECT_EQ(fb->GetShowAt(29, 0), nullptr);
}

TEST(EditingFilm, AChainMovedByOneOffsetIsSavedAsOneOffset)
{
    Doc doc;
    esRole role;
    for (int p : {0, 20, 40})
    {
        anFilm* film = new anFilm(p, 10);
        FilmAddShow<anEffect>(*film, 4, 6);
        role.AddFilm(film);
    }
    // The copy is taken before any edit, as the state that undo must bring back.
    std::unique_ptr<esRole> before(role.Clone());
    eaActor actor(nullptr, &role);
    // SetPos changes the editing films; the native ones follow when SaveLayoutChange is called.
    for (eaFilm* f = actor.GetFirstFilm(); f; f = f->GetNextFilm()) f->SetPos(f->pos() + 5);
    int answer = -1, records = -1;
    ASSERT_EQ(Modify(doc,
                     [&]
                     {
                         answer = actor.GetFirstFilm()->SaveLayoutChange(esObject::GetUndo());
                         // A missing record becomes -1, so the count check fails instead of a null
                         // pointer being followed.
                         records = esObject::GetUndo()->GetCurRec() ? esObject::GetUndo()->GetCurRec()->GetCount()
                                                                    : -1;
                     }),
              1);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(records, 1) << "one offset for the whole chain";
    int expected = 5;
    // The native films must now stand at 5, 25 and 45.
    for (anFilm* f = role.GetFirstFilm(); f; f = f->GetNextFilm(), expected += 20) EXPECT_EQ(f->pos(), expected);
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_TRUE(role.IsEqual(before.get()));
}

TEST(EditingFilm, AChangedShowIsWrittenWithUndoAndRestoringDropsEdits)
{
    Doc doc;
    esRole role;
    anFilm* a = new anFilm(0, 10);
    FilmAddShow<anEffect>(*a, 4, 6);
    anFilm* b = new anFilm(20, 10);
    FilmAddShow<anEffect>(*b, 2, 2);
    FilmAddShow<anAction>(*b, 6, 4);
    role.AddFilm(a);
    role.AddFilm(b);
    std::unique_ptr<esRole> before(role.Clone());
    eaActor actor(nullptr, &role);
    eaFilm* fb = actor.GetLastFilm();
    fb->GetLastShow()->SetLength(6);
    // The last show now ends at 6 + 6 = 12, so the film's length has to grow from 10 to 12 with
    // it.
    fb->SetLength(12);
    EXPECT_FALSE(fb->IsOnlyOffseted(0));
    int answer = -1;
    ASSERT_EQ(Modify(doc, [&] { answer = fb->SaveLayoutChange(esObject::GetUndo()); }), 1);
    // 0 means the films were written one by one, 1 that a single offset served the whole chain.
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(b->length(), 12);
    EXPECT_EQ(b->GetLastShow()->length(), 6);
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_TRUE(role.IsEqual(before.get())) << "undo restores equal films";
    // Moving only the first film of a chain is no chain offset: its pos is written alone.
    eaActor again(nullptr, &role);
    again.GetFirstFilm()->SetPos(3);
    ASSERT_EQ(Modify(doc, [&] { answer = again.GetFirstFilm()->SaveLayoutChange(esObject::GetUndo()); }), 1);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(a->pos(), 3);
    EXPECT_EQ(b->pos(), 20);
    // Unsaved edits go back to the stored layout.
    eaFilm* f = again.GetLastFilm();
    f->SetPos(99);
    f->GetFirstShow()->SetPos(1);
    // RestoreFrames reloads the film and its shows from the native film, which still has pos 20
    // and a first key at 2; nothing is written and no undo is needed.
    f->RestoreFrames();
    EXPECT_EQ(f->pos(), 20);
    EXPECT_EQ(f->GetFirstShow()->pos(), 2);
    EXPECT_TRUE(f->IsOnlyOffseted(0));
}

TEST(EditingFilmBox, CompressKeepsOrderAndResizeClears)
{
    eaFilmBox box;
    EXPECT_TRUE(box.IsEmpty());
    // Neither pointer refers to an object, so the box may store and compare them but must not
    // follow them.
    auto* a = reinterpret_cast<eaAct*>(0x10);
    auto* b = reinterpret_cast<eaAct*>(0x20);
    box.Add(nullptr);
    box.Add(a);
    box.Add(nullptr);
    box.Add(b);
    // Compress drops the null entries, moves the others up and returns the new count: null, a,
    // null, b becomes a, b.
    EXPECT_EQ(box.Compress(), 2u);
    EXPECT_EQ(box[0], a);
    EXPECT_EQ(box[1], b);
    // Resize does not keep old entries even when they would fit: a was at index 0 and is gone
    // afterwards.
    box.Resize(3);
    EXPECT_EQ(box.GetCount(), 3u);
    EXPECT_EQ(box[0], nullptr);
    EXPECT_EQ(box[2], nullptr);
    box.Clear();
    EXPECT_TRUE(box.IsEmpty());
}
