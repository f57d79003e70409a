#pragma once
// The frame's tooltip window, as far as the bars ask it so far: a tip is asked for an item (an
// owner key, the item's and the limiting rectangles in screen coordinates, and the command
// description whose texts it shows), and hidden again. The window remembers the owner, the
// rectangles and the description of the tip it shows, which the bars compare with before asking
// again; drawing and placing the tip is the tooltip window's own work. The description is
// borrowed from the command registry. User-interface thread only.
#include <afxwin.h>
#include "base/zgeometry.h"

class xBtnInfo;

class xWndToolTip : public CWnd
{
public:
    xWndToolTip() = default;
    xWndToolTip(const xWndToolTip&) = delete;
    xWndToolTip& operator=(const xWndToolTip&) = delete;

    virtual void ShowTips(void* owner, zRect itemRect, zRect limitRect, xBtnInfo* info, CFrameWnd* frame);
    // A tip of plain text for an item that has no command description (a document tab).
    virtual void ShowTips(void* owner, const CString& text, zRect itemRect, zRect limitRect);
    void hid_tips();

    // The item whose tip shows; null when none.
    void* GetTipOwner() const { return m_pOwner; }
    xBtnInfo* GetTipInfo() const { return m_pInfo; }
    // The plain text of a text tip; empty for a command's tip.
    const CString& GetTipText() const { return m_strText; }
    zRect GetItemRect() const { return m_rcItem; }
    zRect GetLimitRect() const { return m_rcLimit; }

    // The tooltip edit mode: commands without a caption show their context id.
    static BOOL m_bEditMode;

private:
    void* m_pOwner = nullptr;
    xBtnInfo* m_pInfo = nullptr; // borrowed
    CString m_strText;
    zRect m_rcItem;
    zRect m_rcLimit;
};
