// The settings a start reads from "profile.ini" into the library's options, and what the exit
// writes back.
#include "app/tests/appfixture.h"
#include "base/znocopy.h"

#include "app/shell/epmainframe.h"
#include "app/shell/services/epsettings.h"
#include "document/brushes/espeninfo.h"
#include "document/core/essettings.h"
#include "document/doc/esdocpage.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegtext.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
// The options under test are process-wide statics that outlive a test, so the constructor copies
// four of them and the destructor writes them back; gtest builds a new fixture object for each
// test. A test that changes another library static has to restore it itself, as the snap and
// slideshow key tests below do.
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
        // These two are put back to fixed numbers, not to saved values. 4 and 1 are what a start
        // gives them when the profile holds neither key.
        epOtherTab = 4;
        epAutoHideGrid = 1;
    }
    // Starts, runs the check, and shuts down.
    template <class Check> void Start(Check check)
    {
        TestApp app;
        // ASSERT_TRUE leaves just this function when it fails. The check and the exit are then
        // skipped, but the test goes on with the statements after Start, so a restore written
        // there still runs.
        ASSERT_TRUE(app.InitInstance());
        // The handle is taken while the main window is in place because it is needed after
        // ExitInstance. IsWindow then tells whether the exit has already destroyed the window.
        HWND main = app.m_pMainWnd->GetSafeHwnd();
        // The check runs between start and exit. What it changes in the statics is therefore what
        // the exit sees, and a fatal assertion inside a lambda returns from the lambda alone, so
        // ExitInstance still follows.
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
    // This differs from the 0x14E1 a start without the key yields in the lowest bit alone, so the
    // test can tell a value that was read from one that was left. No version is written here,
    // which lets the word be taken.
    profile.WriteInt(u"Options", u"Options1", 0x14E0); // automatic backup off
    profile.WriteInt(u"Options", u"Options2", 0x7C000F01);
    profile.WriteInt(u"Options", u"BackupTimeOffset", 600000);
    // Zeroing the structure first gives every field not set below a defined value, since the whole
    // structure is stored as one binary block.
    LOGFONTW font{};
    font.lfHeight = -21;
    font.lfWeight = 700;
    // Twelve bytes are the five 16-bit characters of the name plus the terminating zero: 6 * 2.
    std::memcpy(font.lfFaceName, u"Arial", 12);
    profile.WriteBinary(u"Setting", u"FontA", reinterpret_cast<BYTE*>(&font), sizeof font);
    // A colour with its top byte set does not fit a signed int. The cast keeps the 32 bits, and
    // the checks below compare them as unsigned values.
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
    // This is the highest version whose first options word is refused. The second options word
    // carries no such condition, so 0x7C000F02 is expected to arrive while the stored 0 for
    // Options1 is not.
    profile.WriteInt(u"Settings", u"Version", 0x01050306);
    profile.WriteInt(u"Options", u"Options1", 0x0);
    profile.WriteInt(u"Options", u"Options2", 0x7C000F02);
    // 6 is the first value above the accepted range of 0 to 5, so the start turns it into 4.
    profile.WriteInt(u"Settings", u"OtherTab", 6);
    Start(
        [&](TestApp&)
        {
            EXPECT_EQ(esSetting::m_Options.Options1, 0x14E1u); // the library's own
            EXPECT_EQ(esSetting::m_Options.Options2, 0x7C000F02u);
            EXPECT_EQ(epOtherTab, 4);
            // Set while the program runs, so the exit that follows has a value to save that is
            // neither the stored 6 nor the 4 read from it. The final check passes 0 as its
            // fallback, so 3 has to come from the profile.
            epOtherTab = 3;
        });
    // The exit writes the special-tab choice back.
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"OtherTab", 0), 3u);
}

TEST_F(Settings, TheSnapOptionsAreReadAtTheStartAndWrittenAtTheExit)
{
    // The fixture does not keep the snap option, so the test saves it here and sets it again in
    // its last statement. That statement is reached even after a failed check, because the checks
    // in the test body do not return.
    const DWORD saved = esSnapManager::GetSnapOption();
    xProfile profile;
    profile.WriteInt(u"Options", u"SnapOption", 0x0300000E);
    Start(
        [&](TestApp&)
        {
            EXPECT_EQ(esSnapManager::GetSnapOption(), 0x0300000Eu);
            // Clearing bit 0x800 turns 0x0FFFFFFE into 0x0FFFF7FE. As this is not the 0x0300000E
            // written before the start, finding it afterwards proves that the exit wrote the
            // value.
            esSnapManager::SetSnapOption(0x0FFFFFFE & ~0x800u);
        });
    EXPECT_EQ(xProfile().GetInt(u"Options", u"SnapOption", 0), 0x0FFFF7FEu);
    esSnapManager::SetSnapOption(saved);
}

// The slideshow's nine key settings come from the profile; a key the profile does not name keeps
// the library's initial value.
TEST_F(Settings, TheShowsKeysAreReadFromTheProfileAndKeepTheirDefaultsOtherwise)
{
    // Pointers to the statics let one loop save them and another restore them by index. The order
    // of this list matters to neither loop, but both count to nine, so a new key needs the size
    // and both limits changed.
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
    // The restore stands outside the lambda so that it runs after the exit, and also when the
    // start itself fails.
    for (int i = 0; i < 9; i++) *keys[i] = saved[i];
}

namespace
{
// Puts back, in reverse order, every static a test of the whole table changes.
class Kept
{
public:
    Kept() = default;
    // A copy would carry the same restore steps and run them a second time when it is destroyed.
    Z_NO_COPY(Kept);
    ~Kept()
    {
        // Reverse order matters when one static is kept twice. If it is kept at 1, changed to 2
        // and kept again, the steps write 2 and then 1, so the oldest value wins.
        for (auto i = m_restore.rbegin(); i != m_restore.rend(); ++i) (*i)();
    }
    template <class T> void Keep(T& value)
    {
        // The closure holds the saved value by copy and the target by reference. The target must
        // therefore outlive this object, which holds for the statics kept here but would not for a
        // local declared after it.
        T saved = value;
        m_restore.push_back([&value, saved] { value = saved; });
    }
    // For an array argument this overload is more specialized than the one above and is chosen. An
    // array cannot be assigned as a whole, so each element gets a restore step of its own.
    template <class T, size_t N> void Keep(T (&values)[N])
    {
        for (T& v : values) Keep(v);
    }
    // A non-template overload wins over the templates for an esFont, so fonts are saved with Clone
    // and restored with CopyFrom instead of plain assignment. The clone sits in a shared_ptr
    // because std::function needs a callable that can be copied, which a unique_ptr capture would
    // prevent.
    void Keep(esFont& font)
    {
        std::shared_ptr<esFont> saved(font.Clone());
        m_restore.push_back([&font, saved] { font.CopyFrom(*saved); });
    }

private:
    std::vector<std::function<void()>> m_restore;
};

// Extends the fixture to the statics the table tests write. The base constructor has saved its own
// four before this one runs, and on the way out the member kept is destroyed first, then the base
// destructor restores its share. The two sets do not overlap, so a static added to a test belongs
// in one of them.
class SettingsTable : public Settings
{
protected:
    SettingsTable()
    {
        // Saving happens in the constructor, before the test body, because some tests assign to
        // these statics ahead of the start.
        kept.Keep(esSetting::m_Options);
        kept.Keep(esSetting::m_play_option);
        kept.Keep(esSetting::m_pen_width);
        kept.Keep(esSetting::m_pen_hardness);
        kept.Keep(esSetting::m_pen_joinup);
        kept.Keep(esSetting::m_hpen_width);
        kept.Keep(esSetting::m_crLine);
        kept.Keep(esSetting::m_line_width);
        kept.Keep(esSetting::m_bShadow);
        kept.Keep(esSetting::m_bCrystal);
        kept.Keep(esSetting::m_nBoder);
        kept.Keep(esSetting::m_nBehave);
        kept.Keep(esSetting::m_wBtnOpacity);
        kept.Keep(esSetting::m_wCommonBtns);
        kept.Keep(esSetting::m_wRipple);
        kept.Keep(esSetting::m_crCursor);
        kept.Keep(esSetting::m_crRipple);
        kept.Keep(esSetting::m_cr_btn);
        kept.Keep(esSetting::m_cr_pen);
        kept.Keep(esSetting::m_cr_ltr);
        kept.Keep(esSetting::m_key_space);
        kept.Keep(esSetting::m_key_back);
        kept.Keep(esSetting::m_key_return);
        kept.Keep(esSetting::m_key_left);
        kept.Keep(esSetting::m_key_right);
        kept.Keep(esSetting::m_key_up);
        kept.Keep(esSetting::m_key_down);
        kept.Keep(esSetting::m_key_pgdn);
        kept.Keep(esSetting::m_key_pgup);
        kept.Keep(esSetting::m_wDefReflineStyle);
        kept.Keep(esSetting::m_crDefRefline);
        kept.Keep(esSetting::m_defFont);
        kept.Keep(esSetting::m_def_pen);
        kept.Keep(esSetting::m_dwDefArrow);
        kept.Keep(esFontSheet::g_crCustType1);
        kept.Keep(esFontSheet::g_crCustType2);
        kept.Keep(esSegText::m_def_font);
        kept.Keep(esSegText::m_btDefStyle);
        kept.Keep(esSegFormulaBox::m_def_font);
        kept.Keep(esSegFormulaBox::m_wDefStyle);
        kept.Keep(esRefLine::m_def_grid_state);
    }

    // The face id of a name in the application's font list.
    static WORD Face(const WCHAR* name) { return esSetting::m_pFontList->GetFontID(name, nullptr); }

    Kept kept;
};
} // namespace

// What the table proves: each key reaches its own target, and a target keeps as many low bits of
// the stored value as it is wide.
TEST_F(SettingsTable, EveryKeyLandsInItsTargetKeepingTheTargetsWidth)
{
    struct Case
    {
        const WCHAR* section;
        const WCHAR* key;
        DWORD stored;
        // The target is a function and not a value, so it is evaluated after the start has read
        // the profile and not when the table is built. The casts bring fields of different widths
        // to one type for the comparison.
        std::function<DWORD()> target;
        DWORD expected;
    };
    // Several rows store more bits than the target holds. 0x100C8 loses bit 16 in the 16-bit
    // opacity and leaves 0xC8, and 0x158 keeps its low eight bits, 0x58, in the text box style.
    // Numbered keys count from 1 and array elements from 0, so cr_btn6 is read from element 5.
    const Case cases[] = {
        {u"Settings", u"PlayOptions", 0x00FE8017, [] { return esSetting::m_play_option; }, 0x00FE8017},
        {u"Settings", u"PenWidth", 150, [] { return (DWORD)esSetting::m_pen_width; }, 150},
        {u"Settings", u"PenHardness", 80, [] { return (DWORD)esSetting::m_pen_hardness; }, 80},
        {u"Settings", u"PenJoinup", 30, [] { return (DWORD)esSetting::m_pen_joinup; }, 30},
        {u"Settings", u"HPenWidth", 260, [] { return (DWORD)esSetting::m_hpen_width; }, 260},
        {u"Settings", u"LineColor", 0xFF112233, [] { return esSetting::m_crLine; }, 0xFF112233},
        {u"Settings", u"LineWidth", 0x12345678, [] { return (DWORD)esSetting::m_line_width; }, 0x12345678},
        {u"Settings", u"BtnShadow", 0, [] { return (DWORD)esSetting::m_bShadow; }, 0},
        {u"Settings", u"BtnCrystal", 0, [] { return (DWORD)esSetting::m_bCrystal; }, 0},
        {u"Settings", u"BtnBoder", 2, [] { return (DWORD)esSetting::m_nBoder; }, 2},
        {u"Settings", u"BtnBehave", 0, [] { return (DWORD)esSetting::m_nBehave; }, 0},
        {u"Settings", u"BtnOpacity", 0x100C8, [] { return (DWORD)esSetting::m_wBtnOpacity; }, 0xC8},
        {u"Settings", u"CommonBtns", 0xFFFF0007, [] { return (DWORD)esSetting::m_wCommonBtns; }, 0x7},
        {u"Settings", u"RippleEffect", 0x30003, [] { return (DWORD)esSetting::m_wRipple; }, 0x3},
        {u"Settings", u"CursorColor", 0xFF00FFFF, [] { return esSetting::m_crCursor; }, 0xFF00FFFF},
        {u"Settings", u"RippleColor", 0xFFFF0000, [] { return esSetting::m_crRipple; }, 0xFFFF0000},
        {u"Settings", u"play_key_space", 0x20003, [] { return (DWORD)esSetting::m_key_space; }, 3},
        {u"Settings", u"play_key_up", 1, [] { return (DWORD)esSetting::m_key_up; }, 1},
        {u"Settings", u"cr_btn1", 0x00102030, [] { return esSetting::m_cr_btn[0]; }, 0x00102030},
        {u"Settings", u"cr_btn6", 0x00405060, [] { return esSetting::m_cr_btn[5]; }, 0x00405060},
        {u"Settings", u"cr_pen3", 0xFF0000FF, [] { return esSetting::m_cr_pen[2]; }, 0xFF0000FF},
        {u"Settings", u"cr_pen8", 0xFF010203, [] { return esSetting::m_cr_pen[7]; }, 0xFF010203},
        {u"Settings", u"cr_ltr1", 0xFF040506, [] { return esSetting::m_cr_ltr[0]; }, 0xFF040506},
        {u"Settings", u"cr_ltr8", 0xFF070809, [] { return esSetting::m_cr_ltr[7]; }, 0xFF070809},
        {u"Settings", u"RLineStyle", 0x10002, [] { return (DWORD)esSetting::m_wDefReflineStyle; }, 2},
        {u"Settings", u"RLineColor", 0x7FFF0000, [] { return esSetting::m_crDefRefline; }, 0x7FFF0000},
        {u"DefPen", u"Color", 0xFF00FF00, [] { return esSetting::m_def_pen.m_crColor; }, 0xFF00FF00},
        {u"DefPen", u"Width", 150, [] { return (DWORD)esSetting::m_def_pen.m_nWidth; }, 150},
        {u"DefPen", u"Arrow", 0x03000303, [] { return esSetting::m_dwDefArrow; }, 0x03000303},
        {u"Settings", u"CustTypeColor1", 0xFF0A0B0C, [] { return esFontSheet::g_crCustType1; }, 0xFF0A0B0C},
        {u"Settings", u"CustTypeColor2", 0xFF0D0E0F, [] { return esFontSheet::g_crCustType2; }, 0xFF0D0E0F},
        {u"Settings", u"TBDef_Style", 0x158, [] { return (DWORD)esSegText::m_btDefStyle; }, 0x58},
        {u"Settings", u"FBDef_Style", 0x18005, [] { return (DWORD)esSegFormulaBox::m_wDefStyle; }, 0x8005},
        {u"Settings", u"DefGridStyle", 2, [] { return (DWORD)esRefLine::m_def_grid_state; }, 2},
    };
    xProfile profile;
    // All rows are written before a single start, so the keys are read side by side and one key
    // overwriting the target of another can show as a mismatch. Each section and key pair must
    // stay unique in the table, or the later row would replace the earlier one's stored value.
    for (const Case& c : cases)
        profile.WriteInt(c.section, c.key, (int)c.stored);
    Start(
        [&](TestApp&)
        {
            for (const Case& c : cases)
                EXPECT_EQ(c.target(), c.expected) << testsupport::U8(c.key);
        });
}

// Keys the profile does not hold: the ones the table marks fixed take their constant whatever the
// target held before, the others keep the target's value.
TEST_F(SettingsTable, MissingKeysTakeTheirFixedConstantOrKeepTheTargetsValue)
{
    // Each value set from here on differs from the constant a start could put in its place, which
    // makes the two outcomes distinguishable: the pen width stays 77, while the space key goes
    // from 3 to 1.
    esSetting::m_pen_width = 77;
    esSetting::m_crCursor = 0xFF123456;
    esSetting::m_cr_pen[2] = 0xFF654321;
    esSetting::m_wBtnOpacity = 200;
    esSetting::m_key_space = 3;
    esSetting::m_key_pgup = 0;
    esSetting::m_wDefReflineStyle = 5;
    esSetting::m_crDefRefline = 0;
    esSetting::m_dwDefArrow = 0;
    esSetting::m_def_pen.m_dwStyle = 0x1234;
    esSegText::m_btDefStyle = 1;
    esSegFormulaBox::m_wDefStyle = 7;
    esRefLine::m_def_grid_state = 3;
    epAutoHideGrid = 0;
    epOtherTab = 1;
    esFontSheet::g_dwStyleShield = 0;
    tag_SLIDEINFO::def_next_mode = 2;
    Start(
        [&](TestApp&)
        {
            EXPECT_EQ(esSetting::m_pen_width, 77);
            EXPECT_EQ(esSetting::m_crCursor, 0xFF123456u);
            EXPECT_EQ(esSetting::m_cr_pen[2], 0xFF654321u);
            EXPECT_EQ(esSetting::m_wBtnOpacity, 200);
            EXPECT_EQ(esSetting::m_key_space, 1);
            EXPECT_EQ(esSetting::m_key_pgup, 2);
            EXPECT_EQ(esSetting::m_wDefReflineStyle, 0);
            EXPECT_EQ(esSetting::m_crDefRefline, 0x7F00FFFFu);
            EXPECT_EQ(esSetting::m_dwDefArrow, 0x04000404u);
            // The style word is assembled from three keys. With all three absent each part is
            // zero, so the 0x1234 set above is replaced and not merged.
            EXPECT_EQ(esSetting::m_def_pen.m_dwStyle, 0u);
            EXPECT_EQ(esSetting::m_def_pen.m_crColor, 0xFF01u);
            EXPECT_EQ(esSetting::m_def_pen.m_nWidth, 80);
            // 88 is 0x58, and the 256 expected on the next line is 0x100.
            EXPECT_EQ(esSegText::m_btDefStyle, 88);
            EXPECT_EQ(esSegFormulaBox::m_wDefStyle, 256);
            EXPECT_EQ(esRefLine::m_def_grid_state, 1);
            EXPECT_EQ(epAutoHideGrid, 1);
            EXPECT_EQ(epOtherTab, 4);
            EXPECT_EQ(esFontSheet::g_dwStyleShield, 0x80038054u);
            EXPECT_EQ(tag_SLIDEINFO::def_next_mode, 0);
            EXPECT_EQ(esSetting::m_Options.Options1, 0x14E1u);
            EXPECT_EQ(esSetting::m_Options.Options2, 0x7C000F00u);
            EXPECT_EQ(esSetting::m_Options.BackupTimeOffset, 300000u);
            // The library's own default fonts stay.
            EXPECT_EQ(esSegText::m_def_font.m_wFontID, Face(u"Times New Roman"));
            EXPECT_EQ(esSegText::m_def_font.m_wRefFont1, Face(u"宋体"));
            EXPECT_EQ(esSegText::m_def_font.m_nHeight, 1050);
            EXPECT_EQ(esSegText::m_def_font.m_crColor, 0xFF01u);
            EXPECT_EQ(esSegFormulaBox::m_def_font.m_wRefFont2, Face(u"Times New Roman"));
        });
}

// The first options word is read only from profiles newer than 1.5.3.6, compared unsigned; a
// profile without a version counts as the current one.
TEST_F(SettingsTable, OnlyAProfileNewerThanTheOldFormatGivesTheFirstOptionsWord)
{
    const struct
    {
        bool written;
        DWORD version;
        DWORD expected;
    } cases[] = {
        {false, 0, 0x1000}, {true, 0x01050306, 0x14E1}, {true, 0x01050305, 0x14E1},
        {true, 0x01050307, 0x1000}, {true, 0x02000837, 0x1000}, {true, 0x80000000, 0x1000},
    };
    xProfile profile;
    profile.WriteInt(u"Options", u"Options1", 0x1000);
    Start(
        [&](TestApp& app)
        {
            for (const auto& c : cases)
            {
                if (c.written) profile.WriteInt(u"Settings", u"Version", (int)c.version);
                // A refused word leaves the target alone, so the target is reset before each load.
                // Without this, the 0x1000 taken by the first row would still be there in the
                // second and look like an accepted read.
                esSetting::m_Options.Options1 = 0x14E1;
                EXPECT_EQ(app.LoadAppSettings(), 1);
                EXPECT_EQ(esSetting::m_Options.Options1, c.expected) << std::hex << c.version;
            }
        });
}

// The special tab is one of six choices; its key is read 16 bits wide and anything above 5 is 4.
TEST_F(SettingsTable, TheSpecialTabKeepsItsSixChoicesAndMakesAnythingElseFour)
{
    // Cutting to 16 bits comes before the range check. 70000 is 0x11170, leaves 0x1170 or 4464,
    // and becomes 4; 0x10003 leaves 3, which is a valid choice although the stored number is far
    // above 5.
    const struct
    {
        DWORD stored;
        int expected;
    } cases[] = {{0, 0}, {5, 5}, {6, 4}, {70000, 4}, {0x10003, 3}, {0xFFFFFFFF, 4}};
    Start(
        [&](TestApp& app)
        {
            for (const auto& c : cases)
            {
                xProfile().WriteInt(u"Settings", u"OtherTab", (int)c.stored);
                // Loading again in the running program replaces a full start for each row, and the
                // result is read straight from the global.
                app.LoadAppSettings();
                EXPECT_EQ(epOtherTab, c.expected) << c.stored;
            }
        });
}

// The default pen's style word: the line style in bits 0-3, the start cap in 8-11 and the end
// cap in 12-15, each cut to its four bits.
TEST_F(SettingsTable, TheDefaultPensStyleWordKeepsEachPartWithinItsBits)
{
    // In the last row 0x12, 0x34 and 0x56 are cut to 2, 4 and 6, and 2 | 4 << 8 | 6 << 12 gives
    // 0x6402. The rows with 0x1F show that a fifth bit is dropped and does not spill into the
    // neighbouring part.
    const struct
    {
        DWORD style, startCap, endCap, expected;
    } cases[] = {
        {0x1F, 0, 0, 0xF}, {0, 0x1F, 0, 0xF00}, {0, 0, 0x1F, 0xF000}, {3, 2, 1, 0x1203}, {0x12, 0x34, 0x56, 0x6402},
    };
    Start(
        [&](TestApp& app)
        {
            for (const auto& c : cases)
            {
                xProfile profile;
                // All three keys are written for every row, zeros included, since the profile
                // keeps the values of the row before.
                profile.WriteInt(u"DefPen", u"Style", (int)c.style);
                profile.WriteInt(u"DefPen", u"StartCap", (int)c.startCap);
                profile.WriteInt(u"DefPen", u"EndCap", (int)c.endCap);
                app.LoadAppSettings();
                EXPECT_EQ(esSetting::m_def_pen.m_dwStyle, c.expected) << c.style << " " << c.startCap << " " << c.endCap;
            }
        });
}

// "FontA" is a logical font's 92 bytes: a longer block gives its first 92, a shorter one is not a
// logical font and changes nothing (and is never read past its end).
TEST_F(SettingsTable, TheStoredLogicalFontIsTakenWholeCutToItsSizeOrIgnoredWhenShort)
{
    // 92 is the size of LOGFONTW: 28 bytes of numbers and flags plus 32 two-byte characters for
    // the face name. 91 and 92 test both sides of the limit.
    const struct
    {
        UINT size;
        bool taken;
    } cases[] = {{92, true}, {120, true}, {91, false}, {60, false}, {1, false}};
    Start(
        [&](TestApp& app)
        {
            for (const auto& c : cases)
            {
                std::vector<BYTE> block(c.size);
                // The bytes count up from 1 to at most 120, so each position has its own value and
                // none equals the 0xEE filler used below. A shifted or partial copy therefore
                // shows at the first wrong byte.
                for (UINT i = 0; i < c.size; ++i) block[i] = (BYTE)(i + 1);
                xProfile().WriteBinary(u"Setting", u"FontA", block.data(), c.size);
                // Filling the target before each load removes what the previous row left and makes
                // an ignored block visible as 92 unchanged bytes.
                std::memset(&esSetting::m_defFont, 0xEE, sizeof esSetting::m_defFont);
                app.LoadAppSettings();
                const BYTE* font = reinterpret_cast<const BYTE*>(&esSetting::m_defFont);
                for (UINT i = 0; i < 92; ++i)
                    ASSERT_EQ(font[i], c.taken ? (BYTE)(i + 1) : (BYTE)0xEE) << c.size << " at " << i;
            }
        });
}

// A default font goes out as seven keys in their order and comes back as it was: faces by name
// (a face that follows the main one stays so), every style flag, height and both colours.
TEST_F(SettingsTable, ADefaultFontRecordComesBackAsItWasWritten)
{
    Start(
        [&](TestApp&)
        {
            esFont font;
            font.m_wFontID = Face(u"Times New Roman");
            font.m_wRefFont1 = Face(u"宋体");
            // 0xFFFF marks a face that follows the main one and has no name of its own. It is
            // stored as an empty string and has to come back as 0xFFFF.
            font.m_wRefFont2 = 0xFFFF;
            font.m_dwFlags = 0x10003; // typed bold over plain bold and italic
            font.m_nHeight = 1400;
            font.SetColor(0xFF204060);
            font.m_crBack = 0xFF0000FF;
            xProfile profile;
            WriteDefaultFont(profile, &font, u"FBDef_");
            // The expected name comes from the font list, not from a literal, because the record
            // stores whatever name the list gives for that id.
            EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"FBDef_FontName", u"?")),
                      std::u16string(esSetting::m_pFontList->GetFontName(font.m_wFontID, 0)));
            // The fallback "?" separates a key stored with an empty string from a key that is
            // absent; with an empty fallback both would pass.
            EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"FBDef_FontNameEn", u"?")), u"");
            EXPECT_EQ(profile.GetInt(u"Settings", u"FBDef_FontStyle", 0), 0x10003u);
            EXPECT_EQ(profile.GetInt(u"Settings", u"FBDef_FontHeight", 0), 1400u);
            EXPECT_EQ(profile.GetInt(u"Settings", u"FBDef_TextColor", 0), 0xFF204060u);
            EXPECT_EQ(profile.GetInt(u"Settings", u"FBDef_BackColor", 0), 0xFF0000FFu);

            esFont back;
            // All three faces start as a different font, so each one must be overwritten by the
            // read. This matters most for the last, where an empty name has to replace a valid id.
            back.m_wFontID = back.m_wRefFont1 = back.m_wRefFont2 = Face(u"Arial");
            ReadDefaultFont(profile, &back, u"FBDef_");
            EXPECT_EQ(back.m_wFontID, font.m_wFontID);
            EXPECT_EQ(back.m_wRefFont1, font.m_wRefFont1);
            EXPECT_EQ(back.m_wRefFont2, 0xFFFF);
            EXPECT_EQ(back.m_dwFlags, 0x10003u);
            EXPECT_EQ(back.m_nHeight, 1400);
            EXPECT_EQ(back.m_crColor, 0xFF204060u);
            // The second colour has no key of its own among those written; the read sets it from
            // the text colour.
            EXPECT_EQ(back.m_crBase, 0xFF204060u);
            EXPECT_EQ(back.m_crBack, 0xFF0000FFu);

            // Another prefix is another record: the text boxes' keys were not written.
            esFont untouched;
            // 999 acts as a marker: with no height stored under this prefix, the read must leave
            // the field as it is.
            untouched.m_nHeight = 999;
            ReadDefaultFont(profile, &untouched, u"TBDef_");
            EXPECT_EQ(untouched.m_nHeight, 999);
        });
}

// Read at the start: the old automatic colour 0x1FF01 becomes 0xFF01 and the second colour takes
// the text colour; what the record does not keep is cleared.
TEST_F(SettingsTable, TheStartReadsBothRecordsAndMendsTheOldAutomaticColour)
{
    xProfile profile;
    // The old value differs from the new one in bit 16 alone. The text box record below holds an
    // ordinary colour, 0xFF336699, which must pass through unchanged.
    profile.WriteInt(u"Settings", u"FBDef_TextColor", 0x1FF01);
    profile.WriteInt(u"Settings", u"FBDef_FontHeight", 2100);
    profile.WriteString(u"Settings", u"FBDef_FontNameCn", u"Times New Roman");
    profile.WriteInt(u"Settings", u"TBDef_TextColor", (int)0xFF336699);
    profile.WriteInt(u"Settings", u"TBDef_FontStyle", 2);
    Start(
        [&](TestApp& app)
        {
            // This is a reference to the static, not a copy, so the checks after the second load
            // see what that load wrote.
            const esFont& box = esSegFormulaBox::m_def_font;
            EXPECT_EQ(box.m_crColor, 0xFF01u);
            EXPECT_EQ(box.m_crBase, 0xFF01u);
            EXPECT_EQ(box.m_nHeight, 2100);
            EXPECT_EQ(box.m_wRefFont1, Face(u"Times New Roman"));
            EXPECT_EQ(box.m_wFontID, Face(u"Times New Roman")) << "an absent key keeps the library's face";
            const esFont& text = esSegText::m_def_font;
            EXPECT_EQ(text.m_crColor, 0xFF336699u);
            EXPECT_EQ(text.m_crBase, 0xFF336699u);
            EXPECT_EQ(text.m_dwFlags, 2u);
            EXPECT_EQ(text.m_nHeight, 1050);

            // These four fields have no key in the record. They are set to nonzero values after
            // the start, so the zeros found below can come only from the second load.
            esSegFormulaBox::m_def_font.m_wWidth = 80;
            esSegFormulaBox::m_def_font.m_nSpacing = 20;
            esSegFormulaBox::m_def_font.m_nShift = -5;
            esSegFormulaBox::m_def_font.m_crUnderline = 0xFF00FF00;
            app.LoadAppSettings();
            EXPECT_EQ(box.m_wWidth, 0);
            EXPECT_EQ(box.m_nSpacing, 0);
            EXPECT_EQ(box.m_nShift, 0);
            EXPECT_EQ(box.m_crUnderline, 0u);
        });
}

// The exit's own save is the special-tab choice; the options words are not its business.
TEST_F(SettingsTable, TheExitSavesTheSpecialTabChoiceAndNoOtherSetting)
{
    Start(
        [&](TestApp& app)
        {
            epOtherTab = 5;
            esSetting::m_Options.Options1 = 0x14E0;
            // The save is called directly so that its effect can be examined before ExitInstance
            // runs. The profile is opened afterwards and read while the program is still up.
            app.SaveAppSettingsOnExit();
            xProfile profile;
            EXPECT_EQ(profile.GetInt(u"Settings", u"OtherTab", 0), 5u);
            // Getting the fallback 12345 back means the key was not written, even though the
            // option was changed just above.
            EXPECT_EQ(profile.GetInt(u"Options", u"Options1", 12345), 12345u);
            // The snap option does reach the profile by the end of a full exit, as the snap test
            // shows, so another step of the exit writes it and not this call.
            EXPECT_EQ(profile.GetInt(u"Options", u"SnapOption", 12345), 12345u);
        });
}
