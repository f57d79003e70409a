// The matrix dialog.
#include "app/dialogs/function/epdlgmatrixex.h"

#include <algorithm>
#include <cstring>
#include <gdiplus.h>

#include "app/dialogs/function/epcharbuttondrawer.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eptext.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
#include "app/dialogs/function/epdlgmatrixex.dlg.h"

void RegisterMatrixTemplate()
{
    epRegisterDialogTemplate(IDD_MATRIXEX, kMatrixTemplate);
}

// The margin left of and above the cells for the numbers.
constexpr int kMatrixNumbers = 20;

int MatrixGap()
{
    return std::max(xVisualControl::GetButtonHeight(FALSE) / 3, 1);
}

Gdiplus::Color MatrixColor(int index)
{
    const COLORREF c = ::GetSysColor(index);
    return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

BYTE StepValue(BYTE value, int step, int count)
{
    return (BYTE)(((int)value + (step > 0 ? 1 : count - 1)) % count);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgMatrixEx, epAreaClickDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epDlgMatrixEx::epDlgMatrixEx(int kind, CWnd* parent) : epAreaClickDialog(IDD_MATRIXEX, parent)
{
    RegisterMatrixTemplate();
    m_nColumns = kind == 1 ? 1 : 5;
    m_nRows = kind == 0 ? 1 : 5;
}

DWORD epDlgMatrixEx::GetMatrixCode() const
{
    return (DWORD)(m_nColumns & 0xF) | (DWORD)(m_nRows & 0xF) << 4 | (DWORD)(m_nRowAlign & 3) << 8 |
           (m_bEqualWidth ? 0x400u : 0u) | (m_bEqualHeight ? 0x800u : 0u) | (DWORD)(m_nColAlign & 7) << 12;
}

WCHAR epDlgMatrixEx::TypeChar(int type)
{
    // Midline horizontal, vertical, down-right and up-right diagonal ellipses.
    static const WCHAR kChars[] = {0, 8943, 8942, 8945, 8944};
    return type >= 1 && type <= 4 ? kChars[type] : 0;
}

void epDlgMatrixEx::SetPreview(const RECT& preview)
{
    m_preview = preview;
    Layout();
}

void epDlgMatrixEx::Layout()
{
    const int w = m_preview.right - m_preview.left, h = m_preview.bottom - m_preview.top, g = MatrixGap();
    const int columns = std::clamp(m_nColumns, 1, kMaxSide), rows = std::clamp(m_nRows, 1, kMaxSide);
    m_nCell = std::min((w - kMatrixNumbers + g) / columns - g, (h - kMatrixNumbers + g) / rows - g);
    // A preview too small for a cell shows nothing and takes no clicks.
    if (m_nCell <= 0)
    {
        m_nCell = 0;
        return;
    }
    const int p = m_nCell + g;
    const int x0 = (w - kMatrixNumbers - p * columns - g) / 2 + kMatrixNumbers;
    const int y0 = (h - kMatrixNumbers - p * rows - g) / 2 + kMatrixNumbers;
    for (int k = 0; k < kMaxSide; k++)
    {
        m_colX[k] = x0 + k * p;
        m_rowY[k] = y0 + k * p;
    }
}

bool epDlgMatrixEx::PreviewClick(POINT pt, int step)
{
    if (m_nCell <= 0) return false;
    const int dx = pt.x - (m_preview.left + m_colX[0]), dy = pt.y - (m_preview.top + m_rowY[0]);
    if (dx <= 0 || dy <= 0) return false;
    const int s = m_nCell, p = s + MatrixGap();
    const int column = dx / p, row = dy / p;
    const bool gapRight = dx % p >= s, gapBelow = dy % p >= s;
    bool changed = false;
    if (!gapRight && !gapBelow)
    {
        if (column >= kMaxSide || row >= kMaxSide) return false;
        m_byTypes[row][column] = StepValue(m_byTypes[row][column], step, 5);
        changed = true;
    }
    else
    {
        if (gapRight && column < kMaxSide - 1)
            m_byColLines[column] = StepValue(m_byColLines[column], step, 4), changed = true;
        if (gapBelow && row < kMaxSide - 1)
            m_byRowLines[row] = StepValue(m_byRowLines[row], step, 4), changed = true;
    }
    if (changed && m_hWnd) ::InvalidateRect(m_hWnd, &m_preview, FALSE);
    return changed;
}

void epDlgMatrixEx::AreaClick(CPoint point, int step)
{
    PreviewClick(POINT{point.x, point.y}, step);
}

BOOL epDlgMatrixEx::OnChangeNotify(UINT id, long value)
{
    if (id != 1 && id != 2) return xDialog::OnChangeNotify(id, value);
    if (value < 1 || value > kMaxSide) return 1;
    (id == 1 ? m_nColumns : m_nRows) = (int)value;
    Layout();
    if (m_hWnd) ::InvalidateRect(m_hWnd, &m_preview, FALSE);
    return 1;
}

void epDlgMatrixEx::OnPaint()
{
    CPaintDC paint(this);
    if (m_preview.right <= m_preview.left || m_preview.bottom <= m_preview.top) return;
    // The static only marks the place: its frame is drawn here, 5 pixels around the preview.
    const RECT outer{m_preview.left - 5, m_preview.top - 5, m_preview.right + 5, m_preview.bottom + 5};
    HBRUSH window = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    HBRUSH shadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    ::FillRect(paint.GetSafeHdc(), &outer, window);
    ::FrameRect(paint.GetSafeHdc(), &outer, shadow);
    ::DeleteObject(window);
    ::DeleteObject(shadow);
    RECT area = m_preview;
    xMemDC mem(&paint, &area);
    mem.FillBack(::GetSysColor(COLOR_WINDOW));
    if (m_nCell > 0) DrawPreview(mem.GetSafeHdc());
    mem.EndPaint();
}

void epDlgMatrixEx::DrawPreview(HDC dc) const
{
    Gdiplus::Graphics g(dc);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::StringFormat centred;
    centred.SetAlignment(Gdiplus::StringAlignmentCenter);
    centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    LOGFONTW numberLf = epSymbolFaceFont(-10), cellLf = epSymbolFaceFont(-(int)(0.8 * m_nCell));
    Gdiplus::Font numberFont(dc, &numberLf), cellFont(dc, &cellLf);
    Gdiplus::SolidBrush text(MatrixColor(COLOR_WINDOWTEXT));
    Gdiplus::Pen frame(MatrixColor(COLOR_BTNSHADOW), 1.0f);
    const int s = m_nCell, b = MatrixGap() * 3, columns = m_nColumns, rows = m_nRows;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
        {
            g.DrawRectangle(&frame, m_colX[c], m_rowY[r], s, s);
            const WCHAR ch = TypeChar(m_byTypes[r][c]);
            if (ch)
                g.DrawString(&ch, 1, &cellFont,
                             Gdiplus::RectF((float)m_colX[c], (float)m_rowY[r], (float)s, (float)s), &centred,
                             &text);
        }
    const int right = m_colX[columns - 1] + s + 2, bottom = m_rowY[rows - 1] + s + 2;
    for (int k = 0; k < columns; k++)
    {
        zwstr number;
        number.Format(u"%d", k + 1);
        g.DrawString(number.GetString(), number.GetLength(), &numberFont,
                     Gdiplus::RectF((float)(m_colX[k] - 4), (float)(m_rowY[0] - 14), (float)(s + 8), 14.0f),
                     &centred, &text);
        if (k < columns - 1 && m_byColLines[k])
        {
            Gdiplus::Pen line(MatrixColor(COLOR_WINDOWTEXT), 2.0f);
            line.SetDashStyle((Gdiplus::DashStyle)(m_byColLines[k] - 1));
            const int x = m_colX[k] + s + b / 6 + 1;
            g.DrawLine(&line, x, m_rowY[0], x, bottom);
        }
    }
    for (int k = 0; k < rows; k++)
    {
        zwstr number;
        number.Format(u"%d", k + 1);
        g.DrawString(number.GetString(), number.GetLength(), &numberFont,
                     Gdiplus::RectF((float)(m_colX[0] - 15), (float)(m_rowY[k] - 4), 15.0f, (float)(s + b / 3)),
                     &centred, &text);
        if (k < rows - 1 && m_byRowLines[k])
        {
            Gdiplus::Pen line(MatrixColor(COLOR_WINDOWTEXT), 2.0f);
            line.SetDashStyle((Gdiplus::DashStyle)(m_byRowLines[k] - 1));
            const int y = m_rowY[k] + s + b / 6 + 1;
            g.DrawLine(&line, m_colX[0], y, right, y);
        }
    }
}

void epDlgMatrixEx::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_MATRIX_COLUMNS, m_columns);
    DDX_ControlEx(dx, IDC_MATRIX_ROWS, m_rows);
}

BOOL epDlgMatrixEx::OnInitDialog()
{
    m_columns.Format(1, kMaxSide, -1, 0, 0, 1);
    m_rows.Format(1, kMaxSide, -1, 0, 0, 1);
    m_columns.SetID(1);
    m_rows.SetID(2);
    xDialog::OnInitDialog();
    std::memset(m_byTypes, 0, sizeof m_byTypes);
    std::memset(m_byColLines, 0, sizeof m_byColLines);
    std::memset(m_byRowLines, 0, sizeof m_byRowLines);
    m_columns.SetValue(m_nColumns);
    m_rows.SetValue(m_nRows);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_EQUAL_WIDTH, m_bEqualWidth ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_EQUAL_HEIGHT, m_bEqualHeight ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_COL_ALIGN + m_nColAlign, BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_MATRIX_ROW_ALIGN + m_nRowAlign, BST_CHECKED);
    RECT preview{};
    if (GetItemRect(IDC_MATRIX_PREVIEW, &preview))
    {
        HideDlgItem(IDC_MATRIX_PREVIEW);
        preview.left += 5, preview.top += 5, preview.right -= 5, preview.bottom -= 5;
    }
    SetPreview(preview);
    return TRUE;
}

void epDlgMatrixEx::OnOK()
{
    // A count outside 1-15: the edit has told the user and the dialog stays open.
    if (!m_columns.UpdateData(TRUE) || !m_rows.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    int columns = 0, rows = 0;
    if (!m_columns.GetNumValue(columns) || !m_rows.GetNumValue(rows)) return;
    m_nColumns = columns;
    m_nRows = rows;
    auto checked = [this](int id) { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; };
    m_bEqualWidth = checked(IDC_MATRIX_EQUAL_WIDTH) ? TRUE : FALSE;
    m_bEqualHeight = checked(IDC_MATRIX_EQUAL_HEIGHT) ? TRUE : FALSE;
    for (int i = 0; i < 5; i++)
        if (checked(IDC_MATRIX_COL_ALIGN + i)) m_nColAlign = i;
    for (int i = 0; i < 3; i++)
        if (checked(IDC_MATRIX_ROW_ALIGN + i)) m_nRowAlign = i;
    EndDialog(IDOK);
}
