// Reads random bytes as a registry file. The reader either refuses them or gives a store whose
// written form reads back to the same bytes; it never reads past the data or recurses without
// bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "platform/win32/src/win32_registry_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    win32reg::Store store;
    if (!win32reg::Parse(data, size, store)) return 0;
    std::vector<BYTE> again = win32reg::Serialize(store);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) abort();
    return 0;
}
