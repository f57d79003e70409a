#pragma once
// The page pane of the main frame: one thumbnail per paper of the active document, the first
// paper of every page captioned with the page's name, the active paper framed. Clicks, keys and
// the context menu move through the pages and run the page commands (move, copy, delete,
// rename, insert, section type, slideshow); a thumbnail held down starts a drag that reorders
// or (with Ctrl) copies pages; a small modeless dialog finds a page by its name.
//
// A drag is accepted only by the pane that started it: it carries the source paper in the
// "Drag Page Format" block (one little-endian 32-bit index). While the drag is over the pane a
// not-xor line marks where the page would land; drawing it again erases it, so one
// process-wide position remembers the line on screen.
//
// Insertion positions: 0 none; n > 0 before paper n - 1; n < 0 after paper -n - 1, the
// encoding esDocument::MoveOrCopyPage takes.
#include <afxwin.h>
#include <climits>
#include <vector>

#include "app/dialogs/page/epdlgfindsection.h"
#include "app/panes/epwndpagelist.h"
#include "app/shell/services/epoledroptarget.h"
#include "base/zstring.h"

class epDlgFindSection;
class epFrontPageBar;
class esDocPage;
class esDocument;
class esPageList;

class epWndFrontPageList : public epWndPageList, public epSectionSearch
{
    DECLARE_DYNCREATE(epWndFrontPageList)
public:
    // One paper's thumbnail.
    struct Item
    {
        RECT rect;   // pane (scroll) coordinates
        int offsetX; // -paper left x scale / 10000
        int offsetY;
        int scale; // thumbnail pixels per document unit, x 10000
        WORD firstOfPage;
    };

    enum : UINT
    {
        ID_PAGE_PLAY = 34959,
        ID_PAGE_MOVE_UP = 34960,
        ID_PAGE_MOVE_DOWN = 34961,
        ID_PAGE_DUPLICATE = 34962,
        ID_PAGE_RENAME = 34963,
        ID_PAGE_DELETE = 34878,
        ID_PAGE_FIND = 34879,
        ID_SECTION_TYPE_0 = 33332,
        ID_SECTION_TYPE_1 = 33333,
        ID_SECTION_TYPE_2 = 33334,
        ID_INSERT_WRITING = 34866,
        ID_INSERT_TABULAR = 34867,
        ID_INSERT_DRAWING = 34868,
        ID_PAGE_TRANSITION = 34839,
        ID_SLIDE_OPTIONS = 34837,
        ID_PAGE_SETUP = 553,
        ID_GOTO_TYPED_PAGE = 647,
        ID_GOTO_TYPED_PAGE_GO = 648,
    };
    // The reset value of DrawDropLine: the remembered line is forgotten without drawing.
    static constexpr int kDropLineReset = INT_MAX;
    // Several terms, all of which must occur in the name.
    static constexpr WORD kFindAllTerms = 0x10;
    static constexpr WORD kIdsPageNotFound = 2360;
    static constexpr WORD kIdsRenamePage = 3243;

    epWndFrontPageList();
    ~epWndFrontPageList() override;

    // ------------------------------------------------ the base's operations
    int GetActiveIndex() override { return m_nActivePage; }
    int HitTest(POINT client) override;
    void ClearItems() override;
    int DrawItems(CDC* dc, RECT* paint) override;
    void OnItemClick(int index) override;
    BOOL RenderCell(epPgMap* cell) override;
    int LayoutItems(esBaseDoc* doc) override;
    BOOL GetItemRect(int index, RECT* rect) override;
    WORD CheckChanges() override;
    xPopupMenuPanel* CreateContextPanel() override;

    // ------------------------------------------------ selection and commands
    // Makes the paper the active one (the document leaves a special page mode first); the
    // pane repaints.
    int SelectItem(int index);
    // Whether the current paper may be edited; refuseHomework also refuses homework.
    BOOL CanEdit(BOOL refuseHomework);
    // The context menu's commands in order, 0 for a separator.
    std::vector<UINT> GetContextCommands() const;
    // The command's enabling rule; checked (may be null) receives 1 for a checked command.
    BOOL IsCommandEnabled(UINT id, int* checked);
    // Runs an enabled command; FALSE when disabled or not the pane's.
    BOOL RunCommand(UINT id);
    // The rename after the name dialog's OK: the trimmed text, when it differs, names the
    // current paper's page; whether it changed.
    BOOL RenameCurrentPage(const WCHAR* text);

    // ------------------------------------------------ drag and drop
    static UINT GetDragFormat();
    // A movable block holding the paper index as written by a storing archive; the caller
    // owns it.
    static HGLOBAL MakeDragBlock(int paper);
    // The paper index of the drag's block; FALSE when the block is missing or too short.
    static BOOL ReadDragBlock(COleDataObject* data, int& paper);
    // The insertion position for a point in pane (scroll) coordinates.
    int GetDropPosition(POINT scrollPoint);
    // What a drop of paper source at position would do: DROPEFFECT_NONE inside a page of
    // several papers or at no position, copy with Ctrl, else move when the page may go.
    DROPEFFECT GetDropEffect(int source, int position, BOOL ctrl);
    // Scrolls while the cursor is within 50 pixels of the top or bottom of the client region;
    // whether it scrolled.
    BOOL AutoScroll(POINT client);
    // Enter (EP_WM_DRAGENTER), over and the drop (EP_WM_DROPEX).
    LRESULT OnDragEvent(UINT message, epOleDropInfo* info);
    void DrawDropLine(int position);
    // The remembered position of the line on screen (0: none).
    static int GetDropLinePosition();
    // The line of a position in client coordinates; FALSE for 0 or an invalid paper.
    BOOL GetDropLineRect(int position, RECT* line);
    // Holds the press another 200 ms, then drags the paper; the drop's effect.
    DROPEFFECT StartPageDrag(int paper);

    // ------------------------------------------------ finding pages
    BOOL FindPageByName(const WCHAR* text, WORD flags) override;
    void CloseFindDialog();
    void ClearFindDialog() override { m_pFindDlg = nullptr; }
    epDlgFindSection* GetFindDialog() const { return m_pFindDlg; }

    // The bar that hosts the pane; null without.
    void SetBar(epFrontPageBar* bar) { m_pBar = bar; }
    epFrontPageBar* GetBar() const { return m_pBar; }

    const std::vector<Item>& GetItems() const { return m_pItems; }
    esDocument* GetEditDocument() const;

    // The layout rectangle of a pane without a window.
    RECT m_rcNoWindow{0, 0, 200, 300};
    epOleDropTarget m_dropTarget;

protected:
    // Asks for the page's new name (caption string kIdsRenamePage); FALSE when cancelled.
    virtual BOOL AskPageName(zwstr& name);
    // Tells the user that no page has the name (message kIdsPageNotFound).
    virtual void ReportPageNotFound();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg LRESULT OnDragEnterMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragOverMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDropExMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragLeaveMsg(WPARAM wParam, LPARAM lParam);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    DECLARE_MESSAGE_MAP()

    zRect LayoutRect();
    // The current paper's page and its neighbours.
    esDocPage* GetCurrentPage();

    std::vector<Item> m_pItems;
    // The page of each item at the last layout: a reordering relays out.
    std::vector<esDocPage*> m_itemPages;
    epDlgFindSection* m_pFindDlg = nullptr;
    epFrontPageBar* m_pBar = nullptr; // borrowed
    int m_nCaptionHeight = 0;
};
