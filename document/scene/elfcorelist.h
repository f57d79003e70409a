#pragma once
// The objects of a play page that the audience may drag, turn or copy by touch: one core object
// per such subject, with the subject that holds it and its touch options. A core object turns
// the gesture of the fingers on it into a transform, filtered by the options. The list has its
// own lock, and every operation of the list holds it: input and render code walk it while the
// page is played, and a core object taken out of it is deleted.
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <vector>

#include "base/zgeometry.h"
#include "base/zlock.h"
#include "base/znocopy.h"
#include "document/player/touch/escorebase.h"

class elfLamp;
class elfPage;
class elfPPage;
class elfSubject;
class elfCoreList;

class elfCoreObject : public esCoreBase
{
public:
    // Touch options.
    enum : WORD
    {
        kMove = 0x0002,
        kScale = 0x0004,
        kTurn = 0x0008,
        kRemovable = 0x0010,
        kRaise = 0x0020,
        kStartHidden = 0x0040,
        kLeaveContainer = 0x0080
    };
    // State flags.
    enum : DWORD
    {
        kDropPending = 0x01,
        kReleaseHandled = 0x02,
        kChanged = 0x04,
        kPrepared = 0x08,
        kOutOfView = 0x10
    };
    static constexpr BYTE kCoreType = 4;

    // Both subjects are the page's (borrowed).
    elfCoreObject(elfSubject* container, elfSubject* target, WORD options);

    ZOBJECT_IDENTITY_DECL(elfCoreObject);

    elfSubject* GetContainer() const { return m_pContainer; }
    elfSubject* GetTarget() const { return m_pTarget; }
    // The options as the page registered them.
    WORD GetOptions() const { return m_wCreated; }
    DWORD GetStateFlags() const { return m_dwFlags; }
    float GetTotalTurn() const { return m_fTotalTurn; }
    const zPoint& GetCentre() const { return m_centre; }

    // Takes the target's place on the page for a new touch: 1 with an agent (prepared when its
    // matrix to the page can be inverted), else 0.
    int Prepare(elfPPage* page);

    void DownEvent(const TOUCHPOINT& sample) override;
    void MoveEvent(const TOUCHPOINT& sample) override;
    void UpEvent(const TOUCHPOINT& sample) override;
    void Reset() override;
    void OnBeginTouch() override;
    void OnContactPointChange() override;
    // Takes out what the options do not allow; whether turning is.
    void OnPreTransfrom(esObjTransfrom& transform) override;
    void CalcMomentTransfrom(CIRCLEEX& current) override;
    int CalcObjectTransfrom() override;

    // One frame of the object's motion: 0x01 redraw, 0x02 still moving, 0x04 remove me, 0x08
    // the target's matrix changed.
    int Step(elfLamp* lamp, elfPPage* page);
    // On a release: whether a drop must run (re-order, re-parent or copy).
    int CheckDrop(elfPPage* page, elfCoreList* list);
    // The pending drop at the release point (page units): a copy left behind the source's
    // siblings, the target raised, or moved into the enclosing canvas. node is this object's
    // place in the list. 1 when the target moved, was copied or re-ordered.
    int Drop(float x, float y, int node, elfPPage* page, elfCoreList* list);

private:
    // Keeps the target, moved by m, on the page (in a canvas) or inside its container; the
    // correction, which m takes.
    POINT KeepInside(elfLamp* lamp, Gdiplus::Matrix& m) const;
    int IsVisibleUnder(elfLamp* lamp, const Gdiplus::Matrix& m) const;
    // The gesture or the running animation into the gesture matrix.
    void AdvanceMotion(DWORD now);
    // A motion at rest: an object outside its place glides back.
    int SettleAt(elfLamp* lamp, Gdiplus::Matrix& m, int visible);
    int IsLastChild() const;
    int DropInPlace(elfPPage* page, elfCoreList* list, int node);
    int DropIntoCanvas(float x, float y, elfPPage* page, elfCoreList* list, int node);
    // The clone of the target attached to the container after the item: a new core object
    // takes over the source, this one drives the clone.
    int CopyInto(elfSubject* container, const elfSubject* after, elfPPage* page, elfCoreList* list, int node);
    // Where in the container's child list an item goes after `after` and its run of siblings.
    int InsertionPos(const elfPage* page, const elfSubject* container, const elfSubject* after) const;
    void MoveCentreTo(float x, float y);
    void MoveBehindPeers(elfCoreList* list);
    int IsPrepared() const { return (m_dwFlags & kPrepared) ? 1 : 0; }
    int MayTurn() const { return (m_wOptions & kTurn) ? 1 : 0; }
    int InCanvas() const;
    void OnLastFingerUp();

    elfSubject* m_pContainer;
    elfSubject* m_pTarget;
    WORD m_wCreated;
    WORD m_wOptions;
    zPoint m_centre;
    Gdiplus::Matrix m_total;
    Gdiplus::Matrix m_inverse;
    Gdiplus::Matrix m_start;
    DWORD m_dwReleaseTime = 0;
    float m_fTotalTurn = 0;
    float m_fTurnSpeed = 0;
    DWORD m_dwFlags = 0;
};

class elfCoreList
{
public:
    explicit elfCoreList(elfPPage* page = nullptr) : m_pPage(page) {}
    Z_NO_COPY(elfCoreList);

    // Held by a caller that keeps using an object the list gave it.
    void Lock() { m_lock.Enter(); }
    void Unlock() { m_lock.Leave(); }
    elfPPage* GetPage() const { return m_pPage; }
    // Takes the object.
    void Add(elfCoreObject* object);
    void RemoveAll();
    // Takes the object out and deletes it; 0 when it was not listed.
    int Remove(elfCoreObject* object);
    int GetCount() const;
    elfCoreObject* GetAt(int i) const;
    // The core object of the subject, or null.
    elfCoreObject* Find(const elfSubject* subject) const;
    // The subject's core object prepared for the page, or null (no subject, another page, not
    // a core object, or one that cannot be prepared).
    elfCoreObject* BeginTouch(elfPPage* page, const elfSubject* subject);
    // Where the object stands in the list; -1 when it is not listed.
    int IndexOf(const elfCoreObject* object) const;
    // Takes the object, before position i (at the end past it).
    void InsertAt(int i, elfCoreObject* object);
    // The object at from goes to position to.
    void MoveTo(int from, int to);
    // A touch on the object ended at the point (page units): a drop when one is due, then the
    // transform of what the gesture left. 0 without a page or for an object not listed; else
    // 2 when a drop happened, plus 1 when the object is still changing.
    int Release(elfCoreObject* object, POINT point);
    void ClearTouches();
    void ResetAll();
    // Steps every core object; one that asks to go is taken out, its subject detached and
    // released. 1 while any is still moving.
    int StepAll(elfLamp* lamp);

private:
    elfCoreObject* FindLocked(const elfSubject* subject) const;

    elfPPage* m_pPage;
    mutable zSection m_lock;
    std::vector<std::unique_ptr<elfCoreObject>> m_objects;
};
