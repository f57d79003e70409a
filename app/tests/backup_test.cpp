// Automatic backups: the list record and file, one document's backup with its number, the
// application's pass that rewrites the list, the frame's timer, and the restore of backups an
// earlier run left.
#include "app/tests/docfixture.h"
#include "app/tests/editeddoc.h"

#include "app/dialogs/page/print/epdlgbackupmanager.h"
#include "app/shell/epbackup.h"
#include "app/shell/epdocument.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/ztime.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "platform/user/include/user_dlgtext.h"
#include "testsupport/listitems.h"

#include <algorithm>
#include <fstream>
#include <iterator>

using doctest::DocFixture;

namespace
{
// Picks the manager's window for session.OnModal by its caption. The buffer starts zeroed, so a
// window without a caption compares as an empty text, and a caption longer than 63 characters
// would be cut and no longer match.
bool IsBackupManager(HWND dialog)
{
    WCHAR text[64] = {};
    ::GetWindowTextW(dialog, text, 64);
    return std::u16string(text) == PlatformDialogText(u"Backup Management"); // in the interface language
}

// Binary mode keeps every byte as stored, so two reads of an unchanged file compare equal. A file
// that can't be opened gives an empty string, not an error.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(BackupItem, RoundTripsAndANumberOfZeroOrLessEndsTheList)
{
    // Both archives work on the same memory block. The writer is closed in its own scope before
    // the reader starts, so that everything buffered has reached the block.
    zMemory block;
    {
        zArchive out(&block, 0);
        epBackItem(7, u"Lesson", u"/b/bk55_7.tmp", u"/d/Lesson.qrd", u"/t/Lesson.tpl").Serialize(out);
        out << 0;
        out.Close();
    }
    zArchive in(&block, 1);
    epBackItem item;
    // The number -1 of a fresh item differs from both a real number and the 0 of the end mark, so
    // the later checks show that Serialize set it.
    EXPECT_EQ(item.m_nBackupNo, -1);
    item.Serialize(in);
    EXPECT_EQ(item.m_nBackupNo, 7);
    EXPECT_EQ(item.m_strTitle, zwstr(u"Lesson"));
    EXPECT_EQ(item.m_strBackupFile, zwstr(u"/b/bk55_7.tmp"));
    EXPECT_EQ(item.m_strPathName, zwstr(u"/d/Lesson.qrd"));
    EXPECT_EQ(item.m_strOpenedPath, zwstr(u"/t/Lesson.tpl"));
    EXPECT_EQ(item.m_nSelect, 0);
    // The end mark: a number and no strings.
    epBackItem end;
    end.Serialize(in);
    EXPECT_EQ(end.m_nBackupNo, 0);
    EXPECT_TRUE(end.m_strTitle.IsEmpty());
}

namespace
{
// Numbered texts as the document tests give them, with the count of restored documents.
class BackupHelper : public doctest::DocHelper
{
public:
    // The number in front lets a test recognise a message by its text, and the format slots carry
    // the arguments into it: 2207 with one restored document is recorded as "#2207 1".
    const WCHAR* OnLoadString(WORD number) override
    {
        if (number == 2216) return u"#2216 %s %s";
        return number == 2207 ? u"#2207 %d" : DocHelper::OnLoadString(number);
    }
};

// Fixture for tests that share the backup folder, the list file and the static number counter.
// Each test starts with the counter at 1, so expected names such as bk55_1.tmp can be written out.
class Backups : public DocFixture
{
protected:
    Backups()
    {
        // The backups follow the program's own document template, the first one.
        auto& list = app.m_pDocManager->m_templateList;
        // Rotating only the range from the start through docs brings docs to the front and keeps
        // the others in order: {A, docs, B} becomes {docs, A, B}. The template must already be in
        // the list, because the range ends one past the place where it is found.
        std::rotate(list.begin(), std::find(list.begin(), list.end(), docs), std::find(list.begin(), list.end(), docs) + 1);
        // BackupFile appends the file name directly to this text, so the path has to end in a
        // separator.
        epGetBackupPath(folder);
        epDoc::m_nNextBackupNo = 1;
    }
    // The counter is static and outlives the fixture, so it is set back for whatever test runs
    // next in the process.
    ~Backups() override { epDoc::m_nNextBackupNo = 1; }

    // A new document that has been edited.
    epDoc* EditedDocument(const char16_t* title) { return apptest::MarkEdited(NewDocument(), title); }
    // Has to build the same name as the program does, since the tests look for files by it: number
    // 7 gives bk55_7.tmp in the backup folder.
    std::u16string BackupFile(int n) const { return std::u16string(folder.GetString()) + u"bk55_" + testsupport::U16(std::to_string(n)) + u".tmp"; }
    static bool Exists(const std::u16string& path) { return epFileExist(path.c_str(), 0) != 0; }
    // Numbers come in the order of the file, so comparing the result with a vector checks the
    // order of the entries as well as their presence.
    std::vector<int> ListedNumbers() const
    {
        std::vector<int> out;
        for (const epBackItem& item : epReadBackupList())
            out.push_back(item.m_nBackupNo);
        return out;
    }
    // A list file with these entries, each naming its backup file, under the version given.
    void WriteList(const std::vector<int>& numbers, DWORD version = EP_BACKUP_LIST_VERSION, bool end = true)
    {
        // The layout is the version, then the entries, then a 0. Without the end mark the bytes
        // stop right after the last entry, which the test of a damaged list uses.
        zMemory block;
        zArchive out(&block, 0);
        out << version;
        for (int n : numbers)
            epBackItem(n, u"Old", BackupFile(n).c_str(), u"", u"").Serialize(out);
        if (end) out << 0;
        out.Close();
        // Opening replaces an earlier list. The stream closes when the function returns, so the
        // program can read the complete file straight afterwards.
        std::ofstream file(testsupport::U8(epGetBackupListPath().GetString()), std::ios::binary);
        file.write(reinterpret_cast<const char*>(block.GetData()), block.GetLength());
    }
    // The temporary stream closes at the end of the statement. Its fixed text doubles as a marker:
    // a test that still finds "backup" in the file knows that no pass has written it since.
    void Touch(int n) const { std::ofstream(testsupport::U8(BackupFile(n))) << "backup"; }

    BackupHelper backupHelper;
    zwstr folder;
};
} // namespace

TEST_F(Backups, TwoEditedDocumentsGetConsecutiveNumbersAndTheListNamesBoth)
{
    // With an empty folder the names from BackupFile would be relative and point into the current
    // directory, so the test stops here.
    ASSERT_FALSE(folder.IsEmpty());
    epDoc* first = EditedDocument(u"First");
    epDoc* second = EditedDocument(u"Second");
    ASSERT_TRUE(first && second);
    // Cleared first, so that the comparison with the tick count further down proves that the pass
    // stamped the time. That comparison is exact and needs a clock that stands still in between.
    frame->m_dwLastBackupTime = 0;
    EXPECT_TRUE(app.BackupDocuments(0));
    EXPECT_EQ(first->m_nBackupNo, 1);
    EXPECT_EQ(second->m_nBackupNo, 2);
    EXPECT_TRUE(Exists(BackupFile(1)));
    EXPECT_TRUE(Exists(BackupFile(2)));
    EXPECT_EQ(frame->m_dwLastBackupTime, zApiGetTickCount());
    const std::vector<epBackItem> items = epReadBackupList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strTitle, zwstr(u"First"));
    EXPECT_EQ(items[1].m_strBackupFile, zwstr(BackupFile(2).c_str()));
    EXPECT_EQ(epGetMaxBackupNo(), 2);
    // The documents are still changed: the backup is no save.
    EXPECT_TRUE(first->IsModified());

    // Saved and closed, a document's backup goes, its entry with it.
    first->SetModifiedFlag(FALSE);
    // The file goes here, but the list on disk still names it until the next pass rewrites it.
    // That is why BackupDocuments runs again before the numbers are read.
    first->DeleteBackupFile();
    first->OnCloseDocument();
    EXPECT_FALSE(Exists(BackupFile(1)));
    EXPECT_TRUE(app.BackupDocuments(0));
    EXPECT_EQ(ListedNumbers(), std::vector<int>({2}));
}

TEST_F(Backups, ADocumentIsBackedUpAgainOnlyWhenItChanged)
{
    epDoc* doc = EditedDocument(u"Once");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(app.BackupDocuments(0));
    ASSERT_TRUE(Exists(BackupFile(1)));
    // A mark in the backup shows whether a pass wrote it again.
    Touch(1);
    // The pass succeeds although it writes no backup: the document has not changed since the last
    // one, so the marker text survives. The forced pass below replaces it without any change.
    EXPECT_TRUE(app.BackupDocuments(0));
    EXPECT_EQ(FileBytes(testsupport::U8(BackupFile(1))), "backup");
    EXPECT_TRUE(app.BackupDocuments(1)); // forced
    EXPECT_NE(FileBytes(testsupport::U8(BackupFile(1))), "backup");
    Touch(1);
    // Reports a change without editing anything, which is enough for an unforced pass to write the
    // backup again.
    doc->GetDocument()->NotifyDocumentChange(0);
    EXPECT_TRUE(app.BackupDocuments(0));
    EXPECT_NE(FileBytes(testsupport::U8(BackupFile(1))), "backup");

    // A document saved after its last change, without a backup file, gets none.
    epDoc* saved = EditedDocument(u"Saved");
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->OnSaveDocument(Path("saved.qrd").c_str()));
    EXPECT_TRUE(app.BackupDocuments(0));
    // The document holds number 2 although it has neither a file nor an entry, so the list reads
    // {1} and not {1, 2}. A number alone does not mean that a backup exists.
    EXPECT_EQ(saved->m_nBackupNo, 2);
    EXPECT_FALSE(Exists(BackupFile(2)));
    EXPECT_EQ(ListedNumbers(), std::vector<int>({1}));

    // An untouched new document is never backed up.
    epDoc* untouched = NewDocument();
    ASSERT_TRUE(untouched);
    // Even a forced pass leaves out a document that was never edited. Its number stays 0, the
    // value of a document that was never backed up.
    EXPECT_TRUE(app.BackupDocuments(1));
    EXPECT_EQ(untouched->m_nBackupNo, 0);
}

TEST_F(Backups, SavingOrClosingADocumentDeletesItsBackup)
{
    epDoc* saved = EditedDocument(u"Saved");
    epDoc* closed = EditedDocument(u"Closed");
    ASSERT_TRUE(saved && closed);
    ASSERT_TRUE(app.BackupDocuments(0));
    ASSERT_TRUE(Exists(BackupFile(saved->m_nBackupNo)));
    ASSERT_TRUE(Exists(BackupFile(closed->m_nBackupNo)));

    // The numbers are copied first because a document can delete itself in OnCloseDocument, after
    // which its members must not be read.
    const int savedNo = saved->m_nBackupNo, closedNo = closed->m_nBackupNo;
    ASSERT_TRUE(saved->OnSaveDocument(Path("kept.qrd").c_str()));
    EXPECT_FALSE(Exists(BackupFile(savedNo)));
    EXPECT_EQ(saved->m_nBackupNo, savedNo); // the number stays with the document

    closed->SetModifiedFlag(FALSE);
    closed->OnCloseDocument();
    EXPECT_FALSE(Exists(BackupFile(closedNo)));
}

TEST_F(Backups, TheOldListIsCarriedOverWhereItsBackupsSurvive)
{
    // Entries of closed documents: 4 and 6 have their files, 5 lost it.
    Touch(4);
    Touch(6);
    WriteList({4, 5, 6});
    epDoc* doc = EditedDocument(u"Open");
    ASSERT_TRUE(doc);
    epDoc::m_nNextBackupNo = 6; // 6 is taken on disk: the document moves on to 7
    EXPECT_TRUE(app.BackupDocuments(0));
    EXPECT_EQ(doc->m_nBackupNo, 7);
    // Surviving old entries come first in their old order, then the open document's entry. Number
    // 5 drops out because its file is missing.
    EXPECT_EQ(ListedNumbers(), std::vector<int>({4, 6, 7}));

    // An entry whose number an open document carries is that document's to write.
    doc->m_nBackupNo = 4;
    // Forced, because the document has not changed since the last pass and would otherwise not be
    // written under its new number.
    EXPECT_TRUE(app.BackupDocuments(1));
    // The old list is 4, 6, 7. Entry 4 now belongs to the open document and is not carried over; 6
    // and 7 are carried because their files exist; the document's own entry then goes to the end.
    EXPECT_EQ(ListedNumbers(), std::vector<int>({6, 7, 4}));
}

TEST_F(Backups, AListOfAnotherVersionOrDamagedCountsOnlyForWhatCanBeRead)
{
    // Both files exist, so when an entry is missing below, the cause is the list and not a lost
    // backup.
    Touch(3);
    Touch(8);
    // Another version: nothing of it is carried.
    WriteList({3}, 0x02000836);
    EXPECT_TRUE(epReadBackupList().empty());
    EXPECT_EQ(epGetMaxBackupNo(), 0);
    // Nothing open and nothing carried: the list stays as it was.
    const std::string before = FileBytes(testsupport::U8(epGetBackupListPath().GetString()));
    // FALSE tells the caller that there was nothing to write. The bytes are compared as a whole,
    // so even rewriting the list as an empty one would fail the test.
    EXPECT_FALSE(app.BackupDocuments(0));
    EXPECT_EQ(FileBytes(testsupport::U8(epGetBackupListPath().GetString())), before);

    // A list cut short keeps the entries before the damage, and later passes still write.
    WriteList({3, 8}, EP_BACKUP_LIST_VERSION, false);
    {
        std::string bytes = FileBytes(testsupport::U8(epGetBackupListPath().GetString()));
        // No end mark was written, so the last five bytes belong to entry 8. The cut damages that
        // entry and leaves entry 3 whole.
        bytes.resize(bytes.size() - 5);
        std::ofstream(testsupport::U8(epGetBackupListPath().GetString()), std::ios::binary) << bytes;
    }
    EXPECT_EQ(epGetMaxBackupNo(), 3);
    ASSERT_TRUE(EditedDocument(u"New"));
    EXPECT_TRUE(app.BackupDocuments(0));
    // Entry 8 is lost with the damage although its file still exists. The new document takes 1 and
    // not 4, because the counter stands at 1 and no file has that number yet.
    EXPECT_EQ(ListedNumbers(), std::vector<int>({3, 1}));
}

TEST_F(Backups, FindOpenDocumentByNumberOrPath)
{
    epDoc* first = NewDocument();
    epDoc* second = NewDocument();
    ASSERT_TRUE(first && second);
    second->m_nBackupNo = 5;
    second->SetPathName(Path("Lesson.qrd").c_str(), FALSE);
    EXPECT_EQ(app.FindOpenDocument(0, u""), first); // never backed up
    EXPECT_EQ(app.FindOpenDocument(5, u""), second);
    // The number 9 matches no document, so the search falls back to the path, and it ignores case:
    // LESSON.QRD finds Lesson.qrd.
    std::u16string upper = Path("LESSON.QRD");
    EXPECT_EQ(app.FindOpenDocument(9, upper.c_str()), second);
    // An empty path must match nothing. The first document has no path of its own and would
    // otherwise be found here by two empty texts being equal.
    EXPECT_EQ(app.FindOpenDocument(9, u""), nullptr);
}

TEST_F(Backups, TheTimerBacksUpAfterTheIntervalOnlyWhileSwitchedOn)
{
    ASSERT_TRUE(EditedDocument(u"Timed"));
    // Bit 0 of Options1 switches automatic backup on, and the interval is in milliseconds: 300000
    // is five minutes.
    esSetting::m_Options.Options1 |= 1;
    esSetting::m_Options.BackupTimeOffset = 300000;
    frame->m_dwLastBackupTime = zApiGetTickCount();
    EXPECT_NE(frame->ArmBackupTimer(), 0u);
    session.Advance(5000);
    EXPECT_FALSE(Exists(BackupFile(1)));
    // At most 60 steps of 5000 ms, which with the 5000 already passed makes 305000, one step
    // beyond the interval. The loop ends as soon as the file appears.
    for (int i = 0; i < 60 && !Exists(BackupFile(1)); ++i)
        session.Advance(5000);
    EXPECT_TRUE(Exists(BackupFile(1)));
    // The backup may have happened anywhere within the last step, so the stamp is allowed to be up
    // to 5000 ms old.
    EXPECT_GE(frame->m_dwLastBackupTime + 0u, zApiGetTickCount() - 5000);

    // Switched off, however long the program runs.
    ::DeleteFileW(BackupFile(1).c_str());
    esSetting::m_Options.Options1 &= ~1u;
    frame->ArmBackupTimer();
    // 70 steps make 350000 ms, longer than the interval, so a timer still at work would have
    // written the file by now.
    for (int i = 0; i < 70; ++i)
        session.Advance(5000);
    EXPECT_FALSE(Exists(BackupFile(1)));
    // The options are static and shared with later tests, so the switch is turned on again.
    esSetting::m_Options.Options1 |= 1;
}

TEST_F(Backups, AtStartUpLeftoverBackupsAreOfferedAndRestoredUnderTheirOwnPaths)
{
    // Without leftovers nothing is shown and numbering starts at 1.
    EXPECT_FALSE(frame->RestoreBackups(TRUE));
    EXPECT_EQ(epDoc::m_nNextBackupNo, 1);

    epDoc* doc = EditedDocument(u"Lesson");
    ASSERT_TRUE(doc);
    doc->SetPathName(Path("Lesson.qrd").c_str(), FALSE);
    // The path was set without adding it to the recent files, and no such file was written; the
    // flag marks the document as holding unsaved changes.
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(app.BackupDocuments(1));
    ASSERT_EQ(doc->m_nBackupNo, 1);
    // The program ends without closing the document: the backup and the list stay.
    doc->m_nBackupNo = 0;
    // With its number at 0 the document no longer refers to bk55_1.tmp, so closing it leaves that
    // file behind, as a run that broke off would.
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    ASSERT_TRUE(Exists(BackupFile(1)));

    // Leaving the manager restores nothing and arms the timer again.
    session.OnModal(IsBackupManager, [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDOK, 0); });
    EXPECT_FALSE(frame->RestoreBackups(TRUE));
    // The highest number left in the list is 1, so numbering goes on at 2 even though nothing was
    // restored. A new document can't overwrite the leftover backup.
    EXPECT_EQ(epDoc::m_nNextBackupNo, 2);
    EXPECT_EQ(DocumentCount(), 0);

    // The handler has to be registered before RestoreBackups, which returns only after the dialog
    // has closed.
    session.OnModal(IsBackupManager,
                    [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BACKUP_RESTORE, BN_CLICKED),
                                                     (LPARAM)::GetDlgItem(dialog, IDC_BACKUP_RESTORE)); });
    EXPECT_TRUE(frame->RestoreBackups(TRUE));
    ASSERT_EQ(DocumentCount(), 1);
    // The restored document is found by number 1, so it carries on with the backup it came from
    // instead of getting a new number.
    epDoc* restored = app.FindOpenDocument(1, u"");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(std::u16string((LPCWSTR)restored->GetPathName()), Path("Lesson.qrd"));
    // The restored content exists only in the backup and not under the document's path, so it has
    // to count as unsaved.
    EXPECT_TRUE(restored->IsModified());
    EXPECT_EQ(epDoc::m_nNextBackupNo, 2);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, u"#2207 1");
}

TEST(BackupList, AReadKeepsEntriesWithinItsCaps)
{
    struct Case
    {
        const char* name;
        size_t entries;
        int longString; // the entry with a too long title, or -1
        size_t kept;
    };
    // In the last case the entry at index 2 has the long title, so only the entries at 0 and 1 are
    // kept. The reader stops there and does not skip ahead to the good ones that follow.
    const Case cases[] = {
        {"all within the caps", 5, -1, 5},
        {"one past the entry cap", EP_BACKUP_LIST_MAX_ENTRIES + 1, -1, EP_BACKUP_LIST_MAX_ENTRIES},
        {"a title past the string cap ends the list", 5, 2, 2},
    };
    for (const Case& c : cases)
    {
        zMemory block;
        {
            zArchive out(&block, 0);
            out << EP_BACKUP_LIST_VERSION;
            for (size_t i = 0; i < c.entries; ++i)
            {
                zwstr title(u"T");
                if ((int)i == c.longString)
                {
                    std::u16string longTitle(EP_BACKUP_LIST_MAX_STRING + 1, u'x');
                    title = zwstr(longTitle.c_str());
                }
                // Numbers run from 1 without gaps, so the number of the last entry kept equals the
                // count kept. That proves the entries came from the front of the list.
                epBackItem((int)i + 1, title, u"/b/f.tmp", u"", u"").Serialize(out);
            }
            out << 0;
            out.Close();
        }
        zArchive in(&block, 1);
        const std::vector<epBackItem> items = epReadBackupListStream(in);
        EXPECT_EQ(items.size(), c.kept) << c.name;
        // Calling back() on an empty vector is undefined, so a read that returns nothing fails the
        // size check above without crashing here.
        if (!items.empty())
        {
            EXPECT_EQ(items.back().m_nBackupNo, (int)c.kept) << c.name;
        }
    }
}

TEST_F(Backups, ARestoredNumberRaisesTheNextAndClosingWithKeepLeavesTheBackup)
{
    epDoc* restored = NewDocument();
    ASSERT_TRUE(restored);
    // Takes over the number, marks the document changed and raises the counter to one past the
    // number where needed: 7 moves it from 1 to 8, while 3 would only ask for 4 and leaves it at
    // 8.
    restored->SetRestoredBackupNo(7);
    EXPECT_EQ(restored->m_nBackupNo, 7);
    EXPECT_TRUE(restored->IsModified());
    EXPECT_EQ(epDoc::m_nNextBackupNo, 8);
    // A lower restored number leaves the counter where it is.
    epDoc* lower = NewDocument();
    ASSERT_TRUE(lower);
    lower->SetRestoredBackupNo(3);
    EXPECT_EQ(epDoc::m_nNextBackupNo, 8);
    epDoc* fresh = EditedDocument(u"Fresh");
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(app.BackupDocuments(1));
    // Only a lower bound is checked, because a pass moves past numbers whose files already exist
    // on disk.
    EXPECT_GE(fresh->m_nBackupNo, 8);

    // Written just before closing, so both files are sure to exist and the checks below depend
    // only on the flag given to CloseRestored.
    Touch(7);
    Touch(3);
    restored->CloseRestored(TRUE);
    EXPECT_TRUE(Exists(BackupFile(7)));
    lower->CloseRestored(FALSE);
    EXPECT_FALSE(Exists(BackupFile(3)));
    EXPECT_EQ(DocumentCount(), 1);
    // Neither close asked anything.
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.text.find(u"Save"), std::u16string::npos);
}

TEST_F(Backups, ADamagedBackupIsNamedAndTheRestLeftOffered)
{
    // One good backup and one whose bytes are no document.
    epDoc* doc = EditedDocument(u"Good");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(app.BackupDocuments(1));
    doc->m_nBackupNo = 0;
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    std::ofstream(testsupport::U8(BackupFile(2)), std::ios::binary) << "no document at all";
    {
        // The good entry is read before the list file is opened for writing, which empties it. It
        // is then written back unchanged, with the broken one after it.
        std::vector<epBackItem> items = epReadBackupList();
        ASSERT_EQ(items.size(), 1u);
        zMemory block;
        zArchive out(&block, 0);
        out << EP_BACKUP_LIST_VERSION;
        items[0].Serialize(out);
        epBackItem(2, u"Broken", BackupFile(2).c_str(), u"", u"").Serialize(out);
        out << 0;
        out.Close();
        std::ofstream file(testsupport::U8(epGetBackupListPath().GetString()), std::ios::binary);
        file.write(reinterpret_cast<const char*>(block.GetData()), block.GetLength());
    }
    session.OnModal(IsBackupManager,
                    [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BACKUP_RESTORE, BN_CLICKED),
                                                     (LPARAM)::GetDlgItem(dialog, IDC_BACKUP_RESTORE)); });
    // The result is TRUE as soon as one backup could be restored; the broken one doesn't turn it
    // into a failure.
    EXPECT_TRUE(frame->RestoreBackups(TRUE));
    // The good one is back; the damaged one is named in a message, and its file stays.
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_NE(app.FindOpenDocument(1, u""), nullptr);
    bool named = false;
    for (const auto& shown : dialogs.shown)
        if (shown.text.find(u"bk55_2.tmp") != std::u16string::npos) named = true;
    EXPECT_TRUE(named);
    EXPECT_TRUE(Exists(BackupFile(2)));
}

namespace
{
// The rows of the manager's list: the backup file column of each.
std::vector<std::u16string> RowFiles(HWND dialog)
{
    return testsupport::ListViewColumn(::GetDlgItem(dialog, IDC_BACKUP_LIST), 2);
}

// Sets a row's check box through its state image, where 1 is the empty box and 2 the ticked one.
// The mask covers only the state image, so selection and focus stay as they are.
void SetTick(HWND dialog, int row, bool on)
{
    HWND list = ::GetDlgItem(dialog, IDC_BACKUP_LIST);
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    ::SendMessageW(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&item);
}

// Sends what a button sends to its parent when clicked. SendMessageW returns after the dialog has
// handled it, so the caller can read the changed rows at once.
void ClickIn(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

// A list file of raw records: each number with the backup path given.
void WriteRecords(const std::vector<std::pair<int, std::u16string>>& records, size_t cutTo = 0)
{
    zMemory block;
    zArchive out(&block, 0);
    out << EP_BACKUP_LIST_VERSION;
    for (const auto& r : records) epBackItem(r.first, u"Doc", r.second.c_str(), u"", u"").Serialize(out);
    out << 0;
    out.Close();
    // A cutTo of 0 means the whole block; any other value is a length in bytes that must not
    // exceed it.
    const size_t length = cutTo ? cutTo : (size_t)block.GetLength();
    std::ofstream file(testsupport::U8(epGetBackupListPath().GetString()), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(block.GetData()), (std::streamsize)length);
}
} // namespace

TEST_F(Backups, TheManagerListsOnlyExistingBackupsItsNumbersNameAndDeleteRemovesOnlyTheTickedFile)
{
    ASSERT_FALSE(folder.IsEmpty());
    Touch(1);
    Touch(3);
    // A record that names a file outside the backup folder, which exists.
    const std::u16string outside = Path("outside.tmp");
    std::ofstream(testsupport::U8(outside)) << "not a backup";
    // Only 1 and 3 may show up. The file of 2 is missing, 4 names a file outside the folder, and 5
    // names an existing backup that belongs to number 1.
    WriteRecords({{1, BackupFile(1)}, {2, BackupFile(2)}, {3, BackupFile(3)}, {4, outside}, {5, BackupFile(1)}});
    std::vector<std::u16string> rows, after;
    epDlgBackupManager dialog(nullptr);
    dialogs.answer = IDOK;
    session.OnModal(IDD_BACKUP_MANAGER, [&](HWND window) {
        rows = RowFiles(window);
        // Rows start out ticked, so clearing row 0 leaves just row 1, the backup with number 3,
        // for deletion.
        SetTick(window, 0, false);
        ClickIn(window, IDC_BACKUP_DELETE);
        after = RowFiles(window);
        ClickIn(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Confirms that the registered handler really ran; without it the rows would simply be empty
    // and the cause unclear.
    session.ExpectModalsDone();
    ASSERT_EQ(rows.size(), 2u) << "the missing file and the foreign paths are left out";
    EXPECT_EQ(rows[0], BackupFile(1));
    EXPECT_EQ(rows[1], BackupFile(3));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], BackupFile(1));
    EXPECT_TRUE(Exists(BackupFile(1)));
    EXPECT_FALSE(Exists(BackupFile(3)));
    EXPECT_TRUE(Exists(outside)) << "a path taken from the list is never deleted";
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].text, u"#2261 1");
    EXPECT_EQ(epGetMaxBackupNo(), 1) << "the foreign record does not count";
}

TEST_F(Backups, DeletingEveryRowClosesTheManagerAsCloseDoes)
{
    Touch(2);
    WriteRecords({{2, BackupFile(2)}});
    epDlgBackupManager dialog(nullptr);
    // No OK or Cancel follows the deletion, so DoModal can return only because the dialog closes
    // itself once its last row is gone.
    session.OnModal(IDD_BACKUP_MANAGER, [&](HWND window) { ClickIn(window, IDC_BACKUP_DELETE); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(Exists(BackupFile(2)));
}

TEST_F(Backups, TheIntervalTakesOneToSixtyMinutesAndIsStoredInMilliseconds)
{
    // The dialog writes to the static options, so a full copy is kept and put back at the end. The
    // checks in between are EXPECT and not ASSERT, so a failure still reaches that last line.
    const tag_OPTIONS saved = esSetting::m_Options;
    esSetting::m_Options.BackupTimeOffset = 10 * 60000;
    esSetting::m_Options.Options1 |= 1;
    epDlgBackupManager dialog(nullptr);
    std::u16string shown;
    bool openAfter0 = false, openAfter61 = false, enabledOff = true;
    session.OnModal(IDD_BACKUP_MANAGER, [&](HWND window) {
        shown = session.Edit(IDC_BACKUP_INTERVAL).Text();
        // One answer each for the messages that 0 and 61 bring up. They are queued in advance,
        // because ClickIn does not return while a message box is open.
        session.AnswerMessageBox(IDOK);
        session.AnswerMessageBox(IDOK);
        session.Edit(IDC_BACKUP_INTERVAL).Type(u"0");
        ClickIn(window, IDOK);
        openAfter0 = ::IsWindowVisible(window) != FALSE;
        session.Edit(IDC_BACKUP_INTERVAL).Type(u"61");
        ClickIn(window, IDOK);
        openAfter61 = ::IsWindowVisible(window) != FALSE;
        session.Edit(IDC_BACKUP_INTERVAL).Type(u"60");
        // The switch was on, so this click turns it off. The 60 typed before is still stored on
        // OK, as 60 * 60000 = 3600000.
        session.Click(IDC_BACKUP_AUTO);
        enabledOff = ::IsWindowEnabled(::GetDlgItem(window, IDC_BACKUP_INTERVAL)) != FALSE;
        ClickIn(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(shown, u"10");
    EXPECT_TRUE(openAfter0);
    EXPECT_TRUE(openAfter61);
    EXPECT_FALSE(enabledOff) << "without automatic backup the interval is disabled";
    EXPECT_EQ(esSetting::m_Options.BackupTimeOffset, 3600000u);
    EXPECT_EQ(esSetting::m_Options.Options1 & 1, 0u);
    esSetting::m_Options = saved;
}

TEST_F(Backups, TheStartScanAnswersZeroForATinyListAndAsksAtDamage)
{
    ASSERT_FALSE(folder.IsEmpty());
    {
        // The file holds the four bytes of the version and nothing else, neither entry nor end
        // mark. The scan treats that as an empty list and not as damage.
        std::ofstream file(testsupport::U8(epGetBackupListPath().GetString()), std::ios::binary | std::ios::trunc);
        const DWORD version = EP_BACKUP_LIST_VERSION;
        file.write(reinterpret_cast<const char*>(&version), 4);
    }
    EXPECT_EQ(epScanHighestBackupNo(), 0);
    EXPECT_TRUE(dialogs.shown.empty());

    Touch(4);
    Touch(9);
    // The second record is cut inside its strings.
    WriteRecords({{4, BackupFile(4)}, {9, BackupFile(9)}});
    // The complete list is written first to learn its length. Cutting 12 bytes off the end then
    // removes the end mark and the tail of record 9, while record 4 stays readable.
    const std::string whole = FileBytes(testsupport::U8(epGetBackupListPath().GetString()));
    WriteRecords({{4, BackupFile(4)}, {9, BackupFile(9)}}, whole.size() - 12);
    dialogs.answer = IDOK;
    EXPECT_EQ(epScanHighestBackupNo(), 4) << "OK answers the highest read before the damage";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 2215);
    dialogs.answer = IDCANCEL;
    // Cancel gives -1, which can't be confused with the 0 of a list without entries.
    EXPECT_EQ(epScanHighestBackupNo(), -1);

    // The manager shows the rows before the damage, without a message.
    dialogs.shown.clear();
    std::vector<std::u16string> rows;
    epDlgBackupManager dialog(nullptr);
    session.OnModal(IDD_BACKUP_MANAGER, [&](HWND window) {
        rows = RowFiles(window);
        ::SendMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], BackupFile(4));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Backups, RestoreAsksForARowWhoseDocumentIsOpenAndMarksTheOthers)
{
    Touch(1);
    Touch(2);
    WriteRecords({{1, BackupFile(1)}, {2, BackupFile(2)}});
    epDlgBackupManager dialog(nullptr);
    // The dialog learns through this callback which rows belong to open documents; here it is the
    // backup with number 2. The IDCANCEL set below declines the question about it.
    dialog.m_fnIsOpen = [](const epBackItem& item) { return item.m_nBackupNo == 2; };
    dialogs.answer = IDCANCEL;
    bool restoreEnabled = true;
    session.OnModal(IDD_BACKUP_MANAGER, [&](HWND window) {
        ClickIn(window, IDC_BACKUP_CANCELALL);
        restoreEnabled = ::IsWindowEnabled(::GetDlgItem(window, IDC_BACKUP_RESTORE)) != FALSE;
        ClickIn(window, IDC_BACKUP_SELECTALL);
        ClickIn(window, IDC_BACKUP_RESTORE);
    });
    // Restore has a result of its own, which lets the caller tell it from OK and Cancel. The rows
    // to restore are then those in m_items with m_nSelect at 1.
    EXPECT_EQ(dialog.DoModal(), EP_BACKUP_MANAGER_RESTORE);
    session.ExpectModalsDone();
    EXPECT_FALSE(restoreEnabled) << "nothing ticked, nothing to restore";
    ASSERT_EQ(dialog.m_items.size(), 2u);
    EXPECT_EQ(dialog.m_items[0].m_nSelect, 1);
    EXPECT_EQ(dialog.m_items[1].m_nSelect, 0) << "the open one was declined";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"#2262 2");
}

TEST_F(Backups, ReBackupAllReadsTheListAgainAndSaysSoOnlyWhenItWorked)
{
    Touch(1);
    WriteRecords({{1, BackupFile(1)}});
    // The failing run has to come first, because it leaves the list with one row. The successful
    // run writes a second record, and a run after it would no longer start with one.
    for (const bool works : {false, true})
    {
        SCOPED_TRACE(works);
        dialogs.shown.clear();
        epDlgBackupManager dialog(nullptr);
        // Stands in for a backup pass: on success it creates the file and rewrites the list, so
        // the second row can appear only if the dialog reads the list again.
        dialog.m_fnBackupAll = [&] {
            if (!works) return FALSE;
            Touch(2);
            WriteRecords({{1, BackupFile(1)}, {2, BackupFile(2)}});
            return TRUE;
        };
        size_t before = 0, after = 0;
        bool enabled = false;
        session.OnModal(IDD_BACKUP_MANAGER, [&](HWND window) {
            before = RowFiles(window).size();
            enabled = ::IsWindowEnabled(::GetDlgItem(window, IDC_BACKUP_REBACKUP)) != FALSE;
            ClickIn(window, IDC_BACKUP_REBACKUP);
            after = RowFiles(window).size();
            ::SendMessageW(window, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
        EXPECT_TRUE(enabled);
        EXPECT_EQ(before, 1u);
        EXPECT_EQ(after, works ? 2u : 1u);
        EXPECT_EQ(dialogs.shown.size(), works ? 1u : 0u);
        if (works && !dialogs.shown.empty())
        {
            EXPECT_EQ(dialogs.shown[0].number, 2212);
        }
    }
    // Without a way to back up, the button is off.
    epDlgBackupManager bare(nullptr);
    // Starts as true, so the final check fails if the handler never runs.
    bool bareEnabled = true;
    session.OnModal(IDD_BACKUP_MANAGER, [&](HWND window) {
        bareEnabled = ::IsWindowEnabled(::GetDlgItem(window, IDC_BACKUP_REBACKUP)) != FALSE;
        ::SendMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(bare.DoModal(), IDCANCEL);
    EXPECT_FALSE(bareEnabled);
}
