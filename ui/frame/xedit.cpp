// The edit base with its button strip.
#include "ui/frame/xedit.h"

#include "platform/user/include/winimm.h"
#include "ui/controls/wqhelpers.h"

IMPLEMENT_DYNAMIC(xEdit, CEdit)

BEGIN_MESSAGE_MAP(xEdit, CEdit)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

LRESULT xEdit::OnNcCalcSizeMessage(WPARAM, LPARAM lParam)
{
    // The first rectangle is the proposed client area in both forms of the message.
    if (RECT* r = reinterpret_cast<RECT*>(lParam))
    {
        r->right -= wqGetComboBoxWidth() - 1;
        r->top += 1;
        r->bottom -= 1;
    }
    return Default();
}

void xEdit::OnSetFocus(CWnd* old)
{
    CEdit::OnSetFocus(old);
    ::ImmAssociateContext(m_hWnd, nullptr);
}
