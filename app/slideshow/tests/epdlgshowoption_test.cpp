// The show options: the opacity and pen-size scales, the colour rows' rotation, the resolution
// list, what OK writes (and in which order), and a bad value that changes nothing. The dialog's
// tabs are kept as test-output/slideshow/show-options-*.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/slideshow/epdlgshowoption.h"
#include "base/znocopy.h"
#include "document/core/essettings.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
// The settings the dialog edits, put back after each test.
class SavedSettings
{
public:
    // Both copies are taken on construction, so an instance has to exist before a test changes a
    // setting. The play options are a static of the dialog class and are saved beside the other
    // values.
    SavedSettings() : m_values(epshowoptions::Values::FromSettings()), m_play(epDlgShowOption::m_playOptions) {}
    // Restoring in the destructor also covers a test that a failed ASSERT leaves early.
    ~SavedSettings()
    {
        m_values.ToSettings();
        epDlgShowOption::m_playOptions = m_play;
    }
    Z_NO_COPY(SavedSettings);

private:
    epshowoptions::Values m_values;
    tag_EPPLAYOPTIONS m_play;
};

// A settings file of the test's own.
struct OwnProfile
{
    // The member order matters: env reads dir.path() while it is initialised, so dir must come
    // first. Destruction runs the other way, so the variable is dropped before the directory
    // object it points to.
    testsupport::TempDir dir{"showopt"};
    testsupport::ScopedEnv env{"XDG_CONFIG_HOME", dir.path().c_str()};
    // Builds a new profile object on each call and reads the file it names, so the result is what
    // is on disk at that moment. A file that does not exist yet gives an empty string, which lets
    // two reads be compared even when nothing was written.
    std::string Read() const
    {
        std::ifstream in(testsupport::U8(xProfile().GetPath().GetString()), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // The file is UTF-16 (little-endian, with its mark).
        std::u16string text;
        // Starts at 2 to step over the mark and takes the low byte first: 3D 00 becomes 0x003D, an
        // equals sign. The casts to unsigned char stop a byte such as E9 from being sign-extended
        // to FFE9, and the bound drops an odd last byte.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += (char16_t)((unsigned char)bytes[i] | (unsigned char)bytes[i + 1] << 8);
        return testsupport::U8(text);
    }
};

// The shown descendant with the id (the tabs reuse ids); null when none.
HWND Shown(HWND parent, int id)
{
    // Searches depth first in window order. A hidden child is skipped together with all it
    // contains, which is what keeps a control on an unselected tab from being found when the shown
    // tab has the same id.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (!::IsWindowVisible(child)) continue;
        if (::GetDlgCtrlID(child) == id) return child;
        if (HWND inner = Shown(child, id)) return inner;
    }
    return nullptr;
}

// Turns to a tab as a user would, with a mouse press and release on its label. Setting the
// selection with TCM_SETCURSEL would not notify the parent, so the dialog would not learn of the
// change.
void ShowTab(HWND dlg, int index)
{
    HWND tab = ::GetDlgItem(dlg, IDC_SHOWOPT_TAB);
    RECT item{};
    ::SendMessageW(tab, TCM_GETITEMRECT, (WPARAM)index, (LPARAM)&item);
    // The middle of the label's rectangle: a label from 60 to 120 is pressed at 90.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(tab, WM_LBUTTONUP, 0, at);
}

// BM_CLICK makes the button send its click notification, which BM_SETCHECK would not do. The
// control must be on the shown tab, so ShowTab has to come first for the others.
void Click(HWND dlg, int id) { ::SendMessageW(Shown(dlg, id), BM_CLICK, 0, 0); }

std::u16string Text(HWND wnd)
{
    // Holds 63 characters and the terminator; a longer text comes back cut. The fields read here
    // hold short numbers.
    WCHAR text[64] = {};
    ::GetWindowTextW(wnd, text, 64);
    return text;
}

// Runs the dialog with the given actions and returns the result of DoModal. The actions must end
// by closing the dialog with OK or Cancel, since DoModal does not return before that.
INT_PTR RunDialog(ui::Session& session, epDlgShowOption& dialog, std::function<void(HWND)> act)
{
    // Registered before DoModal, which blocks until the dialog closes. The tab control's id tells
    // this dialog from another modal window such as a message box.
    session.OnModal([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_SHOWOPT_TAB) != nullptr; }, act);
    return dialog.DoModal();
}

// Paints the dialog and its children at once, so that the picture shows the changes just made and
// not a paint still waiting in the queue.
void Snapshot(ui::Session& session, HWND dlg, const char* name)
{
    ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::filesystem::create_directories(testsupport::OutputDir() + "/slideshow");
    session.SurfaceSnapshot(dlg).SavePng(testsupport::OutputDir() + "/slideshow/" + name);
}
} // namespace

// The two scales run in opposite directions, 0 to 255 against 100 to 0, so both ends and the
// middle are checked each way.
TEST(ShowOptions, TransparencyAndOpacityMeetAtTheNearestValue)
{
    const struct
    {
        // Opacity 127 is 49.8 percent and 128 is 50.2 percent, so both show as a transparency of
        // 50.
        int opacity, transparency;
    } shown[] = {{127, 50}, {255, 0}, {0, 100}, {128, 50}};
    for (const auto& c : shown) EXPECT_EQ(epshowoptions::TransparencyFromOpacity(c.opacity), c.transparency) << c.opacity;
    const struct
    {
        // Halves go up: a transparency of 50 leaves 127.5, stored as 128, and 30 leaves 178.5,
        // stored as 179. An opacity of 127 therefore comes back as 128 after a trip through the
        // dialog.
        int transparency, opacity;
    } stored[] = {{50, 128}, {0, 255}, {100, 0}, {30, 179}};
    for (const auto& c : stored)
        EXPECT_EQ(epshowoptions::OpacityFromTransparency(c.transparency), c.opacity) << c.transparency;
}

TEST(ShowOptions, EightTurnsGiveTheColourRowBack)
{
    DWORD row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // One turn moves the colours one place to the left, and the first goes round to the end.
    epshowoptions::RotateColours(row);
    const DWORD once[8] = {2, 3, 4, 5, 6, 7, 8, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row[i], once[i]) << i;
    // Counts from 1 because one turn is already done; seven more make eight.
    for (int n = 1; n < 8; ++n) epshowoptions::RotateColours(row);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row[i], (DWORD)i + 1) << i;
}

TEST(ShowOptions, OneEntryPerSizeOfAtLeast800By600ThenTheCurrentResolution)
{
    // 1024 x 768 comes three times with different depths and rates and must give one entry, while
    // 640 x 480 is below the smallest size and must give none. With the entry for the current
    // resolution that makes three.
    const PLATFORM_DISPLAYMODE modes[] = {
        {1024, 768, 16, 60}, {640, 480, 32, 60}, {1024, 768, 32, 60}, {1920, 1080, 32, 60}, {1024, 768, 24, 75}};
    PlatformSetDisplayModes(modes, 5);
    const auto entries = epshowoptions::ResolutionEntries(nullptr);
    // Called before the first ASSERT, which would leave the test on failure with the made-up modes
    // still set for later tests.
    PlatformSetDisplayModes(nullptr, -1);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(std::u16string(entries[0].first.GetString()), u"1024 x 768");
    // The width is in the high word and the height in the low word: 1024 x 768 is 0x04000300.
    EXPECT_EQ(entries[0].second, 1024u << 16 | 768u);
    EXPECT_EQ(std::u16string(entries[1].first.GetString()), u"1920 x 1080");
    EXPECT_EQ(std::u16string(entries[2].first.GetString()), u"Current resoluts");
    // Zero stands for the current resolution, so no real size can be taken for it.
    EXPECT_EQ(entries[2].second, 0u);
    // The result is an index into the entries, not a packed size. A size that matches none of them
    // falls back to the last entry, and 0 x 0 lands there too.
    EXPECT_EQ(epshowoptions::ResolutionEntryFor(entries, 1920, 1080), 1);
    EXPECT_EQ(epshowoptions::ResolutionEntryFor(entries, 1280, 1024), 2) << "a size not offered opens on the current";
    EXPECT_EQ(epshowoptions::ResolutionEntryFor(entries, 0, 0), 2);
}

// One pass through all three tabs: the test checks what they open with, changes controls on each,
// presses OK and then compares the static settings with the values in the file.
TEST(ShowOptions, OkStoresTheScalesAndTheBitsOfEachTabAndWritesTheNamesInOrder)
{
    ui::Session session;
    // Holds the settings from before the assignments below, so it must be made first.
    SavedSettings saved;
    OwnProfile profile;
    const PLATFORM_DISPLAYMODE modes[] = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}};
    PlatformSetDisplayModes(modes, 2);
    // Bits no control shows stay as they are.
    esSetting::m_play_option = 0xF8000FE0;
    // Shown as a transparency of 50, which is typed again below and stored as 128.
    esSetting::m_wBtnOpacity = 127;
    // The dialog shows a quarter of the stored width: 60 opens as 15, and 25 typed is stored as
    // 100.
    esSetting::m_pen_width = 60;
    esSetting::m_wCommonBtns = 0x13;
    // The first word packs 1024 x 768 as the resolution entries do, so the list opens on its first
    // entry. The high half of the second word is a pattern that OK must leave alone.
    epDlgShowOption::m_playOptions = {768u | 1024u << 16, 0xABCD0000};
    epDlgShowOption dialog(nullptr);
    const INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        EXPECT_EQ(Text(Shown(dlg, IDC_SHOWOPT_TRANSPARENCY)), u"50");
        HWND resolution = Shown(dlg, IDC_SHOWOPT_RESOLUTION);
        // The two modes set above and the current resolution.
        EXPECT_EQ(::SendMessageW(resolution, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(::SendMessageW(resolution, CB_GETCURSEL, 0, 0), 0);
        ::SendMessageW(resolution, CB_SETCURSEL, 2, 0); // the current resolution
        Click(dlg, IDC_SHOWOPT_RESET_RES);
        ::SetWindowTextW(Shown(dlg, IDC_SHOWOPT_TRANSPARENCY), u"50");
        Click(dlg, IDC_SHOWOPT_TASKBAR);
        // The radios of a group have consecutive ids, so adding 3 picks the fourth one.
        Click(dlg, IDC_SHOWOPT_DOCKING + 3);
        Click(dlg, IDC_SHOWOPT_POSITION + 2);
        Click(dlg, 5051); // Eraser
        Snapshot(session, dlg, "show-options-toolbar.png");
        // The controls of the first tab are hidden from here on, and Shown no longer finds them.
        // Their changes still have to reach OK.
        ShowTab(dlg, 1);
        EXPECT_EQ(Text(Shown(dlg, IDC_SHOWOPT_PEN_SIZE)), u"15");
        ::SetWindowTextW(Shown(dlg, IDC_SHOWOPT_PEN_SIZE), u"25");
        Click(dlg, IDC_SHOWOPT_STYLUS);
        Click(dlg, IDC_SHOWOPT_BY_SCREEN);
        Click(dlg, IDC_SHOWOPT_NOTES + 2);
        Snapshot(session, dlg, "show-options-pens.png");
        ShowTab(dlg, 2);
        HWND command = Shown(dlg, IDC_SHOWOPT_LONG_COMMAND);
        EXPECT_FALSE(::IsWindowEnabled(command)) << "the state radios wait for 'perform these functions'";
        Click(dlg, IDC_SHOWOPT_LONG_PERFORM);
        EXPECT_TRUE(::IsWindowEnabled(command));
        Click(dlg, IDC_SHOWOPT_LONG_COMMAND + 1);
        Click(dlg, IDC_SHOWOPT_LONG_WRITING + 3);
        Click(dlg, IDC_SHOWOPT_ZOOM);
        Click(dlg, IDC_SHOWOPT_CLICK_RUNS);
        // Letting a click run turns off the control that depends on it.
        EXPECT_FALSE(::IsWindowEnabled(Shown(dlg, IDC_SHOWOPT_CLICK_HIT)));
        ::SendMessageW(Shown(dlg, 5013), CB_SETCURSEL, 3, 0); // Space: next page
        Snapshot(session, dlg, "show-options-keys.png");
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    // Done before the ASSERT below, so that a failure there does not leave the two modes in place.
    PlatformSetDisplayModes(nullptr, -1);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(esSetting::m_wBtnOpacity, 128);
    EXPECT_EQ(esSetting::m_pen_width, 100);
    // The eraser button adds 0x100 and the buttons that were already set, 0x13, stay.
    EXPECT_EQ(esSetting::m_wCommonBtns, 0x113);
    EXPECT_EQ(esSetting::m_key_space, 3);
    // The starting value has bits 5 to 11 and 27 to 31 set, and these must survive. Check boxes
    // add single bits, while a radio group adds its index shifted into place, such as 3 << 18 for
    // a fourth radio. The whole comes to 0xFA4DFFFB.
    const DWORD want = 0xF8000FE0u | 1u << 13 | 1u << 14 | 2u << 24 | 1u << 15 | 1u << 16 | 3u << 18 | 1u << 22 |
                       1u << 12 | 3u | 2u << 2 | 0x10u;
    EXPECT_EQ(esSetting::m_play_option, want) << std::hex << esSetting::m_play_option;
    EXPECT_EQ(epDlgShowOption::m_playOptions.dwOptions1, 0u) << "the current resolution stores 0 x 0";
    // The low bit is new and the 0xABCD half is unchanged.
    EXPECT_EQ(epDlgShowOption::m_playOptions.dwOptions2, 0xABCD0001u);
    // Read back through a new profile object, so the value comes from the stored settings and not
    // from the static. The default of 0 differs from the expected number, so a missing name fails.
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"BtnOpacity", 0), 128u);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"PenWidth", 0), 100u);
    // The 47 names, in their order.
    std::vector<std::string> names = {"play_key_space", "play_key_back", "play_key_return", "play_key_left",
                                      "play_key_right", "play_key_up",   "play_key_down",   "play_key_pgdn",
                                      "play_key_pgup",  "PlayOptions",   "PenWidth",        "PenHardness",
                                      "PenJoinup",      "HPenWidth",     "LineColor",       "LineWidth",
                                      "BtnShadow",      "BtnCrystal",    "BtnBoder",        "BtnBehave",
                                      "BtnOpacity",     "CommonBtns",    "RippleEffect",    "CursorColor",
                                      "RippleColor"};
    // The 25 names above, 6 button colours and 8 pairs of pen colours make 47.
    for (int n = 1; n <= 6; ++n) names.push_back("cr_btn" + std::to_string(n));
    for (int n = 1; n <= 8; ++n)
    {
        // The two kinds alternate, cr_pen1, cr_ltr1, cr_pen2 and so on; two separate runs would be
        // a different order.
        names.push_back("cr_pen" + std::to_string(n));
        names.push_back("cr_ltr" + std::to_string(n));
    }
    ASSERT_EQ(names.size(), 47u);
    const std::string file = profile.Read();
    size_t at = 0;
    for (const std::string& name : names)
    {
        // The line break in front keeps PenWidth from matching inside HPenWidth, and the equals
        // sign keeps a name from matching the start of a longer one.
        const size_t found = file.find("\n" + name + "=", at);
        ASSERT_NE(found, std::string::npos) << name;
        // The next search starts after this match, so a name that stands earlier in the file than
        // the one before it is not found and the ASSERT fails.
        at = found + 1;
    }
}

// OK has to check all the tabs before it stores anything. The bad value is on the first tab in one
// case and on the second in the other, so storing tab by tab in either direction would leave a
// trace.
TEST(ShowOptions, ABadValueOnAnyTabKeepsTheDialogOpenAndChangesNothing)
{
    // Each case: valid changes on the other tabs, then one bad value.
    const std::vector<std::pair<const char*, std::function<void(HWND)>>> cases = {
        {"a transparency of 500 on the first tab, the pens' tab valid",
         [](HWND dlg) {
             ShowTab(dlg, 1);
             ::SetWindowTextW(Shown(dlg, IDC_SHOWOPT_PEN_SIZE), u"30");
             Click(dlg, IDC_SHOWOPT_STYLUS);
             // Goes back to the first tab, because its edit cannot be found while the pens' tab is
             // shown.
             ShowTab(dlg, 0);
             ::SetWindowTextW(Shown(dlg, IDC_SHOWOPT_TRANSPARENCY), u"500");
         }},
        {"a pen size of 999, the first and the keys' tabs valid",
         [](HWND dlg) {
             ::SetWindowTextW(Shown(dlg, IDC_SHOWOPT_TRANSPARENCY), u"10");
             // The dialog opens on the first tab, so its edit was filled without a ShowTab.
             ShowTab(dlg, 2);
             ::SendMessageW(Shown(dlg, 5013), CB_SETCURSEL, 3, 0);
             Click(dlg, IDC_SHOWOPT_ZOOM);
             ShowTab(dlg, 1);
             ::SetWindowTextW(Shown(dlg, IDC_SHOWOPT_PEN_SIZE), u"999");
         }},
    };
    for (const auto& [what, edit] : cases)
    {
        // Adds the case's description to any failure inside the loop, since both cases share the
        // same checks.
        SCOPED_TRACE(what);
        ui::Session session;
        SavedSettings saved;
        OwnProfile profile;
        esSetting::m_pen_width = 60;
        // 127 shows as 50 and would be stored as 128, so even storing an unedited first tab would
        // change it.
        esSetting::m_wBtnOpacity = 127;
        // The second case picks 3 for this key, so a 0 afterwards shows that the pick was not
        // stored.
        esSetting::m_key_space = 0;
        esSetting::m_play_option = 0x00FE8013;
        // Taken before the dialog exists, to be compared with the file after the refused OK.
        const std::string before = profile.Read();
        epDlgShowOption dialog(nullptr);
        bool stayed = false;
        RunDialog(session, dialog, [&](HWND dlg) {
            edit(dlg);
            // Given before OK is sent, because the message about the bad value opens inside that
            // call.
            session.AnswerMessageBox(IDOK);
            ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
            // Noted between OK and Cancel; after Cancel the window is gone whatever OK did.
            stayed = ::IsWindow(dlg) && ::IsWindowVisible(dlg);
            ::SendMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(esSetting::m_pen_width, 60) << "the pens' tab is applied";
        EXPECT_EQ(esSetting::m_wBtnOpacity, 127) << "the first tab is applied";
        EXPECT_EQ(esSetting::m_key_space, 0) << "the keys' tab is applied";
        EXPECT_EQ(esSetting::m_play_option, 0x00FE8013u);
        EXPECT_EQ(profile.Read(), before);
    }
}

// The pens' ">" button on the dialog: once, each colour moves one place along the row (the
// default takes the first preset's); eight times, the row is as it was, and OK stores it so.
TEST(ShowOptions, TheRowsTurnButtonMovesTheColoursAndEightPressesGiveTheRowBack)
{
    ui::Session session;
    SavedSettings saved;
    OwnProfile profile;
    DWORD row[8];
    for (int i = 0; i < 8; ++i)
    {
        // Eight different greys, from 0xFF101010 to 0xFF808080, so a colour in the wrong place
        // cannot pass for its neighbour.
        row[i] = 0xFF000000u | (DWORD)(0x101010 * (i + 1));
        esSetting::m_cr_pen[i] = row[i];
    }
    // Reads the row from the buttons: the seven presets from left to right, then the default as
    // the eighth, in the same order as m_cr_pen. The top byte is set on all of them so that it
    // plays no part in the comparison.
    const auto shownRow = [](HWND dlg) {
        std::vector<DWORD> shown;
        for (int id = IDC_SHOWOPT_PEN_PRESET; id < IDC_SHOWOPT_PEN_PRESET + 7; ++id)
        {
            // FromHandlePermanent finds the dialog's own button object and makes no temporary one.
            // If the button is missing or of another class, the entry is 0, which no colour of the
            // row equals.
            auto* button = dynamic_cast<xColorButton*>(CWnd::FromHandlePermanent(Shown(dlg, id)));
            shown.push_back(button ? button->GetColor() | 0xFF000000u : 0);
        }
        auto* fallback = dynamic_cast<xColorButton*>(CWnd::FromHandlePermanent(Shown(dlg, IDC_SHOWOPT_PEN_DEFAULT)));
        shown.push_back(fallback ? fallback->GetColor() | 0xFF000000u : 0);
        return shown;
    };
    const std::vector<DWORD> start(row, row + 8);
    // The expected row after one press: the first preset shows 0xFF202020 and the default gets
    // 0xFF101010.
    std::vector<DWORD> once(start.begin() + 1, start.end());
    once.push_back(start.front());
    epDlgShowOption dialog(nullptr);
    const INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        ShowTab(dlg, 1);
        ASSERT_NE(Shown(dlg, IDC_SHOWOPT_PEN_ROTATE), nullptr) << "the pens' tab has no turn button";
        EXPECT_EQ(shownRow(dlg), start);
        Click(dlg, IDC_SHOWOPT_PEN_ROTATE);
        EXPECT_EQ(shownRow(dlg), once) << "one press moves each colour one place";
        // Seven more presses after the one above.
        for (int n = 1; n < 8; ++n) Click(dlg, IDC_SHOWOPT_PEN_ROTATE);
        EXPECT_EQ(shownRow(dlg), start) << "eight presses give the row back";
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(result, IDOK);
    // OK stores the eight colours in their starting order, so the full turn must have come back in
    // the stored values as well as on the buttons.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(esSetting::m_cr_pen[i] | 0xFF000000u, start[i]) << i;
}
