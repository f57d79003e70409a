#pragma once
// The framework's check-box list: a column of rows, each a check box and a text with a 32-bit
// word of its owner's. The rows are kept here (not in a system list box), so the operations on
// the checked rows (delete, move up and down, check and uncheck all) and the state word that
// enables the owner's buttons work on the same vector whether or not the window exists.
//
// Every change of the content calls the virtual OnContentChanged, through which a subclass
// notices what it has to save. User-interface thread only.
#include <vector>
#include "base/zstring.h"
#include "ui/controls/xwnd.h"

class zStream;

struct xListItemData
{
    zwstr m_strText;
    DWORD m_dwData = 0;
    int m_bCheck = 0;

    // The text as a string, then the data word, then the checked flag as a 32-bit value.
    void Serialize(zStream& ar);
};

class xListBox : public xWnd
{
    DECLARE_DYNAMIC(xListBox)
public:
    xListBox() = default;
    ~xListBox() override = default;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    // State bits: 1 some row checked, 2 some unchecked, 4 a checked row follows an unchecked
    // one (MoveUp can move it), 8 a checked row precedes an unchecked one (MoveDown can).
    DWORD GetState() const;
    // A new unchecked row at the top.
    void Prepend(const WCHAR* text, DWORD data);
    void Append(const WCHAR* text, DWORD data, int checked);
    void DeleteAllSel();
    // Every checked row changes place with the unchecked row above (below) it; checked rows
    // keep their order among themselves.
    void MoveUp();
    void MoveDown();
    void SelectAll();
    void CancelAll();
    void RemoveAll();
    void SetCheck(int index, int checked);

    int GetCount() const { return (int)m_items.size(); }
    const xListItemData& GetItem(int index) const { return m_items[(size_t)index]; }
    DWORD GetItemData(int index) const { return m_items[(size_t)index].m_dwData; }
    const std::vector<xListItemData>& GetItems() const { return m_items; }

    // The height that shows every row, at least three and at most eight of them.
    int CalcHeight() const;
    static int GetRowHeight();

    void OnDraw(CDC* dc) override;

protected:
    // One row in its rectangle: the check box, then the text; a subclass draws its own columns.
    virtual void DrawItem(CDC* dc, const xListItemData& item, const RECT& rect);
    // A double click on a row; nothing in the base.
    virtual void OnItemDbClick(int) {}
    virtual void OnContentChanged() {}
    // The row under a client point, -1 for none.
    int HitTest(CPoint point) const;
    void Changed();

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    std::vector<xListItemData> m_items;
};
