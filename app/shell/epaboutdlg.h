#pragma once
// The About dialog (template 99): the product, its version (string 2289 with the four version
// numbers) and the date and time the program was built, over the About picture (PNG resource
// 330) when the resources have one. Modal, for one command; the picture is owned.
#include "base/znocopy.h"
#include "ui/controls/xdialog.h"

namespace Gdiplus
{
class Bitmap;
}

constexpr UINT IDD_ABOUTBOX = 99;
constexpr int IDC_ABOUT_VERSION = 5592;
constexpr int IDC_ABOUT_BUILD = 5612;
constexpr int IDC_ABOUT_PICTURE = 5327;

class epAboutDlg : public xDialog
{
public:
    explicit epAboutDlg(CWnd* parent = nullptr);
    ~epAboutDlg() override;
    Z_NO_COPY(epAboutDlg);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // "Build: " with the compiler's date and time of this build.
    static CString BuildLine();

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    Gdiplus::Bitmap* m_pPicture = nullptr;
    bool m_bPictureTried = false;
};
