#pragma once
// The fill dialog as far as the toolbar's brush button needs it: it edits a brush in place and
// is confirmed with IDOK. This share offers the solid fill: a colour word (0xAARRGGBB; with
// transparency offered the alpha byte counts, else the fill is opaque). Hatches, gradients,
// pictures and textures come with the dialog's own pages. The brush is borrowed: it must
// outlive the dialog, and it changes only when the dialog is confirmed.
#include "ui/controls/xdialog.h"

class esBrushInfo;

constexpr UINT IDD_EPDLGBRUSH = 0x7F30;
constexpr int IDC_EPBRUSH_COLOUR = 0x7F31;

class epDlgBrush : public xDialog
{
public:
    epDlgBrush(esBrushInfo* brush, BOOL transparency, CWnd* parent);

    BOOL OnInitDialog() override;
    // A colour that is not one to eight hexadecimal digits keeps the dialog open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    esBrushInfo* m_pBrush;
    BOOL m_bTransparency;
};
