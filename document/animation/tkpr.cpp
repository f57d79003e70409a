// The page keeper: its load cycle, revival and the updates of its actors.
#include "document/animation/tkpr.h"
#include "document/scene/elfpage.h"

// Loading settles the slide settings and the frame rate first, then lets the scene complete its
// load and forces a revival. A revival re-initialises the act tree through UpdateActors, returns
// the scene to its frame, updates the actors' frames and only then marks the keeper valid. Clear
// empties the keeper and leaves it invalid, so that the next OnRevive does the work even without
// force.
const WCHAR TKpr::classid_TKpr[] = u"TKpr";
ZOBJECT_IDENTITY(TKpr, TAgent)

TKpr::TKpr(elfPage* page) : TAgent(nullptr, nullptr), m_topic(this), m_pPage(page), m_scene(this)
{
    m_slideInfo.SetAsDefault();
}

TKpr::~TKpr()
{
    m_scene.ReleaseAllActs();
}

void TKpr::Clear()
{
    m_wFlags = 0;
    m_matrixA.Reset();
    m_matrixB.Reset();
    m_topic.Reset();
    m_scene.Clear();
    ReleaseAllAgents();
    Invalidate();
}

void TKpr::OnEndLoad()
{
    tag_SLIDEINFO info;
    WORD skip = 0;
    BYTE docRate = 0;
    if (m_pPage && m_pPage->GetSlideSettings(&info, &skip, &docRate))
    {
        m_slideInfo = info;
        if (m_slideInfo.GetFPS() == 0)
        {
            // The low six bits of the page's rate byte are the rate: 0x5E gives 30, while 0x40
            // gives 0 and so falls back to 25.
            const int rate = docRate & 0x3F;
            m_slideInfo.SetFPS(rate ? rate : 25);
        }
        m_scene.SetSkipCode(skip);
    }
    else
        m_slideInfo.SetFPS(25);
    m_topic.Reset();
    m_scene.OnCompleteLoad(1);
    OnRevive(1);
}

int TKpr::OnRevive(int force)
{
    if (!m_nInvalid && !force) return 0;
    UpdateActors(1);
    m_nInvalid = 0;
    if (m_pPage) m_pPage->MarkupRevived();
    return 1;
}

void TKpr::UpdateActors(int keep)
{
    int first = 0x7FFFFFFF, last = 0;
    m_scene.Initialize(0, first, last, 0);
    const int f = m_scene.GetFrame();
    if (keep && f >= 0)
    {
        m_scene.SetActiveFrame(f, (float)(f + 1), m_scene.GetActive());
        m_scene.SetFrame(f);
    }
    UpdateFrame();
}

void TKpr::UpdateFrame()
{
    UpdateActorItems(m_pPage);
}
