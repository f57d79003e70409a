#pragma once
// The control list dialog: the objects one controller point drives, one row each (its number,
// the role's picture, whether a point or the whole object follows, and the role in words). The
// user reorders and deletes rows and sets the control shape's two options. Every change goes
// into the controller's list at once; the caller keeps a copy of the list taken before the
// dialog opened, records it for undo on OK, or writes it back on Cancel.
#include <afxwin.h>
#include <afxcmn.h>

#include "base/zarray.h"
#include "ui/controls/xdialog.h"

class esCtrlPoint;
class esCtrlItem;

constexpr UINT IDD_EPDLGCONTROLEDIT = 1122;
constexpr int IDC_CTRLEDIT_LIST = 5114;
constexpr int IDC_CTRLEDIT_UP = 5541;
constexpr int IDC_CTRLEDIT_DOWN = 5143;
constexpr int IDC_CTRLEDIT_DELETE = 5542;
constexpr int IDC_CTRLEDIT_DELETE_ALL = 5543;
constexpr int IDC_CTRLEDIT_EDIT = 750;
constexpr int IDC_CTRLEDIT_OK = 5204;
constexpr int IDC_CTRLEDIT_CANCEL = 5205;
constexpr int IDC_CTRLEDIT_GENERATING = 5618;
constexpr int IDC_CTRLEDIT_HIDE = 5530;
// The column headers, the kind names (three strings joined) and the two questions.
constexpr UINT IDS_CTRLEDIT_NUMBER = 2461;
constexpr UINT IDS_CTRLEDIT_DETAILS = 2462;
constexpr UINT IDS_CTRLEDIT_ACTION = 2463;
constexpr UINT IDS_CTRLEDIT_KIND = 2464;
constexpr UINT IDS_CTRLEDIT_NAMES = 2465;
constexpr UINT IDS_CTRLEDIT_DELETE = 2021;
constexpr UINT IDS_CTRLEDIT_DELETE_ALL = 2022;
// The picture strip of the roles: 13-pixel cells on white.
constexpr UINT IDB_CTRLEDIT_ROLES = 1756;
// DoModal's answer for Edit Control: the caller stays in its control-editing mode.
constexpr INT_PTR EP_CTRLEDIT_EDIT = 6;
// The option bits of Init and GetOptions.
constexpr DWORD EP_CTRLEDIT_HIDE_IN_GROUPS = 1;
constexpr DWORD EP_CTRLEDIT_WHEN_GENERATING = 2;

class epDlgControlEdit : public xDialog
{
public:
    explicit epDlgControlEdit(CWnd* parent);

    // The point and the view are borrowed: the dialog changes the point's list in place and
    // invalidates the view after each change.
    void Init(DWORD options, esCtrlPoint* point, CWnd* view);
    DWORD GetOptions() const;
    // Deletes and moves so far; 0 when the list was not touched.
    int GetChangeCount() const { return m_nChangeCount; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // For tests and the picture: the list control and the kind names handed to the point.
    CListCtrl& GetList() { return m_list; }
    const zWstrArray& GetKindNames() const { return m_names; }

protected:
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnOkClicked();
    afx_msg void OnEditClicked();
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    // The close box does nothing here: the list's changes end only through OK, Edit Control or
    // Cancel, whose answers the caller tells apart.
    afx_msg void OnClose() {}
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void InsertColumns();
    void AddRow(int row, esCtrlItem* item);
    void RefreshButtons();
    void Renumber();
    // Exchanges two rows' images, states, texts of columns 1 to 3 and items.
    void SwapRows(int a, int b);
    // Every selected row one place up (step -1) or down (1), past the unselected row there.
    void MoveSelectedRows(int step);
    // After a move: the point's list again in row order.
    void RebuildList();
    void AfterChange();
    void Invalidate();
    esCtrlItem* ItemAt(int row) const;

    int m_nChangeCount = 0;
    esCtrlPoint* m_pPoint = nullptr;
    CWnd* m_pView = nullptr;
    BOOL m_bHide = FALSE;
    BOOL m_bGenerating = FALSE;
    BOOL m_bMoving = FALSE;
    CImageList m_images;
    CListCtrl m_list;
    zWstrArray m_names;
};
