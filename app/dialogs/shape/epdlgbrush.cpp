// The fill effects dialog.
#include "app/dialogs/shape/epdlgbrush.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "platform/user/include/user_dlgtext.h"

#include <gdiplus.h>


#include "app/dialogs/shape/epbrushpage.h"
#include "app/dialogs/shape/eptabbrushgradual.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/dialogs/shape/eptabbrushpicture.h"
#include "app/dialogs/shape/eptabbrushtexture.h"
#include "document/core/esbrushinfo.h"
#include "base/zsystem.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xtransbutton.h"

namespace
{
// Edits one borrowed brush through four tab pages, a transparency edit and a preview. Pages
// announce changes with EPM_BRUSHPAGECHANGED, and the dialog then refreshes its OK button and the
// preview, which the active page draws. The brush is written only in OnOK, first by the page and
// then by the dialog for the alpha. m_dwAlpha links these steps: 0 means no alpha to show, 1 to
// 255 an untouched one, and bit 0x100 marks a user's edit.
constexpr int kBrushCell = 20;

#include "app/dialogs/shape/epdlgbrush.dlg.h"

void RegisterBrushTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGBRUSH, kBrushTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgBrush, xDialog)
ON_WM_PAINT()
ON_MESSAGE(EPM_BRUSHPAGECHANGED, OnPageChanged)
END_MESSAGE_MAP()

epDlgBrush::epDlgBrush(esBrushInfo* brush, BOOL transparency, CWnd* parent)
    : epModalDialog(IDD_EPDLGBRUSH, parent), m_pBrush(brush), m_bTransparency(transparency)
{
    RegisterBrushTemplate();
    if (brush) m_byOriginalAlpha = brush->m_byAlpha;
    // An alpha that is not usable leaves m_dwAlpha at 0, which OnOK later takes as a sign to
    // restore the original. A stored alpha of 0 is shown as opaque.
    if (transparency && brush && brush->IsUsable(ES_BI_ALPHA)) m_dwAlpha = brush->m_byAlpha ? brush->m_byAlpha : 255;
}

void epDlgBrush::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EPBRUSH_TAB, m_tab);
    DDX_Control(dx, IDC_EPBRUSH_TRANS, m_trans);
}

int epDlgBrush::PercentFromAlpha(int alpha)
{
    return xTransButton::PercentFromAlpha(alpha);
}

int epDlgBrush::AlphaFromPercent(int percent)
{
    return xTransButton::AlphaFromPercent(percent);
}

BOOL epDlgBrush::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The range ends at 99, so a valid entry never asks for full transparency.
    m_trans.Format(0, 99, 2, 0, 0, -1);

    m_pHach = new epTabBrushHach(m_pBrush, &m_tab);
    // A page that could not be added is forgotten, so each page pointer may be null and is tested
    // before use.
    if (!m_tab.AddPage(m_pHach, IDD_EPTABBRUSHHACH, IDS_EPBRUSH_HATCH)) m_pHach = nullptr;
    m_pGrad = new epTabBrushGradual(m_pBrush, &m_tab);
    if (!m_tab.AddPage(m_pGrad, IDD_EPTABBRUSHGRADUAL, IDS_EPBRUSH_GRADIENT)) m_pGrad = nullptr;
    m_pTexture = new epTabBrushTexture(m_pBrush, &m_tab);
    if (!m_tab.AddPage(m_pTexture, IDD_EPTABBRUSHTEXTURE, IDS_EPBRUSH_TEXTURE)) m_pTexture = nullptr;
    m_pPicture = new epTabBrushPicture(m_pBrush, &m_tab);
    if (!m_tab.AddPage(m_pPicture, IDD_EPTABBRUSHPICTURE, IDS_EPBRUSH_PICTURE)) m_pPicture = nullptr;
    // Two brush types open the hatch page, the other pages serve one each. A type that matches
    // none leaves the tab's own selection.
    if (m_pBrush && m_pHach && (m_pBrush->m_byType == ES_BRUSH_HATCH || m_pBrush->m_byType == ES_BRUSH_HATCH_EX))
        m_tab.SelFromPWnd(m_pHach);
    if (m_pBrush && m_pGrad && m_pBrush->m_byType == ES_BRUSH_GRADIENT) m_tab.SelFromPWnd(m_pGrad);
    if (m_pBrush && m_pTexture && m_pBrush->m_byType == ES_BRUSH_TEXTURE) m_tab.SelFromPWnd(m_pTexture);
    if (m_pBrush && m_pPicture && m_pBrush->m_byType == ES_BRUSH_PICTURE) m_tab.SelFromPWnd(m_pPicture);

    if (m_bTransparency)
    {
        // With no alpha to show, the edit is given no value.
        if (m_dwAlpha) m_trans.SetValue(PercentFromAlpha((int)(m_dwAlpha & 0xFF)));
        m_trans.SetID(IDC_EPBRUSH_TRANS);
    }
    else
    {
        HideDlgItem(IDC_EPBRUSH_TRANS);
        HideDlgItem(IDC_EPBRUSH_TRANS_GROUP);
    }

    // The preview is painted by the dialog over its placeholder, made square.
    if (CWnd* placeholder = GetDlgItem(IDC_EPBRUSH_PREVIEW)) placeholder->ShowWindow(SW_HIDE);
    GetItemRect(IDC_EPBRUSH_PREVIEW, &m_rcPreview);
    // The height is set to the width: a placeholder 100 wide ends 100 below its top, whatever its
    // own height.
    m_rcPreview.bottom = m_rcPreview.top + (m_rcPreview.right - m_rcPreview.left);
    UpdateOkButton();
    return TRUE;
}

// Both the OK button and OnOK ask here, so they agree on when the page may write. A page that is
// not an epBrushPage counts as complete.
CWnd* epDlgBrush::GetCompletePage()
{
    CWnd* page = m_tab.m_hWnd ? m_tab.GetActivePage() : nullptr;
    if (!page) return nullptr;
    const auto* fill = dynamic_cast<const epBrushPage*>(page);
    return !fill || fill->IsComplete() ? page : nullptr;
}

void epDlgBrush::UpdateOkButton()
{
    BOOL enable = GetCompletePage() != nullptr;
    // Without a complete page, an edited transparency is enough, provided the brush has a fill or
    // its type is not usable.
    if (!enable && m_bTransparency && m_pBrush && (m_pBrush->m_byType != ES_BRUSH_NONE || !m_pBrush->IsUsable(ES_BI_TYPE)))
        enable = (m_dwAlpha & 0x100) ? TRUE : FALSE;
    // m_nOkState starts at -1, which equals neither TRUE nor FALSE, so the first call sets the
    // button; later calls act only on a change.
    if (enable == m_nOkState) return;
    m_nOkState = enable;
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enable);
}

BOOL epDlgBrush::OnChangeNotify(UINT id, long value)
{
    if (id != IDC_EPBRUSH_TRANS) return TRUE;
    // The flag sits above the alpha byte: an alpha of 128 is kept as 0x180.
    m_dwAlpha = (DWORD)AlphaFromPercent((int)value) | 0x100;
    UpdateOkButton();
    RedrawPreview();
    return TRUE;
}

LRESULT epDlgBrush::OnPageChanged(WPARAM, LPARAM)
{
    UpdateOkButton();
    RedrawPreview();
    return 0;
}

void epDlgBrush::OnOK()
{
    if (epIsFocusInEdit())
    {
        xDialog::OnOK();
        return;
    }
    // OnOK can be reached without a click on the button, so its state is tested again.
    if (CWnd* ok = GetDlgItem(IDOK); ok && !ok->IsWindowEnabled()) return;
    if (!m_tab.CheckData()) return;
    // A typed number out of range is refused with its range, rather than the last valid one kept.
    if (m_bTransparency && !m_trans.IsEmpty() && !m_trans.UpdateData(TRUE)) return;
    if (!m_pBrush) return;
    // A page that returns 0 keeps the dialog open. The alpha follows only after success, because
    // the page may clear it while writing.
    if (CWnd* page = GetCompletePage(); page && !page->SendMessage(EPM_BRUSHPAGEAPPLY, 0, 0)) return;
    if (m_bTransparency && (m_dwAlpha & 0x100))
    {
        m_pBrush->m_byAlpha = (BYTE)(m_dwAlpha & 0xFF);
        m_pBrush->OnChange(ES_BI_ALPHA);
    }
    else if (m_bTransparency && m_dwAlpha)
    {
        // Untouched: the transparency the dialog showed stays, whatever the page cleared.
        m_pBrush->m_byAlpha = (BYTE)(m_dwAlpha & 0xFF);
        m_pBrush->OnChange(ES_BI_ALPHA);
    }
    else if (m_bTransparency)
        // Untouched and differing between the selected objects: each keeps its own.
        m_pBrush->m_byAlpha = m_byOriginalAlpha;
    else
    {
        m_pBrush->m_byAlpha = 255;
        m_pBrush->OnChange(ES_BI_ALPHA);
    }
    EndDialog(IDOK);
}

void epDlgBrush::FillChecker(CDC* dc, const RECT& rect, int alpha)
{
    if (!dc) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush white(Gdiplus::Color((BYTE)alpha, 255, 255, 255));
    Gdiplus::SolidBrush grey(Gdiplus::Color((BYTE)alpha, 0xE6, 0xE6, 0xE6));
    // Whole cells are drawn, so the last ones may pass the edge: a width of 50 takes three columns
    // reaching 60, and the clip cuts them at 50.
    graphics.SetClip(Gdiplus::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    for (int row = 0, y = rect.top; y < rect.bottom; row++, y += kBrushCell)
        for (int column = 0, x = rect.left; x < rect.right; column++, x += kBrushCell)
            graphics.FillRectangle((row % 2) == (column % 2) ? &white : &grey, x, y, kBrushCell, kBrushCell);
}

void epDlgBrush::PaintPreview(CDC* dc, const RECT& rect)
{
    const int alpha = m_bTransparency && m_dwAlpha ? (int)(m_dwAlpha & 0xFF) : 255;
    RECT area = rect;
    CWnd* page = m_tab.m_hWnd ? m_tab.GetActivePage() : nullptr;
    if (page && page == m_pHach)
    {
        FillChecker(dc, area, 255);
        m_pHach->DrawPreview(dc, &area, alpha);
    }
    else if (page && page == m_pGrad)
    {
        wqFillTrsBackround(dc, &area, zPixel(40), zPixel(40), 0, 0);
        m_pGrad->DrawPreview(dc, &area, alpha);
    }
    else if (page && (page == m_pTexture || page == m_pPicture))
    {
        // Image fills lie on white; the checker over them shows the transparency.
        dc->FillSolidRect(&area, RGB(255, 255, 255));
        epTabBrushImage* image = page == m_pTexture ? (epTabBrushImage*)m_pTexture : (epTabBrushImage*)m_pPicture;
        // A result of 0 means no image was drawn, and an opaque checker fills the square.
        // Otherwise the checker goes on top with the remaining opacity: at alpha 192 it is drawn
        // with 63.
        const int drawn = image->DrawPreview(dc, &area, alpha);
        if (!drawn)
            FillChecker(dc, area, 255);
        else if (alpha < 255)
            FillChecker(dc, area, 255 - alpha);
    }
    else
        dc->FillSolidRect(&area, RGB(255, 255, 255));
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    ::FrameRect(dc->GetSafeHdc(), &area, black);
    ::DeleteObject(black);
}

void epDlgBrush::RedrawPreview()
{
    // No background erase is requested, since PaintPreview covers the whole square.
    if (m_hWnd) InvalidateRect(&m_rcPreview, FALSE);
}

void epDlgBrush::OnPaint()
{
    CPaintDC dc(this);
    RECT area = m_rcPreview;
    // The square is empty until OnInitDialog has measured it. The CPaintDC above already exists,
    // so the update region is validated even on this return.
    if (area.right <= area.left || area.bottom <= area.top) return;
    xMemDC mem(&dc, &area);
    // The buffer is drawn from its own origin, so the square is shifted to 0, 0 here.
    const RECT local{0, 0, area.right - area.left, area.bottom - area.top};
    PaintPreview(&mem, local);
    mem.EndPaint(SRCCOPY);
}
