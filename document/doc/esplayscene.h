#pragma once
// A document as the slideshow player plays it: the stage asks its pages, its medium and the
// host's services through esStageScene, and this is the answer for a real document. Play pages
// are built from the document's papers on the Player thread and owned by the stage's page box
// (deleted through DeletePlayPage); the medium (presenters and the picture store) is owned here.
//
// The player's floor lies below the document and the scene, so the host builds one of these
// beside each stage and joins them with Attach before the show starts.
#include <windows.h>

#include <memory>

#include "base/znocopy.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/esstagescene.h"

class elfCoreItem;
class elfCorePage;
class elfCoreList;
class elfCoreObject;
class elfLamp;
class esBaseDoc;
class esPageList;
class sgMedia;
class esStageCamera;

class esPlayScene : public esStageScene
{
public:
    // The document is borrowed and may be null (then nothing plays).
    explicit esPlayScene(esBaseDoc* doc);
    Z_NO_COPY(esPlayScene);
    ~esPlayScene() override;

    // Joins the stage: it gets the document's page list, the medium and its presenter. The
    // stage is borrowed; it must have been built with this scene and go before it.
    void Attach(esStage* stage);
    esBaseDoc* GetDocument() const { return m_pDoc; }
    esPageList* GetPageList() const;
    sgMedia* GetMedia() const { return m_pMedia.get(); }

    void OnPlaying(int playing) override;
    int GetPlayPageCount() override;
    void ResetMedia() override;
    void ClearActivePage() override;
    void OnSizeWindow(RECT* rect) override;
    DWORD GetPageState() override;
    void UpdatePageState() override;
    int GetActivePageIndex() override;
    int IsShowingPage() override;
    int HasFocusSubject() override;
    int GetFocusState() override;
    void BeginExitFocus() override;
    int BeginFocusAt(POINT clientPoint) override;
    int DoubleTapPage(POINT clientPoint) override;
    void CheckUpdateFrame(elfPPage* page) override;
    void UpdateFrame(elfPPage* page) override;
    void SetUpFlags(elfPPage* page, DWORD flags) override;
    int IsFocalizerBusy() override;
    int WheelPage(UINT keys, int delta, POINT clientPoint) override;
    int RemovePageScale(POINT clientPoint) override;
    int TapPage(POINT clientPoint) override;
    void* TakeTappedAct() override;
    int TriggerAct(void* act) override;
    int HitPageItem(POINT clientPoint) override;
    void* TakeTappedPhoto() override;
    int BeginCameraCapture(void* photo) override;
    int TakeCameraPhoto() override;
    void CloseCamera() override;
    int IsCameraCapturing() override;
    esStageCamera* GetCamera() const { return m_pCamera.get(); }
    int CaptureItem(POINT clientPoint) override;
    esCoreBase* BeginObjectTouch(POINT clientPoint) override;
    int TouchObject(esCoreBase* core, const TOUCHPOINT& sample) override;
    int ReleaseObject(esCoreBase* core, POINT clientPoint) override;
    int StepObjects() override;
    void ClearObjectTouches(int reset) override;
    float GetPageScale() override;
    int ZoomPageToArea(const RECT& clientArea) override;
    int DragPage(const float matrix[6]) override;
    void BeginPageDrag() override;
    int ReleasePageDrag(float dy, DWORD ms) override;
    int AnimatePageDrag() override;
    int TouchPageCore(const TOUCHPOINT& sample) override;
    WORD AnimatePageCore() override;
    void CancelPageCore(int home) override;
    int PeekMouseMessage(DWORD ms) override;
    esPlayOptions GetPlayOptions() override;
    void CheckFocalize(elfPPage* page) override;
    int GetTabulaState() override;
    void TabulaUndo() override;
    void TabulaRedo() override;
    void TabulaSweepAll() override;
    WORD GetKprCommand(eKprCommand which) override;
    int CanResume() override;
    int IsBkMode() override;
    int StepPageSwitch(int framesMade) override;
    int DrawPageSwitch(D2DRenderTarget* device) override;
    void RemovePageSwitch() override;
    int HasPageSwitch() override;
    int ReloadPage(elfPPage* page, int pageMode) override;
    void ReplayPage(elfPPage* page) override;
    int GetViewRect(RECT* rect) override;
    int GetPageArea(RECT* rect) override;
    elfPPage* LoadPlayPage(esStage* stage, int index, int* hasKeeper) override;
    void DeletePlayPage(elfPPage* page) override;
    elfPPage* GetActivePage() override;
    void SetActivePage(elfPPage* page) override;
    int GetPageIndex(elfPPage* page) override;
    int GetKprPageIndex(elfPPage* page, int next) override;
    int PageIDtoPPage(WORD id) override;
    int BookmarkToPPage(WORD id, zwstr* missingName) override;
    int LocatePara(void* para, int* globalPage, RECT* row, int* rowLeft) override;
    int GPageToPPage(int globalPage) override;
    int PositionToArea(elfPPage* page, RECT* rect) override;
    void AreaToView(elfPPage* page, POINT* point) override;
    void OnBackIn(elfPPage* page) override;
    int ActNextStep(elfPPage* page, int bClick) override;
    int ActRollback(elfPPage* page, int previous) override;
    int ActRestart(elfPPage* page) override;
    DWORD ActPromoteFrame(elfPPage* page) override;
    int GetCommandFilmStop(elfPPage* page, DWORD* first, DWORD* third) override;
    int GetActSliceState(elfPPage* page) override;
    int IsActFinished(elfPPage* page) override;
    int GetAdvanceMode(elfPPage* page) override;
    int GetJumpTarget(elfPPage* page) override;
    int GetCurStepInfo(elfPPage* page, int backward) override;
    int MakePageNumber(elfPPage* page, zwstr& text) override;
    WORD GetPageKprCommand(elfPPage* page, eKprCommand which) override;
    int GetStepNumber(elfPPage* page) override;
    int MsgBox(const WCHAR* text, UINT flags) override;
    const WCHAR* LoadAppString(WORD id) override;
    int GetStatePath(zwstr& path) override;
    void GetDefLogFont(LOGFONTW* font) override;

private:
    // The page moves from one matrix to the other over ms, frame by frame: 1.
    int Settle(const D2DMatrix& from, const D2DMatrix& to, DWORD ms);
    // The active page's list of draggable objects, and the listed object behind a core (null
    // for one that is gone).
    elfCoreList* GetCoreList() const;
    elfCoreObject* ListedObject(esCoreBase* core) const;
    // The presenter showing the page: the current one, else the previous one; null for neither.
    elfLamp* LampShowing(elfPPage* page) const;

    esBaseDoc* m_pDoc;
    esStage* m_pStage = nullptr;
    std::unique_ptr<sgMedia> m_pMedia;
    // The play area the presenter fits pages into, as the stage last gave it.
    RECT m_rcClient{0, 0, 0, 0};
    // The fingers' drag of the whole page: the page and its matrix when the gesture began, and
    // the page coasting or settling after it (from, to, since when, for how long; since 0 when
    // it does not).
    struct PageDrag
    {
        elfPPage* page = nullptr;
        D2DMatrix start;
        D2DMatrix from;
        D2DMatrix to;
        DWORD since = 0;
        DWORD duration = 0;
    } m_drag;
    // What the last press on an item hit, until its tap: the hit record's item (click areas hit
    // without a code) and, for coded hits, the whole record.
    std::unique_ptr<elfCoreItem> m_pItem;
    // The page moved by a contact on the page itself; made with the stage it asks.
    std::unique_ptr<elfCorePage> m_pPageCore;
    const void* m_pPressedItem = nullptr;
    int m_bPressed = 0;
    // The hot zone's act the last tap hit, until the stage takes it.
    void* m_pTappedAct = nullptr;
    // The photo area whose camera button the last tap hit, until the stage takes it.
    void* m_pTappedPhoto = nullptr;
    // The camera of photo areas, made on the first capture; the Player thread opens and closes
    // it under the stage's lock, which the render pass drawing its frames holds.
    std::unique_ptr<esStageCamera> m_pCamera;
};
