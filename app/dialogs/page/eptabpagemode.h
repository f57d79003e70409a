#pragma once
// The page-layout tab of the page setup dialog: how pages sit on the sheet (layout modes 0 to
// 6), the spacing between pages sharing a sheet, the paging line between them, the booklet size
// and where the section starts. It works on the dialog's whole bag: the master's group 12800 and
// the current page's group 0x3300. Values reach the bag only when the tab is left or OK pressed.
#include <afxwin.h>

#include "app/dialogs/controls/eplinecombos.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xcombobox.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;
class epDlgPageProp;

constexpr UINT IDD_PAGEMODE = 1956;
constexpr int IDC_PAGEMODE_SECTION = 5708;
constexpr int IDC_PAGEMODE_MODE = 5013;
constexpr int IDC_PAGEMODE_BOOKLET = 5014;
constexpr int IDC_PAGEMODE_SPACING = 5348;
constexpr int IDC_PAGEMODE_LINEON = 5361;
constexpr int IDC_PAGEMODE_LINESTYLE = 5196;
constexpr int IDC_PAGEMODE_LINEWIDTH = 5016;
constexpr int IDC_PAGEMODE_COLOUR = 5359;
constexpr int IDC_PAGEMODE_PREVIEW = 5634;
constexpr int IDC_PAGEMODE_LABEL_BOOKLET = 5327;
constexpr int IDC_PAGEMODE_LABEL_STYLE = 5328;
constexpr int IDC_PAGEMODE_LABEL_COLOUR = 5329;
constexpr int IDC_PAGEMODE_LABEL_WIDTH = 5330;
constexpr int IDC_PAGEMODE_LABEL_SPACING = 5331;

class epTabPageMode : public xDialog
{
public:
    static constexpr int kBookletEntries = 16;
    // The bag and the owner are borrowed.
    epTabPageMode(esPropManager* manager, epDlgPageProp* owner, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Validates the visible spacing and writes what the mode uses; 0 when the spacing is refused.
    BOOL CheckDDX() override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // Shows the controls the mode uses; the paging line's look only while the line is on.
    void UpdateControls();
    // The colour of the paging line as the button holds it.
    DWORD GetLineColor() const;

    int m_nMode = 0;
    int m_nSpacing = 0;
    int m_bLineOn = 0;
    int m_nLineStyle = 0;
    int m_nLineWidth = 0;

    xComboBox m_section;
    CComboBox m_mode;
    xComboBox m_booklet;
    xNumEdit m_spacing;
    epLineStyleComboBox m_lineStyle;
    epPenWidthComboBox m_lineWidth;
    xColorButtonEx m_colour;

protected:
    afx_msg void OnModeSelchange();
    afx_msg void OnLineOnClicked();
    afx_msg void OnPaint();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void LoadValues();
    void RepaintPreview();

    esPropManager* m_pManager; // borrowed
    epDlgPageProp* m_pOwner;   // borrowed
};
