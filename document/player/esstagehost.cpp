// The stage's entries for its host window: mouse, touch and wheel input, the cursor wish, the
// idle state refresh and the video player it owns.
#include "document/player/esstage.h"

#include "base/ztime.h"

void esStage::OnInput(const TOUCHPOINT& input, int)
{
    const TOUCHPOINT* sample = m_inputFilter.OnInput(input);
    const WORD state = m_inputFilter.GetInputState();
    const WORD changed = (WORD)(state ^ m_wInputState);
    m_wInputState = state;
    // Mouse mode and the pen's range choose the cursor.
    if ((changed & 0xC) && m_pWindow) m_pWindow->UpdateCursor();
    if (!sample) return;
    const TOUCHPOINT& point = *sample;
    // The primary pointer's cursor; then the toolbar takes what lands on it.
    const int kind = point.flags & 0xF00;
    if (point.flags & 0x2000) OnCheckCursor(zPoint((LONG)point.x, (LONG)point.y), kind == 0x100 && (point.flags & 0x13));
    // Not under the stage lock: a button's action posts commands, and posting never happens
    // under that lock.
    TOUCHPOINT tp = point;
    if (m_toolbar.OnInput(tp))
    {
        Repaint();
        return;
    }
    if (OnTapPage(point)) return;
    // The right button's click: the ink tools step back, the other tools open the host's menu.
    if (!(point.flags & 2) || (point.flags & 0xF00) != 0x300 || !m_pWindow) return;
    const int baton = esScriptWorkshop::GetBaton();
    if (baton == 7 || baton == 8)
        esScriptWorkshop::ExitEraseMode();
    else if (baton >= 1 && baton <= 4)
        esScriptWorkshop::SetBaton(5);
    else
    {
        m_pWindow->UpdateCursor();
        m_pWindow->ShowContextMenu(POINT{(LONG)point.x, (LONG)point.y});
    }
}

int esStage::OnTapPage(const TOUCHPOINT& point)
{
    // A left release or a lifted finger, in cursor mode: the page's answers and choices.
    if (!(point.flags & 1) || (point.flags & 0xF00) != 0x300 || !IsCursorMode() || !m_pScene) return 0;
    int taken = 0;
    {
        zSectionLocker lock(&m_lock);
        taken = m_pScene->TapPage(POINT{(LONG)point.x, (LONG)point.y});
    }
    if (taken) Repaint();
    return taken;
}

void esStage::OnMouseEvent(const POINT& point, UINT message, int keyFlags)
{
    int flags = 0;
    switch (message)
    {
    case 512:
        flags = 0x100;
        // A move carries the buttons held down.
        if (keyFlags & MK_LBUTTON) flags |= 1;
        if (keyFlags & MK_RBUTTON) flags |= 2;
        if (keyFlags & MK_MBUTTON) flags |= 0x10;
        break;
    case 513: flags = 0x200 | 1; break;
    case 514: flags = 0x300 | 1; break;
    case 515: flags = 0x400 | 1; break;
    case 516: flags = 0x200 | 2; break;
    case 517: flags = 0x300 | 2; break;
    case 518: flags = 0x400 | 2; break;
    case 519: flags = 0x200 | 0x10; break;
    case 520: flags = 0x300 | 0x10; break;
    case 521: flags = 0x400 | 0x10; break;
    case 675: flags = 0x700; break;
    default: return;
    }
    TOUCHPOINT tp{};
    tp.x = (float)point.x;
    tp.y = (float)point.y;
    tp.flags = 0x2000 | flags;
    tp.time = GetTickCount();
    OnInput(tp, 0);
}

void esStage::OnTouchInput(const zPoint& origin, UINT count, const TOUCHINPUT* inputs)
{
    if (!inputs) return;
    for (UINT i = 0; i < count; i++)
    {
        const TOUCHINPUT& in = inputs[i];
        TOUCHPOINT tp{};
        tp.id = in.dwID;
        tp.x = (float)(in.x - origin.x) / 100.0f;
        tp.y = (float)(in.y - origin.y) / 100.0f;
        int flags = 1;
        if (in.dwFlags & TOUCHEVENTF_DOWN)
            flags |= 0x200;
        else if (in.dwFlags & TOUCHEVENTF_UP)
            flags |= 0x300;
        else
            flags |= 0x100;
        if (in.dwFlags & TOUCHEVENTF_PRIMARY) flags |= 0x2000;
        tp.flags = flags;
        // A contact without a time is stamped on arrival.
        tp.time = in.dwTime ? in.dwTime : GetTickCount();
        // The contact size comes in hundredths of a pixel as well.
        tp.cx = (float)in.cxContact / 100.0f + 1.0f;
        tp.cy = (float)in.cyContact / 100.0f + 1.0f;
        OnInput(tp, 1);
    }
}

void esStage::OnMButtonDown(const POINT& point, int)
{
    // A zoomed page goes back to its whole view about the click; otherwise a zoomed subject is
    // left.
    int unzoomed = 0;
    if (m_pScene)
    {
        zSectionLocker lock(&m_lock);
        unzoomed = m_pScene->RemovePageScale(point);
    }
    if (!unzoomed) ExitFocusMode();
}

void esStage::OnMouseWheel(UINT keyFlags, int delta, zPoint)
{
    if (!delta || (m_crGraPage >> 24) || !m_pScene || !m_pWindow) return;
    // The wheel acts where the cursor is now, in the play window's client coordinates.
    POINT at{0, 0};
    if (!::GetCursorPos(&at)) return;
    m_pWindow->ScreenToClient(&at);
    zSectionLocker lock(&m_lock);
    m_pScene->WheelPage(keyFlags, delta, at);
}

void esStage::OnIdleUpdateCmdUI(UINT, LONG)
{
    if (!IsValid() || !m_pScene) return;
    zSectionLocker lock(&m_lock);
    m_pScene->UpdatePageState();
}

void esStage::SetVideoPlayer(esVideoPlayer* player)
{
    m_pVideoPlayer.reset(player);
}
