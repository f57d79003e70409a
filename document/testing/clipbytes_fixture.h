// The bytes of a clipboard record handed out as a global block.
#pragma once
#include <memory>
#include <vector>
#include "base/zmemory.h"

namespace cliptest
{
// The bytes of a global block, its whole size; the block is freed.
inline std::vector<BYTE> BlockBytes(void* handle)
{
    std::vector<BYTE> out;
    if (!handle) return out;
    std::unique_ptr<zSharedMemory> copy(zSharedMemory::CopyFrom(handle));
    out.resize((size_t)copy->GetLength());
    copy->Seek(0, 0);
    copy->Read(out.data(), (unsigned)out.size());
    GlobalFree(handle);
    return out;
}
} // namespace cliptest
