#pragma once
// The question tree: a bank's subtree as folders with question stems as leaves, each stem
// loading its exam item on first use. A folder owns its children, a stem its exam item.
#include <windows.h>
#include <memory>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/exam/bank/esqitem.h"

class eqFolder;
class esExamItem;

class eqTreeItem
{
public:
    eqTreeItem() = default;
    virtual ~eqTreeItem() = default;
    Z_NO_COPY(eqTreeItem);
    virtual int IsFolder() const = 0;
    virtual int IsObject() const = 0;

    eqFolder* m_pParent = nullptr;
    eqTreeItem* m_pNext = nullptr;
};

class eqFolder : public eqTreeItem
{
public:
    explicit eqFolder(const zwstr& name) : m_strName(name) {}
    ~eqFolder() override { Clear(); }
    int IsFolder() const override { return 1; }
    int IsObject() const override { return 0; }
    // Appends the item after the last child and takes it over.
    void Add(eqTreeItem* item);
    // Deletes every child.
    void Clear();
    // Appends the names from the top folder down to this one, each followed by " \ "; the root
    // (a folder without a parent) adds nothing.
    void GetPath(zwstr& out) const;

    zwstr m_strName;
    eqTreeItem* m_pFirst = nullptr;
    eqTreeItem* m_pLast = nullptr;
};

class eqStem : public eqTreeItem
{
public:
    eqStem();
    ~eqStem() override;
    int IsFolder() const override { return 0; }
    int IsObject() const override { return 1; }
    // The question loaded from the row with its answer, made on first use; null when it does
    // not load (the next call tries again).
    esExamItem* GetExam();
    // The path of the folder holding the stem.
    void GetPath(zwstr& out) const;

    esQExam m_exam;

private:
    std::unique_ptr<esExamItem> m_pItem;
};

class eqTreeList
{
public:
    eqTreeList() : m_root(u"root") {}
    Z_NO_COPY(eqTreeList);
    eqFolder* GetRoot() { return &m_root; }

private:
    eqFolder m_root;
};
