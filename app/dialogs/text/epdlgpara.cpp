// The paragraph dialog.
#include "app/dialogs/text/epdlgpara.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/text/eptabasianlayout.h"
#include "app/dialogs/text/eptabbackround.h"
#include "app/dialogs/text/eptabindent.h"
#include "app/dialogs/text/eptabparabreaks.h"

#include "document/core/eshelper.h"
#include "document/core/esprop.h"

namespace
{
constexpr WORD kIdsAllParagraphs = 7215;
constexpr WORD kIdsLevel = 7201;
// Stands for no restriction: it is the data of the first ApplyTo row and the type OnBnClickedOk
// falls back on when the list has no selection.
constexpr DWORD kAllTypes = 0xFFFFFFFF;
constexpr WORD kIdsIndentsPage = 2248;
constexpr WORD kIdsBackgroundPage = 2017;
constexpr WORD kIdsAsianPage = 2339;
constexpr WORD kIdsBreaksPage = 2357;

// Tab order is template order.
#include "app/dialogs/text/epdlgpara.dlg.h"

// Captions of the paragraph kinds 0 to 15; 0 for the kinds that are not listed.
constexpr WORD kKindStrings[16] = {2480, 2484, 2481, 2482, 2483, 2485, 2486, 2487, 0, 0, 0, 0, 0, 7213, 7212, 0};
// Captions of the exam part kinds 2 to 4.
constexpr WORD kExamStrings[3] = {5072, 5073, 5074};

// Called from the constructor, so the template is registered before DoModal can need it.
void RegisterTemplate()
{
    epRegisterDialogTemplate(IDD_PARAGRAPH, kParaTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgPara, xDialog)
ON_BN_CLICKED(IDC_PARA_OK, OnBnClickedOk)
ON_BN_CLICKED(IDC_PARA_CANCEL, OnBnClickedCancel)
ON_CBN_SELCHANGE(IDC_PARA_APPLYTO, OnSelchangeApplyTo)
END_MESSAGE_MAP()

epDlgPara::epDlgPara(int mode, CWnd* parent) : xDialog(IDD_PARAGRAPH, parent), m_nMode(mode)
{
    RegisterTemplate();
}

void epDlgPara::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PARA_TAB, m_tab);
    DDX_Control(dx, IDC_PARA_APPLYTO, m_applyTo);
}

BOOL epDlgPara::OnInitDialog()
{
    // The base call comes first because m_tab and m_applyTo, bound in DoDataExchange, are used
    // from here on.
    xDialog::OnInitDialog();
    // The pages are added here in their order (indents and spacing, background, Asian
    // typography, and for body text the breaks), each loading the bag right after AddPage.
    auto* indent = new epTabIndent(m_nMode, &m_tab);
    if (m_tab.AddPage(indent, IDD_PARA_INDENT, kIdsIndentsPage)) indent->LoadParaGroupToIndentTab(m_pManager);
    auto* background = new epTabBackround(&m_tab);
    // The pointer is kept only when the page was really added, so the null tests in the handlers
    // tell whether the page exists. The same holds for the Asian and breaks pages.
    if (m_tab.AddPage(background, IDD_PARA_BACKGROUND, kIdsBackgroundPage))
    {
        m_pBackground = background;
        background->LoadBlockGroup(m_pManager);
    }
    auto* asian = new epTabAsianLayout(&m_tab);
    if (m_tab.AddPage(asian, IDD_PARA_ASIAN, kIdsAsianPage))
    {
        m_pAsian = asian;
        asian->LoadAsianGroup(m_pManager);
    }
    if (m_nMode < 0)
    {
        auto* breaks = new epTabParaBreaks(&m_tab);
        if (m_tab.AddPage(breaks, IDD_PARA_BREAKS, kIdsBreaksPage))
        {
            m_pBreaks = breaks;
            breaks->LoadBreaksGroup(m_pManager);
        }
    }
    // Above mode 0 the list stays empty and hidden, GetCurSel gives -1, and OK then applies to all
    // types.
    if (m_nMode <= 0)
        FillApplyTo();
    else
    {
        HideDlgItem(IDC_PARA_APPLYTO);
        HideDlgItem(IDC_PARA_APPLYTO_LABEL);
    }
    return TRUE;
}

// Bits 16 to 19 hold an exam part and win over the rest; otherwise bits 8 to 11 hold the kind and
// bits 0 to 3 the level. So 0x30000 gives string 5073, while 0x0102 gives string 2484 followed by
// " / " and the text of level 2. Level 0 adds no suffix.
BOOL epDlgPara::GetApplyToText(DWORD type, zwstr& text)
{
    const DWORD exam = (type >> 16) & 0xF;
    if (exam)
    {
        if (exam < 2 || exam > 4) return FALSE;
        text = eString(kExamStrings[exam - 2]);
        return TRUE;
    }
    const WORD caption = kKindStrings[(type >> 8) & 0xF];
    if (!caption) return FALSE;
    text = eString(caption);
    if (const DWORD level = type & 0xF)
    {
        zwstr suffix;
        // The level string is itself part of the format, so it has to keep its "%d" for the
        // number.
        suffix.Format(zwstr(u" / ") + eString(kIdsLevel), (int)level);
        text += suffix;
    }
    return TRUE;
}

// A type without a caption gets no row and so cannot be chosen by itself. The type travels as the
// row's data, because OnSelchangeApplyTo and OnBnClickedOk read it back from there.
void epDlgPara::AddApplyToEntry(DWORD type)
{
    zwstr text;
    if (!GetApplyToText(type, text)) return;
    const int at = m_applyTo.AddString(text);
    if (at >= 0) m_applyTo.SetItemData(at, type);
}

void epDlgPara::FillApplyTo()
{
    const int at = m_applyTo.AddString(eString(kIdsAllParagraphs));
    if (at >= 0) m_applyTo.SetItemData(at, kAllTypes);
    // The callback runs once for each type that the bag reports; its second argument is not needed
    // here.
    if (m_pManager) m_pManager->EnumTypes([this](DWORD type, int) { AddApplyToEntry(type); });
    m_applyTo.SetCurSel(0);
}

void epDlgPara::OnSelchangeApplyTo()
{
    const int sel = m_applyTo.GetCurSel();
    // The breaks page exists only in modes below 0; in mode 0 the choice is not read until OK.
    if (m_pBreaks && sel >= 0) m_pBreaks->SetApplyType((DWORD)m_applyTo.GetItemData(sel));
}

void epDlgPara::OnBnClickedOk()
{
    // A failed check leaves the dialog open with nothing committed. The background page's defaults
    // go into the bag only after it has passed, and before the apply type is recorded.
    if (!m_tab.CheckData()) return;
    if (m_pBackground) m_pBackground->CommitBlockDefaults();
    const int sel = m_applyTo.GetCurSel();
    const DWORD type = sel >= 0 ? (DWORD)m_applyTo.GetItemData(sel) : kAllTypes;
    if (m_pManager)
    {
        m_pManager->CountType(type, TRUE);
        m_pManager->SetMutex(nullptr);
    }
    EndDialog(IDOK);
}

void epDlgPara::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}
