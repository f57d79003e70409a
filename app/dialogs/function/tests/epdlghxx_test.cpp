// The structural formula dialog: bond clicks and the 45-degree rule, the twelve drawn structures
// and their pictures, the checks OK makes with their messages, the packed words, the baseline
// buttons, and the drawing's pixels.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/function/epdlghxx.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/tests/appfixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class StructureDialog : public ::testing::Test
{
protected:
    // The middle of cell (row, col) in the dialog's client coordinates.
    static POINT CellPoint(const epDlgHxx& d, int row, int col)
    {
        const RECT a = d.GetArea();
        const POINT o = d.Origin();
        const int s = d.CellSize();
        return POINT{a.left + o.x + col * s + s / 2, a.top + o.y + row * s + s / 2};
    }
    void PickPreset(HWND dialog, const epDlgHxx& d, int index)
    {
        const RECT r = d.Presets().GetButtonRect(index);
        session.Click(::GetDlgItem(dialog, IDC_HXX_PRESETS), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        session.Advance(1000);
    }
    static std::u16string Label(HWND dialog)
    {
        WCHAR text[16] = {};
        ::GetDlgItemTextW(dialog, IDC_HXX_BASELINE, text, 15);
        return text;
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

    funtest::TableHelper strings;
    funtest::ProgramPictures pictures;
    apptest::RecordingDialogs messages;
    ui::Session session;
    funtest::OwnerWindow owner;
};

int NonZero(const epDlgHxx& d)
{
    int n = 0;
    for (int r = 0; r < epDlgHxx::kRows; r++)
        for (int c = 0; c < epDlgHxx::kCols; c++) n += d.Cell(r, c) != 0;
    return n;
}
} // namespace

// Structure 0 picked from its grid and OK at once: twelve cells over five rows and seven columns
// (0x570C) from row 4 and column 4, the baseline two rows down; the first atom (4,6) and the
// rising single bond (5,5) among the words.
TEST_F(StructureDialog, TheFirstPresetAndOkPackTheHexagon)
{
    epDlgHxx d(&owner);
    session.OnModal(IDD_CHEMSTRUCTURE, [&](HWND dialog) {
        EXPECT_EQ(-1, d.Presets().GetCurSel()) << "no structure is picked at the start";
        EXPECT_EQ(u"6", Label(dialog));
        PickPreset(dialog, d, 0);
        EXPECT_EQ(0, d.Presets().GetCurSel());
        EXPECT_EQ(12, NonZero(d));
        session.Click(IDOK);
    });
    ASSERT_EQ(IDOK, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<WORD>& data = d.GetData();
    ASSERT_EQ(13u, data.size());
    EXPECT_EQ(0x570C, data[0]);
    EXPECT_EQ(2, d.GetBaseLine());
    // Row by row: (4,6) atom, (4,7) single, (4,8) atom, then (5,5) = 6 at row 1, column 1.
    EXPECT_EQ(0x0201, data[1]);
    EXPECT_EQ(0x0301, data[2]);
    EXPECT_EQ(0x0401, data[3]);
    EXPECT_EQ(0x1106, data[4]);
}

// OK refuses with its reason and stays open, the drawing kept: nothing drawn or bonds only (no
// atom), two molecules (not connected), and a baseline on an empty row above the structure.
TEST_F(StructureDialog, OkRefusesWithItsReasonAndStaysOpen)
{
    const struct
    {
        const char* name;
        std::function<void(epDlgHxx&)> draw;
        WORD message;
    } cases[] = {
        {"empty", [](epDlgHxx&) {}, 2293},
        {"bonds only", [](epDlgHxx& d) { d.SetCell(5, 6, 1), d.SetCell(6, 7, 2); }, 2293},
        {"two molecules",
         [](epDlgHxx& d) {
             d.SetCell(6, 2, 1), d.SetCell(6, 3, 1), d.SetCell(6, 4, 1);
             d.SetCell(6, 8, 1), d.SetCell(6, 9, 1), d.SetCell(6, 10, 1);
         },
         2292},
        {"a diagonal against its direction", [](epDlgHxx& d) { d.SetCell(6, 6, 1), d.SetCell(7, 7, 5), d.SetCell(8, 8, 1); }, 2292},
        {"baseline above", [](epDlgHxx& d) { d.LoadPreset(11), d.SetBaseLine(4); }, 2294},
        {"baseline below", [](epDlgHxx& d) { d.LoadPreset(2), d.SetBaseLine(9); }, 2294},
    };
    for (const auto& c : cases)
    {
        messages.shown.clear();
        epDlgHxx d(&owner);
        c.draw(d);
        const int before = NonZero(d);
        bool open = false;
        session.OnModal(IDD_CHEMSTRUCTURE, [&](HWND dialog) {
            session.Click(IDOK);
            session.PumpUntilIdle();
            open = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, d.DoModal()) << c.name;
        session.ExpectModalsDone();
        EXPECT_TRUE(open) << c.name;
        ASSERT_EQ(1u, messages.shown.size()) << c.name;
        EXPECT_EQ(c.message, messages.shown[0].number) << c.name;
        EXPECT_EQ((UINT)MB_ICONINFORMATION, messages.shown[0].type & MB_ICONMASK) << c.name;
        EXPECT_TRUE(d.GetData().empty()) << c.name;
        EXPECT_EQ(before, NonZero(d)) << c.name << ": the drawing changed";
    }
}

// What OK takes, and the words: a bond with an atom at one end only; a topmost bond on row 3
// counts from row 2; a baseline on a bond row inside the structure; a falling triple and a
// rising double joining three atoms.
TEST_F(StructureDialog, AcceptedDrawingsPackFromTheirAtomRows)
{
    const struct
    {
        const char* name;
        std::function<void(epDlgHxx&)> draw;
        WORD baseline;
        std::vector<WORD> words;
        WORD relative;
    } cases[] = {
        {"half a bond", [](epDlgHxx& d) { d.SetCell(6, 6, 1), d.SetCell(6, 7, 3); }, 6, {0x1302, 0x0001, 0x0103}, 0},
        {"bond above", [](epDlgHxx& d) { d.SetCell(3, 4, 2), d.SetCell(4, 4, 1); }, 3, {0x3102, 0x1002, 0x2001}, 1},
        {"diagonals",
         [](epDlgHxx& d) {
             d.SetCell(4, 4, 1), d.SetCell(5, 5, 3), d.SetCell(6, 6, 1), d.SetCell(5, 7, 5), d.SetCell(4, 8, 1);
         },
         5,
         {0x3505, 0x0001, 0x0401, 0x1103, 0x1305, 0x2201},
         1},
    };
    for (const auto& c : cases)
    {
        epDlgHxx d(nullptr);
        c.draw(d);
        d.SetBaseLine(c.baseline);
        EXPECT_EQ(0, d.Check()) << c.name;
        WORD baseline = c.baseline;
        EXPECT_EQ(c.words, d.Pack(baseline)) << c.name;
        EXPECT_EQ(c.relative, baseline) << c.name;
    }
}

// Atom positions toggle with either button; bonds cycle both ways through their kinds (straight
// 0-3, diagonal 0-6) and wrap; an empty bond cell that would meet a set neighbour at 45 degrees
// refuses the click, a set one still cycles; clicks left of or above the grid, or past it, do
// nothing.
TEST_F(StructureDialog, BondClicksCycleAndRefuse45DegreeJoints)
{
    epDlgHxx d(nullptr);
    EXPECT_EQ(1, d.ClickCell(6, 6, 1));
    EXPECT_EQ(1, d.Cell(6, 6));
    EXPECT_EQ(1, d.ClickCell(6, 6, -1));
    EXPECT_EQ(0, d.Cell(6, 6));
    const struct
    {
        int row, col, step, from, to;
    } cycles[] = {
        {6, 7, -1, 0, 3}, {6, 7, 1, 3, 0}, {5, 6, 1, 2, 3}, {7, 7, -1, 0, 6}, {7, 7, 1, 6, 0}, {7, 7, 1, 3, 4},
    };
    for (const auto& c : cycles)
    {
        epDlgHxx grid(nullptr);
        grid.SetCell(c.row, c.col, c.from);
        EXPECT_EQ(1, grid.ClickCell(c.row, c.col, c.step)) << c.row << "," << c.col;
        EXPECT_EQ(c.to, grid.Cell(c.row, c.col)) << c.row << "," << c.col << " from " << c.from;
    }
    // A diagonal next to a vertical bond, a horizontal and a vertical bond next to a diagonal.
    const struct
    {
        int setRow, setCol, row, col;
    } joints[] = {{5, 6, 5, 5}, {5, 4, 5, 5}, {4, 5, 5, 5}, {6, 5, 5, 5}, {5, 5, 4, 5}, {5, 5, 6, 5}, {5, 5, 5, 4}, {5, 5, 5, 6}};
    for (const auto& j : joints)
    {
        epDlgHxx grid(nullptr);
        grid.SetCell(j.setRow, j.setCol, 1);
        EXPECT_EQ(0, grid.ClickCell(j.row, j.col, 1)) << j.row << "," << j.col;
        EXPECT_EQ(0, grid.Cell(j.row, j.col));
        // A bond already set beside it still changes.
        grid.SetCell(j.row, j.col, 1);
        EXPECT_EQ(1, grid.ClickCell(j.row, j.col, 1));
        EXPECT_EQ(2, grid.Cell(j.row, j.col));
    }
    // A diagonal far from other bonds is taken.
    EXPECT_EQ(1, d.ClickCell(3, 3, 1));
    const int s = 10;
    epDlgHxx grid(nullptr);
    EXPECT_EQ(0, grid.ClickAt(0, 65, s, 1));
    EXPECT_EQ(0, grid.ClickAt(65, 0, s, 1));
    EXPECT_EQ(0, grid.ClickAt(15 * s + 1, 65, s, 1));
    EXPECT_EQ(0, grid.ClickAt(65, 13 * s + 1, s, 1));
    EXPECT_EQ(1, grid.ClickAt(6 * s + 5, 6 * s + 5, s, 1));
    EXPECT_EQ(1, grid.Cell(6, 6));
    EXPECT_EQ(1, NonZero(grid));
}

// Every drawn structure is one connected structure around the start baseline, with its atoms and
// bonds as the table gives them, and every button of the grid shows its picture in ink, never the
// strip's magenta.
TEST_F(StructureDialog, TheTwelvePresetsAreConnectedAndShowInTheirButtons)
{
    const int cells[epDlgHxx::kPresets] = {12, 12, 5, 9, 12, 12, 11, 11, 12, 12, 7, 7};
    for (int i = 0; i < epDlgHxx::kPresets; i++)
    {
        epDlgHxx d(nullptr);
        d.SetCell(0, 0, 1);
        d.SetBaseLine(2);
        d.LoadPreset(i);
        EXPECT_EQ(0, d.Cell(0, 0)) << "the grid is cleared first";
        EXPECT_EQ(6, d.GetBaseLine());
        EXPECT_EQ(cells[i], NonZero(d)) << "structure " << i;
        EXPECT_EQ(0, d.Check()) << "structure " << i;
    }
    epDlgHxx d(&owner);
    session.OnModal(IDD_CHEMSTRUCTURE, [&](HWND dialog) {
        HWND grid = ::GetDlgItem(dialog, IDC_HXX_PRESETS);
        session.PumpUntilIdle();
        ui::Image shot = session.Snapshot(grid);
        ASSERT_TRUE(shot.valid());
        std::vector<int> inks;
        for (int i = 0; i < epDlgHxx::kPresets; i++)
        {
            const funtest::CellInk cell = funtest::CountCellInk(shot, d.Presets().GetButtonRect(i));
            inks.push_back(cell.ink);
            EXPECT_GT(cell.ink, 20) << "structure " << i;
            EXPECT_EQ(0, cell.key) << "structure " << i;
        }
        // The chain of three (2) has less ink than the hexagon (0).
        EXPECT_LT(inks[2], inks[0]);
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}

// Clicks on the drawing set atoms and bonds and deselect the picked structure; "<<" and ">>" move
// the baseline between rows 0 and 12 and turn off at the ends; "Clear All" empties the grid and
// puts the baseline back on row 6.
TEST_F(StructureDialog, ClicksDrawAndTheBaselineButtonsMoveTheRow)
{
    epDlgHxx d(&owner);
    session.OnModal(IDD_CHEMSTRUCTURE, [&](HWND dialog) {
        ASSERT_GT(d.CellSize(), 8);
        PickPreset(dialog, d, 2);
        ASSERT_EQ(2, d.Presets().GetCurSel());
        session.Click(dialog, CellPoint(d, 6, 8));
        session.Advance(600);
        EXPECT_EQ(1, d.Cell(6, 8));
        EXPECT_EQ(-1, d.Presets().GetCurSel()) << "a drawn change deselects the structure";
        session.Click(dialog, CellPoint(d, 6, 7), ui::Button::Right);
        session.Advance(600);
        EXPECT_EQ(3, d.Cell(6, 7)) << "the right button steps back to triple";
        // The diagonal beside the vertical bond (5,6) is refused.
        session.Click(dialog, CellPoint(d, 5, 7));
        session.Advance(600);
        EXPECT_EQ(0, d.Cell(5, 7));
        for (int i = 0; i < 6; i++) session.Click(IDC_HXX_UP);
        EXPECT_EQ(0, d.GetBaseLine());
        EXPECT_EQ(u"0", Label(dialog));
        EXPECT_FALSE(Enabled(dialog, IDC_HXX_UP));
        EXPECT_TRUE(Enabled(dialog, IDC_HXX_DOWN));
        for (int i = 0; i < 12; i++) session.Click(IDC_HXX_DOWN);
        EXPECT_EQ(12, d.GetBaseLine());
        EXPECT_EQ(u"12", Label(dialog));
        EXPECT_FALSE(Enabled(dialog, IDC_HXX_DOWN));
        EXPECT_TRUE(Enabled(dialog, IDC_HXX_UP));
        session.Click(IDC_HXX_CLEAR);
        EXPECT_EQ(0, NonZero(d));
        EXPECT_EQ(6, d.GetBaseLine());
        EXPECT_EQ(u"6", Label(dialog));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_TRUE(d.GetData().empty());
}

// The drawing of structure 0: each atom's square framed in the text colour, the empty positions
// without it, the flat top bond's stroke across its cell, and the red baseline arrow left of the
// grid on row 6. The picture goes to build/test-output/dialogs/structural.png.
TEST_F(StructureDialog, TheDrawingShowsAtomsBondsAndTheBaselineArrow)
{
    epDlgHxx d(&owner);
    session.OnModal(IDD_CHEMSTRUCTURE, [&](HWND dialog) {
        PickPreset(dialog, d, 0);
        const funtest::DialogShot snap = funtest::SnapDialog(session, dialog, "structural.png");
        ASSERT_TRUE(snap.shot.valid());
        const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
        const DWORD ink = 0xFF000000 | RGB(GetBValue(text), GetGValue(text), GetRValue(text));
        const RECT a = d.GetArea();
        const POINT o = d.Origin();
        const int s = d.CellSize();
        auto cellInk = [&](int r, int c) {
            int n = 0;
            for (int y = 0; y < s; y++)
                for (int x = 0; x < s; x++)
                    n += testsupport::NearColor(snap.At(a.left + o.x + c * s + x, a.top + o.y + r * s + y), ink, 40);
            return n;
        };
        for (const POINT atom : {POINT{6, 4}, POINT{8, 4}, POINT{4, 6}, POINT{10, 6}, POINT{6, 8}, POINT{8, 8}})
            EXPECT_GE(cellInk(atom.y, atom.x), 4 * (s - 1)) << "atom " << atom.y << "," << atom.x;
        EXPECT_EQ(0, cellInk(6, 6)) << "the empty middle";
        EXPECT_EQ(0, cellInk(0, 0));
        EXPECT_GE(cellInk(4, 7), s - 4) << "the top bond";
        EXPECT_GE(cellInk(5, 5), s / 2) << "the rising bond";
        int red = 0;
        const int y = a.top + o.y + 6 * s + s / 2;
        for (int x = a.left + 10; x < a.left + o.x - 10; x++)
            red += testsupport::NearColor(snap.At(x, y), 0xFFFF0000, 40);
        EXPECT_GE(red, o.x - 22) << "the baseline arrow";
        EXPECT_EQ(0, testsupport::NearColor(snap.At(a.left + 12, y - s), 0xFFFF0000, 40));
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}
