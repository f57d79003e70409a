#pragma once
// The picture page of the fill dialog (template 1069): a picture brush (kind 22) from one picture
// file, optionally cropped by dragging the corners of a frame over the preview, with colouring,
// brightness, contrast and a filter. The picture last chosen is kept program-wide
// (esSetting::m_pFillImage) so that the next opening of the dialog shows it again; it is dropped
// when the dialog opens on a brush with another picture.
#include <afxwin.h>
#include <gdiplus.h>

#include "app/dialogs/shape/epbrushimagepage.h"

class esImageObj;

constexpr UINT IDD_EPTABBRUSHPICTURE = 1069;
constexpr int IDC_EPPIC_OTHER = 820;
constexpr int IDC_EPPIC_FILTER = 5013;
constexpr UINT IDN_EPPIC_FILTER = 0x800000;
// The filter entries, each ended by a tab.
constexpr UINT IDS_EPPIC_FILTERS = 2151;
constexpr UINT IDS_EPBRUSH_PICTURE = 2258;

class epTabBrushPicture : public epTabBrushImage
{
public:
    epTabBrushPicture(esBrushInfo* brush, CWnd* parent);
    ~epTabBrushPicture() override;

    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;
    int ApplyToBrush() override;
    int DrawPreview(CDC* dc, RECT* rect, int alpha) override;

    // The kept picture, or null.
    static esImageObj* GetPicture();
    // The preview area, and where the picture and the crop frame lie in it (page coordinates).
    RECT GetArea();
    RECT GetDisplayRect() const { return m_rcDisplay; }
    RECT GetCropRect() const { return m_rcCrop; }
    // "&Other Image": the picture prompt, then the chosen file's picture.
    void OnOtherImage();
    // The file's picture becomes the page's (as the prompt's choice does); FALSE, nothing
    // changed, when it does not load (the loader tells the user).
    BOOL LoadPicture(const WCHAR* path);
    void OnResetImage();

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSelchangeFilter();
    DECLARE_MESSAGE_MAP()

private:
    // 1 with a kept picture that is a bitmap.
    int HasBitmap() const;
    // Rebuilds the preview bitmap and places the picture; an empty crop becomes the picture.
    void LayoutPicture();
    void EnableControls();
    // Shown, enabled, laid out and repainted after a change of the attribute or the picture.
    void Refresh();
    void PaintArea(CDC* dc);

    Gdiplus::Bitmap* m_pPreview = nullptr; // owned
    RECT m_rcDisplay{};
    RECT m_rcCrop{};
    int m_nDragged = -1;
};
