// The stick-figure dialog: the favourites file (2344 bytes, version 1 read into 16 slots,
// whole records only, a damaged pose left at the default), the body length (60003 opens as
// 15000 and leaves as 60000, 150.00 gives 60000), the mouse on the grid (a press and a release
// on different boxes change nothing, a click gives a favourite's pose, save mode stores one and
// OK writes the file), joint lines and head colours for every figure, and the picture, kept as
// test-output/exam/matchman.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/exam/epdlgmatchman.h"
#include "document/testing/esobject_fixture.h"
#include "platform/testing/uidriver.h"
#include <winfile.h>
#include "testsupport/filebytes.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
// Each bone's value as the getter reads it.
template <class T> std::vector<T> PerBone(const esSegMatchMan& man, T (esSegMatchMan::*get)(int) const)
{
    // The getter comes in as a member pointer, so one loop serves both angles and lengths. Values
    // are in bone order, which lets two figures be compared as whole vectors.
    std::vector<T> out;
    for (int k = 0; k < esSegMatchMan::kBones; k++)
        out.push_back((man.*get)(k));
    return out;
}

std::vector<float> Angles(const esSegMatchMan& man)
{
    return PerBone(man, &esSegMatchMan::GetBoneAngle);
}

std::vector<WORD> Lengths(const esSegMatchMan& man)
{
    return PerBone(man, &esSegMatchMan::GetBoneLength);
}

// A pose record of its own for slot i: angles and lengths no other slot has.
std::string Record(int i, float damaged = 0)
{
    // A record is all angles as 4-byte floats followed by all lengths as 2-byte integers. That
    // makes 6 bytes a bone and 78 bytes for the 13 bones that the file size of 2344 implies.
    std::string bytes;
    for (int k = 0; k < esSegMatchMan::kBones; k++)
    {
        float a = 0.01f * (float)(i + 1) + 0.1f * (float)k;
        // Zero means no damage. A NaN compares unequal to 0, so it passes this test and replaces
        // the angle of bone 5.
        if (damaged != 0 && k == 5) a = damaged;
        bytes.append(reinterpret_cast<const char*>(&a), sizeof a);
    }
    for (int k = 0; k < esSegMatchMan::kBones; k++)
    {
        // Slot 4 starts at 300 + 4 * 3 = 312 and slot 7 at 321, the numbers the dialog tests look
        // for.
        const unsigned short l = (unsigned short)(300 + i * 3 + k);
        bytes.append(reinterpret_cast<const char*>(&l), sizeof l);
    }
    return bytes;
}

std::string Version(unsigned v)
{
    // The raw bytes of the number in memory order, which form the first four bytes of a favourites
    // file.
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// Thirty figures in the default pose. Reading overwrites only the slots a file reaches, so an
// untouched slot can be recognised by its default angles.
struct Slots
{
    Slots()
    {
        for (esSegMatchMan& s : slots)
            s.Instantiate();
    }
    esSegMatchMan slots[epDlgMatchMan::kSlots];
};

// The centre of a favourite box in the dialog's client coordinates.
POINT BoxCentre(epDlgMatchMan& dialog, int slot)
{
    // Slot rectangles are relative to the grid control, so the grid's corner is added. With the
    // grid at 20 and a box from 10 to 40, the centre lies at 20 + 25 = 45.
    RECT grid{};
    dialog.GetItemRect(IDC_MATCHMAN_GRID, &grid);
    const zRect box = dialog.GetSlotRect(slot);
    return POINT{grid.left + (box.left + box.right) / 2, grid.top + (box.top + box.bottom) / 2};
}

RECT BoxArea(epDlgMatchMan& dialog, int slot)
{
    RECT grid{};
    dialog.GetItemRect(IDC_MATCHMAN_GRID, &grid);
    zRect box = dialog.GetSlotRect(slot);
    // Moved by the grid's corner for the same reason as in BoxCentre, so that the result fits the
    // pixels of a dialog snapshot.
    box.OffsetRect(grid.left, grid.top);
    return box;
}

// Plays the part of the dialog's caller: it owns the figure, opens the dialog on it and takes the
// result over only after OK. The dialog edits a working figure of its own, so Cancel must leave
// this one alone.
class StickFigureDialog : public ::testing::Test
{
protected:
    StickFigureDialog()
    {
        // The texts the dialog loads.
        host.strings = {{epDlgMatchMan::kIdsJoints, u"Straight\tRound joints\tSoft joints\tCurves\t"},
                        {epDlgMatchMan::kIdsNoColor, u"No colour"},
                        {epDlgMatchMan::kIdsSave, u"Save pose"},
                        {epDlgMatchMan::kIdsSaveMode, u"Pick a box"}};
        figure.Instantiate();
        figure.SetStature(8000);
    }
    // Runs the dialog on the figure; fn drives it.
    INT_PTR Run(const std::function<void(epDlgMatchMan&, HWND)>& fn)
    {
        epDlgMatchMan dialog(&figure, nullptr, nullptr);
        session.OnModal(IDD_MATCHMAN, [&](HWND hwnd) { fn(dialog, hwnd); });
        const INT_PTR result = dialog.DoModal();
        session.ExpectModalsDone();
        // Pose and stature are taken over in two steps, and only for IDOK. The tests that cancel
        // rely on the figure staying as it was.
        if (result == IDOK)
        {
            figure.ResetAs(dialog.GetFigure());
            figure.SetStature(dialog.GetFigure()->GetStature());
        }
        return result;
    }
    // The favourites file's bytes; "" when there is none.
    static std::string FileBytes()
    {
        return testsupport::FileBytes(PlatformNativePath((const WCHAR*)epDlgMatchMan::FavoritesPath()));
    }

    // Members are built in this order and destroyed in reverse, so the user folders exist before
    // the session and the host and outlast them.
    uitest::UserFolders folders;
    ui::Session session;
    estest::Host host;
    esSegMatchMan figure;
};
} // namespace

TEST(StickFigureFavorites, AStoreWritesVersionTwoWithThirtyPosesThatReadBack)
{
    testsupport::TempDir dir{"matchman"};
    Slots written;
    // Mirroring every third slot makes neighbours differ, so records written or read one slot off
    // would not compare equal.
    for (int i = 0; i < epDlgMatchMan::kSlots; i += 3)
        written.slots[i].HorizontalExchange();
    ASSERT_TRUE(epDlgMatchMan::WriteFavorites((const WCHAR*)dir.Path("MATCH.DAT").c_str(), written.slots));
    const std::string bytes = dir.Read("MATCH.DAT");
    // 4 bytes of version and 30 records of 78 bytes: 4 + 2340 = 2344.
    ASSERT_EQ(bytes.size(), 2344u);
    EXPECT_EQ(bytes.substr(0, 4), Version(2));
    Slots read;
    EXPECT_EQ(epDlgMatchMan::ReadFavorites((const WCHAR*)dir.Path("MATCH.DAT").c_str(), read.slots), 30);
    for (int i = 0; i < epDlgMatchMan::kSlots; i++)
    {
        // Exact equality is right for these floats, as they are expected to come back bit for bit
        // and not through text.
        EXPECT_EQ(Angles(read.slots[i]), Angles(written.slots[i])) << "slot " << i;
        EXPECT_EQ(Lengths(read.slots[i]), Lengths(written.slots[i])) << "slot " << i;
    }
}

// Version 1 fills 16 slots; a short file gives its whole records; a damaged pose keeps the
// default and the records after it are still read; another version reads nothing.
TEST(StickFigureFavorites, OldShortDamagedAndUnknownFilesLeaveTheDefaultsTheyDoNotReach)
{
    testsupport::TempDir dir{"matchman"};
    Slots defaults;
    // All slots start in the same pose, so the angles of slot 0 serve as the default for every
    // slot.
    const std::vector<float> still = Angles(defaults.slots[0]);
    struct Case
    {
        const char* name;
        std::string bytes;
        int read;
        std::vector<int> filled, left;
    };
    std::string v1 = Version(1), shortFile = Version(2), damaged = Version(2), unknown = Version(3);
    for (int i = 0; i < 30; i++)
    {
        // Both files carry all 30 records. Only the version number can then explain why one stops
        // at 16 and the other gives nothing.
        v1 += Record(i);
        unknown += Record(i);
        damaged += Record(i, i == 2 ? std::numeric_limits<float>::quiet_NaN() : 0.0f);
    }
    for (int i = 0; i < 5; i++)
        shortFile += Record(i);
    // The sixth record is cut after 30 of its 78 bytes, in the middle of its angles, so it must
    // not be taken even in part.
    shortFile += Record(5).substr(0, 30);
    // The expected number counts poses taken, not records passed: the damaged file has 30 records
    // and gives 29, because slot 2 is skipped.
    const Case cases[] = {
        {"version 1", v1, 16, {0, 15}, {16, 29}},
        {"short", shortFile, 5, {0, 4}, {5, 29}},
        {"damaged", damaged, 29, {1, 3, 29}, {2}},
        {"unknown", unknown, 0, {}, {0, 29}},
        {"empty", "", 0, {}, {0}},
    };
    for (const Case& c : cases)
    {
        dir.Write("MATCH.DAT", c.bytes);
        // Fresh slots for each case, otherwise poses from the previous file could pass for the
        // current one's.
        Slots slots;
        EXPECT_EQ(epDlgMatchMan::ReadFavorites((const WCHAR*)dir.Path("MATCH.DAT").c_str(), slots.slots), c.read)
            << c.name;
        for (int i : c.filled)
        {
            // For slot 15 this expects an angle of 0.16 + 0.1 = 0.26 at bone 1, and a length of
            // 300 + 45 = 345 at bone 0.
            EXPECT_FLOAT_EQ(slots.slots[i].GetBoneAngle(1), 0.01f * (float)(i + 1) + 0.1f) << c.name << " slot " << i;
            EXPECT_EQ(slots.slots[i].GetBoneLength(0), 300 + i * 3) << c.name << " slot " << i;
        }
        for (int i : c.left)
            EXPECT_EQ(Angles(slots.slots[i]), still) << c.name << " slot " << i;
    }
    Slots none;
    // A missing file gives the same 0 as an empty one.
    EXPECT_EQ(epDlgMatchMan::ReadFavorites((const WCHAR*)dir.Path("missing.dat").c_str(), none.slots), 0);
}

TEST_F(StickFigureDialog, TheBodyLengthIsAQuarterOfTheStatureAndOkGivesItBack)
{
    // The remainder is lost in whole-number division: 60003 / 4 is 15000, and 15000 * 4 gives back
    // 60000.
    figure.SetStature(60003);
    EXPECT_EQ(Run([&](epDlgMatchMan& d, HWND) {
                  EXPECT_EQ(d.GetBodyLength(), 15000);
                  EXPECT_EQ(ui::EditControl(session, session.Control(IDC_MATCHMAN_LENGTH)).Text().substr(0, 3), u"150");
                  session.Click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(figure.GetStature(), 60000) << "untouched, yet a multiple of four";

    // Set back to another value, so that the 60000 below can come only from the typed 150, which
    // is 15000 in the dialog's units.
    figure.SetStature(8000);
    EXPECT_EQ(Run([&](epDlgMatchMan&, HWND) {
                  ui::EditControl(session, session.Control(IDC_MATCHMAN_LENGTH)).Type(u"150");
                  session.Click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(figure.GetStature(), 60000);

    // Out of range: the field's message, the dialog stays; Cancel keeps the figure.
    EXPECT_EQ(Run([&](epDlgMatchMan&, HWND hwnd) {
                  ui::EditControl(session, session.Control(IDC_MATCHMAN_LENGTH)).Type(u"500");
                  // The answer must be ready before the click on OK, because the message opens
                  // within that click.
                  session.AnswerMessageBox(IDOK);
                  session.Click(IDOK);
                  EXPECT_TRUE(::IsWindow(hwnd) && ::IsWindowVisible(hwnd));
                  session.Click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(figure.GetStature(), 60000);
}

TEST_F(StickFigureDialog, APressAndAReleaseOnTwoBoxesChangeNothingAndAClickGivesTheFavouritesPose)
{
    // The file is complete before the dialog opens, and its records differ from the default pose,
    // so a box showing slot 4's length of 312 proves that it was read.
    std::string file = Version(2);
    for (int i = 0; i < 30; i++)
        file += Record(i);
    {
        const std::string path = PlatformNativePath((const WCHAR*)epDlgMatchMan::FavoritesPath());
        ASSERT_FALSE(path.empty());
        // Binary mode keeps the bytes as they are, which the comparison with the whole file at the
        // end depends on.
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    const std::vector<float> before = Angles(figure);
    EXPECT_EQ(Run([&](epDlgMatchMan& d, HWND hwnd) {
                  ASSERT_EQ(d.HitTestSlot(BoxCentre(d, 4)), 4);
                  EXPECT_EQ(Lengths(*d.GetFavorite(4))[0], 312) << "the file's pose";
                  session.MoveTo(hwnd, BoxCentre(d, 4));
                  ASSERT_EQ(d.GetHoverSlot(), 4);
                  // The press is on box 4 and the release on box 5, so neither favourite may be
                  // taken, although box 4 was hovered just before.
                  session.Drag(hwnd, BoxCentre(d, 4), BoxCentre(d, 5));
                  EXPECT_EQ(Angles(*d.GetFigure()), before);
                  EXPECT_EQ(d.IsFavoritesChanged(), 0);
                  session.Click(hwnd, BoxCentre(d, 7));
                  EXPECT_EQ(Angles(*d.GetFigure()), Angles(*d.GetFavorite(7)));
                  EXPECT_EQ(d.IsFavoritesChanged(), 0);
                  session.Click(IDOK);
              }),
              IDOK);
    // The click on box 7 reaches the caller's figure through OK: 300 + 7 * 3 = 321.
    EXPECT_EQ(Lengths(figure)[0], 300 + 7 * 3);
    EXPECT_EQ(FileBytes(), file) << "nothing stored: the file is not written";
}

TEST_F(StickFigureDialog, SaveModeShowsTheWorkingFigureStoresOnceAndOkWritesTheFile)
{
    // Kept outside the handler, because the dialog is gone by the time the written file is
    // compared with it.
    std::vector<float> stored;
    EXPECT_EQ(Run([&](epDlgMatchMan& d, HWND hwnd) {
                  d.GetFigure()->HorizontalExchange();
                  stored = Angles(*d.GetFigure());
                  // The mirrored pose has to differ from what box 9 holds, or storing it there
                  // would prove nothing.
                  ASSERT_NE(Angles(*d.GetFavorite(9)), stored);
                  const CString normal = [&] { CString t; d.GetDlgItemText(IDC_MATCHMAN_SAVE, t); return t; }();
                  session.Click(IDC_MATCHMAN_SAVE);
                  EXPECT_EQ(d.IsSaveMode(), 1);
                  CString text;
                  d.GetDlgItemText(IDC_MATCHMAN_SAVE, text);
                  EXPECT_EQ(std::u16string((const WCHAR*)text), u"Pick a box");
                  session.MoveTo(hwnd, BoxCentre(d, 9));
                  ASSERT_EQ(d.GetHoverSlot(), 9);
                  // Every box wears the save frame; the hovered one is lighter inside.
                  const RECT box = BoxArea(d, 9), other = BoxArea(d, 10);
                  auto shot = session.SurfaceSnapshot(hwnd);
                  EXPECT_GT(shot.Count(0xFFFF7F00, box.left, box.top, box.right, box.bottom), 0);
                  EXPECT_GT(shot.Count(0xFFFF7F00, other.left, other.top, other.right, other.bottom), 0);
                  // The two inner shades tell the boxes apart: FAFAFA appears only in the hovered
                  // box 9, and F0F0F0 fills box 10.
                  EXPECT_GT(shot.Count(0xFFFAFAFA, box.left, box.top, box.right, box.bottom), 0);
                  EXPECT_EQ(shot.Count(0xFFFAFAFA, other.left, other.top, other.right, other.bottom), 0);
                  EXPECT_GT(shot.Count(0xFFF0F0F0, other.left, other.top, other.right, other.bottom), 0);
                  // The same click that takes a pose in normal mode stores the working figure
                  // here.
                  session.Click(hwnd, BoxCentre(d, 9));
                  EXPECT_EQ(Angles(*d.GetFavorite(9)), stored);
                  EXPECT_EQ(d.IsSaveMode(), 0) << "one store ends save mode";
                  EXPECT_EQ(d.IsFavoritesChanged(), 1);
                  d.GetDlgItemText(IDC_MATCHMAN_SAVE, text);
                  EXPECT_EQ(text, normal);
                  session.Click(IDOK);
              }),
              IDOK);
    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 2344u);
    Slots read;
    // One box was stored, yet the file holds all 30 poses, as it is written whole.
    EXPECT_EQ(epDlgMatchMan::ReadFavorites(epDlgMatchMan::FavoritesPath(), read.slots), 30);
    EXPECT_EQ(Angles(read.slots[9]), stored);
}

TEST_F(StickFigureDialog, CancelAfterAStoreWritesNoFile)
{
    EXPECT_EQ(Run([&](epDlgMatchMan& d, HWND hwnd) {
                  session.Click(IDC_MATCHMAN_SAVE);
                  // The store changes the favourites in memory only. The file waits for OK, so
                  // cancelling loses the stored pose.
                  session.Click(hwnd, BoxCentre(d, 0));
                  EXPECT_EQ(d.IsFavoritesChanged(), 1);
                  session.Click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(FileBytes(), "");
}

// Joint lines and head colours go to the working figure and to all 30 favourites.
TEST_F(StickFigureDialog, JointLinesAndHeadColoursReachEveryFigure)
{
    figure.SetStyle(0x81FF0000 | 0x04000000);
    struct Case
    {
        UINT id;
        long value;
        DWORD style;
    };
    // The joint choice sits in bits 0x03000000 and the colour in the low 24 bits, while 0x04000000
    // survives every change. Colour 0xFF00FF00 comes with 0x80000000 set, 0x000012 with 0x40000000
    // instead, and 0 with neither. Each row starts from the style the previous one left, so their
    // order matters.
    const Case cases[] = {
        {epDlgMatchMan::kNotifyJoint, 3, 0x87FF0000},
        {epDlgMatchMan::kNotifyHead, (long)0xFF00FF00, 0x8700FF00},
        {epDlgMatchMan::kNotifyHead, 0x000012, 0x47000012},
        {epDlgMatchMan::kNotifyHead, 0, 0x07000000},
        {epDlgMatchMan::kNotifyJoint, 0, 0x04000000},
    };
    Run([&](epDlgMatchMan& d, HWND) {
        // The starting style is 0x85FF0000, whose joint bits hold 1, so entry 1 is selected.
        EXPECT_EQ(::SendMessageW(session.Control(IDC_MATCHMAN_JOINT), CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(::SendMessageW(session.Control(IDC_MATCHMAN_JOINT), CB_GETCOUNT, 0, 0), 4);
        for (const Case& c : cases)
        {
            // The notification is called directly with the value a control would send, so no popup
            // has to be driven.
            d.OnChangeNotify(c.id, c.value);
            EXPECT_EQ(d.GetFigure()->GetStyle(), c.style) << c.id << " " << c.value;
            for (int i = 0; i < epDlgMatchMan::kSlots; i++)
                ASSERT_EQ(d.GetFavorite(i)->GetStyle(), c.style) << "slot " << i;
        }
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(figure.GetStyle(), 0x85FF0000u) << "Cancel keeps the figure";
}

TEST_F(StickFigureDialog, ThePreviewAndEveryBoxShowAFigure)
{
    figure.SetStyle(0x80FF0000 | 0x02000000);
    Run([&](epDlgMatchMan& d, HWND hwnd) {
        session.MoveTo(hwnd, BoxCentre(d, 8));
        auto shot = session.SurfaceSnapshot(hwnd);
        // Creates missing parent folders as well and does not fail when the folder is already
        // there.
        std::filesystem::create_directories(testsupport::OutputDir() + "/exam");
        EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/exam/matchman.png"));
        RECT area{};
        d.GetItemRect(IDC_MATCHMAN_PREVIEW, &area);
        zRect preview(area);
        // Shrinking the area keeps the control's edge out of the count, so the ink found belongs
        // to the figure.
        preview.DeflateRect(2);
        EXPECT_GT(shot.InkApart(preview, 120), 40) << "the working figure";
        // The style's low 24 bits are FF0000, which shows up in the snapshot as opaque red,
        // 0xFFFF0000.
        EXPECT_GT(shot.Count(0xFFFF0000, preview.left, preview.top, preview.right, preview.bottom), 0)
            << "its red head";
        for (int i = 0; i < epDlgMatchMan::kSlots; i++)
        {
            zRect box(BoxArea(d, i));
            // The box's frame is cut off here too, otherwise an empty box could pass on its frame
            // alone.
            box.DeflateRect(3);
            EXPECT_GT(shot.InkApart(box, 120), 10) << "box " << i;
        }
        session.Click(IDCANCEL);
    });
}
