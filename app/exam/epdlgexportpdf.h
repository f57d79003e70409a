#pragma once
// The PDF export dialog: which papers, the document information, whether and how the headings
// become bookmarks, the picture quality and whether the file is opened afterwards. It writes
// nothing but the document's texts (when asked to) and the quality in the profile; the export
// command reads the results after IDOK, while the dialog still exists (it owns the ranges).
#include <memory>

#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xnumedit.h"

class esBaseDoc;

constexpr UINT IDD_EXPORTPDF = 2076;
constexpr int IDC_EXPORTPDF_RANGE = 5000;
constexpr int IDC_EXPORTPDF_LEVEL = 5001;
constexpr int IDC_EXPORTPDF_QUALITY = 5003;
constexpr int IDC_EXPORTPDF_ALL = 5016;
constexpr int IDC_EXPORTPDF_CURRENT = 5017;
constexpr int IDC_EXPORTPDF_PAGES = 5018;
constexpr int IDC_EXPORTPDF_TITLE = 5028;
constexpr int IDC_EXPORTPDF_AUTHOR = 5029;
constexpr int IDC_EXPORTPDF_SUBJECT = 5030;
constexpr int IDC_EXPORTPDF_KEYWORDS = 5031;
constexpr int IDC_EXPORTPDF_OPEN = 5046;
constexpr int IDC_EXPORTPDF_OUTLINE = 5047;
constexpr int IDC_EXPORTPDF_NOSYMBOLS = 5049;
constexpr int IDC_EXPORTPDF_NONUMBERS = 5050;
constexpr int IDC_EXPORTPDF_NOBULLETS = 5051;
constexpr int IDC_EXPORTPDF_SUMMARY = 5088;
constexpr int IDC_EXPORTPDF_STYLE = 5274;
constexpr int IDC_EXPORTPDF_STYLELABEL = 5327;
constexpr int IDC_EXPORTPDF_LEVELLABEL = 5329;
constexpr int IDC_EXPORTPDF_LEVELTEXT = 5330;
constexpr int IDC_EXPORTPDF_COLOR = 820;

class epDlgExportPDF : public epModalDialog
{
public:
    static constexpr int kMaxText = 100;
    static constexpr WORD kIdsStyles = 2246;

    // The document is borrowed.
    epDlgExportPDF(esBaseDoc* document, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Controls 5049 to 5051, labels, the style combo, the level edit and the colour button
    // follow the export-outline box.
    void UpdateControls();
    // The ranges of the page choice; 0 (and no ranges) for a range text that does not parse.
    BOOL BuildPageRanges();
    // Zero-terminated, each (first << 16) | last, 1-based; null until OK succeeded.
    const DWORD* GetPageRanges() const { return m_pRanges.get(); }
    // The outline word of the export: 0 without an outline.
    WORD GetOutlineFlags() const;

    int m_nLevel = 1;
    int m_nStyle = 0;
    int m_bOutline = 0;
    int m_bNoSymbols = 1;
    int m_bNoNumbers = 0;
    int m_bNoBullets = 0;
    DWORD m_color = 0xFF000000;
    CString m_title, m_author, m_subject, m_keywords;
    esBaseDoc* m_pDocument;
    int m_nQuality;
    int m_nCurrentPage = 0;
    int m_nPageChoice = 0;
    int m_nPageCount = 0;
    int m_bSaveSummary = 0;
    int m_bOpenAfter;

    // The last confirmed open-after-export choice of this run.
    static int m_bLastOpenAfter;

protected:
    afx_msg void OnRangeRadio();
    afx_msg void OnOutlineCheck();
    DECLARE_MESSAGE_MAP()

    xColorButton m_colorButton;
    xNumEdit m_levelEdit;
    xNumEdit m_qualityEdit;
    std::unique_ptr<DWORD[]> m_pRanges;
};
