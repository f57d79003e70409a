// The coordinate-system dialogs driven through the UI driver: the axis cells' places and
// clicks, the origin kinds enabling the x and y edits, the reset's question, the value limits.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <vector>

#include "app/dialogs/coord/epdlgorgsystem.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"

namespace
{
class CoordDialogs : public ::testing::Test
{
protected:
    void SetUp() override { globalData.UpdateFonts(); }
    void TearDown() override { CWnd::DeleteTempMap(); }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
    // Clicks the dialog's client point as the mouse would.
    void ClickAt(HWND dialog, POINT p) { session.Click(dialog, p); }

    pagetest::MessageRecorder answers;
    ui::Session session;
};

POINT Middle(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
} // namespace

// The four cells: each h + 4 wide in the hidden static's rectangle, at the pitch
// (w - 4(h + 4)) / 3 + h + 4, the first at its left edge and the last ending at its right.
TEST_F(CoordDialogs, CellsFillTheStaticAtTheirPitch)
{
    for (int which = 0; which < 2; which++)
    {
        epDlgOrgSystem full(nullptr, 0, 0, 0, 0);
        epDlgOleOrg ole(nullptr, 0, 0, 0);
        epDlgAxisCells& dialog = which ? static_cast<epDlgAxisCells&>(ole) : full;
        RECT area{};
        std::vector<RECT> cells;
        session.OnModal(which ? IDD_OLEORG : IDD_ORGSYSTEM, [&](HWND hwnd) {
            ::GetWindowRect(Control(IDC_ORG_CELLS), &area);
            ::MapWindowPoints(nullptr, hwnd, (POINT*)&area, 2);
            cells.assign(dialog.GetCells(), dialog.GetCells() + 4);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
        ASSERT_EQ(cells.size(), 4u);
        const int h = area.bottom - area.top, w = area.right - area.left;
        const int pitch = (w - 4 * (h + 4)) / 3 + h + 4;
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(cells[i].left, area.left + i * pitch) << which << " " << i;
            EXPECT_EQ(cells[i].right - cells[i].left, h + 4) << which << " " << i;
            EXPECT_EQ(cells[i].top, area.top);
            EXPECT_EQ(cells[i].bottom, area.bottom);
        }
    }
}

// A click selects its cell and repaints once; the same cell again repaints nothing. OK keeps
// the choice.
TEST_F(CoordDialogs, ACellClickedTwiceRepaintsOnce)
{
    epDlgOrgSystem dialog(nullptr, 0, 0, 0, 0);
    int afterFirst = -1, afterSecond = -1;
    session.OnModal(IDD_ORGSYSTEM, [&](HWND hwnd) {
        ClickAt(hwnd, Middle(dialog.GetCells()[2]));
        afterFirst = dialog.GetCellRepaints();
        ClickAt(hwnd, Middle(dialog.GetCells()[2]));
        afterSecond = dialog.GetCellRepaints();
        session.Click(IDC_ORG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(afterSecond, 1);
    EXPECT_EQ(dialog.GetAxis(), 2);
}

// The edits take input only for a specified origin: choosing it enables them and puts the
// caret in x with its text selected; the page centre disables them again.
TEST_F(CoordDialogs, OnlyASpecifiedOriginEnablesTheEdits)
{
    epDlgOrgSystem dialog(nullptr, 1000, 2000, 0, 0);
    bool atStart = true, specified = false, focused = false, centre = true;
    DWORD selStart = 1, selEnd = 0;
    int length = 0;
    session.OnModal(IDD_ORGSYSTEM, [&](HWND) {
        atStart = Enabled(IDC_ORG_X) || Enabled(IDC_ORG_Y);
        session.Click(IDC_ORG_KIND_LAST);
        specified = Enabled(IDC_ORG_X) && Enabled(IDC_ORG_Y);
        focused = ::GetFocus() == Control(IDC_ORG_X);
        ::SendMessageW(Control(IDC_ORG_X), EM_GETSEL, (WPARAM)&selStart, (LPARAM)&selEnd);
        length = ::GetWindowTextLengthW(Control(IDC_ORG_X));
        session.Click(IDC_ORG_KIND_FIRST + 4);
        centre = Enabled(IDC_ORG_X) || Enabled(IDC_ORG_Y);
        session.Click(IDC_ORG_KIND_LAST);
        session.Edit(IDC_ORG_X).Type(u"12.5");
        session.Click(IDC_ORG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(atStart);
    EXPECT_TRUE(specified);
    EXPECT_TRUE(focused);
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ((int)selEnd, length);
    EXPECT_GT(length, 0);
    EXPECT_FALSE(centre);
    EXPECT_EQ(dialog.GetKind(), 5);
    EXPECT_EQ(dialog.GetX(), 1250);
    EXPECT_EQ(dialog.GetY(), 2000);
}

// The reset asks message 2004 with OK and Cancel; Cancel changes nothing, OK sets the axis
// type and the origin kind to 0.
TEST_F(CoordDialogs, ResetAsksAndCancelKeepsEverything)
{
    for (int answer : {IDCANCEL, IDOK})
    {
        answers.answer = answer;
        answers.shown.clear();
        epDlgOrgSystem dialog(nullptr, 300, 400, 5, 3);
        session.OnModal(IDD_ORGSYSTEM, [&](HWND) {
            session.Click(IDC_ORG_RESET);
            session.Click(IDC_ORG_OK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].first, 2004);
        EXPECT_EQ(answers.shown[0].second, (UINT)(MB_OKCANCEL | MB_ICONINFORMATION));
        EXPECT_EQ(dialog.GetKind(), answer == IDOK ? 0 : 5) << answer;
        EXPECT_EQ(dialog.GetAxis(), answer == IDOK ? 0 : 3) << answer;
        EXPECT_EQ(dialog.GetX(), 300);
        EXPECT_EQ(dialog.GetY(), 400);
    }
}

// Values beyond 1073741823 hundredths either way are not taken.
TEST_F(CoordDialogs, ValuesStayWithinTheLimits)
{
    const struct
    {
        const char16_t* typed;
        int expected;
    } cases[] = {{u"10737418.23", 1073741823}, {u"-10737418.23", -1073741823}, {u"0.01", 1}};
    for (const auto& c : cases)
    {
        epDlgOleOrg dialog(nullptr, 0, 0, 0);
        session.OnModal(IDD_OLEORG, [&](HWND) {
            session.Edit(IDC_ORG_X).Type(c.typed);
            session.Click(IDC_ORG_OK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(dialog.GetX(), c.expected);
    }
    for (const char16_t* beyond : {u"10737418.24", u"-10737418.24", u"99999999"})
    {
        epDlgOleOrg dialog(nullptr, 500, 0, 0);
        session.OnModal(IDD_OLEORG, [&](HWND) {
            session.Edit(IDC_ORG_X).Type(beyond);
            session.Click(IDC_ORG_OK);
            if (::IsWindow(session.Scope())) session.Click(IDCANCEL);
        });
        dialog.DoModal();
        session.ExpectModalsDone();
        EXPECT_GE(dialog.GetX(), -epDlgAxisCells::kLimit);
        EXPECT_LE(dialog.GetX(), epDlgAxisCells::kLimit);
    }
}

// Each cell shows its picture of the strip: its two arrows meet at the corner the axes start
// from (top left for A, bottom left for B, top right for C, bottom right for D), and the cells'
// other corners stay white.
TEST_F(CoordDialogs, EachCellShowsItsAxisPicture)
{
    funtest::ProgramPictures pictures;
    epDlgOrgSystem d(nullptr, 0, 0, 0, 0);
    session.OnModal(IDD_ORGSYSTEM, [&](HWND dialog) {
        const funtest::DialogShot snap = funtest::SnapDialog(session, dialog, "coordinate-system.png");
        const ui::Image& shot = snap.shot;
        ASSERT_TRUE(shot.valid());
        const POINT frame = snap.client;
        // Dark pixels in a 7 x 7 square of the picture's corner (the picture's own coordinates).
        auto dark = [&](const RECT& cell, int px, int py) {
            const int left = frame.x + (cell.left + cell.right - 29) / 2, top = frame.y + (cell.top + cell.bottom - 29) / 2;
            int n = 0;
            for (int y = py; y < py + 7; y++)
                for (int x = px; x < px + 7; x++)
                {
                    const DWORD p = shot.Pixel(left + x, top + y);
                    n += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
                }
            return n;
        };
        const POINT corners[4] = {{2, 2}, {2, 20}, {20, 2}, {20, 20}};
        for (int i = 0; i < 4; i++)
        {
            const RECT cell = d.GetCells()[i];
            // Types: bit 1 the x axis to the left, bit 0 the y axis up.
            const int start = (i & 2 ? 2 : 0) | (i & 1 ? 1 : 0);
            EXPECT_GT(dark(cell, corners[start].x, corners[start].y), 4) << "cell " << i << " has no origin corner";
            const int opposite = 3 - start;
            EXPECT_EQ(0, dark(cell, corners[opposite].x, corners[opposite].y)) << "cell " << i;
        }
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}
