#pragma once
// The tune button: a toolbar button with a horizontal slider and a value box (image, optional
// caption, a slider of 100 one-pixel steps, then the value as signed text). Dragging the slider
// sends the button's command synchronously for every new value, so that the handler runs before
// the drag goes on; a click outside the slider resets the value to 0 and sends the command once.
// The handler reads the value from the button (the highlight's active button) and the update
// handler shows the document's value with SetValue, which sends nothing.
//
// The range is -50 to 50, or 0 to 100 with style bit 0x4000000; every change of the value sets
// the checked bit 0x8. A process-wide gesture counter, advanced by every press and every reset
// click, lets a handler tell a continuing drag from a new one (one drag, one undoable step).
//
// The panel is borrowed: it owns the button. User-interface thread only.
#include "ui/frame/xtoolbarbutton.h"

class xToolbarTuneButton : public xToolbarButton
{
public:
    // The slider button of a toolbar; the panel is borrowed.
    xToolbarTuneButton(xBtnInfo* info, DWORD style, xToolbarPanel* panel);

    static const WCHAR* ID() { return u"xToolbarTuneButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Shows a value without sending a command; an unchanged value changes and repaints nothing.
    void SetValue(int value);
    int GetValue() const { return m_nValue; }
    // The gesture counter: equal between two commands means the same drag.
    static int GetNumberOfMoveing() { return m_moving_number; }
    // The value box's text: "100", "+7", "-7" and " 0 ".
    static zwstr FormatValue(int value);

    // (30, 22), plus the caption with bit 0x80, plus slider and value box; both sizes are set.
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // The reset click: TRUE when the value went back to 0 and the command was sent.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    void OnLButtonDown(CPoint pt) override;
    void OnLButtonMove(CPoint pt) override;
    zRect GetImageRect() const override;

protected:
    // The slider, the button's full height, ending 10 pixels and the value box before the right.
    zRect GetTuneRect() const;
    zRect GetValueBoxRect() const;
    void OnMoveSlider(const CPoint& pt);

private:
    int m_nValue = 0;
    int m_cxSlider;
    int m_cxValueBox;
    BOOL m_bDragging = FALSE;
    xToolbarPanel* m_pPanel; // borrowed: the toolbar holding the button

    static int m_moving_number;
};
