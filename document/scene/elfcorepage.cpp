// The page core (the played page dragged, flicked and snapped back) and the item core (what a
// touch went down on).
#include "document/scene/elfcorepage.h"

#include <cmath>

#include "document/core/epgeometry.h"
#include "document/player/esinputtracker.h"
#include "document/player/esstage.h"
#include "document/scene/elfcorelist.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

// The page core moves the played page through its hand matrix, and the item core stores one hit
// record to compare a later one with. While fingers are down, Animate multiplies the gesture
// matrix onto m_start and hands the product to the lamp. When the last finger leaves, Release
// takes a new m_start and loads m_moment with a coast, a page shift or a way back, which Animate
// then plays frame by frame. m_nMoved gates Animate, and m_wMode tells it what is running. Reset
// must come before a new gesture, since it fetches the current page and its matrix.
const WCHAR elfCorePage::classid_elfCorePage[] = u"elfCorePage";
ZOBJECT_IDENTITY(elfCorePage, esCoreBase)
const WCHAR elfCoreItem::classid_elfCoreItem[] = u"elfCoreItem";
ZOBJECT_IDENTITY(elfCoreItem, esCoreBase)

namespace
{
constexpr double kPagePi = 3.14159265358979323846;
// A page zoomed this far only coasts; it never snaps back.
constexpr float kZoomedScale = 1.5f;
} // namespace

// ---------------------------------------------------------------- the page core

elfCorePage::elfCorePage(esStage* stage) : m_pStage(stage)
{
    m_coreType = kCoreType;
}

elfLamp* elfCorePage::GetLamp() const
{
    return m_pStage ? m_pStage->GetCurLamp() : nullptr;
}

int elfCorePage::CanTurn(int next) const
{
    return m_pStage ? m_pStage->CheckPage(next) : 0;
}

elfCoreList* elfCorePage::GetCoreList()
{
    elfLamp* lamp = GetLamp();
    m_pPage = lamp ? lamp->GetPage() : nullptr;
    return m_pPage ? m_pPage->GetCoreObjectList() : nullptr;
}

int elfCorePage::CheckMovement()
{
    // Movement counts once a gesture has left kIdle. The flag then stays set until Animate or
    // Reset clears it.
    if (esCoreBase::CheckMovement() && m_wMode != kIdle) m_nMoved = 1;
    return m_nMoved;
}

void elfCorePage::Reset()
{
    esCoreBase::Reset();
    m_nMoved = 0;
    m_wMode = kIdle;
    // The page shown now: one kept from an earlier touch may have been deleted since.
    elfLamp* lamp = GetLamp();
    m_pPage = lamp ? lamp->GetPage() : nullptr;
    if (m_pPage)
        m_start = m_pPage->GetHandMatrix();
    else
        m_start.Reset();
    // m_start changes with each change of fingers and on release, while m_begin keeps this value
    // for CancelTouch.
    m_begin = m_start;
}

void elfCorePage::CancelTouch(int home)
{
    if (!home && GetTochPointCount() == 0) return;
    elfLamp* lamp = GetLamp();
    elfPPage* page = lamp ? lamp->GetPage() : nullptr;
    // m_begin belongs to the page recorded in m_pPage, so it is not put on a different page that
    // has become current.
    if (page && page == m_pPage && lamp->SetHandMatrix(page, m_begin, 4)) page->SetUpFlags(0xFF);
    Reset();
}

void elfCorePage::OnBeginTouch()
{
    Reset();
}

void elfCorePage::OnEndTouch()
{
    // Animate returns at once while m_nMoved is 0, so the flag is raised here to give the ended
    // gesture its next frame.
    if (m_wMode >= kDragging) m_nMoved = 1;
    esCoreBase::OnEndTouch();
}

void elfCorePage::OnPreTransfrom(esObjTransfrom& t)
{
    // The drag moves the page only up and down, but a flick's sideways speed is kept: it is what
    // turns the page on release.
    if (esPageCore::FilterPageTransfrom(t, m_pFirst != nullptr, m_pSecond != nullptr, &t == &m_moment) &&
        m_wMode == kIdle)
        m_wMode = kDragging;
}

void elfCorePage::OnContactPointChange()
{
    // The movement so far survives a change of fingers.
    if (m_wMode == kDragging && !m_matrix.IsIdentity()) m_start.Multiply(&m_matrix, 1);
    // The movement is folded into m_start before this call, and the finger pointers are tested
    // after it, when they describe the new contacts.
    esCoreBase::OnContactPointChange();
    if (!m_pFirst)
    {
        if (Release()) m_nMoved = 1;
    }
    else if (m_pSecond && m_wMode == kIdle)
        m_wMode = kDragging;
}

// Projects where the page centre would come to rest and turns the page when that lies beyond the
// camera's side. With a camera from 0 to 1000, a centre at 500 and a flick of -600, x is -100; if
// a next page exists and the box ends at 900, the shift is -900, which brings its right edge to
// the camera's left. A return of 0 hands over to the way back in Release.
int elfCorePage::ReleaseAtRest(elfLamp* lamp, const zRect& camera, const zRect& box, D2DPointF centre, float cx)
{
    float x = centre.x;
    int inertia = 0;
    if (m_moment.m_nState == esObjTransfrom::kTracking)
    {
        m_moment.Start(800, 1, 1);
        if (m_moment.IsRunning())
        {
            inertia = 1;
            x += m_moment.m_fDx;
        }
    }
    if (x < (float)camera.left && CanTurn(1))
    {
        m_moment.StartShiftBack(camera.left - box.right);
        m_wMode = kTurnLeft;
        return 1;
    }
    if (x > (float)camera.right && CanTurn(0))
    {
        m_moment.StartShift(camera.right - box.left);
        m_wMode = kTurnRight;
        return 1;
    }
    if (x < (float)camera.left || x > (float)camera.right || !inertia) return 0;
    // A coast that turns no page stays vertical: a tall page centres across, a wide one stays.
    if (lamp->IsHighPage())
        m_moment.m_fDx = cx - centre.x;
    else
        m_moment.m_fDx = m_moment.m_fDy = 0;
    m_moment.m_fRotation = 0;
    m_moment.m_fScaleX = m_moment.m_fScaleY = 1;
    m_wMode = kDragging;
    return 1;
}

int elfCorePage::Release()
{
    if (m_pFirst || m_wMode == kIdle) return 0;
    elfLamp* lamp = GetLamp();
    elfPPage* page = lamp ? lamp->GetPage() : nullptr;
    if (!page) return 0;
    m_pPage = page;
    const zRect camera = lamp->GetCameraRect();
    const zRect p(page->GetPageRect());
    // A page taller than the camera may be scrolled up until its foot meets the camera's.
    float top = (float)p.top;
    if (camera.Height() < p.Height()) top -= (float)(p.Height() - camera.Height());
    const float cx = (p.left + p.right) / 2.0f;
    const float half = p.Height() / 2.0f;
    // Limits for the page centre. A page from 0 to 1000 under a camera 800 high gives top -200 and
    // limits 300 and 500; a page that fits gives two equal limits, so one resting height.
    const float upper = top + half, lower = p.bottom - half;

    // The matrix now in force becomes the base, so what follows starts from where the page is
    // shown.
    m_start = page->GetHandMatrix();
    POINT corners[4] = {{p.left, p.top}, {p.right, p.top}, {p.right, p.bottom}, {p.left, p.bottom}};
    m_start.TransformPoints(corners, 4);
    const zRect box(corners, 4);
    const D2DPointF m((box.left + box.right) / 2.0f, (box.top + box.bottom) / 2.0f);
    const D2DPointF q((corners[0].x + corners[1].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f);
    m_moment.m_fOriginX = m.x;
    m_moment.m_fOriginY = m.y;
    // The distance from the centre to the middle of the top edge gives the scale whatever the
    // rotation: 750 against a half height of 500 is 1.5, which counts as zoomed.
    const float reach = std::hypot(q.x - m.x, q.y - m.y);
    const float scale = half > 0 ? reach / half : 1.0f;
    if (scale >= kZoomedScale)
    {
        // Without a tracked flick a zoomed page stays where it was left.
        if (m_moment.m_nState != esObjTransfrom::kTracking) return 0;
        m_moment.m_fRotation = 0;
        m_moment.m_fScaleX = m_moment.m_fScaleY = 1;
        m_moment.Start(800, 1, 1);
    }
    else if (m_start.IsOrigin() && m_moment.m_nState <= esObjTransfrom::kTracking &&
             ReleaseAtRest(lamp, camera, box, m, cx))
        return 1;
    else
    {
        // Back into the view: scale 1, centred across, the page's ends inside its limits.
        m_moment.m_nState = esObjTransfrom::kPrepared;
        m_moment.m_fScaleX = m_moment.m_fScaleY = reach > 0 ? half / reach : 1.0f;
        m_moment.m_fDx = cx - m.x;
        // With limits 300 and 500, a centre at 250 moves by 50, one at 550 by -50, and one at 400
        // stays.
        m_moment.m_fDy = m.y < upper ? upper - m.y : m.y > lower ? lower - m.y : 0.0f;
        m_moment.m_fRotation = -epFoldDegrees(GetAngle_y(m.x, m.y, q.x, q.y) * 180.0 / kPagePi);
        m_moment.Start(500, 0, 0);
    }
    if (!m_moment.IsRunning()) return 0;
    m_wMode = kDragging;
    return 1;
}

WORD elfCorePage::Animate()
{
    if (!m_nMoved) return 0;
    WORD result = 0;
    if (m_wMode >= kDragging)
    {
        result = 1;
        if (m_moment.IsRunning())
        {
            // The unsigned difference stays right when the tick count wraps round.
            const DWORD elapsed = GetTickCount() - m_moment.m_dwStartTick;
            // Once the duration has passed t stays 1, so the last frame lands on the full
            // transform.
            float t = 1;
            if (elapsed < m_moment.m_dwDuration)
            {
                t = (float)elapsed / (float)m_moment.m_dwDuration;
                // Coasts and ways back slow towards their end: halfway through, t becomes about
                // 0.71. Page-turn shifts keep a steady pace.
                if (m_wMode == kDragging) t = (float)std::sin(t * kPagePi / 2);
            }
            else
                m_moment.m_dwStartTick = 0;
            m_moment.ApplyToMatrix(m_matrix, t, 0);
        }
        elfLamp* lamp = GetLamp();
        elfPPage* page = lamp ? lamp->GetPage() : nullptr;
        if (page)
        {
            // Each frame starts again from m_start, so rounding does not build up over the
            // animation.
            D2DMatrix hand = m_start;
            hand.Multiply(&m_matrix, 1);
            if (lamp->SetHandMatrix(page, hand, 4)) page->SetUpFlags(0xFF);
        }
        if (!m_moment.IsRunning() && m_wMode > 3)
        {
            // The turn mode is reported once, because it is read here before the mode becomes
            // idle.
            result = m_wMode;
            m_wMode = kIdle;
        }
        const int state = m_moment.m_nState;
        if (m_wMode != kIdle && state != esObjTransfrom::kAnimating && state != esObjTransfrom::kReleasing)
            m_wMode = kDragging;
    }
    // A running moment keeps the flag for the next frame; a plain drag needs CheckMovement to
    // raise it again.
    if (m_wMode == kIdle || !m_moment.IsRunning()) m_nMoved = 0;
    return result;
}

// ---------------------------------------------------------------- the item core

elfCoreItem::elfCoreItem()
{
    m_coreType = kCoreType;
    Reset();
}

// Forgets the stored hit. OnBeginTouch calls the base Reset instead of this one.
void elfCoreItem::Reset()
{
    m_wHitPart = m_wHitCode = 0;
    m_pHitItem = nullptr;
    m_pHitSubject = nullptr;
    m_pAct = nullptr;
    esCoreBase::OnBeginTouch();
}

int elfCoreItem::Capture(const ELFHITTAG& tag)
{
    Reset();
    m_wHitCode = tag.GetHitCode();
    if (m_wHitCode)
    {
        m_wHitPart = tag.GetHitPart();
        m_pAct = tag.pAct;
        m_pHitItem = tag.GetHitItem();
        m_pHitSubject = tag.GetHitSubject();
        // Reset leaves this matrix alone, so it has meaning only while the hit code is not 0.
        m_matrixHit = tag.matrix;
    }
    return m_pHitItem ? 1 : 0;
}

elfItem* elfCoreItem::GetSameHit(const ELFHITTAG& tag) const
{
    // A stored code of 0 matches nothing, so two misses are not taken for the same hit.
    if (!m_wHitCode || tag.GetHitCode() != m_wHitCode || tag.GetHitItem() != m_pHitItem || tag.pAct != m_pAct ||
        tag.GetHitPart() != m_wHitPart)
        return nullptr;
    return m_pHitItem;
}

int elfCoreItem::IsPlainHit() const
{
    // With nothing stored the code is 0, which also counts as plain.
    return m_wHitCode == 273 || m_wHitCode == 274 ? 0 : 1;
}
