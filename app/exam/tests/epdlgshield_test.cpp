// The style shield dialog, the examinee dialog, the name dialog and the answer dialog: reset
// reads the saved default (0x80038054 without one), select all, clear all and reset leave the
// master switch alone, an unchanged OK is a cancel; a blank name is refused, the numbers are
// stored only when given (grade and class together); names are judged as typed; the answer
// dialog's mode is its range + 1. The shield dialog is kept as test-output/exam/shield.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/exam/epdlghomework.h"
#include "app/exam/epdlginputtext.h"
#include "app/exam/epdlginseranswer.h"
#include "app/exam/epdlgshield.h"
#include "document/doc/eshomework.h"
#include "document/exam/esdialog.h"
#include "document/style/esfontsheet.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_dlgtext.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
// Records what the dialogs ask the host to show: string numbers, and texts as 0.
class ShieldMessages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT) override
    {
        shown.push_back(0);
        texts.emplace_back((const WCHAR*)text);
        return IDOK;
    }
    int ShowString(WORD id, UINT) override
    {
        shown.push_back(id);
        return IDOK;
    }
    std::vector<WORD> shown;
    std::vector<std::u16string> texts;
};

// Keeps the shield word of the program and puts it back.
struct ShieldWord
{
    ShieldWord() : saved(esFontSheet::g_dwStyleShield) {}
    ~ShieldWord() { esFontSheet::g_dwStyleShield = saved; }
    DWORD saved;
};

DWORD BoxesOf(HWND dialog)
{
    DWORD flags = 0;
    for (int i = 0; i < epDlgShield::kBoxes; i++)
        if (::IsDlgButtonChecked(dialog, epDlgShield::BoxId(i)) == BST_CHECKED) flags |= epDlgShield::BoxBit(i);
    return flags;
}

void Click(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}
} // namespace

TEST(StyleShield, ButtonsChangeTheKindsButNeverTheMasterSwitch)
{
    uitest::UserFolders folders;
    ui::Session session;
    ShieldMessages messages;
    ShieldWord word;
    esFontSheet::g_dwStyleShield = 0x00000003; // master switch off
    epDlgShield dialog(nullptr);
    session.OnModal(IDD_SHIELD, [&](HWND hwnd) {
        EXPECT_EQ(BoxesOf(hwnd), 0x3u);
        // Each button and the kinds it leaves; 5088 is never touched.
        const struct
        {
            int button;
            DWORD kinds;
        } cases[] = {{IDC_SHIELD_SELECT_ALL, 0x000380FFu}, {IDC_SHIELD_CLEAR_ALL, 0}, {IDC_SHIELD_RESET, 0x00038054u}};
        for (DWORD master : {0u, 0x80000000u})
        {
            ::CheckDlgButton(hwnd, IDC_SHIELD_ON, master ? BST_CHECKED : BST_UNCHECKED);
            for (const auto& c : cases)
            {
                Click(hwnd, c.button);
                EXPECT_EQ(BoxesOf(hwnd), c.kinds | master) << c.button;
            }
        }
        std::filesystem::create_directories(testsupport::OutputDir() + "/exam");
        session.SurfaceSnapshot(hwnd).SavePng(testsupport::OutputDir() + "/exam/shield.png");
        // Save as default keeps 5088's state as bit 31; reset reads it back.
        Click(hwnd, IDC_SHIELD_CLEAR_ALL);
        ::CheckDlgButton(hwnd, 5046, BST_CHECKED);
        Click(hwnd, IDC_SHIELD_SAVE_DEFAULT);
        EXPECT_EQ(messages.shown.back(), 2596);
        xProfile profile;
        EXPECT_EQ((DWORD)profile.GetInt(u"Settings", u"DefFontShield", 0), 0x80000001u);
        Click(hwnd, IDC_SHIELD_SELECT_ALL);
        Click(hwnd, IDC_SHIELD_RESET);
        EXPECT_EQ(BoxesOf(hwnd), 0x80000001u);
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(esFontSheet::g_dwStyleShield, 0x80000001u);
}

TEST(StyleShield, AnUnchangedOkIsACancel)
{
    ui::Session session;
    ShieldWord word;
    esFontSheet::g_dwStyleShield = 0x80038054;
    epDlgShield dialog(nullptr);
    session.OnModal(IDD_SHIELD, [&](HWND hwnd) {
        EXPECT_EQ(BoxesOf(hwnd), 0x80038054u);
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(esFontSheet::g_dwStyleShield, 0x80038054u);
}

TEST(Examinee, ABlankNameIsRefusedAndNumbersAreStoredOnlyWhenGiven)
{
    ui::Session session;
    ShieldMessages messages;
    // Name, number, grade, class typed; what the record holds after OK.
    const struct
    {
        const char16_t *name, *number, *grade, *cls;
        DWORD num, level, klass;
    } cases[] = {
        {u" Kim ", u"12", u"3", u"4", 12, 3, 4},
        {u"Lee", u"", u"3", u"", 0, 0, 0},
        {u"Park", u"7", u"", u"5", 7, 0, 0},
    };
    for (const auto& c : cases)
    {
        esHomework record(1);
        record.SetNum(0);
        record.SetClass(0, 0);
        epDlgHomework dialog(&record, nullptr);
        session.OnModal(IDD_HOMEWORK, [&](HWND hwnd) {
            WCHAR title[128] = {};
            ::GetWindowTextW(hwnd, title, 128);
            EXPECT_NE(std::u16string(title).find(u" (ID = "), std::u16string::npos);
            EXPECT_EQ(ui::EditControl(session, ::GetDlgItem(hwnd, IDC_HOMEWORK_NUMBER)).Text(), u"") << "starts empty";
            ::SetDlgItemTextW(hwnd, IDC_HOMEWORK_NAME, u"   ");
            const size_t before = messages.texts.size();
            ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
            ASSERT_EQ(messages.texts.size(), before + 1) << "a blank name";
            EXPECT_EQ(messages.texts.back(), std::u16string(PlatformDialogText(u"必须填写姓名.")));
            ::SetDlgItemTextW(hwnd, IDC_HOMEWORK_NAME, c.name);
            ::SetDlgItemTextW(hwnd, IDC_HOMEWORK_NUMBER, c.number);
            ::SetDlgItemTextW(hwnd, IDC_HOMEWORK_GRADE, c.grade);
            ::SetDlgItemTextW(hwnd, IDC_HOMEWORK_CLASS, c.cls);
            ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        zwstr trimmed(c.name);
        trimmed.trim();
        EXPECT_EQ(std::u16string((const WCHAR*)record.m_strName), std::u16string((const WCHAR*)trimmed));
        EXPECT_EQ(record.GetNum(), c.num) << testsupport::U8(c.name);
        EXPECT_EQ(record.GetLevel(), c.level) << testsupport::U8(c.name);
        EXPECT_EQ(record.GetClass(), c.klass) << testsupport::U8(c.name);
    }
}

TEST(InputText, NamesAreJudgedAsTypedAndTheSixtyFifthCharacterCannotBeTyped)
{
    ui::Session session;
    ShieldMessages messages;
    // Typed name and whether OK takes it.
    const struct
    {
        const char16_t* text;
        bool accepted;
    } cases[] = {{u"", false}, {u"name ", false}, {u"a?b", false}, {u"a.", false}, {u"a.b", true}, {u" lead", false}};
    for (const auto& c : cases)
    {
        epDlgInputText dialog(nullptr);
        bool open = false;
        session.OnModal([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_INPUTTEXT_TEXT) != nullptr; }, [&](HWND hwnd) {
            ::SetDlgItemTextW(hwnd, IDC_INPUTTEXT_TEXT, c.text);
            const size_t before = messages.shown.size();
            ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
            open = messages.shown.size() != before;
            if (!c.accepted)
            {
                EXPECT_EQ(messages.shown.size(), before + 1);
                EXPECT_EQ(messages.shown.back(), 3817);
                EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_INPUTTEXT_TEXT));
                ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL) << testsupport::U8(c.text);
        EXPECT_EQ(open, !c.accepted) << testsupport::U8(c.text);
    }
    epDlgInputText dialog(nullptr);
    session.OnModal([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_INPUTTEXT_TEXT) != nullptr; }, [&](HWND hwnd) {
        ui::EditControl edit(session, ::GetDlgItem(hwnd, IDC_INPUTTEXT_TEXT));
        ::SetFocus(edit.hwnd());
        edit.Type(std::u16string(65, u'x'));
        EXPECT_EQ(edit.Text().size(), 64u);
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The answer dialog: confirmed untouched it inserts the answers only (mode 1); a click on another
// range gives its index + 1; Cancel ends without a mode to use.
TEST(InsertAnswers, TheModeIsTheChosenRangePlusOne)
{
    ui::Session session;
    const struct
    {
        int radio; // 0: untouched
        int button;
        int mode;
    } cases[] = {{0, IDOK, 1},
                 {IDC_INSERANSWER_EXPLANATIONS, IDOK, 2},
                 {IDC_INSERANSWER_BOTH, IDOK, 3},
                 {IDC_INSERANSWER_ANSWERS, IDOK, 1},
                 {IDC_INSERANSWER_BOTH, IDCANCEL, 0}};
    for (const auto& c : cases)
    {
        epDlgInserAnswer dialog(nullptr);
        bool preset = false;
        session.OnModal(IDD_INSERANSWER, [&](HWND hwnd) {
            preset = ::IsDlgButtonChecked(hwnd, IDC_INSERANSWER_ANSWERS) == BST_CHECKED;
            if (c.radio) session.Click(::GetDlgItem(hwnd, c.radio), POINT{3, 3});
            session.Click(c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.button) << c.radio;
        session.ExpectModalsDone();
        EXPECT_TRUE(preset) << "answers only is preselected";
        if (c.button == IDOK)
        {
            EXPECT_EQ(dialog.GetMode(), c.mode) << c.radio;
        }
    }
}
