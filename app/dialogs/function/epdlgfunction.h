#pragma once
// The function-name dialog: a name, a zoom of 100-300 %, and which boxes go with the name (over-
// and under-script, or super- and subscript, and the argument box). Its results feed
// esTextUI::AddFunction.
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_FUNCTION = 1749;
constexpr int IDC_FUNCTION_NAME = 5000;
constexpr int IDC_FUNCTION_ZOOM = 5001;
constexpr int IDC_FUNCTION_OVER = 5048;
constexpr int IDC_FUNCTION_UNDER = 5049;
constexpr int IDC_FUNCTION_SUPER = 5050;
constexpr int IDC_FUNCTION_SUB = 5051;
constexpr int IDC_FUNCTION_ARGUMENT = 5088;

class epDlgFunction : public epModalDialog
{
public:
    explicit epDlgFunction(CWnd* parent);

    // Names of 128 characters or more are refused.
    static const int kMaxName = 127;
    // Flag bits: the box count in bits 0-6, then the boxes.
    static const DWORD kArgument = 0x80, kOver = 0x100, kUnder = 0x200, kSuper = 0x400, kSub = 0x800;
    // The flags of the chosen boxes (over/under win over super/sub).
    static DWORD MakeFlags(BOOL argument, BOOL over, BOOL under, BOOL super, BOOL sub);

    const zwstr& GetName() const { return m_strName; }
    float GetZoom() const { return m_fZoom; }
    DWORD GetFlags() const { return m_dwFlags; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    xNumEdit m_zoom;
    zwstr m_strName;
    float m_fZoom = 1.0f;
    DWORD m_dwFlags = 0;
};
