// The picture export options dialog: settings mode reads the profile within range and writes
// back only what each format has; caller mode leaves the profile alone and lets the format be
// chosen, the controls following it; margins can be switched off; the margin rectangle.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

namespace
{
// The constructor that takes only a parent puts the dialog in settings mode, where it loads from
// the profile and writes to it on OK; the one that takes a format first leaves the profile out.
// Each test sets the dialog up, registers a handler that checks and works the controls, runs
// DoModal, then reads the results from the object and the profile. The two members at the end
// point the configuration directory at a temporary one, so the keys a test finds are those it
// caused itself. Margins are in hundredths of a millimetre.
class ImageSaveOption : public pagetest::DialogTest
{
protected:
    ImageSaveOption() : DialogTest({{2515, u"mm"}}) {}
    bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
    static std::u16string Text(HWND dialog, int id)
    {
        // Holds 63 characters and the terminating zero.
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, id, text, 64);
        return text;
    }
    // Whether the profile holds the key (read with two different defaults).
    static bool Stored(const WCHAR* key)
    {
        xProfile p;
        // A missing key returns each call's own default, 12345 and 54321, which differ. A key that
        // exists gives the same number twice, even if that number happens to be one of the
        // defaults.
        return p.GetInt(u"Settings", key, 12345) == p.GetInt(u"Settings", key, 54321);
    }

    // Must stay declared before home, whose initializer uses its path; members are built in the
    // order of declaration.
    testsupport::TempDir config{"imagesaveopt"};
    testsupport::ScopedEnv home{"XDG_CONFIG_HOME", config.path().c_str()};
};
} // namespace

TEST_F(ImageSaveOption, SettingsModeStartsFromTheDefaultsAndIgnoresValuesOutOfRange)
{
    // 0 stands for writing nothing, so the first pass meets a profile without the key. 20 and 5000
    // lie on either side of the range, and both give the default 300 instead of the nearest limit.
    for (int stored : {0, 20, 5000})
    {
        if (stored) xProfile().WriteInt(u"Settings", u"ImgDpi", stored);
        epDlgImageSaveOption d(nullptr);
        EXPECT_TRUE(d.IsSettingsMode());
        EXPECT_EQ(d.m_nDpi, 300) << stored;
        EXPECT_EQ(d.m_nQuality, 50);
        int l = 0, t = 0, r = 0, b = 0;
        d.GetMargins(l, t, r, b);
        EXPECT_EQ(l + t + r + b, 200) << "0.50 each";
        EXPECT_TRUE(d.GetAlpha());
        EXPECT_TRUE(d.GetAntiAlias());
        EXPECT_FALSE(d.GetCMYK());
    }
}

TEST_F(ImageSaveOption, SettingsModeWritesOnlyWhatThePictureFormatHas)
{
    epDlgImageSaveOption d(nullptr);
    // Format 7 is PNG here. It is set by the caller beforehand, since the format list is disabled
    // in settings mode.
    d.SetFormat(7);
    session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND dialog) {
        EXPECT_FALSE(Enabled(dialog, IDC_IMGOPT_FORMAT)) << "the caller's format";
        EXPECT_FALSE(Enabled(dialog, IDC_IMGOPT_QUALITY)) << "no quality for PNG";
        EXPECT_TRUE(Enabled(dialog, IDC_IMGOPT_ALPHA));
        EXPECT_FALSE(Enabled(dialog, IDC_IMGOPT_CMYK));
        session.Edit(IDC_IMGOPT_DPI).Type(u"600");
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_nDpi, 600);
    // Quality began at the default 50; OK turns it into 100 for a format without one, and no key
    // is written for it.
    EXPECT_EQ(d.m_nQuality, 100) << "a PNG has no quality to keep";
    EXPECT_FALSE(d.GetCMYK());
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"ImgDpi", 0), 600u);
    // Alpha and margins are stored even though the user left them alone: what counts is that the
    // format has them.
    EXPECT_TRUE(Stored(u"ImgAlpha"));
    EXPECT_TRUE(Stored(u"ImgLeft"));
    EXPECT_FALSE(Stored(u"ImgQuality"));
    EXPECT_FALSE(Stored(u"ImgCMYK"));
}

TEST_F(ImageSaveOption, MarginsSwitchedOffAreGreyAndComeBackAsNone)
{
    epDlgImageSaveOption d(nullptr);
    d.EnableMargins(FALSE);
    session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND dialog) {
        for (int id : {IDC_IMGOPT_LEFT, IDC_IMGOPT_TOP, IDC_IMGOPT_RIGHT, IDC_IMGOPT_BOTTOM})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // Start at 1 so that the zeros must come from GetMargins. Or-ing the four gives 0 only if each
    // of them is 0.
    int l = 1, t = 1, r = 1, b = 1;
    d.GetMargins(l, t, r, b);
    EXPECT_EQ(l | t | r | b, 0);
    EXPECT_FALSE(Stored(u"ImgLeft")) << "no margin key written";
}

TEST_F(ImageSaveOption, CallerModeLetsTheFormatBeChosenAndTouchesNoProfile)
{
    // Format 5 is JPEG, which has both quality and CMYK, so the change to EMF below has something
    // to switch off.
    epDlgImageSaveOption d(5, nullptr);
    EXPECT_FALSE(d.IsSettingsMode());
    d.SetMargins(50, 60, 70, 80);
    d.SetImageFlags(FALSE, TRUE, TRUE);
    session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND dialog) {
        EXPECT_TRUE(Enabled(dialog, IDC_IMGOPT_FORMAT));
        EXPECT_TRUE(Enabled(dialog, IDC_IMGOPT_QUALITY)) << "a JPEG has its quality";
        EXPECT_TRUE(Enabled(dialog, IDC_IMGOPT_CMYK));
        EXPECT_EQ(d.m_top.GetValue(), 60) << "the top margin shown";
        // EMF: the alpha box on, resolution and quality off.
        pagetest::ChooseEntry(session, ::GetDlgItem(dialog, IDC_IMGOPT_FORMAT), 2);
        EXPECT_TRUE(Enabled(dialog, IDC_IMGOPT_ALPHA));
        EXPECT_FALSE(Enabled(dialog, IDC_IMGOPT_DPI));
        EXPECT_FALSE(Enabled(dialog, IDC_IMGOPT_QUALITY));
        EXPECT_FALSE(Enabled(dialog, IDC_IMGOPT_CMYK));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // The list entry chosen above and the format number are the same value here.
    EXPECT_EQ(d.GetFormat(), 2);
    // The CMYK box was disabled by the change to EMF, yet its value survives OK. In settings mode
    // a format without CMYK ends with it FALSE.
    EXPECT_TRUE(d.GetCMYK()) << "caller mode keeps what the user left";
    zRect rect;
    d.GetMarginRect(rect);
    // Hundredths of a millimetre become document units at 400 to the millimetre, a factor of 4: 50
    // gives 200, 60 gives 240, 70 gives 280 and 80 gives 320.
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 240);
    EXPECT_EQ(rect.right, 280);
    EXPECT_EQ(rect.bottom, 320);
    EXPECT_FALSE(Stored(u"ImgDpi")) << "nothing written";
}
