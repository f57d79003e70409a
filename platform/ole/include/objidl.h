#pragma once
// Streams: the sequential read/write interface, the seekable stream with its statistics, and
// the stream over a global memory block through which pictures and clipboard data travel.
#include "unknwn.h"

// Storage results.
#define STG_E_INVALIDFUNCTION ((HRESULT)0x80030001L)
#define STG_E_FILENOTFOUND ((HRESULT)0x80030002L)
#define STG_E_ACCESSDENIED ((HRESULT)0x80030005L)
#define STG_E_INSUFFICIENTMEMORY ((HRESULT)0x80030008L)
#define STG_E_INVALIDPOINTER ((HRESULT)0x80030009L)
#define STG_E_INVALIDPARAMETER ((HRESULT)0x80030057L)
#define STG_E_MEDIUMFULL ((HRESULT)0x80030070L)
#define STG_E_INVALIDFLAG ((HRESULT)0x800300FFL)
#define STG_E_FILEALREADYEXISTS ((HRESULT)0x80030050L)
#define STG_E_INVALIDNAME ((HRESULT)0x800300FCL)
#define STG_E_INVALIDHEADER ((HRESULT)0x800300FBL)
#define STG_E_REVERTED ((HRESULT)0x80030102L)
#define STG_E_DOCFILECORRUPT ((HRESULT)0x80030109L)

// Seek origins.
#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

// Stat flags and element types.
#define STATFLAG_DEFAULT 0
#define STATFLAG_NONAME 1
#define STGTY_STORAGE 1
#define STGTY_STREAM 2
#define STGTY_LOCKBYTES 3

// Access modes.
#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L
#define STGM_SHARE_EXCLUSIVE 0x00000010L
#define STGM_CREATE 0x00001000L
#define STGM_DIRECT 0x00000000L
#define STGM_TRANSACTED 0x00010000L

// MoveElementTo: the element leaves its storage, or a copy is made.
#define STGMOVE_MOVE 0
#define STGMOVE_COPY 1

// Commit flags.
#define STGC_DEFAULT 0
#define STGC_OVERWRITE 1

struct STATSTG
{
    LPWSTR pwcsName; // memory streams have no name: null; a storage's elements have theirs
    DWORD type;
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

extern const IID IID_ISequentialStream;
extern const IID IID_IStream;

class IStream;
struct IEnumSTATSTG;
typedef LPWSTR* SNB;

// A structured storage: named streams and sub-storages, and the class id of the object whose
// data it holds. Two kinds exist here: storages in memory (PlatformCreateMemoryStorage; their
// image, as an item record keeps it, is PlatformWriteStorageImage's), where changes are seen at
// once and Commit and Revert have nothing to do; and compound files (StgCreateDocfile,
// StgOpenStorage), whose changes stay in memory until the root's Commit or last Release writes
// the whole file anew. Element names are 1 to 31 characters, without '/', '\\', ':' or '!'; a
// compound file compares them without regard to case, as the format does.
struct IStorage : public IUnknown
{
    // A new stream of the name (STG_E_FILEALREADYEXISTS for a used name, unless STGM_CREATE is in
    // mode, which replaces the element).
    virtual HRESULT STDMETHODCALLTYPE CreateStream(LPCWSTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                                   IStream** stream) = 0;
    // The stream of the name, from its start; STG_E_FILENOTFOUND when there is none.
    virtual HRESULT STDMETHODCALLTYPE OpenStream(LPCWSTR name, void* reserved1, DWORD mode, DWORD reserved2,
                                                 IStream** stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateStorage(LPCWSTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                                    IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenStorage(LPCWSTR name, IStorage* priority, DWORD mode, void* exclude,
                                                  DWORD reserved, IStorage** storage) = 0;
    // Every element and the class id into the target, replacing its elements of the same names;
    // no element is left out here (the exclusion arguments must be 0 and null).
    virtual HRESULT STDMETHODCALLTYPE CopyTo(DWORD excludeCount, const IID* excludeIids, void* excludeNames,
                                             IStorage* target) = 0;
    // The element into the destination under the new name (STGMOVE_MOVE takes it out of this
    // storage, STGMOVE_COPY leaves it); STG_E_FILEALREADYEXISTS when the name is used there,
    // STG_E_ACCESSDENIED for an element held open or a destination inside the element.
    virtual HRESULT STDMETHODCALLTYPE MoveElementTo(LPCWSTR name, IStorage* destination, LPCWSTR newName,
                                                    DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Revert() = 0;
    // The elements in name order; each STATSTG's name is the caller's (CoTaskMemFree).
    virtual HRESULT STDMETHODCALLTYPE EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                                                   IEnumSTATSTG** elements) = 0;
    virtual HRESULT STDMETHODCALLTYPE DestroyElement(LPCWSTR name) = 0;
    // STG_E_FILENOTFOUND without the old name, STG_E_ACCESSDENIED when the new one is taken.
    virtual HRESULT STDMETHODCALLTYPE RenameElement(LPCWSTR oldName, LPCWSTR newName) = 0;
    // Null times are left as they are.
    virtual HRESULT STDMETHODCALLTYPE SetElementTimes(LPCWSTR name, const FILETIME* ctime, const FILETIME* atime,
                                                      const FILETIME* mtime) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStateBits(DWORD bits, DWORD mask) = 0;
    // Type STGTY_STORAGE, the class id, and no name for the root (its name for a sub-storage,
    // unless STATFLAG_NONAME).
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;

protected:
    ~IStorage() = default;
};
typedef IStorage* LPSTORAGE;

class ISequentialStream : public IUnknown
{
public:
    // Up to `bytes` bytes from the current position; fewer (even 0) at the end, still S_OK.
    virtual HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG bytes, ULONG* written) = 0;

protected:
    ~ISequentialStream() = default;
};

class IStream : public ISequentialStream
{
public:
    virtual HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER bytes, ULARGE_INTEGER* read,
                                             ULARGE_INTEGER* written) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Revert() = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes,
                                                   DWORD type) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;
    // A second stream over the same bytes with its own position (starting at this one's).
    virtual HRESULT STDMETHODCALLTYPE Clone(IStream** stream) = 0;

protected:
    ~IStream() = default;
};
typedef IStream* LPSTREAM;

// The elements of a storage, taken in order: Next gives up to `count` (S_FALSE when fewer).
struct IEnumSTATSTG : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, STATSTG* elements, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumSTATSTG** elements) = 0;

protected:
    ~IEnumSTATSTG() = default;
};

extern const IID IID_IStorage;
extern const IID IID_IEnumSTATSTG;

// The class id kept in a storage (CLSID_NULL when none was set); WriteClassStg sets it.
HRESULT WINAPI ReadClassStg(IStorage* storage, CLSID* clsid);
HRESULT WINAPI WriteClassStg(IStorage* storage, REFCLSID clsid);

// Ours, not OLE calls: an empty storage in memory, with one reference.
HRESULT WINAPI PlatformCreateMemoryStorage(IStorage** storage);
// The storage's image (GlobalAlloc, the caller's), little-endian: signature "VSTG", version
// DWORD 1, the class id, then the element list: count DWORD, and per element its type DWORD
// (STGTY_STREAM or STGTY_STORAGE), its name's length in characters DWORD and the UTF-16 units,
// then a stream's length DWORD and bytes, or a sub-storage's class id and element list. Elements
// come in name order, so equal storages give equal images.
HRESULT WINAPI PlatformWriteStorageImage(IStorage* storage, HGLOBAL* image);
// A new storage in memory from an image. The image may be damaged or hostile: every count and
// length is checked against what remains before memory is taken for it, and sub-storages nest at
// most 32 deep; STG_E_INVALIDHEADER for anything that breaks the rules, *storage then null.
HRESULT WINAPI PlatformReadStorageImage(const void* image, SIZE_T size, IStorage** storage);

// The task allocator as an interface: what COM calls hand out (STATSTG names) is freed here.
struct IMalloc : public IUnknown
{
    virtual void* STDMETHODCALLTYPE Alloc(SIZE_T bytes) = 0;
    virtual void* STDMETHODCALLTYPE Realloc(void* block, SIZE_T bytes) = 0;
    virtual void STDMETHODCALLTYPE Free(void* block) = 0;
    // (SIZE_T)-1: the size is not kept here.
    virtual SIZE_T STDMETHODCALLTYPE GetSize(void* block) = 0;
    virtual int STDMETHODCALLTYPE DidAlloc(void* block) = 0;
    virtual void STDMETHODCALLTYPE HeapMinimize() = 0;

protected:
    ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;
extern const IID IID_IMalloc;
// The one task allocator (context must be 1, MEMCTX_TASK), with a reference for the caller.
HRESULT WINAPI CoGetMalloc(DWORD context, IMalloc** malloc);

// Compound files on disk. Opening reads and checks the whole file (damage: STG_E_DOCFILECORRUPT;
// no compound file: STG_E_INVALIDHEADER; none there: STG_E_FILENOTFOUND). Sharing is always
// exclusive: a file held by another open, in this process or another (flock), and an element
// held open inside a storage, answer STG_E_ACCESSDENIED. Changes stay in memory; the root's
// Commit or last Release writes a whole new file beside the original and renames it over it,
// so a failed or interrupted write leaves the file as it was (and the changes are lost).
// StgCreateDocfile writes the empty file at once; without STGM_CREATE an existing file is
// STG_E_FILEALREADYEXISTS. The mode's access (STGM_READ, STGM_WRITE, STGM_READWRITE) holds for
// every element opened below.
HRESULT WINAPI StgCreateDocfile(LPCWSTR path, DWORD mode, DWORD reserved, IStorage** storage);
HRESULT WINAPI StgOpenStorage(LPCWSTR path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                              IStorage** storage);
// Ours, for tests: called with the temporary file's native path after it is written and before
// it is renamed over the target; FALSE abandons the save there, as a crash would. Null removes it.
void PlatformSetCompoundSaveHook(BOOL (*hook)(const char* temporaryPath));

// Bytes addressed by offset, under a storage opened on them.
struct ILockBytes : public IUnknown
{
    // Up to `bytes` bytes at the offset; fewer (even 0) past the end, still S_OK.
    virtual HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG bytes,
                                              ULONG* written) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flush() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) = 0;
    // Type STGTY_LOCKBYTES and the size.
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;

protected:
    ~ILockBytes() = default;
};
typedef ILockBytes* LPLOCKBYTES;
extern const IID IID_ILockBytes;

// Lock bytes over the block, read-only here: WriteAt and SetSize answer STG_E_ACCESSDENIED.
// With deleteOnRelease the block is freed with the last reference; otherwise it stays the
// caller's, who must keep it alive as long as the lock bytes. E_INVALIDARG for a null out
// pointer or a handle that is not a live block.
HRESULT WINAPI CreateILockBytesOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, ILockBytes** bytes);
// The compound file (the OLE structured storage file format) held by the lock bytes, opened for
// reading through the same checked reader as StgOpenStorage: its changes never reach the bytes.
// STG_E_INVALIDHEADER for bytes that are no compound file, STG_E_DOCFILECORRUPT for damage
// (a chain that loops or leaves the file, a size that lies, a directory tree with a cycle).
// STG_E_INVALIDPOINTER for null arguments; priority and exclude must be null.
HRESULT WINAPI StgOpenStorageOnILockBytes(ILockBytes* bytes, IStorage* priority, DWORD mode, SNB exclude,
                                          DWORD reserved, IStorage** storage);

// A stream over the block (a new empty movable block when `global` is null). The stream's size
// is the block's size; writing past the end grows the block, which therefore must be movable
// (a fixed block can be read and overwritten but not grown: STG_E_MEDIUMFULL). With
// deleteOnRelease the block is freed when the last stream over it is released; otherwise it
// stays the caller's. E_INVALIDARG for a null out pointer or a handle that is not a live block.
HRESULT WINAPI CreateStreamOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, LPSTREAM* stream);
// The block under a stream made by CreateStreamOnHGlobal; E_INVALIDARG for any other stream.
HRESULT WINAPI GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* global);
