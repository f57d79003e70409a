#pragma once
// The camera set-up dialog: the user picks a camera and one of its picture formats. In set-up
// mode (1) the choice becomes the default kept in the settings section "Camera", which the show
// opens its camera with; photo mode (0) chooses the format for one picture.
//
// In photo mode "拍一张" (and OK, when nothing was taken yet) takes one picture from the
// chosen camera; the caller takes it after IDOK with TakePicture.
//
// GetDefaultCameraFormat is that default: read from "Camera" on the first call and kept for the
// rest of the run, changed only by this dialog's OK with "set as default" ticked.
#include <afxwin.h>

#include <memory>

#include <gdiplus.h>

#include "base/zarray.h"
#include "document/exam/escameraformat.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_CAMERA_SETUP = 2260;
constexpr int IDC_CAMERA_VIDEO = 5606;
constexpr int IDC_CAMERA_DEVICES = 5013;
constexpr int IDC_CAMERA_FORMATS = 5014;
constexpr int IDC_CAMERA_KEEP_ASPECT = 5046;
constexpr int IDC_CAMERA_SET_DEFAULT = 5047;
constexpr int IDC_CAMERA_SHOOT = 5862;
// What Cancel ends the dialog with (not IDCANCEL).
constexpr int kCameraSetupCancelled = 32967;

// The program-wide default format (a reference: the dialog's OK replaces it).
esCameraFormat& GetDefaultCameraFormat();

class epDlgCameraSetup : public xDialog
{
public:
    enum : int
    {
        kPhotoMode = 0,
        kSetupMode = 1,
    };
    epDlgCameraSetup(int mode, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // After IDOK: the chosen format.
    const esCameraFormat& GetFormat() const { return m_format; }
    int GetMode() const { return m_nMode; }
    // After IDOK in photo mode: the picture taken, now the caller's (null without one).
    Gdiplus::Bitmap* TakePicture() { return m_picture.release(); }
    // One picture from the camera and format chosen in the dialog: 1 when taken (it replaces an
    // earlier one), 0 when the camera cannot open or sends no usable frame in time.
    int Shoot();

    // The longest side a taken picture may have.
    static constexpr int kMaxPictureSide = 16384;
    // How long a camera may take for its first frame (real time, milliseconds).
    static constexpr int kFrameWaitMs = 3000;

protected:
    // The usable formats (16 or 24 bits, a real size) of the device at index; the current
    // format's entry is selected, else the first.
    void FillFormats(int index);
    // The selected device and format, and the fill flag from the aspect box: 0 without both.
    int ReadSelectedFormat(esCameraFormat& format);

    afx_msg void OnDeviceChange();
    afx_msg void OnShootButton();
    // The picture taken, in place of the camera's black area.
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    int m_nMode;
    esCameraFormat m_format;
    zTypedPtrArray<esCameraDevice> m_devices{64};
    std::unique_ptr<Gdiplus::Bitmap> m_picture;
};
