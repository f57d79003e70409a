// The stage: its host entries, its two threads and the frame loop, the command queue and the
// stage commands of the host's menu, keys and toolbar, and the touch log.
#include "document/player/esstage.h"
#include "document/player/esvideoplayer.h"

#include <dwrite.h>
#include <winsave.h>

#include <algorithm>
#include <cstdlib>

#include <mutex>
#include <set>
#include <vector>

#include "base/zsystem.h"
#include "base/ztime.h"
#include "base/zui.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstagecanvas.h"
#include "graphics/render/gdc.h"

esPageList* esStage::m_pLastPPL = nullptr;
int esStage::m_nLastPPage = -1;
// One value shared by all stages. The low 24 bits are the colour; the top byte is separate,
// cleared whenever a stage is constructed and kept by SetPageBackroundColor.
DWORD esStage::m_crGraPage = 0;

namespace
{
// The stages alive now, for IsAlive.
std::mutex g_liveLock;
std::set<const esStage*>& LiveStages()
{
    // Built on first use, so a stage constructed during static initialisation still finds the set
    // ready. Callers hold g_liveLock while they use it.
    static std::set<const esStage*> live;
    return live;
}
} // namespace

int esStage::IsAlive(const esStage* stage)
{
    std::lock_guard<std::mutex> hold(g_liveLock);
    // The pointer is compared and not followed, so a pointer to a destroyed stage may be asked
    // about. The answer holds only for the moment of the call, as the lock is gone on return.
    return stage && LiveStages().count(stage) ? 1 : 0;
}

esStage::esStage(esPageList* list) : esStage(nullptr, nullptr, nullptr)
{
    m_pPPL = list;
}

esStage::esStage(esPlayWindow* window, esBaseDoc* doc, esStageScene* scene)
    : m_pScene(scene), m_layers(std::make_unique<esStageCanvas>(this)), m_mask(std::make_unique<esMaskMap>()),
      m_pWindow(window), m_pDoc(doc),
      m_playThread(PlayProc, this), m_renderThread(RenderProc, this)
{
    {
        std::lock_guard<std::mutex> hold(g_liveLock);
        LiveStages().insert(this);
    }
    m_playThread.SetThreadName(u"Player");
    m_renderThread.SetThreadName(u"Renderer");
    if (m_pDoc && m_pScene) m_pScene->OnPlaying(1);
    zApiAssureValidPcTime();
    m_crGraPage &= 0x00FFFFFF;
}

esStage::~esStage()
{
    {
        std::lock_guard<std::mutex> hold(g_liveLock);
        LiveStages().erase(this);
    }
    CloseLogFile();
    // The threads call into this object: they end before any member goes.
    Exit();
    // The Renderer ends second because the Player's loop starts it with Run: ended first, it could
    // be started again by a Player still making a frame. The pages go after both threads, since
    // either may be using them.
    m_renderThread.Exit();
    m_pageManager.Reset();
    if (m_pDoc && m_pScene) m_pScene->OnPlaying(0);
}

void esStage::OnNewPageLoaded(elfPPage*, int index)
{
    m_pageManager.Record(index);
    GetBuilder()->CancelScript(1);
    if (m_pScene) m_pScene->UpdateFrame(nullptr);
    m_stamper.SetPending(0);
}

void esStage::OnSwitchPage(elfPPage*, int active)
{
    // No input reaches a page while the pages switch.
    m_bInputLocked = active ? 0 : 1;
    if (active)
        m_tracker.Unlock();
    else
    {
        m_tracker.Lock();
        if (esInkInput* builder = GetBuilder()) builder->CancelScript(1);
    }
}

// ---------------------------------------------------------------- host entries

void esStage::OnInitialUpdate()
{
    RECT r{0, 0, 0, 0};
    if (m_pWindow && m_pWindow->GetClientRect(&r)) m_rcClient = zRect(r.left, r.top, r.right, r.bottom);
    OnClientSized();
}

void esStage::OnClientSized()
{
    // The zoom rectangle must be a tenth of the smaller side; the settings may have changed
    // since the last show.
    m_hold.SetMinArea(std::min(m_rcClient.Width(), m_rcClient.Height()) / 10);
    m_hold.SetPlayOption(GetPlayOptions().playOption);
}

void esStage::ClsScreen(D2DDeviceContext* device)
{
    if (!device || !device->IsValid()) return;
    if (!device->BeginDraw()) return;
    device->Clear(D2DColorF((DWORD)0xFF000000));
    if (device->EndDraw()) device->Present();
}

// The host's paint request. It clears the screen only while no show runs; with a valid Player
// thread the two threads make the picture, and a paint merely makes a hidden stage visible again.
void esStage::Draw(D2DDeviceContext* device)
{
    if (!m_bVisible.load())
    {
        if (m_layers->GetPaintDevice()) m_layers->Invalidate();
        m_bVisible.store(1);
    }
    if (m_playThread.IsValid()) return;
    if (m_layers->GetPaintDevice()) m_layers->Invalidate();
    m_nPresentState.store(0);
    ClsScreen(device);
}

int esStage::DoPlay(D2DDeviceContext* device, int nPage)
{
    if (!device || !device->IsValid()) return 0;
    // OnPlay_Document reads this only while the page box is not in use. For a show that has
    // already loaded a page, command 1 brings back the current page and not nPage.
    m_nStartPage = nPage;
    if (m_playThread.IsValid())
    {
        PostCommand(1);
        return 1;
    }
    SetPaintDevice(device);
    // Queued before the thread runs: its first pass loads the page instead of making a frame
    // of the blank page that the page's transition would then start from.
    OnStart(1);
    return 1;
}

// The first device stays: while the canvas holds one, a later call returns 1 without looking at
// its argument. A device the canvas refuses is released again, so the next call can try afresh.
// The change runs under the Renderer's lock because OnRender and OnPresent use the device under
// it.
int esStage::SetPaintDevice(D2DDeviceContext* device)
{
    if (m_layers->GetPaintDevice()) return 1;
    if (!device || !device->IsValid()) return 0;
    zSectionLocker lock(&m_renderThread);
    if (!m_layers->SetPaintDevice(device))
    {
        m_layers->ReleaseDevice();
        return 0;
    }
    m_pDevice = device;
    m_layers->Invalidate();
    m_nPresentState.store(0);
    return 1;
}

// Starts the show, or sends command 2 to one already running. The queue is emptied first, so the
// command given here is the first to run and nothing of an earlier show remains. m_bStarted is 0
// across Run, and OnStage_EnterMainLooping waits for the 1, so the loop does not begin until Run
// has returned.
int esStage::OnStart(WORD firstCommand)
{
    if (m_playThread.IsValid())
    {
        PostCommand(2);
        return 1;
    }
    if (!m_layers->IsValid()) return 0;
    {
        zSectionLocker lock(&m_commands);
        m_commands.Empty();
    }
    // AddCommand and not PostCommand, which drops a command while the Player thread is not valid.
    if (firstCommand) AddCommand(firstCommand, 0, 0);
    {
        std::lock_guard<std::mutex> g(m_startMutex);
        m_bStarted = 0;
    }
    m_playThread.Run();
    {
        std::lock_guard<std::mutex> g(m_startMutex);
        m_bStarted = 1;
    }
    m_startCv.notify_all();
    return 1;
}

int esStage::OnSize()
{
    if (m_layers->GetPaintDevice() && m_playThread.IsValid())
        PostCommand(30);
    else if (m_pScene && m_pWindow)
    {
        RECT r{0, 0, 0, 0};
        if (m_pWindow->GetClientRect(&r)) m_pScene->OnSizeWindow(&r);
    }
    return 1;
}

// Visibility is cleared first: OnRender and OnPresent test it, so a Renderer still running shows
// nothing more while the Player thread winds down.
void esStage::Exit()
{
    m_bVisible.store(0);
    if (m_playThread.IsValid()) m_playThread.Exit();
}

void esStage::OnClose()
{
    // The wait for the Player thread holds no stage lock: the Player thread takes it while it
    // switches pages. From the Player thread itself this only marks the loop to end.
    m_playThread.Exit();
}

void esStage::SetVisible(int visible)
{
    visible = visible ? 1 : 0;
    if (m_bVisible.exchange(visible) == visible) return;
    if (visible) InvalidateCanvas(1);
}

void esStage::InvalidateCanvas(int resetPresent)
{
    m_layers->Invalidate();
    if (resetPresent) m_nPresentState.store(0);
}

zRect esStage::GetViewRect()
{
    RECT r{0, 0, 0, 0};
    if (m_pWindow) m_pWindow->GetClientRect(&r);
    return zRect(r.left, r.top, r.right, r.bottom);
}

int esStage::IsPlaying(int pausedToo) const
{
    const int s = m_state.load();
    return s == ePlayPlaying || s == ePlayUntilFilmCommand || (pausedToo && s == ePlayPaused) ? 1 : 0;
}

int esStage::IsWriteable() const
{
    return m_pScene && (m_pScene->GetPageState() >> 28 & 1) ? 1 : 0;
}

void esStage::SetPageBackroundColor(DWORD colour)
{
    // Only the low 24 bits change: with 0x80112233 stored, a colour of 0xFF445566 gives
    // 0x80445566.
    m_crGraPage = (m_crGraPage & 0xFF000000) | (colour & 0x00FFFFFF);
}

// ---------------------------------------------------------------- the Player thread

DWORD esStage::PlayProc(void* data)
{
    esStage* stage = static_cast<esStage*>(data);
    stage->OnStage_EnterMainLooping();
    stage->OnStage_MainLoopping();
    stage->OnStage_ExitMainLooping();
    // One pass: the thread ends with its loop.
    return 1;
}

void esStage::OnStage_EnterMainLooping()
{
    // Each show starts with an empty page cache and no camera.
    m_pageManager.Reset();
    if (m_pScene) m_pScene->CloseCamera();
    if (m_pScene) m_pScene->ResetMedia();
    m_stamper.Reset();
    OnPlay_SizeWindow(1);
    // The creating thread is done starting this thread before the show begins.
    std::unique_lock<std::mutex> g(m_startMutex);
    m_startCv.wait(g, [this] { return m_bStarted != 0; });
}

// Each pass does one of three things, in this order: it waits for the Renderer, runs one queued
// command, or makes one frame. Since the two counters must agree before a command or a frame
// starts, the Renderer is done with the last frame before the Player changes the page.
void esStage::OnStage_MainLoopping()
{
    m_state.store(ePlayPlaying);
    while (m_playThread.IsContinue())
    {
        if (m_nFramesRendered.load(std::memory_order_acquire) != m_nFramesMade.load(std::memory_order_acquire))
        {
            if (!m_renderThread.IsEntered()) m_renderThread.Run();
            // The sleep has a limit, so a missed wake-up delays the loop but does not hang it.
            m_playThread.TakeSleep(30);
        }
        else if (HasCommands())
        {
            zSectionLocker lock(&m_playThread);
            OnPlayProcessCommand();
        }
        else
        {
            // Bit 0 starts the Renderer before the frame is made, and values from 2 up make an
            // ink-only frame. So 0 and 1 give a full frame, and 2 redraws the ink without the
            // early start.
            const int tick = m_stamper.Tick(GetBuilder()->IsWritting());
            if (tick & 1) m_renderThread.Run();
            {
                zSectionLocker lock(&m_playThread);
                OnPlayMakeFrame(tick < 2);
            }
            m_renderThread.Run();
        }
    }
    m_state.store(ePlayIdle);
}

int esStage::HasCommands()
{
    zSectionLocker lock(&m_commands);
    return m_commands.IsEmpty() ? 0 : 1;
}

// A frame is handed over by making the counters differ, as the Renderer draws while rendered is
// below made. From 12 and 12, a full frame sets made to 13 and an ink-only frame sets rendered to
// 11. After drawing, the Renderer stores made into rendered, and both agree again at 13 or 12. The
// release order publishes the page changes to the Renderer's acquire loads.
void esStage::OnPlayMakeFrame(int full)
{
    // The gesture state moves on a frame (a page let go settles back).
    m_tracker.OnFrame();
    if (full) OnPlaySub_UpdateFrame();
    if (full) OnPlaySub_CheckAudio();
    if (GetBuilder()->UpdateStroke()) Repaint();
    if (full)
        m_nFramesMade.fetch_add(1, std::memory_order_release);
    else
        // The Renderer draws the ink again without the animation moving on.
        m_nFramesRendered.fetch_sub(1, std::memory_order_release);
}

void esStage::OnStage_ExitMainLooping()
{
    // The host's video player stops with the show.
    if (m_pVideoPlayer) m_pVideoPlayer->Stop();
    if (!m_layers->GetPaintDevice()) return;
    // The Renderer ends before the scene lets go of its page and the box deletes the pages, so
    // that nothing is drawn from a deleted page. The screen is cleared only afterwards, while the
    // device is still held.
    m_renderThread.Exit();
    if (m_pScene)
    {
        m_pScene->CloseCamera();
        m_pScene->ClearActivePage();
        m_pScene->ResetMedia();
    }
    m_pageManager.Reset();
    m_stamper.Reset();
    {
        zSectionLocker lock(&m_renderThread);
        ClsScreen(m_pDevice);
        // SetPaintDevice takes a new device only when the canvas holds none, so without this
        // release the next show could not bring its own.
        m_layers->ReleaseDevice();
        m_pDevice = nullptr;
    }
    {
        zSectionLocker lock(&m_commands);
        m_commands.Empty();
    }
    // The counters go back to equal, or the next show would start by waiting for the Renderer
    // instead of running its first command.
    m_nFramesMade.store(0);
    m_nFramesRendered.store(0);
    zUI::UpdateCommandUI(1);
}

// ---------------------------------------------------------------- the Renderer thread

DWORD esStage::RenderProc(void* data)
{
    static_cast<esStage*>(data)->OnRenderLooping();
    return 1;
}

// Each pass takes one of two halves, chosen by the stamper. A negative wait leads to the drawing
// half, which renders when a frame is ahead and otherwise wakes the Player or sleeps. Any other
// wait is slept out first, and then the picture that OnRender prepared is presented and a fading
// mask moves on.
void esStage::OnRenderLooping()
{
    if (!m_layers->GetPaintDevice())
    {
        m_renderThread.Exit();
        return;
    }
    while (m_renderThread.IsContinue())
    {
        const INT64 wait = m_stamper.TakeWait();
        if (wait < 0)
        {
            const int made = m_nFramesMade.load(std::memory_order_acquire);
            if (m_nFramesRendered.load(std::memory_order_acquire) < made)
            {
                {
                    zSectionLocker lock(&m_renderThread);
                    OnRender();
                }
                // The toolbar's end-show button: the closing is drawn, the show ends.
                if (m_toolbar.TakeEndShow()) OnStageCommand(11);
                RunToolbarHold();
                m_stamper.SetPending(1);
                // From this store on the counters agree, and the Player may run commands and
                // change the page. Whatever reads the current frame must therefore come before it.
                m_nFramesRendered.store(made, std::memory_order_release);
                m_renderThread.TakeSleep(0);
                m_playThread.WakeUp();
                m_renderThread.TakeSleep(INFINITE);
            }
            else if (!m_playThread.IsValid())
                m_renderThread.TakeSleep(INFINITE);
            else
            {
                m_playThread.WakeUp();
                m_renderThread.TakeSleep(0);
            }
            continue;
        }
        if (wait > 0) zApiSleepMS((DWORD)wait);
        if (!m_renderThread.IsContinue()) break;
        const int present = m_nPresentState.load();
        if (present == 1 || present == 2) OnPresent();
        if (m_mask->IsFading())
        {
            if (m_mask->Advance()) OnStageMsg(0x1001, m_mask->HasPicture() ? 0 : 1, 0);
            if (m_mask->IsFading()) Repaint();
        }
    }
}

namespace
{
// The millisecond time of the last present of any stage: overlays animate only when it moved.
std::atomic<INT64> g_lastPresentMs{-1};
} // namespace

// Prepares a picture that OnPresent shows later. m_nPresentState links the two: 1 means the device
// is drawn and needs only Present, 2 that OnPresent has to compose the layers and overlays first,
// 3 that the picture was shown, and 0 that a new one is needed. The Renderer's lock is taken
// before the stage lock, as in OnPresent; code holding the stage lock must not wait for the
// Renderer's, or the two threads could block each other.
void esStage::OnRender()
{
    if (!m_pDevice || !m_pDevice->IsValid() || !m_bVisible.load()) return;
    zSectionLocker render(&m_renderThread);
    if (m_state.load() != ePlayEndPage)
    {
        zSectionLocker lock(&m_lock);
        if (!GetCurPresenter()) return;
        m_layers->Update(this);
        // The requests made until now become a due present.
        WORD old = m_wRedraw.load();
        // Moves the low four bits to bits 8 to 11 in one atomic step: 0x0003 becomes 0x0300 and
        // 0x0801 becomes 0x0900. A failed exchange reloads old, so a request another thread adds
        // meanwhile is carried along and not overwritten.
        while (!m_wRedraw.compare_exchange_weak(old, (WORD)((old & ~0x000F) | (old & 0x000F) << 8)))
        {
        }
        // A negative step means no page switch is running, and having no scene counts as that. 0
        // is a switch with nothing to draw on this pass; other values are a step to draw, and
        // after step 2 the switch is removed.
        const int step = m_pScene ? m_pScene->StepPageSwitch(m_nFramesMade.load()) : -1;
        if (step >= 0)
        {
            if (step)
            {
                if ((m_wRedraw.load() & 0x0F00) && m_layers->Recompose()) m_wRedraw.store(0);
                // The switch draws on the device itself, hence state 1: OnPresent then skips its
                // composing part, and the caption, ring and cursor are not drawn over the switch.
                if (m_pScene->DrawPageSwitch(m_pDevice)) m_nPresentState.store(1);
                if (step == 2) m_pScene->RemovePageSwitch();
            }
        }
        else
        {
            // The hold check runs on the render passes, not while pages switch.
            if (m_hold.IsArmed()) OnCheckHoldPoint();
            else if (const WORD tap = m_hold.TakePendingTap()) PostWritingTap(tap, m_hold.GetCurPoint());
        }
        if (step < 0 && OnCheckPresent())
        {
            m_nPresentState.store(2);
            m_wRedraw.store(0);
        }
        return;
    }
    if (!m_wRedraw.load()) return;
    if (m_pDevice->BeginDraw())
    {
        m_pDevice->Clear(D2DColorF((DWORD)0xFF000000));
        m_pDevice->ResetTransform();
        OnRenderDrawForBlankPage(m_pDevice);
        if (m_pDevice->EndDraw()) m_nPresentState.store(1);
    }
    m_wRedraw.store(0);
    m_toolbar.SetRing(nullptr, 0);
}

// Decides whether this pass leads to a present. Of m_wRedraw only bits 8 to 11 count, the requests
// OnRender has already moved up; one that arrives later waits for the next pass. Overlays that
// change by themselves set 0x0800 here, which keeps the presents coming while the page is still.
int esStage::OnCheckPresent()
{
    // A caption fades over its presents.
    if (m_message.IsActive()) m_wRedraw.fetch_or(0x0800);
    if (m_wInputState && (GetPenDotState() & 2)) m_wRedraw.fetch_or(0x0800);
    // The ring grows and shrinks over its frames.
    if (m_hold.NeedsRedraw()) m_wRedraw.fetch_or(0x0800);
    if (m_wRedraw.load() & 0x0F00) return 1;
    // Nothing changed since the last present: the swap chain is left alone.
    if (m_nPresentState.load() != 0 && !m_toolbar.IsChanged() && !m_toolbar.IsRingShown()) return 0;
    m_wRedraw.fetch_or(0x0800);
    return 1;
}

int esStage::OnPresent()
{
    const int state = m_nPresentState.load();
    if (!m_bVisible.load() || state == 0) return 0;
    zSectionLocker render(&m_renderThread);
    zSectionLocker lock(&m_lock);
    if (!m_pDevice || !m_pDevice->IsValid()) return 0;
    int ready = state == 1;
    if (state == 2 && m_pDevice->BeginDraw())
    {
        const INT64 now = m_stamper.NowMs();
        const int advanced = g_lastPresentMs.exchange(now) != now;
        m_layers->Present(m_pDevice);
        if (m_pScene && m_pScene->IsCameraCapturing()) DrawShutter(m_pDevice);
        m_toolbar.DrawRing(m_pDevice, advanced);
        m_message.Draw(m_pDevice);
        OnDrawCursor(m_pDevice, advanced);
        if (m_mask->HasPicture()) m_mask->Draw(m_pDevice);
        ready = m_pDevice->EndDraw();
    }
    // When BeginDraw or EndDraw fails, the state stays 2, so a later pass of the Renderer tries
    // again.
    if (!ready) return 0;
    m_pDevice->Present();
    m_nPresentState.store(3);
    return 1;
}

// The band is the second tenth of the view's height: for a view from 0 to 1080, h is 108 and the
// band runs from 108 to 216. A font taller than the band is cut down to it, so -150 becomes -108
// while -60 stays. The new height is negative because a LOGFONT then measures the characters and
// not the line cell.
void esStage::CalcBlankPageText(const RECT& view, LOGFONTW& font, RECT& band)
{
    const LONG h = (view.bottom - view.top) / 10;
    band = view;
    band.top += h;
    band.bottom = band.top + h;
    if (h < std::labs(font.lfHeight)) font.lfHeight = -h;
}

void esStage::OnRenderDrawForBlankPage(D2DRenderTarget* target)
{
    RECT view{0, 0, 0, 0};
    if (!m_pScene || !target || !m_pScene->GetViewRect(&view)) return;
    LOGFONTW lf{};
    m_pScene->GetDefLogFont(&lf);
    RECT band{0, 0, 0, 0};
    CalcBlankPageText(view, lf, band);
    const WCHAR* text = m_pScene->LoadAppString(3807);
    if (!text || !*text) return;
    UINT32 length = 0;
    while (text[length]) ++length;
    // Factory, format and brush are each released in the block that obtained them, so a failure
    // part-way skips the text and still releases what was made before it.
    IUnknown* made = nullptr;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory, &made)) || !made) return;
    IDWriteFactory* factory = static_cast<IDWriteFactory*>(made);
    IDWriteTextFormat* format = nullptr;
    const FLOAT size = (FLOAT)std::labs(lf.lfHeight ? lf.lfHeight : 16);
    if (SUCCEEDED(factory->CreateTextFormat(lf.lfFaceName, nullptr, (DWRITE_FONT_WEIGHT)(lf.lfWeight ? lf.lfWeight : 400),
                                            lf.lfItalic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
                                            DWRITE_FONT_STRETCH_NORMAL, size, u"", &format)) &&
        format)
    {
        // Centred and wrapped, as the end text is laid out.
        format->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_CENTER);
        ID2D1SolidColorBrush* white = nullptr;
        ID2D1RenderTarget* rt = target->GetRenderTarget();
        if (rt && SUCCEEDED(rt->CreateSolidColorBrush(D2D1_COLOR_F{1, 1, 1, 1}, nullptr, &white)) && white)
        {
            rt->DrawText(text, length, format, D2D1_RECT_F{(FLOAT)band.left, (FLOAT)band.top, (FLOAT)band.right,
                                                           (FLOAT)band.bottom},
                         white);
            white->Release();
        }
        format->Release();
    }
    factory->Release();
}

// Each level takes 3 percent off both sides. At level 10 a rectangle of 1000 by 800 becomes 700 by
// 560. The spare width is halved, 150 on the left, but only an eighth of the spare height, 30 of
// 240, goes above, so the result sits near the top. The level must stay below 34, where the size
// would turn negative.
RECT esStage::CalcRollBackRect(const RECT* rc, int level)
{
    const LONG w = rc->right - rc->left, h = rc->bottom - rc->top;
    const LONG nw = w * (100 - 3 * level) / 100, nh = h * (100 - 3 * level) / 100;
    RECT r;
    r.left = rc->left + (w - nw) / 2;
    r.right = r.left + nw;
    r.top = rc->top + (h - nh) / 8;
    r.bottom = r.top + nh;
    return r;
}

void esStage::Shutter::Layout(const RECT& rect)
{
    radius = zPixel(35);
    const int inset = zPixel(8);
    area = zRect(rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset);
    centre.x = (LONG)(area.left + area.Width() * fx);
    centre.y = (LONG)(area.top + area.Height() * fy);
}

void esStage::DrawShutter(D2DRenderTarget* target)
{
    if (m_shutter.radius <= 0) return;
    const LONG r = m_shutter.radius;
    const RECT circle{m_shutter.centre.x - r, m_shutter.centre.y - r, m_shutter.centre.x + r, m_shutter.centre.y + r};
    target->fill_ellipse(0x7F000000, &circle);
    target->draw_ellipse(0xD0000000, 2 * zPixel(3), &circle);
    target->draw_ellipse(0xCCCCCCCC, zPixel(3), &circle);
}

int esStage::Shutter::Contains(POINT p) const
{
    // 64-bit arithmetic, because the square of a distant coordinate can overflow a LONG. The rim
    // is outside: with radius 35, a point 21 across and 28 down gives 441 + 784 = 1225, which is
    // not below 1225.
    const long long dx = p.x - centre.x, dy = p.y - centre.y;
    return radius > 0 && dx * dx + dy * dy < (long long)radius * radius ? 1 : 0;
}

// Both failure returns reset the mask, so OnPresent finds no half-set picture. The change runs
// under the Renderer's lock because OnPresent draws the mask under the same lock.
int esStage::SetMaskMap(const void* bits, int width, int height, int pitch, int step, int fadeOut)
{
    if (!m_renderThread.IsValid() || !m_pDevice || !m_pDevice->IsValid())
    {
        m_mask->Reset();
        return 0;
    }
    zSectionLocker render(&m_renderThread);
    if (!m_mask->Set(m_pDevice, bits, width, height, pitch, fadeOut))
    {
        m_mask->Reset();
        return 0;
    }
    m_mask->SetStep(step);
    m_bVisible.store(1);
    if (m_mask->IsFading())
    {
        if (fadeOut && m_pDevice->BeginDraw())
        {
            m_pDevice->Clear(D2DColorF((DWORD)0xFF000000));
            m_mask->Draw(m_pDevice);
            if (m_pDevice->EndDraw()) m_pDevice->Present();
        }
        m_layers->Invalidate();
    }
    return 1;
}

// ---------------------------------------------------------------- commands

void esStage::AddCommand(WORD command, int param1, int param2, void* pParam)
{
    tag_TCOMMAND c;
    c.command = command;
    c.param1 = param1;
    c.param2 = param2;
    c.pParam = pParam;
    zSectionLocker lock(&m_commands);
    // A repeat of the command still waiting last is queued once.
    if (!m_commands.IsEmpty() && m_commands.Last() == c) return;
    // A stalled Player thread must not make the queue eat all memory.
    if (m_commands.GetCount() >= kMaxQueued)
    {
        if (!m_bQueueFullReported)
            PlatformDiagnostic("corvane", "the stage's command queue holds %d commands; new ones are dropped",
                               kMaxQueued);
        m_bQueueFullReported = 1;
        return;
    }
    m_commands.Append(c);
}

void esStage::PostCommand(WORD command, int param1, int param2, void* pParam)
{
    if (!m_playThread.IsValid()) return;
    AddCommand(command, param1, param2, pParam);
    // Only a wake-up: the thread may have ended since the test, and a post must never start
    // a show that was just stopped.
    m_playThread.WakeUp();
}

// Takes one command and runs it after the queue lock is released, so that a command can queue
// others and other threads can post while it runs. The main loop comes back for the rest.
void esStage::OnPlayProcessCommand()
{
    tag_TCOMMAND c;
    {
        zSectionLocker lock(&m_commands);
        if (m_commands.IsEmpty()) return;
        c = m_commands.Take();
    }
    RunCommand(c);
    if (m_pScene) m_pScene->UpdatePageState();
}

void esStage::RunCommand(const tag_TCOMMAND& c)
{
    switch (c.command)
    {
    case 1: OnPlay_Document(); break;
    case 2: OnPlay_Play(); break;
    case 3: OnPlay_Pause(); break;
    case 4: OnPlay_SkipCurStep(); break;
    case 5: OnPlay_Continue(c.param1); break;
    case 6: OnPlay_Restart(); break;
    case 10: OnPlay_AnyClick(); break;
    case 12: OnPlay_GotoBackPage(); break;
    case 13: OnPlay_GotoNextPage(); break;
    case 14: OnPlay_ReturnToSourcePage(); break;
    case 15: OnPlay_JumpToPage((WORD)(c.param1 & 0xFFFF)); break;
    case 16: OnPlay_JumptoBookmark((WORD)(c.param1 & 0xFFFF)); break;
    case 17: OnPlay_ReloadCurrentPage(); break;
    case 19: OnPlay_ToPreviousStep(); break;
    case 20: OnPlay_Jump(); break;
    case 21: OnPlay_GotoPage(c.param1); break;
    case 24: OnPlay_BeginCameraCaputre(c.pParam); break;
    case 25: OnPlay_TakePhoto(); break;
    case 26: OnPlay_TriggerFilm(c); break;
    case 27: OnPlay_JumptoPara(c.pParam); break;
    case 30: OnPlay_SizeWindow(1); break;
    case 31: OnPlay_Complete(); break;
    case 32: OnPlay_End(); break;
    case 33: OnPlay_Undo(); break;
    case 35: OnPlay_Redo(); break;
    case 36: OnPlay_SweepAll(); break;
    default: break;
    }
}

// When the box is in use, its current page is shown again; otherwise m_nStartPage is loaded. The
// resize comes after the stage lock is let go, because it takes the Renderer's lock, which the
// Renderer holds while it asks for the stage lock.
void esStage::OnPlay_Document()
{
    if (!m_pDoc || !m_pScene || !m_layers->GetPaintDevice()) return;
    if (m_pageManager.HasBox())
    {
        elfPPage* page = m_pageManager.CurrentPage();
        if (page)
        {
            zSectionLocker lock(&m_lock);
            m_pScene->SetActivePage(page);
            m_pageManager.Record(m_pScene->GetPageIndex(page));
        }
    }
    else
    {
        elfPPage* page = m_pageManager.LoadPage(m_nStartPage);
        if (page && page != m_pScene->GetActivePage())
        {
            zSectionLocker lock(&m_lock);
            m_pScene->SetActivePage(page);
        }
    }
    m_state.store(ePlayPlaying);
    if (m_bVisible.load()) OnPlay_SizeWindow(0);
}

// The common end of the next, back, return and jump commands. A null page means there is nowhere
// to go: the active page is set again, or, with none active, command 31 leads to the end page.
void esStage::OnGotoPage(elfPPage* page, int back)
{
    if (!m_pScene) return;
    if (!page)
    {
        if (elfPPage* active = m_pScene->GetActivePage())
            m_pScene->SetActivePage(active);
        else
            PostCommand(31);
        return;
    }
    // OnPlay_JumpToPage calls in with this lock already held, so it has to let the same thread
    // enter twice.
    zSectionLocker lock(&m_lock);
    m_pScene->SetActivePage(page);
    OnUpdateTimeline(page, 1);
    // A step caption still showing would name the page left: the new page's number replaces it.
    zwstr number;
    if (m_pScene->GetCurStepInfo(page, back) && m_message.GetMode() && m_pScene->MakePageNumber(page, number))
        m_message.SetMessage(number, 1);
    // What the page left was playing stops, but a sound meant to go on across pages.
    if (m_pVideoPlayer) m_pVideoPlayer->CheckStopLocalPlay();
    // Makes the new page play even when the page left was paused.
    PostCommand(2);
}

int esStage::IsBkMode()
{
    return UsePageMode() && m_pScene && m_pScene->IsBkMode() ? 1 : 0;
}

void esStage::MessageBoxForJump(const WCHAR* text)
{
    if (!m_pScene) return;
    m_pScene->MsgBox(text, 64);
    if (elfPPage* active = m_pScene->GetActivePage())
    {
        m_pScene->SetActivePage(active);
        OnUpdateTimeline(active, 1);
    }
}

void esStage::OnPlay_GotoNextPage()
{
    if (IsBkMode())
    {
        MessageBoxForJump(u"跳转到下一页。");
        return;
    }
    elfPPage* current = m_pageManager.CurrentPage();
    elfPPage* page = nullptr;
    if (current && m_pScene)
    {
        // A negative index and the current page's own index both count as no next page; page then
        // stays null and command 31 is posted.
        const int next = m_pScene->GetKprPageIndex(current, 1);
        if (next >= 0 && next != m_pScene->GetPageIndex(current)) page = m_pageManager.LoadPage(next);
    }
    if (page)
        OnGotoPage(page, 0);
    else
        PostCommand(31);
}

void esStage::OnPlay_ReturnToSourcePage()
{
    if (IsBkMode())
    {
        MessageBoxForJump(u"返回到跳转页。");
        return;
    }
    OnGotoPage(m_pageManager.ReturnToSource(), 0);
}

void esStage::OnPlay_JumpToPage(WORD id)
{
    if (!id || !m_pScene || !m_pScene->GetActivePage()) return;
    const int index = m_pScene->PageIDtoPPage(id);
    elfPPage* current = m_pageManager.CurrentPage();
    if (index < 0 || (current && index == m_pScene->GetPageIndex(current))) return;
    // Marked before the new page is loaded, while the latest history entry is still the page the
    // jump starts from. ReturnToSource goes back to this mark.
    m_pageManager.GetBox()->MarkSource();
    zSectionLocker lock(&m_lock);
    OnGotoPage(m_pageManager.LoadPage(index), 0);
}

// Works only on a box already in use and refuses an index beyond its page count: of 10 pages, 9 is
// the last accepted. Unlike the other moves it does not pass through OnGotoPage, so it resets the
// frame, timeline and canvas itself.
void esStage::OnPlay_GotoPage(int n)
{
    if (n < 0 || !m_pScene || !m_pScene->GetActivePage()) return;
    elfPPage* current = m_pageManager.CurrentPage();
    if (current && n == m_pScene->GetPageIndex(current)) return;
    zSectionLocker lock(&m_lock);
    if (!m_pageManager.HasBox() || n >= m_pageManager.GetBox()->GetPageCount()) return;
    elfPPage* page = m_pageManager.LoadPage(n);
    if (!page) return;
    m_pScene->UpdateFrame(nullptr);
    m_stamper.SetPending(0);
    OnUpdateTimeline(page, 1);
    InvalidateCanvas(1);
    // The page becomes active with the next frame.
    PostCommand(2);
}

void esStage::OnPlay_Play()
{
    if (m_state.load() != ePlayPlaying) m_state.store(ePlayPlaying);
    zUI::UpdateCommandUI(1);
}

void esStage::OnPlay_Pause()
{
    if (m_state.load() != ePlayPaused) m_state.store(ePlayPaused);
    zUI::UpdateCommandUI(1);
}

void esStage::OnPlay_GotoBackPage()
{
    if (IsBkMode())
    {
        MessageBoxForJump(u"跳转到上一页。");
        return;
    }
    // From the end page the last page comes back paused, without moving.
    if (m_state.load() == ePlayEndPage)
    {
        m_state.store(ePlayPaused);
        return;
    }
    elfPPage* page = m_pageManager.HistoryBack();
    if (!page)
    {
        elfPPage* current = m_pageManager.CurrentPage();
        if (current && m_pScene)
        {
            const int back = m_pScene->GetKprPageIndex(current, 0);
            if (back >= 0 && back != m_pScene->GetPageIndex(current)) page = m_pageManager.LoadPage(back);
        }
    }
    OnGotoPage(page, 1);
}

void esStage::OnPlay_Complete()
{
    if (!OnStageMsg(0x1000, 0, 0)) return;
    m_state.store(ePlayEndPage);
    m_stamper.SetPending(0);
    Repaint();
}

// Bits 4 to 6 of first choose the action and the high word of third is the id. With first 0x40 and
// third 0x01020000 the action is 4, so command 15 is queued with id 258. Only actions 4 and 5 pass
// the id on; 0 and 7 are refused. Action 6 leaves the state alone, because its command 31 sets the
// end state once the host agrees.
int esStage::OnPlay_FilmStop(DWORD first, DWORD third)
{
    const int action = (int)(first >> 4 & 7);
    const int id = (int)(third >> 16);
    static const WORD kCommand[7] = {0, 13, 12, 14, 15, 16, 31};
    if (action < 1 || action > 6) return 0;
    if (action != 6) m_state.store(ePlayUntilFilmCommand);
    // The Player thread asks: straight into the queue.
    AddCommand(kCommand[action], action == 4 || action == 5 ? id : 0, 0);
    return 1;
}

// The two locks are taken one after the other and not nested: the Renderer's for the canvas and
// the scene, then the stage lock for the caption and the toolbar. m_rcClient has to be renewed
// between them, as the caption, the toolbar, the zoom area and the shutter are laid out from it.
void esStage::OnPlay_SizeWindow(int flags)
{
    if (!m_bVisible.load() || !m_layers->GetPaintDevice()) return;
    {
        zSectionLocker lock(&m_renderThread);
        m_layers->Resize(flags);
        m_stamper.SetPending(0);
        RECT view = GetViewRect();
        if (m_pScene) m_pScene->OnSizeWindow(&view);
    }
    m_rcClient = GetViewRect();
    {
        zSectionLocker lock(&m_lock);
        m_message.OnRecalcLayout(&m_rcClient);
        m_toolbar.Layout(&m_rcClient);
    }
    OnClientSized();
    LayoutShutter();
}

void esStage::LayoutShutter()
{
    RECT area{0, 0, 0, 0};
    if (!m_pScene || !m_pScene->GetPageArea(&area)) return;
    // Of a page taller or wider than the window, the part the window shows: the shutter must be
    // where the presenter can reach it.
    const RECT shown{std::max(area.left, m_rcClient.left), std::max(area.top, m_rcClient.top),
                     std::min(area.right, m_rcClient.right), std::min(area.bottom, m_rcClient.bottom)};
    // A page wholly outside the window has no overlap with it. The full page area is then kept,
    // because an empty or inverted rectangle would misplace the shutter.
    if (shown.left < shown.right && shown.top < shown.bottom) area = shown;
    m_shutter.Layout(area);
}

void esStage::OnPlay_End()
{
    OnClose();
}

// ---------------------------------------------------------------- stage commands

int esStage::IsButtonEnable(WORD id)
{
    if (!id || !m_pScene || m_pScene->GetActivePageIndex() < 0 || !m_playThread.IsValid()) return 0;
    const DWORD s = m_pScene->GetPageState();
    auto bit = [s](int n) { return (int)(s >> n & 1); };
    esInkInput* builder = GetBuilder();
    switch (id)
    {
    case 1: return builder->IsActive() || bit(0) ? 1 : 0;
    case 2: return builder->IsActive() || bit(1) ? 1 : 0;
    case 3: return bit(2);
    case 4: return m_pScene->HasFocusSubject() || bit(10) ? 1 : 0;
    case 5: return m_pScene->HasFocusSubject() || bit(11) ? 1 : 0;
    case 6: return bit(4) || bit(5) ? 1 : 0;
    case 7: return 1;
    case 8: return bit(9);
    case 9: return bit(8);
    case 10: return bit(12);
    case 11: return bit(7);
    case 12:
    case 13: return 1;
    case 15: return 0;
    default: return 1;
    }
}

int esStage::OnStageCommand(WORD id)
{
    if (m_state.load() == ePlayEndPage)
    {
        if (!m_pWindow) return 0;
        if (id == 4 || id == 9) return OnResurrectEndPage();
        if (id == 5 || id == 8)
        {
            m_pWindow->EndShow();
            return 1;
        }
        return 0;
    }
    if (!IsButtonEnable(id)) return 0;
    esInkInput* builder = GetBuilder();
    if (id == 1 || id == 2)
    {
        // Undo and redo first drop a stroke being written.
        if (builder->CancelScript(0)) return 1;
    }
    else
        builder->CancelScript(1);
    switch (id)
    {
    case 1: OnUndo(0); break;
    case 2: OnRedo(0); break;
    case 3: SweepAllScraw(); break;
    case 4: OnGotoPreviousStep(0); break;
    case 5: OnGotoNextStep(0); break;
    case 6: OnPauseOrPlay(0); break;
    case 7: OnReloadCurrentPage(0); break;
    case 8: OnGotoNextPage(0); break;
    case 9: OnGotoBackPage(0); break;
    case 10: OnReturnToSourcePage(0); break;
    case 11: OnEndPlay(0); break;
    case 12: PostCommand(2); break;
    case 13: PostCommand(3); break;
    default: break;
    }
    return 1;
}

// Ids 12 and 13 share the condition of id 6 and split it by play state: 12 is enabled while
// paused, 13 while playing, so they are not both enabled by one call. Ids 1 and 2 keep whatever
// state they had.
void esStage::OnUpdateCommandUI(unsigned id, eg_gui::GCmdUI* ui)
{
    if (!ui) return;
    if (!m_renderThread.IsValid() || !m_pScene || !m_pScene->IsShowingPage())
    {
        ui->Enable(0);
        return;
    }
    if (id == 1 || id == 2) return;
    const int state = m_state.load();
    if (id == 6)
        ui->Enable(IsButtonEnable(6));
    else if (id == 12)
        ui->Enable(IsButtonEnable(6) && state == ePlayPaused ? 1 : 0);
    else if (id == 13)
        ui->Enable(IsButtonEnable(6) && (state == ePlayPlaying || state == ePlayUntilFilmCommand) ? 1 : 0);
    else
        ui->Enable(IsButtonEnable((WORD)id));
}


int esStage::OnUndo(int test)
{
    if (GetBuilder()->CancelScript(1)) return 0;
    if (!CheckScrawCondition()) return 0;
    const int tabula = m_pScene->GetTabulaState();
    if (tabula == esStageScene::kNoTabula || !(tabula & esStageScene::kCanUndo)) return 0;
    if (!test) PostCommand(33);
    return 1;
}

int esStage::OnRedo(int test)
{
    if (!CheckScrawCondition()) return 0;
    const int tabula = m_pScene->GetTabulaState();
    if (tabula == esStageScene::kNoTabula || !(tabula & esStageScene::kCanRedo)) return 0;
    if (!test) PostCommand(35);
    return 1;
}

int esStage::SweepAllScraw()
{
    if (!CheckScrawCondition()) return 0;
    const int tabula = m_pScene->GetTabulaState();
    if (tabula == esStageScene::kNoTabula || (tabula & esStageScene::kEmpty)) return 0;
    PostCommand(36);
    return 1;
}

int esStage::ExitFocusMode()
{
    if (!m_pScene || m_pScene->GetFocusState() != 2) return 0;
    m_pScene->BeginExitFocus();
    return 1;
}

WORD esStage::KprCommandLocked(int which)
{
    // The keeper is read under the stage lock, but nothing is posted under it: waking the
    // Player thread takes that thread's own lock, which the Player holds outside the stage
    // lock while it runs a command.
    zSectionLocker lock(&m_lock);
    return m_pScene ? m_pScene->GetKprCommand((esStageScene::eKprCommand)which) : 0;
}

int esStage::OnGotoPreviousStep(int test)
{
    if (m_state.load() == ePlayEndPage) return OnResurrectEndPage();
    // While a focus is shown, the command only starts leaving it; the step itself takes another
    // command.
    if (ExitFocusMode()) return 0;
    const WORD command = KprCommandLocked(esStageScene::kPreviousStep);
    if (!command) return 0;
    if (!test) PostCommand(command, 1);
    return 1;
}

int esStage::OnGotoNextStep(int test)
{
    // A paused show continues through command 5, without the keeper being asked for a step.
    if (m_state.load() == ePlayPaused)
    {
        if (!test) PostCommand(5, 0);
        return 1;
    }
    if (ExitFocusMode()) return 0;
    const WORD command = KprCommandLocked(esStageScene::kNextStep);
    if (!command) return 0;
    if (!test)
    {
        // Command 2 has to be queued ahead of the step, so that the show is playing when the step
        // runs.
        if (m_state.load() != ePlayPlaying) PostCommand(2);
        PostCommand(command, 1);
    }
    return 1;
}

int esStage::OnPauseOrPlay(int test)
{
    if (!test) PostCommand(m_state.load() == ePlayPaused ? 2 : 3);
    return 1;
}

int esStage::OnReloadCurrentPage(int test)
{
    if (!m_pScene || m_pScene->GetActivePageIndex() < 0) return 0;
    if (!test) PostCommand(17);
    return 1;
}

int esStage::OnGotoNextPage(int test)
{
    if (!m_pScene || m_pScene->IsBkMode()) return 0;
    const WORD command = m_pScene->GetKprCommand(esStageScene::kNextPage);
    if (!test) PostCommand(command);
    return command ? 1 : 0;
}

int esStage::OnGotoBackPage(int test)
{
    if (!m_pScene || m_pScene->IsBkMode()) return 0;
    if (m_state.load() == ePlayEndPage) return OnResurrectEndPage();
    const WORD command = m_pScene->GetKprCommand(esStageScene::kBackPage);
    if (!test && command) PostCommand(command);
    return command ? 1 : 0;
}

int esStage::OnReturnToSourcePage(int test)
{
    if (!m_pScene || m_pScene->IsBkMode()) return 0;
    const WORD command = m_pScene->GetKprCommand(esStageScene::kReturn);
    if (!test && command) PostCommand(command);
    return command ? 1 : 0;
}

int esStage::OnEndPlay(int test)
{
    if (!m_pWindow || !m_playThread.IsValid()) return 0;
    if (!test) m_pWindow->EndShow();
    return 1;
}

int esStage::ResumePlay(int)
{
    if (!m_pScene || m_pScene->GetActivePageIndex() < 0 || !m_pScene->CanResume()) return 0;
    const int s = m_state.load();
    // RunCommand does nothing for command 0, but posting it wakes the Player thread, which then
    // updates the page state.
    PostCommand(s == ePlayUntilFilmCommand || s == ePlayPaused ? 2 : 0);
    return 1;
}

int esStage::GotoPage(int n)
{
    if (!m_pDoc || !m_pScene || m_state.load() < ePlayPlaying || m_pScene->IsFocalizerBusy()) return 0;
    if (n == m_pScene->GetActivePageIndex() || n < 0 || n >= m_pScene->GetPlayPageCount()) return 0;
    PostCommand(21, n);
    return 1;
}

int esStage::GotoActivePara(void* para)
{
    if (!m_pDoc || !m_pScene || m_state.load() < ePlayPlaying || m_pScene->IsFocalizerBusy()) return 0;
    // The bare pointer waits in the queue, so what it points to must stay valid until the Player
    // thread has run command 27.
    PostCommand(27, 0, 0, para);
    return 1;
}

// Returns 1 when there is nothing to erase: no scene, no tabula or an empty one.
// OnToolButtonClicked relies on this to refuse tools 7 and 8; only for an empty tabula does the
// earlier tool come back.
int esStage::ExitEraseMode()
{
    if (!m_pScene) return 1;
    const int tabula = m_pScene->GetTabulaState();
    if (tabula == esStageScene::kNoTabula) return 1;
    if (!(tabula & esStageScene::kEmpty)) return 0;
    // Nothing left to erase: the eraser gives way to the tool held before it.
    esScriptWorkshop::ExitEraseMode();
    return 1;
}

// Two tables indexed by button, with the command table asked first: button 4 gives command 7,
// while button 9 has no command and gives tool 5. A button with 0 in one and -1 in the other, such
// as 11, does nothing. Both tables need an entry for every button up to the limit tested below.
int esStage::OnToolButtonClicked(unsigned button)
{
    static const WORD kCommand[21] = {0, 0, 4, 5, 7, 11, 10, 9, 8, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0};
    static const int kTool[21] = {-1, 0, -1, -1, -1, -1, -1, -1, -1, 5, 6, -1, -1, 7, 8, -1, -1, 1, 2, 3, 4};
    if (button > 20) return 0;
    esInkInput* builder = GetBuilder();
    if (const WORD command = kCommand[button])
    {
        if (command == 7 && m_pScene)
        {
            const WCHAR* text = m_pScene->LoadAppString(9502);
            if (text && *text && m_pScene->MsgBox(text, 33) != 1) return 0;
        }
        if (!ExcuteCommand(command)) return 0;
        builder->CancelScript(1);
        return 1;
    }
    const int tool = kTool[button];
    if (tool < 0) return 0;
    if ((tool == 7 || tool == 8) && ExitEraseMode()) return 0;
    const int before = esScriptWorkshop::GetBaton();
    esScriptWorkshop::SetBaton(tool);
    const bool wasLine = before >= 1 && before <= 4, isLine = tool >= 1 && tool <= 4;
    // Only a change between the line tools, 1 to 4, and the others cancels the stroke: going from
    // 1 to 3 keeps it, going from 5 to 1 drops it.
    if (wasLine != isLine) builder->CancelScript(1);
    return 1;
}

// ---------------------------------------------------------------- the touch log

void esStage::OpenLongFile(int showMessage)
{
    if (m_pDebugWriter) return;
    m_pDebugWriter = std::make_unique<esDebugWriter>();
    if (showMessage && m_pScene) m_pScene->MsgBox(u"调试记录器已就绪！", 64);
}

void esStage::CloseLogFile()
{
    if (!m_pDebugWriter) return;
    // The writer is taken out of the member first, so the log is closed even when no path can be
    // had; its contents are then dropped.
    std::unique_ptr<esDebugWriter> writer = std::move(m_pDebugWriter);
    zwstr path;
    if (!m_pScene || !m_pScene->GetStatePath(path)) return;
    path += u"log_touch.txt";
    // One byte per UTF-16 unit: its low byte.
    const LONG units = writer->GetUnitCount();
    const unsigned char* data = writer->GetData();
    std::vector<unsigned char> bytes((size_t)units);
    // Windows stores the low byte first, so unit i starts at byte 2 * i. 0x0041 gives 0x41, and so
    // does 0x0141: text beyond 0xFF does not survive in the log.
    for (LONG i = 0; i < units; ++i) bytes[(size_t)i] = data[(size_t)i * 2];
    // Through the atomic save, so that a failed write leaves the last log whole.
    PlatformAtomicSaveFile(path.Str(), bytes.data(), bytes.size());
}
