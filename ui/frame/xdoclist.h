#pragma once
// The vertical list of the open documents: one row per MDI child frame, stacked from the top,
// each as wide as the list and one row high. A click activates the row's frame, the close glyph
// closes it, a double click and a right click on the active row go to the frame and the main
// frame, and hovering shows the document's path as a tooltip.
//
// The list is windowless: it draws in its dock site's window and uses its coordinates. Rows are
// the strip's tabs (xDocTab), owned through the list. User-interface thread only.
#include <afxwin.h>

#include "ui/frame/xpanellist.h"

class xChildWnd;
class xDocTab;

class xDocList : public xPanelList
{
public:
    xDocList() = default;
    ~xDocList() override;

    static const WCHAR* ID() { return u"xDocList"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A new row at the end; nothing when the frame already has one.
    void AddTab(xChildWnd* child);
    // Unlinks and deletes the frame's row, lays the rows out again and redraws the list at once;
    // FALSE when the frame has none.
    BOOL RemoveTab(CMDIChildWnd* child);
    // Forgets the active row; with a frame given and rows present, every row's strings are read
    // again and the frame's row becomes the active one.
    void UpdateStrings(CMDIChildWnd* active);
    xDocTab* FromWindow(CWnd* wnd) const;
    xDocTab* GetActiveTab() const { return m_pActiveTab; }

    // Takes the whole rectangle and returns it unchanged.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* update, DWORD flags) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnLButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    // Rows stacked from the list's top.
    void PlaceRows();
    xDocTab* RowAt(CPoint point) const;
    // Tracks a press on a row until the button is released, moving it past the rows it crosses.
    void DragRow(xDocTab* row, CPoint start);
    void RedrawNow();

    xDocTab* m_pActiveTab = nullptr;
};
