#pragma once
// The question preview beside the bank tree: a borderless pop-up that the bank pane creates on
// first use, hands the question under the mouse and tells when to go. It lays the question out
// in a mini document, comes and goes with a short zoom-and-fade over a snapshot of the screen
// under it, scrolls a question taller than the screen allows with the wheel, and goes when the
// mouse leaves it, it loses the focus, a modal dialog opens or anything asks it to repaint.
// It owns the question data it is handed.
#include <afxwin.h>
#include <memory>
#include "base/znocopy.h"
#include "base/zstring.h"

class xTreeItem;
class xScrollWnd;
class esMiniDoc;

class epWndExamView : public CWnd
{
public:
    enum : UINT
    {
        kTimerShow = 2001,
    };
    epWndExamView();
    ~epWndExamView() override;
    Z_NO_COPY(epWndExamView);

    // A tool pop-up owned by owner (the bank tree's window), hidden; 1 on success.
    int CreatePreview(CWnd* owner);
    // True for the item waiting to show, or, when none waits, for the item shown.
    int IsShowing(xTreeItem* item) const;
    // The item with its data block (a 32-bit version, then the question's sheet and paragraphs),
    // which the preview owns from now on; the rectangle plays no part. With an item the pop-up is
    // placed and shows about 300 ms later; without one it goes.
    void ShowQuestion(xTreeItem* item, const RECT* rect, HGLOBAL data);
    // Hides at once and drops what waited.
    void HideNow();
    // Scrolls a question taller than the screen allows; nothing for one that fits.
    void ScrollByWheel(short delta);

    xTreeItem* GetShownItem() const { return m_pShown; }
    const zwstr& GetShownText() const { return m_strText; }
    // What the tests read: the text shown instead of a question, the scroll, the scale (pixels
    // per 10000 document units), the pending request (1 show, -1 hide) and the snapshot.
    const zwstr& GetMessage() const { return m_strMessage; }
    int GetScrollOffset() const { return m_nScroll; }
    int GetScrollLimit() const { return m_nScrollLimit; }
    int GetScale() const { return m_nScale; }
    int GetRequest() const { return m_nRequest; }
    int HasSnapshot() const { return m_hSnapshot != nullptr; }
    esMiniDoc* GetDocument() const { return m_pDoc.get(); }
    // The content size in pixels (margins and menu shadow included), and with the drop shadow.
    SIZE CalcContentSize();
    SIZE CalcWindowSize();

protected:
    void FreePending();
    void PlaceWindow();
    int LoadPreview(HGLOBAL data);
    void DrawContent(HDC dc);
    void DrawContentInto(CDC* target, const RECT& client);
    // The content in a 32-bit bitmap of the client size; the caller deletes it.
    HBITMAP RenderContent();
    void TakeSnapshot();
    // One frame: the snapshot, the content zoomed and faded at amount (0 to 100), the shadow.
    void DrawFrame(HBITMAP content, int amount, int shadow);
    void FadeIn();
    void FadeOut();
    void RequestHide();
    static int IsModalOpen();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    xTreeItem* m_pPending = nullptr;
    xTreeItem* m_pShown = nullptr;
    HGLOBAL m_hPending = nullptr;
    xScrollWnd* m_pOwner = nullptr;
    HBITMAP m_hSnapshot = nullptr;
    std::unique_ptr<esMiniDoc> m_pDoc;
    int m_bShadow = 1;
    POINT m_origin{0, 0};
    int m_nScroll = 0;
    int m_nScrollLimit = 0;
    int m_nScale = 96;
    zwstr m_strMessage;
    int m_nRequest = 0;
    int m_bBusy = 0;
    zwstr m_strText;
};

// Pixels per 10000 document units for a question width units wide: the screen's dots per inch,
// less for a question wider than 65000 units, which is then drawn as wide as one of 65000.
int epPreviewScale(int width, int dpi);

// The fade-and-zoom of a preview: the rectangle inset on each side by amount × size / 1000 ×
// sin(amount × π / 200), where the image is drawn at opacity (100 − amount) / 100.
RECT epZoomFadeRect(const RECT& rect, int amount);
