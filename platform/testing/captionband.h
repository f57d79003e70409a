#pragma once
// The press of a band that draws its own caption, handed on as a drawn caption hands it.
#include <windows.h>

namespace uitest
{
// Hands a press in the band (lParam of its WM_LBUTTONDOWN) to its top-level window as
// WM_NCLBUTTONDOWN in screen coordinates: HTTOP on its top rows, which size the window from the
// top edge, HTCAPTION on the rest, which moves it.
inline LRESULT HandCaptionPressOn(HWND band, LPARAM lParam, int topEdge)
{
    POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
    const WPARAM hit = p.y < topEdge ? HTTOP : HTCAPTION;
    ClientToScreen(band, &p);
    SendMessageW(GetParent(band), WM_NCLBUTTONDOWN, hit, MAKELPARAM(p.x, p.y));
    return 0;
}
} // namespace uitest
