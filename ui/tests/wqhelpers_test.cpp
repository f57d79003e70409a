/*
 * Checks the wq helpers for dates, names, paths, geometry, system values and files, mostly by
 * running tables of literal inputs against expected results. A RecordingHost supplies each string
 * resource as its number and collects message boxes in shown, so a test can tell from the number
 * which message was asked for. The records pile up within a test, so a test either clears them or
 * counts over several calls. The file tests work on real files in a temporary folder, and steps
 * that move or delete a file come after those that still need it.
 */
#include "ui/controls/wqhelpers.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cmath>
#include <deque>
#include <string>
#include <vector>
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "testsupport/testsupport.h"
#include "ui/tests/recordinghost.h"

using testsupport::U16;

namespace
{
// A host whose strings are "<number>:%s" and whose message boxes are recorded, not shown.
class RecordingHost : public uitest::RecordingHost
{
public:
    // The host owns the returned text, so the pointer is good only while the host lives.
    const WCHAR* OnLoadString(WORD number) override
    {
        // Number 2533 becomes "2533:%s". Keeping the %s lets a test see whether the caller
        // formatted the text: a formatted one ends in the path, an unformatted one still shows %s.
        m_strings.push_back(U16(std::to_string(number) + ":%s"));
        return m_strings.back().c_str();
    }

private:
    // A deque keeps the texts handed out in place as more are added.
    std::deque<std::u16string> m_strings{};
};
} // namespace

TEST(WqCalendar, MonthLengthsAndWeekDaysFollowTheGregorianRules)
{
    // {year, month, day, days in the month, week day (0 when day is 0 or invalid)}
    struct Case
    {
        // Week days count from 1 for Sunday to 7 for Saturday: 1 January 2000, a Saturday, gives
        // 7. Years 1 to 9999 are accepted, so 0 and 10000 give 0 for both answers. 1900 has a
        // 28-day February because it divides by 100 but not by 400; 2000 divides by 400 and has
        // 29.
        int year, month, day, days, weekDay;
    } cases[] = {
        {2000, 2, 0, 29, 0},  {1900, 2, 0, 28, 0},  {2024, 2, 29, 29, 5},  {2023, 8, 0, 31, 0},
        {2023, 9, 0, 30, 0},  {2023, 13, 1, 0, 0},  {0, 5, 1, 0, 0},       {10000, 1, 1, 0, 0},
        {2023, 0, 1, 0, 0},   {2000, 1, 1, 31, 7},  {2026, 12, 13, 31, 1}, {2023, 2, 29, 28, 0},
        {2023, 7, 31, 31, 2}, {2023, 6, 31, 30, 0}, {1, 1, 1, 31, 2},      {9999, 12, 31, 31, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // The month's length doesn't depend on the day: 2023-2-29 still expects 28 days, while its
        // week day is 0.
        EXPECT_EQ(c.days, wqMonthDays(c.year, c.month));
        EXPECT_EQ(c.weekDay, wqWeekDay(c.year, c.month, c.day));
    }
}

TEST(WqNames, FileNamesRefuseForbiddenCharactersExtensionsAndLongNames)
{
    RecordingHost host;
    struct Case
    {
        // 255 characters pass and 256 fail without a message. The 300 dots show that length is
        // tested first: a dot is refused with a message in a shorter name, yet here none appears.
        std::u16string name;
        int valid;
        bool message;
    } cases[] = {
        {u"report", 1, false},
        {u"report.txt", 0, true},
        {u"a\\b", 0, true},
        {u"a/b", 0, true},
        {u"a:b", 0, true},
        {u"a*b", 0, true},
        {u"a?b", 0, true},
        {u"a\"b", 0, true},
        {u"a<b", 0, true},
        {u"a>b", 0, true},
        {u"a|b", 0, true},
        {u"\u62a5\u544a", 1, false},
        {std::u16string(255, u'a'), 1, false},
        {std::u16string(256, u'a'), 0, false},
        {std::u16string(300, u'.'), 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name.size());
        // Cleared for each row, so the count below belongs to this name alone.
        host.shown.clear();
        EXPECT_EQ(c.valid, wqIsValidFileName(c.name.c_str(), TRUE));
        // ASSERT stops the test here on a wrong count; otherwise shown[0] could be read from an
        // empty list.
        ASSERT_EQ(c.message ? 1u : 0u, host.shown.size());
        if (c.message)
        {
            EXPECT_EQ(u"2540:%s", host.shown[0].text) << "shown unchanged";
            EXPECT_EQ((UINT)MB_ICONINFORMATION, host.shown[0].type);
        }
    }
    host.shown.clear();
    EXPECT_EQ(0, wqIsValidFileName(u"a.b", FALSE));
    EXPECT_TRUE(host.shown.empty());
    // Pins the constant to 64, the number the file tests compare message types with.
    EXPECT_EQ(64u, (UINT)MB_ICONINFORMATION);
}

TEST(WqNames, PathsSplitAtTheLastBackslashOrSlash)
{
    struct Case
    {
        // The last separator of either kind decides, and the folder keeps it: "C:\a/b\c" splits
        // into "C:\a/b\" and "c". A path ending in a separator has an empty name; one without a
        // separator has no folder at all.
        std::u16string path, folder, name;
    } cases[] = {
        {u"C:\\a\\b.txt", u"C:\\a\\", u"b.txt"},
        {u"/tmp/a/b.txt", u"/tmp/a/", u"b.txt"},
        {u"C:\\a/b\\c", u"C:\\a/b\\", u"c"},
        {u"C:\\a\\", u"C:\\a\\", u""},
        {u"b.txt", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.path.size());
        zwstr path = wqGetPath(c.path.c_str());
        EXPECT_EQ(c.folder, std::u16string(path.Str() ? path.Str() : u""));
        // The marker text shows whether the outputs were written. For "b.txt" the split answers 0
        // and both must still read "untouched", so a caller can't take the name from there.
        zwstr folder(u"untouched"), name(u"untouched");
        int split = wqGetPathAndFileName(c.path.c_str(), folder, name);
        EXPECT_EQ(c.folder.empty() ? 0 : 1, split);
        EXPECT_EQ(split ? c.folder : u"untouched", std::u16string(folder.Str() ? folder.Str() : u""));
        EXPECT_EQ(split ? c.name : u"untouched", std::u16string(name.Str() ? name.Str() : u""));
    }
}

TEST(WqGeometry, PolygonsCountRayCrossingsWithTheirEdgeRules)
{
    // The left and top edges count as inside, the right and bottom ones as outside: (0, 5) and (5,
    // 0) give 1, (10, 5) and (5, 10) give 0. Two squares side by side therefore never both claim a
    // point on their shared edge.
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // At y = 5 the slanted sides are at x = 5 and x = 15, so (10, 5) is inside and (3, 5) is not,
    // though both lie within the bounding box.
    const POINT triangle[] = {{0, 0}, {20, 0}, {10, 10}};
    struct Case
    {
        // Fewer than three points, or a null array, answers 0.
        const POINT* gon;
        int count;
        POINT point;
        int inside;
    } cases[] = {
        {square, 4, {5, 5}, 1},   {square, 4, {10, 5}, 0},    {square, 4, {5, 0}, 1},
        {square, 4, {0, 5}, 1},   {square, 4, {5, 10}, 0},    {square, 4, {-1, 5}, 0},
        {square, 4, {11, 5}, 0},  {square, 4, {5, -1}, 0},    {triangle, 3, {10, 5}, 1},
        {triangle, 3, {3, 5}, 0}, {triangle, 3, {10, 11}, 0}, {square, 2, {5, 5}, 0},
        {nullptr, 4, {5, 5}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(c.inside, wqIsPtInGon(c.point, c.gon, c.count));
    }
}

// Angles grow from the x axis towards the y axis and lie in [0, 2*pi), so swapping the two rays
// gives a different answer.
TEST(WqGeometry, AnglesTurnTheFirstRayOntoTheSecond)
{
    const POINT centre{0, 0};
    // A right angle, decided by turning the first point both ways.
    EXPECT_NEAR(M_PI / 2, wqGetAngle(centre, {10, 0}, {0, 10}), 1e-9);
    EXPECT_NEAR(3 * M_PI / 2, wqGetAngle(centre, {10, 0}, {0, -10}), 1e-6);
    // Obtuse: the slopes alone would give a small negative turn.
    EXPECT_NEAR(M_PI - std::atan(0.1), wqGetAngle(centre, {10, 0}, {-10, 1}), 1e-9);
    // Acute, negative, brought into [0, 2*pi).
    EXPECT_NEAR(2 * M_PI - M_PI / 4, wqGetAngle(centre, {10, 0}, {10, -10}), 1e-9);
    // Only offsets from the centre matter: these rays are (10, 0) and (10, 10), an eighth of a
    // turn apart.
    EXPECT_NEAR(M_PI / 4, wqGetAngle({5, 5}, {15, 5}, {15, 15}), 1e-9);

    POINT out{};
    // The offset (10, 0) turns into (0, 10), and adding the centre (1, 1) back gives (1, 11).
    wqRotate(M_PI / 2, {1, 1}, {11, 1}, &out);
    EXPECT_EQ(1, out.x); // 10 * cos(pi/2) is a hair above 0: truncated
    EXPECT_EQ(11, out.y);
    // 10 * cos(pi/4) is about 7.07, stored as 7.
    wqRotate(M_PI / 4, {0, 0}, {10, 0}, &out);
    EXPECT_EQ(7, out.x);
    EXPECT_EQ(7, out.y);
    wqRotate(M_PI, {0, 0}, {10, 0}, &out);
    EXPECT_EQ(-10, out.x) << "truncated toward zero";
}

TEST(WqSystem, VersionComboWidthAndTheRegisteredFrame)
{
    EXPECT_EQ(0x000A0000u, wqGetWinVersion());
    EXPECT_EQ(wqGetWinVersion(), wqGetWinVersion());
    EXPECT_EQ(18, wqGetComboBoxWidth());
    // Holds only if no earlier test in the process left a frame registered.
    EXPECT_EQ(nullptr, wqGetTopLevelFrame(nullptr));
    CFrameWnd frame;
    wqSetTopLevelFrame(&frame);
    EXPECT_EQ(&frame, wqGetTopLevelFrame(nullptr));
    // The frame is a local object while the registration outlasts the test, so it must be
    // withdrawn before the frame is destroyed.
    wqSetTopLevelFrame(nullptr);
    EXPECT_EQ(nullptr, wqGetTopLevelFrame(nullptr));
}

// The test framework builds a new fixture for each test, so folder and recorded messages are never
// shared.
class WqFiles : public ::testing::Test
{
protected:
    std::u16string Folder() const { return dir.Path(""); }
    testsupport::TempDir dir{"wqfiles"};
    RecordingHost host;
};

TEST_F(WqFiles, StatusTestsShowTheirMessagesOnlyWhenAsked)
{
    dir.Write("doc.txt", "x");
    dir.Write("locked.txt", "y");
    // 0444 removes every write bit, which is what makes the file read-only.
    chmod(dir.Native("locked.txt").c_str(), 0444);
    std::u16string doc = dir.Path("doc.txt"), locked = dir.Path("locked.txt"), missing = dir.Path("no.txt");
    // Windows spelling of the same file.
    std::u16string backslashed = doc;
    for (auto& ch : backslashed)
        if (ch == u'/') ch = u'\\';

    EXPECT_EQ(1, wqFileExist(doc.c_str(), TRUE));
    EXPECT_EQ(1, wqFileExist(backslashed.c_str(), TRUE));
    EXPECT_EQ(0, wqFileReadOnly(doc.c_str(), TRUE));
    EXPECT_TRUE(host.shown.empty());

    EXPECT_EQ(0, wqFileExist(missing.c_str(), FALSE));
    EXPECT_EQ(1, wqFileReadOnly(missing.c_str(), TRUE)) << "an unreadable status counts as read-only";
    EXPECT_TRUE(host.shown.empty()) << "with no message";
    // These calls fix the order of the records: 2533 from here, 2534 from the locked file, then
    // 2536 from the second delete, as the first one was told to stay silent.
    EXPECT_EQ(0, wqFileExist(missing.c_str(), TRUE));
    EXPECT_EQ(1, wqFileReadOnly(locked.c_str(), TRUE));
    EXPECT_EQ(0, wqFileDelete(missing.c_str(), FALSE));
    EXPECT_EQ(0, wqFileDelete(missing.c_str(), TRUE));
    ASSERT_EQ(3u, host.shown.size());
    EXPECT_EQ(u"2533:" + missing, host.shown[0].text);
    EXPECT_EQ(u"2534:" + locked, host.shown[1].text);
    EXPECT_EQ(u"2536:" + missing, host.shown[2].text);
    for (const auto& s : host.shown)
        EXPECT_EQ(64u, s.type);

    // Comes last because the checks above need doc.txt.
    EXPECT_EQ(1, wqFileDelete(doc.c_str(), TRUE));
    EXPECT_EQ(0, wqFileExist(doc.c_str(), FALSE));
}

TEST_F(WqFiles, RenameMovesOnlyWithinTheFolderAndNeverReplaces)
{
    // The two files hold different bytes, so reading them back shows whether either was replaced.
    dir.Write("old", "old bytes");
    dir.Write("taken", "kept bytes");
    std::u16string folder = dir.Path("");
    struct Case
    {
        const char16_t* oldName;
        const char16_t* newName;
        // 1 is a missing source, 2 a name already taken, 3 a new name that is empty, is ".." or
        // contains a separator.
        DWORD result;
    } refused[] = {
        {u"missing", u"fresh", 1},   {u"old", u"taken", 2},      {u"old", u"..", 3},
        {u"old", u"..\\escaped", 3}, {u"old", u"../escaped", 3}, {u"old", u"sub/fresh", 3},
        {u"old", u"", 3},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(std::string(c.newName, c.newName + std::char_traits<char16_t>::length(c.newName)));
        EXPECT_EQ(c.result, wqFileRename(folder.c_str(), c.oldName, c.newName));
        EXPECT_EQ("old bytes", dir.Read("old"));
        EXPECT_EQ("kept bytes", dir.Read("taken"));
    }
    EXPECT_EQ(0, wqFileExist(dir.Path("escaped").c_str(), FALSE));
    EXPECT_TRUE(host.shown.empty()) << "rename shows nothing";

    EXPECT_EQ(0u, wqFileRename(folder.c_str(), u"old", u"fresh"));
    EXPECT_EQ("old bytes", dir.Read("fresh"));
    EXPECT_EQ(0, wqFileExist(dir.Path("old").c_str(), FALSE));
}

// Names carry their extensions, as documents are saved. What this table proves: each of the four
// answers; a missing source and a taken name are answered before anything moves, a new name
// into a folder that does not exist moves nothing, and "a.qrd" becomes "b.qrd".
TEST_F(WqFiles, RenameOfNamesWithExtensionsGivesEachOfItsFourAnswers)
{
    dir.Write("a.qrd", "a bytes");
    dir.Write("taken.qrd", "kept bytes");
    const std::u16string folder = Folder();
    struct Case
    {
        const char16_t* oldName;
        const char16_t* newName;
        DWORD result;
    } cases[] = {
        {u"missing.qrd", u"c.qrd", 1},
        {u"a.qrd", u"taken.qrd", 2},
        {u"a.qrd", u"nofolder\\b.qrd", 3},
        {u"a.qrd", u"b.qrd", 0}, // last: it moves the file
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testsupport::U8(c.newName));
        EXPECT_EQ(c.result, wqFileRename(folder.c_str(), c.oldName, c.newName));
    }
    EXPECT_EQ("a bytes", dir.Read("b.qrd"));
    EXPECT_EQ(0, wqFileExist(dir.Path("a.qrd").c_str(), FALSE));
    EXPECT_EQ("kept bytes", dir.Read("taken.qrd"));
    EXPECT_EQ(0, wqFileExist(dir.Path("c.qrd").c_str(), FALSE));
    EXPECT_EQ(0, wqFileExist(dir.Path("nofolder").c_str(), FALSE));

    // A rename the file system refuses is its failure to report: it raises, and nothing moves.
    const std::u16string tooLong = std::u16string(300, u'n') + u".qrd";
    // Set only in the handler, so a call that returns normally fails the test too.
    bool raised = false;
    try
    {
        // The name is 304 characters long and has no separator, so it isn't answered with 3 like
        // the names above; the move itself fails.
        wqFileRename(folder.c_str(), u"b.qrd", tooLong.c_str());
    }
    catch (CFileException* e)
    {
        raised = true;
        // MFC exceptions are caught by pointer, and the handler that ends one has to free it with
        // Delete().
        e->Delete();
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ("a bytes", dir.Read("b.qrd"));
    EXPECT_TRUE(host.shown.empty()) << "rename shows nothing";
}
