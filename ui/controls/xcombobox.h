#pragma once
// The framework's combo box; every combo of the program's dialogs and bars derives from it or
// uses it. In dialog mode it is an ordinary owner-drawn combo with a fixed item height (the
// visual style's small button height), a list that drops down with the selection in its middle
// and a wheel that never changes the selection of a closed box. In toolbar mode (switched on
// once, never off) it paints all of itself through the visual manager with hot, pressed, focused
// and disabled looks, follows the mouse with a hover timer, and keeps Enter, Escape, Tab and the
// arrows for itself.
//
// The hover timer value is a small state machine: 1 idle, kHoverTimer while the timer runs (the
// mouse is over a toolbar-mode box), -1 while the list is dropped down.
#include <afxwin.h>
#include <afxctrls.h>

class xComboBox : public CComboBox
{
    DECLARE_DYNAMIC(xComboBox)
public:
    // The button state's bits, as the visual manager takes them.
    enum : DWORD
    {
        kStateDisabled = 0x01,
        kStatePressed = 0x02,
        kStateHot = 0x04,
        kStateFocused = 0x08,
    };
    static constexpr int kHoverTimer = 990;
    static constexpr UINT kHoverPeriod = 100;

    xComboBox() = default;

    void SetToolbarMode() { m_bToolbarMode = TRUE; }
    BOOL IsToolbarMode() const { return m_bToolbarMode; }
    DWORD GetButtonState() const { return m_dwButtonState; }
    int GetHoverTimer() const { return m_nHoverTimer; }
    // The state follows the mouse, the focus and the enabled state only.
    void SetButtonState(DWORD) {}

    // Every item is as tall as the visual style's small button.
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // Called when the list drops down: scrolls it so that the selection stands in its middle.
    virtual void OnDrawdownListBox();
    // Enter in toolbar mode; nothing by default.
    virtual void OnKeyReturn();
    // The wheel: passed on while the list is dropped down; swallowed (1) while it is closed.
    BOOL MouseWheelProc(UINT flags, short delta, CPoint point);
    BOOL PreTranslateMessage(MSG* msg) override;
    // Paints frame, face and drop button through the visual manager (toolbar mode).
    void RedrawButton();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCbnDropdown();
    afx_msg void OnCbnCloseup();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwButtonState = 0;
    BOOL m_bToolbarMode = FALSE;
    int m_nHoverTimer = 1;
};
