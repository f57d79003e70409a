#pragma once
// A dialog with a drawing area the user clicks: every press and double press of either button
// goes to AreaClick (step 1 for the left button, -1 for the right) before the dialog's own
// handling, so that fast clicks are not lost as double clicks.
#include <windows.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class epAreaClickDialog : public epModalDialog
{
public:
    epAreaClickDialog(UINT templateId, CWnd* parent) : epModalDialog(templateId, parent) {}

protected:
    virtual void AreaClick(CPoint point, int step) = 0;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
