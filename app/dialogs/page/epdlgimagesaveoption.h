#pragma once
// The picture export options (template 1810): format, resolution, JPEG quality, alpha channel,
// CMYK, anti-aliasing and four margins. In settings mode (the document view's picture export)
// the format is the caller's and the values come from and go back to the profile's "Settings";
// in caller mode (the question export) the caller hands every value in and reads them back
// after OK, the user may choose the format, and the profile is not touched.
#include <windows.h>

#include "base/zgeometry.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_IMAGE_SAVE_OPTION = 1810;
constexpr int IDC_IMGOPT_FORMAT = 5013;
constexpr int IDC_IMGOPT_DPI = 5003;
constexpr int IDC_IMGOPT_QUALITY_LABEL = 5632;
constexpr int IDC_IMGOPT_QUALITY = 5005;
constexpr int IDC_IMGOPT_ALPHA = 5633;
constexpr int IDC_IMGOPT_CMYK = 5634;
constexpr int IDC_IMGOPT_ANTIALIAS = 5755;
constexpr int IDC_IMGOPT_LEFT = 5000;
constexpr int IDC_IMGOPT_TOP = 5028;
constexpr int IDC_IMGOPT_RIGHT = 5001;
constexpr int IDC_IMGOPT_BOTTOM = 5029;

class epDlgImageSaveOption : public xDialog
{
public:
    // Settings mode: the profile's values where they lie in range, else the defaults.
    explicit epDlgImageSaveOption(CWnd* parent);
    // Caller mode: 300 dpi, quality 50, margins 0, the flags off, the given format.
    epDlgImageSaveOption(int format, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void SetFormat(int format) { m_nFormat = format; }
    void EnableMargins(BOOL on) { m_bMargins = on; }
    void SetMargins(int left, int top, int right, int bottom);
    void SetImageFlags(BOOL alpha, BOOL cmyk, BOOL antiAlias);
    int GetFormat() const { return m_nFormat; }
    BOOL GetAlpha() const { return m_bAlpha; }
    BOOL GetCMYK() const { return m_bCMYK; }
    BOOL GetAntiAlias() const { return m_bAntiAlias; }
    BOOL IsSettingsMode() const { return m_bSettings; }
    void GetMargins(int& left, int& top, int& right, int& bottom) const;
    // The margins times 4, the form the canvas's bitmap export takes.
    void GetMarginRect(zRect& out) const;

    int m_nDpi = 300;
    int m_nQuality = 50;
    xNumEdit m_left, m_right, m_top, m_bottom, m_dpi, m_quality;

protected:
    afx_msg void OnOk();
    afx_msg void OnCancelClicked();
    afx_msg void OnSelchangeFormat();
    DECLARE_MESSAGE_MAP()

private:
    // Which controls the format allows.
    void UpdateFormatControls();
    // The profile in settings mode; quality, alpha and CMYK kept only for their formats.
    void SaveToProfile();

    BOOL m_bSettings;
    BOOL m_bMargins = TRUE;
    int m_nLeft = 0, m_nRight = 0, m_nTop = 0, m_nBottom = 0;
    int m_nFormat = 0;
    BOOL m_bAlpha = FALSE;
    BOOL m_bCMYK = FALSE;
    BOOL m_bAntiAlias = FALSE;
};
