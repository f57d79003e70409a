#pragma once
// The tab control of the framework's tabbed dialogs. It hosts one xDialog page per tab, made as
// a child of the tab control and sized to its display area; it shows one page at a time, keeps
// the user on a page whose data do not validate, tells the owner dialog (its parent) when a page
// is left and entered, and paints its tabs with the theme through a memory buffer.
//
// Ownership: while the delete mode is set (the default) the tab control owns its pages: removing
// a page, or destroying the tab control, destroys the page's window and deletes the object. An
// owner that keeps its page objects itself switches the delete mode off first.
#include <afxcmn.h>

#include <functional>
#include "base/znocopy.h"

class xDialog;

// Sent to the owner dialog: wParam is the index of the page left, or entered.
constexpr UINT WM_XTAB_LEAVEPAGE = 4501;
constexpr UINT WM_XTAB_ENTERPAGE = 4502;

class xTab : public CTabCtrl
{
    DECLARE_DYNAMIC(xTab)
public:
    xTab() = default;
    ~xTab() override;
    Z_NO_COPY(xTab);

    // Makes the page's window from the template and adds its tab. The page is taken over: when
    // its window cannot be made it is deleted and the answer is FALSE.
    BOOL AddPage(xDialog* page, UINT templateId, const WCHAR* caption);
    // The caption is the interface string (empty for 0).
    BOOL AddPage(xDialog* page, UINT templateId, UINT captionId);

    CWnd* GetActivePage() const;
    CWnd* GetPageAt(int index) const;
    BOOL FindPage(CWnd* page);
    BOOL IsFirstPage(CWnd* page);
    void EnumPage(std::function<void(CWnd* page, BOOL current)> visit);
    // Switches pages without telling anyone (no change notifications, no messages to the owner).
    void SetCurSelect(int index);
    void SelFromPWnd(CWnd* page);
    // The active page's data check; TRUE when there is none to make.
    BOOL CheckData();
    void RemovPage(CWnd* page);
    // Removes the tabs from `first` on; page 0 is shown again when pages remain.
    void RemoveAllItem(int first);
    void SetDeleteMode(BOOL on) { m_bDeleteMode = on; }
    int GetPageCount() const { return m_nPageCount; }

protected:
    CWnd* ShowPage(int index);

    afx_msg void OnDestroy();
    afx_msg void OnSelchange(NMHDR* header, LRESULT* result);
    afx_msg void OnSelchanging(NMHDR* header, LRESULT* result);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    void DrawItem(CDC* dc, void* theme, int index, RECT rect, int state);

    int m_nLastSel = -1;
    int m_nHotItem = -1;
    int m_nPageCount = 0;
    BOOL m_bDeleteMode = 1;
};
