// The clipboard: registered formats (a table that lives for the whole process, as the system's
// atom table does; formats are never unregistered) and the process's clipboard itself, with the
// screen's bridge behind it when a display back end installed one.
#include "platform/win32/src/win32_clipboard_internal.h"
#include "winclipfmt.h"
#include "winerror.h"
#include "winmem.h"
#include "wintext.h"
#include "winthread.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace win32_clipboard
{
constexpr UINT kFirstFormat = 0xC000;
constexpr UINT kLastFormat = 0xFFFF;

std::mutex g_lock;
int Fail0(DWORD error)
{
    SetLastError(error);
    return 0;
}
// Index i holds format kFirstFormat + i.
std::vector<std::u16string>& Names()
{
    static std::vector<std::u16string> names;
    return names;
}
} // namespace win32_clipboard

UINT WINAPI RegisterClipboardFormatW(LPCWSTR formatName)
{
    using namespace win32_clipboard;
    if (!formatName || !formatName[0])
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string name(formatName);
    std::lock_guard<std::mutex> hold(g_lock);
    std::vector<std::u16string>& names = Names();
    for (size_t i = 0; i < names.size(); i++)
    {
        UErrorCode status = U_ZERO_ERROR;
        if (u_strCaseCompare(names[i].data(), (int32_t)names[i].size(), name.data(), (int32_t)name.size(),
                             U_FOLD_CASE_DEFAULT, &status) == 0 &&
            U_SUCCESS(status))
            return kFirstFormat + (UINT)i;
    }
    if (kFirstFormat + names.size() > kLastFormat)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    names.push_back(std::move(name));
    return kFirstFormat + (UINT)(names.size() - 1);
}

int WINAPI GetClipboardFormatNameW(UINT format, LPWSTR name, int maxCount)
{
    using namespace win32_clipboard;
    if (!name || maxCount <= 0) return Fail0(ERROR_INVALID_PARAMETER);
    std::lock_guard<std::mutex> hold(g_lock);
    std::vector<std::u16string>& names = Names();
    if (format < kFirstFormat || format - kFirstFormat >= names.size()) return Fail0(ERROR_INVALID_PARAMETER);
    const std::u16string& n = names[format - kFirstFormat];
    int count = (int)std::min<size_t>(n.size(), (size_t)maxCount - 1);
    std::copy(n.begin(), n.begin() + count, name);
    name[count] = 0;
    return count;
}

// ---------------------------------------------------------------- the clipboard

namespace win32_clipboard
{

Store& TheStore()
{
    static Store* store = new Store; // never destroyed: threads may still ask after main returns
    return *store;
}

namespace
{

std::atomic<Bridge*> g_bridge{nullptr};
std::atomic<NotifyProc> g_notify{nullptr};
constexpr UINT kObjectFormats = 0x20;
std::atomic<const ObjectFormat*> g_objects[kObjectFormats] = {};

const ObjectFormat* ObjectOps(UINT format)
{
    return format < kObjectFormats ? g_objects[format].load() : nullptr;
}

void Free(const Entry& e)
{
    if (const ObjectFormat* ops = ObjectOps(e.format)) ops->destroy(e.data);
    else GlobalFree(e.data);
}

bool OpenedByCaller(const Store& s)
{
    return s.openThread != 0 && s.openThread == GetCurrentThreadId();
}

Entry* FindEntry(Store& s, UINT format)
{
    for (Entry& e : s.entries)
        if (e.format == format) return &e;
    return nullptr;
}

bool Offered(const Store& s, UINT format)
{
    return std::find(s.offered.begin(), s.offered.end(), format) != s.offered.end();
}

// The format is there, or the screen's owner offers it.
bool Has(Store& s, UINT format)
{
    return FindEntry(s, format) || Offered(s, format);
}

void Drop(Store& s, UINT format)
{
    for (size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].format == format)
        {
            Free(s.entries[i]);
            s.entries.erase(s.entries.begin() + (std::ptrdiff_t)i);
            return;
        }
}

void DropAll(Store& s)
{
    for (Entry& e : s.entries)
        Free(e);
    s.entries.clear();
}

HANDLE CopyToBlock(const void* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (size) std::memcpy(p, bytes, size);
    GlobalUnlock(block);
    return block;
}

std::vector<BYTE> BlockBytes(HANDLE block)
{
    SIZE_T size = GlobalSize(block);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> bytes;
    if (p) bytes.assign(p, p + size);
    GlobalUnlock(block);
    return bytes;
}

// What the screen is given of an entry.
std::vector<BYTE> EntryBytes(const Entry& e)
{
    if (const ObjectFormat* ops = ObjectOps(e.format)) return ops->bytes(e.data);
    return BlockBytes(e.data);
}

// The text of a block up to its first terminator (or its end, for a block without one).
template <typename Unit> std::basic_string<Unit> BlockText(HANDLE block)
{
    SIZE_T size = GlobalSize(block);
    const Unit* p = static_cast<const Unit*>(GlobalLock(block));
    std::basic_string<Unit> text;
    if (p)
    {
        size_t n = size / sizeof(Unit);
        size_t len = 0;
        while (len < n && p[len]) ++len;
        text.assign(p, len);
    }
    GlobalUnlock(block);
    return text;
}

// Makes CF_TEXT from CF_UNICODETEXT or the other way round; null when neither is there.
HANDLE Convert(Store& s, UINT wanted)
{
    if (wanted == CF_TEXT)
    {
        Entry* src = FindEntry(s, CF_UNICODETEXT);
        if (!src) return nullptr;
        std::u16string wide = BlockText<char16_t>(src->data);
        int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
        std::string narrow((size_t)std::max(n, 0), '\0');
        if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), (int)wide.size(), narrow.data(), n, nullptr, nullptr);
        return CopyToBlock(narrow.c_str(), narrow.size() + 1);
    }
    if (wanted == CF_UNICODETEXT)
    {
        Entry* src = FindEntry(s, CF_TEXT);
        if (!src) return nullptr;
        std::string narrow = BlockText<char>(src->data);
        int n = MultiByteToWideChar(CP_ACP, 0, narrow.data(), (int)narrow.size(), nullptr, 0);
        std::u16string wide((size_t)std::max(n, 0), u'\0');
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, narrow.data(), (int)narrow.size(), wide.data(), n);
        return CopyToBlock(wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    }
    return nullptr;
}

bool Convertible(Store& s, UINT format)
{
    return (format == CF_TEXT && Has(s, CF_UNICODETEXT)) || (format == CF_UNICODETEXT && Has(s, CF_TEXT));
}

// Takes up a new owner of the screen's clipboard: its offer replaces this process's data.
// Never while another thread has the clipboard open, whose borrowed blocks must stay. True
// when the store changed.
bool Sync(Store& s)
{
    Bridge* bridge = g_bridge.load();
    if (!bridge) return false;
    unsigned long owner = bridge->ForeignOwner();
    {
        std::lock_guard<std::mutex> hold(s.lock);
        // Changes of this opening not yet published are newer than any other owner's offer.
        if (owner == s.foreign || s.sequence != s.published) return false;
    }
    std::vector<UINT> offered;
    if (owner) offered = bridge->ForeignFormats();
    std::lock_guard<std::mutex> hold(s.lock);
    if (owner == s.foreign || s.sequence != s.published || (s.openThread != 0 && !OpenedByCaller(s)))
        return false;
    DropAll(s);
    s.foreign = owner;
    s.offered = std::move(offered);
    s.owner = nullptr;
    s.published = ++s.sequence;
    return true;
}

// Reads an offered format from the screen's owner into the store; the lock is let go meanwhile
// (the owner may be this process's own bridge thread, which never takes it).
Entry* FetchOffered(std::unique_lock<std::mutex>& held, Store& s, UINT format)
{
    Bridge* bridge = g_bridge.load();
    if (!bridge || !s.foreign || !Offered(s, format)) return nullptr;
    unsigned long owner = s.foreign;
    held.unlock();
    std::vector<BYTE> bytes;
    bool got = bridge->Fetch(format, bytes);
    held.lock();
    if (!got || s.foreign != owner || !OpenedByCaller(s)) return nullptr;
    if (Entry* e = FindEntry(s, format)) return e;
    const ObjectFormat* ops = ObjectOps(format);
    HANDLE block = ops ? ops->make(bytes) : CopyToBlock(bytes.data(), bytes.size());
    if (!block) return nullptr;
    s.entries.push_back(Entry{format, block, true});
    return &s.entries.back();
}

void Notify()
{
    if (NotifyProc notify = g_notify.load()) notify();
}

} // namespace

void SetObjectFormat(UINT format, const ObjectFormat* ops)
{
    if (format < kObjectFormats) g_objects[format].store(ops);
}

void SetBridge(Bridge* bridge)
{
    g_bridge.store(bridge);
}

void ScreenOwnerChanged()
{
    if (Sync(TheStore())) Notify();
}

void SetViewerNotifier(NotifyProc notify)
{
    g_notify.store(notify);
}

} // namespace win32_clipboard

using namespace win32_clipboard;

BOOL WINAPI OpenClipboard(HWND hwnd)
{
    Store& s = TheStore();
    {
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.openThread != 0 && s.openThread != GetCurrentThreadId())
        {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        s.openThread = GetCurrentThreadId();
        s.openWindow = hwnd;
    }
    // What another client put on the screen's clipboard since is what this opening sees.
    if (Sync(s)) Notify();
    return TRUE;
}

BOOL WINAPI CloseClipboard()
{
    Store& s = TheStore();
    Formats snapshot;
    bool changed = false, publish = false;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        if (!OpenedByCaller(s))
        {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return FALSE;
        }
        s.openThread = 0;
        s.openWindow = nullptr;
        changed = s.sequence != s.published;
        s.published = s.sequence;
        publish = changed && !s.foreign && g_bridge.load();
        if (publish)
        {
            for (const Entry& e : s.entries)
                snapshot.emplace_back(e.format, EntryBytes(e));
            // The screen speaks Unicode text: text set only in the ANSI code page goes as Unicode too.
            if (!FindEntry(s, CF_UNICODETEXT))
                if (HANDLE made = Convert(s, CF_UNICODETEXT))
                {
                    snapshot.emplace_back(CF_UNICODETEXT, BlockBytes(made));
                    GlobalFree(made);
                }
        }
    }
    if (publish)
        if (Bridge* bridge = g_bridge.load()) bridge->Publish(std::move(snapshot));
    if (changed) Notify();
    return TRUE;
}

BOOL WINAPI EmptyClipboard()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!OpenedByCaller(s))
    {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    DropAll(s);
    s.foreign = 0;
    s.offered.clear();
    s.owner = s.openWindow;
    ++s.sequence;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!OpenedByCaller(s))
    {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // A block that is not a live GlobalAlloc block (or object, for an object format) would be
    // freed wrongly later.
    const ObjectFormat* ops = ObjectOps(format);
    if (format == 0 || !data || (ops ? !ops->valid(data) : (GlobalFlags(data) & GMEM_INVALID_HANDLE) != 0))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Drop(s, format);
    // Text made from the other text format no longer matches the new text.
    if (format == CF_TEXT || format == CF_UNICODETEXT)
        for (UINT other : {CF_TEXT, CF_UNICODETEXT})
            if (Entry* e = FindEntry(s, other); e && e->made) Drop(s, other);
    s.entries.push_back(Entry{format, data, false});
    ++s.sequence;
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format)
{
    Store& s = TheStore();
    std::unique_lock<std::mutex> hold(s.lock);
    if (!OpenedByCaller(s))
    {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (Entry* e = FindEntry(s, format)) return e->data;
    if (Entry* e = FetchOffered(hold, s, format)) return e->data;
    // The other text format may come from the screen's owner first.
    if (format == CF_TEXT && !FindEntry(s, CF_UNICODETEXT)) FetchOffered(hold, s, CF_UNICODETEXT);
    if (format == CF_UNICODETEXT && !FindEntry(s, CF_TEXT)) FetchOffered(hold, s, CF_TEXT);
    if (!OpenedByCaller(s)) return nullptr;
    if (Entry* e = FindEntry(s, format)) return e->data;
    HANDLE made = Convert(s, format);
    if (!made) return nullptr;
    s.entries.push_back(Entry{format, made, true});
    return made;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    Store& s = TheStore();
    if (Sync(s)) Notify();
    std::lock_guard<std::mutex> hold(s.lock);
    return Has(s, format) || Convertible(s, format);
}

namespace
{
// Every format the clipboard can give, in the order they were set or offered.
std::vector<UINT> AllFormats(Store& s)
{
    std::vector<UINT> all;
    for (const Entry& e : s.entries)
        all.push_back(e.format);
    for (UINT f : s.offered)
        if (!FindEntry(s, f)) all.push_back(f);
    for (UINT f : {CF_UNICODETEXT, CF_TEXT})
        if (!Has(s, f) && Convertible(s, f)) all.push_back(f);
    return all;
}
} // namespace

int WINAPI CountClipboardFormats()
{
    Store& s = TheStore();
    if (Sync(s)) Notify();
    std::lock_guard<std::mutex> hold(s.lock);
    return (int)AllFormats(s).size();
}

UINT WINAPI EnumClipboardFormats(UINT format)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!OpenedByCaller(s))
    {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return 0;
    }
    std::vector<UINT> all = AllFormats(s);
    SetLastError(NO_ERROR);
    if (format == 0) return all.empty() ? 0 : all[0];
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i] == format) return all[i + 1];
    return 0;
}

HWND WINAPI GetClipboardOwner()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.owner;
}

HWND WINAPI GetOpenClipboardWindow()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.openThread ? s.openWindow : nullptr;
}

DWORD WINAPI GetClipboardSequenceNumber()
{
    Store& s = TheStore();
    if (Sync(s)) Notify();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.sequence;
}
