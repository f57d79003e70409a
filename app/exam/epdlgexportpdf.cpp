// The PDF export dialog.
#include "app/exam/epdlgexportpdf.h"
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
const DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
const PLATFORM_DLGITEM kExportPdfItems[] = {
    {u"Static", -1, u"제목", 13, 18, 30, 10, 0, 0},
    {u"Edit", IDC_EXPORTPDF_TITLE, nullptr, 45, 16, 106, 12, kEdit, 0},
    {u"Static", -1, u"저자", 13, 33, 30, 10, 0, 0},
    {u"Edit", IDC_EXPORTPDF_AUTHOR, nullptr, 45, 31, 106, 12, kEdit, 0},
    {u"Static", -1, u"제주", 13, 48, 30, 10, 0, 0},
    {u"Edit", IDC_EXPORTPDF_SUBJECT, nullptr, 45, 46, 106, 12, kEdit, 0},
    {u"Static", -1, u"키워드", 13, 63, 30, 10, 0, 0},
    {u"Edit", IDC_EXPORTPDF_KEYWORDS, nullptr, 45, 61, 106, 12, kEdit, 0},
    {u"Button", IDC_EXPORTPDF_SUMMARY, u"문서 요약으로 저장합니다", 13, 86, 144, 10, kCheck, 0},
    {u"Button", IDC_EXPORTPDF_OUTLINE, u"관련 목록 수출하기", 169, 16, 138, 10, kCheck, 0},
    {u"Static", IDC_EXPORTPDF_STYLELABEL, u"양식", 169, 31, 30, 10, 0, 0},
    {u"ComboBox", IDC_EXPORTPDF_STYLE, nullptr, 201, 29, 60, 80, WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {u"Button", IDC_EXPORTPDF_COLOR, nullptr, 267, 29, 40, 13, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Edit", IDC_EXPORTPDF_LEVEL, nullptr, 169, 46, 30, 12, kEdit, 0},
    {u"Static", IDC_EXPORTPDF_LEVELTEXT, u"급  목록 까지 전열하기", 203, 48, 104, 10, 0, 0},
    {u"Button", IDC_EXPORTPDF_NOSYMBOLS, u"항목 부호 생략", 169, 62, 138, 10, kCheck, 0},
    {u"Button", IDC_EXPORTPDF_NONUMBERS, u"항목 번호 생략", 169, 74, 138, 10, kCheck, 0},
    {u"Button", IDC_EXPORTPDF_NOBULLETS, u"글머리 문자 생략", 169, 86, 138, 10, kCheck, 0},
    {u"Button", IDC_EXPORTPDF_ALL, u"전부", 13, 112, 60, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_EXPORTPDF_CURRENT, u"현재 페이지", 13, 124, 80, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_EXPORTPDF_PAGES, u"지정 범위", 13, 136, 50, 10, BS_AUTORADIOBUTTON, 0},
    {u"Edit", IDC_EXPORTPDF_RANGE, nullptr, 65, 135, 86, 12, kEdit | WS_DISABLED | WS_GROUP, 0},
    {u"Static", -1, u"쉼표로 구분할 수 있습니다, 예 하면: 1, 3, 5-8 ", 13, 152, 140, 18, 0, 0},
    {u"Static", -1, u"이미지 질량", 169, 114, 50, 10, 0, 0},
    {u"Edit", IDC_EXPORTPDF_QUALITY, nullptr, 221, 112, 50, 12, kEdit, 0},
    {u"Button", IDC_EXPORTPDF_OPEN, u"만들어진 문서를 PDF 리더에서 직접 엽니다.", 169, 130, 178, 10, kCheck,
     0},
    {u"Button", IDOK, u"확정", 243, 156, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 301, 156, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    // The frames come last, under the controls they surround.
    {u"Button", -1, u"설명", 7, 4, 150, 78, BS_GROUPBOX, 0},
    {u"Button", -1, u"목록 (수식은 수출 북가능)", 163, 4, 188, 92, BS_GROUPBOX, 0},
    {u"Button", -1, u"페이지 범위", 7, 100, 150, 72, BS_GROUPBOX, 0},
    {u"Button", -1, u"기타", 163, 100, 188, 48, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kExportPdfTemplate = {
    u"PDF 만들기",   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,       0, 0, 0, 358, 177, nullptr, 0,
    kExportPdfItems, (int)(sizeof kExportPdfItems / sizeof kExportPdfItems[0])};
PLATFORM_CATALOGUE_DIALOG(kExportPdfTemplate);

const WCHAR kSection[] = u"Settings";
const WCHAR kQualityKey[] = u"PdfQuality";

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
    : xDialog(IDD_EXPORTPDF, parent), m_pDocument(document), m_bOpenAfter(m_bLastOpenAfter)
{
    InitModalIndirect(&kExportPdfTemplate, parent);
    m_nQuality = (int)xProfile().GetInt(kSection, kQualityKey, 60);
    esPageList* list = document ? document->get_ppl() : nullptr;
    if (list)
    {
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
        m_pRanges.reset(new DWORD[2]{((DWORD)first << 16) | (DWORD)last, 0});
    }
    return m_pRanges != nullptr;
}

WORD epDlgExportPDF::GetOutlineFlags() const
{
    if (!m_bOutline) return 0;
    WORD flags = (WORD)((m_nStyle & 0xF) | ((m_nLevel & 0xF) << 4) | 0x8000);
    if (m_bNoSymbols) flags |= 0x100;
    if (m_bNoNumbers) flags |= 0x200;
    if (m_bNoBullets) flags |= 0x400;
    return flags;
}

void epDlgExportPDF::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (!m_qualityEdit.UpdateData(TRUE) || !m_levelEdit.UpdateData(TRUE)) return;
    if (!BuildPageRanges()) return;
    m_bLastOpenAfter = m_bOpenAfter;

    if (m_bSaveSummary && m_pDocument)
    {
        const CString* texts[4] = {&m_title, &m_author, &m_subject, &m_keywords};
        int changed = 0;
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
    if (m_colorButton.m_hWnd) m_color = m_colorButton.GetColor();
    xProfile().WriteInt(kSection, kQualityKey, m_nQuality);
    EndDialog(IDOK);
}
