// The colour scheme dialog's favourites in a process that starts at 144 dpi, before any size is
// worked out: the rows are taller than at 96 dpi, and after the wheel has scrolled the list a
// click on a drawn cell chooses that very scheme.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/ephelper.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/testing/userdata_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class SchemesAt144 : public paratest::DialogTest
{
protected:
    static void SetUpTestSuite() { zApiSetDIP(144); }
    SchemesAt144() : DialogTest({{2144, u"Favorites"}, {2147, u"Document"}, {2142, u"Custom"}})
    {
        sheet.LoadStandardScheme();
    }

    estest::UserDataFolder data{"schemes144"};
    epDialogManager messages;
    esColorSheet sheet{nullptr};
};
} // namespace

TEST_F(SchemesAt144, AClickAfterTheWheelChoosesTheCellDrawnThere)
{
    EXPECT_EQ(zPixel(20), 30) << "the process is at 144 dpi";
    epDlgColorScheme dialog(&sheet, nullptr, nullptr);
    session.OnModal(IDD_EPDLGCOLORSCHEME, [&](HWND) {
        // The favourites' tab, then a click on the first cell gives the list the keyboard.
        RECT tab{};
        ::SendMessageW(dialog.m_tab.GetSafeHwnd(), TCM_GETITEMRECT, 0, (LPARAM)&tab);
        session.Click(dialog.m_tab.GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        session.PumpUntilIdle();
        epWndColorSchem& list = dialog.GetFavourites()->GetListWnd();
        ASSERT_GT(list.GetCount(), 8);
        RECT first{}, below{};
        ASSERT_TRUE(list.GetDrawnCellRect(0, &first));
        ASSERT_TRUE(list.GetDrawnCellRect(4, &below));
        const int pitch = below.top - first.top;
        EXPECT_EQ(pitch, list.RowPitch()) << "cell 4 starts the second row";
        EXPECT_NE(pitch, 80) << "the pitch is the drawn one, not a fixed row";
        EXPECT_GT(first.bottom - first.top, 0);
        session.Click(list.GetSafeHwnd(), POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
        session.PumpUntilIdle();
        EXPECT_EQ(list.GetSelection(), 0);
        // One turn of the wheel towards the user scrolls one row.
        session.Wheel(list.GetSafeHwnd(), POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2}, -120);
        session.PumpUntilIdle();
        RECT moved{};
        ASSERT_TRUE(list.GetDrawnCellRect(4, &moved));
        EXPECT_EQ(moved.top, first.top) << "the wheel moves by the drawn pitch";
        for (int i : {4, 5, 7, 8})
        {
            // Apart in time, so that no two clicks make a double click.
            session.Advance(800);
            RECT cell{};
            ASSERT_TRUE(list.GetDrawnCellRect(i, &cell));
            session.Click(list.GetSafeHwnd(), POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            session.PumpUntilIdle();
            EXPECT_EQ(list.GetSelection(), i) << i;
        }
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    session.ExpectModalsDone();
}
