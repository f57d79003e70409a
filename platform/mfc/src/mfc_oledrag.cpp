// OLE drag and drop inside the process: data sources, data objects, drop targets and the
// modal drag loop (see afxoledrag.h).
#include <afxole.h>
#include <windows.h>

#include "platform/user/include/winoutsidedrag.h"

#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace mfc_drag
{
// Registered targets by window; user-interface thread only.
std::map<HWND, COleDropTarget*>& Targets()
{
    static std::map<HWND, COleDropTarget*> targets;
    return targets;
}

// The target of the window at a screen point, walking up to its parents, and that window.
COleDropTarget* TargetAt(POINT screen, HWND& owner)
{
    for (HWND hwnd = ::WindowFromPoint(screen); hwnd; hwnd = ::GetParent(hwnd))
    {
        if (COleDropTarget* target = COleDropTarget::PlatformFromHandle(hwnd))
        {
            owner = hwnd;
            return target;
        }
    }
    owner = nullptr;
    return nullptr;
}

DWORD KeyStateNow(DWORD buttons)
{
    DWORD keys = buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    if (::GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
    return keys;
}

// One drag: the target under the cursor and what it last answered.
class DragLoop
{
public:
    DragLoop(COleDataSource* source, DWORD effects) : m_effects(effects)
    {
        m_data.PlatformAttachSource(source);
    }

    DROPEFFECT Run()
    {
        // The pointer stays with this process for the whole drag, also over other programs'
        // windows: without a capture the active window takes it until the drag ends.
        // The idle hook is told of the window holding the pointer: a driver that cancels the drag
        // lets that capture go.
        const HWND captured = ::GetCapture();
        HeldPointer held;
        const HWND holder = ::GetCapture();
        MSG msg;
        for (;;)
        {
            if (holder && ::GetCapture() != holder) return Cancel();
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {
                // As in a modal dialog's loop, the idle hook acts first (a test driver plays
                // the user's hand here); then the loop waits for the next message.
                if (PlatformRunModalIdle(captured ? captured : holder ? holder : ::GetActiveWindow())) continue;
                ::WaitMessage();
                continue;
            }
            if (msg.message == WM_QUIT)
            {
                // The quit stays for the outer loop.
                ::PostQuitMessage((int)msg.wParam);
                return Cancel();
            }
            if (holder && ::GetCapture() != holder) return Cancel();
            switch (msg.message)
            {
            case WM_MOUSEMOVE:
                m_buttons = (DWORD)msg.wParam;
                Track(ScreenPoint(msg));
                continue;
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
                m_buttons = (DWORD)msg.wParam;
                Track(ScreenPoint(msg));
                return Drop();
            case WM_KEYDOWN:
            case WM_KEYUP:
                if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return Cancel();
                // Ctrl and Shift change the effect where the cursor stands.
                if (m_hasPoint) Track(m_last);
                continue;
            default:
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

private:
    struct HeldPointer
    {
        HeldPointer()
        {
            if (::GetCapture()) return;
            // The window the drag started over keeps its moves, as it had them before the drag.
            POINT at{0, 0};
            HWND under = ::GetCursorPos(&at) ? ::WindowFromPoint(at) : nullptr;
            if (!under) under = ::GetActiveWindow();
            if (under)
            {
                ::SetCapture(under);
                m_hwnd = ::GetCapture() == under ? under : nullptr;
            }
        }
        ~HeldPointer()
        {
            if (m_hwnd && ::GetCapture() == m_hwnd) ::ReleaseCapture();
        }
        HWND m_hwnd = nullptr;
    };

    static POINT ScreenPoint(const MSG& msg)
    {
        POINT p{(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
        if (msg.hwnd) ::ClientToScreen(msg.hwnd, &p);
        return p;
    }

    CPoint ClientPoint(POINT screen) const
    {
        POINT p = screen;
        ::ScreenToClient(m_hTarget, &p);
        return CPoint(p.x, p.y);
    }

    void Track(POINT screen)
    {
        m_last = screen;
        m_hasPoint = true;
        HWND owner = nullptr;
        COleDropTarget* target = TargetAt(screen, owner);
        const DWORD keys = KeyStateNow(m_buttons);
        if (target != m_pTarget || owner != m_hTarget)
        {
            Leave();
            m_pTarget = target;
            m_hTarget = owner;
            if (m_pTarget)
                m_effect = m_pTarget->OnDragEnter(CWnd::FromHandle(m_hTarget), &m_data, keys, ClientPoint(screen));
        }
        else if (m_pTarget)
        {
            m_effect = m_pTarget->OnDragOver(CWnd::FromHandle(m_hTarget), &m_data, keys, ClientPoint(screen));
        }
        m_effect = m_pTarget ? (m_effect & m_effects & ~DROPEFFECT_SCROLL) : DROPEFFECT_NONE;
        if (!m_pTarget) TrackOutside(screen, keys);
    }

    // No target of ours under the pointer: another program's window may take the drag's text or
    // picture, and only as a copy.
    void TrackOutside(POINT screen, DWORD keys)
    {
        const PlatformOutsideDragSource* outside = ::PlatformGetOutsideDragSource();
        if (!outside || !(m_effects & DROPEFFECT_COPY)) return;
        if (!m_outsideBuilt) BuildOutsideData();
        if (m_outsideData.text.empty() && m_outsideData.picture.empty()) return;
        m_outside = true;
        m_effect = outside->over(screen, keys, m_outsideData) & DROPEFFECT_COPY;
    }

    // The plain text without its terminator, and the picture's bytes.
    void BuildOutsideData()
    {
        m_outsideBuilt = true;
        if (HGLOBAL text = m_data.GetGlobalData(CF_UNICODETEXT))
        {
            const SIZE_T units = ::GlobalSize(text) / sizeof(char16_t);
            if (const auto* p = static_cast<const char16_t*>(::GlobalLock(text)))
            {
                size_t n = 0;
                while (n < units && p[n]) ++n;
                m_outsideData.text.assign(p, n);
                ::GlobalUnlock(text);
            }
            ::GlobalFree(text);
        }
        if (HGLOBAL picture = m_data.GetGlobalData(CF_ENHMETAFILE))
        {
            if (const auto* p = static_cast<const BYTE*>(::GlobalLock(picture)))
            {
                m_outsideData.picture.assign(p, p + ::GlobalSize(picture));
                ::GlobalUnlock(picture);
            }
            ::GlobalFree(picture);
        }
    }

    void Leave()
    {
        if (m_pTarget) m_pTarget->OnDragLeave(CWnd::FromHandle(m_hTarget));
        m_pTarget = nullptr;
        m_hTarget = nullptr;
        m_effect = DROPEFFECT_NONE;
        if (m_outside)
            if (const PlatformOutsideDragSource* outside = ::PlatformGetOutsideDragSource()) outside->leave();
        m_outside = false;
    }

    DROPEFFECT Cancel()
    {
        Leave();
        return DROPEFFECT_NONE;
    }

    DROPEFFECT Drop()
    {
        if (!m_pTarget && m_outside && m_effect != DROPEFFECT_NONE)
        {
            m_outside = false;
            const PlatformOutsideDragSource* outside = ::PlatformGetOutsideDragSource();
            return outside ? (outside->drop() & DROPEFFECT_COPY) : DROPEFFECT_NONE;
        }
        if (!m_pTarget || m_effect == DROPEFFECT_NONE) return Cancel();
        CWnd* wnd = CWnd::FromHandle(m_hTarget);
        const CPoint point = ClientPoint(m_last);
        DROPEFFECT done = m_pTarget->OnDropEx(wnd, &m_data, m_effect, m_effects, point);
        if (done == (DROPEFFECT)-1) done = m_pTarget->OnDrop(wnd, &m_data, m_effect, point) ? m_effect : DROPEFFECT_NONE;
        m_pTarget = nullptr;
        m_hTarget = nullptr;
        return done;
    }

    COleDataObject m_data;
    DWORD m_effects;
    DWORD m_buttons = MK_LBUTTON;
    COleDropTarget* m_pTarget = nullptr;
    HWND m_hTarget = nullptr;
    DROPEFFECT m_effect = DROPEFFECT_NONE;
    POINT m_last{0, 0};
    bool m_hasPoint = false;
    // Another program's window is asked (the hooks' drag is open).
    bool m_outside = false;
    bool m_outsideBuilt = false;
    PlatformOutsideDragData m_outsideData;
};

// A text drag from another program, told by the window layer: the target under its point and
// the data it offers, CF_UNICODETEXT, empty until the drop.
class OutsideTextDrag
{
public:
    static OutsideTextDrag& Get()
    {
        static OutsideTextDrag drag;
        return drag;
    }

    DWORD Over(POINT screen, DWORD buttons)
    {
        HWND owner = nullptr;
        COleDropTarget* target = TargetAt(screen, owner);
        const DWORD keys = KeyStateNow(buttons);
        if (target != m_pTarget || owner != m_hTarget || !Alive())
        {
            Leave();
            m_pTarget = target;
            m_hTarget = owner;
            if (!m_pTarget) return DROPEFFECT_NONE;
            Offer(u"", 0);
            m_data.PlatformAttachSource(&m_source);
            m_effect = m_pTarget->OnDragEnter(CWnd::FromHandle(m_hTarget), &m_data, keys, ClientPoint(screen));
        }
        // Always an over as well: a source may send one position only, and targets answer (and
        // show their feedback) on the move after the enter.
        if (Alive()) m_effect = m_pTarget->OnDragOver(CWnd::FromHandle(m_hTarget), &m_data, keys, ClientPoint(screen));
        // Another program's data is only ever copied.
        m_effect &= DROPEFFECT_COPY;
        return m_effect;
    }

    void Leave()
    {
        if (Alive()) m_pTarget->OnDragLeave(CWnd::FromHandle(m_hTarget));
        Reset();
    }

    DWORD Drop(POINT screen, const char16_t* text, size_t count)
    {
        if (!Alive() || m_effect == DROPEFFECT_NONE || !text || !count || !Offer(text, count))
        {
            Leave();
            return DROPEFFECT_NONE;
        }
        CWnd* wnd = CWnd::FromHandle(m_hTarget);
        const CPoint point = ClientPoint(screen);
        COleDropTarget* target = m_pTarget;
        DROPEFFECT done = target->OnDropEx(wnd, &m_data, m_effect, DROPEFFECT_COPY, point);
        if (done == (DROPEFFECT)-1) done = target->OnDrop(wnd, &m_data, m_effect, point) ? m_effect : DROPEFFECT_NONE;
        Reset();
        return done & DROPEFFECT_COPY;
    }

private:
    // The target may have gone with its window since the last step.
    bool Alive() const
    {
        return m_pTarget && ::IsWindow(m_hTarget) && COleDropTarget::PlatformFromHandle(m_hTarget) == m_pTarget;
    }

    CPoint ClientPoint(POINT screen) const
    {
        POINT p = screen;
        ::ScreenToClient(m_hTarget, &p);
        return CPoint(p.x, p.y);
    }

    bool Offer(const char16_t* text, size_t count)
    {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(char16_t));
        if (!block) return false;
        auto* to = static_cast<char16_t*>(::GlobalLock(block));
        if (!to)
        {
            ::GlobalFree(block);
            return false;
        }
        if (count) std::memcpy(to, text, count * sizeof(char16_t));
        to[count] = 0;
        ::GlobalUnlock(block);
        m_source.CacheGlobalData(CF_UNICODETEXT, block);
        return true;
    }

    void Reset()
    {
        m_data.Release();
        m_source.Empty();
        m_pTarget = nullptr;
        m_hTarget = nullptr;
        m_effect = DROPEFFECT_NONE;
    }

    COleDataSource m_source;
    COleDataObject m_data;
    COleDropTarget* m_pTarget = nullptr;
    HWND m_hTarget = nullptr;
    DROPEFFECT m_effect = DROPEFFECT_NONE;
};

const PlatformOutsideTextDrag kOutsideTextDrag{
    [](POINT screen, DWORD keys) -> DWORD { return OutsideTextDrag::Get().Over(screen, keys); },
    [] { OutsideTextDrag::Get().Leave(); },
    [](POINT screen, const char16_t* text, size_t count) -> DWORD
    { return OutsideTextDrag::Get().Drop(screen, text, count); },
};
} // namespace mfc_drag

// ---------------------------------------------------------------- COleDataObject

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, void*) const
{
    return m_pSource && m_pSource->PlatformFindData(format) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, void*) const
{
    HGLOBAL block = m_pSource ? m_pSource->PlatformFindData(format) : nullptr;
    if (!block) return nullptr;
    const SIZE_T size = ::GlobalSize(block);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!copy) return nullptr;
    void* to = ::GlobalLock(copy);
    const void* from = ::GlobalLock(block);
    if (to && from && size) std::memcpy(to, from, size);
    ::GlobalUnlock(block);
    ::GlobalUnlock(copy);
    return copy;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT format, void*) const
{
    HGLOBAL block = m_pSource ? m_pSource->PlatformFindData(format) : nullptr;
    if (!block) return nullptr;
    auto* file = new CMemFile();
    const SIZE_T size = ::GlobalSize(block);
    if (const void* from = ::GlobalLock(block))
    {
        if (size) file->Write(from, (UINT)size);
        ::GlobalUnlock(block);
    }
    file->SeekToBegin();
    return file;
}

// ---------------------------------------------------------------- COleDataSource

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::Empty()
{
    for (auto& entry : m_blocks)
        ::GlobalFree(entry.second);
    m_blocks.clear();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, void*)
{
    if (!block) return;
    for (auto& entry : m_blocks)
    {
        if (entry.first != format) continue;
        if (entry.second != block) ::GlobalFree(entry.second);
        entry.second = block;
        return;
    }
    m_blocks.emplace_back(format, block);
}

HGLOBAL COleDataSource::PlatformFindData(CLIPFORMAT format) const
{
    for (const auto& entry : m_blocks)
        if (entry.first == format) return entry.second;
    return nullptr;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT, void*)
{
    mfc_drag::DragLoop loop(this, effects);
    return loop.Run();
}

// ---------------------------------------------------------------- COleDropTarget

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* wnd)
{
    if (!wnd || !wnd->GetSafeHwnd() || m_hWnd) return FALSE;
    auto& targets = mfc_drag::Targets();
    if (targets.count(wnd->GetSafeHwnd())) return FALSE;
    m_hWnd = wnd->GetSafeHwnd();
    targets[m_hWnd] = this;
    // From the first target on, drags from other programs are told to the targets.
    ::PlatformSetOutsideTextDrag(&mfc_drag::kOutsideTextDrag);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_hWnd) return;
    auto& targets = mfc_drag::Targets();
    auto it = targets.find(m_hWnd);
    if (it != targets.end() && it->second == this) targets.erase(it);
    m_hWnd = nullptr;
}

COleDropTarget* COleDropTarget::PlatformFromHandle(HWND hwnd)
{
    auto& targets = mfc_drag::Targets();
    auto it = targets.find(hwnd);
    return it == targets.end() ? nullptr : it->second;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return (DROPEFFECT)-1;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}
