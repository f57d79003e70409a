// Slices and the scene act: the project a slice owns, the scene's active slice, and the
// coupling of steps with the keeper's zoom topic.
#include "document/animation/eaactslice.h"
#include <functional>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/eafilm.h"
#include "document/animation/tkpr.h"
#include "document/animation/ttopic.h"
#include "document/scene/tplykpr.h"

// Ties the acts of a page to the projects that play their films. The scene passes step, rollback
// and frame calls to its active slice; the slice lets the keeper's zoom topic take or block a
// step, otherwise asks its own project, and copies the project's frame into m_nFrame. When play
// begins, the scene has the films loaded before it calls DoStartPlay. A jump travels through the
// film's play state: DoPromoteFrame sets the counter to 2, and GetActiveCommandFilm takes the jump
// off so that it is handed out once.
const WCHAR eaActSlice::classid_eaActSlice[] = u"eaActSlice";
const WCHAR eaActScene::classid_eaActScene[] = u"eaActScene";
const WCHAR eaActDiv::classid_eaActDiv[] = u"eaActDiv";

ZOBJECT_IDENTITY(eaActSlice, eaAct)
ZOBJECT_IDENTITY(eaActScene, eaActSlice)
ZOBJECT_IDENTITY(eaActDiv, eaActSlice)

eaActSlice::eaActSlice(TAgent* agent) : eaAct(agent), m_pProject(std::make_unique<eaProject>(this)) {}

eaActSlice::~eaActSlice() = default;

void eaActSlice::OnInitialize(int last)
{
    m_nEndFrame = last;
    m_pProject->Reset();
}

int eaActSlice::OnLoadOwnFilms()
{
    ReloadFilms();
    return 1;
}

TPlyKpr* eaActSlice::GetPlayKeeper() const
{
    return m_pScene ? m_pScene->GetPlayKpr() : nullptr;
}

void eaActSlice::ReloadFilms()
{
    // Reset comes before the first child adds its films and OnFilmLoaded after the last, so the
    // project is told once about the full set.
    m_pProject->Reset();
    for (int i = 0; i < GetChildCount(); i++)
        GetChild(i)->LoadFilms(m_pProject.get());
    m_pProject->OnFilmLoaded();
}

int eaActSlice::DoStartPlay(int from)
{
    m_nFrame = m_pProject->StartPlay(from);
    return m_nFrame;
}

UINT eaActSlice::DoNextStep(int flag)
{
    TKpr* keeper = m_pScene ? m_pScene->kpr() : nullptr;
    TTopic* topic = keeper ? keeper->GetTopic() : nullptr;
    if (topic && topic->IsOnFashion()) return 0;
    // A focused topic gets the step first; only when SetupTopics answers 0 does the step reach the
    // project.
    if (topic && topic->IsFocused() && topic->SetupTopics(GetAgent(), 0)) return 3;
    return m_pProject->OnNextStep(flag);
}

int eaActSlice::DoRollback(int backward)
{
    if (!GetPlayKeeper() || !m_pProject->OnRollback(backward)) return 0;
    m_nFrame = m_pProject->GetActiveFrame();
    return 1;
}

int eaActSlice::OnBackIn()
{
    return GetPlayKeeper() ? m_pProject->OnBackIn() : 0;
}

void eaActSlice::CancelFrameSel(int frame)
{
    ClearFrameSelect(nullptr);
    m_nFrame = frame;
}

int eaActSlice::GetSelectedFrameRange(int& first, int& last) const
{
    // Both ends start at the active frame, so without a selection in the children the range is
    // that single frame.
    first = last = GetActiveFrame();
    for (int i = 0; i < GetChildCount(); i++)
        GetChild(i)->GetSelRange(first, last);
    return GetActiveFrame();
}

int eaActSlice::OnTriggerForHitclick(eaAct* act)
{
    if (!m_pScene) return 0;
    TKpr* keeper = m_pScene->kpr();
    if (keeper && keeper->GetTopic()->IsOnFashion()) return 0;
    return m_pProject->OnTriggerForHitclick(act);
}

int eaActSlice::DoPromoteFrame()
{
    m_pProject->OnFlash(0);
    int a = (int)m_pProject->GetPlayFlags();
    eaAct* active = m_pProject->GetActiveAct();
    eaFilm* film = active ? active->GetFilm() : nullptr;
    if (film && !(film->GetPlayState() & eaFilm::kReleased))
    {
        const DWORD s = film->GetPlayState();
        if (a & 0x10000)
        {
            if (s & eaFilm::kCloseUp)
            {
                if (m_pScene && m_pScene->SetupTopic(active)) a |= 0x20;
            }
            else if ((s & eaFilm::kJump) && !(s & kCounterMask))
            {
                // Counter 0 becomes 2, the mark of a waiting jump. Later calls without bit 16 find
                // it and report bit 17 again until GetActiveCommandFilm clears kJump. A film with
                // kCloseUp does not get here, as the close-up is tested first.
                film->SetPlayState((s & ~kCounterMask) | (2u << 16));
                a |= 0x20000;
            }
        }
        else if ((s & eaFilm::kJump) && ((s >> 16) & 0xFF) == 2)
            a |= 0x20000;
    }
    if (m_pProject->GetActiveFrame() != m_nFrame)
    {
        m_nFrame = m_pProject->GetActiveFrame();
        a |= 0x10;
    }
    return a;
}

eaFilm* eaActSlice::GetActiveCommandFilm()
{
    eaAct* active = m_pProject->GetActiveAct();
    eaFilm* film = active ? active->GetFilm() : nullptr;
    if (!film) return nullptr;
    DWORD s = film->GetPlayState();
    if ((s & eaFilm::kReleased) || !(s & eaFilm::kJump) || ((s >> 16) & 0xFF) != 2) return nullptr;
    s &= ~(DWORD)eaFilm::kJump;
    TKpr* keeper = m_pScene ? m_pScene->kpr() : nullptr;
    if (keeper && keeper->GetTopic()->GetTopicAct() == active)
    {
        // The state is written before SetupTopics runs, so the jump is already off while the topic
        // works. The counter stays at 2, but without kJump the film is not picked again.
        film->SetPlayState(s);
        keeper->GetTopic()->SetupTopics(GetAgent(), 0);
    }
    else
        film->SetPlayState((s & ~kCounterMask) | (4u << 16));
    return film;
}

// ---------------------------------------------------------------- scene

eaActScene::eaActScene(TKpr* keeper) : eaActSlice(keeper), m_pActive(this)
{
    // The scene is its own scene, so the slice methods that go through m_pScene reach the keeper
    // for it too.
    m_pScene = this;
}

eaActScene::~eaActScene()
{
    // The acts go while the scene's project still exists; the base class releases that afterwards.
    ReleaseAllActs();
}

TKpr* eaActScene::kpr() const
{
    return static_cast<TKpr*>(m_pAgent);
}

TPlyKpr* eaActScene::GetPlayKpr() const
{
    return m_pAgent && m_pAgent->isKindOf(TPlyKpr::ID()) ? static_cast<TPlyKpr*>(m_pAgent) : nullptr;
}

void eaActScene::OnInitPlay()
{
    if (!GetPlayKpr()) return;
    // The state is read once, before OnLoadPlay can change it, so at most one of the two branches
    // starts the project.
    const int state = m_pProject->GetState();
    if (state == kProReset && OnLoadPlay(-1))
        DoStartPlay(-1);
    else if (state == kProLoaded)
        DoStartPlay(-1);
}

int eaActScene::OnLoadPlay(int from)
{
    TPlyKpr* keeper = GetPlayKpr();
    if (!keeper) return 0;
    if (!m_pActive) m_pActive = this;
    ReloadFilms();
    m_nFrame = from < 0 ? 0 : from;
    keeper->GetTopic()->OnPlay();
    return 1;
}

int eaActScene::OnBeginDraw(esRender*)
{
    TKpr* keeper = kpr();
    return m_pActive->IsPlaying() && keeper && keeper->GetTopic()->IsTopMost() ? 0 : 1;
}

int eaActScene::IndexOfSlice(const eaActSlice* slice) const
{
    int index = 0, found = -1;
    std::function<void(const eaAct*)> walk = [&](const eaAct* act) {
        if (found >= 0) return;
        if (act == slice)
        {
            found = index;
            return;
        }
        // Acts that are no slices are counted too: a scene with child A, A's child C and then
        // child B gives 0, 1, 2 and 3. SliceAt has to count the same way, or a stored place would
        // name another act.
        index++;
        for (int i = 0; i < act->GetChildCount(); i++)
            walk(act->GetChild(i));
    };
    walk(this);
    return found;
}

eaActSlice* eaActScene::SliceAt(int target)
{
    if (target < 0) return nullptr;
    int index = 0;
    eaAct* found = nullptr;
    std::function<void(eaAct*)> walk = [&](eaAct* act) {
        if (found) return;
        if (index++ == target)
        {
            found = act;
            return;
        }
        for (int i = 0; i < act->GetChildCount(); i++)
            walk(act->GetChild(i));
    };
    walk(this);
    return found && found->isKindOf(eaActSlice::ID()) ? static_cast<eaActSlice*>(found) : nullptr;
}

void eaActScene::SerializeState(zArchive& a, zArchive& b)
{
    // The place is looked up in the tree as it stands, before eaAct::SerializeState runs, so on
    // loading the acts must already be there. A stored -1 selects the scene.
    if (b.IsStoring())
        b.WriteInt32(IndexOfSlice(m_pActive));
    else
    {
        // A place outside the tree (or at an act that is no slice) names no slice.
        eaActSlice* slice = SliceAt(b.ReadInt32());
        m_pActive = slice ? slice : this;
    }
    eaAct::SerializeState(a, b);
}

void eaActScene::Clear()
{
    m_showMatrix.Reset();
    ReleaseAllActs();
    // The old active slice may be among the acts just released, so the pointer returns to the
    // scene; other methods use it without a null check.
    m_pActive = this;
    m_wSkipCode = 0;
    m_nChanged = 0;
    m_nVisibility = 1;
    m_fPosition = 1.0f;
    m_nFrame = 0;
    m_nFirstFrame = 0x7FFFFFFF;
    m_nLastFrame = 0;
}

void eaActScene::OnCompleteLoad(int flag)
{
    if (!flag || !m_pAgent) return;
    WORD counter = 0;
    m_pAgent->Initialize(counter);
}

int eaActScene::OnSliceChanged(eaActSlice* slice)
{
    if (!slice || slice == m_pActive) return 0;
    m_pActive = slice;
    if (slice != this) slice->SetScene(this);
    return 1;
}

int eaActScene::PromoteFrame(int)
{
    int a = m_pActive->DoPromoteFrame();
    if (TKpr* keeper = kpr()) a |= (int)keeper->GetTopic()->OnAction();
    return a;
}

int eaActScene::SetupTopic(eaAct* act)
{
    eaFilm* film = act ? act->GetFilm() : nullptr;
    if (!film) return 0;
    const DWORD s = film->GetPlayState();
    if ((s & kStatusMask) != kPlaying || (s & eaFilm::kReleased) || !(s & eaFilm::kCloseUp)) return 0;
    const tag_STOPBIT* stop = film->GetStopbit();
    // The fashion sits in bits 17 to 19 of the stop word: 0x60000 gives 3. eaFilm::ResetState sets
    // kCloseUp from the same bits.
    const WORD fashion = stop ? (WORD)((stop->dwStop >> 17) & 7) : 0;
    TKpr* keeper = kpr();
    return keeper && keeper->GetTopic()->SetupTopics(act->GetAgent(), fashion) ? 1 : 0;
}

int eaActScene::GetStepNumber() const
{
    if (m_pActive == this) return m_pProject->GetCurStepNumber();
    // Steps of a nested slice come on top of the scene's own: 4 and 2 give 6. The test above keeps
    // the scene from being counted twice.
    return m_pProject->GetCurStepNumber() + m_pActive->GetCurStepNumber();
}
