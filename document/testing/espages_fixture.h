#pragma once
// The stored bytes of a page or a page list, for exact comparisons in the document tests.
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"

namespace estest
{
// What obj writes with the sheet (null: an undo snapshot).
inline std::vector<BYTE> StoredBytes(esObject* obj, esStyleSheet* sheet)
{
    zMemory block;
    zArchive ar(&block, 0);
    obj->Serialize(ar, sheet, 0);
    ar.Close();
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}
} // namespace estest
