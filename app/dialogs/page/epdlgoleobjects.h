#pragma once
// The common objects dialog (998): the user's list of up to ten insertable classes, one line
// each (" (Alt+O)" after the one the shortcut inserts), with Add (the Insert Object dialog),
// Remove (asked first), the selected class id and the shortcut's check box. Every change goes
// straight into the list; the caller saves it when the list reports a change.
#include <afxwin.h>
#include <afxctrls.h>

#include <functional>

#include "app/shell/services/epoleobjlist.h"

constexpr UINT IDD_OLE_OBJECTS = 998;
constexpr int IDC_OLEOBJ_LIST = 5114;
constexpr int IDC_OLEOBJ_ADD = 5159;
constexpr int IDC_OLEOBJ_REMOVE = 5487;
constexpr int IDC_OLEOBJ_CLSID = 999;
constexpr int IDC_OLEOBJ_SHORTCUT = 5046;

class epDlgOleObjects : public CDialog
{
public:
    // The list is borrowed.
    epDlgOleObjects(epOleObjList* list, CWnd* parent);

    // Whether a class is the program's own, which is refused (the test shows its message).
    std::function<bool(REFCLSID)> m_isOwnClass;

    static constexpr int kMaxEntries = 10;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnShortcut();
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

    // The buttons, the class id and the check box after the selection.
    void Update();
    // The list box again from the list, the index selected when it is still there.
    void Refill(int select);

    epOleObjList* m_pList;
    CListBox m_box;
};
