// The styled text label: a mini text line in a sheet's font above a separator.
#include "app/dialogs/controls/epwndlable.h"
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xvisualmanager.h"

// Draws one line of text in a style sheet's font with a separator below it. SetText lays the text
// out and remembers the sheet and the font index, and OnPaint hands the client area to PaintInto,
// which looks the font up again. The sheet is borrowed, so it must stay alive until another
// SetText replaces it. A null sheet with index -1 marks the empty label.
BEGIN_MESSAGE_MAP(epWndLable, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

epWndLable::~epWndLable()
{
    // The window goes while this class's members still exist, before the base destructor runs.
    if (GetSafeHwnd()) DestroyWindow();
}

void epWndLable::SetText(const zwstr& text, esFontSheet* sheet, int fontIndex)
{
    esFont* font = sheet ? sheet->GetFont(fontIndex, m_fScale) : nullptr;
    if (font)
    {
        m_pSheet = sheet;
        m_text.SetText(text);
        m_nFont = fontIndex;
        eg_gui::GWindowDC dc;
        m_text.RecalcLayout(&dc, sheet, font, -1, 0);
        m_nWidth = m_text.GetWidth();
        m_nHeight = m_text.GetHeight();
    }
    else
    {
        // Clearing the sheet is enough to stop painting; the text and its measured size stay as
        // they were.
        m_pSheet = nullptr;
        m_nFont = -1;
    }
    if (GetSafeHwnd()) Invalidate(FALSE);
}

int epWndLable::GetTextTop() const
{
    int top = zPixel(4);
    // The product is truncated before scaling: a scale of 1.5 gives 2.5, cut to 2, so the top is 4
    // + 2 = 6 at 96 DPI.
    if (m_fScale > 1.0f) top += zPixel((int)((m_fScale - 1.0f) * 5.0f));
    return top;
}

BOOL epWndLable::PaintInto(CDC* dc, const RECT& client)
{
    esFont* font = m_pSheet && m_nFont >= 0 ? m_pSheet->GetFont(m_nFont, m_fScale) : nullptr;
    if (!dc || !font) return 0;
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return 0;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = memory.SelectObject(&bitmap);
    RECT all{0, 0, w, h};
    HBRUSH back = ::CreateSolidBrush(esColorSet::GetGdiColor(0xFF02) & 0xFFFFFF);
    ::FillRect(memory.GetSafeHdc(), &all, back);
    ::DeleteObject(back);
    RECT text{0, GetTextTop(), w, h};
    // A colourless font draws opaque black here; the font itself keeps its colour.
    const DWORD colour = font->GetColor();
    if (colour == 0) font->SetColor(0xFF000000);
    eg_gui::GDC gdc(memory.GetSafeHdc());
    m_text.Draw(&gdc, dynamic_cast<esStyleSheet*>(m_pSheet), font, &text, 0, nullptr);
    // The font comes from the sheet, where others may use it, so its colour is put back right
    // after drawing.
    if (colour == 0) font->SetColor(colour);
    dc->BitBlt(client.left, client.top, w, h, &memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while selected into a DC, and this one is destroyed before the
    // DC.
    memory.SelectObject(old);
    // Drawn after the copy, which would otherwise cover it.
    xVisualManager::draw_line(dc, ::GetSysColor(COLOR_BTNSHADOW), client.left, client.bottom - 1, client.right,
                              client.bottom - 1);
    return 1;
}

void epWndLable::OnPaint()
{
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    PaintInto(&paint, client);
}
