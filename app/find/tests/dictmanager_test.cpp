// The dictionary manager: the rows of the user's set with their ticks, the buttons a selection
// allows, new and deleted dictionaries, an editor's copy kept only on its OK, the options written
// on OK (bits it has no box for kept), the files rewritten after any change, and a failed write
// that keeps the old files and the dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <afxcmn.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/find/dict/epdlgdictmanager.h"
#include "app/find/dict/epdlgdictwords.h"
#include "app/find/dict/epdlgformulatemplate.h"
#include "app/tests/appfixture.h"
#include "base/zsystem.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/style/esfontsheet.h"
#include "platform/testing/uidriver.h"
#include "testsupport/filebytes.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
CListCtrl* ListOf(HWND dialog)
{
    return dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_DICTMGR_LIST)));
}

std::vector<std::u16string> Rows(HWND dialog)
{
    std::vector<std::u16string> out;
    CListCtrl* list = ListOf(dialog);
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        out.push_back(std::u16string(list->GetItemText(i, 0).GetString()) + u"|" +
                      list->GetItemText(i, 1).GetString() + u"|" + list->GetItemText(i, 2).GetString() +
                      (list->GetCheck(i) ? u"|ticked" : u""));
    return out;
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

class DictManagerDialog : public ::testing::Test
{
protected:
    void SetUp() override { esFontSheet::g_dwEditOption = 0; }
    void TearDown() override { esFontSheet::g_dwEditOption = m_oldOptions; }

    // The standard pair holding the named word dictionaries, the first enabled.
    void WriteSet(std::initializer_list<const char16_t*> names)
    {
        esDictManager set;
        bool first = true;
        for (const char16_t* name : names)
        {
            const int at = set.AddNew(name, 0, first ? 1 : 0);
            set.GetAt(at)->Add(u"alpha");
            first = false;
        }
        ASSERT_EQ(set.Write(1, nullptr), 1);
    }
    int Run(std::function<void(HWND)> fn)
    {
        session.OnModal(IDD_DICTMANAGER, fn);
        epDlgDictManager dialog(nullptr);
        const int result = (int)dialog.DoModal();
        session.ExpectModalsDone();
        return result;
    }
    std::string Main() const { return folders.Prodata() + "/Dict1_Cn.sav"; }
    std::string Second() const { return folders.Prodata() + "/Dict2_Cn.sav"; }

    uitest::UserFolders folders;
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    ui::Session session;
    DWORD m_oldOptions = esFontSheet::g_dwEditOption;
};
} // namespace

// No files: no rows, nothing a selection needs; OK writes the options only.
TEST_F(DictManagerDialog, WithoutFilesTheListIsEmptyAndOkWritesOnlyTheOptions)
{
    esFontSheet::g_dwEditOption = 0x20 | 0x3000;
    std::vector<std::u16string> rows{u"not read"};
    bool anyEnabled = true;
    int delayChecked = -1;
    EXPECT_EQ(Run(
                  [&](HWND dialog)
                  {
                      rows = Rows(dialog);
                      anyEnabled = false;
                      for (int id : {IDC_DICTMGR_EDIT, IDC_DICTMGR_DELETE, IDC_DICTMGR_RENAME, IDC_DICTMGR_EXPORT})
                          anyEnabled = anyEnabled || Enabled(dialog, id);
                      for (int i = 0; i < 5; ++i)
                          if (::IsDlgButtonChecked(dialog, IDC_DICTMGR_DELAY + i) == BST_CHECKED) delayChecked = i;
                      session.Click(5050);
                      session.Click(5047);
                      session.Click(IDC_DICTMGR_DELAY + 1);
                      session.Click(IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(delayChecked, 3) << "bits 12-15 choose the delay";
    EXPECT_EQ(esFontSheet::g_dwEditOption, 0x20u | 0x10u | 0x40u | 0x1000u) << "0x20 survives";
    xProfile profile;
    EXPECT_EQ(profile.GetInt(u"Settings", u"EditOptionsEx", 0), 0x20u | 0x10u | 0x40u | 0x1000u);
    struct stat st{};
    EXPECT_NE(::stat(Main().c_str(), &st), 0) << "no dictionary file is made";
}

// Each box sets its own bit; Cancel changes nothing.
TEST_F(DictManagerDialog, EachOptionBoxSetsItsBit)
{
    for (const auto& box : epDlgDictManager::kOptionBoxes)
    {
        esFontSheet::g_dwEditOption = 0;
        Run(
            [&](HWND)
            {
                session.Click(box.id);
                session.Click(IDOK);
            });
        EXPECT_EQ(esFontSheet::g_dwEditOption, box.bit) << box.id;
    }
    Run(
        [&](HWND)
        {
            session.Click(5100);
            session.Click(IDCANCEL);
        });
    EXPECT_EQ(esFontSheet::g_dwEditOption, 0x40u) << "as the last OK left it";
}

// The rows show name, type and state, ticked when enabled; a tick toggled twice leaves the flag
// but the files are still written again.
TEST_F(DictManagerDialog, ATickToggledTwiceStillRewritesBothFiles)
{
    WriteSet({u"Words", u"Spare"});
    ASSERT_EQ(::unlink(Second().c_str()), 0);
    std::vector<std::u16string> rows;
    Run(
        [&](HWND dialog)
        {
            rows = Rows(dialog);
            CListCtrl* list = ListOf(dialog);
            list->SetCheck(1, TRUE);
            list->SetCheck(1, FALSE);
            session.Click(IDOK);
        });
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"Words|#3088 %s|#3102 %s|ticked", u"Spare|#3088 %s|#3103 %s"}));
    EXPECT_FALSE(testsupport::FileBytes(Second()).empty()) << "the second file is written again";
    esDictManager set;
    ASSERT_EQ(set.Read(1, nullptr), 1);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetAt(set.Find(u"Spare"))->GetFlags() & 1, 0);
}

// A new dictionary is the last row, unticked; deleting the last row selects the new last one,
// and deleting the only one leaves nothing to edit.
TEST_F(DictManagerDialog, NewAndDeletedDictionariesFollowTheRows)
{
    WriteSet({u"Words"});
    std::vector<std::u16string> afterNew;
    int selectedAfterDelete = -2;
    bool editAfterLast = true;
    dialogs.answer = IDYES;
    Run(
        [&](HWND dialog)
        {
            session.OnModal(IDD_DICT_NEW,
                            [&](HWND)
                            {
                                session.Edit(IDC_DICT_NEW_NAME).Type(u"  Physics ");
                                session.Click(IDC_DICT_NEW_TYPE);
                                session.Click(IDOK);
                            });
            session.Click(IDC_DICTMGR_NEW);
            afterNew = Rows(dialog);
            CListCtrl* list = ListOf(dialog);
            list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
            session.Click(IDC_DICTMGR_DELETE);
            selectedAfterDelete = list->GetNextItem(-1, LVNI_SELECTED);
            session.Click(IDC_DICTMGR_DELETE);
            editAfterLast = Enabled(dialog, IDC_DICTMGR_EDIT) || Enabled(dialog, IDC_DICTMGR_RENAME);
            session.Click(IDOK);
        });
    EXPECT_EQ(afterNew, (std::vector<std::u16string>{u"Words|#3088 %s|#3102 %s|ticked", u"Physics|#3088 %s|#3103 %s"}));
    EXPECT_EQ(selectedAfterDelete, 0);
    EXPECT_FALSE(editAfterLast);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, u"#3021 Physics");
    esDictManager set;
    ASSERT_EQ(set.Read(1, nullptr), 1);
    EXPECT_EQ(set.GetCount(), 0);
}

// The editor works on a copy: cancelled, the dictionary is as it was and nothing is written.
TEST_F(DictManagerDialog, ACancelledEditorLeavesTheDictionary)
{
    WriteSet({u"Words"});
    const std::string before = testsupport::FileBytes(Main());
    Run(
        [&](HWND)
        {
            session.OnModal(IDD_DICT_WORDS,
                            [&](HWND)
                            {
                                session.Edit(IDC_DICT_WORDS_TEXT).Type(u"beta");
                                session.Click(IDC_DICT_WORDS_SUBMIT);
                                session.Click(IDCANCEL);
                            });
            session.Click(IDC_DICTMGR_EDIT);
            session.Click(IDOK);
        });
    EXPECT_EQ(testsupport::FileBytes(Main()), before);
}

// Each row shows its type's icon before the name: the ink colour of its kind's picture, at
// 15 pixels up to 100 dpi and at 20 above.
TEST_F(DictManagerDialog, EachRowShowsItsTypesIcon)
{
    {
        esDictManager set;
        for (int type = 0; type < 4; ++type)
            set.AddNew(testsupport::U16("d" + std::to_string(type)).c_str(), (BYTE)type, 1);
        ASSERT_EQ(set.Write(1, nullptr), 1);
    }
    const DWORD inks[4] = {0xFF406080, 0xFFA04020, 0xFF207040, 0xFF605090};
    std::vector<std::vector<int>> seen[2];
    const int dpis[2] = {96, 144};
    for (int d = 0; d < 2; ++d)
    {
        zApiSetDIP(dpis[d]);
        Run(
            [&](HWND dialog)
            {
                CListCtrl* list = ListOf(dialog);
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->GetItemCount(), 4);
                const ui::Image shot = session.SurfaceSnapshot(list->GetSafeHwnd());
                for (int row = 0; row < 4; ++row)
                {
                    RECT r{};
                    list->GetItemRect(row, &r, 0);
                    std::vector<int> counts;
                    for (const DWORD ink : inks)
                        counts.push_back(shot.Count(ink, r.left, r.top, r.left + 60, r.bottom));
                    seen[d].push_back(counts);
                }
                session.Click(IDCANCEL);
            });
        zApiSetDIP(0);
    }
    for (int d = 0; d < 2; ++d)
    {
        ASSERT_EQ(seen[d].size(), 4u);
        for (int row = 0; row < 4; ++row)
            for (int kind = 0; kind < 4; ++kind)
                if (kind == row)
                    EXPECT_GT(seen[d][row][kind], 10) << "row " << row << " shows its type's icon at " << dpis[d];
                else
                    EXPECT_EQ(seen[d][row][kind], 0) << "row " << row << " shows no other type's icon";
    }
    for (int row = 0; row < 4; ++row)
        EXPECT_GT(seen[1][row][row], seen[0][row][row]) << "the larger icons above 100 dpi, row " << row;
}

// The list shows each dictionary's name, kind and state, as the export list does.
TEST_F(DictManagerDialog, TheListShowsTheNameKindAndStateColumns)
{
    std::vector<int> widths;
    Run(
        [&](HWND dialog)
        {
            CListCtrl* list = ListOf(dialog);
            ASSERT_NE(list, nullptr);
            for (int column = 0; column < 4; ++column)
                widths.push_back(list->GetColumnWidth(column));
            session.Click(IDCANCEL);
        });
    EXPECT_EQ(widths, (std::vector<int>{zPixel(190), zPixel(60), zPixel(50), 0}));
}

// Edit on a formula-template dictionary opens its editor; what it adds is written on OK.
TEST_F(DictManagerDialog, AFormulaDictionaryIsEditedInItsOwnEditor)
{
    {
        esDictManager set;
        set.AddNew(u"Formulas", 2, 1);
        ASSERT_EQ(set.Write(1, nullptr), 1);
    }
    Run(
        [&](HWND)
        {
            session.OnModal(IDD_DICT_FORMULA,
                            [&](HWND)
                            {
                                session.Edit(IDC_FORMULA_KEY).Type(u"frac");
                                session.Click(IDC_FORMULA_ADD);
                                session.Click(IDC_FORMULA_OK);
                            });
            session.Click(IDC_DICTMGR_EDIT);
            session.Click(IDOK);
        });
    EXPECT_TRUE(dialogs.shown.empty());
    esDictManager set;
    ASSERT_EQ(set.Read(1, nullptr), 1);
    ASSERT_EQ(set.GetCount(), 1);
    const esDict* dict = set.GetAt(0);
    ASSERT_EQ(dict->GetCount(), 1);
    EXPECT_EQ(dict->GetKind(0), 2);
    int length = 0;
    const BYTE* data = dict->GetItemData(0, length);
    ASSERT_EQ(length, 2);
    EXPECT_EQ(data[0] | data[1] << 8, 0) << "the first template of the first group";
}

// A write that fails keeps the old files, tells the user with the file's name, and keeps the
// dialog open with the change. (A folder where the second file goes cannot be replaced, for any
// user, root too.)
TEST_F(DictManagerDialog, AFailedWriteKeepsTheOldFilesAndTheDialog)
{
    WriteSet({u"Words"});
    const std::string before = testsupport::FileBytes(Main());
    bool stayed = false;
    Run(
        [&](HWND dialog)
        {
            ListOf(dialog)->SetCheck(0, FALSE);
            ASSERT_EQ(::unlink(Second().c_str()), 0);
            ASSERT_EQ(::mkdir(Second().c_str(), 0755), 0);
            std::ofstream(Second() + "/keep") << "x";
            session.Click(IDOK);
            stayed = ::IsWindowVisible(dialog) != FALSE;
            session.Click(IDCANCEL);
        });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(testsupport::FileBytes(Main()), before);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(u"Dict1_Cn.sav"), std::u16string::npos);
}

// A damaged file is never shown as an empty set that OK would write over it.
TEST_F(DictManagerDialog, ADamagedFileEndsTheDialogAtOnce)
{
    WriteSet({u"Words"});
    std::ofstream(Main(), std::ios::binary | std::ios::trunc) << "damaged";
    epDlgDictManager dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), EP_DICTMANAGER_UNREAD);
    EXPECT_EQ(testsupport::FileBytes(Main()), "damaged");
}

// Import reads the chosen exchange file first: one that does not parse is told (3069) and the
// set is left as it was; Export is offered once there is a dictionary.
TEST_F(DictManagerDialog, ADamagedExchangeFileIsRefusedBeforeTheImport)
{
    WriteSet({u"Words"});
    const std::string bad = folders.dir.Native("bad.ygk");
    std::ofstream(bad, std::ios::binary) << std::string(64, '\x7f');
    bool exportEnabled = false, importEnabled = false;
    Run(
        [&](HWND dialog)
        {
            exportEnabled = Enabled(dialog, IDC_DICTMGR_EXPORT);
            importEnabled = Enabled(dialog, IDC_DICTMGR_IMPORT);
            session.AnswerFileDialog([&](HWND files) { session.FileDialogChoose(files, testsupport::U16(bad)); });
            session.Click(IDC_DICTMGR_IMPORT);
            session.Click(IDCANCEL);
        });
    EXPECT_TRUE(exportEnabled);
    EXPECT_TRUE(importEnabled);
    EXPECT_EQ(dialogs.Numbers(), std::vector<WORD>{3069});
}
