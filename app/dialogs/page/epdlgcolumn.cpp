// The text columns dialog: rows of three columns at a time, the equal-width rule, the line and
// background controls, and the preview.
#include "app/dialogs/page/epdlgcolumn.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "document/core/eshelper.h"
#include "document/layout/escolumninfo.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xmemdc.h"

namespace
{
#include "app/dialogs/page/epdlgcolumn.dlg.h"

void RegisterColumnTemplate()
{
    epRegisterDialogTemplate(IDD_COLUMN, kColumnTemplate);
}

constexpr WORD kIdsUnitName = 2178;
// Document units per tenth of a millimetre.
constexpr int kUnitsPerTenth = 40;
constexpr UINT kNotifyLineColor = 5057;
constexpr UINT kNotifyBackColor = 5058;
constexpr UINT kNotifyAlpha = 5060;
constexpr DWORD kSchemeColourOne = 0xFF01;
constexpr int kRowWidthIds[3] = {IDC_COLUMN_WIDTH1, IDC_COLUMN_WIDTH2, IDC_COLUMN_WIDTH3};
constexpr int kRowSpaceIds[3] = {IDC_COLUMN_SPACE1, IDC_COLUMN_SPACE2, IDC_COLUMN_SPACE3};
constexpr int kRowLabelIds[3] = {IDC_COLUMN_ROW1, IDC_COLUMN_ROW2, IDC_COLUMN_ROW3};

zwstr TenthsText(int tenths, bool withUnit)
{
    zwstr text;
    text.Format(u"%d.%d ", tenths / 10, tenths % 10);
    if (withUnit) text += zwstr(eString(kIdsUnitName));
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgColumn, xDialog)
ON_BN_CLICKED(IDC_COLUMN_OK, OnOkButton)
ON_BN_CLICKED(IDC_COLUMN_CANCEL, OnCancelButton)
ON_BN_CLICKED(IDC_COLUMN_EQUALWIDTH, OnEqualWidth)
ON_BN_CLICKED(IDC_COLUMN_NOLINE, OnNoLine)
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
ON_WM_PAINT()
END_MESSAGE_MAP()

epDlgColumn::epDlgColumn(esColumnInfo* info, int frameWidth, BOOL tableMode, CWnd* parent)
    : xDialog(IDD_COLUMN, parent), m_nApplyWidth(frameWidth / kUnitsPerTenth), m_bEqualHeight(tableMode)
{
    RegisterColumnTemplate();
    std::fill(std::begin(m_widths), std::end(m_widths), kDefaultLength);
    std::fill(std::begin(m_spaces), std::end(m_spaces), kDefaultLength);
    if (!info) return;
    m_dwBackColor = info->GetFillColor();
    m_dwLineColor = info->GetLineColor();
    m_byLine = info->GetLineStyle();
    m_bEqualWidth = (info->GetModeFlags() & 1) ? TRUE : FALSE;
    m_bEqualHeight = (info->GetModeFlags() & 2) ? TRUE : FALSE;
    info->SetApplyWidth(m_nApplyWidth);
    DWORD widths[kMaxColumns + 1] = {}, spaces[kMaxColumns + 1] = {};
    // The arrays of a damaged description may be longer than the dialog shows.
    const int count = std::clamp(info->GetCount() <= kMaxColumns ? info->GetWidthsAndOffsets(widths, spaces) : 0, 0,
                                 kMaxColumns);
    m_nCount = count;
    for (int i = 0; i < count; i++)
    {
        m_widths[i] = (int)widths[i];
        if (i + 1 < count) m_spaces[i] = (int)spaces[i];
    }
}

void epDlgColumn::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_COLUMN_COUNT, m_countEdit);
    for (int k = 0; k < 3; k++)
    {
        DDX_ControlEx(dx, kRowWidthIds[k], m_rowWidth[k]);
        DDX_ControlEx(dx, kRowSpaceIds[k], m_rowSpace[k]);
    }
    DDX_Control(dx, IDC_COLUMN_SCROLL, m_scroll);
    DDX_Control(dx, IDC_COLUMN_LINESTYLE, m_lineStyle);
    DDX_Control(dx, IDC_COLUMN_LINEWIDTH, m_lineWidth);
    DDX_Control(dx, IDC_COLUMN_LINECOLOR, m_lineColor);
    DDX_Control(dx, IDC_COLUMN_BACKCOLOR, m_backColor);
    DDX_Control(dx, IDC_COLUMN_TRANS, m_trans);
}

BOOL epDlgColumn::OnInitDialog()
{
    m_countEdit.Format(0, kMaxColumns, -1, 0, 0, 1);
    for (int k = 0; k < 3; k++)
    {
        m_rowWidth[k].Format(0, kMaxLength, 0, 1, 1, -1);
        m_rowSpace[k].Format(0, kMaxLength, 0, 1, 1, -1);
    }
    xDialog::OnInitDialog();
    m_countEdit.SetID(IDC_COLUMN_COUNT);
    for (int k = 0; k < 3; k++)
    {
        m_rowWidth[k].SetID(kRowWidthIds[k]);
        m_rowSpace[k].SetID(kRowSpaceIds[k]);
    }
    m_backColor.EnableNoneButton(1, nullptr);
    m_trans.SetColorButton(&m_backColor);
    m_trans.SetID(kNotifyAlpha);
    m_lineColor.SetNotifyProtocol(kNotifyLineColor);
    m_backColor.SetNotifyProtocol(kNotifyBackColor);
    m_lineWidth.InitItems(IDC_COLUMN_LINEWIDTH, 1);
    m_lineStyle.InitItems(IDC_COLUMN_LINESTYLE);
    m_lineStyle.SetCurSel(std::min(m_byLine >> 4, epLineStyleComboBox::kCount - 1));
    m_lineWidth.SetCurSel(m_byLine & 0xF);
    m_bNoLine = m_dwLineColor == 0;
    // The button shows a colour even while there is no line.
    if (m_dwLineColor == 0) m_dwLineColor = kSchemeColourOne;
    m_lineColor.InitColor(m_dwLineColor);
    m_backColor.InitColor(m_dwBackColor);
    RowRefresh(m_nFirstRow, -1);
    m_countEdit.SetValue(m_nCount);
    SetDlgItemText(IDC_COLUMN_UNITWIDTH, TenthsText(m_nApplyWidth, true));
    CheckDlgButton(IDC_COLUMN_EQUALWIDTH, m_bEqualWidth ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COLUMN_EQUALHEIGHT, m_bEqualHeight ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COLUMN_NOLINE, m_bNoLine ? BST_CHECKED : BST_UNCHECKED);
    HideDlgItem(IDC_COLUMN_PREVIEW);
    GeneralRefresh();
    return TRUE;
}

int epDlgColumn::TotalWidth() const
{
    if (m_nCount <= 0) return 0;
    int total = m_widths[0];
    for (int i = 1; i < m_nCount && i < kMaxColumns; i++) total += m_widths[i] + m_spaces[i - 1];
    return total;
}

void epDlgColumn::GeneralRefresh()
{
    const int range = m_nCount - 3;
    if (range > 0 && !m_bEqualWidth)
    {
        m_scroll.SetScrollRange(0, range);
        m_scroll.EnableWindow(TRUE);
    }
    else
    {
        m_scroll.SetScrollRange(0, 0);
        m_scroll.SetScrollPos(0);
        m_scroll.EnableWindow(FALSE);
    }
    const BOOL lines = m_nCount >= 2;
    EnableDlgItem(IDC_COLUMN_NOLINE, lines);
    for (int id : {IDC_COLUMN_LINESTYLE, IDC_COLUMN_LINEWIDTH, IDC_COLUMN_LINECOLOR}) EnableDlgItem(id, lines && !m_bNoLine);
    EnableDlgItem(IDC_COLUMN_BACKCOLOR, m_nCount > 0);
    EnableDlgItem(IDC_COLUMN_TRANS, m_nCount > 0 && m_dwBackColor > 0xFFFFFF);
    zwstr total;
    total.Format(u"%d.%d %s ", TotalWidth() / 10, TotalWidth() % 10, (const WCHAR*)eString(kIdsUnitName));
    SetDlgItemText(IDC_COLUMN_TOTALWIDTH, total);
}

void epDlgColumn::RowRefresh(int first, int typing)
{
    const int r = m_bEqualWidth ? 0 : std::clamp(first, 0, kMaxColumns - 3);
    m_nFirstRow = r;
    for (int k = 0; k < 3; k++)
    {
        zwstr number;
        number.Format(u"%d", r + k + 1);
        SetDlgItemText(kRowLabelIds[k], number);
    }
    const int n = m_nCount;
    const BOOL free = !m_bEqualWidth;
    EnableDlgItem(IDC_COLUMN_ROW1, n >= r + 1);
    EnableDlgItem(IDC_COLUMN_WIDTH1, n >= r + 1);
    EnableDlgItem(IDC_COLUMN_SPACE1, r + 1 < n);
    EnableDlgItem(IDC_COLUMN_ROW2, r + 1 < n && free);
    EnableDlgItem(IDC_COLUMN_WIDTH2, r + 1 < n && free);
    EnableDlgItem(IDC_COLUMN_SPACE2, r + 2 < n && free);
    EnableDlgItem(IDC_COLUMN_ROW3, r + 2 < n && free);
    EnableDlgItem(IDC_COLUMN_WIDTH3, r + 2 < n && free);
    EnableDlgItem(IDC_COLUMN_SPACE3, r + 3 < n && free);
    for (int k = 0; k < 3; k++)
    {
        const int width = k == 0 || r + k < n ? m_widths[r + k] : 0;
        const int space = r + k + 1 < n ? m_spaces[r + k] : 0;
        if (kRowWidthIds[k] != typing) m_rowWidth[k].SetValue(width);
        if (kRowSpaceIds[k] != typing) m_rowSpace[k].SetValue(space);
    }
}

void epDlgColumn::EqualWidthRecompute()
{
    if (m_bEqualWidth)
    {
        std::fill(std::begin(m_widths), std::end(m_widths), 0);
        std::fill(std::begin(m_spaces), std::end(m_spaces), 0);
        const int n = m_nCount;
        if (n > 0)
        {
            const int width = std::clamp((m_nApplyWidth - kDefaultLength * (n - 1)) / n, 1, kMaxLength);
            for (int i = 0; i < n; i++)
            {
                m_widths[i] = width;
                m_spaces[i] = n >= 2 ? kDefaultLength : 0;
            }
        }
    }
    RowRefresh(0, -1);
}

void epDlgColumn::Equalise(int typing)
{
    if (!m_bEqualWidth || m_nCount < 1) return;
    if (m_widths[0] == m_widths[1] && m_spaces[0] == m_spaces[1]) return;
    for (int i = 1; i < m_nCount; i++) m_widths[i] = m_widths[0];
    for (int i = 0; i < m_nCount - 1; i++) m_spaces[i] = m_spaces[0];
    RowRefresh(m_nFirstRow, typing);
}

BOOL epDlgColumn::OnChangeNotify(UINT id, long value)
{
    const int v = (int)value;
    const int r = m_nFirstRow;
    switch (id)
    {
    case IDC_COLUMN_LINEWIDTH: m_byLine = (BYTE)((m_byLine & 0xF0) | (v & 0xF)); break;
    case IDC_COLUMN_LINESTYLE: m_byLine = (BYTE)((m_byLine & 0x0F) | ((v & 0xF) << 4)); break;
    case kNotifyLineColor: m_dwLineColor = (DWORD)value; break;
    case kNotifyBackColor: m_dwBackColor = (DWORD)value; break;
    case kNotifyAlpha: m_dwBackColor = (m_dwBackColor & 0xFFFFFF) | (((DWORD)v & 0xFF) << 24); break;
    case IDC_COLUMN_WIDTH1:
    case IDC_COLUMN_WIDTH2:
    case IDC_COLUMN_WIDTH3:
    case IDC_COLUMN_SPACE1:
    case IDC_COLUMN_SPACE2:
    case IDC_COLUMN_SPACE3:
    {
        const int k = id == IDC_COLUMN_WIDTH1 || id == IDC_COLUMN_SPACE1   ? 0
                      : id == IDC_COLUMN_WIDTH2 || id == IDC_COLUMN_SPACE2 ? 1
                                                                           : 2;
        int* row =
            id == IDC_COLUMN_WIDTH1 || id == IDC_COLUMN_WIDTH2 || id == IDC_COLUMN_WIDTH3 ? m_widths : m_spaces;
        if (r + k < kMaxColumns) row[r + k] = v;
        Equalise((int)id);
        break;
    }
    case IDC_COLUMN_COUNT:
        m_nCount = std::clamp(v, 0, kMaxColumns);
        EqualWidthRecompute();
        break;
    default: Equalise(-1); break;
    }
    GeneralRefresh();
    RepaintPreview();
    return TRUE;
}

void epDlgColumn::OnEqualWidth()
{
    const BOOL on = IsDlgButtonChecked(IDC_COLUMN_EQUALWIDTH) == BST_CHECKED;
    const BOOL switchedOn = on && !m_bEqualWidth;
    m_bEqualWidth = on;
    if (switchedOn)
        EqualWidthRecompute();
    else
        RowRefresh(m_nFirstRow, -1);
    GeneralRefresh();
    RepaintPreview();
}

void epDlgColumn::OnNoLine()
{
    m_bNoLine = IsDlgButtonChecked(IDC_COLUMN_NOLINE) == BST_CHECKED;
    GeneralRefresh();
}

LRESULT epDlgColumn::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    int pos = m_scroll.GetScrollPos();
    switch (LOWORD(wParam))
    {
    case SB_LINEUP:
    case SB_PAGEUP: pos--; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: pos++; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = (short)HIWORD(wParam); break;
    default: break;
    }
    int low = 0, high = 0;
    m_scroll.GetScrollRange(&low, &high);
    pos = std::clamp(pos, low, high);
    m_scroll.SetScrollPos(pos);
    if (pos != m_nFirstRow) RowRefresh(pos, -1);
    return 0;
}

void epDlgColumn::OnOkButton()
{
    if (!UpdateData(TRUE)) return;
    for (int k = 0; k < 3; k++)
    {
        if (m_rowWidth[k].IsWindowEnabled() && !m_rowWidth[k].UpdateData(TRUE)) return;
        if (m_rowSpace[k].IsWindowEnabled() && !m_rowSpace[k].UpdateData(TRUE)) return;
    }
    if (!m_countEdit.UpdateData(TRUE)) return;
    // A count the edit did not report yet (its text set directly) is taken as typed.
    int count = m_nCount;
    if (m_countEdit.GetNumValue(count) && count != m_nCount)
    {
        m_nCount = std::clamp(count, 0, kMaxColumns);
        EqualWidthRecompute();
    }
    if (m_bNoLine) m_dwLineColor = 0;
    EndDialog(IDOK);
}

esColumnInfo* epDlgColumn::MakeColumnInfo() const
{
    auto* info = new esColumnInfo();
    DWORD widths[kMaxColumns] = {}, spaces[kMaxColumns] = {};
    const int n = std::clamp(m_nCount, 0, kMaxColumns);
    for (int i = 0; i < n; i++)
    {
        widths[i] = (DWORD)m_widths[i];
        spaces[i] = (DWORD)m_spaces[i];
    }
    info->SetColumnInfo(widths, spaces, (BYTE)n, m_nApplyWidth);
    info->SetLineStyle(m_byLine);
    info->SetFillColor(m_dwBackColor);
    info->SetLineColor(m_dwLineColor);
    info->SetModeFlags((BYTE)((m_bEqualWidth ? 1 : 0) | (m_bEqualHeight ? 2 : 0)));
    return info;
}

void epDlgColumn::RepaintPreview()
{
    RECT area;
    if (GetItemRect(IDC_COLUMN_PREVIEW, &area)) InvalidateRect(&area, FALSE);
}

void epDlgColumn::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void epDlgColumn::DrawPreview(CDC* dc)
{
    RECT area;
    if (!GetItemRect(IDC_COLUMN_PREVIEW, &area)) return;
    xMemDC mem(dc, &area);
    if (!mem.m_hDC) return;
    mem.FillBack(::GetSysColor(COLOR_BTNFACE));
    const int w = area.right - area.left, h = area.bottom - area.top;
    const RECT page{4, 4, w - 8, h - 8};
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const RECT shade{page.left + 3, page.top + 3, page.right + 3, page.bottom + 3};
    mem.FillSolidRect(&shade, shadow);
    mem.FillSolidRect(&page, RGB(255, 255, 255));
    const RECT text{page.left + 7, page.top + 8, page.right - 7, page.bottom - 7};
    const double scale = m_nApplyWidth > 0 ? (double)(text.right - text.left) / m_nApplyWidth : 0.0;
    auto column = [&](int left, int right, int bottom) {
        for (int y = (int)text.top; y < bottom; y += 3)
        {
            const RECT line{left, y, std::max(right, left), y + 1};
            mem.FillSolidRect(&line, shadow);
        }
    };
    if (m_nCount <= 0)
    {
        column(text.left + 1, text.right - 1, text.bottom);
    }
    else
    {
        int sum = 0;
        for (int i = 0; i < m_nCount && i < kMaxColumns; i++)
        {
            int gap = (int)(m_spaces[i] * scale);
            if (m_spaces[i] != 0 && gap < 1) gap = 1;
            const int left = std::min(text.left + (int)(sum * scale), (int)text.right);
            sum += m_widths[i] + m_spaces[i];
            const int right = std::min(text.left + (int)(sum * scale) - gap, (int)text.right);
            const bool last = i == m_nCount - 1 && m_nCount >= 2;
            column(left, right, last ? text.top + (text.bottom - text.top) / 2 : text.bottom);
        }
    }
    mem.EndPaint();
}
