// The text box page and the text content dialog.
#include "app/dialogs/shape/eptabtextbox.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eppropitems.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/esprop.h"
#include "document/segments/essegtext.h"
#include "ui/controls/xprofile.h"

namespace
{
constexpr DWORD kTextLabel = SS_LEFT;

#include "app/dialogs/shape/eptabtextbox.dlg.h"

} // namespace

// ================================================================ text box page

BEGIN_MESSAGE_MAP(epTabTextBox, xDialog)
ON_CBN_SELCHANGE(IDC_TEXTBOX_FONT, OnFontChange)
ON_CBN_SELCHANGE(IDC_TEXTBOX_STYLE, OnStyleChange)
ON_CBN_SELCHANGE(IDC_TEXTBOX_SIZE, OnSizeChange)
ON_CBN_SELCHANGE(IDC_TEXTBOX_HORZ, OnHorzChange)
ON_CBN_SELCHANGE(IDC_TEXTBOX_VERT, OnVertChange)
ON_EN_CHANGE(IDC_TEXTBOX_TEXT, OnTextChange)
ON_BN_CLICKED(IDC_TEXTBOX_INDEPENDENT, OnIndependentClicked)
END_MESSAGE_MAP()

epTabTextBox::epTabTextBox(CWnd* parent) : xDialog(IDD_EPTABTEXTBOX, parent)
{
    epRegisterDialogTemplate(IDD_EPTABTEXTBOX, kTextBoxTemplate);
}

void epTabTextBox::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEXTBOX_FONT, m_font);
    DDX_Control(dx, IDC_TEXTBOX_SIZE, m_size);
    DDX_Control(dx, IDC_TEXTBOX_COLOR, m_color);
    DDX_Control(dx, IDC_TEXTBOX_BACK, m_back);
    DDX_CBIndex(dx, IDC_TEXTBOX_STYLE, m_nStyle);
    DDX_CBIndex(dx, IDC_TEXTBOX_HORZ, m_nHorz);
    DDX_CBIndex(dx, IDC_TEXTBOX_VERT, m_nVert);
    DDX_Text(dx, IDC_TEXTBOX_TEXT, m_strText);
    DDX_Check(dx, IDC_TEXTBOX_INDEPENDENT, m_bIndependent);
    DDX_Check(dx, IDC_TEXTBOX_DEFAULT, m_bDefault);
}

BOOL epTabTextBox::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_font.FillFontList();
    m_size.SetupList();
    LoadComboboxStrings(IDC_TEXTBOX_STYLE, 2246, -1, 100);
    LoadComboboxStrings(IDC_TEXTBOX_HORZ, 2321, -1, 100);
    LoadComboboxStrings(IDC_TEXTBOX_VERT, 2322, -1, 100);
    m_color.SetNotifyProtocol(0x0B04);
    m_back.SetNotifyProtocol(0x0B05);
    m_back.EnableNoneButton(1, nullptr);
    return TRUE;
}

void epTabTextBox::LoadGroup(esPropGroup* group)
{
    if (!group) return;
    if (esPropItem* item = epSingleItem(group, 0x0B01))
        m_font.SelectFontID((WORD)esPropItemValue(item));
    else
        m_font.SetCurSel(-1);
    if (esPropItem* item = epSingleItem(group, 0x0B02))
        m_size.SetFontSize(esPropItemValue(item));
    else
        m_size.SetCurSel(-1);
    esPropItem* style = epSingleItem(group, 0x0B03);
    m_nStyle = style ? (esPropItemValue(style) & 3) : -1;
    if (esPropItem* item = epSingleItem(group, 0x0B04)) m_color.InitColor(item->GetDWordValue());
    if (esPropItem* item = epSingleItem(group, 0x0B05)) m_back.InitColor(item->GetDWordValue());
    if (esPropItem* item = epSingleItem(group, 0x0B07)) m_bIndependent = esPropItemValue(item) != 0;
    esPropItem* horz = epSingleItem(group, 0x0B08);
    m_nHorz = horz ? esPropItemValue(horz) : -1;
    esPropItem* vert = epSingleItem(group, 0x0B09);
    m_nVert = vert ? esPropItemValue(vert) : -1;
    if (esPropItem* item = epSingleItem(group, 0x0B0A))
    {
        const WCHAR* text = item->GetStringValue();
        m_strText = text ? text : u"";
    }
    // The controls take the members before the group is remembered, so that the text set
    // here does not come back as a change.
    UpdateData(FALSE);
    m_pGroup = group;
}

void epTabTextBox::OnFontChange()
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(0x0B01) : nullptr;
    WORD id = 0;
    if (!item || !m_font.GetSelFontID(id)) return;
    item->SetModifyState(0);
    item->SetValue((int)id);
}

void epTabTextBox::OnStyleChange()
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(0x0B03) : nullptr;
    if (!item) return;
    m_nStyle = (int)::SendDlgItemMessageW(m_hWnd, IDC_TEXTBOX_STYLE, CB_GETCURSEL, 0, 0);
    item->SetModifyState(0);
    item->SetValue(m_nStyle);
}

void epTabTextBox::OnSizeChange()
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(0x0B02) : nullptr;
    if (!item) return;
    const int size = m_size.GetFontSizeFromSel();
    if (size < 0) return;
    item->SetModifyState(0);
    item->SetValue(size);
}

void epTabTextBox::ApplyLayout(WORD id)
{
    if (!m_pGroup || !UpdateData(TRUE)) return;
    esPropItem* item = m_pGroup->Find(id);
    if (!item) return;
    item->SetModifyState(0);
    switch (id)
    {
    case 0x0B0A: item->SetValue((const WCHAR*)m_strText.GetString()); break;
    case 0x0B07: item->SetValue((int)(m_bIndependent != 0)); break;
    case 0x0B08: item->SetValue(m_nHorz); break;
    case 0x0B09: item->SetValue(m_nVert); break;
    default: break;
    }
}

void epTabTextBox::OnTextChange()
{
    ApplyLayout(0x0B0A);
}

void epTabTextBox::OnIndependentClicked()
{
    ApplyLayout(0x0B07);
}

void epTabTextBox::OnHorzChange()
{
    ApplyLayout(0x0B08);
}

void epTabTextBox::OnVertChange()
{
    ApplyLayout(0x0B09);
}

BOOL epTabTextBox::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup || (id != 0x0B04 && id != 0x0B05)) return 0;
    if (esPropItem* item = m_pGroup->Find((WORD)id))
    {
        item->SetModifyState(0);
        item->SetValue((DWORD)value);
    }
    return 0;
}

BOOL epTabTextBox::CheckDDX()
{
    if (!UpdateData(TRUE)) return FALSE;
    if (m_bDefault) SaveDefaults();
    return TRUE;
}

void epTabTextBox::SaveDefaults()
{
    if (!m_pGroup) return;
    esFont& font = esSegText::m_def_font;
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B01))
        font.m_wFontID = font.m_wRefFont1 = font.m_wRefFont2 = (WORD)esPropItemValue(item);
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B03)) font.m_dwFlags = (DWORD)esPropItemValue(item);
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B02)) font.m_nHeight = esPropItemValue(item);
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B04)) font.SetColor(item->GetDWordValue());
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B05)) font.m_crBack = item->GetDWordValue();
    BYTE style = esSegText::m_btDefStyle;
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B08))
        style = (BYTE)((style & ~0x30) | ((esPropItemValue(item) & 3) << 4));
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B09))
        style = (BYTE)((style & ~0xC0) | ((esPropItemValue(item) & 3) << 6));
    if (esPropItem* item = epAgreedItem(m_pGroup, 0x0B07))
        style = (BYTE)(esPropItemValue(item) ? (style | 0x08) : (style & ~0x08));
    esSegText::m_btDefStyle = style;
    epWriteFontProfile(&font, u"TBDef_");
    xProfile().WriteInt(u"Settings", u"TBDef_Style", style);
}

// ================================================================ text content dialog

BEGIN_MESSAGE_MAP(epDlgTextBox, xDialog)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgTextBox::epDlgTextBox(CWnd* parent) : xDialog(IDD_EPDLGTEXTBOX, parent)
{
    epRegisterDialogTemplate(IDD_EPDLGTEXTBOX, kTextContentTemplate);
}

void epDlgTextBox::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXTBOX_TEXT, m_strText);
}

BOOL epDlgTextBox::OnInitDialog()
{
    xDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

BOOL epDlgTextBox::PreTranslateMessage(MSG* msg)
{
    // Enter belongs to the text; Ctrl+Enter confirms as the OK button does.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (::GetKeyState(VK_CONTROL) & 0x8000))
    {
        OnOkClicked();
        return TRUE;
    }
    return xDialog::PreTranslateMessage(msg);
}

void epDlgTextBox::OnOkClicked()
{
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void epDlgTextBox::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}
