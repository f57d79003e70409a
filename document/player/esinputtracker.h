#pragma once
// Between the stage's input chain and the played page: esInputChecker keeps the sample being
// handled, the primary contact and the count of contacts down, turns a touch message into
// samples and marks quick second-finger taps; esInputTracker decides what a contact touches (a
// clickable item, the whole page) and feeds the contact to it, turning taps on items into
// clicks. Everything here runs on the play window's thread except OnFrame, which the Player
// thread calls once a frame; the fields both touch are atomics.
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/player/touch/escorebase.h"
#include "document/player/touchpoint.h"

class esStage;
class esWindow;

class esInputChecker
{
public:
    // Marker bits of the samples.
    static constexpr int kSecondTap = 0x800000;
    static constexpr DWORD kSecondTapMs = 300;
    static constexpr DWORD kLongAgoMs = 500;

    esInputChecker();
    Z_NO_COPY(esInputChecker);
    virtual ~esInputChecker() = default;

    // 0 while locked; else the sample becomes the current one and is booked: 1.
    int SetTouchPoint(const TOUCHPOINT& sample);
    void ClearCurrentInput();
    // The contacts of a touch message as samples, all stamped with one clock reading: the
    // origin is the client origin in the message's unit (hundredths of a screen pixel).
    static void EnumInputs(const zPoint& origin, UINT count, const TOUCHINPUT* inputs,
                           const std::function<void(TOUCHPOINT&)>& sink);

    const TOUCHPOINT& GetInput() const { return m_current; }
    TOUCHPOINT& GetInput() { return m_current; }
    const TOUCHPOINT& GetPrimary() const { return m_primary; }
    WORD GetFlags() const { return m_wFlags; }
    void AddFlags(WORD f) { m_wFlags |= f; }
    void RemoveFlags(WORD f) { m_wFlags &= (WORD)~f; }
    void Invalid() { m_wFlags |= 0x8; }
    void Lock()
    {
        OnLock();
        m_bLocked.store(1);
    }
    void Unlock()
    {
        OnUnlock();
        m_bLocked.store(0);
    }
    int IsLocked() const { return m_bLocked.load(); }
    int IsPrimaryPressed() const { return !IsLocked() && m_nCount == 1 && m_primary.id != (DWORD)-1 ? 1 : 0; }
    int GetCount() const { return m_nCount; }
    void MarkupLastWriteTime() { m_dwLastWrite = GetTickCount(); }
    // The last ink sample lies before now and more than 500 ms back.
    int IsLongAgo() const;
    void SetView(esWindow* view) { m_pView = view; }

protected:
    virtual void OnLock() {}
    virtual void OnUnlock() {}
    virtual void OnInputTypeChanged() {}
    // The base bookkeeping of the current sample.
    virtual void OnInput();

    TOUCHPOINT m_current;
    TOUCHPOINT m_primary;
    DWORD m_dwLastWrite = 0;
    esWindow* m_pView = nullptr;
    WORD m_wFlags = 0;
    short m_nCount = 0;
    std::atomic<int> m_bLocked{1};
    // The last secondary down, for its tap: per checker, as two stages have contacts of their own.
    DWORD m_secondId = (DWORD)-1;
    DWORD m_secondTime = 0;
};

// The page core: the whole page dragged by the fingers, in client pixels. One finger moves it
// up and down only; two fingers do not move it at all (it neither pinches nor turns). The stage
// hands its gesture to the scene, which starts it from the page's matrix, and lets the page
// settle back when the fingers leave.
class esPageCore : public esCoreBase
{
public:
    esPageCore() { m_coreType = 1; }
    // The stage the scene is reached through; null leaves the page alone.
    void SetStage(esStage* stage) { m_pStage = stage; }
    // 0 idle, 1 the page is dragged.
    int GetMode() const { return m_nMode; }

    int CheckMovement() override;
    void Reset() override;
    void OnBeginTouch() override;
    void OnEndTouch() override;
    void OnContactPointChange() override;
    void OnPreTransfrom(esObjTransfrom& transform) override;

    // The page's gesture rule, the scene's page core's too: two fingers leave the page still
    // (the transform is reset), one moves it only up and down (no sideways move, no turn; with
    // keepSideways the sideways speed stays, for a flick that turns the page). 1 when one finger
    // drives the page.
    static int FilterPageTransfrom(esObjTransfrom& t, int first, int second, int keepSideways);

private:
    void StartFromPage();

    esStage* m_pStage = nullptr;
    int m_nMode = 0;
};

class esInputTracker : public esInputChecker
{
public:
    enum eState : WORD
    {
        kIdle = 0,
        kItem = 1,
        kObjects = 2,
        kPage = 3,
        kInk = 4,
        kToolbar = 5,
    };
    // The stage is the owner; it must outlive the tracker.
    explicit esInputTracker(esStage* stage);

    void Reset();
    // From another thread: the tracking is dropped before the next sample.
    void RequestReset() { m_bResetPending.store(1); }
    // Refused (0) while a core changed the scene since the last frame, without a page, or while
    // the page's zoom runs.
    int SetState(WORD state);
    WORD GetState() const { return m_wState.load(); }
    int IsBusy() const { return m_wState.load() != 0 ? 1 : 0; }
    int IsPageCoreActive() const { return m_pageCore.GetTochPointCount() > 0 ? 1 : 0; }
    // Routes the current sample: 1 when the tracker holds the contact afterwards.
    int Track();
    // A second finger soon after the first: the page is dragged with both.
    int TakeOverPage();
    // Clicks the item under a point when idle: 1 when it took the click.
    int ClickItemAt(POINT point);
    // The double-tap actions at the current sample's point, unless locked or a core changed
    // the scene since the last frame: 1 when they took it (the tracking is dropped then).
    int OnDoubleTap();
    // Whether a clickable item lies under the point (force: also while busy).
    int HitItemAt(POINT point, int force);
    // The Player thread's step: the page gesture goes to the scene.
    void OnFrame();
    esPageCore& GetPageCore() { return m_pageCore; }
    int IsChanged() const { return m_bChanged.load(); }
    int IsPendingClick() const { return m_bPendingClick; }
    WORD GetStep() const { return m_wStep; }

protected:
    // Page switches lock and unlock from the Player thread: the tracking is dropped on the play
    // window's thread, before its next sample is handled.
    void OnLock() override { RequestReset(); }
    void OnUnlock() override { RequestReset(); }
    void OnInputTypeChanged() override { RequestReset(); }
    void OnInput() override;

private:
    // The tool's hit flags: 0x1 always, 0x2 draggable objects, 0x8 items.
    DWORD HitFlags() const;
    // What the point touches with these flags: 1 an item, 2 a draggable object (its core in
    // *object), 3 the page beside it, 6 the page itself (nothing on it takes the press), 0
    // nothing.
    static constexpr int kPageItself = 6;
    int FindCore(POINT point, DWORD flags, int pageAllowed, esCoreBase** object = nullptr);
    // A contact on the page itself: the scene's page core follows it while the press stays the
    // stage's (a tap on the page is its click), and a flick turns the page.
    void BeginPageTouch();
    void FeedPageTouch();
    void DropPageTouch();
    void OnDown();
    void OnMove();
    void OnUp();
    void EndTouch();
    void ClearAllTouchPoints();
    void ApplyResult();
    // A sample of the contact for its draggable object; on an up, the object's release.
    void FeedObject(esCoreBase* object, int up);
    int ItemClick(int kind, POINT point);
    void Log(const WCHAR* format);
    int HasPage() const;

    esStage* m_pStage;
    // What a contact is fed to: 1 the item, 2 a draggable object (the scene's core, checked by
    // the scene at every use), 3 the page core.
    struct Contact
    {
        int kind = 0;
        esCoreBase* object = nullptr;
    };
    std::map<DWORD, Contact> m_contacts;
    esPageCore m_pageCore;
    std::atomic<WORD> m_wState{0};
    WORD m_wStep = 0;
    std::atomic<int> m_bChanged{0};
    std::atomic<int> m_bResetPending{0};
    int m_bPendingClick = 0;
    // The contact the scene's page core follows; -1 for none.
    DWORD m_pageTouchId = (DWORD)-1;
};
