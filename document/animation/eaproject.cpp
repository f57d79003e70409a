// The play project: queues, the frame step, clicks and triggers, and the play-point history.
#include "document/animation/eaproject.h"
#include <algorithm>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tkpr.h"

namespace
{
// A film's play state is one packed word: status in bits 0-2, the pending trigger kind in bits
// 3-5, the repeat type in bits 13-14 and a counter in bits 16-23. For example 0x00030012 reads as
// status 2, pending 2, counter 3.
const DWORD kStatus = 0x7;
const DWORD kRepeat = 0x6000;

DWORD Status(DWORD st)
{
    return st & kStatus;
}
DWORD Pending(DWORD st)
{
    return (st >> 3) & 7;
}
DWORD Counter(DWORD st)
{
    return (st >> 16) & 0xFF;
}
// The counter is cut to eight bits, so 256 would be stored as 0.
DWORD WithCounter(DWORD st, DWORD c)
{
    return (st & ~0xFF0000u) | ((c & 0xFF) << 16);
}
// The new status is not masked, so it must lie in 0..7 or it spills into the pending bits.
DWORD WithStatus(DWORD st, DWORD s)
{
    return (st & ~kStatus) | s;
}
UINT RepeatType(DWORD st)
{
    return (st >> 13) & 3;
}
// The trigger kind a film was stored with.
DWORD StopKind(const eaFilm* film)
{
    const tag_STOPBIT* stop = film->GetStopbit();
    // Kind 0, also the answer for a film without a stop bit, lets OnEndPlayFilm run the film on
    // directly instead of queueing it.
    return stop ? (stop->dwStop & 7) : 0;
}
int FilmCount(eaAct* act)
{
    int n = 0;
    if (eaActor* actor = act->GetActor())
        for (eaFilm* f = actor->GetFirstFilm(); f; f = f->GetNextFilm())
            n++;
    return n;
}
// The trailer of a point: current and arrived frames, play flags, active act.
const LONG kTrailer = 4 + 4 + 4 + 2;
} // namespace

// ---------------------------------------------------------------- history

void eaStepChain::DeleteAll()
{
    DeleteFrom(m_pFirst);
}

// Removes the step and everything after it. The chain is cut first, then the loose tail is
// deleted. With points A, B, C and C current, deleting from B leaves A as both last and current.
void eaStepChain::DeleteFrom(eaStep* step)
{
    if (!step) return;
    if (step->m_pPrev)
        step->m_pPrev->m_pNext = nullptr;
    else
        m_pFirst = nullptr;
    eaStep* stop = step->m_pPrev;
    for (eaStep* s = step; s;)
    {
        eaStep* next = s->m_pNext;
        // The current pointer must not outlive its step. It falls back to the last one kept, or to
        // null when the first step goes.
        if (s == m_pCurrent) m_pCurrent = stop;
        delete s;
        s = next;
    }
}

int eaStepChain::GetCount() const
{
    int n = 0;
    for (eaStep* s = m_pFirst; s; s = s->m_pNext)
        n++;
    return n;
}

// Adds a point after the current one and fills it from the project. At most one clean-up applies
// first: a lone start with no film started since is replaced, a forward branch that was stepped
// back from is dropped, or an old end point gives way to the new one.
void eaStepChain::SaveStep(WORD flags)
{
    if (m_pCurrent && m_pCurrent == m_pFirst && !(flags & eaStep::kFilmsStarted))
        DeleteAll();
    else if (m_pCurrent && m_pCurrent->m_pNext)
        DeleteFrom(m_pCurrent->m_pNext);
    else if (m_pCurrent && (flags & eaStep::kEnd) && (m_pCurrent->m_wFlags & eaStep::kEnd))
        DeleteFrom(m_pCurrent);
    eaStep* step = new eaStep(flags);
    step->m_pPrev = m_pCurrent;
    if (m_pCurrent)
    {
        m_pCurrent->m_pNext = step;
        step->m_wNumber = (WORD)(m_pCurrent->m_wNumber + 1);
    }
    else
        m_pFirst = step;
    m_pCurrent = step;
    // Mode 0 writes the point; Restore opens the same data with mode 1 to read it.
    zArchive ar(&step->m_data, 0);
    m_pProject->OnSavePoint(ar);
    ar.Flush();
    ar.Close();
}

int eaStepChain::Restore(eaStep* step)
{
    zArchive ar(&step->m_data, 1);
    m_pProject->OnRestorePoint(step->m_wFlags, ar);
    ar.Close();
    // The current step moves after the project has taken the point, so a throw while reading
    // leaves the history where it was.
    m_pCurrent = step;
    return 1;
}

// Going back while films have been submitted since the current point returns to that point itself;
// otherwise it goes to the one before. With point 3 current, back gives 3 if a film has started
// since, else 2. Back is refused while paused, forward is not. Returns 0 when there is no target.
int eaStepChain::Step(int backward)
{
    eaStep* target = nullptr;
    if (backward)
    {
        if (!m_pCurrent || m_pProject->GetState() == kProPaused) return 0;
        target = m_pProject->GetSubmitFilmCount() ? m_pCurrent : m_pCurrent->m_pPrev;
    }
    else
        target = m_pCurrent ? m_pCurrent->m_pNext : nullptr;
    return target ? Restore(target) : 0;
}

// Restores the current point, but only when it is the last in the chain. Away from the first
// point, films must also have been submitted since, or there would be nothing to undo.
int eaStepChain::BackIn()
{
    if (!m_pCurrent || m_pProject->GetState() == kProPaused || m_pCurrent->m_pNext) return 0;
    if (m_pCurrent != m_pFirst && !m_pProject->GetSubmitFilmCount()) return 0;
    return Restore(m_pCurrent);
}

// ---------------------------------------------------------------- project

eaProject::eaProject(eaAct* owner) : m_pOwner(owner), m_history(this) {}

// Acts may outlive the project, so Reset must clear their pointers back to it.
eaProject::~eaProject()
{
    Reset();
}

void eaProject::Reset()
{
    m_acts.SetCount(0);
    m_click.SetCount(0);
    m_async.SetCount(0);
    m_playing.SetCount(0);
    m_history.DeleteAll();
    // Forgotten acts leave null entries here, hence the test. The acts themselves are detached,
    // not deleted.
    for (const Known& k : m_known)
        if (k.act) k.act->SetPlayProject(nullptr);
    m_known.clear();
    m_pActive = nullptr;
    m_dwPlayFlags = m_dwStepFlags = 0;
    m_eState = kProReset;
    m_nCurrent = m_nArrived = m_nCount = 0;
}

void eaProject::AddActor(eaAct* act)
{
    // An ID is the act's index in m_known, and 0xFFFF is kept to mean "no active act" in a play
    // point, so the highest ID is 0xFFFE.
    if (!act || m_known.size() >= 0xFFFF) return;
    if (act->GetPlayProject() && act->GetPlayProject() != this) act->GetPlayProject()->ForgetAct(act);
    act->SetID((WORD)m_known.size());
    act->SetPlayProject(this);
    // The film count is noted now because OnRestorePoint needs it to measure the act's entry once
    // the act is gone.
    m_known.push_back(Known{act, FilmCount(act)});
    m_acts.Add(act);
}

void eaProject::ForgetAct(eaAct* act)
{
    // The slot is emptied, not erased: erasing would shift later indexes and make the IDs in acts
    // and saved points refer to the wrong act.
    for (Known& k : m_known)
        if (k.act == act) k.act = nullptr;
    for (eaFilmBox* box : {&m_acts, &m_click, &m_async, &m_playing})
    {
        for (UINT i = 0; i < box->GetCount(); i++)
            if (box->GetAt(i) == act) box->SetAt(i, nullptr);
        box->Compress();
    }
    if (m_pActive == act) m_pActive = nullptr;
}

eaAct* eaProject::FindActByID(WORD id) const
{
    return id < m_known.size() ? m_known[id].act : nullptr;
}

int eaProject::GetCurStepNumber() const
{
    const eaStep* step = m_history.GetCurrent();
    return step ? step->GetNumber() : 0;
}

void eaProject::OnFilmLoaded()
{
    m_eState = kProLoaded;
    int last = 0;
    for (UINT i = 0; i < m_acts.GetCount(); i++)
    {
        eaAct* act = m_acts.GetAt(i);
        act->SetExecuteFrame(nullptr, -1, 0);
        eaActor* actor = act->GetActor();
        if (eaFilm* film = actor ? actor->GetLastFilm() : nullptr) last = std::max(last, film->GetEndPosEx());
    }
    // The count is one past the latest end of any act's last film: ends at 10 and 24 give 25.
    // Without films it is 1.
    m_nCount = last + 1;
    m_dwPlayFlags = m_dwStepFlags = 0;
}

int eaProject::StartPlay(int frame)
{
    frame = std::min(frame, m_nCount - 1);
    // The lower bound comes second so that a count of 0, which makes the upper bound -1, still
    // yields frame 0.
    frame = std::max(frame, 0);
    // Play stands one frame before the start, because OnCheckDeliver advances by one. Starting at
    // 10 sets both to 9 and returns 9.
    m_nCurrent = m_nArrived = frame - 1;
    for (UINT i = 0; i < m_acts.GetCount(); i++)
    {
        eaAct* act = m_acts.GetAt(i);
        eaFilm* film = act->GetFilm();
        // Films that begin before the start frame count as passed, even if they would still be
        // running there.
        while (film && film->pos() < frame)
        {
            film->SetPlayState(WithStatus(film->GetPlayState(), eaAct::kPassed));
            film = act->TakeNextFilm();
        }
        // An act whose film begins right here and has a stop kind is held one frame earlier, so it
        // shows its state before the film. Starting at 10 it gets frame 9 and position 10; other
        // acts get 10 and 11.
        if (film && film->pos() == frame && StopKind(film))
            act->SetExecuteFrame(film, frame - 1, (float)frame);
        else
            act->SetExecuteFrame(film, frame, (float)(frame + 1));
    }
    m_eState = kProPlaying;
    m_nStepCounter = 0;
    SavePlayPoint(0);
    return frame - 1;
}

// One step of play: deliver due films, check the queues, advance the playing films, then arm what
// may be clicked next. Returns 0 while work that needs more steps is under way, else 1. With
// forced set, delays are cut short. A paused project resumes.
int eaProject::OnFlash(int forced)
{
    if (m_eState != kProPlaying)
    {
        if (m_eState != kProPaused) return 1;
        m_eState = kProPlaying;
    }
    m_dwStepFlags = 0;
    // These are the flags of the step before. While one of these bits is up, nothing is delivered
    // or started from the queues and only the playing box advances.
    if (!(m_dwPlayFlags & 0xE000))
    {
        // A film waiting in the click queue holds back delivery, so the timeline does not run past
        // it.
        if (m_click.IsEmpty()) OnCheckDeliver();
        if (!m_async.IsEmpty())
        {
            OnCheckQueue(m_async, forced);
            if (m_dwStepFlags & kReleasedFilm) m_dwStepFlags |= kAsyncTriggered;
        }
        if (!m_click.IsEmpty())
        {
            OnCheckQueue(m_click, forced);
            m_dwStepFlags |= kClickQueue;
        }
    }
    if (!m_playing.IsEmpty())
    {
        const int low = OnCheckPlay(forced);
        if (m_dwStepFlags & 0xF000) m_dwStepFlags |= kPlayWork;
        // The project follows its slowest playing act: at frame 12 with acts at 9 and 14, it falls
        // back to 9.
        if (low < m_nCurrent) m_nCurrent = low;
    }
    // The async queue is asked first and hands on what it left of the click, so at most one film
    // over both queues is armed for the next click.
    OnCheckAcitve(m_click, OnCheckAcitve(m_async, 1));
    DWORD result = 5;
    if (m_dwStepFlags & kCommandWaitsStart)
        result = 2;
    else if (m_dwStepFlags & kCommandRunning)
        result = 0;
    else if (m_dwStepFlags & 0xF000)
        result = 1;
    else if (m_dwStepFlags & 0xF00)
        result = 4;
    // The low four bits carry the step's result. OnNextStep reads 5 there as nothing left to play,
    // which is why the flags are published before returning.
    m_dwStepFlags = (m_dwStepFlags & ~0xFu) | result;
    m_dwPlayFlags = m_dwStepFlags;
    if (result != 5) return (m_dwStepFlags & 0xE00000) ? 0 : 1;
    TAgent* agent = m_pOwner ? m_pOwner->GetAgent() : nullptr;
    if (agent && agent->isKindOf(TKpr::ID()) && static_cast<TKpr*>(agent)->GetNextMode() == 2) SavePlayPoint(eaStep::kEnd);
    return 1;
}

// Works in two passes: the first finds the nearest position of a film still to come and picks the
// new frame, the second queues the films that frame has reached. Async films do not influence the
// frame.
void eaProject::OnCheckDeliver()
{
    int due = m_nCount;
    for (UINT i = 0; i < m_acts.GetCount(); i++)
    {
        eaFilm* film = m_acts.GetAt(i)->GetFilm();
        if (film && Status(film->GetPlayState()) != eaAct::kNotDue) film = film->GetNextFilm();
        while (film && (film->GetPlayState() & eaFilm::kAsync))
            film = film->GetNextFilm();
        if (!film) continue;
        due = std::min(due, film->pos());
        m_dwStepFlags |= kToCome;
    }
    const int n = m_nCurrent + 1;
    // Normally one frame on, never beyond the nearest due film. If a played film has already
    // reached further, the frame jumps there: current 5, arrived 12, due 20 gives 12, but with due
    // 8 it gives 6.
    int frame = (m_nArrived > n && m_nArrived < due) ? m_nArrived : std::min(due, n);
    frame = std::min(frame, m_nCount);
    if (frame != m_nCurrent)
    {
        m_nCurrent = frame;
        m_dwStepFlags |= kFrameMoved;
    }
    int blocked = 0;
    for (UINT i = 0; i < m_acts.GetCount(); i++)
    {
        eaAct* act = m_acts.GetAt(i);
        eaFilm* film = act->GetFilm();
        if (!film || Status(film->GetPlayState()) == eaAct::kNotDue) act->ForwardTo(m_nCurrent);
        if (blocked || !film) continue;
        const DWORD st = film->GetPlayState();
        if (Status(st) >= eaAct::kPlaying)
        {
            eaFilm* next = film->GetNextFilm();
            while (next && (next->GetPlayState() & eaFilm::kAsync))
                next = next->GetNextFilm();
            // An act that is still busy although its next film is due stops later acts in the list
            // from being queued, which keeps films in list order. Those acts are still forwarded
            // to the frame.
            if (next && next->pos() <= m_nCurrent) blocked = 1;
        }
        else if (Status(st) == eaAct::kNotDue && film->pos() <= m_nCurrent)
            QueueAct(act, film, 0);
    }
}

void eaProject::QueueAct(eaAct* act, eaFilm* film, int front)
{
    const int async = (film->GetPlayState() & eaFilm::kAsync) ? 1 : 0;
    // Status and queue must agree, because OnRestorePoint picks the box from the status alone.
    film->SetPlayState(WithStatus(film->GetPlayState(), async ? eaAct::kInAsyncQueue : eaAct::kInClickQueue));
    // While it waits, the act stands on the frame before its film: 9 for a film at 10.
    act->SetFrame(film->pos() - 1);
    eaFilmBox& queue = async ? m_async : m_click;
    if (front)
        queue.Insert(0, act);
    else
        queue.Add(act);
}

void eaProject::OnCheckQueue(eaFilmBox& queue, int forced)
{
    if (queue.IsEmpty()) return;
    if (m_nStepCounter == 0)
    {
        m_nStepCounter = 1;
        // The first check of a run saves a point with the films already queued. If the history is
        // still at its first point, this one replaces the point StartPlay made.
        SavePlayPoint(0);
    }
    // Only the head of the queue may be armed here, plus the film right behind one that has just
    // started. A row of films without triggers therefore starts in a single step.
    int arm = 1, started = 0;
    for (UINT i = 0; i < queue.GetCount(); i++)
    {
        eaAct* act = queue.GetAt(i);
        eaFilm* film = act ? act->GetFilm() : nullptr;
        if (!film) continue;
        DWORD st = film->GetPlayState();
        if (arm && !(st & eaFilm::kArmed) && Pending(st) <= 1) st |= eaFilm::kArmed;
        arm = 0;
        if (Pending(st))
        {
            if (st & eaFilm::kReleased)
            {
                st &= ~eaFilm::kArmed;
                DWORD c = Counter(st);
                // Once released, the counter is a delay in steps. A value of 2 becomes 1 on this
                // check and 0 on the next, where the pending bits are cleared and the film can
                // start in the same pass.
                c = forced ? 0 : (c ? c - 1 : 0);
                st = WithCounter(st, c);
                if (c == 0) st &= ~0x38u;
                m_dwStepFlags |= kReleasedFilm;
            }
            else if (Pending(st) == 1 && (st & eaFilm::kArmed) && forced)
            {
                st = WithCounter(st, 0) & ~0x38u;
                st |= eaFilm::kReleased;
            }
        }
        // Tested again, not as an else, because the block above may just have cleared the pending
        // kind.
        if (!Pending(st))
        {
            if ((st & eaFilm::kArmed) && !(st & eaFilm::kReleased))
            {
                st |= eaFilm::kReleased;
                m_dwStepFlags |= kReleasedFilm;
            }
            film->SetPlayState(st);
            if ((st & eaFilm::kReleased) && act->OnTriggerFilm(0))
            {
                // The word is read afresh instead of reusing st, so changes made by OnTriggerFilm
                // are kept.
                film->SetPlayState(WithStatus(film->GetPlayState(), eaAct::kPlaying));
                m_playing.Add(act);
                // The slot is emptied and closed up after the loop, so the indexes stay valid
                // while it runs.
                queue.SetAt(i, nullptr);
                m_dwStepFlags |= kStarted;
                m_wSubmitted++;
                started = 1;
                arm = 1;
            }
            continue;
        }
        film->SetPlayState(st);
    }
    if (started) queue.Compress();
}

// Arms waiting films by pending kind. Allow stands for one available click: the first film of kind
// 2 takes it, the later ones are disarmed, and the remainder is returned. While a film loops until
// a click, that click belongs to the loop and none is given out.
int eaProject::OnCheckAcitve(eaFilmBox& queue, int allow)
{
    int answer = (m_dwStepFlags & kClickLoop) ? 0 : allow;
    for (UINT i = 0; i < queue.GetCount(); i++)
    {
        eaAct* act = queue.GetAt(i);
        eaFilm* film = act ? act->GetFilm() : nullptr;
        if (!film) continue;
        DWORD st = film->GetPlayState();
        if ((st & eaFilm::kReleased) || !Pending(st)) continue;
        const DWORD armed = st & eaFilm::kArmed;
        switch (Pending(st))
        {
        case 1:
            if (armed && !(m_dwStepFlags & 0xF00000))
            {
                st |= eaFilm::kReleased;
                m_dwStepFlags |= kReleasedFilm;
            }
            break;
        case 2:
            if (answer)
            {
                st |= eaFilm::kArmed;
                answer = 0;
            }
            else
                st &= ~eaFilm::kArmed;
            break;
        case 3:
            st |= eaFilm::kArmed;
            break;
        case 4:
            if (!(m_dwStepFlags & kClickLoop)) st |= eaFilm::kArmed;
            break;
        default:
            break;
        }
        if ((st & eaFilm::kArmed) != armed) m_dwStepFlags |= kArmedChanged;
        film->SetPlayState(st);
    }
    return answer;
}

// Advances the playing films and returns the lowest frame among those that hold the timeline, or
// m_nCount if none does. A film whose released bit is cleared has ended and uses its counter for
// command progress instead of delay: 0 not started, 2 running, 4 done.
int eaProject::OnCheckPlay(int forced)
{
    if (m_pActive)
    {
        eaFilm* film = m_pActive->GetFilm();
        const DWORD c = film ? Counter(film->GetPlayState()) : 0;
        if (c == 0)
            m_dwStepFlags |= kCommandWaitsStart | kActiveNotStarted;
        else if (c == 4)
            m_pActive = nullptr;
    }
    eaAct* waiting = nullptr;
    int low = m_nCount;
    zArray<UINT> ids;
    for (UINT i = 0; i < m_playing.GetCount(); i++)
    {
        eaAct* act = m_playing.GetAt(i);
        if (!act) continue;
        eaFilm* film = act->GetFilm();
        if (!film)
        {
            m_playing.SetAt(i, nullptr);
            continue;
        }
        DWORD st = film->GetPlayState();
        if (!(st & eaFilm::kReleased))
        {
            // Ended, waiting for its command.
            m_dwStepFlags |= 0x108000;
            const DWORD c = Counter(st);
            // A finished command clears the jump and close-up bits and releases the film again, so
            // when the next step finds it ended, it goes on to OnEndPlayFilm instead of waiting
            // once more.
            if (c == 4)
                st = (WithCounter(st, 0) & ~(eaFilm::kJump | eaFilm::kCloseUp)) | eaFilm::kReleased;
            else if (c == 2)
                m_dwStepFlags |= kCommandRunning;
            else if (c)
                m_dwStepFlags |= kCommandWaitsStart;
            else if (!(st & (eaFilm::kJump | eaFilm::kCloseUp)))
                st |= eaFilm::kReleased;
            else if (!waiting)
                waiting = act;
            film->SetPlayState(st);
            low = std::min(low, act->GetFrame());
            continue;
        }
        if (DWORD c = Counter(st))
        {
            // A start delay: from 3, two steps are skipped and the third plays the first frame.
            c = forced ? 0 : c - 1;
            st = WithCounter(st, c);
            film->SetPlayState(st);
            m_dwStepFlags |= kRunning;
            if (!(st & eaFilm::kInSequence)) m_dwStepFlags |= kStarted;
            low = std::min(low, act->GetFrame());
            if (c) continue;
        }
        m_dwStepFlags |= kFramePlayed;
        const UINT ended = act->OnPlayFilm(forced);
        st = film->GetPlayState();
        // Looping films are left out, otherwise their returning frame would keep pulling the
        // project back.
        if (!(st & eaAct::kLoop)) low = std::min(low, act->GetFrame());
        m_nArrived = std::max(m_nArrived, act->GetFrame());
        if (ended)
        {
            if (st & eaFilm::kFiresId)
            {
                // IDs are gathered and fired after the loop. The bit is cleared so that the film
                // fires once.
                ids.Add(film->GetTrigerID());
                st &= ~eaFilm::kFiresId;
                m_dwStepFlags |= kReleasedFilm;
            }
            if (st & (eaFilm::kJump | eaFilm::kCloseUp))
            {
                // The film stays in the playing box, unreleased, until its command has run.
                st = WithCounter(st, 0) & ~eaFilm::kReleased;
                film->SetPlayState(st);
                m_dwStepFlags |= 0x108000;
            }
            else
            {
                film->SetPlayState(st);
                m_playing.SetAt(i, OnEndPlayFilm(act));
            }
            continue;
        }
        const UINT type = RepeatType(st);
        // Repeat type 2 does not count as running, so it does not hold up a waiting command or the
        // end of play.
        if (type == 2) continue;
        if (type == 3)
            m_dwStepFlags |= kClickLoop;
        else if (!(st & eaFilm::kInSequence))
            m_dwStepFlags |= kStarted;
        m_dwStepFlags |= kRunning;
    }
    m_playing.Compress();
    if (ids.GetCount())
    {
        TriggerForTrgIDs(m_async, ids);
        TriggerForTrgIDs(m_click, ids);
    }
    // A command gets its turn only when no other film is running, and one act at a time.
    if (!m_pActive && waiting && !(m_dwStepFlags & kRunning)) m_pActive = waiting;
    return low;
}

// Returns the act if it plays on, or null to free its slot. With an end at 20, a next film at 20
// without a stop kind continues at once, one with a stop kind goes to the front of its queue, and
// one at 25 is left for OnCheckDeliver.
eaAct* eaProject::OnEndPlayFilm(eaAct* act)
{
    eaFilm* film = act->GetFilm();
    const int end = film->GetEndPosEx();
    film->SetPlayState(WithStatus(film->GetPlayState(), eaAct::kPlayed));
    eaFilm* next = act->TakeNextFilm();
    if (next)
    {
        if (next->pos() != end) return nullptr;
        if (StopKind(next))
        {
            QueueAct(act, next, 1);
            return nullptr;
        }
    }
    else
    {
        // With no film left, the act may offer one for reuse; with a stop kind it joins the back
        // of the queue.
        next = act->CheckFilmReuse();
        if (!next) return nullptr;
        if (StopKind(next))
        {
            QueueAct(act, next, 0);
            return nullptr;
        }
    }
    act->OnTriggerFilm(1);
    next->SetPlayState(WithStatus(next->GetPlayState(), eaAct::kPlaying));
    return act;
}

// Handles a request to go on, first match wins. Returns 0 when nothing was done, 1 at the end of
// play, 2 for a move along the saved points, 3 when a click was used, and 4 when running films
// were rushed to their end.
UINT eaProject::OnNextStep(int flag)
{
    if (m_pActive) return 0;
    if ((m_dwPlayFlags & 0xF) == 5) return 1;
    if (!flag && m_history.GetCurrent() && m_history.GetCurrent()->GetNext() && m_history.Step(0)) return 2;
    if (StopLoopingByClick()) return 3;
    if (m_dwPlayFlags & 0xE00000)
    {
        // Forced steps end every film; the bound only guards against a film that never does.
        for (int guard = 0; guard < m_nCount + 1024 && !OnFlash(1); guard++)
        {
        }
        return 4;
    }
    if (m_dwPlayFlags & kClickLoop) return 0;
    if (TriggerForAnyClick(m_async) || TriggerForAnyClick(m_click)) return 3;
    return 0;
}

int eaProject::TriggerForAnyClick(eaFilmBox& queue)
{
    if (m_pActive || queue.IsEmpty()) return 0;
    for (UINT i = 0; i < queue.GetCount(); i++)
    {
        eaAct* act = queue.GetAt(i);
        eaFilm* film = act ? act->GetFilm() : nullptr;
        if (!film) break;
        const DWORD st = film->GetPlayState();
        if ((st & eaFilm::kReleased) || Pending(st) != 2) continue;
        m_nStepCounter++;
        // Saved before the release, so stepping back finds the film still waiting for its click.
        SavePlayPoint(eaStep::kClick);
        film->SetPlayState(st | eaFilm::kReleased);
        m_dwPlayFlags |= kReleasedFilm;
        return 1;
    }
    return 0;
}

int eaProject::OnTriggerForHitclick(eaAct* act)
{
    if (!act || m_pActive || (m_dwPlayFlags & 0xF00000)) return 0;
    eaFilm* film = act->GetFilm();
    if (!film) return 0;
    const DWORD st = film->GetPlayState();
    // A click on the act itself needs an armed, unreleased film that is in one of the queues,
    // whatever its pending kind.
    if (!(st & eaFilm::kArmed) || (st & eaFilm::kReleased)) return 0;
    if (Status(st) != eaAct::kInClickQueue && Status(st) != eaAct::kInAsyncQueue) return 0;
    m_nStepCounter++;
    SavePlayPoint(eaStep::kClick);
    film->SetPlayState(st | eaFilm::kReleased);
    m_dwPlayFlags |= kReleasedFilm;
    return 1;
}

int eaProject::TriggerForTrgIDs(eaFilmBox& queue, const zArray<UINT>& ids)
{
    for (UINT i = 0; i < queue.GetCount(); i++)
    {
        eaAct* act = queue.GetAt(i);
        eaFilm* film = act ? act->GetFilm() : nullptr;
        if (!film) break;
        const DWORD st = film->GetPlayState();
        if ((st & eaFilm::kReleased) || Pending(st) != 3) continue;
        // Only the first waiting film of kind 3 is considered. Without kWaitsId any fired ID
        // releases it. The return value 1 means such a film was found, not that it was released.
        if (!(st & eaFilm::kWaitsId) || ids.Find(film->GetParam()) >= 0)
        {
            film->SetPlayState(st | eaFilm::kReleased);
            m_dwPlayFlags |= kReleasedFilm;
        }
        return 1;
    }
    return 0;
}

int eaProject::StopLoopingByClick()
{
    if (m_playing.IsEmpty()) return 0;
    int any = 0;
    for (UINT i = 0; i < m_playing.GetCount(); i++)
    {
        eaAct* act = m_playing.GetAt(i);
        eaFilm* film = act ? act->GetFilm() : nullptr;
        if (!film || RepeatType(film->GetPlayState()) != 3) continue;
        // However many loops end on this click, a single point is saved, before the first one
        // exits.
        if (!any)
        {
            m_nStepCounter++;
            SavePlayPoint(eaStep::kClick);
            any = 1;
        }
        act->ExitLoop();
    }
    if (!any) return 0;
    OnFlash(1);
    return 1;
}

void eaProject::SavePlayPoint(WORD flags)
{
    // Films started since the last point mark the new one. Without any, a second end point
    // directly after an end point is not saved.
    if (m_wSubmitted)
        flags |= eaStep::kFilmsStarted;
    else if (flags == eaStep::kEnd && m_history.GetCurrent() && (m_history.GetCurrent()->GetFlags() & eaStep::kEnd))
        return;
    m_history.SaveStep(flags);
    m_wSubmitted = 0;
}

UINT eaProject::GetCurStepInfo(int backward) const
{
    const eaStep* cur = m_history.GetCurrent();
    if (!cur) return 0;
    if (!backward)
    {
        if (cur->GetNext()) return 1;
        return (cur->GetFlags() & eaStep::kEnd) ? 2 : 0;
    }
    const eaStep* prev = cur->GetPrev();
    // Counts as the beginning too when only the first point lies behind and no film started
    // between the two.
    if (!prev || (prev == m_history.GetFirst() && !(cur->GetFlags() & eaStep::kFilmsStarted))) return 2;
    return 1;
}

// ---------------------------------------------------------------- play points

void eaProject::OnSavePoint(zArchive& ar)
{
    // Slots are noted before the acts write their points, since OnRestorePoint puts each act back
    // by that index.
    for (eaFilmBox* box : {&m_click, &m_async, &m_playing})
        for (UINT i = 0; i < box->GetCount(); i++)
            if (eaAct* act = box->GetAt(i)) act->SetBoxIdx((WORD)i);
    // The order of writing is the format: four counts, one entry per act led by its ID, then the
    // 14 byte trailer. OnRestorePoint and kTrailer must change with it.
    ar.WriteWord((WORD)m_click.GetCount());
    ar.WriteWord((WORD)m_async.GetCount());
    ar.WriteWord((WORD)m_playing.GetCount());
    ar.WriteWord((WORD)m_acts.GetCount());
    for (UINT i = 0; i < m_acts.GetCount(); i++)
    {
        eaAct* act = m_acts.GetAt(i);
        ar.WriteWord(act->GetID());
        act->SavePoint(ar);
    }
    ar.WriteInt32(m_nCurrent);
    ar.WriteInt32(m_nArrived);
    ar.WriteDWord(m_dwPlayFlags);
    ar.WriteWord(m_pActive ? m_pActive->GetID() : (WORD)0xFFFF);
}

void eaProject::OnRestorePoint(WORD flags, zArchive& ar)
{
    if (!m_pOwner || !m_pOwner->isKindOf(eaActSlice::ID())) return;
    zBaseBuffer* buffer = ar.GetBufferObj();
    if (!buffer) zApiThrowMemoryException();
    // The point fills its block: the fixed trailer lies at its end, so an act left out can be
    // passed over and a cut block is found before anything changes.
    const LONG start = ar.GetPosition();
    const LONG trailer = buffer->GetLength() - kTrailer;
    // The 8 bytes are the four counts, the least that must precede the trailer.
    if (start < 0 || trailer < start + 8) zApiThrowMemoryException();
    WORD counts[4];
    for (WORD& c : counts)
        c = ar.ReadWord();
    struct Entry
    {
        eaAct* act;
        eaAct::PointData data;
    };
    std::vector<Entry> entries;
    for (UINT i = 0; i < counts[3]; i++)
    {
        if (ar.GetPosition() + 2 > trailer) zApiThrowMemoryException();
        const WORD id = ar.ReadWord();
        if (id >= m_known.size()) zApiThrowMemoryException();
        Entry e{m_known[id].act, {}};
        if (e.act)
        {
            // An act may appear once; a repeated ID means the block is damaged.
            for (const Entry& other : entries)
                if (other.act == e.act) zApiThrowMemoryException();
            e.act->ReadPoint(ar, e.data);
        }
        else
        {
            // The act is gone: its entry is passed over by the size it was written with.
            ar.ReadInt32();
            ar.ReadFloat();
            // For three films this passes over 10 + 2 + 12 = 24 bytes after the ID; with 0xFFFF
            // here there is no film part and it is 10.
            if (ar.ReadWord() != 0xFFFF)
            {
                ar.ReadWord();
                for (int n = 0; n < m_known[id].films; n++)
                    ar.ReadDWord();
            }
        }
        if (ar.GetPosition() > trailer) zApiThrowMemoryException();
        entries.push_back(std::move(e));
    }
    // Entries must end exactly where the trailer starts, or the sizes did not match what was
    // written.
    if (ar.GetPosition() != trailer) zApiThrowMemoryException();
    const int current = ar.ReadInt32();
    const int arrived = ar.ReadInt32();
    const DWORD playFlags = ar.ReadDWord();
    const WORD active = ar.ReadWord();
    if (active != 0xFFFF && active >= m_known.size()) zApiThrowMemoryException();

    // Everything read: now the project changes.
    m_click.Resize(counts[0]);
    m_async.Resize(counts[1]);
    m_playing.Resize(counts[2]);
    m_acts.Resize(counts[3]);
    for (UINT i = 0; i < entries.size(); i++)
    {
        eaAct* act = entries[i].act;
        if (!act) continue;
        m_acts.SetAt(i, act);
        eaFilm* film = act->ApplyPoint(entries[i].data);
        if (!film) continue;
        eaFilmBox* box = nullptr;
        switch (Status(film->GetPlayState()))
        {
        case eaAct::kInClickQueue:
            box = &m_click;
            break;
        case eaAct::kInAsyncQueue:
            box = &m_async;
            break;
        case eaAct::kPlaying:
            box = &m_playing;
            break;
        default:
            break;
        }
        const WORD index = act->GetBoxIdx();
        // An index outside the box or a slot already taken leaves the act out of the box.
        if (box && index < box->GetCount() && !box->GetAt(index)) box->SetAt(index, act);
    }
    m_nCurrent = current;
    m_nArrived = arrived;
    m_dwPlayFlags = playFlags;
    m_pActive = active == 0xFFFF ? nullptr : m_known[active].act;
    // Gaps left by forgotten acts are closed only now, because the saved indexes refer to the full
    // boxes.
    for (eaFilmBox* box : {&m_click, &m_async, &m_playing, &m_acts})
        box->Compress();
    // A point saved without flags, such as the start, comes back paused and the next OnFlash
    // resumes it; others play on.
    m_eState = flags ? kProPlaying : kProPaused;
    m_wSubmitted = 0;
}
