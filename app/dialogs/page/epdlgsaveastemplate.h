#pragma once
// The save-as-template dialog: the user picks a category (a folder of "Templates" under the data
// folder, listed or newly typed), a name and a description, and may delete templates of the
// category. OK builds the path of the ".tpl" file (creating the category folder, asking before
// it replaces a file, refusing a read-only one); the caller writes the document there.
//
// A category or name is a plain file name (no separator, no full stop), so a built path never
// leaves the templates folder.
#include <afxcmn.h>
#include <afxwin.h>

#include "base/zstring.h"
#include "ui/controls/xcbostrbox.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_SAVEASTEMPLATE = 1966;
constexpr int IDC_SAVETEMPL_NAME = 5001;
constexpr int IDC_SAVETEMPL_CATEGORY = 5013;
constexpr int IDC_SAVETEMPL_DESCRIPTION = 5029;
constexpr int IDC_SAVETEMPL_TREE = 828;
constexpr int IDC_SAVETEMPL_DELETE = 5721;

class epDlgSaveAsTemplate : public epModalDialog
{
public:
    explicit epDlgSaveAsTemplate(CWnd* parent);

    void SetDescription(const WCHAR* text) { m_strDescription = text ? text : u""; }
    const CString& GetDescription() const { return m_strDescription; }
    // The template file after IDOK; empty before.
    const zwstr& GetPath() const { return m_strPath; }

    // The templates folder with its category and name: folder\category\name.tpl.
    static zwstr TemplatePath(const zwstr& templates, const WCHAR* category, const WCHAR* name);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The category list's change report (a chosen entry) refills the tree (1).
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnOK() override;

    void ListTemplates();
    void UpdateButtons();
    void OnDelete();

    xCboStrBox m_categories;
    CTreeCtrl m_tree;
    CImageList m_images;

protected:
    afx_msg void OnCategoryEdited();
    afx_msg void OnNameChanged();
    afx_msg void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnDeleteClicked() { OnDelete(); }
    DECLARE_MESSAGE_MAP()

private:
    CString CategoryText() const;
    CString SelectedTemplate() const;

    CString m_strDescription;
    CString m_strName;
    zwstr m_strPath;
    int m_nBusy = 0;
};
