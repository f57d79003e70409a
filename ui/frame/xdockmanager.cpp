// The dock manager's bar list, layout pass and notifications.
#include "ui/frame/xdockmanager.h"
#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "base/ztypedmap.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanellist.h"

namespace
{
// The frame's own bars, when the frame is the framework's.
struct FrameBars
{
    xBaseControlPanel* caption = nullptr;
    xBaseControlPanel* status = nullptr;
    xBaseControlPanel* tabs = nullptr;
};

FrameBars BarsOf(CFrameWnd* frame)
{
    FrameBars bars;
    if (auto* main = DYNAMIC_DOWNCAST(xMDIFrameWnd, frame))
    {
        bars.caption = main->GetCaptionBar();
        bars.status = main->GetStatusBar();
        bars.tabs = main->GetDocTabPanel();
    }
    return bars;
}

bool Shown(xBaseControlPanel* panel)
{
    return panel && panel->IsBarVisible();
}
} // namespace

xDockManager::~xDockManager()
{
    std::vector<xBaseControlPanel*> bars;
    bars.swap(m_lstBars);
    for (xBaseControlPanel* bar : bars)
        if (bar->CanbeDelete()) delete bar;
}

BOOL xDockManager::Create(CFrameWnd* frame)
{
    m_pFrameWnd = frame;
    return TRUE;
}

BOOL xDockManager::AddControlBar(xBaseControlPanel* panel, BOOL atTail, int)
{
    if (!panel || std::find(m_lstBars.begin(), m_lstBars.end(), panel) != m_lstBars.end()) return FALSE;
    if (atTail)
        m_lstBars.push_back(panel);
    else
        m_lstBars.insert(m_lstBars.begin(), panel);
    panel->SetDockSite(m_pFrameWnd);
    return TRUE;
}

void xDockManager::RecalcLayout(BOOL)
{
    if (m_bFrameSizing || m_bInRecalc) return;
    m_bInRecalc = TRUE;
    AdjustDockingLayout(nullptr);
    m_bInRecalc = FALSE;
}

void xDockManager::AdjustDockingLayout(void* hdwp)
{
    if (m_bInAdjust || !m_pFrameWnd || !::IsWindow(m_pFrameWnd->GetSafeHwnd())) return;
    xBaseControlPanel::m_hit_manager.Clear(0);
    m_bInAdjust = TRUE;
    zRect r;
    m_pFrameWnd->GetClientRect(&r);
    if (m_pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) xVisualManager::GetInstance()->InitMetrics(r.Width());
    FrameBars frame = BarsOf(m_pFrameWnd);
    m_rcFrame = r;
    void* batch = hdwp;
    if (!batch)
    {
        int n = (int)m_lstBars.size() + Shown(frame.caption) + Shown(frame.status) + Shown(frame.tabs);
        batch = ::BeginDeferWindowPos(n);
    }
    const UINT keep = SWP_NOZORDER | SWP_NOACTIVATE;
    auto place = [&](xBaseControlPanel* panel)
    {
        r = panel->RecalcLayout(r, 0);
        batch = panel->Reposition(nullptr, keep, batch);
    };
    if (Shown(frame.caption)) place(frame.caption);
    if (Shown(frame.status)) place(frame.status);
    m_rcDockBounds = r;
    for (xBaseControlPanel* bar : m_lstBars)
        if (bar->IsBarVisible()) place(bar);
    if (Shown(frame.tabs)) place(frame.tabs);
    m_rcClientArea = r;
    if (!hdwp && batch) ::EndDeferWindowPos((HDWP)batch);
    m_bInAdjust = FALSE;
}

BOOL xDockManager::CreateToolbarControls()
{
    for (xBaseControlPanel* bar : m_lstBars)
        if (!bar->OnXMessage(1, 1, 0)) return FALSE;
    return TRUE;
}

void xDockManager::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    FrameBars frame = BarsOf(m_pFrameWnd);
    for (xBaseControlPanel* own : {frame.caption, frame.status, frame.tabs})
        if (Shown(own)) own->OnIdleUpdateCmdUI((UINT)wParam, (LONG)lParam);
    for (xBaseControlPanel* bar : m_lstBars)
        if (bar->IsBarVisible()) bar->OnIdleUpdateCmdUI((UINT)wParam, (LONG)lParam);
    SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
}

void xDockManager::SendXMessage(UINT code)
{
    FrameBars frame = BarsOf(m_pFrameWnd);
    for (xBaseControlPanel* own : {frame.status, frame.caption, frame.tabs})
        if (Shown(own)) own->OnXMessage((WORD)code, 1, 0);
    for (xBaseControlPanel* bar : m_lstBars) bar->OnXMessage((WORD)code, 1, 0);
}

void xDockManager::ShowWindows(int)
{
    FrameBars frame = BarsOf(m_pFrameWnd);
    for (xBaseControlPanel* own : {frame.status, frame.caption, frame.tabs})
        if (Shown(own)) own->ShowBar(TRUE, FALSE);
    for (xBaseControlPanel* bar : m_lstBars) bar->ShowBar(bar->IsBarVisible(), FALSE);
}

void xDockManager::CheckCloseAutoPanel(POINT)
{
    // Only a popped-out docking unit closes on its own; none exists without the dock bars.
}

void xDockManager::OnDelayCallBack(xBaseControlPanel*)
{
    if (!m_pTopUnit) return;
    POINT pt{};
    ::GetCursorPos(&pt);
    CloseTopmostBarFromPoint(CPoint(pt));
}

BOOL xDockManager::CloseTopmostBarFromPoint(CPoint)
{
    return FALSE;
}

void xDockManager::EnumTabPanel(UINT commandId, const std::function<void(xBaseControlPanel*)>& fn)
{
    for (xBaseControlPanel* bar : m_lstBars)
    {
        xTabObj* tab = bar ? bar->GetTabObj() : nullptr;
        if (tab && tab->GetInfo() && tab->GetID() == commandId)
            fn(bar);
        else if (bar && bar->isKindOf(xPanelList::ID()))
            static_cast<xPanelList*>(bar)->EnumTabPanel(commandId, fn);
    }
}

// ---------------------------------------------------------------- saved state

namespace
{
constexpr WORD kDockStateVersion = 0x1003;
constexpr DWORD kDockStateBuffer = 64 * 1024;
} // namespace

void xDockManager::SaveState(const zwstr& folder)
{
    zArray<XSTATE> states;
    for (xBaseControlPanel* bar : m_lstBars)
        if (bar->isKindOf(xBaseControlPanel::ID())) bar->SaveState(states);
    const zwstr path = folder + u"state";
    zFileSerializer file(0);
    if (!file.Open(path.GetString(), kDockStateBuffer)) return;
    try
    {
        file << (unsigned short)kDockStateVersion << (unsigned int)xMDIFrameWnd::m_dwUIOption
             << (unsigned int)xMDIFrameWnd::m_dwTabDelay << (unsigned int)xMDIFrameWnd::m_dwButtonDelay
             << (unsigned int)states.GetCount();
        for (unsigned i = 0; i < states.GetCount(); ++i)
            file << (unsigned int)states[i].key << (int)states[i].value;
    }
    catch (...)
    {
        // A full disk leaves the last state whole: a failed write is never committed.
    }
    file.Close();
}

void xDockManager::LoadState(const zwstr& folder)
{
    const zwstr path = folder + u"state";
    zFileSerializer file(1);
    if (!file.Open(path.GetString(), kDockStateBuffer)) return;
    DWORD options[3] = {};
    std::vector<XSTATE> records;
    bool whole = false;
    try
    {
        unsigned short version = 0;
        file >> version;
        if (version == kDockStateVersion)
        {
            for (DWORD& option : options)
            {
                unsigned int value = 0;
                file >> value;
                option = value;
            }
            // Record by record, so a damaged count ends at the file's end instead of asking for
            // memory it never fills.
            unsigned int count = 0;
            file >> count;
            for (unsigned int i = 0; i < count; ++i)
            {
                unsigned int key = 0;
                int value = 0;
                file >> key >> value;
                records.push_back(XSTATE{key, (LONG)value});
            }
            whole = true;
        }
    }
    catch (...)
    {
        whole = false;
    }
    file.Close();
    if (!whole) return;
    xMDIFrameWnd::m_dwUIOption = options[0];
    xMDIFrameWnd::m_dwTabDelay = options[1];
    xMDIFrameWnd::m_dwButtonDelay = options[2];
    zTypedMap<UINT, LONG> map;
    for (const XSTATE& state : records)
        map.Insert(state.key, state.value);
    if (map.IsEmpty()) return;
    for (xBaseControlPanel* bar : m_lstBars)
        if (bar->isKindOf(xBaseControlPanel::ID())) bar->LoadState(map);
}
