// The dimension style dialog and the part its pages share.
#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"

namespace
{
// Property ids here carry their group in the high byte: item 0x701 belongs to group 0x0700.
constexpr WORD kBzGroup = 0x0700;
constexpr WORD kBzKind = 0x701;
// Page titles.
constexpr UINT kBzTitlePointer = 2410;
constexpr UINT kBzTitleText = 2411;
constexpr UINT kBzTitleAuto = 2412;

#include "app/dialogs/function/epdlgbzstyle.dlg.h"

// Called from the dialog's constructor, so the template is registered before the window is created
// from it.
void RegisterBzStyleTemplate()
{
    epRegisterDialogTemplate(IDD_BZ_STYLE, kBzStyleTemplate);
}
} // namespace

// ---------------------------------------------------------------- the shared page part

BEGIN_MESSAGE_MAP(epTabBzPage, xDialog)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabBzPage::epTabBzPage(UINT templateId, CWnd* parent) : xDialog(templateId, parent) {}

BOOL epTabBzPage::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The frame only marks the preview's place: the page draws there, and a shown static would
    // paint its face over the samples.
    if (CWnd* frame = GetDlgItem(IDC_BZ_PREVIEW)) frame->ShowWindow(SW_HIDE);
    return TRUE;
}

// Null when the page sits in some other dialog. Both preview paths test for that, so such a page
// still edits its group but draws no samples.
epDlgBzStyle* epTabBzPage::GetStyleDialog()
{
    return dynamic_cast<epDlgBzStyle*>(GetParentDialog());
}

void epTabBzPage::OnPaint()
{
    CPaintDC dc(this);
    epDlgBzStyle* dialog = GetStyleDialog();
    RECT frame;
    if (dialog && GetItemRect(IDC_BZ_PREVIEW, &frame)) dialog->GetPreview().Draw(&dc, &frame);
}

void epTabBzPage::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    // The owner-drawn lists measure their own entries, also while they are being made.
    if (auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, idCtl))))
        combo->MeasureItem(item);
    else
        xDialog::OnMeasureItem(idCtl, item);
}

// The preview object belongs to the dialog and is shared by the pages. The first Draw passes no
// device context and only hands over this page's frame; UpdatePreview then draws with a null
// rectangle and relies on the stored one.
void epTabBzPage::RefreshPreview(UINT id, int value)
{
    epDlgBzStyle* dialog = GetStyleDialog();
    if (!dialog || !m_hWnd) return;
    RECT frame;
    if (!GetItemRect(IDC_BZ_PREVIEW, &frame)) return;
    CClientDC dc(this);
    dialog->GetPreview().Draw(nullptr, &frame);
    dialog->UpdatePreview(&dc, id, value);
}

esPropItem* epTabBzPage::Report(WORD id, long value, BOOL isCheck)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item) return nullptr;
    // The third state of a check carries no value. Only the modify state becomes 2, and the item's
    // old value stays untouched.
    if (isCheck && value == 2)
    {
        item->SetModifyState(2);
        return item;
    }
    // Colours live in DWORD items, and the cast picks the SetValue overload that matches the
    // item's type.
    if (dynamic_cast<esPropDWordItem*>(item))
        item->SetValue((DWORD)value);
    else
        item->SetValue((int)value);
    // State 0 means changed here. The load methods treat 1 as a value the objects share and
    // anything above 1 as mixed.
    item->SetModifyState(0);
    return item;
}

void epTabBzPage::LoadCheck(UINT control, WORD id)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item)
    {
        EnableDlgItem(control, FALSE);
        return;
    }
    // The button style has to change before the check is set, because a two-state box cannot show
    // 2. A box that did not start mixed therefore never offers the third state.
    const BOOL mixed = item->GetModifyState() > 1;
    if (CWnd* box = GetDlgItem(control))
        box->ModifyStyle(BS_TYPEMASK, mixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
    SetButtonCheck(control, mixed ? 2 : (item->GetIntValue() ? 1 : 0));
}

int epTabBzPage::ReadCheck(UINT control)
{
    return GetButtonCheck(control, FALSE);
}

void epTabBzPage::LoadRadios(UINT first, int count, WORD id)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    for (int i = 0; i < count; i++)
    {
        if (!item) EnableDlgItem(first + (UINT)i, FALSE);
        // A mixed item, or a value outside 0 to count - 1, leaves the whole group clear. With
        // first 5016, count 3 and value 1, only button 5017 is checked.
        SetButtonCheck(first + (UINT)i, item && item->GetModifyState() == 1 && item->GetIntValue() == i ? 1 : 0);
    }
}

void epTabBzPage::LoadList(CComboBox& combo, WORD id)
{
    // A mixed value leaves the list's selection as it was.
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item)
        combo.EnableWindow(FALSE);
    else if (item->GetModifyState() == 1)
        combo.SetCurSel(item->GetIntValue());
}

// A mixed value shows as an empty field, so no number is presented as if the objects shared it.
void epTabBzPage::LoadEdit(xNumEdit& edit, WORD id)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item)
        edit.EnableWindow(FALSE);
    else if (item->GetModifyState() == 1)
        edit.SetValue(item->GetIntValue());
    else
        edit.SetEmpty();
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(epDlgBzStyle, xDialog)
ON_BN_CLICKED(IDC_BZ_STYLE_OK, OnOk)
ON_BN_CLICKED(IDC_BZ_STYLE_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

epDlgBzStyle::epDlgBzStyle(CWnd* parent) : xDialog(IDD_BZ_STYLE, parent)
{
    RegisterBzStyleTemplate();
}

void epDlgBzStyle::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BZ_TAB, m_tab);
}

// The page is filled only after the tab has accepted it, since loading works on the page's
// controls. Returns null if the tab refuses, so m_pText can be null.
template <class Page> Page* epDlgBzStyle::AddFilled(Page* page, UINT resource, UINT title, esPropGroup* group)
{
    if (!m_tab.AddPage(page, resource, title)) return nullptr;
    page->LoadFromGroup(group);
    return page;
}

BOOL epDlgBzStyle::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Lets the Tab key move into the controls of the pages inside the tab control.
    m_tab.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kBzGroup) : nullptr;
    // Without a bag or its group the dialog still opens, but with no pages.
    if (!group) return TRUE;
    esPropItem* kind = group->Find(kBzKind);
    // A missing or mixed kind falls back to 0, the general kind, which also brings the fit page.
    m_preview.m_nKind = (BYTE)(kind && kind->GetModifyState() < 2 ? kind->GetIntValue() : 0);
    AddFilled(new epTabBzPointer(nullptr), IDD_BZ_POINTER, kBzTitlePointer, group);
    m_pText = AddFilled(new epTabBzText(nullptr), IDD_BZ_TEXT, kBzTitleText, group);
    if (m_preview.m_nKind <= 2) AddFilled(new epTabBzAuto(nullptr), IDD_BZ_AUTO, kBzTitleAuto, group);
    // The sample documents for the kind are loaded first, then the bag's values are applied to
    // them. A null folder selects the default one.
    m_preview.LoadKind(m_preview.m_nKind, m_strPreviewFolder.IsEmpty() ? nullptr : m_strPreviewFolder.GetString());
    m_preview.ApplyProp(m_pBag);
    esDimManager* manager = esDimenStyle::m_pBzManager;
    if (manager && manager->m_pActive) m_preview.SetFontMode(manager->m_pActive->GetBzItem(m_preview.m_nKind));
    return TRUE;
}

void epDlgBzStyle::UpdatePreview(CDC* dc, UINT id, int value)
{
    m_preview.ApplyProp(m_pBag);
    if (id) m_preview.SetTextFont(id, value);
    m_preview.Draw(dc, nullptr);
}

void epDlgBzStyle::OnOk()
{
    // A failed page check keeps the dialog open. Nothing is collected here, because the controls
    // have already written their items.
    if (!m_tab.CheckData()) return;
    EndDialog(IDOK);
}

// Changes already reported stay in the bag; cancelling only returns IDCANCEL, so the caller must
// not write the bag back then.
void epDlgBzStyle::OnCancelButton()
{
    EndDialog(IDCANCEL);
}
