// The small font dialog.
#include "app/dialogs/page/print/epdlgminifont.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"

namespace
{
// Sizes are hundredths of a point, shown as points with two decimals.
constexpr int kMiniFontMinSize = 100;
constexpr int kMiniFontMaxSize = 40000;

const PLATFORM_DLGITEM kMiniFontItems[] = {
    {u"Static", -1, u"&Font", 7, 9, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONT_FACE, u"", 40, 7, 120, 120, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 0},
    {u"Static", -1, u"&Size", 7, 27, 30, 10, SS_LEFT, 0},
    {WC_EDITW, IDC_MINIFONT_SIZE, u"", 40, 25, 60, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {u"Button", IDC_MINIFONT_BOLD, u"&Bold", 40, 43, 50, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_MINIFONT_ITALIC, u"&Italic", 95, 43, 50, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"&OK", 52, 60, 52, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 108, 60, 52, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kMiniFontTemplate = {
    u"Font", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 167, 81, u"MS Shell Dlg", 8,
    kMiniFontItems, (int)(sizeof kMiniFontItems / sizeof kMiniFontItems[0])};
PLATFORM_CATALOGUE_DIALOG(kMiniFontTemplate);

void RegisterMiniFontTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_MINIFONT), &kMiniFontTemplate, sizeof kMiniFontTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgMiniFont, xDialog)
ON_BN_CLICKED(IDOK, OnOk)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgMiniFont::epDlgMiniFont(esFont* font, int option1, int option2, int option3, CWnd* parent)
    : xDialog(IDD_MINIFONT, parent), m_pFont(font), m_pWork(font ? font->Clone() : new esFont),
      m_nOptions{option1, option2, option3}
{
    RegisterMiniFontTemplate();
}

epDlgMiniFont::~epDlgMiniFont()
{
    delete m_pWork;
}

void epDlgMiniFont::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MINIFONT_FACE, m_faces);
    DDX_Control(dx, IDC_MINIFONT_SIZE, m_size);
}

BOOL epDlgMiniFont::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_size.Format(kMiniFontMinSize, kMiniFontMaxSize, -1, 2, FALSE, 50);
    m_size.SetValue(m_pWork->m_nHeight);
    // A face listed twice (under a second name) is offered once.
    if (esFontList* fonts = esSetting::m_pFontList)
    {
        for (esFontItem* item = fonts->GetFirstItem(); item; item = item->m_pNext)
        {
            if (m_faces.FindStringExact(-1, item->GetFontName().GetString()) >= 0) continue;
            const int entry = m_faces.AddString(item->GetFontName().GetString());
            if (entry >= 0) m_faces.SetItemData(entry, item->GetFontID());
        }
    }
    for (int i = 0; i < m_faces.GetCount(); i++)
        if ((WORD)m_faces.GetItemData(i) == m_pWork->m_wFontID) m_faces.SetCurSel(i);
    CheckDlgButton(IDC_MINIFONT_BOLD, m_pWork->Is(ES_FONT_BOLD) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MINIFONT_ITALIC, m_pWork->Is(ES_FONT_ITALIC) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void epDlgMiniFont::OnOk()
{
    if (!m_size.UpdateData(TRUE)) return;
    m_pWork->m_nHeight = (int)m_size.GetValue();
    const int entry = m_faces.GetCurSel();
    if (entry >= 0)
    {
        // The chosen face serves every script of the numbers.
        const WORD face = (WORD)m_faces.GetItemData(entry);
        m_pWork->m_wFontID = m_pWork->m_wRefFont1 = m_pWork->m_wRefFont2 = face;
    }
    DWORD flags = m_pWork->m_dwFlags & ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
    if (IsDlgButtonChecked(IDC_MINIFONT_BOLD)) flags |= ES_FONT_BOLD;
    if (IsDlgButtonChecked(IDC_MINIFONT_ITALIC)) flags |= ES_FONT_ITALIC;
    m_pWork->m_dwFlags = flags;
    m_pWork->ClearPatternInfo();
    if (m_pFont) m_pFont->CopyFrom(*m_pWork);
    EndDialog(IDOK);
}

void epDlgMiniFont::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}
