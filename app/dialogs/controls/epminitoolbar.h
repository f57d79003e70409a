#pragma once
// The small toolbar that dialogs place among their controls. Its buttons come from the command
// descriptions (xBtnInfoList), so they show the main toolbars' icons and tooltip texts. The bar
// draws, tracks the mouse and keeps each button's disabled and checked flags; what a button does
// and when it is available is the subclass's, through UpdateButton and OnButtonClick.
//
// Every idle update starts each button disabled, so a command no update handler enables stays
// grey. Buttons are added before RecalcLayout, which places them once and registers their
// tooltips; nothing is laid out again afterwards.
#include <afxcmn.h>
#include <afxwin.h>
#include "base/zarray.h"
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class xBitmap;

// One button of the bar; the bar's array owns it.
class epToolButon
{
public:
    // A separator has command 0 and image -1.
    epToolButon(int command, int image, const WCHAR* text);

    // Flags of the state word.
    enum : WORD
    {
        Disabled = 0x4,
        Checked = 0x8,
    };

    // By its command: a command whose description has no icon also carries image -1.
    BOOL IsSeparator() const { return m_nCommand == 0; }

    zRect m_rect;
    int m_nImage;
    int m_nCommand;
    WORD m_state;
    zwstr m_strTip;
};

class epMiniToolbar : public CWnd
{
    DECLARE_DYNAMIC(epMiniToolbar)
public:
    epMiniToolbar();
    // Deletes the own image strip and every button.
    ~epMiniToolbar() override;
    Z_NO_COPY(epMiniToolbar);

    // A visible child window at rect of the parent.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);

    // The command's description gives the image and the tooltip; a command without one adds
    // nothing.
    void AddButton(int command);
    void AddSeparator();
    void SetBackColor(COLORREF colour) { m_clrBack = colour; }
    // Places the buttons and registers their tooltips; once, after every button is added.
    void RecalcLayout();
    // The first button (never a separator) under the point, or -1.
    int HitTest(POINT point) const;
    // Null at or past the count.
    epToolButon* GetButton(int index) const;
    int GetButtonCount() const { return (int)m_buttons.GetCount(); }
    int GetHotIndex() const { return m_nHot; }
    // The laid-out bar, for the owner to size the window.
    zSize GetTotalSize() const { return m_totalSize; }
    // Takes ownership; when set it draws every icon instead of the shared sets.
    void SetImageStrip(xBitmap* strip);
    // The idle state pass; also what WM_IDLEUPDATECMDUI runs. Nothing while hidden.
    void UpdateButtonStates();

    BOOL PreTranslateMessage(MSG* msg) override;

    // The whole bar into dc.
    virtual void DrawToolbar(CDC* dc);
    // Enables or checks the button whose command id and index the object carries.
    virtual void UpdateButton(CCmdUI* cmdUI);
    // The button was clicked (also a disabled one); TRUE when the bar must be redrawn.
    virtual BOOL OnButtonClick(int index);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // Asks UpdateButton for every button's flags; TRUE when any changed.
    BOOL RefreshStates();
    void Press(CPoint point);
    // The hot button follows the point, with the capture held while there is one.
    void Hover(CPoint point);
    void RedrawNow();
    void DrawButton(CDC* dc, epToolButon* button, int index);

    CToolTipCtrl m_tooltip;
    // Owned; null unless set.
    xBitmap* m_pImages;
    int m_nHot;
    BOOL m_bPressed;
    zSize m_btnSize;
    zSize m_totalSize;
    COLORREF m_clrBack;
    zTypedPtrArray<epToolButon> m_buttons;
};
