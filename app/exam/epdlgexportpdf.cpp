// The PDF export dialog.
#include "app/exam/epdlgexportpdf.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"
#include "ui/controls/xprofile.h"

#include <cstdio>

namespace
{
#include "app/exam/epdlgexportpdf.dlg.h"

// Runs a modal dialog that collects the settings of a PDF export and leaves them in its public
// members. The constructor takes the paper numbers and the stored quality, OnInitDialog fills the
// controls, and the click handlers keep dependent controls enabled or disabled. OnOK checks the
// input, builds the page ranges, writes the document texts and the quality back, then closes.
// GetOutlineFlags packs the bookmark choices into one word on request.
const WCHAR kSection[] = u"Settings";
const WCHAR kQualityKey[] = u"PdfQuality";

// Entry i names the text held by pointer i of the arrays in OnInitDialog and OnOK, so the three
// lists must keep one order.
const int kSummaryTexts[4] = {ES_DOC_TITLE, ES_DOC_AUTHOR, ES_DOC_TOPIC, ES_DOC_KEYWORDS};
} // namespace

int epDlgExportPDF::m_bLastOpenAfter = 1;

BEGIN_MESSAGE_MAP(epDlgExportPDF, xDialog)
ON_BN_CLICKED(IDC_EXPORTPDF_ALL, OnRangeRadio)
ON_BN_CLICKED(IDC_EXPORTPDF_CURRENT, OnRangeRadio)
ON_BN_CLICKED(IDC_EXPORTPDF_PAGES, OnRangeRadio)
ON_BN_CLICKED(IDC_EXPORTPDF_OUTLINE, OnOutlineCheck)
END_MESSAGE_MAP()

epDlgExportPDF::epDlgExportPDF(esBaseDoc* document, CWnd* parent)
    : epModalDialog(IDD_EXPORTPDF, parent), m_pDocument(document), m_bOpenAfter(m_bLastOpenAfter)
{
    InitModalIndirect(&kExportPdfTemplate, parent);
    m_nQuality = (int)xProfile().GetInt(kSection, kQualityKey, 60);
    esPageList* list = document ? document->get_ppl() : nullptr;
    if (list)
    {
        // The dialog counts papers from 1, as the export ranges do. Without a page list both
        // numbers stay 0, which OnInitDialog refuses.
        m_nCurrentPage = list->GetActivePPage() + 1;
        m_nPageCount = list->GetPaperCount();
    }
}

void epDlgExportPDF::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EXPORTPDF_LEVEL, m_levelEdit);
    DDX_Control(dx, IDC_EXPORTPDF_QUALITY, m_qualityEdit);
    DDX_CBIndex(dx, IDC_EXPORTPDF_STYLE, m_nStyle);
    DDX_Check(dx, IDC_EXPORTPDF_OUTLINE, m_bOutline);
    DDX_Check(dx, IDC_EXPORTPDF_NOSYMBOLS, m_bNoSymbols);
    DDX_Check(dx, IDC_EXPORTPDF_NONUMBERS, m_bNoNumbers);
    DDX_Check(dx, IDC_EXPORTPDF_NOBULLETS, m_bNoBullets);
    DDX_Text(dx, IDC_EXPORTPDF_TITLE, m_title);
    DDV_MaxChars(dx, m_title, kMaxText);
    DDX_Text(dx, IDC_EXPORTPDF_AUTHOR, m_author);
    DDV_MaxChars(dx, m_author, kMaxText);
    DDX_Text(dx, IDC_EXPORTPDF_SUBJECT, m_subject);
    DDV_MaxChars(dx, m_subject, kMaxText);
    DDX_Text(dx, IDC_EXPORTPDF_KEYWORDS, m_keywords);
    DDV_MaxChars(dx, m_keywords, kMaxText);
    DDX_Radio(dx, IDC_EXPORTPDF_ALL, m_nPageChoice);
    DDX_Check(dx, IDC_EXPORTPDF_SUMMARY, m_bSaveSummary);
    DDX_Check(dx, IDC_EXPORTPDF_OPEN, m_bOpenAfter);
}

BOOL epDlgExportPDF::OnInitDialog()
{
    // The edits must be subclassed before the base exchanges data with them.
    m_levelEdit.SubclassDlgItem(IDC_EXPORTPDF_LEVEL, this);
    m_levelEdit.Format(1, 10, -1, 0, 0, -1);
    m_qualityEdit.SubclassDlgItem(IDC_EXPORTPDF_QUALITY, this);
    m_qualityEdit.Format(0, 100, 2, 0, 0, -1);
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;

    esPageList* list = m_pDocument ? m_pDocument->get_ppl() : nullptr;
    // When this check fails, filling stops here and the colour button stays unattached; OnOK
    // allows for that.
    if (!list || m_nPageCount <= 0 || m_nCurrentPage < 1 || m_nCurrentPage > m_nPageCount) return FALSE;

    CString* texts[4] = {&m_title, &m_author, &m_subject, &m_keywords};
    for (int i = 0; i < 4; i++)
        *texts[i] = (const WCHAR*)m_pDocument->GetDocText(kSummaryTexts[i]);

    m_qualityEdit.SetValue(m_nQuality);
    m_levelEdit.SetValue(m_nLevel);
    m_colorButton.SubclassDlgItem(IDC_EXPORTPDF_COLOR, this);
    m_colorButton.InitColor(m_color);

    // Tab-separated style names, the first one chosen.
    CWnd* combo = GetDlgItem(IDC_EXPORTPDF_STYLE);
    const WCHAR* names = esHelper::LoadAppString(kIdsStyles);
    if (combo && names)
    {
        zwstr all(names);
        // The loop runs one step past the last character, so the final name needs no tab after it.
        // For A, tab, B: i = 1 adds A and moves start to 2, i = 3 adds B. Empty names are skipped.
        int start = 0;
        for (int i = 0; i <= all.GetLength(); i++)
            if (i == all.GetLength() || all.GetAt((unsigned)i) == u'\t')
            {
                if (i > start)
                {
                    zwstr name((const WCHAR*)all + start, i - start);
                    combo->SendMessage(CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)name);
                }
                start = i + 1;
            }
    }
    m_nStyle = 0;

    m_bSaveSummary = 1;
    m_bOutline = 1;
    char range[32];
    snprintf(range, sizeof range, "%d-%d", 1, m_nPageCount);
    SetDlgItemText(IDC_EXPORTPDF_RANGE, zwstr(range));
    // Must follow the filling of the combo, since an index can select only an entry that is
    // already there.
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void epDlgExportPDF::UpdateControls()
{
    for (int id : {IDC_EXPORTPDF_STYLELABEL, IDC_EXPORTPDF_LEVELLABEL, IDC_EXPORTPDF_LEVELTEXT,
                   IDC_EXPORTPDF_NOSYMBOLS, IDC_EXPORTPDF_NONUMBERS, IDC_EXPORTPDF_NOBULLETS,
                   IDC_EXPORTPDF_STYLE, IDC_EXPORTPDF_LEVEL, IDC_EXPORTPDF_COLOR})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_bOutline ? TRUE : FALSE);
}

void epDlgExportPDF::OnOutlineCheck()
{
    // Reads this one box instead of calling UpdateData, so a click does not check half-typed input
    // elsewhere.
    m_bOutline = IsDlgButtonChecked(IDC_EXPORTPDF_OUTLINE) ? 1 : 0;
    UpdateControls();
}

void epDlgExportPDF::OnRangeRadio()
{
    UpdateData(TRUE);
    CWnd* edit = GetDlgItem(IDC_EXPORTPDF_RANGE);
    if (!edit) return;
    edit->EnableWindow(m_nPageChoice == 2 ? TRUE : FALSE);
    if (m_nPageChoice == 2)
    {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
}

BOOL epDlgExportPDF::BuildPageRanges()
{
    // The old ranges go first, so a text that fails to parse leaves null and not the result of an
    // earlier try.
    m_pRanges.reset();
    if (m_nPageChoice == 2)
    {
        CString text;
        GetDlgItemText(IDC_EXPORTPDF_RANGE, text);
        m_pRanges = esPrintLog::GetPageRange((const WCHAR*)text, 1, m_nPageCount);
    }
    else
    {
        const int first = m_nPageChoice == 1 ? m_nCurrentPage : 1;
        const int last = m_nPageChoice == 1 ? m_nCurrentPage : m_nPageCount;
        // First paper in the upper 16 bits, last in the lower, then the terminator. With 12 papers
        // the choice of all gives 0x0001000C; paper 5 alone gives 0x00050005.
        m_pRanges.reset(new DWORD[2]{((DWORD)first << 16) | (DWORD)last, 0});
    }
    return m_pRanges != nullptr;
}

WORD epDlgExportPDF::GetOutlineFlags() const
{
    if (!m_bOutline) return 0;
    // Style in bits 0 to 3, level in bits 4 to 7; 0x8000 keeps the word non-zero even when both
    // are 0. Style 1, level 3 and no symbols give 0x8131.
    WORD flags = (WORD)((m_nStyle & 0xF) | ((m_nLevel & 0xF) << 4) | 0x8000);
    if (m_bNoSymbols) flags |= 0x100;
    if (m_bNoNumbers) flags |= 0x200;
    if (m_bNoBullets) flags |= 0x400;
    return flags;
}

void epDlgExportPDF::OnOK()
{
    // All checks come before anything is stored: a refusal leaves the dialog open and the document
    // and profile untouched.
    if (!UpdateData(TRUE)) return;
    if (!m_qualityEdit.UpdateData(TRUE) || !m_levelEdit.UpdateData(TRUE)) return;
    if (!BuildPageRanges()) return;
    m_bLastOpenAfter = m_bOpenAfter;

    if (m_bSaveSummary && m_pDocument)
    {
        const CString* texts[4] = {&m_title, &m_author, &m_subject, &m_keywords};
        int changed = 0;
        // Results are gathered with |=, so all four texts are written even after one has changed,
        // and a single notice covers them.
        for (int i = 0; i < 4; i++)
            if (kSummaryTexts[i] == ES_DOC_TITLE)
                changed |= m_pDocument->SetTitle((const WCHAR*)*texts[i]);
            else
                changed |= m_pDocument->SetDocText(kSummaryTexts[i], (const WCHAR*)*texts[i]);
        if (changed && m_pDocument->isKindOf(esDocument::ID())) m_pDocument->NotifyDocumentChange(0);
    }

    int value = 0;
    if (m_qualityEdit.GetNumValue(value)) m_nQuality = value;
    if (m_levelEdit.GetNumValue(value)) m_nLevel = value;
    // Without a window the button was never given a colour, so m_color keeps its value.
    if (m_colorButton.m_hWnd) m_color = m_colorButton.GetColor();
    xProfile().WriteInt(kSection, kQualityKey, m_nQuality);
    EndDialog(IDOK);
}
