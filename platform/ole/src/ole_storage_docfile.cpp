// Compound files opened as storages: the element tree lives in memory, shared by the root and
// every storage and stream opened below it; the root's Commit or last Release writes the whole
// tree through the atomic save. Exclusive sharing holds at three levels: a table of the files
// this process holds (device and inode), an flock against other processes, and a holder count
// on every element.
#include "platform/ole/include/comobject.h"
#include "platform/ole/src/ole_comparts.h"
#include "platform/ole/include/ole2.h"
#include "platform/ole/src/ole_compound.h"
#include "platform/ole/src/ole_statenum.h"
#include "platform/win32/include/winsave.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace ole
{
namespace
{
const size_t kMaxName = 31;
// Files larger than this are not opened in memory.
const ULONGLONG kMaxFileBytes = 1ull << 30;

// Guards g_held. It is not recursive, so Unlock must not be called by a thread that already holds
// it.
std::mutex g_heldLock;
// Keyed by device and inode, so that two paths or hard links to one file count as the same file.
std::set<std::pair<dev_t, ino_t>> g_held;
// Called between writing and committing a save; a false result gives the save up. Null means no
// hook.
BOOL (*g_saveHook)(const char*) = nullptr;

// The limit is tested before a character is accepted, so 31 characters pass and the 32nd fails,
// and no more of an overlong name is read. The four characters refused are the ones the format
// forbids.
bool ValidName(LPCWSTR name)
{
    if (!name) return false;
    size_t n = 0;
    for (; name[n]; ++n)
        if (n >= kMaxName || name[n] == u'/' || name[n] == u'\\' || name[n] == u':' || name[n] == u'!') return false;
    return n > 0;
}

FILETIME Now()
{
    FILETIME t;
    GetSystemTimeAsFileTime(&t);
    return t;
}

// The low two bits hold the access mode; read is 0, and the value 3 does not count as writing.
bool Writes(DWORD mode)
{
    return (mode & 3) == STGM_WRITE || (mode & 3) == STGM_READWRITE;
}

// Marks the whole subtree, because streams and storages open on lower nodes keep those nodes alive
// and look only at their own node's flag.
void MarkGone(CompoundNode& node)
{
    node.gone = true;
    for (auto& child : node.children) MarkGone(*child);
}

// The name applies to the top node alone; nodes below keep theirs. holders and gone are left as a
// new node has them, since whoever has the source open does not have the copy open.
std::shared_ptr<CompoundNode> DeepCopy(const CompoundNode& from, const std::u16string& name)
{
    auto copy = std::make_shared<CompoundNode>();
    copy->name = name;
    copy->storage = from.storage;
    copy->clsid = from.clsid;
    copy->stateBits = from.stateBits;
    copy->ctime = from.ctime;
    copy->mtime = from.mtime;
    copy->bytes = from.bytes;
    for (const auto& child : from.children) copy->children.push_back(DeepCopy(*child, child->name));
    return copy;
}

// Compares addresses, not contents, and outer counts as containing itself. CopyTo and
// MoveElementTo use it to keep a storage from being copied into its own subtree.
bool Contains(const CompoundNode& outer, const CompoundNode* inner)
{
    if (&outer == inner) return true;
    for (const auto& child : outer.children)
        if (Contains(*child, inner)) return true;
    return false;
}

// One open compound file: its tree, its path and its locks.
struct Docfile
{
    std::shared_ptr<CompoundNode> root;
    std::u16string path;
    bool writable = false;
    bool onDisk = false;
    // Set by changes to the tree, cleared once a save or a Revert of the root succeeds.
    bool dirty = false;
    // The root was released: what is still open below it is reverted.
    bool closed = false;
    // Is -1 while no file is held; key has a meaning only while fd is not -1.
    int fd = -1;
    std::pair<dev_t, ino_t> key{};

    ~Docfile() { Unlock(); }

    // Can be repeated: a second call finds fd at -1. Closing the descriptor also ends its flock.
    void Unlock()
    {
        if (fd < 0) return;
        {
            std::lock_guard<std::mutex> hold(g_heldLock);
            g_held.erase(key);
        }
        close(fd);
        fd = -1;
    }

    // Takes the file at the native path for this process and against others.
    HRESULT Lock(const std::string& native)
    {
        // O_NONBLOCK keeps the open from waiting on a pipe, which the regular-file test then
        // refuses. O_CLOEXEC keeps the lock from passing to programs this process starts.
        const int f = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (f < 0) return errno == ENOENT || errno == ENOTDIR ? STG_E_FILENOTFOUND : STG_E_ACCESSDENIED;
        struct stat st;
        if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode))
        {
            close(f);
            return STG_E_ACCESSDENIED;
        }
        fcntl(f, F_SETFL, fcntl(f, F_GETFL) & ~O_NONBLOCK);
        const std::pair<dev_t, ino_t> k{st.st_dev, st.st_ino};
        // Held over the lookup, the flock and the insert, so that two threads opening one file
        // cannot both find it free.
        std::lock_guard<std::mutex> hold(g_heldLock);
        if (g_held.count(k) || flock(f, LOCK_EX | LOCK_NB) != 0)
        {
            close(f);
            return STG_E_ACCESSDENIED;
        }
        g_held.insert(k);
        fd = f;
        key = k;
        return S_OK;
    }

    // Does nothing, successfully, for a tree in memory, a read-only root or an unchanged tree.
    // Otherwise the whole file is built in memory, written to a temporary one and committed. dirty
    // stays set on failure, so a later Commit tries again.
    HRESULT Save()
    {
        if (!onDisk || !writable || !dirty) return S_OK;
        std::vector<BYTE> bytes;
        if (FAILED(CompoundWrite(*root, bytes))) return STG_E_MEDIUMFULL;
        PlatformAtomicSave save;
        const LPCWSTR wpath = reinterpret_cast<LPCWSTR>(path.c_str());
        if (!save.Begin(wpath) || !save.Write(bytes.data(), bytes.size())) return STG_E_MEDIUMFULL;
        // The commit has not run yet, so a refusal leaves the file as it was.
        if (g_saveHook && !g_saveHook(save.TemporaryPath().c_str()))
        {
            save.Discard();
            return STG_E_MEDIUMFULL;
        }
        if (!save.Commit()) return GetLastError() == ERROR_ACCESS_DENIED ? STG_E_ACCESSDENIED : STG_E_MEDIUMFULL;
        dirty = false;
        // The file is a new inode now: hold that one instead.
        const std::string native = save.Target();
        // Lock overwrites fd and key, so the old descriptor and table entry must go first or
        // nothing would release them.
        Unlock();
        Lock(native);
        return S_OK;
    }
};

// A position and an access right over one node's bytes. Clones have their own position but share
// the bytes, so a write through one is seen by the others. Changes reach the disk with the root's
// save.
class CompoundStream final : public ole::WithoutRegionLocks<ComObject<IStream>>
{
public:
    CompoundStream(std::shared_ptr<Docfile> file, std::shared_ptr<CompoundNode> node, bool writable,
                   ULONGLONG at = 0)
        : m_file(std::move(file)), m_node(std::move(node)), m_writable(writable), m_at(at)
    {
        // A nonzero count makes the parent refuse to open, move, rename or replace the element;
        // clones count too.
        ++m_node->holders;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return ole::QueryOne<IStream>(this, iid, object, {&IID_IStream, &IID_ISequentialStream});
    }
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG bytes, ULONG* read) override
    {
        if (read) *read = 0;
        if (!Alive()) return STG_E_REVERTED;
        if (!buffer && bytes) return STG_E_INVALIDPOINTER;
        const auto& data = m_node->bytes;
        if (m_at >= data.size()) return S_OK;
        const ULONG n = (ULONG)std::min<ULONGLONG>(bytes, data.size() - m_at);
        if (n) std::memcpy(buffer, data.data() + m_at, n);
        m_at += n;
        if (read) *read = n;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG bytes, ULONG* written) override
    {
        if (written) *written = 0;
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        if (!buffer && bytes) return STG_E_INVALIDPOINTER;
        if (!bytes) return S_OK;
        const ULONGLONG end = m_at + bytes;
        // Stream sizes stay within 32 bits. The test precedes the resize, so a refused write
        // changes nothing.
        if (end > 0xFFFFFFFFull) return STG_E_MEDIUMFULL;
        auto& data = m_node->bytes;
        // The vector fills any gap with zeros: two bytes written at position 10 of a 4-byte stream
        // make it 12 bytes long, with bytes 4 to 9 zero.
        if (end > data.size()) data.resize((size_t)end);
        std::memcpy(data.data() + m_at, buffer, bytes);
        m_at = end;
        m_file->dirty = true;
        if (written) *written = bytes;
        return S_OK;
    }
    // A position past the end is allowed and takes no memory until something is written; one
    // before the start is refused and the old position stays. From the end of a 100-byte stream, a
    // move of -10 gives 90.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        if (!Alive()) return STG_E_REVERTED;
        LONGLONG base = 0;
        if (origin == STREAM_SEEK_CUR) base = (LONGLONG)m_at;
        else if (origin == STREAM_SEEK_END) base = (LONGLONG)m_node->bytes.size();
        else if (origin != STREAM_SEEK_SET) return STG_E_INVALIDFUNCTION;
        const LONGLONG to = base + move.QuadPart;
        if (to < 0) return STG_E_INVALIDFUNCTION;
        m_at = (ULONGLONG)to;
        if (position) position->QuadPart = m_at;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override
    {
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        if (size.QuadPart > 0xFFFFFFFFull) return STG_E_MEDIUMFULL;
        if (size.QuadPart != m_node->bytes.size())
        {
            // Growth is filled with zeros. The position is left alone, even when the stream
            // becomes shorter than it.
            m_node->bytes.resize((size_t)size.QuadPart);
            m_file->dirty = true;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER bytes, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override
    {
        if (read) read->QuadPart = 0;
        if (written) written->QuadPart = 0;
        if (!Alive()) return STG_E_REVERTED;
        if (!target) return STG_E_INVALIDPOINTER;
        const auto& data = m_node->bytes;
        const ULONGLONG left = m_at < data.size() ? data.size() - m_at : 0;
        const ULONG n = (ULONG)std::min<ULONGLONG>(std::min<ULONGLONG>(bytes.QuadPart, left), 0xFFFFFFFFull);
        // Copied out first: the target may be this very stream's node.
        std::vector<BYTE> chunk(data.begin() + (ptrdiff_t)m_at, data.begin() + (ptrdiff_t)(m_at + n));
        ULONG put = 0;
        const HRESULT hr = n ? target->Write(chunk.data(), n, &put) : S_OK;
        // The position moves by what was read, even if the target took less or failed; read and
        // written report the two counts apart.
        m_at += n;
        if (read) read->QuadPart = n;
        if (written) written->QuadPart = put;
        return hr;
    }
    // Writes are already in the shared node; the root's Commit takes them to disk.
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return Alive() ? S_OK : STG_E_REVERTED; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override
    {
        if (!stat) return STG_E_INVALIDPOINTER;
        if (!Alive()) return STG_E_REVERTED;
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = m_node->bytes.size();
        stat->grfMode = (m_writable ? STGM_READWRITE : STGM_READ) | STGM_SHARE_EXCLUSIVE;
        if (flags == STATFLAG_NONAME) return S_OK;
        stat->pwcsName = TaskCopyOfName(m_node->name);
        return stat->pwcsName ? S_OK : STG_E_INSUFFICIENTMEMORY;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream** stream) override
    {
        if (!stream) return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        if (!Alive()) return STG_E_REVERTED;
        *stream = new CompoundStream(m_file, m_node, m_writable, m_at);
        return S_OK;
    }

private:
    ~CompoundStream() override { --m_node->holders; }
    // gone covers an element that was removed or reverted, closed a root that has been released.
    // Methods ask this before they touch the tree.
    bool Alive() const { return !m_node->gone && !m_file->closed; }

    std::shared_ptr<Docfile> m_file;
    std::shared_ptr<CompoundNode> m_node;
    bool m_writable;
    ULONGLONG m_at;
};

// One storage of the tree. Changes go straight into the shared nodes, for substorages as well as
// the root, with no separate transaction per storage; m_root decides who may save and revert the
// file.
class CompoundStorage final : public ComObject<IStorage>
{
public:
    CompoundStorage(std::shared_ptr<Docfile> file, std::shared_ptr<CompoundNode> node, bool writable, bool root)
        : m_file(std::move(file)), m_node(std::move(node)), m_writable(writable), m_root(root)
    {
        ++m_node->holders;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return ole::QueryOne<IStorage>(this, iid, object, {&IID_IStorage});
    }

    // The new stream is writable whatever access mode asks for; of mode, NewElement looks at
    // STGM_CREATE alone.
    HRESULT STDMETHODCALLTYPE CreateStream(LPCWSTR name, DWORD mode, DWORD, DWORD, IStream** stream) override
    {
        if (!stream) return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        std::shared_ptr<CompoundNode> node;
        HRESULT hr = NewElement(name, mode, false, node);
        if (SUCCEEDED(hr)) *stream = new CompoundStream(m_file, node, true);
        return hr;
    }

    HRESULT STDMETHODCALLTYPE OpenStream(LPCWSTR name, void*, DWORD mode, DWORD, IStream** stream) override
    {
        if (!stream) return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        std::shared_ptr<CompoundNode> node;
        HRESULT hr = Existing(name, mode, false, node);
        if (SUCCEEDED(hr)) *stream = new CompoundStream(m_file, node, Writes(mode));
        return hr;
    }

    HRESULT STDMETHODCALLTYPE CreateStorage(LPCWSTR name, DWORD mode, DWORD, DWORD, IStorage** storage) override
    {
        if (!storage) return STG_E_INVALIDPOINTER;
        *storage = nullptr;
        std::shared_ptr<CompoundNode> node;
        HRESULT hr = NewElement(name, mode, true, node);
        if (SUCCEEDED(hr)) *storage = new CompoundStorage(m_file, node, true, false);
        return hr;
    }

    HRESULT STDMETHODCALLTYPE OpenStorage(LPCWSTR name, IStorage* priority, DWORD mode, void* exclude, DWORD,
                                          IStorage** storage) override
    {
        if (!storage) return STG_E_INVALIDPOINTER;
        *storage = nullptr;
        if (priority || exclude) return STG_E_INVALIDPARAMETER;
        std::shared_ptr<CompoundNode> node;
        HRESULT hr = Existing(name, mode, true, node);
        if (SUCCEEDED(hr)) *storage = new CompoundStorage(m_file, node, Writes(mode), false);
        return hr;
    }

    // Adds to the target: elements of the same names are replaced, others stay. Copying stops at
    // the first failure, and what was copied by then remains.
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD excludeCount, const IID* excludeIids, void* excludeNames,
                                     IStorage* target) override
    {
        if (!target) return STG_E_INVALIDPOINTER;
        if (excludeCount || excludeIids || excludeNames) return STG_E_INVALIDPARAMETER;
        if (!Alive()) return STG_E_REVERTED;
        // A target at or below this storage would be changed while it is being copied from.
        if (auto* ours = dynamic_cast<CompoundStorage*>(target))
            if (ours->m_file == m_file && Contains(*m_node, ours->m_node.get())) return STG_E_ACCESSDENIED;
        HRESULT hr = target->SetClass(m_node->clsid);
        for (size_t i = 0; SUCCEEDED(hr) && i < m_node->children.size(); i++)
            hr = CopyNode(*m_node->children[i], m_node->children[i]->name, target, true);
        return hr;
    }

    // Copies first and removes the source only after the copy succeeded, so a failed copy leaves
    // the source in place. A name already used in the destination is an error; nothing is
    // replaced.
    HRESULT STDMETHODCALLTYPE MoveElementTo(LPCWSTR name, IStorage* destination, LPCWSTR newName,
                                            DWORD flags) override
    {
        if (!destination) return STG_E_INVALIDPOINTER;
        if (!ValidName(name) || !ValidName(newName)) return STG_E_INVALIDNAME;
        if (flags != STGMOVE_MOVE && flags != STGMOVE_COPY) return STG_E_INVALIDFLAG;
        if (!Alive()) return STG_E_REVERTED;
        if (flags == STGMOVE_MOVE && !m_writable) return STG_E_ACCESSDENIED;
        const size_t at = Find(name);
        if (at == npos) return STG_E_FILENOTFOUND;
        const std::shared_ptr<CompoundNode> element = m_node->children[at];
        if (element->holders) return STG_E_ACCESSDENIED;
        if (auto* ours = dynamic_cast<CompoundStorage*>(destination))
            if (ours->m_file == m_file && Contains(*element, ours->m_node.get())) return STG_E_ACCESSDENIED;
        HRESULT hr = CopyNode(*element, newName, destination, false);
        if (FAILED(hr) || flags == STGMOVE_COPY) return hr;
        // The index is looked up again because the destination may be this very storage. With
        // children a and c, moving c to b makes a, b, c; the old index 1 would now remove b.
        RemoveAt(Find(name));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Commit(DWORD) override
    {
        if (!Alive()) return STG_E_REVERTED;
        // A substorage's changes are already in the shared tree and wait for the root.
        return m_root ? m_file->Save() : S_OK;
    }

    HRESULT STDMETHODCALLTYPE Revert() override
    {
        if (!Alive()) return STG_E_REVERTED;
        if (!m_root || !m_file->dirty) return S_OK;
        // Back to the file as it was last written; whatever is open below is reverted.
        std::vector<BYTE> bytes;
        // Read through the held descriptor, so it is the locked file that comes back, whatever the
        // path names by now.
        HRESULT hr = ReadAll(m_file->fd, bytes);
        std::shared_ptr<CompoundNode> fresh;
        if (SUCCEEDED(hr)) hr = CompoundRead(bytes.data(), bytes.size(), fresh);
        // Nothing has been changed yet, so a file that cannot be read leaves the tree and its
        // changes as they are.
        if (FAILED(hr)) return hr;
        // Must come before the children are replaced, since afterwards the old nodes can no longer
        // be reached from here. The root node itself is kept and refilled, so this storage stays
        // usable.
        for (auto& child : m_node->children) MarkGone(*child);
        m_node->children = std::move(fresh->children);
        m_node->clsid = fresh->clsid;
        m_node->stateBits = fresh->stateBits;
        m_node->mtime = fresh->mtime;
        m_file->dirty = false;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override
    {
        if (!elements) return STG_E_INVALIDPOINTER;
        *elements = nullptr;
        if (!Alive()) return STG_E_REVERTED;
        std::vector<std::pair<std::u16string, STATSTG>> entries;
        for (const auto& child : m_node->children) entries.emplace_back(child->name, StatOf(*child));
        *elements = new StatEnumerator(std::move(entries));
        return S_OK;
    }

    // An element that is open is removed all the same: RemoveAt marks it gone, and its open
    // objects answer STG_E_REVERTED when next used.
    HRESULT STDMETHODCALLTYPE DestroyElement(LPCWSTR name) override
    {
        if (!ValidName(name)) return STG_E_INVALIDNAME;
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        const size_t at = Find(name);
        if (at == npos) return STG_E_FILENOTFOUND;
        RemoveAt(at);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE RenameElement(LPCWSTR oldName, LPCWSTR newName) override
    {
        if (!ValidName(oldName) || !ValidName(newName)) return STG_E_INVALIDNAME;
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        const size_t at = Find(oldName);
        if (at == npos) return STG_E_FILENOTFOUND;
        const size_t other = Find(newName);
        // The search ignores case, so finding the element itself is allowed: "data" may become
        // "Data".
        if (other != npos && other != at) return STG_E_ACCESSDENIED;
        if (m_node->children[at]->holders) return STG_E_ACCESSDENIED;
        m_node->children[at]->name = reinterpret_cast<const char16_t*>(newName);
        // The new name may belong elsewhere in the order that the list keeps.
        Sort();
        Changed();
        return S_OK;
    }

    // A null name means this storage itself. A null time leaves the old value, and the access time
    // is ignored.
    HRESULT STDMETHODCALLTYPE SetElementTimes(LPCWSTR name, const FILETIME* ctime, const FILETIME*,
                                              const FILETIME* mtime) override
    {
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        CompoundNode* node = m_node.get();
        if (name)
        {
            const size_t at = Find(name);
            if (at == npos) return STG_E_FILENOTFOUND;
            node = m_node->children[at].get();
        }
        if (ctime) node->ctime = *ctime;
        if (mtime) node->mtime = *mtime;
        // Changed is not used here, because it would overwrite a modification time just set on
        // this storage.
        m_file->dirty = true;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override
    {
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        m_node->clsid = clsid;
        m_file->dirty = true;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD bits, DWORD mask) override
    {
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        // Bits outside mask keep their value: with state 3, bits 5 and mask 4 the result is (3 &
        // ~4) | (5 & 4) = 7.
        m_node->stateBits = (m_node->stateBits & ~mask) | (bits & mask);
        m_file->dirty = true;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override
    {
        if (!stat) return STG_E_INVALIDPOINTER;
        if (flags != STATFLAG_DEFAULT && flags != STATFLAG_NONAME) return STG_E_INVALIDFLAG;
        if (!Alive()) return STG_E_REVERTED;
        *stat = StatOf(*m_node);
        stat->grfMode = (m_writable ? STGM_READWRITE : STGM_READ) | STGM_SHARE_EXCLUSIVE;
        if (flags == STATFLAG_NONAME) return S_OK;
        // The root's name is its file's path.
        stat->pwcsName = TaskCopyOfName(m_root ? m_file->path : m_node->name);
        return stat->pwcsName ? S_OK : STG_E_INSUFFICIENTMEMORY;
    }

    // pread takes its own offset and leaves the descriptor's position alone, so that the file can
    // be read again from the start for a Revert. The size limit is tested before memory is taken.
    static HRESULT ReadAll(int fd, std::vector<BYTE>& bytes)
    {
        struct stat st;
        if (fd < 0 || fstat(fd, &st) != 0) return STG_E_ACCESSDENIED;
        if ((ULONGLONG)st.st_size > kMaxFileBytes) return STG_E_INSUFFICIENTMEMORY;
        bytes.resize((size_t)st.st_size);
        size_t got = 0;
        while (got < bytes.size())
        {
            const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, (off_t)got);
            if (n < 0 && errno == EINTR) continue;
            // Zero means that the file became shorter after fstat; a partly filled buffer is not
            // passed on as success.
            if (n <= 0) return STG_E_ACCESSDENIED;
            got += (size_t)n;
        }
        return S_OK;
    }

private:
    static constexpr size_t npos = (size_t)-1;

    // For the root the order matters. Save comes first, as it takes the lock anew on the file it
    // wrote; closed then makes whatever is still open below answer STG_E_REVERTED; Unlock last
    // lets others open the file even while such objects keep the Docfile alive.
    ~CompoundStorage() override
    {
        --m_node->holders;
        if (!m_root) return;
        // The root's last release writes what changed; a failed write discards it.
        if (!m_file->closed) m_file->Save();
        m_file->closed = true;
        m_file->Unlock();
    }

    bool Alive() const { return !m_node->gone && !m_file->closed; }

    // The comparison ignores case. name must not be null, and the index holds only until the
    // children next change.
    size_t Find(LPCWSTR name) const
    {
        const std::u16string key(reinterpret_cast<const char16_t*>(name));
        for (size_t i = 0; i < m_node->children.size(); i++)
            if (CompoundCompareNames(m_node->children[i]->name, key) == 0) return i;
        return npos;
    }

    void Sort()
    {
        std::stable_sort(m_node->children.begin(), m_node->children.end(),
                         [](const auto& a, const auto& b) { return CompoundCompareNames(a->name, b->name) < 0; });
    }

    void Changed()
    {
        m_node->mtime = Now();
        m_file->dirty = true;
    }

    void RemoveAt(size_t at)
    {
        // Must come before the erase, which may free the node.
        MarkGone(*m_node->children[at]);
        m_node->children.erase(m_node->children.begin() + (ptrdiff_t)at);
        Changed();
    }

    static STATSTG StatOf(const CompoundNode& node)
    {
        STATSTG stat{};
        stat.type = node.storage ? STGTY_STORAGE : STGTY_STREAM;
        stat.cbSize.QuadPart = node.storage ? 0 : node.bytes.size();
        stat.clsid = node.clsid;
        stat.grfStateBits = node.stateBits;
        stat.ctime = node.ctime;
        stat.mtime = node.mtime;
        return stat;
    }

    HRESULT Existing(LPCWSTR name, DWORD mode, bool storage, std::shared_ptr<CompoundNode>& node)
    {
        if (!ValidName(name)) return STG_E_INVALIDNAME;
        if (!Alive()) return STG_E_REVERTED;
        if (Writes(mode) && !m_writable) return STG_E_ACCESSDENIED;
        const size_t at = Find(name);
        if (at == npos || m_node->children[at]->storage != storage) return STG_E_FILENOTFOUND;
        // Exclusive sharing: an element has one opener at a time, until that one's last reference
        // is released.
        if (m_node->children[at]->holders) return STG_E_ACCESSDENIED;
        node = m_node->children[at];
        return S_OK;
    }

    HRESULT NewElement(LPCWSTR name, DWORD mode, bool storage, std::shared_ptr<CompoundNode>& node)
    {
        if (!ValidName(name)) return STG_E_INVALIDNAME;
        if (!Alive()) return STG_E_REVERTED;
        if (!m_writable) return STG_E_ACCESSDENIED;
        const size_t at = Find(name);
        if (at != npos)
        {
            // With STGM_CREATE the old element goes, whether stream or storage, unless it is open;
            // names thus stay unique.
            if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
            if (m_node->children[at]->holders) return STG_E_ACCESSDENIED;
            RemoveAt(at);
        }
        node = std::make_shared<CompoundNode>();
        node->name = reinterpret_cast<const char16_t*>(name);
        node->storage = storage;
        // Streams get no times, and CompoundWrite puts none into the file for them.
        if (storage) node->ctime = node->mtime = Now();
        m_node->children.push_back(node);
        Sort();
        Changed();
        return S_OK;
    }

    // The element, under the name, into the target: directly between nodes of one file tree,
    // else through the target's interface. replace: an element of that name gives way.
    HRESULT CopyNode(const CompoundNode& from, const std::u16string& name, IStorage* target, bool replace)
    {
        // The cast also succeeds for a storage of another open compound file; the copy then lands
        // in that file's tree and marks that one changed.
        auto* ours = dynamic_cast<CompoundStorage*>(target);
        if (ours)
        {
            if (!ours->Alive()) return STG_E_REVERTED;
            if (!ours->m_writable) return STG_E_ACCESSDENIED;
            const size_t at = ours->Find(reinterpret_cast<LPCWSTR>(name.c_str()));
            if (at != npos)
            {
                if (!replace) return STG_E_FILEALREADYEXISTS;
                if (ours->m_node->children[at]->holders) return STG_E_ACCESSDENIED;
                ours->RemoveAt(at);
            }
            ours->m_node->children.push_back(DeepCopy(from, name));
            ours->Sort();
            ours->Changed();
            return S_OK;
        }
        return CopyThrough(from, name, target, replace);
    }

    static HRESULT CopyThrough(const CompoundNode& from, const std::u16string& name, IStorage* target, bool replace)
    {
        const LPCWSTR wname = reinterpret_cast<LPCWSTR>(name.c_str());
        const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | (replace ? STGM_CREATE : 0);
        if (from.storage)
        {
            IStorage* sub = nullptr;
            HRESULT hr = target->CreateStorage(wname, mode, 0, 0, &sub);
            if (FAILED(hr)) return hr;
            hr = sub->SetClass(from.clsid);
            for (size_t i = 0; SUCCEEDED(hr) && i < from.children.size(); i++)
                hr = CopyThrough(*from.children[i], from.children[i]->name, sub, true);
            sub->Release();
            return hr;
        }
        IStream* stream = nullptr;
        HRESULT hr = target->CreateStream(wname, mode, 0, 0, &stream);
        if (FAILED(hr)) return hr;
        ULONG written = 0;
        if (!from.bytes.empty()) hr = stream->Write(from.bytes.data(), (ULONG)from.bytes.size(), &written);
        stream->Release();
        return hr;
    }

    std::shared_ptr<Docfile> m_file;
    std::shared_ptr<CompoundNode> m_node;
    bool m_writable;
    bool m_root;
};

class TaskMalloc final : public IMalloc
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IMalloc)) return E_NOINTERFACE;
        *object = static_cast<IMalloc*>(this);
        return S_OK;
    }
    // The allocator lives as long as the process: counting has nothing to free.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void* STDMETHODCALLTYPE Alloc(SIZE_T bytes) override { return CoTaskMemAlloc(bytes); }
    void* STDMETHODCALLTYPE Realloc(void* block, SIZE_T bytes) override
    {
        // realloc with a size of 0 may free the block and return null, so at least 1 is asked for.
        // The block must come from the C heap, as realloc takes no other.
        return std::realloc(block, bytes ? bytes : 1);
    }
    void STDMETHODCALLTYPE Free(void* block) override { CoTaskMemFree(block); }
    SIZE_T STDMETHODCALLTYPE GetSize(void*) override { return (SIZE_T)-1; }
    int STDMETHODCALLTYPE DidAlloc(void*) override { return -1; }
    void STDMETHODCALLTYPE HeapMinimize() override {}
};

TaskMalloc g_taskMalloc;

// A root storage over a tree, holding the file when it is on disk.
IStorage* NewRoot(std::shared_ptr<Docfile> file)
{
    // Both values are read before the call, because file is moved from in the same argument list
    // and could be null by the time they were read there.
    auto root = file->root;
    const bool writable = file->writable;
    return new CompoundStorage(std::move(file), std::move(root), writable, true);
}
} // namespace

// For the lock-bytes opening: a root over bytes in memory whose changes reach nothing.
HRESULT CompoundOpenInMemory(const BYTE* data, size_t size, IStorage** storage)
{
    *storage = nullptr;
    std::shared_ptr<CompoundNode> tree;
    HRESULT hr = CompoundRead(data, size, tree);
    if (FAILED(hr)) return hr;
    auto file = std::make_shared<Docfile>();
    file->root = std::move(tree);
    // Writable, so that changes work in memory; onDisk stays false, so Save succeeds without
    // writing. No file is locked.
    file->writable = true;
    *storage = NewRoot(std::move(file));
    return S_OK;
}
} // namespace ole

HRESULT WINAPI CoGetMalloc(DWORD context, IMalloc** malloc)
{
    if (!malloc) return E_INVALIDARG;
    *malloc = nullptr;
    if (context != 1) return E_INVALIDARG;
    *malloc = &ole::g_taskMalloc;
    return S_OK;
}

void PlatformSetCompoundSaveHook(BOOL (*hook)(const char*))
{
    // A plain pointer with no lock around it: set it while no other thread can be saving.
    ole::g_saveHook = hook;
}

HRESULT WINAPI StgOpenStorage(LPCWSTR path, IStorage* priority, DWORD mode, SNB exclude, DWORD, IStorage** storage)
{
    if (!storage) return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    if (!path || !*path) return STG_E_INVALIDNAME;
    if (priority || exclude) return STG_E_INVALIDPARAMETER;
    auto file = std::make_shared<ole::Docfile>();
    const std::string native = PlatformNativePath(path);
    file->writable = ole::Writes(mode);
    // Lock opens the file for reading only, so a file that cannot be written would not show there.
    // A missing one is passed on for Lock to report as not found.
    if (file->writable && access(native.c_str(), W_OK) != 0 && errno != ENOENT) return STG_E_ACCESSDENIED;
    // Taken before the bytes are read, so that another holder cannot save between the two. From
    // here an early return frees the lock through Docfile's destructor.
    HRESULT hr = file->Lock(native);
    if (FAILED(hr)) return hr;
    std::vector<BYTE> bytes;
    hr = ole::CompoundStorage::ReadAll(file->fd, bytes);
    if (SUCCEEDED(hr)) hr = ole::CompoundRead(bytes.data(), bytes.size(), file->root);
    if (FAILED(hr)) return hr;
    file->path = reinterpret_cast<const char16_t*>(path);
    file->onDisk = true;
    *storage = ole::NewRoot(std::move(file));
    return S_OK;
}

HRESULT WINAPI StgCreateDocfile(LPCWSTR path, DWORD mode, DWORD, IStorage** storage)
{
    if (!storage) return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    if (!path || !*path) return STG_E_INVALIDNAME;
    if (!ole::Writes(mode)) return STG_E_INVALIDFLAG;
    const std::string native = PlatformNativePath(path);
    struct stat st;
    const bool exists = stat(native.c_str(), &st) == 0;
    if (exists && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    auto file = std::make_shared<ole::Docfile>();
    // A file held elsewhere is not replaced under its holder.
    if (exists)
    {
        HRESULT hr = file->Lock(native);
        if (FAILED(hr)) return hr;
    }
    file->root = std::make_shared<ole::CompoundNode>();
    file->root->storage = true;
    file->root->mtime = ole::Now();
    file->path = reinterpret_cast<const char16_t*>(path);
    file->writable = true;
    file->onDisk = true;
    // A new tree counts as changed, or Save would skip the writing and no file would appear.
    file->dirty = true;
    HRESULT hr = file->Save();
    if (FAILED(hr)) return hr;
    // Save takes the lock on the file it wrote; when that did not succeed it is tried once more
    // here, so that no root is returned for a file it does not hold.
    if (file->fd < 0)
    {
        hr = file->Lock(native);
        if (FAILED(hr)) return hr;
    }
    *storage = ole::NewRoot(std::move(file));
    return S_OK;
}
