// The brush picker button and its swatch.
#include "app/shell/eptoolbarbrushbutton.h"

#include "app/dialogs/shape/epdlgbrush.h"
#include "app/shell/services/epbrushbuttonvalue.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/esbrushinfo.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xtoolbarpanel.h"

const WCHAR epToolbarBrushButton::classid_epToolbarBrushButton[] = u"epToolbarBrushButton";
ZOBJECT_IDENTITY(epToolbarBrushButton, xToolbarColorButton)

namespace
{
epBrushButtonValue* BrushValueOf(xButtonValue* value)
{
    return dynamic_cast<epBrushButtonValue*>(value);
}

// The main frame the fill dialog belongs to: the frame of the window the picker reports to.
CWnd* BrushDialogParent(CWnd* wnd)
{
    CWnd* top = wnd ? wnd->GetTopLevelParent() : nullptr;
    return top ? top : wnd;
}
} // namespace

epToolbarBrushButton::epToolbarBrushButton(xBtnInfo* info, DWORD style) : xToolbarColorButton(info, style)
{
}

BOOL epToolbarBrushButton::OnButtonClicked(xToolbarPanel* panel)
{
    if (m_dwFlags & 0x8000) return xToolbarColorButton::OnButtonClicked(panel);
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    if (owner && m_pInfo && m_pInfo->m_nID) ::PostMessageW(owner->GetSafeHwnd(), WM_COMMAND, m_pInfo->m_nID, 0);
    return FALSE;
}

xBasePopupPanel* epToolbarBrushButton::GetPopupPanel(xToolbarPanel* panel)
{
    return xToolbarColorButton::GetPopupPanel(panel);
}

BOOL epToolbarBrushButton::OnFavorite(CWnd* wnd, int index)
{
    if (!m_pFavorites || !m_pValue || !m_pFavorites->ApplyFavorite(m_pValue, index)) return FALSE;
    PostButtonCommand(wnd);
    return TRUE;
}

void epToolbarBrushButton::OnColorSel(CWnd* wnd, DWORD colour)
{
    epBrushButtonValue* value = BrushValueOf(m_pValue);
    if (!value) return;
    value->SetSolidColour(colour);
    PostButtonCommand(wnd);
}

void epToolbarBrushButton::OnDrawColor(CDC* dc, RECT* rect)
{
    if (epBrushButtonValue* value = BrushValueOf(m_pValue)) DrawBrushSwatch(&value->GetShownBrush(), dc, rect);
}

DWORD epToolbarBrushButton::GetDialogStartColour(DWORD valueWord, const esBrushInfo& shown, BOOL transparency)
{
    DWORD colour = shown.m_byType == ES_BRUSH_SOLID ? shown.m_crSolid : valueWord;
    const DWORD alpha = transparency && shown.m_byType != ES_BRUSH_NONE ? shown.m_byAlpha : 255;
    if (colour >= 0x1000000) return (colour & 0x00FFFFFF) | (alpha << 24);
    if (colour & 0xFF00) return (colour & 0xFF00FF) | (alpha << 8);
    return 0;
}

void epToolbarBrushButton::OnFinishPopup(CWnd* wnd, int result)
{
    epBrushButtonValue* value = BrushValueOf(m_pValue);
    if (!wnd || !value) return;
    switch (result)
    {
    case 7:
        value->SetSolidColour(0);
        break;
    case 8:
    {
        const DWORD start = GetDialogStartColour(value->GetValue(), value->GetShownBrush(), IsTransparentEnabled());
        xColorDialog dialog(BrushDialogParent(wnd), start, IsTransparentEnabled(), 1);
        if (dialog.DoModal() != IDOK) return;
        esBrushInfo chosen;
        chosen.SetAsSolidBrushEx(dialog.GetSelColor());
        value->SetBrush(chosen);
        break;
    }
    case 9:
    {
        esBrushInfo edited(value->GetShownBrush());
        epDlgBrush dialog(&edited, IsTransparentEnabled(), BrushDialogParent(wnd));
        if (RunModalDialog(&dialog) != IDOK) return;
        value->SetBrush(edited);
        break;
    }
    default:
        ::PostMessageW(wnd->GetSafeHwnd(), WM_COMMAND, (WPARAM)result, 0);
        return;
    }
    PostButtonCommand(wnd);
}

void DrawBrushSwatch(const esBrushInfo* brush, CDC* dc, RECT* rect)
{
    if (!brush || brush->m_byType == ES_BRUSH_NONE || !dc || !rect) return;
    esBrushInfo normal(*brush);
    normal.NormalMasks(0);
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0) return;
    esColorScheme* scheme = esColorScheme::GetActiveColorScheme();

    if (normal.m_byType != 21)
    {
        xMemDC mem(dc, rect);
        RECT area{0, 0, width, height};
        wqFillTrsBackround(&mem, &area, zPixel(8), zPixel(8), 0, 0);
        eg_gui::GDC gdc(mem.GetSafeHdc());
        normal.FillRect(&gdc, &area, normal.m_byAlpha, scheme);
        mem.EndPaint(SRCCOPY);
        return;
    }

    // Scale 4: drawn into a buffer four times as large and scaled down, so that the small
    // swatch still shows the brush's own pattern.
    HDC target = dc->GetSafeHdc();
    HDC big = ::CreateCompatibleDC(target);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, width * 4, height * 4);
    if (!big || !bitmap)
    {
        if (bitmap) ::DeleteObject(bitmap);
        if (big) ::DeleteDC(big);
        return;
    }
    HGDIOBJ old = ::SelectObject(big, bitmap);
    {
        CDC bigDC;
        bigDC.Attach(big);
        RECT area{0, 0, width * 4, height * 4};
        wqFillTrsBackround(&bigDC, &area, zPixel(8) * 4, zPixel(8) * 4, 0, 0);
        eg_gui::GDC gdc(big);
        normal.FillRect(&gdc, &area, normal.m_byAlpha, scheme);
        bigDC.Detach();
    }
    ::SetStretchBltMode(target, HALFTONE);
    ::StretchBlt(target, rect->left, rect->top, width, height, big, 0, 0, width * 4, height * 4, SRCCOPY);
    ::SelectObject(big, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(big);
}
