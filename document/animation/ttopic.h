#pragma once
// The zoom topic of a page: it plans a zoom onto one object of the page (and back) as a list of
// precomputed steps and hands them out one frame at a time. A fixed topic moves the page camera
// (the keeper's view transform and page matrix); a flying topic leaves the camera alone and lifts
// the object off the page, carrying it to the centre of the view with a swelling half-way and a
// fading overlay colour, and keeps the reverse flight to put it back.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/animation/estransform.h"

class eaAct;
class TAgent;
class TKpr;
class TPlyKpr;

// One planned step of a flying topic: the object's matrix, the overlay colour and the ratio.
class eaTransStep
{
public:
    eaTransStep(const Gdiplus::Matrix* m, DWORD info, float ratio);
    Z_NO_COPY(eaTransStep);

    float GetRatio() const { return m_fRatio; }
    // m := the stored elements; the overlay colour.
    DWORD GetInfo(Gdiplus::Matrix& m) const;

    eaTransStep* next = nullptr;

private:
    float m_fElements[6];
    DWORD m_dwInfo;
    float m_fRatio;
};

class TTopic
{
public:
    // Topic kinds.
    enum : WORD
    {
        kFixed = 1,
        kFixed2 = 2,
        kFlying = 3,
        kFlyingFull = 4,
        kFixedTimed = 5,
    };
    // Focus states.
    enum : WORD
    {
        kRest = 0,
        kZoomIn = 1,
        kZoomOut = 2,
        kHeld = 3,
        kFlyUp = 16,
        kFlyBack = 32,
        kHeldUp = 48,
    };

    explicit TTopic(TKpr* keeper);
    Z_NO_COPY(TTopic);
    // Empties the three step lists.
    ~TTopic();

    void Reset();
    // kind != 0 starts a topic on agent (0 while one runs, for an unknown kind or when the
    // setup refuses); kind 0 ends the held one.
    int SetupTopics(TAgent* agent, WORD kind);
    // One step of a running transition: 128 when a step was applied, else 0.
    DWORD OnAction();
    // Applies all remaining steps of the running transition.
    void Skip();
    // Starts the flight back of a held flying topic: 0 without return steps.
    int InvertFocus();
    // Re-applies the focus of the current object to the keeper's view.
    void OnPlay();

    TAgent* GetToppedAgent() const;
    eaAct* GetTopicAct() const;
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    const RECT* GetFocusRect() const { return &m_rcFocus; }
    DWORD GetColor() const { return m_dwColor; }
    float GetRatio() const { return m_fRatio; }
    WORD GetKind() const { return m_wKind; }
    TAgent* GetCurrent() const { return m_pCurrent; }
    TAgent* GetPrevious() const { return m_pPrevious; }

    int IsActive() const { return m_wState != 0 ? 1 : 0; }
    int IsFocused() const { return m_wState != 0 && m_wState % 3 == 0 ? 1 : 0; }
    int IsOnFashion() const { return m_wState % 3 != 0 ? 1 : 0; }
    WORD GetFocusState() const { return m_wState; }
    int IsFullScreenMode() const { return m_wKind == kFlyingFull ? 1 : 0; }
    int IsTopMost() const;

    // Step counts of the planned lists (for the scene and the tests).
    int GetForwardCount() const;
    int GetReturnCount() const;
    int GetPageStepCount() const;
    const eaTransStep* GetReturnSteps() const { return m_pRetHead; }
    const eaTransStep* GetForwardSteps() const { return m_pFwdHead; }
    const TTransInfo* GetPageSteps() const { return m_pPageHead; }

    // The upright bounds of an agent and the rotation that makes it upright (degrees). A keeper
    // gives its rectangle A and 0.
    static float GetFocusRect(TAgent* agent, RECT* out);
    // The object's matrix landing centred in view with the zoom share of style: 0 when m is not
    // invertible, without an agent or actor, or when the object's bounds are empty.
    static int GetMovingUpMatrix(TAgent* agent, const RECT* view, Gdiplus::Matrix* m, POINT* a, POINT* b, int style);
    static int CalcPageRect(RECT* out, const RECT* in, LONG w, LONG h);

protected:
    int SetupFixedTopic(TAgent* agent, WORD kind);
    int SetupFlyingTopic(TAgent* agent, WORD kind);
    Gdiplus::Matrix* GetMovingMatrix(Gdiplus::Matrix* from, Gdiplus::Matrix* to, zPoint a, zPoint b, float ratio);
    void ClacFocusMetrics(TAgent* agent, TTransform* t, int style);
    void GetTargetFocusMetrics(TAgent* agent, TTransInfo* info, DWORD color, int style);
    void GetCurrentFocusMetrics(TAgent* agent, TTransInfo* info);
    void GetTransFrom(TTransInfo* info);
    void GetCurrentViewRect(zRect& out, int full);
    float ClacTotalScale(float s) const;
    // The keeper as the player's keeper of a play page, else null.
    TPlyKpr* GetPlayKeeper() const;
    // The page point under the centre of the player's current view: 0 without one.
    int PlayLampCenter(float& x, float& y) const;
    int OnPreSetFocusUp(int steps);
    int OnPreSetMovingUp(int steps);
    // With a play keeper the step count goes to its page's stage (when there is one): 1.
    int HandStepsToStage(int steps) const;
    int OnSettingMovingUp(const RECT* rect);
    void AddTransfrom(const Gdiplus::Matrix* m, DWORD info, float ratio, int toReturn);
    void AddPageTransfrom(TTransInfo* info);
    void ClearTransfromsA();
    void ClearTransfromsB();
    void ClearPageTransFrom();
    int OnPageAction();
    int CheckAppyMatrix();
    void SetFocusState(WORD state);
    static int CheckSetFilmState(TAgent* agent, int state);
    TAgent* GetActiveAgent() const;

private:
    // The keeper's rectangle A widened to 4:3 about its centre.
    void KeeperViewRect(RECT* out) const;
    int DeleteFirstPageStep();

    WORD m_wKind = 0;
    DWORD m_dwColor = 0;
    RECT m_rcFocus{0, 0, 0, 0};
    Gdiplus::Matrix m_matrix;
    float m_fRatio = 0;
    TKpr* m_pKeeper;
    TAgent* m_pCurrent;
    TAgent* m_pPrevious = nullptr;
    WORD m_wState = 0;
    // Owned lists.
    eaTransStep* m_pFwdHead = nullptr;
    eaTransStep* m_pFwdTail = nullptr;
    eaTransStep* m_pRetHead = nullptr;
    eaTransStep* m_pRetTail = nullptr;
    TTransInfo* m_pPageHead = nullptr;
    TTransInfo* m_pPageTail = nullptr;
};
