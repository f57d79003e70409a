#pragma once
// A brush's stored block (GetBrushData) as bytes, its buffer freed.
#include <cstdlib>
#include <vector>
#include "document/brushes/esbrush.h"

namespace brushtest
{
inline std::vector<BYTE> StoredBlock(esBrush* brush)
{
    int size = 0;
    BYTE* data = brush->GetBrushData(size);
    std::vector<BYTE> bytes(data, data + (size > 0 ? size : 0));
    free(data);
    return bytes;
}
} // namespace brushtest
