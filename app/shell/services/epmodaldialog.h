#pragma once
// The base of the program's dialogs whose Cancel (the button, Escape, the close box) always ends
// them with IDCANCEL, even while xDialog keeps the keys from ending a dialog; Enter and the rest
// stay xDialog's.
#include "ui/controls/xdialog.h"

class epModalDialog : public xDialog
{
public:
    using xDialog::xDialog;

    void OnCancel() override { EndDialog(IDCANCEL); }

protected:
    // Enter reaches the default button okId: a focused control other than it that takes Return
    // acts there instead; otherwise the dialog's OK.
    void OnDefaultButton(int okId)
    {
        CWnd* focus = GetFocus();
        if (focus && focus->GetDlgCtrlID() != okId && OnReturnKey(focus)) return;
        OnOK();
    }
};
