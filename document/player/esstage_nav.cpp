// The stage's step commands, the per-frame progression of the active page and the end of its
// act, the jumps to bookmarks, paragraphs and an act's target, the page reload, and the scrawl
// commands. All run on the Player thread; the act, the medium and the scrawl layer are reached
// through the scene.
#include <algorithm>

#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/player/esvideoplayer.h"
#include "document/player/esstagecanvas.h"

namespace
{
// Stage states in which the scrawls of a page can change.
int ScrawlState(int state)
{
    return state == ePlayPlaying || state == ePlayUntilFilmCommand || state == ePlayPaused;
}
} // namespace

// ---------------------------------------------------------------- steps

void esStage::OnPlay_AnyClick()
{
    OnPlay_ToNextStep(1);
}

void esStage::OnPlay_SkipCurStep()
{
    if (!OnRoolbackStep(0)) OnPlay_ToNextStep(0);
}

void esStage::OnPlay_ToPreviousStep()
{
    if (!OnRoolbackStep(1)) OnPlay_GotoBackPage();
}

void esStage::OnPlay_Continue(int bClick)
{
    OnPlay_Play();
    elfPPage* active = m_pScene ? m_pScene->GetActivePage() : nullptr;
    if (!active) return;
    // Frames still running finish before the next step.
    if (!(m_pScene->ActPromoteFrame(active) & 0xE00000)) OnPlay_ToNextStep(bClick);
}

void esStage::OnPlay_ToNextStep(int bClick)
{
    if (!m_pScene || m_pScene->HasPageSwitch()) return;
    elfPPage* page = m_pageManager.CurrentPage();
    if (!page) return;
    const int r = m_pScene->ActNextStep(page, bClick);
    if (!r) return;
    const int end = OnPlay_CheckTheEnd(page, bClick ? 0 : 2);
    if (!end)
    {
        OnPlay_UpdateAllView(page);
        if (r == 2) SetStepMessage(page);
        m_stamper.SetPending(0);
        PostCommand(2);
    }
    else if (r != 1)
        m_pScene->SetUpFlags(page, 3);
}

int esStage::OnRoolbackStep(int previous)
{
    elfPPage* page = m_pageManager.Rollback(previous);
    if (!page) return 0;
    OnPlay_UpdateAllView(page);
    SetStepMessage(page);
    m_stamper.SetPending(0);
    // A slice that stopped at the saved state stays paused there.
    PostCommand(m_pScene->GetActSliceState(page) == 2 ? 3 : 2);
    return 1;
}

void esStage::OnPlay_Restart()
{
    elfPPage* page = m_pageManager.Restart();
    if (!page)
    {
        OnPlay_GotoBackPage();
        return;
    }
    m_pScene->UpdateFrame(nullptr);
    m_stamper.SetPending(0);
    OnUpdateTimeline(page, 1);
    PostCommand(3);
    zwstr text;
    if (!text.Format(u"Page %d (Step 0)", m_pScene->GetPageIndex(page) + 1)) return;
    zSectionLocker lock(&m_lock);
    m_message.SetMessage(text, 1);
}

void esStage::SetStepMessage(elfPPage* page)
{
    if (!m_pScene || !page) return;
    zwstr text;
    if (!text.Format(u"Page %d (Step %d)", m_pScene->GetPageIndex(page) + 1, m_pScene->GetStepNumber(page)))
        return;
    // The Renderer thread draws the caption under the stage lock.
    zSectionLocker lock(&m_lock);
    m_message.SetMessage(text, 1);
}

void esStage::OnPlay_UpdateAllView(elfPPage* page)
{
    if (!m_pScene) return;
    m_pScene->UpdateFrame(page);
    m_pScene->SetUpFlags(page, 255);
    OnUpdateTimeline(page, 0);
}

// ---------------------------------------------------------------- the frame progression

void esStage::OnPlaySub_UpdateFrame()
{
    elfPPage* active = m_pScene ? m_pScene->GetActivePage() : nullptr;
    if (!active) return;
    m_tracker.OnFrame();
    m_pScene->CheckUpdateFrame(active);
    // Commands that load a page leave it to the next frame to show it.
    if (m_state.load() == ePlayPlaying)
    {
        elfPPage* current = m_pageManager.CurrentPage();
        if (current && current != active)
        {
            zSectionLocker lock(&m_lock);
            m_pScene->SetActivePage(current);
            active = current;
        }
    }
    if (m_pScene->GetActSliceState(active) > 1)
        OnPlay_PromoteFrame(active);
    else if (m_pScene->IsFocalizerBusy())
    {
        // A zoom runs on every frame, also on a page whose act does not.
        zSectionLocker lock(&m_lock);
        m_pScene->CheckFocalize(active);
    }
}

int esStage::OnPlaySub_CheckAudio()
{
    if (!m_pVideoPlayer || !m_pScene || !m_pScene->GetActivePage()) return 0;
    // Taps reach the same player from the window's thread under the stage lock.
    zSectionLocker lock(&m_lock);
    return m_pVideoPlayer->CheckAutoAudio(m_pScene->GetActivePage(), &m_message);
}

void esStage::OnPlay_PromoteFrame(elfPPage* page)
{
    const DWORD flags = m_pScene->ActPromoteFrame(page);
    {
        // The window's thread sets a zoom up under the stage lock: the frame moves it under it too.
        zSectionLocker lock(&m_lock);
        m_pScene->CheckFocalize(page);
    }
    if (flags & 0xC0) m_pScene->UpdateFrame(page);
    if (flags & 0x70) OnUpdateTimeline(page, flags & 0x20 ? 1 : 0);
    if (flags & 0x20000)
        OnPlay_FilmCommand(page);
    else
        OnPlay_CheckTheEnd(page, 1);
}

int esStage::OnPlay_CheckTheEnd(elfPPage* page, int mode)
{
    if (!m_pScene || !page || !m_pScene->IsActFinished(page)) return 0;
    // The end page shows already: the frames it makes must not ask for the end again.
    if (m_state.load() == ePlayEndPage) return 1;
    if (!m_pScene->HasPageSwitch() && (mode == 2 || mode == m_pScene->GetAdvanceMode(page)))
    {
        const WORD command = m_pScene->GetPageKprCommand(page, esStageScene::kNextPage);
        PostCommand(command ? command : 31);
    }
    return 1;
}

int esStage::OnPlay_FilmCommand(elfPPage* page)
{
    DWORD first = 0, third = 0;
    if (!m_pScene || !m_pScene->GetCommandFilmStop(page, &first, &third)) return 0;
    return OnPlay_FilmStop(first, third);
}

void esStage::OnPlay_TriggerFilm(const tag_TCOMMAND& command)
{
    if (!m_pWindow || !m_pScene || !command.pParam) return;
    elfPPage* page = m_pScene->GetActivePage();
    if (!page || !m_pScene->TriggerAct(command.pParam)) return;
    m_state.store(ePlayPlaying);
    OnUpdateTimeline(page, 1);
}

// ---------------------------------------------------------------- page activation and the end page

void esStage::OnPageActive(elfPPage* page, elfPageSwitch* pageSwitch)
{
    if (m_pScene) m_pScene->CloseCamera();
    if (pageSwitch)
    {
        // The render pass must not draw the layers while the switch copies the last frame.
        zSectionLocker lock(&m_lock);
        if (!pageSwitch->Prepare(m_layers.get()) && m_pScene) m_pScene->RemovePageSwitch();
    }
    // A sound meant to go on across pages is remembered; anything else the page left stops.
    if (m_pVideoPlayer) m_pVideoPlayer->KeepLocalPlay();
    // The new page takes input again.
    m_bInputLocked = 0;
    m_tracker.Unlock();
    OnUpdateTimeline(page, 0);
}

int esStage::OnResurrectEndPage()
{
    elfPPage* active = m_pScene ? m_pScene->GetActivePage() : nullptr;
    if (!m_renderThread.IsValid() || !active) return 0;
    OnPageActive(active, nullptr);
    PostCommand(2);
    return 1;
}

// ---------------------------------------------------------------- jumps and reload

void esStage::JumpToIndex(int index)
{
    m_pageManager.GetBox()->MarkSource();
    zSectionLocker lock(&m_lock);
    OnGotoPage(m_pageManager.LoadPage(index), 0);
}

void esStage::OnPlay_JumptoBookmark(WORD id)
{
    if (!id || !m_pScene || !m_pScene->GetActivePage()) return;
    zwstr missing;
    const int index = m_pScene->BookmarkToPPage(id, &missing);
    if (index < 0)
    {
        // A bookmark deleted since the film was made is only worth a word while its name is known.
        if (missing.IsEmpty()) return;
        const WCHAR* lead = m_pScene->LoadAppString(3280);
        zwstr text(lead ? lead : u"");
        text += u" ";
        text += missing;
        m_pScene->MsgBox(text, 64);
        return;
    }
    elfPPage* current = m_pageManager.CurrentPage();
    if (current && index == m_pScene->GetPageIndex(current)) return;
    JumpToIndex(index);
}

void esStage::OnPlay_Jump()
{
    elfPPage* active = m_pScene ? m_pScene->GetActivePage() : nullptr;
    if (!active) return;
    const int target = m_pScene->GetJumpTarget(active);
    if (target < 0) return;
    if (target == m_pScene->GetPageIndex(active))
    {
        PostCommand(31);
        return;
    }
    zSectionLocker lock(&m_lock);
    elfPPage* page = m_pageManager.LoadPage(target);
    if (!page) return;
    // The page becomes active with the next frame.
    m_state.store(ePlayPlaying);
    OnUpdateTimeline(page, 1);
}

void esStage::OnPlay_JumptoPara(void* para)
{
    if (!para || !m_pScene) return;
    elfPPage* active = m_pScene->GetActivePage();
    if (!active || m_pScene->IsFocalizerBusy()) return;
    int global = 0, rowLeft = 0;
    RECT r{0, 0, 0, 0};
    // The scene answers only for a paragraph still in the document: a deleted one is not read.
    if (!m_pScene->LocatePara(para, &global, &r, &rowLeft)) return;
    // Half a row height (at most 1500) before the row's own start, where the pointer stands.
    const LONG shift = rowLeft - std::min<LONG>((r.bottom - r.top) / 2, 1500);
    r.left += shift;
    r.right += shift;
    const int index = m_pScene->GPageToPPage(global);
    if (index < 0) return;
    elfPPage* page = active;
    if (index != m_pScene->GetPageIndex(active))
    {
        m_pageManager.GetBox()->MarkSource();
        zSectionLocker lock(&m_lock);
        page = m_pageManager.LoadPage(index);
        OnGotoPage(page, 0);
        if (!page) return;
    }
    if (!m_pScene->PositionToArea(page, &r)) return;
    POINT pt{r.left + std::min<LONG>((r.right - r.left) / 2, 4000), r.bottom};
    m_pScene->AreaToView(page, &pt);
    m_ptFocus = pt;
    m_wRedraw.fetch_or(0x0800);
}

void esStage::OnPlay_ReloadCurrentPage()
{
    if (!m_pScene) return;
    zSectionLocker render(&m_renderThread);
    elfPPage* page = m_pScene->GetActivePage();
    if (!page) return;
    // The page's photo areas go with the reload.
    m_pScene->CloseCamera();
    if (!m_pScene->ReloadPage(page, UsePageMode())) return;
    OnPageActive(nullptr, nullptr);
    m_pScene->ReplayPage(page);
    m_layers->Invalidate();
    OnUpdateTimeline(page, 1);
    if (m_state.load() != ePlayPlaying) PostCommand(2);
}

// ---------------------------------------------------------------- the camera

void esStage::OnPlay_BeginCameraCaputre(void* photo)
{
    if (!m_pScene || !m_pScene->GetActivePage()) return;
    if (m_pScene->BeginCameraCapture(photo)) LayoutShutter();
    m_wRedraw.fetch_or(0x0800);
}

void esStage::OnPlay_TakePhoto()
{
    if (!m_pScene || !m_pScene->TakeCameraPhoto()) return;
    PlayShutterSound();
    m_wRedraw.fetch_or(0x0800);
}

// ---------------------------------------------------------------- scrawls

int esStage::CheckScrawCondition()
{
    return m_pScene && m_pScene->GetActivePageIndex() >= 0 && ScrawlState(m_state.load()) ? 1 : 0;
}

void esStage::OnPlay_Undo()
{
    if (!CheckScrawCondition()) return;
    const int tabula = m_pScene->GetTabulaState();
    if (tabula != esStageScene::kNoTabula && (tabula & esStageScene::kCanUndo)) m_pScene->TabulaUndo();
}

void esStage::OnPlay_Redo()
{
    if (!CheckScrawCondition()) return;
    const int tabula = m_pScene->GetTabulaState();
    if (tabula != esStageScene::kNoTabula && (tabula & esStageScene::kCanRedo)) m_pScene->TabulaRedo();
}

void esStage::OnPlay_SweepAll()
{
    if (!CheckScrawCondition()) return;
    const int tabula = m_pScene->GetTabulaState();
    if (tabula == esStageScene::kNoTabula) return;
    if (!(tabula & esStageScene::kEmpty)) m_pScene->TabulaSweepAll();
    ExitEraseMode();
}
