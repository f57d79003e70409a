// The scene side of a show: page activation with its transition, the page map and the blank
// page, layout and the page's frame.
#include "document/scene/sgmedia.h"

#include "document/animation/esslideinfo.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/tplykpr.h"

namespace
{
// Copies a presenter's rectangles and page state into plain values, so both presenters can be
// described alike. Without a page both flags are 0; the blank page gives hasPage 1 and blank 1.
elfPageSwitch::Side SideOf(const elfLamp& lamp)
{
    elfPageSwitch::Side side;
    side.view = lamp.GetViewRect();
    side.pageOnView = lamp.GetPageRectOnView();
    side.hasPage = lamp.GetPage() ? 1 : 0;
    side.blank = lamp.GetPage() && lamp.GetPage()->IsEmptyPage() ? 1 : 0;
    return side;
}
} // namespace

esPageMap::~esPageMap()
{
    delete m_pBlankPage;
}

elfPPage* esPageMap::GetBlankPage(esStage* stage)
{
    // Later calls return the page made first, whatever stage they pass.
    if (!m_pBlankPage)
    {
        m_pBlankPage = new elfPPage(stage, -1);
        m_pBlankPage->LoadEmptyPage();
    }
    return m_pBlankPage;
}

void esPageMap::Register(elfPPage* page)
{
    if (!page) return;
    // The number is drawn after the null test, so a null page uses up no id: the first two pages
    // get 1 and 2.
    const int id = NextId();
    page->SetPageID((DWORD)id);
    SetAt(id, page);
}

sgMedia::sgMedia(esStage* stage) : m_pStage(stage), m_lamp(stage), m_subLamp(nullptr) {}

sgMedia::~sgMedia()
{
    delete m_pPageSwitch.exchange(nullptr);
    m_images.Clear();
}

void sgMedia::SetActivePage(elfPPage* page)
{
    if (m_lamp.SetActivePage(page)) RecalcLayoutPage();
}

void sgMedia::OnNewPageLoaded(elfPPage* page)
{
    m_pages.Register(page);
    SetActivePage(page);
}

void sgMedia::OnPageActive(elfPPage* page)
{
    if (page == m_lamp.GetPage()) return;
    m_subLamp.CopyFrom(m_lamp);
    elfPageSwitch* made = nullptr;
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    // With a transition already running, or no keeper, made stays null and the stage is told of
    // the page alone.
    if (keeper && !m_pPageSwitch.load())
    {
        const tag_SLIDEINFO* info = keeper->GetSlideInfo();
        WORD effect = info->wEffect;
        // A low byte of 0 means no transition. For 0xFF only that byte is replaced: 0x02FF with a
        // pick of 0x13 becomes 0x0213.
        if (effect & 0xFF)
        {
            // The random effect picks anew for every turn, from the generator all pages share.
            if ((effect & 0xFF) == 0xFF) effect = (WORD)((effect & 0xFF00) | (elfPage::GetRandSwitchEffect() & 0xFF));
            made = new elfPageSwitch(SideOf(m_lamp), SideOf(m_subLamp), effect, info->wNext);
            m_pPageSwitch.store(made);
        }
    }
    if (m_pStage) m_pStage->OnPageActive(page, made);
}

void sgMedia::RemovePageSwitch()
{
    delete m_pPageSwitch.exchange(nullptr);
}

void sgMedia::OnSizeWindow(RECT* rect)
{
    if (!rect) return;
    // The canvas size is only kept here; the layout below goes by the stage's client rectangle.
    m_szCanvas.cx = rect->right - rect->left;
    m_szCanvas.cy = rect->bottom - rect->top;
    RecalcLayoutPage();
}

void sgMedia::Reset()
{
    // A reset medium runs no transition.
    RemovePageSwitch();
    m_lamp.SetActivePage(nullptr);
    if (m_pStage) m_pStage->OnPageActive(nullptr, nullptr);
    m_nResetWord = 0;
    elfPPage* page = m_lamp.GetPage();
    // Registered ids start at 1, so id 0 can only be the blank page, which need not be set again.
    if (!page || page->GetPageID() != 0)
    {
        if (m_lamp.SetActivePage(m_pages.GetBlankPage(m_pStage))) RecalcLayoutPage();
    }
}

void sgMedia::UpdateFrame(elfPPage* page)
{
    if (!page) page = m_lamp.GetPage();
    if (!page) return;
    // The unlock below follows this result, so a lock that was not obtained is not released.
    const int locked = m_lamp.LockPage(page);
    page->UpdateFrame(&m_lamp);
    if (locked) m_lamp.UnlockPage();
}

void sgMedia::UpdatePageState()
{
    if (elfPPage* page = m_lamp.GetPage()) page->UpdatePageState(m_lamp.GetCurTabula(nullptr));
}

DWORD sgMedia::GetPageState() const
{
    elfPPage* page = m_lamp.GetPage();
    return page ? page->GetPageState() : 0;
}

void sgMedia::RecalcLayoutPage()
{
    elfPPage* page = m_lamp.GetPage();
    // Without a stage there is no client rectangle to fit the page to.
    if (!m_pStage || !page) return;
    m_lamp.RecalcLayout(&m_pStage->GetClientRect());
    page->SetUpFlags(0xFF);
}
