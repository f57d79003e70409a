// The exam paragraph style manager.
#include "app/dialogs/text/epdlgesmanager.h"
#include "app/dialogs/controls/epchilditems.h"

#include <memory>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epdlgminifontex.h"
#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/esprop.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

// Edits exam paragraph styles in a working manager filled in the constructor, so the caller's
// sheet stays unchanged until OnOK. The list shows the models of the manager's box 2 by pointer,
// and handlers that add, remove or alter models then rebuild the list and refresh the preview.
// Tags are kept by feature in the working sheet and not in a model, so changing one refreshes the
// automatic heads of the whole list. The show-tags switch lives in epDlgPsManager and is shared;
// the value here seeds it when the dialog opens and takes it back on OK.
int epDlgEsManager::s_rememberedTags = 1;

namespace
{
constexpr BYTE kEsmExamBelong = 2;
constexpr WORD kEsmQuestionHead = 15;
constexpr WORD kEsmTagGroup = 0x5100;
constexpr WORD kEsmTagIndex = 0x5125;
constexpr WORD kEsmTagFont = 0x511D;
constexpr WORD kEsmNoTag = 0xFFFF;
constexpr WCHAR kEsmAutoCode = 31;

#include "app/dialogs/text/epdlgesmanager.dlg.h"

void RegisterEsManagerTemplate()
{
    epRegisterDialogTemplate(IDD_ESMANAGER, kEsManagerTemplate);
}
} // namespace

IMPLEMENT_DYNAMIC(epDlgEsManager, xDialog)

BEGIN_MESSAGE_MAP(epDlgEsManager, xDialog)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_BN_CLICKED(IDC_ESMANAGER_NEW, OnNew)
ON_BN_CLICKED(IDC_ESMANAGER_PARAGRAPH, OnParagraph)
ON_BN_CLICKED(IDC_ESMANAGER_FONT, OnFont)
ON_BN_CLICKED(IDC_ESMANAGER_DELETE, OnDeleteChecked)
ON_BN_CLICKED(IDC_ESMANAGER_RESET, OnReset)
ON_BN_CLICKED(IDC_ESMANAGER_SHOW_TAGS, OnShowTags)
ON_BN_CLICKED(IDC_ESMANAGER_TAGS, OnParagraphTags)
ON_COMMAND(IDC_PARASTYLE_EDIT, OnEditSelected)
ON_COMMAND(IDC_PARASTYLE_DUPLICATE, OnDuplicateSelected)
ON_COMMAND(IDC_PARASTYLE_DELETE, OnDeleteSelected)
END_MESSAGE_MAP()

epDlgEsManager::epDlgEsManager(esStyleSheet* sheet, esColorScheme* scheme, CWnd* parent)
    : epParaStyleManagerDialog(IDD_ESMANAGER, parent), m_pSheet(sheet), m_pScheme(scheme)
{
    RegisterEsManagerTemplate();
    // Loaded before the state is saved, so that the saved state is the freshly loaded one.
    m_manager.LoadExamFrom(sheet, epDlgPsManager::GetShowTags());
    m_manager.SaveState();
}

epDlgEsManager::~epDlgEsManager()
{
    // The list's rows point into the working manager's box.
    if (m_list.GetSafeHwnd()) m_list.DestroyWindow();
}

void epDlgEsManager::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ESMANAGER_LIST, m_list);
}

BOOL epDlgEsManager::OnInitDialog()
{
    // The framework's own start only: this dialog keeps the system's look.
    CDialog::OnInitDialog();
    epParaStyleListBox::InitActionLabels();
    if (!GetDlgItem(IDC_ESMANAGER_PREVIEW)) return FALSE;
    RECT area{};
    // The hidden control only marks the place: the preview window is created over its rectangle.
    GetItemRect(IDC_ESMANAGER_PREVIEW, &area);
    HideDlgItem(IDC_ESMANAGER_PREVIEW);
    m_preview.Create(this, area, IDC_PREBOX);
    m_preview.ShowParaSample(nullptr, nullptr, 1);
    // The rows were measured before the list had its object.
    m_list.SetItemHeight(0, (UINT)m_list.GetRowHeight());
    m_list.SetSource(WorkingSheet(), Box());
    // The handlers read the shared switch and not the remembered value, so it is set before the
    // user can act, and the check box is made to agree with it.
    epDlgPsManager::SetShowTags(s_rememberedTags);
    SetButtonCheck(IDC_ESMANAGER_SHOW_TAGS, s_rememberedTags);
    UpdateButtons();
    return TRUE;
}

void epDlgEsManager::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    // The measure message comes while the dialog's controls are being created, before
    // DoDataExchange attaches m_list; OnInitDialog sets the row height again for that reason.
    if (!epMeasureChildItem(id, item, epChild(IDC_ESMANAGER_LIST, m_list))) xDialog::OnMeasureItem(id, item);
}

void epDlgEsManager::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (!epDrawChildItem(id, item, epAttachedChild(IDC_ESMANAGER_LIST, m_list)))
        xDialog::OnDrawItem(id, item);
}

esParaModel* epDlgEsManager::GetSelectedModel() const
{
    return m_list.GetSelectedModel();
}

// Check marks and the selected row are separate choices. With three rows checked and none
// selected, the paragraph, font and delete buttons are enabled but the tags button is not.
void epDlgEsManager::UpdateButtons()
{
    if (!GetSafeHwnd()) return;
    const BOOL checked = !epParaStyleOps::CheckedModels(m_list).empty();
    for (UINT id : {IDC_ESMANAGER_PARAGRAPH, IDC_ESMANAGER_FONT, IDC_ESMANAGER_DELETE})
        EnableDlgItem(id, checked);
    EnableDlgItem(IDC_ESMANAGER_TAGS, s_rememberedTags && GetSelectedModel());
}

// With no row selected the preview keeps its last sample, but the buttons are still updated.
void epDlgEsManager::RefreshPreview()
{
    if (esParaModel* model = GetSelectedModel())
        if (m_preview.GetSafeHwnd()) m_preview.ShowParaSample(model, nullptr, 1);
    UpdateButtons();
}

// Takes ownership of the model: the box gets it, or it is deleted when there is no box. The list
// is rebuilt before the selection, since the new model has no row until then.
void epDlgEsManager::AppendAndSelect(esParaModel* model)
{
    if (!model) return;
    if (!Box())
    {
        delete model;
        return;
    }
    Box()->Append(model);
    m_list.Rebuild();
    m_list.SelectModel(model);
    m_list.Invalidate();
    RefreshPreview();
}

void epDlgEsManager::RebuildAndRefresh()
{
    m_list.Rebuild();
    m_list.Invalidate();
    RefreshPreview();
}

void epDlgEsManager::OnNew()
{
    epDlgNewStyle ask(kEsmExamBelong, nullptr);
    if (RunModalDialog(&ask) != IDOK) return;
    // The answers are packed into one key that finds the style to start from. Genre 15, for
    // example, gives a key with position 2 and the exam head bit set; other genres leave that bit
    // alone.
    const int g = ask.GetGenre();
    ESCOMPOS word;
    word.set_nature(ESCOMPOS::genre_to_nature(g));
    word.set_level(ask.GetLevel());
    word.set_genre(g);
    word.set_position(kEsmExamBelong);
    // Unlike the document's manager, the exam flag and the perfected bit stay clear.
    if (g == kEsmQuestionHead) word.set_examhead(1);
    const esParaModel* matching = m_manager.GetMatchingModel(word);
    if (!matching) return;
    // The second dialog works on a local copy, so cancelling it leaves the matching style as it
    // was and adds nothing.
    esParaModel start(*matching);
    start.SetCompos(word);
    m_manager.ApplyAutoHead(&start, epDlgPsManager::GetShowTags());
    epDlgParaStyle dialog(WorkingSheet(), &start, m_pScheme, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    AppendAndSelect(new esParaModel(dialog.GetWorkingModel()));
}

void epDlgEsManager::OnEditSelected()
{
    esParaModel* model = GetSelectedModel();
    if (!model || !WorkingSheet()) return;
    const int belong = model->GetBelong();
    epDlgParaStyle dialog(WorkingSheet(), model, m_pScheme, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The styles are copied into the existing model, so the pointer held by the box and the list
    // stays valid.
    model->CopyStylesFrom(&dialog.GetWorkingModel());
    // A style that left the exam box has no other box here to go to.
    if (model->GetBelong() != belong) model->Detach();
    // The rebuild comes before the delete below, so that the list no longer has a row for a
    // detached model when it is freed. A null parent is the sign that the model was detached
    // above.
    m_list.Rebuild();
    if (!model->GetParent())
    {
        delete model;
        m_preview.ShowParaSample(nullptr, nullptr, 1);
        UpdateButtons();
        return;
    }
    m_list.SelectModel(model);
    m_list.Invalidate();
    RefreshPreview();
}

void epDlgEsManager::OnDuplicateSelected()
{
    if (esParaModel* model = GetSelectedModel()) AppendAndSelect(new esParaModel(*model));
}

void epDlgEsManager::OnDeleteSelected()
{
    if (epParaStyleOps::DeleteSelectedRow(m_list)) RefreshPreview();
}

void epDlgEsManager::OnParagraph()
{
    if (epParaStyleOps::EditParagraphOf(WorkingSheet(), epParaStyleOps::CheckedModels(m_list), this))
        RebuildAndRefresh();
}

// The checked styles' fonts are joined into one group of a local bag, the dialog edits that group,
// and OK writes it back to the same styles. The bag must outlive the dialog, which works on its
// group.
void epDlgEsManager::OnFont()
{
    esStyleSheet* sheet = WorkingSheet();
    const std::vector<esParaModel*> checked = epParaStyleOps::CheckedModels(m_list);
    if (checked.empty() || !sheet) return;
    esPropManager bag(sheet);
    esPropGroup* group = epParaStyleOps::JoinFontsOf(sheet, checked, bag, 1);
    if (!group) return;
    epDlgMiniFontEx dialog(group, TRUE, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    epParaStyleOps::WriteFontOf(sheet, checked, group);
    RebuildAndRefresh();
    Invalidate();
}

void epDlgEsManager::OnDeleteChecked()
{
    if (!epParaStyleOps::DeleteCheckedOf(Box())) return;
    m_list.Rebuild();
    m_list.UpdateWindow();
    RefreshPreview();
    UpdateButtons();
}

void epDlgEsManager::OnReset()
{
    if (!AskAndReset()) return;
    // The rows point into the working box, so after a reset the list is given its sheet and box
    // afresh.
    m_list.SetSource(WorkingSheet(), Box());
    UpdateButtons();
}

void epDlgEsManager::OnShowTags()
{
    // The switch is set first because the refresh of the heads below reads it.
    epDlgPsManager::SetShowTags(GetButtonCheck(IDC_ESMANAGER_SHOW_TAGS, TRUE) == 1);
    UpdateButtons();
    epParaStyleOps::RefreshAutoHeadsOf(m_list, WorkingSheet(), epDlgPsManager::GetShowTags());
    RefreshPreview();
}

void epDlgEsManager::OnParagraphTags()
{
    esParaModel* model = GetSelectedModel();
    esStyleSheet* sheet = WorkingSheet();
    if (!s_rememberedTags || !model || !sheet) return;
    esPropManager bag(sheet);
    const ESCOMPOS word = model->GetCompos();
    // Both 0 and 0xFFFF mean that the feature has no tag. Otherwise the present tag is loaded into
    // the bag, so that the dialog starts from it.
    const WORD oldTag = sheet->GetAutoHead(word);
    if (oldTag != 0 && oldTag != kEsmNoTag)
        if (const esBultStyle* tag = sheet->m_bulletSheet.GetStyleObj(oldTag)) tag->LoadProp(&bag, nullptr);
    bag.GetPropGroup(kEsmTagGroup, nullptr)->AddItem(kEsmTagFont, (DWORD)model->m_wFont);
    epDlgParaTag dialog(&bag, nullptr, m_pScheme, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The result must be in the bag before the index item is looked up; ApplyTag uses that item
    // without a check of its own.
    dialog.ApplyResult();
    esPropGroup* group = bag.FindGroup(kEsmTagGroup);
    if (dialog.GetChanged() && group && group->Find(kEsmTagIndex)) ApplyTag(word.feature(), oldTag, bag, dialog);
    epParaStyleOps::RefreshAutoHeadsOf(m_list, sheet, epDlgPsManager::GetShowTags());
    RefreshPreview();
}

void epDlgEsManager::ApplyTag(WORD feature, WORD oldTag, esPropManager& bag, const epDlgParaTag& dialog)
{
    esStyleSheet* sheet = WorkingSheet();
    esPropItem* item = bag.FindGroup(kEsmTagGroup)->Find(kEsmTagIndex);
    // A modified index of 0 asks for no tag.
    if (item->IsModified() && item->GetIntValue() == 0)
    {
        sheet->RemoveAutoHeader(feature, oldTag, nullptr);
        return;
    }
    auto tag = std::make_unique<esBultStyle>(u' ');
    dialog.GetTagStyle(tag.get());
    // A tag with neither text nor frame shows nothing: it is dropped with the old one.
    if (tag->m_strPrefix.IsEmpty() && tag->m_wEdge == kEsmNoTag)
    {
        sheet->RemoveAutoHeader(feature, oldTag, nullptr);
        return;
    }
    tag->m_wCode = kEsmAutoCode;
    // The bullet sheet takes the tag over and returns its index. Only a positive index is set for
    // the feature.
    const int index = sheet->m_bulletSheet.GetIndex(tag.release());
    if (index > 0) sheet->SetAutoHead(feature, (WORD)index, nullptr);
}

void epDlgEsManager::OnOK()
{
    // Without a sheet there is nothing to write to, and the dialog stays open.
    if (!m_pSheet) return;
    // The templates are built anew, one for each exam model, so the old ones go first or they
    // would stay beside the new. An unchecked style still gets a template, but a deselected one.
    m_pSheet->m_paraTmpls.RemoveAllItems();
    m_manager.ConvertTo(m_pSheet);
    m_manager.EnumParaModels(
        [&](esParaModel* m)
        {
            if (m->GetBelong() != kEsmExamBelong) return;
            auto* tmpl = new esParaTmpl(m);
            if (!m->IsSelected()) tmpl->CandelSelect(1);
            m_pSheet->m_paraTmpls.Add(tmpl);
        });
    // The working sheet's tags take the place of the sheet's.
    m_pSheet->m_autoHeads.CopyFrom(WorkingSheet());
    // Stored only here, so a cancelled dialog does not change what the next one starts with.
    s_rememberedTags = epDlgPsManager::GetShowTags();
    EndDialog(IDOK);
}
