#pragma once
// A play window over a headless test window, and a scene of plain fields standing for the played
// document, its medium, the acts of its pages and the host's services, for the stage's tests and
// benchmark. Fields the Player thread and a test both reach are atomics or kept under mx.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "base/zstring.h"
#include "document/player/esstage.h"
#include "document/player/esstagepresenter.h"
#include "document/player/touch/escorebase.h"

namespace stagetest
{
// The host's window over a headless test window.
class TestWindow : public esPlayWindow
{
public:
    explicit TestWindow(HWND w) : hwnd(w) {}
    void EndShow() override { ended++; }
    void UpdateCursor() override { cursorUpdates++; }
    unsigned SetTimer(unsigned id, unsigned) override { return id; }
    unsigned KillTimer(unsigned) override { return 0; }
    int GetClientRect(RECT* r) override { return ::GetClientRect(hwnd, r) ? 1 : 0; }
    void ClientToScreen(POINT*) override {}
    void ScreenToClient(POINT*) override {}
    void ShowContextMenu(POINT) override { menus++; }
    // Messages the stage posts to its window, from any thread.
    struct Posted
    {
        unsigned message;
        WPARAM w;
        LPARAM l;
    };
    void PostMessage(unsigned message, WPARAM w, LPARAM l) override
    {
        std::lock_guard<std::mutex> g(postedLock);
        posted.push_back(Posted{message, w, l});
    }
    std::vector<Posted> Posts()
    {
        std::lock_guard<std::mutex> g(postedLock);
        return posted;
    }
    std::mutex postedLock;
    std::vector<Posted> posted;
    HWND hwnd;
    std::atomic<int> ended{0};
    std::atomic<int> cursorUpdates{0};
    std::atomic<int> menus{0};
};

// A played document of three pages, its medium and the host's services, as plain fields.
class TestScene : public esStageScene
{
public:
    void OnPlaying(int on) override { playing = on; }
    int GetPlayPageCount() override { return pageCount; }
    void ResetMedia() override { resets++; }
    void ClearActivePage() override { active = -1; }
    void OnSizeWindow(RECT* r) override { size = *r; }
    DWORD GetPageState() override { return state; }
    void UpdatePageState() override { updates++; }
    int GetActivePageIndex() override { return active; }
    int IsShowingPage() override { return active >= 0; }
    int HasFocusSubject() override { return 0; }
    int GetFocusState() override { return focusState.load(); }
    void BeginExitFocus() override { focusExits++; }
    int BeginFocusAt(POINT) override
    {
        focusBegins++;
        return focusTaken.load();
    }
    int IsFocalizerBusy() override { return 0; }
    int GetTabulaState() override { return tabula; }
    WORD GetKprCommand(eKprCommand which) override { return which == kNextStep ? 10 : which == kNextPage ? 13 : 0; }
    int CanResume() override { return 1; }
    int IsBkMode() override { return 0; }
    int StepPageSwitch(int) override { return -1; }
    int DrawPageSwitch(D2DRenderTarget*) override { return 0; }
    void RemovePageSwitch() override {}
    int GetViewRect(RECT* r) override
    {
        *r = view;
        return 1;
    }
    // The page fills the view unless a test gives it an area of its own.
    int GetPageArea(RECT* r) override
    {
        *r = pageArea.right > pageArea.left ? pageArea : view;
        return 1;
    }
    void GetDefLogFont(LOGFONTW* lf) override
    {
        *lf = LOGFONTW{};
        lf->lfHeight = -16;
        lf->lfWeight = 400;
        const char16_t face[] = u"Arial";
        for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) lf->lfFaceName[i] = face[i];
    }
    elfPPage* LoadPlayPage(esStage*, int index, int* hasKeeper) override
    {
        if (index >= pageCount) return nullptr;
        *hasKeeper = 1;
        loads++;
        // Stand-ins: the box never looks inside a page.
        return reinterpret_cast<elfPPage*>(&pageCells[(size_t)index]);
    }
    void DeletePlayPage(elfPPage*) override { deletes++; }
    void OnBackIn(elfPPage* page) override { backIn.push_back(page); }
    elfPPage* GetActivePage() override { return activePage.load(); }
    void SetActivePage(elfPPage* page) override
    {
        activePage = page;
        active = page ? GetPageIndex(page) : -1;
    }
    int GetPageIndex(elfPPage* page) override
    {
        return (int)(reinterpret_cast<char*>(page) - pageCells.data());
    }
    int GetKprPageIndex(elfPPage* page, int next) override
    {
        const int i = GetPageIndex(page);
        return next ? (i + 1 < pageCount ? i + 1 : i) : (i > 0 ? i - 1 : 0);
    }
    // Page ids are 100 and up.
    int PageIDtoPPage(WORD id) override { return id >= 100 && id < 100 + pageCount ? id - 100 : -1; }
    int MsgBox(const WCHAR* text, UINT flags) override
    {
        boxes.push_back({zwstr(text), flags});
        return answer;
    }
    const WCHAR* LoadAppString(WORD id) override
    {
        return id == 9502 ? u"Reload the page?" : id == 3280 ? u"Missing bookmark:" : id == 3807 ? endText : nullptr;
    }
    int GetStatePath(zwstr& out) override
    {
        if (statePath.IsEmpty()) return 0;
        out = statePath;
        return 1;
    }

    // ---- each page's act: a number of steps, one per click; finished after its last step.
    // The Player thread and the test both reach it, under mx.
    int ActNextStep(elfPPage* page, int bClick) override
    {
        std::lock_guard<std::mutex> g(mx);
        Act& a = acts[(size_t)GetPageIndex(page)];
        a.clicks += bClick ? 1 : 0;
        if (a.step >= a.steps) return 0;
        ++a.step;
        a.reached = a.step > a.reached ? a.step : a.reached;
        return stepResult;
    }
    int ActRollback(elfPPage* page, int previous) override
    {
        std::lock_guard<std::mutex> g(mx);
        Act& a = acts[(size_t)GetPageIndex(page)];
        if (previous ? a.step <= 0 : a.step >= a.reached) return 0;
        a.step += previous ? -1 : 1;
        return 1;
    }
    int ActRestart(elfPPage* page) override
    {
        std::lock_guard<std::mutex> g(mx);
        acts[(size_t)GetPageIndex(page)].step = 0;
        return 1;
    }
    // The flags are reported once.
    DWORD ActPromoteFrame(elfPPage*) override
    {
        promotes++;
        return promoteFlags.exchange(0);
    }
    int GetCommandFilmStop(elfPPage*, DWORD* first, DWORD* third) override
    {
        if (!filmFirst.load()) return 0;
        *first = filmFirst.load();
        *third = filmThird.load();
        return 1;
    }
    int GetActSliceState(elfPPage*) override { return sliceState.load(); }
    int IsActFinished(elfPPage* page) override
    {
        std::lock_guard<std::mutex> g(mx);
        const Act& a = acts[(size_t)GetPageIndex(page)];
        return a.step >= a.steps ? 1 : 0;
    }
    int GetAdvanceMode(elfPPage*) override { return advanceMode.load(); }
    WORD GetPageKprCommand(elfPPage* page, eKprCommand which) override
    {
        return which == kNextPage && GetPageIndex(page) + 1 < pageCount ? 13 : 0;
    }
    int GetJumpTarget(elfPPage*) override { return jumpTarget.load(); }
    int GetStepNumber(elfPPage* page) override
    {
        std::lock_guard<std::mutex> g(mx);
        return acts[(size_t)GetPageIndex(page)].step;
    }
    int GetCurStepInfo(elfPPage*, int) override { return stepInfo.load(); }
    int TriggerAct(void* act) override { return act && act == acceptedAct.load() ? 1 : 0; }
    void UpdateFrame(elfPPage* page) override { framed = page ? GetPageIndex(page) : -1; }
    void SetUpFlags(elfPPage*, DWORD flags) override { upFlags = flags; }
    int HasPageSwitch() override { return switching.load(); }
    int ReloadPage(elfPPage*, int) override
    {
        reloads++;
        return reloadResult.load();
    }
    void ReplayPage(elfPPage*) override { replays++; }
    int MakePageNumber(elfPPage* page, zwstr& text) override { return text.Format(u"- %d -", GetPageIndex(page) + 1); }
    // Bookmark 7 stands on page 4; bookmark 8 is gone but its name is still known.
    int BookmarkToPPage(WORD id, zwstr* missing) override
    {
        if (id == 7) return 4;
        if (id == 8) *missing = u"Chapter 8";
        return -1;
    }
    // Only the paragraph in livePara is still in the document; global pages are play pages.
    int LocatePara(void* para, int* global, RECT* row, int* rowLeft) override
    {
        if (!para || para != livePara.load()) return 0;
        *global = paraPage;
        *row = paraRow;
        *rowLeft = paraRowLeft;
        return 1;
    }
    int GPageToPPage(int global) override { return global >= 0 && global < pageCount ? global : -1; }
    // The page area shows the page at a tenth, and starts 5 and 7 pixels into the view.
    int PositionToArea(elfPPage*, RECT* r) override
    {
        if (!pageShown.load()) return 0;
        *r = RECT{r->left / 10, r->top / 10, r->right / 10, r->bottom / 10};
        return 1;
    }
    void AreaToView(elfPPage*, POINT* pt) override
    {
        pt->x += 5;
        pt->y += 7;
    }
    void TabulaUndo() override { undos++; }
    void TabulaRedo() override { redos++; }
    void TabulaSweepAll() override { sweeps++; }
    // The input chain's questions: a mouse press that follows, the page's zoom, the settings,
    // a click area under the point and its tap, the zoom onto a rectangle.
    int PeekMouseMessage(DWORD) override { return mouseFollows.load(); }
    float GetPageScale() override { return pageScale.load(); }
    esPlayOptions GetPlayOptions() override { return options; }
    int HitPageItem(POINT) override { return itemHere.load(); }
    int TapPage(POINT) override
    {
        taps++;
        if (hotAct.load()) tapped = hotAct.load();
        return itemHere.load();
    }
    // The act of the hot zone under every tap (null: none), handed out once per tap.
    void* TakeTappedAct() override { return tapped.exchange(nullptr); }
    std::atomic<void*> hotAct{nullptr}, tapped{nullptr};
    // The double tap's answer (an eDoubleTap) and the points it was asked at.
    int DoubleTapPage(POINT p) override
    {
        std::lock_guard<std::mutex> g(mx);
        doubleTaps.push_back(p);
        return doubleTapAnswer.load();
    }
    std::vector<POINT> DoubleTaps()
    {
        std::lock_guard<std::mutex> g(mx);
        return doubleTaps;
    }
    std::vector<POINT> doubleTaps;
    std::atomic<int> doubleTapAnswer{0};
    int RemovePageScale(POINT) override
    {
        if (pageScale.load() <= 1.0f) return 0;
        pageScale = 1.0f;
        return 1;
    }
    int ZoomPageToArea(const RECT& r) override
    {
        zoomedTo = r;
        return 1;
    }
    // The fingers' page drag: its starts, its moves (the last one's offset) and its ends.
    void BeginPageDrag() override { dragStarts++; }
    int DragPage(const float m[6]) override
    {
        drags++;
        dragDx = m[4];
        dragDy = m[5];
        return 1;
    }
    int ReleasePageDrag(float dy, DWORD ms) override
    {
        dragEnds++;
        flickDy = dy;
        flickMs = ms;
        return 1;
    }
    int AnimatePageDrag() override
    {
        settleFrames++;
        return 0;
    }
    std::atomic<int> dragStarts{0}, drags{0}, dragEnds{0}, settleFrames{0};
    std::atomic<float> dragDx{0}, dragDy{0}, flickDy{0};
    std::atomic<DWORD> flickMs{0};
    // One draggable object over objectArea (client pixels): the kinds of the samples it got,
    // its releases and the frames that stepped it.
    esCoreBase* BeginObjectTouch(POINT p) override
    {
        std::lock_guard<std::mutex> g(mx);
        const RECT& r = objectArea;
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom ? &object : nullptr;
    }
    int TouchObject(esCoreBase* core, const TOUCHPOINT& sample) override
    {
        if (core != &object) return 0;
        std::lock_guard<std::mutex> g(mx);
        objectSamples.push_back(sample.GetKind());
        if (sample.GetKind() == 0x200) object.DownEvent(sample);
        if (sample.GetKind() == 0x100) object.MoveEvent(sample);
        if (sample.GetKind() == 0x300) object.UpEvent(sample);
        return object.CheckMovement();
    }
    int ReleaseObject(esCoreBase* core, POINT) override
    {
        if (core != &object) return 0;
        releases++;
        return releaseAnswer.load();
    }
    int StepObjects() override
    {
        objectSteps++;
        return stepAnswer.load();
    }
    void ClearObjectTouches(int reset) override { (reset ? objectResets : objectClears)++; }
    std::vector<int> ObjectSamples()
    {
        std::lock_guard<std::mutex> g(mx);
        return objectSamples;
    }
    // The page core under a contact on the page itself: the kinds of the samples it got and
    // what it answers them; the code the next frame answers (once), and the drops of a contact.
    int TouchPageCore(const TOUCHPOINT& sample) override
    {
        std::lock_guard<std::mutex> g(mx);
        pageSamples.push_back(sample.GetKind());
        return pageAnswer.load();
    }
    WORD AnimatePageCore() override { return (WORD)pageTurn.exchange(0); }
    void CancelPageCore(int home) override { (home ? pageHomes : pageCancels)++; }
    std::vector<int> PageSamples()
    {
        std::lock_guard<std::mutex> g(mx);
        return pageSamples;
    }
    std::vector<int> pageSamples;
    std::atomic<int> pageAnswer{0}, pageTurn{0}, pageHomes{0}, pageCancels{0};
    RECT objectArea{0, 0, 0, 0};
    esCoreObject object{0, 0, 1000, 1000};
    std::vector<int> objectSamples;
    std::atomic<int> releases{0}, releaseAnswer{0}, objectSteps{0}, stepAnswer{0}, objectResets{0}, objectClears{0};
    std::atomic<int> mouseFollows{0}, itemHere{0}, taps{0};
    // The focus of the page in front: its state, whether a gesture brings a subject in front,
    // and the gestures that started or left it.
    std::atomic<int> focusState{0}, focusTaken{0}, focusBegins{0}, focusExits{0};
    std::atomic<float> pageScale{1.0f};
    esPlayOptions options;
    RECT zoomedTo{0, 0, 0, 0};
    RECT pageArea{0, 0, 0, 0};

    // Pages have no steps unless a test gives them some.
    struct Act
    {
        int steps = 0, step = 0, reached = 0, clicks = 0;
    };
    Act GetAct(int page)
    {
        std::lock_guard<std::mutex> g(mx);
        return acts[(size_t)page];
    }
    void SetSteps(int page, int steps)
    {
        std::lock_guard<std::mutex> g(mx);
        acts[(size_t)page].steps = steps;
    }
    std::mutex mx;
    Act acts[16];
    int stepResult = 2;
    std::atomic<int> promotes{0}, sliceState{-1}, advanceMode{0}, jumpTarget{-1}, stepInfo{0}, switching{0};
    std::atomic<DWORD> promoteFlags{0}, filmFirst{0}, filmThird{0}, upFlags{0};
    std::atomic<void*> acceptedAct{nullptr}, livePara{nullptr};
    std::atomic<int> framed{-2}, reloads{0}, reloadResult{1}, replays{0}, pageShown{1};
    std::atomic<int> undos{0}, redos{0}, sweeps{0};
    int paraPage = 0, paraRowLeft = 0;
    RECT paraRow{0, 0, 0, 0};
    const WCHAR* endText = u"End of the show";

    std::atomic<int> playing{-1}, resets{0}, updates{0}, active{-1};
    std::atomic<DWORD> state{0};
    std::atomic<int> tabula{esStageScene::kEmpty};
    int pageCount = 3;
    int loads = 0, deletes = 0;
    std::vector<char> pageCells = std::vector<char>(64);
    std::vector<elfPPage*> backIn;
    std::atomic<elfPPage*> activePage{nullptr};
    int answer = 1;
    RECT size{0, 0, 0, 0};
    RECT view{0, 0, 64, 48};
    struct Box
    {
        zwstr text;
        UINT flags;
    };
    std::vector<Box> boxes;
    zwstr statePath;
};

// A presenter of a page and nothing else: no hover, comments or ink. The page layer is whatever
// a test draws in DrawPage; the page asks for no layers unless a test says otherwise.
class PagePresenter : public esStagePresenter
{
public:
    int HasActivePage() const override { return 1; }
    WORD TakePageUpFlags() override { return 0; }
    int HasFocusSubject() override { return 0; }
    void OnInkDrawn() override {}
    int DrawHover(D2DRenderTarget*) override { return 0; }
    int DrawComments(D2DRenderTarget*, int, WORD) override { return 0; }
    int DrawWriting(D2DRenderTarget*) override { return 0; }
    int DrawHilighter(D2DRenderTarget*, D2DBitmapRenderTarget*, int) override { return 0; }
    int DrawCommentsMap(D2DDeviceContext*, int, std::function<void()> draw) override
    {
        if (draw) draw();
        return 0;
    }
    int IsErasing() override { return 0; }
};
} // namespace stagetest
