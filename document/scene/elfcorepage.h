#pragma once
// The two touch cores of a played page besides its draggable objects: the page core moves the
// page itself (a vertical drag with inertia, a snap back into the view, a horizontal flick that
// turns the page), and the item core remembers what a touch went down on, so that a release on
// the same thing can be taken as a tap.
#include <windows.h>

#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/touch/escorebase.h"

class eaAct;
class elfCoreList;
class elfItem;
class elfLamp;
class elfPPage;
class elfSubject;
class esStage;
struct ELFHITTAG;

class elfCorePage : public esCoreBase
{
public:
    enum : WORD
    {
        kIdle = 0,
        kDragging = 1,
        kTurnLeft = 4,
        kTurnRight = 5
    };
    static constexpr BYTE kCoreType = 1;

    // The stage is borrowed; it must outlive the core (null: no page to move).
    explicit elfCorePage(esStage* stage);
    ZOBJECT_IDENTITY_DECL(elfCorePage);

    int CheckMovement() override;
    void Reset() override;
    void OnBeginTouch() override;
    void OnEndTouch() override;
    void OnContactPointChange() override;
    // The page neither pinches nor turns; one finger moves it only vertically.
    void OnPreTransfrom(esObjTransfrom& transform) override;

    // The draggable objects of the stage's current page (null without one).
    elfCoreList* GetCoreList();
    // One frame: 0 nothing to do, 1 the page moved, 4 or 5 a page-turn shift has just ended.
    WORD Animate();
    // A touch dropped before its fingers left: the page goes back to where it stood when the
    // touch began and nothing runs on. A release already made goes on, unless home (a turn
    // that did not happen leaves the page off its place).
    void CancelTouch(int home);

    int IsMoved() const { return m_nMoved; }
    WORD GetMode() const { return m_wMode; }
    const D2DMatrix& GetStartMatrix() const { return m_start; }

protected:
    // The presenter of the stage's current page, and whether the stage has a next (1) or a
    // previous (0) page to turn to.
    virtual elfLamp* GetLamp() const;
    virtual int CanTurn(int next) const;

private:
    // The fingers left: inertia, a snap back or a page-turn shift. 1 when something started.
    int Release();
    // The flick of a page at scale 1: 1 when a shift or an inertia started.
    int ReleaseAtRest(elfLamp* lamp, const zRect& camera, const zRect& box, D2DPointF centre, float cx);

    int m_nMoved = 0;
    WORD m_wMode = kIdle;
    esStage* m_pStage;
    elfPPage* m_pPage = nullptr;
    D2DMatrix m_start;
    // The page's hand matrix when the touch began, for a touch that is dropped.
    D2DMatrix m_begin;
};

class elfCoreItem : public esCoreBase
{
public:
    static constexpr BYTE kCoreType = 2;
    elfCoreItem();
    ZOBJECT_IDENTITY_DECL(elfCoreItem);

    int CheckMovement() override { return 0; }
    void DownEvent(const TOUCHPOINT&) override {}
    void MoveEvent(const TOUCHPOINT&) override {}
    void UpEvent(const TOUCHPOINT&) override { Reset(); }
    void Reset() override;
    void OnBeginTouch() override { esCoreBase::Reset(); }

    // Keeps what the hit record hit: 1 when an item is stored.
    int Capture(const ELFHITTAG& tag);
    // The stored item when the record hit the same item, act, part and code; else null.
    elfItem* GetSameHit(const ELFHITTAG& tag) const;
    // 0 for a hit on the video panel's two controls, else 1.
    int IsPlainHit() const;

    elfItem* GetHitItem() const { return m_pHitItem; }
    elfSubject* GetHitSubject() const { return m_pHitSubject; }
    const D2DMatrix& GetHitMatrix() const { return m_matrixHit; }
    eaAct* GetAct() const { return m_pAct; }
    WORD GetHitPart() const { return m_wHitPart; }
    WORD GetHitCode() const { return m_wHitCode; }

private:
    elfItem* m_pHitItem = nullptr;
    elfSubject* m_pHitSubject = nullptr;
    D2DMatrix m_matrixHit;
    eaAct* m_pAct = nullptr;
    WORD m_wHitPart = 0;
    WORD m_wHitCode = 0;
};
