// The colour dialog: its pages on a tab, the transparency field, the preview and the result.
#include "ui/controls/xcolordialog.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>

#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xcolorpages.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xprofile.h"

namespace
{
constexpr WORD kIdsColorDialogCaption = 2511;
constexpr WORD kIdsColorStdPage = 2509;
constexpr WORD kIdsColorCusPage = 2510;
constexpr WORD kIdsColorAutoPage = 2541;
constexpr UINT kColorProfileBytes = kColorDialogCustomCount * 4;

#include "ui/controls/xcolordialog.dlg.h"

void RegisterColorDialogTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_XCOLORDIALOG), &kColorDialogTemplate, sizeof kColorDialogTemplate}};
    // The initialiser of a function-local static runs once per process, so later dialogs pass
    // through here without registering the template again.
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}
} // namespace

// Shared by all dialogs of the process: -1 while no tab is remembered, else 0 the scheme page, 1
// the standard page, 2 the custom page, the order of remembered[] in OnInitDialog.
int xColorDialog::m_nActiveTab = -1;
DWORD xColorDialog::m_customColors[kColorDialogCustomCount] = {
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF};
int xColorDialog::m_bColorsLoaded = 0;

IMPLEMENT_DYNAMIC(xColorDialog, xDialog)

BEGIN_MESSAGE_MAP(xColorDialog, xDialog)
ON_BN_CLICKED(IDOK, OnBnClickedOk)
ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

xColorDialog::xColorDialog(CWnd* parent, DWORD colour, BOOL transparency, int schemePage)
    : xDialog(IDD_XCOLORDIALOG, parent), m_bSchemePage(schemePage), m_dwInitColor(colour),
      m_dwSelColor(colour), m_bTransparency(transparency)
{
    RegisterColorDialogTemplate();
    if (transparency)
    {
        m_nAlpha = (int)esColorSet::GetAlpha(colour);
        // An alpha of 0 is taken as opaque. The change is flagged at once, so that OK builds a
        // colour with alpha 255 even when the user touches nothing.
        if (m_nAlpha == 0)
        {
            m_nAlpha = 255;
            m_wChange |= ChangedAlpha;
        }
    }
}

xColorDialog::~xColorDialog() = default;

void xColorDialog::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_XCOLOR_TAB, m_tab); // DDX_ControlEx would give it an edit's height
    DDX_ControlEx(dx, IDC_XCOLOR_ALPHA, m_alphaEdit);
}

// Transparency is the reverse of alpha: 255 gives 0 %, 127 gives 50.2, rounded to 50 %. Alpha 0
// would give 100 and is cut to 99, the highest value the field is formatted for.
int xColorDialog::PercentFromAlpha(int alpha)
{
    const double percent = 100.0 - alpha / 2.55;
    const int whole = (int)percent;
    const int rounded = (percent - whole >= 0.5) ? whole + 1 : whole;
    return std::min(rounded, 99);
}

// 0 % gives 255 and 99 % gives 2.55, rounded to 3, so no value of the field's range leads to alpha
// 0.
int xColorDialog::AlphaFromPercent(int percent)
{
    // The double product of 50 % is just below 127.5, so 50 % gives 127.
    const double alpha = (100 - percent) * 2.55;
    const int whole = (int)alpha;
    return (alpha - whole >= 0.5) ? whole + 1 : whole;
}

BOOL xColorDialog::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_alphaEdit.Format(0, 99, 2, 0, FALSE, -1);
    blockEndDialog = FALSE;
    SetWindowText(eString(kIdsColorDialogCaption).GetString());

    if (m_bSchemePage)
    {
        m_pAutoPage = new xDlgAutoColor(m_dwInitColor);
        // A page that could not be added is set to null, which is why the page pointers are tested
        // before each use.
        if (!m_tab.AddPage(m_pAutoPage, IDD_XCOLOR_AUTOPAGE, kIdsColorAutoPage)) m_pAutoPage = nullptr;
    }
    m_pStdPage = new xDlgStdColor(m_dwInitColor);
    if (!m_tab.AddPage(m_pStdPage, IDD_XCOLOR_STDPAGE, kIdsColorStdPage)) m_pStdPage = nullptr;
    m_pCusPage = new xDlgCusColor(m_dwInitColor);
    if (!m_tab.AddPage(m_pCusPage, IDD_XCOLOR_CUSPAGE, kIdsColorCusPage)) m_pCusPage = nullptr;

    CWnd* show = nullptr;
    // An ARGB colour opens the standard page if that page found it among its own, else the custom
    // page. A tab remembered from an earlier OK overrides this when its page exists in this
    // dialog; with neither, the tab control's own choice stands.
    if (m_dwInitColor > 0xFFFFFF)
        show = (m_pStdPage && m_pStdPage->GetSelectedColor() != 0) ? static_cast<CWnd*>(m_pStdPage)
                                                                   : static_cast<CWnd*>(m_pCusPage);
    CWnd* const remembered[] = {m_pAutoPage, m_pStdPage, m_pCusPage};
    if (m_nActiveTab >= 0 && m_nActiveTab <= 2 && remembered[m_nActiveTab]) show = remembered[m_nActiveTab];
    if (show) m_tab.SelFromPWnd(show);

    if (m_bTransparency)
    {
        if (m_nAlpha == 0) m_nAlpha = 255;
        m_alphaEdit.SetValue(PercentFromAlpha(m_nAlpha));
        m_alphaEdit.SetID(IDC_XCOLOR_ALPHA);
    }
    else
    {
        HideDlgItem(IDC_XCOLOR_ALPHA);
        HideDlgItem(IDC_XCOLOR_ALPHAGROUP);
    }
    // The preview control only gives the place; the dialog paints it.
    HideDlgItem(IDC_XCOLOR_PREVIEW);
    // Without an initial colour OK stays disabled until a page reports a choice through
    // OnColorSel; changing the transparency alone does not enable it.
    EnableDlgItem(IDOK, m_dwInitColor != 0);
    return TRUE;
}

// Called by a page when the user picks a colour there. The other pages are brought to the same
// colour, the reporting one is left alone. The alpha is not merged in here; SetReturnColor does
// that on OK.
void xColorDialog::OnColorSel(CWnd* page, DWORD colour)
{
    if (!page) return;
    m_dwSelColor = colour;
    EnableDlgItem(IDOK, TRUE);
    RedrawPreview();
    if (page == m_pAutoPage)
    {
        if (m_pCusPage) m_pCusPage->SetColor(colour, 1);
        if (m_pStdPage) m_pStdPage->SelectColor(colour);
    }
    else if (page == m_pStdPage)
    {
        if (m_pAutoPage) m_pAutoPage->SelectColor(colour);
        if (m_pCusPage) m_pCusPage->SetColor(colour, 1);
    }
    else if (page == m_pCusPage)
    {
        if (m_pAutoPage) m_pAutoPage->SelectColor(colour);
        if (m_pStdPage) m_pStdPage->SelectColor(colour);
    }
    m_wChange |= ChangedColor;
}

BOOL xColorDialog::OnChangeNotify(UINT id, long value)
{
    if (id == IDC_XCOLOR_ALPHA)
    {
        // 25 % gives 191.25, so alpha 191. The preview reads m_nAlpha, so it must be set before
        // the redraw.
        m_nAlpha = AlphaFromPercent((int)value);
        RedrawPreview();
        m_wChange |= ChangedAlpha;
    }
    return 1;
}

// Returns 0 when the transparency field or a page refuses its data; OnBnClickedOk then leaves the
// dialog open.
int xColorDialog::SetReturnColor()
{
    if (m_bTransparency && m_alphaEdit.GetSafeHwnd() && !m_alphaEdit.UpdateData(TRUE)) return 0;
    if (!m_tab.CheckData()) return 0;
    // An untouched dialog hands back the initial colour bit for bit, with both change flags set.
    // Alpha would not survive the trip through the percent field: 128 shows as 50 %, which
    // converts back to 127.
    if (m_wChange)
        m_dwSelColor = esColorSet::MakeEpColorForAlpha(m_dwSelColor, (UINT)m_nAlpha);
    else
    {
        m_wChange = ChangedColor | ChangedAlpha;
        m_dwSelColor = m_dwInitColor;
    }
    return 1;
}

void xColorDialog::OnBnClickedOk()
{
    if (!SetReturnColor()) return;
    CWnd* active = m_tab.GetActivePage();
    // The test of active matters: with no active page, a page pointer that is null would compare
    // equal and its index would be remembered.
    if (active && active == m_pAutoPage)
        m_nActiveTab = 0;
    else if (active && active == m_pStdPage)
        m_nActiveTab = 1;
    else if (active && active == m_pCusPage)
        m_nActiveTab = 2;
    EndDialog(IDOK);
}

void xColorDialog::OnBnClickedCancel()
{
    // The selected colour and change flags stay as the user left them, so they count as a result
    // only after IDOK.
    EndDialog(IDCANCEL);
}

void xColorDialog::OnDestroy()
{
    CWnd::OnDestroy();
}

void xColorDialog::OnPaint()
{
    CPaintDC dc(this);
    DrawColorRect(&dc);
}

void xColorDialog::RedrawPreview()
{
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    DrawColorRect(&dc);
}

void xColorDialog::FillColorRect(CDC* dc, RECT* rect, DWORD argb)
{
    if (!dc || !dc->GetSafeHdc() || !rect) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush brush(
        Gdiplus::Color((BYTE)(argb >> 24), (BYTE)(argb >> 16), (BYTE)(argb >> 8), (BYTE)argb));
    graphics.FillRectangle(&brush, (INT)rect->left, (INT)rect->top, (INT)(rect->right - rect->left),
                           (INT)(rect->bottom - rect->top));
}

void xColorDialog::DrawColorRect(CDC* dc)
{
    RECT area;
    if (!dc || !GetItemRect(IDC_XCOLOR_PREVIEW, &area)) return;
    // Drawing goes through a buffer the size of the preview. The shifted origin lets the code
    // below keep dialog coordinates: area.left falls on the buffer's x 0.
    xMemDC mem(dc, &area);
    ::SetViewportOrgEx(mem.GetSafeHdc(), -area.left, -area.top, nullptr);
    wqFillTrsBackround(&mem, &area, zPixel(10), zPixel(10), 1, 1);
    // Both halves share this edge, so no gap appears; with top 10 and bottom 31 it is 20, giving
    // 10 rows above and 11 below.
    const int middle = (area.top + area.bottom) / 2;
    // The current alpha applies to both halves, the chosen colour above and the initial one below;
    // their own top bytes are masked off.
    const DWORD alpha = (DWORD)(m_nAlpha & 0xFF) << 24;
    RECT upper = {area.left, area.top, area.right, middle};
    RECT lower = {area.left, middle, area.right, area.bottom};
    FillColorRect(&mem, &upper, alpha | (esColorSet::GetColor(m_dwSelColor) & 0xFFFFFF));
    FillColorRect(&mem, &lower, alpha | (esColorSet::GetColor(m_dwInitColor) & 0xFFFFFF));
    mem.Draw3dRect(&area, 0, 0);
    ::SetViewportOrgEx(mem.GetSafeHdc(), 0, 0, nullptr);
    mem.EndPaint();
}

// Bytes are stored lowest first: byte 5 lands in bits 8 to 15 of colour 1. Surplus data is
// ignored, and short data leaves the remaining bytes as they were.
void xColorDialog::TakeStoredColors(const BYTE* data, UINT size)
{
    if (!data) return;
    const UINT n = std::min(size, kColorProfileBytes);
    for (UINT i = 0; i < n; ++i)
    {
        DWORD& c = m_customColors[i / 4];
        const int shift = 8 * (int)(i % 4);
        c = (c & ~(0xFFu << shift)) | ((DWORD)data[i] << shift);
    }
}

void xColorDialog::LoadColors()
{
    if (m_bColorsLoaded) return;
    // Set before the read, so a missing profile entry is not looked up again, and a later call
    // cannot overwrite colours changed in memory.
    m_bColorsLoaded = 1;
    BYTE* data = nullptr;
    UINT size = 0;
    xProfile profile;
    if (profile.GetBinary(u"Settings", u"CustomColors", &data, &size))
    {
        TakeStoredColors(data, size);
        // The buffer filled by GetBinary belongs to the caller.
        delete[] data;
    }
}

void xColorDialog::SaveColors()
{
    // The byte order must match TakeStoredColors: 0x00112233 is written as 33 22 11 00.
    BYTE bytes[kColorProfileBytes];
    for (int i = 0; i < kColorDialogCustomCount; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = (BYTE)(m_customColors[i] >> (8 * b));
    xProfile profile;
    profile.WriteBinary(u"Settings", u"CustomColors", bytes, kColorProfileBytes);
}

// Puts the shared statics back to their starting values. The stored profile is untouched, so the
// next LoadColors reads it again.
void xColorDialog::ResetProcessState()
{
    for (DWORD& c : m_customColors)
        c = 0x00FFFFFF;
    m_bColorsLoaded = 0;
    m_nActiveTab = -1;
}
