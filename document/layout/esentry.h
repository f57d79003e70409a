#pragma once
// Entries of the document outline: every entry keeps its child entries (not owned: the text
// cells' outlines own them) and a modified mark that climbs towards the root, so that the
// outline view re-lays out only the branches that changed.
#include <windows.h>
#include <functional>
#include "base/zarray.h"
#include "base/znocopy.h"

// The entries themselves are the text cells' outlines' (document/doc/esoutline.h).
class esEntry;
class esPara;

class esBaseEntry
{
public:
    esBaseEntry() = default;
    // The children are borrowed: copying an entry would not say who lists them.
    Z_NO_COPY(esBaseEntry);
    // Frees the child list only; the child entries live on.
    virtual ~esBaseEntry() = default;
    // The paragraph the entry stands for; none for the base.
    virtual esPara* GetOwner() const { return nullptr; }
    // Calls fn for the entry's paragraphs; nothing for the base.
    virtual void EnumLines(int, std::function<void(int, esPara*)>) const {}

    // Appends entry to the children and marks this entry modified. The entry's parent is not
    // set here: SetParent_ does that.
    void Append(esEntry* entry);
    // Marks this entry and its ancestors up to the first one already marked.
    void SetModifyFlags();

    esBaseEntry* GetParent() const { return m_pParent; }
    void SetParent_(esBaseEntry* parent) { m_pParent = parent; }
    int IsModified() const { return m_nModified; }
    int GetCount() const { return (int)m_children.GetCount(); }
    esEntry* GetChild(int i) const { return m_children[(unsigned)i]; }
    int IsHasChildren() const { return m_children.GetCount() != 0; }
    // Forgets the children (they live on); marks the entry when there were some.
    void Clear();

    // The entry's place in the outline view.
    int m_x = 0;
    int m_y = 0;

protected:
    esBaseEntry* m_pParent = nullptr; // null for a root
    zArray<esEntry*> m_children{64};
    int m_nModified = 1;
};
