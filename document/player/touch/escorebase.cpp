// The gesture core's contact bookkeeping and its transform computation.
#include "document/player/touch/escorebase.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

// Tracks contacts from DownEvent to UpEvent and turns their movement into m_matrix, m_transfrom
// and m_moment. Accepted events update the bookkeeping and set m_modified; the computing waits for
// CheckMovement. There CheckFeaturePoints first settles which one or two contacts steer the
// gesture, GetCircle then reduces them to a circle at the reference and one at the newest samples,
// and the difference becomes the transform. m_contacts finds a contact's node in m_list by id, and
// m_pFirst and m_pSecond point at contacts of that list, so a removal has to keep them in step.
const WCHAR esCoreBase::classid_esCoreBase[] = u"esCoreBase";
const WCHAR esCoreObject::classid_esCoreObject[] = u"esCoreObject";
ZOBJECT_IDENTITY(esCoreBase, zObject)
ZOBJECT_IDENTITY(esCoreObject, esCoreBase)

namespace
{
// Sub-pixel positions count by their whole pixels.
zPoint CoreTruncated(const TOUCHPOINT& s)
{
    return zPoint((LONG)s.x, (LONG)s.y);
}

// An empty history falls back to the reference sample, so a caller gets a position for any type.
const TOUCHPOINT& CoreSampleOf(const esTouchInfo& contact, enmPosType type)
{
    if (type == enmPosNewest && !contact.history.IsEmpty()) return contact.history.GetAt(contact.history.GetCount() - 1);
    if (type == enmPosOldest && !contact.history.IsEmpty()) return contact.history.GetAt(0);
    return contact.reference;
}

// Widened to 64 bits before subtracting and squaring: a difference of 50000 squares to 2500000000,
// which no longer fits a 32-bit signed integer.
long long CoreDistanceSquared(zPoint a, zPoint b)
{
    const long long dx = (long long)a.x - b.x, dy = (long long)a.y - b.y;
    return dx * dx + dy * dy;
}

// Drops the samples older than the window before the newest one.
void CoreTrimHistory(esTouchInfo& contact)
{
    while (!contact.history.IsEmpty())
    {
        const DWORD newest = contact.history.Last().time;
        const DWORD oldest = contact.history.GetAt(0).time;
        // A newest sample at 1000 keeps one from 950 and drops one from 949. A sample stamped
        // later than the newest is dropped too. A lone sample is its own newest, so the loop stops
        // before emptying the history.
        if (oldest <= newest && newest - oldest <= esCoreBase::kWindowMs) break;
        contact.history.Pop();
    }
}
} // namespace

esCoreBase::esCoreBase() : m_list(1) {}

esCoreBase::~esCoreBase()
{
    ClearTouchPoints();
    m_matrix.Reset();
}

// Without new samples this gives 0, even while m_matrix still holds the result of an earlier
// computation.
int esCoreBase::CheckMovement()
{
    return m_modified ? CalcObjectTransfrom() : 0;
}

void esCoreBase::DownEvent(const TOUCHPOINT& sample)
{
    m_swipe = 0;
    // A down with a known id replaces the contact; the old one stays listed until the next clear.
    m_contacts.erase(sample.id);
    // Tested after the erase, so a repeated down of the only contact also starts a fresh gesture.
    // OnBeginTouch must run before the new contact is added, because the base version clears the
    // contact list.
    if (m_contacts.empty()) OnBeginTouch();
    if ((int)m_contacts.size() >= kMaxContacts) return;
    m_contacts[sample.id] = m_list.AddTail(new esTouchInfo(sample));
    m_modified = 1;
}

void esCoreBase::MoveEvent(const TOUCHPOINT& sample)
{
    auto it = m_contacts.find(sample.id);
    if (it == m_contacts.end()) return;
    it->second->item->history.Push(sample);
    m_modified = 1;
}

void esCoreBase::UpEvent(const TOUCHPOINT& sample)
{
    auto it = m_contacts.find(sample.id);
    if (it == m_contacts.end()) return;
    // Judged before the contact is removed, since the stroke is read from its history. Only a
    // gesture steered by a single feature point can be a swipe.
    m_swipe = (m_pFirst && !m_pSecond) ? IsSwipeStroke(*m_pFirst) : 0;
    esTouchInfo* contact = it->second->item;
    // A feature point never outlives its contact: the next computation sees the pair change.
    if (m_pFirst == contact || m_pSecond == contact) m_pairLost = true;
    if (m_pFirst == contact) m_pFirst = nullptr;
    if (m_pSecond == contact) m_pSecond = nullptr;
    m_list.RemoveAt(it->second);
    m_contacts.erase(it);
    // The base OnEndTouch leaves m_moment alone, so the momentum survives the last finger and is
    // reset only with the next gesture.
    if (m_contacts.empty()) OnEndTouch();
    m_modified = 1;
}

int esCoreBase::InRegion(int, int)
{
    return 1;
}

void esCoreBase::ResetGesture()
{
    ClearTouchPoints();
    m_matrix.Reset();
    m_transfrom.Reset();
    m_moment.Reset();
    m_pFirst = m_pSecond = nullptr;
    // Cleared after ClearTouchPoints, which sets it whenever a feature point was still held.
    m_pairLost = false;
    m_modified = 0;
}

void esCoreBase::Reset()
{
    ResetGesture();
}

void esCoreBase::OnBeginTouch()
{
    ResetGesture();
}

void esCoreBase::OnEndTouch()
{
    ClearTouchPoints();
}

void esCoreBase::OnContactPointChange()
{
    m_matrix.Reset();
    m_transfrom.Reset();
    // The new pair of fingers starts its gesture from where they are now.
    for (auto& entry : m_contacts)
    {
        esTouchInfo* contact = entry.second->item;
        if (contact->history.IsEmpty()) continue;
        // A copy, because the history it comes from is cleared before the sample is pushed back.
        const TOUCHPOINT newest = contact->history.Last();
        contact->reference = newest;
        contact->history.Clear();
        contact->history.Push(newest);
    }
}

void esCoreBase::OnPreTransfrom(esObjTransfrom&) {}

int esCoreBase::CheckFeaturePoints()
{
    std::vector<esTouchInfo*> contacts;
    contacts.reserve(m_contacts.size());
    for (auto& entry : m_contacts)
    {
        CoreTrimHistory(*entry.second->item);
        contacts.push_back(entry.second->item);
    }
    int n = (int)contacts.size();
    esTouchInfo* first = n > 0 ? contacts[0] : nullptr;
    esTouchInfo* second = n > 1 ? contacts[1] : nullptr;
    if (n > 2)
    {
        // With more than two contacts, the pair lying farthest apart steers the gesture, so the
        // choice can change while fingers move.
        long long farthest = -1;
        for (int i = 0; i < n; i++)
            for (int j = i + 1; j < n; j++)
            {
                const long long d = CoreDistanceSquared(CoreTruncated(CoreSampleOf(*contacts[i], enmPosNewest)),
                                                    CoreTruncated(CoreSampleOf(*contacts[j], enmPosNewest)));
                // Of equal distances the last pair found wins.
                if (d < farthest) continue;
                farthest = d;
                first = contacts[i];
                second = contacts[j];
            }
        n = 2;
    }
    // The pointers alone miss a loss. When the second of two fingers lifts, UpEvent has already
    // set m_pSecond to null and the remaining first is unchanged; only m_pairLost makes that
    // finger start again from its present position instead of continuing from its old reference.
    if (first != m_pFirst || second != m_pSecond || m_pairLost)
    {
        m_pFirst = first;
        m_pSecond = second;
        m_pairLost = false;
        OnContactPointChange();
    }
    return n;
}

CIRCLEEX esCoreBase::GetCircle(enmPosType type) const
{
    CIRCLEEX c;
    if (!m_pFirst) return c;
    const TOUCHPOINT& s1 = CoreSampleOf(*m_pFirst, type);
    const zPoint p1 = CoreTruncated(s1);
    c.point = p1;
    if (!m_pSecond)
    {
        c.center = p1;
        c.time = s1.time;
        return c;
    }
    const TOUCHPOINT& s2 = CoreSampleOf(*m_pSecond, type);
    const zPoint p2 = CoreTruncated(s2);
    c.center = zPoint((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    // The distance is cut to a whole number before halving: points (0, 0) and (30, 40) give 50 and
    // radius 25, a distance of 5 gives 2.
    c.radius = (int)std::sqrt((double)CoreDistanceSquared(p1, p2)) / 2;
    // Takes the later of the two oldest times and the earlier of the two newest, so the span
    // covers only the time both fingers were sampled. Samples over 1000 to 1040 and 1010 to 1030
    // give 1010 and 1030.
    if (type == enmPosOldest)
        c.time = s1.time > s2.time ? s1.time : s2.time;
    else
        c.time = s1.time < s2.time ? s1.time : s2.time;
    return c;
}

int esCoreBase::CalcObjectTransfrom()
{
    // Cleared before the early return, so a gesture without contacts is not computed again until
    // another event arrives.
    m_modified = 0;
    CheckFeaturePoints();
    if (!m_pFirst) return 0;
    const CIRCLEEX from = GetCircle(enmPosReference);
    CIRCLEEX current = GetCircle(enmPosNewest);
    m_transfrom.CalcFromCircles(from, current);
    OnPreTransfrom(m_transfrom);
    const int changed = m_transfrom.ApplyToMatrix(m_matrix, 1.0f, 0);
    CalcMomentTransfrom(current);
    return changed;
}

// Measures momentum over the recent samples only, not from the reference. Equal times, as with a
// single sample, would give no span to measure, so they reset the momentum instead.
void esCoreBase::CalcMomentTransfrom(CIRCLEEX& current)
{
    const CIRCLEEX oldest = GetCircle(enmPosOldest);
    if (current.time != oldest.time && current.time - oldest.time < 100)
    {
        m_moment.CalcMoment(oldest, current);
        // Momentum carries no zoom: the scale is set back to 1 before the subclass hook sees it.
        m_moment.m_fScaleX = m_moment.m_fScaleY = 1;
        OnPreTransfrom(m_moment);
        if (!m_moment.IsIdentity()) m_moment.m_nState = esObjTransfrom::kTracking;
    }
    else if (oldest.time != 0)
        m_moment.Reset();
}

void esCoreBase::OnDraw(esRender*) {}

int esCoreBase::OnInitialize()
{
    return 1;
}

void esCoreBase::Cancel(unsigned long) {}

void esCoreBase::OnFinished() {}

void esCoreBase::ClearTouchPoints()
{
    m_contacts.clear();
    m_list.RemoveAllItems();
    // Records the loss before the pointers are nulled; afterwards the next check would compare
    // null with null and leave the old matrix standing.
    if (m_pFirst || m_pSecond) m_pairLost = true;
    m_pFirst = m_pSecond = nullptr;
}

void esCoreBase::RemoveTochPoint(unsigned long id)
{
    m_contacts.erase((DWORD)id);
}

// A stroke needs more than 500 units on one axis in less than 100 ms: 501 units in 99 ms count,
// 500 units do not. It measures the extent between the extremes, so direction and sample order do
// not matter.
int esCoreBase::IsSwipeStroke(const esTouchInfo& contact)
{
    const int count = contact.history.GetCount();
    if (count < 1) return 0;
    const TOUCHPOINT& first = contact.history.GetAt(0);
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    DWORD minT = first.time, maxT = first.time;
    for (int i = 1; i < count; i++)
    {
        const TOUCHPOINT& s = contact.history.GetAt(i);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        minT = std::min(minT, s.time);
        maxT = std::max(maxT, s.time);
    }
    return (maxT - minT < 100 && (maxX - minX > 500 || maxY - minY > 500)) ? 1 : 0;
}

esCoreObject::esCoreObject(long x, long y, long width, long height) : m_x(x), m_y(y), m_width(width), m_height(height) {}

// Both edges belong to the region: with m_x 10 and m_width 20, x from 10 through 30 is inside.
int esCoreObject::InRegion(int x, int y)
{
    return (x >= m_x && x <= m_x + m_width && y >= m_y && y <= m_y + m_height) ? 1 : 0;
}
