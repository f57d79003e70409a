// The question export dialog's preview: the current question's picture of the ticked parts,
// scrolled by the wheel, stepped through by number, redrawn when the width, the background or
// the exam style change; and the output options' boxes.
#include "app/exam/epdlgquesexport.h"

#include "app/dialogs/shape/epdlgcolorscheme.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>

#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/dialogs/text/epdlgesmanager.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/exam/epdlgexam.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/doc/esminidoc.h"
#include "document/exam/marks/eqtree.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The preview parts' boxes and their masks; the output boxes and their option bits.
const struct
{
    int id;
    WORD mask;
} kPreviewParts[] = {{IDC_QUES_EXPORT_SHOW_STEM, 0x1}, {IDC_QUES_EXPORT_SHOW_ANSWER, 0x2},
                     {IDC_QUES_EXPORT_SHOW_EXPLAIN, 0x4}, {IDC_QUES_EXPORT_SHOW_BLANK, 0x8}};
const struct
{
    int id;
    WORD bit;
} kOutputs[] = {{IDC_QUES_EXPORT_OUT_ANSWER, 0x1}, {IDC_QUES_EXPORT_OUT_EXPLAIN, 0x2},
                {IDC_QUES_EXPORT_OUT_TEXT, 0x4}, {IDC_QUES_EXPORT_OUT_BLANK, 0x8}};
constexpr int kWidthUnitCentimetre = 1;
} // namespace

BEGIN_MESSAGE_MAP(epDlgQuesExport, xDialog)
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

epDlgQuesExport::~epDlgQuesExport() = default;

// Fills the controls from the setting, so it has to follow the loading of the style. It ticks the
// stem box itself, which makes the first picture show the question.
void epDlgQuesExport::SetupPreviewControls()
{
    m_number.SubclassDlgItem(IDC_QUES_EXPORT_NUMBER, this);
    m_width.SubclassDlgItem(IDC_QUES_EXPORT_WIDTH, this);
    m_background.SubclassDlgItem(IDC_QUES_EXPORT_BACKGROUND, this);
    // Centimetres with two decimals: the setting's width (hundredths of a millimetre) / 10.
    m_width.Format(1000, 3000, kWidthUnitCentimetre, 2, FALSE, 10);
    // A setting of 16000 (16 cm) goes in as 1600 and reads 16.00; OnChangeNotify multiplies by 10
    // on the way back.
    m_width.SetValue(m_setting.nWidth / 10);
    m_width.SetID(IDC_QUES_EXPORT_WIDTH);
    m_background.EnableAutoColorButton(1, nullptr);
    m_background.SetColor(m_setting.dwBackground);
    m_background.SetNotifyProtocol(IDC_QUES_EXPORT_BACKGROUND);
    for (const auto& out : kOutputs)
        CheckDlgButton(out.id, (m_setting.wOptions & out.bit) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_QUES_EXPORT_SHOW_STEM, BST_CHECKED);
    // The place of the picture: the dialog paints there.
    if (CWnd* place = GetDlgItem(IDC_QUES_EXPORT_PREVIEW)) place->ShowWindow(SW_HIDE);
    m_nCurrent = 1;
    zwstr suffix;
    suffix.Format(u" / %d", m_nCount);
    // With no questions the range is 1 to 1 rather than 1 to 0.
    m_number.FormatEx(suffix.GetString(), 1, std::max(1, m_nCount), 0, FALSE, 1);
    m_number.SetValue(1);
}

void epDlgQuesExport::ReadOutputOptions()
{
    // Without a window there are no boxes to ask, and the options keep the values set through
    // GetSetting or a style file.
    if (!GetSafeHwnd()) return;
    WORD options = 0;
    for (const auto& out : kOutputs)
        if (IsDlgButtonChecked(out.id) == BST_CHECKED) options |= out.bit;
    m_setting.wOptions = options;
}

WORD epDlgQuesExport::GetPreviewMask() const
{
    WORD mask = 0;
    for (const auto& part : kPreviewParts)
        if (::IsDlgButtonChecked(m_hWnd, part.id) == BST_CHECKED) mask |= part.mask;
    return mask;
}

// The placeholder control is hidden but keeps its position, so its window rectangle, turned into
// client coordinates, marks where OnPaint draws. Without the control the rectangle is empty and
// OnPaint draws nothing.
RECT epDlgQuesExport::GetPreviewRect()
{
    RECT area{};
    if (CWnd* place = GetDlgItem(IDC_QUES_EXPORT_PREVIEW))
    {
        place->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    return area;
}

// Lays out the current question afresh and resets the scrolling; the navigation, the part boxes
// and the format dialogs end here after a change. When the current number has no stem it returns
// and leaves the display as it is.
void epDlgQuesExport::RefreshPreview()
{
    if (m_nCurrent < 1 || m_nCurrent > (int)m_stems.size() || !m_stems[(size_t)m_nCurrent - 1]) return;
    eqStem* stem = m_stems[(size_t)m_nCurrent - 1];
    zwstr path;
    stem->GetPath(path);
    SetDlgItemText(IDC_QUES_EXPORT_PATH, path.GetString());
    m_strPending.Empty();
    m_pPicture.reset();
    if (stem->GetExam())
    {
        esMiniDoc doc(0xFF02);
        if (LoadQuestion(doc, stem)) m_pPicture.reset(MakePicture(doc, GetPreviewMask(), 1));
    }
    m_nScroll = m_nScrollLimit = 0;
    const RECT area = GetPreviewRect();
    InvalidateRect(&area, FALSE);
    if (m_pPicture && m_pPicture->GetWidth() > 0)
    {
        // The height the picture takes when fitted to the area's width, in 64 bits so the product
        // cannot overflow. An 800 x 1200 picture in an area 400 wide is 600 high; with the area
        // 300 high and zPixel(50) being 50, the limit is 600 - 250 = 350, so scrolling can go 50
        // beyond the picture's end.
        const long long height = (long long)m_pPicture->GetHeight() * (area.right - area.left) / m_pPicture->GetWidth();
        m_nScrollLimit = (int)std::max<long long>(0, height - ((area.bottom - area.top) - zPixel(50)));
    }
    if (!m_strPending.IsEmpty())
    {
        // Copied and cleared before the box is shown, because the box runs its own message loop,
        // in which painting and other messages are handled.
        const zwstr message = m_strPending;
        m_strPending.Empty();
        esMsgBox(message.GetString(), MB_ICONINFORMATION);
    }
    if (CWnd* back = GetDlgItem(IDC_QUES_EXPORT_PREVIOUS)) back->EnableWindow(m_nCurrent > 1);
    if (CWnd* next = GetDlgItem(IDC_QUES_EXPORT_NEXT)) next->EnableWindow(m_nCurrent < m_nCount);
}

void epDlgQuesExport::OnPaint()
{
    // Created before the early return: its constructor calls BeginPaint, which validates the
    // update region, and without that WM_PAINT would keep coming.
    CPaintDC paint(this);
    RECT area = GetPreviewRect();
    if (area.right <= area.left || area.bottom <= area.top) return;
    xMemDC mem(&paint, &area);
    DWORD back = RGB(255, 255, 255);
    if (m_setting.dwBackground)
        if (esColorScheme* scheme = m_pStyle->m_colorSheet.GetStyleObj(0))
        {
            // The scheme gives ARGB while GDI wants red in the low byte: 0xFF112233 becomes
            // 0x00332211.
            const DWORD argb = scheme->GetColor(m_setting.dwBackground);
            back = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        }
    mem.FillBack((COLORREF)back);
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (m_pPicture && m_pPicture->GetWidth() > 0)
    {
        Gdiplus::Graphics graphics(mem.GetSafeHdc());
        const int height = (int)((long long)m_pPicture->GetHeight() * w / m_pPicture->GetWidth());
        // Drawn at the area's full width with the same height formula as in RefreshPreview; moving
        // it up by m_nScroll brings the lower parts into view.
        graphics.DrawImage(m_pPicture.get(), 0, -m_nScroll, w, height);
    }
    RECT frame{0, 0, w, h};
    mem.Draw3dRect(&frame, RGB(0xC0, 0xC0, 0xC0), RGB(0xE0, 0xE0, 0xE0));
    mem.EndPaint(SRCCOPY);
}

// Moves one step per message by the sign of delta, whatever its size. The position is held between
// 0 and m_nScrollLimit, and nothing is redrawn when it is already at the end. A limit of 0 leaves
// nothing to scroll.
BOOL epDlgQuesExport::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (delta != 0 && m_nScrollLimit != 0)
    {
        const int next = std::clamp(m_nScroll + (delta > 0 ? -zPixel(50) : zPixel(50)), 0, m_nScrollLimit);
        if (next != m_nScroll)
        {
            m_nScroll = next;
            const RECT area = GetPreviewRect();
            InvalidateRect(&area, FALSE);
        }
    }
    return xDialog::OnMouseWheel(flags, delta, point);
}

void epDlgQuesExport::OnPrevious()
{
    if (m_nCurrent < 2) return;
    // The edit gets the new number too, since OnGo compares its value with m_nCurrent.
    m_number.SetValue(--m_nCurrent);
    RefreshPreview();
}

void epDlgQuesExport::OnNext()
{
    if (m_nCurrent >= m_nCount) return;
    m_number.SetValue(++m_nCurrent);
    RefreshPreview();
}

void epDlgQuesExport::OnGo()
{
    // A number outside 1..count is refused by the edit, which tells so.
    if (!m_number.UpdateData(TRUE)) return;
    const int number = (int)m_number.GetValue();
    if (number == m_nCurrent) return;
    m_nCurrent = number;
    RefreshPreview();
}

void epDlgQuesExport::OnPreviewPart()
{
    UpdateData(TRUE);
    RefreshPreview();
}

// The width edit reports hundredths of a centimetre, so 1600 is stored as 16000. A background of 0
// counts as no colour chosen, and the preview is then filled with white. Other ids are answered
// without a redraw.
BOOL epDlgQuesExport::OnChangeNotify(UINT id, long value)
{
    if (id == IDC_QUES_EXPORT_WIDTH)
        m_setting.nWidth = (int)value * 10;
    else if (id == IDC_QUES_EXPORT_BACKGROUND)
        m_setting.dwBackground = (DWORD)value;
    else
        return TRUE;
    RefreshPreview();
    return TRUE;
}

void epDlgQuesExport::OnPictureFormat()
{
    esExportSetting& s = m_setting;
    epDlgImageSaveOption dialog(s.nFormat, this);
    dialog.SetMargins(s.nLeft, s.nTop, s.nRight, s.nBottom);
    dialog.SetImageFlags(s.bAlpha, s.bCMYK, s.bAntiAlias);
    // The stored resolution and quality, not the dialog's own start values.
    dialog.m_nDpi = s.nDpi;
    dialog.m_nQuality = s.nQuality;
    if (RunModalDialog(&dialog) != IDOK) return;
    // Stored first, because the rules below for quality, alpha and CMYK test the new format: 5 is
    // JPG, 7 PNG and 8 TIF. Going from JPG at quality 80 to PNG thus sets the quality back to 100.
    s.nFormat = dialog.GetFormat();
    dialog.GetMargins(s.nLeft, s.nTop, s.nRight, s.nBottom);
    s.nDpi = dialog.m_nDpi;
    // Quality, alpha and CMYK hold only for the formats that have them.
    s.nQuality = s.nFormat == 5 ? dialog.m_nQuality : 100;
    s.bAlpha = s.nFormat == 7 && dialog.GetAlpha();
    s.bCMYK = (s.nFormat == 5 || s.nFormat == 8) && dialog.GetCMYK();
    s.bAntiAlias = dialog.GetAntiAlias();
    UpdateFormatLabel();
    RefreshPreview();
}

void epDlgQuesExport::OnTextFormat()
{
    epDlgTextFormat dialog(m_pStyle.get(), this);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The edited fonts go into the export sheet itself, so the export follows them as well as the
    // preview.
    if (esFontSheet* edited = dialog.GetFontSheet()) m_pStyle->UpdateForm(edited);
    RefreshPreview();
}

void epDlgQuesExport::OnColorScheme()
{
    esColorSheet& sheet = m_pStyle->m_colorSheet;
    epDlgColorScheme dialog(&sheet, nullptr, this);
    if (const esColorScheme* chosen = sheet[m_setting.wScheme]) dialog.SetColorScheme(chosen);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The sheet is handed a clone, not the dialog's own object. A negative index leaves the
    // earlier choice in place.
    const int index = sheet.GetIndex(dialog.GetColorScheme()->Clone());
    if (index >= 0) m_setting.wScheme = (WORD)index;
    RefreshPreview();
}

void epDlgQuesExport::OnParagraphStyles()
{
    // The manager gets the export sheet itself, the one LoadQuestion lays questions out with, so
    // OK calls for a new picture.
    epDlgEsManager dialog(m_pStyle.get(), m_pStyle->m_colorSheet.GetStyleObj(0), nullptr);
    if (RunModalDialog(&dialog) == IDOK) RefreshPreview();
}

void epDlgQuesExport::OnQuestionStyle()
{
    epDlgExam dialog(m_pStyle.get(), this);
    if (RunModalDialog(&dialog) == IDOK) RefreshPreview();
}
