// The paragraph style manager.
#include "app/dialogs/text/epdlgpsmanager.h"

#include <afxdlgs.h>

#include <filesystem>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/epparastylelist.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zencoder.h"
#include "base/zobject.h"
#include "document/core/eshelper.h"
#include "document/doc/esbasedoc.h"
#include "document/para/esparamodel.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xzfile.h"

// The constructor loads m_manager from the document's sheet and marks that state as saved;
// OnInitDialog then builds one list page per model box, all sharing one preview. The pages show
// the manager's own models, so they are reloaded after a reset and destroyed before the manager.
// Finish, Apply and Update go through Commit, which rewrites the sheet, and then through
// EndWithPlacement; Cancel skips Commit. The tag state and the window placement are static, so
// they carry over from one dialog to the next.
int epDlgPsManager::s_showTags = 1;
// The tag state as of the last Finish, Apply or Update. OnInitDialog copies it back over
// s_showTags, so a toggle followed by Cancel is gone when the manager opens again.
int epDlgPsManager::s_rememberedTags = 1;
WINDOWPLACEMENT epDlgPsManager::s_placement = {};
// The language s_placement was stored under; 0 means that no placement is stored.
int epDlgPsManager::s_placementLanguage = 0;

namespace
{
// Tab captions in page order, one for each model box. The ids skip 5075, so a caption cannot be
// computed from its index: page 5 uses 5076.
constexpr WORD kPmIdsPages[7] = {5070, 5071, 5072, 5073, 5074, 5076, 5077};
constexpr UINT kPmIdsDiscard = 9501;
constexpr UINT kPmIdsFilter = 7216;
constexpr UINT kPmIdsFileName = 7218;
constexpr UINT kPmIdsTitle = 7219;
constexpr UINT kPmIdsFileMessage = 7220;
constexpr UINT kPmIdsReadOnly = 2534;
constexpr UINT kPmIdsWriteFailed = 7221;

#include "app/dialogs/text/epdlgpsmanager.dlg.h"

void RegisterPsManagerTemplate()
{
    epRegisterDialogTemplate(IDD_PSMANAGER, kPsManagerTemplate);
}

// A narrow string given to std::filesystem::path is taken in the native encoding, UTF-8 on POSIX
// systems, so the UTF-16 path is converted first.
std::filesystem::path NativePath(const WCHAR* path)
{
    return std::filesystem::path(zEncoder::UnicodeToUtf8(path));
}
} // namespace

// The one-id ranges in this map serve the handlers' signature: ON_CONTROL_RANGE passes the
// control's id, which OnApply and OnPageCommand decide by. New (822) lies between Cancel all (821)
// and Delete (823), so those commands cannot share one range.
IMPLEMENT_DYNAMIC(epDlgPsManager, xDialog)

BEGIN_MESSAGE_MAP(epDlgPsManager, xDialog)
ON_BN_CLICKED(IDOK, OnFinish)
ON_BN_CLICKED(IDCANCEL, OnCancelButton)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PSMANAGER_APPLY_ALL, IDC_PSMANAGER_APPLY_ALL, OnApply)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PSMANAGER_APPLY, IDC_PSMANAGER_APPLY, OnApply)
ON_BN_CLICKED(IDC_PSMANAGER_UPDATE, OnUpdate)
ON_BN_CLICKED(IDC_PSMANAGER_NEW, OnNew)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PSMANAGER_SELECT_ALL, IDC_PSMANAGER_CANCEL_ALL, OnPageCommand)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PSMANAGER_DELETE, IDC_PSMANAGER_DELETE, OnPageCommand)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PSMANAGER_PARAGRAPH, IDC_PSMANAGER_FONT, OnPageCommand)
ON_BN_CLICKED(IDC_PSMANAGER_RESET, OnReset)
ON_BN_CLICKED(IDC_PSMANAGER_SAVE_AS, OnSaveAs)
ON_BN_CLICKED(IDC_PSMANAGER_SHOW_TAGS, OnShowTags)
ON_MESSAGE(WM_XTAB_ENTERPAGE, OnPageChanged)
END_MESSAGE_MAP()

epParaStyleManagerDialog::epParaStyleManagerDialog(UINT id, CWnd* parent)
    : epModalDialog(id, parent), m_preview(m_manager.GetStyleSheet())
{
    // m_preview was constructed on the sheet inside m_manager, so m_manager must stay declared
    // before it.
    m_preview.SetPreviewMode(4);
}

// Refreshes the preview alone; a caller with lists of the old models has to reload them when this
// returns TRUE.
BOOL epParaStyleManagerDialog::AskAndReset()
{
    epDlgParaStyleReset ask(this);
    if (RunModalDialog(&ask) != IDOK) return FALSE;
    switch (ask.GetChoice())
    {
    case 0:
    case 1:
        m_manager.Reset(ask.GetChoice(), epDlgPsManager::GetShowTags());
        break;
    case 2:
        // A cancelled choice or an unreadable file leaves here, before the preview is emptied.
        if (!epDlgPsManager::ResetStylesFromFile(this, m_manager)) return FALSE;
        break;
    case 3:
        m_manager.Clear();
        break;
    default:
        return FALSE;
    }
    // The preview may still show a style the reset has replaced, so its sample is dropped before
    // the repaint.
    m_preview.ShowParaSample(nullptr, nullptr, 1);
    m_preview.Invalidate();
    return TRUE;
}

epDlgPsManager::epDlgPsManager(esStyleSheet* documentSheet, const ESCOMPOS* current, CWnd* parent)
    : epParaStyleManagerDialog(IDD_PSMANAGER, parent), m_pDocSheet(documentSheet)
{
    RegisterPsManagerTemplate();
    if (current) m_current = *current;
    m_manager.LoadFrom(documentSheet, s_showTags);
    // Saved right after loading, so that IsModified reports the user's edits and not the load
    // itself.
    m_manager.SaveState();
    esBaseDoc* doc = documentSheet ? documentSheet->GetEpDocument() : nullptr;
    m_pScheme = doc ? doc->GetColorScheme(-1) : nullptr;
}

epDlgPsManager::~epDlgPsManager()
{
    // The pages show the manager's models: they go first.
    if (m_tab.GetSafeHwnd()) m_tab.DestroyWindow();
}

void epDlgPsManager::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PSMANAGER_TAB, m_tab);
    DDX_Check(dx, IDC_PSMANAGER_DEFAULT, m_bDefault);
}

// Null for an index out of range, -1 included, and for a page that could not be added, so callers
// test the result.
epTabParaStyleList* epDlgPsManager::GetPage(int index) const
{
    return index >= 0 && index < esParaStyleManager::kBoxes ? m_pages[index] : nullptr;
}

int epDlgPsManager::GetActiveIndex() const
{
    return m_tab.GetSafeHwnd() ? m_tab.GetCurSel() : -1;
}

epTabParaStyleList* epDlgPsManager::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL epDlgPsManager::OnInitDialog()
{
    xDialog::OnInitDialog();
    epParaStyleListBox::InitActionLabels();
    RECT area{};
    GetItemRect(IDC_PSMANAGER_PREVIEW, &area);
    // The template's control only lends its rectangle; the preview window takes its place.
    HideDlgItem(IDC_PSMANAGER_PREVIEW);
    // The box shows samples of the working sheet.
    m_preview.Create(this, area, IDC_PREBOX);
    m_preview.ShowParaSample(nullptr, nullptr, 1);
    for (int i = 0; i < esParaStyleManager::kBoxes; i++)
    {
        auto* page = new epTabParaStyleList(i, m_pScheme, this);
        const zwstr caption = eString(kPmIdsPages[i]);
        // A page that fails to be added leaves its slot null, and the remaining pages are still
        // built.
        if (!m_tab.AddPage(page, IDD_PARASTYLE_PAGE, caption)) continue;
        m_pages[i] = page;
        page->Attach(&m_preview, m_manager.GetModelBox(i));
    }
    // The dialog opens on the page of the user's paragraph: position 3 selects page 3, while a
    // position of 7 or more falls back to page 0.
    const int belong = m_current.position();
    m_tab.SetCurSelect(belong < esParaStyleManager::kBoxes ? belong : 0);
    UpdateData(FALSE);
    if (epTabParaStyleList* page = GetActivePage())
    {
        page->SelectBestMatch(m_current);
        page->RefreshPreview();
    }
    // The stored placement is reused only under the language it was saved in; otherwise the dialog
    // keeps the size and place it was created with.
    if (s_placementLanguage != 0 && s_placementLanguage == (int)zAppLange::GetLanguage())
        ::SetWindowPlacement(m_hWnd, &s_placement);
    s_showTags = s_rememberedTags;
    SetButtonCheck(IDC_PSMANAGER_SHOW_TAGS, s_showTags);
    UpdateButtons();
    return TRUE;
}

// Checked and selected are separate states. The batch commands (paragraph, font, delete, update)
// need at least one checked style, the two Apply buttons need the selected one, and Select all and
// Cancel all need a list that is not empty. Call it after anything that changes one of these.
void epDlgPsManager::UpdateButtons()
{
    if (!GetSafeHwnd()) return;
    UpdateData(TRUE);
    epTabParaStyleList* page = GetActivePage();
    const BOOL checked = page && page->GetCheckedCount() > 0;
    const BOOL selected = page && page->GetSelectedModel();
    const BOOL any = page && page->GetCount() > 0;
    for (UINT id : {IDC_PSMANAGER_PARAGRAPH, IDC_PSMANAGER_FONT, IDC_PSMANAGER_DELETE, IDC_PSMANAGER_UPDATE})
        EnableDlgItem(id, checked);
    EnableDlgItem(IDC_PSMANAGER_APPLY, selected);
    EnableDlgItem(IDC_PSMANAGER_APPLY_ALL, selected);
    EnableDlgItem(IDC_PSMANAGER_SELECT_ALL, any);
    EnableDlgItem(IDC_PSMANAGER_CANCEL_ALL, any);
}

// Takes ownership of the model: it goes to the page of its belong, or is deleted when there is no
// such page. The caller must not use the pointer afterwards.
void epDlgPsManager::AddToPage(esParaModel* model)
{
    if (!model) return;
    const int belong = model->GetBelong();
    epTabParaStyleList* page = GetPage(belong);
    if (!page)
    {
        delete model;
        return;
    }
    m_tab.SetCurSelect(belong);
    page->AppendModel(model);
    UpdateButtons();
}

void epDlgPsManager::OnPageCommand(UINT id)
{
    epTabParaStyleList* page = GetActivePage();
    if (!page) return;
    switch (id)
    {
    case IDC_PSMANAGER_SELECT_ALL:
        page->CheckAll(TRUE);
        break;
    case IDC_PSMANAGER_CANCEL_ALL:
        page->CheckAll(FALSE);
        break;
    case IDC_PSMANAGER_PARAGRAPH:
        page->EditParagraphOfChecked();
        break;
    case IDC_PSMANAGER_FONT:
        page->EditFontOfChecked();
        break;
    case IDC_PSMANAGER_DELETE:
        page->DeleteChecked();
        break;
    default:
        break;
    }
    UpdateButtons();
}

LRESULT epDlgPsManager::OnPageChanged(WPARAM, LPARAM)
{
    // The pages share one preview, so the page just entered has to put its own sample there.
    if (epTabParaStyleList* page = GetActivePage()) page->RefreshPreview();
    UpdateButtons();
    return 0;
}

// Takes effect on all pages at once, but lasts beyond this dialog only if it ends with Finish,
// Apply or Update.
void epDlgPsManager::OnShowTags()
{
    s_showTags = GetButtonCheck(IDC_PSMANAGER_SHOW_TAGS, TRUE) == 1 ? 1 : 0;
    const int active = GetActiveIndex();
    for (int i = 0; i < esParaStyleManager::kBoxes; i++)
        if (m_pages[i]) m_pages[i]->RefreshAutoHeads(i == active, s_showTags);
}

// Replaces the sheet's template list with one new template per working model, marking those that
// are not selected. The selected style is recognised by pointer, as page and manager share the
// same models, and its new template is returned.
const esParaTmpl* epDlgPsManager::Commit()
{
    m_manager.ConvertTo(m_pDocSheet);
    const esParaModel* chosen = GetActivePage() ? GetActivePage()->GetSelectedModel() : nullptr;
    m_pDocSheet->m_paraTmpls.RemoveAllItems();
    const esParaTmpl* result = nullptr;
    m_manager.EnumParaModels(
        [&](esParaModel* m)
        {
            auto* tmpl = new esParaTmpl(m);
            if (!m->IsSelected()) tmpl->CandelSelect(1);
            m_pDocSheet->m_paraTmpls.Add(tmpl);
            if (m == chosen) result = tmpl;
        });
    m_pDocSheet->m_autoHeads.CopyFrom(m_manager.GetStyleSheet());
    return result;
}

// Ends the dialog with the given code. The placement is read first, while the window still exists;
// if that fails, the language is set to 0 and the next manager ignores the stored placement.
void epDlgPsManager::EndWithPlacement(INT_PTR code)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (::GetWindowPlacement(m_hWnd, &placement))
    {
        s_placement = placement;
        s_placementLanguage = (int)zAppLange::GetLanguage();
    }
    else
        s_placementLanguage = 0;
    EndDialog(code);
}

void epDlgPsManager::OnFinish()
{
    if (!UpdateData(TRUE) || !m_pDocSheet) return;
    // Recorded before Commit for the caller's IsModified. Cancel does not set it, so it stays 0
    // there.
    m_bModified = m_manager.IsModified();
    Commit();
    s_rememberedTags = s_showTags;
    EndWithPlacement(IDOK);
}

void epDlgPsManager::OnApply(UINT id)
{
    if (!UpdateData(TRUE) || !m_pDocSheet) return;
    // Nothing is written before there is a style to apply.
    if (!GetActivePage() || !GetActivePage()->GetSelectedModel()) return;
    m_bModified = m_manager.IsModified();
    const esParaTmpl* tmpl = Commit();
    if (!tmpl) return;
    // GetApplyValue depends on the end code: with RESULT_APPLY it is 1 for Apply to all similar
    // and 0 for the single paragraph.
    m_nApply = id == IDC_PSMANAGER_APPLY_ALL ? 1 : 0;
    // The caller gets a model of the dialog's own, which lives as long as the dialog and does not
    // point into the sheet's list.
    m_pResult = std::make_unique<esParaModel>(tmpl);
    s_rememberedTags = s_showTags;
    EndWithPlacement(RESULT_APPLY);
}

void epDlgPsManager::OnUpdate()
{
    if (!UpdateData(TRUE) || !m_pDocSheet) return;
    const int active = GetActiveIndex();
    // Nothing is written without a page to update.
    if (active < 0) return;
    m_bModified = m_manager.IsModified();
    Commit();
    // With RESULT_UPDATE the value is a bit for the active page: page 0 gives 1, page 3 gives 8.
    // Since 1 also stands for Apply to all, the caller must look at the end code first.
    m_nApply = 1 << active;
    s_rememberedTags = s_showTags;
    EndWithPlacement(RESULT_UPDATE);
}

void epDlgPsManager::OnCancelButton()
{
    // The question is asked only when there are edits to lose; any answer but Yes keeps the dialog
    // open.
    if (m_manager.IsModified() && esMsgBox(kPmIdsDiscard, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    EndWithPlacement(IDCANCEL);
}

// Asks for the kind of the new style, starts from the closest existing style and opens the style
// dialog on a copy. The manager gains a style only after the second OK; cancelling either dialog
// adds nothing.
void epDlgPsManager::OnNew()
{
    const int t = GetActiveIndex();
    epTabParaStyleList* page = GetPage(t);
    if (!page) return;
    epDlgNewStyle ask(t, nullptr);
    if (RunModalDialog(&ask) != IDOK) return;
    const int g = ask.GetGenre();
    ESCOMPOS word;
    word.set_nature(ESCOMPOS::genre_to_nature(g));
    word.set_genre(g);
    word.set_level(ask.GetLevel());
    word.set_position(t);
    // Maps the page to 0-3: page 1 gives 0, page 4 gives 3, page 5 gives 0 again, and page 0 wraps
    // to 3.
    if (g == 15) word.set_examhead((t - 1) & 3);
    // True for natures 8 to 11: bit 8 is set and the value does not exceed 11.
    if ((word.nature() & 8) && word.nature() <= 11) word.set_exambit(1);
    word.set_perfected(1);
    const esParaModel* matching = m_manager.GetMatchingModel(word);
    if (!matching) return;
    // A copy, so that the new kind and the automatic head do not alter the matching style.
    esParaModel start(*matching);
    start.SetCompos(word);
    m_manager.ApplyAutoHead(&start, s_showTags);
    epDlgParaStyle dialog(m_manager.GetStyleSheet(), &start, m_pScheme, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    auto* model = new esParaModel(dialog.GetWorkingModel());
    // The style dialog may have changed the belong. A model that still fits this page is appended
    // here; otherwise AddToPage switches to the right page. Either way the page takes over the
    // pointer.
    if (model->GetBelong() == t)
        page->AppendModel(model);
    else
        AddToPage(model);
    UpdateButtons();
}

BOOL epDlgPsManager::ResetStylesFromFile(CWnd* parent, esParaStyleManager& manager)
{
    const zwstr filter = eString(kPmIdsFilter);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       filter.IsEmpty() ? nullptr : filter.GetString(), parent);
    if (RunModalDialog(&dialog) != IDOK) return FALSE;
    const CString path = dialog.GetPathName();
    if (!manager.ResetFromFile(zwstr((LPCWSTR)path), s_showTags))
    {
        esMsgBox(kPmIdsFileMessage, MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

void epDlgPsManager::OnReset()
{
    if (!AskAndReset()) return;
    const int active = GetActiveIndex();
    // The reset replaced the models, so all pages reload, not just the visible one.
    for (int i = 0; i < esParaStyleManager::kBoxes; i++)
        if (m_pages[i]) m_pages[i]->Reload(i == active);
    UpdateButtons();
}

// Judges by the permission bits: 0444 counts as read-only, 0644 does not, and one write bit for
// owner, group or others is enough. The error_code overloads keep it from throwing; if the status
// cannot be read, the permissions come back as unknown, which has the write bits set, and the
// result is FALSE.
BOOL epDlgPsManager::IsReadOnlyFile(const WCHAR* path)
{
    std::error_code error;
    const std::filesystem::path file = NativePath(path);
    if (!std::filesystem::exists(file, error)) return FALSE;
    const auto perms = std::filesystem::status(file, error).permissions();
    const bool writable =
        (perms & (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                  std::filesystem::perms::others_write)) != std::filesystem::perms::none;
    if (writable) return FALSE;
    zwstr text = eString(kPmIdsReadOnly);
    // A translation without the %s placeholder still shows the path, on a line of its own.
    if (text.Find(u"%s") >= 0)
    {
        zwstr formatted;
        formatted.Format(text, path);
        text = formatted;
    }
    else
        text += zwstr(u"\n") + path;
    esMsgBox(text, MB_ICONINFORMATION);
    return TRUE;
}

void epDlgPsManager::OnSaveAs()
{
    const zwstr filter = eString(kPmIdsFilter);
    const zwstr name = eString(kPmIdsFileName);
    const zwstr title = eString(kPmIdsTitle);
    CFileDialog dialog(FALSE, u".ssf", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.GetString(), this);
    dialog.m_ofn.nFilterIndex = 1;
    // lpstrTitle only borrows the text, so title must outlive the dialog's run.
    if (!title.IsEmpty()) dialog.m_ofn.lpstrTitle = title;
    if (RunModalDialog(&dialog) != IDOK) return;
    const CString path = dialog.GetPathName();
    // IsReadOnlyFile has already told the user, so nothing more is said here.
    if (xzFileExist((LPCWSTR)path, 0) && IsReadOnlyFile((LPCWSTR)path)) return;
    // A saved file needs no message; one that could not be written does.
    if (!m_manager.SaveToFile(zwstr((LPCWSTR)path))) esMsgBox(kPmIdsWriteFailed, MB_ICONINFORMATION);
}
