// The benzene ring dialog scripted through its window: the ring-type grid, corner lines and
// label squares clicked on the drawing, a baseline chosen, and the codes OK gives.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/dialogs/function/epdlgben.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class BenzeneDialog : public ::testing::Test
{
protected:
    // The area's top-left in the dialog's client.
    static POINT AreaOrigin(HWND dialog)
    {
        RECT area{};
        ::GetWindowRect(::GetDlgItem(dialog, IDC_BEN_AREA), &area);
        ::MapWindowPoints(nullptr, dialog, (POINT*)&area, 2);
        return POINT{area.left, area.top};
    }
    // A point of the area, in the dialog's client.
    static POINT InDialog(HWND dialog, POINT p)
    {
        const POINT o = AreaOrigin(dialog);
        return POINT{o.x + p.x, o.y + p.y};
    }
    static POINT Between(POINT a, POINT b) { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
    // Presses ring type index of the grid.
    void PickType(HWND dialog, const epDlgBen& d, int index)
    {
        const RECT r = d.Grid().GetButtonRect(index);
        session.Click(::GetDlgItem(dialog, IDC_BEN_TYPE), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // Presses apart, so that the next one is no double press.
        session.Advance(1000);
    }
    void ClickArea(HWND dialog, POINT p)
    {
        session.Click(dialog, InDialog(dialog, p));
        session.Advance(1000);
    }

    funtest::TableHelper strings;
    ui::Session session;
    funtest::OwnerWindow owner;
};

using funtest::NearColour;

// Pixels of the colour within a few pixels of p (dialog client coordinates).
int Around(const ui::Image& shot, POINT p, COLORREF colour, int reach = 2)
{
    int n = 0;
    for (int y = p.y - reach; y <= p.y + reach; y++)
        for (int x = p.x - reach; x <= p.x + reach; x++)
            if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && NearColour(shot.Pixel(x, y), colour, 40)) n++;
    return n;
}
} // namespace

// Unchanged, OK gives the private character of the double-bond ring standing on a corner.
TEST_F(BenzeneDialog, OkUnchangedGivesTheDefaultRing)
{
    epDlgBen d(&owner);
    session.OnModal(IDD_BENZENE, [&](HWND) {
        EXPECT_EQ(2, d.Grid().GetCurSel());
        EXPECT_EQ(0xF072, d.GetGlyph());
        session.Click(IDOK);
    });
    EXPECT_EQ(IDOK, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_EQ(0x25000072u, d.GetCode());
    EXPECT_EQ(0, d.GetKind());
}

// The plain ring on a corner picked from the grid, bonds clicked at the top and bottom corners,
// baseline candidate 1: the drawing shows both bonds and the red candidate, OK gives the code.
// The picture goes to build/test-output/dialogs/benzene.png.
TEST_F(BenzeneDialog, BondsAndABaselineClickedOnTheDrawing)
{
    epDlgBen d(&owner);
    session.OnModal(IDD_BENZENE, [&](HWND dialog) {
        PickType(dialog, d, 0);
        ASSERT_EQ(0xF071, d.GetGlyph());
        ClickArea(dialog, Between(d.CornerPoint(0), d.End(0)));
        ClickArea(dialog, Between(d.CornerPoint(3), d.End(3)));
        ClickArea(dialog, POINT{20, d.CandidateY(1)});
        EXPECT_TRUE(d.HasBond(0));
        EXPECT_TRUE(d.HasBond(3));
        EXPECT_EQ(1, d.GetBaseline(false));
        const funtest::DialogShot snap = funtest::SnapDialog(session, dialog, "benzene.png");
        const ui::Image& shot = snap.shot;
        ASSERT_TRUE(shot.valid());
        const POINT frame = snap.client;
        auto at = [&](POINT p) {
            const POINT q = InDialog(dialog, p);
            return POINT{q.x + frame.x, q.y + frame.y};
        };
        const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_GT(Around(shot, at(Between(d.CornerPoint(0), d.End(0))), text, 0), 0) << "the top bond";
        EXPECT_GT(Around(shot, at(Between(d.CornerPoint(3), d.End(3))), text, 0), 0) << "the bottom bond";
        EXPECT_EQ(0, Around(shot, at(Between(d.CornerPoint(1), d.End(1))), text, 0)) << "no bond at corner 1";
        EXPECT_GT(Around(shot, at(POINT{25, d.CandidateY(1)}), RGB(255, 0, 0), 0), 0) << "the chosen baseline";
        EXPECT_EQ(0, Around(shot, at(POINT{25, d.CandidateY(0)}), RGB(255, 0, 0), 0)) << "the others are faint";
        session.Click(IDOK);
    });
    EXPECT_EQ(IDOK, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_EQ(0x25004971u, d.GetCode());
    EXPECT_EQ(0, d.GetKind());
}

// A lying ring with a label at corner 1 and its baseline at the labels above: the kind word and
// the data word of the chemistry template; a second press on the label square takes it back.
TEST_F(BenzeneDialog, ALabelledBondOnALyingRing)
{
    epDlgBen d(&owner);
    session.OnModal(IDD_BENZENE, [&](HWND dialog) {
        PickType(dialog, d, 1);
        ASSERT_EQ(0xF076, d.GetGlyph());
        EXPECT_EQ(1, d.Grid().GetCurSel());
        EXPECT_FALSE(d.IsAvailable(6));
        ClickArea(dialog, d.End(4));
        ClickArea(dialog, d.End(4));
        EXPECT_FALSE(d.HasLabel(4));
        ClickArea(dialog, d.End(1));
        EXPECT_TRUE(d.HasLabel(1));
        EXPECT_TRUE(d.IsAvailable(6));
        ClickArea(dialog, POINT{20, d.CandidateY(6)});
        EXPECT_EQ(6, d.GetBaseline(true));
        session.Click(IDOK);
    });
    EXPECT_EQ(IDOK, d.DoModal());
    EXPECT_EQ(0x0082, d.GetKind());
    EXPECT_EQ(0x1076u, d.GetCode());
}

TEST_F(BenzeneDialog, CancelEndsWithCancel)
{
    epDlgBen d(&owner);
    session.OnModal(IDD_BENZENE, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(IDCANCEL, d.DoModal());
}
