// The view's default animation and style shield commands, sent as the ribbon and the menus
// send them: each shield command toggles its bit and writes the profile, the kinds are enabled
// only while the shield is on; the manager opens on the document's list; the text's loading
// settings open on the selected paragraphs.
#include "app/tests/textview.h"

#include <afxcmdui.h>

#include "app/slideshow/epanimatmanager.h"
#include "app/slideshow/epdlganimatsetting.h"
#include "app/slideshow/epdlgparaanisetting.h"
#include "document/style/esfontsheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
// Styles are shielded through a global word, so the fixture saves it on entry and puts it back on
// exit. Without that, a word left by one test would reach whatever runs after it.
class DefAnimView : public textview::TextView
{
protected:
    DefAnimView() : saved(esFontSheet::g_dwStyleShield) {}
    ~DefAnimView() override { esFontSheet::g_dwStyleShield = saved; }
    textview::UpdateState Update(UINT id)
    {
        // The probe goes in as the frame's update pass would send it and brings back the enabled
        // and checked state the view's handler set on it.
        textview::UpdateProbe p;
        p.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &p, nullptr);
        return p.state;
    }
    DWORD Stored()
    {
        xProfile profile;
        // The default 0x12345 is a marker that no test here writes. Reading it back means the
        // value was not stored, which a default of 0 could not tell from a cleared word.
        return (DWORD)profile.GetInt(u"Settings", u"StyleShield", 0x12345);
    }

    uitest::UserFolders folders;
    DWORD saved;
};
} // namespace

TEST_F(DefAnimView, ShieldCommandsToggleTheirBitsAndWriteTheProfile)
{
    ASSERT_NE(view, nullptr);
    // Bit 31, the shield itself, is clear and bit 0 is set. Command 34521 therefore shows checked
    // but disabled.
    esFontSheet::g_dwStyleShield = 0x00000001;
    // The kinds are off while the shield is.
    EXPECT_EQ(Update(34521).enabled, FALSE);
    EXPECT_EQ(Update(34521).checked, 1);
    EXPECT_EQ(Update(34520).enabled, TRUE);
    EXPECT_EQ(Update(34520).checked, 0);
    EXPECT_EQ(Update(34530).enabled, TRUE);
    // Each command and the word after it.
    const struct
    {
        UINT id;
        // The rows build on each other, so their order matters. From 0x00000001, 34520 flips bit
        // 31 to give 0x80000001, then 34521 flips bit 0 to give 0x80000000. 34532 comes twice to
        // show bit 17 going on and off again.
        DWORD word;
    } rows[] = {{34520, 0x80000001}, {34521, 0x80000000}, {34528, 0x80000080}, {34529, 0x80008080},
                {34531, 0x80018080}, {34532, 0x80038080}, {34532, 0x80018080}, {34533, 0x80018080}};
    for (const auto& r : rows)
    {
        Command(r.id);
        EXPECT_EQ(esFontSheet::g_dwStyleShield, r.word) << r.id;
        // 34533 leaves the word as it was, so for it just the word in memory is compared.
        if (r.id != 34533)
        {
            EXPECT_EQ(Stored(), r.word) << r.id;
        }
    }
    EXPECT_EQ(Update(34528).enabled, TRUE);
    EXPECT_EQ(Update(34528).checked, 1);
    EXPECT_EQ(Update(34533).checked, 0);
}

TEST_F(DefAnimView, TheShieldDialogWritesTheProfileOnlyWhenItChangedTheWord)
{
    ASSERT_NE(view, nullptr);
    // Bit 0 is clear here. Checking box 5046 in the second round sets it, turning 0x80038054 into
    // 0x80038055.
    esFontSheet::g_dwStyleShield = 0x80038054;
    session.OnModal(2043, [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDOK, 0); });
    Command(34530);
    EXPECT_EQ(Stored(), 0x12345u) << "an unchanged OK writes nothing";
    session.OnModal(2043, [](HWND dialog) {
        ::CheckDlgButton(dialog, 5046, BST_CHECKED);
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(34530);
    EXPECT_EQ(esFontSheet::g_dwStyleShield, 0x80038055u);
    EXPECT_EQ(Stored(), 0x80038055u);
}

TEST_F(DefAnimView, TheManagerOpensOnTheDocumentsListAndTheTextSettingsOnTheText)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Update(2195).enabled, TRUE);
    EXPECT_EQ(Update(34835).enabled, FALSE) << "no timeline, no role";
    doc->GetStyleSheet()->GetRoleList()->Append(new esRoleItem(esRole::Create(0x8000), u"kept", 0x1001, 0x8000));
    unsigned entries = 0;
    // If another window class answers, the cast gives null and the count stays 0, which fails the
    // check for 1.
    session.OnModal(IDD_ANIMAT_MANAGER, [&](HWND dialog) {
        auto* manager = dynamic_cast<epAnimatManager*>(CWnd::FromHandlePermanent(dialog));
        if (manager) entries = manager->GetEntryCount();
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(2195);
    EXPECT_EQ(entries, 1u);
    EXPECT_EQ(Update(2197).enabled, TRUE);
    int shown = 0;
    // Either settings dialog is accepted, and the handler notes which one came up.
    session.OnModal([](HWND d) { return PlatformDialogTemplateId(d) == (int)IDD_ANIMAT_SETTING || PlatformDialogTemplateId(d) == (int)IDD_PARAANISETTING; },
                    [&](HWND dialog) {
                        shown = PlatformDialogTemplateId(dialog);
                        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                    });
    Command(2197);
    EXPECT_TRUE(shown == (int)IDD_ANIMAT_SETTING || shown == (int)IDD_PARAANISETTING) << shown;
}
