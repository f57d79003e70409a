#pragma once
// The symbol tool box: symbol groups of the resource library kept at hand as a stack of header
// bars, in the manner of an accordion. The headers down to the current group stand at the top,
// the later ones at the bottom, and the space between shows the current group's symbols. A
// click on a symbol picks it for the document (the main frame inserts it), a press held on it
// drags it out; symbols are dropped or pasted into a group. Which groups are shown is kept in
// "Symbols.lst".
//
// The pane draws from one cached rendering taller than the window by a header per group, so
// that hovering and header scrolling never render it again: hovering draws only the item's
// rectangle and restores the previous one from the cache.
#include <afxwin.h>

#include "app/shell/services/epoledroptarget.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class epSymbolList;
class epSbGrap;
class epResItemRef;

// One header of the pane: one symbol stream of a library file.
struct epSymbolGroup
{
    zwstr filePath;
    zwstr folderPath;
    zwstr caption;
    RECT header{0, 0, 0, 0};
    int firstRow = 0;
    int maxRow = 0;
    epSymbolGroup* next = nullptr;
    epSymbolGroup* prev = nullptr;
    epSymbolList* list = nullptr; // owned; loaded on first use

    ~epSymbolGroup();
    // Caption, folder and file, without regard to case.
    BOOL IsEqual(const zwstr& file, const zwstr& folder, const zwstr& name) const;
    // The list, created and loaded on first use.
    epSymbolList* GetList();
};

// The pane's groups and their layout. Owns the groups.
struct epSymbolGroupList
{
    epSymbolGroup* current = nullptr;
    int headerScroll = 0;
    int overflow = 0;
    RECT content{0, 0, 0, 0};
    int count = 0;
    int lastWidth = -1, lastHeight = -1;
    RECT downArrow{0, 0, 0, 0}, upArrow{0, 0, 0, 0};
    epSymbolGroup* first = nullptr;
    epSymbolGroup* last = nullptr;

    epSymbolGroupList() = default;
    ~epSymbolGroupList() { RemoveAll(); }
    Z_NO_COPY(epSymbolGroupList);

    void Append(epSymbolGroup* group);
    // Unlinks and deletes; the predecessor (or the successor) becomes current for the current one.
    void Remove(epSymbolGroup* group);
    void RemoveAll();
    epSymbolGroup* Find(const zwstr& file, const zwstr& folder, const zwstr& name) const;
    int IndexOf(const epSymbolGroup* group) const;
    // Headers, content and scroll buttons for the client size; h is the header height.
    void Layout(int width, int height, int h);
};

class epToolBoxPanel;

class epWndToolBox : public CWnd
{
    DECLARE_DYNAMIC(epWndToolBox)
public:
    epWndToolBox();
    ~epWndToolBox() override;
    Z_NO_COPY(epWndToolBox);

    // A symbol item of the library: an equal group is switched to, else a new one is appended
    // and becomes current; "Symbols.lst" is saved. 1.
    int AddLibrary(const epResItemRef& item);
    // The tree renamed, moved or deleted a library, folder or item (newValues null: deleted).
    void OnLibraryChanged(const epResItemRef& change, const epResItemRef* newValues);
    void LoadGroups();
    void SaveGroups();
    // Clears the pane's selection unless the record is this pane's own with its selected symbol.
    void DeselectSymbol();

    void Refresh();
    void Render(CDC* dc);
    // Lays the groups out for the client size.
    void LayoutNow();
    // What lies at a client point: a symbol, a header, the pane itself (this) or null; sets the
    // hot item and draws its highlight.
    void* HitTest(CPoint point);
    void SwitchGroup(epSymbolGroup* target);
    // One notch of the wheel: the content's rows first, then the headers.
    void Wheel(int up);
    // Picks the symbol: the selection record and command 33481 to the main frame.
    void Pick(epSbGrap* symbol);
    // The drop answer for data at a client point (DROPEFFECT_COPY or none).
    DROPEFFECT DropEffectAt(COleDataObject* data, CPoint point);
    int GetHeaderHeight() const;
    CWnd* GetMainFrame() const;

    epToolBoxPanel* panel = nullptr;
    epSbGrap* hotSymbol = nullptr;
    epSymbolGroup* hotGroup = nullptr;
    void* pressed = nullptr;
    epSymbolGroup* menuGroup = nullptr;
    int showSelection = 1;
    int hotArrow = -1;
    CBitmap* cache = nullptr; // owned
    epSymbolGroupList groups;
    epOleDropTarget dropTarget;
    // Rendering passes, for the check that hovering renders nothing.
    int renders = 0;
    // The frames the last animated switch showed.
    int switchFrames = 0;
    // The content rows the scroll buttons have moved, for the check of their repeat.
    int scrollSteps = 0;
    // A press on a symbol released within this time picks it; held longer it drags.
    static constexpr DWORD kPickMs = 250;
    static constexpr DWORD kFrameMs = 15;
    static constexpr UINT kLoadMessage = 4772;
    static constexpr UINT kEndInsertion = 4764;
    static constexpr UINT kInsertPicked = 33481;
    // Over the free space, which drags the headers, and over a symbol.
    static constexpr int kHeaderDragCursor = 2227;
    static constexpr int kSymbolCursor = 1975;
    static constexpr UINT kDwellTimer = 106;
    // The header a drag rests on, waiting for the delay.
    epSymbolGroup* dwellGroup = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg LRESULT OnDragOverMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDropMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragLeaveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoadList(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRemoveGroup();
    afx_msg void OnViewMode(UINT id);
    afx_msg void OnUpdateViewMode(CCmdUI* ui);
    afx_msg void OnEditSymbol();
    afx_msg void OnOpenGroup();
    afx_msg void OnDeleteSymbol();
    afx_msg void OnPaste();
    afx_msg void OnCopy();
    afx_msg void OnReplace();
    afx_msg void OnUpdateCommand(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void DrawContent(CDC* dc, int width, int height);
    void DrawHeader(CDC* dc, epSymbolGroup* group, int hover);
    // Removes the shown highlight from the cache; kinds 2 to 4 then draw the item at rect.
    void DrawHover(const RECT& rect, int kind);
    void NotifyEndInsertion();
    void BeginDrag(epSbGrap* symbol);
    // Held on a scroll button (0 up, 1 down): steps at once, after 600 ms, then every 100 ms
    // while the pointer stays on it, until a button goes up or down, Escape or the capture ends.
    void AutoScroll(int arrow);
    // One step when the pointer is on the button and the content can move that way; 1 if it did.
    int ScrollStep(int arrow);
    // Pressed on the free space: the headers follow the pointer up and down by whole headers.
    void DragHeaders(CPoint start);
    // A header other than the current one under the point (its right end, which holds a scroll
    // button, excluded), or null.
    epSymbolGroup* OtherHeaderAt(CPoint point) const;
    // A drag resting on another group's header for the frame's button delay opens that group.
    void DwellOver(CPoint point);
    epSymbolList* OpenList() const;
    RECT hoverRect{0, 0, 0, 0};
    int hoverShown = 0;
};
