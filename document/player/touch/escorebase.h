#pragma once
// The multi-touch gesture engine behind the touchable objects, pages and items of a played
// page: it follows every contact's recent samples, picks at most two of them as the gesture's
// feature points, turns their movement into a transform and a matrix, and measures the momentum
// an inertia animation continues after the fingers leave. Positions are in the owner's units.
#include <windows.h>
#include <gdiplus.h>

#include <map>

#include "base/znocopy.h"
#include "base/zobject.h"
#include "base/zqueue.h"
#include "base/ztypedmap.h"
#include "document/player/touch/esobjtransfrom.h"
#include "document/player/touchpoint.h"

class esRender;

// One contact: the sample its gesture is measured from, and its recent samples.
struct esTouchInfo
{
    explicit esTouchInfo(const TOUCHPOINT& down) : reference(down) { history.Push(down); }
    TOUCHPOINT reference;
    zQueue<TOUCHPOINT> history;
};

// Which sample of a contact a figure is built from.
enum enmPosType
{
    enmPosReference = 0,
    enmPosNewest = 1,
    enmPosOldest = 2
};

class esCoreBase : public zObject
{
public:
    // Contacts beyond these many at once are ignored.
    static constexpr int kMaxContacts = 15;
    // A contact's history keeps the samples of this many milliseconds.
    static constexpr DWORD kWindowMs = 50;

    esCoreBase();
    Z_NO_COPY(esCoreBase);
    ~esCoreBase() override;

    ZOBJECT_IDENTITY_DECL(esCoreBase);

    // Recomputes the transform after new samples; whether the gesture matrix is not the identity.
    virtual int CheckMovement();
    virtual void DownEvent(const TOUCHPOINT& sample);
    virtual void MoveEvent(const TOUCHPOINT& sample);
    virtual void UpEvent(const TOUCHPOINT& sample);
    virtual int InRegion(int x, int y);
    virtual void Reset();
    virtual void OnBeginTouch();
    virtual void OnEndTouch();
    virtual void OnContactPointChange();
    // Lets a subclass adjust or limit a transform before it is applied.
    virtual void OnPreTransfrom(esObjTransfrom& transform);
    virtual int CheckFeaturePoints();
    virtual void CalcMomentTransfrom(CIRCLEEX& current);
    virtual int CalcObjectTransfrom();
    virtual void OnDraw(esRender* render);
    virtual int OnInitialize();
    virtual void Cancel(unsigned long id);
    virtual void OnFinished();

    void ClearTouchPoints();
    void RemoveTochPoint(unsigned long id);
    int GetTochPointCount() const { return (int)m_contacts.size(); }
    BYTE GetCoreType() const { return m_coreType; }
    int IsModified() const { return m_modified; }
    int IsSwipe() const { return m_swipe; }
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    esObjTransfrom& GetTransfrom() { return m_transfrom; }
    esObjTransfrom& GetMoment() { return m_moment; }

protected:
    CIRCLEEX GetCircle(enmPosType type) const;
    // Whether the contact's recent samples make a fast long stroke.
    static int IsSwipeStroke(const esTouchInfo& contact);
    void ResetGesture();

    BYTE m_coreType = 0;
    float m_fReserved1 = 0;
    float m_fReserved2 = 0;
    Gdiplus::Matrix m_matrix;
    int m_modified = 0;
    esTouchInfo* m_pFirst = nullptr;
    esTouchInfo* m_pSecond = nullptr;
    // A feature point's contact went away: the next check sees the pair change.
    bool m_pairLost = false;
    int m_swipe = 0;
    esObjTransfrom m_transfrom;
    esObjTransfrom m_moment;
    std::map<DWORD, zTypedPtrNode<esTouchInfo>*> m_contacts;
    zTypedPtrList<esTouchInfo> m_list;
};

// A plain rectangular core.
class esCoreObject : public esCoreBase
{
public:
    esCoreObject(long x, long y, long width, long height);

    ZOBJECT_IDENTITY_DECL(esCoreObject);

    int InRegion(int x, int y) override;

private:
    long m_x;
    long m_y;
    long m_width;
    long m_height;
};
