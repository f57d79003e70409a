#pragma once
// The text style of formula boxes (template 1755, "Text Style"): the Asian and Latin faces, bold
// and italic, size and colours of a working copy of the formula boxes' default font, and the
// style word of new boxes (bits 0-3 the input type they start in, bit 8 open for editing at
// once). OK can keep both as the new defaults, in the library and in the profile; the caller
// reads the apply-to-selection choice and the working font afterwards.
//
// The start type list shows codes 3 and 4 in each other's place, so the index is swapped on the
// way in and back on the way out.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/text/epfontboxes.h"
#include "ui/controls/xcolorbutton.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esFont;

constexpr UINT IDD_FORMULABOXSTYLE = 1755;
constexpr int IDC_FBSTYLE_ASIAN = 119;
constexpr int IDC_FBSTYLE_LATIN = 120;
constexpr int IDC_FBSTYLE_ASIAN_SAME = 820;
constexpr int IDC_FBSTYLE_LATIN_SAME = 821;
constexpr int IDC_FBSTYLE_STYLE = 5274;
constexpr int IDC_FBSTYLE_SIZE = 5275;
constexpr int IDC_FBSTYLE_COLOR = 5333;
constexpr int IDC_FBSTYLE_BACK = 5336;
constexpr int IDC_FBSTYLE_KIND = 5665;
constexpr int IDC_FBSTYLE_EDIT_NOW = 5046;
constexpr int IDC_FBSTYLE_APPLY = 5047;
constexpr int IDC_FBSTYLE_DEFAULT = 5048;
// The OK button: not IDOK.
constexpr int IDC_FBSTYLE_OK = 5063;
// The colour buttons' notifications.
constexpr UINT IDN_FBSTYLE_COLOR = 5211;
constexpr UINT IDN_FBSTYLE_BACK = 5212;

class epDlgFormulaBoxStyle : public epModalDialog
{
public:
    // The document's first font is not used: the dialog starts from the library's default.
    // hasSelection: formula boxes are selected, so the choice can apply to them.
    epDlgFormulaBoxStyle(esFont* documentFont, BOOL hasSelection, CWnd* parent);
    ~epDlgFormulaBoxStyle() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // Enter and the OK button take the same road.
    void OnOK() override { OnOkCommand(); }

    // The working font (owned by the dialog; null only when no copy could be made).
    esFont* GetFont() const { return m_pFont.get(); }
    WORD GetStyle() const { return m_wStyle; }
    int GetApplyToSelection() const { return m_bApply; }
    int GetKindIndex() const { return m_nKind; }

    // The start type list shows codes 3 and 4 swapped; the same swap turns an index back.
    static int SwapKind(int kind) { return kind == 3 ? 4 : kind == 4 ? 3 : kind; }

protected:
    afx_msg void OnAsianChange();
    afx_msg void OnLatinChange();
    afx_msg void OnStyleChange();
    afx_msg void OnSizeChange();
    afx_msg void OnKindChange();
    afx_msg void OnAsianSame();
    afx_msg void OnLatinSame();
    afx_msg void OnEditNowClicked();
    afx_msg void OnApplyClicked();
    afx_msg void OnDefaultClicked();
    afx_msg void OnOkCommand();
    DECLARE_MESSAGE_MAP()

private:
    // The face a list shows for a face id: the main face when it follows the main one.
    WORD ShownFace(WORD id) const;

    std::unique_ptr<esFont> m_pFont;
    WORD m_wStyle;
    BOOL m_bHasSelection;
    int m_nKind = 0;
    int m_bEditNow = 0;
    int m_bApply = 0;
    int m_bSaveDefault = 0;

    epFontComboBox m_asian;
    epFontComboBox m_latin;
    xFontSizeComboBox m_size;
    xColorButtonEx m_color;
    xColorButtonEx m_back;
};
