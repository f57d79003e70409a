// Command targets: the map search, command and notification dispatch, command-UI updates.
#include "platform/mfc/src/mfc_internal.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace mfc_cmdtarget
{
// Tables shorter than this are scanned: a scan of a few entries costs less than a hash.
const size_t kIndexFrom = 16;

bool Matches(const AFX_MSGMAP_ENTRY& e, UINT nMsg, UINT nCode, UINT nID)
{
    return e.nMessage == nMsg && e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
}

// The look-up index of one long table: the first entry of every single-id key, and the range
// entries in table order, so that the table's first match still wins.
struct MapIndex
{
    static uint64_t Key(UINT nMsg, UINT nCode, UINT nID)
    {
        return ((uint64_t)nMsg << 40) ^ ((uint64_t)(nCode & 0xFFFF) << 24) ^ (uint64_t)nID;
    }
    std::unordered_map<uint64_t, std::vector<size_t>> single; // keys may collide: all candidates
    std::vector<size_t> ranges;
    const AFX_MSGMAP_ENTRY* table = nullptr;
    bool scan = false; // too short to index

    const AFX_MSGMAP_ENTRY* Find(UINT nMsg, UINT nCode, UINT nID) const
    {
        size_t best = SIZE_MAX;
        auto hit = single.find(Key(nMsg, nCode, nID));
        if (hit != single.end())
            for (size_t i : hit->second)
                if (Matches(table[i], nMsg, nCode, nID))
                {
                    best = i;
                    break;
                }
        for (size_t i : ranges)
        {
            if (i >= best) break;
            if (Matches(table[i], nMsg, nCode, nID))
            {
                best = i;
                break;
            }
        }
        return best == SIZE_MAX ? nullptr : &table[best];
    }
};

// Message maps are static tables that never change, so each is indexed once, on its first
// look-up, per thread (no lock on the road of every message).
const MapIndex& IndexOf(const AFX_MSGMAP_ENTRY* table)
{
    thread_local std::unordered_map<const AFX_MSGMAP_ENTRY*, MapIndex> indexes;
    thread_local const AFX_MSGMAP_ENTRY* lastTable = nullptr;
    thread_local const MapIndex* lastIndex = nullptr;
    if (table == lastTable) return *lastIndex;
    MapIndex& index = indexes[table];
    if (!index.table)
    {
        index.table = table;
        size_t n = 0;
        while (table[n].nSig != AfxSig_end)
            n++;
        index.scan = n < kIndexFrom;
        for (size_t i = 0; i < n && !index.scan; i++)
        {
            const AFX_MSGMAP_ENTRY& e = table[i];
            if (e.nID == e.nLastID)
                index.single[MapIndex::Key(e.nMessage, e.nCode, e.nID)].push_back(i);
            else if (e.nID < e.nLastID)
                index.ranges.push_back(i);
        }
    }
    lastTable = table;
    lastIndex = &index;
    return index;
}
} // namespace mfc_cmdtarget

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT nMsg, UINT nCode,
                                                   UINT nID)
{
    const mfc_cmdtarget::MapIndex& index = mfc_cmdtarget::IndexOf(entry);
    if (!index.scan) return index.Find(nMsg, nCode, nID);
    for (; entry->nSig != AfxSig_end; entry++)
        if (mfc_cmdtarget::Matches(*entry, nMsg, nCode, nID)) return entry;
    return nullptr;
}

namespace
{

// Calls a command, update or notification handler by its signature; TRUE when handled.
BOOL DispatchCmdMsg(CCmdTarget* target, UINT nID, int nCode, AFX_PMSG pfn, void* extra, UINT_PTR sig)
{
    auto* notify = static_cast<AFX_NOTIFY*>(extra);
    switch (sig)
    {
    case AfxSigCmd_v:
        (target->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (target->*afx::MemberCast<AFX_PMSG_b>(pfn))();
    case AfxSigCmd_RANGE:
        (target->*afx::MemberCast<AFX_PMSG_u>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (target->*afx::MemberCast<AFX_PMSG_bu>(pfn))(nID);
    case AfxSigCmdUI:
    {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        cmdUI->m_bContinueRouting = FALSE;
        (target->*afx::MemberCast<AFX_PMSG_cmdui>(pfn))(cmdUI);
        return !cmdUI->m_bContinueRouting;
    }
    case AfxSigNotify_v:
        (target->*afx::MemberCast<AFX_PMSG_nv>(pfn))(notify->pNMHDR, notify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        return (target->*afx::MemberCast<AFX_PMSG_nb>(pfn))(notify->pNMHDR, notify->pResult);
    case AfxSigNotify_RANGE:
        (target->*afx::MemberCast<AFX_PMSG_unv>(pfn))(nID, notify->pNMHDR, notify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        return (target->*afx::MemberCast<AFX_PMSG_unb>(pfn))(nID, notify->pNMHDR, notify->pResult);
    default:
        (void)nCode;
        return FALSE;
    }
}

} // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    UINT nMsg = 0;
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI)
    {
        nMsg = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    if (nMsg == 0) nMsg = WM_COMMAND;
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    {
        const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, nMsg, (UINT)nCode, nID);
        if (!entry) continue;
        if (handlerInfo)
        {
            handlerInfo->pTarget = this;
            handlerInfo->pmf = entry->pfn;
            return TRUE;
        }
        return DispatchCmdMsg(this, nID, nCode, entry->pfn, pExtra, entry->nSig);
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (!m_oldCursor) m_oldCursor = old;
}

void CCmdTarget::EndWaitCursor()
{
    SetCursor(m_oldCursor ? m_oldCursor : LoadCursorW(nullptr, IDC_ARROW));
    m_oldCursor = nullptr;
}

void CCmdTarget::RestoreWaitCursor()
{
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

// ---------------------------------------------------------------- CCmdUI

void CCmdUI::Enable(BOOL on)
{
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
    if (m_pOther && !on && ::GetFocus() == m_pOther->m_hWnd)
        ::SetFocus(::GetParent(m_pOther->m_hWnd)); // a disabled control must not keep the focus
    if (m_pOther) ::EnableWindow(m_pOther->m_hWnd, on);
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
}

void CCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR text)
{
    // Updates run at every idle time: an unchanged text is left alone, so that the element is
    // not repainted (which would make the next idle time, and so on without end).
    if (!m_pOther) return;
    if (mfc_internal::WindowText(m_pOther->m_hWnd) == CString(text)) return;
    ::SetWindowTextW(m_pOther->m_hWnd, text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Separators and invalid ids have no state.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
    m_bEnableChanged = FALSE;
    BOOL answered = target->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return answered;
}
