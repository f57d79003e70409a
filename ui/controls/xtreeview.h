#pragma once
// The tree control over one tree model (xtree.h): xTreeItem is one node as one view shows it
// (that view's expand flag and the row's measured layout, its painting, and the handle through
// which the application builds and edits trees); xTreeView is the window-less control that lays
// the tree out, paints it, keeps the selection, drop target, hot item and busy spinner, and
// reports every user action to its owner through OnEvent, which can veto. A host window holds
// the view, passes points in host coordinates (client plus scroll position) and implements the
// host operations.
#include <windows.h>
#include <functional>
#include <unordered_map>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "ui/controls/xbasecontrl.h"
#include "ui/controls/xtree.h"

// Draws the image of an item; the application supplies its image set.
class esIconPainter
{
public:
    esIconPainter() = default;
    virtual ~esIconPainter() = default;
    // enabled 0 asks for the disabled look.
    virtual void DrawIcon(HDC dc, RECT* rect, int image, int enabled) = 0;
};

// Hit codes: 0 no item, 1 indent, 2 expand column, 3 icon, 4 label, 5 right of the label.
typedef int tree_hitcode;

// The record passed to OnEvent.
struct zqTreeMsg
{
    enum
    {
        Click = 1,
        Expanding = 2,
        Expanded = 3,
        Collapsed = 4,
        Selecting = 5,
        Selected = 6,
        Hover = 7,
        BeginDrag = 8,
    };
    int code = 0;
    xTreeItem* item = nullptr;
    xTreeItem* previous = nullptr;
    int hitCode = 0;
};

class xTreeItem : public zRefItem
{
public:
    explicit xTreeItem(xItem* node);
    explicit xTreeItem(const WCHAR* text);
    ~xTreeItem() override;
    Z_NO_COPY(xTreeItem);

    xTreeView* GetOwner() const { return m_pView; }
    xItem* GetNode() const { return m_pNode; }

    // ---- forwarding to the node
    const zwstr& GetText() const { return m_pNode->GetText(); }
    void SetText(const WCHAR* text);
    void SetText(const zwstr& text) { SetText(text.GetString()); }
    xItemData* GetData() const { return m_pNode->GetItemData(); }
    xItemData* GetData(const WCHAR* kind) const;
    xItemData* GetItemData() const { return GetData(); }
    void SetData(xItemData* data);
    void SetCaptionItem(int caption) { m_pNode->m_bCaption = caption; }
    int IsCaptionItem() const { return m_pNode->m_bCaption; }
    void SetImageIndex1(int image) { m_pNode->m_nImage1 = image; }
    void SetImageIndex2(int image) { m_pNode->m_nImage2 = image; }
    int GetImageIndex1() const { return m_pNode->m_nImage1; }
    int GetImageIndex2() const { return m_pNode->m_nImage2; }
    int GetImageIndex() const;
    void NotifyItemLoaded() { m_pNode->m_bLoaded = 1; }
    int IsLoaded() const { return m_pNode->m_bLoaded; }
    int IsRootItem() const { return m_pNode->m_pParent == nullptr; }
    int IsTopLevel() const { return IsRootItem(); }
    int IsValid() const { return m_pNode->m_pOwner != nullptr; }
    int IsHasChildren() const { return !m_pNode->m_children.empty(); }
    int HasChildren() const { return IsHasChildren(); }
    // Shows an expand box: children, or not loaded yet.
    int HasButton() const { return IsHasChildren() || !IsLoaded(); }
    int IsEqual(const xTreeItem* other) const { return other && other->m_pNode == m_pNode; }
    int IsContainItem(const xTreeItem* other) const;
    int IsContainedBy(const xTreeItem* other) const;
    int IsCuttingItem() const;
    int id() const { return (int)m_pNode->id(); }
    zwstr name() const { return m_pNode->name(); }
    int GetPath(xTreePath& path) const { return m_pNode->GetPath(path); }
    int Sort() { return m_pNode->Sort(); }
    int MoveTo(xTreeItem* target);
    void SetModifyFlags();
    void Reset();

    // ---- building and deleting
    // Appends the child (a new item from a text, or one of this view) under this node.
    xTreeItem* Insert(xTreeItem* child);
    int Delete();
    void Expand(int expand);

    // ---- state
    // 0 while not loaded, 1 for a loaded leaf, else this view's flag.
    int IsExpanded() const { return !m_pNode->m_bLoaded ? 0 : m_pNode->m_children.empty() ? 1 : m_bExpanded; }
    int IsVisible() const;

    // ---- navigation (items of the same view, made on demand)
    xTreeItem* GetParent() const;
    xTreeItem* GetRoot() const;
    xTreeItem* FindChild(int id) const;
    int GetChildCount() const { return (int)m_pNode->m_children.size(); }
    xTreeItem* GetChild(int index) const;
    int IndexOf(const xTreeItem* child) const;
    xTreeItem* GetNextItem() const;
    xTreeItem* GetPreviousItem() const;
    xTreeItem* GetNextItemEx() const;
    xTreeItem* GetPreviousItemEx() const;

    void EnumChildren(const std::function<int(xTreeItem*)>& callback);
    void EnumAllChildren(const std::function<void(xTreeItem*)>& callback);
    void EnumAllItemData(const std::function<void(xItemData*)>& callback);

    // ---- geometry: posX in content coordinates, posY relative to the parent's row top
    zPoint GetPos() const { return zPoint(m_nPosX, m_nPosY); }
    zRect GetRect() const;
    zRect GetBounding() const;
    zRect GetLinkRect() const;
    zRect GetImageRect() const;
    // The row in host coordinates.
    zRect GetItemRect() const;
    zRect GetCycloneRect() const;
    tree_hitcode GetHitCode(int x) const;
    int GetRowHeight() const { return m_nRowHeight; }
    int GetWidth() const { return m_nWidth; }
    int GetBlockHeight() const { return m_nBlockHeight; }
    zSize GetTextSize() const { return m_textSize; }

    // ---- layout and painting
    int CalcRelayout(HDC dc, int x, int y, int& maxRight);
    void DrawItem(HDC dc, WORD linkFlags);
    void DrawItemText(HDC dc, int x, int y, int enabled, int inBox);
    void DrawLinkLines(HDC dc, int enabled, WORD linkFlags);
    void DrawLink(HDC dc, zRect& rect, WORD linkFlags);
    void DrawCyclone(HDC dc);

protected:
    friend class xTreeView;
    xTreeItem* GetAt(int y);
    int AbsoluteTop() const;

    int m_nPosX = 0;
    int m_nPosY = 0;
    int m_nWidth = 0;
    int m_nRowHeight = 0;
    int m_nBlockHeight = 0;
    zSize m_textSize;
    int m_bExpanded = 0;
    int m_bNeedMeasure = 1;
    // Something in the subtree changed since its last layout: a collapsed branch that is clean
    // keeps its measured block instead of being walked again.
    int m_bDirtyBelow = 1;
    // The rightmost edge of the subtree at its last layout, collapsed rows included.
    int m_nRightBelow = 0;
    xTreeView* m_pView = nullptr;
    xItem* m_pNode = nullptr;
};

// A counted item reference: takes the new item before it lets the old one go.
class xTreeItemRef
{
public:
    xTreeItemRef() = default;
    ~xTreeItemRef() { Set(nullptr); }
    Z_NO_COPY(xTreeItemRef);
    void Set(xTreeItem* item);
    xTreeItem* Get() const { return m_pItem; }
    operator xTreeItem*() const { return m_pItem; }

private:
    xTreeItem* m_pItem = nullptr;
};

class xTreeView : public xBaseContrl
{
public:
    // Style bits: 1 and 2 (tested as 3) no link lines and no expand boxes; 4 a click anywhere
    // on a row selects.
    enum : DWORD
    {
        kStyleNoLinesA = 1,
        kStyleNoLinesB = 2,
        kStyleRowSelect = 4,
    };
    enum
    {
        HitNone = 0,
        HitIndent = 1,
        HitLink = 2,
        HitIcon = 3,
        HitText = 4,
        HitRight = 5,
    };
    explicit xTreeView(xTree* tree);
    ~xTreeView() override;
    // The indentation of a child (also the expand column's width) and the height of a
    // one-line row.
    static int Indent();
    static int RowHeight();
    Z_NO_COPY(xTreeView);

    xTree* GetTree() const { return m_pTree; }

    // ---- building
    // Appends a root (not laid out; call Update).
    xTreeItem* Insert(xTreeItem* root);
    // Appends under parent, or as a root for null.
    xTreeItem* InsertItem(xTreeItem* item, xTreeItem* parent = nullptr);
    xTreeItem* GetItem(const xTreePath& path);
    // The view's item of a node, made on demand.
    xTreeItem* ItemOf(xItem* node) { return safeItem(node); }
    xTreeItem* GetRootAt(int index) { return m_pTree ? safeItem(m_pTree->GetRootAt(index)) : nullptr; }
    int GetRootCount() const { return m_pTree ? m_pTree->GetCount() : 0; }
    int IsEmpty() const { return !m_pTree || m_pTree->IsEmpty(); }

    // ---- queries
    xTreeItem* GetAt(int y);
    tree_hitcode OnHitTest(POINT pt);
    xTreeItem* HitTestItem(POINT pt);
    // The item and hit code at a host point (0 and null for no row).
    tree_hitcode HitTest(POINT pt, xTreeItem** item);
    xTreeItem* GetSelectedItem() const { return m_selected; }
    xTreeItem* GetDragTargetItem() const { return m_dropTarget; }
    xTreeItem* GetDropHilightItem() const { return m_dropTarget; }
    xTreeItem* GetHilightItem() const { return m_hot; }
    int GetSelectedMode(const xTreeItem* item) const;
    int HasCuttingItem() const { return m_pTree && m_pTree->GetCuttingItem(); }
    xTreeItem* GetCuttingItem() { return m_pTree ? get_item(m_pTree->GetCuttingItem()) : nullptr; }
    // The row of a shown item in host coordinates (laid out first when due); FALSE for an item
    // inside a collapsed branch.
    BOOL GetItemRect(xTreeItem* item, RECT* rect);

    // ---- commands
    int SelectItem(xTreeItem* item, tree_hitcode hit = 0);
    int SelectDropTarget(xTreeItem* item);
    int SetDropHilightItem(xTreeItem* item) { return SelectDropTarget(item); }
    void CancelAllActive();
    int SetCuttingItem(xTreeItem* item);
    int Sort();
    // Sorts the children of parent, or the roots for null.
    int Sort(xTreeItem* parent);
    int DeleteChild(xTreeItem* root);
    int DeleteItem(xTreeItem* item);
    void SetIconPainter(esIconPainter* painter);
    esIconPainter* GetIconPainter() const { return m_pIconPainter; }
    void DrawIcon(HDC dc, RECT* rect, int image, int enabled);
    // The program's own expansion (shows a branch it changed): not subject to the throttle.
    int Expand(xTreeItem* item);
    void Collapse(xTreeItem* item);

    // ---- the spinner
    void SetCycloneItem(xTreeItem* item);
    int GetCyclone(int advance);
    xTreeItem* GetCycloneItem() const;
    void DrawCyclone(HDC dc, xTreeItem* item);

    // ---- model callbacks
    virtual void SetModiedFlags(xItem* node);
    virtual void OnDeleteItem(xItem* deleted, xItem* next);

    // ---- layout and painting
    void CalcRelayout();
    virtual void Update();
    // Paints the tree; the DC's origin is the host's (scroll position included).
    void OnDraw(HDC dc);

    // ---- input (host coordinates); kinds: 0 left down, 5 double-click, 6 move, 7 key down, 8 key up
    int OnMouseEvent(int kind, POINT pt, UINT flags);
    int OnKeyEvent(int kind, UINT key);
    void OnResize(UINT, UINT) {}

    // ---- host operations
    virtual void RedrawView(const RECT*) {}
    virtual void InvalidateView(const RECT*) {}
    virtual void CaptureMouse() {}
    virtual void ReleaseMouse() {}
    virtual void OnContentSizeChanged() {}
    virtual void GetViewRect(RECT* rect);
    virtual void OnDestory();
    virtual int OnEvent(const zqTreeMsg& msg);

    // Toggles closer together than this are refused.
    enum
    {
        kToggleThrottleMs = 300,
        kDragWaitMs = 250
    };
    // Forgets the last accepted toggle (tests start from a clean throttle).
    static void ForgetLastToggle();

protected:
    friend class xTreeItem;
    xTreeItem* safeItem(xItem* node);
    xTreeItem* get_item(xItem* node) const;
    void Unmap(xItem* node);
    // Marks the node's item and its ancestors' for the next layout.
    void MarkDirty(xItem* node);
    int ExpandItem(xTreeItem* item, int expand);
    int ExpandItemEx(xTreeItem* item, int expand, int throttle);
    int SendEvent(int code, xTreeItem* item, xTreeItem* previous, int hit);
    void OnLeftButtonDown(POINT pt, UINT flags);
    void OnLeftButtonDbClick(POINT pt, UINT flags);
    int OnMouseMove(POINT pt, UINT flags);
    void OnKeyDown(UINT key);
    void ForgetItems();

    int m_nSpinnerFrame = 0;
    int m_nHotHitCode = 0;
    esIconPainter* m_pIconPainter = nullptr;
    xTreeItemRef m_selected;
    xTreeItemRef m_dropTarget;
    xTreeItemRef m_hot;
    xTreeItemRef m_spinner;
    std::unordered_map<xItem*, xTreeItem*> m_itemMap;
    xTree* m_pTree = nullptr;
};
