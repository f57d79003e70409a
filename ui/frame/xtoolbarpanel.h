#pragma once
// The toolbar panel: the windowless panel that holds a chain of toolbar buttons. It builds them
// from command ids through the command registry, sizes and lays them out, paints them with the
// state the highlight gives them, turns mouse movement into button hits, runs the press and
// release of a click, routes clicks and command-UI updates, and keeps the expanded state of its
// mother buttons (a large button that opens or closes the group of buttons after it).
//
// Two layouts: inside a dock panel (left alignment, 0x1000) the buttons stand as the groups of
// a band, large buttons alone and small ones in columns of up to three rows; everywhere else
// they flow left to right and wrap.
//
// Ownership: the panel owns every button of its chain and its corner button; buttons borrow
// their descriptions. A copied panel starts with no buttons, so no button is owned twice.
// User-interface thread only.
#include "base/znocopy.h"
#include "ui/frame/xpanellist.h"

class xBasePopupPanel;
class xBtnInfo;
class xPopupMenuPanel;
class xToolbarButton;
class xToolbarTuneButton;
enum panel_mode : int;

// Queues the small buttons of one column group of the band layout into up to three rows and
// places them.
class xButtonLayouter
{
public:
    explicit xButtonLayouter(int minWidth);
    virtual ~xButtonLayouter();
    Z_NO_COPY(xButtonLayouter);

    // Queues the button with its current size; 0x100 starts the next row (never a fourth).
    void Add(xToolbarButton* button);
    // Places what is queued from x and returns the x after it.
    int flush(int x, int y, int h, BOOL motherBefore, int mode);
    int GetRows() const { return m_nRows; }

private:
    struct Item
    {
        xToolbarButton* button;
        int cx, cy;
        int slot;
    };
    struct Row
    {
        int width = 0;
        std::vector<Item> items;
    };
    void FinishRow(Row& row, int right, int centre);

    int m_nRow = 0;
    int m_nCount = 0;
    int m_nRows = 1;
    int m_nMinWidth;
    Row m_rows[3];
};

class xToolbarPanel : public xControlBarPanel
{
public:
    xToolbarPanel();
    // The tab shows the description; autoDelete lets the parent list delete the panel.
    xToolbarPanel(xBtnInfo* info, BOOL autoDelete);
    // Starts with no buttons and no corner button.
    xToolbarPanel(const xToolbarPanel& other);
    xToolbarPanel& operator=(const xToolbarPanel& other);
    // Deletes the buttons and the corner button.
    ~xToolbarPanel() override;

    static const WCHAR* ID() { return u"xToolbarPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void SaveState(zArray<XSTATE>& states) override;
    void LoadState(zTypedMap<UINT, LONG>& states) override;
    // The delay callback's hover on a collapsed mother button: as a press there.
    void OnMouseover(void* item, POINT pt, int keyFlags) override;
    xToolbarButton* FindButton(UINT id) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    zSize CalcSize(int cx, int cy, DWORD mode) override;
    zRect RecalcLayout(zRect bounds, DWORD style) override;
    void OnWindowPosChanged(int cx, int cy) override;
    UINT OnUpdateCmdUI(CWnd* target, BOOL redraw) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnCreateControls(BOOL visible) override;
    void OnShowControls(BOOL show) override;

    // Places the panel as a popup at (x, y) and answers its size; (0, 0) for a toolbar.
    virtual zSize AdjustLocation(int x, int y, panel_mode mode);
    // Makes the button kind of this panel for a description and appends it.
    virtual xToolbarButton* add_button(xBtnInfo* info, DWORD style, int minCx, int minCy);
    // A completed click: TRUE when it opened something (the button then stays pressed).
    virtual BOOL OnButtonClicked(xToolbarButton* button);

    // The chain. The panel takes ownership of what it links.
    void AddTail(xToolbarButton* button);
    void AddToHead(xToolbarButton* button);
    void Insert(xToolbarButton* button, xToolbarButton* where, BOOL after);
    void RemoveAllButtons();
    BOOL IsEmpty() const { return m_pFirstButton == nullptr; }
    // At least one button that is no separator.
    BOOL IsValid() const;
    xToolbarButton* GetFirstButton() const { return m_pFirstButton; }
    xToolbarButton* GetLastButton() const { return m_pLastButton; }
    xToolbarButton* GetConerButton() const { return m_pConerButton; }
    // Whether the button is one of this panel's chain.
    BOOL HasButton(const xToolbarButton* button) const;

    // Building from command ids; ids without a description give null or FALSE.
    xToolbarButton* AddButton(UINT id, DWORD style, int minCx = 0, int minCy = 0);
    // As AddButton, but a stored "Button<id>" value replaces the style.
    xToolbarButton* AddButtonEx(UINT id, DWORD style, int minCx = 0, int minCy = 0);
    // count commands from firstId, a new row every perRow buttons (every third row a new group).
    BOOL AddButtonRange(UINT firstId, UINT count, UINT perRow);
    // The menu panel of a new split button, for the caller to fill; owned by the button.
    xPopupMenuPanel* AddPopupMenuButton(UINT id, DWORD style);
    xToolbarTuneButton* AddTuneButton(UINT id, DWORD style);
    // FALSE on an empty chain or after a separator.
    BOOL InsertSeparator();
    void SetConerButton(UINT id);
    xPopupMenuPanel* SetConerMenuButton(UINT id);
    // A new auto-delete menu listing every button but the last one, for showing and hiding them.
    xPopupMenuPanel* GetButtonListPanel(BOOL create);
    void ShowOrHideButton(xBtnInfo* info);

    // Over the expanded mother buttons: 1 + the smallest and 1 + the largest expand stamp.
    void GetMotherButtonExpandTimes(DWORD& first, DWORD& last);
    // Collapses the first expanded mother whose stamp + 1 is at most `stamp`.
    BOOL UnexpandMotherButton(DWORD stamp);

    void ReplaceConerButton(int mode);
    void PaintConderButton(CDC* dc, const RECT* clip);
    // The press loop: TRUE when the button is released inside rect (face-window coordinates
    // shifted by the panel offset).
    BOOL WaitButtonRelease(xToolbarButton* button, CPoint pt, zRect rect);
    void OnMenuButtonActive(xToolbarButton* button);
    zSize CalcSizeForNormal(int cx, int cy, DWORD flags);

protected:
    // The button drawn pressed while its submenu is open; none for a toolbar.
    virtual xToolbarButton* GetPressedButton() const { return nullptr; }
    zRect LayoutFlowing(zRect bounds, DWORD flags);
    zRect LayoutBand(zRect bounds, DWORD flags);
    // The state the highlight gives a hot button (0 for others).
    UINT HotState(xToolbarButton* button, int code) const;

    xToolbarButton* m_pFirstButton = nullptr; // owned, with the whole chain
    xToolbarButton* m_pLastButton = nullptr;
    xToolbarButton* m_pConerButton = nullptr; // owned
};
