#pragma once
// For the drawn lists' tests: one entry of an owner-drawn combo box painted on a white
// off-screen surface through the box's own DrawItem, as the list or the selection field asks.
#include <afxwin.h>
#include <afxctrls.h>

#include "testsupport/testsupport.h"

namespace drawentry
{
// Paints entry `index` (-1 the empty field) into (x, y, x + w, y + h) of the surface.
inline void Paint(CComboBox& box, testsupport::DibSurface& surface, int index, int x, int y, int w, int h,
                  UINT state = 0)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = (UINT)box.GetDlgCtrlID();
    item.itemID = (UINT)index;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = box.m_hWnd;
    item.hDC = surface.dc();
    item.rcItem = RECT{x, y, x + w, y + h};
    item.itemData = index >= 0 ? box.GetItemData(index) : 0;
    box.DrawItem(&item);
}

// The surface's red, green and blue at a point.
inline COLORREF Rgb(const testsupport::DibSurface& surface, int x, int y)
{
    const DWORD p = surface.Pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Whether a pixel is dark (the samples' ink on the white back).
inline bool Dark(const testsupport::DibSurface& surface, int x, int y)
{
    const COLORREF c = Rgb(surface, x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 110;
}
} // namespace drawentry
