#pragma once
// The slideshow player: a document played full-window on two threads of its own.
//
// "Player" runs the queued commands and makes the animation frames on the 30 frames-a-second
// clock; "Renderer" draws each made frame into the off-screen layers and presents it at the
// frame's deadline. Every other thread only posts commands and reads state, so the fields the
// three share (frame counters, state, visibility, present state, redraw flags) are atomics.
// Locks nest in this order: the Player thread's, the Renderer thread's, the stage lock, the
// queue's, the clock's.
//
// The scene reaches the stage for its page list, medium, presenter, page box, toolbar and tool;
// the stage reaches the scene, the document and the host's services through esStageScene.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <gdiplus.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zqueue.h"
#include "base/zthread.h"
#include "document/player/escommand.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/escursorimages.h"
#include "document/player/esdebugwriter.h"
#include "document/player/esholdpoint.h"
#include "document/player/esinputtracker.h"
#include "document/player/espagebox.h"
#include "document/player/esstagemessage.h"
#include "document/player/esstagescene.h"
#include "document/player/esstagetoolbar.h"
#include "document/player/estimestamper.h"
#include "document/player/eswindow.h"
#include "document/player/esvideoplayer.h"
#include "document/player/touch/esinputfilter.h"
#include "document/player/touchpoint.h"

#include "document/player/esstagepresenter.h"

class esBaseDoc;
class esCameraFormat;
class esPageList;
class esStageCanvas;
class esMaskMap;
class D2DDeviceContext;
class D2DRenderTarget;
namespace eg_gui
{
class GCmdUI;
}
class elfLamp;
class elfPageSwitch;
class elfPPage;
class sgMedia;
class TPlyKpr;

// The ink input state machine (document/ink, which installs the maker when the library loads)
// as the player reaches it: pen events in view pixels with their time in milliseconds, the hold
// timer, finishing or dropping a piece of ink, and handing it to the shared stroke.
class esInkInput
{
public:
    virtual ~esInkInput() = default;
    virtual void OnPreWrite(elfLamp* presenter) = 0;
    virtual void DownEvent(float x, float y, DWORD ms) = 0;
    virtual void MoveEvent(float x, float y, DWORD ms) = 0;
    virtual void UpEvent(float x, float y, DWORD ms) = 0;
    // The small sweeper from another button, at a device point; later moves and the pen-up go
    // through the usual events.
    virtual void StartMiniSweep(float x, float y) = 0;
    // 1 when the hold timer has nothing more to do for this touch.
    virtual int OnTimer() = 0;
    // Ends the piece of ink, making a shape first with make; nonzero when there was one.
    virtual int CancelScript(int make) = 0;
    // Hands pending content to the shared stroke: 1 when it did.
    virtual int UpdateStroke() = 0;
    // A page is bound and the shared stroke shows ink.
    virtual int IsActive() = 0;
    virtual int IsWritting() const = 0;
    virtual void OnLineColorChange(DWORD argb) = 0;
    virtual void OnLineWidthChange(int width) = 0;
    // Page units to view pixels, at the bound page's scale.
    virtual int LtoD(int v) const { return v; }
    // The eraser's five-point outline about p, size pixels across.
    virtual void GetEraserOutline(POINT p, int size, POINT* out) const
    {
        const LONG h = size / 2;
        out[0] = POINT{p.x - h, p.y - h};
        out[1] = POINT{p.x + h, p.y - h};
        out[2] = POINT{p.x + h, p.y + h};
        out[3] = POINT{p.x - h, p.y + h};
        out[4] = out[0];
    }
    // What the stroke in hand is: below 5 free strokes (4 writing), 5 and above shapes and
    // erasing.
    virtual int GetGlyphType() const { return 0; }
    // Whether the tool is the one the stroke in hand was begun with.
    virtual int IsTypeOf(int tool) const
    {
        (void)tool;
        return 1;
    }
    // Turns the stroke into a shape (timed: by holding still): nonzero when it did.
    virtual int CheckConvert(int timed)
    {
        (void)timed;
        return 0;
    }
    virtual int IsHoldble(int tool) const
    {
        (void)tool;
        return 0;
    }
    virtual int IsFirstPoint() const { return 0; }
    // The builder's tool: 8 while the small sweeper runs.
    virtual int GetScriptType() const { return 0; }
    // The pointer over the shape in hand: the handle under the view point becomes the active one;
    // nonzero when the active handle changed.
    virtual int OnHittest(const zPoint& point)
    {
        (void)point;
        return 0;
    }
};

class esScriptWorkshop;
using esInkInputMaker = esInkInput* (*)(esScriptWorkshop* host);
// The tools' starting colours and sizes, from the program's settings.
struct esInkToolDefaults
{
    DWORD pen = 0xFF7030A0;
    DWORD ltr = 0xFFFFFF00;
    DWORD line = 0xFF000000;
    UINT penSize = 100;
    UINT ltrSize = 200;
    UINT lineWidth = 100;
};
using esInkDefaultsSource = esInkToolDefaults (*)();

// The user's ink tools and the ink input that uses them: the tool (0 none, 1 to 4 shape tools,
// 5 pen, 6 highlighter, 7 eraser, 8 sweeper), the colours and sizes of each, and a colour swap.
// The eraser and the sweeper are never remembered as the previous tool.
class esScriptWorkshop
{
public:
    esScriptWorkshop();
    Z_NO_COPY(esScriptWorkshop);
    virtual ~esScriptWorkshop();

    virtual float GetPageScale() const { return 1.0f; }
    virtual void OnUpdateCommandUI(unsigned command, eg_gui::GCmdUI* ui) = 0;
    virtual void SetPageBackroundColor(DWORD) {}
    virtual int IsWriteable() const { return 1; }
    virtual esPlayWindow* GetWindow() const = 0;
    virtual int ExcuteCommand(WORD) { return 0; }
    virtual void OnWrittenScript(int, DWORD) {}
    virtual DWORD GetPenColor(int tool) const;
    virtual UINT GetPenWidth(int tool) const;

    // Installed by the ink input when the library loads; without them a workshop has no ink
    // input and the default settings' tools.
    static void SetInkHooks(esInkInputMaker maker, esInkDefaultsSource defaults);
    esInkInput* GetBuilder() { return m_pBuilder.get(); }

    int GetBaton() const { return m_nBaton; }
    void SetBaton(int tool)
    {
        if (m_nBaton <= 6) m_nPrevBaton = m_nBaton;
        m_nBaton = tool;
    }
    // From the eraser or sweeper back to the tool before it: 1 when it did.
    int ExitEraseMode();
    int IsCursorMode() const { return m_nBaton == 0 ? 1 : 0; }

    void SetPenColor(DWORD argb);
    void SetLtrColor(DWORD argb);
    void SetLineColor(DWORD argb);
    DWORD GetPenColor() const { return m_crPen; }
    DWORD GetLtrColor() const { return m_crLtr; }
    DWORD GetLineColor() const { return m_crLine; }
    UINT GetPenSize() const { return m_nPenSize; }
    void SetPenSize(UINT size) { m_nPenSize = size; }
    UINT GetLtrSize() const { return m_nLtrSize; }
    void SetLtrSize(UINT size) { m_nLtrSize = size; }
    UINT GetErsSize() const { return m_nErsSize; }
    void SetErsSize(UINT size) { m_nErsSize = size; }
    UINT GetSwpSize() const { return m_nSwpSize; }
    void SetSwpSize(UINT size) { m_nSwpSize = size; }
    UINT GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(UINT width) { m_nLineWidth = width; }

    // Cursors 3, 4 and 5 choose what the swap control swaps (pen, highlighter, line): 1; other
    // cursors answer 0 and keep the choice.
    int OnCursorChange(WORD cursor);
    void SwapColor();
    // The colour the swap control shows; 0 while nothing is chosen.
    DWORD GetSwapColor() const;
    WORD GetSwapState() const { return m_wSwap; }
    // The window's 50 ms timer of that id, when there is a window.
    void StartTimer(unsigned id);
    void KillTimer(unsigned id);

private:
    std::unique_ptr<esInkInput> m_pBuilder;
    int m_nBaton = 0;
    int m_nPrevBaton = 0;
    DWORD m_crPen;
    DWORD m_crLtr;
    DWORD m_crLine;
    UINT m_nPenSize;
    UINT m_nLtrSize;
    UINT m_nErsSize = 1500;
    UINT m_nSwpSize = 1500;
    UINT m_nLineWidth;
    DWORD m_crLast;
    WORD m_wSwap = 0;
    WORD m_wSwapMask = 0;
};

enum ePlayState : int
{
    ePlayIdle = 0,
    ePlayPlaying = 2,
    ePlayUntilFilmCommand = 3,
    ePlayPaused = 4,
    ePlayEndPage = 6,
};

class esStage : public esScriptWorkshop
{
public:
    // A stage without a window or a document, as the scene's pages and presenters use it. The
    // page list is borrowed (may be null).
    explicit esStage(esPageList* list = nullptr);
    // The window, the document and the scene are borrowed and must outlive the stage.
    esStage(esPlayWindow* window, esBaseDoc* doc, esStageScene* scene);
    // The window and the document are borrowed; the stage plays the document through a scene of
    // its own, attached here and deleted after everything else of the stage. Defined with the
    // document's scene (document/doc/esplayscene.cpp).
    esStage(esPlayWindow* window, esBaseDoc* doc);
    Z_NO_COPY(esStage);
    // Writes the touch log; stops both threads.
    virtual ~esStage();

    esPageList* get_ppl() const { return m_pPPL; }
    // The host's scene gives a windowed stage its document's page list (borrowed).
    void set_ppl(esPageList* list) { m_pPPL = list; }
    // The stage medium (borrowed; null until the medium joins the stage).
    sgMedia* GetMedia() const { return m_pMedia; }
    void SetMedia(sgMedia* media) { m_pMedia = media; }
    // The medium's current presenter (borrowed; null while none).
    elfLamp* GetCurLamp() const { return m_pCurLamp; }
    // Whether a stage lives at that address: presenters hold their stage borrowed and may go
    // after it, so one asks before it reaches its stage.
    static int IsAlive(const esStage* stage);
    // The same presenter as the canvas draws through it (null while none).
    esStagePresenter* GetCurPresenter() const { return m_pCurPresenter; }
    // Where the presenter's type is known; it is a stage presenter.
    template <class Lamp> void SetCurLamp(Lamp* lamp)
    {
        m_pCurLamp = lamp;
        m_pCurPresenter = lamp;
    }
    // A presenter that is no scene presenter (the lamp reads null).
    void SetCurPresenter(esStagePresenter* presenter)
    {
        m_pCurLamp = nullptr;
        m_pCurPresenter = presenter;
    }
    void SetCurLamp(std::nullptr_t)
    {
        m_pCurLamp = nullptr;
        m_pCurPresenter = nullptr;
    }
    esPageBox* GetPageBox() { return m_pageManager.GetBox(); }
    esPageManager* GetPageManager() { return &m_pageManager; }
    // A page with a keeper was built: it enters the history.
    virtual void OnNewPageLoaded(elfPPage* page, int index);
    esStageToolbar* GetTollbar() { return &m_toolbar; }
    esScriptWorkshop* GetWorkshop() { return this; }
    esDebugWriter* GetDebugWriter() const { return m_pDebugWriter.get(); }
    esPlayWindow* GetWindow() const override { return m_pWindow; }
    esStageScene* GetScene() const { return m_pScene; }
    esStageCanvas* GetLayers() const { return m_layers.get(); }
    esTimeStamper* GetStamper() { return &m_stamper; }
    zQueue<tag_TCOMMAND>* GetCommands() { return &m_commands; }

    // A page becomes inactive (0) or active (1): input is locked while the pages switch.
    virtual void OnSwitchPage(elfPPage* page, int active);
    // Asks for the next frame to be presented.
    void Repaint() { m_wRedraw.fetch_or(0x0002); }
    // Whether a repaint was asked for since the last take; clears the request.
    int TakeRepaint() { return m_wRedraw.fetch_and((WORD)~0x0002) & 0x0002 ? 1 : 0; }
    int IsInputLocked() const { return m_bInputLocked.load(); }

    // ---- the host's entries (its user-interface thread)
    void OnInitialUpdate();
    void Draw(D2DDeviceContext* device);
    // 0 for a null or invalid device; else starts the show on the page (command 1).
    int DoPlay(D2DDeviceContext* device, int nPage);
    int SetPaintDevice(D2DDeviceContext* device);
    // Starts the Player thread with the command (0: none) already waiting for it.
    int OnStart(WORD firstCommand = 0);
    int OnSize();
    // Stops the Player thread and waits for its end; from the Player thread it only marks it.
    void Exit();
    void OnClose();
    void SetVisible(int visible);
    void InvalidateCanvas(int resetPresent);
    zRect GetViewRect();
    const zRect& GetClientRect() const { return m_rcClient; }

    int IsValid() { return m_renderThread.IsValid(); }
    int IsInvalid() { return IsValid() ? 0 : 1; }
    int IsVisible() const { return m_bVisible.load(); }
    int GetState() const { return m_state.load(); }
    int IsPlaying(int pausedToo) const;
    int IsPlayerRunning() { return m_playThread.IsValid(); }
    // The medium's active play page, whether or not a frame is being rendered (null: none).
    elfPPage* GetPlayedPage() const { return m_pScene ? m_pScene->GetActivePage() : nullptr; }
    // The medium's active play page while the show renders; else null.
    elfPPage* GetActivePage() { return IsValid() && m_pScene ? m_pScene->GetActivePage() : nullptr; }
    int GetFramesMade() const { return m_nFramesMade.load(std::memory_order_acquire); }
    int GetFramesRendered() const { return m_nFramesRendered.load(std::memory_order_acquire); }
    int GetPresentState() const { return m_nPresentState.load(); }
    int GetStartPage() const { return m_nStartPage; }
    int GetRedraw() const { return m_wRedraw.load(); }

    // The played page's zoom; 1 without one.
    float GetPageScale() const override;
    // The tool's width, the pens' and lines' grown with the page's zoom.
    UINT GetPenWidth(int tool) const override;
    // The ink input finished a stroke of that glyph type.
    void OnWrittenScript(int glyphType, DWORD time) override;
    // 0 while the page's scrawl layer cannot be written on.
    int IsWriteable() const override;
    // Sets the low 24 bits of the page background; the top byte stays.
    void SetPageBackroundColor(DWORD colour) override;
    int ExcuteCommand(WORD id) override { return OnStageCommand(id); }
    // Whether play pages load with the page list's page mode.
    virtual int UsePageMode() { return 0; }
    // The host's notices: 0x1000 the end of the show is reached, 0x1001 a mask fade ended.
    virtual int OnStageMsg(WORD code, long, long)
    {
        (void)code;
        return 1;
    }
    virtual int OnStageCommand(WORD id);
    void OnUpdateCommandUI(unsigned id, eg_gui::GCmdUI* ui) override;
    // After every page or step change.
    virtual void OnUpdateTimeline(elfPPage* page, int changed)
    {
        (void)page;
        (void)changed;
    }
    virtual void OnStage_EnterMainLooping();
    virtual void OnStage_ExitMainLooping();
    virtual HWND GetWindowHandle() { return nullptr; }

    // ---- the command queue
    void AddCommand(WORD command, int param1, int param2, void* pParam = nullptr);
    // Dropped while the Player thread does not exist.
    void PostCommand(WORD command, int param1 = 0, int param2 = 0, void* pParam = nullptr);
    // Posts past this many waiting commands are dropped.
    static constexpr int kMaxQueued = 65536;

    int IsButtonEnable(WORD id);
    int CheckPage(int bNext) { return IsButtonEnable(bNext ? 8 : 9); }
    int OnToolButtonClicked(unsigned button);
    // Requests: nonzero when possible; a nonzero argument only tests.
    int OnUndo(int test);
    int OnRedo(int test);
    int OnGotoPreviousStep(int test);
    int OnGotoNextStep(int test);
    int OnPauseOrPlay(int test);
    int OnReloadCurrentPage(int test);
    int OnGotoNextPage(int test);
    int OnGotoBackPage(int test);
    int OnReturnToSourcePage(int test);
    int OnEndPlay(int test);
    int SweepAllScraw();
    int ResumePlay(int);
    int GotoPage(int n);
    int GotoActivePara(void* para);
    int ExitFocusMode();
    WORD KprCommandLocked(int which);
    // The eraser cannot be taken: the page has no scrawls to erase.
    int ExitEraseMode();
    // Brings the last page back from the end page.
    virtual int OnResurrectEndPage();
    // The medium's active page changed (null: none), with the transition it starts (owned by
    // the medium; null: none): the transition takes its snapshot of the page left here, and one
    // that cannot take it is dropped at once, so the page shows without it.
    virtual void OnPageActive(elfPPage* page, elfPageSwitch* pageSwitch);
    // Where the stage points on the next present (view pixels), after a paragraph jump.
    POINT GetFocusPoint() const { return m_ptFocus; }
    // The topic-preparation hook: a zoom topic of the play keeper is planned in that many steps.
    // The stage plans nothing for it.
    virtual void OnPreSetTopic(TPlyKpr* keeper, int steps)
    {
        (void)keeper;
        (void)steps;
    }

    // ---- drawing
    // The bitmap over the page through the mask overlay (fading in, or out from almost opaque).
    int SetMaskMap(const void* bits, int width, int height, int pitch, int step, int fadeOut);
    esMaskMap* GetMask() const { return m_mask.get(); }
    // The rectangle shrunk by 3 % a level, centred, its top an eighth of the loss lower.
    static RECT CalcRollBackRect(const RECT* rc, int level);
    // The end page's text band and font height in a view: the band lies one tenth below the
    // top and is a tenth of the height; a font taller than the band takes the band's height.
    static void CalcBlankPageText(const RECT& view, LOGFONTW& font, RECT& band);
    // The camera's shutter button: a circle near the lower right of the page area.
    struct Shutter
    {
        float fx = 0.9f;
        float fy = 0.9f;
        zRect area{0, 0, 0, 0};
        POINT centre{0, 0};
        int radius = 0;
        void Layout(const RECT& rect);
        // Inside the circle (nothing before the layout).
        int Contains(POINT p) const;
    };
    const Shutter& GetShutter() const { return m_shutter; }
    // The shutter while the camera runs: a dark circle with two rings.
    void DrawShutter(D2DRenderTarget* target);
    // The shutter over the shown part of the page area.
    void LayoutShutter();

    // ---- the host's input entries (esstage_input.cpp)
    // The input entry: 0 mouse, 1 touch, 2 pointer. Every sample passes the input filter, then
    // the hold detector, the object tracker, the toolbar and ink; clicks advance the show.
    virtual void OnInput(const TOUCHPOINT& point, int inputType);
    const esInputFilter& GetInputFilter() const { return m_inputFilter; }
    // A click on the page's click areas: 1 when one took it.
    int OnTapPage(POINT point);
    // Whether a click area of the page lies under the point.
    int HitPageItem(POINT point);
    // The double-tap actions at the point (also a long press's): a sound playing there starts
    // again; a subject marked to come in front comes there, or the one in front goes back. 1
    // when something took the double tap.
    int OnDoubleTapAt(POINT point);
    // A mouse message (512 move, 513-521 buttons, 675 leave) as a primary pointer sample; other
    // messages are ignored.
    void OnMouseEvent(const POINT& point, UINT message, int keyFlags);
    // Touch contacts in hundredths of a screen pixel, relative to the client origin given in
    // the same unit.
    void OnTouchInput(const zPoint& originHundredths, UINT count, const TOUCHINPUT* inputs);
    // The second button: a click steps back from an ink tool or opens the menu, a drag draws the
    // zoom rectangle or sweeps.
    void OnRButtonEvent(const TOUCHPOINT& sample, int inputType);
    // A middle click leaves a zoom, else advances the show.
    virtual void OnMButtonDown(const POINT& point, int keyFlags);
    virtual void OnMouseWheel(UINT keyFlags, int delta, zPoint screenPoint);
    // ---- cursors (escursor.cpp)
    // Chooses the cursor id for a point (moving: a button is held).
    void OnCheckCursor(const zPoint& point, int moving);
    // The host gives this message of its window back to OnWritingTapMessage: a tap between
    // strokes that the Renderer thread found due, clicked on the window's own thread.
    static constexpr unsigned kWritingTapMessage = 4763;
    void OnWritingTapMessage(WPARAM kind, LPARAM point);
    // The cursor id of a tool (0 to 6) over nothing to touch: the line tools show the writing
    // target while a shape is in hand (glyph types 5 to 13), else the pen's.
    static WORD ToolCursor(int tool, int glyphType);
    void SetStageCursorInfo(WORD id, POINT point);
    // The id the stage (1) or the host (0) shows; the other one shows nothing: 0. Ids: 0 none,
    // 1 over the toolbar, 2 cursor tool, 3 pen, 4 second pen, 5 writing target, 6 clickable,
    // 8 eraser, 9 sweeper.
    UINT GetCursorID(int forStage) const;
    WORD GetCursor() const { return m_wCursor.load(); }
    // Bit 0x1 while the context menu is open.
    void SetMenuState(WORD state) { m_wMenuState.store(state); }
    WORD GetMenuState() const { return m_wMenuState.load(); }
    // The input-type dot: 0 mouse, 1 touch, 2 pen, other values none.
    void SetIndicator(int kind) { m_nIndicator.store(kind); }
    int GetIndicator() const { return m_nIndicator.load(); }
    WORD GetInputState() const { return m_wInputState; }
    esStageMessage* GetStageMessage() { return &m_message; }
    // The caption's text, read under the stage lock.
    zwstr GetMessageText();
    esCursorImages* GetCursorImages() { return &m_cursorImages; }
    // The scene's hot rectangle: drawn over the page it belongs to until cleared.
    void SetHotRect(const RECT& rect, const D2DMatrix& matrix, elfPPage* page);
    void ClearHotRect();
    int HasHotRect() const { return m_hot.page ? 1 : 0; }
    // The camera's shutter sound, "\\Language\\camera.wav" under the program folder, played
    // asynchronously: 1 when it started, 0 when the file is missing (only the sound is skipped).
    int PlayShutterSound();
    // ---- pen settings the toolbar sets
    void OnSetLineColor(DWORD colour);
    void OnSwapColor(DWORD colour);
    void OnSetLineWidth(unsigned width);
    void OnShowContextMemu(zPoint point);
    // A click that advances the show, with a ripple where it landed.
    void OnAnyClick(zPoint point);
    // Nonzero when the toolbar took the sample.
    int OnToolbarInput(const TOUCHPOINT& sample);
    int OnLongPress(const TOUCHPOINT& sample);
    // A focusing gesture (a click, a double click, a long press): the subject in front zooms
    // back, else the marked subject at the point comes in front. 1 when the gesture was spent.
    int OnFocusGesture(POINT at);
    // Zooms the page onto the hold detector's rectangle: 1 when it did.
    int ScalePartialArea();
    // A ripple of that kind (0 a click, 5 and 6 the pens' second-finger taps) at a client point.
    void MakeRipplePoint(POINT point, int kind);
    struct Ripple
    {
        POINT centre;
        DWORD colour;
        int startRadius;
        int radius;
        int endRadius;
    };
    // The ripples waiting to be drawn, newest first (a copy: the list has its own lock).
    std::vector<Ripple> GetRipples() const;
    // The fingers' page gesture reaches the scene under the stage lock: 1 when the page moved.
    int ApplyPageGesture(const Gdiplus::Matrix& gesture);
    // Its start (from the page's matrix now), its end (the page coasts on by the flick, dy view
    // pixels over ms, and settles back), and one frame of the page moving on (the Player
    // thread's).
    void BeginPageGesture();
    void EndPageGesture(float dy, DWORD ms);
    void AnimatePageGesture();
    // The section the Player thread holds while it makes a frame or carries out a command: a
    // thread holding it keeps the show's frames standing still (the input chain's cursor takes
    // it too, so only the play window's thread may hold it while input is handled).
    zSection& GetPlayLock() { return m_playThread; }
    // The lock of the played page's state that the render pass and input share.
    zSection& GetStageLock() { return m_lock; }
    // The scene's page core under a contact on the page itself, under the stage's lock: the
    // contact's samples, one frame (the Player thread's), and the contact dropped.
    int TouchPageCore(const TOUCHPOINT& sample);
    WORD AnimatePageCore();
    void CancelPageCore(int home);
    // The played page's draggable objects, asked of the scene under the stage's lock.
    esCoreBase* BeginObjectTouch(POINT point);
    int CaptureItem(POINT point);
    int TouchObject(esCoreBase* core, const TOUCHPOINT& sample);
    int ReleaseObject(esCoreBase* core, POINT point);
    int StepObjects();
    void ClearObjectTouches(int reset);
    // Whether a mouse-button message follows within 200 ms.
    int PeekPointerMessage();
    esPlayOptions GetPlayOptions() const { return m_pScene ? m_pScene->GetPlayOptions() : esPlayOptions(); }
    esHoldPoint& GetHoldPoint() { return m_hold; }
    esInputTracker& GetTracker() { return m_tracker; }
    // The cursor id chosen by the input chain itself (the sweeper's, none when input ends).
    void SetCursorID(int id) { SetStageCursorInfo((WORD)id, m_ptFocus); }
    void OnCameraEvent() {}
    // While the show renders, the page state the buttons read is brought up to date.
    void OnIdleUpdateCmdUI(UINT, LONG);
    int OnRollback(int) { return 0; }
    // Owned from now on (null: none); stopped when the play loop ends, deleted with the stage.
    void SetVideoPlayer(esVideoPlayer* player);
    esVideoPlayer* GetVideoPlayer() const { return m_pVideoPlayer.get(); }
    // The host's answers: whether a timeline follows the show, and the play window's handle.
    virtual int IsTimelineLinked() { return 0; }
    virtual HWND GetPlayHwnd() { return GetWindowHandle(); }
    // The format a photo object's camera opens with: 0 for none. ask: another one after the
    // last failed to open. The stage has no camera of its own choosing.
    virtual int GetCameraFormat(esCameraFormat& format, int ask) const
    {
        (void)format;
        (void)ask;
        return 0;
    }

    // ---- the hold detector's timer side and ink (esstage_input.cpp)
    // The hold check of a render pass: the ring, conversion by holding still.
    void OnCheckHoldPoint();
    // The toolbar's long press the hold check found due, handed on outside the stage's locks.
    void RunToolbarHold();
    // A pending tap between strokes, once it is due (on the play window's thread: it clicks
    // through the tracker, which that thread owns).
    virtual void OnClickInWriting(WORD kind, POINT point);
    // The Renderer thread's due tap goes to the play window's thread as a message.
    void PostWritingTap(WORD kind, POINT point);
    // The client rectangle changed: the hold detector's minimum rectangle follows.
    void OnClientSized();

    // ---- the touch log
    void OpenLongFile(int showMessage);
    void CloseLogFile();

    // The page list and play-page index a show ended on (-1: none).
    static esPageList* m_pLastPPL;
    static int m_nLastPPage;
    static DWORD m_crGraPage;

protected:
    // ---- the Player thread
    static DWORD PlayProc(void* stage);
    static DWORD RenderProc(void* stage);
    void OnStage_MainLoopping();
    void OnPlayMakeFrame(int full);
    void OnPlaySub_UpdateFrame();
    // The active page's automatic sound, every full frame: 1 when the player started one.
    int OnPlaySub_CheckAudio();
    // Under the queue's lock: posters append from other threads.
    int HasCommands();
    void OnPlayProcessCommand();
    void OnRenderLooping();
    // One frame into the layers, and one present at the deadline.
    virtual void OnRender();
    // Whether the frame just rendered must be presented.
    int OnCheckPresent();
    // 1 when a frame was presented.
    virtual int OnPresent();
    void OnRenderDrawForBlankPage(D2DRenderTarget* target);
    void ClsScreen(D2DDeviceContext* device);
    void SetPlayState(ePlayState state) { m_state.store(state); }

    // ---- the command handlers
    virtual void RunCommand(const tag_TCOMMAND& command);
    virtual void OnPlay_Document();
    virtual void OnPlay_Play();
    virtual void OnPlay_Pause();
    virtual void OnPlay_SizeWindow(int flags);
    virtual void OnPlay_GotoBackPage();
    virtual void OnPlay_GotoNextPage();
    virtual void OnPlay_ReturnToSourcePage();
    virtual void OnPlay_JumpToPage(WORD id);
    virtual void OnPlay_GotoPage(int n);
    // Makes the page active and plays on (back: it is entered from behind).
    void OnGotoPage(elfPPage* page, int back);
    // Pages are not left in the page mode: the user is told what would have happened.
    int IsBkMode();
    void MessageBoxForJump(const WCHAR* text);
    virtual void OnPlay_Complete();
    // A command film's stop record (its first and third 32-bit words): the action in bits 4-6
    // of the first (1 next page, 2 back page, 3 return, 4 a page id, 5 a bookmark id, both ids
    // in bits 16-31 of the third; 6 the end) is queued; 0 for any other action.
    int OnPlay_FilmStop(DWORD first, DWORD third);
    virtual void OnPlay_End();

    // ---- steps, the frame progression and the act's end
    virtual void OnPlay_SkipCurStep();
    virtual void OnPlay_Continue(int bClick);
    virtual void OnPlay_Restart();
    virtual void OnPlay_AnyClick();
    virtual void OnPlay_ToPreviousStep();
    void OnPlay_ToNextStep(int bClick);
    // 1 when the act moved to a saved step state (1 the previous one, 0 the next).
    int OnRoolbackStep(int previous);
    void SetStepMessage(elfPPage* page);
    void OnPlay_UpdateAllView(elfPPage* page);
    void OnPlay_PromoteFrame(elfPPage* page);
    // 1 when the keeper's own act has finished; then, with no transition running and the mode
    // (0 a click, 1 the frame progression, 2 a skip) 2 or the page's advance mode, the page's
    // next-page command (or the end of the show) is posted.
    int OnPlay_CheckTheEnd(elfPPage* page, int mode);
    int OnPlay_FilmCommand(elfPPage* page);
    virtual void OnPlay_TriggerFilm(const tag_TCOMMAND& command);

    // ---- jumps and the page reload
    virtual void OnPlay_JumptoBookmark(WORD id);
    virtual void OnPlay_ReloadCurrentPage();
    virtual void OnPlay_Jump();
    virtual void OnPlay_JumptoPara(void* para);
    // Marks the current page as a jump's source and makes the play page active.
    void JumpToIndex(int index);

    // ---- scrawls
    int CheckScrawCondition();
    virtual void OnPlay_Undo();
    // The camera into the photo area (null: a running capture only ends), and the photo taken
    // with the shutter's sound.
    void OnPlay_BeginCameraCaputre(void* photo);
    void OnPlay_TakePhoto();
    virtual void OnPlay_Redo();
    virtual void OnPlay_SweepAll();

    // ---- the stage-drawn cursors (escursor.cpp), on the Renderer thread at present time
    void OnDrawCursor(D2DRenderTarget* target, int newFrame);
    void DrawCursor(D2DRenderTarget* target, WORD id);
    void DrawHotRect(D2DRenderTarget* target);
    // What the input Parts' hold detector and tracker tell the cursors: the pen-dot state (bit 1
    // the large dot, 2 the small one), the ring frame, whether the tracker is idle, the hold
    // ring drawn (1) instead of the cursor, and the core under a point (0 none, 1 an item with an
    // action, 2 an item without, 3 a clickable item kind, 4 an object).
    virtual int GetPenDotState() const { return m_hold.GetPenDotState(); }
    virtual int GetHoldRingFrame() const { return m_hold.GetRingFrame(); }
    virtual int IsTrackerIdle() const { return m_tracker.IsBusy() ? 0 : 1; }
    virtual int DrawHoldRing(D2DRenderTarget* target)
    {
        if (!m_hold.IsRingOrArea()) return 0;
        m_hold.DrawHoldRing(target);
        return 1;
    }
    virtual int CursorCoreAt(const zPoint& point)
    {
        // The items the tracker would click: the clickable kind.
        return m_tracker.HitItemAt(POINT{point.x, point.y}, 0) ? 3 : 0;
    }

    // The scene the two-argument form made (declared first of the members: it goes last).
    std::unique_ptr<esStageScene> m_ownScene;
    esStageScene* m_pScene = nullptr;

private:
    esPageList* m_pPPL = nullptr;
    sgMedia* m_pMedia = nullptr;
    elfLamp* m_pCurLamp = nullptr;
    esStagePresenter* m_pCurPresenter = nullptr;
    esPageManager m_pageManager{this};
    esStageToolbar m_toolbar{this};
    esStageMessage m_message{this};
    esCursorImages m_cursorImages;
    // Single words written by the user-interface thread and read by the Renderer thread.
    std::atomic<WORD> m_wCursor{0};
    std::atomic<WORD> m_wMenuState{0};
    std::atomic<int> m_nIndicator{-1};
    struct HotRect
    {
        zRect rect;
        D2DMatrix matrix;
        elfPPage* page = nullptr;
        int changed = 0;
    } m_hot;
    // Set by page switches on the Player thread, cleared by the host bringing the end page back.
    std::atomic<int> m_bInputLocked{0};
    // The toolbar's press was held long enough: the render loop hands it on outside the locks
    // (its long press may post a command).
    std::atomic<int> m_bToolbarHoldDue{0};

    std::unique_ptr<esDebugWriter> m_pDebugWriter;
    // The host's input and window entries; the filter's state as the last sample left it.
    esInputFilter m_inputFilter;
    WORD m_wInputState = 0;
    // Mutable: the pen-dot query takes the write time it reports.
    mutable esHoldPoint m_hold;
    esInputTracker m_tracker{this};
    // The last logged sample: a repeated move is logged once.
    int m_logFlags = -1;
    DWORD m_logId = (DWORD)-1;
    // The second button's down and current points and whether it drags.
    POINT m_ptRDown{0, 0};
    POINT m_ptRCur{0, 0};
    int m_bRDrag = 0;
    mutable std::mutex m_rippleLock;
    std::vector<Ripple> m_ripples;
    // The ink glue (esstage_input.cpp).
    void OnHandWrite();
    void FeedInk(int phase);
    void CancelStroke(int make);
    int GetGlyphType() const;
    void LogInput(const TOUCHPOINT& sample, int accepted, int inputType);
    void OnPrimaryInput(const TOUCHPOINT& in, WORD state, int inputType);
    void OnSecondaryInput(const TOUCHPOINT& in, WORD state);
    void OnRButtonMove(const TOUCHPOINT& sample);
    void OnRButtonUp(const TOUCHPOINT& sample);
    std::unique_ptr<esVideoPlayer> m_pVideoPlayer;
    int m_nStartPage = 0;
    zRect m_rcClient{0, 0, 0, 0};
    POINT m_ptFocus{0, 0};
    std::atomic<int> m_nPresentState{0};
    // Owned; built with the stage.
    std::unique_ptr<esStageCanvas> m_layers;
    std::unique_ptr<esMaskMap> m_mask;
    Shutter m_shutter;
    D2DDeviceContext* m_pDevice = nullptr;
    std::atomic<int> m_bVisible{0};
    esPlayWindow* m_pWindow = nullptr;
    esBaseDoc* m_pDoc = nullptr;
    zThread m_playThread;
    zThread m_renderThread;
    zSection m_lock;
    esTimeStamper m_stamper;
    std::atomic<WORD> m_wRedraw{0};
    std::atomic<int> m_nFramesMade{0};
    std::atomic<int> m_nFramesRendered{0};
    std::atomic<int> m_state{ePlayIdle};
    zQueue<tag_TCOMMAND> m_commands{16};
    int m_bQueueFullReported = 0;
    // Set once the creating thread has started the Player thread: its set-up waits for it.
    std::mutex m_startMutex;
    std::condition_variable m_startCv;
    int m_bStarted = 0;
};
