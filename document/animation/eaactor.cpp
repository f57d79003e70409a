// Actors: the editing films of one animated object, its frame selection and its role's
// appearance on the timeline.
#include "document/animation/eaactor.h"

#include "base/zlinks.h"
#include <algorithm>
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/scene/elfscene.h"

// Keeps an actor's editing films as a linked chain built from the role's stored films, and answers
// timeline questions by walking it. Initialize rebuilds the chain when the role was modified, then
// InitializeShow passes one action record through the films, each taking what the one before
// returned. The position searches stop at the first match and so count on films in timeline order.
// The frame selection is a separate heap record whose absence means nothing is selected; its last
// frame is inclusive, whereas a film's end position is exclusive.
const DWORD eaActor::m_palette[10] = {0xFF00FF00, 0xFF007FFF, 0xFFFF7F00, 0xFF007F7F, 0xFF00FFFF,
                                      0xFFFFFF00, 0xFF9933CC, 0xFFFF0000, 0xFF7F7F00, 0xFF7F7F7F};
// Shared by all actors, so roles coloured one after another get different entries until the
// palette wraps.
WORD eaActor::m_wNextColor = 0;

eaActor::eaActor(elfActor* subject, esRole* role) : m_pRole(role), m_pSubject(subject)
{
    // The closed state comes back from the role's style, where Open and Close keep it; a role with
    // index 0xFFFF starts open.
    if (role && role->GetIndex() != 0xFFFF && (role->GetStyle() & esRole::kClosed)) m_wState |= kClosed;
    m_start.dwInfo = 255;
    ReloadFilms();
}

// Films and selection belong to the actor; the role and subject are borrowed and stay.
eaActor::~eaActor()
{
    RemoveAllFilms();
    delete m_pSel;
}

// Every eaFilm pointer taken earlier is invalid afterwards. The role's modify flags are erased so
// that the next Initialize does not reload again, and the selection survives.
void eaActor::ReloadFilms()
{
    RemoveAllFilms();
    if (!m_pRole) return;
    m_pRole->EraseModifyFlags(0);
    for (anFilm* film = m_pRole->GetFirstFilm(); film; film = film->GetNextFilm())
    {
        eaFilm* edit = new eaFilm(film);
        Add(edit);
        // Loaded after Add, when the film already has its m_pActor.
        edit->LoadItems();
    }
}

void eaActor::RemoveAllFilms()
{
    zChain<eaFilm>{&eaFilm::m_pNext, m_pFirstFilm, m_pLastFilm}.DeleteAll();
    m_wState &= (WORD) ~(kHasEffect | kHasAction);
}

void eaActor::Add(eaFilm* film)
{
    if (!film) return;
    zLinks<eaFilm>{&eaFilm::m_pNext, &eaFilm::m_pPrev, m_pFirstFilm, m_pLastFilm}.AtTail(film);
    film->m_pActor = this;
}

// Reloading comes first, so that the action chain runs over the new films. An actor without films
// leaves the range alone; with films from 5 to an extended end of 20, a range of 10 to 15 becomes
// 5 to 20.
int eaActor::Initialize(int& first, int& last)
{
    int reloaded = 0;
    if (m_pRole && m_pRole->IsModified())
    {
        ReloadFilms();
        reloaded = 1;
    }
    InitializeShow();
    if (m_pFirstFilm)
    {
        last = std::max(last, GetLastPosEx());
        first = std::min(first, m_pFirstFilm->pos());
    }
    return reloaded;
}

void eaActor::InitializeShow()
{
    m_start.dwInfo = 255;
    m_start.matrix.Reset();
    m_matrix = GetRoleMatrix();
    // A role matrix that cannot be inverted leaves the identity, so GetInvertedMatrix has a usable
    // matrix either way.
    if (m_matrix.IsInvertible())
        m_matrix.Invert();
    else
        m_matrix.Reset();
    tag_ACTIONINFO* info = &m_start;
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext) info = film->Initialize(info);
}

eaFilm* eaActor::InitFilms()
{
    m_wState |= kPrepared;
    int n = 0;
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext, n++)
    {
        // The low word takes the film's number and the high word is kept: for the third film
        // 0x00050007 becomes 0x00050002. GetFilm searches by this low word.
        film->m_nIndex = (int)(((DWORD)film->m_nIndex & 0xFFFF0000u) | (DWORD)(n & 0xFFFF));
        film->ResetState();
    }
    return m_pFirstFilm;
}

int eaActor::IsVisible() const
{
    return IsStyled(esRole::kInvisible) ? 0 : 1;
}

int eaActor::IsInvisible() const
{
    return IsStyled(esRole::kInvisible);
}

int eaActor::IsLocked() const
{
    return IsStyled(esRole::kLocked);
}

int eaActor::IsStyled(WORD bits) const
{
    return (m_pRole && (m_pRole->GetStyle() & bits)) ? 1 : 0;
}

int eaActor::IsPerform() const
{
    return IsStyled(esRole::kPerform);
}

WORD eaActor::GetShowMode() const
{
    return m_pRole ? (WORD)(m_pRole->GetStyle() & 0x0300) : 0;
}

TAgent* eaActor::GetAgent() const
{
    return m_pSubject ? m_pSubject->GetAgent() : nullptr;
}

eaAct* eaActor::GetAct() const
{
    TAgent* agent = GetAgent();
    return agent ? agent->GetAct() : nullptr;
}

esObject* eaActor::GetOwnerObject() const
{
    return m_pSubject ? m_pSubject->GetObject() : nullptr;
}

const WCHAR* eaActor::GetRoleName() const
{
    return m_pRole ? m_pRole->GetName() : nullptr;
}

const Gdiplus::Matrix& eaActor::GetRoleMatrix() const
{
    static const Gdiplus::Matrix identity;
    return m_pRole ? static_cast<const Gdiplus::Matrix&>(m_pRole->GetMatrix()) : identity;
}

int eaActor::GetTotalMatrix(Gdiplus::Matrix& m, WORD parts) const
{
    TAgent* agent = GetAgent();
    if (!agent) return 0;
    if (!agent->GetTotalMatrix(&m, parts, nullptr)) return 0;
    // Prepended, so the role matrix acts on a point before the agent's transform. Parts 41 and 43
    // contain bit 3 and include it; 33 does not.
    if (parts & 0x8) m.Multiply(&GetRoleMatrix(), Gdiplus::MatrixOrderPrepend);
    return 1;
}

eaFilm* eaActor::GetFilm(WORD key) const
{
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
        if ((WORD)(film->m_nIndex & 0xFFFF) == key) return film;
    return nullptr;
}

eaFilm* eaActor::GetFilmAt(int f) const
{
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
        if (film->pos() <= f && f < film->endPos()) return film;
    return nullptr;
}

// The start is not tested, so a frame in a gap gets the film after it. With films 0 to 10 and 20
// to 30, frame 15 finds the second and frame 30 finds none.
eaFilm* eaActor::GetAfterFilm(int f) const
{
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
        if (f < film->endPos()) return film;
    return nullptr;
}

// Past the last film the last one answers, so null means there are no films.
eaFilm* eaActor::GetDomanFilm(int f) const
{
    eaFilm* film = GetAfterFilm(f);
    return film ? film : m_pLastFilm;
}

eaFilm* eaActor::FindFragment(int f, int n) const
{
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
        if (f < film->pos() + film->GetLenghtEx(n)) return film;
    return nullptr;
}

eaShow* eaActor::GetShowAt(int f, int mode) const
{
    eaFilm* film = GetFilmAt(f);
    return film ? film->GetShowAt(f, mode) : nullptr;
}

eaAction* eaActor::GetActionAt(int f, int mode) const
{
    eaShow* show = GetShowAt(f, mode);
    return (show && show->isOf(eaAction::ID())) ? static_cast<eaAction*>(show) : nullptr;
}

eaEffect* eaActor::GetEffectAt(int f, int mode) const
{
    eaShow* show = GetShowAt(f, mode);
    return (show && show->isOf(eaEffect::ID())) ? static_cast<eaEffect*>(show) : nullptr;
}

int eaActor::GetLastPos() const
{
    return m_pLastFilm ? m_pLastFilm->endPos() : 0;
}

int eaActor::GetLastPosEx() const
{
    return m_pLastFilm ? m_pLastFilm->pos() + m_pLastFilm->GetLenghtEx(-1) : 0;
}

// When a film's extended length covers f, that film gives the end; in a gap f itself comes back,
// and f at or past n gives n.
int eaActor::ReleaseFilms(int f, int n) const
{
    if (f >= n) return n;
    for (eaFilm* film = m_pFirstFilm; film && f >= film->pos(); film = film->m_pNext)
        if (f < film->pos() + film->GetLenghtEx(n)) return film->GetFilmsEndPos(f, n);
    return f;
}

int eaActor::ReleaseNullFrame(int f, int n) const
{
    eaFilm* film = m_pFirstFilm;
    for (; film && f >= film->pos(); film = film->m_pNext)
        if (f < film->pos() + film->GetLenghtEx(n)) return f;
    // In a gap the answer is the last empty frame before the next film, bounded by n. With the
    // next film at 20 and f at 12, n = 30 gives 19 and n = 15 gives 15.
    if (film && film->pos() <= n) return film->pos() - 1;
    return n;
}

int eaActor::GetVisibleState(eaFilm* film) const
{
    if (!m_pFirstFilm) return 1;
    return (film ? film : m_pFirstFilm)->IsVisible(-1, GetShowMode());
}

int eaActor::GetImageType(eaAct* act, int kind) const
{
    if (!m_pRole || !act) return -1;
    if (kind == 0) return act->GetIconType();
    if (act->IsHasChildren()) return IsClosed() ? 0 : 1;
    return -1;
}

void eaActor::EnumFilms(const std::function<void(const eaFilm*)>& fn) const
{
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext) fn(film);
}

void eaActor::EnumActions(const std::function<void(eaShow*)>& fn) const
{
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
        for (eaShow* show = film->GetFirstShow(); show; show = show->GetNext()) fn(show);
}

void eaActor::EnumSelectedFilm(const std::function<void(eaFilm*, FRAMESELINFO*)>& fn) const
{
    if (!m_pSel) return;
    // A selection of 10 to 12 takes a film starting at 12 but not one ending at 10. The loop reads
    // m_pSel again after fn, so fn must not clear the selection.
    for (eaFilm* film = m_pFirstFilm; film && film->pos() <= m_pSel->nLast; film = film->m_pNext)
        if (film->endPos() > m_pSel->nFirst) fn(film, m_pSel);
}

// The films are chosen by the actor's own selection and the shows by sel, so without a selection
// here nothing is visited, whatever sel holds.
void eaActor::EnumSelectedShow(const FRAMESELINFO* sel, const std::function<void(eaShow*)>& fn) const
{
    EnumSelectedFilm([&](eaFilm* film, FRAMESELINFO*) { film->EnumSelectedShow(sel, fn); });
}

int eaActor::exGetFrameSelState(int& lo, int& hi, WORD& st) const
{
    if (!m_pSel) return 0;
    st |= 0x1;
    // Starting from lo = 0 and hi = -1, a first selection of 4 to 6 is taken over; another actor's
    // 4 to 7 then clears bit 2, which the caller must have set beforehand.
    if (hi < lo)
    {
        lo = m_pSel->nFirst;
        hi = m_pSel->nLast;
    }
    else if (lo != m_pSel->nFirst || hi != m_pSel->nLast)
        st &= (WORD)~0x4;
    for (const eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
        film->GetFrameSelState(m_pSel, st);
    return 1;
}

int eaActor::exGetMoveRange(CRRANGE* range, int& a, int& b) const
{
    if (!m_pSel) return 0;
    // The range handed on is half open: frames 3 to 5 become 3 and 6.
    const int first = m_pSel->nFirst, end = m_pSel->nLast + 1;
    if (range)
    {
        range->nMin = std::min(range->nMin, first);
        range->nMax = std::max(range->nMax, end);
    }
    // The first film at or after the selection's end still bounds a move to the right.
    for (const eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
    {
        film->GetMoveRange(first, end, a, b);
        if (film->pos() >= end) break;
    }
    return 1;
}

void eaActor::exSetFrameSel(int first, int last)
{
    if (!m_pSel) m_pSel = new FRAMESELINFO;
    m_pSel->nFirst = first;
    m_pSel->nLast = last;
}

int eaActor::exClearFrameSel()
{
    // The selected bit goes even when there was no frame selection; the answer tells only about
    // the latter.
    m_wState &= (WORD)~kSelected;
    if (!m_pSel) return 0;
    delete m_pSel;
    m_pSel = nullptr;
    return 1;
}

int eaActor::exIsFrameSelected(int f) const
{
    return (m_pSel && m_pSel->nFirst <= f && f <= m_pSel->nLast) ? 1 : 0;
}

void eaActor::exGetSelRange(int& lo, int& hi) const
{
    if (!m_pSel) return;
    lo = std::min(lo, m_pSel->nFirst);
    hi = std::max(hi, m_pSel->nLast);
}

int eaActor::exGetSelStartPos() const
{
    return m_pSel ? m_pSel->nFirst : -1;
}

eaAction* eaActor::exGetPointedAction(int f) const
{
    // Only a selection of exactly the one frame f points at an action.
    if (!m_pSel || m_pSel->nFirst != f || m_pSel->nLast != f) return nullptr;
    return GetActionAt(f, 1);
}

int eaActor::ModifyColor(DWORD argb)
{
    return m_pRole ? m_pRole->SetColor(argb) : 0;
}

DWORD eaActor::Get_ARGB_Color()
{
    if (!m_pRole) return 0;
    // Colour 0 means none yet. The chosen colour is stored in the role, so later calls return the
    // same one.
    if (m_pRole->GetColor() == 0)
    {
        m_pRole->SetColor(m_palette[m_wNextColor]);
        m_wNextColor = (WORD)((m_wNextColor + 1) % 10);
    }
    return m_pRole->GetColor();
}

DWORD eaActor::Get_RGB_Color()
{
    const DWORD c = Get_ARGB_Color();
    // Alpha is dropped and red and blue change places: 0xFF007FFF becomes 0x00FF7F00.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void eaActor::Open()
{
    // Both the actor's bit and the role's style change, so that an actor built later from this
    // role starts in the same state.
    m_wState &= (WORD)~kClosed;
    if (m_pRole) m_pRole->RemoveStyle(esRole::kClosed, nullptr);
}

void eaActor::Close()
{
    m_wState |= kClosed;
    if (m_pRole) m_pRole->AddStyle(esRole::kClosed, nullptr);
}
