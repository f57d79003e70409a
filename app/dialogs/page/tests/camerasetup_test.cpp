// The camera set-up dialog over a virtual set of cameras: which camera and format it offers
// first, what OK keeps (in the dialog, the default and the settings), Cancel, a camera without
// usable formats, no camera at all; and the show's camera format, which asks the dialog only
// when the default will not do.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgcamerasetup.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "base/znocopy.h"
#include "document/brushes/escamera.h"
#include "document/brushes/escameractrl.h"
#include "document/doc/esplayscene.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

namespace
{
using pagetest::ChooseEntry;
using pagetest::ComboSel;
using pagetest::ComboText;

// Two cameras, the first with formats that cannot be used among its usable ones, and a camera
// that offers only 32-bit pictures.
void VirtualCameras(zTypedPtrArray<esCameraDevice>* devices)
{
    auto* a = new esCameraDevice(u"Virtual Camera A");
    a->AddFormat(640, 480, 12);
    a->AddFormat(320, 240, 32);
    a->AddFormat(640, 480, 24);
    a->AddFormat(1280, 720, 16);
    auto* b = new esCameraDevice(u"Virtual Camera B");
    b->AddFormat(800, 600, 24);
    auto* depth = new esCameraDevice(u"Depth Camera");
    depth->AddFormat(640, 480, 32);
    devices->Add(a);
    devices->Add(b);
    devices->Add(depth);
}

// Grey frames at the started format's size.
struct GreySource : esCameraSource
{
    int Start(const esCameraFormat& format) override
    {
        pixels.assign((size_t)format.m_format.width * (size_t)format.m_format.height, 0xFF808080);
        w = format.m_format.width;
        h = format.m_format.height;
        return 1;
    }
    int ReadFrame(const std::function<void(const BYTE*, int, int)>& use) override
    {
        use(reinterpret_cast<const BYTE*>(pixels.data()), w, h);
        return 1;
    }
    unsigned GetFrameNumber() const override { return 1; }
    void Stop() override {}
    std::vector<DWORD> pixels;
    int w = 0, h = 0;
};

// The cameras give grey frames while it lives; no source after.
struct GreyCamera
{
    GreyCamera() { esCamera::SetSourceFactory([] { return std::make_unique<GreySource>(); }); }
    ~GreyCamera() { esCamera::SetSourceFactory(nullptr); }
    Z_NO_COPY(GreyCamera);
};

class CameraSetupTest : public pagetest::DialogTest
{
protected:
    CameraSetupTest() : DialogTest({})
    {
        std::filesystem::create_directories(dir.Native("config"));
        Forget();
        // The default is not touched here: a fresh process reads it from this test's settings.
        esCameraCtrl::SetDeviceLister(VirtualCameras);
    }
    ~CameraSetupTest() override
    {
        esCameraCtrl::SetDeviceLister(nullptr);
        GetDefaultCameraFormat().Reset();
        Forget();
    }
    static void Forget()
    {
        PlatformRegistryReload();
        xProfile::m_nAge = 0;
    }
    HWND Item(int id) { return session.Find(session.Scope(), id); }
    std::vector<std::u16string> Entries(int id)
    {
        std::vector<std::u16string> texts;
        HWND combo = Item(id);
        const int n = (int)SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; i++)
            texts.push_back(ComboText(combo, i));
        return texts;
    }
    static std::u16string Stored(const WCHAR* key) { return xProfile().GetString(u"Camera", key, u"<none>"); }

    testsupport::TempDir dir{"camerasetup"};
    testsupport::ScopedEnv configEnv{"XDG_CONFIG_HOME", dir.Native("config").c_str()};
};

using Strings = std::vector<std::u16string>;
} // namespace

TEST_F(CameraSetupTest, WithoutADefaultTheFirstCameraAndItsFirstUsableFormatAreChosenAndKept)
{
    epDlgCameraSetup d(epDlgCameraSetup::kSetupMode, nullptr);
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND dialog) {
        EXPECT_EQ(Entries(IDC_CAMERA_DEVICES), (Strings{u"Virtual Camera A", u"Virtual Camera B", u"Depth Camera"}));
        EXPECT_EQ(ComboSel(Item(IDC_CAMERA_DEVICES)), 0);
        // 12- and 32-bit formats are not offered.
        EXPECT_EQ(Entries(IDC_CAMERA_FORMATS), (Strings{u"640 x 480, 24 bits", u"1280 x 720, 16 bits"}));
        EXPECT_EQ(ComboSel(Item(IDC_CAMERA_FORMATS)), 0);
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CAMERA_KEEP_ASPECT));
        // Set-up always keeps its choice; it takes no picture.
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CAMERA_SET_DEFAULT));
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_CAMERA_SET_DEFAULT)));
        EXPECT_FALSE(IsWindowVisible(Item(IDC_CAMERA_SHOOT)));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(d.GetFormat().IsEqualFormat(esCameraFormat(u"Virtual Camera A", 640, 480, 24)));
    EXPECT_EQ(d.GetFormat().m_dwFlags, 0u);
    EXPECT_TRUE(GetDefaultCameraFormat().IsEqualFormat(d.GetFormat()));
    EXPECT_EQ(Stored(u"Name"), u"Virtual Camera A");
    EXPECT_EQ(Stored(u"Width"), u"640");
    EXPECT_EQ(Stored(u"Height"), u"480");
    EXPECT_EQ(Stored(u"Bits"), u"24");
    EXPECT_EQ(Stored(u"Flags"), u"0");
}

// The table proves that the default's camera and format are found again (a usable format after
// unusable ones too), and that a default whose camera is gone falls back to the first.
TEST_F(CameraSetupTest, TheDefaultFormatIsSelectedWhereItsCameraStillExists)
{
    struct Case
    {
        esCameraFormat current;
        int device, format;
    } cases[] = {
        {esCameraFormat(u"Virtual Camera B", 800, 600, 24), 1, 0},
        {esCameraFormat(u"Virtual Camera A", 1280, 720, 16), 0, 1},
        {esCameraFormat(u"Virtual Camera A", 640, 480, 24), 0, 0},
        {esCameraFormat(u"Virtual Camera A", 999, 999, 24), 0, 0},
        {esCameraFormat(u"virtual camera b", 800, 600, 24), 0, 0},
        {esCameraFormat(u"Unplugged Camera", 800, 600, 24), 0, 0},
    };
    for (const Case& c : cases)
    {
        GetDefaultCameraFormat() = c.current;
        epDlgCameraSetup d(epDlgCameraSetup::kSetupMode, nullptr);
        session.OnModal(IDD_CAMERA_SETUP, [&](HWND) {
            EXPECT_EQ(ComboSel(Item(IDC_CAMERA_DEVICES)), c.device) << std::string(testsupport::U8(std::u16string(c.current.m_strName)));
            EXPECT_EQ(ComboSel(Item(IDC_CAMERA_FORMATS)), c.format) << c.current.m_format.width;
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(d.DoModal(), kCameraSetupCancelled);
        session.ExpectModalsDone();
        // Cancel keeps the default and writes nothing.
        EXPECT_TRUE(GetDefaultCameraFormat().IsEqualFormat(c.current));
        EXPECT_EQ(Stored(u"Name"), u"<none>");
    }
}

TEST_F(CameraSetupTest, ACameraWithoutUsableFormatsKeepsTheDialogOpenUntilAnotherIsChosen)
{
    epDlgCameraSetup d(epDlgCameraSetup::kSetupMode, nullptr);
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND dialog) {
        ChooseEntry(session, Item(IDC_CAMERA_DEVICES), 2);
        EXPECT_TRUE(Entries(IDC_CAMERA_FORMATS).empty());
        session.Click(IDOK);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "no format can be read";
        ChooseEntry(session, Item(IDC_CAMERA_DEVICES), 1);
        EXPECT_EQ(Entries(IDC_CAMERA_FORMATS), (Strings{u"800 x 600, 24 bits"}));
        // Stretching to the window instead of keeping the aspect.
        session.Click(IDC_CAMERA_KEEP_ASPECT);
        EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_CAMERA_KEEP_ASPECT));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(d.GetFormat().IsEqualFormat(esCameraFormat(u"Virtual Camera B", 800, 600, 24)));
    EXPECT_EQ(d.GetFormat().IsFillWindow(), 1);
    EXPECT_EQ(Stored(u"Flags"), u"1");
}

TEST_F(CameraSetupTest, PhotoModeKeepsTheDefaultOnlyWhenAsked)
{
    GetDefaultCameraFormat() = esCameraFormat(u"Virtual Camera B", 800, 600, 24);
    // OK in photo mode takes the picture.
    GreyCamera camera;
    epDlgCameraSetup d(epDlgCameraSetup::kPhotoMode, nullptr);
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND dialog) {
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_CAMERA_SET_DEFAULT)));
        EXPECT_TRUE(IsWindowVisible(Item(IDC_CAMERA_SHOOT)));
        ChooseEntry(session, Item(IDC_CAMERA_DEVICES), 0);
        session.Click(IDC_CAMERA_SET_DEFAULT);
        EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_CAMERA_SET_DEFAULT));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(d.GetFormat().IsEqualFormat(esCameraFormat(u"Virtual Camera A", 640, 480, 24)));
    std::unique_ptr<Gdiplus::Bitmap> picture(d.TakePicture());
    ASSERT_NE(picture, nullptr) << "OK took no picture";
    EXPECT_EQ(picture->GetWidth(), 640u);
    EXPECT_EQ(picture->GetHeight(), 480u);
    EXPECT_TRUE(GetDefaultCameraFormat().IsEqualFormat(esCameraFormat(u"Virtual Camera B", 800, 600, 24)));
    EXPECT_EQ(Stored(u"Name"), u"<none>");
}

TEST_F(CameraSetupTest, WithoutACameraTheUserIsToldAndTheDialogEnds)
{
    esCameraCtrl::SetDeviceLister([](zTypedPtrArray<esCameraDevice>*) {});
    epDlgCameraSetup d(epDlgCameraSetup::kSetupMode, nullptr);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, (UINT)MB_ICONINFORMATION);
    EXPECT_EQ(GetDefaultCameraFormat().IsValid(), 0);
}

TEST_F(CameraSetupTest, TheDefaultFormatIsReadFromTheSettingsOnce)
{
    // In a process of its own, so that this is the first reading.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                xProfile profile;
                profile.WriteString(u"Camera", u"Name", u"Virtual Camera B");
                profile.WriteInt(u"Camera", u"Width", 800);
                profile.WriteInt(u"Camera", u"Height", 600);
                profile.WriteInt(u"Camera", u"Bits", 24);
                profile.WriteInt(u"Camera", u"Flags", 1);
            }
            const esCameraFormat& first = GetDefaultCameraFormat();
            int code = first.IsEqualFormat(esCameraFormat(u"Virtual Camera B", 800, 600, 24)) && first.IsFillWindow() ? 0 : 1;
            // Kept for the rest of the run: a later change of the file is not read.
            xProfile().WriteString(u"Camera", u"Name", u"Another Camera");
            if (GetDefaultCameraFormat().m_strName.Compare(u"Virtual Camera B") != 0) code = 2;
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

// The show's camera: the default when it is usable and nothing else is asked; otherwise the
// set-up dialog decides, and a cancelled dialog gives none.
TEST_F(CameraSetupTest, TheShowTakesTheDefaultOrAsksTheDialog)
{
    epDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esPlayScene scene(&doc);
    epPlayWindow window(nullptr);
    epStage stage(&window, &doc, &scene);
    const esStage& player = stage;

    GetDefaultCameraFormat() = esCameraFormat(u"Virtual Camera B", 800, 600, 24);
    esCameraFormat format;
    EXPECT_EQ(player.GetCameraFormat(format, 0), 1);
    session.ExpectModalsDone();
    EXPECT_TRUE(format.IsEqualFormat(GetDefaultCameraFormat()));

    // Asked again after a failed opening: the dialog, in set-up mode, chooses.
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND) {
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_CAMERA_SET_DEFAULT)));
        ChooseEntry(session, Item(IDC_CAMERA_FORMATS), 1);
        ChooseEntry(session, Item(IDC_CAMERA_DEVICES), 0);
        session.Click(IDOK);
    });
    EXPECT_EQ(player.GetCameraFormat(format, 1), 1);
    session.ExpectModalsDone();
    EXPECT_TRUE(format.IsEqualFormat(esCameraFormat(u"Virtual Camera A", 640, 480, 24)));
    EXPECT_TRUE(GetDefaultCameraFormat().IsEqualFormat(format));

    // An unusable default asks at once; Cancel gives none.
    GetDefaultCameraFormat().Reset();
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(player.GetCameraFormat(format, 0), 0);
    session.ExpectModalsDone();
    // The base player has no camera of its own choosing.
    esStage bare;
    EXPECT_EQ(static_cast<const esStage&>(bare).GetCameraFormat(format, 0), 0);
}

// In photo mode the shutter button takes the picture and shows it where the camera's black area
// stood; OK then hands over that picture.
TEST_F(CameraSetupTest, TheShutterShowsThePictureTakenInTheDialog)
{
    GetDefaultCameraFormat() = esCameraFormat(u"Virtual Camera B", 800, 600, 24);
    GreyCamera camera;
    epDlgCameraSetup d(epDlgCameraSetup::kPhotoMode, nullptr);
    int greyBefore = -1, greyAfter = -1;
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND dialog) {
        RECT area{};
        ::GetWindowRect(Item(IDC_CAMERA_VIDEO), &area);
        RECT frame{};
        ::GetWindowRect(dialog, &frame);
        const POINT mid{(area.left + area.right) / 2 - frame.left, (area.top + area.bottom) / 2 - frame.top};
        auto grey = [&] {
            const ui::Image shot = session.Snapshot(dialog);
            int n = 0;
            for (int dy = -10; dy <= 10; dy++)
                for (int dx = -10; dx <= 10; dx++)
                    n += (shot.Pixel(mid.x + dx, mid.y + dy) & 0xFFFFFF) == 0x808080;
            return n;
        };
        greyBefore = grey();
        session.Click(IDC_CAMERA_SHOOT);
        greyAfter = grey();
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(greyBefore, 0);
    EXPECT_EQ(greyAfter, 21 * 21) << "the picture taken is not shown";
    std::unique_ptr<Gdiplus::Bitmap> picture(d.TakePicture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 800u);
}
