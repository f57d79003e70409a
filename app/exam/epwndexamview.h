#pragma once
// The question preview beside the bank tree: a borderless pop-up that the bank pane creates on
// first use, hands the question under the mouse and tells when to go. It owns the question data
// it is handed. The question's layout in a mini document, its zoom-and-fade and the wheel
// scrolling of tall questions come with the preview's own document; until then it shows the
// question's title and has nothing to scroll.
#include <afxwin.h>
#include "base/zstring.h"

class xTreeItem;

class epWndExamView : public CWnd
{
public:
    epWndExamView() = default;
    ~epWndExamView() override;
    epWndExamView(const epWndExamView&) = delete;
    epWndExamView& operator=(const epWndExamView&) = delete;

    // A tool pop-up owned by owner, hidden; 1 on success.
    int CreatePreview(CWnd* owner);
    // True for the item waiting to show, or, when none waits, for the item shown.
    int IsShowing(xTreeItem* item) const;
    // The item with its rectangle (screen coordinates) and data block, which the preview owns
    // from now on; without an item the preview goes.
    void ShowQuestion(xTreeItem* item, const RECT* rect, HGLOBAL data);
    // Hides at once and drops what waited.
    void HideNow();
    // Scrolls a question taller than the screen allows; nothing for one that fits.
    void ScrollByWheel(short delta);

    xTreeItem* GetShownItem() const { return m_pShown; }
    const zwstr& GetShownText() const { return m_strText; }

protected:
    void RequestHide();
    void FreePending();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

    xTreeItem* m_pShown = nullptr;
    xTreeItem* m_pPending = nullptr;
    HGLOBAL m_hPending = nullptr;
    zwstr m_strText;
    int m_nScroll = 0;
    int m_nScrollLimit = 0;
};
