#pragma once
// The function-curve dialog: a large axis preview, the tab of curve and axis pages, Generate,
// "&Output axis" and "Save as default axis". The pages report every change through the dialog's
// property bag; the dialog writes the item and lets the preview redraw from the bag, so the
// preview always shows the styled axes.
//
// Two uses: new curves (no bag before DoModal: the defaults file fills one, "&Output axis" is
// checked) and edit mode (the caller made the bag through GetPropManager and an axes object
// filled it: the check box is hidden and the flag stays 0). The caller reads the results after
// IDOK and before it destroys the dialog.
//
// The tab holds six pages: the curve parameters, the X and the Y axis, the axis lines, the label
// text and the grid. Generate runs the parameter page's Generate.
#include <afxwin.h>

#include "app/dialogs/function/epwndaxis.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esStyleSheet;
class esPropManager;
class epTabParam;

constexpr UINT IDD_FUNCTIONCURVES = 1881;
constexpr int IDC_FITTING_PREVIEW = 5675;
constexpr int IDC_FITTING_TAB = 5154;
constexpr int IDC_FITTING_GENERATE = 5832;
constexpr int IDC_FITTING_OUTPUTAXIS = 5046;
constexpr int IDC_FITTING_SAVEDEFAULT = 5047;

class epDlgFitting : public xDialog
{
public:
    // The sheet is the document's, borrowed.
    epDlgFitting(esStyleSheet* sheet, CWnd* parent);
    // Deletes the bag.
    ~epDlgFitting() override;

    // Made over the style sheet on the first call.
    esPropManager* GetPropManager();

    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnTabActive() override { xDialog::OnTabActive(); }

    // Enabled exactly when the preview shows no message.
    void UpdateOkButton();

    // Results, read after IDOK.
    epStksSet* GetKeptCurves() { return m_wndAxis.GetKeptSets(); }
    esAxisObj* GetAxisObject(WORD& labelFlags) { return m_wndAxis.GetAxisObject(labelFlags); }
    esPenInfo* GetAxisPen(WORD& arrow) { return m_wndAxis.GetAxisPen(arrow); }
    WORD GetAxisFontIndex();

    // Cleared by the caller for edit mode; read after IDOK.
    BOOL m_bOutputAxis = FALSE;

    epWndAxis& GetPreview() { return m_wndAxis; }
    epTabParam* GetParamPage() const { return m_pTabParam; }
    xTab& GetTab() { return m_tab; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnOkButton();
    afx_msg void OnGenerate();
    afx_msg void OnOutputAxis();
    DECLARE_MESSAGE_MAP()

private:
    // The six pages, in tab order.
    void AddPages();

    epWndAxis m_wndAxis;
    // Borrowed.
    esStyleSheet* m_pStyleSheet;
    // Owned.
    esPropManager* m_pPropManager = nullptr;
    // The curve parameter page, once it is part of the tab; owned by the tab.
    epTabParam* m_pTabParam = nullptr;
    // Owns its pages.
    xTab m_tab;
};
