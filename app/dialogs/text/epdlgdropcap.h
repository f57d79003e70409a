#pragma once
// The drop-cap dialog over the bag the caller loaded: group 0x5600 (whether there is a drop cap,
// its lines, distance and layout switches) and group 0x5000 (an own font for the dropped
// characters). Every change is written into the bag at once and marked modified; OK with
// nothing modified ends IDCANCEL so that the caller writes nothing. With applying to all
// allowed, its check box is read after IDOK.
#include <afxwin.h>

#include "app/dialogs/text/epfontboxes.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropGroup;
class esPropManager;

constexpr UINT IDD_DROPCAP = 1745;
constexpr int IDC_DROPCAP_ENABLE = 5046;
constexpr int IDC_DROPCAP_OWNFONT = 5047;
constexpr int IDC_DROPCAP_LINES_LABEL = 5331;
constexpr int IDC_DROPCAP_LINES = 5000;
constexpr int IDC_DROPCAP_DISTANCE_LABEL = 5551;
constexpr int IDC_DROPCAP_DISTANCE = 5028;
constexpr int IDC_DROPCAP_IGNORE_INDENT = 5088;
constexpr int IDC_DROPCAP_NO_MIX = 5050;
constexpr int IDC_DROPCAP_FACE_LABEL = 5327;
constexpr int IDC_DROPCAP_FACE = 5209;
constexpr int IDC_DROPCAP_STYLE_LABEL = 5328;
constexpr int IDC_DROPCAP_STYLE = 5015;
constexpr int IDC_DROPCAP_COLOR_LABEL = 5329;
constexpr int IDC_DROPCAP_COLOR = 5333;
constexpr int IDC_DROPCAP_BACK_LABEL = 5330;
constexpr int IDC_DROPCAP_BACK = 5336;
constexpr int IDC_DROPCAP_RAISE_LABEL = 5566;
constexpr int IDC_DROPCAP_RAISE = 5029;
constexpr int IDC_DROPCAP_EFFECT_LABEL = 5565;
constexpr int IDC_DROPCAP_SHADOW = 5049;
constexpr int IDC_DROPCAP_OUTLINE = 5048;
constexpr int IDC_DROPCAP_EMBOSS = 5090;
constexpr int IDC_DROPCAP_ENGRAVE = 5089;
constexpr int IDC_DROPCAP_ALL = 5051;

class epDlgDropcap : public epModalDialog
{
public:
    // The bag is borrowed; allowApplyAll offers "Apply the change to all drop caps".
    epDlgDropcap(esPropManager* bag, int allowApplyAll, CWnd* parent);
    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnOK() override;
    esPropManager* GetPropManager() const { return m_pBag; }

    // After IDOK: nonzero when applying to all was allowed and chosen.
    int m_bApplyAll;

protected:
    afx_msg void OnEnableDropcap();
    afx_msg void OnOwnFont();
    afx_msg void OnFontName();
    afx_msg void OnEffect(UINT id);
    afx_msg void OnIgnoreIndent();
    afx_msg void OnNoMix();
    afx_msg void OnOkClicked() { OnOK(); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void LoadControls();
    void LoadFontControls();
    void UpdateEnableState();
    // Writes into the item's own group, adding it when missing, and marks it modified.
    void WriteItem(WORD id, long value);

    esPropManager* m_pBag;
    esPropGroup* m_pDrop = nullptr;
    esPropGroup* m_pFont = nullptr;
    xNumEdit m_lines;
    xNumEdit m_distance;
    xNumEdit m_raise;
    epFontComboBox m_face;
    xCboStrBox m_style;
    xColorButton m_color;
    xColorButton m_back;
};
