#pragma once
// The small dialogs some shape tools ask before they arm: a count for the kind (sides,
// teeth, turns...) and the function curve's type and value. Each keeps what
// OK brought back; a cancel keeps the values it started with.
#include "base/zstring.h"
#include "ui/controls/xdialog.h"


constexpr UINT IDD_TOOLPARAMETER = 2741;
constexpr UINT IDD_TOOLCURVE = 2742;
constexpr int IDC_TOOLPARAM_COUNT = 5000;
// Three radio buttons, one per curve type.
constexpr int IDC_TOOLCURVE_TYPE = 5003;
constexpr int IDC_TOOLCURVE_VALUE = 5001;
constexpr int IDC_TOOLCURVE_EXTRA = 5002;

class epDlgParameter : public xDialog
{
public:
    explicit epDlgParameter(CWnd* parent);

    // The count the kind starts with and the range it takes.
    void SetKind(int kind);
    int GetKind() const { return m_nKind; }
    int GetCount() const { return m_nCount; }
    static int DefaultCount(int kind);

    BOOL OnInitDialog() override;
    // A count outside 1-999 keeps the dialog open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nKind = 0;
    int m_nCount = 1;
};

class epDlgCurve : public xDialog
{
public:
    explicit epDlgCurve(CWnd* parent);

    // 0 polynomial, 1 trigonometric, 2 any other formula.
    int GetCurveType() const { return m_nType; }
    int GetResult() const { return m_nResult; }
    int GetExtraOption() const { return m_bExtra; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nType = 0;
    int m_nResult = 2;
    int m_bExtra = 0;
};
