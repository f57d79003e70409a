#pragma once
// The first page of the text style dialog: the faces, bold and italic of the formula character
// kinds and of the two custom kinds, their document and marker colours, the chemistry switch,
// and the factory, default and "set as default" buttons. It edits the dialog's private copy of
// a font sheet; Apply writes the page into it and reports what changed.
#include <afxwin.h>

#include "app/dialogs/text/epfontboxes.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"

class esFontSheet;

constexpr UINT IDD_WRITE_FORMAT = 932;
constexpr int IDC_WF_QUICKSET = 820;
constexpr int IDC_WF_FACTORY = 1459;
constexpr int IDC_WF_RESET = 1460;
constexpr int IDC_WF_SET_DEFAULT = 5046;
constexpr int IDC_WF_MATH_MARKER = 5047;
constexpr int IDC_WF_CUSTOM1_MARKER = 5048;
constexpr int IDC_WF_CUSTOM2_MARKER = 5049;
constexpr int IDC_WF_MATH_COLOR = 5657;
constexpr int IDC_WF_CUSTOM1_COLOR = 5658;
constexpr int IDC_WF_CUSTOM2_COLOR = 5230;
constexpr int IDC_WF_CHEMISTRY = 5659;

// The kinds of the sheet's face slots.
constexpr int EP_WF_KINDS = 11;

class epTabWriteFormat : public xDialog
{
public:
    // The sheet is the dialog's private copy, borrowed.
    explicit epTabWriteFormat(esFontSheet* sheet, CWnd* parent = nullptr);
    ~epTabWriteFormat() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the page into the sheet and ORs the change bits into mask; TRUE when "Set as
    // Default" stored the defaults.
    BOOL Apply(DWORD* mask);

    // The controls of a kind: its face combo, bold and italic boxes, and its mask bit.
    static int FaceControl(int kind);
    static int BoldControl(int kind);
    static int ItalicControl(int kind);
    static DWORD KindMask(int kind);

    epFontComboBox m_faces[EP_WF_KINDS];
    xColorButtonEx m_colors[3];

protected:
    afx_msg void OnMarker(UINT id);
    afx_msg void OnFactory();
    afx_msg void OnResetToDefault();
    afx_msg void OnQuickSet();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromSheet(const esFontSheet* sheet);
    void ShowColour(int type);
    BOOL StoreKind(int kind);
    DWORD ApplyColours();

    esFontSheet* m_pSheet;
    int m_bold[EP_WF_KINDS] = {};
    int m_italic[EP_WF_KINDS] = {};
    int m_bChemistry = 0;
    int m_markers[3] = {};
    int m_bSetDefault = 0;
    // Only a document's sheet offers "Set as Default".
    BOOL m_bCanSetDefault = FALSE;
    // Per type (math, custom 1, custom 2): the document's colour and the marker colour.
    DWORD m_docColours[3] = {};
    DWORD m_markerColours[3] = {};
};
