// The text style of formula boxes.
#include "app/dialogs/function/epdlgformulaboxstyle.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/shell/services/epsettings.h"
#include "document/core/eshelper.h"
#include "document/segments/essegformulabox.h"
#include "document/style/esfont.h"
#include "ui/controls/xprofile.h"

namespace fbox_style
{
constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kPush = WS_TABSTOP | BS_PUSHBUTTON;
// Bold and italic, plain and typed; the list sets the typed bold and both italics.
constexpr DWORD kBoldItalic = 0x30003;
constexpr DWORD kTypedBold = 0x10000;
constexpr DWORD kItalic = 0x20002;
constexpr WORD kEditNowBit = 0x100;
constexpr WORD kKindBits = 0xF;
// The interface strings of the two lists and of the no-colour choice.
constexpr UINT kStyleList = 2246;
constexpr UINT kKindList = 2078;
constexpr UINT kNoColour = 2525;

const PLATFORM_DLGITEM kItems[] = {
    {u"Static", -1, u"Asian", 14, 20, 30, 8, kLabel, 0},
    {u"ComboBox", IDC_FBSTYLE_ASIAN, u"", 46, 18, 110, 120, kList, 0},
    {u"Button", IDC_FBSTYLE_ASIAN_SAME, u"=", 160, 18, 12, 12, kPush, 0},
    {u"Static", -1, u"Latin", 14, 36, 30, 8, kLabel, 0},
    {u"ComboBox", IDC_FBSTYLE_LATIN, u"", 46, 34, 110, 120, kList, 0},
    {u"Button", IDC_FBSTYLE_LATIN_SAME, u"=", 160, 34, 12, 12, kPush, 0},
    {u"Static", -1, u"Style", 14, 52, 30, 8, kLabel, 0},
    {u"ComboBox", IDC_FBSTYLE_STYLE, u"", 46, 50, 60, 80, kList, 0},
    {u"Static", -1, u"Size", 114, 52, 24, 8, kLabel, 0},
    {u"ComboBox", IDC_FBSTYLE_SIZE, u"", 140, 50, 50, 120, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0},
    {u"Static", -1, u"Font Color", 14, 70, 40, 8, kLabel, 0},
    {u"Button", IDC_FBSTYLE_COLOR, u"", 56, 68, 44, 14, kPush, 0},
    {u"Static", -1, u"Backround", 110, 70, 40, 8, kLabel, 0},
    {u"Button", IDC_FBSTYLE_BACK, u"", 152, 68, 60, 14, kPush, 0},
    {u"Static", -1, u"Start Type", 14, 112, 44, 8, kLabel, 0},
    {u"ComboBox", IDC_FBSTYLE_KIND, u"", 60, 110, 90, 80, kList, 0},
    {u"Button", IDC_FBSTYLE_APPLY, u"Apply to current selected boxs", 14, 128, 210, 10, kCheck, 0},
    {u"Button", IDC_FBSTYLE_EDIT_NOW, u"Edit immediately after insertion", 14, 140, 210, 10, kCheck, 0},
    {u"Button", IDC_FBSTYLE_DEFAULT, u"Save as default", 14, 152, 210, 10, kCheck, 0},
    {u"Button", IDC_FBSTYLE_OK, u"OK", 240, 8, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 240, 26, 50, 14, kPush, 0},
    // The frames last, below the controls they surround, so that they never take a click.
    {u"Button", -1, u"Font and Backround", 7, 4, 226, 88, BS_GROUPBOX, 0},
    {u"Button", -1, u"Others", 7, 96, 226, 70, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kTemplate = {u"Text Style", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        0, 0, 0, 297, 172, u"MS Shell Dlg", 8, kItems,
                                        (int)(sizeof kItems / sizeof kItems[0])};
PLATFORM_CATALOGUE_DIALOG(kTemplate);
} // namespace fbox_style

BEGIN_MESSAGE_MAP(epDlgFormulaBoxStyle, xDialog)
ON_CBN_SELCHANGE(IDC_FBSTYLE_ASIAN, OnAsianChange)
ON_CBN_SELCHANGE(IDC_FBSTYLE_LATIN, OnLatinChange)
ON_CBN_SELCHANGE(IDC_FBSTYLE_STYLE, OnStyleChange)
ON_CBN_SELCHANGE(IDC_FBSTYLE_SIZE, OnSizeChange)
ON_CBN_SELCHANGE(IDC_FBSTYLE_KIND, OnKindChange)
ON_BN_CLICKED(IDC_FBSTYLE_ASIAN_SAME, OnAsianSame)
ON_BN_CLICKED(IDC_FBSTYLE_LATIN_SAME, OnLatinSame)
ON_BN_CLICKED(IDC_FBSTYLE_EDIT_NOW, OnEditNowClicked)
ON_BN_CLICKED(IDC_FBSTYLE_APPLY, OnApplyClicked)
ON_BN_CLICKED(IDC_FBSTYLE_DEFAULT, OnDefaultClicked)
ON_BN_CLICKED(IDC_FBSTYLE_OK, OnOkCommand)
END_MESSAGE_MAP()

epDlgFormulaBoxStyle::epDlgFormulaBoxStyle(esFont*, BOOL hasSelection, CWnd* parent)
    : xDialog(IDD_FORMULABOXSTYLE, parent), m_pFont(esSegFormulaBox::m_def_font.Clone()),
      m_wStyle(esSegFormulaBox::m_wDefStyle), m_bHasSelection(hasSelection)
{
    InitModalIndirect(&fbox_style::kTemplate, parent);
}

epDlgFormulaBoxStyle::~epDlgFormulaBoxStyle() = default;

void epDlgFormulaBoxStyle::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FBSTYLE_ASIAN, m_asian);
    DDX_Control(dx, IDC_FBSTYLE_LATIN, m_latin);
    DDX_Control(dx, IDC_FBSTYLE_SIZE, m_size);
    DDX_Control(dx, IDC_FBSTYLE_COLOR, m_color);
    DDX_Control(dx, IDC_FBSTYLE_BACK, m_back);
    DDX_CBIndex(dx, IDC_FBSTYLE_KIND, m_nKind);
    DDX_Check(dx, IDC_FBSTYLE_EDIT_NOW, m_bEditNow);
    DDX_Check(dx, IDC_FBSTYLE_APPLY, m_bApply);
    DDX_Check(dx, IDC_FBSTYLE_DEFAULT, m_bSaveDefault);
}

WORD epDlgFormulaBoxStyle::ShownFace(WORD id) const
{
    return id == 0xFFFF && m_pFont ? m_pFont->m_wFontID : id;
}

BOOL epDlgFormulaBoxStyle::OnInitDialog()
{
    using namespace fbox_style;
    xDialog::OnInitDialog();
    m_asian.FillFontList();
    m_latin.FillFontList();
    m_color.SetNotifyProtocol(IDN_FBSTYLE_COLOR);
    m_back.SetNotifyProtocol(IDN_FBSTYLE_BACK);
    m_back.EnableNoneColorButton(1, eString(kNoColour).GetString());
    LoadComboboxStrings(IDC_FBSTYLE_STYLE, kStyleList, -1, 100);
    LoadComboboxStrings(IDC_FBSTYLE_KIND, kKindList, -1, 100);

    if (esFont* font = m_pFont.get())
    {
        m_asian.SelectFontID(ShownFace(font->m_wRefFont1));
        m_latin.SelectFontID(ShownFace(font->m_wRefFont2));
        const int style = 3 - (font->IsBold() ? 0 : 1) - (font->IsItalic() ? 0 : 2);
        ::SendDlgItemMessageW(m_hWnd, IDC_FBSTYLE_STYLE, CB_SETCURSEL, (WPARAM)style, 0);
        m_color.InitColor(font->m_crColor);
        m_back.InitColor(font->m_crBack);
        m_size.SetupList();
        m_size.SetFontSize(font->m_nHeight);
        if (m_size.GetCurSel() < 0) m_size.SetCurSel(0);
    }
    m_bEditNow = (m_wStyle & kEditNowBit) ? 1 : 0;
    m_nKind = SwapKind(m_wStyle & kKindBits);
    if (m_bHasSelection)
        m_bApply = 1;
    else
    {
        EnableDlgItem(IDC_FBSTYLE_APPLY, FALSE);
        m_bSaveDefault = 1;
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL epDlgFormulaBoxStyle::OnChangeNotify(UINT id, long value)
{
    if (!m_pFont) return 0;
    if (id == IDN_FBSTYLE_COLOR)
        m_pFont->SetColor((DWORD)value);
    else if (id == IDN_FBSTYLE_BACK)
        m_pFont->m_crBack = (DWORD)value;
    return 0;
}

void epDlgFormulaBoxStyle::OnAsianChange()
{
    WORD id = 0;
    if (m_pFont && m_asian.GetSelFontID(id)) m_pFont->SetFontFamily(id, 0, 1);
}

void epDlgFormulaBoxStyle::OnLatinChange()
{
    WORD id = 0;
    if (m_pFont && m_latin.GetSelFontID(id)) m_pFont->SetFontFamily(id, 1, 0);
}

void epDlgFormulaBoxStyle::OnStyleChange()
{
    using namespace fbox_style;
    const int s = (int)::SendDlgItemMessageW(m_hWnd, IDC_FBSTYLE_STYLE, CB_GETCURSEL, 0, 0);
    if (!m_pFont || s < 0) return;
    DWORD& flags = m_pFont->m_dwFlags;
    flags &= ~kBoldItalic;
    if (s & 1) flags |= kTypedBold;
    if (s & 2) flags |= kItalic;
}

void epDlgFormulaBoxStyle::OnSizeChange()
{
    const int size = m_size.GetFontSizeFromSel();
    if (m_pFont && size > 0) m_pFont->m_nHeight = size;
}

void epDlgFormulaBoxStyle::OnKindChange()
{
    UpdateComboIndex(IDC_FBSTYLE_KIND, m_nKind);
}

void epDlgFormulaBoxStyle::OnAsianSame()
{
    if (!m_pFont) return;
    m_pFont->m_wRefFont1 = m_pFont->m_wRefFont2;
    m_asian.SelectFontID(ShownFace(m_pFont->m_wRefFont1));
    m_asian.SetFocus();
}

void epDlgFormulaBoxStyle::OnLatinSame()
{
    if (!m_pFont) return;
    m_pFont->m_wRefFont2 = m_pFont->m_wRefFont1;
    m_latin.SelectFontID(ShownFace(m_pFont->m_wRefFont2));
    m_latin.SetFocus();
}

void epDlgFormulaBoxStyle::OnEditNowClicked()
{
    UpdateCheckValue(IDC_FBSTYLE_EDIT_NOW, m_bEditNow);
}

void epDlgFormulaBoxStyle::OnApplyClicked()
{
    UpdateCheckValue(IDC_FBSTYLE_APPLY, m_bApply);
}

void epDlgFormulaBoxStyle::OnDefaultClicked()
{
    UpdateCheckValue(IDC_FBSTYLE_DEFAULT, m_bSaveDefault);
}

void epDlgFormulaBoxStyle::OnOkCommand()
{
    using namespace fbox_style;
    if (!UpdateData(TRUE)) return;
    // Without a start type chosen the old one stays, rather than every bit of the word being set.
    const int kind = m_nKind >= 0 ? SwapKind(m_nKind) : (m_wStyle & kKindBits);
    m_wStyle = (WORD)(kind | (m_bEditNow ? kEditNowBit : 0));
    if (m_bSaveDefault)
    {
        esSegFormulaBox::m_wDefStyle = m_wStyle;
        xProfile profile;
        profile.WriteInt(u"Settings", u"FBDef_Style", m_wStyle);
        if (m_pFont)
        {
            esSegFormulaBox::m_def_font.CopyFrom(*m_pFont);
            WriteDefaultFont(profile, m_pFont.get(), u"FBDef_");
        }
    }
    EndDialog(IDOK);
}
