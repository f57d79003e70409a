#pragma once
// The tree control over one tree model: selection, the cut mark, the drop highlight, the busy
// spinner, expansion (asking the host to load a branch first) and the events it raises.
// Drawing, layout and hit tests come with the window that hosts it.
#include <windows.h>
#include "ui/controls/xtree.h"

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
    virtual void Update() {}
    // The host's answer to an event; the default accepts every event.
    virtual int OnEvent(xTreeEvent& event);

    // Keeps marks from pointing at items the model deleted behind the view's back.
    void ForgetItemsUnder(xTreeItem* item);

protected:
    xTree* m_pTree;
    xTreeItem* m_pSelected = nullptr;
    xTreeItem* m_pCutting = nullptr;
    xTreeItem* m_pDropHilight = nullptr;
    xTreeItem* m_pCyclone = nullptr;
    int m_nCyclone = -1;
};
