#pragma once
// A target's bytes opened as a compound file, the way the readers of stored banks and embedded
// objects meet one.
#include <ole2.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Runs read(root) on the compound file the bytes hold, opened read only over a copy of them in
// memory, when they open as one; the root and the bytes are released after.
template <class Read>
void ReadCompoundFile(const uint8_t* data, size_t size, Read&& read)
{
    if (!size) return;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    ILockBytes* bytes = nullptr;
    if (FAILED(CreateILockBytesOnHGlobal(block, TRUE, &bytes))) return;
    IStorage* root = nullptr;
    if (SUCCEEDED(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ, nullptr, 0, &root)))
    {
        read(root);
        root->Release();
    }
    bytes->Release();
}
