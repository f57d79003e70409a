// The text style of formula boxes.
#include "app/dialogs/function/epdlgformulaboxstyle.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/shell/services/epsettings.h"
#include "document/core/eshelper.h"
#include "document/segments/essegformulabox.h"
#include "document/style/esfont.h"
#include "ui/controls/xprofile.h"

namespace fbox_style
{
constexpr DWORD kLabel = SS_LEFT;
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

#include "app/dialogs/function/epdlgformulaboxstyle.dlg.h"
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
    : epModalDialog(IDD_FORMULABOXSTYLE, parent), m_pFont(esSegFormulaBox::m_def_font.Clone()),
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
