#pragma once
// The tree of the new-document dialog's lists: a double click on the item that is already
// selected presses the dialog's OK, as choosing and confirming in one gesture.
#include <afxcmn.h>

class epTreeListCtrl : public CTreeCtrl
{
public:
    epTreeListCtrl() = default;

protected:
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
