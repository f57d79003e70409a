#pragma once
// The "Symbol" dialog (template 896): any character of any installed font, picked from a grid of
// the font's characters by Unicode block, with an enlarged preview and the strip of the ten
// characters chosen last (epRecentChars).
//
// Insert mode (1): the main frame's modeless tool window. Each chosen character is posted to the
// frame (message 4992, the character and its font id) and the window stays; its grid and strip
// never take the activation, so the document keeps the focus. Choice mode (0): a modal dialog
// whose OK hands the caller the character (GetSelChar, 0 for none) and its face (GetFontName).
#include <afxwin.h>

#include "app/dialogs/text/epfontboxes.h"
#include "app/dialogs/text/epsymbolcellswnd.h"
#include "app/dialogs/text/epsymbollistctrl.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

constexpr UINT IDD_SYMBOL = 896;
constexpr UINT IDD_SYMBOL_PAGE = 899;
constexpr int IDC_SYMBOL_TAB = 5154;
constexpr int IDC_SYMBOL_FONT_LABEL = 1027;
constexpr int IDC_SYMBOL_FONT = 5013;
constexpr int IDC_SYMBOL_SUBSET_LABEL = 5320;
constexpr int IDC_SYMBOL_SUBSET = 5014;
constexpr int IDC_SYMBOL_SMALL = 5016;
constexpr int IDC_SYMBOL_LARGE = 5017;
constexpr int IDC_SYMBOL_GRID_FRAME = 5466;
constexpr int IDC_SYMBOL_PREVIEW = 5467;
constexpr int IDC_SYMBOL_RECENT = 5468;
constexpr int IDC_SYMBOL_CODE = 5321;
// The message the frame inserts a character with (wParam the character, lParam its font id).
constexpr UINT EPM_SYMBOL_INSERTCHAR = 4992;

// The strip of recent characters: it paints epRecentChars and tells its parent by WM_COMMAND
// with its id: BN_CLICKED (a press), BN_DOUBLECLICKED, EP_SYMBOL_HOVER (the hovered entry changed).
class epRecentStrip : public epSymbolCellsWnd
{
public:
    BOOL Create(const RECT& rect, CWnd* parent, BOOL noActivate);
    // The entry under a client point, among the filled ones; -1 for none.
    int HitRecent(POINT client) const;
    RECT EntryRect(int index) const;
    int GetHovered() const { return m_nHover; }
    int GetPressed() const { return m_nPressed; }
    int m_nSelected = -1;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    void HoverAt(POINT client) override;
    void HoverOff() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nHover = -1;
    int m_nPressed = -1;
};

class epTabSymbol : public xDialog
{
public:
    explicit epTabSymbol(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Selects the font; a fixed font cannot be changed here.
    void InitFont(WORD fontId, BOOL fixed);
    void SetInsertMode(BOOL insert) { m_bInsert = insert; }
    // The selected font's characters into the grid.
    void LoadFontChars(BOOL skipUnchanged);
    // Posts the character with its font to the frame.
    void InsertChar(WCHAR c, WORD font);
    // The list's front takes the character; the strip is repainted.
    void PushRecent(WCHAR c, WORD font);
    // The insert button: the choice handed to the dialog (and in insert mode sent).
    void OnInsert();
    // The character the preview shows: the hovered one, else the chosen one.
    WCHAR GetPreviewChar(WORD& font) const;

    epFontComboBox m_fonts;
    CComboBox m_subset;
    epSymbolListCtrl m_grid;
    epRecentStrip m_recent;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void OnGridCommand(UINT code);
    void OnRecentCommand(UINT code);
    void UpdateInsertButton();
    void ShowPreview();
    void DrawPreview(CDC* dc);
    RECT FrameRect(int id, RECT fallback);

    BOOL m_bInsert = FALSE;
    BOOL m_bFixed = FALSE;
};

class epDlgSymbol : public xDialog
{
public:
    // mode 1: insert (modeless, see Create); 0: choice (DoModal).
    epDlgSymbol(int mode, CWnd* parent);

    // Insert mode: the tool window over the owner; FALSE when it cannot be made.
    BOOL Create(CWnd* owner);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Before opening: the font by face name (still free to change), or by id (fixed).
    void SetFontName(const WCHAR* face) { m_strFace = face ? face : u""; }
    void SetFontID(WORD id)
    {
        m_nFontID = id;
        m_bFontFree = FALSE;
    }
    // The page's choice: a character of 32 or above becomes the result; while the font is free
    // its id becomes the process's last symbol font.
    void SetResult(WCHAR c, const WCHAR* face, WORD fontId);
    WCHAR GetSelChar() const { return m_result; }
    const zwstr& GetFontName() const { return m_strResultFace; }
    int GetMode() const { return m_nMode; }
    epTabSymbol* GetPage() const { return m_pPage; }
    // The font the next dialog without a preset opens with (0 at start).
    static WORD GetLastSymbolFont();

    xTab m_tab;

protected:
    afx_msg void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    int m_nMode;
    zwstr m_strFace;
    int m_nFontID = -1;
    BOOL m_bFontFree = TRUE;
    WCHAR m_result = 0;
    zwstr m_strResultFace;
    epTabSymbol* m_pPage = nullptr; // owned by the tab control
};
