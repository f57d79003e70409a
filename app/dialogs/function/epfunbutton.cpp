// The function button and the typing of a chosen call.
#include "app/dialogs/function/epfunbutton.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/dialogs/controls/epitemtext.h"
#include "app/dialogs/function/epdlgfunbox.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"

// Draws a plus sign and, on a click, runs the function box modally and types its answer into the
// bound edit. OnClick takes the edit's selection before the box opens, puts focus and selection
// back afterwards, and calls InsertCall only when the box ends with IDOK. InsertCall sends WM_CHAR
// messages, so the edit receives the call as if it had been typed.
IMPLEMENT_DYNAMIC(epFunButton, epSmallButton)

void epFunButton::DrawGlyph(CDC* dc, RECT* rect, int state)
{
    const int inset = zPixel(4);
    const RECT r = {rect->left + inset, rect->top + inset, rect->right - inset, rect->bottom - inset};
    if (r.right <= r.left || r.bottom <= r.top) return;
    const COLORREF colour = ::GetSysColor(state == StateDisabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), pen);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    dc->MoveTo(r.left, cy);
    dc->LineTo(r.right, cy);
    dc->MoveTo(cx, r.top);
    dc->LineTo(cx, r.bottom);
    ::SelectObject(dc->GetSafeHdc(), old);
    ::DeleteObject(pen);
}

void epFunButton::OnClick()
{
    HWND edit = m_hTargetEdit;
    if (!edit || !::IsWindow(edit)) return;
    DWORD start = 0, end = 0;
    ::SendMessageW(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    m_bBusy = 1;
    m_bHot = 0;
    ::ReleaseCapture();
    Invalidate();
    UpdateWindow();

    epDlgFunBox box(this);
    const INT_PTR answer = RunModalDialog(&box);

    m_bBusy = 0;
    // The modal loop dispatches messages, so the edit may have been destroyed meanwhile; its
    // handle is tested again before use.
    if (!::IsWindow(edit)) return;
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, start, end);
    if (answer == IDOK) InsertCall(edit, box.m_strResult.GetString(), (int)start, (int)end);
}

void epFunButton::InsertCall(HWND edit, const WCHAR* entry, int start, int end)
{
    if (!edit || !entry) return;
    if (start > end) std::swap(start, end);
    // The selected text, taken before typing replaces it.
    std::u16string selected;
    if (end > start)
    {
        const zwstr text = epWindowText(edit);
        const int length = text.GetLength();
        if (start < length)
            selected.assign(text.GetString() + start, (size_t)(std::min(end, length) - start));
    }
    ::SendMessageW(edit, EM_SETSEL, start, end);
    int upToParen = 0;
    bool open = false;
    for (const WCHAR* p = entry; *p; ++p)
    {
        // Everything up to and including the first "(" is typed; after it only commas and closing
        // brackets pass, so "log(a, b)" is typed as "log(,)".
        if (!open)
        {
            ::SendMessageW(edit, WM_CHAR, *p, 1);
            ++upToParen;
            open = *p == '(';
        }
        else if (*p == ',' || *p == ')')
            ::SendMessageW(edit, WM_CHAR, *p, 1);
    }
    // With start 3 and "log(a, b)", upToParen is 4 and the caret goes to 7, just before the comma,
    // where the saved selection is typed.
    const int caret = start + upToParen;
    ::SendMessageW(edit, EM_SETSEL, caret, caret);
    for (WCHAR c : selected)
        ::SendMessageW(edit, WM_CHAR, c, 1);
}
