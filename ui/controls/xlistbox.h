#pragma once
// The framework's self-drawn, one-column list on its scrolling window. xBaseListBox draws the
// rows, follows the row under the mouse and reports a click; what the rows hold comes from a
// derived class. xListBox owns its items and adds the check-box mode with the operations on the
// ticked items and a cached summary state for enabling its owner's buttons.
//
// The scroll range counts rows: a page is 12 rows, one row is GetItemHeight() pixels.
// User-interface thread only.
#include "base/zarray.h"
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xscrollwnd.h"

class zStream;

class xListItemData
{
public:
    xListItemData() = default;
    // Not ticked; a null text is empty.
    xListItemData(const WCHAR* text, DWORD data);
    xListItemData(const xListItemData&) = default;
    xListItemData& operator=(const xListItemData&) = default;

    const zwstr& GetText() const { return m_strText; }
    const WCHAR* GetString() const { return m_strText.GetString(); }
    void SetText(const WCHAR* text) { m_strText = text ? text : u""; }
    DWORD GetData() const { return m_dwData; }
    void SetData(DWORD data) { m_dwData = data; }
    int IsChecked() const { return m_bCheck; }
    void SetCheck(int checked) { m_bCheck = checked; }
    // The texts are equal, exactly.
    int IsEqualContent(const xListItemData* other) const;
    // A new copy the caller owns.
    xListItemData* Clone() const { return new xListItemData(*this); }
    // The text as the archive's string, the data as u32, the tick as i32; a load is bounded by
    // the stream's own bytes.
    void Serialize(zStream& ar);

    int m_bCheck = 0;
    zwstr m_strText;
    DWORD m_dwData = 0;
};

// Owns its items: Clear and the destructor delete them.
class xItemArray : public zArray<xListItemData*>
{
public:
    xItemArray() : zArray<xListItemData*>(64) {}
    ~xItemArray() override { Clear(); }
    Z_NO_COPY(xItemArray);

    void Clear() override;
    // At index 0; the array takes the item.
    void Insert(xListItemData* item);
    // An item of equal text takes the new one's data and the new one is deleted; else Insert.
    void SafeInsert(xListItemData* item);
    xListItemData* At(int index) const { return index >= 0 && index < (int)GetCount() ? GetAt((unsigned)index) : nullptr; }
};

class xBaseListBox : public xScrollWnd
{
    DECLARE_DYNAMIC(xBaseListBox)
public:
    xBaseListBox();

    virtual int GetItemCount() const = 0;
    // Null outside 0 .. count - 1.
    virtual const WCHAR* GetItemText(int index) const = 0;
    // A click chose the current row.
    virtual void OnItemSelected() = 0;
    // One row's content in its rectangle: the text, single line, with an ellipsis.
    virtual void OnDrawItem(CDC* dc, int index, zRect rect) const;

    void OnDraw(CDC* dc, zRect clip) override;

    int GetCyrSek() const { return m_nCurrent; }
    int GetItemHeight() const { return m_nItemHeight; }
    // Clamped to -1 .. count - 1; a row is scrolled to the top of the view.
    void SetCurSel(int index);
    // The first row shown (the vertical scroll position).
    int GetTopRow();

protected:
    // The row under a client point, or -1.
    int Hittest(POINT point);
    void DrawListItems(CDC* dc, int yOffset, zRect rect);
    int GetPageRows() const { return m_scroll.GetPageSize(1); }
    void SetTopRow(int row);
    void InvalidateRegion();

    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nCurrent = -1;
    int m_nItemHeight;
};

class xListBox : public xBaseListBox
{
    DECLARE_DYNAMIC(xListBox)
public:
    xListBox() = default;

    // A visible, tab-stop child; 1 on success.
    int Create(const RECT& rect, CWnd* parent, UINT id);

    // A new unticked item at the end, or at the front.
    void Append(const WCHAR* text, DWORD data);
    void Prepend(const WCHAR* text, DWORD data);
    // Copies of the source's items replace the list's; the content is not reported as changed.
    void LoadItems(const xItemArray& source);

    int GetItemCount() const override { return (int)m_items.GetCount(); }
    // Null outside 0 .. count - 1.
    xListItemData* GetItemData(int index) const { return m_items.At(index); }
    const WCHAR* GetItemText(int index) const override;
    const xItemArray& GetItems() const { return m_items; }

    void SetAsCheckBox(int check) { m_bCheckBox = check; }
    int IsCheckBox() const { return m_bCheckBox; }
    // The window height that shows a page: max(page rows, 2) rows and the frame.
    int CalcHeight() const;
    void ResetScrollSizes();

    // Check mode only (0 and nothing otherwise); 1 when anything changed.
    int SelectAll();
    int CancelAll();
    void DeleteAllSel();
    // Every ticked item changes place with the unticked one above (below) it; a run of ticked
    // items moves as a block.
    int MoveUp();
    int MoveDown();

    // 1 some item ticked, 2 some not, 4 a ticked item under an unticked one (MoveUp moves it),
    // 8 a ticked item over an unticked one (MoveDown moves it); cached until the items change.
    DWORD GetState();
    void UpdateState();

    void OnItemSelected() override;
    void OnDrawItem(CDC* dc, int index, zRect rect) const override;

protected:
    // After every change of the items or ticks made by the operations above.
    virtual void OnContentChanged() {}
    // The row's check box; the left edge for the text.
    virtual int DrawCheckBox(CDC* dc, int index, const zRect& rect) const;

    void Changed();

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    int m_bCheckBox = 1;
    DWORD m_dwState = (DWORD)-1;
    xItemArray m_items;
};
