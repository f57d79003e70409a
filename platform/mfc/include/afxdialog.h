#pragma once
// Dialogs on the framework: CDialog over the platform's "#32770" windows (modal through the
// platform's modal loop, so nesting, the disabled owner and the test driver's OnModal behave as
// for any dialog; modeless through Create), and dialog data exchange.
//
// Data exchange: UpdateData makes a CDataExchange and calls DoDataExchange, whose DDX_ calls move
// each value between a member and its control (loading: member -> control; saving: control ->
// member) and whose DDV_ calls check the value just saved. A value that does not parse or does
// not pass tells the user in a message box, puts the focus on the control (an edit's text
// selected) and stops the exchange: UpdateData answers FALSE, members after it keep their values.
//
// Included by afxwin.h after CWnd; not on its own.

// What one exchange is doing, and where a failure leaves the focus.
class CDataExchange
{
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}
    CDataExchange(const CDataExchange&) = delete;
    CDataExchange& operator=(const CDataExchange&) = delete;

    BOOL m_bSaveAndValidate; // TRUE: controls -> members
    CWnd* m_pDlgWnd;         // not owned
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The dialog's control with that id, remembered as the last one; a missing control is a
    // fault of the dialog's code, reported and failed.
    HWND PrepareCtrl(int id);
    // The same, for an edit (a failure selects its text).
    HWND PrepareEditCtrl(int id);
    // Focus to the last control, then ends the exchange (throws CUserException).
    [[noreturn]] void Fail();
};

// Text, and numbers written in decimal (blanks around them allowed). A number that does not
// parse or does not fit fails the exchange after telling the user.
void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, int& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, UINT& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, long& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, double& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, float& value);
// A check box's state: 0 unchecked, 1 checked, 2 indeterminate.
void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button in the group that starts at `id` (the buttons up to the
// next WS_GROUP control); -1 for none.
void AFXAPI DDX_Radio(CDataExchange* dx, int id, int& value);
// The selected row of a combo box or list box; -1 for none.
void AFXAPI DDX_CBIndex(CDataExchange* dx, int id, int& index);
void AFXAPI DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Attaches the control object to the dialog's item (once: later exchanges leave it).
void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Checks of the value just saved; loading, DDV_MaxChars limits the edit instead.
void AFXAPI DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void AFXAPI DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void AFXAPI DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void AFXAPI DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue);

// The string resource with %1 (and %2) replaced.
void AFXAPI AfxFormatString1(CString& out, UINT stringId, LPCWSTR text1);
void AFXAPI AfxFormatString2(CString& out, UINT stringId, LPCWSTR text1, LPCWSTR text2);

// The dialog procedure of framework dialogs: WM_INITDIALOG to OnInitDialog; everything else is
// already handled through the message map.
INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);

    // Modeless: made from the template (a resource name, or the id) and shown when the template
    // says WS_VISIBLE. FALSE when there is no such template or OnInitDialog destroyed it.
    virtual BOOL Create(LPCWSTR templateName, CWnd* parent = nullptr);
    BOOL Create(UINT templateId, CWnd* parent = nullptr) { return Create(MAKEINTRESOURCEW(templateId), parent); }
    virtual BOOL CreateIndirect(LPCDLGTEMPLATEW tmpl, CWnd* parent = nullptr);
    // The template DoModal uses instead of the one named at construction.
    BOOL InitModalIndirect(LPCDLGTEMPLATEW tmpl, CWnd* parent = nullptr);
    // Runs the dialog modally over its owner (the parent's top-level window, else the main
    // window): EndDialog's result, or -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // Ends a modal dialog's loop with the result; a modeless dialog is hidden.
    void EndDialog(int result);

    // Loads the controls (UpdateData(FALSE)); TRUE gives the focus to the first control.
    virtual BOOL OnInitDialog();
    // Saves and checks the controls; ends with IDOK only when that succeeded.
    virtual void OnOK();
    virtual void OnCancel();
    // Keys of the dialog's controls go through the dialog manager.
    BOOL PreTranslateMessage(MSG* msg) override;

    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* control)
    {
        if (control) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, (WPARAM)control->m_hWnd, 1);
    }
    void SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
    DWORD GetDefID() const { return (DWORD)::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0); }
    void MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

    LPCWSTR m_lpszTemplateName = nullptr; // a resource name (integer names are ids)
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr; // not owned

protected:
    DECLARE_MESSAGE_MAP()

private:
    LPCDLGTEMPLATEW m_lpDialogTemplate = nullptr; // not owned: templates are static tables
    CString m_strTemplateName;                    // keeps a string name alive
    void SetTemplateName(LPCWSTR name);
};
