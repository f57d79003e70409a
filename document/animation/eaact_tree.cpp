// The act tree's walks: finding acts, the small play queries, the subtree's state snapshot and
// what the animation editor asks of the acts (frame selections, film offsets, enumerations).
#include <algorithm>
#include <cmath>
#include <functional>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/anfilm.h"
#include "document/animation/anobject.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eacanvastarget.h"
#include "document/animation/eafilm.h"
#include "document/animation/tagent.h"
#include "document/core/esobject.h"

// Walks the act tree, mostly by recursion from an act into m_children, while upward searches
// follow m_pParent. Detach keeps both directions in step: the child leaves the list, kHasChildren
// goes with the last one, and the child is unlinked but not deleted. The walks differ in where
// they stop: several do not look below a package act and some pass over divisions or slices, so
// the walk chosen decides which actors an editor request reaches. SerializeState stores and
// restores the play state over the same tree, which must have the same shape both times.
void eaAct::Detach(eaAct* child)
{
    if (!child || child->m_pParent != this) return;
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_children.empty()) m_dwFlags &= ~(DWORD)kHasChildren;
    child->m_pParent = nullptr;
}

// The search starts at the parent, so an act is not its own child, and an ancestor at any height
// counts.
int eaAct::IsChildOf(const eaAct* a) const
{
    if (!a) return 0;
    for (const eaAct* p = m_pParent; p; p = p->m_pParent)
        if (p == a) return 1;
    return 0;
}

eaAct* eaAct::SearchUp(const WCHAR* id)
{
    for (eaAct* a = this; a; a = a->m_pParent)
        if (a->isOf(id)) return a;
    return nullptr;
}

// Looks at the direct children without descending. A null actor matches the first child that has
// no actor.
eaAct* eaAct::FindAct(const eaActor* actor) const
{
    for (eaAct* child : m_children)
        if (child->GetActor() == actor) return child;
    return nullptr;
}

eaAct* eaAct::FindAct(const esObject* obj, const WCHAR* id)
{
    if (GetOwnObj() == obj && isOf(id)) return this;
    for (eaAct* child : m_children)
        if (eaAct* found = child->FindAct(obj, id)) return found;
    return nullptr;
}

// Depth first, the act itself before its children. A first film is needed in either case; with any
// at 0, m_nChanged must be set as well.
eaAct* eaAct::GetFirstAct(int any)
{
    eaActor* actor = GetActor();
    if (actor && actor->GetFirstFilm() && (any || m_nChanged)) return this;
    for (eaAct* child : m_children)
        if (eaAct* found = child->GetFirstAct(any)) return found;
    return nullptr;
}

int eaAct::IsBatchble() const
{
    esObject* owner = GetOwnObj();
    return owner ? owner->IsBatchble() : 0;
}

void eaAct::SetExType(int type)
{
    // The old type is cleared first, or its bits would mix with the new ones. Three bits are kept:
    // type 4 is stored as 0x40, and 9 would be stored as 1.
    m_dwFlags = (m_dwFlags & ~(DWORD)kExTypeMask) | kHasExType | (((DWORD)type & 7) << 4);
}

void eaAct::ApplyExType(eaFilm* film) const
{
    if (!film || !(m_dwFlags & kHasExType)) return;
    const DWORD ex = (m_dwFlags >> 4) & 7;
    const DWORD mask = (7u << 3) | (7u << 26);
    // The type goes into the play state twice, at bits 3-5 and at bits 26-28: type 4 sets 0x20 and
    // 0x10000000. The other bits of the film's state stay as they were.
    film->SetPlayState((film->GetPlayState() & ~mask) | (ex << 3) | (ex << 26));
}

void eaAct::PrependMatrixTo(Gdiplus::Matrix* m) const
{
    if (m && !m_showMatrix.IsIdentity()) m->Multiply(&m_showMatrix, Gdiplus::MatrixOrderPrepend);
}

POINT eaAct::GetNumberDisplayPostion() const
{
    const RECT* r = GetRect();
    return POINT{r->left, r->top};
}

// ---------------------------------------------------------------- small play queries

int eaAct::InBatchSending() const
{
    if (!m_pFilm || (m_pFilm->GetPlayState() & kStatusMask) != kPlaying) return 0;
    return (m_pFilm->GetBatchInfo() & 0xFF) ? 1 : 0;
}

int eaAct::IsClickable() const
{
    if (!m_pFilm) return 0;
    const DWORD s = m_pFilm->GetPlayState();
    return (s & eaFilm::kArmed) && ((s & kPendingMask) >> 3) == 4 ? 1 : 0;
}

int eaAct::InLastKeyPos() const
{
    eaFilm* film = m_pShow ? m_pShow->GetFilm() : nullptr;
    return film && film->GetLastShow() == m_pShow && m_pShow->GetKeyFrame() == m_nFrame ? 1 : 0;
}

WORD eaAct::GetTopicFashion() const
{
    if (!m_pFilm || !m_pShow) return 0;
    const tag_STOPBIT* stop = m_pFilm->GetStopbit();
    // Bits 17-19 of the stop word: 0x000A0000 gives 5.
    return stop ? (WORD)((stop->dwStop >> 17) & 7) : 0;
}

// ---------------------------------------------------------------- state snapshot

void eaAct::SerializeState(zArchive& a, zArchive& b)
{
    // An act without an actor writes nothing, not even a marker, so loading must meet the same
    // acts in the same order as storing did.
    if (GetActor())
    {
        if (a.IsStoring())
        {
            a.WriteInt32(m_nFrame);
            a.WriteDWord(m_dwFlags);
            b.WriteFloat(m_fPosition);
        }
        else
        {
            const int frame = a.ReadInt32();
            const DWORD flags = a.ReadDWord();
            const float position = b.ReadFloat();
            // A stored position that is no number would poison every matrix built from it.
            if (!std::isfinite(position)) zApiThrowMemoryException();
            // Seven low bits come back, among them the ex type in bits 4-6; higher stored bits are
            // dropped.
            m_dwFlags = flags & 0x7F;
            SetExecuteFrame(nullptr, frame, position);
        }
    }
    // A package stores its own state but nothing of the acts below it.
    if (IsPackage()) return;
    for (eaAct* child : m_children)
        child->SerializeState(a, b);
}

// ---------------------------------------------------------------- editor support

int eaAct::IsDivisionKind() const
{
    return isKindOf(eaActDiv::ID());
}

int eaAct::IsExactDivision() const
{
    return isOf(eaActDiv::ID());
}

int eaAct::SelectKeyFrames(int f)
{
    // Children go first because their result decides whether this actor must open. Bit 0 of the
    // answer means a frame was selected, bit 1 that a closed actor was opened.
    int r = 0;
    if (!IsPackage())
        for (eaAct* child : m_children)
            if (!child->IsExactDivision()) r |= child->SelectKeyFrames(f);
    eaActor* actor = GetActor();
    if (!actor) return r;
    // Opened for a hit further down, so that the row holding the selection is not folded away; a
    // hit in the actor's own films does not open it.
    if (r && actor->IsClosed())
    {
        actor->Open();
        r |= 2;
    }
    actor->exRemoveState(eaActor::kSelected);
    actor->exClearFrameSel();
    if (actor->GetShowAt(f, 1))
    {
        actor->exSetFrameSel(f, f);
        r |= 1;
    }
    return r;
}

// Answers how many actors have a selection. The caller starts with hi below lo, so that the first
// selection found sets the range.
int eaAct::GetFrameSelState(int& lo, int& hi, WORD& st) const
{
    eaActor* actor = GetActor();
    int n = actor ? actor->exGetFrameSelState(lo, hi, st) : 0;
    if (IsPackage()) return n;
    for (const eaAct* child : m_children)
        n += child->GetFrameSelState(lo, hi, st);
    return n;
}

int eaAct::ClearFrameSelect(const eaActor* except)
{
    eaActor* actor = GetActor();
    // Returning here leaves the acts below the excepted actor untouched too.
    if (actor && actor == except) return 0;
    int r = actor && actor->exClearFrameSel() ? 1 : 0;
    // A canvas act lets go of the shapes selected on its canvas too.
    if (isKindOf(eaActCvs::ID()))
        if (auto* canvas = dynamic_cast<eaCanvasTarget*>(GetOwnObj()); canvas && canvas->CancelActSelection()) r = 1;
    if (IsPackage()) return r;
    for (eaAct* child : m_children)
        r |= child->ClearFrameSelect(except);
    return r;
}

// The range is only widened, so the caller must preset first high and last low. A slice is left
// out with its whole subtree.
void eaAct::GetSelRange(int& first, int& last) const
{
    if (isKindOf(eaActSlice::ID())) return;
    if (eaActor* actor = GetActor()) actor->exGetSelRange(first, last);
    if (IsPackage()) return;
    for (const eaAct* child : m_children)
        child->GetSelRange(first, last);
}

int eaAct::OffsetAfterFilms(int start, int a, int b, int c)
{
    int r = start;
    int e = start;
    if (eaActor* actor = GetActor())
    {
        if (actor->exIsFrameSelected()) e = actor->exGetSelStartPos();
        if (start < 0)
        {
            if (e == 0) return 0;
            e = -e;
        }
        r = std::max(r, actor->exOffsetAfterFilms(e, a, b, c));
        if (e < 0 && r == 0) return 0;
    }
    if (IsPackage() || IsExactDivision()) return r;
    for (eaAct* child : m_children)
    {
        // Children get e, not start, so a selection on this act's actor sets the position for the
        // acts below. With a negative e the maximum keeps the tightest limit: -10 and then -4
        // gives -4, and a 0 ends the walk.
        r = std::max(r, child->OffsetAfterFilms(e, a, b, c));
        if (e < 0 && r == 0) return 0;
    }
    return r;
}

// The act itself is not offered to fn. A 0 from fn ends the walk at every level, while an exact
// division is skipped with all its acts.
int eaAct::EnumRoleActs(const std::function<int(eaAct*)>& fn)
{
    for (eaAct* child : m_children)
    {
        if (child->IsExactDivision()) continue;
        if (child->GetActor() && !fn(child)) return 0;
        if (!child->EnumRoleActs(fn)) return 0;
    }
    return 1;
}

void eaAct::EnumAllRoleActs(const std::function<void(eaAct*)>& fn)
{
    if (GetActor()) fn(this);
    for (eaAct* child : m_children)
        child->EnumAllRoleActs(fn);
}

// Here a nonzero answer from fn ends the walk and names the actor found. A closed actor is still
// offered, but its children are not; an actor without a role hides its whole subtree.
eaActor* eaAct::EnumExpandedActors(const std::function<int(eaActor*)>& fn)
{
    if (eaActor* actor = GetActor())
    {
        if (!actor->GetRole()) return nullptr;
        if (fn(actor)) return actor;
        if (actor->IsClosed()) return nullptr;
    }
    if (IsPackage()) return nullptr;
    for (eaAct* child : m_children)
    {
        if (child->IsDivisionKind()) continue;
        if (eaActor* found = child->EnumExpandedActors(fn)) return found;
    }
    return nullptr;
}

// Unlike EnumExpandedActors, this goes below closed actors. A package child is skipped entirely,
// its own actor included, though the walk may start at a package.
eaActor* eaAct::EnumVisualActors(const std::function<int(eaActor*)>& fn)
{
    if (eaActor* actor = GetActor())
    {
        if (!actor->GetRole()) return nullptr;
        if (fn(actor)) return actor;
    }
    for (eaAct* child : m_children)
    {
        if (child->IsPackage() || child->IsDivisionKind()) continue;
        if (eaActor* found = child->EnumVisualActors(fn)) return found;
    }
    return nullptr;
}

void eaAct::EnumSelectFilms(const std::function<void(eaFilm*, FRAMESELINFO*)>& fn)
{
    EnumExpandedActors([&fn](eaActor* actor) {
        // Films selected below a closed actor are not reached, since the walk stops there.
        actor->EnumSelectedFilm(fn);
        return 0;
    });
}
