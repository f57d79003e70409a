// The registry over one file per user: the tree in memory, written whole through the atomic
// save after every change, read once on first use (and again after PlatformRegistryReload).
// Inside a batch (PlatformRegistryBeginBatch) the changes are written once, when the batch ends,
// on RegFlushKey, before a reload, or at exit: a start registers dozens of keys and values,
// and each whole-file save waits for the disk.
#include "winreg.h"
#include "winregbatch.h"
#include "windiag.h"
#include "winerror.h"
#include "winsave.h"
#include "wintext.h"
#include "platform/win32/src/win32_registry_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32reg
{

// Searches without regard to case, while the stored name keeps the case it was created with. The
// child stays owned by this key, so the pointer must not outlive it.
Key* Key::Child(const std::u16string& n) const
{
    for (const auto& k : keys)
        if (lstrcmpiW(k->name.c_str(), n.c_str()) == 0) return k.get();
    return nullptr;
}

Value* Key::FindValue(const std::u16string& n)
{
    for (auto& v : values)
        if (lstrcmpiW(v.name.c_str(), n.c_str()) == 0) return &v;
    return nullptr;
}

namespace
{

const BYTE kMark[4] = {'V', 'R', 'E', 'G'};
const DWORD kVersion = 1;

// A cursor over the file's bytes, which it borrows and which must outlive it. m_data and m_left
// move together in Skip. Each read checks m_left first and returns false on short input, so a
// truncated file fails the whole Parse instead of being read past its end.
class Reader
{
public:
    Reader(const BYTE* data, size_t size) : m_data(data), m_left(size) {}

    bool Dword(DWORD& v)
    {
        if (m_left < 4) return false;
        v = (DWORD)m_data[0] | (DWORD)m_data[1] << 8 | (DWORD)m_data[2] << 16 | (DWORD)m_data[3] << 24;
        Skip(4);
        return true;
    }
    // A count of `unit`-byte items is checked against the bytes left before anything is
    // allocated for it.
    bool Count(DWORD& n, size_t unit) { return Dword(n) && (size_t)n <= m_left / unit; }
    bool Name(std::u16string& s)
    {
        DWORD n;
        // n counts 16-bit units, hence the unit of 2: with 10 bytes left, 5 passes and 6 fails.
        // Count divides the bytes left, because multiplying a large n could overflow.
        if (!Count(n, 2)) return false;
        s.resize(n);
        for (DWORD i = 0; i < n; i++)
            s[i] = (char16_t)(m_data[2 * i] | m_data[2 * i + 1] << 8);
        Skip(2 * (size_t)n);
        return true;
    }
    bool Bytes(std::vector<BYTE>& b)
    {
        DWORD n;
        if (!Count(n, 1)) return false;
        b.assign(m_data, m_data + n);
        Skip(n);
        return true;
    }
    bool AtEnd() const { return m_left == 0; }
    const BYTE* Here() const { return m_data; }

    // Reads a key in the order PutKey writes it: name, values, then sub-keys by recursion. A
    // change to one needs the same change in the other.
    bool KeyBody(Key& key, int depth)
    {
        // Each level of nesting is a level of recursion, so the limit keeps a damaged file from
        // using up the stack.
        if (depth > kMaxDepth) return false;
        DWORD values, keys;
        // An empty value is still three DWORDs: name length, type and data length. With 24 bytes
        // left a count of 3 is refused before resize allocates anything.
        if (!Name(key.name) || !Count(values, 12)) return false; // a value takes at least 12 bytes
        key.values.resize(values);
        for (Value& v : key.values)
            if (!Name(v.name) || !Dword(v.type) || !Bytes(v.data)) return false;
        if (!Count(keys, 12)) return false; // and so does a key
        for (DWORD i = 0; i < keys; i++)
        {
            auto child = std::make_unique<Key>();
            if (!KeyBody(*child, depth + 1)) return false;
            key.keys.push_back(std::move(child));
        }
        return true;
    }

private:
    void Skip(size_t n)
    {
        m_data += n;
        m_left -= n;
    }
    const BYTE* m_data;
    size_t m_left;
};

void PutDword(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; i++)
        out.push_back((BYTE)(v >> (8 * i)));
}

void PutName(std::vector<BYTE>& out, const std::u16string& s)
{
    PutDword(out, (DWORD)s.size());
    for (char16_t c : s)
    {
        out.push_back((BYTE)c);
        out.push_back((BYTE)(c >> 8));
    }
}

void PutKey(std::vector<BYTE>& out, const Key& key)
{
    PutName(out, key.name);
    PutDword(out, (DWORD)key.values.size());
    for (const Value& v : key.values)
    {
        PutName(out, v.name);
        PutDword(out, v.type);
        PutDword(out, (DWORD)v.data.size());
        out.insert(out.end(), v.data.begin(), v.data.end());
    }
    PutDword(out, (DWORD)key.keys.size());
    for (const auto& k : key.keys)
        PutKey(out, *k);
}

} // namespace

// Works on a local store and moves the roots across only at the end, so a failure halfway leaves
// out as it was.
bool Parse(const BYTE* data, size_t size, Store& out)
{
    Store parsed;
    // The mark and the version take 8 bytes. The size test must come first, since data may be null
    // for an empty file.
    if (size < 8 || std::memcmp(data, kMark, 4) != 0) return false;
    Reader r(data + 4, size - 4);
    DWORD version;
    if (!r.Dword(version) || version != kVersion) return false;
    for (Key& root : parsed.roots)
        if (!r.KeyBody(root, 0)) return false;
    // Bytes left over mean the counts and the contents disagree, so the file is refused.
    if (!r.AtEnd()) return false;
    for (int i = 0; i < kRoots; i++)
        out.roots[i] = std::move(parsed.roots[i]);
    return true;
}

// The roots carry no number in the file; their order alone tells them apart. The indexes in
// RootIndex must therefore stay as they are for existing files to keep their meaning.
std::vector<BYTE> Serialize(const Store& store)
{
    std::vector<BYTE> out(kMark, kMark + 4);
    PutDword(out, kVersion);
    for (const Key& root : store.roots)
        PutKey(out, root);
    return out;
}

} // namespace win32reg

namespace win32reg
{
namespace
{

// An open key: its root and path, looked up again at every call.
struct OpenKey
{
    // A path is held instead of a Key pointer, so a handle cannot dangle when another one deletes
    // the key or a reload drops the tree. Target then reports ERROR_KEY_DELETED, or finds a key
    // made anew under the same path.
    int root;
    std::vector<std::u16string> path;
    REGSAM access;
};

// Everything here is guarded by mutex. The helpers that take a RegistryState& expect it to be
// locked already, and as std::mutex is not recursive they must not call the Reg functions that
// lock it.
struct RegistryState
{
    std::mutex mutex;
    bool loaded = false;
    Store store;
    std::map<ULONG_PTR, OpenKey> handles;
    ULONG_PTR next = 0x1000;
    int batches = 0;    // open batches; changes wait while any is open
    bool pending = false;
    std::string pendingFolder; // where the waiting changes belong (the folder when the first came)
};

RegistryState& TheRegistry()
{
    static RegistryState* r =
        new RegistryState; // lives until exit: settings may be written from static destructors
    return *r;
}

// XDG_CONFIG_HOME comes first, then HOME, then the password database. Relative values are passed
// over, as they would depend on the current directory. An empty result means that no home was
// found.
std::string ConfigHome()
{
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = getenv("HOME");
    std::string h = home && home[0] == '/' ? home : "";
    if (h.empty())
        if (struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) h = pw->pw_dir;
    return h.empty() ? std::string() : h + "/.config";
}

std::string RegistryFolder()
{
    std::string home = ConfigHome();
    return home.empty() ? std::string() : home + "/plumera";
}

// The folder and its missing parents, owner access only for the new ones.
bool MakeOwnerFolders(const std::string& path)
{
    struct stat st;
    // stat follows links, so a link to a folder will do; anything else already at the path is a
    // failure.
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = path.find_last_of('/');
    // Parents come first, by recursion on the path cut at its last slash. The recursion stops at
    // the first folder that exists, and slash > 0 keeps it from reaching an empty path.
    if (slash != std::string::npos && slash > 0 && !MakeOwnerFolders(path.substr(0, slash))) return false;
    // Another process may make the folder between the stat and this call, so EEXIST counts as
    // success.
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

void Load(RegistryState& r)
{
    if (r.loaded) return;
    // Set before the read, so that a missing or damaged file is tried once and not at every call;
    // PlatformRegistryReload clears it again.
    r.loaded = true;
    r.store = Store();
    std::string path = PlatformRegistryPath();
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rbe");
    if (!f) return;
    std::vector<BYTE> bytes;
    BYTE buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 both at the end and on an error. Only ferror tells them apart, and it has to
    // be asked before fclose.
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (!readError && Parse(bytes.data(), bytes.size(), r.store)) return;
    r.store = Store();
    // Set the damaged file aside, so that the next save does not overwrite what may be rescued.
    std::string aside = path + ".damaged";
    bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
    PlatformDiagnostic("registry", "damaged settings file %s %s; starting with empty settings", path.c_str(),
                       moved ? ("set aside as " + aside).c_str() : "could not be set aside");
}

LSTATUS WriteStore(RegistryState& r, const std::string& folder)
{
    if (folder.empty() || !MakeOwnerFolders(folder)) return ERROR_PATH_NOT_FOUND;
    std::vector<BYTE> bytes = Serialize(r.store);
    PlatformAtomicSave save;
    bool begun = save.BeginNative(folder + "/registry");
    if (begun) save.SetFinalMode(0600); // after Begin, which takes the old file's mode
    if (!begun || !save.Write(bytes.data(), bytes.size()) || !save.Commit())
    {
        // A save that fails without setting an error code must not return 0, since that would read
        // as ERROR_SUCCESS.
        DWORD error = GetLastError();
        return error ? (LSTATUS)error : ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

// Writes the changes a batch held back. Called under the lock.
LSTATUS WritePending(RegistryState& r)
{
    if (!r.pending) return ERROR_SUCCESS;
    r.pending = false;
    return WriteStore(r, r.pendingFolder);
}

void WritePendingAtExit()
{
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    WritePending(r);
}

// Called under the lock after each change. Outside a batch it writes at once and returns the
// outcome. Inside one it only notes that a write is due, so a disk error shows up later, from
// PlatformRegistryEndBatch or RegFlushKey.
LSTATUS Save(RegistryState& r)
{
    if (r.batches == 0) return WriteStore(r, RegistryFolder());
    if (!r.pending)
    {
        r.pending = true;
        r.pendingFolder = RegistryFolder();
    }
    return ERROR_SUCCESS;
}

// The result is also the position in Store::roots. -1 means that the key is not predefined, which
// sends Resolve on to the handle table.
int RootIndex(HKEY key)
{
    if (key == HKEY_CURRENT_USER) return 0;
    if (key == HKEY_LOCAL_MACHINE) return 1;
    if (key == HKEY_CLASSES_ROOT) return 2;
    return -1;
}

// Empty parts are dropped, so leading, trailing and doubled backslashes do not matter. A null or
// empty path gives no parts, which the callers take as the key itself.
std::vector<std::u16string> Split(LPCWSTR subKey)
{
    std::vector<std::u16string> parts;
    if (!subKey) return parts;
    std::u16string part;
    for (const WCHAR* p = subKey;; p++)
    {
        if (*p == u'\\' || *p == 0)
        {
            if (!part.empty()) parts.push_back(part);
            part.clear();
            if (*p == 0) break;
        }
        else
            part += *p;
    }
    return parts;
}

// The handle's key (root and path); false with the error for a bad or deleted one.
LSTATUS Resolve(RegistryState& r, HKEY key, OpenKey& out)
{
    int root = RootIndex(key);
    if (root >= 0)
    {
        out = OpenKey{root, {}, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    auto it = r.handles.find((ULONG_PTR)key);
    if (it == r.handles.end()) return ERROR_INVALID_HANDLE;
    out = it->second;
    return ERROR_SUCCESS;
}

// Follows the handle's path and then more, giving null at the first missing part. The pointer may
// be used only under the lock and until the key is deleted.
Key* Walk(RegistryState& r, const OpenKey& k, const std::vector<std::u16string>& more = {})
{
    Key* key = &r.store.roots[k.root];
    for (const auto& part : k.path)
        if (!(key = key->Child(part))) return nullptr;
    for (const auto& part : more)
        if (!(key = key->Child(part))) return nullptr;
    return key;
}

// The key behind the handle under the lock, or the error.
LSTATUS Target(RegistryState& r, HKEY handle, REGSAM need, Key** key, OpenKey* open = nullptr)
{
    // Loading here means that the first call through a handle or root reads the file. RegCloseKey
    // does without it, as it needs only the handle table.
    Load(r);
    OpenKey k;
    if (LSTATUS s = Resolve(r, handle, k)) return s;
    // All the requested bits must be present; a need of 0 skips the check.
    if (need && (k.access & need) != need) return ERROR_ACCESS_DENIED;
    *key = Walk(r, k);
    if (!*key) return ERROR_KEY_DELETED;
    if (open) *open = k;
    return ERROR_SUCCESS;
}

HKEY NewHandle(RegistryState& r, OpenKey k)
{
    // Numbers run 0x1000, 0x1004 and so on. Closing a handle does not lower next, so a stale one
    // gives ERROR_INVALID_HANDLE instead of reaching a newer key.
    ULONG_PTR h = r.next;
    r.next += 4;
    r.handles.emplace(h, std::move(k));
    return (HKEY)h;
}

// Copies a name with its terminator; the count is in characters without it.
LSTATUS CopyName(const std::u16string& s, LPWSTR out, LPDWORD chars)
{
    if (!chars) return ERROR_INVALID_PARAMETER;
    // The terminator needs room too: a name of 3 characters is refused at 3 and fits at 4. The
    // count is set either way, so a caller can retry with that count plus one.
    if (!out || *chars <= s.size())
    {
        *chars = (DWORD)s.size();
        return ERROR_MORE_DATA;
    }
    std::copy(s.begin(), s.end(), out);
    out[s.size()] = 0;
    *chars = (DWORD)s.size();
    return ERROR_SUCCESS;
}

LSTATUS CopyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (type) *type = v.type;
    // Without a size the copy has no bound, so a buffer alone is an error, while asking just for
    // the type succeeds.
    if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD needed = (DWORD)v.data.size();
    // A short buffer is left untouched and the needed size reported. A null data pointer makes the
    // call a size query, which succeeds.
    if (data && *size < needed)
    {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data) std::copy(v.data.begin(), v.data.end(), data);
    *size = needed;
    return ERROR_SUCCESS;
}

std::u16string ValueName(LPCWSTR name)
{
    return name ? std::u16string(name) : std::u16string();
}

} // namespace
} // namespace win32reg

std::string PlatformRegistryPath()
{
    using namespace win32reg;
    std::string folder = RegistryFolder();
    return folder.empty() ? std::string() : folder + "/registry";
}

std::string PlatformUserConfigFolder()
{
    using namespace win32reg;
    std::string folder = RegistryFolder();
    return !folder.empty() && MakeOwnerFolders(folder) ? folder : std::string();
}

void PlatformRegistryBeginBatch()
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    // A process that ends inside a batch still writes what it changed.
    static const int atExit = std::atexit(&WritePendingAtExit);
    (void)atExit;
    std::lock_guard<std::mutex> lock(r.mutex);
    r.batches++;
}

LSTATUS PlatformRegistryEndBatch()
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Batches nest, and only the end that brings the count to 0 writes. An end without a begin
    // leaves the count at 0.
    if (r.batches > 0) r.batches--;
    return r.batches == 0 ? WritePending(r) : ERROR_SUCCESS;
}

void PlatformRegistryReload()
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Waiting changes go to disk first, because dropping the store would lose them. Open handles
    // survive the reload, since they hold paths and not pointers.
    WritePending(r);
    r.loaded = false;
    r.store = Store();
}

LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    using namespace win32reg;
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* parent;
    OpenKey k;
    if (LSTATUS s = Target(r, key, 0, &parent, &k)) return s;
    auto parts = Split(subKey);
    // The whole path must exist, as opening creates nothing. An empty path gives a second handle
    // to the same key.
    if (!Walk(r, k, parts)) return ERROR_FILE_NOT_FOUND;
    k.path.insert(k.path.end(), parts.begin(), parts.end());
    k.access = access;
    *result = NewHandle(r, std::move(k));
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    using namespace win32reg;
    return RegOpenKeyExW(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS WINAPI RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access,
                               const SECURITY_ATTRIBUTES*, PHKEY result, LPDWORD disposition)
{
    using namespace win32reg;
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* at;
    OpenKey k;
    if (LSTATUS s = Target(r, key, 0, &at, &k)) return s;
    auto parts = Split(subKey);
    bool created = false;
    for (const auto& part : parts)
    {
        Key* next = at->Child(part);
        if (!next)
        {
            // The same access applies to every part, so a refusal comes at the first missing part,
            // before anything was added.
            if (!(k.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
            // The vector holds pointers, so its growth does not move the keys themselves and next
            // stays valid.
            at->keys.push_back(std::make_unique<Key>());
            next = at->keys.back().get();
            next->name = part;
            created = true;
        }
        at = next;
    }
    if (created)
        if (LSTATUS s = Save(r)) return s;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    k.path.insert(k.path.end(), parts.begin(), parts.end());
    k.access = access;
    *result = NewHandle(r, std::move(k));
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    using namespace win32reg;
    return RegCreateKeyExW(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS WINAPI RegCloseKey(HKEY key)
{
    using namespace win32reg;
    if (RootIndex(key) >= 0) return ERROR_SUCCESS;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.handles.erase((ULONG_PTR)key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegFlushKey(HKEY key)
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, 0, &k)) return s;
    // Outside a batch nothing waits, as each change was already written. Inside one this writes
    // now and leaves the batch open.
    return WritePending(r);
}

LSTATUS WINAPI RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    using namespace win32reg;
    if (!data && size) return ERROR_INVALID_PARAMETER;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, KEY_SET_VALUE, &k)) return s;
    std::u16string name = ValueName(valueName);
    Value* v = k->FindValue(name);
    if (!v)
    {
        k->values.push_back(Value{name, 0, {}});
        // Taken after the push, which may move the whole vector.
        v = &k->values.back();
    }
    v->type = type;
    v->data.assign(data, data + size);
    return Save(r);
}

LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, 0, &k)) return s;
    Value* v = k->FindValue(ValueName(valueName));
    if (!v) return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, type, data, size);
}

LSTATUS WINAPI RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, KEY_SET_VALUE, &k)) return s;
    Value* v = k->FindValue(ValueName(valueName));
    if (!v) return ERROR_FILE_NOT_FOUND;
    // The values lie in one vector, so the pointer difference is the index; later values move down
    // by one.
    k->values.erase(k->values.begin() + (v - k->values.data()));
    return Save(r);
}

namespace win32reg
{
namespace
{

// Removes the sub-key path below the handle's key; `whole` allows sub-keys below it.
LSTATUS DeleteKey(HKEY key, LPCWSTR subKey, bool whole)
{
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, 0, &k)) return s;
    auto parts = Split(subKey);
    if (parts.empty())
    {
        if (!whole) return ERROR_ACCESS_DENIED; // a key cannot delete itself through its own handle
        // Only the contents go. The key itself stays, so its handle, or a predefined root, remains
        // usable.
        k->values.clear();
        k->keys.clear();
        return Save(r);
    }
    std::u16string last = parts.back();
    parts.pop_back();
    for (const auto& part : parts)
        if (!(k = k->Child(part))) return ERROR_FILE_NOT_FOUND;
    Key* victim = k->Child(last);
    if (!victim) return ERROR_FILE_NOT_FOUND;
    if (!whole && !victim->keys.empty()) return ERROR_ACCESS_DENIED;
    // Erasing the owning pointer frees the whole subtree. Handles into it stay in the table and
    // have to be closed as usual; until the path exists again they give ERROR_KEY_DELETED.
    k->keys.erase(
        std::find_if(k->keys.begin(), k->keys.end(), [&](const auto& p) { return p.get() == victim; }));
    return Save(r);
}

} // namespace
} // namespace win32reg

LSTATUS WINAPI RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    using namespace win32reg;
    if (!subKey) return ERROR_INVALID_PARAMETER;
    return DeleteKey(key, subKey, false);
}

LSTATUS WINAPI RegDeleteTreeW(HKEY key, LPCWSTR subKey)
{
    using namespace win32reg;
    return DeleteKey(key, subKey, true);
}

LSTATUS WINAPI RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD, LPWSTR className,
                             LPDWORD classChars, PFILETIME lastWrite)
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, 0, &k)) return s;
    // The index is a position in the vector, so a deletion shifts the later keys: with A, B and C,
    // deleting index 0 makes B the new 0. A caller that deletes while counting up would skip keys.
    if (index >= k->keys.size()) return ERROR_NO_MORE_ITEMS;
    // Classes and write times are not stored; the outputs are still set, so the caller does not
    // read leftovers.
    if (className && classChars && *classChars) className[0] = 0;
    if (classChars) *classChars = 0;
    if (lastWrite) *lastWrite = FILETIME{};
    return CopyName(k->keys[index]->name, name, nameChars);
}

LSTATUS WINAPI RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD, LPDWORD type,
                             LPBYTE data, LPDWORD size)
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, 0, &k)) return s;
    if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = k->values[index];
    // The name comes first: if its buffer is too small the call ends here, with type, data and
    // size untouched.
    if (LSTATUS s = CopyName(v.name, name, nameChars)) return s;
    return CopyData(v, type, data, size);
}

LSTATUS WINAPI RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classChars, LPDWORD, LPDWORD subKeys,
                                LPDWORD maxSubKeyChars, LPDWORD maxClassChars, LPDWORD values,
                                LPDWORD maxValueNameChars, LPDWORD maxValueBytes, LPDWORD securityBytes,
                                PFILETIME lastWrite)
{
    using namespace win32reg;
    RegistryState& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Key* k;
    if (LSTATUS s = Target(r, key, 0, &k)) return s;
    DWORD maxKey = 0, maxName = 0, maxBytes = 0;
    // Name lengths leave out the terminator. A caller has to add 1 for its buffer, because
    // CopyName refuses one of exactly this length; maxBytes needs no such addition.
    for (const auto& c : k->keys)
        maxKey = std::max(maxKey, (DWORD)c->name.size());
    for (const auto& v : k->values)
    {
        maxName = std::max(maxName, (DWORD)v.name.size());
        maxBytes = std::max(maxBytes, (DWORD)v.data.size());
    }
    if (className && classChars && *classChars) className[0] = 0;
    if (classChars) *classChars = 0;
    if (subKeys) *subKeys = (DWORD)k->keys.size();
    if (maxSubKeyChars) *maxSubKeyChars = maxKey;
    if (maxClassChars) *maxClassChars = 0;
    if (values) *values = (DWORD)k->values.size();
    if (maxValueNameChars) *maxValueNameChars = maxName;
    if (maxValueBytes) *maxValueBytes = maxBytes;
    if (securityBytes) *securityBytes = 0;
    if (lastWrite) *lastWrite = FILETIME{};
    return ERROR_SUCCESS;
}
