#pragma once
// Reading a stored block back with a fresh document's style sheet, as the clipboard and exam
// block tests read what the document wrote.
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocument.h"
#include "document/style/esstylesheet.h"

namespace doctest
{
// Runs read(ar, sheet) over the bytes; the memory exception fails the test with the message and
// ends the sheet's pass. Answers where the reading stopped.
template <class Read> LONG ReadWithFreshSheet(const std::vector<BYTE>& bytes, const char* failure, Read read)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    esDocument reader(nullptr);
    esStyleSheet* sheet = reader.GetStyleSheet();
    try
    {
        read(ar, sheet);
    }
    catch (int)
    {
        ADD_FAILURE() << failure;
        sheet->EndSerilize();
    }
    return ar.GetPosition();
}
} // namespace doctest
