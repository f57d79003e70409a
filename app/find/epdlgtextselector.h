#pragma once
// The text style filter (epDlgTextSelector): which character properties to compare (each with
// a check box) and their values (edited in a copy of the caret's format), the kinds of text and
// the symbols a run may contain, and a paragraph restriction; the agent then selects every run
// of text whose format matches (esTextUI::SelTextByStyle).
//
// The compare mask outlives the dialog: a successful OK rebuilds it whole, Cancel keeps it, and
// the symbol checks start from it. The dialog lives on the caller's stack for one command.
#include "app/dialogs/text/epfontboxes.h"
#include "app/dialogs/text/epulinestylecombobox.h"
#include "app/shell/services/epmodaldialog.h"
#include "document/style/esfont.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_TEXTSELECTOR = 2256;
constexpr int IDC_TEXTSEL_INSELECTION = 5046;
constexpr int IDC_TEXTSEL_CATEGORY = 5013;
constexpr int IDC_TEXTSEL_TYPE = 5014;
constexpr int IDC_TEXTSEL_LEVEL = 5030;
constexpr int IDC_TEXTSEL_STYLE = 5858;
constexpr int IDC_TEXTSEL_SIZE = 5275;
constexpr int IDC_TEXTSEL_FACE = 119;
constexpr int IDC_TEXTSEL_COLOR = 5333;
constexpr int IDC_TEXTSEL_BACK = 5335;
constexpr int IDC_TEXTSEL_UCOLOR = 5334;
constexpr int IDC_TEXTSEL_ULINE = 5031;
constexpr int IDC_TEXTSEL_USEFACE = 5778;
constexpr int IDC_TEXTSEL_USESTYLE = 5859;
constexpr int IDC_TEXTSEL_USECOLOR = 5056;
constexpr int IDC_TEXTSEL_USESIZE = 5843;
constexpr int IDC_TEXTSEL_USEBACK = 5705;
constexpr int IDC_TEXTSEL_USEULINE = 5846;

class epDlgTextSelector : public epModalDialog
{
public:
    // The format is copied; hasSelection enables filtering inside the selection.
    epDlgTextSelector(const esFont* format, int hasSelection, CWnd* parent);

    // The kept compare mask (0xFF000000 at start), and back to it.
    static DWORD GetMask();
    static void ResetMask();
    // After OK: the mask, the paragraph genre and type (-1 any) and level (-1 any); answers the
    // in-selection check.
    int GetCriteria(DWORD& mask, int& genre, int& type, int& level) const;
    // The format after OK.
    const esFont& GetFont() const { return m_font; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // The value controls follow their compare checks; the type list follows the category.
    void UpdateEnables();

    esFont m_font;
    int m_bInSelection;
    int m_nCategory = 0;
    int m_nType = 0;
    int m_nLevel = 0;

protected:
    afx_msg void OnParaTypeChanged();
    afx_msg void OnCriterion();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    epFontComboBox m_face;
    xFontSizeComboBox m_size;
    xColorButton m_color;
    xColorButton m_back;
    xColorButton m_underColor;
    epUlineStyleComboBox m_underline;
};
