// The keep-master dialog: the collection's files listed by name, a clicked one taking its name
// into the edit, OK only with a name, a name that is not a plain file name refused, and the
// question before replacing a kept master (a read-only one is never replaced).
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgnewmaster.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "document/testing/dialogmanager_fixture.h"
#include "testsupport/listitems.h"
#include "testsupport/testsupport.h"

namespace
{
// Answers the library's message boxes with a set button and keeps their texts and types.
class Answerer : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT type) override
    {
        texts.emplace_back(text.GetString());
        types.push_back(type);
        return answer;
    }
    int ShowString(WORD number, UINT type) override { return ShowText(eString(number), type); }
    int answer = IDNO;
    std::vector<std::u16string> texts;
    std::vector<UINT> types;
};

class NewMaster : public pagetest::DialogTest
{
protected:
    NewMaster() : DialogTest({{2149, u"Replace %s?"}, {2540, u"Not a file name."}, {2534, u"Read-only."}}) {}
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* name : {"Lesson.mst", "a.b.mst", "notes.txt"}) folder.Write(name, "x");
        std::filesystem::create_directory(folder.Native("Folder.mst"));
    }
    std::u16string Folder() const { return testsupport::U16(folder.path()); }
    static std::vector<std::u16string> Items(HWND list)
    {
        std::vector<std::u16string> items = testsupport::ListViewColumn(list, 0);
        std::sort(items.begin(), items.end());
        return items;
    }
    static int IndexOf(HWND list, const std::u16string& name)
    {
        const std::vector<std::u16string> items = testsupport::ListViewColumn(list, 0);
        const auto at = std::find(items.begin(), items.end(), name);
        return at == items.end() ? -1 : (int)(at - items.begin());
    }
    static std::u16string Text(HWND dialog, int id)
    {
        WCHAR text[128] = {};
        ::GetDlgItemTextW(dialog, id, text, 128);
        return text;
    }
    static bool OkEnabled(HWND dialog) { return ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE; }

    testsupport::TempDir folder{"newmaster"};
    Answerer answers;
};
} // namespace

// The list holds the masters by name (no other files, no folders); a clicked Lesson fills the
// name and enables OK; OK then asks before replacing Lesson.mst, and No keeps the dialog open.
TEST_F(NewMaster, AClickedMasterIsReplacedOnlyAfterTheQuestion)
{
    epDlgNewMaster dialog(nullptr);
    dialog.SetFolder(Folder().c_str());
    const std::u16string lesson = Folder() + u"\\Lesson.mst";
    session.OnModal(IDD_NEWMASTER, [&](HWND d) {
        HWND list = ::GetDlgItem(d, IDC_NEWMASTER_LIST);
        EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"Lesson", u"a.b"}));
        EXPECT_FALSE(OkEnabled(d)) << "no name yet";
        testsupport::ListViewSelect(list, IndexOf(list, u"Lesson"));
        session.PumpUntilIdle();
        EXPECT_EQ(Text(d, IDC_NEWMASTER_NAME), u"Lesson");
        EXPECT_TRUE(OkEnabled(d));
        answers.answer = IDNO;
        session.Click(IDOK);
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], u"Replace " + lesson + u"?");
        EXPECT_EQ(answers.types[0], (UINT)(MB_YESNO | MB_ICONQUESTION));
        EXPECT_TRUE(::IsWindowVisible(d)) << "declined: still open";
        answers.answer = IDYES;
        session.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::u16string((const WCHAR*)dialog.GetPath()), lesson);
}

// A listed a.b cannot be chosen again, since the name holds a full stop; a name typed anew is
// taken without a question; clearing the name disables OK.
TEST_F(NewMaster, ANameWithAFullStopIsRefusedAndANewNameIsTaken)
{
    epDlgNewMaster dialog(nullptr);
    dialog.SetFolder(Folder().c_str());
    session.OnModal(IDD_NEWMASTER, [&](HWND d) {
        HWND list = ::GetDlgItem(d, IDC_NEWMASTER_LIST);
        testsupport::ListViewSelect(list, IndexOf(list, u"a.b"));
        session.PumpUntilIdle();
        EXPECT_EQ(Text(d, IDC_NEWMASTER_NAME), u"a.b");
        session.Click(IDOK);
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], u"Not a file name.");
        EXPECT_TRUE(::IsWindowVisible(d));
        ::SetDlgItemTextW(d, IDC_NEWMASTER_NAME, u"");
        session.PumpUntilIdle();
        EXPECT_FALSE(OkEnabled(d));
        ::SetDlgItemTextW(d, IDC_NEWMASTER_NAME, u"Unit 3");
        session.PumpUntilIdle();
        EXPECT_TRUE(OkEnabled(d));
        session.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(answers.texts.size(), 1u) << "no question for a new file";
    EXPECT_EQ(std::u16string((const WCHAR*)dialog.GetPath()), Folder() + u"\\Unit 3.mst");
}

// A read-only kept master is not replaced even after Yes: its message shows and the dialog
// stays.
TEST_F(NewMaster, AReadOnlyMasterIsNeverReplaced)
{
    const std::filesystem::path lesson = folder.Native("Lesson.mst");
    std::filesystem::permissions(lesson, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    epDlgNewMaster dialog(nullptr);
    dialog.SetFolder(Folder().c_str());
    session.OnModal(IDD_NEWMASTER, [&](HWND d) {
        ::SetDlgItemTextW(d, IDC_NEWMASTER_NAME, u"Lesson");
        session.PumpUntilIdle();
        answers.answer = IDYES;
        session.Click(IDOK);
        ASSERT_EQ(answers.texts.size(), 2u);
        EXPECT_EQ(answers.texts[1], u"Read-only.");
        EXPECT_TRUE(::IsWindowVisible(d));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    std::filesystem::permissions(lesson, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}
