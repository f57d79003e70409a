// Module resources over the tables modules register at start. A found resource's handle is a
// number that is never reused, so a handle kept past its table's unregistration is refused
// instead of reaching bytes that may be gone. Also the languages, string tables (built here in
// the Windows block form, owned by the table) and accelerator tables.
#include "winresource.h"
#include "winerror.h"
#include "winsys.h"
#include "wintext.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

// An integer identifier or a string, compared the way resource lookups compare them.
struct Key
{
    explicit Key(LPCWSTR id)
    {
        if (IS_INTRESOURCE(id))
            number = (WORD)(ULONG_PTR)id;
        else
            text = id;
    }
    // An empty text marks the integer form, so an integer id never matches a string key, whose
    // number also stays 0. Strings compare without regard to case.
    bool Matches(LPCWSTR id) const
    {
        if (IS_INTRESOURCE(id)) return text.empty() && number == (WORD)(ULONG_PTR)id;
        return !text.empty() && lstrcmpiW(text.c_str(), id) == 0;
    }
    bool operator==(const Key& other) const
    {
        return number == other.number && text.size() == other.text.size() &&
               (text.empty() || lstrcmpiW(text.c_str(), other.text.c_str()) == 0);
    }

    WORD number = 0;
    std::u16string text;
};

struct Entry
{
    HMODULE module;
    Key type;
    Key name;
    // Borrowed from the registrant unless `owned` is set, so registered bytes must outlive the
    // entry.
    const void* data;
    DWORD size;
    LANGID language;
    std::shared_ptr<std::vector<BYTE>> owned; // bytes the table built (string blocks)
};

struct ResourceTable
{
    std::mutex mutex;
    std::map<ULONG_PTR, Entry> entries; // by handle
    // Starts at 1 because Find returns 0 for "not found". Handles only grow, so walking the map
    // visits entries in the order they were added.
    ULONG_PTR next = 1;
};

ResourceTable& TheResources()
{
    static ResourceTable* table = new ResourceTable; // lives until exit: modules may look up from static destructors
    return *table;
}

// A null module means the main program's. Registration and lookup both go through here, so null
// and the explicit handle reach the same entries.
HMODULE Resolve(HMODULE module)
{
    return module ? module : GetModuleHandleW(nullptr);
}

// The bytes behind a handle of the module; false (ERROR_INVALID_HANDLE) when there is none.
bool Lookup(HMODULE module, HRSRC resource, const void** data, DWORD* size)
{
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find((ULONG_PTR)resource);
    // The module must match too: a handle found in one module is refused when passed with another.
    if (it == t.entries.end() || it->second.module != Resolve(module))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    *data = it->second.data;
    *size = it->second.size;
    return true;
}

// Adds an entry, replacing one of the same module, type, name and language (under the lock).
void Add(ResourceTable& t, Entry e)
{
    // The replaced entry is erased rather than updated, so the new one gets a fresh handle and an
    // HRSRC found earlier stops working. Erasing may also free the old entry's built bytes.
    for (auto it = t.entries.begin(); it != t.entries.end();)
    {
        if (it->second.module == e.module && it->second.type == e.type && it->second.name == e.name &&
            it->second.language == e.language)
            it = t.entries.erase(it);
        else
            ++it;
    }
    t.entries.emplace(t.next++, std::move(e));
}

std::atomic<LANGID> g_processLanguage{LANGID_ENGLISH_US};
// 0 means the thread has made no choice and follows the process language.
thread_local LANGID t_threadLanguage = 0;

// The handle of the module's resource in `language`, or in the lookup order of the header when
// `language` is kAnyOrder; 0 with the error set.
const int kAnyOrder = -1;
// One pass over the table keeps the entry of lowest rank. The two seen flags record how far the
// search got, so that a failure can say whether the type, the name or just the language was
// missing.
ULONG_PTR Find(HMODULE module, LPCWSTR type, LPCWSTR name, int language)
{
    if (!name || !type)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    module = Resolve(module);
    LANGID wanted[2] = {GetThreadUILanguage(), LANGID_ENGLISH_US};
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    bool typeSeen = false, nameSeen = false;
    ULONG_PTR best = 0;
    // Above every real rank, so an entry ranked 99 for the wrong language can never be chosen.
    int bestRank = 99;
    for (const auto& [handle, e] : t.entries)
    {
        if (e.module != module || !e.type.Matches(type)) continue;
        typeSeen = true;
        if (!e.name.Matches(name)) continue;
        nameSeen = true;
        int rank;
        // With a French thread language, a French entry ranks 0, US English 1, neutral (0) 2 and
        // anything else 3. In this order some entry is found whenever the name exists, so the
        // language error comes from exact lookups alone.
        if (language != kAnyOrder)
            rank = e.language == (LANGID)language ? 0 : 99;
        else
            rank = e.language == wanted[0] ? 0 : e.language == wanted[1] ? 1 : e.language == 0 ? 2 : 3;
        // Strictly less, so among equal ranks the entry added first wins.
        if (rank < bestRank)
        {
            best = handle;
            bestRank = rank;
        }
    }
    if (best) return best;
    SetLastError(!typeSeen   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                 : !nameSeen ? ERROR_RESOURCE_NAME_NOT_FOUND
                             : ERROR_RESOURCE_LANG_NOT_FOUND);
    return 0;
}

} // namespace

BOOL WINAPI PlatformRegisterResources(HMODULE module, const PlatformResource* resources, int count)
{
    if (count < 0 || (count > 0 && !resources))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The whole array is checked before the table is touched, so a bad item leaves nothing half
    // registered.
    for (int i = 0; i < count; i++)
    {
        if (!resources[i].data || !resources[i].type || !resources[i].name)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    module = Resolve(module);
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (int i = 0; i < count; i++)
    {
        Add(t, Entry{module, Key(resources[i].type), Key(resources[i].name), resources[i].data,
                     resources[i].size, resources[i].language, nullptr});
    }
    return TRUE;
}

// Every handle of the module stops working here, and the string blocks built for it are freed.
// Accelerator tables loaded from it are copies and remain.
void WINAPI PlatformUnregisterResources(HMODULE module)
{
    module = Resolve(module);
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (auto it = t.entries.begin(); it != t.entries.end();)
    {
        if (it->second.module == module)
            it = t.entries.erase(it);
        else
            ++it;
    }
}

// Name comes before type here, the reverse of Find and FindResourceExW.
HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    return reinterpret_cast<HRSRC>(Find(module, type, name, kAnyOrder));
}

// Matches the exact language with no fallback: 0 finds just entries registered as neutral.
HRSRC WINAPI FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, LANGID language)
{
    return reinterpret_cast<HRSRC>(Find(module, type, name, language));
}

LANGID WINAPI GetThreadUILanguage()
{
    return t_threadLanguage ? t_threadLanguage : g_processLanguage.load();
}

// Passing 0 drops the thread's own choice. The result is the language now in effect, which is then
// the process one.
LANGID WINAPI SetThreadUILanguage(LANGID language)
{
    t_threadLanguage = language;
    return GetThreadUILanguage();
}

// Groups the strings into blocks, fills the gaps from blocks already registered for the same
// module and language, then adds each block as an RT_STRING resource. The texts are copied, so the
// caller's array need not outlive the call.
BOOL WINAPI PlatformRegisterStrings(HMODULE module, LANGID language, const PlatformString* strings, int count)
{
    if (count < 0 || (count > 0 && !strings))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Each block holds 16 strings, each a WORD count and its units; missing ones count 0.
    std::map<UINT, std::vector<std::u16string>> blocks;
    for (int i = 0; i < count; i++)
    {
        if (!strings[i].text)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // String 37 goes to block 37 / 16 + 1 = 3, slot 37 % 16 = 5. LoadStringW repeats this
        // arithmetic, so the two must change together.
        auto& block = blocks[strings[i].id / 16 + 1];
        block.resize(16);
        std::u16string text(strings[i].text);
        // The length is stored in a WORD, and a longer text would wrap its count and misplace the
        // strings after it.
        if (text.size() > 0xFFFF) text.resize(0xFFFF);
        block[strings[i].id % 16] = text;
    }
    module = Resolve(module);
    ResourceTable& t = TheResources();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (auto& [blockId, texts] : blocks)
    {
        // Strings of a block registered earlier stay unless given again.
        for (const auto& [handle, e] : t.entries)
            if (e.module == module && e.type.Matches(RT_STRING) &&
                e.name.Matches(MAKEINTRESOURCEW(blockId)) && e.language == language)
            {
                const BYTE* p = static_cast<const BYTE*>(e.data);
                const BYTE* end = p + e.size;
                for (int i = 0; i < 16 && p + 2 <= end; i++)
                {
                    WORD n;
                    std::memcpy(&n, p, 2);
                    p += 2;
                    if (p + 2 * (size_t)n > end) break;
                    // Copied out now because Add below erases the old entry and its bytes. An
                    // empty text counts as not given, so it cannot clear a string registered
                    // earlier.
                    if (texts[i].empty()) texts[i].assign(reinterpret_cast<const char16_t*>(p), n);
                    p += 2 * (size_t)n;
                }
            }
        auto bytes = std::make_shared<std::vector<BYTE>>();
        // All 16 slots are written, since a reader finds a string by stepping over those before
        // it. A block holding just "Hi" takes 16 * 2 + 4 = 36 bytes.
        for (const auto& text : texts)
        {
            WORD n = (WORD)text.size();
            bytes->insert(bytes->end(), reinterpret_cast<const BYTE*>(&n),
                          reinterpret_cast<const BYTE*>(&n) + 2);
            bytes->insert(bytes->end(), reinterpret_cast<const BYTE*>(text.data()),
                          reinterpret_cast<const BYTE*>(text.data() + text.size()));
        }
        // The entry shares ownership of the vector, which is not changed again, so the data
        // pointer stays valid as long as the entry does.
        Add(t, Entry{module, Key(RT_STRING), Key(MAKEINTRESOURCEW(blockId)), bytes->data(),
                     (DWORD)bytes->size(), language, bytes});
    }
    return TRUE;
}

int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max)
{
    if (!buffer)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HMODULE module = reinterpret_cast<HMODULE>(instance);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id / 16 + 1), RT_STRING);
    const void* data = nullptr;
    DWORD size = 0;
    if (!found || !Lookup(module, found, &data, &size)) return 0;
    // Walk to the string; a block cut short (a damaged table) has no more strings.
    const BYTE* p = static_cast<const BYTE*>(data);
    const BYTE* end = p + size;
    WORD n = 0;
    // Ends with n as the string's length and p at its units: for id 37 it steps over slots 0 to 4
    // and stops after reading the count of slot 5.
    for (UINT i = 0; i <= id % 16; i++)
    {
        if (p + 2 > end) return 0;
        std::memcpy(&n, p, 2);
        p += 2;
        if (p + 2 * (size_t)n > end) return 0;
        if (i < id % 16) p += 2 * (size_t)n;
    }
    // A zero count is a missing string. This comes before the max == 0 case, which therefore
    // stores no pointer for one.
    if (n == 0)
    {
        if (max > 0) buffer[0] = 0;
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // Here the buffer receives a pointer to the text inside the block instead of a copy. That text
    // has no terminator, so the caller must use the returned length, and it lasts no longer than
    // the block's entry.
    if (max == 0)
    {
        *reinterpret_cast<const WCHAR**>(buffer) = reinterpret_cast<const WCHAR*>(p);
        return n;
    }
    // One unit is kept for the terminator: with max 5, a 9-unit string gives 4 units and a zero in
    // buffer[4].
    int copied = std::min<int>(n, max - 1);
    std::memcpy(buffer, p, 2 * (size_t)copied);
    buffer[copied] = 0;
    return copied;
}

// ---------------------------------------------------------------- accelerators

namespace
{
// Tables have their own lock and hold copies of their entries, independent of the resource table.
struct AccelTables
{
    std::mutex mutex;
    std::map<ULONG_PTR, std::vector<ACCEL>> tables;
    ULONG_PTR next = 0x100;
};

AccelTables& TheAccelerators()
{
    static auto* tables = new AccelTables; // lives until exit, as the tables do
    return *tables;
}

HACCEL NewTable(std::vector<ACCEL> entries)
{
    AccelTables& a = TheAccelerators();
    std::lock_guard<std::mutex> lock(a.mutex);
    ULONG_PTR h = a.next;
    a.next += 4;
    a.tables.emplace(h, std::move(entries));
    return reinterpret_cast<HACCEL>(h);
}
} // namespace

// Each call builds a new table with its own handle, even for the same resource, and it stays until
// DestroyAcceleratorTable.
HACCEL WINAPI LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name)
{
    HMODULE module = reinterpret_cast<HMODULE>(instance);
    HRSRC found = FindResourceW(module, name, RT_ACCELERATOR);
    const void* data = nullptr;
    DWORD size = 0;
    if (!found || !Lookup(module, found, &data, &size)) return nullptr;
    std::vector<ACCEL> entries;
    const BYTE* p = static_cast<const BYTE*>(data);
    // Takes whole records only; leftover bytes too few for one are ignored.
    for (DWORD at = 0; at + sizeof(ACCELTABLEENTRY) <= size; at += sizeof(ACCELTABLEENTRY))
    {
        ACCELTABLEENTRY e;
        std::memcpy(&e, p + at, sizeof e);
        entries.push_back(ACCEL{(BYTE)(e.fFlags & 0x7F), e.wAnsi, e.wId});
        // 0x80 marks the last record, which is itself kept; the mask above strips the mark from
        // the stored flags.
        if (e.fFlags & 0x80) break;
    }
    if (entries.empty())
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return NewTable(std::move(entries));
}

HACCEL WINAPI CreateAcceleratorTableW(LPACCEL entries, int count)
{
    if (!entries || count <= 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return NewTable(std::vector<ACCEL>(entries, entries + count));
}

int WINAPI CopyAcceleratorTableW(HACCEL table, LPACCEL entries, int count)
{
    AccelTables& a = TheAccelerators();
    std::lock_guard<std::mutex> lock(a.mutex);
    auto it = a.tables.find(reinterpret_cast<ULONG_PTR>(table));
    if (it == a.tables.end())
    {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    // Without a buffer the answer is the number of entries, whatever count says.
    if (!entries) return (int)it->second.size();
    // With 5 entries and a count of 3, three are copied; a negative count is raised to 0 and
    // copies none.
    int n = std::min<int>(count, (int)it->second.size());
    std::copy(it->second.begin(), it->second.begin() + std::max(n, 0), entries);
    return std::max(n, 0);
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL table)
{
    AccelTables& a = TheAccelerators();
    std::lock_guard<std::mutex> lock(a.mutex);
    return a.tables.erase(reinterpret_cast<ULONG_PTR>(table)) ? TRUE : FALSE;
}

// The returned handle is the address of the registered bytes themselves, with nothing allocated,
// which is why LockResource can hand it back unchanged.
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource)
{
    const void* data = nullptr;
    DWORD size = 0;
    return Lookup(module, resource, &data, &size) ? const_cast<void*>(data) : nullptr;
}

DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource)
{
    const void* data = nullptr;
    DWORD size = 0;
    return Lookup(module, resource, &data, &size) ? size : 0;
}

LPVOID WINAPI LockResource(HGLOBAL loaded)
{
    return loaded;
}

// LoadResource allocates nothing, so there is nothing to release; FALSE is the Win32 result for
// success here.
BOOL WINAPI FreeResource(HGLOBAL)
{
    return FALSE;
}
