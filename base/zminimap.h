#pragma once
// A small map that keeps its entries in insertion order and finds them by a linear walk: made
// for a few dozen keys (the pictures of one document), where a tree costs more than it saves.
#include <utility>
#include <vector>

template <class KEY, class VALUE> class zMiniMap
{
public:
    zMiniMap() = default;
    virtual ~zMiniMap() = default;
    zMiniMap(const zMiniMap&) = default;
    zMiniMap& operator=(const zMiniMap&) = default;

    // The stored value for the key, or null; valid until the next SetAt or RemoveAll.
    VALUE* Lookup(const KEY& key)
    {
        for (auto& entry : m_entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    const VALUE* Lookup(const KEY& key) const { return const_cast<zMiniMap*>(this)->Lookup(key); }
    // Replaces the value of an existing entry, or adds one.
    void SetAt(const KEY& key, const VALUE& value)
    {
        if (VALUE* v = Lookup(key))
            *v = value;
        else
            m_entries.emplace_back(key, value);
    }
    // Forgets the key's entry, if any.
    void RemoveKey(const KEY& key)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == key)
            {
                m_entries.erase(it);
                return;
            }
    }
    int GetCount() const { return (int)m_entries.size(); }
    void RemoveAll() { m_entries.clear(); }

private:
    std::vector<std::pair<KEY, VALUE>> m_entries;
};
