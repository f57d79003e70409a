#pragma once
// Entries of the document outline: every entry keeps its child entries (not owned: the text
// cells' outlines own them) and a modified mark that climbs towards the root, so that the
// outline view re-lays out only the branches that changed.
#include <windows.h>
#include "base/zarray.h"

class esEntry;

class esBaseEntry
{
public:
    esBaseEntry() = default;
    // The children are borrowed: copying an entry would not say who lists them.
    esBaseEntry(const esBaseEntry&) = delete;
    esBaseEntry& operator=(const esBaseEntry&) = delete;
    // Frees the child list only; the child entries live on.
    virtual ~esBaseEntry() = default;

    // Appends entry to the children and marks this entry modified. The entry's parent is not
    // set here: SetParent_ does that.
    void Append(esEntry* entry);
    // Marks this entry and its ancestors up to the first one already marked.
    void SetModifyFlags();

    esBaseEntry* GetParent() const { return m_pParent; }
    void SetParent_(esBaseEntry* parent) { m_pParent = parent; }
    int IsModified() const { return m_nModified; }
    int GetCount() const { return (int)m_children.GetCount(); }
    esEntry* GetAt(int i) const { return m_children[(unsigned)i]; }

protected:
    esBaseEntry* m_pParent = nullptr; // null for a root
    zArray<esEntry*> m_children{64};
    int m_nModified = 1;
};

class esEntry : public esBaseEntry
{
};
