#pragma once
// The bytes a writer puts into a fresh store, for the paragraph tests.
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"

namespace paratest
{
// What write(ar) stores, the archive closed.
template <class Write> std::vector<BYTE> StoredByWriter(Write write)
{
    zMemory m(256);
    zArchive ar(&m, 0);
    write(ar);
    ar.Close();
    const BYTE* p = static_cast<const BYTE*>(m.GetData());
    return std::vector<BYTE>(p, p + m.GetLength());
}
} // namespace paratest
