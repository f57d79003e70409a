#pragma once
// The base of every dialog of the program and of the framework's own: the framework's font and
// control heights, its background colour, registration with the main frame while modal, the
// hook through which the framework's controls report value changes, the Enter and Escape keys,
// and small operations on dialog items, list texts and single-control data exchange.
//
// Keys: while blockEndDialog is set (the default) the base OnOK and OnCancel do not end the
// dialog: Enter in an edit moves the focus to the next control and Escape does nothing.
// Dialogs that want the usual keys clear it after xDialog::OnInitDialog. The close box always
// ends a dialog with IDCANCEL.
#include <afxwin.h>
#include "base/zstring.h"

class xNumEdit;

class xDialog : public CDialog
{
    DECLARE_DYNAMIC(xDialog)
public:
    xDialog(UINT templateId, CWnd* parent);
    ~xDialog() override;

    // Pushes the dialog on the main frame's stack of modal dialogs while it runs.
    INT_PTR DoModal() override;
    // Places (AlignToLeftTop), sets the framework font and heights on every control, makes the
    // control brush. Derived dialogs call it first.
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange*) override {}

    // Saves and validates every control (UpdateData(TRUE)); asked before a page is left.
    virtual BOOL CheckDDX();
    // Takes the keyboard focus; called when the dialog becomes the shown page.
    virtual void OnTabActive();
    virtual void OnButtonClicked(UINT id);
    // A framework control of this dialog reports a new value (its id and the value).
    virtual BOOL OnChangeNotify(UINT id, long value);
    // Asked before Enter is handled; nonzero when the dialog handled the key.
    virtual BOOL OnReturnKey(CWnd* focus);

    // The next OnInitDialog places the dialog at the mouse cursor, inside the work area.
    void AlignToLeftTop() { alignToCursor = TRUE; }
    void ClipChildren(BOOL on);
    void EnableBkEraser(BOOL on) { eraseBackground = on; }
    COLORREF GetBkColor() const { return bkColor; }
    // Makes the dialog a page of the tab control's dialog `owner` (borrowed).
    void SetInTabFlags(CWnd* owner);
    BOOL IsInTabPage() const { return inTabPage; }
    // The nearest xDialog above this window; null when none.
    xDialog* GetParentDialog();

    // Item operations: each does nothing (or answers 0) when the item does not exist.
    void EnableDlgItem(UINT id, BOOL enable);
    void ShowDlgItem(UINT id) { VisibleDlgItem(id, TRUE); }
    void HideDlgItem(UINT id) { VisibleDlgItem(id, FALSE); }
    void VisibleDlgItem(UINT id, BOOL show);
    void SetFocusTo(UINT id);
    // The item's window rectangle in this dialog's client coordinates.
    BOOL GetItemRect(UINT id, RECT* rect);
    // 0 unchecked, 1 checked, 2 indeterminate; with clearIndeterminate an indeterminate box
    // is unchecked and answers 0.
    int GetButtonCheck(UINT id, BOOL clearIndeterminate);
    void SetButtonCheck(UINT id, int state);
    // 1 when the combo has a selection, an empty edit text, or a list entry equal to its text
    // (which it then selects; case is ignored); else 0.
    BOOL CheckComboBoxSel(UINT id);
    // The warning sound; silent on this platform.
    void Sound() {}

    // Fill a combo or list box from entries each ended by a tab (given, or the interface
    // string stringId): at most max entries, stopping at the first empty one; then select
    // entry `select` (none when it is outside the list).
    void LoadComboboxStrings(UINT id, zwstr& list, int select, int max);
    void LoadComboboxStrings(UINT id, UINT stringId, int select, int max);
    void LoadListboxStrings(UINT id, UINT stringId, int select, int max);

    // Single-control exchange in the saving direction: 1 when the value was read; 0 after a
    // validation failure (the user was told and the focus is on the control).
    BOOL UpdateCheckValue(UINT id, int& value);
    BOOL UpdateComboIndex(UINT id, int& index);
    BOOL UpdateEditString(UINT id, CString& text);
    BOOL UpdateEditValue(UINT id, int& value);
    BOOL UpdateListIndex(UINT id, int& index);
    BOOL UpdateRadioValue(UINT id, int& value);
    // An integer member and a numeric edit: loading shows the value (sign-extended); saving
    // reads it only from an enabled, visible edit, else the member keeps its value.
    static void DDX_NUM(CDataExchange* dx, xNumEdit& edit, int& value);

    BOOL alignToCursor = FALSE;
    BOOL clipChildren = FALSE;
    BOOL eraseBackground = TRUE;
    HGDIOBJ extraGdiObject = nullptr; // owned
    HBRUSH ctlBrush = nullptr;        // owned
    COLORREF bkColor;
    COLORREF backColor;
    BOOL blockEndDialog = TRUE;
    BOOL inTabPage = FALSE;

protected:
    afx_msg void OnClose();
    afx_msg LRESULT OnCtlColorMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceAtCursor();
    void SetFrameworkFont();
    void FillList(UINT id, const zwstr& list, int select, int max, bool combo);
    template <typename Exchange> BOOL UpdateOne(Exchange exchange);
};
