// A document played by the slideshow player: its papers as play pages, the medium that
// presents them, and the host's services through the library's registered helpers.
#include "document/doc/esplayscene.h"

#include <algorithm>
#include <cmath>

#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/core/ephost.h"
#include "document/core/eptext.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfpage.h"
#include "document/scene/sgmedia.h"
#include "document/animation/eaactslice.h"
#include "document/scene/tplykpr.h"

esPlayScene::esPlayScene(esBaseDoc* doc) : m_pDoc(doc), m_pMedia(std::make_unique<sgMedia>(nullptr)) {}

// The stage has deleted its play pages (and so left the presenters without one) before this.
esPlayScene::~esPlayScene() = default;

esPageList* esPlayScene::GetPageList() const
{
    return m_pDoc ? m_pDoc->get_ppl() : nullptr;
}

esStage::esStage(esPlayWindow* window, esBaseDoc* doc) : esStage(window, doc, nullptr)
{
    auto scene = std::make_unique<esPlayScene>(doc);
    esPlayScene* own = scene.get();
    m_ownScene = std::move(scene);
    m_pScene = own;
    if (m_pDoc) m_pScene->OnPlaying(1);
    own->Attach(this);
}

void esPlayScene::Attach(esStage* stage)
{
    m_pStage = stage;
    // The presenter tells the stage about page switches, so it is made with the stage.
    m_pMedia = std::make_unique<sgMedia>(stage);
    if (!stage) return;
    stage->set_ppl(GetPageList());
    stage->SetMedia(m_pMedia.get());
    stage->SetCurLamp(m_pMedia->GetLamp());
}

void esPlayScene::OnPlaying(int playing)
{
    if (m_pDoc) m_pDoc->OnPlaying(playing);
}

int esPlayScene::GetPlayPageCount()
{
    esPageList* list = GetPageList();
    return list ? list->GetPaperCount() : 0;
}

void esPlayScene::ResetMedia()
{
    // Each show starts without a page or a transition: the first one shown is laid out afresh.
    m_pMedia->RemovePageSwitch();
    ClearActivePage();
    m_pMedia->GetSubLamp()->SetActivePage(nullptr);
}

void esPlayScene::ClearActivePage()
{
    m_pMedia->GetLamp()->SetActivePage(nullptr);
}

void esPlayScene::OnSizeWindow(RECT* rect)
{
    if (!rect) return;
    m_rcClient = *rect;
    elfLamp* lamp = m_pMedia->GetLamp();
    lamp->RecalcLayout(rect);
    if (elfPPage* page = lamp->GetPage())
    {
        if (TPlyKpr* keeper = page->GetPlayKpr()) keeper->SetViewInfo(lamp->GetViewRect(), lamp->GetPageScale());
        page->SetUpFlags(0xFF);
    }
}

DWORD esPlayScene::GetPageState()
{
    elfPPage* page = GetActivePage();
    return page ? page->GetPageState() : 0;
}

void esPlayScene::UpdatePageState()
{
    elfLamp* lamp = m_pMedia->GetLamp();
    if (elfPPage* page = lamp->GetPage()) page->UpdatePageState(lamp->GetCurTabula(nullptr));
}

int esPlayScene::GetActivePageIndex()
{
    elfPPage* page = GetActivePage();
    return page ? page->GetPPage() : -1;
}

int esPlayScene::IsShowingPage()
{
    return m_pMedia->GetLamp()->HasActivePage();
}

int esPlayScene::HasFocusSubject()
{
    return m_pMedia->GetLamp()->HasFocusSubject();
}

int esPlayScene::GetFocusState()
{
    elfPPage* page = m_pMedia->GetLamp()->GetPage();
    return page && page->GetFocusSubj() ? page->GetFocusState() : 0;
}

void esPlayScene::BeginExitFocus()
{
    // The render thread reads the hover under the page's lock.
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page || !lamp->LockPage(page)) return;
    page->GetHover()->BeginExitFocus();
    lamp->UnlockPage();
}

int esPlayScene::BeginFocusAt(POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page || page->GetFocusSubj()) return 0;
    // Display-code subjects answer a hit test with flag 4.
    ELFHITTAG tag(page, clientPoint.x, clientPoint.y, 0);
    lamp->OnHitTest(tag, 4);
    elfSubject* subject = nullptr;
    if (tag.GetHitCode() == 4 && tag.GetHitItem() && tag.GetHitItem()->isKindOf(elfSubject::ID()))
        subject = static_cast<elfSubject*>(tag.GetHitItem());
    if (!subject || subject->GetDbCode() != elfSubject::elf_dbcode_full || subject->OnDbCode(page) != elfSubject::elf_dbcode_full)
        return 0;
    if (!lamp->LockPage(page)) return 0;
    const int started = page->GetHover()->BeginFocus(subject, 0xFF000000, 100, lamp);
    lamp->UnlockPage();
    return started;
}

void esPlayScene::CheckUpdateFrame(elfPPage* page)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    if (!page || !lamp->LockPage(page)) return;
    page->CheckUpdateFrame();
    lamp->UnlockPage();
}

int esPlayScene::IsFocalizerBusy()
{
    elfPPage* page = GetActivePage();
    return page && page->GetFocalizer()->IsBusy() ? 1 : 0;
}

int esPlayScene::WheelPage(UINT keys, int delta, POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!delta || !page || page->GetFocalizer()->IsBusy()) return 0;
    D2DMatrix hand = page->GetHandMatrix();
    if (keys & MK_CONTROL)
    {
        const float s = page->GetScale();
        if (s <= 0) return 0;
        float scale = s;
        if (delta < 0)
            scale = std::max(1.0f, s * 0.9f);
        else if (s < 10)
            scale = std::min(10.0f, s * 1.1f);
        if (std::fabs(scale / s - 1.0f) <= 0.01f) return 0;
        // The page point under the cursor stays under it.
        const zPoint at = lamp->VtoP(clientPoint);
        hand.Translate((FLOAT)at.x, (FLOAT)at.y, 0);
        hand.Scale(scale / s, scale / s, 0);
        hand.Translate((FLOAT)-at.x, (FLOAT)-at.y, 0);
    }
    else
    {
        const zRect& camera = lamp->GetCameraRect();
        const float handScale = hand.GetScale() > 0 ? hand.GetScale() : 1.0f;
        const float sign = delta < 0 ? -1.0f : 1.0f;
        if (keys & MK_SHIFT)
            hand.Translate(sign * camera.Width() / 20.0f / handScale, 0, 0);
        else
            hand.Translate(0, sign * camera.Height() / 10.0f / handScale, 0);
    }
    return lamp->SetHandMatrix(page, hand, 0);
}

int esPlayScene::RemovePageScale(POINT clientPoint)
{
    elfPPage* page = m_pMedia->GetLamp()->GetPage();
    return page ? page->RemoveScale(clientPoint) : 0;
}

int esPlayScene::TapPage(POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page) return 0;
    // A tap hit test (flags 9): clickable contents answer it.
    ELFHITTAG tag(page, clientPoint.x, clientPoint.y, 0);
    lamp->OnHitTest(tag, 9);
    return elfClickArea::DispatchTap(page, tag);
}

int esPlayScene::HitPageItem(POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page) return 0;
    ELFHITTAG tag(page, clientPoint.x, clientPoint.y, 0);
    lamp->OnHitTest(tag, 9);
    elfItem* item = tag.GetHitItem();
    return item && (item->isKindOf(elfChoiceBox::ID()) || item->isKindOf(elfChoiceArea::ID())) ? 1 : 0;
}

float esPlayScene::GetPageScale()
{
    elfPPage* page = m_pMedia->GetLamp()->GetPage();
    return page ? page->GetScale() : 0.0f;
}

int esPlayScene::ZoomPageToArea(const RECT& area)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page || page->GetFocalizer()->IsBusy()) return 0;
    const zPoint a = lamp->VtoC(POINT{area.left, area.top});
    const zPoint b = lamp->VtoC(POINT{area.right, area.bottom});
    const float w = (float)std::abs(b.x - a.x), h = (float)std::abs(b.y - a.y);
    const float scale = page->GetScale();
    if (w <= 0 || h <= 0 || scale <= 0) return 0;
    const zRect& camera = lamp->GetCameraRect();
    const float sx = std::max(1.0f, camera.Width() / w * 0.9f);
    const float sy = std::max(1.0f, camera.Height() / h * 0.9f);
    const float factor = page->AdjustZoomScale(std::min(sx, sy));
    // The rectangle's centre, a page point, goes to the camera's centre at the new scale.
    const zPoint q = lamp->VtoP(POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    const zPoint centre = camera.CenterPoint();
    D2DMatrix m;
    m.Translate((FLOAT)-q.x, (FLOAT)-q.y, 1);
    m.Scale(scale * factor, scale * factor, 1);
    m.Translate((FLOAT)centre.x, (FLOAT)centre.y, 1);
    return lamp->SetHandMatrix(page, m, 0);
}

int esPlayScene::PeekMouseMessage(DWORD ms)
{
    return epPeekMouseMessage(ms, 0);
}

esPlayOptions esPlayScene::GetPlayOptions()
{
    esPlayOptions options;
    options.playOption = esSetting::m_play_option;
    options.ripple = esSetting::m_wRipple;
    options.rippleColour = esSetting::m_crRipple;
    return options;
}

void esPlayScene::CheckFocalize(elfPPage* page)
{
    if (page) page->CheckFocalize();
}

int esPlayScene::GetTabulaState()
{
    elfTabula* tabula = m_pMedia->GetLamp()->GetCurTabula(nullptr);
    if (!tabula) return kNoTabula;
    return (tabula->CanUndo() ? kCanUndo : 0) | (tabula->CanRedo() ? kCanRedo : 0) | (tabula->IsEmpty() ? kEmpty : 0);
}

WORD esPlayScene::GetKprCommand(eKprCommand which)
{
    elfPPage* page = GetActivePage();
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    if (!keeper) return 0;
    switch (which)
    {
    case kNextStep: return (WORD)keeper->NextStepCommand();
    case kPreviousStep: return (WORD)keeper->PreviousStepCommand();
    case kNextPage: return (WORD)keeper->NextPageCommand();
    case kBackPage: return (WORD)keeper->BackPageCommand();
    case kReturn: return (WORD)keeper->ReturnCommand();
    }
    return 0;
}

int esPlayScene::CanResume()
{
    elfPPage* page = GetActivePage();
    return page && page->GetPlayKpr() && page->GetActiveSlice() ? 1 : 0;
}

int esPlayScene::IsBkMode()
{
    // A page loaded in a background-only mode stands for the list's mode: pages do not move.
    elfPPage* page = GetActivePage();
    return page && page->GetPageMode() != 0 ? 1 : 0;
}

int esPlayScene::StepPageSwitch(int framesMade)
{
    elfPageSwitch* running = m_pMedia->GetPageSwitch();
    return running ? running->NextFrame(framesMade) : -1;
}

int esPlayScene::DrawPageSwitch(D2DRenderTarget*)
{
    elfPageSwitch* running = m_pMedia->GetPageSwitch();
    return running && m_pStage ? running->Render(m_pStage->GetLayers()) : 0;
}

void esPlayScene::RemovePageSwitch()
{
    m_pMedia->RemovePageSwitch();
}

int esPlayScene::HasPageSwitch()
{
    return m_pMedia->GetPageSwitch() ? 1 : 0;
}

int esPlayScene::GetViewRect(RECT* rect)
{
    if (!rect) return 0;
    const zRect& view = m_pMedia->GetLamp()->GetViewRect();
    // Before the first page is laid out the view is the whole play area.
    *rect = view.Width() <= 0 || view.Height() <= 0 ? m_rcClient : (RECT)view;
    return 1;
}

int esPlayScene::GetPageArea(RECT* rect)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    if (!rect || !lamp->GetPage()) return 0;
    *rect = lamp->GetPageRectOnView();
    return 1;
}

namespace
{
eaActScene* ActOf(elfPPage* page)
{
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    return keeper ? keeper->GetScene() : nullptr;
}
} // namespace

elfPPage* esPlayScene::LoadPlayPage(esStage* stage, int index, int* hasKeeper)
{
    if (hasKeeper) *hasKeeper = 0;
    if (!stage || index < 0 || index >= GetPlayPageCount()) return nullptr;
    auto* page = new elfPPage(stage, index);
    page->Reload(stage->UsePageMode());
    // The page's act is prepared as soon as the page is loaded.
    if (eaActScene* act = ActOf(page)) act->OnInitPlay();
    page->UpdatePageState();
    if (hasKeeper) *hasKeeper = page->GetPlayKpr() ? 1 : 0;
    return page;
}

void esPlayScene::DeletePlayPage(elfPPage* page)
{
    if (!page) return;
    // A page going while shown leaves the presenters first: they must never draw a freed page.
    if (m_pMedia->GetLamp()->GetPage() == page) m_pMedia->GetLamp()->SetActivePage(nullptr);
    if (m_pMedia->GetSubLamp()->GetPage() == page) m_pMedia->GetSubLamp()->SetActivePage(nullptr);
    delete page;
}

elfPPage* esPlayScene::GetActivePage()
{
    return m_pMedia->GetActivePage();
}

void esPlayScene::SetActivePage(elfPPage* page)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    lamp->SetActivePage(page);
    if (!page) return;
    lamp->RecalcLayout(&m_rcClient);
    if (TPlyKpr* keeper = page->GetPlayKpr()) keeper->SetViewInfo(lamp->GetViewRect(), lamp->GetPageScale());
    // Every layer of the page newly shown is drawn with the next frame.
    page->SetUpFlags(0xFF);
    page->UpdatePageState(lamp->GetCurTabula(nullptr));
    if (m_pStage) m_pStage->InvalidateCanvas(1);
}

int esPlayScene::GetPageIndex(elfPPage* page)
{
    return page ? page->GetPPage() : -1;
}

int esPlayScene::GetKprPageIndex(elfPPage* page, int next)
{
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    if (!keeper) return -1;
    return next ? keeper->NextPageIndex() : keeper->PreviousPageIndex();
}

int esPlayScene::PageIDtoPPage(WORD id)
{
    esPageList* list = GetPageList();
    return list ? list->PageIDtoPPage(id) : -1;
}

// The act's entry from behind needs the act's seek to its last step, which the keeper does not
// offer: the page plays from its start.
void esPlayScene::OnBackIn(elfPPage*) {}

int esPlayScene::ActNextStep(elfPPage* page, int bClick)
{
    eaActScene* act = ActOf(page);
    return act ? (int)act->OnNextStep(bClick) : 0;
}

int esPlayScene::ActRestart(elfPPage* page)
{
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    if (!keeper) return 0;
    keeper->Replay();
    return 1;
}

int esPlayScene::ActRollback(elfPPage* page, int previous)
{
    eaActScene* act = ActOf(page);
    return act ? act->OnRollback(previous) : 0;
}

DWORD esPlayScene::ActPromoteFrame(elfPPage* page)
{
    eaActScene* act = ActOf(page);
    if (!act) return 0;
    const DWORD flags = (DWORD)act->PromoteFrame(0);
    // The actors whose acts moved mark their layers for the next frame.
    page->UpdateFrame(nullptr);
    return flags;
}

int esPlayScene::GetActSliceState(elfPPage* page)
{
    eaActScene* act = ActOf(page);
    return act && act->GetActive() ? act->GetActive()->GetPlayState() : -1;
}

int esPlayScene::MsgBox(const WCHAR* text, UINT flags)
{
    return esMsgBox(text, flags);
}

const WCHAR* esPlayScene::LoadAppString(WORD id)
{
    return esHelper::LoadAppString(id);
}

int esPlayScene::GetStatePath(zwstr& path)
{
    return epGetStatePath(path);
}

void esPlayScene::GetDefLogFont(LOGFONTW* font)
{
    if (font) ::GetDefLogFont(font, 1);
}
