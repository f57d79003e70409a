// Touch-manipulated scene objects: the gesture filtered by the object's touch options, the
// one-finger turn and its coasting, and the page's locked list of them.
#include "document/scene/elfcorelist.h"

#include <algorithm>
#include <cmath>

#include "document/core/epgeometry.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

const WCHAR elfCoreObject::class_name[] = u"elfCoreObject";
ZOBJECT_IDENTITY(elfCoreObject, esCoreBase)

namespace
{
constexpr float kCoreEps = 0.00001f;
// A one-finger turn needs the finger this far from the object's centre.
constexpr double kTurnReach = 800;
// A turn coasts for a second after its finger left.
constexpr DWORD kCoastMs = 1000;

float CoreFoldDegrees(double a)
{
    if (a > 180) return (float)(a - 360);
    if (a < -180) return (float)(a + 360);
    return (float)a;
}
} // namespace

elfCoreObject::elfCoreObject(elfSubject* container, elfSubject* target, WORD options)
    : m_pContainer(container), m_pTarget(target), m_wCreated(options), m_wOptions((WORD)(options & ~1))
{
    m_coreType = kCoreType;
}

int elfCoreObject::InCanvas() const
{
    return m_pContainer && m_pContainer->IsCanvas() ? 1 : 0;
}

int elfCoreObject::Prepare(elfPPage*)
{
    m_total.Reset();
    m_inverse.Reset();
    m_dwFlags &= ~kPrepared;
    if (!m_pTarget || !m_pTarget->GetAgent()) return 0;
    m_centre = zPoint(m_pTarget->GetCenterPoint());
    m_pTarget->GetTotalMatrix(m_total, 16, nullptr);
    if (m_total.IsInvertible())
    {
        m_inverse = m_total;
        m_inverse.Invert();
        m_dwFlags |= kPrepared;
    }
    return 1;
}

void elfCoreObject::DownEvent(const TOUCHPOINT& sample)
{
    if (IsPrepared()) esCoreBase::DownEvent(sample);
}

void elfCoreObject::MoveEvent(const TOUCHPOINT& sample)
{
    if (IsPrepared()) esCoreBase::MoveEvent(sample);
}

void elfCoreObject::UpEvent(const TOUCHPOINT& sample)
{
    if (IsPrepared()) esCoreBase::UpEvent(sample);
}

void elfCoreObject::Reset()
{
    esCoreBase::Reset();
    m_total.Reset();
    m_inverse.Reset();
    m_start.Reset();
    m_dwFlags = 0;
    m_dwReleaseTime = 0;
    m_fTotalTurn = 0;
    m_fTurnSpeed = 0;
}

void elfCoreObject::OnBeginTouch()
{
    esCoreBase::Reset();
    m_dwFlags &= kPrepared;
    m_dwReleaseTime = 0;
    m_fTotalTurn = 0;
    m_fTurnSpeed = 0;
    if (m_pTarget) m_pTarget->GetMatrixA(m_start);
}

void elfCoreObject::OnPreTransfrom(esObjTransfrom& t)
{
    if (!(m_wOptions & kMove)) t.m_fDx = t.m_fDy = 0;
    if (!(m_wOptions & kScale)) t.m_fScaleX = t.m_fScaleY = 1;
    if (!MayTurn()) t.m_fRotation = 0;
}

int elfCoreObject::CalcObjectTransfrom()
{
    m_modified = 0;
    if (CheckFeaturePoints() > 0)
    {
        const CIRCLEEX from = GetCircle(enmPosReference);
        CIRCLEEX current = GetCircle(enmPosNewest);
        m_transfrom.CalcFromCircles(from, current);
        CalcMomentTransfrom(current);
        OnPreTransfrom(m_transfrom);
        // The step applies the transform to the object.
        if (!m_transfrom.IsIdentity()) m_dwFlags |= kChanged;
    }
    return (m_dwFlags & kChanged) ? 1 : 0;
}

void elfCoreObject::CalcMomentTransfrom(CIRCLEEX& current)
{
    esCoreBase::CalcMomentTransfrom(current);
    if (m_pSecond || !MayTurn() || !m_pTarget) return;
    const CIRCLEEX previous = GetCircle(enmPosOldest);
    if (current.time <= previous.time) return;
    const double dx = (double)previous.center.x - m_centre.x, dy = (double)previous.center.y - m_centre.y;
    // Near the centre a finger drags; farther out it turns the object about its centre.
    if (std::sqrt(dx * dx + dy * dy) <= kTurnReach) return;
    const double angle = CoreFoldDegrees(GetAngle(m_centre, previous.center, current.center) * 180.0 / EP_PI);
    const double weight = m_pTarget->GetCloseness(previous.center, (int)kTurnReach);
    const double step = angle * weight * (double)(current.time - previous.time) / 500.0;
    if (std::fabs(step) < kCoreEps) return;
    m_fTotalTurn += (float)step;
    m_dwFlags |= kChanged;
    if (m_moment.m_nState == esObjTransfrom::kTracking) m_moment.m_fRotation = (float)step;
}

void elfCoreObject::OnLastFingerUp()
{
    if (InCanvas() && m_moment.m_nState == esObjTransfrom::kTracking)
    {
        const DWORD now = GetTickCount();
        if (MayTurn() && m_dwReleaseTime && now - m_dwReleaseTime < kCoastMs)
            m_moment.m_fRotation = (float)((double)((long long)m_dwReleaseTime - now + kCoastMs) * m_fTurnSpeed / kCoastMs);
        else
            m_fTurnSpeed = m_moment.m_fRotation = 0;
        if (m_swipe)
            m_moment.Start(1500, 1, 1);
        else
            m_moment.Reset();
        m_dwFlags |= kChanged;
    }
    else if (m_wOptions & kRemovable)
        m_dwFlags |= kChanged;
}

void elfCoreObject::OnContactPointChange()
{
    if (IsPrepared())
    {
        m_fTotalTurn = 0;
        if (m_pTarget) m_pTarget->GetMatrixA(m_start);
    }
    esCoreBase::OnContactPointChange();
    if (!IsPrepared()) return;
    if (!m_pFirst)
    {
        OnLastFingerUp();
        return;
    }
    m_dwReleaseTime = 0;
    if (m_pSecond) return;
    m_fTotalTurn = 0;
    // The turn the finger gave keeps going for a moment once a second finger lifts.
    if (InCanvas() && MayTurn() && std::fabs(m_moment.m_fRotation) >= kCoreEps)
    {
        m_dwReleaseTime = GetTickCount();
        m_fTurnSpeed = CoreFoldDegrees(m_moment.m_fRotation);
        m_dwFlags |= kChanged;
    }
}

// ---------------------------------------------------------------- the list

void elfCoreList::Add(elfCoreObject* object)
{
    zSectionLocker lock(&m_lock);
    m_objects.emplace_back(object);
}

void elfCoreList::RemoveAll()
{
    zSectionLocker lock(&m_lock);
    m_objects.clear();
}

int elfCoreList::Remove(elfCoreObject* object)
{
    zSectionLocker lock(&m_lock);
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& o) { return o.get() == object; });
    if (it == m_objects.end()) return 0;
    m_objects.erase(it);
    return 1;
}

int elfCoreList::GetCount() const
{
    zSectionLocker lock(&m_lock);
    return (int)m_objects.size();
}

elfCoreObject* elfCoreList::GetAt(int i) const
{
    zSectionLocker lock(&m_lock);
    return i >= 0 && i < (int)m_objects.size() ? m_objects[(size_t)i].get() : nullptr;
}

elfCoreObject* elfCoreList::FindLocked(const elfSubject* subject) const
{
    for (const auto& o : m_objects)
        if (o->GetTarget() == subject) return o.get();
    return nullptr;
}

elfCoreObject* elfCoreList::Find(const elfSubject* subject) const
{
    zSectionLocker lock(&m_lock);
    return FindLocked(subject);
}

elfCoreObject* elfCoreList::BeginTouch(elfPPage* page, const elfSubject* subject)
{
    if (!subject || page != m_pPage) return nullptr;
    zSectionLocker lock(&m_lock);
    elfCoreObject* object = FindLocked(subject);
    return object && object->Prepare(page) ? object : nullptr;
}

void elfCoreList::ClearTouches()
{
    zSectionLocker lock(&m_lock);
    for (const auto& o : m_objects) o->ClearTouchPoints();
}

void elfCoreList::ResetAll()
{
    zSectionLocker lock(&m_lock);
    for (const auto& o : m_objects) o->Reset();
}
