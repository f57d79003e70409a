// A document played by the slideshow player: its papers as play pages, the medium that
// presents them, and the host's services through the library's registered helpers.
#include "document/doc/esplayscene.h"

#include "document/brushes/escamera.h"

#include <algorithm>
#include <cmath>

#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/core/ephost.h"
#include "document/core/eptext.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/player/esvideoplayer.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfphoto.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/elfcorepage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/sgmedia.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/scene/tplykpr.h"

esPlayScene::esPlayScene(esBaseDoc* doc)
    : m_pDoc(doc), m_pMedia(std::make_unique<sgMedia>(nullptr)), m_pItem(std::make_unique<elfCoreItem>())
{
}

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
    m_pPageCore = std::make_unique<elfCorePage>(stage);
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
    // Each show starts without a transition, on the medium's blank page: the first page shown
    // is laid out afresh and comes in over it with its own transition, as every later one does.
    m_pMedia->RemovePageSwitch();
    m_pMedia->GetSubLamp()->SetActivePage(nullptr);
    m_pMedia->Reset();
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

int esPlayScene::DoubleTapPage(POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page) return kDoubleTapNothing;
    ELFHITTAG tag(page, clientPoint.x, clientPoint.y, 0);
    lamp->OnHitTest(tag, 4);
    esStage* stage = page->GetStage();
    esVideoPlayer* player = stage ? stage->GetVideoPlayer() : nullptr;
    elfItem* item = tag.GetHitItem();
    if (item && item->isKindOf(elfAudio::ID()))
    {
        if (!player || player->GetMedia() != item) return kDoubleTapNothing;
        player->Seek(0);
        return kDoubleTapMediaRewound;
    }
    if (item && item->isKindOf(elfPhoto::ID()) && static_cast<elfPhoto*>(item)->IsTaked())
    {
        // A camera running into another photo only closes; into this one or none, it opens
        // into it again.
        int again = 1;
        if (m_pCamera && m_pCamera->GetState() != kCmraClosed)
        {
            again = m_pCamera->GetPhoto() == item;
            m_pCamera.reset();
        }
        if (again) m_pTappedPhoto = item;
        return kDoubleTapPhoto;
    }
    elfSubject* subject = nullptr;
    if (tag.GetHitCode() == 4 && item && item->isKindOf(elfSubject::ID())) subject = static_cast<elfSubject*>(item);
    if (!subject || subject->GetDbCode() != elfSubject::elf_dbcode_full || subject->OnDbCode(page) != elfSubject::elf_dbcode_full)
        return kDoubleTapNothing;
    if (player) player->ClosePanel();
    if (elfCoreList* list = page->GetCoreObjectList())
        if (elfCoreObject* core = list->Find(subject)) core->Reset();
    return kDoubleTapFocusSubject;
}

void esPlayScene::CheckUpdateFrame(elfPPage* page)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    if (!page || !lamp->LockPage(page)) return;
    page->CheckUpdateFrame();
    lamp->UnlockPage();
}

void esPlayScene::UpdateFrame(elfPPage* page)
{
    // The presenter takes the page matrix the act built (a close-up's zoom) with the frame.
    m_pMedia->UpdateFrame(page);
}

void esPlayScene::SetUpFlags(elfPPage* page, DWORD flags)
{
    if (page) page->SetUpFlags((WORD)(flags & 0xFFFF));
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
        // The page point under the cursor stays under it; the page glides to the new scale
        // over the focalizer's second (the change follows the hand matrix, in canvas units).
        const zPoint at = lamp->VtoP(clientPoint);
        const zPoint shown = lamp->VtoC(clientPoint);
        D2DMatrix change;
        change.Translate((FLOAT)-shown.x, (FLOAT)-shown.y, 1);
        change.Scale(scale / s, scale / s, 1);
        change.Translate((FLOAT)shown.x, (FLOAT)shown.y, 1);
        const POINT anchor{at.x, at.y}, fixed{shown.x, shown.y};
        page->SetupTransfrom(change, anchor, fixed, fixed);
        return page->GetFocalizer()->IsBusy();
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
    // A press that went down on another item (or another part of it) is no tap.
    const int other =
        m_bPressed && (tag.GetHitItem() != m_pPressedItem || (m_pItem->GetHitCode() && !m_pItem->GetSameHit(tag)));
    m_pItem->Reset();
    m_bPressed = 0;
    m_pPressedItem = nullptr;
    if (other) return 0;
    // A hot zone: the subject it holds in front goes back, else its act is triggered.
    if (tag.pAct && tag.GetHitCode() == 1 && tag.GetHitItem() && tag.GetHitItem()->isKindOf(elfSubject::ID()))
    {
        elfHover* hover = page->GetHover();
        if (hover->IsFocused() && hover->GetSubject() == tag.GetHitItem())
        {
            BeginExitFocus();
            return 1;
        }
        m_pTappedAct = tag.pAct;
        return 1;
    }
    // The camera opens on the Player thread: the stage posts it once its lock is let go.
    if (tag.GetHitItem() && tag.GetHitItem()->isKindOf(elfPhoto::ID()) && tag.IsHit())
    {
        m_pTappedPhoto = tag.GetHitItem();
        return 1;
    }
    return elfClickArea::DispatchTap(page, tag);
}

void* esPlayScene::TakeTappedPhoto()
{
    void* photo = m_pTappedPhoto;
    m_pTappedPhoto = nullptr;
    return photo;
}

void* esPlayScene::TakeTappedAct()
{
    void* act = m_pTappedAct;
    m_pTappedAct = nullptr;
    return act;
}


int esPlayScene::HitPageItem(POINT clientPoint)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page) return 0;
    ELFHITTAG tag(page, clientPoint.x, clientPoint.y, 0);
    lamp->OnHitTest(tag, 9);
    elfItem* item = tag.GetHitItem();
    if (item && (item->isKindOf(elfMedia::ID()) || item->isKindOf(elfPhoto::ID()))) return tag.IsHit();
    // A hot zone: a clickable act's area.
    if (tag.pAct && tag.GetHitCode() == 1) return 1;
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
    if (w <= 0 || h <= 0 || page->GetScale() <= 0) return 0;
    const zRect& camera = lamp->GetCameraRect();
    const float sx = std::max(1.0f, camera.Width() / w * 0.9f);
    const float sy = std::max(1.0f, camera.Height() / h * 0.9f);
    const float factor = page->AdjustZoomScale(std::min(sx, sy));
    // The rectangle's centre goes to the camera's centre at the new scale, gliding there: the
    // change follows the hand matrix, in canvas units, about the centre as the canvas shows it.
    const POINT mid{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const zPoint anchor = lamp->VtoP(mid);
    const zPoint from = lamp->VtoC(mid);
    const zPoint centre = camera.CenterPoint();
    D2DMatrix change;
    change.Translate((FLOAT)-from.x, (FLOAT)-from.y, 1);
    change.Scale(factor, factor, 1);
    change.Translate((FLOAT)centre.x, (FLOAT)centre.y, 1);
    page->SetupTransfrom(change, POINT{anchor.x, anchor.y}, POINT{from.x, from.y}, POINT{centre.x, centre.y});
    return page->GetFocalizer()->IsBusy();
}

// ---------------------------------------------------------------- the page dragged by the fingers

void esPlayScene::BeginPageDrag()
{
    elfPPage* page = m_pMedia->GetLamp()->GetPage();
    m_drag.page = page;
    m_drag.since = 0;
    if (page) m_drag.start = page->GetHandMatrix();
}

int esPlayScene::DragPage(const float matrix[6])
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page || page != m_drag.page || page->GetFocalizer()->IsBusy()) return 0;
    // The gesture is in view pixels: on the canvas it is the view's move seen through the
    // camera (view to canvas after canvas to view), after the page's matrix at the start.
    D2DMatrix hand = m_drag.start;
    hand.Multiply(lamp->GetMatrixCtoV(), 1);
    hand.Multiply(D2DMatrix(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]), 1);
    hand.Multiply(lamp->GetMatrixVtoC(), 1);
    // Followed exactly while the fingers hold it, also past the camera's edges.
    return lamp->SetHandMatrix(page, hand, 1);
}

int esPlayScene::ReleasePageDrag(float dy, DWORD ms)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    m_drag.since = 0;
    if (!page || page != m_drag.page) return 0;
    const D2DMatrix& hand = page->GetHandMatrix();
    const int flicked = ms && dy != 0;
    // Where the flick carries the page: its move in view pixels, on the canvas.
    D2DMatrix coasted = hand;
    if (flicked)
    {
        coasted.Multiply(lamp->GetMatrixCtoV(), 1);
        coasted.Multiply(D2DMatrix(1, 0, 0, 1, 0, dy), 1);
        coasted.Multiply(lamp->GetMatrixVtoC(), 1);
    }
    // A page zoomed in coasts on, kept in the camera, or stays where it was let go.
    if (hand.GetScale() >= 1.5f)
    {
        if (!flicked) return 0;
        page->AdjustHandMatrix(coasted, 1, 1);
        return coasted == hand ? 0 : Settle(hand, coasted, ms);
    }
    // Otherwise back at scale 1, centred across, its middle between the limits that keep the
    // camera on the page (a page the camera holds whole goes back to its place).
    const RECT& r = page->GetPageRect();
    const zRect p(r.left, r.top, r.right, r.bottom);
    const zRect& c = lamp->GetCameraRect();
    const float centreY = (p.top + p.bottom) / 2.0f;
    D2D_POINT_2F mid{(p.left + p.right) / 2.0f, centreY};
    coasted.TransformPoints(&mid, 1);
    float top = (float)p.top;
    if (c.Height() < p.Height()) top -= (float)(p.Height() - c.Height());
    const float upper = top + p.Height() / 2.0f, lower = p.bottom - p.Height() / 2.0f;
    const float y = mid.y < upper ? upper : mid.y > lower ? lower : mid.y;
    // A page only moved up or down is moved by what its middle is off (a page within its ends
    // is left exactly where the flick takes it); a zoomed or turned one is placed anew at scale 1.
    const int plain = std::fabs(coasted._11 - 1) < 0.0001f && std::fabs(coasted._22 - 1) < 0.0001f &&
                      std::fabs(coasted._12) < 0.0001f && std::fabs(coasted._21) < 0.0001f &&
                      std::fabs(coasted._31) < 0.5f;
    const D2DMatrix to = plain && y == mid.y ? coasted
                                             : D2DMatrix(1, 0, 0, 1, 0, plain ? coasted._32 + (y - mid.y) : y - centreY);
    if (to == hand) return 0;
    return Settle(hand, to, std::max<DWORD>(ms, 500));
}

int esPlayScene::Settle(const D2DMatrix& from, const D2DMatrix& to, DWORD ms)
{
    m_drag.from = from;
    m_drag.to = to;
    m_drag.duration = ms ? ms : 1;
    m_drag.since = GetTickCount();
    if (!m_drag.since) m_drag.since = 1;
    return 1;
}

int esPlayScene::AnimatePageDrag()
{
    if (!m_drag.since) return 0;
    elfLamp* lamp = m_pMedia->GetLamp();
    elfPPage* page = lamp->GetPage();
    if (!page || page != m_drag.page)
    {
        m_drag.since = 0;
        return 0;
    }
    // Fast at first and soft at the end.
    const DWORD elapsed = GetTickCount() - m_drag.since;
    D2DMatrix m = m_drag.to;
    if (elapsed < m_drag.duration)
    {
        const float t = std::sin((float)elapsed / (float)m_drag.duration * 1.5707963f);
        const D2DMatrix& a = m_drag.from;
        const D2DMatrix& b = m_drag.to;
        m = D2DMatrix(a._11 + (b._11 - a._11) * t, a._12 + (b._12 - a._12) * t, a._21 + (b._21 - a._21) * t,
                      a._22 + (b._22 - a._22) * t, a._31 + (b._31 - a._31) * t, a._32 + (b._32 - a._32) * t);
    }
    else
        m_drag.since = 0;
    lamp->SetHandMatrix(page, m, 1);
    return 1;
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

// The current scrawl layer: the focused subject's, else the active page's.
void esPlayScene::TabulaUndo()
{
    if (elfTabula* tabula = m_pMedia->GetLamp()->GetCurTabula(nullptr); tabula && tabula->CanUndo()) tabula->Undo();
}

void esPlayScene::TabulaRedo()
{
    if (elfTabula* tabula = m_pMedia->GetLamp()->GetCurTabula(nullptr); tabula && tabula->CanRedo()) tabula->Redo();
}

void esPlayScene::TabulaSweepAll()
{
    if (elfTabula* tabula = m_pMedia->GetLamp()->GetCurTabula(nullptr)) tabula->SweepAll();
}

WORD esPlayScene::GetKprCommand(eKprCommand which)
{
    return GetPageKprCommand(GetActivePage(), which);
}

WORD esPlayScene::GetPageKprCommand(elfPPage* page, eKprCommand which)
{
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

int esPlayScene::ReloadPage(elfPPage* page, int pageMode)
{
    if (!page || !page->Reload(pageMode)) return 0;
    // The presenter showing the page takes the reloaded page's matrix.
    elfLamp* lamp = m_pMedia->GetLamp();
    if (lamp->GetPage() == page) page->UpdateFrame(lamp);
    return 1;
}

void esPlayScene::ReplayPage(elfPPage* page)
{
    if (page) page->Replay();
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
    if (m_drag.page == page) m_drag = PageDrag();
    delete page;
}

elfPPage* esPlayScene::GetActivePage()
{
    return m_pMedia->GetActivePage();
}

void esPlayScene::SetActivePage(elfPPage* page)
{
    elfLamp* lamp = m_pMedia->GetLamp();
    // A drag of the page left ends with it (a new page may come at the old one's address).
    const int other = page != lamp->GetPage();
    if (other) m_drag = PageDrag();
    lamp->SetActivePage(page);
    // The page core starts from the page now shown.
    if (other && m_pPageCore) m_pPageCore->Reset();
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

int esPlayScene::BookmarkToPPage(WORD id, zwstr* missingName)
{
    if (missingName) missingName->Empty();
    esPageList* list = GetPageList();
    esTmplBookMark* mark = list && id ? list->GetBookMark(id) : nullptr;
    if (!mark)
    {
        // A bookmark deleted since the film was made: its name, while the document still has it.
        const WCHAR* name = list && id ? list->GetBookMarks()->GetName(id) : nullptr;
        if (missingName && name) *missingName = name;
        return -1;
    }
    int local = 0;
    POINT at{0, 0};
    esDocPage* page = mark->GetPositionInfo(local, at);
    return page ? list->GPageToPPage(page->GetStartGPage() + local) : -1;
}

int esPlayScene::LocatePara(void* para, int* globalPage, RECT* row, int* rowLeft)
{
    esPageList* list = GetPageList();
    if (!list || !para) return 0;
    // Only a paragraph the document still holds is read: the pointer may name one deleted since.
    esPara* found = nullptr;
    list->EnumLaidOutParagraphs(
        list->GetStyleSheet(),
        [&](esPara* p)
        {
            if (p != para) return 0;
            found = p;
            return 1;
        },
        0);
    esBaseParaRow* first = found ? found->GetFirstRow() : nullptr;
    if (!first || !first->isKindOf(esParaRow::ID())) return 0;
    zRect rect;
    esMainColumn* column = static_cast<esParaRow*>(first)->GetRectOnPage(rect, 0);
    esObject* holder = column ? found->GetAboveObject(esDocPage::ID()) : nullptr;
    if (!holder) return 0;
    if (globalPage) *globalPage = static_cast<esDocPage*>(holder)->GetStartGPage() + column->GetPgIdx();
    if (row) *row = rect;
    // The row's rectangle starts where its text does.
    if (rowLeft) *rowLeft = 0;
    return 1;
}

int esPlayScene::GPageToPPage(int globalPage)
{
    esPageList* list = GetPageList();
    return list && globalPage >= 0 ? list->GPageToPPage(globalPage) : -1;
}

elfLamp* esPlayScene::LampShowing(elfPPage* page) const
{
    if (!page) return nullptr;
    if (m_pMedia->GetLamp()->GetPage() == page) return m_pMedia->GetLamp();
    return m_pMedia->GetSubLamp()->GetPage() == page ? m_pMedia->GetSubLamp() : nullptr;
}

int esPlayScene::PositionToArea(elfPPage* page, RECT* rect)
{
    elfLamp* lamp = LampShowing(page);
    if (!lamp || !rect) return 0;
    page->PositonToArea(lamp, zRect(rect->left, rect->top, rect->right, rect->bottom));
    return 1;
}

void esPlayScene::AreaToView(elfPPage* page, POINT* point)
{
    elfLamp* lamp = LampShowing(page);
    if (!lamp || !point) return;
    const zPoint shown = lamp->PtoV(*point);
    *point = POINT{shown.x, shown.y};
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

int esPlayScene::GetCommandFilmStop(elfPPage* page, DWORD* first, DWORD* third)
{
    // Asking takes the command: the act stops flagging it on every frame.
    eaActScene* act = ActOf(page);
    eaFilm* film = act ? act->GetCommandFilm() : nullptr;
    const tag_STOPBIT* stop = film ? film->GetStopbit() : nullptr;
    if (!stop) return 0;
    if (first) *first = stop->dwStop;
    if (third) *third = stop->dwParam;
    return 1;
}

int esPlayScene::GetActSliceState(elfPPage* page)
{
    eaActScene* act = ActOf(page);
    return act && act->GetActive() ? (int)act->GetActive()->GetState() : -1;
}

int esPlayScene::IsActFinished(elfPPage* page)
{
    // Only the keeper's own act ends the page: a division that finished leaves the page's act.
    eaActScene* act = ActOf(page);
    return act && act->GetActive() == act && act->GetPlayState() == 5 ? 1 : 0;
}

int esPlayScene::GetAdvanceMode(elfPPage* page)
{
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    return keeper ? keeper->GetNextMode() : 0;
}

int esPlayScene::GetJumpTarget(elfPPage* page)
{
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    return keeper ? keeper->JumpTarget() : -1;
}

int esPlayScene::GetCurStepInfo(elfPPage* page, int backward)
{
    eaActSlice* slice = page ? page->GetActiveSlice() : nullptr;
    return slice ? (int)slice->GetCurStepInfo(backward) : 0;
}

int esPlayScene::MakePageNumber(elfPPage* page, zwstr& text)
{
    return page ? page->MakePageNumber(text) : 0;
}

int esPlayScene::GetStepNumber(elfPPage* page)
{
    eaActScene* act = ActOf(page);
    return act ? act->GetStepNumber() : 0;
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

int esPlayScene::TriggerAct(void* act)
{
    eaActScene* scene = ActOf(m_pMedia->GetLamp()->GetPage());
    eaActSlice* slice = scene ? scene->GetActive() : nullptr;
    if (!slice || !act) return 0;
    // The act was tapped a moment ago: only an act of the playing slice is still trusted.
    eaAct* tapped = static_cast<eaAct*>(act);
    if (slice->GetProject()->GetActs().Find(tapped) < 0) return 0;
    return slice->OnTriggerForHitclick(tapped);
}
