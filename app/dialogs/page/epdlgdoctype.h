#pragma once
// The new-document dialog (File > New): the kind of the new document's first page and its page
// size, and the print settings that go with the paper. The caller runs it and, after IDOK,
// reads the choice. The page-type list, the size edits and "Set as default" are here; the
// template tab and the paper list come with the dialog's own page-setup work, so a template
// is never chosen yet (the selection is 0, 1 or 2 after IDOK).
#include "ui/controls/xdialog.h"


struct tag_EPPRINTINFO;
class esPrintLog;

constexpr UINT IDD_DOCTYPE = 939;
constexpr int IDC_DOCTYPE_TYPES = 828;
constexpr int IDC_DOCTYPE_WIDTH = 5349;
constexpr int IDC_DOCTYPE_HEIGHT = 5350;
constexpr int IDC_DOCTYPE_DEFAULT = 5046;
constexpr int IDC_DOCTYPE_OK = 5063;
constexpr int IDC_DOCTYPE_CANCEL = 5064;

class epDlgDocType : public xDialog
{
public:
    explicit epDlgDocType(CWnd* parent);

    // The stored defaults ("Settings": "DefaultPage", "DefaultPageWidth", "DefaultPageHeight"),
    // the type selected and the size shown.
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    // 0, 1 or 2 after IDOK (-1: a template, whose path GetTemplatePath gives); -3 until then.
    int GetSelection() const { return m_nSelection; }
    // Width and height times 40: the document library's units.
    SIZE GetPageSize() const { return SIZE{m_nWidth * 40, m_nHeight * 40}; }
    // The paper code and size (tenths of a millimetre) into the log's print information.
    void FillPrintInfo(esPrintLog* log) const;
    void GetTemplatePath(CString& path) const { path = m_strTemplatePath; }
    void EnableOk(BOOL enable) { EnableDlgItem(IDC_DOCTYPE_OK, enable); }

    // OK (5063): a valid size and a type take effect, the defaults are stored when asked, and
    // the dialog ends with IDOK. A size outside 1 to 10000 keeps the dialog open.
    void OnOkClicked();

    // The page type the stored settings name: 0, 1 or 2 (a stored 3, or anything else, is 0;
    // missing is 2).
    static int StoredPageType();

private:
    int m_nSelection = -3;
    int m_nWidth = 2100;
    int m_nHeight = 2970;
    short m_nPaperCode = 9;
    CString m_strTemplatePath;
};
