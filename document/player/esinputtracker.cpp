// The input record of the stage's chain and the tracker that feeds contacts to what they touch.
#include "document/player/esinputtracker.h"

#include <cstdio>

#include "document/player/esholdpoint.h"
#include "document/player/esstage.h"

namespace
{
// What the scene's page core answers for a page-turn shift that has ended, and the stage's page
// commands they turn into.
constexpr WORD kTurnToNext = 4, kTurnToPrevious = 5;
constexpr WORD kNextPageCommand = 8, kPreviousPageCommand = 9;
} // namespace

// ---------------------------------------------------------------- the checker

esInputChecker::esInputChecker() : m_current{}, m_primary{}
{
    m_primary.id = (DWORD)-1;
}

int esInputChecker::SetTouchPoint(const TOUCHPOINT& sample)
{
    if (IsLocked()) return 0;
    m_current = sample;
    OnInput();
    return 1;
}

void esInputChecker::ClearCurrentInput()
{
    m_wFlags = 0;
    m_nCount = 0;
    m_primary.id = (DWORD)-1;
}

int esInputChecker::IsLongAgo() const
{
    const DWORD now = GetTickCount();
    return m_dwLastWrite < now && now - m_dwLastWrite > kLongAgoMs ? 1 : 0;
}

void esInputChecker::EnumInputs(const zPoint& origin, UINT count, const TOUCHINPUT* inputs,
                                const std::function<void(TOUCHPOINT&)>& sink)
{
    if (!inputs || !sink) return;
    const DWORD now = GetTickCount();
    for (UINT i = 0; i < count; ++i)
    {
        const TOUCHINPUT& in = inputs[i];
        int kind = 0;
        if (in.dwFlags & TOUCHEVENTF_UP)
            kind = 0x300;
        else if (in.dwFlags & TOUCHEVENTF_DOWN)
            kind = 0x200;
        else if (in.dwFlags & TOUCHEVENTF_MOVE)
            kind = 0x100;
        else
            continue;
        TOUCHPOINT tp{};
        tp.id = in.dwID;
        tp.x = (float)(in.x - origin.x) / 100.0f;
        tp.y = (float)(in.y - origin.y) / 100.0f;
        tp.flags = kind | 0x1 | ((in.dwFlags & TOUCHEVENTF_PRIMARY) ? 0x2000 : 0);
        tp.time = now;
        if (in.dwMask & TOUCHINPUTMASKF_CONTACTAREA)
        {
            tp.cx = (float)(in.cxContact / 100 + 1);
            tp.cy = (float)(in.cyContact / 100 + 1);
        }
        sink(tp);
    }
}

void esInputChecker::OnInput()
{
    TOUCHPOINT& p = m_current;
    const int kind = p.GetKind();
    if (p.IsPrimary())
    {
        if (kind == 0x200 || kind == 0x400)
        {
            m_nCount = 1;
            m_wFlags = 0;
            m_primary = p;
        }
        else if (kind == 0x300)
        {
            if (m_nCount > 0) --m_nCount;
            m_primary.id = (DWORD)-1;
        }
        else if (kind == 0x100)
        {
            m_primary.x = p.x;
            m_primary.y = p.y;
        }
        return;
    }
    if (kind == 0x200)
    {
        m_secondId = p.id;
        m_secondTime = p.time;
        ++m_nCount;
    }
    else if (kind == 0x300 && m_nCount > 0)
    {
        --m_nCount;
        if (m_nCount == 1 && m_primary.id != (DWORD)-1 && p.id == m_secondId && p.time >= m_secondTime &&
            p.time - m_secondTime < kSecondTapMs)
            p.flags |= kSecondTap;
    }
    m_wFlags |= 0x1;
}

// ---------------------------------------------------------------- the page core

void esPageCore::StartFromPage()
{
    if (m_pStage) m_pStage->BeginPageGesture();
}

int esPageCore::CheckMovement()
{
    return esCoreBase::CheckMovement() && m_nMode != 0 ? 1 : 0;
}

void esPageCore::Reset()
{
    esCoreBase::Reset();
    m_nMode = 0;
    StartFromPage();
}

void esPageCore::OnBeginTouch()
{
    esCoreBase::OnBeginTouch();
    m_nMode = 0;
    StartFromPage();
}

void esPageCore::OnEndTouch()
{
    // The last finger has left the page: a fresh movement carries it on (up or down only, as
    // the drag), then it settles back unless zoomed in.
    if (m_nMode >= 1 && m_pStage)
    {
        esObjTransfrom flick = m_moment;
        flick.Start(800, 1, 1);
        if (flick.IsRunning())
            m_pStage->EndPageGesture(flick.m_fDy, flick.m_dwDuration);
        else
            m_pStage->EndPageGesture(0, 0);
    }
    m_nMode = 0;
    esCoreBase::OnEndTouch();
}

void esPageCore::OnContactPointChange()
{
    // The move so far stays: the next gesture starts from where the page is now.
    if (m_nMode == 1 && !m_matrix.IsIdentity()) StartFromPage();
    esCoreBase::OnContactPointChange();
    if (m_pSecond && m_nMode == 0) m_nMode = 1;
}

int esPageCore::FilterPageTransfrom(esObjTransfrom& t, int first, int second, int keepSideways)
{
    if (!first) return 0;
    if (second)
    {
        t.Reset();
        return 0;
    }
    if (!keepSideways) t.m_fDx = 0;
    t.m_fRotation = 0;
    return 1;
}

void esPageCore::OnPreTransfrom(esObjTransfrom& t)
{
    if (FilterPageTransfrom(t, m_pFirst != nullptr, m_pSecond != nullptr, 0) && m_nMode == 0) m_nMode = 1;
}

// ---------------------------------------------------------------- the tracker

esInputTracker::esInputTracker(esStage* stage) : m_pStage(stage)
{
    m_pageCore.SetStage(stage);
}

int esInputTracker::HasPage() const
{
    return m_pStage && m_pStage->GetPlayedPage() ? 1 : 0;
}

void esInputTracker::Reset()
{
    DropPageTouch();
    m_pageCore.Reset();
    if (!m_contacts.empty() || IsBusy()) m_pStage->ClearObjectTouches(1);
    m_contacts.clear();
    m_wState.store(kIdle);
    m_bChanged.store(0);
    m_bPendingClick = 0;
}

int esInputTracker::SetState(WORD state)
{
    if (m_bChanged.load() || !HasPage()) return 0;
    esStageScene* scene = m_pStage->GetScene();
    if (scene && scene->IsFocalizerBusy()) return 0;
    m_wState.store(state);
    return 1;
}

void esInputTracker::OnInput()
{
    if (m_bResetPending.exchange(0)) Reset();
    esInputChecker::OnInput();
    FeedPageTouch();
    if (m_current.GetKind() != 0x200) return;
    m_bPendingClick = 0;
    if (m_current.IsPrimary() && IsBusy()) Reset();
}

DWORD esInputTracker::HitFlags() const
{
    DWORD flags = 0x1;
    const int baton = m_pStage->GetBaton();
    if (baton == 0) flags |= 0x2 | 0x8;
    if ((baton == 5 || baton == 6) && (m_pStage->GetPlayOptions().playOption & 0x101000)) flags |= 0x8;
    return flags;
}

int esInputTracker::FindCore(POINT point, DWORD flags, int pageAllowed, esCoreBase** object)
{
    esStageScene* scene = m_pStage->GetScene();
    if (IsPageCoreActive() || !HasPage() || !scene || scene->IsFocalizerBusy()) return 0;
    if ((flags & 0x2) && object)
    {
        *object = m_pStage->BeginObjectTouch(point);
        if (*object) return kObjects;
    }
    if ((flags & 0x8) && m_pStage->HitPageItem(point)) return kItem;
    // The page itself is hit: a press on it is a click, or a flick of the page; the margins
    // beside it give the drag of the whole page.
    RECT page{0, 0, 0, 0};
    if (scene->GetPageArea(&page) && point.x >= page.left && point.x < page.right && point.y >= page.top &&
        point.y < page.bottom)
        return kPageItself;
    if (!pageAllowed || scene->HasFocusSubject()) return 0;
    const zRect client = m_pStage->GetViewRect();
    if (point.x < client.left || point.x >= client.right || point.y < client.top || point.y >= client.bottom) return 0;
    return kPage;
}

void esInputTracker::Log(const WCHAR* text)
{
    if (esDebugWriter* log = m_pStage->GetDebugWriter()) log->WriteLine(text);
}

int esInputTracker::Track()
{
    if (IsLocked()) return 0;
    if (m_bResetPending.exchange(0)) Reset();
    const int kind = m_current.GetKind();
    auto trace = [&] {
        if (!m_pStage->GetDebugWriter() || kind == 0x100) return;
        char line[128];
        std::snprintf(line, sizeof line, "---------------->state:%d, falgs:%04X count:%d check:%d", (int)GetState(),
                      (unsigned)m_wFlags, (int)m_contacts.size(), (int)m_wStep);
        WCHAR wide[128];
        size_t i = 0;
        for (; line[i] && i + 1 < sizeof wide / sizeof wide[0]; ++i) wide[i] = (WCHAR)(unsigned char)line[i];
        wide[i] = 0;
        Log(wide);
    };
    trace();
    m_wStep = 0;
    if (kind == 0x200)
    {
        OnDown();
        const WORD state = GetState();
        m_bPendingClick = state == kIdle || state == kItem ? 1 : 0;
    }
    else if (kind == 0x100)
        OnMove();
    else if (m_current.flags & 0x200000)
    {
        // A release marked as a double tap ends its touch without being a click.
        OnDoubleTap();
        if (kind == 0x300 && m_contacts.erase(m_current.id)) EndTouch();
    }
    else if (kind == 0x300)
        OnUp();
    trace();
    return IsBusy();
}

void esInputTracker::OnDown()
{
    const int primary = m_current.IsPrimary();
    if (primary && IsBusy()) Reset(), m_wStep = 21;
    const WORD state = GetState();
    if (!primary && state != kObjects && state != kPage)
    {
        m_wStep = 22;
        return;
    }
    if (m_contacts.count(m_current.id))
    {
        m_wStep = 23;
        Reset();
        return;
    }
    m_wStep = 1;
    const DWORD flags = state == kIdle ? HitFlags() : state == kObjects ? 0x2 : 0;
    m_wStep = 25;
    esCoreBase* object = nullptr;
    const int core = FindCore(m_current.GetPoint(), flags, IsLongAgo(), &object);
    if (core == kPageItself)
    {
        // With the cursor and nothing in front, the page core follows the press.
        esStageScene* scene = m_pStage->GetScene();
        if (state == kIdle && primary && m_pStage->GetBaton() == 0 && scene && !scene->HasFocusSubject())
            BeginPageTouch();
        return;
    }
    if (!core) return;
    m_wStep = 26;
    if (state == kIdle)
    {
        if (core == kItem && ItemClick(0x200, m_current.GetPoint()))
            SetState(kItem);
        else if (core == kPage)
            SetState(kPage);
        // Objects are dragged with the cursor only (its hit flags are the only ones asking).
        else if (core == kObjects && m_pStage->GetBaton() == 0)
            SetState(kObjects);
        if (GetState() == kIdle) return;
    }
    m_wStep = 27;
    EndTouch();
    m_contacts[m_current.id] = Contact{core, object};
    if (core == kPage)
    {
        m_pageCore.DownEvent(m_current);
        ApplyResult();
    }
    else if (core == kObjects)
        FeedObject(object, 0);
}

void esInputTracker::BeginPageTouch()
{
    DropPageTouch();
    m_pageTouchId = m_current.id;
    m_pStage->TouchPageCore(m_current);
}

void esInputTracker::FeedPageTouch()
{
    if (m_pageTouchId == (DWORD)-1) return;
    const int kind = m_current.GetKind();
    // A new press ends the one followed (an up that never came).
    if (kind == 0x200 && m_current.IsPrimary())
    {
        DropPageTouch();
        return;
    }
    if (m_current.id != m_pageTouchId || (kind != 0x100 && kind != 0x300)) return;
    const int result = m_pStage->TouchPageCore(m_current);
    if (kind != 0x300) return;
    m_pageTouchId = (DWORD)-1;
    // A flick that turns the page is no click on it.
    if (result & 0x2) m_current.flags &= ~esHoldPoint::kTap;
}

void esInputTracker::DropPageTouch()
{
    if (m_pageTouchId == (DWORD)-1) return;
    m_pageTouchId = (DWORD)-1;
    m_pStage->CancelPageCore(0);
}

void esInputTracker::FeedObject(esCoreBase* object, int up)
{
    if (m_pStage->TouchObject(object, m_current)) m_bChanged.store(1);
    if (!up) return;
    const int result = m_pStage->ReleaseObject(object, m_current.GetPoint());
    if (result) m_bChanged.store(1);
    // A drop is the touch's whole effect: the release is no click.
    if (result & 0x2) Invalid();
}

void esInputTracker::OnMove()
{
    auto it = m_contacts.find(m_current.id);
    if (it == m_contacts.end()) return;
    if (it->second.kind == kPage && GetState() == kPage)
    {
        m_pageCore.MoveEvent(m_current);
        ApplyResult();
    }
    else if (it->second.kind == kObjects && GetState() == kObjects)
        FeedObject(it->second.object, 0);
}

void esInputTracker::OnUp()
{
    auto it = m_contacts.find(m_current.id);
    int core = 0;
    esCoreBase* object = nullptr;
    if (it != m_contacts.end())
    {
        core = it->second.kind;
        object = it->second.object;
        m_contacts.erase(it);
    }
    if (core == kItem && m_contacts.empty())
    {
        // A mouse click followed at once by another press is the start of a double click.
        if (m_current.id == 0 && m_pStage->PeekPointerMessage())
            AddFlags(0x10);
        else
            ItemClick(0x300, m_current.GetPoint());
    }
    else if (core == kPage && GetState() == kPage)
    {
        m_pageCore.UpEvent(m_current);
        ApplyResult();
    }
    else if (core == kObjects && GetState() == kObjects)
        FeedObject(object, 1);
    EndTouch();
}

void esInputTracker::ClearAllTouchPoints()
{
    m_pageCore.ClearTouchPoints();
    m_pStage->ClearObjectTouches(0);
}

void esInputTracker::EndTouch()
{
    const int kind = m_current.GetKind();
    if (kind == 0x200 && m_current.IsPrimary() && m_contacts.empty())
        ClearAllTouchPoints();
    else if (kind == 0x300 && m_contacts.empty())
    {
        m_wState.store(kIdle);
        ClearAllTouchPoints();
    }
}

void esInputTracker::ApplyResult()
{
    if (GetState() != kPage) return;
    if (!m_pageCore.CheckMovement()) return;
    if (m_pStage->ApplyPageGesture(m_pageCore.GetMatrix())) m_bChanged.store(1);
}

int esInputTracker::ItemClick(int kind, POINT point)
{
    // Items take a down with the cursor, and with the pens when the play option lets them; the
    // release must hit what the down hit.
    if (kind == 0x200)
    {
        m_pStage->CaptureItem(point);
        return 1;
    }
    if (kind != 0x300) return 0;
    Invalid();
    return m_pStage->OnTapPage(point);
}

int esInputTracker::TakeOverPage()
{
    const WORD state = GetState();
    if (m_current.time < m_primary.time || m_current.time - m_primary.time > kLongAgoMs) return 0;
    if (state == kPage || state == kToolbar || m_contacts.size() >= 2 || m_primary.id == (DWORD)-1) return 0;
    const TOUCHPOINT current = m_current;
    Reset();
    if (!SetState(kPage)) return 0;
    m_current = m_primary;
    m_current.flags = (m_current.flags & ~0xF00) | 0x200;
    EndTouch();
    m_contacts[m_primary.id] = Contact{kPage, nullptr};
    m_pageCore.DownEvent(m_current);
    ApplyResult();
    m_bPendingClick = 0;
    m_current = current;
    return 1;
}

int esInputTracker::HitItemAt(POINT point, int force)
{
    if (IsLocked() || (!force && IsBusy())) return 0;
    return FindCore(point, force ? 0x9 : HitFlags(), 0) == kItem ? 1 : 0;
}

int esInputTracker::ClickItemAt(POINT point)
{
    if (IsBusy() || IsLocked()) return 0;
    if (FindCore(point, 0x9, 0) != kItem || !m_pStage->OnTapPage(point)) return 0;
    Reset();
    return 1;
}

int esInputTracker::OnDoubleTap()
{
    if (IsLocked() || m_bChanged.load()) return 0;
    if (!m_pStage->OnDoubleTapAt(m_current.GetPoint())) return 0;
    Reset();
    return 1;
}

void esInputTracker::OnFrame()
{
    const int changed = m_bChanged.exchange(0);
    if (!m_pStage) return;
    // A page let go settles back frame by frame.
    m_pStage->AnimatePageGesture();
    // A flicked page has slid off: it turns by the stage's own page command, which the Player
    // thread carries out as for the keys; refused, the page comes back to its place.
    const WORD turn = m_pStage->AnimatePageCore();
    if (turn == kTurnToNext || turn == kTurnToPrevious)
    {
        if (!m_pStage->OnStageCommand(turn == kTurnToNext ? kNextPageCommand : kPreviousPageCommand))
            m_pStage->CancelPageCore(1);
    }
    if (!changed) return;
    // Dragged, coasting or gliding objects keep the frames coming until they rest.
    if (m_pStage->StepObjects()) m_bChanged.store(1);
}
