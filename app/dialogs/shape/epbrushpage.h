#pragma once
// What the fill dialog asks of each of its pages (hatch, gradient, texture, picture): whether the
// page's choice is complete, to write it into the brush on OK, and to draw it in the preview.
#include <afxwin.h>
#include <afxctrls.h>

#include <algorithm>

#include "ui/controls/xdialog.h"

// Sent by the fill dialog to its active page on OK: write the page's choice into the brush.
// 1 when written, 0 to keep the dialog open.
constexpr UINT EPM_BRUSHPAGEAPPLY = 4769;
// Sent by a fill page to the dialog after each change: re-evaluate OK (the tab control's own
// page-entered message, reused).
constexpr UINT EPM_BRUSHPAGECHANGED = 4502;

// Declares in a fill page its answers to the dialog: complete, written on OK, drawn in the preview.
#define EP_BRUSH_PAGE_OVERRIDES                                                                              \
    BOOL IsComplete() const override;                                                                        \
    int ApplyToBrush() override;                                                                             \
    int DrawPreview(CDC* dc, RECT* rect, int alpha) override

// Sets a swatch grid's scroll bar over its rows: page rows shown, the first one at pos.
inline void epSetRowScroll(CScrollBar& bar, int rows, int page, int pos, BOOL redraw)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, rows - 1);
    info.nPage = (UINT)page;
    info.nPos = pos;
    bar.SetScrollInfo(&info, redraw);
}

class epBrushPage : public xDialog
{
public:
    epBrushPage(UINT templateId, CWnd* parent) : xDialog(templateId, parent) {}

    // The page has a choice that OK may write.
    virtual BOOL IsComplete() const = 0;
    // 1 when the page's choice was written into the brush; 0 (nothing written) keeps the dialog open.
    virtual int ApplyToBrush() = 0;
    // Draws the page's fill at the alpha over rect; 1 when something was drawn.
    virtual int DrawPreview(CDC* dc, RECT* rect, int alpha) = 0;

protected:
    // EPM_BRUSHPAGEAPPLY: ApplyToBrush's answer.
    afx_msg LRESULT OnApplyMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
