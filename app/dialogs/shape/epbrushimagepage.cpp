// The image fill pages' shared attribute handling.
#include "app/dialogs/shape/epbrushimagepage.h"

#include "app/dialogs/shape/epbrushimage.h"
#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"

namespace
{
// Bits 5 to 23, which take in all five attribute parts in the table below.
constexpr DWORD kImgPageCompleteBits = 0xFFFFE0;

// The attribute parts by their mask bit.
struct ImgPart
{
    // The part's bit in the change mask, used both by the page and by the brush.
    DWORD bit;
    int word; // 0 flags, 1 colour
    // The bits of the flags word that belong to the part; not used for the colour, which is copied
    // whole.
    DWORD bits;
};
// The mode part takes bits 0-4, so the swap record in bit 3 travels with the mode it describes.
// Bits 5-7 belong to no part and are never copied.
constexpr ImgPart kImgParts[] = {
    {EP_IMG_COLOR, 1, 0xFFFFFFFF}, {EP_IMG_MODE, 0, 0x1F},        {EP_IMG_BRIGHTNESS, 0, 0xFF0000},
    {EP_IMG_CONTRAST, 0, 0xFF00},  {EP_IMG_FILTER, 0, 0xFF000000},
};

// words[0] is the flags and words[1] the colour, the same order as the brush's m_dwImgAdjust, so
// one routine serves for reading and writing.
void ImgCopyPart(const ImgPart& part, const ES_IMAGE_ATTRIB& from, DWORD* words)
{
    if (part.word == 1)
        words[1] = from.color;
    else
        words[0] = (words[0] & ~part.bits) | (from.flags & part.bits);
}
} // namespace

BEGIN_MESSAGE_MAP(epTabBrushImage, epBrushPage)
ON_BN_CLICKED(IDC_EPIMG_DARK, OnDarkClicked)
ON_BN_CLICKED(IDC_EPIMG_LIGHT, OnLightClicked)
END_MESSAGE_MAP()

epTabBrushImage::epTabBrushImage(UINT templateId, esBrushInfo* brush, BYTE kind, CWnd* parent)
    : epBrushPage(templateId, parent), m_pBrush(brush), m_byKind(kind)
{
}

void epTabBrushImage::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EPIMG_COLOR, m_color);
    DDX_Control(dx, IDC_EPIMG_BRIGHT, m_bright);
    DDX_Control(dx, IDC_EPIMG_CONTRAST, m_contrast);
    DDX_Control(dx, IDC_EPIMG_BRIGHT_SLIDER, m_brightSlider);
    DDX_Control(dx, IDC_EPIMG_CONTRAST_SLIDER, m_contrastSlider);
}

BOOL epTabBrushImage::IsComplete() const
{
    // A type alone is not enough: at least one further image property has to be known as well.
    return (m_dwMask & ES_BI_TYPE) && (m_dwMask & kImgPageCompleteBits);
}

void epTabBrushImage::TakeAttrib(const ES_IMAGE_ATTRIB& fallback)
{
    DWORD words[2] = {m_attrib.flags, m_attrib.color};
    ES_IMAGE_ATTRIB brush;
    brush.flags = m_pBrush ? m_pBrush->m_dwImgAdjust[0] : 0;
    brush.color = m_pBrush ? m_pBrush->m_dwImgAdjust[1] : 0;
    // Decided part by part: a brush with only a usable contrast gives bits 8-15, and the fallback
    // gives the rest. Without a brush everything comes from the fallback.
    for (const ImgPart& part : kImgParts)
        ImgCopyPart(part, (m_pBrush && m_pBrush->IsUsable(part.bit)) ? brush : fallback, words);
    m_attrib.flags = words[0];
    m_attrib.color = words[1];
}

void epTabBrushImage::InitAttribControls()
{
    // Brightness runs from 0 to 100 and contrast from -100 to 100; each slider gets the same range
    // as its edit field, since SetLevel passes values from one to the other unchanged.
    m_bright.Format(0, 100, -1, 0, 0, -1);
    m_contrast.Format(-100, 100, -1, 0, 0, -1);
    m_brightSlider.SetValueRange(0, 100);
    m_contrastSlider.SetValueRange(-100, 100);
    const zwstr none(esHelper::LoadAppString((WORD)IDS_EPIMG_NO_COLOUR));
    m_color.EnableNoneColorButton(1, none);
    // The ids set from here on are the ones OnAttribNotify tells the controls apart by.
    m_color.SetNotifyProtocol(IDN_EPIMG_COLOR);
    m_bright.SetID(IDN_EPIMG_BRIGHT);
    m_contrast.SetID(IDN_EPIMG_CONTRAST);
    m_brightSlider.SetID(IDN_EPIMG_BRIGHT_SLIDER);
    m_contrastSlider.SetID(IDN_EPIMG_CONTRAST_SLIDER);
}

void epTabBrushImage::ShowAttrib()
{
    // Done before the window test below, so the attribute is turned round even while the page has
    // no window.
    if (epImgConvertForColorSet(m_attrib, esColorSet::IsSwap()))
    {
        m_dwMask |= EP_IMG_MODE | EP_IMG_BRIGHTNESS;
        // The brush is written only while it is of this page's kind; otherwise its words may
        // belong to another fill.
        if (m_pBrush && m_pBrush->m_byType == m_byKind)
        {
            m_pBrush->m_dwImgAdjust[0] = m_attrib.flags;
            m_pBrush->m_dwImgAdjust[1] = m_attrib.color;
        }
    }
    if (!m_hWnd) return;
    m_color.InitColor(m_attrib.color);
    const int bright = epImgPercentFromByte(epImgBrightness(m_attrib));
    const int contrast = epImgPercentFromByte(epImgContrast(m_attrib));
    m_bright.SetValue(bright);
    m_brightSlider.SetValue(bright);
    m_contrast.SetValue(contrast);
    m_contrastSlider.SetValue(contrast);
    const int mode = epImgMode(m_attrib);
    // Both boxes follow the one mode value, so ticking one unticks the other.
    CheckDlgButton(IDC_EPIMG_DARK, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EPIMG_LIGHT, mode == 2 ? BST_CHECKED : BST_UNCHECKED);
}

BOOL epTabBrushImage::OnAttribNotify(UINT id, long value, DWORD colourMask)
{
    switch (id)
    {
    case IDN_EPIMG_DARK:
    case IDN_EPIMG_LIGHT:
        // The id's low two bits serve as the mode, so the two ids must match modes 1 and 2.
        // Unticking a box passes 0 and gives mode 0.
        epImgSetMode(m_attrib, value ? (int)id : 0);
        m_dwMask |= EP_IMG_MODE;
        ShowAttrib();
        return TRUE;
    case IDN_EPIMG_COLOR:
        m_attrib.color = (DWORD)value;
        m_dwMask |= colourMask;
        // A new colour drops the dark or light mode and records the set in use. With mode 0 the
        // conversion in ShowAttrib then has nothing to turn round.
        m_attrib.flags = (m_attrib.flags & ~0x1Fu) | (esColorSet::IsSwap() ? 0x8u : 0u);
        ShowAttrib();
        return TRUE;
    case IDN_EPIMG_CONTRAST:
    case IDN_EPIMG_CONTRAST_SLIDER:
        return SetLevel(epImgSetContrast, EP_IMG_CONTRAST, id == IDN_EPIMG_CONTRAST, value, m_contrast,
                        m_contrastSlider);
    case IDN_EPIMG_BRIGHT:
    case IDN_EPIMG_BRIGHT_SLIDER:
        return SetLevel(epImgSetBrightness, EP_IMG_BRIGHTNESS, id == IDN_EPIMG_BRIGHT, value, m_bright,
                        m_brightSlider);
    default:
        return FALSE;
    }
}

BOOL epTabBrushImage::SetLevel(void (*set)(ES_IMAGE_ATTRIB&, int), DWORD part, BOOL fromEdit, long value,
                               xNumEdit& edit, xSliderButton& slider)
{
    set(m_attrib, epImgByteFromPercent((int)value));
    // Only the other control of the pair is updated, as the one that sent the value already shows
    // it. A brightness of 50 is stored as 128.
    if (fromEdit)
        slider.SetValue((int)value);
    else
        edit.SetValue(value);
    m_dwMask |= part;
    return TRUE;
}

void epTabBrushImage::EnableAttribControls(BOOL haveImage)
{
    for (UINT id : {IDC_EPIMG_COLOR, IDC_EPIMG_BRIGHT, IDC_EPIMG_BRIGHT_SLIDER, IDC_EPIMG_BRIGHT_LABEL,
                    IDC_EPIMG_CONTRAST, IDC_EPIMG_CONTRAST_SLIDER, IDC_EPIMG_CONTRAST_LABEL})
        EnableDlgItem(id, haveImage);
    // Dark and light are shades of a chosen colour, so they need one besides the image; 0 means
    // none.
    const BOOL colouring = haveImage && m_attrib.color != 0;
    EnableDlgItem(IDC_EPIMG_DARK, colouring);
    EnableDlgItem(IDC_EPIMG_LIGHT, colouring);
}

void epTabBrushImage::ApplyAttrib()
{
    for (const ImgPart& part : kImgParts)
    {
        // Parts the user did not touch keep the brush's own value. The page must have a brush when
        // this is called.
        if (!(m_dwMask & part.bit)) continue;
        // The brush is told of each part before its word is written.
        m_pBrush->OnChange(part.bit);
        ImgCopyPart(part, m_attrib, m_pBrush->m_dwImgAdjust);
    }
}

void epTabBrushImage::ResetAttrib()
{
    // Texture pages keep their filter. Only m_attrib changes here; marking the mask and refreshing
    // the controls are left to the caller.
    epImgReset(m_attrib, esColorSet::IsSwap(), m_byKind == ES_BRUSH_TEXTURE);
}

void epTabBrushImage::NotifyDialog()
{
    // Without a parent dialog nothing is sent.
    if (xDialog* owner = GetParentDialog()) owner->SendMessage(EPM_BRUSHPAGECHANGED, 0, 0);
}

void epTabBrushImage::RedrawDialogPreview()
{
    // The page may sit in a dialog of another class; the cast then gives null and nothing is
    // redrawn.
    if (auto* dialog = dynamic_cast<epDlgBrush*>(GetParentDialog())) dialog->RedrawPreview();
}

void epTabBrushImage::OnDarkClicked()
{
    // Takes the same way as the other controls' notifications, so the page's handler sees every
    // change.
    OnChangeNotify(IDN_EPIMG_DARK, IsDlgButtonChecked(IDC_EPIMG_DARK) == BST_CHECKED ? 1 : 0);
}

void epTabBrushImage::OnLightClicked()
{
    OnChangeNotify(IDN_EPIMG_LIGHT, IsDlgButtonChecked(IDC_EPIMG_LIGHT) == BST_CHECKED ? 1 : 0);
}
