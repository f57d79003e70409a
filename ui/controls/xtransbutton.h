#pragma once
// The transparency field of the fill and colour dialogs: an edit that shows a transparency
// percentage ("50 %") and keeps the value as an alpha (255 opaque, 0 clear). Only digits are
// typed; each keystroke that changes the value is reported to the xDialog parent as
// OnChangeNotify(id, alpha) and, when the field is linked to a colour button, repaints that
// button, whose colour then carries the alpha. The drop-down scale of the framework is not
// offered: the percentage is typed.
#include <afxwin.h>

#include "ui/frame/xedit.h"

class xColorButton;

class xTransButton : public xEdit
{
    DECLARE_DYNAMIC(xTransButton)
public:
    xTransButton() = default;

    void SetID(UINT id) { m_nID = id; }
    int GetValue() const { return m_nValue; }
    void SetBkColor(DWORD argb) { m_clrBack = argb; }
    DWORD GetBkColor() const { return m_clrBack; }
    // A positive alpha (or 0 in hundred mode) shows its percentage; 0 disables the field and
    // shows nothing; below 0 shows nothing (the selected objects differ). With notify the
    // parent and the linked button hear of it.
    void SetValue(int alpha, BOOL notify);
    // 100 % (alpha 0) may be typed.
    void SetHundredMode() { m_nMaxPercent = 100; }
    // Links the button both ways (borrowed; the button must outlive the link).
    void SetColorButton(xColorButton* button);

    // Both rounded half up: 100 - alpha / 2.55, and 255 - percent x 2.55.
    static int PercentFromAlpha(int alpha);
    static int AlphaFromPercent(int percent);

protected:
    // The text before the first blank, else before the first "%".
    CString GetWindowString() const;
    // The typed percentage taken in; FALSE when the alpha did not change.
    BOOL UpdateValue();
    void Tell();
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnContextMenu(CWnd*, CPoint) {}
    DECLARE_MESSAGE_MAP()

private:
    xColorButton* m_pColorButton = nullptr; // borrowed
    int m_nValue = 0;
    int m_nMaxPercent = 99;
    UINT m_nID = 0;
    DWORD m_clrBack = 0;
};
