// The close question for embedded documents opens on the choice last made (the first start's
// choice is the frame commands' test), which OK reads from the radios.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/shell/epdlgoleclose.h"
#include "platform/testing/uidriver.h"

namespace
{
// Recognises the dialog by its two radios, both of which must be present.
bool IsOleClose(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_OLECLOSE_DOCONLY) && ::GetDlgItem(dialog, IDC_OLECLOSE_EXIT);
}

// The two dialogs are separate objects, so the choice has to outlive the first one, and the blocks
// depend on their order.
TEST(OleCloseDialog, OpensOnTheLastChoiceAndOkTakesTheCheckedRadio)
{
    ui::Session session;
    {
        epDlgOleClose dialog(nullptr);
        // Registered before DoModal, which does not return until the dialog closes.
        session.OnModal(IsOleClose,
                        [&](HWND)
                        {
                            // Picked explicitly, so the result does not depend on the choice in
                            // force before the test.
                            session.Click(IDC_OLECLOSE_EXIT);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Asked after DoModal has destroyed the window, so OK must have stored the radio's state.
        EXPECT_EQ(dialog.IsDocOnly(), 0);
    }
    {
        epDlgOleClose dialog(nullptr);
        session.OnModal(IsOleClose,
                        [&](HWND d)
                        {
                            // Checked before any click, while the radios still show what the
                            // dialog opened with.
                            EXPECT_EQ(::IsDlgButtonChecked(d, IDC_OLECLOSE_EXIT), (UINT)BST_CHECKED)
                                << "the choice kept from the last";
                            EXPECT_EQ(::IsDlgButtonChecked(d, IDC_OLECLOSE_DOCONLY), (UINT)BST_UNCHECKED);
                            // Switching away from the kept choice shows that OK reads the radios
                            // rather than repeating the old value.
                            session.Click(IDC_OLECLOSE_DOCONLY);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.IsDocOnly(), 1);
    }
    session.ExpectModalsDone();
}
} // namespace
