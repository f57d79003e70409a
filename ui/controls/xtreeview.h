#pragma once
// The tree control over one tree model: selection, the cut mark, the drop highlight, the busy
// spinner, expansion (asking the host to load a branch first), the events it raises, and its
// layout, hit tests, drawing, mouse and keys in tree coordinates (the host window adds its
// scroll position).
#include <windows.h>
#include <vector>
#include "ui/controls/xtree.h"

// Draws the image of an item; the application supplies its image set.
class esIconPainter
{
public:
    virtual ~esIconPainter() = default;
    // style 0 enabled, 4 disabled.
    virtual void DrawIcon(HDC dc, int image, const RECT& rect, int style) = 0;
};

// Events the control raises to its host.
struct xTreeEvent
{
    enum
    {
        Expanding = 2,
        Hover = 7,
        BeginDrag = 8,
    };
    int code = 0;
    xTreeItem* item = nullptr;
    int hit = 0;
};

class xTreeView
{
public:
    explicit xTreeView(xTree* tree);
    virtual ~xTreeView();
    xTreeView(const xTreeView&) = delete;
    xTreeView& operator=(const xTreeView&) = delete;

    xTree* GetTree() const { return m_pTree; }
    // Appends under parent (the top level when null) and takes the item over.
    xTreeItem* InsertItem(xTreeItem* item, xTreeItem* parent = nullptr);
    // Deletes the item with its subtree; marks that pointed into it are cleared.
    int DeleteChild(xTreeItem* item);
    void Sort(xTreeItem* parent = nullptr);
    xTreeItem* GetItem(const xTreePath& path) const { return m_pTree->GetItem(path); }

    xTreeItem* GetSelectedItem() const { return m_pSelected; }
    // 1 when the selection changed.
    int SelectItem(xTreeItem* item);
    xTreeItem* GetCuttingItem() const { return m_pCutting; }
    void SetCuttingItem(xTreeItem* item) { m_pCutting = item; }
    xTreeItem* GetDropHilightItem() const { return m_pDropHilight; }
    // 1 when it changed.
    int SetDropHilightItem(xTreeItem* item);

    // Asks the host to load an unloaded branch (event Expanding), then shows the children.
    // 1 when the item is expanded afterwards.
    int Expand(xTreeItem* item);
    void Collapse(xTreeItem* item);

    // The busy spinner: its item, and a counter that Set resets (0, or -1 for none).
    void SetCycloneItem(xTreeItem* item);
    xTreeItem* GetCycloneItem() const { return m_pCyclone; }
    // The counter; advanced first when advance is set (a spinner without item runs down to -1).
    int GetCyclone(int advance);

    // Repaints after a change of the model.
    virtual void Update();
    // The host's answer to an event; the default accepts every event.
    virtual int OnEvent(xTreeEvent& event);
    // Host operations; nothing without a host.
    virtual void RedrawArea(const RECT*) {}
    virtual void InvalidateArea(const RECT*) {}
    virtual void CaptureMouse() {}
    virtual void ReleaseMouse() {}
    virtual void UpdateScrollRange() {}
    virtual void GetVisibleArea(RECT* rect);

    // ---- layout and hit tests (tree coordinates)
    // Hit codes: 0 nothing, 1 the expansion button, 2 the indent, 3 the icon, 4 the text.
    enum
    {
        HitNone = 0,
        HitButton = 1,
        HitIndent = 2,
        HitIcon = 3,
        HitText = 4,
    };
    static int RowHeight();
    static int Indent();
    void OnResize(int cx, int cy);
    SIZE GetSize();
    int HitTest(POINT p, xTreeItem** item);
    // The item's row; FALSE for an item not shown (a collapsed ancestor).
    BOOL GetItemRect(xTreeItem* item, RECT* rect);
    BOOL GetCycloneRect(xTreeItem* item, RECT* rect);
    void SetIconPainter(esIconPainter* painter) { m_pIconPainter = painter; }
    esIconPainter* GetIconPainter() const { return m_pIconPainter; }
    // Paints the rows that meet area; the caller has moved the origin to the tree's.
    void OnDraw(HDC dc, const RECT& area);
    void DrawCyclone(HDC dc, xTreeItem* item);

    // Mouse codes: 0 left down, 3 right down, 4 right up, 5 left double-click, 6 move.
    int OnMouseEvent(int code, POINT p, UINT flags);
    // Code 7: a key press (Up, Down, Left, Right, Home, End).
    int OnKeyEvent(int code, UINT key);
    // Forgets the marks and the host's capture when the window goes.
    void OnDestory();

    // Keeps marks from pointing at items the model deleted behind the view's back.
    void ForgetItemsUnder(xTreeItem* item);

protected:
    // The rows shown, with their depths.
    void Rows(std::vector<xTreeItem*>& rows, std::vector<int>& depths);
    void Toggle(xTreeItem* item);

    xTree* m_pTree;
    esIconPainter* m_pIconPainter = nullptr;
    SIZE m_client{0, 0};
    POINT m_press{0, 0};
    xTreeItem* m_pPressed = nullptr;
    xTreeItem* m_pSelected = nullptr;
    xTreeItem* m_pCutting = nullptr;
    xTreeItem* m_pDropHilight = nullptr;
    xTreeItem* m_pCyclone = nullptr;
    int m_nCyclone = -1;
};
