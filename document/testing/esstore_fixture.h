#pragma once
// An object's stored form as bytes, for exact comparisons in the document tests, and the value
// that reading damaged bytes raises.
#include <functional>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"

namespace estest
{
// The memory's whole content, its position left where it is.
inline std::vector<BYTE> MemoryBytes(const zMemory& m)
{
    const BYTE* p = m.GetData();
    return std::vector<BYTE>(p, p + m.GetLength());
}

// What obj writes (type code first where the object writes it), without a sheet unless one is
// given (null: an undo snapshot), in the form the flags ask for.
inline std::vector<BYTE> StoreBytes(esObject& obj, esStyleSheet* sheet = nullptr, WORD flags = 0)
{
    zMemory mem;
    {
        zArchive ar(&mem, 0);
        obj.Serialize(ar, sheet, flags);
    }
    return MemoryBytes(mem);
}

// The int a call throws (the memory exception of a refusal), or -1 when it returns.
inline int Raised(const std::function<void()>& call)
{
    try
    {
        call();
        return -1;
    }
    catch (int e)
    {
        return e;
    }
}

// Reads into obj the bytes behind the type code, without a sheet unless one is given: the memory
// exception's value, or -1 when it read.
inline int LoadBytes(esObject& obj, const std::vector<BYTE>& bytes, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    if (bytes.size() > 2) block.CopyFrom(bytes.data() + 2, (unsigned)(bytes.size() - 2));
    return Raised(
        [&]
        {
            zArchive ar(&block, 1);
            obj.Serialize(ar, sheet, 0);
        });
}
} // namespace estest
