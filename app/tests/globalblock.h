#pragma once
// The bytes of a global memory block a clipboard or drag source hands over, for tests that read
// what the program put there, as bytes rather than the shared fixture's string. Not product code.
#include <windows.h>

#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace apptest
{
// The block's bytes; the block is freed. Empty for a null block.
inline std::vector<BYTE> TakeBlock(HGLOBAL block)
{
    const std::string bytes = testsupport::TakeBlockBytes(block);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}
} // namespace apptest
