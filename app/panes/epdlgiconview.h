#pragma once
// The icon view: the active page's drawing shown as small icons at three sizes (2 mm to a pixel
// and its halves), so that an author drawing an icon can judge it, over a white, light or dark
// grey ground. The dialog reads its own copy of the canvas from the buffer the view writes; a
// buffer it cannot read shows nothing.
#include <memory>

#include "ui/controls/xdialog.h"

class esCanvas;
class esStyleSheet;
class zBaseBuffer;
namespace Gdiplus
{
class Bitmap;
}

constexpr UINT IDD_ICONVIEW = 1995;
constexpr int IDC_ICONVIEW_AREA = 5327;
constexpr int IDC_ICONVIEW_BKCOLOR = 5046;
constexpr int IDC_ICONVIEW_CONTRAST = 5047;
constexpr int IDC_ICONVIEW_DARKGRAY = 5048;

class epDlgIconView : public xDialog
{
    DECLARE_DYNAMIC(epDlgIconView)
public:
    explicit epDlgIconView(CWnd* parent);
    ~epDlgIconView() override;

    // The buffer (version, sheet, type code, canvas) and the page's size in units.
    void SetCanvasData(zBaseBuffer* buffer, int width, int height);
    // The background colour (COLORREF) the options give.
    COLORREF GetBackColor() const;
    // Where icon i (0, 1, 2) goes in the area: x 25, y 25, 49, 97 for pages up to 19,200 units
    // high; a taller page is scaled so that the three icons stay apart.
    RECT GetIconRect(int index) const;
    // The three icons drawn into a bitmap of the area's size; null without an object to draw.
    Gdiplus::Bitmap* RenderIcons(int areaWidth, int areaHeight);

    BOOL OnInitDialog() override;

    esCanvas* canvas = nullptr;    // owned
    esStyleSheet* sheet = nullptr; // owned
    int highContrast = 0;
    int darkGray = 0;
    int bkColor = 0;
    int width = 0;
    int height = 0;

protected:
    afx_msg void OnPaint();
    afx_msg void OnOption();
    DECLARE_MESSAGE_MAP()

private:
    void DrawIcons(CDC* dc);
    // Page units to one pixel of icon index.
    int UnitsPerPixel(int index) const;
};
