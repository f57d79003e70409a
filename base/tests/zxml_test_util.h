#pragma once
// Shared helper of the XML tests: a document's printed text.
#include "base/zmemory.h"
#include "base/zxml.h"

#include <gtest/gtest.h>

#include <string>

// The document as GetData prints it (UTF-16 code units).
inline std::u16string Printed(zXmlDocument& doc)
{
    zMemory memory;
    EXPECT_EQ(1, doc.GetData(memory));
    return std::u16string(reinterpret_cast<const char16_t*>(memory.GetData()),
                          (size_t)memory.GetLength() / 2);
}
