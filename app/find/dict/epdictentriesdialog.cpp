// What the dictionary entry editors share: the copy, its row model and the keyword list.
#include "app/find/dict/epdictentriesdialog.h"

#include "app/find/dict/epdicttext.h"
#include "document/exam/esdict.h"

namespace
{
// The height of a keyword row.
constexpr int kRowHeight = 17;
} // namespace

epDictEntriesDialog::epDictEntriesDialog(UINT id, esDict* copy, esFontManager* fonts, int headerHeight,
                                         CWnd* parent)
    : epModalDialog(id, parent), m_pDict(copy), m_model(fonts), m_nHeaderHeight(headerHeight)
{
}

int epDictEntriesDialog::SelectedEntry() const
{
    const int row = m_wndList.GetCurSel();
    return m_pDict && row >= 0 && row < m_pDict->GetCount() ? row : -1;
}

void epDictEntriesDialog::Refresh()
{
    m_model.ShowDict(m_pDict);
    ShowRows();
    m_wndList.Invalidate();
}

void epDictEntriesDialog::ShowRows()
{
    m_wndList.SetItemData(&m_model, kRowHeight, m_nHeaderHeight, 0);
}

void epDictEntriesDialog::SelectRow(int row)
{
    m_wndList.SetCurSel(row, TRUE);
    m_wndList.Invalidate();
}

BOOL epDictEntriesDialog::DeleteEntry(int row, BOOL ask)
{
    if (ask && !epDictAskAbout(3060, m_pDict->GetKey(row).GetString())) return FALSE;
    // The model points into the buffer the deletion changes.
    m_model.SetEntries(nullptr, nullptr, 0);
    m_pDict->Delete(row);
    Refresh();
    m_bModified = TRUE;
    return TRUE;
}
