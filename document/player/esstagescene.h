#pragma once
// What the stage asks of the document it plays, of the play pages' medium and of the host's
// services. The player stands on the lowest floor of the library (the scene, the document and
// the object core all draw with it), so it reaches them through this interface, which the side
// that owns them implements and hands to the stage.
#include <windows.h>

#include "base/zstring.h"

class D2DRenderTarget;
class elfPPage;
class esCoreBase;
class esStage;
struct TOUCHPOINT;

// The program's settings the stage's input reads: the play option word (long presses, taps
// between strokes, zoom rectangles, item clicks with the pens) and the ripples'.
struct esPlayOptions
{
    DWORD playOption = 0xFE8013;
    // 0x1 a ripple for second-finger taps with the pen, 0x2 with the second pen.
    WORD ripple = 0;
    // The ripple of a click (low 24 bits RGB; 0 none).
    DWORD rippleColour = 0;
};

class esStageScene
{
public:
    // The play keeper's navigation results, as commands (0: none).
    enum eKprCommand
    {
        kNextStep,
        kPreviousStep,
        kNextPage,
        kBackPage,
        kReturn,
    };
    // The scrawl layer of the active page: missing, or these bits.
    enum eTabula
    {
        kNoTabula = -1,
        kCanUndo = 1,
        kCanRedo = 2,
        kEmpty = 4,
    };

    virtual ~esStageScene() = default;

    // The document is being played (1) or no longer (0).
    virtual void OnPlaying(int playing) = 0;
    virtual int GetPlayPageCount() = 0;

    // The medium: drop the active page and reactivate the default one.
    virtual void ResetMedia() = 0;
    virtual void ClearActivePage() = 0;
    virtual void OnSizeWindow(RECT* rect) = 0;
    // The page-state bits, and their recomputation after every command.
    virtual DWORD GetPageState() = 0;
    virtual void UpdatePageState() = 0;
    // The active play page's index; -1 without one.
    virtual int GetActivePageIndex() = 0;
    // The current view controller shows a page.
    virtual int IsShowingPage() = 0;
    virtual int HasFocusSubject() = 0;
    // The active page's focus: 0 idle, 1 zooming in, 2 in front, 3 zooming out, -1 held by a
    // zoom topic.
    virtual int GetFocusState() = 0;
    virtual void BeginExitFocus() = 0;
    // A focusing gesture at the client point: the subject there, when it is marked to come in
    // front, starts zooming to the view: 1.
    virtual int BeginFocusAt(POINT /*clientPoint*/) { return 0; }
    // What a double tap at the client point meets on the played page.
    enum eDoubleTap
    {
        kDoubleTapNothing = 0,
        // The sound the video player plays there went back to its start.
        kDoubleTapMediaRewound = 1,
        // A subject marked to come in front: the player's panel closed and the subject's touch
        // core reset; the stage brings it in front or lets the subject in front go.
        kDoubleTapFocusSubject = 2,
        // A photo taken: a running camera closed; the photo, unless the camera showed another,
        // is handed out by TakeTappedPhoto for the camera to open into it again.
        kDoubleTapPhoto = 3,
    };
    virtual int DoubleTapPage(POINT /*clientPoint*/) { return kDoubleTapNothing; }
    // The page is busy with a zoom.
    virtual int IsFocalizerBusy() = 0;
    // The wheel over the played page (client point): with MK_CONTROL the page's scale changes by
    // 0.9 or 1.1, within 1 to 10, about the point, gliding there; otherwise the page scrolls at
    // once, sideways with MK_SHIFT. 1 when the page moved or began to glide; 0 without a page or
    // while a zoom is running.
    virtual int WheelPage(UINT /*keys*/, int /*delta*/, POINT /*clientPoint*/) { return 0; }
    // A zoomed page goes back to scale 1, the page point under the client point kept there: 1
    // when the page was zoomed.
    virtual int RemovePageScale(POINT /*clientPoint*/) { return 0; }
    // A tap at the client point on what the played page shows there (an answer to reveal, a
    // choice to tick): 1 when something took it.
    virtual int TapPage(POINT /*clientPoint*/) { return 0; }
    // The act of the hot zone the last TapPage hit (opaque), handed out once: the stage posts
    // its trigger once it has let its lock go. Null when the tap hit none.
    virtual void* TakeTappedAct() { return nullptr; }
    // A press at the client point on an item that takes taps: what it hit is kept, so that
    // only a release on the same thing is taken as its tap (1 when something is kept).
    virtual int CaptureItem(POINT /*clientPoint*/) { return 0; }
    // Whether something of the played page at the client point would take a tap.
    virtual int HitPageItem(POINT /*clientPoint*/) { return 0; }
    // The photo area whose camera button the last TapPage hit (opaque), handed out once: the
    // stage posts the camera's command once it has let its lock go. Null when none.
    virtual void* TakeTappedPhoto() { return nullptr; }
    // The camera into a photo area of the played page (opaque; null only ends a capture): the
    // format is asked of the stage, again after each that does not open. 1 when it runs.
    virtual int BeginCameraCapture(void* /*photo*/) { return 0; }
    // The running capture's photo takes the picture and the camera closes: 1 when it took it.
    virtual int TakeCameraPhoto() { return 0; }
    // A running capture ends; its photo draws as it was.
    virtual void CloseCamera() {}
    // Whether the camera runs into a photo area.
    virtual int IsCameraCapturing() { return 0; }
    // The page's zoom (1 unzoomed); 0 without a page.
    virtual float GetPageScale() { return 1.0f; }
    // The whole page moved by the fingers' gesture (a 2-D matrix in client pixels: m11, m12, m21,
    // m22, dx, dy, from the gesture's start): 1 when the page moved.
    virtual int DragPage(const float /*matrix*/[6]) { return 0; }
    // A gesture on the whole page starts from the page's matrix as it is now (a page settling
    // back stops where it is).
    virtual void BeginPageDrag() {}
    // The fingers have left the page, flicking it on by dy view pixels over ms milliseconds (0
    // for none): a page zoomed in coasts on that far, staying in the camera; another coasts and
    // settles back within its ends (to its place when the camera holds it whole). 1 when it
    // moves on.
    virtual int ReleasePageDrag(float /*dy*/, DWORD /*ms*/) { return 0; }
    // One frame of a page settling back: 1 while it moves.
    virtual int AnimatePageDrag() { return 0; }
    // ---- the page itself under a contact (the scene's page core: a drag up and down, a flick
    // that turns the page). A down, move or up of the contact (client pixels): bit 1 while the
    // page has work for the next frames, bit 2 once a page turn has begun.
    virtual int TouchPageCore(const TOUCHPOINT& /*sample*/) { return 0; }
    // One frame of it: 0 nothing, 1 the page moved, 4 (the next page) or 5 (the previous one)
    // when a page-turn shift has just ended and the page is to turn.
    virtual WORD AnimatePageCore() { return 0; }
    // The contact is dropped: the page goes back to where it stood when the touch began; with
    // home, also a page left off its place by a turn that did not happen.
    virtual void CancelPageCore(int /*home*/) {}
    // ---- the played page's touch-draggable objects. A core handed out stays the scene's: it
    // may be deleted between two calls (an object removed or emptied away), so every call
    // checks it first and does nothing for a core that is gone.
    // The core of the draggable object under the client point, ready for a touch; null when
    // none is there.
    virtual esCoreBase* BeginObjectTouch(POINT /*clientPoint*/) { return nullptr; }
    // A down, move or up of a contact on the object (client pixels): 1 when the object has
    // work for the next frames.
    virtual int TouchObject(esCoreBase* /*core*/, const TOUCHPOINT& /*sample*/) { return 0; }
    // A touch on the object ended at the client point: 0 for a core that is gone; else bit 2
    // when the object was copied, raised or moved into another container, bit 1 while it still
    // moves.
    virtual int ReleaseObject(esCoreBase* /*core*/, POINT /*clientPoint*/) { return 0; }
    // One frame of every object's motion: 1 while any still moves.
    virtual int StepObjects() { return 0; }
    // Every object's contacts forgotten (reset: their motion too).
    virtual void ClearObjectTouches(int /*reset*/) {}
    // Zooms the page so that the client rectangle fills most of the view, gliding there: 1 when
    // the zoom began.
    virtual int ZoomPageToArea(const RECT& /*clientArea*/) { return 0; }
    // Waits up to ms on the program clock for a mouse-button message in the thread's queue: 1
    // when one arrived (it stays queued). A scene without a queue to look at answers 0.
    virtual int PeekMouseMessage(DWORD /*ms*/) { return 0; }
    // The settings the stage's input reads.
    virtual esPlayOptions GetPlayOptions() { return esPlayOptions(); }
    virtual int GetTabulaState() = 0;
    virtual WORD GetKprCommand(eKprCommand which) = 0;
    // The active page has a play keeper and an active slice.
    virtual int CanResume() = 0;
    // The page mode blocks page moves.
    virtual int IsBkMode() = 0;

    // The running page transition: -1 without one; else its step with the made-frame count
    // (0 unchanged, 1 moved, 2 its last step).
    virtual int StepPageSwitch(int framesMade) = 0;
    // Draws the transition's frame onto the device: nonzero when drawn.
    virtual int DrawPageSwitch(D2DRenderTarget* device) = 0;
    virtual void RemovePageSwitch() = 0;
    // The current view controller's view rectangle and page area: 0 without a controller.
    virtual int GetViewRect(RECT* rect) = 0;
    virtual int GetPageArea(RECT* rect) = 0;

    // A play page of the stage built and filled from the document (null when it cannot be),
    // its act prepared when it has a keeper (then *hasKeeper is 1); and its deletion.
    virtual elfPPage* LoadPlayPage(esStage* stage, int index, int* hasKeeper) = 0;
    virtual void DeletePlayPage(elfPPage* page) = 0;
    // The medium's active play page (null without one), and making a page active (null: none).
    virtual elfPPage* GetActivePage() = 0;
    virtual void SetActivePage(elfPPage* page) = 0;
    // The play page's index, and its keeper's next (1) or previous (0) page index (-1 without
    // a keeper).
    virtual int GetPageIndex(elfPPage* page) = 0;
    virtual int GetKprPageIndex(elfPPage* page, int next) = 0;
    // The play index of a page id, negative when the page list has none.
    virtual int PageIDtoPPage(WORD id) = 0;
    // The page's act is entered from behind.
    virtual void OnBackIn(elfPPage* page) = 0;

    // Host services: a message box (the Win32 button code), a user-interface text (null when
    // none), the program's state folder with a trailing separator (0 when unknown).
    virtual int MsgBox(const WCHAR* text, UINT flags) = 0;
    virtual const WCHAR* LoadAppString(WORD id) = 0;
    virtual int GetStatePath(zwstr& path) = 0;
    // The library's default interface font (default character set).
    virtual void GetDefLogFont(LOGFONTW* font) = 0;

    // ---- the act of a play page, through its play keeper. The bodies here answer as a page
    // without a keeper does, so that a side that plays no acts needs to say nothing.

    // The act moves on one step: 0 nothing happened, 1 or 2 a step was done, 3 a zoom topic was
    // set up.
    virtual int ActNextStep(elfPPage* /*page*/, int /*bClick*/) { return 0; }
    // The act moves to its previous (1) or next (0) saved step state: nonzero when it did.
    virtual int ActRollback(elfPPage* /*page*/, int /*previous*/) { return 0; }
    // The act from step 0: its own slice active again and its play prepared. 0 without a keeper.
    virtual int ActRestart(elfPPage* /*page*/) { return 0; }
    // One frame of the act: its frame flags (0xC0 a media frame changed, 0x70 the timeline
    // changed with bit 5 as its argument, 0x20000 a command film stopped, 0xE00000 frames still
    // running); 0 without an act.
    virtual DWORD ActPromoteFrame(elfPPage* /*page*/) { return 0; }
    // The act's command film's stop record, its first and third 32-bit words: 0 without one.
    virtual int GetCommandFilmStop(elfPPage* /*page*/, DWORD* /*first*/, DWORD* /*third*/) { return 0; }
    // The active slice's state; -1 without a keeper or a slice.
    virtual int GetActSliceState(elfPPage* /*page*/) { return -1; }
    // The keeper's own act is the active slice and has finished playing.
    virtual int IsActFinished(elfPPage* /*page*/) { return 0; }
    // The page's advance mode: 0 on after a click at the end of the act, 1 on by itself.
    virtual int GetAdvanceMode(elfPPage* /*page*/) { return 0; }
    // The page's keeper's navigation result (GetKprCommand asks the active page's).
    virtual WORD GetPageKprCommand(elfPPage* /*page*/, eKprCommand /*which*/) { return 0; }
    // The play-page index the keeper's jump leads to; -1 without a keeper.
    virtual int GetJumpTarget(elfPPage* /*page*/) { return -1; }
    // The act's step number.
    virtual int GetStepNumber(elfPPage* /*page*/) { return 0; }
    // The active slice's current step information for the argument (0 without a slice).
    virtual int GetCurStepInfo(elfPPage* /*page*/, int /*arg*/) { return 0; }
    // A click on the act (an opaque act of the active page) as its trigger: nonzero when the
    // active slice of the current view controller's page accepts it.
    virtual int TriggerAct(void* /*act*/) { return 0; }

    // ---- the medium and the page
    // The page brings its frame up to date, and checks its zoom focus.
    virtual void CheckUpdateFrame(elfPPage* /*page*/) {}
    virtual void CheckFocalize(elfPPage* /*page*/) {}
    // The medium's frame from the page (null: reset).
    virtual void UpdateFrame(elfPPage* /*page*/) {}
    // The page's update flags (255: all).
    virtual void SetUpFlags(elfPPage* /*page*/, DWORD /*flags*/) {}
    // A page transition runs.
    virtual int HasPageSwitch() { return 0; }
    // The active page reloads from the document with the page mode, and the current view
    // controller takes its matrix again: nonzero when it reloaded.
    virtual int ReloadPage(elfPPage* /*page*/, int /*pageMode*/) { return 0; }
    // The page plays again from its start.
    virtual void ReplayPage(elfPPage* /*page*/) {}
    // The page's number text: 0 when it has none.
    virtual int MakePageNumber(elfPPage* /*page*/, zwstr& /*text*/) { return 0; }

    // ---- jumps
    // The play page of a bookmark id; -1 when the page list has no such bookmark, and then, when
    // the document's string sheet still holds its name, that name in *missingName.
    virtual int BookmarkToPPage(WORD /*id*/, zwstr* /*missingName*/) { return -1; }
    // Where a paragraph (opaque) stands: the global page (its document page plus its column's
    // page index), its first row's rectangle on the page and that row's own left position. 0
    // when it is no longer a paragraph of the document or has no document page above it, so a
    // paragraph deleted since the jump was asked is never followed.
    virtual int LocatePara(void* /*para*/, int* /*globalPage*/, RECT* /*row*/, int* /*rowLeft*/) { return 0; }
    // The play page of a global page; negative when none.
    virtual int GPageToPPage(int /*globalPage*/) { return -1; }
    // A rectangle on the page into the page area of the view controller showing it (the current
    // one, or the previous one): 0 when neither shows the page.
    virtual int PositionToArea(elfPPage* /*page*/, RECT* /*rect*/) { return 0; }
    // A point of that page area into view pixels.
    virtual void AreaToView(elfPPage* /*page*/, POINT* /*point*/) {}

    // ---- the scrawl layer of the active page: one undo, one redo, every script removed.
    virtual void TabulaUndo() {}
    virtual void TabulaRedo() {}
    virtual void TabulaSweepAll() {}
};
