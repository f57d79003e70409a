#pragma once
// The wrappers that give the standard controls of the framework's dialogs the themed look.
// xVisualControl (xvisualcontrol.h) makes one per control, replaces the control's window
// procedure by its shared one and keeps every wrapper in its registry; each kind decides which
// messages it handles after (or instead of) the control's own procedure and repaints the
// control, or part of it, with the themed painters.
//
// A wrapper is owned by the registry: it is deleted at the control's WM_DESTROY, by
// xVisualControl::DeleteInstance, or when the theme goes away (CheckEnableVisulaXP).
#include <afxwin.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class xCoolButton : public CObject
{
    DECLARE_DYNAMIC(xCoolButton)
public:
    // State bits beside the painters' (xVisualControl::kDisabled ...).
    static constexpr DWORD kChecked = 0x20;
    static constexpr DWORD kIndeterminate = 0x40;

    // Subclasses the window; m_hWnd stays null (and the wrapper is refused) when the window
    // already runs the shared procedure or had no procedure.
    explicit xCoolButton(HWND hwnd);
    ~xCoolButton() override = default;
    Z_NO_COPY(xCoolButton);

    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Replaces the whole state: disabled from WS_DISABLED, focused from the keyboard focus.
    virtual void UpdateState();
    virtual void Redraw() = 0;

    // Puts the saved procedure back; 0 when there is none or a foreign subclass sits on top.
    BOOL Unsubclass();
    void AddState(DWORD bits) { m_dwState |= bits; }
    // Invalidates (with erasing) the control's rectangle in its parent.
    void InvalidateInParent();
    // The parent xDialog's background colour, else the button face.
    COLORREF GetParentBkColor();
    // The window text (at most 254 units) in the dialog font, colour and format, transparently.
    void DrawWindowText(CDC* dc, RECT rect, COLORREF colour, UINT format);
    // Moves the window to height h keeping its top-left corner and width, without repainting.
    void SetHeight(int h);

    HWND m_hWnd = nullptr;
    DWORD m_dwState = 0;
    WNDPROC m_pfnOldWndProc = nullptr;

protected:
    LRESULT CallSaved(UINT msg, WPARAM wParam, LPARAM lParam);
    // The hover, enable and focus bookkeeping the base does after the saved procedure ran.
    void TrackBaseState(UINT msg, WPARAM wParam);
    void SetBit(DWORD bit, bool on);
};

class xCoolDialog : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolDialog)
public:
    explicit xCoolDialog(HWND hwnd) : xCoolButton(hwnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Redraw() override {}
    // Wraps the dialog's controls (xVisualControl::EnumChildControls, mode 2).
    void SubclassControls();

    BOOL m_bInitialized = FALSE;
};

class xCoolPushButton : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolPushButton)
public:
    explicit xCoolPushButton(HWND hwnd) : xCoolButton(hwnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The base state plus checked or indeterminate from BM_GETCHECK.
    void UpdateState() override;
    // DrawButton on the client DC.
    void Redraw() override;
    // A gradient between the pixels beside the button under the themed push button.
    virtual void DrawButton(CDC* dc);
};

class xCoolCheckButton : public xCoolPushButton
{
    DECLARE_DYNAMIC(xCoolCheckButton)
public:
    explicit xCoolCheckButton(HWND hwnd) : xCoolPushButton(hwnd) {}
    // The themed box at the left, the text 3 pixels right of it; nothing without the theme.
    void DrawButton(CDC* dc) override;
};

class xCoolRadioButton : public xCoolPushButton
{
    DECLARE_DYNAMIC(xCoolRadioButton)
public:
    explicit xCoolRadioButton(HWND hwnd) : xCoolPushButton(hwnd) {}
    void DrawButton(CDC* dc) override;
};

class xCoolEditBox : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolEditBox)
public:
    explicit xCoolEditBox(HWND hwnd) : xCoolButton(hwnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The themed frame over a bordered window's edge; nothing for a borderless one.
    void Redraw() override;
};

class xCoolListBox : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolListBox)
public:
    explicit xCoolListBox(HWND hwnd) : xCoolButton(hwnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // As the edit box's.
    void Redraw() override;
};

class xCoolComboBox : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolComboBox)
public:
    // Paints a bordered combo's frame at once.
    explicit xCoolComboBox(HWND hwnd);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Redraw() override;
    // Pressed while the left button is held over the drop button; a redraw on each change.
    void TrackDropButton(UINT flags, POINT point);
};

class xCoolComboEdit : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolComboEdit)
public:
    explicit xCoolComboEdit(HWND hwnd) : xCoolButton(hwnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A simple combo's edit frame, above its list.
    void Redraw() override;
};

class xCoolGroupBox : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolGroupBox)
public:
    explicit xCoolGroupBox(HWND hwnd) : xCoolButton(hwnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Without text a rounded outline; with text the caption and a rule to its right.
    void Redraw() override;
    // The trimmed caption at (x, y) in the highlight colour; its width, 0 without text.
    int DrawCaption(CDC* dc, int x, int y);
};

class xCoolLable : public xCoolButton
{
    DECLARE_DYNAMIC(xCoolLable)
public:
    explicit xCoolLable(HWND hwnd) : xCoolButton(hwnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Redraw() override;
    void OnPaint();
    // Adjusts the size once, then fills the background and draws the text.
    void DrawLable(CDC* dc);
    // Whether the text is wider than the label, which has the height of two lines or more.
    bool NeedsLines(CDC* dc, const RECT& client) const;

    BOOL m_bResized = FALSE;
};
