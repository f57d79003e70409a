// The check tree's state pictures in a process that starts at 120 dpi, before any size is
// worked out: zPixel(19) is 23, so the 20-pixel pictures and rows of 23 pixels.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epchecktreectrl.h"
#include "app/exam/epdlghidemanager.h"
#include "app/shell/epbitmaploader.h"
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"

namespace
{
// The manager's dialog on a record with one hidden heading level.
class CheckTreeAt120 : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { zApiSetDIP(120); }
    epBitmapLoader loader;
};
} // namespace

TEST_F(CheckTreeAt120, TheLargePicturesAreUsed)
{
    paratest::TextHost host({});
    ui::Session session;
    EXPECT_EQ(zPixel(19), 23);
    EXPECT_EQ(epCheckTreeCtrl::UseSmallImages(), 0);
    BYTE record[33] = {};
    record[2] = 1;
    epDlgHideManager d(record, nullptr);
    session.OnModal(IDD_HIDEMANAGER, [&](HWND) {
        epCheckTreeCtrl& tree = d.GetTree();
        EXPECT_EQ(tree.GetItemHeight(), 23);
        HIMAGELIST states = (HIMAGELIST)::SendMessageW(tree.GetSafeHwnd(), TVM_SETIMAGELIST, TVSIL_STATE, 0);
        ASSERT_NE(states, nullptr) << "the pictures are built beside the program";
        int cx = 0, cy = 0;
        ImageList_GetIconSize(states, &cx, &cy);
        EXPECT_EQ(cx, 20);
        EXPECT_EQ(cy, 20);
        EXPECT_EQ(ImageList_GetImageCount(states), 4);
        ::SendMessageW(tree.GetSafeHwnd(), TVM_SETIMAGELIST, TVSIL_STATE, (LPARAM)states);
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
    CWnd::DeleteTempMap();
}
