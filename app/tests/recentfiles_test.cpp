// The start page's records of the recent files: the last-access time decides the group, an
// opened file's access is now, a file that is gone leaves the list, and the list holds 30.
#include "app/tests/appfixture.h"

#include "app/shell/eprecentdategroups.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

namespace
{
// In seconds, the unit ::time counts in, so a number of days can be taken straight off the current
// time.
constexpr time_t kDay = 86400;

class RecentFiles : public apptest::StartFixture
{
protected:
    // The size is fixed before each test body runs; the last test relies on these 30 slots when it
    // adds 31 files.
    RecentFiles() { app.LoadStdProfileSettings(30); }

    // A file whose last access and last write are that many days back.
    std::u16string File(const std::string& name, int accessDaysBack, int writeDaysBack = 0)
    {
        const std::string native = folders.dir.Native(name);
        // The temporary stream closes at the end of this statement. The write must be finished
        // before the times are set, or it would move the last write back to now.
        std::ofstream(native) << "x";
        const time_t now = ::time(nullptr);
        // utimensat takes the access time first and the write time second. File("old.qrd", 30, 0)
        // gives an access 30 * 86400 = 2592000 seconds back and a write of now.
        timespec times[2] = {{now - accessDaysBack * kDay, 0}, {now - writeDaysBack * kDay, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
        return folders.dir.Path(name);
    }
    std::vector<std::u16string> Titles(const epRecentDateGroups& groups, int bucket) const
    {
        std::vector<std::u16string> out;
        // An empty bucket has a null head and gives an empty vector.
        for (const epRecentFile* r = groups.First(bucket); r; r = r->m_pNext)
            out.push_back(r->m_strTitle.GetString());
        return out;
    }
    std::vector<std::u16string> Listed() const
    {
        std::vector<std::u16string> out;
        // GetSize counts the slots, used or not, so the empty ones are skipped to leave just the
        // listed paths, in list order.
        for (int i = 0; i < app.m_pRecentFileList->GetSize(); ++i)
            if (!(*app.m_pRecentFileList)[i].IsEmpty()) out.push_back((LPCWSTR)(*app.m_pRecentFileList)[i]);
        return out;
    }

    apptest::TestApp app;
};
} // namespace

TEST_F(RecentFiles, TheLastAccessDecidesTheGroupAndAnOpenedFileIsUsedNow)
{
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    // Written today but last read a month ago: it is an old file.
    const std::u16string old = File("old.qrd", 30, 0);
    // Three days back is before yesterday's midnight and after the one seven days ago, whatever
    // the hour of the run.
    const std::u16string week = File("week.qrd", 3, 3);
    app.m_pRecentFileList->Add(old.c_str());
    app.m_pRecentFileList->Add(week.c_str());
    {
        epRecentDateGroups groups;
        EXPECT_EQ(app.FillRecentRecords(&groups), app.m_pRecentFileList);
        EXPECT_EQ(groups.GetCount(), 2);
        EXPECT_EQ(Titles(groups, epRecentDateGroups::OLDER), std::vector<std::u16string>({u"old.qrd"}));
        EXPECT_EQ(Titles(groups, epRecentDateGroups::LAST_SEVEN_DAYS),
                  std::vector<std::u16string>({u"week.qrd"}));
        const epRecentFile* record = groups.First(epRecentDateGroups::OLDER);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::u16string(record->m_strPath.GetString()), old);
        // A zeroed SYSTEMTIME has the year 0, so any other year shows that the creation time was
        // filled in.
        EXPECT_NE(record->m_created.wYear, 0);
    }
    // Opening it through the recent list touches its last access.
    app.AddToRecentFileList(old.c_str());
    // A fresh object, so its buckets hold the second fill alone and not the records sorted above.
    epRecentDateGroups groups;
    app.FillRecentRecords(&groups);
    EXPECT_EQ(Titles(groups, epRecentDateGroups::TODAY), std::vector<std::u16string>({u"old.qrd"}));
    EXPECT_TRUE(Titles(groups, epRecentDateGroups::OLDER).empty());
}

TEST_F(RecentFiles, AFileThatIsGoneLeavesTheListOnTheNextFill)
{
    const std::u16string a = File("a.qrd", 1), b = File("b.qrd", 1), c = File("c.qrd", 1);
    for (const std::u16string& path : {a, b, c})
        app.m_pRecentFileList->Add(path.c_str());
    // Only the file on disk goes; its path stays in the list until a fill looks for it.
    ASSERT_EQ(::remove(folders.dir.Native("b.qrd").c_str()), 0);

    // Without groups nothing is visited.
    EXPECT_EQ(app.FillRecentRecords(nullptr), app.m_pRecentFileList);
    EXPECT_EQ(Listed().size(), 3u);

    epRecentDateGroups groups;
    app.FillRecentRecords(&groups);
    EXPECT_EQ(groups.GetCount(), 2);
    // The list runs from the last added to the first: c, b, a before the fill, and c, a once b is
    // dropped.
    EXPECT_EQ(Listed(), std::vector<std::u16string>({c, a}));
    epRecentDateGroups again;
    app.FillRecentRecords(&again);
    EXPECT_EQ(again.GetCount(), 2);
}

TEST_F(RecentFiles, TheListHoldsThirtyAndTheOldestEntryGoes)
{
    ASSERT_EQ(app.m_pRecentFileList->GetSize(), 30);
    // Adds f0 to f30, one more than the slots, so f0 is pushed out and f1 becomes the last entry.
    for (int i = 0; i < 31; ++i)
        app.m_pRecentFileList->Add(File("f" + std::to_string(i) + ".qrd", 10).c_str());
    epRecentDateGroups groups;
    app.FillRecentRecords(&groups);
    EXPECT_EQ(groups.GetCount(), 30);
    const std::vector<std::u16string> listed = Listed();
    ASSERT_EQ(listed.size(), 30u);
    EXPECT_EQ(listed.front(), folders.dir.Path("f30.qrd"));
    EXPECT_EQ(listed.back(), folders.dir.Path("f1.qrd"));
}
