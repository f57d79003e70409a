// The new-document dialog's tree.
#include "app/dialogs/page/eptreelistctrl.h"

#include "app/dialogs/page/epdlgdoctype.h"

BEGIN_MESSAGE_MAP(epTreeListCtrl, CTreeCtrl)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void epTreeListCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    HTREEITEM hit = HitTest(point);
    if (hit && hit == GetSelectedItem())
    {
        // The dialog lies above the tab page and the tab control.
        for (HWND up = ::GetParent(m_hWnd); up; up = ::GetParent(up))
            if (auto* dialog = dynamic_cast<epDlgDocType*>(CWnd::FromHandlePermanent(up)))
            {
                dialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_DOCTYPE_OK, BN_CLICKED), 0);
                break;
            }
    }
    CTreeCtrl::OnLButtonDblClk(flags, point);
}
