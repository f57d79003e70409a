#pragma once
// The dimension style manager (928), as far as the application's command needs it: the styles
// of the application's manager, one root each in list order with its description beside, and
// Set Active for the selected style. Changes go straight into the manager, which is saved when
// the dialog closes, by OK or by the close box (there is no Cancel). Creating, changing and
// deleting styles, the per-kind variants and the preview are not here yet.
#include <afxwin.h>
#include <afxcmn.h>

class esDimManager;
class esDimItem;

constexpr UINT IDD_BZ_MANAGER = 928;
constexpr int IDC_BZ_TREE = 828;
constexpr int IDC_BZ_DESCRIPTION = 5427;
constexpr int IDC_BZ_SET_ACTIVE = 5409;
constexpr int IDC_BZ_OK = 5204;

class epDlgBzManager : public CDialog
{
public:
    // The manager is borrowed.
    epDlgBzManager(esDimManager* manager, CWnd* parent);

    // The style a tree item stands for; null for none.
    esDimItem* StyleOf(HTREEITEM item) const;

    // The active style's mark after its name in the tree.
    static constexpr const WCHAR* kActiveMark = u" *";

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSetActive();
    afx_msg void OnClose();
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    // The description and Set Active after the selection.
    void ShowSelection();
    CString TextOf(esDimItem* style) const;

    esDimManager* m_pManager;
    CTreeCtrl m_tree;
};
