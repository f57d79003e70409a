#pragma once
// The framework's fixed-width integer box: a small field with a set number of digit places
// (the year, month, hour... fields of a date), whose value may be written with leading zeros.
// Once the field is full, typing overwrites digits in place. Unlike xNumEdit it keeps
// out-of-range values (the box only turns invalid), and it has no unit label, no value hook
// and no context menu.
#include <afxwin.h>
#include "ui/controls/xnumedit.h"

class xNumBox : public xNumText
{
    DECLARE_DYNAMIC(xNumBox)
public:
    xNumBox() = default;

    // Neither call rewrites the text or revalidates.
    void SetFormat(int width, BOOL leadingZeros)
    {
        m_nWidth = width;
        m_bLeadingZeros = leadingZeros;
    }
    void SetMinMax(INT64 min, INT64 max)
    {
        m_nMin = min;
        m_nMax = max;
    }
    // Stored as given; out of range only marks the box invalid.
    void SetValue(INT64 v);
    // Writes the stored value, padded with zeros to the width when asked.
    void NormalString();
    BOOL GetNumFromWindowText(INT64& out);
    // Stores what the text holds, even out of range; with a message the user is told the range.
    BOOL UpdateData(BOOL withMessage);
    BOOL OnSpin(int delta) override;

    int GetWidth() const { return m_nWidth; }
    BOOL HasLeadingZeros() const { return m_bLeadingZeros; }

protected:
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChangeReflect();
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    void SetInvalid(BOOL invalid);

    BOOL m_bNotify = 1;
    int m_nWidth = 4;
    BOOL m_bLeadingZeros = 0;
};
