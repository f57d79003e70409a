// The settings a start reads from "profile.ini" into the library's options, and what the exit
// writes back.
#include "app/tests/appfixture.h"

#include "app/shell/epmainframe.h"
#include "document/brushes/espeninfo.h"
#include "document/core/essettings.h"
#include "document/doc/esdocpage.h"
#include "document/geometry/essnapmanager.h"
#include "document/style/esfontsheet.h"
#include "ui/controls/xprofile.h"

#include <cstring>

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
class Settings : public StartFixture
{
protected:
    Settings()
        : m_shield(esFontSheet::g_dwStyleShield), m_math(esFontSheet::g_crMathType), m_edit(esFontSheet::g_dwEditOption),
          m_next(tag_SLIDEINFO::def_next_mode)
    {
    }
    ~Settings() override
    {
        esFontSheet::g_dwStyleShield = m_shield;
        esFontSheet::g_crMathType = m_math;
        esFontSheet::g_dwEditOption = m_edit;
        tag_SLIDEINFO::def_next_mode = m_next;
        epOtherTab = 4;
        epAutoHideGrid = 1;
    }
    // Starts, runs the check, and shuts down.
    template <class Check> void Start(Check check)
    {
        TestApp app;
        ASSERT_TRUE(app.InitInstance());
        HWND main = app.m_pMainWnd->GetSafeHwnd();
        check(app);
        app.ExitInstance();
        if (::IsWindow(main)) ::DestroyWindow(main);
    }

private:
    DWORD m_shield, m_math, m_edit;
    int m_next;
};
} // namespace

TEST_F(Settings, TheStartReadsTheUsersOptionsIntoTheLibrary)
{
    xProfile profile;
    profile.WriteInt(u"Options", u"Options1", 0x14E0); // automatic backup off
    profile.WriteInt(u"Options", u"Options2", 0x7C000F01);
    profile.WriteInt(u"Options", u"BackupTimeOffset", 600000);
    LOGFONTW font{};
    font.lfHeight = -21;
    font.lfWeight = 700;
    std::memcpy(font.lfFaceName, u"Arial", 12);
    profile.WriteBinary(u"Setting", u"FontA", reinterpret_cast<BYTE*>(&font), sizeof font);
    profile.WriteInt(u"DefPen", u"Color", (int)0xFF0000FF);
    profile.WriteInt(u"DefPen", u"Width", 120);
    profile.WriteInt(u"Settings", u"MathTypeColor", (int)0xFF112233);
    profile.WriteInt(u"Settings", u"EditOptionsEx", 0x51);
    profile.WriteInt(u"Settings", u"StyleShield", 0x80000001);
    profile.WriteInt(u"Settings", u"SwitchMode", 2);
    profile.WriteInt(u"Settings", u"OtherTab", 2);
    profile.WriteInt(u"Settings", u"AutoHideGrid", 0);
    Start(
        [&](TestApp&)
        {
            EXPECT_EQ(esSetting::m_Options.Options1, 0x14E0u);
            EXPECT_EQ(esSetting::m_Options.Options2, 0x7C000F01u);
            EXPECT_EQ(esSetting::m_Options.BackupTimeOffset, 600000u);
            EXPECT_EQ(esSetting::m_defFont.lfHeight, -21);
            EXPECT_EQ(esSetting::m_defFont.lfWeight, 700);
            EXPECT_EQ(std::u16string(esSetting::m_defFont.lfFaceName), u"Arial");
            EXPECT_EQ(esSetting::m_def_pen.m_crColor, 0xFF0000FFu);
            EXPECT_EQ(esSetting::m_def_pen.m_nWidth, 120);
            EXPECT_EQ(esFontSheet::g_crMathType, 0xFF112233u);
            EXPECT_EQ(esFontSheet::g_dwEditOption, 0x51u);
            EXPECT_EQ(esFontSheet::g_dwStyleShield, 0x80000001u);
            EXPECT_EQ(tag_SLIDEINFO::def_next_mode, 2);
            EXPECT_EQ(epOtherTab, 2);
            EXPECT_EQ(epAutoHideGrid, 0);
            // Automatic backup is off: the start set no backup timer, so there is none to kill.
            EXPECT_EQ(dynamic_cast<epMainFrame*>(AfxGetMainWnd())->ArmBackupTimer(), 0u);
        });
}

TEST_F(Settings, AnOldProfilesFirstOptionsWordAndAnUnknownSpecialTabAreNotTaken)
{
    xProfile profile;
    profile.WriteInt(u"Settings", u"Version", 0x01050306);
    profile.WriteInt(u"Options", u"Options1", 0x0);
    profile.WriteInt(u"Options", u"Options2", 0x7C000F02);
    profile.WriteInt(u"Settings", u"OtherTab", 6);
    Start(
        [&](TestApp&)
        {
            EXPECT_EQ(esSetting::m_Options.Options1, 0x14E1u); // the library's own
            EXPECT_EQ(esSetting::m_Options.Options2, 0x7C000F02u);
            EXPECT_EQ(epOtherTab, 4);
            epOtherTab = 3;
        });
    // The exit writes the special-tab choice back.
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"OtherTab", 0), 3u);
}

TEST_F(Settings, TheSnapOptionsAreReadAtTheStartAndWrittenAtTheExit)
{
    const DWORD saved = esSnapManager::GetSnapOption();
    xProfile profile;
    profile.WriteInt(u"Options", u"SnapOption", 0x0300000E);
    Start(
        [&](TestApp&)
        {
            EXPECT_EQ(esSnapManager::GetSnapOption(), 0x0300000Eu);
            esSnapManager::SetSnapOption(0x0FFFFFFE & ~0x800u);
        });
    EXPECT_EQ(xProfile().GetInt(u"Options", u"SnapOption", 0), 0x0FFFF7FEu);
    esSnapManager::SetSnapOption(saved);
}

// The slideshow's nine key settings come from the profile; a key the profile does not name keeps
// the library's initial value.
TEST_F(Settings, TheShowsKeysAreReadFromTheProfileAndKeepTheirDefaultsOtherwise)
{
    WORD* keys[] = {&esSetting::m_key_space, &esSetting::m_key_back, &esSetting::m_key_return,
                    &esSetting::m_key_left,  &esSetting::m_key_right, &esSetting::m_key_up,
                    &esSetting::m_key_down,  &esSetting::m_key_pgdn,  &esSetting::m_key_pgup};
    WORD saved[9];
    for (int i = 0; i < 9; i++) saved[i] = *keys[i];
    xProfile profile;
    profile.WriteInt(u"Settings", u"play_key_space", 3);
    profile.WriteInt(u"Settings", u"play_key_pgdn", 0);
    profile.WriteInt(u"Settings", u"play_key_left", 4);
    Start(
        [&](TestApp&)
        {
            EXPECT_EQ(esSetting::m_key_space, 3);
            EXPECT_EQ(esSetting::m_key_pgdn, 0);
            EXPECT_EQ(esSetting::m_key_left, 4) << "a value that does nothing is kept as it is";
            // The rest as a new user finds them.
            EXPECT_EQ(esSetting::m_key_back, 2);
            EXPECT_EQ(esSetting::m_key_return, 3);
            EXPECT_EQ(esSetting::m_key_right, 1);
            EXPECT_EQ(esSetting::m_key_up, 0);
            EXPECT_EQ(esSetting::m_key_down, 1);
            EXPECT_EQ(esSetting::m_key_pgup, 2);
        });
    for (int i = 0; i < 9; i++) *keys[i] = saved[i];
}
