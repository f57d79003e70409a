#pragma once
// The transparency field of the fill and colour dialogs: an edit that shows a transparency
// percentage ("50 %") and keeps the value as an alpha (255 opaque, 0 clear). Only digits are
// typed; each keystroke that changes the value is reported to the xDialog parent as
// OnChangeNotify(id, alpha) and, when the field is linked to a colour button, repaints that
// button, whose colour then carries the alpha.
//
// A drop button drawn like a combo box's sits in the strip xEdit keeps at the right. It opens
// xWndPopupTrans, a small shadowed popup with a percentage scale over a preview of the colour at
// that transparency; a drag on the scale that ends with the button's release sets the value.
// The popup closes when it loses the focus, and a press within 300 ms of its closing does not
// open it again, so the click that closed it is not taken as a new request.
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "ui/controls/xshadowwnd.h"
#include "ui/frame/xedit.h"

class xColorButton;
class xWndPopupTrans;

class xTransButton : public xEdit
{
    DECLARE_DYNAMIC(xTransButton)
public:
    xTransButton() = default;
    // An open popup goes with the field.
    ~xTransButton() override;
    Z_NO_COPY(xTransButton);

    // The hit code of a point over the drop button.
    static constexpr UINT kHitButton = 100;
    // Drop-button state bits.
    static constexpr DWORD kStateDisabled = 0x01;
    static constexpr DWORD kStatePressed = 0x02;
    static constexpr DWORD kStateHot = 0x04;

    void SetID(UINT id) { m_nID = id; }
    int GetValue() const { return m_nValue; }
    void SetBkColor(DWORD argb) { m_clrBack = argb; }
    DWORD GetBkColor() const { return m_clrBack; }
    // A positive alpha (or 0 in hundred mode) shows its percentage; 0 disables the field and
    // shows nothing; below 0 shows nothing (the selected objects differ). With notify the
    // parent and the linked button hear of it.
    void SetValue(int alpha, BOOL notify);
    // 100 % (alpha 0) may be typed.
    void SetHundredMode();
    // Links the button both ways (borrowed; the button must outlive the link).
    void SetColorButton(xColorButton* button);
    int GetMaxPercent() const { return m_nMaxPercent; }

    // Closes an open popup and gives the field the focus back.
    void CloseTrsWindow();
    // The colour at that alpha over rect: the linked button's sample, else black.
    void DrawColor(CDC* dc, DWORD alpha, zRect rect);
    // A mouse message of the client area offered to the drop button; TRUE when it was over it.
    BOOL OnMouseEvent(UINT msg, UINT flags, CPoint point);
    // The open popup (owned; null when closed) and the drop button's state bits.
    xWndPopupTrans* GetPopup() const { return m_pPopup; }
    DWORD GetButtonState() const { return m_dwButtonState; }

    // Both rounded half up: 100 - alpha / 2.55, and 255 - percent x 2.55.
    static int PercentFromAlpha(int alpha);
    static int AlphaFromPercent(int percent);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT CheckButtonState(UINT msg, BOOL pressed, UINT hit);
    // kHitButton for a client point in the strip right of the client area, else 0.
    UINT HitTestButton(CPoint point);
    void PopupTrsWnd();
    // The text before the first blank, else before the first "%".
    CString GetWindowString() const;
    // The typed percentage taken in; FALSE when the alpha did not change.
    BOOL UpdateValue();
    void Tell();
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnContextMenu(CWnd*, CPoint) {}
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnNcMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    xColorButton* m_pColorButton = nullptr; // borrowed
    xWndPopupTrans* m_pPopup = nullptr;     // owned
    int m_nValue = 0;
    int m_nMaxPercent = 99;
    UINT m_nID = 0;
    DWORD m_clrBack = 0;
    DWORD m_dwButtonState = 0;
    // The frame was measured again once the field's procedure became ours.
    BOOL m_bFramed = FALSE;
    // The program clock's milliseconds when the popup last closed.
    DWORD m_tmClosed = 0;
};

// The drop-down scale: a bracket with a tick every 10 %, a mark under the value, the value's
// number, and the colour at that transparency over a checkerboard or the field's background.
// Placed by its body (W x H); the shadow strips come outside at the right and the bottom.
class xWndPopupTrans : public xShadowWnd
{
    DECLARE_DYNAMIC(xWndPopupTrans)
public:
    // The field is borrowed: it owns the popup.
    explicit xWndPopupTrans(xTransButton* button);

    // The body's size: zPixel(120) x zPixel(122).
    static int Width();
    static int Height();
    // The popup's top-left for a field's window rectangle: below it, or above when the work
    // area of the field's monitor ends too soon; never beyond that work area's sides.
    static POINT PlaceNear(const RECT& field, const RECT& workArea, int width, int height);

    // Creates the window under or above the field and gives it the focus; FALSE when the field
    // has no window or the popup cannot be made.
    BOOL Popup();
    // Shows the alpha and repaints at once.
    void SetValue(int alpha);
    int GetValue() const { return m_nValue; }
    void SetHundredMode();
    BOOL IsTracking() const { return m_bTracking; }
    // The percentage under x on the scale taken as the shown value.
    void TrackValue(int x);
    void OnDraw(CDC* dc);
    void DrawPreview(CDC* dc, zRect rect);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnActivateApp(BOOL active, UINT thread);
    DECLARE_MESSAGE_MAP()

private:
    int m_bTracking = 0;
    xTransButton* m_pButton; // borrowed: the owner
    int m_nMaxPercent = 99;
    int m_nValue = -1;
};
