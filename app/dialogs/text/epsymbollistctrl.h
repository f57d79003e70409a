#pragma once
// The character grid of the symbol dialog: every character of one installed font from U+0020 on
// (the private use area left out), in rows of 12 (large cells, 5 rows shown) or 24 (small cells,
// 10 rows shown), with a scroll bar. It fills the dialog's subset list with the Unicode blocks
// the font covers, keeps the chosen character and the one last clicked (kept across fonts),
// and tells its parent by WM_COMMAND with its id: BN_CLICKED when a character was chosen,
// BN_DOUBLECLICKED for a double click, EP_SYMBOL_HOVER when the hovered character changed.
//
// In insert mode a click never activates the window, so that the focus stays in the document.
#include <afxwin.h>
#include <afxctrls.h>

#include <vector>

#include "app/dialogs/text/epsymbolcellswnd.h"
#include "ui/controls/xscrollbar.h"

// The notification of a changed hover (the grid's and the recent strip's).
constexpr UINT EP_SYMBOL_HOVER = 2;

// The face of the program's font id at a pixel height (at least 1); the default character set
// when the id names no font.
LOGFONTW epSymbolFaceFont(WORD fontId, int height);

class epSymbolListCtrl : public epSymbolCellsWnd
{
public:
    static constexpr UINT kId = 5641;
    static constexpr int kBlockCount = 105;
    // The private use area's block.
    static constexpr int kPrivateBlock = 94;

    epSymbolListCtrl() = default;

    // The window with its scroll bar at the right inside edge.
    BOOL Create(const RECT& rect, CWnd* parent, BOOL noActivate);
    // The list it fills with the font's blocks (borrowed).
    void SetSubsetCombo(CComboBox* combo) { m_pSubset = combo; }

    // Loads the characters of the font; with skipUnchanged nothing happens for the loaded font.
    void SetFont(WORD fontId, BOOL skipUnchanged);
    WORD GetFontId() const { return m_wFont; }
    int GetCharCount() const { return m_nChars; }
    // The font's index-th character; 0 beyond the last.
    WCHAR CharAt(int index) const;
    // The index of a character among the font's; -1 when the font lacks it.
    int IndexOf(WCHAR c) const;

    // The chosen character (0 none) and the font it belongs to.
    WCHAR GetChosen() const { return m_chosen; }
    WORD GetChosenFont() const { return m_wChosenFont; }
    WCHAR GetLastClicked() const { return m_lastClicked; }
    WCHAR GetHovered() const { return m_hovered; }
    // A character chosen elsewhere (the recent strip): the last clicked and the hover are cleared.
    void SelectChar(WCHAR c, WORD font);
    // Selects the block of the character in the subset list (without scrolling).
    void SelectSubsetOf(WCHAR c);
    // The user chose a block: it is scrolled into view.
    void ScrollToSubset(int block);
    BOOL IsChangingSubset() const { return m_bOwnSubset; }

    // Large: 12 x 5; small: 24 x 10. Process-wide.
    static void SetLargeCells(BOOL large);
    static BOOL IsLargeCells();
    int GetColumns() const;
    int GetVisibleRows() const;
    int GetTopRow() const { return m_nTop; }
    int GetRowCount() const;

    // The cell and character under a client point: FALSE outside the grid; the character is 0
    // beyond the last.
    BOOL HitTest(POINT client, int& cell, WCHAR& c) const;
    // The client rectangle of a shown cell.
    RECT CellRect(int cell) const;
    // The cell a character is shown in now; -1 when it is scrolled away or missing.
    int CellOf(WCHAR c) const;

    // The blocks (in block order) holding at least one character of the sorted ranges.
    static std::vector<int> BlocksOf(const std::vector<WCRANGE>& ranges);
    // The font's ranges as the grid shows them.
    const std::vector<WCRANGE>& GetRanges() const { return m_ranges; }

    // The block names in the interface language: Chinese in a Chinese interface, else the
    // Unicode names.
    static const WCHAR* BlockName(int block);

    // The grid's area: the client area inset by 1 pixel, without the scroll bar.
    RECT GridRect() const;
    void ReloadScroll();

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    void HoverAt(POINT client) override;
    void HoverOff() override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawGrid(HDC dc, const RECT& area);
    void ScrollTo(int row);
    void SetHover(WCHAR c);

    CComboBox* m_pSubset = nullptr; // borrowed
    xScrollBar m_bar;
    std::vector<WCRANGE> m_ranges;
    int m_nChars = 0;
    WORD m_wFont = 0xFFFF;
    WCHAR m_chosen = 0;
    WORD m_wChosenFont = 0xFFFF;
    WCHAR m_lastClicked = 0;
    WCHAR m_hovered = 0;
    int m_nTop = 0;
    BOOL m_bOwnSubset = FALSE;
};
