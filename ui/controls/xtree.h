#pragma once
// The data side of the tree control: a tree (xTree) owns an ordered forest of reference-counted
// nodes (xItem), each with a label, two image numbers, a caption mark, a loaded mark and optional
// application data (xItemData) that the node owns. Every node has an identity unique in the run,
// so that a path of identities (xTreePath) can name it across the clipboard and drag and drop.
// One tree may be shown by several views (xTreeView), each with its own view items; the tree
// keeps the views registered on it and tells each about changes and deletions.
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "base/zrefitem.h"
#include "base/zstring.h"

class xItem;
class xTree;
class xTreeItem;
class xTreeView;
class xTreePath;

// Application data carried by a node; owned by the node.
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

    xItem* GetOwner() const { return m_pOwner; }

private:
    friend class xTreeItem;
    friend class xItem;
    xItem* m_pOwner = nullptr;
};

class xItem : public zRefItem
{
public:
    explicit xItem(const WCHAR* text);
    ~xItem() override;
    Z_NO_COPY(xItem);

    const zwstr& GetText() const { return m_strText; }
    xItem* GetParent() const { return m_pParent; }
    xTree* GetOwner() const { return m_pOwner; }
    xItemData* GetItemData() const { return m_pData; }
    unsigned id() const { return m_nItemId; }
    zwstr name() const;
    // The topmost ancestor; the node itself for a root.
    xItem* GetRoot();
    int IsCaption() const { return m_bCaption; }
    int IsLoaded() const { return m_bLoaded; }
    int GetImage1() const { return m_nImage1; }
    int GetImage2() const { return m_nImage2; }
    int GetChildCount() const { return (int)m_children.size(); }
    xItem* GetChildAt(int index) const;

    int IsContainItem(const xItem* other) const;
    int IsContainedBy(const xItem* other) const;
    int GetPath(xTreePath& path) const;
    // The child after `after` (the first for null), or before `before` (the last for null);
    // null at the ends and for a node that is no child.
    xItem* GetNextChildren(const xItem* after) const;
    xItem* GetPrevChildren(const xItem* before) const;

    // Each loop takes the next sibling before calling, so a callback may detach its node.
    void EnumChildren(const std::function<int(xItem*)>& callback);
    void EnumAllChildren(const std::function<void(xItem*)>& callback);
    void EnumAllItemData(const std::function<void(xItemData*)>& callback);

    static int comprator(const void* a, const void* b);

protected:
    friend class xTree;
    friend class xTreeItem;
    friend class xTreeView;

    void Insert(xItem* child);
    int DeleteChild(xItem* child);
    int RemoveAllChildrenItems();
    void Reset();
    int MoveTo(xItem* target);
    int Sort();
    void SetOwner(xItem* parent, xTree* owner);
    void SetModifiedFlags();
    // Out of its list: parent and owner cleared (of the whole subtree), then released.
    void ReleaseEx();

    // The item of the view that asked last: most trees have one view, so its lookups skip the
    // view's map. Kept up by xTreeView; first, beside what a layout reads, for the cache.
    xTreeView* m_pCachedView = nullptr;
    xTreeItem* m_pCachedItem = nullptr;
    std::vector<xItem*> m_children;
    int m_bCaption = 0;
    int m_bLoaded = 0;
    unsigned m_nItemId;
    zwstr m_strText;
    xItem* m_pParent = nullptr;
    xTree* m_pOwner = nullptr;
    xItemData* m_pData = nullptr;
    int m_nImage1 = 0;
    int m_nImage2 = 0;

    static unsigned m_next_item_id;

private:
    void ClearOwnerBelow();
};

class xTree
{
public:
    xTree();
    virtual ~xTree();
    Z_NO_COPY(xTree);

    void Insert(xItem* root);
    void RemoveAllChildrenItems();
    xItem* GetItem(const xTreePath& path) const;
    xItem* GetNextChildren(const xItem* after) const;
    xItem* GetPrevChildren(const xItem* before) const;
    int GetCount() const { return (int)m_roots.size(); }
    int IsEmpty() const { return m_roots.empty(); }
    xItem* GetRootAt(int index) const;

    int IsCuttingItem(const xItem* item) const { return item && item == m_pCuttingItem; }
    xItem* GetCuttingItem() const { return m_pCuttingItem; }
    int SetCuttingItem(xItem* item);
    void SetModifiedFlags(xItem* item);
    void Register(xTreeView* view);
    void Unregister(xTreeView* view);
    void Update();
    void OnDeleteItem(xItem* deleted, xItem* next);
    const std::vector<xTreeView*>& GetViews() const { return m_views; }

protected:
    friend class xItem;
    friend class xTreeView;
    xItem* m_pCuttingItem = nullptr;
    std::vector<xItem*> m_roots;
    std::vector<xTreeView*> m_views;
};

// The identities from a root down to one node, root first, with a cut mark. Its stored form
// starts with the application identity, so a path written by another program names nothing.
class xTreePath
{
public:
    xTreePath() = default;
    xTreePath(const xTreeItem* item, int cut);
    xTreePath(const xItem* node, int cut);
    // Reads the stored form (outside input: clipboard, drags of any program); anything damaged,
    // oversized or of another application leaves the path empty.
    xTreePath(const void* data, size_t size);
    explicit xTreePath(zBaseMemory* data);
    virtual ~xTreePath() = default;

    // The first call wins.
    static void Initialize(const zwstr& appId);
    // Lets the next Initialize set the identity again (tests play several programs).
    static void ForgetAppId() { m_app_id.Empty(); }
    static const zwstr& GetAppId() { return m_app_id; }

    int IsValid() const { return !m_ids.empty(); }
    int IsCut() const { return m_bCut; }
    int GetCount() const { return (int)m_ids.size(); }
    int GetAt(int index) const { return m_ids[(size_t)index]; }
    const std::vector<int>& GetIds() const { return m_ids; }
    void Add(int id) { m_ids.push_back(id); }
    virtual void Clear();
    // The stored form; null for an empty path.
    std::unique_ptr<zMemory> GetData() const;
    xTreeItem* GetItem(xTreeView* view) const;

    // Counts above this are refused when reading.
    enum
    {
        kMaxPathIds = 1024
    };

private:
    void Read(const void* data, size_t size);
    static zwstr m_app_id;
    std::vector<int> m_ids;
    int m_bCut = 0;
};
