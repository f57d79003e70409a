// The visual manager's flags, colours, measuring and plain tab and menu faces.
#include "ui/controls/xvisualmanager.h"
#include "base/zsystem.h"
#include "ui/controls/xglobaldata.h"

#include <cstring>

namespace
{
xVisualManager* g_visualManager = nullptr; // owned; lives for the process

// The regular interface font, or the system's GUI font before the fonts are made.
HGDIOBJ InterfaceFont()
{
    HGDIOBJ font = globalData.uiFont.GetSafeHandle();
    return font ? font : ::GetStockObject(DEFAULT_GUI_FONT);
}

// The extent of count units of text in the interface font, measured in a memory context.
SIZE MeasureInterfaceText(const WCHAR* text, int count)
{
    SIZE size{0, 0};
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc) return size;
    HGDIOBJ old = ::SelectObject(dc, InterfaceFont());
    ::GetTextExtentPoint32W(dc, text, count, &size);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return size;
}
} // namespace

xVisualManager::~xVisualManager()
{
    if (m_hCtrlBrush) ::DeleteObject(m_hCtrlBrush);
    if (m_hFaceBrush) ::DeleteObject(m_hFaceBrush);
}

xVisualManager* xVisualManager::GetInstance()
{
    if (!g_visualManager) g_visualManager = new xVisualManager;
    return g_visualManager;
}

void xVisualManager::SetTextureOption(DWORD option)
{
    m_dwVisualFlags = (m_dwVisualFlags & ~0x30u) | (option * 16);
}

DWORD xVisualManager::GetColor(int index)
{
    // The default style's values of the slots the panels read.
    switch (index)
    {
    case 7:
        return RGB(140, 141, 140);
    case 11:
        return RGB(40, 50, 65);
    case 12:
        return RGB(18, 116, 188);
    case 19:
        return RGB(255, 255, 255);
    case 28:
        return RGB(40, 50, 65);
    case 30:
        return RGB(250, 250, 250);
    default:
        return RGB(188, 190, 192);
    }
}

HBRUSH xVisualManager::GetBackroundBrush(int forControl)
{
    HBRUSH& brush = forControl ? m_hCtrlBrush : m_hFaceBrush;
    if (!brush) brush = ::CreateSolidBrush(GetColor(forControl ? 19 : 30));
    return brush;
}

zSize xVisualManager::CalcTabTextSize(CString& text, int measure)
{
    if (text.IsEmpty()) return zSize(0, 0);
    if (!measure) return zSize(zPixel(80), zPixel(80));
    return zSize(MeasureInterfaceText(text, text.GetLength()));
}

zSize xVisualManager::CalcTextSize(const WCHAR* text, int twoLines, int lineHeight)
{
    zSize size(0, 0);
    if (!text || !*text) return size;
    int length = (int)std::char_traits<WCHAR>::length(text);
    if (!twoLines) return zSize(MeasureInterfaceText(text, length));
    const WCHAR* split = std::char_traits<WCHAR>::find(text, (size_t)length, u'\\');
    if (!split)
    {
        size.cx = MeasureInterfaceText(text, length).cx;
        size.cy = lineHeight;
        return size;
    }
    int first = (int)(split - text);
    LONG a = MeasureInterfaceText(text, first).cx, b = MeasureInterfaceText(split + 1, length - first - 1).cx;
    size.cx = a > b ? a : b;
    size.cy = 2 * lineHeight;
    return size;
}

void xVisualManager::OnDrawTab(CDC* dc, zRect rect, int active, int hot, int, int, eu_positon position)
{
    if (position != 1) return;
    dc->FillSolidRect(&rect, active ? GetColor(30) : hot ? GetColor(19) : GetColor(13));
    HBRUSH frame = ::CreateSolidBrush(GetColor(26));
    ::FrameRect(dc->GetSafeHdc(), &rect, frame);
    ::DeleteObject(frame);
}

void xVisualManager::OnDrawToolbarMenuButton(CDC* dc, xToolbarButton*, zRect rect, int state)
{
    if (!(state & 0x30)) return;
    dc->FillSolidRect(&rect, RGB(250, 240, 213));
    HBRUSH frame = ::CreateSolidBrush(RGB(255, 206, 108));
    ::FrameRect(dc->GetSafeHdc(), &rect, frame);
    ::DeleteObject(frame);
}

void xVisualManager::OnDrawMenuText(CDC* dc, zRect rect, CString& text, DWORD)
{
    if (text.IsEmpty()) return;
    rect.DeflateRect(3, 0);
    COLORREF oldColor = dc->SetTextColor(GetColor(11));
    int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(InterfaceFont());
    dc->DrawText(text, text.GetLength(), &rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}
