// The page background dialog.
#include "app/dialogs/shape/epdlgbackformat.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/shape/epbrushimage.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/esbrushinfo.h"
#include "document/core/eshelper.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// The position is a number from 0 to 7 in bits 5 to 7 of the flags word: position 3 is stored as
// 0x60.
constexpr DWORD kBackPositionBits = 0xE0;
// Brightness and contrast bytes both 0x80, with the mode, position and filter bits all zero.
constexpr DWORD kBackNeutral = 0x808000;
constexpr int kBackSampleSize = 660;

#include "app/dialogs/shape/epdlgbackformat.dlg.h"

void RegisterBackTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGBACKFORMAT, kBackTemplate);
}

// The picture parts the fill button may bring: mask bit, word, bits.
struct BackPart
{
    DWORD bit;
    // Index into the brush's m_dwImgAdjust: 0 is the flags word, 1 the colour.
    int word;
    DWORD bits;
};
// The five parts of word 0 do not overlap and together cover all 32 bits, so each can be merged on
// its own and in any order. A part added here must keep its bits apart from the others.
constexpr BackPart kBackParts[] = {
    {EP_IMG_COLOR, 1, 0xFFFFFFFF},  {EP_IMG_MODE, 0, 0x1F},         {EP_IMG_BRIGHTNESS, 0, 0xFF0000},
    {EP_IMG_CONTRAST, 0, 0xFF00},   {EP_IMG_FILTER, 0, 0xFF000000}, {ES_BI_STYLE_BYTE1, 0, kBackPositionBits},
};

// Replaces only the given bits of to: BackTake(0x808000, 0x60, 0xE0) gives 0x808060.
DWORD BackTake(DWORD to, DWORD from, DWORD bits)
{
    return (to & ~bits) | (from & bits);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgBackFormat, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_BACK_RESET, OnResetImage)
ON_CBN_SELCHANGE(IDC_BACK_POSITION, OnSelchangePosition)
END_MESSAGE_MAP()

epDlgBackFormat::epDlgBackFormat(esBrushInfo* brush, esBrushInfo* fallback, esColorScheme* scheme, int pageMode,
                                 int hideState, CWnd* parent)
    : epModalDialog(IDD_EPDLGBACKFORMAT, parent), m_pBrush(brush), m_pFallback(fallback), m_pScheme(scheme),
      m_nPageMode(pageMode), m_nHide(hideState)
{
    RegisterBackTemplate();
    if (m_pBrush) m_pBrush->NormalMasks(1);
}

void epDlgBackFormat::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BACK_BRIGHT, m_bright);
    DDX_Control(dx, IDC_BACK_CONTRAST, m_contrast);
    DDX_Control(dx, IDC_BACK_TRANS, m_trans);
    DDX_Control(dx, IDC_BACK_BRIGHT_SLIDER, m_brightSlider);
    DDX_Control(dx, IDC_BACK_CONTRAST_SLIDER, m_contrastSlider);
    DDX_Control(dx, IDC_BACK_TRANS_SLIDER, m_transSlider);
    DDX_Control(dx, IDC_BACK_BRUSH, m_brushButton);
}

// FALSE for a null brush too, so callers may read the brush after a TRUE answer without testing
// the pointer.
BOOL epDlgBackFormat::IsImageBrush() const
{
    return m_pBrush && (m_pBrush->m_byType == ES_BRUSH_PICTURE || m_pBrush->m_byType == ES_BRUSH_TEXTURE);
}

// Measures one shift on the brightness pair and applies it to all three sliders, which keeps their
// places relative to each other. The slider's right edge ends 5 pixels past the edit's; it moves
// down only if its top is less than 2 pixels below the edit. With the edit's right and bottom at
// 200 and 50 and the slider's right and top at 190 and 48, the shift is 15 across and 4 down.
void epDlgBackFormat::MoveSliders()
{
    RECT edit{}, slider{};
    if (!GetItemRect(IDC_BACK_BRIGHT, &edit) || !GetItemRect(IDC_BACK_BRIGHT_SLIDER, &slider)) return;
    const int dx = (int)(edit.right + 5 - slider.right);
    const int dy = std::max(0, (int)(edit.bottom + 2 - slider.top));
    for (UINT id : {IDC_BACK_BRIGHT_SLIDER, IDC_BACK_CONTRAST_SLIDER, IDC_BACK_TRANS_SLIDER})
    {
        RECT r{};
        if (!GetItemRect(id, &r)) continue;
        if (CWnd* control = GetDlgItem(id)) control->MoveWindow(r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, FALSE);
    }
}

BOOL epDlgBackFormat::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (xNumEdit* edit : {&m_bright, &m_contrast, &m_trans}) edit->Format(0, 100, -1, 0, 0, -1);
    for (xSliderButton* slider : {&m_brightSlider, &m_contrastSlider, &m_transSlider}) slider->SetValueRange(0, 100);
    MoveSliders();
    RECT place{};
    if (!GetItemRect(IDC_BACK_STYLES_PLACE, &place)) return FALSE;
    // The placeholder only supplies the rectangle for the styles window created in its place.
    if (CWnd* placeholder = GetDlgItem(IDC_BACK_STYLES_PLACE)) placeholder->ShowWindow(SW_HIDE);
    if (!m_styles.Create(place, this, IDC_EPBRUSHSTYLES)) return FALSE;
    m_styles.SetColorScheme(m_pScheme);
    m_styles.SetImageBrush(m_pBrush);
    // Must come before ShowValues below, which fills the controls from m_attrib. For other kinds
    // of brush m_attrib keeps its initial state.
    if (IsImageBrush())
    {
        m_attrib.flags = m_pBrush->m_dwImgAdjust[0];
        m_attrib.color = m_pBrush->m_dwImgAdjust[1];
    }
    if (m_pBrush) m_pBrush->NormalMasks(0);
    // The hidden control still supplies the rectangle that GetPreviewRect reads; OnPaint draws the
    // preview there itself.
    if (CWnd* preview = GetDlgItem(IDC_BACK_PREVIEW)) preview->ShowWindow(SW_HIDE);
    LoadComboboxStrings(IDC_BACK_POSITION, IDS_BACK_POSITIONS, 0, 8);

    const zwstr noFill(esHelper::LoadAppString((WORD)IDS_BACK_NO_FILL));
    m_brushButton.EnableNoneColorButton(1, noFill);
    m_brushButton.EnableOtherColorButton(1, nullptr);
    m_brushButton.SetColorScheme(m_pScheme);
    m_brushButton.SetBrushInfo(m_pBrush);
    m_brushButton.SetControlBackColor(::GetSysColor(COLOR_BTNFACE) | 0xFF000000);
    m_brushButton.SetNotifyProtocol(IDN_BACK_BRUSH);

    UINT part = IDS_BACK_DOCUMENT_PAGES;
    if (m_nPageMode == 8)
    {
        part = IDS_BACK_BACKGROUND_PAGE;
        EnableDlgItem(IDC_BACK_HIDE, FALSE);
        // A negative state makes OnOK skip the check box, so -1 is what the caller gets back.
        m_nHide = -1;
    }
    else
    {
        CheckDlgButton(IDC_BACK_HIDE, m_nHide > 0 ? BST_CHECKED : BST_UNCHECKED);
        if (m_nPageMode == 4) part = IDS_BACK_FORMAT_PAGE;
    }
    CString caption;
    GetWindowText(caption);
    const zwstr addition(esHelper::LoadAppString((WORD)part));
    SetWindowText(zwstr((const WCHAR*)caption) + u"(" + addition + u")");

    // OnChangeNotify switches on these ids, and an edit and its slider need different ones so that
    // it can tell which of the two to update.
    m_bright.SetID(IDC_BACK_BRIGHT);
    m_contrast.SetID(IDC_BACK_CONTRAST);
    m_trans.SetID(IDC_BACK_TRANS);
    m_brightSlider.SetID(IDC_BACK_BRIGHT_SLIDER);
    m_contrastSlider.SetID(IDC_BACK_CONTRAST_SLIDER);
    m_transSlider.SetID(IDC_BACK_TRANS_SLIDER);
    ShowValues();
    EnableControls();
    return TRUE;
}

// Copies both words whole, whatever the brush kind; callers that must keep some of the brush's
// bits merge with BackTake instead.
void epDlgBackFormat::WriteAttrib()
{
    if (!m_pBrush) return;
    m_pBrush->m_dwImgAdjust[0] = m_attrib.flags;
    m_pBrush->m_dwImgAdjust[1] = m_attrib.color;
}

void epDlgBackFormat::ShowValues()
{
    // The conversion comes before the window test and before the percentages are read, so the
    // brush and the controls both get the converted attribute.
    if (m_pScheme && IsImageBrush() && epImgConvertForColorSet(m_attrib, m_pScheme->IsSwap())) WriteAttrib();
    if (!m_hWnd) return;
    const int contrast = epImgPercentFromByte(epImgContrast(m_attrib));
    const int bright = epImgPercentFromByte(epImgBrightness(m_attrib));
    m_contrast.SetValue(contrast);
    m_contrastSlider.SetValue(contrast);
    m_bright.SetValue(bright);
    m_brightSlider.SetValue(bright);
    // Inverse of the formula in OnChangeNotify: 30 percent is stored as alpha 179, and 179 * 100 /
    // 255 is 70, which shows as 30 again. Both divisions round down, and whole percentages from 0
    // to 100 survive the round trip.
    const int trans = m_pBrush ? 100 - m_pBrush->m_byAlpha * 100 / 255 : 0;
    m_trans.SetValue(trans);
    m_transSlider.SetValue(trans);
    SendDlgItemMessage(IDC_BACK_POSITION, CB_SETCURSEL, (WPARAM)((m_attrib.flags & kBackPositionBits) >> 5), 0);
}

// Position applies to a picture but not to a texture, the image controls to both, and transparency
// to any fill. A null brush counts as no fill.
void epDlgBackFormat::EnableControls()
{
    const BYTE kind = m_pBrush ? m_pBrush->m_byType : (BYTE)ES_BRUSH_NONE;
    EnableDlgItem(IDC_BACK_POSITION, kind == ES_BRUSH_PICTURE);
    EnableDlgItem(IDC_BACK_POSITION_LABEL, kind == ES_BRUSH_PICTURE);
    for (UINT id : {IDC_BACK_RESET, IDC_BACK_BRIGHT, IDC_BACK_BRIGHT_SLIDER, IDC_BACK_BRIGHT_LABEL, IDC_BACK_CONTRAST,
                    IDC_BACK_CONTRAST_SLIDER, IDC_BACK_CONTRAST_LABEL})
        EnableDlgItem(id, IsImageBrush());
    for (UINT id : {IDC_BACK_TRANS, IDC_BACK_TRANS_SLIDER, IDC_BACK_TRANS_LABEL})
        EnableDlgItem(id, kind != ES_BRUSH_NONE);
}

// Kinds 0 to 2 replace the brush, while 3 and above recolour the picture or texture it already
// holds. For example, 515 is kind 2, variant 3: a spotlight in colour 0xFF04. The caller has
// already ruled out a null brush.
BOOL epDlgBackFormat::OnVariant(long value)
{
    // Taking the whole value modulo 16 is enough, because 256 is a multiple of 16 and the kind
    // drops out.
    const DWORD colour = 0xFF01u + (DWORD)(value % 16);
    const int kind = (int)(value / 256);
    if (kind >= 3)
    {
        if (!IsImageBrush()) return FALSE;
        m_attrib.color = colour;
        epWndBrushStyles::ApplyKindAttrib(m_attrib, kind, colour, m_pScheme && m_pScheme->IsSwap());
        WriteAttrib();
        ShowValues();
    }
    else
    {
        m_pBrush->Clear();
        if (kind == 0)
        {
            m_pBrush->m_byType = ES_BRUSH_SOLID;
            m_pBrush->m_crSolid = colour;
        }
        else
            m_pBrush->InitAsSpotlight(colour, m_pScheme, kind == 1, TRUE);
        // A new solid or spotlight fill starts opaque, so ShowValues puts the transparency back to
        // 0. The image attribute in m_attrib is kept and can still serve a picture chosen later.
        m_pBrush->m_byAlpha = 255;
        m_pBrush->NormalMasks(1);
        ShowValues();
    }
    RedrawPreview();
    m_brushButton.SetBrushInfo(m_pBrush);
    return TRUE;
}

// For a picture, the parts the brush declares usable go into m_attrib, and the others are filled
// from m_attrib into the brush. If only its brightness is usable, the dialog takes that brightness
// and the brush receives the dialog's contrast, mode, filter, position and colour. Afterwards both
// sides hold the same two words. Any other kind receives the dialog's attribute whole.
void epDlgBackFormat::OnBrushChanged()
{
    m_pBrush->m_dwStyle &= ~(DWORD)0x20;
    if (m_pBrush->m_byType == ES_BRUSH_PICTURE)
    {
        // Points into the brush, so assignments through words change the brush at once, while copy
        // reaches m_attrib only after the loop.
        DWORD* words = m_pBrush->m_dwImgAdjust;
        DWORD copy[2] = {m_attrib.flags, m_attrib.color};
        for (const BackPart& part : kBackParts)
        {
            if (m_pBrush->IsUsable(part.bit))
                copy[part.word] = BackTake(copy[part.word], words[part.word], part.bits);
            else
                words[part.word] = BackTake(words[part.word], copy[part.word], part.bits);
        }
        m_attrib.flags = copy[0];
        m_attrib.color = copy[1];
    }
    else
        WriteAttrib();
    m_pBrush->NormalMasks(1);
    m_styles.SetImageBrush(m_pBrush);
    ShowValues();
    Invalidate(FALSE);
}

BOOL epDlgBackFormat::OnChangeNotify(UINT id, long value)
{
    if (!m_pBrush) return TRUE;
    const BYTE kind = m_pBrush->m_byType;
    switch (id)
    {
    // Id 0 carries a choice from the styles window. A refused variant returns here, before the
    // controls are re-evaluated.
    case 0:
        if (!OnVariant(value)) return FALSE;
        break;
    case IDN_BACK_BRUSH: OnBrushChanged(); break;
    case IDC_BACK_CONTRAST_SLIDER:
    case IDC_BACK_CONTRAST:
    case IDC_BACK_BRIGHT_SLIDER:
    case IDC_BACK_BRIGHT:
    {
        const bool contrast = id == IDC_BACK_CONTRAST_SLIDER || id == IDC_BACK_CONTRAST;
        // The new number goes only to the partner of the control that reported it.
        if (id == IDC_BACK_CONTRAST_SLIDER) m_contrast.SetValue(value);
        if (id == IDC_BACK_CONTRAST) m_contrastSlider.SetValue((int)value);
        if (id == IDC_BACK_BRIGHT_SLIDER) m_bright.SetValue(value);
        if (id == IDC_BACK_BRIGHT) m_brightSlider.SetValue((int)value);
        // Without an image the edit and slider still follow each other, but neither m_attrib nor
        // the brush changes.
        if (!IsImageBrush()) break;
        if (contrast)
            epImgSetContrast(m_attrib, epImgByteFromPercent((int)value));
        else
            epImgSetBrightness(m_attrib, epImgByteFromPercent((int)value));
        WriteAttrib();
        RedrawPreview();
        break;
    }
    case IDC_BACK_TRANS_SLIDER:
    case IDC_BACK_TRANS:
        if (id == IDC_BACK_TRANS_SLIDER) m_trans.SetValue(value);
        if (id == IDC_BACK_TRANS) m_transSlider.SetValue((int)value);
        // The clamp keeps the result within 0 to 255; a value above 100 would go negative and wrap
        // round in the BYTE. 30 percent gives 255 - 76 = 179, and 100 gives 0.
        m_pBrush->m_byAlpha = kind != ES_BRUSH_NONE ? (BYTE)(255 - std::clamp((int)value, 0, 100) * 255 / 100) : 255;
        m_pBrush->OnChange(ES_BI_ALPHA);
        RedrawPreview();
        break;
    case IDC_BACK_POSITION:
        m_attrib.flags = (m_attrib.flags & ~kBackPositionBits) | (((DWORD)value % 8) << 5);
        // Only the position bits are written, leaving the brush's other flags alone.
        m_pBrush->m_dwImgAdjust[0] = BackTake(m_pBrush->m_dwImgAdjust[0], m_attrib.flags, kBackPositionBits);
        RedrawPreview();
        break;
    default: return xDialog::OnChangeNotify(id, value);
    }
    // A variant or the fill button may have changed the brush kind, on which the enabled state
    // depends.
    EnableControls();
    return TRUE;
}

void epDlgBackFormat::OnSelchangePosition()
{
    const int sel = (int)SendDlgItemMessage(IDC_BACK_POSITION, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected, which must not be packed into the position
    // bits.
    if (sel >= 0) OnChangeNotify(IDC_BACK_POSITION, sel);
}

// The neutral flags have no position bits, so the position also returns to the first entry of the
// list, and the colour to 0.
void epDlgBackFormat::OnResetImage()
{
    m_attrib.flags = kBackNeutral;
    m_attrib.color = 0;
    WriteAttrib();
    if (IsImageBrush())
    {
        RedrawPreview();
        m_brushButton.SetBrushInfo(m_pBrush);
    }
    ShowValues();
    EnableControls();
}

// Edits went into the brush as they were made, so what remains is to drop the position bits for a
// brush without an image and to read the check box. While an edit has the focus, the base class
// handles the press and none of this runs.
void epDlgBackFormat::OnOK()
{
    if (epIsFocusInEdit())
    {
        xDialog::OnOK();
        return;
    }
    if (m_pBrush && !IsImageBrush()) m_pBrush->m_dwImgAdjust[0] &= ~kBackPositionBits;
    if (m_nHide >= 0) m_nHide = IsDlgButtonChecked(IDC_BACK_HIDE) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

// Stays empty without a window or preview control; OnPaint then draws nothing.
RECT epDlgBackFormat::GetPreviewRect()
{
    RECT r{};
    if (m_hWnd && ::GetDlgItem(m_hWnd, IDC_BACK_PREVIEW)) GetItemRect(IDC_BACK_PREVIEW, &r);
    return r;
}

void epDlgBackFormat::RedrawPreview()
{
    if (!m_hWnd) return;
    const RECT r = GetPreviewRect();
    InvalidateRect(&r, FALSE);
}

void epDlgBackFormat::PaintPreview(CDC* dc, const RECT& rect)
{
    esColorScheme* scheme = m_pScheme ? m_pScheme : esColorScheme::GetActiveColorScheme();
    // Scheme colours hold red in bits 16 to 23 and blue in the lowest byte, the reverse of a
    // COLORREF, hence the rebuilding through RGB: 0x336699 becomes RGB(0x33, 0x66, 0x99).
    const DWORD ground = scheme->GetSchemeColor(2);
    dc->FillSolidRect(&rect, RGB((ground >> 16) & 0xFF, (ground >> 8) & 0xFF, ground & 0xFF));
    eg_gui::GDC gdc(dc->GetSafeHdc());
    RECT area = rect;
    esBrushInfo* shown = m_pBrush;
    // If the fallback is null or has no fill either, the ground colour alone stays behind the
    // sample.
    if (shown && shown->m_byType == ES_BRUSH_NONE) shown = m_pFallback;
    if (shown && shown->m_byType != ES_BRUSH_NONE)
    {
        // Position 7 is shown inset by 20 pixels on each side, with the ground visible around the
        // picture.
        if (shown->m_byType == ES_BRUSH_PICTURE && ((shown->m_dwImgAdjust[0] & kBackPositionBits) >> 5) == 7)
            area = RECT{rect.left + 20, rect.top + 20, rect.right - 20, rect.bottom - 20};
        shown->FillRectEx(&gdc, &area, scheme);
    }
    // The sample covers the upper left quarter and is painted last, so it lies over the fill.
    RECT sample{rect.left, rect.top, rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
    epPaintSchemeSample(&gdc, &sample, scheme, kBackSampleSize, TRUE, TRUE);
}

void epDlgBackFormat::OnPaint()
{
    // Constructed before the early return because it validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    RECT area = GetPreviewRect();
    if (area.right <= area.left || area.bottom <= area.top) return;
    {
        // The preview is composed off screen from 0,0 and copied in one step to avoid flicker. The
        // frame is drawn after this block so that the copy cannot cover it.
        xMemDC mem(&dc, &area);
        const RECT local{0, 0, area.right - area.left, area.bottom - area.top};
        PaintPreview(&mem, local);
        mem.EndPaint(SRCCOPY);
    }
    if (!xVisualControl::DrawBoxBody(dc.GetSafeHdc(), zRect(area.left, area.top, area.right, area.bottom), 0))
        dc.Draw3dRect(&area, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}
