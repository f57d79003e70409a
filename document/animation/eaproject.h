#pragma once
// The step engine that plays one page's animation: it moves the page's acts between a click
// queue, an asynchronous queue and a playing list as their films wait for a click, wait for a
// trigger, play and end, advances one frame per OnFlash, and records a history of play points
// the presenter can step back and forth through.
//
// Frame steps are counted, never timed: delays are frames. The lists hold acts owned by their
// agents; the project never deletes an act.
#include <windows.h>
#include <vector>
#include "base/zarray.h"
#include "base/zlock.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/animation/eafilm.h"

class eaAct;
class eaProject;
class zArchive;

// One saved play point.
class eaStep
{
public:
    enum : WORD
    {
        kEnd = 0x1,
        kFilmsStarted = 0x2,
        kClick = 0x4,
    };
    explicit eaStep(WORD flags) : m_wFlags(flags), m_data(4096) {}
    Z_NO_COPY(eaStep);

    WORD GetFlags() const { return m_wFlags; }
    WORD GetNumber() const { return m_wNumber; }
    zMemory& GetData() { return m_data; }
    eaStep* GetNext() const { return m_pNext; }
    eaStep* GetPrev() const { return m_pPrev; }

private:
    friend class eaStepChain;
    WORD m_wFlags;
    WORD m_wNumber = 0;
    zMemory m_data;
    eaStep* m_pNext = nullptr;
    eaStep* m_pPrev = nullptr;
};

// The history of play points: owns its steps.
class eaStepChain
{
public:
    explicit eaStepChain(eaProject* project) : m_pProject(project) {}
    Z_NO_COPY(eaStepChain);
    ~eaStepChain() { DeleteAll(); }

    void DeleteAll();
    // A new step with flags after the current one, holding the project's state.
    void SaveStep(WORD flags);
    // Backwards (non-zero) or forwards: 1 when a step was restored.
    int Step(int backward);
    // Restores the current step again when it is the point to re-enter.
    int BackIn();
    eaStep* GetFirst() const { return m_pFirst; }
    eaStep* GetCurrent() const { return m_pCurrent; }
    int GetCount() const;

private:
    int Restore(eaStep* step);
    // Deletes step and every step after it.
    void DeleteFrom(eaStep* step);

    eaProject* m_pProject;
    eaStep* m_pFirst = nullptr;
    eaStep* m_pCurrent = nullptr;
};

enum eProState : int
{
    kProReset = 0,
    kProLoaded = 1,
    kProPaused = 2,
    kProPlaying = 3,
};

class eaProject : public zSection
{
public:
    // Step flags.
    enum : DWORD
    {
        kArmedChanged = 0x20,
        kFramePlayed = 0x40,
        kPlayWork = 0x100,
        kClickQueue = 0x200,
        kAsyncTriggered = 0x400,
        kToCome = 0x800,
        kRunning = 0x1000,
        kCommandRunning = 0x2000,
        kCommandWaitsStart = 0x4000,
        kCommandWaits = 0x8000,
        kActiveNotStarted = 0x10000,
        kClickLoop = 0x100000,
        kFrameMoved = 0x200000,
        kStarted = 0x400000,
        kReleasedFilm = 0x800000,
    };

    explicit eaProject(eaAct* owner);
    Z_NO_COPY(eaProject);
    ~eaProject() override;

    void Reset();
    // Appends the act to the act list and gives it its identifier (its place among the page's
    // animated acts).
    void AddActor(eaAct* act);
    void OnFilmLoaded();
    int StartPlay(int frame);
    UINT OnNextStep(int flag);
    int OnTriggerForHitclick(eaAct* act);
    int OnFlash(int forced);
    void OnSavePoint(zArchive& ar);
    // Damaged data raises the memory exception and changes nothing.
    void OnRestorePoint(WORD flags, zArchive& ar);
    UINT GetCurStepInfo(int backward) const;
    WORD GetSubmitFilmCount() const { return m_wSubmitted; }
    int OnRollback(int backward) { return m_history.Step(backward); }
    int OnBackIn() { return m_history.BackIn(); }
    // 1 when a step back is possible.
    int CheckBackStep() const { return GetCurStepInfo(1) == 1 ? 1 : 0; }

    int IsPlaying() const { return m_eState == kProPlaying ? 1 : 0; }
    int GetCurStepNumber() const;
    int GetActiveFrame() const { return m_nCurrent; }
    int GetArrivedFrame() const { return m_nArrived; }
    int GetFrameCount() const { return m_nCount; }
    int GetStepCounter() const { return m_nStepCounter; }
    eaAct* GetActiveAct() const { return m_pActive; }
    DWORD GetPlayFlags() const { return m_dwPlayFlags; }
    eProState GetState() const { return m_eState; }
    // The last frame step's result: 5 the end; 1, 3 and 4 still running (not the state above).
    int GetPlayState() const { return (int)(m_dwPlayFlags & 0xF); }
    eaAct* GetOwner() const { return m_pOwner; }
    const eaStepChain& GetHistory() const { return m_history; }
    const eaFilmBox& GetActs() const { return m_acts; }
    const eaFilmBox& GetClickQueue() const { return m_click; }
    const eaFilmBox& GetAsyncQueue() const { return m_async; }
    const eaFilmBox& GetPlaying() const { return m_playing; }
    // The act an identifier names, or null.
    eaAct* FindActByID(WORD id) const;
    // An act that goes leaves every list (its identifier then names no act).
    void ForgetAct(eaAct* act);

protected:
    friend class eaStepChain;
    int OnCheckPlay(int forced);
    eaAct* OnEndPlayFilm(eaAct* act);
    int StopLoopingByClick();
    void OnCheckDeliver();
    void OnCheckQueue(eaFilmBox& queue, int forced);
    int OnCheckAcitve(eaFilmBox& queue, int allow);
    int TriggerForTrgIDs(eaFilmBox& queue, const zArray<UINT>& ids);
    int TriggerForAnyClick(eaFilmBox& queue);
    void SavePlayPoint(WORD flags);

private:
    // Puts act at the front of its film's queue (or appends it), as waiting.
    void QueueAct(eaAct* act, eaFilm* film, int front);

    int m_nStepCounter = 0;
    int m_nCurrent = 0;
    int m_nArrived = 0;
    int m_nCount = 0;
    WORD m_wSubmitted = 0;
    eaAct* m_pActive = nullptr;
    DWORD m_dwPlayFlags = 0;
    DWORD m_dwStepFlags = 0;
    eaAct* m_pOwner;
    float m_fSpeed = 1.0f;
    eProState m_eState = kProReset;
    eaFilmBox m_acts;
    eaFilmBox m_click;
    eaFilmBox m_async;
    eaFilmBox m_playing;
    eaStepChain m_history;
    // Every act loaded since the last reset, by identifier: the point's identifiers name them.
    // An act that went stays as null with the number of films it was written with.
    struct Known
    {
        eaAct* act;
        int films;
    };
    std::vector<Known> m_known;
};
