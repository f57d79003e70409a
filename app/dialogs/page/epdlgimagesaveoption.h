#pragma once
// The picture parameters of an export: format, resolution, JPEG quality, alpha channel, CMYK
// colour, anti-aliasing and four margins. In settings mode (the parent-only constructor) the
// values come from the profile section "Settings", the caller fixes the format and OK writes them
// back; in caller mode (the format constructor) the caller supplies every value, the user picks
// the format and the profile is not touched.
#include "base/zgeometry.h"
#include "ui/controls/xdialog.h"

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
    // Format indexes: 0-3 metafiles, 4 BMP, 5 JPEG, 6 GIF, 7 PNG, 8 TIFF.
    enum
    {
        kJpeg = 5,
        kPng = 7,
        kTiff = 8,
        kFormats = 9
    };

    explicit epDlgImageSaveOption(CWnd* parent);
    epDlgImageSaveOption(int format, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    void SetFormat(int format) { m_nFormat = format >= 0 && format < kFormats ? format : 0; }
    void EnableMargins(BOOL on) { m_bMargins = on; }
    void SetMargins(int left, int top, int right, int bottom);
    void SetImageFlags(BOOL alpha, BOOL cmyk, BOOL antiAlias);

    int GetFormat() const { return m_nFormat; }
    BOOL GetAlpha() const { return m_bAlpha; }
    BOOL GetCMYK() const { return m_bCMYK; }
    BOOL GetAntiAlias() const { return m_bAntiAlias; }
    void GetMargins(int& left, int& top, int& right, int& bottom) const;
    // The margins times 4, the form the canvas's bitmap export takes.
    void GetMarginRect(zRect& rect) const;

    // Read by the callers after OK.
    int m_nDpi = 300;
    int m_nQuality = 50;

protected:
    // The quality only for JPEG, the alpha channel only for PNG, CMYK for JPEG and TIFF.
    void UpdateFormatControls();
    void OnFormatChange();
    // The values from the controls, range-checked; FALSE (the field focused) for one outside.
    BOOL ReadControls();
    void SaveImageExportOptions();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bSettings;
    BOOL m_bMargins = TRUE;
    int m_nLeft = 50, m_nTop = 50, m_nRight = 50, m_nBottom = 50;
    int m_nFormat = 0;
    BOOL m_bAlpha = FALSE;
    BOOL m_bCMYK = FALSE;
    BOOL m_bAntiAlias = FALSE;
};
