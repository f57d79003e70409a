// The mapping frame dialog.
#include "app/dialogs/function/epdlgmappg.h"

#include <algorithm>

#include "app/dialogs/controls/epareapaint.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The preview's square side: the height of a push button.
constexpr int kMapSquare = 20;

#include "app/dialogs/function/epdlgmappg.dlg.h"

void RegisterMappgTemplate()
{
    epRegisterDialogTemplate(IDD_MAPPINGFRAME, kMappgTemplate);
}

const int kFrameLists[3] = {IDC_MAPPG_FRAME1, IDC_MAPPG_FRAME2, IDC_MAPPG_FRAME3};
const int kLineLists[3] = {IDC_MAPPG_LINE1, IDC_MAPPG_LINE2, IDC_MAPPG_LINE3};

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgMappg, epAreaClickDialog)
ON_WM_PAINT()
ON_CBN_SELCHANGE(IDC_MAPPG_FRAME1, OnListChange)
ON_CBN_SELCHANGE(IDC_MAPPG_FRAME2, OnListChange)
ON_CBN_SELCHANGE(IDC_MAPPG_FRAME3, OnListChange)
ON_CBN_SELCHANGE(IDC_MAPPG_LINE1, OnListChange)
ON_CBN_SELCHANGE(IDC_MAPPG_LINE2, OnListChange)
ON_CBN_SELCHANGE(IDC_MAPPG_LINE3, OnListChange)
END_MESSAGE_MAP()

epDlgMappg::epDlgMappg(CWnd* parent) : epAreaClickDialog(IDD_MAPPINGFRAME, parent)
{
    RegisterMappgTemplate();
}

void epDlgMappg::ToggleSlot(int i)
{
    if (i >= 1 && i < kSlots) m_slots[i] ^= 1;
}

void epDlgMappg::StepConnector(int which, int step)
{
    if (which < 1 || which > 2) return;
    int& k = m_connectors[which - 1];
    k = (k + step + kConnectorKinds) % kConnectorKinds;
}

void epDlgMappg::SetStyle(int column, int shape, int line)
{
    if (column < 1 || column > 3) return;
    m_frames[column - 1] = shape;
    m_lines[column - 1] = line;
    WORD& word = m_slots[2 * (column - 1)];
    word = (WORD)((word & 1) | (shape & 0x0F) << 4 | (line & 0x0F) << 8);
}

bool epDlgMappg::IsValid() const
{
    const bool second = m_slots[2] & 1, third = m_slots[4] & 1;
    if (third) return second;
    if ((m_slots[3] & 1) || m_connectors[1]) return false;
    return second || (!(m_slots[1] & 1) && !m_connectors[0]);
}

WORD epDlgMappg::MakeCode() const
{
    const int further = (m_slots[4] & 1) ? 2 : (m_slots[2] & 1) ? 1 : 0;
    return (WORD)(further | (m_slots[0] & 0xFF0));
}

std::vector<WORD> epDlgMappg::MakeData() const
{
    std::vector<WORD> data;
    for (int k = 0; k < (MakeCode() & 0x0F); k++)
        data.push_back((WORD)((m_slots[2 * k + 1] & 1) | (m_slots[2 * k + 2] & 0xFF0) | m_connectors[k] << 12));
    return data;
}

RECT epDlgMappg::SlotSquare(int i, bool lower) const
{
    const int W = m_area.right - m_area.left, H = m_area.bottom - m_area.top, b = kMapSquare;
    const int g = (W - 5 * b) / 6, x = g + i * (b + g);
    if (i % 2) return RECT{x + 2, H / 3 - b + 4 + 2, x + b - 2, H / 3 + 4 - 2};
    const int y = H / 3 - 4 + (lower ? b + 15 : 0);
    return RECT{x, y, x + b, y + b};
}

int epDlgMappg::HitTest(POINT p) const
{
    const int W = m_area.right - m_area.left, b = kMapSquare, g = (W - 5 * b) / 6;
    for (int i = 0; i < kSlots; i++)
    {
        RECT hit = SlotSquare(i, false);
        if (i % 2 == 0) hit.bottom = SlotSquare(i, true).bottom;
        if (Inside(hit, p)) return i;
        if (i == 2 || i == 4)
        {
            const RECT connector{hit.left - (b + 2 * g), hit.top, hit.left, hit.bottom};
            if (Inside(connector, p)) return i == 2 ? 5 : 6;
        }
    }
    return -1;
}

void epDlgMappg::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    for (int c = 0; c < 3; c++)
    {
        DDX_CBIndex(dx, kFrameLists[c], m_frames[c]);
        DDX_CBIndex(dx, kLineLists[c], m_lines[c]);
    }
}

BOOL epDlgMappg::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (int c = 0; c < 3; c++)
    {
        LoadComboboxStrings(kFrameLists[c], kFrameList, m_frames[c], 4);
        LoadComboboxStrings(kLineLists[c], kLineList, 0, 4);
    }
    // The area's frame is drawn with the preview: the static only marks the place.
    if (GetItemRect(IDC_MAPPG_AREA, &m_area)) HideDlgItem(IDC_MAPPG_AREA);
    UpdateEnable();
    return TRUE;
}

void epDlgMappg::UpdateEnable()
{
    for (int c = 0; c < 3; c++)
    {
        const bool present = m_slots[2 * c] & 1;
        ::EnableWindow(::GetDlgItem(m_hWnd, kFrameLists[c]), present);
        ::EnableWindow(::GetDlgItem(m_hWnd, kLineLists[c]), present && ((m_slots[2 * c] >> 4) & 0x0F));
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), IsValid());
}

void epDlgMappg::OnListChange()
{
    UpdateData(TRUE);
    for (int c = 0; c < 3; c++) SetStyle(c + 1, m_frames[c], m_lines[c]);
    ::InvalidateRect(m_hWnd, &m_area, FALSE);
    UpdateEnable();
}

void epDlgMappg::AreaClick(CPoint point, int step)
{
    if (!Inside(m_area, point)) return;
    const int hit = HitTest(POINT{point.x - m_area.left, point.y - m_area.top});
    if (hit <= 0) return;
    if (hit < kSlots)
        ToggleSlot(hit);
    else
        StepConnector(hit - 4, step);
    ::InvalidateRect(m_hWnd, &m_area, FALSE);
    UpdateEnable();
}





void epDlgMappg::DrawFrame(HDC dc, int shape, int line, const RECT& r) const
{
    HPEN pen = ::CreatePen(line ? PS_DASH : PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    const int w = r.right - r.left;
    if (shape == 1)
        ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
    else if (shape == 3)
        ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
    else if (shape == 2)
        // Corners of the frame's width: half circles at the top and the bottom.
        ::RoundRect(dc, r.left, r.top, r.right, r.bottom, w, w);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

void epDlgMappg::OnPaint()
{
    CPaintDC paint(this);
    if (m_area.right <= m_area.left || m_area.bottom <= m_area.top) return;
    RECT area = m_area;
    xMemDC mem(&paint, &area);
    mem.FillBack(::GetSysColor(COLOR_WINDOW));
    HDC dc = mem.GetSafeHdc();
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    const int W = area.right - area.left, b = kMapSquare, g = (W - 5 * b) / 6;
    for (int i = 0; i < kSlots; i++)
    {
        const bool present = m_slots[i] & 1;
        const RECT upper = SlotSquare(i, false);
        if (i == 2 || i == 4)
        {
            // The connector before this column: two lines with the heads its kind gives.
            const int kind = m_connectors[i / 2 - 1];
            const int x0 = upper.left - (b + 2 * g) + 5, x1 = upper.left - 5;
            HPEN pen = ::CreatePen(kind > 4 ? PS_DASH : PS_SOLID, 1, kind ? text : epFaintWindowColor());
            HGDIOBJ old = ::SelectObject(dc, pen);
            HBRUSH fill = ::CreateSolidBrush(text);
            HGDIOBJ oldBrush = ::SelectObject(dc, fill);
            for (const RECT& sq : {upper, SlotSquare(i, true)})
            {
                const int y = (sq.top + sq.bottom) / 2;
                ::MoveToEx(dc, x0, y, nullptr);
                ::LineTo(dc, x1, y);
                const int heads = kind ? (kind - 1) % 4 : 0;
                if (heads & 1)
                {
                    const POINT tip[3] = {{x1 + 1, y}, {x1 - 5, y - 5}, {x1 - 5, y + 5}};
                    ::Polygon(dc, tip, 3);
                }
                if (heads & 2)
                {
                    const POINT tip[3] = {{x0 - 1, y}, {x0 + 5, y - 5}, {x0 + 5, y + 5}};
                    ::Polygon(dc, tip, 3);
                }
            }
            ::SelectObject(dc, oldBrush);
            ::DeleteObject(fill);
            ::SelectObject(dc, old);
            ::DeleteObject(pen);
        }
        if (i % 2 == 0)
        {
            const RECT lower = SlotSquare(i, true);
            const int shape = (m_slots[i] >> 4) & 0x0F, line = (m_slots[i] >> 8) & 0x0F;
            if (present && shape)
                DrawFrame(dc, shape, line, RECT{upper.left - 15, upper.top - 15, lower.right + 15, lower.bottom + 15});
            epFrameIn(dc, lower, present ? text : epFaintWindowColor());
        }
        epFrameIn(dc, upper, present ? text : epFaintWindowColor());
    }
    // The buffer's origin is the area's top-left corner.
    epFrameIn(dc, RECT{0, 0, area.right - area.left, area.bottom - area.top}, ::GetSysColor(COLOR_BTNSHADOW));
    mem.EndPaint();
}

void epDlgMappg::OnOK()
{
    if (!IsValid()) return;
    m_wCode = MakeCode();
    m_data = MakeData();
    EndDialog(IDOK);
}
