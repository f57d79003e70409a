#pragma once
// What the stage asks of the document it plays, of the play pages' medium and of the host's
// services. The player stands on the lowest floor of the library (the scene, the document and
// the object core all draw with it), so it reaches them through this interface, which the side
// that owns them implements and hands to the stage.
#include <windows.h>

#include "base/zstring.h"

class D2DRenderTarget;
class elfPPage;
class esStage;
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
    // 2 while a subject is zoomed in.
    virtual int GetFocusState() = 0;
    virtual void BeginExitFocus() = 0;
    // The page is busy with a zoom.
    virtual int IsFocalizerBusy() = 0;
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
};
