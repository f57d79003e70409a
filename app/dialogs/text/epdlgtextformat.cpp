// The text style dialog.
#include "app/dialogs/text/epdlgtextformat.h"

#include <initializer_list>

#include "app/dialogs/text/eptabasiantypography.h"
#include "app/dialogs/text/eptabformulasize.h"
#include "app/dialogs/text/eptabformulastyle.h"
#include "app/dialogs/text/eptabwriteformat.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr WORD kTfIdsWriteFormatPage = 2341;
constexpr WORD kTfIdsFormulaSizePage = 2134;
constexpr WORD kTfIdsFormulaStylePage = 2135;
constexpr WORD kTfIdsAsianPage = 2339;

#include "app/dialogs/text/epdlgtextformat.dlg.h"
} // namespace

epDlgTextFormat::epDlgTextFormat(esFontSheet* sheet, CWnd* parent)
    : epModalDialog(IDD_TEXT_FORMAT, parent), m_pSheet(sheet ? std::make_unique<esFontSheet>(sheet) : nullptr)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    epRegisterDialogTemplateOnce<kTextFormatTemplate>(IDD_TEXT_FORMAT);
    // The copy's font 0 is the source's default text font: its faces and size, plain.
    const esStyleSheet* owner = sheet ? sheet->GetOwner() : nullptr;
    const esFont* source = owner ? owner->GetStyleObj(0) : (sheet ? sheet->GetStyleObj(0) : nullptr);
    if (m_pSheet && source)
        if (esFont* font0 = m_pSheet->CheckMakeFont0())
        {
            font0->m_wRefFont1 = source->m_wRefFont1;
            font0->m_wRefFont2 = source->m_wRefFont2;
            font0->m_wFontID = source->m_wFontID;
            font0->m_nHeight = source->m_nHeight;
            font0->m_dwFlags = 0;
        }
}

epDlgTextFormat::~epDlgTextFormat() = default;

void epDlgTextFormat::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEXT_FORMAT_TAB, m_tab);
}

BOOL epDlgTextFormat::OnInitDialog()
{
    xDialog::OnInitDialog();
    auto* page = new epTabWriteFormat(m_pSheet.get(), &m_tab);
    if (m_tab.AddPage(page, IDD_WRITE_FORMAT, kTfIdsWriteFormatPage)) m_pWriteFormat = page;
    auto* size = new epTabFormulaSize(m_pSheet.get(), &m_tab);
    if (m_tab.AddPage(size, IDD_FORMULA_SIZE, kTfIdsFormulaSizePage)) m_pFormulaSize = size;
    auto* style = new epTabFormulaStyle(m_pSheet.get(), &m_tab);
    if (m_tab.AddPage(style, IDD_FORMULA_STYLE, kTfIdsFormulaStylePage)) m_pFormulaStyle = style;
    auto* asian = new epTabAsianTypography(m_pSheet.get(), &m_tab);
    if (m_tab.AddPage(asian, IDD_ASIAN_TYPOGRAPHY, kTfIdsAsianPage)) m_pAsian = asian;
    return TRUE;
}

void epDlgTextFormat::OnOK()
{
    if (!m_tab.CheckData()) return;
    // Every page is checked before any is applied, so that a bad value on a page not shown
    // keeps the dialog open on that page with nothing applied.
    CWnd* active = m_tab.GetActivePage();
    for (xDialog* page : std::initializer_list<xDialog*>{m_pWriteFormat, m_pFormulaSize, m_pFormulaStyle, m_pAsian})
    {
        if (!page || page == active) continue;
        m_tab.SelFromPWnd(page);
        if (!page->CheckDDX()) return;
    }
    if (active) m_tab.SelFromPWnd(active);
    m_dwMask = 0;
    BOOL defaults = FALSE;
    // Each page applies whatever the others did.
    if (m_pWriteFormat) defaults = m_pWriteFormat->Apply(&m_dwMask) || defaults;
    if (m_pFormulaSize) defaults = m_pFormulaSize->Apply(&m_dwMask) || defaults;
    if (m_pFormulaStyle) defaults = m_pFormulaStyle->Apply(&m_dwMask) || defaults;
    if (m_pAsian) defaults = m_pAsian->Apply(m_dwMask) || defaults;
    if (defaults && esStyleSheet::GetGlobalStyleSheet()) esStyleSheet::SaveDefaultStyles();
    EndDialog(IDOK);
}
