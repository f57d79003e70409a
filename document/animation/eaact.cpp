// The play acts' links, icon type and their moves through the films: frames, loops, triggers,
// package mapping and play points.
#include "document/animation/eaact.h"
#include <algorithm>
#include <cmath>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaproject.h"
#include "document/animation/tagent.h"

// Keeps the play state of one node in a tree of acts and moves it through its actor's films.
// Initialize gathers frame ranges and clears the current film, and LoadFilms then picks the film
// to start with. Playing, seeking and restoring lead to SetExecuteFrame, which selects the show
// for a position and refreshes matrix and visibility. Repeat and progress flags live in each
// film's play state rather than in the act. Parent and child links are plain pointers, and no act
// deletes another here.
const WCHAR eaAct::classid_eaAct[] = u"eaAct";
ZOBJECT_IDENTITY(eaAct, zObject)
const WCHAR eaActCvs::classid_eaActCvs[] = u"eaActCvs";
ZOBJECT_IDENTITY(eaActCvs, eaAct)
const WCHAR eaActPack::classid_eaActPack[] = u"eaActPack";
ZOBJECT_IDENTITY(eaActPack, eaAct)

eaAct::eaAct(TAgent* agent) : m_pAgent(agent)
{
    m_wIconType = ComputeIconType();
}

// The agent's kind decides before the owner's class. Without an actor, only a division gets an
// icon of its own.
WORD eaAct::ComputeIconType() const
{
    if (!m_pAgent) return kIconPlain;
    if (!GetActor()) return m_pAgent->isKindOf(TAgtDiv::ID()) ? kIconDivision : kIconPlain;
    if (m_pAgent->isKindOf(TAgtTxt::ID())) return kIconText;
    if (m_pAgent->isKindOf(TAgtCvs::ID())) return kIconCanvas;
    esObject* owner = GetActor()->GetOwnerObject();
    if (!owner) return kIconPlain;
    // By class name: the object kinds stand above the animation floor.
    struct Kind
    {
        const WCHAR* name;
        WORD icon;
    };
    static const Kind kinds[] = {{u"esShapeBase", kIconShape}, {u"esTable", kIconTable},
                                 {u"esParaBox", kIconParaBox}, {u"esEquBox", kIconEquBox},
                                 {u"esCanvas", kIconCanvas},   {u"esPara", kIconText}};
    if (owner->isKindOf(u"esShapeGroup")) return TAgent::IsPackageObject(owner) ? kIconPackage : kIconGroup;
    // The first matching name wins, so the table's order matters for classes that are a kind of
    // several entries.
    for (const Kind& k : kinds)
        if (owner->isKindOf(k.name)) return k.icon;
    return kIconPlain;
}

int eaAct::IsPackage() const
{
    return isOf(eaActPack::ID());
}

eaAct::~eaAct()
{
    // The project and the linked acts drop their pointers to this act before it goes. The children
    // are left without a parent, not destroyed.
    if (m_pPlayProject) m_pPlayProject->ForgetAct(this);
    OnDetach();
}

eaActor* eaAct::GetActor() const
{
    return m_pAgent ? m_pAgent->GetActor() : nullptr;
}

esObject* eaAct::GetOwnObj() const
{
    return m_pAgent ? m_pAgent->GetOwnObj() : nullptr;
}

void eaAct::AddChild(eaAct* child)
{
    if (!child || child == this) return;
    if (child->m_pParent) child->OnDetach();
    child->m_pParent = this;
    m_children.push_back(child);
    m_dwFlags |= kHasChildren;
}

int eaAct::GetDepth() const
{
    int depth = 0;
    for (eaAct* a = m_pParent; a; a = a->m_pParent)
        depth++;
    return depth;
}

void eaAct::AppendMatrixTo(Gdiplus::Matrix* m) const
{
    // Adds only this act's own matrix; those of its parents are not included.
    if (m && !m_showMatrix.IsIdentity()) m->Multiply(&m_showMatrix, Gdiplus::MatrixOrderAppend);
}

// Acts without an actor take no number, so the numbers handed out have no gaps.
void eaAct::NumberRoles(WORD& counter)
{
    if (GetActor()) m_wRoleNumber = counter++;
}

// Cuts the links in both directions: this act leaves its parent, and its children become roots.
// The kHasChildren flag is cleared wherever a list becomes empty.
void eaAct::OnDetach()
{
    if (m_pParent)
    {
        auto& list = m_pParent->m_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (list.empty()) m_pParent->m_dwFlags &= ~(DWORD)kHasChildren;
        m_pParent = nullptr;
    }
    for (eaAct* child : m_children)
        child->m_pParent = nullptr;
    m_children.clear();
    m_dwFlags &= ~(DWORD)kHasChildren;
}

// Takes over frames, flags and display state only. The agent, the tree links and the current film
// and show stay this act's own.
void eaAct::CopyFrom(const eaAct* other)
{
    if (!other || other == this) return;
    m_nFirstFrame = other->m_nFirstFrame;
    m_nLastFrame = other->m_nLastFrame;
    m_nFrame = other->m_nFrame;
    m_fPosition = other->m_fPosition;
    m_dwFlags = other->m_dwFlags;
    m_wLevel = other->m_wLevel;
    m_wRoleNumber = other->m_wRoleNumber;
    std::copy(std::begin(other->m_corners), std::end(other->m_corners), m_corners);
    m_nChanged = other->m_nChanged;
    m_nVisibility = other->m_nVisibility;
    m_showMatrix = other->m_showMatrix;
}

// Takes the whole subtree apart without destroying any act. The link to this act's own parent
// remains.
void eaAct::ReleaseAllActs()
{
    for (eaAct* child : m_children)
    {
        child->ReleaseAllActs();
        child->m_pParent = nullptr;
    }
    m_children.clear();
    m_dwFlags &= ~(DWORD)kHasChildren;
}

// ---------------------------------------------------------------- play

int eaAct::IsModified(int clear)
{
    const int modified = m_nModified;
    if (clear) m_nModified = 0;
    return modified;
}

const RECT* eaAct::GetRect() const
{
    static const RECT empty{0, 0, 0, 0};
    return m_pAgent ? (const RECT*)&m_pAgent->GetRectA() : &empty;
}

// Widens the caller's first and last by the frames used in this subtree. Answers 1 when the act
// has an actor or a child outside a package reported one.
int eaAct::Initialize(WORD level, int& first, int& last, int force)
{
    m_pFilm = nullptr;
    // An inverted, empty range, so the first child's frames replace both ends through min and max.
    m_nFirstFrame = 0x7FFFFFFF;
    m_nLastFrame = 0;
    m_wLevel = level;
    WORD childLevel = level;
    eaActor* actor = GetActor();
    if (actor)
    {
        if (actor->Initialize(first, last)) SetExecuteFrame(nullptr, m_nFrame, m_fPosition);
        if (actor->IsHasEffect())
            m_dwFlags |= 0x4;
        else
            m_dwFlags &= ~(DWORD)0x4;
        if (actor->GetRole()) childLevel++;
    }
    if (force) m_dwFlags |= 0x2;
    int any = 0;
    for (eaAct* child : m_children)
    {
        // A package's children are always forced, and their range stays in this act, where
        // MappingFrame uses it as the span to play.
        if (IsPackage())
            child->Initialize(childLevel, m_nFirstFrame, m_nLastFrame, 1);
        else if (child->Initialize(childLevel, m_nFirstFrame, m_nLastFrame, force))
            any = 1;
    }
    if (any) m_dwFlags |= kHasChildren;
    // A range no child has widened fails this test and does not spread to the caller.
    if (!IsPackage() && m_nFirstFrame < m_nLastFrame)
    {
        first = std::min(first, m_nFirstFrame);
        last = std::max(last, m_nLastFrame);
    }
    OnInitialize(last < first ? 0 : last);
    return actor || any ? 1 : 0;
}

void eaAct::LoadFilms(eaProject* project)
{
    m_nFrame = -1;
    m_fPosition = 0;
    m_nVisibility = 1;
    if (eaActor* actor = GetActor())
    {
        m_pShow = nullptr;
        m_pFilm = actor->InitFilms();
        ApplyExType(m_pFilm);
        if (project) project->AddActor(this);
    }
    else if (project && project->GetOwner() != this && OnLoadOwnFilms())
        return;
    // A package's children are not loaded with the project; they follow the package's show through
    // MappingFrame.
    if (IsPackage()) return;
    for (eaAct* child : m_children)
        child->LoadFilms(project);
}

int eaAct::OnActiveShow()
{
    eaActor* actor = GetActor();
    if (!actor) return 1;
    // Reset first, so an act without a show ends up with the identity matrix.
    m_showMatrix.Reset();
    if (!m_pShow) return actor->GetVisibleState(nullptr);
    return m_pShow->CalcMatrix(m_fPosition, m_showMatrix, 1);
}

// With a film given, the frame is held between the previous film's end, or 0 for the first film,
// and this film's own end. If the previous film ends at 10 and this one at 30, frame 5 becomes 10
// and frame 35 becomes 30. The position is not limited.
void eaAct::SetExecuteFrame(eaFilm* film, int frame, float position)
{
    if (film)
    {
        const int end = film->GetEndPosEx();
        if (frame >= end)
            frame = end;
        else if (eaFilm* prev = film->GetPrevFilm())
            frame = std::max(frame, prev->GetEndPosEx());
        else if (frame < 0)
            frame = 0;
    }
    if (frame != m_nFrame)
    {
        m_nFrame = frame;
        m_nModified = 1;
    }
    eaShow* show = nullptr;
    // A negative frame means no show, which leaves the visibility to the actor's resting state.
    if (frame >= 0)
    {
        eaActor* actor = GetActor();
        if (!film && actor) film = actor->GetDomanFilm(frame);
        if (film) show = film->GetExcuteShow(position);
    }
    const eaShow* oldShow = m_pShow;
    // Compared before the new values are stored; OnActiveShow below then relies on the stored
    // ones.
    const int moved = show != m_pShow || position != m_fPosition;
    if (moved)
    {
        m_pShow = show;
        m_fPosition = position;
        m_nModified = 1;
    }
    const int visible = OnActiveShow();
    const int seen = visible != m_nVisibility;
    // Describes this call only, whereas m_nModified stays set until IsModified clears it.
    m_nChanged = show || moved || oldShow != show || seen ? 1 : 0;
    if (seen)
    {
        m_nVisibility = visible;
        m_nModified = 1;
    }
}

void eaAct::SetExecuteFrameEx(eaFilm* film, int frame, float position, int toChildren)
{
    if (GetActor()) SetExecuteFrame(film, frame, position);
    if (IsPackage())
    {
        // Comes after SetExecuteFrame because the mapping reads the show chosen there. The
        // children then receive the package's inner frame, not the timeline's.
        MappingFrame(frame, position);
        toChildren = 1;
    }
    if (!toChildren) return;
    for (eaAct* child : m_children)
        child->SetExecuteFrameEx(nullptr, frame, position, 1);
}

// A non-null slice means the active slice has not been reached on this branch. Acts with an
// unlocked actor then wait at frame -1 without a show.
void eaAct::SetActiveFrame(int frame, float position, eaAct* slice)
{
    if (slice == this)
    {
        m_nFrame = frame;
        // Null from here down, so the slice's whole subtree takes the frame.
        slice = nullptr;
    }
    else if (IsExactDivision())
    {
        // A division plays its part itself: its members wait until it is the active slice.
        m_nFrame = -1;
        slice = this;
    }
    else if (eaActor* actor = GetActor())
    {
        if (!actor->IsLocked())
        {
            if (slice)
                SetExecuteFrame(nullptr, -1, 0);
            else
                SetExecuteFrame(nullptr, frame, position);
        }
    }
    // Changes only the local copies, so the siblings of this act still get the unmapped frame.
    if (IsPackage()) MappingFrame(frame, position);
    for (eaAct* child : m_children)
        child->SetActiveFrame(frame, position, slice);
}

void eaAct::SetFrameEx(int frame)
{
    eaActor* actor = GetActor();
    // The position is the end of the frame: frame 7 is shown at 8.0.
    SetExecuteFrame(actor ? actor->GetFilmAt(frame) : nullptr, frame, (float)(frame + 1));
}

// Turns the progress of the package's show into a frame of its children's range. With a range of 0
// to 40, ratio 0.5 gives position 20 and frame 20, and ratio 1 gives position 40 but frame 39, the
// last one. Outside the film the frame becomes -1 and the children have no show.
void eaAct::MappingFrame(int& frame, float& position) const
{
    eaFilm* film = m_pShow ? m_pShow->GetFilm() : nullptr;
    if (GetActor() && film && m_nFirstFrame < m_nLastFrame && frame >= film->pos() && frame < film->GetEndPosEx())
    {
        const float r = m_pShow->GetRatio(position - (float)film->pos(), 0);
        const float span = (float)(m_nLastFrame - m_nFirstFrame);
        position = std::clamp((float)m_nFirstFrame + span * r, (float)m_nFirstFrame, (float)m_nLastFrame);
        frame = std::clamp((int)position, m_nFirstFrame, m_nLastFrame - 1);
        return;
    }
    frame = -1;
    position = 0;
}

// Moves only the frame counter, and only forward, stopping one frame short of the current film.
// With the film at 20, frame 25 gives 19. The show and matrix are not touched.
void eaAct::ForwardTo(int frame)
{
    if (m_pFilm && frame >= m_pFilm->pos()) frame = m_pFilm->pos() - 1;
    if (frame > m_nFrame)
    {
        m_nFrame = frame;
        m_nModified = 1;
    }
}

// Plays one step of the current film. Answers 0 while it goes on, 1 when it has reached its end
// and 3 when there is no film.
UINT eaAct::OnPlayFilm(int finish)
{
    if (!m_pFilm)
    {
        m_nFrame = -1;
        return 3;
    }
    eaFilm* film = m_pFilm;
    const int s = film->pos(), e = film->GetEndPosEx();
    int a = m_nFrame;
    DWORD st = film->GetPlayState();
    if (finish)
    {
        // Finishing jumps straight to the end, whatever repeat is set, and clears the backward
        // direction.
        a = std::max(a, e);
        film->SetPlayState(st & ~kBackward);
        SetExecuteFrameEx(film, a, (float)(a + 1), 0);
        return a >= e ? 1 : 0;
    }
    int c = a + 1;
    if (st & kRepeatMask)
    {
        if (st & kBackward)
        {
            c = a - 1;
            if (c < s)
            {
                st &= ~kBackward;
                c = s;
            }
        }
        else if (c >= e && (st & kLoop))
        {
            c = s;
            // Turning back repeats the last frame, but the position moves on. For a film from 10
            // to 20, frame 19 is shown at 20.0 going forward and then at 19.0 going backward. At
            // the start, frame 10 is likewise shown at 10.0 and then at 11.0.
            if (st & kBounce)
            {
                st |= kBackward;
                c = e - 1;
            }
        }
    }
    else if (a >= e)
        c = a;
    film->SetPlayState(st);
    if ((st & kLoop) || c < e)
    {
        // Going forward the position is the frame's end, going backward its beginning.
        if (c <= e) SetExecuteFrameEx(film, c, (float)((st & kBackward) ? c : c + 1), 0);
        return 0;
    }
    film->SetPlayState(st & ~kBackward);
    SetExecuteFrame(film, e, (float)(e + 1));
    return m_nFrame >= e ? 1 : 0;
}

int eaAct::OnTriggerFilm(int flag)
{
    if (!m_pFilm) return 0;
    // One frame before the start, so the next OnPlayFilm step lands on the film's first frame.
    m_nFrame = m_pFilm->pos() - 1;
    DWORD st = m_pFilm->GetPlayState();
    st = flag ? (st | kSequence) : (st & ~kSequence);
    st &= ~(kPendingMask | (DWORD)eaFilm::kArmed);
    st |= eaFilm::kReleased;
    m_pFilm->SetPlayState(st);
    return 1;
}

// Past the last film this leaves no current film, and OnPlayFilm then answers 3.
eaFilm* eaAct::TakeNextFilm()
{
    m_pFilm = m_pFilm ? m_pFilm->GetNextFilm() : nullptr;
    return m_pFilm;
}

// Removes the repeat and moves to the film's end, so the next OnPlayFilm step finds the film
// finished.
void eaAct::ExitLoop()
{
    if (!m_pFilm) return;
    m_pFilm->SetPlayState(m_pFilm->GetPlayState() & ~(kBackward | kRepeatMask | kBounce));
    const int b = std::max(m_pFilm->GetEndPosEx(), m_nFrame);
    SetExecuteFrameEx(m_pFilm, b, (float)b, 0);
}

// Goes back to the first played film whose stop word has bit 0x8 set. That film and the played
// ones after it are reset, and the act stands on its first frame. Null when there is no such film,
// with nothing changed.
eaFilm* eaAct::CheckFilmReuse()
{
    eaActor* actor = GetActor();
    if (!actor) return nullptr;
    eaFilm* film = actor->GetFirstFilm();
    for (; film; film = film->GetNextFilm())
    {
        const tag_STOPBIT* stop = film->GetStopbit();
        if ((film->GetPlayState() & kStatusMask) == kPlayed && stop && (stop->dwStop & 0x8)) break;
    }
    if (!film) return nullptr;
    for (eaFilm* f = film; f; f = f->GetNextFilm())
        if ((f->GetPlayState() & kStatusMask) == kPlayed) f->ResetState();
    m_pFilm = film;
    SetExecuteFrame(film, film->pos(), (float)film->pos());
    return film;
}

// ReadPoint must mirror this layout. An act without an actor writes nothing, and the states carry
// no count, so reading depends on the actor having the same number of films.
void eaAct::SavePoint(zArchive& ar) const
{
    eaActor* actor = GetActor();
    if (!actor) return;
    ar.WriteInt32(m_nFrame);
    ar.WriteFloat(m_fPosition);
    if (!m_pFilm)
    {
        // Marks that no film is current; the record ends here, without box index or states.
        ar.WriteWord(0xFFFF);
        return;
    }
    ar.WriteWord((WORD)(m_pFilm->GetIndex() & 0xFFFF));
    ar.WriteWord(m_wBoxIdx);
    for (eaFilm* f = actor->GetFirstFilm(); f; f = f->GetNextFilm())
        ar.WriteDWord(f->GetPlayState());
}

// Fills data only. If the record breaks off or names a film the actor lacks, the act itself has
// not been changed.
void eaAct::ReadPoint(zArchive& ar, PointData& data) const
{
    eaActor* actor = GetActor();
    if (!actor) return;
    data.nFrame = ar.ReadInt32();
    data.fPosition = ar.ReadFloat();
    data.wFilm = ar.ReadWord();
    data.states.clear();
    if (data.wFilm == 0xFFFF) return;
    if (!actor->GetFilm(data.wFilm)) zApiThrowMemoryException();
    data.wBoxIdx = ar.ReadWord();
    for (eaFilm* f = actor->GetFirstFilm(); f; f = f->GetNextFilm())
        data.states.push_back(ar.ReadDWord());
}

// Null means that there is no actor, that the named film does not exist or that the point has no
// current film. The last case is still applied.
eaFilm* eaAct::ApplyPoint(const PointData& data)
{
    eaActor* actor = GetActor();
    if (!actor) return nullptr;
    eaFilm* film = nullptr;
    if (data.wFilm != 0xFFFF)
    {
        film = actor->GetFilm(data.wFilm);
        if (!film) return nullptr;
        m_wBoxIdx = data.wBoxIdx;
        size_t i = 0;
        for (eaFilm* f = actor->GetFirstFilm(); f && i < data.states.size(); f = f->GetNextFilm(), i++)
            f->SetPlayState(data.states[i]);
        // Films before the current one count as played, going back until the first that is already
        // passed.
        for (eaFilm* f = film->GetPrevFilm(); f && (f->GetPlayState() & kStatusMask) != kPassed; f = f->GetPrevFilm())
            f->SetPlayState((f->GetPlayState() & ~kStatusMask) | kPlayed);
        // Later films start afresh, whatever states were stored for them.
        for (eaFilm* f = film->GetNextFilm(); f; f = f->GetNextFilm())
            f->ResetState();
        if (!film->GetPrevFilm()) ApplyExType(film);
        m_pFilm = film;
        SetExecuteFrame(film, data.nFrame, data.fPosition);
        // The stored frame may lie before the film's start (queued at pos - 1).
        m_nFrame = data.nFrame;
    }
    else
    {
        eaFilm* last = actor->GetLastFilm();
        // No current film means the films are over: they are marked played, and the act is placed
        // by the last one.
        for (eaFilm* f = last; f && (f->GetPlayState() & kStatusMask) != kPassed; f = f->GetPrevFilm())
            f->SetPlayState((f->GetPlayState() & ~kStatusMask) | kPlayed);
        m_pFilm = nullptr;
        if (last) SetExecuteFrame(last, data.nFrame, data.fPosition);
    }
    m_nModified = 1;
    return film;
}

eaFilm* eaAct::RestorePoint(zArchive& ar)
{
    PointData data;
    ReadPoint(ar, data);
    return ApplyPoint(data);
}

// Limits a copy of the position to the show's own span and leaves m_fPosition alone. With the film
// at 10, the key at 8 and 3 tweening frames, the span is 15 to 19, so 25 is answered as 19. In a
// film with batch info the span runs to the film's end.
eaShow* eaAct::GetExecuteShow(float& position) const
{
    eaFilm* film = m_pShow ? m_pShow->GetFilm() : nullptr;
    if (!film)
    {
        position = 0;
        return nullptr;
    }
    const float lo = (float)(film->pos() + m_pShow->pos() - m_pShow->tweeningLenght());
    const float hi = film->GetBatchInfo() ? (float)film->endPos() : (float)(film->pos() + m_pShow->pos() + 1);
    // std::clamp needs ordered bounds, which the max guarantees.
    position = std::clamp(m_fPosition, lo, std::max(lo, hi));
    return film->GetShowEx(position);
}

WORD eaAct::GetBatchMode(const eaShow* show) const
{
    const eaFilm* film = show ? show->GetFilm() : nullptr;
    if (!film || !film->GetBatchInfo() || show->GetBatchSpace() <= 0) return 0;
    // Rounded to the nearest frame, and both ends of the film count. For a film from 10 to 20,
    // position 20.4 is still inside, while 20.6 becomes 21 and gives 0.
    const int at = (int)std::lround(m_fPosition);
    return at >= film->pos() && at <= film->endPos() ? film->GetBatchInfo() : 0;
}
