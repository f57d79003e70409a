#pragma once
// The global sheet's lists of subsystem-wide edge decorations: named edge styles (the item
// templates the user saved) and the predefined headings (bullet indexes of the global style
// sheet).
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"

class esEdgeStyle;
class esStyleSheet;
class zArchive;

// A named edge style; owns the style.
class esEdgeItem
{
public:
    // Takes the style over.
    esEdgeItem(const WCHAR* name, esEdgeStyle* style);
    // Takes the style over; no name.
    explicit esEdgeItem(esEdgeStyle* style = nullptr);
    Z_NO_COPY(esEdgeItem);
    ~esEdgeItem();

    const zwstr& GetName() const { return m_strName; }
    esEdgeStyle* GetStyle() const { return m_pStyle.get(); }
    // Takes other's name and style (its own style deleted) and deletes other.
    void Replace(esEdgeItem* other);

private:
    zwstr m_strName;
    std::unique_ptr<esEdgeStyle> m_pStyle;
};

class esEdgeList
{
public:
    esEdgeList() = default;
    Z_NO_COPY(esEdgeList);
    ~esEdgeList();

    // Takes the item over: the listed item of the same name (compared exactly) takes its style
    // through Replace, or it is appended.
    void SafeAdd(esEdgeItem* item);
    int GetCount() const { return (int)m_items.size(); }
    // Null out of range.
    esEdgeItem* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_items[i].get() : nullptr; }
    esEdgeItem* Find(const WCHAR* name) const;
    void RemoveAll() { m_items.clear(); }
    // Removes and deletes the item at i: 1, or 0 out of range.
    int RemoveAt(int i);
    // Marks the styles every item's edge style uses in sheet.
    void CollectStyles(esStyleSheet* sheet) const;
    // WORD count, then per item its name and its edge style; items without a style are left
    // out. Reading appends the items and merges no names: items already listed stay.
    void Serialize(zArchive& ar, esStyleSheet* sheet);
    // Moves other's items to the end of this list as they are (other is left empty).
    void TakeFrom(esEdgeList& other);

private:
    std::vector<std::unique_ptr<esEdgeItem>> m_items;
};

// The predefined headings: bullet indexes into the global style sheet's bullet list.
// Stored form: WORD count, then the indexes.
class esHeadList
{
public:
    int GetCount() const { return (int)m_heads.size(); }
    // 0 past the count.
    WORD GetAt(UINT i) const { return i < m_heads.size() ? m_heads[i] : (WORD)0; }
    void Add(WORD head) { m_heads.push_back(head); }
    void RemoveAll() { m_heads.clear(); }
    // Whether the list holds exactly these indexes in this order.
    int IsSame(const WORD* heads, UINT count) const;
    void Assign(const WORD* heads, UINT count) { m_heads.assign(heads, heads + count); }
    // 0 when the list already holds exactly these indexes; else they replace the list: 1.
    int Reset(const WORD* heads, UINT count);
    // Reading remaps each index through the sheet's bullet use information, so that it refers
    // to the loaded sheet's bullet list; the list is replaced. At most 65535 are written.
    void Serialize(zArchive& ar, esStyleSheet* sheet);
    // Marks each index used in the sheet's bullet list.
    void CollectStyles(esStyleSheet* sheet) const;
    void Enum(const std::function<void(WORD)>& visit) const
    {
        for (WORD head : m_heads)
            visit(head);
    }

private:
    std::vector<WORD> m_heads;
};
