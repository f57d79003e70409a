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

inline bool Matches(const AFX_MSGMAP_ENTRY& e, UINT nMsg, UINT nCode, UINT nID)
{
    return e.nMessage == nMsg && e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
}

// The look-up index of one long table: the first entry of every single-id key, and the range
// entries in table order, so that the table's first match still wins.
struct MapIndex
{
    // Open addressing over a power-of-two table: one probe for almost every look-up. A slot
    // holds the id of its key, so that a probe past another key does not read the table, and
    // the table position + 1 of the first entry of its key (0: empty).
    struct Slot
    {
        UINT id;
        uint32_t at;
    };
    std::vector<Slot> slots;
    unsigned shift = 64;
    std::vector<size_t> ranges;
    const AFX_MSGMAP_ENTRY* table = nullptr;
    bool scan = false; // too short to index

    // Multiplicative hashing by the top bits: the ids of a map mostly run in sequences, which
    // this spreads evenly over the slots.
    size_t Home(UINT msg, UINT code, UINT id) const
    {
        const uint64_t key = (uint64_t)id ^ ((uint64_t)msg << 32 | code) * 0xC2B2AE3D27D4EB4Full;
        return (size_t)((key * 0x9E3779B97F4A7C15ull) >> shift);
    }
    void Build(size_t count)
    {
        size_t size = 16;
        shift = 60;
        while (size < count * 2)
            size *= 2, shift--;
        slots.assign(size, Slot{0, 0});
        const size_t mask = size - 1;
        for (size_t i = 0; i < count; i++)
        {
            const AFX_MSGMAP_ENTRY& e = table[i];
            if (e.nID < e.nLastID)
            {
                ranges.push_back(i);
                continue;
            }
            if (e.nID > e.nLastID) continue; // matches nothing
            for (size_t at = Home(e.nMessage, e.nCode, e.nID);; at = (at + 1) & mask)
            {
                if (!slots[at].at)
                {
                    slots[at] = Slot{e.nID, (uint32_t)(i + 1)};
                    break;
                }
                const AFX_MSGMAP_ENTRY& held = table[slots[at].at - 1];
                if (held.nMessage == e.nMessage && held.nCode == e.nCode && held.nID == e.nID) break; // first stays
            }
        }
    }
    const AFX_MSGMAP_ENTRY* Find(UINT nMsg, UINT nCode, UINT nID) const
    {
        size_t best = SIZE_MAX;
        const size_t mask = slots.size() - 1;
        for (size_t at = Home(nMsg, nCode, nID); slots[at].at; at = (at + 1) & mask)
            if (slots[at].id == nID && Matches(table[slots[at].at - 1], nMsg, nCode, nID))
            {
                best = slots[at].at - 1;
                break;
            }
        for (size_t i : ranges)
        {
            if (i >= best) break;
            if (Matches(table[i], nMsg, nCode, nID)) return &table[i];
        }
        return best == SIZE_MAX ? nullptr : &table[best];
    }
};

// Message maps are static tables that never change, so each is indexed once, on its first
// look-up, per thread (no lock on the road of every message). The last table asked for is
// remembered in the static TLS block (a window's messages and a pass of updates ask the same
// table in a row), so that the common look-up reads two words instead of the thread's map.
thread_local const AFX_MSGMAP_ENTRY* t_lastTable __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local const MapIndex* t_lastIndex __attribute__((tls_model("initial-exec"))) = nullptr;
// Set once the thread's indexes are destroyed (at its exit): messages handled later, by objects
// destroyed after them, are looked up by scanning.
thread_local bool t_indexesGone __attribute__((tls_model("initial-exec"))) = false;

struct ThreadIndexes
{
    ThreadIndexes() = default;
    ThreadIndexes(const ThreadIndexes&) = delete;
    ThreadIndexes& operator=(const ThreadIndexes&) = delete;
    ~ThreadIndexes()
    {
        t_lastTable = nullptr;
        t_lastIndex = nullptr;
        t_indexesGone = true;
    }
    std::unordered_map<const AFX_MSGMAP_ENTRY*, MapIndex> indexes;
};

// The table's index; null for a table short enough to scan (or after the thread's indexes).
// Internal, as FindEntry, so that a routed command reaches them without the library's
// interposable calls.
static const MapIndex* IndexOf(const AFX_MSGMAP_ENTRY* table)
{
    if (table == t_lastTable) return t_lastIndex;
    if (t_indexesGone) return nullptr;
    thread_local ThreadIndexes mine;
    MapIndex& index = mine.indexes[table];
    if (!index.table)
    {
        index.table = table;
        size_t n = 0;
        while (table[n].nSig != AfxSig_end)
            n++;
        index.scan = n < kIndexFrom;
        if (!index.scan) index.Build(n);
    }
    t_lastTable = table;
    t_lastIndex = index.scan ? nullptr : &index;
    return t_lastIndex;
}
static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP_ENTRY* entry, UINT nMsg, UINT nCode, UINT nID)
{
    if (const MapIndex* index = IndexOf(entry)) return index->Find(nMsg, nCode, nID);
    for (; entry->nSig != AfxSig_end; entry++)
        if (Matches(*entry, nMsg, nCode, nID)) return entry;
    return nullptr;
}
} // namespace mfc_cmdtarget

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT nMsg, UINT nCode,
                                                   UINT nID)
{
    return mfc_cmdtarget::FindEntry(entry, nMsg, nCode, nID);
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
        const AFX_MSGMAP_ENTRY* entry = mfc_cmdtarget::FindEntry(map->lpEntries, nMsg, (UINT)nCode, nID);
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
