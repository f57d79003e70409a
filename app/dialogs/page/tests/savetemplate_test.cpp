// The save-as-template dialog: the categories it lists, OK's rules (both fields, plain names, a
// new category's folder, the question before a template is replaced), a template chosen in the
// tree, and Delete taking the category folder with its last template.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgsaveastemplate.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

namespace
{
namespace fs = std::filesystem;

// Joins the dialog driver with a template folder of the test's own, so that folders and files can
// be made and deleted freely. Message boxes go to the recorder, which keeps their texts and gives
// the answer.
class SaveTemplateTest : public pagetest::DialogTest, public pagetest::TemplateFolders
{
protected:
    // The %s in the two questions is filled with the template's name, so the tests can tell which
    // template was asked about, as in "replace Week 1?".
    SaveTemplateTest()
        : DialogTest({{2540, u"bad name"}, {3129, u"replace %s?"}, {3140, u"delete %s?"}, {2534, u"read-only"}}),
          TemplateFolders("savetempl")
    {
    }
    // Makes the category folder along with the file, so one call sets up both. The content is a
    // bare word, since the tests look only at names and at whether files exist.
    void Write(const std::string& path)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "template";
    }
    // The category is a combo box, and typed text has to go to the edit window inside it, which is
    // its child, not to the combo itself.
    HWND CategoryEdit(HWND dialog) { return ::GetWindow(::GetDlgItem(dialog, IDC_SAVETEMPL_CATEGORY), GW_CHILD); }
    bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

    // Answers No unless a test sets otherwise, so an unexpected question does not get consent, and
    // its text stays in the list for the test to find.
    pagetest::MessageRecorder asked{IDNO};
};
} // namespace

TEST_F(SaveTemplateTest, ANewCategoryAndANameMakeTheFolderAndThePath)
{
    // Lessons is made before Exams, while the dialog is expected to list Exams first.
    fs::create_directories(Templates() + "/Lessons");
    fs::create_directories(Templates() + "/Exams");
    fs::create_directories(Templates() + "/old.backup");
    epDlgSaveAsTemplate d(nullptr);
    d.SetDescription(u"A lesson plan");
    std::vector<std::u16string> categories;
    std::vector<bool> ok;
    session.OnModal(IDD_SAVEASTEMPLATE, [&](HWND dialog) {
        for (int i = 0; i < d.m_categories.GetCount(); ++i)
            categories.push_back(pagetest::ComboText(d.m_categories.m_hWnd, i));
        // OK's state is sampled three times: with both fields empty, with the category only, and
        // with both filled. This gives false, false, true.
        ok.push_back(Enabled(dialog, IDOK));
        ui::EditControl(session, CategoryEdit(dialog)).Type(u"Units");
        ok.push_back(Enabled(dialog, IDOK));
        session.Edit(IDC_SAVETEMPL_NAME).Type(u"Week one");
        ok.push_back(Enabled(dialog, IDOK));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(categories, (std::vector<std::u16string>{u"Exams", u"Lessons"})) << "a dotted folder is no category";
    EXPECT_EQ(ok, (std::vector<bool>{false, false, true})) << "OK wants a category and a name";
    EXPECT_TRUE(fs::is_directory(Templates() + "/Units")) << "OK made the new category's folder";
    // Only the end of the path is compared, because the part before it depends on where the test's
    // folder lies. The name was typed without an extension, so .tpl comes from the dialog.
    const std::u16string path(d.GetPath().GetString());
    EXPECT_NE(path.find(u"Templates\\Units\\Week one.tpl"), std::u16string::npos) << testsupport::U8(path);
    EXPECT_EQ(std::u16string((LPCWSTR)d.GetDescription()), u"A lesson plan");
    // Nothing existed under this name, so no question may have been asked.
    EXPECT_TRUE(asked.texts.empty());
}

TEST_F(SaveTemplateTest, NamesThatAreNoPlainFileNamesKeepTheDialogOpen)
{
    // A full stop (a version number), a separator that would leave the folder, a parent step.
    const struct
    {
        const char16_t* category;
        const char16_t* name;
        // The control at fault in each row: the name in the first two, the category in the others.
        int focus;
    } cases[] = {
        {u"Lessons", u"Plan v1.2", IDC_SAVETEMPL_NAME},
        {u"Lessons", u"../../evil", IDC_SAVETEMPL_NAME},
        {u"..", u"Plan", IDC_SAVETEMPL_CATEGORY},
        {u"a/b", u"Plan", IDC_SAVETEMPL_CATEGORY},
        {u"..\\x", u"Plan", IDC_SAVETEMPL_CATEGORY},
    };
    for (const auto& c : cases)
    {
        // Cleared for each row, so that exactly one "bad name" message is expected every time.
        asked.texts.clear();
        epDlgSaveAsTemplate d(nullptr);
        bool stayed = false;
        HWND focusWas = nullptr, expected = nullptr;
        session.OnModal(IDD_SAVEASTEMPLATE, [&](HWND dialog) {
            ui::EditControl(session, CategoryEdit(dialog)).Type(c.category);
            session.Edit(IDC_SAVETEMPL_NAME).Type(c.name);
            session.Click(IDOK);
            // The handle is tested before its visibility, since an accepted OK would have
            // destroyed the window.
            stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            focusWas = ::GetFocus();
            expected = ::GetDlgItem(dialog, c.focus);
            // Comes after the focus and the window have been read, and is needed for DoModal to
            // return at all, as the refused OK left the dialog running.
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(d.DoModal(), IDCANCEL) << testsupport::U8(c.name);
        EXPECT_TRUE(stayed);
        // Only the name rows compare the focus. The category control is a combo with an edit
        // window inside, so the focused window need not be the combo's own handle.
        if (c.focus == IDC_SAVETEMPL_NAME)
        {
            EXPECT_EQ(focusWas, expected) << "the name takes the focus again";
        }
        EXPECT_EQ(asked.texts, (std::vector<std::u16string>{u"bad name"})) << testsupport::U8(c.name);
        EXPECT_TRUE(d.GetPath().IsEmpty());
    }
    // Of the refused categories, "a/b" is the one that would have left a folder of this name among
    // the templates.
    EXPECT_FALSE(fs::exists(Templates() + "/a")) << "nothing was made outside a plain category";
}

TEST_F(SaveTemplateTest, AChosenTemplateGivesItsNameAndReplacingItAsksFirst)
{
    // Written out of order and next to a file with another extension: the tree must show Week 1
    // before Week 2 and leave out notes.txt.
    Write(Templates() + "/Lessons/Week 2.tpl");
    Write(Templates() + "/Lessons/Week 1.tpl");
    Write(Templates() + "/Lessons/notes.txt");
    for (int answer : {IDNO, IDYES})
    {
        asked.texts.clear();
        asked.answer = answer;
        epDlgSaveAsTemplate d(nullptr);
        std::vector<std::u16string> names;
        std::u16string nameShown;
        bool stayed = false;
        session.OnModal(IDD_SAVEASTEMPLATE, [&](HWND) {
            // Lessons is the only category here, so it is entry 0.
            pagetest::ChooseEntry(session, d.m_categories.m_hWnd, 0);
            names = Names(d.m_tree);
            // The root item is the first template listed, Week 1. Pumping afterwards lets the
            // dialog finish reacting before the name field is read.
            d.m_tree.SelectItem(d.m_tree.GetRootItem());
            session.PumpUntilIdle();
            nameShown = session.Edit(IDC_SAVETEMPL_NAME).Text();
            session.Click(IDOK);
            // An empty path means OK was not accepted. Only then is Cancel clicked, because after
            // Yes the dialog has already ended with OK.
            stayed = d.GetPath().IsEmpty();
            if (stayed) session.Click(IDCANCEL);
        });
        const INT_PTR result = d.DoModal();
        EXPECT_EQ(names, (std::vector<std::u16string>{u"Week 1", u"Week 2"}));
        EXPECT_EQ(nameShown, u"Week 1");
        EXPECT_EQ(asked.texts, (std::vector<std::u16string>{u"replace Week 1?"}));
        if (answer == IDNO)
        {
            EXPECT_TRUE(stayed) << "No keeps the dialog open";
            EXPECT_EQ(result, IDCANCEL);
        }
        else
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_NE(std::u16string(d.GetPath().GetString()).find(u"Lessons\\Week 1.tpl"), std::u16string::npos);
        }
    }
}

TEST_F(SaveTemplateTest, DeletingTheLastTemplateRemovesItsCategoryFolder)
{
    Write(Templates() + "/Lessons/Week 1.tpl");
    Write(Templates() + "/Exams/Final.tpl");
    Write(Templates() + "/Exams/Midterm.tpl");
    asked.answer = IDYES;
    // Exams holds two templates and Lessons one, so the first round must keep the folder and the
    // second must remove it.
    for (const char16_t* category : {u"Exams", u"Lessons"})
    {
        epDlgSaveAsTemplate d(nullptr);
        std::vector<std::u16string> before, after;
        // Starts as true so that the check for a disabled button fails if the handler never ran.
        bool deleteBefore = true;
        session.OnModal(IDD_SAVEASTEMPLATE, [&](HWND dialog) {
            // The search covers the whole list and wants the full text, so the index is right even
            // after an earlier round changed the list.
            const int index = d.m_categories.FindStringExact(-1, category);
            pagetest::ChooseEntry(session, d.m_categories.m_hWnd, index);
            deleteBefore = Enabled(dialog, IDC_SAVETEMPL_DELETE);
            before = Names(d.m_tree);
            d.m_tree.SelectItem(d.m_tree.GetRootItem());
            session.PumpUntilIdle();
            session.Click(IDC_SAVETEMPL_DELETE);
            after = Names(d.m_tree);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(d.DoModal(), IDCANCEL) << "Cancel keeps the deletion";
        EXPECT_FALSE(deleteBefore) << "nothing chosen yet";
        // One template goes in each round: two become one for Exams, one becomes none for Lessons.
        EXPECT_EQ(before.size(), after.size() + 1);
    }
    EXPECT_FALSE(fs::exists(Templates() + "/Exams/Final.tpl"));
    EXPECT_TRUE(fs::exists(Templates() + "/Exams/Midterm.tpl"));
    EXPECT_TRUE(fs::is_directory(Templates() + "/Exams")) << "a category with templates left stays";
    EXPECT_FALSE(fs::exists(Templates() + "/Lessons")) << "the last template took its folder";
    // The recorder is not cleared between rounds, so both questions appear in order. Final is
    // asked about because it is listed before Midterm.
    EXPECT_EQ(asked.texts, (std::vector<std::u16string>{u"delete Final?", u"delete Week 1?"}));
}
