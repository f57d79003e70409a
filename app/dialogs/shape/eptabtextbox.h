#pragma once
// The text of canvas text boxes. epTabTextBox (template 811, group 0x0B00) is the object
// property dialog's page for the selected boxes' font, colours, alignment and text, and can
// keep those values as the defaults of new boxes. epDlgTextBox (template 812, "Text Content")
// edits one box's text: Enter makes a new line there, so OK is reached with its button or
// Ctrl+Enter.
#include <afxwin.h>

#include "app/dialogs/text/epfontboxes.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"

class esPropGroup;

constexpr UINT IDD_EPTABTEXTBOX = 811;
constexpr int IDC_TEXTBOX_FONT = 5209;
constexpr int IDC_TEXTBOX_SIZE = 147;
constexpr int IDC_TEXTBOX_STYLE = 5015;
constexpr int IDC_TEXTBOX_COLOR = 5333;
constexpr int IDC_TEXTBOX_BACK = 5336;
constexpr int IDC_TEXTBOX_INDEPENDENT = 5267;
constexpr int IDC_TEXTBOX_HORZ = 5268;
constexpr int IDC_TEXTBOX_VERT = 5014;
constexpr int IDC_TEXTBOX_TEXT = 5000;
constexpr int IDC_TEXTBOX_DEFAULT = 5046;

class epTabTextBox : public xDialog
{
public:
    explicit epTabTextBox(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void LoadGroup(esPropGroup* group);
    BOOL OnChangeNotify(UINT id, long value) override;
    // Takes the controls in; with "Set as default" on, stores the defaults. FALSE when a
    // control's value is refused.
    BOOL CheckDDX() override;
    // The loaded values as the defaults of new text boxes, in the library and the profile.
    void SaveDefaults();

    int GetStyleIndex() const { return m_nStyle; }
    const CString& GetText() const { return m_strText; }

protected:
    afx_msg void OnFontChange();
    afx_msg void OnStyleChange();
    afx_msg void OnSizeChange();
    afx_msg void OnTextChange();
    afx_msg void OnIndependentClicked();
    afx_msg void OnHorzChange();
    afx_msg void OnVertChange();
    DECLARE_MESSAGE_MAP()

private:
    // Takes the controls in, then the value of one of the four into its item.
    void ApplyLayout(WORD id);

    epFontComboBox m_font;
    xFontSizeComboBox m_size;
    xColorButton m_color;
    xColorButton m_back;
    int m_nStyle = -1;
    int m_nHorz = -1;
    int m_nVert = -1;
    CString m_strText;
    int m_bIndependent = 0;
    int m_bDefault = 0;
    esPropGroup* m_pGroup = nullptr; // borrowed
};

constexpr UINT IDD_EPDLGTEXTBOX = 812;

class epDlgTextBox : public xDialog
{
public:
    explicit epDlgTextBox(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CString m_strText;

protected:
    afx_msg void OnOkClicked();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()
};
