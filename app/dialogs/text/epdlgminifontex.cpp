// The small font dialog over a mini-mode font group.
#include "app/dialogs/text/epdlgminifontex.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/text/epdlgfontbase.h"
#include "document/core/esprop.h"

namespace
{
constexpr UINT kMfxIdsStyles = 2246;
constexpr DWORD kMfxDrop = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kMfxOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr WORD kMfxSize = EP_FI_SIZE;

const PLATFORM_DLGITEM kMfxItems[] = {
    {u"Static", -1, u"Asian", 8, 9, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONTEX_ASIAN, u"", 40, 7, 100, 120, kMfxDrop | kMfxOwnerDrawn, 0},
    {u"Button", IDC_MINIFONTEX_ASIAN_SAME, u"=", 142, 7, 12, 12, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", -1, u"Latin", 8, 25, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONTEX_LATIN, u"", 40, 23, 100, 120, kMfxDrop | kMfxOwnerDrawn, 0},
    {u"Button", IDC_MINIFONTEX_LATIN_SAME, u"=", 142, 23, 12, 12, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", -1, u"Style", 8, 41, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONTEX_STYLE, u"", 40, 39, 70, 80, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {u"Static", -1, u"C&olor", 116, 41, 26, 10, SS_LEFT, 0},
    {u"Button", IDC_MINIFONTEX_COLOR, u"", 142, 39, 40, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", IDC_MINIFONTEX_SIZE_LABEL, u"Size", 8, 57, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONTEX_SIZE, u"", 40, 55, 70, 120, kMfxDrop, 0},
    {u"Button", IDOK, u"&OK", 76, 76, 52, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 132, 76, 52, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kMfxTemplate = {
    u"Font", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 190, 97, u"MS Shell Dlg", 8, kMfxItems,
    (int)(sizeof kMfxItems / sizeof kMfxItems[0])};
PLATFORM_CATALOGUE_DIALOG(kMfxTemplate);

bool IsIntItem(UINT id)
{
    return id == EP_FI_SIZE || id == 0x5007 || id == EP_FI_STYLE;
}

bool IsColourOrFaceItem(UINT id)
{
    return id == 0x5003 || id == EP_FI_ASIAN_FACE || id == 0x5013 || id == EP_FI_TEXT_COLOR;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgMiniFontEx, xDialog)
ON_CBN_SELCHANGE(IDC_MINIFONTEX_ASIAN, OnSelchangeAsian)
ON_CBN_SELCHANGE(IDC_MINIFONTEX_LATIN, OnSelchangeLatin)
ON_CBN_SELCHANGE(IDC_MINIFONTEX_STYLE, OnSelchangeStyle)
ON_CBN_SELCHANGE(IDC_MINIFONTEX_SIZE, OnSelchangeSize)
ON_CBN_EDITCHANGE(IDC_MINIFONTEX_SIZE, OnEditchangeSize)
ON_BN_CLICKED(IDOK, OnBnClickedOk)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epDlgMiniFontEx::epDlgMiniFontEx(esPropGroup* group, BOOL requested, CWnd* parent)
    : xDialog(IDD_MINIFONT_EX, parent), m_pGroup(group), m_wStyleItem(requested ? EP_FI_STYLE : 0x5007),
      m_wColorItem(requested ? EP_FI_TEXT_COLOR : 0x5003)
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_MINIFONT_EX), &kMfxTemplate, sizeof kMfxTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

void epDlgMiniFontEx::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MINIFONTEX_ASIAN, m_asian);
    DDX_Control(dx, IDC_MINIFONTEX_LATIN, m_latin);
    DDX_Control(dx, IDC_MINIFONTEX_SIZE, m_size);
    DDX_Control(dx, IDC_MINIFONTEX_STYLE, m_style);
    DDX_Control(dx, IDC_MINIFONTEX_COLOR, m_color);
}

BOOL epDlgMiniFontEx::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_asian.FillFontList();
    m_latin.FillFontList();
    m_color.SetNotifyProtocol(m_wColorItem);
    LoadComboboxStrings(IDC_MINIFONTEX_STYLE, kMfxIdsStyles, -1, 4);
    m_size.SetupList();
    LoadFromGroup();
    return TRUE;
}

void epDlgMiniFontEx::LoadFromGroup()
{
    m_bLoading = TRUE; // showing changes nothing
    // Only a value the selected styles share (state 1) is shown.
    auto single = [&](WORD id) -> esPropItem*
    {
        esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
        return item && item->GetModifyState() == 1 ? item : nullptr;
    };
    if (esPropItem* item = single(EP_FI_ASIAN_FACE))
        m_asian.SelectFontID((WORD)epFontItemValue(item));
    else
        m_asian.SetCurSel(-1);
    if (esPropItem* item = single(0x5013))
        m_latin.SelectFontID((WORD)epFontItemValue(item));
    else
        m_latin.SetCurSel(-1);
    esPropItem* colour = single(m_wColorItem);
    m_color.InitColor(colour ? (DWORD)epFontItemValue(colour) : 0);
    if (esPropItem* item = single(m_wStyleItem))
        m_style.SetCurSel(epFontItemValue(item) & 3);
    else
        m_style.SetCurSel(-1);
    if (esPropItem* item = single(kMfxSize))
        m_size.SetFontSize(epFontItemValue(item));
    else
        m_size.SetCurSel(-1);
    m_bLoading = FALSE;
}

BOOL epDlgMiniFontEx::OnChangeNotify(UINT id, long value)
{
    if (m_bLoading || !m_pGroup) return TRUE;
    if (IsIntItem(id))
        m_pGroup->UpdateItem((WORD)id, (int)value, 1);
    else if (IsColourOrFaceItem(id))
        m_pGroup->UpdateItem((WORD)id, (DWORD)value, 1);
    return TRUE;
}

void epDlgMiniFontEx::OnSelchangeAsian()
{
    WORD id = 0;
    if (m_asian.GetSelFontID(id)) OnChangeNotify(EP_FI_ASIAN_FACE, id);
}

void epDlgMiniFontEx::OnSelchangeLatin()
{
    WORD id = 0;
    if (m_latin.GetSelFontID(id)) OnChangeNotify(0x5013, id);
}

void epDlgMiniFontEx::OnSelchangeStyle()
{
    const int sel = m_style.GetCurSel();
    if (sel >= 0) OnChangeNotify(m_wStyleItem, sel);
}

void epDlgMiniFontEx::OnSelchangeSize()
{
    const int size = m_size.GetFontSizeFromSel();
    if (size > 0) OnChangeNotify(kMfxSize, size);
}

void epDlgMiniFontEx::OnEditchangeSize()
{
    const int size = m_size.GetFontSizeFromText(FALSE);
    if (size > 0) OnChangeNotify(kMfxSize, size);
}

void epDlgMiniFontEx::OnBnClickedOk()
{
    EndDialog(IDOK);
}

void epDlgMiniFontEx::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (idCtl == IDC_MINIFONTEX_ASIAN)
        m_asian.MeasureItem(item);
    else if (idCtl == IDC_MINIFONTEX_LATIN)
        m_latin.MeasureItem(item);
    else
        xDialog::OnMeasureItem(idCtl, item);
}
