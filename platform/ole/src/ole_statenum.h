/*
 * Lists a storage's elements to COM callers from a fixed copy, so that changes to the storage do
 * not disturb a listing under way. The names stand beside the records, and Next replaces a
 * record's name pointer with a fresh task-allocated copy that the caller must free. Next, Skip and
 * Reset move one position that stays within the list, and Clone starts a second enumerator with
 * the same entries and position.
 */
#pragma once
// Internal to the OLE stand-in: the enumerator every storage hands out, over a snapshot of its
// elements' statistics taken when the enumeration began, and the task-allocated copy of a name.
#include "platform/ole/include/comobject.h"
#include "platform/ole/src/ole_comparts.h"
#include "platform/ole/include/ole2.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ole
{
// Returns null when memory runs out. The extra unit carries the terminator: five characters take
// 12 bytes.
inline LPWSTR TaskCopyOfName(const std::u16string& name)
{
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(WCHAR)));
    if (copy) std::memcpy(copy, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    return copy;
}

class StatEnumerator final : public ComObject<IEnumSTATSTG>
{
public:
    // The entries are the enumerator's; names are copied out on every Next.
    explicit StatEnumerator(std::vector<std::pair<std::u16string, STATSTG>> entries, size_t at = 0)
        : m_entries(std::move(entries)), m_at(at)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return ole::QueryOne<IEnumSTATSTG>(this, iid, object, {&IID_IEnumSTATSTG});
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, STATSTG* elements, ULONG* fetched) override
    {
        if (fetched) *fetched = 0;
        if (!elements) return STG_E_INVALIDPOINTER;
        ULONG n = 0;
        for (; n < count && m_at < m_entries.size(); ++n, ++m_at)
        {
            elements[n] = m_entries[m_at].second;
            elements[n].pwcsName = TaskCopyOfName(m_entries[m_at].first);
            if (!elements[n].pwcsName)
            {
                // Gives back the names already made and steps back, so that a failed call hands
                // out nothing and can be repeated from the same element.
                for (ULONG i = 0; i < n; ++i) CoTaskMemFree(elements[i].pwcsName);
                m_at -= n;
                return STG_E_INSUFFICIENTMEMORY;
            }
        }
        if (fetched) *fetched = n;
        // With three elements left, asking for five returns three and S_FALSE.
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        // Cannot wrap, because m_at does not move past the end of the list.
        const size_t left = m_entries.size() - m_at;
        m_at += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_at = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumSTATSTG** elements) override
    {
        if (!elements) return STG_E_INVALIDPOINTER;
        *elements = new StatEnumerator(m_entries, m_at);
        return S_OK;
    }

private:
    ~StatEnumerator() override = default;
    std::vector<std::pair<std::u16string, STATSTG>> m_entries;
    size_t m_at;
};

} // namespace ole
