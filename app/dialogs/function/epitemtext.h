#pragma once
// The whole text of a dialog's control, empty when the dialog has no such control.
#include <windows.h>

#include "base/zstring.h"

inline zwstr epItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    const int length = item ? ::GetWindowTextLengthW(item) : 0;
    zwstr text;
    if (length > 0)
    {
        WCHAR* buffer = text.GetBuffer((unsigned)length + 1);
        ::GetWindowTextW(item, buffer, length + 1);
        text.ReleaseBuffer(length);
    }
    return text;
}
