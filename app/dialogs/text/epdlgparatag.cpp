// The paragraph tag dialog.
#include "app/dialogs/text/epdlgparatag.h"

#include "app/dialogs/text/epheadlist.h"
#include "app/dialogs/text/eptabparatag.h"
#include "app/dialogs/text/eptabtaglist.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Runs a tabbed dialog that edits a paragraph's tag and offers two lists of tags: one over the
// bag's sheet, one of predefined tags. Results are taken in two stages. OK or Delete copies the
// tag page's state into members, because the pages are gone once the dialog's window is;
// ApplyResult then writes the lists into their sheets. Styles that cross between the two sheets
// are copied and converted first. Without a bag, or when the bag has no sheet, the tag page stands
// alone.
constexpr WORD kTagGroup = 0x5100;
constexpr WORD kItemIndex = 0x5125;
constexpr WORD kItemTemplate = 0x5130;
constexpr WORD kItemText = 0x5138;
constexpr WORD kIdsTagPage = 2081;
constexpr WORD kIdsDocumentPage = 2082;
constexpr WORD kIdsPredefinedPage = 2083;
constexpr WCHAR kAutoCode = 31;
constexpr DWORD kStyleChangeMessage = 0x100000;
const WCHAR kAskDelete[] = u"确认要删除选定段落标签吗？";

#include "app/dialogs/text/epdlgparatag.dlg.h"
// Not catalogued: this template exists in Chinese only and keeps its texts in every language.
} // namespace

BEGIN_MESSAGE_MAP(epDlgParaTag, xDialog)
ON_BN_CLICKED(IDC_PARATAG_DELETE, OnDelete)
ON_MESSAGE(WM_XTAB_ENTERPAGE, OnTabChanged)
END_MESSAGE_MAP()

epDlgParaTag::epDlgParaTag(esPropManager* bag, esPara* paragraph, esColorScheme* scheme, CWnd* parent)
    : epModalDialog(IDD_PARATAG, parent), m_pBag(bag), m_pPara(paragraph), m_pScheme(scheme), m_chosen(u' '),
      m_candidate(u' ')
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    epRegisterDialogTemplateOnce<kParaTagTemplate>(IDD_PARATAG);
}

// The pages go with the tab's window, before the lists they show.
epDlgParaTag::~epDlgParaTag() = default;

void epDlgParaTag::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PARATAG_TAB, m_tab);
}

BOOL epDlgParaTag::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_tab to the control, which the
    // AddPage calls below rely on.
    xDialog::OnInitDialog();
    auto* page = new epTabParaTag(m_pBag, m_pPara, m_pScheme, &m_tab);
    // The pointer is kept only when AddPage succeeds, so a non-null page member means the page is
    // in the tab; the other methods test for that.
    if (m_tab.AddPage(page, IDD_PARATAG_PAGE, kIdsTagPage)) m_pTagPage = page;
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kTagGroup) : nullptr;
    if (m_pBag && m_pBag->GetSheet())
    {
        m_pDocList = std::make_unique<epHeadList>(m_pBag->GetSheet());
        auto* doc = new epTabTagList(this, m_pDocList.get(), &m_tab);
        if (m_tab.AddPage(doc, IDD_TAGLIST_PAGE, kIdsDocumentPage)) m_pDocPage = doc;
        m_pPredefList = std::make_unique<epHeadList>(nullptr);
        auto* predefined = new epTabTagList(this, m_pPredefList.get(), &m_tab);
        if (m_tab.AddPage(predefined, IDD_TAGLIST_PAGE, kIdsPredefinedPage)) m_pPredefPage = predefined;
        MarkPredefined();
    }
    // Delete needs the tag group with an index item in the bag. Otherwise the button is hidden,
    // and enabling it later does not show it.
    if (!group || !group->Find(kItemIndex)) HideDlgItem(IDC_PARATAG_DELETE);
    UpdateDeleteButton();
    return TRUE;
}

void epDlgParaTag::UpdateDeleteButton()
{
    EnableDlgItem(IDC_PARATAG_DELETE, m_pTagPage && m_tab.GetActivePage() == m_pTagPage);
}

LRESULT epDlgParaTag::OnTabChanged(WPARAM, LPARAM)
{
    UpdateDeleteButton();
    CWnd* active = m_tab.GetActivePage();
    if (active && (active == m_pDocPage || active == m_pPredefPage)) static_cast<epTabTagList*>(active)->UpdateButtons();
    return 0;
}

// Recomputes which document entries have a predefined equal: clears all marks, then sets them
// again from the predefined entries that hold a style and are not deleted. Because it starts from
// nothing, it can be called again after a change to either list.
void epDlgParaTag::MarkPredefined()
{
    if (!m_pDocList || !m_pPredefList || !m_pPredefList->GetSheet()) return;
    for (int i = 0; i < m_pDocList->GetCount(); i++)
        m_pDocList->GetEntry(i)->flags &= (WORD)~ES_HEAD_PREDEFINED;
    for (int i = 0; i < m_pPredefList->GetCount(); i++)
    {
        const ESHEADER entry = m_pPredefList->GetAt(i);
        if (!entry.style || (entry.flags & ES_HEAD_DELETED)) continue;
        // Convert changes the style to suit the document's sheet, so it works on a local copy and
        // the predefined entry keeps its own values.
        esBultStyle copy(*entry.style);
        copy.Convert(m_pPredefList->GetSheet(), m_pDocList->GetSheet());
        m_pDocList->MarkEqual(&copy);
    }
    if (m_pDocPage && m_pDocPage->GetSafeHwnd()) m_pDocPage->GetListBox().Invalidate(TRUE);
}

void epDlgParaTag::SetPredefined(int entry)
{
    if (!m_pDocList || !m_pPredefList) return;
    const ESHEADER from = m_pDocList->GetAt(entry);
    if (!from.style || !m_pPredefList->GetSheet()) return;
    // The document's entry stays untouched: the clone gets the automatic code and is converted to
    // the predefined sheet before it is added. A negative index adds no line to the page.
    esBultStyle* copy = from.style->Clone();
    copy->m_wCode = kAutoCode;
    copy->Convert(m_pDocList->GetSheet(), m_pPredefList->GetSheet());
    const int added = m_pPredefList->AddOrUpdate(ES_HEAD_KEY_PREDEFINED, copy, ES_HEAD_ADDED);
    if (added >= 0 && m_pPredefPage) m_pPredefPage->AddLine(added);
    MarkPredefined();
}

void epDlgParaTag::UseHeader(epHeadList* list, int entry)
{
    const ESHEADER header = list ? list->GetAt(entry) : ESHEADER{};
    if (!header.style || !m_pTagPage) return;
    m_pTagPage->LoadFromHeader(list->GetSheet(), header);
    m_tab.SelFromPWnd(m_pTagPage);
    UpdateDeleteButton();
}

void epDlgParaTag::TakePageResult()
{
    m_chosen.SetAs(&m_pTagPage->GetWorkingStyle());
    if (const esBultStyle* candidate = m_pTagPage->GetPredefinedCandidate()) m_candidate.SetAs(candidate);
    m_nResult = m_pTagPage->GetUpdateAll();
}

void epDlgParaTag::OnOK()
{
    if (!m_pTagPage) return;
    if (!m_pTagPage->CheckData())
    {
        // OK can be pressed while a list page is in front, so the tag page is brought forward and
        // the dialog stays open.
        m_tab.SelFromPWnd(m_pTagPage);
        UpdateDeleteButton();
        return;
    }
    TakePageResult();
    m_bChanged = m_pTagPage->GetChangeMask() != 0;
    EndDialog(IDOK);
}

void epDlgParaTag::OnDelete()
{
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kTagGroup) : nullptr;
    if (!group || !m_pTagPage) return;
    if (esMsgBox(kAskDelete, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Unlike OK, Delete writes to the bag at once: empty text, template 0xFFFF and index 0. The
    // chosen style becomes the sheet's bullet 0 if there is one, and CheckData is not called.
    group->UpdateItem(kItemText, zwstr(), 1);
    group->UpdateItem(kItemTemplate, (DWORD)0xFFFF, 1);
    group->UpdateItem(kItemIndex, (DWORD)0, 1);
    if (esStyleSheet* sheet = m_pBag->GetSheet())
        if (const esBultStyle* none = sheet->m_bulletSheet[0]) m_chosen.SetAs(none);
    m_pTagPage->TakeOptions();
    if (const esBultStyle* candidate = m_pTagPage->GetPredefinedCandidate()) m_candidate.SetAs(candidate);
    m_nResult = m_pTagPage->GetUpdateAll();
    m_bChanged = TRUE;
    EndDialog(IDOK);
}

int epDlgParaTag::ApplyResult()
{
    if (!m_pBag) return 0;
    if (m_pDocList && m_pDocList->Apply()) m_pBag->SetupMessage(kStyleChangeMessage);
    if (!m_pPredefList) return m_nResult;
    if (m_candidate.IsTag() && m_pPredefList->GetSheet())
    {
        esBultStyle* copy = m_candidate.Clone();
        copy->m_wCode = kAutoCode;
        copy->Convert(m_pBag->GetSheet(), m_pPredefList->GetSheet());
        m_pPredefList->AddOrUpdate(ES_HEAD_KEY_PREDEFINED, copy, ES_HEAD_ADDED);
    }
    // The candidate must be in the list before this call to be applied with it. The global sheet
    // is saved to its file only when Apply answers nonzero.
    if (m_pPredefList->Apply())
        if (esGlobalSheet* global = esStyleSheet::GetGlobalSheet()) global->SaveAsFile();
    return m_nResult;
}

void epDlgParaTag::GetTagStyle(esBultStyle* style) const
{
    if (style) style->SetAs(&m_chosen);
}
