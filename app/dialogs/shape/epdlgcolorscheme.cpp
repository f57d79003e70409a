// The colour scheme dialog: its templates, its tabs and what OK hands to the caller.
#include "app/dialogs/shape/epdlgcolorscheme.h"

#include "app/shell/services/epuifunc.h"
#include "document/doc/esmstpage.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Tab captions.
constexpr UINT kIdsEditorTab = 2142;
constexpr UINT kIdsFavouritesTab = 2144;
constexpr UINT kIdsDocumentTab = 2147;
const WCHAR kFavouritesFile[] = u"ColorSchemes.Sav";
const WCHAR kDefaultsFile[] = u"DefCrSchm.Sav";

constexpr DWORD kPush = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kSlider = WS_TABSTOP | BS_OWNERDRAW;

const PLATFORM_DLGITEM kSchemeItems[] = {
    {WC_TABCONTROLW, IDC_CSCHEME_TAB, u"", 7, 7, 364, 232, WS_TABSTOP, 0},
    {u"Button", IDC_CSCHEME_AUTOPREVIEW, u"Auto Preview", 7, 246, 80, 10, kCheck, 0},
    {u"Button", IDC_CSCHEME_SETDEFAULT, u"Set as Default", 92, 246, 80, 10, kCheck, 0},
    {u"Button", IDOK, u"OK", 264, 244, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 320, 244, 50, 14, kPush, 0},
};
const PLATFORM_DLGTEMPLATE kSchemeTemplate = {
    u"Color scheme", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 378, 264, u"MS Shell Dlg", 8,
    kSchemeItems, (int)(sizeof kSchemeItems / sizeof kSchemeItems[0])};
PLATFORM_CATALOGUE_DIALOG(kSchemeTemplate);

const PLATFORM_DLGITEM kListItems[] = {
    {u"Static", IDC_CSCHEME_LISTPLACE, u"", 6, 6, 346, 176, SS_LEFT, 0},
    {u"Static", IDC_CSCHEME_HINT, u"", 6, 192, 224, 10, SS_LEFT, 0},
    {u"Button", IDC_CSCHEME_DELETE, u"Delete...", 234, 189, 56, 14, kPush, 0},
    {u"Button", IDC_CSCHEME_REMOVEALL, u" Remove All...", 296, 189, 56, 14, kPush, 0},
};
const PLATFORM_DLGTEMPLATE kListTemplate = {u"", WS_CHILD | DS_CONTROL, 0, 0, 0, 358, 212, u"MS Shell Dlg", 8,
                                            kListItems, (int)(sizeof kListItems / sizeof kListItems[0])};
PLATFORM_CATALOGUE_DIALOG(kListTemplate);

const PLATFORM_DLGITEM kEditorItems[] = {
    {u"Static", 5327, u"Dark &Pen", 8, 10, 58, 10, SS_LEFT, 0},
    {u"Button", 820, u"", 66, 8, 40, 14, kPush, 0},
    {u"Static", 5328, u"&Bright Back", 8, 26, 58, 10, SS_LEFT, 0},
    {u"Button", 821, u"", 66, 24, 40, 14, kPush, 0},
    {u"Static", 5329, u"Bright Pe&n", 8, 42, 58, 10, SS_LEFT, 0},
    {u"Button", 822, u"", 66, 40, 40, 14, kPush, 0},
    {u"Static", 5330, u"&Dark Back", 8, 58, 58, 10, SS_LEFT, 0},
    {u"Button", 5143, u"", 66, 56, 40, 14, kPush, 0},
    {u"Static", -1, u"Hyperlinks", 8, 74, 58, 10, SS_LEFT, 0},
    {u"Button", 5701, u"", 66, 72, 40, 14, kPush, 0},
    {u"Static", -1, u"Visited", 8, 90, 58, 10, SS_LEFT, 0},
    {u"Button", 5702, u"", 66, 88, 40, 14, kPush, 0},
    {u"Static", -1, u"Stress Color &1", 112, 10, 60, 10, SS_LEFT, 0},
    {u"Button", 5144, u"", 172, 8, 40, 14, kPush, 0},
    {u"Static", -1, u"Stress Color &2", 112, 26, 60, 10, SS_LEFT, 0},
    {u"Button", 823, u"", 172, 24, 40, 14, kPush, 0},
    {u"Static", -1, u"Stress Color &3", 112, 42, 60, 10, SS_LEFT, 0},
    {u"Button", 824, u"", 172, 40, 40, 14, kPush, 0},
    {u"Static", -1, u"Stress Color &4", 112, 58, 60, 10, SS_LEFT, 0},
    {u"Button", 825, u"", 172, 56, 40, 14, kPush, 0},
    {u"Static", -1, u"Stress Color &5", 112, 74, 60, 10, SS_LEFT, 0},
    {u"Button", 5699, u"", 172, 72, 40, 14, kPush, 0},
    {u"Static", -1, u"Stress Color &6", 112, 90, 60, 10, SS_LEFT, 0},
    {u"Button", 5700, u"", 172, 88, 40, 14, kPush, 0},
    {u"Static", -1, u"Hue", 8, 114, 30, 10, SS_LEFT, 0},
    {u"Button", 5729, u"", 40, 112, 130, 14, kSlider, 0},
    {WC_EDITW, 5000, u"", 174, 112, 36, 12, kEdit, 0},
    {u"Static", -1, u"Gray", 8, 130, 30, 10, SS_LEFT, 0},
    {u"Button", 5730, u"", 40, 128, 130, 14, kSlider, 0},
    {WC_EDITW, 5001, u"", 174, 128, 36, 12, kEdit, 0},
    {u"Static", -1, u"Light", 8, 146, 30, 10, SS_LEFT, 0},
    {u"Button", 5731, u"", 40, 144, 130, 14, kSlider, 0},
    {WC_EDITW, 5028, u"", 174, 144, 36, 12, kEdit, 0},
    {u"Static", -1, u"Red", 8, 162, 30, 10, SS_LEFT, 0},
    {u"Button", 5732, u"", 40, 160, 130, 14, kSlider, 0},
    {WC_EDITW, 5029, u"", 174, 160, 36, 12, kEdit, 0},
    {u"Static", -1, u"Green", 8, 178, 30, 10, SS_LEFT, 0},
    {u"Button", 5733, u"", 40, 176, 130, 14, kSlider, 0},
    {WC_EDITW, 5003, u"", 174, 176, 36, 12, kEdit, 0},
    {u"Static", -1, u"Blue", 8, 194, 30, 10, SS_LEFT, 0},
    {u"Button", 5734, u"", 40, 192, 130, 14, kSlider, 0},
    {WC_EDITW, 5005, u"", 174, 192, 36, 12, kEdit, 0},
    {u"Static", IDC_CSCHEME_PREVIEW, u"", 222, 8, 130, 74, SS_LEFT, 0},
    {u"Button", IDC_CSCHEME_SWAP, u"Exchange Dark and Bright", 222, 88, 132, 10, kCheck, 0},
    {u"Button", IDC_CSCHEME_SYNC, u"Synchronous Corresponding Colors", 222, 102, 132, 10, WS_TABSTOP | BS_AUTO3STATE, 0},
    {u"Button", IDC_CSCHEME_ADDFAV, u"Add to Favorites", 222, 118, 130, 14, kPush, 0},
    {u"Button", IDC_CSCHEME_ADDDOC, u"Add to document", 222, 136, 130, 14, kPush, 0},
    {u"Static", -1, u"Apply to:", 222, 160, 130, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_CSCHEME_APPLYTO, u"", 222, 172, 130, 60, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
};
const PLATFORM_DLGTEMPLATE kEditorTemplate = {u"", WS_CHILD | DS_CONTROL, 0, 0, 0, 358, 212, u"MS Shell Dlg", 8,
                                              kEditorItems, (int)(sizeof kEditorItems / sizeof kEditorItems[0])};
PLATFORM_CATALOGUE_DIALOG(kEditorTemplate);

void RegisterSchemeTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPDLGCOLORSCHEME), &kSchemeTemplate, sizeof kSchemeTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPTABSTDCOLORSCHEME), &kListTemplate, sizeof kListTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPTABCUSCOLORSCHEME), &kEditorTemplate, sizeof kEditorTemplate}};
    PlatformRegisterResources(nullptr, kResources, 3);
}
} // namespace

BOOL epDlgColorScheme::s_bAutoPreview = FALSE;
int epDlgColorScheme::s_nSyncState = 1;

epDlgColorScheme::epDlgColorScheme(esColorSheet* sheet, esMstPage* page, CWnd* parent)
    : xDialog(IDD_EPDLGCOLORSCHEME, parent), m_pSheet(sheet), m_pPage(page)
{
    RegisterSchemeTemplates();
    const esColorScheme* start = nullptr;
    if (sheet) start = page ? (*sheet)[page->GetCurColorScheme()] : (*sheet)[0];
    if (start) SetColorScheme(start);
}

void epDlgColorScheme::SetColorScheme(const esColorScheme* scheme)
{
    if (!scheme) return;
    scheme->CopyTo(&m_result);
    scheme->CopyTo(&m_working);
    scheme->CopyTo(&m_initial);
}

void epDlgColorScheme::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CSCHEME_TAB, m_tab);
}

BOOL epDlgColorScheme::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_pFavourites = new epTabStdColorScheme(nullptr, nullptr, &m_working);
    if (!m_tab.AddPage(m_pFavourites, IDD_EPTABSTDCOLORSCHEME, kIdsFavouritesTab)) m_pFavourites = nullptr;
    if (m_pPage && m_pSheet)
    {
        m_pDocument = new epTabStdColorScheme(m_pSheet, m_pPage, &m_working);
        if (!m_tab.AddPage(m_pDocument, IDD_EPTABSTDCOLORSCHEME, kIdsDocumentTab)) m_pDocument = nullptr;
    }
    else
    {
        HideDlgItem(IDC_CSCHEME_AUTOPREVIEW);
        HideDlgItem(IDC_CSCHEME_SETDEFAULT);
    }
    m_pEditor = new epTabCusColorScheme(&m_working);
    if (!m_tab.AddPage(m_pEditor, IDD_EPTABCUSCOLORSCHEME, kIdsEditorTab)) m_pEditor = nullptr;
    if (m_pEditor)
    {
        m_tab.SelFromPWnd(m_pEditor);
        m_pEditor->LookUpCorresponding(FALSE);
    }
    SetButtonCheck(IDC_CSCHEME_AUTOPREVIEW, s_bAutoPreview ? 1 : 0);
    return TRUE;
}

epTabStdColorScheme* epDlgColorScheme::OtherList(const epTabStdColorScheme* page) const
{
    if (!m_pDocument) return nullptr;
    return page == m_pDocument ? m_pFavourites : m_pDocument;
}

void epDlgColorScheme::InvalidateActiveView()
{
    if (CView* view = epGetActiveView(AfxGetMainWnd())) view->Invalidate(FALSE);
}

void epDlgColorScheme::OnWorkingChanged()
{
    if (!s_bAutoPreview) return;
    m_working.CopyTo(&m_result);
    InvalidateActiveView();
}

void epDlgColorScheme::OnButtonClicked(UINT id)
{
    if (id != IDC_CSCHEME_AUTOPREVIEW) return;
    s_bAutoPreview = GetButtonCheck(IDC_CSCHEME_AUTOPREVIEW, TRUE) ? TRUE : FALSE;
    (s_bAutoPreview ? m_working : m_initial).CopyTo(&m_result);
    InvalidateActiveView();
}

BOOL epDlgColorScheme::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_CSCHEME_AUTOPREVIEW)
    {
        OnButtonClicked(IDC_CSCHEME_AUTOPREVIEW);
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgColorScheme::OnOK()
{
    if (m_tab.m_hWnd && !m_tab.CheckData()) return;
    if (m_pFavourites && !m_pFavourites->IsUnreadable() && m_pFavourites->IsChanged())
        m_pFavourites->GetListWnd().GetList().SaveToFile(kFavouritesFile);
    if (m_pEditor) m_nApplyTo = m_pEditor->GetApplyTo();
    m_indexes.clear();
    if (m_pDocument && m_pSheet)
    {
        esColorSheet& list = m_pDocument->GetListWnd().GetList();
        for (int i = 0; i < list.GetCount(); i++)
            m_indexes.push_back((WORD)m_pSheet->GetIndex(list[i]->Clone()));
    }
    m_working.CopyTo(&m_result);
    if (m_pDocument && GetButtonCheck(IDC_CSCHEME_SETDEFAULT, FALSE) == 1)
    {
        esColorSheet& list = m_pDocument->GetListWnd().GetList();
        list.InsertAt(0, m_working.Clone());
        if (list.SaveToFile(kDefaultsFile))
            if (esGlobalSheet* global = esStyleSheet::GetGlobalSheet(); global && global->GetStyleSheet())
                global->GetStyleSheet()->m_colorSheet.LoadFromFile(kDefaultsFile);
    }
    EndDialog(IDOK);
}
