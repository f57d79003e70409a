#pragma once
// The effect chooser's list: the three kind headers, and below the current kind's header its
// catalogue in four groups, each a heading row and rows of two effects. A press on an effect
// selects it; a release on another kind's header shows that kind. Every pick is reported to the
// parent when that is the effect chooser. The current kind and each kind's scroll position are
// kept for the whole run, so a later chooser opens where the last one closed.
// User-interface thread only.
#include <afxwin.h>

#include "base/zgeometry.h"
#include "ui/controls/xscrollbar.h"

class epWndEffectList : public CWnd
{
    DECLARE_DYNAMIC(epWndEffectList)
public:
    epWndEffectList();
    ~epWndEffectList() override;

    // A visible child with the list's id at rect of the parent.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id = 281);

    int GetSelected() const { return m_nSelected; }
    static int GetCurrentKind() { return m_nKind; }
    // The rows a kind's list holds: a heading per group and a row for every two effects.
    static int RowsOf(int kind);
    // The code of the cell under the point (client coordinates), -1 for none.
    int HitTestItem(CPoint point) const;
    // The kind whose header holds the point, -1 for none.
    int HitTestKind(CPoint point) const;
    static zRect GetKindRect(int kind) { return kind >= 0 && kind < 3 ? m_rectKinds[kind] : zRect(); }
    static zRect GetListRect() { return m_rectList; }
    static int GetStoredPos(int kind) { return kind >= 0 && kind < 3 ? m_nPos[kind] : 0; }
    xScrollBar& GetScrollBar() { return m_scroll; }
    // The cell rectangle of a code as drawn now (empty when scrolled away or none).
    zRect GetCellRect(int code) const;
    void RecalcLayout();

protected:
    int OnCreate(LPCREATESTRUCTW cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

public:
    // The themed border's width on every side.
    static constexpr int kBorder = 2;

private:
    void Draw(CDC* dc);
    void PaintBorder();
    void DrawCell(CDC* dc, CDC* icons, int code, const zRect& cell);
    void Notify(int kind, int code);
    int RowHeight() const;

    xScrollBar m_scroll;
    int m_nSelected = -1;

    static int m_nKind;
    static int m_nPos[3];
    static const WORD m_counts[3][4];
    static zRect m_rectKinds[3];
    static zRect m_rectList;
};
