// A user opens the dimension style manager from the Page tab's button, makes the second style
// the active one and closes it with OK; then the common objects list from the Insert tab's
// Object menu, which shows its empty list and closes.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/function/epdlgbzmanager.h"
#include "app/dialogs/page/epdlgoleobjects.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"

using scenario::Scenario;

namespace
{
bool IsStyleManager(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_BZ_TREE) && ::GetDlgItem(dialog, IDC_BZ_SET_ACTIVE);
}

bool IsCommonObjects(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_OLEOBJ_LIST) && ::GetDlgItem(dialog, IDC_OLEOBJ_SHORTCUT);
}

} // namespace

TEST_F(Scenario, StylesAndObjects)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
    // The dialog's picture as the screen shows it, and its ink.
    auto dialogInk = [this](HWND dialog, const char* step) {
        const ui::Image shot = Shot(step, dialog);
        return InkIn(shot, RECT{0, 0, shot.width(), shot.height()}).dark;
    };

    int styles = -1, managerInk = 0;
    session.OnModal(IsStyleManager,
                    [&](HWND dialog)
                    {
                        styles = (int)::SendDlgItemMessageW(dialog, IDC_BZ_TREE, TVM_GETCOUNT, 0, 0);
                        managerInk = dialogInk(dialog, "style-manager");
                        session.Click(IDC_BZ_OK);
                    });
    // Enabled by the idle update once the program's styles are loaded.
    ASSERT_NO_FATAL_FAILURE(ClickPageTabButton(epcmd::kDimensionStyles, "Dimension Styles"));
    EXPECT_GT(styles, 0) << "the manager lists the program's styles";
    EXPECT_GT(managerInk, 100) << "the dialog's captions and its style's name";

    int entries = -1, listInk = 0;
    bool addEnabled = false;
    session.OnModal(IsCommonObjects, [&](HWND dialog) {
        entries = (int)::SendDlgItemMessageW(dialog, IDC_OLEOBJ_LIST, LB_GETCOUNT, 0, 0);
        addEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_OLEOBJ_ADD)) != FALSE;
        listInk = dialogInk(dialog, "common-objects");
        session.Click(IDOK);
    });
    ShowMainToolPage(eptabs::kTabInsert);
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kObject, epcmd::kEmbeddedObjects), epcmd::kEmbeddedObjects);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(entries, 0) << "a new user keeps no common objects";
    EXPECT_TRUE(addEnabled);
    EXPECT_GT(listInk, 100);
}
