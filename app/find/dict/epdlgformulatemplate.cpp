// The formula-template dictionary editor.
#include "app/find/dict/epdlgformulatemplate.h"

#include "app/find/dict/epdicttext.h"
#include "app/find/dict/epdlgkey.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "platform/user/include/user_dlgtext.h"
#include "winresource.h"

namespace
{
const int kFormulaKeyChars = 30;
// Columns of the template grid, indexed by group.
const int kGroupColumns[kTemplateGroups] = {8, 6, 6, 5, 6, 9, 6, 6, 6, 6};

#include "app/find/dict/epdlgformulatemplate.dlg.h"

// The payload of a kind-2 entry read byte by byte: low byte the template, high byte the group.
BOOL ReadIdentifier(const esDict* dict, int row, int& group, int& index)
{
    // Entries of other kinds carry a different payload and must not be read as an identifier.
    if (!dict || row < 0 || row >= dict->GetCount() || dict->GetKind(row) != 2) return FALSE;
    int length = 0;
    const BYTE* data = dict->GetItemData(row, length);
    if (!data || length < 2) return FALSE;
    // Bytes 05 03 mean template 5 of group 3.
    index = data[0];
    group = data[1];
    // Callers index m_remembered and the grid with these values, so a stored pair outside the
    // known templates is turned away here.
    return group < kTemplateGroups && index < epTemplateCount(group);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgFormulaTemplate, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epDlgFormulaTemplate::epDlgFormulaTemplate(esDict* copy, esFontManager* fonts, CWnd* parent)
    : epDictEntriesDialog(IDD_DICT_FORMULA, copy, fonts, 16, parent)
{
    epRegisterDialogTemplate(IDD_DICT_FORMULA, kFormulaTemplate);
    // The grids load their strips by bitmap id: register them first.
    epTemplateGroupStrip();
    epTemplateStrip(0);
}

// Gives 0 for a group out of range.
int epDlgFormulaTemplate::GroupColumns(int group)
{
    return group >= 0 && group < kTemplateGroups ? kGroupColumns[group] : 0;
}

void epDlgFormulaTemplate::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FORMULA_GROUPS, m_wndGroups);
    DDX_Control(dx, IDC_FORMULA_TEMPLATES, m_wndTemplates);
    DDX_Control(dx, IDC_FORMULA_LIST, m_wndList);
    DDX_Control(dx, IDC_FORMULA_KEY, m_wndKey);
}

BOOL epDlgFormulaTemplate::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_wndGroups.SetSpacing(3, 3);
    m_wndGroups.SetImages(kTemplateGroups, 6, kTemplateGroupsBitmapId, 17, 17, kTemplateGroups);
    const WCHAR* names = esHelper::LoadAppString(3049);
    // The names are separated by tabs and stand in group order. They have to be set before
    // SelectGroup runs, which takes the caption from them; the built-in list serves when the
    // string is missing or empty.
    m_wndGroups.SetToolTips(zwstr(names && *names ? names
                                                  : PlatformDialogText(u"Brackets\tFractions and roots\tScripts\t"
                                                                       u"Big operators\tIntegrals\tDecorations\t"
                                                                       u"Arrows\tMatrices\tFrames\tBonds\t")));
    m_wndTemplates.SetSpacing(3, 3);
    SelectGroup(0, 0);
    m_wndKey.SetMaxChars(kFormulaKeyChars);
    m_wndList.SetControlMargins();
    // The static only marks the place: the dialog draws the preview there itself.
    if (CWnd* preview = GetDlgItem(IDC_FORMULA_PREVIEW)) preview->ShowWindow(SW_HIDE);
    Refresh();
    // The dialog opens with no entry selected, so UpdateButtons leaves Delete disabled.
    m_wndList.SetCurSel(-1, FALSE);
    UpdateButtons();
    return TRUE;
}

// Brings the group grid, the caption, the template grid and the preview in line with one choice. A
// group out of range or an unchanged choice does nothing. The index is not checked here;
// DrawPreview does that before drawing.
void epDlgFormulaTemplate::SelectGroup(int group, int index)
{
    if (group < 0 || group >= kTemplateGroups) return;
    if (group == m_nGroup && index == m_nTemplate) return;
    if (group != m_nGroup)
    {
        m_nGroup = group;
        m_wndGroups.SetCurSel(group);
        m_wndGroups.Invalidate();
        // Tool tips are numbered from 1, groups from 0.
        const zwstr name = m_wndGroups.GetToolTipText(group + 1);
        if (!name.IsEmpty())
        {
            SetDlgItemText(IDC_FORMULA_CAPTION, (name + u":").GetString());
            if (CWnd* caption = GetDlgItem(IDC_FORMULA_CAPTION)) caption->Invalidate();
        }
    }
    // Set before the repaint at the end, because DrawPreview draws whatever m_nTemplate names.
    m_nTemplate = index;
    const int count = epTemplateCount(group);
    m_wndTemplates.SetImages(count, kGroupColumns[group], epTemplateBitmapID(group), 17, 17, count);
    m_wndTemplates.SetSpacing(2, 2);
    m_wndTemplates.RecalcLayout();
    m_wndTemplates.SetCurSel(index);
    m_wndTemplates.Invalidate();
    RepaintPreview();
}

void epDlgFormulaTemplate::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void epDlgFormulaTemplate::DrawPreview(CDC* dc)
{
    CRect area;
    if (!dc || !dc->GetSafeHdc() || !GetItemRect(IDC_FORMULA_PREVIEW, &area)) return;
    // The background is filled first, which erases the previous template; an index out of range
    // leaves the area blank.
    dc->FillSolidRect(&area, ::GetSysColor(COLOR_BTNFACE));
    if (m_nTemplate >= 0 && m_nTemplate < epTemplateCount(m_nGroup)) m_wndTemplates.DrawItem(dc, m_nTemplate, &area);
}

// Draws at once through a client DC, without waiting for a paint message. OnPaint uses the same
// drawing, so the preview also survives being uncovered.
void epDlgFormulaTemplate::RepaintPreview()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    DrawPreview(&dc);
}

void epDlgFormulaTemplate::FocusKeyword()
{
    if (m_wndKey.GetSafeHwnd()) m_wndKey.SetFocus();
}

void epDlgFormulaTemplate::OnGroupClicked()
{
    const int group = m_wndGroups.GetCurSel();
    if (group == m_nGroup || group < 0 || group >= kTemplateGroups) return;
    // Each group returns to the template last picked in it: choose template 4 in group 1, look at
    // group 2, come back, and 4 is selected again.
    SelectGroup(group, m_remembered[group]);
    FocusKeyword();
}

void epDlgFormulaTemplate::OnTemplateClicked()
{
    const int index = m_wndTemplates.GetCurSel();
    if (index < 0 || index >= epTemplateCount(m_nGroup)) return;
    m_nTemplate = index;
    m_remembered[m_nGroup] = index;
    RepaintPreview();
    // The focus goes back to the keyword after each pick, so the user can type straight away.
    FocusKeyword();
}

void epDlgFormulaTemplate::OnKeywordChange()
{
    CString key;
    GetDlgItemText(IDC_FORMULA_KEY, key);
    // Typing moves the selection to the match FindMatch gives; an empty keyword clears it. The
    // buttons are updated afterwards because Delete depends on the row.
    SelectRow(key.IsEmpty() ? -1 : m_model.FindMatch(key.GetString(), 0));
    UpdateButtons();
}

void epDlgFormulaTemplate::UpdateButtons()
{
    EnableDlgItem(IDC_FORMULA_ADD, m_wndKey.GetSafeHwnd() && m_wndKey.GetWindowTextLength() > 0);
    const int row = m_wndList.GetCurSel();
    EnableDlgItem(IDC_FORMULA_DELETE, row >= 0 && row < m_model.GetCount());
}

// Tests the form of the key first, then asks before an existing one is added again. Either refusal
// returns the focus to the keyword, and OnAdd stops with nothing changed.
BOOL epDlgFormulaTemplate::CheckNewKey(const CString& key)
{
    if (!epCheckDictKey(key.GetString()))
    {
        FocusKeyword();
        return FALSE;
    }
    if (m_pDict && m_pDict->Find(key.GetString()) >= 0 && !epDictAskAbout(3025, key.GetString()))
    {
        FocusKeyword();
        return FALSE;
    }
    return TRUE;
}

void epDlgFormulaTemplate::OnAdd()
{
    CString key;
    GetDlgItemText(IDC_FORMULA_KEY, key);
    if (!m_pDict || !CheckNewKey(key)) return;
    const WORD id = Identifier(m_nGroup, m_nTemplate);
    // Low byte first, the order ReadIdentifier expects: template 5 of group 3 is 0x0305 and is
    // stored as 05 03.
    const BYTE payload[2] = {(BYTE)(id & 0xFF), (BYTE)(id >> 8)};
    // The model points into the buffer the change reallocates.
    m_model.SetEntries(nullptr, nullptr, 0);
    m_pDict->Add(2, key.GetString(), payload, 2);
    Refresh();
    // The entry is looked up by key, as its place in the dictionary is not known after Add.
    const int row = m_pDict->Find(key.GetString());
    SetDlgItemText(IDC_FORMULA_KEY, u"");
    FocusKeyword();
    // Comes after the keyword is cleared, because that change notice runs OnKeywordChange, which
    // deselects the row.
    SelectRow(row);
    m_bModified = TRUE;
    UpdateButtons();
}

void epDlgFormulaTemplate::OnListSelect()
{
    const int row = m_wndList.GetCurSel();
    int group = 0, index = 0;
    // Also fails for row -1 and for entries of another kind; the grids then keep their present
    // choice.
    if (ReadIdentifier(m_pDict, row, group, index))
    {
        // Its change notice selects the row again: the keyword's exact match.
        SetDlgItemText(IDC_FORMULA_KEY, m_pDict->GetKey(row).GetString());
        // Remembered as if it had been clicked, so leaving the group and coming back shows this
        // template.
        m_remembered[group] = index;
        SelectGroup(group, index);
    }
    UpdateButtons();
}

void epDlgFormulaTemplate::OnListDoubleClick()
{
    const int row = SelectedEntry();
    if (row < 0) return;
    // The high bit says Ctrl is held down: the double click then deletes the entry with no
    // question asked here, and otherwise opens the key dialog.
    if (::GetKeyState(VK_CONTROL) & 0x8000)
    {
        // As in OnAdd, the model lets go of the entries before the dictionary changes, and Refresh
        // follows before any row is used.
        m_model.SetEntries(nullptr, nullptr, 0);
        m_pDict->Delete(row);
        Refresh();
        m_bModified = TRUE;
        UpdateButtons();
        return;
    }
    epDlgKey dialog(&m_model, m_pDict, row, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    ShowRows();
    // Emptied first: its change notice would clear the selection.
    SetDlgItemText(IDC_FORMULA_KEY, u"");
    // Looked up by the key from the dialog, since the entry may now stand in another row.
    SelectRow(m_pDict->Find(dialog.GetKey()));
    FocusKeyword();
    m_bModified = TRUE;
    UpdateButtons();
}

void epDlgFormulaTemplate::OnDelete()
{
    const int row = SelectedEntry();
    if (row < 0) return;
    if (!DeleteEntry(row, TRUE)) return;
    // Clears the selection, so a second press of Delete cannot take the next entry unasked.
    m_wndList.SetCurSel(-1, FALSE);
    UpdateButtons();
}

// Lets Enter press the button that has the focus. TRUE means the key was used up; with no focus
// window the id is 0 and the answer is FALSE.
BOOL epDlgFormulaTemplate::OnReturnKey(CWnd* focus)
{
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    if (id == IDC_FORMULA_ADD) OnAdd();
    if (id == IDC_FORMULA_DELETE) OnDelete();
    return id == IDC_FORMULA_ADD || id == IDC_FORMULA_DELETE;
}

BOOL epDlgFormulaTemplate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_FORMULA_LIST)
    {
        // The list reports its clicks with button codes. Other codes from it end here too and do
        // not reach the base class.
        if (code == BN_DOUBLECLICKED)
            OnListDoubleClick();
        else if (code == BN_CLICKED)
            OnListSelect();
        return TRUE;
    }
    if (id == IDC_FORMULA_KEY && code == EN_CHANGE)
    {
        OnKeywordChange();
        return TRUE;
    }
    // STN_CLICKED and BN_CLICKED are both 0, so clicks on the two grids must be picked out by id
    // before the button switch.
    if (id == IDC_FORMULA_GROUPS && code == STN_CLICKED)
    {
        OnGroupClicked();
        return TRUE;
    }
    if (id == IDC_FORMULA_TEMPLATES && code == STN_CLICKED)
    {
        OnTemplateClicked();
        return TRUE;
    }
    if (code != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    switch (id)
    {
    case IDC_FORMULA_ADD: OnAdd(); return TRUE;
    case IDC_FORMULA_DELETE: OnDelete(); return TRUE;
    case IDOK:
    case IDC_FORMULA_OK:
        // On Add or Delete, Enter acts there instead.
        OnDefaultButton(IDC_FORMULA_OK);
        return TRUE;
    default: return xDialog::OnCommand(wParam, lParam);
    }
}
