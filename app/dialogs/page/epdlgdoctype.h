#pragma once
// The new-document dialog (File > New). Its first tab chooses the kind of the first page and
// the paper (from the shared paper list or a slide size) and can store the choice as the
// default; its second tab chooses a template instead. The dialog only collects the choice: the
// caller reads it after IDOK and makes the document.
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

struct tag_EPPRINTINFO;
class esPrintLog;
class epTabNewPage;
class epTabDocTmplate;

constexpr UINT IDD_DOCTYPE = 939;
constexpr int IDC_DOCTYPE_TAB = 5154;
constexpr int IDC_DOCTYPE_OK = 5063;
constexpr int IDC_DOCTYPE_CANCEL = 5064;

class epDlgDocType : public xDialog
{
public:
    explicit epDlgDocType(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // 0, 1 or 2 (the page type) or -1 (a template) after IDOK; -3 until then.
    int GetSelection() const { return m_nSelection; }
    // Width and height times 40: the document library's units.
    SIZE GetPageSize() const { return SIZE{m_nWidth * 40, m_nHeight * 40}; }
    // The paper code and size (tenths of a millimetre) into the log's print information.
    void FillPrintInfo(esPrintLog* log) const;
    void GetTemplatePath(CString& path) const { path = m_strTemplatePath; }
    void EnableOk(BOOL enable) { EnableDlgItem(IDC_DOCTYPE_OK, enable); }

    // OK: the active tab's choice is taken, the defaults stored when asked, and the dialog ends.
    // An invalid size, a size of 0 (no page can be made of it) or a template whose file is gone
    // keeps the dialog open.
    void OnOkClicked();

    epTabNewPage* GetNewPageTab() const { return m_pNewPage; }
    epTabDocTmplate* GetTemplateTab() const { return m_pTemplates; }

    xTab m_tab;

protected:
    afx_msg void OnOk();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()

private:
    int m_nSelection = -3;
    int m_nWidth = 2100;
    int m_nHeight = 2970;
    WORD m_nPaperCode = 9;
    CString m_strTemplatePath;
    epTabNewPage* m_pNewPage = nullptr;      // owned by the tab control
    epTabDocTmplate* m_pTemplates = nullptr; // owned by the tab control
};
