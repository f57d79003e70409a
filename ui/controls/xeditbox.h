#pragma once
// The framework's edit with a drop-down list: the right end of its frame is a drop button that
// opens a list of remembered texts (a history) under the edit; choosing a row copies its text
// into the edit. In drop-list mode the edit is read-only and works as a drop-down list whose
// chosen item is tracked. Each item carries a 32-bit word of its owner's. Enter typed in the
// field is reported to a parent xWnd as control message 1.
//
// The list is an xPopupListBox, opened by the drop button and closed by a choice, a click
// elsewhere or a loss of focus; a list just closed does not reopen within 300 ms (on the
// program clock), so that the click on the drop button that closed it does not open it again.
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xlistbox.h"
#include <afxwin.h>

class xPopupListBox;

class xEditBox : public CEdit
{
    DECLARE_DYNAMIC(xEditBox)
public:
    explicit xEditBox(BOOL dropListMode);
    ~xEditBox() override;
    Z_NO_COPY(xEditBox);

    // Hit code of the drop button; the hover timer's id.
    static constexpr UINT kHitDropButton = 100;
    static constexpr UINT kHoverTimer = 990;
    // Button looks: normal, disabled, hot, hot and pressed on the button.
    enum : DWORD
    {
        ButtonNormal = 0,
        ButtonDisabled = 1,
        ButtonHot = 4,
        ButtonPressed = 6,
    };

    virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    BOOL IsDropListMode() const { return m_bDropList; }

    // The item appended; its index.
    int Add(const WCHAR* text, DWORD data);
    // An item with an equal text (every character) only takes the new data and keeps its
    // place; a new text goes to the front. Its index.
    int SafeAdd(const WCHAR* text, DWORD data);
    void RemoveAllContent() { m_items.clear(); }
    std::vector<xListItemData>& GetItemList() { return m_items; }
    int GetCount() const { return (int)m_items.size(); }
    // Drop-list mode: the chosen item (-1 none); editable: always -1.
    int GetCurSel() const { return m_bDropList ? m_nSel : -1; }
    // An index outside the items chooses none; the text becomes the item's, or empty.
    void SetCurSel(int index);
    void GetText(zwstr& text) const;
    void SetText(const WCHAR* text);
    int GetTextLenght() const;
    void SelectAllText() { SetSel(0, -1); }
    // As tall as a push button.
    void CheckHeight();

    BOOL IsDropped() const { return m_pPopup != nullptr; }
    xPopupListBox* GetPopup() const { return m_pPopup; }
    DWORD GetButtonState() const { return m_dwButtonState; }
    int GetHoverTimer() const { return m_nHoverTimer; }
    int GetButtonWidth() const { return m_nButtonWidth; }

    // Opens the list (nothing while open or within 300 ms of the last close).
    void OnCbnDropdown();
    // Closes the list; index >= 0 takes that item's text (-1: no choice).
    void OnCbnCloseup(int index);
    // The list's window is gone by other means (its owner went first): forget it.
    void OnPopupGone(xPopupListBox* popup);

protected:
    DWORD CheckState(int pressed);
    void CheckStateChange();
    void PaintFrame();
    BOOL ShowPopup(xPopupListBox* popup);

    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnNcMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwButtonState = ButtonNormal;
    BOOL m_bDropList;
    int m_nSel = -1;
    int m_nHoverTimer = 1;
    int m_nButtonWidth;
    DWORD m_dwCloseTime = 0;
    BOOL m_bClosedOnce = FALSE;
    std::vector<xListItemData> m_items;
    xPopupListBox* m_pPopup = nullptr; // its window destroys (and deletes) it
};
