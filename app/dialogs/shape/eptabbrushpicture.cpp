// The fill dialog's picture page.
#include "app/dialogs/shape/eptabbrushpicture.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/shape/epbrushimage.h"
#include "app/dialogs/shape/epropframe.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/shell/services/eppicturefile.h"
#include "document/canvas/esimage.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Keeps one picture program-wide, shows it with a draggable crop frame, and writes it with its
// colour settings into a borrowed brush. Each user action changes the page's state and raises bits
// in m_dwMask, then asks for a repaint or tells the dialog. The brush itself changes in
// ApplyToBrush, which uses those bits to decide what to write. LayoutPicture must run after a
// change of picture or attributes, because painting and DrawPreview both use the preview bitmap
// and the two rectangles it leaves behind. Display and crop rectangles are in page coordinates and
// become picture pixels when the crop is applied or previewed.
constexpr DWORD kPicColourMask = 0x780000;
constexpr DWORD kPicChosen = ES_BI_IMAGE1 | 0x3;
constexpr DWORD kPicDragged = ES_BI_IMAGE1 | ES_BI_TYPE;
// Bits 5 to 23. A mask holding nothing but lower bits does not make OnChangeNotify tell the
// dialog.
constexpr DWORD kPicFeatureBits = 0xFFFFE0;

// Tab order is template order. The image area is a placeholder the page paints over.
#include "app/dialogs/shape/eptabbrushpicture.dlg.h"

// Called from the constructor, so the template is registered before the dialog window can be
// created from it.
void RegisterPictureTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABBRUSHPICTURE, kPictureTemplate);
}

bool PicContains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool PicEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Inverts a 5 x 5 box, so the handle contrasts with most pictures; drawing it twice would remove
// it again.
void PicXorBox(HDC dc, int x, int y)
{
    RECT box{x, y, x + 5, y + 5};
    ::InvertRect(dc, &box);
}
} // namespace

BEGIN_MESSAGE_MAP(epTabBrushPicture, epTabBrushImage)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_BN_CLICKED(IDC_EPPIC_OTHER, OnOtherImage)
ON_BN_CLICKED(IDC_EPIMG_RESET, OnResetImage)
ON_CBN_SELCHANGE(IDC_EPPIC_FILTER, OnSelchangeFilter)
END_MESSAGE_MAP()

epTabBrushPicture::epTabBrushPicture(esBrushInfo* brush, CWnd* parent)
    : epTabBrushImage(IDD_EPTABBRUSHPICTURE, brush, ES_BRUSH_PICTURE, parent)
{
    RegisterPictureTemplate();
    // The kept picture stays only while it is the brush's own.
    if (esImageObj* kept = esSetting::m_pFillImage; kept && !(brush && brush->IsEqualImage1(kept->GetDtImg())))
    {
        esSetting::m_pFillImage = nullptr;
        delete kept;
    }
    if (!brush || brush->m_byType != ES_BRUSH_PICTURE) return;
    if (!esSetting::m_pFillImage && brush->GetImage1())
    {
        esSetting::m_pFillImage = new esImageObj(brush->GetImage1());
        m_dwMask |= ES_BI_TYPE;
    }
    TakeAttrib(ES_IMAGE_ATTRIB{});
}

epTabBrushPicture::~epTabBrushPicture()
{
    // Only the preview belongs to the page. The kept picture outlives it on purpose, for the next
    // opening.
    delete m_pPreview;
}

esImageObj* epTabBrushPicture::GetPicture()
{
    return esSetting::m_pFillImage;
}

int epTabBrushPicture::HasBitmap() const
{
    // Pictures of another type can be shown and applied, but they get no attribute controls, no
    // preview bitmap and no crop dragging.
    return GetPicture() && GetPicture()->GetType() == 1 ? 1 : 0;
}

BOOL epTabBrushPicture::OnInitDialog()
{
    epTabBrushImage::OnInitDialog();
    // The placeholder stays hidden and serves only to give the area's position; the page paints
    // and hit-tests there itself.
    if (CWnd* area = GetDlgItem(IDC_EPIMG_AREA)) area->ShowWindow(SW_HIDE);
    InitAttribControls();
    LoadComboboxStrings(IDC_EPPIC_FILTER, IDS_EPPIC_FILTERS, epImgFilter(m_attrib), 256);
    ShowAttrib();
    EnableControls();
    // An empty crop is the signal for LayoutPicture to frame the whole picture, so this has to
    // come before the call.
    m_rcCrop = RECT{};
    LayoutPicture();
    return TRUE;
}

RECT epTabBrushPicture::GetArea()
{
    // Used while there is no window or placeholder to measure: an area of 326 x 194.
    RECT area{8, 28, 334, 222};
    if (m_hWnd && ::GetDlgItem(m_hWnd, IDC_EPIMG_AREA)) GetItemRect(IDC_EPIMG_AREA, &area);
    return area;
}

void epTabBrushPicture::EnableControls()
{
    const BOOL bitmap = HasBitmap();
    EnableAttribControls(bitmap);
    EnableDlgItem(IDC_EPPIC_FILTER, bitmap);
    EnableDlgItem(IDC_EPIMG_RESET, bitmap);
}

void epTabBrushPicture::LayoutPicture()
{
    // The attributes are baked into the preview bitmap, so it is thrown away and rebuilt even when
    // only brightness or the filter has changed. With no picture the pointer stays null and the
    // rectangles keep their old values.
    delete m_pPreview;
    m_pPreview = nullptr;
    esImageObj* picture = GetPicture();
    if (!picture) return;
    esImage image(picture);
    const RECT placed = epImgLayoutPicture(GetArea(), image.GetWidth(), image.GetHeight());
    if (HasBitmap()) m_pPreview = image.MakeBitmap(&m_attrib, 255);
    m_rcDisplay = placed;
    // A crop that already exists is kept, so changing an attribute does not undo the user's
    // framing.
    if (PicEmpty(m_rcCrop)) m_rcCrop = placed;
}

void epTabBrushPicture::Refresh()
{
    ShowAttrib();
    EnableControls();
    LayoutPicture();
    if (m_hWnd) Invalidate(FALSE);
}

BOOL epTabBrushPicture::OnChangeNotify(UINT id, long value)
{
    if (id == IDN_EPPIC_FILTER)
    {
        epImgSetFilter(m_attrib, (int)value);
        // The mask bit records that the filter was picked.
        m_dwMask |= EP_IMG_FILTER;
    }
    else if (!OnAttribNotify(id, value, kPicColourMask))
        return epTabBrushImage::OnChangeNotify(id, value);
    EnableControls();
    LayoutPicture();
    if (m_hWnd) Invalidate(FALSE);
    m_dwMask |= ES_BI_TYPE;
    // The dialog hears of the change only when there is a picture to show and a feature bit is
    // set.
    if (GetPicture() && (m_dwMask & kPicFeatureBits)) NotifyDialog();
    return TRUE;
}

void epTabBrushPicture::OnSelchangeFilter()
{
    const int sel = (int)SendDlgItemMessage(IDC_EPPIC_FILTER, CB_GETCURSEL, 0, 0);
    // A missing selection is reported as -1 and ignored. Otherwise the entry's index takes the
    // same path as a notification from the other controls.
    if (sel >= 0) OnChangeNotify(IDN_EPPIC_FILTER, sel);
}

void epTabBrushPicture::OnOtherImage()
{
    zwstr path;
    if (epPromptPictureFile(this, path)) LoadPicture(path);
}

BOOL epTabBrushPicture::LoadPicture(const WCHAR* path)
{
    esDtImg* image = path ? esDtImg::FromFile(path, 1) : nullptr;
    // A failed load returns before anything is touched, so picture, crop and mask stay as they
    // were.
    if (!image) return FALSE;
    esImageObj* old = esSetting::m_pFillImage;
    // The new object takes the shared pointer's place before the old one is deleted, so GetPicture
    // never returns a deleted picture.
    esSetting::m_pFillImage = new esImageObj(image);
    delete old;
    m_dwMask |= kPicChosen;
    // The old frame was placed for another picture; emptying it makes Refresh frame the whole new
    // one.
    m_rcCrop = RECT{};
    Refresh();
    NotifyDialog();
    return TRUE;
}

void epTabBrushPicture::OnResetImage()
{
    // The attributes are reset and shown even without a picture, but then no mask bit is raised
    // and the dialog is not told. The crop is kept, since Refresh fills in only an empty one.
    ResetAttrib();
    Refresh();
    if (!GetPicture()) return;
    m_dwMask |= kPicColourMask | ES_BI_TYPE;
    NotifyDialog();
}

void epTabBrushPicture::OnPaint()
{
    CPaintDC dc(this);
    PaintArea(&dc);
}

void epTabBrushPicture::PaintArea(CDC* dc)
{
    RECT area = GetArea();
    if (PicEmpty(area)) return;
    {
        xMemDC mem(dc, &area);
        mem.FillBack(::GetSysColor(COLOR_WINDOW));
        const POINT o{area.left, area.top};
        // The memory surface starts at the area's top left corner, so page coordinates are shifted
        // by that corner before drawing.
        const RECT display{m_rcDisplay.left - o.x, m_rcDisplay.top - o.y, m_rcDisplay.right - o.x, m_rcDisplay.bottom - o.y};
        const RECT crop{m_rcCrop.left - o.x, m_rcCrop.top - o.y, m_rcCrop.right - o.x, m_rcCrop.bottom - o.y};
        if (esImageObj* picture = GetPicture())
        {
            esImage image(picture);
            Gdiplus::Image* shown = m_pPreview ? m_pPreview : image.GetImage();
            Gdiplus::Graphics graphics(mem.GetSafeHdc());
            if (shown)
                graphics.DrawImage(shown, Gdiplus::Rect(display.left, display.top, display.right - display.left,
                                                        display.bottom - display.top));
            // What the crop leaves out is shaded.
            Gdiplus::SolidBrush shade(Gdiplus::Color(80, 0, 0, 0));
            const INT dw = display.right - display.left;
            // Four strips that do not overlap, since a translucent shade drawn twice would be
            // darker there. For a display of 100 x 100 and a crop from 20 to 80 both ways, the top
            // and bottom strips are 100 x 20 and the side strips 20 x 60.
            graphics.FillRectangle(&shade, (INT)display.left, (INT)display.top, dw, (INT)(crop.top - display.top));
            graphics.FillRectangle(&shade, (INT)display.left, (INT)crop.bottom, dw, (INT)(display.bottom - crop.bottom));
            graphics.FillRectangle(&shade, (INT)display.left, (INT)crop.top, (INT)(crop.left - display.left),
                                   (INT)(crop.bottom - crop.top));
            graphics.FillRectangle(&shade, (INT)crop.right, (INT)crop.top, (INT)(display.right - crop.right),
                                   (INT)(crop.bottom - crop.top));
            HDC hdc = mem.GetSafeHdc();
            epRopFrame(hdc, crop, R2_XORPEN, RGB(255, 255, 255));
            if (HasBitmap())
            {
                // Both boxes are centred on a corner pixel of the frame: the first on left, top,
                // the second on right - 1, bottom - 1, as right and bottom lie just outside the
                // rectangle.
                PicXorBox(hdc, crop.left - 2, crop.top - 2);
                PicXorBox(hdc, crop.right - 3, crop.bottom - 3);
            }
        }
        mem.EndPaint(SRCCOPY);
    }
    if (!xVisualControl::DrawBoxBody(dc->GetSafeHdc(), zRect(area.left, area.top, area.right, area.bottom), 0))
        dc->Draw3dRect(&area, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The dialog's preview is redrawn with each paint, so invalidating the area is enough to make
    // it follow a crop drag.
    RedrawDialogPreview();
}

void epTabBrushPicture::OnLButtonDown(UINT flags, CPoint point)
{
    epTabBrushImage::OnLButtonDown(flags, point);
    if (!HasBitmap() || !m_pPreview) return;
    // Corners are tested first, because the click area below also covers them. The capture keeps
    // the drag going when the pointer leaves the page.
    const int corner = epImgHitCropCorner(m_rcCrop, point);
    if (corner >= 0)
    {
        m_nDragged = corner;
        SetCapture();
        return;
    }
    // A click on the picture takes it as it is.
    const RECT both{m_rcCrop.left - 3, m_rcCrop.top - 3, m_rcCrop.right + 4, m_rcCrop.bottom + 4};
    if (!PicContains(both, point)) return;
    m_dwMask |= kPicChosen;
    NotifyDialog();
}

void epTabBrushPicture::OnMouseMove(UINT flags, CPoint point)
{
    epTabBrushImage::OnMouseMove(flags, point);
    // Nothing happens unless a corner was caught and the button is still down. The dialog is not
    // notified during the drag, only on release.
    if (m_nDragged < 0 || !(flags & MK_LBUTTON)) return;
    m_dwMask |= kPicDragged;
    epImgDragCropCorner(m_rcCrop, m_rcDisplay, m_nDragged, point);
    const RECT area = GetArea();
    InvalidateRect(&area, FALSE);
}

void epTabBrushPicture::OnLButtonUp(UINT flags, CPoint point)
{
    epTabBrushImage::OnLButtonUp(flags, point);
    if (m_nDragged < 0) return;
    // The drag ends before the capture is given up, so messages sent by the release find no drag
    // in progress. A capture held by another window is left alone.
    m_nDragged = -1;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (HasBitmap()) NotifyDialog();
}

int epTabBrushPicture::ApplyToBrush()
{
    // Both number fields must be accepted before the brush is touched; a refused value returns 0
    // and leaves the brush unchanged.
    if (!m_pBrush || !m_bright.UpdateData(TRUE) || !m_contrast.UpdateData(TRUE) || !(m_dwMask & ES_BI_TYPE)) return 0;
    if (m_pBrush->m_byType == ES_BRUSH_PICTURE)
        m_pBrush->ResetFlags(0);
    else
    {
        m_pBrush->Clear();
        // Clear leaves nothing of the former kind to build on, so all parts count as changed and
        // the picture is written even if the user picked only an attribute.
        m_dwMask = 0xFFFFFFFF;
        m_pBrush->m_byType = ES_BRUSH_PICTURE;
        m_pBrush->NormalMasks(0);
    }
    // For an existing picture brush without this bit, the brush keeps its own image; changing only
    // the colours does not cut it again.
    if ((m_dwMask & ES_BI_IMAGE1) && GetPicture())
    {
        m_pBrush->OnChange(ES_BI_IMAGE1);
        esImage image(GetPicture());
        if (HasBitmap())
        {
            const RECT pixels = epImgCropToPicture(m_rcCrop, m_rcDisplay, image.GetWidth(), image.GetHeight());
            m_pBrush->SetImage1(image.Clip(&pixels));
        }
        else
            m_pBrush->SetImage1(image.GetDtImg());
    }
    ApplyAttrib();
    return 1;
}

// Draws just the cropped part, stretched to fill the rectangle. It returns 1 for a bitmap and 0
// for other kinds, even though those were drawn, and also 0 when there was nothing to draw. The
// alpha argument is ignored.
int epTabBrushPicture::DrawPreview(CDC* dc, RECT* rect, int)
{
    esImageObj* picture = GetPicture();
    if (!dc || !rect || !picture) return 0;
    esImage image(picture);
    Gdiplus::Image* shown = m_pPreview ? m_pPreview : image.GetImage();
    if (!shown) return 0;
    // At least 1, so an empty display rectangle cannot cause a division by zero.
    const double dw = std::max(1L, (long)(m_rcDisplay.right - m_rcDisplay.left));
    const double dh = std::max(1L, (long)(m_rcDisplay.bottom - m_rcDisplay.top));
    const double sx = image.GetWidth() / dw, sy = image.GetHeight() / dh;
    Gdiplus::RectF bounds;
    Gdiplus::Unit unit = Gdiplus::UnitPixel;
    shown->GetBounds(&bounds, &unit);
    // A picture 800 pixels wide displayed 200 wide gives sx = 4, so a crop starting 50 in and 100
    // wide reads from pixel 200 for 400 pixels. The bounds are added because a metafile's origin
    // need not be zero.
    const INT x = (INT)((m_rcCrop.left - m_rcDisplay.left) * sx + bounds.X);
    const INT y = (INT)((m_rcCrop.top - m_rcDisplay.top) * sy + bounds.Y);
    const INT w = std::max(1, (INT)((m_rcCrop.right - m_rcCrop.left) * sx));
    const INT h = std::max(1, (INT)((m_rcCrop.bottom - m_rcCrop.top) * sy));
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.DrawImage(shown, Gdiplus::Rect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top), x,
                       y, w, h, Gdiplus::UnitPixel);
    return shown->GetType() == Gdiplus::ImageTypeBitmap ? 1 : 0;
}
