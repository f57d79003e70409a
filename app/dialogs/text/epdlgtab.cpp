// The tab-stop dialog.
#include "app/dialogs/text/epdlgtab.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epimagestrip.h"
#include "platform/user/include/user_dlgtext.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"

namespace
{
constexpr WORD kTsTabGroup = 0x5100;
constexpr WORD kTsTabStops = 0x5161;
constexpr WORD kTsTabStep = 0x5112;
constexpr WORD kTsIdsTabUnit = 2009;
constexpr WORD kTsIdsClearOne = 2040;
constexpr WORD kTsIdsClearAll = 2041;
constexpr WORD kTsIdsTooMany = 2042;
// The low 24 bits of a stop word. MakeStop, SortStops, FindNear and the loader all cut the
// position out with this mask, so that the kind and leader bits never enter a comparison or a
// distance.
constexpr DWORD kTsPositionMask = 0xFFFFFF;
// Layout units to a tenth of a millimetre, and the distance under which Set moves a stop.
constexpr int kTsUnitsPerTenth = 40;
// In layout units: 400 / 40 is 10 tenths, that is one millimetre. The comparison is strict, so a
// stop exactly 400 units away counts as a separate one.
constexpr DWORD kTsNearUnits = 400;
constexpr int kTsUnitCm = 1;
// The image list leaves this colour out (the pictures are laid on the list's own background,
// so that their smoothed edges blend with it).
constexpr COLORREF kTsMaskColour = 255;

// Tab order is template order; each radio group starts with WS_GROUP. The group boxes come last
// so that clicks reach the controls they frame.
#include "app/dialogs/text/epdlgtab.dlg.h"

// Ordered by leader value: the index here is the number stored in bits 24-27 of a stop word, so
// reordering the table would check the wrong button. The ids are not consecutive (5450, then 5023
// to 5026), which is also why the message map needs two ranges for the leaders.
const UINT kTsLeaderIds[] = {IDC_TABS_LEADER_NONE, IDC_TABS_LEADER_DOTS, IDC_TABS_LEADER_DASHES, IDC_TABS_LEADER_LINE,
                           IDC_TABS_LEADER_SPACED};

// Only painting and timers: a click or key taken here would run a second command (a second OK)
// inside the handler that pumps.
void PumpTabPaintAndTimers()
{
    MSG msg;
    // The count bounds the loop: a window that does not validate its region gets WM_PAINT again
    // and again, and the queue would never run dry.
    for (int guard = 0; guard < 1000; ++guard)
    {
        // Timers are looked for only when no paint is waiting; the loop ends once neither is
        // found.
        if (!PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE) &&
            !PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
            break;
        DispatchMessageW(&msg);
    }
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgTab, xDialog)
ON_BN_CLICKED(IDC_TABS_SET, OnSetTabStop)
ON_BN_CLICKED(IDC_TABS_CLEAR, OnClearTab)
ON_BN_CLICKED(IDC_TABS_CLEAR_ALL, OnClearAllTabs)
ON_BN_CLICKED(IDC_TABS_OK, OnBnClickedOk)
ON_BN_CLICKED(IDC_TABS_CANCEL, OnBnClickedCancel)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABS_LEFT, IDC_TABS_EQUAL, OnKindRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABS_LEADER_DOTS, IDC_TABS_LEADER_SPACED, OnLeaderRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABS_LEADER_NONE, IDC_TABS_LEADER_NONE, OnLeaderRadio)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_TABS_LIST, OnTabSelChanged)
END_MESSAGE_MAP()

epDlgTab::epDlgTab(esPropManager* bag, CWnd* parent) : xDialog(IDD_TABSTOPS, parent), m_pBag(bag)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    epRegisterDialogTemplateOnce<kTsTabTemplate>(IDD_TABSTOPS);
}

void epDlgTab::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TABS_DEFAULT, m_default);
    DDX_Control(dx, IDC_TABS_POSITION, m_position);
    DDX_Control(dx, IDC_TABS_LIST, m_list);
}

zwstr epDlgTab::TabLabel(int tenths)
{
    // Hundredths are kept only as far as needed: 100 gives "1", 150 gives "1.5", 125 gives "1.25".
    // The two-digit form keeps the inner zero, so 105 reads "1.05" and not "1.5".
    zwstr label;
    const int whole = tenths / 100, fraction = tenths % 100;
    if (fraction == 0)
        label.Format(u"%d", whole);
    else if (fraction % 10 == 0)
        label.Format(u"%d.%d", whole, fraction / 10);
    else
        label.Format(u"%d.%02d", whole, fraction);
    return label + u" " + eString(kTsIdsTabUnit);
}

DWORD epDlgTab::MakeStop(int kind, int leader, DWORD position)
{
    // Kind 1, leader 2 at 4000 units (0xFA0) gives 0x12000FA0; kind 3 with the same leader gives
    // 0x30000FA0. The mask keeps an oversized position from spilling into the leader and kind
    // bits.
    DWORD word = ((DWORD)kind << 28) | (position & kTsPositionMask);
    if (kind != kKindVertical) word |= ((DWORD)leader & 0xF) << 24;
    return word;
}

BOOL epDlgTab::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_position.Format(20, 50000, kTsUnitCm, 2, TRUE, -1);
    m_position.SetID(IDC_TABS_POSITION);
    m_default.Format(20, 1000, kTsUnitCm, 2, TRUE, -1);
    m_default.SetID(IDC_TABS_DEFAULT);
    MakeImages();
    m_list.SetImageList(&m_images, TVSIL_NORMAL);
    m_position.SetValue(100);
    m_default.SetValue(100);
    CheckRadioButton(IDC_TABS_LEFT, IDC_TABS_EQUAL, IDC_TABS_LEFT);
    SetButtonCheck(IDC_TABS_LEADER_NONE, 1);
    LoadTabGroup();
    UpdateTabButtons();
    // Reset last, so that flags raised while the controls were being filled do not count as the
    // user's changes; OK relies on this to answer kTabsUnchanged.
    m_dwChanges = 0;
    return TRUE;
}

void epDlgTab::MakeImages()
{
    // The six kinds.
    epLoadImageStrip(m_images, u"Images/TabKinds.png", 6, kTsMaskColour);
}

HTREEITEM epDlgTab::AddStop(const zwstr& label, DWORD word)
{
    // The kind doubles as the picture's index, so the strip must hold its pictures in kind order.
    const int kind = (int)(word >> 28);
    HTREEITEM item = m_list.InsertItem(label, kind, kind);
    if (item) m_list.SetItemData(item, word);
    return item;
}

void epDlgTab::LoadTabGroup()
{
    // Without a bag, a group or a default-tab item the edit is disabled and OK neither checks nor
    // writes it. An item whose state is not 1 shows an empty edit, which OK leaves unwritten
    // unless a value is entered.
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kTsTabGroup) : nullptr;
    esPropItem* step = group ? group->Find(kTsTabStep) : nullptr;
    m_bHasDefault = step != nullptr;
    if (!step)
        m_default.EnableWindow(FALSE);
    else if (step->GetModifyState() == 1)
        m_default.SetValue(step->GetIntValue());
    else
        m_default.SetEmpty();
    esPropItem* stops = group ? group->Find(kTsTabStops) : nullptr;
    if (!stops) return;
    if (stops->GetModifyState() != 1)
    {
        m_position.SetEmpty();
        // The list stays empty here although there are stops to remove; the flag keeps Clear All
        // enabled in that case.
        m_bDiffered = TRUE;
        return;
    }
    int length = 0;
    const DWORD* words = static_cast<const DWORD*>(stops->GetData(length));
    // The length is in bytes, four to a stop; an incomplete word at the end is ignored.
    if (!words || length < 4) return;
    for (int i = 0; i < length / 4; ++i) AddStop(TabLabel((int)((words[i] & kTsPositionMask) / kTsUnitsPerTenth)), words[i]);
    SortStops(0);
    // Selecting the first stop runs OnTabSelChanged, which fills the position, kind and leader
    // controls from it.
    if (HTREEITEM first = m_list.GetRootItem()) m_list.SelectItem(first);
}

std::vector<DWORD> epDlgTab::GetStops() const
{
    std::vector<DWORD> stops;
    if (!m_list.GetSafeHwnd()) return stops;
    for (HTREEITEM item = m_list.GetRootItem(); item; item = m_list.GetNextSiblingItem(item))
        stops.push_back((DWORD)m_list.GetItemData(item));
    return stops;
}

void epDlgTab::SortStops(DWORD keep)
{
    // Rebuilds the list from a copy, so every HTREEITEM held from before the call is invalid
    // afterwards. Labels are carried over as text, not formed anew from the words. A keep of 0
    // selects nothing.
    struct Stop
    {
        zwstr label;
        DWORD word;
    };
    std::vector<Stop> stops;
    for (HTREEITEM item = m_list.GetRootItem(); item; item = m_list.GetNextSiblingItem(item))
        stops.push_back({zwstr(m_list.GetItemText(item).GetString()), (DWORD)m_list.GetItemData(item)});
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return (a.word & kTsPositionMask) < (b.word & kTsPositionMask); });
    // Deleting items can move the selection and send notices; the flag makes OnTabSelChanged
    // ignore them, so the kind, leader and position the user set survive the rebuild. It is
    // lowered before the final SelectItem, whose notice is wanted.
    m_bClearing = TRUE;
    m_list.DeleteAllItems();
    HTREEITEM kept = nullptr;
    for (const Stop& stop : stops)
    {
        HTREEITEM item = AddStop(stop.label, stop.word);
        if (keep && stop.word == keep && !kept) kept = item;
    }
    m_bClearing = FALSE;
    if (kept) m_list.SelectItem(kept);
}

void epDlgTab::OnTabSelChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    if (m_bClearing) return;
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item) return;
    const DWORD word = (DWORD)m_list.GetItemData(item);
    m_nKind = (int)(word >> 28);
    m_nLeader = (int)((word >> 24) & 0xF);
    // The word has room for kinds up to 15 but there are six buttons; for a higher kind the radio
    // buttons stay as they were.
    if (m_nKind <= 5) CheckRadioButton(IDC_TABS_LEFT, IDC_TABS_EQUAL, IDC_TABS_LEFT + m_nKind);
    for (int i = 0; i < 5; ++i) SetButtonCheck(kTsLeaderIds[i], i == m_nLeader ? 1 : 0);
    m_position.SetValue((word & kTsPositionMask) / kTsUnitsPerTenth);
    UpdateLeaderEnable();
    UpdateTabButtons();
}

void epDlgTab::OnKindRadio(UINT)
{
    UpdateRadioValue(IDC_TABS_LEFT, m_nKind);
    UpdateLeaderEnable();
}

void epDlgTab::OnLeaderRadio(UINT)
{
    UpdateRadioValue(IDC_TABS_LEADER_NONE, m_nLeader);
    UpdateLeaderEnable();
}

void epDlgTab::UpdateLeaderEnable()
{
    for (UINT id : kTsLeaderIds) EnableDlgItem(id, m_nKind != kKindVertical);
}

HTREEITEM epDlgTab::FindNear(DWORD position) const
{
    auto near = [&](HTREEITEM item)
    {
        const DWORD at = (DWORD)m_list.GetItemData(item) & kTsPositionMask;
        // The smaller is taken from the larger because the values are unsigned and a negative
        // difference would wrap to a huge one.
        return (at > position ? at - position : position - at) < kTsNearUnits;
    };
    // The selected stop is tried first, so that with two stops in reach the one the user is
    // looking at is changed; otherwise the first in list order wins.
    HTREEITEM selected = m_list.GetSelectedItem();
    if (selected && near(selected)) return selected;
    for (HTREEITEM item = m_list.GetRootItem(); item; item = m_list.GetNextSiblingItem(item))
        if (item != selected && near(item)) return item;
    return nullptr;
}

void epDlgTab::OnSetTabStop()
{
    if (!m_position.UpdateData(TRUE) || m_position.IsEmpty()) return;
    CString text;
    m_position.GetWindowText(text);
    zwstr label(text.GetString());
    DWORD position = (DWORD)(m_position.GetValue() * kTsUnitsPerTenth);
    HTREEITEM match = FindNear(position);
    if (match)
    {
        // A stop in reach keeps its exact position and only its kind and leader change. A stop at
        // 4010 units shows as 100 tenths, which converts back to 4000; taking 4010 from the match
        // keeps it from drifting when only its kind is changed.
        position = (DWORD)m_list.GetItemData(match) & kTsPositionMask;
        m_position.SetValue(position / kTsUnitsPerTenth);
    }
    const DWORD word = MakeStop(m_nKind, m_nLeader, position);
    if (match)
    {
        m_list.SetItemData(match, word);
        m_list.SetItemImage(match, m_nKind, m_nKind);
    }
    else if ((int)m_list.GetCount() < kMaxStops)
        AddStop(label, word);
    else
    {
        esMsgBox(kTsIdsTooMany, MB_ICONINFORMATION);
        return;
    }
    SortStops(word);
    m_dwChanges |= ChangedStops;
    UpdateTabButtons();
}

void epDlgTab::OnClearTab()
{
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item) return;
    zwstr question;
    question.Format(eString(kTsIdsClearOne), m_list.GetItemText(item).GetString());
    if (esMsgBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // The neighbour is selected before the deletion, while the item can still lead to it: the
    // following stop, or for the last one the stop before it. The selection notice loads the
    // neighbour's values into the controls.
    HTREEITEM next = m_list.GetNextSiblingItem(item);
    if (!next) next = m_list.GetPrevSiblingItem(item);
    if (next) m_list.SelectItem(next);
    m_list.DeleteItem(item);
    m_dwChanges |= ChangedStops;
    UpdateTabButtons();
}

void epDlgTab::OnClearAllTabs()
{
    if (esMsgBox(kTsIdsClearAll, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    m_bClearing = TRUE;
    m_list.DeleteAllItems();
    // Once cleared, the differing stops count as replaced by an empty list, which OK then writes;
    // with the list empty this also disables Clear All.
    m_bDiffered = FALSE;
    UpdateTabButtons();
    m_dwChanges |= ChangedStops;
    // The flag stays up during the pump, so selection notices arriving from it are ignored as
    // well.
    PumpTabPaintAndTimers();
    m_bClearing = FALSE;
}

void epDlgTab::UpdateTabButtons()
{
    const BOOL any = m_list.GetCount() > 0;
    EnableDlgItem(IDC_TABS_CLEAR, any);
    EnableDlgItem(IDC_TABS_CLEAR_ALL, any || m_bDiffered);
    EnableDlgItem(IDC_TABS_SET, !m_position.IsInvalidate());
}

BOOL epDlgTab::OnChangeNotify(UINT id, long)
{
    if (id == IDC_TABS_DEFAULT) m_dwChanges |= ChangedDefault;
    if (id == IDC_TABS_POSITION) UpdateTabButtons();
    return 0;
}

BOOL epDlgTab::OnReturnKey(CWnd* focus)
{
    // Handles are compared, as the focus may come as another CWnd object for the same window.
    // FALSE leaves the key to the caller.
    if (!focus || focus->GetSafeHwnd() != m_position.GetSafeHwnd()) return FALSE;
    OnSetTabStop();
    return TRUE;
}

void epDlgTab::OnBnClickedOk()
{
    // A default tab that fails its check keeps the dialog open, before anything is written to the
    // bag.
    if (m_bHasDefault && !m_default.UpdateData(TRUE)) return;
    if (!m_dwChanges)
    {
        EndDialog(kTabsUnchanged);
        return;
    }
    esPropGroup* group = m_pBag ? m_pBag->GetPropGroup(kTsTabGroup, nullptr) : nullptr;
    if (group && (m_dwChanges & ChangedStops))
    {
        // The stops come from the list alone: a position typed but not set is not written. An
        // empty list is written as a null pointer with size 0, which still replaces the old stops.
        const std::vector<DWORD> stops = GetStops();
        group->UpdateItem(kTsTabStops, stops.empty() ? nullptr : stops.data(), (int)(stops.size() * sizeof(DWORD)), 1);
    }
    if (group && (m_dwChanges & ChangedDefault) && m_bHasDefault && !m_default.IsEmpty())
        group->UpdateItem(kTsTabStep, (int)m_default.GetValue(), 1);
    EndDialog(IDOK);
}

void epDlgTab::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}
