#pragma once
// The frame's tooltip window: one borderless, top-most popup that the main frame owns. Bars,
// tabs and the document list ask it for a tip over a screen area (a plain text, or a command's
// description with its shortcut); the tip shows once the pointer has rested 500 ms in that area,
// beside the place rectangle on the side with the most room, and goes as soon as the pointer
// leaves. A request for the owner already asked for is ignored until the pointer has left. The
// description is borrowed from the command registry. User-interface thread only.
#include <afxwin.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class xBtnInfo;

class xWndToolTip : public CWnd
{
public:
    xWndToolTip() = default;
    ~xWndToolTip() override;
    Z_NO_COPY(xWndToolTip);

    // The popup window, owned by the parent's window; nonzero when made.
    int Create(CWnd* parent);

    // A command's tip for the hot area, placed beside the place rectangle (screen coordinates).
    virtual void ShowTips(void* owner, zRect hot, zRect place, xBtnInfo* info, CFrameWnd* frame);
    // A plain-text tip (a document tab's path).
    virtual void ShowTips(void* owner, const CString& text, zRect hot, zRect place);
    // Hides the tip and forgets the description; the owner stays until the pointer leaves.
    void hid_tips();

    // The owner of the present request; null when none is pending or shown.
    void* GetTipOwner() const { return m_pOwner; }
    xBtnInfo* GetTipInfo() const { return m_pInfo; }
    // The text line of the present tip.
    const zwstr& GetTipText() const { return m_strText; }
    zRect GetItemRect() const { return m_rcHot; }
    zRect GetLimitRect() const { return m_rcPlace; }

    // The size of the content: the text line and what a derived tip adds below it.
    virtual zSize CalcContentSize();
    // Extra content below the text line; none here.
    virtual void DrawContent(CDC*, zRect) {}

    // The tooltip edit mode: command tips add their context id, and commands without a caption
    // show it.
    static BOOL m_bEditMode;

protected:
    void OnShow();
    void OnHide();
    void OnDraw(CDC* dc);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void StartPoll();
    BOOL UseBold() const;

    CFrameWnd* m_pFrame = nullptr; // borrowed; null for plain-text tips
    void* m_pOwner = nullptr;      // a key, never dereferenced
    UINT m_nTimer = 0;
    zRect m_rcHot;
    zRect m_rcPlace;
    DWORD m_dwRequest = 0;
    zwstr m_strText;
    int m_nLineHeight = 0;
    CBitmap* m_pBack = nullptr; // owned
    xBtnInfo* m_pInfo = nullptr; // borrowed
};
