#pragma once
// The data side of the tree control: a tree (xTree) owns an ordered forest of items
// (xTreeItem), each with a label, two image numbers, a caption mark, a loaded mark, an expanded
// mark and optional application data (xItemData) that the item owns. Every item has an identity
// unique in the process, so that a path of identities (xTreePath) can name it across the
// clipboard and drag and drop.
//
// The item is both the node and what the views handle: the views of this program show each
// tree once, so no separate view-side item is kept.
#include <windows.h>
#include <memory>
#include <vector>
#include "base/zmemory.h"
#include "base/zobject.h"
#include "base/zstring.h"

class xTree;
class xTreeItem;

// Application data carried by a tree item; owned by the item.
class xItemData : public zObject
{
public:
    xItemData() = default;
    ~xItemData() override = default;

    static const WCHAR class_name[];
    static const WCHAR* ID() { return class_name; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
    // The order of two data objects among siblings; 0 leaves it to the image and the text.
    virtual int Compare(const xItemData* other) const;

    xTreeItem* GetOwner() const { return m_pOwner; }

private:
    friend class xTreeItem;
    xTreeItem* m_pOwner = nullptr;
};

class xTreeItem
{
public:
    explicit xTreeItem(const zwstr& text = zwstr());
    ~xTreeItem();
    xTreeItem(const xTreeItem&) = delete;
    xTreeItem& operator=(const xTreeItem&) = delete;

    int id() const { return m_nID; }
    const zwstr& GetText() const { return m_strText; }
    void SetText(const zwstr& text) { m_strText = text; }
    int GetImageIndex1() const { return m_nImage1; }
    void SetImageIndex1(int image) { m_nImage1 = image; }
    int GetImageIndex2() const { return m_nImage2; }
    void SetImageIndex2(int image) { m_nImage2 = image; }
    int IsCaptionItem() const { return m_bCaption; }
    void SetCaptionItem(int caption) { m_bCaption = caption ? 1 : 0; }
    // The application has supplied the children (no expansion button while there are none).
    int IsLoaded() const { return m_bLoaded; }
    void NotifyItemLoaded() { m_bLoaded = 1; }
    int IsExpanded() const { return m_bExpanded; }
    void SetExpanded(int expanded) { m_bExpanded = expanded ? 1 : 0; }
    // Shows the expansion button: children, or not loaded yet.
    int HasButton() const { return !m_children.empty() || !m_bLoaded; }

    // Takes the data (deleting the old one) and makes this item its owner.
    void SetData(xItemData* data);
    xItemData* GetItemData() const { return m_pData.get(); }

    // Null for a top-level item.
    xTreeItem* GetParent() const;
    xTree* GetOwner() const { return m_pOwner; }
    // The topmost ancestor (this item for a top-level one).
    xTreeItem* GetRoot();
    int IsTopLevel() const { return GetParent() == nullptr; }

    int GetChildCount() const { return (int)m_children.size(); }
    int HasChildren() const { return !m_children.empty(); }
    xTreeItem* GetChild(int index) const;
    int IndexOf(const xTreeItem* child) const;
    // The sibling after and before this item, or null.
    xTreeItem* GetNextItem() const;
    xTreeItem* GetPreviousItem() const;
    // Appends the child and takes it over.
    xTreeItem* InsertItem(xTreeItem* child);
    // Deletes one child with its subtree; 1 when it was a child.
    int DeleteChild(xTreeItem* child);
    // Deletes the children and clears the loaded mark.
    void Reset();
    // Sorts the children by data Compare, then image, then text ignoring case (stable).
    void Sort();
    // The child (at any depth) with this identity, or null.
    xTreeItem* FindById(int id) const;
    // The identities from the top down to this item.
    void GetPath(std::vector<int>& ids) const;
    // Visible descendants in display order (children of expanded items only).
    void CollectVisible(std::vector<xTreeItem*>& out, int depth, std::vector<int>* depths);

private:
    friend class xTree;
    void SetOwner(xTreeItem* parent, xTree* owner);

    int m_nID;
    zwstr m_strText;
    int m_nImage1 = -1;
    int m_nImage2 = -1;
    int m_bCaption = 0;
    int m_bLoaded = 0;
    int m_bExpanded = 0;
    xTreeItem* m_pParent = nullptr;
    xTree* m_pOwner = nullptr;
    std::unique_ptr<xItemData> m_pData;
    std::vector<std::unique_ptr<xTreeItem>> m_children;
};

class xTreePath;

// A forest of items; top-level items hang under a hidden root.
class xTree
{
public:
    xTree();
    ~xTree();
    xTree(const xTree&) = delete;
    xTree& operator=(const xTree&) = delete;

    int GetCount() const { return m_root.GetChildCount(); }
    int IsEmpty() const { return m_root.GetChildCount() == 0; }
    xTreeItem* GetAt(int index) const { return m_root.GetChild(index); }
    xTreeItem* InsertItem(xTreeItem* item) { return m_root.InsertItem(item); }
    int DeleteItem(xTreeItem* item);
    void SortRoots() { m_root.Sort(); }
    void RemoveAll() { m_root.Reset(); }
    // The item a path names, or null.
    xTreeItem* GetItem(const xTreePath& path) const;
    // The hidden root above the top-level items.
    xTreeItem* GetRootItem() { return &m_root; }

private:
    friend class xTreeItem;
    xTreeItem m_root;
};

// The identities from a top-level item down to one item, with a cut mark. Its stored form
// carries the process's identifier, so that a path read back in another process names nothing.
class xTreePath
{
public:
    xTreePath() = default;
    xTreePath(const xTreeItem* item, int cut);
    // Reads the stored form; anything damaged or from another process leaves the path empty.
    xTreePath(const void* data, size_t size);

    static void Initialize(const zwstr& appId) { m_app_id = appId; }
    static const zwstr& GetAppId() { return m_app_id; }

    int IsValid() const { return !m_ids.empty(); }
    int IsCut() const { return m_bCut; }
    const std::vector<int>& GetIds() const { return m_ids; }
    // The stored form: the process identifier, the count, the identities and the cut mark.
    zMemory GetData() const;

private:
    static zwstr m_app_id;
    std::vector<int> m_ids;
    int m_bCut = 0;
};
