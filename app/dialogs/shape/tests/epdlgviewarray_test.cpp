// The view point and array copy dialogs through the UI driver: the view codes of the fourteen
// buttons, equal views refused, the array's offsets in canvas units and its range message.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/shape/epdlgarray.h"
#include "app/dialogs/shape/epdlgviewmode.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/tests/appfixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class ViewArrayDialogTest : public paratest::DialogTest
{
protected:
    ViewArrayDialogTest() : DialogTest({{2526, u"Enter a number from %s to %s."}}) {}
    apptest::RecordingDialogs messages;
};
} // namespace

// Each index's buttons give its view code: 0, 16, 32, 1, 2, 4, 8.
TEST_F(ViewArrayDialogTest, EachViewButtonGivesItsCode)
{
    const DWORD codes[7] = {0, 16, 32, 1, 2, 4, 8};
    for (int i = 1; i < 7; i++)
    {
        epDlgViewMode dialog(nullptr);
        session.OnModal(IDD_EPDLGVIEWMODE,
                        [&](HWND hwnd)
                        {
                            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, kViewSourceIds[0])) << "starts at Front";
                            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, kViewTargetIds[0]));
                            session.Click(kViewSourceIds[i]);
                            session.Click(kViewTargetIds[7 - i]);
                            session.Click(IDOK);
                        });
        ASSERT_EQ(IDOK, dialog.DoModal()) << i;
        session.ExpectModalsDone();
        EXPECT_EQ(codes[i], dialog.GetSourceView()) << i;
        EXPECT_EQ(codes[7 - i], dialog.GetTargetView()) << i;
    }
}

// OK at once: both at Front, message 2397, the dialog stays.
TEST_F(ViewArrayDialogTest, EqualViewsAreRefused)
{
    epDlgViewMode dialog(nullptr);
    EXPECT_TRUE(shapetest::StaysOpenOnOk(session, dialog, IDD_EPDLGVIEWMODE));
    EXPECT_EQ(messages.Numbers(), std::vector<WORD>{IDS_VIEWMODE_SAME});
}

// 12.50 across three times hands 5000 and 3; every opening starts at 0; a count over 100 is
// refused with the range message.
TEST_F(ViewArrayDialogTest, TheArrayHandsCanvasUnitsAndCounts)
{
    epDlgArray dialog(nullptr);
    session.OnModal(IDD_EPDLGARRAY,
                    [&](HWND hwnd)
                    {
                        EXPECT_EQ(u"0", paratest::Text(::GetDlgItem(hwnd, IDC_ARRAY_COLUMNS)));
                        session.Edit(IDC_ARRAY_HSPACE).Type(u"12.5");
                        session.Edit(IDC_ARRAY_COLUMNS).Type(u"3");
                        session.Edit(IDC_ARRAY_VSPACE).Type(u"-1");
                        session.Click(IDOK);
                    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    session.ExpectModalsDone();
    EXPECT_EQ(5000, dialog.GetHSpacing());
    EXPECT_EQ(3, dialog.GetColumns());
    EXPECT_EQ(-400, dialog.GetVSpacing());
    EXPECT_EQ(0, dialog.GetRows());

    epDlgArray refused(nullptr);
    EXPECT_TRUE(shapetest::StaysOpenOnOk(session, refused, IDD_EPDLGARRAY,
                                         [&] { session.Edit(IDC_ARRAY_ROWS).Type(u"101"); }));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(u"Enter a number from ", messages.shown[0].text.substr(0, 20));
}
