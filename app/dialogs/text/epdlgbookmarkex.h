#pragma once
// The dialog of one bookmark, chosen in the text by the view: rename it (IDOK, the new name read
// from the dialog) or delete it (EP_BOOKMARKEX_DELETE). It changes nothing itself.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esDocument;
class esTmplBookMark;

constexpr UINT IDD_BOOKMARKEX = 1982;
constexpr int IDC_BOOKMARKEX_NAME = 5000;
constexpr int IDC_BOOKMARKEX_DELETE = 820;
// The result of the Delete button.
constexpr int EP_BOOKMARKEX_DELETE = 6;

class epDlgBookMarkEx : public epModalDialog
{
public:
    // The document and the bookmark are borrowed.
    epDlgBookMarkEx(esDocument* doc, esTmplBookMark* mark, CWnd* parent);

    // The bookmark's own name, or null.
    const WCHAR* GetMarkName() const;
    // After IDOK or the delete result: the name entered.
    const WCHAR* GetBookmarkName() const { return m_strName; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnNameChanged();
    afx_msg void OnDeleteMark();
    DECLARE_MESSAGE_MAP()

private:
    zwstr NameText();
    void UpdateBookmarkExButtons();
    void Enable(int id, BOOL enable);

    esDocument* m_pDoc;
    esTmplBookMark* m_pMark;
    zwstr m_strName;
};
