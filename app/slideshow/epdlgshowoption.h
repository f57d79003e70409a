#pragma once
// The show options dialog: the player's buttons and toolbar, its pens and written notes, and its
// keys, on three tabs; the display resolution belongs to the document. OK validates every tab
// first, then gives the values to the program's settings and writes them to the settings file;
// a tab that does not validate keeps the dialog open and changes nothing.
#include <afxwin.h>

#include "app/slideshow/epshowoptions.h"
#include "document/doc/esbasedoc.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtab.h"

constexpr UINT IDD_SHOW_OPTION = 2146;
constexpr UINT IDD_TAB_ST_TOOLBAR = 2147;
constexpr UINT IDD_TAB_ST_SCRIPT = 2148;
constexpr UINT IDD_TAB_PLAY_KEYSET = 2177;
constexpr int IDC_SHOWOPT_TAB = 5154;
// Tab 0.
constexpr int IDC_SHOWOPT_RESOLUTION = 5013;
constexpr int IDC_SHOWOPT_RESET_RES = 5046;
constexpr int IDC_SHOWOPT_TASKBAR = 5047;
constexpr int IDC_SHOWOPT_BORDER = 5014;
constexpr int IDC_SHOWOPT_SHRINK = 5015;
constexpr int IDC_SHOWOPT_SHADOW = 5049;
constexpr int IDC_SHOWOPT_CRYSTAL = 5048;
constexpr int IDC_SHOWOPT_TRANSPARENCY = 5029;
constexpr int IDC_SHOWOPT_POSITION = 5016; // to 5019
constexpr int IDC_SHOWOPT_DOCKING = 5020;  // to 5023
// Tab 1.
constexpr int IDC_SHOWOPT_POINT_COLOR = 5800;
constexpr int IDC_SHOWOPT_RIPPLE_COLOR = 5799;
constexpr int IDC_SHOWOPT_PAINTED = 5088;
constexpr int IDC_SHOWOPT_STYLUS = 5048;
constexpr int IDC_SHOWOPT_PEN_SIZE = 5001;
constexpr int IDC_SHOWOPT_SOFTNESS = 5000;
constexpr int IDC_SHOWOPT_JOINUP = 5028;
constexpr int IDC_SHOWOPT_PEN_DEFAULT = 820;
constexpr int IDC_SHOWOPT_PEN_ROTATE = 822;
constexpr int IDC_SHOWOPT_PEN_PRESET = 5782; // to 5788
constexpr int IDC_SHOWOPT_PEN_RIPPLES = 5046;
constexpr int IDC_SHOWOPT_LTR_DEFAULT = 821;
constexpr int IDC_SHOWOPT_LTR_ROTATE = 823;
constexpr int IDC_SHOWOPT_LTR_SIZE = 5002;
constexpr int IDC_SHOWOPT_LTR_PRESET = 5790; // to 5796
constexpr int IDC_SHOWOPT_LTR_RIPPLES = 5047;
constexpr int IDC_SHOWOPT_LINE_COLOR = 5798;
constexpr int IDC_SHOWOPT_LINE_WIDTH = 5003;
constexpr int IDC_SHOWOPT_NOTES = 5016; // to 5018
constexpr int IDC_SHOWOPT_BY_SCREEN = 5049;
// Tab 2.
constexpr int IDC_SHOWOPT_LONG_SWITCH = 5016;
constexpr int IDC_SHOWOPT_LONG_PERFORM = 5017;
constexpr int IDC_SHOWOPT_LONG_COMMAND = 5018; // to 5020
constexpr int IDC_SHOWOPT_LONG_WRITING = 5021; // to 5024
constexpr int IDC_SHOWOPT_CLICK_RUNS = 5088;
constexpr int IDC_SHOWOPT_CLICK_HIT = 5046;
constexpr int IDC_SHOWOPT_DOUBLE_RUNS = 5048;
constexpr int IDC_SHOWOPT_ZOOM = 5047;
constexpr int IDC_SHOWOPT_RIGHT_ERASES = 5049;

// Tab 0: resolution, the player's buttons and its toolbar.
class epTabSTToolbar : public xDialog
{
public:
    explicit epTabSTToolbar(epshowoptions::Values* values);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Validates and moves the tab's values into the values and play options; FALSE keeps both.
    BOOL Collect(epshowoptions::Values& out, tag_EPPLAYOPTIONS& play);

private:
    epshowoptions::Values* m_pValues; // borrowed
    std::vector<std::pair<zwstr, DWORD>> m_resolutions;
    xNumEdit m_transparency;
    xColorButton m_buttons[6];
};

// Tab 1: pointer, pens, highlighter, drawn lines and written notes.
class epTabSTScript : public xDialog
{
public:
    explicit epTabSTScript(epshowoptions::Values* values);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL Collect(epshowoptions::Values& out);

protected:
    afx_msg void OnRotatePens();
    afx_msg void OnRotateHighlighters();
    DECLARE_MESSAGE_MAP()

private:
    void Rotate(xColorButton* presets, xColorButton& fallback);

    epshowoptions::Values* m_pValues; // borrowed
    xNumEdit m_edits[5];               // pen size, softness, joined-up, highlighter size, line width
    xColorButton m_cursor, m_ripple, m_line, m_penDefault, m_ltrDefault;
    xColorButton m_pens[7], m_ltrs[7];
};

// Tab 2: keys, long press and clicks.
class epTabPlayKeyset : public xDialog
{
public:
    explicit epTabPlayKeyset(epshowoptions::Values* values);
    BOOL OnInitDialog() override;
    BOOL Collect(epshowoptions::Values& out);

protected:
    afx_msg void OnStateChange();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateStates();
    epshowoptions::Values* m_pValues; // borrowed
};

class epDlgShowOption : public xDialog
{
public:
    explicit epDlgShowOption(CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void DoDataExchange(CDataExchange* dx) override;

    // The document's play options: filled by the view before the dialog runs, read after OK.
    static tag_EPPLAYOPTIONS m_playOptions;

private:
    epshowoptions::Values m_values;
    xTab m_tab;
    epTabSTToolbar* m_pToolbar = nullptr; // owned by the tab control
    epTabSTScript* m_pScript = nullptr;
    epTabPlayKeyset* m_pKeys = nullptr;
};
