// The elementary function list.
#include "app/dialogs/function/epdlgfunlist.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"

namespace fun_list
{
// Shows a fixed set of curve families in a two-column list and remembers which row was chosen.
// OnInitDialog fills the list from two tables of string IDs. OnItemChanged then records the
// selected row and enables OK, and OnOK closes the dialog only if a row was recorded.
const int kRows = 18;
const WORD kNames[kRows] = {2788, 2789, 2800, 2801, 2802, 2803, 2804, 2805, 2806,
                            2807, 2808, 2809, 2820, 2821, 2822, 2823, 2824, 2825};
// Parallel to kNames: one index gives both strings of a row, so the two tables and kRows must
// change together.
const WORD kDescriptions[kRows] = {2826, 2827, 2828, 2829, 2840, 2841, 2842, 2843, 2844,
                                   2845, 2846, 2847, 2848, 2849, 2860, 2861, 2862, 2863};

#include "app/dialogs/function/epdlgfunlist.dlg.h"
} // namespace fun_list

BEGIN_MESSAGE_MAP(epDlgFunList, xDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_FUNLIST_LIST, OnItemChanged)
END_MESSAGE_MAP()

epDlgFunList::epDlgFunList(CWnd* parent) : epModalDialog(IDD_FUNCTIONLIST, parent)
{
    InitModalIndirect(&fun_list::kTemplate, parent);
}

WORD epDlgFunList::GetRowName(int row)
{
    // Row 17 is the last valid one; -1, the value of GetSelected before a choice, gives 0.
    return row >= 0 && row < fun_list::kRows ? fun_list::kNames[row] : 0;
}

WORD epDlgFunList::GetRowDescription(int row)
{
    return row >= 0 && row < fun_list::kRows ? fun_list::kDescriptions[row] : 0;
}

BOOL epDlgFunList::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_FUNLIST_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, eString(2786).GetString(), LVCFMT_LEFT, zPixel(100));
    m_list.InsertColumn(1, eString(2787).GetString(), LVCFMT_LEFT, zPixel(290));
    for (int row = 0; row < fun_list::kRows; ++row)
    {
        m_list.InsertItem(row, eString(fun_list::kNames[row]).GetString());
        m_list.SetItemText(row, 1, eString(fun_list::kDescriptions[row]).GetString());
    }
    return TRUE;
}

void epDlgFunList::OnItemChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    const int count = m_list.GetItemCount();
    // Notices also arrive for items losing their selection. With nothing selected, the earlier
    // choice stays in m_nSelected and OK stays enabled.
    if (count <= 1 || m_list.GetSelectedCount() == 0) return;
    // From the last row up: the first selected row whose next row is not selected.
    for (int row = count - 1; row >= 0; --row)
    {
        if (!(m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
        if (row + 1 < count && (m_list.GetItemState(row + 1, LVIS_SELECTED) & LVIS_SELECTED)) continue;
        m_nSelected = row;
        EnableDlgItem(IDOK, TRUE);
        return;
    }
}

void epDlgFunList::OnOK()
{
    if (m_nSelected >= 0) EndDialog(IDOK);
}
