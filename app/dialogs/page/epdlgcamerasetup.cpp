// The camera set-up dialog and the default camera format.
#include "app/dialogs/page/epdlgcamerasetup.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "document/brushes/escamera.h"
#include "document/brushes/escameractrl.h"
#include "document/core/eshelper.h"
#include "ui/controls/xprofile.h"

namespace
{
const WCHAR kSection[] = u"Camera";

#include "app/dialogs/page/epdlgcamerasetup.dlg.h"

void RegisterCameraTemplate()
{
    epRegisterDialogTemplate(IDD_CAMERA_SETUP, kCameraTemplate);
}

esCameraFormat g_defaultFormat;
} // namespace

esCameraFormat& GetDefaultCameraFormat()
{
    static bool loaded = false;
    if (!loaded)
    {
        loaded = true;
        xProfile profile;
        g_defaultFormat.m_strName = profile.GetString(kSection, u"Name", u"");
        g_defaultFormat.m_format.width = (int)profile.GetInt(kSection, u"Width", 0);
        g_defaultFormat.m_format.height = (int)profile.GetInt(kSection, u"Height", 0);
        g_defaultFormat.m_format.bits = (int)profile.GetInt(kSection, u"Bits", 0);
        g_defaultFormat.m_dwFlags = (DWORD)profile.GetInt(kSection, u"Flags", 0);
    }
    return g_defaultFormat;
}

BEGIN_MESSAGE_MAP(epDlgCameraSetup, xDialog)
ON_CBN_SELCHANGE(IDC_CAMERA_DEVICES, OnDeviceChange)
ON_BN_CLICKED(IDC_CAMERA_SHOOT, OnShootButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

epDlgCameraSetup::epDlgCameraSetup(int mode, CWnd* parent)
    : xDialog(IDD_CAMERA_SETUP, parent), m_nMode(mode), m_format(GetDefaultCameraFormat())
{
    RegisterCameraTemplate();
}

BOOL epDlgCameraSetup::OnInitDialog()
{
    xDialog::OnInitDialog();
    // A fresh camera keeps the picture's aspect.
    CheckDlgButton(IDC_CAMERA_KEEP_ASPECT, BST_CHECKED);
    CheckDlgButton(IDC_CAMERA_SET_DEFAULT, BST_CHECKED);
    if (m_nMode == kSetupMode)
    {
        // Set-up always keeps its choice as the default.
        if (CWnd* box = GetDlgItem(IDC_CAMERA_SET_DEFAULT)) box->EnableWindow(FALSE);
        if (CWnd* shoot = GetDlgItem(IDC_CAMERA_SHOOT)) shoot->ShowWindow(SW_HIDE);
    }

    esCameraCtrl::GetDeviceInfo(&m_devices);
    if (m_devices.GetCount() == 0)
    {
        esMsgBox(u"未找到可用摄像头！", MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    HWND devices = ::GetDlgItem(m_hWnd, IDC_CAMERA_DEVICES);
    int chosen = -1;
    for (unsigned i = 0; i < m_devices.GetCount(); i++)
    {
        const esCameraDevice* device = m_devices[i];
        const int item = (int)::SendMessageW(devices, CB_ADDSTRING, 0, (LPARAM)device->GetName().GetString());
        if (item < 0) continue;
        ::SendMessageW(devices, CB_SETITEMDATA, (WPARAM)item, (LPARAM)i);
        if (chosen < 0 && device->GetName().Compare(m_format.m_strName) == 0) chosen = item;
    }
    ::SendMessageW(devices, CB_SETCURSEL, (WPARAM)(chosen < 0 ? 0 : chosen), 0);
    OnDeviceChange();
    return TRUE;
}

void epDlgCameraSetup::FillFormats(int index)
{
    if (index < 0) index = 0;
    if ((unsigned)index >= m_devices.GetCount()) return;
    const esCameraDevice* device = m_devices[(unsigned)index];
    HWND formats = ::GetDlgItem(m_hWnd, IDC_CAMERA_FORMATS);
    ::SendMessageW(formats, CB_RESETCONTENT, 0, 0);
    int chosen = -1;
    for (int i = 0; i < device->GetFormatCount(); i++)
    {
        const CAMERA_FORMAT& format = device->GetFormat(i);
        if (!format.IsValid()) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%d x %d, %d bits", format.width, format.height, format.bits);
        const int item = (int)::SendMessageW(formats, CB_ADDSTRING, 0, (LPARAM)zwstr(text).GetString());
        if (item < 0) continue;
        ::SendMessageW(formats, CB_SETITEMDATA, (WPARAM)item, (LPARAM)&format);
        if (chosen < 0 && format.IsEqual(m_format.m_format)) chosen = item;
    }
    ::SendMessageW(formats, CB_SETCURSEL, (WPARAM)(chosen < 0 ? 0 : chosen), 0);
}

int epDlgCameraSetup::ReadSelectedFormat(esCameraFormat& format)
{
    HWND devices = ::GetDlgItem(m_hWnd, IDC_CAMERA_DEVICES);
    HWND formats = ::GetDlgItem(m_hWnd, IDC_CAMERA_FORMATS);
    const LRESULT device = ::SendMessageW(devices, CB_GETCURSEL, 0, 0);
    const LRESULT entry = ::SendMessageW(formats, CB_GETCURSEL, 0, 0);
    if (device < 0 || entry < 0) return 0;
    const LRESULT index = ::SendMessageW(devices, CB_GETITEMDATA, (WPARAM)device, 0);
    const auto* chosen = (const CAMERA_FORMAT*)::SendMessageW(formats, CB_GETITEMDATA, (WPARAM)entry, 0);
    if (index < 0 || (unsigned)index >= m_devices.GetCount() || !chosen) return 0;
    format.m_strName = m_devices[(unsigned)index]->GetName();
    format.m_format = *chosen;
    format.m_dwFlags = IsDlgButtonChecked(IDC_CAMERA_KEEP_ASPECT) ? 0 : esCameraFormat::kFillWindow;
    return 1;
}

void epDlgCameraSetup::OnDeviceChange()
{
    HWND devices = ::GetDlgItem(m_hWnd, IDC_CAMERA_DEVICES);
    const LRESULT item = ::SendMessageW(devices, CB_GETCURSEL, 0, 0);
    FillFormats(item < 0 ? 0 : (int)::SendMessageW(devices, CB_GETITEMDATA, (WPARAM)item, 0));
}

namespace
{
// A copy of one BGRA frame, top row first; null for a frame too large or when memory fails.
Gdiplus::Bitmap* CopyFrame(const BYTE* pixels, int width, int height)
{
    if (!pixels || width < 1 || height < 1 || width > epDlgCameraSetup::kMaxPictureSide ||
        height > epDlgCameraSetup::kMaxPictureSide)
        return nullptr;
    auto picture = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::BitmapData bits{};
    const Gdiplus::Rect all(0, 0, width, height);
    if (picture->GetLastStatus() != Gdiplus::Ok ||
        picture->LockBits(&all, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &bits) != Gdiplus::Ok)
        return nullptr;
    for (int y = 0; y < height; y++)
        std::memcpy(static_cast<BYTE*>(bits.Scan0) + (size_t)bits.Stride * (size_t)y,
                    pixels + (size_t)4 * (size_t)width * (size_t)y, (size_t)4 * (size_t)width);
    picture->UnlockBits(&bits);
    return picture.release();
}
} // namespace

int epDlgCameraSetup::Shoot()
{
    esCameraFormat chosen;
    if (!ReadSelectedFormat(chosen)) return 0;
    esCamera camera;
    if (!camera.Open(chosen)) return 0;
    Gdiplus::Bitmap* taken = nullptr;
    bool came = false;
    // A camera starts in real time: its first frame may take a moment.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameWaitMs);
    while (!came && std::chrono::steady_clock::now() < until)
    {
        came = camera.GrabFrame([&](const BYTE* pixels, int width, int height) {
            taken = CopyFrame(pixels, width, height);
        }) != 0;
        if (!came) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    camera.Close();
    if (!taken) return 0;
    m_picture.reset(taken);
    // The dialog shows what was taken where the black area stood.
    if (m_hWnd)
    {
        if (CWnd* area = GetDlgItem(IDC_CAMERA_VIDEO)) area->ShowWindow(SW_HIDE);
        RECT r;
        if (GetItemRect(IDC_CAMERA_VIDEO, &r)) InvalidateRect(&r, TRUE);
    }
    return 1;
}

void epDlgCameraSetup::OnPaint()
{
    CPaintDC dc(this);
    RECT r;
    if (!m_picture || !GetItemRect(IDC_CAMERA_VIDEO, &r)) return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int pw = (int)m_picture->GetWidth(), ph = (int)m_picture->GetHeight();
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;
    // Whole, its aspect kept, centred on black.
    const double scale = std::min((double)w / pw, (double)h / ph);
    const int dw = std::max(1, (int)(pw * scale)), dh = std::max(1, (int)(ph * scale));
    Gdiplus::Graphics g(dc.m_hDC);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    g.FillRectangle(&black, (INT)r.left, (INT)r.top, (INT)w, (INT)h);
    g.DrawImage(m_picture.get(), Gdiplus::Rect(r.left + (w - dw) / 2, r.top + (h - dh) / 2, dw, dh));
}

void epDlgCameraSetup::OnShootButton()
{
    if (!Shoot()) esMsgBox(u"摄像头没有送来可用的图像。", MB_ICONINFORMATION);
}

void epDlgCameraSetup::OnOK()
{
    esCameraFormat chosen;
    // Without a usable format the dialog stays open.
    if (!ReadSelectedFormat(chosen)) return;
    // A photo needs its picture: taken now when the user did not take one yet.
    if (m_nMode == kPhotoMode && !m_picture && !Shoot())
    {
        esMsgBox(u"摄像头没有送来可用的图像。", MB_ICONINFORMATION);
        return;
    }
    m_format = chosen;
    if (IsDlgButtonChecked(IDC_CAMERA_SET_DEFAULT))
    {
        xProfile profile;
        profile.WriteString(kSection, u"Name", m_format.m_strName.GetString());
        profile.WriteInt(kSection, u"Width", m_format.m_format.width);
        profile.WriteInt(kSection, u"Height", m_format.m_format.height);
        profile.WriteInt(kSection, u"Bits", m_format.m_format.bits);
        profile.WriteInt(kSection, u"Flags", (int)m_format.m_dwFlags);
        GetDefaultCameraFormat() = m_format;
    }
    EndDialog(IDOK);
}

void epDlgCameraSetup::OnCancel()
{
    EndDialog(kCameraSetupCancelled);
}
