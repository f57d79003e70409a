// The editing films and shows: loading, the action-info chain, ratios, visibility, repeats and
// writing a changed layout back.
#include "document/animation/eafilm.h"

#include "base/zlinks.h"
#include <algorithm>
#include <cassert>
#include <cmath>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/anshow.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/tagent.h"
#include "document/core/esobject.h"
#include "document/core/espagerender.h"
#include "document/scene/elfframe.h"

// Holds editing copies of the stored films and shows with positions of their own, so that a drag
// can be tried, then dropped by RestoreFrames or kept by SaveLayoutChange. A film builds its shows
// in LoadItems, and Initialize then passes the action info of one show on to the next; matrix and
// drawing calls read the builders filled that way. Films stand at timeline frames, while a show's
// m_nPos counts from its film's start. Frame f corresponds to time f + 1, which is why a time
// equal to a film's start still lies before it.
const WCHAR eaFrames::classid_eaFrames[] = u"eaFrames";
ZOBJECT_IDENTITY(eaFrames, zObject)
const WCHAR eaShow::classid_eaShow[] = u"eaShow";
ZOBJECT_IDENTITY(eaShow, eaFrames)
const WCHAR eaEffect::classid_eaEffect[] = u"eaEffect";
ZOBJECT_IDENTITY(eaEffect, eaShow)
const WCHAR eaAction::classid_eaAction[] = u"eaAction";
ZOBJECT_IDENTITY(eaAction, eaShow)
const WCHAR eaFilm::classid_eaFilm[] = u"eaFilm";
ZOBJECT_IDENTITY(eaFilm, eaFrames)

// ------------------------------------------------------------------ eaShow

eaShow::eaShow(anShow* show)
{
    if (show)
    {
        m_nPos = show->pos();
        m_nLength = show->length();
    }
}

eaActor* eaShow::GetActor() const
{
    return m_pFilm ? m_pFilm->GetActor() : nullptr;
}

TAgent* eaShow::GetAgent() const
{
    eaActor* actor = GetActor();
    return actor ? actor->GetAgent() : nullptr;
}

// Goes back one film at most: when the film before has no shows, the answer is null even if an
// earlier film has some.
eaShow* eaShow::GetPrevious() const
{
    if (m_pPrev) return m_pPrev;
    if (m_pFilm && m_pFilm->GetPrevFilm()) return m_pFilm->GetPrevFilm()->GetLastShow();
    return nullptr;
}

const Gdiplus::Matrix* eaShow::GetPrevMatrix() const
{
    const tag_ACTIONINFO* prev = GetBuilder()->GetPrevious();
    return prev ? &prev->matrix : nullptr;
}

const Gdiplus::Matrix* eaShow::GetCurrentMatrix() const
{
    return &GetBuilder()->GetInfo()->matrix;
}

// Relative to the film: with the previous show ending at 6 and this key at 9 the start is 6. It is
// 0 for the first show, or when the key lies before that end.
int eaShow::startPos() const
{
    if (m_pPrev && m_nPos >= m_pPrev->endPos()) return m_pPrev->endPos();
    return 0;
}

int eaShow::GetStartFrame() const
{
    const int base = m_pFilm ? m_pFilm->pos() : 0;
    return base + (m_pPrev ? m_pPrev->endPos() : 0);
}

int eaShow::GetKeyFrame() const
{
    return (m_pFilm ? m_pFilm->pos() : 0) + m_nPos;
}

int eaShow::GetEndFrame() const
{
    return (m_pFilm ? m_pFilm->pos() : 0) + endPos();
}

// time counts from the film's start. From startPos on, this show builds the frame itself; earlier
// times go to the show before it, in this film or the previous one. The result says whether the
// object is visible, and a null frame asks for that answer alone.
int eaShow::MackFrame(elfFrame* frame, const RECT* rect, float time)
{
    eaActor* actor = GetActor();
    if (!actor) return 0;
    if (time >= (float)startPos())
    {
        if (!IsFrameVisible(time, 0, 0)) return 0;
        if (frame)
        {
            RECT r{0, 0, 0, 0};
            if (rect) r = *rect;
            GetBuilder()->BuildFrame(frame, r, GetRatio(time, 0));
            frame->SetExecuteShow(this, time);
        }
        return 1;
    }
    if (m_pPrev)
    {
        if (m_pPrev->length() > 1) time = (float)startPos();
        return m_pPrev->MackFrame(frame, rect, time);
    }
    eaFilm* prevFilm = m_pFilm ? m_pFilm->GetPrevFilm() : nullptr;
    // Times are rebased when they cross into another film: with this film at 20 and the previous
    // at 5, time -1 here is 14 there.
    if (prevFilm && prevFilm->GetLastShow())
        return prevFilm->GetLastShow()->MackFrame(frame, rect, time + (float)(m_pFilm->pos() - prevFilm->pos()));
    return IsVisible(eftBeforeTween, actor->GetShowMode());
}

// Narrows lo and hi, the room for the selected frames [first, last), by what this show leaves
// fixed. A key outside the selection cuts the show, and only the side facing the selection counts.
// Take a show from 10 to 20 with its key at 15 and a selection from 17 to 18: s becomes 16, so lo
// is at least 16 and hi at most 20.
void eaShow::GetMoveRange(int filmPos, int first, int last, int& lo, int& hi) const
{
    int s = filmPos + startPos(), e = filmPos + endPos();
    const int k = filmPos + m_nPos;
    if (k < first)
        s = k + 1;
    else if (k >= last)
        e = k;
    if (s >= last)
        hi = std::min(hi, s);
    else if (e <= first)
        lo = std::max(lo, e);
    else
    {
        if (s < first) lo = std::max(lo, s);
        if (e > last) hi = std::min(hi, e);
    }
}

int eaShow::IsKeySelected(const FRAMESELINFO* sel) const
{
    if (!sel || !m_pFilm) return 0;
    const int key = m_nPos + m_pFilm->pos();
    return (key >= sel->nFirst && key <= sel->nLast) ? 1 : 0;
}

enmFrameType eaShow::ClassifyTime(float time, int batchFlag) const
{
    if (time < (float)(m_nPos - tweeningLenght())) return eftBeforeTween;
    // With the key at 5, a tween of 3 and no batch space, times below 2 lie before the tween,
    // those from 2 to under 6 in it, and 6 is the key. The exact comparison can hit because whole
    // frames give whole times. A batch space of 2 moves the key's time to 8 when batchFlag is set.
    const float key = (float)(m_nPos + (batchFlag ? m_nBatchSpace : 0) + 1);
    if (time < key) return eftInTween;
    if (time == key) return eftAtKey;
    if (time <= (float)endPos()) return eftAfterKey;
    return eftAfterEnd;
}

int eaShow::IsFrameVisible(float time, int batchFlag, int mode) const
{
    return IsFrameVisibleEx(ClassifyTime(time, batchFlag), time, batchFlag, mode);
}

// A time before the tween belongs to what came earlier, so the question goes back show by show and
// film by film until one can answer. Crossing into another film rebases the time and drops the
// batch flag.
int eaShow::IsFrameVisibleEx(enmFrameType type, float time, int batchFlag, int mode) const
{
    if (type == eftBeforeTween)
    {
        if (m_pPrev) return m_pPrev->IsFrameVisible(time, batchFlag, mode);
        eaFilm* prevFilm = m_pFilm ? m_pFilm->GetPrevFilm() : nullptr;
        if (prevFilm && prevFilm->GetLastShow())
            return prevFilm->GetLastShow()->IsFrameVisible(time + (float)(m_pFilm->pos() - prevFilm->pos()), 0,
                                                            mode);
    }
    return IsVisible(type, (WORD)mode);
}

int eaShow::GetFramePlace(int frame) const
{
    if (frame >= m_nPos)
    {
        if (frame == m_nPos) return eftAtKey;
        return frame <= endPos() ? eftAfterKey : eftAfterEnd;
    }
    if (frame < 0 || (m_pPrev && m_pPrev->endPos() < m_nPos)) return eftBeforeTween;
    return eftInTween;
}

int eaShow::CalcMatrix(float time, Gdiplus::Matrix& matrix, int check)
{
    eaActor* actor = GetActor();
    TAgent* agent = actor ? actor->GetAgent() : nullptr;
    if (!agent || !agent->GetAct()) return 0;
    // GetActor gives null without a film, so m_pFilm is set by now. time arrives as a timeline
    // time and becomes relative to the film here.
    const float t = time - (float)m_pFilm->pos();
    const int mode = actor->GetShowMode();
    if (t > (float)startPos())
    {
        RECT rect;
        agent->GetRectA(&rect);
        GetBuilder()->CalcMatrix(GetRatio(t, 0), &rect, matrix);
        if (check) return IsFrameVisible(t, 1, mode);
    }
    else
    {
        matrix.Multiply(&GetBuilder()->GetSourceMatrix(), Gdiplus::MatrixOrderAppend);
        if (check) return IsFrameVisibleEx(eftBeforeTween, (float)startPos(), 1, mode);
    }
    return 1;
}

// ------------------------------------------------------------------ eaEffect

eaEffect::eaEffect(anEffect* effect) : eaShow(effect), m_pEffect(effect), m_builder(effect) {}

anShow* eaEffect::GetNativeShow() const
{
    return m_pEffect;
}

tag_ACTIONINFO* eaEffect::Initialize(tag_ACTIONINFO* previous)
{
    m_builder.SetPrevious(previous);
    Gdiplus::Matrix m;
    RECT keeper{0, 0, 0, 0}, own{0, 0, 0, 0};
    if (TAgent* agent = GetAgent()) agent->GetRoleEnvironment(m, &keeper, &own);
    // Prepending takes a point through the previous show's matrix first and the role's environment
    // second; the builder receives the inverse of both. The info returned below becomes the next
    // show's previous.
    if (previous) m.Multiply(&previous->matrix, Gdiplus::MatrixOrderPrepend);
    if (!m.IsIdentity()) m.Invert();
    m_builder.Initialize(&m, &keeper, &own, tweeningLenght());
    return m_builder.GetInfo();
}

float eaEffect::GetRatio(float time, int flag)
{
    return m_builder.GetRatio(std::max(time, 0.0f), startPos(), m_nPos, endPos(), flag);
}

DWORD eaEffect::GetFrameTransparent(float time)
{
    if ((m_builder.GetEffectInfo() & 3) == 1) return 255;
    const float r = GetRatio(time, 0);
    // A quarter of a cosine wave eases the value in: ratio 0 gives 0, 0.5 gives 74 and 1 gives
    // 255.
    return (DWORD)((1.0f - std::cos(r * 1.5707964f)) * 255.0f);
}

// exSetEffect changes only the builder's word. A call with 0 stores that word in the effect; any
// other value replaces it with the stored one.
void eaEffect::UnifyEffce(int toBuilder)
{
    if (!m_pEffect) return;
    if (toBuilder)
        m_builder.GetEffectInfo() = m_pEffect->m_dwEffect;
    else
        m_pEffect->m_dwEffect = m_builder.GetEffectInfo();
}

// ------------------------------------------------------------------ eaAction

eaAction::eaAction(anAction* action) : eaShow(action), m_pAction(action)
{
    if (action) action->InitBuilder(m_builder);
}

anShow* eaAction::GetNativeShow() const
{
    return m_pAction;
}

int eaAction::CalcBatchSpace()
{
    if (m_nLength <= 1) return 0;
    const DWORD* word = m_builder.GetActionInfo();
    // A length of 5 gives 5 when bit 19 is set and 4 otherwise.
    return (word && (*word & 0x80000)) ? m_nLength : m_nLength - 1;
}

tag_ACTIONINFO* eaAction::Initialize(tag_ACTIONINFO* previous)
{
    m_builder.SetPrevious(previous);
    // Runs after SetPrevious, so the builder is initialised with its predecessor in place. The
    // info is returned even when there is no actor, which keeps the chain linked.
    UpdateBuilder();
    return m_builder.GetInfo();
}

void eaAction::UpdateBuilder()
{
    eaActor* actor = GetActor();
    if (!actor || !m_pAction) return;
    const POINT core = m_pAction->GetCorePoint(GetCenterPoint());
    m_builder.Initialize(core, actor->GetRoleMatrix(), actor->GetInvertedMatrix(), tweeningLenght());
}

float eaAction::GetRatio(float time, int flag)
{
    return m_builder.GetRatio(std::max(time, 0.0f), startPos(), m_nPos, endPos(), flag);
}

POINT eaAction::GetCenterPoint() const
{
    TAgent* agent = GetAgent();
    if (!agent) return POINT{0, 0};
    RECT r;
    agent->GetRectA(&r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void eaAction::ResetMatrix(const Gdiplus::Matrix* m)
{
    // Either the agent or a matrix is handed down, not both; exPastMatrix keeps to the same rule
    // when it calls the stored action directly.
    if (m_pAction) m_pAction->ResetMatrix(m ? nullptr : GetAgent(), m);
}

void eaAction::Hide(int hide)
{
    if (m_pAction) m_pAction->Hide(hide);
}

// ------------------------------------------------------------------ eaFilm

eaFilm::eaFilm(anFilm* film) : m_pNative(film) {}

eaFilm::~eaFilm()
{
    zChain<eaShow>{&eaShow::m_pNext, m_pFirst, m_pLast}.DeleteAll();
}

// Shows are appended to those already there, so a second call would double them. Type 1 has to be
// an anEffect and any other type an anAction, since the casts are not checked. The actor must be
// set beforehand, or it does not learn which kinds the film holds.
void eaFilm::LoadItems()
{
    if (!m_pNative) return;
    m_nPos = m_pNative->pos();
    m_nLength = m_pNative->length();
    WORD kinds = 0;
    for (anShow* show = m_pNative->GetFirstShow(); show; show = show->GetNext())
    {
        if (show->type() == 1)
        {
            Add(new eaEffect(static_cast<anEffect*>(show)));
            kinds |= eaActor::kHasEffect;
        }
        else
        {
            Add(new eaAction(static_cast<anAction*>(show)));
            kinds |= eaActor::kHasAction;
        }
    }
    if (m_pActor) m_pActor->exAddState(kinds);
}

// Rebuilds the play state from the stored stop and repeat words, so progress kept in it is lost.
// The kind goes to bits 3 to 5 and again to bits 26 to 28. As an example, a dwStop of 0xC10004
// gives kind 4, kAsync and a counter of 3, held as 0x30000.
void eaFilm::ResetState()
{
    m_dwState = 0;
    if (!m_pNative) return;
    const DWORD s = m_pNative->m_stop.dwStop;
    const DWORD p = m_pNative->m_stop.dwParam;
    const DWORD r = m_pNative->m_dwRepeat;
    const DWORD kind = s & 7;
    m_dwState |= kind << 3;
    m_dwState |= kind << 26;
    if (s & 0x10000) m_dwState |= kAsync;
    m_dwState |= ((s >> 22) & 0xFF) << 16;
    if ((s >> 17) & 7) m_dwState |= kCloseUp;
    if ((s >> 8) & 0xFF) m_dwState |= kFiresId;
    if (kind == 3 && (p >> 16)) m_dwState |= kWaitsId;
    if (kind == 4 && ((s >> 4) & 7)) m_dwState |= kJump;
    const DWORD type = (r >> 6) & 3;
    m_dwState |= type << 13;
    if (type && ((r >> 17) & 3) == 1) m_dwState |= kAutoReverse;
    if (r & 0x10000) m_dwState |= kAsync;
}

void eaFilm::Add(eaShow* show)
{
    if (!show) return;
    // PickShow takes the first show that ends late enough, so shows have to be added in time
    // order.
    zLinks<eaShow>{&eaShow::m_pNext, &eaShow::m_pPrev, m_pFirst, m_pLast}.AtTail(show);
    show->m_pFilm = this;
}

tag_ACTIONINFO* eaFilm::Initialize(tag_ACTIONINFO* previous)
{
    tag_ACTIONINFO* info = previous;
    for (eaShow* show = m_pFirst; show; show = show->m_pNext) info = show->Initialize(info);
    if ((RepeatBits() >> 19) & 3)
    {
        // Walking from the back gives each show the space of the nearest batchable show at or
        // after it. Spaces of 3, none and 5 from front to back become 3, 5 and 5; shows behind the
        // last batchable one get 0.
        int running = 0;
        for (eaShow* show = m_pLast; show; show = show->m_pPrev)
        {
            if (show->IsBatchble() && show->length() > 1) running = show->CalcBatchSpace();
            show->m_nBatchSpace = running;
        }
    }
    return info;
}

int eaFilm::GetLenghtEx(int frame) const
{
    if (GetRepeatType() != 1) return m_nLength;
    // The count leaves out the first round: count 2 with length 5 fills 15 frames, cut to 12 when
    // the next film starts 12 frames after this one.
    int n = (int)(RepeatCount() + 1) * m_nLength;
    if (m_pNext) n = std::min(n, m_pNext->pos() - m_nPos);
    if (frame >= 0 && frame < n) return frame - m_nPos;
    return n;
}

// Follows films that touch and returns where their run ends, held between lo and hi. Films from 0
// to 10 and 10 to 18 give 18, or 12 when hi is 12.
int eaFilm::GetFilmsEndPos(int lo, int hi)
{
    const int e = m_nPos + GetLenghtEx(hi);
    if (m_pNext && m_pNext->pos() == e) return m_pNext->GetFilmsEndPos(lo, hi);
    if (hi < e) return hi;
    if (e < lo) return lo;
    return e;
}

// Counts all rounds or just one: with count 2 and length 5 the answer is 3 if the next film starts
// 15 or more frames after this one, but 1 if it starts 14 after. Without a next film it is 1.
int eaFilm::GetRC() const
{
    if (GetRepeatType() == 1 && m_pNext)
    {
        const int n = (int)RepeatCount() + 1;
        return m_pNext->pos() >= m_nPos + n * m_nLength ? n : 1;
    }
    return 1;
}

// Folds a timeline time into the first round; -1 marks a time not after the start, -2 one past the
// end or an empty film. With start 10, length 5 and count 2, time 18 is 8 frames in, one round has
// passed, and the result is 3, or 2 when bits 17 and 18 turn odd rounds back.
float eaFilm::ReduceTime(float time) const
{
    if (time <= (float)m_nPos) return -1.0f;
    float t = time - (float)m_nPos;
    if (m_nLength <= 0) return -2.0f;
    if (t <= (float)m_nLength) return t;
    if (GetRepeatType() != 1) return -2.0f;
    if (t > (float)((RepeatCount() + 1) * (UINT)m_nLength)) return -2.0f;
    const int passed = (int)(t / (float)m_nLength);
    t = std::fmod(t, (float)m_nLength);
    if (((RepeatBits() >> 17) & 3) && (passed & 1)) t = (float)m_nLength - t;
    return t;
}

eaShow* eaFilm::PickShow(float reduced) const
{
    // ReduceTime returns -1 as an exact mark, so the equality test holds. Below, a time equal to a
    // show's end still belongs to that show.
    if (reduced == -1.0f) return m_pFirst;
    if (reduced < 0.0f) return m_pLast;
    for (eaShow* show = m_pFirst; show; show = show->m_pNext)
        if ((float)show->endPos() >= reduced) return show;
    return m_pLast;
}

eaShow* eaFilm::GetShowEx(float time) const
{
    return PickShow(ReduceTime(time));
}

eaShow* eaFilm::GetExcuteShow(float& time) const
{
    const float reduced = ReduceTime(time);
    float t = reduced == -1.0f ? 0.0f : (reduced < 0.0f ? (float)m_nLength : reduced);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // time goes back as a timeline time within the first round: for a repeating film at 10 with
    // length 5, 18 becomes 13.
    t = std::clamp(t, 0.0f, (float)std::max(m_nLength, 0));
    time = (float)m_nPos + t;
    return PickShow(reduced);
}

// A show's span begins where the previous one ends, so frames leading up to a key count to that
// key's show. With keyOnly, a frame inside the span but off the key gives null. Repeats are not
// searched.
eaShow* eaFilm::GetShowAt(int frame, int keyOnly) const
{
    const int rel = frame - m_nPos;
    if (rel < 0 || frame >= endPos()) return nullptr;
    for (eaShow* show = m_pFirst; show; show = show->m_pNext)
    {
        const int start = show->m_pPrev ? show->m_pPrev->endPos() : 0;
        if (rel >= start && rel < show->endPos())
        {
            if (keyOnly && rel != show->pos()) return nullptr;
            return show;
        }
    }
    return nullptr;
}

// Compares show by show with the stored film. A different order, or a stored show left over at the
// end, gives 0 and so rules out the short way in SaveLayoutChange.
int eaFilm::IsOnlyOffseted(int c) const
{
    if (!m_pNative) return 0;
    if (m_nPos - m_pNative->pos() != c || m_nLength != m_pNative->length()) return 0;
    anShow* native = m_pNative->GetFirstShow();
    for (eaShow* show = m_pFirst; show; show = show->m_pNext, native = native->GetNext())
    {
        if (!native || show->GetNativeShow() != native) return 0;
        if (show->pos() != native->pos() || show->length() != native->length()) return 0;
    }
    return native ? 0 : 1;
}

// In a gap the last show of the film before decides, reached through m_pPrev. A film without shows
// counts as visible.
int eaFilm::IsVisible(int frame, WORD mode) const
{
    if (!m_pFirst) return 1;
    if (frame < m_nPos)
    {
        if (m_pPrev) return m_pPrev->IsVisible(frame, mode);
        return m_pFirst->IsVisible(eftBeforeTween, mode);
    }
    if (frame >= endPos()) return m_pLast->IsVisible(eftAfterEnd, mode);
    return 1;
}

void eaFilm::RestoreFrames()
{
    if (!m_pNative) return;
    m_nPos = m_pNative->pos();
    m_nLength = m_pNative->length();
    for (eaShow* show = m_pFirst; show; show = show->m_pNext)
    {
        if (anShow* native = show->GetNativeShow())
        {
            show->m_nPos = native->pos();
            show->m_nLength = native->length();
        }
    }
}

int eaFilm::SaveLayoutChange(esUndo* undo)
{
    // Layout writes belong inside a modification, where the history records them.
    assert(esObject::GetUndo() != nullptr);
    if (!m_pNative) return 0;
    if (m_pNext)
    {
        // If this film and all after it moved by the same c and changed nothing else, one
        // OffsetOfBackward stores them, and the 1 tells exSaveLayoutChange to stop. When the first
        // film grew by 5 and pushed the rest, it is written item by item, and the second film then
        // stores the common shift of 5.
        const int c = m_nPos - m_pNative->pos();
        int same = 1;
        for (const eaFilm* film = this; film && same; film = film->m_pNext)
            same = film->IsOnlyOffseted(c);
        if (same)
        {
            m_pNative->OffsetOfBackward(c, undo);
            return 1;
        }
    }
    m_pNative->SetPos(m_nPos);
    m_pNative->SetLength(m_nLength);
    for (eaShow* show = m_pFirst; show; show = show->m_pNext)
    {
        if (anShow* native = show->GetNativeShow())
        {
            native->SetPos(show->pos());
            native->SetLength(show->length());
        }
    }
    return 0;
}

// ------------------------------------------------------------------ eaFilmBox

UINT eaFilmBox::Compress()
{
    // kept does not run ahead of i, so packing in place overwrites no entry still to be read, and
    // the order stays.
    UINT kept = 0;
    for (UINT i = 0; i < GetCount(); i++)
        if (m_pItems[i]) m_pItems[kept++] = m_pItems[i];
    SetCount(kept);
    return kept;
}

void eaFilmBox::Resize(UINT n)
{
    SetCount(0);
    SetCount(n);
}

void eaFilm::GetMoveRange(int first, int last, int& lo, int& hi) const
{
    // A film wholly inside the selection moves along with it and sets no limit.
    if (m_nPos >= first && endPos() <= last) return;
    if (first < endPos() && m_nPos < last)
    {
        for (const eaShow* show = m_pFirst; show; show = show->m_pNext)
        {
            show->GetMoveRange(m_nPos, first, last, lo, hi);
            // Once a key reaches last, later shows lie further right and cannot narrow hi any
            // more.
            if (m_nPos + show->pos() >= last) break;
        }
    }
    else if (m_nPos >= last)
        hi = std::min(hi, m_nPos);
    else
        lo = std::max(lo, endPos());
}

void eaFilm::EnumSelectedShow(const FRAMESELINFO* sel, const std::function<void(eaShow*)>& fn) const
{
    if (!sel || !fn) return;
    // The next pointer is read after fn returns, so fn must not delete the show it is given.
    for (eaShow* show = m_pFirst; show; show = show->m_pNext)
        if (show->IsKeySelected(sel)) fn(show);
}

int eaFilm::RemoveFrame(const FRAMESELINFO* sel)
{
    if (!m_pNative || !sel) return 0;
    // The stored film deletes itself when the selection covers it whole.
    if (m_pNative->RemoveFrame(sel)) m_pNative = nullptr;
    return 1;
}

void eaFilm::GetFrameSelState(const FRAMESELINFO* sel, WORD& flags) const
{
    if (!sel || sel->nFirst >= endPos() || sel->nLast < m_nPos) return;
    // Flags are only added, so one word can gather several films: 0x10 for a touched film, 0x40
    // when the selection reaches the next, 0x100 for an action's key and 0x200 for an effect's.
    flags |= 0x10;
    if (m_pNext && sel->nLast >= m_pNext->pos()) flags |= 0x50;
    for (const eaShow* show = m_pFirst; show; show = show->m_pNext)
        if (show->IsKeySelected(sel)) flags |= show->isKindOf(eaEffect::ID()) ? 0x200 : 0x100;
}

namespace
{
// A run of frame cells [a, b) of a timeline row, one pixel in from the left edge.
RECT CellRect(int a, int b, int y)
{
    return RECT{a * esFramePainter::m_cxBoxWidth + 1, y, b * esFramePainter::m_cxBoxWidth,
                y + esFramePainter::m_cyBoxHeight};
}

// The tween line into the key, with its ends marked where they are the tween's own.
void DrawTween(esFramePainter* painter, const eaShow* show, int base, int from, int to, int y, DWORD flags)
{
    const int key = show->pos(), t = show->tweeningLenght();
    if (t <= 0) return;
    const int a = std::max(from, key - t), b = std::min(key, to);
    if (a >= b) return;
    // An end is marked only where clipping did not cut it: with the key at 10 and a tween of 4,
    // drawing from 8 starts at 8 instead of 6, so just the key's end gets its bit.
    if (a == key - t) flags |= 0x10;
    if (b == key) flags |= 0x20;
    const int w = esFramePainter::m_cxBoxWidth;
    painter->DrawPointerLine((base + a) * w, (base + b) * w, y, flags);
}
} // namespace

void eaShow::Draw(esFramePainter* painter, int base, int from, int to, int y, WORD mode)
{
    if (!painter) return;
    const int end = endPos();
    if (from <= end && end <= to) painter->DrawSplitLine((base + end) * esFramePainter::m_cxBoxWidth, y);
    if (m_nLength < 2) return;
    // The hold begins one cell after the key, whose own cell eaEffect or eaAction has drawn before
    // calling this. A batch space takes precedence over the visibility test.
    const int a = std::max(from, m_nPos + 1), b = std::min(end, to);
    if (a >= b) return;
    RECT r = CellRect(base + a, base + b, y);
    if (m_nBatchSpace > 0)
        painter->FillFrame(&r, isKindOf(eaEffect::ID()) ? esFramePainter::tlbEffectBatch : esFramePainter::tlbActionBatch);
    else if (IsFrameVisible((float)(m_nPos + 1), 0, mode))
        painter->FillFrame(&r, esFramePainter::tlbHold);
}

void eaEffect::Draw(esFramePainter* painter, int base, int from, int to, int y, WORD mode)
{
    if (!painter) return;
    if (from <= m_nPos && m_nPos < to)
        painter->DrawEffectKey((base + m_nPos) * esFramePainter::m_cxBoxWidth, y, m_builder.GetEffectInfo() & 3);
    DrawTween(painter, this, base, from, to, y, 0);
    eaShow::Draw(painter, base, from, to, y, mode);
}

void eaAction::Draw(esFramePainter* painter, int base, int from, int to, int y, WORD mode)
{
    if (!painter) return;
    if (from <= m_nPos && m_nPos < to)
    {
        const DWORD* info = GetActionInfo();
        painter->DrawPostureKey((base + m_nPos) * esFramePainter::m_cxBoxWidth, y, info && (*info & 0x80000) ? 1 : 0);
    }
    DrawTween(painter, this, base, from, to, y, 0x01);
    eaShow::Draw(painter, base, from, to, y, mode);
}

void eaFilm::Draw(esFramePainter* painter, int from, int to, int y, WORD mode)
{
    if (!painter || m_nPos >= to) return;
    const int start = std::max(from, m_nPos);
    if (start < endPos())
    {
        // Shows draw in frames relative to the film, and m_nPos goes along as their base for the
        // way back to pixels.
        const int d0 = start - m_nPos, d1 = to - m_nPos;
        for (eaShow* show = m_pFirst; show && show->startPos() < d1; show = show->m_pNext)
        {
            const int e = std::min(d1, show->endPos());
            if (d0 < e) show->Draw(painter, m_nPos, d0, e, y, mode);
        }
    }
    const DWORD stop = m_pNative ? m_pNative->m_stop.dwStop : 0;
    if ((stop & 7) && m_nPos >= from)
    {
        DWORD flags = stop & 7;
        // The two state bits count in play mode only, and 0x4 wins when both are set.
        if (painter->IsPlayMode())
        {
            if (m_dwState & 0x4)
                flags |= 0x10;
            else if (m_dwState & 0x100)
                flags |= 0x20;
        }
        if (stop & 0x10000) flags |= 0x100;
        painter->DrawActionMark(m_nPos * esFramePainter::m_cxBoxWidth, y, flags);
    }
    // Cells behind the film and its repeats, up to the next film, are filled as invisible when the
    // last show leaves the object hidden.
    const int g = m_nPos + GetLenghtEx(to);
    if (g < to && !IsVisible(g, mode))
    {
        const int a = std::max(g, from), b = std::min(to, m_pNext ? m_pNext->pos() : to);
        if (a < b)
        {
            RECT r = CellRect(a, b, y);
            painter->FillFrame(&r, esFramePainter::tlbInvisible);
        }
    }
}

void eaFilm::DrawRepeatFrames(esFramePainter* painter, RECT* rect)
{
    if (painter) painter->DrawRepeatFrames(rect, m_nLength, 0);
}
