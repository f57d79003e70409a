#pragma once
// The paragraph style manager over the sheet and the composition record of the caret's
// paragraph: Refresh (result 7) brings the paragraphs of every kind in line with their styles
// (mode 63), Cancel ends with 2. It offers no model to apply: its template list is the style
// sheet's own page, which it does not show.
#include "ui/controls/xdialog.h"

class esStyleSheet;
class esParaModel;
class ESCOMPOS;

constexpr UINT IDD_PSMANAGER = 2309;
constexpr int IDC_PSMANAGER_REFRESH = 2310;

class epDlgPsManager : public xDialog
{
public:
    enum : INT_PTR
    {
        RESULT_CANCEL = 2,
        RESULT_APPLY = 6,
        RESULT_REFRESH = 7,
    };
    // Both are borrowed.
    epDlgPsManager(esStyleSheet* sheet, const ESCOMPOS* compos, CWnd* parent);
    void OnCancel() override { EndDialog(RESULT_CANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The chosen model (none here), the mode of the apply or refresh, and what the caller does
    // afterwards.
    const esParaModel* GetModel() const { return nullptr; }
    int GetMode() const { return m_nMode; }
    int IsStylesChanged() const { return 0; }
    int IsSaveAsDefault() const { return 0; }

private:
    esStyleSheet* m_pSheet;
    const ESCOMPOS* m_pCompos;
    int m_nMode = 0;
};
