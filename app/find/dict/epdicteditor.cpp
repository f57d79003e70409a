// The text-block dictionary editor.
#include "app/find/dict/epdicteditor.h"

#include <algorithm>

#include "app/find/dict/epdictpreview.h"
#include "app/find/dict/epdlgtextpapedit.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/doc/esminidoc.h"
#include "document/exam/esdict.h"
#include "platform/user/include/user_dlgtext.h"
#include "winresource.h"

namespace
{
#include "app/find/dict/epdicteditor.dlg.h"
} // namespace

// Runs the text-block dictionary editor on a borrowed copy of the dictionary. List notifications
// and button clicks arrive in OnCommand, which hands them to the edit, delete and preview methods;
// these act on the row SelectedEntry returns. A change sets m_bModified, here after an edit and in
// DeleteEntry after a deletion, and OnOK turns that into IDOK. After a change the rows are shown
// again first, then a row is selected, then the preview and buttons follow, because both read the
// list's selection.
BEGIN_MESSAGE_MAP(epDictEditor, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epDictEditor::~epDictEditor() = default;

void epDictEditor::OnPaint()
{
    CPaintDC dc(this);
    epDrawTextBlockPreview(&dc, epPreviewFrame(this, IDC_DICT_EDITOR_PREVIEW), m_pPreview.get());
}

void epDictEditor::ShowPreview(BOOL force)
{
    const int shown = SelectedEntry();
    // Row indexes are compared, not contents, so a caller that changed the entries under the same
    // index must pass force.
    if (shown == m_nPreviewRow && !force) return;
    m_nPreviewRow = shown;
    m_pPreview.reset();
    int length = 0;
    // With a three-letter description data[0] is 8 (three units and the terminator), so the
    // content starts at 3 + 8 = 11 and length must exceed 11. Other kinds and short payloads leave
    // the preview empty.
    const BYTE* data = shown >= 0 && m_pDict->GetKind(shown) == 3 ? m_pDict->GetItemData(shown, length) : nullptr;
    // The payload: the description's size, the description, the paste flags, then the content.
    if (data && length > 3 && 3 + data[0] < length) m_pPreview = epMakeTextBlockPreview(data + 3 + data[0], length - 3 - data[0]);
    const CRect frame = epPreviewFrame(this, IDC_DICT_EDITOR_PREVIEW);
    if (GetSafeHwnd()) InvalidateRect(&frame, FALSE);
}

epDictEditor::epDictEditor(esDict* copy, esFontManager* fonts, CWnd* parent)
    : epDictEntriesDialog(IDD_DICT_EDITOR, copy, fonts, 20, parent)
{
    epRegisterDialogTemplate(IDD_DICT_EDITOR, kEditorTemplate);
}

BOOL epDictEditor::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The list must be attached before Refresh, which hands it the rows.
    m_wndList.SubclassDlgItem(IDC_DICT_EDITOR_LIST, this);
    m_wndList.SetControlMargins();
    Refresh();
    if (m_model.GetCount() > 0) m_wndList.SetCurSel(0, TRUE);
    // The static only marks the place: the dialog draws the preview there itself.
    if (CWnd* marker = GetDlgItem(IDC_DICT_EDITOR_PREVIEW)) marker->ShowWindow(SW_HIDE);
    // Forced because with no entries the selection is -1, which m_nPreviewRow already holds.
    ShowPreview(TRUE);
    UpdateButtons();
    return TRUE;
}

void epDictEditor::UpdateButtons()
{
    const BOOL selected = m_wndList.GetCurSel() >= 0;
    if (CWnd* edit = GetDlgItem(IDC_DICT_EDITOR_EDIT)) edit->EnableWindow(selected);
    if (CWnd* del = GetDlgItem(IDC_DICT_EDITOR_DELETE)) del->EnableWindow(selected);
}

void epDictEditor::DeleteSelected(BOOL ask)
{
    const int row = SelectedEntry();
    if (row < 0) return;
    if (!DeleteEntry(row, ask)) return;
    const int count = m_model.GetCount();
    // Deleting row 2 of three leaves a count of 2 and selects row 1; deleting row 0 keeps index 0,
    // now another entry, hence the forced preview.
    SelectRow(count == 0 ? 0 : std::min(row, count - 1));
    ShowPreview(TRUE);
    UpdateButtons();
}

void epDictEditor::EditSelected()
{
    const int row = SelectedEntry();
    if (row < 0) return;
    epDlgTextPapEdit dialog(&m_model, m_pDict, row, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The model was given the dictionary's entries again; the list follows it.
    ShowRows();
    // An edited key can move the entry in key order, so it is looked up by key instead of by its
    // old row.
    const int found = m_pDict->Find(dialog.GetKey());
    SelectRow(found >= 0 ? found : 0);
    m_bModified = TRUE;
    ShowPreview(TRUE);
    UpdateButtons();
}

BOOL epDictEditor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_DICT_EDITOR_LIST)
    {
        // The Ctrl case has to come first, since the plain double-click test below would match it
        // too.
        if (code == BN_DOUBLECLICKED && (::GetKeyState(VK_CONTROL) & 0x8000))
            DeleteSelected(FALSE);
        else if (code == BN_DOUBLECLICKED)
            EditSelected();
        else if (code == BN_CLICKED)
            ShowPreview(FALSE);
        UpdateButtons();
        return TRUE;
    }
    if (code != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    if (id == IDC_DICT_EDITOR_ADD)
    {
        esMsgBox(3048, MB_OK);
        return TRUE;
    }
    if (id == IDC_DICT_EDITOR_EDIT)
    {
        EditSelected();
        return TRUE;
    }
    if (id == IDC_DICT_EDITOR_DELETE)
    {
        DeleteSelected(TRUE);
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}
