// The fill dialog's page base: OK's apply message answered by the page's ApplyToBrush.
#include "app/dialogs/shape/epbrushpage.h"

BEGIN_MESSAGE_MAP(epBrushPage, xDialog)
ON_MESSAGE(EPM_BRUSHPAGEAPPLY, OnApplyMessage)
END_MESSAGE_MAP()

LRESULT epBrushPage::OnApplyMessage(WPARAM, LPARAM)
{
    return ApplyToBrush();
}
