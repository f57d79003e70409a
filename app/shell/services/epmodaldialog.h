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
};
