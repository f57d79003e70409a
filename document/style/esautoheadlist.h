#pragma once
// The style sheet's automatic-heading table: which bullet style (by index in the sheet's bullet
// list) heads paragraphs of a kind, keyed by the paragraph's feature word (genre | level << 8 |
// position class << 12). Entries keep the order they were first set in.
//
// Stored form: (WORD bullet index, WORD key) for every entry with a non-zero index, in
// ascending key order, closed by a WORD 0.
#include <windows.h>
#include <functional>
#include <utility>
#include <vector>

class esStyleSheet;
class zArchive;

class esAutoHeadList
{
public:
    // The owner is borrowed: the sheet owns the table.
    explicit esAutoHeadList(esStyleSheet* owner = nullptr) : m_pOwner(owner) {}
    esAutoHeadList(const esAutoHeadList&) = default;
    esAutoHeadList& operator=(const esAutoHeadList&) = default;

    // source's headings in place of these, each bullet style taken into the owner's bullet list
    // under the same feature. Nothing without an owner, for a null source or the owner itself
    // (esstylesheet_autohead.cpp).
    void CopyFrom(const esStyleSheet* source);
    // src's entries as they are, in their order; the owner stays (a copy of the whole sheet,
    // whose bullet indexes are src's own).
    void CopyEntriesFrom(const esAutoHeadList& src)
    {
        if (&src != this) m_entries = src.m_entries;
    }
    // The bullet index of the feature; 0 when the table has no entry for it.
    WORD Get(WORD feature) const
    {
        const WORD* bullet = Find(feature);
        return bullet ? *bullet : 0;
    }
    // Null when the table has no entry for the feature.
    const WORD* Find(WORD feature) const
    {
        for (const auto& entry : m_entries)
            if (entry.first == feature) return &entry.second;
        return nullptr;
    }
    void Set(WORD feature, WORD bullet)
    {
        for (auto& entry : m_entries)
            if (entry.first == feature)
            {
                entry.second = bullet;
                return;
            }
        m_entries.emplace_back(feature, bullet);
    }
    // 1 when there was an entry.
    int Remove(WORD feature)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == feature)
            {
                m_entries.erase(it);
                return 1;
            }
        return 0;
    }
    void RemoveAll() { m_entries.clear(); }
    // Writing: the stored form. Reading appends to the table; with a sheet, indexes go through
    // its bullet list's read-time map (an entry mapped to no bullet is dropped) and keys of
    // sheets up to 2.0.8.54 take the new genres (esautoheadlist.cpp).
    void Serialize(zArchive& ar, esStyleSheet* sheet);
    // Marks every entry's bullet as used in the owner's bullet list.
    void CollectStyles();
    int GetCount() const { return (int)m_entries.size(); }
    void Enum(const std::function<void(WORD feature, WORD bullet)>& fn) const
    {
        for (const auto& entry : m_entries) fn(entry.first, entry.second);
    }

private:
    esStyleSheet* m_pOwner;
    std::vector<std::pair<WORD, WORD>> m_entries;
};
