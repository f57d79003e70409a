/*
 * Turns mouse presses in the dialog into AreaClick steps, +1 for the left button and -1 for the
 * right. Double-click messages step as well, so two quick left clicks count +2; the base handler
 * runs after each step.
 */
#include "app/dialogs/function/epareaclickdialog.h"

#include <afxwin.h>

BEGIN_MESSAGE_MAP(epAreaClickDialog, xDialog)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONDBLCLK()
END_MESSAGE_MAP()

void epAreaClickDialog::OnLButtonDown(UINT flags, CPoint point)
{
    AreaClick(point, 1);
    xDialog::OnLButtonDown(flags, point);
}

void epAreaClickDialog::OnLButtonDblClk(UINT flags, CPoint point)
{
    AreaClick(point, 1);
    xDialog::OnLButtonDblClk(flags, point);
}

void epAreaClickDialog::OnRButtonDown(UINT flags, CPoint point)
{
    AreaClick(point, -1);
    xDialog::OnRButtonDown(flags, point);
}

void epAreaClickDialog::OnRButtonDblClk(UINT flags, CPoint point)
{
    AreaClick(point, -1);
    xDialog::OnRButtonDblClk(flags, point);
}
