// The colour scheme dialog: its templates, its tabs and what OK hands to the caller.
#include "app/dialogs/shape/epdlgcolorscheme.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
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

#include "app/dialogs/shape/epdlgcolorscheme.dlg.h"

void RegisterSchemeTemplates()
{
    // The list template serves two pages, the favourites and the document's schemes.
    epRegisterDialogTemplates({{IDD_EPDLGCOLORSCHEME, kSchemeTemplate},
                               {IDD_EPTABSTDCOLORSCHEME, kListTemplate},
                               {IDD_EPTABCUSCOLORSCHEME, kEditorTemplate}});
}
} // namespace

BOOL epDlgColorScheme::s_bAutoPreview = FALSE;
int epDlgColorScheme::s_nSyncState = 1;

epDlgColorScheme::epDlgColorScheme(esColorSheet* sheet, esMstPage* page, CWnd* parent)
    : epModalDialog(IDD_EPDLGCOLORSCHEME, parent), m_pSheet(sheet), m_pPage(page)
{
    RegisterSchemeTemplates();
    const esColorScheme* start = nullptr;
    // A page starts from its current scheme, a sheet without a page from scheme 0. Without a
    // sheet, or when the lookup gives null, the three schemes keep their default state.
    if (sheet) start = page ? (*sheet)[page->GetCurColorScheme()] : (*sheet)[0];
    if (start) SetColorScheme(start);
}

// The caller reads m_result, the pages edit m_working, and m_initial is what switching the preview
// off returns to. All three start equal.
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
    // Has to come first: the exchange attaches m_tab to its control, and AddPage needs that.
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // No sheet and no page make this list the favourites. Each page gets the address of the same
    // m_working, which is how a choice in a list reaches the editor.
    m_pFavourites = new epTabStdColorScheme(nullptr, nullptr, &m_working);
    // A page that could not be added is set to null, and the code below tests for it before each
    // use.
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
    // Created after the lists because LookUpCorresponding searches the document list. It is the
    // last tab added, yet the one selected at the start.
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
    // Any page other than the document list, the favourites included, gets the document list.
    return page == m_pDocument ? m_pFavourites : m_pDocument;
}

void epDlgColorScheme::InvalidateActiveView()
{
    if (CView* view = epGetActiveView(AfxGetMainWnd())) view->Invalidate(FALSE);
}

// Without the preview the result stays as it was until OK copies the working scheme into it.
void epDlgColorScheme::OnWorkingChanged()
{
    if (!s_bAutoPreview) return;
    m_working.CopyTo(&m_result);
    InvalidateActiveView();
}

void epDlgColorScheme::OnButtonClicked(UINT id)
{
    if (id != IDC_CSCHEME_AUTOPREVIEW) return;
    // The new state decides the source: switched on, the result takes the working scheme; switched
    // off, it returns to the initial one. The working scheme keeps its edits either way.
    s_bAutoPreview = GetButtonCheck(IDC_CSCHEME_AUTOPREVIEW, TRUE) ? TRUE : FALSE;
    (s_bAutoPreview ? m_working : m_initial).CopyTo(&m_result);
    InvalidateActiveView();
}

BOOL epDlgColorScheme::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The editor page's swap button has the same number, 5046, but its clicks go to that page's
    // own OnCommand, because a control notifies its parent window.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_CSCHEME_AUTOPREVIEW)
    {
        OnButtonClicked(IDC_CSCHEME_AUTOPREVIEW);
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgColorScheme::OnOK()
{
    // A page that rejects its data keeps the dialog open, before anything is saved or copied.
    if (m_tab.m_hWnd && !m_tab.CheckData()) return;
    if (m_pFavourites && !m_pFavourites->IsUnreadable() && m_pFavourites->IsChanged())
        m_pFavourites->GetListWnd().GetList().SaveToFile(kFavouritesFile);
    if (m_pEditor) m_nApplyTo = m_pEditor->GetApplyTo();
    // Entry i becomes the sheet index of the document list's scheme i. This runs before the
    // default scheme is inserted below, so that extra entry does not appear among the indexes.
    m_indexes.clear();
    if (m_pDocument && m_pSheet)
    {
        esColorSheet& list = m_pDocument->GetListWnd().GetList();
        for (int i = 0; i < list.GetCount(); i++)
            m_indexes.push_back((WORD)m_pSheet->GetIndex(list[i]->Clone()));
    }
    // Done whether or not the preview is on, so after IDOK the result equals the working scheme.
    m_working.CopyTo(&m_result);
    if (m_pDocument && GetButtonCheck(IDC_CSCHEME_SETDEFAULT, FALSE) == 1)
    {
        esColorSheet& list = m_pDocument->GetListWnd().GetList();
        // The working scheme goes to the front of the list as a copy, ahead of the existing
        // schemes. The global sheet is reloaded from the file only when the save succeeded.
        list.InsertAt(0, m_working.Clone());
        if (list.SaveToFile(kDefaultsFile))
            if (esGlobalSheet* global = esStyleSheet::GetGlobalSheet(); global && global->GetStyleSheet())
                global->GetStyleSheet()->m_colorSheet.LoadFromFile(kDefaultsFile);
    }
    EndDialog(IDOK);
}
