// The dock manager's bar list, layout pass and notifications.
#include "ui/frame/xdockmanager.h"
#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "base/ztypedmap.h"
#include "base/zsystem.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xtoolbarcontainer.h"

#include <gdiplus.h>

namespace
{
// The frame's own bars, when the frame is the framework's.
struct FrameBars
{
    xBaseControlPanel* caption = nullptr;
    xBaseControlPanel* status = nullptr;
    xBaseControlPanel* tabs = nullptr;
};

// DYNAMIC_DOWNCAST gives null for a null frame or one of another class, so all three pointers then
// stay null and callers need no class check of their own.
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

// Null counts as hidden, which lets callers pass the pointers from BarsOf untested. The bool also
// serves as 0 or 1 when AdjustDockingLayout counts windows.
bool Shown(xBaseControlPanel* panel)
{
    return panel && panel->IsBarVisible();
}

// The edge ids must stay consecutive and in this order: id - kTopDockBar is the slot index in
// AdjustDockingLayout (right: 20003 - 20001 = 2) and the base of the unit ids in DockControlBar.
constexpr UINT kMainDockBar = 20000, kTopDockBar = 20001, kLeftDockBar = 20002, kRightDockBar = 20003,
               kBottomDockBar = 20004;

xDockBar* AsDockBar(xBaseControlPanel* panel)
{
    return panel && panel->isKindOf(xDockBar::ID()) ? static_cast<xDockBar*>(panel) : nullptr;
}
} // namespace

xDockManager::~xDockManager()
{
    // The list is emptied before the first delete, so a bar that reaches back to the manager while
    // it is destroyed finds no half-deleted neighbours, and the loop runs over a vector nobody
    // else can change.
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
    // Only this entry looks at m_bFrameSizing. AdjustDockingLayout does not, so the frame can
    // still run its own pass there while it is being sized.
    if (m_bFrameSizing || m_bInRecalc) return;
    m_bInRecalc = TRUE;
    AdjustDockingLayout(nullptr);
    m_bInRecalc = FALSE;
}

// Both callers have checked that the bar has a popped-out unit, so the top unit is replaced here,
// not cleared. If two bars report one in the same pass, the bar laid out later wins and the
// earlier unit collapses.
void xDockManager::TakeTopUnit(xDockBar* bar)
{
    xDockUnit* unit = bar->GetPopupUnit();
    if (m_pTopUnit && m_pTopUnit != unit) m_pTopUnit->CheckExpandState(nullptr, nullptr);
    m_pTopUnit = unit;
}

void xDockManager::AdjustDockingLayout(void* hdwp)
{
    if (m_bInAdjust || !m_pFrameWnd || !::IsWindow(m_pFrameWnd->GetSafeHwnd())) return;
    // Cleared only after the guards: a refused call must leave the hit manager, which all panels
    // share, as it was.
    xBaseControlPanel::m_hit_manager.Clear(0);
    m_bInAdjust = TRUE;
    zRect r;
    m_pFrameWnd->GetClientRect(&r);
    // The metrics depend on the frame's width, so they are set before the first bar is measured.
    if (m_pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) xVisualManager::GetInstance()->InitMetrics(r.Width());
    FrameBars frame = BarsOf(m_pFrameWnd);
    m_rcFrame = r;
    void* batch = hdwp;
    if (!batch)
    {
        // Hidden bars in the list are counted too, so this is an upper estimate: five listed bars
        // with caption and status shown give 7. The number is only a starting size for Windows,
        // which enlarges the batch when needed.
        int n = (int)m_lstBars.size() + Shown(frame.caption) + Shown(frame.status) + Shown(frame.tabs);
        batch = ::BeginDeferWindowPos(n);
    }
    const UINT keep = SWP_NOZORDER | SWP_NOACTIVATE;
    // Each panel takes its part of r and returns what is left, so the order of the calls decides
    // who gets the space first. The batch handle must be taken from the return value, because
    // DeferWindowPos may hand back a different one.
    auto place = [&](xBaseControlPanel* panel)
    {
        r = panel->RecalcLayout(r, 0);
        batch = panel->Reposition(nullptr, keep, batch);
    };
    if (Shown(frame.caption)) place(frame.caption);
    if (Shown(frame.status)) place(frame.status);
    m_rcDockBounds = r;
    xDockBar* slots[5] = {};
    // Edge bars are only collected here. Their place in the list does not matter: AdjustDockBars
    // handles them in slot order once the main dock bar and the other bars have taken their space.
    for (xBaseControlPanel* bar : m_lstBars)
    {
        if (!bar->IsBarVisible()) continue;
        xDockBar* dock = AsDockBar(bar);
        if (!dock)
            place(bar);
        else if (dock->GetPanelID() == kMainDockBar)
        {
            r = dock->RecalcLayout(r, 0);
            if (dock->GetPopupUnit())
            {
                // The popped-out unit lies over the client area: the bar goes to the top (no
                // window given, no SWP_NOZORDER).
                TakeTopUnit(dock);
                batch = dock->Reposition(nullptr, SWP_NOACTIVATE, batch);
            }
            else
                batch = dock->Reposition(nullptr, keep, batch);
        }
        else if (dock->GetPanelID() >= kTopDockBar && dock->GetPanelID() <= kBottomDockBar)
            slots[dock->GetPanelID() - kTopDockBar] = dock;
    }
    r = AdjustDockBars(batch, slots, r);
    // The tabs come last, so they get only the space the edge bars have left.
    if (Shown(frame.tabs)) place(frame.tabs);
    m_rcClientArea = r;
    // This needs the caption's new rectangle, and it runs before the windows move so that the maps
    // are current when the bars repaint.
    AllockBackMap();
    // A caller's batch is left open for the caller to end. m_bInAdjust is still set here, so size
    // messages sent while the windows move cannot start a second pass.
    if (!hdwp && batch) ::EndDeferWindowPos((HDWP)batch);
    m_bInAdjust = FALSE;
}

zRect xDockManager::AdjustDockBars(void*& hdwp, xDockBar** bars, zRect rect)
{
    // The hook runs for all visible edge bars before the first takes space, so each sees the same
    // rectangle.
    for (int i = 0; i < 4; ++i)
        if (bars[i] && bars[i]->IsBarVisible()) bars[i]->PreAdjustLayout(rect);
    for (int i = 0; i < 4; ++i)
    {
        xDockBar* bar = bars[i];
        if (!bar || !bar->IsBarVisible()) continue;
        // Top goes first and bottom last, so the side bars lie below the top bar and the bottom
        // bar fits between them. In a width of 1000, a left bar of 200 leaves 800 for the bottom
        // bar.
        rect = bar->RecalcLayout(rect, 0);
        if (bar->GetPopupUnit())
        {
            TakeTopUnit(bar);
            hdwp = bar->Reposition(nullptr, SWP_NOACTIVATE, hdwp);
        }
        else
            hdwp = bar->Reposition(nullptr, SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    }
    return rect;
}

void xDockManager::AllockBackMap()
{
    xVisualManager* vm = xVisualManager::GetInstance();
    Gdiplus::Bitmap* picture = vm->GetBackroundImage();
    xBaseControlPanel* caption = BarsOf(m_pFrameWnd).caption;
    xDockBar* main = GetDockBar(kMainDockBar);
    if (!picture || !caption || !caption->isKindOf(u"xCaptionDockBar") || !main) return;
    // The caption dock bar takes its map through the holder interface it implements.
    auto* holder = dynamic_cast<xBackMapHolder*>(caption);
    if (!holder) return;
    // Either of the two bits is enough to keep the picture. With neither, both bars lose their
    // maps, so none from an earlier layout stays in use.
    if (!(vm->GetVisualFlags() & 0x30))
    {
        holder->SetBackMap(nullptr);
        main->SetBackMap(nullptr);
        return;
    }
    const zRect bar = caption->GetRect();
    const int w = bar.Width(), h = bar.Height();
    const int m = vm->GetMetrics(1, 0) + vm->GetMetrics(8, 0);
    const int t = h + m;
    const int pw = (int)picture->GetWidth(), ph = (int)picture->GetHeight();
    // Protects the divisions below. The maps of the previous layout stay in place.
    if (t <= 0) return;
    // The picture's height is shared out in the ratio h to m and its width is cut to the same
    // scale, at most the whole picture. For w 800, h 30, m 90 and a picture of 1200 by 240: t is
    // 120, hc 60, hb 180, and sw is 1600 capped to 1200.
    const int hc = ph * h / t, hb = ph * m / t, sw = std::min(w * ph / t, pw);
    m_backMapCaption = XBACKMAP{0, 0, sw, hc, 0, 0, w, h};
    m_backMapBar = XBACKMAP{0, hc, sw, hb, 0, 0, w, m};
    // The bars get pointers to the manager's own members, so the manager must outlive their use,
    // and each layout rewrites the maps in place.
    holder->SetBackMap(&m_backMapCaption);
    main->SetBackMap(&m_backMapBar);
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

// Listed bars get the message even while hidden, the frame's own bars only while shown. The code
// is cut to 16 bits: 0x10005 arrives as 5.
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
    // Unlike the frame's own bars above, which are skipped when hidden, a listed bar that is
    // hidden gets an explicit hide.
    for (xBaseControlPanel* bar : m_lstBars) bar->ShowBar(bar->IsBarVisible(), FALSE);
}

void xDockManager::CheckCloseAutoPanel(POINT screenPoint)
{
    xBaseControlPanel* bar = m_pTopUnit ? m_pTopUnit->GetParent() : nullptr;
    auto* frame = DYNAMIC_DOWNCAST(xMDIFrameWnd, m_pFrameWnd);
    if (!bar || !frame) return;
    // Near the bar the pointer may still be on its way back: only a pointer well away counts.
    // Nor on the popped-out unit itself, which reaches past its bar. A pointer back there drops
    // a check started when it was away: fired, it would close nothing but still refuse the
    // click that follows it.
    zRect around = bar->GetWindowRect();
    around.InflateRect(zPixel(20), zPixel(20));
    if (around.PtInRect(screenPoint) || m_pTopUnit->IsNearUnit(screenPoint))
        frame->GetDelayCallback()->Cancel(xDelayCallback::kDockCheck);
    else
        frame->GetDelayCallback()->Startup(m_pTopUnit, nullptr, xDelayCallback::kDockCheck, POINT{0, 0}, 0, 200);
}

// The pointer is read again because it may have moved since the check was started, and the unit
// may have gone in the meantime. The panel passed in is not used.
void xDockManager::OnDelayCallBack(xBaseControlPanel*)
{
    if (!m_pTopUnit) return;
    POINT pt{};
    ::GetCursorPos(&pt);
    CloseTopmostBarFromPoint(CPoint(pt));
}

BOOL xDockManager::CloseTopmostBarFromPoint(CPoint screenPoint)
{
    if (!m_pTopUnit || !m_pTopUnit->CloseAutoPanelFromPoint(screenPoint)) return FALSE;
    // The unit is forgotten only once it is fully collapsed. With another state left the result is
    // still TRUE, and a later call can continue with the same unit.
    if (m_pTopUnit->GetExpandState() == 0) m_pTopUnit = nullptr;
    return TRUE;
}

BOOL xDockManager::CloseTopmostBar()
{
    return m_pTopUnit && m_pTopUnit->CheckExpandState(nullptr, nullptr);
}

// ---------------------------------------------------------------- dock bars and docking

BOOL xDockManager::AddDockBar(UINT id, DWORD align, xDockBar** out)
{
    if (out) *out = nullptr;
    xDockBar* bar = align == 0 ? new xRibbonBar : new xDockBar;
    bar->SetPanelID(id);
    // On failure the bar is not in the list yet, so it is deleted here and the destructor will not
    // meet it again.
    if (!m_pFrameWnd || !bar->Create(m_pFrameWnd, 0, align))
    {
        delete bar;
        return FALSE;
    }
    bar->SetOwner(m_pFrameWnd);
    bar->SetDockSite(m_pFrameWnd);
    if (align == 0)
        m_lstBars.insert(m_lstBars.begin(), bar);
    else
        m_lstBars.push_back(bar);
    if (out) *out = bar;
    return TRUE;
}

BOOL xDockManager::EnableDocking(DWORD style)
{
    const struct
    {
        DWORD flag;
        UINT id;
    } edges[] = {{0x2000, kTopDockBar}, {0x1000, kLeftDockBar}, {0x4000, kRightDockBar}, {0x8000, kBottomDockBar}};
    for (const auto& edge : edges)
    {
        // A bit is recorded only after its bar exists, so a call repeated after a failure makes
        // just the missing bars. Style 0x3000 makes top, then left; the same call again only
        // checks for the main dock bar.
        if (!(style & edge.flag) || (m_dwDockStyle & edge.flag)) continue;
        if (!AddDockBar(edge.id, edge.flag, nullptr)) return FALSE;
        m_dwDockStyle |= edge.flag;
    }
    if (!GetDockBar(kMainDockBar)) return AddDockBar(kMainDockBar, 0, nullptr);
    return TRUE;
}

xDockBar* xDockManager::GetDockBar(UINT id) const
{
    for (xBaseControlPanel* bar : m_lstBars)
        if (xDockBar* dock = AsDockBar(bar); dock && dock->GetPanelID() == id) return dock;
    return nullptr;
}

xToolbarContainer* xDockManager::DockControlBar(xBaseControlPanel* panel, UINT barId)
{
    // A panel with a dock site already belongs somewhere, and adding it again would put it in two
    // places.
    if (!panel || panel->GetDockSite()) return nullptr;
    xDockBar* bar = GetDockBar(barId);
    if (!bar) return nullptr;
    if (panel->isKindOf(xBaseDockUnit::ID()))
    {
        bar->AddTail(panel);
        return nullptr;
    }
    xDockUnit* unit = nullptr;
    // Top and bottom bars collect panels in their first unit. On the left and right, each panel
    // gets a unit of its own.
    if (barId == kTopDockBar || barId == kBottomDockBar) unit = bar->GetFirstUnit();
    if (!unit)
    {
        unit = new xDockUnit;
        // Ten unit ids for each edge bar: top from 20001, left 20011, right 20021, bottom 20031.
        // A unit past the tenth would take the next bar's first id and overwrite its saved
        // state: it gets id 0 and keeps none.
        const int placed = bar->GetCount();
        // The count is taken before the unit is added. The third unit of the left bar has placed =
        // 2 and gets 1 * 10 + 2 + 20001 = 20013.
        unit->SetPanelID(placed < 10 ? (barId - kTopDockBar) * 10 + placed + kTopDockBar : 0);
        unit->Expaind(barId == kTopDockBar || barId == kBottomDockBar);
        bar->AddTail(unit);
    }
    return unit->AddControlBar(panel);
}

xToolbarContainer* xDockManager::DockMainToolbar(xDockPanel* panel)
{
    xDockBar* bar = GetDockBar(kMainDockBar);
    if (!bar && !AddDockBar(kTopDockBar, 0x2000, &bar)) return nullptr;
    xDockUnit* unit = bar->GetFirstUnit();
    if (!unit)
    {
        unit = new xDockUnit;
        unit->SetPanelID(0);
        unit->Expaind(TRUE);
        bar->AddTail(unit);
    }
    return unit->AddControlBar(panel);
}

BOOL xDockManager::DockUnitBar(xBaseDockUnit* unit, UINT barId)
{
    xDockBar* bar = GetDockBar(barId);
    if (!bar) return FALSE;
    bar->AddTail(unit);
    return TRUE;
}

// Measured on the client area of the last layout, or the one set with SetClientAreaBounds. The
// result is not clamped and turns negative in a small frame, so callers must expect values below
// zero.
int xDockManager::GetUseableSpace(BOOL horizontal) const
{
    const xLengths& lengths = xGetLengths();
    if (horizontal) return m_rcClientArea.Width() - zPixel(5) - lengths.dockFreeCx;
    return m_rcClientArea.Height() - zPixel(5) - lengths.dockFreeCy;
}

// Empty bars add nothing, and the main dock bar's alignment is 0. With units in the top and left
// bars the result is 0x3000.
DWORD xDockManager::GetDockingState() const
{
    DWORD state = 0;
    for (xBaseControlPanel* bar : m_lstBars)
        if (xDockBar* dock = AsDockBar(bar); dock && dock->GetHead()) state |= dock->GetDockingAlignment();
    return state & 0xF000;
}

void xDockManager::RedrawDockBars()
{
    for (xBaseControlPanel* bar : m_lstBars)
    {
        xDockBar* dock = AsDockBar(bar);
        CWnd* site = dock ? dock->GetDockSite() : nullptr;
        if (site && ::IsWindow(site->GetSafeHwnd()))
            site->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void xDockManager::EnumTabPanel(UINT commandId, const std::function<void(xBaseControlPanel*)>& fn)
{
    // fn must not add or remove bars: that would invalidate the iteration over the list.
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
// Any change to the header or record layout needs a new number here, since LoadState ignores a
// file whose version differs.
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
        // The casts fix the field widths LoadState counts on: version at byte 0, options at 2, 6
        // and 10, count at 14, then 8 bytes per record. Three records make 42 bytes.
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
    // The file is outside input: every field is read by its bytes, the count is believed only as
    // far as whole records follow it, and nothing is taken from a header that is cut or foreign.
    const zwstr path = folder + u"state";
    zFileSerializer file(1);
    if (!file.Open(path.GetString(), kDockStateBuffer)) return;
    // Puts n bytes together, lowest first, whatever the machine's own byte order: 03 10 gives
    // 0x1003.
    auto word = [](const BYTE* b, int n)
    {
        DWORD v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | b[i];
        return v;
    };
    BYTE header[18] = {};
    std::vector<XSTATE> records;
    const bool whole = file.Read(header, sizeof header) == (LONG)sizeof header && word(header, 2) == kDockStateVersion;
    if (whole)
    {
        const DWORD count = word(header + 14, 4);
        BYTE record[8];
        // Nothing is reserved from the count, so a huge one costs no memory. A count of 1000 over
        // three whole records and five stray bytes yields three.
        for (DWORD i = 0; i < count && file.Read(record, sizeof record) == (LONG)sizeof record; ++i)
            records.push_back(XSTATE{(UINT)word(record, 4), (LONG)word(record + 4, 4)});
    }
    file.Close();
    // A file without a whole record leaves every setting as it is, the options included.
    if (!whole || records.empty()) return;
    xMDIFrameWnd::m_dwUIOption = word(header + 2, 4);
    xMDIFrameWnd::m_dwTabDelay = word(header + 6, 4);
    xMDIFrameWnd::m_dwButtonDelay = word(header + 10, 4);
    zTypedMap<UINT, LONG> map;
    // The map keeps the first value of a key stored twice.
    for (const XSTATE& state : records)
        map.Insert(state.key, state.value);
    if (map.IsEmpty()) return;
    // Runs after the options are set. Bars must already be registered to get their values, as the
    // map is gone when this returns.
    for (xBaseControlPanel* bar : m_lstBars)
        if (bar->isKindOf(xBaseControlPanel::ID())) bar->LoadState(map);
}
