// Global and local memory blocks. Every live block is registered under its handle so that a
// stale or foreign handle fails instead of corrupting memory.
#include "winmem.h"
#include "winerror.h"
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{
struct Block
{
    unsigned char* data;
    SIZE_T size;
    UINT flags;
    UINT locks;
    bool movable;
};

// Never destroyed: objects that outlive main (statics of other libraries) free their blocks from
// their destructors, after a function-local table would already be gone.
std::mutex& Lock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}
// Handle -> block; a fixed block is also found by its address, which is its handle.
std::unordered_map<const void*, Block*>& Table()
{
    static auto* t = new std::unordered_map<const void*, Block*>;
    return *t;
}

Block* Find(const void* handle)
{
    auto& t = Table();
    auto it = t.find(handle);
    return it == t.end() ? nullptr : it->second;
}

HANDLE KeyOf(Block* b)
{
    return b->movable ? (HANDLE)b : (HANDLE)b->data;
}

// malloc(0) may give null; keep one byte so that every block has an address.
unsigned char* AllocBytes(SIZE_T bytes, bool zero)
{
    SIZE_T n = bytes ? bytes : 1;
    return (unsigned char*)(zero ? calloc(1, n) : malloc(n));
}
} // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (bytes > (SIZE_T)0x7FFFFFFFFFFFull)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block* b = new (std::nothrow) Block{nullptr, bytes, flags, 0, (flags & GMEM_MOVEABLE) != 0};
    if (!b)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    b->data = AllocBytes(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (!b->data)
    {
        delete b;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> g(Lock());
    HANDLE h = KeyOf(b);
    Table()[h] = b;
    return h;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags)
{
    std::lock_guard<std::mutex> g(Lock());
    Block* b = Find(handle);
    if (!b)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (flags & GMEM_MODIFY)
    {
        if (!b->movable && (flags & GMEM_MOVEABLE))
        {
            // A fixed block becomes movable: its handle changes to the block record.
            Table().erase(handle);
            b->movable = true;
            Table()[KeyOf(b)] = b;
        }
        return KeyOf(b);
    }
    if (bytes > (SIZE_T)0x7FFFFFFFFFFFull)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A fixed block may only move when the caller allows it; a locked movable block may not.
    bool mayMove = b->movable ? b->locks == 0 || (flags & GMEM_MOVEABLE) : (flags & GMEM_MOVEABLE) != 0;
    if (!mayMove && bytes > b->size)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!mayMove)
    {
        b->size = bytes;
        return handle;
    }
    unsigned char* p = (unsigned char*)realloc(b->data, bytes ? bytes : 1);
    if (!p)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if ((flags & GMEM_ZEROINIT) && bytes > b->size) memset(p + b->size, 0, bytes - b->size);
    Table().erase(handle);
    b->data = p;
    b->size = bytes;
    HANDLE h = KeyOf(b);
    Table()[h] = b;
    return h;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL handle)
{
    if (!handle) return nullptr;
    Block* b;
    {
        std::lock_guard<std::mutex> g(Lock());
        b = Find(handle);
        if (!b)
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return handle;
        }
        Table().erase(handle);
    }
    free(b->data);
    delete b;
    return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL handle)
{
    std::lock_guard<std::mutex> g(Lock());
    Block* b = Find(handle);
    if (!b)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!b->movable) return b->data;
    // A movable block of 0 bytes has no memory to show.
    if (b->size == 0)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (b->locks < GMEM_LOCKCOUNT) ++b->locks;
    return b->data;
}

BOOL WINAPI GlobalUnlock(HGLOBAL handle)
{
    std::lock_guard<std::mutex> g(Lock());
    Block* b = Find(handle);
    if (!b)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!b->movable || b->locks == 0)
    {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--b->locks > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL handle)
{
    std::lock_guard<std::mutex> g(Lock());
    Block* b = Find(handle);
    if (!b)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return b->size;
}

UINT WINAPI GlobalFlags(HGLOBAL handle)
{
    std::lock_guard<std::mutex> g(Lock());
    Block* b = Find(handle);
    if (!b)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return GMEM_INVALID_HANDLE;
    }
    return b->locks & GMEM_LOCKCOUNT;
}

HGLOBAL WINAPI GlobalHandle(LPCVOID memory)
{
    std::lock_guard<std::mutex> g(Lock());
    if (Block* b = Find(memory)) return KeyOf(b);
    for (auto& entry : Table())
        if (entry.second->data == memory) return KeyOf(entry.second);
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes)
{
    return GlobalAlloc(flags, bytes);
}
HLOCAL WINAPI LocalReAlloc(HLOCAL handle, SIZE_T bytes, UINT flags)
{
    return GlobalReAlloc(handle, bytes, flags);
}
HLOCAL WINAPI LocalFree(HLOCAL handle)
{
    return GlobalFree(handle);
}
LPVOID WINAPI LocalLock(HLOCAL handle)
{
    return GlobalLock(handle);
}
BOOL WINAPI LocalUnlock(HLOCAL handle)
{
    return GlobalUnlock(handle);
}
SIZE_T WINAPI LocalSize(HLOCAL handle)
{
    return GlobalSize(handle);
}
