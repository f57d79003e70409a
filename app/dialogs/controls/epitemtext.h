#pragma once
// The whole text of a window or of a dialog's control, however long: the length is asked first,
// so no fixed buffer cuts it.
#include <windows.h>

#include "base/zstring.h"

// Empty for no window.
inline zwstr epWindowText(HWND window)
{
    const int length = window ? ::GetWindowTextLengthW(window) : 0;
    zwstr text;
    if (length > 0)
    {
        WCHAR* buffer = text.GetBuffer((unsigned)length + 1);
        ::GetWindowTextW(window, buffer, length + 1);
        text.ReleaseBuffer(length);
    }
    return text;
}

// Empty when the dialog has no such control.
inline zwstr epItemText(HWND dialog, int id)
{
    return epWindowText(::GetDlgItem(dialog, id));
}
