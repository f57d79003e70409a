// Stored item templates: the names a template may take, the naming dialog's refusals and its
// question before replacing, the list's order and exact matching, deleting, the file read back
// by a fresh start, and a write that fails.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/dialogs/text/epedgecombobox.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "base/zsystem.h"

namespace
{
using edgetest::Template;

// A file name of a template: the checks and their codes.
TEST(TemplateNames, FileNameCodes)
{
    const std::u16string longName(256, u'x');
    const struct
    {
        std::u16string name;
        int code;
    } cases[] = {{u"", 3},     {u" a", 1},       {u"a.", 1},   {u"a ", 1},
                 {u"a:b", 4},  {u"a\u0001b", 4}, {longName, 5}, {u"框 1", 0},
                 {u"a|b", 4},  {u"a\"b", 4},     {std::u16string(255, u'y'), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(zApiCheckFilename(c.name.c_str()), c.code) << testing::PrintToString(c.name.size());
}

class NamingDialog : public edgetest::TemplateTest
{
protected:
    HWND Combo() { return session.Find(session.Scope(), IDC_GETSTYLENAME_COMBO); }
    // Types a name into the combo's edit field.
    void TypeName(const std::u16string& name)
    {
        SetWindowTextW(Combo(), name.c_str());
        session.PumpUntilIdle();
    }
    bool ComboHasFocus()
    {
        HWND focus = GetFocus();
        return focus == Combo() || (focus && GetParent(focus) == Combo());
    }
};

// A name that is no file name, empty or too long is refused and the dialog stays; the combo
// keeps the focus.
TEST_F(NamingDialog, RefusedNamesKeepTheDialogOpen)
{
    const struct
    {
        std::u16string name;
        WORD number;          // a numbered message, or 0
        std::u16string text;  // a literal message
    } cases[] = {
        {u"a.", IDS_BAD_FILE_NAME, u""},
        {u"a:b", IDS_BAD_FILE_NAME, u""},
        {u"a\u0001b", IDS_BAD_FILE_NAME, u""},
        {u"   ", 0, u"必须填写样式名。"},
        {std::u16string(100, u'n'), 0, u"样式名不能超过100个字符。"},
    };
    for (const auto& c : cases)
    {
        messages.texts.clear();
        messages.numbers.clear();
        std::unique_ptr<esEdgeStyle> style(Template(100));
        epDlgGetStyleName dialog(&sheet, style.get(), nullptr);
        bool stayed = false, focused = false;
        session.OnModal(IDD_GETSTYLENAME, [&](HWND d) {
            TypeName(c.name);
            session.Click(IDOK);
            stayed = IsWindow(d) && IsWindowVisible(d);
            focused = ComboHasFocus();
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayed) << c.name.size();
        if (c.number)
        {
            ASSERT_EQ(messages.numbers.size(), 1u);
            EXPECT_EQ(messages.numbers[0], c.number);
            EXPECT_TRUE(focused) << "the combo gets the focus";
        }
        else
        {
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], c.text);
        }
    }
}

// A good name, blanks trimmed, closes the dialog; 99 characters are still a name.
TEST_F(NamingDialog, AGoodNameIsTakenTrimmed)
{
    for (const std::u16string& typed : {std::u16string(u"  框 1 "), std::u16string(99, u'k')})
    {
        std::unique_ptr<esEdgeStyle> style(Template(100));
        epDlgGetStyleName dialog(&sheet, style.get(), nullptr);
        dialog.SetName(u"preset");
        std::u16string shown;
        session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
            WCHAR buffer[256] = {};
            GetWindowTextW(Combo(), buffer, 256);
            shown = buffer;
            TypeName(typed);
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, u"preset");
        EXPECT_EQ(std::u16string(dialog.GetName().GetString()), std::u16string(zwstr(typed.c_str()).Trim().GetString()));
        EXPECT_TRUE(messages.texts.empty());
    }
}

// Saving under a stored name asks first: No keeps the dialog, Yes replaces the stored template
// in its place.
TEST_F(NamingDialog, AnExistingNameIsAskedAndReplacedInPlace)
{
    Store({{u"first", 10}, {u"框 1", 20}, {u"last", 30}});
    std::unique_ptr<esEdgeStyle> style(Template(777));
    zwstr name(u"框 1");
    messages.answers = {IDNO, IDYES};
    int asked = 0;
    session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
        session.Click(IDOK);
        asked = (int)messages.texts.size();
        session.Click(IDOK);
    });
    EXPECT_TRUE(epSaveEdgeTemplate(&sheet, style.get(), name, nullptr));
    session.ExpectModalsDone();
    EXPECT_EQ(asked, 1) << "No kept the dialog open";
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], u"同名样式已经存在，要替换吗？");
    EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"first", u"框 1", u"last"}));
    EXPECT_EQ(stored()->GetAt(1)->GetStyle()->m_nX1, 777);
}

// The list is sorted without regard to case; names are matched exactly.
TEST_F(NamingDialog, TheListIsSortedIgnoringCaseAndMatchedExactly)
{
    Store({{u"beta", 1}, {u"Alpha", 2}, {u"gamma", 3}, {u"alpha", 4}, {u"Delta", 5}});
    epEdgeComboBox list;
    std::vector<std::u16string> names;
    for (int i = 0; i < list.GetEntryCount(); i++) names.push_back(list.GetEntryName(i).GetString());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"alpha", u"beta", u"Delta", u"gamma"}));
    EXPECT_EQ(list.FindName(u"alpha"), 1);
    EXPECT_EQ(list.FindName(u"ALPHA"), -1);
    EXPECT_EQ(list.FindName(u"Delta"), 3);
    EXPECT_EQ(list.FindName(u"delta"), -1);
    std::unique_ptr<esEdgeStyle> copy(list.GetEdgeStyle(3, &sheet));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_nX1, 5);
    EXPECT_EQ(list.GetEdgeStyle(5, &sheet), nullptr);
}

// Typing a name exactly selects its entry; the same name in another case selects nothing.
TEST_F(NamingDialog, TypingAnExactNameSelectsIt)
{
    Store({{u"Badge", 1}, {u"banner", 2}});
    std::unique_ptr<esEdgeStyle> style(Template(100));
    epDlgGetStyleName dialog(&sheet, style.get(), nullptr);
    int afterExact = -2, afterOtherCase = -2;
    session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
        HWND edit = GetWindow(Combo(), GW_CHILD);
        ASSERT_TRUE(edit);
        ui::EditControl(session, edit).Type(u"BADGE");
        afterOtherCase = (int)SendMessageW(Combo(), CB_GETCURSEL, 0, 0);
        ui::EditControl(session, edit).Type(u"banner");
        afterExact = (int)SendMessageW(Combo(), CB_GETCURSEL, 0, 0);
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(afterOtherCase, -1);
    EXPECT_EQ(afterExact, 1);
}

// Typing stops at 99 characters, the longest name a template takes.
TEST_F(NamingDialog, TypingStopsAtTheLongestName)
{
    std::unique_ptr<esEdgeStyle> style(Template(100));
    epDlgGetStyleName dialog(&sheet, style.get(), nullptr);
    int typed = -1;
    session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
        HWND edit = GetWindow(Combo(), GW_CHILD);
        ASSERT_TRUE(edit);
        ui::EditControl(session, edit).Type(std::u16string(120, u'n'));
        typed = GetWindowTextLengthW(Combo());
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(typed, 99);
}

// Deleting the last entry selects the new last; deleting the only one empties the list. The
// stored file follows each delete.
TEST_F(NamingDialog, DeletingSelectsTheNextOrTheNewLast)
{
    Store({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    std::unique_ptr<esEdgeStyle> style(Template(100));
    epDlgGetStyleName dialog(&sheet, style.get(), nullptr);
    std::vector<int> selections;
    std::vector<int> counts;
    session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
        epEdgeComboBox& list = dialog.GetCombo();
        for (int index : {2, 0, 0})
        {
            EXPECT_TRUE(list.DeleteTemplate(index));
            selections.push_back(list.GetCurSel());
            counts.push_back(list.GetCount());
        }
        EXPECT_FALSE(list.DeleteTemplate(0));
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(selections, (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(stored()->GetCount(), 0);
    esGlobalSheet fresh;
    fresh.Initialize();
    EXPECT_EQ(fresh.GetEdgeList()->GetCount(), 0);
}

// A saved template comes back equal from "Style202.dat" in a fresh global sheet, and a fresh list
// shows it.
TEST_F(NamingDialog, ASavedTemplateComesBackAfterARestart)
{
    std::unique_ptr<esEdgeStyle> style(Template(1234));
    style->m_wOption = 0x2104;
    style->m_nFontSize = 1400;
    zwstr name;
    session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
        TypeName(u"框 1");
        session.Click(IDOK);
    });
    ASSERT_TRUE(epSaveEdgeTemplate(&sheet, style.get(), name, nullptr));
    EXPECT_EQ(std::u16string(name.GetString()), u"框 1");
    EXPECT_TRUE(std::filesystem::exists(folders.Prodata() + "/Style202.dat"));
    esGlobalSheet fresh;
    fresh.Initialize();
    esEdgeItem* back = fresh.GetEdgeList()->Find(u"框 1");
    ASSERT_TRUE(back);
    std::unique_ptr<esEdgeStyle> expected(style->Clone());
    expected->Convert(&sheet, fresh.GetStyleSheet());
    EXPECT_TRUE(back->GetStyle()->IsEqual(expected.get()));
    global()->Reset();
    global()->Initialize();
    epEdgeComboBox list;
    ASSERT_EQ(list.GetEntryCount(), 1);
    EXPECT_EQ(std::u16string(list.GetEntryName(0).GetString()), u"框 1");
}

// A write that fails shows the error and leaves the stored list as it was, replaced entry too.
TEST_F(NamingDialog, AFailedWriteLeavesTheListUnchanged)
{
    Store({{u"kept", 5}});
    const std::string file = folders.Prodata() + "/Style202.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    // A folder where the file belongs: no write can replace it, whoever runs the test.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    for (const char16_t* typed : {u"kept", u"new one"})
    {
        messages.texts.clear();
        messages.answers = {IDYES};
        std::unique_ptr<esEdgeStyle> style(Template(999));
        zwstr name;
        session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
            TypeName(typed);
            session.Click(IDOK);
        });
        EXPECT_FALSE(epSaveEdgeTemplate(&sheet, style.get(), name, nullptr));
        ASSERT_FALSE(messages.texts.empty());
        EXPECT_EQ(messages.texts.back(), u"保存样式时出现了未知错误!");
        EXPECT_EQ(messages.types.back() & MB_ICONMASK, (UINT)MB_ICONERROR);
        EXPECT_EQ(StoredNames(), std::vector<std::u16string>{u"kept"});
        EXPECT_EQ(stored()->GetAt(0)->GetStyle()->m_nX1, 5);
    }
    std::filesystem::remove(file);
}
} // namespace
