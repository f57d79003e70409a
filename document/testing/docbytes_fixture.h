#pragma once
// A whole document's stored bytes, written and read back in memory.
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esbasedoc.h"

namespace doctest
{
// The document as it stores itself; the store must succeed.
inline std::vector<BYTE> DocBytes(esBaseDoc& doc)
{
    zMemory block;
    zArchive ar(&block, 0);
    EXPECT_EQ(doc.Serialize(ar), 0);
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}

// Reads the bytes into the document: what its reading answers.
inline int ReadDocBytes(esBaseDoc& doc, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    return doc.Serialize(ar);
}
} // namespace doctest
