// Touch-manipulated scene objects: the gesture filtered by the object's touch options, the
// one-finger turn and its coasting, and the page's locked list of them.
#include "document/scene/elfcorelist.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "document/core/epgeometry.h"
#include "document/core/esobject.h"
#include "document/core/esmatrix.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

const WCHAR elfCoreObject::classid_elfCoreObject[] = u"elfCoreObject";
ZOBJECT_IDENTITY(elfCoreObject, esCoreBase)

namespace
{
constexpr float kCoreEps = 0.00001f;
// A one-finger turn needs the finger this far from the object's centre.
constexpr double kTurnReach = 800;
// A turn coasts for a second after its finger left.
constexpr DWORD kCoastMs = 1000;
} // namespace

// Bit 0 is left out of the working options, but m_wCreated keeps the word as given: CopyInto
// builds the source's new core object from it, so that one starts with the same options.
elfCoreObject::elfCoreObject(elfSubject* container, elfSubject* target, WORD options)
    : m_pContainer(container), m_pTarget(target), m_wCreated(options), m_wOptions((WORD)(options & ~1))
{
    m_coreType = kCoreType;
}

int elfCoreObject::InCanvas() const
{
    return m_pContainer && m_pContainer->IsCanvas() ? 1 : 0;
}

// Takes the target's page matrix and centre for the coming touch. It answers 1 even when the
// matrix cannot be inverted; kPrepared then stays off and the touch events are dropped. An object
// without a target or agent answers 0.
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

// Clears every flag, kPrepared included, so the object takes no touch until Prepare has run again.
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
    // The base's reset is called by name: the override here would also wipe m_total and kPrepared,
    // which Prepare has set for this touch.
    esCoreBase::Reset();
    m_dwFlags &= kPrepared;
    m_dwReleaseTime = 0;
    m_fTotalTurn = 0;
    m_fTurnSpeed = 0;
    if (m_pTarget) m_pTarget->GetMatrixA(m_start);
}

// Replaces what the options do not allow with neutral values: 0 for a shift or a turn, 1 for a
// scale.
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
    // The answer covers changes still waiting from earlier, not just this sample, because kChanged
    // stays set until Step takes it.
    return (m_dwFlags & kChanged) ? 1 : 0;
}

// Adds the one-finger turn to the base's motion. With two fingers down the turn comes from the
// circles instead.
void elfCoreObject::CalcMomentTransfrom(CIRCLEEX& current)
{
    esCoreBase::CalcMomentTransfrom(current);
    if (m_pSecond || !MayTurn() || !m_pTarget) return;
    const CIRCLEEX previous = GetCircle(enmPosOldest);
    // Two samples of the same time give no step, as the step is weighted by the time between them.
    if (current.time <= previous.time) return;
    const double dx = (double)previous.center.x - m_centre.x, dy = (double)previous.center.y - m_centre.y;
    // Near the centre a finger drags; farther out it turns the object about its centre.
    if (std::sqrt(dx * dx + dy * dy) <= kTurnReach) return;
    const double angle = epFoldDegrees(GetAngle(m_centre, previous.center, current.center) * 180.0 / EP_PI);
    const double weight = m_pTarget->GetCloseness(previous.center, (int)kTurnReach);
    // A turn of 10 degrees at closeness 1 over 20 ms gives 10 * 1 * 20 / 500 = 0.4 degrees.
    const double step = angle * weight * (double)(current.time - previous.time) / 500.0;
    if (std::fabs(step) < kCoreEps) return;
    // The steps add up for AdvanceMotion, which uses the sum as the rotation, while the moment
    // keeps only the latest step as the spin at release.
    m_fTotalTurn += (float)step;
    m_dwFlags |= kChanged;
    if (m_moment.m_nState == esObjTransfrom::kTracking) m_moment.m_fRotation = (float)step;
}

void elfCoreObject::OnLastFingerUp()
{
    if (InCanvas() && m_moment.m_nState == esObjTransfrom::kTracking)
    {
        const DWORD now = GetTickCount();
        // If the turn was still coasting from an earlier lift, what is left of it becomes the
        // spin: a speed of 4, 250 ms after that lift, leaves 750 * 4 / 1000 = 3. Otherwise there
        // is no spin.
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
    else
        // One more step puts the object down: kept on the page or in its container, or taken
        // away when it is removable and out of view.
        m_dwFlags |= kChanged;
}

void elfCoreObject::OnContactPointChange()
{
    if (IsPrepared())
    {
        // Each change in the number of fingers takes the present matrix as the new start, so the
        // turn counted so far must go to 0 or it would be applied twice.
        m_fTotalTurn = 0;
        if (m_pTarget) m_pTarget->GetMatrixA(m_start);
    }
    esCoreBase::OnContactPointChange();
    if (!IsPrepared()) return;
    // No finger is left, so the release is handled and the coasting code below, meant for one
    // remaining finger, is not reached.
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
        m_fTurnSpeed = epFoldDegrees(m_moment.m_fRotation);
        m_dwFlags |= kChanged;
    }
}

// Shifts m so that the object stays in view and answers the shift, {0, 0} when none was needed. In
// a canvas the lamp decides, and without a lamp nothing moves. Elsewhere the container's rectangle
// is the limit: an object starting 30 left of it moves 30 to the right.
POINT elfCoreObject::KeepInside(elfLamp* lamp, Gdiplus::Matrix& m) const
{
    if (InCanvas())
        return lamp ? lamp->KeepInPage(m, m_total, m_pTarget->GetObjRect(&m, 1)) : POINT{0, 0};
    const zRect& c = m_pContainer->GetRectB();
    const zRect r = m_pTarget->GetObjRect(&m, 0);
    const zPoint p = r.CenterPoint();
    zPoint to = p;
    // Narrower than the container: pushed back inside; wider: centred on it.
    if (r.Width() < c.Width())
    {
        if (r.left < c.left) to.x += c.left - r.left;
        else if (r.right > c.right) to.x += c.right - r.right;
    }
    else
        to.x = c.CenterPoint().x;
    if (r.Height() < c.Height())
    {
        if (r.top < c.top) to.y += c.top - r.top;
        else if (r.bottom > c.bottom) to.y += c.bottom - r.bottom;
    }
    else
        to.y = c.CenterPoint().y;
    const POINT d{to.x - p.x, to.y - p.y};
    if (d.x || d.y) m.Translate((float)d.x, (float)d.y, Gdiplus::MatrixOrderAppend);
    return d;
}

// Outside a canvas, or without a lamp, the object counts as visible, so a removable one is not
// taken away there.
int elfCoreObject::IsVisibleUnder(elfLamp* lamp, const Gdiplus::Matrix& m) const
{
    if (!InCanvas() || !lamp) return 1;
    float e[6], t[6];
    m.GetElements(e);
    m_total.GetElements(t);
    // Where the object stands under m, on the page: its own rectangle is where it began.
    return lamp->IsObjectVisible(D2DMatrix(e), D2DMatrix(t), m_pTarget->GetObjRect(&m, 1));
}

void elfCoreObject::AdvanceMotion(DWORD now)
{
    if (m_moment.IsRunning())
    {
        const float progress = m_moment.GetProgress();
        // Asked again after GetProgress, since the motion may have ended in that call: its last
        // progress is still applied, but no further step is requested.
        if (m_moment.IsRunning()) m_dwFlags |= kChanged;
        m_moment.ApplyToMatrix(m_matrix, progress, 0);
        return;
    }
    // A release time of 0 means no coasting. The unsigned difference stays right when the tick
    // count wraps.
    if (m_dwReleaseTime && now - m_dwReleaseTime < kCoastMs)
    {
        // Each step adds less as the second runs out: at a speed of 4, a step 750 ms after the
        // lift adds 4 * 250 / 1000 = 1 degree.
        m_fTotalTurn += m_fTurnSpeed * (float)(kCoastMs - (now - m_dwReleaseTime)) / (float)kCoastMs;
        m_dwFlags |= kChanged;
    }
    // With two fingers the rotation taken from the circles stands; otherwise the summed turn
    // replaces it.
    if (!m_pSecond) m_transfrom.m_fRotation = m_fTotalTurn;
    m_transfrom.ApplyToMatrix(m_matrix, 1.0f, 0);
}

// Called by Step once nothing moves and no finger is down. Answers 0x04 when the object is to be
// taken away and 0x01 when a slide back to the page has been set up; an object that is simply at
// rest is reset.
int elfCoreObject::SettleAt(elfLamp* lamp, Gdiplus::Matrix& m, int visible)
{
    const int gone = (m_wOptions & kRemovable) && !visible;
    int bits = 0;
    if (!gone)
    {
        // Kept before KeepInside changes m: the way back is animated from where the object stands
        // now, not from the corrected place.
        m_start = m;
        const POINT d = KeepInside(lamp, m);
        if (d.x || d.y)
        {
            // The finger's transform is already part of m_start and would otherwise count a second
            // time.
            m_transfrom.Reset();
            m_fTotalTurn = 0;
            m_moment.m_fOriginX = (float)m_centre.x;
            m_moment.m_fOriginY = (float)m_centre.y;
            // The whole way back, within 1000 ms, with half its spin reversed: a fifth of the
            // way (or a slide dropped as short) would leave it off the page.
            m_moment.m_fDx = (float)d.x;
            m_moment.m_fDy = (float)d.y;
            m_moment.m_fRotation = MayTurn() ? -m_moment.m_fRotation / 2 : 0;
            m_moment.m_nState = esObjTransfrom::kPrepared;
            m_moment.Start(1000, 0, 0);
            if (m_moment.IsRunning()) m_dwFlags |= kChanged;
            bits |= 0x01;
        }
    }
    // A slide that has just started needs its state, so the object is neither removed nor reset
    // until a later step finds it at rest.
    if (m_dwFlags & kChanged) return bits;
    if (gone) return 0x04;
    Reset();
    return bits;
}

// Moves the target by one frame. The answer combines 0x01 for a place to be shown, 0x02 for more
// motion to come and 0x08 when the target reported a change from OnTouch; 0x04 comes alone and
// tells StepAll to remove the object.
int elfCoreObject::Step(elfLamp* lamp, elfPPage* page)
{
    if (!m_pContainer || !m_pTarget || !(m_dwFlags & kChanged)) return 0;
    // Cleared before the work, so that whatever sets it again below asks for one more step.
    m_dwFlags &= ~kChanged;
    // A copyable source never moves; its copy moves after the drop.
    if (m_pTarget->IsCopyable()) return 0;
    AdvanceMotion(GetTickCount());
    esMatrix m;
    m.to_inside(&m_total, &m_matrix);
    // Prepending makes a point pass through the start matrix first and the motion after it.
    m.Multiply(&m_start, Gdiplus::MatrixOrderPrepend);
    const int fingers = GetTochPointCount() > 0;
    // In a canvas a finger may drag the object past the edge, and the limit applies only to the
    // animation after release. In any other container it holds on every step. Removable objects
    // are free to leave.
    if (!(m_wOptions & kRemovable) &&
        ((m_moment.IsRunning() && m_moment.m_nState == esObjTransfrom::kAnimating && !fingers) || !InCanvas()))
        KeepInside(lamp, m);
    int bits = m_pTarget->OnTouch(m) ? 0x08 : 0;
    int visible = 1;
    if (fingers)
        bits |= 0x01;
    else
    {
        visible = IsVisibleUnder(lamp, m);
        // The step on which the object goes out of view still reports its place, so the last
        // picture of it is replaced; further steps out of view do not.
        if (visible || !(m_dwFlags & kOutOfView)) bits |= 0x01;
        if (visible)
            m_dwFlags &= ~kOutOfView;
        else
            m_dwFlags |= kOutOfView;
    }
    // At rest only without a finger: settling resets the core, which would drop the touch.
    if (!(m_dwFlags & kChanged) && !fingers)
    {
        const int settled = SettleAt(lamp, m, visible);
        if (settled & 0x04) return 0x04;
        bits |= settled;
    }
    // Done before 0x02 is added: motion that is merely pending does not mark the page for
    // redrawing.
    if (bits && page) page->SetUpFlagsBy(m_pTarget);
    if (m_dwFlags & kChanged) bits |= 0x02;
    return bits;
}

// Decides what a release means and marks it, so that the decision is made once per touch. A
// copyable source that was not dragged far gets neither flag: a shift of 900 makes a copy, one of
// exactly 800 does not.
int elfCoreObject::CheckDrop(elfPPage*, elfCoreList*)
{
    if (!m_pContainer || !m_pTarget) return 0;
    if (IsPrepared() && !(m_dwFlags & (kDropPending | kReleaseHandled)))
    {
        if ((m_wOptions & kLeaveContainer) && !InCanvas())
            m_dwFlags |= kDropPending;
        else if (!m_pTarget->IsCopyable())
            m_dwFlags |= ((m_wOptions & kRaise) && !IsLastChild()) ? kDropPending : kReleaseHandled;
        // A copy is made only when the source was dragged well away.
        else if (std::fabs(m_transfrom.m_fDx) > kTurnReach || std::fabs(m_transfrom.m_fDy) > kTurnReach)
            m_dwFlags |= kDropPending;
    }
    return (m_dwFlags & kDropPending) ? 1 : 0;
}

int elfCoreObject::IsLastChild() const
{
    const int children = m_pContainer->GetChildCount();
    return children > 0 && m_pContainer->GetChild(children - 1) == m_pTarget ? 1 : 0;
}

// Finds the place among the container's child entries. Raised objects, and those whose sibling is
// null or not found, go to the end. With A, B, C, D where B and C show the target's model, a place
// after B is 3, between C and D.
int elfCoreObject::InsertionPos(const elfPage* page, const elfSubject* container, const elfSubject* after) const
{
    const int count = container->GetChildIndexCount();
    if (m_wOptions & kRaise) return count;
    int pos = 0;
    while (pos < count && (!after || container->GetChildIndex(pos) != after->GetIndex())) pos++;
    if (pos >= count) return count;
    const esObject* model = m_pTarget->GetOwner();
    // Past the run of siblings that show the same model object: copies pile up in order.
    for (pos++; pos < count && model && page; pos++)
    {
        const elfItem* item = page->GetItem(container->GetChildIndex(pos));
        if (!elfIsKindOf(item, elfSubject::ID()) || static_cast<const elfSubject*>(item)->GetOwner() != model) break;
    }
    return pos;
}

// Puts a clone into the container and lets this core object carry it on, so the drag continues
// with the copy. It answers 0 with the source unchanged if cloning or attaching fails.
int elfCoreObject::CopyInto(elfSubject* container, const elfSubject* after, elfPPage* page, elfCoreList* list,
                            int node)
{
    if (!page || !list) return 0;
    elfSubject* clone = m_pTarget->Clone(page);
    if (!clone) return 0;
    if (!container->Attach(clone, InsertionPos(page, container, after)))
    {
        // The clone has no parent to own it, so it is released here.
        clone->Release(page);
        return 0;
    }
    // The source stays draggable through a core object of its own, listed before this one.
    list->InsertAt(node, new elfCoreObject(m_pContainer, m_pTarget, m_wCreated));
    m_pTarget = clone;
    m_pContainer = container;
    return 1;
}

// A drop that stays in the container: a copyable target leaves a copy, a raised one becomes the
// last child, and anything else answers 0.
int elfCoreObject::DropInPlace(elfPPage* page, elfCoreList* list, int node)
{
    if (m_pTarget->IsCopyable()) return CopyInto(m_pContainer, m_pTarget, page, list, node);
    if (!(m_wOptions & kRaise) || IsLastChild()) return 0;
    // Detached first, so that the count read on the next line no longer includes the target and
    // names the end.
    m_pTarget->Detach();
    return m_pContainer->Attach(m_pTarget, m_pContainer->GetChildIndexCount());
}

// Shifts the target so that its centre lies on the drop point in whole units: from (300, 400) to
// (500.4, 380) the shift is (200, -20). It is left where it stands if the shift cannot be brought
// inside its matrix.
void elfCoreObject::MoveCentreTo(float x, float y)
{
    Gdiplus::Matrix total;
    m_pTarget->GetTotalMatrix(total, 16, nullptr);
    const POINT c = m_pTarget->GetCenterPoint();
    Gdiplus::Matrix shift;
    shift.Translate((float)std::lround(x) - (float)c.x, (float)std::lround(y) - (float)c.y);
    esMatrix inside;
    if (!inside.to_inside(&total, &shift)) return;
    m_pTarget->GetMatrixA(m_start);
    m_start.Multiply(&inside, Gdiplus::MatrixOrderAppend);
    m_pTarget->OnTouch(m_start);
}

int elfCoreObject::DropIntoCanvas(float x, float y, elfPPage* page, elfCoreList* list, int node)
{
    // The nearest enclosing subject of a canvas, and its child on the way down.
    elfSubject* canvas = nullptr;
    const elfSubject* below = m_pTarget;
    for (elfBaseSubject* s = m_pContainer; s && elfIsKindOf(s, elfSubject::ID()); s = s->GetParent())
    {
        auto* subject = static_cast<elfSubject*>(s);
        // The canvas is recognised by the class of its model object. If the walk ends without one,
        // the drop answers 0 before anything has moved.
        if (subject->GetOwner() && subject->GetOwner()->isKindOf(u"esCanvas"))
        {
            canvas = subject;
            break;
        }
        below = subject;
    }
    if (!canvas) return 0;
    if (m_pTarget->IsCopyable())
    {
        if (!CopyInto(canvas, below, page, list, node)) return 0;
    }
    else
    {
        elfSubject* old = m_pContainer;
        // Worked out while the target is still attached, hence the correction below: with the
        // target at entry 2, a place of 5 becomes 4 once it is detached.
        int pos = InsertionPos(page, canvas, below);
        // The target's own entry goes with it, so a later place moves one up.
        if (m_pTarget->GetParent() == canvas)
        {
            for (int i = 0; i < pos; i++)
                if (canvas->GetChildIndex(i) == m_pTarget->GetIndex())
                {
                    pos--;
                    break;
                }
        }
        m_pTarget->Detach();
        if (!canvas->Attach(m_pTarget, pos)) return 0;
        m_pContainer = canvas;
        if (old != canvas && old->GetChildCount() == 0)
        {
            // An emptied container goes with its own core object.
            if (elfCoreObject* own = list ? list->Find(old) : nullptr) list->Remove(own);
            if (page) page->SetUpFlagsBy(old);
            old->Detach();
            old->Release(page);
        }
    }
    // Needed because the new parent has a matrix of its own, under which the old local matrix
    // would show the target somewhere else.
    MoveCentreTo(x, y);
    return 1;
}

// Moves this object after the last one of its group in the list: those in the same container when
// raising, otherwise those showing the same model. From place 1 with the last peer at 4, it goes
// to 4.
void elfCoreObject::MoveBehindPeers(elfCoreList* list)
{
    if (!list) return;
    // Looked up afresh, because a copy made during the drop has put the source's object in front
    // of this one.
    const int at = list->IndexOf(this);
    if (at < 0) return;
    int last = at;
    for (int i = at + 1; i < list->GetCount(); i++)
    {
        const elfCoreObject* o = list->GetAt(i);
        const int peer = (m_wOptions & kRaise) ? o->m_pContainer == m_pContainer
                                                : o->m_pTarget && o->m_pTarget->GetOwner() == m_pTarget->GetOwner();
        if (peer) last = i;
    }
    if (last > at) list->MoveTo(at, last);
}

int elfCoreObject::Drop(float x, float y, int node, elfPPage* page, elfCoreList* list)
{
    if (!m_pContainer || !m_pTarget || !(m_dwFlags & kDropPending)) return 0;
    const int moved = (m_wOptions & kLeaveContainer) && !InCanvas() ? DropIntoCanvas(x, y, page, list, node)
                                                                     : DropInPlace(page, list, node);
    if (moved)
    {
        MoveBehindPeers(list);
        if (page) page->SetUpFlagsBy(m_pTarget);
    }
    // The target or its container may have changed, so the matrix and centre taken at the start of
    // the touch are out of date.
    Prepare(page);
    // Set even when nothing moved, so that CheckDrop does not start the same drop again.
    m_dwFlags = (m_dwFlags & ~kDropPending) | kReleaseHandled;
    return moved;
}

// ---------------------------------------------------------------- the list

void elfCoreList::Add(elfCoreObject* object)
{
    // The list owns the object from here on and deletes it on removal.
    zSectionLocker lock(&m_lock);
    m_objects.emplace_back(object);
}

void elfCoreList::RemoveAll()
{
    zSectionLocker lock(&m_lock);
    m_objects.clear();
}

// Deletes the object when it is found, so the caller's pointer is dead after an answer of 1.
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

// The lock ends with the call; the pointer is borrowed and lasts only while the list holds the
// object.
elfCoreObject* elfCoreList::GetAt(int i) const
{
    zSectionLocker lock(&m_lock);
    return i >= 0 && i < (int)m_objects.size() ? m_objects[(size_t)i].get() : nullptr;
}

// For callers that already hold the lock. The first match wins.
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
    // A touch from another page is refused, as the objects are prepared and stepped against the
    // list's own page.
    if (!subject || page != m_pPage) return nullptr;
    zSectionLocker lock(&m_lock);
    elfCoreObject* object = FindLocked(subject);
    return object && object->Prepare(page) ? object : nullptr;
}

int elfCoreList::IndexOf(const elfCoreObject* object) const
{
    zSectionLocker lock(&m_lock);
    for (size_t i = 0; i < m_objects.size(); i++)
        if (m_objects[i].get() == object) return (int)i;
    return -1;
}

void elfCoreList::InsertAt(int i, elfCoreObject* object)
{
    zSectionLocker lock(&m_lock);
    // A negative place becomes the front and one past the end becomes the end.
    const size_t at = i < 0 ? 0 : std::min((size_t)i, m_objects.size());
    m_objects.emplace(m_objects.begin() + (std::ptrdiff_t)at, object);
}

void elfCoreList::MoveTo(int from, int to)
{
    zSectionLocker lock(&m_lock);
    const int n = (int)m_objects.size();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
    std::unique_ptr<elfCoreObject> o = std::move(m_objects[(size_t)from]);
    m_objects.erase(m_objects.begin() + from);
    // The place counts in the list after the removal: moving 1 to 3 in A, B, C, D gives A, C, D,
    // B.
    m_objects.insert(m_objects.begin() + to, std::move(o));
}

// Answers 2 for a completed drop plus 1 for motion still to be stepped. IndexOf takes the lock
// again on the same thread, so the lock has to be recursive.
int elfCoreList::Release(elfCoreObject* object, POINT point)
{
    zSectionLocker lock(&m_lock);
    const int node = IndexOf(object);
    // The object is looked up by address before it is used, so one that has already left the list
    // answers 0.
    if (!m_pPage || node < 0) return 0;
    int result = 0;
    // The drop goes first, since it may change the target and prepare the matrices anew before the
    // transform is worked out.
    if (object->CheckDrop(m_pPage, this) && object->Drop((float)point.x, (float)point.y, node, m_pPage, this))
        result = 2;
    if (object->CalcObjectTransfrom()) result |= 1;
    return result;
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

int elfCoreList::StepAll(elfLamp* lamp)
{
    if (!m_pPage) return 0;
    zSectionLocker lock(&m_lock);
    int moving = 0;
    // The index advances only when the object stays; after a removal the next object has moved
    // into the same place.
    for (size_t i = 0; i < m_objects.size();)
    {
        const int bits = m_objects[i]->Step(lamp, m_pPage);
        if (bits & 0x02) moving = 1;
        if (!(bits & 0x04))
        {
            i++;
            continue;
        }
        // Taken out of the list but kept alive to the end of this block, as its target is still
        // needed for the redraw, the detaching and the release.
        std::unique_ptr<elfCoreObject> gone = std::move(m_objects[i]);
        m_objects.erase(m_objects.begin() + (std::ptrdiff_t)i);
        if (elfSubject* target = gone->GetTarget())
        {
            m_pPage->SetUpFlagsBy(target);
            target->Detach();
            target->Release(m_pPage);
        }
    }
    return moving;
}
