// The electron formula dialog's marks on its drawing: each gap's group comes from its strip (the
// left gaps' read upwards, the upper gaps' rightwards) in the text colour, where the grid puts it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>

#include "app/dialogs/function/epdlgdzs.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class ElectronMarks : public ::testing::Test
{
protected:
    funtest::TableHelper strings;
    funtest::ProgramPictures pictures;
    ui::Session session;
    funtest::OwnerWindow owner;
};
} // namespace

// Three crosses above the atom right of the centre, one dot left of it, two dots above the
// centre: each group's ink lies in its 17 x 5 (or 5 x 17) place, three crosses more than one
// dot, and the left group stands upright. The picture goes to build/test-output/dialogs/electron.png.
TEST_F(ElectronMarks, EachGapShowsItsGroupFromTheStrips)
{
    epDlgDzs d(&owner);
    d.SetCell(2, 4, epDlgDzs::kAtom | 0x1C); // left mark 1, top mark 12
    d.SetCell(2, 3, epDlgDzs::kAtom | 0x03); // the centre: top mark 3
    session.OnModal(IDD_ELECTRONFORMULA, [&](HWND dialog) {
        d.SetCell(2, 4, epDlgDzs::kAtom | 0x1C);
        d.SetCell(2, 3, epDlgDzs::kAtom | 0x03);
        ::InvalidateRect(dialog, nullptr, FALSE);
        const funtest::DialogShot snap = funtest::SnapDialog(session, dialog, "electron.png");
        const ui::Image& shot = snap.shot;
        ASSERT_TRUE(shot.valid());
        const POINT frame = snap.client;
        const RECT area = d.GetArea();
        const int unit = d.Unit(), W = area.right - area.left, H = area.bottom - area.top;
        auto square = [&](int i, int j) {
            const int x = area.left + (W - 13 * unit) / 2 + 2 * unit * j, y = area.top + (H - 9 * unit) / 2 + 2 * unit * i;
            return RECT{x, y, x + unit, y + unit};
        };
        const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
        // Text-coloured pixels of a place, and the rows and columns they cover.
        struct Ink
        {
            int n = 0, rows = 0, cols = 0;
        };
        auto ink = [&](int x, int y, int w, int h) {
            Ink r;
            std::vector<bool> rows((size_t)h), cols((size_t)w);
            for (int yy = 0; yy < h; yy++)
                for (int xx = 0; xx < w; xx++)
                    if (testsupport::NearColor(shot.Pixel(frame.x + x + xx, frame.y + y + yy), 0xFF000000 | RGB(GetBValue(text), GetGValue(text), GetRValue(text)), 40))
                        r.n++, rows[(size_t)yy] = true, cols[(size_t)xx] = true;
            for (bool b : rows) r.rows += b;
            for (bool b : cols) r.cols += b;
            return r;
        };
        const RECT right = square(2, 4), centre = square(2, 3);
        const Ink crosses = ink((right.left + right.right) / 2 - 8, right.top - unit / 2 - 3, 17, 5);
        const Ink dots = ink((centre.left + centre.right) / 2 - 8, centre.top - unit / 2 - 3, 17, 5);
        const Ink left = ink(right.left - unit / 2 - 3, (right.top + right.bottom) / 2 - 8, 5, 17);
        EXPECT_GT(crosses.n, dots.n) << "three crosses against two dots";
        EXPECT_GT(dots.n, left.n) << "two dots against one";
        EXPECT_GT(left.n, 0) << "the left gap's dot";
        EXPECT_GE(crosses.cols, 15) << "three groups across the place";
        EXPECT_LE(dots.rows, 3) << "dots are small";
        // No mark above the atom left of the centre.
        const RECT empty = square(2, 2);
        EXPECT_EQ(0, ink((empty.left + empty.right) / 2 - 8, empty.top - unit / 2 - 3, 17, 5).n);
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}
